// Digital placements as a user enters them: the advertising cost and the media cost with
// their VATs, the media commission on the media cost, the markup commission on the
// advertising cost, the rep company and the "미청구" flags; the pricing cases in one table;
// the copy without stamps, the delete that keeps an invoiced record, and the month lock.

#include "tests/media/MediaFixture.h"

#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "media/entry/DigitalRecord.h"
#include "media/entry/ME236P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using namespace MediaTest;

namespace {

// Joins the 17 stored columns of one record with '/', so one comparison covers the whole row. The
// order of the SELECT is the order of the expected texts, and the kind has to stay first, because
// a later check cuts it out with section('/', 0, 0).
QString row(const QString &yymm, const QString &ilno)
{
    // The two COALESCEd columns read as empty text when null, so a record without either ends in
    // "//".
    const QString sql = QStringLiteral("SELECT dt_kubn, dt_amnt, dt_amvt, dt_wjmt, dt_wjvt, dt_youl, dt_susu, dt_suvt, dt_mkul, "
                           "dt_mksu, dt_rpcd, dt_cgku, dt_rpku, dt_exec, dt_seqn, COALESCE(dt_adno, ''), "
                           "COALESCE(dt_sgno, '') FROM me170t WHERE dt_yymm = :p_yymm AND dt_ilno = :p_ilno");
    const TBinds binds = {{":p_yymm", yymm}, {":p_ilno", ilno}};
    return rowText(sql, binds);
}

class DigitalTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
        // The product is made with B0001, which typeRecord never types; the first test expects it
        // in ac_mscd after Enter on 60001.
        makeMediaCode("60001", "나래검색광고", "B0001");
        makeClient("B0003", "미디어렙");
        TestMessages::setDefaultAnswer(true);
    }
    // Types a whole record in screen order. Setting a text only changes the field; the Enter or
    // exit call after it runs the screen's handling. Both costs come before the rates, since the
    // markup is taken from the advertising cost and the commission from the media cost.
    static void typeRecord(TME236F &f)
    {
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText("05");
        f.ac_kubn->setEditText("DA");
        f.ac_clcd->setText("A0001");
        enter(f.ac_clcd);
        f.ac_brcd->setText("001");
        enter(f.ac_brcd);
        f.ac_sjnm->setText("봄 검색광고");
        f.CB_cg->setChecked(true);
        f.ac_aenm->setText("홍길동");
        enter(f.ac_aenm);
        f.ac_mecd->setText("60001");
        enter(f.ac_mecd);
        enter(f.ac_mscd);
        f.ac_rpcd->setText("B0003");
        enter(f.ac_rpcd);
        f.ac_stdt->setText("2024-05-03");
        enter(f.ac_stdt);
        // The odd 1 leaves fractions to drop: the VAT is 100,000.1 and the 3.5 % markup
        // 35,000.035, shown as 100,000 and 35,000.
        f.ac_amnt->setText("1000001");
        enter(f.ac_amnt);
        f.ac_wjmt->setText("800000");
        enter(f.ac_wjmt);
        f.ac_mkul->setEditText("3.5");
        f.ac_mkulExit();
        f.ac_youl->setEditText("10");
        f.ac_youlExit();
        enter(f.ac_susu);
    }
};

} // namespace

// The steps build on one form and one table: the record saved first is the one changed, stamped,
// copied and then refused for deletion.
TEST_F(DigitalTest, UserEntersCopiesAndDeletesDigitalRecords)
{
    TME236F f;
    f.resize(1400, 760);
    f.show();
    EXPECT_EQ(f.windowTitle(), "디지털광고 관리(ME236F)");
    typeRecord(f);
    EXPECT_EQ(f.ac_cgcd->text(), "A0001");
    EXPECT_EQ(f.ac_mscd->text(), "B0001");
    EXPECT_EQ(f.ac_rpnm->text(), "미디어렙");
    // Neither this date nor the end date was typed; both are expected on the last day of the
    // month.
    EXPECT_EQ(f.ac_cgdt->text(), "2024-05-31");
    EXPECT_EQ(f.ac_endt->text(), "2024-05-31");
    EXPECT_EQ(f.ac_amvt->text(), "100,000");
    EXPECT_EQ(f.ac_wjvt->text(), "80,000");
    EXPECT_EQ(f.ac_mksu->text(), "35,000") << "3.5 % of 1,000,001, on the advertising cost";
    EXPECT_EQ(f.ac_susu->text(), "80,000") << "10 % of the media cost";
    EXPECT_EQ(f.ac_suvt->text(), "8,000");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다.")) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(row("202405", "0001"), "DA/1000001/100000/800000/80000/10/80000/8000/3.5/35000/B0003/1/0/집행/1//");
    ASSERT_EQ(f.View1->recordCount(), 1);
    // 80,000 of media commission plus 35,000 of markup.
    EXPECT_EQ(f.View1->value(0, "SUSUALL").toDouble(), 115000) << "media and markup commission";

    // A change of the loaded record keeps its rep and flags.
    f.View1CellClick(0);
    EXPECT_EQ(f.entryPanel->title(), "수정");
    EXPECT_TRUE(f.CB_cg->isChecked());
    EXPECT_EQ(f.ac_rpcd->text(), "B0003");
    EXPECT_EQ(f.ac_mkul->currentText(), "3.5");
    f.ac_kubn->setEditText("키워드");
    send(f, "SAVE");
    EXPECT_EQ(row("202405", "0001").section('/', 0, 0), "키워드");

    // A copy keeps kind and amounts and carries no stamp, into a month the lock would close.
    Db::exec("UPDATE me170t SET dt_sgno = '2024-05-31-0001'");
    // The lock is set before the copy, so the row found in 202406 afterwards shows that copying
    // goes through where the typed save below is refused.
    lockMonth("33", "202406");
    f.DataSearch();
    f.View1->tickAll(true);
    f.Pop_copyClick();
    f.B_year->setEditText("2024");
    f.B_mnth->setEditText("06");
    f.CopyBTNClick();
    // The source carries a dt_sgno by now, so the empty last part shows that the stamp stayed
    // behind.
    EXPECT_EQ(row("202406", "0001"), "키워드/1000001/100000/800000/80000/10/80000/8000/3.5/35000/B0003/1/0/집행/1//");

    // The invoiced record is not deleted; a locked month refuses the save.
    f.DataSearch();
    f.View1->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("위수탁 계산서를 발행했습니다. 처리 할 수 없습니다"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me170t WHERE dt_yymm = '202405'"), 1);
    send(f, "ADD");
    f.ac_mnth->setEditText("06");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("2024-06월의 디지털 DataBase가 잠금처리 되어 있습니다.!\r\r입력할 수 없습니다.!!"));
    // The two rows are the May record and its June copy; the refused save added none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me170t"), 2);

    f.ac_mnth->setEditText("05");
    f.DataSearch();
    f.grab().save(TestSupport::grabFile("ME236F.png"));
}

