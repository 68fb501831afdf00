// The settlement statement per vendor and the group-company performance per job: the
// computed dates, the tax treatment, the vendor and group subtotals, the rate, the screens'
// refusals before a search, the item-class key, the approval boxes and the printouts.

#include "core/ClassRegistry.h"
#include "core/MenuTree.h"
#include "core/Paths.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1034P.h"
#include "production/reports/TR1038P.h"
#include "production/reports/TR1040P.h"
#include "production/reports/TR1041P.h"
#include "production/settlement/SettlementSheet.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace ProdTest;

namespace {

// Asks the table's model for the background of one cell, so colours are checked without painting;
// a cell that has none yields the colour of a default brush, black.
QColor backOf(TGridView *v, int r, const char *column)
{
    QAbstractItemModel *m = v->tableView()->model();
    return m->data(m->index(r, v->columnIndex(column)), Qt::BackgroundRole).value<QBrush>().color();
}

// Goes by caption, not by position. Item 0 is 전체 itself, so the loop starts at 1; names the box
// does not have are passed over without a failure.
void tickOnly(TCheckComboBox *box, const QStringList &names)
{
    box->clickItem(0); // "전체" off: the types are free again
    for (int i = 1; i < box->count(); ++i)
        if (names.contains(box->itemText(i)))
            box->clickItem(i);
}

// The three dates count from the receipt date: the preview is the next day, the inspection the
// ninth day after, the due date the term in days after. 2017-02-27 gives 02-28, 03-08 and, with 59
// days, 04-27: one day left in February, 31 in March and 27 in April.
TEST(SettlementDates, PreviewInspectionAndPaymentDue)
{
    struct {
        const char *mjdt, *jymd;
        // Days from receipt to payment; 0 makes the receipt date itself the due date, as in the
        // 2017-12-31 case.
        int term;
        const char *preview, *inspection, *due;
    } cases[] = {
        {"2017-02-27", "", 59, "2017-02-28", "2017-03-08", "2017-04-27"},
        // The leap day, a month end and a year end.
        {"2016-02-28", "", 59, "2016-02-29", "2016-03-08", "2016-04-27"},
        {"2016-02-29", "", 1, "2016-03-01", "2016-03-09", "2016-03-01"},
        {"2017-01-31", "", 30, "2017-02-01", "2017-02-09", "2017-03-02"},
        {"2017-12-27", "", 59, "2017-12-28", "2018-01-05", "2018-02-24"},
        {"2017-12-31", "", 0, "2018-01-01", "2018-01-09", "2017-12-31"},
        // The line's own full date wins; a short one does not.
        {"2017-02-27", "2017-05-10", 59, "2017-02-28", "2017-03-08", "2017-05-10"},
        {"2017-02-27", "2017-05", 59, "2017-02-28", "2017-03-08", "2017-04-27"},
        {"", "2017-05-10", 59, "", "", "2017-05-10"},
        // No receipt date, or no calendar date: nothing to count from.
        {"", "", 59, "", "", ""},
        {"2017-02", "", 59, "", "", ""},
        {"2017-02-30", "", 59, "", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Settlement::PreviewDate(c.mjdt), c.preview) << c.mjdt;
        EXPECT_EQ(Settlement::InspectionDate(c.mjdt), c.inspection) << c.mjdt;
        EXPECT_EQ(Settlement::PaymentDueDate(c.jymd, c.mjdt, c.term), c.due) << c.mjdt << " " << c.jymd;
    }
}

// Two vendors settling three jobs of February 2017, one job settled in March, one job
// settled without lines.
class VendorStatementTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("A", U("광고제작"));
        makeType("C", U("CF제작"));
        makeClient("A0001", U("한빛상사"));
        makeClient("C0001", U("나래프로덕션"));
        makeClient("C0002", U("다온스튜디오"));
        makeBrand("A0001", "001", U("한빛"));
        makeCode("3", "1000", U("촬영"), U("촬영비"));
        makeCode("3", "2000", U("편집"), U("편집비"));
        makeEmployee("100001", U("김기획"));
        makeEmployee("100002", U("이제작"));
        // The three arguments are job number, settlement date and receipt date. The search goes by
        // the settlement date; the due dates count from the receipt date, which for the third job
        // lies ten months later.
        job("A201702001", "2017-02-20", "2017-02-27");
        job("A201702002", "2017-02-10", "");
        job("C201702003", "2017-02-15", "2017-12-27");
        job("A201703004", "2017-03-02", "2017-03-01");
        job("A201702005", "2017-02-11", "2017-02-01"); // no settlement line
        // Filled for one job only. Employee 100001 takes two of the three staff columns and 100002
        // the third, so a mix-up of aesb and crsb shows in the names.
        Db::exec("UPDATE tr110t SET ga_aesb = '100001', ga_crsb = '100002', ga_jssa = '100001', ga_ordt = '2017-01-05' "
                 "WHERE ga_krno = 'A201702001'");
        // Withheld: 1,000,000 less 30,000 and 3,000 leaves 967,000 to pay.
        line("A201702001", "1000", "01", "C0001", 1000000, 30000, 3000, "원", "", "", "");
        // Tax added: 1,000,000 and 100,000 make 1,100,000, while the 10,000 is shown but not
        // counted. The last argument is the line's own due date and beats the 59 days.
        line("A201702001", "2000", "01", "C0001", 1000000, 100000, 10000, "부", "*", "", "2017-03-15");
        // The tax kind is empty and the advance date is a full one, so the 500,000 counts as
        // advance as well.
        line("A201702002", "1000", "01", "C0001", 500000, 0, 0, "", "#", "2017-01-31", "");
        // The advance date has a month but no day, so the advance stays 0.
        line("C201702003", "1000", "01", "C0002", 200000, 20000, 0, "부", "", "2017-01", "");
        line("A201703004", "1000", "01", "C0002", 999, 0, 0, "", "", "", "");
        line("A201702002", "2000", "01", "", 777, 0, 0, "", "", "", ""); // no vendor
    }
    static void job(const char *krno, const char *jsdt, const char *mjdt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.jsdt = QString::fromLatin1(jsdt);
        makeJob(s);
        // makeJob comes first, as this only updates the row it made; receipt date and description
        // are set here and not through the job spec.
        Db::exec("UPDATE tr110t SET ga_mjdt = :p_m, ga_desc = :p_d WHERE ga_krno = :p_k",
                 {{":p_m", orNull(QString::fromLatin1(mjdt))}, {":p_d", U("건 ") + krno}, {":p_k", QString::fromLatin1(krno)}});
    }
    static void line(const char *krno, const char *hmcd, const char *hmno, const char *clcd, double amnt, double vamt,
                     double givt, const char *vtkb, const char *ckcd, const char *sndt, const char *jymd)
    {
        // Each line is written as revision 0. The columns a test may leave out go through orNull,
        // the three amounts are written as given, 0 included.
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_vamt, gc_givt, gc_vtkb, gc_ckcd, "
                 "gc_sndt, gc_jymd) VALUES (:p_k, '0', :p_h, :p_n, :p_c, :p_a, :p_v, :p_g, :p_t, :p_ck, :p_s, :p_j)",
                 {{":p_k", QString::fromLatin1(krno)}, {":p_h", QString::fromLatin1(hmcd)}, {":p_n", QString::fromLatin1(hmno)},
                  {":p_c", orNull(QString::fromLatin1(clcd))}, {":p_a", amnt}, {":p_v", vamt}, {":p_g", givt},
                  {":p_t", orNull(QString::fromUtf8(vtkb))}, {":p_ck", orNull(QString::fromLatin1(ckcd))},
                  {":p_s", orNull(QString::fromLatin1(sndt))}, {":p_j", orNull(QString::fromLatin1(jymd))}});
    }
    static TR1040::TFilter february()
    {
        TR1040::TFilter f;
        f.from = "2017-02-01";
        // No February has a 31st: the bound is compared as text, where "2017-02-28" still sorts
        // before it, so the same day closes a month of any length.
        f.to = "2017-02-31";
        return f;
    }
    static QStringList cells(const LevelReport::TTable &t, int r)
    {
        QStringList out;
        for (const char *c : {"WJCD", "SRT", "WJNM", "JOBNO", "HMNM", "SGKU", "JSGB", "MJDT", "SSDT", "GSDT", "MGDT"})
            out << t.value(r, c).toString();
        // Amounts come as whole numbers. Unlike blank text, a missing amount would read as 0 here.
        for (const char *c : {"WJMT", "SNMT", "VAMT", "JUMIN", "JSHAP"})
            out << QString::number(t.value(r, c).toDouble(), 'f', 0);
        return out;
    }
};

