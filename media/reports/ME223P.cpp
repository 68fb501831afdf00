/*
 * Lists executed placements by medium kind with a subtotal per kind or sub-kind, in two modes: by
 * advertiser, or by advertiser and billing party. CB1 and CB2 choose the mode through setMode(),
 * which keeps it in m_billingParty, swaps the two grids and closes the old result. The static
 * rows() then builds the query and recomputes the subtotals from the rounded rows. The advertiser
 * mode uses the base class for display, export and print, while the billing mode does the same
 * work here with View2 and layout(true).
 */
#include "media/reports/ME223P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "media/MediaRecord.h"
#include "media/reports/ME218P.h"
#include "media/reports/MediaListPrint.h"
#include "media/reports/MediaReportKinds.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace MediaReport;

namespace {

// Stands in the advertiser column of a subtotal line, which has no single advertiser to name.
const QString kMe223Subtotal = QStringLiteral("    [소    계]");

QVariant me223Nearest(const QVariant &v) { return v.isNull() ? v : QVariant(TMoney::round(v.toDouble(), TRound::HalfUp)); }

} // namespace

// The mode changes what the typed client code means: by advertiser it filters the advertiser, by
// billing party it is matched against the billing party instead. It also decides whether the
// billing party's code and name are selected.
LevelReport::TTable TME223F::rows(const MediaReport::TFilter &filter, bool billingParty)
{
    using namespace LevelReport;
    using MediaRecord::TMediaKind;
    TFilter f = MediaReportKinds::withoutCodes(filter, true);
    f.target.clear();
    // Saved before clcd is cleared. Left in the filter, the code would also restrict the
    // advertiser and hide placements billed to this party for other advertisers.
    const QString party = f.clcd;
    if (billingParty)
        f.clcd.clear();
    TMemberRule rule;
    rule.role = [billingParty](const MediaRecord::TMediaTable &t, const QString &role) -> QString {
        const QString shared = MediaReportKinds::listingRole(t, role);
        if (!shared.isEmpty())
            return shared;
        // By billing party the digital commission leaves out the markup.
        if (t.kind == TMediaKind::Digital && role == QLatin1String("susu") && billingParty)
            return QStringLiteral("dt_susu");
        // The subtotal of a kind is its table's own, and under broadcast and print the
        // sub-kind's as stored: placements of an unknown sub-kind show no kind but keep a
        // subtotal apart from another table's and another sub-kind's.
        if (role == QLatin1String("subk")) {
            // Prefixing the table's index keeps equal sub-kind codes of two tables apart: index 0
            // with sub-kind '2' gives '02', index 1 gives '12'. COALESCE is needed because joining
            // a null to a string gives null, which would lose the index as well.
            const QString own = QStringLiteral("'%1'").arg(t.kindIndex());
            if (t.kind == TMediaKind::Broadcast)
                return QStringLiteral("CAST(%1 || COALESCE(bm_mekb, '') AS VARCHAR(12))").arg(own);
            if (t.kind == TMediaKind::Print)
                return QStringLiteral("CAST(%1 || COALESCE(pm_ingu, '') AS VARCHAR(12))").arg(own);
            return QStringLiteral("CAST(%1 AS VARCHAR(12))").arg(own);
        }
        // Outdoor placements bring their medium's name with them. The other kinds give a null cast
        // to the same type, so the column is alike in every member of the union.
        if (role == QLatin1String("menm"))
            return t.kind == TMediaKind::Outdoor ? QStringLiteral("CAST(oy_menm AS VARCHAR(100))")
                                                 : QStringLiteral("CAST(NULL AS VARCHAR(100))");
        // The outdoor name travels in menm, so the short code column just gets a blank.
        if (t.kind == TMediaKind::Outdoor && role == QLatin1String("mecd"))
            return QStringLiteral("CAST(' ' AS VARCHAR(6))");
        return {};
    };
    rule.condition = [billingParty, party](const MediaRecord::TMediaTable &t) -> QString {
        QStringList c{MediaReportKinds::executedOnly(t)};
        c.removeAll(QString());
        // Written into each member's own condition because the billing party's column differs by
        // table. The bind below is added under the same test, so the placeholder and its value
        // come and go together.
        if (billingParty && !party.isEmpty())
            c << t.role(QStringLiteral("cgcd")) + QStringLiteral(" = :p_cgcd");
        return c.join(QStringLiteral(" AND "));
    };
    TQuery q;
    const QString members = unionSql(
        f, {"kind", "kdnm", "subk", "bncd", "tmcd", "cgcd", "clcd", "brcd", "mscd", "mecd", "menm", "amnt", "susu"}, &q.binds, rule);
    if (billingParty && !party.isEmpty())
        q.binds.push_back({QStringLiteral(":p_cgcd"), party});
    q.source = QStringLiteral("(") + members + QStringLiteral(") m");
    q.levelAlias = QStringLiteral("SRT");
    // AMNT and SUSU stay unrounded at this stage; rounding happens in the select list and in
    // nearestOf().
    q.columns = {column("GUBN", "m.KIND"), column("MEKBNM", "m.KDNM"), column("SUBK", "m.SUBK"), column("BNCD", "m.BNCD"), column("TMCD", "m.TMCD"),
                 column("CGCD", "m.CGCD"), column("CLCD", "m.CLCD"), column("BRCD", "m.BRCD"), column("MSCD", "m.MSCD"),
                 column("MECD", "m.MECD"), column("OWNNM", "m.MENM"), column("AMNT", "m.AMNT", sumOf({{"AMNT", 1}}, true)),
                 column("SUSU", "m.SUSU", sumOf({{"SUSU", 1}}, true))};
    // Level '1' is the single placement, level '2' the subtotal of a kind and sub-kind. There is
    // no grand total row; the printout adds its own from DBILL and DSUSU.
    q.levels = {TLevel{"1", {}, {}, true}, TLevel{"2", {"GUBN", "MEKBNM", "SUBK"}, {}}};
    const QVariant blank = QStringLiteral(" ");
    // Placements and subtotals alike are whole won to the nearest, the AOR commission as stored.
    auto nearestOf = [](const char *alias) {
        // The rule keeps the bare pointer, so alias has to be a string literal or something else
        // that outlives the query.
        return TRule([alias](const TLevelRow &r) {
            const QVariant v = r.cell(QLatin1String(alias));
            return QLatin1String(alias) == QLatin1String("SUSU") && r.cell(QStringLiteral("GUBN")).toString() == QLatin1String("A")
                       ? v
                       : me223Nearest(v);
        });
    };
    // In an item with three arguments, the second is the expression for placements and the third
    // the rule for subtotals, which show a blank where a single name would mislead.
    q.select = {item("GUBN"), item("SRT"), item("MEKBNM"), item("BNCD"), item("TMCD"), item("TMNM", "t.pe_tmnm", constant(blank))};
    if (billingParty)
        q.select << item("CGCD") << item("CGNM", "g.ad_clnm", constant(blank));
    q.select << item("CLCD") << item("CLNM", "c.ad_clnm", byLevel({{"2", kMe223Subtotal}}))
             << item("BRCD") << item("BRNM", "b.br_brnm", constant(blank))
             << item("BILLING", MediaReportKinds::nearest(QStringLiteral("u.AMNT")), nearestOf("AMNT"))
             << item("SUSU", QStringLiteral("CASE WHEN u.GUBN = 'A' THEN u.SUSU ELSE %1 END").arg(MediaReportKinds::nearest(QStringLiteral("u.SUSU"))),
                     nearestOf("SUSU"))
             << item("MSCD") << item("MSNM", "s.ad_clnm", constant(blank)) << item("MECD")
             << item("MENM", "CASE WHEN u.GUBN = '7' THEN u.OWNNM ELSE mm.mc_menm END", constant(blank))
             // The placements' amounts alone, for the printout's closing sums.
             << item("DBILL", MediaReportKinds::nearest(QStringLiteral("u.AMNT")), constant(0.0))
             << item("DSUSU", QStringLiteral("CASE WHEN u.GUBN = 'A' THEN u.SUSU ELSE %1 END").arg(MediaReportKinds::nearest(QStringLiteral("u.SUSU"))),
                     constant(0.0));
    q.joins = {QStringLiteral("LEFT JOIN pe201t t ON t.pe_bncd = u.BNCD AND t.pe_tmcd = u.TMCD"),
               QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT JOIN client s ON s.ad_clcd = u.MSCD"),
               QStringLiteral("LEFT JOIN me010t mm ON mm.mc_mecd = u.MECD")};
    // Alias g is read by CGNM, which is selected in this mode alone; the two conditions have to
    // stay the same or the statement names an alias it has not joined.
    if (billingParty)
        q.joins << QStringLiteral("LEFT JOIN client g ON g.ad_clcd = u.CGCD");
    // SRT stands before the advertiser so that all placements of a sub-kind precede its subtotal.
    // The loop below depends on this order.
    q.order = {QStringLiteral("u.GUBN"), QStringLiteral("u.SUBK"), QStringLiteral("u.SRT"), QStringLiteral("u.CLCD")};
    if (billingParty)
        q.order << QStringLiteral("u.CGCD");
    q.order << QStringLiteral("u.BRCD") << QStringLiteral("u.MSCD") << QStringLiteral("u.MECD");
    LevelReport::TTable t = build(q, {QStringLiteral("BILLING"), QStringLiteral("SUSU"), QStringLiteral("DBILL"), QStringLiteral("DSUSU")});
    // A subtotal shows the sum of its rows as they are shown, so that it adds up on the page.
    const int level = t.field(QStringLiteral("SRT"));
    const int cols[] = {t.field(QStringLiteral("BILLING")), t.field(QStringLiteral("SUSU"))};
    double sums[] = {0, 0};
    // Placements are added up until a subtotal line arrives, which takes the running sum and
    // resets it. Two placements of 100.6 show as 101 each; the query's subtotal of 201 is replaced
    // by 202. Null amounts count as 0, and an AOR commission is added with its decimals.
    for (QVariantList &row : t.rows)
        for (int i = 0; i < 2; ++i) {
            if (row.at(level).toString() == QLatin1String("1")) {
                sums[i] += row.at(cols[i]).toDouble();
            } else {
                row[cols[i]] = sums[i];
                sums[i] = 0;
            }
        }
    return t;
}

