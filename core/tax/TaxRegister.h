#pragma once
// The tax-invoice register METAXT and the invoice stamps on the records it covers.
//
// Every electronic tax invoice handed to the tax service is recorded in METAXT under
// (tx_cgkb, tx_date, tx_ilno): source kind "M" media or "T" production, issue date
// "yyyy-mm-dd" and a four-digit serial per kind and date. The records an entry covers carry
// its invoice stamp "yyyy-mm-dd-nnnn" in the stamp column of the invoice type, so a record
// is offered for that type only once, and deleting the entry releases exactly the records
// that carry its stamp. The issue screen writes one entry per run, the upload forms one per
// invoice (TPublicFUNC_Tax::Set_Electronic_tax); both go through this unit.

#include "core/Db.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace TaxRegister {

// tx_txgb: "1" ordinary (the agency's commission invoice), "2" trust (위수탁).
enum class TInvoiceType { Ordinary, Trust };
QString typeCode(TInvoiceType type);

// Where one medium keeps its records and its two invoice stamps.
struct TStampTable {
    QString table;     // "ME110T"
    QString prefix;    // column prefix, "bm_"
    QString letter;    // tx_mekb, "A" .. "L"
    QString trustCol;  // stamp of trust invoices
    QString ordinaryCol; // stamp of ordinary (commission) invoices
    QString kindCol;   // the medium within its table (TV/Radio, newspaper/magazine) ...
    QString kindValue; // ... and its value; empty when the name stands for the whole table

    QString col(const QString &suffix) const { return prefix + suffix; }
    QString stampCol(TInvoiceType type) const { return type == TInvoiceType::Trust ? trustCol : ordinaryCol; }
};

// The medium by the name the screens show ("전파", "TV", "Radio", "인쇄", "신문", "잡지",
// "CATV", "위성", "인터넷", "옥외", "IPTV", "디지털", "AOR") or by the source code the upload
// forms give a whole table ("JP", "NM", "CA", "IT", "OY", "IP", "DT"); nullptr for anything
// else. "위성" stands for the satellite records of the CATV table and shares its letter D.
const TStampTable *stampTableOf(const QString &medium);
// The source code the upload forms give a whole table ("JP" for "ME110T"); empty for a
// table without one.
QString sourceCode(const QString &table);
// tx_mekb of a medium name or key; a name without a letter ("위성") is kept as it comes.
QString mediumLetter(const QString &medium);
// The name the register screen shows for tx_mekb ("제작" for "9"); one blank otherwise.
QString mediumName(const QString &letter);

// "yyyy-mm-dd" + "-" + serial: the text written into the stamp columns.
QString invoiceStamp(const QString &date, const QString &ilno);
// "(col IS NULL OR col = '')": the record is open for that invoice type.
QString openCondition(const QString &col);

// Highest serial of (kind, date) + 1 as four digits, "0001" for the first entry of a day.
// The issue run reads it before its transaction (nothing reserves it: a second run drawing
// the same serial fails on the unique key and rolls back whole); the upload forms inside.
QString nextSerial(const QString &cgkb, const QString &date);
QString nextSerial(TWriteTx &tx, const QString &cgkb, const QString &date);

// One register entry. A Null value leaves its column Null: each writer fills only the
// columns it owns.
struct TRegisterRow {
    QString cgkb = QStringLiteral("M");
    QString date;
    QString ilno;
    TInvoiceType type = TInvoiceType::Ordinary;
    QString mekb;
    QVariant kubn, clcd, brcd, cgcd, mscd, mecd;
    double amnt = 0, amvt = 0;
    QVariant amn1, amv1, fmk1, ymm1, ydd1;
};
void insertRow(TWriteTx &tx, const TRegisterRow &row);

// Writes the stamp into the open records of month yymm among the serials given (bound in
// batches); returns how many were stamped. A record stamped meanwhile is not counted.
int stampRecords(TWriteTx &tx, const TStampTable &t, TInvoiceType type, const QString &stamp, const QString &yymm,
                 const QStringList &ilnos);
// How many of those records are still open (there and not stamped for the type).
int openRecords(const TStampTable &t, TInvoiceType type, const QString &yymm, const QStringList &ilnos);
// Writes the stamp into every open record that also meets `condition` (SQL over the
// table's own columns, its values bound through `binds`); returns how many.
int stampWhere(TWriteTx &tx, const TStampTable &t, TInvoiceType type, const QString &stamp,
               const QString &condition, const TBinds &binds);

// A production billing line (TR121T) as an upload row names it: job number, revision and
// line serial joined by "." ("A201601001.0.0001"); a row's lines are joined by ",".
QString billingLineKey(const QString &krno, const QString &revn, const QString &ilno);
struct TBillingLine {
    QString krno, revn, ilno;
    bool operator==(const TBillingLine &o) const { return krno == o.krno && revn == o.revn && ilno == o.ilno; }
};
// The lines of such a list, each once; false when a key is not of that form.
bool billingLines(const QString &keys, QList<TBillingLine> *lines);
// Writes the stamp into those lines that are still there and carry no invoice number;
// returns how many (a line stamped or deleted meanwhile is not counted).
int stampBillingLines(TWriteTx &tx, const QString &stamp, const QList<TBillingLine> &lines);

// Undoes one register entry as the register screen names it: typeName "위수탁" or "일반",
// mediumName as mediumName() shows it ("제작" for production). The records are found by
// stamp value alone, whatever their month or client; then the entry is deleted. Returns
// the number of records released; throws TDbError for an unknown medium or type.
int undoEntry(TWriteTx &tx, const QString &date, const QString &ilno, const QString &typeName,
              const QString &mediumName);

} // namespace TaxRegister
