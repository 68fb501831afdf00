// The brand master as a user works it: brands per advertiser, their running number, the
// locked key of a loaded brand, deletes refused while a brand is used, and the printout.

#include "ClientTestFixture.h"
#include "tests/support/RepeatOutputs.h"

#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "master/AE302P.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace ClientTest;

namespace {

// Drives the brand form without a user: tests call its list and click handlers directly, send
// SAVE, DELETE, PRINT and CANCEL as messages, and then check the grids, the recorded messages and
// the brand table. The fixture supplies the starting rows, and open brings a form to one
// advertiser's brands, which the edit and delete tests need first. Print tests also need the
// report template in place and an output hook, which is set on TReport itself and so has to be
// cleared afterwards.
void sendBrand(TMsgForm &f, const QString &code)
{
    TValueList p;
    f.ReceiveMsg(code, p);
}

// Starts each test with A0001 owning brands 000 and 002, and C0001 owning none. The gap in the
// codes lets a test tell a brand's running number from its code.
class BrandMasterTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        makeClient("A0001", "한빛");
        makeBrand("A0001", "000", "기업PR");
        makeBrand("A0001", "002", "커피");
        makeClient("C0001", "외주");
    }
    // Lists the advertisers afresh so that the record number fits the current grid, then focuses
    // and clicks it. A failed ASSERT_GE leaves only this helper; the calling test runs on.
    void open(TAE302F &f, const QString &clcd)
    {
        f.ListAdvertisers();
        const int rec = f.View1->locate({"AD_CLCD"}, {clcd});
        ASSERT_GE(rec, 0);
        f.View1->setFocusedRecord(rec);
        f.ClickAdvertiser(rec);
    }
};

TEST_F(BrandMasterTest, ListsBrandsWithRunningNumberAndAllKindsWhenTicked)
{
    TAE302F f;
    EXPECT_EQ(f.windowTitle(), "브랜드관리(AE302F)");
    f.ListAdvertisers();
    // Only A0001 is listed until CB_all is ticked; C0001 then joins it.
    EXPECT_EQ(f.View1->rowCount(), 1);
    f.CB_all->setChecked(true);
    f.ListAdvertisers();
    EXPECT_EQ(f.View1->rowCount(), 2);
    open(f, "A0001");
    ASSERT_EQ(f.View2->rowCount(), 2);
    EXPECT_EQ(f.View2->value(0, "BR_NO").toInt(), 1);
    // The second row is numbered 2 while its code is 002 and 001 does not exist: the number counts
    // rows.
    EXPECT_EQ(f.View2->value(1, "BR_NO").toInt(), 2);
    EXPECT_EQ(f.View2->value(1, "BR_BRCD").toString(), "002");
}

