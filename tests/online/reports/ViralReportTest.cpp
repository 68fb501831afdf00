// Viral reports and the online receivables: the settlement and receivable amounts of five
// projects for both states of the check box, the three-level reports' subtotals, grand
// totals and footers, the projects with their keyword lines, the receivables of all three
// media per advertiser, and the screens' period, person-kind and Excel behaviour.

#include "tests/online/OnlineFixture.h"
#include "tests/online/LevelReportUnion.h"
#include "tests/online/OnlineFixture.h"

#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "online/reports/ON2918P.h"
#include "online/reports/ON2931P.h"
#include "online/reports/ON2932P.h"
#include "online/reports/ON2933P.h"
#include "online/reports/ON2934P.h"
#include "online/reports/ON2935P.h"
#include "online/reports/ON2936P.h"
#include "online/reports/ViralReport.h"
#include "tests/core/ExcelTestPython.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

using namespace OnlineTest;

namespace {

// A null pointer becomes an invalid QVariant, which is bound as SQL NULL, while "" stays an empty
// string. The data relies on that difference: one payment line has a NULL payment mark and another
// an empty one, and both must count as unprocessed.
QVariant opt(const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }
// NaN stands for SQL NULL so that plain double columns of the test tables can say "no amount". It
// must be tested with isnan, because NaN compares unequal even to itself.
QVariant num(double v) { return std::isnan(v) ? QVariant() : QVariant(v); }
const double kNone = std::nan("");

// Inserts one project with kind '1', area '10' and brand '001'. VAT and total are derived from the
// amount: 1000 gives 100 and 1100, which is why a report total of 2600 comes with 2860 including
// VAT. With kNone all three columns are NULL, so a project without a cost has no VAT of 0 either.
void viralProject(const char *yymm, const char *ilno, const char *clcd, double amnt, const char *aesb, const char *slsb,
             const char *desc)
{
    Db::exec("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_ygyk, in_clcd, in_brcd, in_amnt, in_vamt, in_amtt, in_aesb, "
             "in_aetm, in_aebn, in_slsb, in_sltm, in_slbn, in_sldt, in_desc, in_bigo) VALUES (:p_y, :p_i, '1', '10', :p_c, '001', "
             ":p_a, :p_v, :p_t, :p_ae, 'T1', 'B1', :p_sl, 'T1', 'B1', '2026-01-03', :p_d, '비고')",
             {{":p_y", yymm}, {":p_i", ilno}, {":p_c", clcd}, {":p_a", num(amnt)},
              {":p_v", std::isnan(amnt) ? QVariant() : QVariant(amnt / 10)},
              {":p_t", std::isnan(amnt) ? QVariant() : QVariant(amnt + amnt / 10)}, {":p_ae", aesb}, {":p_sl", slsb}, {":p_d", desc}});
}

// One payment line. Tests fill it by position, and amnt, dhmt and susu are three doubles in a row,
// so a swapped pair still compiles and only shows up as wrong sums. jinh and jist go through opt()
// and may be null.
struct TPay {
    const char *yymm, *ilno, *lino, *word, *wjcd;
    double amnt, dhmt, susu;
    const char *jinh, *jist;
};
// VAT and totals of both amounts are worked out as a tenth, but susu is stored as given. The rows
// of SetUp keep it equal to amnt - dhmt, for example 400 - 300 = 100. The fixed '0' and '1' for
// in_jiku and in_sgku are what the agency test later expects to read as 선지급 and 미발행.
void pay(const TPay &p)
{
    Db::exec("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_desc, in_amnt, in_amvt, in_amtt, in_jinh, in_wjcd, in_dyyk, "
             "in_dhmt, in_dhvt, in_dhtt, in_susu, in_jiku, in_sgku, in_jist, in_jidt) VALUES (:p_y, :p_i, :p_l, :p_w, '내용', :p_a, "
             ":p_av, :p_at, :p_j, :p_wj, '10', :p_d, :p_dv, :p_dt, :p_s, '0', '1', :p_st, '2026-01-25')",
             {{":p_y", p.yymm}, {":p_i", p.ilno}, {":p_l", p.lino}, {":p_w", p.word}, {":p_a", p.amnt}, {":p_av", p.amnt / 10},
              {":p_at", p.amnt + p.amnt / 10}, {":p_j", opt(p.jinh)}, {":p_wj", p.wjcd}, {":p_d", p.dhmt}, {":p_dv", p.dhmt / 10},
              {":p_dt", p.dhmt + p.dhmt / 10}, {":p_s", p.susu}, {":p_st", opt(p.jist)}});
}

// Unlike pay(), the VAT is passed in and only the total is added up, so tests can bill without
// VAT. An ipst of "*" marks the line as deposited, and null leaves it open. A line with an sbno is
// counted by the online receivables as a refund.
void bill(const char *yymm, const char *ilno, const char *lino, double cgmt, double cgvt, const char *ipst, const char *yjdt,
          const char *sbno = nullptr)
{
    Db::exec("INSERT INTO me653t (in_yymm, in_ilno, in_lino, in_desc, in_cgdt, in_cgmt, in_cgvt, in_cgtt, in_yjdt, in_ipst, in_sbno) "
             "VALUES (:p_y, :p_i, :p_l, '청구', '2026-01-10', :p_c, :p_v, :p_t, :p_yj, :p_ip, :p_sb)",
             {{":p_y", yymm}, {":p_i", ilno}, {":p_l", lino}, {":p_c", cgmt}, {":p_v", cgvt}, {":p_t", cgmt + cgvt},
              {":p_yj", yjdt}, {":p_ip", opt(ipst)}, {":p_sb", opt(sbno)}});
}

// SetUp runs before each test, so all start from the same five projects, and the expected figures
// below are hand sums over those rows. Changing one amount there moves subtotals, grand totals and
// footers in several tests. Tests that add boundary rows use other months, so they can read them
// apart from these by choosing the period.
class ViralReportTest : public BannerTest
{
protected:
    // The base set-up has to come first: the rows below refer to advertiser A0001, employee S0001
    // and team T1/B1, whose names the tests expect although nothing here creates them.
    void SetUp() override
    {
        BannerTest::SetUp();
        TExcelFiles::setDesktopOpenEnabled(false);
        makeClient("A0002", "가온식품");
        makeClient("M0001", "바이럴대행");
        makeClient("M0002", "블로그팀");
        makeEmployee("S0002", "이영업", "B1", "T1");
        makeKind("6", "1", "블로그");
        Db::exec("INSERT INTO me505t (in_kubn, in_code, in_cdnm) VALUES ('1', '10', '블로그영역')");
        // Five projects: paid and unpaid payment lines, deposited and open billing lines.
        viralProject("202601", "001", "A0001", 1000, "S0001", "S0002", "봄 캠페인");
        // This project gets neither payment nor billing lines. It shows what an absent sum looks
        // like: 0 in the settlement, Null in the level reports.
        viralProject("202601", "002", "A0001", 500, "S0002", "S0001", "체험단");
        viralProject("202601", "003", "A0002", 800, "S0001", "S0001", "신제품");
        viralProject("202602", "001", "A0001", 300, "S0001", "S0002", "여름");
        // Two edge cases in one row: an empty advertiser code, which forms a group of its own and
        // sorts before A0001, and a NULL cost, which must count as 0 in differences.
        viralProject("202602", "002", "", kNone, "S0002", "S0001", "자체");
        // Only a payment mark of "*" makes a line processed. For project 202601/001 that gives 300
        // + 200 = 500 paid with the check box unticked and 300 with it ticked. For 202602/001 the
        // mark is empty, so its 50 drops out entirely when ticked.
        pay({"202601", "001", "001", "화장품", "M0001", 400, 300, 100, "0", "*"});
        pay({"202601", "001", "002", "선크림", "M0002", 250, 200, 50, "3", nullptr});
        pay({"202601", "003", "001", "간식", "M0001", 150, 100, 50, "1", "*"});
        pay({"202602", "001", "001", "수영복", "M0002", 60, 50, 10, "2", ""});
        pay({"202602", "002", "001", "자체", "M0001", 80, 70, 10, "0", "*"});
        // Project 202601/001 has 600 of its 1000 deposited, leaving 400 to receive. The last line
        // deposits 500 against a cost of 300, which produces the negative receivable of -200.
        bill("202601", "001", "001", 600, 60, "*", "2026-01-20");
        bill("202601", "001", "002", 400, 40, nullptr, "2026-02-10");
        bill("202601", "003", "001", 800, 80, "*", "2026-01-31");
        bill("202602", "001", "001", 500, 50, "*", "2026-02-28");
    }

