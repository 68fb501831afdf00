// Look-ups as the screens use them: opened modally through the loader, nested look-ups,
// the shared employee and contact searches, the job-number look-up and the blank-code finder.

#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "master/lookups/SR301P.h"
#include "master/lookups/SRONgjcdP.h"
#include "master/lookups/SRchargeP.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRjobP.h"
#include "master/lookups/SRnameP.h"
#include "tests/master/LookupSupport.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs the look-up pop-ups on seeded data, either modally through TLoad and the TPublicFUNC
// searches or opened directly with openLookup. A modal call blocks until its pop-up closes, so
// whenOpen has to queue the action before that call, and the action has to end the pop-up by a
// choice or a close. Answers arrive as messages in callerA or callerB, addressed by class name;
// the contact look-up fills PublicVar().TeamRet instead. The parameterised suites build on the
// same fixture.
class LookupFlowTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seedLookupData();
    }
    // Runs action on the pop-up of class T once the modal loop that shows it is running.
    template <class T>
    static void whenOpen(std::function<void(T *)> action)
    {
        // A zero timer fires once an event loop runs, which here is the modal loop of the call
        // that follows. The action is captured by value because whenOpen has returned by then.
        QTimer::singleShot(0, [action] {
            // The form is looked up by its class name, so T needs its own Q_OBJECT; without it
            // className() would give the base class.
            auto *p = qobject_cast<T *>(TLoad::xGetForm(QString::fromLatin1(T::staticMetaObject.className())));
            if (!p) {
                ADD_FAILURE() << "the pop-up did not open";
                return;
            }
            action(p);
        });
    }
    // Return in the search box comes first so that the Return in the grid chooses from the
    // filtered list.
    static void pick(TSRLookupF *p, const QString &text)
    {
        typeText(p->searchBox(), text);
        QTest::keyClick(p->searchBox(), Qt::Key_Return);
        QTest::keyClick(p->grid()->tableView(), Qt::Key_Return);
    }
    // Both callers exist in every test, so an answer sent to the wrong one is noticed. The fixture
    // is built anew per test, so their lists start empty.
    TLookupCallerA callerA;
    TLookupCallerB callerB;
};

TEST_F(LookupFlowTest, OpenedTwiceEachOpeningAnswersItsOwnCallerAndSlot)
{
    whenOpen<TSRclcdF>([](TSRclcdF *p) { pick(p, QStringLiteral("가나")); });
    TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), QStringLiteral("TLookupCallerA"), 1, QStringLiteral("A"));
    whenOpen<TSRclcdF>([](TSRclcdF *p) { pick(p, QStringLiteral("한빛")); });
    TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), QStringLiteral("TLookupCallerB"), 2, QStringLiteral("B"));

    // The slot given to MDForm ends the message code: 1 gives VCLCD1 and 2 gives VCLCD2. One
    // answer per caller shows that the second opening did not reach the first caller again.
    ASSERT_EQ(callerA.got.size(), 1u);
    EXPECT_EQ(callerA.got[0].code, "VCLCD1");
    EXPECT_EQ(callerA.got[0].values.value("CLCD"), "A0001");
    ASSERT_EQ(callerB.got.size(), 1u);
    EXPECT_EQ(callerB.got[0].code, "VCLCD2");
    EXPECT_EQ(callerB.got[0].values.value("CLCD"), "B0001");
    EXPECT_EQ(TLoad::xGetForm(QStringLiteral("TSRclcdF")), nullptr) << "freed when the modal loop ends";
}

TEST_F(LookupFlowTest, ClosedWithoutChoiceSendsNothing)
{
    whenOpen<TSRclcdF>([](TSRclcdF *p) {
        // A filter is typed first, so closing is tested on a pop-up in use and not on an untouched
        // one.
        typeText(p->searchBox(), QStringLiteral("가나"));
        p->closeButton()->click();
    });
    TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), QStringLiteral("TLookupCallerA"), 0, QStringLiteral("A"));
    EXPECT_TRUE(callerA.got.empty());
}

