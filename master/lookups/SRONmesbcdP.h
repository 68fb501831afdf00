#pragma once
// Media detail-code look-up of one medium; answers "VSBCD" + slot. Its media box opens the
// media look-up when it is confirmed empty.

#include "master/lookups/SRLookupBase.h"

class QLineEdit;

class TSRONmesbcdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRONmesbcdF(QWidget *parent = nullptr);

    QLineEdit *edMecd = nullptr; // medium code
    QLineEdit *edMenm = nullptr; // its name

protected:
    void runSearch(const QString &text) override;
};
