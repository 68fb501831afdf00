// The tax-invoice register screen: a user lists a month's register rows by kind, deletes
// ticked rows and so releases exactly the records that carry their stamps; a delete whose
// third row fails leaves all three rows and their stamps.

#include "tests/media/MediaFixture.h"

#include "core/PublicFuncMedia.h"
#include "core/grid/Grid.h"
#include "core/tax/TaxRegister.h"
#include "media/tax/ME229P.h"
#include "media/YearMonthBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace MediaTest;

namespace {

// Both tests start from the same five register rows, four in May 2024 and one in June, plus the
// media records that carry their stamps. The helpers tick kinds and read the grid as a user would,
// while the results of a delete are checked by querying the tables directly, so they do not depend
// on what the screen shows.
class TaxRegisterScreenTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        // Must be set before a test builds the screen: its period opens on this month, 202405,
        // which keeps the June row out of the lists.
        PublicVar().SessionLoginDate = "2024-05-31";
        seedCatvMasters();
        // Confirms the delete question, so a sent DELETE runs through without a user.
        TestMessages::setDefaultAnswer(true);
        // A trust TV invoice over two broadcast records, an ordinary CATV invoice, a
        // production invoice, and an entry whose letter names no table.
        entry("M", "2024-05-31", "0001", "2", "B", 1000.4, 100.3);
        entry("M", "2024-05-31", "0002", "1", "D", 5000, 500);
        // Shares date and number with the trust TV row, so both have the stamp 2024-05-31-0001. A
        // delete that matched on the stamp alone would release the other row's record too.
        entry("T", "2024-05-31", "0001", "1", "9", 7000, 700);
        entry("M", "2024-05-30", "0003", "2", "Z", 100, 10);
        entry("M", "2024-06-01", "0001", "2", "B", 1, 0); // another month
        const QString tv = TaxRegister::invoiceStamp("2024-05-31", "0001");
        // Both stamp columns are filled: the trust invoice must clear bm_blhn, and 'kept' in
        // bm_blsu shows whether the wrong column was touched.
        for (const char *ilno : {"0001", "0002"})
            Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_blhn, bm_blsu) VALUES ('202405', :p_i, '1', "
                     ":p_s, 'kept')",
                     {{":p_i", QString::fromLatin1(ilno)}, {":p_s", tv}});
        Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_blhn) VALUES ('202405', '0003', '1', 'other')");
        // An ordinary invoice has its stamp in the _blsu column, where the trust invoice uses
        // _blhn.
        Db::exec("INSERT INTO me130t (ca_yymm, ca_ilno, ca_blsu) VALUES ('202405', '0001', :p)",
                 {{":p", TaxRegister::invoiceStamp("2024-05-31", "0002")}});
        Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_blhn) VALUES ('T202405001', '0', '01', :p)",
                 {{":p", tv}});
        // The letter Z leads to no table, yet the delete still has to clear this stamp in me150t.
        Db::exec("INSERT INTO me150t (oy_yymm, oy_ilno, oy_blhn) VALUES ('202405', '0001', :p)",
                 {{":p", TaxRegister::invoiceStamp("2024-05-30", "0003")}});
    }
    static void entry(const QString &cgkb, const QString &date, const QString &ilno, const QString &txgb,
                      const QString &mekb, double amnt, double amvt)
    {
        Db::exec("INSERT INTO metaxt (tx_cgkb, tx_date, tx_ilno, tx_txgb, tx_mekb, tx_clcd, tx_brcd, tx_mscd, tx_amnt, "
                 "tx_amvt, tx_fmk1) VALUES (:p_cgkb, :p_date, :p_ilno, :p_txgb, :p_mekb, 'A0001', '001', 'B0001', "
                 ":p_amnt, :p_amvt, '5월 광고비')",
                 {{":p_cgkb", cgkb}, {":p_date", date}, {":p_ilno", ilno}, {":p_txgb", txgb}, {":p_mekb", mekb},
                  {":p_amnt", amnt}, {":p_amvt", amvt}});
    }
    // Sets every item, not just the named ones, so no tick survives from an earlier case. A name
    // the box does not hold is ignored and shows up later as a wrong list.
    static void tick(TME229F &f, const QStringList &kinds)
    {
        for (int i = 0; i < f.ac_mekb->count(); ++i)
            f.ac_mekb->setChecked(i, kinds.contains(f.ac_mekb->itemText(i)));
    }
    // Gives each row as key:kind, the key being date and number run together, as in
    // "2024-05-310001:TV". Sorting makes the result independent of the grid's order, so expected
    // lists must be written in sorted order.
    static QStringList listed(TME229F &f)
    {
        QStringList out;
        for (int r = 0; r < f.View1->rowCount(); ++r)
            out << f.View1->value(r, "TKEY").toString() + ":" + f.View1->value(r, "MEKBNM").toString();
        out.sort();
        return out;
    }
    static int registerRows() { return count("SELECT COUNT(*) FROM metaxt"); }
    static QString messages() { return TestMessages::texts().join(" | "); }
};

} // namespace

