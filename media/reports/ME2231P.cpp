/*
 * Lists executed placements by division, team, advertiser and brand, with totals on up to four
 * levels, on screen and as a printout. A search enters the virtual rows(), which takes the team
 * from the boxes or, for a restricted user, from the session, stores the heading lines and hands
 * over to the static rows(), where one query yields placements and totals. showRows() colours the
 * totals by their SRT level and fillReport() prints the stored headings. The constructor,
 * ac_tmcdEnter() and ReceiveMsg() fill the team boxes.
 */
#include "media/reports/ME2231P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncApproval.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "master/StaffUi.h"
#include "master/lookups/SRtmcdP.h"
#include "media/MediaRecord.h"
#include "media/reports/ME218P.h"
#include "media/reports/MediaListPrint.h"
#include "media/reports/MediaReportKinds.h"

#include <QLineEdit>
#include <QPushButton>

using namespace MediaReport;

// The team code switches the whole filter: when tmcd is empty, bncd is ignored and the division
// level '8' is added; when it is given, both codes must match. Form and session are not read here,
// so the caller settles whose team is meant.
LevelReport::TTable TME2231F::rows(const MediaReport::TFilter &filter, const QString &bncd, const QString &tmcd)
{
    using namespace LevelReport;
    using MediaRecord::TMediaKind;
    TFilter f = MediaReportKinds::withoutCodes(filter, true);
    f.target.clear();
    const bool team = !tmcd.isEmpty();
    TMemberRule rule;
    rule.role = [](const MediaRecord::TMediaTable &t, const QString &role) -> QString {
        const QString shared = MediaReportKinds::listingRole(t, role);
        if (!shared.isEmpty())
            return shared;
        // Outdoor rows carry the medium's own name as their medium.
        if (t.kind == TMediaKind::Outdoor && role == QLatin1String("mecd"))
            return QStringLiteral("CAST(oy_menm AS VARCHAR(100))");
        // Cast to the same width as the outdoor name, because the union puts both in one column.
        // MENM below tells them apart by kind '7'.
        if (role == QLatin1String("mecd"))
            return QStringLiteral("CAST(%1 AS VARCHAR(100))").arg(t.role(role));
        return {};
    };
    rule.condition = [team](const MediaRecord::TMediaTable &t) -> QString {
        QStringList c{MediaReportKinds::executedOnly(t)};
        // An empty condition has to go, or the join would leave an AND with nothing on one side.
        c.removeAll(QString());
        // The division as the box holds it: a team typed without its look-up finds the
        // placements without a division.
        if (team)
            c << QStringLiteral("COALESCE(%1, '') = :p_tbncd AND %2 = :p_ttmcd").arg(t.col(QStringLiteral("bncd")), t.col(QStringLiteral("tmcd")));
        return c.join(QStringLiteral(" AND "));
    };
    TQuery q;
    const QString members = unionSql(f, {"kind", "kdnm", "bncd", "tmcd", "clcd", "brcd", "mscd", "mecd", "amnt", "susu"}, &q.binds, rule);
    // Bound under the same test that writes the placeholders into the conditions, so that the
    // statement and its binds agree.
    if (team) {
        q.binds.push_back({QStringLiteral(":p_tbncd"), bncd});
        q.binds.push_back({QStringLiteral(":p_ttmcd"), tmcd});
    }
    q.source = QStringLiteral("(") + members + QStringLiteral(") m");
    q.levelAlias = QStringLiteral("SRT");
    // Amounts are rounded per placement before they are summed, so a total matches the lines above
    // it: 100.6 and 100.6 show as 101 and 101 and total 202, where rounding the sum would give
    // 201. MEKB is not a group key, so a total takes the highest kind among its rows unless its
    // level sets another value.
    q.columns = {column("BNCD", "m.BNCD"), column("TMCD", "m.TMCD"), column("MEKB", "m.KIND", max()), column("KBNM", "m.KDNM"),
                 column("CLCD", "m.CLCD"), column("BRCD", "m.BRCD"), column("MSCD", "m.MSCD"), column("MECD", "m.MECD"),
                 column("BILLING", MediaReportKinds::nearest(QStringLiteral("m.AMNT")), sum()),
                 // The AOR commission as stored.
                 column("SUSU", QStringLiteral("CASE WHEN m.KIND = 'A' THEN m.SUSU ELSE %1 END").arg(MediaReportKinds::nearest(QStringLiteral("m.SUSU"))),
                        sum())};
    const QString none;
    // Each total fills the code columns below its keys with x's, which place it behind its rows in
    // the sort. With brands 001 and 002, the advertiser total carries BRCD 'xxx' and follows both;
    // the team total carries CLCD 'xxxxx' and follows the advertisers with numeric codes.
    q.levels = {TLevel{"1", {}, {}, true},
                TLevel{"2", {"BNCD", "TMCD", "CLCD"}, {{"BRCD", "xxx"}, {"KBNM", none}, {"MSCD", none}, {"MECD", none}}},
                TLevel{"3", {"BNCD", "TMCD"}, {{"CLCD", "xxxxx"}, {"BRCD", none}, {"KBNM", none}, {"MSCD", none}, {"MECD", none}}}};
    // With one team chosen, the division total would merely repeat the team total.
    if (!team)
        q.levels << TLevel{"8", {"BNCD"}, {{"TMCD", "xxxx"}, {"CLCD", "xxxxx"}, {"BRCD", none}, {"MEKB", none}, {"KBNM", none},
                                            {"MSCD", none}, {"MECD", none}}};
    TLevel all{"9", {}, {{"BNCD", "xxxx"}, {"TMCD", "xxxx"}, {"CLCD", "xxxxx"}, {"BRCD", none}, {"MEKB", "x"}, {"KBNM", none},
                          {"MSCD", none}, {"MECD", none}}};
    // In SQL a sum without group keys returns a row even over no placements; the grand total is
    // not wanted then.
    all.rowWhenEmpty = false;
    q.levels << all;
    const QVariant empty;
    // Where an item has a third argument, that is the rule for the total lines. Totals show their
    // label in the brand column, and leave the media company and medium blank because they span
    // several.
    q.select = {item("BNCD"), item("TMCD"), item("BNNM", "d.pe_bnnm", lookup({"BNCD"})),
                item("TMNM", "t.pe_tmnm", lookup({"BNCD", "TMCD"})), item("MEKB"), item("SRT"), item("KBNM"),
                item("CLCD"), item("BRCD"), item("CLNM", "c.ad_clnm", lookup({"CLCD"})),
                item("BRNM", "b.br_brnm",
                     byLevel({{"2", QStringLiteral("<광고주계>")}, {"3", QStringLiteral("<팀   계>")}, {"8", QStringLiteral("<본부계>")},
                              {"9", QStringLiteral("<전체계>")}})),
                item("BILLING"), item("SUSU"), item("MSCD"), item("MECD"), item("MSNM", "s.ad_clnm", constant(empty)),
                item("MENM", "CASE WHEN u.MEKB = '7' THEN u.MECD ELSE mm.mc_menm END", constant(empty))};
    // Left joins keep placements whose code has no master row; an inner join would drop them from
    // the list while the totals still counted them.
    q.joins = {QStringLiteral("LEFT JOIN pe200t d ON d.pe_bncd = u.BNCD"),
               QStringLiteral("LEFT JOIN pe201t t ON t.pe_bncd = u.BNCD AND t.pe_tmcd = u.TMCD"),
               QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT JOIN client s ON s.ad_clcd = u.MSCD"),
               QStringLiteral("LEFT JOIN me010t mm ON mm.mc_mecd = u.MECD")};
    // SRT comes last and merely breaks ties; the x-filled codes do the real placing of the totals,
    // so a change to these keys must be matched in the levels above.
    q.order = {QStringLiteral("u.BNCD"), QStringLiteral("u.TMCD"), QStringLiteral("u.CLCD"), QStringLiteral("u.BRCD"),
               QStringLiteral("u.MEKB"), QStringLiteral("u.SRT")};
    return build(q, {QStringLiteral("BILLING"), QStringLiteral("SUSU")});
}

