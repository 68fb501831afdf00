// The bulk job changes: the period bases of the list, a team and person change with and
// without a new person, the list after a change, the advertiser and brand change with its
// refusals, and a run that fails on one job leaving every job as it was.

#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "production/jobs/JobBulkChange.h"
#include "production/jobs/TR136P.h"
#include "production/jobs/TR137P.h"
#include "production/jobs/TR139P.h"
#include "tests/production/ProductionFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

using namespace ProdTest;

namespace {

// The fixture holds four jobs in three months: G202312001 in December, G202401001 and G202401002
// in January, G202402001 in February. Tests search a period, tick rows of View1, fill in the new
// codes and press the change button, then count the rows of tr110t to see which jobs were really
// written.
class JobBulkChangeTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeClient("A0001", U("한빛상사"));
        makeClient("B0001", U("새빛상사"));
        makeBrand("A0001", "001", U("한빛"));
        makeBrand("B0001", "002", U("새빛"));
        makeEmployee("100001", U("김기획"));
        makeEmployee("100009", U("박이동"), "3000", "3100");
        for (const char *k : {"G202401001", "G202401002", "G202402001", "G202312001"})
            makeJob(k);
        // Every job starts with the same person, so a count on ga_aesb tells changed jobs from
        // untouched ones.
        Db::exec("UPDATE tr110t SET ga_aesb = '100001'");
        // Only two jobs get a settlement date here, one inside January and one in March. That lets
        // each basis of the January search give a different set of jobs.
        Db::exec("UPDATE tr110t SET ga_jsdt = '2024-01-20' WHERE ga_krno = 'G202401002'");
        Db::exec("UPDATE tr110t SET ga_jsdt = '2024-03-05' WHERE ga_krno = 'G202402001'");
    }
    // The period is January 2024 alone. Without a basis the box ac_jsku is not touched, which
    // callers with a TTR137F rely on, as that pointer is checked for null elsewhere before use.
    static void period(TJobBulkFrame &f, const char *basis = nullptr)
    {
        f.ac_styy->setEditText("2024");
        f.ac_stmm->setEditText("01");
        f.ac_enyy->setEditText("2024");
        f.ac_enmm->setEditText("01");
        if (basis)
            f.ac_jsku->setEditText(U(basis));
    }
    // The numbers are sorted, so comparisons tell which jobs are listed and not in which order the
    // grid shows them.
    static QStringList jobs(const TJobBulkFrame &f)
    {
        QStringList j;
        for (int r = 0; r < f.View1->rowCount(); ++r)
            j << f.View1->value(r, "TKEY").toString();
        j.sort();
        return j;
    }
};

TEST_F(JobBulkChangeTest, PeriodBasesOfTheList)
{
    TTR136F f;
    struct Case {
        const char *basis;
        QStringList jobs;
    };
    // Basis 0 goes by the month in the job number and finds both January jobs. Basis 1 goes by
    // settlement date and finds only G202401002, dated 2024-01-20. Basis 2 adds the jobs without a
    // settlement date, so G202312001 and G202401001 join it, while G202402001 stays out because
    // its date is in March.
    for (const Case &c : {Case{"0.Job년월", {"G202401001", "G202401002"}}, Case{"1.정산일자", {"G202401002"}},
                          Case{"2.정산일자+정산안된것", {"G202312001", "G202401001", "G202401002"}}}) {
        period(f, c.basis);
        f.searchBtnClick();
        EXPECT_EQ(jobs(f), c.jobs) << c.basis;
    }
    // "9" is none of the bases, so the search must answer with a message about the basis.
    f.ac_jsku->setEditText("9");
    f.searchBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("구분값을 정확히기록해 주세요")));
}

