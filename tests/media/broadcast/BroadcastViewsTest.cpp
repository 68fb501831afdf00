// The broadcast views: a user corrects one row's VAT by hand on the manual screen (subtotals
// and footer counted once, a locked month refused), then reads the trust result of a rep by
// media company and the commission of each item for the month.

#include "tests/media/MediaFixture.h"

#include "core/grid/Grid.h"
#include "media/broadcast/BroadcastViews.h"
#include "media/broadcast/ME214P.h"
#include "media/broadcast/ME215P.h"
#include "media/broadcast/ME256P.h"
#include "media/YearMonthBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace MediaTest;

namespace {

// Plants rows in me110t and works three broadcast screens like a user: set the period boxes, run
// the search, then read grid cells, footers and messages, and for the manual VAT screen the stored
// row too. A row here carries only the columns that vary; insert derives or fixes the rest. The
// values are given by position, so their order matters: kind 1 is TV and 2 radio, "D" marks DMB
// and "*" a direct deal. The expected totals are worked out from these rows, so changing one
// amount shifts subtotals, footers and rates further down.
struct TViewRow {
    QString ilno, clcd, mscd, mekb, dmba, jick, rscd;
    double amnt, susu;
};
// Both VAT columns are a tenth of their amounts: 1,000,000 with commission 135,000 gets 100,000
// and 13,500. The advertiser is also the billing party, which is why the code is bound twice.
// Brand 001 is fixed, though the fixture creates it for A0001 only.
void insert(const TViewRow &r, const QString &yymm = "202405")
{
    Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_clcd, bm_brcd, bm_mscd, bm_mekb, bm_dmba, bm_jick, bm_rscd, "
             "bm_amnt, bm_amvt, bm_susu, bm_suvt, bm_cgcd, bm_mecd) VALUES (:p_yymm, :p_ilno, :p_clcd, '001', :p_mscd, "
             ":p_mekb, :p_dmba, :p_jick, :p_rscd, :p_amnt, :p_amvt, :p_susu, :p_suvt, :p_clcd2, '10001')",
             {{":p_yymm", yymm}, {":p_ilno", r.ilno}, {":p_clcd", r.clcd}, {":p_mscd", r.mscd}, {":p_mekb", r.mekb},
              {":p_dmba", r.dmba}, {":p_jick", r.jick}, {":p_rscd", r.rscd}, {":p_amnt", r.amnt},
              {":p_amvt", r.amnt / 10}, {":p_susu", r.susu}, {":p_suvt", r.susu / 10}, {":p_clcd2", r.clcd}});
}

// Adds to the CATV masters what the broadcast views look up: a third advertiser, two more
// companies, medium 10001 and rep 1000. No client row is made for B0099, which a test relies on.
class BroadcastViewsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        seedCatvMasters();
        makeClient("A0003", "세번째광고주");
        makeClient("B0003", "미디어렙");
        makeClient("B0004", "O'Neil [방송]");
        makeMediaCode("10001", "한빛TV", "B0001");
        Db::exec("INSERT INTO repsdb (re_code, re_rsnm, re_mscd) VALUES ('1000', '한빛렙', 'B0003')");
        // Questions the screens ask are answered with yes, so the tests need not queue answers.
        TestMessages::setDefaultAnswer(true);
    }
    // The messages shown so far in one line, for the output of a failed check.
    static QString messages() { return TestMessages::texts().join(" | "); }
};

} // namespace

