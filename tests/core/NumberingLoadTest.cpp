// "Highest + 1" keys under concurrent saves: a key another save took first reruns the
// whole write, so every save lands with its own number and none is lost or doubled; and a
// budget booked against by several saves at once is never passed.

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "tests/support/TestSupport.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace {

class WriteRetry : public DbTest
{
};

TEST_F(WriteRetry, KeyTakenMeanwhileRerunsTheWholeBody)
{
    int runs = 0;
    EXPECT_TRUE(runWrite([&](TWriteTx &tx) {
        ++runs;
        tx.exec(QStringLiteral("INSERT INTO tr095t (jg_clcd, jg_ilno, jg_name) VALUES ('A0001', :p_jg_ilno, 'x')"),
                {{":p_jg_ilno", QString::number(runs)}});
        if (runs < 3)
            throw TDbError(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"), QStringLiteral("-803"));
    }));
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(TestMessages::all().empty());
    // Only the last run's row: the earlier ones were rolled back with their run.
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT LIST(jg_ilno) FROM tr095t WHERE jg_clcd = 'A0001'")).toString(), "3");
}

// A row another user's write changed or locked first (a budget two saves book against)
// fails with an update conflict; the rerun reads it as that write left it.
TEST_F(WriteRetry, UpdateConflictRerunsTheWholeBody)
{
    int runs = 0;
    EXPECT_TRUE(runWrite([&](TWriteTx &) {
        if (++runs < 3)
            throw TDbError(QStringLiteral("deadlock\nupdate conflicts with concurrent update"), QStringLiteral("-913"));
    }));
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(TestMessages::all().empty());
}

TEST_F(WriteRetry, KeyThatStaysTakenIsReportedAfterAFewRunsAndNothingLands)
{
    Db::exec(QStringLiteral("INSERT INTO tr095t (jg_clcd, jg_ilno, jg_name) VALUES ('A0001', '01', 'x')"));
    int runs = 0;
    EXPECT_FALSE(runWrite([&](TWriteTx &tx) {
        ++runs;
        tx.exec(QStringLiteral("INSERT INTO tr095t (jg_clcd, jg_ilno, jg_name) VALUES ('A0002', '01', 'y')"));
        tx.exec(QStringLiteral("INSERT INTO tr095t (jg_clcd, jg_ilno, jg_name) VALUES ('A0001', '01', 'y')"));
    }));
    EXPECT_GT(runs, 1);
    EXPECT_LE(runs, 40);
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_TRUE(TestMessages::all()[0].text.startsWith(QStringLiteral("처리실패.")));
    EXPECT_TRUE(TestMessages::all()[0].text.contains(QStringLiteral("PRIMARY or UNIQUE KEY")));
    EXPECT_FALSE(Db::exists(QStringLiteral("SELECT 1 FROM tr095t WHERE jg_clcd = 'A0002'")));
}

TEST_F(WriteRetry, OtherFailuresAreNotRerun)
{
    int runs = 0;
    EXPECT_FALSE(runWrite([&](TWriteTx &tx) {
        ++runs;
        tx.exec(QStringLiteral("INSERT INTO no_such_table (x) VALUES (1)"));
    }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(TestMessages::all().size(), 1u);
}

// ---------------------------------------------------------------- eight clients on the server

QString serverPassword() { return qEnvironmentVariable("TOVANEL_TEST_FB_PASSWORD"); }

QProcessEnvironment serverEnv()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ISC_USER", "SYSDBA");
    env.insert("ISC_PASSWORD", serverPassword());
    return env;
}

// A company database of its own on the server, dropped at the end.
class ServerDatabase
{
public:
    explicit ServerDatabase(QString *error)
        : m_file(QStringLiteral("/var/lib/firebird/3.0/data/tovanel_load_%1.fdb")
                     .arg(QUuid::createUuid().toString(QUuid::Id128).left(12)))
    {
        QProcess p;
        p.setProcessEnvironment(serverEnv());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(TOVANEL_SOURCE_DIR "/scripts/create-db.sh"), {"--server", "127.0.0.1", m_file});
        m_made = p.waitForFinished(120000) && p.exitCode() == 0;
        if (!m_made)
            *error = QString::fromUtf8(p.readAll());
    }
    ~ServerDatabase()
    {
        if (!m_made)
            return;
        QProcess p;
        p.setProcessEnvironment(serverEnv());
        p.start(QStringLiteral("isql-fb"), {"-q", QStringLiteral("127.0.0.1:") + m_file});
        p.write("DROP DATABASE;\n");
        p.closeWriteChannel();
        p.waitForFinished(30000);
    }
    const QString &file() const { return m_file; }

private:
    QString m_file;
    bool m_made = false;
};

TDbTarget serverTarget(const QString &file)
{
    TDbTarget t;
    t.host = QStringLiteral("127.0.0.1");
    t.database = file;
    t.user = QStringLiteral("SYSDBA");
    t.password = serverPassword();
    return t;
}

struct LoadCase {
    const char *mode;
    const char *numbersSql; // per parent key: count, distinct count, lowest, highest
    int parents;
    int saves = 100; // per client
    std::vector<const char *> setup = {}; // rows the saves need, written before they start
};

// The kind names the test, not the bytes of the case.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.mode; }

const char *const kContract = "INSERT INTO bs110t (bs_year, bs_mnth, bs_ilno, bs_clcd, bs_brcd, bs_desc) "
                              "VALUES ('2024', '05', '001', 'L0001', '001', 'load')";

const LoadCase kLoadCases[] = {
    {"hmno",
     "SELECT COUNT(*), COUNT(DISTINCT gb_hmno), MIN(CAST(gb_hmno AS INTEGER)), MAX(CAST(gb_hmno AS INTEGER)) "
     "FROM tr120t GROUP BY gb_krno, gb_revn, gb_hmcd",
     1, 200},
    {"contact",
     "SELECT COUNT(*), COUNT(DISTINCT jg_ilno), MIN(CAST(jg_ilno AS INTEGER)), MAX(CAST(jg_ilno AS INTEGER)) "
     "FROM tr095t GROUP BY jg_clcd",
     2, 200},
    {"job",
     "SELECT COUNT(*), COUNT(DISTINCT ga_krno), MIN(CAST(SUBSTRING(ga_krno FROM 8) AS INTEGER)), "
     "MAX(CAST(SUBSTRING(ga_krno FROM 8) AS INTEGER)) FROM tr110t GROUP BY SUBSTRING(ga_krno FROM 1 FOR 7)",
     1},
    {"contract",
     "SELECT COUNT(*), COUNT(DISTINCT bs_ilno), MIN(CAST(bs_ilno AS INTEGER)), MAX(CAST(bs_ilno AS INTEGER)) "
     "FROM bs110t GROUP BY bs_year, bs_mnth",
     1},
    {"billing",
     "SELECT COUNT(*), COUNT(DISTINCT bs_cgno), MIN(CAST(bs_cgno AS INTEGER)), MAX(CAST(bs_cgno AS INTEGER)) "
     "FROM bs120t GROUP BY bs_year, bs_mnth, bs_ilno",
     1, 100, {kContract}},
    {"posting",
     "SELECT COUNT(*), COUNT(DISTINCT bs_ilno), MIN(CAST(bs_ilno AS INTEGER)), MAX(CAST(bs_ilno AS INTEGER)) "
     "FROM bs210t GROUP BY bs_mscd, bs_ctno",
     1, 100, {kContract, "INSERT INTO client (ad_clcd, ad_clnm, ad_kubn) VALUES ('B0001', 'load bus', 'B')"}},
    {"mediacopy",
     "SELECT COUNT(*), COUNT(DISTINCT ca_ilno), MIN(CAST(ca_ilno AS INTEGER)), MAX(CAST(ca_ilno AS INTEGER)) "
     "FROM me130t WHERE ca_yymm = '202402' GROUP BY ca_yymm",
     1, 100, {"INSERT INTO me130t (ca_yymm, ca_ilno, ca_clcd, ca_amnt) VALUES ('202401', '0001', 'L0001', 1000)"}},
};

// A company database of its own on the server with the two clients every kind uses and the
// kind's own rows; the connection is closed again.
void prepareDatabase(const ServerDatabase &db, const std::vector<const char *> &setup)
{
    QString error;
    ASSERT_TRUE(TDataMD::Connect(serverTarget(db.file()), &error)) << error.toStdString();
    Db::exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('L0001', 'load one')"));
    Db::exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('L0002', 'load two')"));
    for (const char *sql : setup)
        Db::exec(QString::fromUtf8(sql));
    TDataMD::Disconnect();
}

// Eight clients at once, each making `saves` saves of the kind; their outputs by client.
constexpr int kClients = 8;
QStringList runClients(const ServerDatabase &db, const char *mode, int saves)
{
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < kClients; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(TOVANEL_LOAD_CLIENT), {mode, "127.0.0.1", db.file(), QString::number(saves)});
        clients.push_back(std::move(p));
    }
    QStringList out;
    for (auto &p : clients) {
        EXPECT_TRUE(p->waitForFinished(240000));
        out << QString::fromUtf8(p->readAllStandardOutput()).trimmed() + QLatin1Char('\n') +
                   QString::fromUtf8(p->readAllStandardError()).trimmed();
    }
    return out;
}

