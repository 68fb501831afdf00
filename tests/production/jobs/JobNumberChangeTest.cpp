// The job number change: a job with rows in every job-keyed table moves to its new number
// with both history rows, a second change finds the first one's history, malformed or
// taken numbers are refused, and a failing change leaves everything as it was.

#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "production/jobs/JobNumberChange.h"
#include "production/jobs/TR134P.h"
#include "production/jobs/TR135P.h"
#include "core/Rights.h"
#include "tests/production/ProductionFixture.h"

#include <QComboBox>
#include <QLineEdit>

using namespace ProdTest;

namespace {

// Moves jobs from one number to another in a test database and compares the rows before and after.
// The fixture lays the master data, makeFullJob gives a job its dependent rows, and rowsUnder
// counts them through the table list that the change itself publishes. Three tests call Change and
// changeRefusal directly; the other two drive the renumbering screen and the history screen on top
// of the same helpers. The constant is the stamp handed in as the moment of the change, so the
// stored dates can be compared exactly.
const QString kNow = QStringLiteral("2024-02-03 09:10:11");

class JobNumberChangeTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeType("C", U("CF"));
        // T is registered here on purpose: the refusal test expects T202402002 to be rejected
        // although the type exists, whereas X202402002 uses a letter with no row at all.
        makeType("T", U("특수"));
        makeClient("A0001", U("한빛상사"));
        makeBrand("A0001", "001", U("한빛"));
    }

    // A job as the register leaves it: the row and its history row of the same stamp, and
    // one row in every table that names the job.
    static void makeFullJob(const QString &krno)
    {
        makeJob(krno);
        // The stamp must equal the date and time makeJob gives the job row, because a change finds
        // the history row it has to close by that stamp.
        Db::exec("INSERT INTO tr180t (ga_krno, ga_stdt, ga_stsb) VALUES (:p_k, '2016-01-05 10:00:00', '100001')", {{":p_k", krno}});
        const TBinds k{{":p_k", krno}};
        Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES (:p_k, '0', '2000', '01', 1000)", k);
        Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_cgdt, cg_cgmt) VALUES (:p_k, '0', '001', '2024-01-31', 500)", k);
        Db::exec("INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno, gs_amnt) VALUES (:p_k, '0', '2000', '01', 900)", k);
        Db::exec("INSERT INTO tr131t (gs_krno, gs_revn, gs_kita) VALUES (:p_k, '0', 'memo')", k);
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_amnt) VALUES (:p_k, '0', '2000', '01', 800)", k);
        Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno) VALUES (:p_k, '0', '2000', '01')", k);
        Db::exec("INSERT INTO tr170t (jb_krno, jb_hmcd, jb_hmno) VALUES (:p_k, '2000', '01')", k);
        Db::exec("INSERT INTO tr190t (gc_krno, gc_ilno) VALUES (:p_k, '0001')", k);
        Db::exec("INSERT INTO tr1101t (ga_krno, ga_hmcd, ga_hmno) VALUES (:p_k, '2000', '01')", k);
        // The serial comes from the job number, so two jobs made in one test do not share a key:
        // G202401005 gives 005 here and 1005 in the kb210t row, G202401006 gives 006 and 1006.
        Db::exec("INSERT INTO tr1102t (ga_yymm, ga_ilno, ga_krno) VALUES ('202401', :p_i, :p_k)", {{":p_i", krno.right(3)}, {":p_k", krno}});
        Db::exec("INSERT INTO tr1401t (ct_krno, ct_wjcd, ct_ilno, ct_lino) VALUES (:p_k, 'A0001', '001', '001')", k);
        Db::exec("INSERT INTO kb210t (kb_yymm, kb_sabn, kb_ilno, kb_lino, kb_krno) VALUES ('202401', '100001', :p_i, '0001', :p_k)",
                 {{":p_i", krno.right(4)}, {":p_k", krno}});
        Db::exec("INSERT INTO kb130t (kb_bncd, kb_tmcd, kb_krno, kb_amnt) VALUES ('1000', '1100', :p_k, 1)", k);
    }

    // Table and column names cannot be bound as SQL parameters, so they are put into the text from
    // the change's own list; the job number is still bound.
    static int rowsUnder(const JobNumberChange::TMovedColumn &c, const QString &krno)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :p_k").arg(QLatin1String(c.table), QLatin1String(c.column)),
                     {{":p_k", krno}});
    }
};

