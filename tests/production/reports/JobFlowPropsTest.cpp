// One job's flow from billing to settlement (job list, line members, VAT of the whole
// billing, signs, failures shown) and the props inquiry (conditions, photos in the grid
// and enlarged, the register's printout, the photo workbook of the maintenance login).

#include "core/ClassRegistry.h"
#include "core/MenuTree.h"
#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1032P.h"
#include "production/reports/TR1033P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Checks two inquiries against a database filled per test: the flow of one job from billing to
// settlement, and the props list with its photos. The fixture's helpers write jobs, billing lines
// and props straight into the tables. Some tests then call the query functions under TR1032,
// TR1033 and Props directly, while others drive the TTR1032F and TTR1033F screens by setting
// boxes, clicking and sending commands. Messages are read back through TestMessages, which is
// cleared before a step whose exact texts matter. Printouts are caught by an output hook that has
// to be taken off again.
class JobFlowPropsTest : public ProdDbTest
{
protected:
    // The base SetUp runs first because the rows after it go into the database. These are the
    // names the tests expect back: client A0001 for billing, C0001 as vendor, and for code 1000
    // the second text, which the line list shows as HMNM.
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("C", U("전파"));
        makeType("G", U("인쇄"), "02");
        makeClient("A0001", U("한빛상사"));
        makeClient("C0001", U("나래인쇄"));
        makeBrand("A0001", "001", U("한빛"));
        makeCode("3", "1000", U("촬영"), U("촬영비"));
    }
    // Only the number and the billed amount vary. The rest keeps the defaults of TJobSpec, and the
    // tests rely on them: a job made here lists with the client and brand names entered in SetUp.
    static void job(const char *krno, QVariant cgmt = {})
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.cgmt = cgmt;
        makeJob(s);
    }
    static void billingLine(const char *krno, const char *ilno, double cgmt, double cgvt)
    {
        Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_desc, cg_cgmt, cg_cgvt, cg_cgcd) VALUES (:p_k, '0', :p_i, 'bill', :p_m, :p_v, 'A0001')",
                 {{":p_k", QString::fromLatin1(krno)}, {":p_i", QString::fromLatin1(ilno)}, {":p_m", cgmt}, {":p_v", cgvt}});
    }
    // Flattens one row into texts so that it can be compared as a list in a fixed field order.
    // Doubles are written without decimals because the default format would turn 1000007 into an
    // exponent; this also rounds, so a fraction in an amount would not show here.
    static QStringList cells(const LevelReport::TTable &t, int r)
    {
        QStringList out;
        for (const char *f : {"SRT", "KUBN", "KRNO", "HMNM", "HMNO", "GNNM", "AMNT", "VAMT", "WJNM"}) {
            const QVariant v = t.value(r, QString::fromLatin1(f));
            out << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 0) : v.toString().trimmed());
        }
        return out;
    }
    // Encodes a one-colour picture in memory. The size matters more than the colour: 80 by 60 is
    // landscape, 60 by 90 is portrait, and the enlarged photo is checked against a different side
    // of its box for each.
    static QByteArray jpeg(Qt::GlobalColor colour, int w = 80, int h = 60)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG");
        return out;
    }
    // The entry date is built from the month, so yymm must have six digits: "201601" gives
    // "2016-01-02". An empty photo is stored as a null value rather than as zero bytes. Quantity
    // and amount are the same for each prop.
    static void prop(const char *yymm, const char *ilno, const char *krno, const char *ondt, const QByteArray &photo, const char *pumk = "의자")
    {
        Db::exec("INSERT INTO tr1102t (ga_yymm, ga_ilno, ga_krno, ga_indt, ga_ondt, ga_sura, ga_amnt, ga_pumk, ga_phot) "
                 "VALUES (:p_y, :p_i, :p_k, :p_d, :p_o, 1, 120000, :p_p, :p_ph)",
                 {{":p_y", QString::fromLatin1(yymm)}, {":p_i", QString::fromLatin1(ilno)}, {":p_k", QString::fromLatin1(krno)},
                  {":p_d", QString::fromLatin1(yymm).left(4) + "-" + QString::fromLatin1(yymm).mid(4) + "-02"},
                  {":p_o", orNull(QString::fromLatin1(ondt))}, {":p_p", U(pumk)}, {":p_ph", photo.isEmpty() ? QVariant() : QVariant(photo)}});
    }
};

