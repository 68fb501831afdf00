/*
 * Shows a list of jobs and, for the job clicked, its billing and payments in a second grid.
 * ProBTNClick checks the year and month and fills View2 from jobs(). A click there runs showLines,
 * which takes the raw job number from the row, has lines() gather four kinds of entry into one
 * list, and shows it in the form's own grid. CB_befor is read at the click, so changing it has
 * effect from the next job clicked. Each read runs under a wait cursor whose scope ends before a
 * message can open.
 */
#include "production/reports/TR1032P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/TypedPeriod.h"
#include "production/reports/ProdMeasures.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1032F);

namespace {

const QString kTr1032NoRows = QStringLiteral("조회결과가 없습니다.");
const QString kTr1032Stamp = QStringLiteral("20170217");

ProdReport::TDesc tr1032Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("JOB No 청구~정산 현황(TR1032F)");
    d.layoutStamp = kTr1032Stamp;
    d.buttons = {5};
    // The form's own grid holds the lines of one job; the job list gets its columns separately in
    // the constructor.
    d.layout = TR1032::lineLayout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.excelTitle = QStringLiteral("광고주별 제작명세");
    d.excelWhen = ProdReport::TExcelWhen::HasRows;
    d.excelRefusal = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
    return d;
}

// An amount and its VAT as the line's tax kind gives them: "원" turns both negative.
QString tr1032Signed(const char *amount, const char *vtkb)
{
    // Returns SQL text, not a value. For "jb_amnt" and "jb_vtkb" an amount of 50,000 is read as
    // -50,000 when the kind is "원"; a NULL kind falls to ELSE and keeps the sign. The names become
    // part of the statement, so pass literal column names only.
    return QStringLiteral("CASE WHEN %2 = '원' THEN -%1 ELSE %1 END").arg(QLatin1String(amount), QLatin1String(vtkb));
}

// The cursor shows the wait while a query runs, and comes back whatever happens.
struct TTr1032Wait {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Don't copy this
    // struct: the copy would restore a second time.
    TTr1032Wait() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TTr1032Wait() { QApplication::restoreOverrideCursor(); }
};

} // namespace

namespace TR1032 {

const LevelReport::TLayout &jobLayout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        // Zero and negative amounts show as empty cells.
        l.columns = {output("KRNO", "KRNO", "", 0),       output("JOB_NO", "JOB_NO", "JOB No", 100), output("NEYG", "NEYG", "내용", 200),
                     output("GA_CLCD", "GA_CLCD", "", 0), output("AD_CLNM", "AD_CLNM", "광고주", 120), output("GA_BRCD", "GA_BRCD", "", 0),
                     output("BR_BRNM", "BR_BRNM", "브랜드", 100), output("GJMT", "GJMT", "견적금액", 100, "###,###;", true),
                     output("CGMT", "CGMT", "청구금액", 100, "###,###;", true), output("WJMT", "WJMT", "외주금액", 100, "###,###;", true)};
        // No column above shows SRT; jobs() selects it as a constant "1" in every row.
        l.levelAlias = QStringLiteral("SRT");
        return l;
    }();
    return l;
}

