#pragma once
// Bus posting entry: the advertisements of a contract posted on buses and positions for a
// period, with the position test, the posting sheet, the export and the bulk posting hand-off.

#include "bus/BusPosting.h"
#include "bus/BusUi.h"
#include "core/MsgForm.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TReport;

// The contract search's fields (ac_styy .. View1) are the screen's own, from BusUi.
class TBS454F : public TMsgForm, public BusUi::TContractSearch
{
    Q_OBJECT
public:
    explicit TBS454F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // contract search
    QPushButton *nsnoBtn = nullptr;
    BusUi::TContractPanel panel;
    // posting fields (Group1)
    QGroupBox *Group1 = nullptr;
    QLineEdit *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_nsno = nullptr, *ac_ilno = nullptr, *ac_bs01 = nullptr,
              *ac_bs02 = nullptr, *ac_sbno = nullptr, *ac_stdt = nullptr, *ac_endt = nullptr, *ac_posi = nullptr,
              *ac_ponm = nullptr, *ac_area = nullptr, *ac_arnm = nullptr, *ac_work = nullptr, *ac_wknm = nullptr,
              *ac_adve = nullptr, *ac_amnt = nullptr;
    TGridView *View2 = nullptr;

    QString mode() const;
    void SearchContracts();
    void View1CellClick(int record);
    void View2CellClick(int record);
    void OpenLines();
    void SaveLine();
    void DeleteLines();
    void PrintLines();
    bool prepareReport(TReport &rep, QString *error);
    void ExcelLines();
    void nsnoBtnClick();
    void ac_mscdEnter();
    void ac_posiEnter();
    void ac_areaEnter();
    void ac_workEnter();

private:
    void setMode(const QString &m);
    TBusPosting entry() const;
    TBusPicked m_picked;
    bool m_linesOpen = false;
};