TEST_F(JobFlowPropsTest, JobListByTypeYearAndMonth)
{
    // Inserted out of order so that sorting by number shows. Type "T" takes in both C and G, and
    // G201501001 must drop out by its year.
    for (const char *k : {"G201601002", "C201601001", "C201602001", "G201501001"})
        job(k, 1000);
    // The value that the GJMT check at the end of this test reads back.
    Db::exec("UPDATE tr110t SET ga_gjm3 = 1200 WHERE ga_krno = 'C201601001'");
    auto krnos = [](const LevelReport::TTable &t) {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "KRNO").toString();
        return out;
    };
    EXPECT_EQ(krnos(TR1032::jobs({"T", "2016", ""})), (QStringList{"C201601001", "C201602001", "G201601002"}));
    EXPECT_EQ(krnos(TR1032::jobs({"C", "2016", "01"})), QStringList{"C201601001"});
    EXPECT_EQ(krnos(TR1032::jobs({"G", "2016", "02"})), QStringList{});
    const LevelReport::TTable t = TR1032::jobs({"C", "2016", "01"});
    EXPECT_EQ(t.value(0, "JOB_NO").toString(), "C-2016-01-001");
    EXPECT_EQ(t.value(0, "AD_CLNM").toString(), U("한빛상사"));
    EXPECT_EQ(t.value(0, "BR_BRNM").toString(), U("한빛"));
    EXPECT_DOUBLE_EQ(t.value(0, "GJMT").toDouble(), 1200);
}

TEST_F(JobFlowPropsTest, JobLinesMembersSignsAndWholeBillingVat)
{
    job("C201601001", 1000007);
    // The second line goes in first; the list must still put 0001 before 0002. Together the two
    // come to 1,000,007 with VAT of 100,001, the same figures the single row of the whole billing
    // has to reach.
    billingLine("C201601001", "0002", 600000, 60000);
    billingLine("C201601001", "0001", 400007, 40001);
    // The mark "원" turns the sign: this advance comes out as -50,000 with VAT of -5,000, while the
    // next one, without the mark, stays at +70,000.
    makeAdvance({"C201601001", "1000", "02", "C0001", "2016-01-10", 50000, 5000, U("원")});
    makeAdvance({"C201601001", "1000", "01", "C0001", "2016-01-10", 70000, 7000});
    makeProvisional({"C201601001", "01", "1000", "01"});
    makeProvisional({"C201601001", "02", "1000", "02", "200001", "2016-01-10", 0, "2"}); // not a settlement row
    // Limited to kind '1', the kind that appears in the list. The row expected below carries these
    // 80,000 and 8,000, so the list reads ga_jsmt and ga_vamt for provisional settlements.
    Db::exec("UPDATE tr160t SET ga_jsmt = 80000, ga_vamt = 8000, ga_vtkb = '부' WHERE ga_kubn = '1'");
    makeSettlementLine({"C201601001", "1000", "01", "C0001", 300000, 30000, U("원")});
    // Sorted by stage (1 billing, 2 advance, 3 provisional settlement, 4 settlement) and by line
    // number within a stage.
    const QList<QStringList> want = {
        {"1", U("청구"), "C-2016-01-001", "", "0001", "bill", "400007", "40001", U("한빛상사")},
        {"1", U("청구"), "C-2016-01-001", "", "0002", "bill", "600000", "60000", U("한빛상사")},
        {"2", U("선지급"), "C-2016-01-001", U("촬영비"), "01", "advance", "70000", "7000", U("나래인쇄")},
        {"2", U("선지급"), "C-2016-01-001", U("촬영비"), "02", "advance", "-50000", "-5000", U("나래인쇄")},
        {"3", U("가지급정산"), "C-2016-01-001", U("촬영비"), "01", "provisional", "80000", "8000", ""},
        {"4", U("정산"), "C-2016-01-001", U("촬영비"), "01", "line", "-300000", "-30000", U("나래인쇄")},
    };
    // With false the billing is listed line by line as recorded in tr121t; with true it is a
    // single row made from the job's own billed amount.
    const LevelReport::TTable t = TR1032::lines("C201601001", false);
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(cells(t, r), want[r]) << r;

    // The whole billing: one row with 10 % VAT to the won by the money rule (100,000.7 gives
    // 100,001); a job billed 0 has no billing row.
    const LevelReport::TTable whole = TR1032::lines("C201601001", true);
    // One billing row in place of two, with the other four rows unchanged: 1 + 2 + 1 + 1.
    ASSERT_EQ(whole.rowCount(), 5);
    EXPECT_EQ(cells(whole, 0), (QStringList{"1", U("청구"), "C-2016-01-001", "", "01", "job", "1000007", "100001", U("한빛상사")}));
    job("C201601002", 0);
    EXPECT_EQ(TR1032::lines("C201601002", true).rowCount(), 0);
    // Halves go away from zero, on both sides: 1,000,005 gives 100,000.5 and so 100,001, and its
    // negative gives -100,001. Rounding halves to even would give 100,000 there. 1,000,004 gives
    // 100,000.4 and falls to 100,000.
    const struct {
        double billed, vat;
    } vats[] = {{1000005, 100001}, {1000004, 100000}, {-1000005, -100001}, {15, 2}};
    for (const auto &v : vats) {
        // The same job is billed anew on each turn. It has no other lines, so row 0 is its billing
        // row.
        Db::exec("UPDATE tr110t SET ga_cgmt = :p_m WHERE ga_krno = 'C201601002'", {{":p_m", v.billed}});
        EXPECT_DOUBLE_EQ(TR1032::lines("C201601002", true).value(0, "VAMT").toDouble(), v.vat) << v.billed;
    }
}

