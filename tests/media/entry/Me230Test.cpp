// The CATV screen as a new user works it: a record typed through the Enter chain with VAT
// and commission, changed, three ticked rows copied to another month, a delete that keeps
// the invoiced record, the month lock refusing each write, the rights on the copy box,
// the rate list and the media-company filter.

#include "tests/media/MediaFixture.h"

#include "core/Load.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "master/lookups/SRclcdP.h"
#include "media/entry/ME230P.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace MediaTest;

namespace {


// Drives the CATV form in-process through its own fields, key presses and button handlers, then
// checks three places: the form's text, the recorded messages and the rows of me130t. Each test
// seeds its masters, fills the panel, triggers an action and reads the table back through small
// query helpers. The long first test is a chain: its numbered steps reuse the records, stamps and
// copies left by the steps before, so they cannot be reordered. Direct SQL changes are followed by
// a new search, because the grid holds what it last loaded.
int recordOf(TGridView *v, const QString &ilno) { return v->locate({"CA_ILNO"}, {ilno}); }

// Joins the ten columns in the order of the SELECT, so an expected string must follow that order
// too. It ends in a slash when the last column, ca_blhn, is empty or null. A missing record gives
// "none", which cannot be mistaken for a row of blanks.
QString amountsOf(const QString &yymm, const QString &ilno)
{
    QSqlQuery q = Db::exec("SELECT ca_amnt, ca_amvt, ca_youl, ca_susu, ca_suvt, ca_mekb, ca_exec, ca_seqn, ca_cgdt, "
                           "COALESCE(ca_blhn, '') FROM me130t WHERE ca_yymm = :p_yymm AND ca_ilno = :p_ilno",
                           {{":p_yymm", yymm}, {":p_ilno", ilno}});
    if (!q.next())
        return "none";
    QStringList v;
    for (int i = 0; i < 10; ++i)
        v << q.value(i).toString();
    return v.join('/');
}

class Me230Test : public DbTest
{
protected:
    // The base set-up runs first, because the login, session date and master rows are laid on top
    // of it. The fixed login date keeps results from depending on the day the test runs.
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001"); // an ordinary user, not an administrator
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
        // Confirmation questions are answered with yes, so a delete goes on past its question
        // without anyone clicking.
        TestMessages::setDefaultAnswer(true);
    }
    // Types one record through the Enter chain, as the user does.
    static void typeRecord(TME230F &f, double amount)
    {
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText("05");
        f.ac_clcd->setText("A0001");
        enter(f.ac_clcd);
        f.ac_brcd->setText("001");
        enter(f.ac_brcd);
        f.ac_sjnm->setText("봄 캠페인");
        f.ac_mecd->setText("30001");
        enter(f.ac_mecd);
        // Nothing is typed here: the media company has to come from the medium 30001 entered just
        // before.
        enter(f.ac_mscd);
        f.ac_aenm->setText("홍길동");
        enter(f.ac_aenm);
        f.ac_stdt->setText("2024-05-03");
        enter(f.ac_stdt);
        f.ac_endt->setText("2024-05-20");
        // Format 'f' with no decimals writes plain digits; the default format would turn 1000000
        // into 1e+06.
        f.ac_amnt->setText(QString::number(amount, 'f', 0));
        enter(f.ac_amnt);
        f.ac_youl->setEditText("13");
        // Setting the edit text moves no focus, so the leave handler is called by hand. It must
        // come before Enter on the commission, which needs the commission worked out from the
        // rate.
        f.ac_youlExit();
        enter(f.ac_susu);
    }
};

} // namespace

