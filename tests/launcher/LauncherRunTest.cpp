// One run of the launcher against the update server on the loopback: which version file it
// asks, what happens to privateupdate, and what it starts.

#include "tests/launcher/LauncherFixture.h"
#include "tests/support/StreamServer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

using namespace LauncherTest;

namespace {

// Selects the address configure() stores: a dead one, one that drops connections, the real test
// server, or none because configure() is not called.
enum class Server { Down, Silent, Up, NotConfigured };

// Takes connections and drops them without a word.
class TSilentServer : public QTcpServer
{
public:
    TSilentServer()
    {
        // Port 0 lets the system pick a free port; base() reads it back.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several pending sockets, so they are drained
            // in a loop. abort() closes at once, and deleteLater() keeps the socket alive until
            // control is back in the event loop.
            while (QTcpSocket *s = nextPendingConnection()) {
                s->abort();
                s->deleteLater();
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
};

struct StartCase {
    const char *name;
    int flagBefore;        // -1: no config.ini at all
    Server server;
    const char *publicVersion;  // served as /ver/Tovanel.inf ("" none)
    const char *privateVersion; // served as /ver/TovanelUP.inf ("" none)
    bool accept;           // the answer to the file list
    TUpdater::Outcome outcome;
    // A pending 1 survives a run without a connection and is cleared once the server has answered.
    int flagAfter;
    const char *askedFile; // the version file asked ("" none)
    bool listShown;
};

// The installed version is the one this build carries (no Tovanel.ver yet): 1.0.0.0.
const StartCase kStartCases[] = {
    {"private update without a connection starts Tovanel and keeps the flag", 1, Server::Down, "", "2.0.0.0", true,
     TUpdater::Outcome::NoConnection, 1, "", false},
    {"a server that takes the connection and never answers counts as none", 1, Server::Silent, "", "2.0.0.0",
     true, TUpdater::Outcome::NoConnection, 1, "", false},
    {"private update with nothing newer clears the flag and starts Tovanel", 1, Server::Up, "9.0.0.0", "1.0.0.0",
     true, TUpdater::Outcome::UpToDate, 0, "/ver/tovanelup.inf", false},
    {"normal start with nothing newer", 0, Server::Up, "1.0.0.0", "9.0.0.0", true, TUpdater::Outcome::UpToDate, 0,
     "/ver/tovanel.inf", false},
    {"a missing version file counts as nothing newer", 1, Server::Up, "", "", true, TUpdater::Outcome::UpToDate, 0,
     "/ver/tovanelup.inf", false},
    {"declining the file list starts Tovanel at once and replaces nothing", 0, Server::Up, "2.0.0.0", "", false,
     TUpdater::Outcome::Declined, 0, "/ver/tovanel.inf", true},
    {"a missing config.ini is created empty and reads 0", -1, Server::NotConfigured, "", "", true,
     TUpdater::Outcome::NoConnection, 0, "", false},
};

} // namespace

TEST_F(ProgramFolder, StartCasesOfTheLauncher)
{
    for (const StartCase &c : kStartCases) {
        SCOPED_TRACE(c.name);
        reset();
        TUpdateServer server;
        const QMap<QString, QByteArray> files{{QStringLiteral("Tovanel"), standIn("Tovanel", "new")}};
        // An empty version leaves the file off the server, which then has nothing to send for it.
        if (*c.publicVersion)
            server.putVersion(QStringLiteral("/ver/Tovanel.inf"), c.publicVersion, files, signer);
        if (*c.privateVersion)
            server.putVersion(QStringLiteral("/ver/TovanelUP.inf"), c.privateVersion, files, signer);
        TSilentServer silent;
        // With -1 the settings file that reset() deleted stays away, so the run has to create it.
        if (c.flagBefore >= 0)
            configure(c.server == Server::Down     ? deadServer()
                      : c.server == Server::Silent ? silent.base()
                                                   : server.base(),
                      c.flagBefore);
        const auto before = snapshot();

        QStringList listed;
        TUpdater::Ui ui;
        // Takes the place of the file list window: it notes what was offered and answers as the
        // row says.
        ui.chooseFiles = [&](const QStringList &f) {
            listed = f;
            return c.accept;
        };
        TUpdater updater(ui);
        EXPECT_EQ(updater.run(), c.outcome) << updater.errorText().toStdString();

        EXPECT_EQ(flag(), c.flagAfter);
        EXPECT_TRUE(QFileInfo::exists(TPaths::configFile()));
        // The server records paths in lower case, hence the spelling in the table.
        if (*c.askedFile)
            EXPECT_EQ(server.asked.value(0), QLatin1String(c.askedFile));
        else
            EXPECT_TRUE(server.asked.isEmpty());
        EXPECT_EQ(!listed.isEmpty(), c.listShown);
        EXPECT_EQ(startsOf(QStringLiteral("Tovanel")).value(0).section(QLatin1Char(' '), 0, 0), "old");
        EXPECT_EQ(snapshot(), before) << "no file replaced";
        EXPECT_FALSE(QFileInfo::exists(TUpdater::stagingFolder()));
        EXPECT_TRUE(TestMessages::all().empty());
    }
}

TEST_F(ProgramFolder, PrivateFlagKeptWithoutConnectionChoosesThePrivateFileNextTime)
{
    TUpdateServer server;
    // The same version as installed and no files: the second run has nothing to install, and which
    // file was asked is all that matters.
    server.putVersion(QStringLiteral("/ver/TovanelUP.inf"), QStringLiteral("1.0.0.0"), {}, signer);
    configure(deadServer(), 1);
    EXPECT_EQ(TUpdater().run(), TUpdater::Outcome::NoConnection);
    EXPECT_EQ(flag(), 1);
    TConfigFile::setValue(QStringLiteral("update"), QStringLiteral("server"), server.base());
    EXPECT_EQ(TUpdater().run(), TUpdater::Outcome::UpToDate);
    // A single path in the whole list: the first run reached no server, and the second took the
    // private file.
    EXPECT_EQ(server.asked, QStringList{"/ver/tovanelup.inf"});
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(startsOf(QStringLiteral("Tovanel"), 2).size(), 2);
}

TEST_F(ProgramFolder, PlainHttpToAnotherHostIsNeverAsked)
{
    // A plain-HTTP update server elsewhere is not used: nothing is fetched, Tovanel starts,
    // the pending private update stays pending, and the log says why.
    configure(QStringLiteral("http://update.example.com"), 1);
    EXPECT_EQ(TUpdater().run(), TUpdater::Outcome::NoConnection);
    EXPECT_EQ(flag(), 1);
    EXPECT_EQ(startsOf(QStringLiteral("Tovanel")).size(), 1);
    EXPECT_TRUE(QString::fromUtf8(readFile(TUpdater::logFile())).contains(QStringLiteral("https")));
}

TEST_F(ProgramFolder, NewerVersionInstallsEveryFileAndRestartsTheLauncher)
{
    TUpdateServer server;
    const QByteArray newMain = standIn("Tovanel", "new");
    const QByteArray zip = readFile(QStringLiteral(TOVANEL_LAUNCHER_TEST_DATA "/reports.zip"));
    ASSERT_FALSE(zip.isEmpty());
    const QMap<QString, QByteArray> files{{QStringLiteral("Tovanel"), newMain},
                                          {QStringLiteral("FReport_File/TR120.fr3"), "new report"},
                                          {QStringLiteral("FReport_File/reports.zip"), zip}};
    server.putVersion(QStringLiteral("/ver/Tovanel.inf"), QStringLiteral("2.1.0.0"), files, signer);
    configure(server.base(), 0);
    // Read before the run, because the replaced file must keep this mode; without the execute bit
    // Tovanel could not be started.
    const QFile::Permissions mainMode = QFile::permissions(programFile(QStringLiteral("Tovanel")));

    QStringList listed;
    qint64 lastSize = 0, lastPos = 0;
    TUpdater::Ui ui;
    ui.chooseFiles = [&](const QStringList &f) {
        listed = f;
        return true;
    };
    ui.fileProgress = [&](const QString &, qint64 size, qint64 pos) {
        lastSize = size;
        lastPos = pos;
    };
    TUpdater updater(ui);
    ASSERT_EQ(updater.run(), TUpdater::Outcome::Installed) << updater.errorText().toStdString();

    // QMap gives its keys sorted, and the list is offered in that order.
    EXPECT_EQ(listed, QStringList(files.keys()));
    EXPECT_EQ(lastPos, lastSize);
    EXPECT_EQ(readFile(programFile(QStringLiteral("Tovanel"))), newMain);
    EXPECT_EQ(QFile::permissions(programFile(QStringLiteral("Tovanel"))), mainMode);
    EXPECT_EQ(readFile(programFile(QStringLiteral("FReport_File/TR120.fr3"))), "new report");
    // The archive's entries sit beside where it is named; the archive itself is not kept.
    EXPECT_EQ(readFile(programFile(QStringLiteral("FReport_File/TR121.fr3"))), "report from the archive\n");
    EXPECT_EQ(readFile(programFile(QStringLiteral("FReport_File/sub/TR122.fr3"))), "nested report\n");
    EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("FReport_File/reports.zip"))));
    EXPECT_EQ(TUpdater::installedVersion(), "2.1.0.0");
    EXPECT_EQ(flag(), 0);
    EXPECT_FALSE(QFileInfo::exists(TUpdater::stagingFolder()));
    const QString log = QString::fromUtf8(readFile(TUpdater::logFile()));
    EXPECT_TRUE(log.contains(QStringLiteral("2.1.0.0"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("FReport_File/TR121.fr3"))) << log.toStdString();

    // The launcher starts again, not Tovanel; the restarted launcher finds the installed
    // version current and starts the new Tovanel.
    EXPECT_EQ(startsOf(QStringLiteral("TovanelStart")).size(), 1);
    EXPECT_TRUE(startsOf(QStringLiteral("Tovanel"), 1, 300).isEmpty());
    EXPECT_EQ(TUpdater().run(), TUpdater::Outcome::UpToDate);
    EXPECT_EQ(startsOf(QStringLiteral("Tovanel")).value(0), "new privateupdate=0");
}

