/*
 * Lists the jobs of a period with their estimate, billing and outsourcing amounts and the
 * difference of the last two, and adds up each advertiser and the whole. The search button
 * completes the empty boxes, checks them and fills a filter; detailSql() turns it into one ordered
 * query, and rows() reads that once, adding the subtotal rows itself. Values are passed by
 * position, so the SELECT list, the indexes in rows() and the columns of layout() must change
 * together. The period text is kept after the search for the printed header.
 */
#include "production/reports/TR1007P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/JobRecord.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TTR1007F);

namespace {

const QString kTr1007Title = QStringLiteral("Project Check Sheet");
const QString kTr1007AllOrders = QStringLiteral("9.전체");
// The texts are also the values that the search compares: "의뢰월" selects by the month in the job
// number, the others by a date column. The first entry is the default.
const QStringList kTr1007Bases = {QStringLiteral("청구월"), QStringLiteral("정산월"), QStringLiteral("의뢰월")};

ProdReport::TDesc tr1007Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("Project Check Sheet(TR1007F)");
    d.buttons = {4, 5};
    d.layout = TR1007::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    d.reportName = QStringLiteral("TR1007FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주십시요.");
    d.noSearchWarning = true;
    d.logoPicture = QStringLiteral("FR_logo");
    d.excelTitle = kTr1007Title;
    d.excelWhen = ProdReport::TExcelWhen::Searched;
    d.excelRefusal = QStringLiteral("처리할 데이터가 없습니다. 먼저 조회 해 주세요");
    d.sessionMonth = true;
    return d;
}

LevelReport::TOutput tr1007Col(const char *alias, const char *caption, int width, bool money = false)
{
    // GJMT, for example, is exported as "견적금액", while BRNM keeps its code and shows "브랜드명" only as
    // a caption.
    const QString code = QString::fromLatin1(alias), text = QString::fromUtf8(caption);
    // The amounts and dates go to the sheet under their Korean names, the rest under their codes.
    const bool named = code != QLatin1String("CLCD") && code != QLatin1String("CLNM") && code != QLatin1String("SRT") &&
                       code != QLatin1String("BRCD") && code != QLatin1String("BRNM") && code != QLatin1String("JOBNO") &&
                       code != QLatin1String("NEYG");
    return {code, named ? text : code, text, width, money, money};
}

} // namespace

namespace TR1007 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        // rows() pushes its values in exactly this order and takes the field names from here, so a
        // column added or moved here needs the same change in both of its row lists.
        l.columns = {tr1007Col("CLCD", "CLCD", 0),         tr1007Col("CLNM", "광고주명", 130),    tr1007Col("SRT", "SRT", 0),
                     tr1007Col("BRCD", "BRCD", 0),         tr1007Col("BRNM", "브랜드명", 100),    tr1007Col("JOBNO", "JOBNO", 100),
                     tr1007Col("NEYG", "건명", 200),       tr1007Col("GJMT", "견적금액", 100, true), tr1007Col("GJDT", "견적일", 80),
                     tr1007Col("CGMT", "청구금액", 100, true), tr1007Col("CGDT", "청구일", 80), tr1007Col("WJMT", "외주금액", 100, true),
                     tr1007Col("JBDT", "지불일", 80),      tr1007Col("JSDT", "정산일", 80),       tr1007Col("NSMT", "내수금액", 100, true)};
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QString(), QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

