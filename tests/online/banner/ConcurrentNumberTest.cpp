// Two users on the server taking one "highest + 1": the second save waits for the first
// user's transaction, collides on the key, is rolled back whole and run again by the write
// guard, which then reads the first user's row and takes the next number.
// Needs the Firebird server on 127.0.0.1:3050 (scripts/start-fb-server.sh) and its SYSDBA
// password in TOVANEL_TEST_FB_PASSWORD.

#include "tests/online/OnlineFixture.h"

#include "core/DataModule.h"
#include "core/PublicFunc.h"
#include "online/banner/BannerBilling.h"
#include "online/banner/BannerCharge.h"
#include "online/banner/BannerProject.h"
#include "online/banner/BannerRenumber.h"
#include "online/keyword/KeywordRecords.h"
#include "tests/support/ServerRace.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>

using namespace OnlineTest;

namespace {

using ServerRace::OtherUser;
using ServerRace::openUpForServer;
using ServerRace::serverPassword;

class ConcurrentNumberTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TPublicFUNC::PostConnect("127.0.0.1", "3050") || serverPassword().isEmpty())
            GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 or no TOVANEL_TEST_FB_PASSWORD";
        TestMessages::clear();
        PublicVar().reset();
        m_file = TestSupport::freshDatabaseFile();
        openUpForServer(m_file);
        TDbTarget t;
        t.host = QStringLiteral("127.0.0.1");
        t.database = m_file;
        t.user = QStringLiteral("SYSDBA");
        t.password = serverPassword();
        QString err;
        ASSERT_TRUE(TDataMD::Connect(t, &err)) << err.toStdString();
        TestSupport::loginAs(QStringLiteral("S0001"));
        makeClient("A0001", "한빛전자");
        makeClient("B0001", "누리미디어");
        makeKind("1", "A", "광고비");
        makeProject("202601001");
    }
    void TearDown() override { TestSupport::disconnect(); }
    // Runs the save while the other user holds the same new key, then lets it commit.
    void raceAgainst(OtherUser &other, const std::function<Banner::TResult()> &save, Banner::TResult *result)
    {
        other.start();
        while (!other.inserted)
            QThread::msleep(5);
        ASSERT_TRUE(other.error.isEmpty()) << other.error.toStdString();
        *result = save();
        other.wait();
    }
    QString m_file;
};

TEST_F(ConcurrentNumberTest, SecondBillingLineOnTheSameNumberTakesTheNextNumber)
{
    OtherUser other(m_file,
                    "INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_desc) VALUES ('202601001', "
                    "(SELECT LPAD(COALESCE(MAX(CAST(in_ilno AS INTEGER)), 0) + 1, 3, '0') FROM me530t WHERE in_prno = '202601001'), "
                    "'00', '다른 사용자')",
                    {});
    TBillingEntry e;
    e.prno = "202601001";
    e.year = "2026";
    e.month = "01";
    e.kubnText = "A.광고비";
    e.cgcd = "A0001";
    e.mscd = "B0001";
    e.desc = "메인 배너";
    e.cgmt = 1000;
    e.wjmt = 800; // the purchase row "01" would follow the billing row
    e.cgdt = "2026-01-31";
    e.sett = "1.현금";
    Banner::TResult r;
    raceAgainst(other, [&] { return BannerBilling::save(e, nullptr, nullptr); }, &r);
    EXPECT_NE(r.outcome, Banner::TOutcome::Failed);
    EXPECT_FALSE(TestMessages::contains("처리실패."));
    // The rerun body wrote the billing row and its purchase row "01" under the new number.
    EXPECT_EQ(text("SELECT LIST(in_ilno || '/' || in_dtno, ',') FROM (SELECT in_ilno, in_dtno FROM me530t ORDER BY in_ilno, in_dtno)"),
              "001/00,002/00,002/01");
    EXPECT_EQ(text("SELECT in_desc FROM me530t WHERE in_ilno = '001'"), "다른 사용자");
}

