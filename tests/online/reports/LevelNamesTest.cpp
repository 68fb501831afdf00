// The names a level report looks up once per distinct code give the cells the joins to every
// row gave: Null codes, codes with trailing blanks, codes no row has, a two-column key, a fixed
// condition on the code table and more codes than one look-up statement asks for.

#include "tests/online/LevelReportUnion.h"
#include "tests/support/TestSupport.h"

#include "core/Db.h"
#include "core/grid/Grid.h"
#include "core/report/LevelReport.h"

namespace {

using LevelReport::TLevel;

class LevelNamesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        runWrite([](TWriteTx &tx) {
            for (int i = 0; i < 450; ++i) {
                tx.exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)",
                        {{":p_c", QStringLiteral("C%1").arg(i)}, {":p_n", QStringLiteral("광고주%1").arg(i)}});
                // Every third line has no billing party, every fifth one no client has; line 14's
                // code carries a trailing blank.
                // Line 20's code is longer than any client code.
                const QVariant cgcd = i % 3 == 0   ? QVariant()
                                      : i == 20    ? QVariant(QStringLiteral("C20-LONGER-THAN-A-CODE"))
                                      : i % 5 == 0 ? QVariant(QStringLiteral("X%1").arg(i))
                                                   : QVariant(QStringLiteral("C%1%2").arg(i).arg(i == 14 ? " " : ""));
                tx.exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_desc, in_hmcd, in_mscd, in_kubn, in_cgmt) "
                        "VALUES (:p_p, '001', '00', :p_c, 'B1', :p_t, :p_k, :p_m)",
                        {{":p_p", QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))}, {":p_c", cgcd},
                         {":p_t", QStringLiteral("T%1").arg(i % 3)}, {":p_k", QStringLiteral("K%1").arg(i % 4)}, {":p_m", i}});
            }
            tx.exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('B1', 'T0', '일팀')");
            tx.exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('B2', 'T1', '남의팀')");
            tx.exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('B1', 'T2', '삼팀')");
            tx.exec("INSERT INTO me501t (in_kubn, in_code, in_cdnm) VALUES ('1', 'K0', '광고비')");
            tx.exec("INSERT INTO me501t (in_kubn, in_code, in_cdnm) VALUES ('2', 'K1', '다른구분')");
            tx.exec("INSERT INTO me501t (in_kubn, in_code, in_cdnm) VALUES ('1', 'K1', '제작비')");
        });
    }

    // The report with its names looked up, or (joined) with them joined to every row.
    static LevelReport::TQuery query(bool joined)
    {
        LevelReport::TQuery q;
        q.source = "me530t";
        q.columns = {LevelReport::column("CGCD", "in_desc"), LevelReport::column("BNCD", "in_hmcd"),
                     LevelReport::column("TMCD", "in_mscd"), LevelReport::column("KUBN", "in_kubn"),
                     LevelReport::column("PRNO", "in_prno"), LevelReport::column("CGMT", "in_cgmt", LevelReport::sum())};
        q.levels = {TLevel{"1", {}, {}, true}, TLevel{"2", {"BNCD", "TMCD"}, {{"PRNO", "zzzzz"}}},
                    TLevel{"9", {}, {{"TMCD", "zzzzz"}}}};
        q.order = {"u.TMCD", "u.SRT1", "u.PRNO"};
        q.select = {LevelReport::item("PRNO"), LevelReport::item("CGCD"), LevelReport::item("TMCD"), LevelReport::item("CGMT")};
        if (joined) {
            q.select << LevelReport::item("CLNM", "c.ad_clnm", LevelReport::lookup({"CGCD"}))
                     << LevelReport::item("TMNM", "t.pe_tmnm", LevelReport::lookup({"BNCD", "TMCD"}))
                     << LevelReport::item("KUNM", "k.in_cdnm", LevelReport::lookup({"KUBN"}));
            q.joins = {"LEFT OUTER JOIN client c ON c.ad_clcd = u.CGCD",
                       "LEFT OUTER JOIN pe201t t ON t.pe_bncd = u.BNCD AND t.pe_tmcd = u.TMCD",
                       "LEFT OUTER JOIN me501t k ON k.in_kubn = '1' AND k.in_code = u.KUBN"};
        } else {
            q.select << LevelReport::named("CLNM", {"client", "ad_clnm", {{"ad_clcd", "CGCD"}}}, LevelReport::lookup({"CGCD"}))
                     << LevelReport::named("TMNM", {"pe201t", "pe_tmnm", {{"pe_bncd", "BNCD"}, {"pe_tmcd", "TMCD"}}},
                                           LevelReport::lookup({"BNCD", "TMCD"}))
                     << LevelReport::named("KUNM", {"me501t", "in_cdnm", {{"in_code", "KUBN"}}, "in_kubn = '1'"},
                                           LevelReport::lookup({"KUBN"}));
        }
        return q;
    }
};

