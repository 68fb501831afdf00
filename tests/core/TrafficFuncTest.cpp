/*
 * Checks the TTraffic functions for codes and names, job numbers, settled or billed jobs, month
 * locks, line numbers and the estimate workbook. The database tests share a fixture that puts code
 * rows in first; they add jobs, locks or lines of their own, call the static function, and compare
 * its result and the messages that TestMessages collected. The checks of job parts, hyphens and
 * row counts run without those rows. The export tests pass their query in through PublicVar and
 * read the outcome back from it, so the pointer must be set before the call and reset while the
 * query still lives.
 */
#include "core/Paths.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Db.h"
#include "core/excel/TemplateFiller.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/core/FuncTestRows.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <stdexcept>

using FuncTestRows::put;

namespace {

// The rows are put in out of order, with blank names and the same code area under different kinds,
// so that a lookup which forgets to sort, trim or filter gives a visibly different answer. Adding
// a row to one of these tables changes the full lists that the tests compare.
class TrafficTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::install();
        TestMessages::clear();
        // M and A share sort 2 and M goes in first. The expected order K, A, M therefore shows
        // that equal sort values fall back to the code, not to the order of insertion.
        put("tr050t", {{"cd_code", "M"}, {"cd_cdnm", "매체"}, {"cd_sort", "2"}});
        put("tr050t", {{"cd_code", "K"}, {"cd_cdnm", "광고"}, {"cd_sort", "1"}});
        put("tr050t", {{"cd_code", "A"}, {"cd_cdnm", "행사"}, {"cd_sort", "2"}});
        put("tr010t", {{"cd_iden", "3"}, {"cd_code", "1000"}, {"cd_des2", "촬영"}});
        // A row that exists but has a blank name. Item 1001 and category 11 are both like this,
        // and the tests expect the two lookups to answer differently.
        put("tr010t", {{"cd_iden", "3"}, {"cd_code", "1001"}, {"cd_des2", ""}});
        // This name begins with the whole name of 9010 and the row goes in first, yet
        // Get_susu_hmcd must answer 9010.
        put("tr010t", {{"cd_iden", "3"}, {"cd_code", "9100"}, {"cd_des2", "대행수수료2"}});
        put("tr010t", {{"cd_iden", "3"}, {"cd_code", "9010"}, {"cd_des2", "대행수수료"}});
        // cd_iden splits one table into separate code sets: Get_hmnm reads kind 3, Get_jbnm kind 1
        // and Get_sznm kind 2.
        put("tr010t", {{"cd_iden", "1"}, {"cd_code", "10"}, {"cd_des1", "TV"}});
        put("tr010t", {{"cd_iden", "1"}, {"cd_code", "11"}, {"cd_des1", ""}});
        put("tr010t", {{"cd_iden", "2"}, {"cd_code", "20"}, {"cd_des2", "A4"}});
        // The trailing blank must be gone from the list, which shows "2.외주", and code 1 must come
        // before it although it is put in later.
        put("tr051t", {{"cd_code", "2"}, {"cd_cdnm", "외주 "}});
        put("tr051t", {{"cd_code", "1"}, {"cd_cdnm", "자체"}});
        put("tr052t", {{"cd_kubn", "1"}, {"cd_code", "B"}, {"cd_cdnm", "인쇄"}});
        put("tr052t", {{"cd_kubn", "1"}, {"cd_code", "A"}, {"cd_cdnm", "촬영"}});
        put("tr052t", {{"cd_kubn", "2"}, {"cd_code", "C"}, {"cd_cdnm", "기타"}});
    }
    // Adds one job row. ga_jsdt is the settlement date and ga_cgdt the billing date; an empty
    // string means that step has not happened.
    static void job(const char *krno, const char *jsdt, const char *cgdt)
    {
        put("tr110t", {{"ga_krno", krno}, {"ga_jsdt", jsdt}, {"ga_cgdt", cgdt}});
    }
};

