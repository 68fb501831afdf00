// Print placements as a user enters them: a newspaper priced by size x columns x price and a
// magazine by price x pages, each kind under its own month lock, the kind-versus-tab
// refusal, the copy on its own tab, and the pricing cases.

#include "tests/media/MediaFixture.h"

#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "media/entry/ME220P.h"
#include "media/entry/PrintRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace MediaTest;

namespace {

// Enters print placements on a tabbed form where the kind, newspaper or magazine, decides the
// price formula, the tab and the month lock. Typing the price and pressing Enter computes cost,
// VAT, commission and commission VAT in one go, so the measures, pages and rate must be set before
// it. The first test is one chain whose records feed the lock, delete and copy steps; the second
// prices cases on the form without saving.
QString printRow(const QString &yymm, const QString &ilno)
{
    // The expected strings follow this column order. The stamp comes last, so a row without one
    // ends in a slash.
    const QString sql = QStringLiteral("SELECT pm_ingu, pm_dnsu, pm_siz1, pm_siz2, pm_page, pm_colr, pm_jong, pm_dnga, pm_amnt, "
                           "pm_amvt, pm_youl, pm_susu, pm_suvt, pm_kita, COALESCE(pm_blsu, '') FROM me120t "
                           "WHERE pm_yymm = :p_yymm AND pm_ilno = :p_ilno");
    const TBinds binds = {{":p_yymm", yymm}, {":p_ilno", ilno}};
    return rowText(sql, binds);
}

class PrintTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
        makeMediaCode("40001", "한빛일보", "B0001");
        // The company's contact details are put on the row of B0001, so that picking the medium
        // can bring them to the form; the address is shown as its two parts joined by a space.
        Db::exec("UPDATE client SET ad_name = '김대표', ad_saup = '1234567890', ad_juso1 = '서울', ad_juso2 = '중구' "
                 "WHERE ad_clcd = 'B0001'");
        // The type list shows code and name together, as in "01:종합지", while the record stores the
        // code 01.
        Db::exec("INSERT INTO me020t (me_kubn, me_code, me_name) VALUES ('08', '01', '종합지')");
        TestMessages::setDefaultAnswer(true);
    }
    static void typeNewspaper(TME220F &f)
    {
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText("05");
        f.ac_ingu->setCurrentIndex(0);
        // Choosing an index moves no focus, so the handler that reacts to the kind is called by
        // hand.
        f.ac_inguExit();
        f.ac_clcd->setText("A0001");
        enter(f.ac_clcd);
        f.ac_brcd->setText("001");
        enter(f.ac_brcd);
        f.ac_sjnm->setText("봄 신문광고");
        f.ac_mecd->setText("40001");
        enter(f.ac_mecd);
        f.ac_aenm->setText("홍길동");
        enter(f.ac_aenm);
        f.ac_stdt->setText("2024-05-03");
        enter(f.ac_stdt);
        f.ac_dnsu->setEditText("5");
        f.ac_siz1->setText("10");
        f.ac_youl->setEditText("15");
        f.ac_dnga->setText("12345");
        // Comes after columns, size and rate because it computes from them: 10 x 5 x 12,345 =
        // 617,250.
        f.ac_dngaEnter();
        f.ac_page1->setText("1");
        f.ac_kita1->setText("1면 하단");
    }
};

} // namespace

