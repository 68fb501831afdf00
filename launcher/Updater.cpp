/*
 * Carries out one update run: it fetches and verifies a version file, downloads the files it lists
 * into a staging folder, swaps them into the program folder and starts a program. run drives the
 * steps in a fixed order, fetchFiles, stageTargets and install, each of which reports failure by
 * returning false with the reason in m_error. Nothing in the program folder's installed files
 * changes before install, which undoes its own work when a step fails. The staging folder holds
 * downloads, unpacked archives and backups, so it may be removed only after install has finished
 * or rolled back.
 */
#include "launcher/Updater.h"
#include "core/Help.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/VersionCheck.h"
#include "core/net/DownloadCheck.h"
#include "launcher/UpdateManifest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <unistd.h>

namespace {

const char kSection[] = "srconfigf";
const char kFlag[] = "privateupdate";

bool renameOver(const QString &from, const QString &to)
{
    // rename(2) puts the new file in place in one step: a reader sees the old file or the
    // new one, never none.
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Executables of the program folder keep their modes; a new file is a program when it is
// one (ELF or a script), else a plain file.
QFile::Permissions permissionsFor(const QString &target, const QString &staged)
{
    if (QFileInfo::exists(target))
        return QFile::permissions(target);
    QFile f(staged);
    QByteArray head;
    if (f.open(QIODevice::ReadOnly))
        head = f.read(4);
    const QFile::Permissions plain =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x escape.
    if (head.startsWith("\x7f" "ELF") || head.startsWith("#!"))
        return plain | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    return plain;
}

// Unpacks every entry of a checked archive into folder. False with the reason on a damaged
// archive or an entry whose name would leave the folder.
bool unpackZip(const QString &archive, const QString &folder, QStringList &entries, QString &why)
{
    int err = 0;
    // ZIP_CHECKCONS makes libzip test the archive's structure for consistency on opening, so such
    // damage is found before an entry is written.
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) {
        why = QStringLiteral("압축 파일이 아닙니다");
        return false;
    }
    bool ok = true;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; ok && i < n; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        // A name ending in a slash is a folder. Folders are made from the paths of the files in
        // them, so an empty folder in an archive is not created.
        if (name.endsWith(QLatin1Char('/')))
            continue;
        if (!DownloadCheck::safeRelativePath(name)) {
            why = QStringLiteral("폴더 밖을 가리키는 이름입니다: ") + name;
            ok = false;
            break;
        }
        const QString out = folder + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(out).absolutePath());
        zip_file_t *zf = zip_fopen_index(z, zip_uint64_t(i), 0);
        QFile file(out);
        // When either side fails to open, ok turns false and the read loop is skipped, but control
        // still reaches the zip_fclose and zip_discard below.
        if (!zf || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            why = QStringLiteral("풀 수 없는 항목입니다: ") + name;
            ok = false;
        }
        char buffer[65536];
        zip_int64_t got = 0;
        // zip_fread returns 0 at the end of the entry and a negative number on an error. got keeps
        // that last result for the test after the loop.
        while (ok && (got = zip_fread(zf, buffer, sizeof buffer)) > 0) {
            if (file.write(buffer, got) != got) {
                why = QStringLiteral("쓸 수 없습니다: ") + name;
                ok = false;
            }
        }
        // A read error here is also a checksum that does not match.
        if (ok && got < 0) {
            why = QStringLiteral("손상된 항목입니다: ") + name;
            ok = false;
        }
        if (zf)
            zip_fclose(zf);
        if (ok)
            entries << name;
    }
    // The archive was only read, so it is closed by discarding it; zip_discard frees the handle
    // without trying to write anything back.
    zip_discard(z);
    return ok;
}

QString mismatch(const QString &path) { return QStringLiteral("받은 파일이 버전 파일과 다릅니다(크기 또는 SHA-256): ") + path; }

QString joinPath(const QString &folder, const QString &relative)
{
    return relative.isEmpty() ? folder : folder + QLatin1Char('/') + relative;
}

} // namespace

// One set of hooks serves the whole process. It is returned by reference, so a change made through
// it holds for later calls, including the deadlines that run and fileDeadlineMs read.
TUpdater::Hooks &TUpdater::hooks()
{
    static Hooks h{[](const QString &program) {
        return QProcess::startDetached(program, {}, TPaths::programFolder());
    }};
    return h;
}

TUpdater::TUpdater(Ui ui) : m_ui(std::move(ui)) {}