TEST_F(JobBulkChangeTest, TeamChangeKeepsThePersonOnYesAndListsTheNewTeam)
{
    TTR136F f;
    // The button is pressed before any search and then, after the search, with nothing ticked.
    // Each press must stop at its own message.
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("먼저 조회를 해 주세요.!!")));
    period(f, "0.Job년월");
    f.searchBtnClick();
    ASSERT_EQ(f.View1->rowCount(), 2);
    TestMessages::clear();
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("변경 할 데이터를 Check 해 주세요!!")));
    f.View1->tickAll(true);
    f.ac_aebu->setText("3100");
    TestMessages::clear();
    TestMessages::answerNext({true});
    f.ProcessBTNClick(); // Yes to "no person", then the division is missing
    EXPECT_TRUE(TestMessages::contains(U("변경 담당자코드가 없습니다 그냥 변경 하시겠습니까?")));
    EXPECT_TRUE(TestMessages::contains(U("변경본부가 없습니다. 팀코드에서 Enter를 눌러 주세요!!")));
    // Division and team name are filled in directly, in place of pressing Enter in the team code
    // box as the message asks.
    f.ac_aebn->setText("3000");
    f.ac_aetm->setText(U("이동팀"));
    TestMessages::clear();
    // Two answers are queued because two questions come up: changing without a new person, then
    // changing the 2 ticked jobs.
    TestMessages::answerNext({true, true});
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("Check한 Job NO 데이터 2건을 변경 하시겠습니까 ?")));
    EXPECT_TRUE(TestMessages::contains(U("변경 되었습니다.")));
    // The team and division are new but ga_aesb is still 100001: without a new person the change
    // leaves the old one in place.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_aebn = '3000' AND ga_aetm = '3100' AND ga_aesb = '100001'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_crbn = '3000'"), 0); // other roles untouched
    EXPECT_EQ(jobs(f), QStringList({"G202401001", "G202401002"}));             // the list of the new team

    // The production role with a new person.
    f.ac_sttm->setEditText(U("2.제작담당/팀"));
    // The role was switched, so the list is read again before a row is ticked. The team boxes
    // still hold 3100 and 3000 from the change above.
    f.searchBtnClick();
    f.View1->setTicked(0, true);
    f.ac_aenm->setText(U("박이동"));
    f.ac_aesb->setText("100009");
    // One answer is enough here, since a person is given and the question about a missing person
    // does not come up.
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    // Only the first row was ticked, so exactly one job takes the new person, and it does so in
    // the ga_cr columns of the production role.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_crsb = '100009' AND ga_crtm = '3100'"), 1);
    f.resize(1200, 600);
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("TR136F.png")));
}

TEST_F(JobBulkChangeTest, ClicksDuringTheRunOnThisAndAnotherTabDoNothing)
{
    // Serials 003 to 400 add 398 jobs to the two January jobs of the fixture, making 400. The
    // padding to three digits keeps the job numbers at their normal length, as in G202401003.
    for (int i = 3; i <= 400; ++i)
        makeJob(QStringLiteral("G202401%1").arg(i, 3, 10, QLatin1Char('0')));
    // The update in SetUp ran before these jobs existed, so the person has to be set again for all
    // of them.
    Db::exec("UPDATE tr110t SET ga_aesb = '100001'");
    TTR136F f;
    TTR137F other;
    // Both screens are searched, ticked and shown, so the clicks also fall on another tab that has
    // a list of its own with ticked rows.
    for (TJobBulkFrame *w : {static_cast<TJobBulkFrame *>(&f), static_cast<TJobBulkFrame *>(&other)}) {
        period(*w, w == &f ? "0.Job년월" : nullptr);
        w->searchBtnClick();
        w->View1->tickAll(true);
        w->resize(1200, 600);
        w->show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_EQ(f.View1->rowCount(), 400);
    f.ac_aebu->setText("3100");
    f.ac_aebn->setText("3000");
    f.ac_aetm->setText(U("이동팀"));
    TestMessages::clear();
    TestMessages::answerNext({true, true});
    int rounds = 0;
    {
        // The clicker lives only in this block, around the run. Its count of rounds is read before
        // it goes out of scope, and the checks below then work without further clicks.
        TestSupport::TClicksDuringWrite clicks({f.ProcessBTN, f.searchBtn, other.ProcessBTN});
        f.ProcessBTNClick();
        rounds = clicks.rounds();
    }
    // At least one round of clicks must have happened during the run, or the checks below would
    // prove nothing about them.
    EXPECT_GT(rounds, 0);
    // The run's own question and notice only; every listed job changed once, as without clicks.
    EXPECT_EQ(TestMessages::texts().filter(U("건을 변경 하시겠습니까")).size(), 1) << TestMessages::texts().join(" | ").toStdString();
    EXPECT_TRUE(TestMessages::contains(U("변경 되었습니다.")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_aebn = '3000' AND ga_aetm = '3100' AND ga_aesb = '100001'"), 400);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_clcd <> 'A0001'"), 0); // the other tab's change never ran
}

TEST_F(JobBulkChangeTest, AFailureOnOneJobLeavesEveryJobUnchangedAndALockRefuses)
{
    TTR136F f;
    period(f, "0.Job년월");
    f.searchBtnClick();
    f.View1->tickAll(true);
    f.ac_aesb->setText("100009");
    f.ac_aebu->setText("3100");
    f.ac_aebn->setText("3000");
    // The grid still holds both January jobs with their ticks, but one row is gone from the table,
    // so the run meets a job it cannot change.
    Db::exec("DELETE FROM tr110t WHERE ga_krno = 'G202401002'"); // gone while listed
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("처리실패.")));
    // G202401001 still exists and was ticked too. A count of 0 shows that the failure on the other
    // job kept this one from being changed as well.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_aesb = '100009'"), 0);

    // The lock covers 202401, the month of the period still typed in the screen. The same button
    // press must now end in the lock message.
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '202401', 'LOCK')");
    TestMessages::clear();
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("제작 ZUZevaz 가 잠금처리 되었습니다.처리 할 수 없습니다")));
}

