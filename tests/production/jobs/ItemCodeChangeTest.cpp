// The item-code change over the five line tables: the work list's order, the next free
// number of the new code per job, several old-code lines of one job numbered apart, payment
// lines and their settlement mirrors numbered alike, the refusals, and a failing run that
// leaves every line as it was.

#include "core/Db.h"
#include "production/jobs/ItemCodeChange.h"
#include "production/jobs/TR139P.h"
#include "tests/production/ProductionFixture.h"

#include <QLineEdit>

using namespace ProdTest;

namespace {

class ItemCodeChangeTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeCode("3", "2100", U("촬영"), U("촬영비"));
        makeCode("3", "2200", U("편집"), U("편집비"));
    }
    static void estimate(const char *krno, const char *hmcd, const char *hmno, const char *revn = "0")
    {
        Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno) VALUES (:p_k, :p_r, :p_c, :p_n)",
                 {{":p_k", krno}, {":p_r", revn}, {":p_c", hmcd}, {":p_n", hmno}});
    }
    static void budget(const char *krno, const char *hmcd, const char *hmno)
    {
        Db::exec("INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno) VALUES (:p_k, '0', :p_c, :p_n)", {{":p_k", krno}, {":p_c", hmcd}, {":p_n", hmno}});
    }
    static void settle(const char *krno, const char *hmcd, const char *hmno, const char *ckcd = "", const char *desc = "")
    {
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_ckcd, gc_desc) VALUES (:p_k, '0', :p_c, :p_n, :p_ck, :p_d)",
                 {{":p_k", krno}, {":p_c", hmcd}, {":p_n", hmno}, {":p_ck", ckcd}, {":p_d", desc}});
    }
    static void provisional(const char *krno, const char *hmcd, const char *hmno, const char *desc)
    {
        Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn, ga_gnnm) VALUES (:p_k, '01', :p_c, :p_n, '1', :p_d)",
                 {{":p_k", krno}, {":p_c", hmcd}, {":p_n", hmno}, {":p_d", desc}});
    }
    static void advance(const char *krno, const char *hmcd, const char *hmno, const char *desc)
    {
        Db::exec("INSERT INTO tr170t (jb_krno, jb_hmcd, jb_hmno, jb_gnnm) VALUES (:p_k, :p_c, :p_n, :p_d)",
                 {{":p_k", krno}, {":p_c", hmcd}, {":p_n", hmno}, {":p_d", desc}});
    }
    static QStringList numbers(const char *table, const char *krno, const char *where = "")
    {
        const auto &t = *std::find_if(ItemCodeChange::lineTables().begin(), ItemCodeChange::lineTables().end(),
                                      [&](const auto &x) { return QLatin1String(x.table) == QLatin1String(table); });
        QSqlQuery q = Db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :p_k AND %4 = '2200' %5 ORDER BY 1")
                                   .arg(QLatin1String(t.hmno), QLatin1String(t.table), QLatin1String(t.krno), QLatin1String(t.hmcd),
                                        QLatin1String(where)),
                               {{":p_k", krno}});
        QStringList n;
        while (q.next())
            n << q.value(0).toString();
        return n;
    }
    static bool change(const char *oldCode, const char *newCode)
    {
        return runWrite([&](TWriteTx &tx) { ItemCodeChange::Run(tx, oldCode, newCode); }, false);
    }
};

TEST_F(ItemCodeChangeTest, WorkListTakesTablesInOrderThenJobs)
{
    for (const char *k : {"G202401003", "G202401001", "G202401002"})
        estimate(k, "2100", "01");
    budget("G202401009", "2100", "01");
    QList<ItemCodeChange::TWork> work;
    runWrite([&](TWriteTx &tx) { work = ItemCodeChange::WorkList(tx, "2100"); });
    QStringList order;
    for (const auto &w : work)
        order << w.table + ":" + w.krno;
    EXPECT_EQ(order, QStringList({"TR130T:G202401009", "TR120T:G202401001", "TR120T:G202401002", "TR120T:G202401003"}));
}

