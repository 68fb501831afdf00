// Own team performance per advertiser: job rows with advertiser and team subtotals against
// hand-computed cells, the role switch, the filters, the team rule as users meet it, and the
// printout with its approval boxes.

#include "core/Paths.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1037P.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// One job of the fixture in short form. An empty date text stands for a job not billed or not
// settled, and jjak holds the order kind that the P/T filters look at.
struct TJobRow {
    const char *krno, *clcd, *aetm, *pdtm, *cgdt, *jsdt, *jjak;
    double cgmt, wjmt;
};

// Holds a division with two teams and six jobs whose planning and PD teams are mixed, so that
// grouping by one role or the other gives different lists. Four of the jobs are settled in January
// 2016; the other two are there to be left out on that basis and to come in by billing month.
class OwnTeamPerformanceTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("A", U("광고제작"));
        makeType("C", U("CF제작"));
        makeClient("A0001", U("한빛상사"));
        makeClient("A0002", U("가람식품"));
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('1000', :p_n)", {{":p_n", U("제작본부")}});
        for (const auto &[tm, name] : {std::pair{"1100", "제작1팀"}, std::pair{"1200", "제작2팀"}})
            Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('1000', :p_t, :p_n)",
                     {{":p_t", QString(tm)}, {":p_n", U(name)}});
        // Planning team, PD team, billed, settled, order kind, billed and outsourced amounts.
        const TJobRow jobs[] = {
            {"A201601001", "A0001", "1100", "1200", "2016-01-05", "2016-01-10", "1", 1000000, 333333},
            {"A201601002", "A0001", "1100", "1200", "2016-01-06", "2016-01-20", "2", 0, 500},
            {"C201601003", "A0002", "1100", "1100", "", "2016-01-25", "", -500, 0},
            {"A201601004", "A0001", "1200", "1100", "2016-01-07", "2016-01-31", "1", 2000, 0},
            {"A201601005", "A0001", "1100", "1100", "2016-01-08", "", "1", 70000, 0},       // never settled
            {"A201602006", "A0001", "1100", "1100", "2016-01-09", "2016-02-01", "1", 9000, 0}, // settled in February
        };
        for (const TJobRow &j : jobs) {
            TJobSpec s{j.krno};
            s.clcd = j.clcd;
            s.aetm = j.aetm;
            // All the jobs share one division, so the teams alone decide how the rows are grouped.
            s.pdbn = QStringLiteral("1000");
            s.pdtm = j.pdtm;
            s.cgdt = j.cgdt;
            s.jsdt = j.jsdt;
            s.jjak = j.jjak;
            s.cgmt = j.cgmt;
            s.wjmt = j.wjmt;
            makeJob(s);
        }
    }
    // The base filter of the tests: settled in January 2016, with the other fields at their
    // defaults. Each test changes just the field it is about.
    static TR1037::TFilter january()
    {
        TR1037::TFilter f;
        f.basis = QStringLiteral("정산월");
        f.from = QStringLiteral("2016-01-01");
        f.to = QStringLiteral("2016-01-31");
        return f;
    }
    // Lists the job numbers in row order and skips both kinds of subtotal, so a comparison checks
    // the selection and the sorting together.
    static QStringList jobsOf(const LevelReport::TTable &t)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "SRT").toString() == "1")
                out << t.value(r, "JOBNO").toString();
        return out;
    }
    // Sets the period and searches, but leaves the basis as the form has it. The expected subtitle
    // of the printout shows that this is the settlement month.
    static void searchJanuary(TTR1037F &f)
    {
        f.ac_year->setCurrentText("2016");
        f.ac_mnth->setCurrentText("01");
        f.ac_year2->setCurrentText("2016");
        f.ac_mnth2->setCurrentText("01");
        f.ProBTN->click();
    }
};

