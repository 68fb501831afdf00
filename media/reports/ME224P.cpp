/*
 * Builds one SQL statement for the media chosen, with a member for the records and a member for
 * their subtotal from each medium's table, and hands its rows to the report form. A search runs
 * from TME224F::rows, which joins the form's filter with the agency box, through ME224::rows to
 * statement and LevelReport::run. Table, layout and ORDER BY share one column order, so a change
 * to one has to be carried into the others. The agency box is filled by typing or by a look-up
 * answer that arrives in ReceiveMsg, which also starts the Excel choices.
 */
#include "media/reports/ME224P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "master/StaffUi.h"
#include "master/lookups/SRclcdP.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TME224F);

namespace {

// The texts here are SQL fragments pasted into the statement, not values: a literal therefore
// carries its own quotes, and a CASE splits a table that holds two media.
struct TME224Medium {
    MediaRecord::TMediaKind kind;
    const char *order;   // 구분 of the rows
    const char *label;   // 매체구분
    // Written without the table alias, which statement puts in front.
    const char *agency;  // the agency column
    // Written with the alias, as it goes into GROUP BY unchanged.
    const char *group;   // the subtotal's own grouping; empty: one subtotal
    bool executedOnly;
};

// Broadcast and print each hold two media in one table, so they are grouped and give a subtotal
// for each. As IPTV and digital are both '8', choosing both lists the records of the two mixed by
// agency code, followed by their two subtotals; only the label tells them apart.
const TME224Medium kME224Media[] = {
    {MediaRecord::TMediaKind::Broadcast, "CASE a.bm_mekb WHEN '1' THEN '1' WHEN '2' THEN '2' END",
     "CASE a.bm_mekb WHEN '1' THEN 'TV' WHEN '2' THEN 'Radio' END", "bm_dhcd", "a.bm_mekb", false},
    {MediaRecord::TMediaKind::Print, "CASE a.pm_ingu WHEN '1' THEN '4' WHEN '2' THEN '5' END",
     "CASE a.pm_ingu WHEN '1' THEN '신문' WHEN '2' THEN '잡지' END", "pm_dhcd", "a.pm_ingu", true},
    {MediaRecord::TMediaKind::Catv, "'3'", "'CATV'", "ca_dhcd", "", true},
    {MediaRecord::TMediaKind::Internet, "'6'", "'인터넷'", "it_dhcd", "", true},
    {MediaRecord::TMediaKind::Outdoor, "'7'", "'옥외'", "oy_dhcd", "", true},
    {MediaRecord::TMediaKind::Iptv, "'8'", "'IPTV'", "ip_dhcd", "", true},
    // Digital shares its order with IPTV; the rep company stands for the agency.
    {MediaRecord::TMediaKind::Digital, "'8'", "'디지털'", "dt_rpcd", "", true},
};

// Gives a column the same type and length in every member of the union, whatever the width of the
// table column or literal behind it.
QString me224Text(const QString &expr, int length)
{
    return QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(expr).arg(length);
}

} // namespace

namespace ME224 {

const LevelReport::TLayout &layout()
{
    // Built on the first call and kept, so the returned reference stays valid. The aliases have to
    // match those the first member of the statement gives its columns.
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        // A plain text column; width 0 keeps codes and sort keys in the rows without showing them.
        auto col = [](const char *alias, const char *caption, int width) {
            return LevelReport::TOutput{QLatin1String(alias), QLatin1String(alias), QString::fromUtf8(caption), width, false, false, {}, {}};
        };
        l.columns = {col("GUBUN", "", 0),          col("SRT", "", 0),         col("MEKBNM", "매체구분", 70),
                     col("DHCD", "", 0),           col("DHNM", "대행처명", 150), col("CLCD", "", 0),
                     col("CLNM", "광고주명", 150),  col("BRCD", "", 0),         col("BRNM", "브랜드명", 120),
                     {QStringLiteral("BILLING"), QStringLiteral("BILLING"), QStringLiteral("빌링"), 100, true, true, {}, {}},
                     {QStringLiteral("SUSU"), QStringLiteral("SUSU"), QStringLiteral("수수료"), 100, true, true, {}, {}},
                     col("MSCD", "", 0),           col("MSNM", "매체사명", 150), col("MECD", "MECD", 60),
                     col("MENM", "매체명", 150)};
        l.levelAlias = QStringLiteral("SRT");
        // The footer adds the subtotal rows: the grand total of the media chosen.
        l.footerAlias = QStringLiteral("SRT");
        // Only rows with SRT '2' are added up. Records of 100 and 200 with their subtotal of 300
        // give a footer of 300; counting the records too would give 600.
        l.footerCodes = {QStringLiteral("2")};
        l.colourCodes = {QString(), QStringLiteral("2")};
        return l;
    }();
    return l;
}

