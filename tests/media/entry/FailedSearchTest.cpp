// A media list whose read fails, by a dropped connection or by a row the engine cannot fetch
// after the rows before it: the failure is said with the engine's or the connection's text,
// the grid and its footer hold nothing (not the rows before the failing one, not the last
// search's), Excel and print have nothing to write, and the next search reads again.

#include "tests/media/MediaFixture.h"
#include "tests/support/RepeatOutputs.h"

#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "media/broadcast/ME212P.h"
#include "media/entry/ME211P.h"
#include "media/entry/ME220P.h"
#include "media/entry/ME230P.h"
#include "media/entry/ME235P.h"
#include "media/entry/ME236P.h"
#include "media/entry/ME237P.h"
#include "media/entry/ME240P.h"
#include "media/entry/ME250P.h"

#include <QComboBox>
#include <functional>
#include <memory>

using namespace MediaTest;
using namespace MediaRecord;

namespace {

// A list screen as the user drives it: its search over May 2024, and what its Excel export
// and print say when there is nothing to write.
struct TFailedListCase {
    const char *name;
    TMediaKind kind;
    std::function<std::unique_ptr<TMsgForm>()> make;
    std::function<TGridView *(TMsgForm &)> grid;
    std::function<void(TMsgForm &)> search;
    QString amountField; // a footer summed over the rows
    int rows;            // what the search lists of the three records
    bool readsEveryColumn; // the list reads the table's every column (a row can fail in it)
    std::function<void(TMsgForm &)> exportAndPrint;
    QStringList nothingToWrite;
};

template <class F>
TFailedListCase failedFrameCase(const char *name, TMediaKind kind)
{
    const TMediaTable &t = mediaTable(kind);
    return {name,
            kind,
            [] { return std::make_unique<F>(); },
            [](TMsgForm &f) { return static_cast<TMediaEntryFrame &>(f).View1; },
            [](TMsgForm &f) {
                auto &e = static_cast<TMediaEntryFrame &>(f);
                e.ac_year->setEditText("2024");
                e.ac_mnth->setEditText("05");
                e.DataSearch();
            },
            t.field("amnt"),
            3,
            true,
            [](TMsgForm &f) {
                auto &e = static_cast<TMediaEntryFrame &>(f);
                send(e, "EXCEL");
                e.Pop_4Click();
                e.Pop_8Click();
            },
            {"먼저 조회를 해 주세요.", "먼저 " + t.medium + " 데이터를 조회 해 주세요.",
             "먼저 " + t.medium + " 데이터를 조회 해 주세요."}};
}

QList<TFailedListCase> failedListCases()
{
    return {
        failedFrameCase<TME211F>("TME211F", TMediaKind::Broadcast),
        failedFrameCase<TME220F>("TME220F", TMediaKind::Print),
        failedFrameCase<TME230F>("TME230F", TMediaKind::Catv),
        failedFrameCase<TME235F>("TME235F", TMediaKind::Iptv),
        failedFrameCase<TME236F>("TME236F", TMediaKind::Digital),
        failedFrameCase<TME240F>("TME240F", TMediaKind::Internet),
        failedFrameCase<TME250F>("TME250F", TMediaKind::Outdoor),
        {"TME212F", TMediaKind::Broadcast, [] { return std::make_unique<TME212F>(); },
         [](TMsgForm &f) { return static_cast<TME212F &>(f).View1; },
         [](TMsgForm &f) {
             auto &s = static_cast<TME212F &>(f);
             s.ac_year->setEditText("2024");
             s.ac_mnth->setEditText("05");
             s.ResultSearch();
         },
         "AMNT", 1, false, [](TMsgForm &f) { static_cast<TME212F &>(f).Pop_excelClick(); },
         {"먼저 조회를 해 주세요."}},
        {"TME237F", TMediaKind::Aor, [] { return std::make_unique<TME237F>(); },
         [](TMsgForm &f) { return static_cast<TME237F &>(f).View1; },
         [](TMsgForm &f) {
             auto &s = static_cast<TME237F &>(f);
             s.sr_styy->setEditText("2024");
             s.sr_stmm->setEditText("05");
             s.sr_enyy->setEditText("2024");
             s.sr_enmm->setEditText("05");
             s.DataSearch("SR");
         },
         "AMNT", 3, false, [](TMsgForm &f) { static_cast<TME237F &>(f).ReportPrint(); },
         {"출력 할 데이터가 없습니다."}},
    };
}

class FailedSearchTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
        TestMessages::setDefaultAnswer(true);
    }

    // Three records of May 2024 under one advertiser; the grids list them newest first, so
    // the record 0001 is read last.
    static void makeRecords(const TMediaTable &t)
    {
        for (const char *ilno : {"0001", "0002", "0003"})
            Db::exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES ('202405', :p_ilno, 'A0001', 1000)")
                         .arg(t.table, t.col("yymm"), t.col("ilno"), t.col("clcd"), t.col("amnt")),
                     {{":p_ilno", QString::fromLatin1(ilno)}});
    }

    // The record read last fails in the engine: a column computed from its amount overflows,
    // after the rows before it came.
    static void breakLastRow(const TMediaTable &t)
    {
        Db::exec(QStringLiteral("ALTER TABLE %1 ADD fault_amnt COMPUTED BY (CAST(%2 AS INTEGER))").arg(t.table, t.col("amnt")));
        Db::exec(QStringLiteral("UPDATE %1 SET %2 = 1e19 WHERE %3 = '0001'").arg(t.table, t.col("amnt"), t.col("ilno")));
    }
    static void mendLastRow(const TMediaTable &t)
    {
        Db::exec(QStringLiteral("UPDATE %1 SET %2 = 1000 WHERE %3 = '0001'").arg(t.table, t.col("amnt"), t.col("ilno")));
        Db::exec(QStringLiteral("ALTER TABLE %1 DROP fault_amnt").arg(t.table));
    }
};

