#pragma once
// Keyword charges: money charged in advance onto a media company's keyword account ("B"
// rows), with the bank account that receives it.

#include "online/keyword/KeywordFrame.h"

class TON270F : public TKeywordEntryScreen
{
    Q_OBJECT
public:
    explicit TON270F(QWidget *parent = nullptr);

    QLineEdit *ac_wjdt = nullptr, *ac_wjmt = nullptr, *ac_bknm = nullptr, *ac_bkno = nullptr, *ac_bklm = nullptr;

protected:
    void amountRows(QGridLayout *g, int firstRow) override;
    QList<TGridColumn> columns() const override;
    void fillEntry(Keyword::TRowEntry &e) const override;
    void loadOwn(int record) override;
    void clearAfterSave() override;
    QWidget *afterPerson() const override { return ac_wjmt; }
    void mediaCompanyChosen() override;
    QList<QLineEdit *> monthEndDates() const override { return {ac_wjdt}; }
};