// Every member uses the same parameter marks, so each value is bound once, before the loop,
// however many media take part.
QString statement(const TFilter &f, TBinds *binds)
{
    const MediaReport::TFilter &m = f.media;
    binds->push_back({":p_from", m.from});
    binds->push_back({":p_to", m.to});
    binds->push_back({":p_exec", QStringLiteral("집행")});
    const std::pair<const QString *, const char *> codes[] = {
        {&m.mscd, ":p_mscd"}, {&m.mecd, ":p_mecd"}, {&m.clcd, ":p_clcd"}, {&m.brcd, ":p_brcd"}, {&f.dhcd, ":p_dhcd"}};
    // A code is bound under the same test that later adds its condition to the WHERE, so marks and
    // values stay in step. A new filter code needs both places.
    for (const auto &[value, mark] : codes)
        if (!value->isEmpty())
            binds->push_back({QLatin1String(mark), *value});
    QStringList members;
    for (const TME224Medium &md : kME224Media) {
        const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(md.kind);
        if (!MediaChoice::takesPart(m.kinds, t.kindIndex()))
            continue;
        // Turns a role such as "yymm" into this table's own column, so one text serves tables with
        // different column prefixes.
        auto c = [&](const char *role) { return QStringLiteral("a.") + t.col(QLatin1String(role)); };
        const QString agency = QStringLiteral("a.") + QLatin1String(md.agency);
        // Both ends are included: 202401 to 202403 takes three months.
        QString where = QStringLiteral(" WHERE %1 >= :p_from AND %1 <= :p_to").arg(c("yymm"));
        // Broadcast skips this test, so its records count whatever their execution state.
        if (md.executedOnly)
            where += QStringLiteral(" AND %1 = :p_exec").arg(c("exec"));
        auto code = [&](const QString &value, const QString &column, const char *mark) {
            if (!value.isEmpty())
                where += QStringLiteral(" AND %1 = %2").arg(column, QLatin1String(mark));
        };
        code(m.mscd, c("mscd"), ":p_mscd");
        code(m.mecd, c("mecd"), ":p_mecd");
        code(m.clcd, c("clcd"), ":p_clcd");
        code(m.brcd, c("brcd"), ":p_brcd");
        // Placements without an agency are not agency business.
        if (f.dhcd.isEmpty())
            where += QStringLiteral(" AND %1 IS NOT NULL AND %1 <> ''").arg(agency);
        else
            where += QStringLiteral(" AND %1 = :p_dhcd").arg(agency);
        // Outdoor records carry their medium's name themselves, so the name comes from the record
        // and the medium code is left blank.
        const bool outdoor = md.kind == MediaRecord::TMediaKind::Outdoor;
        const QString blank = me224Text(QStringLiteral("' '"), 100);
        // Each arg call fills the lowest marks still open: the first nine, then %10 to %18, then
        // %19 and %20. A column added in the middle shifts all that follow. The joins are LEFT
        // joins, so a record whose code has no master row still appears, with an empty name.
        members << QStringLiteral("SELECT %1 AS GUBUN, CAST('1' AS VARCHAR(1)) AS SRT, %2 AS MEKBNM, %3 AS DHCD, %4 AS DHNM, "
                                  "%5 AS CLCD, %6 AS CLNM, %7 AS BRCD, %8 AS BRNM, CAST(%9 AS NUMERIC(13)) AS BILLING, "
                                  "CAST(%10 AS NUMERIC(13)) AS SUSU, %11 AS MSCD, %12 AS MSNM, %13 AS MECD, %14 AS MENM FROM %15 a "
                                  "LEFT JOIN client d ON d.ad_clcd = %16 LEFT JOIN client c ON c.ad_clcd = %17 "
                                  "LEFT JOIN brand b ON b.br_clcd = %17 AND b.br_brcd = %18 LEFT JOIN client s ON s.ad_clcd = %19 "
                                  "LEFT JOIN me010t m ON m.mc_mecd = %20")
                       .arg(me224Text(QLatin1String(md.order), 1), me224Text(QString::fromUtf8(md.label), 20), me224Text(agency, 10),
                            me224Text(QStringLiteral("d.ad_clnm"), 100), me224Text(c("clcd"), 10), me224Text(QStringLiteral("c.ad_clnm"), 100),
                            me224Text(c("brcd"), 10), me224Text(QStringLiteral("b.br_brnm"), 100), c("amnt"))
                       .arg(c("susu"), me224Text(c("mscd"), 10), me224Text(QStringLiteral("s.ad_clnm"), 100),
                            me224Text(outdoor ? QStringLiteral("' '") : c("mecd"), 10),
                            me224Text(outdoor ? c("menm") : QStringLiteral("m.mc_menm"), 100), t.table, agency, c("clcd"), c("brcd"))
                       .arg(c("mscd"), c("mecd")) +
                   where;
        const QString group = QLatin1String(md.group);
        // Uses the same WHERE as the records, so the sums cover exactly the rows listed above
        // them. Where the table is grouped, MAX only satisfies GROUP BY, as order and label are
        // constant within a group: TV records of 100 and 200 and a Radio record of 50 give
        // subtotals of 300 and 50. An empty amount counts as 0 here but stays empty in its record.
        members << QStringLiteral("SELECT %1 AS GUBUN, CAST('2' AS VARCHAR(1)), %2, CAST(' ' AS VARCHAR(10)), %3, "
                                  "CAST(' ' AS VARCHAR(10)), CAST('    [소    계]' AS VARCHAR(100)), CAST(' ' AS VARCHAR(10)), %3, "
                                  "CAST(SUM(COALESCE(%4, 0)) AS NUMERIC(13)), CAST(SUM(COALESCE(%5, 0)) AS NUMERIC(13)), "
                                  "CAST(' ' AS VARCHAR(10)), %3, CAST(' ' AS VARCHAR(10)), %3 FROM %6 a")
                           .arg(group.isEmpty() ? me224Text(QLatin1String(md.order), 1) : QStringLiteral("MAX(%1)").arg(me224Text(QLatin1String(md.order), 1)),
                                group.isEmpty() ? me224Text(QString::fromUtf8(md.label), 20) : QStringLiteral("MAX(%1)").arg(me224Text(QString::fromUtf8(md.label), 20)),
                                blank, c("amnt"), c("susu"), t.table) +
                   where +
                   // A medium without records has no subtotal row (an ungrouped sum would give one).
                   (group.isEmpty() ? QStringLiteral(" HAVING COUNT(*) > 0") : QStringLiteral(" GROUP BY ") + group);
    }
    // Without this the result would be a bare ORDER BY.
    if (members.isEmpty())
        return {};
    // The numbers are column positions: medium, record before subtotal, then the agency,
    // advertiser, brand, media company and medium codes.
    return members.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2, 4, 6, 8, 12, 14");
}