TEST_F(BroadcastViewsTest, UserCorrectsOneRowsVatWithSubtotalsCountedOnce)
{
    insert({"0001", "A0001", "B0001", "1", "", "", "1000", 1000000, 135000});
    insert({"0002", "A0001", "B0001", "2", "D", "", "1000", 500000, 65000});
    insert({"0003", "A0003", "B0002", "1", "", "*", "", 200000, 30000});
    TME256F f;
    f.resize(1300, 600);
    f.show();
    EXPECT_EQ(f.windowTitle(), "전파 부가세 변경(ME256F)");
    f.period->year->setEditText("2024");
    f.period->month->setEditText("05");
    f.DataSearch();
    ASSERT_EQ(f.View1->rowCount(), 5) << "three details and two subtotals";
    // Sort letter plus serial gives the layout in one string: a detail reads A0001, a subtotal
    // just B, its serial being blank. Each advertiser's details are followed by its subtotal.
    QStringList order;
    for (int r = 0; r < f.View1->rowCount(); ++r)
        order << f.View1->value(r, "SRT").toString() + f.View1->value(r, "ILNO").toString().trimmed();
    EXPECT_EQ(order.join(','), "A0001,A0002,B,A0003,B");
    EXPECT_EQ(f.View1->value(2, "MENM").toString(), "[소      계]");
    // 1,000,000 and 500,000 of advertiser A0001; the 200,000 of A0003 belongs to the next
    // subtotal.
    EXPECT_EQ(f.View1->value(2, "AMNT").toDouble(), 1500000);
    EXPECT_EQ(f.View1->value(1, "DMB").toString(), "DMB");
    EXPECT_EQ(f.View1->value(1, "MEKU").toString(), "Radio");
    EXPECT_EQ(f.View1->value(0, "MEKU").toString(), "TV");
    EXPECT_EQ(f.View1->value(0, "DMB").toString(), "");
    EXPECT_EQ(f.View1->value(0, "RSNM").toString(), "한빛렙");
    EXPECT_EQ(f.View1->value(0, "MENM").toString(), "한빛TV");
    // 1,000,000 + 500,000 + 200,000. Adding the two subtotal rows as well would double it to
    // 3,400,000.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("AMNT")).toDouble(), 1700000) << "each amount once";
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("SUSU")).toDouble(), 230000);

    // A subtotal row fills nothing; a detail row fills the panel.
    f.View1CellClick(2);
    EXPECT_TRUE(f.ac_ilno->text().isEmpty());
    f.View1CellClick(0);
    EXPECT_EQ(f.ac_ilno->text(), "0001");
    EXPECT_EQ(f.ac_amnt->text(), "1,000,000");
    // Values that no rule would compute from 1,000,000, so any recalculation on saving would show
    // in the stored row. The thousands separator must be dropped on the way to the database.
    f.ac_amvt->setText("99,999");
    f.ac_susu->setText("0");
    f.ac_suvt->setText("1");
    f.grab().save(TestSupport::grabFile("ME256F.png"));
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정되었습니다.")) << messages().toStdString();
    EXPECT_EQ(rowText("SELECT bm_amvt, bm_susu, bm_suvt, bm_amnt FROM me110t WHERE bm_ilno = '0001'"),
              "99999/0/1/1000000") << "stored as typed, nothing recomputed";
    EXPECT_TRUE(f.ac_ilno->text().isEmpty()) << "the panel is cleared";
    EXPECT_EQ(f.View1->focusedValue("ILNO").toString(), "0001") << "the saved row is selected again";
    // 230,000 less the 135,000 that was set to 0, so the grid shows the table as it is after the
    // save.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("SUSU")).toDouble(), 95000);

    // Empty fields, then a locked month: refused, nothing written.
    TestMessages::clear();
    // The save before cleared the panel, so this one has nothing to write and stops at the missing
    // year.
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("년도가 부족합니다")) << messages().toStdString();
    lockMonth("01", "202405");
    // The panel has to be filled again first, or the save would stop at the missing year and never
    // reach the lock.
    f.View1CellClick(0);
    f.ac_susu->setText("5");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("전파 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"));
    EXPECT_EQ(f.ac_susu->text(), "5") << "the fields keep the typed values";
    // The 0 of the first save, not the 5 just typed.
    EXPECT_EQ(rowText("SELECT bm_susu FROM me110t WHERE bm_ilno = '0001'"), "0");
}

