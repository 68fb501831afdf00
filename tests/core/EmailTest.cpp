// The e-mail form against a real SMTP peer on the loopback address (aiosmtpd), with
// STARTTLS under a self-signed certificate made for the test.
#include "core/EmailP.h"
#include "core/Paths.h"
#include "core/net/SmtpClient.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Writes what it received as JSON: envelope, decoded head and parts, and every AUTH try.
const char *const kPeer = R"PY(
import sys, ssl, json, base64, email
from email import policy
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

mode, port, out, cert, key = sys.argv[1:6]

class Handler:
    async def handle_DATA(self, server, session, envelope):
        msg = email.message_from_bytes(envelope.original_content or envelope.content, policy=policy.default)
        parts = []
        for p in msg.walk():
            if p.is_multipart():
                continue
            parts.append({'type': p.get_content_type(),
                          'filename': p.get_filename() or '',
                          'cte': str(p.get('Content-Transfer-Encoding', '')),
                          'data': base64.b64encode(p.get_payload(decode=True)).decode()})
        with open(out + '.json', 'w') as f:
            json.dump({'from': envelope.mail_from, 'rcpt': envelope.rcpt_tos, 'tls': session.ssl is not None,
                       'subject': str(msg['Subject']), 'header_from': str(msg['From']),
                       'to': str(msg['To']), 'cc': str(msg.get('Cc', '')), 'parts': parts}, f)
        return '250 OK'

def authenticator(server, session, envelope, mechanism, auth_data):
    with open(out + '.auth', 'a') as f:
        user = auth_data.login.decode() if isinstance(auth_data, LoginPassword) else ''
        pw = auth_data.password.decode() if isinstance(auth_data, LoginPassword) else ''
        f.write(json.dumps({'user': user, 'password': pw, 'tls': session.ssl is not None}) + '\n')
    return AuthResult(success=True)

kw = dict(authenticator=authenticator, auth_require_tls=False)
if mode == 'tls':
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    kw.update(tls_context=ctx, require_starttls=True, auth_require_tls=True)
c = Controller(Handler(), hostname='127.0.0.1', port=int(port), **kw)
c.start()
print('READY', flush=True)
sys.stdin.read()
c.stop()
)PY";

QString mailPython()
{
    // The distribution's interpreter carries the test packages (aiosmtpd).
    return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

// Returns true only if the program started, ended within 20 seconds, did not crash and exited with
// 0. The exit status is tested as well because an exit code means nothing after a crash. Error
// output is merged into the normal output, so a caller that passes output can show why the run
// failed.
bool run(const QString &program, const QStringList &args, QString *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ok = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return ok;
}

// Binding to port 0 lets the system pick an unused port. The listening socket closes when s goes
// out of scope, which frees the number for the Python peer to bind.
int freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Holds the paths of the two PEM files, not their contents.
struct Cert {
    QString cert, key;
};

// A self-signed certificate for the given names (EC, quick to make).
Cert makeCert(const QString &folder, const QString &name, const QString &san)
{
    Cert c{folder + "/" + name + ".pem", folder + "/" + name + ".key"};
    QString out;
    // The key is written without a passphrase (-nodes) so that the peer can load it unattended.
    // The names go into subjectAltName because that is where a TLS client looks for the host it
    // connected to.
    const bool ok = run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                    "-nodes", "-keyout", c.key, "-out", c.cert, "-days", "2", "-subj",
                                    "/CN=" + name, "-addext", "subjectAltName=" + san},
                        &out);
    EXPECT_TRUE(ok) << out.toStdString();
    return c;
}

