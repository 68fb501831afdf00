/*
 * Shows performance per item class in two modes, job by job or one sum per class. Each mode has
 * its own query, layout, grid, print template and period, while the conditions and the amount
 * columns come from shared helpers so that both modes select and count alike. The base form's
 * View1 and print path serve the jobs; View2 and m_classTable serve the sums. The ticked box
 * decides which side ProBTNClick, PrintReport, ExcelDown and fillReport work on, and the side not
 * searched keeps its result.
 */
#include "production/reports/TR1028P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/PublicFunc.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1028F);

namespace {

const QString kTr1028NoRows = QStringLiteral("출력 할 자료가 존재하지 않습니다.");
const QString kTr1028NoExcel = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");

// Describes the per-job mode only, as that is what the base form shows and prints. The template
// and the layout of the sums are passed separately in PrintReport.
ProdReport::TDesc tr1028Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("종목별 실적(TR1028F)"), QStringLiteral("TR1028GFR"),
                                               QStringLiteral("종목별 건벌 실적"), QStringLiteral("먼저 건별 조회를 해 주십시요."));
    d.noSearchWarning = true;
    d.layout = TR1028::jobLayout();
    d.firstFocus = QStringLiteral("CB_gun");
    return d;
}

// A job's amounts in whole won, missing as 0.
QString tr1028Whole(const char *column) { return QStringLiteral("CAST(COALESCE(%1, 0) AS NUMERIC(18, 0))").arg(QLatin1String(column)); }

// Both grids share these names, captions and widths and differ only in the number formats.
QList<LevelReport::TOutput> tr1028Amounts(const char *amountFormat, const char *rateFormat)
{
    using ProdReport::output;
    return {output("CGMT", "청구금액", "청구금액", 110, amountFormat, true), output("WJMT", "외주금액", "외주금액", 110, amountFormat, true),
            output("NSMT", "내수금액", "내수금액", 110, amountFormat, true), output("YOUL", "내수율", "내수율", 70, rateFormat)};
}

// The conditions both modes share, on tr110t's own columns.
QList<LevelReport::TCondition> tr1028Conditions(const TR1028::TFilter &f)
{
    QList<LevelReport::TCondition> c;
    c << LevelReport::TCondition{TR1028::basisColumn(f.basis) + QStringLiteral(" BETWEEN :p_from%1 AND :p_to%1"),
                                 {{":p_from", f.from}, {":p_to", f.to}}};
    ProdMeasures::addEqual(c, QStringLiteral("ga_jbcd"), QStringLiteral("jbcd"), f.jbcd);
    return c;
}

const QStringList kTr1028Money = {QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("NSMT"), QStringLiteral("YOUL")};

// Both arguments are pasted into the subtraction without brackets, so they must be a column or a
// closed expression such as a CAST. Passing "a + b" and "c + d" would give a + b - c + d.
QList<LevelReport::TColumn> tr1028AmountColumns(const QString &cgmt, const QString &wjmt)
{
    using namespace LevelReport;
    return {column("CGMT", cgmt, sum()), column("WJMT", wjmt, sum()),
            column("NSMT", cgmt + QStringLiteral(" - ") + wjmt, sumOf({{QStringLiteral("CGMT"), 1}, {QStringLiteral("WJMT"), -1}}))};
}