namespace {

// One way to break a good update. spoil gets the fixture's signer, so it can also sign bad content
// properly and reach the checks behind the signature.
struct FaultCase {
    const char *name;
    // Spoils what the server or the settings hold after a good version is put up.
    std::function<void(TUpdateServer &, const TSigner &)> spoil;
    const char *message; // a fragment of the message shown
};

// privateupdate is 1 in these runs: the private version file is asked.
const QString kVer = QStringLiteral("/ver/TovanelUP.inf");

} // namespace

TEST_F(ProgramFolder, AnyMismatchInstallsNothingAndStartsNothing)
{
    // The first two rows replace a served file after its size and digest were signed, so the
    // mismatch shows at the file and is reported as SHA-256.
    const FaultCase cases[] = {
        {"a tampered file",
         [](TUpdateServer &s, const TSigner &) { s.put("/ver/2.0.0.0/FReport_File/TR120.fr3", "evil report!"); },
         "SHA-256"},
        {"a truncated download",
         [](TUpdateServer &s, const TSigner &) { s.put("/ver/2.0.0.0/Tovanel", "#!/bin/sh\n"); }, "SHA-256"},
        {"a file the server does not have",
         [](TUpdateServer &s, const TSigner &) { s.pages.remove(QStringLiteral("/ver/2.0.0.0/freport_file/tr120.fr3")); },
         "받지 못했습니다"},
        {"a version file signed with another key",
         [](TUpdateServer &s, const TSigner &) {
             // Well formed and signed, but by a key that is not configured.
             TSigner other;
             s.put(kVer, versionFile("2.0.0.0", {{"Tovanel", "x"}}, other));
         },
         "서명"},
        {"a version file changed after signing",
         [](TUpdateServer &s, const TSigner &) {
             QByteArray v = s.pages[kVer.toLower()].second;
             // Same length and still shaped like a version file; just the signature no longer
             // covers it.
             v.replace("2.0.0.0", "2.0.0.1");
             s.put(kVer, v);
         },
         "서명"},
        {"no public key configured",
         [](TUpdateServer &, const TSigner &) {
             TConfigFile::setValue(QStringLiteral("update"), QStringLiteral("publickey"), QString());
         },
         "publickey"},
        {"a signed file name that leaves the program folder",
         [](TUpdateServer &s, const TSigner &signer) {
             // Signed with the right key, so the path check is what has to refuse it.
             s.put(kVer, versionFile("2.0.0.0", {{"../outside", "x"}}, signer));
         },
         "폴더 밖"},
        {"an archive entry that leaves the folder",
         [](TUpdateServer &s, const TSigner &signer) {
             // The archive is listed and signed properly; the bad name is found only when its
             // entries are looked at.
             const QByteArray zip = readFile(QStringLiteral(TOVANEL_LAUNCHER_TEST_DATA "/escape.zip"));
             s.putVersion(kVer, "2.0.0.0", {{"Tovanel", "x"}, {"escape.zip", zip}}, signer);
         },
         "폴더 밖"},
    };
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        TUpdateServer server;
        server.putVersion(kVer, QStringLiteral("2.0.0.0"),
                          {{QStringLiteral("Tovanel"), standIn("Tovanel", "new")},
                           {QStringLiteral("FReport_File/TR120.fr3"), "new report"}},
                          signer);
        configure(server.base(), 1);
        // Has to come after configure(): the row without a public key blanks the value configure()
        // has just written.
        c.spoil(server, signer);
        const auto before = snapshot();

        TUpdater updater;
        EXPECT_EQ(updater.run(), TUpdater::Outcome::Failed);
        EXPECT_TRUE(updater.errorText().contains(QString::fromUtf8(c.message))) << updater.errorText().toStdString();
        EXPECT_EQ(snapshot(), before) << "the old files stay byte for byte";
        EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("../outside"))));
        EXPECT_FALSE(QFileInfo::exists(TUpdater::stagingFolder()));
        // Unlike a missing connection, a failed check clears the flag.
        EXPECT_EQ(flag(), 0);
        // Neither program is started after a mismatch, unlike the too slow download further down,
        // which starts the version in place.
        EXPECT_TRUE(startsOf(QStringLiteral("Tovanel"), 1, 200).isEmpty());
        EXPECT_TRUE(startsOf(QStringLiteral("TovanelStart"), 1, 0).isEmpty());
        EXPECT_TRUE(QString::fromUtf8(readFile(TUpdater::logFile())).contains(QStringLiteral("실패")));
    }
}