    // Splits a yyyymm text into the year and month boxes: "202601" becomes "2026" and "01". The
    // texts are set as given, without any check, so the form's own period check still has its say
    // at the search.
    static void period(TViralReportForm &f, const QString &from, const QString &to)
    {
        f.ac_styy->setCurrentText(from.left(4));
        f.ac_stmm->setCurrentText(from.mid(4));
        f.ac_enyy->setCurrentText(to.left(4));
        f.ac_enmm->setCurrentText(to.mid(4));
    }
    // Sets the period and the check flag and leaves the remaining fields at their defaults, which
    // means no restriction by person, kind, area or advertiser. What the flag does depends on the
    // report it is passed to.
    static ViralReport::TFilter filter(const char *from, const char *to, bool check = false)
    {
        ViralReport::TFilter f;
        f.start = from;
        f.end = to;
        f.check = check;
        return f;
    }
    // "field=value" of every row, amounts as whole numbers, Null as "-".
    static QStringList column(const LevelReport::TTable &t, const char *field)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r) {
            // Null is tested first, because toString() of a Null would look the same as an empty
            // text. QString::number uses six significant digits by default, so expected amounts
            // must stay below a million: 1000000 would come out as "1e+06".
            const QVariant v = t.value(r, field);
            out << (v.isNull() ? QStringLiteral("-") : v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
        }
        return out;
    }
};

TEST_F(ViralReportTest, SettlementAndReceivablesOfEveryProjectForBothStatesOfTheCheckBox)
{
    struct TRow {
        const char *prno;
        double cgmt0, wjmt0, nasu0; // check box unticked
        double cgmt1, wjmt1, nasu1; // ticked: processed lines only
        double misu;
        const char *yjdt;
    };
    // Unticked, CGMT is the ad cost and WJMT the sum of all payment lines: 1000 - (300 + 200) =
    // 500. Ticked, CGMT is the deposited billing and WJMT the processed lines: 600 - 300 = 300.
    // The receivable is cost less deposits, 1000 - 600 = 400. The date of the first row is the
    // later of its two billing lines, although that line is not deposited.
    const TRow rows[] = {
        {"2026-01-001", 1000, 500, 500, 600, 300, 300, 400, "2026-02-10"},
        {"2026-01-002", 500, 0, 500, 0, 0, 0, 500, nullptr},
        {"2026-01-003", 800, 100, 700, 800, 100, 700, 0, "2026-01-31"},
        {"2026-02-001", 300, 50, 250, 500, 0, 500, -200, "2026-02-28"},
        {"2026-02-002", kNone, 70, -70, 0, 70, -70, 0, nullptr},
    };
    const auto open = ViralReport::settlement(filter("202601", "202602"));
    const auto done = ViralReport::settlement(filter("202601", "202602", true));
    // The flag is off here, yet the loop compares these rows with the ticked figures:
    // receivables() works with processed lines in either case.
    const auto misu = ViralReport::receivables(filter("202601", "202602"));
    // These three checks must stop the test, since the loop then reads rows 0 to 4 of each table
    // by index.
    ASSERT_EQ(open.rowCount(), 5);
    ASSERT_EQ(done.rowCount(), 5);
    ASSERT_EQ(misu.rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        const TRow &e = rows[r];
        SCOPED_TRACE(e.prno);
        EXPECT_EQ(open.value(r, "PRNO").toString(), e.prno);
        EXPECT_EQ(open.value(r, "CGMT"), num(e.cgmt0));
        EXPECT_EQ(open.value(r, "WJMT").toDouble(), e.wjmt0);
        EXPECT_EQ(open.value(r, "NASU").toDouble(), e.nasu0);
        EXPECT_EQ(done.value(r, "CGMT").toDouble(), e.cgmt1);
        EXPECT_EQ(done.value(r, "WJMT").toDouble(), e.wjmt1);
        EXPECT_EQ(done.value(r, "NASU").toDouble(), e.nasu1);
        EXPECT_EQ(misu.value(r, "CGMT").toDouble(), e.cgmt1);
        EXPECT_EQ(misu.value(r, "WJMT").toDouble(), e.wjmt1);
        EXPECT_EQ(misu.value(r, "NASU").toDouble(), e.nasu1);
        EXPECT_EQ(misu.value(r, "MISU").toDouble(), e.misu);
        EXPECT_EQ(misu.value(r, "YJDT"), opt(e.yjdt));
        EXPECT_FALSE(misu.value(r, "AMNT").isNull()); // a missing ad cost counts as 0
    }
    EXPECT_EQ(open.value(0, "KUNM").toString(), "블로그");
    EXPECT_EQ(open.value(0, "YGNM").toString(), "블로그영역");
    EXPECT_EQ(open.value(0, "CLNM").toString(), "한빛전자");
    EXPECT_EQ(open.value(0, "AENM").toString(), "김담당");
    EXPECT_EQ(open.value(0, "SLNM").toString(), "이영업");
    EXPECT_EQ(open.value(0, "AETM").toString(), "온라인1팀");
    // Only projects with a receivable, a negative one included.
    auto f = filter("202601", "202602", true);
    // In this report the flag drops rows instead of changing amounts. 2026-01-003 (800 - 800) and
    // 2026-02-002 (0 - 0) disappear, while -200 stays, so the condition is "not zero" and not
    // "greater than zero".
    EXPECT_EQ(column(ViralReport::receivables(f), "PRNO"), (QStringList{"2026-01-001", "2026-01-002", "2026-02-001"}));

    // Person filters: the kind decides the column; a number without a kind filters nothing.
    f = filter("202601", "202602");
    f.sabn = "S0001";
    EXPECT_EQ(ViralReport::settlement(f).rowCount(), 5);
    // Kind "1" compares the number with the person in charge (in_aesb), kind "2" with the
    // salesperson (in_slsb). 2026-01-003 has S0001 in both columns and therefore appears in both
    // results.
    f.dmku = "1";
    EXPECT_EQ(column(ViralReport::settlement(f), "PRNO"), (QStringList{"2026-01-001", "2026-01-003", "2026-02-001"}));
    f.dmku = "2";
    EXPECT_EQ(column(ViralReport::settlement(f), "PRNO"), (QStringList{"2026-01-002", "2026-01-003", "2026-02-002"}));
    f = filter("202601", "202602");
    f.clcd = "A0002";
    EXPECT_EQ(column(ViralReport::settlement(f), "PRNO"), QStringList{"2026-01-003"});
    // A start after the end is not swapped; it simply finds nothing.
    f = filter("202602", "202601");
    EXPECT_EQ(ViralReport::settlement(f).rowCount(), 0);
}