// The rate has no value in SQL and is added by fillRates; the cast gives the empty column a
// numeric type.
QList<LevelReport::TItem> tr1028AmountItems()
{
    using namespace LevelReport;
    return {item(QStringLiteral("CGMT")), item(QStringLiteral("WJMT")), item(QStringLiteral("NSMT")),
            item(QStringLiteral("YOUL"), QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"), constant({}))};
}

} // namespace

namespace TR1028 {

// Only the exact text "청구월" selects the billing date; any other text, an empty one included,
// selects ga_jsdt. ProBTNClick therefore fills an empty box before it reads the basis.
QString basisColumn(const QString &basis)
{
    return basis == QStringLiteral("청구월") ? QStringLiteral("ga_cgdt") : QStringLiteral("ga_jsdt");
}

const LevelReport::TLayout &jobLayout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        l.columns = {output("SRT", "SRT", "", 0), output("JOBNO", "JOBNO", "JOBNO", 100), output("JBCD", "JBCD", "", 0),
                     output("JBNM", "종목", "종목", 110), output("CLCD", "CLCD", "", 0), output("CLNM", "광고주명", "광고주명", 130),
                     output("BRCD", "BRCD", "", 0), output("BRNM", "브랜드명", "브랜드명", 110), output("NEYG", "건명", "건명", 200)};
        l.columns << tr1028Amounts(",##0", ",##0.##;-");
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

const LevelReport::TLayout &classLayout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        l.columns = {output("SRT", "SRT", "", 0), output("JBCD", "JBCD", "", 0), output("JBNM", "종별", "종별", 160)};
        l.columns << tr1028Amounts(",###", ",###.##;-");
        l.levelAlias = QStringLiteral("SRT");
        // The grand total is the second level here and takes the first total colour.
        l.colourCodes = {QStringLiteral("2")};
        return l;
    }();
    return l;
}

// Reads tr110t without grouping, one row per job, and lets build add a subtotal per class and the
// grand total.
LevelReport::TTable jobRows(const TFilter &f)
{
    using namespace LevelReport;
    TQuery q;
    q.source = QStringLiteral("tr110t");
    q.levelAlias = QStringLiteral("SRT");
    // KRNO is not shown itself: it feeds the dashed job number and is the last key of the order.
    q.columns = {column("JBCD", QStringLiteral("ga_jbcd")), column("KRNO", QStringLiteral("ga_krno")),
                 column("CLCD", QStringLiteral("ga_clcd")), column("BRCD", QStringLiteral("ga_brcd")),
                 column("NEYG", QStringLiteral("ga_desc"))};
    q.columns << tr1028AmountColumns(tr1028Whole("ga_cgmt"), tr1028Whole("ga_wjmt"));
    const QString jb = QStringLiteral("JBCD");
    // The labels of the totals stand in the job description, NEYG. Class "ZZZ" sends the grand
    // total to the end, and SRT ahead of the advertiser in the order keeps each subtotal below its
    // jobs.
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true},
                TLevel{QStringLiteral("2"), {jb}, {{QStringLiteral("NEYG"), QStringLiteral("[종 별 계]")}}},
                TLevel{QStringLiteral("3"), {}, {{jb, QStringLiteral("ZZZ")}, {QStringLiteral("NEYG"), QStringLiteral("[전 체 계]")}}}};
    q.conditions = tr1028Conditions(f);
    const QString cl = QStringLiteral("CLCD"), br = QStringLiteral("BRCD");
    q.select = {item(QStringLiteral("SRT")),
                item(QStringLiteral("JOBNO"), ProdMeasures::dashedJobNo(QStringLiteral("u.KRNO")), constant(QString())),
                item(jb), item(QStringLiteral("JBNM"), QStringLiteral("j.cd_des1"), lookup({jb})),
                item(cl), item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"), constant(QString())),
                item(br), item(QStringLiteral("BRNM"), QStringLiteral("b.br_brnm"), constant(QString())),
                item(QStringLiteral("NEYG"))};
    q.select << tr1028AmountItems();
    // The brand is joined by advertiser and brand code together, so that a brand code used by two
    // advertisers does not double a job. Left joins keep jobs without a matching name.
    q.joins = {QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = u.JBCD")};
    // Each class's jobs by advertiser and brand, then its subtotal; the job number keeps
    // the order of one advertiser's jobs stable.
    q.order = {QStringLiteral("u.JBCD"), QStringLiteral("u.SRT"), QStringLiteral("u.CLCD"), QStringLiteral("u.BRCD"), QStringLiteral("u.KRNO")};
    TTable t = build(q, kTr1028Money);
    ProdMeasures::fillRates(t, ProdMeasures::TRateRule::Internal, QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("YOUL"));
    return t;
}