// Both modes share the aliases that rows() selects. The billing mode adds the billing party's code
// and name and uses some shorter captions.
LevelReport::TLayout TME223F::layout(bool billingParty)
{
    LevelReport::TLayout l;
    auto text = [](const char *alias, const char *caption, int width) {
        return LevelReport::TOutput{QLatin1String(alias), QLatin1String(alias), QString::fromUtf8(caption), width};
    };
    auto money = [](const char *alias, const char *caption) {
        LevelReport::TOutput o{QLatin1String(alias), QLatin1String(alias), QString::fromUtf8(caption), 100, true, true};
        o.format = QStringLiteral(",###");
        return o;
    };
    // MEKBNM is put out under the name 매체구분, and that is the field name design() prints it by.
    l.columns = {{"GUBN", "구분", {}, 0}, {"SRT", "SRT", {}, 0}, {"MEKBNM", "매체구분", QStringLiteral("매체구분"), 70},
                 {"BNCD", "BNCD", {}, 0}, {"TMCD", "TMCD", {}, 0}, text("TMNM", "팀명", 90)};
    if (billingParty)
        l.columns << LevelReport::TOutput{"CGCD", "CGCD", {}, 0} << LevelReport::TOutput{"CLCD", "CLCD", {}, 0}
                  << text("CLNM", "광고주", 130) << text("CGNM", "청구처", 130);
    else
        l.columns << LevelReport::TOutput{"CLCD", "CLCD", {}, 0} << text("CLNM", "광고주명", 140);
    l.columns << LevelReport::TOutput{"BRCD", "BRCD", {}, 0} << text("BRNM", billingParty ? "브랜드" : "브랜드명", 110)
              << money("BILLING", "빌링") << money("SUSU", "수수료") << LevelReport::TOutput{"MSCD", "MSCD", {}, 0}
              << text("MSNM", "매체사명", 120) << LevelReport::TOutput{"MECD", "MECD", {}, 0} << text("MENM", "매체명", 120);
    l.levelAlias = QStringLiteral("SRT");
    l.colourCodes = {QString(), QStringLiteral("2")};
    return l;
}

