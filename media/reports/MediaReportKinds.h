#pragma once
// The medium kind of a placement row as the performance listings show it, shared by the
// listings over the eight media tables: the kind code that orders them (TV and radio by the
// broadcast sub-kind, newspaper and magazine by the print one), its label, and the label of
// an AOR fee row. Each is an SQL expression on one table's own columns.

#include <QString>

namespace MediaRecord {
struct TMediaTable;
}
namespace MediaReport {
struct TFilter;
}

namespace MediaReportKinds {

// '1' TV, '2' Radio (bm_mekb), '3' CATV, '4' newspaper, '5' magazine (pm_ingu), '6' internet,
// '7' outdoor, '8' IPTV, '9' digital, 'A' AOR; a broadcast or print row of another sub-kind
// has none (Null), so it sorts before every other kind.
QString code(const MediaRecord::TMediaTable &t);
// "TV", "Radio", "CATV", "신문", "잡지", "인터넷", "옥외", "IPTV", "디지털", "AOR"; Null where code is.
QString label(const MediaRecord::TMediaTable &t);
// The medium name of an AOR fee row: the kind name, "_" and the medium letter's name
// ("매체대행_TV"); a letter or kind outside the lists reads as empty.
QString aorLabel();
// A whole won to the nearest (halves away from zero), as the database casts to a 13-digit
// whole number; an empty value stays empty.
QString nearest(const QString &expr);

// The roles the executed-placement listings read alike: "kind" (code), "kdnm" (label) and
// the media company, a digital row's rep company where it has one; empty for other roles.
QString listingRole(const MediaRecord::TMediaTable &t, const QString &role);
// Print to digital placements count only when executed ("집행"); broadcast and AOR always.
QString executedOnly(const MediaRecord::TMediaTable &t);
// The period and kinds of a filter without its code filters (a listing applies them its own
// way); keepAdvertiser keeps the advertiser code for the members.
MediaReport::TFilter withoutCodes(const MediaReport::TFilter &filter, bool keepAdvertiser);

} // namespace MediaReportKinds
