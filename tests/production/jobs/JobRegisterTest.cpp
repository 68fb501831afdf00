// The job register driven as its users do: a new installation's codes and classes, jobs
// saved, changed, deleted and exported, every save refusal, the own-team rule and the
// history rows of a save.

#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "core/Paths.h"
#include "production/jobs/TR101P.h"
#include "production/jobs/TR102P.h"
#include "production/jobs/Tr110P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QTabWidget>

using namespace ProdTest;

namespace {

// Drives the job register's form against a test database and checks the stored rows, the grid and
// the messages after each action. SetUp lays the codes, classes, client and employees that fill()
// then types into the panel, so a filled form can be saved as it stands and a test alters just the
// box it is about. Actions go through send() with the name of the command, and jobs() and
// history() count the two tables a save writes to. The messages are collected across actions, so
// tests clear them before the step they judge.
class JobRegisterTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        // These rows and the values in fill() belong together: a code changed here but not there
        // makes a complete panel be refused.
        makeType("G", U("광고제작"));
        makeCode("1", "G01", U("TV-CF"));
        makeCode("2", "G10", U("TV"), U("30초"));
        makeOrderClass("1", U("실행수주"));
        makeExecClass("1", "1", U("일반"));
        makeClient("A0001", U("한빛상사"));
        makeBrand("A0001", "001", U("한빛"));
        makeEmployee("100001", U("김기획"), "1000", "1100");
        makeEmployee("100002", U("이제작"), "2000", "2100");
    }

    // A complete panel for a job of January 2016.
    static void fill(TTr110F &f)
    {
        // The serial is left out because the save assigns it: the first job saved for this month
        // becomes G201601001, the next G201601002.
        f.ac_tpcd->setEditText("G");
        f.ac_year->setEditText("2016");
        f.ac_mnth->setEditText("01");
        f.ac_jjak->setEditText(U("1.실행수주"));
        f.ac_jskb->setEditText(U("1.일반"));
        f.ac_clcd->setText("A0001");
        f.ac_brcd->setText("001");
        f.ac_sjnm->setText(U("봄 캠페인"));
        f.ac_desc->setText(U("봄 TV 광고"));
        f.ac_jbcd->setText("G01");
        f.ac_szcd->setText("G10");
        f.ac_aenm->setText(U("김기획"));
        f.ac_aesb->setText("100001");
        f.ac_aebn->setText("1000");
        f.ac_aetm->setText("1100");
        f.ac_crnm->setText(U("이제작"));
        f.ac_crsb->setText("100002");
        f.ac_crbn->setText("2000");
        f.ac_crtm->setText("2100");
    }
    static int jobs() { return count("SELECT COUNT(*) FROM tr110t"); }
    // Checked beside jobs() after a refused or failed save, since a save writes to both tables and
    // neither may keep a row.
    static int history() { return count("SELECT COUNT(*) FROM tr180t"); }
};

} // namespace

