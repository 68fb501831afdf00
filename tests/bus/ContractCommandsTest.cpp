// The contract entry's further commands: delete of ticked contracts with its refusals,
// confirmation and end of advertising under the save right, and the contract printout.

#include "BusFixture.h"

#include "bus/BS451P.h"
#include "bus/BusContractCommands.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace BusTest;

namespace {

// Exercises the commands of the contract form TBS451F that act on stored contracts: deleting
// ticked rows, switching the confirmed and ended flags, printing, and handing over to billing. A
// test seeds rows, lists January 2015 with listMonth(), finds a row by serial with rec() and then
// ticks or clicks it. Ticks drive the delete, while the other commands work on the clicked
// contract. Many checks compare the complete list of messages, which also proves that no further
// question or alert appeared, so TestMessages is cleared before each measured step.
class ContractCommandsTest : public BusDbTest
{
protected:
    void SetUp() override
    {
        BusDbTest::SetUp();
        // Questions are answered yes unless a test queues another answer, so a delete that wrongly
        // got as far as its question would go through and show up in the row counts.
        TestMessages::setDefaultAnswer(true);
    }
    // Year and month have to be set before the search, which reads them for the month listing.
    void listMonth(TBS451F &f)
    {
        f.ac_year->setCurrentText("2015");
        f.ac_mnth->setCurrentText("01");
        f.SearchContracts("Month");
    }
    int rec(const TBS451F &f, const char *ilno) const { return f.View1->locate({"BS_ILNO"}, {QString::fromLatin1(ilno)}); }
};

TEST_F(ContractCommandsTest, EachRefusalStopsTheWholeDeleteBeforeAnythingGoes)
{
    // Each case puts one obstacle on contract 002, the middle one of three, so a delete that
    // worked row by row would already have removed 001 when it reached the refusal.
    const struct {
        const char *name;
        std::function<void()> spoil;
        const char *message;
    } cases[] = {
        {"a billing line", [] { insertLine("201501002", "001", 1000, 100); }, "[002] 해당 번호에는 청구된 내용이 있습니다. 삭제 불가"},
        {"contract confirmed", [] { Db::exec("UPDATE bs110t SET bs_ctok = '*' WHERE bs_ilno = '002'"); },
         "[002] 해당 번호는 확정(계약)된 데이터 입니다. 삭제 불가"},
        {"billing confirmed", [] { Db::exec("UPDATE bs110t SET bs_cgok = '*' WHERE bs_ilno = '002'"); },
         "[002] 해당 번호는 청구확정된 데이터 입니다. 삭제 불가"},
        {"a posting", [] { Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno) VALUES ('B0001', '201501002', '00001')"); },
         "[002] 해당 번호는 게첨된 내용이 있습니다. 삭제 불가"},
    };
    for (const auto &c : cases) {
        // Rows left by the previous case would add a second reason to refuse, so all three tables
        // are emptied and the contracts seeded again.
        Db::exec("DELETE FROM bs210t");
        Db::exec("DELETE FROM bs120t");
        Db::exec("DELETE FROM bs110t");
        for (const char *i : {"001", "002", "003"})
            insertContract("2015", "01", i);
        // Runs after the inserts, because the confirmation cases update a row that has to exist
        // already.
        c.spoil();
        TBS451F f;
        listMonth(f);
        for (const char *i : {"001", "002", "003"})
            f.View1->setTicked(rec(f, i), true);
        TestMessages::clear();
        send(f, "DELETE");
        // The refusal is the single message, so the check comes before the question whether to
        // delete.
        EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM bs110t"), 3) << c.name;
    }
    // Unticking the failing row lets the other two go, after one question.
    TBS451F f;
    listMonth(f);
    f.View1->setTicked(rec(f, "001"), true);
    f.View1->setTicked(rec(f, "003"), true);
    TestMessages::clear();
    send(f, "DELETE");
    // The extra parentheses keep the preprocessor from splitting the list at its comma into two
    // macro arguments.
    EXPECT_EQ(TestMessages::texts(), (QStringList{"Check된 데이터 2건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    // Contract 002 still carries the posting of the last case, but an unticked row has no say in
    // the delete.
    EXPECT_EQ(text("SELECT LIST(bs_ilno) FROM bs110t"), "002");
    EXPECT_EQ(f.View1->rowCount(), 1);
    // The deleted rows took their ticks with them, so a second DELETE finds nothing to work on.
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 Data를 Check 해 주세요"});
}

TEST_F(ContractCommandsTest, ConfirmAndEndToggleUnderTheSaveRightAndRefreshTheList)
{
    insertContract("2015", "01", "001");
    TBS451F f;
    // Nothing is picked yet, and the first missing part of the contract key, the year, is what
    // gets reported.
    f.CtokBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"년도가 없습니다. 선택 해 주세요."});
    listMonth(f);
    f.View1CellClick(rec(f, "001"));
    TestMessages::clear();
    f.CtokBtnClick();
    EXPECT_EQ(TestMessages::texts(), (QStringList{"현재 선택된 [2015-01-001]번을 확정 하시겠습니까?", "확정 하였습니다."}));
    EXPECT_EQ(text("SELECT bs_ctok FROM bs110t"), "*");
    // Confirming reloads the list and empties the entry, so every later step has to click the
    // contract again. The row itself keeps the focus and shows the stored asterisk as OK.
    EXPECT_TRUE(f.ac_ilno->text().isEmpty());
    EXPECT_EQ(BusTest::text("SELECT COUNT(*) FROM bs110t"), "1");
    ASSERT_EQ(f.View1->focusedValue("CTOK").toString(), "OK");

    // Confirmed: still ended and taken back, and No refreshes too.
    f.View1CellClick(rec(f, "001"));
    TestMessages::clear();
    f.AdokBtnClick();
    EXPECT_EQ(TestMessages::texts(), (QStringList{"현재 선택된 [2015-01-001]번의 광고를 종료처리 하시겠습니까?", "광고종료 처리를 하였습니다."}));
    EXPECT_EQ(text("SELECT bs_adok FROM bs110t"), "*");
    f.View1CellClick(rec(f, "001"));
    TestMessages::clear();
    // Overrides the default yes for one question. On No the flag keeps its asterisk, yet the entry
    // is emptied as after a Yes.
    TestMessages::answerNext({false});
    f.AdokBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"현재 선택된 [2015-01-001]번의 광고종료를 취소 하시겠습니까?"});
    EXPECT_EQ(text("SELECT bs_adok FROM bs110t"), "*");
    EXPECT_TRUE(f.ac_ilno->text().isEmpty());
    f.View1CellClick(rec(f, "001"));
    // The default answer is yes again, so this click takes the end of advertising back.
    f.AdokBtnClick();
    EXPECT_EQ(text("SELECT COALESCE(bs_adok, 'null') FROM bs110t"), "");
    // The contract confirmed cannot be deleted.
    f.View1->setTicked(rec(f, "001"), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[001] 해당 번호는 확정(계약)된 데이터 입니다. 삭제 불가"});

    // Without the save right neither flag moves, whatever the buttons show.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    // The rights row is written before the login, so it is in place whenever the rights are read.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe, ad_inse, ad_dele, ad_prin, ad_exce) "
             "VALUES ('200002', 'BS451F', '7', '451', '1', '', '', '*', '*', '*')");
    TestSupport::loginAs("200002", "", "이조회");
    // The form was built under the earlier login, so a refusal here shows that the right is
    // checked against the current user at the click.
    f.View1CellClick(rec(f, "001"));
    TestMessages::clear();
    f.CtokBtnClick();
    f.AdokBtnClick();
    // One refusal per button and no question before it.
    EXPECT_EQ(TestMessages::texts(), (QStringList{"해당 프로그램에 대한 사용 권한이 없습니다.", "해당 프로그램에 대한 사용 권한이 없습니다."}));
    EXPECT_EQ(text("SELECT bs_ctok FROM bs110t"), "*");
}

