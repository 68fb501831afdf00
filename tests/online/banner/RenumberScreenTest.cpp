// Moving a banner project to a later month: the new number of the target month carried
// through the project and every billing, provisional and advance row in one transaction,
// the refusals in their order, and a failure that moves nothing.

#include "tests/online/OnlineFixture.h"

#include "core/grid/Grid.h"
#include "online/banner/ON2917P.h"

#include <QComboBox>
#include <QLineEdit>

using namespace OnlineTest;

namespace {

// Each test drives the TON2917F form by setting its widgets and calling its click handlers, then
// compares the recorded messages and the database rows with what is expected. SetUp seeds two
// January projects: kPrno with rows in the three detail tables, and 202601002 with a project row
// alone. The helpers follow the user's path and build on one another: list fills View2, choose
// hands a listed project to the form, and moveTo picks the target month and starts the move. The
// table of refusals skips the first two and writes the project fields directly.
class RenumberScreenTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B1', '온라인본부')");
        makeProject(kPrno, "A0001", "2026-01-31"); // closed, and it still moves
        // The billing row carries the request flag and the purchase row has none, so a flag that
        // moved along can be told from one that was set or lost on the way.
        makeLine(kPrno, "001", "00", 1000, 0, {}, "*");
        makeLine(kPrno, "001", "01", 0, 700);
        // Rows 00 and 01 fill different amount columns, in_wjmt and in_wjmt2, and again the first
        // is flagged and the second is not.
        Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_wjmt, in_jist) VALUES (:p, '001', '00', '202601', 'A', 500, '*')",
                 {{":p", kPrno}});
        Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_wjmt2) VALUES (:p, '001', '01', '202601', 'A', 300)",
                 {{":p", kPrno}});
        Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_wjmt) VALUES (:p, '001', '202601', 'A', 200)", {{":p", kPrno}});
        makeProject("202601002");
    }
    void list(TON2917F &f, const QString &from = QStringLiteral("01"), const QString &to = QStringLiteral("01"))
    {
        f.ac_pryy->setCurrentText("2026");
        f.ac_prmm->setCurrentText(from);
        f.ac_enyy->setCurrentText("2026");
        f.ac_enmm->setCurrentText(to);
        f.SearchBtnClick();
    }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with no
    // project chosen.
    void choose(TON2917F &f, const QString &prno)
    {
        const int rec = f.View2->locate({"TKEY"}, {prno});
        ASSERT_GE(rec, 0);
        f.View2CellClick(rec);
    }
    void moveTo(TON2917F &f, const QString &year, const QString &month)
    {
        f.ac_moyy->setCurrentText(year);
        f.ac_momm->setCurrentText(month);
        f.ExecBTNClick();
    }
    // Counts stand in the order me510t/me530t/me540t/me550t. The seeded kPrno reads 1/2/2/1, and
    // 0/0/0/0 means that nothing is left under a number.
    QString rowsOf(const QString &prno)
    {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(count("SELECT COUNT(*) FROM me510t WHERE in_prno = :p", {{":p", prno}}))
            .arg(count("SELECT COUNT(*) FROM me530t WHERE in_prno = :p", {{":p", prno}}))
            .arg(count("SELECT COUNT(*) FROM me540t WHERE in_prno = :p", {{":p", prno}}))
            .arg(count("SELECT COUNT(*) FROM me550t WHERE in_prno = :p", {{":p", prno}}));
    }
};

TEST_F(RenumberScreenTest, ProjectMovesWithEveryRowUnderTheNextNumberOfTheTargetMonth)
{
    TON2917F f;
    EXPECT_EQ(f.windowTitle(), "배너 프로젝트 No 변경(ON2917F)");
    list(f);
    ASSERT_EQ(f.View2->rowCount(), 2);
    EXPECT_EQ(f.View2->value(0, "PRNO").toString(), "2026-01-001");
    EXPECT_EQ(f.View2->value(0, "BNNM").toString(), "온라인본부");
    EXPECT_EQ(f.View2->value(0, "TMNM").toString(), "온라인1팀");
    EXPECT_EQ(f.View2->value(0, "AENM").toString(), "김담당");
    choose(f, kPrno);
    EXPECT_EQ(f.ac_prno2->text(), "2026-01-001");
    TestMessages::clear();
    moveTo(f, "2026", "02");
    // The question comes first and is taken as answered yes here without answerNext; the success
    // message follows it.
    EXPECT_EQ(TestMessages::texts(),
              (QStringList{"Project No [2026-01-001] 를(을) \r\r[2026년 02월] 로  변경 하시겠습니까 ?", "변경 되었습니다."}));
    EXPECT_EQ(f.ac_result->text(), "2026-02-001"); // an empty month starts at 001
    EXPECT_EQ(rowsOf(kPrno), "0/0/0/0");
    EXPECT_EQ(rowsOf("202602001"), "1/2/2/1");
    // The closing date keeps its January value although the project now belongs to February: the
    // move changes the number, not this date.
    EXPECT_EQ(text("SELECT in_mosb || in_magm || in_indt FROM me510t WHERE in_prno = '202602001'"), "S00012026-01-312026-01-05");
    // in_yymm follows the target month and in_cgdt becomes its last day, 2026-02-28. COALESCE is
    // needed because joining a NULL flag would turn the whole string into NULL.
    EXPECT_EQ(text("SELECT LIST(in_dtno || in_yymm || in_cgdt || in_mosb || COALESCE(in_cgst, '-'), ',') FROM me530t WHERE in_prno = '202602001'"),
              "00202602" "2026-02-28" "S0001*,01202602" "2026-02-28" "S0001-");
    EXPECT_EQ(text("SELECT LIST(in_dtno || in_yymm || in_mosb2 || COALESCE(in_jist, '-'), ',') FROM me540t WHERE in_prno = '202602001'"),
              "00202602S0001*,01202602S0001-");
    EXPECT_EQ(text("SELECT in_yymm || in_mosb || CAST(in_wjmt AS INTEGER) FROM me550t WHERE in_prno = '202602001'"), "202602S0001200");
    // The list keeps its range: the moved project has left it.
    EXPECT_EQ(f.View2->rowCount(), 1);

    // The next project into that month takes 002; one without rows moves its project row only.
    choose(f, "202601002");
    moveTo(f, "2026", "02");
    EXPECT_EQ(f.ac_result->text(), "2026-02-002");
    EXPECT_EQ(rowsOf("202602002"), "1/0/0/0");

    f.show();
    f.resize(1100, 500);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON2917F.png")));
}

