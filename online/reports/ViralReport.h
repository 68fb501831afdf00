#pragma once
// The viral reports and the online receivables without their screens: settlement status and
// receivables per project, the three-level performance by advertiser, person and agency over
// the level-report frame, the projects with their keyword lines, and the receivables of all
// three online media per advertiser. Every typed filter is a bound parameter.

#include "core/report/LevelReport.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace ViralReport {

struct TFilter {
    QString start, end;   // "yyyymm"
    QString kubn, ygyk;   // kind and area code; empty: any
    QString dmku;         // person kind "1" (person in charge) or "2" (salesperson)
    QString sabn;         // employee number; empty: no person condition
    QString clcd;         // advertiser (agency code for the agency report)
    bool check = false;   // the screen's check box
};

QStringList moneyFields();

// Settlement status (2931): CGMT and WJMT of processed lines only when check is set.
LevelReport::TTable settlement(const TFilter &f);
// Receivables (2935): check keeps the projects with a receivable.
LevelReport::TTable receivables(const TFilter &f);
// Performance by advertiser (2932), by person (2933) and by agency (2934).
LevelReport::TQuery byAdvertiserQuery(const TFilter &f);
LevelReport::TQuery byPersonQuery(const TFilter &f);
LevelReport::TQuery byAgencyQuery(const TFilter &f);
// The result columns named in leading come first, in that order (a grid's columns).
LevelReport::TTable byAdvertiser(const TFilter &f, const QStringList &leading = {});
LevelReport::TTable byPerson(const TFilter &f, const QStringList &leading = {});
LevelReport::TTable byAgency(const TFilter &f, const QStringList &leading = {});
// The rows byAdvertiser and byPerson build from, the same record the statement over the
// query's source gives: over the period alone, the projects of the query read from ME651T with
// the sums of their payment and billing lines read apart and joined in memory by the project's
// month and number; a search narrowed further (advertiser, person, kind, area) reads the
// statement, whose look-up of the few projects' lines costs less than a read of every line.
std::unique_ptr<LevelReport::TRowSource> projectRows(const TFilter &f);
// Projects (SRT "A") followed by their keyword lines (SRT "B") unless check (projects only).
LevelReport::TTable byKeyword(const TFilter &f);

// Receivables of banner, keyword and viral per advertiser with the advertiser's subtotal
// (SRT "Y"); only start, end and clcd of the filter apply.
LevelReport::TQuery onlineReceivablesQuery(const TFilter &f);
LevelReport::TTable onlineReceivables(const TFilter &f, const QStringList &leading = {});

} // namespace ViralReport
