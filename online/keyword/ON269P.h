#pragma once
// Keyword billing: the month's billing rows ("A") with their billing and refund amounts,
// the proposed tax, and the hand-over of the choices to the request documents.

#include "online/keyword/KeywordFrame.h"

class TON269F : public TKeywordEntryScreen
{
    Q_OBJECT
public:
    explicit TON269F(QWidget *parent = nullptr);

    QLineEdit *ac_cgdt = nullptr, *ac_cgmt = nullptr, *ac_cgvt = nullptr, *ac_hnmt = nullptr, *ac_hndt = nullptr;
    // Enter in the billing amount: the tax proposal, then on.
    void AmountEnter();

protected:
    void amountRows(QGridLayout *g, int firstRow) override;
    QList<TGridColumn> columns() const override;
    void fillEntry(Keyword::TRowEntry &e) const override;
    void loadOwn(int record) override;
    void clearAfterSave() override;
    QWidget *afterPerson() const override { return ac_cgmt; }
    QList<QLineEdit *> monthEndDates() const override { return {ac_cgdt}; }
};
