// The subtotals the production reports add up in C++ over the rows the engine sorted: each
// one is a group of the engine's own GROUP BY, with a Null code apart from '' and codes
// that differ only by trailing blanks together.

#include "core/db/CellValue.h"
#include "core/report/LevelReport.h"
#include "production/reports/TR1002P.h"
#include "production/reports/TR1007P.h"
#include "production/reports/TR1009P.h"
#include "production/reports/TR1010P.h"
#include "production/reports/TR1011P.h"
#include "tests/production/ProductionFixture.h"

#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// A code as a group names it: Null apart, trailing blanks left out.
QString groupName(const QVariant &code)
{
    // The Null test comes before toString(), which turns a Null into an empty string: without it a
    // Null code would read "[]", the same as ''.
    if (isNullValue(code))
        return QStringLiteral("<null>");
    QString s = code.toString();
    // Only blanks at the end go, so " C0001" keeps its leading one, while "A0001 " gives "[A0001]"
    // and a code of nothing but blanks ends as "[]", like ''.
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return QLatin1Char('[') + s + QLatin1Char(']');
}

// Seeds jobs and cost lines whose codes differ only by Null, '' or a trailing blank, and reads the
// engine's grouping of them as text for comparison with the reports' own subtotals.
class GroupBreaksTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        // Advertisers Null, '', and one advertiser written with and without a trailing
        // blank, its jobs interleaved with each other in the sort.
        const struct {
            // The amounts double from row to row, so a subtotal tells which jobs went into it. The
            // four A0001 spellings must give 4000 + 8000 + 16000 + 32000 = 60000; Null stays alone
            // with 1000, '' with 2000 and A0002 with 64000.
            const char *krno;
            // A QVariant rather than a const char *, so that Null and '' can both be bound.
            QVariant clcd;
            const char *month;
            double cgmt;
        } jobs[] = {
            {"G202601001", QVariant(), "01", 1000},          {"G202601002", QStringLiteral(""), "01", 2000},
            {"G202601003", QStringLiteral("A0001"), "01", 4000}, {"G202601004", QStringLiteral("A0001 "), "01", 8000},
            {"G202602005", QStringLiteral("A0001"), "02", 16000}, {"G202602006", QStringLiteral("A0001 "), "02", 32000},
            {"G202602007", QStringLiteral("A0002"), "02", 64000},
        };
        for (const auto &j : jobs) {
            TJobSpec s{QString::fromLatin1(j.krno)};
            s.cgdt = QStringLiteral("2026-%1-10").arg(QLatin1String(j.month));
            s.jsdt = QStringLiteral("2026-%1-20").arg(QLatin1String(j.month));
            s.cgmt = j.cgmt;
            s.wjmt = j.cgmt / 10;
            makeJob(s);
            // Runs after makeJob because it writes over the advertiser of a row that must already
            // exist; the code is bound exactly as listed, Null and trailing blank included.
            Db::exec("UPDATE tr110t SET ga_clcd = :p_c WHERE ga_krno = :p_k", {{":p_c", j.clcd}, {":p_k", QString::fromLatin1(j.krno)}});
        }
        // Vendors and cost items likewise: one of each with and without a trailing blank, and
        // an empty cost item.
        const struct {
            // Doubling amounts again: vendor C0001 must reach 100 + 200 + 400 + 1600 + 6400 = 8700
            // and C0002 4000. By cost item, 1000 gives 3900, 2000 gives 1600 and the empty item
            // 7200.
            const char *krno, *hmcd, *vendor;
            double amnt;
        } lines[] = {
            {"G202601001", "1000", "C0001", 100},   {"G202601002", "1000 ", "C0001 ", 200}, {"G202601003", "1000", "C0001", 400},
            {"G202601004", "", "C0002", 800},       {"G202602005", "2000", "C0001 ", 1600}, {"G202602006", "1000 ", "C0002", 3200},
            {"G202602007", "", "C0001", 6400},
        };
        for (const auto &l : lines)
            Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_vamt, gc_givt, gc_vtkb, gc_youl, gc_jsdt) "
                     "VALUES (:p_k, '0', :p_h, '01', :p_c, :p_a, 0, 0, :p_t, 0, '2026-02-28')",
                     {{":p_k", QString::fromLatin1(l.krno)}, {":p_h", QString::fromLatin1(l.hmcd)}, {":p_c", QString::fromLatin1(l.vendor)},
                      {":p_a", l.amnt}, {":p_t", QStringLiteral("비")}});
    }

    // The groups of the engine's statement: "name=sum", in the engine's order of names.
    static QStringList engineGroups(const QString &sql)
    {
        // The engine may name a merged group by either spelling, "A0001" or "A0001 ", so groupName
        // brings both to one form before the sums are compared.
        QStringList out;
        QSqlQuery q = Db::exec(sql);
        while (Db::next(q))
            out << groupName(q.value(0)) + QLatin1Char('=') + QString::number(q.value(1).toDouble(), 'f', 0);
        // The statements have no ORDER BY; sorting the finished texts gives both sides of the
        // comparison one order.
        out.sort();
        return out;
    }
};

