// The two staff views: tenure bands against positions on a fixture of 30 staff rows
// counted by hand, the leavers' tenure to their leaving date, the people behind a count,
// and the head count per team with its count rows, printed through its template.

#include "master/AE315P.h"
#include "master/AE316P.h"
#include "master/StaffReports.h"
#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "tests/master/StaffFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

using namespace StaffFixture;

namespace {

// Takes a plain char pointer, so it also serves table entries read at run time, such as
// expected[i].label, where QStringLiteral needs a literal.
QString Utf(const char *s) { return QString::fromUtf8(s); }

// Handed to StaffTenure in place of the real date, so that the tenures in days, and with them the
// bands, stay the same whenever the tests run.
const QDate kToday(2025, 1, 1);

// Day counts sit on both sides of each band limit: 365 is still band 1 and 366 is band 2, 4380 is
// band 7 and 4381 is band 8. One employee holds position 99, which has no position row, to show
// that such a person is missing from the position columns but not from the sums.
class TenureViews : public StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        makePosition(QStringLiteral("11"), Utf("부장"));
        makePosition(QStringLiteral("12"), Utf("과장"));
        makePosition(QStringLiteral("13"), Utf("사원"));
        // days of tenure on kToday and position, band by band
        const QList<QPair<int, const char *>> staff = {
            {0, "13"},    {100, "13"},  {365, "12"},  {10, "13"},   // band 1 (+ the blank leave date below)
            {366, "13"},  {500, "13"},  {730, "12"},  {600, "11"},  // band 2
            {731, "12"},  {1000, "12"}, {1460, "13"}, {1200, "11"}, {900, "13"}, {1100, "99"}, // band 3
            {1461, "11"}, {1825, "12"},                              // band 4
            {1826, "13"}, {2000, "13"}, {2190, "13"},                // band 5
            {2191, "11"}, {3000, "12"}, {3285, "12"}, {2500, "13"}, // band 6
            {3286, "11"}, {4380, "11"}, {4000, "12"},                // band 7
            {4381, "11"}, {6000, "11"},                              // band 8
        };
        // Numbers the 28 table rows 0001 to 0028; the two employees added by hand below continue
        // with 0029 and 0030, so no number occurs twice.
        int n = 0;
        for (const auto &s : staff) {
            ++n;
            makeEmployee(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("E%1").arg(n, 2, 10, QLatin1Char('0')),
                         QStringLiteral("1000"), QStringLiteral("1100"), QString::fromLatin1(s.second),
                         kToday.addDays(-s.first).toString(QStringLiteral("yyyy-MM-dd")));
        }
        // employed: a leave date of a single blank
        makeEmployee(QStringLiteral("0029"), QStringLiteral("E29"), QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("12"),
                     kToday.addDays(-50).toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral(" "));
        // a leaver: 1642 days to the leaving date (band 4), 1827 to today (band 5)
        makeEmployee(QStringLiteral("0030"), QStringLiteral("L30"), QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("11"),
                     QStringLiteral("2020-01-01"), QStringLiteral("2024-06-30"));
    }
};