TEST_F(VendorStatementTest, LinesTaxTreatmentDatesAndTotals)
{
    const LevelReport::TTable t = TR1040::rows(february());
    // The dates that cannot be worked out hold one blank, not an empty text, and the comparison
    // tells them apart.
    const QString b = " ";
    // Vendor C0001 totals 500,000, 967,000 and 1,100,000 to 2,567,000; withheld tax goes in with
    // its minus sign, so -30,000 and 100,000 leave 70,000. With the 220,000 of C0002 the last row
    // comes to 2,787,000. Code zzzzz keeps that row behind the vendors.
    const QList<QStringList> want = {
        // Another kind: no tax; a full advance date counts the amount as advance. Settled
        // first, so listed first.
        {"C0001", "1", U("나래프로덕션"), "A-2017-02-002", U("촬영비"), "", U("선지급정산"), "", b, b, b, "500000", "500000", "0", "0", "500000"},
        // "원": both taxes withheld; the receipt date gives the three dates.
        {"C0001", "1", U("나래프로덕션"), "A-2017-02-001", U("촬영비"), U("원"), "", "2017-02-27", "2017-02-28", "2017-03-08", "2017-04-27",
         "1000000", "0", "-30000", "-3000", "967000"},
        // "부": VAT added, the resident tax shown as it is; the line's own date is the due date.
        {"C0001", "1", U("나래프로덕션"), "A-2017-02-001", U("편집비"), U("부"), U("가지급정산"), "2017-02-27", "2017-02-28", "2017-03-08",
         "2017-03-15", "1000000", "0", "100000", "10000", "1100000"},
        {"C0001", "2", U("나래프로덕션"), U("[외 주 처 계]"), "", "", "", "", "", "", "", "2500000", "500000", "70000", "7000", "2567000"},
        // A short advance date is no advance.
        {"C0002", "1", U("다온스튜디오"), "C-2017-02-003", U("촬영비"), U("부"), "", "2017-12-27", "2017-12-28", "2018-01-05", "2018-02-24",
         "200000", "0", "20000", "0", "220000"},
        {"C0002", "2", U("다온스튜디오"), U("[외 주 처 계]"), "", "", "", "", "", "", "", "200000", "0", "20000", "0", "220000"},
        {"zzzzz", "3", "", U("[전   체   계]"), "", "", "", "", "", "", "", "2700000", "500000", "90000", "7000", "2787000"},
    };
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(cells(t, r).join('|'), want[r].join('|')) << r;
    EXPECT_EQ(t.value(1, "AESB_NM").toString(), U("김기획"));
    EXPECT_EQ(t.value(1, "CRSB_NM").toString(), U("이제작"));
    EXPECT_EQ(t.value(1, "JSSA_NM").toString(), U("김기획"));
    EXPECT_EQ(t.value(1, "ORDT").toString(), "2017-01-05");
    EXPECT_EQ(t.value(1, "CLNM").toString(), U("한빛상사"));
    EXPECT_EQ(t.value(3, "CLNM").toString(), "");
}

