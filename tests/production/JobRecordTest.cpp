// The job layer without its screen: numbers both ways, the next serial with its edge
// cases, the deletion refusals in order, and what a delete takes with the job.

#include "production/JobRecord.h"
#include "tests/production/ProductionFixture.h"

using namespace ProdTest;

namespace {

class JobRecordTest : public ProdDbTest
{
};

// Asks for the serial inside a write transaction and carries it out through the captured s. The
// helper stores no job itself; a test that wants the number taken must call makeJob().
QString nextSerial(const QString &type, const QString &yymm)
{
    QString s;
    runWrite([&](TWriteTx &tx) { s = JobRecord::NewJobSerial(tx, type, yymm); });
    return s;
}

} // namespace

// A plain TEST without the fixture, since both conversions work on the text alone.
TEST(JobNumber, DisplayFormBothWays)
{
    EXPECT_EQ(JobRecord::displayForm("G201601001"), "G-2016-01-001");
    EXPECT_EQ(JobRecord::fromDisplay("G-2016-01-001"), "G201601001");
    // The round trip uses another type, a two-digit month and the highest serial, so a conversion
    // that dropped or padded a part would show.
    EXPECT_EQ(JobRecord::fromDisplay(JobRecord::displayForm("C202412999")), "C202412999");
}

