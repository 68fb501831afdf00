// A new company database knows every screen of the menu: the creation script registers
// them, the rights screens list them from the first login, and a right granted on one is
// used by the employee at once. Registering again only adds what is missing.

#include "tests/core/LoginTestFixture.h"

#include "core/LoginP.h"
#include "core/Main.h"
#include "core/MenuTree.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "system/AD402P.h"
#include "system/AD403P.h"
#include "system/ScreenRegistry.h"
#include "system/StaffList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <map>
#include <set>

namespace {

using Key = std::pair<QString, QString>; // module code, form name

// Every (module, form name) -> menu code the navigation trees open, read from the trees.
std::map<Key, int> menuScreens()
{
    std::map<Key, int> out;
    const auto &panels = MenuTree::panels();
    for (size_t i = 0; i < panels.size(); ++i) {
        const QString kubn = i == 8 ? QStringLiteral("Z") : QString::number(i);
        for (const auto &g : panels[i].groups)
            for (const auto &e : g.entries) {
                const MenuTree::Target t = MenuTree::dispatchTarget(e.code);
                if (t.kind != MenuTree::OpenKind::None)
                    out.emplace(Key{kubn, t.className.mid(1)}, e.code);
            }
    }
    return out;
}

std::map<Key, QString> registryIn(QSqlDatabase db, QString *error = nullptr)
{
    std::map<Key, QString> out;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid, COALESCE(ad_stat, '') FROM adform"))) {
        if (error)
            *error = q.lastError().text();
        return out;
    }
    while (q.next())
        out[{q.value(0).toString(), q.value(1).toString()}] =
            QStringList{q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}.join('|');
    return out;
}

TEST_F(LoginDbTest, TheCreationScriptRegistersEveryScreenOfTheMenuAndTheRightsScreensListThem)
{
    const std::map<Key, int> menu = menuScreens();
    ASSERT_GT(menu.size(), 200u);
    const std::map<Key, QString> registry = registryIn(Db::conn());
    ASSERT_EQ(registry.size(), menu.size());
    for (const auto &[key, code] : menu) {
        SCOPED_TRACE((key.first + "/" + key.second).toStdString());
        ASSERT_TRUE(registry.count(key));
        const QStringList row = registry.at(key).split('|');
        EXPECT_FALSE(row[0].isEmpty());                // the menu's caption
        EXPECT_EQ(row[1], "1");                        // every right can be granted
        EXPECT_EQ(row[2], QString::number(code));      // the menu code the trees are pruned by
        EXPECT_EQ(row[3], "");                         // in use
    }
    // Captions as the trees give them, in the module of the tree.
    EXPECT_EQ(registry.at({"0", "Tr120F"}).section('|', 0, 0), "견적서관리");
    EXPECT_EQ(registry.at({"Z", "AD409F"}).section('|', 0, 0), "DataBase BackUp");
    EXPECT_EQ(registry.at({"1", "ME251F"}).section('|', 0, 0), "매체코드등록");
    EXPECT_EQ(registry.at({"6", "ME251F"}).section('|', 0, 0), "매체코드등록");
    EXPECT_EQ(registry.at({"Z", "SRConfigF"}).section('|', 0, 0), "환경설정");

    TestSupport::loginAs("0001", "A", "관리자");
    // The registry screen shows them all.
    TAD402F reg;
    EXPECT_EQ(reg.View1->rowCount(), int(menu.size()));
    // The permission screen lists, module by module, every screen of that module's tree.
    TAD403F f;
    std::set<Key> listed;
    for (int i = 0; i < f.Sfmku->count(); ++i) {
        f.Sfmku->setCurrentIndex(i);
        f.ReloadScreens();
        for (int r = 0; r < f.View1->rowCount(); ++r)
            listed.insert({f.View1->value(r, "KUBN").toString(), f.View1->value(r, "FMNM").toString()});
    }
    std::set<Key> all;
    for (const auto &[key, code] : menu)
        all.insert(key);
    EXPECT_EQ(listed, all);
}

int entriesOf(QTreeWidget *t, QList<int> *codes)
{
    int n = 0;
    for (int g = 0; g < t->topLevelItemCount(); ++g)
        for (int e = 0; e < t->topLevelItem(g)->childCount(); ++e) {
            ++n;
            *codes << t->topLevelItem(g)->child(e)->data(0, Qt::UserRole).toInt();
        }
    return n;
}

