#pragma once
// The keyword performance reports without their screens: the members by division, team and
// person, by advertiser, billing party, media company and re-agency, each a description of
// the report family over the rows of the view KEYWORD_PERMT2 (read from its two tables), shown
// by the same report screen as the banner reports.

#include "online/reports/BannerReport.h"

namespace KeywordReport {

const QList<BannerReport::TMember> &members();
// By screen class; throws std::out_of_range for a class that is no member.
const BannerReport::TMember &member(const QString &formClass);

// Filter: start and end "yyyymm", the key (or division, team and person), cb1 billing done.
LevelReport::TQuery query(const BannerReport::TMember &m, const BannerReport::TFilter &f);
LevelReport::TTable rows(const BannerReport::TMember &m, const BannerReport::TFilter &f);
// The level column that tells detail rows ("1") from the others, for the printout.
QString levelColumn(const BannerReport::TMember &m);
LevelReport::TListDesign listDesign(const BannerReport::TMember &m);

} // namespace KeywordReport
