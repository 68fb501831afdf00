#pragma once
// What the media code screens compute and write, without their widgets: the media master
// ME010T (list modes, save checks, the delete guarded by every media table) and the other
// media codes ME020T by kind (the rate list of kind "11" among them).

#include "master/ClientLogic.h"

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>

namespace MediaCodes {

// ---- ME010T ----
// "CH" name contains, "CC" code begins, "ME" first digit of the kind item, "CD" by code,
// "CM" by name, "ST" after a save (no condition, no order).
QSqlQuery listMediaCodes(const QString &mode, const QString &text);
// The same columns, names containing the text, by name (the entry name's search).
QSqlQuery listMediaCodesByName(const QString &text);

struct TMediaCodeEntry {
    QString mode = ClientLogic::kModeInsert;
    QString mecd, menm, enme, mscd, jgrr;
    bool news = false, maga = false, stat = false;
};
TWriteResult saveMediaCode(const TMediaCodeEntry &entry);
// The first media record of any media table that uses the code, as the refusal; empty
// when none does.
QString mediaCodeUsage(const QString &mecd);
TWriteResult deleteMediaCodes(const QStringList &codes, const TAsk &ask);
// "code : name" of the newspaper ("08") or magazine ("10") kinds.
QStringList printKindItems(const QString &kubn);
QString printKindName(const QString &kubn, const QString &code);

// ---- ME020T ----
struct TOtherKind {
    QString kubn;       // "01" .. "11"
    QString caption;    // the tab's caption, blanks included
    int codeMax;        // 0: no limit
    QString nameCaption;
};
const QList<TOtherKind> &otherKinds();
QSqlQuery listKind(const QString &kubn);
TWriteResult saveOtherCode(const QString &mode, const TOtherKind &kind, const QString &code, const QString &name);
// Rows are (kind, code) as the list shows them.
TWriteResult deleteOtherCodes(const TOtherKind &kind, const QList<QPair<QString, QString>> &rows, const TAsk &ask);

// ---- REPSDB ----
// Code, client code and the rep's name (the client's); ordered by code when asked.
QSqlQuery listReps(bool ordered);
// "입력" and "수정" of a rep (refusals first, one transaction); no success notice.
TWriteResult insertRep(const QString &code, const QString &mscd);
TWriteResult updateRep(const QString &code, const QString &mscd);
// Refused while a broadcast record from 2012-01 on names the rep; then the question.
TWriteResult deleteRep(const QString &code, const TAsk &ask);

} // namespace MediaCodes
