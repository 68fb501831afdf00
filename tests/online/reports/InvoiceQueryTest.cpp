// Keyword invoice issue query: rows with their issue method and states, monthly subtotals
// and the total, the filters, the account's issue method, the printout and the workbook.

#include "tests/online/OnlineFixture.h"

#include "core/Paths.h"
#include "core/PublicFuncExcel.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/reports/ON296P.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>

using namespace OnlineTest;

namespace {

// Inserts one invoice row into the named table. The table name and the last column are put into
// the SQL text because identifiers cannot be bound, while the values are bound. me610t stores cgmt
// in in_cgmt and ignores dhmt; another table stores dhmt in in_dhmt and ignores cgmt. in_wjmt is
// written either way, and client, media and account are the same for all rows.
void row(const char *table, const char *yymm, const char *ilno, const char *blku, const char *cgst, const char *wjst, double cgmt, double wjmt,
         double dhmt)
{
    const bool billing = QLatin1String(table) == QLatin1String("me610t");
    // Settlement rows have no billed amount of their own.
    Db::exec(QStringLiteral("INSERT INTO %1 (in_yymm, in_ilno, in_clcd, in_mscd, in_mecd, in_gjcd, in_desc, in_blku, in_cgst, in_wjst, "
                            "in_wjmt, in_sumt, %2) VALUES (:p_y, :p_i, 'A0001', 'M0001', '60001', 'G1', '키워드', :p_b, :p_c, :p_w, "
                            ":p_wj, 10, :p_x)")
                 .arg(QLatin1String(table), billing ? QStringLiteral("in_cgmt") : QStringLiteral("in_dhmt")),
             {{":p_y", yymm}, {":p_i", ilno}, {":p_b", blku}, {":p_c", cgst}, {":p_w", wjst}, {":p_wj", wjmt}, {":p_x", billing ? cgmt : dhmt}});
}

// SetUp runs before each test, so all tests start from the same four rows: three billing rows over
// two months and one settlement row. The expected sums below are worked out from these amounts, so
// changing a row here means recalculating them.
class InvoiceQueryTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        TExcelFiles::setDesktopOpenEnabled(false);
        makeClient("M0001", "포털미디어");
        makeKind("4", "B", "익월초");
        // Account G1 of media M0001 carries issue method B, which the account test expects to see
        // filled in and then used as a filter.
        Db::exec("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm, in_blku) VALUES ('M0001', 'G1', 'A0001', '포털계정', 'B')");
        row("me610t", "202601", "001", "A", "2", "1", 1000, 0, 0);
        row("me610t", "202601", "002", "B", "1", "", 500, 200, 0);
        row("me610t", "202602", "001", "X", "2", "2", 300, 0, 0); // an issue method outside the list
        row("me620t", "202601", "001", "C", "2", "2", 0, 700, 50);
    }
    // The start is fixed at 2026.01; only the end month varies, as text, so a caller can pass it
    // with or without a leading zero.
    static void period(TON296F &f, const char *end = "02")
    {
        f.ac_styy->setCurrentText("2026");
        f.ac_stmm->setCurrentText("01");
        f.ac_enyy->setCurrentText("2026");
        f.ac_enmm->setCurrentText(end);
    }
    // Flattens each result row to sort code:description:method/issue state/second state:three
    // amounts, so a whole table compares in one assertion. The names are trimmed but the
    // description is not, so the two spaces inside the subtotal label count. QString::number keeps
    // six significant digits, so seeded amounts should stay short: 1234567 would read 1.23457e+06.
    static QStringList lines(const LevelReport::TTable &t)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "SRT").toString() + ':' + t.value(r, "DESS").toString() + ':' + t.value(r, "BLNM").toString().trimmed() + '/' +
                       t.value(r, "CGNM").toString().trimmed() + '/' + t.value(r, "WJNM").toString().trimmed() + ':' + QString::number(t.value(r, "CGMT").toDouble()) +
                       '/' + QString::number(t.value(r, "WJMT").toDouble()) + '/' + QString::number(t.value(r, "DHMT").toDouble());
        return out;
    }
};

