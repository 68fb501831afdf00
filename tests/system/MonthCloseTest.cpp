// Closing and reopening months of each business area, as the entry screens' month test
// reads them back.

#include "tests/system/SystemFixture.h"

#include "core/Main.h"
#include "core/PublicFuncDate.h"
#include "core/PublicFuncTraffic.h"
#include "system/AD414P.h"
#include "system/MonthClose.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

using namespace SystemFixture;

// Exercises the month-close screen against the dblock table: closing leaves a LOCK row for the
// area and month, reopening turns that row to OK, and Get_DB_Lock then tells whether the month is
// open. The fixture logs in and pins the login date; its helpers fill the boxes and read a row
// back, so the tests can go from a button press to the table, the messages and the grid. The last
// test takes the whole way, from the system tree through the modal screen to the month test of a
// production job.
class MonthCloseTest : public SystemDbTest
{
protected:
    void SetUp() override
    {
        SystemDbTest::SetUp();
        loginAs("1000", "A");
        // Set before a test builds its form: the screen takes its default year from this date, so
        // the expected 2024 does not depend on the day of the run.
        PublicVar().SessionLoginDate = "2024-05-20";
    }
    // Year and month go in as typed text, so values missing from the lists can be tried. The entry
    // must match the list exactly: findText gives -1 for an unknown text, and that selects
    // nothing.
    static void choose(TAD414F &f, const QString &entry, const QString &year, const QString &month)
    {
        f.ac_kubn->setCurrentIndex(f.ac_kubn->findText(entry));
        f.ac_year->setEditText(year);
        f.ac_mnth->setEditText(month);
    }
    // Reads the flag from the table itself, so what was written is checked apart from how
    // Get_DB_Lock interprets it.
    static QString state(const QString &kubn, const QString &yymm)
    {
        return Db::scalar("SELECT tr_lock FROM dblock WHERE tr_kubn = :p_k AND tr_yymm = :p_m", {{":p_k", kubn}, {":p_m", yymm}})
            .toString();
    }
};

TEST_F(MonthCloseTest, EveryAreaClosesAndReopensAsTheMonthTestReadsIt)
{
    TAD414F f;
    const QList<TDbLockKind> &kinds = TPublicFUNC_Date::DbLockKinds();
    ASSERT_EQ(kinds.size(), 18);
    for (const TDbLockKind &k : kinds) {
        choose(f, k.text, "2024", "03");
        f.LockBtnClick();
        // True means the month is still open: March turns false once closed, while April, which
        // has no row, stays true.
        EXPECT_FALSE(TPublicFUNC_Date::Get_DB_Lock(k.code, "202403")) << k.text.toStdString();
        EXPECT_TRUE(TPublicFUNC_Date::Get_DB_Lock(k.code, "202404"));
        f.LockBtnClick(); // closed again: still one row
        EXPECT_EQ(count("SELECT COUNT(*) FROM dblock WHERE tr_kubn = :p_k", {{":p_k", k.code}}), 1);
        // The name is stored without its code: "51:제작" from position 3 on is "제작".
        EXPECT_EQ(Db::scalar("SELECT tr_kunm FROM dblock WHERE tr_kubn = :p_k", {{":p_k", k.code}}).toString(),
                  k.text.mid(3));
        f.UnlockBtnClick();
        EXPECT_TRUE(TPublicFUNC_Date::Get_DB_Lock(k.code, "202403"));
        EXPECT_EQ(state(k.code, "202403"), "OK");
        // The grid shows the area's months of the year.
        ASSERT_EQ(f.View1->rowCount(), 1);
        // Area code and month joined: "51" and "202403" give "51202403".
        EXPECT_EQ(f.View1->value(0, "KEY").toString(), k.code + "202403");
        EXPECT_EQ(f.View1->value(0, "MNTH").toString(), "03");
        EXPECT_EQ(f.View1->value(0, "LOCK").toString(), "OK");
    }
    // One row per area, because reopening changes the flag and keeps the row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM dblock"), 18);
    EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join(" | ").toStdString();
}