TEST_F(LevelNamesTest, LookedUpNamesEqualTheJoinedOnes)
{
    const LevelReport::TTable joined = LevelReport::build(query(true), {"CGMT"});
    const LevelReport::TTable named = LevelReport::build(query(false), {"CGMT"});
    ASSERT_EQ(named.rowCount(), 450 + 3 + 1);
    EXPECT_EQ(LevelReportUnion::difference(joined, named), QString());
    EXPECT_EQ(LevelReportUnion::compare(query(false), {"CGMT"}), QString());
    EXPECT_EQ(named.fields, joined.fields);

    auto row = [&](const QString &prno) {
        for (int r = 0; r < named.rowCount(); ++r)
            if (named.value(r, "PRNO").toString() == prno)
                return r;
        return -1;
    };
    struct TCase {
        const char *prno, *clnm, *tmnm, *kunm; // nullptr: Null
    } cases[] = {
        {"P0000", nullptr, "일팀", "광고비"},      // no billing party
        {"P0001", "광고주1", nullptr, "제작비"},   // team T1 is another division's; K1 of kind 1
        {"P0002", "광고주2", "삼팀", nullptr},     // K2 names nothing
        {"P0010", nullptr, nullptr, nullptr},      // X10 no client has
        {"P0014", "광고주14", "삼팀", nullptr},   // "C14 " matches C14
        {"P0020", nullptr, "삼팀", "광고비"},     // a code longer than the client codes
        {"P0449", "광고주449", "삼팀", "제작비"}, // past the first look-up statement
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.prno);
        const int r = row(c.prno);
        ASSERT_GE(r, 0);
        for (const auto &[alias, want] : {std::pair{"CLNM", c.clnm}, std::pair{"TMNM", c.tmnm}, std::pair{"KUNM", c.kunm}}) {
            const QVariant v = named.value(r, alias);
            EXPECT_EQ(v.isNull(), want == nullptr) << alias;
            if (want)
                EXPECT_EQ(v.toString(), QString::fromUtf8(want)) << alias;
        }
    }
    // A team's total row shows its team's name, the grand total none.
    const int team = row("zzzzz");
    ASSERT_GE(team, 0);
    EXPECT_EQ(named.value(team, "TMNM").toString(), QStringLiteral("일팀"));
    EXPECT_TRUE(named.value(named.rowCount() - 1, "TMNM").isNull());
}

// The rows come from the engine unsorted and are put in order by the report itself: Null
// codes first, a code with a trailing blank beside the same code without it, amounts by
// value (9 before 10 before 100, as text would not give them), the level rows behind the
// rows they add up, all as the database's own ORDER BY gives it.
TEST_F(LevelNamesTest, RowsComeInTheDatabasesOrderWhateverOrderTheyAreReadIn)
{
    LevelReport::TQuery q = query(false);
    q.levels = {TLevel{"1", {}, {}, true}, TLevel{"2", {"BNCD", "CGCD"}, {{"PRNO", "zzzzz"}, {"TMCD", "zzzzz"}}},
                TLevel{"9", {}, {{"CGCD", "zzzzz"}, {"BNCD", "zzzzz"}}}};
    q.order = {"u.BNCD", "u.CGCD", "u.SRT1", "u.CGMT", "u.PRNO"};
    // Read in the reverse of the order asked for, as an engine may give them.
    q.source = "(SELECT * FROM me530t ORDER BY in_cgmt DESC)";
    EXPECT_EQ(LevelReportUnion::compare(q, {"CGMT"}), QString());
    const LevelReport::TTable t = LevelReport::build(q, {"CGMT"});
    ASSERT_EQ(t.rowCount(), 450 + 301 + 1); // a total per billing party (300 and Null), the grand total
    EXPECT_TRUE(t.value(0, "CGCD").isNull());
    // The rows of no billing party (every third amount) by value: 0, 3, 6, 9, 12 ...
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(t.value(r, "CGMT").toDouble(), 3.0 * r) << r;
}

