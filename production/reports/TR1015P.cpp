/*
 * Lists jobs with their amounts, rate and the names of the people in all three roles, without
 * subtotals. A search first normalises the fields, then lets checkRole() decide whether the role
 * and the person number fit together, and only then fills the job filter shared with TR1014 and
 * calls rows(). The header texts are stored after the rows are shown and are what fillReport()
 * prints.
 */
#include "production/reports/TR1015P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1015F);

using LevelReport::column;
using LevelReport::item;

namespace {

// The digit matters: checkRole() tests for a leading 0, and the other digits go into the filter as
// the role. The text after the dot is printed.
const QStringList kTr1015Roles = {QStringLiteral("0.전체"), QStringLiteral("1.AE"), QStringLiteral("2.제작"), QStringLiteral("3.PD")};

ProdReport::TDesc tr1015Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("JOB NO별 담당자조회(TR1015F)");
    d.buttons = {4, 5};
    d.layout = TR1015::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.reportName = QStringLiteral("TR1015FR");
    d.printNeedsRows = true;
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주십시요.");
    d.noSearchWarning = true;
    d.excelTitle = QStringLiteral("JOb No별 담당자 현황");
    d.excelSum = QString();
    d.excelWhen = ProdReport::TExcelWhen::HasRows;
    d.excelRefusal = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
    return d;
}

} // namespace

namespace TR1015 {

// Returns a message, whether to search, and whether to filter by person. "0.전체" with number 1234
// gives a message but still searches, without the person. "2.제작" with no number gives a message
// and stops. "2.제작" with 1234 searches that person's jobs silently.
TRoleCheck checkRole(const QString &role, const QString &sabn)
{
    const bool all = role.startsWith(QLatin1Char('0'));
    if (all && !sabn.isEmpty())
        return {QStringLiteral("구분이 [0.전체]이면 담당자 사번은 필요 없습니다."), true, false};
    if (!all && sabn.isEmpty())
        return {QStringLiteral("구분이 [0.전체]가 아니면 담당자 사번이 반드시 있어야 합니다."), false, false};
    // A matching pair has no message; the person is used exactly when a single role is chosen.
    return {QString(), true, !all};
}

const LevelReport::TLayout &layout()
{
    // Built once and shared by reference. The four codes without a title have width 0.
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        const QString money = QStringLiteral(",##0");
        l.columns = {
            {QStringLiteral("CLCD"), QStringLiteral("CLCD"), {}, 0},
            {QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0},
            {QStringLiteral("BRCD"), QStringLiteral("BRCD"), {}, 0},
            {QStringLiteral("JBCD"), QStringLiteral("JBCD"), {}, 0},
            {QStringLiteral("CLNM"), QStringLiteral("CLNM"), QStringLiteral("광고주명"), 130},
            {QStringLiteral("BRNM"), QStringLiteral("BRNM"), QStringLiteral("브랜드명"), 110},
            {QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), 100},
            {QStringLiteral("JBNM"), QStringLiteral("JBNM"), QStringLiteral("종별"), 70},
            {QStringLiteral("NEYG"), QStringLiteral("NEYG"), QStringLiteral("건명"), 200},
            {QStringLiteral("CGMT"), QStringLiteral("청구금액"), QStringLiteral("청구금액"), 100, true, true, {}, money},
            {QStringLiteral("WJMT"), QStringLiteral("외주금액"), QStringLiteral("외주금액"), 100, true, true, {}, money},
            {QStringLiteral("NSMT"), QStringLiteral("내수금액"), QStringLiteral("내수금액"), 100, true, true, {}, money},
            {QStringLiteral("NSYL"), QStringLiteral("내수율"), QStringLiteral("내수율"), 60, false, false, {},
             QStringLiteral(",##0.##;-")},
            {QStringLiteral("SANM"), QStringLiteral("SANM"), QStringLiteral("기획담당"), 70},
            {QStringLiteral("CRNM"), QStringLiteral("CRNM"), QStringLiteral("제작담당"), 70},
            {QStringLiteral("PDNM"), QStringLiteral("PDNM"), QStringLiteral("PD담당"), 70},
        };
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        return l;
    }();
    return l;
}