// Runs the Python peer as a child process for the life of the object. Results come back through
// two files that share the prefix m_out: .json holds the accepted mail and .auth one line for each
// login try. A test must check ready before it sends.
class SmtpPeer
{
public:
    SmtpPeer(const QString &folder, const QString &mode, const Cert &cert)
        : m_out(TestSupport::newTempFolder("peer") + "/" + mode)
    {
        QFile script(folder + "/peer.py");
        // The script is the same for each peer, so it is written once per folder and reused by the
        // later ones.
        if (!script.exists() && script.open(QIODevice::WriteOnly))
            script.write(kPeer);
        script.close();
        port = freePort();
        m_proc.setProcessChannelMode(QProcess::MergedChannels);
        m_proc.start(mailPython(), {script.fileName(), mode, QString::number(port), m_out, cert.cert, cert.key});
        QByteArray seen;
        // The script prints READY after the controller has started, so the port accepts
        // connections from then on. The loop also ends when the process exits or stays silent for
        // 10 seconds; whatever it printed by then, such as a Python traceback, is shown in the
        // failure text.
        while (!seen.contains("READY") && m_proc.waitForReadyRead(10000))
            seen += m_proc.readAll();
        ready = seen.contains("READY");
        EXPECT_TRUE(ready) << "SMTP peer did not start: " << seen.toStdString();
    }
    ~SmtpPeer()
    {
        // The script blocks on reading its standard input, so closing that channel is the signal
        // to stop the controller and exit. The process is killed only if it has not ended after 3
        // seconds.
        m_proc.closeWriteChannel();
        if (!m_proc.waitForFinished(3000)) {
            m_proc.kill();
            m_proc.waitForFinished(2000);
        }
    }
    // The peer writes this file only when a message body arrives. An empty object therefore means
    // that no mail got through, which the refusal tests rely on. A second mail to the same peer
    // replaces the first.
    QJsonObject received() const
    {
        QFile f(m_out + ".json");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // Each entry is one JSON object with user, password and whether TLS was on. A missing file
    // gives an empty list, meaning that no login reached the peer.
    QStringList authTries() const
    {
        QFile f(m_out + ".auth");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    int port = 0;
    bool ready = false;

private:
    QString m_out;
    QProcess m_proc;
};

class EmailForm : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QString(TestSupport::newTempFolder("smtp"));
        s_local = new Cert(makeCert(*s_folder, "localhost", "DNS:localhost,IP:127.0.0.1"));
        s_other = new Cert(makeCert(*s_folder, "other.example", "DNS:other.example"));
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        delete s_local;
        delete s_other;
    }
    void SetUp() override
    {
        TestMessages::clear();
        TestMessages::install();
        // The test's own CA: the server certificate is verified against it.
        TConfigFile::setValue("emailf", "cafile", s_local->cert);
        form = std::make_unique<TEmailF>();
        // The field names mislead: ac_from holds the recipients, separated by commas, and ac_Reci
        // the copy address. ac_toad with ac_pass is the login.
        form->ac_from->setText("kim@agency.kr, lee@agency.kr");
        form->ac_Reci->setText("park@agency.kr");
        form->ac_title->setText("3월 광고 집행 내역 보고드립니다");
        form->ac_desc->setPlainText("안녕하십니까.\n첨부한 파일을 확인해 주십시오.\n감사합니다.");
        form->ac_toad->setText("sender@agency.kr");
        form->ac_pass->setText("s3cret-비밀");
        form->ac_host->setText("127.0.0.1");
    }
    void TearDown() override
    {
        form.reset();
        // The setting lies outside the fixture, so it is emptied here to keep the test certificate
        // from staying in force for later tests.
        TConfigFile::setValue("emailf", "cafile", QString());
    }
    // Gives an empty string when nothing was shown, so it can be used in failure texts without a
    // check.
    QString lastMessage() const
    {
        return TestMessages::all().empty() ? QString() : TestMessages::all().back().text;
    }

    std::unique_ptr<TEmailF> form;
    static QString *s_folder;
    static Cert *s_local;
    static Cert *s_other;
};

QString *EmailForm::s_folder = nullptr;
Cert *EmailForm::s_local = nullptr;
Cert *EmailForm::s_other = nullptr;

