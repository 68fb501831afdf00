// The personnel master and the personnel code tables: login accounts created with the
// employee and removed with the retirement in one transaction, leaders and heads,
// deletes refused while the employee is in use, photos of any picture format, and the
// duplicate check of all three code tables.

#include "master/AE311P.h"
#include "master/AE312P.h"
#include "master/StaffMaster.h"
#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "tests/master/StaffFixture.h"
#include "tests/support/OtherSave.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace StaffFixture;

// The code table kind by name, for the test names and for failure messages (found by
// argument lookup, so beside the enumeration's own namespace).
static const char *kindName(TStaffCodeKind kind)
{
    // Whatever is neither Position nor Grade comes out as "Function". The names end up as test
    // name suffixes in the CodeTables instantiation, where gtest wants them unique, so a further
    // kind needs its own branch here.
    return kind == TStaffCodeKind::Position ? "Position" : kind == TStaffCodeKind::Grade ? "Grade" : "Function";
}
// With this overload gtest prints a kind by name in failure text. It is reached only through
// gtest's templates, hence maybe_unused for builds in which nothing prints a kind.
[[maybe_unused]] static void PrintTo(TStaffCodeKind kind, std::ostream *os) { *os << kindName(kind); }

namespace {

// The Korean literals are compared as decoded text, so this source has to be stored and compiled
// as UTF-8; in another encoding the expected messages would no longer match.
QString U(const char *s) { return QString::fromUtf8(s); }

// The same person each time except for number and grade. Headquarters 1000 and team 1100 are the
// rows Personnel::SetUp makes, so the two places must change together. A grade of 02 or 03 also
// alters the team or headquarters row, which is why tests that are not about that take the
// default.
TStaffRecord newEmployee(const QString &sabn, const QString &grade = QStringLiteral("01"))
{
    TStaffRecord r;
    r.sabn = sabn;
    r.name = U("박지성");
    r.bncd = QStringLiteral("1000");
    r.tmcd = QStringLiteral("1100");
    r.jicw = QStringLiteral("11");
    r.jicg = grade;
    r.jccd = QStringLiteral("00");
    r.stdt = QStringLiteral("2021-04-01");
    r.jmin = QStringLiteral("900101-1234568");
    return r;
}

// One row in each of the three rights tables. Saving an employee creates only the account, so
// tests on removal add these by hand; with the account they make up the 4 that loginAndRights
// reports.
void addRights(const QString &sabn)
{
    Db::exec(QStringLiteral("INSERT INTO ad101t (ad_sabn) VALUES (:p_ad_sabn)"), {{":p_ad_sabn", sabn}});
    Db::exec(QStringLiteral("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn) VALUES (:p_ad_sabn, 'TAE311F', 'A')"), {{":p_ad_sabn", sabn}});
    Db::exec(QStringLiteral("INSERT INTO ad105t (ad_sabn, ad_fmnm, ad_kubn) VALUES (:p_ad_sabn, 'TAE311F', 'A')"), {{":p_ad_sabn", sabn}});
}

// Adds the employee's rows over the account table and the three rights tables: 4 after one save
// plus addRights, 0 when everything is gone. Being a sum, it shows that something is left over but
// not in which table.
int loginAndRights(const QString &sabn)
{
    const TBinds b = {{":p_sabn", sabn}};
    return count(QStringLiteral("SELECT COUNT(*) FROM bimil WHERE ga_sabn = :p_sabn"), b) +
           count(QStringLiteral("SELECT COUNT(*) FROM ad101t WHERE ad_sabn = :p_sabn"), b) +
           count(QStringLiteral("SELECT COUNT(*) FROM ad102t WHERE ad_sabn = :p_sabn"), b) +
           count(QStringLiteral("SELECT COUNT(*) FROM ad105t WHERE ad_sabn = :p_sabn"), b);
}

class Personnel : public StaffDbTest
{
protected:
    // Creates exactly one headquarters and one team. Several tests read or update pe200t and
    // pe201t without a WHERE clause and depend on there being a single row in each.
    void SetUp() override
    {
        StaffDbTest::SetUp();
        makeHq(QStringLiteral("1000"));
        makeTeam(QStringLiteral("1000"), QStringLiteral("1100"));
    }
};

TEST_F(Personnel, InsertCreatesTheLoginAccountWithoutPasswordAndReplacesAnOldOne)
{
    // An account left under the same employee number, with another identifier and a password. If
    // the save kept or merely updated part of it, 'old' or 'xyz' would show up in the checks
    // below.
    Db::exec(QStringLiteral("INSERT INTO bimil (ga_sabn, ga_id, ga_npas) VALUES ('0100', 'old', 'xyz')"));
    const TStaffOutcome r = StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0100")));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.message, U("입력 되었습니다"));
    // COALESCE lets a null password and an empty one both pass as "no password".
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ga_id, COALESCE(ga_npas, ''), ga_date FROM bimil WHERE ga_sabn = '0100'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("0100"));
    EXPECT_TRUE(q.value(1).toString().isEmpty());
    EXPECT_EQ(q.value(2).toString(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // A second row would mean the old account stayed beside the new one.
    EXPECT_FALSE(q.next());
    const TStaffOutcome again = StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0100")));
    EXPECT_EQ(again.message, U("이미 등록된 [사원번호] 입니다.!\r\n0100 박지성"));
}

TEST_F(Personnel, AnEmployeeNumberEqualToAConfiguredLoginGetsNoAccount)
{
    // The new account would carry the number as its identifier.
    const QVariant saved = TConfigFile::value("install", "maintenanceuserid");
    // The setting lives in the configuration, outside the test database, so it has to be put back
    // by hand. Both saves run first and the value is restored before the first check, so no
    // failing check can leave it changed.
    TConfigFile::setValue("install", "maintenanceuserid", "0100");
    const TStaffOutcome r = StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0100")));
    // The control case, saved under the same setting: only the number equal to the configured
    // identifier is turned away, not every new employee.
    const TStaffOutcome other = StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0101")));
    TConfigFile::setValue("install", "maintenanceuserid", saved.toString());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message, U("설치 시 지정된 관리용 ID와 같은 ID는 사용할 수 없습니다."));
    // Refusing the account must also undo or prevent the staff row, otherwise an employee without
    // a login would remain.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe101t WHERE pe_sabn = '0100'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bimil WHERE ga_id = '0100'")), 0);
    EXPECT_TRUE(other.ok()) << other.message.toStdString();
}

TEST_F(Personnel, AnIdentifierAnotherAccountHoldsIsRefusedAsTheLoginComparesIt)
{
    // Two employees renamed their own logins to numbers not yet given; the login finds an
    // account by the engine's comparison, in which trailing blanks do not count.
    Db::exec(QStringLiteral("INSERT INTO bimil (ga_sabn, ga_id, ga_npas) VALUES ('0099', '0100', 'xyz')"));
    // The stored identifier is "0101" plus a blank. A comparison made in C++ would find it
    // different from "0101", so this row checks that the save compares as the database does.
    Db::exec(QStringLiteral("INSERT INTO bimil (ga_sabn, ga_id, ga_npas) VALUES ('0098', '0101 ', 'xyz')"));
    for (const char *sabn : {"0100", "0101"}) {
        SCOPED_TRACE(sabn);
        const TStaffOutcome r = StaffMaster::save(U("입력"), newEmployee(QString::fromLatin1(sabn)));
        EXPECT_EQ(r.kind, TStaffOutcome::Refused);
        EXPECT_EQ(r.message, U("ID [") + QString::fromLatin1(sabn) +
                                 U("] 를 다른 직원이 쓰고 있어 계정을 만들 수 없습니다.\r\n그 직원의 ID를 먼저 바꿔 주세요.!!"));
        const TBinds b = {{":p_sabn", QString::fromLatin1(sabn)}};
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe101t WHERE pe_sabn = :p_sabn"), b), 0) << "nothing written";
        // The one row is the other employee's account. For 0101 the query also matches the stored
        // value with its trailing blank, so an account added by mistake would make the count 2.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bimil WHERE ga_id = :p_sabn"), b), 1);
    }
    // A number nobody holds as an identifier still gets its account, so the refusals above are not
    // caused by the other rows merely being there.
    const TStaffOutcome free = StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0102")));
    EXPECT_TRUE(free.ok()) << free.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bimil WHERE ga_id = '0102'")), 1);
}

// Another employee renames his login to the new employee's number while the new employee is
// saved: the account made with the employee is refused with the same message, and nothing
// of the new employee stays.
TEST_F(Personnel, ANumberTakenAsAnIdentifierAtTheSameMomentIsRefused)
{
    Db::exec(QStringLiteral("INSERT INTO bimil (ga_sabn, ga_id, ga_npas) VALUES ('0099', 'old99', 'xyz')"));
    TestSupport::TOtherSave other(Db::conn().databaseName(), QStringLiteral("0099"), QStringLiteral("0100"), true);
    other.start();
    // The save below must not start before the other thread reports ready, or the two would simply
    // run one after the other and the clash would not be exercised.
    while (!other.ready)
        QThread::msleep(2);
    const TStaffOutcome r = StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0100")));
    // The thread has to finish before its saved and error members are read, and before the counts
    // below, which include its change.
    other.wait();
    ASSERT_TRUE(other.saved) << other.error.toStdString();
    // Refused rather than Failed: a clash that appears only during the save is still reported as a
    // taken identifier, not as a database error.
    EXPECT_EQ(r.kind, TStaffOutcome::Refused) << r.message.toStdString();
    EXPECT_EQ(r.message, U("ID [0100] 를 다른 직원이 쓰고 있어 계정을 만들 수 없습니다.\r\n그 직원의 ID를 먼저 바꿔 주세요.!!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe101t WHERE pe_sabn = '0100'")), 0) << "nothing written";
    // The single row is the account of 0099 under its new identifier.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bimil WHERE ga_id = '0100'")), 1);
}