TEST_F(Me230Test, NewUserEntersChangesCopiesAndDeletesCatvRecords)
{
    TME230F f;
    f.resize(1280, 760);
    f.show();
    EXPECT_EQ(f.windowTitle(), "CATV광고 관리(ME230F)");
    EXPECT_EQ(f.entryPanel->title(), "입력");

    // 1. A record through the Enter chain: names, billing party, person, dates, VAT, commission.
    typeRecord(f, 7000);
    EXPECT_EQ(f.ac_clnm->text(), "한빛상사");
    EXPECT_EQ(f.ac_cgcd->text(), "A0001") << "the advertiser is billed";
    EXPECT_EQ(f.ac_brnm->text(), "봄신상");
    EXPECT_EQ(f.ac_mscd->text(), "B0001") << "the medium's company";
    EXPECT_EQ(f.ac_msnm->text(), "나래케이블");
    EXPECT_EQ(f.ac_aesb->text(), "1001");
    EXPECT_EQ(f.ac_tmnm->text(), "매체1팀");
    EXPECT_EQ(f.ac_cgdt->text(), "2024-05-31") << "billing date: the month's last day";
    // VAT is a tenth: 7,000 gives 700, and the commission of 910 gives 91.
    EXPECT_EQ(f.ac_amvt->text(), "700");
    EXPECT_EQ(f.ac_susu->text(), "910") << "13 % of 7,000, not 909";
    EXPECT_EQ(f.ac_suvt->text(), "91");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다.")) << TestMessages::texts().join('|').toStdString();
    // Reads as cost, VAT, rate, commission, commission VAT, then kind, execution, sequence and
    // billing date; the empty end shows that no ca_blhn stamp is set.
    EXPECT_EQ(amountsOf("202405", "0001"), "7000/700/13/910/91/1/집행/1/2024-05-31/");
    EXPECT_EQ(f.View1->recordCount(), 1);
    EXPECT_EQ(f.View1->value(f.View1->focusedRecord(), "CA_ILNO").toString(), "0001") << "the saved row is selected";
    EXPECT_EQ(f.View1->value(0, "KUBN").toString(), "CATV");
    // The saved row is selected in the grid but not loaded into the panel. With the serial empty,
    // the next SAVE adds a record instead of changing this one.
    EXPECT_EQ(f.ac_ilno->text(), "");

    // 2. Two more as variants of the first (ADD keeps the fields).
    for (double amount : {9000.0, 10000.0}) {
        send(f, "ADD");
        f.ac_amnt->setText(QString::number(amount, 'f', 0));
        enter(f.ac_amnt);
        f.ac_youlExit();
        enter(f.ac_susu);
        send(f, "SAVE");
    }
    ASSERT_EQ(f.View1->recordCount(), 3);

    // 3. A change of the loaded record: its month is fixed while it is loaded.
    f.View1CellClick(recordOf(f.View1, "0001"));
    EXPECT_EQ(f.entryPanel->title(), "수정");
    EXPECT_EQ(f.ac_ilno->text(), "0001");
    EXPECT_FALSE(f.ac_year->isEnabled());
    EXPECT_FALSE(f.ac_mnth->isEnabled());
    f.ac_amnt->setText("8000");
    enter(f.ac_amnt);
    f.ac_youlExit();
    enter(f.ac_susu);
    // Messages pile up until cleared; clearing before an action makes the next check speak for
    // that action alone.
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다."));
    // The dependent amounts follow the new cost: 8,000 gives VAT 800, 13 % gives 1,040, and its
    // VAT is 104.
    EXPECT_EQ(amountsOf("202405", "0001"), "8000/800/13/1040/104/1/집행/1/2024-05-31/");
    EXPECT_EQ(f.entryPanel->title(), "입력");
    EXPECT_TRUE(f.ac_year->isEnabled());

    // 4. Copy of the three ticked rows to June: serials in the grid's order (serial descending).
    Db::exec("UPDATE me130t SET ca_blsu = '2024-05-31-0001' WHERE ca_ilno = '0003'");
    f.DataSearch();
    f.View1->tickAll(true);
    f.Pop_copyClick();
    EXPECT_TRUE(f.Panel1->isVisible());
    f.B_year->setEditText("2024");
    f.B_mnth->setEditText("06");
    f.CopyBTNClick();
    EXPECT_TRUE(TestMessages::contains("복사이동 처리 되었습니다.!"));
    EXPECT_FALSE(f.Panel1->isVisible());
    QSqlQuery q = Db::exec("SELECT ca_ilno, ca_amnt, COALESCE(ca_blsu, '') FROM me130t WHERE ca_yymm = '202406' ORDER BY ca_ilno");
    QStringList copies;
    while (q.next())
        copies << q.value(0).toString() + ':' + q.value(1).toString() + ':' + q.value(2).toString();
    // The sources run 0003, 0002, 0001 in the grid, so 10,000 becomes 0001 of June and 8,000
    // becomes 0003.
    EXPECT_EQ(copies, (QStringList{"0001:10000:", "0002:9000:", "0003:8000:"})) << "copies carry no stamp";
    EXPECT_EQ(count("SELECT COUNT(*) FROM me130t WHERE ca_yymm = '202405'"), 3) << "the sources stay";

    // 5. Delete: an invoiced record stops the whole delete, naming it; the others go without it.
    f.DataSearch();
    f.View1->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("[2024-05 0003] 계산서가 발행된 Data는 삭제 할 수 없습니다."))
        << TestMessages::texts().join('|').toStdString();
    // All three rows are still there, so the two records without a stamp were not deleted ahead of
    // the refusal.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me130t WHERE ca_yymm = '202405'"), 3);
    // Unticking the stamped row leaves two ticks, which is the count the question must name.
    f.View1->setTicked(recordOf(f.View1, "0003"), false);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check된 데이터 2건을 삭제 하시겠습니까 ?"));
    EXPECT_TRUE(TestMessages::contains("삭제 되었습니다."));
    EXPECT_EQ(amountsOf("202405", "0003").section('/', 0, 0), "10000") << "the stamped record is kept";
    EXPECT_EQ(count("SELECT COUNT(*) FROM me130t WHERE ca_yymm = '202405'"), 1);

    // 6. A locked month refuses the save, the copy into it and the delete of its rows.
    lockMonth("02", "202406");
    // Counted after the copies and the delete, when one May record and three June copies stand;
    // the refusals below are measured against it.
    const int before = catvRows();
    typeRecord(f, 5000);
    // Set after typeRecord, which would put the month back to 05.
    f.ac_mnth->setEditText("06");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("2024-06월의 CATV DataBase가 잠금처리 되어 있습니다.!\r\r입력할 수 없습니다.!!"));
    // The sources are loaded from May, which is not locked, so the refusal has to come from the
    // target month in the copy box.
    f.ac_mnth->setEditText("05");
    f.DataSearch();
    f.View1->tickAll(true);
    f.Pop_copyClick();
    f.B_mnth->setEditText("06");
    TestMessages::clear();
    f.CopyBTNClick();
    EXPECT_TRUE(TestMessages::contains("2024-06월의 CATV DataBase가 잠금처리 되어 있습니다.!\r\rData를 처리 할 수 없습니다.!!"));
    EXPECT_TRUE(f.Panel1->isVisible()) << "the box stays open";
    f.ac_mnth->setEditText("06");
    f.DataSearch();
    f.View1->tickAll(true);
    f.ac_mnth->setEditText("05"); // the panel shows another month: the rows' own month counts
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("2024-06월의 CATV DataBase가 잠금처리 되어 있습니다.!\r\rData를 삭제할 수 없습니다.!!"));
    EXPECT_EQ(catvRows(), before) << "nothing written under the lock";

    f.ac_mnth->setEditText("06");
    f.DataSearch();
    f.grab().save(TestSupport::grabFile("ME230F.png"));
}