TEST_F(VendorStatementTest, FiltersAndPaymentTerm)
{
    struct {
        const char *what;
        std::function<void(TR1040::TFilter &)> set;
        // Counts only the rows of level 1, so subtotals do not add to it; net is the payable sum
        // in the last row.
        int lines;
        double net;
    } cases[] = {
        {"whole month", [](TR1040::TFilter &) {}, 4, 2787000},
        {"without advances", [](TR1040::TFilter &f) { f.withoutAdvance = true; }, 2, 967000 + 220000},
        {"type C", [](TR1040::TFilter &f) { f.types = {"C"}; }, 1, 220000},
        {"vendor", [](TR1040::TFilter &f) { f.wjcd = "C0002"; }, 1, 220000},
        {"typed code is bound", [](TR1040::TFilter &f) { f.wjcd = "C0002' OR '1'='1"; }, 0, 0},
        {"February and March", [](TR1040::TFilter &f) { f.to = "2017-03-31"; }, 5, 2787000 + 999},
        {"empty month box", [](TR1040::TFilter &f) { f.from = "2017--01"; }, 0, 0},
    };
    // Each case starts from a fresh february(), so filters do not pile up. Without advances both
    // the line marked * and the one marked # go: 967,000 and 220,000 stay.
    for (const auto &c : cases) {
        TR1040::TFilter f = february();
        c.set(f);
        const LevelReport::TTable t = TR1040::rows(f);
        int lines = 0;
        for (int r = 0; r < t.rowCount(); ++r)
            lines += t.value(r, "SRT").toString() == "1";
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_DOUBLE_EQ(t.value(t.rowCount() - 1, "JSHAP").toDouble(), c.net) << c.what;
    }
    // The company's term replaces 59 days.
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret7) VALUES ('01', '30') MATCHING (tr_kubn)");
    EXPECT_EQ(Settlement::PaymentTerm(), 30);
    TR1040::TFilter f = february();
    // The term is handed over in the filter; left unset, as in the test above, the dates came out
    // with 59 days.
    f.term = Settlement::PaymentTerm();
    // 30 days from 2017-02-27: one in February and 29 in March. Row 1 is used because its line has
    // no due date of its own.
    EXPECT_EQ(TR1040::rows(f).value(1, "MGDT").toString(), "2017-03-29");
}