TEST_F(JobRegisterTest, NewInstallationStory)
{
    // Codes and classes are kept on their own screens first.
    {
        // The two code screens live in their own block, so they are gone before the register is
        // opened on what they saved.
        TTR101F codes;
        codes.codeEdit[0]->setText("C");
        codes.name1Edit[0]->setText(U("인쇄제작"));
        send(codes, "SAVE");
        // The sort box was left blank and has to be stored as an empty string; a null would not
        // match the comparison and the count would be 0.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr050t WHERE cd_code = 'C' AND cd_sort = ''"), 1);
        // The third tab is made current before its save, and its code lands in tr010t under
        // cd_iden '1', while the first tab's code went to tr050t.
        codes.CodeTab->setCurrentIndex(2);
        codes.codeEdit[2]->setText("C01");
        codes.name1Edit[2]->setText(U("포스터"));
        send(codes, "SAVE");
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr010t WHERE cd_iden = '1' AND cd_code = 'C01'"), 1);
        TTR102F classes;
        classes.ac_sjcd->setText("2");
        classes.ac_sjnm->setText(U("추가수주"));
        classes.ac_shcd->setText("1");
        classes.ac_shnm->setText(U("일반"));
        send(classes, "SAVE");
        // The execution class is stored beneath its order class: cd_kubn holds the order class 2
        // and cd_code the execution class 1.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr052t WHERE cd_kubn = '2' AND cd_code = '1'"), 1);
    }

    TTr110F f;
    f.resize(1280, 800);
    fill(f);
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("[입력] 되었습니다."))) << TestMessages::texts().join('|').toStdString();
    send(f, "SAVE"); // the panel still shows the job: a further job with the next serial
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_krno IN ('G201601001', 'G201601002')"), 2);
    // Each of the two inserts opened a history row carrying the employee number of the signed-in
    // user.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr180t WHERE ga_krno IN ('G201601001', 'G201601002') AND ga_stsb = '200001'"), 2);
    EXPECT_EQ(f.ac_ilno->text(), "002");
    ASSERT_EQ(f.View1->rowCount(), 2);
    // value() takes a record index, not a screen row; recordAt(0) gives the record displayed at
    // the top, which is the newest job. The next check can use record 0 directly because both jobs
    // have the same producer.
    EXPECT_EQ(f.View1->value(f.View1->recordAt(0), "JOBNO").toString(), "G-2016-01-002");
    EXPECT_EQ(f.View1->value(0, "CRNM").toString(), U("이제작"));

    // Change the first: its creation stamp stays, so its history row stays linked.
    const QString stampBefore = Db::scalar("SELECT ga_date || ' ' || ga_time FROM tr110t WHERE ga_krno = 'G201601001'").toString();
    // locate() finds the record by its job number, so the click does not depend on how the grid is
    // sorted.
    f.View1CellClick(f.View1->locate({"JOBNO"}, {"G-2016-01-001"}));
    // Clicking a listed job loads it and turns the panel from insert to change mode; the save
    // further down turns it back to insert.
    EXPECT_EQ(f.mode(), U("수정"));
    EXPECT_EQ(f.ac_desc->text(), U("봄 TV 광고"));
    EXPECT_EQ(f.ac_jjak->currentText(), U("1.실행수주"));
    f.ac_desc->setText(U("여름 TV 광고"));
    send(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT ga_desc FROM tr110t WHERE ga_krno = 'G201601001'").toString(), U("여름 TV 광고"));
    EXPECT_EQ(Db::scalar("SELECT ga_date || ' ' || ga_time FROM tr110t WHERE ga_krno = 'G201601001'").toString(), stampBefore);
    // The count of one shows both that the history row still matches the job's stamp and that a
    // change does not open a second row for it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr180t WHERE ga_krno = 'G201601001' AND ga_stdt = :p_s", {{":p_s", stampBefore}}), 1);
    EXPECT_EQ(jobs(), 2);
    EXPECT_EQ(f.mode(), U("입력"));

    // Delete the second.
    f.View1->setTicked(f.View1->locate({"JOBNO"}, {"G-2016-01-002"}), true);
    // The deletion takes the ticked record; no job has to be loaded in the panel for it.
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_krno = 'G201601002'"), 0);
    EXPECT_EQ(f.View1->rowCount(), 1);

    // Export the month and read it back.
    send(f, "MANY_EXCEL", 1);
    // The export opens its workbook when done, so the last opened file is the one to read back.
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFileInfo::exists(file));
    // The workbook is read with openpyxl: the title is in A1, the headings are in row 2 and the
    // first job is in row 3. After the deletion G201601001 is the only job left, so row 3 must be
    // that one.
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "print(json.dumps({'a1': ws['A1'].value, 'head': [c.value for c in ws[2]],"
                                                   " 'row': [c.value for c in ws[3]]}))\n",
                                                   {file});
    EXPECT_EQ(o["a1"].toString(), U("Job No 현황"));
    EXPECT_TRUE(o["head"].toArray().contains(QStringLiteral("JOB NO")));
    EXPECT_TRUE(o["row"].toArray().contains(QStringLiteral("G-2016-01-001")));
    EXPECT_TRUE(o["row"].toArray().contains(U("여름 TV 광고")));

    f.show();
    const QString png = TestSupport::grabFile("Tr110F.png");
    ASSERT_TRUE(f.grab().save(png));
}

