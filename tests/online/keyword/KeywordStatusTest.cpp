// Keyword status query: the seven sections with their total rows, the strip of nine totals,
// the advertiser list's mode that ignores the other filters, and the exported workbook.

#include "tests/online/OnlineFixture.h"

#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "online/keyword/KeywordStatus.h"
#include "online/keyword/ON276P.h"
#include "tests/core/ExcelTestPython.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

using namespace OnlineTest;
using KeywordStatus::TSection;

namespace {

// Fills the billing table me610t and the settlement table me620t with small round amounts, runs
// searches on the status form TON276F and compares its seven sections, its totals and its exported
// workbook with sums that can be done by hand. Each amount is chosen to show up in certain
// sections only, so a row in the wrong place changes a total. A search must come before the
// sections, totals or export are read, as they all show the result of the last one.
void billing(const char *yymm, const char *ilno, const char *clcd, const char *kubn, double cgmt, double charge, const char *cgst,
             const char *mscd = "")
{
    // The VAT on the billed amount is a tenth, but no VAT is written for the charge in in_wjmt.
    // That is why the charge section shows equal figures without and with VAT, such as 300/300.
    Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_brcd, in_kubn, in_desc, in_mscd, in_gjcd, in_cgmt, in_cgvt, in_wjmt, "
             "in_cgdt, in_wjdt, in_cgst) VALUES (:p_y, :p_i, :p_c, '001', :p_k, '키워드', :p_m, 'G1', :p_cg, :p_vt, :p_wj, "
             "'2026-01-20', '2026-01-21', :p_st)",
             {{":p_y", yymm}, {":p_i", ilno}, {":p_c", clcd}, {":p_k", kubn}, {":p_m", *mscd ? QVariant(mscd) : QVariant()},
              {":p_cg", cgmt}, {":p_vt", cgmt / 10}, {":p_wj", charge}, {":p_st", *cgst ? QVariant(cgst) : QVariant()}});
}

// Advertiser A0001 and re-agency R0001 are fixed here, so settlements play no part in telling
// advertisers apart. A cgst of "2" makes the settlement appear among the billings too, and an
// empty one is stored as NULL.
void settlement(const char *yymm, const char *ilno, const char *kubn, double wjmt, double sumt, double dhmt, const char *cgst,
                const char *mscd)
{
    Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_brcd, in_kubn, in_desc, in_mscd, in_gjcd, in_dhcd, in_wjmt, in_wjvt, "
             "in_sumt, in_suvt, in_dhmt, in_dhvt, in_cgdt, in_wjdt, in_indt, in_cgst, in_wjst) VALUES (:p_y, :p_i, 'A0001', '001', :p_k, "
             "'정산', :p_m, 'G1', 'R0001', :p_wj, :p_wv, :p_su, :p_sv, :p_dh, :p_dv, '2026-01-25', '2026-01-26', '2026-01-27', :p_st, '2')",
             {{":p_y", yymm}, {":p_i", ilno}, {":p_k", kubn}, {":p_m", mscd}, {":p_wj", wjmt}, {":p_wv", wjmt / 10}, {":p_su", sumt},
              {":p_sv", sumt / 10}, {":p_dh", dhmt}, {":p_dv", dhmt / 10}, {":p_st", *cgst ? QVariant(cgst) : QVariant()}});
}

class KeywordStatusTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        // Keeps the export tests from starting a spreadsheet program on the machine that runs
        // them.
        TExcelFiles::setDesktopOpenEnabled(false);
        makeClient("A0002", "가람식품");
        makeClient("M0001", "포털미디어");
        makeClient("M0002", "검색미디어");
        billing("202601", "001", "A0001", "A", 1000, 0, "2");   // billed and deposited
        billing("202601", "002", "A0001", "B", 500, 0, "");     // billed only
        billing("202602", "001", "A0001", "A", 0, 300, "", "M0001"); // a charge
        billing("202602", "002", "A0002", "B", 0, 200, "", "M0001"); // another advertiser's charge
        billing("202603", "001", "A0001", "A", 999, 0, "2");    // after the period
        settlement("202601", "001", "S", 400, 40, 10, "2", "M0001"); // billed onward
        settlement("202602", "001", "T", 600, 0, 0, "", "M0002");
        // Expenses carry a net and a gross amount, 70 and 77. The second line belongs to A0003,
        // which has no other rows, so it can show whether expenses alone put an advertiser on the
        // list.
        Db::exec("INSERT INTO me638t (in_yymm, in_ilno, in_lino, in_cgcd, in_wjcd, in_desc, in_amnt, in_hamt, in_date) "
                 "VALUES ('202601', '001', '001', 'A0001', 'M0001', '경비', 70, 77, '2026-01-30')");
        Db::exec("INSERT INTO me638t (in_yymm, in_ilno, in_lino, in_cgcd, in_wjcd, in_desc, in_amnt, in_hamt, in_date) "
                 "VALUES ('202602', '001', '001', 'A0003', 'M0002', '경비', 30, 33, '2026-02-28')");
    }
    // Covers 202601 to 202602, both included, which leaves out the 999 billed in 202603.
    static void period(TON276F &f)
    {
        f.ac_styy->setCurrentText("2026");
        f.ac_stmm->setCurrentText("01");
        f.ac_enyy->setCurrentText("2026");
        f.ac_enmm->setCurrentText("02");
    }
    // Turns each row into "description:net/gross", for example "키워드:1000/1100". QString::number
    // keeps six significant digits by default, so test amounts of a million or more would come out
    // in exponent form.
    static QStringList texts(const LevelReport::TTable &t)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "NEYG").toString() + ':' + QString::number(t.value(r, "AMT1").toDouble()) + '/' +
                       QString::number(t.value(r, "AMT2").toDouble());
        return out;
    }
};