TEST_F(OwnTeamPerformanceTest, JobsPerTeamAndAdvertiserWithBothSubtotalsAndExactRates)
{
    // The rows nest by team, then advertiser, then job, and each subtotal follows the rows it
    // sums. Team 1100 bills 1,000,000 + 0 - 500 = 999,500 and outsources 333,833, which leaves
    // 665,667. That is exactly 66.6 percent, a value that cutting an inexact floating quotient
    // could turn into 66.59.
    const LevelReport::TTable t = TR1037::rows(january());
    struct TExpect {
        const char *srt, *tmcd, *clcd, *jobno, *neyg;
        int cnt;
        double cgmt, wjmt, nasu, youl;
        const char *cgdt;
    };
    // The rates: 66.66 cut from 66.6667, -100 for no billing with outsourcing and for a
    // negative billing; an advertiser's rate comes from its sums (66.61, not the average of
    // its jobs), the team's too (66.60).
    const TExpect expected[] = {
        {"1", "1100", "A0001", "A-2016-01-001", "job", 1, 1000000, 333333, 666667, 66.66, "2016-01-05"},
        {"1", "1100", "A0001", "A-2016-01-002", "job", 1, 0, 500, -500, -100, "2016-01-06"},
        {"2", "1100", "A0001", " ", "[광고주계]", 2, 1000000, 333833, 666167, 66.61, ""},
        {"1", "1100", "A0002", "C-2016-01-003", "job", 1, -500, 0, -500, -100, ""},
        {"2", "1100", "A0002", " ", "[광고주계]", 1, -500, 0, -500, -100, ""},
        {"3", "1100", "zzzzz", " ", "[팀    계]", 3, 999500, 333833, 665667, 66.60, ""},
        {"1", "1200", "A0001", "A-2016-01-004", "job", 1, 2000, 0, 2000, 100, "2016-01-07"},
        {"2", "1200", "A0001", " ", "[광고주계]", 1, 2000, 0, 2000, 100, ""},
        {"3", "1200", "zzzzz", " ", "[팀    계]", 1, 2000, 0, 2000, 100, ""},
    };
    ASSERT_EQ(t.rowCount(), int(std::size(expected)));
    for (int r = 0; r < t.rowCount(); ++r) {
        const TExpect &e = expected[r];
        SCOPED_TRACE(r);
        EXPECT_EQ(t.value(r, "SRT").toString(), e.srt);
        EXPECT_EQ(t.value(r, "BNCD").toString(), "1000");
        EXPECT_EQ(t.value(r, "BNNM").toString(), U("제작본부"));
        EXPECT_EQ(t.value(r, "TMCD").toString(), e.tmcd);
        // Wrapping one side in QString compares the texts; comparing two const char pointers would
        // compare addresses.
        EXPECT_EQ(t.value(r, "TMNM").toString(), U(e.tmcd == QString("1100") ? "제작1팀" : "제작2팀"));
        EXPECT_EQ(t.value(r, "CLCD").toString(), e.clcd);
        EXPECT_EQ(t.value(r, "CLNM").toString(),
                  e.srt == QString("3") ? U(" ") : U(e.clcd == QString("A0001") ? "한빛상사" : "가람식품"));
        EXPECT_EQ(t.value(r, "JOBNO").toString(), e.jobno);
        EXPECT_EQ(t.value(r, "NEYG").toString(), U(e.neyg));
        EXPECT_EQ(t.value(r, "CNT").toInt(), e.cnt);
        EXPECT_DOUBLE_EQ(t.value(r, "CGMT").toDouble(), e.cgmt);
        EXPECT_DOUBLE_EQ(t.value(r, "WJMT").toDouble(), e.wjmt);
        EXPECT_DOUBLE_EQ(t.value(r, "NASU").toDouble(), e.nasu);
        EXPECT_DOUBLE_EQ(t.value(r, "YOUL").toDouble(), e.youl);
        EXPECT_EQ(t.value(r, "CGDT").toString(), e.cgdt);
    }
}

TEST_F(OwnTeamPerformanceTest, RateOfEachJobCutTowardZero)
{
    struct TCase {
        double cgmt, wjmt, youl;
    };
    // A negative billing gives -100 whatever is left over: -1,000 billed against -2,000 outsourced
    // leaves +1,000 and still counts as -100. Outsourcing above a positive billing goes through
    // the division instead: (1,000 - 1,500) / 1,000 is -50.
    const TCase cases[] = {{1000000, 333333, 66.66}, {3, 1, 66.66},  {0, 500, -100}, {-1, 0, -100},
                           {-1000, -2000, -100},     {0, 0, 0},      {1000, 1500, -50}, {7, 0, 100}};
    int n = 0;
    for (const TCase &c : cases) {
        // The running number follows the order of the cases. The rows come back in job number
        // order, so row r can be compared with case r.
        TJobSpec s{QStringLiteral("A201603%1").arg(++n, 3, 10, QLatin1Char('0'))};
        s.jsdt = "2016-03-10";
        s.cgmt = c.cgmt;
        s.wjmt = c.wjmt;
        makeJob(s);
    }
    TR1037::TFilter f = january();
    f.from = "2016-03-01";
    f.to = "2016-03-31";
    const LevelReport::TTable t = TR1037::rows(f);
    // The jobs keep the default team and advertiser and so form one group: a row for each case,
    // then one advertiser subtotal and one team subtotal.
    ASSERT_EQ(t.rowCount(), int(std::size(cases)) + 2);
    for (int r = 0; r < int(std::size(cases)); ++r) {
        EXPECT_EQ(t.value(r, "SRT").toString(), "1");
        EXPECT_DOUBLE_EQ(t.value(r, "YOUL").toDouble(), cases[r].youl) << cases[r].cgmt << " " << cases[r].wjmt;
    }
}

