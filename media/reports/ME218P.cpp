/*
 * Turns the placements of a period into a cross-tab with two rows per key, ad cost above
 * commission, and one column per medium kind. crossTab has the database sum per key and kind
 * column, gathers those lines into cents per key, and only then writes the row pairs and the
 * closing total. The form passes it just the two months; showRows colours the result and
 * fillReport adds the approval block and the period. The order in kMe218Kinds is the index into
 * the sums and must agree with the positions crossTab writes.
 */
#include "media/reports/ME218P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFuncApproval.h"
#include "core/PublicFuncMoney.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"
#include "media/reports/MediaListPrint.h"

#include <QMap>
#include <array>

using namespace MediaReport;

namespace {

// The kind columns in their order; the total columns stand among them.
const QStringList kMe218Kinds = {"TV", "RD", "NP", "MG", "CA", "IT", "OD", "IP", "DT", "AOR"};
// TV, RD, NP and MG are left out: their money stands out through BCSUM and PRSUM instead.
const QStringList kMe218Highlight = {"TOTAL", "BCSUM", "PRSUM", "CA", "IT", "OD", "IP", "DT", "AOR"};

// The column a placement row adds to; Null for a sub-kind that no column counts (the row
// still gives its advertiser a pair of rows).
QString me218Column(const MediaRecord::TMediaTable &t)
{
    using MediaRecord::TMediaKind;
    // The texts must be spelled as in kMe218Kinds, because crossTab finds the column by searching
    // that list. The casts give each union branch the same type. A CASE without ELSE yields NULL,
    // for example for a CATV row whose ca_mekb is not '1'.
    switch (t.kind) {
    case TMediaKind::Broadcast: return QStringLiteral("CAST(CASE bm_mekb WHEN '1' THEN 'TV' WHEN '2' THEN 'RD' END AS VARCHAR(3))");
    case TMediaKind::Print: return QStringLiteral("CAST(CASE pm_ingu WHEN '1' THEN 'NP' WHEN '2' THEN 'MG' END AS VARCHAR(3))");
    case TMediaKind::Catv: return QStringLiteral("CAST(CASE WHEN ca_mekb = '1' THEN 'CA' END AS VARCHAR(3))");
    case TMediaKind::Internet: return QStringLiteral("CAST('IT' AS VARCHAR(3))");
    case TMediaKind::Outdoor: return QStringLiteral("CAST('OD' AS VARCHAR(3))");
    case TMediaKind::Iptv: return QStringLiteral("CAST('IP' AS VARCHAR(3))");
    case TMediaKind::Digital: return QStringLiteral("CAST('DT' AS VARCHAR(3))");
    case TMediaKind::Aor: return QStringLiteral("CAST('AOR' AS VARCHAR(3))");
    }
    return {};
}

// Exact sums of stored amounts, in cents.
struct TMe218Sums {
    // A place in either array is the position in kMe218Kinds, so the size 10 has to follow the
    // length of that list. The braces start the sums at zero.
    std::array<std::int64_t, 10> amnt{}, susu{};
    void add(int kind, double a, double s)
    {
        // kind must be 0 to 9; the caller drops the -1 of an unknown column before it gets here.
        // Adding in whole cents avoids the drift that repeated addition of doubles would bring.
        amnt[size_t(kind)] += TMoney::toCents(a);
        susu[size_t(kind)] += TMoney::toCents(s);
    }
    void add(const TMe218Sums &o)
    {
        for (size_t i = 0; i < 10; ++i) {
            amnt[i] += o.amnt[i];
            susu[i] += o.susu[i];
        }
    }
};

// Keeps the fraction: 1030 cents give 10.3 won.
double me218Won(std::int64_t cents) { return double(cents) / 100.0; }
// Rounds after the cents are added: 1030 + 1030 cents are 20.6 won and give 21, where two values
// rounded first would give 20.
double me218Nearest(std::int64_t cents) { return TMoney::round(me218Won(cents), TRound::HalfUp); }

} // namespace