// A row whose ad-cost or commission invoice was issued keeps its amounts: the stamp test
// names the invoice and nothing is written; an unstamped row of the month still saves.
TEST_F(BroadcastViewsTest, ManualVatLeavesRowsWithAnIssuedInvoice)
{
    // Three rows alike but for their stamps: the first gets the ad-cost invoice, the second the
    // commission invoice, and the third stays unstamped to show that the same input does save.
    insert({"0001", "A0001", "B0001", "1", "", "", "1000", 100000, 135000});
    insert({"0002", "A0001", "B0001", "1", "", "", "1000", 100000, 135000});
    insert({"0003", "A0001", "B0001", "1", "", "", "1000", 100000, 135000});
    Db::exec("UPDATE me110t SET bm_amvt = 13500, bm_suvt = 13500");
    Db::exec("UPDATE me110t SET bm_blhn = '202405-01' WHERE bm_ilno = '0001'");
    Db::exec("UPDATE me110t SET bm_blsu = '202405-02' WHERE bm_ilno = '0002'");
    TME256F f;
    f.period->year->setEditText("2024");
    f.period->month->setEditText("05");
    f.DataSearch();
    // The stored text is VAT, commission and commission VAT. A refused row keeps all three old
    // values, even where only one of the two invoices was issued.
    const struct {
        const char *ilno, *message, *stored;
    } cases[] = {{"0001", "위수탁 계산서를 발행했습니다. 처리 할 수 없습니다 ", "13500/135000/13500"},
                 {"0002", "수수료 계산서를 발행했습니다. 처리 할 수 없습니다 ", "13500/135000/13500"},
                 {"0003", "수정되었습니다.", "0/1/0"}};
    for (const auto &c : cases) {
        // Rows are found by serial, not by position, so the case does not depend on how the grid
        // is sorted after the search or a save.
        f.View1CellClick(f.View1->locate({"ILNO"}, {QString::fromLatin1(c.ilno)}));
        // Stops here if the click did not load the row, since the save would then test another
        // record or an empty panel.
        ASSERT_EQ(f.ac_ilno->text(), c.ilno);
        // All three typed values differ from the stored ones, so a partial write would be seen
        // too.
        f.ac_amvt->setText("0");
        f.ac_susu->setText("1");
        f.ac_suvt->setText("0");
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains(QString::fromUtf8(c.message))) << c.ilno << ": " << messages().toStdString();
        EXPECT_EQ(rowText(QStringLiteral("SELECT bm_amvt, bm_susu, bm_suvt FROM me110t WHERE bm_ilno = '%1'").arg(QLatin1String(c.ilno))),
                  c.stored)
            << c.ilno;
    }
}