TEST_F(EmailForm, KoreanMailWithAttachmentArrivesIntactOverStartTls)
{
    SmtpPeer peer(*s_folder, "tls", *s_local);
    ASSERT_TRUE(peer.ready);
    const QString file = TestSupport::newTempFolder("att") + "/집행내역.bin";
    QByteArray bytes;
    // Since 7 and 256 have no common factor, the pattern runs through all 256 byte values, among
    // them zero, CR and LF, before it repeats. Any conversion of the attachment as text would
    // therefore show up.
    for (int i = 0; i < 3000; ++i)
        bytes.append(char(i * 7 % 256));
    {
        // The inner block closes the file, so all bytes are on disk before the form reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    form->ac_file->setText(file);
    form->ac_tonm->setText("boss@agency.kr"); // the sender's address; the login stays 보내는주소
    form->ac_port->setText(QString::number(peer.port));

    ASSERT_TRUE(form->cxButton1Click()) << lastMessage().toStdString();
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_EQ(TestMessages::all()[0].kind, TMsgKind::Alert);
    EXPECT_EQ(TestMessages::all()[0].text, "메일을 발송 했습니다.");

    const QJsonObject got = peer.received();
    ASSERT_FALSE(got.isEmpty());
    EXPECT_TRUE(got["tls"].toBool());
    EXPECT_EQ(got["from"].toString(), "boss@agency.kr");
    EXPECT_EQ(got["header_from"].toString(), "boss@agency.kr");
    // The copy address is one more ordinary recipient, not a Cc.
    EXPECT_EQ(got["rcpt"].toArray().toVariantList(),
              QVariantList({"kim@agency.kr", "lee@agency.kr", "park@agency.kr"}));
    EXPECT_TRUE(got["to"].toString().contains("park@agency.kr"));
    EXPECT_EQ(got["cc"].toString(), "");
    EXPECT_EQ(got["subject"].toString(), "3월 광고 집행 내역 보고드립니다");

    const QJsonArray parts = got["parts"].toArray();
    // The peer leaves out multipart containers, so just the body and the attachment remain, in
    // that order.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0]["type"].toString(), "text/plain");
    EXPECT_EQ(parts[0]["cte"].toString(), "base64");
    // The peer has already undone the mail's own transfer encoding and used base64 again only to
    // carry the bytes in JSON. This decoding removes that second layer.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(parts[0]["data"].toString().toLatin1())),
              "안녕하십니까.\n첨부한 파일을 확인해 주십시오.\n감사합니다.");
    EXPECT_EQ(parts[1]["filename"].toString(), "집행내역.bin");
    EXPECT_EQ(QByteArray::fromBase64(parts[1]["data"].toString().toLatin1()), bytes);

    const QStringList auth = peer.authTries();
    ASSERT_EQ(auth.size(), 1);
    const QJsonObject a = QJsonDocument::fromJson(auth[0].toUtf8()).object();
    EXPECT_EQ(a["user"].toString(), "sender@agency.kr");
    EXPECT_EQ(a["password"].toString(), "s3cret-비밀");
    EXPECT_TRUE(a["tls"].toBool());
}

TEST_F(EmailForm, PeerWithoutStartTlsNeverSeesThePassword)
{
    // In "plain" mode the peer offers no STARTTLS but is set up to accept a login without TLS. An
    // empty list of login tries therefore shows that the client itself held the password back.
    SmtpPeer peer(*s_folder, "plain", *s_local);
    ASSERT_TRUE(peer.ready);
    form->ac_port->setText(QString::number(peer.port));
    EXPECT_FALSE(form->cxButton1Click());
    EXPECT_TRUE(lastMessage().startsWith("ERROR: ")) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains("STARTTLS")) << lastMessage().toStdString();
    EXPECT_TRUE(peer.authTries().isEmpty());
    EXPECT_TRUE(peer.received().isEmpty());
    // The form keeps what the user typed, to correct and resend.
    EXPECT_EQ(form->ac_pass->text(), "s3cret-비밀");

    // Without a password there is nothing to protect: the mail goes as the server allows.
    TestMessages::clear();
    form->ac_pass->clear();
    // The same peer is still running. The mail is now delivered without any login, which the empty
    // list below confirms.
    EXPECT_TRUE(form->cxButton1Click()) << lastMessage().toStdString();
    EXPECT_FALSE(peer.received().isEmpty());
    EXPECT_TRUE(peer.authTries().isEmpty());
}

TEST_F(EmailForm, CertificateForAnotherHostIsRefused)
{
    // The setting changes after SetUp has built the form, so this test relies on the value being
    // read when the mail is sent. The certificate is trusted here, which leaves the name as the
    // only mismatch: it says other.example and the form connects to 127.0.0.1.
    TConfigFile::setValue("emailf", "cafile", s_other->cert);
    SmtpPeer peer(*s_folder, "tls", *s_other);
    ASSERT_TRUE(peer.ready);
    form->ac_port->setText(QString::number(peer.port));
    EXPECT_FALSE(form->cxButton1Click());
    EXPECT_TRUE(lastMessage().startsWith("ERROR: ")) << lastMessage().toStdString();
    EXPECT_TRUE(peer.received().isEmpty());
    EXPECT_TRUE(peer.authTries().isEmpty());
}

TEST_F(EmailForm, UntrustedSelfSignedCertificateIsRefused)
{
    TConfigFile::setValue("emailf", "cafile", QString()); // the system's roots only
    SmtpPeer peer(*s_folder, "tls", *s_local);
    ASSERT_TRUE(peer.ready);
    form->ac_port->setText(QString::number(peer.port));
    EXPECT_FALSE(form->cxButton1Click());
    EXPECT_TRUE(lastMessage().startsWith("ERROR: ")) << lastMessage().toStdString();
    EXPECT_TRUE(peer.received().isEmpty());
}

