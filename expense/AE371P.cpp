/*
 * Edits a team's expense budget for one year in a grid of items by twelve months, in thousands of
 * won. A search fills the grid, keeps the same rows for the report and remembers the year,
 * division and team it ran for. Enter and F1 in a month cell move the focus or copy the value
 * onward and bring the row total up to date. Saving needs an open search whose keys still match
 * the boxes; it then replaces the team's whole year in one transaction. Printing and the Excel
 * title use the remembered search, not the current boxes.
 */
#include "expense/AE371P.h"
#include "core/entry/TypedAmount.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "expense/BudgetCost.h"
#include "expense/ExpensePrint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE371F);

namespace {


// Grid column of January. Columns are addressed by position, so the column list in the
// constructor, the cells built in searchBtnClick and this number have to change together.
const int kFirstMonth = 4; // accd, acnm, hmcd, hmnm, then m1..m12, sum

// The team's assigned items of the year with their budget in thousands: each month the sum of
// its rows' floors, the total the floor of the won sum. A division or the company (team or
// both empty) sums the teams per item.
QSqlQuery budgetQuery(const QString &year, const QString &bncd, const QString &tmcd)
{
    QString sql = QStringLiteral("SELECT 'A' AS KUBN, SUBSTRING(a.kb_accd FROM 1 FOR 3) AS ACCD, acc.kb_acnm AS ACNM, "
                                 "SUBSTRING(a.kb_accd FROM 4 FOR 2) AS HMCD, itm.kb_acnm AS HMNM");
    // For m = 3 this adds a column M3 that sums the rows of month '03'. A month without rows sums
    // to NULL, which COALESCE turns into 0.
    for (int m = 1; m <= 12; ++m)
        sql += QStringLiteral(", COALESCE(SUM(CASE WHEN b.kb_mnth = '%1' THEN FLOOR(b.kb_amnt / 1000) END), 0) AS M%2")
                   .arg(m, 2, 10, QLatin1Char('0'))
                   .arg(m);
    // The left joins keep an assigned item that has no name or no budget rows. The account name
    // comes from the code ending in 00, so item 50102 takes it from 50100. Month cells and total
    // can differ: two teams with 1500 won each in one month give 1 + 1 = 2 there, but a total of
    // 3.
    sql += QStringLiteral(", FLOOR(SUM(b.kb_amnt) / 1000) AS TSUM FROM kb020t a "
                          "LEFT JOIN kb010t acc ON acc.kb_accd = SUBSTRING(a.kb_accd FROM 1 FOR 3) || '00' "
                          "LEFT JOIN kb010t itm ON itm.kb_accd = a.kb_accd "
                          "LEFT JOIN kb110t b ON b.kb_year = a.kb_year AND b.kb_bncd = a.kb_bncd AND b.kb_tmcd = a.kb_tmcd "
                          "AND b.kb_accd = a.kb_accd WHERE a.kb_year = :p_kb_year");
    TBinds binds{{QStringLiteral(":p_kb_year"), year}};
    // The filter continues the WHERE clause, so it must be appended before GROUP BY; the prefix
    // ties it to the assignment table, which keeps items without budget rows.
    BudgetCost::appendTeamFilter(sql, binds, QStringLiteral("a."), bncd, tmcd);
    sql += QStringLiteral(" GROUP BY a.kb_accd, acc.kb_acnm, itm.kb_acnm ORDER BY a.kb_accd");
    return Db::exec(sql, binds);
}

} // namespace

