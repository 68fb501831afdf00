/*
 * Turns what a user types into a production report's filters into SQL conditions, and describes
 * the columns, totals and rates the report shows. Conditions carry their bind names without a
 * suffix and a "%1" in the SQL; whereText puts the same suffix into both, so one condition list
 * can serve several parts of a statement. Rates and the split differences are not computed in SQL:
 * the item lists reserve NULL columns, and fillRates or fillSplit writes them once the table holds
 * its rows. The aliases in the column, item, output and fill functions must therefore stay in
 * step.
 */
#include "production/reports/ProdMeasures.h"

#include "core/PublicFuncMoney.h"
#include "core/report/TypedPeriod.h"

#include <cmath>

namespace ProdMeasures {

// Gives an empty string when the year and month cannot be read; addPeriodCondition relies on that
// to recognise an unusable period.
QString firstDay(const QString &year, const QString &month)
{
    const auto m = TypedPeriod::read(year, month);
    return m ? TypedPeriod::firstDay(*m) : QString();
}
QString lastDay(const QString &year, const QString &month)
{
    const auto m = TypedPeriod::read(year, month);
    return m ? TypedPeriod::lastDay(*m) : QString();
}
// Tests the length only: "2024-03-01" passes, and so would any other ten characters.
bool wholeDate(const QString &date) { return date.size() == 10; }

// The call is qualified because the parameter named basis hides the function of the same name.
QString basisColumn(const QString &basis) { return ProdMeasures::basis(basis).column; }

// The report's own bases are searched first, so they can add a text or replace the column of a
// built-in one. Unknown or blank text falls back to 청구월, and the returned text names the basis
// really used, not what was typed.
TBasis basis(const QString &typed, const QList<TBasis> &own)
{
    const QString text = typed.trimmed();
    for (const TBasis &b : own)
        if (b.text == text)
            return b;
    if (text == QStringLiteral("정산월"))
        return {text, QStringLiteral("ga_jsdt")};
    return {QStringLiteral("청구월"), QStringLiteral("ga_cgdt")};
}

// A month basis reads both ends together, so one bad end empties both keys. A day basis reads each
// end separately, from the first day of one month to the last day of the other, and may return one
// filled and one empty string.
std::pair<QString, QString> bounds(const TBasis &basis, const QString &fromYear, const QString &fromMonth,
                                   const QString &toYear, const QString &toMonth)
{
    if (basis.months) {
        const auto p = TypedPeriod::read(fromYear, fromMonth, toYear, toMonth);
        return p ? std::pair{TypedPeriod::key(p->from), TypedPeriod::key(p->to)} : std::pair<QString, QString>{};
    }
    return {firstDay(fromYear, fromMonth), lastDay(toYear, toMonth)};
}

// Without types the returned condition has empty SQL. whereText joins what it is given without
// skipping blanks, so such a condition has to be left out of its list.
LevelReport::TCondition typeCondition(const QString &jobColumn, const QStringList &types)
{
    LevelReport::TCondition c;
    if (types.isEmpty())
        return c;
    QStringList marks;
    for (int i = 0; i < types.size(); ++i) {
        // The underscore keeps the index apart from the suffix added later: without it, index 1
        // with suffix 2 and index 12 with no suffix would both be :p_tpcd12.
        const QString mark = QStringLiteral(":p_tpcd%1_").arg(i);
        // Typed as text of its own, so that a value longer than one letter finds nothing.
        marks << QStringLiteral("CAST(") + mark + QStringLiteral("%1 AS VARCHAR(20))");
        c.binds.push_back({mark, types.at(i)});
    }
    // Both arguments are replaced in one pass, so the "%1" inside the marks survives for whereText
    // to fill.
    c.sql = QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1) IN (%2)").arg(jobColumn, marks.join(QStringLiteral(", ")));
    return c;
}

