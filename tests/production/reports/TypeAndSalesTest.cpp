// The check sheet per production type and the sales inquiry per billed client: their rows
// against hand-computed cells, the bases and filters, the refusals before any query, the
// footers against the total rows, the colours, the export and the printout.

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1034P.h"
#include "production/reports/TR1038P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Two types, two advertisers; jobs numbered March to May 2017 but billed in January, one
// numbered in December 2016, one billed in June.
class TypeAndSalesTest : public ProdDbTest
{
protected:
    // The jobs are chosen so that month of number, billing date and amounts pull apart: C201612004
    // is numbered in December 2016 but billed on 2017-01-31, so it belongs to January by billing
    // month and to December by order month. Changing a date or amount here shifts the expected
    // rows of several tests.
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("A", U("광고제작"));
        makeType("C", U("CF제작"));
        makeClient("A0001", U("한빛상사"));
        makeClient("A0002", U("가람식품"));
        makeClient("B0001", U("청구처가"));
        makeClient("B0002", U("청구처나"));
        makeBrand("A0001", "001", U("한빛"));
        makeBrand("A0001", "002", U("빛나"));
        makeBrand("A0002", "001", U("가람"));
        makeOrderClass("1", U("경쟁"));
        makeOrderClass("2", U("P/T"));
        job("A201703001", "A0001", "001", "1", "2017-01-10", 1000000, 700000, 500000, "2017-01-02", "2016-12-28");
        // Costs more than it bills, so its margin is 100 - 300 = -200, and it has only the first
        // estimate date, which makes the sheet fall back to 2016-12-20.
        job("A201705002", "A0002", "001", "2", "2017-01-15", 100, 300, 0, "", "2016-12-20");
        // Billed in June, so it stays out of the January sheets and appears only when the billing
        // range reaches June or another basis is used.
        job("C201704003", "A0001", "002", "1", "2017-06-01", 50, 0, 40, "2017-05-01", "");
        // No order kind, no estimate date and a negative amount. It is also billed on the last day
        // of January, which shows that the upper bound is inclusive.
        job("C201612004", "A0001", "001", "", "2017-01-31", -20, 0, 0, "", "");
    }
    // Creates the job through makeJob and then fills the columns that are not set through the
    // spec. Every job gets the same settlement date, 2017-02-10, so the settlement month case
    // finds all four. The description is built from the job number, which lets an expected row be
    // recognised by its text.
    static void job(const char *krno, const char *clcd, const char *brcd, const char *jjak, const char *cgdt, double cgmt,
                    double wjmt, double gjm3, const char *gjd3, const char *gjd1)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.brcd = QString::fromLatin1(brcd);
        s.jjak = QString::fromLatin1(jjak);
        s.cgdt = QString::fromLatin1(cgdt);
        s.jsdt = QStringLiteral("2017-02-10");
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        makeJob(s);
        // The update finds the row by job number, so it has to follow makeJob. Empty estimate
        // dates go through orNull, and the sheet's choice between the two dates depends on which
        // of them is filled.
        Db::exec("UPDATE tr110t SET ga_gjm3 = :p_m, ga_gjd3 = :p_d3, ga_gjd1 = :p_d1, ga_jbdt = '2017-02-05', ga_desc = :p_t "
                 "WHERE ga_krno = :p_k",
                 {{":p_m", gjm3}, {":p_d3", orNull(QString::fromLatin1(gjd3))}, {":p_d1", orNull(QString::fromLatin1(gjd1))},
                  {":p_t", U("건 ") + krno}, {":p_k", QString::fromLatin1(krno)}});
    }
    static void billing(const char *krno, const char *ilno, const char *desc, double amount, double vat, const char *date,
                        const char *cgcd)
    {
        Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_desc, cg_cgmt, cg_cgvt, cg_cgdt, cg_cgcd) "
                 "VALUES (:p_k, '0', :p_i, :p_d, :p_a, :p_v, :p_dt, :p_c)",
                 {{":p_k", QString::fromLatin1(krno)}, {":p_i", QString::fromLatin1(ilno)}, {":p_d", QString::fromUtf8(desc)},
                  {":p_a", amount}, {":p_v", vat}, {":p_dt", QString::fromLatin1(date)}, {":p_c", QString::fromLatin1(cgcd)}});
    }
    void billingLines()
    {
        billing("A201703001", "0002", "2차", 500000, 50000, "2017-02-05", "B0002");
        billing("A201703001", "0001", "1차", 1000000, 100000, "2017-01-10", "B0001");
        billing("A201705002", "0001", "잔금", 300, 30, "2017-01-20", "B0001");
        billing("C201704003", "0001", "3월", 70, 7, "2017-03-01", "B0001");
    }
    // Flattens one row to strings, the text columns first and then the money, so a whole row is
    // compared at once and a failure prints it complete. The expected lists must keep that same
    // order.
    static QStringList cells(const LevelReport::TTable &t, int r, const QStringList &text, const QStringList &money)
    {
        QStringList out;
        for (const QString &f : text)
            out << t.value(r, f).toString();
        for (const QString &f : money) {
            const QVariant v = t.value(r, f);
            out << (v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble(), 'f', 0));
        }
        return out;
    }
    // Reads the colour from the view's model, so the row is a view row. A cell without a brush
    // yields the default brush's black, which is what the "not this colour" checks may meet on
    // plain rows.
    static QColor back(TGridView *v, int r, const char *column)
    {
        QAbstractItemModel *m = v->tableView()->model();
        return m->data(m->index(r, v->columnIndex(column)), Qt::BackgroundRole).value<QBrush>().color();
    }
    // The text as displayed, after formatting, whereas table() gives the raw value behind it.
    static QString shown(TGridView *v, int r, const char *column)
    {
        QAbstractItemModel *m = v->tableView()->model();
        return m->data(m->index(r, v->columnIndex(column)), Qt::DisplayRole).toString();
    }
};

