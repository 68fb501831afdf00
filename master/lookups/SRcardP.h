#pragma once
// Card look-up: the corporate cards of the register, all of them (scope "9") or the cards
// the voucher's team may use (owner team, sharing team, or cards for every team), by card
// name or number; answers "VCDNO0" (slot 0) or "VCDNO2" (slot 1).

#include "master/lookups/SRLookupBase.h"

class TSRcardF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRcardF(QWidget *parent = nullptr);

    QLineEdit *ac_no_srch = nullptr; // 카드번호

protected:
    void runSearch(const QString &text) override;
    QString answerCode() const override;

private:
    // by: "name" or "number" (what the text is matched against and ordered by).
    void query(const QString &by, const QString &text);
};
