/*
 * Lists the placements of the chosen media with a subtotal per advertiser and a grand total, all
 * from one SQL statement. me232Source turns the member table into a union with common columns;
 * ME232::rows puts the three levels, the code filters and the name joins around it and lets build
 * run it. layout and builtIn describe the same aliases for the grid and the printed list, and
 * me232Desc hands both to the base form. An alias changed in one of these places must change in
 * the others.
 */
#include "media/reports/ME232P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"

#include <QComboBox>

TOVANEL_REGISTER_FORM(TME232F);

namespace {

const QString kME232Title = QStringLiteral("광고주별 실적조회");

// The member's own columns: its order code, its kind label, its own medium name, VAT and
// commission as the medium rounds them.
struct TME232Member {
    MediaRecord::TMediaKind kind;
    const char *srt, *mekb, *menm, *amvt, *susu;
};

// SRT decides where a line stands under its advertiser, not the order of this array: CATV '3'
// comes before print '4' and '5'. bm_mekb has digits as codes for broadcast and letters for the
// agency fee. An agency fee with bm_kubn 'M', bm_mekb 'A' and bm_susu 500 becomes the medium
// '매체대행_TV' with a commission of -500.
const TME232Member kME232Members[] = {
    {MediaRecord::TMediaKind::Broadcast, "CASE bm_mekb WHEN '1' THEN '1' WHEN '2' THEN '2' ELSE '' END",
     "CASE bm_mekb WHEN '1' THEN 'TV' WHEN '2' THEN 'Radio' ELSE '' END", "''", "CAST(bm_amvt AS NUMERIC(13))",
     "CAST(bm_susu AS NUMERIC(13))"},
    {MediaRecord::TMediaKind::Print, "CASE pm_ingu WHEN '1' THEN '4' WHEN '2' THEN '5' END",
     "CASE pm_ingu WHEN '1' THEN '신문' WHEN '2' THEN '잡지' END", "''", "FLOOR(pm_amvt)", "CAST(pm_susu AS NUMERIC(13))"},
    {MediaRecord::TMediaKind::Catv, "'3'", "'CATV'", "''", "FLOOR(ca_amvt)", "CAST(ca_susu AS NUMERIC(13))"},
    {MediaRecord::TMediaKind::Internet, "'6'", "'인터넷'", "''", "FLOOR(it_amvt)", "CAST(it_susu AS NUMERIC(13))"},
    {MediaRecord::TMediaKind::Outdoor, "'7'", "'옥외'", "oy_menm", "FLOOR(oy_amvt)", "CAST(oy_susu AS NUMERIC(13))"},
    {MediaRecord::TMediaKind::Iptv, "'8'", "'IPTV'", "''", "FLOOR(ip_amvt)", "CAST(ip_susu AS NUMERIC(13))"},
    // The markup is commission too; an empty part counts as 0.
    {MediaRecord::TMediaKind::Digital, "'9'", "'디지털'", "''", "FLOOR(dt_amvt)",
     "CAST(COALESCE(dt_mksu, 0) + COALESCE(dt_susu, 0) AS NUMERIC(13))"},
    // An agency fee: named by its kind and medium letter; a media-agency fee counts against
    // the agency, a kind of its own has no commission.
    {MediaRecord::TMediaKind::Aor, "'A'", "'AOR'",
     "CASE bm_kubn WHEN 'J' THEN '제작대행' WHEN 'M' THEN '매체대행' WHEN 'K' THEN '기타청구' ELSE '' END || '_' || "
     "CASE bm_mekb WHEN 'A' THEN 'TV' WHEN 'B' THEN 'Radio' WHEN 'C' THEN 'CATV' WHEN 'D' THEN '신문' WHEN 'E' THEN '잡지' "
     "WHEN 'F' THEN '옥외' WHEN 'G' THEN '인터넷' WHEN 'H' THEN 'IPTV' WHEN 'I' THEN '디지털' WHEN 'J' THEN '극장' ELSE '' END",
     "FLOOR(bm_amvt)", "CASE bm_kubn WHEN 'J' THEN bm_susu WHEN 'M' THEN -bm_susu WHEN 'K' THEN bm_susu END"},
};

// Builds one SELECT per medium taken and joins them into a derived table named t1, the name
// ME232::rows uses for its columns. The period is bound once, because the members share :p_from
// and :p_to. At least one medium must take part, since the brackets need a SELECT between them.
QString me232Source(const MediaReport::TFilter &f, TBinds *binds)
{
    binds->push_back({":p_from", f.from});
    binds->push_back({":p_to", f.to});
    QStringList members;
    for (const TME232Member &m : kME232Members) {
        const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(m.kind);
        if (!MediaChoice::takesPart(f.kinds, t.kindIndex()))
            continue;
        const bool aor = m.kind == MediaRecord::TMediaKind::Aor;
        const QString yymm = t.col(QStringLiteral("yymm"));
        // The casts give a column the same type in each member, as UNION ALL matches columns by
        // position. The two halves are filled by separate arg calls, so %1 starts again in the
        // second; adding the strings before filling them would misplace the values. The month is
        // shown as '2020-03' but compared in its stored form '202003'.
        QString sql = QStringLiteral("SELECT CAST(%1 AS VARCHAR(1)) AS SRT, CAST(%2 AS VARCHAR(10)) AS MEKB, CAST(%3 AS VARCHAR(10)) AS MSCD, "
                                     "CAST(%4 AS VARCHAR(6)) AS MECD, CAST(%5 AS VARCHAR(100)) AS MENM, %6 AS CLCD, %7 AS BRCD, "
                                     "CAST(SUBSTRING(%8 FROM 1 FOR 4) || '-' || SUBSTRING(%8 FROM 5 FOR 2) AS VARCHAR(7)) AS YYMM, "
                                     "CAST(%9 AS VARCHAR(200)) AS SJNM, ")
                          .arg(QString::fromUtf8(m.srt), QString::fromUtf8(m.mekb), t.role(QStringLiteral("mscd")),
                               aor ? QStringLiteral("' '") : t.col(QStringLiteral("mecd")), QString::fromUtf8(m.menm),
                               t.col(QStringLiteral("clcd")), t.col(QStringLiteral("brcd")), yymm, t.col(QStringLiteral("sjnm"))) +
                      QStringLiteral("CAST(CAST(%1 AS NUMERIC(13)) AS DOUBLE PRECISION) AS AMNT, CAST(%2 AS DOUBLE PRECISION) AS AMVT, "
                                     "CAST(%3 AS DOUBLE PRECISION) AS SUSU, CAST(%4 AS VARCHAR(10)) AS EXEC FROM %5 "
                                     "WHERE %6 >= :p_from AND %6 <= :p_to")
                          .arg(t.col(QStringLiteral("amnt")), QString::fromUtf8(m.amvt), QString::fromUtf8(m.susu),
                               aor ? QStringLiteral("''") : t.col(QStringLiteral("exec")), t.table, yymm);
        // Agency-fee lines carry an empty EXEC, so the target is not asked of them and they stay
        // in the list whichever target is chosen.
        if (!aor) {
            const QString cond = MediaChoice::targetCondition(f.target, t.col(QStringLiteral("exec")), *binds);
            if (!cond.isEmpty())
                sql += QStringLiteral(" AND ") + cond;
        }
        members << sql;
    }
    // UNION ALL keeps placements that are equal in all columns; a plain UNION would merge them and
    // their amounts would be missing from the sums.
    return QStringLiteral("(") + members.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") t1");
}

} // namespace