QString TUpdater::versionFilePath(bool privateUpdate)
{
    return privateUpdate ? QStringLiteral("/ver/TovanelUP.inf") : QStringLiteral("/ver/Tovanel.inf");
}

QString TUpdater::versionRecordFile() { return TPaths::programFolder() + QStringLiteral("/Tovanel.ver"); }
QString TUpdater::logFile() { return TPaths::programFolder() + QStringLiteral("/WUPDATE.LOG"); }
QString TUpdater::stagingFolder() { return TPaths::programFolder() + QStringLiteral("/.update"); }
QString TUpdater::mainProgram() { return TPaths::programFolder() + QStringLiteral("/Tovanel"); }
QString TUpdater::launcherProgram() { return TPaths::programFolder() + QStringLiteral("/TovanelStart"); }

// Prefers the record that install writes. A record that is missing, unreadable or names no version
// falls back to the version of this build, so there is a value to compare with in each case.
QString TUpdater::installedVersion()
{
    QFile f(versionRecordFile());
    if (f.open(QIODevice::ReadOnly)) {
        const QString v = VersionCheck::versionFromFile(f.read(4096));
        if (!v.isEmpty())
            return VersionCheck::fourPart(v);
    }
    return VersionCheck::ownVersion();
}

// Opens and closes the log for each entry and appends to it. A log that cannot be opened drops the
// entry silently, so logging does not change the result of a run.
void TUpdater::log(const QString &text)
{
    QFile f(logFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) + text + QLatin1Char('\n'))
                .toUtf8());
}

void TUpdater::status(const QString &text)
{
    if (m_ui.status)
        m_ui.status(text);
}

// Hands the given outcome back when the main program starts, so callers can return its result
// directly. A failed start replaces that outcome with Failed and overwrites m_error.
TUpdater::Outcome TUpdater::startMain(Outcome outcome)
{
    status(QStringLiteral("Tovanel을 시작합니다."));
    if (!hooks().startDetached(mainProgram())) {
        m_error = QStringLiteral("Tovanel을 시작할 수 없습니다.\r\n") + mainProgram();
        log(m_error);
        return Outcome::Failed;
    }
    return outcome;
}

// Common end of a failed run: keeps and logs the reason, clears the private update flag and
// removes the staging folder. It does not start the main program. Since the backups of install lie
// in the staging folder, a rollback must be complete before this is called.
TUpdater::Outcome TUpdater::fail(const QString &text)
{
    m_error = text;
    log(QStringLiteral("실패: ") + text);
    THelp::F_SETINT(kSection, kFlag, 0);
    QDir(stagingFolder()).removeRecursively();
    return Outcome::Failed;
}

