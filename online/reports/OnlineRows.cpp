#include "online/reports/OnlineRows.h"

#include "core/db/FbFetch.h"
#include "core/db/HeldTexts.h"
#include "core/report/BytesIndex.h"
#include "core/db/CellValue.h"
#include "online/reports/BannerRows.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace OnlineRows {

namespace {

const char *const kNames[kColumns] = {"yy",   "mm",   "prno", "clcd", "cgcd",  "brcd",  "mscd", "dhcd", "dess",
                                      "bncd", "tmcd", "sabn", "kubn", "cgst",  "cgmt",  "cgvt", "cgmt2", "cgvt2",
                                      "chmt", "chvt", "wjmt", "wjvt", "wjmt2", "wjvt2", "susu", "dhmt", "nasu"};

using BannerRows::nullNumber;
using BannerRows::nullText;

// The parts of a view, in its union's order.
enum TPart { KeywordBilling, KeywordSettlement, ViralBilling, ViralPayment, Done };

// How a part makes a view column of its base row.
struct TSource {
    enum TKind { None, Base, Text, Zero, Flagged, Minus, Part, Joined, Project };
    TKind kind = None;
    const char *a = nullptr;      // a base column (Minus: nullptr is the amount 0)
    const char *b = nullptr;      // Minus: what is taken off; Flagged: the amount; Joined: the second column
    const char *text = nullptr;   // Text: the literal; Flagged: the stamp that counts the amount
    int from = 0, length = 0;     // Part: SUBSTRING(a FROM from + 1 FOR length)
};

// The views' definitions, part by part (system/views.sql).
TSource sourceOf(TPart part, int c)
{
    using K = TSource;
    const bool settlement = part == KeywordSettlement, payment = part == ViralPayment;
    auto base = [](const char *col) { return K{K::Base, col}; };
    const K zero{K::Zero};
    if (part == KeywordBilling || part == KeywordSettlement) {
        switch (c) {
        case Yy: return K{K::Part, "in_yymm", nullptr, nullptr, 0, 4};
        case Mm: return K{K::Part, "in_yymm", nullptr, nullptr, 4, 2};
        case Clcd: return base("in_clcd");
        case Cgcd: return base("in_cgcd");
        case Brcd: return base("in_brcd");
        case Mscd: return base("in_mscd");
        case Dhcd: return settlement ? base("in_dhcd") : K{K::Text, nullptr, nullptr, " "};
        case Dess: return base("in_desc");
        case Bncd: return base("in_aebn");
        case Tmcd: return base("in_aetm");
        case Sabn: return base("in_aesb");
        case Kubn: return base("in_kubn");
        case Cgst: return base("in_cgst");
        case Cgmt: return settlement ? K{K::Flagged, "in_cgst", "in_wjmt", "2"} : base("in_cgmt");
        case Cgvt: return settlement ? K{K::Flagged, "in_cgst", "in_wjvt", "2"} : base("in_cgvt");
        case Chmt: return settlement ? zero : base("in_wjmt");
        case Chvt: return settlement ? zero : base("in_wjvt");
        case Wjmt: return settlement ? base("in_wjmt") : zero;
        case Wjvt: return settlement ? base("in_wjvt") : zero;
        case Susu: return settlement ? base("in_sumt") : zero;
        case Dhmt: return settlement ? base("in_dhmt") : zero;
        case Nasu: return settlement ? K{K::Minus, "in_sumt", "in_dhmt"} : zero;
        default: return {};
        }
    }
    switch (c) {
    case Yy: return K{K::Part, "in_yymm", nullptr, nullptr, 0, 4};
    case Mm: return K{K::Part, "in_yymm", nullptr, nullptr, 4, 2};
    case Prno: return K{K::Joined, "in_yymm", "in_ilno"};
    case Clcd: return K{K::Project, "in_clcd"};
    case Brcd: return K{K::Project, "in_brcd"};
    case Cgcd: return K{K::Project, "in_cgcd"};
    case Mscd: return K{K::Text, nullptr, nullptr, ""};
    case Dhcd: return payment ? base("in_wjcd") : K{K::Text, nullptr, nullptr, " "};
    case Bncd: return K{K::Project, "in_aebn"};
    case Tmcd: return K{K::Project, "in_aetm"};
    case Sabn: return K{K::Project, "in_aesb"};
    case Kubn: return K{K::Project, "in_kubn"};
    case Dess: return base("in_desc");
    case Cgmt: return payment ? zero : base("in_cgmt");
    case Cgvt: return payment ? zero : base("in_cgvt");
    case Cgmt2: return payment ? zero : K{K::Flagged, "in_ipst", "in_cgmt", "*"};
    case Cgvt2: return payment ? zero : K{K::Flagged, "in_ipst", "in_cgvt", "*"};
    case Chmt:
    case Chvt:
    case Susu:
    case Dhmt: return zero;
    case Wjmt: return payment ? base("in_dhmt") : zero;
    case Wjvt: return payment ? base("in_dhvt") : zero;
    case Wjmt2: return payment ? K{K::Flagged, "in_jist", "in_dhmt", "*"} : zero;
    case Wjvt2: return payment ? K{K::Flagged, "in_jist", "in_dhvt", "*"} : zero;
    // cgmt - wjmt of the line: the billing amount less 0, or 0 less the payment.
    case Nasu: return payment ? K{K::Minus, nullptr, "in_dhmt"} : base("in_cgmt");
    default: return {};
    }
}

bool isTextColumn(int c) { return c <= Cgst; }

// A field's text without its trailing blanks, as the engine compares it, added to a key.
void addPadless(std::string &key, const FbFetch::TRows &r, int column)
{
    QByteArray held;
    key.append(FbFetch::utf8Of(r, column, &held, true));
}
// The key of a line's project: its month and number without their trailing blanks.
const std::string &projectKey(std::string &key, const FbFetch::TRows &r, int yymm, int ilno)
{
    key.clear();
    addPadless(key, r, yymm);
    key += '\0';
    addPadless(key, r, ilno);
    return key;
}

// Keys found by their bytes, held compactly (a year's projects are many): the bytes of every
// key one after the other and an open-addressed table of their numbers.
class TKeys
{
public:
    // The key's number; a key already held keeps its own (added false).
    int insert(const std::string &key, bool *added)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        size_t at = slotOf(key);
        if (m_slots[at] >= 0) {
            *added = false;
            return m_slots[at];
        }
        *added = true;
        m_slots[at] = int(m_count++);
        m_start.push_back(uint32_t(m_bytes.size()));
        m_bytes.insert(m_bytes.end(), key.begin(), key.end());
        return m_slots[at];
    }
    // The key's number; -1 when it is not held.
    int find(const std::string &key) const { return m_slots.empty() ? -1 : m_slots[slotOf(key)]; }

private:
    std::string_view keyOf(int n) const
    {
        const size_t from = m_start[size_t(n)], to = size_t(n) + 1 < m_start.size() ? m_start[size_t(n) + 1] : m_bytes.size();
        return {m_bytes.data() + from, to - from};
    }
    // The slot holding the key, or the empty one where it would go.
    size_t slotOf(std::string_view key) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t at = std::hash<std::string_view>{}(key)&mask;
        while (m_slots[at] >= 0 && keyOf(m_slots[at]) != key)
            at = (at + 1) & mask;
        return at;
    }
    void grow()
    {
        std::vector<int> old = std::move(m_slots);
        m_slots.assign(std::max<size_t>(1024, old.size() * 2), -1);
        for (int n : old)
            if (n >= 0)
                m_slots[slotOf(keyOf(n))] = n;
    }

    std::vector<char> m_bytes;
    std::vector<uint32_t> m_start;
    std::vector<int> m_slots;
    size_t m_count = 0;
};

} // namespace