TEST_F(ContractCommandsTest, PrintoutCarriesTheLinesAndOneTotalRow)
{
    installTemplate("BS451FR");
    insertContract("2015", "01", "001");
    insertContract("2015", "01", "002");
    insertLine("201501001", "001", 300000, 30000, "*");
    insertLine("201501001", "002", 200000, 20000, "N");
    TBS451F f;
    // PRINT has two preconditions with a message each: a listing first, then a contract picked
    // from it.
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
    listMonth(f);
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"출력 할 데이터를 아래 Grid에서 선택 후 처리 하세요."});

    const TReportDataSet rows = BusContract::printRows({"2015", "01", "001"});
    // Two billing lines plus the total row. Column 7 turns the asterisk into OK and any other
    // mark, here N, into a blank.
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.rows[0].value(7).toString(), "OK");
    EXPECT_EQ(rows.rows[1].value(7).toString(), " ");
    EXPECT_EQ(rows.rows[2].value(2).toString(), "[합    계]");
    // Amount and tax of both lines together: 330,000 + 220,000 = 550,000.
    EXPECT_DOUBLE_EQ(rows.rows[2].value(5).toDouble(), 550000);

    // A contract without lines: one zero total row, on a page worth looking at.
    f.View1CellClick(rec(f, "002"));
    TReport rep;
    QString error;
    ASSERT_TRUE(f.prepareReport(rep, &error)) << error.toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    const TPreparedPage &page = rep.preparedPages().front();
    EXPECT_EQ(page.find("FR_ctym")->text, "2015.01");
    EXPECT_EQ(page.find("FR_ilno")->text, "002");
    EXPECT_EQ(page.find("FR_cgmt")->text, "1,000,000");
    // Gathers the label cell of every printed row, so a second total or a stray empty row would
    // lengthen the list.
    QStringList totals;
    for (const auto &o : page.objects)
        if (o.name == u"D_50")
            totals << o.text;
    EXPECT_EQ(totals, QStringList{"[합    계]"});
    const TPreparedObject *sum = nullptr;
    for (const auto &o : page.objects)
        if (o.name == u"D_807")
            sum = &o;
    // Has to be fatal, since the next line dereferences the pointer.
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->text, "0");
    ASSERT_TRUE(rep.exportPdf(TestSupport::grabFile("bs451-contract.pdf")));
    rep.renderImage(0, 96).save(TestSupport::grabFile("bs451-contract.png"));
}

