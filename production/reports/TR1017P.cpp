/*
 * Lists billed or unbilled jobs with their amounts in an upper grid and, on a click, reads the
 * estimate lines of that job into a second grid below. A search checks the typed period, builds
 * one filter and replaces the upper rows. The undashed job number KRNO links the steps: a click
 * passes it to the query for the lines, and the print command passes it to the printout form. The
 * lower grid depends on the upper one, so a new search or a changed kind empties both together.
 */
#include "production/reports/TR1017P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/TypedPeriod.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TOVANEL_REGISTER_FORM(TTR1017F);

using LevelReport::column;
using LevelReport::item;

namespace {

const QString kTr1017Billed = QStringLiteral("청구");
const QString kTr1017Unbilled = QStringLiteral("미청구");

// Button 4 is the one whose permission ReceiveMsg() checks before printing. No report name is
// given, as printing goes to another form through EstimatePrint().
ProdReport::TDesc tr1017Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("견적서현황조회(TR1017F)");
    d.layoutStamp = QStringLiteral("20180525");
    d.buttons = {4, 5};
    d.layout = TR1017::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.excelWhen = ProdReport::TExcelWhen::HasRows;
    d.excelRefusal = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
    return d;
}

} // namespace

namespace TR1017 {

// Writes the trimmed texts to from and to at once, so after false they may hold unchecked input
// and must not be used; message is set in just that case. Billed "202401" and "202403" become
// "2024-01-01" and "2024-03-31", day bounds for the billing date, while unbilled bounds stay
// "202401" and "202403". The three output pointers must not be null.
bool bounds(bool billed, const QString &start, const QString &end, QString *from, QString *to, QString *message)
{
    // A bound typed is a month or refused, never left out unseen.
    *from = start.trimmed();
    *to = end.trimmed();
    // Comparing the lengths catches a period with one end typed: "202401" and "" are 6 and 0
    // characters long and are refused. Two empty ends pass this test, and the kind decides below
    // whether that is enough.
    if ((!from->isEmpty() && !TypedPeriod::readKey(*from)) || (!to->isEmpty() && !TypedPeriod::readKey(*to)) ||
        from->size() != to->size()) {
        *message = QStringLiteral("기간을 다시 확인 해 주세요.");
        return false;
    }
    // Unbilled jobs are selected by the month in the job number, so the bounds stay months, and
    // two empty ones are accepted.
    if (!billed)
        return true;
    // Testing the start is enough: the lengths are equal by now, so an empty start means an empty
    // end.
    if (from->isEmpty()) {
        *message = QStringLiteral("청구를 선택 하셨으면 청구기간을 기록 하셔야 합니다.");
        return false;
    }
    const auto first = TypedPeriod::readKey(*from), last = TypedPeriod::readKey(*to);
    if (!first || !last) {
        *message = QStringLiteral("기간을 다시 확인 해 주세요.");
        return false;
    }
    *from = TypedPeriod::firstDay(*first);
    *to = TypedPeriod::lastDay(*last);
    return true;
}

// KRNO has no caption and a width of 0, yet it must stay in the layout: showLines() and
// EstimatePrint() read the job number from it. JOB_NO is the dashed form for the reader and does
// not serve as a key.
const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        const QString money = QStringLiteral(",###");
        l.columns = {
            {QStringLiteral("KRNO"), QStringLiteral("KRNO"), {}, 0},
            {QStringLiteral("JOB_NO"), QStringLiteral("JOB_NO"), QStringLiteral("JOB_NO"), 100},
            {QStringLiteral("GA_CLCD"), QStringLiteral("GA_CLCD"), {}, 0},
            {QStringLiteral("GA_BRCD"), QStringLiteral("GA_BRCD"), {}, 0},
            {QStringLiteral("AD_CLNM"), QStringLiteral("AD_CLNM"), QStringLiteral("광고주명"), 140},
            {QStringLiteral("BR_BRNM"), QStringLiteral("BR_BRNM"), QStringLiteral("브랜드명"), 110},
            {QStringLiteral("TITL"), QStringLiteral("TITL"), QStringLiteral("건 명"), 220},
            {QStringLiteral("GJMT"), QStringLiteral("견적금액"), QStringLiteral("견적금액"), 100, true, true, {}, money},
            {QStringLiteral("HJMT"), QStringLiteral("확정금액"), QStringLiteral("확정금액"), 100, true, true, {}, money},
            {QStringLiteral("CGMT"), QStringLiteral("청구금액"), QStringLiteral("청구금액"), 100, true, true, {}, money},
        };
        l.levelAlias = QStringLiteral("LVL");
        return l;
    }();
    return l;
}

