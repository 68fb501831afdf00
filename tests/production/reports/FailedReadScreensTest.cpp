// Every production report screen when its read fails part-way: an amount the figures' cast
// cannot hold, a connection dropped while the rows are read. The screen shows the failure and
// keeps nothing of the search before, so neither print nor Excel has anything to write; a
// refused month likewise leaves nothing old to export.

#include "core/ClassRegistry.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/SheetReader.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdReportForm.h"
#include "production/reports/QuickSearch.h"
#include "tests/production/DroppedRead.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace ProdTest;

namespace {

// The job whose amounts fail the read: one billed, one not yet billed for the screens of
// unbilled jobs.
const QStringList kBadJobs = {QStringLiteral("A201602002"), QStringLiteral("A201602004")};

struct TScreen {
    const char *name;
    // Rows with the fixture: the good search shows some, so their going away is seen.
    bool rows = true;
    std::function<void(TProdReportForm &)> prepare = {};
    // The read casts the amounts into whole won (NUMERIC(18, 0)), so one beyond it fails;
    // the others read them as stored.
    bool casts = true;
    // The search, when it is not the button: the quick searches read as the text is typed.
    std::function<void(TProdReportForm &)> search = {};
};

void tick(TProdReportForm &f, const char *caption)
{
    for (QCheckBox *b : f.findChildren<QCheckBox *>())
        if (b->text() == U(caption))
            b->setChecked(true);
}

void choose(TProdReportForm &f, const char *box, const char *text)
{
    if (auto *c = f.findChild<QComboBox *>(QString::fromLatin1(box)))
        c->setCurrentText(U(text));
}

// Every production type in the type box.
void allTypes(TProdReportForm &f) { f.findChild<QComboBox *>("ac_tpcd")->setEditText(U("T.전체")); }

// A quick search reads as its text is typed: the text typed again.
void typeSearch(TProdReportForm &f)
{
    QLineEdit *box = static_cast<TQuickSearchForm &>(f).searchBox();
    box->clear();
    box->setText("job");
}

// Every screen built on the report frame, and what its search needs; a screen without rows
// here is only checked to be listed.
const TScreen kScreens[] = {
    {"TTR1001F", false}, // an advertiser tree searched by its own button
    {"TTR1002F", true, [](TProdReportForm &f) { tick(f, "건별"); }},
    {"TTR1003F"},
    {"TTR1004F", true, allTypes, false},
    {"TTR1005F", true, allTypes, false},
    {"TTR1007F"},
    {"TTR1008F", true, [](TProdReportForm &f) { choose(f, "ac_shku", "선지급조회"); }},
    {"TTR1009F"},
    {"TTR1010F"},
    {"TTR1011F"},
    {"TTR1012F", true, {}, false, typeSearch},
    {"TTR1013F", true, {}, false, typeSearch},
    {"TTR1014F"},
    {"TTR1015F"},
    {"TTR1016F"},
    {"TTR1017F", true, [](TProdReportForm &f) { choose(f, "ac_kubn", "청구"); }, false},
    {"TTR1018F"},
    {"TTR1019F"},
    {"TTR1020F"},
    {"TTR1021F"},
    {"TTR1022F"},
    {"TTR1023F"},
    {"TTR1024F"},
    {"TTR1025F"},
    {"TTR1026F"},
    {"TTR1027F", true, [](TProdReportForm &f) { tick(f, "광고주별"); }},
    {"TTR1028F", true, [](TProdReportForm &f) { tick(f, "건별"); }},
    {"TTR1029F"},
    {"TTR1030F"},
    {"TTR1031F", true, [](TProdReportForm &f) { choose(f, "ac_kubn", "3.Job No 월"); }},
    {"TTR1032F", false}, // its job list is a grid of its own
    {"TTR1033F", false}, // props: their own test
    {"TTR1034F"},
    {"TTR1035F", true, [](TProdReportForm &f) { f.ac_mnth->setEditText("02"); }, false}, // one month of job numbers
    {"TTR1036F", true, {}, false},
    {"TTR1037F"},
    {"TTR1038F"},
    {"TTR1040F"},
    {"TTR1041F"},
};

class FailedReadScreensTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("A", U("광고제작"));
        makeClient("A0001", U("한빛상사"));
        makeClient("C0001", U("외주업체"));
        makeBrand("A0001", "001", U("한빛"));
        makeCode("1", "01", U("인쇄물"));
        makeCode("3", "1000", U("항목"), U("항목"));
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('1000', :p_n)", {{":p_n", U("제작본부")}});
        Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('1000', '1100', :p_n)", {{":p_n", U("제작1팀")}});
        makeEmployee("100001", U("김하나"), "1000", "1100");
        for (auto [krno, day, amount, billed] : {std::tuple{"A201601001", "2016-01-10", 1000, true}, std::tuple{"A201602002", "2016-02-10", 2000, true},
                                                 std::tuple{"A201602004", "2016-02-11", 2000, false}, std::tuple{"A201603003", "2016-03-10", 4000, true}}) {
            const QString k = QString::fromLatin1(krno), d = QString::fromLatin1(day);
            TJobSpec s{k};
            if (billed)
                s.cgdt = s.jsdt = d;
            s.cgmt = amount;
            s.wjmt = 100;
            s.aesb = s.crsb = s.pdsb = QStringLiteral("100001");
            makeJob(s);
            makeSettlementLine({k, "1000", "01", "C0001", double(amount) / 2, 0, U("부"), billed ? d : QString()});
            // Ordered on that day, its vendor's work settled on it: the contract screens' period.
            Db::exec("UPDATE tr110t SET ga_ordt = :p_d WHERE ga_krno = :p_k", {{":p_d", d}, {":p_k", k}});
            Db::exec("UPDATE tr140t SET gc_jymd = :p_d WHERE gc_krno = :p_k", {{":p_d", d}, {":p_k", k}});
            makeEstimateLine({k, "0", "1000", "01", double(amount)});
            makeAdvance({k, "1000", "01", "C0001", d, 100});
            makeProvisional({k, "01", "0000", "00", "C0001", d, 100});
            Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_desc, cg_cgmt, cg_cgvt, cg_cgdt, cg_cgcd) "
                     "VALUES (:p_k, '0', '0001', 'billing', :p_a, 0, :p_d, 'A0001')",
                     {{":p_k", k}, {":p_a", amount}, {":p_d", d}});
        }
        Db::exec("UPDATE tr110t SET ga_jbcd = '01', ga_ysmt = ga_cgmt, ga_gjm1 = ga_cgmt, ga_gjm3 = ga_cgmt");
    }
    // Every amount of the jobs, as another user's save would leave it.
    static void setAmounts(const QString &amount)
    {
        for (const char *sql : {"UPDATE tr110t SET ga_cgmt = %1, ga_wjmt = %1 WHERE ga_krno = :p_k",
                                "UPDATE tr140t SET gc_amnt = %1 WHERE gc_krno = :p_k", "UPDATE tr120t SET gb_amnt = %1 WHERE gb_krno = :p_k",
                                "UPDATE tr121t SET cg_cgmt = %1 WHERE cg_krno = :p_k", "UPDATE tr160t SET ga_clmt = %1 WHERE ga_krno = :p_k",
                                "UPDATE tr170t SET jb_amnt = %1 WHERE jb_krno = :p_k"})
            for (const QString &k : kBadJobs)
                TestSupport::asOtherUser(QString::fromLatin1(sql).arg(QStringLiteral(":p_a")), {{":p_a", amount.toDouble()}, {":p_k", k}});
    }
    static std::unique_ptr<TProdReportForm> open(const TScreen &s)
    {
        std::unique_ptr<TMsgForm> w(TClassRegistry::instance().Create(QString::fromLatin1(s.name)));
        auto *f = dynamic_cast<TProdReportForm *>(w.get());
        if (!f)
            return {};
        w.release();
        f->show();
        // The first quarter; the year-over-year screens read up to March of their one year.
        const bool period = f->ac_year;
        for (auto [box, text] : {std::pair{f->ac_year, "2016"}, std::pair{f->ac_mnth, "01"}, std::pair{f->ac_year2, "2016"},
                                 std::pair{f->ac_mnth2, "03"}, std::pair{period ? nullptr : f->findChild<QComboBox *>("ac_styy"), "2016"},
                                 std::pair{period ? nullptr : f->findChild<QComboBox *>("ac_stmm"), "03"}})
            if (box)
                box->setEditText(QString::fromLatin1(text));
        if (s.prepare)
            s.prepare(*f);
        return std::unique_ptr<TProdReportForm>(f);
    }
    static void search(const TScreen &s, TProdReportForm &f)
    {
        TestMessages::clear();
        if (s.search)
            s.search(f);
        else
            f.ProBTN->click();
    }
    // The workbook "EXCEL" writes, empty when it writes none.
    static QString excel(TProdReportForm &f)
    {
        const QString before = TExcelFiles::lastOpenedFile();
        send(f, "EXCEL");
        const QString after = TExcelFiles::lastOpenedFile();
        return after == before ? QString() : after;
    }
    // The pages "PRINT" renders.
    static int printed(TProdReportForm &f)
    {
        int pages = 0;
        TReport::setOutputHook([&](TReport &, TReportOutput) {
            ++pages;
            return true;
        });
        send(f, "PRINT");
        TReport::setOutputHook({});
        return pages;
    }
    // What a failed search must leave: its message alone, no rows, nothing to write.
    static void expectNothingAfter(TProdReportForm &f, const char *name, const QString &mustContain)
    {
        const QStringList shown = TestMessages::texts();
        ASSERT_EQ(shown.size(), 1) << name << " " << shown.join('|').toStdString();
        EXPECT_TRUE(shown.front().startsWith(U("처리실패."))) << name << " " << shown.front().toStdString();
        EXPECT_TRUE(shown.front().contains(mustContain)) << name << " " << shown.front().toStdString();
        EXPECT_EQ(f.View1->rowCount(), 0) << name;
        // No footer sums of the rows read before the failure either.
        for (int c = 0; c < f.View1->columnCount(); ++c)
            EXPECT_EQ(f.View1->footerValue(c).toDouble(), 0) << name << " column " << c;
        EXPECT_TRUE(f.table().rows.empty()) << name;
        EXPECT_FALSE(f.isOpen()) << name;
        TestMessages::clear();
        EXPECT_TRUE(excel(f).isEmpty()) << name;
        EXPECT_EQ(printed(f), 0) << name;
    }
};

