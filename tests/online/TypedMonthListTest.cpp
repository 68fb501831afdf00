// The month lists of the online entry screens, read as months through one table: "3" lists
// March; a month that is none ("13", "0", "x", "삼월", year "20x4", "이천") is refused with the
// screen's message and the list is emptied, never listed as an empty month without a word.

#include "tests/online/OnlineFixture.h"

#include "core/grid/Grid.h"
#include "core/report/TypedPeriod.h"
#include "online/banner/ON261P.h"
#include "online/banner/ON262P.h"
#include "online/banner/ON267P.h"
#include "online/banner/ON268P.h"
#include "online/banner/ON280P.h"
#include "online/keyword/ON269P.h"
#include "online/keyword/ON2702P.h"
#include "online/keyword/ON272P.h"
#include "online/keyword/ON274P.h"
#include "online/keyword/ON270P.h"
#include "online/keyword/ON271P.h"
#include "online/keyword/ON273P.h"
#include "online/viral/ON2921P.h"
#include "online/viral/ON2923P.h"
#include "online/viral/ON2924P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <memory>

using namespace OnlineTest;

namespace {

// One month list behind a common face: the closures type a month, search and count the rows of a
// particular screen, so the tests can loop over screens that have different box names and search
// methods. Month and year refusals are separate because the banner project status words them
// differently.
struct TList {
    const char *name;
    QString monthRefusal, yearRefusal;
    std::function<void(const QString &year, const QString &month)> type;
    std::function<void()> search;
    std::function<int()> listed;
    std::shared_ptr<QWidget> form;
};

// Builds the screen and ties the three callables to it. They are template parameters so that
// callers can pass lambdas with auto parameters, which are resolved for the screen type F. The
// view is asked for again at each count instead of being kept as a pointer.
template <class F, class Type, class Search, class View>
TList list(const char *name, const QString &monthRefusal, const QString &yearRefusal, Type type, Search search, View view)
{
    // Shared ownership is needed because a TList gets copied: the vector in lists() is built from
    // an initializer list, whose elements can only be copied. The copies and their closures then
    // drive the same screen and keep it alive.
    auto f = std::make_shared<F>();
    return {name,
            monthRefusal,
            yearRefusal,
            [f, type](const QString &y, const QString &m) { type(*f, y, m); },
            [f, search] { search(*f); },
            [f, view] { return view(*f)->recordCount(); },
            f};
}

// Bad texts such as "삼월" reach the screen only if the boxes are editable: setCurrentText on a
// fixed drop-down ignores a text that is not among its items.
void boxes(QComboBox *year, QComboBox *month, const QString &y, const QString &m)
{
    year->setCurrentText(y);
    month->setCurrentText(m);
}

// Puts one matching row into March 2026 for the lists, so a good search counts exactly 1 and an
// emptied list 0. A second March row in one of these tables would upset the counts in the tests
// below.
class TypedMonthListTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        makeKind("2", "1", "청구");
        Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', '봄')");
        // TON269F and TON270F both store in me610t, so this one row carries a billing amount and a
        // charge amount, 1000 each.
        Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_kubn, in_clcd, in_brcd, in_cgcd, in_desc, in_cgmt, in_cgvt, in_cgdt, "
                 "in_wjmt, in_chng) VALUES ('202603', '001', '1', 'A0001', '001', 'A0001', '청구', 1000, 100, '2026-03-05', 1000, 'A')");
        Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_kubn, in_clcd, in_wjmt) VALUES ('202603', '001', '1', 'A0001', 5)");
        Db::exec("INSERT INTO me630t (in_yymm, in_ilno, in_clcd, in_mscd, in_inmt) VALUES ('202603', '0001', 'A0001', 'B0001', 550)");
        Db::exec("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_clcd, in_brcd, in_amnt, in_vamt, in_amtt, in_sldt, in_desc) "
                 "VALUES ('202603', '001', '1', 'A0001', '001', 1000, 100, 1100, '2026-03-20', '봄 바이럴')");
        Db::exec("INSERT INTO me638t (in_yymm, in_ilno, in_lino, in_cgcd, in_amnt, in_vamt, in_hamt) "
                 "VALUES ('202603', '001', '001', 'A0001', 1000, 100, 1100)");
        // The project number is the month followed by a number of three digits: 202603 and 001.
        // The advance and settlement statement entries below type it as 2026, 03 and 001.
        makeProject(QStringLiteral("202603001"));
        Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_wjmt, in_wjvt, in_jidt, in_sett, in_jist) "
                 "VALUES ('202603001', '001', '202603', 'A', 'B0001', 200, 20, '2026-03-15', '1', '*')");
        Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jidt, in_sett) "
                 "VALUES ('202603001', '001', '00', '202603', 'A', 'B0001', '충전', 100, 0, '2026-03-15', '1')");
    }

    // Makes new screens on each call, so a test starts with lists that no other test has searched.
    // Each entry gives the texts of its refusals, how its month is typed, how it is searched and
    // which grid is counted.
    static std::vector<TList> lists()
    {
        const QString r = TypedPeriod::refusal();
        const QString deposits = QStringLiteral("조회 년월을 확인 해 주세요.");
        // These screens take a period, not a single month. The month under test goes into its
        // start while the end stays at 2026/03, so a good "3" gives March to March and a refusal
        // can only stem from the start.
        auto viralBar = [](auto &f, const QString &y, const QString &m) {
            boxes(f.Search.fryy, f.Search.frmm, y, m);
            boxes(f.Search.toyy, f.Search.tomm, "2026", "03");
        };
        return {
            list<TON269F>("keyword billing", r, r, [](auto &f, auto y, auto m) { boxes(f.ac_bmyy, f.ac_bmmm, y, m); },
                          [](auto &f) { f.LoadGrid(); }, [](auto &f) { return f.View1; }),
            list<TON270F>("keyword charge", r, r, [](auto &f, auto y, auto m) { boxes(f.ac_bmyy, f.ac_bmmm, y, m); },
                          [](auto &f) { f.LoadGrid(); }, [](auto &f) { return f.View1; }),
            list<TON271F>("keyword settlement", r, r, [](auto &f, auto y, auto m) { boxes(f.ac_bmyy, f.ac_bmmm, y, m); },
                          [](auto &f) { f.LoadGrid(); }, [](auto &f) { return f.View1; }),
            list<TON2702F>("keyword charge resolution", r, r, [](auto &f, auto y, auto m) { boxes(f.ac_bmyy, f.ac_bmmm, y, m); },
                           [](auto &f) { f.LoadGrid(); }, [](auto &f) { return f.View1; }),
            list<TON272F>(
                "keyword request documents", r, r,
                [](auto &f, auto y, auto m) {
                    // The month is typed many times on the same screen, and a click on a box
                    // already checked would uncheck it. click() is used because setChecked() would
                    // not send the clicked signal.
                    if (!f.CB_610->isChecked())
                        f.CB_610->click();
                    boxes(f.ac_bmyy, f.ac_bmmm, y, m);
                },
                [](auto &f) { f.SearchBtnClick(); }, [](auto &f) { return f.View1; }),
            list<TON274F>("keyword expense documents", r, r, [](auto &f, auto y, auto m) { boxes(f.ac_bmyy, f.ac_bmmm, y, m); },
                          [](auto &f) { QTest::keyClick(f.ac_bmmm, Qt::Key_Return); }, [](auto &f) { return f.View2; }),
            list<TON273F>("keyword deposits", deposits, deposits, [](auto &f, auto y, auto m) { boxes(f.ac_bmyy, f.ac_bmmm, y, m); },
                          [](auto &f) { f.SearchEntries(QStringLiteral("A")); }, [](auto &f) { return f.View1; }),
            list<TON2921F>("viral projects", r, r, [](auto &f, auto y, auto m) { boxes(f.ac_bmyy, f.ac_bmmm, y, m); },
                           [](auto &f) { f.SearchProjects(); }, [](auto &f) { return f.View1; }),
            list<TON2923F>(
                "viral payments", r, r,
                [viralBar](auto &f, auto y, auto m) {
                    f.ac_agency->setChecked(false);
                    viralBar(f, y, m);
                },
                [](auto &f) { f.SearchBTNClick(); }, [](auto &f) { return f.View2; }),
            list<TON2924F>("viral billing", r, r, viralBar, [](auto &f) { f.SearchBTNClick(); }, [](auto &f) { return f.View2; }),
            list<TON262F>("banner project list", r, r, [](auto &f, auto y, auto m) { boxes(f.ac_pryy, f.ac_prmm, y, m); },
                          [](auto &f) { f.Search_Project(); }, [](auto &f) { return f.View2; }),
            list<TON261F>("banner project register", r, r, [](auto &f, auto y, auto m) { boxes(f.ac_year, f.ac_mnth, y, m); },
                          [](auto &f) { f.Search_Data(); }, [](auto &f) { return f.View1; }),
            list<TON267F>(
                "banner advance search", r, r,
                [](auto &f, auto y, auto m) {
                    // This screen has two pairs of year and month. The project's pair is set to
                    // the existing project 202603001, and the pair of the search takes the month
                    // under test, so what is refused is the search month and not the project.
                    boxes(f.ac_pryy, f.ac_prmm, "2026", "03");
                    f.ac_prno->setText("001");
                    boxes(f.ac_sryy, f.ac_srmm, y, m);
                },
                [](auto &f) { f.Search_Data(false); }, [](auto &f) { return f.View1; }),
            list<TON280F>(
                "banner settlement statement", r, r,
                [](auto &f, auto y, auto m) {
                    boxes(f.ac_pryy, f.ac_prmm, "2026", "03");
                    f.ac_prno->setText("001");
                    // The date is emptied each time, so the search starts without one and the
                    // month boxes are left to decide.
                    f.ac_jsdt->clear();
                    boxes(f.ac_sryy, f.ac_srmm, y, m);
                },
                [](auto &f) { f.SettleSearch(); }, [](auto &f) { return f.View1; }),
            list<TON268F>("banner project status", QStringLiteral("월이 없습니다."), QStringLiteral("년도가 없습니다."),
                          [](auto &f, auto y, auto m) { boxes(f.ac_year, f.ac_mnth, y, m); }, [](auto &f) { f.SearchBtnClick(); },
                          [](auto &f) { return f.View0; }),
        };
    }
};