// A built report holds its rows once: each distinct text of a column is one text shared by
// its rows, the grid shows the table's own cells in its own column order (no copy of its
// own), and a report that goes on to read or edit its rows as value lists finds in them
// exactly the cells it was built with.
TEST_F(LevelNamesTest, ReportHoldsItsRowsOnceAndTheGridShowsThemInPlace)
{
    LevelReport::TQuery q = query(false);
    q.select << LevelReport::item("SRT1");
    LevelReport::TTable t = LevelReport::build(q, {"CGMT"});
    ASSERT_TRUE(t.rows.cells());
    ASSERT_EQ(t.rowCount(), 450 + 3 + 1);
    const std::vector<QVariantList> lists = t.rows.copyLists();
    ASSERT_TRUE(t.rows.cells()); // a copy leaves the cells as they are

    const int tmcd = t.field("TMCD");
    int firstT1 = -1, nulls = 0;
    for (int r = 0; r < t.rowCount(); ++r) {
        ASSERT_EQ(lists[size_t(r)].size(), t.fields.size());
        for (int f = 0; f < int(t.fields.size()); ++f) {
            const QVariant v = t.value(r, f);
            EXPECT_EQ(v, lists[size_t(r)].at(f)) << r << " " << t.fields.at(f).toStdString();
            EXPECT_EQ(v.isNull(), lists[size_t(r)].at(f).isNull());
            EXPECT_EQ(v.typeId(), lists[size_t(r)].at(f).typeId());
            nulls += v.isNull();
        }
        // One text per distinct value: every row of team T1 shares the first one's.
        if (t.value(r, tmcd).toString() == "T1") {
            if (firstT1 < 0)
                firstT1 = r;
            else
                EXPECT_EQ(t.value(r, tmcd).toString().constData(), t.value(firstT1, tmcd).toString().constData()) << r;
        }
    }
    EXPECT_GT(nulls, 0);
    EXPECT_EQ(t.value(0, "CGMT").typeId(), QMetaType::Double);

    // The grid in an order of its own, with a column the table has not.
    LevelReport::TLayout layout;
    layout.levelAlias = "SRT1";
    layout.columns = {{"CGMT", "금액", {}, 80, true, true, {}}, {"TMNM", "팀", {}, 60, false, false, {}},
                      {"NOSUCH", "없음", {}, 40, false, false, {}}, {"PRNO", "번호", {}, 60, false, false, {}}};
    TGridView view;
    view.setColumns(LevelReport::gridColumns(layout));
    LevelReport::showInGrid(&view, t, layout);
    ASSERT_EQ(view.rowCount(), t.rowCount());
    double detailSum = 0;
    for (int r = 0; r < t.rowCount(); ++r) {
        EXPECT_EQ(view.value(r, 0), t.value(r, "CGMT")) << r;
        EXPECT_EQ(view.value(r, 1), t.value(r, "TMNM")) << r;
        EXPECT_TRUE(view.value(r, 2).isNull());
        EXPECT_EQ(view.value(r, 3), t.value(r, "PRNO")) << r;
        if (t.value(r, "SRT1").toString() == "1")
            detailSum += t.value(r, "CGMT").toDouble();
    }
    EXPECT_EQ(view.footerValue(0).toDouble(), detailSum); // the level rows stay out of the footer

    // Rows read as value lists: the cells as built, then edited as lists.
    EXPECT_EQ(t.rows[0], lists[0]);
    EXPECT_FALSE(t.rows.cells());
    EXPECT_EQ(t.rows.list(), lists);
    std::erase_if(t.rows.list(), [&](const QVariantList &row) { return row.at(t.field("SRT1")).toString() != "1"; });
    EXPECT_EQ(t.rowCount(), 450);
    // The grid keeps showing what it was given.
    EXPECT_EQ(view.rowCount(), 450 + 3 + 1);
    EXPECT_EQ(view.value(453, 3), lists[453].at(t.field("PRNO")));
}

// A plain statement's names looked up after its rows (the media record lists) give what the
// joins to every row gave, the same cases as above.
TEST_F(LevelNamesTest, NamesOfAPlainStatementEqualTheJoinedOnes)
{
    const QString columns = "SELECT a.in_prno AS PRNO, a.in_desc AS CGCD, a.in_hmcd AS BNCD, a.in_mscd AS TMCD, a.in_kubn AS KUBN, ";
    const LevelReport::TTable joined = LevelReport::run(
        columns + "c.ad_clnm AS CLNM, t.pe_tmnm AS TMNM, k.in_cdnm AS KUNM, a.in_cgmt AS CGMT FROM me530t a "
                  "LEFT JOIN client c ON c.ad_clcd = a.in_desc LEFT JOIN pe201t t ON t.pe_bncd = a.in_hmcd AND t.pe_tmcd = a.in_mscd "
                  "LEFT JOIN me501t k ON k.in_kubn = '1' AND k.in_code = a.in_kubn ORDER BY a.in_prno",
        {}, {"CGMT"});
    const LevelReport::TTable named = LevelReport::run(
        columns + "CAST(NULL AS VARCHAR(100)) AS CLNM, CAST(NULL AS VARCHAR(100)) AS TMNM, CAST(NULL AS VARCHAR(100)) AS KUNM, "
                  "a.in_cgmt AS CGMT FROM me530t a ORDER BY a.in_prno",
        {}, {"CGMT"},
        {{"CLNM", {"client", "ad_clnm", {{"ad_clcd", "CGCD"}}}},
         {"TMNM", {"pe201t", "pe_tmnm", {{"pe_bncd", "BNCD"}, {"pe_tmcd", "TMCD"}}}},
         {"KUNM", {"me501t", "in_cdnm", {{"in_code", "KUBN"}}, "in_kubn = '1'"}}});
    ASSERT_EQ(named.rowCount(), 450);
    EXPECT_EQ(named.fields, joined.fields);
    int withName = 0;
    for (int r = 0; r < named.rowCount(); ++r) {
        EXPECT_EQ(named.rows[size_t(r)], joined.rows[size_t(r)]) << named.value(r, "PRNO").toString().toStdString();
        withName += !named.value(r, "CLNM").isNull();
    }
    EXPECT_GT(withName, 200); // past the first look-up statement
    EXPECT_EQ(named.value(14, "CLNM").toString(), QStringLiteral("광고주14")); // "C14 " matches C14
}

} // namespace