QString detailSql(const TFilter &f, TBinds *binds)
{
    QString where;
    // A column name cannot be a bind, so basisColumn() supplies it as text, while the bounds stay
    // bound values. Order months need "yyyymm" bounds and the date columns need full dates.
    if (f.basis == QStringLiteral("의뢰월"))
        where = ProdMeasures::orderMonthBetween(QStringLiteral("j.ga_krno"));
    else
        where = QStringLiteral("j.%1 BETWEEN :p_from AND :p_to").arg(ProdMeasures::basisColumn(f.basis));
    *binds = {{":p_from", f.from}, {":p_to", f.to}};
    // Adds a condition together with its value, so that the SQL and the binds cannot drift apart.
    auto equal = [&](const QString &sql, const char *name, const QString &value) {
        where += QStringLiteral(" AND ") + sql;
        binds->push_back({QString::fromLatin1(name), value});
    };
    // "T" stands for every type, as "9" does for every order class below; neither adds a
    // condition.
    if (!f.type.isEmpty() && f.type != QLatin1String("T"))
        equal(QStringLiteral("SUBSTRING(j.ga_krno FROM 1 FOR 1) = :p_type"), ":p_type", f.type);
    if (!f.clcd.isEmpty())
        equal(QStringLiteral("j.ga_clcd = :p_clcd"), ":p_clcd", f.clcd);
    if (!f.brcd.isEmpty())
        equal(QStringLiteral("j.ga_brcd = :p_brcd"), ":p_brcd", f.brcd);
    if (!f.order.isEmpty() && f.order != QLatin1String("9"))
        equal(QStringLiteral("j.ga_jjak = :p_jjak"), ":p_jjak", f.order);
    // The estimate date is ga_gjd3 unless that is Null or empty, then ga_gjd1. Null amounts become
    // 0, which lets rows() add them directly. The outer joins keep jobs whose advertiser or brand
    // is not found, and a brand is matched by advertiser and brand code together. The sort must
    // begin with the advertiser, because rows() closes a subtotal whenever that code changes.
    return QStringLiteral("SELECT j.ga_clcd AS CLCD, a.ad_clnm AS CLNM, j.ga_brcd AS BRCD, b.br_brnm AS BRNM, j.ga_krno AS KRNO, "
                          "j.ga_desc AS NEYG, CAST(COALESCE(j.ga_gjm3, 0) AS NUMERIC(18, 0)) AS GJMT, "
                          "CASE WHEN j.ga_gjd3 IS NOT NULL AND j.ga_gjd3 <> '' THEN j.ga_gjd3 ELSE j.ga_gjd1 END AS GJDT, "
                          "CAST(COALESCE(j.ga_cgmt, 0) AS NUMERIC(18, 0)) AS CGMT, j.ga_cgdt AS CGDT, "
                          "CAST(COALESCE(j.ga_wjmt, 0) AS NUMERIC(18, 0)) AS WJMT, j.ga_jbdt AS JBDT, j.ga_jsdt AS JSDT "
                          "FROM tr110t j LEFT JOIN client a ON a.ad_clcd = j.ga_clcd "
                          "LEFT JOIN brand b ON b.br_clcd = j.ga_clcd AND b.br_brcd = j.ga_brcd "
                          "WHERE %1 ORDER BY j.ga_clcd, j.ga_brcd, j.ga_krno")
        .arg(where);
}

LevelReport::TTable rows(const TFilter &f)
{
    // The jobs come in advertiser, brand and job order; the advertiser and total rows are
    // added in one pass over them, in whole won.
    TBinds binds;
    QSqlQuery q = Db::exec(detailSql(f, &binds), binds);
    LevelReport::TTable t;
    for (const LevelReport::TOutput &o : layout().columns)
        t.fields << o.alias;
    const QString blank = QStringLiteral(" ");
    // Sums are kept as integers and turned into double only when a row is written.
    struct TSums {
        qint64 gj = 0, cg = 0, wj = 0;
    } adv, total;
    // Writes a subtotal or total row in column order, with blanks where a single job would have a
    // brand, number or date. The last value is the summed billing minus the summed outsourcing.
    auto level = [&](const QVariant &clcd, const QString &clnm, const char *srt, const QString &neyg, const TSums &s) {
        t.rows.push_back({clcd, clnm, QString::fromLatin1(srt), blank, blank, blank, neyg, double(s.gj), blank, double(s.cg), blank,
                          double(s.wj), blank, blank, double(s.cg - s.wj)});
    };
    QVariant advertiser;
    QString advName;
    bool any = false;
    // Called at each change of advertiser and once after the loop; before the first job there is
    // nothing to close, and it does nothing.
    auto closeAdvertiser = [&] {
        if (any)
            level(advertiser, advName, "2", QStringLiteral("[광고주계]"), adv);
    };
    while (Db::next(q)) {
        const QVariant clcd = q.value(0);
        // The test of any is needed because the first job may have a Null code, which could
        // otherwise pass for the still unset advertiser.
        if (!any || !LevelReport::sameCode(clcd, advertiser)) {
            closeAdvertiser();
            advertiser = clcd;
            advName.clear();
            adv = {};
            any = true;
        }
        const QString clnm = q.value(1).toString();
        // Keeps the greatest name of the group, as MAX would in SQL; a missing name reads as an
        // empty string and never replaces one already found.
        if (clnm > advName)
            advName = clnm;
        const TSums s{q.value(6).toLongLong(), q.value(8).toLongLong(), q.value(10).toLongLong()};
        // The internal amount is billing less outsourcing: 1,000,000 billed and 700,000 outsourced
        // gives 300,000, and the same job before billing shows -700,000.
        t.rows.push_back({clcd, clnm, QStringLiteral("1"), q.value(2), q.value(3), JobRecord::displayForm(q.value(4).toString()),
                          q.value(5), double(s.gj), q.value(7), double(s.cg), q.value(9), double(s.wj), q.value(11), q.value(12),
                          double(s.cg - s.wj)});
        for (TSums *sum : {&adv, &total}) {
            sum->gj += s.gj;
            sum->cg += s.cg;
            sum->wj += s.wj;
        }
    }
    // No change of code follows the last advertiser, so its subtotal is written here, ahead of the
    // total.
    closeAdvertiser();
    // Without jobs the total is left out as well, so the grid stays empty and the search can
    // report that nothing was found.
    if (any)
        level(QStringLiteral("zzzzz"), blank, "3", QStringLiteral("[전 체 계]"), total);
    return t;
}

} // namespace TR1007

