/*
 * Sets the jobs of a range of months that are still unbilled or unsettled against their
 * outsourcing lines. Jobs and lines come from different tables, so a UNION ALL first brings them
 * into one shape, marked SRT "1" and "2"; the query builder then adds the job subtotals "3" and
 * the grand total "4". A job row carries 0 as outsourcing amount and a line carries 0 as billing
 * amount, so each amount enters the sums once. Subtotals that are not above 0 are removed before
 * the table reaches the grid.
 */
#include "production/reports/TR1018P.h"

#include "core/ClassRegistry.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QDate>

TOVANEL_REGISTER_FORM(TTR1018F);

using LevelReport::column;
using LevelReport::item;
using LevelReport::TLevel;

namespace {

const QString kTr1018Unbilled = QStringLiteral("미청구");
const QString kTr1018Unsettled = QStringLiteral("미정산");

ProdReport::TDesc tr1018Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("미정산미청구대비정산내역(TR1018F)");
    d.layoutStamp = QStringLiteral("20230310");
    d.buttons = {5};
    d.layout = TR1018::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    d.excelTitle = QStringLiteral("미정산 미청구 대비 정산내용");
    d.excelWhen = ProdReport::TExcelWhen::HasRows;
    d.excelRefusal = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
    return d;
}

// Replaces each "%1" in the text: ":p_st%1" with "a" becomes ":p_sta". The text is taken by value,
// so the caller's condition keeps its marks and can be used for the second part too.
QString tr1018Numbered(QString sql, const char *part) { return sql.replace(QStringLiteral("%1"), QLatin1String(part)); }

} // namespace

namespace TR1018 {

// Returns a bracketed subquery with the alias s and appends its parameters to out, without
// clearing what is there. Conditions must write their parameters with "%1", while the binds give
// the bare name: ":p_st" is added as ":p_sta" and ":p_stb". They may refer to tr110t as g, and the
// line condition also to tr140t as t. A condition containing OR needs its own brackets, since
// others are joined to it with AND.
QString jobAndLineSource(const QString &jobCond, const TBinds &jobBinds, const QString &lineCond, const TBinds &lineBinds,
                         TBinds *out)
{
    // The lines' part repeats the jobs' condition: each part names its parameters apart.
    for (const char *part : {"a", "b"})
        for (const auto &[name, value] : jobBinds)
            out->push_back({name + QLatin1String(part), value});
    // The line condition occurs in the second part alone, so its values are bound once, under "b".
    for (const auto &[name, value] : lineBinds)
        out->push_back({name + QLatin1Char('b'), value});
    // A UNION matches columns by position, so these thirteen must keep the order of the job part
    // below, which also supplies the names. The plain join to tr140t gives no row for a job
    // without lines; that job still appears through its own row. An item code that is not
    // registered keeps its line, without a name.
    QString lines = QStringLiteral(
        "SELECT CAST('2' AS VARCHAR(1)), g.ga_clcd, g.ga_krno, NULL, NULL, CAST(0 AS NUMERIC(18, 0)), NULL, "
        "t.gc_hmcd, h.cd_des2, h.cd_accd, t.gc_clcd, CAST(t.gc_amnt AS NUMERIC(18, 0)), t.gc_sndt "
        "FROM tr110t g JOIN tr140t t ON t.gc_krno = g.ga_krno "
        "LEFT OUTER JOIN tr010t h ON h.cd_iden = '3' AND h.cd_code = t.gc_hmcd WHERE ");
    lines += tr1018Numbered(jobCond, "b");
    if (!lineCond.isEmpty())
        lines += QStringLiteral(" AND ") + tr1018Numbered(lineCond, "b");
    // UNION ALL matters for the sums: two equal lines of 500 must add up to 1,000, and a plain
    // UNION would merge them into one. The casts on NULL give each column a definite type, as this
    // part has no value to take it from.
    return QStringLiteral(
               "(SELECT CAST('1' AS VARCHAR(1)) AS srt, g.ga_clcd AS clcd, g.ga_krno AS krno, g.ga_desc AS tdesc, "
               "g.ga_cgdt AS cgdt, CAST(COALESCE(g.ga_cgmt, 0) AS NUMERIC(18, 0)) AS cgmt, g.ga_jsdt AS jsdt, "
               "CAST(NULL AS VARCHAR(10)) AS hmcd, CAST(NULL AS VARCHAR(100)) AS hmnm, CAST(NULL AS VARCHAR(10)) AS accd, "
               "CAST(NULL AS VARCHAR(10)) AS wjcd, CAST(0 AS NUMERIC(18, 0)) AS wjmt, CAST(NULL AS VARCHAR(10)) AS sndt "
               "FROM tr110t g WHERE ") +
           tr1018Numbered(jobCond, "a") + QStringLiteral(" UNION ALL ") + lines + QStringLiteral(") s");
}

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        const QString money = QStringLiteral("###,###");
        l.columns = {
            {QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0},
            {QStringLiteral("CLCD"), QStringLiteral("CLCD"), {}, 0},
            {QStringLiteral("CLNM"), QStringLiteral("CLNM"), QStringLiteral("광고주명"), 140},
            {QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), QStringLiteral("JOB NO"), 100},
            {QStringLiteral("TDESC"), QStringLiteral("TDESC"), QStringLiteral("건명"), 200},
            {QStringLiteral("CGDT"), QStringLiteral("CGDT"), QStringLiteral("청구일"), 80},
            {QStringLiteral("CGMT"), QStringLiteral("CGMT"), QStringLiteral("청구금액"), 110, true, true, {}, money},
            {QStringLiteral("JSDT"), QStringLiteral("JSDT"), QStringLiteral("정산일"), 80},
            {QStringLiteral("HMCD"), QStringLiteral("HMCD"), {}, 0},
            {QStringLiteral("HMNM"), QStringLiteral("HMNM"), QStringLiteral("항목명"), 120},
            {QStringLiteral("WJCD"), QStringLiteral("WJCD"), {}, 0},
            {QStringLiteral("WJNM"), QStringLiteral("WJNM"), QStringLiteral("외주처명"), 140},
            {QStringLiteral("WJMT"), QStringLiteral("WJMT"), QStringLiteral("외주금액"), 110, true, true, {}, money},
            {QStringLiteral("SNDT"), QStringLiteral("SNDT"), QStringLiteral("선급정산일"), 80},
        };
        // The footer repeats the grand total: it adds up that row alone.
        l.levelAlias = QStringLiteral("SRT");
        // For a single line of 1,000, adding up the line, its subtotal and the grand total would
        // show 3,000 in the footer.
        l.detailCode = QStringLiteral("4");
        l.colourCodes = {QStringLiteral("3"), QStringLiteral("4")};
        return l;
    }();
    return l;
}

