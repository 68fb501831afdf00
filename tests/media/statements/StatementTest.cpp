// The transaction statement of one client's month: its edge cases in one table (TV dated
// the month's last day in a leap February, print remarks, sequence, material names, one
// medium, no placements, the commission statement), the finance and digital data sets
// (subtotals per media company and medium, the rep company, the total rate), and the
// screen's checks, footer and captions.

#include "tests/media/MediaFixture.h"

#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Running.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/statements/ME216P.h"
#include "media/statements/StatementData.h"
#include "media/statements/StatementExcel.h"
#include "core/excel/Workbook.h"
#include "tests/core/ExcelTestPython.h"

#include <QImage>
#include <QJsonArray>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace MediaTest;
using namespace StatementData;

namespace {

// Inserts one row from full column names. Names, marks and binds are filled in the same loop, so
// the n-th column always meets the n-th mark: {bm_yymm: 202402} becomes "(bm_yymm) VALUES
// (:p_bm_yymm)". Only the values are bound; table and column names go into the SQL text as they
// are, so they must be literals of the tests. The map needs at least one entry.
void insertRow(const QString &table, const QMap<QString, QVariant> &cols)
{
    QStringList names, marks;
    TBinds binds;
    for (auto it = cols.begin(); it != cols.end(); ++it) {
        names << it.key();
        marks << ":p_" + it.key();
        binds.push_back({":p_" + it.key(), it.value()});
    }
    Db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")), binds);
}

// Lets a fixture line leave out the table's column prefix, the month and the row number: with p
// "bm", the key "clcd" becomes bm_clcd beside bm_yymm and bm_ilno. The given columns are inserted
// last, so a "yymm" or "ilno" among them would replace the default.
void rec(const QString &table, const QString &p, const QString &ilno, const QMap<QString, QVariant> &cols,
         const QString &yymm = "202402")
{
    QMap<QString, QVariant> full{{p + "_yymm", yymm}, {p + "_ilno", ilno}};
    for (auto it = cols.begin(); it != cols.end(); ++it)
        full.insert(p + "_" + it.key(), it.value());
    insertRow(table, full);
}

TStatementFilter filterOf(const QStringList &kinds = {"전체"})
{
    TStatementFilter f;
    f.yymm = "202402";
    f.target = "A";
    f.clcd = "A0001";
    // The list keeps eight places, one for each media kind in the order of mediaKinds(), and a
    // kind that is not wanted leaves an empty string in its place. A name that matches no kind is
    // dropped silently, so a misspelt one gives a filter without any medium.
    for (int i = 0; i < 8; ++i)
        f.kinds << (kinds.contains(mediaKinds().at(i)) ? mediaKinds().at(i) : QString());
    return f;
}

// "TSRT SRT amount" of every line, joined by ";".
QString lines(const TDataSet &d, const char *amount = "AMNT")
{
    QStringList out;
    for (int r = 0; r < d.size(); ++r) {
        const QVariant a = d.value(r, amount);
        // A null amount is written "-" to keep it apart from a real zero, as in "A2 -" against "G1
        // 0". QString::number writes six significant digits by default, so 106500 comes out whole
        // but 1000000 would read "1e+06"; larger test amounts would need another format.
        out << d.value(r, "TSRT").toString() + d.value(r, "SRT").toString() + " " +
                   (a.isNull() ? QStringLiteral("-") : QString::number(a.toDouble()));
    }
    return out.join(";");
}

// Seeds February 2024 for client A0001 with two broadcast, two print and two digital placements,
// 1500 + 5000 + 100000 = 106500 in all. Around them lie rows that must stay out: another client's,
// an AOR row and one of March. The expected texts of the tests below are worked out from these
// rows, so a change to one moves sums in several tests.
class StatementTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        // The screen takes its first year and month from this date, so it opens on the month that
        // holds the placements.
        PublicVar().SessionLoginDate = "2024-02-05";
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "다른상사");
        makeClient("B0001", "나래방송");
        makeClient("B0002", "다온미디어");
        // Only B0001 gets a registration number. The digital set shows it whole, the finance set
        // only its last part, 67890.
        Db::exec("UPDATE client SET ad_saup = '123-45-67890' WHERE ad_clcd = 'B0001'");
        makeBrand("A0001", "001", "봄신상");
        makeMediaCode("10001", "나래TV", "B0001");
        makeStaff("1001", "홍길동", "10", "11", "매체1팀");
        const QMap<QString, QVariant> staff{{"bncd", "10"}, {"tmcd", "11"}, {"sabn", "1001"}, {"brcd", "001"}};
        // Adds the staff columns to a copy of the row. QMap::insert replaces an existing key, so
        // the staff value wins should a row name one of these columns itself.
        auto with = [&](QMap<QString, QVariant> m) {
            for (auto it = staff.begin(); it != staff.end(); ++it)
                m.insert(it.key(), it.value());
            return m;
        };
        rec("me110t", "bm", "0001", with({{"mekb", "1"}, {"clcd", "A0001"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 1000}, {"amvt", 100}, {"susu", 100}, {"suvt", 10}, {"sjnm", "봄"}, {"yoyl", 10}}));
        // The radio row has no commission, which makes its line in the commission statement null
        // and not zero. It carries no sequence either, nor does the TV row above.
        rec("me110t", "bm", "0002", with({{"mekb", "2"}, {"clcd", "A0001"}, {"mscd", "B0002"}, {"amnt", 500}, {"amvt", 50}, {"sjnm", "여름"}}));
        rec("me110t", "bm", "0003", with({{"mekb", "1"}, {"clcd", "A0002"}, {"mscd", "B0001"}, {"amnt", 7}}));
        // The only row marked as a service and the only one with sequence 2, so either filter
        // alone leaves just this line. It has its own billing date, which the statement must
        // prefer to the month's last day.
        rec("me120t", "pm", "0001", with({{"ingu", "1"}, {"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 2000}, {"amvt", 200}, {"stdt", "2024-02-10"}, {"dnsu", "5단"}, {"siz1", 37}, {"seqn", "2"}, {"sjnm", "봄"}, {"cgdt", "2024-02-20"}, {"exec", "서비스"}}));
        // Has no publishing date and no column count but two sizes, so its remark takes the other
        // form, 21x29.7. It is also the one row the invoice filter drops.
        rec("me120t", "pm", "0002", with({{"ingu", "2"}, {"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 3000}, {"amvt", 300}, {"siz1", 21}, {"siz2", 29.7}, {"seqn", "1"}, {"invo", "I"}}));
        // The figures behind the digital checks: 5000 + 10000 of commission on 100000 is a total
        // rate of 15, and 85000 + 8500 is the 93500 of HPMSMT. The rep company B0001 differs from
        // the media company B0002, so a line filed under the wrong one is noticed.
        rec("me170t", "dt", "0001", with({{"cgcd", "A0001"}, {"mscd", "B0002"}, {"rpcd", "B0001"}, {"amnt", 100000}, {"amvt", 10000}, {"mksu", 5000}, {"susu", 10000}, {"suvt", 1000}, {"wjmt", 85000}, {"wjvt", 8500}, {"seqn", "1"}, {"rpdt", "2024-02-25"}, {"youl", 10}, {"mkul", 5}}));
        // A placement of zero amount without a rep company. It must keep its line, and its total
        // rate cannot be worked out because the amount would be the divisor.
        rec("me170t", "dt", "0002", with({{"cgcd", "A0001"}, {"mscd", "B0002"}, {"amnt", 0}, {"susu", 0}, {"seqn", "1"}}));
        rec("me180t", "bm", "0001", {{"clcd", "A0001"}, {"amnt", 99}}); // AOR never appears
        // The same client and row number as the February TV row, one month later: only the month
        // keeps it out.
        rec("me110t", "bm", "0001", with({{"mekb", "1"}, {"clcd", "A0001"}, {"amnt", 5}}), "202403");
    }
};

// A case changes a fresh filter for all media and states the whole result in the form lines()
// writes.
struct StatementCase {
    const char *name;
    std::function<void(TStatementFilter &)> change;
    const char *expected;
};

TEST_F(StatementTest, EdgeCasesOfTheStatement)
{
    // In the expected texts A is broadcast, C print and G digital; 9 closes a group and ZZ is the
    // grand total. Sequence 1 drops only the print row of sequence 2, since broadcast has none to
    // compare: 1500 + 3000 + 100000 = 104500. Sequence 2 drops broadcast as well. With both
    // materials given a row may match either, 1000 + 500 + 2000 = 3500. Without placements the
    // grand total still appears, with a null amount.
    const StatementCase cases[] = {
        {"AllMedia", [](TStatementFilter &) {}, "A1 1000;A2 500;A9 1500;C1 2000;C2 3000;C9 5000;G1 100000;G1 0;G9 100000;ZZ 106500"},
        {"SequenceOneKeepsBroadcast", [](TStatementFilter &f) { f.seqn = "1"; }, "A1 1000;A2 500;A9 1500;C2 3000;C9 3000;G1 100000;G1 0;G9 100000;ZZ 104500"},
        {"SequenceTwoDropsBroadcast", [](TStatementFilter &f) { f.seqn = "2"; }, "C1 2000;C9 2000;ZZ 2000"},
        {"SecondMaterialAloneSetsNothing", [](TStatementFilter &f) { f.sjm2 = "여름"; f.kinds = filterOf({"전파"}).kinds; }, "A1 1000;A2 500;A9 1500;ZZ 1500"},
        {"EitherMaterial", [](TStatementFilter &f) { f.sjm1 = "봄"; f.sjm2 = "여름"; }, "A1 1000;A2 500;A9 1500;C1 2000;C9 2000;ZZ 3500"},
        {"OneMedium", [](TStatementFilter &f) { f.kinds = filterOf({"인쇄"}).kinds; }, "C1 2000;C2 3000;C9 5000;ZZ 5000"},
        {"ServiceOnly", [](TStatementFilter &f) { f.target = "2"; }, "C1 2000;C9 2000;ZZ 2000"},
        {"WithoutInvoices", [](TStatementFilter &f) { f.excludeInvoice = true; f.kinds = filterOf({"인쇄"}).kinds; }, "C1 2000;C9 2000;ZZ 2000"},
        {"MediaCompanyOfDigitalIsTheRep", [](TStatementFilter &f) { f.mscd = "B0001"; f.kinds = filterOf({"디지털"}).kinds; }, "G1 100000;G9 100000;ZZ 100000"},
        {"NoPlacements", [](TStatementFilter &f) { f.clcd = "A0009"; }, "ZZ -"},
        {"NoMediumAtAll", [](TStatementFilter &f) { f.kinds = filterOf(QStringList()).kinds; }, "ZZ -"},
        {"Commission", [](TStatementFilter &f) { f.commission = true; f.kinds = filterOf({"전파"}).kinds; }, "A1 100;A2 -;A9 100;ZZ 100"},
    };
    for (const StatementCase &c : cases) {
        // Built anew in each round, so one case's change cannot leak into the next.
        TStatementFilter f = filterOf();
        c.change(f);
        const TDataSet d = statementRows(f);
        EXPECT_EQ(lines(d).toStdString(), c.expected) << c.name;
    }
}

TEST_F(StatementTest, LinesCarryTheirDatesRemarksAndNames)
{
    // The row numbers below follow the all-media order: 0 TV, 1 radio, 2 the broadcast subtotal, 3
    // and 4 print, 5 its subtotal, 6 and 7 digital, 8 its subtotal, 9 the grand total. A new
    // placement in the fixture shifts them.
    const TDataSet d = statementRows(filterOf());
    auto at = [&](int r, const char *f) { return d.value(r, f).toString(); };
    EXPECT_EQ(at(0, "KUBN"), "TV");
    EXPECT_EQ(at(0, "CGDT"), "2024-02-29"); // the month's last day, leap February
    // A broadcast line has a single space as its remark, not an empty string.
    EXPECT_EQ(at(0, "KITA"), " ");
    EXPECT_EQ(at(0, "CGNM"), "한빛상사");
    EXPECT_EQ(at(0, "BRNM"), "봄신상");
    EXPECT_EQ(at(0, "MSNM"), "나래방송");
    EXPECT_EQ(at(0, "MENM"), "나래TV");
    EXPECT_EQ(at(0, "TMNM"), "매체1팀");
    EXPECT_EQ(at(0, "AENM"), "홍길동");
    EXPECT_EQ(d.value(0, "HPMT").toDouble(), 1100);
    EXPECT_EQ(at(1, "KUBN"), "Radio");
    EXPECT_EQ(at(2, "BRNM"), "소계");
    EXPECT_EQ(at(3, "KUBN"), "신문");
    EXPECT_EQ(at(3, "CGDT"), "2024-02-20");
    EXPECT_EQ(at(3, "KITA"), "게재일:2024-02-10  사이즈:5단x37");
    // The missing date leaves its label standing, and without a column count the size is made of
    // the two measures.
    EXPECT_EQ(at(4, "KITA"), "게재일:  사이즈:21x29.7");
    EXPECT_EQ(at(6, "MSNM"), "나래방송"); // digital under its rep company
    EXPECT_EQ(at(9, "BRNM"), "전체계");
    // The tax of all placements: 100 + 50 + 200 + 300 + 10000 = 10650.
    EXPECT_EQ(d.value(9, "HPMT").toDouble(), 106500 + 10650);
}

// Digital placements stay out of this set, so its grand total is 1500 + 5000 = 6500. A company
// gets a subtotal for each kind of print, which is why B0001 has two C9 lines, 2000 and 3000,
// before the medium's own CY line.
TEST_F(StatementTest, FinanceSetHasCompanyAndMediumSubtotals)
{
    const TDataSet d = financeRows(filterOf());
    ASSERT_TRUE(d.open);
    QStringList got;
    for (int r = 0; r < d.size(); ++r)
        got << d.value(r, "TSRT").toString() + d.value(r, "SRT").toString() + " " + d.value(r, "MSCD").toString() + " " +
                   d.value(r, "MSNM").toString() + " " + QString::number(d.value(r, "AMNT").toDouble()) + "/" +
                   QString::number(d.value(r, "SUSU").toDouble());
    EXPECT_EQ(got, QStringList({"A1 B0001 나래방송 1000/100", "A9 B0001 나래방송 소계 1000/100", "A2 B0002 다온미디어 500/0",
                                "A9 B0002 다온미디어 소계 500/0", "AY zzzzz 소계 1500/100", "C1 B0001 나래방송 2000/0",
                                "C2 B0001 나래방송 3000/0", "C9 B0001 나래방송 소계 2000/0",
                                "C9 B0001 나래방송 소계 3000/0", "CY zzzzz 소계 5000/0", "ZZ zzzzz 전 체 계 6500/100"}));
    EXPECT_EQ(d.value(0, "SAUP").toString(), "67890");
    EXPECT_EQ(d.value(0, "YOUL").toDouble(), 10);
    // Row 1 is a subtotal, and a subtotal carries no rate of its own.
    EXPECT_EQ(d.value(1, "YOUL").toDouble(), 0);
    // Commission with its tax, 100 + 10.
    EXPECT_EQ(d.value(0, "HPSU").toDouble(), 110);

    // Digital only: the finance set is closed; a client with digital alone still gets the
    // finance set's grand total with zero sums.
    EXPECT_FALSE(financeRows(filterOf({"디지털"})).open);
    // Takes away the broadcast and print rows, so the client is left with digital alone while the
    // filter still asks for all media.
    Db::exec("DELETE FROM me110t");
    Db::exec("DELETE FROM me120t");
    const TDataSet empty = financeRows(filterOf());
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty.value(0, "MSNM").toString(), "전 체 계");
    EXPECT_EQ(empty.value(0, "AMNT").toDouble(), 0);
    // The total line counts as a row, so size() cannot tell whether there is anything to bill;
    // holdsPlacements() can.
    EXPECT_FALSE(empty.holdsPlacements());
}

TEST_F(StatementTest, DigitalSetGroupsUnderTheRepCompanyWithItsTotalRate)
{
    const TDataSet d = digitalRows(filterOf());
    ASSERT_TRUE(d.open);
    // SRT 1 is a placement, 2 the subtotal of its company and 99 the grand total. There are two
    // groups because the second placement names no rep company and so does not join the first
    // under B0001.
    EXPECT_EQ(lines(d), "11 100000;12 100000;11 0;12 0;99 100000");
    EXPECT_EQ(d.value(0, "MSCD").toString(), "B0001");
    EXPECT_EQ(d.value(0, "SAUP").toString(), "123-45-67890");
    EXPECT_EQ(d.value(0, "TOTYUL").toDouble(), 15.0);
    EXPECT_EQ(d.value(0, "TOTSUSU").toDouble(), 15000);
    EXPECT_EQ(d.value(0, "HPMSMT").toDouble(), 93500);
    EXPECT_EQ(d.value(0, "RPDT").toString(), "02-25");
    EXPECT_EQ(d.value(0, "MKUL").toDouble(), 5);
    // The subtotal repeats the amounts but not the rate, which belongs to a single placement.
    EXPECT_EQ(d.value(1, "MKUL").toDouble(), 0);
    EXPECT_EQ(d.value(1, "MSNM").toString(), "나래방송 소계");
    EXPECT_TRUE(d.value(2, "TOTYUL").isNull()); // no cost: no rate
    EXPECT_EQ(d.value(4, "MSNM").toString(), "전체계");
    EXPECT_FALSE(digitalRows(filterOf({"인쇄"})).open);

    // The rate is the two commissions together as a percentage of the amount, to two decimals: 1
    // of 3 is 33.33. A zero amount gives null, a zero commission gives a real 0. The results are
    // compared exactly, so a leftover of floating-point arithmetic would fail.
    EXPECT_TRUE(totalRate(0, 5, 5).isNull());
    EXPECT_EQ(totalRate(100, 0, 0).toDouble(), 0);
    EXPECT_EQ(totalRate(3, 1, 0).toDouble(), 33.33);
    EXPECT_EQ(totalRate(7000, 910, 0).toDouble(), 13.0);
}

TEST_F(StatementTest, ScreenChecksFootersAndCaptions)
{
    TME216F f;
    EXPECT_EQ(f.windowTitle(), "거래명세서 발행(ME216F)");
    EXPECT_EQ(f.ac_mekb->count(), 8); // no AOR
    EXPECT_EQ(f.mekbText(), "전체");
    TestMessages::clear();
    TValueList p;
    p.setValues("NUM", "2");
    // The Excel command comes before any search and has to be refused with a message instead of
    // writing empty workbooks.
    f.ReceiveMsg("MANY_EXCEL", p);
    EXPECT_EQ(TestMessages::texts(), QStringList({"먼저 조회를 해 주세요.!!"}));

    TestMessages::clear();
    f.SearchBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"청구처 코드가 없습니다. "}));
    EXPECT_EQ(f.ac_year->currentText() + f.ac_mnth->currentText(), "202402"); // from the login date

    f.ac_clcd->setText("A0001");
    // Turns the amount column into commission, so the caption and the figures checked below are no
    // longer those of the cost statement.
    f.CB_susu->setChecked(true);
    TestMessages::clear();
    f.SearchBTNClick();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join("|").toStdString();
    const int amnt = f.View1->columnIndex("AMNT");
    EXPECT_EQ(f.View1->column(amnt).caption, "수수료");
    // The six placements, three subtotals and the grand total.
    EXPECT_EQ(f.View1->rowCount(), 10);
    // The footer sums the placements only: 100 of TV, 10,000 of digital.
    EXPECT_EQ(f.View1->footerValue(amnt).toDouble(), 10100);
    EXPECT_TRUE(f.finance().holdsPlacements());
    EXPECT_TRUE(f.digital().holdsPlacements());
    f.resize(1300, 700);
    f.grab().save(TestSupport::grabFile("ME216F.png"));
    // The Excel statements: all three, and the grid's focus stays where it was.
    f.View1->setFocusedRecord(2);
    p.setValues("NUM", "2");
    TestMessages::clear();
    f.ReceiveMsg("MANY_EXCEL", p);
    EXPECT_TRUE(TestMessages::contains("현 Data를 거래명세서 양식의 Excel로 Down Load 하시겠습니까?"));
    // One entry for each workbook: planning, finance and digital.
    EXPECT_EQ(f.m_shown.size(), 3u);
    EXPECT_EQ(f.View1->focusedRecord(), 2);

    f.ac_clcd->setText("A0009");
    TestMessages::clear();
    f.SearchBTNClick();
    EXPECT_TRUE(TestMessages::contains("조회결과가 없습니다."));
    // The one row is the grand total. The Excel command below must still refuse, so a row in the
    // grid is not enough to count as a result.
    EXPECT_EQ(f.View1->rowCount(), 1);
    EXPECT_FALSE(f.digital().open);
    TestMessages::clear();
    f.ReceiveMsg("MANY_EXCEL", p);
    EXPECT_EQ(TestMessages::texts(), QStringList({"먼저 조회를 해 주세요.!!"}));

    // Only the entry for all media was ticked, so this leaves nothing chosen and the search has to
    // stop before it reads.
    f.ac_mekb->setChecked(0, false);
    TestMessages::clear();
    f.SearchBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"매체구분을 선택 Check 해 주세요"}))
        << f.mekbText().toStdString() << " " << TestMessages::texts().join("|").toStdString();
}

