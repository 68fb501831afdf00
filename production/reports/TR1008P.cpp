/*
 * Shows two kinds of payment on jobs, advance (선지급) and provisional (가지급), each with its own
 * query, layout and grid. Advance payments go from advanceSql() through advanceRows() to View1 and
 * are held by the base form; provisional ones go from provisionalSql() through provisionalRows()
 * to View2, and this form keeps their table, open flag and period itself. The choice in ac_shku
 * decides which side a search, an export or a printout works on, and with any other text these do
 * nothing. A search replaces only its own kind's result, while changing the choice discards both.
 */
#include "production/reports/TR1008P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "core/report/ReportLogo.h"
#include "production/JobRecord.h"
#include "production/reports/ProdMeasures.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TTR1008F);

namespace {

// These texts are the choices in ac_shku and also what each action compares the current text with.
const QString kTr1008Advance = QStringLiteral("선지급조회");
const QString kTr1008Provisional = QStringLiteral("가지급조회");
const QString kTr1008NotSearched = QStringLiteral("먼저 조회를 하십시요");

ProdReport::TDesc tr1008Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("가지급선지급조회(TR1008F)");
    d.buttons = {4, 5};
    // The base form knows only the advance layout; the provisional one is given to View2 in the
    // constructor.
    d.layout = TR1008::advanceLayout();
    d.firstFocus = QStringLiteral("ac_shku");
    d.reportName = QStringLiteral("TR1008FR");
    d.logoPicture = QStringLiteral("FlogoA");
    d.excelTitle = QStringLiteral("선지급조회내역");
    d.sessionMonth = true;
    return d;
}

// The amounts go to the printout under their Korean names, the other columns under their codes.
LevelReport::TOutput tr1008Col(const char *alias, const char *caption, int width, bool money = false)
{
    const QString code = QString::fromLatin1(alias), text = QString::fromUtf8(caption);
    // AMNT, for example, is passed on as "지급액", while CLNM stays "CLNM" and shows "광고주명" only as
    // its caption.
    return {code, money ? text : code, text, width, money, money};
}

// The period condition of both kinds by the basis; only these column names reach the SQL.
QString tr1008Period(const TR1008::TFilter &f, const QString &krno, const QString &paid, TBinds *binds)
{
    *binds = {{":p_from", f.from}, {":p_to", f.to}};
    // The bounds must be "yyyymm" here; ProBTNClick() makes the same comparison when it asks for
    // them.
    if (f.basis == QStringLiteral("의뢰월"))
        return ProdMeasures::orderMonthBetween(krno);
    // Only this basis takes the unbilled tick into account. A payment whose job is not found has a
    // Null billing date through the outer join, so it counts as unbilled here.
    if (f.basis == QStringLiteral("지급월"))
        return QStringLiteral("%1 BETWEEN :p_from AND :p_to").arg(paid) +
               (f.unbilled ? QStringLiteral(" AND (j.ga_cgdt IS NULL OR j.ga_cgdt = '')") : QString());
    // Any other basis selects by billing date, which leaves out unbilled jobs and payments without
    // a job.
    return QStringLiteral("j.ga_cgdt BETWEEN :p_from AND :p_to");
}

QString tr1008Receipt(const QVariant &date, const QVariant &segm)
{
    // A receipt flag of "1" shows the date with a star, such as "2024-03-15*"; any other flag,
    // Null included, shows a blank.
    return segm.toString() == QLatin1String("1") ? date.toString() + QLatin1Char('*') : QStringLiteral(" ");
}

} // namespace

