#include "online/reports/BannerRows.h"

#include "core/db/FbFetch.h"
#include "core/db/HeldTexts.h"
#include "core/db/CellValue.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <stdexcept>
#include <optional>
#include <vector>

namespace BannerRows {

namespace {

const char *const kNames[kColumns] = {
    "prno", "ilno", "dtno", "kubn", "yymm", "clcd", "cgcd", "mscd", "mecd", "dhcd", "bncd", "tmcd",
    "sabn", "jong", "srt",  "neyg", "cgmt", "cgvt", "cgtt", "jsmt", "jsvt", "jstt", "susu", "sumt",
    "sutt", "dhmt", "dhvt", "dhtt", "nasu", "tdate", "cgdt", "jigb", "brcd", "chmt", "chtt"};

// a + b as the engine adds two DOUBLE PRECISION values: Null when either is.
QVariant plus(const QVariant &a, const QVariant &b, double sign = 1)
{
    if (isNullValue(a) || isNullValue(b))
        return nullNumber();
    return numberValue(a) + sign * numberValue(b);
}

// The latest billing date of a line or a project among the rows read, and whether one of
// them is dated in the period or after it.
struct TDates {
    QVariant latest = nullText();
    bool in = false, after = false;
    void add(const QVariant &cgdt, bool inPeriod)
    {
        if (isNullValue(cgdt))
            return;
        (inPeriod ? in : after) = true;
        // MAX keeps the first of values the engine finds equal.
        if (isNullValue(latest) || padless(cgdt.toString()) > padless(latest.toString()))
            latest = cgdt;
    }
};

struct TProject {
    QVariant clcd, bncd, tmcd, sabn, brcd;
};

// The dates of a project's rows: of the whole project and of each line. A project has few
// lines: they are found by a look along them, through an index once they are many.
struct TProjectDates {
    TDates all;
    std::vector<std::pair<QString, TDates>> lines; // by line number without its trailing blanks
    QHash<QString, int> index;
    int last = -1;                                  // the line found before

    TDates *line(const QString &ilno, bool add)
    {
        if (last >= 0 && lines[size_t(last)].first == ilno)
            return &lines[size_t(last)].second;
        int at = -1;
        if (!index.isEmpty()) {
            at = index.value(ilno, -1);
        } else {
            for (size_t i = 0; i < lines.size() && at < 0; ++i)
                if (lines[i].first == ilno)
                    at = int(i);
        }
        if (at < 0) {
            if (!add)
                return nullptr;
            at = int(lines.size());
            lines.emplace_back(ilno, TDates{});
            if (!index.isEmpty() || lines.size() > 32)
                for (size_t i = index.size(); i < lines.size(); ++i)
                    index.insert(lines[i].first, int(i));
        }
        last = at;
        return &lines[size_t(at)].second;
    }
};

// The parts of the view, in its order.
enum TPart { Billing, After, Purchase, Provisional, Advance, Done };

// A view column's base column in a part, or what the part gives in its place.
struct TSource {
    const char *column = nullptr; // the base column
    const char *literal = nullptr; // a text literal
    bool zero = false;            // the amount 0
};

} // namespace

QString nameOf(int column) { return QString::fromLatin1(kNames[column]); }

const QVariant &nullText()
{
    static const QVariant v{QMetaType::fromType<QString>()};
    return v;
}
const QVariant &nullNumber()
{
    static const QVariant v{QMetaType::fromType<double>()};
    return v;
}

QString padless(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return n == s.size() ? s : s.left(n);
}

QVariant wholeWon(const QVariant &amount)
{
    static const QVariant null{QMetaType::fromType<qlonglong>()};
    if (isNullValue(amount))
        return null;
    const double d = numberValue(amount);
    return qlonglong(d > 0 ? d + 0.5 + 1e-14 : d - 0.5 - 1e-14);
}

struct TReader::TImpl {
    TPeriod period;
    std::array<bool, kColumns> need{};
    QHash<QString, TProject> projects;
    QHash<QString, TProjectDates> dates;
    // The project of the row before, found again without a look-up (the rows of a table
    // come project by project as they were entered).
    QString lastKey, lastProjectKey;
    TProjectDates *lastDates = nullptr;
    const TProject *lastProject = nullptr;
    // How a part's rows are made of the current statement's fields.
    struct TLayout {
        std::array<QVariant, kColumns> literals;
        std::array<int, kColumns> at{};      // the statement's field of a view column's base, -1 none
        std::array<TSource, kColumns> source{};
        int flagAt = -1;
    };
    TPart part = Billing;
    // The billing and purchase rows read in one scan of ME530T (a period of months without
    // billing dates: neither part needs the other's rows first), each row of its own part.
    bool oneScan = false;
    TPart rowPart = Billing;
    std::array<TLayout, 2> layouts;        // the part's; in one scan the billing and purchase rows'
    const TLayout *layout = &layouts[0];
    // The layout the row before was made by, where it was made: its texts that did not
    // change are the row's already. Null after a row left out, or a new statement.
    const TLayout *madeBy = nullptr;
    std::optional<FbFetch::TRows> rows;
    FbFetch::THeldTexts texts;             // the statement's texts, decoded where they change
    std::vector<uint8_t> doubles;          // per field of the statement: an amount (a double)
    int prnoAt = -1, ilnoAt = -1, dtnoAt = -1, cgdtAt = -1;
    std::array<QVariant, kColumns> v;
    bool noRows = false;

