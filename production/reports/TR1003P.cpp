/*
 * Lists what was outsourced per advertiser, vendor and job, with subtotals that LevelReport
 * derives from a declared set of levels. A search turns the boxes into a filter, query() turns the
 * filter into SQL with its binds and levels, and LevelReport::build() returns the table that
 * showTable() puts in the grid. The kind, period and type texts are stored only after that read,
 * and the printout and the export title use them instead of the boxes, which may have changed
 * since. The column names in layout(), query() and moneyFields() are plain strings that have to
 * agree.
 */
#include "production/reports/TR1003P.h"

#include "core/ClassRegistry.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1003F);

using LevelReport::column;
using LevelReport::item;
using LevelReport::TLevel;

namespace {

// Both texts are choices in ac_kubn and values to compare with: a search is unbilled only on an
// exact match with this one, and other text searches by billing date.
const QString kTr1003Unbilled = QStringLiteral("미청구");
const QString kTr1003Billed = QStringLiteral("청구");

ProdReport::TDesc tr1003Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("광고주거래처건별 미청구현황(TR1003F)");
    d.buttons = {4, 5};
    d.layout = TR1003::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    d.reportName = QStringLiteral("TR1003FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 하셔야 합니다.!!");
    d.logoPicture = QStringLiteral("FR_logo");
    d.excelTitle = QStringLiteral("광고주 거래처 건별 미청구현황");
    d.excelWhen = ProdReport::TExcelWhen::HasRows;
    d.excelRefusal = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
    d.sessionMonth = true; // empty boxes take the month the session started in
    return d;
}

// A name found through a join where the row groups by its code; a single blank elsewhere.
LevelReport::TRule tr1003Name(const QStringList &keys)
{
    // The inner rule is captured by value because the returned one outlives this call. On a vendor
    // subtotal, grouped by CLCD and WJCD, both client names are found, while JBNM becomes a blank
    // instead of Null.
    const LevelReport::TRule named = LevelReport::lookup(keys);
    return [named](const LevelReport::TLevelRow &r) {
        const QVariant v = named(r);
        return v.isNull() ? QVariant(QStringLiteral(" ")) : v;
    };
}

} // namespace

namespace TR1003 {

QStringList moneyFields() { return {QStringLiteral("WJMT"), QStringLiteral("SNMT")}; }

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        // The columns stand in the same order as the select list in query(). Those with no caption
        // and width 0 carry codes and sort keys.
        l.columns = {
            {QStringLiteral("SRT"), QStringLiteral("srt"), {}, 0},
            {QStringLiteral("CLCD"), QStringLiteral("CLCD"), {}, 0},
            {QStringLiteral("CLNM"), QStringLiteral("CLNM"), QStringLiteral("광고주"), 150},
            {QStringLiteral("WJCD"), QStringLiteral("WJCD"), {}, 0},
            {QStringLiteral("WJNM"), QStringLiteral("WJNM"), QStringLiteral("거래처"), 150},
            {QStringLiteral("SRT2"), QStringLiteral("SRT2"), {}, 0},
            {QStringLiteral("JBCD"), QStringLiteral("JBCD"), {}, 0},
            {QStringLiteral("JBNM"), QStringLiteral("JBNM"), QStringLiteral("종목명"), 90},
            {QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), 100},
            {QStringLiteral("TDESC"), QStringLiteral("내용"), QStringLiteral("내용"), 220},
            {QStringLiteral("WJMT"), QStringLiteral("외주금액"), QStringLiteral("외주금액"), 110, true, true, {}, QStringLiteral(",###")},
            {QStringLiteral("SNMT"), QStringLiteral("선급금액"), QStringLiteral("선급금액"), 110, true, true, {}, QStringLiteral(",###")},
            {QStringLiteral("CGDT"), QStringLiteral("청구일"), QStringLiteral("청구일"), 80},
        };
        l.levelAlias = QStringLiteral("SRT2");
        // These are the SRT2 codes of the vendor, advertiser and grand total rows; job rows, code
        // "1", are not listed.
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        return l;
    }();
    return l;
}

