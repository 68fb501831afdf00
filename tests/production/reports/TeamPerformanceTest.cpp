// The performance reports per advertiser and per team: their job lines, subtotal and total
// rows against hand-computed cells, the type box, the filters, the printouts and layouts.

#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"
#include "production/reports/TR1020P.h"
#include "production/reports/TR1021P.h"
#include "production/reports/TR1022P.h"
#include "production/reports/TR1025P.h"
#include "production/reports/TR1026P.h"
#include "production/reports/TR1027P.h"
#include "tests/production/ProductionFixture.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace ProdTest;

namespace {

// Types A and C for two advertisers and two teams, a type B job and one outside January.
class TeamPerformanceTest : public ProdDbTest
{
protected:
    // Runs before each test of the fixture. The base SetUp comes first because the inserts need
    // its database. The expected tables below are worked out by hand from these six jobs, so
    // changing one amount, date or team here shifts subtotals, totals, row counts and footers in
    // nearly every test.
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("A", U("광고제작"));
        makeType("B", U("행사"));
        makeType("C", U("CF제작"));
        makeClient("A0001", U("한빛상사"));
        makeClient("A0002", U("가람식품"));
        makeBrand("A0001", "001", U("한빛"));
        makeBrand("A0001", "002", U("빛나"));
        makeBrand("A0002", "001", U("가람"));
        makeCode("1", "01", U("TV광고"));
        makeCode("1", "02", U("인쇄광고"));
        // Division 1000 holds the teams 1100 and 1200, and the jobs name these codes as planning
        // and production team. The reports take the names 제작본부, 제작1팀 and 제작2팀 from these rows.
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('1000', :p_n)", {{":p_n", U("제작본부")}});
        Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('1000', '1100', :p_n)", {{":p_n", U("제작1팀")}});
        Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('1000', '1200', :p_n)", {{":p_n", U("제작2팀")}});
        // Planned by 1100 but produced by 1200, so a report that mixes up the two team columns
        // puts the 1,000,000 under the wrong team.
        job("A201601001", "A0001", "001", "01", "1", "1100", "1200", "2016-01-10", 1000000, 700000);
        // Billing 3 with outsourcing 1 leaves 2, and 2 / 3 is 66.666...%. The tiny amounts make
        // visible that rates are cut to two decimals and not rounded: the cells expect 66.66.
        job("C201601002", "A0001", "001", "02", "2", "1100", "1100", "2016-01-20", 3, 1);
        // Negative billing, and the one job without an item class. Its rate tells the rate rules
        // apart: -500 / -500 is 100% as a plain ratio, while the advertiser and team reports show
        // -100.00.
        job("A201601003", "A0001", "002", "", "1", "1200", "1100", "2016-01-25", -500, 0);
        // Zero billing with 50,000 outsourced would divide by zero, and the reports give -100.00
        // for it. Its settlement on the 31st also proves that the last day of the period counts.
        job("C201601004", "A0002", "001", "01", "2", "1200", "1100", "2016-01-31", 0, 50000);
        // The type B job shows whether a type filter works: January settlements bill 999,503 for A
        // and C, and 1,009,502 with this 9,999.
        job("B201601005", "A0002", "001", "01", "1", "1100", "1100", "2016-01-15", 9999, 0);
        // Settled in February but billed in January like the others, so its 777 appears when a
        // search goes by billing month and drops out when it goes by settlement.
        job("A201602006", "A0001", "001", "01", "1", "1100", "1100", "2016-02-01", 777, 0);
    }
    // Creates one job through makeJob and then adds by UPDATE the two columns the spec is not
    // given here, item class and description. The last two numbers are billing and outsourcing,
    // and the two team codes are planning first, production second.
    static void job(const char *krno, const char *clcd, const char *brcd, const char *jbcd, const char *jjak, const char *aetm,
                    const char *crtm, const char *jsdt, double cgmt, double wjmt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.brcd = QString::fromLatin1(brcd);
        s.jjak = QString::fromLatin1(jjak);
        s.aetm = QString::fromLatin1(aetm);
        s.crtm = QString::fromLatin1(crtm);
        s.jsdt = QString::fromLatin1(jsdt);
        // One billing date for all six jobs. A search by billing month 2016-01 therefore finds six
        // of them, a search by settlement in that month five.
        s.cgdt = QStringLiteral("2016-01-05");
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        makeJob(s);
        // The description is stored with blanks around it on purpose. The advertiser and team
        // reports are expected to trim it, the progress report to show it as stored. An empty item
        // class goes through orNull, which is how A201601003 comes to have none.
        Db::exec("UPDATE tr110t SET ga_jbcd = :p_j, ga_desc = :p_d WHERE ga_krno = :p_k",
                 {{":p_j", orNull(QString::fromLatin1(jbcd))}, {":p_d", QStringLiteral("  건 ") + krno + QLatin1Char(' ')},
                  {":p_k", QString::fromLatin1(krno)}});
    }
    // Flattens one row into strings so that it compares with a hand-written list in one step:
    // first the asked text columns, then count, billing, outsourcing and profit without decimals,
    // then the rate with two. A null amount becomes "null" and so stays distinct from 0, but a
    // null rate would read as 0.00.
    static QStringList cells(const LevelReport::TTable &t, int r, const QStringList &text)
    {
        QStringList out;
        for (const QString &f : text)
            out << t.value(r, f).toString();
        for (const char *f : {"CNT", "CGMT", "WJMT", "NSMT"}) {
            const QVariant v = t.value(r, QString::fromLatin1(f));
            out << (v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble(), 'f', 0));
        }
        out << QString::number(t.value(r, "NSYL").toDouble(), 'f', 2);
        return out;
    }
    // Ticks the named types in the drop-down. It relies on "전체" being ticked at the start, since
    // clickItem toggles: on a box where it is already off, the first click would tick it. Names
    // that the box does not hold are passed over silently.
    static void tickTypes(TCheckComboBox *box, const QStringList &names)
    {
        box->clickItem(0); // "전체" off: the types are free again
        // Starts at 1 because item 0 is "전체".
        for (int i = 1; i < box->count(); ++i)
            if (names.contains(box->itemText(i)))
                box->clickItem(i);
    }
    // Puts January 2016 into both ends of the period. The four boxes are passed one by one, and
    // the form itself is not used.
    static void setPeriod(TProdReportForm &f, QComboBox *y1, QComboBox *m1, QComboBox *y2, QComboBox *m2)
    {
        (void)f;
        y1->setEditText("2016");
        m1->setEditText("01");
        y2->setEditText("2016");
        m2->setEditText("01");
    }
    // Puts the report template from the source tree where the program looks for it. QFile::copy
    // does not overwrite, so an older copy has to be removed first. The ASSERT leaves just this
    // helper: after a failed copy the calling test carries on.
    static void installTemplate(const char *name)
    {
        QDir().mkpath(TPaths::reportFolder());
        QFile::remove(TPaths::reportFile(name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/") + name + ".fr3", TPaths::reportFile(name)));
    }
    // Reads a cell's background from the view's model, which is what gets painted, and not from a
    // pixel of the picture. A cell without a brush yields the colour of a default QBrush and not
    // an invalid one.
    static QColor back(TGridView *v, int r, const char *column)
    {
        QAbstractItemModel *m = v->tableView()->model();
        return m->data(m->index(r, v->columnIndex(column)), Qt::BackgroundRole).value<QBrush>().color();
    }
};

// Checks the mapping from box texts to filter values without a database. An empty list stands for
// no type filter, so "T" alone and the prompt text both give one. In "T,a,G" the lower-case letter
// is dropped. Team kinds are trimmed, and an unknown kind falls back to the planning team and its
// columns.
TEST(ProductionTypeLetters, BoxTextToTypes)
{
    EXPECT_EQ(ProdMeasures::typeLetters("T"), QStringList());
    EXPECT_EQ(ProdMeasures::typeLetters("A,C"), (QStringList{"A", "C"}));
    EXPECT_EQ(ProdMeasures::typeLetters(U("선택")), QStringList());
    EXPECT_EQ(ProdMeasures::typeLetters("T,a,G"), (QStringList{"T", "G"})); // "T" with others is a type
    EXPECT_EQ(ProdMeasures::teamKind(U(" 제작팀 ")), U("제작팀"));
    EXPECT_EQ(ProdMeasures::teamKind(U("영업팀")), U("기획팀"));
    EXPECT_EQ(ProdMeasures::teamColumns(U("PD팀")).team, "ga_pdtm");
    EXPECT_EQ(ProdMeasures::teamColumns(U("아무팀")).division, "ga_aebn");
}

// Compares the whole report for types A and C, settled in January. SRT2 numbers the levels: 1 job,
// 2 brand, 3 advertiser, 4 grand total. The filler "xxx" in the brand code sorts after the digits,
// which puts an advertiser's subtotal below its brands.
TEST_F(TeamPerformanceTest, AdvertiserReportJobBrandAdvertiserAndTotalRows)
{
    TR1021::TFilter f;
    f.basis = U("정산월");
    f.from = "2016-01-01";
    f.to = "2016-01-31";
    f.types = {"A", "C"};
    const LevelReport::TTable t = TR1021::rows(f);
    // The job without an item class has "" as class name, whereas subtotal rows carry a single
    // blank in columns that do not apply. The comparison is exact, so the two may not be swapped.
    const QStringList text = {"SRT", "SRT2", "CLCD", "CLNM", "BRCD", "BRNM", "JOBNO", "JBNM", "NEYG", "JSDT"};
    const QList<QStringList> want = {
        {"1", "1", "A0001", U("한빛상사"), "001", U("한빛"), "A-2016-01-001", U("TV광고"), U("건 A201601001"), "2016-01-10", "1", "1000000", "700000", "300000", "30.00"},
        {"1", "1", "A0001", U("한빛상사"), "001", U("한빛"), "C-2016-01-002", U("인쇄광고"), U("건 C201601002"), "2016-01-20", "1", "3", "1", "2", "66.66"},
        {"1", "2", "A0001", U("한빛상사"), "001", U("한빛"), " ", " ", U("[브랜드계]"), " ", "2", "1000003", "700001", "300002", "30.00"},
        {"1", "1", "A0001", U("한빛상사"), "002", U("빛나"), "A-2016-01-003", "", U("건 A201601003"), "2016-01-25", "1", "-500", "0", "-500", "-100.00"},
        {"1", "2", "A0001", U("한빛상사"), "002", U("빛나"), " ", " ", U("[브랜드계]"), " ", "1", "-500", "0", "-500", "-100.00"},
        {"1", "3", "A0001", U("한빛상사"), "xxx", " ", " ", " ", U("[광고주계]"), " ", "3", "999503", "700001", "299502", "29.96"},
        {"1", "1", "A0002", U("가람식품"), "001", U("가람"), "C-2016-01-004", U("TV광고"), U("건 C201601004"), "2016-01-31", "1", "0", "50000", "-50000", "-100.00"},
        {"1", "2", "A0002", U("가람식품"), "001", U("가람"), " ", " ", U("[브랜드계]"), " ", "1", "0", "50000", "-50000", "-100.00"},
        {"1", "3", "A0002", U("가람식품"), "xxx", " ", " ", " ", U("[광고주계]"), " ", "1", "0", "50000", "-50000", "-100.00"},
        {"2", "4", " ", " ", " ", " ", " ", " ", U("[전 체 계]"), " ", "4", "999503", "750001", "249502", "24.96"},
    };
    // ASSERT and not EXPECT, because the loop reads want[r] for each row of the table and would
    // run past the list if the report returned more rows. Further down, 299,502 / 999,503 is
    // 29.965%, expected as 29.96.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(cells(t, r, text), want[r]) << r;
}

// Each case changes one thing in the filter and then looks at the grand total, the last row, for
// job count and billing. Item class 01, for example, leaves the jobs A201601001, C201601004 and
// B201601005: 1,000,000 + 0 + 9,999.
TEST_F(TeamPerformanceTest, AdvertiserReportFiltersAndAnEmptyPeriod)
{
    struct {
        const char *what;
        // Filters are filled by position. Fields left out at the end take their defaults, which is
        // not the same as passing an empty value: without an order kind the search finds five
        // jobs, with QString() none.
        TR1021::TFilter f;
        int jobs;
        double billed;
    } cases[] = {
        {"all types by settlement", {U("정산월"), "2016-01-01", "2016-01-31", {}}, 5, 999503 + 9999},
        {"billing month", {U("청구월"), "2016-01-01", "2016-01-31", {}}, 6, 999503 + 9999 + 777},
        {"item class 01", {U("정산월"), "2016-01-01", "2016-01-31", {}, {}, {}, "01"}, 3, 1000000 + 9999},
        {"advertiser and brand", {U("정산월"), "2016-01-01", "2016-01-31", {}, "A0001", "002"}, 1, -500},
        {"order kind 2", {U("정산월"), "2016-01-01", "2016-01-31", {}, {}, {}, {}, U("2.P/T")}, 2, 3},
        {"empty order kind", {U("정산월"), "2016-01-01", "2016-01-31", {}, {}, {}, {}, QString()}, 0, 0},
        {"empty month box", {U("정산월"), "2016--01", "2016-01-31", {}}, 0, 0},
        {"typed code is bound", {U("정산월"), "2016-01-01", "2016-01-31", {}, "A'||'"}, 0, 0},
    };
    for (const auto &c : cases) {
        const LevelReport::TTable t = TR1021::rows(c.f);
        // The total row is present even when no job matches, so last is at least 0.
        const int last = t.rowCount() - 1;
        EXPECT_EQ(t.value(last, "NEYG").toString(), U("[전 체 계]")) << c.what;
        EXPECT_EQ(t.value(last, "CNT").toInt(), c.jobs) << c.what;
        EXPECT_EQ(t.value(last, "CGMT").toDouble(), c.billed) << c.what;
        if (c.jobs == 0) {
            // The total row alone, its sums empty, its rate 0.
            EXPECT_EQ(t.rowCount(), 1) << c.what;
            EXPECT_TRUE(t.value(0, "CGMT").isNull()) << c.what;
            EXPECT_EQ(t.value(0, "NSYL").toDouble(), 0) << c.what;
        }
    }
}

// Walks through the six levels of the team report: 1 job, 2 brand, 3 advertiser, 4 team, 5
// division, 6 grand total. The fillers "zzz", "zzzz" and "zzzzz" replace the codes below the level
// being summed and sort after the real codes, so a sum follows its details.
TEST_F(TeamPerformanceTest, TeamReportAllLevelsByPlanningTeam)
{
    TR1022::TFilter f;
    f.basis = U("정산월");
    f.from = "2016-01-01";
    f.to = "2016-01-31";
    f.types = {"A", "C"};
    const LevelReport::TTable t = TR1022::rows(f);
    const QStringList text = {"BNCD", "BNNM", "TMCD", "TMNM", "CLCD", "CLNM", "BRCD", "BRNM", "SRT", "JOBNO", "NEYG"};
    // Short names for texts that recur in the rows. The filter sets no team kind, and the default
    // groups by planning team: A201601001 stands under 제작1팀 although 제작2팀 produced it.
    const QString hq = U("제작본부"), t1 = U("제작1팀"), t2 = U("제작2팀"), a1 = U("한빛상사"), a2 = U("가람식품");
    const QList<QStringList> want = {
        {"1000", hq, "1100", t1, "A0001", a1, "001", U("한빛"), "1", "A-2016-01-001", U("건 A201601001"), "1", "1000000", "700000", "300000", "30.00"},
        {"1000", hq, "1100", t1, "A0001", a1, "001", U("한빛"), "1", "C-2016-01-002", U("건 C201601002"), "1", "3", "1", "2", "66.66"},
        {"1000", hq, "1100", t1, "A0001", a1, "001", U("한빛"), "2", " ", U("[브랜드계]"), "2", "1000003", "700001", "300002", "30.00"},
        {"1000", hq, "1100", t1, "A0001", a1, "zzz", " ", "3", " ", U("[광고주계]"), "2", "1000003", "700001", "300002", "30.00"},
        {"1000", hq, "1100", t1, "zzzzz", " ", "zzz", " ", "4", " ", U("[팀    계]"), "2", "1000003", "700001", "300002", "30.00"},
        {"1000", hq, "1200", t2, "A0001", a1, "002", U("빛나"), "1", "A-2016-01-003", U("건 A201601003"), "1", "-500", "0", "-500", "-100.00"},
        {"1000", hq, "1200", t2, "A0001", a1, "002", U("빛나"), "2", " ", U("[브랜드계]"), "1", "-500", "0", "-500", "-100.00"},
        {"1000", hq, "1200", t2, "A0001", a1, "zzz", " ", "3", " ", U("[광고주계]"), "1", "-500", "0", "-500", "-100.00"},
        {"1000", hq, "1200", t2, "A0002", a2, "001", U("가람"), "1", "C-2016-01-004", U("건 C201601004"), "1", "0", "50000", "-50000", "-100.00"},
        {"1000", hq, "1200", t2, "A0002", a2, "001", U("가람"), "2", " ", U("[브랜드계]"), "1", "0", "50000", "-50000", "-100.00"},
        {"1000", hq, "1200", t2, "A0002", a2, "zzz", " ", "3", " ", U("[광고주계]"), "1", "0", "50000", "-50000", "-100.00"},
        {"1000", hq, "1200", t2, "zzzzz", " ", "zzz", " ", "4", " ", U("[팀    계]"), "2", "-500", "50000", "-50500", "-100.00"},
        {"1000", hq, "zzzz", " ", "zzzzz", " ", "zzz", " ", "5", " ", U("[본 부 계]"), "4", "999503", "750001", "249502", "24.96"},
        {"zzzz", " ", "zzzz", " ", "zzzzz", " ", "zzz", " ", "6", " ", U("[전 체 계]"), "4", "999503", "750001", "249502", "24.96"},
    };
    // Guards the index into want. Team 1200 is the row to watch: billing -500 and outsourcing
    // 50,000 give -50,500, and its rate is -100.00, where the plain ratio would come to +10100.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(cells(t, r, text), want[r]) << r;
}

// Checks which jobs and teams remain under each narrowing. The team subtotals are collected in
// report order, so the comparison also covers their sorting.
TEST_F(TeamPerformanceTest, TeamReportKindsTeamCodeAndPtBoxes)
{
    struct {
        const char *what;
        // The two flags at the end of the filter are P/T only and without P/T. Order kind 2 marks
        // the P/T jobs: C201601002 of team 1100 and C201601004 of team 1200. The other three
        // January settlements are found without them.
        TR1022::TFilter f;
        QStringList teamRows; // TMCD of the team subtotals
        int jobs;
    } cases[] = {
        // Job A201601001 is planned by 1100 and produced by 1200.
        {"production team", {U("정산월"), "2016-01-01", "2016-01-31", {"A"}, U("제작팀")}, {"1100", "1200"}, 2},
        {"planning team 1100 only", {U("정산월"), "2016-01-01", "2016-01-31", {}, U("기획팀"), "1000", "1100"}, {"1100"}, 3},
        {"P/T only", {U("정산월"), "2016-01-01", "2016-01-31", {}, U("기획팀"), {}, {}, {}, {}, true}, {"1100", "1200"}, 2},
        {"without P/T", {U("정산월"), "2016-01-01", "2016-01-31", {}, U("기획팀"), {}, {}, {}, {}, false, true}, {"1100", "1200"}, 3},
        {"no PD team on any job", {U("정산월"), "2016-01-01", "2016-01-31", {}, U("PD팀")}, {""}, 5},
    };
    for (const auto &c : cases) {
        const LevelReport::TTable t = TR1022::rows(c.f);
        // Rows with SRT 4 are the team subtotals. With PD teams no job has a code, so the five
        // jobs fall into one group whose code reads as empty.
        QStringList teams;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "SRT").toString() == "4")
                teams << t.value(r, "TMCD").toString();
        EXPECT_EQ(teams, c.teamRows) << c.what;
        EXPECT_EQ(t.value(t.rowCount() - 1, "CNT").toInt(), c.jobs) << c.what;
    }
    // A job without a team sorts before the others.
    Db::exec("UPDATE tr110t SET ga_aebn = NULL, ga_aetm = NULL WHERE ga_krno = 'C201601004'");
    // Both planning columns were set to null above, and the job moves to row 0 although its number
    // is not the lowest. Its team name reads as empty text.
    const LevelReport::TTable t = TR1022::rows({U("정산월"), "2016-01-01", "2016-01-31", {"A", "C"}});
    EXPECT_EQ(t.value(0, "JOBNO").toString(), "C-2016-01-004");
    EXPECT_EQ(t.value(0, "TMNM").toString(), "");
}