TEST_F(ProgramFolder, DownloadsStopAtTheirBoundAndTheVersionFileAtItsDeadline)
{
    constexpr qint64 kHuge = 1536LL * 1024 * 1024; // 1.5 GB, produced only as it is read
    constexpr int kDeadline = 3000;
    const QString newTovanel = QString::fromLatin1(standIn("Tovanel", "new")); // its signed size is its own
    struct Case {
        const char *name;
        bool versionStreamed;             // the version file is the stream; else the file Tovanel is
        // Filled as total bytes, whether the length is announced, and the pause in ms between
        // writes.
        TestSupport::TStreamServer::Stream stream;
        TUpdater::Outcome outcome;
        int flagAfter;
        bool tovanelStarted;
    };
    // Three outcomes: an oversized version file counts as nothing newer and clears the flag; one
    // that runs into its deadline counts as no connection and keeps it; a program file beyond its
    // signed size is a failure after which Tovanel is not started.
    const Case cases[] = {
        {"a version file that never ends", true, {kHuge, false, 0}, TUpdater::Outcome::UpToDate, 0, true},
        {"a version file announced as 1.5 GB", true, {kHuge, true, 0}, TUpdater::Outcome::UpToDate, 0, true},
        {"a file far past its signed size", false, {kHuge, false, 0}, TUpdater::Outcome::Failed, 0, false},
        {"a file announced past its signed size", false, {kHuge, true, 0}, TUpdater::Outcome::Failed, 0, false},
        // A byte now and then restarts no timeout: the version file's deadline ends the wait.
        {"a version file one byte every half second", true, {4096, false, 500}, TUpdater::Outcome::NoConnection, 1,
         true},
        {"a version file one byte every 20 s", true, {4096, false, 20000}, TUpdater::Outcome::NoConnection, 1, true},
    };
    const int savedDeadline = TUpdater::hooks().versionDeadlineMs;
    // Shortened so that the slow rows end in about 3 s; the hooks are static, so the old value
    // goes back after the loop.
    TUpdater::hooks().versionDeadlineMs = kDeadline;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        TestSupport::TStreamServer server;
        const QByteArray version = versionFile("2.0.0.0", {{"Tovanel", newTovanel.toUtf8()}}, signer);
        if (c.versionStreamed)
            server.streams[QStringLiteral("/ver/tovanelup.inf")] = c.stream;
        else
            server.pages[QStringLiteral("/ver/tovanelup.inf")] = version;
        // When the version file is the stream, the program file is left a default stream, as the
        // run should not get that far.
        server.streams[QStringLiteral("/ver/2.0.0.0/tovanel")] = c.versionStreamed ? TestSupport::TStreamServer::Stream{} : c.stream;
        qint64 peak = 0;
        // Measured at each write of the server, while the transfer runs, because the staging
        // folder is gone again afterwards.
        server.onWrite = [&] { peak = std::max(peak, TestSupport::folderBytes(TUpdater::stagingFolder())); };
        configure(server.base(), 1);
        const auto before = snapshot();

        QElapsedTimer clock;
        clock.start();
        TUpdater updater;
        EXPECT_EQ(updater.run(), c.outcome) << updater.errorText().toStdString();
        const qint64 took = clock.elapsed();
        EXPECT_LT(peak, 10 * 1024 * 1024) << "bytes on disk at most";
        // 64 MB against 1,536 MB on offer; the margin leaves room for what the sockets buffer
        // before the cut is noticed.
        EXPECT_LT(server.sent, 64LL * 1024 * 1024) << "the transfer was cut off";
        // 8 s at most, so the row with a byte every 20 s can only pass if the deadline cut the
        // wait.
        EXPECT_LT(took, kDeadline + 5000);
        EXPECT_EQ(snapshot(), before) << "nothing installed";
        EXPECT_FALSE(QFileInfo::exists(TUpdater::stagingFolder()));
        EXPECT_EQ(flag(), c.flagAfter);
        // A start that must come gets up to 5 s to be recorded; one that must not come is watched
        // for 200 ms.
        EXPECT_EQ(!startsOf(QStringLiteral("Tovanel"), 1, c.tovanelStarted ? 5000 : 200).isEmpty(), c.tovanelStarted);
    }
    TUpdater::hooks().versionDeadlineMs = savedDeadline;
}