TEST_F(MonthCloseTest, ReopeningAMonthNeverClosedWritesNothing)
{
    TAD414F f;
    choose(f, "51:제작", "2024", "07");
    f.UnlockBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"현재 잠금으로 설정 되어있지 않습니다.!!"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM dblock"), 0);
    // No area chosen: the same answer.
    f.LockBtnClick();
    // July is closed by now, so a row exists that a reopening without an area could wrongly
    // change. The check at the end wants it still on LOCK.
    f.ac_kubn->setCurrentIndex(-1);
    TestMessages::clear();
    f.UnlockBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"현재 잠금으로 설정 되어있지 않습니다.!!"}));
    EXPECT_EQ(state("51", "202407"), "LOCK");
}

TEST_F(MonthCloseTest, AFailedWriteIsShownAndLeavesTheTableAsItWas)
{
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock, tr_kunm) VALUES ('51', '202401', 'OK', '제작')");
    // A month text longer than the column: the engine refuses the statement.
    EXPECT_FALSE(MonthClose::closeMonth("51", "제작", "2024011"));
    // The month has seven characters where yymm has six. Each of the two refused calls shows its
    // own message, hence the two texts below.
    EXPECT_EQ(MonthClose::reopenMonth("51", "2024011"), MonthClose::TReopen::Failed);
    ASSERT_EQ(TestMessages::texts().size(), 2);
    EXPECT_TRUE(TestMessages::texts().at(0).startsWith("처리실패."));
    EXPECT_TRUE(TestMessages::texts().at(1).startsWith("처리실패."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM dblock"), 1);
    EXPECT_EQ(state("51", "202401"), "OK");
}

TEST_F(MonthCloseTest, MissingConditionsAreRefusedWithTheirMessages)
{
    TAD414F f;
    f.show();
    struct Case {
        QString entry, year, month;
        bool lock;
        QString message;
    };
    // The wording tells the buttons apart: closing asks with 기록해, reopening with 입력해. A missing
    // area is listed for closing only, since reopening without one answers that nothing is locked.
    const Case cases[] = {
        {"", "2024", "01", true, "구분값이 없습니다. 선택해 주세요.!!"},
        {"51:제작", "", "01", true, "연도가 없습니다. 기록해 주세요.!!"},
        {"51:제작", "2024", "", true, "월이 없습니다. 기록해 주세요.!!"},
        {"51:제작", "", "01", false, "연도가 없습니다. 입력해 주세요.!!"},
        {"51:제작", "2024", "", false, "월이 없습니다. 입력해 주세요.!!"},
    };
    for (const Case &c : cases) {
        TestMessages::clear();
        // The empty entries separate the groups of the list; choosing one is choosing nothing.
        if (c.entry.isEmpty())
            f.ac_kubn->setCurrentIndex(f.ac_kubn->findText("34:AOR") + 1);
        else
            f.ac_kubn->setCurrentIndex(f.ac_kubn->findText(c.entry));
        f.ac_year->setEditText(c.year);
        f.ac_mnth->setEditText(c.month);
        c.lock ? f.LockBtnClick() : f.UnlockBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList({c.message}));
    }
    EXPECT_EQ(f.ac_kubn->itemText(f.ac_kubn->findText("46:버스광고") + 1), "");
    // The 18 areas plus the two empty separators.
    EXPECT_EQ(f.ac_kubn->count(), 20);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dblock"), 0);
}

