/*
 * Supplies the charge side of the shared keyword entry screen, TKeywordEntryScreen: a charge date,
 * one amount and the bank account to pay into. The options select the Keyword::kCharge rows, and
 * the overrides place the boxes, define the columns and move values between boxes, grid and row
 * entry. Choosing a media company fills the bank boxes from a look-up, while loading a listed row
 * fills them from that row.
 */
#include "online/keyword/ON270P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TOVANEL_REGISTER_FORM(TON270F);

using namespace OnlineUi;

namespace {

TKeywordScreenOptions chargeOptions()
{
    TKeywordScreenOptions o;
    o.chng = Keyword::kCharge;
    o.caption = QStringLiteral("키워드 충전관리(ON270F)");
    o.excelTitle = QStringLiteral("키워드 충전금액 입력현황");
    o.layoutStamp = QStringLiteral("20160331");
    o.printKind = QStringLiteral("Chong");
    o.kindsOnEveryEntry = false;
    o.hangulPersonCodes = true;
    return o;
}

} // namespace

TON270F::TON270F(QWidget *parent) : TKeywordEntryScreen(chargeOptions(), parent)
{
    ac_wjdt = dateBox(Group3, "ac_wjdt");
    ac_wjmt = amountBox("ac_wjmt", QStringLiteral("충전금액"));
    const QString hint = QStringLiteral("매체사를 선택하면 은행명,예금주,계좌번호를 불러 옵니다");
    ac_bknm = edit(Group3, "ac_bknm", 50);
    ac_bknm->setToolTip(hint);
    ac_bkno = edit(Group3, "ac_bkno", 50);
    ac_bklm = edit(Group3, "ac_bklm", 50);
    ac_bklm->setToolTip(hint);
    // The boxes must exist by now, since amountRows puts these pointers into the layout.
    build();
}

void TON270F::amountRows(QGridLayout *g, int r)
{
    row(g, r, "충 전 일", {ac_wjdt}, 0);
    row(g, r, "충전금액", {ac_wjmt, new QLabel(QStringLiteral("※부가세포함"), Group3)}, 2);
    // The bank details share the second row, so this block takes up rows r and r + 1.
    row(g, r + 1, "은 행 명", {ac_bknm}, 0);
    row(g, r + 1, "계     좌", {ac_bkno}, 2);
    row(g, r + 1, "예 금 주", {ac_bklm}, 4);
}

QList<TGridColumn> TON270F::columns() const
{
    QList<TGridColumn> cols = leadColumns();
    cols << amountColumn("WJMT", "충전금액", true) << TGridColumn::text("MENM", "매체명", 80)
         << TGridColumn::text("IN_DESC", "내용", 160) << TGridColumn::text("AENM", "담당", 60)
         << TGridColumn::text("TMNM", "팀명", 80) << TGridColumn::text("WJDT", "충전일", 76)
         << TGridColumn::text("BLKU_NM", "발행방법", 70) << TGridColumn::text("CCST", "청구", 36)
         << TGridColumn::text("WJST", "지급", 36) << TGridColumn::text("BKNM", "은행명", 80)
         << TGridColumn::text("BKNO", "은행계좌", 100) << TGridColumn::text("BKLM", "예금주", 80);
    return cols + hiddenColumns();
}

void TON270F::mediaCompanyChosen()
{
    // The media company's own account replaces whatever was typed.
    TPublicFUNC::Get_Bank_infor(ac_mscd->text().trimmed());
    // The look-up returns nothing directly: its result is picked up from the shared CodeRet, slots
    // 1 to 3 for bank name, account number and holder. Read them before another look-up can put
    // its own result there.
    const TPublicVar &v = PublicVar();
    ac_bknm->setText(v.CodeRet[1]);
    ac_bkno->setText(v.CodeRet[2]);
    ac_bklm->setText(v.CodeRet[3]);
    if (ac_msnm->text().isEmpty())
        ac_bknm->setFocus();
}

void TON270F::fillEntry(Keyword::TRowEntry &e) const
{
    e.wjmt = amount(ac_wjmt);
    e.wjdt = ac_wjdt->text().trimmed();
    // The bank texts are passed on exactly as typed; only the date is trimmed.
    e.bknm = ac_bknm->text();
    e.bkno = ac_bkno->text();
    e.bklm = ac_bklm->text();
}

// Shows the bank details held in the listed row, not the media company's present account, so a row
// opened for editing keeps the account it was entered with.
void TON270F::loadOwn(int record)
{
    showAmount(ac_wjmt, View1->value(record, "WJMT").toDouble());
    ac_wjdt->setText(value(record, "WJDT"));
    ac_bknm->setText(value(record, "BKNM"));
    ac_bkno->setText(value(record, "BKNO"));
    ac_bklm->setText(value(record, "BKLM"));
}

// Only the amount is zeroed; the date and bank details stay in their boxes for the next charge.
void TON270F::clearAfterSave() { showAmount(ac_wjmt, 0); }
