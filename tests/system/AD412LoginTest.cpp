// An entry added on the my-menu screen, tried as the new user would: at his next login it is
// in the main window's personal menu and opens its screen.

#include "tests/core/LoginTestFixture.h"

#include "core/LoginP.h"
#include "core/Main.h"
#include "core/grid/Grid.h"
#include "system/AD412P.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Follows one user through two logins: the first finds no personal menu entry, the my-menu form
// then saves one, and the second finds it and opens its screen. Both logins go through the real
// login form after PublicVar is reset, so nothing of the former session carries over.
void ad412Login(const char *id, const char *pass)
{
    PublicVar().reset();
    TADLoginF login;
    login.ac_id->setText(id);
    login.ac_pass->setText(pass);
    login.PassBtn->click();
    ASSERT_TRUE(login.succeeded()) << TestMessages::texts().join(" | ").toStdString();
}

// Finds the first entry with exactly this caption. -1 stands for "not in the menu" and is asserted
// as such before the second login.
int ad412MenuIndex(QComboBox *menu, const QString &caption)
{
    for (int i = 0; i < menu->count(); ++i)
        if (menu->itemText(i) == caption)
            return i;
    return -1;
}

TEST_F(LoginDbTest, AMyMenuEntryShowsAtTheNextLoginAndOpensItsScreen)
{
    LoginFixture::setOptions("Y");
    LoginFixture::makeAccount("lee", "1002", "pw2", {}, "이사원");
    LoginFixture::makeUserRights("1002", {"ad_med"});
    // The user needs two rights: one for the my-menu screen, with insert, and one for AD404F,
    // which puts that screen in its list.
    LoginFixture::makeFormRight("1002", "AD412F", "Z", "412", "1", {"ad_inse"});
    LoginFixture::makeFormRight("1002", "AD404F", "Z", "404", "2", {});
    Db::exec("DELETE FROM adform");
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('Z', 'AD404F', '권한보기', '2', '404')");
    ad412Login("lee", "pw2");
    EXPECT_EQ(ad412MenuIndex(main->MyMenu, "내권한"), -1);
    {
        TAD412F f;
        f.show();
        const int rec = f.View1->locate({"FMNM"}, {"AD404F"});
        ASSERT_GE(rec, 0) << "his own screen rights are listed";
        f.ScreenClick(rec);
        f.ac_titl->setText("내권한");
        TestMessages::clear();
        TValueList none;
        f.ReceiveMsg("SAVE", none);
        ASSERT_EQ(TestMessages::texts(), QStringList({"입력 되었습니다"}));
    }
    EXPECT_EQ(ad412MenuIndex(main->MyMenu, "내권한"), -1) << "the menu is filled once after login";

    // A new window takes the place of the old one, whose menu has already been filled.
    main = std::make_unique<TfrmMain>();
    ad412Login("lee", "pw2");
    const int index = ad412MenuIndex(main->MyMenu, "내권한");
    ASSERT_GE(index, 0);
    // The entry carries form name and module as "AD404F/Z"; choosing it must lead to that screen.
    EXPECT_EQ(main->MyMenu->itemData(index).toString(), "AD404F/Z");
    TestMessages::clear();
    main->chooseMyMenu(index);
    EXPECT_EQ(main->activeClassName(), "TAD404F") << TestMessages::texts().join(" | ").toStdString();
}

} // namespace
