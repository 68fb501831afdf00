#include "system/DbBackup.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "ViewsSql.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>

namespace DbBackup {

QString gbakProgram()
{
    const QString set = TConfigFile::value(QStringLiteral("backup"), QStringLiteral("gbak")).toString().trimmed();
    return set.isEmpty() ? QStringLiteral("gbak") : set;
}

QString databasePath(QString *error)
{
    try {
        const QString name = Db::scalar(QStringLiteral("SELECT MON$DATABASE_NAME FROM MON$DATABASE")).toString().trimmed();
        if (!name.isEmpty())
            return name;
    } catch (const TDbError &e) {
        *error = e.message;
        return {};
    }
    return TConfigFile::value(QStringLiteral("backup"), QStringLiteral("defaultdatabase"),
                              QStringLiteral("C:\\Package\\DataBase\\VDATABASE.FDB"))
        .toString();
}

TRun runGbak(const QStringList &args, const std::function<void(int)> &progress)
{
    TRun r;
    QProcess p;
    // The installation's account, as the program itself connects with it.
    const TDbTarget account = TDataMD::installTarget(QString());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), account.user.isEmpty() ? QStringLiteral("SYSDBA") : account.user);
    if (!account.password.isEmpty())
        env.insert(QStringLiteral("ISC_PASSWORD"), account.password);
    p.setProcessEnvironment(env);
    p.start(gbakProgram(), args);
    if (!p.waitForStarted(10000))
        return r;
    r.started = true;
    // The window stays alive while the tool works.
    while (!p.waitForFinished(50)) {
        if (p.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents();
        if (progress)
            progress(QRandomGenerator::global()->bounded(100));
    }
    r.output = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!r.ok && r.output.isEmpty())
        r.output = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().right(2000);
    return r;
}

QStringList backupArgs(const QString &source, const QString &target)
{
    return {QStringLiteral("-b"), QStringLiteral("-v"), QStringLiteral("-t"), source, target};
}

QStringList restoreArgs(const QString &backupFile, const QString &target)
{
    return {QStringLiteral("-r"), QStringLiteral("-rep"), QStringLiteral("-v"), backupFile, target};
}

QString source(const QString &server, const QString &path) { return server.isEmpty() ? path : server + QLatin1Char(':') + path; }

bool validServer(const QString &server)
{
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,62}))*$"));
    return TPublicFUNC::IsValidIPv4(server) || host.match(server).hasMatch();
}

bool isLiveDatabase(const QString &target)
{
    QString error;
    const QString live = databasePath(&error);
    if (live.isEmpty())
        return false;
    const QFileInfo a(target), b(live);
    return a.absoluteFilePath() == b.absoluteFilePath() ||
           (a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath());
}

bool dropProcedures(QString *error)
{
    return runWrite(
        [](TWriteTx &tx) {
            QSqlQuery q = tx.exec(QStringLiteral("SELECT DISTINCT TRIM(p.rdb$procedure_name) FROM rdb$procedures p "
                                                 "JOIN rdb$procedure_parameters a ON a.rdb$procedure_name = p.rdb$procedure_name"));
            QStringList names;
            while (q.next())
                names << q.value(0).toString();
            // A procedure name is quoted as an identifier, never spliced as text.
            for (const QString &n : names)
                tx.exec(QStringLiteral("DROP PROCEDURE \"") + QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'));
        },
        false, error);
}

bool createViews(QStringList *created, QString *error)
{
    created->clear();
    if (!Db::tableExists(QStringLiteral("ME510T")))
        return true;
    // The file's blocks end with "^" (SET TERM); the three of the banner and keyword reports.
    const QStringList blocks = QString::fromUtf8(kTovanelViewsSql).split(QLatin1Char('^'));
    const QStringList wanted = {QStringLiteral("banner_ad2"), QStringLiteral("keyword_gjmt2"), QStringLiteral("keyword_permt2")};
    QStringList done;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            done.clear();
            for (const QString &view : wanted)
                for (const QString &b : blocks)
                    if (b.contains(QStringLiteral("EXECUTE BLOCK")) &&
                        b.contains(QStringLiteral("CREATE OR ALTER VIEW ") + view + QLatin1Char(' '), Qt::CaseInsensitive)) {
                        tx.exec(b.mid(b.indexOf(QStringLiteral("EXECUTE BLOCK"))).trimmed());
                        done << view.toUpper();
                    }
        },
        false, error);
    if (ok)
        *created = done;
    return ok;
}

QString backupFolder()
{
    return Db::scalar(QStringLiteral("SELECT tr_bkph FROM trcont WHERE tr_kubn = '01'")).toString();
}

bool storeBackupFolder(const QString &folder, QString *error)
{
    const QVariant value = folder.isEmpty() ? QVariant() : QVariant(folder);
    return runWrite(
        [&](TWriteTx &tx) {
            if (tx.exec(QStringLiteral("UPDATE trcont SET tr_bkph = :p_tr_bkph WHERE tr_kubn = '01'"), {{":p_tr_bkph", value}}).numRowsAffected() == 0)
                tx.exec(QStringLiteral("INSERT INTO trcont (tr_kubn, tr_bkph) VALUES ('01', :p_tr_bkph)"), {{":p_tr_bkph", value}});
        },
        false, error);
}

} // namespace DbBackup
