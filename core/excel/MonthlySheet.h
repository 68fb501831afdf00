#pragma once
// The fixed year-over-year sheet the production and media reports share: a title over
// A1:Q2, the kind, period and print-date line in row 3, the captions "구분", "1월" to "12월",
// "합계", "전년실적", "증감액", "증감률" in row 4, four figure rows from row 5 (three amount
// rows and the rate row) with their number formats, landscape, the logo under them.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class TWorkbook;

namespace MonthlySheet {

// The line under the title, from the search that made the rows.
struct THeader {
    QString kinds;     // after "구분:" ("T", "전체" ...)
    QString period;    // "조회기간 :2020-01~06  광고주: ..."
    QString loginDate; // "출력일 : <date> (단위:천원)"
};

// One sheet row: its label in A and the sixteen figures of B to Q (twelve months, the
// total, the previous year, the change and its rate); a missing figure is written as 0.
struct TRow {
    QString label;
    QList<QVariant> figures;
};

// The sheet; the logo from logoFile when it is a picture, else none.
std::shared_ptr<TWorkbook> build(const QString &title, const THeader &header, const QList<TRow> &rows,
                                 const QString &logoFile);

} // namespace MonthlySheet