// Describes the advertiser mode alone. The billing mode's grid title, export name and print
// template are set in the constructor and in ReceiveMsg().
MediaReport::TDesc TME223F::desc()
{
    TDesc d;
    d.mainButtonsItem = true;
    d.caption = QStringLiteral("청구처 실적조회(ME223F)");
    d.title = QStringLiteral("광고주 실적조회");
    d.excelTitle = QStringLiteral("광고주 실적조회 현황");
    d.reportName = QStringLiteral("ME223AFR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주세요.");
    d.noRowsMessage = QStringLiteral("처리할 내용이 없습니다.");
    // Wrapped in a lambda because design() needs the mode as a second argument.
    d.design = [](TReport &rep) { design(rep, false); };
    d.target = false;
    d.mediaCodes = false;
    d.emptyNotice = false;
    d.layout = layout(false);
    return d;
}

void TME223F::design(TReport &rep, bool billingParty)
{
    MediaListPrint::TDesign d;
    d.name = billingParty ? QStringLiteral("ME223BFR") : QStringLiteral("ME223AFR");
    d.logoInTitle = true;
    d.columns = {{QStringLiteral("구분"), QStringLiteral("매체구분"), 7, false, true}, {QStringLiteral("팀명"), QStringLiteral("TMNM"), 10},
                 {QStringLiteral("광고주"), QStringLiteral("CLNM"), 14}};
    if (billingParty)
        d.columns << MediaListPrint::TColumn{QStringLiteral("청구처"), QStringLiteral("CGNM"), 14};
    d.columns << MediaListPrint::TColumn{QStringLiteral("브랜드"), QStringLiteral("BRNM"), 12}
              << MediaListPrint::TColumn{QStringLiteral("빌 링"), QStringLiteral("BILLING"), 10, true}
              << MediaListPrint::TColumn{QStringLiteral("수수료"), QStringLiteral("SUSU"), 10, true}
              << MediaListPrint::TColumn{QStringLiteral("매체사"), QStringLiteral("MSNM"), 12}
              << MediaListPrint::TColumn{QStringLiteral("매체명"), QStringLiteral("MENM"), 12};
    d.summaryLabel = QStringLiteral("합계");
    // The footer adds the placements alone: the subtotal lines carry their own sums.
    d.summed = {{QStringLiteral("BILLING"), QStringLiteral("DBILL")}, {QStringLiteral("SUSU"), QStringLiteral("DSUSU")}};
    TBandRule shaded;
    shaded.expression = QStringLiteral("FRDSTR.\"SRT\"");
    shaded.values = QStringList{QStringLiteral("2")};
    shaded.fill = QColor(0xFF, 0xFF, 0xE1); // the tooltip colour
    d.rules.push_back(shaded);
    MediaListPrint::build(rep, d);
}