TEST_F(Me230Test, CopyBoxAsksTheSaveRightItself)
{
    // Rights apply, and the user may look but not enter on this screen.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    // The row has to name both the logged-in user and this form, or it would not concern this
    // test.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_skil, ad_inse) VALUES ('1001', 'ME230F', '1', '1', '')");
    // Written straight to the table, because this user may not save through the screen.
    makeRecord(MediaRecord::mediaTable(MediaRecord::TMediaKind::Catv), "202405", "0001", "30001", 7000);
    TME230F f;
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("05");
    f.DataSearch();
    f.View1->tickAll(true);
    f.B_year->setEditText("2024");
    f.B_mnth->setEditText("06");
    TestMessages::clear();
    // The handler is called without opening the box first, so the refusal has to come from the
    // handler and not from the button that opens the box.
    f.CopyBTNClick();
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다."));
    EXPECT_EQ(catvRows(), 1);
}

TEST_F(Me230Test, RatesOfKind11FillTheRateListAndAgencySetsTheAgencyRate)
{
    // Compared as text, "9" comes before "15" because its first character is larger, and "15"
    // before "10" by the second. The rows go in before the form is built, so they are there when
    // it reads its rates.
    for (auto [code, rate] : {std::pair{"01", "9"}, std::pair{"02", "15"}, std::pair{"03", "10"}})
        Db::exec("INSERT INTO me020t (me_kubn, me_code, me_name) VALUES ('11', :p_code, :p_name)",
                 {{":p_code", code}, {":p_name", rate}});
    TME230F f;
    f.show();
    QStringList items;
    for (int i = 0; i < f.ac_youl->count(); ++i)
        items << f.ac_youl->itemText(i);
    EXPECT_EQ(items, (QStringList{"9", "15", "10"})) << "descending as text";
    EXPECT_EQ(f.ac_youl->currentText(), "9");

    // A marker value: any recalculation started by the agency would overwrite the 1.
    f.ac_susu->setText("1");
    f.ac_dhcd->setText("B0002");
    enter(f.ac_dhcd);
    EXPECT_EQ(f.ac_dhnm->text(), "다온위성");
    // 4.5 is not among the three listed rates, so it stands as typed text in the box.
    EXPECT_EQ(f.ac_youl->currentText(), "4.5");
    EXPECT_EQ(f.ac_susu->text(), "1") << "the commission waits for the rate field to be left";
}