// Takes the TR1014 filter, so both reports select jobs through the same jobConditions(), but
// describes a detail level only.
LevelReport::TTable rows(const TR1014::TFilter &f)
{
    LevelReport::TQuery q;
    q.source = QStringLiteral("tr110t");
    q.levelAlias = QStringLiteral("SRT");
    // The three person numbers are not selected for output; they are here so the joins below can
    // find the names. The amounts need no sum rules, as there are no summary levels. NSMT may be
    // negative: 500 billed and 700 outsourced give -200.
    q.columns = {column("CLCD", "ga_clcd"), column("BRCD", "ga_brcd"), column("JBCD", "ga_jbcd"),
                 column("JOBNO", ProdMeasures::dashedJobNo(QStringLiteral("ga_krno"))), column("NEYG", "ga_desc"),
                 column("CGMT", "CAST(COALESCE(ga_cgmt, 0) AS NUMERIC(18, 0))"),
                 column("WJMT", "CAST(COALESCE(ga_wjmt, 0) AS NUMERIC(18, 0))"),
                 column("NSMT", "CAST(COALESCE(ga_cgmt, 0) - COALESCE(ga_wjmt, 0) AS NUMERIC(18, 0))"),
                 column("AESB", "ga_aesb"), column("CRSB", "ga_crsb"), column("PDSB", "ga_pdsb")};
    LevelReport::TLevel detail;
    detail.code = QStringLiteral("1");
    detail.detail = true;
    // With a single detail level an empty selection returns no rows at all, which the form relies
    // on for its message.
    q.levels = {detail};
    q.conditions = ProdMeasures::jobConditions(f);
    // NSYL is a typed null here and gets its value from fillRates() once the rows exist.
    q.select = {item(QStringLiteral("CLCD")), item(QStringLiteral("SRT")), item(QStringLiteral("BRCD")), item(QStringLiteral("JBCD")),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm")), item(QStringLiteral("BRNM"), QStringLiteral("b.br_brnm")),
                item(QStringLiteral("JOBNO")), item(QStringLiteral("JBNM"), QStringLiteral("jb.cd_des1")),
                item(QStringLiteral("NEYG")), item(QStringLiteral("CGMT")), item(QStringLiteral("WJMT")),
                item(QStringLiteral("NSMT")), item(QStringLiteral("NSYL"), QStringLiteral("CAST(NULL AS DOUBLE PRECISION)")),
                item(QStringLiteral("SANM"), QStringLiteral("p1.pe_name")), item(QStringLiteral("CRNM"), QStringLiteral("p2.pe_name")),
                item(QStringLiteral("PDNM"), QStringLiteral("p3.pe_name"))};
    // The staff table is joined three times under separate aliases, one for each role, because a
    // job can have a different person in each. The outer joins keep jobs where a role is unfilled
    // or a code has no record.
    q.joins = {QStringLiteral("LEFT OUTER JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT OUTER JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT OUTER JOIN tr010t jb ON jb.cd_iden = '1' AND jb.cd_code = u.JBCD"),
               QStringLiteral("LEFT OUTER JOIN pe101t p1 ON p1.pe_sabn = u.AESB"),
               QStringLiteral("LEFT OUTER JOIN pe101t p2 ON p2.pe_sabn = u.CRSB"),
               QStringLiteral("LEFT OUTER JOIN pe101t p3 ON p3.pe_sabn = u.PDSB")};
    // SRT is "1" in every row, so the effective order is advertiser, brand and job number.
    q.order = {QStringLiteral("u.SRT"), QStringLiteral("u.CLCD"), QStringLiteral("u.BRCD"), QStringLiteral("u.JOBNO")};
    LevelReport::TTable t = LevelReport::build(q, {QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("NSMT")});
    // Uses the InternalSigned rule, whereas TR1014 passes Internal; the two calls are not
    // interchangeable.
    ProdMeasures::fillRates(t, ProdMeasures::TRateRule::InternalSigned, QStringLiteral("CGMT"), QStringLiteral("WJMT"),
                            QStringLiteral("NSYL"));
    return t;
}

} // namespace TR1015