int columnOf(TView view, const QString &name)
{
    for (int c = 0; c < kColumns; ++c)
        if (name.compare(QLatin1String(kNames[c]), Qt::CaseInsensitive) == 0)
            return sourceOf(view == TView::Keyword ? KeywordBilling : ViralBilling, c).kind == TSource::None ? -1 : c;
    return -1;
}

struct TReader::TImpl {
    TView view;
    QString first, last;
    std::array<bool, kColumns> need{};
    TPart part = Done;
    std::optional<FbFetch::TRows> rows;
    std::array<TSource, kColumns> source{};
    std::array<int, kColumns> at{}, atB{};   // the statement's fields of a column's base columns
    std::array<QVariant, kColumns> literal;
    std::array<QVariant, kColumns> v;
    int yymmAt = -1, ilnoAt = -1;
    // The statement's texts, each made again only where its bytes change.
    FbFetch::THeldTexts heldTexts;

    // The projects of the period: their key -> their number; each project's columns as
    // numbers among the distinct texts read (0: Null).
    std::vector<int> projectColumns;          // view columns from the project, in their order
    std::array<int, kColumns> projectSlot{};  // a view column's place among them
    TKeys projects;
    std::vector<int> projectCells;
    std::vector<QVariant> texts{nullText()};
    int project = -1;                         // the current line's project, -1 none
    std::string key;                          // a project's key, made again for each row