TEST_F(JobBulkChangeTest, AdvertiserAndBrandChange)
{
    TTR137F f;
    period(f);
    f.searchBtnClick();
    ASSERT_EQ(f.View1->rowCount(), 2);
    // One of the two listed jobs is ticked, which is why one changed row is expected at the end.
    f.View1->setTicked(0, true);
    struct Case {
        const char *clcd, *brcd, *text;
    };
    // The cases run from no codes, to a brand without an advertiser, to an advertiser without a
    // brand. The messages are cleared before each press, so a text left by an earlier case cannot
    // satisfy a later one.
    for (const Case &c : {Case{"", "", "변경 할 광고주코드와 브랜드코드를 기록해 주세요.!!"}, Case{"", "002", "브랜드코드가 있으면 광고주코드도 있어야 합니다.!!"},
                          Case{"B0001", "", "변경 브랜드코드가 없습니다 광고주 코드만 변경하면 맞지 않은 브랜드가 될 수 있습니다."}}) {
        f.ac_clcd2->setText(c.clcd);
        f.ac_brcd2->setText(c.brcd);
        TestMessages::clear();
        f.ProcessBTNClick();
        EXPECT_TRUE(TestMessages::contains(U(c.text))) << c.text;
    }
    // None of the three presses may have written the new advertiser, not even the last, where its
    // code was filled in.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_clcd = 'B0001'"), 0);
    f.ac_clcd2->setText("B0001");
    f.ac_brcd2->setText("002");
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_clcd = 'B0001' AND ga_brcd = '002'"), 1);
    // The list held two jobs before. It is read again for advertiser B0001 after the change, and
    // only the moved job belongs to it.
    ASSERT_EQ(f.View1->rowCount(), 1); // the list of the new advertiser
    EXPECT_EQ(f.View1->value(0, "CLNM").toString(), U("새빛상사"));
    f.resize(1200, 600);
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("TR137F.png")));
}