TEST_F(TrafficTest, ProductionTypeLists)
{
    // The items are joined by "\r". T is not a row of tr050t: modes 0 and 1 put it in front
    // themselves, and mode 2 puts a blank item there instead.
    EXPECT_EQ(TTraffic::Get_TPCD(0), QStringLiteral("T\rK\rA\rM"));
    EXPECT_EQ(TTraffic::Get_TPCD(1), QStringLiteral("T.전체\rK.광고\rA.행사\rM.매체"));
    EXPECT_EQ(TTraffic::Get_TPCD(2), QStringLiteral("\rK\rA\rM")); // blank first item
    // A mode outside 0 to 2 gives an empty string, not a default list.
    EXPECT_EQ(TTraffic::Get_TPCD(3), QString());
    EXPECT_EQ(TTraffic::Get_tpcd_Value("K"), QStringLiteral("광고"));
    EXPECT_EQ(TTraffic::Get_tpcd_Value("Z"), QString());
}

TEST_F(TrafficTest, CodeNames)
{
    EXPECT_EQ(TTraffic::Get_hmnm("1000"), QStringLiteral("촬영"));
    // The row exists but its name is blank, and the item lookup answers as if there were no such
    // code.
    EXPECT_EQ(TTraffic::Get_hmnm("1001"), QStringLiteral("코드값 없음"));
    EXPECT_EQ(TTraffic::Get_hmnm("10"), QStringLiteral("코드값 없음")); // a category, not an item
    EXPECT_EQ(TTraffic::Get_jbnm("10"), QStringLiteral("TV"));
    // Unlike the item lookup, the category lookup returns a blank name as it is; the fallback text
    // comes only when the row is missing, as for 99.
    EXPECT_EQ(TTraffic::Get_jbnm("11"), QString());
    EXPECT_EQ(TTraffic::Get_jbnm("99"), QStringLiteral("코드값 없음"));
    EXPECT_EQ(TTraffic::Get_sznm("20"), QStringLiteral("A4"));
    EXPECT_EQ(TTraffic::Get_sznm("99"), QStringLiteral("코드값 없음"));
    // Asks only whether the kind and code exist together, so 1001 passes despite its blank name,
    // while the same code under kind 1 does not.
    EXPECT_TRUE(TTraffic::Get_hmcd_stat("3", "1001"));
    EXPECT_FALSE(TTraffic::Get_hmcd_stat("1", "1001"));
    // The argument has no bearing on the answer: a text that is no code at all still yields 9010.
    EXPECT_EQ(TTraffic::Get_susu_hmcd("ignored"), QStringLiteral("9010"));
}

TEST_F(TrafficTest, OrderAndExecutionClasses)
{
    EXPECT_EQ(TTraffic::Get_sjkb_view("1"), QStringLiteral("1.자체"));
    EXPECT_EQ(TTraffic::Get_sjkb_view("9"), QString());
    // An empty code asks for the whole list, led by a blank item, whereas an unknown code such as
    // 9 gives an empty string.
    EXPECT_EQ(TTraffic::Get_sjkb_view(""), QStringLiteral("\r1.자체\r2.외주"));
    EXPECT_EQ(TTraffic::Get_slkb("1"), QStringLiteral("\rA.촬영\rB.인쇄"));
    EXPECT_EQ(TTraffic::Get_slkb("9"), QString());
    EXPECT_EQ(TTraffic::Get_slkb_view("2", "C"), QStringLiteral("C.기타"));
    // C exists only under class 2, so the class must match as well as the code.
    EXPECT_EQ(TTraffic::Get_slkb_view("1", "C"), QString());
}

TEST_F(TrafficTest, ProductionTypeCheck)
{
    EXPECT_TRUE(TTraffic::Get_TPCD_check("K"));
    EXPECT_FALSE(TTraffic::Get_TPCD_check(""));
    EXPECT_FALSE(TTraffic::Get_TPCD_check("Z"));
    // The messages pile up over the three calls in order: K adds none, the empty code adds the
    // first text and the unknown code the second.
    EXPECT_EQ(TestMessages::texts(), QStringList({"제작구분코드가 없습니다.!", "사용 할 수 없는 제작구분코드 입니다.!"}));
}