TEST_F(LookupFlowTest, AccountLookupOpensClientLookupForAnEmptyCode)
{
    auto p = openLookup<TSRONgjcdF>(QStringLiteral("TLookupCallerA"), 0, QString());
    EXPECT_EQ(p->grid()->recordCount(), 0);
    // Has to be queued before the key press below: Return in the empty code box opens the client
    // look-up modally, and keyClick comes back after that one has closed.
    whenOpen<TSRclcdF>([](TSRclcdF *c) {
        EXPECT_TRUE(c->ckB->isChecked()) << "opened for media companies";
        pick(c, QStringLiteral("한빛"));
    });
    QTest::keyClick(p->edMscd, Qt::Key_Return);
    EXPECT_EQ(p->edMscd->text(), "B0001");
    EXPECT_EQ(p->edMsnm->text(), "한빛방송");
    EXPECT_EQ(p->grid()->recordCount(), 2) << "the search runs again for the chosen company";
    EXPECT_TRUE(callerA.got.empty()) << "the nested answer went to the account look-up only";
    QTest::keyClick(p->grid()->tableView(), Qt::Key_Return);
    ASSERT_EQ(callerA.got.size(), 1u);
    EXPECT_EQ(callerA.got[0].code, "VGJCD0");
}

TEST_F(LookupFlowTest, EmployeeSearchOfSeveralOpensThePopupWhichAnswersByMessage)
{
    whenOpen<TSRnameF>([](TSRnameF *p) {
        EXPECT_EQ(p->grid()->recordCount(), 2) << "the passed name part is searched at once";
        pick(p, QStringLiteral("박"));
    });
    TPublicFUNC::Get_sanm(QStringLiteral("수"), QStringLiteral("TLookupCallerA"), 3);
    // The count keeps the two matches of the passed name part, not the single employee chosen
    // afterwards.
    EXPECT_EQ(PublicVar().SanmCount, 2);
    ASSERT_EQ(callerA.got.size(), 1u);
    EXPECT_EQ(callerA.got[0].code, "VSANM3");
    EXPECT_EQ(callerA.got[0].values.value("SABN"), "1003");
}

TEST_F(LookupFlowTest, ContactLookupAnswersInResultSlots)
{
    // A known old value in the slot makes it visible whether closing without a choice overwrites
    // anything.
    PublicVar().TeamRet[1] = QStringLiteral("이전값");
    whenOpen<TSRchargeF>([](TSRchargeF *p) {
        // Without a client every contact is listed, by client code and name.
        QStringList names;
        // recordAt turns a position in the list into the record that value() expects, so the names
        // come out in the order shown.
        for (int i = 0; i < p->grid()->recordCount(); ++i)
            names << p->grid()->value(p->grid()->recordAt(i), "jg_name").toString();
        EXPECT_EQ(names, QStringList({"kim", "이담당", "최제작"}));
        p->close();
    });
    TPublicFUNC::Get_Charge(QString(), QString(), QString());
    EXPECT_EQ(PublicVar().TeamRet[1], "이전값") << "closing without a choice leaves the slots";

    // The passed name part matches case-sensitively; typing folds case.
    whenOpen<TSRchargeF>([](TSRchargeF *p) {
        EXPECT_EQ(p->grid()->recordCount(), 0);
        typeText(p->searchBox(), QStringLiteral("KIM"));
        EXPECT_EQ(p->grid()->recordCount(), 1);
        QTest::keyClick(p->grid()->tableView(), Qt::Key_Return);
    });
    TPublicFUNC::Get_Charge(QStringLiteral("A0001"), QStringLiteral("가나전자"), QStringLiteral("KIM"));
    const TPublicVar &v = PublicVar();
    // The choice fills slots 1 to 6: team, name, three numbers and the mail address. Comparing
    // them as one list also catches two swapped slots.
    EXPECT_EQ(QStringList({v.TeamRet[1], v.TeamRet[2], v.TeamRet[3], v.TeamRet[4], v.TeamRet[5], v.TeamRet[6]}),
              QStringList({"마케팅팀", "kim", "02-111-1111", "010-1111-1111", "02-111-1112", "kim@a.kr"}));
}

