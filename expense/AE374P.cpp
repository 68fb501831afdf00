/*
 * Shows budget against cost per account item, for one division or, with the division left blank,
 * for the company. ae374ViewSpec hands the base form its columns, colours and print texts once, at
 * construction. ExecBtnClick then checks who may ask for the whole company and passes year and
 * division to BudgetCost::accountRows through showRows.
 */
#include "expense/AE374P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "expense/Cost.h"

#include <QComboBox>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TAE374F);

namespace {

TBudgetViewSpec ae374ViewSpec()
{
    const auto hidden = &TBudgetViewForm::hidden;
    TBudgetViewSpec s;
    s.formName = QStringLiteral("TAE374F");
    s.caption = S("계정별예산비용(AE374F)");
    s.withTeam = false;
    for (int m = 1; m <= 12; ++m)
        s.monthCaptions << QStringLiteral("%1월").arg(m);
    TGridColumn yesn = TGridColumn::text("YESN", S("예산구분"), 75);
    // Set before the list below is built, because the list takes a copy of the column.
    yesn.alignment = Qt::AlignCenter;
    s.leading = {hidden(TGridColumn::text("BNCD", "BNCD")), hidden(TGridColumn::text("BNSTR", "BNSTR")),
                 TGridColumn::text("BNNM", S("본부명"), 90),  hidden(TGridColumn::text("ACCD", "ACCD")),
                 TGridColumn::text("ACNM", S("계정명"), 90),  hidden(TGridColumn::text("HMCD", "HMCD")),
                 hidden(TGridColumn::text("STR", "SRT")),    TGridColumn::text("HMNM", S("항목명"), 100),
                 yesn};
    s.templateName = QStringLiteral("AE374FR");
    s.dataSetName = QStringLiteral("FRDSTR374");
    s.printTitle = S("계정별 예산현황");
    s.blueAdditional = true;
    s.printRefusal = S("먼저 조회를 해 주세요.!");
    s.excelTitle = S("계정별 예산현황");
    s.excelFooter = QStringLiteral("No");
    // STR "1" gets sumColor1, "8" and "9" share sumColor2, and other rows get an empty style name.
    s.rowStyle = [](const TBudgetCostRow &r) {
        return r.STR == u"1" ? QStringLiteral("sumColor1") : r.STR == u"8" || r.STR == u"9" ? QStringLiteral("sumColor2") : QString();
    };
    return s;
}
} // namespace

TAE374F::TAE374F(QWidget *parent) : TBudgetViewForm(ae374ViewSpec(), parent)
{
    connect(ExecBtn, &QPushButton::clicked, this, &TAE374F::ExecBtnClick);
}

void TAE374F::ExecBtnClick()
{
    // The whole company is for administrators and the expense manager only.
    if (!team.year().isEmpty() && team.bncd().isEmpty() && PublicVar().SessionLevel != u"A" && !Tcost::isExpenseManager()) {
        TfrmRs::Warning(S("담당자 이외에는 전체조회를 할 수 없습니다.!!"));
        team.ac_year->setFocus();
        return;
    }
    // The lambda refers to these locals, so showRows has to call it before this method ends. A
    // blank division reaches accountRows as an empty bncd.
    const QString year = team.year(), bncd = team.bncd();
    showRows([&] { return BudgetCost::accountRows(year, bncd); });
}
