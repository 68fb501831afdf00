#pragma once
// The rows of the keyword view KEYWORD_PERMT2 and of the viral view VIRAL_PERMT2 read from
// their base tables, for the online-wide report's program: the keyword billing rows of ME610T
// and settlement rows of ME620T; the viral billing lines of ME653T and payment lines of ME652T,
// each line completed with its project of ME651T. The engine serves the viral view by looking
// its project up for every line; here the projects of the period are read once and joined in
// memory by a hash of their key. The rows come out as the views', value for value and in the
// order the engine reads the views' parts (each part in the order of its table's rows). The
// views stay as they are for every other reader.
//
// The period of months is decided on each table's own month (the views' year and month are
// that month cut in two), as the engine compares text.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace OnlineRows {

enum class TView { Keyword, Viral };

// The columns of the two views, by the views' names; a view gives those it has.
enum TColumn : int {
    Yy, Mm, Prno, Clcd, Cgcd, Brcd, Mscd, Dhcd, Dess, Bncd, Tmcd, Sabn, Kubn, Cgst,
    Cgmt, Cgvt, Cgmt2, Cgvt2, Chmt, Chvt, Wjmt, Wjvt, Wjmt2, Wjvt2, Susu, Dhmt, Nasu,
    kColumns
};
// The column of the view's name ("cgmt"); -1 where the view has none.
int columnOf(TView view, const QString &name);

class TReader
{
public:
    // Reads the view's rows whose month lies from firstMonth to lastMonth, with the given
    // columns (the others stay invalid). Throws TDbError as Db::exec does.
    TReader(TView view, const QString &firstMonth, const QString &lastMonth, const QList<int> &columns);
    ~TReader();
    TReader(const TReader &) = delete;
    TReader &operator=(const TReader &) = delete;

    bool next();
    // The current row's value of a column, as Qt's driver gives the view's: text as QString,
    // amounts as double, Null as a Null of the column's type.
    const QVariant &value(int column) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> d;
};

} // namespace OnlineRows