// Returns a percentage, or no value where the rule defines none. With 1000 billed and 300
// outsourced, the internal rules give 70 and Outsourcing gives 30. The rules differ mainly in how
// they treat zero or negative billing, so check those cases before swapping one for another.
std::optional<double> rate(TRateRule rule, std::int64_t billed, std::int64_t outsourced)
{
    switch (rule) {
    case TRateRule::Internal:
        if (billed < 0)
            return -100.0;
        // Negative billing has already returned -100 here; zero and positive amounts follow the
        // signed rule.
        [[fallthrough]];
    case TRateRule::InternalSigned:
        // Guards the division: nothing billed and nothing outsourced is 0, while cost without
        // billing is -100.
        if (billed == 0)
            return outsourced == 0 ? 0.0 : -100.0;
        return TMoney::quotient((billed - outsourced) * 100, billed, TRound::Trunc);
    case TRateRule::Outsourcing:
        if (billed == 0 || (billed > 0 && outsourced == 0))
            return 0.0;
        if (billed > 0 && outsourced > 0)
            return TMoney::quotient(outsourced * 100, billed, TRound::Trunc);
        // Negative billing, or positive billing with negative outsourcing, has no rate; fillRates
        // stores it as NULL.
        return std::nullopt;
    case TRateRule::InternalCreditZero:
        if (billed < 0)
            return 0.0;
        // Only negative billing is special here. Zero billing with outsourcing still gives -100,
        // unlike InternalOrZero, which gives 0.
        return rate(TRateRule::InternalSigned, billed, outsourced);
    case TRateRule::InternalOrZero:
        if (billed == 0 || billed == outsourced)
            return 0.0;
        return TMoney::quotient((billed - outsourced) * 100, billed, TRound::Trunc);
    }
    return std::nullopt;
}

// Overwrites the rate column in each row, total rows included if the table holds them, so a
// total's rate comes from its own amounts and not from adding percentages. The three aliases must
// exist in the table, as the indexes are used unchecked.
void fillRates(LevelReport::TTable &table, TRateRule rule, const QString &billed, const QString &outsourced,
               const QString &rateAlias)
{
    const int b = table.field(billed), w = table.field(outsourced), r = table.field(rateAlias);
    for (QVariantList &row : table.rows) {
        // Amounts are cut to whole won before the rate is taken, and a NULL amount counts as 0.
        const std::optional<double> v = rate(rule, TMoney::toCents(row.at(b).toDouble()) / 100,
                                             TMoney::toCents(row.at(w).toDouble()) / 100);
        row[r] = v ? QVariant(*v) : QVariant();
    }
}

// Each amount is cast to a whole number per job before use, so NSMT is the difference of the very
// values summed in CGMT and WJMT. Its total is built from those two with weights 1 and -1.
QList<LevelReport::TColumn> jobAmountColumns()
{
    using namespace LevelReport;
    const QString b = QStringLiteral("CAST(COALESCE(ga_cgmt, 0) AS NUMERIC(18, 0))");
    const QString w = QStringLiteral("CAST(COALESCE(ga_wjmt, 0) AS NUMERIC(18, 0))");
    return {
        column("CNT", QStringLiteral("1"), sumOf({{QStringLiteral("CNT"), 1}}, true)),
        column("CGMT", b, sum()),
        column("WJMT", w, sum()),
        column("NSMT", b + QStringLiteral(" - ") + w, sumOf({{QStringLiteral("CGMT"), 1}, {QStringLiteral("WJMT"), -1}})),
    };
}