TEST_F(KeywordStatusTest, SectionsTheirTotalsAndTheStrip)
{
    TON276F f;
    period(f);
    f.sr_codeClick();
    // One list per section, total row last. Billings are 1,000 + 500 + the onward-billed
    // settlement 400 = 1,900, and deposits drop the 500 that has no state "2". Rows with a zero
    // amount are left out: the settlement of 600 has no commission or fee, so those sections hold
    // one row each. The spacing inside the total captions differs between sections and is part of
    // the comparison.
    const QList<QStringList> expected{
        {"키워드:1000/1100", "키워드:500/550", "[정산청구] 정산:400/440", "[합  계]:1900/2090"},
        {"키워드:1000/1100", "[정산입금] 정산:400/440", "[합  계]:1400/1540"},
        {"키워드:300/300", "키워드:200/200", "[합  계]:500/500"},
        {"정산:400/440", "정산:600/660", "[합   계 ]:1000/1100"},
        {"정산:40/44", "[합   계 ]:40/44"},
        {"정산:10/11", "[합   계 ]:10/11"},
        {"경비:70/77", "경비:30/33", "[합  계]:100/110"},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(KeywordStatus::caption(KeywordStatus::sections()[i]).toStdString());
        EXPECT_EQ(texts(f.section(i)), expected[i]);
        // The grid must show as many rows as the table behind it, the total row included.
        EXPECT_EQ(f.views[i]->rowCount(), expected[i].size());
        // The total row is coloured and left out of any footer.
        const int last = f.views[i]->rowCount() - 1;
        EXPECT_TRUE(f.views[i]->summarySkip(last));
    }
    EXPECT_EQ(f.section(4).value(0, "BAL").toString(), "완료");
    // Row 2 is the total after two charges; it has no serial of its own and carries this filler
    // instead.
    EXPECT_EQ(f.section(2).value(2, "ILNO").toString(), "xxx");
    const KeywordStatus::TTotals &t = f.totals();
    // Three figures are differences: 2,090 - 500 = 1,590, 500 - 1,000 = -500 and 40 - 10 = 30. The
    // billed and deposited sides are not treated alike: cgmt includes VAT, while jsmt, susu and
    // dhmt are net.
    EXPECT_EQ((QList<double>{t.cgmt, t.jgmt, t.nasu, t.ccgt, t.jsmt, t.jnmt, t.susu, t.dhmt, t.snsu}),
              (QList<double>{2090, 500, 1590, 500, 1000, -500, 40, 10, 30}));
    EXPECT_EQ(f.tt_nasu->text(), "1,590");

    // A billing kind filters the billing and charge sections but not the charge sum.
    f.ac_kubn->addItems({"A.광고", "B.제작"});
    f.ac_kubn->setCurrentIndex(0);
    f.sr_codeClick();
    // Kind A leaves only the billing of 1,000. The settlement of 400 has kind S, so it drops out
    // along with the 500 of kind B.
    EXPECT_EQ(texts(f.section(0)).last(), "[합  계]:1000/1100");
    // ccgt and jgmt were both 500 before; the filter now separates them. ccgt follows the charge
    // section down to 300, while jgmt keeps the full sum.
    EXPECT_EQ(f.totals().ccgt, 300);
    EXPECT_EQ(f.totals().jgmt, 500);
    // A refused period is a search: the sections, their totals and the export go first.
    f.ac_enmm->setCurrentText("13");
    TestMessages::clear();
    f.sr_codeClick();
    // Month 13 is refused with a single message, yet the results of the search before it must not
    // stay on screen.
    EXPECT_EQ(TestMessages::texts().size(), 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.views[i]->rowCount(), 0) << i;
    EXPECT_EQ(f.totals().cgmt, 0);
    EXPECT_TRUE(f.tt_nasu->text().isEmpty() || f.tt_nasu->text() == "0") << f.tt_nasu->text().toStdString();
}

