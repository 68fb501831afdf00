// Open jobs against their settlement lines and the inquiry by account class: the job and line
// rows, the subtotals that only lines above 0 earn, the kinds and bases, the class box.

#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "production/reports/TR1018P.h"
#include "production/reports/TR1019P.h"
#include "tests/production/ProductionFixture.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QComboBox>
#include <QTableView>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Sets up four jobs that differ in being billed, being settled and having lines, so that each kind
// and basis of the two reports selects a different set of them.
class OpenJobLinesTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("C0001", "대한인쇄");
        makeClient("C0002", "서울영상");
        // The last argument ties an item to its account class: lines of item 1000 fall under class
        // 101 and those of item 2000 under 102. The class names come from the two codes of group 5
        // below.
        makeCode("3", "1000", "촬영", "촬영비", "101");
        makeCode("3", "2000", "인쇄", "인쇄비", "102");
        makeCode("5", "102", "인쇄비용");
        makeCode("5", "101", "제작비");
        // Unbilled and unsettled, with two vendors and a line without one.
        job("G202201001", "A0001", "", "", 500000);
        line("G202201001", "2000", "01", "C0002", 30000);
        line("G202201001", "1000", "02", "C0001", 120000, "2022-01-20");
        // The two reports treat this line differently. The open job list leaves it out, which
        // keeps the job's subtotal at 150,000, while the inquiry by account class shows it with an
        // empty vendor name.
        line("G202201001", "1000", "03", "", 9999);
        // Billed, unsettled, no lines.
        job("G202201002", "A0001", "2022-01-15", "", 200000);
        // Unbilled, settled, no amount, lines summing below 0; an advertiser without a row.
        job("G202202001", "A0002", "", "2022-02-10", QVariant());
        line("G202202001", "1000", "01", "C0001", -5000);
        // Lies one month past the searched range of job months, so it must not turn up in a list
        // or add its 1 to a total.
        job("G202203001", "A0001", "", "", 1);
        // Gives each job a description made from its own number, so a description joined to the
        // wrong job would show.
        Db::exec("UPDATE tr110t SET ga_desc = 'desc ' || ga_krno");
    }
    // The amount is a QVariant so that a job can be stored without one. Both reports are expected
    // to show such an amount as 0.
    static void job(const char *krno, const char *clcd, const char *cgdt, const char *jsdt, const QVariant &cgmt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.cgdt = QString::fromLatin1(cgdt);
        s.jsdt = QString::fromLatin1(jsdt);
        s.cgmt = cgmt;
        makeJob(s);
    }
    static void line(const char *krno, const char *hmcd, const char *hmno, const char *clcd, double amnt, const char *sndt = "")
    {
        TSettlementLineSpec l;
        l.krno = QString::fromLatin1(krno);
        l.hmcd = QString::fromLatin1(hmcd);
        l.hmno = QString::fromLatin1(hmno);
        l.clcd = QString::fromLatin1(clcd);
        l.amnt = amnt;
        l.sndt = QString::fromLatin1(sndt);
        makeSettlementLine(l);
    }
    // Turns the chosen fields into text and writes null as "-", which keeps it apart from an empty
    // text. Texts are trimmed, so a field holding blanks alone compares as empty, and doubles
    // print without decimals.
    static QStringList row(const LevelReport::TTable &t, int r, const QList<const char *> &fields)
    {
        QStringList out;
        for (const char *f : fields) {
            const QVariant v = t.value(r, QString::fromLatin1(f));
            out << (v.isNull() ? QStringLiteral("-")
                    : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 0)
                                                        : v.toString().trimmed());
        }
        return out;
    }
    // Compares a whole table with the wanted rows. Joining the fields makes a failure print the
    // complete row. A wrong row count leaves this helper only, so the calling test still goes on
    // to its next table.
    static void expectRows(const LevelReport::TTable &t, const QList<const char *> &fields, const QList<QStringList> &want)
    {
        ASSERT_EQ(t.rowCount(), want.size());
        for (int r = 0; r < t.rowCount(); ++r)
            EXPECT_EQ(row(t, r, fields).join('|').toStdString(), want[r].join('|').toStdString()) << r;
    }
};

const QList<const char *> kOpenFields = {"SRT", "CLCD", "CLNM", "JOBNO", "TDESC", "HMNM", "WJNM", "CGMT", "WJMT", "SNDT"};