struct TReadFault {
    const char *name;
    bool rowFault; // a row that fails to fetch; else the connection dropped
};

} // namespace

TEST_F(FailedSearchTest, AFailedListReadShowsTheFailureAndNothingOfAnyRows)
{
    for (const TFailedListCase &c : failedListCases()) {
        const TMediaTable &t = mediaTable(c.kind);
        Db::exec(QStringLiteral("DELETE FROM %1").arg(t.table));
        makeRecords(t);
        for (const TReadFault fault : {TReadFault{"a dropped connection", false}, TReadFault{"a row the engine fails", true}}) {
            if (fault.rowFault && !c.readsEveryColumn)
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + fault.name);
            auto f = c.make();
            TGridView *grid = c.grid(*f);
            const int amount = grid->columnIndex(c.amountField);
            ASSERT_GE(amount, 0);
            TestMessages::clear();
            c.search(*f);
            ASSERT_EQ(grid->rowCount(), c.rows) << TestMessages::texts().join('|').toStdString();
            ASSERT_DOUBLE_EQ(grid->footerValue(amount).toDouble(), 3000);

            if (fault.rowFault)
                breakLastRow(t);
            else
                TestSupport::dropConnection();
            TestMessages::clear();
            c.search(*f);
            ASSERT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join('|').toStdString();
            const QString shown = TestMessages::all().front().text;
            EXPECT_TRUE(shown.startsWith("처리실패.")) << shown.toStdString();
            if (fault.rowFault)
                EXPECT_TRUE(shown.contains("overflow", Qt::CaseInsensitive)) << shown.toStdString();
            else
                EXPECT_TRUE(shown.contains(Db::msgConnectionLost())) << shown.toStdString();
            EXPECT_EQ(grid->rowCount(), 0);
            EXPECT_DOUBLE_EQ(grid->footerValue(amount).toDouble(), 0);

            TestMessages::clear();
            const QString before = TExcelFiles::lastOpenedFile();
            c.exportAndPrint(*f);
            EXPECT_EQ(TestMessages::texts(), c.nothingToWrite);
            EXPECT_EQ(TExcelFiles::lastOpenedFile(), before);

            if (fault.rowFault)
                mendLastRow(t);
            TestMessages::clear();
            c.search(*f);
            EXPECT_EQ(grid->rowCount(), c.rows) << TestMessages::texts().join('|').toStdString();
        }
    }
}

