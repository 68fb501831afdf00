// Posting entry as a new user tells it: positions, a region and a business type, buses, a
// contract posted on two buses; an overlapping posting refused and a later one saved; the
// checks of new and changed postings, numbering per company, deletes and the printed sheet.

#include "BusFixture.h"

#include "bus/BS454P.h"
#include "bus/BusPosting.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace BusTest;

namespace {

// Fixture of the posting tests: two transport companies, three buses, the position, region and
// business type codes, and one contract, 2015-01-001. The helpers work the form in the order a
// user does: pick loads the contract, chooseBus the bus, fill the remaining entries, and then the
// test sends SAVE. A later save can reuse what an earlier fill left in the boxes.
class PostingEntryTest : public BusDbTest
{
protected:
    void SetUp() override
    {
        BusDbTest::SetUp();
        makeClient("B0001", "서울운수");
        makeClient("B0002", "경기교통");
        // Only bus 1456 is given a kind. Bus 1457 has none on purpose: the first test expects its
        // posting to be stored as 시내버스, while 1456 keeps its own 좌석버스.
        for (const char *sql : {"INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '100', '측면')",
                                "INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '110', '좌측면')",
                                "INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '120', '우측면')",
                                "INSERT INTO bs307t (bs_kubn, bs_code, bs_name) VALUES ('A', '001', '서울')",
                                "INSERT INTO bs304t (bs_kubn, bs_code, bs_name) VALUES ('A', '010', '식품')",
                                "INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02, bs_bsku) VALUES "
                                "('B0001', '110', '00', '1456', '서울7거', '좌석버스')",
                                "INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02) VALUES "
                                "('B0001', '110', '00', '1457', '서울7거')",
                                "INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02) VALUES "
                                "('B0002', '9', '01', '2001', '경기70사')"})
            Db::exec(sql);
        insertContract("2015", "01", "001", 1000000, "3", "2015-01-15", "한빛 버스광고");
    }
    // The click handler is what loads the contract into the form; setting the focused record alone
    // does not. Record 0 is enough while the fixture's contract is the only one, so a test that
    // adds a second contract has to locate its row itself.
    void pick(TBS454F &f)
    {
        f.SearchContracts();
        f.View1->setFocusedRecord(0);
        f.View1CellClick(0);
    }
    // The bus as the route look-up answers it.
    void chooseBus(TBS454F &f, const QString &mscd, const QString &nsno, const QString &sbno, const QString &bs01)
    {
        // The answer carries the company name beside its code, as the form is given both. The name
        // is derived from the code with two outcomes only: anything but B0001 becomes 경기교통.
        TValueList p;
        p.setValues("MSCD", mscd);
        p.setValues("MSNM", mscd == "B0001" ? "서울운수" : "경기교통");
        p.setValues("NSNO", nsno);
        p.setValues("SBNO", sbno);
        p.setValues("BSNO", bs01);
        p.setValues("BS02", "지역");
        f.ReceiveMsg("VNSNO0", p);
    }
    // Fills everything but the bus, so the bus chosen before stays in the form. Each code box is
    // followed by its Enter handler, because setting the text from code does not look up the name
    // shown beside it; the first test reads those names back.
    void fill(TBS454F &f, const QString &st, const QString &en, const QString &posi)
    {
        f.ac_stdt->setText(st);
        f.ac_endt->setText(en);
        f.ac_posi->setText(posi);
        f.ac_posiEnter();
        f.ac_area->setText("001");
        f.ac_areaEnter();
        f.ac_work->setText("010");
        f.ac_workEnter();
        f.ac_adve->setText("초코칩 신제품");
        f.ac_amnt->setText("500000");
    }
};

// Follows one form through a whole session. The steps build on each other: three saves give the
// postings that the overlap check, the contract's count and the printed total of the later steps
// rely on.
TEST_F(PostingEntryTest, NewUserPostsAContractOnTwoBusesAndTheOverlapIsRefused)
{
    TestSupport::loginAs("100001", "", "김담당");
    TBS454F f;
    EXPECT_EQ(f.windowTitle(), "버스게재등록(BS454F)");
    pick(f);
    EXPECT_EQ(f.View1->value(0, "CNT").toInt(), 0);
    chooseBus(f, "B0001", "110", "00", "1456");
    fill(f, "2015-02-01", "2015-04-30", "110");
    EXPECT_EQ(f.ac_ponm->text(), "좌측면");
    EXPECT_EQ(f.ac_arnm->text(), "서울");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다")) << TestMessages::texts().join("|").toStdString();
    // Only the bus changes here. The dates, position and amount of the first fill are still in the
    // form, so this saves the same posting for a second bus, and the same position and dates on
    // another bus are no overlap.
    chooseBus(f, "B0001", "110", "00", "1457");
    send(f, "SAVE");
    // The inner ORDER BY fixes the order in which LIST joins the rows. The numbers run on within
    // company B0001, and the kind comes from the bus, with 시내버스 for the bus that has none.
    EXPECT_EQ(text("SELECT LIST(bs_ilno || ':' || bs_bsku, ',') FROM (SELECT * FROM bs210t ORDER BY bs_ilno)"),
              "0001:좌석버스,0002:시내버스");
    chooseBus(f, "B0002", "9", "01", "2001");
    send(f, "SAVE"); // another company starts again at 0001
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t WHERE bs_mscd = 'B0002' AND bs_ilno = '0001' AND bs_ctno = '201501001'"), 1);
    ASSERT_EQ(f.View2->rowCount(), 3);

    // Overlapping the first posting at 110 on bus 1456: refused, nothing written.
    TestMessages::clear();
    // Bus 1456 holds position 110 from 2015-02-01 to 2015-04-30. The new period starts on
    // 2015-04-01, so the two share April and the save must leave the count at 3.
    chooseBus(f, "B0001", "110", "00", "1456");
    fill(f, "2015-04-01", "2015-05-31", "110");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("해당버스의 광고위치 [110:좌측면] 는(은) 현재 사용중 입니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 3);
    // Starting after it ends: saved.
    fill(f, "2015-05-01", "2015-05-31", "110");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 4);
    // The count beside the contract is read by the search, so the list is searched again before it
    // is compared: three postings from the first round and the one starting on 2015-05-01 make 4.
    f.SearchContracts();
    EXPECT_EQ(f.View1->value(0, "CNT").toInt(), 4);
    f.resize(1500, 860);
    f.grab().save(TestSupport::grabFile("BS454F.png"));

    installTemplate("BS454FR");
    f.View1CellClick(0);
    QStringList texts;
    const QString pdf = TestSupport::grabFile("BS454FR.pdf");
    // The hook receives the prepared report, so the test can read the page texts and write the
    // grabs. It captures local variables by reference and therefore has to be removed before they
    // go out of scope.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        for (const TPreparedPage &p : rep.preparedPages())
            texts += p.texts();
        rep.exportPdf(pdf);
        rep.exportPng(0, TestSupport::grabFile("BS454FR.png"));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    // The total 2,000,000 is the four saved postings at 500,000 each; the refused one would have
    // made it 2,500,000.
    for (const char *t : {"계약별 게첨현황", "2015-01-001", "서울운수", "경기교통", "좌측면", "초코칩 신제품", "2,000,000"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join("|").toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// Calls the save directly, without a form, and breaks one field at a time. The table stays empty
// throughout, so in the change mode the field's own message also proves that the fields are
// checked before the posting to change is looked up.
TEST_F(PostingEntryTest, NewAndChangedPostingsTakeTheSameChecks)
{
    const TBusKey key{"2015", "01", "001"};
    const TBusPosting good{"B0001", "", "110", "00", "1456", "2015-02-01", "2015-02-28", "001", "010", "110", "광고", 100};
    const struct {
        std::function<void(TBusPosting &)> spoil;
        const char *message;
    } cases[] = {
        {[](TBusPosting &p) { p.mscd.clear(); }, "운수회사가 없습니다. 기록 해 주세요."},
        {[](TBusPosting &p) { p.nsno.clear(); }, "노선번호가 없습니다. 기록 해 주세요."},
        {[](TBusPosting &p) { p.bs01.clear(); }, "버스번호가 없습니다. 기록 해 주세요."},
        {[](TBusPosting &p) { p.stdt.clear(); }, "게첨 시작일자가 정확하지 않습니다"},
        {[](TBusPosting &p) { p.endt = "2015-02-30"; }, "게첨 종료일자가 정확하지 않습니다"},
        {[](TBusPosting &p) { p.posi.clear(); }, "광고위치코드가 없습니다 기록해주세요"},
    };
    for (const char *mode : {"입력", "수정"})
        for (const auto &c : cases) {
            // Each case starts from a fresh copy of the good posting. Otherwise a field spoiled
            // earlier would still be empty and its message would hide the one under test.
            TBusPosting p = good;
            c.spoil(p);
            const TBusOutcome r = BusPosting::save(key, QString::fromUtf8(mode), p, {"B0001", "0001", "110"});
            EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << mode;
            EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 0);
        }
    TBusPosting p = good;
    // The posting itself is complete here; only the contract number is blank, as when nothing was
    // picked in the list.
    EXPECT_EQ(BusPosting::save({"2015", "01", ""}, "입력", p, {}).message, "계약내용의 ilno가 없습니다. 왼쪽 Grid에서 선택 해 주세요.");
}

// Posting dates as users type them: a day of the calendar or refused with nothing written;
// "2015-3-5" is stored "2015-03-05", so that a second booking of the position over it is
// found as an overlap and refused.
TEST_F(PostingEntryTest, PostingDatesAreReadAsDatesAndOverlapsCompareThem)
{
    const TBusKey key{"2015", "01", "001"};
    const TBusPosting good{"B0001", "", "110", "00", "1456", "2015-02-01", "2015-02-28", "001", "010", "110", "광고", 100};
    // Each value has the shape of a date but names no day: February has no 31st, there is no month
    // 13 or month 0, and 2023 is no leap year. Start and end are tried separately, as each has its
    // own message.
    for (const char *date : {"2015-02-31", "2015-13-01", "2015-00-10", "0000-00-00", "2023-02-29"}) {
        TBusPosting p = good;
        p.stdt = QString::fromLatin1(date);
        EXPECT_EQ(BusPosting::save(key, "입력", p, {}).message, "게첨 시작일자가 정확하지 않습니다") << date;
        p = good;
        p.endt = QString::fromLatin1(date);
        EXPECT_EQ(BusPosting::save(key, "입력", p, {}).message, "게첨 종료일자가 정확하지 않습니다") << date;
        EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 0) << date;
    }
    TBusPosting first = good;
    // Stored as typed, this would sort after the second booking's end: in "2015-3-5" against
    // "2015-11-1" the 3 is greater than the 1, so a text comparison would take March to lie after
    // November and miss the overlap.
    first.stdt = "2015-3-5";
    first.endt = "2015-12-31";
    ASSERT_TRUE(BusPosting::save(key, "입력", first, {}).ok());
    EXPECT_EQ(Db::scalar("SELECT bs_stdt || '|' || bs_endt FROM bs210t").toString(), "2015-03-05|2015-12-31");
    // The same position from October, typed with one digit: inside the first booking.
    TBusPosting second = good;
    second.stdt = "2015-10-1";
    second.endt = "2015-11-1";
    const TBusOutcome r = BusPosting::save(key, "입력", second, {});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains("는(은) 현재 사용중 입니다.")) << r.message.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 1);
    // Typed bounds compare as dates in the check itself too.
    EXPECT_FALSE(TBusLoad::Get_BSposi_stat("B0001", "110", "1456", "00", "110", "2015-4-1", "2015-4-30", {}, {}));
    // True means the position is free. The stored booking ends on 2015-12-31, so January 2016 does
    // not touch it, although these bounds are typed with single digits as well.
    EXPECT_TRUE(TBusLoad::Get_BSposi_stat("B0001", "110", "1456", "00", "110", "2016-1-1", "2016-1-31", {}, {}));
}

