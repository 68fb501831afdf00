/*
 * Lists the jobs of a period by client and brand, with a subtotal for each brand and each client
 * and a grand total, on screen and in print. query() describes the selection and rows() builds the
 * table from it and fills in the rates. After a search the handler stores the captions for period
 * and job kind in the form, and fillReport prints them from there. A printout thus carries the
 * captions of the last completed search even if the boxes have been changed since.
 */
#include "production/reports/TR1021P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "master/StaffUi.h"
#include "production/reports/ProdMeasures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1021F);

namespace {

const QString kTr1021Title = QStringLiteral("광고주별 건별 실적");
// The alias of the rate column ties together the layout, the selected items, the money columns and
// fillRates, so it is named once here.
const QString kTr1021Rate = QStringLiteral("NSYL");

ProdReport::TDesc tr1021Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("광고주별건별실적(TR1021F)"), QStringLiteral("TR1021FR"), kTr1021Title,
                                               QStringLiteral("먼저 조회를 해 주십시요."));
    d.layout = TR1021::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.noSearchWarning = true;
    return d;
}

} // namespace

namespace TR1021 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        auto col = [](const char *alias, const char *caption, int width) { return output(alias, alias, caption, width); };
        l.columns = {col("SRT", "", 0), col("SRT2", "", 0), col("CLCD", "", 0), col("CLNM", "광고주명", 150),
                     col("BRCD", "", 0), col("BRNM", "브랜드명", 130), col("JOBNO", "Job No", 100), col("JBCD", "", 0),
                     col("JBNM", "종목", 90), col("NEYG", "건명", 200)};
        // The amount columns come from ProdMeasures here, and query() takes its matching columns
        // and items from there too. An amount added by hand in just one of these places would
        // leave layout and query out of step.
        l.columns += ProdMeasures::jobAmountOutputs(kTr1021Rate);
        l.columns += {col("CGDT", "청구일", 80), col("JSDT", "정산일", 80)};
        // SRT2 holds the row's level and drives the colours. SRT only separates the grand total
        // from all other rows when sorting.
        l.levelAlias = QStringLiteral("SRT2");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        return l;
    }();
    return l;
}

// Composes the query without running it; rows() passes it on to be built.
LevelReport::TQuery query(const TFilter &f)
{
    using namespace LevelReport;
    TQuery q;
    q.source = QStringLiteral("tr110t");
    q.levelAlias = QStringLiteral("SRT2");
    q.columns = {column("SRT", QStringLiteral("CAST('1' AS VARCHAR(1))")), column("CLCD", QStringLiteral("ga_clcd")),
                 column("BRCD", QStringLiteral("ga_brcd")), column("KRNO", QStringLiteral("ga_krno")),
                 column("JBCD", QStringLiteral("ga_jbcd")), column("NEYG", QStringLiteral("TRIM(ga_desc)")),
                 column("CGDT", QStringLiteral("ga_cgdt")), column("JSDT", QStringLiteral("ga_jsdt"))};
    q.columns += ProdMeasures::jobAmountColumns();
    const QString one = QStringLiteral("1");
    // The filler values steer the sort by SRT, CLCD, BRCD and SRT2. For client C with brand 01,
    // the jobs sort as 1, C, 01, 1, the brand subtotal as 1, C, 01, 2 and the client subtotal as
    // 1, C, xxx, 3, while the grand total has SRT "2" and so comes after all clients. The "xxx"
    // works as long as the real brand codes sort before it.
    q.levels = {TLevel{one, {}, {}, true},
                TLevel{QStringLiteral("2"), {QStringLiteral("CLCD"), QStringLiteral("BRCD")},
                       {{QStringLiteral("SRT"), one}, {QStringLiteral("NEYG"), QStringLiteral("[브랜드계]")}}},
                TLevel{QStringLiteral("3"), {QStringLiteral("CLCD")},
                       {{QStringLiteral("SRT"), one}, {QStringLiteral("BRCD"), QStringLiteral("xxx")},
                        {QStringLiteral("NEYG"), QStringLiteral("[광고주계]")}}},
                TLevel{QStringLiteral("4"), {},
                       {{QStringLiteral("SRT"), QStringLiteral("2")}, {QStringLiteral("NEYG"), QStringLiteral("[전 체 계]")}}}};
    const QString basis = ProdMeasures::basisColumn(f.basis);
    ProdMeasures::addPeriodCondition(q.conditions, basis, f.from, f.to);
    ProdMeasures::addTypeCondition(q.conditions, f.types);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_jbcd"), QStringLiteral("jbcd"), f.jbcd);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_clcd"), QStringLiteral("clcd"), f.clcd);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_brcd"), QStringLiteral("brcd"), f.brcd);
    ProdMeasures::addOrderKindCondition(q.conditions, f.upkb);
    // The job number and the item class have no single value on a summary row, so a blank stands
    // there.
    const TRule blank = constant(QStringLiteral(" "));
    q.select = {item(QStringLiteral("SRT")), item(QStringLiteral("SRT2")), item(QStringLiteral("CLCD")),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"), ProdMeasures::nameOrBlank({QStringLiteral("CLCD")})),
                item(QStringLiteral("BRCD")),
                item(QStringLiteral("BRNM"), QStringLiteral("b.br_brnm"), ProdMeasures::nameOrBlank({QStringLiteral("CLCD"), QStringLiteral("BRCD")})),
                item(QStringLiteral("JOBNO"), ProdMeasures::dashedJobNo(QStringLiteral("u.KRNO")), blank),
                item(QStringLiteral("JBCD")), item(QStringLiteral("JBNM"), QStringLiteral("j.cd_des1"), blank),
                item(QStringLiteral("NEYG"))};
    q.select += ProdMeasures::jobAmountItems(kTr1021Rate);
    q.select += {item(QStringLiteral("CGDT")), item(QStringLiteral("JSDT"))};
    // tr010t holds several code lists told apart by cd_iden; the account classes, for one, are
    // under '5'. Without the test for '1', a code found in two lists would match twice and repeat
    // the job.
    q.joins = {QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = u.JBCD")};
    // Within a brand the jobs follow by number, so that printouts are stable.
    q.order = {QStringLiteral("u.SRT"), QStringLiteral("u.CLCD"), QStringLiteral("u.BRCD"), QStringLiteral("u.SRT2"),
               QStringLiteral("u.KRNO")};
    return q;
}