// Drives the advertiser screen from ticking types to the printout. The search finds five jobs of
// types A and C by billing month.
TEST_F(TeamPerformanceTest, AdvertiserScreenTypesColoursFooterAndPrintout)
{
    TTR1021F f;
    f.resize(1600, 520);
    f.show();
    tickTypes(f.ac_tpcd, {U("광고제작"), U("CF제작")});
    setPeriod(f, f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
    f.ac_kubn->setCurrentText(U("의뢰월")); // not offered: searched as the billing month
    // The search itself corrects the box, so the text is read back after the click.
    f.ProBTN->click();
    EXPECT_EQ(f.ac_kubn->currentText(), U("청구월"));
    TGridView *v = f.View1;
    // Five jobs, three brand subtotals, two advertiser subtotals and the total make 11. Rows 0 to
    // 2 are the jobs of the first brand, 3 and 5 its and the next brand's subtotal, 6 the first
    // advertiser's, 10 the grand total.
    ASSERT_EQ(v->rowCount(), 11); // the February job is billed in January too
    EXPECT_EQ(back(v, 3, "CGMT"), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(v, 6, "CGMT"), TfrmRs::style("sumColor2").color);
    EXPECT_NE(back(v, 2, "CGMT"), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(v, 10, "CGMT"), TfrmRs::style("sumColor3").color);
    // The footer adds job rows and leaves out the subtotals, which would count the same jobs
    // again. Billing is 1,000,000 + 3 + 777 - 500 + 0 = 1,000,280.
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CNT")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CGMT")).toDouble(), 1000280);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1021F.png")));

    // Item classes need exactly one type in the box.
    TestMessages::clear();
    // Two types are still ticked from above, so the look-up for item classes must refuse with its
    // message. The signal is emitted directly, without a key press.
    f.ac_jbcd->setFocus();
    emit f.ac_jbcd->returnPressed();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("JOB No의 구분값이 한개 있어야 합니다.")});

    installTemplate("TR1021FR");
    // The approval boxes of the printout take their captions from this comma-separated list. The
    // print is checked for 팀장, the middle entry, which shows that the list is split.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('08', :p_n, :p_l)", {{":p_n", U("제작")}, {":p_l", U("담당,팀장,본부장")}});
    f.CB_kulje->setChecked(true);
    int shown = 0;
    // The hook receives the finished report in place of a real output. It captures the local
    // counter by reference, so it must be taken out again before the test ends. The counter
    // matters: were the hook not called, the checks inside would be skipped without a failure.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, U("광고주별 건별 실적"));
        EXPECT_EQ(p.find("FR_titleSub")->text, U("(청구월: 2016.01~2016.01)"));
        EXPECT_EQ(p.find("FR_kubn")->text, U("제작구분: 광고제작,CF제작            수주구분: 전체"));
        EXPECT_TRUE(p.texts().contains(U("팀장"))) << p.texts().join('|').toStdString();
        EXPECT_TRUE(p.texts().contains("66.66")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(p.texts().contains("- ")); // a negative rate prints as a bare minus
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1021FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
}

