/*
 * Makes the filter boxes of a year-over-year form and reads them back into a job filter. The
 * constructor leaves the setup open, so that a derived form can add boxes of its own before it
 * calls finishBoxes().
 */
#include "production/reports/YearOverYearForm.h"

#include "core/grid/Grid.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>

TYearOverYearForm::TYearOverYearForm(const ProdReport::TDesc &desc, QWidget *parent) : TProdReportForm(desc, parent)
{
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addTypeChecks();
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월"), QString()}, QStringLiteral("정산월"));
    addLabel(QStringLiteral("조회년월"));
    ac_styy = addYear("ac_styy");
    ac_stmm = addMonth("ac_stmm");
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
}

void TYearOverYearForm::finishBoxes()
{
    finishSetup();
    // The column is looked up by name after finishSetup(), so the layout in the form's description
    // has to contain KUBN.
    TGridColumn &kubn = View1->columnRef(View1->columnIndex(QStringLiteral("KUBN")));
    kubn.alignment = Qt::AlignCenter;
    View1->columnsChanged();
}

bool TYearOverYearForm::readJobs(YearOverYear::TJobFilter *jobs, int *year, int *month, QString *types)
{
    // The box itself is changed, so the screen shows the basis that the search uses.
    if (ac_kubn->currentText() != QStringLiteral("청구월") && ac_kubn->currentText() != QStringLiteral("정산월"))
        ac_kubn->setCurrentText(QStringLiteral("청구월"));
    jobs->basis = ac_kubn->currentText();
    *types = typeText(ac_tpcd);
    jobs->types = ProdMeasures::typeLetters(*types);
    jobs->clcd = ac_clcd->text().trimmed();
    // The date is read last: on false, jobs and types are already filled but year and month must
    // not be used.
    return yearMonth(ac_styy, ac_stmm, year, month);
}