namespace ME232 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        auto col = [](const char *alias, const char *caption, int width, bool money = false) {
            return LevelReport::TOutput{QLatin1String(alias), QLatin1String(alias), QString::fromUtf8(caption), width, money, money, {}, {}};
        };
        l.columns = {col("AA", "", 0),          col("CLCD", "", 0),          col("BRCD", "", 0),
                     col("SRT", "", 0),         col("MSCD", "", 0),          col("MECD", "", 0),
                     col("CLNM", "광고주명", 200), col("BRNM", "브랜드명", 150), col("MEKB", "매체구분", 70),
                     col("MSNM", "매체사명", 200), col("MENM", "매체명", 150),   col("YYMM", "년월", 55),
                     col("SJNM", "소재명", 200),   col("AMNT", "광고비", 100, true), col("AMVT", "부가세", 100, true),
                     col("SUSU", "수수료", 100, true), col("EXEC", "집행", 60)};
        l.levelAlias = QStringLiteral("AA");
        l.detailCode = QStringLiteral("A");
        l.colourCodes = {QStringLiteral("B"), QStringLiteral("Z")};
        // The footer repeats the grand total.
        l.footerAlias = QStringLiteral("AA");
        l.footerCodes = {QStringLiteral("Z")};
        return l;
    }();
    return l;
}

