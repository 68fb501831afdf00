/*
 * Reports jobs under the person who held one chosen role, with a subtotal per person and a grand
 * total. A search normalises the form's fields, copies them into a filter and lets rows() describe
 * the query for LevelReport::build(), which makes the level rows; the rates are filled in
 * afterwards. The search also keeps its basis, period, type and role, from which the printed
 * header and the Excel title are made, so both follow the rows shown and not later edits of the
 * fields.
 */
#include "production/reports/TR1014P.h"

#include "core/ClassRegistry.h"
#include "core/keys/Keys.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1014F);

using LevelReport::column;
using LevelReport::item;
using LevelReport::TLevel;

namespace {

// The leading digit goes into the filter and the text after the dot onto the printout, so an entry
// must keep the form of one digit, a dot and a name.
const QStringList kTr1014Roles = {QStringLiteral("1.기획담당"), QStringLiteral("2.제작담당"), QStringLiteral("3.PD담당")};

ProdReport::TDesc tr1014Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("개인별실적(TR1014F)");
    d.buttons = {4, 5};
    d.layout = TR1014::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.reportName = QStringLiteral("TR1014FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 하셔야 합니다.!!");
    // No fixed Excel title is set here, because it depends on the month basis of the search and
    // comes from excelTitle().
    d.excelWhen = ProdReport::TExcelWhen::HasRows;
    d.excelRefusal = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
    return d;
}

// Used for advertiser, brand and item class names, which belong to a single job and have no
// meaning on a subtotal or total row.
LevelReport::TRule tr1014Blank()
{
    return LevelReport::constant(QStringLiteral(" "));
}

} // namespace

namespace TR1014 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        const QString money = QStringLiteral(",##0");
        // The first text of an entry is the field code and has to match an item selected in
        // rows(). The codes without a title have width 0 and are carried only as data.
        l.columns = {
            {QStringLiteral("SABN"), QStringLiteral("SABN"), QStringLiteral("사번"), 60},
            {QStringLiteral("SANM"), QStringLiteral("SANM"), QStringLiteral("담당자명"), 70},
            {QStringLiteral("JCCD"), QStringLiteral("JCCD"), {}, 0},
            {QStringLiteral("CLCD"), QStringLiteral("CLCD"), {}, 0},
            {QStringLiteral("CLNM"), QStringLiteral("CLNM"), QStringLiteral("광고주명"), 130},
            {QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0},
            {QStringLiteral("BRCD"), QStringLiteral("BRCD"), {}, 0},
            {QStringLiteral("BRNM"), QStringLiteral("BRNM"), QStringLiteral("브랜드명"), 110},
            {QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), 100},
            {QStringLiteral("JBCD"), QStringLiteral("JBCD"), {}, 0},
            {QStringLiteral("JBNM"), QStringLiteral("JBNM"), QStringLiteral("종별"), 70},
            {QStringLiteral("NEYG"), QStringLiteral("NEYG"), QStringLiteral("내용"), 200},
            {QStringLiteral("CGMT"), QStringLiteral("청구금액"), QStringLiteral("청구금액"), 100, true, true, {}, money},
            {QStringLiteral("WJMT"), QStringLiteral("외주금액"), QStringLiteral("외주금액"), 100, true, true, {}, money},
            {QStringLiteral("NSMT"), QStringLiteral("내수금액"), QStringLiteral("내수금액"), 100, true, true, {}, money},
            {QStringLiteral("NSYL"), QStringLiteral("내수율"), QStringLiteral("내수율"), 60, false, false, {},
             QStringLiteral(",##0.##;-")},
        };
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        return l;
    }();
    return l;
}