// The names here must equal the aliases of the SELECT in lines(), LVL included, because that
// statement is written by hand and not put together from a column list.
const LevelReport::TLayout &lineLayout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        const QString money = QStringLiteral(",###");
        l.columns = {
            {QStringLiteral("HMCD"), QStringLiteral("항목코드"), QStringLiteral("항목코드"), 60},
            {QStringLiteral("HMNM"), QStringLiteral("항목명"), QStringLiteral("항목명"), 120},
            {QStringLiteral("ILNO"), QStringLiteral("ILNO"), QStringLiteral("ILNO"), 40},
            {QStringLiteral("GDESC"), QStringLiteral("내용"), QStringLiteral("내용"), 240},
            {QStringLiteral("SRNG"), QStringLiteral("수량"), QStringLiteral("수량"), 60},
            {QStringLiteral("DNKA"), QStringLiteral("단가"), QStringLiteral("단가"), 100, false, false, {}, money},
            {QStringLiteral("AMNT"), QStringLiteral("금액"), QStringLiteral("금액"), 110, true, true, {}, money},
        };
        l.levelAlias = QStringLiteral("LVL");
        return l;
    }();
    return l;
}

LevelReport::TTable rows(const TFilter &f)
{
    LevelReport::TQuery q;
    q.source = QStringLiteral("tr110t");
    q.levelAlias = QStringLiteral("LVL");
    // An estimate of 5,000,000 with ga_gjd3 empty shows 5,000,000 in GJMT and 0 in HJMT; once the
    // date is there, both show 5,000,000. GJMT and CGMT are not defaulted, so a null amount stays
    // null in the rows.
    q.columns = {column("KRNO", "ga_krno"), column("JOB_NO", ProdMeasures::dashedJobNo(QStringLiteral("ga_krno"))),
                 column("GA_CLCD", "ga_clcd"), column("GA_BRCD", "ga_brcd"), column("TITL", "ga_desc"),
                 column("GJMT", "ga_gjm3"),
                 // The confirmed amount is the estimate total once the estimate has its date.
                 column("HJMT", "CASE WHEN COALESCE(ga_gjd3, '') <> '' THEN ga_gjm3 ELSE 0 END"), column("CGMT", "ga_cgmt")};
    LevelReport::TLevel detail;
    detail.code = QStringLiteral("1");
    detail.detail = true;
    // With the detail level alone the result holds job rows and no subtotals.
    q.levels = {detail};
    // A job without a number could neither show its lines nor be printed, since both go by KRNO.
    // COALESCE lets one test cover null, empty and blank.
    q.conditions << LevelReport::TCondition{QStringLiteral("TRIM(COALESCE(ga_krno, '')) <> ''"), {}};
    q.conditions << ProdMeasures::jobConditions(f.jobs);
    q.conditions << f.team;
    q.select = {item(QStringLiteral("KRNO")), item(QStringLiteral("JOB_NO")), item(QStringLiteral("GA_CLCD")),
                item(QStringLiteral("GA_BRCD")), item(QStringLiteral("AD_CLNM"), QStringLiteral("c.ad_clnm")),
                item(QStringLiteral("BR_BRNM"), QStringLiteral("b.br_brnm")), item(QStringLiteral("TITL")),
                item(QStringLiteral("GJMT")), item(QStringLiteral("HJMT")), item(QStringLiteral("CGMT")),
                item(QStringLiteral("LVL"))};
    q.joins = {QStringLiteral("LEFT OUTER JOIN client c ON c.ad_clcd = u.GA_CLCD"),
               QStringLiteral("LEFT OUTER JOIN brand b ON b.br_clcd = u.GA_CLCD AND b.br_brcd = u.GA_BRCD")};
    q.order = {QStringLiteral("u.KRNO")};
    return LevelReport::build(q, {QStringLiteral("GJMT"), QStringLiteral("HJMT"), QStringLiteral("CGMT")});
}