// The table names every screen of the frame, so a new one cannot be left out.
TEST_F(FailedReadScreensTest, TheTableHoldsEveryReportScreen)
{
    QStringList frame, listed;
    for (const QString &name : TClassRegistry::instance().Names()) {
        // The production screens; the look-ups and other modules' screens are no reports here.
        if (!name.startsWith("TTR", Qt::CaseInsensitive))
            continue;
        try {
            std::unique_ptr<TMsgForm> w(TClassRegistry::instance().Create(name));
            if (dynamic_cast<TProdReportForm *>(w.get()))
                frame << name;
        } catch (const std::exception &e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.what();
        }
    }
    for (const TScreen &s : kScreens)
        listed << QString::fromLatin1(s.name);
    frame.sort();
    EXPECT_EQ(frame.join(' ').toStdString(), listed.join(' ').toStdString());
}

// One job's amount beyond what the figures' cast holds fails the read at that job's row.
TEST_F(FailedReadScreensTest, AnAmountTheFiguresCannotHoldFailsTheSearchAndLeavesNothingToWrite)
{
    for (const TScreen &s : kScreens) {
        if (!s.rows || !s.casts)
            continue;
        std::unique_ptr<TProdReportForm> f = open(s);
        ASSERT_TRUE(f) << s.name;
        search(s, *f);
        ASSERT_GT(f->View1->rowCount(), 0) << s.name << " " << TestMessages::texts().join('|').toStdString();
        setAmounts(QStringLiteral("1e19"));
        search(s, *f);
        expectNothingAfter(*f, s.name, {});
        setAmounts(QStringLiteral("2000"));
    }
}