// Grade 02 enters the employee as leader of the team, grade 03 as head of the headquarters. The
// grade 04 employee is saved last on purpose: if that grade wrote to either column, 0401 would
// replace the expected number.
TEST_F(Personnel, GradeMakesLeaderOrHeadAndOtherGradesNeither)
{
    ASSERT_TRUE(StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0201"), QStringLiteral("02"))).ok());
    ASSERT_TRUE(StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0301"), QStringLiteral("03"))).ok());
    ASSERT_TRUE(StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0401"), QStringLiteral("04"))).ok());
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_tmjg FROM pe201t")).toString(), QStringLiteral("0201"));
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_bnjg FROM pe200t")).toString(), QStringLiteral("0301"));
}

TEST_F(Personnel, RetireRemovesLoginAndRightsButKeepsTheStaffRow)
{
    ASSERT_TRUE(StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0100"))).ok());
    addRights(QStringLiteral("0100"));
    // One account from the save and three rights rows from addRights; without this check the later
    // 0 could come from rows that were never there.
    ASSERT_EQ(loginAndRights(QStringLiteral("0100")), 4);
    const TStaffOutcome r = StaffMaster::retire(QStringLiteral("0100"), U("박지성"), QStringLiteral("2024-12-31"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.message, U("퇴사처리 되었습니다.!"));
    EXPECT_EQ(loginAndRights(QStringLiteral("0100")), 0);
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_endt FROM pe101t WHERE pe_sabn = '0100'")).toString(), QStringLiteral("2024-12-31"));
    // The plain search leaves out the retired employee, while the search with "Sendt" finds him.
    // He is the only employee in the database, so one call to next() is enough for each.
    QSqlQuery employed = StaffMaster::search(QString(), QString(), true);
    EXPECT_FALSE(employed.next());
    QSqlQuery leavers = StaffMaster::search(QStringLiteral("Sendt"), QString(), true);
    EXPECT_TRUE(leavers.next());
}

TEST_F(Personnel, RetireThatFailsHalfwayLeavesEverythingInPlace)
{
    ASSERT_TRUE(StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0100"))).ok());
    addRights(QStringLiteral("0100"));
    // The last of the deletes fails: the staff row, the account and the other rights rows
    // deleted before it must all come back.
    Db::exec(QStringLiteral("CREATE EXCEPTION e_staff_test 'ad105t locked'"));
    // The trigger makes the database itself reject the delete, so the failure arises inside the
    // retirement's transaction and the rollback is really exercised.
    Db::exec(QStringLiteral("CREATE TRIGGER t_staff_test FOR ad105t BEFORE DELETE AS BEGIN EXCEPTION e_staff_test; END"));
    const TStaffOutcome r = StaffMaster::retire(QStringLiteral("0100"), U("박지성"), QStringLiteral("2024-12-31"));
    EXPECT_EQ(r.kind, TStaffOutcome::Failed);
    // Only the beginning is compared, because the text after it is not fixed by this test.
    EXPECT_TRUE(r.message.startsWith(U("퇴사처리 실패.\r\r"))) << r.message.toStdString();
    EXPECT_EQ(loginAndRights(QStringLiteral("0100")), 4);
    // Null and empty both count as "not retired"; either one shows that the retirement date was
    // rolled back along with the deletes.
    EXPECT_TRUE(Db::scalar(QStringLiteral("SELECT COALESCE(pe_endt, '') FROM pe101t WHERE pe_sabn = '0100'")).toString().isEmpty());
}

struct DeleteCase {
    // Becomes the suffix of the test name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char *name;
    const char *setupSql; // makes employee 0100 a leader or head
    // The Korean word that opens the expected refusal and tells the user which registration still
    // names the employee: the team one or the headquarters one.
    const char *label;
};

// Without this gtest would print the structure as raw bytes in failure messages.
void PrintTo(const DeleteCase &c, std::ostream *os) { *os << c.name; }

class PersonnelDelete : public Personnel, public ::testing::WithParamInterface<DeleteCase>
{
};

// Employee 0200 holds no post and stands first in the list, 0100 is the one in use. A delete that
// worked through the list and kept its progress would lose 0200 before it met 0100; the count of 2
// rules that out.
TEST_P(PersonnelDelete, LeaderOrHeadCannotBeDeleted)
{
    makeEmployee(QStringLiteral("0100"), U("박지성"));
    makeEmployee(QStringLiteral("0200"), U("차범근"));
    Db::exec(QString::fromUtf8(GetParam().setupSql));
    const TStaffOutcome r = StaffMaster::remove({QStringLiteral("0200"), QStringLiteral("0100")});
    EXPECT_EQ(r.message, U(GetParam().label) + U("에 해당직원 코드를 사용 중 입니다. 삭제 불가"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pe101t")), 2) << "nothing is deleted";
}

INSTANTIATE_TEST_SUITE_P(Organisation, PersonnelDelete,
                         ::testing::Values(DeleteCase{"TeamLeader", "UPDATE pe201t SET pe_tmjg = '0100'", "부서등록"},
                                           DeleteCase{"HeadquartersHead", "UPDATE pe200t SET pe_bnjg = '0100'", "본부등록"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Personnel, DeleteRemovesStaffPhotoLoginAndRights)
{
    ASSERT_TRUE(StaffMaster::save(U("입력"), newEmployee(QStringLiteral("0100"))).ok());
    addRights(QStringLiteral("0100"));
    // A photo row with just the number is enough, since the test looks only at whether the row
    // goes away.
    Db::exec(QStringLiteral("INSERT INTO pe102t (pe_sabn) VALUES ('0100')"));
    ASSERT_TRUE(StaffMaster::remove({QStringLiteral("0100")}).ok());
    // Counts cannot be negative, so a sum of 0 means each of the six tables is empty for this
    // employee.
    EXPECT_EQ(loginAndRights(QStringLiteral("0100")) + count(QStringLiteral("SELECT COUNT(*) FROM pe101t")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM pe102t")),
              0);
}

class PhotoFormat : public Personnel, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(PhotoFormat, StoredUnchangedAndShown)
{
    makeEmployee(QStringLiteral("0100"), U("박지성"));
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(Qt::red);
    // QImage::save picks the format from the file extension, so the parameter decides what kind of
    // file is written.
    const QString file = TestSupport::newTempFolder() + QStringLiteral("/photo.") + QString::fromLatin1(GetParam());
    ASSERT_TRUE(img.save(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The reference is the file's own bytes, not the pixels. Decoding and encoding again before
    // storing would change them, for a lossy jpg above all, and the comparison with pe_imag would
    // fail.
    const QByteArray bytes = f.readAll();

    TAE311F screen;
    // The photo is stored under the number in this field, which is why the query below finds it at
    // 0100.
    screen.ac_sabn2->setText(QStringLiteral("0100"));
    screen.choosePicture(file);
    screen.ImgInsBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("사진이 저장 되었습니다.!")));
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_imag FROM pe102t WHERE pe_sabn = '0100'")).toByteArray(), bytes);
    screen.ShowStaff(QStringLiteral("0100"));
    EXPECT_FALSE(screen.cxImage1->pixmap().isNull()) << "a " << GetParam() << " photo is decoded by its own format";
}

// Each string serves both as file extension and as test name, so it has to be valid as either.
INSTANTIATE_TEST_SUITE_P(Formats, PhotoFormat, ::testing::Values("jpg", "png", "bmp"),
                         [](const auto &info) { return std::string(info.param); });

// An empty box gives "00"; otherwise the code is the two characters before the dot, so "11.부장"
// gives 11. Text without such a code, with a lower case letter or too short gives an empty string,
// not "00". QString() equals any empty string in Qt, so null and empty are not told apart here.
TEST(ComboCodeTest, CodeOfACodeBox)
{
    EXPECT_EQ(ComboCode(QString()), QStringLiteral("00"));
    EXPECT_EQ(ComboCode(U("11.부장")), QStringLiteral("11"));
    EXPECT_EQ(ComboCode(U("A1.팀장")), QStringLiteral("A1"));
    EXPECT_EQ(ComboCode(U("부장")), QString());
    EXPECT_EQ(ComboCode(U("a1.팀장")), QString());
    EXPECT_EQ(ComboCode(QStringLiteral("1")), QString());
}

TEST_F(Personnel, ScreenSavesAnUpdateWithTheNumberLocked)
{
    makeEmployee(QStringLiteral("0100"), U("박지성"));
    TAE311F f;
    f.Sname->setText(QString());
    f.SearchStaff(QStringLiteral("D"));
    ASSERT_EQ(f.View1->rowCount(), 1);
    f.View1CellClick(0);
    EXPECT_EQ(f.mode(), U("수정"));
    EXPECT_FALSE(f.ac_sabn2->isEnabled());
    // No position is registered in this test, so the box shows the code and the dot with no name
    // after it. Saving must still turn "11." back into 11, which the check on pe_jicw below
    // confirms.
    EXPECT_EQ(f.ac_jicw->currentText(), QStringLiteral("11."));
    f.ac_nmen->setText(QStringLiteral("Park"));
    TValueList none;
    f.ReceiveMsg(QStringLiteral("SAVE"), none); // the resident number question is answered yes
    EXPECT_TRUE(TestMessages::contains(U("수정 되었습니다")));
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_nmen FROM pe101t")).toString(), QStringLiteral("Park"));
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_jicw FROM pe101t")).toString(), QStringLiteral("11"));
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_bkub FROM pe101t")).toString(), QStringLiteral("2"))
        << "shown with 음 ticked, saved so";
    EXPECT_EQ(f.mode(), U("입력"));
    EXPECT_EQ(f.ac_jicw->currentText(), QStringLiteral("11.")) << "the fields keep the updated employee";
    f.resize(1100, 700);
    // The picture is for looking at; no check depends on its content.
    f.grab().save(lookPath(QStringLiteral("ae311.png")));
}

// ---------------------------------------------------------------- code tables

class CodeTables : public StaffDbTest, public ::testing::WithParamInterface<TStaffCodeKind>
{
};

TEST_P(CodeTables, EveryTableRefusesADuplicateAndAGoneRow)
{
    const TStaffCodeKind kind = GetParam();
    ASSERT_TRUE(StaffCodes::save(kind, U("입력"), QStringLiteral("11"), U("부장")).ok());
    // Same code, different name: the duplicate check goes by the code alone.
    const TStaffOutcome dup = StaffCodes::save(kind, U("입력"), QStringLiteral("11"), U("차장"));
    EXPECT_EQ(dup.message, U("같은 코드가 이미 있습니다.!"));
    // Code 99 was never saved. The update must be refused and not quietly become an insert, which
    // the count of 1 below would reveal.
    const TStaffOutcome gone = StaffCodes::save(kind, U("수정"), QStringLiteral("99"), U("차장"));
    EXPECT_EQ(gone.kind, TStaffOutcome::Refused);
    const TStaffCodeTable &t = staffCodeTable(kind);
    // Table and column names cannot be bound as SQL parameters, so they are put into the text with
    // arg(); they come from the fixed description of the kind, not from input.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.table)), 1);
    EXPECT_EQ(StaffCodes::save(kind, U("입력"), QString(), U("x")).message, t.codeWord + U("코드가 없습니다. !"));
}

TEST_P(CodeTables, DeleteStopsAtTheFirstCodeInUseAndDeletesNone)
{
    const TStaffCodeKind kind = GetParam();
    const TStaffCodeTable &t = staffCodeTable(kind);
    for (const char *c : {"01", "02", "03"})
        ASSERT_TRUE(StaffCodes::save(kind, U("입력"), QString::fromLatin1(c), QStringLiteral("N")).ok());
    makeEmployee(QStringLiteral("0100"), U("박지성"), QStringLiteral("1000"), QStringLiteral("1100"), QString());
    // There is only one employee, so no WHERE is needed. Code 02 is the middle one of the three:
    // 01 comes before it and is free, so a count still at 3 shows that 01 was not deleted on the
    // way to the refusal.
    Db::exec(QStringLiteral("UPDATE pe101t SET %1 = '02'").arg(t.codeColumn));
    const TStaffOutcome r = StaffCodes::remove(kind, {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    EXPECT_EQ(r.message, U("삭제 하고자 하는 ") + t.codeWord + U("코드 [02]는 인사 Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.table)), 3);
    // An empty list gets its own message instead of passing as a successful delete of nothing.
    EXPECT_EQ(StaffCodes::remove(kind, {}).message, U("삭제할 Data를 Check 해 주세요"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CodeTables,
                         ::testing::Values(TStaffCodeKind::Position, TStaffCodeKind::Grade, TStaffCodeKind::Function),
                         [](const auto &info) { return std::string(kindName(info.param)); });

TEST_F(StaffDbTest, CodeScreenLocksTheCodeWhileRenaming)
{
    ASSERT_TRUE(StaffCodes::save(TStaffCodeKind::Grade, U("입력"), QStringLiteral("02"), U("팀장")).ok());
    TAE312F f;
    // Tab 1 holds the grades, and the edit fields are indexed the same way, so codeEdit[1] and
    // nameEdit[1] belong to it. The tab must be chosen before activeView() and ViewCellClick,
    // which work on the current one.
    f.CodeTab->setCurrentIndex(1);
    ASSERT_EQ(f.activeView()->rowCount(), 1);
    f.ViewCellClick(0);
    EXPECT_EQ(f.mode(), U("수정"));
    // The code identifies the row being renamed, so it stays locked until the save returns the
    // screen to "입력", as the last check confirms.
    EXPECT_TRUE(f.codeEdit[1]->isReadOnly());
    f.nameEdit[1]->setText(U("파트장"));
    TValueList none;
    f.ReceiveMsg(QStringLiteral("SAVE"), none);
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_jigm FROM pe303t")).toString(), U("파트장"));
    EXPECT_EQ(f.mode(), U("입력"));
    EXPECT_FALSE(f.codeEdit[1]->isReadOnly());
}

// A position clicked ("수정"), then the grade tab: a grade typed there is a new one and the
// grade 03 of the same code keeps its name.
TEST_F(StaffDbTest, CodeScreenTabChangeEndsTheUpdate)
{
    ASSERT_TRUE(StaffCodes::save(TStaffCodeKind::Position, U("입력"), QStringLiteral("03"), U("과장")).ok());
    ASSERT_TRUE(StaffCodes::save(TStaffCodeKind::Grade, U("입력"), QStringLiteral("03"), U("본부장")).ok());
    TAE312F f;
    // The screen opens on the position tab, so this click selects position 03 without a tab change
    // first.
    f.ViewCellClick(0);
    EXPECT_EQ(f.mode(), U("수정"));
    // Taken before the tab change and compared at the end: saving the grade must not touch the
    // other two code tables, including the position clicked before.
    const QString others = TestSupport::snapshot({QStringLiteral("pe302t"), QStringLiteral("pe301t")});
    f.CodeTab->setCurrentIndex(1);
    EXPECT_EQ(f.mode(), U("입력"));
    EXPECT_FALSE(f.codeEdit[1]->isReadOnly());
    f.codeEdit[1]->setText(QStringLiteral("04"));
    f.nameEdit[1]->setText(U("새직급"));
    TValueList none;
    f.ReceiveMsg(QStringLiteral("SAVE"), none);
    // Both rows are checked because a leftover update could either rename grade 03 or leave 04
    // uncreated.
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_jigm FROM pe303t WHERE pe_jicg = '03'")).toString(), U("본부장"));
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT pe_jigm FROM pe303t WHERE pe_jicg = '04'")).toString(), U("새직급"));
    EXPECT_EQ(TestSupport::snapshot({QStringLiteral("pe302t"), QStringLiteral("pe301t")}), others);
}

// A code deleted by another user since the list was read: the whole delete is refused.
TEST_F(StaffDbTest, CodeDeleteOfAVanishedRowIsRefused)
{
    for (const char *c : {"01", "02"})
        ASSERT_TRUE(StaffCodes::save(TStaffCodeKind::Grade, U("입력"), QString::fromLatin1(c), QStringLiteral("N")).ok());
    TAE312F f;
    f.CodeTab->setCurrentIndex(1);
    f.activeView()->tickAll(true);
    // Runs after the list was read and ticked, so the screen still sends 02 although its row is
    // gone.
    Db::exec(QStringLiteral("DELETE FROM pe303t WHERE pe_jicg = '02'"));
    // Taken after that outside delete, so it holds only 01. Equality at the end proves that 01,
    // which was ticked and still existed, was not deleted either.
    const QString before = TestSupport::snapshot({QStringLiteral("pe303t")});
    TValueList none;
    f.ReceiveMsg(QStringLiteral("DELETE"), none);
    EXPECT_TRUE(TestMessages::contains(Db::msgNoRowToDelete()));
    EXPECT_FALSE(TestMessages::contains(U("삭제 되었습니다.")));
    EXPECT_EQ(TestSupport::snapshot({QStringLiteral("pe303t")}), before);
}

} // namespace
