#include "online/reports/ViralReport.h"

#include "core/db/FbFetch.h"
#include "core/db/HeldTexts.h"
#include "core/report/BytesIndex.h"

#include <QMap>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ViralReport {

using LevelReport::TColumn;
using LevelReport::TCondition;
using LevelReport::TLevel;
using LevelReport::TQuery;

namespace {

// The project fields every project report reads, in result order.
const QStringList kProjectFields{"YYMM", "ILNO", "KUBN", "KUNM", "YGYK", "YGNM", "CLCD", "CLNM", "BRCD", "BRNM",
                                 "AMNT", "VAMT", "HPMT", "CGMT", "WJMT", "AESB", "AETC", "AEBC", "AENM", "AETM",
                                 "SLSB", "SLTC", "SLBC", "SLNM", "SLTM", "SLDT", "STDT", "JSDT", "TDESC", "BIGO"};

const QString kYear = QStringLiteral("SUBSTRING(v.YYMM FROM 1 FOR 4)");
const QString kMonth = QStringLiteral("SUBSTRING(v.YYMM FROM 5 FOR 2)");

// The sum of the deposited billed amounts of project p, Null when it has none.
QString deposited()
{
    return QStringLiteral("(SELECT SUM(b.in_cgmt) FROM me653t b WHERE b.in_yymm = p.in_yymm AND b.in_ilno = p.in_ilno "
                          "AND b.in_ipst = '*')");
}
// The sum of the agency amounts of project p, of processed payments only or of all lines.
QString agency(bool processedOnly)
{
    return QStringLiteral("(SELECT SUM(c.in_dhmt) FROM me652t c WHERE c.in_yymm = p.in_yymm AND c.in_ilno = p.in_ilno") +
           (processedOnly ? QStringLiteral(" AND c.in_jist = '*')") : QStringLiteral(")"));
}

// One row per project with its codes, the billed amount cgmt and the agency amount wjmt, as
// the derived table "v"; extra adds items "expr AS ALIAS, ". The names of the codes stand as
// empty placeholders: they are looked up once per code after the rows are read (a join to
// every project cost most of a year's read).
QString projectSource(const QString &cgmt, const QString &wjmt, const QString &extra = {})
{
    const QString name = QStringLiteral("CAST(NULL AS VARCHAR(100)) AS ");
    return QStringLiteral("(SELECT p.in_yymm AS YYMM, p.in_ilno AS ILNO, p.in_kubn AS KUBN, ") + name +
           QStringLiteral("KUNM, p.in_ygyk AS YGYK, ") + name + QStringLiteral("YGNM, p.in_clcd AS CLCD, ") + name +
           QStringLiteral("CLNM, p.in_brcd AS BRCD, ") + name +
           QStringLiteral("BRNM, p.in_amnt AS AMNT, p.in_vamt AS VAMT, p.in_amtt AS HPMT, ") + cgmt + QStringLiteral(" AS CGMT, ") +
           wjmt + QStringLiteral(" AS WJMT, ") + extra + QStringLiteral("p.in_aesb AS AESB, p.in_aetm AS AETC, p.in_aebn AS AEBC, ") +
           name + QStringLiteral("AENM, ") + name + QStringLiteral("AETM, p.in_slsb AS SLSB, p.in_sltm AS SLTC, p.in_slbn AS SLBC, ") +
           name + QStringLiteral("SLNM, ") + name +
           QStringLiteral("SLTM, p.in_sldt AS SLDT, p.in_stdt AS STDT, p.in_jsdt AS JSDT, p.in_desc AS TDESC, p.in_bigo AS BIGO "
                          "FROM me651t p) v");
}

// The names of a project's codes: its kind (the first one of the code), area, advertiser,
// brand, person in charge and salesperson with their teams, as the joins of the project
// screens find them.
const QList<LevelReport::TNamedColumn> &projectNames()
{
    static const QList<LevelReport::TNamedColumn> names{
        {"KUNM", {"me501t", "in_cdnm", {{"in_code", "KUBN"}}, "in_kubn = '6'"}},
        {"YGNM", {"me505t", "in_cdnm", {{"in_code", "YGYK"}}, "in_kubn = '1'"}},
        {"CLNM", {"client", "ad_clnm", {{"ad_clcd", "CLCD"}}}},
        {"BRNM", {"brand", "br_brnm", {{"br_clcd", "CLCD"}, {"br_brcd", "BRCD"}}}},
        {"AENM", {"pe101t", "pe_name", {{"pe_sabn", "AESB"}}}},
        {"AETM", {"pe201t", "pe_tmnm", {{"pe_bncd", "AEBC"}, {"pe_tmcd", "AETC"}}}},
        {"SLNM", {"pe101t", "pe_name", {{"pe_sabn", "SLSB"}}}},
        {"SLTM", {"pe201t", "pe_tmnm", {{"pe_bncd", "SLBC"}, {"pe_tmcd", "SLTC"}}}},
    };
    return names;
}

// The looked-up name of a project field; empty when the field is no name.
LevelReport::TName projectName(const QString &alias)
{
    for (const LevelReport::TNamedColumn &n : projectNames())
        if (n.alias == alias)
            return n.name;
    return {};
}

// The names a statement over "v" gives among its fields.
QList<LevelReport::TNamedColumn> namesIn(const QStringList &fields)
{
    QList<LevelReport::TNamedColumn> out;
    for (const LevelReport::TNamedColumn &n : projectNames())
        if (fields.contains(n.alias))
            out << n;
    return out;
}

// A looked-up name on a level row: the row's own cell (its label or a blank), as when the name
// was joined to every row read.
LevelReport::TRule ownCell()
{
    return [](const LevelReport::TLevelRow &r) { return r.cell(r.alias); };
}

enum class TPersonRule {
    Strict,       // "1" person in charge, "2" salesperson, anything else no person condition
    OtherIsSales, // "1" person in charge, anything else the salesperson
};

// The conditions of the project reports on the derived table "v".
QList<TCondition> projectConditions(const TFilter &f, TPersonRule rule)
{
    QList<TCondition> c;
    c << TCondition{QStringLiteral("v.YYMM BETWEEN :p_in_yymm_st%1 AND :p_in_yymm_en%1"),
                    {{":p_in_yymm_st", f.start}, {":p_in_yymm_en", f.end}}};
    if (!f.sabn.isEmpty()) {
        const bool inCharge = f.dmku == QLatin1String("1");
        const bool sales = rule == TPersonRule::OtherIsSales ? !inCharge : f.dmku == QLatin1String("2");
        if (inCharge)
            c << TCondition{QStringLiteral("v.AESB = :p_in_aesb%1"), {{":p_in_aesb", f.sabn}}};
        else if (sales)
            c << TCondition{QStringLiteral("v.SLSB = :p_in_slsb%1"), {{":p_in_slsb", f.sabn}}};
    }
    if (!f.kubn.isEmpty())
        c << TCondition{QStringLiteral("v.KUBN = :p_in_kubn%1"), {{":p_in_kubn", f.kubn}}};
    if (!f.ygyk.isEmpty())
        c << TCondition{QStringLiteral("v.YGYK = :p_in_ygyk%1"), {{":p_in_ygyk", f.ygyk}}};
    if (!f.clcd.isEmpty())
        c << TCondition{QStringLiteral("v.CLCD = :p_in_clcd%1"), {{":p_in_clcd", f.clcd}}};
    return c;
}

// The conditions as one WHERE text for a select outside the frame, numbered n.
QString whereOf(const QList<TCondition> &conds, int n, TBinds *binds)
{
    QStringList parts;
    const QString number = QString::number(n);
    for (const TCondition &c : conds) {
        QString s = c.sql;
        parts << s.replace(QStringLiteral("%1"), number);
        for (const auto &[name, value] : c.binds)
            binds->push_back({name + number, value});
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// The project fields with the given expressions over "v.<field>", then the extra items.
QString projectItems(const QMap<QString, QString> &over, const QStringList &extra)
{
    QStringList items;
    for (const QString &f : kProjectFields)
        items << over.value(f, QStringLiteral("v.") + f) + QStringLiteral(" AS ") + f;
    items << extra;
    return items.join(QStringLiteral(", "));
}

QString projectNumber()
{
    return kYear + QStringLiteral(" || '-' || ") + kMonth + QStringLiteral(" || '-' || v.ILNO");
}

const QString kNasu = QStringLiteral("COALESCE(v.CGMT, 0) - COALESCE(v.WJMT, 0)");

TColumn plain(const QString &alias) { return TColumn{alias, QStringLiteral("v.") + alias, {}}; }
TColumn summed(const QString &alias)
{
    return TColumn{alias, QStringLiteral("v.") + alias, LevelReport::sum()};
}

// The columns of the three-level project reports: the month keys, then cols in order.
QList<TColumn> monthColumns()
{
    return {TColumn{"YYY", kYear, {}}, TColumn{"MMM", kMonth, {}}, TColumn{"YY", kYear, {}}, TColumn{"MM", kMonth, {}}};
}

TQuery projectLevels(const TFilter &f, const QStringList &sums, const QString &key, const QString &label,
                     const QString &subLabel)
{
    TQuery q;
    // The ad cost stands in for the billed amount unless only processed lines count.
    q.source = projectSource(f.check ? deposited() : QStringLiteral("p.in_amnt"), agency(f.check));
    q.levelAlias = QStringLiteral("STR");
    q.columns = monthColumns();
    q.columns << TColumn{"PRNO", "v.ILNO", {}};
    for (const char *a : {"KUNM", "YGNM", "CLCD", "CLNM"})
        q.columns << plain(a);
    for (const QString &a : sums)
        q.columns << summed(a);
    q.columns << TColumn{"NASU", kNasu, LevelReport::sumOf({{"CGMT", 1}, {"WJMT", -1}}, true)};
    for (const char *a : {"AESB", "AETC", "AEBC", "AENM", "AETM", "SLSB", "SLTC", "SLBC", "SLNM", "SLTM", "SLDT", "STDT",
                          "JSDT", "TDESC", "BIGO"})
        q.columns << plain(a);
    TLevel detail;
    detail.code = "1";
    detail.detail = true;
    TLevel sub;
    sub.code = "2";
    sub.grouped = QStringList{"YYY", "MMM", "YY", "MM", key};
    sub.fixed.insert(label, subLabel);
    TLevel grand;
    grand.code = "9";
    grand.fixed = {{"YYY", "9999"}, {"MMM", "13"}, {label, "전 체 계"}};
    q.levels = {detail, sub, grand};
    q.conditions = projectConditions(f, TPersonRule::Strict);
    q.select = LevelReport::allColumns(q);
    // The names come from their codes, read once per code; a level row shows its own cell (its
    // label or a blank), as it did when the names were joined to every project. The kind and
    // area codes are read for them alone.
    q.columns << plain("KUBN") << plain("YGYK");
    for (LevelReport::TItem &it : q.select)
        if (const LevelReport::TName n = projectName(it.alias); !n.table.isEmpty())
            it = LevelReport::named(it.alias, n, ownCell());
    // The rows of a group in project order, so that a search shows them the same way each time.
    q.order = QStringList{"u.YYY", "u.MMM", "u." + key, "u.STR", "u.PRNO"};
    return q;
}

// A text literal as VARCHAR: a CHAR literal would come back padded to the longest branch.
QString text(const char *s) { return QStringLiteral("CAST('") + QString::fromUtf8(s) + QStringLiteral("' AS VARCHAR(20))"); }

LevelReport::TTable runQuery(const TQuery &q, const QStringList &leading)
{
    return LevelReport::build(q, moneyFields(), leading);
}

// ---- the project reports' rows read apart and joined in memory ----
//
// The statement over projectSource() has the engine find the lines of every project through
// a correlated sum (most of a year's read); here the projects and their lines are each read
// once, bare, and the lines' sums joined to their project by a hash of its month and number.

// A project's month and number as one key (the month's length, the month, the number),
// matched as the engine compares them: without their trailing blanks; false where either is
// Null.
bool projectKey(const FbFetch::TRows &rows, int yymm, int ilno, std::string *key)
{
    key->clear();
    for (int c : {yymm, ilno}) {
        if (rows.isNull(c))
            return false;
        QByteArray held;
        const std::string_view bytes = FbFetch::utf8Of(rows, c, &held, true);
        if (c == yymm)
            key->push_back(char(bytes.size()));
        key->append(bytes);
    }
    return true;
}

// SUM(amount) of a project's lines: Null where none of them has an amount.
struct TSum {
    double sum = 0;
    bool any = false;
};

// The sums of the lines a statement reads (month, number, amount) per project, each added in
// the order the engine reads the lines, as its sum of doubles adds them.
class TSums
{
public:
    TSums() = default;
    TSums(const QString &sql, const TBinds &binds)
    {
        FbFetch::TRows rows(sql, binds);
        std::string key;
        while (rows.next()) {
            if (!projectKey(rows, 0, 1, &key) || rows.isNull(2))
                continue;
            bool added;
            const quint32 at = m_index.find(key.data(), key.size(), &added);
            if (added)
                m_sums.emplace_back();
            TSum &s = m_sums[at];
            const double x = rows.number(2);
            // The engine's sum starts from 0, so a single -0.0 line sums to 0.
            s.sum += x;
            s.any = true;
        }
    }
    // The sum of a project's key; null where no line of it has an amount.
    const TSum *find(const std::string &key) const
    {
        const qint64 at = m_index.numberOf(key.data(), key.size());
        return at < 0 ? nullptr : &m_sums[size_t(at)];
    }

private:
    LevelReport::TBytesIndex m_index;
    std::vector<TSum> m_sums;
};

// The bytes of the characters from `from` (0-based), at most count, of UTF-8 text, as
// SUBSTRING counts them: where they start in data, and how many.
std::pair<int, int> characters(const char *data, int size, int from, int count)
{
    auto skip = [&](int at, int n) {
        while (at < size && n > 0) {
            ++at;
            while (at < size && (static_cast<unsigned char>(data[at]) & 0xC0) == 0x80)
                ++at;
            --n;
        }
        return at;
    };
    const int start = skip(0, from);
    return {start, skip(start, count) - start};
}

class TProjectRows final : public LevelReport::TRowSource
{
public:
    explicit TProjectRows(const TFilter &f) : m_filter(f) {}

    void open(const LevelReport::TQuery &query, const std::vector<LevelReport::TField> &fields) override
    {
        QStringList read{QStringLiteral("YYMM"), QStringLiteral("ILNO")};
        auto columnOf = [&](const QString &alias) {
            qsizetype at = read.indexOf(alias);
            if (at < 0) {
                read << alias;
                at = read.size() - 1;
            }
            return int(at);
        };
        const QString detailCode = [&] {
            for (const LevelReport::TLevel &l : query.levels)
                if (l.detail)
                    return l.code;
            return QString();
        }();
        const QMetaType text = QMetaType::fromType<QString>(), number = QMetaType::fromType<double>();
        for (const LevelReport::TField &f : fields) {
            if (f.kind == LevelReport::TField::TKind::Listed)
                throw std::logic_error("viral project rows: no detail-only condition");
            if (f.kind == LevelReport::TField::TKind::Result)
                for (const LevelReport::TItem &it : query.select)
                    if (it.alias.compare(f.alias, Qt::CaseInsensitive) == 0 && !it.sql.isEmpty() &&
                        it.sql.compare(QStringLiteral("u.") + it.alias, Qt::CaseInsensitive) != 0)
                        throw std::logic_error("viral project rows: no result " + f.alias.toStdString());
            if (f.alias.compare(query.levelAlias, Qt::CaseInsensitive) == 0) {
                m_fields.push_back({TEval::Level, -1, text});
                m_level = detailCode;
                m_levelBytes = detailCode.toUtf8();
                continue;
            }
            QString detail;
            for (const LevelReport::TColumn &c : query.columns)
                if (c.alias.compare(f.alias, Qt::CaseInsensitive) == 0)
                    detail = c.detail;
            if (detail == kYear) {
                m_fields.push_back({TEval::Year, columnOf(QStringLiteral("YYMM")), text});
            } else if (detail == kMonth) {
                m_fields.push_back({TEval::Month, columnOf(QStringLiteral("YYMM")), text});
            } else if (detail == kNasu) {
                m_fields.push_back({TEval::Nasu, -1, number});
            } else if (detail == QLatin1String("v.CGMT")) {
                m_fields.push_back({TEval::Billed, -1, number});
            } else if (detail == QLatin1String("v.WJMT")) {
                m_fields.push_back({TEval::Agency, -1, number});
            } else if (detail.startsWith(QLatin1String("v.")) && kProjectFields.contains(detail.mid(2))) {
                m_fields.push_back({TEval::Column, columnOf(detail.mid(2)), {}});
            } else {
                throw std::logic_error("viral project rows: no column " + f.alias.toStdString());
            }
        }
        // The ad cost stands in for the billed amount unless only processed lines count.
        if (!m_filter.check)
            m_amnt = columnOf(QStringLiteral("AMNT"));

        // Conditions on the projects beside the period keep fewer of them (an advertiser, a
        // person): the engine then finds the lines of those few by their key faster than a
        // read of every line of the period, so the record comes from the statement itself.
        for (const TCondition &c : query.conditions)
            if (!c.sql.startsWith(QLatin1String("v.YYMM BETWEEN "))) {
                TBinds binds;
                m_statement.emplace(LevelReport::detailSql(query, &binds), binds);
                return;
            }

        // The lines first, each table once over the period, bare: a line of a project in the
        // period has the project's month, so it lies in the period as well.
        const TBinds period{{":p_st", m_filter.start}, {":p_en", m_filter.end}};
        m_agency = TSums(QStringLiteral("SELECT in_yymm, in_ilno, in_dhmt FROM me652t WHERE in_yymm BETWEEN :p_st AND :p_en") +
                             (m_filter.check ? QStringLiteral(" AND in_jist = '*'") : QString()),
                         period);
        if (m_filter.check)
            m_deposited = TSums(QStringLiteral("SELECT in_yymm, in_ilno, in_cgmt FROM me653t "
                                               "WHERE in_yymm BETWEEN :p_st AND :p_en AND in_ipst = '*'"),
                                period);

        // The projects with only the columns the record takes, under the query's conditions.
        TBinds binds = query.binds;
        QStringList items;
        for (const QString &a : read)
            items << QStringLiteral("v.") + a;
        const QString none = QStringLiteral("CAST(NULL AS DOUBLE PRECISION)");
        m_rows.emplace(QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                           projectSource(none, none) + whereOf(query.conditions, 1, &binds),
                       binds);
        for (TFieldOf &f : m_fields)
            if (f.eval == TEval::Column)
                f.type = m_rows->type(f.column);
    }

    bool next() override
    {
        if (m_statement)
            return m_statement->next();
        if (!m_rows->next())
            return false;
        const bool keyed = projectKey(*m_rows, 0, 1, &m_key);
        m_agencySum = keyed ? m_agency.find(m_key) : nullptr;
        m_depositedSum = keyed && m_filter.check ? m_deposited.find(m_key) : nullptr;
        return true;
    }

    QMetaType type(int field) const override { return m_statement ? m_statement->type(field) : m_fields[size_t(field)].type; }

    bool isNull(int field) const override
    {
        if (m_statement)
            return m_statement->isNull(field);
        const TFieldOf &f = m_fields[size_t(field)];
        switch (f.eval) {
        case TEval::Column:
        case TEval::Year:
        case TEval::Month:
            return m_rows->isNull(f.column);
        case TEval::Billed:
            return billed() == nullptr;
        case TEval::Agency:
            return m_agencySum == nullptr;
        default:
            return false;
        }
    }

    double number(int field) const override
    {
        if (m_statement)
            return m_statement->number(field);
        const TFieldOf &f = m_fields[size_t(field)];
        switch (f.eval) {
        case TEval::Column:
            return m_rows->number(f.column);
        case TEval::Billed:
            return orZero(billed());
        case TEval::Agency:
            return orZero(m_agencySum);
        case TEval::Nasu:
            return orZero(billed()) - orZero(m_agencySum);
        default:
            return value(field).toDouble();
        }
    }

    QString text(int field) const override
    {
        if (m_statement)
            return m_statement->text(field);
        const TFieldOf &f = m_fields[size_t(field)];
        switch (f.eval) {
        case TEval::Column:
            return m_rows->text(f.column);
        case TEval::Year:
        case TEval::Month: {
            if (m_rows->isNull(f.column))
                return QString();
            const char *data;
            int size;
            if (bytes(field, &data, &size))
                return QString::fromUtf8(data, size);
            const QByteArray all = m_rows->text(f.column).toUtf8();
            const auto [at, n] = part(f, all.constData(), int(all.size()));
            return QString::fromUtf8(all.constData() + at, n);
        }
        case TEval::Level:
            return m_level;
        default:
            return value(field).toString();
        }
    }

    QVariant value(int field) const override
    {
        if (m_statement)
            return m_statement->value(field);
        const TFieldOf &f = m_fields[size_t(field)];
        switch (f.eval) {
        case TEval::Column:
            return m_rows->value(f.column);
        case TEval::Year:
        case TEval::Month:
        case TEval::Level:
            return isNull(field) ? QVariant(f.type) : QVariant(text(field));
        default:
            return isNull(field) ? QVariant(f.type) : QVariant(number(field));
        }
    }

    bool bytes(int field, const char **data, int *size) const override
    {
        if (m_statement)
            return m_statement->bytes(field, data, size);
        const TFieldOf &f = m_fields[size_t(field)];
        switch (f.eval) {
        case TEval::Column:
            return m_rows->bytes(f.column, data, size);
        case TEval::Year:
        case TEval::Month: {
            if (!m_rows->bytes(f.column, data, size))
                return false;
            const auto [at, n] = part(f, *data, *size);
            *data += at;
            *size = n;
            return true;
        }
        case TEval::Level:
            *data = m_levelBytes.constData();
            *size = int(m_levelBytes.size());
            return true;
        default:
            return false;
        }
    }

private:
    enum class TEval {
        Column, // a project column as read
        Year,   // SUBSTRING(yymm FROM 1 FOR 4)
        Month,  // SUBSTRING(yymm FROM 5 FOR 2)
        Level,  // the detail level's code
        Billed, // the billed amount: the ad cost, or the deposited billing lines' sum
        Agency, // the sum of the agency amounts
        Nasu,   // billed less agency, an empty one as 0
    };
    struct TFieldOf {
        TEval eval;
        int column = -1; // the project column read
        QMetaType type;
    };

    // The billed amount as a sum: the ad cost read, or the deposited lines' sum; null: Null.
    const TSum *billed() const
    {
        if (m_filter.check)
            return m_depositedSum;
        if (m_rows->isNull(m_amnt))
            return nullptr;
        m_cost = {m_rows->number(m_amnt), true};
        return &m_cost;
    }
    static double orZero(const TSum *s) { return s ? s->sum : 0.0; }

    // Where the year's or the month's characters lie in the project's month.
    static std::pair<int, int> part(const TFieldOf &f, const char *data, int size)
    {
        return f.eval == TEval::Year ? characters(data, size, 0, 4) : characters(data, size, 4, 2);
    }

    const TFilter m_filter;
    std::vector<TFieldOf> m_fields;
    QString m_level;
    QByteArray m_levelBytes;
    int m_amnt = -1;
    TSums m_agency, m_deposited;
    std::optional<FbFetch::TRows> m_rows;
    std::optional<FbFetch::TRows> m_statement; // the statement's own rows, for a search narrowed beyond the period
    std::string m_key;
    const TSum *m_agencySum = nullptr, *m_depositedSum = nullptr;
    mutable TSum m_cost;
};

LevelReport::TTable runProjects(const TFilter &f, const TQuery &q, const QStringList &leading)
{
    const FbFetch::TSnapshot snapshot; // projects, lines and names of one moment
    TProjectRows rows(f);
    return LevelReport::build(q, moneyFields(), leading, rows);
}

} // namespace

QStringList moneyFields()
{
    return {"AMNT", "VAMT", "HPMT", "CGMT", "WJMT", "NASU", "MISU", "AMVT", "AMTT", "DHMT", "DHVT", "DHTT", "HNMT"};
}

LevelReport::TTable settlement(const TFilter &f)
{
    TBinds binds;
    const QString cgmt = f.check ? QStringLiteral("COALESCE(") + deposited() + QStringLiteral(", 0)") : QStringLiteral("p.in_amnt");
    const QString sql = QStringLiteral("SELECT ") +
                        projectItems({}, {projectNumber() + QStringLiteral(" AS PRNO"), kNasu + QStringLiteral(" AS NASU")}) +
                        QStringLiteral(" FROM ") +
                        projectSource(cgmt, QStringLiteral("COALESCE(") + agency(f.check) + QStringLiteral(", 0)")) +
                        whereOf(projectConditions(f, TPersonRule::Strict), 1, &binds) + QStringLiteral(" ORDER BY v.YYMM, v.ILNO");
    return LevelReport::run(sql, binds, moneyFields(), namesIn(kProjectFields));
}

LevelReport::TTable receivables(const TFilter &f)
{
    TBinds binds;
    const QMap<QString, QString> zero{{"AMNT", "COALESCE(v.AMNT, 0)"}, {"VAMT", "COALESCE(v.VAMT, 0)"}, {"HPMT", "COALESCE(v.HPMT, 0)"}};
    QString where = whereOf(projectConditions(f, TPersonRule::Strict), 1, &binds);
    // A project that has deposited more than its ad cost keeps its negative receivable.
    if (f.check)
        where += QStringLiteral(" AND COALESCE(v.AMNT, 0) - v.CGMT <> 0");
    const QString sql =
        QStringLiteral("SELECT ") +
        projectItems(zero, {projectNumber() + QStringLiteral(" AS PRNO"), kNasu + QStringLiteral(" AS NASU"),
                            QStringLiteral("COALESCE(v.AMNT, 0) - v.CGMT AS MISU"), QStringLiteral("v.YJDT AS YJDT")}) +
        QStringLiteral(" FROM ") +
        projectSource(QStringLiteral("COALESCE(") + deposited() + QStringLiteral(", 0)"),
                      QStringLiteral("COALESCE(") + agency(true) + QStringLiteral(", 0)"),
                      QStringLiteral("(SELECT MAX(b.in_yjdt) FROM me653t b WHERE b.in_yymm = p.in_yymm AND b.in_ilno = p.in_ilno) AS YJDT, ")) +
        where + QStringLiteral(" ORDER BY v.YYMM, v.ILNO");
    return LevelReport::run(sql, binds, moneyFields(), namesIn(kProjectFields));
}

LevelReport::TQuery byAdvertiserQuery(const TFilter &f)
{
    return projectLevels(f, {"CGMT", "WJMT"}, QStringLiteral("CLCD"), QStringLiteral("CLNM"), QStringLiteral("소   계 "));
}

LevelReport::TQuery byPersonQuery(const TFilter &f)
{
    const bool sales = f.dmku == QLatin1String("2");
    return projectLevels(f, {"AMNT", "VAMT", "HPMT", "CGMT", "WJMT"}, sales ? QStringLiteral("SLSB") : QStringLiteral("AESB"),
                         sales ? QStringLiteral("SLNM") : QStringLiteral("AENM"), QStringLiteral("소    계"));
}

LevelReport::TQuery byAgencyQuery(const TFilter &f)
{
    TQuery q;
    q.source = QStringLiteral(
                   "(SELECT l.in_yymm AS YYMM, l.in_ilno AS ILNO, l.in_lino AS LINO, l.in_word AS WORD, l.in_desc AS TDESC, "
                   "l.in_wjcd AS WJCD, CAST(NULL AS VARCHAR(100)) AS WJNM, l.in_amnt AS AMNT, l.in_amvt AS AMVT, l.in_amtt AS AMTT, "
                   "l.in_dhmt AS DHMT, l.in_dhvt AS DHVT, l.in_dhtt AS DHTT, l.in_susu AS NASU, "
                   "CASE l.in_jinh WHEN '0' THEN ") +
               text("진행") + QStringLiteral(" WHEN '1' THEN ") + text("환불") + QStringLiteral(" WHEN '2' THEN ") + text("일부환불") +
               QStringLiteral(" END AS JINH, l.in_dyyk AS DYYK, CAST(NULL AS VARCHAR(100)) AS DYNM, CASE WHEN l.in_jist = '*' THEN ") + text("OK") +
               QStringLiteral(" WHEN COALESCE(l.in_jist, '') = '' THEN ") + text(" ") +
               QStringLiteral(" END AS JIST, l.in_jidt AS JIDT, CASE l.in_jiku WHEN '0' THEN ") + text("선지급") +
               QStringLiteral(" WHEN '1' THEN ") + text("후지급") + QStringLiteral(" END AS JIKU, CASE l.in_sgku WHEN '0' THEN ") +
               text("발행") + QStringLiteral(" WHEN '1' THEN ") + text("미발행") +
               QStringLiteral(" END AS SGKU "
                   "FROM me652t l) v");
    q.levelAlias = QStringLiteral("SRT");
    q.columns = monthColumns();
    for (const char *a : {"ILNO", "LINO", "WORD", "WJCD", "WJNM"})
        q.columns << plain(a);
    for (const char *a : {"AMNT", "AMVT", "AMTT", "DHMT", "DHVT", "DHTT", "NASU"})
        q.columns << summed(a);
    for (const char *a : {"JINH", "DYNM", "JIST", "JIDT", "JIKU", "SGKU", "TDESC"})
        q.columns << plain(a);
    TLevel detail;
    detail.code = "1";
    detail.detail = true;
    TLevel sub;
    sub.code = "2";
    sub.grouped = QStringList{"YYY", "MMM", "YY", "MM", "WJCD"};
    sub.fixed.insert("WJNM", "소   계");
    TLevel grand;
    grand.code = "3";
    grand.fixed = {{"YYY", "9999"}, {"MMM", "13"}, {"WJNM", "전 체 계"}};
    q.levels = {detail, sub, grand};
    q.conditions << TCondition{QStringLiteral("v.YYMM BETWEEN :p_in_yymm_st%1 AND :p_in_yymm_en%1"),
                               {{":p_in_yymm_st", f.start}, {":p_in_yymm_en", f.end}}};
    if (!f.ygyk.isEmpty())
        q.conditions << TCondition{QStringLiteral("v.DYYK = :p_in_dyyk%1"), {{":p_in_dyyk", f.ygyk}}};
    if (!f.clcd.isEmpty())
        q.conditions << TCondition{QStringLiteral("v.WJCD = :p_in_wjcd%1"), {{":p_in_wjcd", f.clcd}}};
    q.select = LevelReport::allColumns(q);
    // The agency's and the area's names by their codes, read once per code.
    q.columns << plain("DYYK");
    for (LevelReport::TItem &it : q.select)
        if (it.alias == QLatin1String("WJNM"))
            it = LevelReport::named(it.alias, {"client", "ad_clnm", {{"ad_clcd", "WJCD"}}}, ownCell());
        else if (it.alias == QLatin1String("DYNM"))
            it = LevelReport::named(it.alias, {"me505t", "in_cdnm", {{"in_code", "DYYK"}}, "in_kubn = '1'"}, ownCell());
    q.order = QStringList{"u.YYY", "u.MMM", "u.WJCD", "u.SRT", "u.ILNO", "u.LINO"};
    return q;
}

LevelReport::TTable byAdvertiser(const TFilter &f, const QStringList &leading) { return runProjects(f, byAdvertiserQuery(f), leading); }
LevelReport::TTable byPerson(const TFilter &f, const QStringList &leading) { return runProjects(f, byPersonQuery(f), leading); }

std::unique_ptr<LevelReport::TRowSource> projectRows(const TFilter &f) { return std::make_unique<TProjectRows>(f); }
LevelReport::TTable byAgency(const TFilter &f, const QStringList &leading) { return runQuery(byAgencyQuery(f), leading); }

LevelReport::TTable byKeyword(const TFilter &f)
{
    TBinds binds;
    const QList<TCondition> conds = projectConditions(f, TPersonRule::OtherIsSales);
    const QString source = projectSource(deposited(), agency(true));
    const bool inCharge = f.dmku == QLatin1String("1");
    const QString hasClient = QStringLiteral("COALESCE(v.CLCD, '') <> ''");
    QString sql =
        QStringLiteral("SELECT CAST('A' AS VARCHAR(1)) AS SRT, v.YYMM AS YYMM, ") + kYear + QStringLiteral(" AS YY, ") + kMonth +
        QStringLiteral(" AS MM, v.ILNO AS ILNO, CAST('000' AS VARCHAR(3)) AS LINO, v.KUBN AS KUBN, v.KUNM AS KUNM, "
                       "v.YGYK AS YGYK, v.YGNM AS YGNM, v.TDESC AS WORD, v.CLCD AS CLCD, v.CLNM AS CLNM, v.BRCD AS BRCD, "
                       "v.BRNM AS BRNM, v.AMNT AS AMNT, v.CGMT AS CGMT, CAST(' ' AS VARCHAR(5)) AS DHCD, "
                       "CAST(NULL AS VARCHAR(100)) AS DHNM, v.WJMT AS DHMT, CASE WHEN ") +
        hasClient + QStringLiteral(" THEN ") + kNasu + QStringLiteral(" ELSE 0 END AS NASU, ") +
        (inCharge ? QStringLiteral("v.AESB AS SLSB") : QStringLiteral("v.SLSB AS SLSB")) +
        QStringLiteral(", sn.pe_name AS SLNM, v.SLDT AS SLDT FROM ") + source + QStringLiteral(" LEFT JOIN pe101t sn ON sn.pe_sabn = ") +
        (inCharge ? QStringLiteral("v.AESB") : QStringLiteral("v.SLSB")) + whereOf(conds, 1, &binds);
    if (!f.check)
        sql += QStringLiteral(" UNION ALL SELECT 'B', l.in_yymm, SUBSTRING(l.in_yymm FROM 1 FOR 4), SUBSTRING(l.in_yymm FROM 5 FOR 2), "
                              "l.in_ilno, l.in_lino, v.KUBN, v.KUNM, v.YGYK, v.YGNM, l.in_word, v.CLCD, v.CLNM, v.BRCD, v.BRNM, "
                              "0, 0, l.in_wjcd, wj.ad_clnm, l.in_dhmt, CASE WHEN ") +
               hasClient + QStringLiteral(" THEN 0 - COALESCE(l.in_dhmt, 0) ELSE 0 END, ' ', NULL, ' ' FROM ") + source +
               QStringLiteral(" JOIN me652t l ON l.in_yymm = v.YYMM AND l.in_ilno = v.ILNO "
                              "LEFT JOIN client wj ON wj.ad_clcd = l.in_wjcd") +
               whereOf(conds, 2, &binds);
    sql = QStringLiteral("SELECT u.* FROM (") + sql +
          QStringLiteral(") u ORDER BY u.YYMM, u.CLCD, u.BRCD, u.YGYK, u.ILNO, u.SRT, u.LINO");
    // The project's names by its codes, on its keyword lines too; the person's name and the
    // agency's stay joined, as the rows without one carry a blank code that names nothing.
    return LevelReport::run(sql, binds, moneyFields(), namesIn({"KUNM", "YGNM", "CLNM", "BRNM"}));
}

// The receivable rows of banner, keyword and viral in one shape.
QString receivableRows(const TFilter &f, TBinds *binds)
{
    int n = 0;
    // The period (and the advertiser) of one source, its parameters numbered apart.
    auto cond = [&](const QString &period, const QString &client) {
        const QString k = QString::number(++n);
        QString s = period + QStringLiteral(" BETWEEN :p_in_yymm_st") + k + QStringLiteral(" AND :p_in_yymm_en") + k;
        binds->push_back({":p_in_yymm_st" + k, f.start});
        binds->push_back({":p_in_yymm_en" + k, f.end});
        if (!f.clcd.isEmpty()) {
            s += QStringLiteral(" AND ") + client + QStringLiteral(" = :p_in_clcd") + k;
            binds->push_back({":p_in_clcd" + k, f.clcd});
        }
        return s;
    };
    const QString banner =
        QStringLiteral(
            "SELECT CAST('A' AS VARCHAR(1)) AS SRT, CAST('배너' AS VARCHAR(10)) AS SRTNM, "
            "SUBSTRING(p.in_prno FROM 1 FOR 4) AS YY, SUBSTRING(p.in_prno FROM 5 FOR 2) AS MM, "
            "SUBSTRING(p.in_prno FROM 1 FOR 4) || '-' || SUBSTRING(p.in_prno FROM 5 FOR 2) || '-' || SUBSTRING(p.in_prno FROM 7 FOR 3) "
            "AS PRNO, p.in_clcd AS CLCD, COALESCE(SUM(l.in_cgmt), 0) AS AMNT, COALESCE(SUM(l.in_cgvt), 0) AS VAMT, "
            "COALESCE(SUM(l.in_cgmt), 0) + COALESCE(SUM(l.in_cgvt), 0) AS HPMT, CAST(0 AS DOUBLE PRECISION) AS HNMT, "
            "COALESCE(SUM(CASE WHEN l.in_cgst = '*' THEN COALESCE(l.in_cgmt, 0) + COALESCE(l.in_cgvt, 0) END), 0) AS CGMT, "
            "CAST(p.in_desc AS VARCHAR(200)) AS TDESC, CAST(' ' AS VARCHAR(200)) AS BIGO "
            "FROM me510t p LEFT JOIN me530t l ON l.in_prno = p.in_prno AND l.in_dtno = '00' WHERE ") +
        cond(QStringLiteral("SUBSTRING(p.in_prno FROM 1 FOR 6)"), QStringLiteral("p.in_clcd")) +
        QStringLiteral(" GROUP BY p.in_prno, p.in_clcd, p.in_desc");
    // A billed keyword amount counts with its VAT, a missing VAT as 0, so that a billed row
    // leaves no receivable behind.
    const QString keyword =
        QStringLiteral("SELECT 'B', '키워드', SUBSTRING(k.YYMM FROM 1 FOR 4), SUBSTRING(k.YYMM FROM 5 FOR 2), ' ', k.CLCD, "
                       "SUM(k.AMNT), SUM(k.VAMT), SUM(k.AMNT) + SUM(k.VAMT), SUM(k.HNMT), SUM(k.CGMT), ' ', ' ' FROM ("
                       "SELECT in_yymm AS YYMM, in_clcd AS CLCD, COALESCE(in_cgmt, 0) AS AMNT, COALESCE(in_cgvt, 0) AS VAMT, "
                       "COALESCE(in_hnmt, 0) AS HNMT, CASE WHEN in_cgst = '2' AND in_cgmt <> 0 THEN in_cgmt + COALESCE(in_cgvt, 0) "
                       "ELSE 0 END AS CGMT FROM me610t WHERE ") +
        cond(QStringLiteral("in_yymm"), QStringLiteral("in_clcd")) +
        QStringLiteral(" UNION ALL SELECT in_yymm, in_clcd, COALESCE(in_wjmt, 0), COALESCE(in_wjvt, 0), 0, "
                       "CASE WHEN in_wjmt <> 0 THEN in_wjmt + COALESCE(in_wjvt, 0) ELSE 0 END FROM me620t WHERE in_cgst = '2' AND ") +
        cond(QStringLiteral("in_yymm"), QStringLiteral("in_clcd")) + QStringLiteral(") k GROUP BY k.YYMM, k.CLCD");
    const QString viral =
        QStringLiteral("SELECT 'C', '바이럴', SUBSTRING(p.in_yymm FROM 1 FOR 4), SUBSTRING(p.in_yymm FROM 5 FOR 2), "
                       "SUBSTRING(p.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(p.in_yymm FROM 5 FOR 2) || '-' || p.in_ilno, "
                       "p.in_clcd, COALESCE(p.in_amnt, 0), COALESCE(p.in_vamt, 0), COALESCE(p.in_amtt, 0), "
                       "COALESCE((SELECT SUM(b.in_cgmt) FROM me653t b WHERE b.in_yymm = p.in_yymm AND b.in_ilno = p.in_ilno "
                       "AND COALESCE(TRIM(b.in_sbno), '') <> ''), 0), "
                       "COALESCE((SELECT SUM(COALESCE(b.in_cgmt, 0) + COALESCE(b.in_cgvt, 0)) FROM me653t b "
                       "WHERE b.in_yymm = p.in_yymm AND b.in_ilno = p.in_ilno AND b.in_ipst = '*'), 0), "
                       "p.in_desc, p.in_bigo FROM me651t p WHERE ") +
        cond(QStringLiteral("p.in_yymm"), QStringLiteral("p.in_clcd"));
    return banner + QStringLiteral(" UNION ALL ") + keyword + QStringLiteral(" UNION ALL ") + viral;
}

LevelReport::TQuery onlineReceivablesQuery(const TFilter &f)
{
    TQuery q;
    q.source = QStringLiteral("(") + receivableRows(f, &q.binds) + QStringLiteral(") r");
    q.levelAlias.clear();
    for (const char *a : {"SRT", "SRTNM", "YY", "MM", "PRNO", "CLCD", "TDESC", "BIGO"})
        q.columns << TColumn{a, a};
    for (const char *a : {"AMNT", "VAMT", "HPMT", "HNMT", "CGMT"})
        q.columns << TColumn{a, a, LevelReport::sum()};
    TLevel detail;
    detail.code = "1";
    detail.detail = true;
    // The advertiser's subtotal over its rows of all three media.
    TLevel client;
    client.code = "Y";
    client.grouped = QStringList{"CLCD"};
    client.fixed = {{"SRT", "Y"}};
    q.levels = {detail, client};
    q.select = {LevelReport::item("SRT"), LevelReport::item("SRTNM"), LevelReport::item("YY"), LevelReport::item("MM"),
                LevelReport::item("PRNO"), LevelReport::item("CLCD"),
                LevelReport::item("CLNM", QStringLiteral("CASE WHEN u.SRT = 'Y' THEN '광고주 계' ELSE cl.ad_clnm END"),
                                  LevelReport::constant(QStringLiteral("광고주 계"))),
                LevelReport::item("AMNT"), LevelReport::item("VAMT"), LevelReport::item("HPMT"), LevelReport::item("HNMT"),
                LevelReport::item("CGMT"),
                LevelReport::item("MISU", QStringLiteral("u.HPMT - u.HNMT - u.CGMT"),
                                  [](const LevelReport::TLevelRow &r) -> QVariant {
                                      const QVariant hp = r.cell("HPMT"), hn = r.cell("HNMT"), cg = r.cell("CGMT");
                                      if (hp.isNull() || hn.isNull() || cg.isNull())
                                          return {};
                                      return hp.toDouble() - hn.toDouble() - cg.toDouble();
                                  }),
                LevelReport::item("TDESC"), LevelReport::item("BIGO")};
    q.joins = {QStringLiteral("LEFT JOIN client cl ON cl.ad_clcd = u.CLCD")};
    q.order = {"u.CLCD", "u.SRT", "u.YY", "u.MM", "u.PRNO"};
    return q;
}

LevelReport::TTable onlineReceivables(const TFilter &f, const QStringList &leading)
{
    return runQuery(onlineReceivablesQuery(f), leading);
}

} // namespace ViralReport
