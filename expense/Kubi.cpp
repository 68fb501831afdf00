#include "expense/Kubi.h"

#include "core/Db.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {
QString serialText(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// The numbers are text; their highest value is the numeric one ("1000" sorts before "999").
QString next(const QVariant &highest) { return serialText(highest.isNull() ? 1 : highest.toInt() + 1); }

// The engine compares texts with trailing blanks ignored: so do the months found here.
QString padless(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}
} // namespace

QString TKubi::Get_KBilno_Creat(TWriteTx &tx, const QString &yymm, const QString &sabn)
{
    return serialText(nextSerials(tx, {yymm}, sabn).value(yymm, 1));
}

QHash<QString, int> TKubi::nextSerials(TWriteTx &tx, const QStringList &months, const QString &sabn)
{
    QHash<QString, int> found; // month without trailing blanks -> next serial
    if (months.isEmpty())
        return {};
    TBinds binds{{QStringLiteral(":p_kb_sabn"), sabn}};
    QStringList in;
    for (const QString &m : months) {
        found.insert(padless(m), 1);
        in << QStringLiteral(":p_m%1").arg(in.size());
        binds.push_back({in.last(), m});
    }
    QSqlQuery q = tx.exec(QStringLiteral("SELECT kb_yymm, MAX(CAST(kb_ilno AS INTEGER)) FROM kb210t WHERE kb_sabn = :p_kb_sabn "
                                         "AND kb_yymm IN (") +
                              in.join(QStringLiteral(", ")) + QStringLiteral(") GROUP BY kb_yymm"),
                          binds);
    while (Db::next(q)) {
        const auto f = found.find(padless(q.value(0).toString()));
        if (!q.value(1).isNull() && f != found.end())
            *f = std::max(*f, q.value(1).toInt() + 1);
    }
    // A serial that is no number fails the run, as it fails the read of a single month.
    if (q.lastError().isValid())
        throw Db::failure(q.lastError());
    QHash<QString, int> next;
    for (const QString &m : months)
        next.insert(m, found.value(padless(m)));
    return next;
}

QString TKubi::Get_KBlino_Creat(TWriteTx &tx, const QString &yymm, const QString &sabn, const QString &ilno)
{
    return next(tx.scalar(QStringLiteral("SELECT MAX(CAST(kb_lino AS INTEGER)) FROM kb210t "
                                         "WHERE kb_yymm = :p_kb_yymm AND kb_sabn = :p_kb_sabn AND kb_ilno = :p_kb_ilno"),
                          {{":p_kb_yymm", yymm}, {":p_kb_sabn", sabn}, {":p_kb_ilno", ilno}}));
}
