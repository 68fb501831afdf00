#include "core/Start.h"
#include "core/Application.h"
#include "core/DataModule.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/Resource.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

namespace {
std::unique_ptr<QLockFile> g_lock;
}

namespace ProgramStart {

QString lockFolder()
{
    // One program per user: the user's own runtime folder (private to the user, emptied at
    // log-out), else the user's data folder. Never the shared temporary folder, where one
    // user's lock would refuse every other user.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return runtime;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tovanel");
}

QString lockPath() { return lockFolder() + QStringLiteral("/Sdsfgoq057.lock"); }

bool noScreen()
{
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

bool acquireLock()
{
    QDir().mkpath(lockFolder());
    auto lock = std::make_unique<QLockFile>(lockPath());
    // Stale only when its process is gone (a killed instance), never by age alone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        const QString text = QStringLiteral("실행할수 없습니다. 이미 프로그램이 실행중 입니다.");
        // Without a screen nobody could close the box: the refusal goes to the error output.
        if (noScreen())
            std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        if (!noScreen() || TfrmRs::hasMessageHandler())
            TfrmRs::Warning(text, QStringLiteral("중복 실행"));
        return false;
    }
    g_lock = std::move(lock);
    return true;
}

void releaseLock() { g_lock.reset(); }

void prepareEngineEnvironment()
{
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString dir = TPaths::systemFolder() + QStringLiteral("/fblock");
        QDir().mkpath(dir);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
    }
}

bool begin()
{
    if (!acquireLock())
        return false;
    // Before the first connection, so that the handlers are taken back after it.
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance()))
        app->enableSignalExit();
    prepareEngineEnvironment();
    TDataMD::Create();
    TfrmRs::Create();
    auto *main = new TfrmMain(nullptr, true);
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->showMaximized();
    return true;
}

void end()
{
    TDataMD::Disconnect();
    releaseLock();
}

} // namespace ProgramStart
