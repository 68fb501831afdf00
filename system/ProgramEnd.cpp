/*
 * Gives console statements a bounded time to end, then either returns for a normal exit or ends
 * the process.
 */
#include "system/ProgramEnd.h"

#include "system/ReadOnlySql.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace ProgramEnd {

void leave(int rc, const std::function<void()> &beforeExit, int graceMs)
{
    if (ReadOnlySql::runsLeft() == 0)
        return;
    ReadOnlySql::stopAll();
    QElapsedTimer clock;
    clock.start();
    while (ReadOnlySql::runsLeft() > 0 && clock.elapsed() < graceMs)
        QThread::msleep(20);
    if (ReadOnlySql::runsLeft() == 0)
        return;
    if (beforeExit)
        beforeExit();
    // _exit skips the stdio flush of a normal exit, so buffered output would be lost without this.
    std::fflush(nullptr);
    ::_exit(rc);
}

} // namespace ProgramEnd