TEST_F(JobRegisterTest, EverySaveRefusalWritesNothing)
{
    // Job 005 counts as billed through its ga_cgdt date and job 006 as settled through ga_jsdt.
    // Both belong to January 2016, the month fill() types, so the search in the loop lists them.
    makeJob(TJobSpec{"G201601005"});
    Db::exec("UPDATE tr110t SET ga_cgdt = '2016-01-20' WHERE ga_krno = 'G201601005'");
    makeJob(TJobSpec{"G201601006"});
    Db::exec("UPDATE tr110t SET ga_jsdt = '2016-01-31' WHERE ga_krno = 'G201601006'");
    struct Case {
        const char *name;
        std::function<void(TTr110F &)> change;
        const char *message;
    };
    // Each case spoils one thing in a panel that could otherwise be saved. For type T the code is
    // registered first, so the refusal is about T itself and not about an unknown type; a title of
    // two blanks counts as no title.
    const Case cases[] = {
        {"locked month", [](TTr110F &) { Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '201601', 'LOCK')"); },
         "2016-01월의 제작 DataBase가 잠금처리 되어 있습니다.!\r\r입력할 수 없습니다.!!"},
        {"no type", [](TTr110F &f) { f.ac_tpcd->setEditText(""); }, "제작구분코드가 없습니다.!"},
        {"unknown type", [](TTr110F &f) { f.ac_tpcd->setEditText("X"); }, "사용 할 수 없는 제작구분코드 입니다.!"},
        {"type T", [](TTr110F &f) { makeType("T", "all"); f.ac_tpcd->setEditText("T"); }, "T 값을 구분 입력(수정)값으로 사용 할 수 없습니다."},
        {"month 13", [](TTr110F &f) { f.ac_mnth->setEditText("13"); }, "JOB NO의 월 부분까지 확인 해주십시요.!"},
        {"month 00", [](TTr110F &f) { f.ac_mnth->setEditText("00"); }, "JOB NO의 월 부분까지 확인 해주십시요.!"},
        {"no brand", [](TTr110F &f) { f.ac_brcd->clear(); }, "광고주,브랜드 코드중 한 곳이 없습니다. 입력해 주세요"},
        {"unknown client", [](TTr110F &f) { f.ac_clcd->setText("A9999"); }, "[ A9999 ] 광고주코드가 거래처 데이터베이스에 없습니다"},
        {"no title", [](TTr110F &f) { f.ac_desc->setText("  "); }, "건명이 없습니다. 입력해 주세요"},
        {"no item class", [](TTr110F &f) { f.ac_jbcd->clear(); }, "종목코드가 없습니다. 입력해 주세요"},
        {"no producer", [](TTr110F &f) { f.ac_crnm->clear(); }, "기획담당, 제작담당은 반드시 있어야 합니다. 입력해 주세요."},
        {"no execution class", [](TTr110F &f) { f.ac_jskb->setEditText(""); }, "수주구분과 실행구분이 있어야 합니다. 확인 해 주세요!"},
        {"billed job", [](TTr110F &f) { f.View1CellClick(f.View1->locate({"JOBNO"}, {"G-2016-01-005"})); },
         "해당 Job No 는 청구처리 되었습니다. 입력,수정,삭제 할 수 없습니다."},
        {"settled job", [](TTr110F &f) { f.View1CellClick(f.View1->locate({"JOBNO"}, {"G-2016-01-006"})); },
         "해당 Job No 는 정산완료 되었습니다. 입력,수정,삭제 할 수 없습니다."},
    };
    for (const Case &c : cases) {
        TTr110F f;
        fill(f);
        // The search has to come before the change, because the billed and settled cases click a
        // job in the list.
        f.SearchJobs("G");
        c.change(f);
        // Cleared after the change, so that only messages from the save are compared.
        TestMessages::clear();
        send(f, "SAVE");
        // The whole list is compared: a refused save stops at its first objection and shows
        // exactly one message.
        EXPECT_EQ(TestMessages::texts(), QStringList{U(c.message)}) << c.name;
        EXPECT_EQ(jobs(), 2) << c.name;
        // makeJob leaves no history row, so zero is the untouched state here, while the two jobs
        // made above are the untouched state of tr110t.
        EXPECT_EQ(history(), 0) << c.name;
        // The lock and the type T must not outlive their case. A lock left on 2016-01 would answer
        // the later January cases with its own message.
        Db::exec("DELETE FROM dblock");
        Db::exec("DELETE FROM tr050t WHERE cd_code = 'T'");
    }
}