LevelReport::TTable TME218F::crossTab(const QString &from, const QString &to, bool perTeam)
{
    using MediaRecord::TMediaKind;
    TFilter f;
    // kinds has one place per kind name, empty where a kind is not ticked. Filling place 0 alone
    // has to bring in every kind, since the columns run from TV to AOR.
    f.kinds = QStringList(MediaChoice::kindNames().size(), QString());
    f.kinds[0] = MediaChoice::kindNames().at(0);
    f.from = from;
    f.to = to;
    TMemberRule rule;
    // Only "col" is answered here. The empty string for the other roles leaves their expressions
    // to unionSql.
    rule.role = [](const MediaRecord::TMediaTable &t, const QString &role) -> QString {
        return role == QLatin1String("col") ? me218Column(t) : QString();
    };
    // A broadcast row is not tested for execution, only for an empty or NULL bm_dmba. AOR rows get
    // no condition at all.
    rule.condition = [](const MediaRecord::TMediaTable &t) -> QString {
        if (t.kind == TMediaKind::Broadcast)
            return QStringLiteral("COALESCE(bm_dmba, '') = ''");
        if (t.kind == TMediaKind::Aor)
            return {};
        // An empty execution kind does not count as executed here.
        return t.col(QStringLiteral("exec")) + QStringLiteral(" = '집행'");
    };
    TBinds binds;
    const QString members = unionSql(f, {"bncd", "tmcd", "clcd", "col", "amnt", "susu"}, &binds, rule);
    // The two key lists name the same columns, once for the inner grouping and once for the outer
    // select and order. A key added to one is needed in the other.
    const QString keys = perTeam ? QStringLiteral("u.BNCD, u.TMCD, u.CLCD") : QStringLiteral("u.CLCD");
    const QString outerKeys = perTeam ? QStringLiteral("g.BNCD, g.TMCD, g.CLCD") : QStringLiteral("g.CLCD");
    // The inner select leaves one line per key and kind column, plus one with a NULL COL where a
    // key has uncounted sub-kinds. Ordering by the keys puts the lines of a key next to each
    // other, which the loop below depends on. The joins only add names, so a key without a name
    // keeps its amounts.
    const QString sql =
        QStringLiteral("SELECT %1, g.COL, g.AMNT, g.SUSU, c.ad_clnm AS CLNM%2 FROM ("
                       "SELECT %3, u.COL, SUM(COALESCE(u.AMNT, 0)) AS AMNT, SUM(COALESCE(u.SUSU, 0)) AS SUSU "
                       "FROM (%4) u GROUP BY %3, u.COL) g "
                       "LEFT JOIN client c ON c.ad_clcd = g.CLCD%5 ORDER BY %1, g.COL")
            .arg(outerKeys, perTeam ? QStringLiteral(", t.pe_tmnm AS TMNM") : QString(), keys, members,
                 perTeam ? QStringLiteral(" LEFT JOIN pe201t t ON t.pe_bncd = g.BNCD AND t.pe_tmcd = g.TMCD") : QString());
    const LevelReport::TTable g = LevelReport::run(sql, binds, {QStringLiteral("AMNT"), QStringLiteral("SUSU")});

    // One pair of rows per key, in the order read; the pair of every key together last.
    struct TKey {
        QVariantList key;
        QString clnm, tmnm;
        TMe218Sums sums;
    };
    std::vector<TKey> keysRead;
    TMe218Sums all;
    // A line is compared with the last key read only. If equal keys were not adjacent, one
    // advertiser would come out as several pairs.
    for (int r = 0; r < g.rowCount(); ++r) {
        QVariantList key{g.value(r, "CLCD")};
        if (perTeam)
            key = QVariantList{g.value(r, "BNCD"), g.value(r, "TMCD"), key.front()};
        if (keysRead.empty() || !LevelReport::sameCodes(keysRead.back().key, key))
            keysRead.push_back({key, g.value(r, "CLNM").toString(), perTeam ? g.value(r, "TMNM").toString() : QString(), {}});
        // A NULL COL reads as an empty text and gives -1. The key has been added by then, so an
        // advertiser with nothing but uncounted rows still appears, with zeros.
        const int kind = kMe218Kinds.indexOf(g.value(r, "COL").toString());
        if (kind >= 0)
            keysRead.back().sums.add(kind, g.value(r, "AMNT").toDouble(), g.value(r, "SUSU").toDouble());
    }
    // The grand total adds the unrounded cents of the keys, so it can differ by some won from the
    // sum of the rounded totals shown above it.
    for (const TKey &k : keysRead)
        all.add(k.sums);

    LevelReport::TTable t;
    // The field order here must match the order in which pair appends its values: three leading
    // fields per team, then seventeen common ones.
    if (perTeam)
        t.fields << "BNCD" << "TMCD" << "TMNM";
    t.fields << "CLCD" << "CLNM" << "KUBN" << "TOTAL" << "TV" << "RD" << "BCSUM" << "NP" << "MG" << "PRSUM" << "CA" << "IT"
             << "OD" << "IP" << "DT" << "AOR" << "LVL";
    // Writes the ad cost row, then the commission row. With TV 1000 and RD 500 the first reads
    // TOTAL 1500, TV 1000, RD 500, BCSUM 1500. LVL is 1 for ad cost and 2 for commission, but 3 on
    // both rows of the total pair, and the grid colours go by it.
    auto pair = [&](const QStringList &lead, const QString &clcd, const QString &clnm, const TMe218Sums &s, bool total) {
        for (int which = 0; which < 2; ++which) {
            const auto &v = which == 0 ? s.amnt : s.susu;
            auto won = [&](int i) { return QVariant(me218Won(v[size_t(i)])); };
            std::int64_t sumAll = 0;
            for (std::int64_t c : v)
                sumAll += c;
            QVariantList row;
            for (const QString &l : lead)
                row << l;
            row << clcd << clnm << (which == 0 ? QStringLiteral("광고비") : QStringLiteral("수수료")) << me218Nearest(sumAll)
                << won(0) << won(1) << me218Nearest(v[0] + v[1]) << won(2) << won(3) << me218Nearest(v[2] + v[3]) << won(4)
                << won(5) << won(6) << won(7) << won(8) << won(9)
                << (total ? QStringLiteral("3") : which == 0 ? QStringLiteral("1") : QStringLiteral("2"));
            t.rows.push_back(row);
        }
    };
    for (const TKey &k : keysRead)
        pair(perTeam ? QStringList{k.key.at(0).toString(), k.key.at(1).toString(), k.tmnm} : QStringList{}, k.key.back().toString(), k.clnm, k.sums, false);
    // Without keys even the total pair is left out, so an empty period gives a table with fields
    // but no rows. Z codes stand where the other pairs have real codes.
    if (!keysRead.empty())
        pair(perTeam ? QStringList{QStringLiteral("ZZZZ"), QStringLiteral("ZZZZ"), QString()} : QStringList{},
             QStringLiteral("ZZZZZ"), QStringLiteral("전체계"), all, true);
    return t;
}

