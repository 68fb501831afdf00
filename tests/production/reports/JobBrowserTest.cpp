// The job browser: the advertiser, brand and job tree of a month under both month rules,
// jobs loaded when an advertiser opens, the job side with its amounts, rate and four line
// grids, the typed job number, "CANCEL", the job left by typing, the four exports and keys.

#include "core/Main.h"
#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "production/reports/TR1001P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/KeyCases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace ProdTest;
using KeyCases::TExpect;

namespace {

class JobBrowserTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeClient("B0001", "매체사");
        makeClient("C0001", "나래기획");
        makeBrand("A0001", "001", "한빛");
        makeBrand("A0001", "002", "한빛2");  // no job of the month
        makeBrand("A0002", "001", "가람");
        makeBrand("B0001", "001", "매체");
        makeEmployee("100001", "김기획");
        makeEmployee("100002", "이제작", "1000", "1200");
        Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('1000', '1100', '기획1팀')");
        Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('1000', '1200', '제작팀')");
        makeCode("1", "G01", "TV광고");
        makeCode("2", "S01", "15초");
        makeCode("3", "1000", "제작비", "촬영");
        job("G201601001", "A0001", "001", "2016-02-10", 1000000, 300000);
        job("G201601002", "A0001", "009", "2016-01-15", 10, 0);   // a brand without its row
        job("G201602001", "A0001", "001", "2016-01-20", 500000, 600000);
        job("G201601003", "A0002", "001", "", {}, {});
        job("G201601004", "B0001", "001", "2016-01-05", 1, 0);    // not an advertiser
        Db::exec("UPDATE tr110t SET ga_desc = '신제품 영상', ga_jbcd = 'G01', ga_szcd = 'S01', ga_aesb = '100001', "
                 "ga_crsb = '100002', ga_crtm = '1200', ga_jsdt = '2016-02-20' WHERE ga_krno = 'G201601001'");
        Db::exec("UPDATE tr110t SET ga_szcd = 'qqq', ga_sznm = '직접규격' WHERE ga_krno = 'G201602001'");
        // The lines of G201601001: two estimate revisions, outsourcing with and without a
        // vendor, a provisional and a settled provisional line, an advance.
        makeEstimateLine({"G201601001", "0", "1000", "01", 400000});
        makeEstimateLine({"G201601001", "1", "1000", "01", 450000});
        makeSettlementLine({"G201601001", "1000", "01", "C0001", 200000});
        makeSettlementLine({"G201601001", "1000", "02", "C0001", 70000, 0, "부", {}, "*"});
        makeSettlementLine({"G201601001", "1000", "03", "", 5000});
        makeProvisional({"G201601001", "01", "1000", "01", "C0001", "2016-01-12", 90000, "2"});
        makeProvisional({"G201601001", "02", "1000", "02", "C0001", "2016-01-13", 30000, "1"});
        makeAdvance({"G201601001", "1000", "01", "C0001", "2016-01-14", 25000});
        makeEstimateLine({"G201699001", "0", "1000", "01", 777}); // lines of a number without a job
    }
    static void job(const char *krno, const char *clcd, const char *brcd, const QString &cgdt, QVariant cgmt, QVariant wjmt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.brcd = QString::fromLatin1(brcd);
        s.cgdt = cgdt;
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        makeJob(s);
    }
    // The tree as text: one line per node, indented by level.
    static QStringList tree(QTreeWidget *t)
    {
        QStringList out;
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *n, int depth) {
            out << QString(depth * 2, QLatin1Char(' ')) + n->text(0);
            for (int i = 0; i < n->childCount(); ++i)
                walk(n->child(i), depth + 1);
        };
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            walk(t->topLevelItem(i), 0);
        return out;
    }
    static void month(TTR1001F &f, const char *y, const char *m, bool jobMonth = false)
    {
        f.ac_year->setEditText(QString::fromLatin1(y));
        f.ac_mnth->setEditText(QString::fromLatin1(m));
        (jobMonth ? f.CB2 : f.CB1)->setChecked(true);
    }
    static QStringList column(TGridView *v, const char *field)
    {
        QStringList out;
        for (int i = 0; i < v->recordCount(); ++i)
            out << v->displayText(v->recordAt(i), v->columnIndex(QString::fromLatin1(field)));
        return out;
    }
};