namespace TR1008 {

const LevelReport::TLayout &advanceLayout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        // advanceRows() fills these sixteen columns by position, in its payment rows and in its
        // level rows alike.
        l.columns = {tr1008Col("SNGB", "종류", 60),       tr1008Col("JOBNO", "JOBNO", 100),   tr1008Col("CLCD", "CLCD", 0),
                     tr1008Col("CLNM", "광고주명", 120),  tr1008Col("SRT", "SRT", 0),         tr1008Col("NEYG", "건명", 180),
                     tr1008Col("HMCD", "HMCD", 0),        tr1008Col("HMNM", "항목명", 90),     tr1008Col("GNNM", "지급내용", 140),
                     tr1008Col("WJCD", "WJCD", 0),        tr1008Col("WJNM", "외주처명", 120),  tr1008Col("AMNT", "지급액", 100, true),
                     tr1008Col("VAMT", "부가세", 90, true), tr1008Col("TAMT", "지급액계", 100, true),
                     tr1008Col("CLDT", "출금일", 80),     tr1008Col("SURY", "계산서수령", 90)};
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QString(), QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

const LevelReport::TLayout &provisionalLayout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        // CLDT holds the payment date on a payment row and the settlement date on a settlement
        // row. The order is that of the two row lists in provisionalRows().
        l.columns = {tr1008Col("JOBNO", "JOBNO", 100),    tr1008Col("KUBN", "구분", 60),       tr1008Col("CLCD", "CLCD", 0),
                     tr1008Col("CLNM", "광고주명", 120),  tr1008Col("SRT", "SRT", 0),         tr1008Col("NEYG", "건명", 180),
                     tr1008Col("HMCD", "HMCD", 0),        tr1008Col("HMNM", "항목명", 90),     tr1008Col("GNNM", "지급내용", 140),
                     tr1008Col("WJCD", "WJCD", 0),        tr1008Col("WJNM", "외주처명", 120),  tr1008Col("CLDT", "지급정산", 80),
                     tr1008Col("CLMT", "가지급액", 100, true), tr1008Col("JSMT", "정산금액", 100, true),
                     tr1008Col("VAMT", "부가세", 90, true), tr1008Col("TAMT", "정산액계", 100, true),
                     tr1008Col("SURY", "세금계산서", 90), tr1008Col("AB", "AB", 0)};
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QString(), QStringLiteral("2"), QStringLiteral("3")};
        // The footer adds up the payments and the settlements, not the job rows.
        l.footerAlias = QStringLiteral("SRT");
        l.footerCodes = {QStringLiteral("3")};
        // Makes footerCodes a list of rows to leave out. If job rows counted too, a single payment
        // of 500,000 would appear in the footer as 1,000,000.
        l.footerExcept = true;
        return l;
    }();
    return l;
}

QString advanceSql(const TFilter &f, TBinds *binds)
{
    // The client table serves twice, as a for the advertiser and v for the vendor. The sort starts
    // with the advertiser because advanceRows() closes a subtotal when that code changes.
    // tr1008Period() supplies the condition and fills the binds that belong to it.
    return QStringLiteral("SELECT p.jb_krno AS KRNO, j.ga_clcd AS CLCD, a.ad_clnm AS CLNM, j.ga_desc AS NEYG, p.jb_hmcd AS HMCD, "
                          "i.cd_des2 AS HMNM, p.jb_gnnm AS GNNM, p.jb_clcd AS WJCD, v.ad_clnm AS WJNM, "
                          "CAST(COALESCE(p.jb_amnt, 0) AS NUMERIC(18, 0)) AS AMNT, CAST(COALESCE(p.jb_vamt, 0) AS NUMERIC(18, 0)) AS VAMT, "
                          "p.jb_cldt AS CLDT, p.jb_segm AS SEGM "
                          "FROM tr170t p LEFT JOIN tr110t j ON j.ga_krno = p.jb_krno LEFT JOIN client a ON a.ad_clcd = j.ga_clcd "
                          "LEFT JOIN client v ON v.ad_clcd = p.jb_clcd LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = p.jb_hmcd "
                          "WHERE %1 ORDER BY j.ga_clcd, p.jb_krno, p.jb_clcd, p.jb_hmcd, p.jb_hmno")
        .arg(tr1008Period(f, QStringLiteral("p.jb_krno"), QStringLiteral("p.jb_cldt"), binds));
}

