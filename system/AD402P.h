#pragma once
// "Form등록": the screen registry. Every screen that rights can be granted on is entered
// here with its module, title, kind and menu code.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TAD402F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD402F(QWidget *parent = nullptr);
    ~TAD402F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QGroupBox *ModeBox; // captioned with the mode, "입력" or "수정"
    QComboBox *ac_kubn; // 폼구분
    QLineEdit *ac_fmnm; // 폼 Class 이름
    QLineEdit *ac_titl; // 폼 타이틀
    QComboBox *ac_skil; // 폼 기능
    QLineEdit *ac_fmid; // 폼 ID 이름
    QCheckBox *ac_mana; // 관리자용
    QCheckBox *ac_stat; // 사용안함
    QPushButton *SearchBtn, *UploadBtn;
    TGridView *View1;

    QString mode() const;
    void SaveForm();
    void DeleteTicked();
    void Reload(const QString &kubn);
    void RowClick(int record);
    void ExcelUpload();

private:
    void setMode(const QString &mode);
    bool allows(int flagIndex) const;
    QString m_lastKubn;
};