TEST_F(TypedMonthListTest, EveryMonthListReadsItsMonthAndRefusesWhatIsNone)
{
    // yearAtFault chooses which refusal is expected. For most lists the two texts are the same;
    // the banner project status has one for the month and one for the year.
    struct Case {
        QString year, month;
        bool yearAtFault;
    };
    // Each case has one bad part beside a good one: the bad months stand with 2026, the bad years
    // with 03. That way the expected message is never in doubt.
    const Case bad[] = {{"2026", "13", false}, {"2026", "0", false},   {"2026", "x", false},
                        {"2026", "삼월", false}, {"20x4", "03", true}, {"이천", "03", true}};
    // A screen goes through all the cases in turn, so the good search at the start of each also
    // shows that the refusal before it did not leave the list stuck.
    for (TList &l : lists()) {
        for (const Case &c : bad) {
            // March listed first, so a refusal is seen to empty the list.
            l.type("2026", "3");
            // Cleared once per case, before the good search. As that search must give no message,
            // the single text compared after the bad one is the refusal itself.
            TestMessages::clear();
            l.search();
            EXPECT_TRUE(TestMessages::texts().isEmpty()) << l.name << ": " << TestMessages::texts().join('|').toStdString();
            // An assertion that stops the test: if March were not listed here, the 0 expected
            // after the refusal would prove nothing.
            ASSERT_EQ(l.listed(), 1) << l.name;
            l.type(c.year, c.month);
            l.search();
            EXPECT_EQ(TestMessages::texts(), QStringList{c.yearAtFault ? l.yearRefusal : l.monthRefusal})
                << l.name << " " << c.year.toStdString() << "/" << c.month.toStdString();
            EXPECT_EQ(l.listed(), 0) << l.name << " " << c.year.toStdString() << "/" << c.month.toStdString();
        }
    }
}

