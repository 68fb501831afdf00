#pragma once
// The screen of team assignments, shared by the expense items (TAE364F, kb020t) and the
// progress-cost items (TAE365F, kb021t): pick a year and a team, assign items one at a
// time, delete, list the year's assignments, copy a year, print and export.

#include "core/MsgForm.h"
#include "expense/Assignments.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TReport;
class TReportDataSet;

struct TAssignFormSpec {
    // The screen's class name: the base part is built and destroyed before and after the
    // screen itself, when className() still names the base.
    QString formName;
    TAssignKind kind;
    QString caption;
    QString report;     // template name
    QString reportTitle;
    QString dataSet;
    QString excelTitle;
    bool accountSearch; // the account-name search box beside the item-name box
    bool refillTeamsAfterDelete;
};

class TAssignForm : public TMsgForm
{
    Q_OBJECT
public:
    TAssignForm(const TAssignFormSpec &spec, QWidget *parent);
    ~TAssignForm() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *Serch_tmnm = nullptr, *Serch_acnm = nullptr, *Serch_hmnm = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr, *View3 = nullptr;
    QComboBox *ac_year = nullptr;
    QGroupBox *TeamGroup = nullptr, *ItemGroup = nullptr;
    QLineEdit *ac_bncd = nullptr, *ac_bnnm = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr;
    QLineEdit *ac_accd = nullptr, *ac_acnm = nullptr, *ac_hmcd = nullptr, *ac_hmnm = nullptr;
    QPushButton *AllBtn = nullptr, *ClearBtn = nullptr, *MoveBtn = nullptr, *MoveRunBtn = nullptr;
    QFrame *Move_panel = nullptr;
    QComboBox *Move_from = nullptr, *Move_to = nullptr;
    QCheckBox *MoveClose = nullptr;

    const TAssignFormSpec &spec() const { return m_spec; }
    QString year() const;
    void ShowTeams();
    void ShowAssigned(const QString &kind); // "all" or "tmcd"
    bool assignedOpen() const { return m_assignedOpen; }
    void View1CellClick(int record);
    void View2CellClick(int record);
    void AllBtnClick();
    void ClearBtnClick();
    void SaveAssigned();
    void DeleteAssigned();
    void MoveBtnClick();
    void CopyYear();
    void PrintAssigned();
    bool prepareReport(TReport &rep) const;
    TReportDataSet printRows() const;
    void ExportAssigned();

private:
    void filterItems();
    void clearItem();
    void clearTeam();
    bool mayMove() const;
    TAssignFormSpec m_spec;
    bool m_assignedOpen = false;
    bool m_layoutReset = false;
};
