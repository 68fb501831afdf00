// Provisional and advance payments: the advance rows with advertiser and total rows, the
// provisional payments and settlements per job, the three month bases and "미청구조회", and
// the screen's kinds, refusals, export confirmations and the two-page printout.

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1008P.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Checks the two payment reports of TR1008 and the screen over them against one small set of
// records. SetUp enters three jobs that differ in order month and billing date, with advances and
// provisional payments on them. The first tests call advanceRows and provisionalRows directly with
// a filter and compare the returned table, in which detail rows and sum rows stand together and
// SRT tells them apart. The last test takes the same records through the form: search, footer,
// print and export. The expected sums all follow from SetUp, so a changed amount there has to be
// carried through every test.
class AdvancePaymentsTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeClient("C0001", "나래기획");
        makeCode("3", "1000", "x", "촬영비");
        job("G201601001", "A0001", "2016-02-10"); // ordered in January, billed in February
        job("G201602001", "A0002", "");           // not billed
        job("G201603001", "A0001", "2016-03-05");
        // Three advances are paid in March and the fourth in April. March therefore comes to
        // 180,000 plus 13,000 VAT, 193,000 in all, and a filter that let the fourth in would show
        // at once.
        advance("G201601001", "01", "2016-03-02", 100000, 10000, "1");
        advance("G201601001", "02", "2016-03-09", 50000, 0, "");
        advance("G201602001", "01", "2016-03-15", 30000, 3000, "");
        advance("G201603001", "01", "2016-04-01", 7000, 700, "");
        // Provisional payments and settlements of G201601001, one provisional of G201602001.
        provisional("G201601001", "01", "2", "2016-03-02", 200000, {}, 0, 0, "");
        // Kind "2" is a payment and "1" a settlement. The settlement has two different dates, 20
        // and 25 March, so the report shows which of them it takes.
        provisional("G201601001", "02", "1", "2016-03-20", 0, "2016-03-25", 180000, 18000, "1");
        provisional("G201602001", "01", "2", "2016-03-11", 40000, {}, 0, 0, "");
    }
    // The order month is part of the job number, as 201601 in G201601001; cgdt is the billing
    // date, and an empty one means not billed.
    static void job(const char *krno, const char *clcd, const QString &cgdt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.cgdt = cgdt;
        makeJob(s);
    }
    // Adds an advance through the shared helper and then sets the two columns this report depends
    // on directly.
    static void advance(const char *krno, const char *hmno, const QString &cldt, double amnt, double vamt, const char *segm)
    {
        TAdvanceSpec a{QString::fromLatin1(krno), QStringLiteral("1000"), QString::fromLatin1(hmno)};
        a.cldt = cldt;
        a.amnt = amnt;
        a.vamt = vamt;
        makeAdvance(a);
        // A VAT of zero is stored as NULL, so the rows without VAT test that an amount plus NULL
        // still gives a total. The update finds its row by job and serial, so that pair must not
        // be used twice.
        Db::exec("UPDATE tr170t SET jb_segm = :p_s, jb_vamt = :p_v WHERE jb_krno = :p_k AND jb_hmno = :p_n",
                 {{":p_s", QString::fromLatin1(segm)}, {":p_v", vamt == 0 ? QVariant() : QVariant(vamt)}, {":p_k", a.krno}, {":p_n", a.hmno}});
    }
    // Works like advance(): the helper makes the payment part, the update adds the settlement
    // part. An empty settlement date is stored as NULL, which is how a payment not yet settled is
    // entered.
    static void provisional(const char *krno, const char *hmno, const char *kubn, const QString &cldt, double clmt, const QString &jsdt,
                            double jsmt, double vamt, const char *segm)
    {
        TProvisionalSpec p{QString::fromLatin1(krno)};
        p.hmno = QString::fromLatin1(hmno);
        p.kubn = QString::fromLatin1(kubn);
        p.cldt = cldt;
        p.clmt = clmt;
        makeProvisional(p);
        Db::exec("UPDATE tr160t SET ga_jsdt = :p_j, ga_jsmt = :p_m, ga_vamt = :p_v, ga_segm = :p_s WHERE ga_krno = :p_k AND ga_hmno = :p_n",
                 {{":p_j", jsdt.isEmpty() ? QVariant() : QVariant(jsdt)}, {":p_m", jsmt}, {":p_v", vamt}, {":p_s", QString::fromLatin1(segm)},
                  {":p_k", p.krno}, {":p_n", p.hmno}});
    }
    // Turns a table row into plain texts, so that one comparison covers the whole row and a
    // failure prints it readably. Texts are trimmed, which hides the indent of the sum rows, and
    // amounts are written without decimals, so a NULL amount reads as 0.
    static QStringList row(const LevelReport::TTable &t, int r, const QStringList &texts, const QStringList &money)
    {
        QStringList out;
        for (const QString &f : texts)
            out << t.value(r, f).toString().trimmed();
        for (const QString &f : money)
            out << QString::number(t.value(r, f).toDouble(), 'f', 0);
        return out;
    }
    // The order of the fields here is the order of the columns in the expected lists; change both
    // together.
    static QStringList adv(const LevelReport::TTable &t, int r)
    {
        return row(t, r, {"SNGB", "JOBNO", "CLCD", "CLNM", "SRT", "NEYG", "HMNM", "CLDT", "SURY"}, {"AMNT", "VAMT", "TAMT"});
    }
    // The same for the provisional table, where CLMT is the amount paid out and JSMT the amount
    // settled.
    static QStringList pro(const LevelReport::TTable &t, int r)
    {
        return row(t, r, {"JOBNO", "KUBN", "CLNM", "SRT", "NEYG", "CLDT", "SURY"}, {"CLMT", "JSMT", "VAMT", "TAMT"});
    }
};