TEST_F(LookupFlowTest, ContactClientCodeEnterFillsTheName)
{
    auto p = openLookup<TSRchargeF>(QStringLiteral("TPublicFUNC"), 0, QStringLiteral("C0001"), QString(), QString());
    QTest::keyClick(p->edClcd, Qt::Key_Return);
    EXPECT_EQ(p->edClnm->text(), "다온제작");
    // With the name part emptied, the client code alone narrows the three seeded contacts to the
    // one of C0001.
    p->searchBox()->clear();
    p->btnSearch->click();
    EXPECT_EQ(p->grid()->recordCount(), 1);
}

// One search of the job look-up: the advertiser code it is opened with, the texts put in its boxes
// and the jobs expected in list order. An empty job list means that the notice is expected
// instead.
struct JobCase {
    const char *name;
    QString clcd, type, year, month;
    QStringList jobs; // dashed job numbers listed
};
// GoogleTest prints a parameter through this operator, so a failure shows the case name and not
// raw bytes.
std::ostream &operator<<(std::ostream &os, const JobCase &c) { return os << c.name; }

// Inherits the seeded data and the callers, and adds GetParam for the case.
class JobLookupTest : public LookupFlowTest, public ::testing::WithParamInterface<JobCase>
{
};

TEST_P(JobLookupTest, ListsTheJobsOfTheBoxes)
{
    const JobCase &c = GetParam();
    auto p = openLookup<TSRjobF>(QStringLiteral("TLookupCallerA"), 0, c.clcd, QString());
    // setEditText puts in a text whether or not the drop-down holds it, as typing would.
    p->cbType->setEditText(c.type);
    p->cbYear->setEditText(c.year);
    p->cbMonth->setEditText(c.month);
    p->btnSearch->click();
    QStringList listed;
    for (int i = 0; i < p->grid()->recordCount(); ++i)
        listed << p->grid()->value(p->grid()->recordAt(i), "jobno").toString();
    EXPECT_EQ(listed, c.jobs);
    // The notice must appear exactly when no job is expected, so a list with rows that also shows
    // it fails.
    EXPECT_EQ(TestMessages::contains(QStringLiteral("해당 년월의 데이터가 없습니다.")), c.jobs.isEmpty());
}

// For A0001 in 2016 without a month, type G gives two jobs and type T adds M-2016-06-001. Leaving
// out the advertiser brings in G-2016-06-002, which the same search for A0001 does not list. The
// month "6" finds the same job as "06". The closing lambda names the tests, so the case names must
// be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Jobs, JobLookupTest,
                         ::testing::Values(JobCase{"TypeAndMonth", "A0001", "G", "2016", "06", {"G-2016-06-001"}},
                                           JobCase{"EmptyMonthWholeYear", "A0001", "G", "2016", "", {"G-2016-06-001", "G-2016-07-001"}},
                                           JobCase{"TypeTEveryType", "A0001", "T", "2016", "", {"G-2016-06-001", "G-2016-07-001", "M-2016-06-001"}},
                                           JobCase{"NoAdvertiser", "", "G", "2016", "06", {"G-2016-06-001", "G-2016-06-002"}},
                                           JobCase{"NoMatchShowsTheNotice", "A0001", "G", "2030", "", {}},
                                           JobCase{"OneDigitMonthIsThatMonth", "A0001", "G", "2016", "6", {"G-2016-06-001"}}),
                         [](const auto &info) { return std::string(info.param.name); });