TEST_F(KeywordStatusTest, ListModeIgnoresTheOtherFilters)
{
    TON276F f;
    period(f);
    // Fills the advertiser list for the period: A0001 and A0002 have billings or charges, A0003
    // has only an expense.
    f.cxButton1Click();
    ASSERT_EQ(f.View01->rowCount(), 2); // expense lines put no advertiser on the list
    f.ac_kubn->addItems({"A.광고"});
    f.ac_kubn->setCurrentIndex(0);
    f.ac_mscd->setText("M0002");
    // The kind and company set above would each cut the result down. The click must take the
    // advertiser from row 0 and search as if neither were set.
    f.View01CellClick(0);
    EXPECT_EQ(f.ac_clcd->text(), "A0001");
    EXPECT_EQ(texts(f.section(0)).last(), "[합  계]:1900/2090");
    // Company M0002 would have removed this charge, which belongs to M0001. The 200 is gone
    // because it is A0002's.
    EXPECT_EQ(texts(f.section(2)), (QStringList{"키워드:300/300", "[합  계]:300/300"}));
    EXPECT_EQ(texts(f.section(6)), (QStringList{"경비:70/77", "[합  계]:70/77"}));
    // Unlike the billing kind, the advertiser does narrow this sum, from 500 to 300.
    EXPECT_EQ(f.totals().jgmt, 300);
    // A start after the end: every section holds its total row alone, the strip zeros.
    f.ac_styy->setCurrentText("2027");
    // A period running backwards is searched, not refused like month 13: it finds nothing, and
    // each section still gets its total row.
    f.sr_codeClick();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.section(i).rowCount(), 1) << i;
    EXPECT_EQ(f.totals().cgmt, 0);
}

// The export's rows are read once with the search: a second and a third workbook hold them all.
TEST_F(KeywordStatusTest, ExportGivesTheSameRowsEveryTime)
{
    TON276F f;
    period(f);
    f.sr_codeClick();
    ASSERT_TRUE(f.exportOpen());
    auto first = f.excelWorkbook();
    ASSERT_TRUE(first);
    const int rows = first->activeSheet()->lastRow();
    // Data starts in row 4, under the title and the captions, so a last row beyond 4 means at
    // least two data rows and the comparison below is not between empty books.
    EXPECT_GT(rows, 4);
    for (int i = 0; i < 2; ++i) {
        auto again = f.excelWorkbook();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->activeSheet()->lastRow(), rows) << i;
    }
}

TEST_F(KeywordStatusTest, ExportWritesEverySectionUnderItsCaptions)
{
    TON276F f;
    TestMessages::clear();
    // Sent before any search, so there is nothing to export and the form asks for a search first.
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"관련 데이터를 먼저 조회 해 주세요."});
    period(f);
    f.sr_codeClick();
    ASSERT_TRUE(f.exportOpen());
    auto book = f.excelWorkbook();
    ASSERT_TRUE(book);
    const QString file = TestSupport::grabFile("ON276F.xlsx");
    QString error;
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    // Column 1 holds the section letter and column 3 the row type, which together make keys such
    // as "A:9" for a total row. Index 18 is the nineteenth column, read for section C only.
    // default=str turns dates into text, which JSON could not hold otherwise.
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "rows = [[c.value for c in r] for r in ws.iter_rows(min_row=4)]\n"
        "print(json.dumps({'title': ws['A2'].value, 'head': [c.value for c in ws[3]],\n"
        "  'keys': [str(r[0]) + ':' + str(r[2]) for r in rows], 'c': [r[18] for r in rows if r[0] == 'C']}, default=str))\n",
        {file});
    EXPECT_EQ(o["title"].toString(), "키워드 현황조회");
    QStringList head;
    for (const QJsonValue &v : o["head"].toArray())
        head << v.toString();
    // Compares the whole caption row with the form's own list, so a missing, extra or moved column
    // fails here.
    EXPECT_EQ(head, KeywordStatus::excelCaptions());
    QStringList keys;
    for (const QJsonValue &v : o["keys"].toArray())
        keys << v.toString();
    // Each section's rows and total row; deposits ("B") have none.
    EXPECT_EQ(keys, (QStringList{"A:1", "A:1", "A:2", "A:9", "B:1", "B:2", "C:1", "C:1", "C:9", "D:1", "D:1", "D:9", "E:1", "E:9",
                                 "F:1", "F:9", "G:1", "G:1", "G:9"}));
    // The charges carry no VAT: a missing VAT counts 0 in their VAT sum and its total.
    QList<double> c;
    for (const QJsonValue &v : o["c"].toArray())
        c << v.toDouble();
    EXPECT_EQ(c, (QList<double>{300, 200, 500}));
}

} // namespace
