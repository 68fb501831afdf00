// The project check sheet: job, advertiser and total rows under the three month bases, the
// type, order-class and brand filters, the footer against the total row, and the printout.

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1007P.h"
#include "tests/production/ProductionFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Checks the check sheet from its query up to its printout. Five jobs with differing billing,
// settlement and number months go through TR1007::rows() with filters from filter(), and row()
// flattens the result for comparison. The last test takes one TTR1007F through refused actions, a
// search, a print and an empty search, in that order. Its steps depend on each other: boxes filled
// or cleared by one step are the input of the next.
class CheckSheetTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeBrand("A0001", "001", "한빛");
        job("G201601001", "A0001", "001", "1", "2016-01-10", "2016-02-05", 1000000, 300000);
        stages("G201601001", 1200000, "2016-01-02", "2016-01-04", "2016-01-30");
        job("G201512001", "A0001", "002", "1", "2016-01-20", "", 500000, 0); // a brand without its row
        stages("G201512001", {}, "2015-12-20", "", "");
        job("G201601002", "A0003", "001", "1", "2016-01-25", "", 200000, 250000); // no client row
        job("G201601003", "A0002", "001", "1", "", "", {}, {});                 // neither billed nor settled
        job("P201602001", "A0002", "001", "2", "2016-02-10", "", 80000, 0);
    }
    // The amounts are QVariant so that {} can stand for no amount at all, as distinct from a
    // stored 0. Empty dates mean not billed or not settled.
    static void job(const char *krno, const char *clcd, const char *brcd, const char *jjak, const QString &cgdt, const QString &jsdt,
                    QVariant cgmt, QVariant wjmt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.brcd = QString::fromLatin1(brcd);
        s.jjak = QString::fromLatin1(jjak);
        s.cgdt = cgdt;
        s.jsdt = jsdt;
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        makeJob(s);
    }
    // Fills columns of a job that must already exist, so it follows job() for the same number; an
    // UPDATE that finds no row changes nothing.
    static void stages(const char *krno, QVariant gjm3, const QString &gjd1, const QString &gjd3, const QString &jbdt)
    {
        Db::exec("UPDATE tr110t SET ga_gjm3 = :p_m, ga_gjd1 = :p_d1, ga_gjd3 = :p_d3, ga_jbdt = :p_jb WHERE ga_krno = :p_k",
                 {{":p_m", gjm3}, {":p_d1", gjd1}, {":p_d3", gjd3}, {":p_jb", jbdt}, {":p_k", QString::fromLatin1(krno)}});
    }
    // Null and blank both come out as an empty string here, and a null amount as 0, so the
    // expected rows cannot tell those cases apart.
    static QStringList row(const LevelReport::TTable &t, int r)
    {
        QStringList out;
        for (const char *f : {"CLCD", "CLNM", "SRT", "BRNM", "JOBNO", "NEYG", "GJDT", "CGDT", "JBDT", "JSDT"})
            out << t.value(r, QString::fromLatin1(f)).toString().trimmed();
        for (const char *f : {"GJMT", "CGMT", "WJMT", "NSMT"})
            out << QString::number(t.value(r, QString::fromLatin1(f)).toDouble(), 'f', 0);
        return out;
    }
    // The basis is Korean text and needs fromUtf8; the bounds are plain ASCII. "T" lets every type
    // through and "9" every order class.
    static TR1007::TFilter filter(const char *basis, const char *from, const char *to)
    {
        return {QString::fromUtf8(basis), QString::fromLatin1(from), QString::fromLatin1(to), "T", {}, {}, "9"};
    }
};

TEST_F(CheckSheetTest, JobsByBillingMonthWithAdvertiserAndTotalRows)
{
    // The date shown is ga_gjd3, 2016-01-04, for the first job; the second has that one empty and
    // falls back to ga_gjd1, 2015-12-20. A missing brand or client row leaves the name empty but
    // keeps the job. The total adds the three jobs: 1000000 + 500000 + 200000 = 1700000 billed,
    // less 550000, gives 1150000.
    const LevelReport::TTable t = TR1007::rows(filter("청구월", "2016-01-01", "2016-01-31"));
    const QList<QStringList> want = {
        {"A0001", "한빛상사", "1", "한빛", "G-2016-01-001", "job", "2016-01-04", "2016-01-10", "2016-01-30", "2016-02-05", "1200000", "1000000", "300000", "700000"},
        {"A0001", "한빛상사", "1", "", "G-2015-12-001", "job", "2015-12-20", "2016-01-20", "", "", "0", "500000", "0", "500000"},
        {"A0001", "한빛상사", "2", "", "", "[광고주계]", "", "", "", "", "1200000", "1500000", "300000", "1200000"},
        {"A0003", "", "1", "", "G-2016-01-002", "job", "", "2016-01-25", "", "", "0", "200000", "250000", "-50000"},
        {"A0003", "", "2", "", "", "[광고주계]", "", "", "", "", "0", "200000", "250000", "-50000"},
        {"zzzzz", "", "3", "", "", "[전 체 계]", "", "", "", "", "1200000", "1700000", "550000", "1150000"},
    };
    ASSERT_EQ(t.rowCount(), want.size());
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(row(t, r), want[r]) << r;
}

