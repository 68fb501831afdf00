// Things outside the database: logo and seal files, pictures from blobs, downloads from a
// local HTTP peer, starting a program and waiting for it, file sizes and folder deletion,
// the manual viewer and the remote-support dialog.

#include "tests/core/LoginTestFixture.h"

#include "core/HelpViewP.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/RemoteP.h"
#include "core/VersionCheck.h"
#include "core/net/BoundedDownload.h"
#include "tests/support/StreamServer.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

// The tests pass different sizes so that a picture can be recognised later by its width and
// height.
QByteArray pngBytes(int w = 8, int h = 6)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// A file that cannot be opened reads as empty, so the checks compare against content that is not
// empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE can only be used in such a function. The file is closed on
// return, so the data is on disk for whoever reads it next.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A tiny HTTP peer on the loopback: path -> (status, body), answered after a delay.
class THttpPeer : public QObject
{
public:
    // Looked up when the answer is sent and not when the request arrives; a path that is not here
    // is answered with 404.
    std::map<QString, std::pair<int, QByteArray>> pages;
    int delayMs = 0;

    THttpPeer()
    {
        // Port 0 lets the system pick a free one, which url() then asks for, so no fixed port can
        // be taken already.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, hence the loop.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request can arrive in pieces, so they are gathered until the blank line
                    // that ends the headers. No request body is expected.
                    m_buffer[s] += s->readAll();
                    if (!m_buffer[s].contains("\r\n\r\n"))
                        return;
                    // The request line "GET /x HTTP/1.1" split at its blanks has the path as item
                    // 1.
                    const QString path = QString::fromLatin1(m_buffer[s].split(' ').value(1));
                    // The socket is the timer's context: if the client hangs up during the delay
                    // and the socket is deleted, the answer is dropped and does not reach a dead
                    // pointer.
                    QTimer::singleShot(delayMs, s, [this, s, path] { answer(s, path); });
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }

private:
    void answer(QTcpSocket *s, const QString &path)
    {
        const auto it = pages.find(path);
        const int status = it == pages.end() ? 404 : it->second.first;
        const QByteArray body = it == pages.end() ? QByteArray("not found") : it->second.second;
        // The length announced here is what a download reports as its total.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                          "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        s->write(head + body);
        // Closes only after the written bytes have gone out, so a large body is not cut short.
        s->disconnectFromHost();
    }
    QTcpServer m_server;
    std::map<QTcpSocket *, QByteArray> m_buffer;
};

// ---- safe names (no database)

struct NameCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    QString raw;
    QString safe;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class FilesSafeName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FilesSafeName, DatabaseTextBecomesABaseNameInsideTheLogoFolder)
{
    EXPECT_EQ(TPublicFUNC::safeFileName(GetParam().raw), GetParam().safe);
}