TEST_F(TenureViews, EmployedCountsMatchTheHandCount)
{
    const TTenureSummary s = StaffTenure::summary(false, {}, kToday);
    ASSERT_TRUE(s.refusal.isEmpty()) << s.refusal.toStdString();
    ASSERT_EQ(s.positions.size(), 3);
    // The 28 rows of the table plus 0029, whose leave date is only a blank; the leaver 0030 is not
    // counted.
    EXPECT_EQ(s.total, 29);
    // label, 부장, 과장, 사원, 계, 비율
    struct Expect {
        const char *label;
        int p11, p12, p13, sum;
        double share;
    };
    // Shares are cut, not rounded, to two decimals: 6 of 29 is 20.689..., expected as 20.68. The
    // bands therefore add up to 99.96 while the total row says 100. In the row 3년 the columns give
    // 1 + 2 + 2 = 5 but the sum is 6, because of the employee with position 99; the total row
    // differs in the same way, 28 against 29.
    const Expect expected[] = {
        {"1년미만", 0, 2, 3, 5, 17.24}, {"1~2년", 1, 1, 2, 4, 13.79},    {"3년", 1, 2, 2, 6, 20.68},
        {"4년", 1, 1, 0, 2, 6.89},      {"5년~6년", 0, 0, 3, 3, 10.34},  {"7년~9년", 1, 2, 1, 4, 13.79},
        {"10년이상", 2, 1, 0, 3, 10.34}, {"15년이상", 2, 0, 0, 2, 6.89}, {"계", 8, 9, 11, 29, 100.0},
    };
    // Eight bands and the total row, which comes last.
    ASSERT_EQ(s.rows.size(), 9);
    for (int i = 0; i < 9; ++i) {
        const TTenureRow &r = s.rows.at(i);
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(r.label, Utf(expected[i].label));
        EXPECT_EQ(r.counts, (QList<int>{expected[i].p11, expected[i].p12, expected[i].p13}));
        EXPECT_EQ(r.sum, expected[i].sum);
        EXPECT_DOUBLE_EQ(r.share, expected[i].share);
    }
    // The total row's key; handed to StaffTenure::detail as the band, it selects the people of all
    // bands.
    EXPECT_EQ(s.rows.last().str, QStringLiteral("aa"));
}

TEST_F(TenureViews, LeaverTenureEndsOnTheLeavingDay)
{
    // For leavers the year picks those whose leave date falls in it. 0030 has 1642 days up to
    // 2024-06-30, which is band 4 at index 3; counted to kToday it would be 1827 days and land at
    // index 4.
    const TTenureSummary s = StaffTenure::summary(true, QStringLiteral("2024"), kToday);
    ASSERT_TRUE(s.refusal.isEmpty());
    EXPECT_EQ(s.total, 1);
    EXPECT_EQ(s.rows.at(3).sum, 1) << "4년 to the leaving date";
    EXPECT_EQ(s.rows.at(4).sum, 0);
    // Nobody left in 2023, so the answer is a refusal text instead of a table of zeros.
    EXPECT_EQ(StaffTenure::summary(true, QStringLiteral("2023"), kToday).refusal, Utf("인사 테이블에 등록된 재(이)직자가 없습니다."));
}

TEST_F(TenureViews, DetailListsThePeopleOfACell)
{
    // Same cell as the total row under 부장 in the summary, hence 8 people, listed by start date
    // with the earliest first.
    const QList<TTenurePerson> all11 = StaffTenure::detail(false, {}, QStringLiteral("aa"), QStringLiteral("11"), kToday);
    EXPECT_EQ(all11.size(), 8);
    for (int i = 1; i < all11.size(); ++i)
        EXPECT_LE(all11.at(i - 1).stdt, all11.at(i).stdt);
    // 계 in place of a position code means every position, so the employee with position 99 is
    // listed too and the count is 6, not 5.
    const QList<TTenurePerson> band3 = StaffTenure::detail(false, {}, QStringLiteral("3"), Utf("계"), kToday);
    EXPECT_EQ(band3.size(), 6);
    for (const TTenurePerson &p : band3)
        EXPECT_EQ(p.band, Utf("3년"));
}

// Runs on the base fixture, which adds no positions. The one employee is there so that the refusal
// can only come from the missing positions, not from missing staff.
TEST_F(StaffDbTest, TenureWithoutPositionsSaysSo)
{
    makeEmployee(QStringLiteral("0001"), QStringLiteral("A"));
    EXPECT_EQ(StaffTenure::summary(false, {}).refusal, Utf("직위코드 테이블에 등록된 직위코드가 없습니다."));
}

TEST_F(TenureViews, ScreenShowsTheSummaryAndItsDetail)
{
    // The screen is given no date, so only results that hold on any day are checked: the nine rows
    // and the total row's count. An export asked for before the first search is answered with a
    // message.
    TAE315F f;
    TValueList none;
    f.ReceiveMsg(QStringLiteral("EXCEL"), none);
    EXPECT_TRUE(TestMessages::contains(Utf("재직.이직자 조회를 하신 후 처리 해 주세요.")));
    f.CB1->click();
    f.SearchBTNClick();
    ASSERT_TRUE(f.summaryOpen());
    ASSERT_EQ(f.View1->rowCount(), 9);
    // the total row's count of 부장: every employed 부장, whatever the band
    f.View1CellClick(8, f.View1->columnIndex(QStringLiteral("A11")));
    EXPECT_EQ(f.View2->rowCount(), 8);
    f.resize(900, 600);
    f.grab().save(lookPath(QStringLiteral("ae315.png")));
}

