#pragma once
// The media-record layer every media entry screen stands on, without widgets: what the
// eight media tables share (prefix, month-lock kind, the common columns by suffix), the
// record key and its next serial, the month lock, the VAT and commission rules, the
// invoice-stamp test, and the save, delete and copy of records with their checks.
//
// A record is keyed by (yymm, ilno): the month chosen on the entry panel and a four-digit
// serial within table and month. The invoice stamps belong to the tax-invoice functions:
// nothing here writes or copies them.

#include "core/report/TypedPeriod.h"
#include "master/ClientLogic.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TWriteTx;

namespace MediaRecord {

// The outcomes of a media write that did not happen: a refusal to show (and the field to
// focus), the user's No, a write rolled back and already reported.
TWriteResult refused(const QString &message, const QString &focus = {});
TWriteResult declined();
TWriteResult failed();

enum class TMediaKind { Broadcast, Print, Catv, Internet, Outdoor, Iptv, Digital, Aor };

struct TMediaTable {
    TMediaKind kind;
    QString table;    // "ME130T"
    QString prefix;   // "ca"
    QString medium;   // the word of the lock messages and of the stamp test ("CATV")
    QString lockKind; // DBLOCK.tr_kubn; print rows use "11" (newspaper) or "12" (magazine)
    QStringList columns; // the common columns the table has, by suffix, key first
    QStringList stamps;  // the invoice-stamp columns, by suffix
    // The columns an entry save writes and a copy carries, besides the key, where the
    // table's own layout differs from the common columns (broadcast); empty otherwise.
    QStringList entryColumns;
    // The report roles whose expression is not the column prefix_role (the media reports'
    // union reads every table under the same role names).
    QMap<QString, QString> roleColumns = {};

    QString col(const QString &suffix) const { return prefix + QLatin1Char('_') + suffix; }
    // The column as the grid and the query result name it ("CA_ILNO").
    QString field(const QString &suffix) const { return col(suffix).toUpper(); }
    bool has(const QString &suffix) const { return columns.contains(suffix); }
    // The index of the medium in the media kind list ("전파" 1 ... "AOR" 8): the order of
    // the members of the media reports' union.
    int kindIndex() const { return int(kind) + 1; }
    // The SQL expression of a report role on this table's rows: yymm, mscd (media company),
    // mecd, clcd, brcd, cgcd (billing party), sjnm, amnt, amvt, susu, suvt, exec, invo, bncd,
    // tmcd, sabn. The digital commission counts the markup with it (an empty part as 0); the
    // AOR rows take the media company from bm_gucd, carry no medium code, execution kind or
    // invoice flag, and count a media-agency fee ('M') as a negative commission.
    QString role(const QString &name) const;
    // The columns an insert, update or copy writes: the entry columns when the table has
    // its own, else every common column but the key (the stamps are never among them).
    QStringList dataColumns() const;
    // The media company a record is billed through, as SQL: digital records through their
    // rep company when they have one, the others through their media company.
    QString billedCompany() const;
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

// The user's right on a screen (className with its leading "T"), the toolbar's rule:
// flag 1 save, 3 delete. Without it the no-right message is shown and false returned.
// Writes started from a screen's own buttons ask it themselves, whatever the toolbar shows.
bool screenRight(const QString &className, int flag);

// One write transaction whose failure shows its own text: failurePrefix + the error
// ("복사이동 처리 실패.!!\r\r" ...); rolled back as a whole. True when committed.
bool runWriteAs(const QString &failurePrefix, const std::function<void(TWriteTx &)> &body);

// ---- checks the entry screens share ----
// A client code that must be given (missing) and be in the client table (unknown).
TWriteResult requireClient(const QString &code, const QString &missing, const QString &unknown, const QString &focus);
// When the medium's own media company differs from the typed one, the question whether
// to go on; true when they agree or the user says Yes.
bool linkedCompanyAgreed(const QString &mecd, const QString &mscd, const TAsk &ask);

// ---- amounts: whole won; the rate is taken on the exact decimal result, then floored ----
double vatOf(double amnt, bool invoice);
double commissionOf(double amnt, double rate, bool invoice);
double commissionVatOf(double susu, bool invoice);

// ---- invoice stamps ----
// True when the record carries no invoice stamp (the shared stamp test, which shows which
// invoice was issued).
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
    QMap<QString, double> number; // by suffix: the further amounts of a medium (broadcast "cost")