TEST_F(TypeAndSalesTest, TypeSheetJobTypeAndTotalRows)
{
    // January by billing date takes three of the four jobs, which with two type subtotals and the
    // grand total makes six rows.
    TR1034::TFilter f;
    f.basis = U("청구월");
    f.from = "2017-01-01";
    f.to = "2017-01-31";
    f.type = U("T.전체");
    const LevelReport::TTable t = TR1034::rows(f);
    const QStringList text = {"JKKU", "CDNM", "CLCD", "CLNM", "SRT", "BRCD", "BRNM", "JOBNO", "NEYG", "GJDT", "CGDT", "JBDT", "JSDT"};
    const QStringList money = {"GJMT", "CGMT", "WJMT", "NASU"};
    // Total rows carry a single space, not an empty string, in most of their unused text columns;
    // the grand total's CDNM is the exception and is empty.
    const QString b = " ";
    // SRT marks the kind of row: 1 a job, 2 a type subtotal, 3 the grand total. NASU is CGMT less
    // WJMT, and GJMT takes no part in it: 1000100 - 700300 = 299800 for type A, then -20 from type
    // C gives 299780.
    const QList<QStringList> want = {
        {"A", U("광고제작"), "A0001", U("한빛상사"), "1", "001", U("한빛"), "A-2017-03-001", U("건 A201703001"), "2017-01-02", "2017-01-10", "2017-02-05", "2017-02-10", "500000", "1000000", "700000", "300000"},
        // No confirmed estimate date: the first one.
        {"A", U("광고제작"), "A0002", U("가람식품"), "1", "001", U("가람"), "A-2017-05-002", U("건 A201705002"), "2016-12-20", "2017-01-15", "2017-02-05", "2017-02-10", "0", "100", "300", "-200"},
        // The type subtotal carries the type's greatest advertiser code.
        {"A", U("광고제작"), "A0002", b, "2", b, b, b, U("[제작구분계]"), b, b, b, b, "500000", "1000100", "700300", "299800"},
        {"C", U("CF제작"), "A0001", U("한빛상사"), "1", "001", U("한빛"), "C-2016-12-004", U("건 C201612004"), "", "2017-01-31", "2017-02-05", "2017-02-10", "0", "-20", "0", "-20"},
        {"C", U("CF제작"), "A0001", b, "2", b, b, b, U("[제작구분계]"), b, b, b, b, "0", "-20", "0", "-20"},
        {"zz", "", "zzzzz", b, "3", b, b, b, U("[전 체 계]"), b, b, b, b, "500000", "1000080", "700300", "299780"},
    };
    // Must stop the test on a mismatch, since the loop indexes want by the table's row number.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(cells(t, r, text, money).join('|'), want[r].join('|')) << r;
}

