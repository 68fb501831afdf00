#pragma once
// Budget added during the year (kb120t): numbered lines of twelve months with a reason per
// year, division, team and account item; entered, changed and deleted line by line.

#include "core/MsgForm.h"
#include "expense/BudgetUi.h"

class TLoadedKey;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TReport;

struct TAddBudgetLine {
    QString year, bncd, tmcd, accd, lino; // accd: the 5-character account item
};

class TAE372F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE372F(QWidget *parent = nullptr);
    ~TAE372F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QGroupBox *Group1 = nullptr;
    BudgetUi::TTeamFields team;
    QComboBox *ac_accd = nullptr, *ac_hmcd = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_sauu = nullptr;
    QLineEdit *a[13] = {}; // a01..a12 in thousands, a13 the total
    QPushButton *SearchBtn = nullptr;
    TGridView *View1 = nullptr;

    QString mode() const;
    void SearchAddBudget();
    void View1CellClick(int record);
    void SaveAddBudget();
    void DeleteAddBudget();
    void SumMonths();
    bool isOpen() const { return m_open; }
    bool prepareReport(TReport &rep) const;

private:
    void setMode(const QString &m);
    bool CheckAddKeys();
    bool CheckLineNo(const TAddBudgetLine &line, const QString &kind);
    void afterWrite(const QString &tkey, bool clearFields);
    void monthKey(int month, bool f1);
    bool m_open = false;
    // Year, division and team of the search that listed the lines: the printout's.
    QString m_year, m_bncd, m_tmcd;
    // Year, division, team, account, item and number of the line loaded for "수정".
    TLoadedKey *m_line = nullptr;
};