TEST_F(OwnTeamPerformanceTest, FiltersAndTheRoleThatGroups)
{
    struct TCase {
        const char *what;
        // Changes the January filter in place, so a case names just the field that differs from
        // it.
        std::function<void(TR1037::TFilter &)> set;
        QStringList jobs;
    };
    const QStringList all{"A-2016-01-001", "A-2016-01-002", "C-2016-01-003", "A-2016-01-004"};
    // By billing month the jobs settled in February or not at all come in, and the C job, which
    // has no billing date, drops out. The case of the empty year box guards against a text
    // comparison: "-01-01" sorts before any real date, so used as a plain lower bound it would let
    // through all that was settled up to the end of January instead of nothing.
    const TCase cases[] = {
        {"settlement month", [](TR1037::TFilter &) {}, all},
        {"billing month", [](TR1037::TFilter &f) { f.basis = U("청구월"); },
         {"A-2016-01-001", "A-2016-01-002", "A-2016-01-005", "A-2016-02-006", "A-2016-01-004"}},
        {"billed only", [](TR1037::TFilter &f) { f.billed = U("청구"); }, {"A-2016-01-001", "A-2016-01-002", "A-2016-01-004"}},
        {"unbilled only", [](TR1037::TFilter &f) { f.billed = U("미청구"); }, {"C-2016-01-003"}},
        {"P/T only", [](TR1037::TFilter &f) { f.ptOnly = true; }, {"A-2016-01-002"}},
        {"no P/T keeps a job without order kind", [](TR1037::TFilter &f) { f.ptNot = true; },
         {"A-2016-01-001", "C-2016-01-003", "A-2016-01-004"}},
        {"advertiser", [](TR1037::TFilter &f) { f.clcd = "A0002"; }, {"C-2016-01-003"}},
        {"type", [](TR1037::TFilter &f) { f.types = {"C"}; }, {"C-2016-01-003"}},
        {"planning team", [](TR1037::TFilter &f) { f.tmcd = "1200"; }, {"A-2016-01-004"}},
        // The PD role regroups the same jobs by their PD team, and the team filter follows it.
        {"PD team", [](TR1037::TFilter &f) { f.teamKind = U("PD팀"); }, {"A-2016-01-004", "C-2016-01-003", "A-2016-01-001", "A-2016-01-002"}},
        {"PD team filtered", [](TR1037::TFilter &f) { f.teamKind = U("PD팀"); f.tmcd = "1200"; }, {"A-2016-01-001", "A-2016-01-002"}},
        {"own team not on record", [](TR1037::TFilter &f) { f.noTeam = true; }, {}},
        {"empty year box", [](TR1037::TFilter &f) { f.from = "-01-01"; }, {}},
    };
    for (const TCase &c : cases) {
        // A fresh filter for each case keeps one case's change from leaking into the next.
        TR1037::TFilter f = january();
        c.set(f);
        const LevelReport::TTable t = TR1037::rows(f);
        EXPECT_EQ(jobsOf(t), c.jobs) << c.what;
        // Two cases expect no rows at all, and then there is no last row to look at.
        if (t.rowCount() == 0)
            continue;
        // Every team ends with its own subtotal.
        EXPECT_EQ(t.value(t.rowCount() - 1, "SRT").toString(), "3") << c.what;
    }
    // Under the PD role the first team is 1100 (the C job and job 4), then 1200.
    TR1037::TFilter pd = january();
    // With the PD role the team columns hold the PD team as well, so job 4, planned by team 1200,
    // now stands under 1100.
    pd.teamKind = U("PD팀");
    const LevelReport::TTable t = TR1037::rows(pd);
    EXPECT_EQ(t.value(0, "TMCD").toString(), "1100");
    EXPECT_EQ(t.value(t.rowCount() - 1, "TMCD").toString(), "1200");
}

