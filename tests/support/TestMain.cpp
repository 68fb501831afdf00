// The main of every test executable: an offscreen application over a temporary program
// folder, registry and temp folder, so tests never touch a real installation.

#include "core/Resource.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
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
    QDir().mkpath(home + QStringLiteral("/SYSTEM/GRID"));
    QDir().mkpath(home + QStringLiteral("/FReport_File"));
    QDir().mkpath(config);
    QDir().mkpath(tmp);
    qputenv("TOVANEL_HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    qputenv("TMPDIR", QFile::encodeName(tmp));

    QApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    TfrmRs::Create();
    TestMessages::install();

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