// The version file's bound holds on every hop: a server on its own thread sends it on to an
// endless chunked stream, which is read only up to the bound plus what the loopback holds.
TEST_F(ProgramFolder, AVersionFileRedirectedToAnEndlessStreamStopsNearItsBound)
{
    // No length is announced in either pass, so the reader has to count the bytes itself to stop.
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "plain");
        reset();
        TestSupport::TStreamServerThread server([chunked](TestSupport::TStreamServer &s) {
            s.streams[QStringLiteral("/endless")] = {1536LL * 1024 * 1024, false, 0, 1, chunked};
            s.redirects[QStringLiteral("/ver/tovanelup.inf")] = s.base() + QStringLiteral("/endless");
        });
        configure(server.base(), 1);
        const auto before = snapshot();
        TUpdater updater;
        EXPECT_EQ(updater.run(), TUpdater::Outcome::UpToDate) << updater.errorText().toStdString();
        // The 12 MB above the bound allow for data already sent but not yet read when the transfer
        // is cut.
        EXPECT_LT(server.sent(), TUpdater::kMaxVersionFileBytes + 12LL * 1024 * 1024);
        EXPECT_EQ(snapshot(), before) << "nothing installed";
        EXPECT_FALSE(QFileInfo::exists(TUpdater::stagingFolder()));
        EXPECT_FALSE(startsOf(QStringLiteral("Tovanel"), 1, 5000).isEmpty());
    }
}

