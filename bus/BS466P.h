#pragma once
// Bus posting status: by contract (the postings of one contract) or by transport company
// (every bus of a company with its postings, or the buses free on a date).

#include "bus/BusStatusView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class TBS466F : public TBusStatusView
{
    Q_OBJECT
public:
    explicit TBS466F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // list pane
    QCheckBox *CB_gyka = nullptr, *CB_mscd = nullptr;
    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QLineEdit *sr_clcd = nullptr, *sr_clnm = nullptr;
    QLabel *L_clnm = nullptr;
    QPushButton *SearchBtn = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr; // contracts, companies
    // result pane (tag 0)
    QLineEdit *ac_year = nullptr, *ac_mnth = nullptr, *ac_ilno = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr,
              *ac_endt = nullptr, *ac_empty = nullptr, *ac_ovdt = nullptr;
    QComboBox *CB_nosn = nullptr, *CB_posi = nullptr;
    QCheckBox *CB_guje = nullptr, *CB_adok = nullptr, *CB_empty = nullptr, *CB_over = nullptr;
    QPushButton *cxButton1 = nullptr;
    TGridView *View3 = nullptr, *View4 = nullptr, *View5 = nullptr; // contract postings, company buses, free buses

    enum class Mode { None, Contract, Company };
    Mode mode() const;
    TGridView *listView() const;
    TGridView *resultView() const;

    void CB_gykaClick();
    void CB_mscdClick();
    void CB_emptyClick();
    void CB_overClick();
    void SearchBtnClick();
    void View1CellClick(int record);
    void View2CellClick(int record);
    void cxButton1Click();
    void SearchEmptyBuses();
    void ExportExcel();
    bool isLoaded(const TGridView *view) const;

private:
    void setMode(Mode m);
    void closeResults();
    void showResult(TGridView *view);
    QStackedWidget *m_list = nullptr, *m_result = nullptr;
    QList<const TGridView *> m_loaded;
};