TEST_F(VendorStatementTest, FromTheTreeToTheStatementWithTheLogo)
{
    // As a user would: the entry in the production tree, a settlement month, the preview.
    int code = 0;
    // Looks in the first panel only. code stays 0 when no entry has the caption, and the assertion
    // after the loop then stops the test.
    for (const MenuTree::Group &g : MenuTree::panels().front().groups)
        for (const MenuTree::Entry &e : g.entries)
            if (e.caption == U("외주처별 정산명세"))
                code = e.code;
    ASSERT_EQ(code, 1040);
    const MenuTree::Target target = MenuTree::dispatchTarget(code);
    EXPECT_EQ(target.kind, MenuTree::OpenKind::Tab);
    // The form is made from the class name the menu gives, so a class missing from the registry or
    // a wrong name in the menu fails here. The unique_ptr owns it; f below only points into it.
    std::unique_ptr<TMsgForm> form(TClassRegistry::instance().Create(target.className));
    // Gives null for a form of another class as well as for no form, so one assertion covers both.
    auto *f = dynamic_cast<TTR1040F *>(form.get());
    ASSERT_NE(f, nullptr);
    f->resize(1700, 520);
    f->show();
    EXPECT_EQ(f->windowTitle(), U("외주처별 정산 명세(TR1040F)"));
    f->ac_year->setEditText("2017");
    f->ac_mnth->setEditText("02");
    f->ac_year2->setEditText("2017");
    f->ac_mnth2->setEditText("02");
    f->CB_jic->setChecked(true);
    f->ProBTN->click();
    // Each vendor keeps one line and its subtotal; with the grand total that makes the five rows
    // asked for next.
    TGridView *v = f->View1;
    // "선급제외": the provisional and advance lines are left out.
    ASSERT_EQ(v->rowCount(), 5);
    EXPECT_EQ(v->value(0, "JSGB").toString(), "");
    EXPECT_EQ(backOf(v, 1, "WJMT"), TfrmRs::style("sumColor2").color);
    EXPECT_EQ(backOf(v, 4, "WJMT"), TfrmRs::style("sumColor3").color);
    EXPECT_NE(backOf(v, 0, "WJMT"), TfrmRs::style("sumColor2").color);
    // The footer has to repeat the grand total; a plain sum over the column would take in the
    // subtotals and the total again.
    for (const char *c : {"WJMT", "SNMT", "VAMT", "JUMIN", "JSHAP"})
        EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex(c)).toDouble(), f->table().value(4, c).toDouble()) << c;
    EXPECT_TRUE(f->grab().save(TestSupport::grabFile("TR1040F.png")));

    const QString logo = TestSupport::grabFile("tr1040-logo.png");
    QImage img(280, 60, QImage::Format_RGB32);
    img.fill(QColor(30, 80, 160));
    ASSERT_TRUE(img.save(logo));
    QDir().mkpath(TPaths::reportFolder());
    ASSERT_TRUE(installReport("TR1040FR"));
    // Once with a picture that exists and once with a path that does not: the statement has to
    // print both times.
    for (const QString &logoFile : {logo, TestSupport::grabFile("no-such-logo.png")}) {
        PublicVar().LogoFile = logoFile;
        int printed = 0;
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            ++printed;
            EXPECT_TRUE(TestSupport::reportFits(rep));
            const TPreparedPage &p = rep.preparedPages().front();
            EXPECT_EQ(p.find("FR_title")->text, U("업체별 정산 명세"));
            EXPECT_EQ(p.find("FR_titlesub")->text, U("정산년월: 2017.02~2017.02"));
            EXPECT_TRUE(p.texts().contains(U("[외 주 처 계]")));
            // The blank at the end is part of the printed text, and contains() on the list
            // compares whole texts. 967,000 is the net of the withheld line and, with advances
            // left out, also its vendor's subtotal.
            EXPECT_TRUE(p.texts().contains("967,000 ")) << p.texts().join('|').toStdString();
            // 2017-12-27 and 59 days: 4 in December, 31 in January, 24 in February.
            EXPECT_TRUE(p.texts().contains("2018-02-24")) << p.texts().join('|').toStdString();
            const TPreparedObject *pic = p.find("FR_logo");
            const bool withLogo = logoFile == logo;
            // Without the file the template's own picture (none) stays.
            EXPECT_EQ(pic && !pic->image.isNull(), withLogo);
            // The round without a logo would otherwise overwrite the picture saved by the first.
            if (withLogo)
                EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1040FR.png"), 80));
            return true;
        });
        send(*f, "PRINT");
        TReport::setOutputHook({});
        EXPECT_EQ(printed, 1) << logoFile.toStdString();
    }
    // The setting is global and would pass to later tests.
    PublicVar().LogoFile.clear();
}