TEST_F(TypeAndSalesTest, TypeSheetBasesAndFilters)
{
    // The defaults stand for no restriction on type or order kind, so a case names only what it
    // narrows. The range format depends on the basis: yyyymm for the order month, full dates for
    // the others.
    auto filter = [](const char *basis, const char *from, const char *to, const char *type = "T.전체", const char *upkb = "9.전체") {
        TR1034::TFilter f;
        f.basis = U(basis);
        f.from = from;
        f.to = to;
        f.type = U(type);
        f.upkb = U(upkb);
        return f;
    };
    // Upper bounds use day 31 whatever the month, so 2017-06-31 covers all of June. The two
    // incomplete ranges must give no jobs: compared as plain text, "2017--01" sorts before
    // "2017-01-01" and "2017" before "201703", so either would otherwise let jobs through.
    struct {
        const char *what;
        TR1034::TFilter f;
        QStringList jobs;
    } cases[] = {
        // The job number's month, whatever the billing dates.
        {"order month", filter("의뢰월", "201703", "201705"), {"A-2017-03-001", "A-2017-05-002", "C-2017-04-003"}},
        {"order month December", filter("의뢰월", "201612", "201612"), {"C-2016-12-004"}},
        {"settlement month", filter("정산월", "2017-02-01", "2017-02-31"), {"A-2017-03-001", "A-2017-05-002", "C-2016-12-004", "C-2017-04-003"}},
        {"type C", filter("청구월", "2017-01-01", "2017-06-31", "C.CF제작"), {"C-2016-12-004", "C-2017-04-003"}},
        {"order kind 2", filter("청구월", "2017-01-01", "2017-06-31", "T.전체", "2.P/T"), {"A-2017-05-002"}},
        // The empty list item: the jobs without an order kind.
        {"empty order kind", filter("청구월", "2017-01-01", "2017-06-31", "T.전체", ""), {"C-2016-12-004"}},
        {"advertiser and brand", [&] { auto f = filter("청구월", "2017-01-01", "2017-06-31"); f.clcd = "A0001"; f.brcd = "002"; return f; }(), {"C-2017-04-003"}},
        {"typed code is bound", [&] { auto f = filter("청구월", "2017-01-01", "2017-06-31"); f.clcd = "A0001' OR ''='"; return f; }(), {}},
        {"empty month box", filter("청구월", "2017--01", "2017-06-31"), {}},
        {"short order month", filter("의뢰월", "2017", "201705"), {}},
    };
    // Only job rows are collected, so subtotals and the grand total do not affect a case. An
    // expected empty list therefore means no jobs, whether or not a total row is present.
    for (const auto &c : cases) {
        const LevelReport::TTable t = TR1034::rows(c.f);
        QStringList jobs;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "SRT").toString() == "1")
                jobs << t.value(r, "JOBNO").toString();
        // The sheet has its own order by type and advertiser, which the first test checks; here
        // only the set of jobs matters.
        jobs.sort();
        EXPECT_EQ(jobs, c.jobs) << c.what;
    }
}