QList<LevelReport::TOutput> TME218F::kindOutputs()
{
    // Each entry gives the alias in the cross-tab first and the column name second. The two differ
    // for the totals: BCSUM is named 전파계.
    QList<LevelReport::TOutput> o;
    auto money = [&](const char *alias, const char *name, const char *caption) {
        o << LevelReport::TOutput{QLatin1String(alias), QString::fromUtf8(name), QString::fromUtf8(caption), 100, true, false};
    };
    money("TOTAL", "합계", "합계");
    money("TV", "TV", "TV");
    money("RD", "RD", "RD");
    money("BCSUM", "전파계", "전파계");
    money("NP", "NP", "신문");
    money("MG", "MG", "잡지");
    money("PRSUM", "인쇄계", "인쇄계");
    money("CA", "CA", "CATV");
    money("IT", "IT", "인터넷");
    money("OD", "OD", "옥외");
    money("IP", "IP", "IPTV");
    money("DT", "DT", "디지털");
    money("AOR", "AOR", "AOR");
    return o;
}

QList<std::pair<QString, QString>> TME218F::kindCaptions()
{
    // The second text is the column name from kindOutputs, not the alias there, so a name changed
    // in one list must change in the other. Both lists keep the same order.
    return {{"합계", "합계"}, {"TV", "TV"},   {"Radio", "RD"}, {"전파계", "전파계"}, {"신문", "NP"},  {"잡지", "MG"}, {"인쇄계", "인쇄계"},
            {"CATV", "CA"}, {"인터넷", "IT"}, {"옥외", "OD"},  {"I PTV", "IP"},   {"디지털", "DT"}, {"AOR", "AOR"}};
}