// The three workbooks read back by openpyxl: values, merges, number formats and fills at
// the statement's cells; the digital workbook of one media company ends with the logo at
// row 16.
TEST_F(StatementTest, ExcelStatementsCarryTheirCells)
{
    const QString folder = TestSupport::newTempFolder("stmt");
    QImage logo(80, 37, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    StatementExcel::THeader h;
    h.year = "2024";
    h.month = "02";
    h.mekbText = "전체";
    h.clientName = "한빛상사";
    h.seqn = "";
    h.targetText = "전체";
    h.logoFile = folder + "/logo.png";
    // The pictures must be on disk before a workbook is built, because the header passes only
    // their paths.
    ASSERT_TRUE(logo.save(h.logoFile));
    QImage seal(50, 50, QImage::Format_RGB32);
    seal.fill(Qt::red);
    h.sealFile = folder + "/seal.png";
    ASSERT_TRUE(seal.save(h.sealFile));
    h.printedAt = QDateTime(QDate(2024, 2, 5), QTime(14, 3, 9));
    EXPECT_EQ(StatementExcel::printedText(h.printedAt), "2024-02-05 오후 02:03:09");
    // The statement's own company is the client row 00000. Any old one is removed first, so
    // readOwnCompany() finds exactly the values inserted here.
    Db::exec("DELETE FROM pe100t WHERE ad_clcd = '00000'");
    Db::exec("INSERT INTO pe100t (ad_clcd, ad_clnm, ad_saup, ad_name) VALUES ('00000', '우리애드', '111-22-33333', '김대표')");
    StatementExcel::readOwnCompany(h);
    EXPECT_EQ(h.clnm, "우리애드");

    const TDataSet st = statementRows(filterOf());
    // The result equals the date of the first TV line, not the newspaper line's 2024-02-20. It is
    // handed to the finance and digital workbooks, whose data sets are read separately.
    const QString invoice = StatementExcel::invoiceDate(st);
    EXPECT_EQ(invoice, "2024-02-29");
    QString error;
    const QString f1 = folder + "/1.xlsx", f2 = folder + "/2.xlsx", f3 = folder + "/3.xlsx";
    ASSERT_TRUE(StatementExcel::planningWorkbook(st, h)->saveAs(f1, &error)) << error.toStdString();
    ASSERT_TRUE(StatementExcel::financeWorkbook(financeRows(filterOf()), h, invoice)->saveAs(f2, &error));
    // Limited to B0001 the digital set has one placement, its subtotal and the grand total. Each
    // takes two sheet rows from row 10 on, so the table ends at row 15 and the logo goes to row
    // 16.
    TStatementFilter one = filterOf({"디지털"});
    one.mscd = "B0001";
    ASSERT_TRUE(StatementExcel::digitalWorkbook(digitalRows(one), h, invoice)->saveAs(f3, &error));

    const QJsonObject w1 = ExcelTestPython::dump(f1);
    auto c1 = [&](const char *a) { return ExcelTestPython::cell(w1, "Sheet1", QString::fromLatin1(a)); };
    const QJsonArray merges = w1["merges"].toObject()["Sheet1"].toArray();
    for (const char *m : {"A1:W2", "K4:K7", "C9:I9", "L13:N14", "A15:C16", "L15:N16", "U21:W21", "H19:K20"})
        EXPECT_TRUE(merges.contains(QString::fromLatin1(m))) << m;
    EXPECT_EQ(c1("A1")["value"].toString(), "거래명세서");
    EXPECT_EQ(c1("A3")["value"].toString(), "(2024-02 전체)");
    EXPECT_EQ(c1("C9")["value"].toString(), "2024-02-29");
    EXPECT_EQ(c1("C10")["value"].toString(), "매체1팀");
    EXPECT_EQ(c1("O8")["value"].toString(), "111-22-33333");
    EXPECT_EQ(c1("L13")["value"].toString(), "광고비");
    EXPECT_EQ(c1("A15")["value"].toString(), "TV");
    EXPECT_EQ(c1("L15")["value"].toDouble(), 1000);
    EXPECT_EQ(c1("L15")["format"].toString(), "###,###");
    EXPECT_EQ(c1("H19")["value"].toString(), "소계");
    EXPECT_EQ(c1("A19")["fill"].toString(), "FFFFEE");
    // The remark is split over the line's two rows, the date above and the size below. The two
    // blanks that separate them in the data set stay at the end of the first part.
    EXPECT_EQ(c1("U21")["value"].toString(), "게재일:2024-02-10  ");
    EXPECT_EQ(c1("U22")["value"].toString(), "사이즈:5단x37");
    EXPECT_EQ(c1("A33")["fill"].toString(), "FFFFD9"); // the grand total, last
    EXPECT_EQ(c1("L33")["value"].toDouble(), 106500);
    EXPECT_EQ(c1("A15")["font"].toString(), "굴림");
    // Where the pictures start, as (column, row) from 0 with their offsets in EMU (9525 a
    // pixel): the seal 30 points (40 px) right of T9's left edge, 14 px into the 26-px column
    // U, and 15 points above T9's top, the top of the 15-point row 8; the logo at J, 2 points
    // below the top of row 35, the one after the table.
    const QByteArray anchors = ExcelTestPython::run(QStringLiteral(
        "import sys, zipfile, re\nd = zipfile.ZipFile(sys.argv[1]).read('xl/drawings/drawing1.xml').decode()\n"
        "print(re.findall(r'<xdr:from><xdr:col>(\\d+)</xdr:col><xdr:colOff>(\\d+)</xdr:colOff>"
        "<xdr:row>(\\d+)</xdr:row><xdr:rowOff>(\\d+)</xdr:rowOff>', d))\n"),
        {f1});
    // In pixels the offsets are 133350 / 9525 = 14 for the seal and 28575 / 9525 = 3 for the logo,
    // whose 2 points are 2.67 pixels before rounding. Rows count from 0 here, so 34 is row 35, the
    // first after the grand total's rows 33 and 34.
    EXPECT_EQ(anchors.trimmed().toStdString(), "[('20', '133350', '7', '0'), ('9', '0', '34', '28575')]");

    const QJsonObject w2 = ExcelTestPython::dump(f2);
    // This sheet gives each line of the finance set one row from row 9 on, so the first company
    // subtotal is row 10 and the broadcast subtotal, the fifth line, is row 13.
    auto c2 = [&](const char *a) { return ExcelTestPython::cell(w2, "Sheet1", QString::fromLatin1(a)); };
    EXPECT_EQ(c2("A3")["value"].toString(), "(2024-02 전체)");
    EXPECT_EQ(c2("S6")["value"].toString(), "2024-02-29");
    EXPECT_EQ(c2("Y7")["value"].toString(), "출력일 : 2024-02-05 오후 02:03:09");
    EXPECT_EQ(c2("M8")["value"].toString(), "광고비");
    EXPECT_EQ(c2("K9")["value"].toString(), "67890");
    EXPECT_EQ(c2("M9")["value"].toDouble(), 1000);
    EXPECT_EQ(c2("W9")["value"].toDouble(), 100);
    EXPECT_EQ(c2("A10")["fill"].toString(), "FFFFEE"); // media-company subtotal
    EXPECT_EQ(c2("A13")["fill"].toString(), "F9FCCB"); // medium subtotal
    EXPECT_TRUE(w2["merges"].toObject()["Sheet1"].toArray().contains("B9:E9"));

    const QJsonObject w3 = ExcelTestPython::dump(f3);
    auto c3 = [&](const char *a) { return ExcelTestPython::cell(w3, "Sheet1", QString::fromLatin1(a)); };
    // The header says all media, yet the digital sheet names its own medium in the title.
    EXPECT_EQ(c3("A3")["value"].toString(), "(2024-02 디지털)");
    EXPECT_EQ(c3("B10")["value"].toString(), "나래방송");
    EXPECT_EQ(c3("H10")["value"].toDouble(), 100000);
    // The second row of the same line holds the amount left for the media company, below the cost
    // in H10.
    EXPECT_EQ(c3("H11")["value"].toDouble(), 85000);
    EXPECT_EQ(c3("AE10")["value"].toDouble(), 15);
    EXPECT_EQ(c3("B12")["value"].toString(), "나래방송 소계");
    EXPECT_EQ(c3("A12")["fill"].toString(), "FFFFEE");
    EXPECT_EQ(c3("B14")["value"].toString(), "전체계");
    EXPECT_EQ(c3("A14")["fill"].toString(), "F7F99B");
    EXPECT_TRUE(c3("A16")["value"].isNull());
    const QByteArray anchor = ExcelTestPython::run(QStringLiteral(
        "import sys, zipfile, re\nd = zipfile.ZipFile(sys.argv[1]).read('xl/drawings/drawing1.xml').decode()\n"
        "print(re.search(r'<xdr:from><xdr:col>(\\d+)</xdr:col>.*?<xdr:row>(\\d+)</xdr:row>', d).groups())\n"),
        {f3});
    EXPECT_EQ(anchor.trimmed(), "('16', '15')"); // column Q, row 16
}

} // namespace