// Two groups: G0001 with two advertisers of two brands each, the empty group of an
// advertiser without one.
class GroupPerformanceTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("A", U("광고제작"));
        makeType("C", U("CF제작"));
        makeClient("G0001", U("한빛그룹"));
        makeClient("A0001", U("한빛상사"));
        makeClient("A0002", U("한빛화학"));
        makeClient("A0003", U("독립상사"));
        // The group is itself a client, G0001; ad_gucd ties two advertisers to it and A0003 stays
        // without a group.
        Db::exec("UPDATE client SET ad_gucd = 'G0001' WHERE ad_clcd IN ('A0001', 'A0002')");
        makeBrand("A0001", "001", U("빛1"));
        makeBrand("A0001", "002", U("빛2"));
        makeBrand("A0002", "001", U("화1"));
        makeBrand("A0002", "002", U("화2"));
        makeBrand("A0003", "001", U("독1"));
        makeCode("1", "01", U("TV광고"));
        job("A201602001", "A0001", "001", 1000000, 700000);
        // 2 over 3 is 66.666: the rate is cut to 66.66, not rounded up.
        job("A201602002", "A0001", "001", 3, 1);
        job("C201602003", "A0001", "002", -200000, 0);
        // Cost without billing has nothing to divide by and is rated -100; the job after it, with
        // neither, is rated 0.
        job("A201602004", "A0002", "001", 0, 50000);
        job("A201602005", "A0002", "002", 0, 0);
        job("A201602006", "A0003", "001", 10, 20);
    }
    static void job(const char *krno, const char *clcd, const char *brcd, double cgmt, double wjmt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.brcd = QString::fromLatin1(brcd);
        // Settled in February and billed in March: the same February period finds the jobs by
        // settlement month and none by billing month.
        s.jsdt = QStringLiteral("2016-02-15");
        s.cgdt = QStringLiteral("2016-03-05");
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        makeJob(s);
        // The blanks around the job number must be gone in the listing, where the description is
        // expected as the bare number.
        Db::exec("UPDATE tr110t SET ga_jbcd = '01', ga_desc = :p_d WHERE ga_krno = :p_k",
                 {{":p_d", QStringLiteral("  ") + krno + QLatin1Char(' ')}, {":p_k", QString::fromLatin1(krno)}});
    }
    static TR1041::TFilter february()
    {
        TR1041::TFilter f;
        f.basis = U("정산월");
        f.from = "2016-02-01";
        f.to = "2016-02-31";
        return f;
    }
};

