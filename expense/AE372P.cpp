/*
 * Form on which a team's additional expense budget for a year is searched, entered, changed,
 * deleted, printed and sent to Excel. A budget line is stored in kb120t as twelve month rows in
 * won; linesQuery folds them into one grid row in thousands, and a save spreads the boxes back
 * over the twelve months. Clicking a grid row loads it and turns the group title to "수정", and that
 * title decides between update and insert at the save. The main window's buttons arrive as codes
 * in ReceiveMsg. A successful write ends in afterWrite, which searches again.
 */
#include "expense/AE372P.h"
#include "core/entry/TypedAmount.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/entry/LoadedKey.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "expense/BudgetCost.h"
#include "expense/ExpensePrint.h"
#include "expense/ExpenseUi.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE372F);

namespace {

// Pads to two digits, so 3 gives "03" and 12 gives "12". The month values, the M01..M12 column
// names and the line numbers share this form; 100 would come out with three characters, which is
// why line numbers stop at 99.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A month's budget in thousands of won ("0.4" is 400 won), 0 for a text that is no amount
// (the save reads the months through the amount reader first).
double thousands(const QLineEdit *e) { return TypedAmount::read(e, TypedAmount::TKind::Decimal).value_or(0); }
// Shows the value with thousands separators and no decimals, so 1200 appears as "1,200".
void setThousands(QLineEdit *e, double v) { e->setText(TGridFormat::formatNumber(v, QStringLiteral("#,##0"))); }

// Indexed from 0, so month m takes entry m - 1.
const char *kMonthCaptions[12] = {"일월", "이월", "삼월", "사월", "오월", "유월", "칠월", "팔월", "구월", "시월", "십일월", "십이월"};

// The lines of a year (a division and a team when given), one row each, in thousands: each
// month and the total the floor of its won sum.
QSqlQuery linesQuery(const QString &year, const QString &bncd, const QString &tmcd)
{
    // Splits the five-character account code: "12345" gives account "123" and item "45".
    // SaveAddBudget joins the two parts again in the same order.
    QString inner = QStringLiteral("SELECT kb_year, kb_bncd, kb_tmcd, SUBSTRING(kb_accd FROM 1 FOR 3) AS accd, "
                                   "SUBSTRING(kb_accd FROM 4 FOR 2) AS hmcd, kb_lino, kb_sauu");
    // Turns month rows into columns: a row for March puts its amount in m03 and 0 in the other
    // eleven, so summing over the line gives one value per month. The single arg() fills both %1
    // places.
    for (int m = 1; m <= 12; ++m)
        inner += QStringLiteral(", CASE WHEN kb_mnth = '%1' THEN COALESCE(kb_amnt, 0) ELSE 0 END AS m%1").arg(two(m));
    inner += QStringLiteral(" FROM kb120t WHERE kb_year = :p_kb_year");
    TBinds binds{{QStringLiteral(":p_kb_year"), year}};
    // Adds the division and team conditions together with their binds, so the text and the binds
    // have to be passed on as a pair.
    BudgetCost::appendTeamFilter(inner, binds, QString(), bncd, tmcd);
    // TKEY is team, account, item and line number run together. SaveAddBudget builds the same
    // string to find the row it wrote, so the two must change together.
    QString sql = QStringLiteral("SELECT a.kb_tmcd || a.accd || a.hmcd || a.kb_lino AS TKEY, '1' AS SRT, a.kb_year AS TYEAR, "
                                 "a.kb_bncd AS BNCD, d.pe_bnnm AS BNNM, a.kb_tmcd AS TMCD, t.pe_tmnm AS TMNM, a.accd AS ACCD, "
                                 "acc.kb_acnm AS ACNM, a.hmcd AS HMCD, itm.kb_acnm AS HMNM");
    // Collects SUM(a.m01) + ... + SUM(a.m12) in won, so that the total is divided and floored once
    // and not added up from floored months.
    QString total;
    for (int m = 1; m <= 12; ++m) {
        sql += QStringLiteral(", FLOOR(SUM(a.m%1) / 1000) AS M%1").arg(two(m));
        total += (m > 1 ? QStringLiteral(" + ") : QString()) + QStringLiteral("SUM(a.m%1)").arg(two(m));
    }
    // The total can exceed the months as shown: 1,500 won in each of two months gives 1 and 1, but
    // a total of 3. MAX picks one reason because the save writes the same text to the twelve rows.
    // The left joins keep a line whose division, team or account has no name; the account's own
    // name is stored under its code followed by "00".
    sql += QStringLiteral(", FLOOR((") + total + QStringLiteral(") / 1000) AS TSUM, a.kb_lino AS ILNO, MAX(a.kb_sauu) AS SAUU FROM (") +
           inner +
           QStringLiteral(") a LEFT JOIN pe200t d ON d.pe_bncd = a.kb_bncd "
                          "LEFT JOIN pe201t t ON t.pe_bncd = a.kb_bncd AND t.pe_tmcd = a.kb_tmcd "
                          "LEFT JOIN kb010t acc ON acc.kb_accd = a.accd || '00' "
                          "LEFT JOIN kb010t itm ON itm.kb_accd = a.accd || a.hmcd "
                          "GROUP BY a.kb_year, a.kb_bncd, d.pe_bnnm, a.kb_tmcd, t.pe_tmnm, a.accd, acc.kb_acnm, a.hmcd, itm.kb_acnm, a.kb_lino "
                          "ORDER BY a.kb_year, a.kb_bncd, a.kb_tmcd, a.accd, a.hmcd, a.kb_lino");
    return Db::exec(sql, binds);
}

// The next line number of an additional budget: highest + 1 within the team's account item,
// read through the write when one is given.
int nextAddLine(TWriteTx *tx, const TAddBudgetLine &l)
{
    // The line number is stored as text, so it is cast to make MAX compare numbers.
    const QString sql = QStringLiteral("SELECT MAX(CAST(kb_lino AS INTEGER)) FROM kb120t WHERE kb_year = :p_kb_year "
                                       "AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd AND kb_accd = :p_kb_accd");
    const TBinds b = {{QStringLiteral(":p_kb_year"), l.year},
                      {QStringLiteral(":p_kb_bncd"), l.bncd},
                      {QStringLiteral(":p_kb_tmcd"), l.tmcd},
                      {QStringLiteral(":p_kb_accd"), l.accd}};
    const QVariant top = tx ? tx->scalar(sql, b) : Db::scalar(sql, b);
    return top.isNull() ? 1 : top.toInt() + 1;
}

// Shared by the check before the write and the one inside it, so both refuse with the same words.
QString msgAddLinesFull() { return S("추가예산 일련번호는 99번까지만 입력 할 수 있습니다."); }

// Supplies the five names that kLineWhere uses. A statement that needs the month, amount or reason
// adds those binds itself.
TBinds budgetLineBinds(const TAddBudgetLine &l)
{
    return {{QStringLiteral(":p_kb_year"), l.year}, {QStringLiteral(":p_kb_bncd"), l.bncd}, {QStringLiteral(":p_kb_tmcd"), l.tmcd},
            {QStringLiteral(":p_kb_accd"), l.accd}, {QStringLiteral(":p_kb_lino"), l.lino}};
}

// Names a whole line without its month, so it matches the line's rows for the entire year. The
// update adds kb_mnth to reach a single row.
const QString kLineWhere = QStringLiteral(" WHERE kb_year = :p_kb_year AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd "
                                          "AND kb_accd = :p_kb_accd AND kb_lino = :p_kb_lino");

} // namespace

