#pragma once
// The monthly broadcast commission run: commission and both VATs of a month's broadcast
// rows at the fixed rates, and the month's figures per advertiser.

#include "core/MsgForm.h"

class QComboBox;
class QMenu;
class QAction;
class QPushButton;
class TGridView;

class TME212F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME212F(QWidget *parent = nullptr);
    ~TME212F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    bool resultOpen() const { return m_open; }

    QComboBox *ac_year = nullptr, *ac_mnth = nullptr;
    QPushButton *ExecBtn = nullptr;   // "수수료계산"
    QPushButton *SearchBtn = nullptr; // "기존가료보기"
    TGridView *View1 = nullptr;
    QMenu *APop = nullptr;
    QAction *Pop_init = nullptr, *Pop_excel = nullptr;

    void ExecBtnClick();
    void ResultSearch();
    void Pop_excelClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_open = false;
};
