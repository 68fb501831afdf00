// Keyword performance reports: the five members over one fixture of two divisions, three
// teams, four persons and two re-agencies in two months; levels, labels, sums and footers
// against hand counts, the own revenue of single rows, the done-only box, an empty period,
// the printout and the workbook.

#include "tests/online/OnlineFixture.h"
#include "tests/online/LevelReportUnion.h"
#include "tests/online/OnlineFixture.h"

#include "core/Paths.h"
#include "core/PublicFuncExcel.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/reports/KeywordReport.h"
#include "online/reports/ON291P.h"
#include "online/reports/ON292P.h"
#include "online/reports/ON293P.h"
#include "online/reports/ON294P.h"
#include "online/reports/ON295P.h"
#include "tests/core/ExcelTestPython.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QJsonObject>
#include <map>
#include <memory>

using namespace OnlineTest;

namespace {

// One seed row for either table; keywordFixture() picks the INSERT by table. For me610t it stores
// cgmt and charge (charge goes into in_wjmt), for me620t dhcd, wjmt, sumt and dhmt; the other
// fields are ignored. cgmt is a QVariant because a row may have no billed amount at all, which
// some members report differently from 0.
struct TRow {
    const char *table, *yymm, *ilno, *sabn, *clcd, *mscd, *dhcd;
    QVariant cgmt;
    double charge, wjmt, sumt, dhmt;
    // "2" marks a done row, the kind the done-only box keeps. A done settlement also counts its
    // settled amount as billed: the me610t rows bill 1000 + 500 + 800 + 400 = 2,700, and the done
    // settlements of 600 and 700 bring the total to 4,000.
    const char *cgst;
};

// Person to division and team. The rows in kRows name only the person, so moving someone here
// shifts rows between teams and divisions and changes the hand-counted level rows of TON291F and
// TON295F.
const std::map<QString, std::pair<QString, QString>> kPersons{
    {"S1", {"B1", "T1"}}, {"S2", {"B1", "T1"}}, {"S3", {"B1", "T2"}}, {"S4", {"B2", "T3"}}};

// Hand sums of the nine rows: billed 4,000 (+ VAT 400), charged 500, settled 1,800 (+ VAT
// 180), commission 180, re-agency 25, own revenue 2,355.
const TRow kRows[] = {
    {"me610t", "202601", "001", "S1", "A0001", "M0001", "", 1000.0, 0, 0, 0, 0, "2"},
    {"me610t", "202601", "002", "S2", "A0002", "M0001", "", 500.0, 200, 0, 0, 0, ""},
    {"me610t", "202601", "003", "S3", "A0001", "M0002", "", QVariant(), 300, 0, 0, 0, ""}, // a charge, no billed amount
    {"me610t", "202602", "001", "S4", "A0002", "M0002", "", 800.0, 0, 0, 0, 0, "2"},
    {"me610t", "202602", "002", "S1", "A0001", "M0001", "", 400.0, 0, 0, 0, 0, ""},
    {"me620t", "202601", "001", "S1", "A0001", "M0002", "R0001", {}, 0, 600, 60, 20, "2"},
    {"me620t", "202601", "002", "S3", "A0002", "M0001", "R0002", {}, 0, 300, 30, 5, ""},
    {"me620t", "202602", "001", "S4", "A0001", "M0002", "R0001", {}, 0, 700, 70, 0, "2"},
    {"me620t", "202602", "002", "S2", "A0002", "M0001", "", {}, 0, 200, 20, 0, ""},
};

// Writes the master data first, then one database row per entry of kRows. The rows also use team
// T1 and client A0001, which are not created here, so the base class SetUp has to run before it.
void keywordFixture()
{
    Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B1', '제1본부')");
    Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B2', '제2본부')");
    makeTeam("B1", "T2", "온라인2팀");
    makeTeam("B2", "T3", "온라인3팀");
    for (const auto &[sabn, bt] : kPersons)
        makeEmployee(sabn, "담당" + sabn, bt.first, bt.second);
    makeClient("A0002", "가람식품");
    makeClient("M0001", "포털미디어");
    makeClient("M0002", "검색미디어");
    makeClient("R0001", "재대행일");
    makeClient("R0002", "재대행이");
    makeKind("2", "A", "키워드광고");
    for (const TRow &r : kRows) {
        // at() throws for a person missing from kPersons, so a mistyped code stops the fixture
        // instead of storing a row without a division.
        const auto bt = kPersons.at(r.sabn);
        // The client is bound once and used for both in_clcd and in_cgcd, so advertiser and
        // billing party are the same in each seed row, and TON292F and TON293F expect equal
        // counts. An empty cgst is stored as Null, not as an empty text.
        TBinds b{{":p_y", r.yymm}, {":p_i", r.ilno}, {":p_s", r.sabn}, {":p_b", bt.first}, {":p_t", bt.second}, {":p_c", r.clcd},
                 {":p_m", r.mscd}, {":p_st", *r.cgst ? QVariant(r.cgst) : QVariant()}};
        if (QLatin1String(r.table) == QLatin1String("me610t")) {
            b.push_back({":p_cg", r.cgmt});
            b.push_back({":p_cv", r.cgmt.isNull() ? QVariant() : QVariant(r.cgmt.toDouble() / 10)});
            b.push_back({":p_ch", r.charge});
            Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_cgcd, in_mscd, in_gjcd, in_aebn, in_aetm, in_aesb, in_kubn, in_desc, "
                     "in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_cgst) VALUES (:p_y, :p_i, :p_c, :p_c, :p_m, 'G1', :p_b, :p_t, :p_s, 'A', "
                     "'키워드', :p_cg, :p_cv, :p_ch, 0, :p_st)",
                     b);
        } else {
            b.push_back({":p_dh", *r.dhcd ? QVariant(r.dhcd) : QVariant()});
            b.push_back({":p_wj", r.wjmt});
            b.push_back({":p_wv", r.wjmt / 10});
            b.push_back({":p_su", r.sumt});
            b.push_back({":p_dm", r.dhmt});
            Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_cgcd, in_mscd, in_gjcd, in_dhcd, in_aebn, in_aetm, in_aesb, in_kubn, "
                     "in_desc, in_wjmt, in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt, in_cgst) VALUES (:p_y, :p_i, :p_c, :p_c, :p_m, 'G1', "
                     ":p_dh, :p_b, :p_t, :p_s, 'A', '정산', :p_wj, :p_wv, :p_su, 0, :p_dm, 0, :p_st)",
                     b);
        }
    }
}