// The month box read as a number: "3" closes and reopens March; a month outside the year, a
// text that is no number or a year that is not four digits is refused and nothing is written.
TEST_F(MonthCloseTest, TypedMonthsAreReadAsNumbersAndNoMonthWritesNothing)
{
    TAD414F f;
    f.show();
    struct Case {
        QString year, month;
        bool lock;
        QString message; // empty: written as yymm
        QString yymm;
    };
    const Case cases[] = {
        {"2024", "3", true, "", "202403"},
        {"2024", " 3", true, "", "202403"},
        {"2024", "03", true, "", "202403"},
        {"2024", "13", true, "월이 없습니다. 기록해 주세요.!!", ""},
        {"2024", "0", true, "월이 없습니다. 기록해 주세요.!!", ""},
        {"2024", "x", true, "월이 없습니다. 기록해 주세요.!!", ""},
        {"20x4", "03", true, "연도가 없습니다. 기록해 주세요.!!", ""},
        {"24", "03", true, "연도가 없습니다. 기록해 주세요.!!", ""},
        {"2024", "13", false, "월이 없습니다. 입력해 주세요.!!", ""},
        {"2024", "x", false, "월이 없습니다. 입력해 주세요.!!", ""},
        {"20x4", "03", false, "연도가 없습니다. 입력해 주세요.!!", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.year + "/" + c.month + (c.lock ? " lock" : " unlock")).toStdString());
        // Every case starts from a known table: empty for closing, one closed March for reopening.
        // The row counts below rely on it.
        Db::exec("DELETE FROM dblock");
        if (!c.lock)
            Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock, tr_kunm) VALUES ('51', '202403', 'LOCK', '제작')");
        choose(f, "51:제작", c.year, c.month);
        TestMessages::clear();
        c.lock ? f.LockBtnClick() : f.UnlockBtnClick();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM dblock"), 1);
            EXPECT_EQ(state("51", c.yymm), c.lock ? "LOCK" : "OK");
            EXPECT_FALSE(TPublicFUNC_Date::Get_DB_Lock("51", c.yymm));
            // The box is rewritten with two digits: "3" was typed, "202403" from position 4 on is
            // "03".
            EXPECT_EQ(f.ac_mnth->currentText(), c.yymm.mid(4));
        } else {
            EXPECT_EQ(TestMessages::texts(), QStringList({c.message}));
            // Nothing written: no row, or the row that stood, as it stood.
            EXPECT_EQ(count("SELECT COUNT(*) FROM dblock"), c.lock ? 0 : 1);
            if (!c.lock)
                EXPECT_EQ(state("51", "202403"), "LOCK");
        }
    }
    // Reopening "3" reopens March.
    Db::exec("DELETE FROM dblock");
    choose(f, "51:제작", "2024", "3");
    f.LockBtnClick();
    // Typed again because closing has turned the box to "03"; without this the reopening would not
    // be tried with a single digit.
    choose(f, "51:제작", "2024", "3");
    f.UnlockBtnClick();
    EXPECT_EQ(state("51", "202403"), "OK");
    EXPECT_TRUE(TPublicFUNC_Date::Get_DB_Lock("51", "202403"));
}

TEST_F(MonthCloseTest, TheGridListsOneAreasYearAndAClickPutsTheRowBack)
{
    // May goes in before February, so finding "02" in the first grid row shows the months are
    // sorted. The 2023 row and the row of area 51 must both be filtered out, which leaves two.
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock, tr_kunm) VALUES ('61', '202405', 'LOCK', '경비')");
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock, tr_kunm) VALUES ('61', '202402', 'OK', '경비')");
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock, tr_kunm) VALUES ('61', '202312', 'LOCK', '경비')");
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock, tr_kunm) VALUES ('51', '202405', 'LOCK', '제작')");
    TAD414F f;
    EXPECT_EQ(f.View1->rowCount(), 0) << "empty until the first reload";
    EXPECT_EQ(f.ac_year->currentText(), "2024") << "the login date's year";
    f.ac_kubn->setCurrentIndex(f.ac_kubn->findText("61:경비"));
    f.ac_year->setEditText(""); // an empty year stands for the login date's year
    f.ReloadGrid();
    ASSERT_EQ(f.View1->rowCount(), 2);
    EXPECT_EQ(f.View1->value(0, "MNTH").toString(), "02");
    EXPECT_EQ(f.View1->value(1, "YEAR").toString(), "2024");
    EXPECT_EQ(f.View1->value(1, "LOCK").toString(), "LOCK");
    // Moves the area box away from 61 first, so that only the click can bring it back. The grid
    // keeps its rows meanwhile.
    f.ac_kubn->setCurrentIndex(f.ac_kubn->findText("01:TV,Radio"));
    f.View1CellClick(1);
    EXPECT_EQ(f.ac_kubn->currentText(), "61:경비");
    EXPECT_EQ(f.ac_year->currentText(), "2024");
    EXPECT_EQ(f.ac_mnth->currentText(), "05");
    f.show();
    f.grab().save(TestSupport::grabFile("ad414f.png"));
}