// The printed statement: which pages each option leaves, the approval boxes, the subtitles,
// the invoice date of the focused line, the grand total and the band colours by SRT.
TEST_F(StatementTest, PrintedStatementPagesBoxesAndTotals)
{
    // The approval boxes take their titles from this table. It is created only where the test
    // database lacks it, and then the two rows used are replaced: cd_ilno is the primary key, so
    // inserting over an old row would fail.
    if (!Db::tableExists("AE015T"))
        Db::exec("CREATE TABLE ae015t (cd_ilno VARCHAR(2) NOT NULL PRIMARY KEY, cd_name VARCHAR(50), cd_list VARCHAR(100))");
    ASSERT_TRUE(installReport("ME216FR"));
    Db::exec("DELETE FROM ae015t WHERE cd_ilno IN ('41', '42')");
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('41', '기획', '담당,팀장')");
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('42', '재무', '담당,과장,부장')");
    Db::exec("DELETE FROM pe100t WHERE ad_clcd = '00000'");
    Db::exec("INSERT INTO pe100t (ad_clcd, ad_clnm, ad_saup, ad_name, ad_addr) VALUES "
             "('00000', '우리애드', '111-22-33333', '김대표', '서울시 중구')");

    // Copies of the prepared pages, kept so that the checks can run after the print command has
    // returned and the report is gone.
    struct Printed {
        QStringList pages;
        std::vector<TPreparedPage> prepared;
    } out;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        // Each print replaces the last one. A refused print never gets here and would leave the
        // earlier pages standing, so a test that expects no output must empty this itself.
        out = {};
        for (const TPreparedPage &p : rep.preparedPages()) {
            out.pages << p.designPage;
            out.prepared.push_back(p);
        }
        // Counts across all prints of the test, so a later print does not overwrite the PDF and
        // PNG files of an earlier one.
        static int n = 0;
        const QString name = QStringLiteral("ME216FR_%1").arg(++n);
        rep.exportPdf(TestSupport::grabFile(name + ".pdf"), 150);
        for (int i = 0; i < rep.pageCount(); ++i)
            rep.exportPng(i, TestSupport::grabFile(QStringLiteral("%1_p%2.png").arg(name).arg(i + 1)));
        return true;
    });
    // Gives the first page made from that design, or null when the print left it out. The pointer
    // leads into out.prepared, so it is valid only until the next print.
    const auto pageOf = [&](const char *design) -> const TPreparedPage * {
        for (const TPreparedPage &p : out.prepared)
            if (p.designPage == QLatin1String(design))
                return &p;
        return nullptr;
    };
    // A box of the approval line is drawn when its title memo lies on the page.
    const auto boxes = [&](const char *design, const QString &title) {
        const TPreparedPage *p = pageOf(design);
        const TPreparedObject *o = p ? p->find(title) : nullptr;
        // A box that is not wanted counts as missing in any of three ways: its memo is not on the
        // page, lies left of the page edge, or has no text.
        return o && o->rect.left() >= 0 && !o->text.isEmpty();
    };

    TME216F f;
    f.ac_clcd->setText("A0001");
    f.ac_clnm->setText("한빛상사");
    TValueList none;
    TestMessages::clear();
    // A client is typed but nothing has been searched, so there is nothing to print yet.
    f.ReceiveMsg("PRINT", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"출력 할 데이터가 없습니다."}));

    struct Case {
        const char *name;
        // Positions in the media list: 0 is all media, 1 broadcast, 7 digital.
        QList<int> kinds; // ticked media kinds
        bool prae, noae, prjm, nojm;
        QStringList pages;
    };
    // Page1 is the planning copy; Page2 and Page3 are the finance copies for the finance and the
    // digital set. The ticks prae and prjm drop a copy, and the chosen media drop a finance page
    // that has no data: broadcast alone leaves out Page3, digital alone leaves out Page2. nojm
    // keeps the pages and removes only the boxes on the finance copies.
    const Case cases[] = {
        {"all copies", {0}, false, false, false, false, {"Page1", "Page2", "Page3"}},
        {"no planning copy", {0}, true, false, false, false, {"Page2", "Page3"}},
        {"no finance copies", {0}, false, false, true, false, {"Page1"}},
        {"TV only", {1}, false, false, false, false, {"Page1", "Page2"}},
        {"digital only", {7}, false, false, false, false, {"Page1", "Page3"}},
        {"no finance boxes", {0}, false, false, false, true, {"Page1", "Page2", "Page3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All eight kinds are set either way, not only the wanted ones, because the form is shared
        // by the cases and would keep the ticks of the one before.
        for (int i = 0; i < 8; ++i)
            f.ac_mekb->setChecked(i, c.kinds.contains(i));
        f.CB_prae->setChecked(c.prae);
        f.CB_PRNoae->setChecked(c.noae);
        f.CB_prjm->setChecked(c.prjm);
        f.CB_PRNojm->setChecked(c.nojm);
        f.SearchBTNClick();
        TestMessages::clear();
        f.ReceiveMsg("PRINT", none);
        EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join("|").toStdString();
        EXPECT_EQ(out.pages, c.pages);
        if (c.pages.contains("Page1"))
            EXPECT_TRUE(boxes("Page1", "RM_6"));
        // The finance pages have their own title memos, RM2_6 and RM3_6, so the tick is checked on
        // each page separately.
        for (const char *p : {"Page2", "Page3"})
            if (c.pages.contains(p))
                EXPECT_EQ(boxes(p, QString(p) == "Page2" ? "RM2_6" : "RM3_6"), !c.nojm) << p;
    }

    // All media: the subtitles, the supplier, the grand total and the colours by SRT.
    f.ac_mekb->setChecked(0, true);
    f.CB_PRNojm->setChecked(false);
    f.SearchBTNClick();
    // The finance pages take their invoice date from the focused line, so the focus has to be on a
    // line that has one.
    f.View1->setFocusedRecord(0);
    f.ReceiveMsg("PRINT", none);
    const TPreparedPage *p1 = pageOf("Page1"), *p2 = pageOf("Page2"), *p3 = pageOf("Page3");
    ASSERT_TRUE(p1 && p2 && p3);
    EXPECT_EQ(p1->find("F_subTitle")->text, "(2024.02 전체)");
    EXPECT_EQ(p2->find("F_subTitleJM")->text, "(2024.02 전체)");
    EXPECT_EQ(p3->find("F_subTitleDGT")->text, "(2024.02 디지털)");
    EXPECT_EQ(p1->find("F_clnm2")->text, "우리애드");
    EXPECT_EQ(p1->find("F_blkCGNM")->text, "한빛상사");
    EXPECT_EQ(p1->find("Memo16")->text, "광  고  비");
    EXPECT_EQ(p2->find("FM_clnm")->text, "한빛상사");
    EXPECT_EQ(p2->find("JM_CGDT")->text, "2024-02-29"); // the focused TV line
    EXPECT_EQ(p3->find("DT_CGDT")->text, "2024-02-29");

    // Each data row of page 1: its background (none on a placement), the divider and BRNM.
    struct Row { QColor fill; double top = 0, divider = -1, brnm = -1; QString hpmt; };
    std::vector<Row> rows;
    // The background is an unnamed shape that comes before its line's F_kubn memo. Its colour
    // waits here until F_kubn opens the row and is then reset, so a placement, which has no such
    // shape, ends up with an invalid colour instead of the one above it.
    QColor pending;
    // Depends on the drawing order: F_kubn must come first in each line, since the other memos are
    // added to the last row. Their heights are taken from F_kubn's top, so they compare alike
    // wherever the line stands on the page.
    for (const TPreparedObject &o : p1->objects) {
        if (o.band != "MasterData1")
            continue;
        if (o.kind == TReportObject::Kind::Shape && o.name.isEmpty())
            pending = o.fill;
        else if (o.name == "F_kubn")
            rows.push_back({pending, o.rect.top()}), pending = QColor();
        else if (o.name == "L_brsj")
            rows.back().divider = o.rect.top() - rows.back().top;
        else if (o.name == "F_brnm")
            rows.back().brnm = o.rect.top() - rows.back().top;
        else if (o.name == "F_hpmt")
            rows.back().hpmt = o.text;
    }
    // Only the first Page1 is read, so all lines of the statement must fit on it for the counts to
    // agree.
    ASSERT_EQ(int(rows.size()), f.statement().size());
    int subtotals = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QString srt = f.statement().value(int(r), "SRT").toString();
        SCOPED_TRACE(srt.toStdString());
        const QColor want = srt == "9" ? QColor("#FFFFEE") : srt == "Z" ? QColor("#F7F99B") : QColor();
        EXPECT_EQ(rows[r].fill, want);
        const bool sum = srt == "9" || srt == "Z";
        subtotals += srt == "9";
        EXPECT_NEAR(rows[r].brnm, sum ? 15 : 4, 0.01);
        EXPECT_NEAR(rows[r].divider, sum ? 0 : 21, 0.01);
    }
    EXPECT_EQ(subtotals, 3); // TV and radio, print, digital
    // The grand total with its tax: 106500 + 10650.
    EXPECT_EQ(rows.back().hpmt, "117,150");
    // Page 3: the divider under the media company spans the amounts alone on sum lines.
    QList<QPair<double, double>> dividers;
    // Prepared positions include the 10 mm left margin; taking it off leaves the position within
    // the band.
    const double margin = 10 * kReportUnitsPerMm;
    for (const TPreparedObject &o : p3->objects)
        if (o.name == "L_msme3")
            dividers << qMakePair(o.rect.left() - margin, o.rect.width());
    // Each line of the digital set must draw the divider exactly once, or the comparison by index
    // below would pair the wrong lines.
    ASSERT_EQ(dividers.size(), f.digital().size());
    for (int r = 0; r < dividers.size(); ++r) {
        const bool sum = f.digital().value(r, "SRT").toString() != "1";
        EXPECT_NEAR(dividers[r].first, sum ? 200 : 46, 0.01) << r;
        EXPECT_NEAR(dividers[r].second, sum ? 255 : 408, 0.01) << r;
    }

    // A subtotal focused: the finance pages carry no invoice date; the page-2 subtitle of a
    // list naming digital loses it.
    f.ac_mekb->setChecked(0, false);
    f.ac_mekb->setChecked(1, true);
    f.ac_mekb->setChecked(7, true);
    f.SearchBTNClick();
    // Looks for the first subtotal instead of using a fixed row, so the check holds whatever the
    // chosen media put before it.
    for (int r = 0; r < f.View1->rowCount(); ++r)
        if (f.View1->value(r, "SRT").toString() == "9") {
            f.View1->setFocusedRecord(r);
            break;
        }
    f.ReceiveMsg("PRINT", none);
    ASSERT_TRUE(pageOf("Page2") && pageOf("Page3"));
    EXPECT_EQ(pageOf("Page2")->find("JM_CGDT")->text, "");
    EXPECT_EQ(pageOf("Page3")->find("DT_CGDT")->text, "");
    EXPECT_EQ(pageOf("Page2")->find("F_subTitleJM")->text, "(2024.02 전파)");
    EXPECT_EQ(pageOf("Page1")->find("F_subTitle")->text, "(2024.02 전파,디지털)");

    // With both copies dropped no page is left, and the screen must say so instead of opening an
    // empty report. The ticks are cleared again afterwards because the prints below need the
    // pages.
    f.CB_prae->setChecked(true);
    f.CB_prjm->setChecked(true);
    TestMessages::clear();
    f.ReceiveMsg("PRINT", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"출력하지 않음에 모두 체크 했습니다."}));
    f.CB_prae->setChecked(false);
    f.CB_prjm->setChecked(false);

    // The header is the search's: boxes edited since the search change nothing printed, and
    // another billing client typed drops the old client's lines at once.
    f.ac_mekb->setChecked(0, true);
    f.ac_mekb->setChecked(1, false);
    f.ac_mekb->setChecked(7, false);
    f.SearchBTNClick();
    struct Move {
        const char *why;
        std::function<void()> edit;
        QString message; // empty: the print shows the searched header
    };
    // The moves run in turn on one form without a search between them, so the second starts from
    // the boxes the first has changed. Typing another client name leaves the searched lines alone;
    // only a change of the client code drops them.
    const Move moves[] = {
        {"name, month, kinds and sequence typed", [&] {
             f.ac_clnm->setText("다른상사");
             f.ac_mnth->setEditText("03");
             f.ac_mekb->setChecked(0, false);
             f.ac_mekb->setChecked(1, true);
             f.ac_seqn->setEditText("9");
             f.CB_amnt->setChecked(false);
         }, {}},
        {"another client typed without a search", [&] { f.ac_clcd->setText("A0002"); }, "출력 할 데이터가 없습니다."},
    };
    for (const Move &m : moves) {
        SCOPED_TRACE(m.why);
        m.edit();
        // Emptied because a refused print does not run the hook: the pages of the print before
        // would otherwise look like output of this one.
        out = {};
        TestMessages::clear();
        f.ReceiveMsg("PRINT", none);
        if (!m.message.isEmpty()) {
            EXPECT_EQ(TestMessages::texts(), QStringList{m.message});
            EXPECT_TRUE(out.pages.isEmpty());
            EXPECT_EQ(f.View1->rowCount(), 0);
            EXPECT_FALSE(f.finance().holdsPlacements());
            TValueList excel;
            excel.setValues("NUM", "2");
            TestMessages::clear();
            f.ReceiveMsg("MANY_EXCEL", excel);
            EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요.!!"});
            // No pages exist after a refusal, so the checks of the printed header below have
            // nothing to look at.
            continue;
        }
        ASSERT_TRUE(pageOf("Page1") && pageOf("Page2"));
        EXPECT_EQ(pageOf("Page1")->find("F_subTitle")->text, "(2024.02 전체)");
        EXPECT_EQ(pageOf("Page1")->find("Memo16")->text, "광  고  비");
        EXPECT_EQ(pageOf("Page2")->find("FM_clnm")->text, "한빛상사");
        // The sequence "9" typed after the search does not appear.
        EXPECT_EQ(pageOf("Page2")->find("FM_seqn")->text, "SEQ-NO: ");
    }
    // The hook refers to locals of this test, so it must not outlive them.
    TReport::setOutputHook({});
}

