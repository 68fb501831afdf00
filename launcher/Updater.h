#pragma once
// One run of the launcher: asks the update server for the version file, installs a newer
// version when there is one, and starts Tovanel (or, after an install, the launcher again,
// which then finds nothing newer and starts Tovanel).
//
// Settings (config.ini): [update] server = base address of the update server (HTTPS; plain
// HTTP only to this computer's loopback); [update] publickey = Base64 of the Ed25519 public
// key the version files are signed with; [srconfigf] privateupdate = 1 while the main
// program asked for the private version file.
//
// In the program folder: the installed version in Tovanel.ver (a line "version=..."; the
// version this build carries when it is missing), the update log WUPDATE.LOG, and while a
// run installs, the staging folder .update on the same file system, from which every file
// moves into place by a rename once all of them are fetched and checked.

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class TUpdateManifest;

class TUpdater
{
public:
    enum class Outcome {
        NoConnection, // nothing asked: Tovanel started, privateupdate kept
        UpToDate,     // no newer version (or no readable version file): privateupdate 0, Tovanel started
        Declined,     // the file list was declined: privateupdate 0, Tovanel started
        Installed,    // installed: privateupdate 0, the launcher started again
        Failed        // nothing installed: privateupdate 0, errorText() says why; Tovanel not started,
                      // except when a file came too slowly (past its deadline or its floor of
                      // bytes a minute): then the version in place starts as it is
    };

    // What the run shows and asks; every part may be empty (the file list then counts as
    // accepted).
    struct Ui {
        std::function<bool(const QStringList &files)> chooseFiles;
        std::function<void(const QString &file, qint64 size, qint64 position)> fileProgress;
        std::function<void(const QString &text)> status;
    };

    // How programs are started (tests may watch); by default detached, in the program folder.
    // versionDeadlineMs: the version file arrives whole by then, or the run goes on as with
    // no connection.
    // fileDeadline*: each file arrives whole within base + its signed size at the rate.
    struct Hooks {
        std::function<bool(const QString &program)> startDetached;
        int versionDeadlineMs = 30000;
        int fileDeadlineBaseMs = 60000;
        qint64 fileDeadlineBytesPerSecond = 64 * 1024;
    };
    // The deadline of one file of the signed size, in milliseconds.
    static int fileDeadlineMs(qint64 size);
    // A version file is a few lines, one per file; anything larger is not one.
    static constexpr qint64 kMaxVersionFileBytes = 4 * 1024 * 1024;
    static Hooks &hooks();

    explicit TUpdater(Ui ui = {});
    Outcome run();
    QString errorText() const { return m_error; }

    // "/ver/TovanelUP.inf" while privateupdate is 1, else "/ver/Tovanel.inf", under the server.
    static QString versionFilePath(bool privateUpdate);
    static QString installedVersion();
    static QString versionRecordFile(); // <program>/Tovanel.ver
    static QString logFile();           // <program>/WUPDATE.LOG
    static QString stagingFolder();     // <program>/.update
    static QString mainProgram();       // <program>/Tovanel
    static QString launcherProgram();   // <program>/TovanelStart
    static void log(const QString &text);

private:
    Outcome startMain(Outcome outcome);
    Outcome fail(const QString &text);
    bool fetchFiles(const TUpdateManifest &manifest, const QString &baseUrl, bool *tooSlow);
    bool stageTargets(const TUpdateManifest &manifest, std::vector<std::pair<QString, QString>> &targets);
    bool install(const std::vector<std::pair<QString, QString>> &targets, const QString &version);
    void status(const QString &text);

    Ui m_ui;
    QString m_error;
};
