#pragma once
// Viral projects (me651t), their payment lines per keyword (me652t) and their billing lines
// (me653t) without their screens: the numbering, the amount rules, the sum limit against
// the project's amount, the closed project and the month lock of kind "43", and the saves,
// deletes, closing and copying the project, payment and billing screens run. Every value,
// the key included, is a bound parameter; every write is one transaction.

#include "core/report/TypedPeriod.h"
#include "online/banner/BannerFrame.h"
#include "online/keyword/KeywordRecords.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

class TWriteTx;

namespace Viral {

inline const QString kLockKind = QStringLiteral("43");
using TKey = Keyword::TKey;
using Banner::TResult;

// The name of a viral kind (me501t kind "6") and of an area (me505t kind "1") of column, as
// a select in a select list.
QString kindName(const QString &column);
QString areaName(const QString &column);

QString msgLocked(); // the viral month is closed for changes
QString msgClosed(); // the project is closed
bool monthOpen(const QString &yymm);
QString sessionDate(); // the session's date, today when there is none
bool closed(const TKey &project);

// ---- numbering inside the writing transaction: highest + 1, three digits ----
QString nextProjectNo(TWriteTx &tx, const QString &yymm);
QString nextPaymentLineNo(TWriteTx &tx, const TKey &project);
QString nextBillingLineNo(TWriteTx &tx, const TKey &project);

// ---- amounts, applied while the user types ----
double vat(double amount);                 // 0 for 0, else Floor(a x 0.1)
double total(double amount, double vat);   // a + VAT when both are not 0, else a
// The internal margin of estimate e and agency estimate d; current when both are 0.
double margin(double estimate, double agency, double current);
QString shown(double amount); // "###,###"
// The project amount may not be less than the new sum: stored sum - old + new.
TResult sumLimit(double projectAmount, double storedSum, double oldAmount, double newAmount);

// ---- copying: dates moved by whole months ----
// Exactly 10 characters after trimming: the date moved by months (the same day, or the last
// day of a shorter month); any other text becomes empty.
QString shiftDate(const QString &text, int months);
int monthsBetween(const QString &fromYymm, const QString &toYymm);

// ---- projects ----
struct TProjectEntry {
    QString mode = Banner::kModeInsert;
    QString year, month, ilno;
    QString loadedYymm; // mode "수정": the month of the project loaded from the grid
    QString kubnText, ygykText;
    QString clcd, brcd, desc, bigo;
    double amnt = 0, vamt = 0, amtt = 0;
    QString aesb, aetm, aebn, slsb, sltm, slbn;
    QString sldt;
    QString yymm() const { return TypedPeriod::keyOf(year, month); }
};
TResult checkProject(const TProjectEntry &e);
TResult saveProject(const TProjectEntry &e, QString *savedIlno);
// The first refusal of a project that may not be deleted; Done when it may.
TResult checkDeletable(const TKey &project);
TResult removeProjects(const QList<TKey> &keys, const Banner::TAsk &ask);
// Close (a date) or reopen (empty) a project. Only administrators and online managers.
bool mayClose();
TResult closeProject(const TKey &project, const QString &jsdt, const Banner::TAsk &ask);
// Copies the ticked projects with their payment and billing lines into year + month.
TResult copyProjects(const QString &formName, const QList<TKey> &keys, const QString &year, const QString &month,
                     const Banner::TAsk &ask);
// One project copied into targetYymm under the next number there; the new number.
QString copyProject(TWriteTx &tx, const TKey &from, const QString &targetYymm);

// Fields: TKEY, YYMM, YYMM_NM, ILNO, CNT, KUBN, KUBN_NM, YGYK, YGYK_NM, CLCD, CLNM, BRCD, BRNM,
// AMNT, VAMT, AMTT, OUTS, NASU, AESB, AETM, AEBN, AENM, TMNM, SLSB, SLTM, SLBN, SLNM, SLTN,
// SLDT, STDT, JSDT, IN_DESC, BIGO; serial descending.
QSqlQuery projects(const QString &yymm, const QString &clcd, const QString &kubn, const QString &ygyk);

// ---- payment lines ----
struct TLineEntry {
    QString action = Banner::kModeInsert; // "입력" or "수정"
    TKey project;
    double projectAmount = 0; // "청구비" as shown
    QString lino;
    QString word, desc;
    double amnt = 0, amvt = 0, amtt = 0;
    QString wjcd, dyykText;
    double dhmt = 0, dhvt = 0, dhtt = 0, susu = 0;
    QString stdt, dsdt;
};
TResult checkLine(TLineEntry &e); // an empty start date becomes today
TResult saveLine(TLineEntry e, QString *savedLino);
TResult removeLines(const TKey &project, const QStringList &linos, const Banner::TAsk &ask);
// Fields: LINO, WJCD, WJNM, DYYK, DYNM, WORD, IN_DESC, AMNT, AMVT, AMTT, JINH, JINH_NM, DHMT,
// DHVT, DHTT, SUSU, STDT, DSDT, JIKU, JIKU_NM, SGKU, SGKU_NM, JIST; line serial.
QSqlQuery paymentLines(const TKey &project);

// ---- payments ----
// Fields of the payment screen's project list: TKEY, YY, MM, ILNO, CNT, KUBN, KUBN_NM, YGYK,
// YGYK_NM, CLCD, CLNM, IN_DESC, AMNT; with agencyOnly the count takes lines with an agency
// and projects without any are left out.
QString paymentProjectsSql(bool byClient, bool byKind, bool agencyOnly);
QSqlQuery paymentProjects(const QString &from, const QString &to, const QString &clcd, const QString &kubn, bool agencyOnly);
TResult savePayment(const QString &formName, const TKey &project, const QString &mode, const QString &lino,
                    const QString &jikuText, const QString &sgkuText, bool paid);
TResult payTicked(const QString &formName, const TKey &project, const QStringList &linos, bool pay, bool unpay,
                  const QString &jikuText, const QString &sgkuText, const Banner::TAsk &ask);

// ---- billing lines ----
struct TBillingEntry {
    QString mode = Banner::kModeInsert;
    TKey project;
    double projectAmount = 0; // "광고비" as shown
    QString lino, desc, cgdt;
    double cgmt = 0, cgvt = 0, cgtt = 0;
};
TResult checkBilling(TBillingEntry &e); // an empty billing date becomes today
TResult saveBilling(TBillingEntry e, QString *savedLino);
TResult removeBillings(const TKey &project, const QStringList &linos, const Banner::TAsk &ask);
// Sets the deposit (a date) or cancels it (empty).
TResult deposit(const QString &formName, const TKey &project, const QString &lino, const QString &ipdt);
// Fields: TKEY, YY, MM, ILNO, CNT, KUBN, KUBN_NM, CLCD, CLNM, SLDT, IN_DESC, AMNT, VAMT, AMTT.
QSqlQuery billingProjects(const QString &from, const QString &to, const QString &clcd, const QString &kubn);
// Fields: LINO, IN_DESC, CGDT, CGMT, CGVT, CGTT, YJDT, IPDT, INDT; line serial descending.
QSqlQuery billingLines(const TKey &project);

// The period of a search: a value that is not 6 characters is this month.
QString periodValue(const QString &yymm);

} // namespace Viral
