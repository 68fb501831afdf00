// The online reporting views over small fixtures of the banner and keyword tables: which
// rows each view lists, its kinds and its sums, and the creation run without the banner
// projects table.

#include "core/Db.h"
#include "system/DbBackup.h"
#include "tests/system/SystemFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace SystemFixture;

namespace {

class OnlineViewsTest : public DbTest
{
protected:
    static QList<QVariantList> rows(const QString &sql)
    {
        QList<QVariantList> out;
        QSqlQuery q = Db::exec(sql);
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            out << r;
        }
        return out;
    }
    static void billing(const QString &prno, const QString &ilno, const QString &dtno, const QString &cgdt, const QString &cgst,
                        double cgmt, double wjmt, double sumt, double dhmt, const QString &jist)
    {
        Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_cgcd, in_dhcd, in_desc, in_mscd, "
                 "in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt, in_cgdt, in_jidt, in_cgst, in_jist) "
                 "VALUES (:p, :i, :d, '202601', '1', 'C0001', 'D01', '내역', 'M01', :cg, :cv, :wj, :wv, :su, :sv, :dh, :dv, "
                 ":cgdt, '2026-01-20', :cgst, :jist)",
                 {{":p", prno}, {":i", ilno}, {":d", dtno}, {":cg", cgmt}, {":cv", cgmt / 10}, {":wj", wjmt}, {":wv", wjmt / 10},
                  {":su", sumt}, {":sv", sumt / 10}, {":dh", dhmt}, {":dv", dhmt / 10}, {":cgdt", cgdt}, {":cgst", cgst},
                  {":jist", jist}});
    }
    static void keywordBill(const QString &yymm, const QString &ilno, double cgmt, double chmt)
    {
        Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_mscd, in_gjcd, in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_hnmt) "
                 "VALUES (:y, :i, 'A0001', 'M01', 'acct', :cg, :cv, :ch, :chv, 0)",
                 {{":y", yymm}, {":i", ilno}, {":cg", cgmt}, {":cv", cgmt / 10}, {":ch", chmt}, {":chv", chmt / 10}});
    }
    static void keywordSettle(const QString &yymm, const QString &ilno, const QString &cgst, double wjmt)
    {
        Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_mscd, in_gjcd, in_cgst, in_wjmt, in_wjvt, in_sumt, in_suvt, "
                 "in_dhmt, in_dhvt) VALUES (:y, :i, 'A0001', 'M01', 'acct', :cgst, :wj, :wv, 50, 5, 20, 2)",
                 {{":y", yymm}, {":i", ilno}, {":cgst", cgst}, {":wj", wjmt}, {":wv", wjmt / 10}});
    }
};

TEST_F(OnlineViewsTest, BannerRowsByKindWithTheirProjectsOwnerOrNone)
{
    Db::exec("INSERT INTO me510t (in_prno, in_clcd, in_aebn, in_aetm, in_aesb) VALUES ('202601001', 'A0001', 'B1', 'T1', 'S1')");
    billing("202601001", "001", "00", "2026-01-05", "*", 1000, 0, 0, 0, "");
    billing("202601001", "001", "01", "", "", 0, 500, 100, 30, "*");
    billing("202601001", "001", "02", "", "", 0, 200, 40, 10, "");
    // A row whose project is gone from the projects table.
    billing("202601999", "001", "00", "2026-01-09", "x", 700, 0, 0, 0, "");

    const auto r = rows("SELECT prno, dtno, jong, srt, cgmt, cgtt, jsmt, susu, dhmt, nasu, jigb, cgdt, clcd, bncd, tmcd, sabn, dhcd "
                        "FROM banner_ad2 ORDER BY prno, srt, ilno, dtno");
    ASSERT_EQ(r.size(), 4);
    struct Want { const char *dtno, *jong; double cgmt, cgtt, jsmt, susu, dhmt, nasu; const char *jigb, *cgdt, *dhcd; };
    const Want want[] = {
        {"00", "CG", 1000, 1100, 0, 0, 0, 1000, "OK", "2026-01-05", " "},
        {"01", "JS", 0, 0, 500, 100, 30, -430, "OK", "2026-01-05", "D01"},
        {"02", "JS", 0, 0, 200, 40, 10, -170, "NO", "2026-01-05", "D01"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i][1].toString(), want[i].dtno);
        EXPECT_EQ(r[i][2].toString(), want[i].jong);
        EXPECT_EQ(r[i][3].toString(), "1");
        EXPECT_DOUBLE_EQ(r[i][4].toDouble(), want[i].cgmt);
        EXPECT_DOUBLE_EQ(r[i][5].toDouble(), want[i].cgtt);
        EXPECT_DOUBLE_EQ(r[i][6].toDouble(), want[i].jsmt);
        EXPECT_DOUBLE_EQ(r[i][7].toDouble(), want[i].susu);
        EXPECT_DOUBLE_EQ(r[i][8].toDouble(), want[i].dhmt);
        EXPECT_DOUBLE_EQ(r[i][9].toDouble(), want[i].nasu);
        EXPECT_EQ(r[i][10].toString(), want[i].jigb);
        EXPECT_EQ(r[i][11].toString(), want[i].cgdt);
        EXPECT_EQ(r[i][12].toString(), "A0001");
        EXPECT_EQ(r[i][15].toString(), "S1");
        EXPECT_EQ(r[i][16].toString(), want[i].dhcd);
    }
    // The orphan: listed, its owner columns null, a flag other than "*" or empty gives no JIGB.
    EXPECT_EQ(r[3][0].toString(), "202601999");
    for (int c : {12, 13, 14, 15})
        EXPECT_TRUE(r[3][c].isNull()) << c;
    EXPECT_TRUE(r[3][10].isNull());
}