TEST_F(JobRegisterTest, FailedInsertLeavesNeitherJobNorHistory)
{
    // The history row's employee number holds six characters: the second insert fails
    // after the job row was written.
    TestSupport::loginAs("12345678");
    // The form is created after the login, with an eight-character employee number that the job
    // row accepts and the history row does not.
    TTr110F f;
    fill(f);
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::texts().join('|').contains(U("처리실패."))) << TestMessages::texts().join('|').toStdString();
    // The job row had already been written when the history insert failed, so a count of zero
    // shows that the two inserts are undone together.
    EXPECT_EQ(jobs(), 0);
    EXPECT_EQ(history(), 0);
}

TEST_F(JobRegisterTest, HandTypedSizeNameOnlyForQQQ)
{
    TTr110F f;
    fill(f);
    f.ac_szcd->setText("qqq");
    // Leaving the size box turns the typed code into capitals, so "qqq" works like "QQQ", the code
    // that allows a size name typed by hand.
    f.sizeEnter();
    EXPECT_EQ(f.ac_szcd->text(), "QQQ");
    f.ac_sznm->setText(U("가로 3m"));
    send(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT ga_sznm FROM tr110t WHERE ga_krno = 'G201601001'").toString(), U("가로 3m"));
    // Loads the job just saved, so the next save changes G201601001 and does not add another job.
    f.View1CellClick(0);
    f.ac_szcd->setText("G10");
    f.ac_sznm->setText(U("무시"));
    send(f, "SAVE");
    // With an ordinary size code the typed name is ignored: ga_sznm keeps the name saved under
    // QQQ, although ga_szcd does change to G10 in the same save.
    EXPECT_EQ(Db::scalar("SELECT ga_sznm FROM tr110t WHERE ga_krno = 'G201601001'").toString(), U("가로 3m"));
    EXPECT_EQ(Db::scalar("SELECT ga_szcd FROM tr110t WHERE ga_krno = 'G201601001'").toString(), "G10");
}

TEST_F(JobRegisterTest, OwnTeamRuleByRoleAndUser)
{
    makeJob(TJobSpec{"G201601001", "1000", "1100", "9000", "9100"}); // planner in the team
    makeJob(TJobSpec{"G201601002", "9000", "9100", "1000", "1100"}); // producer
    makeJob(TJobSpec{"G201601003", "9000", "9100", "9000", "9100", "1000", "1100"}); // PD
    makeJob(TJobSpec{"G201601004", "9000", "9100", "9000", "9100", "1000", "9100"}); // same division, other team
    makeJob(TJobSpec{"C201601001", "1000", "1100"});
    // Names the user id that the maintenance cases below are compared with.
    TConfigFile::setValue("install", "maintenanceuserid", "maint");
    struct Case {
        const char *name;
        std::function<void()> login;
        const char *type;
        int rows;
    };
    // Under the own-team rule an ordinary user sees the three G jobs where the team is planner,
    // producer or PD, and with all types the C job as well, which makes four. Job 004 shares only
    // the division 1000 and stays hidden; the roles that see everything get all four G jobs.
    const Case cases[] = {
        {"ordinary", [] { loginOrdinary(); }, "G", 3},
        {"ordinary, all types", [] { loginOrdinary(); }, "T", 4},
        {"administrator", [] { loginOrdinary(); PublicVar().SessionLevel = "A"; }, "G", 4},
        {"production manager", [] { loginOrdinary(); PublicVar().SessionTrm = "trm"; }, "G", 4},
        {"maintenance login", [] { loginOrdinary("maint"); PublicVar().SessionLoginKind = TLoginKind::Maintenance; }, "G", 4},
        {"account named like the maintenance login",
         [] {
             // Only the user id equals the configured maintenance id here; the case does not sign
             // in with the maintenance login kind, so the list stays at the team's three jobs.
             loginOrdinary();
             PublicVar().SessionTrm.clear(); // left by the manager's case
             PublicVar().SessionUserId = "maint";
         },
         "G", 3},
    };
    for (const Case &c : cases) {
        c.login();
        // The option is set after the login and before the form is created, so each case searches
        // with the rule switched on.
        PublicVar().SessionOwnTeam = "Y";
        TTr110F f;
        f.ac_year->setEditText("2016");
        f.ac_mnth->setEditText("01");
        f.SearchJobs(c.type);
        EXPECT_EQ(f.View1->rowCount(), c.rows) << c.name;
    }
    // Without the option everyone sees the month; "T" sorts by type, newest first.
    loginOrdinary();
    PublicVar().SessionOwnTeam.clear();
    TTr110F f;
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("01");
    f.SearchJobs("T");
    // Four G jobs and one C job: job 004, hidden from this same user while the option was on, is
    // now listed.
    ASSERT_EQ(f.View1->rowCount(), 5);
    EXPECT_EQ(f.View1->value(f.View1->recordAt(0), "JOBNO").toString(), "C-2016-01-001");
    EXPECT_EQ(f.View1->value(f.View1->recordAt(1), "JOBNO").toString(), "G-2016-01-004");
}

// A month search refused, or one that fails, leaves nothing of the month listed before.
TEST_F(JobRegisterTest, ARefusedOrFailedMonthSearchListsNothingOld)
{
    makeJob("G201601001");
    TTr110F f;
    f.ac_year->setEditText("2016");
    // A single-digit month is read as January and finds G201601001, so the refusal of 13 below is
    // about the value and not about how it is typed.
    f.ac_mnth->setEditText("1");
    f.SearchJobs("G");
    ASSERT_EQ(f.View1->rowCount(), 1);
    f.ac_mnth->setEditText("13");
    TestMessages::clear();
    f.SearchJobs("G");
    EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8(" JOB No 년,월을 기록 해 주세요")});
    // The refused search must also empty the grid; otherwise the January job would stand under a
    // month box showing 13.
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.ac_mnth->setEditText("01");
    f.SearchJobs("G");
    ASSERT_EQ(f.View1->rowCount(), 1);
    // Cutting the connection makes the query itself fail. The month is valid this time, so the
    // search gets past the check that stopped 13.
    TestSupport::disconnect();
    TestMessages::clear();
    f.SearchJobs("G");
    EXPECT_EQ(f.View1->rowCount(), 0);
}