// Each return after the staging folder has been made removes that folder first, either here or
// through fail. The flag for the private version file is left as it is on the NoConnection paths,
// so the next run asks for the same file again; the other outcomes set it to 0.
TUpdater::Outcome TUpdater::run()
{
    m_error.clear();
    // The first read also creates SYSTEM/config.ini when it is missing.
    const bool privateUpdate = THelp::F_GETINT(kSection, kFlag) == 1;

    QString server = TConfigFile::value(QStringLiteral("update"), QStringLiteral("server")).toString().trimmed();
    // The path added below begins with a slash, so slashes at the end of the setting are dropped
    // to keep the joined address from having two in a row.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    const QUrl versionUrl(server + versionFilePath(privateUpdate));
    status(QStringLiteral("업데이트 서버에 연결하고 있습니다."));
    if (server.isEmpty() || !DownloadCheck::allowedUrl(versionUrl)) {
        // Not asked at all: like no connection, the pending private update stays pending.
        log(server.isEmpty() ? QStringLiteral("업데이트 서버가 설정되어 있지 않습니다.")
                             : QStringLiteral("https가 아닌 업데이트 서버는 쓰지 않습니다: ") + server);
        return startMain(Outcome::NoConnection);
    }
    // A port written in the address wins; 443 or 80 is used only when it names none.
    const int port = versionUrl.port(versionUrl.scheme() == QLatin1String("https") ? 443 : 80);
    if (!TPublicFUNC::PostConnect(versionUrl.host(), QString::number(port))) {
        log(QStringLiteral("업데이트 서버에 연결할 수 없습니다: ") + server);
        return startMain(Outcome::NoConnection);
    }

    const QString staging = stagingFolder();
    // Clears what an interrupted run may have left, so old downloads or backups do not mix with
    // those of this run.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging + QStringLiteral("/files")))
        return fail(QStringLiteral("임시 폴더를 만들 수 없습니다: ") + staging);

    status(QStringLiteral("버전 정보를 확인하고 있습니다."));
    const QString versionFile = staging + QStringLiteral("/version.inf");
    QByteArray content;
    int httpStatus = 0;
    TDownloadStop stopped = TDownloadStop::None;
    TDownloadLimits limits;
    limits.maxBytes = kMaxVersionFileBytes;
    limits.deadlineMs = hooks().versionDeadlineMs;
    limits.stopped = &stopped;
    const bool fetched = TPublicFUNC::URLFileDownload(versionUrl.toString(), versionFile, {}, &httpStatus, limits);
    if (httpStatus == 0 || stopped == TDownloadStop::Deadline || stopped == TDownloadStop::Stalled) {
        // The server took the connection but never answered (or the secure channel failed),
        // or it answers too slowly to be waited for: no connection either.
        log(QStringLiteral("업데이트 서버가 응답하지 않습니다: ") + versionUrl.toString());
        QDir(staging).removeRecursively();
        return startMain(Outcome::NoConnection);
    }
    // When the server answered but the download failed, content stays empty. That yields no
    // version, and the run ends below as UpToDate instead of Failed.
    if (fetched) {
        QFile f(versionFile);
        if (f.open(QIODevice::ReadOnly) && f.size() <= kMaxVersionFileBytes)
            content = f.readAll();
    }
    // This reading comes before the signature check and only decides whether there is anything to
    // do. The version that is fetched and recorded is manifest.version, which parse takes from the
    // signed bytes.
    const QString latest = TUpdateManifest::versionOf(content);
    const QString installed = installedVersion();
    // The result is 0 for the same version and negative for an older one, so a server offering an
    // older version does not cause a downgrade.
    if (latest.isEmpty() || VersionCheck::compareVersions(latest, installed) <= 0) {
        log(latest.isEmpty() ? QStringLiteral("버전 파일을 읽을 수 없습니다: ") + versionUrl.toString()
                             : QStringLiteral("새 버전이 없습니다: ") + latest + QStringLiteral(" (설치 ") +
                                   installed + QLatin1Char(')'));
        THelp::F_SETINT(kSection, kFlag, 0);
        QDir(staging).removeRecursively();
        return startMain(Outcome::UpToDate);
    }

    TUpdateManifest manifest;
    QString why;
    if (!manifest.parse(content, &why))
        return fail(QStringLiteral("버전 파일을 읽을 수 없습니다.\r\n") + why);
    // A missing key ends the run: without one the signature cannot be checked, and no listed file
    // is requested before that check has passed.
    const QByteArray key = DownloadCheck::publicKeyFromConfig(QStringLiteral("update"), QStringLiteral("publickey"));
    if (key.isEmpty())
        return fail(QStringLiteral("업데이트 서명 키가 설정되어 있지 않습니다.(config.ini [update] publickey)"));
    if (!manifest.signatureValid(key))
        return fail(QStringLiteral("버전 파일의 서명이 맞지 않습니다: ") + versionUrl.toString());
    log(QStringLiteral("새 버전 ") + manifest.version + QStringLiteral(" (설치 ") + installed +
        QStringLiteral("): ") + versionUrl.toString());

    QStringList names;
    for (const TUpdateFile &f : manifest.files)
        names << f.path;
    if (m_ui.chooseFiles && !m_ui.chooseFiles(names)) {
        log(QStringLiteral("업데이트를 하지 않기로 했습니다."));
        THelp::F_SETINT(kSection, kFlag, 0);
        QDir(staging).removeRecursively();
        return startMain(Outcome::Declined);
    }

    bool tooSlow = false;
    if (!fetchFiles(manifest, versionUrl.toString(), &tooSlow)) {
        // fail runs first, so the staging folder is gone and the flag is cleared before the main
        // program starts. startMain then passes the same Failed on, with the text about the slow
        // server still in m_error unless the start fails as well.
        const Outcome failed = fail(m_error);
        // A server too slow to wait for keeps nobody from working: the version in place starts.
        return tooSlow ? startMain(failed) : failed;
    }
    std::vector<std::pair<QString, QString>> targets;
    if (!stageTargets(manifest, targets))
        return fail(m_error);
    status(QStringLiteral("새 버전을 설치하고 있습니다."));
    if (!install(targets, manifest.version))
        return fail(m_error);
    for (const auto &t : targets)
        log(QStringLiteral("설치: ") + t.first);
    log(QStringLiteral("버전 ") + manifest.version + QStringLiteral(" 설치 완료"));
    THelp::F_SETINT(kSection, kFlag, 0);
    QDir(staging).removeRecursively();

    // The launcher itself may be among the new files: the new one starts and finds the
    // installed version current.
    status(QStringLiteral("업데이트 프로그램을 다시 시작합니다."));
    // The update is already in place here, so when the launcher cannot be started again the main
    // program is started directly and the outcome remains Installed.
    if (!hooks().startDetached(launcherProgram()))
        return startMain(Outcome::Installed);
    return Outcome::Installed;
}