TEST_F(CheckSheetTest, BasesTypesOrderClassesAndBrands)
{
    struct {
        TR1007::TFilter f;
        // Counts jobs plus one subtotal per advertiser plus one total. The order month 201601
        // finds three jobs of three advertisers: 3 + 3 + 1 = 7. A single job gives 3, and no job
        // gives 0, without even a total row. The end bound 2016-02-31 is text, not a calendar
        // date, and sorts after every day of February. In the last case the quote and dashes are
        // part of the client code compared, which no job has.
        int rows;
    } cases[] = {
        // The order month is the job number's, whatever the dates: the unbilled job too.
        {filter("의뢰월", "201601", "201601"), 7},
        {filter("정산월", "2016-02-01", "2016-02-31"), 3},
        {filter("청구월", "2016-02-01", "2016-02-31"), 3},
        {{QStringLiteral("청구월"), "2016-02-01", "2016-02-31", "G", {}, {}, "9"}, 0},
        {{QStringLiteral("청구월"), "2016-02-01", "2016-02-31", "P", {}, {}, "2"}, 3},
        {{QStringLiteral("청구월"), "2016-02-01", "2016-02-31", "T", {}, {}, "1"}, 0},
        {{QStringLiteral("청구월"), "2016-01-01", "2016-01-31", "T", "A0001", "002", "9"}, 3},
        {{QStringLiteral("청구월"), "2016-01-01", "2016-01-31", "T", "A0001'--", {}, "9"}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TR1007::rows(c.f).rowCount(), c.rows) << c.f.basis.toStdString() << " " << c.f.from.toStdString() << " " << c.f.type.toStdString();
}

TEST_F(CheckSheetTest, ScreenRefusalsFooterAgainstTheTotalAndThePrintedSheet)
{
    TTR1007F f;
    f.resize(1500, 500);
    EXPECT_EQ(f.ac_kubn->currentText(), "청구월");
    EXPECT_EQ(f.ac_upkb->itemText(f.ac_upkb->count() - 1), "9.전체");
    // The message list is emptied before each action, so that the comparison sees that action's
    // messages alone.
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주십시요.", "처리할 데이터가 없습니다. 먼저 조회 해 주세요"}));
    // A brand needs its advertiser, at Enter and at the search; with one, Enter names it.
    f.ac_brcd->setText("001");
    TestMessages::clear();
    QTest::keyClick(f.ac_brcd, Qt::Key_Return);
    EXPECT_EQ(TestMessages::texts(), QStringList{"광고주코드가 있어야 합니다."});
    EXPECT_TRUE(f.ac_brnm->text().isEmpty());
    f.ac_clcd->setText("A0001");
    QTest::keyClick(f.ac_brcd, Qt::Key_Return);
    EXPECT_EQ(f.ac_brnm->text(), "한빛");
    // The brand box still holds 001, so the search now meets a brand without its advertiser and
    // stops before the form opens.
    f.ac_clcd->clear();
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"광고주코드없이 브랜드코드만 선택 할 수 없습니다. !!!"});
    EXPECT_FALSE(f.isOpen());
    // The brand has to go too, or the next search would be refused again.
    f.ac_brcd->clear();

    // Empty boxes take the session's month for both ends.
    PublicVar().SessionLoginDate = QStringLiteral("2016-01-20");
    f.ProBTN->click();
    EXPECT_EQ(f.ac_upkb->currentText(), "9.전체");
    EXPECT_EQ(f.ac_mnth->currentText(), "01");
    EXPECT_EQ(f.ac_mnth2->currentText(), "01");
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 6);
    // Row 5 is the total row. The footer has to match it, so it may add job rows only: with the
    // subtotals and the total, GJMT would be 3600000 instead of 1200000.
    for (const char *c : {"GJMT", "CGMT", "WJMT", "NSMT"})
        EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex(c)).toDouble(), f.table().value(5, c).toDouble()) << c;
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1007F.png")));

    QDir().mkpath(TPaths::reportFolder());
    // QFile::copy does not overwrite an existing file and returns false, so a copy left from an
    // earlier run has to be removed first.
    QFile::remove(TPaths::reportFile("TR1007FR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/TR1007FR.fr3"), TPaths::reportFile("TR1007FR")));
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "Project Check Sheet");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(청구월:2016.01~2016.01)");
        // texts() is a list, so contains() compares whole strings and the trailing blank counts.
        // The figure is the total row's 1700000 - 550000.
        EXPECT_TRUE(p.texts().contains("1,150,000 ")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(p.texts().contains("2016-01-04")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1007FR.png"), 110));
        return true;
    });
    TestMessages::clear();
    send(f, "PRINT");
    // Drops the hook while the counter it refers to still exists.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();

    // Nothing found: the message, an empty grid.
    f.ac_year->setEditText("2015");
    f.ac_year2->setEditText("2015");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회결과가 없습니다."});
    EXPECT_EQ(v->rowCount(), 0);
}

} // namespace