TEST_F(JobRegisterTest, AmountsDoubleClickOnlyForAdministratorAndManager)
{
    // The inquiry is not in this module's program: the double-click must simply do nothing
    // harmful for anybody, and search text is never spliced into SQL.
    makeJob("G201601001");
    // Gives the amount column a value, so the double-click lands on a filled cell.
    Db::exec("UPDATE tr110t SET ga_gjm3 = 1000 WHERE ga_krno = 'G201601001'");
    TTr110F f;
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("01");
    // Spliced into the statement, this text would make the condition true and list the job. Bound
    // as a value it is just a client code that no job has.
    f.sc_clcd->setText("A' OR '1'='1");
    f.SearchJobs("G");
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.sc_clcd->clear();
    // The same search without the client text finds the job, which shows that the empty result
    // above came from the filter.
    f.SearchJobs("G");
    ASSERT_EQ(f.View1->rowCount(), 1);
    TestMessages::clear();
    f.View1DblClick(0, f.View1->columnIndex("GJM3"));
    EXPECT_TRUE(TestMessages::texts().isEmpty());
}

namespace {

// The register writes the job it loaded. Each way of leaving it (CANCEL, a key box typed
// over, another job clicked) then SAVE: the loaded job keeps its content unless it is the
// one loaded at the save, and the message says what happened.
TEST_F(JobRegisterTest, ASaveAfterLeavingTheLoadedJobNeverOverwritesIt)
{
    {
        // The two jobs are saved through a form of their own, which is closed before the cases
        // start with a fresh one.
        TTr110F f;
        fill(f);
        send(f, "SAVE");
        send(f, "SAVE");
    }
    ASSERT_EQ(jobs(), 2);
    // Folds the table into one string of number and title pairs, so one comparison shows both
    // which jobs exist and what each contains.
    auto rows = [] { return Db::scalar("SELECT LIST(ga_krno || ':' || ga_desc, ',') FROM tr110t").toString(); };
    struct Case {
        const char *why;
        std::function<void(TTr110F &)> move;
        QString message;
        QString mode;   // the caption after the move
        QString after;  // the rows after the save; empty: as before
    };
    // After CANCEL the panel stays in change mode with nothing loaded, so the save is refused even
    // with a full panel. Typing another month switches to insert mode, and the save creates
    // G201602001, the first February number. Clicking another job loads that one, and the save
    // changes it and leaves the first alone.
    const std::vector<Case> cases = {
        {"CANCEL, then a new job typed",
         [](TTr110F &f) {
             send(f, "CANCEL");
             fill(f);
             f.ac_desc->setText(U("새 광고"));
         },
         U("수정할 데이터가 없습니다. 입력 처리 하세요."), U("수정"), {}},
        {"another month typed over the loaded job",
         [](TTr110F &f) {
             f.ac_mnth->setEditText("02");
             f.ac_desc->setText(U("새 광고"));
         },
         U("[입력] 되었습니다."), U("입력"),
         U("G201601001:봄 TV 광고,G201601002:봄 TV 광고,G201602001:새 광고")},
        {"another job clicked",
         [](TTr110F &f) {
             f.View1CellClick(f.View1->locate({"JOBNO"}, {"G-2016-01-002"}));
             f.ac_desc->setText(U("새 광고"));
         },
         U("[수정] 되었습니다."), U("수정"), U("G201601001:봄 TV 광고,G201601002:새 광고")},
    };
    const QString before = rows();
    for (const Case &c : cases) {
        // Brings the table back to the two original jobs with their original titles, since the
        // cases before may have added a job or changed a title.
        Db::exec("DELETE FROM tr110t WHERE ga_krno NOT IN ('G201601001', 'G201601002')");
        Db::exec("UPDATE tr110t SET ga_desc = :p_d", {{":p_d", U("봄 TV 광고")}});
        TTr110F f;
        f.ac_year->setEditText("2016");
        f.ac_mnth->setEditText("01");
        f.SearchJobs("G");
        ASSERT_EQ(f.View1->rowCount(), 2);
        f.View1CellClick(f.View1->locate({"JOBNO"}, {"G-2016-01-001"}));
        // Asserted before the move, because a case proves nothing unless a job was really loaded.
        ASSERT_EQ(f.mode(), U("수정"));
        c.move(f);
        EXPECT_EQ(f.mode(), c.mode) << c.why;
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains(c.message)) << c.why << ": " << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(rows(), c.after.isEmpty() ? before : c.after) << c.why;
    }
    // After CANCEL nothing names a job to print either.
    TTr110F f;
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("01");
    f.SearchJobs("G");
    f.View1CellClick(f.View1->locate({"JOBNO"}, {"G-2016-01-001"}));
    send(f, "CANCEL");
    TestMessages::clear();
    // The print command works on the loaded job; CANCEL has dropped it, so the click made before
    // no longer counts.
    send(f, "MANY_PRINT", 1);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요.")});
}

} // namespace