// The connection is shut down while the job's row is read.
TEST_F(FailedReadScreensTest, AConnectionDroppedWhileReadingFailsTheSearchAndLeavesNothingToWrite)
{
    TDroppedRead drop(kBadJobs);
    for (const TScreen &s : kScreens) {
        if (!s.rows)
            continue;
        std::unique_ptr<TProdReportForm> f = open(s);
        ASSERT_TRUE(f) << s.name;
        search(s, *f);
        const int rows = f->View1->rowCount();
        ASSERT_GT(rows, 0) << s.name << " " << TestMessages::texts().join('|').toStdString();
        drop.arm();
        search(s, *f);
        drop.disarm();
        expectNothingAfter(*f, s.name, Db::msgConnectionLost());
        // The next search opens the connection again and reads the rows as before.
        search(s, *f);
        EXPECT_EQ(f->View1->rowCount(), rows) << s.name << " " << TestMessages::texts().join('|').toStdString();
    }
}

// A good search, then a month that is none: "EXCEL" has nothing of the search before.
TEST_F(FailedReadScreensTest, ARefusedMonthLeavesNothingOldToExport)
{
    for (const TScreen &s : kScreens) {
        if (!s.rows)
            continue;
        std::unique_ptr<TProdReportForm> f = open(s);
        ASSERT_TRUE(f) << s.name;
        search(s, *f);
        ASSERT_GT(f->View1->rowCount(), 0) << s.name;
        QComboBox *month = f->ac_mnth2 ? f->ac_mnth2 : f->findChild<QComboBox *>("ac_stmm");
        if (!month)
            month = f->ac_mnth;
        ASSERT_TRUE(month) << s.name;
        month->setEditText("13");
        search(s, *f);
        EXPECT_EQ(f->View1->rowCount(), 0) << s.name;
        EXPECT_FALSE(f->isOpen()) << s.name;
        // Not even the sheet of title and headings a screen exports before any search.
        TestMessages::clear();
        EXPECT_TRUE(excel(*f).isEmpty()) << s.name;
        EXPECT_EQ(printed(*f), 0) << s.name;
    }
}

