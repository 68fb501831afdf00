// "Highest + 1" keys under concurrent saves: a key another save took first reruns the
// whole write, so every save lands with its own number and none is lost or doubled.

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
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
        p.start(QStringLiteral(TOVANEL_SOURCE_DIR "/scripts/create-db.sh"),
                {"--server", "127.0.0.1", "--modules", "core master production", m_file});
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
};

// The kind names the test, not the bytes of the case.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.mode; }

const LoadCase kLoadCases[] = {
    {"hmno",
     "SELECT COUNT(*), COUNT(DISTINCT gb_hmno), MIN(CAST(gb_hmno AS INTEGER)), MAX(CAST(gb_hmno AS INTEGER)) "
     "FROM tr120t GROUP BY gb_krno, gb_revn, gb_hmcd",
     1},
    {"contact",
     "SELECT COUNT(*), COUNT(DISTINCT jg_ilno), MIN(CAST(jg_ilno AS INTEGER)), MAX(CAST(jg_ilno AS INTEGER)) "
     "FROM tr095t GROUP BY jg_clcd",
     2},
};

// One server database per numbering kind, so the two kinds load the server side by side
// instead of one after the other.
class NumberingLoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(NumberingLoad, EightServerClientsSaveTwoHundredEachWithoutLossDuplicateOrGap)
{
    if (serverPassword().isEmpty() || !TPublicFUNC::PostConnect("127.0.0.1", "3050"))
        GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 with TOVANEL_TEST_FB_PASSWORD (scripts/start-fb-server.sh starts one)";
    const LoadCase &c = GetParam();
    QString error;
    ServerDatabase db(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(TDataMD::Connect(serverTarget(db.file()), &error)) << error.toStdString();
    Db::exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('L0001', 'load one')"));
    Db::exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('L0002', 'load two')"));
    TDataMD::Disconnect();

    constexpr int kClients = 8, kSaves = 200;
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < kClients; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(TOVANEL_LOAD_CLIENT), {c.mode, "127.0.0.1", db.file(), QString::number(kSaves)});
        clients.push_back(std::move(p));
    }
    for (auto &p : clients) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(p->readAllStandardOutput()).trimmed(), QStringLiteral("saved %1 failed 0").arg(kSaves));
    }
    ASSERT_TRUE(TDataMD::Connect(serverTarget(db.file()), &error)) << error.toStdString();
    QSqlQuery q = Db::exec(QString::fromLatin1(c.numbersSql));
    int parents = 0;
    const int each = kClients * kSaves / c.parents;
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

INSTANTIATE_TEST_SUITE_P(Kinds, NumberingLoad, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase> &i) { return std::string(i.param.mode); });

} // namespace
