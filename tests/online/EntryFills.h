#pragma once
// The records of the banner and keyword entry screens as a user fills them before the save,
// shared by the screens' own tests and the typed-amount table.

#include "online/banner/ON262P.h"
#include "online/banner/ON264P.h"
#include "online/banner/ON265P.h"
#include "online/banner/ON266P.h"
#include "online/banner/ON267P.h"
#include "online/keyword/KeywordSettlement.h"
#include "online/keyword/ON271P.h"
#include "online/keyword/ON273P.h"
#include "online/keyword/ON274P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace OnlineTest {

// A line billed and settled in January.
inline void fillBilling(TON262F &f)
{
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    f.ac_kubn->setCurrentText("A.광고비");
    f.ac_cgcd->setText("A0001");
    f.ac_desc->setText("메인 배너");
    f.ac_mscd->setText("B0001");
    f.ac_cgmt->setText("1,005");
    f.AmountEnter(f.ac_cgmt);
    f.ac_wjmt->setText("900");
    f.AmountEnter(f.ac_wjmt);
    f.ac_suul->setCurrentText("13");
    f.RateEnter();
    f.ac_cgdt->setText("2026-01-31");
    f.ac_wjdt->setText("2026-02-10");
    f.ac_indt->setText("2026-01-20");
    f.ac_sett->setCurrentText("1.현금");
}

// A purchase row of the billing line chosen.
inline void fillPurchase(TON264F &f, const QString &amount = QStringLiteral("900"))
{
    f.ac_kubn2->setCurrentText("A.광고비");
    f.ac_desc->setText("매체 구매");
    f.ac_mscd->setText("B0001");
    f.ac_wjmt->setText(amount);
    f.AmountEnter(f.ac_wjmt);
    f.ac_suul->setCurrentText("13");
    f.RateEnter();
    f.ac_wjdt->setText("2026-02-10");
    f.ac_indt->setText("2026-01-20");
    f.ac_sett->setCurrentText("1.현금");
}

// A January charge paid in cash to B0001.
inline void fillCharge(TON265F &f, const QString &amount = QStringLiteral("10000"))
{
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    f.ac_kubn->setCurrentText("A.광고비");
    f.ac_desc->setText("이벤트 경품");
    f.ac_mscd->setText("B0001");
    emit f.ac_mscd->returnPressed(); // the payee's name and bank
    f.ac_wjmt->setText(amount);
    f.AmountEnter();
    f.ac_wjdt->setText("2026-01-15");
    f.ac_indt->setText("2026-01-10");
    f.ac_sett->setCurrentText("1.현금");
}

// A settlement by card of the charge chosen.
inline void fillSettle(TON266F &f, const QString &amount)
{
    f.ac_desc->setText("경품 구매");
    f.ac_mscd->setText("B0001");
    f.ac_wjmt->setText(amount);
    f.AmountEnter();
    f.ac_jsdt->setText("2026-01-20");
    f.ac_indt->setText("2026-01-20");
    f.ac_sett->setCurrentText("2.카드");
}

// An unpaid advance by card: three at 500.
inline void fillAdvance(TON267F &f, const QString &amount = QStringLiteral("1500"))
{
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    f.ac_kubn->setCurrentText("B.제작비");
    f.ac_desc->setText("촬영 선금");
    f.ac_mscd->setText("B0001");
    emit f.ac_mscd->returnPressed();
    f.ac_srng->setText("3");
    f.ac_dnga->setText("500");
    f.PriceExit();
    f.ac_wjmt->setText(amount);
    f.AmountEnter();
    f.ac_jidt->setText("2026-01-25");
    f.ac_indt->setText("2026-01-20");
    f.ac_sett->setCurrentText("2.카드");
    f.ac_jist->setCurrentText("NO");
}

// A January settlement of medium 60001, detail P1, re-agency C0001 at 5 %.
inline void fillKeywordSettlement(TON271F &f, const QString &account = QStringLiteral("G01"))
{
    using KeywordSettlement::TAmountBox;
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    f.ac_kubn->setCurrentText("1.정산");
    f.ac_clcd->setText("A0001");
    f.ClientEnter();
    f.ac_brcd->setText("001");
    f.BrandEnter();
    f.ac_mecd->setText("60001");
    f.MediumEnter();
    f.ac_sbcd->setText("P1");
    f.DetailEnter();
    f.ac_gjcd->setText(account);
    f.AccountEnter();
    f.ac_desc->setText("1월 정산");
    f.ac_dhcd->setText("C0001");
    f.ac_aenm->setText("김담당");
    f.PersonEnter();
    f.ac_wjmt->setText("1,000,000");
    f.AmountEnter(TAmountBox::Settlement);
    f.ac_suul->setCurrentText("13");
    f.AmountEnter(TAmountBox::CommissionRate);
    f.ac_dhul->setText("5");
    f.AmountEnter(TAmountBox::ReagencyRate);
    f.ac_wjdt->setText("2026-01-31");
}

// A deposit of A0001 ("1.입금") or a payment to B0001 in 2024.
inline void fillDeposit(TON273F &f, const QString &kind, double amount, const QString &month = QStringLiteral("05"))
{
    f.ac_ijku->setCurrentText(kind);
    f.ApplyEntryKind();
    f.ac_kubn->setEditText("A.선불계정");
    f.ac_bmyy->setEditText("2024");
    f.ac_bmmm->setEditText(month);
    f.ac_desc->setText("5월 입금");
    f.ac_exdt->setText("2024-05-10");
    f.ac_aenm->setText("김담당");
    f.ac_aesb->setText("S0001");
    f.ac_tmcd->setText("T1");
    f.ac_bncd->setText("B1");
    f.ac_amnt->setText(QString::number(amount, 'f', 0));
    if (kind.startsWith('1')) {
        f.ac_clcd->setText("A0001");
    } else {
        f.ac_mscd->setText("B0001");
        f.ac_bknm->setText("한빛은행");
        f.ac_bkno->setText("100-200");
        f.ac_bklm->setText("예금주");
    }
}

// An expense line billed to the client, paid to C0001, the VAT box ticked.
inline void fillExpense(TON274F &f, double amnt = 1000, const QString &cgcd = QStringLiteral("A0001"))
{
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    f.ac_cgcd->setText(cgcd);
    f.ac_aenm->setText("김담당");
    f.PersonEnter();
    f.ac_date->setText("2026-01-20");
    f.ac_desc->setText("키워드 대행 수수료");
    f.ac_wjcd->setText("C0001");
    f.PayeeEnter();
    f.ac_redt->setText("2026-01-25");
    if (!f.CB_on1->isChecked())
        f.CB_on1->click();
    f.ac_blku->setCurrentIndex(0);
    f.ac_amnt->setText(QString::number(amnt, 'f', 0));
    f.ac_amntExit();
    f.ac_vamtExit();
}

} // namespace OnlineTest
