/*
 * Checks the lock file that lets one program run at a time: a start while it is held is refused
 * with one warning, and releasing it makes it free to take again.
 */
#include "core/DataModule.h"
#include "core/Start.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QLockFile>
#include <gtest/gtest.h>

namespace {

TEST(ProgramStart, SecondInstanceIsRefusedBeforeAnythingIsCreated)
{
    TestMessages::clear();
    // QLockFile doesn't create missing folders, so tryLock() would fail without this.
    QDir().mkpath(ProgramStart::lockFolder());
    QLockFile running(ProgramStart::lockPath());
    ASSERT_TRUE(running.tryLock(0));
    EXPECT_FALSE(ProgramStart::begin());
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_EQ(TestMessages::all()[0].kind, TMsgKind::Warning);
    EXPECT_EQ(TestMessages::all()[0].title, "중복 실행");
    EXPECT_EQ(TestMessages::all()[0].text, "실행할수 없습니다. 이미 프로그램이 실행중 입니다.");
    EXPECT_EQ(TDataMD::instance(), nullptr); // no data module, so no database connection
    running.unlock();
}

TEST(ProgramStart, LockIsFreeAgainAfterTheEnd)
{
    ASSERT_TRUE(ProgramStart::acquireLock());
    QLockFile other(ProgramStart::lockPath());
    // The 0 means no waiting: the answer comes at once.
    EXPECT_FALSE(other.tryLock(0));
    ProgramStart::releaseLock();
    EXPECT_TRUE(other.tryLock(0));
}

} // namespace