TEST_F(PrintTest, UserEntersANewspaperAndAMagazineUnderTheirOwnLocksAndCopiesThem)
{
    TME220F f;
    f.resize(1400, 800);
    f.show();
    EXPECT_EQ(f.windowTitle(), "인쇄광고 관리(ME220F)");
    typeNewspaper(f);
    EXPECT_EQ(f.ac_mscd->text(), "B0001") << "the medium's company";
    EXPECT_EQ(f.ac_name->text(), "김대표");
    EXPECT_EQ(f.ac_juso->text(), "서울 중구");
    EXPECT_EQ(f.ac_cgdt->text(), "2024-05-31");
    EXPECT_EQ(f.ac_amnt->text(), "617,250");
    EXPECT_EQ(f.ac_amvt->text(), "61,725");
    // 15 % of 617,250 is 92,587.5 and the fraction is dropped; a tenth of 92,587 is then cut to
    // 9,258 in the same way.
    EXPECT_EQ(f.ac_susu->text(), "92,587");
    EXPECT_EQ(f.ac_suvt->text(), "9,258");
    f.ac_jong1->setEditText("01:종합지");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력되었습니다.")) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(printRow("202405", "0001"), "1/5/10/0/1/C/01/12345/617250/61725/15/92587/9258/1면 하단/");

    // The kind switches the tab; a newspaper saved from the magazine tab is refused.
    send(f, "ADD");
    // Moves the tab alone and leaves the kind at newspaper, which creates the mismatch the save
    // must refuse.
    f.SelectPanel->setCurrentIndex(1);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("인쇄 구분값 [1.신문] 과(와)  댑 바의 선택된 [신문/잡지] 값이 다릅니다"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me120t"), 1);

    // A magazine: price x pages, whatever the sizes.
    f.ac_ingu->setCurrentIndex(1);
    f.ac_inguExit();
    EXPECT_EQ(f.SelectPanel->currentIndex(), 1);
    EXPECT_TRUE(f.ac_siz2->isVisibleTo(&f));
    // For a magazine this box holds the pages: 3 x 1,500,000 = 4,500,000, with the sizes 21 and 29
    // left out. The saved row accordingly has 3 as its pages and nothing as its columns.
    f.ac_dnsu->setEditText("3");
    f.ac_siz1->setText("21");
    f.ac_siz2->setText("29");
    f.ac_dnga->setText("1500000");
    f.ac_dngaEnter();
    EXPECT_EQ(f.ac_amnt->text(), "4,500,000");
    f.ac_kita2->setText("표2");
    send(f, "SAVE");
    EXPECT_EQ(printRow("202405", "0002"), "2//21/29/3/C//1500000/4500000/450000/15/675000/67500/표2/");

    // A month locked for magazines still takes newspapers; its magazines stay as they are.
    lockMonth("12", "202405");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("2024-05월의 잡지 DataBase가 잠금처리 되어 있습니다.!\r\r입력 할 수 없습니다.!!"));
    f.ac_ingu->setCurrentIndex(0);
    f.ac_inguExit();
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me120t WHERE pm_ingu = '1'"), 2);
    f.DataSearch();
    ASSERT_EQ(f.View1->recordCount(), 3);
    // Two newspapers and one magazine are ticked. The single locked kind stops the whole delete,
    // so all three rows remain.
    f.View1->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("2024-05월의 잡지 DataBase가 잠금처리 되어 있습니다.!\r\r잡지 Data를 삭제할 수 없습니다.!!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me120t"), 3);

    // The copy tab: two ticked rows into an empty month get 0001 and 0002, amounts kept, no stamp.
    Db::exec("UPDATE me120t SET pm_blsu = '2024-05-31-0001'");
    f.DataSearch();
    f.View1->setTicked(f.View1->locate({"PM_ILNO"}, {"0001"}), true);
    f.View1->setTicked(f.View1->locate({"PM_ILNO"}, {"0002"}), true);
    f.SelectPanel->setCurrentIndex(2);
    f.ac_byear->setEditText("2024");
    f.ac_bmnth->setEditText("06");
    TestMessages::clear();
    f.MoveBTNClick();
    EXPECT_TRUE(TestMessages::contains("복사이동 처리 되었습니다.!")) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me120t WHERE pm_yymm = '202406'"), 2);
    QStringList copies;
    // Both serials are read, but either source may have either number: the checks ask whether each
    // row is present, not where.
    for (const char *ilno : {"0001", "0002"})
        copies << printRow("202406", ilno);
    EXPECT_TRUE(copies.contains("2//21/29/3/C//1500000/4500000/450000/15/675000/67500/표2/")) << copies.join('|').toStdString();
    EXPECT_TRUE(copies.contains("1/5/10/0/1/C/01/12345/617250/61725/15/92587/9258/1면 하단/")) << copies.join('|').toStdString();

    f.SelectPanel->setCurrentIndex(0);
    f.View1CellClick(f.View1->locate({"PM_ILNO"}, {"0001"}));
    EXPECT_EQ(f.ac_jong1->currentText(), "01:종합지");
    f.grab().save(TestSupport::grabFile("ME220F.png"));
}

TEST_F(PrintTest, PricingTakesTheExactProductAndTheTaxFreeBox)
{
    TME220F f;
    // One form serves all cases, so the loop sets every input again; a value left over from the
    // case before would spoil the result.
    struct Case {
        const char *what;
        int kind;
        const char *columns, *size, *price;
        bool taxFree;
        const char *expected; // cost / VAT / commission / commission VAT
    };
    const Case cases[] = {
        {"newspaper 10 x 5 x 12,345", 0, "5", "10", "12345", false, "617,250/61,725/92,587/9,258"},
        {"the same, tax-free", 0, "5", "10", "12345", true, "617,250/0/92,587/9,258"},
        {"a size with a fraction: 2.5 x 3 x 1,001", 0, "3", "2.5", "1001", false, "7,507/750/1,126/112"},
        {"magazine 3 pages x 1,500,000", 1, "3", "99", "1500000", false, "4,500,000/450,000/675,000/67,500"},
    };
    for (const Case &c : cases) {
        f.ac_ingu->setCurrentIndex(c.kind);
        f.ac_inguExit();
        // Ticked before the price is entered, since the amounts are computed there. It removes the
        // VAT on the cost, but the commission keeps its own of 9,258.
        f.ac_tax->setChecked(c.taxFree);
        f.ac_dnsu->setEditText(QString::fromLatin1(c.columns));
        f.ac_siz1->setText(QString::fromLatin1(c.size));
        f.ac_youl->setEditText("15");
        f.ac_dnga->setText(QString::fromLatin1(c.price));
        f.ac_dngaEnter();
        EXPECT_EQ(QStringList({f.ac_amnt->text(), f.ac_amvt->text(), f.ac_susu->text(), f.ac_suvt->text()}).join('/'),
                  QString::fromLatin1(c.expected))
            << c.what;
    }
    // A cost typed by hand takes its VAT; the Invoice box changes no amount here.
    f.ac_invo->setChecked(true);
    // The rate of 15 is still set from the last case, so a cost of 1,000 gives a commission of
    // 150.
    f.ac_amnt->setText("1000");
    f.ac_amntEnter();
    EXPECT_EQ(f.ac_amvt->text(), "100");
    EXPECT_EQ(f.ac_susu->text(), "150");
    // Checks the newspaper product directly, without the form, against the same 617,250 the screen
    // shows.
    EXPECT_EQ(Print::costOf(true, 10, 5, 12345), 617250);
}
