#pragma once
// Budget against cost of one year: for every team and account item its general budget
// (kb110t), its additional budget (kb120t) and its used expense (kb210t kind "K"), month by
// month in thousands of won, with subtotal rows per team, per division and for the company.
// The budget views of the expense menu read these rows and differ only in their rounding.

#include "core/Db.h"

#include <QString>
#include <QVariant>
#include <vector>

class TReportDataSet;
class TGridView;

struct TBudgetCostFilter {
    QString year, bncd, tmcd;
    QString accd; // 3-digit account code; empty: every account
    QString hmcd; // 2-digit item code; empty: every item
};

// Won sums to thousands: Floor rounds towards minus infinity (-1,500 gives -2), TowardZero
// cuts the fraction off (-1,500 gives -1).
enum class TThousands { Floor, TowardZero };

struct TBudgetCostRow {
    QString BNCD, BNSTR, BNNM, TMCD, TMNM, STR, ACCD, ACNM, HMCD, HMSR, HMNM, YESN;
    QString SAUU; // the reason of an additional budget (the budget view)
    // January..December and the year; Null where a company set found nothing.
    QVariant M[12];
    QVariant TSUM;
};

namespace BudgetCost {

// " AND <column prefix>kb_bncd = ..." and the team the same way, each only when given.
void appendTeamFilter(QString &sql, TBinds &binds, const QString &prefix, const QString &bncd, const QString &tmcd);

// The result fields in order (the grid's and the report's "FRDSTR").
const QStringList &fields();

// Every row of the year under the filter, in the screen's order: per division its teams'
// item rows (general budget, additional budget, cost) and team subtotals, then the division
// subtotals (only without a team filter), and last the company totals (only without a
// division filter). Each amount is rounded from its group's won sum.
std::vector<TBudgetCostRow> rows(const TBudgetCostFilter &filter, TThousands rounding = TThousands::Floor);

// Budget against cost per account item of one division (bncd given: item rows, division
// subtotals, company totals) or of the whole company (BNCD "xxxx", BNNM "회사전체": item rows
// summed over divisions, company totals). STR holds the row class: "1" general, "2"
// additional, "3" cost, "7" division budget, "8" company budget, "9" division and company cost.
std::vector<TBudgetCostRow> accountRows(const QString &year, const QString &bncd);
// The budget alone per team and item, additional lines of an item as one row with the
// greatest reason (SAUU), subtotals by level in STR ("2" team, "3" division without a team
// filter, "4" company without either), thousands toward zero.
std::vector<TBudgetCostRow> budgetRows(const QString &year, const QString &bncd, const QString &tmcd);

TReportDataSet dataSet(const std::vector<TBudgetCostRow> &rows);
// Loads the rows into a grid whose columns name the fields, with the level colours
// sumColor1..3 on team, division and company rows, which the footer sums leave out.
void loadGrid(TGridView *grid, const std::vector<TBudgetCostRow> &rows);

} // namespace BudgetCost