// Builds the entry boxes and the grid, then connects them. The object names and Tag values set
// here are not decoration: shared helpers address the boxes through them.
TAE372F::TAE372F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("추가예산관리(AE372F)"));
    m_line = new TLoadedKey(this);
    auto *root = new QVBoxLayout(this);
    Group1 = new QGroupBox(S("입력"), this);
    auto *g = new QGridLayout(Group1);
    team = BudgetUi::teamFields(this, g, 0);
    // The lambda captures this and reads the members when it runs, so it can name ac_hmcd, which
    // is not created until the next statement.
    ac_accd = BudgetUi::listCombo(Group1, QStringLiteral("ac_accd"),
                                  [this] { return BudgetUi::fillList(this, team, ac_accd, ac_hmcd, false); }, 30);
    ac_hmcd = BudgetUi::listCombo(Group1, QStringLiteral("ac_hmcd"),
                                  [this] { return BudgetUi::fillList(this, team, ac_accd, ac_hmcd, true); }, 20);
    ac_ilno = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_ilno"), 2, false);
    // The line number is never typed: it comes from a clicked row or from the save.
    ac_ilno->setReadOnly(true);
    ac_sauu = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_sauu"), 100);
    ExpenseUi::hangulField(ac_sauu);
    // Tag 0 is the group number passed to FormClear when a row is clicked and after a change or
    // deletion.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_accd, ac_hmcd, ac_ilno, ac_sauu})
        w->setProperty("Tag", 0);
    g->addWidget(new QLabel(S("계정"), Group1), 0, 3);
    g->addWidget(ac_accd, 0, 4);
    g->addWidget(new QLabel(S("항목"), Group1), 1, 3);
    g->addWidget(ac_hmcd, 1, 4);
    g->addWidget(new QLabel(S("일련번호"), Group1), 2, 3);
    g->addWidget(ac_ilno, 2, 4);
    g->addWidget(new QLabel(S("추가사유"), Group1), 3, 0);
    g->addWidget(ac_sauu, 3, 1, 1, 4);
    auto *months = new QGridLayout;
    // Thirteen boxes: a[0] to a[11] are January to December and a[12] is the total. Seven fit on a
    // row, so August (m = 7) starts the second row, with its caption in layout row 2 and its box
    // in row 3.
    for (int m = 0; m < 13; ++m) {
        a[m] = ExpenseUi::lineEdit(Group1, QStringLiteral("a%1").arg(two(m + 1)), 15, false);
        a[m]->setAlignment(Qt::AlignRight);
        a[m]->setProperty("Tag", 0);
        setThousands(a[m], 0);
        months->addWidget(new QLabel(m < 12 ? QStringLiteral("%1월").arg(m + 1) : S("합계"), Group1), (m / 7) * 2, m % 7);
        months->addWidget(a[m], (m / 7) * 2 + 1, m % 7);
        // The total box gets no amount limit and no key handling, as it is only calculated.
        if (m < 12) {
            TypedAmount::limit(a[m], TypedAmount::TKind::Decimal);
            connect(a[m], &QLineEdit::editingFinished, this, [this, m] {
                // A text that is no amount is left as typed, so the save can still refuse it;
                // SumMonths counts it as 0 meanwhile.
                if (TypedAmount::read(a[m], TypedAmount::TKind::Decimal))
                    setThousands(a[m], thousands(a[m]));
                SumMonths();
            });
            // monthKey counts months from 1, while the box array counts from 0.
            Keys::enter(a[m], [this, m] { monthKey(m + 1, false); });
            Keys::f1(a[m], [this, m] { monthKey(m + 1, true); });
        }
    }
    a[12]->setReadOnly(true);
    g->addLayout(months, 4, 0, 1, 6);
    g->addWidget(new QLabel(S("(단위:천원)"), Group1), 5, 0);
    SearchBtn = new QPushButton(S("조회"), Group1);
    g->addWidget(SearchBtn, 5, 4);
    root->addWidget(Group1);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    auto hidden = [](TGridColumn c) {
        c.visible = false;
        return c;
    };
    // The column names must match the aliases in linesQuery. The hidden code columns are read back
    // when a row is clicked or deleted, and TKEY serves to find a written row.
    QList<TGridColumn> cols = {TGridColumn::tick(),
                               hidden(TGridColumn::text("TKEY", "TKEY")),
                               hidden(TGridColumn::text("SRT", "SRT")),
                               TGridColumn::text("TYEAR", S("년"), 40),
                               hidden(TGridColumn::text("BNCD", "BNCD")),
                               TGridColumn::text("BNNM", S("본부명"), 80),
                               hidden(TGridColumn::text("TMCD", "TMCD")),
                               TGridColumn::text("TMNM", S("팀명"), 80),
                               hidden(TGridColumn::text("ACCD", "ACCD")),
                               TGridColumn::text("ACNM", S("계정"), 80),
                               hidden(TGridColumn::text("HMCD", "HMCD")),
                               TGridColumn::text("HMNM", S("항목"), 90)};
    for (int m = 1; m <= 12; ++m) {
        TGridColumn c = TGridColumn::number(QStringLiteral("M%1").arg(two(m)), S(kMonthCaptions[m - 1]), QStringLiteral(",###"), 55);
        c.footer = TGridSummary::Sum;
        cols << c;
    }
    TGridColumn sum = TGridColumn::number("TSUM", S("합계"), QStringLiteral(",###"), 65);
    sum.footer = TGridSummary::Sum;
    cols << sum << hidden(TGridColumn::text("ILNO", "ILNO")) << TGridColumn::text("SAUU", S("사유"), 160);
    View1->setColumns(cols);
    View1->tableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    root->addWidget(View1, 1);
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});

    connect(team.ac_bncd, &QLineEdit::returnPressed, this, [this] { BudgetUi::enterDivision(this, team, team.ac_tmcd); });
    // The focus moves on to the account only when the team entered is accepted.
    connect(team.ac_tmcd, &QLineEdit::returnPressed, this, [this] {
        if (BudgetUi::enterTeam(this, team))
            ac_accd->setFocus();
    });
    Keys::enter(ac_hmcd, ac_sauu);
    connect(SearchBtn, &QPushButton::clicked, this, &TAE372F::SearchAddBudget);
    // A click on the tick column just marks the row for deletion and leaves the entry boxes alone.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (col != View1->tickColumn())
            View1CellClick(record);
    });
    // Another year, team, account or item typed over a loaded line makes a new line of those
    // keys: "수정" ends, so the save never changes the same-numbered line of other keys.
    m_line->watch({team.ac_year, team.ac_bncd, team.ac_tmcd, ac_accd, ac_hmcd, ac_ilno});
    // With the number cleared and the title back at "입력", the next save inserts a new line under
    // the next free number.
    connect(m_line, &TLoadedKey::dropped, this, [this] {
        ac_ilno->clear();
        setMode(S("입력"));
    });
    team.ac_year->setFocus();
}