// The leavers' year is read as a number: a year that is none is said so and nothing is listed.
TEST_F(TenureViews, LeaversYearThatIsNoYearIsRefused)
{
    TAE315F f;
    f.CB2->click();
    // One value with a letter in it, one without digits, and one that is a number but too short
    // for a year.
    for (const char *year : {"20x4", "이천", "24"}) {
        f.ac_year->setEditText(QString::fromUtf8(year));
        // Without this the message of the previous round would satisfy the check of the next one.
        TestMessages::clear();
        f.SearchBTNClick();
        EXPECT_FALSE(f.summaryOpen()) << year;
        EXPECT_TRUE(TestMessages::contains(Utf("조회년월을 확인해 주세요."))) << year;
    }
    // 200 characters go in and the box keeps the first four, which form a valid year; the search
    // then opens because 0030 left in 2024.
    f.ac_year->setEditText(QStringLiteral("2024") + QString(196, QLatin1Char('x')));
    EXPECT_EQ(f.ac_year->currentText(), QStringLiteral("2024")) << "the year box takes four characters";
    f.SearchBTNClick();
    EXPECT_TRUE(f.summaryOpen());
}

// ---------------------------------------------------------------- head count

class HeadCount : public StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        makePosition(QStringLiteral("11"), Utf("부장"));
        makePosition(QStringLiteral("13"), Utf("사원"));
        makeHq(QStringLiteral("1000"), Utf("영업본부"));
        makeHq(QStringLiteral("A100"), Utf("제작본부"));
        makeTeam(QStringLiteral("1000"), QStringLiteral("1100"), Utf("영업1팀"));
        makeTeam(QStringLiteral("1000"), QStringLiteral("1200"), Utf("영업2팀"));
        makeTeam(QStringLiteral("A100"), QStringLiteral("1100"), Utf("제작1팀"));
        // Inserted against the expected order, so that a list in order of insertion would fail the
        // tests.
        makeEmployee(QStringLiteral("0003"), Utf("가"), QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("13"));
        makeEmployee(QStringLiteral("0002"), Utf("나"), QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("11"));
        makeEmployee(QStringLiteral("0001"), Utf("다"), QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("13"));
        makeEmployee(QStringLiteral("0004"), Utf("라"), QStringLiteral("1000"), QStringLiteral("1200"), QStringLiteral("13"));
        makeEmployee(QStringLiteral("0005"), Utf("마"), QStringLiteral("1000"), QStringLiteral("1200"), QStringLiteral("11"));
        makeEmployee(QStringLiteral("0006"), Utf("바"), QStringLiteral("A100"), QStringLiteral("1100"), QStringLiteral("13"));
        makeEmployee(QStringLiteral("0007"), Utf("사"), QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("13"),
                     QStringLiteral("2020-01-01"), QStringLiteral("2024-01-01")); // left: in no row
    }
};

// Shortens the rows to one text each: a person's row, marked abc, becomes the employee number, and
// a count row becomes its name and count, such as [팀    계]=3.
QStringList shape(const QList<THeadCountRow> &rows)
{
    QStringList out;
    for (const THeadCountRow &r : rows)
        out << (r.str == QLatin1String("abc") ? r.sabn : r.name + QLatin1Char('=') + QString::number(r.count));
    return out;
}