    // The record's month "yyyymm" read as numbers ("3" is "03"); empty when the boxes hold no
    // month, so no key and no lock month is made of texts that are none.
    QString yymm() const { return TypedPeriod::keyOf(year, month); }
    QString value(const QString &suffix) const { return text.value(suffix).trimmed(); }
};

// What a medium's screen says and checks on its writes; the defaults are the common
// entry screen's.
struct TSaveRules {
    // The refusal of a save whose year and month boxes hold no month, asked before the lock
    // and before anything is read; empty: the common "년 또는 월이 부족 합니다. ".
    std::function<TWriteResult(const TMediaEntry &)> period;
    // The ordered checks of a save; empty: the common checks.
    std::function<TWriteResult(const TMediaTable &, const TMediaEntry &, const TAsk &)> check;
    // The value a save writes into a data column; empty: the common conversions.
    std::function<QVariant(const QString &suffix, const TMediaEntry &)> value;
    // The month-lock kind a save asks (empty: the table's); a result of "" asks no lock.
    std::function<QString(const TMediaEntry &)> saveLockKind;
    // The month-lock kind a delete asks for one record (empty: the table's).
    std::function<QString(const QPair<QString, QString> &key)> rowLockKind;
    // The refusal of a save in a locked month; empty: lockMessage(..., mode + "할 수 없습니다.!!").
    std::function<QString(const TMediaEntry &, const QString &year, const QString &month)> saveLockText;
    // The refusal of a delete of a record in a locked month; empty: lockMessage(...,
    // "Data를 삭제할 수 없습니다.!!").
    std::function<QString(const QPair<QString, QString> &key)> deleteLockText;
    QString doneSuffix = QStringLiteral(" 되었습니다."); // the alert after a save: mode + suffix
    // A record that carries an invoice stamp cannot be changed (the stamp test shows why).
    bool refuseStampedChange = false;
};

// The refusal of the common entry screens for boxes that hold no month; empty when they hold one.
TWriteResult periodCheck(const TMediaEntry &e);

// The date columns of the media records by suffix, with the refusal of a save for a box that
// is not empty and no date: the start, end, billing and rep billing dates.
QString dateRefusalOf(const QString &suffix);
// The first date of the entry that is given and no date (refused with its box's message and
// focus); empty when every date is empty or a date. The billing date's own check comes
// from each medium's ordered checks.
TWriteResult dateCheck(const TMediaTable &t, const TMediaEntry &e);
// The value written for a date column: the date read, "yyyy-mm-dd"; "" for an empty box.
QVariant dateValue(const QVariant &typed);

// The common checks of a save in their order; an empty result lets the save go on. A
// medium named freely (freeMedium) wants its name ("menm") instead of a linked company.
TWriteResult inputCheck(const TMediaTable &t, const TMediaEntry &e, const TAsk &ask, bool freeMedium = false);

// The value a save writes into one of the common data columns (amounts, the rate as a
// number, the flags), as the media screens share it; a medium's own rules fall back on it.
QVariant commonValue(const QString &suffix, const TMediaEntry &entry);
// The rate as typed, as a save converts it: a text that is no number throws TDbError.
double rateOf(const QString &text);

// The save: month lock, the ordered checks (questions through ask), then one insert or
// update in one transaction. On success *savedIlno is the serial written and the alert
// "<mode> 되었습니다." is shown.
TWriteResult saveRecord(const TMediaTable &t, const TMediaEntry &entry, const TAsk &ask,
                                     QString *savedIlno = nullptr);
TWriteResult saveRecord(const TMediaTable &t, const TSaveRules &rules, const TMediaEntry &entry,
                        const TAsk &ask, QString *savedIlno = nullptr);

// A record by its key, as (yymm, ilno).
using TRecordKey = QPair<QString, QString>;

// The delete of the ticked records: each record's own month must be open, no record may
// carry an invoice stamp, then the question and one transaction.
TWriteResult deleteRecords(const TMediaTable &t, const QList<TRecordKey> &rows,
                                        const TAsk &ask);
TWriteResult deleteRecords(const TMediaTable &t, const TSaveRules &rules, const QList<TRecordKey> &rows,
                           const TAsk &ask);

// The copy of the ticked records (in the order given) into the target month: new serials
// read anew for each row, every data column copied, the stamps left out.
TWriteResult copyRecords(const TMediaTable &t, const QList<TRecordKey> &rows, const QString &year,
                                      const QString &month, bool checkTargetLock, const TAsk &ask);

} // namespace MediaRecord
