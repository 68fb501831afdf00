#pragma once
// Replacing one cost-item code by another in every line of every job: budget, estimate,
// settlement, provisional-payment and advance-payment lines. Moved lines are numbered one
// by one from the job's next free number of the new code; the settlement sheet, the
// provisional-payment lines and the advance payments share one numbering, and a mirrored
// settlement line takes the number of its source, so mirrors still find their sources.

#include <QList>
#include <QString>
#include <functional>

class TWriteTx;

namespace ItemCodeChange {

// One of the five line tables; names only from this fixed list go into the SQL.
struct TLineTable {
    int order;
    const char *table, *krno, *hmcd, *hmno, *revn;
};
const QList<TLineTable> &lineTables();

// A job with lines of the old code in one table.
struct TWork {
    int order = 0;
    QString table, krno;
    int lines = 0;
};
// The work list: table by table in their order, then job number. Provisional-payment
// headers are no lines and are never listed or moved.
QList<TWork> WorkList(TWriteTx &tx, const QString &oldCode);

// The checks before the question, in order; the refusal with the field ("old", "new"), or
// an empty text. Both codes must be item codes.
QString Refusal(const QString &oldCode, const QString &newCode, QString *field);
QString questionText(const QString &oldCode, const QString &newCode);

// The whole change inside tx; the number of jobs and tables moved (0: nothing to change).
int Run(TWriteTx &tx, const QString &oldCode, const QString &newCode, const std::function<void(int)> &progress = {});

} // namespace ItemCodeChange