TEST_F(JobRecordTest, SerialEdgeCases)
{
    struct Case {
        const char *name;
        QStringList stored;
        const char *type, *yymm, *expected;
    };
    // The expected serial is the highest stored one of the same type and month plus one. With 001,
    // 002 and 005 stored it is 006, although 003 and 004 are free.
    const Case cases[] = {
        {"first of a month", {}, "G", "201601", "001"},
        {"after one", {"G201601001"}, "G", "201601", "002"},
        {"gaps are not filled", {"G201601001", "G201601002", "G201601005"}, "G", "201601", "006"},
        {"other types and months do not count", {"C201601007", "G201602009", "G201512010"}, "G", "201601", "001"},
        {"the last serial", {"G201601998"}, "G", "201601", "999"},
    };
    for (const Case &c : cases) {
        // Each case starts on an empty job table; otherwise G201601005 of the third case would
        // raise the answer of the fourth from 001 to 006.
        TestSupport::connectFreshDatabase();
        for (const QString &k : c.stored)
            makeJob(k);
        EXPECT_EQ(nextSerial(c.type, c.yymm), QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST_F(JobRecordTest, DeletedHighestSerialIsGivenAgainAndAfter999IsRefused)
{
    for (const char *k : {"G201601001", "G201601002", "G201601005", "G201601006"})
        makeJob(k);
    runWrite([](TWriteTx &tx) { JobRecord::DeleteJob(tx, "G201601006"); });
    // With 006 deleted the highest left is 005, so 006 comes round again: the serial follows the
    // stored rows, not a counter.
    EXPECT_EQ(nextSerial("G", "201601"), "006");

    makeJob("G201601999");
    // The next serial would be 1000, which does not fit three digits. It is refused even though
    // lower numbers such as 003 are free. staffWrite() is used here because it hands the refusal
    // back as an outcome to inspect.
    const TStaffOutcome r = staffWrite([](TWriteTx &tx) { JobRecord::NewJobSerial(tx, "G", "201601"); }, {});
    EXPECT_EQ(r.kind, TStaffOutcome::Refused);
    EXPECT_EQ(r.message, JobRecord::noSerialLeftText("G", "201601"));
}

TEST_F(JobRecordTest, DeletionRefusalsInOrderWithExactTexts)
{
    // Refusal n is set up together with every later one, so each case shows that it
    // comes first.
    const QStringList setups = {
        "UPDATE tr110t SET ga_blhn = 'Cung' WHERE ga_krno = :p_k",
        "UPDATE tr110t SET ga_cgdt = '2016-01-20' WHERE ga_krno = :p_k",
        "UPDATE tr110t SET ga_jsdt = '2016-01-31' WHERE ga_krno = :p_k",
        "UPDATE tr110t SET ga_wjmt = 1000 WHERE ga_krno = :p_k",
        "UPDATE tr110t SET ga_cgmt = 2000 WHERE ga_krno = :p_k",
        "INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno) VALUES (:p_k, '0', '2100', '01')",
        "INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno) VALUES (:p_k, '0', '2100', '01')",
        "INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno) VALUES (:p_k, '0', '2100', '01')",
        "INSERT INTO tr170t (jb_krno, jb_hmcd, jb_hmno) VALUES (:p_k, '2100', '01')",
        "INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno) VALUES (:p_k, '0', '0001')",
        "INSERT INTO tr1102t (ga_yymm, ga_ilno, ga_krno) VALUES ('201601', '0001', :p_k)",
    };
    // Matched to setups by position, so a new refusal needs an entry at the same place in both
    // lists. The leading spaces differ between texts and are compared too.
    const char *texts[] = {
        " 는 세금계산서가 발행된 건이므로 삭제 할 수 없습니다.!", " 는 청구처리 된 건이므로 삭제 할 수 없습니다.!",
        "는 정산완료 된 건이므로 삭제 할 수 없습니다.!",         " 는 외주금액이 있습니다. 삭제 할 수 없습니다.!",
        " 는 청구금액이 있습니다. 삭제 할 수 없습니다.!",        "  견적서의 내용이 있는건 이므로 삭제 할 수 없습니다.!",
        "  정산서의 내용이 있는건 이므로 삭제 할 수 없습니다.!", "  가지급의 내용이 있는건 이므로 삭제 할 수 없습니다.!",
        " 선지급의 내용이 있는건 이므로 삭제 할 수 없습니다.!",  "  청구서의 내용이 있는건 이므로 삭제 할 수 없습니다.!",
        "  소품의 내용이 있는건 이므로 삭제 할 수 없습니다.!",
    };
    for (int n = 0; n < setups.size(); ++n) {
        // Gives each case its own job: n = 0 makes G201601010 and n = 10 makes G201601020.
        const QString krno = QStringLiteral("G2016010%1").arg(n + 10, 2, 10, QLatin1Char('0'));
        makeJob(krno);
        // The last setup runs in every case with the same 201601 and 0001, so the row of the case
        // before is cleared first.
        Db::exec("DELETE FROM tr1102t");
        // Starting at n leaves the earlier reasons out: for n = 2 the job has a settlement date
        // and all that follows, but no invoice mark or billing date.
        for (int k = n; k < setups.size(); ++k)
            Db::exec(setups[k], {{":p_k", krno}});
        const QString display = JobRecord::displayForm(krno);
        EXPECT_EQ(JobRecord::deleteRefusal(krno, display), U("JOB No ") + display + U(texts[n])) << n + 1;
    }
    // A job that is gone passes the record's own tests.
    EXPECT_TRUE(JobRecord::deleteRefusal("G201601099", "G-2016-01-099").isEmpty());
}

TEST_F(JobRecordTest, DeleteTakesBudgetMemoAndOutsourcingLinesAlong)
{
    makeJob("G201601001");
    // The second job gets the same lines and is not deleted, which shows that the delete is
    // limited to the chosen number.
    makeJob("G201601002");
    for (const char *k : {"G201601001", "G201601002"}) {
        Db::exec("INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno) VALUES (:p_k, '0', '2100', '01')", {{":p_k", k}});
        Db::exec("INSERT INTO tr131t (gs_krno, gs_revn, gs_kita) VALUES (:p_k, '0', 'memo')", {{":p_k", k}});
        Db::exec("INSERT INTO tr1101t (ga_krno, ga_hmcd, ga_hmno) VALUES (:p_k, '2100', '01')", {{":p_k", k}});
    }
    EXPECT_TRUE(JobRecord::deleteRefusal("G201601001", "G-2016-01-001").isEmpty()); // budget lines do not block
    const TStaffOutcome r = JobRecord::DeleteJobs({"G-2016-01-001"}, "201601", [](const QString &) { return true; });
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // Each entry ends in its table's own key column, and the query adds the job number after it.
    for (const char *t : {"tr110t WHERE ga_krno", "tr130t WHERE gs_krno", "tr131t WHERE gs_krno", "tr1101t WHERE ga_krno"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 = 'G201601001'").arg(QLatin1String(t))), 0) << t;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 = 'G201601002'").arg(QLatin1String(t))), 1) << t;
    }
}

// The first job alone could be deleted, so finding all three rows afterwards shows that one
// refusal stops the whole set.
TEST_F(JobRecordTest, ThreeTickedOfWhichTheSecondIsEstimatedDeletesNone)
{
    for (const char *k : {"G201601001", "G201601002", "G201601003"})
        makeJob(k);
    Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno) VALUES ('G201601002', '0', '2100', '01')");
    const TStaffOutcome r =
        JobRecord::DeleteJobs({"G-2016-01-001", "G-2016-01-002", "G-2016-01-003"}, "201601", [](const QString &) { return true; });
    EXPECT_EQ(r.kind, TStaffOutcome::Refused);
    // The message must name the second job, the one with the estimate line, not the first in the
    // list.
    EXPECT_TRUE(r.message.startsWith("JOB No G-2016-01-002")) << r.message.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t"), 3);
}

TEST_F(JobRecordTest, LockedMonthRefusesDelete)
{
    makeJob("G201601001");
    // The lock is stored for the month as 201601, the same value passed to DeleteJobs(); the
    // message shows it as 2016-01. The job itself has nothing that would refuse the delete, so the
    // lock is the sole reason.
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '201601', 'LOCK')");
    const TStaffOutcome r = JobRecord::DeleteJobs({"G-2016-01-001"}, "201601", [](const QString &) { return true; });
    EXPECT_EQ(r.message, U("2016-01월의 제작 DataBase가 잠금처리 되어 있습니다.!\r\r삭제할 수 없습니다.!!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr110t"), 1);
}
