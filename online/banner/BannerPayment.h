#pragma once
// What the provisional-payment, settlement-statement and advance-payment screens share:
// their lists' fields with the Korean names the grids and documents use, the checks before
// a "처리" that stamps listed rows, and the expenditure documents with their project
// header and approval blocks.

#include "core/Db.h"
#include "online/banner/BannerFrame.h"

#include <QList>
#include <QString>
#include <functional>

class TGridView;
class TReport;
class TReportDataSet;

// A ticked row of a list: its serial (and data number) and its own applied month.
struct TTickedRow {
    QString ilno, dtno, yymm;
};

namespace BannerPayment {

// Quantity x unit price, or the unit price alone when either is 0; whole won, Floor, held
// past 32 bits.
double lineAmount(double quantity, double unitPrice);

// A list's field as the query names it (ASCII) and as the grid and the document name it.
struct TListField {
    QString field;
    QString korean;
};
// The shown rows of a grid, in view order, as a document's data set under the Korean names.
TReportDataSet gridRows(const TGridView *view, const QList<TListField> &fields);

// The refusals a "처리" meets before it writes, in their order: both or neither choice
// ticked, an incomplete project number, nothing listed, and the save right on the screen.
struct TStampAsk {
    bool set = false, clear = false;
    QString bothMessage; // empty: the two choices untick each other and this is not asked
    QString prno;
    bool listOpen = false;
    QString formName;    // without the leading "T"
};
Banner::TResult stampPreamble(const TStampAsk &a);

// The end of a save: a failed write (its failure already shown), or the mode's success
// alert ("입력 되었습니다.") with the key of the row written handed back.
Banner::TResult afterSave(bool written, const QString &mode, const QString &key, QString *savedKey);

// Deletes the ticked rows of a project in one transaction after the refusals in their
// order: nothing ticked, the entry area's month and every ticked row's own month locked,
// the project missing or closed, a row's state (state of its serial), and the question.
// deleteSql binds :p_in_prno and :p_in_ilno and deletes only a row still unlocked.
Banner::TResult removeTicked(const QString &prno, const QString &entryYymm, const QList<TTickedRow> &ticked,
                             const std::function<Banner::TResult(const QString &ilno)> &state, const QString &deleteSql,
                             const Banner::TAsk &ask);
QString msgNoRight();

// The state of a payment row before it is changed or deleted: stateSql binds :p_in_prno and
// :p_in_ilno and reads the row's payment stamp. Refused when the row is not there, or when
// its payment request was issued (the stamp is set).
Banner::TResult requestState(const QString &stateSql, const QString &prno, const QString &ilno, const QString &action);
// The kind code ("code.name", the first character counts) must be among the payment kinds.
Banner::TResult kindCheck(const QString &kubnText);
// A date that may be left empty: one typed must be a date, an empty one becomes today.
Banner::TResult dateOrToday(QString *date, const QString &message, const QString &focus);

// The write of a payment row in one transaction, after the project is asked again inside
// it: mode "입력" draws the serial (nextNo) and inserts, "수정" updates the row given, and
// an update that touches nothing (the request issued meanwhile) fails with the system's
// message. Both statements take binds(serial). On Done *savedKey is the serial written.
struct TRowWrite {
    QString mode, prno, ilno;
    std::function<QString(TWriteTx &)> nextNo;
    QString insertSql, updateSql;
    std::function<TBinds(const QString &ilno)> binds;
};
Banner::TResult writeRow(const TRowWrite &w, QString *savedKey);

// "처리": sets (or clears) a stamp on the rows in one transaction and shows "처리 되었습니다.".
// updateSql binds :p_flag ("*" or empty), :p_in_prno, :p_in_ilno and, where it names it,
// :p_in_dtno; a row it does not touch fails the whole run with its number (the data number
// where the rows are keyed by one).
Banner::TResult stampRows(const QString &updateSql, bool set, const QString &prno, const QList<TTickedRow> &rows);
QList<TTickedRow> serialRows(const QStringList &ilnos);

// The filters a payment list takes after its project, over the rows of alias: the applied
// year and month, the kind, the date (dateCol; empty: not filtered) and the serial range
// when both ends are given (compared as the stored text: "001" to "005", not 1 to 5).
struct TListFilter {
    QString year, month, kubn, date, frno, tono;
};
QString listFilter(const TListFilter &f, const QString &alias, const QString &dateCol, TBinds *binds);
// A list read by the SQL its filter builds (with that SQL's binds).
template <class TFilter>
QSqlQuery listQuery(const TFilter &filter, QString (*sql)(const TFilter &, TBinds *))
{
    TBinds binds;
    const QString text = sql(filter, &binds);
    return Db::exec(text, binds);
}

// An expenditure document: its template, its title, the left approval list and the memo
// that names the person in charge.
struct TDocument {
    QString file;       // "ON265FR"
    QString title;      // "가지급금 지출 결의서"
    QString leftList;   // "1G"
    QString personMemo = QStringLiteral("FR_aenm");
};
// Loads the template, fills the header of the printed project as stored in me510t, the
// logo and the approval blocks, and prepares the report; false with the reason.
bool prepare(TReport &rep, const TDocument &doc, const QString &prno, TReportDataSet rows, QString *error);

} // namespace BannerPayment
