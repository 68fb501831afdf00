// A record or code that another user removed between the load and the command: the command
// is refused with the screen's message and writes nothing.

#include "tests/media/MediaFixture.h"

#include "media/broadcast/BroadcastViews.h"
#include "media/codes/MediaCodes.h"
#include "media/MediaRecord.h"

namespace {

// Pits a user's command against a database that another user has just changed. Each case rebuilds
// the same small stock of one media code and two records, lets the other user's SQL run, and then
// runs the command. A snapshot taken between those two steps shows whether the command itself
// wrote anything. A second test saves manual VAT with a one-digit month, first against a locked
// month and then against an open one. SetUp logs in and answers questions with yes, so no refusal
// comes from a declined question.
class MediaChangedMeanwhileTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        TestMessages::setDefaultAnswer(true);
    }
};

TEST_F(MediaChangedMeanwhileTest, ACommandOnARowRemovedByAnotherUserIsRefusedAndWritesNothing)
{
    const auto &broadcast = MediaRecord::mediaTable(MediaRecord::TMediaKind::Broadcast);
    const QStringList tables{"me110t", "me010t"};
    const auto yes = [](const QString &) { return true; };
    // The command is stored as a function because it must run after the other user's SQL. The 0099
    // case deletes nothing: records 0001 and 0002 both stay, and the save must still be refused
    // for a serial that never existed.
    const struct {
        const char *name;
        const char *meanwhile;
        std::function<TWriteResult()> command;
        QString refusal;
    } cases[] = {
        {"manual VAT of a deleted record", "DELETE FROM me110t WHERE bm_ilno = '0001'",
         [] { return ManualVat::save({"2024", "05", "0001", "1,000", "2,000", "200"}); }, QStringLiteral("수정 할 데이터가 없습니다.!!")},
        {"manual VAT of a serial never there", "DELETE FROM me110t WHERE bm_ilno = '0099'",
         [] { return ManualVat::save({"2024", "05", "0099", "1,000", "2,000", "200"}); }, QStringLiteral("수정 할 데이터가 없습니다.!!")},
        {"delete of a deleted record", "DELETE FROM me110t WHERE bm_ilno = '0001'",
         [&] { return MediaRecord::deleteRecords(broadcast, {{"202405", "0001"}}, yes); }, Db::msgNoRowToDelete()},
        {"delete of a deleted media code", "DELETE FROM me010t WHERE mc_mecd = '10009'",
         [&] { return MediaCodes::deleteMediaCodes({"10009"}, yes); }, Db::msgNoRowToDelete()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Db::exec("DELETE FROM me110t");
        Db::exec("DELETE FROM me010t");
        makeMediaCode("10009", "지울매체", "B0001");
        for (const char *ilno : {"0001", "0002"})
            makeRecord(broadcast, "202405", QString::fromLatin1(ilno), {}, 1000);
        TestSupport::asOtherUser(QString::fromUtf8(c.meanwhile));
        // The snapshot has to follow the other user's delete. Taken earlier, it would differ by
        // that delete and the comparison would fail although the command wrote nothing.
        const QString before = TestSupport::snapshot(tables);
        TestMessages::clear();
        EXPECT_FALSE(c.command().done());
        EXPECT_EQ(TestSupport::snapshot(tables), before);
        // The refusal must be the last text shown, so a later message that covers it up fails the
        // case.
        EXPECT_EQ(TestMessages::texts().value(TestMessages::texts().size() - 1), c.refusal) << TestMessages::texts().join(" | ").toStdString();
        EXPECT_FALSE(TestMessages::contains(QStringLiteral("되었습니다")));
    }
}

// A month typed with one digit is the record's month: its lock refuses, and once open the
// record of that month takes the change.
TEST_F(MediaChangedMeanwhileTest, ManualVatReadsAOneDigitMonthAsThatMonth)
{
    const auto &broadcast = MediaRecord::mediaTable(MediaRecord::TMediaKind::Broadcast);
    makeRecord(broadcast, "202405", "0001", {}, 1000);
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock, tr_kunm) VALUES (:p_k, '202405', 'LOCK', 'TV')",
             {{":p_k", broadcast.lockKind}});
    // The lock is stored under 202405 while the month is typed as "5". The refusal appears just
    // when the save turns it into "05" before looking for the lock.
    const TWriteResult locked = ManualVat::save({"2024", "5", "0001", "1,000", "2,000", "200"});
    EXPECT_FALSE(locked.done());
    EXPECT_EQ(locked.message, QStringLiteral("전파 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"));
    Db::exec("DELETE FROM dblock");
    TestMessages::clear();
    EXPECT_TRUE(ManualVat::save({"2024", "5", "0001", "1,000", "2,000", "200"}).done()) << TestMessages::texts().join('|').toStdString();
    // The typed "2,000" arrives as 2000, so the thousands separator is dropped before the
    // commission is stored.
    EXPECT_EQ(Db::scalar("SELECT bm_susu FROM me110t WHERE bm_yymm = '202405' AND bm_ilno = '0001'").toDouble(), 2000);
}

} // namespace
