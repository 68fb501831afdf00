/*
 * Feeds a yearly budget-against-cost grid to the shared budget view form and runs its search.
 * ae373ViewSpec fixes the columns, row colours and print and export texts at construction. A click
 * on the search button checks year and division, then SearchBudgetCost builds the filter from the
 * input fields, asks Tcost about access to that division and team, and has the base form show the
 * rows of BudgetCost.
 */
#include "expense/AE373P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "expense/Cost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TAE373F);

namespace {

TBudgetViewSpec ae373ViewSpec()
{
    const auto hidden = &TBudgetViewForm::hidden;
    TBudgetViewSpec s;
    s.formName = QStringLiteral("TAE373F");
    s.caption = S("팀계정별예산비용(AE373F)");
    s.withAccounts = true;
    for (int m = 1; m <= 12; ++m)
        s.monthCaptions << QStringLiteral("%1월").arg(m);
    TGridColumn yesn = TGridColumn::text("YESN", S("예산구분"), 75);
    yesn.alignment = Qt::AlignCenter;
    s.leading = {hidden(TGridColumn::text("BNCD", "BNCD")), hidden(TGridColumn::text("BNSTR", "BNSTR")),
                 TGridColumn::text("BNNM", S("본부명"), 90),   hidden(TGridColumn::text("TMCD", "TMCD")),
                 TGridColumn::text("TMNM", S("팀명"), 90),     hidden(TGridColumn::text("STR", "STR")),
                 hidden(TGridColumn::text("ACCD", "ACCD")),    TGridColumn::text("ACNM", S("계정명"), 90),
                 hidden(TGridColumn::text("HMCD", "HMCD")),    hidden(TGridColumn::text("HMSR", "HMSR")),
                 TGridColumn::text("HMNM", S("항목명"), 100),  yesn};
    s.templateName = QStringLiteral("AE373FR");
    s.dataSetName = QStringLiteral("FRDSTR");
    s.printTitle = S("예산대비경비현황");
    s.approval = true;
    s.printRefusal = S("먼저 조회를 해 주세요.!");
    s.excelTitle = S("팀별항목별 예산대비 경비현황");
    s.excelFooter = QStringLiteral("No");
    // STR picks the colour: "2", "3" and "4" give sumColor1 to sumColor3, so a row with "3" gets
    // sumColor2. Other values return an empty style name.
    s.rowStyle = [](const TBudgetCostRow &r) {
        return r.STR == u"2"   ? QStringLiteral("sumColor1")
               : r.STR == u"3" ? QStringLiteral("sumColor2")
               : r.STR == u"4" ? QStringLiteral("sumColor3")
                               : QString();
    };
    return s;
}
} // namespace

TAE373F::TAE373F(QWidget *parent) : TBudgetViewForm(ae373ViewSpec(), parent)
{
    connect(ExecBtn, &QPushButton::clicked, this, &TAE373F::ExecBtnClick);
}

TBudgetCostFilter TAE373F::filter() const
{
    // The codes are the leading characters of the combo texts, three for the account and two for
    // the item; a blank text gives an empty code.
    TBudgetCostFilter f;
    f.year = team.year();
    f.bncd = team.bncd();
    f.tmcd = team.tmcd();
    f.accd = ac_accd->currentText().left(3).trimmed();
    f.hmcd = ac_hmcd->currentText().left(2).trimmed();
    return f;
}

void TAE373F::ExecBtnClick()
{
    if (team.year().isEmpty()) {
        TfrmRs::Warning(S("년도가 있어야 합니다.!"));
        return;
    }
    if (team.bncd().isEmpty() && !team.tmcd().isEmpty()) {
        TfrmRs::Warning(S("팀코드가 있으면 본부코드도 같이 있어야 합니다.!!"));
        return;
    }
    SearchBudgetCost();
}

void TAE373F::SearchBudgetCost()
{
    // The filter is read once, so the access check and the query work on the same codes.
    const TBudgetCostFilter f = filter();
    if (!Tcost::Get_user_srch3(f.bncd, f.tmcd))
        return;
    // The no-result notice needs a true from showRows; after a false the rows are not looked at.
    if (showRows([&f] { return BudgetCost::rows(f); }) && shownRows().empty())
        TfrmRs::DevMsg(S("조회 내역이 없습니다"), S("안내메시지"));
}
