// Performance per person and persons in charge per job: the credited person's rows and
// subtotals, the two rate rules, the role and person checks, the person search, the printouts.

#include "core/Paths.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"
#include "production/reports/TR1014P.h"
#include "production/reports/TR1015P.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Checks two reports built on the same seven jobs: figures per credited person (TR1014) and a flat
// list of jobs with their persons (TR1015). The first tests call the row builders and the role
// check directly, with expected rows written out in full; the later ones drive the two screens
// through searching, refusing and printing. The jobs mix positive, negative and zero billings, and
// some lack a person or a billing date, so each rate rule and each grouping rule has a row that
// shows it. Both screens are searched for January to March 2016, which leaves five billed jobs.
class PersonReportsTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeBrand("A0001", "001", "한빛");
        makeCode("1", "01", "인쇄물");
        makeEmployee("100001", "김철수");
        makeEmployee("100002", "이영희");
        // The other employee gets no value here, so that column is expected as "-" in the rows of
        // 100002.
        Db::exec("UPDATE pe101t SET pe_jccd = '10' WHERE pe_sabn = '100001'");
        // The last two arguments are the planner and the producer. This job has 100001 and 100002,
        // and G201602001 has them the other way round, so a query reading the wrong column credits
        // the wrong person.
        job("G201601001", "A0001", "2016-01-10", 1000, 977, "100001", "100002");
        job("G201601002", "A0001", "2016-01-20", 3, 1, "100001", "");
        job("G201602001", "A0002", "2016-02-14", -500, 100, "100002", "100001");
        job("G201602002", "A0002", "2016-02-15", 0, 50000, "", "");
        // An empty billing date makes this job, like G201604001, invisible to a search by billing
        // month. Only the unbilled search finds them, by the month inside the job number: 201603
        // and 201604.
        job("G201603001", "A0001", "", 0, 0, "100002", "");
        job("K201601001", "A0001", "2016-03-01", 100, 0, "100001", "");
        job("G201604001", "A0001", "", -100, 0, "100002", "");
        // Without a WHERE this touches all jobs, so it has to run after the last job is inserted.
        Db::exec("UPDATE tr110t SET ga_jbcd = '01', ga_desc = 'desc ' || ga_krno");
    }
    static void job(const char *krno, const char *clcd, const char *cgdt, double cgmt, double wjmt, const char *aesb,
                    const char *crsb)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.clcd = QString::fromLatin1(clcd);
        s.cgdt = QString::fromLatin1(cgdt);
        s.cgmt = cgmt;
        s.wjmt = wjmt;
        s.aesb = QString::fromLatin1(aesb);
        s.crsb = QString::fromLatin1(crsb);
        makeJob(s);
    }
    // Turns a cell into comparable text. Null becomes "-", which keeps it apart from the single
    // blank that subtotal rows carry.
    static QString text(const QVariant &v)
    {
        if (v.isNull())
            return QStringLiteral("-");
        // Two decimals are written first and then trimmed: "2.30" becomes "2.3" and "1000.00"
        // becomes "1000". The decimal point protects the zeros of whole numbers, since the same
        // pattern applied to a plain "1000" would leave "1".
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
        return v.toString();
    }
    // Compares the chosen fields row by row, each row joined with "|" so that a mismatch prints as
    // one readable line.
    static void expectRows(const LevelReport::TTable &t, const QList<const char *> &fields, const QList<QStringList> &want)
    {
        // In a helper a failed ASSERT leaves the helper alone and the calling test goes on, so one
        // failure here does not hide the checks after it.
        ASSERT_EQ(t.rowCount(), want.size());
        for (int r = 0; r < t.rowCount(); ++r) {
            QStringList got;
            for (const char *f : fields)
                got << text(t.value(r, QString::fromLatin1(f)));
            EXPECT_EQ(got.join('|').toStdString(), want[r].join('|').toStdString()) << r;
        }
    }
    // The bounds are full dates because the billing month is matched against a billing date. A
    // test that switches to unbilled jobs must replace both with six-digit months.
    static TR1014::TFilter billedQuarter(const char *role)
    {
        TR1014::TFilter f;
        f.basis = QStringLiteral("청구월");
        f.from = QStringLiteral("2016-01-01");
        f.to = QStringLiteral("2016-03-31");
        f.role = QString::fromLatin1(role);
        return f;
    }
    static void setPeriod(TProdReportForm &f, QComboBox *y1, QComboBox *m1, QComboBox *y2, QComboBox *m2)
    {
        Q_UNUSED(f);
        y1->setEditText("2016");
        m1->setEditText("01");
        y2->setEditText("2016");
        m2->setEditText("03");
    }
};