// The printed list leaves out EXEC and takes AA as its level. Its name is also the reportName in
// me232Desc; change both together.
const LevelReport::TListDesign &builtIn()
{
    static const LevelReport::TListDesign d = [] {
        LevelReport::TListDesign d;
        d.name = QStringLiteral("ME232FR");
        d.mark = QStringLiteral("<매체>");
        d.columns = {{QStringLiteral("광고주명"), QStringLiteral("CLNM"), 20}, {QStringLiteral("브랜드명"), QStringLiteral("BRNM"), 15},
                     {QStringLiteral("구분"), QStringLiteral("MEKB"), 7},      {QStringLiteral("매체사"), QStringLiteral("MSNM"), 18},
                     {QStringLiteral("매체명"), QStringLiteral("MENM"), 15},   {QStringLiteral("년월"), QStringLiteral("YYMM"), 7},
                     {QStringLiteral("소재명"), QStringLiteral("SJNM"), 20},   {QStringLiteral("광고비"), QStringLiteral("AMNT"), 11},
                     {QStringLiteral("부가세"), QStringLiteral("AMVT"), 10},   {QStringLiteral("수수료"), QStringLiteral("SUSU"), 10}};
        d.money = {QStringLiteral("AMNT"), QStringLiteral("AMVT"), QStringLiteral("SUSU")};
        d.levelName = QStringLiteral("AA");
        d.detailCode = QStringLiteral("A");
        return d;
    }();
    return d;
}

