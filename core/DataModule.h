#pragma once
// The data module: finds the company database, probes the server, test-connects at start
// and records the database state "OK" or "NO"; the login connects for real.

#include <QString>

// Where the company database is. Server mode: a host, port 3050 and the alias
// VDATABASE.FDB. Embedded mode (installation setting): a database file opened directly by
// the engine, with no server process.
struct TDbTarget {
    QString host;      // empty in embedded mode
    int port = 3050;
    QString database;  // alias on the server, or the file in embedded mode
    QString user;
    QString password;  // plain, in memory only
    bool embedded() const { return host.isEmpty(); }
};

class TDataMD
{
public:
    // The creation handler: registry, probe, test connection, state. Runs once at start.
    static TDataMD *Create();
    static TDataMD *instance();

    // The installation's database settings from config.ini [database]:
    //   mode = embedded | server, file = <database file>, database = VDATABASE.FDB,
    //   user = <account>, password = <enciphered>.
    static bool embeddedMode();
    static TDbTarget installTarget(const QString &server);

    // Opens the one connection "DBCorvane"; on failure returns false and the error text.
    static bool Connect(const TDbTarget &target, QString *error = nullptr);
    static void Disconnect();
    // Opens the one connection again on the target of the last successful Connect, after
    // the engine reported it lost; false (and the error) when that fails or none was open.
    static bool Reconnect(QString *error = nullptr);
    // Called after every successful Connect (the program re-takes its signal handlers,
    // which the database client library replaces at its first connection).
    static void setAfterConnect(void (*hook)());

    static const QString &msgServerUnreachable();
    static QString msgDatabaseError(const QString &error);

    // Reads the registry, probes, test-connects and records SessionDbState.
    static void CreationHandler();

private:
    TDataMD() = default;
};

inline TDataMD *DataMD() { return TDataMD::instance(); }