// Covers the refusals of the advertiser screen and the way Enter leads through its code boxes.
// Messages are collected by TestMessages and cleared before each step, so that a comparison sees
// the texts of that step alone.
TEST_F(TeamPerformanceTest, AdvertiserScreenRefusals)
{
    TTR1021F f;
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("출력 할 자료가 존재하지 않습니다.")});
    f.ac_brcd->setText("001");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("광고주코드없이 브랜드코드만 선택 할 수 없습니다. !!!")});
    // A refused search must leave the form without an open result.
    EXPECT_FALSE(f.isOpen());
    // Nothing ticked: searched as "전체"; empty boxes match no job and give the total row alone.
    f.ac_brcd->clear();
    // Unticking "전체" frees the single types. The search below ticks it again, and they are locked
    // once more.
    f.ac_tpcd->clickItem(0);
    EXPECT_EQ(f.ac_tpcd->count() > 1 && f.ac_tpcd->isItemEnabled(1), true);
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_TRUE(f.ac_tpcd->isChecked(0));
    EXPECT_FALSE(f.ac_tpcd->isItemEnabled(1));
    EXPECT_TRUE(TestMessages::texts().isEmpty());
    ASSERT_EQ(f.View1->rowCount(), 1);
    EXPECT_EQ(f.View1->value(0, "NEYG").toString(), U("[전 체 계]"));

    // Enter through the pairs: advertiser to brand, brand to item class; a brand needs its advertiser.
    f.show();
    // QApplication::focusWidget() reports a widget in the active window only, so without this line
    // the focus checks below could not hold.
    QApplication::setActiveWindow(&f);
    f.ac_clcd->setText("A0001");
    f.ac_clcd->setFocus();
    QTest::keyClick(f.ac_clcd, Qt::Key_Return);
    // Enter looks up the advertiser, fills in the name beside it and moves on to the brand.
    EXPECT_EQ(f.ac_clnm->text(), U("한빛상사"));
    EXPECT_EQ(QApplication::focusWidget(), f.ac_brcd);
    f.ac_brcd->setText("002");
    QTest::keyClick(f.ac_brcd, Qt::Key_Return);
    EXPECT_EQ(f.ac_brnm->text(), U("빛나"));
    EXPECT_EQ(QApplication::focusWidget(), f.ac_jbcd);
    // The brand code 002 is still in its box. Without an advertiser it is ambiguous, as brand
    // codes repeat: both advertisers have a 001.
    f.ac_clcd->clear();
    TestMessages::clear();
    f.ac_brcd->setFocus();
    QTest::keyClick(f.ac_brcd, Qt::Key_Return);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("광고주코드가 있어야 합니다.")});
}

