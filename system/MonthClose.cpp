/*
 * Keeps the month locks as rows of dblock, keyed by area and month, and turns the area list into
 * text entries and back. An entry's code selects the rows to read, lock or reopen, and its name
 * goes in with a first lock. Closing and reopening each run in one write of their own.
 */
#include "system/MonthClose.h"

#include "core/Db.h"
#include "core/PublicFuncDate.h"

#include <QSqlQuery>

namespace MonthClose {

QStringList kindEntries()
{
    QStringList out;
    for (const TDbLockKind &k : TPublicFUNC_Date::DbLockKinds()) {
        out << k.text;
        if (k.code == QLatin1String("34") || k.code == QLatin1String("46"))
            out << QString();
    }
    return out;
}

QString entryCode(const QString &entry) { return entry.left(2).trimmed(); }

// Index 3 is past the two-character code and its colon, so "01:TV,Radio" gives "TV,Radio". The cut
// to 50 follows the trim, so outer blanks don't use up the length.
QString entryName(const QString &entry) { return entry.mid(3).trimmed().left(50); }

std::vector<TRow> rows(const QString &kubn, const QString &year)
{
    std::vector<TRow> out;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT tr_kubn, tr_yymm, tr_lock, tr_kunm FROM dblock WHERE tr_kubn = :p_tr_kubn "
                                          "AND tr_yymm STARTING WITH :p_tr_yymm ORDER BY tr_yymm"),
                           {{":p_tr_kubn", kubn}, {":p_tr_yymm", year}});
    while (Db::next(q)) {
        TRow r;
        r.kubn = q.value(0).toString();
        const QString yymm = q.value(1).toString();
        // Area "01" with month "202403" gives key "01202403", year "2024" and month "03".
        r.key = r.kubn + yymm;
        r.year = yymm.left(4);
        r.month = yymm.mid(4, 2);
        r.lock = q.value(2).toString();
        r.kunm = q.value(3).toString();
        out.push_back(r);
    }
    return out;
}

bool closeMonth(const QString &kubn, const QString &kunm, const QString &yymm)
{
    return runWrite([&](TWriteTx &tx) {
        const TBinds key = {{":p_tr_kubn", kubn}, {":p_tr_yymm", yymm}};
        // The update's row count decides: a month that has a row, reopened or still locked, is
        // locked and the return skips the insert, which would add a second row for it. The stored
        // tr_kunm then stays as it was, whatever kunm says.
        if (tx.execCount(QStringLiteral("UPDATE dblock SET tr_lock = 'LOCK' WHERE tr_kubn = :p_tr_kubn AND tr_yymm = :p_tr_yymm"),
                         key) > 0)
            return;
        tx.exec(QStringLiteral("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock, tr_kunm) VALUES (:p_tr_kubn, :p_tr_yymm, 'LOCK', "
                               ":p_tr_kunm)"),
                {{":p_tr_kubn", kubn}, {":p_tr_yymm", yymm}, {":p_tr_kunm", kunm}});
    });
}

TReopen reopenMonth(const QString &kubn, const QString &yymm)
{
    bool found = true;
    const bool ok = runWrite([&](TWriteTx &tx) {
        found = tx.execCount(QStringLiteral("UPDATE dblock SET tr_lock = 'OK' WHERE tr_kubn = :p_tr_kubn AND tr_yymm = :p_tr_yymm"),
                             {{":p_tr_kubn", kubn}, {":p_tr_yymm", yymm}}) > 0;
    });
    // The failed write must be ruled out first: found starts as true and may still hold that when
    // the update never finished.
    if (!ok)
        return TReopen::Failed;
    return found ? TReopen::Reopened : TReopen::NotClosed;
}

const QString &msgNotLocked()
{
    static const QString m = QStringLiteral("현재 잠금으로 설정 되어있지 않습니다.!!");
    return m;
}

} // namespace MonthClose
