#pragma once
// Where the program keeps its files, and the two settings stores of the installation:
// the per-user store that stands for the Windows registry key SOFTWARE\Tovanel_Path, and
// SYSTEM/config.ini under the program folder.

#include <QString>
#include <QVariant>

namespace TPaths {
// $TOVANEL_HOME when set, else the folder of the executable.
QString programFolder();
QString systemFolder();     // <program>/SYSTEM
QString configFile();       // <program>/SYSTEM/config.ini
QString gridFolder();       // <program>/SYSTEM/GRID
QString reportFolder();     // <program>/FReport_File
QString reportFile(const QString &name); // <program>/FReport_File/<name>.fr3
QString excelFolder();      // <program>/ExcelFile: the upload templates of the tax service
} // namespace TPaths

// The current user's key SOFTWARE\Tovanel_Path (values ID, Kubn, Path).
class TUserRegistry
{
public:
    // True when the key exists at all (any value stored).
    static bool keyExists();
    static QString value(const QString &name);
    static void setValue(const QString &name, const QString &value);
    static void removeValue(const QString &name);
};

// The current user's key of the print dialogs' shared options (values TLChk "hide the
// approval boxes" and TDChk "hide the print date", each "True" / "False"): the estimate,
// budget and settlement print dialogs read it at opening and write it at closing, so
// the two options carry over between them.
class TPrintOptionStore
{
public:
    // "True" gives true, "False" false; a missing or other value gives `current`.
    static bool option(const QString &name, bool current);
    // Creates the key when missing.
    static void setOption(const QString &name, bool on);
};

// SYSTEM/config.ini: section/key pairs, UTF-8.
class TConfigFile
{
public:
    static QVariant value(const QString &section, const QString &key, const QVariant &def = {});
    static void setValue(const QString &section, const QString &key, const QVariant &value);
};