// Follows the division and team pair: Enter resolves a code to its name and moves the focus on,
// and an unknown team is reported and emptied from its box.
TEST_F(TeamPerformanceTest, TeamScreenDivisionAndTeamCodes)
{
    TTR1022F f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.ac_bncd->setText("1000");
    f.ac_bncd->setFocus();
    QTest::keyClick(f.ac_bncd, Qt::Key_Return);
    EXPECT_EQ(f.ac_bnnm->text(), U("제작본부"));
    EXPECT_EQ(QApplication::focusWidget(), f.ac_tmcd);
    f.ac_tmcd->setText("9999");
    TestMessages::clear();
    QTest::keyClick(f.ac_tmcd, Qt::Key_Return);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("팀코드가 없습니다.")});
    EXPECT_TRUE(f.ac_tmcd->text().isEmpty());
    // A valid code after the refusal shows that the box still works, with the focus going on to
    // the advertiser.
    f.ac_tmcd->setText("1200");
    QTest::keyClick(f.ac_tmcd, Qt::Key_Return);
    EXPECT_EQ(f.ac_tmnm->text(), U("제작2팀"));
    EXPECT_EQ(QApplication::focusWidget(), f.ac_clcd);
    // The look-up's answer fills the pair.
    TValueList p;
    // Stands in for the look-up window by handing its answer to the form directly. "VBNCD0" is the
    // message that addresses the division pair, and BNCD and BNNM are the keys it reads.
    p.setValues("BNCD", "1000");
    p.setValues("BNNM", U("제작본부"));
    f.ac_bncd->clear();
    f.ReceiveMsg("VBNCD0", p);
    EXPECT_EQ(f.ac_bncd->text(), "1000");
    EXPECT_EQ(f.ac_bnnm->text(), U("제작본부"));
}

// Checks the team screen and then the life of its saved column layout over two forms.
TEST_F(TeamPerformanceTest, TeamScreenPtBoxesKindsPrintoutAndStampedLayout)
{
    // The file name joins the form class, the grid name and a stamp. The same stamp is passed to
    // GridInitReset below, and the two must agree. A file left by an earlier run is removed, as it
    // could supply the width of 333 by itself.
    const QString layout = QDir(TPaths::gridFolder()).filePath("TTR1022FView120151208.ini");
    QFile::remove(layout);
    {
        TTR1022F f;
        f.resize(1700, 520);
        f.show();
        f.CB_ptNot->setChecked(true);
        // Ticking one P/T box unticks the other, and unticking it does not bring the other back.
        // With both off, the search below covers P/T jobs and the rest, six in total.
        f.CB_pt->setChecked(true);
        EXPECT_FALSE(f.CB_ptNot->isChecked());
        f.CB_pt->setChecked(false);
        EXPECT_FALSE(f.CB_ptNot->isChecked());
        setPeriod(f, f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
        f.ac_kubn->setCurrentText(QString()); // the empty item: by billing month
        // A text that is no team kind is replaced by the planning team when the search runs, and
        // the box shows the replacement.
        f.ac_sltm->setCurrentText(U("영업팀"));
        f.ProBTN->click();
        EXPECT_EQ(f.ac_kubn->currentText(), U("청구월"));
        EXPECT_EQ(f.ac_sltm->currentText(), U("기획팀"));
        TGridView *v = f.View1;
        ASSERT_GT(v->rowCount(), 0);
        const int last = v->rowCount() - 1;
        EXPECT_EQ(v->value(last, "NEYG").toString(), U("[전 체 계]"));
        EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CNT")).toDouble(), 6);
        // Team subtotals shaded, headquarters and grand total plain.
        for (int r = 0; r < v->rowCount(); ++r) {
            // SRT tells the level of a row: 4 is a team, 5 the division, 6 the grand total.
            const QString srt = v->value(r, "SRT").toString();
            if (srt == "4")
                EXPECT_EQ(back(v, r, "CGMT"), TfrmRs::style("sumColor3").color) << r;
            if (srt == "5" || srt == "6")
                EXPECT_NE(back(v, r, "CGMT"), TfrmRs::style("sumColor3").color) << r;
        }
        EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1022F.png")));

        installTemplate("TR1022FR");
        int shown = 0;
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            ++shown;
            EXPECT_TRUE(TestSupport::reportFits(rep));
            const TPreparedPage &p = rep.preparedPages().front();
            EXPECT_EQ(p.find("FR_title")->text, U("팀별 광고주별 실적현황"));
            EXPECT_EQ(p.find("FR_kubn")->text, U("제작구분: 전체            팀구분: 기획팀"));
            EXPECT_TRUE(p.texts().contains(U("[본 부 계]")));
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1022FR.png"), 110));
            return true;
        });
        send(f, "PRINT");
        TReport::setOutputHook({});
        EXPECT_EQ(shown, 1);
        // A width unlike the default, changed last, so that the second form can recognise it.
        f.View1->setColumnWidth(f.View1->columnIndex("CLNM"), 333);
    }
    // The block above has ended, so the first form is destroyed and its layout must be on disk by
    // now.
    ASSERT_TRUE(QFile::exists(layout));
    {
        TTR1022F f;
        EXPECT_EQ(f.View1->column(f.View1->columnIndex("CLNM")).width, 333);
        // The reset asks for confirmation. The answer has to be queued beforehand, since the call
        // waits for it.
        TestMessages::answerNext({true});
        EXPECT_TRUE(TPublicFUNC::GridInitReset(&f, {f.View1}, "20151208"));
    }
    // Checked after the second form is gone as well: closing it must not write the layout back
    // after the reset.
    EXPECT_FALSE(QFile::exists(layout));
}