// Bounds are year and month as six digits, both included. The defaults cover exactly the two
// months of kRows; passing one month twice gives a single-month report.
BannerReport::TFilter keywordPeriod(const char *start = "202601", const char *end = "202602")
{
    BannerReport::TFilter f;
    f.start = start;
    f.end = end;
    return f;
}

// Builds a member's table directly from its form class name, without opening the form.
LevelReport::TTable rows(const char *form, const BannerReport::TFilter &f)
{
    return KeywordReport::rows(KeywordReport::member(form), f);
}

// Counts the rows whose level column holds the code. Blanks around the stored value are trimmed,
// so a padded code still matches.
int levelCount(const LevelReport::TTable &t, const QString &column, const QString &code)
{
    int n = 0;
    for (int r = 0; r < t.rowCount(); ++r)
        n += t.value(r, column).toString().trimmed() == code;
    return n;
}

// Adds one amount over the rows of a single level. A Null amount counts as 0 here, so a sum cannot
// tell an empty cell from a zero; tests that care check isNull() themselves.
double sumOf(const LevelReport::TTable &t, const QString &column, const QString &code, const char *amount)
{
    double s = 0;
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.value(r, column).toString().trimmed() == code)
            s += t.value(r, amount).toDouble();
    return s;
}

class KeywordReportTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        TExcelFiles::setDesktopOpenEnabled(false);
        keywordFixture();
    }
};

