#pragma once
// Head count per team: employed staff team by team with team, headquarters and final
// count rows; Excel export and the printed list.

#include "core/MsgForm.h"

class QLineEdit;
class QMenu;
class QPushButton;
class TGridView;
class TReport;

class TAE316F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE316F(QWidget *parent = nullptr);
    ~TAE316F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_bncd = nullptr, *ac_bnnm = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr;
    QPushButton *searchBTN = nullptr;
    TGridView *View1 = nullptr;
    QMenu *GridPop = nullptr;

    void searchBTNClick();
    void PrintHeadCount();
    // The report as printed (template or built-in list), prepared; false when it failed.
    bool prepareReport(TReport &rep) const;
    void ExportExcel();
    void GridReset();
    void ac_bncdEnter();
    void ac_tmcdEnter();
    bool resultOpen() const { return m_open; }

private:
    bool m_open = false;
    bool m_layoutReset = false;
};
