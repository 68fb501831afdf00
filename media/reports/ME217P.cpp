/*
 * Lists the placements of a period, one per line, through one query over a union of the media
 * tables. The screen's rows override adds the state of CB_invo and hands over to the static rows,
 * which builds the member SQL, joins the client, medium and brand names, appends the code filters
 * as bind values and runs the result. desc supplies the base form with texts, grid layout and
 * print design. The query's order by SRT also carries the printed subtotals, so rows and design
 * have to change together.
 */
#include "media/reports/ME217P.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"
#include "media/MediaRecord.h"
#include "media/reports/MediaListPrint.h"
#include "media/reports/MediaReportKinds.h"

#include <QCheckBox>

using namespace MediaReport;

namespace {

const QString kMe217Title = QStringLiteral("매체실적조회");

} // namespace

MediaReport::TDesc TME217F::desc()
{
    TDesc d;
    d.caption = QStringLiteral("실적조회(ME217F)");
    d.title = kMe217Title;
    d.excelTitle = QStringLiteral("실적조회 현황");
    d.excelSum = QStringLiteral(" ");
    d.layoutStamp = QStringLiteral("20191017");
    d.reportName = QStringLiteral("ME217FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주십시요.");
    d.noRowsMessage = QStringLiteral("처리할 내용이 없습니다.");
    d.design = &TME217F::design;
    LevelReport::TLayout &l = d.layout;
    // The alias serves both as column name and as data field. The columns of width 0 have no
    // caption and carry codes; SRT among them is the field the print groups on.
    auto out = [](const char *alias, const char *caption, int width, bool money = false) {
        LevelReport::TOutput o{QLatin1String(alias), QLatin1String(alias), QString::fromUtf8(caption), width, money, money};
        if (money)
            o.format = QStringLiteral(",###");
        return o;
    };
    l.columns = {out("SRT", "", 0),        out("MEKB", "매체구분", 60), out("YYMM", "년월", 60),
                 out("MSCD", "", 0),       out("MSNM", "매체사", 120),  out("MECD", "", 0),
                 out("MENM", "매체명", 120), out("SJNM", "소재명", 140), out("CLCD", "", 0),
                 out("CLNM", "광고주명", 120), out("BRCD", "", 0),       out("BRNM", "브랜드명", 110),
                 out("AMNT", "광고비", 100, true), out("AMVT", "부가세", 90, true), out("SUSU", "수수료", 90, true),
                 out("EXEC", "집행", 50)};
    // Every row is a placement: no level column, every row in the footer.
    l.levelAlias = QStringLiteral("LEVEL");
    l.detailCode = QString();
    return d;
}

void TME217F::design(TReport &rep)
{
    MediaListPrint::TDesign d;
    d.name = QStringLiteral("ME217FR");
    d.columns = {{QStringLiteral("구분"), QStringLiteral("MEKB"), 6, false, true},
                 {QStringLiteral("매체사"), QStringLiteral("MSNM"), 12},
                 {QStringLiteral("매체명"), QStringLiteral("MENM"), 12},
                 {QStringLiteral("광고주명"), QStringLiteral("CLNM"), 12},
                 {QStringLiteral("브랜드명"), QStringLiteral("BRNM"), 11},
                 {QStringLiteral("년월"), QStringLiteral("YYMM"), 6, false, true},
                 {QStringLiteral("소재명"), QStringLiteral("SJNM"), 14},
                 {QStringLiteral("광고비"), QStringLiteral("AMNT"), 10, true},
                 {QStringLiteral("부가세"), QStringLiteral("AMVT"), 9, true},
                 {QStringLiteral("수수료"), QStringLiteral("SUSU"), 9, true}};
    // The group goes by the SRT code while the visible column prints the MEKB label. It needs the
    // rows in SRT order, which the ORDER BY in rows gives.
    d.groupField = QStringLiteral("SRT");
    d.groupLabel = QStringLiteral("소  계");
    d.summaryLabel = QStringLiteral("합  계");
    MediaListPrint::build(rep, d);
}

TME217F::TME217F(QWidget *parent) : TMediaReportForm(desc(), parent)
{
    // rows reads this box without a null check, so it has to exist before a search can run.
    CB_invo = new QCheckBox(QStringLiteral("Invoice 제외"), this);
    CB_invo->setObjectName(QStringLiteral("CB_invo"));
    addFilterRow(filterRows(), QString(), {CB_invo});
    // These names must be columns of the layout in desc, as the index found goes to columnRef
    // unchecked.
    for (const char *f : {"MEKB", "YYMM", "EXEC"}) {
        View1->columnRef(View1->columnIndex(QLatin1String(f))).alignment = Qt::AlignCenter;
    }
    View1->columnsChanged();
    finishSetup();
}

LevelReport::TTable TME217F::rows(const MediaReport::TFilter &filter) { return rows(filter, CB_invo->isChecked()); }