TEST_F(TypedMonthListTest, BlankBoxesKeepTheScreensOwnRule)
{
    // The deposits list without a month when its entry month is blank.
    TON273F deposits;
    // With both boxes blank the search goes by no month, so the one deposit, stored under 202603,
    // is still found without a message.
    boxes(deposits.ac_bmyy, deposits.ac_bmmm, "", "");
    TestMessages::clear();
    deposits.SearchEntries(QStringLiteral("A"));
    EXPECT_TRUE(TestMessages::texts().isEmpty());
    EXPECT_EQ(deposits.View1->recordCount(), 1);
    // The viral period bar takes this month for a blank month box, and says so in its boxes.
    TON2924F viral;
    // Only the start of the period is blank. The number of rows is not checked, because a period
    // from today's month to March 2026 depends on the day the test runs; the month box is checked
    // instead, as two digits.
    boxes(viral.Search.fryy, viral.Search.frmm, "", "");
    boxes(viral.Search.toyy, viral.Search.tomm, "2026", "03");
    viral.SearchBTNClick();
    EXPECT_TRUE(TestMessages::texts().isEmpty());
    EXPECT_EQ(viral.Search.frmm->currentText(), QDate::currentDate().toString(QStringLiteral("MM")));
    // The banner project list narrows by a year alone.
    TON262F banner;
    // The month is left blank on purpose: the year 2026 alone still finds project 202603001.
    boxes(banner.ac_pryy, banner.ac_prmm, "2026", "");
    banner.Search_Project();
    EXPECT_TRUE(TestMessages::texts().isEmpty());
    EXPECT_EQ(banner.View2->recordCount(), 1);
}

} // namespace