TEST_F(JobNumberChangeTest, MovesEveryJobKeyedRowWithBothHistoryRows)
{
    makeFullJob("G202401005");
    makeFullJob("G202401006"); // a neighbour that must stay where it is
    QString error;
    ASSERT_TRUE(JobNumberChange::Change("G202401005", "G202402001", "100001", kNow, &error)) << error.toStdString();

    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_krno = 'G202401005'"), 0);
    QSqlQuery job = Db::exec("SELECT ga_date, ga_time FROM tr110t WHERE ga_krno = 'G202402001'");
    ASSERT_TRUE(job.next());
    // The change restamps the job: date and time joined with a space must give the stamp passed
    // in, not the one the job was created with.
    EXPECT_EQ(job.value(0).toString() + " " + job.value(1).toString(), kNow);
    // The loop follows the list the change works from. A table added to that list also needs a row
    // in makeFullJob, or the expected count of 1 becomes 0 and the test fails.
    for (const auto &c : JobNumberChange::movedColumns()) {
        EXPECT_EQ(rowsUnder(c, "G202401005"), 0) << c.table;
        EXPECT_EQ(rowsUnder(c, "G202402001"), 1) << c.table;
        EXPECT_EQ(rowsUnder(c, "G202401006"), 1) << c.table;
    }
    // The billing line keeps its own dates and amounts.
    EXPECT_EQ(Db::scalar("SELECT cg_cgdt FROM tr121t WHERE cg_krno = 'G202402001'").toString(), "2024-01-31");

    // The old history row stays under the old number and is closed in place: ga_neno names the
    // successor, and both date columns hold just the day of the stamp, 2024-02-03, beside the
    // employee who made the change.
    QSqlQuery old = Db::exec("SELECT ga_neno, ga_dedt, ga_desb, ga_mddt, ga_mdsb FROM tr180t WHERE ga_krno = 'G202401005'");
    ASSERT_TRUE(old.next());
    EXPECT_EQ(old.value(0).toString(), "G202402001");
    EXPECT_EQ(old.value(1).toString(), "2024-02-03");
    EXPECT_EQ(old.value(2).toString(), "100001");
    EXPECT_EQ(old.value(3).toString(), "2024-02-03");
    EXPECT_EQ(old.value(4).toString(), "100001");
    // Searching by number and full stamp together shows that the new history row opens at the same
    // second the job row was restamped with.
    EXPECT_EQ(Db::scalar("SELECT ga_stsb FROM tr180t WHERE ga_krno = 'G202402001' AND ga_stdt = :p_s", {{":p_s", kNow}}).toString(),
              "100001");

    // The new number's history row carries the job's stamp, so its own change closes it.
    ASSERT_TRUE(JobNumberChange::Change("G202402001", "C202403007", "100002", "2024-03-01 08:00:00", &error)) << error.toStdString();
    // The second change also switches the type from G to C, so a successor may belong to another
    // type than the job it replaces.
    EXPECT_EQ(Db::scalar("SELECT ga_neno FROM tr180t WHERE ga_krno = 'G202402001'").toString(), "C202403007");
    EXPECT_EQ(Db::scalar("SELECT ga_desb FROM tr180t WHERE ga_krno = 'G202402001'").toString(), "100002");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr180t"), 4); // two jobs, two changes
}