LevelReport::TQuery query(const TFilter &f)
{
    // One row per job and vendor: the lines with a vendor code summed, the advance part
    // apart (Null when the pair has no advance line). The filters sit inside, so the sum
    // reads only the selected jobs' lines.
    QString inner = QStringLiteral(
        "(SELECT g.ga_krno AS krno, g.ga_clcd AS clcd, t.gc_clcd AS wjcd, MAX(g.ga_jbcd) AS jbcd, MAX(g.ga_desc) AS tdesc, "
        "MAX(g.ga_cgdt) AS cgdt, CAST(SUM(COALESCE(t.gc_amnt, 0)) AS NUMERIC(18, 0)) AS wjmt, "
        "CAST(SUM(CASE WHEN t.gc_sngb = '1' THEN COALESCE(t.gc_amnt, 0) END) AS NUMERIC(18, 0)) AS snmt "
        "FROM tr110t g JOIN tr140t t ON t.gc_krno = g.ga_krno WHERE t.gc_clcd IS NOT NULL AND t.gc_clcd <> ''");
    TBinds binds;
    // An unbilled job has no billing date to search by, so characters 2 to 7 of its number serve
    // as the month: a number starting "A202403" gives "202403". A missing billing date may be Null
    // or an empty string, and both count as unbilled.
    if (f.unbilled)
        inner += QStringLiteral(" AND SUBSTRING(g.ga_krno FROM 2 FOR 6) BETWEEN :p_tr1003_st AND :p_tr1003_en"
                                " AND (g.ga_cgdt IS NULL OR g.ga_cgdt = '')");
    else
        inner += QStringLiteral(" AND g.ga_cgdt BETWEEN :p_tr1003_st AND :p_tr1003_en");
    // Both branches use the same two placeholders, but the bounds differ in form: "202403" when
    // unbilled, "2024-03-01" and "2024-03-31" when billed. The latter compare as text, so day 31
    // also closes a shorter month.
    binds = {{":p_tr1003_st", f.from}, {":p_tr1003_en", f.to}};
    // Each optional filter adds its condition and its bind together, since a placeholder and its
    // value must both be there or both be absent.
    if (!f.type.isEmpty()) {
        inner += QStringLiteral(" AND g.ga_krno STARTING WITH :p_tr1003_tp");
        binds.push_back({":p_tr1003_tp", f.type});
    }
    if (!f.clcd.isEmpty()) {
        inner += QStringLiteral(" AND g.ga_clcd = :p_tr1003_cl");
        binds.push_back({":p_tr1003_cl", f.clcd});
    }
    if (!f.wjcd.isEmpty()) {
        inner += QStringLiteral(" AND t.gc_clcd = :p_tr1003_wj");
        binds.push_back({":p_tr1003_wj", f.wjcd});
    }
    // Job, advertiser and vendor form the group; the job's other columns pass through MAX because
    // they are not grouped.
    inner += QStringLiteral(" GROUP BY g.ga_krno, g.ga_clcd, t.gc_clcd) s");

    LevelReport::TQuery q;
    q.source = inner;
    q.binds = binds;
    q.levelAlias = QStringLiteral("SRT2");
    const QString jobNo = ProdMeasures::dashedJobNo(QStringLiteral("krno"));
    // The subtotals sum the advance part of their jobs; a pair without one counts 0.
    q.columns = {column("SRT", "CAST('1' AS VARCHAR(1))"), column("CLCD", "clcd"), column("WJCD", "wjcd"),
                 column("JBCD", "jbcd"), column("JOBNO", jobNo), column("TDESC", "tdesc"),
                 column("WJMT", "wjmt", LevelReport::sum()),
                 column("SNMT", "snmt", LevelReport::sumOf({{"SNMT", 1}}, true)), column("CGDT", "cgdt")};
    // The level code lands in SRT2, which sorts after the vendor code. A vendor subtotal keeps the
    // CLCD and WJCD of its jobs, so its "2" places it right below their "1" rows.
    TLevel detail;
    detail.code = QStringLiteral("1");
    detail.detail = true;
    TLevel vendor{QStringLiteral("2"), {QStringLiteral("CLCD"), QStringLiteral("WJCD")}, {{QStringLiteral("SRT"), QStringLiteral("1")}, {QStringLiteral("JOBNO"), QStringLiteral("[외주처 계]")}}};
    // "zzzzz" stands in for the vendor code so that this row sorts below the advertiser's vendors,
    // which relies on vendor codes sorting before it.
    TLevel advertiser{QStringLiteral("3"), {QStringLiteral("CLCD")},
                      {{QStringLiteral("SRT"), QStringLiteral("1")}, {QStringLiteral("WJCD"), QStringLiteral("zzzzz")},
                       {QStringLiteral("JOBNO"), QStringLiteral("[광고주 계]")}}};
    // SRT "2" puts the grand total below all other rows, which have SRT "1" and are sorted by it
    // first.
    TLevel total{QStringLiteral("4"), {}, {{QStringLiteral("SRT"), QStringLiteral("2")}, {QStringLiteral("JOBNO"), QStringLiteral("[전 체 계]")}}};
    // A sum without grouping would give a row even over no jobs; leaving it out keeps the table
    // empty, which ProBTNClick() tests to report that nothing was found.
    total.rowWhenEmpty = false;
    q.levels = {detail, vendor, advertiser, total};
    q.select = {item(QStringLiteral("SRT")),
                item(QStringLiteral("CLCD")),
                item(QStringLiteral("CLNM"), QStringLiteral("c1.ad_clnm"), tr1003Name({QStringLiteral("CLCD")})),
                item(QStringLiteral("WJCD")),
                item(QStringLiteral("WJNM"), QStringLiteral("c2.ad_clnm"), tr1003Name({QStringLiteral("WJCD")})),
                item(QStringLiteral("SRT2")),
                item(QStringLiteral("JBCD")),
                item(QStringLiteral("JBNM"), QStringLiteral("jb.cd_des1"), tr1003Name({QStringLiteral("JBCD")})),
                item(QStringLiteral("JOBNO")),
                item(QStringLiteral("TDESC")),
                item(QStringLiteral("WJMT")),
                item(QStringLiteral("SNMT")),
                item(QStringLiteral("CGDT"))};
    // The client table is joined twice, once for the advertiser and once for the vendor. The joins
    // are outer because subtotal rows have codes such as "zzzzz" that match no client, and they
    // must stay in the result.
    q.joins = {QStringLiteral("LEFT OUTER JOIN client c1 ON c1.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT OUTER JOIN client c2 ON c2.ad_clcd = u.WJCD"),
               QStringLiteral("LEFT OUTER JOIN tr010t jb ON jb.cd_iden = '1' AND jb.cd_code = u.JBCD")};
    q.order = {QStringLiteral("u.SRT"), QStringLiteral("u.CLCD"), QStringLiteral("u.WJCD"), QStringLiteral("u.SRT2"),
               QStringLiteral("u.JOBNO")};
    return q;
}

