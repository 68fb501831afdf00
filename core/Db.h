#pragma once
// The one company-database connection and the only way to write to it.
// Reads run outside an explicit transaction (each statement commits itself); every write
// runs inside one TWriteTx, which commits at the end or rolls back on any error. SQL text is
// fixed pieces; every value is a bound parameter named :p_<column>.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

class TDbError : public std::runtime_error
{
public:
    explicit TDbError(const QString &text) : std::runtime_error(text.toStdString()), message(text) {}
    QString message;
};

// Bound values: {{":p_ad_clcd", code}, ...}
using TBinds = std::vector<std::pair<QString, QVariant>>;

namespace Db {
inline const char *connectionName() { return "DBCorvane"; }
QSqlDatabase conn();
bool isOpen();

// Prepared, bound and executed; throws TDbError on failure.
QSqlQuery exec(const QString &sql, const TBinds &binds = {});
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString &sql, const TBinds &binds = {});
// Any row at all.
bool exists(const QString &sql, const TBinds &binds = {});
// A table (or view) of that name is in the catalogue; modules are present by their main table.
bool tableExists(const QString &name);
QString errorText(const QSqlQuery &q);
} // namespace Db

class TWriteTx
{
public:
    TWriteTx();
    ~TWriteTx();
    TWriteTx(const TWriteTx &) = delete;
    TWriteTx &operator=(const TWriteTx &) = delete;

    // Runs inside this transaction; throws TDbError on failure.
    QSqlQuery exec(const QString &sql, const TBinds &binds = {});
    QVariant scalar(const QString &sql, const TBinds &binds = {});
    int execCount(const QString &sql, const TBinds &binds = {}); // rows affected
    void commit();

private:
    bool m_done = false;
};

// Runs body in one write transaction. On any error (TDbError or a refusal thrown by the
// body) everything is rolled back and "처리실패." is shown with the error text.
// Returns true when committed. A caller that shows a message of its own passes
// showFailure false and reads the error text from *error.
bool runWrite(const std::function<void(TWriteTx &)> &body, bool showFailure = true, QString *error = nullptr);
// The failure message of a write, shown once through the shared message box.
void showWriteFailure(const QString &errorText);