TEST_F(AdvancePaymentsTest, AdvanceRowsByPaymentMonthWithAdvertiserAndTotalRows)
{
    const LevelReport::TTable t = TR1008::advanceRows({QStringLiteral("지급월"), "2016-03-01", "2016-03-31"});
    // SRT is 1 for a payment, 2 for an advertiser's sum and 3 for the total, whose code "zzzzz"
    // sorts after the client codes used here. SURY shows the date with a star for the one payment
    // entered with jb_segm "1" and is empty for the others. A0001 sums to 150,000 + 10,000 =
    // 160,000; its April payment is left out.
    const QList<QStringList> want = {
        {"선지급", "G-2016-01-001", "A0001", "한빛상사", "1", "job", "촬영비", "2016-03-02", "2016-03-02*", "100000", "10000", "110000"},
        // No VAT at all: the amount is its whole total.
        {"선지급", "G-2016-01-001", "A0001", "한빛상사", "1", "job", "촬영비", "2016-03-09", "", "50000", "0", "50000"},
        {"선지급", "", "A0001", "한빛상사", "2", "[광고주계]", "", "", "", "150000", "10000", "160000"},
        {"선지급", "G-2016-02-001", "A0002", "가람식품", "1", "job", "촬영비", "2016-03-15", "", "30000", "3000", "33000"},
        {"선지급", "", "A0002", "가람식품", "2", "[광고주계]", "", "", "", "30000", "3000", "33000"},
        {"선지급", "", "zzzzz", "", "3", "[전 체 계]", "", "", "", "180000", "13000", "193000"},
    };
    // Has to stop the test on a difference, because the loop below takes want[r] for every row of
    // the table.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(adv(t, r), want[r]) << r;
    // adv() trims its texts, so the indent of the sum row is checked here on the raw value.
    EXPECT_EQ(t.value(2, "NEYG").toString(), "      [광고주계]");
}

