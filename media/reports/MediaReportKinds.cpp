/*
 * Builds the SQL texts by which reports over the media tables name, order and restrict their rows.
 * code() and label() go through one shared CASE builder, so a row has a label exactly where it has
 * a code. listingRole() and executedOnly() return an empty text where they have nothing special to
 * say, which fits the two hooks of MediaReport::TMemberRule. Nothing here reads the database or
 * keeps state; the caller joins the texts into its own query.
 */
#include "media/reports/MediaReportKinds.h"

#include "media/MediaRecord.h"
#include "media/reports/MediaReportForm.h"

namespace MediaReportKinds {

using MediaRecord::TMediaKind;

namespace {

// The CASE has no ELSE, so a sub-kind other than '1' or '2' yields Null. With bm_mekb '2', code()
// reads '2' and label() reads 'Radio'. Every branch casts to VARCHAR(10), which gives the members
// of a union one column type.
QString kindCase(const MediaRecord::TMediaTable &t, const char *tv, const char *radio, const char *paper,
                 const char *magazine, const char *own)
{
    switch (t.kind) {
    case TMediaKind::Broadcast:
        return QStringLiteral("CAST(TRIM(CASE bm_mekb WHEN '1' THEN '%1' WHEN '2' THEN '%2' END) AS VARCHAR(10))")
            .arg(QString::fromUtf8(tv), QString::fromUtf8(radio));
    case TMediaKind::Print:
        return QStringLiteral("CAST(TRIM(CASE pm_ingu WHEN '1' THEN '%1' WHEN '2' THEN '%2' END) AS VARCHAR(10))")
            .arg(QString::fromUtf8(paper), QString::fromUtf8(magazine));
    default: return QStringLiteral("CAST('%1' AS VARCHAR(10))").arg(QString::fromUtf8(own));
    }
}

// Broadcast and Print end in the empty default; kindCase receives it but does not use it, because
// those kinds are decided row by row.
const char *ownCode(TMediaKind k)
{
    switch (k) {
    case TMediaKind::Catv: return "3";
    case TMediaKind::Internet: return "6";
    case TMediaKind::Outdoor: return "7";
    case TMediaKind::Iptv: return "8";
    case TMediaKind::Digital: return "9";
    case TMediaKind::Aor: return "A";
    default: return "";
    }
}

const char *ownLabel(TMediaKind k)
{
    switch (k) {
    case TMediaKind::Catv: return "CATV";
    case TMediaKind::Internet: return "인터넷";
    case TMediaKind::Outdoor: return "옥외";
    case TMediaKind::Iptv: return "IPTV";
    case TMediaKind::Digital: return "디지털";
    case TMediaKind::Aor: return "AOR";
    default: return "";
    }
}

} // namespace

QString code(const MediaRecord::TMediaTable &t)
{
    return kindCase(t, "1", "2", "4", "5", ownCode(t.kind));
}

QString label(const MediaRecord::TMediaTable &t)
{
    return kindCase(t, "TV", "Radio", "신문", "잡지", ownLabel(t.kind));
}

QString aorLabel()
{
    // Each half has its own COALESCE because a single Null operand would make the whole || text
    // Null; bm_kubn 'M' with an unlisted letter gives "매체대행_".
    return QStringLiteral(
        "CAST(COALESCE(TRIM(CASE bm_kubn WHEN 'J' THEN '제작대행' WHEN 'M' THEN '매체대행' WHEN 'K' THEN '기타청구' END), '') || '_' || "
        "COALESCE(TRIM(CASE bm_mekb WHEN 'A' THEN 'TV' WHEN 'B' THEN 'Radio' WHEN 'C' THEN 'CATV' WHEN 'D' THEN '신문' "
        "WHEN 'E' THEN '잡지' WHEN 'F' THEN '옥외' WHEN 'G' THEN '인터넷' WHEN 'H' THEN 'IPTV' WHEN 'I' THEN '디지털' "
        "WHEN 'J' THEN '극장' END), '') AS VARCHAR(100))");
}

QString nearest(const QString &expr) { return QStringLiteral("CAST(%1 AS NUMERIC(13,0))").arg(expr); }

QString listingRole(const MediaRecord::TMediaTable &t, const QString &role)
{
    if (role == QLatin1String("kind"))
        return code(t);
    if (role == QLatin1String("kdnm"))
        return label(t);
    // NULLIF turns an empty dt_rpcd into Null; without it COALESCE would keep the empty text and
    // never reach dt_mscd.
    if (t.kind == TMediaKind::Digital && role == QLatin1String("mscd"))
        return QStringLiteral("COALESCE(NULLIF(dt_rpcd, ''), dt_mscd)");
    return {};
}

QString executedOnly(const MediaRecord::TMediaTable &t)
{
    if (t.kind == TMediaKind::Broadcast || t.kind == TMediaKind::Aor)
        return {};
    return t.col(QStringLiteral("exec")) + QStringLiteral(" = '집행'");
}

MediaReport::TFilter withoutCodes(const MediaReport::TFilter &filter, bool keepAdvertiser)
{
    // Works on a copy, so the caller's filter keeps its codes; the kinds, the months and the
    // target pass through unchanged.
    MediaReport::TFilter f = filter;
    if (!keepAdvertiser)
        f.clcd.clear();
    f.brcd.clear();
    f.mscd.clear();
    f.mecd.clear();
    f.bncd.clear();
    f.tmcd.clear();
    return f;
}

} // namespace MediaReportKinds