// Broadcast and print cells: the three sums and the rate of each side, then of all jobs.
QStringList splitCells(const LevelReport::TTable &t, int r, const QStringList &text)
{
    // Works like cells, with one group of amounts per side. In the expected rows type C jobs fill
    // the first group and types A and B the second.
    QStringList out;
    for (const QString &f : text)
        out << t.value(r, f).toString();
    for (const char *f : {"CCGMT", "CWJMT", "CNSMT", "JYOUL", "GCGMT", "GWJMT", "GNSMT", "GYOUL", "CGMT", "WJMT", "NSMT", "YOUL"}) {
        // A side without a job has null amounts, a side with a job billed at zero has 0, and
        // "null" keeps them apart. The rate columns are recognised by a Y in first or second
        // place, as in YOUL, JYOUL and GYOUL, and get two decimals.
        const QVariant v = t.value(r, QString::fromLatin1(f));
        out << (v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble(), 'f', f[1] == 'Y' || f[0] == 'Y' ? 2 : 0));
    }
    return out;
}

// The per-head amount is a whole-number division cut toward zero: 1000 / 3 gives 333 and -1000 / 3
// gives -333, not -334. Without staff it is 0 and no division takes place.
TEST(ProductionPerHead, CutTowardZeroAndNoStaff)
{
    const struct {
        qint64 r, n, want;
    } cases[] = {{1000, 3, 333}, {-1000, 3, -333}, {1000, 0, 0}, {-1000, 0, 0}, {0, 5, 0}, {7, 7, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(ProdMeasures::perHead(c.r, c.n), c.want) << c.r << "/" << c.n;
    // Billing -1,000 with outsourcing -250: the signed rule of the item-class report.
    EXPECT_DOUBLE_EQ(*ProdMeasures::rate(ProdMeasures::TRateRule::InternalSigned, -1000, -250), 75.0);
    EXPECT_DOUBLE_EQ(*ProdMeasures::rate(ProdMeasures::TRateRule::Internal, 1000, 1250), -25.0);
    EXPECT_DOUBLE_EQ(*ProdMeasures::rate(ProdMeasures::TRateRule::Internal, 1000, 0), 100.0);
}

// One row per team and advertiser, then team subtotals and the grand total, with SRT 1, 2 and 3.
// An unknown month kind leaves the February settlement out, which shows that it searches by
// settlement.
TEST_F(TeamPerformanceTest, BroadcastPrintRowsPerTeamAndAdvertiser)
{
    TR1025::TFilter f;
    f.kind = U("의뢰월"); // kept as typed: by settlement date
    f.from = "2016-01-01";
    f.to = "2016-01-31";
    const LevelReport::TTable t = TR1025::rows(f);
    const QStringList text = {"BNCD", "TMCD", "SRT", "TMNM", "CLCD", "CLNM"};
    const QString t1 = U("제작1팀"), t2 = U("제작2팀");
    const QList<QStringList> want = {
        {"1000", "1100", "1", t1, "A0001", U("한빛상사"), "3", "1", "2", "66.66", "1000000", "700000", "300000", "30.00", "1000003", "700001", "300002", "30.00"},
        {"1000", "1100", "1", t1, "A0002", U("가람식품"), "null", "null", "null", "0.00", "9999", "0", "9999", "100.00", "9999", "0", "9999", "100.00"},
        {"1000", "1100", "2", t1, " ", U("[소  계] "), "3", "1", "2", "66.66", "1009999", "700000", "309999", "30.69", "1010002", "700001", "310001", "30.69"},
        {"1000", "1200", "1", t2, "A0001", U("한빛상사"), "null", "null", "null", "0.00", "-500", "0", "-500", "-100.00", "-500", "0", "-500", "-100.00"},
        {"1000", "1200", "1", t2, "A0002", U("가람식품"), "0", "50000", "-50000", "-100.00", "null", "null", "null", "0.00", "0", "50000", "-50000", "-100.00"},
        {"1000", "1200", "2", t2, " ", U("[소  계] "), "0", "50000", "-50000", "-100.00", "-500", "0", "-500", "-100.00", "-500", "50000", "-50500", "-100.00"},
        {"zzzz", "zzzz", "3", " ", " ", U("[전체계]"), "3", "50001", "-49998", "-1666600.00", "1009499", "700000", "309499", "30.65", "1009502", "750001", "259501", "25.70"},
    };
    // In the total row the first side has billing 3 and outsourcing 50,001, so its rate is -49,998
    // / 3, or -1666600.00. The rate is not limited to a range.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(splitCells(t, r, text), want[r]) << r;
}

// Takes the planning team away from B201601005 and checks that its 9,999 is neither lost nor left
// out of one side.
TEST_F(TeamPerformanceTest, BroadcastPrintSidesAddUpForJobsWithoutATeam)
{
    // A job without a planning team keeps its print side: every row's sides add up.
    Db::exec("UPDATE tr110t SET ga_aebn = NULL, ga_aetm = NULL WHERE ga_krno = 'B201601005'");
    TR1025::TFilter f;
    f.kind = U("정산월");
    f.from = "2016-01-01";
    f.to = "2016-01-31";
    // The job without a team forms a group of its own at the top, with an advertiser row and a
    // subtotal. That makes eight rows where the seven of the test above had none for it.
    LevelReport::TTable t = TR1025::rows(f);
    EXPECT_TRUE(t.value(0, "TMCD").isNull());
    EXPECT_EQ(t.value(0, "TMNM").toString(), "");
    EXPECT_EQ(t.value(0, "GCGMT").toDouble(), 9999);
    // A side without jobs is null and counts as 0 in this sum.
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(t.value(r, "CCGMT").toDouble() + t.value(r, "GCGMT").toDouble(), t.value(r, "CGMT").toDouble()) << r;

    struct {
        const char *what;
        TR1025::TFilter f;
        // The row count includes subtotals and the total. Division and team 1200, for example,
        // give two advertisers, one subtotal and the total: 4. The February job raises an amount
        // but adds no row, since its team and advertiser are already listed.
        int rows;
        double billed;
    } cases[] = {
        {"billing month takes the February settlement too", {U("청구월"), "2016-01-01", "2016-01-31"}, 8, 1009502 + 777},
        {"division alone narrows nothing", {U("정산월"), "2016-01-01", "2016-01-31", U("기획팀"), "1000"}, 8, 1009502},
        {"division and team", {U("정산월"), "2016-01-01", "2016-01-31", U("기획팀"), "1000", "1200"}, 4, -500},
        {"production team", {U("정산월"), "2016-01-01", "2016-01-31", U("제작팀"), "1000", "1200"}, 3, 1000000},
        {"advertiser and brand", {U("정산월"), "2016-01-01", "2016-01-31", U("기획팀"), {}, {}, "A0001", "002"}, 3, -500},
        {"no job", {U("정산월"), "2015-01-01", "2015-01-31"}, 1, 0},
    };
    for (const auto &c : cases) {
        // t is declared outside the loop and keeps the table of the last case. The checks after
        // the loop read it, so "no job" has to stay last in the list.
        t = TR1025::rows(c.f);
        EXPECT_EQ(t.rowCount(), c.rows) << c.what;
        EXPECT_EQ(t.value(t.rowCount() - 1, "CGMT").toDouble(), c.billed) << c.what;
    }
    // The empty total: amounts empty, rates 0.
    EXPECT_TRUE(t.value(0, "CGMT").isNull());
    EXPECT_EQ(t.value(0, "YOUL").toDouble(), 0);
    EXPECT_EQ(t.value(0, "JYOUL").toDouble(), 0);
}

// Joins the January results with the staff of each team. INWON is the head count, INDB the profit
// per head, cut to a whole number: team 1100 earns 310,001 with 2 people, which gives 155,000.
TEST_F(TeamPerformanceTest, HeadCountRowsAndTotals)
{
    makeEmployee("100001", U("김하나"), "1000", "1100");
    makeEmployee("100002", U("이하나"), "1000", "1100");
    makeEmployee("100003", U("박하나"), "1000", "1200");
    makeEmployee("100004", U("최하나"), "1000", "1100");
    // Belongs to a division and team without jobs. The employee gets no team row but is part of
    // the company's head count of 4, by which 259,501 is divided to give 64,875.
    makeEmployee("100005", U("정하나"), "2000", "2100");
    // The leaving date lies inside the period, and still the employee is not counted for it.
    Db::exec("UPDATE pe101t SET pe_endt = '2016-01-15' WHERE pe_sabn = '100004'"); // left: not counted
    TR1026::TFilter f;
    f.kind = U("정산월");
    f.from = "2016-01-01";
    f.to = "2016-01-31";
    LevelReport::TTable t = TR1026::rows(f);
    const QStringList text = {"BNCD", "TMCD", "SRT", "TMNM", "INWON", "INDB"};
    const QList<QStringList> want = {
        {"1000", "1100", "1", U("제작1팀"), "2", "155000", "3", "1", "2", "66.66", "1009999", "700000", "309999", "30.69", "1010002", "700001", "310001", "30.69"},
        {"1000", "1200", "1", U("제작2팀"), "1", "-50500", "0", "50000", "-50000", "-100.00", "-500", "0", "-500", "-100.00", "-500", "50000", "-50500", "-100.00"},
        // The whole company's staff, more than the teams listed.
        {"zzzz", "zzzz", "2", U("[전체계]"), "4", "64875", "3", "50001", "-49998", "-1666600.00", "1009499", "700000", "309499", "30.65", "1009502", "750001", "259501", "25.70"},
    };
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(splitCells(t, r, text), want[r]) << r;

    // One team: its row and the total alike.
    f.bncd = "1000";
    // Narrowed to one team, the total counts that team's staff and not the company's: 1 person,
    // and -50,500 per head on both rows.
    f.tmcd = "1200";
    t = TR1026::rows(f);
    ASSERT_EQ(t.rowCount(), 2);
    // mid keeps the two text columns asked for and cuts off the amounts that splitCells appends.
    EXPECT_EQ(splitCells(t, 1, {"INWON", "INDB"}).mid(0, 2), (QStringList{"1", "-50500"}));
    EXPECT_EQ(t.value(1, "NSMT"), t.value(0, "NSMT"));
    // No jobs: the total alone, its head count empty, per head 0.
    f.from = "2015-01-01";
    f.to = "2015-01-31";
    t = TR1026::rows(f);
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_TRUE(t.value(0, "INWON").isNull());
    EXPECT_EQ(t.value(0, "INDB").toDouble(), 0);
}

// Staff meet their team as the database compares codes: trailing blanks do not count, on the
// team's row and on the total of one team alike.
TEST_F(TeamPerformanceTest, HeadCountMatchesCodesWithTrailingBlanks)
{
    // Codes with a trailing blank in both columns, in one column and in none, which covers the
    // combinations the comparison has to bridge.
    makeEmployee("100001", U("김하나"), "1000 ", "1100 ");
    makeEmployee("100002", U("이하나"), "1000", "1100 ");
    makeEmployee("100003", U("박하나"), "1000", "1200");
    struct TCase {
        const char *what, *bncd, *tmcd;
        // Without narrowing the rows are team 1100, team 1200 and the total, so row 2 is the
        // company. With one team asked for, row 1 is already the total.
        int row;
        const char *inwon;
    } cases[] = {
        {"the team's row", "", "", 0, "2"},
        {"the company's total", "", "", 2, "3"},
        {"one team asked for", "1000", "1100", 1, "2"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TR1026::TFilter f;
        f.kind = U("정산월");
        f.from = "2016-01-01";
        f.to = "2016-01-31";
        f.bncd = c.bncd;
        f.tmcd = c.tmcd;
        const LevelReport::TTable t = TR1026::rows(f);
        ASSERT_GT(t.rowCount(), c.row);
        EXPECT_EQ(t.value(c.row, "INWON").toString(), c.inwon);
    }
}

// Runs two screens through the same steps: search, footer, shading, printout. What differs between
// them stands in the table of cases.
TEST_F(TeamPerformanceTest, BroadcastAndHeadCountScreensSearchAndPrint)
{
    makeEmployee("100001", U("김하나"), "1000", "1100");
    struct {
        const char *name;
        // A factory and not an object, so that each form is created for its own turn and is
        // destroyed before the next one.
        std::function<TProdReportForm *()> make;
        int rows;
        const char *title;
    } screens[] = {
        {"TR1025FR", [] { return new TTR1025F; }, 7, "부서 광고주 전파 인쇄 실적"},
        {"TR1026FR", [] { return new TTR1026F; }, 3, "팀별 인원대비 실적"},
    };
    for (const auto &s : screens) {
        std::unique_ptr<TProdReportForm> f(s.make());
        f->resize(1700, 420);
        f->show();
        // The kind boxes are reached by object name because the loop holds the forms by their base
        // type. findChild returns null when the name does not match, and the result is used
        // unchecked, so renaming the box would crash the test.
        auto *kubn = f->findChild<QComboBox *>("ac_kubn");
        kubn->setCurrentText(U("정산월"));
        f->ac_year->setEditText("2016");
        f->ac_mnth->setEditText("01");
        f->ac_year2->setEditText("2016");
        f->ac_mnth2->setEditText("01");
        f->findChild<QComboBox *>("ac_sltm")->setCurrentText(U("아무팀"));
        f->ProBTN->click();
        // The text that is no team kind has been replaced by the planning team, and the printout
        // below names it too.
        EXPECT_EQ(f->findChild<QComboBox *>("ac_sltm")->currentText(), U("기획팀")) << s.name;
        TGridView *v = f->View1;
        ASSERT_EQ(v->rowCount(), s.rows) << s.name;
        // The footer adds the listed rows alone: the grand total's amounts.
        EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CGMT")).toDouble(), 1009502) << s.name;
        // The grand total's shade depends on the report, and the row count of 7 or 3 serves here
        // to tell the two apart.
        EXPECT_EQ(back(v, s.rows - 1, "CGMT"), TfrmRs::style(s.rows == 7 ? "sumColor2" : "sumColor1").color) << s.name;
        EXPECT_TRUE(f->grab().save(TestSupport::grabFile(QString::fromLatin1(s.name) + "_screen.png")));
        installTemplate(s.name);
        int shown = 0;
        // The hook captures the loop variable and the counter by reference, so it is removed again
        // within the same turn.
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            ++shown;
            EXPECT_TRUE(TestSupport::reportFits(rep));
            const TPreparedPage &p = rep.preparedPages().front();
            EXPECT_EQ(p.find("FR_title")->text, U(s.title));
            EXPECT_EQ(p.find("FR_titleSub")->text, U("(정산월: 2016.01~2016.01)"));
            EXPECT_EQ(p.find("FR_kubn")->text, U("팀구분: 기획팀"));
            EXPECT_TRUE(p.texts().contains("1,009,502 ")) << p.texts().join('|').toStdString();
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(QString::fromLatin1(s.name) + ".png"), 110));
            return true;
        });
        send(*f, "PRINT");
        TReport::setOutputHook({});
        EXPECT_EQ(shown, 1) << s.name;
    }
}