// One broken input and the exact message it must produce. The name becomes part of the test name,
// so it has to be unique and limited to letters, digits and underscores.
struct FormCase {
    const char *name;
    QString field; // which field to change
    QString value;
    QString message;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in place of
// a raw byte dump.
void PrintTo(const FormCase &c, std::ostream *os) { *os << c.name; }

class EmailFormRefuses : public EmailForm, public ::testing::WithParamInterface<FormCase>
{
};

TEST_P(EmailFormRefuses, BeforeConnecting)
{
    const FormCase &c = GetParam();
    form->ac_port->setText("1"); // nothing listens: a refusal must come before any connection
    // SetUp has filled in a complete form, so the one changed field is the sole reason for a
    // refusal. A field name without a branch changes nothing; a case for a new field needs a
    // branch here too.
    if (c.field == "title")
        form->ac_title->setText(c.value);
    else if (c.field == "desc")
        form->ac_desc->setPlainText(c.value);
    else if (c.field == "from")
        form->ac_from->setText(c.value);
    else if (c.field == "port")
        form->ac_port->setText(c.value);
    else if (c.field == "file")
        form->ac_file->setText(c.value);
    else if (c.field == "host")
        form->ac_host->setText(c.value);
    EXPECT_FALSE(form->cxButton1Click());
    // Exactly one message is allowed, so the form has to stop at the refusal and not go on to
    // report a failed connection as well.
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_EQ(TestMessages::all()[0].text, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmailFormRefuses,
    ::testing::Values(FormCase{"NoSubject", "title", "", "제목이 없습니다"},
                      FormCase{"NoBody", "desc", "", "본문 내용이 없습니다"},
                      FormCase{"NoRecipient", "from", "", "받는 사람 주소가 없습니다"},
                      FormCase{"PortNotANumber", "port", "25a", "'25a'은(는) 올바른 정수 값이 아닙니다."},
                      FormCase{"MissingAttachment", "file", "/nonexistent/견적서.xlsx",
                               "첨부 파일이 없습니다: /nonexistent/견적서.xlsx"},
                      FormCase{"HostWithUrlParts", "host", "evil.example/x?", "ERROR: SMTP 호스트가 올바르지 않습니다: "
                                                                               "'evil.example/x?'"}),
    [](const ::testing::TestParamInfo<FormCase> &i) { return std::string(i.param.name); });

TEST(SmtpClient, AddressWithALineBreakCannotAddCommands)
{
    TSmtpMail m;
    m.host = "127.0.0.1";
    m.port = 1;
    m.from = "a@agency.kr";
    // One list entry with a line break in it. SMTP commands end at CR LF, so if this were sent
    // unchanged the server would read a second RCPT command for another address.
    m.recipients = {"b@agency.kr\r\nRCPT TO:<c@evil.example>"};
    m.subject = "x";
    m.body = "x";
    QString error;
    EXPECT_FALSE(TSmtpClient::send(m, &error));
    // The message must be about the address. Had the client tried port 1 first, a connection error
    // would stand here instead.
    EXPECT_TRUE(error.startsWith("받는 사람 주소가 올바르지 않습니다")) << error.toStdString();
}

TEST(SmtpClient, LongKoreanSubjectIsSplitIntoWordsThatDecodeOnTheirOwn)
{
    // 14 syllables repeated four times make 56 characters, or 168 bytes in UTF-8. An encoded word
    // of at most 75 characters has 12 taken by its frame, leaving room for 60 base64 characters or
    // 45 bytes, so at least four words are needed.
    const QString subject = QString("가나다라마바사아자차카타파하").repeated(4);
    const QByteArray enc = TSmtpClient::encodeHeader(subject);
    QString back;
    for (const QByteArray &word : enc.split(' ')) {
        ASSERT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.toStdString();
        EXPECT_LE(word.size(), 75);
        // The opening "=?UTF-8?B?" is 10 characters long and the closing "?=" 2, so the payload
        // starts at 10 and is 12 shorter than the word.
        const QByteArray raw = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        // A syllable cut between two words would decode to a replacement character, and encoding
        // that again would give different bytes.
        EXPECT_EQ(QString::fromUtf8(raw).toUtf8(), raw); // whole characters only
        back += QString::fromUtf8(raw);
    }
    EXPECT_EQ(back, subject);
    // Plain ASCII text passes through unchanged, without the encoded-word frame.
    EXPECT_EQ(TSmtpClient::encodeHeader("Report March"), "Report March");
}

} // namespace