TEST_F(TypeAndSalesTest, TypeSheetScreenRefusalsFooterFormatsAndExport)
{
    TTR1034F f;
    f.resize(1600, 500);
    f.show();
    EXPECT_EQ(f.ac_kubn->currentText(), U("청구월"));
    TestMessages::clear();
    // Nothing has been queried yet, so the export must refuse with this single message.
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("처리할 데이터가 없습니다. 먼저 조회 해 주세요")});
    // No print on this screen at all.
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::texts().isEmpty());

    // A brand without its advertiser is refused before any query.
    f.ac_brcd->setText("001");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("광고주코드없이 브랜드코드만 선택 할 수 없습니다. !!!")});
    EXPECT_FALSE(f.isOpen());
    // Left filled, the brand would make the next search stop at the same refusal.
    f.ac_brcd->clear();

    // Empty boxes take the session's year and month; an unknown basis is the billing month.
    PublicVar().SessionLoginDate = QStringLiteral("2017-01-20");
    // The search itself puts the basis back to the billing month. With the session date in January
    // 2017 the empty boxes then give the same six rows as the first test.
    f.ac_kubn->setCurrentText(U("지불월"));
    f.ProBTN->click();
    EXPECT_EQ(f.ac_kubn->currentText(), U("청구월"));
    EXPECT_EQ(f.ac_year->currentText(), "2017");
    EXPECT_EQ(f.ac_mnth2->currentText(), "01");
    EXPECT_EQ(f.ac_tpcd->currentText(), U("T 전체"));
    TGridView *v = f.View1;
    // The checks below address fixed rows: 0 and 1 are jobs, 2 is the subtotal of type A and the
    // last is the grand total.
    ASSERT_EQ(v->rowCount(), 6);
    const int last = v->rowCount() - 1;
    // The footer must repeat the grand total row and not add up the visible rows. Adding every row
    // counts each job three times: for CGMT 3000240 instead of 1000080.
    for (const char *c : {"GJMT", "CGMT", "WJMT", "NASU"})
        EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex(c)).toDouble(), f.table().value(last, c).toDouble()) << c;
    // A negative amount shows a bare "-", zero an empty cell.
    EXPECT_EQ(shown(v, 1, "NASU"), "-");
    EXPECT_EQ(shown(v, 1, "GJMT"), "");
    EXPECT_EQ(shown(v, 0, "CGMT"), "1,000,000");
    // Type subtotals and the grand total have separate styles, and a job row must not take the
    // subtotal's.
    EXPECT_EQ(back(v, 2, "CGMT"), TfrmRs::style("sumColor2").color);
    EXPECT_EQ(back(v, last, "CGMT"), TfrmRs::style("sumColor3").color);
    EXPECT_NE(back(v, 0, "CGMT"), TfrmRs::style("sumColor2").color);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1034F.png")));

    send(f, "EXCEL");
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFileInfo::exists(file));
    // Reads the saved workbook back with openpyxl. All cells of the active sheet are flattened
    // into one list, so the checks below prove that a value was exported but not in which column.
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "print(json.dumps({'a1': ws['A1'].value,"
                                                   " 'cells': [c.value for r in ws.iter_rows() for c in r]}))\n",
                                                   {file});
    EXPECT_EQ(o["a1"].toString(), "Project Check Sheet");
    EXPECT_TRUE(o["cells"].toArray().contains(U("[제작구분계]")));
    EXPECT_TRUE(o["cells"].toArray().contains(QStringLiteral("A-2017-03-001")));

    // Nothing found: the notice.
    f.ac_year->setEditText("2015");
    // Both years move together, since the range needs its start and end in the same empty year;
    // the months keep their 01.
    f.ac_year2->setEditText("2015");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_TRUE(TestMessages::texts().contains(U("조회결과가 없습니다."))) << TestMessages::texts().join('|').toStdString();
}

TEST_F(TypeAndSalesTest, SalesLinesClientSubtotalsAndTotal)
{
    billingLines();
    // The period applies to the billing line's own date, not the job's: A201703001 is dated
    // 2017-01-10, yet its second line appears under 2017-02-05.
    TR1038::TFilter f{"2017-01-01", "2017-02-31"};
    const LevelReport::TTable t = TR1038::rows(f);
    const QStringList text = {"TKEY", "SRT", "KRNO", "ILNO", "CLNM", "TDESC", "CGNM", "GNNM", "CGDT", "CGCD"};
    const QStringList money = {"AMNT", "VAMT", "CGTT"};
    // Rows are grouped by billed client, so one job can appear under two of them, as A201703001
    // does. SRT is A for a line, B for a client subtotal and Z for the grand total. CGTT is amount
    // plus tax: 1500300 + 150030 = 1650330.
    const QList<QStringList> want = {
        {"A2017030010001A", "A", "A-2017-03-001", "0001", U("한빛상사"), U("건 A201703001"), U("청구처가"), U("1차"), "2017-01-10", "B0001", "1000000", "100000", "1100000"},
        {"A2017050020001A", "A", "A-2017-05-002", "0001", U("가람식품"), U("건 A201705002"), U("청구처가"), U("잔금"), "2017-01-20", "B0001", "300", "30", "330"},
        {"B", "B", "", "", "", "", U("청구처가"), U("(청구처계)"), "", "B0001", "1000300", "100030", "1100330"},
        {"A2017030010002A", "A", "A-2017-03-001", "0002", U("한빛상사"), U("건 A201703001"), U("청구처나"), U("2차"), "2017-02-05", "B0002", "500000", "50000", "550000"},
        {"B", "B", "", "", "", "", U("청구처나"), U("(청구처계)"), "", "B0002", "500000", "50000", "550000"},
        {"Z", "Z", "", "", "", "", "", U("(전 체 계)"), "", "zzzzz", "1500300", "150030", "1650330"},
    };
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(cells(t, r, text, money).join('|'), want[r].join('|')) << r;

    // One billed client: the grand total equals its subtotal; a typed code stays a value.
    struct {
        const char *cgcd;
        int rows;
        double total;
    } cases[] = {{"B0002", 3, 500000}, {"B0001", 4, 1000300}, {"B0001' OR 'x'='x", 1, 0}};
    // The row count is the lines plus subtotal plus total: one line gives 3 for B0002, two give 4
    // for B0001. A code that matches no client still returns the total row, with an amount of 0.
    for (const auto &c : cases) {
        const LevelReport::TTable one = TR1038::rows({"2017-01-01", "2017-02-31", QString::fromLatin1(c.cgcd)});
        ASSERT_EQ(one.rowCount(), c.rows) << c.cgcd;
        const int last = one.rowCount() - 1;
        EXPECT_EQ(one.value(last, "SRT").toString(), "Z");
        EXPECT_DOUBLE_EQ(one.value(last, "AMNT").toDouble(), c.total) << c.cgcd;
        // With a single row there is no subtotal above the total, and last - 1 would be -1.
        if (c.rows > 1)
            EXPECT_EQ(one.value(last - 1, "AMNT"), one.value(last, "AMNT")) << c.cgcd;
    }
}