TEST_F(JobBrowserTest, TreeOfTheMonthUnderBothRulesAndJobsOnExpanding)
{
    TTR1001F f;
    // Neither box ticked: the billing month.
    f.ac_year->setEditText("2016");
    f.ac_mnth->setEditText("01");
    f.cxButton1->click();
    EXPECT_TRUE(f.CB1->isChecked());
    // Advertisers with a job billed in January, every brand of each; no "B" client.
    EXPECT_EQ(tree(f.TreeView2), (QStringList{"A0001 한빛상사", "  001 한빛", "  002 한빛2"}));
    f.TreeView2->topLevelItem(0)->setExpanded(true);
    // The job of brand 009 has no brand node; February's number billed in January counts.
    EXPECT_EQ(tree(f.TreeView2), (QStringList{"A0001 한빛상사", "  001 한빛", "    G-2016-02-001 job", "  002 한빛2"}));

    // The month and rule are read as the advertiser opens, not as the tree was built.
    f.CB2->setChecked(true);
    EXPECT_FALSE(f.CB1->isChecked());
    f.TreeView2->topLevelItem(0)->setExpanded(false);
    f.TreeView2->topLevelItem(0)->setExpanded(true);
    EXPECT_EQ(tree(f.TreeView2), (QStringList{"A0001 한빛상사", "  001 한빛", "    G-2016-01-001 신제품 영상", "  002 한빛2"}));

    // By the job number's month: every advertiser with a January number.
    f.cxButton1->click();
    EXPECT_EQ(tree(f.TreeView2), (QStringList{"A0001 한빛상사", "  001 한빛", "  002 한빛2", "A0002 가람식품", "  001 가람"}));
    // The advertiser filter.
    f.ac_clcd2->setText("A0002");
    f.cxButton1->click();
    EXPECT_EQ(tree(f.TreeView2), (QStringList{"A0002 가람식품", "  001 가람"}));

    // Refusals and an empty month.
    TestMessages::clear();
    f.ac_clcd2->clear();
    f.ac_mnth->setEditText("03");
    f.cxButton1->click();
    EXPECT_EQ(f.TreeView2->topLevelItemCount(), 0);
    f.ac_mnth->setEditText("");
    f.cxButton1->click();
    f.ac_year->setEditText("");
    f.cxButton1->click();
    EXPECT_EQ(TestMessages::texts(), (QStringList{"조회 하고자 하는 조건의 데이터가 없습니다", "월이 없습니다.", "년도가 없습니다."}));
}