LevelReport::TTable rows(const TFilter &f) { return LevelReport::build(query(f), moneyFields()); }

} // namespace TR1003

TTR1003F::TTR1003F(QWidget *parent) : TProdReportForm(tr1003Desc(), parent)
{
    addLabel(QStringLiteral("구분"));
    ac_kubn = addChoice("ac_kubn", {kTr1003Unbilled, kTr1003Billed}, kTr1003Unbilled);
    addPeriod(QStringLiteral("의뢰기간"));
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addType("ac_tpcd");
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("거래처명"));
    addClientPair(&ac_wjcd, &ac_wjnm, "ac_wjcd", "ac_wjnm", 1, QStringLiteral("C"), nullptr);
    // This needs both code boxes, so it follows the two addClientPair() calls that set the
    // pointers.
    setPairNext(ac_clcd, ac_wjcd);
    finishSetup();
}

void TTR1003F::ProBTNClick()
{
    if (ac_kubn->currentText().isEmpty())
        ac_kubn->setCurrentText(kTr1003Unbilled);
    fillEmptyPeriod();
    // The text has to keep this shape: its first character becomes the type filter, and what
    // follows the second character is printed as the type name, here "전체".
    if (ac_tpcd->currentText().trimmed().isEmpty())
        ac_tpcd->setEditText(QStringLiteral("T. 전체"));

    TR1003::TFilter f;
    f.unbilled = ac_kubn->currentText() == kTr1003Unbilled;
    // The flag selects the form of the bounds and must agree with the condition query() builds
    // from f.unbilled. A refused period ends the search before anything is read.
    if (!typedBounds(f.unbilled, &f.from, &f.to))
        return;
    // value(0) gives an empty string when the list has no letter, and query() then adds no type
    // condition.
    f.type = ProdMeasures::typeLetters(ac_tpcd->currentText().trimmed().left(1)).value(0);
    f.clcd = ac_clcd->text().trimmed();
    f.wjcd = ac_wjcd->text().trimmed();
    // The read begins: the last search's rows and header go, so a failed read keeps none of them.
    m_kind.clear();
    m_period.clear();
    m_type.clear();
    closeResult();
    LevelReport::TTable t = TR1003::rows(f);
    // Counted before the table is moved into showTable(), after which t must not be relied on.
    const bool empty = t.rowCount() == 0;
    showTable(std::move(t));
    m_kind = ac_kubn->currentText();
    m_period = QStringLiteral("(의뢰기간: %1)").arg(periodSpan());
    m_type = ac_tpcd->currentText().mid(2).trimmed();
    if (empty)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// Built from the kind last searched, so a billed search gives "광고주 거래처 건별 청구현황" although the
// description's fixed title says unbilled.
QString TTR1003F::excelTitle() const { return QStringLiteral("광고주 거래처 건별 ") + m_kind + QStringLiteral("현황"); }

void TTR1003F::fillReport(TReport &rep)
{
    // The title follows the stored kind, not the box; any kind other than billed prints the
    // unbilled title.
    rep.setMemoText(QStringLiteral("FR_title"), m_kind == kTr1003Billed ? QStringLiteral("광고주/거래처/건별 청구현황")
                                                                        : QStringLiteral("광고주/거래처/건별 미청구현황"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_jgku"), QStringLiteral("※제작구분: ") + m_type);
}
