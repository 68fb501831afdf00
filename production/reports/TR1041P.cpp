/*
 * Turns the search boxes into a list of jobs by group company, advertiser and brand, with subtotal
 * rows, and prints that list. A click on the search button fills a TR1041::TFilter, rows() runs
 * the statement that query() describes and adds the rate, and the form shows the result. The
 * column aliases tie query(), rows() and layout() together, so a renamed alias has to change in
 * all three. The printed captions are members that the click stores, so fillReport() depends on a
 * search having run first.
 */
#include "production/reports/TR1041P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1041F);

namespace {

const QString kTr1041Title = QStringLiteral("그룹사별 건별 실적");
const QString kTr1041Rate = QStringLiteral("SUYL");

// The description goes to the base constructor, before the form has made its boxes. That is why
// the first focus is given as a name and not as a pointer.
ProdReport::TDesc tr1041Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("그룹사별건별실적(TR1041F)"), QStringLiteral("TR1041FR"),
                                               QStringLiteral("광고주별 건별 실적"), QStringLiteral("먼저 조회를 해 주십시요."));
    d.layout = TR1041::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.noSearchWarning = true;
    d.noRowsNotice = true;
    return d;
}

} // namespace

namespace TR1041 {

const LevelReport::TLayout &layout()
{
    // The lambda runs on the first call and its result is kept for the life of the program, so the
    // reference handed out stays valid and later calls cost nothing.
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        auto col = [](const char *alias, const char *caption, int width) { return output(alias, alias, caption, width); };
        auto money = [](const char *alias, const char *caption, bool footer) {
            return output(alias, alias, caption, 100, "###,###", footer);
        };
        // The columns with width 0 and no caption carry codes and sort keys rather than text for
        // the reader. SRT2 is one of them, and the level alias below names it, so it has to stay
        // in the list although it takes no room. CGMT, WJMT and NASU ask for a footer, CNT does
        // not.
        l.columns = {col("SRT", "", 0),          col("GUCD", "", 0),         col("GUSRT", "", 0),
                     col("GUNM", "그룹사명", 130), col("CLCD", "", 0),         col("CLNM", "광고주명", 150),
                     col("SRT2", "", 0),         col("BRCD", "", 0),         col("BRNM", "브랜드명", 120),
                     col("JOBNO", "JOB NO", 100), col("JBCD", "", 0),         col("JBNM", "종목명", 90),
                     col("NEYG", "내용", 200),    money("CNT", "CNT", false), money("CGMT", "청구금액", true),
                     money("WJMT", "WJMT", true), money("NASU", "NASU", true), col("SUYL", "요율", 60),
                     col("CGDT", "청구일", 80),    col("JSDT", "정산일", 80)};
        l.levelAlias = QStringLiteral("SRT2");
        // These codes are the level values that query() gives its rows: "1" for a job, "2" for a
        // brand, "4" for a group and "9" for the total. A level added there needs its look here,
        // either as a colour code or, like "4", as a named style.
        l.colourCodes = {QString(), QStringLiteral("2"), QStringLiteral("9")};
        l.codeStyles = {{QStringLiteral("4"), QStringLiteral("sumColor2")}};
        return l;
    }();
    return l;
}