TEST_F(JobFlowPropsTest, JobFlowScreenClicksColoursNoticesAndFailures)
{
    // The first job gets three lines, the second none; the clicks on the job list below depend on
    // that difference and on the order by number.
    job("C201601001", 1000007);
    job("C201601002", 500000);
    billingLine("C201601001", "0001", 1000007, 100001);
    makeProvisional({"C201601001", "01", "1000", "01"});
    Db::exec("UPDATE tr160t SET ga_jsmt = 80000, ga_vamt = 8000");
    makeSettlementLine({"C201601001", "1000", "01", "C0001", 300000, 30000, U("원")});
    TTR1032F f;
    f.resize(1300, 640);
    f.show();
    // Focus is only reported for a widget in the active window, so the form is shown and activated
    // before the first focus check.
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.ac_tpcd);
    EXPECT_EQ(f.ac_tpcd->currentText(), "T");
    f.ac_year->setEditText("16");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회 년도가 부족 합니다")});
    // Enter in the year lists at once and moves on.
    f.ac_year->setEditText("2016");
    // An empty month lists the whole year, which is why both jobs are expected.
    f.ac_mnth->setEditText("");
    f.ac_year->setFocus();
    QTest::keyClick(f.ac_year, Qt::Key_Return);
    ASSERT_EQ(f.View2->rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f.ac_mnth);
    // A job billed 1,000,007 shows its billed amount; an estimate of 0 stays empty.
    EXPECT_EQ(f.View2->displayText(0, f.View2->columnIndex("CGMT")), "1,000,007");
    EXPECT_EQ(f.View2->displayText(0, f.View2->columnIndex("GJMT")), "");

    f.View2->cellClicked(0, 1);
    // Billing, provisional settlement and settlement, in that order. The settlement is last and
    // negative because of its "원" mark.
    ASSERT_EQ(f.View1->rowCount(), 3);
    EXPECT_EQ(f.View1->displayText(2, f.View1->columnIndex("AMNT")), "-300,000");
    // Asks the model behind the grid for the cell's background, so the colour is checked as data
    // and does not depend on painting.
    auto back = [&f](int r) {
        QAbstractItemModel *m = f.View1->tableView()->model();
        return m->data(m->index(r, f.View1->columnIndex("AMNT")), Qt::BackgroundRole).value<QBrush>().color();
    };
    // The colour follows the stage of the row: the billing row has sumColor2 and the provisional
    // settlement sumColor3.
    EXPECT_EQ(back(0), TfrmRs::style("sumColor2").color);
    EXPECT_EQ(back(1), TfrmRs::style("sumColor3").color);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1032F.png")));
    // Another job replaces the lines (none: the notice); listing again keeps them.
    TestMessages::clear();
    // This job is billed 500,000 but has no line in tr121t. That it shows no rows means the screen
    // lists the recorded billing lines here, not the whole billing.
    f.View2->cellClicked(1, 1);
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회결과가 없습니다.")});
    f.View2->cellClicked(0, 1);
    f.ac_mnth->setEditText("02");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(f.View2->rowCount(), 0);
    // The month read as a number: "1" is January's "01"; a month outside the year is refused.
    f.ac_mnth->setEditText("01");
    f.ProBTN->click();
    // Kept as a count to compare with, after making sure it is not zero; otherwise "1" and "01"
    // could agree by both finding nothing.
    const int january = f.View2->rowCount();
    EXPECT_GT(january, 0);
    f.ac_mnth->setEditText("1");
    f.ProBTN->click();
    EXPECT_EQ(f.View2->rowCount(), january);
    TestMessages::clear();
    f.ac_mnth->setEditText("13");
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회년월을 확인해 주세요.")});
    // A refused search is a search: neither the jobs nor the lines of the one before stay.
    EXPECT_EQ(f.View2->rowCount(), 0);
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.ac_mnth->setEditText("01");
    f.ProBTN->click();
    f.View2->cellClicked(0, 1);
    ASSERT_EQ(f.View1->rowCount(), 3);
    f.ac_mnth->setEditText("02");
    TestMessages::clear();
    f.ProBTN->click();
    // February is a valid month without jobs. Such a search empties the job list but leaves the
    // lines of the job picked before, unlike the refused month 13 above, which clears both grids.
    EXPECT_EQ(f.View1->rowCount(), 3);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회결과가 없습니다.")});
    // PRINT does nothing; the export needs lines.
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::texts().isEmpty());

    // A failed read shows its error, never the empty-result notice.
    f.ac_mnth->setEditText("01");
    // The jobs are listed before the table is dropped, so that the failure falls on reading the
    // lines and not on the search.
    f.ProBTN->click();
    Db::exec("DROP TABLE tr121t");
    TestMessages::clear();
    f.View2->cellClicked(0, 1);
    // Exactly one message: the error must not be followed by a second notice about an empty
    // result.
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().front().startsWith(U("처리실패."))) << TestMessages::texts().front().toStdString();
    EXPECT_FALSE(TestMessages::contains(U("조회결과가 없습니다.")));
}