// Any one of the three exemptions lifts the restriction. The constructor, ReceiveMsg() and rows()
// all ask here, so the boxes and the query follow the same rule.
bool TME2231F::ownTeamOnly()
{
    const TPublicVar &pv = PublicVar();
    return !Rights::isMaintenanceLogin() && pv.SessionLevel != QLatin1String("A") && !Rights::managesModule(1);
}

// Static because the constructor passes the result to the base class before this object's own
// members exist.
MediaReport::TDesc TME2231F::desc()
{
    TDesc d;
    d.mainButtonsItem = true;
    d.caption = QStringLiteral("팀별 광고주실적조회(ME2231F)");
    d.title = QStringLiteral("팀별 광고주 실적조회");
    d.excelTitle = QStringLiteral("광고주 실적조회 현황");
    d.layoutStamp = QStringLiteral("20220221");
    d.reportName = QStringLiteral("ME2231FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주세요.");
    d.noRowsMessage = QStringLiteral("처리할 내용이 없습니다.");
    d.design = &TME2231F::design;
    d.target = false;
    d.mediaCodes = false;
    d.emptyNotice = false;
    LevelReport::TLayout &l = d.layout;
    auto text = [](const char *alias, const char *caption, int width) {
        return LevelReport::TOutput{QLatin1String(alias), QLatin1String(alias), QString::fromUtf8(caption), width};
    };
    auto money = [](const char *alias, const char *caption) {
        return LevelReport::TOutput{QLatin1String(alias), QLatin1String(alias), QString::fromUtf8(caption), 100, true, true};
    };
    // Entries with an empty caption and width 0 carry codes rather than text for the reader. The
    // aliases have to match those selected in rows().
    l.columns = {{"BNCD", "BNCD", {}, 0}, {"TMCD", "TMCD", {}, 0}, text("BNNM", "본부명", 90), text("TMNM", "팀명", 90),
                 {"MEKB", "MEKB", {}, 0}, {"SRT", "SRT", {}, 0}, {"CLCD", "CLCD", {}, 0}, {"BRCD", "BRCD", {}, 0},
                 text("CLNM", "광고주명", 130), text("BRNM", "브랜드명", 110), text("KBNM", "매체구분", 60),
                 money("BILLING", "광고비"), money("SUSU", "수수료"), {"MSCD", "MSCD", {}, 0}, {"MECD", "MECD", {}, 0},
                 text("MSNM", "매체사명", 120), text("MENM", "매체명", 120)};
    l.levelAlias = QStringLiteral("SRT");
    l.colourCodes = {QString(), QStringLiteral("2")};
    return d;
}