// A month or year the boxes do not hold is refused, never compared as typed.
TEST_F(LookupFlowTest, JobLookupRefusesAMonthThatIsNone)
{
    auto p = openLookup<TSRjobF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("A0001"), QString());
    p->cbType->setEditText(QStringLiteral("G"));
    // 13 and 0 are numbers outside 1 to 12, while the other two are no numbers at all.
    for (const char *month : {"13", "0", "x", "삼월"}) {
        // After a search that lists jobs, so their going is seen.
        p->cbYear->setEditText(QStringLiteral("2016"));
        p->cbMonth->setEditText(QStringLiteral("6"));
        p->btnSearch->click();
        ASSERT_GT(p->grid()->recordCount(), 0) << month;
        p->cbMonth->setEditText(QString::fromUtf8(month));
        // Cleared in each pass, since the message of the pass before would satisfy the check.
        TestMessages::clear();
        p->btnSearch->click();
        EXPECT_TRUE(TestMessages::contains(QStringLiteral("조회년월을 확인해 주세요."))) << month;
        EXPECT_EQ(p->grid()->recordCount(), 0) << month;
    }
    // Four characters with a letter among them, a word, and two digits: "16" is refused and not
    // taken for 2016.
    for (const char *year : {"20x6", "이천", "16"}) {
        p->cbYear->setEditText(QString::fromUtf8(year));
        p->cbMonth->setEditText(QStringLiteral("06"));
        TestMessages::clear();
        p->btnSearch->click();
        EXPECT_TRUE(TestMessages::contains(QStringLiteral("년도가 없습니다."))) << year;
        EXPECT_EQ(p->grid()->recordCount(), 0) << year;
    }
    // 200 characters go in and the first four stay.
    p->cbYear->setEditText(QStringLiteral("2016") + QString(196, QLatin1Char('x')));
    EXPECT_EQ(p->cbYear->currentText(), QStringLiteral("2016")) << "the year box takes four characters";
}

TEST_F(LookupFlowTest, JobAnswerAndMissingYear)
{
    auto p = openLookup<TSRjobF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("A0001"), QStringLiteral("가나전자"));
    p->cbYear->setEditText(QString());
    // search() reports the refusal as false besides showing the message, so code calling it
    // directly can tell.
    EXPECT_FALSE(p->search());
    EXPECT_TRUE(TestMessages::contains(QStringLiteral("년도가 없습니다.")));
    p->cbType->setEditText(QStringLiteral("G"));
    p->cbYear->setEditText(QStringLiteral("2016"));
    p->cbMonth->setEditText(QStringLiteral("07"));
    QTest::keyClick(p->cbMonth, Qt::Key_Return); // Enter in the month box searches
    QTest::keyClick(p->grid()->tableView(), Qt::Key_Return);
    ASSERT_EQ(callerA.got.size(), 1u);
    // The whole map is compared, so a missing or an extra key fails. The code is VJOBNO without
    // the slot, unlike VGJCD0 of the account look-up, which was opened with slot 0 too.
    EXPECT_EQ(callerA.got[0].values,
              (QMap<QString, QString>{{"Code", "VJOBNO"}, {"JOBNO", "G-2016-07-001"}, {"CLCD", "A0001"},
                                      {"CLNM", "가나전자"}, {"TDESC", "여름 광고"}}));
}

TEST_F(LookupFlowTest, JobBoxesFillOnEntering)
{
    auto p = openLookup<TSRjobF>(QStringLiteral("TLookupCallerA"), 0);
    QFocusEvent in(QEvent::FocusIn);
    // sendEvent delivers the event at once, so the boxes are filled by the time they are read, and
    // the pop-up needs no real keyboard focus.
    QApplication::sendEvent(p->cbType, &in);
    QApplication::sendEvent(p->cbMonth, &in);
    EXPECT_EQ(p->cbType->currentText(), "G");
    EXPECT_EQ(p->cbType->itemText(0), "T");
    EXPECT_EQ(p->cbMonth->count(), 12);
    // The month is padded to two digits, March being 03.
    EXPECT_EQ(p->cbMonth->currentText(), QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')));
}

TEST_F(LookupFlowTest, BlankCodeFinderListsFreeNumbersAndAnswersTheCode)
{
    // Two used client numbers with a gap between them, and one media code for the second half of
    // the test.
    runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A1000', 'x')"));
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A1002', 'y')"));
        tx.exec(QStringLiteral("INSERT INTO me010t (mc_mecd, mc_menm) VALUES ('61000', 'z')"));
    });
    auto p = openLookup<TSR301F>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral(" A.광고주 "));
    EXPECT_EQ(p->cbRange->currentText(), "1000 ~ 1999");
    ASSERT_TRUE(p->find());
    // 1000 to 1999 are 1000 numbers, less the used 1000 and 1002. Seed data with another A code in
    // this range would change the count.
    EXPECT_EQ(p->grid()->recordCount(), 998);
    EXPECT_EQ(p->grid()->locate({"no"}, {"1000"}), -1);
    EXPECT_EQ(p->grid()->locate({"no"}, {"1002"}), -1);
    EXPECT_EQ(p->lbNotice->text(), QStringLiteral("998개의 빈 번호를 찾았습니다. 사용 할 번호를 더블 클릭 하세요"));
    QTest::keyClick(p->grid()->tableView(), Qt::Key_Return);
    EXPECT_TRUE(callerA.got.empty()) << "only a double click answers";
    QTableView *tv = p->grid()->tableView();
    // The first row is 1001 because 1000 is taken; the answer puts the kind's letter before it,
    // giving A1001.
    doubleClickCell(tv, 0, 0);
    ASSERT_EQ(callerA.got.size(), 1u);
    EXPECT_EQ(callerA.got[0].values, (QMap<QString, QString>{{"Code", "MSGMEMO"}, {"GETMEMO", "A1001"}}));

    auto m = openLookup<TSR301F>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("6.인터넷"));
    ASSERT_TRUE(m->find());
    // The digit 6 and the number 1000 make the used code 61000, so one of the 1000 numbers is
    // gone.
    EXPECT_EQ(m->grid()->recordCount(), 999) << "media codes of the digit count as used";
}