TEST_F(JobBrowserTest, PickedJobFillsTheSideAndItsFourGrids)
{
    TTR1001F f;
    month(f, "2016", "01", true);
    f.cxButton1->click();
    f.TreeView2->topLevelItem(0)->setExpanded(true);
    QTreeWidgetItem *job = f.TreeView2->topLevelItem(0)->child(0)->child(0);
    f.TreeView2Click(job);
    EXPECT_EQ(f.loadedJob(), "G201601001");
    EXPECT_EQ(QStringList({f.ac_tpcd2->currentText(), f.ac_year2->currentText(), f.ac_mnth2->currentText(), f.ac_srno2->text()}),
              (QStringList{"G", "2016", "01", "001"}));
    EXPECT_EQ(QStringList({f.ac_clnm->text(), f.ac_brnm->text(), f.ac_desc->text(), f.ac_jbnm->text(), f.ac_sznm->text(),
                           f.ac_aenm->text(), f.ac_aetm->text(), f.ac_crnm->text(), f.ac_crtm->text(), f.ac_pdnm->text(),
                           f.ac_cgdt->text(), f.ac_jsdt->text()}),
              (QStringList{"한빛상사", "한빛", "신제품 영상", "TV광고", "15초", "김기획", "기획1팀", "이제작", "제작팀", "", "2016-02-10",
                           "2016-02-20"}));
    EXPECT_EQ(f.t_cgmt->value(), 1000000);
    EXPECT_EQ(f.t_wjmt->value(), 300000);
    EXPECT_EQ(f.t_nasu->value(), 700000);
    EXPECT_EQ(f.t_youl->value(), 70);
    EXPECT_EQ(f.t_nasu->text(), "700,000");

    // Estimate lines of every revision; outsourcing with a vendor only, marked by origin.
    EXPECT_EQ(column(f.View1, "AMNT"), (QStringList{"400,000", "450,000"}));
    EXPECT_EQ(column(f.View1, "HMNM"), (QStringList{"촬영", "촬영"}));
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("AMNT")).toDouble(), 850000);
    EXPECT_EQ(column(f.View2, "TNO"), (QStringList{"01", "02"}));
    EXPECT_EQ(column(f.View2, "KUBN"), (QStringList{"", "가지급"}));
    EXPECT_EQ(column(f.View2, "WJNM"), (QStringList{"나래기획", "나래기획"}));
    EXPECT_EQ(f.View2->footerValue(f.View2->columnIndex("AMNT")).toDouble(), 270000);
    EXPECT_EQ(column(f.View3, "KUBN"), (QStringList{"가지급", "정  산"}));
    EXPECT_EQ(f.View3->footerValue(f.View3->columnIndex("CLMT")).toDouble(), 120000);
    EXPECT_EQ(column(f.View4, "CLNM"), QStringList{"나래기획"});
    EXPECT_EQ(column(f.View4, "AMNT"), QStringList{"25,000"});

    f.resize(1500, 900);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1001F.png")));

    // A typed number opens its job; a short one is refused; one without a job empties the
    // side and shows the lines that carry it.
    f.ac_srno2->setText("001");
    f.ac_mnth2->setEditText("02");
    EXPECT_EQ(f.View1->rowCount(), 0); // the boxes left the job shown
    f.sr_code->click();
    EXPECT_EQ(f.ac_sznm->text(), "직접규격");
    EXPECT_EQ(f.t_youl->value(), -20);
    EXPECT_EQ(f.t_youl->text(), "-20");
    TestMessages::clear();
    f.ac_srno2->setText("01");
    f.sr_code->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"Job No를 확인해 주세요.!"});
    EXPECT_EQ(f.loadedJob(), "");
    f.ac_mnth2->setEditText("99");
    f.ac_srno2->setText("001");
    f.sr_code->click();
    EXPECT_EQ(f.ac_clnm->text(), "");
    EXPECT_EQ(f.t_cgmt->value(), 0);
    EXPECT_EQ(column(f.View1, "AMNT"), QStringList{"777"});
}

TEST_F(JobBrowserTest, RateOfTheInternalAmount)
{
    struct Case {
        double cgmt, wjmt, nasu, youl;
    };
    // Not rounded: a third stays a third; nothing positive billed gives 0.
    for (const Case &c : {Case{1000, 300, 700, 70}, Case{500, 600, -100, -20}, Case{3, 2, 1, 100.0 / 3}, Case{0, 100, -100, 0},
                          Case{-100, 0, -100, 0}}) {
        TR1001::TJobSide s;
        s.cgmt = c.cgmt;
        s.wjmt = c.wjmt;
        EXPECT_EQ(s.nasu(), c.nasu) << c.cgmt;
        EXPECT_DOUBLE_EQ(s.youl(), c.youl) << c.cgmt;
    }
}