// Runs body on the modal dialog the main window opens next, then closes it.
void onNextModal(std::function<void(TMsgForm *)> body, QString *seen)
{
    // Must be armed before the call that opens the dialog, since that call returns only after the
    // dialog closes; the timer fires inside the dialog's own event loop. It looks once: with no
    // visible modal form after 50 ms, seen stays empty and the caller's check of it fails.
    QTimer::singleShot(50, [body, seen] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TMsgForm *>(w); f && f->isVisible() && f->isModal()) {
                *seen = f->className();
                body(f);
                f->close();
                return;
            }
    });
}

// Walks the two levels of a menu tree, groups and their entries, comparing the menu code kept
// under Qt::UserRole. Gives null when no entry has the code; the item still belongs to the tree.
QTreeWidgetItem *findEntry(QTreeWidget *t, int code)
{
    for (int g = 0; g < t->topLevelItemCount(); ++g)
        for (int e = 0; e < t->topLevelItem(g)->childCount(); ++e)
            if (t->topLevelItem(g)->child(e)->data(0, Qt::UserRole).toInt() == code)
                return t->topLevelItem(g)->child(e);
    return nullptr;
}

TEST_F(MonthCloseTest, AnAdministratorClosesProductionFromTheSystemTreeAndAnEstimateSaveIsRefusedUntilReopened)
{
    // Production months close by the billing date; the job is billed in March 2024.
    Db::exec("UPDATE trcont SET tr_dat1 = '2' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO tr110t (ga_krno, ga_cgdt) VALUES ('A202403001', '2024-03-11')");
    // The starting point: billed on 2024-03-11, the job falls in 202403, which is still open.
    // Without this check the later refusal could have another cause.
    ASSERT_TRUE(TTraffic::Get_magm("A202403001"));

    TfrmMain main;
    QTreeWidget *sys = main.tree("TreeSYS");
    ASSERT_NE(sys, nullptr);
    QTreeWidgetItem *entry = findEntry(sys, 414);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(0), "DataBase 마감");
    auto press = [&](const QString &button) {
        QString seen;
        onNextModal(
            [button](TMsgForm *form) {
                auto *f = qobject_cast<TAD414F *>(form);
                // A failed assertion leaves only this lambda, so onNextModal still closes the
                // dialog and the test does not hang.
                ASSERT_NE(f, nullptr);
                f->ac_kubn->setCurrentIndex(f->ac_kubn->findText("51:제작"));
                f->ac_year->setEditText("2024");
                f->ac_mnth->setEditText("03");
                (button == "마감" ? f->LockBtn : f->UnlockBtn)->click();
            },
            &seen);
        main.treeNodePressed(entry, Qt::LeftButton);
        EXPECT_EQ(seen, "TAD414F");
    };
    press("마감");
    EXPECT_FALSE(TTraffic::Get_magm("A202403001"));
    EXPECT_TRUE(TestMessages::contains("2024-03월의"));
    press("해제");
    // Drops the refusal's message, so the empty list below speaks for the last month test alone.
    TestMessages::clear();
    EXPECT_TRUE(TTraffic::Get_magm("A202403001"));
    EXPECT_TRUE(TestMessages::all().empty());
}

} // namespace
