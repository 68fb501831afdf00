// A right granted on the permission screen, tried as the new user would: they log in, find
// the screen in the pruned production tree and get the buttons their flags allow.

#include "tests/core/LoginTestFixture.h"

#include "core/LoginP.h"
#include "core/Main.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "system/AD403P.h"
#include "system/StaffList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Counts the entries below the top-level groups and returns the total. Entries with code 120 are
// added to *code120, which the caller has to start at 0.
int ad403LoginEntries(QTreeWidget *t, int *code120)
{
    int n = 0;
    for (int g = 0; g < t->topLevelItemCount(); ++g)
        for (int e = 0; e < t->topLevelItem(g)->childCount(); ++e) {
            ++n;
            if (t->topLevelItem(g)->child(e)->data(0, Qt::UserRole).toInt() == 120)
                ++*code120;
        }
    return n;
}

TEST_F(LoginDbTest, ARightGrantedOnThePermissionScreenOpensTheScreenAtTheNextLogin)
{
    LoginFixture::setOptions("Y");
    LoginFixture::makeAccount("kim", "1001", "pw1", {}, "김철수");
    // The registry is left with two screens, and only Tr120F gets a right. TR101F is there to be
    // pruned from the tree.
    Db::exec("DELETE FROM adform");
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('0', 'Tr120F', '견적서관리', '1', '120')");
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('0', 'TR101F', '제작의뢰', '1', '101')");
    {
        // The administrator's part has a block of its own, so the permission screen is destroyed
        // before the session is reset for the new user.
        TestSupport::loginAs("0001", "A", "관리자");
        PublicVar().SessionSysUser = "NO";
        TAD403F f;
        f.staff->reload(false);
        f.StaffClick(f.staff->grid->locate({"SABN"}, {"1001"}));
        f.CB_vis[0]->click();
        f.ExecMenuClick();
        f.ScreenClick(f.View1->locate({"FMNM"}, {"Tr120F"}));
        f.CB_Fint->click();
        f.CB_Fprt->click();
        f.ExecFormClick();
        ASSERT_EQ(TestMessages::texts(), QStringList({"메뉴권한이 등록 되었습니다.", "폼권한이 입력 되었습니다."}));
    }
    // Clears the administrator's session, so that what follows rests on kim's own login.
    PublicVar().reset();
    TADLoginF login;
    login.ac_id->setText("kim");
    login.ac_pass->setText("pw1");
    login.PassBtn->click();
    ASSERT_TRUE(login.succeeded()) << TestMessages::texts().join(" | ").toStdString();
    // The login id is kim, but the right was granted to staff number 1001, so the session must
    // carry that number.
    EXPECT_EQ(PublicVar().SessionSabn, "1001");

    TfrmMain main;
    Db::exec("DELETE FROM pe100t WHERE ad_clcd = '00000'");
    Db::exec("INSERT INTO pe100t (ad_clcd, ad_clnm) VALUES ('00000', '토바넬광고')");
    main.Params.Clear();
    main.Params.setValues("Code", "LOGINSTART");
    main.SendMsgTo("TfrmMain");
    int found = 0;
    // Two screens are registered and one entry is expected; found then shows that it is the one
    // with code 120.
    EXPECT_EQ(ad403LoginEntries(main.tree("TreeTRA"), &found), 1);
    EXPECT_EQ(found, 1);
    // All six flags start at 1, so each 0 in the result was turned off by filterButtons(): here
    // the fourth and the sixth.
    int flags[6] = {1, 1, 1, 1, 1, 1};
    Rights::filterButtons("Tr120F", flags);
    EXPECT_EQ(std::vector<int>(flags, flags + 6), std::vector<int>({1, 1, 1, 0, 1, 0}));
}

} // namespace