TEST_F(TypeAndSalesTest, SalesScreenShortMonthColoursFooterAndPrintout)
{
    billingLines();
    TTR1038F f;
    f.resize(1500, 500);
    f.show();
    // The focus check further down needs an active window, because focusWidget reports the focus
    // of the active one.
    QApplication::setActiveWindow(&f);
    // Excel at once, even before a search.
    TestMessages::clear();
    // Unlike the type sheet, this screen exports without a prior search and shows no message.
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(TExcelFiles::lastOpenedFile()));

    f.ac_year->setEditText("2017");
    f.ac_mnth->setEditText("01");
    f.ac_year2->setEditText("2017");
    // Cleared and left: entering it again would fill it.
    QApplication::setActiveWindow(&f);
    f.ProBTN->setFocus();
    f.ac_mnth2->setEditText("");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("청구월이 부족 합니다.!")});
    EXPECT_FALSE(f.isOpen());
    // The focus goes to the first year box, even though the empty box is the second month.
    EXPECT_EQ(QApplication::focusWidget(), f.ac_year);

    // Completing the month gives January to February, the same six rows as in the previous test.
    f.ac_mnth2->setEditText("02");
    f.ProBTN->click();
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 6);
    // Rows 2 and 4 are the two client subtotals and row 5 is the grand total, which must not share
    // their colour.
    EXPECT_EQ(back(v, 2, "AMNT"), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(v, 4, "AMNT"), TfrmRs::style("sumColor1").color);
    EXPECT_NE(back(v, 5, "AMNT"), TfrmRs::style("sumColor1").color);
    EXPECT_NE(back(v, 0, "AMNT"), TfrmRs::style("sumColor1").color);
    // Row 5 already holds the grand total, so the footer has to match it and not the sum of lines,
    // subtotals and total.
    for (const char *c : {"AMNT", "VAMT", "CGTT"})
        EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex(c)).toDouble(), f.table().value(5, c).toDouble()) << c;
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1038F.png")));

    // The folder has to exist before the template is installed; mkpath also succeeds when it is
    // already there.
    QDir().mkpath(TPaths::reportFolder());
    ASSERT_TRUE(installReport("TR1038FR"));
    int printed = 0;
    // The hook receives the finished report during the print command, so the pages can be examined
    // from inside the test. It captures the local counter by reference and must not outlive this
    // test.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++printed;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, U("매출 조회"));
        // The period is printed as year and month only, taken from the values entered above.
        EXPECT_EQ(p.find("FR_titleSub")->text, U("(청구기간: 2017.01~2017.02)"));
        EXPECT_TRUE(p.texts().contains(U("(청구처계)")));
        // The trailing space belongs to the printed text, and contains compares whole entries, so
        // it cannot be dropped here.
        EXPECT_TRUE(p.texts().contains("1,650,330 ")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1038FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    // Removed before the counter it refers to goes out of scope, and so that later printing does
    // not reach it.
    TReport::setOutputHook({});
    // Also proves that the hook ran at all; without this, its checks could be skipped and the test
    // would still pass.
    EXPECT_EQ(printed, 1);
}

} // namespace