TEST_F(GroupPerformanceTest, BrandAndGroupSubtotalsAndTheSignedRate)
{
    const LevelReport::TTable t = TR1041::rows(february());
    QStringList got;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList c;
        for (const char *f : {"SRT", "GUCD", "GUSRT", "GUNM", "CLCD", "CLNM", "SRT2", "BRNM", "JOBNO", "NEYG"})
            c << t.value(r, f).toString();
        for (const char *f : {"CNT", "CGMT", "WJMT", "NASU"})
            c << QString::number(t.value(r, f).toDouble(), 'f', 0);
        // A stored 66.666 would print as 66.67 with two decimals, so the expected 66.66 shows that
        // the value itself was cut. Likewise 49,992 over 800,013 is 6.2489 and is expected as
        // 6.24.
        c << QString::number(t.value(r, "SUYL").toDouble(), 'f', 2);
        got << c.join('|');
    }
    // SRT2 orders the levels: 1 a job, 2 a brand, 4 a group, 9 everything. The empty group sorts
    // before G0001. The group's 5 jobs bill 1,000,003 less 200,000, which is 800,003, and cost
    // 750,001, which leaves 50,002.
    const QStringList want = {
        U("1||1||A0003|독립상사|1|독1|A-2016-02-006|A201602006|1|10|20|-10|-100.00"),
        U("1||1||A0003|독립상사|2| | |[브랜드계]|1|10|20|-10|-100.00"),
        U("1||2|||독립상사|4| | |[그룹사계]|1|10|20|-10|-100.00"),
        U("1|G0001|1|한빛그룹|A0001|한빛상사|1|빛1|A-2016-02-001|A201602001|1|1000000|700000|300000|30.00"),
        U("1|G0001|1|한빛그룹|A0001|한빛상사|1|빛1|A-2016-02-002|A201602002|1|3|1|2|66.66"),
        U("1|G0001|1|한빛그룹|A0001|한빛상사|2| | |[브랜드계]|2|1000003|700001|300002|30.00"),
        // A negative billing takes the division too: -200,000 over -200,000.
        U("1|G0001|1|한빛그룹|A0001|한빛상사|1|빛2|C-2016-02-003|C201602003|1|-200000|0|-200000|100.00"),
        U("1|G0001|1|한빛그룹|A0001|한빛상사|2| | |[브랜드계]|1|-200000|0|-200000|100.00"),
        U("1|G0001|1|한빛그룹|A0002|한빛화학|1|화1|A-2016-02-004|A201602004|1|0|50000|-50000|-100.00"),
        U("1|G0001|1|한빛그룹|A0002|한빛화학|2| | |[브랜드계]|1|0|50000|-50000|-100.00"),
        U("1|G0001|1|한빛그룹|A0002|한빛화학|1|화2|A-2016-02-005|A201602005|1|0|0|0|0.00"),
        U("1|G0001|1|한빛그룹|A0002|한빛화학|2| | |[브랜드계]|1|0|0|0|0.00"),
        // The greatest advertiser name of the group; the jobs counted, not the brands.
        U("1|G0001|2|한빛그룹||한빛화학|4| | |[그룹사계]|5|800003|750001|50002|6.25"),
        U("2| |3| | | |9| | |[전 체 계]|6|800013|750021|49992|6.24"),
    };
    EXPECT_EQ(got, want);

    struct {
        const char *what;
        std::function<void(TR1041::TFilter &)> set;
        int jobs;
    } cases[] = {
        {"group", [](TR1041::TFilter &f) { f.gucd = "G0001"; }, 5},
        {"type C", [](TR1041::TFilter &f) { f.types = {"C"}; }, 1},
        {"item class", [](TR1041::TFilter &f) { f.jbcd = "02"; }, 0},
        {"billing month", [](TR1041::TFilter &f) { f.basis = U("청구월"); }, 0},
        {"order kind 1", [](TR1041::TFilter &f) { f.upkb = U("1.경쟁"); }, 6},
        {"typed group is bound", [](TR1041::TFilter &f) { f.gucd = "G0001' OR ''='"; }, 0},
    };
    for (const auto &c : cases) {
        TR1041::TFilter f = february();
        c.set(f);
        const LevelReport::TTable one = TR1041::rows(f);
        // The grand total counts the jobs in CNT, so the last row alone tells how many a filter
        // let through.
        EXPECT_EQ(one.value(one.rowCount() - 1, "CNT").toInt(), c.jobs) << c.what;
    }
}