LevelReport::TTable rows(const MediaReport::TFilter &f)
{
    using namespace LevelReport;
    TQuery q;
    q.source = me232Source(f, &q.binds);
    q.levelAlias = QStringLiteral("AA");
    q.columns = {column("SRT", "t1.SRT"),   column("MEKB", "t1.MEKB"), column("MSCD", "t1.MSCD"), column("MECD", "t1.MECD"),
                 column("MENM", "t1.MENM"), column("CLCD", "t1.CLCD"), column("BRCD", "t1.BRCD"), column("YYMM", "t1.YYMM"),
                 column("SJNM", "t1.SJNM"), column("AMNT", "t1.AMNT", sum()), column("AMVT", "t1.AMVT", sum()),
                 column("SUSU", "t1.SUSU", sum()), column("EXEC", "t1.EXEC")};
    // A summary line covers many placements, so the columns that are neither grouped nor summed
    // get a fixed value. A new column without sum() needs an entry here or in both maps below.
    const QMap<QString, QVariant> blanks{{"MEKB", " "}, {"MSCD", " "}, {"MECD", " "}, {"MENM", " "},
                                         {"BRCD", " "}, {"YYMM", " "}, {"EXEC", " "}};
    QMap<QString, QVariant> advertiser = blanks, total = blanks;
    // 'Y' sorts after the placement codes '1' to '9' and 'A', which puts the subtotal below its
    // advertiser's lines. The total's advertiser code 'ZZZZZ' does the same for the whole list.
    advertiser.insert("SRT", "Y");
    advertiser.insert("SJNM", QStringLiteral("[광고주계]"));
    total.insert("SRT", "Z");
    total.insert("CLCD", "ZZZZZ");
    total.insert("SJNM", QStringLiteral("[전 체 계]"));
    // Level A has the flag true and takes the lines as they are; B groups by advertiser, and Z
    // groups by nothing and so gives one line for the whole source.
    q.levels = {TLevel{"A", {}, {}, true}, TLevel{"B", {"CLCD"}, advertiser}, TLevel{"Z", {}, total}};
    // The codes hold for the lines, the subtotals and the total alike.
    const std::pair<const QString *, const char *> codes[] = {
        {&f.clcd, "CLCD"}, {&f.brcd, "BRCD"}, {&f.mscd, "MSCD"}, {&f.mecd, "MECD"}};
    // For CLCD the text becomes 't1.CLCD = :p_clcd%1' while the bind is listed as ':p_clcd'. The
    // final %1 stays open in the text given to build; it survives because this arg call puts in
    // its three values in one pass.
    for (const auto &[value, name] : codes)
        if (!value->isEmpty())
            q.conditions << TCondition{QStringLiteral("t1.%1 = :p_%2%3").arg(QLatin1String(name), QString::fromLatin1(name).toLower(), "%1"),
                                       {{QStringLiteral(":p_") + QString::fromLatin1(name).toLower(), *value}}};
    q.select = {item("AA"),
                item("CLCD"),
                item("BRCD"),
                item("SRT"),
                item("MSCD"),
                item("MECD"),
                item("CLNM", "c.ad_clnm", lookup({"CLCD"})),
                item("BRNM", "b.br_brnm", lookup({"CLCD", "BRCD"})),
                item("MEKB"),
                item("MSNM", "s.ad_clnm", lookup({"MSCD"})),
                // Outdoor and agency-fee lines carry their own medium name.
                item("MENM", "CASE WHEN u.SRT IN ('7', 'A') THEN u.MENM ELSE m.mc_menm END"),
                item("YYMM"),
                item("SJNM"),
                item("AMNT"),
                item("AMVT"),
                item("SUSU"),
                item("EXEC")};
    // LEFT joins keep a line whose code has no master row. The subtotal and the total depend on
    // this, as their codes are partly fillers. client is joined twice, as c for the advertiser and
    // as s for the media company.
    q.joins = {QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT JOIN client s ON s.ad_clcd = u.MSCD"), QStringLiteral("LEFT JOIN me010t m ON m.mc_mecd = u.MECD")};
    // Advertiser first, then SRT: the lines from '1' to 'A', then the 'Y' subtotal, then the next
    // advertiser. Another column between the two would pull the subtotal away from the end of its
    // group.
    q.order = {QStringLiteral("u.CLCD"), QStringLiteral("u.SRT"), QStringLiteral("u.BRCD"), QStringLiteral("u.YYMM"), QStringLiteral("u.MSCD")};
    return build(q, {QStringLiteral("AMNT"), QStringLiteral("AMVT"), QStringLiteral("SUSU")});
}

} // namespace ME232

namespace {

MediaReport::TDesc me232Desc()
{
    MediaReport::TDesc d;
    d.caption = QStringLiteral("광고주별 실적조회(ME232F)");
    d.title = kME232Title;
    d.emptyExcelMessage = QStringLiteral("처리할 내용이 없습니다.");
    d.layoutStamp = QStringLiteral("20170428");
    d.layout = ME232::layout();
    d.reportName = QStringLiteral("ME232FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주십시요.");
    d.builtIn = ME232::builtIn();
    return d;
}

} // namespace

TME232F::TME232F(QWidget *parent) : TMediaReportForm(me232Desc(), parent) { finishSetup(); }

// Writes the months of the search into the subtitle; the report needs a memo of this name to show
// them.
void TME232F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_titleSub"), QStringLiteral("(조회월 : %1)").arg(searchedSpan()));
}