// Describes the statement as data: the columns of a job line, the levels that sum them, the
// conditions, and an outer select that reads the combined rows as u. The joins to client are left
// joins, so a job whose advertiser or group has no client row still appears, with an empty name.
LevelReport::TQuery query(const TFilter &f)
{
    using namespace LevelReport;
    TQuery q;
    // The group company is the advertiser's group code; its name is that code's client row.
    q.source = QStringLiteral("tr110t LEFT JOIN client c ON c.ad_clcd = ga_clcd LEFT JOIN client g ON g.ad_clcd = c.ad_gucd");
    q.levelAlias = QStringLiteral("SRT2");
    // A missing amount counts as 0, and the cast to a whole number happens per job, before any
    // summing. Two jobs of 100.4 therefore count as 100 each and total 200, which agrees with the
    // lines above the subtotal.
    const QString b = QStringLiteral("CAST(COALESCE(ga_cgmt, 0) AS NUMERIC(18, 0))");
    const QString w = QStringLiteral("CAST(COALESCE(ga_wjmt, 0) AS NUMERIC(18, 0))");
    // SRT and GUSRT are '1' on job lines; the higher levels replace them to move their rows down.
    // NASU is billing minus outsourcing on a line and is formed again from the two sums on a
    // subtotal: lines of 1000 - 700 and 500 - 600 give 300 and -100, and their subtotal 1500 -
    // 1300 gives 200.
    q.columns = {column("SRT", QStringLiteral("CAST('1' AS VARCHAR(1))")),
                 // Jobs of advertisers without a group form the group of the empty code.
                 column("GUCD", QStringLiteral("COALESCE(c.ad_gucd, '')")),
                 column("GUSRT", QStringLiteral("CAST('1' AS VARCHAR(1))")),
                 column("GUNM", QStringLiteral("g.ad_clnm"), max()),
                 column("CLCD", QStringLiteral("ga_clcd")),
                 column("CLNM", QStringLiteral("c.ad_clnm"), max()),
                 column("BRCD", QStringLiteral("ga_brcd")),
                 column("KRNO", QStringLiteral("ga_krno")),
                 column("JBCD", QStringLiteral("ga_jbcd")),
                 column("NEYG", QStringLiteral("TRIM(ga_desc)")),
                 column("CGDT", QStringLiteral("ga_cgdt")),
                 column("JSDT", QStringLiteral("ga_jsdt")),
                 column("CNT", QStringLiteral("1"), sumOf({{QStringLiteral("CNT"), 1}}, true)),
                 column("CGMT", b, sum()),
                 column("WJMT", w, sum()),
                 column("NASU", b + QStringLiteral(" - ") + w, sumOf({{QStringLiteral("CGMT"), 1}, {QStringLiteral("WJMT"), -1}}))};
    const QString blank = QStringLiteral(" ");
    const QString one = QStringLiteral("1");
    // The constants of a level decide where its rows sort. For one group with one brand and two
    // jobs, the keys (SRT, GUSRT, SRT2) run (1, 1, 1), (1, 1, 1), (1, 1, 2) for the brand, (1, 2,
    // 4) for the group and (2, 3, 9) for the total. GUSRT "2" puts the group subtotal behind the
    // group's last advertiser even though its CLCD is empty, and SRT "2" puts the total behind the
    // last group although its GUCD is a space.
    q.levels = {TLevel{one, {}, {}, true},
                TLevel{QStringLiteral("2"), {QStringLiteral("GUCD"), QStringLiteral("CLCD"), QStringLiteral("BRCD")},
                       {{QStringLiteral("SRT"), one}, {QStringLiteral("GUSRT"), one}, {QStringLiteral("NEYG"), QStringLiteral("[브랜드계]")}}},
                TLevel{QStringLiteral("4"), {QStringLiteral("GUCD")},
                       {{QStringLiteral("SRT"), one}, {QStringLiteral("GUSRT"), QStringLiteral("2")}, {QStringLiteral("CLCD"), QString()},
                        {QStringLiteral("BRCD"), QString()}, {QStringLiteral("NEYG"), QStringLiteral("[그룹사계]")}}},
                TLevel{QStringLiteral("9"), {},
                       {{QStringLiteral("SRT"), QStringLiteral("2")}, {QStringLiteral("GUCD"), blank},
                        {QStringLiteral("GUSRT"), QStringLiteral("3")}, {QStringLiteral("GUNM"), blank},
                        {QStringLiteral("CLCD"), blank}, {QStringLiteral("CLNM"), blank}, {QStringLiteral("BRCD"), blank},
                        {QStringLiteral("NEYG"), QStringLiteral("[전 체 계]")}}}};
    ProdMeasures::addPeriodCondition(q.conditions, ProdMeasures::basisColumn(f.basis), f.from, f.to);
    ProdMeasures::addTypeCondition(q.conditions, f.types);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_jbcd"), QStringLiteral("jbcd"), f.jbcd);
    // The comparison uses the bare column and not the COALESCE of GUCD, so once a group code is
    // asked for, jobs whose advertiser has a null group code drop out.
    ProdMeasures::addEqual(q.conditions, QStringLiteral("c.ad_gucd"), QStringLiteral("gucd"), f.gucd);
    ProdMeasures::addOrderKindCondition(q.conditions, f.upkb);
    const TRule blankRule = constant(blank);
    // JOBNO is the dashed form of u.KRNO, which is not selected itself but is still needed for the
    // order. The rate leaves the statement as a typed null, because rows() works it out
    // afterwards.
    q.select = {item(QStringLiteral("SRT")),  item(QStringLiteral("GUCD")), item(QStringLiteral("GUSRT")),
                item(QStringLiteral("GUNM")), item(QStringLiteral("CLCD")), item(QStringLiteral("CLNM")),
                item(QStringLiteral("SRT2")), item(QStringLiteral("BRCD")),
                item(QStringLiteral("BRNM"), QStringLiteral("b.br_brnm"), blankRule),
                item(QStringLiteral("JOBNO"), ProdMeasures::dashedJobNo(QStringLiteral("u.KRNO")), blankRule),
                item(QStringLiteral("JBCD")),
                item(QStringLiteral("JBNM"), QStringLiteral("j.cd_des1"), blankRule),
                item(QStringLiteral("NEYG")), item(QStringLiteral("CNT")), item(QStringLiteral("CGMT")),
                item(QStringLiteral("WJMT")), item(QStringLiteral("NASU")),
                item(kTr1041Rate, QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"), constant({})),
                item(QStringLiteral("CGDT")), item(QStringLiteral("JSDT"))};
    // A brand code counts within its advertiser, so both codes take part in the join; the brand
    // code alone could pick another advertiser's brand. Left joins keep the subtotal rows, whose
    // codes may be empty or a space.
    q.joins = {QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = u.JBCD")};
    // Within a brand the jobs follow by number, so that printouts are stable.
    q.order = {QStringLiteral("u.SRT"),  QStringLiteral("u.GUCD"), QStringLiteral("u.GUSRT"), QStringLiteral("u.CLCD"),
               QStringLiteral("u.BRCD"), QStringLiteral("u.SRT2"), QStringLiteral("u.KRNO")};
    return q;
}

// The rate is filled in after the read, from the CGMT and WJMT of the finished table. Whoever runs
// query() directly gets an empty SUYL.
LevelReport::TTable rows(const TFilter &f)
{
    LevelReport::TTable t = LevelReport::build(
        query(f), {QStringLiteral("CNT"), QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("NASU"), kTr1041Rate});
    // A negative billing takes the division too.
    ProdMeasures::fillRates(t, ProdMeasures::TRateRule::InternalSigned, QStringLiteral("CGMT"), QStringLiteral("WJMT"),
                            kTr1041Rate);
    return t;
}

} // namespace TR1041

TTR1041F::TTR1041F(QWidget *parent) : TProdReportForm(tr1041Desc(), parent)
{
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("정산월"));
    addPeriod(QStringLiteral("년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addTypeCheck();
    addLabel(QStringLiteral("종   목"));
    addItemClassOfTicked(&ac_jbcd, &ac_jbnm);
    addLabel(QStringLiteral("그룹사"));
    addClientPair(&ac_gucd, &ac_gunm, "ac_gucd", "ac_gunm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("수주구분"));
    ac_upkb = addOrderKind();
    // The tick is read in fillReport() and not in the search, so changing it affects the next
    // printout without a new search.
    CB_kulje = new QCheckBox(QStringLiteral("결재란 View"), this);
    CB_kulje->setObjectName(QStringLiteral("CB_kulje"));
    Keys::tick(CB_kulje, {}, {});
    bar()->addWidget(CB_kulje);
    // This follows the last box, so boxes added later belong above it.
    finishSetup();
}

// Reads the boxes into a filter, shows its rows and then stores the captions. When typedBounds()
// returns false the method ends at once, and the table and the captions of the previous search
// stay as they are.
void TTR1041F::ProBTNClick()
{
    TR1041::TFilter f;
    // Empty year or month boxes are kept as typed: their bounds match no job.
    if (!typedBounds(false, &f.from, &f.to))
        return;
    // This comes before the type text is read, so that the filter below and the caption at the end
    // work from the same state of the box.
    typeDefault();
    f.basis = placingMonth(ac_kubn);
    f.types = ProdMeasures::typeLetters(typeText());
    // Without the trim a stray space would become part of the code that is compared; a box holding
    // nothing but spaces now counts as empty.
    f.jbcd = ac_jbcd->text().trimmed();
    f.gucd = ac_gucd->text().trimmed();
    f.upkb = ac_upkb->currentText();
    showTable(TR1041::rows(f));
    // The captions are stored after the table is shown. If rows() throws, the old captions remain
    // with the old rows. Both come from f and not from a fresh look at the month basis or order
    // kind boxes.
    m_period = periodTitle(f.basis);
    m_kubn = typeAndOrderCaption(f.upkb);
}

void TTR1041F::fillReport(TReport &rep)
{
    // Without "결재란 View" no approver title is looked up, so every box stays hidden.
    TPublicFUNC::Set_FRFm_ApprovalR(rep, CB_kulje->isChecked() ? QStringLiteral("08") : QStringLiteral("%%"), 994, 0);
    rep.setMemoText(QStringLiteral("FR_title"), kTr1041Title);
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_kubn"), m_kubn);
}