TEST_F(InvoiceQueryTest, RowsMonthlySubtotalsAndTotal)
{
    TON296F f;
    period(f);
    TestMessages::clear();
    // Neither data kind is checked yet, so the search must answer with this one message.
    f.searchBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"[청구/충전 Data, 정산관리 Data] 중 한 곳은 Check 되어야 합니다."});
    f.CB_610->setChecked(true);
    f.searchBTNClick();
    // January gives 1000 + 500 = 1500 and 200, February 300, the total 1800 and 200. Method X has
    // no name to show, yet its row is still listed and summed.
    EXPECT_EQ(lines(f.table()), (QStringList{"1:키워드:선발행/완료/요청:1000/0/0", "1:키워드:익월초/요청/:500/200/0", "8:[소  계]://:1500/200/0",
                                             "1:키워드:/완료/완료:300/0/0", "8:[소  계]://:300/0/0", "9:[전체계]://:1800/200/0"}));
    EXPECT_EQ(f.table().value(0, "CLNM").toString(), "한빛전자");
    EXPECT_EQ(f.table().value(0, "GJNM").toString(), "포털계정");
    // Counting the subtotal and total rows as well would give 5400.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("CGMT")).toDouble(), 1800); // detail rows only
    EXPECT_EQ(LevelReport::styleOf(KeywordInvoice::layout(), "8"), "sumColor2");
    EXPECT_EQ(LevelReport::styleOf(KeywordInvoice::layout(), "9"), "sumColor3");
    // Settlement rows carry their re-agency amount.
    f.CB_620->setChecked(true);
    // The two data kinds exclude each other: checking one clears the other.
    EXPECT_FALSE(f.CB_610->isChecked());
    f.searchBTNClick();
    // The billed column shows 700 although the row was seeded with cgmt 0: for settlement data it
    // repeats in_wjmt.
    EXPECT_EQ(lines(f.table()), (QStringList{"1:키워드:익월말/완료/완료:700/700/50", "8:[소  계]://:700/700/50", "9:[전체계]://:700/700/50"}));
    // A state filter; an empty period gives the total alone, its sums 0.
    f.CB_610->setChecked(true);
    f.ac_cgst->setCurrentText("2.완료");
    f.searchBTNClick();
    // The last row is the total: 1000 + 300, without the 500 row, whose issue state is 1.
    EXPECT_EQ(f.table().value(f.table().rowCount() - 1, "CGMT").toDouble(), 1300);
    // Both years move together, so the range stays in order and simply matches no rows.
    f.ac_styy->setCurrentText("2027");
    f.ac_enyy->setCurrentText("2027");
    f.searchBTNClick();
    EXPECT_EQ(lines(f.table()), QStringList{"9:[전체계]://:0/0/0"});
}

TEST_F(InvoiceQueryTest, AccountFillsItsIssueMethod)
{
    TON296F f;
    TestMessages::clear();
    f.ac_gjcd->setText("G1");
    // Called directly because setText does not emit the signals of a finished edit. Without a
    // media code the account cannot be looked up, so a message is expected.
    f.accountEnter();
    EXPECT_EQ(TestMessages::texts(), QStringList{"매체사코드가 있어야 합니다."});
    f.ac_mscd->setText("M0001");
    f.accountEnter();
    EXPECT_EQ(f.ac_gjnm->text(), "포털계정");
    // The combo text joins the code and its name, and the next search filters by it.
    EXPECT_EQ(f.ac_blku->currentText(), "B.익월초");
    f.CB_610->setChecked(true);
    period(f);
    f.searchBTNClick();
    EXPECT_EQ(f.table().value(0, "BLNM").toString(), "익월초");
    EXPECT_EQ(f.table().rowCount(), 3); // the one row of that method, its month, the total
}

TEST_F(InvoiceQueryTest, PrintsAndExports)
{
    QDir().mkpath(TPaths::reportFolder());
    // QFile::copy does not overwrite, so a form left by an earlier run would make the assertion
    // below fail.
    QFile::remove(TPaths::reportFile("ON296FR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + "/reports/ON296FR.fr3", TPaths::reportFile("ON296FR")));
    TON296F f;
    f.CB_610->setChecked(true);
    // The end month is given as one digit; the printed subtitle must still read 2026.02.
    period(f, "2");
    f.searchBTNClick();
    // Boxes retyped without a search: the page still carries the searched months and data.
    period(f, "05");
    f.CB_610->setChecked(false);
    f.CB_620->setChecked(true);
    TReport rep;
    ASSERT_TRUE(f.prepareReport(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    // The title names the billing data that was searched, although the settlement box is the one
    // checked by now.
    EXPECT_EQ(rep.preparedPages().front().find("FR_title")->text, "청구/충전의 세금계산서 발행 조회");
    EXPECT_EQ(rep.preparedPages().front().find("FR_titleSub")->text, "(조회월: 2026.01-2026.02)");
    EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile("ON296FR.pdf"), 120));
    EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ON296FR.png"), 110));
    auto book = TPublicFUNC_Excel::GridDownWorkbook(f.View1, "키워드 세금계산서 발행조회", "No");
    const QString file = TestSupport::grabFile("ON296F.xlsx");
    QString error;
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "print(json.dumps({'title': ws['A1'].value, 'n': ws.max_row}))\n",
                                                   {file});
    EXPECT_EQ(o["title"].toString(), "키워드 세금계산서 발행조회");
    // The sheet has two rows more than the grid: three details, two subtotals and the total make
    // 6, so 8 here.
    EXPECT_EQ(o["n"].toInt(), 2 + f.View1->rowCount());
    // Refused for want of a data kind: nothing of the rows before is shown, printed or exported.
    ASSERT_GT(f.View1->rowCount(), 0);
    // The billing box is already clear, so this leaves no data kind checked.
    f.CB_620->setChecked(false);
    TestMessages::clear();
    f.searchBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"[청구/충전 Data, 정산관리 Data] 중 한 곳은 Check 되어야 합니다."});
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_FALSE(f.isOpen());
}

} // namespace
