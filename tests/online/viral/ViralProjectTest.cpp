// Viral projects as a user works them: numbering, the payment lines under the project's
// amount, closing and reopening (managers only), deleting projects that carry nothing,
// copying into later months with shifted dates, and the month lock of kind "43".

#include "tests/online/OnlineFixture.h"

#include "core/grid/Grid.h"
#include "online/viral/ON2921P.h"
#include "online/viral/ViralRecords.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <functional>

using namespace OnlineTest;

namespace {

// Exercises the project form TON2921F and the `Viral` routines behind it, checking stored rows and
// shown messages after each command. `fill` types a new project, `click` searches a month and
// loads a project from it, and `line` adds a payment line to the loaded one, so `click` has to
// come before `line`. After a change made directly in the database or by closing, tests load again
// before going on. Rights come from the shared session values and from rights rows, which is why
// tests set these before opening the form when its buttons are to reflect them.
class ViralProjectTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        makeViralMasters();
        makeKind("6", "2", "카페");
    }
    // Types a complete new project without saving it. The closing day is fixed at 31, so `month`
    // must be one with 31 days; the tests use "01" and "03".
    void fill(TON2921F &f, const QString &month = QStringLiteral("01"), double amnt = 1000000)
    {
        f.ac_bmyy->setCurrentText("2024");
        f.ac_bmmm->setCurrentText(month);
        f.ac_clcd->setText("A0001");
        f.ac_brcd->setText("001");
        f.ac_desc->setText("봄 바이럴");
        f.ac_aenm->setText("김담당");
        // Setting text does not run the handlers of the Enter key, so they are called by hand:
        // this one resolves the typed name to the team and person codes stored with the project,
        // and `AmountEnter` below derives the VAT.
        f.PersonEnter(0);
        f.ac_kubn->setCurrentText("1.블로그");
        f.ac_ygyk->setCurrentText("01.서울");
        // Format 'f' without decimals is needed because the default would write 1000000 as
        // "1e+06".
        f.ac_amnt->setText(QString::number(amnt, 'f', 0));
        f.AmountEnter();
        f.ac_sldt->setText("2024-" + month + "-31");
    }
    // Loads a stored project: "202401" is split into "2024" and "01" for the month boxes, which
    // the search reads. The row is located by month and number together because numbers start
    // again each month. EXPECT is used since ASSERT cannot return from a function with a result;
    // the guard keeps a row of -1 from being clicked.
    int click(TON2921F &f, const QString &yymm, const QString &ilno)
    {
        f.ac_bmyy->setCurrentText(yymm.left(4));
        f.ac_bmmm->setCurrentText(yymm.mid(4));
        f.SearchProjects();
        const int rec = f.View1->locate({"YYMM", "ILNO"}, {yymm, ilno});
        EXPECT_GE(rec, 0);
        if (rec >= 0)
            f.View1CellClick(rec);
        return rec;
    }
    // Fills the line fields and runs the action on the loaded project. Amount, VAT and total are
    // set directly, for instance 600000, 60000 and 660000, while the agency's amount goes through
    // its own Enter handler, as the margin depends on it.
    void line(TON2921F &f, const QString &word, double amnt, double dhmt, const QString &action = QStringLiteral("입력"))
    {
        f.ac_word->setText(word);
        f.ac_lamt->setText(QString::number(amnt, 'f', 0));
        f.ac_lavt->setText(QString::number(Viral::vat(amnt), 'f', 0));
        f.ac_latt->setText(QString::number(amnt + Viral::vat(amnt), 'f', 0));
        f.ac_wjcd->setText("B0001");
        f.ac_dhmt->setText(QString::number(dhmt, 'f', 0));
        f.AgencyAmountEnter();
        f.ac_stdt->setText("2024-01-31");
        f.ac_dsdt->setText("2024-01-30");
        f.ProcessLine(action);
    }
    // The line must already be listed in the grid, because the located row is passed on unchecked.
    void clickLine(TON2921F &f, const QString &lino) { f.View2CellClick(f.View2->locate({"LINO"}, {lino})); }
    // Stores a billing line directly, past the screen's limit and closing checks. VAT is 0 so the
    // total equals the amount, and the '*' mark is set only when a deposit date is given, keeping
    // the two columns in step.
    void billing(const QString &yymm, const QString &ilno, const QString &lino, double cgmt, const QString &ipdt = {})
    {
        Db::exec("INSERT INTO me653t (in_yymm, in_ilno, in_lino, in_desc, in_cgdt, in_cgmt, in_cgvt, in_cgtt, in_yjdt, in_ipdt, in_ipst) "
                 "VALUES (:y, :i, :l, '청구', '2024-01-31', :m, 0, :m, '2024-01-31', :d, :s)",
                 {{":y", yymm}, {":i", ilno}, {":l", lino}, {":m", cgmt}, {":d", ipdt}, {":s", ipdt.isEmpty() ? "" : "*"}});
    }
};

