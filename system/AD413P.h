#pragma once
// "시스템사용자등록": the registered system users (AD106T), the employees who may receive
// rights on the system screens.

#include "core/MsgForm.h"

class QLineEdit;
class TGridView;

class TAD413F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD413F(QWidget *parent = nullptr);
    ~TAD413F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *Sname;  // 성명조회
    TGridView *View1;  // employed staff
    QLineEdit *ac_sabn, *ac_name;
    TGridView *View2;  // system users

    void ReloadStaff();
    void ReloadUsers(const QString &locate = {});
    void RowClick(const TGridView *view, int record);
    void Register();
    void Remove();

private:
    void filterStaff();
    bool toolbarAllows(int flagIndex) const;
};
