#pragma once
// The e-mail form "e-Mail 발송": one mail with an optional attached file through the SMTP
// server the user types. Nothing of it is stored.

#include "core/MsgForm.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

class TEmailF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TEmailF(QWidget *parent = nullptr);
    ~TEmailF() override;

    // To
    QLineEdit *ac_from;  // 받는 사람: several addresses separated by commas
    QLineEdit *ac_Reci;  // 참조: one more recipient
    QLineEdit *ac_title; // 제목
    QLineEdit *ac_file;  // 파일 첨부
    QPushButton *OpenBtn;
    // 본문내용
    QTextEdit *ac_desc;
    // From
    QLineEdit *ac_toad;  // 보내는주소, also the SMTP user name
    QLineEdit *ac_host;
    QLineEdit *ac_pass;
    QLineEdit *ac_port;
    QLineEdit *ac_tonm;  // 성 명: when filled, the sender's address instead of ac_toad
    QPushButton *cxButton1; // 보내기

    // True when the server took the mail.
    bool cxButton1Click();
    void OpenBtnClick();
};