TEST_F(DigitalTest, PricingRoundsAndFloorsTheExactDecimalResult)
{
    struct Case {
        const char *what;
        double got, expected;
    };
    using namespace Digital;
    using MediaRecord::commissionOf;
    using MediaRecord::vatOf;
    // 35 separates the two VAT roundings: 3.5 becomes 4 when halves go to even and 3 when floored,
    // while 25 gives 2 either way. A product held just under 910 would floor to 909, hence the
    // 7,000 case.
    const Case cases[] = {
        {"media cost 25: VAT halves to even", roundedVatOf(25, false), 2},
        {"media cost 35: VAT halves to even", roundedVatOf(35, false), 4},
        {"advertising cost 25: VAT floored", vatOf(25, false), 2},
        {"advertising cost 35: VAT floored", vatOf(35, false), 3},
        {"rate 10 on 12,345", commissionOf(12345, 10, false), 1234},
        {"its VAT", roundedVatOf(1234, false), 123},
        {"markup 3.5 % of 1,000,001", markupOf(1000001, 3.5, false), 35000},
        {"markup 13 % of 7,000, not 909", markupOf(7000, 13, false), 910},
        {"invoice: no markup", markupOf(1000001, 3.5, true), 0},
        {"invoice: no media cost VAT", roundedVatOf(800000, true), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    // Invoice ticked: Enter in the advertising cost zeroes its VAT and the media commission.
    TME236F f;
    // Both fields start above zero, so the zeros checked below must come from the Enter.
    f.ac_susu->setText("5");
    f.ac_suvt->setText("1");
    f.ac_invo->setChecked(true);
    f.ac_amnt->setText("1000");
    enter(f.ac_amnt);
    EXPECT_EQ(f.ac_amvt->text(), "0");
    EXPECT_EQ(f.ac_susu->text(), "0");
    EXPECT_EQ(f.ac_suvt->text(), "0");
}

TEST_F(DigitalTest, SaveRefusesInTheScreensOrder)
{
    TME236F f;
    // A full record is typed first; each case then spoils a single field, so the expected message
    // belongs to that field.
    typeRecord(f);
    struct Case {
        const char *what;
        std::function<void()> change;
        const char *message;
    };
    // The changes run no Enter or exit, so the save itself has to meet the unknown codes and the
    // unreadable rate.
    const Case cases[] = {
        {"no kind", [&f] { f.ac_kubn->setEditText(""); }, "구분 값이 부족 합니다. "},
        {"no campaign", [&f] { f.ac_sjnm->clear(); }, "캠페인명이 없습니다. "},
        {"an unknown product", [&f] { f.ac_mecd->setText("69999"); }, "상품명 코드가 DataBase에 없습니다"},
        {"an unknown rep", [&f] { f.ac_rpcd->setText("B9999"); }, "랩사 코드가 DataBase에 없습니다"},
        {"a bad markup rate", [&f] { f.ac_mkul->setEditText("abc"); }, "처리실패."},
    };
    for (const Case &c : cases) {
        // Typing everything again restores the field spoiled by the case before.
        typeRecord(f);
        c.change();
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains(QString::fromUtf8(c.message))) << c.what << ": "
                                                                          << TestMessages::texts().join('|').toStdString();
        // The count covers the whole table and stays 0 through the loop, so a row saved by one
        // case would fail the later ones too.
        EXPECT_EQ(count("SELECT COUNT(*) FROM me170t"), 0) << c.what;
    }
}
