#pragma once
// Banner billing and payment requests without their screen: the request lines of a
// project (its billing rows and purchase rows grouped so that a billing row and the line's
// first purchase row make one line), the selected search, and the four flag actions that
// lock and unlock billing lines and purchase rows.

#include "core/Db.h"
#include "online/banner/BannerFrame.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class TReport;
class TReportDataSet;

namespace BannerRequest {

enum class TMode { None, Billing, Payment }; // "청구의뢰", "지급의뢰"

struct TLineQuery {
    QString prno;
    TMode mode = TMode::None;
    bool includeDone = false; // "처리데이터포함"
    bool select = false;      // "선택조회": only the rows of the two key lists
    QStringList billingKeys, purchaseKeys; // in_ilno + in_dtno
};

// The request lines: ASCII fields, with their Korean names in lineFields().
QSqlQuery lines(const TLineQuery &q);
QString linesSql(const TLineQuery &q, TBinds *binds);

struct TField {
    QString field;   // the query's field
    QString korean;  // the name the grid shows and the documents read
};
// Every field of the request lines in the documents' order.
const QList<TField> &lineFields();
// The rows as the documents' data set "FRDSTR", under the Korean names.
TReportDataSet documentRows(QSqlQuery &q);

// One request line as the selected search and the flag actions see it.
struct TLineKey {
    QString ilno, dtno, cgcd;
};
// The key lists of a selected search from the ticked lines.
void selectKeys(const QList<TLineKey> &ticked, QStringList *billingKeys, QStringList *purchaseKeys);

enum class TAction { None, BillingOk, BillingCancel, PaymentOk, PaymentCancel };
// The row number an action addresses for a grid row's DTNO.
QString targetDtno(TAction action, const QString &dtno);
// The flag actions on the ticked lines, in one transaction. Rows whose target row does not
// exist are named and change nothing; no success is reported when nothing changed.
Banner::TResult process(const QString &prno, TAction action, bool linesOpen, const QList<TLineKey> &ticked,
                        const Banner::TAsk &ask);
// What the screen adds to a request document besides its lines.
struct TDocumentInfo {
    QString contactName, contactTeam, contactPhone, contactMail; // the counterpart's contact
    QString ownPerson;                                           // "본사 담당자"
    QString remark1, remark2;
};
// Loads the template of the mode ("ON263AFR" billing, "ON263BFR" payment), fills it for the
// project and prepares it; false with the reason.
bool prepareDocument(TReport &rep, TMode mode, const QString &prno, const TDocumentInfo &info, TReportDataSet rows,
                     QString *error);

// "처리" changes locks: the user needs the save right on the request screen.
bool mayProcess();

} // namespace BannerRequest