// The sort starts with the job, not the advertiser, because provisionalRows() totals per job. By
// payment month, ga_cldt is the date tested for settlements too, although their rows show ga_jsdt.
// Lines of any other ga_kubn are left out.
QString provisionalSql(const TFilter &f, TBinds *binds)
{
    // A job's provisional payments ("2") come before its settlements ("1").
    return QStringLiteral("SELECT p.ga_krno AS KRNO, p.ga_kubn AS KUBN, j.ga_clcd AS CLCD, a.ad_clnm AS CLNM, j.ga_desc AS NEYG, "
                          "p.ga_hmcd AS HMCD, i.cd_des2 AS HMNM, p.ga_gnnm AS GNNM, p.ga_clcd AS WJCD, v.ad_clnm AS WJNM, "
                          "p.ga_cldt AS CLDT, p.ga_jsdt AS JSDT, CAST(COALESCE(p.ga_clmt, 0) AS NUMERIC(18, 0)) AS CLMT, "
                          "CAST(COALESCE(p.ga_jsmt, 0) AS NUMERIC(18, 0)) AS JSMT, CAST(COALESCE(p.ga_vamt, 0) AS NUMERIC(18, 0)) AS VAMT, "
                          "p.ga_segm AS SEGM "
                          "FROM tr160t p LEFT JOIN tr110t j ON j.ga_krno = p.ga_krno LEFT JOIN client a ON a.ad_clcd = j.ga_clcd "
                          "LEFT JOIN client v ON v.ad_clcd = p.ga_clcd LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = p.ga_hmcd "
                          "WHERE p.ga_kubn IN ('1', '2') AND %1 ORDER BY p.ga_krno, p.ga_kubn DESC, p.ga_hmcd, p.ga_hmno, p.ga_revn")
        .arg(tr1008Period(f, QStringLiteral("p.ga_krno"), QStringLiteral("p.ga_cldt"), binds));
}

LevelReport::TTable advanceRows(const TFilter &f)
{
    // The payments come in advertiser and job order; the advertiser and total rows are
    // added in one pass over them, in whole won.
    TBinds binds;
    QSqlQuery q = Db::exec(advanceSql(f, &binds), binds);
    LevelReport::TTable t;
    for (const LevelReport::TOutput &o : advanceLayout().columns)
        t.fields << o.alias;
    const QString blank = QStringLiteral(" "), kind = QStringLiteral("선지급");
    // Writes a subtotal or total row: the job, item and vendor columns are blank, and the third
    // amount is the payment plus its tax.
    auto level = [&](const QVariant &clcd, const QString &clnm, const char *srt, const QString &neyg, qint64 amnt, qint64 vamt) {
        t.rows.push_back({kind, blank, clcd, clnm, QString::fromLatin1(srt), neyg, blank, blank, blank, blank, blank, double(amnt),
                          double(vamt), double(amnt + vamt), blank, blank});
    };
    qint64 totalA = 0, totalV = 0, advA = 0, advV = 0;
    QVariant adv;
    QString advName;
    bool any = false;
    // Writes the subtotal of the advertiser just finished; before the first payment there is none,
    // and it does nothing.
    auto closeAdvertiser = [&] {
        if (any)
            level(adv, advName, "2", QStringLiteral("      [광고주계]"), advA, advV);
    };
    while (Db::next(q)) {
        const QVariant clcd = q.value(1);
        // The test of any opens the first group even when its code is Null, as it is for a payment
        // whose job is not found. The old subtotal must be written before the name and sums are
        // reset.
        if (!any || !LevelReport::sameCode(clcd, adv)) {
            closeAdvertiser();
            adv = clcd;
            advName.clear();
            advA = advV = 0;
            any = true;
        }
        const QString clnm = q.value(2).toString();
        // The subtotal shows the greatest name met in its group, and an empty one only when no row
        // had a name.
        if (clnm > advName)
            advName = clnm;
        const qint64 amnt = q.value(9).toLongLong(), vamt = q.value(10).toLongLong();
        // The indexes follow the SELECT list of advanceSql(). A payment of 300,000 with 30,000 tax
        // shows 330,000 in the third amount column.
        t.rows.push_back({kind, JobRecord::displayForm(q.value(0).toString()), clcd, clnm, QStringLiteral("1"), q.value(3), q.value(4),
                          q.value(5), q.value(6), q.value(7), q.value(8), double(amnt), double(vamt), double(amnt + vamt), q.value(11),
                          tr1008Receipt(q.value(11), q.value(12))});
        advA += amnt;
        advV += vamt;
        totalA += amnt;
        totalV += vamt;
    }
    // The last advertiser has no following change of code to close it, and its subtotal belongs
    // above the total row.
    closeAdvertiser();
    level(QStringLiteral("zzzzz"), blank, "3", QStringLiteral("      [전 체 계]"), totalA, totalV);
    return t;
}

