// Billed and unbilled jobs per advertiser: the two kinds, the estimate amount and date, the
// subtotals, and the own team as a new user meets it: a restricted user sees only the jobs
// where the team holds a role, each once; an administrator picks a team.

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1016P.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Checks one report at two levels: the rows TR1016::rows() returns for a hand-filled filter, and
// the screen TTR1016F driven through its boxes and search button. SetUp() stores six jobs whose
// numbers, billing dates and teams place them inside or outside the period, the kind and the team
// being searched. The screen tests call restricted() before they build the form, because the form
// already shows the session's team once it is constructed. That session is shared state, so
// TearDown() clears the own-team flag.
class BilledUnbilledTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeBrand("A0001", "001", "한빛");
        // Team 2000/2100 plans and produces the first job, is the PD of the second.
        job("G201601001", "A0001", "", 0, 100000, {"2000", "2100", "2000", "2100", "", ""});
        job("G201601002", "A0001", "", 0, 0, {"1000", "1100", "1000", "1100", "2000", "2100"});
        // Team 2100 holds no role here, so the job appears in a search without a team and drops
        // out of the team's own list.
        job("G201602001", "A0002", "", 0, 0, {"1000", "1100", "1000", "1100", "", ""});
        job("G201603001", "A0002", "2016-03-10", 800000, 300000, {"2000", "2100", "1000", "1100", "", ""});
        // Unbilled and held by team 2100, so only its number's month, 201512, keeps it out of the
        // lists from 201601 on.
        job("G201512001", "A0001", "", 0, 0, {"2000", "2100", "1000", "1100", "", ""});
        // Billed one day past the end of March. Its number's month, 201602, is inside the period,
        // so the unbilled list has to drop it for its billing date.
        job("G201602002", "A0001", "2016-04-01", 5000, 0, {"2000", "2100", "1000", "1100", "", ""});
        // Updates the whole table, so it has to come after the job() calls.
        Db::exec("UPDATE tr110t SET ga_desc = 'desc ' || ga_krno");
        Db::exec("UPDATE tr110t SET ga_gagj = 'Y', ga_gjm3 = 500000, ga_gjd1 = '2016-01-05' WHERE ga_krno = 'G201601001'");
        // With both dates set the report shows ga_gjd3, here 2016-01-20; the first job has only
        // ga_gjd1 and shows that.
        Db::exec("UPDATE tr110t SET ga_gjm3 = 300000, ga_gjd1 = '2016-01-10', ga_gjd3 = '2016-01-20' WHERE ga_krno = 'G201601002'");
        Db::exec("UPDATE tr110t SET ga_gjm3 = 100000 WHERE ga_krno = 'G201602001'");
    }
    void TearDown() override
    {
        PublicVar().SessionOwnTeam.clear();
        ProdDbTest::TearDown();
    }
    // An empty cgdt leaves the job unbilled. The teams are read by position up to index 5, so the
    // list needs six entries, with empty strings for a role no team holds.
    static void job(const char *krno, const char *clcd, const char *cgdt, double cgmt, double wjmt, const QStringList &teams)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.cgdt = QString::fromLatin1(cgdt);
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        s.aebn = teams[0], s.aetm = teams[1], s.crbn = teams[2], s.crtm = teams[3], s.pdbn = teams[4], s.pdtm = teams[5];
        makeJob(s);
    }
    // Puts seven text columns before four amounts, the order the expected lists follow. A null
    // text becomes "-" while the blanks of a subtotal row stay " ", so the two can be told apart;
    // a null amount reads as 0.
    static QStringList row(const LevelReport::TTable &t, int r)
    {
        QStringList out;
        for (const char *f : {"JOBNO", "CLCD", "CLNM", "SRT", "NEYG", "GAGJ", "GJDT"})
            out << (t.value(r, QString::fromLatin1(f)).isNull() ? QStringLiteral("-") : t.value(r, QString::fromLatin1(f)).toString());
        for (const char *f : {"GJMT", "CGMT", "WJMT", "NSMT"})
            out << QString::number(t.value(r, QString::fromLatin1(f)).toDouble(), 'f', 0);
        return out;
    }
    // The ASSERT leaves only this helper, not the calling test, but it keeps want[r] within its
    // bounds when the row counts differ.
    static void expectRows(const LevelReport::TTable &t, const QList<QStringList> &want)
    {
        ASSERT_EQ(t.rowCount(), want.size());
        for (int r = 0; r < t.rowCount(); ++r)
            EXPECT_EQ(row(t, r).join('|').toStdString(), want[r].join('|').toStdString()) << r;
    }
    static void setPeriod(TTR1016F &f)
    {
        f.ac_year->setEditText("2016");
        f.ac_mnth->setEditText("01");
        f.ac_year2->setEditText("2016");
        f.ac_mnth2->setEditText("03");
    }
    // The "Y" flag ties the user to the team. With empty codes the limit still holds but matches
    // no job, so the search gives nothing instead of everything.
    static void restricted(const char *bncd, const char *tmcd)
    {
        TestSupport::loginAs("300001", "", "박팀원");
        TPublicVar &pv = PublicVar();
        pv.SessionOwnTeam = "Y";
        pv.SessionBncd = QString::fromLatin1(bncd);
        pv.SessionTmcd = QString::fromLatin1(tmcd);
        pv.SessionTmnm = QStringLiteral("제작1팀");
    }
};

