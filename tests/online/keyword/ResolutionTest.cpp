// Charge expenditure resolution: the month's charge rows, the ticked ones printed by their
// own keys with their total, the built-in layout when the template is missing.

#include "tests/online/OnlineFixture.h"

#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/keyword/KeywordResolution.h"
#include "online/keyword/ON2702P.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

using namespace OnlineTest;

namespace {

// Inserts one me610t row identified by month and number. A row of kind 'A' gets a billing amount
// of 700 and other kinds get 0; the media amount comes from the caller. The date stays 2026-01-15
// whatever the month.
void charge(const char *yymm, const char *ilno, const char *chng, double wjmt, const char *desc)
{
    Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_kubn, in_clcd, in_mscd, in_desc, in_cgmt, in_wjmt, in_wjdt) "
             "VALUES (:p_y, :p_i, :p_c, 'A', 'A0001', 'B0001', :p_d, :p_cg, :p_wj, '2026-01-15')",
             {{":p_y", yymm}, {":p_i", ilno}, {":p_c", chng}, {":p_d", desc}, {":p_cg", *chng == 'A' ? 700.0 : 0.0}, {":p_wj", wjmt}});
}

// January holds two charges, 300 + 200 = 500, and February reuses number 001 with 999. A lookup by
// number under the wrong month would therefore show in the amounts.
class ResolutionTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        charge("202601", "001", "B", 300, "1월 충전");
        charge("202601", "002", "B", 200, "1월 추가충전");
        charge("202601", "003", "A", 0, "1월 청구"); // a billing row, not listed
        charge("202602", "001", "B", 999, "2월 충전");
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_list) VALUES ('15', '담당,팀장,국장,본부장,대표')");
    }
};

// Prepares the same ticked rows twice, from the built-in layout and from the shipped template,
// after the month box has moved on.
TEST_F(ResolutionTest, TickedRowsPrintByTheirOwnKeysAfterTheMonthChanges)
{
    QFile::remove(TPaths::reportFile("ON2702FR")); // the built-in layout
    TON2702F f;
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    f.LoadGrid();
    // Number 003 is of kind 'A' and is filtered out, which leaves 001 and 002.
    ASSERT_EQ(f.View1->rowCount(), 2);
    TestMessages::clear();
    f.PrintResolution();
    EXPECT_EQ(TestMessages::texts(), QStringList{"출력 할 Data를 Check 해 주세요"});
    f.View1->tickAll(true);
    f.ac_bmmm->setCurrentText("02"); // changed after ticking
    // The blanks around the name are deliberate; the printed payee below must come without them.
    f.CB_card->setCurrentText("  신한카드 ");
    TReport rep;
    ASSERT_TRUE(f.prepareResolution(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    const TReportDataSet *d = rep.dataSet("FRDSTR");
    ASSERT_TRUE(d);
    // Two ticked rows and the total line, which comes last.
    ASSERT_EQ(d->rowCount(), 3);
    EXPECT_EQ(d->rows[0][d->fieldIndex("TILNO")].toString(), "001");
    EXPECT_EQ(d->rows[1][d->fieldIndex("TDESC")].toString(), "1월 추가충전");
    EXPECT_EQ(d->rows[2][d->fieldIndex("TDESC")].toString(), KeywordResolution::kTotalText);
    // 300 + 200 from January. Had the month box been read again, number 001 would have brought
    // February's 999.
    EXPECT_EQ(d->rows[2][d->fieldIndex("WJMT")].toDouble(), 500);
    const TPreparedPage &p = rep.preparedPages().front();
    EXPECT_EQ(p.find("FR_title")->text, "충 전 지 출 결 의 서");
    EXPECT_EQ(p.find("FR_wjnm")->text, "신한카드");
    EXPECT_EQ(p.find("FR_style")->text, "계좌이체");
    EXPECT_TRUE(p.texts().contains("500"));
    int shaded = 0;
    for (const TPreparedObject &o : p.objects)
        shaded += o.band == "MasterData1" && o.fill == QColor(0xE8, 0xE8, 0xE8);
    EXPECT_EQ(shaded, 1); // the total line alone
    EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile("ON2702FR.pdf"), 120));
    EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ON2702FR.png"), 90));

    // The shipped template gives the same document.
    QDir().mkpath(TPaths::reportFolder());
    // The copy succeeds only because the file was removed at the start, as QFile::copy does not
    // overwrite.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + "/reports/ON2702FR.fr3", TPaths::reportFile("ON2702FR")));
    // A second report object is used because p still refers to a page inside the first one.
    TReport shipped;
    ASSERT_TRUE(f.prepareResolution(shipped)) << shipped.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(shipped));
    EXPECT_EQ(shipped.preparedPages().front().texts(), p.texts());
}

// Keys ticked earlier may point at rows that changed since, so the kind is checked again when the
// rows are read.
TEST_F(ResolutionTest, RowsThatAreNoLongerChargesAreLeftOut)
{
    Db::exec("UPDATE me610t SET in_chng = 'A', in_wjmt = 0 WHERE in_yymm = '202601' AND in_ilno = '002'");
    // Of the three keys only 001 is still a charge: 002 was just turned into a billing row and 003
    // was one from the start. That gives one row plus the total.
    const LevelReport::TTable t = KeywordResolution::rows({{"202601", "001"}, {"202601", "002"}, {"202601", "003"}});
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "WJMT").toDouble(), 300);
    // The total covers only the rows kept, so it equals the single charge of 300.
    EXPECT_EQ(t.value(1, "WJMT").toDouble(), 300);
    EXPECT_EQ(t.value(1, "SRT").toString(), "Z");
}

} // namespace