TEST_F(ProgramFolder, AFileTooSlowForItsDeadlineFailsTheUpdateAndTovanelStartsAsItIs)
{
    // The deadline grows with the signed size: a minute, and the size at 64 KB a second.
    EXPECT_EQ(TUpdater::fileDeadlineMs(0), 60000);
    // 2,097,152 bytes at 65,536 a second are 32 s on top of the minute; 56 MB give 896 s.
    EXPECT_EQ(TUpdater::fileDeadlineMs(2 * 1024 * 1024), 60000 + 32000);
    EXPECT_EQ(TUpdater::fileDeadlineMs(56LL * 1024 * 1024), 60000 + 896000);

    // A signed 2 MB file at 300 bytes a second: above the floor of bytes a minute, and two
    // hours in all. Here the deadline is one second and the size at 1 MB a second.
    const TUpdater::Hooks saved = TUpdater::hooks();
    TUpdater::hooks().fileDeadlineBaseMs = 1000;
    TUpdater::hooks().fileDeadlineBytesPerSecond = 1024 * 1024;
    const QByteArray big(2 * 1024 * 1024, 'x');
    // 1 s plus 2 MB at 1 MB a second gives the 3,000 ms asserted next.
    const int deadline = TUpdater::fileDeadlineMs(big.size());
    ASSERT_EQ(deadline, 3000);
    reset();
    TestSupport::TStreamServer server;
    server.pages[QStringLiteral("/ver/tovanelup.inf")] = versionFile("2.0.0.0", {{"Tovanel", big}}, signer);
    // 30 bytes every 100 ms, with the full length announced: some 900 bytes arrive in 3 s, and the
    // whole file would take nearly 7,000 s.
    server.streams[QStringLiteral("/ver/2.0.0.0/tovanel")] = {big.size(), true, 100, 30};
    configure(server.base(), 1);
    const auto before = snapshot();
    QElapsedTimer clock;
    clock.start();
    TUpdater updater;
    EXPECT_EQ(updater.run(), TUpdater::Outcome::Failed);
    const qint64 took = clock.elapsed();
    // Restored before the checks, since the hooks are static.
    TUpdater::hooks() = saved;
    // The lower limit shows that the run really waited for the deadline and did not fail early on
    // something else.
    EXPECT_GE(took, deadline - 200);
    EXPECT_LT(took, deadline + 3000);
    EXPECT_LT(server.sent, 64 * 1024) << "the transfer was cut off at its deadline";
    EXPECT_TRUE(updater.errorText().contains(QStringLiteral("너무 느려"))) << updater.errorText().toStdString();
    EXPECT_EQ(snapshot(), before) << "nothing installed";
    EXPECT_FALSE(QFileInfo::exists(TUpdater::stagingFolder()));
    EXPECT_EQ(flag(), 0);
    EXPECT_FALSE(startsOf(QStringLiteral("Tovanel"), 1, 5000).isEmpty()) << "the version in place starts";
    EXPECT_TRUE(startsOf(QStringLiteral("TovanelStart"), 1, 0).isEmpty());
    EXPECT_TRUE(QString::fromUtf8(readFile(TUpdater::logFile())).contains(QStringLiteral("실패")));
}