// The last amount is CGMT less WJMT: 0 - 100000 = -100000.
const QStringList kJob1 = {"G-2016-01-001", "A0001", "한빛상사", "1", "desc G201601001", "Y", "2016-01-05", "500000", "0", "100000", "-100000"};
const QStringList kJob2 = {"G-2016-01-002", "A0001", "한빛상사", "1", "desc G201601002", "-", "2016-01-20", "300000", "0", "0", "0"};

TEST_F(BilledUnbilledTest, UnbilledByTheirNumbersMonthBilledByTheirDate)
{
    TR1016::TFilter f;
    f.jobs.unbilled = true;
    // Unbilled jobs are bounded by year and month as they stand in the job number: G201601001
    // counts as 201601.
    f.jobs.from = QStringLiteral("201601");
    f.jobs.to = QStringLiteral("201603");
    // Registered before the period, or billed after it: left out.
    expectRows(TR1016::rows(f),
               {kJob1, kJob2, {" ", "A0001", "한빛상사", "2", "[광고주계]", " ", " ", "800000", "0", "100000", "-100000"},
                {"G-2016-02-001", "A0002", "가람식품", "1", "desc G201602001", "-", "-", "100000", "0", "0", "0"},
                {" ", "A0002", "가람식품", "2", "[광고주계]", " ", " ", "100000", "0", "0", "0"},
                {" ", "zzzzz", "-", "3", "[전 체 계]", " ", " ", "900000", "0", "100000", "-100000"}});
    f.jobs.unbilled = false;
    // Billed jobs are bounded by full dates: 2016-03-10 is inside, 2016-04-01 is not. The same
    // filter is reused, so the kind and both bounds must change together.
    f.jobs.from = QStringLiteral("2016-01-01");
    f.jobs.to = QStringLiteral("2016-03-31");
    const LevelReport::TTable t = TR1016::rows(f);
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(row(t, 0)[0], "G-2016-03-001");
    // mid(7) skips the text columns. No estimate amount was stored for this job, hence 0, and
    // 800000 - 300000 = 500000.
    EXPECT_EQ(row(t, 2).mid(7), (QStringList{"0", "800000", "300000", "500000"}));
}

