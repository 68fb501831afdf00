#pragma once
// "그룹별 폼관리": the permission groups and the screen rights of each group, the templates
// the permission screen copies to one employee at a time. Nothing here changes an
// employee's rights.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TAD411F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD411F(QWidget *parent = nullptr);
    ~TAD411F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // 그룹
    QLineEdit *ac_grcd, *ac_grnm;
    TGridView *View3;
    QPushButton *InsGRPBtn, *DelGRPBtn, *cxButton1;
    // 폼 조회
    QComboBox *Sfmku;
    QLineEdit *Sfmnm;
    TGridView *View1;
    // 폼 권한
    QLineEdit *ac_fmnm, *ac_fmid, *ac_kubn, *ac_skil, *ac_titl;
    QCheckBox *CB_Fall, *CB_Fint, *CB_Fdel, *CB_Fprt, *CB_Fexc;
    QPushButton *ExecForm;
    // 권한결과
    TGridView *View2;

    void ReloadScreens();
    void ReloadGroups(const QString &locate = {});
    void ReloadRights();
    void GroupClick(int record);
    void ScreenClick(const TGridView *view, int record, bool withFlags);
    void InsGRPBtnClick();
    void DelGRPBtnClick();
    void ExecFormClick();
    void DeleteRights();
    void ExcelUpload();

private:
    void filterScreens();
    bool toolbarAllows(int flagIndex) const;
    bool m_haveScreen = false;
};
