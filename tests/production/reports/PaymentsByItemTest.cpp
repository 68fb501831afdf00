// Payments by cost item: the line, item and total rows under both bases, the items left out,
// the screen's refusals, its closed rows and the printout.

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1009P.h"
#include "tests/production/ProductionFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Checks payments grouped by cost item, first as rows from TR1009::rows and then on the TTR1009F
// screen that shows and prints them. SetUp stores two jobs and six settlement lines dated around
// May 2016, so the two bases pick different lines from the same data. The first two tests query
// directly and compare flattened rows; the third drives the screen through refusals, a search, a
// printout and a change of basis. The stored amounts are shared by the three tests, so a changed
// amount or date can move expected sums in each of them.
class PaymentsByItemTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("C0001", "나래기획");
        makeClient("C0002", "다온스튜디오");
        makeCode("3", "1000", "x", "촬영비");
        makeCode("3", "2000", "x", "편집비");
        makeCode("3", "9000", "x", "기타");
        makeCode("1", "01", "TV");
        makeEmployee("100001", "김실행");
        job("G201605001", "2016-05-10", "01");
        job("G201604001", "2016-04-20", "99"); // an item class without its code row
        // This payment date lies in April while the job is settled in May, so the 300000 counts
        // for May by settlement and drops out by payment. The 50000 paid on June 1st does the same
        // from the other side.
        line("G201605001", "1000", "01", "C0002", 300000, "2016-04-28");
        line("G201605001", "1000", "02", "C0001", 200000, "2016-05-03");
        line("G201605001", "2000", "01", "C0001", 50000, "2016-06-01");
        line("G201605001", "9000", "01", "C0001", 999, "2016-05-05"); // from 9000 on: never
        line("G201605001", "1000", "03", "", 777, "2016-05-05");      // no vendor: never
        line("G201604001", "1000", "01", "C0001", 40000, "2016-05-20");
    }
    // The item class is written by a separate UPDATE after makeJob. It may be a code with no code
    // row, as "99" is, which must leave the class name empty and still keep the job in the report.
    static void job(const char *krno, const QString &jsdt, const char *jbcd)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.jsdt = jsdt;
        s.crsb = QStringLiteral("100001");
        makeJob(s);
        Db::exec("UPDATE tr110t SET ga_jbcd = :p_j WHERE ga_krno = :p_k", {{":p_j", QString::fromLatin1(jbcd)}, {":p_k", QString::fromLatin1(krno)}});
    }
    // The payment date is set after the line exists, found again by job, item and line number
    // together. Those three must stay unique per call, or one UPDATE would redate several lines.
    static void line(const char *krno, const char *hmcd, const char *hmno, const char *clcd, double amnt, const QString &jymd)
    {
        TSettlementLineSpec l{QString::fromLatin1(krno), QString::fromLatin1(hmcd), QString::fromLatin1(hmno), QString::fromLatin1(clcd), amnt};
        makeSettlementLine(l);
        Db::exec("UPDATE tr140t SET gc_jymd = :p_y WHERE gc_krno = :p_k AND gc_hmcd = :p_h AND gc_hmno = :p_n",
                 {{":p_y", jymd}, {":p_k", l.krno}, {":p_h", l.hmcd}, {":p_n", l.hmno}});
    }
    // Flattens a report row into eleven strings in a fixed order; the tests rely on the positions,
    // 8 being the date and 9 the amount. The amount is printed without decimals so that it never
    // turns into exponent form.
    static QStringList row(const LevelReport::TTable &t, int r)
    {
        QStringList out;
        for (const char *f : {"HMCD", "HMNM", "SRT", "JOBNO", "CLNM", "JBNM", "NEYG", "WJNM", "JYMD"})
            out << t.value(r, QString::fromLatin1(f)).toString().trimmed();
        out << QString::number(t.value(r, "AMNT").toDouble(), 'f', 0) << t.value(r, "CRNM").toString().trimmed();
        return out;
    }
    static void setPeriod(TTR1009F &f, const char *y1, const char *m1, const char *y2, const char *m2)
    {
        f.ac_year->setEditText(QString::fromLatin1(y1));
        f.ac_mnth->setEditText(QString::fromLatin1(m1));
        f.ac_year2->setEditText(QString::fromLatin1(y2));
        f.ac_mnth2->setEditText(QString::fromLatin1(m2));
    }
};

