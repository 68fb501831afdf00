// A media entry screen writes to the record it shows: record A loaded for a change, then
// left by each way a user has (typing its month, CANCEL and typing another record, picking
// the same-numbered record of another month), and SAVE and DELETE. A stays as it was; B
// changes only when B itself was picked.

#include "tests/media/MediaFixture.h"

#include "core/grid/Grid.h"
#include "media/entry/ME250P.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

using namespace MediaTest;
using namespace MediaRecord;

namespace {

QString loadedRecordMessages() { return TestMessages::texts().join('|'); }

class LoadedRecordTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
        TestMessages::setDefaultAnswer(true);
    }
    static void type(TME250F &f, const QString &month, double amount)
    {
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText(month);
        f.ac_clcd->setText("A0001");
        enter(f.ac_clcd);
        f.ac_brcd->setText("001");
        enter(f.ac_brcd);
        f.ac_sjnm->setText("봄 캠페인");
        f.ac_menm->setText("강변북로 전광판");
        f.ac_mscd->setText("B0001");
        enter(f.ac_mscd);
        f.ac_aenm->setText("홍길동");
        enter(f.ac_aenm);
        f.ac_stdt->setText("2024-" + month + "-03");
        enter(f.ac_stdt);
        f.ac_amnt->setText(QString::number(amount, 'f', 0));
        enter(f.ac_amnt);
    }
    // Every record with its amount and content, in key order.
    static QString records()
    {
        return rowText("SELECT LIST(oy_yymm || '-' || oy_ilno || '=' || CAST(oy_amnt AS INTEGER) || '/' || oy_sjnm, ',') "
                       "FROM (SELECT * FROM me150t ORDER BY oy_yymm, oy_ilno)");
    }
    static void loadA(TME250F &f)
    {
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText("05");
        f.DataSearch();
        ASSERT_EQ(f.View1->recordCount(), 1);
        f.View1CellClick(0);
        ASSERT_EQ(f.mode(), "수정");
        ASSERT_EQ(f.ac_ilno->text(), "0001");
    }
};

TEST_F(LoadedRecordTest, CommandsAfterLeavingTheLoadedRecordWriteNothingOfIt)
{
    TME250F f;
    type(f, "05", 1000);
    send(f, "SAVE");
    send(f, "ADD");
    type(f, "06", 2000);
    send(f, "SAVE");
    ASSERT_EQ(records(), "202405-0001=1000/봄 캠페인,202406-0001=2000/봄 캠페인") << loadedRecordMessages().toStdString();

    struct Case {
        const char *way;
        std::function<void(TME250F &)> leave; // from A loaded, with its amount and content typed over
        QString after;                        // the table after SAVE and DELETE
        const char *saved;                    // what the save says
    };
    const QString untouched = records();
    const std::vector<Case> cases = {
        {"typing another month: the boxes of a loaded record are closed, so the save stays on A",
         [](TME250F &x) {
             EXPECT_FALSE(x.ac_year->isEnabled());
             EXPECT_FALSE(x.ac_mnth->isEnabled());
             EXPECT_FALSE(x.ac_ilno->isEnabled());
         },
         "202405-0001=5555/봄 캠페인,202406-0001=2000/봄 캠페인", "수정 되었습니다."},
        {"CANCEL, then B's month typed with new content",
         [](TME250F &x) {
             send(x, "CANCEL");
             EXPECT_EQ(x.mode(), "수정"); // CANCEL keeps the caption and the number
             type(x, "06", 7777);
         },
         untouched, "수정 할 Data가 DataBase에 없습니다. 다시 조회 후 처리 하세요"},
        {"picking B in the list: B is loaded and only B changes",
         [](TME250F &x) {
             x.ac_mnth->setEditText("06");
             x.DataSearch();
             x.View1CellClick(0);
             EXPECT_EQ(x.ac_mnth->currentText(), "06");
             x.ac_amnt->setText("7777");
             enter(x.ac_amnt);
         },
         "202405-0001=1000/봄 캠페인,202406-0001=7777/봄 캠페인", "수정 되었습니다."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        Db::exec("UPDATE me150t SET oy_amnt = CASE oy_yymm WHEN '202405' THEN 1000 ELSE 2000 END");
        ASSERT_EQ(records(), untouched);
        TME250F g;
        loadA(g);
        g.ac_amnt->setText("5555");
        enter(g.ac_amnt);
        c.leave(g);
        TestMessages::clear();
        send(g, "SAVE");
        EXPECT_TRUE(TestMessages::contains(c.saved)) << loadedRecordMessages().toStdString();
        EXPECT_FALSE(TestMessages::contains("입력 되었습니다.")) << loadedRecordMessages().toStdString();
        // Nothing is ticked after leaving A: the delete takes nothing with it.
        send(g, "DELETE");
        EXPECT_EQ(records().toStdString(), c.after.toStdString()) << loadedRecordMessages().toStdString();
    }
}

} // namespace