TEST(ViralRules, VatTotalMarginAndDateShift)
{
    struct {
        // VAT is a tenth rounded down: 1234.5 gives 1234 and 0.7 gives 0. The negative case tells
        // rounding down from cutting off the fraction, as -1.5 becomes -2 and not -1.
        double a, vat;
    } vats[] = {{0, 0}, {-15, -2}, {12345, 1234}, {100000, 10000}, {7, 0}};
    for (const auto &c : vats)
        EXPECT_EQ(Viral::vat(c.a), c.vat) << c.a;
    struct {
        // The margin is the first amount less the second and may be negative. With both at 0 there
        // is nothing to compute from, so the current margin, 55, is kept.
        double e, d, current, margin;
    } margins[] = {{100000, 70000, 0, 30000}, {0, 70000, 0, -70000}, {100000, 0, 0, 100000}, {0, 0, 55, 55}};
    for (const auto &c : margins)
        EXPECT_EQ(Viral::margin(c.e, c.d, c.current), c.margin) << c.e << " " << c.d;
    EXPECT_EQ(Viral::total(1000, 100), 1100);
    EXPECT_EQ(Viral::total(1000, 0), 1000);
    // Without an amount the total is 0, even when a VAT is given.
    EXPECT_EQ(Viral::total(0, 100), 0);
    struct {
        const char *text;
        int n;
        // The day is kept where the target month has it and otherwise falls to that month's last
        // day: 31 January gives 29 February in 2024, but two months on it is 31 March again.
        // Blanks around the date are accepted. Other malformed text gives an empty result,
        // including ten letters, so the right length alone is not enough.
        const char *shifted;
    } dates[] = {{"2024-01-31", 2, "2024-03-31"}, {"2024-01-31", 1, "2024-02-29"}, {" 2024-01-15 ", 12, "2025-01-15"},
                 {"2024-1-31", 1, ""},           {"", 1, ""},                     {"2024-01-31x", 1, ""},
                 {"abcdefghij", 1, ""}};
    for (const auto &c : dates)
        EXPECT_EQ(Viral::shiftDate(c.text, c.n), c.shifted) << c.text;
    // Counted in months across the year's end, 12 + 2 = 14, not as the difference of the two
    // numbers, which would be 102.
    EXPECT_EQ(Viral::monthsBetween("202401", "202503"), 14);
    // The sum limit: equal passes, one won more is refused and names both amounts.
    EXPECT_TRUE(Viral::sumLimit(1000000, 1000000, 400000, 400000).done());
    // The third amount comes off the sum and the fourth is added. Above, 1,000,000 - 400,000 +
    // 400,000 just meets the limit; here 1,000,000 - 0 + 1 = 1,000,001 passes it.
    const Banner::TResult over = Viral::sumLimit(1000000, 1000000, 0, 1);
    EXPECT_FALSE(over.done());
    EXPECT_TRUE(over.message.contains("(1,000,000)")) << over.message.toStdString();
    EXPECT_TRUE(over.message.contains("(1,000,001)")) << over.message.toStdString();
}