LevelReport::TTable rows(const TFilter &f)
{
    TBinds binds;
    const QString sql = statement(f, &binds);
    if (sql.isEmpty()) {
        // No query is run, but the table still names its columns, so it has the shape of a search
        // that found nothing.
        LevelReport::TTable empty;
        for (const LevelReport::TOutput &o : layout().columns)
            empty.fields << o.alias;
        return empty;
    }
    return LevelReport::run(sql, binds, {QStringLiteral("BILLING"), QStringLiteral("SUSU")});
}

} // namespace ME224

namespace {

MediaReport::TDesc me224Desc()
{
    MediaReport::TDesc d;
    d.mainButtonsItem = true;
    d.caption = QStringLiteral("매체대행처 실적조회(ME224F)");
    d.title = QStringLiteral("매체대행처 실적조회");
    d.excelOnly = true;
    d.target = false;
    d.layout = ME224::layout();
    return d;
}

} // namespace

TME224F::TME224F(QWidget *parent) : TMediaReportForm(me224Desc(), parent)
{
    // The agency box, a client code of its own with the look-up's third slot.
    QWidget *box = ac_clcd->parentWidget();
    // The cast result is used directly, so the parent of ac_clcd must be laid out as a grid.
    auto *g = qobject_cast<QGridLayout *>(box->layout());
    ac_dhcd = StaffUi::lineEdit(box, QStringLiteral("ac_dhcd"), 5, 0, false);
    ac_dhcd->setMaximumWidth(70);
    ac_dhnm = StaffUi::lineEdit(box, QStringLiteral("ac_dhnm"), 0, 0, false);
    ac_dhnm->setReadOnly(true);
    auto *h = new QHBoxLayout;
    h->addWidget(ac_dhcd);
    h->addWidget(ac_dhnm);
    h->addStretch();
    // Row indexes start at 0, so the count is the first free row: with four rows, the agency goes
    // into row 4.
    const int r = g->rowCount();
    g->addWidget(new QLabel(QStringLiteral("대행처"), box), r, 0);
    g->addLayout(h, r, 1);
    // The error is caught inside the handler because Qt does not support exceptions passing
    // through its event loop.
    Keys::enter(ac_dhcd, [this] {
        try {
            dhcdEnter();
        } catch (const TDbError &e) {
            TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        }
    });
    finishSetup();
}