TEST_F(JobFlowPropsTest, PropsConditionsFromTheBoxes)
{
    // The result says whether any condition is left. January 2016 without an end is dropped in
    // both the first and the fourth case, but the fourth still has its client and so is accepted.
    // In the last case "0" is no month, so that range does not count either.
    const struct {
        const char *styy, *stmm, *enyy, *enmm, *onyy, *onmm, *ofyy, *ofmm, *clcd;
        bool ok;
        const char *yymmFrom, *ondtFrom, *ondtTo;
    } cases[] = {
        {"2016", "01", "", "", "", "", "", "", "", false, "", "", ""}, // a half range is dropped
        {"2016", "01", "2016", "03", "", "", "", "", "", true, "201601", "", ""},
        {"", "", "", "", "2016", "02", "2016", "02", "", true, "", "2016-02-01", "2016-02-31"},
        {"2016", "01", "", "", "", "", "", "", "A0001", true, "", "", ""},
        {"", "", "", "", "2016", "0", "2016", "02", "", false, "", "", ""},
    };
    for (const auto &c : cases) {
        // A fresh filter for each case, so an empty field means that the call left it empty and
        // not that an earlier case did.
        Props::TFilter f;
        EXPECT_EQ(TR1033::filter(c.styy, c.stmm, c.enyy, c.enmm, c.onyy, c.onmm, c.ofyy, c.ofmm, c.clcd, &f), c.ok) << c.styy << c.onmm;
        EXPECT_EQ(f.yymmFrom, c.yymmFrom);
        EXPECT_EQ(f.ondtFrom, c.ondtFrom);
        EXPECT_EQ(f.ondtTo, c.ondtTo);
    }
    // One query for the register's month and for the inquiry's ranges: by number alone,
    // highest first, months side by side.
    job("C201601001");
    job("C201601002");
    // The client belongs to the job, not to the prop. Moving this job to A0002 is what lets the
    // client condition find its single prop, 201602002.
    Db::exec("UPDATE tr110t SET ga_clcd = 'A0002' WHERE ga_krno = 'C201601002'");
    prop("201601", "002", "C201601001", "2016-02-28", {});
    prop("201602", "002", "C201601002", "2016-02-01", {});
    prop("201602", "001", "C201601001", "2016-03-01", {});
    // Without a date, so a range of dates must not find it; its month 201603 also lies past the
    // range of months asked for below.
    prop("201603", "003", "C201601001", "", {});
    auto keys = [](QSqlQuery q) {
        QStringList out;
        while (q.next())
            out << q.value("PKEY").toString();
        return out;
    };
    // The number decides before the month: both props numbered 002 come first, January ahead of
    // February, and then 201602001.
    EXPECT_EQ(keys(Props::List({"201601", "201602", {}, {}, {}})), (QStringList{"201601002", "201602002", "201602001"}));
    EXPECT_EQ(keys(Props::List({{}, {}, "2016-02-01", "2016-02-31", {}})), (QStringList{"201601002", "201602002"}));
    EXPECT_EQ(keys(Props::List({{}, {}, {}, {}, "A0002"})), QStringList{"201602002"});
    EXPECT_EQ(keys(Props::List("201602", {})), (QStringList{"201602002", "201602001"}));
}