TEST_F(ViralProjectTest, NewUserCreatesClosesReopensAndCopiesAProject)
{
    // Must precede the form: the close button is already expected to be enabled right after
    // construction.
    TestSupport::loginAs("S0001", "A");
    TON2921F f;
    EXPECT_EQ(f.windowTitle(), "바이럴 ProjectNo생성(ON2921F)");
    EXPECT_TRUE(f.Pop_close->isEnabled());
    fill(f);
    EXPECT_EQ(f.ac_vamt->text(), "100,000");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다."));
    // Reads as number 001, kind 1, area 01, then T1 and B1 found through the person's name. Of the
    // box texts "1.블로그" and "01.서울" only the part before the point is stored.
    EXPECT_EQ(text("SELECT in_ilno || in_kubn || in_ygyk || in_aetm || in_aebn FROM me651t WHERE in_yymm = '202401'"), "001101T1B1");
    // Saving leaves the form ready for another new project with the new row merely focused, so it
    // has to be clicked before lines can be added.
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_EQ(f.View1->focusedValue("ILNO").toString(), "001");

    // Two keyword lines under the amount: numbered, margin kept, progress '0'.
    click(f, "202401", "001");
    EXPECT_EQ(f.mode(), "수정");
    line(f, "봄옷", 600000, 400000);
    line(f, "봄신발", 400000, 0);
    // Margins are 600,000 - 400,000 = 200,000 and 400,000 - 0 = 400,000.
    EXPECT_EQ(text("SELECT LIST(in_lino || ':' || CAST(in_susu AS INTEGER) || ':' || in_jinh, ',') FROM "
                   "(SELECT * FROM me652t ORDER BY in_lino)"),
              "001:200000:0,002:400000:0");
    // OUTS sums the agency amounts of the lines, 400,000 + 0. NASU is the remaining 600,000 of the
    // project's 1,000,000, which here also equals the two margins together. The project grid shows
    // both without a new search by the test.
    EXPECT_EQ(f.View1->value(f.View1->locate({"ILNO"}, {"001"}), "OUTS").toDouble(), 400000);
    EXPECT_EQ(f.View1->value(f.View1->locate({"ILNO"}, {"001"}), "NASU").toDouble(), 600000);
    f.resize(1500, 900);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("on2921-screen.png")));
    // A third line of any amount passes the project's amount; the 400,000 line again at 400,000 does not.
    TestMessages::clear();
    line(f, "여름", 1, 0);
    EXPECT_TRUE(TestMessages::contains("원견적금액(1,000,000)")) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me652t"), 2);
    clickLine(f, "002");
    f.ac_word->setText("봄신발2");
    // The line's own stored amount leaves the sum before the new one is added, so 1,000,000 -
    // 400,000 + 400,000 still fits.
    f.ProcessLine("수정");
    EXPECT_EQ(text("SELECT in_word FROM me652t WHERE in_lino = '002'"), "봄신발2");
    // Given a deposit on purpose, so that the copies below can be shown to drop it.
    billing("202401", "001", "001", 500000, "2024-01-31");

    // Closed: saving fails, lines refused; reopened: saving works again.
    click(f, "202401", "001");
    f.ac_jsdt->setText("2024-01-31");
    TestMessages::clear();
    f.CloseProject();
    EXPECT_EQ(text("SELECT in_jsdt FROM me651t WHERE in_ilno = '001'"), "2024-01-31");
    click(f, "202401", "001");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."});
    // With amounts of 0 the sum limit cannot be the cause, so the unchanged line count is due to
    // the closing.
    line(f, "가을", 0, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me652t"), 2);
    click(f, "202401", "001");
    // An empty date run through the same routine reopens the project.
    f.ac_jsdt->clear();
    f.CloseProject();
    EXPECT_EQ(text("SELECT in_jsdt FROM me651t WHERE in_ilno = '001'"), "");
    click(f, "202401", "001");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다."));

    // One line paid, then copied to March and to February.
    Db::exec("UPDATE me652t SET in_jist = '*', in_jiku = '1' WHERE in_lino = '001'");
    // `fill` types no start date, so one is stored here for the copy to shift. January's project
    // is the only row at this point, hence no condition.
    Db::exec("UPDATE me651t SET in_stdt = '2024-01-31'");
    f.SearchProjects();
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"001"}), true);
    f.OpenCopyBox();
    // isVisibleTo asks whether the panel would show within the form, which works even when the
    // form itself is not on screen.
    EXPECT_TRUE(f.Panel1->isVisibleTo(&f));
    // Both copies come from the January project, and the row is not ticked again in between, so
    // the tick has to outlast a copy. February shows the shortened day, March the full one.
    for (const char *m : {"03", "02"}) {
        f.B_year->setCurrentText("2024");
        f.B_mnth->setCurrentText(m);
        TestMessages::clear();
        f.CopyBTNClick();
        EXPECT_TRUE(TestMessages::contains("복사이동 처리 되었습니다.!")) << TestMessages::texts().join("|").toStdString();
    }
    EXPECT_EQ(text("SELECT in_sldt || in_stdt || COALESCE(in_jsdt, '') FROM me651t WHERE in_yymm = '202403'"), "2024-03-312024-03-31");
    EXPECT_EQ(text("SELECT in_sldt || in_stdt FROM me651t WHERE in_yymm = '202402'"), "2024-02-292024-02-29");
    EXPECT_EQ(text("SELECT LIST(in_lino || in_stdt || in_dsdt || COALESCE(in_jiku, '-') || '[' || in_jist || ']', ',') FROM "
                   "(SELECT * FROM me652t WHERE in_yymm = '202403' ORDER BY in_lino)"),
              "0012024-03-312024-03-301[],0022024-03-312024-03-30-[]");
    // Both billing dates move from 31 January to 29 February, while deposit date and mark arrive
    // empty: a copied bill has not been paid.
    EXPECT_EQ(text("SELECT in_cgdt || in_yjdt || '[' || in_ipdt || in_ipst || ']' FROM me653t WHERE in_yymm = '202402'"),
              "2024-02-292024-02-29[]");
    // Copying into the same or an earlier month is refused.
    f.B_mnth->setCurrentText("01");
    TestMessages::clear();
    f.CopyBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"원 데이터 보다 복사 이동하는 년월이 커야 합니다"});
}

