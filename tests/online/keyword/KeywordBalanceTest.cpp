// Keyword account balances: one advertiser with two media companies over fourteen months of
// billing with charges, billed settlements and deposits; the twelve-month and period views
// against hand counts; placeholder months; the placeholder codes in the database collation.

#include "tests/online/OnlineFixture.h"
#include "tests/online/KeywordBalanceUnion.h"
#include "tests/online/LevelReportUnion.h"
#include "tests/online/OnlineFixture.h"

#include "core/grid/Grid.h"
#include "online/keyword/KeywordBalance.h"
#include "online/keyword/ON275P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

using namespace OnlineTest;

namespace {

const QDate kToday(2026, 12, 15); // T0 is 2025-12, T1..T12 are 2026-01..2026-12

QString month(int i) { return QDate(2025, 11, 1).addMonths(i).toString("yyyyMM"); }

// Per month i of 2025-11 .. 2026-12: a billing of 1,000 + 100 with a charge of 200 at
// M0001 (account G1), a settlement of 400 + 40 with commission 40 and re-agency fee 10 at
// M0002 (account G2), billed onward in even months, and a deposit of 550 at M0001. One
// refund of 70 in 2026-03.
void balanceFixture()
{
    makeClient("M0001", "포털미디어");
    makeClient("M0002", "검색미디어");
    Db::exec("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm) VALUES ('M0001', 'G1', 'A0001', '포털계정')");
    Db::exec("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm) VALUES ('M0002', 'G2', 'A0001', '검색계정')");
    for (int i = 0; i < 14; ++i) {
        const QString yymm = month(i);
        Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_mscd, in_gjcd, in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_hnmt) "
                 "VALUES (:p_y, '001', 'A0001', 'M0001', 'G1', 1000, 100, 200, 0, :p_h)",
                 {{":p_y", yymm}, {":p_h", yymm == "202603" ? 70.0 : 0.0}});
        Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_mscd, in_gjcd, in_wjmt, in_wjvt, in_sumt, in_dhmt, in_cgst) "
                 "VALUES (:p_y, '001', 'A0001', 'M0002', 'G2', 400, 40, 40, 10, :p_c)",
                 {{":p_y", yymm}, {":p_c", i % 2 == 0 ? QStringLiteral("2") : QString()}});
        Db::exec("INSERT INTO me630t (in_yymm, in_ilno, in_clcd, in_mscd, in_inmt) VALUES (:p_y, '0001', 'A0001', 'M0001', 550)",
                 {{":p_y", yymm}});
    }
}

const QStringList kFigures{"BLMT", "BLTT", "WJMT", "WJTT", "SGCT", "SGTT", "INMT", "MSUGM",
                           "CHMT", "CHJT", "DNMT", "HWMT", "SUMT", "DHMT", "NASU"};

QList<double> figuresOf(const LevelReport::TTable &t, int r)
{
    QList<double> out;
    for (const QString &f : kFigures)
        out << t.value(r, f).toDouble();
    return out;
}

int find(const LevelReport::TTable &t, const QString &srt, const QString &mscd, const QString &yy, const QString &mm)
{
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.value(r, "SRT").toString() == srt && t.value(r, "MSCD").toString().trimmed() == mscd && t.value(r, "YY").toString() == yy &&
            t.value(r, "MM").toString() == mm)
            return r;
    return -1;
}

class KeywordBalanceTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        balanceFixture();
    }
};