// Each form class has its own header and no common factory is used here, so the name is matched by
// hand. A name that matches none of the first four opens TON295F; a further member needs its own
// line above that.
std::unique_ptr<TBannerReportForm> openKeywordReport(const QString &form)
{
    if (form == "TON291F") return std::make_unique<TON291F>();
    if (form == "TON292F") return std::make_unique<TON292F>();
    if (form == "TON293F") return std::make_unique<TON293F>();
    if (form == "TON294F") return std::make_unique<TON294F>();
    return std::make_unique<TON295F>();
}

// The order matters: the totals test pairs these names by index with its array of expected grand
// totals.
const char *kKeywordAmounts[] = {"CGMT", "CGTT", "CHMT", "WJMT", "WJTT", "SUSU", "DHMT", "NASU"};

// Per member: rows per level, the labels in order, and that each level's rows add up to the
// grand total (every level partitions the same rows).
TEST_F(KeywordReportTest, MembersLevelsAddUpToTheHandCountedTotal)
{
    struct Case {
        const char *form, *level;             // the level column
        // For TON291F the counts join month and period rows. Persons: three in January, three in
        // February and four over the period give 10. Teams: 2 + 2 + 3 = 7. Divisions: 1 + 2 + 2 =
        // 5.
        std::map<QString, int> perLevel;
        QStringList labels;                   // first label of each total level, in order of appearance
        const char *labelColumn;
    };
    // TON295F also splits each month by re-agency. January has blank/T1, blank/T2, R0001/T1 and
    // R0002/T2, February blank/T1, blank/T3, R0001/T3 and none/T1: eight team rows, plus three for
    // the period, make 11. Divisions give 3 + 4 + 2 = 9 and re-agencies 3 + 3 + 4 = 10.
    const Case cases[] = {
        {"TON291F", "SRTT2", {{"1", 9}, {"2", 10}, {"3", 7}, {"4", 5}, {"9", 1}},
         {"[개 인 계]", "[부 서 계]", "[본 부 계]", "[전체개인계]", "[전체부서계]", "[전체본부계]", "[전 체 계]"}, "DESS"},
        {"TON292F", "SRT", {{"1", 9}, {"8", 4}, {"9", 1}}, {"[광고주계]", "[전체계]"}, "DESS"},
        {"TON293F", "SRT", {{"1", 9}, {"8", 4}, {"9", 1}}, {"[청구처계]", "[전체계]"}, "DESS"},
        {"TON294F", "SRT", {{"1", 9}, {"8", 4}, {"9", 1}}, {"[매체사계]", "[전체계]"}, "DESS"},
        // Re-agency groups: the blank one of billing rows, none (a settlement without one), R1, R2.
        {"TON295F", "SRTT2", {{"1", 9}, {"3", 11}, {"4", 9}, {"5", 10}, {"9", 1}},
         // Period rows of divisions and of re-agencies share SRTT "8" and sort by re-agency: the
         // settlement without one (an empty code) comes first.
         {"[부 서 계]", "[본부계]", "[대행사계]", "[부서전체계] ", "[대행사전체]", "[본부전체계]", "[전 체 계]"}, "KUNM"},
    };
    // In the order of kKeywordAmounts. Own revenue is billed less settled plus commission less
    // re-agency: 4000 - 1800 + 180 - 25 = 2355. The charged 500 does not enter it.
    const double total[] = {4000, 4400, 500, 1800, 1980, 180, 25, 2355};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const LevelReport::TTable t = rows(c.form, keywordPeriod());
        for (const auto &[level, n] : c.perLevel)
            EXPECT_EQ(levelCount(t, c.level, level), n) << "level " << level.toStdString();
        QStringList labels;
        // Collects each bracketed label once, at its first appearance, so the comparison checks
        // both the wording and the order of the levels. Labels are not trimmed: the trailing blank
        // in one of the TON295F labels is part of the expectation.
        for (int r = 0; r < t.rowCount(); ++r) {
            const QString l = t.value(r, c.labelColumn).toString();
            if (l.startsWith('[') && !labels.contains(l))
                labels << l;
        }
        EXPECT_EQ(labels, c.labels);
        // The grand total is expected as the last row, so a wrong sort order shows up here as
        // wrong sums.
        const int g = t.rowCount() - 1;
        for (int i = 0; i < 8; ++i) {
            if (t.field(kKeywordAmounts[i]) >= 0) { // the members by key show no sums with VAT
                EXPECT_EQ(t.value(g, kKeywordAmounts[i]).toDouble(), total[i]) << kKeywordAmounts[i];
            }
        }
        // The detail rows add up to the grand total too.
        EXPECT_EQ(sumOf(t, c.level, "1", "CGMT"), 4000);
        EXPECT_EQ(sumOf(t, c.level, "1", "WJMT"), 1800);
    }
    // 291: the month levels before the period levels; each period level sums everything.
    const LevelReport::TTable t = rows("TON291F", keywordPeriod());
    EXPECT_EQ(t.value(0, "YY").toString(), "2026");
    EXPECT_EQ(t.value(0, "SRTT2").toString(), "1");
    // The codes 6, 7 and 8 in SRTT are the person, team and division rows over the whole period.
    // Month rows have other codes there, while SRTT2 puts both under one code, which is why the
    // sums are taken over SRTT.
    for (const char *s : {"6", "7", "8"})
        EXPECT_EQ(sumOf(t, "SRTT", s, "NASU"), 2355) << s;
    // A period person row shows no division or team but keeps one row per person.
    for (int r = 0; r < t.rowCount(); ++r) {
        if (t.value(r, "SRTT").toString() == "6") {
            EXPECT_TRUE(t.value(r, "BNCD").toString().trimmed().isEmpty());
        }
    }
}

