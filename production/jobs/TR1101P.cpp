/*
 * Shows the amounts of one job in one of five kinds, each with its own query and its own grid
 * page. The kind number 1 to 5 ties everything together: it indexes the words, titles, combo
 * items, column lists and grids, and selects the query in JobAmounts::rows. An opener can leave a
 * job number and a kind word in TLoad, and the constructor then loads at once if the word is
 * known. Otherwise the user fills the boxes and the search button checks the job before calling
 * load. The queries here only read.
 */
#include "production/jobs/TR1101P.h"

#include "core/ClassRegistry.h"
#include "core/entry/PeriodBoxes.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "production/LineEditorBase.h"
#include "production/ListLoad.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR1101F);

namespace {


// Slot 0 is blank so that a kind number indexes both arrays directly. The order has to match the
// cases in JobAmounts::rows and the column lists in the constructor.
const char *const kWords[6] = {"", "견적", "가지급", "선지급", "정산", "청구"};
const char *const kTitles[6] = {"", "견적내역조회", "가지급정산내역조회", "선지급내역조회", "정산내역조회", "청구내역조회"};

// Turns the stored ten-character job number into its display form: G202403001 becomes
// G-2024-03-001. The constructor cuts the opener's text by this same layout, so the two must
// change together. The column name goes into the SQL text itself and must be a fixed name, not
// input.
QString jobExpr(const QString &col)
{
    return QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1) || '-' || SUBSTRING(%1 FROM 2 FOR 4) || '-' || SUBSTRING(%1 FROM 6 FOR 2) || '-' || "
                          "SUBSTRING(%1 FROM 8 FOR 3)")
        .arg(col);
}
// The tax column, the local-tax column and the total by the row's tax kind: "원" is
// withheld (minus), "부" added, any other kind carries no tax.
QString taxColumns(const QString &p, const QString &amount)
{
    // For an amount of 100000 with vamt 3000 and givt 300, "원" gives VATX -3000, GIVX -300 and
    // TOTX 96700; "부" with vamt 10000 gives TOTX 110000. COALESCE keeps a missing tax or amount
    // from turning the total into null, and a null tax kind falls to the ELSE branches.
    return QStringLiteral("CASE TRIM(%1vtkb) WHEN '원' THEN -COALESCE(%1vamt, 0) WHEN '부' THEN COALESCE(%1vamt, 0) ELSE 0 END AS VATX, "
                          "CASE TRIM(%1vtkb) WHEN '원' THEN -COALESCE(%1givt, 0) WHEN '부' THEN COALESCE(%1givt, 0) ELSE 0 END AS GIVX, "
                          "CASE TRIM(%1vtkb) WHEN '원' THEN COALESCE(%2, 0) - (COALESCE(%1vamt, 0) + COALESCE(%1givt, 0)) "
                          "WHEN '부' THEN COALESCE(%2, 0) + COALESCE(%1vamt, 0) ELSE COALESCE(%2, 0) END AS TOTX")
        .arg(p, amount);
}
// "No": the job's rows whose item code and line number are not above the row's own.
QString runningNo(const QString &table, const QString &p)
{
    // Rows 01/001, 01/002 and 02/001 get 1, 2 and 3. Code and line number are joined and compared
    // as one text, which agrees with the callers' ORDER BY as long as the codes have equal length.
    // The outer query must name its table g.
    return QStringLiteral("(SELECT COUNT(*) FROM %1 x WHERE x.%2krno = g.%2krno AND x.%2hmcd || x.%2hmno <= g.%2hmcd || g.%2hmno) AS \"NO\"")
        .arg(table, p);
}

