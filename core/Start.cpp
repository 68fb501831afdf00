#include "core/Start.h"
#include "core/DataModule.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/Resource.h"

#include <QDir>
#include <QLockFile>
#include <memory>

namespace {
std::unique_ptr<QLockFile> g_lock;
}

namespace ProgramStart {

QString lockPath() { return QDir::tempPath() + QStringLiteral("/Sdsfgoq057.lock"); }

bool acquireLock()
{
    auto lock = std::make_unique<QLockFile>(lockPath());
    if (!lock->tryLock(0)) {
        TfrmRs::Warning(QStringLiteral("실행할수 없습니다. 이미 프로그램이 실행중 입니다."), QStringLiteral("중복 실행"));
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
    prepareEngineEnvironment();
    TDataMD::Create();
    TfrmRs::Create();
    auto *main = new TfrmMain(nullptr, true);
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->showMaximized();
    return true;
}

void end() { releaseLock(); }

} // namespace ProgramStart
