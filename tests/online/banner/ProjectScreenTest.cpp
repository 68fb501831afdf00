// The banner project screen as a user works it: creating numbered projects, changing one,
// closing and reopening it (managers only), and deleting projects that carry nothing.

#include "tests/online/OnlineFixture.h"

#include "core/grid/Grid.h"
#include "online/banner/BannerProject.h"
#include "online/banner/ON261P.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace OnlineTest;

namespace {

// Drives the project form through its fields, handlers and commands, then checks the rows left in
// me510t and the messages that TestMessages recorded. The helpers build on each other: fill enters
// a new project, listMonthOf lists a project's month, and clickProject and tick select rows from
// that list. Listing overwrites the year and month fields, so a test that needs other values there
// sets them after the helper. Messages pile up until TestMessages::clear(), so a test comparing
// the whole list first clears what earlier steps left.
class ProjectScreenTest : public BannerTest
{
protected:
    // The entry of a new project of the given month, as a user fills it.
    void fill(TON261F &f, const QString &year = QStringLiteral("2026"), const QString &month = QStringLiteral("01"))
    {
        f.ac_year->setCurrentText(year);
        f.ac_mnth->setCurrentText(month);
        f.ac_clcd->setText("A0001");
        f.ac_brcd->setText("001");
        f.ac_desc->setText("봄 배너 캠페인");
        f.ac_aenm->setText("김담당");
        // Turns the typed person into codes: the first test then finds S0001 in ac_aesb and T1 in
        // ac_tmcd. The refusals for a missing team or division code ask the user for this same
        // Enter.
        f.PersonEnter();
        f.ac_indt->setText("2026-01-05");
    }
    // The month comes out of the number itself: "202601001" gives year "2026" and month "01". Both
    // fields keep these values after the search.
    void listMonthOf(TON261F &f, const QString &prno)
    {
        f.ac_year->setCurrentText(prno.left(4));
        f.ac_mnth->setCurrentText(prno.mid(4, 2));
        f.Search_Data();
    }
    // Returns the row, or a negative value if the project is not listed. EXPECT_GE does not stop
    // the test, so the click has its own guard against a negative row.
    int clickProject(TON261F &f, const QString &prno)
    {
        listMonthOf(f, prno);
        const int rec = f.View1->locate({"PRNO"}, {prno});
        EXPECT_GE(rec, 0) << prno.toStdString();
        if (rec >= 0)
            f.View1CellClick(rec);
        return rec;
    }
    // Only the month of the first number is listed, so the others must belong to the same month to
    // be found, and the list must not be empty.
    void tick(TON261F &f, const QStringList &prnos)
    {
        listMonthOf(f, prnos.first());
        for (const QString &p : prnos)
            f.View1->setTicked(f.View1->locate({"PRNO"}, {p}), true);
    }
};

TEST_F(ProjectScreenTest, NewUserCreatesNumberedProjectsAndChangesOne)
{
    TON261F f;
    EXPECT_EQ(f.windowTitle(), "ProjectNo생성(ON261F)");
    EXPECT_EQ(f.mode(), "입력");
    fill(f);
    EXPECT_EQ(f.ac_aesb->text(), "S0001");
    EXPECT_EQ(f.ac_tmcd->text(), "T1");
    f.ac_insb->setText("S0001");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다."));
    EXPECT_EQ(text("SELECT in_desc FROM me510t WHERE in_prno = '202601001'"), "봄 배너 캠페인");
    EXPECT_EQ(text("SELECT in_insb FROM me510t WHERE in_prno = '202601001'"), "S0001");
    // The save leaves the grid focused on the new project, 202601001 in its shown form, but
    // empties the serial and stays in "입력", ready for another entry.
    EXPECT_EQ(f.View1->focusedValue("PRO_NO").toString(), "P-2026-01-001");
    EXPECT_TRUE(f.ac_ilno->text().isEmpty());
    EXPECT_EQ(f.mode(), "입력");
    // A save in mode "입력" never reuses the serial shown in the field.
    f.ac_ilno->setText("001");
    send(f, "SAVE");
    // Had the typed "001" been reused there would still be one row. Two rows, one of them
    // 202601002, show that a new number was taken.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me510t"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me510t WHERE in_prno = '202601002'"), 1);

    // The login changes while the form stays open, so the change below is saved by someone other
    // than the creator.
    TestSupport::loginAs("S0009");
    clickProject(f, "202601001");
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_ilno->text(), "001");
    EXPECT_EQ(f.ac_innm->text(), "김담당");
    f.ac_desc->setText("여름 배너");
    // Changing the month fields does not move the change to another project.
    f.ac_mnth->setCurrentText("02");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다."));
    // The second user lands in in_mosb while in_insb keeps S0001 from the creation. The row is
    // still 202601001 although the month field reads "02" at the save.
    EXPECT_EQ(text("SELECT in_desc || '/' || in_mosb || '/' || in_insb FROM me510t WHERE in_prno = '202601001'"), "여름 배너/S0009/S0001");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me510t"), 2);