// Unit prices are built with sum false, because adding up prices of different lines gives no
// useful figure; money amounts get a footer total.
TGridColumn amountColumn(const char *field, const char *caption, bool sum)
{
    TGridColumn c = TGridColumn::number(QString::fromLatin1(field), S(caption), QStringLiteral("###,###"));
    if (sum) {
        c.footer = TGridSummary::Sum;
        c.footerFormat = QStringLiteral("###,###");
    }
    return c;
}
TGridColumn text(const char *field, const char *caption, int width = 80) { return TGridColumn::text(QString::fromLatin1(field), S(caption), width); }
// Keeps a query field in the grid without showing it; the caption is just the field name.
TGridColumn hidden(const char *field)
{
    TGridColumn c = TGridColumn::text(QString::fromLatin1(field), QString::fromLatin1(field));
    c.visible = false;
    return c;
}

} // namespace

namespace JobAmounts {

// The trimmed text has to match a whole word: " 정산 " gives 4, while "가지급정산" gives 0. The loop
// starts at 1 so that an empty word does not match the blank slot and also ends as 0, which the
// constructor takes as no kind chosen.
int kindOfWord(const QString &word)
{
    for (int k = 1; k <= 5; ++k)
        if (word.trimmed() == S(kWords[k]))
            return k;
    return 0;
}
// Kind 4 gives "4.정산내역조회". cxButton1Click reads the kind back from the first character, so the
// single digit must stay in front.
QString kindItem(int kind) { return kind >= 1 && kind <= 5 ? QString::number(kind) + u'.' + S(kTitles[kind]) : QString(); }
QString kindTitle(int kind) { return kind >= 1 && kind <= 5 ? S(kTitles[kind]) : QString(); }

// The column aliases in each case are the field names of the grid with the same number, so a
// renamed or added alias needs the matching change in the constructor's column list. krno is the
// stored form without hyphens; jobExpr adds them only for display.
QSqlQuery rows(int kind, const QString &krno)
{
    const TBinds job{{QStringLiteral(":p_krno"), krno}};
    switch (kind) {
    // The item and staff names come by LEFT JOIN, so a line whose code has no match still appears,
    // with an empty name. The test cd_iden = '3' stands in the ON clause for the same reason: in
    // WHERE it would drop those lines.
    case 1:
        return Db::exec(QStringLiteral("SELECT ") + runningNo("tr120t", "gb_") + QStringLiteral(", ") + jobExpr("g.gb_krno") +
                            QStringLiteral(" AS JOBNO, g.gb_hmcd AS CODE, g.gb_hmno AS ILNO, i.cd_des2 AS HMNM, g.gb_desc AS DESCR, "
                                           "g.gb_srng AS SRNG, g.gb_dnka AS DNKA, g.gb_amnt AS AMNT, g.gb_date AS GDATE, s.pe_name AS SANM, "
                                           "CAST(CASE WHEN g.gb_wjkb = '1' THEN 'N' ELSE '' END AS VARCHAR(1)) AS FE "
                                           "FROM tr120t g LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = g.gb_hmcd "
                                           "LEFT JOIN pe101t s ON s.pe_sabn = g.gb_sabn WHERE g.gb_krno = :p_krno ORDER BY g.gb_hmcd, g.gb_hmno"),
                        job);
    // Only tr160t rows with ga_kubn '1' are listed. There is no running number here; KEYNO joins
    // item code and line number instead, so 01 and 001 give 01001. The ga_ prefix belongs to
    // tr160t here and to tr110t in case 5.
    case 2:
        return Db::exec(QStringLiteral("SELECT g.ga_hmcd || g.ga_hmno AS KEYNO, ") + jobExpr("g.ga_krno") +
                            QStringLiteral(" AS JOBNO, g.ga_revn AS REVN, g.ga_hmcd AS CODE, g.ga_hmno AS LINO, i.cd_des2 AS HMNM, "
                                           "g.ga_gnnm AS DESCR, g.ga_clcd AS CLCD, c.ad_clnm AS CLNM, g.ga_jsdt AS JSDT, g.ga_srgn AS SRNG, "
                                           "g.ga_dnga AS DNKA, g.ga_jsmt AS AMNT, g.ga_vtkb AS VTKB, ") +
                            taxColumns("g.ga_", "g.ga_jsmt") +
                            QStringLiteral(", g.ga_segm AS SEGM, g.ga_youl AS YOUL FROM tr160t g "
                                           "LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = g.ga_hmcd "
                                           "LEFT JOIN client c ON c.ad_clcd = g.ga_clcd "
                                           "WHERE g.ga_krno = :p_krno AND g.ga_kubn = '1' ORDER BY g.ga_hmcd, g.ga_hmno"),
                        job);
    case 3:
        return Db::exec(QStringLiteral("SELECT ") + runningNo("tr170t", "jb_") + QStringLiteral(", ") + jobExpr("g.jb_krno") +
                            QStringLiteral(" AS JOBNO, g.jb_hmcd AS CODE, g.jb_hmno AS LINO, i.cd_des2 AS HMNM, g.jb_gnnm AS DESCR, "
                                           "g.jb_clcd AS CLCD, c.ad_clnm AS CLNM, g.jb_cldt AS CLDT, g.jb_srgn AS SRNG, g.jb_dnga AS DNKA, "
                                           "g.jb_amnt AS AMNT, g.jb_sgdt AS SGDT, g.jb_vtkb AS VTKB, ") +
                            taxColumns("g.jb_", "g.jb_amnt") +
                            QStringLiteral(", g.jb_segm AS SEGM, g.jb_youl AS YOUL FROM tr170t g "
                                           "LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = g.jb_hmcd "
                                           "LEFT JOIN client c ON c.ad_clcd = g.jb_clcd WHERE g.jb_krno = :p_krno ORDER BY g.jb_hmcd, g.jb_hmno"),
                        job);
    // pe101t is joined twice, as s for the name behind gc_sabn and as w for the one behind
    // gc_wsab. gc_ckcd is shown as a word: '*' becomes 가지급, '#' becomes 선지급, anything else stays
    // blank. SEGM is turned into a visible mark here, while kinds 2 and 3 return it raw for a
    // hidden column.
    case 4:
        return Db::exec(QStringLiteral("SELECT ") + runningNo("tr140t", "gc_") + QStringLiteral(", ") + jobExpr("g.gc_krno") +
                            QStringLiteral(" AS JOBNO, g.gc_hmcd AS CODE, g.gc_hmno AS LINO, i.cd_des2 AS HMNM, g.gc_jymd AS JYMD, "
                                           "g.gc_desc AS DESCR, g.gc_srng AS SRNG, g.gc_dnka AS DNKA, g.gc_amnt AS AMNT, g.gc_vtkb AS VTKB, ") +
                            taxColumns("g.gc_", "g.gc_amnt") +
                            QStringLiteral(", g.gc_sndt AS SNDT, s.pe_name AS SANM, w.pe_name AS WSNM, g.gc_clcd AS CLCD, c.ad_clnm AS CLNM, "
                                           "CAST(CASE WHEN g.gc_segm = '1' THEN '*' ELSE '' END AS VARCHAR(1)) AS SEGM, "
                                           "CAST(CASE g.gc_ckcd WHEN '*' THEN '가지급' WHEN '#' THEN '선지급' ELSE '' END AS VARCHAR(10)) AS JIGB, "
                                           "g.gc_youl AS YOUL FROM tr140t g "
                                           "LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = g.gc_hmcd "
                                           "LEFT JOIN pe101t s ON s.pe_sabn = g.gc_sabn LEFT JOIN pe101t w ON w.pe_sabn = g.gc_wsab "
                                           "LEFT JOIN client c ON c.ad_clcd = g.gc_clcd WHERE g.gc_krno = :p_krno ORDER BY g.gc_hmcd, g.gc_hmno"),
                        job);
    case 5:
        // One bill line in tr121t is enough to use the line query; the single row from tr110t is
        // read only when there are none. Both queries return the same aliases, so one grid serves
        // both.
        if (Db::exists(QStringLiteral("SELECT 1 FROM tr121t WHERE cg_krno = :p_krno"), job))
            return Db::exec(QStringLiteral("SELECT ") + jobExpr("g.cg_krno") +
                                QStringLiteral(" AS JOBNO, g.cg_ilno AS ILNO, g.cg_desc AS DESCR, c.ad_clnm AS CGNM, g.cg_cgmt AS CGMT, "
                                               "g.cg_cgvt AS CGVT, COALESCE(g.cg_cgmt, 0) + COALESCE(g.cg_cgvt, 0) AS HAP, g.cg_cgdt AS CGDT "
                                               "FROM tr121t g LEFT JOIN client c ON c.ad_clcd = g.cg_cgcd WHERE g.cg_krno = :p_krno ORDER BY g.cg_ilno"),
                            job);
        // A job billed before its bills were kept line by line: one row from the job.
        return Db::exec(QStringLiteral("SELECT ") + jobExpr("a.ga_krno") +
                            QStringLiteral(" AS JOBNO, CAST('01' AS VARCHAR(4)) AS ILNO, a.ga_desc AS DESCR, c.ad_clnm AS CGNM, a.ga_cgmt AS CGMT, "
                                           "CAST(0 AS DOUBLE PRECISION) AS CGVT, CAST(0 AS DOUBLE PRECISION) AS HAP, a.ga_cgdt AS CGDT "
                                           "FROM tr110t a LEFT JOIN client c ON c.ad_clcd = a.ga_clcd WHERE a.ga_krno = :p_krno"),
                        job);
    // load turns such kinds away before calling, so this matters to other callers: they get a
    // query that was never run and has no rows.
    default:
        return QSqlQuery();
    }
}

} // namespace JobAmounts

