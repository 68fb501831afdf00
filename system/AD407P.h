#pragma once
// "사용회사 등록": the own company row, its logo and the corporate seal.

#include "core/MsgForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TAD407F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD407F(QWidget *parent = nullptr);

    // 회사정보
    QLineEdit *ac_clnm, *ac_name, *ac_ennm, *ac_addr, *ac_upte, *ac_saup, *ac_jong, *ac_rpnm, *ac_sgnm, *ac_sgpo,
        *ac_mail, *ac_post;
    QPushButton *ExecBtn;  // 처리
    QPushButton *CloseBtn; // 종료
    // Logo
    QLabel *LogoImage;
    QLineEdit *LogoIlno, *LogoName;
    QPushButton *LogoFindBtn, *LogoSaveBtn, *LogoDelBtn;
    // 법인인감
    QLabel *SealImage;
    QLineEdit *SealIlno, *SealName, *SealExt;
    QPushButton *SealFindBtn, *SealSaveBtn, *SealDelBtn;

    void FormShow();
    void ExecBtnClick();
    // "찾기": the file chooser, then the chosen file as a picture (tests pass the file).
    void LogoFindBtnClick();
    void chooseLogo(const QString &file);
    void LogoSaveBtnClick();
    void LogoDelBtnClick();
    void SealFindBtnClick();
    void chooseSeal(const QString &file);
    void SealSaveBtnClick();
    void SealDelBtnClick();

    bool logoShown() const;
    bool sealShown() const;

private:
    QString m_logoFile; // chosen with "찾기" since the screen opened
    QString m_sealFile;
};