// Every usable line of the May job is listed whatever its own payment date, and the date column
// shows the settlement date 2016-05-10 throughout. The April job is absent although its line was
// paid in May.
TEST_F(PaymentsByItemTest, SettlementBasisTakesEveryLineOfTheJobsSettledInTheMonth)
{
    const LevelReport::TTable t = TR1009::rows({"1", "2016-05-01", "2016-05-31", {}});
    const QList<QStringList> want = {
        {"1000", "촬영비", "1", "G-2016-05-001", "한빛상사", "TV", "job", "나래기획", "2016-05-10", "200000", "김실행"},
        {"1000", "촬영비", "1", "G-2016-05-001", "한빛상사", "TV", "job", "다온스튜디오", "2016-05-10", "300000", "김실행"},
        {"1000", "촬영비", "2", "", "", "", "[항 목 계]", "", "", "500000", ""},
        {"2000", "편집비", "1", "G-2016-05-001", "한빛상사", "TV", "job", "나래기획", "2016-05-10", "50000", "김실행"},
        {"2000", "편집비", "2", "", "", "", "[항 목 계]", "", "", "50000", ""},
        {"zzzz", "", "3", "", "", "", "[전 체 계]", "", "", "550000", ""},
    };
    // A fatal check, because the loop below indexes the expected list by the table's row number.
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(row(t, r), want[r]) << r;
}

TEST_F(PaymentsByItemTest, PaymentBasisOneItemAndAnEmptyPeriod)
{
    // By payment date: the May lines of both jobs, the April job's item class without a name.
    LevelReport::TTable t = TR1009::rows({"2", "2016-05-01", "2016-05-31", {}});
    // Two lines were paid in May, 40000 on the 20th and 200000 on the 3rd. With one item row and
    // the total that makes four rows, and both sums are 240000. The older job number comes first,
    // although it was paid later.
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_EQ(row(t, 0), (QStringList{"1000", "촬영비", "1", "G-2016-04-001", "한빛상사", "", "job", "나래기획", "2016-05-20", "40000", "김실행"}));
    EXPECT_EQ(row(t, 1)[8], "2016-05-03");
    EXPECT_EQ(row(t, 2)[9], "240000");
    EXPECT_EQ(row(t, 3)[9], "240000");
    // One item, bound: its lines, its row and the total.
    t = TR1009::rows({"1", "2016-05-01", "2016-05-31", "2000"});
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(row(t, 2)[9], "50000");
    // The item from 9000 on is never listed, even when asked for; a quote is only a value.
    for (const QString &code : {QStringLiteral("9000"), QStringLiteral("1'||'")}) {
        t = TR1009::rows({"1", "2016-05-01", "2016-05-31", code});
        ASSERT_EQ(t.rowCount(), 1);
        EXPECT_EQ(row(t, 0), (QStringList{"zzzz", "", "3", "", "", "", "[전 체 계]", "", "", "0", ""}));
    }
}

TEST_F(PaymentsByItemTest, ScreenRefusesClosesOnBasisChangeAndPrintsTheSearchedHeader)
{
    TTR1009F f;
    f.resize(1300, 500);
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주십시요.", "처리할 데이터가 없습니다. 먼저 조회 해 주세요"}));
    // An emptied basis box has to stop the search before anything is read, which is why the screen
    // must still be closed after the click.
    f.ac_kubn->setEditText(QString());
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"구분값을 선택해 주세요."});
    EXPECT_FALSE(f.isOpen());

    // Empty boxes take the session's month.
    PublicVar().SessionLoginDate = QStringLiteral("2016-05-15");
    f.ac_kubn->setCurrentIndex(1);
    setPeriod(f, "", "", "", "");
    f.ProBTN->click();
    EXPECT_EQ(f.ac_year->currentText(), "2016");
    EXPECT_EQ(f.ac_mnth2->currentText(), "05");
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 4);
    EXPECT_EQ(v->column(v->columnIndex("JYMD")).caption, "지불일");
    // The footer adds detail rows alone. Adding the item row and the total row as well would give
    // 720000, three times the real sum.
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("AMNT")).toDouble(), 240000);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1009F.png")));

    QDir().mkpath(TPaths::reportFolder());
    // QFile::copy does not overwrite an existing file, so a template left by an earlier run has to
    // go first.
    QFile::remove(TPaths::reportFile("TR1009FR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/TR1009FR.fr3"), TPaths::reportFile("TR1009FR")));
    int shown = 0;
    // The hook receives the prepared report in place of real output, and the checks run inside it.
    // Since a hook that is never called would check nothing, the counter is compared with 1 after
    // printing.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "항목별 지불 내역");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(지불월: 2016.05~2016.05)");
        EXPECT_EQ(p.find("Memo18")->text, "지불일");
        EXPECT_TRUE(p.texts().contains("240,000 ")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1009FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    // The hook holds a reference to the local counter, so it is cleared before the test returns.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);

    // A changed basis empties the grid until the next search; the caption follows that search.
    f.ac_kubn->setCurrentIndex(0);
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(v->rowCount(), 0);
    EXPECT_EQ(v->column(v->columnIndex("JYMD")).caption, "지불일");
    f.ProBTN->click();
    EXPECT_EQ(v->column(v->columnIndex("JYMD")).caption, "정산일");
    // The period boxes still hold 2016-05, so this search gives the same six rows as the
    // settlement test: three lines, two item rows and the total.
    EXPECT_EQ(v->rowCount(), 6);
}

} // namespace