// Each job's amount is made whole before it is summed, so that a class agrees with its subtotal in
// jobRows: three jobs of 100.4 count as 100 each and give 300, where casting the plain sum of
// 301.2 would give 301.
LevelReport::TTable classRows(const TFilter &f)
{
    using namespace LevelReport;
    // One row per class from the database, its sums over the jobs' whole-won amounts.
    QString inner = QStringLiteral("SELECT ga_jbcd AS JBCD, CAST(SUM(%1) AS NUMERIC(18, 0)) AS CGMT, CAST(SUM(%2) AS NUMERIC(18, 0)) AS WJMT "
                                   "FROM tr110t WHERE ")
                        .arg(tr1028Whole("ga_cgmt"), tr1028Whole("ga_wjmt"));
    TQuery q;
    // whereText also writes its binds into q, which is why q is declared before the text is
    // finished.
    inner += ProdMeasures::whereText(tr1028Conditions(f), QStringLiteral("g"), &q.binds) + QStringLiteral(" GROUP BY ga_jbcd");
    q.source = QLatin1Char('(') + inner + QStringLiteral(") g");
    q.levelAlias = QStringLiteral("SRT");
    q.columns = {column("JBCD", QStringLiteral("g.JBCD"))};
    q.columns << tr1028AmountColumns(QStringLiteral("g.CGMT"), QStringLiteral("g.WJMT"));
    const QString jb = QStringLiteral("JBCD");
    // The source has one row per class, so there are no subtotals and the grand total is level
    // "2", not "3" as in the per-job mode.
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true}, TLevel{QStringLiteral("2"), {}, {{jb, QStringLiteral("ZZZ")}}}};
    q.select = {item(QStringLiteral("SRT")), item(jb),
                item(QStringLiteral("JBNM"), QStringLiteral("j.cd_des1"), constant(QStringLiteral("[전 체 계]")))};
    q.select << tr1028AmountItems();
    q.joins = {QStringLiteral("LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = u.JBCD")};
    q.order = {QStringLiteral("u.JBCD"), QStringLiteral("u.SRT")};
    TTable t = build(q, kTr1028Money);
    // Runs on the finished table with the same rule as jobRows, so a class shows the same rate in
    // both modes.
    ProdMeasures::fillRates(t, ProdMeasures::TRateRule::Internal, QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("YOUL"));
    return t;
}

} // namespace TR1028

TTR1028F::TTR1028F(QWidget *parent) : TProdReportForm(tr1028Desc(), parent)
{
    m_refusalClosesView1 = false; // each search clears its own grid first
    CB_gun = new QCheckBox(QStringLiteral("건별"), this);
    CB_gun->setObjectName(QStringLiteral("CB_gun"));
    bar()->addWidget(CB_gun);
    CB_hap = new QCheckBox(QStringLiteral("합계"), this);
    CB_hap->setObjectName(QStringLiteral("CB_hap"));
    bar()->addWidget(CB_hap);
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("청구월"));
    addPeriod(QStringLiteral("조회년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("종별"));
    addItemClassPair(&ac_jbcd, &ac_jbnm, "ac_jbcd", "ac_jbnm", nullptr, 0);
    ac_jbcd->setMaxLength(3);

    // The per-class grid stands where the per-job grid does; the boxes choose which shows.
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns(LevelReport::gridColumns(TR1028::classLayout()));
    View2->setTitle(QStringLiteral("종목별 합계 실적"));
    View2->hide();
    // The cast relies on the base form being laid out in a box layout. The stretch of 1 lets the
    // grid fill the room that View1 leaves when hidden.
    static_cast<QBoxLayout *>(layout())->addWidget(View2, 1);

    Keys::tick(CB_gun, ac_kubn, CB_hap, Keys::TF1::WhenTicked);
    Keys::tick(CB_hap, ac_kubn, ac_kubn, Keys::TF1::WhenTicked);
    // Ignores the false signal that modeTicked causes when it unticks the other box, so the two
    // handlers do not call each other in turn.
    connect(CB_gun, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            modeTicked(CB_gun);
    });
    connect(CB_hap, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            modeTicked(CB_hap);
    });
    finishSetup();
}

