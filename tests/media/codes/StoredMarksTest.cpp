// A mark a list makes of a stored flag (a CASE over texts) loads back as stored: a stopped
// media code loads ticked and a save of it as loaded keeps it stopped.

#include "tests/media/MediaFixture.h"

#include "core/grid/Grid.h"
#include "media/codes/ME251P.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace MediaTest;

namespace {

class StoredMarksTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-05-02";
        makeClient("B0001", "나래케이블");
        TestMessages::setDefaultAnswer(true);
    }
};

} // namespace

TEST_F(StoredMarksTest, AStoppedMediaCodeLoadsTickedAndASaveAsLoadedKeepsIt)
{
    struct Case {
        const char *code, *stat;
        bool ticked;
    };
    const Case cases[] = {{"30001", "*", true}, {"30002", "", false}};
    for (const Case &c : cases)
        Db::exec("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd, mc_stat) VALUES (:p_mecd, '나래채널', 'B0001', :p_stat)",
                 {{":p_mecd", QString::fromLatin1(c.code)}, {":p_stat", QString::fromLatin1(c.stat)}});
    TME251F f;
    f.OpenList("CD");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const int record = f.View1->locate({"MECD"}, {QString::fromLatin1(c.code)});
        ASSERT_GE(record, 0);
        f.LoadRow(record);
        EXPECT_EQ(f.ac_stat->isChecked(), c.ticked);
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains("수정 되었습니다")) << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(rowText("SELECT COALESCE(mc_stat, '') FROM me010t WHERE mc_mecd = :p_mecd", {{":p_mecd", QString::fromLatin1(c.code)}}),
                  QString::fromLatin1(c.stat));
    }
}