TEST_F(AdvancePaymentsTest, TheBasesAndTheUnbilledBox)
{
    auto count = [](const TR1008::TFilter &f) { return TR1008::advanceRows(f).rowCount(); };
    // "미청구조회" with the payment month leaves out the billed job.
    LevelReport::TTable t = TR1008::advanceRows({QStringLiteral("지급월"), "2016-03-01", "2016-03-31", true});
    // One payment with its advertiser row and the total row.
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.value(0, "JOBNO").toString(), "G-2016-02-001");
    // By the billing month the box does nothing: February's billing takes G201601001's two payments.
    EXPECT_EQ(count({QStringLiteral("청구월"), "2016-02-01", "2016-02-28", true}), 4);
    // By the order month: the months inside the job numbers, whatever the dates.
    t = TR1008::advanceRows({QStringLiteral("의뢰월"), "201601", "201602"});
    // This basis takes months as yyyymm, not dates. Jobs 201601 and 201602 bring the same three
    // payments as March did, hence the same 193,000 in the last row.
    ASSERT_EQ(t.rowCount(), 6);
    EXPECT_DOUBLE_EQ(t.value(5, "TAMT").toDouble(), 193000);
    t = TR1008::advanceRows({QStringLiteral("의뢰월"), "201603", "201603"});
    // The job ordered in March has only the payment of April, 7,000 + 700.
    EXPECT_DOUBLE_EQ(t.value(t.rowCount() - 1, "TAMT").toDouble(), 7700);
    // Nothing selected: the total row with zero amounts.
    t = TR1008::advanceRows({QStringLiteral("청구월"), "2015-01-01", "2015-12-31"});
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(adv(t, 0), (QStringList{"선지급", "", "zzzzz", "", "3", "[전 체 계]", "", "", "", "0", "0", "0"}));
}

TEST_F(AdvancePaymentsTest, ProvisionalPaymentsSettlementsAndTheJobRow)
{
    LevelReport::TTable t = TR1008::provisionalRows({QStringLiteral("지급월"), "2016-03-01", "2016-03-31"});
    // Each job closes with a row of SRT 3. TAMT is the settled amount with its VAT, 180,000 +
    // 18,000 = 198,000; the 200,000 paid out beforehand is not part of it.
    const QList<QStringList> want = {
        {"G-2016-01-001", "가지급", "한빛상사", "1", "job", "2016-03-02", "", "200000", "0", "0", "0"},
        {"G-2016-01-001", "정 산", "한빛상사", "2", "job", "2016-03-25", "2016-03-25*", "0", "180000", "18000", "198000"},
        {"G-2016-01-001", "합 계", "", "3", "[가지급/정산계]", "", "", "200000", "180000", "18000", "198000"},
        {"G-2016-02-001", "가지급", "가람식품", "1", "job", "2016-03-11", "", "40000", "0", "0", "0"},
        {"G-2016-02-001", "합 계", "", "3", "[가지급/정산계]", "", "", "40000", "0", "0", "0"},
    };
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(pro(t, r), want[r]) << r;
    // Unbilled only: G201602001; no rows at all: an empty result, no total row.
    EXPECT_EQ(TR1008::provisionalRows({QStringLiteral("지급월"), "2016-03-01", "2016-03-31", true}).rowCount(), 2);
    // This differs from advanceRows, which returns a zero total row when nothing is selected.
    EXPECT_EQ(TR1008::provisionalRows({QStringLiteral("청구월"), "2016-04-01", "2016-04-31"}).rowCount(), 0);
}