    // The field still reads "02", and a search would list February, which has no projects to show
    // in the picture.
    f.ac_mnth->setCurrentText("01");
    f.Search_Data();
    f.show();
    f.resize(1100, 600);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON261F.png")));
}

// Runs one refusal per case on a fresh form and expects exactly one message, with the exact text,
// and a database equal to the snapshot taken before the first case.
TEST_F(ProjectScreenTest, EverySaveRefusalWritesNothing)
{
    makeProject("202601001");
    // The third argument is the closing date, which makes this the closed project that one case
    // clicks.
    makeProject("202601002", "A0001", "2026-01-31");
    // December 2025 serves the case that also clears the advertiser and so shows that the lock is
    // checked first. March 2026 serves the month typed as "3", which must still match the locked
    // "202603".
    lockMonth("202512");
    lockMonth("202603");
    struct Case {
        const char *why;
        std::function<void(TON261F &)> set;
        QString message;
    };
    // Each set function runs after fill(), so it spoils an otherwise complete entry. Two cases
    // bring the form into "수정" instead: one without a selected project, the other by clicking the
    // closed one.
    const std::vector<Case> cases = {
        {"locked month before any check", [](TON261F &f) { f.ac_year->setCurrentText("2025"); f.ac_mnth->setCurrentText("12"); f.ac_clcd->clear(); },
         "온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"no month", [](TON261F &f) { f.ac_mnth->setCurrentText(""); }, "년 또는 월이 부족 합니다. "},
        {"a month outside the year", [](TON261F &f) { f.ac_mnth->setCurrentText("13"); }, "년 또는 월이 부족 합니다. "},
        {"a locked month typed with one digit", [](TON261F &f) { f.ac_year->setCurrentText("2026"); f.ac_mnth->setCurrentText("3"); },
         "온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"change without serial", [](TON261F &f) { send(f, "ADD"); f.entry->setMode("수정"); }, "수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"},
        {"change of a closed project", [this](TON261F &f) { clickProject(f, "202601002"); }, "해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."},
        {"no advertiser", [](TON261F &f) { f.ac_clcd->clear(); }, "광고주 코드가 없습니다. "},
        {"unknown advertiser", [](TON261F &f) { f.ac_clcd->setText("A9999"); }, "광고주 코드가 DataBase에 없습니다"},
        {"no brand", [](TON261F &f) { f.ac_brcd->clear(); }, "브랜드코드가 없습니다. "},
        {"no team", [](TON261F &f) { f.ac_tmcd->clear(); }, "팀코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."},
        {"no division", [](TON261F &f) { f.ac_bncd->clear(); }, "본부코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."},
        {"bad creation date", [](TON261F &f) { f.ac_indt->setText("2026-13-01"); }, "생성일자가 정확하지 않습니다"},
    };
    const QString before = snapshot();
    for (const Case &c : cases) {
        TON261F f;
        fill(f);
        c.set(f);
        // Anything the set function raised is dropped here, so the count below covers the save
        // alone.
        TestMessages::clear();
        send(f, "SAVE");
        // This has to be an ASSERT, since the next line reads element 0.
        ASSERT_EQ(TestMessages::all().size(), 1u) << c.why;
        EXPECT_EQ(TestMessages::all()[0].text, c.message) << c.why;
        EXPECT_EQ(snapshot(), before) << c.why;
    }
}

TEST_F(ProjectScreenTest, ClosedProjectRefusesWritesUntilReopenedByAManager)
{
    makeProject("202601001");
    {
        TON261F plain; // neither administrator nor online manager
        EXPECT_FALSE(plain.magamBTN->isEnabled());
        clickProject(plain, "202601001");
        plain.ac_mgdt->setText("2026-01-31");
        // Calling the handler directly goes past the disabled button, so the refusal has to come
        // from the code behind it.
        plain.magamBTNClick();
        EXPECT_TRUE(TestMessages::contains("마감처리 권한이 없습니다."));
        EXPECT_EQ(text("SELECT in_magm FROM me510t"), "");
    }
    // Set before the second form is built, which then comes up with the button enabled. The next
    // test passes the permission check with SessionLevel "A" instead.
    PublicVar().SessionOnm = "onm";
    TON261F f;
    EXPECT_TRUE(f.magamBTN->isEnabled());
    clickProject(f, "202601001");
    // The date field decides the direction: a date closes the project, and an empty field, as
    // further down, reopens it. The confirmation question differs accordingly.
    f.ac_mgdt->setText("2026-01-31");
    TestMessages::clear();
    f.magamBTNClick();
    EXPECT_EQ(TestMessages::texts().first(), "[2026-01-001] 해당 프로젝트를 마감처리 하시겠습니까 ?");
    EXPECT_TRUE(TestMessages::contains("처리 되었습니다."));
    EXPECT_EQ(text("SELECT in_magm FROM me510t"), "2026-01-31");
    EXPECT_EQ(f.mode(), "입력");

    // Closing put the form back into "입력", where a save would create a new project, so the project
    // has to be clicked again to reach the change path.
    clickProject(f, "202601001");
    f.ac_desc->setText("바뀜");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."});
    tick(f, {"202601001"});
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("마감 되었습니다"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me510t"), 1);

    clickProject(f, "202601001");
    f.ac_mgdt->clear();
    TestMessages::clear();
    f.magamBTNClick();
    EXPECT_EQ(TestMessages::texts().first(), "[2026-01-001] 해당 프로젝트를 마감 해제 처리 하시겠습니까 ?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me510t WHERE in_magm = ''"), 1); // empty again, not null
    clickProject(f, "202601001");
    f.ac_desc->setText("바뀜");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT in_desc FROM me510t"), "바뀜");
}

TEST_F(ProjectScreenTest, ClosingWithoutAProjectOrOfAMissingOneIsNeverReportedDone)
{
    PublicVar().SessionLevel = "A";
    makeProject("202601001");
    TON261F f;
    f.ac_mgdt->setText("2026-01-31");
    f.magamBTNClick();
    // This is the whole message list, so no confirmation question was asked before the missing
    // project number was noticed.
    EXPECT_EQ(TestMessages::texts(), QStringList{"Project No가 부족합니다."});
    EXPECT_EQ(text("SELECT in_magm FROM me510t"), "");

    // A serial whose project another user deleted meanwhile changes no row.
    TestMessages::clear();
    // Calls close() without the form, with serial 777 that has no row. The lambda answers yes to
    // the question, so only the update that finds no row can keep the result from being done.
    const Banner::TResult r = BannerProject::close({"2026", "01", "777"}, "2026-01-31", [](const QString &) { return true; });
    EXPECT_FALSE(r.done());
    EXPECT_TRUE(TestMessages::contains("처리실패."));
    EXPECT_FALSE(TestMessages::contains("처리 되었습니다."));
    // Project 202601001 exists and the answer is yes again, which leaves the malformed date as the
    // reason for the refusal.
    EXPECT_EQ(BannerProject::close({"2026", "01", "001"}, "2026-1-x", [](const QString &) { return true; }).message,
              "마감 날짜가 부족 합니다.!");
}

TEST_F(ProjectScreenTest, DeleteStopsAtTheFirstProjectWithContentAndDeletesNone)
{
    // The first two kinds share me530t and differ by detail number and amount: "00" with 100
    // billed is reported as "청구", "01" with 100 purchased as "정산". The other two come from a row
    // in me540t or me550t.
    const std::pair<const char *, std::function<void(const QString &)>> kinds[] = {
        {"청구", [](const QString &p) { makeLine(p, "001", "00", 100, 0); }},
        {"정산", [](const QString &p) { makeLine(p, "001", "01", 0, 100); }},
        {"가지급", [](const QString &p) { Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno) VALUES (:p, '001', '00')", {{":p", p}}); }},
        {"선지급", [](const QString &p) { Db::exec("INSERT INTO me550t (in_prno, in_ilno) VALUES (:p, '001')", {{":p", p}}); }},
    };
    int n = 1;
    for (const auto &[kind, add] : kinds) {
        // n gives each kind a new pair: 001 and 002, then 003 and 004, up to 007 and 008. The odd
        // ones stay without content, which is why 001 and 003 can be deleted after the loop.
        const QString empty = QStringLiteral("202601%1").arg(n++, 3, 10, QLatin1Char('0'));
        const QString full = QStringLiteral("202601%1").arg(n++, 3, 10, QLatin1Char('0'));
        makeProject(empty);
        makeProject(full);
        add(full);
        TON261F f;
        tick(f, {empty, full});
        TestMessages::clear();
        send(f, "DELETE");
        // The refusal is the only message, so the question whether to delete was not reached, and
        // the empty project ticked beside the full one survives too.
        EXPECT_EQ(TestMessages::texts(),
                  QStringList{"[" + Banner::shownPrno(full) + "] 해당 프로젝트 번호에 " + QString::fromUtf8(kind) +
                              "내용이 있습니다. 삭제 할 수 없습니다"});
        EXPECT_EQ(count("SELECT COUNT(*) FROM me510t WHERE in_prno IN (:a, :b)", {{":a", empty}, {":b", full}}), 2);
    }
    TON261F f;
    tick(f, {"202601001", "202601003"});
    TestMessages::clear();
    // Answers no to one question only. The second DELETE, after ticking again, goes through on the
    // default answer.
    TestMessages::answerNext({false});
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"Check된 데이터 2건을 삭제 하시겠습니까 ?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me510t WHERE in_prno IN ('202601001', '202601003')"), 2);
    tick(f, {"202601001", "202601003"});
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("삭제 되었습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me510t WHERE in_prno IN ('202601001', '202601003')"), 0);
}