// The grid has one block of six lines, A to F, per advertiser, a block of its own for DMB, and one
// for the grand totals. Five columns lead up to TOTAL, and one column per media company follows,
// so 6 + 3 = 9 here.
TEST_F(BroadcastViewsTest, TrustResultTotalsEqualTheirCompanyColumnsAndAHandCount)
{
    // Two advertisers of rep 1000: TV and radio at two companies, a DMB row, a direct deal,
    // and rows of another rep and month that count nowhere.
    insert({"0001", "A0001", "B0001", "1", "", "", "1000", 1000000, 135000});
    insert({"0002", "A0001", "B0004", "1", "", "", "1000", 300000, 40500});
    insert({"0003", "A0001", "B0001", "2", "", "", "1000", 200000, 27200});
    insert({"0004", "A0001", "B0004", "1", "D", "", "1000", 400000, 52000});
    insert({"0005", "A0003", "B0004", "2", "", "", "1000", 100000, 13600});
    insert({"0006", "A0003", "B0001", "1", "", "*", "1000", 900000, 90000}); // direct deal
    insert({"0007", "A0003", "B0001", "1", "", "", "2000", 800000, 80000});  // another rep
    insert({"0008", "A0003", "B0099", "1", "", "", "1000", 50000, 5000});    // no client row
    insert({"0001", "A0003", "B0001", "1", "", "", "1000", 700000, 70000}, "202406");

    TME214F f;
    f.resize(1300, 700);
    f.show();
    TestMessages::clear();
    // The empty period is reported before the missing rep, so the boxes are filled one after the
    // other to bring up each message.
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains("년도가 없습니다"));
    f.period->year->setEditText("2024");
    f.period->month->setEditText("05");
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains("Rep사가 기록되지 않았습니다"));
    f.ac_rscd->setText("1000");
    f.ProcessBTNClick();
    const TrustResult::TResult &r = f.result();
    ASSERT_EQ(r.companies.size(), 3);
    EXPECT_EQ(r.companies[0].caption, "나래케이블");
    EXPECT_EQ(r.companies[1].caption, "O'Neil [방송]") << "a name with a quote and a bracket is a caption";
    EXPECT_EQ(r.companies[2].caption, "B0099") << "a company without a client row shows its code";
    ASSERT_EQ(f.View1->rowCount(), 24) << "A0001, A0001 DMB, A0003 and the grand totals, six rows each";
    EXPECT_EQ(f.View1->columnCount(), 9);
    EXPECT_EQ(f.View1->column(6).caption, "나래케이블");

    auto row = [&](int r) {
        QStringList v;
        for (int c = 0; c < f.View1->columnCount(); ++c)
            v << f.View1->displayText(r, c);
        return v.join('|');
    };
    // Holds for every line, the grand totals included: what stands in TOTAL is the sum of the
    // company columns from index 6 on.
    for (int i = 0; i < f.View1->rowCount(); ++i) {
        double companies = 0;
        for (int c = 6; c < f.View1->columnCount(); ++c)
            companies += f.View1->value(i, c).toDouble();
        EXPECT_DOUBLE_EQ(f.View1->value(i, "TOTAL").toDouble(), companies) << row(i).toStdString();
    }
    // By hand: A0001 ordinary TV 1,300,000 (B0001 1,000,000, B0004 300,000); radio 200,000.
    EXPECT_EQ(row(0), "|A0001|한빛상사|A|TV인정|1,300,000|1,000,000|300,000|");
    EXPECT_EQ(row(3), "|A0001|한빛상사|D|RD수수료|27,200|27,200||");
    EXPECT_EQ(row(8), "|A0003|세번째광고주|C|RD인정|100,000||100,000|") << "no direct deal, no other rep";
    // Radio 100,000 at B0004 and TV 50,000 at B0099. The direct deal over 900,000 is left out, and
    // so are the other rep's 800,000 and the 700,000 of June.
    EXPECT_EQ(row(10), "|A0003|세번째광고주|E|신탁계|150,000||100,000|50,000");
    EXPECT_EQ(row(12), "D|A0001|한빛상사|A|TV인정|400,000||400,000|") << "the DMB block after the ordinary ones";
    // Ordinary TV and DMB together: 1,300,000 + 50,000 + 400,000. For B0004 that is 300,000 +
    // 400,000.
    EXPECT_EQ(row(18), "X|XXXX|[총    계]|A|TV광고비|1,750,000|1,000,000|700,000|50,000");
    // TV 1,750,000 plus radio 300,000, the latter from 200,000 at B0001 and 100,000 at B0004.
    EXPECT_EQ(row(22), "X|XXXX|[총    계]|E|광고비계|2,050,000|1,200,000|800,000|50,000");
    // 135,000 + 40,500 + 27,200 + 52,000 + 13,600 + 5,000, the commissions of the six rows that
    // count.
    EXPECT_EQ(row(23), "X|XXXX|[총    계]|F|수수료계|273,300|162,200|106,100|5,000");
    f.grab().save(TestSupport::grabFile("ME214F.png"));

    // An advertiser filter keeps its rows only; an empty month shows no rows.
    f.ac_clcd->setText("A0003");
    f.ProcessBTNClick();
    // The block of A0003 and the grand totals, six lines each; it has no DMB row that counts.
    EXPECT_EQ(f.View1->rowCount(), 12);
    f.period->month->setEditText("07");
    f.ProcessBTNClick();
    EXPECT_EQ(f.View1->rowCount(), 0);
    // Without rows there are no companies, so the columns of the earlier run must go and the six
    // fixed ones remain.
    EXPECT_EQ(f.View1->columnCount(), 6);
}