// View1 is a child widget that the base destructor deletes later, so it still exists here.
TAE372F::~TAE372F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

// The mode has no field of its own: it is the title of the entry group. SaveAddBudget compares it
// with "수정", so changing that wording changes what a save does.
QString TAE372F::mode() const { return Group1->title(); }
void TAE372F::setMode(const QString &m) { Group1->setTitle(m); }

void TAE372F::ReceiveMsg(const QString &code, TValueList &params)
{
    // An answer to a division or team lookup is used up here and must not be taken for a button
    // code.
    if (BudgetUi::lookupAnswer(team, code, params))
        return;
    if (code == u"BTNREFRESH") {
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == u"ADD") {
        // Changes the mode and leaves the boxes filled, so a loaded line can be saved again as a
        // new one with its own number.
        setMode(S("입력"));
        team.ac_year->setFocus();
    } else if (code == u"SAVE") {
        SaveAddBudget();
    } else if (code == u"CANCEL") {
        View1->clear();
        m_open = false;
        TPublicFUNC::FormClear<TAE372F>(0);
        TPublicFUNC::FormClear<TAE372F>(1);
        for (QLineEdit *e : a)
            setThousands(e, 0);
    } else if (code == u"DELETE") {
        DeleteAddBudget();
    } else if (code == u"PRINT") {
        // m_open is true after a successful search, even one that found no rows.
        if (!m_open)
            return TfrmRs::Warning(S("먼저 조회를 해 주세요.!"));
        TReport rep;
        ExpensePrint::show(rep, prepareReport(rep), this);
    } else if (code == u"EXCEL") {
        if (m_open)
            TPublicFUNC::Excel_GridDown(View1, S("추가예산현황"), QString());
        else
            TfrmRs::Warning(S("먼저 조회를 해 주세요."));
    }
}