// The rows of a sheet "EXCEL" wrote, read back.
int sheetRows(const QString &file)
{
    TSheetData sheet;
    if (!TSheetReader::read(file, {}, sheet))
        return -1;
    return int(sheet.rows.size());
}

// EXCEL twice, PRINT after EXCEL and PRINT twice: each writes what the first did.
TEST_F(FailedReadScreensTest, ExcelAndPrintRepeatTheRowsOfTheFirst)
{
    for (const TScreen &s : kScreens) {
        if (!s.rows)
            continue;
        std::unique_ptr<TProdReportForm> f = open(s);
        ASSERT_TRUE(f) << s.name;
        search(s, *f);
        ASSERT_GT(f->View1->rowCount(), 0) << s.name;
        const QString first = excel(*f);
        const int rows = first.isEmpty() ? 0 : sheetRows(first);
        const QString second = excel(*f);
        EXPECT_EQ(second.isEmpty() ? 0 : sheetRows(second), rows) << s.name;
        const int pages = printed(*f);
        EXPECT_EQ(printed(*f), pages) << s.name;
    }
}

// The job list of the search before goes with a refused month, and its lines too.
TEST_F(FailedReadScreensTest, ARefusedMonthEmptiesTheJobListOfTheSearchBefore)
{
    std::unique_ptr<TProdReportForm> f(static_cast<TProdReportForm *>(TClassRegistry::instance().Create("TTR1032F")));
    ASSERT_TRUE(f);
    f->ac_year->setEditText("2016");
    f->ac_mnth->setEditText("02");
    f->runSearch();
    auto *jobs = f->findChild<TGridView *>("View2");
    ASSERT_TRUE(jobs);
    ASSERT_GT(jobs->rowCount(), 0) << TestMessages::texts().join('|').toStdString();
    f->ac_mnth->setEditText("13");
    TestMessages::clear();
    f->runSearch();
    EXPECT_EQ(jobs->rowCount(), 0);
    EXPECT_EQ(f->View1->rowCount(), 0);
    EXPECT_EQ(TestMessages::texts().size(), 1);
    TestMessages::clear();
    EXPECT_TRUE(excel(*f).isEmpty());
}

} // namespace
