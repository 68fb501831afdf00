#pragma once
// Keyword-account look-up of one media company; answers "VGJCD" + slot. Its media-company
// box opens the client look-up when it is confirmed empty.

#include "master/lookups/SRLookupBase.h"

class QLineEdit;

class TSRONgjcdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRONgjcdF(QWidget *parent = nullptr);

    QLineEdit *edMscd = nullptr; // media company code
    QLineEdit *edMsnm = nullptr; // its name

protected:
    void runSearch(const QString &text) override;
};
