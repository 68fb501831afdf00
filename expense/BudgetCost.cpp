/*
 * Builds the lines that set budget beside spent expense for items, teams, divisions and the
 * company, with twelve months and a year total in thousands of won. rows(), accountRows() and
 * budgetRows() read their tables through readTable(), which sums whole won, take names from one
 * readNames() result, and round only when a line is made. The finished lines go to loadGrid() or
 * dataSet(), which both rely on values() giving the cells in the order of fields(). A missing sum
 * is a null pointer and gives null amounts, whereas a sum of zero gives zeros.
 */
#include "expense/BudgetCost.h"

#include "core/Db.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace {


// Won sums of one group: twelve months and the year.
struct TSums {
    std::array<double, 12> m{};
    double total = 0;
    // Tells a group without rows from one whose amounts cancel out: 5000 and -5000 leave total at
    // 0 but any at true.
    bool any = false;
    void add(int month, double amnt)
    {
        any = true;
        total += amnt;
        // A month outside 1 to 12, such as the 0 that toInt() gives for unreadable text, counts in
        // the year total but in no month. The total can then differ from the sum of the months.
        if (month >= 1 && month <= 12)
            m[size_t(month - 1)] += amnt;
    }
    void add(const TSums &o)
    {
        // Adding an empty group must not set any, or a total over nothing would show zeros instead
        // of empty cells.
        if (!o.any)
            return;
        any = true;
        total += o.total;
        for (size_t i = 0; i < 12; ++i)
            m[i] += o.m[i];
    }
};

using TItemKey = std::tuple<QString, QString, QString>; // division, team, 5-char account item
using TTeamKey = std::pair<QString, QString>;

// The same amounts summed at four levels. The builders keep pointers to these sums while they make
// lines, so a table must outlive them and must not change after readTable().
struct TTable {
    std::map<TItemKey, TSums> items;
    std::map<TTeamKey, TSums> teams;
    std::map<QString, TSums> divisions;
    TSums company;
};

// One source table grouped by item and month, filtered as the screen asks; every level is
// summed from the same won amounts.
TTable readTable(const QString &sql, const TBudgetCostFilter &f, const TBinds &base)
{
    // The given SQL must already have a WHERE, because the filters are appended as AND clauses,
    // and must select division, team, item, month and sum in that order, because the grouping and
    // the reads below go by position.
    QString q = sql;
    TBinds b = base;
    BudgetCost::appendTeamFilter(q, b, QString(), f.bncd, f.tmcd);
    if (!f.accd.isEmpty()) {
        q += QStringLiteral(" AND SUBSTRING(kb_accd FROM 1 FOR 3) = :p_kb_accd");
        b.push_back({QStringLiteral(":p_kb_accd"), f.accd});
    }
    if (!f.hmcd.isEmpty()) {
        q += QStringLiteral(" AND SUBSTRING(kb_accd FROM 4 FOR 2) = :p_kb_hmcd");
        b.push_back({QStringLiteral(":p_kb_hmcd"), f.hmcd});
    }
    q += QStringLiteral(" GROUP BY 1, 2, 3, 4");
    QSqlQuery r = Db::exec(q, b);
    r.setForwardOnly(true);
    TTable t;
    while (Db::next(r)) {
        // Codes are trimmed because they become map keys: padding from a fixed-width column would
        // split one team into two groups and make the name lookups miss.
        const QString bn = r.value(0).toString().trimmed(), tm = r.value(1).toString().trimmed(),
                      ac = r.value(2).toString().trimmed();
        const int month = r.value(3).toString().trimmed().toInt();
        const double amnt = r.value(4).toDouble();
        // Each amount goes to its item, team, division and the company in whole won. Higher levels
        // are therefore not built from rounded lines: two items of 1500 show 1 each, but their
        // team shows 3.
        t.items[{bn, tm, ac}].add(month, amnt);
        t.teams[{bn, tm}].add(month, amnt);
        t.divisions[bn].add(month, amnt);
        t.company.add(month, amnt);
    }
    return t;
}