const LevelReport::TLayout &lineLayout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        // These names repeat the aliases of the outer select in lines(); rename them together.
        l.columns = {output("SRT", "SRT", "", 0),    output("KUBN", "KUBN", "구분", 80),   output("KRNO", "KRNO", "JOB No", 100),
                     output("HMCD", "HMCD", "", 0),  output("HMNM", "HMNM", "항목명", 110), output("HMNO", "HMNO", "항목No", 50),
                     output("GNNM", "GNNM", "내용", 200), output("AMNT", "AMNT", "금액", 100, "###,###"),
                     output("VAMT", "VAMT", "부가세", 90, "###,###"), output("WJCD", "WJCD", "", 0), output("WJNM", "WJNM", "거래처명", 130)};
        l.levelAlias = QStringLiteral("SRT");
        // Billing rows in the second total colour, settled provisional payments in the third.
        l.colourCodes = {QString(), QStringLiteral("1"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

LevelReport::TTable jobs(const TJobFilter &f)
{
    // The conditions rely on fixed places in the job number: character 1 is the type, 2 to 5 the
    // year, 6 and 7 the month. "A201603001" is type A, year 2016, month 03. A brand is joined on
    // client and brand code together, so the brand code alone is not taken as unique.
    QString sql = QStringLiteral("SELECT CAST('1' AS VARCHAR(1)) AS SRT, j.ga_krno AS KRNO, %1 AS JOB_NO, j.ga_desc AS NEYG, "
                                 "j.ga_clcd AS GA_CLCD, c.ad_clnm AS AD_CLNM, j.ga_brcd AS GA_BRCD, b.br_brnm AS BR_BRNM, "
                                 "j.ga_gjm3 AS GJMT, j.ga_cgmt AS CGMT, j.ga_wjmt AS WJMT FROM tr110t j "
                                 "LEFT JOIN client c ON c.ad_clcd = j.ga_clcd LEFT JOIN brand b ON b.br_clcd = j.ga_clcd AND b.br_brcd = j.ga_brcd "
                                 "WHERE SUBSTRING(j.ga_krno FROM 2 FOR 4) = :p_year")
                      .arg(ProdMeasures::dashedJobNo(QStringLiteral("j.ga_krno")));
    TBinds b{{":p_year", f.year}};
    // Only "T" lifts the type condition. An empty type would be compared like a letter, which is
    // why ProBTNClick replaces it with "T" beforehand.
    if (f.type != QLatin1String("T")) {
        sql += QStringLiteral(" AND SUBSTRING(j.ga_krno FROM 1 FOR 1) = :p_type");
        b.push_back({":p_type", f.type});
    }
    // The month must already have two digits: "3" would never equal the "03" cut from the number.
    if (!f.month.isEmpty()) {
        sql += QStringLiteral(" AND SUBSTRING(j.ga_krno FROM 6 FOR 2) = :p_mnth");
        b.push_back({":p_mnth", f.month});
    }
    return LevelReport::run(sql + QStringLiteral(" ORDER BY j.ga_krno"), b, {QStringLiteral("GJMT"), QStringLiteral("CGMT"), QStringLiteral("WJMT")});
}

// Gathers the four kinds with UNION ALL, which keeps two identical payments as two rows. Every
// member must supply the same nine columns in the same order, because the outer select reads them
// by the names the billing member gives. A change to one member, or to either form of the billing
// member, has to be made in the others too.
LevelReport::TTable lines(const QString &krno, bool wholeBilling)
{
    // The billing member: the job's lines, or the job's own billing with its VAT added in C++.
    const QString billing =
        wholeBilling
            ? QStringLiteral("SELECT '1' AS SRT, '청구' AS KUBN, ga_krno AS KRNO, CAST(NULL AS VARCHAR(10)) AS HMCD, '01' AS HMNO, "
                             "ga_desc AS GNNM, CAST(ga_cgmt AS DOUBLE PRECISION) AS AMNT, CAST(NULL AS DOUBLE PRECISION) AS VAMT, ga_clcd AS WJCD "
                             "FROM tr110t WHERE ga_krno = :p_krno1 AND COALESCE(ga_cgmt, 0) <> 0")
            : QStringLiteral("SELECT '1' AS SRT, '청구' AS KUBN, cg_krno AS KRNO, CAST(NULL AS VARCHAR(10)) AS HMCD, cg_ilno AS HMNO, "
                             "cg_desc AS GNNM, CAST(cg_cgmt AS DOUBLE PRECISION) AS AMNT, CAST(cg_cgvt AS DOUBLE PRECISION) AS VAMT, "
                             "cg_cgcd AS WJCD FROM tr121t WHERE cg_krno = :p_krno1");
    // Each arg() belongs to the literal just before it, so the %1 of the outer select and the %1
    // of the members don't mix; a single arg() on the joined text would fill them all alike. TRIM
    // removes any padding the union gives the shorter literals, and the SRT test further down
    // needs the bare "1". Billing rows have no item code, so the left join leaves their HMNM
    // empty.
    const QString sql =
        QStringLiteral("SELECT CAST(TRIM(u.SRT) AS VARCHAR(1)) AS SRT, CAST(TRIM(u.KUBN) AS VARCHAR(20)) AS KUBN, %1 AS KRNO, u.HMCD, "
                       "h.cd_des2 AS HMNM, CAST(TRIM(u.HMNO) AS VARCHAR(10)) AS HMNO, u.GNNM, "
                       "u.AMNT, u.VAMT, u.WJCD, c.ad_clnm AS WJNM FROM (")
            .arg(ProdMeasures::dashedJobNo(QStringLiteral("u.KRNO"))) +
        billing +
        QStringLiteral(" UNION ALL SELECT '2', '선지급', jb_krno, jb_hmcd, jb_hmno, jb_gnnm, %1, %2, jb_clcd FROM tr170t WHERE jb_krno = :p_krno2")
            .arg(tr1032Signed("jb_amnt", "jb_vtkb"), tr1032Signed("jb_vamt", "jb_vtkb")) +
        QStringLiteral(" UNION ALL SELECT '3', '가지급정산', ga_krno, ga_hmcd, ga_hmno, ga_gnnm, %1, %2, ga_clcd FROM tr160t "
                       "WHERE ga_krno = :p_krno3 AND ga_kubn = '1'")
            .arg(tr1032Signed("ga_jsmt", "ga_vtkb"), tr1032Signed("ga_vamt", "ga_vtkb")) +
        QStringLiteral(" UNION ALL SELECT '4', '정산', gc_krno, gc_hmcd, gc_hmno, gc_desc, %1, %2, gc_clcd FROM tr140t WHERE gc_krno = :p_krno4")
            .arg(tr1032Signed("gc_amnt", "gc_vtkb"), tr1032Signed("gc_vamt", "gc_vtkb")) +
        QStringLiteral(") u LEFT JOIN tr010t h ON h.cd_iden = '3' AND h.cd_code = u.HMCD LEFT JOIN client c ON c.ad_clcd = u.WJCD "
                       "ORDER BY u.SRT, u.HMCD, u.HMNO");
    // Each member has its own placeholder, and all four take the same job number.
    LevelReport::TTable t = LevelReport::run(
        sql, {{":p_krno1", krno}, {":p_krno2", krno}, {":p_krno3", krno}, {":p_krno4", krno}}, {QStringLiteral("AMNT"), QStringLiteral("VAMT")});
    if (wholeBilling) {
        // 10 % of the billed amount to the won by the money rule: 1,000,007 gives 100,001.
        const int srt = t.field(QStringLiteral("SRT")), amnt = t.field(QStringLiteral("AMNT")), vamt = t.field(QStringLiteral("VAMT"));
        // Only billing rows are filled in, as the whole-billing member selects their VAMT as NULL.
        // Rows "2" to "4" already carry the VAT of their own tables, with its sign.
        for (QVariantList &row : t.rows)
            if (row.at(srt).toString() == QLatin1String("1"))
                row[vamt] = TMoney::percent(row.at(amnt).toDouble(), 10, TRound::HalfUp);
    }
    return t;
}

} // namespace TR1032

TTR1032F::TTR1032F(QWidget *parent) : TProdReportForm(tr1032Desc(), parent)
{
    addLabel(QStringLiteral("Job No"));
    ac_tpcd = new QComboBox(this);
    ac_tpcd->setObjectName(QStringLiteral("ac_tpcd"));
    ac_tpcd->setEditable(true);
    ac_tpcd->setFixedWidth(60);
    // Sends the box's events through eventFilter, which refills the list on focus.
    ac_tpcd->installEventFilter(this);
    // "T" stands for every type, so an untouched box does not narrow the search.
    ac_tpcd->setCurrentText(QStringLiteral("T"));
    bar()->addWidget(ac_tpcd);
    ac_year = addYear("ac_year");
    ac_mnth = addMonth("ac_mnth");
    CB_befor = new QCheckBox(QStringLiteral("합계 청구금액"), this);
    CB_befor->setObjectName(QStringLiteral("CB_befor"));
    bar()->addWidget(CB_befor);
    Keys::list(ac_tpcd);
    Keys::enter(ac_tpcd);
    // Enter in the year or month box searches first and then moves on, while in the type box it
    // has no search attached. The lambda copies c because it outlives the loop variable.
    for (QComboBox *c : {ac_year, ac_mnth})
        Keys::enter(c, Keys::TMove([this, c] {
                        runSearch();
                        THelp::focusNext(c);
                    }));

    // The job list above the lines of the job clicked, with the notes beside.
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns(LevelReport::gridColumns(TR1032::jobLayout()));
    // The cast is unchecked: it holds only while the base form's top layout is a QBoxLayout.
    auto *outer = static_cast<QBoxLayout *>(layout());
    // The list takes index 1 and the notes below take index 2, so the order of the two inserts
    // matters; what stood there before moves down.
    outer->insertWidget(1, View2, 1);
    auto *notes = new QVBoxLayout;
    for (const char *n : {"※ 정산에는 직불과 가지급정산 내용을 모두 포함 합니다", "※ 청구세부내역은 2016.07월 분부터의 데이터 입니다",
                          "※ 2016.07월 부터 청구방법이 개선 되었습니다"})
        notes->addWidget(new QLabel(QString::fromUtf8(n), this));
    outer->insertLayout(2, notes);
    connect(View2, &TGridView::cellClicked, this, [this](int record, int) { showLines(record); });
    addView(View2, true);
    finishSetup();
}

bool TTR1032F::eventFilter(QObject *watched, QEvent *event)
{
    // The type list is read afresh each time the box is entered.
    if (watched == ac_tpcd && event->type() == QEvent::FocusIn) {
        // Clearing and refilling the list change the text in the box, so what the user typed is
        // saved here and put back afterwards.
        const QString typed = ac_tpcd->currentText();
        ac_tpcd->clear();
        // The types arrive as one text separated by carriage returns; skipping empty parts keeps a
        // trailing separator from adding a blank entry.
        ac_tpcd->addItems(TTraffic::Get_TPCD(0).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
        ac_tpcd->setCurrentText(typed);
    }
    // The event is passed on, so the box still handles its own focus.
    return TProdReportForm::eventFilter(watched, event);
}

void TTR1032F::ProBTNClick()
{
    TR1032::TJobFilter f;
    // Only the first character counts, so a list entry that starts with the type letter and goes
    // on with a name works like the letter alone.
    f.type = ac_tpcd->currentText().trimmed().left(1);
    if (f.type.isEmpty())
        f.type = QStringLiteral("T");
    f.year = ac_year->currentText().trimmed();
    f.month = ac_mnth->currentText().trimmed();
    // The year is tested with a stand-by month of "01", because the month box may be blank, which
    // means the whole year.
    if (!TypedPeriod::read(f.year, QStringLiteral("01")))
        return refuseSearch(QStringLiteral("조회 년도가 부족 합니다"), nullptr, false);
    // A month is read as a number ("3" is the "03" inside a job number).
    if (!f.month.isEmpty()) {
        const auto month = TypedPeriod::read(f.year, f.month);
        if (!month)
            return refuseSearch(TypedPeriod::refusal(), ac_mnth, false);
        // The key is "yyyymm", so year 2016 and month "3" give "201603", and from position 4 on
        // "03".
        f.month = TypedPeriod::key(*month).mid(4);
    }
    // Declared outside the block so the rows outlive the wait cursor, which must be gone before
    // the notice opens.
    LevelReport::TTable t;
    {
        TTr1032Wait wait;
        // A failed read reaches the frame's message with its text; the notice below only
        // follows a read that found nothing.
        t = TR1032::jobs(f);
        LevelReport::showInGrid(View2, t, TR1032::jobLayout());
    }
    if (t.rowCount() == 0)
        TfrmRs::DevMsg(kTr1032NoRows, QStringLiteral("안내메시지"));
}

void TTR1032F::showLines(int record)
{
    // KRNO is the undashed number the tables are keyed by; JOB_NO holds the dashed form for
    // display. A row without one leaves the lines already shown alone.
    const QString krno = View2->value(record, QStringLiteral("KRNO")).toString();
    if (krno.isEmpty())
        return;
    // The lines of the job clicked before go as the read begins.
    closeResult();
    // A failed read is reported right here, whereas ProBTNClick lets it pass to the frame. The
    // earlier job's lines are closed by then, so they don't stay under the newly clicked job. Only
    // TDbError is caught.
    try {
        LevelReport::TTable t;
        {
            TTr1032Wait wait;
            t = TR1032::lines(krno, CB_befor->isChecked());
        }
        showTable(std::move(t));
        // Asks the form's table, because t was moved from in the call above and its content can no
        // longer be relied on.
        if (table().rowCount() == 0)
            TfrmRs::DevMsg(kTr1032NoRows, QStringLiteral("안내메시지"));
    } catch (const TDbError &e) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
    }
}