// The own revenue of single rows as the member's rule for empty amounts gives it.
TEST_F(KeywordReportTest, OwnRevenueOfSingleRows)
{
    struct Case {
        const char *form, *yymm, *desc;
        int srt; // 1 billing or charge, 2 settlement
        // A Null value here means the cell itself must be empty; 0.0 means the member counts the
        // missing billed amount as zero.
        QVariant nasu;
    };
    const Case cases[] = {
        {"TON291F", "202601", "billing row: its billed amount", 1, 1000.0},
        {"TON291F", "202601", "billed settlement: commission less re-agency", 2, 40.0},
        {"TON291F", "202601", "unbilled settlement: commission less settled less re-agency", 2, -275.0},
        {"TON291F", "202601", "charge without billed amount counts 0", 1, 0.0},
        {"TON292F", "202601", "charge without billed amount counts 0", 1, 0.0},
        {"TON293F", "202601", "charge without billed amount: empty", 1, QVariant()},
        {"TON294F", "202601", "charge without billed amount: empty", 1, QVariant()},
        {"TON295F", "202601", "charge without billed amount: empty", 1, QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + ": " + c.desc);
        // One month only, so that the amounts below pick out a single detail row each.
        const LevelReport::TTable t = rows(c.form, keywordPeriod(c.yymm, c.yymm));
        const char *level = QString(c.form) == "TON291F" || QString(c.form) == "TON295F" ? "SRTT2" : "SRT";
        bool found = false;
        for (int r = 0; r < t.rowCount() && !found; ++r) {
            if (t.value(r, level).toString() != "1")
                continue;
            // Rows are recognised by their seed amounts, as the table is searched without a row
            // number: a charge of 300 is S3's row without a billed amount, 600 with commission 60
            // the done settlement, 300 with 30 the open one. Changing these amounts in kRows
            // breaks the match.
            const bool charge = t.value(r, "CHMT").toDouble() == 300;
            const double cg = t.value(r, "CGMT").toDouble(), wj = t.value(r, "WJMT").toDouble(), su = t.value(r, "SUSU").toDouble();
            const bool match = QString(c.desc).startsWith("charge") ? charge
                               : QString(c.desc).startsWith("billing") ? cg == 1000
                               : QString(c.desc).startsWith("billed") ? (wj == 600 && su == 60)
                                                                     : (wj == 300 && su == 30);
            if (!match)
                continue;
            found = true;
            if (c.nasu.isNull()) {
                EXPECT_TRUE(t.value(r, "NASU").isNull()) << t.value(r, "NASU").toString().toStdString();
            } else {
                EXPECT_EQ(t.value(r, "NASU").toDouble(), c.nasu.toDouble());
            }
        }
        // Without this a case whose row is never matched would pass without having compared
        // anything.
        EXPECT_TRUE(found);
    }
    // 294 counts empty sums as 0 on its total row, 295 on its period re-agency rows.
    LevelReport::TTable t = rows("TON294F", keywordPeriod("202601", "202601"));
    EXPECT_FALSE(t.value(t.rowCount() - 1, "NASU").isNull());
}

