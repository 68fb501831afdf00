// The set-up script's decision, run for real with a fake package database, a fake apt-get
// and, where the case has one, a fake sudo on an otherwise bare PATH: nothing is installed.

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The ASSERT needs a void function and leaves only this helper, so the calling test would carry on
// after a failure. The owner's execute permission is what lets the shell run the file as a
// command.
void writeTool(const QString &dir, const QString &name, const QByteArray &body)
{
    QFile f(dir + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/bash\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct InstallCase {
    const char *name;
    const char *uid;
    bool haveSudo;
    const char *missing;       // the one package the fake database lacks, "" for none
    int exitCode;              // 0, or non-zero (1)
    const char *expectedCalls; // the commands run, one a line
};

// With sudo each command is logged twice, first by the fake sudo and then by the fake apt-get it
// starts. The DEBIAN_FRONTEND ending is what apt-get found in its environment, so it shows that
// the setting got through sudo. Root has a sudo at hand in the first case and must not use it.
const InstallCase kCases[] = {
    {"root installs directly", "0", true, "libreoffice-calc-nogui", 0,
     "apt-get update -qq DEBIAN_FRONTEND=noninteractive\n"
     "apt-get install -y -qq --no-install-recommends libreoffice-calc-nogui DEBIAN_FRONTEND=noninteractive\n"},
    {"user installs through sudo", "1000", true, "libreoffice-calc-nogui", 0,
     "sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq\n"
     "apt-get update -qq DEBIAN_FRONTEND=noninteractive\n"
     "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends libreoffice-calc-nogui\n"
     "apt-get install -y -qq --no-install-recommends libreoffice-calc-nogui DEBIAN_FRONTEND=noninteractive\n"},
    {"user without sudo is told what to install", "1000", false, "libgtest-dev", 1, ""},
    {"nothing missing needs no sudo", "1000", false, "", 0, ""},
    {"nothing missing as root", "0", true, "", 0, ""},
};

TEST(InstallDeps, RootSudoAndNoSudoPaths)
{
    for (const InstallCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the log and the tools of one case out of the next.
        const QString bin = TestSupport::newTempFolder(QStringLiteral("fakebin"));
        const QString log = bin + QStringLiteral("/calls.log");
        // "${!#}" is the last argument, the package asked about. An empty FAKE_MISSING equals no
        // package name, so then everything counts as installed.
        writeTool(bin, "dpkg-query", "pkg=\"${!#}\"\n[ \"$pkg\" = \"$FAKE_MISSING\" ] && exit 1\nprintf 'install ok installed'\n");
        writeTool(bin, "id", "[ \"$1\" = -u ] && echo \"$FAKE_UID\"\n");
        writeTool(bin, "apt-get", "echo \"apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}\" >> \"$FAKE_LOG\"\n");
        if (c.haveSudo)
            writeTool(bin, "sudo", "echo \"sudo $*\" >> \"$FAKE_LOG\"\nexec \"$@\"\n");
        // The real grep and env are linked in because PATH holds nothing else; the sudo commands
        // start env by name.
        for (const char *tool : {"grep", "env"})
            ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(QLatin1String(tool)), bin + QLatin1Char('/') + QLatin1String(tool)));

        QProcess p;
        QProcessEnvironment env;
        // The environment starts empty and PATH is this folder alone, so a lookup by name cannot
        // reach the system's own sudo or apt-get.
        env.insert("PATH", bin);
        env.insert("FAKE_UID", c.uid);
        env.insert("FAKE_MISSING", c.missing);
        env.insert("FAKE_LOG", log);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/bin/bash"), {QStringLiteral(TOVANEL_SOURCE_DIR "/scripts/install-deps.sh")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.exitCode) << err.toStdString();
        QFile f(log);
        // The log exists only once a fake has written to it. A failed open therefore means no
        // calls and matches an empty expectation.
        const QString calls = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        EXPECT_EQ(calls, QString::fromLatin1(c.expectedCalls));
        if (c.exitCode != 0) {
            // One line that names the package and how to install it.
            EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
            EXPECT_TRUE(err.contains(QStringLiteral("apt-get install ") + QLatin1String(c.missing))) << err.toStdString();
        } else {
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        }
    }
}

} // namespace