TTR1101F::TTR1101F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("견적,외주금액 조회(TR1101F)"));
    resize(1100, 560);
    auto *root = new QVBoxLayout(this);
    auto *cond = new QGroupBox(S("조회 조건"), this);
    auto *h = new QHBoxLayout(cond);
    ac_kubn = new QComboBox(this);
    ac_kubn->setObjectName(QStringLiteral("ac_kubn"));
    // The blank first item makes the combo index equal the kind number, which
    // setCurrentIndex(kind) below relies on, and lets the search button see that nothing was
    // chosen.
    ac_kubn->addItem(QString());
    for (int k = 1; k <= 5; ++k)
        ac_kubn->addItem(JobAmounts::kindItem(k));
    ac_tpcd = new QComboBox(this);
    ac_tpcd->setObjectName(QStringLiteral("ac_tpcd"));
    // Editable, so that the opener's value can be put in while the list is still empty;
    // eventFilter fills the list later.
    ac_tpcd->setEditable(true);
    ac_tpcd->setFixedWidth(50);
    ac_year = new QComboBox(this);
    ac_year->setObjectName(QStringLiteral("ac_year"));
    ac_year->setEditable(true);
    ac_year->setFixedWidth(70);
    ac_mnth = new QLineEdit(this);
    ac_mnth->setObjectName(QStringLiteral("ac_mnth"));
    ac_mnth->setFixedWidth(40);
    PeriodBoxes::limit(ac_year, ac_mnth);
    ac_srno = new QLineEdit(this);
    ac_srno->setObjectName(QStringLiteral("ac_srno"));
    ac_srno->setMaxLength(3);
    ac_srno->setFixedWidth(50);
    cxButton1 = new QPushButton(S("조회"), this);
    h->addWidget(new QLabel(S("조회구분"), this));
    h->addWidget(ac_kubn);
    h->addWidget(new QLabel(QStringLiteral("Job No"), this));
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd, ac_year, ac_mnth, ac_srno, cxButton1})
        h->addWidget(w);
    h->addStretch();
    root->addWidget(cond);
    // The event filter supplies lists and default values when one of the job boxes gets the focus.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_kubn, ac_tpcd, ac_year, ac_mnth, ac_srno}) {
        w->installEventFilter(this);
        Keys::field(w);
    }

    Group = new QGroupBox(S("견적금액 조회"), this);
    auto *gv = new QVBoxLayout(Group);
    cxGrid1 = new QStackedWidget(Group);
    gv->addWidget(cxGrid1);
    root->addWidget(Group, 1);
    // Indexed by kind, with an empty entry for 0. The field names must equal the aliases that
    // JobAmounts::rows returns for the same kind.
    const QList<TGridColumn> cols[6] = {
        {},
        {TGridColumn::number("NO", "No", "0", 34), text("JOBNO", "JOB NO", 100), text("CODE", "CODE", 44), text("ILNO", "ILNO", 36),
         text("HMNM", "항목명", 120), text("DESCR", "내용", 200), TGridColumn::number("SRNG", S("수량"), "#,##0.0", 50),
         amountColumn("DNKA", "단가", false), amountColumn("AMNT", "금액", true), text("GDATE", "견적일"), text("SANM", "견적담당", 70), text("FE", "Fe", 26)},
        {hidden("KEYNO"), text("JOBNO", "JOB NO", 100), hidden("REVN"), text("CODE", "CODE", 44), text("LINO", "LINO", 36),
         text("HMNM", "항목명", 120), text("DESCR", "내용", 180), hidden("CLCD"), text("CLNM", "거래처명", 110), text("JSDT", "정산일"),
         TGridColumn::number("SRNG", S("수량"), "#,##0.0", 50), amountColumn("DNKA", "단가", false), amountColumn("AMNT", "정산금액", true), text("VTKB", "V", 30),
         amountColumn("VATX", "VAT/세금", true), amountColumn("GIVX", "주민세", true), amountColumn("TOTX", "정산합계", true), hidden("SEGM"), hidden("YOUL")},
        {TGridColumn::number("NO", "No", "0", 34), text("JOBNO", "JOB NO", 100), text("CODE", "CODE", 44), text("LINO", "LINO", 36),
         text("HMNM", "항목명", 120), text("DESCR", "내용", 180), hidden("CLCD"), text("CLNM", "거래처명", 110), text("CLDT", "지급요청일"),
         TGridColumn::number("SRNG", S("수량"), "#,##0.0", 50), amountColumn("DNKA", "단가", false), amountColumn("AMNT", "선지급액", true),
         text("SGDT", "계산서일"), text("VTKB", "구분", 40), amountColumn("VATX", "VAT", true), amountColumn("GIVX", "주민세", true), amountColumn("TOTX", "정산합계", true),
         hidden("SEGM"), hidden("YOUL")},
        {TGridColumn::number("NO", "No", "0", 34), text("JOBNO", "JOB NO", 100), text("CODE", "CODE", 44), text("LINO", "LINO", 36),
         text("HMNM", "항목명", 120), text("JYMD", "정산일"), text("DESCR", "내용", 180), TGridColumn::number("SRNG", S("수량"), "#,##0.0", 50),
         amountColumn("DNKA", "단가", false), amountColumn("AMNT", "금액", true), text("VTKB", "구분", 40), amountColumn("VATX", "부가세", true),
         amountColumn("GIVX", "주민세", true), amountColumn("TOTX", "정산합계", true), text("SNDT", "선급일"), text("SANM", "입력자", 70), text("WSNM", "완료자", 70),
         hidden("CLCD"), text("CLNM", "거래처명", 110), text("SEGM", "세", 26), text("JIGB", "지급구분", 60), hidden("YOUL")},
        {text("JOBNO", "JOB NO", 100), text("ILNO", "ILNO", 36), text("DESCR", "청구내용", 200), text("CGNM", "청구처명", 120),
         amountColumn("CGMT", "청구금액", true), amountColumn("CGVT", "부가세", true), amountColumn("HAP", "합계", true), text("CGDT", "청구일")}};
    // View[0] gets no grid, so code that indexes View has to keep to 1 to 5. On the stack the
    // pages sit one lower, at 0 to 4, which is why load selects a page by its widget and not by
    // number.
    for (int k = 1; k <= 5; ++k) {
        View[k] = new TGridView(cxGrid1);
        View[k]->setObjectName(QStringLiteral("View%1").arg(k));
        View[k]->setColumns(cols[k]);
        cxGrid1->addWidget(View[k]);
    }
    connect(cxButton1, &QPushButton::clicked, this, &TTR1101F::cxButton1Click);

    // The opener's job number as shown and its kind word.
    const TLoad &ld = TLoad::GetObj();
    // For G-2024-03-001 the cuts give G, 2024, 03 and 001, stepping over the hyphens at positions
    // 1, 6 and 9. A shorter text just leaves the later boxes empty, and eventFilter can then offer
    // its defaults.
    const QString shown = ld.STRP1.trimmed();
    ac_tpcd->setEditText(shown.mid(0, 1));
    ac_year->setEditText(shown.mid(2, 4));
    ac_mnth->setText(shown.mid(7, 2));
    ac_srno->setText(shown.mid(10, 3));
    const int kind = JobAmounts::kindOfWord(ld.STRP2);
    // An unknown or empty kind word leaves the job boxes filled but loads nothing, so the user
    // picks a kind and searches. A known one loads directly, without the existence check that the
    // button makes.
    if (kind) {
        ac_kubn->setCurrentIndex(kind);
        load(kind, jobNo());
    }
}