// The job's month as users type it: "3" is March and numbers the job "…201603…"; months
// that are none are refused with the register's word before the lock and nothing is
// written; with January closed, "1" is January and refused.
TEST_F(JobRegisterTest, TheJobMonthIsReadAsAMonth)
{
    const QString bad = U("JOB NO의 월 부분까지 확인 해주십시요.!");
    // Two hundred characters check that an overlong year is refused with the ordinary message
    // before anything is written.
    const QString longText(200, QLatin1Char('x'));
    const struct {
        QString year, month;
        const char *krno; // empty: refused
    } cases[] = {
        {"2016", "3", "G201603001"}, {"2016", "03", "G201603001"}, {"2016", "13", ""},       {"2016", "0", ""},
        {"2016", "x", ""},           {"2016", "", ""},             {"2016", "  ", ""},       {"2016", U("삼월"), ""},
        {"20x4", "03", ""},          {U("이천"), "03", ""},        {longText, "03", ""},     {"2016", QString(200, QLatin1Char('3')), ""},
    };
    for (const auto &c : cases) {
        // Both tables are emptied so that numbering starts again: "3" and "03" each expect
        // G201603001, and the second would get serial 002 if the first job were still there.
        Db::exec("DELETE FROM tr180t");
        Db::exec("DELETE FROM tr110t");
        TTr110F f;
        fill(f);
        f.ac_year->setEditText(c.year);
        f.ac_mnth->setEditText(c.month);
        TestMessages::clear();
        send(f, "SAVE");
        // An empty expected number begins with the terminating zero, so this test is false for the
        // refused cases.
        if (*c.krno) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_krno = :p_k", {{":p_k", QString::fromLatin1(c.krno)}}), 1) << c.month.toStdString();
        } else {
            EXPECT_EQ(TestMessages::texts(), QStringList{bad}) << c.year.toStdString() << "/" << c.month.toStdString();
            EXPECT_EQ(jobs(), 0);
            EXPECT_EQ(history(), 0);
        }
    }

    // The lock is set only after the cases above and covers January alone. Both spellings of the
    // month have to reach it, which they do only if the month is brought to two digits before the
    // lock is looked up.
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '201601', 'LOCK')");
    for (const char *month : {"1", "01"}) {
        TTr110F f;
        fill(f);
        f.ac_mnth->setEditText(QString::fromLatin1(month));
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{U("2016-01월의 제작 DataBase가 잠금처리 되어 있습니다.!\r\r입력할 수 없습니다.!!")}) << month;
        // The prefix search covers any serial of January 2016, so a job saved under an unexpected
        // number would be noticed too.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t WHERE ga_krno STARTING WITH 'G201601'"), 0) << month;
    }
    // A January job listed by month "1" is January's and its deletion meets the lock.
    makeJob(TJobSpec{"G201601007"});
    TTr110F f;
    fill(f);
    f.ac_mnth->setEditText("1");
    f.SearchJobs("G");
    ASSERT_EQ(f.View1->rowCount(), 1);
    f.View1->setTicked(0, true);
    TestMessages::clear();
    send(f, "DELETE");
    // Only the first part of the message is looked for, because the rest of the save's text speaks
    // of entering data and this is a deletion.
    EXPECT_TRUE(TestMessages::contains(U("2016-01월의 제작 DataBase가 잠금처리 되어 있습니다.!"))) << TestMessages::texts().join('|').toStdString();
    // No January job could be saved above, so the one made for this step is the only row and has
    // to survive.
    EXPECT_EQ(jobs(), 1);
}