TME223F::TME223F(QWidget *parent) : TMediaReportForm(desc(), parent)
{
    CB1 = new QCheckBox(QStringLiteral("광고주별"), this);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB2 = new QCheckBox(QStringLiteral("광고주+청구처별"), this);
    CB2->setObjectName(QStringLiteral("CB2"));
    auto *note = new QLabel(QStringLiteral("※ TV/Radio는 청구처 개념이 없으므로 광고주가 청구처 입니다"), this);
    addFilterRow(filterRows(), QString(), {CB1, CB2, note});
    // The label belongs to the base form and is found by its caption, so changing that text there
    // breaks the link. setMode() tests the pointer before it renames the label.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->text() == QStringLiteral("광고주명"))
            ac_Lnm = l;
    if (ac_Lnm)
        ac_Lnm->setObjectName(QStringLiteral("ac_Lnm"));

    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns(LevelReport::gridColumns(layout(true)));
    View2->setTitle(QStringLiteral("광고주+청구처 실적조회 현황"));
    // The QWidget:: prefix is needed because this class's own layout(bool) hides the widget's. The
    // cast relies on the base form having a vertical box layout.
    static_cast<QVBoxLayout *>(QWidget::layout())->addWidget(View2, 1);
    View2->hide();

    // At most one mode: ticking one unticks the other and closes both results.
    auto ticked = [this](QCheckBox *box) {
        if (box->isChecked())
            setMode(box == CB2);
    };
    // clicked is emitted for the user's action and not for setChecked(), so setMode() can set both
    // boxes without being called again.
    connect(CB1, &QCheckBox::clicked, this, [=] { ticked(CB1); });
    connect(CB2, &QCheckBox::clicked, this, [=] { ticked(CB2); });
    Keys::tick(CB1, {});
    Keys::tick(CB2, {});
    finishSetup();
    // The second mode's grid offers the first's items: the reset deletes both layouts (the
    // second's is never stored) and the toolbar comes back as from the first.
    View2->tableView()->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The two grids share the same action objects, so an item does the same from either one.
    View2->tableView()->addActions(View1->tableView()->actions());
}

