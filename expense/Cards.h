#pragma once
// The corporate card register (facardt): one row per issue of a card under the issue month
// and a four-digit serial. A card is in use while its return date is empty; a number with
// an unreturned row cannot be issued again, and a card in use cannot be deleted.

#include <QDate>
#include <QList>
#include <QString>

class QSqlQuery;

struct TCard {
    QString yymm, ilno, cdno, cdnm, resb, slsb, slbn, sltm, neyg, wjcd, jidt, stdt, bndt, gobn, gotm, alll;
};

struct TCardKey {
    QString yymm, ilno;
};

namespace Cards {
// The list by kind: "NM" card name contains text, "NO" card number contains text, "TM" real
// user's division bncd and team text, "SB" real user text, "N" by number, "M" by name, "I"
// by issue month descending; other kinds unordered. Fields TKEY, CA_YYMM, CA_ILNO, CA_CDNO,
// CA_CDNM, ORNM, CA_JIDT, CA_STDT, CA_BNDT, CA_GOTM, CA_ALLL.
QSqlQuery list(const QString &kind, const QString &text = QString(), const QString &bncd = QString());
// False when there is no such row.
bool read(const TCardKey &key, TCard &card);
// The real user's name of the number's unreturned row; found false when none is in use.
QString userInUse(const QString &cdno, bool *found);
// A date as stored: a trimmed text of 5 characters or fewer is empty.
QString storedDate(const QString &date);

// mode "입력" gives the card its key (issue month of today, next serial) and fills card.yymm
// and card.ilno; "수정" changes the row of the card's key. The checks show their messages.
bool save(const QString &mode, TCard &card, const QDate &today = QDate::currentDate());
bool remove(const QList<TCardKey> &keys);
} // namespace Cards