// One setting of the blank-code finder. An empty message means that find() must succeed and list
// rows numbers; with a message, rows is not looked at.
struct BlankCase {
    const char *name;
    QString kind, range, message;
    int rows;
};
std::ostream &operator<<(std::ostream &os, const BlankCase &c) { return os << c.name; }

class BlankCodeTest : public LookupFlowTest, public ::testing::WithParamInterface<BlankCase>
{
};

TEST_P(BlankCodeTest, ChecksTheBoxes)
{
    const BlankCase &c = GetParam();
    auto p = openLookup<TSR301F>(QStringLiteral("TLookupCallerA"), 0, c.kind);
    p->cbRange->setEditText(c.range);
    EXPECT_EQ(p->find(), c.message.isEmpty());
    if (c.message.isEmpty()) {
        EXPECT_EQ(p->grid()->recordCount(), c.rows);
        EXPECT_EQ(p->lbNotice->text(), QString::number(c.rows) + QStringLiteral("개의 빈 번호를 찾았습니다. 사용 할 번호를 더블 클릭 하세요"));
    } else {
        // Comparing the whole list of messages also fails when a second one follows the expected
        // one.
        EXPECT_EQ(TestMessages::texts(), QStringList({c.message}));
    }
}

// The kind is case-sensitive, as "a" is refused where "A" works, and the range needs the blanks
// around its sign. A range running backwards is no error: 1999 to 1000 holds no number, so find()
// succeeds with 0 rows. For C, the 1000 numbers from 0000 to 0999 lose the seeded C0001, leaving
// 999.
INSTANTIATE_TEST_SUITE_P(
    Blank, BlankCodeTest,
    ::testing::Values(BlankCase{"SmallLetter", "a.광고주", "1000 ~ 1999", "구분에서 지정한 값이 아닙니다.", 0},
                      BlankCase{"KindE", "E", "1000 ~ 1999", "구분에서 지정한 값이 아닙니다.", 0},
                      BlankCase{"EmptyKind", "", "1000 ~ 1999", "구분에서 지정한 값이 아닙니다.", 0},
                      BlankCase{"RangeWithoutBlanks", "B", "1000~1999", "지정된 기준번호가변경된것 같습니다.", 0},
                      BlankCase{"LettersInRange", "B", "10x0 ~ 1999", "지정된 기준번호가 아닙니다.", 0},
                      BlankCase{"FirstAfterLast", "B", "1999 ~ 1000", "", 0},
                      BlankCase{"WholeThousandOneUsed", "C", "0000 ~ 0999", "", 999}),
    [](const auto &info) { return std::string(info.param.name); });

// Saves a picture of the pop-up for viewing; it fails if the file cannot be written and checks no
// rows.
TEST_F(LookupFlowTest, GrabClientLookup)
{
    auto p = openLookup<TSRclcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("D"));
    p->ckView->setChecked(true);
    ASSERT_TRUE(p->grab().save(TestSupport::grabFile(QStringLiteral("SRclcdF.png"))));
}

} // namespace