void TME2231F::design(TReport &rep)
{
    MediaListPrint::TDesign d;
    d.name = QStringLiteral("ME2231FR");
    d.approval = true;
    // These two names are the memos that fillReport() sets; rename them in both places.
    d.lines = {QStringLiteral("FR_kbnm"), QStringLiteral("FR_sesrch")};
    d.columns = {{QStringLiteral("본부명"), QStringLiteral("BNNM"), 10}, {QStringLiteral("팀명"), QStringLiteral("TMNM"), 10},
                 {QStringLiteral("광고주명"), QStringLiteral("CLNM"), 14}, {QStringLiteral("브랜드명"), QStringLiteral("BRNM"), 12},
                 {QStringLiteral("매체구분"), QStringLiteral("KBNM"), 7, false, true},
                 {QStringLiteral("광고비"), QStringLiteral("BILLING"), 11, true}, {QStringLiteral("수수료"), QStringLiteral("SUSU"), 11, true},
                 {QStringLiteral("매체사명"), QStringLiteral("MSNM"), 12}, {QStringLiteral("매체명"), QStringLiteral("MENM"), 12}};
    TBandRule totals;
    totals.expression = QStringLiteral("FRDSTR.\"SRT\"");
    totals.values = QStringList{QStringLiteral("1")};
    // Negated, the rule shades every line whose SRT is not '1', so levels 2, 3, 8 and 9 need no
    // listing and a new total level would be shaded too.
    totals.negate = true;
    totals.fill = QColor(0xFF, 0xFF, 0xE1);
    d.rules.push_back(totals);
    MediaListPrint::build(rep, d);
}

TME2231F::TME2231F(QWidget *parent) : TMediaReportForm(desc(), parent)
{
    // A maxLen of 0 marks a box for display: it is read-only and wider, as for the team name.
    auto edit = [this](const char *name, int maxLen) {
        QLineEdit *e = StaffUi::lineEdit(this, QString::fromLatin1(name), maxLen, 0, false);
        e->setMaximumWidth(maxLen > 0 ? 70 : 160);
        e->setReadOnly(maxLen == 0);
        return e;
    };
    ac_bncd = edit("ac_bncd", 4);
    ac_tmcd = edit("ac_tmcd", 4);
    ac_tmnm = edit("ac_tmnm", 0);
    addFilterRow(filterRows(), QStringLiteral("조회팀명"), {ac_bncd, ac_tmcd, ac_tmnm});
    // The division belongs to the team found: a changed team code empties both.
    connect(ac_tmcd, &QLineEdit::textEdited, this, [this] {
        ac_tmnm->clear();
        ac_bncd->clear();
    });
    connect(ac_clcd, &QLineEdit::textEdited, ac_clnm, &QLineEdit::clear);
    Keys::enter(ac_tmcd, [this] { ac_tmcdEnter(); });
    // A restricted user gets the session's team in disabled boxes; for others the boxes start
    // empty, which means all teams.
    const bool own = ownTeamOnly();
    const TPublicVar &pv = PublicVar();
    ac_bncd->setText(own ? pv.SessionBncd : QString());
    ac_tmcd->setText(own ? pv.SessionTmcd : QString());
    ac_tmnm->setText(own ? pv.SessionTmnm : QString());
    for (QLineEdit *e : {ac_bncd, ac_tmcd, ac_tmnm})
        e->setEnabled(!own);
    View1->columnRef(View1->columnIndex(QStringLiteral("KBNM"))).alignment = Qt::AlignCenter;
    View1->columnsChanged();
    finishSetup();
}