// A null message means the job number is complete. The test derives both the expected result and
// the expected message list from that one field.
struct JobPartsCase {
    const char *name;
    const char *tpcd, *year, *mnth, *ilno;
    const char *message;
};

// GoogleTest finds this by argument type and prints the case name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const JobPartsCase &c, std::ostream *os) { *os << c.name; }

// Does not derive from DbTest, so the test body has to install and clear the messages itself.
class JobAllCheckTest : public ::testing::TestWithParam<JobPartsCase>
{
};

TEST_P(JobAllCheckTest, FirstMissingPartIsNamed)
{
    TestMessages::install();
    TestMessages::clear();
    const JobPartsCase &c = GetParam();
    EXPECT_EQ(TTraffic::Get_JobAll_check(c.tpcd, c.year, c.mnth, c.ilno), c.message == nullptr);
    EXPECT_EQ(TestMessages::texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
}

// NoType leaves all four parts blank and NoMonth the serial too, yet one message is expected: the
// check stops at the first gap in the order type, year, month, serial. The case names become test
// names, so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Parts, JobAllCheckTest,
                         ::testing::Values(JobPartsCase{"Complete", "K", "2024", "05", "001", nullptr},
                                           JobPartsCase{"NoType", "", "", "", "", "제작구분이 없습니다.!!"},
                                           JobPartsCase{"NoYear", "K", "", "05", "001", "Job No의 연도가 없습니다.!!"},
                                           JobPartsCase{"NoMonth", "K", "2024", "", "", "Job No의 월이 없습니다.!!"},
                                           JobPartsCase{"NoSerial", "K", "2024", "05", "", "Job No의 일련번호가 없습니다.!!"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct JobCheckCase {
    const char *name;
    const char *tt, *yy, *mm;
    bool ok;
};

void PrintTo(const JobCheckCase &c, std::ostream *os) { *os << c.name; }

class JobCheckTest : public ::testing::TestWithParam<JobCheckCase>
{
};

// Whatever part is wrong, the same single text is expected, so the message does not tell the cases
// apart; the case name does.
TEST_P(JobCheckTest, UpToTheMonth)
{
    TestMessages::install();
    TestMessages::clear();
    const JobCheckCase &c = GetParam();
    EXPECT_EQ(TTraffic::Get_JOB_check(c.tt, c.yy, c.mm), c.ok);
    EXPECT_EQ(TestMessages::texts(), c.ok ? QStringList() : QStringList{QStringLiteral("JOB NO의 월 부분까지 확인 해주십시요.!")});
}

// Type, year and month together must make seven characters, as in K202412. K with 2024 and 1 makes
// six, and so does an empty type with 2024 and 05. The remaining refusals have the full length but
// a month outside 01 to 12 or a year of zero.
INSTANTIATE_TEST_SUITE_P(Months, JobCheckTest,
                         ::testing::Values(JobCheckCase{"December", "K", "2024", "12", true},
                                           JobCheckCase{"January", "K", "2024", "01", true},
                                           JobCheckCase{"Thirteen", "K", "2024", "13", false},
                                           JobCheckCase{"SixCharacters", "K", "2024", "1", false},
                                           JobCheckCase{"MonthZero", "K", "2024", "00", false},
                                           JobCheckCase{"YearZero", "K", "0000", "05", false},
                                           JobCheckCase{"NoType", "", "2024", "05", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The cuts are made by position without checking the length. K20240 splits into K, 2024, 0 and
// nothing, which leaves a dash at the end, and an empty text leaves just the three dashes.
TEST(JobHyphen, DashesAfterFirstFifthAndSeventh)
{
    EXPECT_EQ(TTraffic::Get_Job_Hyphen_add("K202405001"), QStringLiteral("K-2024-05-001"));
    EXPECT_EQ(TTraffic::Get_Job_Hyphen_add("K20240"), QStringLiteral("K-2024-0-"));
    EXPECT_EQ(TTraffic::Get_Job_Hyphen_add(""), QStringLiteral("---"));
}

TEST_F(TrafficTest, MissingJobIsShownWithDashes)
{
    job("K202405002", "", "");
    EXPECT_TRUE(TTraffic::Get_Job_Exist_check("K202405002"));
    EXPECT_FALSE(TTraffic::Get_Job_Exist_check("K202405001"));
    // The list holds this one text, so the call for the existing job added no message. The number
    // appears in its hyphenated form.
    EXPECT_EQ(TestMessages::texts(),
              QStringList{QStringLiteral("[K-2024-05-001] 처리하고자 하는 Job No가\n\n데이터베이스에 없습니다.!!")});
}

TEST_F(TrafficTest, SettledAndBilledJobs)
{
    job("K202405001", "", "2024-05-20");      // billed, not settled
    job("K202405002", "2024-05-31", "");      // settled
    const QString settled = QStringLiteral("해당 Job No 는 정산완료 되었습니다. 입력,수정,삭제 할 수 없습니다.");
    const QString billed = QStringLiteral("해당 Job No 는 청구처리 되었습니다. 입력,수정,삭제 할 수 없습니다.");
    // The message points at one of the two texts above; null means the call must pass silently.
    struct Case { const char *krno, *kind; bool ok; const QString *message; };
    // JS looks at settlement and CG at billing. JSCG passes the billed job and refuses the settled
    // one. An unknown kind, or a job that is not in the table, passes without a message.
    for (const Case &c : {Case{"K202405001", "JSCG", true, nullptr}, Case{"K202405001", "JS", true, nullptr},
                          Case{"K202405001", "CG", false, &billed}, Case{"K202405002", "JS", false, &settled},
                          Case{"K202405002", "JSCG", false, &settled}, Case{"K202405002", "CG", true, nullptr},
                          Case{"K202405002", "XX", true, nullptr}, Case{"K209912999", "JSCG", true, nullptr}}) {
        // Needed in each round, because the texts are compared as a whole list and an earlier
        // refusal would otherwise still be in it.
        TestMessages::clear();
        EXPECT_EQ(TTraffic::Get_JSCG_check(c.krno, c.kind), c.ok) << c.krno << " " << c.kind;
        EXPECT_EQ(TestMessages::texts(), c.message ? QStringList{*c.message} : QStringList()) << c.krno << " " << c.kind;
    }
}

TEST_F(TrafficTest, ClosingMonthOfJobFollowsCompanyBasis)
{
    job("K202405001", "2024-05-31", "");
    job("K202405002", "", "2024-06-03");
    // Both months are locked, so until the locks are changed at the end, a true result must come
    // from a missing date or a blank basis and not from an open month.
    put("dblock", {{"tr_kubn", "51"}, {"tr_yymm", "202405"}, {"tr_lock", "LOCK"}});
    put("dblock", {{"tr_kubn", "51"}, {"tr_yymm", "202406"}, {"tr_lock", "LOCK"}});
    // Updates the '01' row or inserts it if absent, so the basis can be switched repeatedly
    // without leaving several rows.
    const auto setBasis = [](const char *basis) {
        Db::exec(QStringLiteral("UPDATE OR INSERT INTO trcont (tr_kubn, tr_dat1) VALUES ('01', :p_tr_dat1) MATCHING (tr_kubn)"),
                 {{":p_tr_dat1", QString::fromLatin1(basis)}});
    };

    setBasis("1"); // settlement date
    EXPECT_FALSE(TTraffic::Get_magm("K202405001"));
    EXPECT_EQ(TestMessages::texts(), QStringList{QStringLiteral(
                                         "2024-05월의 ZUZevaz DataBase가 잠금처리 되어 있습니다.!\n\nData 를 변경(처리) 할 수 없습니다.!!")});
    // Its billing month 2024-06 is locked, but under basis 1 only the settlement date counts, and
    // that is empty.
    EXPECT_TRUE(TTraffic::Get_magm("K202405002")); // not settled

    setBasis("2"); // billing date
    TestMessages::clear();
    EXPECT_TRUE(TTraffic::Get_magm("K202405001")); // not billed: no lock read needed
    EXPECT_FALSE(TTraffic::Get_magm("K202405002"));
    EXPECT_TRUE(TestMessages::contains(QStringLiteral("2024-06월의")));

    // With no basis chosen neither date is used, so both jobs pass although both months are
    // locked.
    setBasis("");
    EXPECT_TRUE(TTraffic::Get_magm("K202405001"));
    EXPECT_TRUE(TTraffic::Get_magm("K202405002"));

    // A date written short is of its month, as read.
    job("K202405003", "2024-5-3", "");
    // Characters 6 and 7 of "2024-5-3" are "5-", so the month has to come from the parsed date to
    // find the 202405 lock.
    setBasis("1");
    TestMessages::clear();
    EXPECT_FALSE(TTraffic::Get_magm("K202405003"));
    EXPECT_TRUE(TestMessages::contains(QStringLiteral("2024-05월의")));

    setBasis("1");
    // The lock rows stay in place with another value: it is the value LOCK that closes a month,
    // not the presence of a row.
    Db::exec(QStringLiteral("UPDATE dblock SET tr_lock = 'OK'"));
    EXPECT_TRUE(TTraffic::Get_magm("K202405001"));
}

TEST_F(TrafficTest, NextLineNumberOfItem)
{
    // Table and column names cannot be bound as parameters, so they are placed into the SQL text,
    // while the values are bound.
    const auto line = [](const char *table, const char *pre, const char *krno, const char *revn, const char *hmcd, const char *hmno) {
        const QString p = QString::fromLatin1(pre);
        Db::exec(QStringLiteral("INSERT INTO %1 (%2krno, %2revn, %2hmcd, %2hmno) VALUES (:p_k, :p_r, :p_h, :p_n)").arg(table, p),
                 {{":p_k", krno}, {":p_r", revn}, {":p_h", hmcd}, {":p_n", hmno}});
    };
    EXPECT_EQ(TTraffic::Set_hmno_Create("K202405001", "TR120T", "1000", "GB_"), QStringLiteral("01"));
    line("TR120T", "GB_", "K202405001", "0", "1000", "09");
    // The highest number so far plus one, padded to two digits: 09 gives 10.
    EXPECT_EQ(TTraffic::Set_hmno_Create("K202405001", "TR120T", "1000", "GB_"), QStringLiteral("10"));
    line("TR120T", "GB_", "K202405001", "1", "1000", "50"); // an older revision does not count
    line("TR120T", "GB_", "K202405001", "0", "2000", "70"); // nor another item
    line("TR120T", "GB_", "K202405002", "0", "1000", "80"); // nor another job
    EXPECT_EQ(TTraffic::Set_hmno_Create("K202405001", "TR120T", "1000", "GB_"), QStringLiteral("10"));
    line("TR120T", "GB_", "K202405001", "0", "1000", "99");
    // After 99 the number grows to three digits; it neither wraps round nor is cut.
    EXPECT_EQ(TTraffic::Set_hmno_Create("K202405001", "TR120T", "1000", "GB_"), QStringLiteral("100"));

    line("TR130T", "GS_", "K202405001", "0", "1000", "03");
    EXPECT_EQ(TTraffic::Set_hmno_Create("K202405001", "TR130T", "1000", "GS_"), QStringLiteral("04"));
    // Table and prefix are accepted in lower case too, and a table with no lines for the job
    // starts at 01.
    EXPECT_EQ(TTraffic::Set_hmno_Create("K202405001", "tr140t", "1000", "gc_"), QStringLiteral("01"));
}

TEST_F(TrafficTest, NextLineNumberTakesOnlyTheLineTables)
{
    EXPECT_THROW(TTraffic::Set_hmno_Create("K202405001", "TR110T", "1000", "GA_"), std::invalid_argument);
    // Both names are valid alone, but GS_ is the prefix of TR130T; table and prefix must belong
    // together.
    EXPECT_THROW(TTraffic::Set_hmno_Create("K202405001", "TR120T", "1000", "GS_"), std::invalid_argument);
    // The whole table name has to match, so one that merely begins with TR120T is refused.
    EXPECT_THROW(TTraffic::Set_hmno_Create("K202405001", "TR120T; DROP TABLE TR110T", "1000", "GB_"), std::invalid_argument);
}

TEST_F(TrafficTest, NextLineNumberSeesTheWritingTransaction)
{
    const bool ok = runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno) VALUES ('K202405001', '0', '1000', '01')"));
        // The function is not handed tx, yet it must count the row just inserted and not yet
        // committed. Otherwise two lines added in one transaction would get the same number.
        EXPECT_EQ(TTraffic::Set_hmno_Create("K202405001", "TR120T", "1000", "GB_"), QStringLiteral("02"));
        tx.exec(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno) VALUES ('K202405001', '0', '1000', '01')"));
    }, false);
    EXPECT_FALSE(ok); // the second "01" collides and everything is rolled back
    // The first insert was undone along with the failed one, so numbering starts at 01 again.
    EXPECT_EQ(TTraffic::Set_hmno_Create("K202405001", "TR120T", "1000", "GB_"), QStringLiteral("01"));
}

TEST(TrafficEstimate, RowsInsertedForTheLines)
{
    // The counts sit on both sides of each step. The template has 34 line rows, 10 to 43, and a
    // band ends where these and the inserted rows are full: 34 + 56 = 90, 34 + 112 = 146, 34 + 171
    // = 205. The steps are not equal, so no single multiple gives them.
    const std::pair<int, int> cases[] = {{0, 0},    {34, 0},    {35, 56},   {90, 56},   {91, 112}, {100, 112},
                                         {146, 112}, {147, 171}, {205, 171}, {206, 228}, {400, 228}};
    for (const auto &[cnt, rows] : cases)
        EXPECT_EQ(TTraffic::trgjInsertedRows(cnt), rows) << cnt;
}

// 100 lines: 112 rows go in at row 20, the lines fill B10..G109 by their field kinds, and
// the total under the table moves down and sums every line.
TEST_F(TrafficTest, EstimateWorkbookFilledFromTheExportRows)
{
    QDir().mkpath(TPaths::excelFolder());
    const QString tpl = TPaths::excelFolder() + QStringLiteral("/Traffic견적서.xlsx");
    // QFile::copy does not overwrite, so a template left in the folder would make the copy below
    // fail.
    QFile::remove(tpl);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/ExcelFile/Traffic견적서.xlsx"), tpl));
    // Fields 0..2 are not written; 5 is a date (neither text nor number), 9 is past G.
    QSqlQuery q = Db::exec(QStringLiteral(
        "WITH RECURSIVE n AS (SELECT 1 AS i FROM RDB$DATABASE UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
        "SELECT 'k' AS f0, 'k' AS f1, 'k' AS f2, CAST('품목' || i AS VARCHAR(20)) AS f3, "
        "CASE WHEN i = 2 THEN NULL ELSE CAST('0' || i AS VARCHAR(20)) END AS f4, "
        "CAST('2024-01-01' AS DATE) AS f5, CAST(i AS INTEGER) AS f6, CAST(1500 AS DOUBLE PRECISION) AS f7, "
        "CAST(i * 1500 AS DOUBLE PRECISION) AS f8, 'x' AS f9 FROM n"));
    // Points at a local query, hence the reset right after the export. The 100 passed to the
    // export matches the rows the query yields.
    PublicVar().ExcelQuery = &q;
    TTraffic::Excel_Down_TRGJ(100);
    PublicVar().ExcelQuery = nullptr;
    // These are ASSERTs because the template is dereferenced below; going on without it would
    // crash instead of failing.
    ASSERT_TRUE(PublicVar().ExcelDownOK);
    ASSERT_TRUE(PublicVar().ExcelTemplate);
    const QString out = TestSupport::newTempFolder(QStringLiteral("trgj")) + QStringLiteral("/estimate.xlsx");
    QString error;
    ASSERT_TRUE(PublicVar().ExcelTemplate->saveAs(out, &error)) << error.toStdString();

    const QJsonObject d = ExcelTestPython::dump(out);
    const QString sh = QStringLiteral("견적서");
    const auto v = [&](const char *a) { return ExcelTestPython::cell(d, sh, QString::fromLatin1(a)).value("value"); };
    EXPECT_EQ(v("B10").toString(), QStringLiteral("품목1"));
    EXPECT_EQ(v("C10").toString(), QStringLiteral("01")); // text stays text
    EXPECT_TRUE(v("C11").isNull());                        // an empty field leaves its cell empty
    EXPECT_TRUE(v("D10").isNull());                        // a date field is left out
    EXPECT_EQ(v("E10").toDouble(), 1);
    EXPECT_EQ(v("F10").toDouble(), 1500);
    EXPECT_EQ(v("G109").toDouble(), 150000);
    EXPECT_EQ(v("B109").toString(), QStringLiteral("품목100"));
    EXPECT_FALSE(v("H10").isString() || v("H10").isDouble()); // field 9 is past G
    // A line written into an inserted row keeps the table's look.
    EXPECT_EQ(ExcelTestPython::cell(d, sh, QStringLiteral("G60")).value("format").toString(), QStringLiteral("#,##0"));
    // Row 60 lies among the inserted rows, which run from 20 to 131.
    EXPECT_EQ(ExcelTestPython::cell(d, sh, QStringLiteral("G60")).value("border").toString(), QStringLiteral("thin"));
    // The total row of the template (44) is now 156 and sums all 146 lines' rows.
    EXPECT_EQ(v("B156").toString(), QStringLiteral("합    계"));
    // Row 44 + 112 = 156, and the range ends at 155, just above the total, so it also takes in the
    // unused line rows.
    EXPECT_EQ(v("G156").toString(), QStringLiteral("=SUM(G10:G155)"));
    // Stored with the total of the lines written (1,500 x 1..100), for readers that do not
    // recalculate, instead of the figure the template was saved with.
    const QJsonObject stored = ExcelTestPython::runJson(
        QStringLiteral("import sys, json, openpyxl\n"
                       "ws = openpyxl.load_workbook(sys.argv[1], data_only=True)['견적서']\n"
                       "print(json.dumps({'total': ws['G156'].value}))\n"),
        {out});
    // 1 to 100 add up to 5050, and 5050 x 1500 = 7,575,000.
    EXPECT_EQ(stored.value("total").toDouble(), 7575000);
    // Merged cells have to move with the total row, or the label would lose its span.
    EXPECT_TRUE(d.value("merges").toObject().value(sh).toArray().contains(QStringLiteral("B156:F156")));
    EXPECT_EQ(v("B158").toString(), QStringLiteral("※ 부가가치세 별도"));
    EXPECT_EQ(v("B2").toString(), QStringLiteral("견   적   서")); // above the insertion, unchanged
}

TEST_F(TrafficTest, EstimateWithoutTemplateSaysSoAndLeavesNoWorkbook)
{
    // The export test copies its template into this same folder, so both file forms are removed
    // first to make the result independent of test order.
    QFile::remove(TPaths::excelFolder() + QStringLiteral("/Traffic견적서.xlsx"));
    QFile::remove(TPaths::excelFolder() + QStringLiteral("/Traffic견적서.xls"));
    // A working query is supplied so that the missing template is what stops the export.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    PublicVar().ExcelQuery = &q;
    TTraffic::Excel_Down_TRGJ(1);
    PublicVar().ExcelQuery = nullptr;
    EXPECT_FALSE(PublicVar().ExcelDownOK);
    EXPECT_FALSE(PublicVar().ExcelTemplate);
    EXPECT_TRUE(TestMessages::contains(QStringLiteral("원하는 Sheet를 찾을 수 없습니다.")));
}

} // namespace