namespace {

// A read that fails on its way (here the connection dropped by another attachment) says so
// and leaves nothing of the month listed before; the next search lists it again.
TEST_F(TypedMonthListTest, EveryMonthListShowsNothingOldAfterAFailedRead)
{
    // Three searches on each screen: one that lists the row, one that fails and must empty the
    // list, and one that lists it again. Nothing in the loop restores the connection, so the last
    // search has to manage without help.
    for (TList &l : lists()) {
        l.type("2026", "03");
        TestMessages::clear();
        l.search();
        ASSERT_EQ(l.listed(), 1) << l.name << ": " << TestMessages::texts().join('|').toStdString();
        // Dropped after a good search, so that there is an old row on the screen which the failed
        // read could wrongly leave standing.
        TestSupport::dropConnection();
        TestMessages::clear();
        l.search();
        // Stops the test when there is no message, since front() on an empty list is undefined.
        // The check after it compares the beginning of the message and leaves the rest open.
        ASSERT_FALSE(TestMessages::texts().isEmpty()) << l.name;
        EXPECT_TRUE(TestMessages::texts().front().startsWith("처리실패.")) << l.name << ": " << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(l.listed(), 0) << l.name;
        TestMessages::clear();
        l.search();
        EXPECT_EQ(l.listed(), 1) << l.name << ": " << TestMessages::texts().join('|').toStdString();
    }
}

// The keyword lists with a row the engine cannot fetch (its sum overflows the list's
// cast): the rows read before it are not shown as the month, and EXCEL has nothing to write.
TEST_F(TypedMonthListTest, KeywordListsWithARowThatFailsShowNothingAndExportNothing)
{
    // The column list leaves out in_ilno, because the copies of row 001 get numbers of their own.
    // The export message is part of the case, as the two screens answer to different ones.
    struct Case {
        const char *table, *columns, *spoil;
        std::function<std::shared_ptr<TKeywordEntryScreen>()> make;
        QString excel;
    };
    // 1e19 is more than a 64-bit integer can hold (about 9.22e18). It goes into a single amount of
    // row 001, so the three copies remain readable.
    const Case cases[] = {
        {"me610t", "in_yymm, in_kubn, in_clcd, in_cgmt, in_cgvt, in_chng", "UPDATE me610t SET in_cgmt = 1e19 WHERE in_ilno = '001'", [] { return std::make_shared<TON269F>(); },
         "EXCEL"},
        {"me620t", "in_yymm, in_kubn, in_clcd, in_wjmt", "UPDATE me620t SET in_dhmt = 1e19 WHERE in_ilno = '001'", [] { return std::make_shared<TON271F>(); },
         "MANY_EXCEL"},
    };
    for (const Case &c : cases) {
        // The checks below print no case name of their own, so the table's name is added to their
        // failures here.
        SCOPED_TRACE(c.table);
        // Rows listed before the spoilt one (numbers descending), so a read that stops there
        // has rows to show.
        for (const char *ilno : {"002", "003", "004"})
            Db::exec(QStringLiteral("INSERT INTO %1 (in_ilno, %2) SELECT :p_in_ilno, %2 FROM %1 WHERE in_ilno = '001'")
                         .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.columns)),
                     {{":p_in_ilno", QString::fromLatin1(ilno)}});
        auto f = c.make();
        boxes(f->ac_bmyy, f->ac_bmmm, "2026", "03");
        f->LoadGrid();
        // Row 001 of the fixture and its three copies make four, which shows that the list reads
        // well before the row is spoilt.
        ASSERT_EQ(f->View1->rowCount(), 4);
        // With numbers descending, 004, 003 and 002 are fetched before the read fails at 001.
        // These three are the rows that must not stay on the screen as if they were the whole
        // month.
        TestSupport::asOtherUser(QString::fromLatin1(c.spoil));
        TestMessages::clear();
        f->LoadGrid();
        ASSERT_EQ(TestMessages::texts().size(), 1);
        EXPECT_TRUE(TestMessages::texts().front().startsWith("처리실패.")) << TestMessages::texts().front().toStdString();
        EXPECT_EQ(f->View1->rowCount(), 0);
        // An empty grid alone would look like a month without entries. That the grid is not open
        // tells the failed read apart from it.
        EXPECT_FALSE(f->gridOpen());
        TestMessages::clear();
        TValueList p;
        p.SetIntegers(QStringLiteral("NUM"), 1);
        f->ReceiveMsg(c.excel, p);
        // The export has to stop at the request to search first. Any other message, or a second
        // one, would mean that it went on with what the failed read had left.
        EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
    }
}

} // namespace
