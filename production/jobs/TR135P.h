#pragma once
// The job-number history: when and by whom each job number was made, and for a number
// that was changed, when, by whom and into which number. It only reads.

#include "core/MsgForm.h"

class QComboBox;
class QPushButton;
class TGridView;

class TTR135F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR135F(QWidget *parent = nullptr);
    ~TTR135F() override;

    QComboBox *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr;
    QPushButton *ExecBTN = nullptr, *CloseBtn = nullptr;
    TGridView *View1 = nullptr;

    void ExecBTNClick();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
};