// The rate is only a typed NULL here, reserving a column that fillRates must fill later under the
// same alias.
QList<LevelReport::TItem> jobAmountItems(const QString &rateAlias)
{
    using LevelReport::item;
    return {item(QStringLiteral("CNT")), item(QStringLiteral("CGMT")), item(QStringLiteral("WJMT")),
            item(QStringLiteral("NSMT")),
            item(rateAlias, QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"), LevelReport::constant({}))};
}

QStringList jobAmountMoney(const QString &rateAlias)
{
    return {QStringLiteral("CNT"), QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("NSMT"), rateAlias};
}

// Both ends are inclusive. If either date is not whole, the condition matches nothing, so a
// mistyped period gives an empty report and not an unlimited one.
void addPeriodCondition(QList<LevelReport::TCondition> &conditions, const QString &basisColumn, const QString &from,
                        const QString &to)
{
    if (!wholeDate(from) || !wholeDate(to)) {
        conditions << LevelReport::TCondition{QStringLiteral("1 = 0"), {}};
        return;
    }
    conditions << LevelReport::TCondition{basisColumn + QStringLiteral(" BETWEEN :p_from%1 AND :p_to%1"),
                                          {{":p_from", from}, {":p_to", to}}};
}

// Looks the name up only on rows grouped by all the keys. With keys BNCD and TMCD, a subtotal
// grouped by BNCD alone gets a single space, since no one team applies to it. The lambda copies
// the keys because it outlives this call.
LevelReport::TRule nameOrBlank(const QStringList &keys)
{
    const LevelReport::TRule found = LevelReport::lookup(keys);
    return [found, keys](const LevelReport::TLevelRow &r) {
        for (const QString &k : keys)
            if (!r.groupedBy(k))
                return QVariant(QStringLiteral(" "));
        return found(r);
    };
}

namespace {

LevelReport::TOutput prodOutput(const QString &alias, const QString &name, const QString &caption, int width, const QString &format,
                                bool footer)
{
    LevelReport::TOutput o;
    o.alias = alias;
    o.name = name;
    o.caption = caption;
    o.width = width;
    o.format = format;
    o.footer = footer;
    return o;
}

} // namespace

// The rate is the one column without a footer, as percentages of different jobs do not add up.
QList<LevelReport::TOutput> jobAmountOutputs(const QString &rateAlias)
{
    const QString amount = QStringLiteral(",##0");
    return {prodOutput(QStringLiteral("CNT"), QStringLiteral("CNT"), {}, 50, QStringLiteral(",###"), true),
            prodOutput(QStringLiteral("CGMT"), QStringLiteral("청구금액"), {}, 100, amount, true),
            prodOutput(QStringLiteral("WJMT"), QStringLiteral("외주금액"), {}, 100, amount, true),
            prodOutput(QStringLiteral("NSMT"), QStringLiteral("내수금액"), {}, 100, amount, true),
            prodOutput(rateAlias, QStringLiteral("내수율"), {}, 70, QStringLiteral(",###.##;-"), false)};
}

// Lists the columns in the order of splitItems. rateFormat applies to GYOUL and YOUL only; JYOUL
// keeps a fixed format but takes its caption from the caller.
QList<LevelReport::TOutput> splitOutputs(const QString &broadcastRateCaption, const QString &rateFormat)
{
    const QString amount = QStringLiteral(",###");
    auto money = [&](const char *alias, const char *name, const char *caption) {
        return prodOutput(QLatin1String(alias), QString::fromUtf8(name), QString::fromUtf8(caption), 90, amount, true);
    };
    return {money("CCGMT", "C청구금액", "전파제작비"), money("CWJMT", "C외주금액", "전파원가"), money("CNSMT", "전파내수", "전파내수"),
            prodOutput(QStringLiteral("JYOUL"), QStringLiteral("JYOUL"), broadcastRateCaption, 70, QStringLiteral(",###.##;-"), false),
            money("GCGMT", "G청구금액", "인쇄제작비"), money("GWJMT", "G외주금액", "인쇄원가"), money("GNSMT", "인쇄내수", "인쇄내수"),
            prodOutput(QStringLiteral("GYOUL"), QStringLiteral("GYOUL"), QStringLiteral("인쇄내수율"), 70, rateFormat, false),
            money("CGMT", "청구금액", "전체제작비"), money("WJMT", "외주금액", "전체원가"), money("NSMT", "내수금액", "전체내수"),
            prodOutput(QStringLiteral("YOUL"), QStringLiteral("YOUL"), QStringLiteral("전체내수율"), 70, rateFormat, false)};
}

// No letters means no restriction, which is how typeLetters reports "T". The bind names are the
// same as in typeCondition, so the two must not meet in one statement under the same suffix.
void addTypeCondition(QList<LevelReport::TCondition> &conditions, const QStringList &letters)
{
    if (letters.isEmpty())
        return;
    LevelReport::TCondition c;
    QStringList params;
    for (int i = 0; i < letters.size(); ++i) {
        const QString name = QStringLiteral(":p_tpcd%1_").arg(i);
        params << name + QStringLiteral("%1");
        c.binds.push_back({name, letters.at(i)});
    }
    c.sql = QStringLiteral("SUBSTRING(ga_krno FROM 1 FOR 1) IN (") + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    conditions << c;
}

// An empty value adds no filter. Column and name become part of the SQL text and only the value is
// bound; name must be unique within the statement. Name "cl" with suffix "2" reads :p_cl2.
void addEqual(QList<LevelReport::TCondition> &conditions, const QString &column, const QString &name, const QString &value)
{
    if (value.isEmpty())
        return;
    conditions << LevelReport::TCondition{column + QStringLiteral(" = :p_") + name + QStringLiteral("%1"),
                                          {{QStringLiteral(":p_") + name, value}}};
}

// A leading 9 lifts the filter; otherwise only the first character counts. An empty upkb still
// filters, matching jobs whose ga_jjak is NULL or blank.
void addOrderKindCondition(QList<LevelReport::TCondition> &conditions, const QString &upkb)
{
    if (upkb.startsWith(QLatin1Char('9')))
        return;
    conditions << LevelReport::TCondition{QStringLiteral("COALESCE(ga_jjak, '') = :p_jjak%1"), {{":p_jjak", upkb.left(1)}}};
}

// Appends to binds without clearing it, so several calls with different suffixes can collect into
// one list. No conditions gives an empty string, so the caller must not write WHERE regardless.
QString whereText(const QList<LevelReport::TCondition> &conditions, const QString &suffix, TBinds *binds)
{
    QStringList parts;
    for (const LevelReport::TCondition &c : conditions) {
        parts << c.sql.arg(suffix);
        for (const auto &b : c.binds)
            binds->push_back({b.first + suffix, b.second});
    }
    return parts.join(QStringLiteral(" AND "));
}

// Select list for a query grouped by the two team columns. The CASE has no ELSE, so a team without
// jobs on one side gets NULL there, not 0, and fillSplit depends on that difference. A NULL amount
// on a matching job counts as 0.
QString splitSums(const TTeamColumns &team)
{
    auto side = [](const char *amount, const char *test) {
        return QStringLiteral("CAST(SUM(CASE WHEN SUBSTRING(ga_krno FROM 1 FOR 1) %1 'C' THEN COALESCE(%2, 0) END) AS NUMERIC(18, 0))")
            .arg(QLatin1String(test), QLatin1String(amount));
    };
    return team.division + QStringLiteral(" AS BNCD, ") + team.team + QStringLiteral(" AS TMCD, ") + side("ga_cgmt", "=") +
           QStringLiteral(" AS CCGMT, ") + side("ga_wjmt", "=") + QStringLiteral(" AS CWJMT, ") + side("ga_cgmt", "<>") +
           QStringLiteral(" AS GCGMT, ") + side("ga_wjmt", "<>") +
           QStringLiteral(" AS GWJMT, CAST(SUM(COALESCE(ga_cgmt, 0)) AS NUMERIC(18, 0)) AS CGMT, "
                          "CAST(SUM(COALESCE(ga_wjmt, 0)) AS NUMERIC(18, 0)) AS WJMT");
}

// Expects the splitSums query as a derived table named g.
QList<LevelReport::TColumn> splitColumns()
{
    using namespace LevelReport;
    QList<TColumn> out;
    for (const char *a : {"CCGMT", "CWJMT", "GCGMT", "GWJMT", "CGMT", "WJMT"})
        out << column(a, QStringLiteral("g.") + QLatin1String(a), sum());
    out << column("NSMT", QStringLiteral("g.CGMT - g.WJMT"), sumOf({{QStringLiteral("CGMT"), 1}, {QStringLiteral("WJMT"), -1}}));
    return out;
}

// The columns under the "later" rule stay NULL in detail and total rows until fillSplit computes
// them; NSMT comes from SQL.
QList<LevelReport::TItem> splitItems()
{
    using LevelReport::item;
    const LevelReport::TRule later = LevelReport::constant({});
    const QString none = QStringLiteral("CAST(NULL AS DOUBLE PRECISION)");
    return {item(QStringLiteral("CCGMT")), item(QStringLiteral("CWJMT")), item(QStringLiteral("CNSMT"), none, later),
            item(QStringLiteral("JYOUL"), none, later), item(QStringLiteral("GCGMT")), item(QStringLiteral("GWJMT")),
            item(QStringLiteral("GNSMT"), none, later), item(QStringLiteral("GYOUL"), none, later), item(QStringLiteral("CGMT")),
            item(QStringLiteral("WJMT")), item(QStringLiteral("NSMT")), item(QStringLiteral("YOUL"), none, later)};
}

QStringList splitMoney()
{
    return {QStringLiteral("CCGMT"), QStringLiteral("CWJMT"), QStringLiteral("CNSMT"), QStringLiteral("JYOUL"),
            QStringLiteral("GCGMT"), QStringLiteral("GWJMT"), QStringLiteral("GNSMT"), QStringLiteral("GYOUL"),
            QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("NSMT"), QStringLiteral("YOUL")};
}

// Run this after the totals are in the table. A side with a NULL amount keeps a NULL difference,
// yet its rate becomes 0 because fillRates reads NULL as 0.
void fillSplit(LevelReport::TTable &table)
{
    for (const char *side : {"C", "G"}) {
        const QString s = QLatin1String(side);
        const int b = table.field(s + QStringLiteral("CGMT")), w = table.field(s + QStringLiteral("WJMT"));
        const int n = table.field(s + QStringLiteral("NSMT"));
        for (QVariantList &row : table.rows)
            row[n] = row.at(b).isNull() || row.at(w).isNull()
                         ? QVariant()
                         : QVariant(std::floor(double(TMoney::toCents(row.at(b).toDouble()) - TMoney::toCents(row.at(w).toDouble())) / 100));
    }
    fillRates(table, TRateRule::Internal, QStringLiteral("CCGMT"), QStringLiteral("CWJMT"), QStringLiteral("JYOUL"));
    fillRates(table, TRateRule::Internal, QStringLiteral("GCGMT"), QStringLiteral("GWJMT"), QStringLiteral("GYOUL"));
    fillRates(table, TRateRule::Internal, QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("YOUL"));
}

// Compares the text exactly, without trimming, and falls back to 청구월.
QString teamBasis(const QString &typed)
{
    return typed == QStringLiteral("정산월") || typed == QStringLiteral("의뢰월") ? typed : QStringLiteral("청구월");
}

// Pass the result of teamBasis: any text but 청구월 selects ga_jsdt, so raw unknown input would miss
// the fallback to billing month.
QString teamBasisColumn(const QString &kind)
{
    return kind == QStringLiteral("청구월") ? QStringLiteral("ga_cgdt") : QStringLiteral("ga_jsdt");
}

// Drops the remainder toward zero for both signs: -1000 over 3 heads is -333. No heads gives 0 and
// avoids dividing by zero.
std::int64_t perHead(std::int64_t revenue, std::int64_t heads)
{
    if (heads <= 0 || revenue == 0)
        return 0;
    return revenue > 0 ? revenue / heads : -(-revenue / heads);
}

QString teamKind(const QString &typed)
{
    const QString t = typed.trimmed();
    return t == QStringLiteral("제작팀") || t == QStringLiteral("PD팀") ? t : QStringLiteral("기획팀");
}

// Normalises the text through teamKind first, so typed input may be passed directly and unknown
// text selects the 기획팀 columns.
TTeamColumns teamColumns(const QString &kind)
{
    const QString k = teamKind(kind);
    if (k == QStringLiteral("제작팀"))
        return {QStringLiteral("ga_crbn"), QStringLiteral("ga_crtm")};
    if (k == QStringLiteral("PD팀"))
        return {QStringLiteral("ga_pdbn"), QStringLiteral("ga_pdtm")};
    return {QStringLiteral("ga_aebn"), QStringLiteral("ga_aetm")};
}

// Builds an SQL expression that shows C202403001 as C-2024-03-001.
QString dashedJobNo(const QString &column)
{
    return QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1) || '-' || SUBSTRING(%1 FROM 2 FOR 4) || '-' || "
                          "SUBSTRING(%1 FROM 6 FOR 2) || '-' || SUBSTRING(%1 FROM 8 FOR 3)")
        .arg(column);
}