// Rows come by month and advertiser, marked "1" for a project, "2" for a subtotal and "9" for the
// grand total. A0001 gets a subtotal in each month, 1000 + 500 = 1500 in January and 300 in
// February. A subtotal over nothing but Nulls stays Null, but such rows do not spoil the grand
// total: 1500 + 800 + 300 = 2600.
TEST_F(ViralReportTest, ByAdvertiserSubtotalsPerMonthAndAdvertiserAndTheGrandTotal)
{
    auto t = ViralReport::byAdvertiser(filter("202601", "202602"));
    EXPECT_EQ(column(t, "STR"), (QStringList{"1", "1", "2", "1", "2", "1", "2", "1", "2", "9"}));
    EXPECT_EQ(column(t, "CLCD"), (QStringList{"A0001", "A0001", "A0001", "A0002", "A0002", "", "", "A0001", "A0001", " "}));
    EXPECT_EQ(column(t, "CGMT"), (QStringList{"1000", "500", "1500", "800", "800", "-", "-", "300", "300", "2600"}));
    EXPECT_EQ(column(t, "WJMT"), (QStringList{"500", "-", "500", "100", "100", "70", "70", "50", "50", "720"}));
    EXPECT_EQ(column(t, "NASU"), (QStringList{"500", "500", "1000", "700", "700", "-70", "-70", "250", "250", "1880"}));
    EXPECT_EQ(t.value(2, "CLNM").toString(), "소   계 ");
    EXPECT_EQ(t.value(2, "YY").toString(), "2026");
    EXPECT_EQ(t.value(2, "MM").toString(), "01");
    EXPECT_EQ(t.value(9, "CLNM").toString(), "전 체 계");
    // The grand total carries year 9999 and month 13 as keys, values that sort behind those of any
    // real month.
    EXPECT_EQ(t.value(9, "YYY").toString(), "9999");
    EXPECT_EQ(t.value(9, "MMM").toString(), "13");
    EXPECT_EQ(t.value(0, "PRNO").toString(), "001");

    // Processed lines only: no deposit leaves CGMT empty and NASU = -WJMT.
    t = ViralReport::byAdvertiser(filter("202601", "202602", true));
    // The deposits are 600 + 800 + 500 = 1900. The second project has no billing line, so its cell
    // is Null and not 0, which differs from settlement(), where the same case is read as 0.
    EXPECT_EQ(column(t, "CGMT"), (QStringList{"600", "-", "600", "800", "800", "-", "-", "500", "500", "1900"}));
    EXPECT_EQ(column(t, "WJMT"), (QStringList{"300", "-", "300", "100", "100", "70", "70", "-", "-", "470"}));
    EXPECT_EQ(t.value(5, "NASU").toDouble(), -70);

    // The screen: the footer repeats the grand total; subtotal and total colours.
    TON2932F f;
    period(f, "202601", "202602");
    f.searchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 10);
    // The grid holds projects, subtotals and the grand total, so adding up all ten rows would give
    // three times the amount, 7800 instead of 2600. Comparing with row 9 pins the footer to the
    // single grand total.
    for (const char *field : {"CGMT", "WJMT", "NASU"})
        EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex(field)), f.View1->value(9, field)) << field;
    EXPECT_EQ(LevelReport::styleOf(f.spec().layout, "2"), "sumColor1");
    EXPECT_EQ(LevelReport::styleOf(f.spec().layout, "9"), "sumColor2");
    f.show();
    f.resize(1400, 500);
    // The test checks that the picture could be saved, not what it shows.
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON2932F.png")));
}

// The kind decides both the grouping column and the column that carries the subtotal label: AESB
// and AENM for "1", SLSB and SLNM for "2". The same five projects are regrouped, so the January
// subtotal of S0001 changes from 1000 + 800 = 1800 to 500 + 800 = 1300, while the grand total
// stays 2600.
TEST_F(ViralReportTest, ByPersonFollowsThePersonKind)
{
    auto f = filter("202601", "202602");
    f.dmku = "1";
    auto t = ViralReport::byPerson(f);
    EXPECT_EQ(column(t, "AESB"), (QStringList{"S0001", "S0001", "S0001", "S0002", "S0002", "S0001", "S0001", "S0002", "S0002", " "}));
    EXPECT_EQ(column(t, "AMNT"), (QStringList{"1000", "800", "1800", "500", "500", "300", "300", "-", "-", "2600"}));
    EXPECT_EQ(column(t, "WJMT"), (QStringList{"500", "100", "600", "-", "-", "50", "50", "70", "70", "720"}));
    EXPECT_EQ(t.value(2, "AENM").toString(), "소    계");
    EXPECT_EQ(t.value(2, "CLNM").toString(), " ");
    EXPECT_EQ(t.value(9, "AENM").toString(), "전 체 계");
    EXPECT_EQ(t.value(9, "HPMT").toDouble(), 2860);

    f.dmku = "2";
    t = ViralReport::byPerson(f);
    EXPECT_EQ(column(t, "SLSB"), (QStringList{"S0001", "S0001", "S0001", "S0002", "S0002", "S0001", "S0001", "S0002", "S0002", " "}));
    EXPECT_EQ(column(t, "CGMT"), (QStringList{"500", "800", "1300", "1000", "1000", "-", "-", "300", "300", "2600"}));
    EXPECT_EQ(t.value(2, "SLNM").toString(), "소    계");
    EXPECT_EQ(t.value(9, "SLNM").toString(), "전 체 계");
    f.sabn = "S0001";
    // January gives two projects and their subtotal, February one project and its subtotal, and
    // the grand total adds the last row.
    EXPECT_EQ(ViralReport::byPerson(f).rowCount(), 3 + 2 + 1);

    // The screen opens on "1.담당자"; after "CANCEL" the kind is empty and the search asks for it.
    TON2933F s;
    EXPECT_EQ(s.ac_dmku->currentText(), "1.담당자");
    period(s, "202601", "202602");
    s.searchBTNClick();
    EXPECT_EQ(s.View1->rowCount(), 10);
    EXPECT_EQ(s.View1->footerValue(s.View1->columnIndex("AMNT")).toDouble(), 2600);
    send(s, "CANCEL");
    EXPECT_EQ(s.View1->rowCount(), 0);
    EXPECT_EQ(s.ac_dmku->currentText(), "");
    // The period is entered again after "CANCEL" so that the empty kind is the one thing left for
    // the search to complain about.
    period(s, "202601", "202602");
    TestMessages::clear();
    s.searchBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"담당구분이 있어야 합니다."});
    // The missing kind has to end the search before a result is opened, not merely show the
    // message.
    EXPECT_FALSE(s.isOpen());
}

// Here the rows are payment lines grouped by month and agency, and the grand total is marked "3"
// instead of "9". January's M0001 has lines from two different projects, 300 + 100 = 400, which
// shows that the grouping ignores the project.
TEST_F(ViralReportTest, ByAgencySumsThePaymentLinesAndItsFooterTheDetailRows)
{
    auto t = ViralReport::byAgency(filter("202601", "202602"));
    EXPECT_EQ(column(t, "SRT"), (QStringList{"1", "1", "2", "1", "2", "1", "2", "1", "2", "3"}));
    EXPECT_EQ(column(t, "WJCD"), (QStringList{"M0001", "M0001", "M0001", "M0002", "M0002", "M0001", "M0001", "M0002", "M0002", " "}));
    EXPECT_EQ(column(t, "DHMT"), (QStringList{"300", "100", "400", "200", "200", "70", "70", "50", "50", "720"}));
    EXPECT_EQ(column(t, "NASU"), (QStringList{"100", "50", "150", "50", "50", "10", "10", "10", "10", "220"}));
    EXPECT_EQ(column(t, "WJNM"),
              (QStringList{"바이럴대행", "바이럴대행", "소   계", "블로그팀", "소   계", "바이럴대행", "소   계", "블로그팀", "소   계", "전 체 계"}));
    // Progress, payment, timing and invoice texts; an unknown progress is empty, an empty payment mark blank.
    EXPECT_EQ(column(t, "JINH"), (QStringList{"진행", "환불", " ", "-", " ", "진행", " ", "일부환불", " ", " "}));
    EXPECT_EQ(t.value(0, "JIST").toString(), "OK");
    // Rows 3 and 7 come from a NULL and an empty payment mark; both must show the same blank.
    EXPECT_EQ(t.value(3, "JIST").toString(), " ");
    EXPECT_EQ(t.value(7, "JIST").toString(), " ");
    EXPECT_EQ(t.value(0, "JIKU").toString(), "선지급");
    EXPECT_EQ(t.value(0, "SGKU").toString(), "미발행");
    EXPECT_EQ(t.value(0, "DYNM").toString(), "블로그영역");
    auto f = filter("202601", "202602");
    // In this report clcd restricts the agency, not the advertiser. M0002 has one line in each
    // month, so two lines, two subtotals and the grand total make five rows.
    f.clcd = "M0002";
    EXPECT_EQ(ViralReport::byAgency(f).rowCount(), 5);

    TON2934F s;
    period(s, "202601", "202602");
    s.searchBTNClick();
    EXPECT_EQ(s.View1->footerValue(s.View1->columnIndex("DHMT")).toDouble(), 720);
    // The sum of the five payment lines, 940. Subtotals and grand total, which are rows of the
    // same grid, must not be added again.
    EXPECT_EQ(s.View1->footerValue(s.View1->columnIndex("AMNT")).toDouble(), 400 + 150 + 250 + 80 + 60);
    EXPECT_EQ(LevelReport::styleOf(s.spec().layout, "3"), "sumColor2");
}