TEST_F(OpenJobLinesTest, UnsettledAndUnbilledJobsWithTheirLinesAndSubtotals)
{
    // These four rows are shared by the unsettled and the unbilled list, since job G202201001 is
    // neither billed nor settled. The subtotal row repeats the job's 500,000 and adds up its
    // lines, 120,000 + 30,000. In the unbilled list the grand total also takes in the line of
    // -5,000, although that job has no subtotal, which makes 145,000.
    const QStringList job1 = {"1", "A0001", "한빛상사", "G-2022-01-001", "desc G202201001", "-", "-", "500000", "0", "-"};
    const QStringList line1 = {"2", "A0001", "-", "G-2022-01-001", "-", "촬영비", "대한인쇄", "0", "120000", "2022-01-20"};
    const QStringList line2 = {"2", "A0001", "-", "G-2022-01-001", "-", "인쇄비", "서울영상", "0", "30000", "-"};
    const QStringList sub1 = {"3", "A0001", "-", "G-2022-01-001", "[JOB NO 계]", "", "-", "500000", "150000", ""};
    expectRows(TR1018::rows({true, "202201", "202202"}), kOpenFields,
               {job1, line1, line2, sub1,
                {"1", "A0001", "한빛상사", "G-2022-01-002", "desc G202201002", "-", "-", "200000", "0", "-"},
                {"4", "zzzzz", "-", "", "[전 체 계]", "", "-", "700000", "150000", ""}});
    // Unbilled: a job whose lines sum below 0 keeps its lines but has no subtotal.
    expectRows(TR1018::rows({false, "202201", "202202"}), kOpenFields,
               {job1, line1, line2, sub1,
                {"1", "A0002", "-", "G-2022-02-001", "desc G202202001", "-", "-", "0", "0", "-"},
                {"2", "A0002", "-", "G-2022-02-001", "-", "촬영비", "대한인쇄", "0", "-5000", "-"},
                {"4", "zzzzz", "-", "", "[전 체 계]", "", "-", "500000", "145000", ""}});
    // Nothing matching: the grand total alone, without amounts.
    expectRows(TR1018::rows({true, "201001", "201012"}), kOpenFields,
               {{"4", "zzzzz", "-", "", "[전 체 계]", "", "-", "-", "-", ""}});
}

TEST_F(OpenJobLinesTest, AccountClassOfTheBoxText)
{
    const struct {
        const char *text;
        bool ok;
        // The length is judged before the digits: "10" fails for having two characters, "AB1" for
        // not being a number. What follows the first three characters plays no part, and an empty
        // text is accepted as no class at all.
        const char *code, *message;
    } cases[] = {
        {"101:제작비", true, "101", ""},
        {"", true, "", ""},
        {"10", false, "", "계정구분의 앞부분은 세자리여야 합니다. "},
        {"1", false, "", "계정구분의 앞부분은 세자리여야 합니다. "},
        {"AB1", false, "", "계정구분코드[앞 세자리]는 숫자여야 합니다.!"},
        {"AB1:기타", false, "", "계정구분코드[앞 세자리]는 숫자여야 합니다.!"},
    };
    for (const auto &c : cases) {
        // The code starts as "x" so that a call which leaves it untouched is noticed. It has to
        // come back empty on a refusal too.
        QString code = QStringLiteral("x"), message;
        EXPECT_EQ(TR1019::accountClass(QString::fromUtf8(c.text), &code, &message), c.ok) << c.text;
        EXPECT_EQ(code, QString::fromUtf8(c.code)) << c.text;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.text;
    }
}

const QList<const char *> kClassFields = {"SRT", "JOBNO", "HMCD", "HMNM", "ACCD", "ACNM", "WJNM", "CGMT", "WJMT"};

TEST_F(OpenJobLinesTest, JobsAndLinesByBasisAndAccountClass)
{
    // The job rows are the same for each class. Choosing class 102 drops the lines of class 101
    // but still lists jobs 2 and 3, which then stand without a line.
    const QStringList job1 = {"1", "G-2022-01-001", "-", "-", "-", "-", "-", "500000", "0"};
    const QStringList job2 = {"1", "G-2022-01-002", "-", "-", "-", "-", "-", "200000", "0"};
    const QStringList job3 = {"1", "G-2022-02-001", "-", "-", "-", "-", "-", "0", "0"};
    const QStringList print = {"2", "G-2022-01-001", "2000", "인쇄비", "102", "인쇄비용", "서울영상", "0", "30000"};
    // Every line of the job months, also the one without a vendor.
    expectRows(TR1019::rows({"발생월", "202201", "202202", {}}), kClassFields,
               {job1, {"2", "G-2022-01-001", "1000", "촬영비", "101", "제작비", "대한인쇄", "0", "120000"},
                {"2", "G-2022-01-001", "1000", "촬영비", "101", "제작비", "-", "0", "9999"}, print, job2, job3,
                {"2", "G-2022-02-001", "1000", "촬영비", "101", "제작비", "대한인쇄", "0", "-5000"}});
    // One class keeps the lines, never the jobs.
    expectRows(TR1019::rows({"발생월", "202201", "202202", "102"}), kClassFields, {job1, print, job2, job3});
    // Settlement dates of February as text, to the 31st.
    expectRows(TR1019::rows({"정산일", "2022-02-01", "2022-02-31", "101"}), kClassFields,
               {job3, {"2", "G-2022-02-001", "1000", "촬영비", "101", "제작비", "대한인쇄", "0", "-5000"}});
    // G202201002 is the one job billed in January and has no lines, so its job row stands alone.
    expectRows(TR1019::rows({"청구일", "2022-01-01", "2022-01-31", "101"}), kClassFields, {job2});
}