// Percentage change against the previous value; a missing or zero figure on either side gives 0,
// so a fall to zero does not show as -100. For 50 after -100, Absolute compares 50 with 100 and
// gives -50, while the signed calculation gives -150.
double change(TChangeRule rule, std::optional<std::int64_t> current, std::optional<std::int64_t> previous)
{
    if (!current || !previous || *current == 0 || *previous == 0)
        return 0.0;
    std::int64_t c = *current, p = *previous;
    if (rule == TChangeRule::Absolute) {
        c = c < 0 ? -c : c;
        p = p < 0 ? -p : p;
    }
    // Whole won differences times 100 stay exact in a double; one division, one rounding.
    return double((c - p) * 100) / double(p);
}

// Returns the number of thousands, rounded down. Division alone truncates toward zero, so
// negatives with a remainder need one less: -1500 gives -2, -2000 stays -2.
std::int64_t floorThousands(std::int64_t won)
{
    const std::int64_t q = won / 1000;
    return (won % 1000 != 0 && won < 0) ? q - 1 : q;
}

// "T" on its own yields an empty list, meaning all types to addTypeCondition; within longer text
// it is an ordinary letter. "C,G,C" gives C and G. Text without capitals also ends up empty, and
// so unrestricted.
QStringList typeLetters(const QString &text)
{
    QStringList letters;
    if (text == QLatin1String("T"))
        return letters;
    for (const QChar c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && !letters.contains(QString(c)))
            letters << QString(c);
    return letters;
}