TEST_F(OwnTeamPerformanceTest, TeamRuleByUser)
{
    // fixed means that the user is held to a team or division, and head that he may still choose
    // the team within his division. The production manager case carries a head's title yet is not
    // held, so that right outweighs the title.
    struct TCase {
        const char *who;
        const char *level, *trm, *title, *userId;
        bool fixed, head;
        bool maintenance = false;
    };
    TConfigFile::setValue("install", "maintenanceuserid", "maint");
    const TCase cases[] = {
        {"ordinary", "", "", "팀장", "200001", true, false},
        {"head of division", "", "", "본부장", "200001", true, true},
        {"administrator", "A", "", "", "200001", false, false},
        {"production manager", "", "trm", "본부장", "200001", false, false},
        {"maintenance login", "", "", "", "maint", false, false, true},
        {"account named like the maintenance login", "", "", "", "maint", true, false},
    };
    for (const TCase &c : cases) {
        loginOrdinary(c.userId);
        // The last two cases use the same user id and differ only in the kind of login. It is the
        // kind, not the name, that frees the user from the rule.
        if (c.maintenance)
            PublicVar().SessionLoginKind = TLoginKind::Maintenance;
        // Set after the login, so that the values of the case are the ones in force when the rule
        // is asked.
        PublicVar().SessionLevel = c.level;
        PublicVar().SessionTrm = c.trm;
        PublicVar().SessionJobTitle = U(c.title);
        const TR1037::TTeamRule r = TR1037::teamRule();
        EXPECT_EQ(r.fixed, c.fixed) << c.who;
        EXPECT_EQ(r.head, c.head) << c.who;
    }
}

TEST_F(OwnTeamPerformanceTest, OrdinaryUserSeesOwnTeamOnlyAndHeadChoosesWithinDivision)
{
    // A new ordinary user of team 1100: the fields show his team and cannot be changed.
    PublicVar().SessionTmnm = U("제작1팀");
    {
        TTR1037F f;
        f.show();
        EXPECT_EQ(f.ac_tmcd->text(), "1100");
        EXPECT_EQ(f.ac_tmnm->text(), U("제작1팀"));
        EXPECT_EQ(f.ac_bncd->text(), "1000");
        for (QLineEdit *e : {f.ac_tmcd, f.ac_tmnm, f.ac_bncd})
            EXPECT_FALSE(e->isEnabled());
        // A disabled field ignores typed keys, but setText in code still changes it. The search
        // after that shows that the team is not taken from the field for such a user.
        QTest::keyClicks(f.ac_tmcd, "1200");
        EXPECT_EQ(f.ac_tmcd->text(), "1100");
        // Even fields made to show another team search his own.
        f.ac_tmcd->setText("1200");
        searchJanuary(f);
        QStringList teams;
        for (int r = 0; r < f.View1->rowCount(); ++r)
            teams << f.View1->value(r, "TMCD").toString();
        teams.removeDuplicates();
        // Comparing with a list of one team also fails if the search finds nothing, so an empty
        // grid cannot pass as a correct restriction.
        EXPECT_EQ(teams, QStringList{"1100"});
        EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1037F.png")));
    }
    // A head of division: the team is free within his division, the division stays.
    PublicVar().SessionJobTitle = U("본부장");
    {
        // A new form is opened after each change of the session, because the fields are filled and
        // locked according to the user it is opened for.
        TTR1037F f;
        EXPECT_TRUE(f.ac_tmcd->text().isEmpty());
        EXPECT_TRUE(f.ac_tmcd->isEnabled());
        EXPECT_FALSE(f.ac_bncd->isEnabled());
        f.ac_tmcd->setText("1200");
        EXPECT_EQ(f.ac_bncd->text(), "1000");
        f.ac_bncd->setText("9000");
        // The field is disabled for a head, and even a value set in code springs back to his own
        // division.
        EXPECT_EQ(f.ac_bncd->text(), "1000");
        TR1037::TFilter flt;
        ASSERT_TRUE(f.filter(&flt));
        EXPECT_EQ(flt.bncd, "1000");
        EXPECT_EQ(flt.tmcd, "1200");
        searchJanuary(f);
        EXPECT_EQ(f.View1->value(0, "JOBNO").toString(), "A-2016-01-004");
    }
    // An administrator starts empty and chooses any team; the code's change empties the rest.
    PublicVar().SessionLevel = "A";
    // The head's title is still set in the session at this point, so this also shows that the
    // administrator level takes precedence over it.
    TTR1037F f;
    for (QLineEdit *e : {f.ac_tmcd, f.ac_tmnm, f.ac_bncd}) {
        EXPECT_TRUE(e->text().isEmpty());
        EXPECT_TRUE(e->isEnabled());
    }
    // Division and name are filled before the code changes, so that there is something for the
    // change to empty. This keeps a new team code from standing beside the old team's name.
    f.ac_bncd->setText("1000");
    f.ac_tmnm->setText("x");
    f.ac_tmcd->setText("1");
    EXPECT_TRUE(f.ac_tmnm->text().isEmpty());
    EXPECT_TRUE(f.ac_bncd->text().isEmpty());
    // Enter on a typed code looks the team up; an unknown one keeps the focus with its message.
    f.show();
    // Without an active window the focus checks below would have no focus widget to compare.
    QApplication::setActiveWindow(&f);
    f.ac_tmcd->setText("1200");
    f.ac_tmcd->setFocus();
    QTest::keyClick(f.ac_tmcd, Qt::Key_Return);
    EXPECT_EQ(f.ac_tmnm->text(), U("제작2팀"));
    EXPECT_EQ(f.ac_bncd->text(), "1000");
    EXPECT_EQ(QApplication::focusWidget(), f.ProBTN);
    f.ac_tmcd->setText("9999");
    f.ac_tmcd->setFocus();
    TestMessages::clear();
    QTest::keyClick(f.ac_tmcd, Qt::Key_Return);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("팀코드가 없습니다.")});
    EXPECT_EQ(QApplication::focusWidget(), f.ac_tmcd);
    // The two P/T boxes exclude each other.
    f.CB_pt->setChecked(true);
    f.CB_ptNot->setChecked(true);
    EXPECT_FALSE(f.CB_pt->isChecked());
}