TEST_F(BrandMasterTest, CodeNeedNotBeDigitsAndLoadedKeyIsLocked)
{
    TAE302F f;
    open(f, "A0001");
    f.ac_brcd->setText("A01");
    f.ac_brnm->setText("에이");
    sendBrand(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand WHERE br_clcd = 'A0001' AND br_brcd = 'A01'"), 1);
    // An update changes the clicked brand only; its code cannot be retyped into another's.
    const int rec = f.View2->locate({"BR_BRCD"}, {"002"});
    f.ClickBrand(rec);
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_TRUE(f.ac_brcd->isReadOnly());
    f.ac_brnm->setText("커피2");
    sendBrand(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다"));
    EXPECT_EQ(Db::scalar("SELECT br_brnm FROM brand WHERE br_clcd = 'A0001' AND br_brcd = '002'").toString(), "커피2");
    // Brand 000 keeping its name shows that the update was limited to the clicked key.
    EXPECT_EQ(Db::scalar("SELECT br_brnm FROM brand WHERE br_clcd = 'A0001' AND br_brcd = '000'").toString(), "기업PR");
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_FALSE(f.ac_brcd->isReadOnly());
}

TEST_F(BrandMasterTest, UsedBrandRefusesTheWholeDeleteAndFreeOnesGo)
{
    // This record makes 002 a used brand and leaves 000 free, so ticking both mixes the two kinds
    // in one delete.
    Db::exec("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd) VALUES ('J0001', 'A0001', '002')");
    TAE302F f;
    open(f, "A0001");
    f.View2->tickAll(true);
    sendBrand(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("A0001 한빛\r\nCheck 된 해당 브랜드  2건을 삭제 하시겠습니까 ?"));
    EXPECT_TRUE(TestMessages::contains("제작데이터에 해당브랜드가 사용중 입니다. 삭제 불가"));
    // Both rows remain: one used brand stops the delete of the free one too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand WHERE br_clcd = 'A0001'"), 2);

    // The corporate brand of an advertiser without records may go.
    TestMessages::clear();
    // With 002 still ticked the delete would be refused again.
    f.View2->tickAll(false);
    f.View2->setTicked(f.View2->locate({"BR_BRCD"}, {"000"}), true);
    sendBrand(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("삭제 되었습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand WHERE br_clcd = 'A0001'"), 1);
}

void installBrandTemplate()
{
    const QString dst = TPaths::reportFile("AE302FR").section('/', 0, -2);
    QDir().mkpath(dst);
    // QFile::copy does not overwrite, so a template left by an earlier run would make the copy
    // fail.
    QFile::remove(dst + "/AE302FR.fr3");
    ASSERT_TRUE(QFile::copy(reportsSource() + "/AE302FR.fr3", dst + "/AE302FR.fr3"));
}

// CANCEL and PRINT leave the brand list with every advertiser's brands on screen, while
// the advertiser box still names the advertiser clicked before.
void cancelAndPrintAll(TAE302F &f)
{
    sendBrand(f, "CANCEL");
    TReport::setOutputHook([](TReport &, TReportOutput) { return true; });
    sendBrand(f, "PRINT");
    // An empty hook ends the replacement, which would otherwise stay in force for later tests.
    TReport::setOutputHook({});
}

// Both advertisers own a brand 001, so a save or delete that took its advertiser from the stale
// box would hit the wrong row.
TEST_F(BrandMasterTest, BrandOfAnotherAdvertiserInTheAllBrandsListIsTheOneSavedAndDeleted)
{
    installBrandTemplate();
    makeBrand("A0001", "001", "첫째");
    makeClient("A0002", "둘째회사");
    makeBrand("A0002", "001", "둘째");
    TAE302F f;
    open(f, "A0001");
    cancelAndPrintAll(f);
    EXPECT_EQ(f.ac_clcd->text(), "A0001");
    // Three brands of A0001 and one of A0002.
    ASSERT_EQ(f.View2->rowCount(), 4);

    const QString before = TestSupport::snapshot({"brand"});
    // The code alone matches two rows here, so the advertiser is part of the search.
    f.ClickBrand(f.View2->locate({"BR_CLCD", "BR_BRCD"}, {"A0002", "001"}));
    EXPECT_EQ(f.ac_clcd->text(), "A0002");
    f.ac_brnm->setText("둘째새이름");
    sendBrand(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT br_brnm FROM brand WHERE br_clcd = 'A0002' AND br_brcd = '001'").toString(), "둘째새이름");
    // Puts the old name back so that the whole table can be compared with the snapshot taken
    // before the save.
    Db::exec("UPDATE brand SET br_brnm = '둘째' WHERE br_clcd = 'A0002' AND br_brcd = '001'");
    EXPECT_EQ(TestSupport::snapshot({"brand"}), before); // A0001's 001 untouched

    cancelAndPrintAll(f);
    TestMessages::clear();
    f.View2->setTicked(f.View2->locate({"BR_CLCD", "BR_BRCD"}, {"A0002", "001"}), true);
    sendBrand(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("A0002 둘째회사\r\nCheck 된 해당 브랜드  1건을 삭제 하시겠습니까 ?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand WHERE br_clcd = 'A0002'"), 0);
    EXPECT_EQ(Db::scalar("SELECT br_brnm FROM brand WHERE br_clcd = 'A0001' AND br_brcd = '001'").toString(), "첫째");
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand"), 3);
}

TEST_F(BrandMasterTest, ClickingAnotherAdvertiserEndsTheUpdate)
{
    makeClient("A0002", "둘째회사");
    makeBrand("A0002", "002", "둘째");
    TAE302F f;
    open(f, "A0001");
    // A0002 has a 002 as well, so an update mode that outlived the change of advertiser could be
    // aimed at an existing brand.
    f.ClickBrand(f.View2->locate({"BR_BRCD"}, {"002"}));
    EXPECT_EQ(f.mode(), "수정");
    open(f, "A0002");
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_FALSE(f.ac_brcd->isReadOnly());
}

TEST_F(BrandMasterTest, VanishedBrandIsNeitherUpdatedNorDeleted)
{
    TAE302F f;
    open(f, "A0001");
    f.ClickBrand(f.View2->locate({"BR_BRCD"}, {"002"}));
    f.View2->setTicked(f.View2->locate({"BR_BRCD"}, {"000"}), true);
    f.View2->setTicked(f.View2->locate({"BR_BRCD"}, {"002"}), true);
    // Another user deletes brand 002 meanwhile.
    Db::exec("DELETE FROM brand WHERE br_clcd = 'A0001' AND br_brcd = '002'");
    // Taken after the other user's delete, so the comparison at the end covers only what the form
    // does.
    const QString before = TestSupport::snapshot({"brand"});
    f.ac_brnm->setText("커피2");
    sendBrand(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 할 브랜드 코드가 없습니다."));
    TestMessages::clear();
    sendBrand(f, "DELETE");
    // One ticked brand is gone, and that fails the delete as a whole.
    EXPECT_TRUE(TestMessages::contains(Db::msgNoRowToDelete()));
    EXPECT_FALSE(TestMessages::contains("삭제 되었습니다."));
    EXPECT_EQ(TestSupport::snapshot({"brand"}), before); // brand 000 stays too
}

TEST_F(BrandMasterTest, PrintWithoutAdvertiserPrintsAllBrands)
{
    installBrandTemplate();
    makeClient("A0002", "둘째");
    makeBrand("A0002", "000", "기업PR");
    TAE302F f;
    QStringList texts;
    // The hook fills texts by reference, so it must be cleared before this test returns.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        for (const TPreparedPage &p : rep.preparedPages())
            texts += p.texts();
        rep.exportPng(0, TestSupport::newTempFolder("ae302") + "/brands.png");
        return true;
    });
    sendBrand(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_TRUE(texts.contains("브랜드 현황"));
    // 000 and 002 of A0001 plus 000 of A0002 make 3, though no advertiser was clicked.
    EXPECT_TRUE(texts.contains("조회브랜드 수 : 3건"));
    EXPECT_TRUE(texts.contains("둘째"));
    EXPECT_TRUE(texts.contains("커피"));
}

} // namespace

// The brand list of an advertiser: EXCEL twice, PRINT after EXCEL and PRINT twice, each the
// rows of the first, though the brands were deleted since.
TEST_F(BrandMasterTest, ExcelAndPrintRepeatTheRowsOfTheFirst)
{
    installBrandTemplate();
    makeBrand("A0001", "001", "첫째");
    TAE302F f;
    open(f, "A0001");
    // An empty list would repeat itself trivially and prove nothing.
    ASSERT_GT(f.View2->rowCount(), 0);
    // The brands deleted behind the screen after the first outputs: the next ones still
    // write the list shown.
    EXPECT_TRUE(TestSupport::outputsRepeat(f, TestSupport::kExcelAndPrint, [] { Db::exec("DELETE FROM brand"); }));
}