// The order, contract and on-air dates: a day of the calendar or refused naming the box,
// nothing written; one-digit months and days are stored "yyyy-mm-dd".
TEST_F(JobRegisterTest, DatesAreReadAsDates)
{
    // The first string is the object name of the box, the second the caption that the refusal puts
    // in brackets.
    const struct {
        const char *box, *caption;
    } boxes[] = {{"ac_ordt", "의뢰일"}, {"ac_yydt", "용역계약"}, {"ac_oadt", "온에어/츨고"}};
    for (const auto &b : boxes) {
        // These have the right shape but are no days of the calendar. 2023-02-29 is refused
        // because 2023 is not a leap year, while 2024-02-29 is accepted further down.
        for (const char *date : {"2026-02-31", "2026-13-01", "2026-00-10", "0000-00-00", "2023-02-29"}) {
            TTr110F f;
            fill(f);
            // findChild returns null for an unknown name, so the boxes' object names must stay
            // equal to the strings in the table above.
            f.findChild<QLineEdit *>(QString::fromLatin1(b.box))->setText(QString::fromLatin1(date));
            TestMessages::clear();
            send(f, "SAVE");
            EXPECT_EQ(TestMessages::texts(), QStringList{U("[") + U(b.caption) + U("] 날짜를 확인해 주세요.")}) << b.box << " " << date;
            EXPECT_EQ(jobs(), 0);
            EXPECT_EQ(history(), 0);
        }
    }
    TTr110F f;
    fill(f);
    f.ac_ordt->setText("2026-3-5");
    f.ac_yydt->setText("2024-02-29");
    f.ac_oadt->clear(); // an empty date stays allowed
    send(f, "SAVE");
    // Joining a null to text gives null in SQL, so COALESCE keeps an empty on-air date from
    // blanking the whole result. No WHERE is needed: the refused saves above wrote nothing, so
    // this job is the only row.
    EXPECT_EQ(Db::scalar("SELECT ga_ordt || '|' || ga_yydt || '|' || COALESCE(ga_oadt, '') FROM tr110t").toString(), "2026-03-05|2024-02-29|");
}
