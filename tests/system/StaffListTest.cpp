// The staff list of the permission screens: the menu-rights mark and the screen-right count.

#include "tests/system/SystemFixture.h"

#include "core/grid/Grid.h"
#include "system/StaffList.h"

#include <QLineEdit>

namespace {

using namespace SystemFixture;

// Compares two employees who differ in what the rights columns read: one has a menu row, two
// screen rights and a registered team, the other none of these. The list is narrowed by a typed
// name, then reloaded whole, and last reloaded onto one employee number, where an unknown number
// must give false.
class StaffListTest : public SystemDbTest
{
};

TEST_F(StaffListTest, RightsColumnsMarkTheMenuRowAndCountTheScreenRights)
{
    makeTeam("1000", "1100", "영업1팀");
    makeEmployee("1001", "김철수");
    makeEmployee("1002", "이영희", "1000", "9999"); // a team that is not registered
    makeMenuRights("1001", {"ad_tra"});
    makeFormRight("1001", "TR120F", "0");
    makeFormRight("1001", "TR130F", "0", "130");
    TStaffList list(StaffList::TExtra::Rights);
    EXPECT_EQ(list.grid->rowCount(), 0) << "empty until asked";
    list.Sname->setText("김");
    ASSERT_EQ(list.grid->rowCount(), 1);
    // Typing 김 has narrowed the list to 1001; this reload must bring 1002 back, or the second
    // locate would have no row to compare.
    list.reload(false);
    ASSERT_EQ(list.grid->rowCount(), 2);
    const int kim = list.grid->locate({"SABN"}, {"1001"}), lee = list.grid->locate({"SABN"}, {"1002"});
    EXPECT_EQ(list.grid->value(kim, "MENU").toString(), "OK");
    EXPECT_EQ(list.grid->value(kim, "CNT").toInt(), 2);
    EXPECT_EQ(list.grid->value(kim, "TMNM").toString(), "영업1팀");
    EXPECT_EQ(list.grid->value(lee, "MENU").toString(), "");
    EXPECT_EQ(list.grid->value(lee, "CNT").toInt(), 0);
    EXPECT_EQ(list.grid->value(lee, "TMNM").toString(), "") << "outer join on the team";
    EXPECT_EQ(list.grid->value(lee, "TMCD").toString(), "9999");
    EXPECT_TRUE(list.reloadAndLocate("1002"));
    EXPECT_EQ(list.grid->focusedRecord(), list.grid->locate({"SABN"}, {"1002"}));
    EXPECT_FALSE(list.reloadAndLocate("7777"));
}

} // namespace