// Handles Enter and F1 in a month box; month runs from 1 to 12. F1 in March (3) copies February,
// a[1], into a[2] and moves on to April, a[3].
void TAE372F::monthKey(int month, bool f1)
{
    // January has no month before it to copy, so F1 there acts like Enter.
    if (f1 && month >= 2)
        setThousands(a[month - 1], thousands(a[month - 2]));
    SumMonths();
    // a[12] is the total and not a thirteenth month, so December hands over to the main window
    // instead.
    if (month == 12)
        ExpenseUi::sendToMain(this);
    else
        a[month]->setFocus();
}

void TAE372F::SumMonths()
{
    double sum = 0;
    for (int m = 0; m < 12; ++m)
        sum += thousands(a[m]);
    setThousands(a[12], sum);
}

void TAE372F::SearchAddBudget()
{
    // The lines of the last search go first: a refused or failed one leaves none to save.
    View1->clear();
    m_open = false;
    if (team.year().isEmpty())
        return TfrmRs::Warning(S("년도가 있어야 합니다.!"));
    // m_open takes the result of the search, so a failed query leaves the form closed for printing
    // and Excel.
    m_open = TGridView::search({View1}, [this] {
        QSqlQuery q = linesQuery(team.year(), team.bncd(), team.tmcd());
        View1->loadQuery(q);
    });
    if (!m_open)
        return;
    // Kept as searched, because the boxes may be changed afterwards; the printed subtitle takes
    // its year from here.
    m_year = team.year();
    m_bncd = team.bncd();
    m_tmcd = team.tmcd();
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(S("조회 내역이 없습니다"), S("안내메시지"));
}