// Row "A" is a project with line number "000" and the "B" rows after it are its keyword lines. The
// order is month, advertiser, then project number, which puts February's 002 with its empty
// advertiser before 001.
TEST_F(ViralReportTest, ProjectsWithTheirKeywordLinesAndTheProjectOnlyTotals)
{
    auto f = filter("202601", "202602");
    auto t = ViralReport::byKeyword(f);
    EXPECT_EQ(column(t, "SRT"), (QStringList{"A", "B", "B", "A", "A", "B", "A", "B", "A", "B"}));
    EXPECT_EQ(column(t, "ILNO"), (QStringList{"001", "001", "001", "002", "003", "003", "002", "002", "001", "001"}));
    EXPECT_EQ(column(t, "LINO"), (QStringList{"000", "001", "002", "000", "000", "001", "000", "001", "000", "001"}));
    // A project row sums processed lines only, even with the check box unticked: project 001 shows
    // 300, although its two lines show 300 and 200. Project 001 of February has no processed line
    // and shows Null above a line of 50.
    EXPECT_EQ(column(t, "DHMT"), (QStringList{"300", "300", "200", "-", "100", "100", "70", "70", "-", "50"}));
    // A keyword line of a project with an advertiser gives -DHMT, of one without 0.
    EXPECT_EQ(column(t, "NASU"), (QStringList{"300", "-300", "-200", "0", "700", "-100", "0", "0", "500", "-50"}));
    EXPECT_EQ(t.value(0, "WORD").toString(), "봄 캠페인");
    EXPECT_EQ(t.value(1, "WORD").toString(), "화장품");
    EXPECT_EQ(t.value(1, "DHNM").toString(), "바이럴대행");
    // A keyword line carries 0 as ad cost, so the cost of a project appears once, on its own row.
    EXPECT_EQ(t.value(1, "AMNT").toDouble(), 0);
    EXPECT_EQ(t.value(0, "SLNM").toString(), "이영업"); // no person kind: the salesperson

    TON2936F s;
    period(s, "202601", "202602");
    s.searchBTNClick();
    // Looks the column up and reads the footer anew on each call, so the same lambda serves after
    // the second search below.
    auto footer = [&](const char *field) { return s.View1->footerValue(s.View1->columnIndex(field)).toDouble(); };
    EXPECT_EQ(footer("AMNT"), 2600);
    EXPECT_EQ(footer("DHMT"), 470);
    // The total is 1500 and not 1900 - 470 = 1430: the project without an advertiser counts as 0
    // here, where the settlement would give -70.
    EXPECT_EQ(footer("NASU"), 300 + 0 + 700 + 0 + 500);
    EXPECT_EQ(footer("CGMT"), 1900);
    EXPECT_EQ(s.View1->column(s.View1->columnIndex("SLNM")).caption, "영업자");

    // The workbook's totals line adds up the project rows only, as the footer does.
    auto book = s.workbook();
    const QString file = TestSupport::grabFile("ON2936F.xlsx");
    QString error;
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    // The file is read back with openpyxl instead of the program's own classes, so the saved
    // workbook itself is tested. The captions are in the second row, and the totals are in the
    // last one.
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "rows = [[c.value for c in r] for r in ws.iter_rows()]\n"
                                                   "print(json.dumps({'head': rows[1], 'n': len(rows), 'last': rows[-1]}, default=str))\n",
                                                   {file});
    // Two rows above the data, ten data rows and the totals line.
    EXPECT_EQ(o["n"].toInt(), 2 + 10 + 1);
    const QJsonArray head = o["head"].toArray(), last = o["last"].toArray();
    auto at = [&](const char *caption) {
        // Columns are found by caption, so the checks do not depend on their position. The -1 for
        // a missing caption differs from all expected totals, so a lost column fails the test.
        for (int i = 0; i < head.size(); ++i)
            if (head.at(i).toString() == QString::fromUtf8(caption))
                return last.at(i).toDouble();
        return -1.0;
    };
    // The first cell counts the five projects, not the ten rows written.
    EXPECT_EQ(last.at(0).toDouble(), 5);
    EXPECT_EQ(at("광고비"), 2600);
    EXPECT_EQ(at("대행금액"), 470);
    EXPECT_EQ(at("내수"), 1500);

    // Projects only, and the person in charge: the footers stay.
    s.check->setChecked(true);
    // The SLNM column serves both kinds: choosing the person in charge changes its caption and its
    // content together, from the salesperson to the person in charge.
    s.ac_dmku->setCurrentIndex(0);
    s.searchBTNClick();
    EXPECT_EQ(s.View1->rowCount(), 5);
    EXPECT_EQ(footer("AMNT"), 2600);
    EXPECT_EQ(footer("DHMT"), 470);
    EXPECT_EQ(s.View1->column(s.View1->columnIndex("SLNM")).caption, "담당자");
    EXPECT_EQ(s.View1->value(0, "SLNM").toString(), "김담당");
    send(s, "CANCEL");
    EXPECT_TRUE(s.check->isChecked()); // a plain check box that "CANCEL" leaves alone
}