TEST_F(ViralProjectTest, DeletingRefusesProjectsWithLinesAndPaidLines)
{
    TON2921F f;
    fill(f);
    send(f, "SAVE");
    send(f, "SAVE"); // the fields stay: a second project "002"
    EXPECT_EQ(count("SELECT COUNT(*) FROM me651t WHERE in_yymm = '202401'"), 2);
    billing("202401", "001", "001", 1000);
    f.SearchProjects();
    // "002" has nothing under it and could go alone. Ticking it with the billed "001" shows that
    // one refusal keeps both, whichever row comes first.
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"002"}), true);
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"001"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts()[0].contains("청구관리")) << TestMessages::texts()[0].toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me651t"), 2);

    // A paid line can be neither changed nor deleted, nor its unpaid neighbour with it.
    click(f, "202401", "002");
    line(f, "봄옷", 1000, 0);
    line(f, "봄신발", 1000, 0);
    // The mark is written past the form, so the lines must be loaded again before the click can
    // show "OK" and the change be refused.
    Db::exec("UPDATE me652t SET in_jist = '*' WHERE in_ilno = '002' AND in_lino = '001'");
    f.LoadLines();
    clickLine(f, "001");
    EXPECT_EQ(f.ac_jist->text(), "OK");
    f.ac_word->setText("바뀜");
    TestMessages::clear();
    f.ProcessLine("수정");
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당 데이터는 지급처리 되었습니다. 수정불가!"});
    f.View2->tickAll(true);
    TestMessages::clear();
    f.ProcessLine("삭제");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제 하고자 하는 Row에 지급처리된 데이터가 있습니다. 확인해 주세요"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me652t"), 2);
    // The unpaid line alone goes; the alerts follow the commit.
    f.View2->tickAll(false);
    // Ticks decide what is deleted, not the loaded line: "001" was the one clicked last.
    f.View2->setTicked(f.View2->locate({"LINO"}, {"002"}), true);
    TestMessages::clear();
    f.ProcessLine("삭제");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me652t"), 1);
    EXPECT_TRUE(TestMessages::contains("삭제 되었습니다. 환불금액이 있다면"));
    // A project with nothing under it is deleted.
    Db::exec("DELETE FROM me652t");
    f.SearchProjects();
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"002"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("삭제 되었습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me651t"), 1);
}

TEST_F(ViralProjectTest, OrdinaryUserCannotCloseEvenByTheRoutine)
{
    TON2921F f;
    EXPECT_FALSE(f.Pop_close->isEnabled());
    fill(f);
    send(f, "SAVE");
    TestMessages::clear();
    // Calls the routine past the disabled button to show that it checks the right itself. The
    // callback stands for the user's answer and says yes, so a refusal cannot come from a declined
    // question.
    const Banner::TResult r = Viral::closeProject({"202401", "001"}, "2024-01-31", [](const QString &) { return true; });
    EXPECT_FALSE(r.done());
    EXPECT_EQ(text("SELECT COALESCE(in_jsdt, '') FROM me651t"), "");
    // A set SessionOnm gives the right to close although the user's level is unchanged. The value
    // is shared session state, so it is cleared again at the end.
    PublicVar().SessionOnm = "onm";
    EXPECT_TRUE(Viral::closeProject({"202401", "001"}, "2024-01-31", [](const QString &) { return true; }).done());
    EXPECT_EQ(text("SELECT in_jsdt FROM me651t"), "2024-01-31");
    PublicVar().SessionOnm.clear();
}