TEST_F(LoginDbTest, ARightGrantedOnANewDatabaseIsUsedByTheEmployeeAtOnce)
{
    // Nothing registered by hand: the rows are the creation script's.
    LoginFixture::setOptions("Y");
    LoginFixture::makeAccount("kim", "1001", "pw1", {}, "김철수");
    {
        TestSupport::loginAs("0001", "A", "관리자");
        PublicVar().SessionSysUser = "NO";
        TAD403F f;
        f.staff->reload(false);
        f.StaffClick(f.staff->grid->locate({"SABN"}, {"1001"}));
        f.CB_vis[0]->click();
        f.ExecMenuClick();
        const int row = f.View1->locate({"FMNM"}, {"TR1011F"});
        ASSERT_GE(row, 0);
        f.ScreenClick(row);
        EXPECT_EQ(f.ac_titl->text(), "광고주별 월별 실적");
        f.CB_Fprt->click();
        f.ExecFormClick();
        ASSERT_EQ(TestMessages::texts(), QStringList({"메뉴권한이 등록 되었습니다.", "폼권한이 입력 되었습니다."}));
    }
    PublicVar().reset();
    TADLoginF login;
    login.ac_id->setText("kim");
    login.ac_pass->setText("pw1");
    login.PassBtn->click();
    ASSERT_TRUE(login.succeeded()) << TestMessages::texts().join(" | ").toStdString();

    TfrmMain main;
    // The own company, without which the main window opens no panel.
    Db::exec("DELETE FROM pe100t WHERE ad_clcd = '00000'");
    Db::exec("INSERT INTO pe100t (ad_clcd, ad_clnm) VALUES ('00000', '토바넬광고')");
    main.Params.Clear();
    main.Params.setValues("Code", "LOGINSTART");
    main.SendMsgTo("TfrmMain");
    // The production tree keeps exactly the granted screen, under its menu code.
    QList<int> codes;
    EXPECT_EQ(entriesOf(main.tree("TreeTRA"), &codes), 1);
    EXPECT_EQ(codes, QList<int>({1011}));
    // Its buttons follow the right: print only, the rest of what the screen asks taken away.
    int flags[6] = {1, 1, 1, 1, 1, 1};
    Rights::filterButtons("TR1011F", flags);
    EXPECT_EQ(std::vector<int>(flags, flags + 6), std::vector<int>({0, 0, 1, 0, 1, 0}));
}

TEST_F(LoginDbTest, RegisteringAgainAddsOnlyTheMissingScreensAndKeepsTheCompanysRows)
{
    const int all = int(MenuTree::screens().size());
    // The company's own changes: a title and kind edited, a screen taken out of use, one
    // registered under other capitals, one deleted, one of its own.
    Db::exec("UPDATE adform SET ad_titl = '견적', ad_skil = '2' WHERE ad_kubn = '0' AND ad_fmnm = 'Tr120F'");
    Db::exec("UPDATE adform SET ad_stat = '*' WHERE ad_kubn = 'Z' AND ad_fmnm = 'AD409F'");
    Db::exec("DELETE FROM adform WHERE ad_kubn = '0' AND ad_fmnm = 'Tr110F'");
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('0', 'TR110F', '잡', '1', '110')");
    Db::exec("DELETE FROM adform WHERE ad_kubn = '1' AND ad_fmnm = 'ME211F'");
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('1', 'ME999F', '자체 화면', '2', '999')");
    const std::map<Key, QString> before = registryIn(Db::conn());

    int added = -1;
    QString error;
    ASSERT_TRUE(ScreenRegistry::addMenuScreens(&added, &error)) << error.toStdString();
    EXPECT_EQ(added, 1);
    std::map<Key, QString> after = registryIn(Db::conn());
    EXPECT_EQ(int(after.size()), all + 1);
    EXPECT_EQ(after.at({"1", "ME211F"}), "전파입력|1|211|");
    after.erase({"1", "ME211F"});
    EXPECT_EQ(after, before);
    EXPECT_EQ(after.count({"0", "Tr110F"}), 0u);
    ASSERT_TRUE(ScreenRegistry::addMenuScreens(&added, &error));
    EXPECT_EQ(added, 0);

    // The administrator's command on a company file: the same rows, the same respect.
    const QString file = TestSupport::newTempFolder("registry") + "/company.fdb";
    ASSERT_TRUE(QFile::copy(TestSupport::templateDatabase(), file));
    QString conn = "registryCopy";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", conn);
        db.setDatabaseName(file);
        db.setUserName("SYSDBA");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("UPDATE adform SET ad_titl = '백업' WHERE ad_kubn = 'Z' AND ad_fmnm = 'AD409F'"));
        ASSERT_TRUE(q.exec("DELETE FROM adform WHERE ad_kubn = '7'"));
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    QProcess p;
    p.start(qEnvironmentVariable("TOVANEL_SETUP"), {"--register-screens", file});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    int bus = 0;
    for (const MenuTree::Screen &s : MenuTree::screens())
        bus += s.kubn == "7";
    EXPECT_EQ(out.trimmed(), QString::number(bus) + " screens registered");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", conn);
        db.setDatabaseName(file);
        db.setUserName("SYSDBA");
        ASSERT_TRUE(db.open());
        const std::map<Key, QString> copy = registryIn(db);
        EXPECT_EQ(int(copy.size()), all);
        EXPECT_EQ(copy.at({"Z", "AD409F"}).section('|', 0, 0), "백업");
        EXPECT_EQ(copy.at({"7", "BS451F"}), "버스광고계약|1|451|");
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    // A database that cannot be opened is a failure, said so.
    p.start(qEnvironmentVariable("TOVANEL_SETUP"), {"--register-screens", file + ".none"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().startsWith("cannot open the company database"));
}

} // namespace