bool serverAnswers() { return !serverPassword().isEmpty() && TPublicFUNC::PostConnect("127.0.0.1", "3050"); }

// One server database per numbering kind, so the kinds load the server side by side
// instead of one after the other.
class NumberingLoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(NumberingLoad, EightServerClientsSaveWithoutLossDuplicateOrGap)
{
    if (!serverAnswers())
        GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 with TOVANEL_TEST_FB_PASSWORD (scripts/start-fb-server.sh starts one)";
    const LoadCase &c = GetParam();
    QString error;
    ServerDatabase db(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(prepareDatabase(db, c.setup));

    for (const QString &out : runClients(db, c.mode, c.saves))
        EXPECT_TRUE(out.startsWith(QStringLiteral("saved %1 failed 0\n").arg(c.saves))) << out.toStdString();
    ASSERT_TRUE(TDataMD::Connect(serverTarget(db.file()), &error)) << error.toStdString();
    QSqlQuery q = Db::exec(QString::fromLatin1(c.numbersSql));
    int parents = 0;
    const int each = kClients * c.saves / c.parents;
    while (q.next()) {
        ++parents;
        EXPECT_EQ(q.value(0).toInt(), each);
        EXPECT_EQ(q.value(1).toInt(), each); // no number twice
        EXPECT_EQ(q.value(2).toInt(), 1);
        EXPECT_EQ(q.value(3).toInt(), each); // no gap
    }
    EXPECT_EQ(parents, c.parents);
    q = QSqlQuery();
    TDataMD::Disconnect();
}

// Eight clients book 10,000-won card lines against one budget of 100,000 won: the balance
// read inside each write, with the budget locked, lets exactly ten lines land.
TEST(BudgetLoad, EightServerClientsNeverBookPastTheBudget)
{
    if (!serverAnswers())
        GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 with TOVANEL_TEST_FB_PASSWORD (scripts/start-fb-server.sh starts one)";
    QString error;
    ServerDatabase db(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(prepareDatabase(
        db, {"INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd, pe_stdt) VALUES ('100001', 'kim', '1000', '1100', '2020-01-01')",
             "INSERT INTO kb010t (kb_accd, kb_acnm, kb_term) VALUES ('10100', 'travel', '0')",
             "INSERT INTO kb010t (kb_accd, kb_acnm, kb_term) VALUES ('10101', 'local travel', '0')",
             "INSERT INTO kb020t (kb_year, kb_bncd, kb_tmcd, kb_accd) VALUES ('2025', '1000', '1100', '10101')",
             "INSERT INTO kb110t (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd, kb_amnt) "
             "VALUES ('2025', '05', '1000', '1100', '10101', 100000)",
             "INSERT INTO client (ad_clcd, ad_clnm) VALUES ('C0001', 'card')",
             "INSERT INTO facardt (ca_yymm, ca_ilno, ca_cdno, ca_slbn, ca_sltm, ca_wjcd, ca_jidt, ca_stdt) "
             "VALUES ('202401', '0001', '4111111111111111', '1000', '1100', 'C0001', '2024-01-02', '2026-12-31')"}));

    constexpr int kSaves = 4;
    int saved = 0;
    for (const QString &out : runClients(db, "voucher", kSaves)) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^saved (\\d+) failed (\\d+)")).match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        saved += m.captured(1).toInt();
        // A line the budget does not hold is refused with the budget's message, nothing else.
        for (const QString &line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("message:")))
                EXPECT_TRUE(line.contains(QStringLiteral("확정예산[100,000]에 비해 해당경비[110,000]가 [10,000]원 많습니다.")))
                    << line.toStdString();
    }
    EXPECT_EQ(saved, 10);
    ASSERT_TRUE(TDataMD::Connect(serverTarget(db.file()), &error)) << error.toStdString();
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT SUM(kb_amnt) FROM kb210t")).toDouble(), 100000);
    EXPECT_EQ(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM kb210t")).toInt(), 10);
    TDataMD::Disconnect();
}

// Eight clients upload an estimate to each of the same jobs at once: one upload per job
// lands with its lines numbered from 01, and every other one is refused with the message
// of a job that has data (asked again inside the write), never with the engine's key text.
TEST(UploadLoad, EightServerClientsUploadingTheSameJobsLandOneEstimateEach)
{
    if (!serverAnswers())
        GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 with TOVANEL_TEST_FB_PASSWORD (scripts/start-fb-server.sh starts one)";
    constexpr int kJobs = 60;
    QString error;
    ServerDatabase db(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    std::vector<std::string> jobs;
    for (int j = 1; j <= kJobs; ++j)
        jobs.push_back(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd) VALUES ('T202405%1', 'L0001')")
                           .arg(j, 3, 10, QLatin1Char('0'))
                           .toStdString());
    std::vector<const char *> setup;
    for (const std::string &sql : jobs)
        setup.push_back(sql.c_str());
    ASSERT_NO_FATAL_FAILURE(prepareDatabase(db, setup));

    int saved = 0, refused = 0;
    for (const QString &out : runClients(db, "upload", kJobs)) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^saved (\\d+) failed (\\d+)")).match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        saved += m.captured(1).toInt();
        for (const QString &line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("message:"))) {
                ++refused;
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^message: 해당 JOB No\\+\\[T202405\\d{3}\\]에 데이터가 있습니다[.]$"))
                                .match(line)
                                .hasMatch())
                    << line.toStdString();
            }
    }
    EXPECT_EQ(saved, kJobs);
    EXPECT_EQ(refused, (kClients - 1) * kJobs);
    ASSERT_TRUE(TDataMD::Connect(serverTarget(db.file()), &error)) << error.toStdString();
    // Each job: the three lines of one upload, numbered 01 and 02 under 1000 and 01 under 2000.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT gb_krno, gb_hmcd || '-' || gb_hmno FROM tr120t ORDER BY gb_krno, gb_hmcd, gb_hmno"));
    QMap<QString, QStringList> linesOf;
    while (q.next())
        linesOf[q.value(0).toString()] << q.value(1).toString();
    const int jobsWithLines = int(linesOf.size());
    for (auto it = linesOf.cbegin(); it != linesOf.cend(); ++it)
        EXPECT_EQ(it.value().join(QLatin1Char(' ')), QStringLiteral("1000-01 1000-02 2000-01")) << it.key().toStdString();
    EXPECT_EQ(jobsWithLines, kJobs);
    q = QSqlQuery();
    TDataMD::Disconnect();
}

INSTANTIATE_TEST_SUITE_P(Kinds, NumberingLoad, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase> &i) { return std::string(i.param.mode); });

} // namespace