TEST_F(OpenJobLinesTest, ScreensOfTheKindTheClassBoxAndTheFooters)
{
    TTR1018F f;
    TestMessages::clear();
    // Nothing has been searched yet. The export answers with a message and the print stays silent,
    // so exactly one message is expected for the two calls.
    send(f, "EXCEL");
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"Excel 로 Down Load 할 자료가 존재하지 않습니다."});
    // This text is not one of the kinds. The search falls back to the unsettled kind and writes it
    // into the box, as the check after the click shows.
    f.ac_kubn->setCurrentText("기타");
    f.ac_year->setEditText("2022");
    f.ac_mnth->setEditText("01");
    f.ac_year2->setEditText("2022");
    f.ac_mnth2->setEditText("02");
    f.ProBTN->click();
    EXPECT_EQ(f.ac_kubn->currentText(), "미정산");
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 6);
    // The footer repeats the grand total.
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CGMT")).toDouble(), 700000);
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("WJMT")).toDouble(), 150000);
    // Takes the grid as an argument because both forms are checked with it.
    auto back = [](TGridView *g, int r) {
        QAbstractItemModel *m = g->tableView()->model();
        return m->data(m->index(r, g->columnIndex("JOBNO")), Qt::BackgroundRole).value<QBrush>().color();
    };
    // Row 3 is the subtotal of the first job and row 5 the grand total.
    EXPECT_EQ(back(v, 3), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(back(v, 5), TfrmRs::style("sumColor2").color);
    f.resize(1300, 400);
    f.show();
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1018F.png")));

    TTR1019F g;
    // The box lists the two account classes by code, 101 first although 102 was made first, and
    // starts without a choice.
    EXPECT_EQ(g.ac_accd->count(), 2);
    EXPECT_EQ(g.ac_accd->itemText(0), "101:제작비");
    EXPECT_EQ(g.ac_accd->currentText(), "");
    g.ac_kubn->setCurrentText("발생월");
    g.ac_year->setEditText("2022");
    g.ac_mnth->setEditText("01");
    g.ac_year2->setEditText("2022");
    g.ac_mnth2->setEditText("02");
    g.ac_accd->setCurrentText("102:인쇄비용");
    g.ProBTN->click();
    TGridView *w = g.View1;
    // Three job rows and the single line of class 102. The class does not narrow the billing
    // footer, 500,000 + 200,000 + 0, but it does narrow the line footer to 30,000.
    ASSERT_EQ(w->rowCount(), 4);
    // Billing amounts from the job lines, line amounts from the lines.
    EXPECT_DOUBLE_EQ(w->footerValue(w->columnIndex("CGMT")).toDouble(), 700000);
    EXPECT_DOUBLE_EQ(w->footerValue(w->columnIndex("WJMT")).toDouble(), 30000);
    // In this list sumColor2 marks the job rows, whereas the list above uses it for the grand
    // total.
    EXPECT_EQ(back(w, 0), TfrmRs::style("sumColor2").color);
    EXPECT_NE(back(w, 1), TfrmRs::style("sumColor2").color);
    EXPECT_EQ(w->column(w->columnIndex("HMNM")).caption, "항목명");

    // A class text that is not three digits refuses the search, which empties the list.
    g.ac_accd->setCurrentText("AB1");
    TestMessages::clear();
    g.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"계정구분코드[앞 세자리]는 숫자여야 합니다.!"});
    EXPECT_EQ(w->rowCount(), 0);
    // The refused class text has to go first, or the next search would stop at it again and not
    // reach the empty result for 2010.
    g.ac_accd->setCurrentText({});
    g.ac_year->setEditText("2010");
    g.ac_year2->setEditText("2010");
    TestMessages::clear();
    g.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회결과가 없습니다."});
    g.resize(1300, 400);
}

} // namespace