const QList<const char *> kPersonFields = {"SABN", "SANM", "JCCD", "SRT", "CLNM", "JOBNO", "NEYG", "CGMT", "WJMT", "NSMT", "NSYL"};

// The margin is billing less outsourcing, and the rate is that margin in percent of the billing.
// Subtotals and the total compute the rate anew from their own sums instead of adding up the rates
// above them.
TEST_F(PersonReportsTest, JobsPerCreditedPersonWithSubtotalsAndRates)
{
    // The planners: a job without one forms its own group first; rates cut at two places,
    // -100 for a negative billing and for outsourcing without billing.
    expectRows(TR1014::rows(billedQuarter("1")), kPersonFields,
               {{"-", "-", "-", "1", "가람식품", "G-2016-02-002", "desc G201602002", "0", "50000", "-50000", "-100"},
                {"-", "-", "-", "2", " ", " ", "[개인별계]", "0", "50000", "-50000", "-100"},
                {"100001", "김철수", "10", "1", "한빛상사", "G-2016-01-001", "desc G201601001", "1000", "977", "23", "2.3"},
                {"100001", "김철수", "10", "1", "한빛상사", "G-2016-01-002", "desc G201601002", "3", "1", "2", "66.66"},
                {"100001", "김철수", "10", "1", "한빛상사", "K-2016-01-001", "desc K201601001", "100", "0", "100", "100"},
                {"100001", "김철수", "10", "2", " ", " ", "[개인별계]", "1103", "978", "125", "11.33"},
                {"100002", "이영희", "-", "1", "가람식품", "G-2016-02-001", "desc G201602001", "-500", "100", "-600", "-100"},
                {"100002", "이영희", "-", "2", " ", " ", "[개인별계]", "-500", "100", "-600", "-100"},
                {"zzzz", "-", "-", "3", " ", " ", "[전 체 계]", "603", "51078", "-50475", "-8370.64"}});

    // The producers' column, one producer, one type; the unbilled jobs by their number's month.
    TR1014::TFilter f = billedQuarter("2");
    f.sabn = QStringLiteral("100001");
    expectRows(TR1014::rows(f), {"SABN", "SRT", "JOBNO", "NSYL"},
               {{"100001", "1", "G-2016-02-001", "-100"}, {"100001", "2", " ", "-100"}, {"zzzz", "3", " ", "-100"}});
    f = billedQuarter("1");
    f.type = QStringLiteral("K");
    // K201601001 is the one job of this type: its row, the person's subtotal and the total.
    EXPECT_EQ(TR1014::rows(f).rowCount(), 3);
    f = billedQuarter("1");
    f.unbilled = true;
    f.from = QStringLiteral("201601");
    f.to = QStringLiteral("201603");
    // G201603001 is the one unbilled job from January to March, G201604001 being a month too late.
    // With nothing billed and nothing outsourced the rate is 0, not the -100 given when
    // outsourcing stands alone.
    expectRows(TR1014::rows(f), {"SABN", "SRT", "JOBNO", "NSYL"},
               {{"100002", "1", "G-2016-03-001", "0"}, {"100002", "2", " ", "0"}, {"zzzz", "3", " ", "0"}});
    // A quoted person is a value; nothing found gives no rows at all.
    f = billedQuarter("3");
    f.sabn = QStringLiteral("1' OR '1'='1");
    // Here even the total row is missing, so this report's empty result has no rows.
    EXPECT_EQ(TR1014::rows(f).rowCount(), 0);
}