TAE371F::TAE371F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("경비예산관리(AE371F)"));
    auto *root = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    root->addLayout(grid);
    team = BudgetUi::teamFields(this, grid, 0);
    searchBtn = new QPushButton(S("조회"), this);
    grid->addWidget(searchBtn, 2, 3);
    grid->addWidget(new QLabel(S("(단위:천원)"), this), 0, 4);
    grid->addWidget(new QLabel(S("해당월에 값을 기록하고 다음월과 같다면 [F1]키를 누르세요!"), this), 1, 4);
    grid->setColumnStretch(5, 1);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    auto hidden = [](TGridColumn c) {
        c.visible = false;
        return c;
    };
    QList<TGridColumn> cols = {hidden(TGridColumn::text("accd", "accd")), TGridColumn::text("acnm", S("계정"), 100),
                               hidden(TGridColumn::text("hmcd", "hmcd")), TGridColumn::text("hmnm", S("항목"), 110)};
    for (int m = 1; m <= 12; ++m) {
        TGridColumn c = TGridColumn::number(QStringLiteral("m%1").arg(m), QStringLiteral("%1월").arg(m), QStringLiteral(",###;"), 60);
        c.readOnly = false;
        c.footer = TGridSummary::Sum;
        cols << c;
    }
    TGridColumn sum = TGridColumn::number("sum", S("합계"), QStringLiteral(",###;"), 75);
    sum.footer = TGridSummary::Sum;
    cols << sum;
    View1->setColumns(cols);
    root->addWidget(View1, 1);

    connect(team.ac_bncd, &QLineEdit::returnPressed, this, [this] { BudgetUi::enterDivision(this, team, team.ac_tmcd); });
    // Whether a code was typed is noted before enterTeam runs, so the search starts by itself only
    // for a code that was already in the box. A failed lookup leaves the focus where it is.
    connect(team.ac_tmcd, &QLineEdit::returnPressed, this, [this] {
        const bool typed = !team.tmcd().isEmpty();
        if (!BudgetUi::enterTeam(this, team))
            return;
        if (typed)
            searchBtnClick();
        searchBtn->setFocus();
    });
    connect(searchBtn, &QPushButton::clicked, this, &TAE371F::searchBtnClick);
    connect(View1, &TGridView::cellKeyPressed, this, [this](int record, int col, int key) {
        if (key == Qt::Key_F1)
            CopyToNextMonth(record, col);
        else
            NextCell(record, col);
    });
    team.ac_year->setFocus();
}

void TAE371F::ReceiveMsg(const QString &code, TValueList &params)
{
    // Answers to the division and team lookups are taken first; only other messages reach the
    // toolbar commands below.
    if (BudgetUi::lookupAnswer(team, code, params))
        return;
    if (code == u"BTNREFRESH") {
        BtnShow(0, 1, 1, 0, 1, 1);
    } else if (code == u"SAVE") {
        SaveBudget();
    } else if (code == u"CANCEL") {
        // Grid, open flag and report rows are dropped together, so neither a save nor a print can
        // follow until the next search.
        View1->clear();
        m_open = false;
        m_printRows = TReportDataSet();
        TPublicFUNC::FormClear<TAE371F>(0);
        team.ac_year->setFocus();
    } else if (code == u"PRINT") {
        PrintBudget();
    } else if (code == u"EXCEL") {
        if (View1->recordCount() > 0)
            TPublicFUNC::Excel_GridDown(View1, m_year + u' ' + m_bnnm + u' ' + m_tmnm + S(" 경비예산현황"), QString());
        else
            TfrmRs::Warning(S("먼저 조회를 해 주세요."));
    }
}

// Turns a grid column into its month: column 4 gives 1, column 15 gives 12. Other columns, such as
// the total in 16, give 0.
int TAE371F::monthOf(int col) const
{
    const int m = col - kFirstMonth + 1;
    return m >= 1 && m <= 12 ? m : 0;
}

void TAE371F::searchBtnClick()
{
    // The old result goes first, so a search that is refused, finds nothing or fails leaves
    // nothing that could be saved or printed.
    View1->clear();
    m_open = false;
    m_printRows = TReportDataSet();
    const QString year = team.year();
    if (year.isEmpty()) {
        TfrmRs::Warning(S("년도가 없습니다"));
        return;
    }
    try {
        QSqlQuery q = budgetQuery(year, team.bncd(), team.tmcd());
        TReportDataSet rows = TReportDataSet::fromQuery(q);
        if (rows.rowCount() == 0) {
            TfrmRs::Warning(team.ac_tmnm->text() + S("(팀)에는 ") + year + S("년도 예산계정이 배정 되지 않았습니다.!!"));
            return;
        }
        std::vector<TGridRow> cells;
        for (const QVariantList &r : rows.rows) {
            // Query column 0 is the constant 'A', which the grid leaves out. Code and name columns
            // are 1 to 4, the months 5 to 16 and the total 17.
            TGridRow row = {r.at(1), r.at(2), r.at(3), r.at(4)};
            for (int m = 0; m < 12; ++m)
                row << r.at(5 + m).toDouble();
            row << r.at(17).toDouble(); // an item without budget rows has an empty total: 0
            cells.push_back(row);
        }
        View1->setRows(std::move(cells));
        // Moved only after the loop above has read the rows; the report prints from this set.
        m_printRows = std::move(rows);
    } catch (const TDbError &e) {
        View1->clear();
        Db::showReadFailure(e);
        return;
    }
    // Set only once the rows are loaded. The keys kept here are what SaveBudget compares with the
    // boxes, and the names go into the print and Excel headings.
    m_open = true;
    m_year = year;
    m_bncd = team.bncd();
    m_tmcd = team.tmcd();
    m_bnnm = team.ac_bnnm->text().trimmed();
    m_tmnm = team.ac_tmnm->text().trimmed();
    View1->setFixedHeight(View1->rowCount() * 23 + 60);
}