// Each advertiser gets one row per medium, "A" banner, "B" keyword and "C" viral, closed by a "Y"
// subtotal. There is no grand total row, so the footers are the only overall sums. The receivable
// is the total with VAT less deposits and refunds, as in 1650 - 1100 = 550 for the banner row of
// A0001.
TEST_F(ViralReportTest, OnlineReceivablesOfThreeAdvertisersMatchAHandCount)
{
    // The projects of SetUp would add viral rows for A0001 and A0002, so the count starts from
    // empty viral tables. Payment and billing lines go before the projects they belong to.
    Db::exec("DELETE FROM me653t");
    Db::exec("DELETE FROM me652t");
    Db::exec("DELETE FROM me651t");
    makeClient("C0003", "다온건설");
    // Banner: billing lines ("00") only; a purchase line and another month do not count.
    makeProject("202601001", "A0001");
    makeProject("202601002", "C0003");
    makeProject("202512001", "A0001");
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_cgmt, in_cgvt, in_cgst) VALUES "
             "('202601001', '001', '00', 1000, 100, '*')");
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_cgmt, in_cgvt) VALUES ('202601001', '002', '00', 500, 50)");
    // The odd amounts 9999 and 999 are decoys: were this "01" line counted, the sums would be
    // visibly wrong. The 999 settlement row with state '1' further down does the same job.
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_cgmt, in_cgvt, in_cgst) VALUES "
             "('202601001', '003', '01', 9999, 999, '*')");
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_cgmt, in_cgvt) VALUES ('202601002', '001', '00', 200, 20)");
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_cgmt, in_cgvt, in_cgst) VALUES "
             "('202512001', '001', '00', 700, 70, '*')");
    // Keyword: billed rows, one billed without VAT, one not billed with a refund; settlement
    // rows count once billed.
    auto kw = [](const char *yymm, const char *ilno, const char *clcd, double cgmt, QVariant cgvt, double hnmt, const char *cgst) {
        Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_cgmt, in_cgvt, in_hnmt, in_cgst) VALUES (:p_y, :p_i, :p_c, "
                 ":p_m, :p_v, :p_h, :p_s)",
                 {{":p_y", yymm}, {":p_i", ilno}, {":p_c", clcd}, {":p_m", cgmt}, {":p_v", cgvt}, {":p_h", hnmt}, {":p_s", opt(cgst)}});
    };
    kw("202601", "001", "A0001", 300, 30.0, 0, "2");
    kw("202601", "002", "A0001", 200, QVariant(), 0, "2");
    kw("202601", "003", "A0001", 100, 10.0, 20, nullptr);
    kw("202602", "001", "A0002", 500, 50.0, 0, "2");
    Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_wjmt, in_wjvt, in_cgst) VALUES ('202601', '001', 'A0001', 400, 40, '2')");
    Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_wjmt, in_wjvt, in_cgst) VALUES ('202601', '002', 'A0001', 999, 99, '1')");
    // Viral: a deposited line and a refund line not yet deposited.
    viralProject("202601", "001", "A0002", 1000, "S0001", "S0001", "바이럴");
    bill("202601", "001", "001", 600, 60, "*", "2026-01-20");
    bill("202601", "001", "002", 100, 10, nullptr, "2026-01-25", "R1");

    // The keyword row of A0001 adds 300 + 200 + 100 from me610t and 400 from me620t to 1000, with
    // VAT of 30 + 0 + 10 + 40 = 80. Of the 1080, the billed rows make 330 + 200 + 440 = 970. What
    // remains is the open 110 less the refund of 20, which is 90.
    const auto t = ViralReport::onlineReceivables(filter("202601", "202602"));
    EXPECT_EQ(column(t, "SRT"), (QStringList{"A", "B", "Y", "B", "C", "Y", "A", "Y"}));
    EXPECT_EQ(column(t, "CLCD"), (QStringList{"A0001", "A0001", "A0001", "A0002", "A0002", "A0002", "C0003", "C0003"}));
    EXPECT_EQ(column(t, "AMNT"), (QStringList{"1500", "1000", "2500", "500", "1000", "1500", "200", "200"}));
    EXPECT_EQ(column(t, "VAMT"), (QStringList{"150", "80", "230", "50", "100", "150", "20", "20"}));
    EXPECT_EQ(column(t, "HPMT"), (QStringList{"1650", "1080", "2730", "550", "1100", "1650", "220", "220"}));
    // The viral refund of A0002 is the line with an sbno, taken without its VAT: 1100 - 660 - 100
    // = 340.
    EXPECT_EQ(column(t, "HNMT"), (QStringList{"0", "20", "20", "0", "100", "100", "0", "0"}));
    EXPECT_EQ(column(t, "CGMT"), (QStringList{"1100", "970", "2070", "550", "660", "1210", "0", "0"}));
    // Only the unbilled keyword row, less its refund, is left as a receivable.
    EXPECT_EQ(column(t, "MISU"), (QStringList{"550", "90", "640", "0", "340", "340", "220", "220"}));
    // Keyword sums do not belong to one project, so their number is blank, as in the subtotal
    // rows.
    EXPECT_EQ(column(t, "PRNO"), (QStringList{"2026-01-001", " ", " ", " ", "2026-01-001", " ", "2026-01-002", " "}));
    EXPECT_EQ(column(t, "SRTNM"), (QStringList{"배너", "키워드", " ", "키워드", "바이럴", " ", "배너", " "}));
    EXPECT_EQ(t.value(2, "CLNM").toString(), "광고주 계");
    EXPECT_EQ(t.value(3, "CLNM").toString(), "가온식품");
    // The keyword row of February stands before the viral row of January: within an advertiser the
    // medium outranks the month.
    EXPECT_EQ(t.value(3, "MM").toString(), "02");
    EXPECT_EQ(t.value(4, "BIGO").toString(), "비고");

    auto one = filter("202601", "202602");
    one.clcd = "C0003";
    EXPECT_EQ(column(ViralReport::onlineReceivables(one), "SRT"), (QStringList{"A", "Y"}));

    TON2918F s;
    period(s, "202601", "202602");
    s.searchBTNClick();
    auto footer = [&](const char *field) { return s.View1->footerValue(s.View1->columnIndex(field)).toDouble(); };
    // The footers add the three advertiser subtotals. Adding all eight rows would count each
    // amount twice.
    EXPECT_EQ(footer("MISU"), 640 + 340 + 220);
    EXPECT_EQ(footer("AMNT"), 2500 + 1500 + 200);
    EXPECT_EQ(footer("CGMT"), 2070 + 1210);
    EXPECT_EQ(LevelReport::styleOf(s.spec().layout, "Y"), "sumColor2");
    EXPECT_TRUE(LevelReport::styleOf(s.spec().layout, "A").isEmpty());
    s.show();
    s.resize(1400, 600);
    EXPECT_TRUE(s.grab().save(TestSupport::grabFile("ON2918F.png")));

    // Nothing found: an empty grid and no message.
    TestMessages::clear();
    period(s, "203001", "203001");
    s.searchBTNClick();
    EXPECT_EQ(s.View1->rowCount(), 0);
    EXPECT_TRUE(TestMessages::texts().isEmpty());
}

// Walks the project screens through their refusals first: export without a search, a bad start, a
// bad end, and then a valid period without rows. After that come the filter the form builds, the
// footers and what "CANCEL" resets.
TEST_F(ViralReportTest, ScreensCheckThePeriodAlertOnNoRowsAndNeedASearchForExcel)
{
    TON2931F f;
    EXPECT_EQ(f.windowTitle(), "바이럴 정산현황 (ON2931F)");
    TestMessages::clear();
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});

    // The first case has month 13, the second no end month at all. Each has just one bad side, and
    // exactly one message is expected, so the two checks cannot stand in for each other.
    const struct {
        const char *from, *to, *message;
    } cases[] = {{"202613", "202602", "시작년월이 맞지 않습니다."}, {"202601", "2026", "종료년월이 맞지 않습니다."}};
    for (const auto &c : cases) {
        TestMessages::clear();
        f.ac_styy->setCurrentText(QString(c.from).left(4));
        f.ac_stmm->setCurrentText(QString(c.from).mid(4));
        f.ac_enyy->setCurrentText(QString(c.to).left(4));
        f.ac_enmm->setCurrentText(QString(c.to).mid(4));
        f.searchBTNClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message});
    }
    TestMessages::clear();
    // A reversed period passes the period check and fails only by finding nothing, which is the
    // way to the no-rows message here.
    period(f, "202602", "202601");
    f.searchBTNClick();
    EXPECT_TRUE(TestMessages::contains("조회결과가 없습니다."));

    // Choosing an advertiser after a person empties the employee number, so no person filter.
    f.ac_aenm->setText("김담당");
    f.ac_aesb->setText("S0001");
    f.ac_dmku->setCurrentIndex(0);
    // The advertiser has to be set last: the change of this box is what empties the employee
    // number. Were the person set afterwards, the filter would carry both.
    f.ac_clcd->setText("A0001");
    EXPECT_EQ(f.ac_aesb->text(), "");
    ViralReport::TFilter flt;
    period(f, "202601", "202602");
    ASSERT_TRUE(f.filter(&flt));
    EXPECT_EQ(flt.sabn, "");
    EXPECT_EQ(flt.clcd, "A0001");
    EXPECT_EQ(flt.kubn, "");
    EXPECT_EQ(flt.ygyk, "");

    // Without this the search would keep A0001 and find three of the five projects.
    f.ac_clcd->clear();
    f.check->setChecked(true);
    f.searchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 5);
    auto footer = [&](const char *field) { return f.View1->footerValue(f.View1->columnIndex(field)).toDouble(); };
    EXPECT_EQ(footer("CGMT"), 1900);
    EXPECT_EQ(footer("WJMT"), 470);
    // 1900 - 470. The project without an advertiser counts with its -70 here, unlike in the
    // keyword report.
    EXPECT_EQ(footer("NASU"), 1430);
    f.show();
    f.resize(1400, 600);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON2931F.png")));
    send(f, "CANCEL");
    // On this screen "CANCEL" also unticks the box, whereas the keyword screen keeps it ticked.
    EXPECT_FALSE(f.check->isChecked());
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.ac_styy->currentText(), "");

    TON2935F r;
    period(r, "202601", "202602");
    r.searchBTNClick();
    // Negative receivables reduce the footer, so the sum is 700. The PRNO footer below counts
    // projects, including the two whose receivable is 0.
    EXPECT_EQ(r.View1->footerValue(r.View1->columnIndex("MISU")).toDouble(), 400 + 500 - 200);
    EXPECT_EQ(r.View1->footerValue(r.View1->columnIndex("PRNO")).toInt(), 5);
}