// Two postings of one bus are set up first: 0001 at position 110 from February to April and 0002
// at position 120 in May. The steps then swap their positions, which works only in this order
// because each move needs the place the other leaves free.
TEST_F(PostingEntryTest, ChangeUpdatesThePickedPostingAndNeverCountsItAgainstItself)
{
    TBS454F f;
    pick(f);
    chooseBus(f, "B0001", "110", "00", "1456");
    fill(f, "2015-02-01", "2015-04-30", "110");
    send(f, "SAVE");
    fill(f, "2015-05-01", "2015-05-31", "120");
    send(f, "SAVE");
    ASSERT_EQ(f.View2->rowCount(), 2);
    // Moving the first to 120 runs the test: the second holds 120 in May only, so April is free...
    f.View2CellClick(f.View2->locate({"ILNO"}, {"0001"}));
    EXPECT_EQ(f.mode(), "수정");
    f.ac_posi->setText("120");
    f.ac_endt->setText("2015-04-30");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다")) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(text("SELECT bs_posi FROM bs210t WHERE bs_ilno = '0001'"), "120");
    // ...and the second moves to 110, which the first has left.
    f.View2CellClick(f.View2->locate({"ILNO"}, {"0002"}));
    // From 2015-04-15 the period would clash with 0001 if that still held 110 up to 2015-04-30.
    // The save succeeds because the overlap check reads the position 0001 was moved to.
    f.ac_stdt->setText("2015-04-15");
    f.ac_posi->setText("110");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다"));
    EXPECT_EQ(text("SELECT bs_stdt FROM bs210t WHERE bs_ilno = '0002'"), "2015-04-15");
    // A bus of another company is refused; a vanished posting says so.
    f.View2CellClick(f.View2->locate({"ILNO"}, {"0002"}));
    // Postings are numbered per company, so number 0002 of B0001 is not the same posting under
    // B0002. The change is refused instead of being carried over to the other company.
    chooseBus(f, "B0002", "9", "01", "2001");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정할 게재내역과 운수회사가 다릅니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t WHERE bs_mscd = 'B0002'"), 0);
    f.View2CellClick(f.View2->locate({"ILNO"}, {"0002"}));
    // The row disappears after it was loaded into the form, so the update finds nothing to change.
    // The test requires the special message and also that the success message is absent.
    Db::exec("DELETE FROM bs210t WHERE bs_ilno = '0002'");
    f.ac_adve->setText("x");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정할 게재내역이 없습니다. 목록을 다시 조회해 주세요."));
    EXPECT_FALSE(TestMessages::contains("수정 되었습니다"));
}