// An empty box opens the team look-up form; a typed code is resolved directly. Both ways lead on
// to the search button, except when the code is unknown.
void TME2231F::ac_tmcdEnter()
{
    const QString typed = ac_tmcd->text().trimmed();
    if (typed.isEmpty()) {
        TLoad::GetObj().MDForm(formClassOf<TSRtmcdF>(), className(), 0, ac_bncd->text().trimmed());
    } else {
        // Typing the code has cleared the division, so this passes an empty one unless the user
        // entered it afterwards. The answer lies in the shared TeamRet, to be read before another
        // look-up replaces it.
        TPublicFUNC::Get_tmcd_tmnm(ac_bncd->text().trimmed(), typed);
        const TPublicVar &pv = PublicVar();
        ac_tmcd->setText(pv.TeamRet[2]);
        ac_tmnm->setText(pv.TeamRet[1]);
        ac_bncd->setText(pv.TeamRet[3]);
        // An unknown code leaves the box empty; returning here keeps the focus off the search
        // button, since a search now would cover all teams.
        if (ac_tmcd->text().isEmpty()) {
            TfrmRs::Info(QStringLiteral("팀코드가 없습니다."));
            return;
        }
    }
    ProBTN->setFocus();
}

void TME2231F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VTMCD0")) {
        // The message is dropped for a restricted user, so a look-up result cannot replace the
        // session's team in the boxes.
        if (ownTeamOnly())
            return;
        ac_tmcd->setText(params.Values(QStringLiteral("TMCD")));
        ac_tmnm->setText(params.Values(QStringLiteral("TMNM")));
        ac_bncd->setText(params.Values(QStringLiteral("BNCD")));
        return;
    }
    TMediaReportForm::ReceiveMsg(code, params);
}

// Besides fetching, this records the heading lines at search time, so a later printout describes
// the rows on screen even if the boxes have changed since.
LevelReport::TTable TME2231F::rows(const MediaReport::TFilter &filter)
{
    // A restricted user's team is his own whatever the boxes were made to hold.
    const TPublicVar &pv = PublicVar();
    const bool own = ownTeamOnly();
    const QString bncd = own ? pv.SessionBncd : ac_bncd->text().trimmed();
    const QString tmcd = own ? pv.SessionTmcd : ac_tmcd->text().trimmed();
    QStringList kinds;
    for (const QString &k : filter.kinds)
        if (!k.isEmpty())
            kinds << k;
    // Empty entries were skipped above: kinds "1", "", "3" give "매체구분: 1,3" without a doubled
    // comma.
    m_kinds = QStringLiteral("매체구분: ") + kinds.join(QLatin1Char(','));
    const QString clnm = ac_clnm->text().trimmed();
    const QString tmnm = ac_tmnm->text().trimmed();
    m_search = QStringLiteral("조회광고주: ") + (clnm.isEmpty() ? QStringLiteral("전체 광고주") : clnm) +
               (tmnm.isEmpty() ? QStringLiteral("   조회팀: 전체 팀") : QStringLiteral("   조회팀: ") + tmnm);
    return rows(filter, bncd, tmcd);
}

// The base class has to fill the grid first, as the styles go onto existing rows. The table's row
// index is used for the grid, so both must keep the same order.
void TME2231F::showRows(const LevelReport::TTable &table)
{
    TMediaReportForm::showRows(table);
    // Every total in one colour.
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.value(r, "SRT").toString() != QLatin1String("1"))
            View1->setRowStyle(r, QStringLiteral("sumColor2"));
}

void TME2231F::fillReport(TReport &rep)
{
    TPublicFUNC_Approval::Set_FRFm_ApprovalR(rep, QStringLiteral("43"), 994, 0);
    // The months come from the last search, like the two stored lines below, and not from the
    // filter boxes as they now stand.
    rep.setMemoText(QStringLiteral("FR_titleSub"), TME218F::monthSpan(searched().from, searched().to, QStringLiteral("(조회월: ")));
    rep.setMemoText(QStringLiteral("FR_kbnm"), m_kinds);
    rep.setMemoText(QStringLiteral("FR_sesrch"), m_search);
}

TOVANEL_REGISTER_FORM(TME2231F);
