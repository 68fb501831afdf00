// The year reports read one moment of the books: while four other users commit transactions
// that keep the year's billing total the same (an amount moved between two lines, a line
// taken out and put back), every search of the banner report and of the online-wide report
// shows that total and every line, in every round.

#include "tests/online/OnlineFixture.h"

#include "core/db/FbFetch.h"
#include "online/reports/BannerReport.h"
#include "online/reports/OnlineReport.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

using namespace OnlineTest;

namespace {

constexpr int kOmProjects = 40;
constexpr int kOmLinesPerProject = 50;
constexpr int kOmLines = kOmProjects * kOmLinesPerProject;
constexpr double kOmEach = 50000;
constexpr double kOmTotal = kOmLines * kOmEach; // 100,000,000

QString omPrno(int p) { return QStringLiteral("2026%1%2").arg(p % 12 + 1, 2, 10, QLatin1Char('0')).arg(p, 3, 10, QLatin1Char('0')); }
QString omIlno(int l) { return QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')); }

// A year of billing lines: every project of the year, each line 50,000, billed in its month.
void omYear()
{
    makeEmployee("S0001", "김담당", "B1", "T1");
    makeTeam("B1", "T1", "온라인1팀");
    Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B1', '제1본부')");
    makeClient("A0001", "한빛상사");
    runWrite([](TWriteTx &tx) {
        QSqlQuery p(Db::conn());
        p.prepare("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn, in_indt, in_insb) "
                  "VALUES (?, 'A0001', '001', '배너', 'S0001', 'T1', 'B1', '2026-01-05', 'S0001')");
        QSqlQuery l(Db::conn());
        l.prepare("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_desc, in_cgcd, in_mscd, in_cgmt, in_cgvt, "
                  "in_wjmt, in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt, in_cgdt, in_cgst) "
                  "VALUES (?, ?, '00', ?, 'A', '배너', 'A0001', 'M0001', ?, 0, 0, 0, 0, 0, 0, 0, ?, '*')");
        for (int i = 0; i < kOmProjects; ++i) {
            const QString prno = omPrno(i);
            p.addBindValue(prno);
            if (!p.exec())
                throw Db::failure(p.lastError());
            for (int n = 1; n <= kOmLinesPerProject; ++n) {
                l.addBindValue(prno);
                l.addBindValue(omIlno(n));
                l.addBindValue(prno.left(6));
                l.addBindValue(kOmEach);
                l.addBindValue(prno.left(4) + '-' + prno.mid(4, 2) + QStringLiteral("-15"));
                if (!l.exec())
                    throw Db::failure(l.lastError());
            }
        }
        (void)tx;
    });
}

// Another user on its own connection: transaction after transaction, each keeping the year's
// total, until told to stop.
class OmWriter : public QThread
{
public:
    OmWriter(QString file, int id) : m_file(std::move(file)), m_id(id) {}
    std::atomic<bool> stop{false};
    std::atomic<int> committed{0};
    QString error;

protected:
    void run() override
    {
        const QString name = QStringLiteral("writer%1").arg(m_id);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
            db.setDatabaseName(m_file);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (!db.open())
                error = db.lastError().text();
            QRandomGenerator random(quint32(m_id) * 7919u + 1u);
            while (error.isEmpty() && !stop) {
                const int a = int(random.bounded(kOmLines)), b = int(random.bounded(kOmLines));
                if (a == b)
                    continue;
                auto key = [](int line) { return std::make_pair(omPrno(line / kOmLinesPerProject), omIlno(line % kOmLinesPerProject + 1)); };
                if (!db.transaction()) {
                    error = db.lastError().text();
                    break;
                }
                bool ok = true;
                auto exec = [&](const QString &sql, const QVariantList &values) {
                    QSqlQuery q(db);
                    q.prepare(sql);
                    for (const QVariant &v : values)
                        q.addBindValue(v);
                    if (ok && !q.exec())
                        ok = false;
                };
                const auto [pa, la] = key(a);
                const auto [pb, lb] = key(b);
                if (m_id == 0) {
                    // A line taken out and put back with its amount: it is there at every moment.
                    QSqlQuery r(db);
                    r.prepare("SELECT in_cgmt FROM me530t WHERE in_prno = ? AND in_ilno = ? AND in_dtno = '00'");
                    r.addBindValue(pa);
                    r.addBindValue(la);
                    const double amount = r.exec() && r.next() ? r.value(0).toDouble() : kOmEach;
                    r.finish();
                    exec("DELETE FROM me530t WHERE in_prno = ? AND in_ilno = ? AND in_dtno = '00'", {pa, la});
                    exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_desc, in_cgcd, in_mscd, in_cgmt, in_cgvt, "
                         "in_wjmt, in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt, in_cgdt, in_cgst) "
                         "VALUES (?, ?, '00', ?, 'A', '배너', 'A0001', 'M0001', ?, 0, 0, 0, 0, 0, 0, 0, ?, '*')",
                         {pa, la, pa.left(6), amount, pa.left(4) + '-' + pa.mid(4, 2) + QStringLiteral("-15")});
                } else {
                    // An amount moved from one line to another.
                    const double x = double(random.bounded(1, 1000)) * 10;
                    exec("UPDATE me530t SET in_cgmt = in_cgmt - ? WHERE in_prno = ? AND in_ilno = ? AND in_dtno = '00'", {x, pa, la});
                    exec("UPDATE me530t SET in_cgmt = in_cgmt + ? WHERE in_prno = ? AND in_ilno = ? AND in_dtno = '00'", {x, pb, lb});
                }
                // Two users on one line: the later one gives way and tries another.
                if (ok && db.commit())
                    ++committed;
                else
                    db.rollback();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    QString m_file;
    int m_id;
};

// The rows of a table of one level and the sum of their billing amounts.
struct TOmSeen {
    int rows = 0;
    double sum = 0;
};

TOmSeen omSeen(const LevelReport::TTable &t, const char *levelAlias, const QString &code)
{
    TOmSeen s;
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.value(r, levelAlias).toString() == code) {
            ++s.rows;
            s.sum += t.value(r, "CGMT").toDouble();
        }
    return s;
}

class OneMomentTest : public DbTest
{
};

TEST_F(OneMomentTest, YearReportsShowTheTotalAndEveryLineWhileOthersCommit)
{
    omYear();
    const QString file = Db::conn().databaseName();
    std::vector<std::unique_ptr<OmWriter>> writers;
    for (int i = 0; i < 4; ++i) {
        writers.push_back(std::make_unique<OmWriter>(file, i));
        writers.back()->start();
    }
    const BannerReport::TMember &banner = BannerReport::member("TON282F");
    BannerReport::TFilter bf;
    bf.start = "2026-01-01";
    bf.end = "2026-12-31";
    const OnlineReport::TMember &online = OnlineReport::member("TON2911F");
    OnlineReport::TFilter of;
    of.start = "202601";
    of.end = "202612";
    // Some commits land before the first search, and during each.
    while (writers.front()->committed < 5 && writers.front()->error.isEmpty())
        QThread::msleep(5);
    int rounds = 0;
    for (; rounds < 8; ++rounds) {
        SCOPED_TRACE("round " + std::to_string(rounds));
        const LevelReport::TTable b = BannerReport::rows(banner, bf);
        EXPECT_EQ(omSeen(b, "SRT1", "1").rows, kOmLines);
        EXPECT_DOUBLE_EQ(omSeen(b, "SRT1", "1").sum, kOmTotal);
        EXPECT_EQ(omSeen(b, "SRT1", "9").rows, 1);
        EXPECT_DOUBLE_EQ(omSeen(b, "SRT1", "9").sum, kOmTotal); // the grand total row
        // The person report: its rows of the period and its all-months division total.
        const LevelReport::TTable o = OnlineReport::rows(online, of);
        EXPECT_GT(omSeen(o, "SRTT2", "1").rows, 0);
        EXPECT_DOUBLE_EQ(omSeen(o, "SRTT2", "1").sum, kOmTotal);
        EXPECT_EQ(omSeen(o, "SRTT", "7").rows, 1);
        EXPECT_DOUBLE_EQ(omSeen(o, "SRTT", "7").sum, kOmTotal);
    }
    int committed = 0;
    for (auto &w : writers) {
        w->stop = true;
        w->wait();
        EXPECT_TRUE(w->error.isEmpty()) << w->error.toStdString();
        committed += w->committed;
    }
    // The others did commit meanwhile, and what they left still adds up.
    EXPECT_GT(committed, rounds * 4);
    EXPECT_DOUBLE_EQ(Db::scalar("SELECT SUM(in_cgmt) FROM me530t").toDouble(), kOmTotal);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me530t"), kOmLines);
}

// A report of several statements reads them all in the snapshot of its scope: a commit
// between two of them is not seen by the second; outside a scope each read has its own.
TEST_F(OneMomentTest, ReadsInOneScopeShareTheirSnapshot)
{
    makeProject("202601001");
    makeLine("202601001", "001", "00", 1000, 0);
    auto sum = [] {
        FbFetch::TRows r("SELECT SUM(in_cgmt) FROM me530t");
        return r.next() ? r.number(0) : -1.0;
    };
    const QString file = Db::conn().databaseName();
    auto otherCommits = [&](double amount) {
        const QString name = QStringLiteral("other");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
            db.setDatabaseName(file);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE me530t SET in_cgmt = %1").arg(amount))) << q.lastError().text().toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    {
        const FbFetch::TSnapshot snapshot;
        EXPECT_EQ(sum(), 1000);
        otherCommits(2000);
        EXPECT_EQ(sum(), 1000); // the scope's moment
        {
            const FbFetch::TSnapshot inner; // joins the outer one
            EXPECT_EQ(sum(), 1000);
        }
    }
    EXPECT_EQ(sum(), 2000);
    // One read open across a commit keeps its own moment to its last row.
    FbFetch::TRows open("SELECT in_cgmt FROM me530t");
    otherCommits(3000);
    ASSERT_TRUE(open.next());
    EXPECT_EQ(open.number(0), 2000);
    EXPECT_EQ(sum(), 3000);
    // Inside a write the reads are the write's, scope or not.
    EXPECT_TRUE(runWrite([&](TWriteTx &tx) {
        const FbFetch::TSnapshot snapshot;
        tx.exec("UPDATE me530t SET in_cgmt = 4000");
        EXPECT_EQ(sum(), 4000);
    }));
}

} // namespace
