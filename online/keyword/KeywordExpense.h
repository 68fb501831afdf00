#pragma once
// Keyword expenses (me638t) without their screen: documents numbered per month holding
// numbered lines, one billing party and one payment state per document, the proposed VAT
// or withholding tax, the ordered checks of a save, the month lock of kind "42", the
// payment toggle of a whole document, and the document and line lists.

#include "core/report/TypedPeriod.h"
#include "online/banner/BannerFrame.h"
#include "online/keyword/KeywordRecords.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

class TWriteTx;

namespace KeywordExpense {

using Banner::TResult;

inline const QString kTaxFree = QStringLiteral("0");
inline const QString kVat = QStringLiteral("1");
inline const QString kWithholding = QStringLiteral("2");

// Exact on whole won, any size: VAT Floor(a / 10), withholding Floor(-33 x a / 1000).
double vat(double amount);
double withholding(double amount);
// The tax of the ticked kind; with no kind ticked the current value stays.
double proposedTax(double amount, const QString &vtkb, double current);

struct TLineKey {
    QString yymm, ilno, lino;
};

struct TEntry {
    QString mode = Banner::kModeInsert;
    QString year, month, ilno, lino;
    QString loadedYymm, loadedIlno; // mode "수정": the document of the line loaded from the grid
    QString cgcd;
    QString sabn, tmcd, bncd;
    QString date, redt, jubnText, wjcd, desc;
    double amnt = 0, vamt = 0, hamt = 0;
    QString vtkb; // empty when no tax box is ticked
    QString bknm, bkno, bklm;
    QString yymm() const { return TypedPeriod::keyOf(year, month); }
};

TResult validate(const TEntry &e);
// Lock, checks and the write in one transaction; on Done the document and line written.
TResult save(const TEntry &e, QString *savedIlno, QString *savedLino);
QString nextIlno(TWriteTx &tx, const QString &yymm);
QString nextLino(TWriteTx &tx, const QString &yymm, const QString &ilno);
TResult remove(const QList<TLineKey> &ticked, const Banner::TAsk &ask);
// Paid <-> unpaid for every line of the document; needs the screen's save right.
TResult toggle(const QString &formName, const QString &yymm, const QString &ilno, const Banner::TAsk &ask);

// Fields: YY, MM, ILNO, CLCD, CGCD, BNCD, TMCD, SABN, CGNM, TMNM, AENM, AMNT, VAMT, HAMT, CNT.
QSqlQuery documents(const QString &yymm);
// Fields: YY, MM, ILNO, LINO, CLCD, CGCD, CGNM, BNCD, TMCD, TMNM, SABN, AENM, IN_DATE, REDT, JUBN,
// WJKB, WJCD, WJNM, IN_DESC, AMNT, VAMT, HAMT, VTKB, TXYL, STAT, BKNM, BKNO, BKLM.
QSqlQuery lines(const QString &yymm, const QString &ilno);

} // namespace KeywordExpense