LevelReport::TTable rows(const TFilter &f)
{
    // A date counts as missing when it is null or an empty text. The outer brackets are required,
    // because further conditions are attached with AND.
    const QString open = f.unsettled ? QStringLiteral("(g.ga_jsdt IS NULL OR g.ga_jsdt = '')")
                                     : QStringLiteral("(g.ga_cgdt IS NULL OR g.ga_cgdt = '')");
    LevelReport::TQuery q;
    // Characters 2 to 7 of the job number are its year and month: "A202403001" gives "202403". As
    // fixed-width text these compare in calendar order, so BETWEEN works without a conversion. The
    // line condition leaves out lines without an outsourcing company.
    q.source = jobAndLineSource(QStringLiteral("SUBSTRING(g.ga_krno FROM 2 FOR 6) BETWEEN :p_st%1 AND :p_en%1 AND ") + open,
                                {{":p_st", f.from}, {":p_en", f.to}},
                                QStringLiteral("t.gc_clcd IS NOT NULL AND t.gc_clcd <> ''"), {}, &q.binds);
    // The builder's own level goes under LVL because SRT is already a source column here: job rows
    // and lines are both detail level "1" but need different SRT values. The total levels below
    // therefore set SRT themselves.
    q.levelAlias = QStringLiteral("LVL");
    q.columns = {column("SRT", "srt"), column("CLCD", "clcd"), column("JOBNO", ProdMeasures::dashedJobNo(QStringLiteral("krno"))),
                 column("TDESC", "tdesc"), column("CGDT", "cgdt"), column("CGMT", "cgmt", LevelReport::sum()),
                 column("JSDT", "jsdt"), column("HMCD", "hmcd"), column("HMNM", "hmnm"), column("WJCD", "wjcd"),
                 column("WJMT", "wjmt", LevelReport::sum()), column("SNDT", "sndt")};
    TLevel detail;
    detail.code = QStringLiteral("1");
    detail.detail = true;
    const QVariant none;
    TLevel job{QStringLiteral("3"), {QStringLiteral("CLCD"), QStringLiteral("JOBNO")},
               {{QStringLiteral("SRT"), QStringLiteral("3")}, {QStringLiteral("TDESC"), QStringLiteral("[JOB NO 계]")}}};
    TLevel total{QStringLiteral("4"), {},
                 {{QStringLiteral("SRT"), QStringLiteral("4")}, {QStringLiteral("CLCD"), QStringLiteral("zzzzz")},
                  {QStringLiteral("TDESC"), QStringLiteral("[전 체 계]")}}};
    q.levels = {detail, job, total};
    // The advertiser's name is given on the job row alone, so it does not repeat on each line
    // beneath it.
    q.select = {item(QStringLiteral("SRT")), item(QStringLiteral("CLCD")),
                item(QStringLiteral("CLNM"), QStringLiteral("CASE WHEN u.SRT = '1' THEN c1.ad_clnm END"), LevelReport::constant(none)),
                item(QStringLiteral("JOBNO")), item(QStringLiteral("TDESC")), item(QStringLiteral("CGDT")),
                item(QStringLiteral("CGMT")), item(QStringLiteral("JSDT")), item(QStringLiteral("HMCD")),
                item(QStringLiteral("HMNM")), item(QStringLiteral("WJCD")),
                item(QStringLiteral("WJNM"), QStringLiteral("c2.ad_clnm"), LevelReport::constant(none)),
                item(QStringLiteral("WJMT")), item(QStringLiteral("SNDT"))};
    // The client table is joined twice, once for the advertiser and once for the outsourcing
    // company, whose code is looked up in the same table.
    q.joins = {QStringLiteral("LEFT OUTER JOIN client c1 ON c1.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT OUTER JOIN client c2 ON c2.ad_clcd = u.WJCD")};
    // Each job reads downwards as its own row "1", its lines "2" by item code, and its subtotal
    // "3"; "zzzzz" takes the grand total to the end.
    q.order = {QStringLiteral("u.CLCD"), QStringLiteral("u.JOBNO"), QStringLiteral("u.SRT"), QStringLiteral("u.HMCD")};
    LevelReport::TTable t = LevelReport::build(q, {QStringLiteral("CGMT"), QStringLiteral("WJMT")});
    // A job whose lines sum to nothing above 0 gets no subtotal.
    std::erase_if(t.rows.list(), [&t](const QVariantList &r) {
        // The test on "3" comes first because job rows have an outsourcing amount of 0 too and
        // must stay. A negative sum such as -500 is dropped as well as 0. The grand total is
        // already worked out at this point, so removing rows does not change it.
        return r.at(t.field(QStringLiteral("SRT"))).toString() == QLatin1String("3") &&
               !(r.at(t.field(QStringLiteral("WJMT"))).toDouble() > 0);
    });
    return t;
}

} // namespace TR1018

TTR1018F::TTR1018F(QWidget *parent) : TProdReportForm(tr1018Desc(), parent)
{
    addLabel(QStringLiteral("구분"));
    ac_kubn = addChoice("ac_kubn", {kTr1018Unbilled, kTr1018Unsettled}, kTr1018Unbilled);
    addPeriod(QStringLiteral("Job No 년월"));
    finishSetup();
}

void TTR1018F::ProBTNClick()
{
    // Text that is neither choice is replaced by unsettled, although the form opens with unbilled.
    // The box then shows the kind that is really searched.
    if (ac_kubn->currentText() != kTr1018Unbilled && ac_kubn->currentText() != kTr1018Unsettled)
        ac_kubn->setCurrentText(kTr1018Unsettled);
    fillEmptyPeriod();
    TR1018::TFilter f;
    f.unsettled = ac_kubn->currentText() == kTr1018Unsettled;
    // True asks for bounds as months of the job number, the form TR1016F uses for unbilled jobs.
    // Both kinds need it here, as rows() compares with the job number in either case.
    if (!typedBounds(true, &f.from, &f.to))
        return;
    showTable(TR1018::rows(f));
}
