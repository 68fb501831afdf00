// A project, deposit or expense line that another user removed or changed between the load
// and the command: the command is refused with the screen's message and writes nothing.

#include "tests/online/OnlineFixture.h"

#include "online/banner/BannerAdvance.h"
#include "online/banner/BannerProject.h"
#include "online/keyword/KeywordDeposits.h"
#include "online/keyword/KeywordExpense.h"
#include "online/keyword/KeywordRecords.h"
#include "online/OnlineOwner.h"

using namespace OnlineTest;

namespace {

// Runs delete and payment-stamp commands, plus one owner change, against rows that another user
// has altered since they were chosen. Each command in the table asks a question through a
// callback; that callback makes the other user's change, snapshots the tables and answers yes, so
// the change lands between the question and the write. The snapshot is compared afterwards, which
// leaves the command's own writes as the only possible difference. The owner change gets its
// conflict before the call instead, with one of its two records already gone.
class OnlineChangedMeanwhileTest : public BannerTest
{
};

TEST_F(OnlineChangedMeanwhileTest, ACommandOnARowChangedByAnotherUserIsRefusedAndWritesNothing)
{
    // These tables are both emptied before a case and compared after it. A case that touches
    // another table needs it listed here, or its leftovers and stray writes go unnoticed.
    const QStringList tables{"me510t", "me530t", "me550t", "me630t", "me638t"};
    const QString yymm = thisMonth();
    // Month plus a three-digit number: 202601001 is split by the refusal text below into
    // [P-2026-01-001].
    const QString prno = yymm + QStringLiteral("001");
    const QString advanced = yymm + QStringLiteral("002"); // a project with an advance
    const struct {
        const char *name;
        QString meanwhile; // run by the other user once the user has said yes
        std::function<Banner::TResult(const Banner::TAsk &)> command;
        // Left empty where the wording is not pinned; the case then only requires exactly one
        // message.
        QString refusal;
    } cases[] = {
        {"a billing line saved under the project before its delete",
         QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_cgmt) VALUES ('%1', '001', '00', '%2', 'A', 10)")
             .arg(prno, yymm),
         [&](const Banner::TAsk &ask) { return BannerProject::remove({prno}, yymm, ask); },
         QStringLiteral("[P-%1-%2-%3] 해당 프로젝트 번호에 청구내용이 있습니다. 삭제 할 수 없습니다").arg(prno.left(4), prno.mid(4, 2), prno.mid(6))},
        {"the project deleted before its delete", QStringLiteral("DELETE FROM me510t WHERE in_prno = '%1'").arg(prno),
         [&](const Banner::TAsk &ask) { return BannerProject::remove({prno}, yymm, ask); }, {}},
        {"a deposit deleted before its delete", QStringLiteral("DELETE FROM me630t WHERE in_yymm = '%1' AND in_ilno = '0001'").arg(yymm),
         [&](const Banner::TAsk &ask) { return KeywordDeposits::remove({Keyword::TKey{yymm, "0001"}}, ask); },
         QStringLiteral("삭제 할 데이터가 없습니다. [") + yymm + QStringLiteral("0001]")},
        {"an expense line deleted before its delete",
         QStringLiteral("DELETE FROM me638t WHERE in_yymm = '%1' AND in_ilno = '001' AND in_lino = '001'").arg(yymm),
         [&](const Banner::TAsk &ask) { return KeywordExpense::remove({KeywordExpense::TLineKey{yymm, "001", "001"}}, ask); },
         QStringLiteral("삭제 할 라인이 없거나 지급처리 되었습니다.")},
        {"an advance deleted before its payment stamp", QStringLiteral("DELETE FROM me550t WHERE in_prno = '%1'").arg(advanced),
         [&](const Banner::TAsk &ask) { return BannerAdvance::stamp(advanced, true, false, true, {"001"}, ask); },
         QStringLiteral("처리 할 데이터가 없습니다. [001]")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case inserts the same keys, and the previous one leaves its rows behind, so each
        // starts from empty tables.
        for (const QString &t : tables)
            Db::exec(QStringLiteral("DELETE FROM ") + t);
        makeProject(prno);
        makeProject(advanced);
        Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm) VALUES (:p_p, '001', :p_y)", {{":p_p", advanced}, {":p_y", yymm}});
        Db::exec("INSERT INTO me630t (in_yymm, in_ilno, in_clcd, in_mscd, in_inmt) VALUES (:p_y, '0001', 'A0001', 'B0001', 550)",
                 {{":p_y", yymm}});
        Db::exec("INSERT INTO me638t (in_yymm, in_ilno, in_lino, in_clcd, in_amnt, in_wjst) VALUES (:p_y, '001', '001', 'A0001', 100, '1')",
                 {{":p_y", yymm}});
        TestMessages::clear();
        QString before;
        // The question is answered, then the other user changes the row before the write runs.
        const Banner::TResult r = c.command([&](const QString &) {
            TestSupport::asOtherUser(c.meanwhile);
            // Taken after the other user's change; a snapshot from before it would differ even
            // when the command wrote nothing.
            before = TestSupport::snapshot(tables);
            return true;
        });
        EXPECT_FALSE(r.done());
        // An empty snapshot means the callback never ran, so the conflict was never staged. ASSERT
        // leaves the whole test, and later cases do not run.
        ASSERT_FALSE(before.isEmpty()) << "refused before its question";
        EXPECT_EQ(TestSupport::snapshot(tables), before);
        EXPECT_FALSE(TestMessages::contains(QStringLiteral("삭제 되었습니다.")));
        if (!c.refusal.isEmpty())
            EXPECT_EQ(TestMessages::texts(), QStringList{c.refusal});
        else
            EXPECT_EQ(TestMessages::all().size(), 1u);
    }
}

// The change is all or nothing. The missing record is second in the list, so a row-by-row update
// without a rollback would already have altered 202601001 and shown up in the snapshot.
TEST_F(OnlineChangedMeanwhileTest, AnOwnerChangeOverARecordDeletedMeanwhileChangesNone)
{
    makeProject("202601001");
    makeProject("202601002");
    TestSupport::asOtherUser("DELETE FROM me510t WHERE in_prno = '202601002'");
    const QString before = TestSupport::snapshot({"me510t"});
    QString error;
    EXPECT_FALSE(OnlineOwner::change({{"1", "", "202601001"}, {"1", "", "202601002"}}, {"S0001", "B1", "T1"}, &error, {}));
    EXPECT_EQ(error, QStringLiteral("변경 할 데이터가 없습니다. 다시 조회 후 처리 하세요 [202601002]"));
    EXPECT_EQ(TestSupport::snapshot({"me510t"}), before);
}

} // namespace