TEST_F(PersonReportsTest, RolesAndRateRulesOfTheTwoScreens)
{
    // The role maps only its listed items to a person's column.
    const struct {
        // An unlisted text must give an empty column name. The name becomes part of the statement,
        // where it cannot be bound like a value, so typed text has to be kept out of it.
        const char *role, *column;
    } roles[] = {{"1.기획담당", "ga_aesb"}, {"2.제작", "ga_crsb"}, {"3.PD", "ga_pdsb"}, {"0.전체", ""}, {"4.기타", ""}, {"", ""},
                 {"x; DROP", ""}};
    for (const auto &r : roles)
        EXPECT_EQ(ProdMeasures::personColumn(QString::fromUtf8(r.role)), QString::fromLatin1(r.column)) << r.role;

    // The persons-per-job list computes a negative billing's rate: -100 and nothing out gives 100.
    TR1014::TFilter f;
    f.basis = QStringLiteral("청구월");
    f.from = QStringLiteral("2016-01-01");
    f.to = QStringLiteral("2016-12-31");
    f.unbilled = true;
    // For unbilled jobs the period is compared with the month in the job number, so both bounds
    // take the form "201604" in place of the dates.
    f.from = QStringLiteral("201604");
    f.to = QStringLiteral("201604");
    // The margin is -100 on a billing of -100. This list divides the two and gets 100, while the
    // report per person, checked on the next line, sets -100 for a negative billing. The two rules
    // differ on purpose in the tests, so a shared rate function would break one of them.
    expectRows(TR1015::rows(f), {"JOBNO", "CGMT", "NSYL", "SANM"}, {{"G-2016-04-001", "-100", "100", "이영희"}});
    expectRows(TR1014::rows(f), {"JOBNO", "CGMT", "NSYL"}, {{"G-2016-04-001", "-100", "-100"}, {" ", "-100", "-100"}, {" ", "-100", "-100"}});

    const struct {
        const char *role, *sabn, *message;
        bool search, withPerson;
    } checks[] = {
        {"0.전체", "100001", "구분이 [0.전체]이면 담당자 사번은 필요 없습니다.", true, false},
        {"0.전체", "", "", true, false},
        {"2.제작", "", "구분이 [0.전체]가 아니면 담당자 사번이 반드시 있어야 합니다.", false, false},
        {"2.제작", "100001", "", true, true},
    };
    for (const auto &c : checks) {
        const TR1015::TRoleCheck got = TR1015::checkRole(QString::fromUtf8(c.role), QString::fromLatin1(c.sabn));
        EXPECT_EQ(got.message, QString::fromUtf8(c.message)) << c.role << c.sabn;
        EXPECT_EQ(got.search, c.search) << c.role << c.sabn;
        EXPECT_EQ(got.withPerson, c.withPerson) << c.role << c.sabn;
    }
}

TEST_F(PersonReportsTest, PerPersonScreenSearchesPrintsAndRefuses)
{
    TTR1014F f;
    f.resize(1500, 500);
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(),
              (QStringList{"먼저 조회를 하셔야 합니다.!!", "Excel 로 Down Load 할 자료가 존재하지 않습니다."}));

    // The person by name: one match fills the number, none gives the message.
    f.ac_aenm->setText("없는사람");
    TestMessages::clear();
    // Return in the name box starts the lookup. After a miss the number box must stay empty, so
    // that no person is filled in by mistake.
    QTest::keyClick(f.ac_aenm, Qt::Key_Return);
    EXPECT_EQ(TestMessages::texts(), QStringList{"담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"});
    EXPECT_EQ(f.ac_aesb->text(), "");
    f.ac_aenm->setText("김철수");
    QTest::keyClick(f.ac_aenm, Qt::Key_Return);
    EXPECT_EQ(f.ac_aesb->text(), "100001");

    // A role text that is not listed becomes the planners' role.
    f.CB1->setCurrentText("9.아무개");
    f.ac_kubn->setCurrentText("청구월");
    setPeriod(f, f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
    f.ProBTN->click();
    EXPECT_EQ(f.CB1->currentText(), "1.기획담당");
    TGridView *v = f.View1;
    // Three planned jobs, the subtotal and the total. The footer repeats the person's sums, 1103
    // and 125, because it leaves the subtotal and total rows out.
    ASSERT_EQ(v->rowCount(), 5);
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CGMT")).toDouble(), 1103);
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("NSMT")).toDouble(), 125);
    f.show();
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1014F.png")));

    // The template must be in place before printing, as the hook reads named fields from the first
    // prepared page.
    ASSERT_TRUE(installReport("TR1014FR"));
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "개인별 청구 실적");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(청구월: 2016.01~2016.03)");
        EXPECT_EQ(p.find("FR_kubn")->text, "제작구분: 전체          담당구분: 기획담당");
        EXPECT_TRUE(p.texts().contains("[개인별계]"));
        EXPECT_TRUE(p.texts().contains("11.33 ")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1014FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    // Cleared right after printing because the hook refers to the local counter.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);

    // Unbilled jobs by their number's month.
    f.CB3->setChecked(true);
    // Name and number have to be emptied first: the one unbilled job of these months belongs to
    // 100002, and a search still bound to 100001 would not find it.
    f.ac_aenm->clear();
    f.ac_aesb->clear();
    f.ProBTN->click();
    EXPECT_EQ(v->rowCount(), 3);
}

