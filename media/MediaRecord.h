#pragma once
// The media-record layer every media entry screen stands on, without widgets: what the
// eight media tables share (prefix, month-lock kind, the common columns by suffix), the
// record key and its next serial, the month lock, the VAT and commission rules, the
// invoice-stamp test, and the save, delete and copy of records with their checks.
//
// A record is keyed by (yymm, ilno): the month chosen on the entry panel and a four-digit
// serial within table and month. The invoice stamps belong to the tax-invoice functions:
// nothing here writes or copies them.

#include "master/ClientLogic.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class TWriteTx;

namespace MediaRecord {

enum class TMediaKind { Broadcast, Print, Catv, Internet, Outdoor, Iptv, Digital, Aor };

struct TMediaTable {
    TMediaKind kind;
    QString table;    // "ME130T"
    QString prefix;   // "ca"
    QString medium;   // the word of the lock messages and of the stamp test ("CATV")
    QString lockKind; // DBLOCK.tr_kubn; print rows use "11" (newspaper) or "12" (magazine)
    QStringList columns; // the common columns the table has, by suffix, key first
    QStringList stamps;  // the invoice-stamp columns, by suffix

    QString col(const QString &suffix) const { return prefix + QLatin1Char('_') + suffix; }
    // The column as the grid and the query result name it ("CA_ILNO").
    QString field(const QString &suffix) const { return col(suffix).toUpper(); }
    bool has(const QString &suffix) const { return columns.contains(suffix); }
    // Every common column but the key and the stamps, as an insert or copy writes them.
    QStringList dataColumns() const;
};

const TMediaTable &mediaTable(TMediaKind kind);
const QList<TMediaKind> &allKinds();

// ---- key and month lock ----
// The next serial of the month, read through the writing transaction: highest + 1,
// zero-padded to four characters ("0001" for an empty month). Past "9999" a refusal
// (TDbError) instead of a five-character key.
QString nextSerial(TWriteTx &tx, const TMediaTable &t, const QString &yymm);
// True when the month may be written (TPublicFUNC::Get_DB_Lock).
bool monthOpen(const QString &lockKind, const QString &yymm);
// "2024-05월의 CATV DataBase가 잠금처리 되어 있습니다.!\r\r" + tail
QString lockMessage(const TMediaTable &t, const QString &year, const QString &month, const QString &tail);

// ---- amounts: whole won; the rate is taken on the exact decimal result, then floored ----
double vatOf(double amnt, bool invoice);
double commissionOf(double amnt, double rate, bool invoice);
double commissionVatOf(double susu, bool invoice);

// ---- invoice stamps ----
// True when the record carries no invoice stamp. The media the shared stamp test knows
// by name go through it (it shows which invoice was issued); the others are read here.
bool stampFree(const TMediaTable &t, const QString &yymm, const QString &ilno);

// ---- the record as the entry panel holds it ----
struct TMediaEntry {
    QString mode = ClientLogic::kModeInsert;
    QString year, month;
    QString ilno;       // the loaded record's serial ("수정")
    QString loadedYymm; // the loaded record's month ("수정"): the update is keyed on it
    QMap<QString, QString> text; // by suffix: mekb (first character), clcd, brcd, sjnm, ...
    QString youl;       // the rate as typed
    double amnt = 0, amvt = 0, susu = 0, suvt = 0;
    bool invoice = false;

    QString yymm() const { return year.trimmed() + month.trimmed(); }
    QString value(const QString &suffix) const { return text.value(suffix).trimmed(); }
};

// The save: month lock, the ordered checks (questions through ask), then one insert or
// update in one transaction. On success *savedIlno is the serial written and the alert
// "<mode> 되었습니다." is shown.
TWriteResult saveRecord(const TMediaTable &t, const TMediaEntry &entry, const TAsk &ask,
                                     QString *savedIlno = nullptr);

// A record by its key, as (yymm, ilno).
using TRecordKey = QPair<QString, QString>;

// The delete of the ticked records: each record's own month must be open, no record may
// carry an invoice stamp, then the question and one transaction.
TWriteResult deleteRecords(const TMediaTable &t, const QList<TRecordKey> &rows,
                                        const TAsk &ask);

// The copy of the ticked records (in the order given) into the target month: new serials
// read anew for each row, every data column copied, the stamps left out.
TWriteResult copyRecords(const TMediaTable &t, const QList<TRecordKey> &rows, const QString &year,
                                      const QString &month, bool checkTargetLock, const TAsk &ask);

} // namespace MediaRecord