TEST_F(AdvancePaymentsTest, ScreenKindsRefusalsExportAndTheTwoPagePrintout)
{
    TTR1008F f;
    f.resize(1400, 500);
    // The kind starts empty, and the three presses below show that without one the screen does not
    // even give a message.
    EXPECT_TRUE(f.ac_shku->currentText().isEmpty());
    EXPECT_EQ(f.ac_kubn->currentText(), "청구월");
    // No kind: nothing at all.
    TestMessages::clear();
    f.ProBTN->click();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::texts().isEmpty());

    f.ac_shku->setCurrentText("가지급조회");
    // Provisional payments are shown in View2, so the advance grid is put away as soon as the kind
    // is chosen.
    EXPECT_TRUE(f.View1->isHidden());
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 하십시요"});
    // Empty boxes take the session's month; April has no provisional payment.
    PublicVar().SessionLoginDate = QStringLiteral("2016-04-15");
    f.ac_kubn->setCurrentText("지급월");
    TestMessages::clear();
    f.ProBTN->click();
    // The search has written the month of the session date into the empty box.
    EXPECT_EQ(f.ac_mnth->currentText(), "04");
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회결과가 없습니다."});
    // Only the months are changed; the year stays 2016 from the session date, as the printed
    // subtitle confirms.
    f.ac_mnth->setEditText("03");
    f.ac_mnth2->setEditText("03");
    f.ProBTN->click();
    ASSERT_EQ(f.View2->rowCount(), 5);
    // The footer leaves out the job rows.
    EXPECT_DOUBLE_EQ(f.View2->footerValue(f.View2->columnIndex("CLMT")).toDouble(), 240000);
    // Only the settlement row counts. With the job's own sum row added it would be 396,000.
    EXPECT_DOUBLE_EQ(f.View2->footerValue(f.View2->columnIndex("TAMT")).toDouble(), 198000);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1008F-B.png")));

    QDir().mkpath(TPaths::reportFolder());
    // QFile::copy does not overwrite, so a template left by an earlier run has to go first.
    QFile::remove(TPaths::reportFile("TR1008FR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/TR1008FR.fr3"), TPaths::reportFile("TR1008FR")));
    QStringList pages;
    // One hook serves both prints and tells them apart by the title it finds on the page. Each
    // entry in pages is the number of pages prepared for one print.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        const TPreparedPage &p = rep.preparedPages().front();
        pages << QString::number(rep.preparedPages().size());
        if (const auto *m = p.find("FR_titleB")) {
            EXPECT_EQ(m->text, "가지급 현황 조회");
            EXPECT_EQ(p.find("FR_titleSubB")->text, "(지급월:2016.03~2016.03)");
            EXPECT_TRUE(p.texts().contains("198,000 ")) << p.texts().join('|').toStdString();
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1008FR-B.png"), 110));
        } else {
            EXPECT_EQ(p.find("FR_titleA")->text, "선지급 현황 조회");
            EXPECT_TRUE(p.texts().contains("193,000 ")) << p.texts().join('|').toStdString();
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1008FR-A.png"), 110));
        }
        // The page must carry one title only: the other kind's title must not be printed along
        // with it.
        EXPECT_EQ(p.find(p.find("FR_titleB") ? "FR_titleA" : "FR_titleB"), nullptr);
        EXPECT_TRUE(TestSupport::reportFits(rep));
        return true;
    });
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();

    // Another kind closes both results and shows its grid.
    f.ac_shku->setCurrentText("선지급조회");
    // Changing the kind must drop the old result, not just hide it, or print and export would
    // still find rows to work on; the refused export below shows that they do not.
    EXPECT_FALSE(f.provisionalOpen());
    EXPECT_EQ(f.View2->rowCount(), 0);
    EXPECT_TRUE(f.View2->isHidden());
    TestMessages::clear();
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 하십시요"});
    f.ProBTN->click();
    // The months and the basis typed before are still in their boxes, so this is the March
    // selection of the first test: six rows and 193,000.
    ASSERT_EQ(f.View1->rowCount(), 6);
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("TAMT")).toDouble(), 193000);
    send(f, "PRINT");
    // The hook refers to the local variable pages and this fixture has no TearDown of its own, so
    // it is taken away here.
    TReport::setOutputHook({});
    // Two prints, each of one page.
    EXPECT_EQ(pages, (QStringList{"1", "1"}));
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1008F-A.png")));

    // The export asks first; "No" exports nothing.
    TestMessages::clear();
    // Queued before the press, because the export puts its question while send() is running. The
    // question as the only message shows that nothing followed the "No".
    TestMessages::answerNext({false});
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"현 선지급 Data를 Excel로 내리시겠습니까?"});
}

} // namespace
