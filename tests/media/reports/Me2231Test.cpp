// Advertiser performance by team over the fixture of every kind: placements under division,
// team, advertiser and brand, the totals per advertiser within a team, per team, per division
// and over all after what they sum, the team filter (without division totals), and the own-team
// rule for users outside administration.

#include "tests/media/reports/MediaPerformanceFixture.h"

#include "core/Paths.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "core/report/Report.h"
#include "media/reports/ME2231P.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace MediaPerformance;

namespace {

// "BNCD|TMCD|CLCD|BRCD|MEKB|SRT|BILLING|SUSU|BRNM" per row.
QStringList me2231Lines(const LevelReport::TTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << QStringList{t.value(r, "BNCD").toString(), t.value(r, "TMCD").toString(), t.value(r, "CLCD").toString(),
                           t.value(r, "BRCD").toString(), t.value(r, "MEKB").toString(), t.value(r, "SRT").toString(),
                           MediaPerformanceTest::num(t.value(r, "BILLING")), MediaPerformanceTest::num(t.value(r, "SUSU")),
                           t.value(r, "BRNM").toString()}
                   .join('|');
    return out;
}

using Me2231Test = MediaPerformanceTest;

TEST_F(Me2231Test, TotalsFollowWhatTheySum)
{
    const QStringList expected = {
        // Team 11: the advertiser's rows without a brand first, then its brands.
        "10|11|A0001||7|1|1500|150|", "10|11|A0001||8|1|1100|110|", "10|11|A0001||A|1|7000|50000|",
        "10|11|A0001|001|1|1|1000|100|봄신상", "10|11|A0001|001|2|1|2000|200|봄신상", "10|11|A0001|002|4|1|4000|400|여름",
        "10|11|A0001|xxx|A|2|16600|50960|<광고주계>", "10|11|xxxxx||A|3|16600|50960|<팀   계>",
        // The same advertiser in a second team gets its total there too.
        "10|12|A0001||3|1|3000|300|", "10|12|A0001|xxx|3|2|3000|300|<광고주계>",
        // A broadcast row of another kind value counts in every total.
        "10|12|A0002|||1|300|30|", "10|12|A0002||1|1|5000|500|", "10|12|A0002||3|1|800|80|", "10|12|A0002||4|1|700|70|",
        "10|12|A0002||A|1|3000|30|", "10|12|A0002|009|A|1|400|40|", "10|12|A0002|xxx|A|2|10200|750|<광고주계>",
        "10|12|xxxxx||A|3|13200|1050|<팀   계>",
        "10|xxxx|xxxxx|||8|29800|52010|<본부계>",
        // Digital with the markup; the media-agency fee negated.
        "20|21|A0002||9|1|50000|10000|", "20|21|A0002|005|9|1|60000|12000|", "20|21|A0002|xxx|9|2|110000|22000|<광고주계>",
        "20|21|A0003||A|1|20000|-100000|", "20|21|A0003|xxx|A|2|20000|-100000|<광고주계>",
        "20|21|xxxxx||A|3|130000|-78000|<팀   계>", "20|xxxx|xxxxx|||8|130000|-78000|<본부계>",
        "xxxx|xxxx|xxxxx||x|9|159800|-25990|<전체계>"};
    const LevelReport::TTable t = TME2231F::rows(mpFilter(), {}, {});
    EXPECT_EQ(me2231Lines(t).join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_EQ(t.value(0, "MENM").toString(), "강남역 전광판"); // outdoor: the medium's own name
    EXPECT_EQ(t.value(0, "BNNM").toString(), "매체본부");
    EXPECT_EQ(t.value(0, "TMNM").toString(), "매체1팀");
    EXPECT_EQ(t.value(19, "MSNM").toString(), "라온렙"); // digital through its rep company
    EXPECT_EQ(t.value(6, "TMNM").toString(), "매체1팀");
    EXPECT_EQ(t.value(6, "CLNM").toString(), "한빛상사");
    EXPECT_TRUE(t.value(7, "CLNM").toString().isEmpty());
    EXPECT_TRUE(t.value(26, "BNNM").toString().isEmpty());
}

TEST_F(Me2231Test, TeamAndAdvertiserFilters)
{
    struct {
        const char *what;
        QString bncd, tmcd, clcd;
        QStringList rows; // TMCD:CLCD:SRT:BILLING of the total rows
    } cases[] = {
        // A team: no division totals, the grand total is the team's.
        {"team 12", "10", "12", "", {"12:A0001:2:3000", "12:A0002:2:10200", "12:xxxxx:3:13200", "xxxx:xxxxx:9:13200"}},
        // A team typed without its look-up leaves the division empty: placements without one.
        {"team without division", "", "12", "", {}},
        {"advertiser in two teams", "", "", "A0001",
         {"11:A0001:2:16600", "11:xxxxx:3:16600", "12:A0001:2:3000", "12:xxxxx:3:3000", "xxxx:xxxxx:8:19600",
          "xxxx:xxxxx:9:19600"}},
        {"nothing", "", "", "A9999", {}},
    };
    for (const auto &c : cases) {
        MediaReport::TFilter f = mpFilter();
        f.clcd = c.clcd;
        const LevelReport::TTable t = TME2231F::rows(f, c.bncd, c.tmcd);
        QStringList got;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "SRT").toString() != "1")
                got << QStringList{t.value(r, "TMCD").toString(), t.value(r, "CLCD").toString(), t.value(r, "SRT").toString(),
                                   num(t.value(r, "BILLING"))}
                           .join(':');
        EXPECT_EQ(got, c.rows) << c.what << ": " << got.join(' ').toStdString();
    }
}