TEST_F(ItemCodeChangeTest, MovedLinesTakeTheNextFreeNumbersOfTheNewCode)
{
    // Job 1 already has 01 and 02 of the new code; job 2 has none; job 3 has two old lines
    // in two revisions and one in the same revision.
    estimate("G202401001", "2200", "01");
    estimate("G202401001", "2200", "02");
    estimate("G202401001", "2100", "01");
    estimate("G202401002", "2100", "05");
    estimate("G202401003", "2100", "01");
    estimate("G202401003", "2100", "02");
    estimate("G202401003", "2100", "01", "1");
    budget("G202401001", "2100", "07");
    ASSERT_TRUE(change("2100", "2200"));
    EXPECT_EQ(numbers("TR120T", "G202401001"), QStringList({"01", "02", "03"}));
    EXPECT_EQ(numbers("TR120T", "G202401002"), QStringList({"01"}));
    EXPECT_EQ(numbers("TR120T", "G202401003"), QStringList({"01", "02", "03"}));
    EXPECT_EQ(numbers("TR130T", "G202401001"), QStringList({"01"})); // each table numbered on its own
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_hmcd = '2100'") + count("SELECT COUNT(*) FROM tr130t WHERE gs_hmcd = '2100'"), 0);
}

TEST_F(ItemCodeChangeTest, PaymentLinesAndTheirMirrorsKeepMatchingNumbers)
{
    // One job, one table group: two sheet lines of the old code, a provisional-payment
    // settlement line and an advance payment, each mirrored on the sheet, and a line 01 of
    // the new code kept only by a provisional payment.
    const char *k = "G202401005";
    settle(k, "2100", "01", "", "sheet a");
    settle(k, "2100", "02", "", "sheet b");
    provisional(k, "2100", "03", "prov");
    settle(k, "2100", "03", "*", "prov");
    advance(k, "2100", "04", "adv");
    settle(k, "2100", "04", "#", "adv");
    provisional(k, "2200", "01", "kept");
    ASSERT_TRUE(change("2100", "2200"));

    const QStringList sheet = numbers("TR140T", k);
    EXPECT_EQ(sheet.size(), 4);
    EXPECT_EQ(QSet<QString>(sheet.begin(), sheet.end()).size(), 4); // distinct
    EXPECT_FALSE(sheet.contains("01"));                             // the number the provisional payment holds
    auto sheetNo = [&](const char *desc) {
        return Db::scalar("SELECT gc_hmno FROM tr140t WHERE gc_krno = :p_k AND gc_desc = :p_d", {{":p_k", k}, {":p_d", desc}}).toString();
    };
    EXPECT_EQ(sheetNo("prov"), Db::scalar("SELECT ga_hmno FROM tr160t WHERE ga_gnnm = 'prov'").toString());
    EXPECT_EQ(sheetNo("adv"), Db::scalar("SELECT jb_hmno FROM tr170t WHERE jb_gnnm = 'adv'").toString());
    EXPECT_EQ(Db::scalar("SELECT ga_hmno FROM tr160t WHERE ga_gnnm = 'kept'").toString(), "01");
    EXPECT_NE(sheetNo("prov"), sheetNo("adv"));
}