// The rate is commission by amount in percent, shown with two decimals: 135,000 of 1,000,000 is
// 13.50. Rates above 100 or below 0 are shown as they are, and an amount of 0 gives an empty cell,
// as there is nothing to divide by.
TEST_F(BroadcastViewsTest, CommissionPerItemShowsRatesOfAnySizeAndTotalsByFilter)
{
    insert({"0001", "A0001", "B0001", "1", "", "", "1000", 1000000, 135000});
    insert({"0002", "A0001", "B0001", "2", "", "", "1000", 300000, 0});
    insert({"0003", "A0001", "B0001", "3", "", "", "1000", 0, 5000});
    insert({"0004", "A0003", "B0001", "1", "", "*", "", 1000, 25000}); // 2,500 %
    insert({"0005", "A0003", "B0001", "1", "", "", "", 1000, -15000}); // -1,500 %
    struct Case {
        double susu, amnt;
        QString shown;
    } rates[] = {{135000, 1000000, "13.50"}, {0, 300000, "0.00"}, {5000, 0, ""}, {25000, 1000, "2500.00"},
                 {-15000, 1000, "-1500.00"}, {1, 3, "33.33"}, {2, 3, "66.67"}};
    // The real rate column of the screen, taken as the last one, so that its own number format is
    // tested.
    TGridColumn rate = CommissionItems::columns().last();
    for (const Case &c : rates)
        EXPECT_EQ(TGridFormat::displayText(CommissionItems::rateOf(c.susu, c.amnt), rate), c.shown)
            << c.susu << "/" << c.amnt;

    TME215F f;
    f.resize(1200, 500);
    f.show();
    f.period->year->setEditText("2024");
    f.period->month->setEditText("05");
    f.ProcessBTNClick();
    QStringList lines;
    for (int r = 0; r < f.View1->rowCount(); ++r)
        lines << f.View1->displayText(r, f.View1->columnIndex("CLNM")) + "/" +
                     f.View1->displayText(r, f.View1->columnIndex("BRNM")) + "/" +
                     f.View1->displayText(r, f.View1->columnIndex("MEKU")) + "/" +
                     f.View1->displayText(r, f.View1->columnIndex("SUSU")) + "/" +
                     f.View1->displayText(r, f.View1->columnIndex("RATE"));
    // Three details and a total for A0001, two details and a total for A0003, then the grand
    // total.
    EXPECT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.value(0), "한빛상사/봄신상/TV/135,000/13.50");
    // The rate of a total comes from the summed amounts, 140,000 of 1,300,000, and is not an
    // average of the rates above it.
    EXPECT_EQ(lines.value(3), "한빛상사/[광 고 주 계]/ /140,000/10.77");
    // Searched for in the whole list, because the order of the two rows of A0003 is not what is
    // tested.
    EXPECT_TRUE(lines.filter("2500.00").size() == 1 && lines.filter("-1500.00").size() == 1) << lines.join('\n').toStdString();
    // 150,000 of 1,302,000. Rows without a rep and the direct deal count here, unlike in the trust
    // result.
    EXPECT_EQ(lines.value(7), "[전  체   계]/[전  체   계]/ /150,000/11.52");
    EXPECT_EQ(lines.value(2), "한빛상사/봄신상//5,000/") << "a kind other than 1 or 2 shows no kind; no amount, no rate";
    // Totals show one blank as their kind.
    f.grab().save(TestSupport::grabFile("ME215F.png"));

    // The grand total follows the advertiser filter.
    f.ac_clcd->setText("A0003");
    f.ProcessBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 4);
    EXPECT_EQ(f.View1->value(3, "SUSU").toDouble(), 10000);
    // 25,000 - 15,000. With one advertiser left, its total and the grand total must agree.
    EXPECT_EQ(f.View1->value(2, "SUSU").toDouble(), 10000);
}
