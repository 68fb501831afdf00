#pragma once
// Trust result by media company: for a rep and a month, per advertiser and DMB mark the
// six categories (TV, radio and overall amounts and commissions) with a column per media
// company, then the grand totals.

#include "core/MsgForm.h"
#include "media/broadcast/BroadcastViews.h"

class QLineEdit;
class QMenu;
class QPushButton;
class TGridView;
class TYearMonthBoxes;

class TME214F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME214F(QWidget *parent = nullptr);
    ~TME214F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    TYearMonthBoxes *period = nullptr;
    QLineEdit *ac_rscd = nullptr, *ac_rsnm = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr;
    QPushButton *ProcessBTN = nullptr;
    TGridView *View1 = nullptr;
    QMenu *APop = nullptr;

    void ProcessBTNClick();
    bool searched() const { return m_open; }
    const TrustResult::TResult &result() const { return m_result; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void excel(const QString &title, const QString &notSearched);
    bool m_open = false;
    TrustResult::TResult m_result;
};