TEST_F(ViralProjectTest, MonthLockAndTheLoadedProjectsKey)
{
    TON2921F f;
    fill(f);
    send(f, "SAVE");
    // Stored past the form; the later change of the description must leave this date standing.
    Db::exec("UPDATE me651t SET in_stdt = '2024-01-05'");
    // A change of the month boxes after loading is refused; a change keeps the start date.
    click(f, "202401", "001");
    // The boxes now say February while the loaded row belongs to January. Saving must neither move
    // the project nor create one in February, which the count of 1 confirms.
    f.ac_bmmm->setCurrentText("02");
    TestMessages::clear();
    send(f, "SAVE");
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts()[0].startsWith("적용년월이 불러온 Row의 년월")) << TestMessages::texts()[0].toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me651t"), 1);
    // Loading again sets the month boxes back to January, so this save passes the check that
    // refused the last one.
    click(f, "202401", "001");
    f.ac_desc->setText("바뀐 내용");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT in_desc || in_stdt FROM me651t"), "바뀐 내용2024-01-05");

    // Locked January: no save, no delete; closing and copying out still work. A locked target refuses the copy.
    lockMonth("202401", "43");
    click(f, "202401", "001");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{Viral::msgLocked()});
    f.SearchProjects();
    f.View1->setTicked(0, true);
    f.ac_bmmm->setCurrentText("05"); // the entry's month does not decide the delete's lock
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{Viral::msgLocked()});
    // March is the target here. The row ticked for the refused delete is still the one to be
    // copied.
    lockMonth("202403", "43");
    f.B_year->setCurrentText("2024");
    f.B_mnth->setCurrentText("03");
    TestMessages::clear();
    f.CopyBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{Viral::msgLocked()});
    // April is open, and the copy succeeds although its source month January is locked: only the
    // target's lock counts.
    f.B_mnth->setCurrentText("04");
    f.CopyBTNClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me651t WHERE in_yymm = '202404'"), 1);
    // Closing needs the manager's level, so it is raised in the shared session; the month lock on
    // January does not stop the close.
    PublicVar().SessionLevel = "A";
    EXPECT_TRUE(Viral::closeProject({"202401", "001"}, "2024-01-31", [](const QString &) { return true; }).done());
}

// The month boxes of a loaded project retyped: its lines and its close stay with it, never
// reaching the same-numbered project of the month typed.
TEST_F(ViralProjectTest, LinesAndTheCloseStayWithTheLoadedProjectAfterItsMonthIsRetyped)
{
    // Closing is one of the cases, and it needs the manager's level.
    TestSupport::loginAs("S0001", "A");
    TON2921F f;
    fill(f, "01");
    send(f, "SAVE");
    // Numbering restarts each month, so March also gets a "001". Without this twin, a command that
    // followed the typed month would have no wrong project to reach.
    fill(f, "03");
    send(f, "SAVE");
    const auto projects = [] {
        return text("SELECT LIST(in_yymm || in_ilno || '=' || COALESCE(in_jsdt, ''), ',') FROM (SELECT * FROM me651t ORDER BY in_yymm)");
    };
    const auto lines = [] { return text("SELECT LIST(in_yymm || in_ilno || '-' || in_lino, ',') FROM (SELECT * FROM me652t ORDER BY in_yymm)"); };
    ASSERT_EQ(projects(), "202401001=,202403001=");
    // The cases share one database and run in order: the second still expects the line that the
    // first one added.
    const struct {
        const char *command;
        std::function<void()> run;
        const char *lines, *projects;
    } cases[] = {
        {"a line", [&] { line(f, "봄옷", 600000, 400000); }, "202401001-001", "202401001=,202403001="},
        {"the close", [&] {
             f.ac_jsdt->setText("2024-01-31");
             f.CloseProject();
         },
         "202401001-001", "202401001=2024-01-31,202403001="},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        click(f, "202401", "001");
        // Only the box is changed after loading, so the form holds January's project while showing
        // March.
        f.ac_bmmm->setCurrentText("03");
        TestMessages::clear();
        c.run();
        EXPECT_EQ(lines(), c.lines) << TestMessages::texts().join("|").toStdString();
        EXPECT_EQ(projects(), c.projects) << TestMessages::texts().join("|").toStdString();
    }
}

