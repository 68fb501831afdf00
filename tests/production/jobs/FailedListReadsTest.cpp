// The production entry lists when their read fails part-way: the list empties as the read
// begins, so a connection dropped under it leaves neither the rows listed before nor part of
// the new ones, the failure is shown, and the screen no longer takes the list as open.

#include "core/grid/Grid.h"
#include "production/LineEditorBase.h"
#include "production/estimate/Tr120P.h"
#include "production/jobs/TR134P.h"
#include "production/jobs/TR136P.h"
#include "tests/production/DroppedRead.h"
#include "tests/production/ProductionFixture.h"

#include <QComboBox>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace ProdTest;

namespace {

// The fixture gives one month, A201602, three jobs that differ only in their serial. The dropped
// read is set on the middle one, A201602002, so one job of the month comes before it and one
// after.
class FailedListReadsTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("A", U("광고제작"));
        makeClient("A0001", U("한빛상사"));
        makeBrand("A0001", "001", U("한빛"));
        makeEmployee("100001", U("김하나"), "1000", "1100");
        for (const char *krno : {"A201602001", "A201602002", "A201602003"}) {
            TJobSpec s{QString::fromLatin1(krno)};
            s.cgdt = s.jsdt = QStringLiteral("2016-02-10");
            s.cgmt = 1000;
            s.wjmt = 100;
            s.aesb = s.crsb = QStringLiteral("100001");
            makeJob(s);
        }
    }
};

TEST_F(FailedListReadsTest, ADroppedConnectionLeavesTheListEmptyAndClosed)
{
    // Each row holds one screen and the calls that list, show its grid and tell whether its list
    // is open. The lambdas take the common TMsgForm and cast it down, which holds because the loop
    // passes them only the form built by the same row's make.
    struct {
        const char *name;
        std::function<TMsgForm *()> make;
        std::function<void(TMsgForm &)> list;
        std::function<TGridView *(TMsgForm &)> view;
        std::function<bool(TMsgForm &)> open;
    } lists[] = {
        {"job number change", [] { return new TTR134F; }, [](TMsgForm &f) { static_cast<TTR134F &>(f).LoadMonthJobs("A201602"); },
         [](TMsgForm &f) { return static_cast<TTR134F &>(f).View1; }, [](TMsgForm &f) { return static_cast<TTR134F &>(f).listOpen(); }},
        {"job bulk change",
         [] { return new TTR136F; },
         [](TMsgForm &f) {
             // The period is typed again on every call, so all three reads in the loop ask for the
             // same single month, 2016-02 to 2016-02.
             auto &b = static_cast<TJobBulkFrame &>(f);
             b.ac_styy->setEditText("2016");
             b.ac_stmm->setEditText("02");
             b.ac_enyy->setEditText("2016");
             b.ac_enmm->setEditText("02");
             b.searchBtnClick();
         },
         [](TMsgForm &f) { return static_cast<TJobBulkFrame &>(f).View1; },
         [](TMsgForm &f) { return static_cast<TJobBulkFrame &>(f).listOpen(); }},
        {"estimate jobs of the month", [] { return new TTr120F; }, [](TMsgForm &f) { static_cast<TLineEditorBase &>(f).ListJobs("A201602"); },
         [](TMsgForm &f) { return static_cast<TLineEditorBase &>(f).View2; },
         [](TMsgForm &f) { return static_cast<TLineEditorBase &>(f).jobListOpen(); }},
    };
    // One drop object serves every screen. It is armed only around the second read, so the first
    // and the third run undisturbed.
    TDroppedRead drop({QStringLiteral("A201602002")});
    for (const auto &l : lists) {
        std::unique_ptr<TMsgForm> f(l.make());
        f->show();
        TestMessages::clear();
        l.list(*f);
        // A full, open list is required first. Without it the later checks for 0 rows and a closed
        // list would also pass on a screen that had never listed anything.
        ASSERT_EQ(l.view(*f)->rowCount(), 3) << l.name << " " << TestMessages::texts().join('|').toStdString();
        ASSERT_TRUE(l.open(*f)) << l.name;
        drop.arm();
        TestMessages::clear();
        l.list(*f);
        drop.disarm();
        // Exactly one message is expected, and the next two checks look at that same text: it
        // starts with the general failure words and also carries the reason, the lost connection.
        ASSERT_EQ(TestMessages::texts().size(), 1) << l.name << " " << TestMessages::texts().join('|').toStdString();
        EXPECT_TRUE(TestMessages::texts().front().startsWith(U("처리실패."))) << l.name;
        EXPECT_TRUE(TestMessages::texts().front().contains(Db::msgConnectionLost())) << l.name;
        EXPECT_EQ(l.view(*f)->rowCount(), 0) << l.name;
        EXPECT_FALSE(l.open(*f)) << l.name;
        // The next read opens the connection again and lists the month.
        TestMessages::clear();
        l.list(*f);
        EXPECT_EQ(l.view(*f)->rowCount(), 3) << l.name << " " << TestMessages::texts().join('|').toStdString();
    }
}

} // namespace