// Sums by job type and item class, with subtotals per type and one total. The report runs in two
// modes, per advertiser and per department, and byAdvertiser switches between them. Without a code
// both cover the whole company.
TEST_F(TeamPerformanceTest, ItemClassRowsPerAdvertiserAndDepartment)
{
    // A local version of the row helper, because this report has its own columns. Null amounts
    // read as 0 here, so emptiness is checked separately below.
    auto cellsOf = [](const LevelReport::TTable &t, int r) {
        QStringList out;
        for (const char *f : {"CLCD", "SUBJ", "TPCD", "SRT", "TPNM", "JBCD", "JBNM"})
            out << t.value(r, QString::fromLatin1(f)).toString();
        for (const char *f : {"CGMT", "WJMT", "NSMT"})
            out << QString::number(t.value(r, QString::fromLatin1(f)).toDouble(), 'f', 0);
        out << QString::number(t.value(r, "YOUL").toDouble(), 'f', 2);
        return out;
    };
    TR1027::TFilter f;
    f.kind = U("정산월");
    f.from = "2016-01-01";
    f.to = "2016-01-31";
    LevelReport::TTable t = TR1027::rows(f);
    const QString all = U("전체광고주"), ad = U("광고제작"), ev = U("행사"), cf = U("CF제작");
    const QString sub = U("[소    계]");
    QList<QStringList> want = {
        // A job without an item class: its own row, empty class and name.
        {"xxxxx", all, "A", "1", ad, "", "", "-500", "0", "-500", "100.00"},
        {"xxxxx", all, "A", "1", ad, "01", U("TV광고"), "1000000", "700000", "300000", "30.00"},
        {"xxxxx", all, "A", "2", ad, " ", sub, "999500", "700000", "299500", "29.96"},
        {"xxxxx", all, "B", "1", ev, "01", U("TV광고"), "9999", "0", "9999", "100.00"},
        {"xxxxx", all, "B", "2", ev, " ", sub, "9999", "0", "9999", "100.00"},
        {"xxxxx", all, "C", "1", cf, "01", U("TV광고"), "0", "50000", "-50000", "-100.00"},
        {"xxxxx", all, "C", "1", cf, "02", U("인쇄광고"), "3", "1", "2", "66.66"},
        {"xxxxx", all, "C", "2", cf, " ", sub, "3", "50001", "-49998", "-1666600.00"},
        {"zzzzz", " ", " ", "3", " ", " ", U("[총    계]"), "1009502", "750001", "259501", "25.70"},
    };
    // This report uses the signed rate: -500 billed without outsourcing is 100.00, where the
    // advertiser report shows -100.00. Zero billing with outsourcing is -100.00 in both.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(cellsOf(t, r), want[r]) << r;

    // One planning team: its jobs, its name, the total named for the company.
    f.byAdvertiser = false;
    f.bncd = "1000";
    f.tmcd = "1100";
    t = TR1027::rows(f);
    const QString team = U("제작1팀");
    want = {
        {"1100", team, "A", "1", ad, "01", U("TV광고"), "1000000", "700000", "300000", "30.00"},
        {"1100", team, "A", "2", ad, " ", sub, "1000000", "700000", "300000", "30.00"},
        {"1100", team, "B", "1", ev, "01", U("TV광고"), "9999", "0", "9999", "100.00"},
        {"1100", team, "B", "2", ev, " ", sub, "9999", "0", "9999", "100.00"},
        {"1100", team, "C", "1", cf, "02", U("인쇄광고"), "3", "1", "2", "66.66"},
        {"1100", team, "C", "2", cf, " ", sub, "3", "1", "2", "66.66"},
        {"zzzz", U("회사전체"), " ", "3", " ", " ", U("[총    계]"), "1010002", "700001", "310001", "30.69"},
    };
    // Team 1100 plans A201601001, C201601002 and B201601005: 1,000,000 + 3 + 9,999 = 1,010,002.
    // The total is labelled for the company although it sums this team.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(cellsOf(t, r), want[r]) << r;

    // A team without its division finds nothing; a division alone is the whole company.
    f.bncd.clear();
    // The team code 1100 is still set while its division is now empty, and the result is the total
    // row alone with empty amounts.
    t = TR1027::rows(f);
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_TRUE(t.value(0, "CGMT").isNull());
    EXPECT_EQ(t.value(0, "YOUL").toDouble(), 0);
    // Now the reverse, a division without a team: the code column shows the filler "xxxx" and the
    // total is that of all five jobs.
    f.bncd = "1000";
    f.tmcd.clear();
    t = TR1027::rows(f);
    EXPECT_EQ(t.value(0, "CLCD").toString(), "xxxx");
    EXPECT_EQ(t.value(0, "SUBJ").toString(), U("회사전체"));
    EXPECT_EQ(t.value(t.rowCount() - 1, "CGMT").toDouble(), 1009502);
    // One advertiser, any month kind but "청구월" by settlement date.
    f = {U("아무월"), "2016-01-01", "2016-01-31", true, "A0002"};
    // The assignment above replaced the whole filter, so no division or team is left over. The
    // advertiser has two jobs, billed at 0 and 9,999.
    t = TR1027::rows(f);
    EXPECT_EQ(t.value(0, "SUBJ").toString(), U("가람식품"));
    EXPECT_EQ(t.value(t.rowCount() - 1, "CGMT").toDouble(), 9999);
}

