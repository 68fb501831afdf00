#pragma once
// The transaction statement of one billing client's month, without widgets: the statement
// lines over the seven media tables (placements, a subtotal per medium, the grand total),
// the finance team's data set (advertising cost and commission side by side, subtotals per
// media company and per medium) and the digital data set (media cost, markup and
// commission, subtotals per media company). The screen shows the first; the printed and
// Excel statements read all three. Every value typed by the user is bound.

#include "core/Db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace StatementData {

// The media kinds of the screen's list, by index: 0 "전체", 1 "전파", 2 "인쇄", 3 "CATV",
// 4 "인터넷", 5 "옥외", 6 "IPTV", 7 "디지털".
const QStringList &mediaKinds();

struct TStatementFilter {
    QString yymm;      // "yyyymm"
    QString target;    // "A" all, "1" executed, "2" service
    QString clcd;      // billing client (advertiser for broadcast); required
    QString brcd, mscd, mecd, seqn;
    QString sjm1, sjm2; // material names; the second counts only with the first
    bool excludeInvoice = false;
    bool commission = false; // commission statement (susu, suvt) instead of advertising cost
    QStringList kinds;       // 8 entries: the item's text where ticked, else empty

    // The lowest ticked index, 100 when none.
    int lowestKind() const;
    // The medium of that index takes part ("전체" ticked, or its own entry).
    bool takesPart(int kindIndex) const;
    // "yyyy-mm-dd" of the month's last day.
    QString lastDay() const;
};

// Rows with named columns; a data set of the statement holds placements when it has more
// than its grand-total line.
struct TDataSet {
    QStringList fields;
    std::vector<QList<QVariant>> rows;
    bool open = false;

    int size() const { return int(rows.size()); }
    int column(const QString &field) const { return int(fields.indexOf(field.toUpper())); }
    QVariant value(int row, const QString &field) const;
    bool holdsPlacements() const { return open && rows.size() > 1; }
};

// TSRT, SRT, KUBN, CGNM, BRNM, MSNM, MENM, AMNT, AMVT, HPMT, CGDT, SJNM, TMNM, KITA, AENM.
TDataSet statementRows(const TStatementFilter &filter);
// TSRT, SRT, KUBN, CGCD, MENM, MSCD, MSNM, SAUP, AMNT, AMVT, HPMT, YOUL, SUSU, SUVT, HPSU,
// SJNM, TMNM, AENM, INVO, EXEC. Closed (not open) when digital is the only medium.
TDataSet financeRows(const TStatementFilter &filter);
// TSRT, SRT, CGCD, MENM, MSCD, MSNM, SAUP, AMNT, AMVT, HPMT, MSMT, MSVT, HPMSMT, MKUL, MKSU,
// YOUL, SUSU, SUVT, HPSU, TOTYUL, TOTSUSU, SJNM, TMNM, AENM, RPDT. Closed unless digital
// takes part.
TDataSet digitalRows(const TStatementFilter &filter);

// The queries behind the three sets, with their bound values (benchmarks run them bare).
QString statementSql(const TStatementFilter &filter, TBinds &binds);
QString financeSql(const TStatementFilter &filter, TBinds &binds);
QString digitalSql(const TStatementFilter &filter, TBinds &binds);

// (MKSU + SUSU) x 100 / AMNT to the cent; 0 when nothing was earned, Null for no cost.
QVariant totalRate(double amnt, double mksu, double susu);

} // namespace StatementData