TEST_F(ConcurrentNumberTest, SecondProjectOfTheMonthTakesTheNextNumber)
{
    OtherUser other(m_file, "INSERT INTO me510t (in_prno, in_desc) VALUES ('202601002', '다른 사용자')", {});
    TProjectEntry e;
    e.year = "2026";
    e.month = "01";
    e.clcd = "A0001";
    e.brcd = "001";
    e.desc = "내 프로젝트";
    e.aesb = "S0001";
    e.aetm = "T1";
    e.aebn = "B1";
    e.indt = "2026-01-05";
    Banner::TResult r;
    raceAgainst(other, [&] { return BannerProject::save(e, nullptr); }, &r);
    EXPECT_NE(r.outcome, Banner::TOutcome::Failed);
    EXPECT_FALSE(TestMessages::contains("처리실패."));
    EXPECT_EQ(text("SELECT LIST(in_prno || in_desc, ',') FROM (SELECT in_prno, in_desc FROM me510t WHERE in_prno > '202601001' ORDER BY in_prno)"),
              "202601002다른 사용자,202601003내 프로젝트");
}

TEST_F(ConcurrentNumberTest, SecondKeywordRowOnTheSameNumberIsRunAgainUnderTheNextNumber)
{
    makeKind("2", "1", "검색광고");
    makeKind("4", "1", "전자발행");
    OtherUser other(m_file, "INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_desc) VALUES ('202601', '001', 'B', '다른 사용자')", {});
    Keyword::TRowEntry e;
    e.year = "2026";
    e.month = "01";
    e.kubnText = "1.검색광고";
    e.blkuText = "1.전자발행";
    e.clcd = e.cgcd = "A0001";
    e.desc = "키워드";
    e.aebn = "B1";
    e.aetm = "T1";
    e.aesb = "S0001";
    e.cgmt = 1000;
    e.cgdt = "2026-01-31";
    Banner::TResult r;
    raceAgainst(other, [&] { return Keyword::save(e, nullptr); }, &r);
    // The collision rolls the save back whole; the write guard's rerun reads the other
    // user's row and takes the next number, so neither row overwrites the other.
    EXPECT_EQ(r.outcome, Banner::TOutcome::Done);
    EXPECT_EQ(text("SELECT LIST(in_ilno || in_chng || in_desc, ';') FROM (SELECT * FROM me610t ORDER BY in_ilno)"),
              "001B다른 사용자;002A키워드");
}

TEST_F(ConcurrentNumberTest, SecondChargeOfTheProjectTakesTheNextSerial)
{
    OtherUser other(m_file,
                    "INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_desc) VALUES ('202601001', '001', '00', '다른 사용자')", {});
    TChargeEntry e;
    e.prno = "202601001";
    e.year = "2026";
    e.month = "01";
    e.kubnText = "A.광고비";
    e.mscd = "B0001";
    e.desc = "내 충전";
    e.wjmt = 1000;
    e.wjvt = 100;
    e.wjdt = "2026-01-15";
    e.indt = "2026-01-10";
    e.sett = "1.현금";
    Banner::TResult r;
    raceAgainst(other, [&] { return BannerCharge::save(e, nullptr); }, &r);
    EXPECT_NE(r.outcome, Banner::TOutcome::Failed);
    EXPECT_FALSE(TestMessages::contains("처리실패."));
    EXPECT_EQ(text("SELECT LIST(in_ilno || in_desc, ',') FROM (SELECT in_ilno, in_desc FROM me540t ORDER BY in_ilno)"),
              "001다른 사용자,002내 충전");
}

TEST_F(ConcurrentNumberTest, TwoProjectsMovedIntoOneMonthTakeTwoNumbersAndMoveWhole)
{
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_wjmt) VALUES ('202601001', '001', '202601', 'A', 1)");
    // The other user moves its project into March first and holds 202603001 until it commits.
    OtherUser other(m_file, "INSERT INTO me510t (in_prno, in_desc) VALUES ('202603001', '다른 사용자')", {});
    Banner::TResult r;
    QString moved;
    raceAgainst(other, [&] { return BannerRenumber::move({"202601001", "2026-01-001", "2026", "03"}, [](const QString &) { return true; }, &moved); },
                &r);
    EXPECT_EQ(r.outcome, Banner::TOutcome::Done) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(moved, "202603002");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me550t WHERE in_prno = '202603002' AND in_yymm = '202603'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me510t WHERE in_prno = '202601001'"), 0);
}

} // namespace
