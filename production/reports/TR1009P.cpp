/*
 * Builds the list of payments to outside vendors under their cost items, and the search form that
 * shows and prints it. ProBTNClick turns the boxes into a TFilter, rows runs detailSql and adds
 * the subtotal and total rows in memory, and showTable receives the finished table. The subtotals
 * depend on the statement's item order, and the select list, the value indexes in rows and the
 * field list must change together. After a search the form keeps its basis and period text, from
 * which fillReport writes the print header.
 */
#include "production/reports/TR1009P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "master/StaffUi.h"
#include "production/JobRecord.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TTR1009F);

namespace {

// The leading digit is data as well as text: ProBTNClick takes the first character of the choice
// as the basis, so "2. 지불일" gives "2". Renumbering these texts changes the query.
const QString kTr1009Settled = QStringLiteral("1. 정산(완료)일");
const QString kTr1009Paid = QStringLiteral("2. 지불일");

// Any basis other than "2" counts as the settlement date, the same default detailSql uses, so
// caption and queried column agree.
QString tr1009DateCaption(const QString &basis)
{
    return basis == QLatin1String("2") ? QStringLiteral("지불일") : QStringLiteral("정산일");
}

ProdReport::TDesc tr1009Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("항목별지불내역t(TR1009F)");
    d.buttons = {4, 5};
    d.layout = TR1009::layout();
    d.firstFocus = QStringLiteral("ac_styy");
    d.reportName = QStringLiteral("TR1009FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주십시요.");
    d.noSearchWarning = true;
    d.excelTitle = QStringLiteral("항목별 지불내역");
    d.excelWhen = ProdReport::TExcelWhen::Searched;
    d.excelRefusal = QStringLiteral("처리할 데이터가 없습니다. 먼저 조회 해 주세요");
    d.sessionMonth = true;
    return d;
}

} // namespace

namespace TR1009 {

// The layout is built once, on the first call, and shared afterwards. Its JYMD caption fits the
// settlement basis; ProBTNClick looks that column up by its name to set the caption for the chosen
// basis, so the name must stay.
const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        l.columns = {
            {QStringLiteral("HMCD"), QStringLiteral("HMCD"), QStringLiteral("코드"), 50},
            {QStringLiteral("HMNM"), QStringLiteral("HMNM"), QStringLiteral("항목명"), 120},
            {QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0},
            {QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), 100},
            {QStringLiteral("CLCD"), QStringLiteral("CLCD"), {}, 0},
            {QStringLiteral("CLNM"), QStringLiteral("CLNM"), QStringLiteral("광고주명"), 130},
            {QStringLiteral("JBCD"), QStringLiteral("JBCD"), {}, 0},
            {QStringLiteral("JBNM"), QStringLiteral("JBNM"), QStringLiteral("종별"), 80},
            {QStringLiteral("NEYG"), QStringLiteral("NEYG"), QStringLiteral("내용"), 200},
            {QStringLiteral("WJCD"), QStringLiteral("WJCD"), {}, 0},
            {QStringLiteral("WJNM"), QStringLiteral("WJNM"), QStringLiteral("외주처명"), 130},
            {QStringLiteral("JYMD"), QStringLiteral("JYMD"), QStringLiteral("정산일"), 80},
            {QStringLiteral("AMNT"), QStringLiteral("AMNT"), QStringLiteral("금액"), 110, true, true},
            {QStringLiteral("CRNM"), QStringLiteral("CRNM"), QStringLiteral("실행담당"), 80},
        };
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QString(), QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

