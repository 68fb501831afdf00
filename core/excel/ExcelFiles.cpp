/*
 * Creates uniquely named files in a per-user temporary folder, remembers how each looked when last
 * noted, and deletes one only while it still looks that way. An export takes a path from newFile,
 * fills it, calls noteWritten again and passes it to replaceChannelFile, which drops the channel's
 * previous file through removeOwnFile. Both tables live in this process alone, so files left by an
 * earlier run are unknown here and stay. Opening goes through openWithDesktop, which can be
 * reduced to recording the path.
 */
#include "core/excel/ExcelFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Written {
    qint64 size = -1;
    QDateTime modified;
};

// Keyed by absolute path; noteWritten and removeOwnFile must build the key the same way, or a file
// written here would not be recognised.
QHash<QString, Written> &writtenFiles()
{
    static QHash<QString, Written> files;
    return files;
}

QHash<QString, QString> &channels()
{
    static QHash<QString, QString> c;
    return c;
}

bool g_openEnabled = true;
QString g_lastOpened;

// The folder must be ours alone: a real directory (not a link someone placed there),
// owned by this user, with no access for others.
bool folderIsOurs(const QString &path)
{
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    // lstat describes the link itself, where stat would follow it and report its target's type and
    // owner.
    if (::lstat(p.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0)
        ::chmod(p.constData(), 0700);
    return true;
}

} // namespace

namespace TExcelFiles {

QString cleanBaseName(const QString &baseName)
{
    QString name;
    for (const QChar ch : baseName) {
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch == u'*' || ch == u'?' || ch == u'"'
            || ch == u'<' || ch == u'>' || ch == u'|' || ch.unicode() < 0x20)
            name += u'_';
        else
            name += ch;
    }
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // Counted in UTF-16 units: 80 Hangul syllables are 240 bytes in UTF-8, and "_", six unique
    // characters and ".xlsx" bring that to 252, still within the usual 255-byte limit for a file
    // name.
    if (name.size() > 80)
        name.truncate(80);
    if (name.isEmpty())
        name = QStringLiteral("이름없음");
    return name;
}


QString privateFolder(QString *error)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString path = QDir(base).filePath(QStringLiteral("tovanel-excel-%1").arg(::getuid()));
    const QByteArray p = QFile::encodeName(path);
    // EEXIST is the normal case after the first export; mkdir then vouches for nothing about the
    // folder, so folderIsOurs has to.
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = QStringLiteral("임시 폴더를 만들 수 없습니다: %1").arg(path);
        return {};
    }
    if (!folderIsOurs(path)) {
        if (error)
            *error = QStringLiteral("임시 폴더를 사용할 수 없습니다(다른 사용자의 폴더): %1").arg(path);
        return {};
    }
    return path;
}

QString newFile(const QString &baseName, const QString &extension, QString *error)
{
    const QString folder = privateFolder(error);
    if (folder.isEmpty())
        return {};
    QTemporaryFile file(QDir(folder).filePath(cleanBaseName(baseName) + QStringLiteral("_XXXXXX.")
                                              + extension));
    // Otherwise the file would be deleted when this object goes out of scope, before the caller
    // could fill it.
    file.setAutoRemove(false);
    if (!file.open()) {
        if (error)
            *error = QStringLiteral("임시 파일을 만들 수 없습니다: %1").arg(file.errorString());
        return {};
    }
    const QString path = file.fileName();
    file.close();
    // This notes the file while it is still empty. After writing the content the caller must call
    // noteWritten again: with size 0 on record, a workbook of 5000 bytes looks changed by the user
    // and removeOwnFile keeps it.
    noteWritten(path);
    return path;
}

void noteWritten(const QString &file)
{
    const QFileInfo info(file);
    writtenFiles().insert(info.absoluteFilePath(), Written{info.size(), info.lastModified()});
}

bool removeOwnFile(const QString &file)
{
    const QFileInfo info(file);
    const QString key = info.absoluteFilePath();
    auto it = writtenFiles().find(key);
    if (it == writtenFiles().end())
        return false;
    if (!info.exists()) {
        writtenFiles().erase(it);
        return true;
    }
    if (info.size() != it->size || info.lastModified() != it->modified)
        return false; // the user saved into it: it is theirs now
    const bool removed = QFile::remove(key);
    if (removed)
        writtenFiles().erase(it);
    return removed;
}

void replaceChannelFile(const QString &channel, const QString &file)
{
    const QString previous = channels().value(channel);
    const QString now = QFileInfo(file).absoluteFilePath();
    // A channel noted twice with the same path must not delete its current file. The result is
    // ignored: a previous file the user changed stays on disk, and the channel forgets it.
    if (!previous.isEmpty() && previous != now)
        removeOwnFile(previous);
    channels().insert(channel, now);
}

bool desktopOpenEnabled()
{
    if (!g_openEnabled)
        return false;
    const QByteArray env = qgetenv("TOVANEL_NO_DESKTOP_OPEN");
    if (!env.isEmpty() && env != "0")
        return false;
    // platformName means something only under a GUI application, so the cast comes first.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    return true;
}

void setDesktopOpenEnabled(bool enabled) { g_openEnabled = enabled; }

QString lastOpenedFile() { return g_lastOpened; }

bool openWithDesktop(const QString &file)
{
    // Recorded before the switch is consulted, so the path is known even when nothing is opened.
    g_lastOpened = QFileInfo(file).absoluteFilePath();
    if (!desktopOpenEnabled())
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(g_lastOpened));
}

} // namespace TExcelFiles