// Hand counts in the order BLMT, BLTT, WJMT, WJTT, SGCT, SGTT, INMT, MSUGM, CHMT, CHJT, DNMT,
// HWMT, SUMT, DHMT, NASU.
TEST_F(KeywordBalanceTest, TwelveMonthViewMatchesHandCounts)
{
    const LevelReport::TTable t = KeywordBalance::twelveMonthRows("A0001", kToday);
    ASSERT_EQ(t.rowCount(), 42); // per level: brought forward, twelve months, total
    struct Case {
        const char *srt, *mscd, *yy, *mm, *label;
        QList<double> figures;
    };
    const Case cases[] = {
        // 2025-11 (billed onward) and 2025-12.
        {"1", "", "2025", "12", "[전기이월]", {2400, 2640, 800, 880, 1600, 1760, 1100, 1540, 400, 400, 1360, 0, 80, 20, 60}},
        {"1", "", "2026", "01", "", {1400, 1540, 400, 440, 1000, 1100, 550, 990, 200, 200, 900, 0, 40, 10, 30}},
        {"1", "", "2026", "03", "", {1400, 1540, 400, 440, 1000, 1100, 550, 990, 200, 200, 900, 70, 40, 10, 30}},
        {"1", "", "2026", "04", "", {1000, 1100, 400, 440, 600, 660, 550, 550, 200, 200, 460, 0, 40, 10, 30}},
        {"1", "", "2026", "계", "[합    계]",
         {16800, 18480, 5600, 6160, 11200, 12320, 7700, 10780, 2800, 2800, 9520, 70, 560, 140, 420}},
        // Media companies: what the agency holds counts for the advertiser only.
        {"2", "M0001", "2025", "12", "[전기이월]", {2000, 2200, 0, 0, 2000, 2200, 1100, 1100, 400, 400, 0, 0, 0, 0, 0}},
        {"2", "M0001", "2026", "계", "[합    계]", {14000, 15400, 0, 0, 14000, 15400, 7700, 7700, 2800, 2800, 0, 70, 0, 0, 0}},
        {"2", "M0002", "2026", "02", "검색계정", {0, 0, 400, 440, -400, -440, 0, 0, 0, 0, 0, 0, 40, 10, 30}},
        {"2", "M0002", "2026", "계", "[합    계]", {2800, 3080, 5600, 6160, -2800, -3080, 0, 3080, 0, 0, 0, 0, 560, 140, 420}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.srt) + c.mscd + c.yy + c.mm);
        const int r = find(t, c.srt, c.mscd, c.yy, c.mm);
        ASSERT_GE(r, 0);
        EXPECT_EQ(figuresOf(t, r), c.figures);
        EXPECT_EQ(t.value(r, "GJNM").toString(), QString::fromUtf8(c.label));
        EXPECT_EQ(t.value(r, "MSNM").toString(), *c.srt == '1' ? QString("[광 고 주 계]") : c.mscd == QString("M0001") ? "포털미디어" : "검색미디어");
    }
    // Order: the advertiser block, then each media company's, each from its brought-forward
    // row through the months to its total.
    EXPECT_EQ(t.value(0, "GLCD").toString(), "xxxx");
    EXPECT_EQ(t.value(13, "GLCD").toString(), "zzzz");
    EXPECT_EQ(t.value(14, "MSCD").toString(), "M0001");
    EXPECT_EQ(t.value(41, "MSCD").toString(), "M0002");
    EXPECT_EQ(t.value(41, "MM").toString(), "계");
}

TEST_F(KeywordBalanceTest, AdvertiserWithoutRowsShowsPlaceholderMonths)
{
    const LevelReport::TTable t = KeywordBalance::twelveMonthRows("A0009", kToday);
    ASSERT_EQ(t.rowCount(), 13);
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(figuresOf(t, r), QList<double>(15, 0.0)) << r;
    EXPECT_EQ(t.value(0, "MM").toString(), "12");
    EXPECT_EQ(t.value(12, "MM").toString(), "12");
    EXPECT_EQ(t.value(12, "YY").toString(), "2026");
}

