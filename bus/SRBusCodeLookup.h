#pragma once
// The look-ups of the three bus code tables: code and name by name, every change of the
// search text listing again; positions and regions never offer their group headings.

#include "master/lookups/SRLookupBase.h"

class QPushButton;

class TSRBusCodeLookup : public TSRLookupF
{
    Q_OBJECT
public:
    // table "bs304t"/"bs305t"/"bs307t", answer key "UJCD"/"POCD"/"ARCD" with its name key.
    TSRBusCodeLookup(QWidget *parent, const QString &caption, const QString &table, const QString &nameCaption,
                     const QString &key, const QString &nameKey, bool withoutHeadings);

    QPushButton *AllBtn = nullptr;

protected:
    void runSearch(const QString &text) override;

private:
    QString m_table;
    bool m_withoutHeadings;
};