// An amount beyond what the arithmetic holds (1e19 in one record): every list shows the
// failure and no rows, never a footer wrong in its last digits, and exports nothing.
TEST_F(FailedSearchTest, AnAmountTheArithmeticCannotHoldFailsTheList)
{
    for (const TFailedListCase &c : failedListCases()) {
        SCOPED_TRACE(c.name);
        const TMediaTable &t = mediaTable(c.kind);
        Db::exec(QStringLiteral("DELETE FROM %1").arg(t.table));
        makeRecords(t);
        Db::exec(QStringLiteral("UPDATE %1 SET %2 = 1e19 WHERE %3 = '0001'").arg(t.table, t.col("amnt"), t.col("ilno")));
        auto f = c.make();
        TGridView *grid = c.grid(*f);
        TestMessages::clear();
        c.search(*f);
        ASSERT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join('|').toStdString();
        EXPECT_TRUE(TestMessages::all().front().text.startsWith("처리실패.")) << TestMessages::all().front().text.toStdString();
        EXPECT_EQ(grid->rowCount(), 0);
        TestMessages::clear();
        const QString before = TExcelFiles::lastOpenedFile();
        c.exportAndPrint(*f);
        EXPECT_EQ(TestMessages::texts(), c.nothingToWrite);
        EXPECT_EQ(TExcelFiles::lastOpenedFile(), before);
    }
}

namespace {

// The outputs of each list: the entry lists' EXCEL and grid print, the broadcast result's
// Excel and the AOR list's sheet of its grid and its print.
struct TRepeatCase {
    std::function<void()> excel, print;
};

TRepeatCase repeatCase(const char *name, TMsgForm &f)
{
    const QString n = QString::fromLatin1(name);
    if (n == "TME212F")
        return {[&f] { static_cast<TME212F &>(f).Pop_excelClick(); }, {}};
    if (n == "TME237F")
        return {[&f] { send(f, "MANY_EXCEL", 1); }, [&f] { static_cast<TME237F &>(f).ReportPrint(); }};
    return {TestSupport::command(f, "EXCEL"), [&f] { static_cast<TMediaEntryFrame &>(f).Pop_8Click(); }};
}

} // namespace

// A good search, then EXCEL twice, PRINT after EXCEL and PRINT twice: each output has the
// rows of the first, and they are the rows listed though the table was emptied since.
TEST_F(FailedSearchTest, ExcelAndPrintRepeatTheRowsOfTheFirst)
{
    ASSERT_TRUE(installReport("ME237FR"));
    for (const TFailedListCase &c : failedListCases()) {
        SCOPED_TRACE(c.name);
        const TMediaTable &t = mediaTable(c.kind);
        Db::exec(QStringLiteral("DELETE FROM %1").arg(t.table));
        makeRecords(t);
        auto f = c.make();
        TestMessages::clear();
        c.search(*f);
        ASSERT_EQ(c.grid(*f)->rowCount(), c.rows) << TestMessages::texts().join('|').toStdString();
        const TRepeatCase r = repeatCase(c.name, *f);
        // Another user's change after the search: the outputs still write what the list shows.
        EXPECT_TRUE(TestSupport::outputsRepeat(r.excel, r.print, [&] { Db::exec(QStringLiteral("DELETE FROM %1").arg(t.table)); }));
    }
}