// The bind names are fixed and have no suffix slot, so the caller binds :p_from and :p_to itself,
// as six-character months such as 202403.
QString orderMonthBetween(const QString &krno)
{
    return QStringLiteral("SUBSTRING(%1 FROM 2 FOR 6) BETWEEN :p_from AND :p_to").arg(krno);
}

// Empty fields add no condition. Only f.from decides whether the period applies, so f.to must be
// filled with it, in the form the compared column uses.
QList<LevelReport::TCondition> jobConditions(const TJobFilter &f)
{
    QList<LevelReport::TCondition> c;
    const TBinds period = {{":p_st", f.from}, {":p_en", f.to}};
    if (f.unbilled) {
        // Unbilled jobs have no billing date to compare, so the period is matched against the
        // month inside the job number and must be given as six characters.
        if (!f.from.isEmpty())
            c << LevelReport::TCondition{QStringLiteral("SUBSTRING(ga_krno FROM 2 FOR 6) BETWEEN :p_st%1 AND :p_en%1"), period};
        c << LevelReport::TCondition{QStringLiteral("(ga_cgdt IS NULL OR ga_cgdt = '')"), {}};
    } else if (!f.from.isEmpty()) {
        c << LevelReport::TCondition{basisColumn(f.basis) + QStringLiteral(" BETWEEN :p_st%1 AND :p_en%1"), period};
    }
    if (!f.type.isEmpty())
        c << LevelReport::TCondition{QStringLiteral("ga_krno STARTING WITH :p_tp%1"), {{":p_tp", f.type}}};
    if (!f.jbcd.isEmpty())
        c << LevelReport::TCondition{QStringLiteral("ga_jbcd = :p_jb%1"), {{":p_jb", f.jbcd}}};
    const QString person = personColumn(f.role);
    // A person is ignored when the role maps to no column, which widens the result instead of
    // emptying it.
    if (!f.sabn.isEmpty() && !person.isEmpty())
        c << LevelReport::TCondition{person + QStringLiteral(" = :p_sb%1"), {{":p_sb", f.sabn}}};
    if (!f.clcd.isEmpty())
        c << LevelReport::TCondition{QStringLiteral("ga_clcd = :p_cl%1"), {{":p_cl", f.clcd}}};
    if (!f.brcd.isEmpty())
        c << LevelReport::TCondition{QStringLiteral("ga_brcd = :p_br%1"), {{":p_br", f.brcd}}};
    return c;
}

// Only the first character of the role counts, so a code followed by a caption works too. Other
// roles give an empty string, which jobConditions tests for.
QString personColumn(const QString &role)
{
    if (role.startsWith(QLatin1Char('1')))
        return QStringLiteral("ga_aesb");
    if (role.startsWith(QLatin1Char('2')))
        return QStringLiteral("ga_crsb");
    if (role.startsWith(QLatin1Char('3')))
        return QStringLiteral("ga_pdsb");
    return {};
}

} // namespace ProdMeasures