TEST_F(Me2231Test, OrdinaryUserSeesHisTeamAndManagersEveryTeam)
{
    TPublicVar &pv = PublicVar();
    // An ordinary user of team 12: the boxes hold his team and stay shut; so does his search.
    TestSupport::loginAs("1002", "", "김매체");
    pv.SessionBncd = "10";
    pv.SessionTmcd = "12";
    pv.SessionTmnm = "매체2팀";
    pv.SessionMem.clear();
    {
        TME2231F f;
        EXPECT_EQ(f.ac_tmcd->text() + "/" + f.ac_tmnm->text() + "/" + f.ac_bncd->text(), "12/매체2팀/10");
        EXPECT_FALSE(f.ac_tmcd->isEnabled() || f.ac_bncd->isEnabled() || f.ac_tmnm->isEnabled());
        TValueList p;
        p.setValues("TMCD", "11");
        p.setValues("TMNM", "매체1팀");
        p.setValues("BNCD", "10");
        f.ReceiveMsg("VTMCD0", p);
        EXPECT_EQ(f.ac_tmcd->text(), "12");
        f.ac_mekb->clickItem(0);
        mpPeriod(f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
        f.ProBTN->click();
        const LevelReport::TTable &t = f.table();
        ASSERT_GT(t.rowCount(), 0);
        for (int r = 0; r < t.rowCount(); ++r)
            EXPECT_TRUE(t.value(r, "TMCD").toString() == "12" || t.value(r, "SRT").toString() == "9") << r;
    }
    // A media manager starts with empty boxes and sees every team.
    pv.SessionMem = "mem";
    {
        TME2231F f;
        EXPECT_TRUE(f.ac_tmcd->text().isEmpty());
        EXPECT_TRUE(f.ac_tmcd->isEnabled() && f.ac_bncd->isEnabled());
        f.ac_mekb->clickItem(0);
        mpPeriod(f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
        f.ProBTN->click();
        EXPECT_EQ(f.table().rowCount(), 27);
        // A team looked up on Enter fills its division; an unknown one says so.
        f.ac_tmcd->setText("21");
        enter(f.ac_tmcd);
        EXPECT_EQ(f.ac_bncd->text() + "/" + f.ac_tmnm->text(), "20/디지털팀");
        f.ac_tmcd->setText("77");
        TestMessages::clear();
        enter(f.ac_tmcd);
        EXPECT_EQ(TestMessages::texts(), QStringList{"팀코드가 없습니다."});
    }
    pv.SessionMem.clear();

    // The administrator and the maintenance login, as the media manager, start open.
    TConfigFile::setValue("install", "maintenanceuserid", "maint");
    // An account that merely carries the maintenance login's identifier is an ordinary user.
    struct {
        const char *id, *level;
        bool own, maintenance;
    } users[] = {{"1002", "", true, false}, {"1002", "A", false, false}, {"maint", "", false, true}, {"maint", "", true, false}};
    for (const auto &u : users) {
        if (u.maintenance)
            TestSupport::loginAsMaintenance(u.id);
        else
            TestSupport::loginAs(u.id, u.level);
        pv.SessionTmcd = "12";
        EXPECT_EQ(TME2231F::ownTeamOnly(), u.own) << u.id << " " << u.level;
        TME2231F f;
        EXPECT_EQ(f.ac_tmcd->text().isEmpty(), !u.own) << u.id;
    }
    TConfigFile::setValue("install", "maintenanceuserid", "");
}

TEST_F(Me2231Test, PrintsTheApprovalBoxesAndTheSearch)
{
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_list) VALUES ('43', '담당,팀장,국장')");
    TME2231F f;
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주세요.", "처리할 내용이 없습니다."}));
    f.ac_mekb->clickItem(1);
    f.ac_mekb->clickItem(7);
    f.ac_mekb->clickItem(8);
    mpPeriod(f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
    f.ac_clcd->setText("A0002");
    enter(f.ac_clcd);
    EXPECT_EQ(f.ac_clnm->text(), "가람식품");
    f.ProBTN->click();
    TGridView *v = f.View1;
    // The footer adds the placements and matches the grand total row.
    const LevelReport::TTable &t = f.table();
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("BILLING")).toDouble(), t.value(t.rowCount() - 1, "BILLING").toDouble());
    // Every total in the totals' colour.
    TGridModel *m = v->model();
    const int name = v->columnIndex("CLNM");
    for (int r = 0; r < t.rowCount(); ++r) {
        const QVariant back = m->data(m->index(r, name), Qt::BackgroundRole);
        if (t.value(r, "SRT").toString() == "1")
            EXPECT_FALSE(back.isValid()) << r;
        else
            EXPECT_EQ(back.value<QBrush>().color(), TfrmRs::style("sumColor2").color) << r;
    }
    f.resize(1300, 600);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME2231F.png")));
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "팀별 광고주 실적조회");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(조회월: 2024.02~2024.02)");
        EXPECT_EQ(p.find("FR_kbnm")->text, "매체구분: 전파,디지털,AOR");
        EXPECT_EQ(p.find("FR_sesrch")->text, "조회광고주: 가람식품   조회팀: 전체 팀");
        EXPECT_EQ(p.find("RM_6")->text, "국장");
        EXPECT_EQ(p.find("RM_2")->text, "팀장");
        EXPECT_EQ(p.find("RM_1")->text, "담당");
        EXPECT_TRUE(p.texts().contains("<전체계>"));
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile("ME2231F.pdf")));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ME2231F-print.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
}

} // namespace