    void readProjects();
    void open(TPart p);
    void fill();
};

void TReader::TImpl::readProjects()
{
    QStringList cols{QStringLiteral("in_yymm"), QStringLiteral("in_ilno")};
    for (int c = 0; c < kColumns; ++c) {
        const TSource s = sourceOf(ViralBilling, c);
        if (need[size_t(c)] && s.kind == TSource::Project) {
            projectSlot[size_t(c)] = int(projectColumns.size());
            projectColumns.push_back(c);
            cols << QString::fromLatin1(s.a);
        }
    }
    if (projectColumns.empty())
        return;
    FbFetch::TRows r(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM me651t WHERE in_yymm BETWEEN :p_st AND :p_en"),
                     {{":p_st", first}, {":p_en", last}});
    LevelReport::TBytesIndex known; // a text's bytes -> its number among texts, less one
    const int n = int(projectColumns.size());
    while (r.next()) {
        // The key is unique as the engine compares it: a project is found once.
        bool added;
        projects.insert(projectKey(key, r, 0, 1), &added);
        if (!added)
            continue;
        for (int i = 0; i < n; ++i) {
            if (r.isNull(2 + i)) {
                projectCells.push_back(0);
                continue;
            }
            QByteArray held;
            const std::string_view bytes = FbFetch::utf8Of(r, 2 + i, &held);
            bool isNew;
            const quint32 seen = known.find(bytes.data(), bytes.size(), &isNew);
            if (isNew)
                texts.push_back(QVariant(QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))));
            projectCells.push_back(int(seen) + 1); // texts[0] is Null
        }
    }
}

void TReader::TImpl::open(TPart p)
{
    part = p;
    rows.reset();
    if (p == Done)
        return;
    QStringList cols;
    auto add = [&](const char *col) {
        const qsizetype i = cols.indexOf(QLatin1String(col));
        if (i >= 0)
            return int(i);
        cols << QString::fromLatin1(col);
        return int(cols.size() - 1);
    };
    yymmAt = ilnoAt = -1;
    bool joined = false;
    for (int c = 0; c < kColumns; ++c) {
        TSource &s = source[size_t(c)];
        s = sourceOf(p, c);
        at[size_t(c)] = atB[size_t(c)] = -1;
        if (!need[size_t(c)])
            continue;
        literal[size_t(c)] = s.kind == TSource::Text ? QVariant(QString::fromLatin1(s.text)) : s.kind == TSource::Zero ? QVariant(0.0)
                                                                                                                      : QVariant();
        if (s.kind == TSource::Project) {
            joined = true;
            continue;
        }
        if (s.a)
            at[size_t(c)] = add(s.a);
        if (s.b)
            atB[size_t(c)] = add(s.b);
    }
    if (joined) {
        yymmAt = add("in_yymm");
        ilnoAt = add("in_ilno");
    }
    if (cols.isEmpty())
        cols << QStringLiteral("in_yymm");
    const char *table = p == KeywordBilling ? "me610t" : p == KeywordSettlement ? "me620t" : p == ViralBilling ? "me653t" : "me652t";
    const QString where = p == KeywordBilling || p == KeywordSettlement ? QStringLiteral(" WHERE in_yymm <> '' AND in_yymm BETWEEN :p_st AND :p_en")
                                                                        : QStringLiteral(" WHERE in_yymm BETWEEN :p_st AND :p_en");
    rows.emplace(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + QLatin1String(table) + where,
                 TBinds{{":p_st", first}, {":p_en", last}});
    heldTexts.reset(*rows);
}