// Adds the time the size needs at the set rate to the base. With the defaults, 2345678 bytes at
// 65536 a second give 35 whole seconds and a remainder of 51918 bytes, or 792 ms, so the deadline
// is 60000 + 35000 + 792 = 95792 ms.
int TUpdater::fileDeadlineMs(qint64 size)
{
    const Hooks &h = hooks();
    // At least 1, because the rate is a divisor below and the hook can be set to 0.
    const qint64 rate = std::max<qint64>(1, h.fileDeadlineBytesPerSecond);
    // Whole seconds and the remainder are converted separately, so that size * 1000 is never
    // formed; for a huge signed size that product would overflow.
    const qint64 ms = qint64(h.fileDeadlineBaseMs) + std::max<qint64>(0, size) / rate * 1000 +
                      std::max<qint64>(0, size) % rate * 1000 / rate;
    return int(std::clamp<qint64>(ms, 1, std::numeric_limits<int>::max()));
}

// Works in two passes, first downloading every file and then checking each one. tooSlow must point
// to a bool the caller has set to false: it is written only when a download fails, so a file that
// fails the check in the second pass leaves it unchanged.
bool TUpdater::fetchFiles(const TUpdateManifest &manifest, const QString &baseUrl, bool *tooSlow)
{
    const QString folder = stagingFolder() + QStringLiteral("/files");
    for (const TUpdateFile &f : manifest.files) {
        QUrl relative;
        relative.setPath(manifest.version + QLatin1Char('/') + f.path, QUrl::DecodedMode);
        const QUrl url = QUrl(baseUrl).resolved(relative);
        const QString out = folder + QLatin1Char('/') + f.path;
        status(QStringLiteral("파일을 받고 있습니다: ") + f.path);
        if (m_ui.fileProgress)
            m_ui.fileProgress(f.path, f.size, 0);
        QDir().mkpath(QFileInfo(out).absolutePath());
        // Falls back to the signed size when the download reports no total, so the display still
        // has an end to count towards.
        const auto progress = [this, &f](qint64 received, qint64 total) {
            if (m_ui.fileProgress)
                m_ui.fileProgress(f.path, total > 0 ? total : f.size, received);
        };
        // No file is bigger than its signed size: more bytes than that are cut off at once.
        TDownloadStop stopped = TDownloadStop::None;
        TDownloadLimits limits;
        limits.maxBytes = f.size;
        limits.deadlineMs = fileDeadlineMs(f.size);
        limits.stopped = &stopped;
        if (!DownloadCheck::allowedUrl(url) || !TPublicFUNC::URLFileDownload(url.toString(), out, progress, nullptr, limits)) {
            *tooSlow = stopped == TDownloadStop::Deadline || stopped == TDownloadStop::Stalled;
            // More bytes than signed is reported as a mismatch, since such a file could not pass
            // the later check either. A refused address leaves stopped at None and gets the
            // general message.
            m_error = stopped == TDownloadStop::TooLarge ? mismatch(f.path)
                      : *tooSlow ? QStringLiteral("업데이트 서버가 너무 느려 파일을 받지 못했습니다: ") + url.toString() +
                                       QStringLiteral("\r\n지금 설치된 버전으로 시작합니다.")
                                 : QStringLiteral("파일을 받지 못했습니다: ") + url.toString();
            return false;
        }
    }
    // Every file is checked before the first one is put in place.
    status(QStringLiteral("받은 파일을 확인하고 있습니다."));
    for (const TUpdateFile &f : manifest.files) {
        if (!DownloadCheck::fileMatches(folder + QLatin1Char('/') + f.path, f.size, f.sha256)) {
            m_error = mismatch(f.path);
            return false;
        }
    }
    return true;
}