LevelReport::TTable rows(const TFilter &f)
{
    // The rates are filled in after the build because they are worked out from the CGMT and WJMT
    // of the finished table, where the summary rows already hold their sums.
    LevelReport::TTable t = LevelReport::build(query(f), ProdMeasures::jobAmountMoney(kTr1021Rate));
    ProdMeasures::fillRates(t, ProdMeasures::TRateRule::Internal, QStringLiteral("CGMT"), QStringLiteral("WJMT"), kTr1021Rate);
    return t;
}

} // namespace TR1021

TTR1021F::TTR1021F(QWidget *parent) : TProdReportForm(tr1021Desc(), parent)
{
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addTypeCheck();
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("정산월"));
    addPeriod(QStringLiteral("년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("브랜드"));
    // ac_clcd is passed as a pointer, so the client pair must already exist. The item class box is
    // passed by name and can be created afterwards.
    addCodePair(TPairKind::Brand, &ac_brcd, &ac_brnm, "ac_brcd", "ac_brnm", ac_clcd, "ac_jbcd");
    addLabel(QStringLiteral("종   목"));
    addItemClassOfTicked(&ac_jbcd, &ac_jbnm);
    addLabel(QStringLiteral("수주구분"));
    ac_upkb = addOrderKind();
    // This box is not made by one of the add helpers, so its object name, event filter and place
    // on the bar are set here. The form is its Qt parent and deletes it.
    CB_kulje = new QCheckBox(QStringLiteral("결재란 View"), this);
    CB_kulje->setObjectName(QStringLiteral("CB_kulje"));
    CB_kulje->installEventFilter(this);
    bar()->addWidget(CB_kulje);
    finishSetup();
}

void TTR1021F::ProBTNClick()
{
    TR1021::TFilter f;
    // Empty year or month boxes match no job.
    if (!typedBounds(false, &f.from, &f.to, TEmptyPeriod::MatchesNothing))
        return;
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    if (brandWithoutClient(ac_clcd, ac_brcd))
        return;
    // The default types are set before typeText is read, and the caption built after the search
    // uses the same state.
    typeDefault();
    f.basis = placingMonth(ac_kubn);
    f.types = ProdMeasures::typeLetters(typeText());
    f.jbcd = ac_jbcd->text().trimmed();
    f.upkb = ac_upkb->currentText();
    showTable(TR1021::rows(f));
    // The captions are stored after the table is shown. A refused search returns earlier and
    // leaves the previous table and its captions as they were, so the two still belong together.
    m_period = periodTitle(f.basis);
    m_kubn = typeAndOrderCaption(f.upkb);
}

void TTR1021F::fillReport(TReport &rep)
{
    // The approval box follows the check box as it stands when the report is filled, so it can be
    // switched without a new search, unlike the two captions below.
    TPublicFUNC::Set_FRFm_ApprovalR(rep, CB_kulje->isChecked() ? QStringLiteral("08") : QStringLiteral("%%"), 994, 0);
    rep.setMemoText(QStringLiteral("FR_title"), kTr1021Title);
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_kubn"), m_kubn);
}