LevelReport::TTable provisionalRows(const TFilter &f)
{
    TBinds binds;
    QSqlQuery q = Db::exec(provisionalSql(f, &binds), binds);
    LevelReport::TTable t;
    for (const LevelReport::TOutput &o : provisionalLayout().columns)
        t.fields << o.alias;
    // Each row gets the same value in the AB column, the job rows included.
    const QString blank = QStringLiteral(" "), ab = QStringLiteral("AA");
    QString job;
    qint64 clmt = 0, jsmt = 0, vamt = 0;
    bool any = false;
    // Writes the job's sum row. Its last amount is the settlement plus tax, without the payment:
    // 500,000 paid, then 450,000 settled with 45,000 tax, gives 500,000, 450,000, 45,000 and
    // 495,000.
    auto closeJob = [&] {
        if (any)
            t.rows.push_back({JobRecord::displayForm(job), QStringLiteral("합 계"), blank, blank, QStringLiteral("3"),
                              QStringLiteral("[가지급/정산계]"), blank, blank, blank, blank, blank, blank, double(clmt), double(jsmt),
                              double(vamt), double(jsmt + vamt), blank, ab});
    };
    while (Db::next(q)) {
        const QString krno = q.value(0).toString();
        // job starts as an empty string, so without the test of any a first line with an empty job
        // number would open no group and its job row would be lost.
        if (!any || !LevelReport::sameCode(krno, job)) {
            closeJob();
            job = krno;
            clmt = jsmt = vamt = 0;
            any = true;
        }
        const qint64 c = q.value(12).toLongLong(), s = q.value(13).toLongLong(), v = q.value(14).toLongLong();
        // The job row sums the columns as stored; a payment row shows its payment, a
        // settlement row its settlement.
        clmt += c;
        jsmt += s;
        vamt += v;
        // The query lets through only "1" and "2", so whatever is not a settlement is a
        // provisional payment.
        const bool settlement = q.value(1).toString() == QLatin1String("1");
        // The receipt is dated with the settlement date, index 11, for both kinds of row.
        const QVariant receipt = tr1008Receipt(q.value(11), q.value(15));
        // The SRT codes run opposite to ga_kubn: a payment is stored as "2" and gets SRT "1", a
        // settlement is stored as "1" and gets SRT "2". A payment row shows 0 for settlement, tax
        // and their sum, and a settlement row shows 0 for the payment.
        t.rows.push_back({JobRecord::displayForm(krno), settlement ? QStringLiteral("정 산") : QStringLiteral("가지급"), q.value(2),
                          q.value(3), settlement ? QStringLiteral("2") : QStringLiteral("1"), q.value(4), q.value(5), q.value(6),
                          q.value(7), q.value(8), q.value(9), settlement ? q.value(11) : q.value(10), settlement ? 0.0 : double(c),
                          settlement ? double(s) : 0.0, settlement ? double(v) : 0.0, settlement ? double(s + v) : 0.0, receipt, ab});
    }
    // Closes the last job. There is no grand total row here, so no lines give an empty table.
    closeJob();
    return t;
}

} // namespace TR1008

