// One team's expense items of a year copied over the ticked teams: targets end with exactly
// the source rows, other years and the progress-cost items stay, the source keeps its own.

#include "tests/expense/ExpenseFixture.h"

#include "core/grid/Grid.h"
#include "expense/AE3641P.h"

#include <QComboBox>

using namespace ExpenseFixture;

namespace {

// Runs the team copy on one form, first through its refusals and then through a copy that
// succeeds. The focused row of the upper grid becomes the source when SourceClick reads it into
// View2, the ticks in View3 name the targets, and CopyToTeams replaces the items of those teams
// for the chosen year. The results are read straight from the tables, not from the grids, except
// for the count shown at the end.
class TeamCopyTest : public ExpenseDbTest
{
protected:
    // 1100 is the source with two items, 1200 holds a different one, and 1300 has none, so it
    // serves both as an empty source and as an empty target.
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        TestSupport::loginAs("100001", "A");
        makeItem("10100", "여비교통비");
        for (const char *i : {"10101", "10102", "10103"})
            makeItem(i, "항목");
        makeHq("1000", "영업본부");
        for (const char *t : {"1100", "1200", "1300"})
            makeTeam("1000", t, QStringLiteral("팀%1").arg(QString::fromLatin1(t)));
        assign("2025", "1000", "1100", "10101");
        assign("2025", "1000", "1100", "10102");
        assign("2025", "1000", "1200", "10103"); // replaced
        assign("2024", "1000", "1200", "10103"); // another year stays
        assign("2025", "1000", "1200", "10103", "kb021t"); // progress cost stays
    }
    // A table name cannot be a bound parameter, so it is joined into the text; year and team are
    // bound. The inner query sorts, which gives the list a fixed order to compare.
    static QString rows(const QString &table, const QString &year, const QString &tmcd)
    {
        return Db::scalar("SELECT LIST(kb_accd) FROM (SELECT kb_accd FROM " + table +
                              " WHERE kb_year = :p_y AND kb_tmcd = :p_t ORDER BY kb_accd)",
                          {{":p_y", year}, {":p_t", tmcd}})
            .toString();
    }
};

TEST_F(TeamCopyTest, TargetsEndWithExactlyTheSourceRows)
{
    TAE3641F f;
    f.ac_year->setEditText("2025");
    f.CopyToTeams();
    EXPECT_EQ(TestMessages::texts(), QStringList{"왼편 위쪽 Grid에서 배정된 팀을 클릭 해 주세요."});
    // SourceClick works on the focused record, so the focus has to be set first.
    f.View1->setFocusedRecord(f.View1->locate({"TMCD"}, {"1300"}));
    f.SourceClick();
    TestMessages::clear();
    f.CopyToTeams();
    EXPECT_EQ(TestMessages::texts(), QStringList{"왼편 위쪽 Grid에서 Click한 팀에 실제 배정된 데이터가 없습니다."});

    f.View1->setFocusedRecord(f.View1->locate({"TMCD"}, {"1100"}));
    f.SourceClick();
    ASSERT_EQ(f.View2->rowCount(), 2);
    TestMessages::clear();
    f.CopyToTeams();
    EXPECT_EQ(TestMessages::texts(), QStringList{"왼편 아래쪽 Grid에서 배정 할 팀을 Check 해 주세요"});
    // The source itself ticked among the targets keeps its rows.
    for (const char *t : {"1100", "1200", "1300"})
        f.View3->setTicked(f.View3->locate({"TMCD"}, {QString::fromLatin1(t)}), true);
    TestMessages::clear();
    f.CopyToTeams();
    // The question comes first, before the closing notice. It counts 2 source items and 3 ticked
    // teams, the source included.
    EXPECT_EQ(TestMessages::texts().value(0), "2025년 영업본부 팀1100의\r\n배정된 계정항목 2건을\r\nCheck한3개의 부서에 입력 하시겠습니까 ?");
    EXPECT_TRUE(TestMessages::contains("처리 되었습니다"));
    for (const char *t : {"1100", "1200", "1300"})
        EXPECT_EQ(rows("kb020t", "2025", QString::fromLatin1(t)), "10101,10102") << t;
    EXPECT_EQ(rows("kb020t", "2024", "1200"), "10103");
    EXPECT_EQ(rows("kb021t", "2025", "1200"), "10103");
    // The upper grid shows the new count without another search: 1300 went from no items to 2.
    EXPECT_EQ(f.View1->value(f.View1->locate({"TMCD"}, {"1300"}), "CNT").toInt(), 2);
}

} // namespace
