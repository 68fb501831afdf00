#pragma once
// The bulk change of media records without widgets: the ten media over the eight media
// tables, the list of a medium's records over a range of months, and the five changes
// (person and team, advertiser, agency, medium, material) written into the ticked records
// in one transaction. Table, prefix and columns come from the media-record metadata here,
// never from what the screen shows.

#include "core/run/BulkRun.h"
#include "media/MediaRecord.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

namespace BulkChange {

struct TMedium {
    QString text;                     // "TV", "RD", "CATV", "신문" ...
    MediaRecord::TMediaKind kind;
    QString filterSuffix, filterValue; // the record filter ("mekb" = "1"), empty: none
    QString lockKind;
    bool aor() const { return kind == MediaRecord::TMediaKind::Aor; }
    bool digital() const { return kind == MediaRecord::TMediaKind::Digital; }
    bool outdoor() const { return kind == MediaRecord::TMediaKind::Outdoor; }
    bool broadcast() const { return kind == MediaRecord::TMediaKind::Broadcast; }
    const MediaRecord::TMediaTable &table() const { return MediaRecord::mediaTable(kind); }
    // The column that holds the agency on this screen (digital: the rep company).
    QString agencyColumn() const { return table().col(digital() ? QStringLiteral("rpcd") : QStringLiteral("dhcd")); }
};
// In the drop-down's order; the first is chosen when the screen opens.
const QList<TMedium> &media();
const TMedium *medium(const QString &text);

enum class TGroup { Team, Client, Agency, Medium, Material };

// Exact-match conditions of the list; empty fields add none.
struct TConditions {
    QString clcd, brcd, bncd, tmcd, sabn, sjnm, cgcd, dhcd, mecd;
    QString menm; // outdoor after a medium change: the new name on the record
};
struct TNewValues {
    QString sabn, bncd, tmcd, clcd, brcd, cgcd, dhcd, mecd, menm, sjnm;
    bool blankAgency = false, blankMaterial = false;
};

// TKEY, YYMM, ILNO, CLNM, BRNM, SJNM, TMNM, SANM, AMNT, AMVT, TOTL, DHNM, CGNM, MENM over
// the months start..end ("yyyymm"), ordered by advertiser, brand, division, team, person.
QSqlQuery records(const TMedium &m, const QString &start, const QString &end, const TConditions &c);
// Mode "B": the conditions that show the changed records after a change.
TConditions afterChange(TGroup g, const TMedium &m, const TConditions &search, const TNewValues &v);

// The months the range's lock test covers (start, start + 1, ... start + n).
QStringList rangeMonths(const QString &start, const QString &end);
// The refusals before the question, in order; empty when the change may go on.
QString refusal(TGroup g, const TMedium *m, const QString &start, const QString &end, const TNewValues &v,
                int ticked);

// The change over the ticked records (yymm, ilno), in list order: the question names the
// count, then one transaction; relist runs after the notice. True when it was done.
bool apply(TGroup g, const QString &caption, const TMedium &m, const TNewValues &v,
           const QList<MediaRecord::TRecordKey> &rows, const std::function<void()> &relist);

} // namespace BulkChange