TEST_F(KeywordBalanceTest, PeriodViewMonthsAndTotals)
{
    struct Case {
        const char *why, *start, *end;
        int advertiserRows;       // brought forward, months, total
        const char *firstMonth, *lastMonth;
        double totalBlmt, bfBlmt; // period total and brought forward
    };
    const Case cases[] = {
        {"three months", "202603", "202605", 5, "03", "05", 1400 + 1000 + 1400, 2400 + 1400 + 1000},
        {"a year", "202601", "202612", 14, "01", "12", 12 * 1000 + 6 * 400, 2400},
        // More months than the old fixed list: one placeholder each.
        {"ten years", "202001", "202912", 122, "01", "12", 16800, 0},
        // An end before the start: the months counted from the start, no period data.
        {"end before start", "202605", "202603", 5, "05", "07", 0, 2400 + 1400 + 1000 + 1400 + 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const KeywordBalance::TMonth s{QString(c.start).left(4), QString(c.start).mid(4)}, e{QString(c.end).left(4), QString(c.end).mid(4)};
        const LevelReport::TTable t = KeywordBalance::periodRows("A0001", s, e);
        int n = 0;
        for (int r = 0; r < t.rowCount(); ++r)
            n += t.value(r, "SRT").toString() == "1";
        EXPECT_EQ(n, c.advertiserRows);
        EXPECT_EQ(t.value(1, "MM").toString(), c.firstMonth);
        EXPECT_EQ(t.value(n - 2, "MM").toString(), c.lastMonth);
        EXPECT_EQ(t.value(0, "GJNM").toString(), "[전기이월]");
        EXPECT_EQ(t.value(0, "BLMT").toDouble(), c.bfBlmt);
        EXPECT_EQ(t.value(n - 1, "GJNM").toString(), "[기간합계]");
        EXPECT_EQ(t.value(n - 1, "BLMT").toDouble(), c.totalBlmt);
        // Receivables count for the advertiser only in this view.
        for (int r = n; r < t.rowCount(); ++r)
            EXPECT_EQ(t.value(r, "MSUGM").toDouble(), 0) << r;
    }
    EXPECT_EQ(KeywordBalance::periodMonths({"2026", "01"}, {"2026", "01"}).size(), 1);
}

TEST_F(KeywordBalanceTest, ScreenFillsSummaryBoxesAndColoursClosingRows)
{
    TON275F f;
    f.setToday(kToday);
    f.SearchAdvertisers(false);
    ASSERT_EQ(f.View1->rowCount(), 1);
    TestMessages::clear();
    f.View1CellClick(0);
    EXPECT_EQ(TestMessages::texts(), QStringList{"[조회기간무시] or [조회기간적용] 중 한 개는 체크 해야 합니다."});
    f.CB1->setChecked(true);
    f.View1CellClick(0);
    ASSERT_TRUE(f.isOpen());
    EXPECT_EQ(f.ac_clcd->text(), "A0001");
    EXPECT_EQ(f.ac_cgmt->text(), "16,800");
    EXPECT_EQ(f.ac_bomt->text(), "9,520");
    EXPECT_EQ(f.ac_nasu->text(), "420");
    f.resize(1500, 800);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON275F.png")));
    for (int r = 0; r < f.View2->rowCount(); ++r) {
        const QString glcd = f.View2->value(r, "GLCD").toString();
        EXPECT_EQ(LevelReport::styleOf(KeywordBalance::layout(), glcd), glcd == "xxxx" || glcd == "zzzz" ? "sumColor1" : "") << r;
    }
    f.CB2->setChecked(true);
    EXPECT_FALSE(f.CB1->isChecked());
    f.ac_styy->setCurrentText("26");
    TestMessages::clear();
    f.searchBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회기간이 부족 합니다. 정확히 기록해 주세요."});
    f.ac_clcd->clear();
    TestMessages::clear();
    f.searchBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"광고주코드가 있어야 합니다."});
    // A refused search is a search: the rows of the one before are gone, and so is their export.
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.View2->rowCount(), 0);
    TestMessages::clear();
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
}

// Each refusal of the account screen's search after a good one: the rows, the totals above
// them and their export belong to the search before and all go before the message.
TEST_F(KeywordBalanceTest, RefusedSearchLeavesNoRowNorTotalOfTheOneBefore)
{
    const struct {
        const char *name;
        std::function<void(TON275F &)> set;
        QString message;
    } cases[] = {
        {"no advertiser", [](TON275F &f) { f.ac_clcd->clear(); }, QStringLiteral("광고주코드가 있어야 합니다.")},
        {"no view", [](TON275F &f) { f.CB1->setChecked(false); }, QStringLiteral("[조회기간무시] or [조회기간적용] 중 한 개는 체크 해야 합니다.")},
        {"month 13",
         [](TON275F &f) {
             f.CB2->setChecked(true);
             f.ac_styy->setCurrentText("2026");
             f.ac_stmm->setCurrentText("13");
             f.ac_enyy->setCurrentText("2026");
             f.ac_enmm->setCurrentText("12");
         },
         QStringLiteral("조회기간이 부족 합니다. 정확히 기록해 주세요.")},
    };
    for (const auto &c : cases) {
        TON275F f;
        f.setToday(kToday);
        f.ac_clcd->setText("A0001");
        f.CB1->setChecked(true);
        f.searchBTNClick();
        ASSERT_TRUE(f.isOpen()) << c.name;
        ASSERT_EQ(f.ac_cgmt->text(), "16,800") << c.name;
        c.set(f);
        TestMessages::clear();
        f.searchBTNClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(f.View2->rowCount(), 0) << c.name;
        for (QLineEdit *box : {f.ac_cgmt, f.ac_bomt, f.ac_nasu})
            EXPECT_EQ(box->text(), QString()) << c.name << " " << box->objectName().toStdString();
        TestMessages::clear();
        send(f, "EXCEL");
        EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."}) << c.name;
    }
}