TEST_F(OnlineViewsTest, KeywordBalancesAndPersonRows)
{
    // January: a bill with its charge, a settlement billed onward ('2') and one that is not.
    keywordBill("202601", "001", 1000, 800);
    keywordSettle("202601", "001", "2", 300);
    keywordSettle("202601", "002", "1", 100);
    // February: charges and no settlement.
    keywordBill("202602", "001", 2000, 1500);
    // Deposits: one with an advertiser, one without (left out).
    Db::exec("INSERT INTO me630t (in_yymm, in_ilno, in_clcd, in_mscd, in_inmt) VALUES ('202601', '0001', 'A0001', 'M01', 400)");
    Db::exec("INSERT INTO me630t (in_yymm, in_ilno, in_clcd, in_mscd, in_inmt) VALUES ('202601', '0002', NULL, 'M01', 999)");
    // Rows without a month stay out of the person view.
    keywordBill("", "009", 5, 5);
    keywordSettle("", "009", "2", 5);

    const auto g = rows("SELECT yy, mm, gjcd, blmt, bltt, inmt, msugm, wjmt, wjtt, chmt, chjt, dnmt, sumt, dhmt, nasu "
                        "FROM keyword_gjmt2 WHERE yy = '2026' ORDER BY mm, gjcd");
    ASSERT_EQ(g.size(), 3); // January's account, January's deposit (no account), February's account
    // January, account: sales 1000 + 300 (the onward-billed settlement), purchases 300 + 100.
    EXPECT_DOUBLE_EQ(g[1][3].toDouble(), 1300);
    EXPECT_DOUBLE_EQ(g[1][4].toDouble(), 1430);
    EXPECT_DOUBLE_EQ(g[1][7].toDouble(), 400);
    EXPECT_DOUBLE_EQ(g[1][8].toDouble(), 440);
    EXPECT_DOUBLE_EQ(g[1][10].toDouble(), 800 - 440);
    EXPECT_DOUBLE_EQ(g[1][11].toDouble(), 1430 - 440 - (800 - 440));
    EXPECT_DOUBLE_EQ(g[1][14].toDouble(), 100 - 40);
    // January's deposit row: only the collected amount, and no account.
    EXPECT_EQ(g[0][2].toString(), " ");
    EXPECT_DOUBLE_EQ(g[0][5].toDouble(), 400);
    EXPECT_DOUBLE_EQ(g[0][6].toDouble(), -400);
    // February: charges without settlements hold CHJT = CHMT and DNMT = BLTT - CHMT.
    EXPECT_EQ(g[2][1].toString(), "02");
    EXPECT_DOUBLE_EQ(g[2][10].toDouble(), 1500);
    EXPECT_DOUBLE_EQ(g[2][11].toDouble(), 2200 - 1500);
    // The deposit without advertiser is nowhere.
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM keyword_gjmt2 WHERE inmt = 999").toInt(), 0);

    const auto p = rows("SELECT srt, mm, cgmt, chmt, wjmt, susu, dhmt, nasu FROM keyword_permt2 ORDER BY srt, yy, mm, cgmt");
    ASSERT_EQ(p.size(), 4); // the two bills and the two settlements with a month
    EXPECT_EQ(p[0][0].toString(), "1");
    EXPECT_DOUBLE_EQ(p[0][3].toDouble(), 800);
    EXPECT_DOUBLE_EQ(p[0][7].toDouble(), 0);
    // Settlements: billed only when onward-billed, net revenue SUSU - DHMT.
    EXPECT_EQ(p[2][0].toString(), "2");
    EXPECT_DOUBLE_EQ(p[2][2].toDouble(), 0);
    EXPECT_DOUBLE_EQ(p[3][2].toDouble(), 300);
    EXPECT_DOUBLE_EQ(p[3][4].toDouble(), 300);
    EXPECT_DOUBLE_EQ(p[3][7].toDouble(), 30);
}

TEST_F(OnlineViewsTest, NothingIsCreatedWithoutTheBannerProjects)
{
    for (const char *v : {"banner_ad2", "keyword_gjmt2", "keyword_permt2"})
        Db::exec(QStringLiteral("DROP VIEW ") + QLatin1String(v));
    Db::exec("DROP TABLE me510t");
    QStringList created;
    QString error;
    ASSERT_TRUE(DbBackup::createViews(&created, &error)) << error.toStdString();
    EXPECT_TRUE(created.isEmpty());
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM rdb$relations WHERE TRIM(rdb$relation_name) IN "
                         "('BANNER_AD2', 'KEYWORD_GJMT2', 'KEYWORD_PERMT2')")
                  .toInt(),
              0);
}

} // namespace
