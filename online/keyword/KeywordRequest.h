#pragma once
// Keyword billing and payment requests without their screen: the request list of billing
// and charge rows (me610t), the pairing of a month's billing rows with its settlement rows
// (me620t) by position, the narrowed re-query of ticked rows, and the request stamps.
// Filter values, keys and serial lists are bound parameters.

#include "core/Db.h"
#include "online/banner/BannerFrame.h"

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <vector>

namespace KeywordRequest {

enum class TKind { None, Billing, Charge, Settlement }; // "청구 Data", "충전 Data", "정산 Data"

// The search values the screen captures at "조회".
struct TSearch {
    TKind kind = TKind::None;
    bool cg = false;   // "청구의뢰"
    bool jg = false;   // "충전/정산의뢰"
    bool sucg = false; // "수수료청구의뢰"
    bool ok = false;   // "처리데이터포함"
    QString year, month, clcd, brcd, cgcd, mscd, mecd, aesb;
    QString kubn; // kind code (first character of the combo)
    QString blku; // issue method
    QString segm; // invoice flag: "X", "O", "9" or empty
};

// A row by its own key.
struct TRowKey {
    QString yymm, ilno;
};

// Billing and charge rows; selected: only the rows of these keys.
QString sql610(const TSearch &s, TBinds *binds, const QList<TRowKey> *selected = nullptr);
QSqlQuery search610(const TSearch &s);
QSqlQuery select610(const TSearch &s, const QList<TRowKey> &keys);

// The pairing of billing rows (with "충전/정산의뢰") and settlement rows by position, as
// one statement: halves numbered, joined and merged by their number (the greatest value of
// each column over both halves).
QString sql620(const TSearch &s, TBinds *binds, const QList<TRowKey> *selected = nullptr);
// The pairing's rows as the grid takes them, field for field those of sql620's statement.
struct TPairRows {
    QSqlRecord fields;
    std::vector<QList<QVariant>> records;
};
// One month is read as its two halves in serial order and paired by position here; any
// other period through sql620's statement.
TPairRows search620(const TSearch &s);
TPairRows select620(const TSearch &s, const QList<TRowKey> &keys);

// The grid's field and caption of every column of each list.
struct TColumn {
    const char *field;
    const char *caption;
};
const QList<TColumn> &columns610();
const QList<TColumn> &columns620();

enum class TFlag { None, CgOk, CgNo, CcOk, CcNo, JiOk, JiNo, JcOk, JcNo };
// The kind whose rows the flag stamps, the table, the column and the value it writes.
TKind flagKind(TFlag f);
QString flagColumn(TFlag f);
QString flagValue(TFlag f);
// The flag's kind letter for the tick check: "A", "B" or "C".
QString flagLetter(TFlag f);

// One update per key in one transaction; keys without a serial are skipped. The number of
// rows changed, or -1 when the run failed (nothing changed then; *error holds the text).
int stamp(TFlag f, const QList<TRowKey> &keys, QString *error);

} // namespace KeywordRequest
