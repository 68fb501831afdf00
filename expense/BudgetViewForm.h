#pragma once
// The read-only budget views of a year (per team and account, per account, the budget
// alone): year, division and team fields, one grid of BudgetCost rows coloured by level,
// print through a template and Excel. Each screen names its columns, rows and texts.

#include "core/MsgForm.h"
#include "core/grid/Grid.h"
#include "expense/BudgetCost.h"
#include "expense/BudgetUi.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class TGridView;
class TReport;

struct TBudgetViewSpec {
    // The screen's class name: the base is built and destroyed while className() still
    // names it, so the layout file is named from here.
    QString formName;
    QString caption;
    bool withTeam = true;
    bool withAccounts = false;      // account and item lists (the per-team view)
    QStringList monthCaptions;      // twelve
    QList<TGridColumn> leading;     // the columns before the months
    QList<TGridColumn> trailing;    // after "합계"
    QString templateName, dataSetName, printTitle;
    bool approval = false;          // approval list "31" right of 994.39
    bool blueAdditional = false;    // the "추가예산" label in cxFontBlue
    // Commands: the toolbar (add, save, cancel, delete, print, Excel), whether "CANCEL"
    // clears the screen, the refusal of a print before a search, and the Excel title (the
    // year, division and team names before it with excelNames) and footer switch.
    std::array<int, 6> buttons{0, 0, 1, 0, 1, 1};
    bool cancel = true;
    QString printRefusal;
    QString excelTitle, excelFooter;
    bool excelNames = false;
    // A row's style by its row class STR (empty: plain).
    std::function<QString(const TBudgetCostRow &)> rowStyle;
};

class TBudgetViewForm : public TMsgForm
{
    Q_OBJECT
public:
    TBudgetViewForm(const TBudgetViewSpec &spec, QWidget *parent);
    ~TBudgetViewForm() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    // A hidden column of the designed grid.
    static TGridColumn hidden(TGridColumn c);

    BudgetUi::TTeamFields team;
    QComboBox *ac_accd = nullptr, *ac_hmcd = nullptr;
    QPushButton *ExecBtn = nullptr;
    TGridView *View1 = nullptr;

    bool isOpen() const { return m_open; }
    const std::vector<TBudgetCostRow> &shownRows() const { return m_rows; }
    bool prepareReport(TReport &rep) const;

protected:
    // Runs the search: loads the rows, or shows why not (false).
    bool showRows(const std::function<std::vector<TBudgetCostRow>()> &read);
    void closeQuery();
    void printRows();
    const TBudgetViewSpec &spec() const { return m_spec; }
    QString m_searchedYear;
    // The year and team names the rows were read under, for the export's title.
    QString m_searchedNames;

private:
    TBudgetViewSpec m_spec;
    std::vector<TBudgetCostRow> m_rows;
    bool m_open = false;
};
