// A restore in a process of its own, for the tests that kill it part-way.
//
//   tovanel_restore_child engine|gbak BACKUPFILE TARGET
//
// engine: this process's embedded engine restores (the one-computer set-up); gbak: the
// separate tool does (the server set-up). Exits 0 when the restore ended well, 1 with the
// failure's text on its error output.

#include "system/DbBackup.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args[1] != QLatin1String("engine") && args[1] != QLatin1String("gbak")))
        return 2;
    const DbBackup::TRun run = args[1] == QLatin1String("engine") ? DbBackup::restoreInProcess(args[2], args[3])
                                                                  : DbBackup::restoreWithGbak(args[2], args[3]);
    if (!run.ok)
        std::fprintf(stderr, "%s\n", run.output.toUtf8().constData());
    return run.ok ? 0 : 1;
}