void TReader::TImpl::fill()
{
    const FbFetch::TRows &r = *rows;
    heldTexts.read(r);
    auto anew = [&](int f) { return heldTexts.changed(f); };
    if (yymmAt >= 0) {
        project = projects.find(projectKey(key, r, yymmAt, ilnoAt));
    }
    // An amount of the row put into its cell: in place, Null as the driver gives it.
    auto putNumber = [&](QVariant &out, int field) {
        if (r.isNull(field))
            setValue(out, nullNumber());
        else
            setNumberValue(out, r.number(field));
    };
    for (int c = 0; c < kColumns; ++c) {
        if (!need[size_t(c)])
            continue;
        const TSource &s = source[size_t(c)];
        QVariant &out = v[size_t(c)];
        const int a = at[size_t(c)], b = atB[size_t(c)];
        switch (s.kind) {
        case TSource::None: break;
        case TSource::Base:
            if (isTextColumn(c)) {
                if (anew(a))
                    out = heldTexts.value(a);
            } else {
                putNumber(out, a);
            }
            break;
        case TSource::Text:
        case TSource::Zero: setValue(out, literal[size_t(c)]); break;
        case TSource::Flagged: {
            // CASE WHEN stamp = 'x' THEN amount ELSE 0 END: a Null stamp is no match.
            bool stamped = false;
            if (const QVariant &stamp = heldTexts.value(a); !isNullValue(stamp)) {
                const QString &t = *static_cast<const QString *>(stamp.constData());
                qsizetype n = t.size();
                while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
                    --n;
                stamped = QStringView(t).left(n) == QLatin1String(s.text);
            }
            if (stamped)
                putNumber(out, b);
            else
                setNumberValue(out, 0.0);
            break;
        }
        case TSource::Minus: {
            // a - b: Null when either is.
            if ((a >= 0 && r.isNull(a)) || r.isNull(b))
                setValue(out, nullNumber());
            else
                setNumberValue(out, (a >= 0 ? r.number(a) : 0.0) - r.number(b));
            break;
        }
        case TSource::Part:
            if (anew(a)) {
                const QVariant &t = heldTexts.value(a);
                out = isNullValue(t) ? nullText() : QVariant(static_cast<const QString *>(t.constData())->mid(s.from, s.length));
            }
            break;
        case TSource::Joined:
            if (anew(a) || anew(b)) {
                const QVariant &x = heldTexts.value(a), &y = heldTexts.value(b);
                out = isNullValue(x) || isNullValue(y) ? nullText()
                                               : QVariant(*static_cast<const QString *>(x.constData()) +
                                                          *static_cast<const QString *>(y.constData()));
            }
            break;
        case TSource::Project:
            setValue(out, project < 0 ? nullText()
                                      : texts[size_t(projectCells[size_t(project) * projectColumns.size() + size_t(projectSlot[size_t(c)])])]);
            break;
        }
    }
}

TReader::TReader(TView view, const QString &firstMonth, const QString &lastMonth, const QList<int> &columns)
    : d(std::make_unique<TImpl>())
{
    d->view = view;
    d->first = firstMonth;
    d->last = lastMonth;
    for (int c : columns)
        d->need[size_t(c)] = true;
    if (view == TView::Viral)
        d->readProjects();
    d->open(view == TView::Keyword ? KeywordBilling : ViralBilling);
}

TReader::~TReader() = default;

bool TReader::next()
{
    while (d->part != Done) {
        if (d->rows->next()) {
            d->fill();
            return true;
        }
        const TPart after = d->part == KeywordBilling ? KeywordSettlement : d->part == ViralBilling ? ViralPayment : Done;
        d->open(after);
        if (after == Done) {
            // The projects are not needed any more.
            d->projects = {};
            d->projectCells = {};
        }
    }
    return false;
}

const QVariant &TReader::value(int column) const { return d->v[size_t(column)]; }

} // namespace OnlineRows