TEST_F(TaxRegisterScreenTest, KindsListTheirRowsAndADeleteReleasesExactlyItsRecords)
{
    TME229F f;
    f.resize(1300, 500);
    f.show();
    EXPECT_EQ(f.windowTitle(), "전자세금계산서조회삭제(ME229F)");
    tick(f, {});
    f.SearchBTNClick();
    EXPECT_TRUE(TestMessages::contains("매체구분을 선택 Check 해 주세요"));
    EXPECT_FALSE(f.searched());

    // The first case shows that 전체 overrides CATV and also lists the row whose kind has no name;
    // the last shows that 제작 overrides CATV and switches to the production rows.
    struct Case {
        QStringList kinds;
        QStringList rows;
    } cases[] = {
        {{"전체", "CATV"}, {"2024-05-300003: ", "2024-05-310001:TV", "2024-05-310002:CATV"}},
        {{"CATV"}, {"2024-05-310002:CATV"}},
        {{"전파", "인쇄"}, {"2024-05-310001:TV"}},
        {{"제작", "CATV"}, {"2024-05-310001:제작"}},
    };
    for (const Case &c : cases) {
        tick(f, c.kinds);
        f.SearchBTNClick();
        EXPECT_EQ(listed(f), c.rows) << c.kinds.join(',').toStdString();
    }
    EXPECT_EQ(f.period->yymm(), "202405") << "the login date's month";

    tick(f, {"전파"});
    f.SearchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 1);
    // The sum is 1100.7, so rounding instead of cutting would show 1,101.
    EXPECT_EQ(f.View1->displayText(0, f.View1->columnIndex("TOTL")), "1,100") << "Floor(1000.4 + 100.3)";
    EXPECT_EQ(f.View1->value(0, "TXGB").toString(), "위수탁");
    EXPECT_EQ(f.View1->value(0, "CLNM").toString(), "한빛상사");
    EXPECT_EQ(f.View1->value(0, "BRNM").toString(), "봄신상");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("삭제할 Data를 Check 해 주세요"));
    f.View1->setTicked(0, true);
    f.grab().save(TestSupport::grabFile("ME229F.png"));
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check한 전자세금계산서 데이터 1건을 삭제 하시겠습니까 ?")) << messages().toStdString();
    EXPECT_TRUE(TestMessages::contains("삭제 되었습니다."));
    // COALESCE is needed because a null in a concatenation makes the whole text null, and LIST
    // would then drop that record from the result.
    EXPECT_EQ(rowText("SELECT LIST(bm_ilno || '=' || COALESCE(bm_blhn, 'null') || '/' || COALESCE(bm_blsu, 'null'), "
                      "',') FROM (SELECT * FROM me110t ORDER BY bm_ilno)"),
              "0001=null/kept,0002=null/kept,0003=other/null")
        << "the trust stamps are released, the commission stamps and other records stay";
    EXPECT_EQ(rowText("SELECT cg_blhn FROM tr121t"), "2024-05-31-0001") << "production carries its own register row";
    EXPECT_EQ(f.View1->rowCount(), 0) << "searched again";
    // Five rows were seeded and one is deleted; the count covers all months and kinds.
    EXPECT_EQ(registerRows(), 4);

    // The production row and the row without a table, each released where its stamp stands.
    tick(f, {"제작"});
    f.SearchBTNClick();
    f.View1->tickAll(true);
    send(f, "DELETE");
    EXPECT_TRUE(Db::scalar("SELECT cg_blhn FROM tr121t").isNull());
    tick(f, {"전체"});
    f.SearchBTNClick();
    // Ordinary invoice 0002 and the Z row 0003 remain in May; the next delete handles both types
    // in one run.
    ASSERT_EQ(f.View1->rowCount(), 2);
    f.View1->tickAll(true);
    send(f, "DELETE");
    EXPECT_TRUE(Db::scalar("SELECT oy_blhn FROM me150t").isNull()) << messages().toStdString();
    EXPECT_TRUE(Db::scalar("SELECT ca_blsu FROM me130t").isNull());
    EXPECT_EQ(registerRows(), 1) << "only the other month's row is left";
}

TEST_F(TaxRegisterScreenTest, ADeleteWhoseThirdRowFailsLeavesAllThreeRowsAndStamps)
{
    // The third row carries a type the undo does not know.
    entry("M", "2024-05-29", "0004", "7", "D", 1, 0);
    // With 0004 added, TV and CATV together list three rows: 0001 and 0002, which can be undone,
    // and 0004, which cannot.
    TME229F f;
    tick(f, {"전파", "CATV"});
    f.SearchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 3);
    ASSERT_GE(f.View1->locate({"ILNO"}, {"0004"}), 0);
    f.View1->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::texts().join('|').contains("처리실패.")) << messages().toStdString();
    EXPECT_EQ(registerRows(), 6);
    // Both records of the trust invoice must still be stamped, so whatever was released before the
    // failure has been rolled back.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me110t WHERE bm_blhn = '2024-05-31-0001'"), 2);
    EXPECT_EQ(rowText("SELECT ca_blsu FROM me130t"), "2024-05-31-0002");
    // The ticks stay, so the user can see which rows the failed delete covered.
    EXPECT_EQ(f.View1->tickCount(), 3) << "the grid is not refreshed";
}