// The person and advertiser look-ups and the boxes they empty, the agency look-up of the
// agency report, and the year and month boxes entered empty.
TEST_F(ViralReportTest, LookUpsFillAndEmptyTheirBoxes)
{
    // A person is looked up by name, which fills in the number. An unknown name empties both
    // boxes, so that no number of an earlier person stays behind and filters the report.
    TON2935F f;
    f.ac_aenm->setText("김담당");
    f.personEnter();
    EXPECT_EQ(f.ac_aenm->text(), "김담당");
    EXPECT_EQ(f.ac_aesb->text(), "S0001");
    f.ac_aenm->setText("없는사람");
    f.personEnter();
    EXPECT_EQ(f.ac_aenm->text(), "");
    EXPECT_EQ(f.ac_aesb->text(), "");

    f.ac_clcd->setText("A0002");
    f.clientEnter();
    EXPECT_EQ(f.ac_clnm->text(), "가온식품");
    f.ac_clcd->setText("Z9999");
    EXPECT_EQ(f.ac_clnm->text(), ""); // a change of the code empties the name here
    f.clientEnter();
    // A failed code look-up behaves differently from a failed person look-up: the notice is
    // written into the name box itself, so that box does not always hold a real name.
    EXPECT_EQ(f.ac_clnm->text(), "해당코드값이 없습니다");
    TValueList p;
    p.setValues("SANM", "이영업");
    p.setValues("SABN", "S0002");
    // The message delivers the person chosen elsewhere and fills the boxes directly. The next step
    // shows the link to the advertiser: a change of its name empties the employee number again.
    f.ReceiveMsg("VSANM0", p);
    EXPECT_EQ(f.ac_aesb->text(), "S0002");
    f.ac_clnm->setText("다른 이름");
    EXPECT_EQ(f.ac_aesb->text(), "");

    TON2934F a;
    a.ac_wjcd->setText("M0001");
    a.clientEnter();
    EXPECT_EQ(a.ac_wjnm->text(), "바이럴대행");
    // The name goes as soon as the code changes, before any look-up, so a name never stands next
    // to a code it does not belong to.
    a.ac_wjcd->setText("M0002");
    EXPECT_EQ(a.ac_wjnm->text(), "");
    TValueList c;
    c.setValues("CLCD", "M0002");
    c.setValues("CLNM", "블로그팀");
    a.ReceiveMsg("VCLCD0", c);
    EXPECT_EQ(a.ac_wjnm->text(), "블로그팀");
    ViralReport::TFilter flt;
    period(a, "202601", "202602");
    ASSERT_TRUE(a.filter(&flt));
    // The agency code of this screen travels in the filter's clcd field, the one byAgency()
    // compares with the agency of a payment line.
    EXPECT_EQ(flt.clcd, "M0002");

    // Editing the advertiser code of the online report leaves its name.
    TON2918F o;
    o.ac_clcd->setText("A0001");
    o.clientEnter();
    o.ac_clcd->setText("A000");
    EXPECT_EQ(o.ac_clnm->text(), "한빛전자");

    // Year and month boxes entered empty take this year and month.
    f.show();
    f.ac_enyy->setFocus();
    QApplication::processEvents();
    f.ac_enmm->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.ac_enyy->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(f.ac_enmm->currentText(), QDate::currentDate().toString("MM"));
    EXPECT_EQ(f.ac_enyy->count(), 6);
}

// The query with every name it looks up after the read selected by the database instead, as
// the joins of the reports did: the detail rows take the name of the row whose key columns
// equal their codes, the level rows keep their own cell (label or blank).
LevelReport::TQuery joinedNames(LevelReport::TQuery q)
{
    // Levels carry their code in the levelAlias column. The code of the detail level is needed
    // below to tell detail rows, which get a name, from subtotal rows, which keep their label.
    const QString detailCode = [&] {
        for (const LevelReport::TLevel &l : q.levels)
            if (l.detail)
                return l.code;
        return QString();
    }();
    // The parameter is a copy, so the items can be rewritten in place without changing the
    // caller's query.
    for (LevelReport::TItem &it : q.select) {
        if (it.name.table.isEmpty())
            continue;
        QStringList on;
        for (const auto &[column, alias] : it.name.keys)
            on << QStringLiteral("n.%1 = u.%2").arg(column, alias);
        if (!it.name.condition.isEmpty())
            on << QStringLiteral("n.") + it.name.condition;
        // A subquery without a match gives NULL, as an outer join would, and FIRST 1 keeps it to
        // one value if several rows match.
        it.sql = QStringLiteral("CASE WHEN u.%1 = '%2' THEN (SELECT FIRST 1 n.%3 FROM %4 n WHERE %5) ELSE u.%6 END")
                     .arg(q.levelAlias, detailCode, it.name.column, it.name.table, on.join(QStringLiteral(" AND ")), it.alias);
        // With the name cleared, the build no longer looks it up itself and must show what the
        // database selected. Otherwise both sides of the comparison would use the same look-up.
        it.name = {};
    }
    return q;
}

// The level queries of the project and agency reports, both states of the check box and both
// person kinds.
QList<LevelReport::TQuery> levelQueries(const char *from, const char *to)
{
    QList<LevelReport::TQuery> out;
    // Four queries per state of the check box, eight in all. The by-person query is included
    // twice, because its kind changes the columns it groups by.
    for (bool check : {false, true}) {
        ViralReport::TFilter f;
        f.start = from;
        f.end = to;
        f.check = check;
        ViralReport::TFilter sales = f;
        sales.dmku = "2";
        out << ViralReport::byAdvertiserQuery(f) << ViralReport::byPersonQuery(f) << ViralReport::byPersonQuery(sales)
            << ViralReport::byAgencyQuery(f);
    }
    return out;
}

} // namespace

// The one-pass build gives the three level reports and the online receivables as the union
// of one query per level.
TEST_F(ViralReportTest, OnePassEqualsTheUnionOfLevelQueries)
{
    // compare() is expected to return an empty text; any other result describes the difference,
    // and the query's source is printed with it.
    for (const LevelReport::TQuery &q : levelQueries("202601", "202612"))
        EXPECT_EQ(LevelReportUnion::compare(joinedNames(q), ViralReport::moneyFields()), QString()) << q.source.toStdString();
    // The receivables are also compared for a single advertiser, to cover the query with its
    // filter set.
    ViralReport::TFilter one = filter("202601", "202612");
    one.clcd = "A0001";
    for (const ViralReport::TFilter &f : {filter("202601", "202612"), one})
        EXPECT_EQ(LevelReportUnion::compare(ViralReport::onlineReceivablesQuery(f), ViralReport::moneyFields()), QString());
}