TTR1008F::TTR1008F(QWidget *parent) : TProdReportForm(tr1008Desc(), parent)
{
    m_refusalClosesView1 = false; // each search clears its own kind's grid first
    addLabel(QStringLiteral("조회구분"));
    // Starts with no kind chosen; until one is picked, search, export and print return without
    // doing anything.
    ac_shku = addChoice("ac_shku", {kTr1008Provisional, kTr1008Advance}, QString());
    addLabel(QStringLiteral("기준월"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("지급월"), QStringLiteral("의뢰월")}, QStringLiteral("청구월"));
    // The basis can only be picked from the list, so tr1008Period() gets one of these three texts.
    ac_kubn->setEditable(false);
    addPeriod(QStringLiteral("년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    CB1 = new QCheckBox(QStringLiteral("미청구조회"), this);
    CB1->setObjectName(QStringLiteral("CB1"));
    Keys::tick(CB1, {}, {});
    bar()->addWidget(CB1);

    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns(LevelReport::gridColumns(TR1008::provisionalLayout()));
    View2->setTitle(QStringLiteral("가지급조회내역"));
    // Both grids share the same place in the form, and View1 is the one seen until the provisional
    // kind is chosen.
    View2->hide();
    // layout() returns a plain QLayout, whose addWidget() takes no stretch factor. The cast relies
    // on the base form having a box layout.
    static_cast<QBoxLayout *>(layout())->addWidget(View2, 1);
    // Connected only after View2 exists, because switchKind() uses it at every change of the text.
    connect(ac_shku, &QComboBox::currentTextChanged, this, [this] { switchKind(); });
    finishSetup();
}

void TTR1008F::switchKind()
{
    // Another kind shows its own grid, and neither result stays open.
    const bool provisional = ac_shku->currentText() == kTr1008Provisional;
    // Any text other than the provisional choice, empty or half typed included, shows the advance
    // grid.
    View1->setVisible(!provisional);
    View2->setVisible(provisional);
    // Closes the result the base form holds for View1; View2 is unknown to it, so its table, grid
    // and flag are reset by hand below.
    closeResult();
    m_tableB = {};
    View2->clear();
    m_openB = false;
}

void TTR1008F::ProBTNClick()
{
    const QString kind = ac_shku->currentText();
    if (kind != kTr1008Advance && kind != kTr1008Provisional)
        return;
    fillEmptyPeriod();
    // The kind searched lets go of its rows and period first; the other keeps its own.
    const bool advance = kind == kTr1008Advance;
    // The clearing comes before the period check and the read, so if either fails, no old rows are
    // left under the new conditions.
    if (advance) {
        closeResult();
        m_periodA.clear();
    } else {
        m_tableB = {};
        View2->clear();
        m_openB = false;
        m_periodB.clear();
    }
    TR1008::TFilter f;
    f.basis = ac_kubn->currentText();
    // A refused period ends the search with this kind already cleared, while the result of the
    // other kind is left as it was.
    if (!typedBounds(f.basis == QStringLiteral("의뢰월"), &f.from, &f.to))
        return;
    // Passed on for every basis, but it has an effect only with "지급월".
    f.unbilled = CB1->isChecked();
    // The header text is built now and stored with the rows, so later changes to the boxes do not
    // reach the printout. Without a typed period it stays empty.
    const QString period = typedPeriod() ? QStringLiteral("(%1:%2~%3)").arg(f.basis, TypedPeriod::dotted(typedPeriod()->from),
                                                                            TypedPeriod::dotted(typedPeriod()->to))
                                         : QString();
    int count = 0;
    if (advance) {
        showTable(TR1008::advanceRows(f));
        m_periodA = period;
        count = View1->rowCount();
    } else {
        m_tableB = TR1008::provisionalRows(f);
        LevelReport::showInGrid(View2, m_tableB, TR1008::provisionalLayout());
        // Set only once the rows have been read and shown, so the flag stays off if the read does
        // not complete.
        m_openB = true;
        m_periodB = period;
        count = View2->rowCount();
    }
    if (count == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

void TTR1008F::ExcelDown()
{
    const QString kind = ac_shku->currentText();
    if (kind != kTr1008Advance && kind != kTr1008Provisional)
        return;
    const bool advance = kind == kTr1008Advance;
    // Each kind is checked for its own result, so a search of one does not allow an export of the
    // other.
    if (!searched(advance)) {
        TfrmRs::DevMsg(kTr1008NotSearched, QStringLiteral("안내메시지"));
        return;
    }
    if (!TfrmRs::Question(advance ? QStringLiteral("현 선지급 Data를 Excel로 내리시겠습니까?")
                                  : QStringLiteral("현 가지급Data를 Excel로 내리시겠습니까?")))
        return;
    // The export takes the grid of the chosen kind with its own title, not the fixed title in the
    // description, which names advance payments only.
    TPublicFUNC::Excel_GridDown(advance ? View1 : View2, advance ? QStringLiteral("선지급조회내역") : QStringLiteral("가지급조회내역"),
                                QStringLiteral("No"));
}

void TTR1008F::PrintReport()
{
    const QString kind = ac_shku->currentText();
    if (kind != kTr1008Advance && kind != kTr1008Provisional)
        return;
    const bool advance = kind == kTr1008Advance;
    if (!searched(advance)) {
        TfrmRs::DevMsg(kTr1008NotSearched, QStringLiteral("안내메시지"));
        return;
    }
    // One template, a page per kind: the other page is hidden and gets an empty data set.
    const LevelReport::TLayout &other = advance ? TR1008::provisionalLayout() : TR1008::advanceLayout();
    // Has the fields of the other layout but no rows, which gives the hidden page a data set that
    // is defined yet empty.
    LevelReport::TTable none;
    for (const LevelReport::TOutput &o : other.columns)
        none.fields << o.alias;
    const QString period = advance ? m_periodA : m_periodB;
    // none is a local captured by reference, so fill may run only before PrintReport() returns and
    // must not be stored for later.
    auto fill = [advance, period, &other, &none](TReport &rep) {
        // Page1 belongs to the advance payments and Page2 to the provisional ones; a template
        // without the page is simply left alone.
        if (TReportPage *p = rep.findPage(advance ? QStringLiteral("Page2") : QStringLiteral("Page1")))
            p->visible = false;
        rep.setMemoText(advance ? QStringLiteral("FR_titleA") : QStringLiteral("FR_titleB"),
                        advance ? QStringLiteral("선지급 현황 조회") : QStringLiteral("가지급 현황 조회"));
        rep.setMemoText(advance ? QStringLiteral("FR_titleSubA") : QStringLiteral("FR_titleSubB"), period);
        // The description names only "FlogoA", the logo of the advance page, so the one on the
        // provisional page is filled here.
        if (!advance)
            ReportLogo::fill(rep, QStringLiteral("FlogoB"));
        // The empty table goes to the data set of the kind not printed; the calls below pass the
        // real rows under the other name, so the two names must stay opposite.
        rep.setDataSet(advance ? QStringLiteral("FRDSTRB") : QStringLiteral("FRDSTR"), LevelReport::dataSet(none, other));
    };
    // Both kinds use the same template and differ in the data set name, the layout, the grid and
    // the owner of the rows: the base form for advance payments, m_tableB for provisional ones.
    if (advance)
        previewTable(m_desc.reportName, QStringLiteral("FRDSTR"), table(), TR1008::advanceLayout(), View1, fill);
    else
        previewTable(m_desc.reportName, QStringLiteral("FRDSTRB"), m_tableB, TR1008::provisionalLayout(), View2, fill);
}