TEST_F(JobFlowPropsTest, PropsScreenPhotosPrintAndMessages)
{
    job("C201601001");
    prop("201601", "002", "C201601001", "2016-01-10", jpeg(Qt::red), "의자");
    prop("201601", "001", "C201601001", "2016-01-11", {}, "소파");
    prop("201602", "001", "C201601001", "2016-02-11", jpeg(Qt::blue, 60, 90), "탁자");
    installReport("TR112FR");
    TTR1033F f;
    f.resize(1400, 520);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.ac_year);
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("먼저 조회를 해 주세요")});
    // Emptied one by one because the notice about missing conditions needs a search with nothing
    // in any of the period boxes.
    for (QComboBox *c : {f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2})
        c->setEditText("");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회조건이 없습니다.")});
    f.ac_year->setEditText("2017");
    f.ac_mnth->setEditText("01");
    f.ac_year2->setEditText("2017");
    f.ac_mnth2->setEditText("12");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회 조건의 데이터가 없습니다.")});
    // A period typed into that holds no month is refused, not left out unseen.
    f.ac_year->setEditText("2016");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("13");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회년월을 확인해 주세요.")});
    // One-digit months read as their months.
    f.ac_mnth->setEditText("1");
    f.ac_mnth2->setEditText("12");
    f.ProBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 3);
    f.ac_mnth->setEditText("01");
    f.ProBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 3);
    // The highest number comes first, so row 0 is prop 002, one that has a photo.
    EXPECT_EQ(f.View1->value(0, "PKEY").toString(), "201601002");
    // Finds a row by its key so that the clicks below do not depend on the sort order. Gives -1
    // when the key is not listed.
    auto recordOf = [&f](const char *key) {
        for (int r = 0; r < f.View1->rowCount(); ++r)
            if (f.View1->value(r, "PKEY").toString() == QLatin1String(key))
                return r;
        return -1;
    };
    // The photo enlarged beside the grid, proportions kept; a prop without one leaves the box empty.
    f.View1->cellClicked(0, 1);
    ASSERT_FALSE(f.cxImage1->pixmap().isNull());
    // A landscape photo is limited by the width of the box; the portrait one further down is
    // limited by its height.
    EXPECT_EQ(f.cxImage1->pixmap().width(), f.cxImage1->contentsRect().width());
    // Clicked between two props with photos, so a picture left over from the row before would be
    // noticed.
    f.View1->cellClicked(recordOf("201601001"), 1);
    EXPECT_TRUE(f.cxImage1->pixmap().isNull());
    f.View1->cellClicked(recordOf("201602001"), 1);
    ASSERT_FALSE(f.cxImage1->pixmap().isNull());
    EXPECT_EQ(f.cxImage1->pixmap().height(), f.cxImage1->contentsRect().height());
    f.resize(2100, 520); // wide enough for the photo column at the end of the row
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1033F.png")));

    int shown = 0;
    // The hook takes the prepared report in place of the normal output. It holds references to
    // locals of this test, so it is removed right after PRINT; left in place, a later printout
    // would call it with those locals gone.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, U("제작 소품 현황"));
        EXPECT_TRUE(p.texts().contains(U("탁자")));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1033_TR112FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
    // The toolbar's export takes the grid with its photo column as any grid.
    TestMessages::clear();
    send(f, "EXCEL");
    EXPECT_FALSE(TestMessages::contains(U("실패"))) << TestMessages::texts().join("|").toStdString();
}

