#pragma once
// The banner performance reports without their screens: the members of the family (by
// division, team and person; by advertiser, billing party, media company, re-agency; per
// item; unpaid; by settlement kind), each a description over the level-report frame, and
// the one query per search over the rows of the view BANNER_AD2 (rowsSource) that builds every level.

#include "core/report/LevelReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace BannerReport {

// What the filter bar of a member holds besides the period.
enum class TBox {
    TeamPerson, // team ac_tmcd / ac_tmnm / ac_bncd and person ac_aenm / ac_aesb
    Client,     // one client code box with its name box
    Kind,       // the banner kind combo ac_kubn
};

// How a member's levels are built.
enum class TShape {
    Standard, // team, division, [leading key], grand total
    PerItem,  // media company per advertiser and month, advertiser, grand total
    ByKind,   // kind, grand total
};

struct TFilter;
struct TMember;

struct TMember {
    int menu = 0;
    QString formClass;             // "TON281F"
    QString caption;               // the tab's caption
    TShape shape = TShape::Standard;
    QString key;                   // alias of the leading key; empty: none
    QString keyExpr;               // its expression over the view
    QString level4Label;
    TBox box = TBox::Client;
    QString codeName, nameName;    // key box and name box object names
    QString boxCaption, lookupKind;
    QString periodCaption = QStringLiteral("청구년월");
    QString cb1Text, cb2Text;      // empty: no such box
    QString filterNote;            // the grey note beside the filters; empty: none
    bool chmt = false;             // reads the charge amount
    QString firstCode, secondCode; // the codes whose client names are shown first and second
    QString layoutStamp, excelTitle, reportFile, printTitle;
    LevelReport::TLayout layout;
    QList<LevelReport::TPrinted> printed;
    // Other report families over the same screen (keyword reports): their own search over
    // their own view, their period as "yyyymm" and their mark on the printout.
    std::function<LevelReport::TTable(const TMember &, const TFilter &)> search;
    bool monthPeriod = false;
    QString mark = QStringLiteral("<배너광고>");
};

const QList<TMember> &members();
// By screen class; throws std::out_of_range for a class that is no member.
const TMember &member(const QString &formClass);

struct TFilter {
    QString start, end;            // "yyyy-mm-01", "yyyy-mm-31"; empty: no period (per item only)
    QString key;                   // leading key; empty: all
    QString bncd, tmcd, sabn;      // by division, team and person
    bool cb1 = false, cb2 = false;
    QString kubn;                  // by kind: the kind code, "Z" every kind
};

// The rows of the banner view as a derived table ("(SELECT ...)", no alias) that the engine
// serves without grouping every line first: the statement form of the rows the reports read
// from the base tables (BannerRows), what query() names as its source.
QString rowsSource();

// The amount aliases of the result.
QStringList moneyFields();
LevelReport::TQuery query(const TMember &m, const TFilter &f);
// The member's table: query()'s report over the banner rows read from the base tables
// (BannerRows) in place of the engine's statement over rowsSource(), the same cells.
LevelReport::TTable rows(const TMember &m, const TFilter &f);

// The printed list as the screens lay it out where no report file takes its place.
LevelReport::TListDesign listDesign(const TMember &m);

} // namespace BannerReport