TTR1015F::TTR1015F(QWidget *parent) : TProdReportForm(tr1015Desc(), parent)
{
    addPeriod(QStringLiteral("조회년월"));
    addLabel(QStringLiteral("월구분"));
    // Opens on the billing month, unlike TR1014, which opens on the settlement month.
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("청구월"));
    addLabel(QStringLiteral("제작구분"));
    // Must exist before addItemClassPair() below receives it.
    ac_tpcd = addType("ac_tpcd");
    ac_aecr = addChoice("ac_aecr", kTr1015Roles, kTr1015Roles.first());
    addLabel(QStringLiteral("담당"));
    addPersonPair(&ac_aenm, &ac_aesb, "ac_aenm", "ac_aesb", 0, nullptr);
    addLabel(QStringLiteral("종별"));
    addItemClassPair(&ac_jbcd, &ac_jbnm, "ac_jbcd", "ac_jbnm", ac_tpcd, 0);
    // Done here because the item class field did not exist when the person pair was added.
    setPairNext(ac_aenm, ac_jbcd);
    addClientBrand(&ac_clcd, &ac_clnm, &ac_brcd, &ac_brnm);
    finishSetup();
}

void TTR1015F::ProBTNClick()
{
    // An empty period is filled before typedBounds() reads it further down.
    fillEmptyPeriod();
    if (ac_kubn->currentText().isEmpty())
        ac_kubn->setCurrentText(QStringLiteral("청구월"));
    // Gives an empty type a letter and a name, since the filter takes the first character and the
    // header the text from the third on.
    if (ac_tpcd->currentText().trimmed().isEmpty())
        ac_tpcd->setEditText(QStringLiteral("T. 전체"));
    // Only the listed roles name a person's column; any other text is every role.
    if (!kTr1015Roles.contains(ac_aecr->currentText()))
        ac_aecr->setCurrentText(kTr1015Roles.first());
    // Comes after the role has been reset to a listed one, because checkRole() looks only at its
    // first character and would take other text for a single role.
    const TR1015::TRoleCheck check = TR1015::checkRole(ac_aecr->currentText(), ac_aesb->text().trimmed());
    // A message does not always end the search: a superfluous person number is reported and the
    // search goes on without it.
    if (!check.message.isEmpty())
        TfrmRs::DevMsg(check.message, QStringLiteral("안내메시지"));
    if (!check.search)
        return;

    TR1014::TFilter f;
    f.basis = ac_kubn->currentText();
    // This form has no choice for unbilled jobs, hence the constant false. Refused bounds leave
    // the last rows and header in place.
    if (!typedBounds(false, &f.from, &f.to))
        return;
    f.type = ProdMeasures::typeLetters(ac_tpcd->currentText().trimmed().left(1)).value(0);
    // Otherwise role and person number stay unset, so a number typed beside "0.전체" does not narrow
    // the result.
    if (check.withPerson) {
        f.role = ac_aecr->currentText().left(1);
        f.sabn = ac_aesb->text().trimmed();
    }
    f.jbcd = ac_jbcd->text().trimmed();
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    LevelReport::TTable t = TR1015::rows(f);
    // Taken before the move, as t may not be read after it.
    const bool empty = t.rowCount() == 0;
    showTable(std::move(t));
    // Stored only after the new rows are shown, so the early returns above cannot pair a new
    // header with old rows.
    m_period = QStringLiteral("(%1: %2)")
                   .arg(f.basis.trimmed(), periodSpan());
    m_type = ac_tpcd->currentText().mid(2).trimmed();
    // "0.전체" becomes "전체" and "1.AE" becomes "AE".
    m_role = ac_aecr->currentText().mid(2);
    if (empty)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// Prints the stored texts; a role or type changed after the search does not reach the printout.
void TTR1015F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("JOb NO별 담당자 현황 조회"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_kubn"), QStringLiteral("제작구분: ") + m_type + QStringLiteral("           담당구분: ") + m_role);
}
