/*
 * Lists ad cost and commission per team and advertiser, with one amount column per medium, on
 * screen and on paper. Most of the work is borrowed from TME218F: desc() starts from its
 * description, rows() runs its crossTab(), and showRows() hands the result to its styleRows().
 * design() describes the printout and MediaListPrint::build() lays it out; fillReport() then
 * writes the title and the months into the memos named there.
 */
#include "media/reports/Me231P.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/reports/ME218P.h"
#include "media/reports/MediaListPrint.h"

using namespace MediaReport;

namespace {

const QStringList kMe231Highlight = {"TOTAL", "BCSUM", "PRSUM"};

} // namespace

MediaReport::TDesc TME231F::desc()
{
    // Whatever is not set below keeps TME218F's value, so a change to that description reaches
    // this screen too.
    TDesc d = TME218F::desc();
    d.caption = QStringLiteral("팀별 광고주별 광고료수수료 조회(ME231F)");
    d.title = QStringLiteral("팀별 광고주별 광고료수수료 조회");
    d.excelTitle = QStringLiteral("팀 광고주별 광고료수수료 조회 현황");
    d.reportName = QStringLiteral("ME231FR");
    d.design = &TME231F::design;
    QList<LevelReport::TOutput> kinds = TME218F::kindOutputs();
    // kinds is a copy. The printout takes its captions from kindCaptions() and does not see this
    // one.
    for (LevelReport::TOutput &o : kinds)
        if (o.alias == QLatin1String("RD"))
            o.caption = QStringLiteral("Radio");
    d.layout.columns = {{"BNCD", "BNCD", {}, 0}, {"TMCD", "TMCD", {}, 0}, {"TMNM", "TMNM", QStringLiteral("팀 명"), 100},
                        {"CLCD", "CLCD", {}, 0}, {"CLNM", "CLNM", QStringLiteral("광고주명"), 200},
                        {"KUBN", "KUBN", QStringLiteral("구분"), 60}};
    d.layout.columns << kinds << LevelReport::TOutput{"LVL", "LVL", {}, 0};
    return d;
}

void TME231F::design(TReport &rep)
{
    MediaListPrint::TDesign d;
    d.name = QStringLiteral("ME231FR");
    // fillReport() writes to these two names, so they must agree; they differ from the TDesign
    // defaults in upper and lower case only.
    d.titleName = QStringLiteral("FR_Title");
    d.subtitleName = QStringLiteral("FR_Titlesub");
    d.dateName = QStringLiteral("F_prtDate");
    d.columns = {{QStringLiteral("팀"), QStringLiteral("TMNM"), 6}, {QStringLiteral("광고주명"), QStringLiteral("CLNM"), 11},
                 {QStringLiteral("구 분"), QStringLiteral("KUBN"), 4, false, true}};
    for (const auto &[caption, field] : TME218F::kindCaptions())
        d.columns << MediaListPrint::TColumn{caption == QLatin1String("I PTV") ? QStringLiteral("IPTV") : caption, field, 7, true};
    // Commission lines pale yellow, amount lines white.
    TBandRule commission;
    commission.expression = QStringLiteral("FRDSTR.\"KUBN\"");
    // The match is on the text in KUBN, so this wording has to follow the rows.
    commission.values = QStringList{QStringLiteral("수수료")};
    commission.fill = QColor(0xFF, 0xFF, 0xE1);
    d.rules.push_back(commission);
    MediaListPrint::build(rep, d);
}

TME231F::TME231F(QWidget *parent) : TMediaReportForm(desc(), parent)
{
    // A team's name spans its rows.
    View1->columnRef(View1->columnIndex(QStringLiteral("TMNM"))).merge = true;
    View1->columnRef(View1->columnIndex(QStringLiteral("KUBN"))).alignment = Qt::AlignCenter;
    View1->columnsChanged();
    finishSetup();
}

LevelReport::TTable TME231F::rows(const MediaReport::TFilter &filter) { return TME218F::crossTab(filter.from, filter.to, true); }

void TME231F::showRows(const LevelReport::TTable &table)
{
    // The base fills the grid first, so the styling finds the rows in place.
    TMediaReportForm::showRows(table);
    TME218F::styleRows(View1, table, kMe231Highlight);
}

void TME231F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_Title"), m_desc.title);
    rep.setMemoText(QStringLiteral("FR_Titlesub"), TME218F::monthSpan(searched().from, searched().to, QStringLiteral("(조회월: ")));
}

TOVANEL_REGISTER_FORM(TME231F);
