#include "expense/Kubi.h"

#include "core/Db.h"

namespace {
// The numbers are text; their highest value is the numeric one ("1000" sorts before "999").
QString next(const QVariant &highest)
{
    const int n = highest.isNull() ? 1 : highest.toInt() + 1;
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}
} // namespace

QString TKubi::Get_KBilno_Creat(TWriteTx &tx, const QString &yymm, const QString &sabn)
{
    return next(tx.scalar(QStringLiteral("SELECT MAX(CAST(kb_ilno AS INTEGER)) FROM kb210t "
                                         "WHERE kb_yymm = :p_kb_yymm AND kb_sabn = :p_kb_sabn"),
                          {{":p_kb_yymm", yymm}, {":p_kb_sabn", sabn}}));
}

QString TKubi::Get_KBlino_Creat(TWriteTx &tx, const QString &yymm, const QString &sabn, const QString &ilno)
{
    return next(tx.scalar(QStringLiteral("SELECT MAX(CAST(kb_lino AS INTEGER)) FROM kb210t "
                                         "WHERE kb_yymm = :p_kb_yymm AND kb_sabn = :p_kb_sabn AND kb_ilno = :p_kb_ilno"),
                          {{":p_kb_yymm", yymm}, {":p_kb_sabn", sabn}, {":p_kb_ilno", ilno}}));
}
