#pragma once
// The rows of the banner view BANNER_AD2 read from its base tables, for the report frames:
// the billing rows and purchase rows of ME530T, the provisional settlements of ME540T and
// the advance payments of ME550T, each joined to its project of ME510T, a purchase row
// dated by the latest billing date of its line and a provisional or advance row by that of
// its project. The engine serves the view row by row through its grouped (or correlated)
// look-ups of those dates and its union; here each table is read once, the dates are joined
// in memory by a hash of the line and of the project, and the rows come out as the view's,
// value for value and in the order the engine reads the view's parts (each part in the
// order of its table's rows). The view stays as it is for every other reader.
//
// A period of billing dates is decided on the base tables: the rows dated in it or after it
// are read through the date's index (a purchase row's line counts when its latest date falls
// in the period); the purchase, provisional and advance rows are read whole and kept by
// their line's or project's date.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace BannerRows {

// The view's columns, in its order.
enum TColumn : int {
    Prno, Ilno, Dtno, Kubn, Yymm, Clcd, Cgcd, Mscd, Mecd, Dhcd, Bncd, Tmcd, Sabn, Jong, Srt, Neyg,
    Cgmt, Cgvt, Cgtt, Jsmt, Jsvt, Jstt, Susu, Sumt, Sutt, Dhmt, Dhvt, Dhtt, Nasu, Tdate, Cgdt, Jigb,
    Brcd, Chmt, Chtt,
    kColumns
};
// The view's name of a column ("prno").
QString nameOf(int column);

// Text as the engine compares it: without its trailing blanks.
QString padless(const QString &s);

// A Null as Qt's driver gives it for a text column and for a DOUBLE PRECISION one.
const QVariant &nullText();
const QVariant &nullNumber();

struct TPeriod {
    bool given = false;            // false: every row of the view
    QString start, end;            // cgdt BETWEEN start AND end, as the engine compares text
    // yymm from firstMonth to lastMonth as well (each table's own month); only for a reader
    // that takes no billing date.
    bool months = false;
    QString firstMonth, lastMonth;
};

// CAST(amount AS NUMERIC(15)) as the engine casts a DOUBLE PRECISION: the half won (and
// the engine's tolerance of 1e-14 below it) away from zero; Null stays Null.
QVariant wholeWon(const QVariant &amount);

class TReader
{
public:
    // Reads the rows the period keeps with the given columns (the others stay invalid).
    // Throws TDbError as Db::exec does.
    TReader(const TPeriod &period, const QList<int> &columns);
    ~TReader();
    TReader(const TReader &) = delete;
    TReader &operator=(const TReader &) = delete;

    bool next();
    // The current row's value of a column, as Qt's driver gives the view's: text as QString,
    // amounts as double, Null as a Null of the column's type.
    const QVariant &value(int column) const;
    // Whether the current row is one of the view's billing rows. Over a period of months
    // the billing and purchase rows are read in one scan of their table, as they stand in it,
    // not all billing rows first as the view gives them.
    bool billing() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> d;
};

} // namespace BannerRows
