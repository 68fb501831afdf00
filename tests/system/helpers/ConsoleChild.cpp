// A program with one window that runs a long console statement from inside its event loop,
// for the tests that end it while the statement is still inside the engine.
//
//   tovanel_console_child DATABASE signal|close SQL
//
// signal: the statement runs without a time bound until a SIGTERM ends the program. close:
// the statement is given up on at once (a short time bound and grace), then the window is
// closed while the engine still runs it. The way out is the program's own: the signal
// handling of TApplication and ProgramEnd::leave after the loop. Prints "started", then how
// the statement ended and how many engine calls were left.

#include "core/Application.h"
#include "core/DataModule.h"
#include "system/ProgramEnd.h"
#include "system/ReadOnlySql.h"

#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args[2] != QLatin1String("signal") && args[2] != QLatin1String("close")))
        return 2;
    const bool close = args[2] == QLatin1String("close");
    app.enableSignalExit();
    TDbTarget target;
    target.database = args[1];
    target.user = QStringLiteral("SYSDBA");
    QString error;
    if (!TDataMD::Connect(target, &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 3;
    }
    QWidget window;
    window.show();
    QTimer::singleShot(0, &window, [&] {
        ReadOnlySql::TLimits limits;
        limits.ourChecks = false; // a statement our checks would refuse: one the engine does not stop
        if (close) {
            limits.timeoutMs = 300;
            limits.graceMs = 200;
        }
        std::printf("started\n");
        std::fflush(stdout);
        try {
            ReadOnlySql::query(args[3], limits, nullptr, [] { QCoreApplication::processEvents(); });
            std::printf("ended\n");
        } catch (const ReadOnlySql::TStopped &e) {
            std::printf("stopped running=%d left=%d\n", int(e.engineRunning), ReadOnlySql::runsLeft());
        } catch (const TDbError &e) {
            std::printf("failed %s\n", e.message.toUtf8().constData());
        }
        std::fflush(stdout);
        if (close)
            window.close();
    });
    const int rc = QApplication::exec();
    ProgramEnd::leave(rc);
    TDataMD::Disconnect();
    return rc;
}