namespace {

// Each statement workbook behind the progress window: its set-up, then a step per line, then
// the rest, each showing its share of the workbook's lines and twenty steps.
TEST_F(StatementTest, EachStatementWorkbookShowsItsProgress)
{
    TME216F f;
    f.ac_clcd->setText("A0001");
    f.SearchBTNClick();
    // All three workbooks are expected below, so both the finance and the digital set need
    // placements; otherwise the count of progress windows would prove nothing.
    ASSERT_TRUE(f.finance().holdsPlacements());
    ASSERT_TRUE(f.digital().holdsPlacements());
    TValueList p;
    p.setValues("NUM", "2");
    // The export first asks whether to download; without a yes no workbook would be started.
    TestMessages::setDefaultAnswer(true);
    // Has to exist before the command is sent, because the windows open and close while the
    // command runs.
    TestSupport::TProgressSeen seen;
    f.ReceiveMsg("MANY_EXCEL", p);
    ASSERT_EQ(seen.showings().size(), 3);
    for (const auto &s : seen.showings()) {
        ASSERT_GE(s.positions.size(), 3) << "the set-up, the lines and the end";
        // The bar may stand still but never go back within one workbook.
        EXPECT_TRUE(std::is_sorted(s.positions.begin(), s.positions.end()));
        EXPECT_LT(s.positions.first(), 100);
        EXPECT_EQ(s.positions.last(), 100);
    }
    // The last window must be closed and deregistered once the command returns.
    EXPECT_EQ(TFmRuning::current(), nullptr);
}

} // namespace
