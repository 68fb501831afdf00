#pragma once
// The own-team settlement inquiry: the jobs of a period in which the user's team takes part
// and the settlement lines of the chosen job, read only.

#include "core/MsgForm.h"

class QComboBox;
class QLineEdit;
class QWidget;
class TGridView;

class TTr142F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTr142F(QWidget *parent = nullptr);
    ~TTr142F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_bncd = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_name = nullptr;
    QWidget *NameItem = nullptr; // the label and field of ac_name
    TGridView *View1 = nullptr, *View2 = nullptr;

    void OpenTeamJobList();
    void View2CellClick(int record);
    void ac_nameEnter();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
};
