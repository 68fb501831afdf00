#pragma once
// The remote-support dialog: a picture of how remote support works and the button that starts
// the installation's remote-support program (config.ini [remote] program; a relative path is
// taken from the program folder).

#include "core/MsgForm.h"

class QLabel;
class QNetworkAccessManager;
class QPushButton;

class TAD_Remote : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD_Remote(QWidget *parent = nullptr);

    // The configured program's full path; empty when none is set.
    static QString remoteProgram();

    QLabel *Label1 = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *WebBrowser1 = nullptr;

    void Button1Click();

private:
    QNetworkAccessManager *m_net = nullptr;
};