    static TSource sourceOf(TPart part, int c);
    void open(TPart p);
    bool fill();
};

// The view's definition, part by part (system/views.sql).
TSource TReader::TImpl::sourceOf(TPart part, int c)
{
    auto base = [](const char *col) { return TSource{col}; };
    auto lit = [](const char *text) { return TSource{nullptr, text}; };
    const TSource zero{nullptr, nullptr, true};
    switch (c) {
    case Prno: return base("in_prno");
    case Ilno: return base("in_ilno");
    case Dtno: return part == Advance ? lit(" ") : base("in_dtno");
    case Kubn: return base("in_kubn");
    case Yymm: return base("in_yymm");
    case Cgcd: return part == Billing || part == Purchase ? base("in_cgcd") : lit(" ");
    case Mscd: return base("in_mscd");
    case Mecd: return base("in_mecd");
    case Dhcd: return part == Purchase ? base("in_dhcd") : lit(" ");
    case Jong: return lit(part == Billing ? "CG" : part == Purchase ? "JS" : part == Provisional ? "GS" : "SN");
    case Srt: return lit(part == Provisional ? "3" : part == Advance ? "4" : "1");
    case Neyg: return base("in_desc");
    case Cgmt: return part == Billing ? base("in_cgmt") : zero;
    case Cgvt: return part == Billing ? base("in_cgvt") : zero;
    case Jsmt: return part == Billing ? zero : base(part == Provisional ? "in_wjmt2" : "in_wjmt");
    case Jsvt: return part == Billing ? zero : base(part == Provisional ? "in_wjvt2" : "in_wjvt");
    case Susu: return part == Purchase ? base("in_sumt") : zero;
    case Sumt: return part == Purchase ? base("in_suvt") : zero;
    case Dhmt: return part == Purchase ? base("in_dhmt") : zero;
    case Dhvt: return part == Purchase ? base("in_dhvt") : zero;
    case Tdate: return base(part == Billing ? "in_cgdt" : part == Provisional ? "in_jidt2" : "in_jidt");
    case Chmt:
    case Chtt: return zero;
    default: return {}; // computed or joined
    }
}

void TReader::TImpl::open(TPart p)
{
    part = p;
    rows.reset();
    if (p == Done)
        return;
    QStringList cols;
    auto add = [&](const QString &col) {
        const qsizetype i = cols.indexOf(col);
        if (i >= 0)
            return int(i);
        cols << col;
        return int(cols.size() - 1);
    };
    prnoAt = add(QStringLiteral("in_prno"));
    ilnoAt = add(QStringLiteral("in_ilno"));
    dtnoAt = cgdtAt = -1;
    std::array<bool, kColumns> want = need;
    // What the computed columns are made of.
    if (want[Cgtt])
        want[Cgmt] = want[Cgvt] = true;
    if (want[Jstt])
        want[Jsmt] = want[Jsvt] = true;
    if (want[Sutt])
        want[Susu] = want[Sumt] = true;
    if (want[Dhtt])
        want[Dhmt] = want[Dhvt] = true;
    if (want[Nasu])
        want[Cgmt] = want[Jsmt] = want[Susu] = want[Dhmt] = true;
    lastDates = nullptr;
    madeBy = nullptr;
    const bool dated = period.given || need[Cgdt];
    oneScan = p == Billing && !dated && period.months;
    rowPart = p;
    auto lay = [&](TLayout &l, TPart of) {
        for (int c = 0; c < kColumns; ++c) {
            const TSource s = sourceOf(of, c);
            l.source[size_t(c)] = s;
            l.literals[size_t(c)] = s.literal ? QVariant(QString::fromLatin1(s.literal)) : QVariant();
            l.at[size_t(c)] = want[size_t(c)] && s.column ? add(QString::fromLatin1(s.column)) : -1;
        }
        l.flagAt = want[Jigb] ? add(QString::fromLatin1(of == Billing ? "in_cgst" : of == Provisional ? "in_jist2" : "in_jist")) : -1;
    };
    lay(layouts[0], p);
    layout = &layouts[0];
    if (oneScan) {
        lay(layouts[1], Purchase);
        dtnoAt = add(QStringLiteral("in_dtno"));
    }
    TBinds binds;
    QString where;
    if (oneScan) {
        // Every row of the months: a billing row is one of line '00', the others are purchase rows.
    } else if (p == Billing && !dated) {
        where = QStringLiteral(" WHERE in_dtno = '00'");
    } else if (p == Billing) {
        // Every row dated in the period: the billing rows of the period, and the dates that
        // make each line's and project's latest one.
        dtnoAt = add(QStringLiteral("in_dtno"));
        cgdtAt = add(QStringLiteral("in_cgdt"));
        if (period.given) {
            where = QStringLiteral(" WHERE in_cgdt BETWEEN :p_st AND :p_en");
            binds = {{":p_st", period.start}, {":p_en", period.end}};
        }
    } else if (p == After) {
        // The lines and projects with a row dated after the period: their latest date is not in it.
        if (!period.given)
            return open(Purchase);
        rows.emplace(QStringLiteral("SELECT in_prno, in_ilno FROM me530t WHERE in_cgdt > :p_en"), TBinds{{":p_en", period.end}});
        texts.reset(*rows);
        doubles.assign(size_t(rows->columns()), 0);
        return;
    } else if (p != Advance) {
        where = QStringLiteral(" WHERE in_dtno <> '00'");
    }
    if (period.months) {
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                 QStringLiteral("in_yymm >= :p_ym_st AND in_yymm <= :p_ym_en");
        binds.push_back({":p_ym_st", period.firstMonth});
        binds.push_back({":p_ym_en", period.lastMonth});
    }
    const char *table = p == Billing || p == Purchase ? "me530t" : p == Provisional ? "me540t" : "me550t";
    rows.emplace(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + QLatin1String(table) + where,
                 binds);
    texts.reset(*rows);
    doubles.assign(size_t(rows->columns()), 0);
    for (int f = 0; f < rows->columns(); ++f)
        doubles[size_t(f)] = rows->type(f) == QMetaType::fromType<double>();
}

// The current base row as the view's row; false where the view has no such row.
bool TReader::TImpl::fill()
{
    const FbFetch::TRows &r = *rows;
    texts.read(r);
    const TLayout *before = madeBy;
    madeBy = nullptr;
    // A field's value as Qt's driver gives it: a text the one held for the statement.
    auto cell = [this, &r](int field) {
        const QVariant &t = texts.value(field);
        return t.isValid() ? t : r.value(field);
    };
    auto text = [&](int field) { return cell(field).toString(); };
    if (oneScan) {
        // in_dtno = '00' and in_dtno <> '00' as the engine decides them: a Null is neither.
        if (r.isNull(dtnoAt))
            return false;
        rowPart = padless(text(dtnoAt)) == QLatin1String("00") ? Billing : Purchase;
        layout = &layouts[rowPart == Billing ? 0 : 1];
    }
    const TLayout &l = *layout;
    const bool sameMaking = before == layout;
    const QString prno = text(prnoAt);
    const QString projectKey = padless(prno);
    if (part == After) {
        if (!lastDates || projectKey != lastKey) {
            lastDates = &dates[projectKey];
            lastKey = projectKey;
        }
        lastDates->line(padless(text(ilnoAt)), true)->after = true;
        lastDates->all.after = true;
        return false;
    }
    if (part == Billing && cgdtAt < 0) {
        // No date asked for: the billing rows as they are.
    } else if (part == Billing) {
        const QVariant cgdt = cell(cgdtAt);
        const bool in = true;
        if (!lastDates || projectKey != lastKey) {
            lastDates = &dates[projectKey];
            lastKey = projectKey;
        }
        lastDates->line(padless(text(ilnoAt)), true)->add(cgdt, in);
        lastDates->all.add(cgdt, in);
        if (padless(text(dtnoAt)) != QLatin1String("00"))
            return false;
        v[Cgdt] = cgdt;
    } else if (period.given || need[Cgdt]) {
        if (!lastDates || projectKey != lastKey) {
            const auto it = dates.find(projectKey);
            lastDates = it == dates.end() ? nullptr : &it.value();
            lastKey = projectKey;
        }
        const TDates *d = !lastDates ? nullptr : part == Purchase ? lastDates->line(padless(text(ilnoAt)), false) : &lastDates->all;
        // The latest date must fall in the period: one in it and none after it.
        if (period.given && (!d || !d->in || d->after))
            return false;
        v[Cgdt] = d ? d->latest : nullText();
    }
    for (int c = 0; c < kColumns; ++c) {
        if (!need[size_t(c)] && c != Cgmt && c != Cgvt && c != Jsmt && c != Jsvt && c != Susu && c != Sumt && c != Dhmt && c != Dhvt)
            continue;
        const TSource &s = l.source[size_t(c)];
        QVariant &out = v[size_t(c)];
        if (const int f = l.at[size_t(c)]; f >= 0) {
            // A text is the statement's held one: rows that repeat it share one copy. An
            // amount goes into its cell in place.
            if (sameMaking && !texts.changed(f))
                continue;
            if (const QVariant &t = texts.value(f); t.isValid())
                setValue(out, t);
            else if (!doubles[size_t(f)])
                out = r.value(f);
            else if (r.isNull(f))
                setValue(out, nullNumber());
            else
                setNumberValue(out, r.number(f));
        }
        else if (s.literal)
            setValue(out, l.literals[size_t(c)]);
        else if (s.zero)
            setNumberValue(out, 0.0);
    }
    setValue(v[Prno], texts.value(prnoAt));
    if (need[Clcd] || need[Bncd] || need[Tmcd] || need[Sabn] || need[Brcd]) {
        static const TProject none{nullText(), nullText(), nullText(), nullText(), nullText()};
        if (!lastProject || projectKey != lastProjectKey) {
            const auto it = projects.constFind(projectKey);
            lastProject = it == projects.cend() ? &none : &it.value();
            lastProjectKey = projectKey;
        }
        const TProject &p = *lastProject;
        setValue(v[Clcd], p.clcd);
        setValue(v[Bncd], p.bncd);
        setValue(v[Tmcd], p.tmcd);
        setValue(v[Sabn], p.sabn);
        setValue(v[Brcd], p.brcd);
    }
    if (need[Cgtt])
        v[Cgtt] = plus(v[Cgmt], v[Cgvt]);
    if (need[Jstt])
        v[Jstt] = plus(v[Jsmt], v[Jsvt]);
    if (need[Sutt])
        v[Sutt] = plus(v[Susu], v[Sumt]);
    if (need[Dhtt])
        v[Dhtt] = plus(v[Dhmt], v[Dhvt]);
    if (need[Nasu])
        v[Nasu] = plus(plus(plus(v[Cgmt], v[Jsmt], -1), v[Susu]), v[Dhmt], -1);
    if (need[Jigb]) {
        const QVariant flag = cell(l.flagAt);
        const QString f = isNullValue(flag) ? QString() : padless(flag.toString());
        v[Jigb] = f == QLatin1String("*") ? QVariant(QStringLiteral("OK"))
                  : isNullValue(flag) || f.isEmpty() ? QVariant(QStringLiteral("NO"))
                                                 : nullText();
    }
    madeBy = layout;
    return true;
}

TReader::TReader(const TPeriod &period, const QList<int> &columns) : d(std::make_unique<TImpl>())
{
    d->period = period;
    for (int c : columns)
        d->need[size_t(c)] = true;
    // The months of a part leave out rows whose dates make another row's latest one.
    if (period.months && (period.given || d->need[Cgdt]))
        throw std::logic_error("banner rows: months with a billing date");
    if (d->need[Clcd] || d->need[Bncd] || d->need[Tmcd] || d->need[Sabn] || d->need[Brcd]) {
        FbFetch::TRows p(QStringLiteral("SELECT in_prno, in_clcd, in_aebn, in_aetm, in_aesb, in_brcd FROM me510t"));
        while (p.next())
            d->projects.insert(padless(p.text(0)), TProject{p.value(1), p.value(2), p.value(3), p.value(4), p.value(5)});
    }
    d->open(Billing);
}

TReader::~TReader() = default;

bool TReader::next()
{
    while (d->part != Done) {
        while (d->rows->next())
            if (d->fill())
                return true;
        // One scan has given the purchase rows with the billing ones.
        d->open(d->oneScan ? Provisional : TPart(d->part + 1));
    }
    return false;
}

const QVariant &TReader::value(int column) const { return d->v[size_t(column)]; }

bool TReader::billing() const { return d->rowPart == Billing; }

} // namespace BannerRows
