// Collections: billed, collected and difference per contract and line (whole won past the
// 32-bit range), entry checks and numbering, deletes refused by confirmed rows, and the
// collection sheet with its rows as stored (negative amounts included).

#include "BusFixture.h"

#include "bus/BS455P.h"
#include "bus/BusCollection.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

using namespace BusTest;

namespace {

// Drives the collection form TBS455F and the BusCollection functions against a seeded database,
// then reads the results back from the grids, the bs130t table and the printed sheet. In the form
// tests pick() opens a contract first, since the later commands work on that choice; enter() then
// fills the fields and send() issues SAVE, ADD, DELETE or PRINT. The entry checks and the sheet
// rows call BusCollection directly with key, the contract whose rows are stored under 201501001.
// Alerts collect in TestMessages, so the delete test clears them between steps to keep an earlier
// alert from satisfying a later check.
class CollectionTest : public BusDbTest
{
protected:
    // Looks the row up by serial alone, so a test that seeds the same serial in two months depends
    // on which row locate returns. A failed ASSERT here leaves only this helper; the calling test
    // runs on without a picked contract.
    void pick(TBS455F &f, const QString &ilno = "001")
    {
        f.ShowContracts();
        const int rec = f.View1->locate({"BS_ILNO"}, {ilno});
        ASSERT_GE(rec, 0);
        f.View1->setFocusedRecord(rec);
        f.View1CellClick(rec);
    }
    void enter(TBS455F &f, const QString &amount, const QString &desc = "입금")
    {
        f.sg_name->setText("김담당");
        f.sg_sgsa->setText("100001");
        f.sg_desc->setText(desc);
        f.sg_sgdt->setText("2015-02-10");
        f.sg_amnt->setText(amount);
        // setText does not emit editingFinished, so the signals are raised by hand to run the
        // form's tax and total calculation. The amount goes first because the tax follows from it.
        emit f.sg_amnt->editingFinished();
        emit f.sg_amvt->editingFinished();
    }
    // Year, month and serial joined give 201501001, the contract number the insert helpers are
    // called with.
    const TBusKey key{"2015", "01", "001"};
};

TEST_F(CollectionTest, ContractAndLineFiguresWithAndWithoutBillingOrCollections)
{
    insertContract("2015", "01", "001");
    insertContract("2015", "01", "002");
    insertContract("2015", "01", "003");
    insertLine("201501001", "001", 1000, 100);
    insertLine("201501001", "002", 2000, 200);
    insertCollection("201501001", "001", "001", 500, 50);
    insertCollection("201501001", "001", "002", 500, 50);
    insertCollection("201501002", "001", "001", 300, 30); // no billing line
    insertLine("201501003", "001", 700, 70);               // nothing collected
    // Sums past 2,147,483,647 won stay whole.
    insertContract("2015", "02", "001", 5e9);
    insertLine("201502001", "001", 3e9, 3e8);
    insertLine("201502001", "002", 2e9, 2e8);
    TBS455F f;
    EXPECT_EQ(f.windowTitle(), "청구 수금등록(BS455F)");
    f.ShowContracts();
    ASSERT_EQ(f.View1->rowCount(), 4);
    // Month and serial are both needed here, because serial 001 exists in January and in February.
    auto at = [&](const char *ilno, const char *mnth, const char *field) {
        return f.View1->value(f.View1->locate({"BS_MNTH", "BS_ILNO"}, {mnth, ilno}), field);
    };
    EXPECT_EQ(at("001", "01", "CGCNT").toInt(), 2);
    EXPECT_EQ(at("001", "01", "CG_AMT").toDouble(), 3300);
    EXPECT_EQ(at("001", "01", "SG_AMT").toDouble(), 1100);
    // The difference is collected minus billed: 1,100 - 3,300 = -2,200, so a negative figure means
    // money still owed.
    EXPECT_EQ(at("001", "01", "DIFF").toDouble(), -2200);
    // Contract 002 has one collection and no billing line, so a count of 0 shows that CGCNT counts
    // billing lines.
    EXPECT_EQ(at("002", "01", "CGCNT").toInt(), 0);
    // A side without rows stays null in its own column but counts as zero in the difference: 330 -
    // 0 = 330 here, and 0 - 770 = -770 for contract 003.
    EXPECT_TRUE(at("002", "01", "CG_AMT").isNull());
    EXPECT_EQ(at("002", "01", "DIFF").toDouble(), 330);
    EXPECT_TRUE(at("003", "01", "SG_AMT").isNull());
    EXPECT_EQ(at("003", "01", "DIFF").toDouble(), -770);
    // Billed is 3.3e9 + 2.2e9 = 5.5e9, and already the first line alone is beyond a 32-bit
    // integer.
    EXPECT_EQ(at("001", "02", "CG_AMT").toDouble(), 5.5e9);
    EXPECT_EQ(at("001", "02", "DIFF").toDouble(), -5.5e9);

    pick(f);
    ASSERT_EQ(f.View3->rowCount(), 2);
    EXPECT_EQ(f.View3->value(0, "SG_AMT").toDouble(), 1100);
    EXPECT_EQ(f.View3->value(0, "DIFF").toDouble(), 0);
    EXPECT_TRUE(f.View3->value(1, "SG_AMT").isNull());
    EXPECT_EQ(f.View3->value(1, "DIFF").toDouble(), -2200);
    EXPECT_EQ(f.View2->rowCount(), 2);
}

TEST_F(CollectionTest, NewUserRecordsCollectionsPerLineWithNegativesAndTheirTax)
{
    TestSupport::loginAs("100001", "", "김담당");
    insertContract("2015", "01", "001");
    insertLine("201501001", "001", 1000, 100);
    insertLine("201501001", "002", 1000, 100);
    TBS455F f;
    pick(f);
    // Picking the second billing line puts its number in the entry, and the saved collection is
    // keyed to it.
    f.View3CellClick(1);
    EXPECT_EQ(f.sg_sgno->text(), "002");
    enter(f, "1000");
    EXPECT_EQ(f.sg_amvt->text(), "100");
    EXPECT_EQ(f.sg_amtt->text(), "1,100");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다"));
    // Serials start at 001 within the line, and the logged-in user is stored as the one who
    // entered the row.
    EXPECT_EQ(text("SELECT bs_sgil || '/' || bs_insa FROM bs130t WHERE bs_sgno = '002'"), "001/100001");
    // After "ADD" the next collection goes to the same line with the next serial.
    send(f, "ADD");
    enter(f, "-15", "환불");
    // The tax is a tenth of the amount, rounded half away from zero: -15 gives -1.5 and becomes
    // -2, not -1.
    EXPECT_EQ(f.sg_amvt->text(), "-2");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs130t WHERE bs_sgno = '002' AND bs_sgil = '002' AND bs_amnt = -15 AND bs_amvt = -2"), 1);
    ASSERT_EQ(f.View2->rowCount(), 2);
    // After the save the grid is reloaded with the new collection focused, while the form itself
    // is back in entry mode for another one.
    EXPECT_EQ(f.View2->focusedValue("SGIL").toString(), "002");
    EXPECT_EQ(f.mode(), "입력");

    // A change goes to the picked collection and records who changed it.
    f.View2CellClick(0);
    EXPECT_EQ(f.mode(), "수정");
    f.sg_desc->setText("1차 입금");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다"));
    EXPECT_EQ(text("SELECT bs_desc || '/' || bs_mosa FROM bs130t WHERE bs_sgil = '001'"), "1차 입금/100001");
    f.resize(1500, 860);
    f.grab().save(TestSupport::grabFile("BS455F.png"));
}

TEST_F(CollectionTest, EntryChecksRefuseWithNothingWritten)
{
    insertContract("2015", "01", "001");
    // A collection that passes the checks; each case copies it and breaks one thing, so the
    // expected message can come from that one cause.
    const TBusCollection good{"001", "", "100001", "입금", "2015-02-10", 100, 10};
    // The first three cases drop one part of the contract key. The fourth asks for a change
    // although good carries no collection serial. The date case uses 29 February 2015, which does
    // not exist because 2015 is not a leap year.
    const struct {
        TBusKey key;
        const char *mode;
        std::function<void(TBusCollection &)> spoil;
        const char *message;
    } cases[] = {
        {{"", "01", "001"}, "입력", [](TBusCollection &) {}, "계약내용의 년도가 없습니다. 왼쪽 Grid에서 선택 해 주세요."},
        {{"2015", "", "001"}, "입력", [](TBusCollection &) {}, "계약내용의 월이 없습니다. 왼쪽 Grid에서 선택 해 주세요."},
        {{"2015", "01", ""}, "입력", [](TBusCollection &) {}, "계약내용의 ilno가 없습니다. 왼쪽 Grid에서 선택 해 주세요."},
        {key, "수정", [](TBusCollection &) {}, "수금 일련번호가 없습니다. 맨 아래 수금 Grid에서 선택 해 주세요."},
        {key, "입력", [](TBusCollection &c) { c.sgsa.clear(); }, "수금자가 없습니다. 기록 해 주세요."},
        {key, "입력", [](TBusCollection &c) { c.desc.clear(); }, "수금내용 없습니다. 기록 해 주세요."},
        {key, "입력", [](TBusCollection &c) { c.sgdt = "2015-02-29"; }, "수금일자가 정확하지 않습니다"},
        {key, "입력", [](TBusCollection &c) { c.amnt = 0; }, "수금금액이 없습니다. 기록 해 주세요."},
    };
    for (const auto &k : cases) {
        TBusCollection c = good;
        k.spoil(c);
        const TBusOutcome r = BusCollection::save(k.key, QString::fromUtf8(k.mode), c, "100001");
        EXPECT_EQ(r.message, QString::fromUtf8(k.message));
        // The table is counted after every case, so a refusal that still wrote a row is caught at
        // the case that caused it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM bs130t"), 0) << k.message;
    }
    // The 1000th collection of a line does not fit the key: a failure, rolled back.
    insertCollection("201501001", "001", "999", 10, 1);
    TBusCollection c = good;
    const TBusOutcome r = BusCollection::save(key, "입력", c, "100001");
    EXPECT_EQ(r.kind, TBusOutcome::Failed);
    EXPECT_TRUE(r.message.startsWith("처리실패.\r\r"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs130t"), 1);
}

TEST_F(CollectionTest, ConfirmedCollectionRefusesTheWholeDelete)
{
    insertContract("2015", "01", "001");
    insertCollection("201501001", "001", "001", 10, 1);
    // The trailing asterisk marks this collection as confirmed; its neighbours 001 and 003 could
    // be deleted on their own.
    insertCollection("201501001", "001", "002", 10, 1, "*");
    insertCollection("201501001", "001", "003", 10, 1);
    TBS455F f;
    pick(f);
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("삭제할 Data를 Check 해 주세요"));
    f.View2->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("[001-002] 해당 번호에 수금 OK 된 데이터가 있습니다. 삭제불가 !!"));
    // One confirmed row among the ticked ones stops the whole delete, so the two unconfirmed rows
    // stay as well.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs130t"), 3);
    f.View2->setTicked(f.View2->locate({"SGIL"}, {"002"}), false);
    TestMessages::clear();
    // The answer has to be queued before DELETE is sent, because the question is asked while the
    // command runs.
    TestMessages::answerNext({true});
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check한 항목 데이터 2건을 삭제 하시겠습니까 ?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs130t"), 1);
    EXPECT_EQ(f.View2->rowCount(), 1);
}

TEST_F(CollectionTest, SheetJoinsEachLineWithItsFirstCollectionAndKeepsNegatives)
{
    insertContract("2015", "01", "001");
    insertLine("201501001", "001", 1000, 100);
    insertLine("201501001", "002", -500, -50);
    insertCollection("201501001", "001", "001", -300, -30); // a negative first collection
    insertCollection("201501001", "001", "002", 800, 80);
    insertCollection("201501001", "", "001", 40, 4); // saved before any line was picked
    const auto rows = BusCollection::printRows(key);
    const QStringList f = BusCollection::printFields();
    // Finds a column by its field name, so the checks do not depend on the column order of
    // printFields.
    auto v = [&](size_t r, const char *field) { return rows[r][f.indexOf(QString::fromUtf8(field))]; };
    ASSERT_EQ(rows.size(), 4u);
    // "", then 001/001 (line + first collection), 001/002, 002/001 (line only)
    EXPECT_EQ(v(0, "CGNO").toString(), "");
    // The total is amount plus tax, 40 + 4 = 44, although this collection belongs to no billing
    // line.
    EXPECT_EQ(v(0, "수금합계").toDouble(), 44);
    EXPECT_EQ(v(1, "CGNO").toString(), "001");
    EXPECT_EQ(v(1, "CGIL").toString(), "001");
    EXPECT_EQ(v(1, "청구합계").toDouble(), 1100);
    EXPECT_EQ(v(1, "수금금액").toDouble(), -300);
    EXPECT_EQ(v(1, "수금합계").toDouble(), -330);
    EXPECT_EQ(v(1, "수금자").toString(), "김담당");
    EXPECT_EQ(v(2, "CGIL").toString(), "002");
    // The line's 1,100 is printed beside its first collection; repeating it beside the second
    // would bill it twice in the sum.
    EXPECT_EQ(v(2, "청구합계").toDouble(), 0);
    EXPECT_EQ(v(2, "수금합계").toDouble(), 880);
    EXPECT_EQ(v(3, "CGNO").toString(), "002");
    EXPECT_EQ(v(3, "청구금액").toDouble(), -500);
    EXPECT_EQ(v(3, "수금합계").toDouble(), 0);

    installTemplate("BS455FR");
    TBS455F s;
    // Printing before a contract is picked is refused with a message, and the output hook is not
    // installed yet.
    send(s, "PRINT");
    EXPECT_TRUE(TestMessages::contains("먼저 수금내용을 조회를 한신 후 Click해 주세요.!!"));
    pick(s);
    QStringList texts;
    const QString pdf = TestSupport::grabFile("BS455FR.pdf");
    // The hook receives the prepared report, so the test can check the fit, gather the texts of
    // all pages and export the files itself.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        for (const TPreparedPage &p : rep.preparedPages())
            texts += p.texts();
        rep.exportPdf(pdf);
        rep.exportPng(0, TestSupport::grabFile("BS455FR.png"));
        return true;
    });
    send(s, "PRINT");
    // The hook captures texts and pdf by reference and must be removed before these locals go out
    // of scope.
    TReport::setOutputHook({});
    // Billed 1,100 - 550 = 550; collected 44 - 330 + 880 = 594; difference 44.
    for (const char *t : {"계약별 수금현황", "2015-01-001", "한빛제과", "-300", "-330", "-550", "550", "594", "44"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join("|").toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

} // namespace