TEST_F(HeadCount, TeamsThenHeadquartersThenAll)
{
    // Within a team the order is position first, then employee number: 0002 leads as the only 11,
    // then come 0001 and 0003. Each team closes with its count, each headquarters with the sum of
    // its teams, 3 + 2 = 5, and the whole list with 5 + 1 = 6.
    const QList<THeadCountRow> rows = StaffHeadCount::rows({}, {});
    EXPECT_EQ(shape(rows), (QStringList{QStringLiteral("0002"), QStringLiteral("0001"), QStringLiteral("0003"), Utf("[팀    계]=3"),
                                        QStringLiteral("0005"), QStringLiteral("0004"), Utf("[팀    계]=2"), Utf("[본 부 계]=5"),
                                        QStringLiteral("0006"), Utf("[팀    계]=1"), Utf("[본 부 계]=1"), Utf("[전 체 계]=6")}));
    EXPECT_EQ(rows.at(0).jinm, Utf("부장"));
    EXPECT_EQ(rows.at(0).tmnm, Utf("영업1팀"));
    // Row 7 is the count of headquarters 1000; 9999 fills the team code that such a row does not
    // have.
    EXPECT_EQ(rows.at(7).tmcd, QStringLiteral("9999"));
    EXPECT_TRUE(rows.at(7).tmnm.isEmpty());
    // The grand total stays last although its code 9999 comes before A100 in plain character
    // order.
    EXPECT_EQ(rows.last().bncd, QStringLiteral("9999"));
}

TEST_F(HeadCount, TeamCodeAloneFindsThatTeamInEveryHeadquarters)
{
    // The counts cover only the people found: headquarters 1000 shows 3 instead of 5, and the
    // total is 3 + 1 = 4.
    EXPECT_EQ(shape(StaffHeadCount::rows({}, QStringLiteral("1100"))),
              (QStringList{QStringLiteral("0002"), QStringLiteral("0001"), QStringLiteral("0003"), Utf("[팀    계]=3"), Utf("[본 부 계]=3"),
                           QStringLiteral("0006"), Utf("[팀    계]=1"), Utf("[본 부 계]=1"), Utf("[전 체 계]=4")}));
}

TEST_F(HeadCount, PrintedListRendersFromItsTemplate)
{
    // The program folder of the tests holds no templates: install the project's own.
    const QDir source = QFileInfo(QStringLiteral(TOVANEL_CREATE_DB_SCRIPT)).dir();
    const QString tpl = source.absoluteFilePath(QStringLiteral("../reports/AE316FR.fr3"));
    // QFile::copy does not overwrite, so a template left by an earlier run would make the copy
    // fail.
    QFile::remove(TPaths::reportFile(QStringLiteral("AE316FR")));
    ASSERT_TRUE(QFile::copy(tpl, TPaths::reportFile(QStringLiteral("AE316FR"))));

    TAE316F f;
    TValueList none;
    f.ReceiveMsg(QStringLiteral("PRINT"), none);
    EXPECT_TRUE(TestMessages::contains(Utf("먼저 조회를 해 주세요.")));
    f.searchBTNClick();
    // Six people, three team counts, two headquarters counts and the grand total.
    ASSERT_EQ(f.View1->rowCount(), 12);
    TReport rep;
    ASSERT_TRUE(f.prepareReport(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    ASSERT_GE(rep.pageCount(), 1);
    const QStringList texts = rep.preparedPages().at(0).texts();
    EXPECT_TRUE(texts.contains(Utf("팀별 인원 현황")));
    EXPECT_TRUE(texts.contains(Utf("[전 체 계]")));
    // Compares whole texts, so the 6 has to be printed as a text of its own; an employee number
    // such as 0006 does not match.
    EXPECT_TRUE(texts.contains(QStringLiteral("6")));
    const QString dir = TestSupport::newTempFolder();
    EXPECT_TRUE(rep.exportPdf(dir + QStringLiteral("/ae316.pdf"), 150));
    EXPECT_GT(QFileInfo(dir + QStringLiteral("/ae316.pdf")).size(), 1000);
    EXPECT_TRUE(rep.exportPng(0, dir + QStringLiteral("/ae316.png")));
    // A second copy for looking at; its result is not checked, as the export above already was.
    rep.exportPng(0, lookPath(QStringLiteral("ae316-report.png")));
    f.resize(900, 500);
    f.grab().save(lookPath(QStringLiteral("ae316-screen.png")));
}

} // namespace