QString detailSql(const TFilter &f, TBinds *binds)
{
    // Only the two column names ever reach the statement; the values are bound.
    const QString date = f.basis == QLatin1String("2") ? QStringLiteral("l.gc_jymd") : QStringLiteral("j.ga_jsdt");
    // The chosen date column fills %1 twice, as the shown date and in the period test. Jobs are
    // left-joined, so a line without its job can still appear by payment date, with empty job
    // fields, but never by settlement date, where its date is null. Each amount is cast to a whole
    // number before it is added up, so the subtotals match the lines shown. The item limit
    // compares text and also drops lines with a null item code.
    QString sql = QStringLiteral(
                      "SELECT l.gc_hmcd AS HMCD, i.cd_des2 AS HMNM, l.gc_krno AS KRNO, j.ga_clcd AS CLCD, a.ad_clnm AS CLNM, "
                      "j.ga_jbcd AS JBCD, k.cd_des1 AS JBNM, j.ga_desc AS NEYG, l.gc_clcd AS WJCD, v.ad_clnm AS WJNM, "
                      "%1 AS JYMD, CAST(COALESCE(l.gc_amnt, 0) AS NUMERIC(18, 0)) AS AMNT, p.pe_name AS CRNM "
                      "FROM tr140t l LEFT JOIN tr110t j ON j.ga_krno = l.gc_krno "
                      "LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = l.gc_hmcd "
                      "LEFT JOIN client a ON a.ad_clcd = j.ga_clcd "
                      "LEFT JOIN tr010t k ON k.cd_iden = '1' AND k.cd_code = j.ga_jbcd "
                      "LEFT JOIN client v ON v.ad_clcd = l.gc_clcd "
                      "LEFT JOIN pe101t p ON p.pe_sabn = j.ga_crsb "
                      "WHERE %1 BETWEEN :p_from AND :p_to AND l.gc_clcd IS NOT NULL AND l.gc_clcd <> '' "
                      "AND l.gc_hmcd < '9000'")
                      .arg(date);
    *binds = {{":p_from", f.from}, {":p_to", f.to}};
    if (!f.hmcd.isEmpty()) {
        sql += QStringLiteral(" AND l.gc_hmcd = :p_hmcd");
        binds->push_back({":p_hmcd", f.hmcd});
    }
    // The item code must stay the first sort key: rows closes an item as soon as the code changes,
    // so scattered lines of one item would give it several subtotals.
    return sql + QStringLiteral(" ORDER BY l.gc_hmcd, l.gc_clcd, j.ga_clcd, l.gc_krno");
}

LevelReport::TTable rows(const TFilter &f)
{
    // The lines come in item, vendor and advertiser order; the item and total rows are
    // added in one pass over them, in whole won.
    TBinds binds;
    QSqlQuery q = Db::exec(detailSql(f, &binds), binds);

    LevelReport::TTable t;
    t.fields = {QStringLiteral("HMCD"), QStringLiteral("HMNM"), QStringLiteral("SRT"), QStringLiteral("JOBNO"),
                QStringLiteral("CLCD"), QStringLiteral("CLNM"), QStringLiteral("JBCD"), QStringLiteral("JBNM"),
                QStringLiteral("NEYG"), QStringLiteral("WJCD"), QStringLiteral("WJNM"), QStringLiteral("JYMD"),
                QStringLiteral("AMNT"), QStringLiteral("CRNM")};
    const QString blank = QStringLiteral(" ");
    // Appends a subtotal or total row; the values follow the order of t.fields, with a blank in
    // the columns that belong to a single line.
    auto level = [&](const QVariant &hmcd, const QString &hmnm, const char *srt, const QString &neyg, qint64 amnt) {
        t.rows.push_back({hmcd, hmnm, QString::fromLatin1(srt), blank, blank, blank, blank, blank, neyg, blank, blank,
                          blank, double(amnt), blank});
    };
    // The sums are kept as 64-bit integers and become doubles only when a row is stored.
    qint64 total = 0, itemSum = 0;
    QVariant item;
    QString itemName;
    bool any = false;
    // Writes the subtotal of the item just finished. Before the first line there is no item, and
    // the flag keeps an empty subtotal from appearing at the top.
    auto closeItem = [&] {
        if (any)
            level(item, itemName, "2", QStringLiteral("[항 목 계]"), itemSum);
    };
    while (Db::next(q)) {
        const QVariant hmcd = q.value(0);
        // On a new code the old subtotal goes out before the sums are reset. Lines of 300 and 200
        // under one item and 500 under the next give 300, 200, subtotal 500, then 500, subtotal
        // 500, and total 1000.
        if (!any || !LevelReport::sameCode(hmcd, item)) {
            closeItem();
            item = hmcd;
            itemName.clear();
            itemSum = 0;
            any = true;
        }
        const QString name = q.value(1).toString();
        // The subtotal carries the greatest name among the item's lines, so a line with a missing
        // name cannot blank it.
        if (name > itemName)
            itemName = name;
        const qint64 amnt = q.value(11).toLongLong();
        t.rows.push_back({hmcd, name, QStringLiteral("1"), JobRecord::displayForm(q.value(2).toString()), q.value(3),
                          q.value(4), q.value(5), q.value(6), q.value(7), q.value(8), q.value(9), q.value(10),
                          double(amnt), q.value(12)});
        itemSum += amnt;
        total += amnt;
    }
    // No later line follows the last item to close it, so it is closed here, ahead of the total.
    closeItem();
    level(QStringLiteral("zzzz"), blank, "3", QStringLiteral("[전 체 계]"), total);
    return t;
}

} // namespace TR1009

