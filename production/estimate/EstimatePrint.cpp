/*
 * Fills one report form for two documents, the estimate and the budget of a job, which differ in
 * line table, column prefix, fee rule and some wording. Prepare drives the work: it loads the
 * design file or has BuildDesign draw one, reads the sums with ReadAggregates, turns the lines
 * into dataset rows with PrintLines, and then sets the memos by name. The aggregates are read
 * first because PrintLines takes its subtotals, fee row and filler rows from them. LoadHeader and
 * the VAT helpers stand apart: the caller loads the header and hands it over inside the request.
 * Memo names, dataset fields and the marker item codes such as "19zz" tie the parts together and
 * must stay the same in all of them.
 */
#include "production/estimate/EstimatePrint.h"

#include "core/Db.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "production/estimate/BudgetLogic.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

namespace EstimatePrint {

namespace {

// The memo expressions in BuildDesign and Prepare spell this dataset name out as literal text, and
// a design loaded from disk has to use it too, so changing it here alone would cut the band off
// from its rows.
const QString kData = QStringLiteral("frxDBDataset1");

// The two line tables as the printout reads them (fixed text, never user input).
struct TLineTable {
    // The table name, its column prefix, and the SQL expression for the last printed column.
    const char *table, *p, *extra;
};
TLineTable tableOf(TPrintKind k)
{
    // The extra expression uses the aliases l and c, so it fits only a query that defines both, as
    // the one in PrintLines does. For an estimate it gives the text N/C on marked lines, for a
    // budget the name of the client the line points to.
    return k == TPrintKind::Estimate ? TLineTable{"tr120t", "gb_", "CAST(CASE WHEN l.gb_wjkb = '1' THEN 'N/C' ELSE '' END AS VARCHAR(3))"}
                                     : TLineTable{"tr130t", "gs_", "c.ad_clnm"};
}
// Lets one SQL text serve both tables: {T} becomes the table and {P} the column prefix, so {P}krno
// reads gb_krno for an estimate and gs_krno for a budget. Text inserted with arg() must go in
// before this call if it contains {P} itself.
QString sql(TPrintKind k, QString text)
{
    const TLineTable t = tableOf(k);
    return text.replace(QStringLiteral("{T}"), QLatin1String(t.table)).replace(QStringLiteral("{P}"), QLatin1String(t.p));
}

QString money(double v) { return TReport::formatFloat(QStringLiteral("###,##0"), v); }

} // namespace

// Number of empty rows that bring n lines up to the next of the steps 18, 61 and 104, the later
// ones 43 rows apart. 17 lines get 1 row and 61 get none. The first test is strict, so 18 lines
// already count towards the second step and get 43. Above 104 nothing is added.
int FillerRows(int n)
{
    if (n < 18)
        return 18 - n;
    if (n <= 61)
        return 61 - n;
    if (n <= 104)
        return 104 - n;
    return 0;
}

double Vat(double amount) { return amount == 0 ? 0 : TMoney::multiply(amount, 0.1); }

// The tax is added first and the fraction is cut from the sum, not from the tax: 1005 gives 1005 +
// 100.5 = 1105.5 and prints as 1105.
double BudgetTotalWithVat(double total) { return TMoney::round(total + TMoney::multiply(total, 0.1), TRound::Floor); }

// Returns the expected internal amount and its percentage of b; Prepare passes the expected
// billing as b, the budget total as t and the fee as f. With b 1000, t 700 and f 100 the amount is
// 1000 - 600 + 100 = 500 and the ratio 50. The ratio divides by b, so a zero b has its own
// branches.
QPair<double, double> ExpectedInternal(double b, double t, double f)
{
    if (b != 0 && t + f != 0) {
        const double internal = TMoney::roundCents(b - (t - f) + f);
        return {internal, TMoney::divide(internal * 100, b)};
    }
    // Billing without any budget counts as wholly internal, hence 100 percent.
    if (b != 0)
        return {b, 100};
    // With no billing to divide by, the ratio is the fixed value -100 and the amount is the budget
    // without its fee: t 700 and f 100 give 600.
    if (t + f != 0)
        return {TMoney::roundCents(t - f), -100};
    return {0, 0};
}

// Reads the texts that head the page, and one amount whose column depends on the kind. The joins
// are outer joins, so a job with an unknown client, brand, employee or code still loads, with that
// text empty. Size code QQQ takes the size text stored on the job itself instead of the code
// table's.
bool LoadHeader(TPrintKind kind, const QString &krno, TPrintHeader *h)
{
    *h = {};
    QSqlQuery q = Db::exec(QStringLiteral("SELECT c.ad_clnm, b.br_brnm, a.ga_desc, p.pe_name, j.cd_des1, "
                                          "CASE WHEN UPPER(a.ga_szcd) = 'QQQ' THEN a.ga_sznm ELSE s.cd_des2 END, "
                                          "a.ga_gagj, a.ga_big1, a.ga_big2, a.ga_big3, a.ga_big4, a.ga_clcd, ") +
                               (kind == TPrintKind::Estimate ? QStringLiteral("a.ga_gjm3") : QStringLiteral("a.ga_ysmt")) +
                               QStringLiteral(" FROM tr110t a LEFT JOIN client c ON c.ad_clcd = a.ga_clcd "
                                              "LEFT JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
                                              "LEFT JOIN pe101t p ON p.pe_sabn = a.ga_aesb "
                                              "LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = a.ga_jbcd "
                                              "LEFT JOIN tr010t s ON s.cd_iden = '2' AND s.cd_code = a.ga_szcd WHERE a.ga_krno = :p_ga_krno"),
                           {{":p_ga_krno", krno}});
    // Without a job row the result is false and h stays at the defaults set above, so no values of
    // an earlier job survive in it.
    if (!Db::next(q))
        return false;
    // The pointers stand in the order of the first twelve SELECT columns, and the amount follows
    // as column 12. A column added or moved in the query needs the same change here, in the loop
    // bound and in the index of the amount.
    QString *texts[] = {&h->clnm, &h->brnm, &h->desc, &h->aenm, &h->jbnm, &h->sznm, &h->gagj, &h->big1, &h->big2, &h->big3, &h->big4, &h->clcd};
    for (int i = 0; i < 12; ++i)
        *texts[i] = q.value(i).toString().trimmed();
    if (kind == TPrintKind::Budget)
        h->gagj.clear(); // a budget is never provisional
    h->amount = q.value(12).toDouble();
    return true;
}

// Collects what the printout needs besides the lines: the anchor line, section sums and counts,
// the fee, and the job's billing and outsourcing amounts. Sums without lines come back as 0, and
// the counts let PrintLines tell an empty section from one that adds up to 0.
TPrintAggregates ReadAggregates(TPrintKind kind, const QString &krno)
{
    TPrintAggregates a;
    const TBinds b = {{":p_krno", krno}};
    const QString feeCode = Budget::FeeCode();
    // Estimate: the anchor is the first line in key order; budget: the smallest code and,
    // apart from it, the smallest line number.
    QSqlQuery an = Db::exec(kind == TPrintKind::Estimate
                                ? sql(kind, QStringLiteral("SELECT FIRST 1 {P}hmcd, {P}hmno, {P}date FROM {T} WHERE {P}krno = :p_krno "
                                                           "ORDER BY {P}krno, {P}revn, {P}hmcd, {P}hmno"))
                                : sql(kind, QStringLiteral("SELECT MIN({P}hmcd), MIN({P}hmno), MIN({P}date) FROM {T} WHERE {P}krno = :p_krno")),
                            b);
    // The MIN query returns a row even for a job without lines, but its columns are null, so the
    // anchor code ends up empty just as when the estimate query finds no row. PrintLines relies on
    // that empty code.
    if (Db::next(an)) {
        a.anchorHmcd = an.value(0).toString();
        a.anchorHmno = an.value(1).toString();
        a.anchorDate = an.value(2).toString();
    }
    // Only the budget's condition contains :p_fee, so the estimate runs with the shorter list b
    // and the placeholder is never bound where the text lacks it.
    TBinds fb = b;
    fb.push_back({QStringLiteral(":p_fee"), feeCode});
    // The fee: the estimate's line of the fee band; the budget's line of the fee item code.
    const QString feeCond = kind == TPrintKind::Estimate ? QStringLiteral("{P}hmcd >= '9000'") : QStringLiteral("{P}hmcd = :p_fee");
    // One pass over the lines yields all sums. The total takes in every line of the job, the fee
    // line too, while the two section sums split at the codes 2000 and 9000. The condition
    // replaces all three %1 marks before sql() runs, which is what turns the {P} inside it into
    // the real prefix. MIN picks one value should several lines match the fee condition.
    QSqlQuery q = Db::exec(
        sql(kind, QStringLiteral("SELECT COALESCE(SUM({P}amnt), 0), "
                                 "COALESCE(SUM(CASE WHEN {P}hmcd < '2000' THEN {P}amnt END), 0), COUNT(CASE WHEN {P}hmcd < '2000' THEN 1 END), "
                                 "COALESCE(SUM(CASE WHEN {P}hmcd >= '2000' AND {P}hmcd < '9000' THEN {P}amnt END), 0), "
                                 "COUNT(CASE WHEN {P}hmcd >= '2000' AND {P}hmcd < '9000' THEN 1 END), "
                                 "MIN(CASE WHEN %1 THEN {P}amnt END), MIN(CASE WHEN %1 THEN {P}suyl END), COUNT(CASE WHEN %1 THEN 1 END) "
                                 "FROM {T} WHERE {P}krno = :p_krno")
                      .arg(feeCond)),
        kind == TPrintKind::Estimate ? b : fb);
    if (Db::next(q)) {
        a.total = q.value(0).toDouble();
        a.listSub = q.value(1).toDouble();
        a.listCount = q.value(2).toInt();
        a.outSub = q.value(3).toDouble();
        a.outCount = q.value(4).toInt();
        a.fee = q.value(5).toDouble();
        a.feeRate = q.value(6).toDouble();
        // An estimate shows its fee row only for an amount above 0, while a budget shows it
        // whenever the line exists, even with an amount of 0.
        a.hasFeeRow = kind == TPrintKind::Estimate ? a.fee > 0 : q.value(7).toInt() > 0;
    }
    QSqlQuery j = Db::exec(QStringLiteral("SELECT COALESCE(ga_serv, ''), ga_cgmt, ga_wjmt, COALESCE(ga_yscg, 0) FROM tr110t WHERE ga_krno = :p_krno"), b);
    if (Db::next(j)) {
        a.serv = j.value(0).toString().trimmed();
        a.cgmt = j.value(1).isNull() ? 0 : j.value(1).toDouble();
        a.wjmt = j.value(2).isNull() ? 0 : j.value(2).toDouble();
        // A missing billing or outsourcing amount gives 0, not the other amount alone: billing of
        // 1000 with no outsourcing entered is 0 internal, while 1000 and 600 give 400.
        a.internal = j.value(1).isNull() || j.value(2).isNull() ? 0 : TMoney::roundCents(a.cgmt - a.wjmt);
        a.yscg = j.value(3).toDouble();
    }
    if (kind == TPrintKind::Estimate) {
        // On an estimate a service job prints a grand total of 0, although its section subtotals
        // and fee keep their values.
        if (a.serv == QLatin1String("S"))
            a.total = 0;
        // Billing of 1000 with 400 internal gives 40 percent; the test on cgmt keeps the division
        // away from zero. The budget gets its ratio from ExpectedInternal instead.
        a.ratio = a.internal != 0 && a.cgmt != 0 ? TMoney::divide(a.internal * 100, a.cgmt) : 0;
    }
    return a;
}

// Builds the rows of the data band: list-price lines and their subtotal, outsourcing lines, filler
// rows and their subtotal, then the fee. Rows that are not real lines carry invented codes (19xx,
// 19zz, 89xx, 89zz, 99zz) that place them in the sort order and let the design recognise the
// subtotals.
TReportDataSet PrintLines(TPrintKind kind, const QString &krno, const TPrintAggregates &a)
{
    const bool budget = kind == TPrintKind::Budget;
    // The row code below addresses cells by position: 1 is HMCD, 8 is LABEL and 9 is KFIRST. The
    // eighth column changes its name with the kind, and Prepare points Memo33 at the matching one.
    TReportDataSet d({QStringLiteral("KUBN"), QStringLiteral("HMCD"), QStringLiteral("HMNM"), QStringLiteral("NEYG"), QStringLiteral("SRNG"),
                      QStringLiteral("DNKA"), QStringLiteral("AMNT"), budget ? QStringLiteral("WJNM") : QStringLiteral("NOFEE"),
                      QStringLiteral("LABEL"), QStringLiteral("KFIRST")});
    const QString blank = budget ? QStringLiteral("  ") : QString();
    auto row = [&](const QString &kubn, const QString &hmcd, const QString &hmnm, const QVariant &amnt) {
        d.addRow({kubn, hmcd, hmnm, QString(), QVariant(), QVariant(), amnt, blank, QString(), QString()});
    };
    const TLineTable t = tableOf(kind);
    // Lines from 9000 up stay out because the fee gets a single row of its own, built from the
    // aggregates further down.
    QSqlQuery q = Db::exec(sql(kind, QStringLiteral("SELECT l.{P}hmcd, i.cd_des2, l.{P}desc, l.{P}srng, l.{P}dnka, l.{P}amnt, %1 FROM {T} l "
                                                    "LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = l.{P}hmcd "
                                                    "LEFT JOIN client c ON c.ad_clcd = l.{P}wjcd "
                                                    "WHERE l.{P}krno = :p_krno AND l.{P}hmcd < '9000' ORDER BY l.{P}hmcd, l.{P}hmno")
                                         .arg(QLatin1String(t.extra))),
                           {{":p_krno", krno}});
    QList<QVariantList> list, out;
    while (Db::next(q)) {
        const QString hmcd = q.value(0).toString();
        const double srng = q.value(3).toDouble();
        // Only the printed quantity of a budget is rounded; price and amount stay as stored. A
        // quantity of 2.5 prints as 3 beside an amount still based on 2.5.
        QVariantList r{hmcd < QLatin1String("2000") ? QStringLiteral("정가항목") : QStringLiteral("외주항목"), hmcd, q.value(1), q.value(2),
                       budget ? TMoney::round(srng, TRound::HalfUp) : srng, // a budget prints whole quantities
                       q.value(4), q.value(5), q.value(6).toString(), QString(), QString()};
        (hmcd < QLatin1String("2000") ? list : out) << r;
    }
    // The blank and filler rows exist only when the anchor line does.
    bool anchor = !a.anchorHmcd.isEmpty();
    if (anchor && budget)
        anchor = Db::exists(QStringLiteral("SELECT 1 FROM tr130t WHERE gs_krno = :p_krno AND gs_hmcd = :p_hmcd AND gs_hmno = :p_hmno"),
                            {{":p_krno", krno}, {":p_hmcd", a.anchorHmcd}, {":p_hmno", a.anchorHmno}});
    for (const QVariantList &r : list)
        d.addRow(r);
    if (anchor)
        row(QString(), QStringLiteral("19xx"), QString(), QVariant());
    // This row is added even for an empty section, with a blank amount instead of 0, so the
    // list-price section always has a row to carry its caption.
    row(QStringLiteral("정가항목계"), QStringLiteral("19zz"), QStringLiteral("소계"), a.listCount ? QVariant(a.listSub) : QVariant());
    for (const QVariantList &r : out)
        d.addRow(r);
    // The fillers stand between the last outsourcing line and its subtotal, which pushes that
    // subtotal down to the step chosen by FillerRows.
    if (anchor)
        for (int i = FillerRows(a.lineCount()); i > 0; --i)
            row(QString(), QStringLiteral("89xx"), QString(), QVariant());
    row(QStringLiteral("외주항목계"), QStringLiteral("89zz"), QStringLiteral("소계"), a.outCount ? QVariant(a.outSub) : QVariant());
    if (a.hasFeeRow)
        row(QStringLiteral("수수료"), QStringLiteral("99zz"), QStringLiteral("수수료"), a.fee);
    // Letters sort after digits, so 19xx and 19zz follow every code from 1000 to 1999, and 89xx
    // and 89zz follow 8999. The sort must be stable: lines sharing a code keep the line number
    // order of the query.
    std::stable_sort(d.rows.begin(), d.rows.end(), [](const QVariantList &x, const QVariantList &y) { return x[1].toString() < y[1].toString(); });
    // The section caption stands on the first row of each section.
    bool listSeen = false, outSeen = false;
    // Needs the sorted rows, since the first row met in each section gets the caption. In a
    // section without lines that is the blank or the subtotal row. The fee row gets none, because
    // 89zz comes before it and has already marked the second section as seen.
    for (QVariantList &r : d.rows) {
        const bool isList = r[1].toString().startsWith(QLatin1Char('1'));
        bool &seen = isList ? listSeen : outSeen;
        if (!seen) {
            seen = true;
            r[8] = isList ? QStringLiteral("정가항목") : QStringLiteral("외주항목");
            // The caption rule set up in BuildDesign tests for this value.
            r[9] = QStringLiteral("1");
        }
    }
    return d;
}

namespace {

// Every memo of the built design comes through here: centred vertically, framed on all sides
// unless told otherwise. It returns the memo so that callers can adjust the odd property.
TMemoView *memo(TReportBand *b, const QString &name, double l, double t, double w, double h, const QString &text, bool frame = true,
                Qt::Alignment align = Qt::AlignLeft)
{
    TMemoView *m = b->addMemo(name, l, t, w, h, text);
    m->vAlign = Qt::AlignVCenter;
    m->hAlign = align;
    m->frame.setAll(frame);
    return m;
}

// A bold, right-aligned box left empty for Prepare to fill by name.
TMemoView *amount(TReportBand *b, const QString &name, double l, double t, double w, double h)
{
    TMemoView *m = memo(b, name, l, t, w, h, QString(), true, Qt::AlignRight);
    m->bold = true;
    return m;
}

} // namespace

// Draws the whole form in code for when no design file can be used. Memos whose content depends on
// the job are created empty here, and Prepare finds them by name, so a renamed memo would stay
// blank. Captions start with the estimate's wording, which Prepare replaces for a budget.
void BuildDesign(TReport &rep)
{
    // Prepare also comes here after a failed load, so whatever the report holds by then is dropped
    // first.
    rep.clear();
    rep.name = QStringLiteral("TR120AFR");
    TReportPage *page = rep.addPage(QStringLiteral("Page1"));
    page->marginLeft = page->marginRight = 10;
    page->marginTop = 15;
    page->marginBottom = 10;
    // Read after the margins are set, as the width depends on them.
    const double W = page->printableWidth(); // 718

    TReportBand *title = page->addBand(TBandType::Title, 292, QStringLiteral("ReportTitle1"));
    // The positions 665.39 and 26.46 return in Prepare's approval calls, so a shifted block has to
    // be changed in both places.
    TPublicFUNC::AddApprovalBlock(title, QStringLiteral("R"), 665.39);
    TPublicFUNC::AddApprovalBlock(title, QStringLiteral("L"), 26.46 + 5 * TPublicFUNC::BoxWidth);
    TMemoView *t = memo(title, QStringLiteral("F_title"), 0, 84, W, 36, QString(), false, Qt::AlignHCenter);
    t->fontSize = 20;
    t->bold = true;
    t->underline = true;
    memo(title, QStringLiteral("F_gaes"), 0, 124, 60, 16, QString(), false);
    memo(title, QStringLiteral("F_printdt"), W - 160, 124, 160, 16, QString(), false, Qt::AlignRight);
    const char *left[4] = {"광  고  주", "제작번호", "제작건명", "규격/수량"};
    const char *leftNames[4] = {"F_clnm", "F_jobno", "F_jobnm", "F_sznm"};
    // Leaves a gap of 12 between the job block on the left and the supplier block on the right.
    // Both are 96 high, as 4 rows of 24 and 6 rows of 16, so a change of rows on one side breaks
    // the common lower edge.
    const double top = 142, half = W / 2 - 6;
    for (int i = 0; i < 4; ++i) {
        TMemoView *c = memo(title, QStringLiteral("FR_hc%1").arg(i), 0, top + i * 24, 80, 24, QString::fromUtf8(left[i]), true, Qt::AlignHCenter);
        c->fill = QColor(0xEE, 0xEE, 0xEE);
        memo(title, QString::fromLatin1(leftNames[i]), 80, top + i * 24, half - 80, 24, QString());
    }
    const double sx = W / 2 + 6;
    memo(title, QStringLiteral("FR_supp"), sx, top, 24, 96, QStringLiteral("공\n급\n자"), true, Qt::AlignHCenter)->fill = QColor(0xEE, 0xEE, 0xEE);
    const char *caps[6] = {"사업자등록번호", "상 호", "성 명", "주 소", "업 태", "종 목"};
    const char *names[6] = {"F_saup", "F_clnm2", "F_name", "F_addr", "F_upte", "F_jong"};
    for (int i = 0; i < 6; ++i) {
        memo(title, QStringLiteral("FR_sc%1").arg(i), sx + 24, top + i * 16, 86, 16, QString::fromUtf8(caps[i]), true, Qt::AlignHCenter);
        memo(title, QString::fromLatin1(names[i]), sx + 110, top + i * 16, W - sx - 110, 16, QString())->fontSize = 8;
    }
    memo(title, QStringLiteral("FR_mk0"), 0, 244, 50, 22, QStringLiteral("매체:"), false);
    memo(title, QStringLiteral("F_meku1"), 50, 244, W - 50, 22, QString(), false);
    memo(title, QStringLiteral("FR_mk1"), 0, 266, 50, 22, QStringLiteral("참고:"), false);
    memo(title, QStringLiteral("F_meku2"), 50, 266, W - 50, 22, QString(), false);
    title->addShape(QStringLiteral("FR_mkbox"), 0, 242, W, 48)->penWidth = 1;

    // Columns: 구분, 제작항목, 내용, 수량, 단가, 금액, 비고.
    const double cw[7] = {60, 110, W - 60 - 110 - 50 - 90 - 100 - 80, 50, 90, 100, 80};
    double cx[7];
    cx[0] = 0;
    for (int i = 1; i < 7; ++i)
        cx[i] = cx[i - 1] + cw[i - 1];
    TReportBand *head = page->addBand(TBandType::PageHeader, 24, QStringLiteral("PageHeader1"));
    const char *heads[7] = {"구분", "제작항목", "견적내용", "수량", "단  가", "금  액", "비   고"};
    for (int i = 0; i < 7; ++i) {
        TMemoView *h = memo(head, i == 2 ? QStringLiteral("Memo17") : QStringLiteral("FR_h%1").arg(i), cx[i], 0, cw[i], 24, QString::fromUtf8(heads[i]),
                            true, Qt::AlignHCenter);
        h->bold = true;
        h->fill = QColor(0xE8, 0xE8, 0xE8);
    }

    TReportBand *data = page->addBand(TBandType::MasterData, 20, QStringLiteral("MasterData1"));
    data->dataSet = kData;
    // Subtotal rows are known by their marker codes; the rule tints them and brings out the line
    // F_LineX, which is hidden on all other rows.
    TBandRule strike;
    strike.expression = kData + QStringLiteral(".\"HMCD\"");
    strike.values = {QStringLiteral("19zz"), QStringLiteral("89zz")};
    strike.fill = QColor(0xF9, 0xFC, 0xCB);
    strike.sets.push_back({QStringLiteral("F_LineX"), 1, -1, {}});
    data->rules.push_back(strike);
    TBandRule caption;
    caption.expression = kData + QStringLiteral(".\"KFIRST\"");
    caption.values = {QStringLiteral("1")};
    caption.sets.push_back({QStringLiteral("FR_kubn"), 1, 20, {}});
    data->rules.push_back(caption);
    // Only the left edge is drawn, so the cells of the first column run together down the page as
    // one open box instead of a grid.
    memo(data, QStringLiteral("FR_kubnbox"), cx[0], 0, cw[0], 20, QString(), false)->frame.left = true;
    // Starts hidden and with no height; the caption rule shows it at the row height of 20 on the
    // row that opens a section.
    TMemoView *k = memo(data, QStringLiteral("FR_kubn"), cx[0], 0, cw[0], 0, QStringLiteral("[frxDBDataset1.\"LABEL\"]"), false, Qt::AlignHCenter);
    k->visible = false;
    k->bold = true;
    const QString fields[6] = {QStringLiteral("HMNM"), QStringLiteral("NEYG"), QStringLiteral("SRNG"), QStringLiteral("DNKA"), QStringLiteral("AMNT"), QString()};
    for (int i = 1; i < 7; ++i) {
        const QString f = fields[i - 1];
        // The last column has no field yet. It becomes Memo33, whose expression Prepare writes
        // once the kind is known.
        TMemoView *m = memo(data, i == 6 ? QStringLiteral("Memo33") : f, cx[i], 0, cw[i], 20,
                            f.isEmpty() ? QString() : QStringLiteral("[frxDBDataset1.\"%1\"]").arg(f), true, i >= 3 && i <= 5 ? Qt::AlignRight : Qt::AlignLeft);
        m->wordWrap = false;
        if (i == 3)
            m->displayFormat = QStringLiteral("###.##");
        else if (i == 4 || i == 5)
            m->displayFormat = QStringLiteral("###,###");
        if (i == 6)
            m->hAlign = Qt::AlignHCenter;
    }
    // The subtotal rows' rule runs along the row's top edge, above the sums, never through
    // their text.
    TLineView *x = data->addLine(QStringLiteral("F_LineX"), cx[1], 0, W - cx[1], 0);
    x->visible = false;
    x->color = QColor(0x80, 0x80, 0x80);

    TReportBand *sum = page->addBand(TBandType::Summary, 212, QStringLiteral("ReportSummary1"));
    const char *lines[5] = {"(1) 정가항목(N.C)  소   계", "(2) 외주항목(A.C)  소   계", "(3) 제작대행수수료(A.C x", "(4) 총계(VAT 제외)", "(5) 총계(VAT 포함)"};
    const QString capNames[5] = {QStringLiteral("FR_t0"), QStringLiteral("FR_t1"), QStringLiteral("FR_t2"), QStringLiteral("Memo27"), QStringLiteral("Memo32")};
    for (int i = 0; i < 5; ++i) {
        // The fee caption ends at the fourth column rather than the sixth, which leaves the space
        // from 398 to 538 for the rate memo.
        memo(sum, capNames[i], 0, i * 22, i == 2 ? cx[3] : cx[5], 22, QString::fromUtf8(lines[i]), true, Qt::AlignHCenter)->bold = true;
        amount(sum, QStringLiteral("F_amnt0%1").arg(i + 1), cx[5], i * 22, cw[5], 22);
        memo(sum, QStringLiteral("FR_tb%1").arg(i), cx[6], i * 22, cw[6], 22, QString());
    }
    // "(3) 제작대행수수료(A.C x" and the rate's "10%)" read as one caption: no rule between them.
    TMemoView *feeCap = static_cast<TMemoView *>(sum->find(QStringLiteral("FR_t2")));
    feeCap->hAlign = Qt::AlignRight;
    feeCap->frame.right = false;
    // The top of 44 is the third row, 2 x 22, and must follow if the row height changes.
    TMemoView *rate = memo(sum, QStringLiteral("F_youl"), cx[3], 44, cx[5] - cx[3], 22, QString(), true);
    rate->bold = true;
    rate->frame.left = false;
    memo(sum, QStringLiteral("Memo36"), 0, 116, 110, 20, QStringLiteral("견적 합 의 일 :"), false);
    memo(sum, QStringLiteral("FR_d0"), 110, 116, 170, 20, QStringLiteral("년       월      일"), false, Qt::AlignRight);
    memo(sum, QStringLiteral("FR_d1"), 0, 138, 110, 20, QStringLiteral("세금계산서일 :"), false);
    memo(sum, QStringLiteral("FR_d2"), 110, 138, 170, 20, QStringLiteral("년       월      일"), false, Qt::AlignRight);
    memo(sum, QStringLiteral("FR_g0"), 330, 116, 70, 20, QStringLiteral("광 고주"), false);
    memo(sum, QStringLiteral("FR_g1"), 400, 116, 60, 20, QStringLiteral("(인)"), false, Qt::AlignRight);
    memo(sum, QStringLiteral("FR_g2"), 330, 138, 70, 20, QStringLiteral("담당AE"), false);
    memo(sum, QStringLiteral("FR_g3"), 400, 138, 60, 20, QStringLiteral("(인)"), false, Qt::AlignRight);
    // The extra amounts table: captions above, values below (cells 20..29).
    const char *tcaps[5] = {"작성일", "예상청구", "예상외주", "예상내수", "내수율"};
    const double tw = 80, tx = W - 5 * tw;
    for (int i = 0; i < 5; ++i) {
        // Captions take the even numbers and values the odd ones: the first column is cells 20 and
        // 21, the last 28 and 29. Prepare fills, rewords and hides them by these numbers.
        TMemoView *c = memo(sum, QStringLiteral("TableCell%1").arg(20 + 2 * i), tx + i * tw, 164, tw, 22, QString::fromUtf8(tcaps[i]), true, Qt::AlignHCenter);
        c->fill = QColor(0xEE, 0xEE, 0xEE);
        memo(sum, QStringLiteral("TableCell%1").arg(21 + 2 * i), tx + i * tw, 186, tw, 22, QString(), true, Qt::AlignRight);
    }

    TReportBand *foot = page->addBand(TBandType::PageFooter, 36, QStringLiteral("PageFooter1"));
    foot->addPicture(QStringLiteral("Flogo"), 0, 2, 120, 32);
}

// Assembles the finished report and returns the result of its preparation. The design has to be in
// place before any memo is set, and all texts and data before the final prepare() call. The header
// in the request is used as it comes, so the caller must have loaded it for the same job and kind.
bool Prepare(TReport &rep, const TPrintRequest &req)
{
    const bool budget = req.kind == TPrintKind::Budget;
    const QString file = TPaths::reportFile(QStringLiteral("TR120AFR"));
    if (!QFileInfo::exists(file) || !rep.loadFromFile(file))
        BuildDesign(rep);
    const TPrintAggregates a = ReadAggregates(req.kind, req.krno);
    rep.setDataSet(kData, PrintLines(req.kind, req.krno, a));
    // The first character of the job number selects the job type named in the title; an unknown
    // one leaves the brackets empty.
    const QString typeName =
        Db::scalar(QStringLiteral("SELECT cd_cdnm FROM tr050t WHERE cd_code = :p_cd_code"), {{":p_cd_code", req.krno.left(1)}}).toString();
    const TPrintHeader &h = req.header;
    rep.setMemoText(QStringLiteral("F_title"), QStringLiteral("제작(") + typeName + (budget ? QStringLiteral(") 예산서") : QStringLiteral(") 견적서")));
    rep.setMemoText(QStringLiteral("F_printdt"), req.printDate);
    rep.setMemoText(QStringLiteral("F_jobno"), TTraffic::Get_Job_Hyphen_add(req.krno));
    rep.setMemoText(QStringLiteral("F_jobnm"), h.desc);
    rep.setMemoText(QStringLiteral("F_clnm"), h.clnm);
    rep.setMemoText(QStringLiteral("F_sznm"), h.sznm);
    // LoadHeader empties this field for a budget, so the mark appears on estimates only.
    rep.setMemoText(QStringLiteral("F_gaes"), h.gagj.isEmpty() ? QString() : QStringLiteral("(가)"));
    rep.setMemoText(QStringLiteral("F_meku1"), h.big1 + QLatin1Char(' ') + h.big2);
    rep.setMemoText(QStringLiteral("F_meku2"), h.big3 + QLatin1Char(' ') + h.big4);
    TCompany co;
    co.Load();
    const std::pair<const char *, QString> company[] = {{"F_saup", co.Rsaup}, {"F_clnm2", co.Rclnm}, {"F_name", co.Rname},
                                                        {"F_addr", co.Raddr}, {"F_upte", co.Rupte}, {"F_jong", co.Rjong}};
    for (const auto &[n, v] : company)
        rep.setMemoText(QString::fromLatin1(n), v);
    rep.setMemoText(QStringLiteral("F_amnt01"), money(a.listSub));
    rep.setMemoText(QStringLiteral("F_amnt02"), money(a.outSub));
    // Closes the bracket that the fee caption leaves open: a rate of 17.65 is set as "17.65%)".
    rep.setMemoText(QStringLiteral("F_youl"), TReport::formatFloat(QStringLiteral("###,##0.##"), a.feeRate) + QStringLiteral("%)"));
    rep.setMemoText(QStringLiteral("F_amnt03"), money(a.fee));
    rep.setMemoText(QStringLiteral("F_amnt04"), money(a.total));
    // Written for both kinds, since a loaded design may hold either expression while the rows
    // carry only one of the two fields.
    if (TMemoView *m = rep.findMemo(QStringLiteral("Memo33")))
        m->text = budget ? QStringLiteral("[frxDBDataset1.\"WJNM\"]") : QStringLiteral("[frxDBDataset1.\"NOFEE\"]");
    if (budget) {
        rep.setMemoText(QStringLiteral("Memo17"), QStringLiteral("예산내용"));
        rep.setMemoText(QStringLiteral("Memo36"), QStringLiteral("예산 합 의 일 :"));
        // The budget works out its total with VAT from its own lines; the estimate below prints
        // the figure the caller put in the request.
        rep.setMemoText(QStringLiteral("F_amnt05"), money(BudgetTotalWithVat(a.total)));
        TPublicFUNC::Set_FRFm_ApprovalR(rep, req.hideApproval ? QStringLiteral("%%") : QStringLiteral("04"), 665.39, 0);
        TPublicFUNC::Set_FRFm_ApprovalL(rep, QStringLiteral("0D"), 26.46, 0);
    } else {
        // The wording follows the job's client: tax-free clients get no VAT line.
        const bool taxFree = TPublicFUNC::Get_Foreign_Co(h.clcd);
        rep.setMemoText(QStringLiteral("Memo27"), taxFree ? QStringLiteral("(4) 총계(VAT 면세)") : QStringLiteral("(4) 총계(VAT 제외)"));
        rep.setMemoText(QStringLiteral("Memo32"), taxFree ? QStringLiteral("(5) 총계(VAT 면세)") : QStringLiteral("(5) 총계(VAT 포함)"));
        rep.setMemoText(QStringLiteral("F_amnt05"), money(taxFree ? a.total : req.totalWithVat));
        TPublicFUNC::Set_FRFm_ApprovalR(rep, req.hideApproval ? QStringLiteral("%%") : QStringLiteral("07"), 665.39, 0);
        TPublicFUNC::Set_FRFm_ApprovalL(rep, req.hideApproval ? QStringLiteral("%%") : QStringLiteral("0A"), 26.46, 0);
    }
    if (req.showTable) {
        const QString ratioFmt = QStringLiteral("###,##0.##");
        if (budget) {
            // The ratio compares with the job's expected billing, and the outsourcing cell below
            // shows the total without the fee.
            const auto [internal, ratio] = ExpectedInternal(a.yscg, a.total, a.fee);
            rep.setMemoText(QStringLiteral("TableCell21"), a.anchorDate);
            rep.setMemoText(QStringLiteral("TableCell23"), money(a.yscg));
            rep.setMemoText(QStringLiteral("TableCell25"), money(TMoney::roundCents(a.total - a.fee)));
            rep.setMemoText(QStringLiteral("TableCell27"), money(internal));
            rep.setMemoText(QStringLiteral("TableCell29"), TReport::formatFloat(ratioFmt, ratio));
        } else {
            // Estimates replace the captions in cells 22, 24 and 26 as well, because their figures
            // are the billed and outsourced amounts of the job, not expected ones. Caption 28 fits
            // both kinds and stays.
            const std::pair<const char *, QString> cells[] = {{"TableCell21", a.anchorDate},     {"TableCell22", QStringLiteral("청구금액")},
                                                              {"TableCell23", money(a.cgmt)},    {"TableCell24", QStringLiteral("외주금액")},
                                                              {"TableCell25", money(a.wjmt)},    {"TableCell26", QStringLiteral("내수금액")},
                                                              {"TableCell27", money(a.internal)}, {"TableCell29", TReport::formatFloat(ratioFmt, a.ratio)}};
            for (const auto &[n, v] : cells)
                rep.setMemoText(QString::fromLatin1(n), v);
        }
    } else {
        // Captions and values go together, so no empty grid is left. Each cell is tested because a
        // loaded design need not contain all ten.
        for (int i = 20; i <= 29; ++i)
            if (TReportObject *o = rep.findObject(QStringLiteral("TableCell%1").arg(i)))
                o->visible = false;
    }
    if (TPictureView *logo = rep.findPicture(QStringLiteral("Flogo"))) {
        const QString logoFile = PublicVar().LogoFile;
        // The tests run from left to right, so loading is tried only on an existing file. When any
        // step fails the picture is cleared, and one that came with the design does not print in
        // its place.
        if (logoFile.isEmpty() || !QFileInfo::exists(logoFile) || !logo->loadFromFile(logoFile))
            logo->clear();
    }
    return rep.prepare();
}

} // namespace EstimatePrint
