#pragma once
// Where exports put the files they hand to the desktop's spreadsheet program: a private
// folder of this user under the system's temporary folder. Every export writes a file of
// its own with a unique name; only files written here are ever deleted, and only while
// they are as they were written (a user who saved changes into one keeps them).

#include <QString>

namespace TExcelFiles {

// The private folder (created, owner-only); empty with a Korean message when it cannot be had.
QString privateFolder(QString *error = nullptr);

// baseName as a file name of one folder: path separators and characters a file name cannot
// hold become "_", leading dots go, at most 80 characters; empty gives "이름없음".
QString cleanBaseName(const QString &baseName);

// A new empty file in the private folder: baseName (path separators and characters a file
// name cannot hold removed; empty gives "이름없음"), a unique suffix, then the extension
// ("xlsx"). Empty with a Korean message on failure.
QString newFile(const QString &baseName, const QString &extension, QString *error = nullptr);

// Records that `file` is now the latest file of `channel` (one export routine or one
// workbook) and removes the channel's previous file when it is unchanged since written.
void replaceChannelFile(const QString &channel, const QString &file);
// Removes a file written here when it is unchanged since written; files this process did
// not write are never touched. True when it is gone.
bool removeOwnFile(const QString &file);
// Notes the size and time of a file just written here.
void noteWritten(const QString &file);

// Opens a file with the desktop's program for it. Off while tests run: the switch, the
// environment variable TOVANEL_NO_DESKTOP_OPEN (any value but "0") or the offscreen
// platform turn it off. Returns true when the file was handed on (or would have been).
bool openWithDesktop(const QString &file);
void setDesktopOpenEnabled(bool enabled);
bool desktopOpenEnabled();
// The last file handed to openWithDesktop (also while opening is off); tests read it.
QString lastOpenedFile();

} // namespace TExcelFiles
