/*
 * Supplies the billing side of the shared keyword entry screen, TKeywordEntryScreen. The options
 * select the Keyword::kBilling rows, the constructor makes the date and amount boxes, and the
 * overrides place those boxes, define the list columns and move values between boxes, grid and row
 * entry. loadOwn and fillEntry cover the same five fields in opposite directions, so a field added
 * to one belongs in the other too.
 */
#include "online/keyword/ON269P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"

#include <QGridLayout>
#include <QLineEdit>

TOVANEL_REGISTER_FORM(TON269F);

using namespace OnlineUi;

namespace {

TKeywordScreenOptions billingOptions()
{
    TKeywordScreenOptions o;
    o.chng = Keyword::kBilling;
    o.caption = QStringLiteral("키워드 청구관리(ON269F)");
    o.excelTitle = QStringLiteral("키워드 청구관리 입력현황");
    o.printKind = QStringLiteral("Cung");
    return o;
}

} // namespace

TON269F::TON269F(QWidget *parent) : TKeywordEntryScreen(billingOptions(), parent)
{
    ac_cgdt = dateBox(Group3, "ac_cgdt");
    ac_cgmt = amountBox("ac_cgmt", QStringLiteral("청구금액"));
    ac_cgvt = amountBox("ac_cgvt", QStringLiteral("부가세"));
    ac_hnmt = amountBox("ac_hnmt", QStringLiteral("환불금액"));
    ac_hndt = dateBox(Group3, "ac_hndt");
    onEnter(ac_cgmt, [this] { AmountEnter(); });
    // Comes after the boxes are made: amountRows, afterPerson and monthEndDates hand out these
    // pointers, which are null until then.
    build();
}

void TON269F::amountRows(QGridLayout *g, int r)
{
    row(g, r, "청구일", {ac_cgdt}, 0);
    row(g, r, "청구금액", {ac_cgmt}, 2);
    row(g, r, "부가세", {ac_cgvt}, 4);
    // The refund pair goes one row lower, so this block takes up rows r and r + 1 of the layout.
    row(g, r + 1, "환불금액", {ac_hnmt}, 0);
    row(g, r + 1, "환불일", {ac_hndt}, 2);
}

QList<TGridColumn> TON269F::columns() const
{
    QList<TGridColumn> cols = leadColumns();
    cols << TGridColumn::text("MENM", "매체명", 80) << TGridColumn::text("CGST", "청구", 36)
         << amountColumn("CGMT", "청구금액", false) << amountColumn("CGVT", "청구부가세", true)
         << amountColumn("CGTT", "청구합계", true) << amountColumn("HNMT", "환불금액", true)
         << TGridColumn::text("IN_DESC", "내용", 160) << TGridColumn::text("AENM", "담당", 60)
         << TGridColumn::text("TMNM", "팀명", 80) << TGridColumn::text("CGDT", "청구일", 76)
         << TGridColumn::text("HNDT", "환불일", 76) << TGridColumn::text("BLKU_NM", "발행방법", 70);
    return cols + hiddenColumns();
}

void TON269F::AmountEnter()
{
    const double a = amount(ac_cgmt);
    showAmount(ac_cgmt, a);
    // A zero amount leaves the tax box as it is; any other amount, negative ones included,
    // replaces a tax typed earlier with the proposal.
    if (a != 0)
        showAmount(ac_cgvt, Keyword::proposedTax(a));
    THelp::focusNext(ac_cgmt);
}

void TON269F::fillEntry(Keyword::TRowEntry &e) const
{
    e.cgmt = amount(ac_cgmt);
    e.cgvt = amount(ac_cgvt);
    e.cgdt = ac_cgdt->text().trimmed();
    e.hnmt = amount(ac_hnmt);
    e.hndt = ac_hndt->text().trimmed();
}

void TON269F::loadOwn(int record)
{
    showAmount(ac_cgmt, View1->value(record, "CGMT").toDouble());
    showAmount(ac_cgvt, View1->value(record, "CGVT").toDouble());
    showAmount(ac_hnmt, View1->value(record, "HNMT").toDouble());
    ac_cgdt->setText(value(record, "CGDT"));
    ac_hndt->setText(value(record, "HNDT"));
}

void TON269F::clearAfterSave()
{
    // Only the billing amount and its tax go back to zero here; the refund amount and both dates
    // are left as they were.
    showAmount(ac_cgmt, 0);
    showAmount(ac_cgvt, 0);
}