// Swaps the grids without clearing either, so going back to a mode shows its last result again.
// Unticking a box does not come here, and the grid last chosen stays visible.
void TTR1028F::modeTicked(QCheckBox *box)
{
    const bool perJob = box == CB_gun;
    (perJob ? CB_hap : CB_gun)->setChecked(false);
    View1->setVisible(perJob);
    View2->setVisible(!perJob);
    ac_kubn->setFocus();
}

void TTR1028F::ProBTNClick()
{
    if (!CB_gun->isChecked() && !CB_hap->isChecked()) {
        TfrmRs::DevMsg(QStringLiteral("건별, 합계 중 한 곳은 Check 해야 합니다."), QStringLiteral("안내메시지"));
        return;
    }
    fillEmptyPeriod();
    if (ac_kubn->currentText().isEmpty())
        ac_kubn->setCurrentText(QStringLiteral("청구월"));
    // Only the ticked mode searches; the other grid keeps its last result and its period.
    // The ticked one lets go of its rows and period first, so a failed search prints nothing old.
    const bool perJob = CB_gun->isChecked();
    if (perJob) {
        closeResult();
        m_jobPeriod.clear();
    } else {
        // The table is emptied along with the grid because PrintReport checks the grid's rows but
        // prints from the table.
        m_classTable = {};
        View2->clear();
        m_classPeriod.clear();
    }
    TR1028::TFilter f;
    f.basis = ac_kubn->currentText();
    // A refused period returns with the ticked mode already emptied, while the other mode's rows
    // and period are untouched.
    if (!typedBounds(false, &f.from, &f.to))
        return;
    f.jbcd = ac_jbcd->text().trimmed();
    if (perJob) {
        showTable(TR1028::jobRows(f));
        m_jobPeriod = periodTitle(f.basis.trimmed());
    } else {
        // Kept as a member for printing; the per-job table goes through showTable, and the base
        // form handles it.
        m_classTable = TR1028::classRows(f);
        LevelReport::showInGrid(View2, m_classTable, TR1028::classLayout());
        // Set only after the search has succeeded, so a period is printed only with the rows it
        // belongs to.
        m_classPeriod = periodTitle(f.basis.trimmed());
    }
}

// With neither box ticked nothing is printed and no message appears.
void TTR1028F::PrintReport()
{
    if (CB_gun->isChecked()) {
        TProdReportForm::PrintReport();
    } else if (CB_hap->isChecked()) {
        if (View2->rowCount() == 0) {
            TfrmRs::DevMsg(kTr1028NoRows, QStringLiteral("안내메시지"));
            return;
        }
        // The sums have their own template but share the data set name and fillReport with the
        // per-job print.
        previewTable(QStringLiteral("TR1028HFR"), m_desc.dataSetName, m_classTable, TR1028::classLayout(), View2,
                     [this](TReport &rep) { fillReport(rep); });
    }
}

void TTR1028F::ExcelDown()
{
    // The box decides, not which grid is visible: with both unticked a grid may still show, yet
    // nothing is exported.
    TGridView *view = CB_gun->isChecked() ? View1 : CB_hap->isChecked() ? View2 : nullptr;
    if (!view)
        return;
    if (view->rowCount() == 0) {
        TfrmRs::DevMsg(kTr1028NoExcel, QStringLiteral("안내메시지"));
        return;
    }
    TPublicFUNC::Excel_GridDown(view, view == View1 ? QStringLiteral("종목별 건벌 실적") : QStringLiteral("종목별 합계 실적"),
                                QStringLiteral("No"));
}

// Serves both templates, so both need these memo names. The period is the one kept for the ticked
// mode, not what the period boxes now hold.
void TTR1028F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), CB_gun->isChecked() ? QStringLiteral("종목별 건별 실적현황") : QStringLiteral("종목별 합계 실적현황"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), CB_gun->isChecked() ? m_jobPeriod : m_classPeriod);
    rep.setMemoText(QStringLiteral("FR_kubn"), QString());
}