// An empty box opens the client look-up, whose choice comes back to ReceiveMsg as VCLCD2; a typed
// code gets its name at once. The focus moves on only when a name is shown, so a code without one
// keeps the user in the box.
void TME224F::dhcdEnter()
{
    const QString typed = ac_dhcd->text().trimmed();
    if (typed.isEmpty())
        TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 2, QStringLiteral("B"));
    else
        ac_dhnm->setText(TPublicFUNC::Get_clnm(typed));
    if (!ac_dhnm->text().isEmpty())
        ProBTN->setFocus();
}

// The code is read at search time, so it filters even if Enter was not pressed in the box; the
// name beside it plays no part.
LevelReport::TTable TME224F::rows(const MediaReport::TFilter &filter)
{
    return ME224::rows({filter, ac_dhcd->text().trimmed()});
}

void TME224F::ReceiveMsg(const QString &code, TValueList &params)
{
    // The answer brings code and name together, so no further name look-up is needed.
    if (code == QLatin1String("VCLCD2")) {
        ac_dhcd->setText(params.Values(QStringLiteral("CLCD")));
        ac_dhnm->setText(params.Values(QStringLiteral("CLNM")));
    } else if (code == QLatin1String("MANY_EXCEL")) {
        if (!allowed(5))
            return;
        try {
            manyExcel(params.GetIntegers(QStringLiteral("NUM")));
        } catch (const TDbError &e) {
            TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        }
    } else {
        TMediaReportForm::ReceiveMsg(code, params);
    }
}

// Choice 1 exports the grid and 2 the rows of the last search; any other number does nothing. An
// empty grid stops both with a message.
void TME224F::manyExcel(int num)
{
    if (View1->rowCount() == 0) {
        TfrmRs::DevMsg(QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다."), QStringLiteral("안내메시지"));
        return;
    }
    if (num == 1) {
        TPublicFUNC::Excel_GridDownDev(View1, View1, 0);
    } else if (num == 2) {
        // The rows of the last search as the statement gave them, as the search read them:
        // the statement is not run again, so the sheet is the result the grid shows.
        TReportDataSet rows(table().fields);
        rows.rows = table().rows.copyLists();
        TPublicFUNC::Excel_Down(rows);
        TPublicVar &pv = PublicVar();
        // These are shared program-wide and are read right after the download; without a finished
        // download and an Excel object there is no sheet to show.
        if (!pv.ExcelDownOK || !pv.ExcelApp)
            return;
        QString error;
        if (!pv.ExcelApp->show(QStringLiteral("ME224F"), &error))
            TfrmRs::Error(error);
    }
}