TEST_F(GroupPerformanceTest, ScreenItemClassColoursFooterAndApprovalBoxes)
{
    TTR1041F f;
    f.resize(1700, 560);
    f.show();
    // focusWidget() answers for the active window only; without this the focus checks below would
    // find null.
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.ac_kubn->currentText(), U("정산월"));
    EXPECT_EQ(QApplication::focusWidget(), f.ac_tpcd);
    // The item classes need exactly one ticked type: two refuse and open no look-up.
    tickOnly(f.ac_tpcd, {U("광고제작"), U("CF제작")});
    TestMessages::clear();
    f.ac_jbcd->setFocus();
    // Return in the code box asks for the look-up. With two types ticked the screen must answer
    // with the message instead.
    QTest::keyClick(f.ac_jbcd, Qt::Key_Return);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("JOB No의 구분값이 한개 있어야 합니다.")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    tickOnly(f.ac_tpcd, {U("광고제작")});
    f.ac_jbcd->setText("01");
    TestMessages::clear();
    // With one type ticked, a code that exists is resolved in place: the name is filled in and no
    // message appears.
    QTest::keyClick(f.ac_jbcd, Qt::Key_Return);
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(f.ac_jbnm->text(), U("TV광고"));
    f.ac_jbcd->clear();
    f.ac_jbnm->clear();
    // The group company as a client code.
    f.ac_gucd->setText("G0001");
    f.ac_gucd->setFocus();
    QTest::keyClick(f.ac_gucd, Qt::Key_Return);
    EXPECT_EQ(f.ac_gunm->text(), U("한빛그룹"));
    EXPECT_EQ(QApplication::focusWidget(), f.ProBTN);
    // An empty code means all groups; kept, it would drop A0003's three rows from the fourteen.
    f.ac_gucd->clear();

    f.ac_tpcd->clickItem(0);
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("02");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("02");
    f.ProBTN->click();
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 14);
    // Rows 1 and 2, a brand and a group subtotal, share one colour; row 13 is the grand total.
    EXPECT_EQ(backOf(v, 1, "CGMT"), TfrmRs::style("sumColor2").color);
    EXPECT_EQ(backOf(v, 2, "CGMT"), TfrmRs::style("sumColor2").color);
    EXPECT_EQ(backOf(v, 13, "CGMT"), TfrmRs::style("sumColor3").color);
    EXPECT_NE(backOf(v, 0, "CGMT"), TfrmRs::style("sumColor2").color);
    for (const char *c : {"CGMT", "WJMT", "NASU"})
        EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex(c)).toDouble(), f.table().value(13, c).toDouble()) << c;
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1041F.png")));

    QDir().mkpath(TPaths::reportFolder());
    ASSERT_TRUE(installReport("TR1041FR"));
    // Three titles separated by commas; 팀장, the middle one, serves below as the sign that the
    // boxes were printed.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('08', :p_n, :p_l)", {{":p_n", U("제작")}, {":p_l", U("담당,팀장,본부장")}});
    for (bool boxes : {true, false}) {
        f.CB_kulje->setChecked(boxes);
        int printed = 0;
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            ++printed;
            EXPECT_TRUE(TestSupport::reportFits(rep));
            const TPreparedPage &p = rep.preparedPages().front();
            EXPECT_EQ(p.find("FR_title")->text, U("그룹사별 건별 실적"));
            EXPECT_EQ(p.find("FR_titleSub")->text, U("(정산월: 2016.02~2016.02)"));
            EXPECT_EQ(p.find("FR_kubn")->text, U("제작구분: 전체            수주구분: 전체"));
            EXPECT_TRUE(p.texts().contains(U("[그룹사계]")));
            // The rate prints with its sign: a negative billing's 100, a lone cost's -100.
            EXPECT_TRUE(p.texts().contains("100.00 ")) << p.texts().join('|').toStdString();
            // Whole texts are compared, so "-100.00 " does not satisfy the check for "100.00 "
            // above, nor the other way round.
            EXPECT_TRUE(p.texts().contains("-100.00 "));
            EXPECT_EQ(p.texts().contains(U("팀장")), boxes);
            EXPECT_EQ(p.find("RTS_1") != nullptr, boxes);
            EXPECT_EQ(p.find("RS_0") != nullptr, boxes);
            const QString name = boxes ? QStringLiteral("TR1041FR-boxes") : QStringLiteral("TR1041FR-plain");
            EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile(name + ".pdf"), 150));
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(name + ".png"), 80));
            return true;
        });
        send(f, "PRINT");
        TReport::setOutputHook({});
        EXPECT_EQ(printed, 1) << boxes;
    }
}