// Team codes are looked up together with their division. The tab between them keeps pairs apart
// that would join to the same text, such as "1" with "23" and "12" with "3".
struct TNames {
    QHash<QString, QString> divisions, accounts;
    QHash<QString, QString> teams; // division + '\t' + team
};

// The three name tables are read whole, once per build, so that making a line needs no query of
// its own. A code without a name gives an empty string in the lookups.
TNames readNames()
{
    TNames n;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT pe_bncd, pe_bnnm FROM pe200t"));
    while (Db::next(q))
        n.divisions.insert(q.value(0).toString().trimmed(), q.value(1).toString());
    q = Db::exec(QStringLiteral("SELECT pe_bncd, pe_tmcd, pe_tmnm FROM pe201t"));
    while (Db::next(q))
        n.teams.insert(q.value(0).toString().trimmed() + u'\t' + q.value(1).toString().trimmed(), q.value(2).toString());
    q = Db::exec(QStringLiteral("SELECT kb_accd, kb_acnm FROM kb010t"));
    while (Db::next(q))
        n.accounts.insert(q.value(0).toString().trimmed(), q.value(1).toString());
    return n;
}

struct TBuilt {
    TBudgetCostRow row;
    int rank = 0; // budget before cost among equal sort keys
};

} // namespace

namespace BudgetCost {

// The prefix is put before the column names, for statements that use a table alias; readTable()
// passes none. An empty code adds neither clause nor bind, so it means no restriction. The SQL
// must already contain a WHERE.
void appendTeamFilter(QString &sql, TBinds &binds, const QString &prefix, const QString &bncd, const QString &tmcd)
{
    if (!bncd.isEmpty()) {
        sql += QStringLiteral(" AND ") + prefix + QStringLiteral("kb_bncd = :p_kb_bncd");
        binds.push_back({QStringLiteral(":p_kb_bncd"), bncd});
    }
    if (!tmcd.isEmpty()) {
        sql += QStringLiteral(" AND ") + prefix + QStringLiteral("kb_tmcd = :p_kb_tmcd");
        binds.push_back({QStringLiteral(":p_kb_tmcd"), tmcd});
    }
}

const QStringList &fields()
{
    // The order is fixed by values(), which fills the cells by position: twelve descriptive fields
    // at 0 to 11, M1 to M12 at 12 to 23, TSUM at 24 and SAUU at 25. A change here needs the same
    // change there.
    static const QStringList f = [] {
        QStringList l = {QStringLiteral("BNCD"), QStringLiteral("BNSTR"), QStringLiteral("BNNM"), QStringLiteral("TMCD"),
                         QStringLiteral("TMNM"), QStringLiteral("STR"),   QStringLiteral("ACCD"), QStringLiteral("ACNM"),
                         QStringLiteral("HMCD"), QStringLiteral("HMSR"),  QStringLiteral("HMNM"), QStringLiteral("YESN")};
        for (int m = 1; m <= 12; ++m)
            l << QStringLiteral("M%1").arg(m);
        l << QStringLiteral("TSUM") << QStringLiteral("SAUU");
        return l;
    }();
    return f;
}

std::vector<TBudgetCostRow> rows(const TBudgetCostFilter &f, TThousands rounding)
{
    // All three sources share the one year bind. The budget tables compare it with kb_year, while
    // the cost table matches it as the start of kb_yymm and takes the month from characters 5 and
    // 6, so "202403" counts as month 3 of 2024.
    const TBinds year{{QStringLiteral(":p_kb_year"), f.year}};
    const QString budgetSql = QStringLiteral("SELECT kb_bncd, kb_tmcd, kb_accd, kb_mnth, SUM(kb_amnt) FROM %1 WHERE kb_year = :p_kb_year");
    const TTable general = readTable(budgetSql.arg(QStringLiteral("kb110t")), f, year);
    const TTable added = readTable(budgetSql.arg(QStringLiteral("kb120t")), f, year);
    // Used expense: kind "K" only, without VAT, in the month of its voucher.
    const TTable cost = readTable(QStringLiteral("SELECT kb_bncd, kb_tmcd, kb_accd, SUBSTRING(kb_yymm FROM 5 FOR 2), SUM(kb_amnt) "
                                                 "FROM kb210t WHERE kb_yymm STARTING WITH :p_kb_year AND kb_kubn = 'K'"),
                                  f, year);
    const TNames names = readNames();

    // The two ways differ only for negative amounts: -1500 won becomes -2 with Floor and -1 when
    // cut toward zero.
    auto thousands = [rounding](double won) { return rounding == TThousands::Floor ? std::floor(won / 1000.0) : std::trunc(won / 1000.0); };
    std::vector<TBuilt> out;
    // Takes the line by value, so the caller can reuse its own copy for the next kind. A null sums
    // pointer gives typed null amounts; pass &zero where zeros should show.
    auto put = [&](TBudgetCostRow r, const TSums *sums, int rank) {
        for (int i = 0; i < 12; ++i)
            r.M[i] = sums ? QVariant(thousands(sums->m[size_t(i)])) : QVariant(QMetaType(QMetaType::Double));
        r.TSUM = sums ? QVariant(thousands(sums->total)) : QVariant(QMetaType(QMetaType::Double));
        out.push_back({std::move(r), rank});
    };
    const TSums zero{};
    auto teamName = [&](const QString &bn, const QString &tm) { return names.teams.value(bn + u'\t' + tm); };

    // Item rows: general and additional budget where they have rows; a cost row where the item
    // has a general budget (of zeros when nothing was spent) or any cost.
    std::map<TItemKey, int> itemKinds; // bit 1 general, 2 additional, 4 cost
    // The bits gather which tables know an item, so that an item found in several of them is
    // handled once, with all its lines together.
    for (const auto &[k, s] : general.items)
        itemKinds[k] |= 1;
    for (const auto &[k, s] : added.items)
        itemKinds[k] |= 2;
    for (const auto &[k, s] : cost.items)
        itemKinds[k] |= 4;
    for (const auto &[k, kinds] : itemKinds) {
        const auto &[bn, tm, ac] = k;
        TBudgetCostRow r;
        r.BNCD = bn;
        r.BNSTR = QStringLiteral("A");
        r.BNNM = names.divisions.value(bn);
        r.TMCD = tm;
        r.TMNM = teamName(bn, tm);
        r.STR = QStringLiteral("1");
        // For item "10102" this gives ACCD "101" and HMCD "02"; the account name is looked up
        // under "10100" and the item name under "10102".
        r.ACCD = ac.left(3);
        r.ACNM = names.accounts.value(r.ACCD + QStringLiteral("00"));
        r.HMCD = ac.mid(3, 2);
        r.HMNM = names.accounts.value(r.ACCD + r.HMCD);
        if (kinds & 1) {
            TBudgetCostRow b = r;
            b.HMSR = QStringLiteral("L");
            b.YESN = S("일반예산");
            put(b, &general.items.at(k), 0);
        }
        if (kinds & 2) {
            TBudgetCostRow b = r;
            b.HMSR = QStringLiteral("L");
            b.YESN = S("추가예산");
            put(b, &added.items.at(k), 1);
        }
        // A general budget alone gives kinds 1 and so a cost line of zeros. An additional budget
        // alone gives kinds 2, which misses the mask, and no cost line is made.
        if (kinds & (1 | 4)) {
            r.HMSR = QStringLiteral("M");
            r.YESN = S("사용경비");
            const auto c = cost.items.find(k);
            put(r, c != cost.items.end() ? &c->second : &zero, 2);
        }
    }

    // Subtotal rows of one level: the budget row sums both budget tables, the cost row exists
    // where a general budget or a cost does.
    auto subtotal = [&](TBudgetCostRow r, const TSums *gen, const TSums *add, const TSums *used, const char *budgetLabel,
                        const char *costLabel) {
        // The pointers are null where a table has no rows for the group. With only an additional
        // budget the group gets a budget line but no cost line, the same rule as for items.
        if (gen || add) {
            TSums b;
            if (gen)
                b.add(*gen);
            if (add)
                b.add(*add);
            TBudgetCostRow x = r;
            x.YESN = S(budgetLabel);
            put(x, &b, 0);
        }
        if (gen || used) {
            r.YESN = S(costLabel);
            put(r, used ? used : &zero, 1);
        }
    };
    auto find = [](const auto &map, const auto &key) -> const TSums * {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    };

    // The union of the three tables' keys, so a team that only has cost still gets its subtotal.
    // The bool is not read; the map serves as a sorted set.
    std::map<TTeamKey, bool> teams;
    for (const TTable *t : {&general, &added, &cost})
        for (const auto &[k, s] : t->teams)
            teams[k] = true;
    for (const auto &[k, on] : teams) {
        TBudgetCostRow r;
        r.BNCD = k.first;
        r.BNSTR = QStringLiteral("A");
        r.BNNM = names.divisions.value(k.first);
        r.TMCD = k.second;
        r.TMNM = teamName(k.first, k.second);
        r.STR = QStringLiteral("2");
        // A blank stands in for the codes a subtotal doesn't have. It also takes part in the sort
        // below.
        r.ACCD = r.HMCD = QStringLiteral(" ");
        r.HMSR = QStringLiteral("N");
        r.HMNM = S("[부 서 계]");
        subtotal(r, find(general.teams, k), find(added.teams, k), find(cost.teams, k), "예산부서계", "경비부서계");
    }

    // With one team chosen, a division sum would cover only that team, so the division level is
    // left out.
    if (f.tmcd.isEmpty()) {
        std::map<QString, bool> divisions;
        for (const TTable *t : {&general, &added, &cost})
            for (const auto &[k, s] : t->divisions)
                divisions[k] = true;
        for (const auto &[bn, on] : divisions) {
            TBudgetCostRow r;
            r.BNCD = bn;
            r.BNSTR = QStringLiteral("B");
            r.BNNM = names.divisions.value(bn);
            r.TMCD = r.ACCD = r.HMCD = QStringLiteral(" ");
            // Team codes are trimmed when the names are read, so the blank code matches none and
            // the team name stays empty.
            r.TMNM = teamName(bn, r.TMCD);
            r.STR = QStringLiteral("3");
            r.HMSR = QStringLiteral("P");
            r.HMNM = S("[본 부 계]");
            subtotal(r, find(general.divisions, bn), find(added.divisions, bn), find(cost.divisions, bn), "예산본부계", "경비본부계");
        }
    }

    if (f.bncd.isEmpty()) {
        // Plain sums: each gives its row even for a year without budget or cost, then empty.
        TBudgetCostRow r;
        // The code "9999" is compared as text and puts the company lines after the divisions whose
        // codes sort below it. The name is looked up under that code like any other.
        r.BNCD = r.TMCD = QStringLiteral("9999");
        r.BNSTR = QStringLiteral("C");
        r.BNNM = names.divisions.value(r.BNCD);
        r.TMNM = teamName(r.BNCD, r.TMCD);
        r.STR = QStringLiteral("4");
        r.ACCD = r.HMCD = QStringLiteral(" ");
        r.HMSR = QStringLiteral("Q");
        r.HMNM = S("[전 체 계]");
        TSums b;
        b.add(general.company);
        b.add(added.company);
        TBudgetCostRow x = r;
        x.YESN = S("예산총계");
        // Without a budget row b.any is false and the line gets null amounts, not zeros. The cost
        // line below follows the same rule.
        put(x, b.any ? &b : nullptr, 0);
        r.YESN = S("경비총계");
        put(r, cost.company.any ? &cost.company : nullptr, 1);
    }

    // For division "10" the items of team "01" (A, "01", "1") come first, then its subtotal (A,
    // "01", "2"), then team "02", and last the division line (B). BNSTR stands before the team
    // code, otherwise the blank team of the division line would sort to the top. The rank settles
    // lines equal in all keys, such as general before additional budget.
    std::stable_sort(out.begin(), out.end(), [](const TBuilt &a, const TBuilt &b) {
        const TBudgetCostRow &x = a.row, &y = b.row;
        return std::tie(x.BNCD, x.BNSTR, x.TMCD, x.STR, x.ACCD, x.HMCD, x.HMSR, a.rank) <
               std::tie(y.BNCD, y.BNSTR, y.TMCD, y.STR, y.ACCD, y.HMCD, y.HMSR, b.rank);
    });
    std::vector<TBudgetCostRow> result;
    result.reserve(out.size());
    for (TBuilt &b : out)
        result.push_back(std::move(b.row));
    return result;
}


namespace {

QVariant nullAmount() { return QVariant(QMetaType(QMetaType::Double)); }

// Does for the two builders below what put() does inside rows(): the amounts are rounded from won
// here, and a null pointer gives null cells. It leaves the other fields alone.
void fillAmounts(TBudgetCostRow &r, const TSums *sums, TThousands rounding)
{
    auto k = [rounding](double won) { return rounding == TThousands::Floor ? std::floor(won / 1000.0) : std::trunc(won / 1000.0); };
    for (int i = 0; i < 12; ++i)
        r.M[i] = sums ? QVariant(k(sums->m[size_t(i)])) : nullAmount();
    r.TSUM = sums ? QVariant(k(sums->total)) : nullAmount();
}

const TSums *findSums(const std::map<TItemKey, TSums> &m, const TItemKey &k)
{
    const auto it = m.find(k);
    return it == m.end() ? nullptr : &it->second;
}

} // namespace

// Lists each item once for a division, or for the whole company when bncd is empty, with its teams
// added together. STR numbers the kinds of line here, not the levels used in rows().
std::vector<TBudgetCostRow> accountRows(const QString &year, const QString &bncd)
{
    TBudgetCostFilter f;
    f.year = year;
    f.bncd = bncd;
    const TBinds y{{QStringLiteral(":p_kb_year"), year}};
    const QString budgetSql = QStringLiteral("SELECT kb_bncd, kb_tmcd, kb_accd, kb_mnth, SUM(kb_amnt) FROM %1 WHERE kb_year = :p_kb_year");
    const TTable general = readTable(budgetSql.arg(QStringLiteral("kb110t")), f, y);
    const TTable added = readTable(budgetSql.arg(QStringLiteral("kb120t")), f, y);
    const TTable cost = readTable(QStringLiteral("SELECT kb_bncd, kb_tmcd, kb_accd, SUBSTRING(kb_yymm FROM 5 FOR 2), SUM(kb_amnt) "
                                                 "FROM kb210t WHERE kb_yymm STARTING WITH :p_kb_year AND kb_kubn = 'K'"),
                                  f, y);
    const TNames names = readNames();
    const bool company = bncd.isEmpty();
    // Without a division the lines carry the code "xxxx" and the company's label, since there is
    // no single division to name.
    const QString code = company ? QStringLiteral("xxxx") : bncd;
    const QString name = company ? S("회사전체") : names.divisions.value(bncd);
    // Items over the teams (and, company-wide, over the divisions).
    std::map<QString, TSums> gen, add, used;
    // Only the item part of the key is kept, so the same item in several teams falls into one sum.
    // The amounts are still whole won and are rounded once, in fillAmounts().
    for (const auto &[k, s] : general.items)
        gen[std::get<2>(k)].add(s);
    for (const auto &[k, s] : added.items)
        add[std::get<2>(k)].add(s);
    for (const auto &[k, s] : cost.items)
        used[std::get<2>(k)].add(s);
    std::map<QString, int> items;
    for (const auto &[a, s] : gen)
        items[a] |= 1;
    for (const auto &[a, s] : add)
        items[a] |= 2;
    for (const auto &[a, s] : used)
        items[a] |= 4;
    std::vector<TBudgetCostRow> out;
    const TSums zero{};
    auto row = [&](const QString &bnstr, const QString &srt, const QString &yesn) {
        TBudgetCostRow r;
        // With a division chosen, its last two lines take the code "9999" and the name stored
        // under it. Company-wide, they share code and name with the other lines.
        r.BNCD = bnstr == u"C" && !company ? QStringLiteral("9999") : code;
        r.BNSTR = bnstr;
        r.BNNM = bnstr == u"C" && !company ? names.divisions.value(r.BNCD) : name;
        r.STR = srt;
        r.YESN = yesn;
        r.ACCD = r.HMCD = QStringLiteral(" ");
        return r;
    };
    // Nothing sorts afterwards, so the order of the calls is the order shown: the map gives the
    // items by code, and each puts general budget, additional budget and cost in turn.
    for (const auto &[accd, kinds] : items) {
        auto item = [&](const char *srt, const char *yesn, const TSums *sums) {
            TBudgetCostRow r = row(QStringLiteral("A"), QString::fromLatin1(srt), QString::fromUtf8(yesn));
            r.ACCD = accd.left(3);
            r.HMCD = accd.mid(3, 2);
            r.ACNM = names.accounts.value(r.ACCD + QStringLiteral("00"));
            r.HMNM = names.accounts.value(r.ACCD + r.HMCD);
            fillAmounts(r, sums, TThousands::Floor);
            out.push_back(r);
        };
        if (kinds & 1)
            item("1", "일반예산", &gen.at(accd));
        if (kinds & 2)
            item("2", "추가예산", &add.at(accd));
        // The mask 5 is bit 1 or bit 4: an item with a general budget or with cost. One that was
        // budgeted but not spent on has no entry in used and gets zeros.
        if (kinds & 5)
            item("3", "사용경비", used.count(accd) ? &used.at(accd) : &zero);
    }
    // readTable() has already applied the division filter, so with a division chosen these company
    // sums cover that division only and also serve its own subtotal lines.
    TSums budget;
    budget.add(general.company);
    budget.add(added.company);
    if (!company) {
        if (budget.any) {
            TBudgetCostRow r = row(QStringLiteral("B"), QStringLiteral("7"), S("예산본부계"));
            r.HMNM = S("[본 부 계]");
            fillAmounts(r, &budget, TThousands::Floor);
            out.push_back(r);
        }
        // The cost line follows the item rule: a general budget without any cost gives zeros, an
        // additional budget alone gives no line.
        if (general.company.any || cost.company.any) {
            TBudgetCostRow r = row(QStringLiteral("B"), QStringLiteral("9"), S("경비본부계"));
            r.HMNM = S("[본 부 계]");
            fillAmounts(r, cost.company.any ? &cost.company : &zero, TThousands::Floor);
            out.push_back(r);
        }
    }
    // The company rows are plain sums: always there, empty when nothing matched.
    TBudgetCostRow b = row(QStringLiteral("C"), QStringLiteral("8"), S("예산총계"));
    b.HMNM = S("[전 체 계]");
    fillAmounts(b, budget.any ? &budget : nullptr, TThousands::Floor);
    out.push_back(b);
    TBudgetCostRow c = row(QStringLiteral("C"), QStringLiteral("9"), S("경비총계"));
    c.HMNM = S("[전 체 계]");
    fillAmounts(c, cost.company.any ? &cost.company : nullptr, TThousands::Floor);
    out.push_back(c);
    return out; // built in the screen's order already
}

// Lists budgets only, without cost. The subtotals put general and additional budget into one line,
// while the item lines keep them apart, and amounts are cut toward zero instead of floored.
std::vector<TBudgetCostRow> budgetRows(const QString &year, const QString &bncd, const QString &tmcd)
{
    TBudgetCostFilter f;
    f.year = year;
    f.bncd = bncd;
    f.tmcd = tmcd;
    const TBinds y{{QStringLiteral(":p_kb_year"), year}};
    const QString budgetSql = QStringLiteral("SELECT kb_bncd, kb_tmcd, kb_accd, kb_mnth, SUM(kb_amnt) FROM %1 WHERE kb_year = :p_kb_year");
    const TTable general = readTable(budgetSql.arg(QStringLiteral("kb110t")), f, y);
    const TTable added = readTable(budgetSql.arg(QStringLiteral("kb120t")), f, y);
    // The greatest reason of an item's additional lines.
    QString rq = QStringLiteral("SELECT kb_bncd, kb_tmcd, kb_accd, MAX(kb_sauu) FROM kb120t WHERE kb_year = :p_kb_year");
    TBinds rb = y;
    // The same filter as in readTable(), on a copy of the year bind, so that the reasons cover the
    // same items as the sums. Their keys are trimmed alike, or the lookup by item would fail.
    appendTeamFilter(rq, rb, QString(), bncd, tmcd);
    QSqlQuery rs = Db::exec(rq + QStringLiteral(" GROUP BY 1, 2, 3"), rb);
    std::map<TItemKey, QString> reasons;
    while (Db::next(rs))
        reasons[{rs.value(0).toString().trimmed(), rs.value(1).toString().trimmed(), rs.value(2).toString().trimmed()}] = rs.value(3).toString();
    const TNames names = readNames();
    std::vector<TBuilt> out;
    auto base = [&](const QString &bn, const QString &tm, const QString &bnstr, const QString &srt) {
        TBudgetCostRow r;
        r.BNCD = bn;
        r.BNSTR = bnstr;
        r.BNNM = names.divisions.value(bn);
        r.TMCD = tm;
        r.TMNM = names.teams.value(bn + u'\t' + tm);
        r.STR = srt;
        // The fields start as a blank rather than an empty string; the callers overwrite just
        // those their level has. YESN and SAUU therefore stay blank on the subtotals.
        r.ACCD = r.HMCD = r.YESN = r.SAUU = QStringLiteral(" ");
        r.HMSR = QStringLiteral(" "); // ILNO: always a blank
        return r;
    };
    std::map<TItemKey, int> items;
    for (const auto &[k, s] : general.items)
        items[k] |= 1;
    for (const auto &[k, s] : added.items)
        items[k] |= 2;
    for (const auto &[k, kinds] : items) {
        const auto &[bn, tm, ac] = k;
        TBudgetCostRow r = base(bn, tm, QStringLiteral("A"), QStringLiteral("1"));
        r.ACCD = ac.left(3);
        r.HMCD = ac.mid(3, 2);
        r.ACNM = names.accounts.value(r.ACCD + QStringLiteral("00"));
        r.HMNM = names.accounts.value(r.ACCD + r.HMCD);
        if (kinds & 1) {
            TBudgetCostRow g = r;
            g.YESN = S("일반예산");
            fillAmounts(g, findSums(general.items, k), TThousands::TowardZero);
            out.push_back({g, 0});
        }
        if (kinds & 2) {
            TBudgetCostRow a = r;
            a.YESN = S("추가예산");
            a.SAUU = reasons.count(k) ? reasons.at(k) : QString();
            fillAmounts(a, findSums(added.items, k), TThousands::TowardZero);
            out.push_back({a, 1});
        }
    }
    // Either side may be null, when the team or division is missing from that table. The result is
    // a new sum, so the tables themselves stay unchanged.
    auto both = [](const TSums *a, const TSums *b) {
        TSums s;
        if (a)
            s.add(*a);
        if (b)
            s.add(*b);
        return s;
    };
    std::map<TTeamKey, bool> teams;
    for (const TTable *t : {&general, &added})
        for (const auto &[k, s] : t->teams)
            teams[k] = true;
    for (const auto &[k, on] : teams) {
        TBudgetCostRow r = base(k.first, k.second, QStringLiteral("A"), QStringLiteral("2"));
        r.HMNM = S("[부 서 계]");
        const auto g = general.teams.find(k), a = added.teams.find(k);
        const TSums s = both(g == general.teams.end() ? nullptr : &g->second, a == added.teams.end() ? nullptr : &a->second);
        // The key came from at least one of the two tables, so s has rows and can be passed
        // without testing any. The company line below has no such guarantee and does test it.
        fillAmounts(r, &s, TThousands::TowardZero);
        out.push_back({r, 0});
    }
    if (tmcd.isEmpty()) {
        std::map<QString, bool> divisions;
        for (const TTable *t : {&general, &added})
            for (const auto &[k, s] : t->divisions)
                divisions[k] = true;
        for (const auto &[bn, on] : divisions) {
            TBudgetCostRow r = base(bn, QStringLiteral(" "), QStringLiteral("B"), QStringLiteral("3"));
            r.HMNM = S("[본 부 계]");
            const auto g = general.divisions.find(bn), a = added.divisions.find(bn);
            const TSums s = both(g == general.divisions.end() ? nullptr : &g->second, a == added.divisions.end() ? nullptr : &a->second);
            fillAmounts(r, &s, TThousands::TowardZero);
            out.push_back({r, 0});
        }
    }
    // The company line needs both filters empty; with either one set, the sum would cover only
    // part of the company.
    if (bncd.isEmpty() && tmcd.isEmpty()) {
        TBudgetCostRow r = base(QStringLiteral("9999"), QStringLiteral("9999"), QStringLiteral("C"), QStringLiteral("4"));
        r.HMNM = S("[전 체 계]");
        const TSums s = both(&general.company, &added.company);
        fillAmounts(r, s.any ? &s : nullptr, TThousands::TowardZero);
        out.push_back({r, 0});
    }
    // Same order as in rows(), but without HMSR, which is a blank on every line here. The rank
    // puts an item's general budget (0) before its additional one (1).
    std::stable_sort(out.begin(), out.end(), [](const TBuilt &a, const TBuilt &b) {
        const TBudgetCostRow &x = a.row, &y = b.row;
        return std::tie(x.BNCD, x.BNSTR, x.TMCD, x.STR, x.ACCD, x.HMCD, a.rank) < std::tie(y.BNCD, y.BNSTR, y.TMCD, y.STR, y.ACCD, y.HMCD, b.rank);
    });
    std::vector<TBudgetCostRow> result;
    for (TBuilt &b : out)
        result.push_back(std::move(b.row));
    return result;
}

namespace {
QVariantList values(const TBudgetCostRow &r)
{
    // The cells must follow fields() one for one: dataSet() hands them over by position and
    // loadGrid() indexes them with positions found in fields().
    QVariantList v = {r.BNCD, r.BNSTR, r.BNNM, r.TMCD, r.TMNM, r.STR, r.ACCD, r.ACNM, r.HMCD, r.HMSR, r.HMNM, r.YESN};
    for (const QVariant &m : r.M)
        v << m;
    v << r.TSUM << r.SAUU;
    return v;
}
} // namespace

TReportDataSet dataSet(const std::vector<TBudgetCostRow> &rows)
{
    TReportDataSet ds(fields());
    ds.rows.reserve(rows.size());
    for (const TBudgetCostRow &r : rows)
        ds.addRow(values(r));
    return ds;
}

void loadGrid(TGridView *grid, const std::vector<TBudgetCostRow> &rows)
{
    // Maps each grid column to its position in fields() once, before the rows are filled. The
    // field name is put in upper case to match, so "tsum" finds 24; a column with another field
    // keeps -1 and stays empty.
    std::vector<int> from(size_t(grid->columnCount()), -1);
    for (int c = 0; c < grid->columnCount(); ++c)
        from[size_t(c)] = int(fields().indexOf(grid->column(c).field.toUpper()));
    std::vector<TGridRow> cells;
    cells.reserve(rows.size());
    for (const TBudgetCostRow &r : rows) {
        const QVariantList v = values(r);
        TGridRow row;
        row.reserve(grid->columnCount());
        for (int idx : from)
            row << (idx >= 0 ? v.at(idx) : QVariant());
        cells.push_back(std::move(row));
    }
    // The rows are set before the styles, since those are given by record number, and record rec
    // is rows[rec] because the cells were built in the same order.
    grid->setRows(std::move(cells));
    for (int rec = 0; rec < int(rows.size()); ++rec) {
        // STR gives the level: "2" is a team, "3" a division and "4" the company, as rows() and
        // budgetRows() set them. Another value leaves the style empty, so item lines with "1" are
        // neither coloured nor marked.
        const QString &level = rows[size_t(rec)].STR;
        const QString style = level == u"2" ? QStringLiteral("sumColor1")
                              : level == u"3" ? QStringLiteral("sumColor2")
                              : level == u"4" ? QStringLiteral("sumColor3")
                                              : QString();
        if (!style.isEmpty()) {
            grid->setRowStyle(rec, style);
            grid->setSummarySkip(rec, true);
        }
    }
}

} // namespace BudgetCost