// The advertiser list read again over a dropped connection: the failure is said and no
// advertiser of the list before is left to pick.
TEST_F(KeywordBalanceTest, AdvertiserListAfterAFailedReadIsEmpty)
{
    TON275F f;
    f.allBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 1);
    TestSupport::dropConnection();
    TestMessages::clear();
    f.allBTN->click();
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().front().startsWith("처리실패.")) << TestMessages::texts().front().toStdString();
    EXPECT_EQ(f.View1->rowCount(), 0);
}

// The placeholder codes of the level reports sort after every real code in the database's
// own collation, so total rows follow the rows they close.
TEST_F(KeywordBalanceTest, PlaceholderCodesSortAfterRealCodes)
{
    struct Case {
        const char *placeholder;
        QStringList real;
    };
    const Case cases[] = {
        {"xxxx", {"T1", "ZZ99", "9999", "wxyz", "xxx", "B1"}},
        {"zzzz", {"xxxx", "zzz", "ZZZZ", "A0001"}},
        {"xxxx-xx", {"2026-01", "2099-12", "9999-99"}},
        {"xxxxx", {"A0001", "Z9999", "99999", "M0001"}},
        {"zzzzz", {"xxxxx", "A0001", "ZZZZZ"}},
        {"ZZZZZ", {"A0001", "99999", "M9999", "ZZZZ"}},
        {"9999", {"2026", "0000", "1234"}},
        {"13", {"01", "09", "12"}},
    };
    for (const Case &c : cases) {
        QStringList parts{QStringLiteral("SELECT CAST(:p_x AS VARCHAR(20)) AS c FROM rdb$database")};
        TBinds b{{":p_x", QString::fromUtf8(c.placeholder)}};
        for (int i = 0; i < c.real.size(); ++i) {
            parts << QStringLiteral("SELECT CAST(:p_r%1 AS VARCHAR(20)) FROM rdb$database").arg(i);
            b.push_back({QStringLiteral(":p_r%1").arg(i), c.real[i]});
        }
        QSqlQuery q = Db::exec(parts.join(" UNION ALL ") + " ORDER BY 1", b);
        QString last;
        while (q.next())
            last = q.value(0).toString();
        EXPECT_EQ(last, QString::fromUtf8(c.placeholder)) << c.placeholder;
    }
}

} // namespace

// The balance read once and added up in C++ gives the table of the statement of parts it
// was, cell for cell: both views, an advertiser without rows, periods around the rows.
TEST_F(KeywordBalanceTest, OnePassEqualsTheStatementOfParts)
{
    Db::exec("INSERT INTO me630t (in_yymm, in_ilno, in_clcd, in_mscd, in_inmt) VALUES ('202604', '0002', 'A0001', NULL, 30)");
    Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_mscd, in_gjcd, in_cgmt, in_cgvt, in_wjmt, in_wjvt) "
             "VALUES ('202605', '002', 'A0001', 'M003', 'G9', 10, NULL, NULL, 0)");
    for (const char *clcd : {"A0001", "A0002"}) {
        for (const QDate &today : {kToday, QDate(2026, 6, 1), QDate(2030, 1, 1)})
            EXPECT_EQ(LevelReportUnion::difference(KeywordBalanceUnion::twelveMonthRows(clcd, today),
                                                   KeywordBalance::twelveMonthRows(clcd, today)),
                      QString())
                << clcd << " " << today.toString().toStdString();
        const std::pair<KeywordBalance::TMonth, KeywordBalance::TMonth> periods[] = {
            {{"2025", "11"}, {"2026", "12"}}, {{"2026", "03"}, {"2026", "05"}}, {{"2024", "01"}, {"2024", "02"}}};
        for (const auto &[from, to] : periods)
            EXPECT_EQ(LevelReportUnion::difference(KeywordBalanceUnion::periodRows(clcd, from, to),
                                                   KeywordBalance::periodRows(clcd, from, to)),
                      QString())
                << clcd << " " << from.yymm().toStdString();
    }
}
