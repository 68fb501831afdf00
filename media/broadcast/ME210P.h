#pragma once
// The broadcast Excel import: a rep company's month of broadcast placements, opened and
// previewed, checked row by row, then appended to ME110T in one transaction.

#include "media/broadcast/RepSheetFrame.h"

class TME210F : public TRepSheetFrame
{
    Q_OBJECT
public:
    explicit TME210F(QWidget *parent = nullptr);

    QLineEdit *ac_version = nullptr; // "Excel Version": the file's format
    QLineEdit *ac_amnt = nullptr;    // "청구금액 합계"

    void viewBtnClick();
    void checkBtnClick();
    void runBtnClick();

protected:
    void resetState() override;
    void preview() override { viewBtnClick(); }
};