// A refused period is a search: the props and the photo of the search before go with it.
TEST_F(JobFlowPropsTest, PropsScreenLetsGoOfItsRowsOnARefusedPeriod)
{
    job("C201601001");
    prop("201601", "001", "C201601001", "2016-01-10", jpeg(Qt::red), "의자");
    TTR1033F f;
    f.show();
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("01");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("12");
    f.ProBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 1);
    // The photo is opened first so that its absence after the refused search means something.
    f.View1->cellClicked(0, 1);
    ASSERT_FALSE(f.cxImage1->pixmap().isNull());
    f.ac_mnth2->setEditText("13");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회년월을 확인해 주세요.")});
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_TRUE(f.cxImage1->pixmap().isNull());
    TestMessages::clear();
    // After a refused period the screen answers PRINT as it does before the first search.
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("먼저 조회를 해 주세요")});
}

// The printout is the list the screen shows, as often as it is asked for: a prop saved
// since the search is not on it, and a second PRINT has the rows of the first.
TEST_F(JobFlowPropsTest, PropsPrintoutIsTheListShownEachTime)
{
    job("C201601001");
    prop("201601", "001", "C201601001", "2016-01-10", jpeg(Qt::red), "의자");
    installReport("TR112FR");
    TTR1033F f;
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("01");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("12");
    f.ProBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 1);
    // Saved after the search and within the period asked for, so a printout that read the table
    // again would have two rows.
    prop("201601", "002", "C201601001", "2016-01-11", {}, "탁자");
    QList<int> printed;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        const TReportDataSet *d = rep.dataSet("FRDSTR");
        // -1 marks a report without the data set, to tell it from one that is there but has no
        // rows.
        printed << (d ? int(d->rows.size()) : -1);
        EXPECT_FALSE(rep.preparedPages().front().texts().contains(U("탁자")));
        return true;
    });
    send(f, "PRINT");
    send(f, "PRINT");
    TReport::setOutputHook({});
    // Two entries show that each PRINT reached the output, and the equal counts that the first one
    // did not use up the rows.
    EXPECT_EQ(printed, QList<int>({1, 1}));
}