TEST_F(OwnTeamPerformanceTest, PrintWithApprovalBoxesAndRefusals)
{
    // An administrator is not held to a team, so the January search gives the nine rows of both
    // teams.
    PublicVar().SessionLevel = "A";
    TTR1037F f;
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("출력 할 자료가 존재하지 않습니다.")});
    // No job lies in 2015. The search has to report that, which is a different message from the
    // one for printing before a search.
    f.ac_year->setCurrentText("2015");
    TestMessages::clear();
    f.ac_mnth->setCurrentText("01");
    f.ac_year2->setCurrentText("2015");
    f.ac_mnth2->setCurrentText("01");
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회결과가 없습니다.")});

    ASSERT_TRUE(installReport("TR1037FR"));
    // The titles are stored as one text separated by commas and become the captions of the
    // approval boxes. The hook below looks for each of the four on the page.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('0I', :p_n, :p_l)",
             {{":p_n", U("제작")}, {":p_l", U("담당,팀장,본부장,대표")}});
    searchJanuary(f);
    ASSERT_EQ(f.View1->rowCount(), 9);
    // The footers add up the job rows alone: 1,000,000 + 0 - 500 + 2,000 is 1,001,500 billed, and
    // 666,667 - 500 - 500 + 2,000 is 667,667 left over. Counting the subtotals in would triple
    // both.
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("CGMT")).toDouble(), 1001500);
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("NASU")).toDouble(), 667667);
    const QString pdf = TestSupport::grabFile("TR1037FR.pdf");
    int shown = 0;
    // Checks the prepared pages and writes the files while the report still exists. Since nothing
    // in here can fail if the hook is not called, the count after the print is part of the test.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, U("본인팀 광고주별 실적현황"));
        EXPECT_EQ(p.find("FR_titleSub")->text, U("(정산월: 2016.01~2016.01)"));
        for (const char *title : {"담당", "팀장", "본부장", "대표"})
            EXPECT_TRUE(p.texts().contains(U(title))) << title;
        // The last title takes the sixth box at the right edge, the first three follow it
        // leftwards; the fourth and fifth boxes are hidden.
        for (const char *box : {"RTS_1", "RTS_2", "RTS_3", "RTS_6"})
            EXPECT_TRUE(rep.findObject(box)->visible) << box;
        for (const char *box : {"RTS_4", "RTS_5"})
            EXPECT_FALSE(rep.findObject(box)->visible) << box;
        // The place of the last box is fixed, so its left edge must stay the same however many
        // titles there are.
        EXPECT_DOUBLE_EQ(rep.findObject("RTS_6")->left, 994);
        EXPECT_TRUE(p.texts().contains("66.66 ")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(p.texts().contains(U("[팀    계]")));
        EXPECT_TRUE(rep.exportPdf(pdf));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1037FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    // The hook refers to locals of this test and must not outlive it.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
    // A successful export could still leave an empty file, so the size is checked as well.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

} // namespace