// The longest values the columns hold, with the approval block the list lays out: every
// label and figure whole and the block on the portrait page.
TEST_F(ContractCommandsTest, PrintoutFitsThePageWithTheLongestValues)
{
    installTemplate("BS451FR");
    // 38 + 2 = 40 characters, ending in a different word so that a cut at the end would be noticed
    // in the comparison.
    const QString longName = QString(u'가').repeated(38) + QStringLiteral("주식");
    Db::exec("UPDATE client SET ad_clnm = :p_n WHERE ad_clcd = 'A0001'", {{":p_n", longName}});
    Db::exec("UPDATE brand SET br_brnm = :p_n", {{":p_n", QString(u'나').repeated(24)}});
    Db::exec("UPDATE pe101t SET pe_name = :p_n", {{":p_n", QString(u'다').repeated(10)}});
    // The comma-separated list names six approvers, which become the boxes of the approval block;
    // the sixth is checked below.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('51', '버스', '담당,대리,본부장,상무,부사장,대표이사')");
    insertContract("2015", "12", "999", 9090909090909.0, "999999", "2015-12-31", QString(u'라').repeated(100));
    // The tax is chosen to fill the total: 9,090,909,090,909 + 909,090,909,090 =
    // 9,999,999,999,999, the largest number of 13 digits.
    Db::exec("UPDATE bs110t SET bs_amvt = 909090909090, bs_ctno = :p_c, bs_mnsu = '9999', bs_ctdt = '2015-12-31', bs_endt = '2099-12-31'",
             {{":p_c", QStringLiteral("WWWWWWWWWW-2015-12-9999999999")}});
    // Each line comes to 3,333,333,333,333 with tax, so the three add up to 9,999,999,999,999 in
    // the total row.
    for (const char *n : {"001", "002", "999"})
        insertLine("201512999", n, 3030303030303.0, 303030303030.0, "*", "2015-12-31"); // 13 digits, and so are the sums
    TBS451F f;
    f.ac_year->setCurrentText("2015");
    f.ac_mnth->setCurrentText("12");
    f.SearchContracts("Month");
    f.View1CellClick(rec(f, "999"));
    TReport rep;
    QString error;
    ASSERT_TRUE(f.prepareReport(rep, &error)) << error.toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    const TPreparedPage &page = rep.preparedPages().front();
    EXPECT_EQ(page.find("FR_clnm")->text, longName);
    EXPECT_EQ(page.find("FR_ctym")->text, "2015.12");
    EXPECT_EQ(page.find("FR_stdt")->text, "2015-12-31~2099-12-31");
    EXPECT_EQ(page.find("FR_hpmt")->text, "9,999,999,999,999");
    EXPECT_EQ(page.find("FR_ctno")->text, "WWWWWWWWWW-2015-12-9999999999");
    EXPECT_EQ(page.find("RM_6")->text, "대표이사");
    // The last approval box must end at the right edge of the printable area, within one unit for
    // rounding.
    EXPECT_NEAR(page.find("RTS_6")->rect.right(), page.printable.right(), 1);
    rep.renderImage(0, 96).save(TestSupport::grabFile("bs451-contract-long.png"));
}

TEST_F(ContractCommandsTest, HandOffChecksTheBillingState)
{
    insertContract("2015", "01", "001");
    // No condition is needed, as this is the one contract in the table.
    Db::exec("UPDATE bs110t SET bs_cgok = '*'");
    TBS451F f;
    f.BillBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"계약 일련번호가 없습니다. 아래 Grid에서 선택 후 Click 하세요."});
    listMonth(f);
    f.View1CellClick(rec(f, "001"));
    TestMessages::clear();
    // Picking the contract is not enough: once its billing is confirmed, the hand-off is refused.
    f.BillBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당 데이터는 청구확정되었습니다. 처리 할 수 없습니다"});
    TestMessages::clear();
    // With a month listed, EXCEL must not ask for a search first.
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::texts().isEmpty() || !TestMessages::contains("먼저 조회"));
}

} // namespace