// Print and Excel before any search, screen by screen.
TEST_F(GroupPerformanceTest, PrintAndExcelBeforeASearch)
{
    struct {
        const char *screen;
        // The messages expected, in full; an empty list asks for silence, as from TTR1034F on
        // PRINT.
        QStringList print, excel;
    } cases[] = {
        {"TTR1034F", {}, {U("처리할 데이터가 없습니다. 먼저 조회 해 주세요")}},
        {"TTR1038F", {U("먼저 조회를 하셔야 합니다.!!")}, {}},
        {"TTR1040F", {U("먼저 조회를 하셔야 합니다.!!")}, {U("Excel 로 Down Load 할 자료가 존재하지 않습니다.")}},
        // The grid's rows are asked for first, as on every listing screen.
        {"TTR1041F", {U("출력 할 자료가 존재하지 않습니다.")}, {U("Excel 로 Down Load 할 자료가 존재하지 않습니다.")}},
    };
    for (const auto &c : cases) {
        std::unique_ptr<TMsgForm> f(TClassRegistry::instance().Create(QString::fromLatin1(c.screen)));
        ASSERT_NE(f, nullptr) << c.screen;
        int printed = 0;
        TReport::setOutputHook([&](TReport &, TReportOutput) { return ++printed, true; });
        TestMessages::clear();
        send(*f, "PRINT");
        EXPECT_EQ(TestMessages::texts(), c.print) << c.screen;
        TestMessages::clear();
        send(*f, "EXCEL");
        // TTR1038F is sent EXCEL too, but its messages are not compared; the empty list in its row
        // is not an expectation.
        if (QString::fromLatin1(c.screen) != "TTR1038F")
            EXPECT_EQ(TestMessages::texts(), c.excel) << c.screen;
        TReport::setOutputHook({});
        EXPECT_EQ(printed, 0) << c.screen;
    }
}

} // namespace