TEST_F(RenumberScreenTest, RefusalsInOrderAndAFailureMoveNothing)
{
    // prno is the bare key and shown its dashed form for the second field; the message about an
    // unknown project quotes the dashed one.
    struct Case {
        const char *why;
        QString prno, shown, year, month;
        QString message;
    };
    const Case cases[] = {
        {"nothing chosen", "", "", "2026", "02", "Project No가 없습니다. \r\r왼편 그리드에서 클릭 해 주세요"},
        {"no such project", "202601009", "2026-01-009", "2026", "02", "Project No [2026-01-009] 가 DataBase에 없습니다."},
        {"no year", kPrno, "2026-01-001", "", "02", "변경 할 년도를 기록 해 주세요"},
        {"no month", kPrno, "2026-01-001", "2026", "", "변경 할 월을 기록 해 주세요"},
        {"same month", kPrno, "2026-01-001", "2026", "01", "현재 Project 년월보다 작거나 같을 수 없습니다."},
        {"earlier month", kPrno, "2026-01-001", "2025", "12", "현재 Project 년월보다 작거나 같을 수 없습니다."},
    };
    const QString before = rowsOf(kPrno);
    for (const Case &c : cases) {
        TON2917F f;
        f.ac_prno->setText(c.prno);
        f.ac_prno2->setText(c.shown);
        TestMessages::clear();
        moveTo(f, c.year, c.month);
        // Comparing with a list of exactly one message also proves that the confirming question
        // was not asked.
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.why;
        EXPECT_EQ(rowsOf(kPrno), before) << c.why;
    }
    TON2917F f;
    list(f);
    choose(f, kPrno);
    // The question is answered no, so neither the rows nor the result field may change.
    TestMessages::answerNext({false});
    moveTo(f, "2026", "03");
    EXPECT_EQ(rowsOf(kPrno), before);
    EXPECT_TRUE(f.ac_result->text().isEmpty());

    // The last of the four updates fails: the three before it are undone.
    Db::exec("CREATE EXCEPTION e_kept 'advance kept'");
    Db::exec("CREATE TRIGGER me550t_keep FOR me550t BEFORE UPDATE AS BEGIN EXCEPTION e_kept; END");
    TestMessages::clear();
    moveTo(f, "2026", "03");
    // The first message is the question and the second the failure, so the move was confirmed and
    // under way when the trigger stopped it.
    ASSERT_EQ(TestMessages::all().size(), 2u);
    EXPECT_TRUE(TestMessages::all()[1].text.startsWith("변경실패.\r\r")) << TestMessages::all()[1].text.toStdString();
    EXPECT_EQ(rowsOf(kPrno), before);
    EXPECT_EQ(rowsOf("202603001"), "0/0/0/0");
    EXPECT_TRUE(f.ac_result->text().isEmpty());
    EXPECT_EQ(f.View2->rowCount(), 2);
    Db::exec("DROP TRIGGER me550t_keep");

    // Without the save right on the screen "변경" moves nothing.
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_prin, ad_exce) VALUES ('S0001', 'ON2917F', '1', '', '*', '*')");
    TestMessages::clear();
    moveTo(f, "2026", "03");
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 권한이 없습니다. 해당 화면의 저장 권한이 있어야 합니다."});
    EXPECT_EQ(rowsOf(kPrno), before);
    Db::exec("UPDATE ad102t SET ad_inse = '*'");
    moveTo(f, "2026", "03");
    // The declined, failed and refused attempts used up no number, so March still starts at 001.
    EXPECT_EQ(f.ac_result->text(), "2026-03-001");
}

// A project picked from a list is not left for "변경" once the list is searched again and
// the search refused: nothing moves, and the screen asks for a project from the list.
TEST_F(RenumberScreenTest, ARefusedSearchLeavesNoPickedProjectToMove)
{
    TON2917F f;
    list(f);
    choose(f, kPrno);
    const QString before = rowsOf(kPrno);
    // There is no month 13, so this search is refused. It has to empty the list and both project
    // fields, or the next move would still act on the earlier pick.
    list(f, "01", "13");
    EXPECT_EQ(f.View2->rowCount(), 0);
    EXPECT_TRUE(f.ac_prno->text().isEmpty());
    EXPECT_TRUE(f.ac_prno2->text().isEmpty());
    TestMessages::clear();
    moveTo(f, "2026", "02");
    EXPECT_EQ(TestMessages::texts(), QStringList{"Project No가 없습니다. \r\r왼편 그리드에서 클릭 해 주세요"});
    EXPECT_EQ(rowsOf(kPrno), before);
}

} // namespace