// An amount that overflows the figures' cast fails the read with "처리실패.": the rows, the
// printout and the export of the search before are gone with it.
TEST_F(PersonReportsTest, PerPersonScreenShowsNothingOldAfterAFailedSearch)
{
    TTR1014F f;
    f.ac_kubn->setCurrentText("청구월");
    setPeriod(f, f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
    f.ProBTN->click();
    // There must be old rows first, or the checks for an empty grid below would pass without
    // proving anything.
    ASSERT_GT(f.View1->rowCount(), 0);
    f.ac_mnth2->setEditText("02");
    // The spoiled job is billed on 2016-01-20, inside the shortened period January to February, so
    // the second search is bound to read it.
    TestSupport::asOtherUser("UPDATE tr110t SET ga_cgmt = 1e19 WHERE ga_krno = 'G201601002'");
    TestMessages::clear();
    f.ProBTN->click();
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().front().startsWith("처리실패.")) << TestMessages::texts().front().toStdString();
    EXPECT_EQ(f.View1->rowCount(), 0);
    // The form's own table is checked as well as the grid, since printing and exporting must not
    // find the earlier rows either. Both are then refused just as before a first search.
    EXPECT_TRUE(f.table().rows.empty());
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(),
              (QStringList{"먼저 조회를 하셔야 합니다.!!", "Excel 로 Down Load 할 자료가 존재하지 않습니다."}));
}

TEST_F(PersonReportsTest, PerJobScreenChecksTheRolePrintsAndKeepsRowsOnARefusal)
{
    TTR1015F f;
    f.resize(1500, 500);
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"출력 할 자료가 존재하지 않습니다."});
    setPeriod(f, f.ac_year, f.ac_mnth, f.ac_year2, f.ac_mnth2);
    // Every role with a person: the notice, and every job of the quarter.
    f.ac_aesb->setText("100002");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"구분이 [0.전체]이면 담당자 사번은 필요 없습니다."});
    TGridView *v = f.View1;
    // All five jobs billed in the quarter, with no subtotal or total rows in this list. The number
    // 100002 is ignored, and the billing adds up to 1000 + 3 - 500 + 0 + 100 = 603.
    ASSERT_EQ(v->rowCount(), 5);
    EXPECT_EQ(v->value(0, v->columnIndex("SANM")).toString(), "김철수");
    EXPECT_EQ(v->value(0, v->columnIndex("CRNM")).toString(), "이영희");
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CGMT")).toDouble(), 603);
    // The producers without a person: the message, and the grid keeps its rows.
    f.ac_aecr->setCurrentText("2.제작");
    f.ac_aesb->clear();
    TestMessages::clear();
    // A refusal by the role check happens before anything is read, so the previous rows stay. That
    // differs from a search that fails while reading, which empties the per-person screen.
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"구분이 [0.전체]가 아니면 담당자 사번이 반드시 있어야 합니다."});
    EXPECT_EQ(v->rowCount(), 5);
    f.ac_aesb->setText("100001");
    f.ProBTN->click();
    // One producer's job makes exactly one row, again without a total.
    ASSERT_EQ(v->rowCount(), 1);
    EXPECT_EQ(v->value(0, v->columnIndex("JOBNO")).toString(), "G-2016-02-001");

    // The search is repeated for all roles so that the printed list is the full one and its header
    // reads "전체" in both places.
    f.ac_aecr->setCurrentText("0.전체");
    f.ac_aesb->clear();
    f.ProBTN->click();
    f.show();
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1015F.png")));
    ASSERT_TRUE(installReport("TR1015FR"));
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "JOb NO별 담당자 현황 조회");
        EXPECT_EQ(p.find("FR_kubn")->text, "제작구분: 전체           담당구분: 전체");
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1015FR.png"), 110));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
}

} // namespace