// Provisional-payment headers ("2", code "0000", line "00") are no lines: the placeholder
// code is refused as an old code, and a change of a real code moves the payment's settlement
// lines but leaves every header as it was.
TEST_F(ItemCodeChangeTest, PaymentHeadersNeverMove)
{
    const char *k = "G202401007";
    for (const char *revn : {"01", "02"})
        Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn, ga_gnnm, ga_clmt) VALUES (:p_k, :p_r, '0000', '00', '2', 'head', 500)",
                 {{":p_k", k}, {":p_r", revn}});
    provisional(k, "2100", "01", "line");
    auto headers = [&] {
        QSqlQuery q = Db::exec("SELECT ga_revn || ':' || ga_kubn || ':' || ga_hmcd || ':' || ga_hmno FROM tr160t "
                               "WHERE ga_krno = :p_k AND ga_gnnm = 'head' ORDER BY ga_revn",
                               {{":p_k", k}});
        QStringList h;
        while (q.next())
            h << q.value(0).toString();
        return h.join(',');
    };
    const QString before = headers();
    ASSERT_EQ(before, "01:2:0000:00,02:2:0000:00");

    QString field;
    EXPECT_FALSE(ItemCodeChange::Refusal("0000", "2100", &field).isEmpty());
    EXPECT_EQ(field, "old");
    TTR139F f;
    f.ac_hmcd->setText("0000");
    f.ac_hmcd2->setText("2100");
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("변경대상 [ 0000 ] 항목코드가 항목 데이터베이스에 없습니다")));
    EXPECT_FALSE(TestMessages::contains(U("변경 되었습니다.")));
    EXPECT_EQ(headers(), before);

    // Even when the run is handed the placeholder, the work list holds no header.
    {
        QList<ItemCodeChange::TWork> work;
        ASSERT_TRUE(runWrite([&](TWriteTx &tx) { work = ItemCodeChange::WorkList(tx, "0000"); }, false));
        EXPECT_TRUE(work.isEmpty());
        ASSERT_TRUE(change("0000", "2100"));
        EXPECT_EQ(headers(), before);
    }

    ASSERT_TRUE(change("2100", "2200"));
    EXPECT_EQ(headers(), before);
    EXPECT_EQ(numbers("TR160T", k), QStringList{"01"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr160t WHERE ga_hmcd = '2100'"), 0);
}

TEST_F(ItemCodeChangeTest, RefusalsAndAFailingRunChangeNothing)
{
    struct Case {
        const char *oldCode, *newCode, *text, *field;
    };
    for (const Case &c : {Case{"", "2200", "변경대상 항목코드가 없습니다.!", "old"}, Case{"2100", "", "변경 할 항목코드가 없습니다.!", "new"},
                          Case{"2100", "2100", "같은 항목코드로 변경하지 않습니다.!", "new"},
                          Case{"2100", "2999", "변경 할 [ 2999 ] 항목코드가 항목 데이터베이스에 없습니다", "new"}}) {
        QString field;
        EXPECT_EQ(ItemCodeChange::Refusal(c.oldCode, c.newCode, &field), U(c.text));
        EXPECT_EQ(field, c.field);
    }
    {
        // An old code that is no item code (the payment headers' "0000") is refused.
        QString field;
        EXPECT_EQ(ItemCodeChange::Refusal("9999", "2200", &field), U("변경대상 [ 9999 ] 항목코드가 항목 데이터베이스에 없습니다"));
        EXPECT_EQ(field, "old");
    }

    TTR139F f;
    f.ac_hmcd->setText("2100");
    f.ac_hmcd2->setText("2200");
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("[2100]이 항목코드를 [2200] 이 코드로 변경 하시겠습니까 ?")));
    EXPECT_TRUE(TestMessages::contains(U("변경 할 데이터가 없습니다.!")));
    EXPECT_FALSE(TestMessages::contains(U("처리실패.")));

    // A line number of the new code that is no whole number fails the run after the first
    // table was changed: nothing stays changed.
    budget("G202401001", "2100", "01");
    estimate("G202401002", "2100", "01");
    estimate("G202401002", "2200", "A1");
    TestMessages::clear();
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("처리실패.")));
    EXPECT_FALSE(TestMessages::contains(U("변경 되었습니다.")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr130t WHERE gs_hmcd = '2100'"), 1);

    Db::exec("DELETE FROM tr120t WHERE gb_hmno = 'A1'");
    TestMessages::clear();
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("변경 되었습니다.")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_hmcd = '2200'"), 1);
    f.resize(420, 160);
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("TR139F.png")));
}

} // namespace