TEST_F(KeywordReportTest, DoneOnlyBoxAndEmptyPeriod)
{
    for (const BannerReport::TMember &m : KeywordReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        const QString level = KeywordReport::levelColumn(m);
        BannerReport::TFilter f = keywordPeriod();
        // Keeps the four rows with state "2": billed 1000 and 800, and the settlements of 600 and
        // 700 that count as billed too. That gives 3,100 billed and 1,300 settled.
        f.cb1 = true;
        LevelReport::TTable t = KeywordReport::rows(m, f);
        EXPECT_EQ(levelCount(t, level, "1"), 4);
        const int g = t.rowCount() - 1;
        EXPECT_EQ(t.value(g, "CGMT").toDouble(), 3100);
        EXPECT_EQ(t.value(g, "WJMT").toDouble(), 1300);
        // A period without rows: the one total row, its sums empty.
        t = KeywordReport::rows(m, keywordPeriod("202605", "202606"));
        // Stops here on a wrong count, because row 0 is read next.
        ASSERT_EQ(t.rowCount(), 1);
        EXPECT_EQ(t.value(0, level).toString(), "9");
        EXPECT_TRUE(t.value(0, "CGMT").isNull());
    }
}

TEST_F(KeywordReportTest, GridFooterEqualsGrandTotalPrintAndWorkbook)
{
    QDir().mkpath(TPaths::reportFolder());
    for (const BannerReport::TMember &m : KeywordReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        const QString src = QStringLiteral(TOVANEL_SOURCE_DIR) + "/reports/" + m.reportFile + ".fr3";
        // QFile::copy does not overwrite, so a layout left by an earlier run would make the copy
        // fail.
        QFile::remove(TPaths::reportFile(m.reportFile));
        ASSERT_TRUE(QFile::copy(src, TPaths::reportFile(m.reportFile)));
        auto f = openKeywordReport(m.formClass);
        f->ac_styy->setCurrentText("2026");
        f->ac_stmm->setCurrentText("01");
        f->ac_enyy->setCurrentText("2026");
        // No valid month, so that the first search must stop with the message; the second search,
        // after the month is corrected, must open the report.
        f->ac_enmm->setCurrentText("x");
        TestMessages::clear();
        f->searchBTNClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{"종료년월이 맞지 않습니다."});
        f->ac_enmm->setCurrentText("02");
        f->searchBTNClick();
        ASSERT_TRUE(f->isOpen());
        // Only the advertiser report carries the grey margin note beside its filters.
        auto *note = f->findChild<QLabel *>("filterNote");
        if (m.menu == 292) {
            ASSERT_TRUE(note);
            EXPECT_EQ(note->text(), "※ 내수 = (청구 - 정산) + (수수료 - 재대행)");
            EXPECT_TRUE(note->styleSheet().contains("grey"));
            f->resize(1300, 500);
            f->grab().save(TestSupport::grabFile("ON292F.png"));
        } else {
            EXPECT_FALSE(note);
        }
        const int nasu = f->View1->columnIndex("NASU");
        // The footer has to equal the grand total row. If it also added the level rows, it would
        // come out as a multiple of 2,355.
        EXPECT_EQ(f->View1->footerValue(nasu).toDouble(), 2355);
        // Boxes retyped without a search: the page still carries the searched months.
        f->ac_stmm->setCurrentText("05");
        f->ac_enmm->setCurrentText("05");
        TReport rep;
        // The layout copied above must be in the report folder by now; the two page texts checked
        // below come from the prepared first page.
        ASSERT_TRUE(f->prepareReport(rep)) << rep.lastError().toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_EQ(rep.preparedPages().front().find("FR_title")->text, m.printTitle);
        EXPECT_EQ(rep.preparedPages().front().find("FR_titleSub")->text, "(조회월: 2026.01-2026.02)");
        if (m.menu == 291 || m.menu == 292) {
            EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile(m.reportFile + ".pdf"), 120));
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(m.reportFile + ".png"), 110));
        }
        auto book = TPublicFUNC_Excel::GridDownWorkbook(f->View1, m.excelTitle, "No");
        const QString file = TestSupport::grabFile(m.formClass + ".xlsx");
        QString error;
        ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
        // Reads the saved file back with openpyxl, so the workbook is checked by a reader
        // independent of the code that wrote it.
        const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                       "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                       "print(json.dumps({'title': ws['A1'].value, 'n': ws.max_row}))\n",
                                                       {file});
        EXPECT_EQ(o["title"].toString(), m.excelTitle);
        // Two rows more than the grid has, the title in A1 being one of them. The grid's rows
        // already include the level and grand total rows, so an added totals row would make the
        // count one too high.
        EXPECT_EQ(o["n"].toInt(), 2 + f->View1->rowCount()); // no totals row of its own
    }
}

} // namespace