// Covers the two mode boxes, which exclude each other, the caption that follows them, two
// printouts and the saved column width.
TEST_F(TeamPerformanceTest, ItemClassScreenModesKeysCaptionPrintoutAndLayout)
{
    // Named from form class, grid and stamp. It is removed first so that the width read at the end
    // can come from this run alone.
    const QString layout = QDir(TPaths::gridFolder()).filePath("TTR1027FView120230310.ini");
    QFile::remove(layout);
    {
        TTR1027F f;
        f.resize(1400, 420);
        f.show();
        QApplication::setActiveWindow(&f);
        f.ac_year->setEditText("2016");
        f.ac_mnth->setEditText("01");
        f.ac_year2->setEditText("2016");
        f.ac_mnth2->setEditText("01");
        TestMessages::clear();
        // Neither mode box is ticked yet, so the search refuses and opens nothing.
        f.ProBTN->click();
        EXPECT_EQ(TestMessages::texts(), QStringList{U("부서별, 광고주별 중 한 곳은 Check 해야 합니다.")});
        EXPECT_FALSE(f.isOpen());

        // F1 ticks the department box and goes on to its team code.
        f.ac_clcd->setText("A0001");
        f.CB_tmcd->setFocus();
        QTest::keyClick(f.CB_tmcd, Qt::Key_F1);
        EXPECT_TRUE(f.CB_tmcd->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), f.ac_tmcd);
        EXPECT_TRUE(f.ac_clcd->text().isEmpty());
        EXPECT_FALSE(f.ac_clcd->isEnabled());
        f.ProBTN->click();
        // No team code is entered, so the whole company is listed: six item-class rows by type,
        // two of them for A, one for B and two for C, plus three subtotals and the total make
        // nine.
        ASSERT_EQ(f.View1->rowCount(), 9);
        EXPECT_EQ(f.View1->column(f.View1->columnIndex("SUBJ")).caption, U("           부  서   명"));
        // The advertiser box closes the result and frees the advertiser.
        f.CB_clcd->setChecked(true);
        EXPECT_FALSE(f.CB_tmcd->isChecked());
        EXPECT_EQ(f.View1->rowCount(), 0);
        EXPECT_FALSE(f.isOpen());
        EXPECT_TRUE(f.ac_clcd->isEnabled());
        EXPECT_FALSE(f.ac_tmcd->isEnabled());
        f.ac_clcd->setText("A0001");
        f.ProBTN->click();
        EXPECT_EQ(f.View1->column(f.View1->columnIndex("SUBJ")).caption, U("           광 고 주 명"));
        // The advertiser's jobs are 1,000,000, 3, -500 and 777.
        EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("CGMT")).toDouble(), 1000280); // the February settlement is billed in January
        EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1027F.png")));

        installTemplate("TR1027FR");
        int shown = 0;
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            ++shown;
            EXPECT_TRUE(TestSupport::reportFits(rep));
            const TPreparedPage &p = rep.preparedPages().front();
            EXPECT_EQ(p.find("FR_title")->text, U("광고주별 종목별 실적현황"));
            EXPECT_EQ(p.find("FR_tit01")->text, U("광고주명"));
            EXPECT_EQ(p.find("FR_titleSub")->text, U("(청구월: 2016.01~2016.01)"));
            EXPECT_TRUE(p.texts().contains(U("한빛상사")));
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1027FR.png"), 110));
            return true;
        });
        send(f, "PRINT");
        // Unticked after the search: the template's own titles.
        f.CB_clcd->setChecked(false);
        // Replaces the first hook. Both add to the same counter, so the final 2 means one output
        // for each PRINT.
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            ++shown;
            EXPECT_EQ(rep.preparedPages().front().find("FR_title")->text, U("종목별 실적현황"));
            return true;
        });
        send(f, "PRINT");
        TReport::setOutputHook({});
        EXPECT_EQ(shown, 2);
        f.View1->setColumnWidth(f.View1->columnIndex("JBNM"), 222);
    }
    ASSERT_TRUE(QFile::exists(layout));
    // Created after the first form is gone, so the width of 222 can have come from the file.
    TTR1027F again;
    EXPECT_EQ(again.View1->column(again.View1->columnIndex("JBNM")).width, 222);
}

