// The payment evidence sheet of a voucher: the travel or the evidence template by the item's
// contents, the total in words, and the refusals before anything is prepared.

#include "tests/expense/ExpenseFixture.h"

#include "core/PublicFunc.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "expense/AE370P.h"
#include "expense/VoucherPrint.h"

#include <QComboBox>
#include <QLineEdit>

using namespace ExpenseFixture;
using namespace ExpenseFixture::Screen;

namespace {

// Stores one voucher of two lines: 100,000 without VAT, and 23,000 with a VAT of 450. The evidence
// sheet is expected to total 123,450 from them.
class VoucherPrintTest : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        makeEmployee("100001", "1000", "1100", "김대리");
        makeItem("10100", "여비교통비");
        makeItem("10101", "시내교통비");
        makeHq("1000", "영업본부");
        makeTeam("1000", "1100", "영업1팀");
        assign("2025", "1000", "1100", "10101");
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('C0002', '거래상사')");
        Line a;
        a.amnt = 100000;
        voucher(a);
        Line b = a;
        b.lino = "002";
        b.amnt = 23000;
        voucher(b);
        // Each line's kb_bldt is made from its own number, so 002 gets 2025-05-02; P_bldt on the
        // evidence sheet is expected to show that date.
        Db::exec("UPDATE kb210t SET kb_bldt = '2025-05-0' || CAST(kb_lino AS INTEGER), kb_stdt = '2025-05-02', kb_titl = '거래처 방문', "
                 "kb_jubn = '3', kb_wjst = '2', kb_wjcd = 'C0002', kb_sudn = '택시', kb_stjs = '본사', kb_enjs = '거래처'");
        Db::exec("UPDATE kb210t SET kb_vamt = 450, kb_vast = 'G', kb_jubn = '2' WHERE kb_lino = '002'");
        installTemplate("AE3701FR");
        installTemplate("AE3702FR");
        // Replaces the machine's printer state, 1 for present and 0 for none. The setting is
        // static and outlives the test, so TearDown puts -1 back.
        TPublicFUNC::setPrinterStatForTests(1);
    }
    void TearDown() override
    {
        TPublicFUNC::setPrinterStatForTests(-1);
        ExpenseDbTest::TearDown();
    }
    // Drives the form as a user would: month and name first, since ac_aenmEnter searches with
    // them, then a click on the only row. The ASSERT ends just this helper, so after a failure
    // here the calling test still runs on.
    void pick(TAE370F &f)
    {
        f.ac_year->setCurrentText("2025");
        f.ac_mnth->setCurrentText("05");
        f.ac_aenm->setText("김대리");
        f.ac_aenmEnter();
        ASSERT_EQ(f.View2->rowCount(), 1) << TestMessages::texts().join('|').toStdString();
        f.View2CellClick(0);
    }
};

TEST_F(VoucherPrintTest, RefusedWithoutPrinterSearchOrPickedVoucher)
{
    TAE370F f;
    TPublicFUNC::setPrinterStatForTests(0);
    send(f, "PRINT");
    TPublicFUNC::setPrinterStatForTests(1);
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"기본설정된 프린터가 없습니다. 확인해 주세요.", "먼저 조회 후 처리 해 주세요."}));
    // Fills the list without picking a row, which separates the second refusal from the third.
    f.SearchVouchers();
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"오른쪽 Grid에서 출력 할 데이터를 클릭 한 후 처리해 주세요."});
}

