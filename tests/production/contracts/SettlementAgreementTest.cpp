// Settlement agreements: the vendor list by VAT kind, the vendor's lines, the agreement with its
// statement, and the copies.

#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/contracts/TR1005P.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Seeds a database with two vendors' cost lines and drives the settlement agreement form through
// its search, vendor click and printing. SetUp runs before each test, and the figures the tests
// expect are sums of its lines, so changing an amount, VAT kind or date there changes them too.
// Both tests search first, since the vendor grid feeds the line grid and the ticked rows feed the
// print. Printed pages are examined in an output hook.
class SettlementAgreementTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        Db::exec("UPDATE pe100t SET ad_clnm = '토바넬광고', ad_name = '김대표', ad_addr = '서울시 중구' WHERE ad_clcd = '00000'");
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_juso1, ad_juso2, ad_name) VALUES ('C0001', '빛고을필름', '광주시', '동구', '최을')");
        makeClient("C0002", "원천스튜디오");
        makeClient("A0001", "한빛상사");
        makeBrand("A0001", "001", "한빛");
        makeCode("3", "1000", "촬영");
        // The higher job number has the earlier order date, so sorting by number and sorting by
        // order date give different results.
        job("G201601001", "2016-01-09");
        job("G201601002", "2016-01-04");
        // C0001: two jobs; one line of kind 원 (not in the agreement amount) and one whose
        // cost item has no name (listed all the same).
        line("G201601001", "1000", "01", "C0001", 1000000, "부", "2016-01-20");
        line("G201601001", "1000", "02", "C0001", 200000, "비", "2016-02-03");
        line("G201601002", "1000", "01", "C0001", 300000, "원", "2016-02-10");
        line("G201601002", "9999", "01", "C0001", 50000, "부", "2016-02-11");
        // C0002 has withholding lines only: not listed.
        line("G201601002", "1000", "02", "C0002", 400000, "원", "2016-01-15");
    }
    // The UPDATE needs the row makeJob has just created. The order date set here decides both the
    // line order and the start of the printed term.
    static void job(const char *krno, const char *ordt)
    {
        makeJob(TJobSpec{QString::fromLatin1(krno)});
        Db::exec("UPDATE tr110t SET ga_desc = :p_d, ga_ordt = :p_o WHERE ga_krno = :p_k",
                 {{":p_d", QStringLiteral("캠페인 ") + krno}, {":p_o", QString::fromLatin1(ordt)}, {":p_k", QString::fromLatin1(krno)}});
    }
    // The VAT kind is Hangul and needs fromUtf8; fromLatin1 would turn each of its bytes into a
    // separate character.
    static void line(const char *krno, const char *hmcd, const char *hmno, const char *clcd, double amnt, const char *vtkb, const char *jymd)
    {
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_vtkb, gc_jymd) VALUES (:p_k, '0', :p_h, :p_n, :p_c, :p_a, :p_v, :p_j)",
                 {{":p_k", QString::fromLatin1(krno)}, {":p_h", QString::fromLatin1(hmcd)}, {":p_n", QString::fromLatin1(hmno)},
                  {":p_c", QString::fromLatin1(clcd)}, {":p_a", amnt}, {":p_v", QString::fromUtf8(vtkb)}, {":p_j", QString::fromLatin1(jymd)}});
    }
    // January to February 2016 takes in every seeded line, the dates running from 2016-01-15 to
    // 2016-02-11.
    static void search(TTR1005F &f)
    {
        f.ac_year->setEditText("2016");
        f.ac_mnth->setEditText("01");
        f.ac_year2->setEditText("2016");
        f.ac_mnth2->setEditText("02");
        f.ProBTN->click();
    }
};

TEST_F(SettlementAgreementTest, VendorsByVatKindAndTheLinesOfTheOneClicked)
{
    TTR1005F f;
    search(f);
    ASSERT_EQ(f.View1->rowCount(), 1);
    EXPECT_EQ(f.View1->value(0, "WJCD").toString(), "C0001");
    EXPECT_EQ(f.View1->value(0, "CNT").toInt(), 3);
    // 1,000,000 + 200,000 + 50,000; the 300,000 of kind 원 is left out of both the amount and the
    // count.
    EXPECT_DOUBLE_EQ(f.View1->value(0, "AMNT").toDouble(), 1250000);
    f.View1CellClick(0);
    ASSERT_EQ(f.View2->rowCount(), 4); // every kind, the unnamed item too
    EXPECT_EQ(f.View2->value(0, "JOBNO").toString(), "G-2016-01-002"); // the earlier order date first
    // The footer adds the withholding line back: 1,250,000 + 300,000.
    EXPECT_DOUBLE_EQ(f.View2->footerValue(f.View2->columnIndex("AMNT")).toDouble(), 1550000);
}

TEST_F(SettlementAgreementTest, AgreementAndStatementTwiceWithTheirTotal)
{
    QDir().mkpath(TPaths::reportFolder());
    // QFile::copy does not overwrite, so a template left from an earlier run has to go first.
    QFile::remove(TPaths::reportFile("TR1005FR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/TR1005FR.fr3"), TPaths::reportFile("TR1005FR")));
    TTR1005F f;
    TestMessages::clear();
    f.PrintAgreements("View");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 하셔야 합니다.!!"});
    search(f);
    TestMessages::clear();
    f.PrintAgreements("View");
    EXPECT_EQ(TestMessages::texts(), QStringList{"출력 할 Data를 Check 해 주세요"});
    f.View1->tickAll(true);
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const auto &pages = rep.preparedPages();
        EXPECT_GE(pages.size(), 2u);
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = pages.front();
        // QString compares code units, so the compatibility character U+F90A must match exactly;
        // the ordinary 金 (U+91D1) would fail.
        EXPECT_EQ(p.find("FR_wjmt")->text, QString(QChar(0x4E00)) + QChar(0xF90A) + " 일백이십오만원 整(\\1,250,000)(VAT별도)");
        // The term starts at the earlier order date of the two jobs, not at a line's date, and
        // ends on the last day of the closing month, the 29th in a leap year.
        EXPECT_EQ(p.find("FR_term")->text, "2016년  1월  4일  ~  2016년  2월  29일");
        EXPECT_EQ(p.find("FR_wjnm2")->text, "빛고을필름");
        EXPECT_EQ(p.find("FR_Xday")->text, "29");
        const TPreparedPage &s = pages.back();
        EXPECT_TRUE(s.texts().contains("[합       계]"));
        // The list is searched for a whole entry, so the trailing blank is part of the match.
        EXPECT_TRUE(s.texts().contains("1,550,000 ")) << s.texts().join('|').toStdString();
        if (shown == 1) {
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1005FR-1.png"), 80));
            EXPECT_TRUE(rep.exportPng(int(pages.size()) - 1, TestSupport::grabFile("TR1005FR-2.png"), 80));
        }
        return true;
    });
    // The answer must be queued before the print asks its question, and again for the second run.
    TestMessages::answerNext({true});
    TValueList params;
    params.setValues("NUM", "2");
    f.ReceiveMsg("MANY_PRINT", params);
    EXPECT_EQ(shown, 2); // "2장": the whole document twice
    f.CB1->setChecked(true);
    TestMessages::answerNext({true});
    f.ReceiveMsg("MANY_PRINT", params);
    // With CB1 checked the same NUM of 2 gives a single output: 2 + 1 = 3.
    EXPECT_EQ(shown, 3);
    // The hook refers to the local counter, so it is cleared before the test returns.
    TReport::setOutputHook({});
}

} // namespace