// Names are looked up by code after the rows are read: codes with trailing blanks find their
// names as the joins did, codes without a row, empty or Null ones find none; projects without
// payment or billing lines and empty amounts keep their sums.
TEST_F(ViralReportTest, NamesLookedUpByCodeEqualTheJoinedNames)
{
    makeClient("C01", "짧은코드");
    makeTeam("B2", "T2", "온라인2팀");
    Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('C01', '7', '브랜드칠')");
    // The codes are QVariants so that each can be padded, unknown, empty or Null. Amount, VAT and
    // total all get the same value, so these rows do not follow the ten percent rule of
    // viralProject().
    auto project = [](const char *ilno, QVariant kubn, QVariant ygyk, QVariant clcd, QVariant brcd, QVariant amnt, QVariant aesb,
                      QVariant aetm, QVariant aebn, QVariant slsb) {
        Db::exec("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_ygyk, in_clcd, in_brcd, in_amnt, in_vamt, in_amtt, in_aesb, "
                 "in_aetm, in_aebn, in_slsb, in_sltm, in_slbn, in_desc) VALUES ('202603', :p_i, :p_k, :p_y, :p_c, :p_b, :p_a, :p_a, "
                 ":p_a, :p_ae, :p_at, :p_ab, :p_sl, 'T1', 'B1', '경계')",
                 {{":p_i", ilno}, {":p_k", kubn}, {":p_y", ygyk}, {":p_c", clcd}, {":p_b", brcd}, {":p_a", amnt}, {":p_ae", aesb},
                  {":p_at", aetm}, {":p_ab", aebn}, {":p_sl", slsb}});
    };
    const QVariant none;
    // Every code padded with blanks; every code without a row; empty and Null codes.
    project("001", "1", "10 ", "C01  ", "7  ", 900.0, "S0002 ", "T2  ", "B2 ", "S0001");
    project("002", "9", "99", "Z9999", "001", none, "S9999", "T9", "B9", none);
    project("003", none, none, "", none, 100.0, "", none, none, "");
    // One value fills both the ad amount and the agency amount, and in_susu is 0.
    auto line = [](const char *ilno, const char *lino, QVariant wjcd, QVariant dyyk, QVariant dhmt, QVariant jist) {
        Db::exec("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_amnt, in_wjcd, in_dyyk, in_dhmt, in_susu, in_jist) "
                 "VALUES ('202603', :p_i, :p_l, '경계', :p_d, :p_w, :p_y, :p_d, 0, :p_j)",
                 {{":p_i", ilno}, {":p_l", lino}, {":p_w", wjcd}, {":p_y", dyyk}, {":p_d", dhmt}, {":p_j", jist}});
    };
    // Project 001's lines under its number padded and not; one without an amount.
    line("001 ", "001", "C01  ", "10 ", 200.0, "*");
    line("001", "002", "Z9999", "99", none, "*");
    line("003", "001", none, none, 40.0, none);
    // The deposit stands under the padded number "001 ", while the project is stored as "001". The
    // line after it is marked deposited but has no amount, and must leave the sum at 500.
    bill("202603", "001 ", "001", 500, 50, "*", "2026-03-31");
    Db::exec("INSERT INTO me653t (in_yymm, in_ilno, in_lino, in_cgmt, in_ipst) VALUES ('202603', '001', '002', NULL, '*')");

    const QStringList money = ViralReport::moneyFields();
    for (const LevelReport::TQuery &q : levelQueries("202601", "202612")) {
        SCOPED_TRACE(q.source.toStdString());
        // Rows that tie in the query's own order may come out differently from two statements.
        // Ordering by every column as well settles the ties, so the two tables can be compared row
        // by row.
        LevelReport::TQuery sorted = q;
        for (const LevelReport::TColumn &c : q.columns)
            sorted.order << QStringLiteral("u.") + c.alias;
        EXPECT_EQ(LevelReportUnion::difference(LevelReport::build(joinedNames(sorted), money), LevelReport::build(sorted, money)),
                  QString());
        EXPECT_EQ(LevelReportUnion::compare(joinedNames(q), money), QString());
    }

    // The project screens' own statements.
    const auto t = ViralReport::settlement(filter("202603", "202603"));
    ASSERT_EQ(t.rowCount(), 3);
    // The names and the expected texts below are parallel lists, and index 7, SLTM, is the
    // exception handled inside the loop.
    const char *const names[] = {"KUNM", "YGNM", "CLNM", "BRNM", "AENM", "AETM", "SLNM", "SLTM"};
    const QStringList padded{"블로그", "블로그영역", "짧은코드", "브랜드칠", "이영업", "온라인2팀", "김담당", "온라인1팀"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t.value(0, names[i]).toString(), padded[i]) << names[i];
        // The salesperson's team T1/B1 of every project has its name.
        for (int r : {1, 2})
            EXPECT_EQ(t.value(r, names[i]), i == 7 ? QVariant(QStringLiteral("온라인1팀")) : QVariant()) << names[i] << r;
    }
    EXPECT_EQ(column(t, "CGMT"), (QStringList{"900", "-", "100"}));
    // settlement() turns a missing payment sum into 0, so project 002 shows 0 and not Null.
    // Project 001 has 200 from its padded line and nothing from the line without an amount.
    EXPECT_EQ(column(t, "WJMT"), (QStringList{"200", "0", "40"}));
    EXPECT_EQ(column(t, "NASU"), (QStringList{"700", "0", "60"}));
    const auto done = ViralReport::receivables(filter("202603", "202603"));
    EXPECT_EQ(column(done, "CGMT"), (QStringList{"500", "0", "0"}));
    // 900 - 500 = 400 for project 001. Project 002 has neither cost nor deposit and gives 0.
    EXPECT_EQ(column(done, "MISU"), (QStringList{"400", "0", "100"}));
    EXPECT_EQ(done.value(0, "CLNM").toString(), "짧은코드");
    EXPECT_TRUE(done.value(1, "AENM").isNull());

    // The keyword lines name the project's codes as the project row does; the agency of a
    // line and the person of a project stay as the joins find them.
    const auto k = ViralReport::byKeyword(filter("202603", "202603"));
    EXPECT_EQ(column(k, "SRT"), (QStringList{"A", "B", "A", "B", "B", "A"}));
    // The line keeps its own spelling "001 " and is still listed under project 001. Project 003
    // comes first because its advertiser is empty.
    EXPECT_EQ(column(k, "ILNO"), (QStringList{"003", "003", "001", "001 ", "001", "002"}));
    EXPECT_EQ(column(k, "CLNM"), (QStringList{"-", "-", "짧은코드", "짧은코드", "짧은코드", "-"}));
    EXPECT_EQ(column(k, "BRNM"), (QStringList{"-", "-", "브랜드칠", "브랜드칠", "브랜드칠", "-"}));
    EXPECT_EQ(column(k, "YGNM"), (QStringList{"-", "-", "블로그영역", "블로그영역", "블로그영역", "-"}));
    EXPECT_EQ(column(k, "DHNM"), (QStringList{"-", "-", "-", "짧은코드", "-", "-"}));
    EXPECT_EQ(column(k, "SLNM"), (QStringList{"-", "-", "김담당", "-", "-", "-"}));
    // The 40 of project 003 appears on its line but not on its project row, since that line is not
    // processed.
    EXPECT_EQ(column(k, "DHMT"), (QStringList{"-", "40", "200", "200", "-", "-"}));
}