TEST_F(VoucherPrintTest, TransportItemsPrintTheTravelSheetOthersTheEvidenceSheet)
{
    // Content 4 is what makes item 10101 a transport item; without such a row the same voucher
    // gets the evidence sheet.
    Db::exec("INSERT INTO kb011t (kb_accd, kb_incd) VALUES ('10101', '4')");
    TAE370F f;
    pick(f);
    {
        TReport rep;
        ASSERT_TRUE(f.prepareVoucherReport(rep)) << rep.lastError().toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_EQ(rep.name, "AE3701FR");
        const TPreparedPage &page = rep.preparedPages().front();
        ASSERT_NE(page.find("D_SUDN"), nullptr);
        EXPECT_EQ(page.find("D_SUDN")->text, "택시");
        EXPECT_EQ(page.find("D_WJNM")->text, "거래상사");
    }
    // The same voucher once the item lost its transport content.
    Db::exec("DELETE FROM kb011t");
    TReport rep;
    // The form has not searched or picked again since the row was deleted, so the template is
    // chosen from kb011t at each preparation.
    ASSERT_TRUE(f.prepareVoucherReport(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    EXPECT_EQ(rep.name, "AE3702FR");
    const TPreparedPage &page = rep.preparedPages().front();
    EXPECT_EQ(page.find("P_titl")->text, "시내교통비 지급 증빙서");
    EXPECT_EQ(page.find("P_yymm")->text, "(2025.05)");
    EXPECT_EQ(page.find("P_bldt")->text, "2025-05-02");
    EXPECT_EQ(page.find("P_bltm")->text, "영업1팀");
    EXPECT_EQ(page.find("P_blnm")->text, "김대리");
    // The account shown is the name of 10100, while the title above carries that of 10101.
    EXPECT_EQ(page.find("P_acnm")->text, "여비교통비");
    // 100,000 + 23,000 + 450: the words, two blanks, the won sign and the figure.
    EXPECT_EQ(page.find("P_amnt")->text, TPublicFUNC::NumHangul(123450, true) + "  (\\123,450)");
    QStringList taxes, evidence, totals;
    // Objects repeat under the same name once per voucher line, so collecting them in page order
    // gives one entry for each line, the 100,000 line first.
    for (const auto &o : page.objects) {
        if (o.name == u"D_TAX")
            taxes << o.text.trimmed();
        if (o.name == u"D_JUBN")
            evidence << o.text;
        if (o.name == u"D_HPMT")
            totals << o.text;
    }
    EXPECT_EQ(taxes, (QStringList{"", "과세"}));
    EXPECT_EQ(evidence, (QStringList{"영수증", "계산서"}));
    // Amount plus VAT per line: 100,000 + 0 and 23,000 + 450.
    EXPECT_EQ(totals, (QStringList{"100,000", "23,450"}));
    ASSERT_TRUE(rep.exportPdf(TestSupport::grabFile("ae3702-voucher.pdf")));
    rep.renderImage(0, 96).save(TestSupport::grabFile("ae3702-voucher.png"));
}

// The longest values the lines hold: the widest dates and times, 13-digit amounts, VAT and
// totals, and a distance of six figures, on both sheets.
TEST_F(VoucherPrintTest, BothSheetsFitTheLongestValues)
{
    Db::exec("UPDATE kb210t SET kb_amnt = 1000000000000, kb_vamt = 1000000000000, kb_vast = 'G', kb_stdt = '2025-12-31', "
             "kb_sgdt = '2025-12-31', kb_stti = '23:59', kb_enti = '23:59', kb_juhg = 999999, kb_titl = :p_t, kb_jnso = :p_t, "
             "kb_dnin = :p_t, kb_tain = :p_t, kb_stjs = :p_s, kb_enjs = :p_s, kb_sudn = :p_u",
             {{":p_t", QString(u'가').repeated(50)}, {":p_s", QString(u'나').repeated(25)}, {":p_u", QString(u'다').repeated(10)}});
    TAE370F f;
    pick(f);
    for (const bool transport : {true, false}) {
        SCOPED_TRACE(transport ? "AE3701FR" : "AE3702FR");
        // Both passes share one form and one picked voucher; clearing the row first makes the
        // second pass fall back to the evidence sheet.
        Db::exec("DELETE FROM kb011t");
        if (transport)
            Db::exec("INSERT INTO kb011t (kb_accd, kb_incd) VALUES ('10101', '4')");
        TReport rep;
        ASSERT_TRUE(f.prepareVoucherReport(rep)) << rep.lastError().toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &page = rep.preparedPages().front();
        EXPECT_EQ(page.find("D_STDT")->text, "2025-12-31");
        EXPECT_EQ(page.find("D_AMNT")->text, "1,000,000,000,000");
        // Both lines were updated: 2 x 1,000,000,000,000 without VAT, and 4,000,000,000,000 on the
        // evidence sheet once the equal VAT is added.
        EXPECT_EQ(page.find("S_AMNT")->text, "2,000,000,000,000");
        if (!transport)
            EXPECT_EQ(page.find("S_HPMT")->text, "4,000,000,000,000");
        rep.renderImage(0, 96).save(TestSupport::grabFile(rep.name.toLower() + "-voucher-long.png"));
    }
}

} // namespace
