/*
 * Rebuilds the program folder on disk for a launcher test and tells what a run changed in it. The
 * folder and its settings file outlive a test, so reset() runs before each one, and loops over
 * cases call it again for each case. It also deletes the settings, so configure() has to come
 * after it. configure() stores the public key of the fixture's own signer, which makes version
 * files signed with that signer valid; snapshot() taken before and after a run shows whether files
 * were replaced.
 */
#pragma once
// A program folder as an installation has it before a run of the launcher: stand-ins for
// Tovanel and TovanelStart, an old report, and the update server and key configured.

#include "core/Help.h"
#include "core/Paths.h"
#include "launcher/Updater.h"
#include "tests/launcher/UpdatePeer.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace LauncherTest {

class ProgramFolder : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }

    void reset()
    {
        TestMessages::clear();
        const QString home = TPaths::programFolder();
        // Removes plain files at the top level, Tovanel.ver and the start records included; the
        // folders need the separate calls below.
        for (const QString &name : QDir(home).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(home + QLatin1Char('/') + name);
        QDir(home + QStringLiteral("/.update")).removeRecursively();
        QDir(home + QStringLiteral("/FReport_File")).removeRecursively();
        QDir(home + QStringLiteral("/lib")).removeRecursively();
        QFile::remove(TPaths::configFile());
        installStandIn(QStringLiteral("Tovanel"), QStringLiteral("old"));
        installStandIn(QStringLiteral("TovanelStart"), QStringLiteral("launcher"));
        writeFile(programFile(QStringLiteral("FReport_File/TR120.fr3")), "old report");
    }

    void configure(const QString &server, int privateUpdate = 0)
    {
        TConfigFile::setValue(QStringLiteral("update"), QStringLiteral("server"), server);
        TConfigFile::setValue(QStringLiteral("update"), QStringLiteral("publickey"), signer.publicKeyText());
        THelp::F_SETINT(QStringLiteral("srconfigf"), QStringLiteral("privateupdate"), privateUpdate);
    }

    static int flag() { return THelp::F_GETINT(QStringLiteral("srconfigf"), QStringLiteral("privateupdate")); }

    // Every file of the program folder (outside SYSTEM) with its bytes.
    static QMap<QString, QByteArray> snapshot()
    {
        QMap<QString, QByteArray> files;
        const QString home = TPaths::programFolder();
        // A missing name gets no entry, so creating or deleting one of these six also makes two
        // snapshots differ.
        const QStringList names = {QStringLiteral("Tovanel"), QStringLiteral("TovanelStart"),
                                   QStringLiteral("FReport_File/TR120.fr3"), QStringLiteral("FReport_File/TR121.fr3"),
                                   QStringLiteral("lib/helper.sh"), QStringLiteral("Tovanel.ver")};
        for (const QString &n : names) {
            if (QFile::exists(home + QLatin1Char('/') + n))
                files[n] = readFile(home + QLatin1Char('/') + n);
        }
        return files;
    }

    TSigner signer;
};

} // namespace LauncherTest
