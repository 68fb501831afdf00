#pragma once
// The charge expenditure resolution: the charge rows of a month, the ones ticked printed as
// "충 전 지 출 결 의 서" with the card and the way of payment.

#include "core/MsgForm.h"
#include "online/keyword/KeywordRecords.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TReport;

class TON2702F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON2702F(QWidget *parent = nullptr);
    ~TON2702F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *CB_jigp = nullptr, *CB_card = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr;
    QPushButton *SearchBtn = nullptr;
    TGridView *View1 = nullptr;

    void LoadGrid();
    // The keys of the ticked rows in grid order.
    QList<Keyword::TKey> tickedKeys() const;
    // The document filled and prepared; false with a message shown (nothing ticked) or
    // rep.lastError().
    bool prepareResolution(TReport &rep);
    void PrintResolution();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The month the listed rows were read for: the document's heading names it.
    QString m_listedYear, m_listedMonth;
};