// Builds the list for install as pairs of a path below the program folder and the staged file to
// put there, in manifest order. A plain file gives one pair; an archive gives one for each
// unpacked file and none for itself. After false, targets may be partly filled and must not be
// installed.
bool TUpdater::stageTargets(const TUpdateManifest &manifest, std::vector<std::pair<QString, QString>> &targets)
{
    const QString files = stagingFolder() + QStringLiteral("/files");
    const QString unpacked = stagingFolder() + QStringLiteral("/unpacked");
    QStringList seen;
    const auto add = [&](const QString &relative, const QString &staged) {
        if (relative.section(QLatin1Char('/'), 0, 0) == QLatin1String(".update") ||
            seen.contains(relative, Qt::CaseInsensitive)) {
            m_error = QStringLiteral("설치할 수 없는 파일 이름입니다: ") + relative;
            return false;
        }
        seen << relative;
        targets.emplace_back(relative, staged);
        return true;
    };
    for (const TUpdateFile &f : manifest.files) {
        const QString staged = files + QLatin1Char('/') + f.path;
        if (!f.path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
            if (!add(f.path, staged))
                return false;
            continue;
        }
        // The archive's entries go into the folder the archive is named in.
        const QString dir = f.path.contains(QLatin1Char('/')) ? f.path.section(QLatin1Char('/'), 0, -2) : QString();
        // For reports/forms/a.zip dir is reports/forms, while an archive at the top level has an
        // empty dir and unpacks straight into the unpacked folder. Archives of the same folder
        // share one place here, so the same entry name in two of them would overwrite the staged
        // file; add then refuses the repeat and the run stops.
        const QString into = joinPath(unpacked, dir);
        QStringList entries;
        QString why;
        if (!unpackZip(staged, into, entries, why)) {
            m_error = QStringLiteral("압축 파일을 풀 수 없습니다: ") + f.path + QStringLiteral(" (") + why + QLatin1Char(')');
            return false;
        }
        for (const QString &e : entries) {
            if (!add(joinPath(dir, e), into + QLatin1Char('/') + e))
                return false;
        }
    }
    return true;
}

// Replaces the files one at a time and records the version last. Any failure calls rollBack before
// returning, because the caller then removes the staging folder and the backups with it.
bool TUpdater::install(const std::vector<std::pair<QString, QString>> &targets, const QString &version)
{
    const QString program = TPaths::programFolder();
    const QString backup = stagingFolder() + QStringLiteral("/backup");
    // An empty saved means the target did not exist before, so undoing it removes the new file;
    // otherwise the backup is renamed over it.
    struct Done {
        QString target, saved;
    };
    std::vector<Done> done;
    const auto rollBack = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->saved.isEmpty())
                QFile::remove(it->target);
            else
                renameOver(it->saved, it->target);
        }
    };
    for (const auto &[relative, staged] : targets) {
        const QString target = program + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The mode is set on the staged file, so the target has its final mode from the moment the
        // rename makes it visible. It must happen before the rename, as permissionsFor looks at
        // the old target.
        QFile::setPermissions(staged, permissionsFor(target, staged));
        QString saved;
        if (QFileInfo::exists(target)) {
            // The old file stays reachable under the backup name while the new one takes
            // its place, so a failure further on puts every old file back.
            saved = backup + QLatin1Char('/') + relative;
            QDir().mkpath(QFileInfo(saved).absolutePath());
            // A hard link keeps the old contents without copying them, which works because the
            // staging folder is on the same file system. The copy is used when the link cannot be
            // made.
            if (::link(QFile::encodeName(target).constData(), QFile::encodeName(saved).constData()) != 0 &&
                !QFile::copy(target, saved)) {
                m_error = QStringLiteral("이전 파일을 보관할 수 없습니다: ") + relative;
                rollBack();
                return false;
            }
        }
        // Renaming also works for a program that is running, such as this launcher: the running
        // process keeps the old file. On failure the current target is still the old one and not
        // yet in done, so rollBack touches only the earlier files.
        if (!renameOver(staged, target)) {
            m_error = QStringLiteral("파일을 교체하지 못했습니다: ") + relative +
                      QStringLiteral("\r\n이전 프로그램을 그대로 두었습니다.");
            rollBack();
            return false;
        }
        done.push_back({target, saved});
    }
    // Written after all files are in place. If the run is cut off before this point, the old
    // version stays recorded and the next run sees the update as still to be done. QSaveFile
    // replaces the record only on commit, so a failed write leaves the former one intact.
    QSaveFile record(versionRecordFile());
    if (!record.open(QIODevice::WriteOnly) || record.write("version=" + version.toUtf8() + "\n") < 0 ||
        !record.commit()) {
        m_error = QStringLiteral("설치한 버전을 기록할 수 없습니다: ") + versionRecordFile() +
                  QStringLiteral("\r\n이전 프로그램을 그대로 두었습니다.");
        rollBack();
        return false;
    }
    return true;
}
