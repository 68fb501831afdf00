#pragma once
// The three bus code tables (positions BS305T, business types BS304T, regions BS307T): one
// design, told apart by the table, the list caption, the in-use check before a delete and
// whether group headings ("x00") are drawn apart.

#include "bus/BusLoad.h"

#include <QString>
#include <QStringList>

class QSqlQuery;

struct TBusCodeTable {
    QString table;       // "bs305t"
    QString caption;     // window caption
    QString nameCaption; // list caption of bs_name
    int searchLength = 0; // 0: no limit
    QString usedSql;     // counts rows that use :p_code
    QString usedMessage;
    bool headingRows = false; // region list: "x00" rows in the heading style
};

enum class TBusCodeKind { Positions, BusinessTypes, Regions };
const TBusCodeTable &busCodeTable(TBusCodeKind kind);

namespace BusCodes {
// "All": every row by code; otherwise rows whose name contains text in any case, by name.
// Fields CODE, NAME, KUBN (second and third characters of the code).
QSqlQuery list(const TBusCodeTable &t, const QString &text, bool all);
TBusOutcome save(const TBusCodeTable &t, const QString &mode, const QString &code, const QString &name);
TBusOutcome remove(const TBusCodeTable &t, const QStringList &codes, const TBusAsk &ask = busAskBox());
} // namespace BusCodes
