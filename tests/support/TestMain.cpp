// The main of every test executable: an offscreen application over a temporary program
// folder, registry and temp folder, so tests never touch a real installation.

#include "core/Application.h"
#include "core/Resource.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/tovanel-run-XXXXXX"));
    const QString home = root.path() + QStringLiteral("/program");
    const QString config = root.path() + QStringLiteral("/config");
    const QString tmp = root.path() + QStringLiteral("/tmp");
    const QString data = root.path() + QStringLiteral("/data");
    const QString runtime = root.path() + QStringLiteral("/runtime");
    QDir().mkpath(home + QStringLiteral("/SYSTEM/GRID"));
    QDir().mkpath(home + QStringLiteral("/FReport_File"));
    QDir().mkpath(config);
    QDir().mkpath(tmp);
    QDir().mkpath(data);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TOVANEL_HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    qputenv("TMPDIR", QFile::encodeName(tmp));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // The company databases a test makes with the creation script register this build's screens.
    if (qEnvironmentVariableIsEmpty("TOVANEL_SETUP"))
        qputenv("TOVANEL_SETUP", TOVANEL_SETUP_PROGRAM);

    // The program's own application object, so errors escaping a slot are handled as there.
    TApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    TfrmRs::Create();
    TestMessages::install();

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