TEST_F(Me230Test, MediaCompanyFilterPicksAMediaCompanyAndFiltersTheGrid)
{
    const auto &t = MediaRecord::mediaTable(MediaRecord::TMediaKind::Catv);
    makeRecord(t, "202405", "0001", "30001", 1000);
    // Needs no condition while only the first record exists. The later update names 0002, or it
    // would change both.
    Db::exec("UPDATE me130t SET ca_mscd = 'B0001'");
    makeRecord(t, "202405", "0002", "30001", 2000);
    Db::exec("UPDATE me130t SET ca_mscd = 'B0002' WHERE ca_ilno = '0002'");
    TME230F f;
    f.show();
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("05");
    // Queued before Enter is pressed, because it has to run while enter() is still inside the
    // look-up; the lines after enter() are reached once a client is picked.
    QTimer::singleShot(0, [] {
        // The cast gives null both when no such form is open and when it is of another type.
        auto *p = qobject_cast<TSRclcdF *>(TLoad::xGetForm("TSRclcdF"));
        ASSERT_NE(p, nullptr) << "the client look-up opened";
        EXPECT_TRUE(p->ckB->isChecked()) << "for media companies";
        p->searchBox()->setText("다온");
        QTest::keyClick(p->searchBox(), Qt::Key_Return);
        ASSERT_GE(p->grid()->locate({"ad_clcd"}, {"B0002"}), 0) << "B0002 is listed";
        // Return on the table takes the current row, which the search has brought to B0002.
        QTest::keyClick(p->grid()->tableView(), Qt::Key_Return);
    });
    enter(f.ac_mscd2);
    EXPECT_EQ(f.ac_mscd2->text(), "B0002");
    EXPECT_EQ(f.ac_msnm2->text(), "다온위성");
    f.DataSearch();
    // Both records are in May, so one row shows that the company filter, and not the month, left
    // out 0001.
    ASSERT_EQ(f.View1->recordCount(), 1);
    EXPECT_EQ(f.View1->value(0, "CA_ILNO").toString(), "0002");
}
