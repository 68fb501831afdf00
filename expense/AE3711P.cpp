/*
 * Shows one year's expense budget per division, team, account and item as a list with a month
 * column each. The shared base form does the display work: a spec built once in the constructor
 * tells it the columns, report, captions and row colours. The search button checks the division
 * and team boxes, then hands the base a function that fetches the rows.
 */
#include "expense/AE3711P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TAE3711F);

namespace {

TBudgetViewSpec ae3711ViewSpec()
{
    const auto hidden = &TBudgetViewForm::hidden;
    TBudgetViewSpec s;
    s.formName = QStringLiteral("TAE3711F");
    s.caption = S("경비예산조회(AE3711F)");
    s.monthCaptions = QStringList{S("일월"), S("이월"), S("삼월"), S("사월"), S("오월"), S("유월"),
                                  S("칠월"), S("팔월"), S("구월"), S("시월"), S("십일월"), S("십이월")};
    TGridColumn yesn = TGridColumn::text("YESN", S("구분"), 70);
    yesn.alignment = Qt::AlignCenter;
    s.leading = {hidden(TGridColumn::text("BNCD", "BNCD")), hidden(TGridColumn::text("BNSTR", "BNSTR")),
                 TGridColumn::text("BNNM", S("본부명"), 90),  hidden(TGridColumn::text("TMCD", "TMCD")),
                 TGridColumn::text("TMNM", S("팀  명"), 90),   hidden(TGridColumn::text("STR", "SRT")),
                 hidden(TGridColumn::text("ACCD", "ACCD")),   TGridColumn::text("ACNM", S("계정명"), 90),
                 hidden(TGridColumn::text("HMCD", "HMCD")),   hidden(TGridColumn::text("HMSR", "ILNO")),
                 TGridColumn::text("HMNM", S("항목명"), 100), yesn};
    s.trailing = {TGridColumn::text("SAUU", S("사유"), 160)};
    s.templateName = QStringLiteral("AE3711FR");
    s.dataSetName = QStringLiteral("FRDSTR");
    s.printTitle = S("경비예산현황");
    s.blueAdditional = true;
    s.buttons = {0, 0, 0, 0, 1, 1};
    s.cancel = false;
    s.printRefusal = S("먼저 조회를 해주세요.");
    s.excelTitle = S(" 경비예산현황");
    s.excelNames = true;
    // The style follows the row's STR: 2 and 3 share one sum colour, 4 has its own, and any other
    // value gives an empty style name.
    s.rowStyle = [](const TBudgetCostRow &r) {
        return r.STR == u"2" || r.STR == u"3" ? QStringLiteral("sumColor2") : r.STR == u"4" ? QStringLiteral("sumColor3") : QString();
    };
    return s;
}
} // namespace

TAE3711F::TAE3711F(QWidget *parent) : TBudgetViewForm(ae3711ViewSpec(), parent)
{
    connect(ExecBtn, &QPushButton::clicked, this, &TAE3711F::searchBtnClick);
}

void TAE3711F::searchBtnClick()
{
    // An empty year box is filled with the current year here, before the year is read below, so
    // the query gets a year.
    if (team.year().isEmpty())
        team.ac_year->setEditText(QDate::currentDate().toString(QStringLiteral("yyyy")));
    // A division alone, or neither code, goes through; only a team without its division is
    // refused.
    if (team.bncd().isEmpty() && !team.tmcd().isEmpty()) {
        TfrmRs::Warning(S("팀 코드가 있으면 본부코드도 있어야 합니다."));
        return;
    }
    // The lambda refers to these locals instead of copying them, so it may only run while this
    // method is still active.
    const QString year = team.year(), bncd = team.bncd(), tmcd = team.tmcd();
    showRows([&] { return BudgetCost::budgetRows(year, bncd, tmcd); });
}
