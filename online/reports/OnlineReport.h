#pragma once
// The online-wide performance reports without their screens: banner, keyword and viral
// rows side by side, by division, team and person, by advertiser, billing party, media
// company and re-agency. The rows of the three views under the report's filters are read
// once (a derived table "base"; rows() reads them from the base tables instead, BannerRows
// and OnlineRows, the same rows), with the flag of the rows the detail level lists; the
// level-report frame adds the subtotals and totals up from exactly the rows each level
// covers, and the grid, the data set and the printout go through it.

#include "core/report/LevelReport.h"

#include <QList>
#include <QString>
#include <QStringList>

class TReport;

namespace OnlineReport {

enum class TBox {
    TeamPerson, // team ac_tmcd / ac_tmnm / ac_bncd and person ac_aenm / ac_aesb
    Client,     // one client code box with its name box
};

struct TMember {
    int menu = 0;
    QString formClass;             // "TON2911F"
    QString caption;
    TBox box = TBox::Client;
    QString key;                   // the counterpart column of the views ("CLCD", "CGCD", "MSCD", "DHCD")
    QString codeName, nameName, boxCaption, lookupKind;
    QString cb1Text, cb1Hint;
    QString note;                  // the label under the filters; empty: none
    QString layoutStamp, excelTitle, reportFile, printTitle;
    LevelReport::TLayout layout;
    QList<LevelReport::TPrinted> printed;
};

const QList<TMember> &members();
// By screen class; throws std::out_of_range for a class that is no member.
const TMember &member(const QString &formClass);

struct TFilter {
    QString start, end;            // "yyyymm"
    QString key;                   // the counterpart code; empty: all
    QString bncd, tmcd, sabn;      // by division and team (both or neither), by person
    bool completed = false;        // CB1
};

QStringList moneyFields();
// The report over the level-report frame.
LevelReport::TQuery query(const TMember &m, const TFilter &f);
LevelReport::TTable rows(const TMember &m, const TFilter &f);

// The printed list a screen lays out where its report file is missing.
LevelReport::TListDesign listDesign(const TMember &m);
// That list in rep, its subtotal and total lines shaded by the member's level codes.
void buildDesign(TReport &rep, const TMember &m);

} // namespace OnlineReport
