#pragma once
// Employee look-up by part of the name; answers "VSANM" + slot. The heads' variant
// (TSRALnameF) lists division and team heads also under the units they head.

#include "master/lookups/SRLookupBase.h"

class QCheckBox;

class TSRnameF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRnameF(QWidget *parent = nullptr);

    QCheckBox *ckLeft = nullptr; // 퇴직자포함

protected:
    TSRnameF(QWidget *parent, bool withHeads);
    void runSearch(const QString &text) override;

private:
    bool m_withHeads = false;
};