// Only the part after the last separator of either kind is kept: "../../etc/passwd" gives "passwd"
// and the backslash path gives "seal.bmp". Where nothing usable remains, as with ".." or "logo/",
// the result is empty, which callers have to treat as no name.
INSTANTIATE_TEST_SUITE_P(Cases, FilesSafeName,
                         ::testing::Values(NameCase{"Plain", "logo.png", "logo.png"},
                                           NameCase{"Trimmed", "  logo.jpg ", "logo.jpg"},
                                           NameCase{"UpwardPath", "../../etc/passwd", "passwd"},
                                           NameCase{"WindowsPath", "C:\\Windows\\seal.bmp", "seal.bmp"},
                                           NameCase{"AbsolutePath", "/tmp/x/seal.png", "seal.png"},
                                           NameCase{"OnlyDots", "..", ""},
                                           NameCase{"TrailingSeparator", "logo/", ""},
                                           NameCase{"Korean", "회사직인.png", "회사직인.png"}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- logo and seal

class FilesDb : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LoginFixture::ensureTables();
        const std::pair<const char *, const char *> tables[] = {
            {"PE102T", "CREATE TABLE pe102t (pe_sabn VARCHAR(10) NOT NULL PRIMARY KEY, pe_imag BLOB)"},
            {"TR1102T", "CREATE TABLE tr1102t (ga_yymm VARCHAR(6) NOT NULL, ga_ilno VARCHAR(4) NOT NULL, "
                        "ga_phot BLOB, PRIMARY KEY (ga_yymm, ga_ilno))"},
        };
        // These tables are made only when missing, so the fixture works whether or not an earlier
        // test left them behind.
        for (const auto &[name, ddl] : tables)
            if (!Db::tableExists(QLatin1String(name)))
                Db::exec(QString::fromUtf8(ddl));
        // Set_LogoMark keeps a logo file it finds, so one left from an earlier test would hide
        // what the next one writes.
        QDir(TPublicFUNC::logoFolder()).removeRecursively();
    }
    void TearDown() override
    {
        QDir(TPublicFUNC::logoFolder()).removeRecursively();
        DbTest::TearDown();
    }
    static void setLogoName(const QString &name)
    {
        // Replaces the row of key '01', so a test can set the name again without leaving two rows
        // to choose from.
        Db::exec("DELETE FROM trcont WHERE tr_kubn = '01'");
        Db::exec("INSERT INTO trcont (tr_kubn, tr_logo) VALUES ('01', :p_tr_logo)", {{":p_tr_logo", name}});
    }
    static void companyRow(const QString &code, const QString &clnm, const QString &ennm, const QByteArray &blob)
    {
        // Deleted first, so a second call with the same code swaps the picture, as the logo test
        // does halfway. For the seal, clnm and ennm together make the file name: "seal" and
        // ".png".
        Db::exec("DELETE FROM pe100t WHERE ad_clcd = :p_ad_clcd", {{":p_ad_clcd", code}});
        Db::exec("INSERT INTO pe100t (ad_clcd, ad_clnm, ad_ennm, ad_logo) VALUES (:p_ad_clcd, :p_ad_clnm, :p_ad_ennm, "
                 ":p_ad_logo)",
                 {{":p_ad_clcd", code}, {":p_ad_clnm", clnm}, {":p_ad_ennm", ennm}, {":p_ad_logo", blob}});
    }
};

TEST_F(FilesDb, LogoIsWrittenOnceUnderItsSafeNameAndSealEveryTime)
{
    // The two sizes differ, so width and height mixed up between logo and seal, or swapped within
    // the logo, would show.
    const QByteArray logo = pngBytes(80, 37), seal = pngBytes(50, 50);
    // The stored name tries to climb out of the folder; the file must still land inside it under
    // its last part.
    setLogoName("../../company_logo.png");
    companyRow("00000", "토바넬광고", "", logo);
    companyRow("01001", "seal", ".png", seal);
    TPublicFUNC::Set_LogoMark();
    const TPublicVar &pv = PublicVar();
    EXPECT_EQ(pv.LogoFile, TPublicFUNC::logoFolder() + "/company_logo.png");
    EXPECT_EQ(readFile(pv.LogoFile), logo);
    EXPECT_EQ(pv.SealFile, TPublicFUNC::logoFolder() + "/seal.png");
    EXPECT_EQ(readFile(pv.SealFile), seal);
    EXPECT_EQ(std::make_pair(pv.LogoWidth, pv.LogoHeight), std::make_pair(80, 37));
    EXPECT_EQ(std::make_pair(pv.SealWidth, pv.SealHeight), std::make_pair(50, 50));
    // Confirms that nothing was written one level above the program folder either.
    EXPECT_FALSE(QFileInfo::exists(TPaths::programFolder() + "/../company_logo.png"));

    // An existing logo is never rewritten; the seal is.
    const QByteArray newer = pngBytes(10, 10);
    // Both rows get the same new picture, so the difference after the next call comes from how the
    // two files are treated: the logo keeps its 80 x 37 bytes and the seal takes the new ones.
    companyRow("00000", "토바넬광고", "", newer);
    companyRow("01001", "seal", ".png", newer);
    TPublicFUNC::Set_LogoMark();
    EXPECT_EQ(readFile(pv.LogoFile), logo);
    EXPECT_EQ(readFile(pv.SealFile), newer);
    // Deleting the logo makes the next run write it again.
    QFile::remove(pv.LogoFile);
    TPublicFUNC::Set_LogoMark();
    EXPECT_EQ(readFile(pv.LogoFile), newer);
}