// The boxes, label, grids and flag change together here, so switch modes through this method. The
// old result is closed because its rows were fetched for the other mode's columns and filter.
void TME223F::setMode(bool billingParty)
{
    m_billingParty = billingParty;
    CB1->setChecked(!billingParty);
    CB2->setChecked(billingParty);
    if (ac_Lnm)
        ac_Lnm->setText(billingParty ? QStringLiteral("청구처명") : QStringLiteral("광고주명"));
    ac_clcd->setFocus();
    View1->setVisible(!billingParty);
    View2->setVisible(billingParty);
    closeQuery();
    View2->clear();
}

LevelReport::TTable TME223F::rows(const MediaReport::TFilter &filter)
{
    // A search with neither box ticked falls back to the advertiser mode. This has to come before
    // m_billingParty is read, which may still be true from a mode since unticked.
    if (!CB1->isChecked() && !CB2->isChecked())
        setMode(false);
    return rows(filter, m_billingParty);
}

// The base class fills View1, so the billing mode's rows are put into View2 here with the matching
// layout.
void TME223F::showRows(const LevelReport::TTable &table)
{
    if (m_billingParty)
        LevelReport::showInGrid(View2, table, layout(true));
    else
        TMediaReportForm::showRows(table);
    if (!m_billingParty)
        View1->setFocusedRecord(0);
}

// Serves both printouts: the base form's for the advertiser mode and the preview built in
// ReceiveMsg().
void TME223F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_titleSub"), TME218F::monthSpan(searched().from, searched().to, QStringLiteral("(조회월: ")));
}

// Export and print are handled here when the user holds right 5 or 4 respectively; without the
// right, the message goes on to the base class like any other.
void TME223F::ReceiveMsg(const QString &code, TValueList &params)
{
    const bool neither = !CB1->isChecked() && !CB2->isChecked();
    if (code == QLatin1String("EXCEL") && allowed(5)) {
        if (neither) {
            TfrmRs::Info(QStringLiteral("[광고주별] or [광고주별+청구처별] 에 Check 후 조회 해 주세요"));
        } else if (m_billingParty) {
            // An open query may still have found nothing, so the row count is checked as well.
            if (!isOpen() || View2->rowCount() == 0)
                TfrmRs::DevMsg(QStringLiteral("처리할 내용이 없습니다."), QStringLiteral("안내메시지"));
            else
                TPublicFUNC::Excel_GridDown(View2, QStringLiteral("광고주+청구처 실적조회 현황"), QStringLiteral("No"));
        } else {
            TMediaReportForm::ReceiveMsg(code, params);
        }
        return;
    }
    if (code == QLatin1String("PRINT") && allowed(4)) {
        // With no mode ticked a print request ends without a message, unlike the export above.
        if (neither)
            return;
        if (!m_billingParty) {
            TMediaReportForm::ReceiveMsg(code, params);
            return;
        }
        if (!isOpen()) {
            TfrmRs::Info(m_desc.noSearchMessage);
            return;
        }
        // The base form's description names the advertiser template, so the billing printout gets
        // its own template, design and fill here, including the title memo.
        LevelReport::TPrint print;
        print.templateName = QStringLiteral("ME223BFR");
        print.logoPicture = QStringLiteral("FR_logo");
        print.design = [](TReport &rep) { design(rep, true); };
        print.fill = [this](TReport &rep) {
            rep.setMemoText(QStringLiteral("FR_title"), m_desc.title);
            fillReport(rep);
        };
        // Grid, rows and layout have to belong to the same mode: View2, the billing rows last
        // fetched and layout(true).
        LevelReport::preview(View2, table(), layout(true), print, this);
        return;
    }
    TMediaReportForm::ReceiveMsg(code, params);
}

TOVANEL_REGISTER_FORM(TME223F);