TTR1101F::~TTR1101F() = default;

QString TTR1101F::jobNo() const { return LineEditor::joinJob(ac_tpcd->currentText(), ac_year->currentText(), ac_mnth->text(), ac_srno->text()); }

// Title, page and m_shown change before the query runs, so the chosen kind is on display even when
// the job has no rows. The lambda holds kind and krno by reference and therefore has to run before
// load returns.
void TTR1101F::load(int kind, const QString &krno)
{
    if (kind < 1 || kind > 5)
        return;
    Group->setTitle(JobAmounts::kindTitle(kind));
    cxGrid1->setCurrentWidget(View[kind]);
    m_shown = kind;
    ProdList::load(View[kind], [&] { return JobAmounts::rows(kind, krno); });
}

void TTR1101F::cxButton1Click()
{
    if (ac_kubn->currentText().trimmed().isEmpty()) {
        TfrmRs::Warning(S("조회 구분을 선택 해주세요."));
        return;
    }
    const QString krno = jobNo();
    // The existence check comes before load so that a mistyped job number does not replace the
    // page and rows on display. A database error in the check is reported and ends the search the
    // same way.
    try {
        if (!TTraffic::Get_Job_Exist_check(krno))
            return; // the rows shown stay
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    // "4.정산내역조회" gives 4. Text that does not begin with a digit gives 0, which load ignores.
    load(ac_kubn->currentText().left(1).toInt(), krno);
}

bool TTR1101F::eventFilter(QObject *obj, QEvent *ev)
{
    // Defaults go only into an empty box, so values from the opener or typed by the user stay.
    // Database errors are caught here because an exception must not pass out of an event handler
    // into Qt's event loop.
    if (ev->type() == QEvent::FocusIn) {
        try {
            if (obj == ac_tpcd && ac_tpcd->currentText().isEmpty()) {
                // The box may have been emptied by hand after an earlier fill; clearing the list
                // first keeps its entries from appearing twice.
                ac_tpcd->clear();
                ac_tpcd->addItem(QString());
                ac_tpcd->addItems(TTraffic::Get_TPCD(2).split(u'\r', Qt::SkipEmptyParts));
                ac_tpcd->setEditText(QStringLiteral("G"));
            } else if (obj == ac_year && ac_year->currentText().isEmpty()) {
                ac_year->addItems(TPublicFUNC::Get_First_year(5).split(u'\r', Qt::SkipEmptyParts));
                // Set after addItems, because filling an empty combo box makes its first item
                // current and would replace the text.
                ac_year->setEditText(QString::number(QDate::currentDate().year()));
            } else if (obj == ac_mnth && ac_mnth->text().isEmpty()) {
                // "MM" keeps the leading zero, so March gives 03, the two characters the month
                // takes in the job number.
                ac_mnth->setText(QDate::currentDate().toString(QStringLiteral("MM")));
            }
        } catch (const TDbError &e) {
            TfrmRs::Error(S("처리실패.\r\r") + e.message);
        }
    }
    // The event is passed on after a fill as well, so the box still gets its normal focus
    // handling.
    return TMsgForm::eventFilter(obj, ev);
}
