/*
 * Sums the job table by advertiser and month in SQL and adds the subtotal and total rows in C++
 * while reading the result once. A click on search turns the form's fields into a filter, rows()
 * runs the statement of detailSql() and the finished table goes to the grid. The same click stores
 * the header texts, and fillReport() prints those instead of reading the fields again. The
 * subtotals depend on the order in which the statement returns its rows.
 */
#include "production/reports/TR1011P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TTR1011F);

namespace {

// One title for both the Excel sheet and the FR_title memo of the printed report.
const QString kMonthlyTitle = QStringLiteral("광고주별 월별 실적");

ProdReport::TDesc monthlyDesc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("광고주별월별실적(TR1011F)");
    d.buttons = {4, 5};
    d.layout = TR1011::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    d.reportName = QStringLiteral("TR1011FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 하셔야 합니다.!!");
    d.excelTitle = kMonthlyTitle;
    return d;
}

} // namespace

namespace TR1011 {

const LevelReport::TLayout &layout()
{
    // Built on the first call and shared by reference afterwards, so a change to the columns shows
    // in every user of the layout.
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        // The amounts show a zero as "0", the rate a negative as "-".
        const QString money = QStringLiteral(",##0"), rate = QStringLiteral(",##0.##;-");
        l.columns = {
            {QStringLiteral("CLCD"), QStringLiteral("CLCD"), QStringLiteral("광고주"), 60},
            {QStringLiteral("CLNM"), QStringLiteral("CLNM"), QStringLiteral("광고주명"), 160},
            {QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0},
            {QStringLiteral("CGDT"), QStringLiteral("CGDT"), QStringLiteral("청구/정산"), 80},
            {QStringLiteral("CGMT"), QStringLiteral("CGMT"), QStringLiteral("청구금액"), 110, true, true, {}, money},
            {QStringLiteral("WJMT"), QStringLiteral("WJMT"), QStringLiteral("외주금액"), 110, true, true, {}, money},
            {QStringLiteral("NSMT"), QStringLiteral("NSMT"), QStringLiteral("내수금액"), 110, true, true, {}, money},
            {QStringLiteral("NSYL"), QStringLiteral("NSYL"), QStringLiteral("내수율"), 70, false, false, {}, rate},
        };
        l.levelAlias = QStringLiteral("SRT");
        // Codes 2 and 3 are the subtotal and total rows that rows() writes; month rows, code 1,
        // are left out.
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

QString detailSql(const TFilter &f, TBinds *binds)
{
    // A column name cannot be a bound parameter, so it goes into the statement as text, while the
    // period and the advertiser are bound.
    const QString basis = ProdMeasures::basisColumn(f.basis);
    // The first 7 characters of the date are its month: "2024-03-15" is counted in "2024-03". The
    // dates compare as text, so an upper bound of "2024-02-31" still takes in the whole of
    // February. The left join keeps jobs whose advertiser has no client record.
    QString sql = QStringLiteral("SELECT ga_clcd AS CLCD, MAX(ad_clnm) AS CLNM, SUBSTRING(%1 FROM 1 FOR 7) AS CGDT, "
                                 "CAST(SUM(COALESCE(ga_cgmt, 0)) AS NUMERIC(18, 0)) AS CGMT, "
                                 "CAST(SUM(COALESCE(ga_wjmt, 0)) AS NUMERIC(18, 0)) AS WJMT "
                                 "FROM tr110t LEFT JOIN client ON ga_clcd = ad_clcd "
                                 "WHERE %1 BETWEEN :p_from AND :p_to")
                      .arg(basis);
    *binds = {{":p_from", f.from}, {":p_to", f.to}};
    if (!f.clcd.isEmpty()) {
        sql += QStringLiteral(" AND ga_clcd = :p_clcd");
        binds->push_back({":p_clcd", f.clcd});
    }
    // rows() needs this order: months of one advertiser that were not adjacent would give it
    // several subtotals.
    return sql + QStringLiteral(" GROUP BY ga_clcd, SUBSTRING(%1 FROM 1 FOR 7) ORDER BY 1, 3").arg(basis);
}

LevelReport::TTable rows(const TFilter &f)
{
    // The month rows come from the database in advertiser and month order; the advertiser
    // and total rows are added in one pass over them, in whole won.
    TBinds binds;
    const QString sql = detailSql(f, &binds);

    LevelReport::TTable t;
    t.fields = {QStringLiteral("CLCD"), QStringLiteral("CLNM"), QStringLiteral("SRT"), QStringLiteral("CGDT"),
                QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("NSMT"), QStringLiteral("NSYL")};
    // Internal revenue is billing less outsourcing, so 300 and 110 give 190. When rate() returns
    // no value the row gets 0.0. The sums stay whole numbers until they are stored here as
    // doubles.
    auto add = [&t](const QVariant &clcd, const QString &clnm, const char *srt, const QString &cgdt, qint64 b, qint64 w) {
        const std::optional<double> r = ProdMeasures::rate(ProdMeasures::TRateRule::Internal, b, w);
        t.rows.push_back({clcd, clnm, QString::fromLatin1(srt), cgdt, double(b), double(w), double(b - w), r ? *r : 0.0});
    };
    QSqlQuery q = Db::exec(sql, binds);
    qint64 totalB = 0, totalW = 0, advB = 0, advW = 0;
    QVariant adv;
    QString advName;
    bool any = false;
    // Does nothing before the first month row, when there is no advertiser to close yet.
    auto closeAdvertiser = [&] {
        if (any)
            add(adv, advName, "2", QStringLiteral("[광고주계]"), advB, advW);
    };
    // Months of 100/60 and 200/50 for one advertiser and 50/50 for the next give two month rows, a
    // subtotal of 300/110, one month row, a subtotal of 50/50 and a total of 350/160.
    while (Db::next(q)) {
        const QVariant clcd = q.value(0);
        if (!any || !LevelReport::sameCode(clcd, adv)) {
            closeAdvertiser();
            adv = clcd;
            advName.clear();
            advB = advW = 0;
            any = true;
        }
        const QString name = q.value(1).toString();
        // The months of an advertiser can carry different names; the subtotal takes the greatest,
        // and an empty name never replaces a filled one.
        if (name > advName)
            advName = name;
        const qint64 b = q.value(3).toLongLong(), w = q.value(4).toLongLong();
        add(clcd, name, "1", q.value(2).toString(), b, w);
        advB += b;
        advW += w;
        totalB += b;
        totalW += w;
    }
    // The last advertiser has no following row to trigger its subtotal, so it is closed here,
    // before the total.
    closeAdvertiser();
    add(QStringLiteral("ZZZZZ"), QStringLiteral(" "), "3", QStringLiteral("[전 체 계]"), totalB, totalW);
    return t;
}

} // namespace TR1011

TTR1011F::TTR1011F(QWidget *parent) : TProdReportForm(monthlyDesc(), parent)
{
    addLabel(QStringLiteral("구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("정산월"));
    addPeriod(QStringLiteral("년월"));
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    finishSetup();
}

void TTR1011F::ProBTNClick()
{
    TR1011::TFilter f;
    if (!period(&f.from, &f.to))
        return;
    // An emptied choice counts as the billing month, although the form opens on the settlement
    // month. It is set before the filter and the header read it.
    if (ac_kubn->currentText().isEmpty())
        ac_kubn->setCurrentText(QStringLiteral("청구월"));
    f.basis = ac_kubn->currentText();
    f.clcd = ac_clcd->text().trimmed();
    showTable(TR1011::rows(f));
    // Set once the new rows are shown; a refused period returns earlier and leaves the header of
    // the last search.
    m_searched = f;
    m_basisText = ac_kubn->currentText();
    m_clientName = ac_clnm->text();
    m_period = QStringLiteral("(%1: %2)")
                   .arg(m_basisText, periodSpan());
}

void TTR1011F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), kMonthlyTitle);
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    // An empty advertiser name is printed as all advertisers.
    rep.setMemoText(QStringLiteral("FR_upjong"),
                    QStringLiteral("조회광고주: ") + (m_clientName.isEmpty() ? QStringLiteral("전체광고주") : m_clientName));
}