TTR1009F::TTR1009F(QWidget *parent) : TProdReportForm(tr1009Desc(), parent)
{
    addLabel(QStringLiteral("구분"));
    ac_kubn = addChoice("ac_kubn", {kTr1009Settled, kTr1009Paid}, kTr1009Settled);
    addPeriod(QStringLiteral("조회월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("항목명"));
    ac_hmcd = new QLineEdit(this);
    ac_hmcd->setObjectName(QStringLiteral("ac_hmcd"));
    ac_hmcd->setMaxLength(5);
    ac_hmcd->setFixedWidth(60);
    ac_hmnm = new QLineEdit(this);
    ac_hmnm->setObjectName(QStringLiteral("ac_hmnm"));
    ac_hmnm->setReadOnly(true);
    bar()->addWidget(ac_hmcd);
    bar()->addWidget(ac_hmnm);
    // A changed basis closes the rows; the date column's caption follows the next search.
    connect(ac_kubn, &QComboBox::currentTextChanged, this, [this] { closeResult(); });
    // Enter looks the item's name up, or opens the item look-up on an empty code.
    Keys::enter(ac_hmcd, [this] {
        const QString code = ac_hmcd->text().trimmed();
        if (code.isEmpty()) {
            ac_hmnm->clear();
            StaffUi::openPopup(QStringLiteral("TSRhmcdF"), className(), 0);
        } else {
            // The looked-up name is only displayed; the search filters by the code box alone.
            ac_hmnm->setText(TTraffic::Get_hmnm(code));
        }
        // The box is read again instead of testing the earlier text, so a code filled in while the
        // look-up opens also moves the focus to the search button.
        if (!ac_hmcd->text().trimmed().isEmpty())
            ProBTN->setFocus();
    });
    finishSetup();
}

// Takes the item chosen in the look-up and moves on to the search button without searching. Other
// messages must reach the base class.
void TTR1009F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VHMCD0")) {
        ac_hmcd->setText(params.Values(QStringLiteral("HMCD")));
        ac_hmnm->setText(params.Values(QStringLiteral("HMNM")));
        if (!ac_hmcd->text().trimmed().isEmpty())
            ProBTN->setFocus();
        return;
    }
    TProdReportForm::ReceiveMsg(code, params);
}

void TTR1009F::ProBTNClick()
{
    if (ac_kubn->currentText().isEmpty())
        return refuseSearch(QStringLiteral("구분값을 선택해 주세요."));
    TR1009::TFilter f;
    // Everything after the digit is dropped here, so rows and the captions test only "1" or "2".
    f.basis = ac_kubn->currentText().left(1);
    View1->columnRef(View1->columnIndex(QStringLiteral("JYMD"))).caption = tr1009DateCaption(f.basis);
    View1->columnsChanged();
    // Empty boxes take the session's month; no length check is made on the bounds.
    fillEmptyPeriod();
    if (!typedBounds(false, &f.from, &f.to))
        return;
    f.hmcd = ac_hmcd->text().trimmed();
    showTable(TR1009::rows(f));
    // Stored only once the search has gone through; a refused period returns earlier and leaves
    // the former print header in place.
    m_basis = f.basis;
    m_period = QStringLiteral("(%1: %2)")
                   .arg(f.basis == QLatin1String("2") ? QStringLiteral("지불월") : QStringLiteral("정산월"), periodSpan());
}

void TTR1009F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("항목별 지불 내역"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    // Uses the stored basis, not the combo box, so the printed date heading belongs to the rows
    // being printed.
    rep.setMemoText(QStringLiteral("Memo18"), tr1009DateCaption(m_basis));
}
