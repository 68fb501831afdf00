#pragma once
// The company database as a whole: a backup file written and a backup restored into a new
// database file, the stored procedures dropped, the online reporting views created again,
// and the automatic-backup folder of the options row.
//
// Where the program opens the database with the embedded engine (the one-computer set-up),
// that engine holds the file, and no other process may open it: the backup and the restore
// are then run by the same engine inside this process, through the client library's
// services interface, and its verbose lines move the progress. On a server set-up
// Firebird's gbak runs as a separate process, started with an argument list (each path one
// argument, never one command line); the installation's database account reaches it
// through ISC_USER and ISC_PASSWORD in its environment, never on its command line. Its exit
// status and its error output decide whether the run succeeded.

#include <QString>
#include <QStringList>
#include <functional>

namespace DbBackup {

inline const QString kBackupFile = QStringLiteral("VDATABASE.FBK");
inline const QString kDatabaseFile = QStringLiteral("VDATABASE.FDB");

// The tool ([backup] gbak of config.ini; "gbak" of firebird3.0-utils when unset).
QString gbakProgram();
// The tool's file as it would be started; empty when there is none (a bare name is looked
// for on the PATH).
QString gbakFile();
// "해당경로[...]에gbak 파일이 없습니다.": the folder or search path the tool was looked for in.
QString msgNoGbak();
// Whether backup and restore run inside this process: the program's own connection is
// open with the embedded engine.
bool runsInProcess();
// The connected database's file as the server names it; [backup] defaultdatabase (the
// system's default path) when the server names none. A read failure gives *error.
QString databasePath(QString *error);

struct TRun {
    bool started = false; // the tool could be started
    bool ok = false;      // it ended by itself with exit status 0
    QString output;       // what it wrote to its error output (its messages)
    // A restore brought the database in step (system/DbInStep.h); what is still waiting on the
    // company (login identifiers several accounts hold), empty when nothing.
    QString note;
};
// While a run goes on: a position 0..99 for the bar and the tool's last line (empty when
// the tool's output is not read while it runs).
using TProgress = std::function<void(int position, const QString &line)>;
// Runs gbak with args, the window kept alive.
TRun runGbak(const QStringList &args, const TProgress &progress = {});
// The backup of database into backupFile, and the restore of backupFile into a new
// database file, run by this process's engine on a thread of their own while the window is
// kept alive; the engine's error text in output when it fails. The same two by gbak (the
// server set-up). Each writes a new file beside its target and puts it in the target's
// place only when the run has ended well: a failed or cut-off run leaves the target as it
// was, and what a cut-off run left beside it is removed by the next. A target in use is
// refused (msgInUse in output). A restored database is brought in step before it takes the
// target's place, as an older database at the program's start: the console account's
// grants, and the unique login index unless identifiers are shared (named in note).
TRun backupInProcess(const QString &database, const QString &backupFile, const TProgress &progress = {});
TRun restoreInProcess(const QString &backupFile, const QString &database, const TProgress &progress = {});
TRun backupWithGbak(const QString &source, const QString &backupFile, const TProgress &progress = {});
TRun restoreWithGbak(const QString &backupFile, const QString &database, const TProgress &progress = {});

QStringList backupArgs(const QString &source, const QString &target);
QStringList restoreArgs(const QString &backupFile, const QString &target);
// The backup source: server:path, or the path alone on this computer.
QString source(const QString &server, const QString &path);
// A server must be a host name or an IPv4 address, nothing else reaches gbak.
bool validServer(const QString &server);
// Whether target is the file of the database the program is connected to, by any name or
// link (the same file on the same device).
bool isLiveDatabase(const QString &target);
// Whether a backup or restore must not replace target: it is the live database, or a
// database some engine on this computer holds open.
bool inUse(const QString &target);
// "사용 중인 DataBase에는 복원할 수 없습니다: " (or "... 백업할 ...") followed by target.
QString msgInUse(const QString &target, bool restore);

// One write each; false with the engine's text.
bool dropProcedures(QString *error);
// The three online reporting views, in one write, when the banner tables exist; the names
// created, in order (none without ME510T).
bool createViews(QStringList *created, QString *error);
QString backupFolder();                       // tr_bkph of the options row "01"
bool storeBackupFolder(const QString &folder, QString *error);

} // namespace DbBackup