TEST_F(PostingEntryTest, DeleteIsRefusedForABillingConfirmedContract)
{
    TBS454F f;
    pick(f);
    chooseBus(f, "B0001", "110", "00", "1456");
    fill(f, "2015-02-01", "2015-04-30", "110");
    send(f, "SAVE");
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("삭제할 Data를 Check 해 주세요"));
    // Sets the billing confirmation directly in the table and then picks the contract again, so
    // that the form shows it as confirmed. Ticking the posting gets past the "nothing ticked"
    // message and reaches the check of the contract.
    Db::exec("UPDATE bs110t SET bs_cgok = '*'");
    pick(f);
    f.View2->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("해당 데이터는 확정되었습니다. 처리 할 수 없습니다"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 1);
    Db::exec("UPDATE bs110t SET bs_cgok = ''");
    pick(f);
    f.View2->tickAll(true);
    // Only this delete gets as far as the question, so only here is an answer queued; without the
    // yes the posting would not be deleted.
    TestMessages::answerNext({true});
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 0);
}

// The contract shown in the panel decides a delete, as the database holds it while the
// delete runs: the list's focus moved by the arrow keys loads no other contract, and a
// contract billing-confirmed by another user since it was shown (or while the question
// waits) keeps its postings.
TEST_F(PostingEntryTest, DeleteAsksTheShownContractAsTheDatabaseHoldsIt)
{
    insertContract("2015", "01", "002");
    const struct {
        const char *name;
        const char *shown;
        Qt::Key arrow; // 0: the focus stays
        bool confirmSince, confirmDuringQuestion;
        bool deleted;
    } cases[] = {
        {"confirmed shown, focus moved down", "001", Qt::Key_Down, false, false, false},
        {"open shown, focus moved up onto the confirmed", "002", Qt::Key_Up, false, false, true},
        {"open shown, confirmed by another user since", "002", Qt::Key(0), true, false, false},
        {"open shown, confirmed while the question waits", "002", Qt::Key(0), false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Db::exec("DELETE FROM bs210t");
        // Every case starts from the same state: 001 confirmed, 002 open, and one posting
        // belonging to the contract that will be shown. The posting is inserted directly so that
        // no save has to pass the form's checks first.
        Db::exec("UPDATE bs110t SET bs_cgok = CASE WHEN bs_ilno = '001' THEN '*' ELSE '' END");
        Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_posi, bs_stdt, bs_endt) "
                 "VALUES ('B0001', :p_c, '0001', '110', '00', '1456', '110', '2015-02-01', '2015-02-28')",
                 {{":p_c", QStringLiteral("201501") + QString::fromLatin1(c.shown)}});
        TBS454F f;
        f.SearchContracts();
        const int shown = f.View1->locate({"BS_ILNO"}, {QString::fromLatin1(c.shown)});
        f.View1->setFocusedRecord(shown);
        f.View1CellClick(shown);
        if (c.arrow) {
            // The key press moves the focus without a click, so the list now points at one
            // contract while the panel and the posting grid still belong to the other. The
            // assertion makes sure the focus really moved, or the case would prove nothing.
            QTest::keyClick(f.View1->tableView(), c.arrow);
            ASSERT_NE(f.View1->focusedRecord(), shown);
        }
        ASSERT_EQ(f.View2->rowCount(), 1);
        f.View2->tickAll(true);
        // Targets 002, the open contract shown in the last two cases. It runs either before DELETE
        // is sent or from the callback while the question is waiting, which tests the check before
        // the question and the one after it.
        const QString confirm = "UPDATE bs110t SET bs_cgok = '*' WHERE bs_ilno = '002'";
        if (c.confirmSince)
            TestSupport::asOtherUser(confirm);
        const QStringList texts = sendAnswering(f, "DELETE", [&] {
            if (c.confirmDuringQuestion)
                TestSupport::asOtherUser(confirm);
        });
        EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), c.deleted ? 0 : 1);
        // Stops here when no message came, because last() may not be called on an empty list.
        // After a delete the question is the last text; a confirmation made during the question
        // adds the refusal after it, which is why the last text is compared.
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.last(), c.deleted ? "Check한 항목 데이터 1건을 삭제 하시겠습니까 ?" : "해당 데이터는 확정되었습니다. 처리 할 수 없습니다");
    }
}

} // namespace