// Field name and caption of each month for the amount check in SaveBudget; the names must match
// the grid columns m1 to m12.
QList<TypedAmount::TAmountCell> TAE371F::monthCells()
{
    QList<TypedAmount::TAmountCell> cells;
    for (int m = 1; m <= 12; ++m)
        cells.push_back({QStringLiteral("m%1").arg(m), QStringLiteral("%1월").arg(m), TypedAmount::TKind::Decimal});
    return cells;
}

// Rewrites the total from the twelve month cells, an empty one counting as 0. This replaces the
// total the query delivered, so after an edit it is the sum of the thousands shown.
void TAE371F::SumRow(int record)
{
    if (record < 0 || record >= View1->rowCount())
        return;
    double sum = 0;
    for (int m = 0; m < 12; ++m)
        sum += View1->value(record, kFirstMonth + m).toDouble();
    View1->setValue(record, QStringLiteral("sum"), sum);
}

// F1 in March (column 6) writes its value to April (column 7) and moves there, so repeated F1
// fills the rest of the year. December has no next month and only moves on, as Enter does.
void TAE371F::CopyToNextMonth(int record, int col)
{
    const int m = monthOf(col);
    if (m == 12) {
        NextCell(record, col);
        return;
    }
    if (m >= 1) {
        const QVariant v = View1->value(record, col);
        // An empty cell does not overwrite the next month; the focus still moves.
        if (!v.isNull())
            View1->setValue(record, col + 1, v);
        View1->setFocusedCell(record, col + 1);
    }
    SumRow(record);
}

void TAE371F::NextCell(int record, int col)
{
    int current = record;
    if (monthOf(col) == 12) {
        SumRow(record);
        // The next row is found by its position in the grid, not as record + 1. On the last row
        // current stays the same record, so the focus returns to its own January.
        const int pos = View1->positionOf(record);
        if (pos + 1 < View1->recordCount())
            current = View1->recordAt(pos + 1);
        View1->setFocusedCell(current, kFirstMonth);
    } else {
        View1->setFocusedCell(record, col + 1);
    }
    SumRow(current);
}