// The one-pass build gives every member's table as the union of one query per level gave it.
TEST_F(KeywordReportTest, OnePassEqualsTheUnionOfLevelQueries)
{
    const QStringList money{"CGMT", "CGTT", "CHMT", "WJMT", "WJTT", "SUSU", "DHMT", "NASU"};
    for (const BannerReport::TMember &m : KeywordReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        BannerReport::TFilter done = keywordPeriod("202601", "202612");
        done.cb1 = true;
        for (const BannerReport::TFilter &f : {keywordPeriod(), keywordPeriod("202601", "202612"), done}) {
            const QString diff = LevelReportUnion::compare(KeywordReport::query(m, f), money);
            // For the wide and the done-only filters a result starting with "too few" is accepted
            // as well as an empty one. The check after the loop is stricter: over the two fixture
            // months the result must be empty.
            EXPECT_TRUE(diff.isEmpty() || diff.startsWith("too few")) << diff.toStdString();
        }
        EXPECT_EQ(LevelReportUnion::compare(KeywordReport::query(m, keywordPeriod()), money), QString());
    }
}

// The reports read the view's rows from its two tables with the period on their own month:
// the same tables as over the view itself, for every member, with rows on and beside the
// period's bounds, a short and an empty month, empty amounts and codes with trailing blanks.
TEST_F(KeywordReportTest, RowsReadFromTheTablesEqualTheViewsRows)
{
    makeClient("M01", "짧은매체");
    // Codes are written with trailing blanks on purpose, to show that both ways of reading treat
    // them alike. The charge's VAT is always Null, and cgst is a plain text, so an open row stores
    // an empty text here.
    auto billing = [](const char *yymm, const char *ilno, QVariant cgmt, QVariant cgvt, QVariant wjmt, const char *cgst) {
        Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_cgcd, in_mscd, in_gjcd, in_mecd, in_aebn, in_aetm, in_aesb, "
                 "in_kubn, in_desc, in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_cgst) VALUES (:p_y, :p_i, 'A0001', 'A0001', 'M01  ', "
                 "'G1  ', 'ME1 ', 'B1 ', 'T1 ', 'S1  ', 'A ', '경계', :p_cg, :p_cv, :p_wj, NULL, :p_st)",
                 {{":p_y", yymm}, {":p_i", ilno}, {":p_cg", cgmt}, {":p_cv", cgvt}, {":p_wj", wjmt}, {":p_st", cgst}});
    };
    // cgst is a QVariant here, so an open settlement can store Null where an open billing row
    // stores an empty text; the done-only filter meets both. The VAT columns repeat the net
    // amounts, apart from the commission's, which is Null.
    auto settlement = [](const char *yymm, const char *ilno, QVariant wjmt, QVariant sumt, QVariant dhmt, QVariant cgst) {
        Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_cgcd, in_mscd, in_gjcd, in_dhcd, in_aebn, in_aetm, in_aesb, "
                 "in_kubn, in_desc, in_wjmt, in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt, in_cgst) VALUES (:p_y, :p_i, 'A0002', "
                 "'A0002', 'M01  ', 'G1', 'R0001 ', 'B1', 'T1', 'S2 ', 'A', '경계', :p_wj, :p_wj, :p_su, NULL, :p_dh, :p_dh, :p_st)",
                 {{":p_y", yymm}, {":p_i", ilno}, {":p_wj", wjmt}, {":p_su", sumt}, {":p_dh", dhmt}, {":p_st", cgst}});
    };
    const QVariant none;
    // Numbers from 901 on stay clear of the fixture's 001 to 003 in the same months.
    billing("202512", "901", 100.0, 10.0, 0.0, "2");  // a month before the period
    billing("202603", "901", 100.0, 10.0, 0.0, "2");  // after the first period, inside the year
    // Compared as text, "20261" sorts after "202602" but before "202612": beyond the two-month
    // period, yet between the bounds of the whole year. Such a row shows whether both sources draw
    // the line at the same place.
    billing("20261", "901", 70.0, none, none, "");    // a short month
    billing("", "901", 90.0, 9.0, 0.0, "2");          // no month
    billing("202601", "901", none, none, 30.0, "2");  // a charge only
    billing("202602", "902", 250.5, none, 12.25, ""); // cents, an empty VAT
    settlement("202601", "901", none, none, none, "2");
    settlement("202602", "901", 333.0, 33.3, 3.0, none);
    settlement("202612", "901", 50.0, 5.0, 1.0, "2");
    settlement("202701", "901", 50.0, 5.0, 1.0, "2");

    const QStringList money{"CGMT", "CGTT", "CHMT", "WJMT", "WJTT", "SUSU", "DHMT", "NASU"};
    for (const BannerReport::TMember &m : KeywordReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        BannerReport::TFilter done = keywordPeriod("202601", "202612");
        done.cb1 = true;
        BannerReport::TFilter one = keywordPeriod("202601", "202612");
        // One key per member, chosen so that each finds rows: A0001 has the new billing rows,
        // A0002 and R0001 the new settlements, and M01 is the medium of both.
        const std::map<QString, QString> keys{{"CLCD", "A0001"}, {"CGCD", "A0002"}, {"MSCD", "M01"}, {"DHCD", "R0001"}};
        // The team and person member is filtered by person instead. The condition also keeps at()
        // from throwing for a member whose key is not in the map.
        one.key = m.box == BannerReport::TBox::TeamPerson ? QString() : keys.at(m.key);
        one.sabn = m.box == BannerReport::TBox::TeamPerson ? QStringLiteral("S1") : QString();
        for (const BannerReport::TFilter &f : {keywordPeriod(), keywordPeriod("202601", "202612"), done, one}) {
            LevelReport::TQuery q = KeywordReport::query(m, f);
            // Sorting by every column as well settles ties. Rows equal in the report's own order
            // could otherwise come differently from the two sources and be reported as a
            // difference.
            for (const LevelReport::TColumn &c : q.columns)
                q.order << QStringLiteral("u.") + c.alias;
            // Copied after the order was extended, so both queries sort alike. Only the source and
            // the period differ; the key, person and done-only conditions stay as they are.
            LevelReport::TQuery view = q;
            view.source = QStringLiteral("keyword_permt2");
            // The binds belong to the source being replaced, which carries the period inside it.
            // The view has no period of its own, so the same bounds go in as a condition on its
            // year and month.
            view.binds.clear();
            view.conditions.prepend({QStringLiteral("yy || mm BETWEEN :p_st%1 AND :p_en%1"), {{":p_st", f.start}, {":p_en", f.end}}});
            const LevelReport::TTable read = LevelReport::build(q, money);
            // A period without rows still gives one total row, so two empty tables would compare
            // as equal. More than two rows shows that there was something to compare.
            EXPECT_GT(read.rowCount(), 2);
            EXPECT_EQ(LevelReportUnion::difference(LevelReport::build(view, money), read), QString()) << f.start.toStdString();
        }
    }
}

