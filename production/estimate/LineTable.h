#pragma once
// The line tables of a job's estimate (TR120T, columns "gb_") and execution budget
// (TR130T, columns "gs_"): the same columns under two prefixes, so the fee line, the sums
// over the item-code bands and the values a line writes are kept once, over the table's
// description. The two engines differ in their rules (rounding, the fee, the job columns
// they total into); those stay in EstimateLogic and BudgetLogic.

#include "core/Db.h"

#include <QPair>
#include <QString>
#include <QVariant>

class TWriteTx;

struct TLineTable {
    const char *table;  // "tr120t"
    const char *prefix; // "gb"
    // The column "<prefix>_<name>".
    QString col(const char *name) const;
    // The parameter ":p_<prefix>_<name>".
    QString param(const char *name) const;
};

namespace LineTable {

const TLineTable &estimate();
const TLineTable &budget();

// A read inside the write when tx is given, else on its own.
QVariant scalarOf(TWriteTx *tx, const QString &sql, const TBinds &binds);
// The fee item code, or a failure with the screen's message when the item master has none.
QString feeCodeOrFail(const QString &message);
// "Y" with the rate while 수수료유무 "Yes" is ticked, except items beginning "10", which
// never carry it; else "N" and 0.
QPair<QString, double> feeMark(const QString &hmcd, bool feeYes, double rate);

// Sums over revision "0": the fee base (the outsourcing band "2000".."8999" without the No
// Fee mark) and everything below the fee band ("9000").
double feeBase(const TLineTable &t, const QString &krno, TWriteTx *tx = nullptr);
double sumBelowFee(const TLineTable &t, const QString &krno, TWriteTx *tx = nullptr);

void deleteFeeLines(TWriteTx &tx, const TLineTable &t, const QString &krno);
// The one fee line "01" under the fee item code; a null rate leaves it without one.
void insertFeeLine(TWriteTx &tx, const TLineTable &t, const QString &krno, const QString &code, double amount,
                   const QString &date, const QVariant &rate, const QString &desc);

// The values an insert and an update of a line both write: the key, texts, quantity, unit
// price, amount, date, the No Fee mark and the fee option (suym, suyl).
struct TLineValues {
    QString krno, hmcd, hmno, desc, date;
    double srng = 0, dnka = 0, amnt = 0;
    bool noFee = false;
};
TBinds lineBinds(const TLineTable &t, const TLineValues &v, const QPair<QString, double> &feeOption);

} // namespace LineTable
