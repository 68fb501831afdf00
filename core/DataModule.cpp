/*
 * Opens and closes the single company connection that the Db functions run their statements on,
 * and keeps in file-level variables the target it last opened. At start, Create runs
 * CreationHandler, which takes the server from the registry, probes it, opens a test connection
 * and closes it again, leaving "OK" or "NO" in SessionDbState. Later connections go through
 * Connect, and Db calls Reconnect when the engine has reported the connection lost. Reconnect
 * depends on the remembered target, so it works only after a successful Connect with no Disconnect
 * since.
 */
#include "core/DataModule.h"
#include "core/Cipher.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace {
TDataMD *g_dataMD = nullptr;
TDbTarget g_lastTarget;
bool g_haveTarget = false;
void (*g_afterConnect)() = nullptr;
} // namespace

TDataMD *TDataMD::instance() { return g_dataMD; }

TDataMD *TDataMD::Create()
{
    if (!g_dataMD) {
        // The pointer is set before the handler runs, so code reached from the handler's message
        // boxes already finds an instance and cannot start a second creation.
        g_dataMD = new TDataMD();
        CreationHandler();
    }
    return g_dataMD;
}

const QString &TDataMD::msgServerUnreachable()
{
    static const QString m = QStringLiteral("해당 IP로 서버컴퓨터에 접속할수 없습니다. \r\n"
                                            "Firebird가 중지상태 인지 또는 \r\n"
                                            "서버컴퓨터의 IP를 Check 해 보시고 \r\n"
                                            "문제가 계속될 경우 개발회사로 연락주시기 바랍니다.");
    return m;
}

QString TDataMD::msgDatabaseError(const QString &error)
{
    return QStringLiteral("서버연결 후 DataBase 접속 Error !. \r\n"
                          "서버컴퓨터의 방화벽에서 FireBird를 제외 했는지  \r\n"
                          "DataBase 미설치 or 서비스가 중지 인지 \r\n"
                          "접속 Alias가 있는지 \r\n"
                          "은행 방화벽 사용으로 접속할수 없는지 확인해주세요. \r\n"
                          "문제가 계속될 경우 개발회사로 연락주시기 바랍니다. \r\n") +
           error;
}

bool TDataMD::embeddedMode()
{
    // A missing or different value counts as server mode.
    return TConfigFile::value("database", "mode").toString().compare("embedded", Qt::CaseInsensitive) == 0;
}

TDbTarget TDataMD::installTarget(const QString &server)
{
    TDbTarget t;
    t.user = TConfigFile::value("database", "user", "SYSDBA").toString();
    t.password = TCipher::GetDecrypt(TConfigFile::value("database", "password").toString());
    // In embedded mode the host stays empty, which is what makes TDbTarget::embedded() true and
    // keeps Connect from setting a port.
    if (embeddedMode()) {
        t.database = TConfigFile::value("database", "file").toString();
    } else {
        t.host = server.trimmed();
        t.database = TConfigFile::value("database", "database", "VDATABASE.FDB").toString();
    }
    return t;
}

bool TDataMD::Connect(const TDbTarget &target, QString *error)
{
    const QString name = QLatin1String(Db::connectionName());
    // Passing false fetches the registered connection without opening it, so the settings below
    // are applied while it is closed.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
    if (db.isOpen())
        db.close();
    db.setHostName(target.host);
    if (!target.embedded())
        db.setPort(target.port);
    db.setDatabaseName(target.database);
    db.setUserName(target.user);
    db.setPassword(target.password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (db.open()) {
        // The target is remembered only on success; a failed attempt leaves the earlier one in
        // place, so Reconnect can be tried again.
        g_lastTarget = target;
        g_haveTarget = true;
        Db::clearConnectionLost();
        if (g_afterConnect)
            g_afterConnect();
        return true;
    }
    if (error) {
        const QSqlError e = db.lastError();
        *error = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    }
    return false;
}

void TDataMD::Disconnect()
{
    const QString name = QLatin1String(Db::connectionName());
    if (QSqlDatabase::contains(name))
        QSqlDatabase::database(name, false).close();
    // Forgetting the target makes a later Reconnect refuse instead of reopening a connection that
    // was closed on purpose.
    g_haveTarget = false;
    Db::clearConnectionLost();
}

bool TDataMD::Reconnect(QString *error)
{
    if (!g_haveTarget) {
        if (error)
            *error = QStringLiteral("데이터베이스에 연결되어 있지 않습니다.");
        return false;
    }
    // A copy, because Connect takes a reference and writes g_lastTarget itself.
    const TDbTarget target = g_lastTarget;
    return Connect(target, error);
}

void TDataMD::setAfterConnect(void (*hook)()) { g_afterConnect = hook; }

void TDataMD::CreationHandler()
{
    TPublicVar &pv = PublicVar();
    QString server;
    if (TUserRegistry::keyExists()) {
        pv.ServerKind = TUserRegistry::value("Kubn");
        // Kind "C" ignores the stored path: the server is this computer.
        server = pv.ServerKind == QLatin1String("C") ? QStringLiteral("localhost") : TUserRegistry::value("Path");
    }
    pv.ServerAddress = server;

    const bool embedded = embeddedMode();
    if (!embedded) {
        if (server.trimmed().isEmpty()) {
            pv.SessionDbState = QStringLiteral("NO");
            return;
        }
        // Probing the port first lets an unreachable server get its own message, apart from a
        // database that refuses the connection.
        if (!TPublicFUNC::PostConnect(server, QStringLiteral("3050"))) {
            pv.SessionDbState = QStringLiteral("NO");
            TfrmRs::Info(msgServerUnreachable());
            return;
        }
    }
    QString err;
    if (!Connect(installTarget(server), &err)) {
        pv.SessionDbState = QStringLiteral("NO");
        TfrmRs::Info(msgDatabaseError(err));
        return;
    }
    pv.SessionDbState = QStringLiteral("OK");
    Disconnect();
}