TEST_F(FilesDb, EmptyLogoNameWritesNoLogoButTheSealStill)
{
    // Blanks alone count as no name once trimmed, though the row of code 00000 does hold a
    // picture.
    setLogoName("  ");
    companyRow("00000", "토바넬광고", "", pngBytes());
    companyRow("01001", "직인", ".png", pngBytes(50, 50));
    TPublicFUNC::Set_LogoMark();
    EXPECT_TRUE(PublicVar().LogoFile.isEmpty());
    EXPECT_EQ(PublicVar().SealFile, TPublicFUNC::logoFolder() + "/직인.png");
    EXPECT_TRUE(QFileInfo::exists(PublicVar().SealFile));
    // The one file is the seal; a logo written under some fallback name would make it two.
    EXPECT_EQ(QDir(TPublicFUNC::logoFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(FilesDb, SealFailureReachesTheCaller)
{
    // With no logo name the logo step has nothing to write, so the exception expected below comes
    // from the seal.
    setLogoName("");
    companyRow("01001", "seal", ".png", pngBytes());
    QDir().mkpath(TPublicFUNC::logoFolder() + "/seal.png"); // a folder where the file should go
    EXPECT_THROW(TPublicFUNC::Set_LogoMark(), std::runtime_error);
}

TEST_F(FilesDb, PicturesFromBlobsInAnyFormatAndNothingForEmptyOnes)
{
    // A JPEG here and a PNG further down: the column does not say which format it holds, so it has
    // to be recognised from the bytes.
    QImage jpg(20, 10, QImage::Format_RGB32);
    jpg.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    jpg.save(&buf, "JPG");
    Db::exec("INSERT INTO pe102t (pe_sabn, pe_imag) VALUES ('2001', :p_pe_imag)", {{":p_pe_imag", jpeg}});
    Db::exec("INSERT INTO pe102t (pe_sabn, pe_imag) VALUES ('2002', :p_pe_imag)", {{":p_pe_imag", QByteArray()}});
    Db::exec("INSERT INTO pe102t (pe_sabn, pe_imag) VALUES ('2003', :p_pe_imag)", {{":p_pe_imag", QByteArray("junk")}});
    Db::exec("INSERT INTO tr1102t (ga_yymm, ga_ilno, ga_phot) VALUES ('202601', '0001', :p_ga_phot)",
             {{":p_ga_phot", pngBytes(12, 9)}});
    // One label serves all the calls. It still shows the 12 x 9 picture when the empty blob, the
    // junk and the missing row are asked for, so a null pixmap means the old picture was cleared
    // and not just left unset.
    QLabel photo;
    TPublicFUNC::Get_image_value("insa", "2001", "", "", &photo);
    EXPECT_EQ(photo.pixmap().size(), QSize(20, 10));
    TPublicFUNC::Get_image_value("jsopum", "202601", "0001", "", &photo);
    EXPECT_EQ(photo.pixmap().size(), QSize(12, 9));
    for (const char *sabn : {"2002", "2003", "9999"}) {
        TPublicFUNC::Get_image_value("insa", sabn, "", "", &photo);
        EXPECT_TRUE(photo.pixmap().isNull()) << sabn;
    }
}

// ---- downloads

TEST(FilesDownload, FetchesIntoTheFileWhileTheInterfaceKeepsRunning)
{
    THttpPeer peer;
    // At a tick each 20 ms, about 15 fit into this delay; asking for 5 leaves room for a busy
    // machine. The peer runs on this same thread, so without a running event loop it could not
    // answer at all.
    peer.delayMs = 300;
    const QByteArray body = QByteArray(200000, 'x') + "end";
    peer.pages["/app/setup.zip"] = {200, body};
    const QString file = TestSupport::newTempFolder("dl") + "/setup.zip";
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    qint64 received = 0, total = 0;
    int status = 0;
    EXPECT_TRUE(TPublicFUNC::URLFileDownload(
        peer.url("/app/setup.zip"), file,
        [&](qint64 r, qint64 t) {
            received = r;
            total = t;
        },
        &status));
    EXPECT_EQ(readFile(file), body);
    EXPECT_GE(ticks, 5) << "timers ran during the download";
    // The last progress call must report the whole body, 200003 bytes, as both received and total.
    EXPECT_EQ(received, body.size());
    EXPECT_EQ(total, body.size());
    EXPECT_EQ(status, 200);
}

TEST(FilesDownload, FailureLeavesTheOldFileAndSaysFalse)
{
    THttpPeer peer;
    const QString file = TestSupport::newTempFolder("dl") + "/keep.txt";
    writeFile(file, "old");
    int status = 0;
    // The 404 comes with a body of its own, "not found", which must not replace the old file.
    EXPECT_FALSE(TPublicFUNC::URLFileDownload(peer.url("/missing"), file, {}, &status));
    EXPECT_EQ(status, 404);
    EXPECT_EQ(readFile(file), "old");
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    // Taking a port and closing it again gives an address where nothing listens.
    const quint16 deadPort = closed.serverPort();
    closed.close();
    EXPECT_FALSE(TPublicFUNC::URLFileDownload(QStringLiteral("http://127.0.0.1:%1/x").arg(deadPort), file, {}, &status));
    // The status still holds 404 from the call before, so 0 shows that it is set anew on each
    // attempt.
    EXPECT_EQ(status, 0) << "no server answered";
    // Text that is no URL, a file: address and a target in a folder that does not exist all give
    // false and no exception.
    EXPECT_FALSE(TPublicFUNC::URLFileDownload("not a url", file));
    EXPECT_FALSE(TPublicFUNC::URLFileDownload("file:///etc/hostname", file));
    EXPECT_FALSE(TPublicFUNC::URLFileDownload(peer.url("/x"), "/nonexistent-folder/x.bin"));
    EXPECT_EQ(readFile(file), "old");
}

TEST(FilesDownload, ADownloadPastItsBoundOrTimeIsCutOffAndLeavesTheOldFile)
{
    TestSupport::TStreamServer peer;
    struct Case {
        const char *name;
        TestSupport::TStreamServer::Stream stream;
        TDownloadLimits limits;
        bool ok;
        TDownloadStop stop;
    };
    // The defaults allow a minute per stall window, so a case that does not name a stall limit
    // cannot end because of it. A deadline of 0 and a size of -1 set no limit.
    const auto limits = [](qint64 maxBytes, int deadlineMs, int stallMs = 60000, qint64 stallBytes = 16 * 1024) {
        TDownloadLimits l;
        l.maxBytes = maxBytes;
        l.deadlineMs = deadlineMs;
        l.stallMs = stallMs;
        l.stallBytes = stallBytes;
        return l;
    };
    // At one byte per 100 ms, 100 bytes need about 10 s, so the 700 ms deadline cuts them off.
    // With a 700 ms window instead, about 7 bytes arrive where 64 are asked for, which counts as
    // stalled. The last case needs about 300 ms for its 3 bytes and stays within each limit.
    // Exactly 1000 bytes pass a bound of 1000; 1001 do not.
    const Case cases[] = {
        {"exactly the bound", {1000, false, 0}, limits(1000, 0), true, TDownloadStop::None},
        {"exactly the bound, announced", {1000, true, 0}, limits(1000, 0), true, TDownloadStop::None},
        {"one byte past the bound", {1001, false, 0}, limits(1000, 0), false, TDownloadStop::TooLarge},
        {"announced past the bound", {1LL << 40, true, 0}, limits(1000, 0), false, TDownloadStop::TooLarge},
        {"endless, no length", {1LL << 40, false, 0}, limits(4 << 20, 0), false, TDownloadStop::TooLarge},
        {"a byte every 100 ms past the deadline", {100, false, 100}, limits(-1, 700), false, TDownloadStop::Deadline},
        {"a byte every 100 ms, too little per window", {100, false, 100}, limits(-1, 0, 700, 64), false,
         TDownloadStop::Stalled},
        {"slow but within every bound", {3, false, 100}, limits(10, 5000, 2000, 1), true, TDownloadStop::None},
    };
    const QString file = TestSupport::newTempFolder("dl") + "/keep.bin";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file, "old");
        peer.streams[QStringLiteral("/f")] = c.stream;
        peer.sent = 0;
        // Starts at a reason other than None, so a download that succeeds has to write None
        // itself.
        TDownloadStop stop = TDownloadStop::Deadline;
        TDownloadLimits l = c.limits;
        l.stopped = &stop;
        EXPECT_EQ(TPublicFUNC::URLFileDownload(peer.base() + "/f", file, {}, nullptr, l), c.ok);
        EXPECT_EQ(int(stop), int(c.stop));
        // 3 is the length of "old", written anew before each case.
        EXPECT_EQ(readFile(file).size(), c.ok ? c.stream.size : 3) << "the old file stays on failure";
        // Two of the streams are 2^40 bytes long, so staying under 64 MB shows that they were cut
        // off and not read through.
        EXPECT_LT(peer.sent, 64LL << 20);
        // Hidden files are listed too, as a partial download could lie there under a dotted name.
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no partial file left beside it";
    }
}

// Every fetch reads its body as it arrives and stops near its bound, however the body comes:
// straight, after a redirect, or in chunks. What the peer wrote counts: it runs ahead of what
// the program took only by what the loopback's buffers hold.
TEST(FilesDownload, EveryFetchStopsNearItsBoundWhileTheBodyArrives)
{
    constexpr qint64 kEndless = 1536LL * 1024 * 1024; // 1.5 GB, produced only as it is read
    constexpr qint64 kBound = 4LL * 1024 * 1024;
    constexpr qint64 kSlack = 12LL * 1024 * 1024; // the loopback's socket buffers and a read buffer
    // limits() hands out the shared settings themselves, so changes stay in force for later tests
    // until they are put back below.
    const TManualImages::TLimits savedPicture = TManualImages::limits();
    TManualImages::limits().maxBytes = kBound;
    enum class What { File, ManualPicture, VersionFile };
    // Returns whether anything usable was obtained. The file download waits by itself; the picture
    // and the version check report through a callback, so the loop at the end runs events until
    // that has come.
    const auto fetch = [&](What what, const QString &url) {
        if (what == What::File) {
            TDownloadLimits l;
            l.maxBytes = kBound;
            return TPublicFUNC::URLFileDownload(url, TestSupport::newTempFolder("dl") + "/f.bin", {}, nullptr, l);
        }
        bool over = false, got = false;
        QNetworkAccessManager net;
        if (what == What::ManualPicture) {
            TManualImages::fetch(&net, url, &net, [&](const QImage &img) {
                got = !img.isNull();
                over = true;
            });
        } else {
            auto *check = new TVersionCheck;
            QObject::connect(check, &TVersionCheck::finished, [&](const QString &v) {
                got = !v.isEmpty();
                over = true;
            });
            check->start(url, 20000);
        }
        QElapsedTimer t;
        t.start();
        // Gives up after 20 s, so a fetch that does not report back fails the check on over
        // instead of hanging the run.
        while (!over && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(over);
        return got;
    };
    // Three kinds of fetch, straight or redirected, with or without chunks: twelve rounds, each
    // with a server of its own so that the sent count starts fresh.
    for (const What what : {What::File, What::ManualPicture, What::VersionFile})
        for (const bool redirected : {false, true})
            for (const bool chunked : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1%2%3")
                                 .arg(what == What::File ? "file" : what == What::ManualPicture ? "manual picture" : "version file",
                                      redirected ? ", redirected" : "", chunked ? ", chunked" : "")
                                 .toStdString());
                TestSupport::TStreamServerThread server([chunked](TestSupport::TStreamServer &s) {
                    s.streams[QStringLiteral("/endless")] = {kEndless, false, 0, 1, chunked};
                    s.redirects[QStringLiteral("/moved")] = s.base() + QStringLiteral("/endless");
                });
                EXPECT_FALSE(fetch(what, server.base() + (redirected ? "/moved" : "/endless")));
                // The file and the picture may cost the peer up to 4 + 12 = 16 MB of its 1536 MB;
                // the version file has a smaller bound of 64 KB plus the same slack.
                EXPECT_LT(server.sent(), (what == What::VersionFile ? 64 * 1024 : kBound) + kSlack);
            }
    TManualImages::limits() = savedPicture;

    // A redirect is followed to a whole body, never from https down to http.
    THttpPeer peer;
    peer.pages["/app/real.bin"] = {200, "whole"};
    TestSupport::TStreamServer mover;
    // The target is on the other peer, so the redirect changes the port as well as the path.
    mover.redirects[QStringLiteral("/app/moved.bin")] = peer.url("/app/real.bin");
    const QString file = TestSupport::newTempFolder("dl") + "/moved.bin";
    EXPECT_TRUE(TPublicFUNC::URLFileDownload(mover.base() + "/app/moved.bin", file));
    EXPECT_EQ(readFile(file), "whole");
    // Moving from https to http is refused even on the same host, while http to https is allowed
    // across hosts. A redirect to a file: address is refused too.
    EXPECT_FALSE(TBoundedDownload::redirectAllowed(QUrl("https://a.example/x"), QUrl("http://a.example/x")));
    EXPECT_TRUE(TBoundedDownload::redirectAllowed(QUrl("http://a.example/x"), QUrl("https://b.example/y")));
    EXPECT_FALSE(TBoundedDownload::redirectAllowed(QUrl("https://a.example/x"), QUrl("file:///etc/passwd")));
}

// ---- start and wait

TEST(FilesStartAndWait, WaitsForTheProgramWithTheInterfaceResponsive)
{
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(TPublicFUNC::ShellExecute_AndWait("/bin/sh", "-c \"sleep 0.4\""));
    // A little less than the 400 ms the program sleeps, to allow for timer rounding; a call that
    // did not wait would return far sooner.
    EXPECT_GE(t.elapsed(), 350);
    EXPECT_GE(ticks, 5);
    t.restart();
    EXPECT_TRUE(TPublicFUNC::ShellExecute_AndWait("/bin/true", ""));
    EXPECT_LT(t.elapsed(), 2000);
    // A program that cannot be started and an empty name are reported by the result, without a
    // wait.
    EXPECT_FALSE(TPublicFUNC::ShellExecute_AndWait("/nonexistent/program", ""));
    EXPECT_FALSE(TPublicFUNC::ShellExecute_AndWait("", ""));
}

TEST(FilesStartAndWait, ClosingTheMainWindowEndsTheWait)
{
    TfrmMain main;
    main.show();
    // Fires while the call below is waiting, which works only because the wait keeps the event
    // loop running.
    QTimer::singleShot(200, &main, [&] { main.close(); });
    QElapsedTimer t;
    t.start();
    // The program would run for 5 s, so returning within 3 s shows that the closing ended the
    // wait. The result is still true, as the program did start.
    EXPECT_TRUE(TPublicFUNC::ShellExecute_AndWait("/bin/sleep", "5"));
    EXPECT_LT(t.elapsed(), 3000);
}

TEST(FilesStartAndWait, ParametersArriveAsSeparateArguments)
{
    const QString dir = TestSupport::newTempFolder("sw");
    const QString out = dir + "/args.txt";
    const QString script = dir + "/args.sh";
    // printf repeats its format for each argument, so the script writes every one followed by a
    // bar. "a b" in quotes must arrive as one argument, giving a b|c| and not a|b|c|.
    writeFile(script, QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\n").arg(out).toUtf8());
    // The script is started directly and not through a shell, so it needs the right to be
    // executed.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(TPublicFUNC::ShellExecute_AndWait(script, "\"a b\" c"));
    EXPECT_EQ(readFile(out), "a b|c|");
}

// ---- files and folders

TEST(FilesOnDisk, SizeOfMissingEmptyAndFilledFiles)
{
    const QString dir = TestSupport::newTempFolder("fs");
    // A missing file and an empty one both give 0; only something that exists but cannot be read
    // as a file gives -1.
    EXPECT_EQ(TPublicFUNC::GetFileSize(dir + "/missing"), 0);
    writeFile(dir + "/empty", "");
    EXPECT_EQ(TPublicFUNC::GetFileSize(dir + "/empty"), 0);
    writeFile(dir + "/five", "12345");
    EXPECT_EQ(TPublicFUNC::GetFileSize(dir + "/five"), 5);
    EXPECT_EQ(TPublicFUNC::GetFileSize(dir), -1) << "a folder cannot be read as a file";
}

TEST(FilesOnDisk, DeleteDirRemovesEverythingButRefusesEmptyAndRoot)
{
    const QString dir = TestSupport::newTempFolder("del");
    QDir().mkpath(dir + "/a/b");
    writeFile(dir + "/a/b/c.txt", "x");
    // A separator at the end is accepted. The same folder asked for again below gives false, as it
    // is no longer there.
    EXPECT_TRUE(TPublicFUNC::DeleteDirFile(dir + "/a/"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/a"));
    EXPECT_FALSE(TPublicFUNC::DeleteDirFile(dir + "/a"));
    EXPECT_FALSE(TPublicFUNC::DeleteDirFile(""));
    EXPECT_FALSE(TPublicFUNC::DeleteDirFile("/"));
}

TEST(FilesOnDisk, StatusWindowIsRemovedOnlyByItsOwnHandle)
{
    QWidget *w = TPublicFUNC::CreateStatusWindow("잠시만 기다려 주세요");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(400, 164));
    EXPECT_TRUE(w->isVisible());
    QWidget other;
    TPublicFUNC::RemoveStatusWindow(&other); // not one of ours: nothing happens
    TPublicFUNC::RemoveStatusWindow(nullptr);
    // A QPointer turns null when its widget is destroyed, so the check below also shows that the
    // window is gone by the time the call returns and is not just hidden.
    QPointer<QWidget> guard = w;
    TPublicFUNC::RemoveStatusWindow(w);
    EXPECT_TRUE(guard.isNull());
}

// ---- manual viewer and remote support

class FilesDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestMessages::clear();
        // Removes the two settings these tests write. TearDown calls SetUp again, so neither the
        // next test nor a later run finds an address or a program from here.
        QSettings s(TPaths::configFile(), QSettings::IniFormat);
        s.remove("web/manualimage");
        s.remove("remote/program");
    }
    void TearDown() override { SetUp(); }
};

TEST_F(FilesDialogs, HelpViewerShowsThePageOfTheScreen)
{
    THttpPeer peer;
    peer.pages["/app/Manual_Image/Tr120F.jpg"] = {200, pngBytes(30, 20)};
    TConfigFile::setValue("web", "manualimage", peer.url("/app/Manual_Image"));
    // Set before the viewer is made, as its constructor already settles the title and the page.
    // The blanks around the name must not end up in the address.
    TLoad::GetObj().STRP1 = " Tr120F ";
    TSRHelpF help;
    EXPECT_EQ(help.windowTitle(), "Tovanel Manual (SRHelpF)");
    EXPECT_EQ(help.location(), peer.url("/app/Manual_Image/Tr120F.jpg"));
    QElapsedTimer t;
    t.start();
    // The picture arrives through the event loop, so events are run until it is shown or 5 s have
    // passed.
    while (help.WebBrowser1->pixmap().isNull() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(help.WebBrowser1->pixmap().size(), QSize(30, 20));
    EXPECT_TRUE(TestMessages::all().empty());
}

TEST_F(FilesDialogs, MissingManualPageIsReportedAndTheViewerCloses)
{
    THttpPeer peer;
    TConfigFile::setValue("web", "manualimage", peer.url("/app/Manual_Image/"));
    QElapsedTimer t;
    t.start();
    // The peer has no pages, so the request gets a 404. The call returning at all shows that the
    // viewer closed itself, since nothing here closes it.
    TLoad::GetObj().MDForm(formClassOf<TSRHelpF>(), "TfrmMain", 0, QStringLiteral("TME999F"));
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당 부분의 Manual은 제공되지 않습니다.!"});
}

TEST_F(FilesDialogs, AManualPictureTooLargeOrTooSlowIsCutOffAndReportedMissing)
{
    constexpr qint64 kHuge = 1536LL * 1024 * 1024; // 1.5 GB, produced only as it is read
    const TManualImages::TLimits saved = TManualImages::limits();
    // Shortened so that the slow cases end quickly; the saved limits are put back after the loop.
    TManualImages::limits().deadlineMs = 1500;
    const struct {
        const char *name;
        TestSupport::TStreamServer::Stream stream;
    } cases[] = {
        {"a picture that never ends", {kHuge, false, 0}},
        {"a picture announced as 1.5 GB", {kHuge, true, 0}},
        {"a byte every 20 s", {4096, false, 20000}},
        {"a byte every tenth of a second", {4096, true, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestMessages::clear();
        TestSupport::TStreamServer server;
        server.streams[QStringLiteral("/app/manual_image/tme998f.jpg")] = c.stream;
        TConfigFile::setValue("web", "manualimage", server.base() + "/app/Manual_Image/");
        QElapsedTimer t;
        t.start();
        TLoad::GetObj().MDForm(formClassOf<TSRHelpF>(), "TfrmMain", 0, QStringLiteral("TME998F"));
        // The deadline plus 3 s for opening and closing the window.
        EXPECT_LT(t.elapsed(), 1500 + 3000);
        // A single entry: a picture that was cut off is not asked for again.
        EXPECT_EQ(server.asked, QStringList{"/app/manual_image/tme998f.jpg"});
        // Cut off once past its bound (what the loopback had buffered by then comes on top).
        EXPECT_LT(server.sent, 128LL * 1024 * 1024) << "cut off at its bound";
        EXPECT_EQ(TestMessages::texts(), QStringList{"해당 부분의 Manual은 제공되지 않습니다.!"});

        // The remote-support window shows a picture of the same folder, within the same bounds.
        server.streams[QStringLiteral("/app/manual_image/anydesk.png")] = c.stream;
        // The same server has already served the viewer, so what it sent until now is subtracted
        // below.
        const qint64 sentBefore = server.sent;
        TAD_Remote remote;
        t.restart();
        // Waits until a second past the deadline, notes the count and then runs events for another
        // half second. An unchanged count shows that the transfer was really ended and not just
        // ignored.
        while (t.elapsed() < 1500 + 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const qint64 sentAfterDeadline = server.sent;
        while (t.elapsed() < 1500 + 1500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(server.asked.contains("/app/manual_image/anydesk.png"));
        EXPECT_LT(server.sent - sentBefore, 128LL * 1024 * 1024);
        EXPECT_EQ(server.sent, sentAfterDeadline) << "nothing more is read";
        EXPECT_TRUE(remote.WebBrowser1->pixmap().isNull());
    }
    TManualImages::limits() = saved;
}

TEST_F(FilesDialogs, RemoteSupportWithoutItsProgramSaysSo)
{
    TAD_Remote dlg;
    EXPECT_EQ(dlg.windowTitle(), "AD_Remote");
    EXPECT_EQ(dlg.Button1->text(), "원격요청");
    // Answers the coming question with yes. SetUp has removed the program setting, so a message
    // follows the question and the window stays open.
    TestMessages::answerNext({true});
    dlg.show();
    dlg.Button1Click();
    ASSERT_EQ(TestMessages::all().size(), 2u);
    EXPECT_EQ(TestMessages::all()[0].kind, TMsgKind::Question);
    EXPECT_TRUE(TestMessages::all()[1].text.contains("원격지원 프로그램"));
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(FilesDialogs, RemoteSupportStartsTheConfiguredProgramOnYesOnly)
{
    const QString dir = TestSupport::newTempFolder("rm");
    const QString marker = dir + "/started";
    const QString script = dir + "/remote.sh";
    // Leaves a file behind as proof that it ran, since the dialog itself gives nothing to check
    // that by.
    writeFile(script, QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TConfigFile::setValue("remote", "program", script);
    TAD_Remote dlg;
    dlg.show();
    // No comes first, on the same dialog: it must stay open and usable for the second click.
    TestMessages::answerNext({false});
    dlg.Button1Click();
    EXPECT_TRUE(dlg.isVisible());
    TestMessages::answerNext({true});
    dlg.Button1Click();
    EXPECT_FALSE(dlg.isVisible());
    QElapsedTimer t;
    t.start();
    // The dialog does not wait for the program, so the marker may appear some time after the
    // click; the loop allows it 5 s.
    while (!QFileInfo::exists(marker) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(QFileInfo::exists(marker));
}

} // namespace
