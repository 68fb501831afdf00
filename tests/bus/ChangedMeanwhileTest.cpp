// A contract or billing line that another user removed or changed between the load and the
// command: the command is refused with the screen's message and writes nothing.

#include "BusFixture.h"

#include "bus/BusBilling.h"
#include "bus/BusContractCommands.h"
#include "bus/BusLoad.h"

using namespace BusTest;

namespace {

// Checks that commands look at the database again when they run instead of relying on what was
// loaded earlier. A table of cases pairs a statement run as another user with a command on the
// same contract or line; for each pair the tables are refilled, the statement runs, and a snapshot
// taken before the command must equal the one taken after it. The last test covers the
// confirmation flag, whose setter reports through a message instead of an outcome.
class BusChangedMeanwhileTest : public BusDbTest
{
};

TEST_F(BusChangedMeanwhileTest, ACommandOnARowChangedByAnotherUserIsRefusedAndWritesNothing)
{
    const QStringList tables{"bs110t", "bs120t", "bs210t"};
    const TBusKey key{"2015", "01", "002"};
    // Questions are answered yes, so a refusal can only come from the command's own checks and not
    // from the user declining.
    const auto yes = [](const QString &) { return true; };
    const struct {
        const char *name;
        const char *meanwhile; // run by the other user after the load
        std::function<TBusOutcome()> command;
        const char *refusal;
    } cases[] = {
        {"contract deleted, then deleted again", "DELETE FROM bs110t WHERE bs_ilno = '002'",
         [&] { return BusContract::remove({TBusTickedContract{key, 0}}, yes); }, "삭제 할 데이터가 없습니다. 다시 조회 후 처리 하세요"},
        {"contract confirmed before its delete", "UPDATE bs110t SET bs_ctok = '*' WHERE bs_ilno = '002'",
         [&] { return BusContract::remove({TBusTickedContract{key, 0}}, yes); }, "[002] 해당 번호는 확정(계약)된 데이터 입니다. 삭제 불가"},
        {"a posting saved before the delete",
         "INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno) VALUES ('B0001', '201501002', '00001')",
         [&] { return BusContract::remove({TBusTickedContract{key, 0}}, yes); }, "[002] 해당 번호는 게첨된 내용이 있습니다. 삭제 불가"},
        {"contract deleted before the end of advertising", "DELETE FROM bs110t WHERE bs_ilno = '002'",
         [&] { return BusContract::SetAdEnded(key, true); }, "수정 할 데이터가 없습니다. 다시 조회 후 처리 하세요"},
        {"billing line deleted before its stamp", "DELETE FROM bs120t WHERE bs_ilno = '002' AND bs_cgno = '001'",
         [&] { return BusBilling::toggleLineState(key, "001", yes); }, nullptr /* refused before the write: no such line */},
        {"billing line stamped OK before its delete", "UPDATE bs120t SET bs_cgst = '*' WHERE bs_ilno = '002' AND bs_cgno = '001'",
         [&] { return BusBilling::deleteLines(key, false, {TBusTickedLine{"001", false}}, yes); },
         "[001] 삭제 할 데이터가 없거나 청구 OK 된 데이터 입니다. 삭제불가 !!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows left by the previous case would distort the next one, so the tables are emptied,
        // postings and lines before the contracts they belong to.
        for (const char *t : {"bs210t", "bs120t", "bs110t"})
            Db::exec(QStringLiteral("DELETE FROM ") + t);
        // The neighbours 001 and 003 are there so that a command hitting the wrong contract would
        // change the snapshot.
        for (const char *i : {"001", "002", "003"})
            insertContract("2015", "01", i);
        // The null state replaces the helper's default star, so the line starts unstamped and only
        // the other user's update can make it OK.
        insertLine("201501002", "001", 1000, 100, QString());
        TestSupport::asOtherUser(QString::fromUtf8(c.meanwhile));
        // Taken after the other user's change, so that change belongs to the expected state and
        // only writes by the command itself can show.
        const QString before = TestSupport::snapshot(tables);
        TestMessages::clear();
        const TBusOutcome r = c.command();
        EXPECT_FALSE(r.ok());
        // A case without a text must still fail, but neither its kind nor its message is fixed.
        if (c.refusal) {
            EXPECT_EQ(r.kind, TBusOutcome::Refused);
            EXPECT_EQ(r.message, QString::fromUtf8(c.refusal));
        }
        EXPECT_EQ(TestSupport::snapshot(tables), before);
    }
}

TEST_F(BusChangedMeanwhileTest, AConfirmationOfAContractDeletedMeanwhileSaysSo)
{
    insertContract("2015", "01", "002");
    TestSupport::asOtherUser("DELETE FROM bs110t WHERE bs_ilno = '002'");
    // An update that finds no row raises no database error, so the setter has to notice it and
    // return false with a message of its own.
    EXPECT_FALSE(TBusLoad::Set_BSDeci_stat("CTNO", "OK", "2015", "01", "002"));
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 할 계약이 없습니다. 다시 조회 후 처리 하세요"});
}

} // namespace