// One report to check: how to fetch its rows, which columns hold the group's code and amount, and
// which rows count as subtotals.
struct TBreakCase {
    const char *what;
    // Held as a function so that the report runs inside the loop over the cases, not while the
    // list is built.
    std::function<LevelReport::TTable()> rows;
    const char *code, *amount;
    std::function<bool(const LevelReport::TTable &, int)> subtotal; // the row is a subtotal row
};

// Repeated entries are kept on both sides: a group the report broke in two, because "A0001" and
// "A0001 " alternate in the sort, shows as two smaller sums and fails against the engine's single
// 60000.
TEST_F(GroupBreaksTest, EverySubtotalIsAGroupOfTheEnginesGroupBy)
{
    auto level = [](const char *field, const char *code) {
        // The pointers are captured by value, since the returned function outlives the call to
        // level; the literals they point to last for the whole program.
        return [field, code](const LevelReport::TTable &t, int r) { return t.value(r, QString::fromLatin1(field)).toString() == QLatin1String(code); };
    };
    const QString advertisers = QStringLiteral(
        "SELECT ga_clcd, SUM(ga_cgmt) FROM tr110t WHERE ga_cgdt BETWEEN '2026-01-01' AND '2026-02-31' GROUP BY ga_clcd");
    // A line has its period from its job's ga_jsdt, not from its own gc_jsdt. The test against ''
    // also drops a Null vendor, as a comparison with Null is not true.
    const QString vendors = QStringLiteral(
        "SELECT l.gc_clcd, SUM(l.gc_amnt) FROM tr140t l JOIN tr110t j ON j.ga_krno = l.gc_krno "
        "WHERE l.gc_clcd <> '' AND j.ga_jsdt BETWEEN '2026-01-01' AND '2026-02-31' GROUP BY l.gc_clcd");
    // The item limit compares text, so the empty item sorts below '9000' and stays in as a group
    // of its own, with 7200.
    const QString items = QStringLiteral(
        "SELECT l.gc_hmcd, SUM(l.gc_amnt) FROM tr140t l JOIN tr110t j ON j.ga_krno = l.gc_krno "
        "WHERE l.gc_clcd <> '' AND l.gc_hmcd < '9000' AND j.ga_jsdt BETWEEN '2026-01-01' AND '2026-02-31' GROUP BY l.gc_hmcd");
    auto payments = [](TR1002::TView view) {
        TR1002::TFilter f;
        f.view = view;
        f.from = QStringLiteral("2026-01-01");
        f.to = QStringLiteral("2026-02-31");
        return TR1002::rows(f);
    };
    // The first three members of a case's initializer may call payments by reference because the
    // list is used up within this test body. The vendor view of TR1002 marks its total by the code
    // ZZZZZ, so there each other row is taken as a subtotal; the remaining cases go by SRT "2".
    const std::vector<std::pair<TBreakCase, QString>> cases = {
        {{"TR1011 advertiser per month", [] { return TR1011::rows({QStringLiteral("청구월"), "2026-01-01", "2026-02-31", {}}); }, "CLCD",
          "CGMT", level("SRT", "2")},
         advertisers},
        {{"TR1007 check sheet", [] { return TR1007::rows({QStringLiteral("청구월"), "2026-01-01", "2026-02-31", "T", {}, {}, "9"}); },
          "CLCD", "CGMT", level("SRT", "2")},
         advertisers},
        {{"TR1002 per vendor (합계)", [&] { return payments(TR1002::TView::Vendor); }, "CODE", "WJMT",
          [](const LevelReport::TTable &t, int r) { return t.value(r, "CODE").toString() != QLatin1String("ZZZZZ"); }},
         vendors},
        {{"TR1002 per job (Job단위)", [&] { return payments(TR1002::TView::Job); }, "CODE", "WJMT", level("SRT", "2")}, vendors},
        {{"TR1002 per line (건별)", [&] { return payments(TR1002::TView::Line); }, "CODE", "WJMT", level("SRT", "2")}, vendors},
        {{"TR1010 per vendor", [] { return TR1010::rows({QStringLiteral("정산월"), "2026-01-01", "2026-02-31", {}, {}, {}, {}}); }, "WJCD",
          "WJMT", level("SRT", "2")},
         vendors},
        {{"TR1009 per cost item", [] { return TR1009::rows({QStringLiteral("1"), "2026-01-01", "2026-02-31", {}}); }, "HMCD", "AMNT",
          level("SRT", "2")},
         items},
    };
    for (const auto &[c, engine] : cases) {
        const LevelReport::TTable t = c.rows();
        QStringList shown;
        for (int r = 0; r < t.rowCount(); ++r)
            if (c.subtotal(t, r))
                shown << groupName(t.value(r, QString::fromLatin1(c.code))) + QLatin1Char('=') +
                             QString::number(t.value(r, QString::fromLatin1(c.amount)).toDouble(), 'f', 0);
        shown.sort();
        // Joined into one string, names, sums and the number of groups are checked together, and a
        // failure prints both full lists beside the report's name.
        EXPECT_EQ(shown.join(u' ').toStdString(), engineGroups(engine).join(u' ').toStdString()) << c.what;
    }
}