LevelReport::TTable TME217F::rows(const MediaReport::TFilter &filter, bool noInvoice)
{
    using MediaRecord::TMediaKind;
    // The codes filter the named rows in the outer part, so a medium code leaves out AOR rows.
    const TFilter inner = MediaReportKinds::withoutCodes(filter, false);
    TMemberRule rule;
    // The answers are SQL expressions, and an empty one leaves the role to unionSql. The casts
    // give the union branches text columns of one length. A medium name left NULL here is filled
    // from me010t in the outer select.
    rule.role = [](const MediaRecord::TMediaTable &t, const QString &role) -> QString {
        const bool aor = t.kind == TMediaKind::Aor;
        if (role == QLatin1String("srt"))
            return MediaReportKinds::code(t);
        if (role == QLatin1String("kdnm"))
            return MediaReportKinds::label(t);
        if (role == QLatin1String("menm"))
            return aor ? MediaReportKinds::aorLabel()
                       : t.kind == TMediaKind::Outdoor ? QStringLiteral("CAST(oy_menm AS VARCHAR(100))")
                                                       : QStringLiteral("CAST(NULL AS VARCHAR(100))");
        if (aor && role == QLatin1String("mecd"))
            return QStringLiteral("CAST(' ' AS VARCHAR(6))");
        // The three kinds of fee; a fee of another kind has no commission here.
        if (aor && role == QLatin1String("susu"))
            return QStringLiteral("CASE bm_kubn WHEN 'M' THEN -bm_susu WHEN 'J' THEN bm_susu WHEN 'K' THEN bm_susu END");
        return {};
    };
    TBinds binds;
    // unionSql puts the binds of the members into the same list that the code filters extend
    // below. It also supplies MEKB, which is not among the roles but is compared in the outer
    // select.
    const QString members = unionSql(
        inner, {"srt", "kdnm", "yymm", "mscd", "mecd", "menm", "clcd", "brcd", "sjnm", "amnt", "amvt", "susu", "exec", "invo"},
        &binds, rule);
    // The kind indexes are taken from the table definitions and compared as text with u.MEKB, the
    // quotes standing in the SQL.
    const QString broadcast = QString::number(MediaRecord::mediaTable(TMediaKind::Broadcast).kindIndex());
    const QString aor = QString::number(MediaRecord::mediaTable(TMediaKind::Aor).kindIndex());
    const QString outdoor = QString::number(MediaRecord::mediaTable(TMediaKind::Outdoor).kindIndex());
    // A month 202401 leaves as 2024-01. Outdoor and AOR rows bring their own medium name, the
    // others take it from me010t by code. The LEFT JOINs keep a placement whose code has no name.
    // The single arg call fills its markers in one pass, so a percent sign inside members is not
    // taken for a marker. WHERE 1 = 1 lets each condition added later begin with AND.
    QString sql = QStringLiteral(
                      "SELECT u.SRT, u.KDNM AS MEKB, SUBSTRING(u.YYMM FROM 1 FOR 4) || '-' || SUBSTRING(u.YYMM FROM 5 FOR 2) AS YYMM, "
                      "u.MSCD, s.ad_clnm AS MSNM, u.MECD, "
                      "CASE WHEN u.MEKB IN ('%1', '%2') THEN u.MENM ELSE m.mc_menm END AS MENM, u.SJNM, "
                      "u.CLCD, c.ad_clnm AS CLNM, u.BRCD, b.br_brnm AS BRNM, %3 AS AMNT, "
                      // Broadcast VAT to the nearest won, every other kind's floored.
                      "CASE WHEN u.MEKB = '%4' THEN %5 ELSE FLOOR(u.AMVT) END AS AMVT, "
                      "CASE WHEN u.MEKB = '%2' THEN u.SUSU ELSE %6 END AS SUSU, u.EXEC "
                      "FROM (%7) u "
                      "LEFT JOIN client s ON s.ad_clcd = u.MSCD "
                      "LEFT JOIN me010t m ON m.mc_mecd = u.MECD "
                      "LEFT JOIN client c ON c.ad_clcd = u.CLCD "
                      "LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD WHERE 1 = 1")
                      .arg(outdoor, aor, MediaReportKinds::nearest(QStringLiteral("u.AMNT")), broadcast,
                           MediaReportKinds::nearest(QStringLiteral("u.AMVT")), MediaReportKinds::nearest(QStringLiteral("u.SUSU")), members);
    // An empty code adds neither condition nor bind, so marks and values stay in pairs. The value
    // travels only as a bind; column and mark are literals from the calls below.
    auto code = [&](const QString &value, const char *column, const char *mark) {
        if (value.isEmpty())
            return;
        sql += QStringLiteral(" AND u.%1 = %2").arg(QLatin1String(column), QLatin1String(mark));
        binds.push_back({QLatin1String(mark), value});
    };
    code(filter.clcd, "CLCD", ":p_clcd");
    code(filter.brcd, "BRCD", ":p_brcd");
    code(filter.mscd, "MSCD", ":p_mscd");
    code(filter.mecd, "MECD", ":p_mecd");
    // The NULL test is needed because NULL <> 'I' is not true in SQL: without it, rows with no
    // invoice mark would drop out together with the invoice rows.
    if (noInvoice)
        sql += QStringLiteral(" AND (u.INVO IS NULL OR u.INVO <> 'I')");
    // The order goes on last, after the optional conditions. SRT leads so that a kind's rows stay
    // together for the printed groups.
    sql += QStringLiteral(" ORDER BY u.SRT, u.YYMM, u.CLCD, u.BRCD, u.MSCD, u.MECD");
    return LevelReport::run(sql, binds, {QStringLiteral("AMNT"), QStringLiteral("AMVT"), QStringLiteral("SUSU")});
}

TOVANEL_REGISTER_FORM(TME217F);
