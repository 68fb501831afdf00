/*
 * Builds a form for composing one mail and sends it through an SMTP server. The constructor lays
 * out the recipient, sender and body boxes and wires two buttons, one that picks an attachment
 * path and one that sends. Sending reads the fields, stops with a message at the first unusable
 * one, then copies the rest into a TSmtpMail for TSmtpClient::send. The widgets are the only
 * state, so a failed send leaves the typed text in place for another try.
 */
#include "core/EmailP.h"
#include "core/ClassRegistry.h"
#include "core/Paths.h"
#include "core/Resource.h"
#include "core/net/SmtpClient.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TEmailF);

// Keeps this unit in every program that links the core, so the quick menu finds the form by name.
extern "C" void tovanel_link_EmailP() {}

namespace {
// Extra trusted roots for company mail servers with their own certificate authority.
const char *const kEmailSection = "emailf";
const char *const kCaFile = "cafile";
} // namespace

TEmailF::TEmailF(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("e-Mail 발송(EmailP)"));
    // Closing the form destroys it, so it has to live on the heap, and no pointer to it or its
    // fields may be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *lay = new QVBoxLayout(this);

    auto *to = new QGroupBox(QStringLiteral("To"), this);
    auto *tg = new QGridLayout(to);
    tg->setColumnStretch(1, 1);
    // Without an extra widget the field spans columns 1 and 2, so it ends flush with the row that
    // has a button in column 2.
    auto row = [](QGridLayout *g, int r, const QString &label, QWidget *w, QWidget *extra = nullptr) {
        g->addWidget(new QLabel(label), r, 0);
        g->addWidget(w, r, 1, 1, extra ? 1 : 2);
        if (extra)
            g->addWidget(extra, r, 2);
    };
    ac_from = new QLineEdit(to);
    ac_Reci = new QLineEdit(to);
    ac_title = new QLineEdit(to);
    ac_file = new QLineEdit(to);
    OpenBtn = new QPushButton(QStringLiteral("파일찾기"), to);
    // The member names run against the labels: ac_from holds the recipients, while the sender's
    // address is in ac_toad in the lower box.
    row(tg, 0, QStringLiteral("받는 사람  "), ac_from);
    row(tg, 1, QStringLiteral("참       조  "), ac_Reci);
    row(tg, 2, QStringLiteral("제       목  "), ac_title);
    row(tg, 3, QStringLiteral("파일 첨부  "), ac_file, OpenBtn);
    lay->addWidget(to);

    auto *from = new QGroupBox(QStringLiteral("From"), this);
    auto *fg = new QGridLayout(from);
    fg->setColumnStretch(1, 1);
    ac_toad = new QLineEdit(from);
    ac_host = new QLineEdit(from);
    ac_host->setPlaceholderText(QStringLiteral("smtp.example.com 또는 192.168.0.10"));
    ac_pass = new QLineEdit(from);
    ac_pass->setEchoMode(QLineEdit::Password);
    ac_port = new QLineEdit(from);
    ac_port->setMaximumWidth(80);
    ac_tonm = new QLineEdit(from);
    row(fg, 0, QStringLiteral("보내는주소"), ac_toad);
    row(fg, 1, QStringLiteral("호  스  트  "), ac_host);
    row(fg, 2, QStringLiteral("PassWord"), ac_pass);
    row(fg, 3, QStringLiteral("Port "), ac_port);
    fg->setAlignment(ac_port, Qt::AlignLeft);
    row(fg, 4, QStringLiteral("성 명"), ac_tonm);
    lay->addWidget(from);

    auto *bodyBox = new QGroupBox(QStringLiteral("본문내용"), this);
    auto *bl = new QVBoxLayout(bodyBox);
    ac_desc = new QTextEdit(bodyBox);
    bl->addWidget(ac_desc);
    // The body box alone has a stretch factor, so it takes the extra height when the form grows.
    lay->addWidget(bodyBox, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cxButton1 = new QPushButton(QStringLiteral("보내기"), this);
    buttons->addWidget(cxButton1);
    lay->addLayout(buttons);

    // A click drops the result; code that calls cxButton1Click itself can use it.
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(OpenBtn, &QPushButton::clicked, this, &TEmailF::OpenBtnClick);
}

TEmailF::~TEmailF() = default;

void TEmailF::OpenBtnClick()
{
    const QString f = QFileDialog::getOpenFileName(this);
    // Cancelling the dialog gives an empty name, and the path entered earlier then stays.
    if (!f.isEmpty())
        ac_file->setText(f);
}

// Each check shows its message and returns false before any mail is built, so at most one problem
// is reported per try.
bool TEmailF::cxButton1Click()
{
    const QString body = ac_desc->toPlainText();
    if (ac_title->text().isEmpty()) {
        TfrmRs::Info(QStringLiteral("제목이 없습니다"));
        return false;
    }
    if (body.isEmpty()) {
        TfrmRs::Info(QStringLiteral("본문 내용이 없습니다"));
        return false;
    }
    if (ac_from->text().isEmpty()) {
        TfrmRs::Info(QStringLiteral("받는 사람 주소가 없습니다"));
        return false;
    }
    bool portOk = false;
    // Blanks around the number are accepted, so " 25 " gives 25; an empty field is no integer and
    // is refused, as there is no default port.
    const int port = ac_port->text().trimmed().toInt(&portOk);
    if (!portOk) {
        TfrmRs::Error(QStringLiteral("'%1'은(는) 올바른 정수 값이 아닙니다.").arg(ac_port->text()));
        return false;
    }
    // A file the user named but that is not there is refused by name: a mail that silently
    // goes out without its attachment is worse than no mail.
    const QString file = ac_file->text().trimmed();
    // isFile is also false for a folder, so a folder path is refused like a missing file.
    if (!file.isEmpty() && !QFileInfo(file).isFile()) {
        TfrmRs::Error(QStringLiteral("첨부 파일이 없습니다: %1").arg(file));
        return false;
    }

    TSmtpMail mail;
    mail.host = ac_host->text().trimmed();
    mail.port = port;
    mail.user = ac_toad->text().trimmed();
    mail.password = ac_pass->text();
    mail.from = ac_tonm->text().trimmed().isEmpty() ? ac_toad->text().trimmed() : ac_tonm->text().trimmed();
    // SkipEmptyParts drops only parts of length zero, so parts made of blanks need the second
    // test: "a, ,b" gives the two recipients a and b.
    for (const QString &a : ac_from->text().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            mail.recipients << a.trimmed();
    // The copy address travels as one more ordinary recipient.
    if (!ac_Reci->text().trimmed().isEmpty())
        mail.recipients << ac_Reci->text().trimmed();
    mail.subject = ac_title->text();
    mail.body = body;
    mail.attachment = file;
    mail.caFile = TConfigFile::value(QLatin1String(kEmailSection), QLatin1String(kCaFile)).toString();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool sent = TSmtpClient::send(mail, &error);
    // Each override cursor needs one restore; doing it before the result is shown keeps the wait
    // cursor off the message box.
    QApplication::restoreOverrideCursor();
    if (sent)
        TfrmRs::DevMsg(QStringLiteral("메일을 발송 했습니다."), QStringLiteral("안내메시지"));
    else
        TfrmRs::Error(QStringLiteral("ERROR: ") + error);
    return sent;
}
