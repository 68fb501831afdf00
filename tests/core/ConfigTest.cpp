// The settings file through THelp and the settings form with the company options row.

#include "tests/core/LoginTestFixture.h"

#include "core/ConfigP.h"
#include "core/Help.h"
#include "core/LoginP.h"
#include "core/Main.h"
#include "tests/support/ScreenFit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>

using namespace LoginFixture;

namespace {

// Points the program folder at a fresh folder for one test, and back afterwards.
class SettingsFileTest : public ::testing::Test
{
protected:
    // The program folder's path is only named here, not created. The missing-file test counts on
    // that, and the blocked-folder test puts a plain file at this very path. The old value of the
    // variable has to be read before it is replaced, since TearDown writes it back for the tests
    // that follow.
    void SetUp() override
    {
        m_old = qgetenv("TOVANEL_HOME");
        m_home = TestSupport::newTempFolder("home") + "/prog";
        qputenv("TOVANEL_HOME", m_home.toUtf8());
    }
    void TearDown() override { qputenv("TOVANEL_HOME", m_old); }
    QString ini() const { return m_home + "/SYSTEM/config.ini"; }
    QString m_home;

private:
    QByteArray m_old;
};

TEST_F(SettingsFileTest, ReadingFromAMissingFileCreatesItAndGivesTheDefault)
{
    EXPECT_FALSE(QFile::exists(ini()));
    // Two readers look at the same absent key with opposite defaults: this one answers true,
    // F_GETBOOL_FALSE answers false. As the second still gets its own default, the first read
    // created the file without storing its default there.
    EXPECT_TRUE(THelp::F_GETBOOL("srconfigf", "ckkeyboard"));
    EXPECT_TRUE(QFile::exists(ini()));
    EXPECT_FALSE(THelp::F_GETBOOL_FALSE("srconfigf", "ckkeyboard"));
    EXPECT_EQ(THelp::F_GETINT("srconfigf", "privateupdate"), 0);
}

TEST_F(SettingsFileTest, KeysAreStoredInLowerCaseAndBooleansAsDigits)
{
    // The key is written in mixed case here and the section in mixed case on the next line. The
    // raw text then has to show lower-case keys, and 0 for false.
    THelp::F_SETBOOL("srconfigf", "CKKeyboard", false);
    THelp::F_SETINT("SRConfigF", "PrivateUpdate", 1); // sections compare without regard to case
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("ckkeyboard=0")) << text.toStdString();
    EXPECT_TRUE(text.contains("privateupdate=1")) << text.toStdString();
    // One match without regard to case means the second write joined the section of the first,
    // rather than adding another that differs only in its letters.
    EXPECT_EQ(text.count("[srconfigf]", Qt::CaseInsensitive), 1) << text.toStdString();
    EXPECT_FALSE(THelp::F_GETBOOL("SRCONFIGF", "ckKeyboard"));
    EXPECT_EQ(THelp::F_GETINT("srconfigf", "privateupdate"), 1);
}

TEST_F(SettingsFileTest, ValuesThatAreNoWholeNumberGiveTheDefault)
{
    QDir().mkpath(m_home + "/SYSTEM");
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[srconfigf]\nckkeyboard=yes\nprivateupdate=x\nother=7\n");
    f.close();
    // The text "yes" is not read as a word for true: the same stored value gives true here and
    // false from F_GETBOOL_FALSE, so each reader falls back to its own default.
    EXPECT_TRUE(THelp::F_GETBOOL("srconfigf", "ckkeyboard"));
    EXPECT_FALSE(THelp::F_GETBOOL_FALSE("srconfigf", "ckkeyboard"));
    EXPECT_EQ(THelp::F_GETINT("srconfigf", "privateupdate"), 0);
    EXPECT_TRUE(THelp::F_GETBOOL_FALSE("srconfigf", "other")); // any whole number but 0 is true
}

TEST_F(SettingsFileTest, AFolderThatCannotBeMadeIsReported)
{
    // Only the parent is made, because opening a QFile for writing does not create folders. The
    // last part of the path stays free for the blocking file.
    QDir().mkpath(QFileInfo(m_home).path());
    QFile blocker(m_home); // a file where the program folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A read is enough to fail, since reading also creates the folder and the settings file when
    // they are missing.
    EXPECT_THROW(THelp::F_GETBOOL("srconfigf", "ckkeyboard"), std::runtime_error);
}

// Gives the columns in a fixed order: closing basis, ac_gjsn, ac_kulg, ac_power, ac_jsin, ac_team,
// ac_matu, logo. An empty list means there is no '01' row. A NULL column reads as an empty string,
// so the expected lists do not tell the two apart.
QStringList optionsRow()
{
    QSqlQuery q = Db::exec("SELECT tr_dat1, tr_ret2, tr_ret3, tr_ret4, tr_ret5, tr_ret6, tr_ret7, tr_logo FROM trcont "
                           "WHERE tr_kubn = '01'");
    QStringList r;
    if (q.next())
        for (int i = 0; i < 8; ++i)
            r << q.value(i).toString();
    return r;
}