// Checks the progress report: job lines with status flags, a subtotal per type and the total. The
// updates give the jobs a positive, a zero and a negative GJM1, and leave two untouched.
TEST_F(TeamPerformanceTest, ProgressRowsFlagsTypeSubtotalsAndTotal)
{
    makeEmployee("100001", U("김하나"));
    Db::exec("UPDATE tr110t SET ga_aesb = '100001', ga_gjm1 = 1200000, ga_gjd1 = '2016-01-02', ga_gjm3 = 1100000, "
             "ga_gjd3 = '2016-01-03' WHERE ga_krno = 'A201601001'");
    Db::exec("UPDATE tr110t SET ga_gjm1 = 0 WHERE ga_krno = 'A201601003'");
    Db::exec("UPDATE tr110t SET ga_gjm1 = -10 WHERE ga_krno = 'C201601004'");
    TR1020::TFilter f{U("청구월"), "2016-01-01", "2016-01-31", {"A", "C"}};
    const LevelReport::TTable t = TR1020::rows(f);
    // Captures t by reference and is meant for this table only. The later searches go into m and
    // are read directly.
    auto cellsOf = [&t](int r) {
        QStringList out;
        // GJFL is "OK" for a positive GJM1, empty for 0 and null for a negative or untouched one.
        // CGFL follows the billing in the same way: 1,000,000, 0 and -500 give "OK", empty and
        // null. JSFL is empty where outsourcing is 0.
        for (const char *c : {"SRT", "KRNO", "JOBNO", "CLNM", "NEYG", "AENM", "GJFL", "HJFL", "CGFL", "JSFL", "WLFL", "JSDT"}) {
            const QVariant v = t.value(r, QString::fromLatin1(c));
            out << (v.isNull() ? QStringLiteral("null") : v.toString());
        }
        for (const char *c : {"GJM1", "GJM3", "CGMT", "WJMT", "WLMT", "NSMT"})
            out << QString::number(t.value(r, QString::fromLatin1(c)).toDouble(), 'f', 0);
        out << QString::number(t.value(r, "NSYL").toDouble(), 'f', 2);
        return out;
    };
    const QString a1 = U("한빛상사");
    const QList<QStringList> want = {
        {"1", "A201601001", "A-2016-01-001", a1, U("  건 A201601001 "), U("김하나"), "OK", "OK", "OK", "OK", "OK", "2016-01-10",
         "1200000", "1100000", "1000000", "700000", "700000", "300000", "30.00"},
        // Estimate 0: an empty flag; a negative billing: no billing flag at all; its share by the plain ratio.
        {"1", "A201601003", "A-2016-01-003", a1, U("  건 A201601003 "), "null", "", "", "null", "", "OK", "2016-01-25",
         "0", "0", "-500", "0", "0", "-500", "100.00"},
        {"1", "A201602006", "A-2016-02-006", a1, U("  건 A201602006 "), "null", "null", "", "OK", "", "OK", "2016-02-01",
         "0", "0", "777", "0", "0", "777", "100.00"},
        {"2", "A9999", U("3건"), " ", U("[구  분  계]"), "  ", " ", " ", " ", " ", " ", " ",
         "1200000", "1100000", "1000277", "700000", "700000", "300277", "30.01"},
        {"1", "C201601002", "C-2016-01-002", a1, U("  건 C201601002 "), "null", "null", "", "OK", "OK", "OK", "2016-01-20",
         "0", "0", "3", "1", "1", "2", "66.66"},
        // A negative estimate shows no flag; no billing with outsourcing: -100.
        {"1", "C201601004", "C-2016-01-004", U("가람식품"), U("  건 C201601004 "), "null", "null", "", "", "OK", "OK", "2016-01-31",
         "-10", "0", "0", "50000", "50000", "-50000", "-100.00"},
        {"2", "C9999", U("2건"), " ", U("[구  분  계]"), "  ", " ", " ", " ", " ", " ", " ",
         "-10", "0", "3", "50001", "50001", "-49998", "-1666600.00"},
        {"3", "ZZZZ", U("5건"), " ", U("[전  체  계]"), "  ", " ", " ", " ", " ", " ", " ",
         "1199990", "1100000", "1000280", "750001", "750001", "250279", "25.02"},
    };
    // The fillers "A9999", "C9999" and "ZZZZ" in KRNO sort behind the job numbers of their group.
    // Subtotals carry their job count in the job number column: 3건 and 2건, then 5건 in total. For
    // type A, 300,277 / 1,000,277 is 30.019%, cut to 30.01.
    ASSERT_EQ(t.rowCount(), want.size());
    // Joined into one line so that a failure prints both rows in readable form.
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(cellsOf(r).join("|").toStdString(), want[r].join("|").toStdString()) << r;

    // By job month: the February job number drops out, the type B job comes in without a type filter.
    LevelReport::TTable m = TR1020::rows({U("의뢰월"), "201601", "201601", {}});
    EXPECT_EQ(m.value(m.rowCount() - 1, "JOBNO").toString(), U("5건"));
    // The upper bound is the 31st even for February. It need not be a real date, and the job
    // settled on 2016-02-01 is found.
    m = TR1020::rows({U("정산월"), "2016-02-01", "2016-02-31", {}});
    EXPECT_EQ(m.value(m.rowCount() - 1, "JOBNO").toString(), U("1건"));
    // Nothing found: the total alone, "0건", its sums empty.
    for (const TR1020::TFilter &e : {TR1020::TFilter{U("청구월"), "2015-01-01", "2015-01-31", {}},
                                     TR1020::TFilter{U("의뢰월"), "2016", "201601", {}}}) {
        m = TR1020::rows(e);
        ASSERT_EQ(m.rowCount(), 1);
        EXPECT_EQ(m.value(0, "JOBNO").toString(), U("0건"));
        EXPECT_TRUE(m.value(0, "CGMT").isNull());
        EXPECT_EQ(m.value(0, "NSYL").toDouble(), 0);
    }
}

// Checks the progress screen: its footer count, its shading, and that PRINT has no effect here.
TEST_F(TeamPerformanceTest, ProgressScreenCountsJobLinesAndExportsOnly)
{
    TTR1020F f;
    f.resize(1700, 420);
    f.show();
    tickTypes(f.ac_tpcd, {U("광고제작")});
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("01");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("01");
    // The text is replaced during the search, and the corrected kind is read back from the box.
    f.ac_kubn->setCurrentText(U("주문월")); // not a kind: the billing month
    f.ProBTN->click();
    EXPECT_EQ(f.ac_kubn->currentText(), U("청구월"));
    TGridView *v = f.View1;
    // Three type A jobs, their subtotal and the total. The job number column holds text, and the
    // footer counts its job lines: 3, without the two sum rows, although those have a text there
    // as well.
    ASSERT_EQ(v->rowCount(), 5);
    EXPECT_EQ(v->footerValue(v->columnIndex("JOBNO")).toInt(), 3);
    // 1,000,000 - 500 + 777.
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CGMT")).toDouble(), 1000277);
    EXPECT_EQ(back(v, 3, "CGMT"), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(v, 4, "CGMT"), TfrmRs::style("sumColor2").color);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1020F.png")));
    // No printout on this screen; an empty period leaves the footer count at 0.
    int shown = 0;
    // The comma expression counts the call and then returns true. The hook is there to catch an
    // output that must not happen.
    TReport::setOutputHook([&](TReport &, TReportOutput) { return ++shown, true; });
    TestMessages::clear();
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(TestMessages::texts().isEmpty());
    // Both years move, so the period is January 2015, in which no job is billed. The total row
    // remains, yet the count is 0, and the empty search brings up no message.
    f.ac_year->setEditText("2015");
    f.ac_year2->setEditText("2015");
    f.ProBTN->click();
    ASSERT_EQ(v->rowCount(), 1);
    EXPECT_EQ(v->footerValue(v->columnIndex("JOBNO")).toInt(), 0);
    EXPECT_TRUE(TestMessages::texts().isEmpty());
}

} // namespace