// The comparison itself, as the engine groups: Null only with Null, trailing blanks alone
// do not tell codes apart, leading ones do.
TEST(SameCode, AsTheEngineGroups)
{
    // A Null that has a string type, as opposed to the QVariant() without a type in the last case;
    // both must stay apart from ''.
    const QVariant null{QMetaType::fromType<QString>()};
    const struct {
        QVariant a, b;
        bool same;
    } cases[] = {
        {null, null, true},
        {null, QStringLiteral(""), false},
        {QStringLiteral(""), QStringLiteral(" "), true},
        {QStringLiteral("C0001"), QStringLiteral("C0001 "), true},
        {QStringLiteral("C0001  "), QStringLiteral("C0001 "), true},
        {QStringLiteral(" C0001"), QStringLiteral("C0001"), false},
        {QStringLiteral("C0001"), QStringLiteral("c0001"), false},
        {QStringLiteral("C0001"), QStringLiteral("C0002"), false},
        {QVariant(), QStringLiteral(""), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LevelReport::sameCode(c.a, c.b), c.same) << groupName(c.a).toStdString() << " " << groupName(c.b).toStdString();
        // The same pair with its sides swapped: the answer must not depend on which row comes
        // first.
        EXPECT_EQ(LevelReport::sameCode(c.b, c.a), c.same);
    }
    // Lists compare member by member: the blank is ignored in the first and Null meets Null in the
    // second. Below, the equal first members do not help, since Null against '' is enough to make
    // the keys differ.
    EXPECT_TRUE(LevelReport::sameCodes({QStringLiteral("1000"), null}, {QStringLiteral("1000 "), null}));
    EXPECT_FALSE(LevelReport::sameCodes({QStringLiteral("1000"), null}, {QStringLiteral("1000"), QStringLiteral("")}));
}

} // namespace
