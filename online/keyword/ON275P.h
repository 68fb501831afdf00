#pragma once
// Keyword account balances of one advertiser: the advertiser list on the left, the twelve
// months up to today or a chosen period on the right with brought-forward, monthly and total
// rows for the advertiser and for each media company, and the summary boxes of its total.

#include "core/MsgForm.h"
#include "core/report/LevelReport.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TON275F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON275F(QWidget *parent = nullptr);
    ~TON275F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_srnm = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr;
    QPushButton *allBTN = nullptr, *searchBTN = nullptr;
    QCheckBox *CB1 = nullptr, *CB2 = nullptr; // "조회기간무시", "조회기간적용"
    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QLineEdit *ac_cgmt = nullptr, *ac_cgtt = nullptr, *ac_wjmt = nullptr, *ac_wjtt = nullptr, *ac_chmt = nullptr,
              *ac_ccmt = nullptr, *ac_ccgt = nullptr, *ac_bomt = nullptr, *ac_hnmt = nullptr, *ac_nasu = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr;

    bool isOpen() const { return m_open; }
    const LevelReport::TTable &table() const { return m_table; }

    void SearchAdvertisers(bool filtered);
    void View1CellClick(int record);
    void searchBTNClick();
    // The day the twelve-month view counts back from (tests fix it).
    void setToday(const QDate &d) { m_today = d; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The rows shown, their table and the flag EXCEL asks, emptied.
    void closeRows();
    // A search refused by its own check: rows and totals go, then message; focus takes the focus.
    void refuseRows(const QString &message, QWidget *focus = nullptr);
    void runChosenView();
    void SearchTwelveMonths();
    void SearchPeriod();
    void show(LevelReport::TTable table);

    LevelReport::TTable m_table;
    bool m_open = false;
    QDate m_today;
};