TEST_F(ProjectScreenTest, DeleteChecksEachTickedProjectsOwnMonth)
{
    makeProject("202512001");
    lockMonth("202512");
    TON261F f;
    f.ac_year->setCurrentText("2026");
    f.ac_mnth->setCurrentText("01"); // an open month in the fields
    f.Search_Data();
    EXPECT_EQ(f.View1->rowCount(), 0);
    // With both fields empty the search is not bound to a month, which brings the December project
    // into the grid to be ticked.
    f.ac_year->setCurrentText("");
    f.ac_mnth->setCurrentText("");
    f.Search_Data();
    f.View1->setTicked(f.View1->locate({"PRNO"}, {"202512001"}), true);
    // The fields go back to the open month without a new search, so the ticked December row stays
    // in the grid and the lock can only be found through its own number.
    f.ac_year->setCurrentText("2026");
    f.ac_mnth->setCurrentText("01");
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me510t"), 1);
    TestMessages::clear();
    // "CANCEL" drops the list, so "EXCEL" has nothing to write and asks for a search.
    send(f, "CANCEL");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
}

} // namespace

namespace {

// The delete's lock check reads the entry boxes' month as the saves do: with January open,
// "1" is January, empty boxes leave it to each project's month, and a month that is none is
// refused as a month, never as a closed one.
TEST_F(ProjectScreenTest, DeleteReadsTheEntryMonthAsANumber)
{
    lockMonth("202512");
    const struct {
        const char *year, *month;
        bool deleted;
        const char *message; // the refusal, when not deleted
    } cases[] = {
        {"2026", "1", true, nullptr},
        {"2026", "01", true, nullptr},
        {"", "", true, nullptr},
        {"2025", "12", false, "온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"2026", "", false, "년 또는 월이 부족 합니다. "},
        {"2026", "13", false, "년 또는 월이 부족 합니다. "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.month);
        // Each case starts with exactly one project, whether the case before deleted it or not.
        Db::exec("DELETE FROM me510t");
        makeProject("202601001");
        TON261F f;
        // Has to come before the case's own year and month, because tick() sets both fields to the
        // project's month.
        tick(f, {"202601001"});
        f.ac_year->setCurrentText(c.year);
        f.ac_mnth->setCurrentText(c.month);
        TestMessages::clear();
        TestMessages::setDefaultAnswer(true);
        send(f, "DELETE");
        EXPECT_EQ(count("SELECT COUNT(*) FROM me510t"), c.deleted ? 0 : 1);
        // value(0) gives an empty string when no message was recorded, so a missing refusal fails
        // the comparison instead of reading past the list.
        if (!c.deleted)
            EXPECT_EQ(TestMessages::texts().value(0), QString::fromUtf8(c.message));
    }
}

} // namespace
