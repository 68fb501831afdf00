// Headquarters and team registers: a stop marks the row and copies it into the history, a
// restore reverses both; inserts of used codes, deletes of used codes and the move of an
// employee.

#include "master/AE313P.h"
#include "master/AE314P.h"
#include "master/OrgRegister.h"
#include "master/StaffMaster.h"
#include "core/grid/Grid.h"
#include "tests/master/StaffFixture.h"

#include <QCheckBox>
#include <functional>
#include <QGroupBox>
#include <QLineEdit>

using namespace StaffFixture;

namespace {

// One step on one register and the rows it must leave.
struct StopCase {
    const char *name;
    // True picks the team register (pe201t with history pe203t), false the headquarters (pe200t
    // with pe202t).
    bool team;
    bool restoreAfter;
    int mainOpen;   // rows of the register in use ("9999-12-31", state empty)
    int mainStopped;// rows marked "*" with the stop date
    int history;    // rows of the history with the stop date and the former start date
};

// GoogleTest finds this by argument type and prints the name of a failing case instead of its
// bytes.
void PrintTo(const StopCase &c, std::ostream *os) { *os << c.name; }

// Joins the database fixture with the case parameter and adds no state of its own.
class OrgStopRestore : public StaffDbTest, public ::testing::WithParamInterface<StopCase>
{
};

// Stops one unit, restores it if the case says so, then counts the same unit in three places: in
// use, stopped, in the history. Each register holds one row, so every count is 0 or 1.
TEST_P(OrgStopRestore, MovesRowsToAndFromHistory)
{
    const StopCase &c = GetParam();
    // Differs from both start dates below, so a stop date written into the wrong column would show
    // in the counts.
    const QString stop = QStringLiteral("2024-06-30");
    makeHq(QStringLiteral("1000"));
    makeTeam(QStringLiteral("1000"), QStringLiteral("1100"));
    QString table, history;
    TStaffOutcome r;
    if (!c.team) {
        table = QStringLiteral("pe200t");
        history = QStringLiteral("pe202t");
        // With 중지, the date handed to save is the day of the stop, not a new start date. The team
        // call below has the same order, with the headquarters code in front.
        r = OrgHq::save(QString::fromUtf8("중지"), {QStringLiteral("1000"), stop, QString::fromUtf8("영업본부"), QStringLiteral("0001")});
    } else {
        table = QStringLiteral("pe201t");
        history = QStringLiteral("pe203t");
        r = OrgTeam::save(QString::fromUtf8("중지"),
                          {QStringLiteral("1000"), QStringLiteral("1100"), stop, QString::fromUtf8("영업1팀"), QStringLiteral("0001")});
    }
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    if (c.restoreAfter) {
        // The restore is told the stop date as well as the code and name, the same date under
        // which the history row was written.
        r = c.team ? OrgTeam::restore(QStringLiteral("1000"), QStringLiteral("1100"), QString::fromUtf8("영업1팀"), stop)
                   : OrgHq::restore(QStringLiteral("1000"), QString::fromUtf8("영업본부"), stop);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
    }
    // The start dates the units had before the stop. The history has to keep them next to the stop
    // date.
    const QString former = c.team ? QStringLiteral("2020-02-01") : QStringLiteral("2020-01-01");
    // The state of a unit in use may be null or empty; COALESCE makes both count.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE pe_endt = '9999-12-31' AND COALESCE(pe_stat, '') = ''").arg(table)),
              c.mainOpen);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE pe_endt = :p_pe_endt AND pe_stat = '*'").arg(table),
                    {{":p_pe_endt", stop}}),
              c.mainStopped);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE pe_endt = :p_pe_endt AND pe_stdt = :p_pe_stdt").arg(history),
                    {{":p_pe_endt", stop}, {":p_pe_stdt", former}}),
              c.history);
    // A stopped one is out of the lists of what is in use and of the code look-ups.
    QSqlQuery inUse = c.team ? OrgTeam::list(QStringLiteral("1000"), false, false) : OrgHq::list(false, false);
    // Counted by stepping through, since QSqlQuery::size gives -1 with drivers that cannot report
    // a size.
    int listed = 0;
    while (inUse.next())
        ++listed;
    // The single unit is listed exactly when it is in use, so the list and the count above must
    // agree.
    EXPECT_EQ(listed, c.mainOpen);
}

