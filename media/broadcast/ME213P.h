#pragma once
// The recognised-trust commission correction: the rep company's commission sheet, checked,
// then each of its figures compared with the month's broadcast commissions and the
// difference added to the row with the largest commission, in one transaction.

#include "media/broadcast/RepSheetFrame.h"

class TME213F : public TRepSheetFrame
{
    Q_OBJECT
public:
    explicit TME213F(QWidget *parent = nullptr);

    QLineEdit *ac_Result = nullptr; // "검사결과": "Success" or "Fail"
    QLabel *noteLabel = nullptr;

    void viewBtnClick();
    void checkBtnClick();
    void runBtnClick();

protected:
    void resetState() override;
    void preview() override { viewBtnClick(); }
    void showEvent(QShowEvent *event) override;
};