TEST_F(JobFlowPropsTest, PhotoWorkbookForTheMaintenanceLoginOnly)
{
    job("C201601001");
    // Number 002 has the photo and is listed above 001, so its picture and text belong in the
    // first data row of the workbook.
    prop("201601", "002", "C201601001", "2016-01-10", jpeg(Qt::red), "의자\r\n등받이");
    prop("201601", "001", "C201601001", "2016-01-11", {}, "소파");
    TConfigFile::setValue("install", "maintenanceuserid", "maint");
    // Goes from the menu number to the class name and lets the registry create the form, the way
    // the menu opens it.
    const QString cls = MenuTree::dispatchTarget(1033).className;
    ASSERT_EQ(cls, "TTR1033F");
    // Opened as the user would: as another user, as the maintenance login, and as an account
    // that only carries the maintenance login's identifier.
    const struct {
        const char *user;
        bool maintenance;
    } users[] = {{"200001", false}, {"maint", true}, {"maint", false}};
    for (const auto &u : users) {
        loginOrdinary(QString::fromLatin1(u.user));
        // Set after the login, which the loop repeats for each user, so the last case is again an
        // ordinary account although its name is the same.
        if (u.maintenance)
            PublicVar().SessionLoginKind = TLoginKind::Maintenance;
        std::unique_ptr<TMsgForm> form(TClassRegistry::instance().Create(cls));
        auto *f = qobject_cast<TTR1033F *>(form.get());
        ASSERT_TRUE(f);
        // isVisible() is false for a button while its form is hidden, so without show() the
        // maintenance case could not pass.
        f->show();
        EXPECT_EQ(f->ExcelBTN->isVisible(), u.maintenance) << u.user << " " << u.maintenance;
    }
    TTR1033F f;
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("01");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("01");
    f.ProBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 2);
    std::unique_ptr<TWorkbook> book = f.photoWorkbook();
    ASSERT_TRUE(book);
    // Two props are listed but only one has a photo; the other must not add a picture.
    EXPECT_EQ(book->activeSheet()->pictureCount(), 1);
    const QString file = TestSupport::grabFile("TR1033_photos.xlsx");
    QString error;
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    // Reads back the header row, its fill, the item text of row 2 found through its caption, and
    // each picture's anchor as a row and column pair. If the anchors found and the media files
    // differ in number, the list is emptied, so the size check below fails instead of comparing a
    // partial result.
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, re, zipfile, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        // The pictures and their anchors as the file holds them (openpyxl reads pictures only with Pillow).
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "media = [n for n in z.namelist() if n.startswith('xl/media/')]\n"
        "drawing = ''.join(z.read(n).decode() for n in z.namelist() if n.startswith('xl/drawings/drawing'))\n"
        "images = [[int(r), int(c)] for c, r in re.findall(r'<xdr:from><xdr:col>(\\d+)</xdr:col><xdr:colOff>-?\\d+</xdr:colOff><xdr:row>(\\d+)</xdr:row>', drawing)]\n"
        "images = images if len(images) == len(media) else []\n"
        "print(json.dumps({'header': [c.value for c in ws[1]], 'fill': ws['A1'].fill.fgColor.rgb,\n"
        "  'pumk': ws.cell(row=2, column=[c.value for c in ws[1]].index('품목') + 1).value,\n"
        "  'images': images}))\n",
        {file});
    const QJsonArray header = o.value("header").toArray();
    ASSERT_GE(header.size(), 17);
    EXPECT_EQ(header.at(0).toString(), U("년"));
    EXPECT_EQ(header.last().toString(), U("사진"));
    EXPECT_TRUE(o.value("fill").toString().endsWith("C0C0C0")) << o.value("fill").toString().toStdString();
    EXPECT_EQ(o.value("pumk").toString(), U("의자\n등받이")); // carriage returns removed
    const QJsonArray images = o.value("images").toArray();
    ASSERT_EQ(images.size(), 1);
    // Anchors count from 0, so row 1 is the sheet's second row, just below the header, and the
    // last column is the header's size less one.
    EXPECT_EQ(images.at(0).toArray().at(0).toInt(), 1);                   // the first data row
    EXPECT_EQ(images.at(0).toArray().at(1).toInt(), header.size() - 1);   // in the photo column
}

} // namespace