LevelReport::TTable rows(const TFilter &f)
{
    // A role without a column of its own falls back to ga_aesb, so the SABN column always has a
    // source.
    const QString person = ProdMeasures::personColumn(f.role).isEmpty() ? QStringLiteral("ga_aesb")
                                                                        : ProdMeasures::personColumn(f.role);
    LevelReport::TQuery q;
    q.source = QStringLiteral("tr110t");
    q.levelAlias = QStringLiteral("SRT");
    // Amounts are cast to whole won per job before they are summed. On the summary levels NSMT is
    // the summed billing less the summed outsourcing: jobs of 1000/600 and 500/700 give 1500, 1300
    // and 200.
    q.columns = {column("SABN", person), column("CLCD", "ga_clcd"), column("BRCD", "ga_brcd"),
                 column("JOBNO", ProdMeasures::dashedJobNo(QStringLiteral("ga_krno"))), column("JBCD", "ga_jbcd"),
                 column("NEYG", "ga_desc"), column("CGMT", "CAST(COALESCE(ga_cgmt, 0) AS NUMERIC(18, 0))", LevelReport::sum()),
                 column("WJMT", "CAST(COALESCE(ga_wjmt, 0) AS NUMERIC(18, 0))", LevelReport::sum()),
                 column("NSMT", "CAST(COALESCE(ga_cgmt, 0) - COALESCE(ga_wjmt, 0) AS NUMERIC(18, 0))",
                        LevelReport::sumOf({{"CGMT", 1}, {"WJMT", -1}}, true))};
    TLevel detail;
    detail.code = QStringLiteral("1");
    detail.detail = true;
    // Grouped by person alone; the label goes into the job title column, which has no single value
    // here.
    TLevel personLevel{QStringLiteral("2"), {QStringLiteral("SABN")}, {{QStringLiteral("NEYG"), QStringLiteral("[개인별계]")}}};
    // No group fields, so it covers all jobs. The "zzzz" in the person column makes the sort by
    // SABN put it behind codes that start with a digit.
    TLevel total{QStringLiteral("3"), {}, {{QStringLiteral("SABN"), QStringLiteral("zzzz")}, {QStringLiteral("NEYG"), QStringLiteral("[전 체 계]")}}};
    // Without this an empty search would still return a total row, and the form's test for zero
    // rows would not show its message.
    total.rowWhenEmpty = false;
    q.levels = {detail, personLevel, total};
    q.conditions = ProdMeasures::jobConditions(f);
    // The person's name and JCCD are looked up through SABN, so the subtotal row can show them
    // too. NSYL is only a null placeholder of the right type, filled after the query.
    q.select = {item(QStringLiteral("SABN")),
                item(QStringLiteral("SANM"), QStringLiteral("pe.pe_name"), LevelReport::lookup({QStringLiteral("SABN")})),
                item(QStringLiteral("JCCD"), QStringLiteral("pe.pe_jccd"), LevelReport::lookup({QStringLiteral("SABN")})),
                item(QStringLiteral("CLCD")),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"), tr1014Blank()),
                item(QStringLiteral("SRT")),
                item(QStringLiteral("BRCD")),
                item(QStringLiteral("BRNM"), QStringLiteral("b.br_brnm"), tr1014Blank()),
                item(QStringLiteral("JOBNO")),
                item(QStringLiteral("JBCD")),
                item(QStringLiteral("JBNM"), QStringLiteral("jb.cd_des1"), tr1014Blank()),
                item(QStringLiteral("NEYG")),
                item(QStringLiteral("CGMT")),
                item(QStringLiteral("WJMT")),
                item(QStringLiteral("NSMT")),
                item(QStringLiteral("NSYL"), QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"), LevelReport::constant({}))};
    // Outer joins keep a job whose person, advertiser, brand or item class has no record. A brand
    // is matched by advertiser and brand code together, as its code alone does not identify it
    // here.
    q.joins = {QStringLiteral("LEFT OUTER JOIN pe101t pe ON pe.pe_sabn = u.SABN"),
               QStringLiteral("LEFT OUTER JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT OUTER JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT OUTER JOIN tr010t jb ON jb.cd_iden = '1' AND jb.cd_code = u.JBCD")};
    // SRT comes directly after SABN, so a person's subtotal "2" follows that person's job rows
    // "1".
    q.order = {QStringLiteral("u.SABN"), QStringLiteral("u.SRT"), QStringLiteral("u.CLCD"), QStringLiteral("u.BRCD"),
               QStringLiteral("u.JOBNO")};
    LevelReport::TTable t = LevelReport::build(q, {QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("NSMT")});
    // Runs on the finished table, so a subtotal's rate comes from its summed amounts and is not an
    // average of the job rates.
    ProdMeasures::fillRates(t, ProdMeasures::TRateRule::Internal, QStringLiteral("CGMT"), QStringLiteral("WJMT"),
                            QStringLiteral("NSYL"));
    return t;
}

} // namespace TR1014

TTR1014F::TTR1014F(QWidget *parent) : TProdReportForm(tr1014Desc(), parent)
{
    addPeriod(QStringLiteral("조회년월"));
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("정산월"));
    addLabel(QStringLiteral("제작구분"));
    // Created before the item class pair below, which takes it as an argument.
    ac_tpcd = addType("ac_tpcd");
    CB1 = addChoice("CB1", kTr1014Roles, kTr1014Roles.first());
    addLabel(QStringLiteral("담당"));
    QLineEdit *jbcd = nullptr;
    addPersonPair(&ac_aenm, &ac_aesb, "ac_aenm", "ac_aesb", 0, nullptr);
    addLabel(QStringLiteral("종별"));
    addItemClassPair(&jbcd, &ac_jbnm, "ac_jbcd", "ac_jbnm", ac_tpcd, 0);
    ac_jbcd = jbcd;
    // The person pair was added with no next field because ac_jbcd did not exist yet; the link is
    // made now.
    setPairNext(ac_aenm, ac_jbcd);
    addClientBrand(&ac_clcd, &ac_clnm, &ac_brcd, &ac_brnm);
    CB3 = new QCheckBox(QStringLiteral("미청구"), this);
    CB3->setObjectName(QStringLiteral("CB3"));
    Keys::tick(CB3, {}, {});
    bar()->addWidget(CB3);
    finishSetup();
}

