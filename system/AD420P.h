#pragma once
// "SetUp File DownLoad": an administrator installs a new setup from a web server. The setup
// comes over HTTPS into a private temporary folder under a fixed name, with its detached
// Ed25519 signature (the address + ".sig"); it runs with "/passive" only when that signature
// holds under the publisher's key of the installation settings ([setup] publickey), and the
// program then ends so the setup can replace its files. A setup that fails the check is
// deleted. A setup larger than [setup] maxsizemb (megabytes, kDefaultMaxSetupMb when not set)
// is cut off as it arrives and refused.

#include "core/MsgForm.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace AD420 {
// The setup's name as the address gives it: the text after the last "/" (the whole text when
// there is none). Used only in messages; the file itself is stored under a fixed name.
QString fileNameOf(const QString &address);

inline constexpr qint64 kDefaultMaxSetupMb = 512;
// The largest setup accepted, in bytes.
qint64 maxSetupBytes();

struct TFetched {
    QString file;    // the verified setup; empty when refused
    QString message; // the refusal
};
// Downloads the setup and its signature into folder and checks them; on any refusal nothing
// is left in folder.
TFetched fetchVerified(const QString &address, const QString &folder);
const QString &msgBadSignature();
const QString &msgNoKey();
} // namespace AD420

class TAD420F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD420F(QWidget *parent = nullptr);
    ~TAD420F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_ip;
    QPushButton *ExecBtn, *CloseBtn;

    // Download, check, run; true when the setup ran and the program is ending.
    bool ExecBtnClick();
};
