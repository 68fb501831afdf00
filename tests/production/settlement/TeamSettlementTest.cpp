// The own-team settlement inquiry: jobs in which the team has any of the three roles, the
// "0000" team that sees all, the inquiry's own rate rule, the lines with their tax values,
// and the employee field shown only to administrators and production managers.

#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "production/settlement/TeamSettlement.h"
#include "production/settlement/Tr142P.h"
#include "tests/production/ProductionFixture.h"

#include <QComboBox>
#include <QLineEdit>

using namespace ProdTest;

namespace {

// Gives each test three jobs of January 2024 that differ in the team codes of their roles. The
// session's team has a role in 001 and 002 but in none of 003, so only a list without the team
// limit reaches three.
class TeamSettlementTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeClient("A0001", U("한빛상사"));
        makeCode("3", "2100", U("촬영"), U("촬영비"));
        makeCode("3", "9000", U("수수료"), U("대행수수료"));
        TJobSpec planner{"G202401001"};
        TJobSpec pdOnly{"G202401002", "2000", "2100", "2000", "2100", "1000", "1100"};
        TJobSpec other{"G202401003", "2000", "2100", "2000", "2100"};
        for (const auto &s : {planner, pdOnly, other})
            makeJob(s);
        // The UPDATEs come after makeJob because one that matches no row changes nothing and
        // raises no error. They set up the rates read later: 002 gives (-1000000 - 500000) /
        // -1000000 = 150 percent, and 001 has cost but no bill.
        Db::exec("UPDATE tr110t SET ga_cgmt = -1000000, ga_wjmt = 500000 WHERE ga_krno = 'G202401002'");
        Db::exec("UPDATE tr110t SET ga_cgmt = 0, ga_wjmt = 300000 WHERE ga_krno = 'G202401001'");
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_amnt, gc_vtkb, gc_vamt, gc_clcd) VALUES "
                 "('G202401002', '0', '2100', '01', 1000000, :p_v, 100000, 'A0001')",
                 {{":p_v", U("부")}});
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_amnt, gc_clcd) VALUES ('G202401002', '0', '9000', '01', 50000, '')");
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_amnt) VALUES ('G202401002', '1', '2100', '01', 1)");
    }
    static QStringList listed(TTr142F &f)
    {
        // The three boxes must be filled before OpenTeamJobList reads them. Together they match
        // the front of the stored key: G, 2024 and 01 for G202401002, which the list shows as
        // G-2024-01-002.
        f.ac_tpcd->setEditText("G");
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText("01");
        f.OpenTeamJobList();
        QStringList jobs;
        for (int r = 0; r < f.View2->rowCount(); ++r)
            jobs << f.View2->value(r, "JOBNO").toString();
        return jobs;
    }
};

TEST_F(TeamSettlementTest, RateRule)
{
    struct Case {
        double billed, outsourcing, rate;
    };
    // The rate is (billed - outsourcing) / billed * 100, so 200 against 300 gives -50. A bill of
    // zero cannot be divided by: with cost it counts as -100, without cost as 0.
    for (const Case &c : {Case{1000000, 250000, 75}, Case{-1000000, 500000, 150}, Case{0, 300000, -100}, Case{0, 0, 0}, Case{200, 300, -50}})
        EXPECT_DOUBLE_EQ(TeamSettlement::Rate(c.billed, c.outsourcing), c.rate) << c.billed << " " << c.outsourcing;
}

TEST_F(TeamSettlementTest, TeamJobsInAnyRoleAndAllForTeamZero)
{
    TTr142F f;
    EXPECT_TRUE(f.NameItem->isHidden()); // an ordinary user
    EXPECT_EQ(listed(f), QStringList({"G-2024-01-002", "G-2024-01-001"}));
    EXPECT_DOUBLE_EQ(f.View2->value(0, "NSYL").toDouble(), 150.0); // a negative bill has its rate
    EXPECT_DOUBLE_EQ(f.View2->value(1, "NSYL").toDouble(), -100.0);

    f.View2CellClick(0);
    EXPECT_EQ(f.ac_ilno->text(), "002");
    ASSERT_EQ(f.View1->rowCount(), 2);
    // Three lines are stored, two under 2100 and one under 9000. The values fit a count that runs
    // on down the rows: 2, then 2 + 1 = 3.
    EXPECT_EQ(f.View1->value(0, "SU").toInt(), 2); // both revisions count
    EXPECT_EQ(f.View1->value(1, "SU").toInt(), 3);
    EXPECT_DOUBLE_EQ(f.View1->value(0, "VAMT").toDouble(), 100000.0);
    EXPECT_DOUBLE_EQ(f.View1->value(0, "GIMT").toDouble(), 1100000.0);
    // The footers cover the lines with a vendor.
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("AMNT")).toDouble(), 1000000.0);
    f.resize(1200, 600);
    f.show();
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("Tr142F.png")));

    // The session is shared by all forms, so each later part changes it first and then makes a
    // form of its own.
    PublicVar().SessionTmcd = QStringLiteral("0000");
    TTr142F all;
    EXPECT_EQ(listed(all).size(), 3);

    PublicVar().SessionTmcd.clear();
    TTr142F none;
    listed(none);
    EXPECT_TRUE(TestMessages::contains(U("팀코드가 없습니다")));
    EXPECT_EQ(none.View2->rowCount(), 0);

    // The level must be set before the form is made: the field is checked straight after
    // construction, with no list opened.
    PublicVar().SessionLevel = QStringLiteral("A");
    TTr142F admin;
    EXPECT_FALSE(admin.NameItem->isHidden());
}

} // namespace
