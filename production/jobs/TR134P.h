#pragma once
// The job number change: a job and every row keyed by its number move to another number.
// The screen offers no toolbar buttons; it works with its own "변경" and "종료".

#include "core/MsgForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TTR134F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR134F(QWidget *parent = nullptr);
    ~TTR134F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_ilno = nullptr;
    QComboBox *ac_tpcd2 = nullptr, *ac_year2 = nullptr, *ac_mnth2 = nullptr;
    QLineEdit *ac_ilno2 = nullptr;
    QPushButton *ExecBTN = nullptr, *CloseBtn = nullptr;
    TGridView *View1 = nullptr;

    QString oldNumber() const;
    QString newNumber() const;
    bool listOpen() const { return m_open; }

    // The jobs whose number contains type letter + year + month.
    void LoadMonthJobs(const QString &prefix);
    void ac_ilnoEnter();
    void ExecBTNClick();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    bool m_open = false;
};
