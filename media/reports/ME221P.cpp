#include "media/reports/ME221P.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTableView>

TOVANEL_REGISTER_FORM(TME221F);

namespace ME221 {

QString sql(const MediaReport::TFilter &f, TBinds *binds)
{
    const QStringList roles = {"yymm", "ilno", "bncd", "tmcd", "clcd", "brcd", "mscd", "mecd", "sjnm", "amnt", "amvt", "susu", "suvt", "menm"};
    const QString members = MediaReport::unionSql(f, roles, binds, ME219::roleOf);
    // Per record: the ad cost 0 when missing, the VATs floored (broadcast's inside the totals
    // as stored, and an AOR fee's commission VAT too), the totals with an empty part as 0 and
    // over the VAT as it enters them; an AOR fee of another kind keeps its commission columns
    // empty.
    return QStringLiteral(
               "SELECT u.MEKB AS STR, %1 AS MEKB, SUBSTRING(u.YYMM FROM 1 FOR 4) AS TYEAR, SUBSTRING(u.YYMM FROM 5 FOR 2) AS TMNTH, "
               "u.BNCD, %4 AS BNNM, u.TMCD, %4 AS TMNM, %4 AS CLNM, %4 AS BRNM, "
               "%4 AS MSNM, CASE WHEN u.MEKB = '5' THEN u.MENM ELSE g.mc_menm END AS MENM, "
               "u.CLCD, u.BRCD, u.MSCD, CAST('1' AS VARCHAR(1)) AS STR2, u.MECD, u.SJNM, "
               "COALESCE(u.AMNT, 0) AS AMNT, FLOOR(u.AMVT) AS AMVT, "
               "FLOOR(COALESCE(u.AMNT, 0) + COALESCE(CASE WHEN u.MEKB = '1' THEN u.AMVT ELSE FLOOR(u.AMVT) END, 0)) AS AMTT, "
               "u.SUSU, FLOOR(u.SUVT) AS SUVT, "
               "CASE WHEN u.SUSU IS NULL AND u.SUVT IS NULL THEN NULL "
               "ELSE FLOOR(COALESCE(u.SUSU, 0) + COALESCE(CASE WHEN u.MEKB IN ('1', '8') THEN u.SUVT ELSE FLOOR(u.SUVT) END, 0)) "
               "END AS SUTT "
               "FROM (%2) u%3 ORDER BY u.MEKB, u.BNCD, u.TMCD, u.CLCD, u.BRCD, u.MSCD, u.MECD, u.YYMM, u.ILNO")
        .arg(ME219::kindLabelSql(QStringLiteral("u.MEKB")), members, QStringLiteral(" LEFT JOIN me010t g ON g.mc_mecd = u.MECD"),
             QStringLiteral("CAST(NULL AS VARCHAR(100))"));
}

// The names of the codes, looked up once per code after the rows are read (the joins of
// ME219::nameJoins but the medium's, which depends on the row's kind).
static const QList<LevelReport::TNamedColumn> &names()
{
    static const QList<LevelReport::TNamedColumn> n = {
        {"BNNM", {"pe200t", "pe_bnnm", {{"pe_bncd", "BNCD"}}}},
        {"TMNM", {"pe201t", "pe_tmnm", {{"pe_bncd", "BNCD"}, {"pe_tmcd", "TMCD"}}}},
        {"CLNM", {"client", "ad_clnm", {{"ad_clcd", "CLCD"}}}},
        {"BRNM", {"brand", "br_brnm", {{"br_clcd", "CLCD"}, {"br_brcd", "BRCD"}}}},
        {"MSNM", {"client", "ad_clnm", {{"ad_clcd", "MSCD"}}}},
    };
    return n;
}

LevelReport::TTable rows(const MediaReport::TFilter &f)
{
    TBinds binds;
    const QString s = sql(f, &binds);
    LevelReport::TTable t = LevelReport::run(s, binds, {"AMNT", "AMVT", "AMTT", "SUSU", "SUVT", "SUTT"}, names());
    ME219::shownWon(t);
    return t;
}

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        l.levelAlias.clear();
        l.detailCode.clear();
        l.columns = {{"STR", "STR", {}, 0},           {"MEKB", "MEKB", "구분", 60},       {"TYEAR", "TYEAR", "년", 40},
                     {"TMNTH", "TMNTH", "월", 30},     {"BNCD", "BNCD", {}, 0},            {"BNNM", "BNNM", "본부명", 80},
                     {"TMCD", "TMCD", {}, 0},          {"TMNM", "TMNM", "팀 명", 80},      {"CLNM", "CLNM", "광고주명", 110},
                     {"BRNM", "BRNM", "브랜드명", 90},  {"MSNM", "MSNM", "매체사명", 100},  {"MENM", "MENM", "매체명", 100},
                     {"CLCD", "CLCD", {}, 0},          {"BRCD", "BRCD", {}, 0},            {"MSCD", "MSCD", {}, 0},
                     {"STR2", "STR2", {}, 0},          {"MECD", "MECD", {}, 0},            {"SJNM", "SJNM", "소재명", 120},
                     {"CNT", "CNT", "건수", 50, true},
                     {"AMNT", "AMNT", "광고비", 100, true, true},   {"AMVT", "AMVT", "광고부가세", 90, true, true},
                     {"AMTT", "AMTT", "광고비계", 100, true, true}, {"SUSU", "SUSU", "수수료", 90, true, true},
                     {"SUVT", "SUVT", "수수료부가세", 90, true, true}, {"SUTT", "SUTT", "수수료계", 90, true, true}};
        return l;
    }();
    return l;
}

} // namespace ME221

TME221F::TME221F(QWidget *parent)
    : TME219Family(ME219::familyDesc(QStringLiteral("광고주 브랜드 매체사 매체 건별(ME221F)"),
                                     QStringLiteral("광고주 브랜드 매체사 매체별 건별"), ME221::layout(), QStringLiteral("ME221FR")),
                   7, QStringLiteral("No"), parent)
{
    View1->tableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    finishSetup();
}

LevelReport::TTable TME221F::rows(const MediaReport::TFilter &f) { return ME221::rows(f); }

void TME221F::showRows(const LevelReport::TTable &table)
{
    TMediaReportForm::showRows(table);
    if (View1->recordCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
}

QString TME221F::excelTitle() const { return QStringLiteral("테스트"); }