TEST_F(JobBrowserTest, CancelKeepsAdvertiserTreeAndGridsAndEmptiesTheRest)
{
    TTR1001F f;
    month(f, "2016", "01", true);
    // The advertiser as the look-up answers it.
    TValueList answer;
    answer.setValues("CLCD", "A0001");
    answer.setValues("CLNM", "한빛상사");
    f.ReceiveMsg("VCLCD0", answer);
    f.cxButton1->click();
    f.TreeView2->topLevelItem(0)->setExpanded(true);
    f.TreeView2Click(f.TreeView2->topLevelItem(0)->child(0)->child(0));
    send(f, "CANCEL");
    EXPECT_EQ(f.ac_clcd2->text(), "A0001");
    EXPECT_EQ(f.ac_clnm2->text(), "한빛상사");
    EXPECT_EQ(f.TreeView2->topLevelItemCount(), 1);
    EXPECT_EQ(f.View1->rowCount(), 2);
    EXPECT_EQ(f.View4->rowCount(), 1);
    for (QComboBox *c : {f.ac_year, f.ac_mnth, f.ac_tpcd2, f.ac_year2, f.ac_mnth2})
        EXPECT_EQ(c->currentText(), "") << c->objectName().toStdString();
    for (QLineEdit *e : {f.ac_srno2, f.ac_clnm, f.ac_desc, f.ac_aenm, f.ac_cgdt})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    EXPECT_FALSE(f.CB1->isChecked() || f.CB2->isChecked());
    EXPECT_EQ(f.t_cgmt->value(), 0);
    EXPECT_EQ(f.t_youl->text(), "");
}

TEST_F(JobBrowserTest, ExportsEachGridWithRowsAndOffersCancelAndExcel)
{
    TTR1001F f;
    f.ac_tpcd2->setEditText("G");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("01");
    f.ac_srno2->setText("001");
    f.sr_code->click();
    Db::exec("DELETE FROM tr170t");
    f.sr_code->click(); // no advance lines now
    const QDir folder(TExcelFiles::privateFolder());
    const QStringList before = folder.entryList({"*.xlsx"}, QDir::Files);
    send(f, "EXCEL");
    QStringList made = folder.entryList({"*.xlsx"}, QDir::Files);
    for (const QString &b : before)
        made.removeAll(b);
    made.sort();
    ASSERT_EQ(made.size(), 3);
    for (const char *title : {"가지급 현황", "견적서 현황", "정산서 현황"})
        EXPECT_EQ(made.filter(QString::fromUtf8(title)).size(), 1) << title;
    const QString file = folder.filePath(made.filter("정산서 현황").value(0));
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "rows = [[c.value for c in r] for r in ws.iter_rows()]\n"
                                                   "print(json.dumps({'title': rows[0][0], 'head': rows[1][7], 'n': len(rows),"
                                                   " 'vendor': rows[2][9]}, default=str))\n",
                                                   {file});
    EXPECT_EQ(o["title"].toString(), "정산서 현황");
    EXPECT_EQ(o["head"].toString(), "금액");
    EXPECT_EQ(o["vendor"].toString(), "나래기획");
    EXPECT_EQ(o["n"].toInt(), 2 + 2 + 1); // title, captions, two lines, the count and sum row

    TestMessages::clear();
    send(f, "BTNREFRESH");
    QList<int> flags;
    for (int b = 0; b < 6; ++b)
        flags << TMbtn::vGet(b);
    EXPECT_EQ(flags, (QList<int>{0, 0, 1, 0, 0, 1})); // cancel and Excel only
    send(f, "PRINT"); // not offered: nothing happens
    EXPECT_TRUE(TestMessages::texts().isEmpty());
}

TEST_F(JobBrowserTest, KeysOfTheMonthBoxesAndTheJobNumber)
{
    TTR1001F f;
    KeyCases::run(&f, {
                          {"CB1", Qt::Key_F1, TExpect::Ticked, "ac_clcd2"},
                          {"CB1", Qt::Key_Return, TExpect::Focus, "ac_clcd2"},
                          {"CB2", Qt::Key_F1, TExpect::Ticked, "ac_clcd2"},
                          {"CB1", Qt::Key_Return, TExpect::Focus, "CB2"}, // F1 on CB2 unticked it
                          {"CB1", Qt::Key_F1, TExpect::Unticked, "CB1", true},
                          {"ac_srno2", Qt::Key_Return, TExpect::Focus, "sr_code"},
                          {"ac_year2", Qt::Key_PageDown, TExpect::List},
                      });
    EXPECT_FALSE(f.CB1->isChecked() && f.CB2->isChecked());
    // Entered empty, the job boxes take "G", this year and this month.
    f.ac_tpcd2->setFocus();
    EXPECT_EQ(f.ac_tpcd2->currentText(), "G");
}

} // namespace
