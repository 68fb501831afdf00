/*
 * Derives the program's folders and files from one root and gives access to three settings stores:
 * the user's key, the print options and config.ini. Every access opens its own QSettings object,
 * so nothing is cached here between calls.
 */
#include "core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace TPaths {

QString programFolder()
{
    // An unset and an empty variable are treated alike; a relative path is resolved against the
    // current directory.
    const QString home = qEnvironmentVariable("TOVANEL_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString systemFolder() { return programFolder() + QStringLiteral("/SYSTEM"); }
QString configFile() { return systemFolder() + QStringLiteral("/config.ini"); }
QString gridFolder() { return systemFolder() + QStringLiteral("/GRID"); }
QString reportFolder() { return programFolder() + QStringLiteral("/FReport_File"); }
QString excelFolder() { return programFolder() + QStringLiteral("/ExcelFile"); }
// The name comes without extension; the file's existence is not checked.
QString reportFile(const QString &name) { return reportFolder() + QLatin1Char('/') + name + QStringLiteral(".fr3"); }

} // namespace TPaths

namespace {
QSettings userKey() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tovanel", "Tovanel_Path"); }
QSettings printOptionKey() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tovanel", "Tovanel_PrintOptions"); }
QSettings configIni() { return QSettings(TPaths::configFile(), QSettings::IniFormat); }
} // namespace

// Judged by the stored values, so a key holding none counts as missing.
bool TUserRegistry::keyExists() { return !userKey().allKeys().isEmpty(); }

QString TUserRegistry::value(const QString &name) { return userKey().value(name).toString(); }

void TUserRegistry::setValue(const QString &name, const QString &value)
{
    // The local object writes its change out at the latest when it is destroyed at the end of the
    // method.
    QSettings s = userKey();
    s.setValue(name, value);
}

void TUserRegistry::removeValue(const QString &name)
{
    QSettings s = userKey();
    s.remove(name);
}

bool TPrintOptionStore::option(const QString &name, bool current)
{
    const QString v = printOptionKey().value(name).toString();
    // The match is exact, so "true" in small letters falls through to current.
    if (v == QLatin1String("True"))
        return true;
    if (v == QLatin1String("False"))
        return false;
    return current;
}

void TPrintOptionStore::setOption(const QString &name, bool on)
{
    QSettings s = printOptionKey();
    // Stored as text because a bool could come back as "true", which option() does not recognise.
    s.setValue(name, on ? QStringLiteral("True") : QStringLiteral("False"));
}

QVariant TConfigFile::value(const QString &section, const QString &key, const QVariant &def)
{
    // The slash makes the section a group of the ini file; def is returned when the key is
    // missing.
    return configIni().value(section + QLatin1Char('/') + key, def);
}

void TConfigFile::setValue(const QString &section, const QString &key, const QVariant &value)
{
    // Creates the folder, with its parents, before the ini file is written; an existing one is
    // left alone.
    QDir().mkpath(TPaths::systemFolder());
    QSettings s = configIni();
    s.setValue(section + QLatin1Char('/') + key, value);
}