void TME218F::styleRows(TGridView *view, const LevelReport::TTable &table, const QStringList &highlighted)
{
    // The highlighted kind columns stand out on the amount rows; the commission and total
    // rows keep their level colour across.
    QList<int> cols;
    // Column positions are looked up once before the rows are walked. A name the view lacks is
    // expected as a negative index and skipped below.
    for (const QString &f : highlighted)
        cols << view->columnIndex(f);
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.value(r, "LVL").toString() == QLatin1String("1"))
            for (int c : cols)
                if (c >= 0)
                    view->setCellStyle(r, c, QStringLiteral("GridSelect"));
}

QString TME218F::monthSpan(const QString &from, const QString &to, const QString &lead)
{
    // Cuts six-digit months, so 202401 becomes 2024.01. Only the closing bracket is added here;
    // the lead has to bring the opening one.
    return lead + from.left(4) + QLatin1Char('.') + from.mid(4, 2) + QLatin1Char('~') + to.left(4) + QLatin1Char('.') + to.mid(4, 2) +
           QLatin1Char(')');
}

MediaReport::TDesc TME218F::desc()
{
    TDesc d;
    d.caption = QStringLiteral("광고주별 광고료수수료 조회(ME218F)");
    d.title = QStringLiteral("광고주별 광고료 및 수수료");
    d.excelTitle = QStringLiteral("광고주별 광고료수수료 조회 현황");
    d.layoutStamp = QStringLiteral("20191021");
    d.reportName = QStringLiteral("ME218FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주세요.");
    d.noRowsMessage = QStringLiteral("처리할 내용이 없습니다.");
    d.design = &TME218F::design;
    // crossTab receives nothing but the two months, so these other filters could not change the
    // result and are switched off.
    d.kindList = false;
    d.target = false;
    d.advertiser = false;
    d.mediaCodes = false;
    d.preset = true;
    d.firstFocus = QStringLiteral("S_select");
    LevelReport::TLayout &l = d.layout;
    l.columns = {{"CLCD", "CLCD", {}, 0}, {"CLNM", "CLNM", QStringLiteral("광고주명"), 160}, {"KUBN", "KUBN", QStringLiteral("구분"), 60}};
    l.columns << kindOutputs() << LevelReport::TOutput{"LVL", "LVL", {}, 0};
    l.levelAlias = QStringLiteral("LVL");
    // Only the commission rows and the total pair have a level colour. The ad cost rows, level 1,
    // are marked cell by cell in styleRows.
    l.colourCodes = {QStringLiteral("2"), QStringLiteral("3")};
    return d;
}

void TME218F::design(TReport &rep)
{
    MediaListPrint::TDesign d;
    d.name = QStringLiteral("ME218FR");
    d.approval = true;
    d.columns = {{QStringLiteral("광고주명"), QStringLiteral("CLNM"), 15}, {QStringLiteral("구분"), QStringLiteral("KUBN"), 6, false, true}};
    // The printed columns follow kindCaptions, so a kind added there reaches the paper without a
    // change here.
    for (const auto &[caption, field] : kindCaptions())
        d.columns << MediaListPrint::TColumn{caption, field, 7, true};
    MediaListPrint::build(rep, d);
}

TME218F::TME218F(QWidget *parent) : TMediaReportForm(desc(), parent)
{
    // An advertiser's name spans its two rows.
    View1->columnRef(View1->columnIndex(QStringLiteral("CLNM"))).merge = true;
    View1->columnRef(View1->columnIndex(QStringLiteral("KUBN"))).alignment = Qt::AlignCenter;
    View1->columnsChanged();
    finishSetup();
}

LevelReport::TTable TME218F::rows(const MediaReport::TFilter &filter) { return crossTab(filter.from, filter.to, false); }

void TME218F::showRows(const LevelReport::TTable &table)
{
    // The base has to fill the grid first, because styleRows sets styles by row number and takes
    // row r of the table to be row r of the view.
    TMediaReportForm::showRows(table);
    styleRows(View1, table, kMe218Highlight);
}

void TME218F::fillReport(TReport &rep)
{
    TPublicFUNC_Approval::Set_FRFm_ApprovalR(rep, QStringLiteral("51"), 994, 0);
    // The months come from the search that made the rows, so the heading matches the printed
    // figures even if the inputs have been changed since.
    rep.setMemoText(QStringLiteral("FR_titleSub"), monthSpan(searched().from, searched().to, QStringLiteral("(조회월 : ")));
}

TOVANEL_REGISTER_FORM(TME218F);