// A stop takes the unit from (1, 0, 0) to (0, 1, 1): none in use, one marked, one in the history.
// A restore leads back to (1, 0, 0), so it also has to remove the history row.
INSTANTIATE_TEST_SUITE_P(Registers, OrgStopRestore,
                         ::testing::Values(StopCase{"HeadquartersStop", false, false, 0, 1, 1},
                                           StopCase{"HeadquartersRestore", false, true, 1, 0, 0},
                                           StopCase{"TeamStop", true, false, 0, 1, 1},
                                           StopCase{"TeamRestore", true, true, 1, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StaffDbTest, StopOfARowAlreadyStoppedChangesNothing)
{
    // The row starts out stopped, with the end date 2023-01-31 and the state "*".
    makeHq(QStringLiteral("1000"), QString::fromUtf8("영업본부"), {}, QStringLiteral("2023-01-31"), QStringLiteral("*"));
    // A second stop with a later date finds no row in use and has to be refused as a whole.
    const TStaffOutcome r = OrgHq::save(QString::fromUtf8("중지"),
                                        {QStringLiteral("1000"), QStringLiteral("2024-06-30"), QString::fromUtf8("영업본부"), {}});
    EXPECT_EQ(r.kind, TStaffOutcome::Refused);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe202t")), 0) << "the history insert is rolled back";
}

TEST_F(StaffDbTest, InsertOfCodesUsedBeforeIsRefused)
{
    // The headquarters is stopped, not deleted, so its code still counts as used and cannot be
    // entered again.
    makeHq(QStringLiteral("1000"), QString::fromUtf8("영업본부"), {}, QStringLiteral("2023-01-31"), QStringLiteral("*"));
    TStaffOutcome r = OrgHq::save(QString::fromUtf8("입력"), {QStringLiteral("1000"), QStringLiteral("2024-01-01"), QStringLiteral("X"), QStringLiteral("1")}, {});
    EXPECT_EQ(r.message, QString::fromUtf8("이미 등록된 [본부코드] 입니다.!"));
    // A stopped headquarters still takes a new team; the same team code again is refused.
    r = OrgTeam::save(QString::fromUtf8("입력"), {QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("2024-01-01"), QStringLiteral("T"), QStringLiteral("1")}, {});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.message, QString::fromUtf8("[입력] 되었습니다."));
    // The same key, 1000 with 1100, a second time.
    r = OrgTeam::save(QString::fromUtf8("입력"), {QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("2024-01-01"), QStringLiteral("T"), QStringLiteral("1")}, {});
    EXPECT_EQ(r.message, QString::fromUtf8("이미 등록된 [팀코드] 입니다.!"));
    // Headquarters 2000 does not exist, so the refusal names it and not the team code, although
    // 1100 is in use under 1000.
    r = OrgTeam::save(QString::fromUtf8("입력"), {QStringLiteral("2000"), QStringLiteral("1100"), QStringLiteral("2024-01-01"), QStringLiteral("T"), QStringLiteral("1")}, {});
    EXPECT_EQ(r.message, QString::fromUtf8("등록된 [본부코드: 2000] 가 없습니다.!"));
}

TEST_F(StaffDbTest, UpdateOfARowThatIsGoneSaysSo)
{
    // No row has the code 7777. An update that changes nothing has to come back as a refusal, not
    // as a success.
    const TStaffOutcome r = OrgHq::save(QString::fromUtf8("수정"),
                                        {QStringLiteral("7777"), QStringLiteral("2024-01-01"), QStringLiteral("X"), QStringLiteral("1")}, {});
    EXPECT_EQ(r.kind, TStaffOutcome::Refused);
    EXPECT_EQ(r.message, staffNoRowUpdated());
}

struct UsageCase {
    const char *name;
    // Which users of the code are created before the delete: an employee, a team, both or neither.
    bool staff, team;
    const char *refusal; // empty: deleted
};

void PrintTo(const UsageCase &c, std::ostream *os) { *os << c.name; }

class HeadquartersDelete : public StaffDbTest, public ::testing::WithParamInterface<UsageCase>
{
};

// Tries to delete headquarters 1000 while the rows chosen by the case refer to it. Either the row
// goes, or it stays and the message says where the code is in use.
TEST_P(HeadquartersDelete, RefusedWhileStaffOrTeamsUseTheCode)
{
    const UsageCase &c = GetParam();
    makeHq(QStringLiteral("1000"));
    if (c.team)
        makeTeam(QStringLiteral("1000"), QStringLiteral("1100"));
    // The employee's team 9999 is not created, so he is tied to the headquarters by its code
    // alone.
    if (c.staff)
        makeEmployee(QStringLiteral("0001"), QString::fromUtf8("김철수"), QStringLiteral("1000"), QStringLiteral("9999"), {}, QStringLiteral("2020-01-01"),
                     QStringLiteral("2023-01-01")); // retired staff count too
    // A row is addressed by its code and its end date; 9999-12-31 is the end date of a unit in
    // use.
    const TStaffOutcome r = OrgHq::remove({{QStringLiteral("1000"), QStringLiteral("9999-12-31")}});
    if (QString::fromUtf8(c.refusal).isEmpty()) {
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe200t")), 0);
    } else {
        // The case holds the start of the message, such as 인사데이터; the rest is the same for staff
        // and teams.
        EXPECT_EQ(r.message, QString::fromUtf8(c.refusal) + QString::fromUtf8("에 해당본부 코드를 사용 중 입니다. 삭제 불가"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe200t")), 1);
    }
}

// In the last case both a team and an employee use the code. The message names the staff, so staff
// are looked at before teams.
INSTANTIATE_TEST_SUITE_P(Usage, HeadquartersDelete,
                         ::testing::Values(UsageCase{"Unused", false, false, ""},
                                           UsageCase{"Staff", true, false, "인사데이터"},
                                           UsageCase{"Teams", false, true, "부서등록"},
                                           UsageCase{"StaffBeforeTeams", true, true, "인사데이터"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The code 1100 exists under two headquarters, so a delete that matched on less than the full key
// would go wrong here.
TEST_F(StaffDbTest, TeamWithARetiredMemberCannotBeDeletedAndOthersGoExactly)
{
    makeHq(QStringLiteral("1000"));
    makeHq(QStringLiteral("2000"));
    makeTeam(QStringLiteral("1000"), QStringLiteral("1100"));
    makeTeam(QStringLiteral("1000"), QStringLiteral("1200"));
    makeTeam(QStringLiteral("2000"), QStringLiteral("1100"));
    // The end date makes him retired, yet his row still blocks the delete of team 1200.
    makeEmployee(QStringLiteral("0001"), QString::fromUtf8("김철수"), QStringLiteral("1000"), QStringLiteral("1200"), {}, QStringLiteral("2020-01-01"),
                 QStringLiteral("2023-01-01"));
    TStaffOutcome r = OrgTeam::remove({{QStringLiteral("1000"), QStringLiteral("1200"), QStringLiteral("9999-12-31")}});
    EXPECT_EQ(r.message, QString::fromUtf8("인사데이터에 해당본부,팀 코드를 사용 중 입니다. 삭제 불가"));
    // Two teams go in one call, each with its own headquarters code.
    r = OrgTeam::remove({{QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("9999-12-31")},
                         {QStringLiteral("2000"), QStringLiteral("1100"), QStringLiteral("9999-12-31")}});
    ASSERT_TRUE(r.ok());
    // Three teams less the two deleted leave one, and the next check makes sure that it is 1200.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe201t")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe201t WHERE pe_tmcd = '1200'")), 1);
}

TEST_F(StaffDbTest, MoveChangesOnlyThatStaffRowAndKeepsTheLeader)
{
    makeHq(QStringLiteral("1000"));
    makeHq(QStringLiteral("2000"), QString::fromUtf8("제작본부"));
    // Employee 0001 is entered as leader of the team he is about to leave.
    makeTeam(QStringLiteral("1000"), QStringLiteral("1100"), QString::fromUtf8("영업1팀"), QStringLiteral("0001"));
    makeTeam(QStringLiteral("2000"), QStringLiteral("2100"), QString::fromUtf8("제작1팀"));
    // Both employees start in headquarters 1000 and team 1100, which the check on 0002 at the end
    // relies on.
    makeEmployee(QStringLiteral("0001"), QString::fromUtf8("김철수"));
    makeEmployee(QStringLiteral("0002"), QString::fromUtf8("이영희"));
    // The question would be answered with yes, so the refusal comes from the missing team 9900 and
    // not from the user.
    TStaffOutcome r = OrgTeam::moveEmployee(QStringLiteral("0001"), QString::fromUtf8("김철수"), QStringLiteral("2000"), QString::fromUtf8("제작본부"),
                                            QStringLiteral("9900"), QString(), [](const QString &) { return true; });
    EXPECT_EQ(r.message, QString::fromUtf8("팀코드가 없습니다.")) << "a target team that does not exist";
    QString asked;
    r = OrgTeam::moveEmployee(QStringLiteral("0001"), QString::fromUtf8("김철수"), QStringLiteral("2000"), QString::fromUtf8("제작본부"),
                              QStringLiteral("2100"), QString::fromUtf8("제작1팀"), [&](const QString &q) {
                                  // Keeps the question so that its wording can be checked after
                                  // the move.
                                  asked = q;
                                  return true;
                              });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(asked, QString::fromUtf8("[김철수]님을 제작본부 제작1팀 부서로\r\n변경 하시겠습니까?"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe101t WHERE pe_sabn = '0001' AND pe_bncd = '2000' AND pe_tmcd = '2100'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe101t WHERE pe_sabn = '0002' AND pe_bncd = '1000' AND pe_tmcd = '1100'")), 1);
    // The move changes the employee's row alone: 0001 stays leader of team 1100, although he now
    // belongs to 2100.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe201t WHERE pe_tmcd = '1100' AND pe_tmjg = '0001'")), 1);
}

// Plays the screen through load, stop and save, and then tries to save a unit that is already
// stopped. The mode moves from 수정 over 중지 back to 입력.
TEST_F(StaffDbTest, HeadquartersScreenStopsThroughItsBoxesAndLocksTheCode)
{
    makeHq(QStringLiteral("1000"));
    TAE313F f;
    // The list is filled when the form is built; the test needs its first row.
    ASSERT_EQ(f.View1->rowCount(), 1);
    f.View1->setFocusedRecord(0);
    f.View1CellClick(0);
    EXPECT_EQ(f.mode(), QString::fromUtf8("수정"));
    // The code is the key of the loaded row, so it is locked while that row is being changed.
    EXPECT_TRUE(f.ac_bncd->isReadOnly());
    f.CB_endt->setChecked(true);
    // setChecked emits no clicked signal in Qt, so the click handler is called by hand.
    f.CB_endtClick();
    EXPECT_EQ(f.mode(), QString::fromUtf8("중지"));
    // In the mode 중지 this box holds the stop date and no longer the start date.
    f.ac_stdt->setText(QStringLiteral("2024-06-30"));
    TValueList none;
    f.ReceiveMsg(QStringLiteral("SAVE"), none);
    EXPECT_TRUE(TestMessages::contains(QString::fromUtf8("중지 처리 되었습니다")));
    // The start date on the screen was overwritten by the stop date, yet the history must hold the
    // former one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe202t WHERE pe_stdt = '2020-01-01'")), 1);
    EXPECT_EQ(f.View1->rowCount(), 0) << "the list of headquarters in use is read again";
    EXPECT_EQ(f.mode(), QString::fromUtf8("입력"));

    // The stopped one, clicked: nothing may be saved.
    f.S_endt->setChecked(true);
    // Called by hand, as ticking the box through setChecked does not count as a click.
    f.ListHeadquarters();
    ASSERT_EQ(f.View1->rowCount(), 1);
    f.View1CellClick(0);
    // Drops the messages of the first save, so the check below can match the second one alone.
    TestMessages::clear();
    f.ReceiveMsg(QStringLiteral("SAVE"), none);
    EXPECT_TRUE(TestMessages::contains(QString::fromUtf8("입력인지 수정인지 알수 없습니다. !!")));
    f.resize(900, 500);
    // Writes a picture of the screen for looking at; its result is not checked and cannot fail the
    // test.
    f.grab().save(lookPath(QStringLiteral("ae313.png")));
}

// B1 loaded and stopped while the list's focus sits on B2: the history keeps B1's own
// start date, and B2 is untouched.
TEST_F(StaffDbTest, HeadquartersStopKeepsTheLoadedRowsStartDateWhateverHasTheFocus)
{
    makeHq(QStringLiteral("B1"), QString::fromUtf8("일본부"));
    makeHq(QStringLiteral("B2"), QString::fromUtf8("이본부"));
    // Gives B2 a start date of its own. With equal dates, a history row filled from the wrong unit
    // would look right.
    Db::exec(QStringLiteral("UPDATE pe200t SET pe_stdt = '2019-03-01' WHERE pe_bncd = 'B2'"));
    TAE313F f;
    // The records are looked up by code, so the test does not depend on how the list is sorted.
    const int b1 = f.View1->locate({QStringLiteral("BNCD")}, {QStringLiteral("B1")});
    const int b2 = f.View1->locate({QStringLiteral("BNCD")}, {QStringLiteral("B2")});
    f.View1->setFocusedRecord(b1);
    f.View1CellClick(b1);
    f.CB_endt->setChecked(true);
    f.CB_endtClick();
    f.ac_stdt->setText(QStringLiteral("2024-06-30"));
    // Moves the focus without a click, so the boxes still hold B1 while the list points to B2.
    f.View1->setFocusedRecord(b2);
    TValueList none;
    f.ReceiveMsg(QStringLiteral("SAVE"), none);
    ASSERT_TRUE(TestMessages::contains(QString::fromUtf8("중지 처리 되었습니다")));
    // 2020-01-01 is B1's start date; 2019-03-01 here would mean that the focused row was used.
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_stdt FROM pe202t WHERE pe_bncd = 'B1'")).toString(), QStringLiteral("2020-01-01"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe202t")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe200t WHERE pe_bncd = 'B1' AND pe_stat = '*' AND pe_endt = '2024-06-30'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe200t WHERE pe_bncd = 'B2' AND pe_endt = '9999-12-31' "
                                   "AND pe_stdt = '2019-03-01' AND COALESCE(pe_stat, '') = ''")),
              1);
}

// The same check for teams, in both directions: stop and restore must act on the team that was
// clicked, not on the one that has the focus.
TEST_F(StaffDbTest, TeamStopAndRestoreActOnTheLoadedTeam)
{
    makeHq(QStringLiteral("1000"));
    makeTeam(QStringLiteral("1000"), QStringLiteral("T1"), QString::fromUtf8("일팀"));
    makeTeam(QStringLiteral("1000"), QStringLiteral("T2"), QString::fromUtf8("이팀"));
    // Sets T2 apart from T1, which starts on 2020-02-01.
    Db::exec(QStringLiteral("UPDATE pe201t SET pe_stdt = '2019-03-01' WHERE pe_tmcd = 'T2'"));
    TAE314F f;
    // A click on the headquarters fills the list of teams, so it has to come before T1 is looked
    // up.
    f.View1CellClick(0);
    const int t1 = f.View2->locate({QStringLiteral("TMCD")}, {QStringLiteral("T1")});
    f.View2->setFocusedRecord(t1);
    f.View2CellClick(t1);
    f.CB_endt->setChecked(true);
    f.CB_endtClick();
    f.ac_stdt->setText(QStringLiteral("2024-06-30"));
    // T2 has the focus at the time of the save, but was not clicked.
    f.View2->setFocusedRecord(f.View2->locate({QStringLiteral("TMCD")}, {QStringLiteral("T2")}));
    TValueList none;
    f.ReceiveMsg(QStringLiteral("SAVE"), none);
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_stdt FROM pe203t WHERE pe_tmcd = 'T1'")).toString(), QStringLiteral("2020-02-01"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe203t")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe201t WHERE pe_tmcd = 'T2' AND pe_endt = '9999-12-31' AND pe_stdt = '2019-03-01'")), 1);

    // The stopped T1 clicked, the focus moved to T2, the restore still restores T1.
    f.S_all->setChecked(true);
    // The list is read again without a headquarters and, with S_all ticked, includes the stopped
    // T1.
    f.ListTeams(QString());
    // Looked up again, since the list read anew may hold T1 at another position.
    const int s1 = f.View2->locate({QStringLiteral("TMCD")}, {QStringLiteral("T1")});
    f.View2CellClick(s1);
    f.View2->setFocusedRecord(f.View2->locate({QStringLiteral("TMCD")}, {QStringLiteral("T2")}));
    f.CB_stdt->setChecked(true);
    // The restore happens in this handler; no SAVE follows, unlike with the stop.
    f.CB_stdtClick();
    // T1 is in use again and T2 still is, which makes two; the history row of T1 is gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe201t WHERE pe_endt = '9999-12-31' AND COALESCE(pe_stat, '') = ''")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe203t")), 0);
}

TEST_F(StaffDbTest, TeamScreenListsStoppedTeamsOfEveryHeadquarters)
{
    makeHq(QStringLiteral("1000"));
    makeHq(QStringLiteral("2000"));
    makeTeam(QStringLiteral("1000"), QStringLiteral("1100"));
    makeTeam(QStringLiteral("2000"), QStringLiteral("2100"));
    // The stopped team belongs to 2000, while the screen will stand on 1000.
    ASSERT_TRUE(OrgTeam::save(QString::fromUtf8("중지"), {QStringLiteral("2000"), QStringLiteral("2100"), QStringLiteral("2024-05-31"), QStringLiteral("T"), QStringLiteral("1")})
                    .ok());
    TAE314F f;
    // The first headquarters is 1000, which has one team in use.
    f.View1CellClick(0);
    EXPECT_EQ(f.ac_bncd->text(), QStringLiteral("1000"));
    EXPECT_EQ(f.View2->rowCount(), 1);
    // click() toggles the box and runs its handler, unlike setChecked. The list then leaves the
    // chosen headquarters, so the code box is emptied and team 2100 of 2000 appears.
    f.S_endt->click();
    EXPECT_TRUE(f.ac_bncd->text().isEmpty());
    ASSERT_EQ(f.View2->rowCount(), 1);
    EXPECT_EQ(f.View2->value(0, QStringLiteral("BNCD")).toString(), QStringLiteral("2000"));
    f.S_endt->click(); // both unticked: empty until a headquarters is clicked
    EXPECT_EQ(f.View2->rowCount(), 0);
    f.resize(1000, 760);
    f.grab().save(lookPath(QStringLiteral("ae314.png")));
}

// Ticked headquarters, teams and employees another user deleted meanwhile: each delete is
// refused as a whole with nothing else changed.
TEST_F(StaffDbTest, DeletesOfVanishedOrganisationAndStaffRowsAreRefused)
{
    // Nothing uses 1000, so it could be deleted by itself. That makes it the row that shows
    // whether a refused delete is undone.
    makeHq(QStringLiteral("1000"));
    makeHq(QStringLiteral("2000"));
    makeTeam(QStringLiteral("2000"), QStringLiteral("2100"));
    makeEmployee(QStringLiteral("0001"), QString::fromUtf8("김철수"), QStringLiteral("2000"), QStringLiteral("2100"));
    const QStringList tables = {QStringLiteral("pe200t"), QStringLiteral("pe201t"), QStringLiteral("pe101t"), QStringLiteral("bimil")};
    // The contents before any delete; every case must leave the four tables exactly like this.
    const QString before = TestSupport::snapshot(tables);
    // Confirms whatever is asked, so a refusal can come from the data and not from the user.
    const auto yes = [](const QString &) { return true; };
    struct Case {
        const char *name;
        // Run later in the loop, while the captured yes is still in scope.
        std::function<TStaffOutcome()> run;
    };
    const Case cases[] = {
        {"headquarters",
         [&] {
             // 1000 exists and 3000 does not. The missing second row must take the delete of the
             // first back with it.
             return OrgHq::remove({{QStringLiteral("1000"), orgOpenEnd()}, {QStringLiteral("3000"), orgOpenEnd()}}, yes);
         }},
        {"team", [&] { return OrgTeam::remove({{QStringLiteral("2000"), QStringLiteral("2900"), orgOpenEnd()}}, yes); }},
        {"staff", [&] { return StaffMaster::remove({QStringLiteral("0009")}, yes); }},
    };
    // The cases share one set of rows without seeding again, which works because each must change
    // nothing.
    for (const Case &c : cases) {
        const TStaffOutcome r = c.run();
        EXPECT_EQ(r.kind, TStaffOutcome::Refused) << c.name;
        EXPECT_EQ(r.message, Db::msgNoRowToDelete()) << c.name;
        EXPECT_EQ(TestSupport::snapshot(tables), before) << c.name;
    }
}

} // namespace
