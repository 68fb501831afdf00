#pragma once
// The yearly expense budget of a team (kb110t), month by month in thousands of won, for the
// items assigned to it; a division or the company shows summed, for printing and Excel only.

#include "core/entry/TypedAmount.h"
#include "core/MsgForm.h"
#include "core/report/Report.h"
#include "expense/BudgetUi.h"

class TGridView;
class QPushButton;

class TAE371F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE371F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    BudgetUi::TTeamFields team;
    QPushButton *searchBtn = nullptr;
    TGridView *View1 = nullptr; // yesanTab: accd, acnm, hmcd, hmnm, m1..m12, sum

    void searchBtnClick();
    void SaveBudget();
    void CopyToNextMonth(int record, int col);
    void NextCell(int record, int col);
    void SumRow(int record);
    // The twelve month cells in thousands of won ("1.5" is 1,500 won), named as their headers.
    static QList<TypedAmount::TAmountCell> monthCells();
    bool isOpen() const { return m_open; }
    bool prepareReport(TReport &rep) const;
    void PrintBudget();

private:
    int monthOf(int col) const; // 1..12 for the month columns, else 0
    bool m_open = false;
    // What the grid was read for: only that team's year can be saved from it.
    QString m_year, m_bncd, m_tmcd;
    QString m_bnnm, m_tmnm; // the names printed over the rows of that search
    TReportDataSet m_printRows; // the last search, as printed
};
