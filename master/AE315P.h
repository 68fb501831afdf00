#pragma once
// Staff inquiry: tenure bands against positions for the staff employed now or the leavers
// of a year, with the people behind a count.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class TGridView;

class TAE315F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE315F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QCheckBox *CB1 = nullptr, *CB2 = nullptr;
    QComboBox *ac_year = nullptr;
    QPushButton *SearchBTN = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr;
    QMenu *APop = nullptr;

    void SearchBTNClick();
    void View1CellClick(int record, int col);
    void ExportSummary();
    void ExportDetail();
    bool summaryOpen() const { return m_summaryOpen; }
    bool detailOpen() const { return m_detailOpen; }

private:
    void closeTables();
    bool m_summaryOpen = false, m_detailOpen = false;
    bool m_leavers = false;
    QString m_year;
};