void TAE371F::SaveBudget()
{
    const QString year = team.year(), bncd = team.bncd(), tmcd = team.tmcd();
    if (year.isEmpty())
        return TfrmRs::Warning(S("년도가 없습니다.!!"));
    if (bncd.isEmpty())
        return TfrmRs::Warning(S("본부코드가 없습니다.!!"));
    if (tmcd.isEmpty())
        return TfrmRs::Warning(S("팀코드가 없습니다.!!"));
    // The grid holds the items of the team it was read for; saved under other keys it would
    // replace another team's budget with these rows.
    if (!m_open)
        return TfrmRs::Warning(S("먼저 조회 후 처리 해 주세요."));
    if (year != m_year || bncd != m_bncd || tmcd != m_tmcd)
        return TfrmRs::Warning(S("조회한 년도/본부/팀과 다릅니다. 다시 조회 후 저장 해 주세요."));
    if (!TypedAmount::readCells(View1, monthCells()))
        return;
    const TBinds key{{QStringLiteral(":p_kb_year"), year}, {QStringLiteral(":p_kb_bncd"), bncd}, {QStringLiteral(":p_kb_tmcd"), tmcd}};
    const QString tmnm = team.ac_tmnm->text();
    try {
        // Without items assigned to the team for the year there is nothing to budget. An existing
        // budget needs a confirmation first, since the save replaces it. Both checks and the
        // questions come before the transaction starts.
        if (!Db::exists(QStringLiteral("SELECT 1 FROM kb020t WHERE kb_year = :p_kb_year AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd"),
                        key))
            return TfrmRs::Warning(tmnm + S("에는 ") + year + S(" 년도 경비예산계정이 배정 되지 않았습니다.!!"));
        if (Db::exists(QStringLiteral("SELECT 1 FROM kb110t WHERE kb_year = :p_kb_year AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd"),
                       key) &&
            !TfrmRs::Question(tmnm + S("의 ") + year + S(" 년도 경비예산금액이 있습니다 무시하시고 계속 하시겠습니까?")))
            return;
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    if (!TfrmRs::Question(year + S("년 ") + team.ac_bnnm->text() + u' ' + tmnm + S(" 의 경비예산을 저장 하시겠습니까? ")))
        return;
    // Every row's total anew: months typed without Enter or F1 are saved as well.
    for (int rec = 0; rec < View1->rowCount(); ++rec)
        SumRow(rec);
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            // The delete covers the team's whole year, so a month or item set to 0 ends up without
            // a row. It shares the transaction with the inserts, so a failure between them cannot
            // lose the old budget.
            tx.exec(QStringLiteral("DELETE FROM kb110t WHERE kb_year = :p_kb_year AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd"), key);
            for (int rec = 0; rec < View1->rowCount(); ++rec) {
                bool any = false;
                for (int m = 0; m < 12; ++m)
                    any = any || View1->value(rec, kFirstMonth + m).toDouble() != 0;
                if (!any)
                    continue;
                // Joins the two parts the query cut apart: 501 and 02 become 50102 again.
                const QString accd = View1->value(rec, QStringLiteral("accd")).toString().trimmed() +
                                     View1->value(rec, QStringLiteral("hmcd")).toString().trimmed();
                for (int m = 1; m <= 12; ++m) {
                    const double v = View1->value(rec, kFirstMonth + m - 1).toDouble();
                    if (v == 0)
                        continue;
                    TBinds b = key;
                    // Two digits, as budgetQuery compares them: March is stored as 03.
                    b.push_back({QStringLiteral(":p_kb_mnth"), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))});
                    b.push_back({QStringLiteral(":p_kb_accd"), accd});
                    // The grid shows thousands and the table holds won: 250 is stored as 250000.
                    b.push_back({QStringLiteral(":p_kb_amnt"), v * 1000});
                    tx.exec(QStringLiteral("INSERT INTO kb110t (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd, kb_amnt) "
                                           "VALUES (:p_kb_year, :p_kb_mnth, :p_kb_bncd, :p_kb_tmcd, :p_kb_accd, :p_kb_amnt)"),
                            b);
                }
            }
        });
    if (!ok)
        return; // rolled back as a whole and shown: the team's previous budget stays
    if (View1->rowCount() > 0)
        View1->setFocusedRecord(0);
    TfrmRs::DevMsg(S("저장 되었습니다."), S("안내메시지"));
}

// Fills the report from the remembered search. An empty division name prints as the whole company,
// and an empty team name under a division as the whole division.
bool TAE371F::prepareReport(TReport &rep) const
{
    // The header of the search that loaded the rows, whatever the boxes hold now.
    const QString &bnnm = m_bnnm, &tmnm = m_tmnm;
    QList<QPair<QString, QString>> memos = {{QStringLiteral("F_prtDate"), S("(출력일:") + PublicVar().SessionLoginDate + S(" 단위:천원)")},
                                            {QStringLiteral("F_Title"), S("경비예산배정현황")},
                                            {QStringLiteral("F_subTitle"), S("(") + m_year + S("년도)")},
                                            {QStringLiteral("F_bnnm"), bnnm.isEmpty() ? S("회사전체") : bnnm}};
    if (!bnnm.isEmpty())
        memos.append({QStringLiteral("F_tmnm"), tmnm.isEmpty() ? S("본부전체") : tmnm});
    else if (tmnm.isEmpty())
        memos.append({QStringLiteral("F_tmnm"), S("회사전체")});
    return ExpensePrint::prepare(rep, QStringLiteral("AE371FR"), memos, QStringLiteral("FRDSTR"), m_printRows);
}

void TAE371F::PrintBudget()
{
    // An open search guarantees at least one row, because an empty result returns before the flag
    // is set.
    if (!m_open) {
        TfrmRs::Warning(S("먼저 조회 후 처리 해 주세요."));
        return;
    }
    TReport rep;
    ExpensePrint::show(rep, prepareReport(rep), this);
}