TEST_F(BilledUnbilledTest, RestrictedUserSeesTheOwnTeamsJobsOnceAndCannotChangeTheTeam)
{
    restricted("2000", "2100");
    {
        TTR1016F f;
        EXPECT_EQ(f.ac_tmcd->text(), "2100");
        EXPECT_EQ(f.ac_tmnm->text(), "제작1팀");
        EXPECT_EQ(f.ac_bncd->text(), "2000");
        EXPECT_FALSE(f.ac_tmcd->isEnabled());
        EXPECT_FALSE(f.ac_bncd->isEnabled());
        // What the disabled fields were made to show does not count.
        f.ac_tmcd->setText("1100");
        f.ac_bncd->setText("1000");
        setPeriod(f);
        f.ProBTN->click();
        TGridView *v = f.View1;
        // Two jobs, the advertiser's subtotal and the total. The first job matches the team in two
        // roles and still gives one row.
        ASSERT_EQ(v->rowCount(), 4);
        EXPECT_EQ(v->value(0, "JOBNO").toString(), "G-2016-01-001");
        EXPECT_EQ(v->value(1, "JOBNO").toString(), "G-2016-01-002");
        // The footer adds job rows only: 500000 + 300000. Counting the subtotal and total rows as
        // well would give 2400000.
        EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("GJMT")).toDouble(), 800000);
    }
    // An empty own team gives no rows, whatever the fields.
    restricted("", "");
    {
        TTR1016F f;
        setPeriod(f);
        TestMessages::clear();
        f.ProBTN->click();
        EXPECT_EQ(f.View1->rowCount(), 0);
        EXPECT_EQ(TestMessages::texts(), QStringList{"조회결과가 없습니다."});
    }
}

TEST_F(BilledUnbilledTest, AdministratorPicksATeamAndPrints)
{
    restricted("2000", "2100");
    // Level "A" outranks the own-team flag set just before: the team box is enabled and starts
    // empty.
    PublicVar().SessionLevel = "A";
    TTR1016F f;
    f.resize(1500, 500);
    EXPECT_TRUE(f.ac_tmcd->isEnabled());
    EXPECT_EQ(f.ac_tmcd->text(), "");
    setPeriod(f);
    f.ProBTN->click();
    EXPECT_EQ(f.View1->rowCount(), 6);
    // A team needs its division: editing the code clears it, and then every job is listed.
    f.ac_bncd->setText("2000");
    f.ac_tmcd->setText("2100");
    EXPECT_EQ(f.ac_bncd->text(), "");
    f.ProBTN->click();
    EXPECT_EQ(f.View1->rowCount(), 6);
    // The division is set after the team code, since a change of the code clears it. The four rows
    // are the team's two jobs, the subtotal and the total.
    f.ac_bncd->setText("2000");
    f.ProBTN->click();
    EXPECT_EQ(f.View1->rowCount(), 4);

    // The period's caption follows the kind.
    EXPECT_EQ(f.periodLabel->text(), "의뢰년월");
    f.ac_kubn->setCurrentText("청구");
    f.show();
    QApplication::setActiveWindow(&f);
    // The caption is read after focus has entered the kind box and left it again; Qt delivers such
    // focus changes only to a window that is shown and active.
    f.ac_kubn->setFocus();
    f.ac_year->setFocus();
    EXPECT_EQ(f.periodLabel->text(), "청구년월");
    f.ac_kubn->setCurrentText("미청구");
    f.ac_kubn->setFocus();
    f.ac_year->setFocus();
    EXPECT_EQ(f.periodLabel->text(), "의뢰년월");
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1016F.png")));

    ASSERT_TRUE(installReport("TR1016FR"));
    // Counts the hook's calls; without the check at the end, a print that never reached the hook
    // would skip its expectations unnoticed.
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "미청구현황 조회");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(의뢰기간: 2016.01~2016.03)");
        EXPECT_EQ(p.find("FR_kubn")->text, "청구구분: 미청구      조회광고주: 전체광고주");
        EXPECT_TRUE(p.texts().contains("800,000 ")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1016FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    // The hook refers to the local counter, so it must be gone before the test returns.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
}

} // namespace
