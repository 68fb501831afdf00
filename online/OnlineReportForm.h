#pragma once
// The screen of every online-wide performance report: the period boxes, the counterpart
// boxes, the completed-only switch, the search, the grid with its level colours and
// footers, the printout (the screen's own layout where the report file is missing) and the
// Excel export. Each report is a class of its own over one member.

#include "core/MsgForm.h"
#include "online/OnlineReport.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TReport;

class TOnlineReportForm : public TMsgForm
{
    Q_OBJECT
public:
    TOnlineReportForm(const QString &formClass, QWidget *parent = nullptr);
    ~TOnlineReportForm() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    const OnlineReport::TMember &member() const { return m_member; }
    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QLineEdit *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_bncd = nullptr, *ac_aenm = nullptr, *ac_aesb = nullptr;
    QLineEdit *keyCode = nullptr, *keyName = nullptr;
    QCheckBox *CB1 = nullptr;
    QPushButton *searchBTN = nullptr;
    TGridView *View1 = nullptr;

    bool isOpen() const { return m_open; }
    const LevelReport::TTable &table() const { return m_table; }

    void searchBTNClick();
    // The filter the boxes give now; false (message shown) when the period is not valid.
    bool filter(OnlineReport::TFilter *f);
    // The report loaded (or laid out by the screen) and filled for "PRINT"; false with rep.lastError().
    bool prepareReport(TReport &rep);
    void PrintReport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void teamEnter();
    void personEnter();
    void clientEnter();

    const OnlineReport::TMember &m_member;
    LevelReport::TTable m_table;
    bool m_open = false;
};
