#pragma once
// "권한보기": the logged-in employee's own rights, his menu rights as read-only boxes and
// the screens he may use with the rights on each. It writes nothing.

#include "core/MsgForm.h"

class QCheckBox;
class QLineEdit;
class TGridView;

class TAD404F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD404F(QWidget *parent = nullptr);
    ~TAD404F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // 직원정보
    QLineEdit *ac_sabn, *ac_name, *ac_tmcd, *ac_tmnm, *ac_jicw;
    // 영역 권한
    QCheckBox *CB_all;
    QCheckBox *CB_vis[8];
    QCheckBox *CB_man[8];
    QCheckBox *CB_can;
    // 폼 권한
    TGridView *View1;

    // Fills the fields, the boxes and the grid; false (with the message) while rights do not
    // apply.
    bool Fill();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_filled = false;
};