TEST_F(ViralProjectTest, ButtonsFollowTheScreensRights)
{
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
    // Insert and delete rights are empty, print and export granted. The rows are stored before the
    // form opens, because its buttons are checked straight after construction.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_dele, ad_prin, ad_exce) "
             "VALUES ('S0001', 'ON2921F', '1', '', '', '*', '*')");
    TON2921F f;
    EXPECT_FALSE(f.CopyBTN->isEnabled());
    EXPECT_FALSE(f.InsBtn->isEnabled());
    EXPECT_FALSE(f.UpdBtn->isEnabled());
    EXPECT_FALSE(f.DelBtn->isEnabled());
    TestMessages::clear();
    // The routine is given the screen's name to look up the right, so it refuses even when called
    // without the form; the callback's yes rules out a declined question.
    EXPECT_FALSE(Viral::copyProjects("ON2921F", {{"202401", "001"}}, "2024", "03", [](const QString &) { return true; }).done());
}

} // namespace

// Serials run past 999 (the thousandth is written unpadded): the 999th and the 1000th
// project of a month each take their payment and billing lines, copied or numbered anew.
TEST_F(ViralProjectTest, TheThousandthProjectOfAMonthHoldsItsLines)
{
    // The source has one payment line and one billing line, so each copy has something to carry
    // under its new number.
    Db::exec("INSERT INTO me651t (in_yymm, in_ilno, in_clcd, in_brcd, in_amnt) VALUES ('202402', '001', 'A0001', '001', 1000)");
    Db::exec("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_amnt, in_dhmt) VALUES ('202402', '001', '001', '봄옷', 600, 400)");
    Db::exec("INSERT INTO me653t (in_yymm, in_ilno, in_lino, in_desc, in_cgmt) VALUES ('202402', '001', '001', '청구', 1000)");
    ASSERT_TRUE(runWrite(
        [](TWriteTx &tx) {
            // Fills March with numbers "001" to "998", padded to three digits, in one transaction.
            // They carry no lines, so lines found later can only come from the copies.
            for (int i = 1; i <= 998; ++i)
                tx.exec("INSERT INTO me651t (in_yymm, in_ilno, in_clcd, in_brcd) VALUES ('202403', :p_ilno, 'A0001', '001')",
                        {{":p_ilno", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))}});
        },
        false));
    QStringList copies;
    QString error;
    ASSERT_TRUE(runWrite(
        [&](TWriteTx &tx) {
            // Both copies are made in one transaction, so the second must count the first, not yet
            // committed, to arrive at 1000.
            for (int i = 0; i < 2; ++i)
                copies << Viral::copyProject(tx, {"202402", "001"}, "202403");
        },
        false, &error))
        << error.toStdString();
    EXPECT_EQ(copies, (QStringList{"999", "1000"}));
    for (const QString &ilno : copies) {
        // Asked with the full number: had "1000" been cut to three characters anywhere, its line
        // would not be found here.
        EXPECT_EQ(text("SELECT in_word || '/' || CAST(in_amnt AS INTEGER) FROM me652t WHERE in_yymm = '202403' AND in_ilno = :p_i", {{":p_i", ilno}}),
                  "봄옷/600")
            << ilno.toStdString();
        EXPECT_EQ(text("SELECT in_desc || '/' || CAST(in_cgmt AS INTEGER) FROM me653t WHERE in_yymm = '202403' AND in_ilno = :p_i", {{":p_i", ilno}}),
                  "청구/1000")
            << ilno.toStdString();
    }
    // A further line of each numbers on under its own project.
    ASSERT_TRUE(runWrite(
        [&](TWriteTx &tx) {
            for (const QString &ilno : copies) {
                const Viral::TKey p{"202403", ilno};
                // Each copy brought its line "001" along, so the next number is "002" under both
                // projects. A count that mixed the projects would give a higher one for "1000"
                // once the line of "999" is inserted.
                EXPECT_EQ(Viral::nextPaymentLineNo(tx, p), "002");
                EXPECT_EQ(Viral::nextBillingLineNo(tx, p), "002");
                tx.exec("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word) VALUES ('202403', :p_i, '002', '여름옷')", {{":p_i", ilno}});
            }
        },
        false, &error))
        << error.toStdString();
    // The copied line and the one added above, both under "1000".
    EXPECT_EQ(count("SELECT COUNT(*) FROM me652t WHERE in_yymm = '202403' AND in_ilno = '1000'"), 2);
}
