#pragma once
// The two staff views as functions: the tenure table of staff employed now or of the
// leavers of a year (bands of tenure against positions), with the people behind a count,
// and the head count per team with its team, headquarters and final count rows.

#include <QDate>
#include <QList>
#include <QString>

class TReportDataSet;

struct TTenureBand {
    int number;
    QString label;
    int maxDays; // inclusive upper bound; the last band has none
};
const QList<TTenureBand> &tenureBands();
// The band number (1..8) of a tenure in days.
int tenureBandOf(int days);

struct TTenurePosition {
    QString code, name;
};

struct TTenureRow {
    QString str;        // "1".."8", "aa" for the total row
    QString label;      // band label, "계" on the total row
    QList<int> counts;  // one per position, in position order
    int sum = 0;
    double share = 0;   // per cent of all staff counted, two decimals, the rest dropped
};

struct TTenureSummary {
    QString refusal;                 // not empty: nothing to show, this is why
    QList<TTenurePosition> positions;
    int total = 0;
    QList<TTenureRow> rows;          // eight bands, then the total row
};

struct TTenurePerson {
    QString stdt, band, sabn, name, jicw, jinm;
};

namespace StaffTenure {
// leavers false: staff employed now, tenure to today; true: staff who left in year,
// tenure to their leaving date.
TTenureSummary summary(bool leavers, const QString &year, const QDate &today = QDate::currentDate());
// The people of one cell: band "1".."8" or "aa" (every band); position code or "계" (all).
QList<TTenurePerson> detail(bool leavers, const QString &year, const QString &band, const QString &position,
                            const QDate &today = QDate::currentDate());
} // namespace StaffTenure

struct THeadCountRow {
    QString str; // "abc" person, "abd" team count, "abe" headquarters count, "zzz" final count
    QString sabn, name, jicw, jinm, bncd, bnnm, tmcd, tmnm;
    int count = 0;
};

namespace StaffHeadCount {
// Employed staff of the headquarters and team (empty: no limit) in print order.
QList<THeadCountRow> rows(const QString &bncd, const QString &tmcd);
// The report's data set: STR, 사번, 성명, JICW, 직위, BNCD, 본부명, TMCD, 팀 명, 인원.
TReportDataSet dataSet(const QList<THeadCountRow> &rows);
} // namespace StaffHeadCount