// A change over a range of months writes jobs of each of them: any locked month of the range
// refuses the whole change and names that month, and no job is touched.
TEST_F(JobBulkChangeTest, EveryLockedMonthOfTheRangeRefusesTheChange)
{
    struct Case {
        const char *screen, *locked, *text;
    };
    const char *inRange = "월의 제작 DataBase가 잠금처리 되어 있습니다.!\r\r변경할 수 없습니다.!!";
    // The range searched is 2023-12 to 2024-02. A lock on its first or middle month gives the text
    // that names the month, and a lock on its last month gives the general lock text. Both screens
    // must behave the same way.
    const Case cases[] = {{"TR136F", "202312", inRange}, {"TR136F", "202401", inRange},
                          {"TR136F", "202402", "제작 ZUZevaz 가 잠금처리 되었습니다.처리 할 수 없습니다"},
                          {"TR137F", "202312", inRange}, {"TR137F", "202401", inRange},
                          {"TR137F", "202402", "제작 ZUZevaz 가 잠금처리 되었습니다.처리 할 수 없습니다"}};
    // The snapshot joins the number, person, advertiser and brand of every job into one string, in
    // job order. COALESCE is needed because joining a null would make the whole entry null and
    // drop that job from the list.
    const QString snapshotSql = "SELECT LIST(ga_krno || '/' || COALESCE(ga_aesb, '') || '/' || COALESCE(ga_clcd, '') || '/' || "
                                "COALESCE(ga_brcd, ''), ',') FROM (SELECT * FROM tr110t ORDER BY ga_krno)";
    const QString before = Db::scalar(snapshotSql).toString();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.locked);
        // The lock of the case before is removed, so each round has exactly one locked month.
        Db::exec("DELETE FROM dblock");
        std::unique_ptr<TJobBulkFrame> f;
        if (QLatin1String(c.screen) == QLatin1String("TR136F")) {
            // The typed pointer reaches the boxes that belong to this one screen, after which the
            // base pointer takes ownership and the rest of the round is common to both.
            auto *t = new TTR136F;
            t->ac_aesb->setText("100009");
            t->ac_aebu->setText("3100");
            t->ac_aebn->setText("3000");
            f.reset(t);
        } else {
            auto *t = new TTR137F;
            t->ac_clcd2->setText("B0001");
            t->ac_brcd2->setText("002");
            f.reset(t);
        }
        f->ac_styy->setEditText("2023");
        f->ac_stmm->setEditText("12");
        f->ac_enyy->setEditText("2024");
        f->ac_enmm->setEditText("02");
        // The basis box is not there on every screen built here, so it is checked before it is
        // set.
        if (f->ac_jsku)
            f->ac_jsku->setEditText(U("0.Job년월"));
        f->searchBtnClick();
        ASSERT_EQ(f->View1->rowCount(), 4);
        f->View1->tickAll(true);
        // The lock is set only after the search, so the list is complete and ticked and the
        // refusal has to come from the change itself.
        Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', :p_m, 'LOCK')", {{":p_m", QString::fromLatin1(c.locked)}});
        TestMessages::clear();
        // Answers are ready for any question, yet the only text expected below is the refusal. A
        // question asked before the lock check would show up as an extra text and fail the
        // comparison.
        TestMessages::answerNext({true, true});
        f->ProcessBTNClick();
        const QString month = QString::fromLatin1(c.locked);
        // For the first and middle months the expected text begins with the month in dashed form:
        // 202312 is cut after four digits and becomes "2023-12", followed by the common words.
        const QString expected = QString::fromUtf8(c.text) == QString::fromUtf8(inRange)
                                     ? month.left(4) + "-" + month.mid(4) + QString::fromUtf8(inRange)
                                     : QString::fromUtf8(c.text);
        EXPECT_EQ(TestMessages::texts(), QStringList{expected});
        EXPECT_EQ(Db::scalar(snapshotSql).toString(), before);
    }
}

TEST_F(JobBulkChangeTest, ChangesAskTheSaveRightThemselves)
{
    // Rights apply, and this user may read the three screens but not save on them.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    // The session's user gets a row for each of the three screens, with the save column ad_inse
    // left empty.
    for (const char *form : {"TR136F", "TR137F", "TR139F"})
        Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_skil, ad_inse) VALUES (:p_s, :p_fm, '1', '1', '')",
                 {{":p_s", PublicVar().SessionSabn}, {":p_fm", QString::fromLatin1(form)}});
    // Everything the change needs is filled in, so the missing right is what stops it and not a
    // missing code or tick.
    TTR136F f;
    period(f, "0.Job년월");
    f.searchBtnClick();
    f.View1->tickAll(true);
    f.ac_aesb->setText("100009");
    f.ac_aebu->setText("3100");
    f.ac_aebn->setText("3000");
    TestMessages::clear();
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("해당 프로그램에 대한 사용 권한이 없습니다.")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_aesb = '100009'"), 0);
    TTR137F g;
    TestMessages::clear();
    // No search was made on this screen, and the message about the right must still appear.
    g.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("해당 프로그램에 대한 사용 권한이 없습니다.")));
    TTR139F h;
    h.ac_hmcd->setText("2100");
    h.ac_hmcd2->setText("2200");
    TestMessages::clear();
    h.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("해당 프로그램에 대한 사용 권한이 없습니다.")));
    // The right has to be asked before the user is, so the confirming question must not have been
    // shown.
    EXPECT_FALSE(TestMessages::contains(U("[2100]이 항목코드를 [2200] 이 코드로 변경 하시겠습니까 ?")));
}

} // namespace