// Takes the job number undashed, as gb_krno is compared with KRNO. An unknown number gives an
// empty table.
LevelReport::TTable lines(const QString &krno)
{
    // The test on cd_iden stands in the join and not in the WHERE clause, so a line whose item
    // code is not registered still appears, with an empty name. LVL is the constant '1' because
    // this query has no levels, but the layout names that column.
    return LevelReport::run(QStringLiteral("SELECT g.gb_hmcd AS HMCD, h.cd_des2 AS HMNM, g.gb_hmno AS ILNO, g.gb_desc AS GDESC, "
                                           "g.gb_srng AS SRNG, g.gb_dnka AS DNKA, g.gb_amnt AS AMNT, CAST('1' AS VARCHAR(1)) AS LVL FROM tr120t g "
                                           "LEFT OUTER JOIN tr010t h ON h.cd_iden = '3' AND h.cd_code = g.gb_hmcd "
                                           "WHERE g.gb_krno = :p_krno ORDER BY g.gb_hmcd, g.gb_hmno"),
                            {{":p_krno", krno}}, {QStringLiteral("DNKA"), QStringLiteral("AMNT")});
}

} // namespace TR1017

TTR1017F::TTR1017F(QWidget *parent) : TProdReportForm(tr1017Desc(), parent)
{
    addLabel(QStringLiteral("청구구분"));
    ac_kubn = addChoice("ac_kubn", {kTr1017Billed, kTr1017Unbilled}, kTr1017Unbilled);
    periodLabel = addPeriod(QStringLiteral("의뢰년월"));
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addType("ac_tpcd");
    addLabel(QStringLiteral("팀"));
    addTeamFields(&ac_tmcd, &ac_tmnm, &ac_bncd, false, false);
    addClientBrand(&ac_clcd, &ac_clnm, &ac_brcd, &ac_brnm);
    ac_kubn->installEventFilter(this);
    // A changed kind closes both lists.
    connect(ac_kubn, &QComboBox::currentTextChanged, this, [this] {
        // Connected after addChoice() has set the default, so that first setting does not get
        // here. View2 is still null until the lines below create it, so the kind must not be
        // changed in between.
        closeResult();
        View2->clear();
    });

    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setTitle(QStringLiteral("견적세부내용"));
    View2->setColumns(LevelReport::gridColumns(TR1017::lineLayout()));
    // Inside the class a plain layout() is the widget's own; the column layout has to be written
    // TR1017::layout().
    layout()->addWidget(new QLabel(QStringLiteral("견적세부내용"), this));
    layout()->addWidget(View2);
    addView(View2, false);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { showLines(record); });
    finishSetup();
}

// The caption follows the kind when the focus leaves the box, whereas the lists are closed as soon
// as its text changes.
bool TTR1017F::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_kubn && event->type() == QEvent::FocusOut)
        periodLabel->setText(ac_kubn->currentText() == kTr1017Billed ? QStringLiteral("청구년월") : QStringLiteral("의뢰년월"));
    return TProdReportForm::eventFilter(watched, event);
}

void TTR1017F::showLines(int record)
{
    // The lines of the estimate clicked before go as the read begins.
    View2->clear();
    // A click has no caller that could report a database error, so it is shown here; the lower
    // grid then stays empty instead of showing the lines of another job.
    try {
        const QString krno = View1->value(record, QStringLiteral("KRNO")).toString();
        LevelReport::showInGrid(View2, TR1017::lines(krno), TR1017::lineLayout());
    } catch (const TDbError &e) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
    }
}

