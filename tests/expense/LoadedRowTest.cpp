// The expense code screens and the item copy act on the row they loaded: account or item A
// clicked for a change, then B's code typed over it, and SAVE; the copy's source team
// clicked, then another year typed, and the copy. A and B keep their rows; only a row
// clicked again is changed or copied.

#include "tests/expense/ExpenseFixture.h"

#include "core/grid/Grid.h"
#include "expense/AE361P.h"
#include "expense/AE362P.h"
#include "expense/AE3641P.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <functional>

using namespace ExpenseFixture;
using namespace ExpenseFixture::Screen;

namespace {

class LoadedRowTest : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        TestSupport::loginAs("100001", "A");
        makeItem("10100", "여비교통비", QString());
        makeItem("10101", "시내교통비", "1");
        makeItem("10102", "출장비", "0");
        makeItem("10200", "접대비", QString());
        makeHq("1000", "영업본부");
        for (const char *t : {"1100", "1200"})
            makeTeam("1000", t, QStringLiteral("팀%1").arg(QString::fromLatin1(t)));
        assign("2025", "1000", "1100", "10101");
        assign("2025", "1000", "1200", "10102");
        assign("2024", "1000", "1200", "10101");
    }
    static QString names()
    {
        return Db::scalar("SELECT LIST(kb_accd || '=' || kb_acnm, ',') FROM (SELECT * FROM kb010t ORDER BY kb_accd)").toString();
    }
    static QString assigned()
    {
        return Db::scalar("SELECT LIST(kb_year || kb_tmcd || '=' || kb_accd, ',') FROM (SELECT * FROM kb020t ORDER BY kb_year, kb_tmcd, kb_accd)")
            .toString();
    }
};

TEST_F(LoadedRowTest, ACodeTypedOverTheLoadedRowEndsItsChange)
{
    struct Case {
        const char *screen;
        // Clicks A, types B's code over it and a new name; returns the mode then shown.
        std::function<QString(std::unique_ptr<TMsgForm> &)> typeOver;
    };
    const std::vector<Case> cases = {
        {"accounts",
         [](std::unique_ptr<TMsgForm> &m) {
             auto *f = new TAE361F;
             m.reset(f);
             f->View1CellClick(f->View1->locate({"ACCD"}, {"101"}));
             EXPECT_EQ(f->mode(), "수정");
             f->ac_accd->setText("102");
             f->ac_acnm->setText("바뀐 이름");
             return f->mode();
         }},
        {"items",
         [](std::unique_ptr<TMsgForm> &m) {
             auto *f = new TAE362F;
             m.reset(f);
             f->View1CellClick(f->View1->locate({"ACCD"}, {"101"}));
             f->View2CellClick(f->View2->locate({"HMCD"}, {"01"}));
             EXPECT_EQ(f->mode(), "수정");
             f->ac_hmcd->setText("02");
             f->ac_hmnm->setText("바뀐 이름");
             return f->mode();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        const QString before = names();
        std::unique_ptr<TMsgForm> f;
        EXPECT_EQ(c.typeOver(f), "입력");
        TestMessages::clear();
        send(*f, "SAVE");
        // The save is an insert of a code that exists: refused, nothing renamed.
        EXPECT_FALSE(TestMessages::contains("수정 되었습니다")) << TestMessages::texts().join('|').toStdString();
        EXPECT_FALSE(TestMessages::contains("[수정] 되었습니다.")) << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(names().toStdString(), before.toStdString());
    }
}

TEST_F(LoadedRowTest, AnotherYearTypedAfterTheSourceTeamWasClickedCopiesNothing)
{
    TAE3641F f;
    f.ac_year->setEditText("2025");
    f.View1->setFocusedRecord(f.View1->locate({"TMCD"}, {"1100"}));
    f.SourceClick();
    ASSERT_EQ(f.View2->rowCount(), 1);
    const QString before = assigned();
    // 2024: team 1100 has no items that year, so a copy under it would empty the targets.
    f.ac_year->setEditText("2024");
    EXPECT_EQ(f.View2->rowCount(), 0);
    f.View3->setTicked(f.View3->locate({"TMCD"}, {"1200"}), true);
    TestMessages::clear();
    f.CopyToTeams();
    EXPECT_EQ(TestMessages::texts(), QStringList{"왼편 위쪽 Grid에서 배정된 팀을 클릭 해 주세요."});
    EXPECT_EQ(assigned(), before);

    // Clicked again under 2025, the copy runs for that year.
    f.ac_year->setEditText("2025");
    f.View1->setFocusedRecord(f.View1->locate({"TMCD"}, {"1100"}));
    f.SourceClick();
    f.View3->setTicked(f.View3->locate({"TMCD"}, {"1200"}), true);
    TestMessages::clear();
    f.CopyToTeams();
    EXPECT_TRUE(TestMessages::contains("처리 되었습니다")) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(assigned(), "20241200=10101,20251100=10101,20251200=10101");
}

} // namespace