// The search months as users type them: "1" to "2" is January to February; a bound that is
// no month is refused with the screen's word, and the list stays empty.
TEST_F(JobBulkChangeTest, SearchMonthsAreReadAsMonths)
{
    // Two hundred digits form a text that is all numbers and still no month, which a check for
    // digits alone would let through.
    const QString longText(200, QLatin1Char('3'));
    const struct {
        const char *name;
        QString sy, sm, ey, em;
        QStringList jobs; // empty: refused
        const char *message;
    } cases[] = {
        {"one digit", "2024", "1", "2024", "2", {"G202401001", "G202401002", "G202402001"}, ""},
        {"two digits", "2024", "02", "2024", "02", {"G202402001"}, ""},
        {"end 13", "2024", "01", "2024", "13", {}, "조회 종료년월을 기록해 주세요"},
        {"end 0", "2024", "01", "2024", "0", {}, "조회 종료년월을 기록해 주세요"},
        {"end letter", "2024", "01", "2024", "x", {}, "조회 종료년월을 기록해 주세요"},
        {"end blanks", "2024", "01", "2024", "  ", {}, "조회 종료년월을 기록해 주세요"},
        {"end empty", "2024", "01", "2024", "", {}, "조회 종료년월을 기록해 주세요"},
        {"end in Korean", "2024", "01", "2024", U("삼월"), {}, "조회 종료년월을 기록해 주세요"},
        {"end year 20x4", "2024", "01", "20x4", "02", {}, "조회 종료년월을 기록해 주세요"},
        {"start year in Korean", U("이천"), "01", "2024", "02", {}, "조회 시작년월을 기록해 주세요"},
        {"start long text", "2024", longText, "2024", "02", {}, "조회 시작년월을 기록해 주세요"},
    };
    // A new screen is built for each case, so rows listed by one case cannot pass for the result
    // of the next.
    for (const auto &c : cases) {
        TTR136F f;
        f.ac_jsku->setEditText(U("0.Job년월"));
        f.ac_styy->setEditText(c.sy);
        f.ac_stmm->setEditText(c.sm);
        f.ac_enyy->setEditText(c.ey);
        f.ac_enmm->setEditText(c.em);
        TestMessages::clear();
        f.searchBtnClick();
        EXPECT_EQ(jobs(f), c.jobs) << c.name;
        // The whole message list is compared: an accepted period shows nothing, and a refused one
        // shows a single text that names the bound at fault, start or end.
        EXPECT_EQ(TestMessages::texts(), *c.message ? QStringList{U(c.message)} : QStringList{}) << c.name;
    }
}

// A good search with every job ticked, then a month that is none: the refusal empties the
// list before it says why, so no job of the search before is shown, ticked, changed or
// exported.
TEST_F(JobBulkChangeTest, ARefusedSearchLeavesNoJobToTickChangeOrExport)
{
    // Both bulk screens go through the same steps, built by these functions and used through their
    // common base.
    const std::function<TJobBulkFrame *()> screens[] = {[] { return new TTR136F; }, [] { return new TTR137F; }};
    for (const auto &make : screens) {
        std::unique_ptr<TJobBulkFrame> f(make());
        const std::string name = f->metaObject()->className();
        period(*f);
        f->searchBtnClick();
        ASSERT_EQ(f->View1->rowCount(), 2) << name;
        f->View1->tickAll(true);
        // Only the end month changes, from 01 to 13. The start of the period and the ticks stay as
        // the good search left them.
        f->ac_enmm->setEditText("13");
        TestMessages::clear();
        f->searchBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{U("조회 종료년월을 기록해 주세요")}) << name;
        EXPECT_EQ(f->View1->rowCount(), 0) << name;
        EXPECT_EQ(f->View1->tickCount(), 0) << name;
        EXPECT_FALSE(f->listOpen()) << name;
        // The bulk change finds no list and changes nothing.
        TestMessages::clear();
        // Yes is ready for any question, so a change that still found ticked jobs would run
        // through and show in the count below.
        TestMessages::answerNext({true, true});
        f->ProcessBTNClick();
        EXPECT_TRUE(TestMessages::contains(U("먼저 조회를 해 주세요.!!"))) << name;
        // All four jobs of the fixture must still have the person given in SetUp.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_aesb = '100001'"), 4) << name;
        // The name of the last workbook opened is kept before the export is tried. The same name
        // afterwards means that the emptied list opened no new one.
        const QString before = TExcelFiles::lastOpenedFile();
        f->ExcelDown1Click();
        EXPECT_EQ(TExcelFiles::lastOpenedFile(), before) << name;
    }
}
