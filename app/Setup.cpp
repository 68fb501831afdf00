// tovanel-setup: writes the installation settings of SYSTEM/config.ini next to the program.
//
//   tovanel-setup --embedded FILE            the company database is FILE on this computer
//   tovanel-setup --server [DATABASE]        the company database is on the server named at login
//
// A pass phrase for the stored passwords is made once per installation and kept; texts
// written under it read back only under it.

#include "core/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

namespace {

QString newPassPhrase()
{
    QString p;
    auto *rng = QRandomGenerator::system();
    for (int i = 0; i < 3; ++i)
        p += QChar('A' + rng->bounded(26));
    for (int i = 0; i < 4; ++i)
        p += QChar('0' + rng->bounded(10));
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() < 1 || (args[0] == "--embedded" && args.size() != 2)) {
        err << "usage: tovanel-setup --embedded FILE | --server [DATABASE]\n";
        return 2;
    }
    if (TConfigFile::value("install", "passphrase").toString().isEmpty())
        TConfigFile::setValue("install", "passphrase", newPassPhrase());
    if (args[0] == "--embedded") {
        TConfigFile::setValue("database", "mode", "embedded");
        TConfigFile::setValue("database", "file", args[1]);
        TConfigFile::setValue("database", "user", "SYSDBA");
    } else if (args[0] == "--server") {
        TConfigFile::setValue("database", "mode", "server");
        TConfigFile::setValue("database", "database", args.size() > 1 ? args[1] : QStringLiteral("VDATABASE.FDB"));
    } else {
        err << "unknown option " << args[0] << "\n";
        return 2;
    }
    // The file holds the pass phrase and enciphered account passwords: owner only.
    QFile::setPermissions(TPaths::configFile(), QFile::ReadOwner | QFile::WriteOwner);
    return 0;
}