TTR1007F::TTR1007F(QWidget *parent) : TProdReportForm(tr1007Desc(), parent)
{
    addLabel(QStringLiteral("기준월"));
    ac_kubn = addChoice("ac_kubn", kTr1007Bases, kTr1007Bases.front());
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addType("ac_tpcd");
    addLabel(QStringLiteral("수주구분"));
    // The order classes arrive as one text separated by carriage returns; empty parts are dropped
    // so that they make no blank choices.
    QStringList orders = TTraffic::Get_sjkb_view(QString()).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    orders << kTr1007AllOrders;
    ac_upkb = addChoice("ac_upkb", orders, QString());
    // The box starts empty and is filled with the "all" entry when it gets the focus, or by the
    // search if it never did.
    ac_upkb->installEventFilter(this);
    addPeriod(QStringLiteral("년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("광고주명"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("브랜드명"));
    // The brand pair is given the advertiser box, which therefore has to exist already.
    addBrandPair(&ac_brcd, &ac_brnm, ac_clcd, nullptr, 3, true);
    finishSetup();
}

bool TTR1007F::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_upkb && event->type() == QEvent::FocusIn && ac_upkb->currentText().isEmpty())
        ac_upkb->setCurrentText(kTr1007AllOrders);
    // The event goes on to the base form in either case, so the box still handles its focus
    // normally.
    return TProdReportForm::eventFilter(watched, event);
}

void TTR1007F::ProBTNClick()
{
    fillEmptyPeriod();
    // Brands are looked up within an advertiser, so a brand code alone is refused before any
    // search.
    if (ac_clcd->text().trimmed().isEmpty() && !ac_brcd->text().trimmed().isEmpty()) {
        TfrmRs::DevMsg(QStringLiteral("광고주코드없이 브랜드코드만 선택 할 수 없습니다. !!!"), QStringLiteral("안내메시지"));
        ac_clcd->setFocus();
        return;
    }
    if (ac_tpcd->currentText().isEmpty())
        ac_tpcd->setEditText(QStringLiteral("T.전체"));
    // Typed text outside the three choices falls back to the billing month, so detailSql() only
    // gets a basis it has a condition for.
    if (!kTr1007Bases.contains(ac_kubn->currentText()))
        ac_kubn->setCurrentText(kTr1007Bases.front());
    if (ac_upkb->currentText().isEmpty())
        ac_upkb->setCurrentText(kTr1007AllOrders);
    TR1007::TFilter f;
    f.basis = ac_kubn->currentText();
    if (!typedBounds(f.basis == QStringLiteral("의뢰월"), &f.from, &f.to))
        return;
    // Only the first character counts: "T.전체" gives "T" and, for the order class, "9.전체" gives
    // "9", both meaning no restriction.
    f.type = ac_tpcd->currentText().left(1);
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    f.order = ac_upkb->currentText().left(1);
    showTable(TR1007::rows(f));
    m_period = QStringLiteral("(%1:%2)")
                   .arg(f.basis, periodSpan());
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

void TTR1007F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), kTr1007Title);
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
}
