#pragma once
// The props register without its screen: a prop's number within its registration month,
// its save, the deletion of ticked props, the month list, and the photo, which is stored as
// one JPEG picture and reduced to 120 pixels on its longer side when the file is large.

#include "master/StaffCommon.h"

#include <QByteArray>
#include <QList>
#include <QSqlQuery>
#include <QString>

class QWidget;
class TReportDataSet;
class TWriteTx;

// What the entry area holds for one prop.
struct TPropInput {
    QString yymm;                  // registration month of the number (년 + 월)
    QString krno;                  // the four job fields joined
    QString clcd, desc;            // the job's advertiser and title as shown
    QString indt, ondt;            // empty when the field is empty
    double sura = 0, amnt = 0;
    QString pumk, save, exec, kubn, big1, big2;
};

struct TPropKey {
    QString yymm, ilno;
};

namespace Props {

// Next serial "001", "002" ... of a registration month, read through the saving transaction.
QString NextSerial(TWriteTx &tx, const QString &yymm);

// The save: advertiser, job and title checks, then the insert (a new serial, returned in
// *saved) or the update of the prop `loaded` (the one clicked in the list, whatever the
// number fields hold now). An update that finds no row is a failure. caption is "입력" or
// "수정" for the message. Refusals of the job check are shown by it (Declined).
TStaffOutcome Save(const TPropInput &in, bool insert, const TPropKey &loaded, TPropKey *saved);

// Deletes the props in one transaction.
TStaffOutcome Delete(const QList<TPropKey> &keys);

// The month list (with the job's advertiser when clcd is given), newest serial first, with
// ASCII aliases: PKEY, YEAR_, MNTH, ILNO, CLCD, CLNM, JOBNO, JDESC, INDT, ONDT, SURA, AMNT,
// PUMK, SAVE_, EXEC_, KUBN, BIG1, BIG2, PHOT.
QSqlQuery List(const QString &yymm, const QString &clcd);

// The conditions of a props search; an empty pair or value sets none.
struct TFilter {
    QString yymmFrom, yymmTo; // registration months "yyyymm", both included
    QString ondtFrom, ondtTo; // shooting dates "yyyy-mm-dd", both included
    QString clcd;             // the job's advertiser
};
// The same list under the filter's conditions, newest serial first (the registration
// month takes no part in the order). List(yymm, clcd) is this one over one month.
QSqlQuery List(const TFilter &filter);

// The props printout: the template "TR112FR" over rows (the fields of List, as the screen's
// list holds them) as "FRDSTR", the title and the logo, in the preview. The screen hands
// over the rows it shows, so a printout is the list seen however often it is asked for.
// False after the system's message when it cannot be shown.
bool Print(TReportDataSet rows, QWidget *parent);

// Files above this many bytes are reduced before they are shown and stored.
constexpr qint64 kShrinkAbove = 15 * 1024;
// The picture as it is shown and stored: a file of at most 15 KB unchanged; a larger one
// read as a JPEG and redrawn with its longer side 120 pixels (each side rounded half to
// even), encoded again as JPEG. Empty with *error when a large file is no JPEG.
QByteArray PreparePhoto(const QByteArray &file, QString *error = nullptr);
bool isJpeg(const QByteArray &bytes);

// The photo column of a saved prop: stored (only JPEG) or removed. A prop that is not
// there is a refusal; nothing is written.
TStaffOutcome StorePhoto(const TPropKey &key, const QByteArray &jpeg);
TStaffOutcome RemovePhoto(const TPropKey &key);

} // namespace Props