// The project reports' rows read apart (the projects bare, their lines' sums joined by month
// and number in memory) give the statement's record cell for cell, with its types, Nulls and
// trailing blanks: projects without lines or whose lines have no amount, lines under a
// number spelt with a trailing blank, lines of no project, a project's lines of fractions
// added in the engine's order, projects on the period's bounds and just outside it, codes
// padded with blanks, and codes or months longer than their column, which find nothing.
TEST_F(ViralReportTest, ProjectRowsReadApartGiveTheStatementsCells)
{
    // Some columns are fixed to awkward values: team 'T1 ' and the description end in a blank, and
    // the sales team and the note are NULL. They have to come through both ways of reading
    // unchanged.
    auto project = [](const char *yymm, const char *ilno, QVariant kubn, QVariant ygyk, QVariant clcd, QVariant amnt,
                      QVariant aesb, QVariant slsb) {
        Db::exec("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_ygyk, in_clcd, in_brcd, in_amnt, in_vamt, in_amtt, in_aesb, "
                 "in_aetm, in_aebn, in_slsb, in_sltm, in_slbn, in_sldt, in_desc, in_bigo) VALUES (:p_y, :p_i, :p_k, :p_g, :p_c, "
                 "'001', :p_a, :p_a, :p_a, :p_ae, 'T1 ', 'B1', :p_sl, NULL, 'B1', '2026-03-01', '경계 ', NULL)",
                 {{":p_y", yymm}, {":p_i", ilno}, {":p_k", kubn}, {":p_g", ygyk}, {":p_c", clcd}, {":p_a", amnt}, {":p_ae", aesb},
                  {":p_sl", slsb}});
    };
    const QVariant none;
    project("202603", "001", "1", "10 ", "A01 ", 900.5, "S0001 ", "S0002");
    project("202603", "002", "1", "10", "A0002", none, "S0002", none);
    project("202603", "003", none, none, "", 0.1, "", "");
    project("202603", "004", "2", "20", none, -0.0, none, "S0001");
    // December 2026 is the last month of the periods below and must be included. The two projects
    // after it lie just before and just after the year and must not be.
    project("202612", "001", "1", "10", "A01", 50.0, "S0001", "S0001");
    project("202512", "009", "1", "10", "A0001", 70.0, "S0001", "S0001");
    project("202701", "009", "1", "10", "A0001", 80.0, "S0001", "S0001");
    auto line = [](const char *yymm, const char *ilno, const char *lino, QVariant dhmt, QVariant jist) {
        Db::exec("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_wjcd, in_dhmt, in_jist) "
                 "VALUES (:p_y, :p_i, :p_l, '경계', 'M0001', :p_d, :p_j)",
                 {{":p_y", yymm}, {":p_i", ilno}, {":p_l", lino}, {":p_d", dhmt}, {":p_j", jist}});
    };
    // 0.1 + 0.2 + 0.3 is not 0.3 + 0.2 + 0.1 in doubles: the lines add up in the engine's order.
    line("202603", "001 ", "001", 0.1, "*");
    line("202603", "001", "002", 0.2, "*");
    line("202603", "001", "003", 0.3, "");
    line("202603", "002", "001", none, "*");
    line("202603", "002", "002", none, none);
    line("202603", "004", "001", -0.0, "*");
    // No project 099 exists, so this 500 and the billing of 60 below would show up in a total if
    // lines were summed without their project.
    line("202603", "099", "001", 500.0, "*");
    line("202612", "001", "001", 20.0, "*");
    line("202512", "009", "001", 30.0, "*");
    line("202701", "009", "001", 40.0, "*");
    bill("202603", "001 ", "001", 0.7, 0, "*", "2026-03-31");
    bill("202603", "001", "002", 0.1, 0, "*", "2026-03-31");
    bill("202603", "001", "003", 1000, 0, nullptr, "2026-03-31");
    bill("202603", "099", "001", 60, 0, "*", "2026-03-31");
    // A deposit mark of a single blank does not count as "*".
    bill("202612", "001", "001", 10, 0, " ", "2026-12-31");
    Db::exec("INSERT INTO me653t (in_yymm, in_ilno, in_lino, in_cgmt, in_ipst) VALUES ('202603', '002', '001', NULL, '*')");

    struct TCase {
        const char *name;
        const char *start, *end;
        const char *dmku, *sabn, *kubn, *ygyk, *clcd;
        int rows; // the detail rows of the period (-1: any, > 1)
    };
    // The codes that are too long begin with a valid one: "A00011" contains A0001 and "2026031"
    // contains 202603. Cutting them to the column's width would find rows, so 0 is expected.
    // Padded codes such as "A01  " must still match.
    const TCase cases[] = {
        {"year", "202601", "202612", "", "", "", "", "", -1},
        {"bounds", "202603", "202612", "", "", "", "", "", -1},
        {"in charge", "202601", "202612", "1", "S0001", "", "", "", -1},
        {"in charge padded", "202601", "202612", "1", "S0001 ", "", "", "", -1},
        {"salesperson", "202601", "202612", "2", "S0001", "", "", "", -1},
        {"kind and area", "202601", "202612", "", "", "1", "10", "", -1},
        {"advertiser", "202601", "202612", "", "", "", "", "A01", -1},
        {"advertiser padded", "202601", "202612", "", "", "", "", "A01  ", -1},
        {"advertiser too long", "202601", "202612", "", "", "", "", "A00011", 0},
        {"person too long", "202601", "202612", "1", "S000011", "", "", "", 0},
        {"kind too long", "202601", "202612", "", "", "12", "", "", 0},
        {"month too long", "2026031", "202612", "", "", "", "", "", 0},
    };
    const QStringList money = ViralReport::moneyFields();
    for (const TCase &c : cases)
        for (bool check : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (check ? " checked" : ""));
            ViralReport::TFilter f = filter(c.start, c.end, check);
            f.dmku = c.dmku;
            f.sabn = c.sabn;
            f.kubn = c.kubn;
            f.ygyk = c.ygyk;
            f.clcd = c.clcd;
            for (const LevelReport::TQuery &q : {ViralReport::byAdvertiserQuery(f), ViralReport::byPersonQuery(f)}) {
                // The first table comes from the query's own statement, the second from the same
                // query fed with the rows read separately. Everything after the reading is shared,
                // so a difference points to projectRows().
                const LevelReport::TTable before = LevelReport::build(q, money, {"CLNM", "CGMT", "NASU", "YY"});
                const auto rows = ViralReport::projectRows(f);
                const LevelReport::TTable now = LevelReport::build(q, money, {"CLNM", "CGMT", "NASU", "YY"}, *rows);
                EXPECT_EQ(LevelReportUnion::exactDifference(before, now), QString());
                // Two empty tables would also be equal. Counting the detail rows shows that the
                // cases with -1 really compared several projects and that the others found none.
                int detail = 0;
                for (int r = 0; r < before.rowCount(); ++r)
                    detail += before.value(r, "STR").toString() == "1";
                if (c.rows < 0)
                    EXPECT_GT(detail, 1);
                else
                    EXPECT_EQ(detail, c.rows);
            }
        }

    // What the sums must be: a project's lines under its number spelt with a blank count, a
    // line without an amount gives no sum, a project without lines none either.
    const auto t = ViralReport::byAdvertiser(filter("202603", "202603"));
    // Finds the detail row of a project by its number. A missing row gives a text that is neither
    // Null nor equal to an amount, so it fails both kinds of check below.
    auto cell = [&](const char *ilno, const char *field) {
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "STR").toString() == "1" && t.value(r, "PRNO").toString() == ilno)
                return t.value(r, field);
        return QVariant(QStringLiteral("(no row)"));
    };
    // Written in the order of the lines, because floating-point addition depends on it. The 0.3
    // line has an empty payment mark and therefore counts only here, with the check box unticked.
    EXPECT_EQ(cell("001", "WJMT"), QVariant(0.1 + 0.2 + 0.3));
    EXPECT_EQ(cell("001", "CGMT"), QVariant(900.5));
    EXPECT_TRUE(cell("002", "WJMT").isNull());
    EXPECT_TRUE(cell("002", "CGMT").isNull());
    // Payments and cost are both Null, but their difference is 0 and not Null.
    EXPECT_EQ(cell("002", "NASU"), QVariant(0.0));
    EXPECT_TRUE(cell("003", "WJMT").isNull());
    // A single -0.0 line sums as the engine sums it, from 0: 0, not -0.0 (equal as doubles,
    // but a sign a workbook or a text of the cell shows).
    const QVariant negativeZero = cell("004", "WJMT");
    EXPECT_EQ(negativeZero, QVariant(0.0));
    // -0.0 == 0.0 is true, so the comparison above cannot see the sign, and signbit is needed to
    // check it.
    EXPECT_FALSE(std::signbit(negativeZero.toDouble()));
    // The same report is built from its statement to see which sign the engine itself gives.
    const LevelReport::TTable statement = LevelReport::build(ViralReport::byAdvertiserQuery(filter("202603", "202603")), money);
    for (int r = 0; r < statement.rowCount(); ++r)
        if (statement.value(r, "STR").toString() == "1" && statement.value(r, "PRNO").toString() == "004")
            EXPECT_EQ(std::signbit(statement.value(r, "WJMT").toDouble()), std::signbit(negativeZero.toDouble()));
    const auto done = ViralReport::byAdvertiser(filter("202603", "202603", true));
    for (int r = 0; r < done.rowCount(); ++r)
        if (done.value(r, "STR").toString() == "1" && done.value(r, "PRNO").toString() == "001") {
            // With the box ticked, the open billing of 1000 and the payment line without a "*"
            // drop out, leaving 0.7 + 0.1 and 0.1 + 0.2.
            EXPECT_EQ(done.value(r, "CGMT"), QVariant(0.7 + 0.1));
            EXPECT_EQ(done.value(r, "WJMT"), QVariant(0.1 + 0.2));
        }
}
