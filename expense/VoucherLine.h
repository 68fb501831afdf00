#pragma once
// The rules of one expense voucher line (kb210t), apart from the entry screen: the VAT and
// payee defaults the fields follow, the ordered line checks, the month checks, budget
// control, rights, the card and job checks, and the insert, update and delete of lines,
// each write in one transaction. Refusals are shown in the shared message box; nothing is
// written unless every check passed.

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>

// The entry contents an item asks for (kb011t codes "1" to "4").
struct TContentFlags {
    bool place = false;     // "1" 장소
    bool own = false;       // "2" 당사참석
    bool other = false;     // "3" 타사참석
    bool transport = false; // "4" 교통
};

// What the screen holds for one line, as codes and plain values.
struct TVoucherLine {
    QString mode = QStringLiteral("입력"); // "입력" or "수정"
    // Header. year and mnth are the boxes as typed; pickedYymm is the month of the voucher
    // picked in the list (empty for a new voucher).
    QString year, mnth, pickedYymm, ilno, lino;
    QString sabn, aenm, bncd, tmcd;
    QString kubn = QStringLiteral("K"); // 'K' expense, 'J' progress cost
    QString accd;                       // five characters: account + item
    QString krno;                       // job number of a 'J' voucher
    QString bldt;                       // proposal date
    // Line.
    QString jubn;                 // evidence '1', '2', '3'
    QString wjku;                 // payee kind '1', '2', '3'
    QString wjcd, wjnm;           // payee code; payee name (the card number for kind '1')
    double amnt = 0, vamt = 0;
    QString vast;                 // VAT treatment as shown: "Yes", "과세", "면세", "No" or empty
    bool vatShown = false;        // the VAT groups are shown
    QString sgdt, grcd;           // invoice date and client
    QString stdt, titl;
    QString jnso, dnin, tain;
    QString sudn, stti, enti, stjs, enjs;
    double juhg = 0;
    TContentFlags flags;

    // The month the line is written to: the picked voucher's own month while a voucher is
    // on the screen, else the typed year and month.
    QString voucherMonth() const;
    QString kindWord() const; // "경비" or "진행비"
};

struct TLineCheck {
    int number = 0;  // 0: passed; else the number of the failed check (1..35)
    QString message; // the text shown
    QString field;   // the field the cursor goes to (the screen's field name), may be empty
    bool ok() const { return number == 0; }
};

namespace VoucherLine {
// ---- field behaviour
// The stored VAT code of a shown treatment: "Yes" 'Y', "과세" 'G', "면세" 'E', else 'N'.
QString storedVast(const QString &shown);
QString shownVast(const QString &stored);
// The VAT the treatment gives for the amount: 0 for "면세", else amount x 0.1 rounded down.
double vatFor(double amount, const QString &shownTreatment);
// The payee kind that follows the evidence ("1.법인카드사", "2.거래처", "3.직원(현금)").
QString payeeKindFor(const QString &evidence);
// The VAT treatment proposed when the field is left empty: "Yes" for evidence '1',
// "과세" for '2', empty for '3'.
QString defaultVast(const QString &evidence, const QString &current);
// The entries of the VAT treatment list for the evidence.
QList<QString> vastChoices(const QString &evidence);
// The private-car amount of a distance under the stored rule.
double carAmount(double km);

TContentFlags LoadContentFlags(const QString &accd);

// ---- checks
// The ordered line checks; hidden VAT fields are first made "No", VAT 0.
TLineCheck CheckLine(TVoucherLine &line);
// The month questions (two months ahead or behind, today given), the expense lock and
// then CheckLine. Messages are shown; false when the save must stop.
bool CheckPeriod(TVoucherLine &line, const QDate &today = QDate::currentDate());
// The expense lock of a month ("yyyymm"): false, with the lock message shown, when closed.
bool MonthOpen(const QString &yymm);

// ---- lists
// The vouchers of a month, one row per voucher and account item (fields KUNM, YEAR1, MNTH,
// ILNO, CNT, BNCD, TMCD, TMNM, SABN, SANM, ACCD, ACNM, HMCD, HMNM, AMNT, VAMT, BLDT,
// KRNO). Empty filters are left out; acc3 is the 3-digit account, accd the full item.
QSqlQuery vouchers(const QString &yymm, const QString &bncd, const QString &tmcd, const QString &sabn,
                   const QString &acc3, const QString &accd);
// The lines of one voucher (LINO, STDT, TITL, JUBN, JUNM, WJST, WJNM, WJCD, CWJNM, VAST,
// AMNT, VAMT, JNSO, DNIN, TAIN).
QSqlQuery voucherLines(const QString &yymm, const QString &sabn, const QString &ilno);
// One stored line's invoice and content columns (SGDT, GRCD, JNSO, DNIN, TAIN, SUDN, STTI,
// ENTI, STJS, ENJS, JUHG).
QSqlQuery lineDetail(const QString &yymm, const QString &sabn, const QString &ilno, const QString &lino);

// ---- writes
// The whole save: lock, checks, rights, budget control (unless term '4'), the job check
// of a new 'J' line, the card checks, then the insert (taking the serial when the voucher
// has none and always a new line number, read inside the write) or the update. The
// success alert follows the commit. On success the line's ilno and lino are those written.
bool SaveLine(TVoucherLine &line, const QDate &today = QDate::currentDate());
// Deletes the ticked lines (linos) of the voucher (yymm, sabn, ilno) in one write after
// the lock, rights and the question.
bool DeleteLines(const QString &yymm, const QString &sabn, const QString &ilno, const QString &bncd, const QString &tmcd,
                 const QList<QString> &linos);
} // namespace VoucherLine