void TAE372F::View1CellClick(int record)
{
    if (record < 0)
        return;
    // The old loaded key is released before the boxes are filled and taken again by load() once
    // they hold the new row. Otherwise filling the watched boxes would look like the user typing
    // other keys.
    m_line->clear();
    TPublicFUNC::FormClear<TAE372F>(0);
    auto t = [&](const char *f) { return ExpenseUi::text(View1, record, QString::fromLatin1(f)); };
    team.ac_year->setEditText(t("TYEAR"));
    team.ac_bncd->setText(t("BNCD"));
    team.ac_bnnm->setText(t("BNNM"));
    team.ac_tmcd->setText(t("TMCD"));
    team.ac_tmnm->setText(t("TMNM"));
    // The code goes in front of the name, since the checks and the save take the first three
    // characters as the account and, below, the first two as the item.
    ac_accd->setEditText(t("ACCD") + u' ' + t("ACNM"));
    ac_hmcd->setEditText(t("HMCD") + u' ' + t("HMNM"));
    ac_ilno->setText(t("ILNO"));
    ac_sauu->setText(t("SAUU"));
    for (int m = 1; m <= 12; ++m)
        setThousands(a[m - 1], View1->value(record, QStringLiteral("M%1").arg(two(m))).toDouble());
    // Taken from the row and not from SumMonths, because the floored months can add up to less
    // than the line's total.
    setThousands(a[12], View1->value(record, QStringLiteral("TSUM")).toDouble());
    m_line->load();
    // Set last, so that a drop of the old key cannot put the title back to "입력".
    setMode(S("수정"));
}

// Returns false after one warning, with the focus on the box to correct. The two lookups can throw
// TDbError, which the caller has to catch.
bool TAE372F::CheckAddKeys()
{
    auto refuse = [](const QString &text, QWidget *focus) {
        TfrmRs::Warning(text);
        focus->setFocus();
        return false;
    };
    if (team.year().isEmpty())
        return refuse(S("년도가 없습니다.!!"), team.ac_year);
    if (team.bncd().isEmpty())
        return refuse(S("본부코드가 없습니다.!!"), team.ac_bncd);
    if (team.tmcd().isEmpty())
        return refuse(S("팀코드가 없습니다.!!"), team.ac_tmcd);
    if (ac_accd->currentText().trimmed().isEmpty())
        return refuse(S("계정코드가 없습니다.!!"), ac_accd);
    if (ac_hmcd->currentText().trimmed().isEmpty())
        return refuse(S("항목코드가 없습니다.!!"), ac_hmcd);
    // "123 name" and "45 name" give "12345"; the names after the codes are ignored.
    const QString accd = ac_accd->currentText().left(3) + ac_hmcd->currentText().left(2);
    if (!Db::exists(QStringLiteral("SELECT 1 FROM kb010t WHERE kb_accd = :p_kb_accd"), {{QStringLiteral(":p_kb_accd"), accd}}))
        return refuse(S("없는 계정항목 입니다. !"), ac_accd);
    // A code that exists is not enough: it must also be assigned to this team for this year in
    // kb020t.
    if (!Db::exists(QStringLiteral("SELECT 1 FROM kb020t WHERE kb_year = :p_kb_year AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd "
                                   "AND kb_accd = :p_kb_accd"),
                    {{QStringLiteral(":p_kb_year"), team.year()},
                     {QStringLiteral(":p_kb_bncd"), team.bncd()},
                     {QStringLiteral(":p_kb_tmcd"), team.tmcd()},
                     {QStringLiteral(":p_kb_accd"), accd}}))
        return refuse(S("해당팀의 계정항목에 배정 되지 않은 항목입니다. 먼저 배정 후 처리 해 주세요!!"), ac_accd);
    return true;
}

