/*
 * Lets the same fee and line SQL serve both the estimate and the budget table, whose columns
 * differ only in their prefix. A TLineTable builds the column and parameter names; the functions
 * splice these into their statements and bind the values. Fee lines are those with codes from
 * '9000' up: the sums leave them out, and they can be deleted and inserted separately.
 */
#include "production/estimate/LineTable.h"

#include "core/PublicFuncTraffic.h"

#include <stdexcept>

// For the estimate table, "amnt" gives gb_amnt here and :p_gb_amnt from param.
QString TLineTable::col(const char *name) const { return QLatin1String(prefix) + QLatin1Char('_') + QLatin1String(name); }

QString TLineTable::param(const char *name) const { return QStringLiteral(":p_") + col(name); }

namespace LineTable {

const TLineTable &estimate()
{
    static const TLineTable t{"tr120t", "gb"};
    return t;
}

const TLineTable &budget()
{
    static const TLineTable t{"tr130t", "gs"};
    return t;
}

// With a transaction the read sees that transaction's own uncommitted lines; with null it goes
// through Db.
QVariant scalarOf(TWriteTx *tx, const QString &sql, const TBinds &binds) { return tx ? tx->scalar(sql, binds) : Db::scalar(sql, binds); }

QString feeCodeOrFail(const QString &message)
{
    const QString code = TTraffic::Get_susu_hmcd(QString());
    // The message is thrown as UTF-8, so whoever catches it must decode what() the same way.
    if (code.isEmpty())
        throw std::runtime_error(message.toStdString());
    return code;
}

// Codes beginning with "10" never carry the fee, even when it is asked for: "2100" with rate 5
// gives Y and 5, "1001" gives N and 0.
QPair<QString, double> feeMark(const QString &hmcd, bool feeYes, double rate)
{
    if (feeYes && !hmcd.startsWith(QLatin1String("10")))
        return {QStringLiteral("Y"), rate};
    return {QStringLiteral("N"), 0};
}

namespace {

// band is appended as raw SQL and must be built from fixed names only. A NULL amount counts as 0,
// and so does a job without matching lines.
double sumOf(const TLineTable &t, const QString &krno, TWriteTx *tx, const QString &band)
{
    const QString sql = QStringLiteral("SELECT COALESCE(SUM(COALESCE(%1, 0)), 0) FROM %2 WHERE %3 = %4 AND %5 = '0' AND ")
                            .arg(t.col("amnt"), QLatin1String(t.table), t.col("krno"), t.param("krno"), t.col("revn")) +
                        band;
    return scalarOf(tx, sql, {{t.param("krno"), krno}}).toDouble();
}

} // namespace

// Codes compare as text. With 1000: 100, 2000: 200, 3000: 300 marked no-fee and 9000: 50, this
// returns 200, while sumBelowFee returns 600.
double feeBase(const TLineTable &t, const QString &krno, TWriteTx *tx)
{
    const QString hmcd = t.col("hmcd"), wjkb = t.col("wjkb");
    return sumOf(t, krno, tx, QStringLiteral("%1 >= '2000' AND %1 <= '8999' AND (%2 IS NULL OR %2 = '')").arg(hmcd, wjkb));
}

double sumBelowFee(const TLineTable &t, const QString &krno, TWriteTx *tx)
{
    return sumOf(t, krno, tx, QStringLiteral("%1 < '9000'").arg(t.col("hmcd")));
}

void deleteFeeLines(TWriteTx &tx, const TLineTable &t, const QString &krno)
{
    tx.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = %3 AND %4 = '0' AND %5 >= '9000'")
                .arg(QLatin1String(t.table), t.col("krno"), t.param("krno"), t.col("revn"), t.col("hmcd")),
            {{t.param("krno"), krno}});
}

// Quantity and unit price are 0 because the amount is given directly. The line number is fixed at
// "01", so a second call with the same code would repeat the same key values; deleteFeeLines
// clears earlier fee lines.
void insertFeeLine(TWriteTx &tx, const TLineTable &t, const QString &krno, const QString &code, double amount,
                   const QString &date, const QVariant &rate, const QString &desc)
{
    QStringList cols, params;
    for (const char *c : {"krno", "revn", "hmcd", "hmno", "desc", "srng", "dnka", "amnt", "date", "suyl"}) {
        cols << t.col(c);
        params << t.param(c);
    }
    tx.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(t.table), cols.join(QStringLiteral(", ")),
                                                                 params.join(QStringLiteral(", "))),
            {{t.param("krno"), krno},
             {t.param("revn"), QStringLiteral("0")},
             {t.param("hmcd"), code},
             {t.param("hmno"), QStringLiteral("01")},
             {t.param("desc"), desc},
             {t.param("srng"), 0},
             {t.param("dnka"), 0},
             {t.param("amnt"), amount},
             {t.param("date"), date},
             {t.param("suyl"), rate}});
}

// No revision is bound here, so a statement using these binds must settle it itself. feeOption has
// the shape feeMark returns, mark first and rate second.
TBinds lineBinds(const TLineTable &t, const TLineValues &v, const QPair<QString, double> &feeOption)
{
    return {{t.param("krno"), v.krno},
            {t.param("hmcd"), v.hmcd},
            {t.param("hmno"), v.hmno},
            {t.param("desc"), v.desc},
            {t.param("srng"), v.srng},
            {t.param("dnka"), v.dnka},
            {t.param("amnt"), v.amnt},
            {t.param("date"), v.date},
            {t.param("wjkb"), v.noFee ? QStringLiteral("1") : QStringLiteral("")},
            {t.param("suym"), feeOption.first},
            {t.param("suyl"), feeOption.second}};
}

} // namespace LineTable