TEST_F(LoginDbTest, SettingsFormInsertsTheOptionsRow)
{
    // With no row present the form starts with neither basis chosen, and saving has to insert
    // instead of update.
    Db::exec("DELETE FROM trcont");
    TSRConfigF f;
    EXPECT_FALSE(f.dt1_1->isChecked());
    EXPECT_FALSE(f.dt1_2->isChecked());
    EXPECT_FALSE(f.cxButton1Click()); // a closing basis must be chosen
    EXPECT_TRUE(TestMessages::contains("마감일자조건이 Check 되어야 합니다.!"));
    EXPECT_TRUE(optionsRow().isEmpty());

    f.dt1_2->click();
    f.ac_power->setChecked(true);
    f.ac_team->setChecked(true);
    ASSERT_TRUE(f.cxButton1Click());
    // The leading 2 stands for dt1_2, and the two Y values are ac_power in tr_ret4 and ac_team in
    // tr_ret6. Boxes left unchecked are stored as empty text, not as N.
    EXPECT_EQ(optionsRow(), (QStringList{"2", "", "", "Y", "", "Y", "", ""}));
    EXPECT_TRUE(TestMessages::contains("처리 되었습니다"));
}

// The hints of the login dialog, the settings form and the main window's float button, as the
// user sees them: the tool tip over each.
TEST_F(LoginDbTest, LoginSettingsAndTheMainWindowShowTheirHints)
{
    TADLoginF login;
    TSRConfigF config;
    TfrmMain main;
    const std::pair<QWidget *, const char *> cases[] = {
        {login.ac_id, "id"},
        {login.ac_pass, "Password"},
        {login.ipSetIMG, "IP를 설정 할 수 있습니다"},
        {login.CloseIMG, "Tovanel를 종료 합니다"},
        {config.ac_power, "권한적용을 하지 않으면 System메뉴외 모든것 사용가능"},
        {config.ac_jsin, "견적서에서 데이터를 입력하면 정산서로 자동으로 넘어 갑니다"},
        {config.ac_team, "조회시 본인팀의 데이터를 조회 합니다"},
        {main.BtnForm, "내부폼"},
    };
    for (const auto &[widget, hint] : cases) {
        // Stops the test at a null widget before widgetHint is asked about it, and names the hint
        // concerned.
        ASSERT_NE(widget, nullptr) << hint;
        EXPECT_EQ(ScreenFit::widgetHint(widget).toStdString(), std::string(hint));
    }
}

TEST_F(LoginDbTest, SettingsFormUpdatesTheRowAndLeavesItsOtherColumns)
{
    Db::exec("DELETE FROM trcont");
    // The row has a logo, which this test never changes through the form. Finding it again after
    // each save shows that the update leaves that column alone.
    Db::exec("INSERT INTO trcont (tr_kubn, tr_dat1, tr_ret2, tr_ret3, tr_ret4, tr_ret5, tr_ret6, tr_ret7, tr_logo) "
             "VALUES ('01', '2', 'Y', '', 'Y', 'Y', '', '30', 'logo.jpg')");
    TSRConfigF f;
    EXPECT_FALSE(f.dt1_1->isChecked());
    EXPECT_TRUE(f.dt1_2->isChecked());
    EXPECT_TRUE(f.ac_gjsn->isChecked());
    EXPECT_FALSE(f.ac_kulg->isChecked());
    EXPECT_TRUE(f.ac_power->isChecked());
    EXPECT_TRUE(f.ac_jsin->isChecked());
    EXPECT_FALSE(f.ac_team->isChecked());
    EXPECT_EQ(f.ac_matu->text(), "30");

    ASSERT_TRUE(f.cxButton1Click()); // unchanged: the same values again
    EXPECT_EQ(optionsRow(), (QStringList{"2", "Y", "", "Y", "Y", "", "30", "logo.jpg"}));

    f.dt1_1->click(); // the two closing bases exclude each other
    EXPECT_FALSE(f.dt1_2->isChecked());
    f.ac_gjsn->setChecked(false);
    f.ac_matu->clear();
    ASSERT_TRUE(f.cxButton1Click());
    // Changing the basis turns 2 into 1, the unchecked ac_gjsn empties tr_ret2 and the cleared
    // ac_matu empties tr_ret7. The other options keep their Y.
    EXPECT_EQ(optionsRow(), (QStringList{"1", "", "", "Y", "Y", "", "", "logo.jpg"}));
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM trcont").toInt(), 1);
}

TEST_F(LoginDbTest, SettingsFormSaveFailureWritesNothing)
{
    Db::exec("DELETE FROM trcont");
    TSRConfigF f;
    // A basis is chosen so that the save gets past that check and fails at the database, on the
    // twenty-digit text.
    f.dt1_1->setChecked(true);
    f.ac_matu->setText("12345678901234567890"); // longer than the column
    EXPECT_FALSE(f.cxButton1Click());
    EXPECT_TRUE(TestMessages::contains("처리실패."));
    EXPECT_TRUE(optionsRow().isEmpty());
}

TEST_F(LoginDbTest, ClosingTheSettingsFormWritesTheKeyboardOption)
{
    // This option lives in the settings file, not in trcont, so it is put to a known value first
    // and set back at the end for later tests.
    THelp::F_SETBOOL("srconfigf", "ckkeyboard", true);
    auto *f = new TSRConfigF;
    EXPECT_TRUE(f->ckKeyBoard->isChecked());
    f->ckKeyBoard->setChecked(false);
    f->close(); // any way of closing, the title-bar button included
    EXPECT_FALSE(THelp::F_GETBOOL("srconfigf", "ckkeyboard"));
    // Params is read after close, so the form must outlive its own closing. The test deletes it
    // afterwards.
    EXPECT_EQ(f->Params.Values("Code"), "RESET_QUICK2");
    delete f;
    THelp::F_SETBOOL("srconfigf", "ckkeyboard", true);
}

} // namespace