// The kind is both the rule and the start of the warning: "입력" needs the line to be absent, any
// other kind needs it to exist. One month row is enough to count as existing.
bool TAE372F::CheckLineNo(const TAddBudgetLine &line, const QString &kind)
{
    const bool found = Db::exists(QStringLiteral("SELECT 1 FROM kb120t") + kLineWhere, budgetLineBinds(line));
    if (kind == u"입력" && found) {
        TfrmRs::Warning(kind + S(" 할 항목 일련번호가 이미 있습니다."));
        return false;
    }
    if (kind != u"입력" && !found) {
        TfrmRs::Warning(kind + S(" 할 항목 일련번호가 없습니다."));
        return false;
    }
    return true;
}

void TAE372F::SaveAddBudget()
{
    QList<TypedAmount::TAmountBox> months;
    for (int m = 0; m < 12; ++m)
        months.push_back({a[m], QStringLiteral("%1월").arg(m + 1), TypedAmount::TKind::Decimal});
    // Runs before any database access, as thousands() would silently turn a wrong text into 0.
    if (!TypedAmount::readAll(months))
        return;
    TAddBudgetLine line;
    try {
        if (!CheckAddKeys())
            return;
        // The number stays empty for a new line until the write picks it.
        line = {team.year(), team.bncd(), team.tmcd(), ac_accd->currentText().left(3) + ac_hmcd->currentText().left(2), QString()};
        if (mode() == u"수정") {
            line.lino = ac_ilno->text().trimmed();
            // An early refusal, before a write is started. The number found here is not kept,
            // since another user may take it first.
            if (!CheckLineNo(line, S("수정")))
                return;
        } else if (nextAddLine(nullptr, line) > 99) {
            // Line numbers hold two characters.
            return TfrmRs::Warning(msgAddLinesFull());
        }
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    // Decided once, so the write, the message and the refresh follow the same choice.
    const bool insert = mode() != u"수정";
    const QString sauu = ac_sauu->text().trimmed();
    bool full = false;
    QString error;
    std::optional<TRowMissing> missing;
    const bool ok = runWriteKeeping<TRowMissing>(
        [&](TWriteTx &tx) {
            if (insert) {
                // The number is read inside the write: a user who took it meanwhile makes
                // runWrite run the save again, with the next one.
                const int next = nextAddLine(&tx, line);
                // Assigned on every run of the write, so a repeated run does not keep an old
                // result. After the failure it tells a full line range apart from a database
                // error.
                full = next > 99;
                if (full)
                    throw TDbError(msgAddLinesFull());
                line.lino = two(next);
            }
            // Months with 0 are written too. The update relies on this, as it expects to find a
            // row for each of the twelve months.
            for (int m = 1; m <= 12; ++m) {
                TBinds b = budgetLineBinds(line);
                b.push_back({QStringLiteral(":p_kb_mnth"), two(m)});
                // Back to won: a box showing "1,200" is stored as 1200000.
                b.push_back({QStringLiteral(":p_kb_amnt"), thousands(a[m - 1]) * 1000});
                b.push_back({QStringLiteral(":p_kb_sauu"), sauu});
                if (insert)
                    tx.exec(QStringLiteral("INSERT INTO kb120t (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd, kb_lino, kb_amnt, kb_sauu) VALUES "
                                           "(:p_kb_year, :p_kb_mnth, :p_kb_bncd, :p_kb_tmcd, :p_kb_accd, :p_kb_lino, :p_kb_amnt, :p_kb_sauu)"),
                            b);
                else
                    tx.execExpect(QStringLiteral("UPDATE kb120t SET kb_amnt = :p_kb_amnt, kb_sauu = :p_kb_sauu") + kLineWhere +
                                      QStringLiteral(" AND kb_mnth = :p_kb_mnth"),
                                  b, Db::msgNoRowToUpdate());
            }
        },
        &missing, &error);
    // A full range, or a missing row that brings its own message, is shown as a warning; other
    // failures go to showWriteFailure.
    if (!ok)
        return full || (missing && missing->ownMessage) ? TfrmRs::Warning(error) : showWriteFailure(error);
    if (insert)
        ac_ilno->setText(line.lino);
    TfrmRs::DevMsg(insert ? S("입력 되었습니다") : S("수정 되었습니다"), S("안내메시지"));
    // An insert leaves the boxes filled, while an update clears them.
    afterWrite(line.tmcd + line.accd + line.lino, !insert);
}

void TAE372F::afterWrite(const QString &tkey, bool clearFields)
{
    // Reads the year, division and team from the boxes, so it comes before the clearing below.
    SearchAddBudget();
    // A filter could hide the row just written, and it could then not be focused.
    if (View1->isFiltered())
        View1->clearFilter();
    // Empty after a deletion, when there is no row to go to.
    if (!tkey.isEmpty())
        View1->locateAndFocus({QStringLiteral("TKEY")}, {tkey});
    if (clearFields) {
        TPublicFUNC::FormClear<TAE372F>(0);
        for (QLineEdit *e : a)
            setThousands(e, 0);
    }
    setMode(S("입력"));
    team.ac_year->setFocus();
}

void TAE372F::DeleteAddBudget()
{
    const QList<int> ticked = View1->tickedRecords();
    if (ticked.isEmpty())
        return TfrmRs::Warning(S("삭제할 Data를 Check 해 주세요"));
    // The keys come from the ticked rows, not from the entry boxes, and are copied before the
    // refresh empties the grid.
    QList<TAddBudgetLine> lines;
    for (int rec : ticked) {
        auto t = [&](const char *f) { return ExpenseUi::text(View1, rec, QString::fromLatin1(f)); };
        lines << TAddBudgetLine{t("TYEAR"), t("BNCD"), t("TMCD"), t("ACCD") + t("HMCD"), t("ILNO")};
    }
    try {
        // One line that no longer exists stops the whole deletion before the user is asked.
        for (const TAddBudgetLine &l : lines)
            if (!CheckLineNo(l, S("삭제")))
                return;
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    // Counts budget lines, not table rows: two ticked lines are shown as 2, though each is stored
    // as twelve month rows.
    if (!TfrmRs::Question(S("Check된 데이터 ") + QString::number(lines.size()) + S("건을 삭제 하시겠습니까 ?")))
        return;
    QString error;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            // The condition has no month, so one statement removes the line's rows for the whole
            // year. The ticked lines share a single write.
            for (const TAddBudgetLine &l : lines)
                tx.execExpect(QStringLiteral("DELETE FROM kb120t") + kLineWhere, budgetLineBinds(l));
        },
        false, &error);
    if (!ok)
        return TfrmRs::Error(S("삭제실패.\r\r") + error);
    TfrmRs::DevMsg(S("삭제 되었습니다."), S("안내메시지"));
    afterWrite(QString(), true);
}

bool TAE372F::prepareReport(TReport &rep) const
{
    // The lines listed on the screen, as they are listed: whatever the boxes hold now and
    // whatever another user has changed since the search.
    return ExpensePrint::prepare(rep, QStringLiteral("AE372FR"),
                                 {{QStringLiteral("F_prtDate"), S("(출력일:") + PublicVar().SessionLoginDate + S(" 단위:천원)")},
                                  {QStringLiteral("F_Title"), S("경비예산추가배정현황")},
                                  {QStringLiteral("F_subTitle"), S("(") + m_year + S("년도)")}},
                                 QStringLiteral("FRDSTR"), TReportDataSet::fromGrid(*View1));
}