TEST_F(ProgramFolder, AFailedReplacementPutsTheOldFilesBack)
{
    // The second file cannot take its place (a plain file stands where its folder would
    // be): the first, already replaced, goes back to the old bytes.
    TUpdateServer server;
    writeFile(programFile(QStringLiteral("lib")), "in the way");
    // FReport_File sorts before lib, so the report is replaced first and there is something to put
    // back when the second file fails.
    server.putVersion(kVer, QStringLiteral("2.0.0.0"),
                      {{QStringLiteral("FReport_File/TR120.fr3"), "new report"},
                       {QStringLiteral("lib/helper.sh"), "#!/bin/sh\n"}},
                      signer);
    configure(server.base(), 1);
    const auto before = snapshot();
    TUpdater updater;
    EXPECT_EQ(updater.run(), TUpdater::Outcome::Failed);
    EXPECT_TRUE(updater.errorText().contains(QStringLiteral("교체하지 못했습니다: lib/helper.sh")))
        << updater.errorText().toStdString();
    EXPECT_EQ(snapshot(), before);
    // Checked on its own because snapshot() looks for lib/helper.sh and not for lib itself.
    EXPECT_EQ(readFile(programFile(QStringLiteral("lib"))), "in the way");
    EXPECT_EQ(TUpdater::installedVersion(), "1.0.0.0");
}