void TTR1014F::ProBTNClick()
{
    // Fills an empty period before typedBounds() reads it.
    fillEmptyPeriod();
    if (ac_kubn->currentText().isEmpty())
        ac_kubn->setCurrentText(QStringLiteral("청구월"));
    if (ac_tpcd->currentText().trimmed().isEmpty())
        ac_tpcd->setEditText(QStringLiteral("T. 전체"));
    // Only the listed roles credit a person; any other text is the planning role.
    if (!kTr1014Roles.contains(CB1->currentText()))
        CB1->setCurrentText(kTr1014Roles.first());

    TR1014::TFilter f;
    // Set ahead of typedBounds(), which takes it as an argument.
    f.unbilled = CB3->isChecked();
    f.basis = ac_kubn->currentText();
    // Refused bounds end the search before anything is cleared, so the last result and its header
    // stay.
    if (!typedBounds(f.unbilled, &f.from, &f.to))
        return;
    // Only the first letter of the type counts; value(0) yields an empty type when typeLetters()
    // returns nothing for it.
    f.type = ProdMeasures::typeLetters(ac_tpcd->currentText().trimmed().left(1)).value(0);
    // "2.제작담당" gives role "2".
    f.role = CB1->currentText().left(1);
    f.sabn = ac_aesb->text().trimmed();
    f.jbcd = ac_jbcd->text().trimmed();
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    // The read begins: the last search's rows and header go, so a failed read keeps none of them.
    m_basis.clear();
    m_period.clear();
    m_type.clear();
    m_role.clear();
    m_unbilled = false;
    closeResult();
    LevelReport::TTable t = TR1014::rows(f);
    // Read before the table is moved into showTable(), after which t must not be used.
    const bool empty = t.rowCount() == 0;
    showTable(std::move(t));
    m_unbilled = f.unbilled;
    m_basis = f.basis;
    m_period = QStringLiteral("(%1: %2)")
                   .arg(m_basis, periodSpan());
    // Skips the letter and the dot: "T. 전체" becomes "전체".
    m_type = ac_tpcd->currentText().mid(2).trimmed();
    m_role = CB1->currentText().mid(2);
    if (empty)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// Uses the basis of the last search, so after a search by settlement month the title ends in
// "정산월현황" even if the choice has been changed since.
QString TTR1014F::excelTitle() const { return QStringLiteral("광고주 거래처 건별 ") + m_basis + QStringLiteral("현황"); }

void TTR1014F::fillReport(TReport &rep)
{
    // m_unbilled also comes from the search, so ticking the box afterwards does not alter the
    // title.
    rep.setMemoText(QStringLiteral("FR_title"), m_unbilled ? QStringLiteral("개인별 미청구 실적") : QStringLiteral("개인별 청구 실적"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_kubn"), QStringLiteral("제작구분: ") + m_type + QString(10, QLatin1Char(' ')) +
                                                   QStringLiteral("담당구분: ") + m_role);
}