void TTR1017F::ProBTNClick()
{
    // The search begins: the last one's rows, lines and kind go, so a refused or failed
    // search keeps none of them.
    View2->clear();
    m_kind.clear();
    closeResult();
    fillEmptyPeriod();
    // An empty choice counts as "T"; otherwise the first character is the type.
    const QString letter = ac_tpcd->currentText().trimmed().isEmpty() ? QStringLiteral("T") : ac_tpcd->currentText().trimmed().left(1);
    // Brands are looked up by client code and brand code together, so a brand code alone would not
    // name one brand.
    if (!ac_brcd->text().trimmed().isEmpty() && ac_clcd->text().trimmed().isEmpty()) {
        return refuseSearch(QStringLiteral("광고주코드는 없고 브랜드코드만 있습니다. 광고주코드도 기록해 주세요."));
    }
    TR1017::TFilter f;
    f.jobs.unbilled = ac_kubn->currentText() != kTr1017Billed;
    f.jobs.basis = QStringLiteral("청구월");
    QString message;
    // Falls back to the raw text when keyOf() yields no key, so that bounds() sees what was typed
    // and can refuse it. Passing the empty key on would make a mistyped month look like one left
    // blank, which the unbilled kind accepts as no limit.
    const auto bound = [](const QComboBox *y, const QComboBox *m) {
        const QString key = TypedPeriod::keyOf(y->currentText(), m->currentText());
        return key.isEmpty() ? y->currentText() + m->currentText() : key;
    };
    if (!TR1017::bounds(!f.jobs.unbilled, bound(ac_year, ac_mnth), bound(ac_year2, ac_mnth2), &f.jobs.from, &f.jobs.to, &message))
        return refuseSearch(message);
    // "T" is not a type to compare with, so the filter's type stays empty for it.
    if (letter != QLatin1String("T"))
        f.jobs.type = letter;
    f.jobs.clcd = ac_clcd->text().trimmed();
    f.jobs.brcd = ac_brcd->text().trimmed();
    f.team = teamConditions();
    LevelReport::TTable t = TR1017::rows(f);
    const bool empty = t.rowCount() == 0;
    showTable(std::move(t));
    // Stored once the rows are shown, so the Excel title carries the kind they were searched with
    // and not a later choice.
    m_kind = ac_kubn->currentText();
    if (empty)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// "PRINT" ends here even when button 4 is not allowed, so the base class does not see it; other
// codes are passed on unchanged.
void TTR1017F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("PRINT")) {
        if (allowed(4))
            EstimatePrint();
        return;
    }
    TProdReportForm::ReceiveMsg(code, params);
}

void TTR1017F::EstimatePrint()
{
    if (!isOpen())
        return;
    const QModelIndex current = View1->tableView()->currentIndex();
    const int record = View1->focusedRecord();
    // A row can keep the focus without being selected. Requiring both prevents the printing of a
    // job that is not marked in the grid.
    const bool selected = current.isValid() && record >= 0 &&
                          View1->tableView()->selectionModel()->isRowSelected(current.row(), QModelIndex());
    const QString krno = selected ? View1->value(record, QStringLiteral("KRNO")).toString().trimmed() : QString();
    // One test covers two cases: without a selected row krno is empty, and a number that is not
    // ten characters long is turned down as well.
    if (krno.size() != 10) {
        TfrmRs::DevMsg(QStringLiteral("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."), QStringLiteral("안내메시지"));
        return;
    }
    // The printout reads the job number alone; the estimate amount goes with it as it always has.
    TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TTR121F")), className(),
                           View1->value(record, QStringLiteral("GJMT")).toDouble(), krno);
}

QString TTR1017F::excelTitle() const { return m_kind + QStringLiteral(" 현황"); }