TEST_F(JobNumberChangeTest, RefusesTakenMissingAndMalformedNumbers)
{
    makeJob("G202401005");
    makeJob("G202402001");
    struct Case {
        const char *oldKrno, *newKrno, *fragment;
    };
    // Each malformed number breaks one rule: nine characters, eleven characters, type T, an
    // unknown type, a lower-case type, month 13, month 00, serial 000 and a letter inside the
    // year. Their old number exists, so the refusal can only come from the new one.
    const Case cases[] = {
        {"G202401005", "G202402001", "데이터베이스에 있습니다"},
        {"G209901001", "G202402001", "데이터베이스에 있습니다"}, // taken wins over a missing old number
        {"G202401009", "G202402002", "변경할 Job No가 데이터베이스에 없습니다"},
        {"G202401005", "G20240200", "올바르지 않습니다"},
        {"G202401005", "G2024020011", "올바르지 않습니다"},
        {"G202401005", "T202402002", "올바르지 않습니다"},
        {"G202401005", "X202402002", "올바르지 않습니다"},
        {"G202401005", "g202402002", "올바르지 않습니다"},
        {"G202401005", "G202413002", "올바르지 않습니다"},
        {"G202401005", "G202400002", "올바르지 않습니다"},
        {"G202401005", "G202402000", "올바르지 않습니다"},
        {"G202401005", "G20A402002", "올바르지 않습니다"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(JobNumberChange::changeRefusal(c.oldKrno, c.newKrno).contains(U(c.fragment))) << c.oldKrno << " " << c.newKrno;
    // An empty string means the change is allowed. Here the type differs from the old one and the
    // serial is 999, the highest that three digits can hold.
    EXPECT_TRUE(JobNumberChange::changeRefusal("G202401005", "C202402999").isEmpty());
}

TEST_F(JobNumberChangeTest, AFailingChangeLeavesEveryRowUnderTheOldNumber)
{
    makeFullJob("G202401005");
    QString error;
    // An employee number longer than the history's column makes the last history write fail.
    EXPECT_FALSE(JobNumberChange::Change("G202401005", "G202402001", "12345678901", kNow, &error));
    EXPECT_FALSE(error.isEmpty());
    // The other tables were already rewritten when the last history write failed, so finding the
    // job and its rows under the old number shows that the whole change was rolled back.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_krno = 'G202401005'"), 1);
    for (const auto &c : JobNumberChange::movedColumns())
        EXPECT_EQ(rowsUnder(c, "G202401005"), 1) << c.table;
    // A null reads as an empty string here too, so the check accepts either form of "no
    // successor".
    EXPECT_EQ(Db::scalar("SELECT ga_neno FROM tr180t WHERE ga_krno = 'G202401005'").toString(), "");
    // A job that vanished between the check and the change is a failure, not a success.
    EXPECT_FALSE(JobNumberChange::Change("G209901001", "G202402001", "100001", kNow, &error));
    // Covers both failures above: neither may leave an opening history row for a number that never
    // became a job.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr180t WHERE ga_krno = 'G202402001'"), 0);
}

TEST_F(JobNumberChangeTest, ScreenListsTheMonthAndRenumbersAfterTheQuestion)
{
    makeFullJob("G202401005");
    makeJob("G202401004");
    TTR134F f;
    f.resize(1000, 500);
    // The first four boxes spell the old number G202401005, the second four the new one
    // G202402001.
    f.ac_tpcd->setEditText("G");
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("01");
    f.ac_ilno->setText("005");
    f.ac_tpcd2->setEditText("G");
    f.ac_year2->setEditText("2024");
    f.ac_mnth2->setEditText("02");
    f.ac_ilno2->setText("001");

    // Typing an old number is not enough: until the month has been listed and a job is selected
    // from it, the screen only tells the user to do so.
    f.ExecBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("먼저 이체하고자 하는 JOB NO데이터를 조회후 선택 해 주세요.!")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_krno = 'G202402001'"), 0);

    // Leaving the serial box lists the month. Both January jobs appear, and 005 is the record the
    // following change acts on.
    f.ac_ilnoEnter();
    ASSERT_EQ(f.View1->rowCount(), 2);
    EXPECT_EQ(f.View1->value(0, "JOBNO").toString(), "G-2024-01-005");
    f.grab().save(TestSupport::grabFile("TR134F.png"));

    TestMessages::clear();
    // The answer has to be queued before the click, because the question is asked and answered
    // inside ExecBTNClick.
    TestMessages::answerNext({false});
    f.ExecBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("선택한 Job No 데이터 [G-2024-01-005] 번을 [G-2024-02-001] 번 으로 변경 하시겠습니까 ?")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_krno = 'G202401005'"), 1);

    TestMessages::answerNext({true});
    f.ExecBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("변경 되었습니다.")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_krno = 'G202402001'"), 1);
    // The screen passes the signed-in employee on to the change, which records it in the new
    // history row.
    EXPECT_EQ(Db::scalar("SELECT ga_stsb FROM tr180t WHERE ga_krno = 'G202402001'").toString(), PublicVar().SessionSabn);

    TestMessages::clear();
    f.ac_ilno2->setText("001");
    f.ExecBTNClick(); // the new number is a job now
    EXPECT_TRUE(TestMessages::contains(U("[G-2024-02-001] 처리하고자 하는 Job No가 데이터베이스에 있습니다. 처리불가!!")));

    // Without the screen's save right the change is refused before any check or question.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_inse, ad_dele) VALUES (:p_s, 'TR134F', '0', '134', '1', '', '')",
             {{":p_s", PublicVar().SessionSabn}});
    // March makes the new number G202403001 a free one, so the refusal below cannot come from the
    // number being taken.
    f.ac_mnth2->setEditText("03");
    TestMessages::clear();
    TestMessages::answerNext({true});
    f.ExecBTNClick();
    // Comparing the whole message list, not just looking for one text, proves that the question
    // was never asked, even though a yes was waiting.
    EXPECT_EQ(TestMessages::texts(), QStringList{Rights::msgNoProgramRight()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_krno = 'G202403001'"), 0);
}

TEST_F(JobNumberChangeTest, HistoryListsChangedNumbersWithTheirSuccessors)
{
    makeEmployee("100001", U("김기획"));
    makeEmployee("100002", U("이제작"));
    makeFullJob("G202401005");
    makeJob("C202301002");
    // makeJob is used without a history row in this test, so the row is added by hand; makeFullJob
    // brings its own.
    Db::exec("INSERT INTO tr180t (ga_krno, ga_stdt, ga_stsb) VALUES ('C202301002', '2023-01-02 09:00:00', '100002')");
    QString error;
    ASSERT_TRUE(JobNumberChange::Change("G202401005", "G202402001", "100002", kNow, &error)) << error.toStdString();

    TTR135F f;
    f.resize(900, 400);
    struct Case {
        const char *kind, *year, *month;
        QStringList jobs;
    };
    // An empty box does not restrict, and both "T" and an empty type mean all types. The year is
    // that of the job number, not of the creation: G202401005 was created in 2016 and is still
    // found under 2024. The lists are compared in order, latest job month first.
    const Case cases[] = {
        {"T.전체", "", "", {"G-2024-02-001", "G-2024-01-005", "C-2023-01-002"}},
        {"", "2024", "", {"G-2024-02-001", "G-2024-01-005"}},
        {"C.CF", "", "", {"C-2023-01-002"}},
        {"T", "", "01", {"G-2024-01-005", "C-2023-01-002"}}, // a month of every year
        {"G", "2023", "", {}},
    };
    for (const Case &c : cases) {
        TestMessages::clear();
        f.ac_tpcd->setEditText(U(c.kind));
        f.ac_year->setEditText(c.year);
        f.ac_mnth->setEditText(c.month);
        f.ExecBTNClick();
        QStringList jobs;
        for (int r = 0; r < f.View1->rowCount(); ++r)
            jobs << f.View1->value(r, "JOBNO").toString();
        EXPECT_EQ(jobs, c.jobs) << c.kind << c.year << c.month;
        // The two sides are compared as booleans, so the "nothing found" message must appear for
        // an empty list and must not appear for a filled one.
        EXPECT_EQ(TestMessages::contains(U("조회된 데이터가 없습니다.")), c.jobs.isEmpty());
    }
    f.ac_tpcd->setEditText("T");
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("01");
    f.ExecBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 1);
    // The old number's line shows its successor, the name of the employee who changed it (100002)
    // and the name of the one who created it (100001).
    EXPECT_EQ(f.View1->value(0, "NENO").toString(), "G-2024-02-001");
    EXPECT_EQ(f.View1->value(0, "MDNM").toString(), U("이제작"));
    EXPECT_EQ(f.View1->value(0, "DEDT").toString(), "2024-02-03");
    EXPECT_EQ(f.View1->value(0, "STNM").toString(), U("김기획"));
    f.ac_mnth->setEditText("");
    f.ExecBTNClick();
    EXPECT_EQ(f.View1->value(0, "STDT").toString(), kNow); // the new number's creation is the change
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("TR135F.png")));
}

} // namespace