namespace {

// A level row holds the whole won of the exact sum it shows, as a detail row holds its
// amount's: billed 50.5 and 50.25 show 51 and 50, and the level rows over them hold 101.
TEST_F(KeywordReportTest, LevelRowsHoldTheWholeWonOfTheirExactSums)
{
    // March 2026 has no rows in the fixture, so these two are the whole report. They share client,
    // medium and person, so every group a member forms holds both of them.
    for (const auto &[ilno, cgmt] : std::vector<std::pair<const char *, double>>{{"001", 50.5}, {"002", 50.25}})
        Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_cgcd, in_mscd, in_gjcd, in_aebn, in_aetm, in_aesb, in_kubn, in_desc, "
                 "in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_cgst) VALUES ('202603', :p_i, 'A0001', 'A0001', 'M0001', 'G1', 'B1', 'T1', 'S1', "
                 "'A', '키워드', :p_cg, 0, 0, 0, '2')",
                 {{":p_i", ilno}, {":p_cg", cgmt}});
    for (const char *form : {"TON291F", "TON292F", "TON293F", "TON294F", "TON295F"}) {
        SCOPED_TRACE(form);
        const char *level = QString(form) == "TON291F" || QString(form) == "TON295F" ? "SRTT2" : "SRT";
        const LevelReport::TTable t = rows(form, keywordPeriod("202603", "202603"));
        QList<double> detail;
        int levels = 0;
        for (int r = 0; r < t.rowCount(); ++r) {
            const QVariant cg = t.value(r, "CGMT");
            if (t.value(r, level).toString() == "1") {
                detail << cg.toDouble();
            } else if (!cg.isNull() && cg.toDouble() != 0) {
                ++levels;
                // The exact sum is 50.5 + 50.25 = 100.75, held as 101. The cell itself is
                // compared, not its displayed text, so a stored 100.75 that is merely shown as 101
                // fails.
                EXPECT_EQ(cg, QVariant(101.0)) << "level " << t.value(r, level).toString().toStdString();
            }
        }
        // The members sort their detail rows differently, so the two amounts are compared without
        // regard to order.
        std::sort(detail.begin(), detail.end());
        EXPECT_EQ(detail, (QList<double>{50, 51}));
        // Makes sure at least one level row with an amount was checked above, since rows with an
        // empty or zero amount are passed over.
        EXPECT_GE(levels, 1);
    }
}

} // namespace
