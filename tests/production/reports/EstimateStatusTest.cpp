// Estimate status: the bounds as typed, the confirmed amount, the estimate lines of a clicked
// job, a changed kind closing both lists, and the estimate printout of the selected job.

#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "production/estimate/TR121P.h"
#include "production/reports/TR1017P.h"
#include "tests/production/ProductionFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Covers the estimate status from its period rules through its query to the screen. The first test
// feeds TR1017::bounds() with typed text, the second gives TR1017::rows() bounds in the form that
// bounds() returns, and the third uses TTR1017F with its job list View1 and line list View2. In
// the screen test a search fills the first list, a click on a job fills the second, and printing
// needs a selected row, so the steps build on one another.
class EstimateStatusTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeBrand("A0001", "001", "한빛");
        // The line list shows the last argument as the item's name, 촬영비, not the third.
        makeCode("3", "1000", "촬영", "촬영비");
        makeCode("3", "2000", "인쇄", "인쇄비");
        job("G201601001", "", 500000, "2016-01-20", 0);
        job("G201602001", "", 300000, "", 0);
        job("G201512001", "", 70000, "", 0);
        // Number and billing months differ: the job is numbered 201601 but billed in February, and
        // a billed search goes by the latter.
        job("G201601002", "2016-02-10", 900000, "2016-01-25", 950000);
        job("K201603001", "", 10000, "2016-03-02", 0);
        // Stored out of order so that the list's sorting by item code and line number shows. The
        // three amounts add up to the job's 500000.
        makeEstimateLine({"G201601001", "0", "2000", "01", 200000});
        makeEstimateLine({"G201601001", "0", "1000", "02", 250000});
        makeEstimateLine({"G201601001", "0", "1000", "01", 50000});
    }
    // makeJob() creates the row and the UPDATE then adds the estimate columns. An empty gjd3 means
    // unconfirmed.
    static void job(const char *krno, const char *cgdt, double gjm3, const char *gjd3, double cgmt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.cgdt = QString::fromLatin1(cgdt);
        s.cgmt = cgmt;
        makeJob(s);
        Db::exec("UPDATE tr110t SET ga_gjm3 = :p_g, ga_gjd3 = :p_d, ga_desc = 'desc ' || ga_krno WHERE ga_krno = :p_k",
                 {{":p_g", gjm3}, {":p_d", QString::fromLatin1(gjd3)}, {":p_k", QString::fromLatin1(krno)}});
    }
    static void setPeriod(TTR1017F &f, const char *y1, const char *m1, const char *y2, const char *m2)
    {
        f.ac_year->setEditText(QString::fromUtf8(y1));
        f.ac_mnth->setEditText(QString::fromUtf8(m1));
        f.ac_year2->setEditText(QString::fromUtf8(y2));
        f.ac_mnth2->setEditText(QString::fromUtf8(m2));
    }
    // One string per job: number, estimate, confirmed and billed amount. Format 'f' with no
    // decimals keeps large amounts out of exponent notation.
    static QStringList jobs(const LevelReport::TTable &t)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "JOB_NO").toString() + "/" + QString::number(t.value(r, "GJMT").toDouble(), 'f', 0) + "/" +
                       QString::number(t.value(r, "HJMT").toDouble(), 'f', 0) + "/" + QString::number(t.value(r, "CGMT").toDouble(), 'f', 0);
        return out;
    }
};

TEST_F(EstimateStatusTest, BoundsAsTyped)
{
    const struct {
        bool billed;
        const char *start, *end;
        bool ok;
        // For a refused case only the message is compared; its from and to are not checked.
        const char *from, *to, *message;
    } cases[] = {
        {false, "201601", "201603", true, "201601", "201603", ""},
        {false, "20101", "201603", false, "", "201603", "기간을 다시 확인 해 주세요."},
        // A bound typed is a month or refused: mistyped bounds never widen the search to every month.
        {false, "20101", "2016033", false, "", "", "기간을 다시 확인 해 주세요."},
        {false, "201613", "201603", false, "", "", "기간을 다시 확인 해 주세요."},
        {false, "", "", true, "", "", ""}, // no period: every month
        {true, "201601", "201602", true, "2016-01-01", "2016-02-31", ""},
        {true, "2016", "201602", false, "", "201602", "기간을 다시 확인 해 주세요."},
        {true, "2016011", "20162", false, "", "", "기간을 다시 확인 해 주세요."},
        {true, "", "", false, "", "", "청구를 선택 하셨으면 청구기간을 기록 하셔야 합니다."},
    };
    for (const auto &c : cases) {
        QString from, to, message;
        // Unbilled bounds stay as typed, while billed ones become dates: 201601 to 201602 gives
        // 2016-01-01 to 2016-02-31, with day 31 whatever the month. Two empty bounds are accepted
        // for unbilled jobs and refused, with a message of their own, for billed ones.
        EXPECT_EQ(TR1017::bounds(c.billed, c.start, c.end, &from, &to, &message), c.ok) << c.start << " " << c.end;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.start << " " << c.end;
        if (c.ok) {
            EXPECT_EQ(from, c.from);
            EXPECT_EQ(to, c.to);
        }
    }
}

TEST_F(EstimateStatusTest, JobsOfTheKindWithTheirConfirmedAmounts)
{
    TR1017::TFilter f;
    f.jobs.unbilled = true;
    f.jobs.from = "201601";
    f.jobs.to = "201602";
    // Unconfirmed: 0 under the confirmed amount.
    EXPECT_EQ(jobs(TR1017::rows(f)), (QStringList{"G-2016-01-001/500000/500000/0", "G-2016-02-001/300000/0/0"}));
    f.jobs.from.clear();
    f.jobs.to.clear();
    // Without bounds all four unbilled jobs come back, December's and the K job included. These
    // rows are jobs only, with no subtotals or total.
    EXPECT_EQ(TR1017::rows(f).rowCount(), 4);
    f.jobs.type = "K";
    EXPECT_EQ(jobs(TR1017::rows(f)), (QStringList{"K-2016-03-001/10000/10000/0"}));
    // Resets the type and the kind as well as the bounds; a fresh filter asks for billed jobs of
    // every type.
    f = {};
    f.jobs.from = "2016-02-01";
    f.jobs.to = "2016-02-31";
    EXPECT_EQ(jobs(TR1017::rows(f)), (QStringList{"G-2016-01-002/900000/900000/950000"}));
}

TEST_F(EstimateStatusTest, LinesOfTheClickedJobPrintOfTheSelectedJobAndAKindChange)
{
    TTR1017F f;
    f.resize(1300, 700);
    f.show();
    QApplication::setActiveWindow(&f);
    setPeriod(f, "2016", "01", "2016", "03");
    // A brand without its advertiser stops the search.
    f.ac_brcd->setText("001");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"광고주코드는 없고 브랜드코드만 있습니다. 광고주코드도 기록해 주세요."});
    f.ac_brcd->clear();
    f.ProBTN->click();
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 3);
    // 500000 + 300000 + 10000. The confirmed sum below lacks the 300000 of the unconfirmed job.
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("GJMT")).toDouble(), 810000);
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("HJMT")).toDouble(), 510000);

    // The lines of the clicked job, by item code and line number.
    QTableView *table = v->tableView();
    const QModelIndex first = table->model()->index(0, v->columnIndex("JOB_NO"));
    // Emitting the signal runs the click's handler without a mouse event, and by itself selects no
    // row.
    emit table->clicked(first);
    TGridView *lines = f.View2;
    ASSERT_EQ(lines->rowCount(), 3);
    EXPECT_EQ(lines->value(0, "HMNM").toString(), "촬영비");
    EXPECT_EQ(lines->value(0, "ILNO").toString(), "01");
    EXPECT_EQ(lines->value(2, "HMCD").toString(), "2000");
    EXPECT_DOUBLE_EQ(lines->footerValue(lines->columnIndex("AMNT")).toDouble(), 500000);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1017F.png")));

    // Focused but not selected: the selection message.
    table->setCurrentIndex(first);
    table->selectionModel()->clearSelection();
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."});

    // Selected: the estimate printout shows the row's job.
    table->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QString shownJob;
    // Starts at -1, so a printout form that was never found cannot pass for one showing 0.
    double shownTotal = -1;
    // Queued before PRINT is sent, because it has to fire in the event loop that runs while the
    // printout form is open. It reads the form and closes it, which lets PRINT return.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TTR121F *>(w)) {
                shownJob = d->jobNo();
                shownTotal = d->ac_gjmt->value();
                d->close();
            }
    });
    send(f, "PRINT");
    // The form holds the number as stored, without the dashes the list shows.
    EXPECT_EQ(shownJob, "G201601001");
    EXPECT_DOUBLE_EQ(shownTotal, 500000);

    // A changed kind empties both lists, and the print waits for a search.
    f.ac_kubn->setCurrentText("청구");
    EXPECT_EQ(v->rowCount(), 0);
    EXPECT_EQ(lines->rowCount(), 0);
    TestMessages::clear();
    // With no rows PRINT stays silent: not even the message asking for a selection appears.
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::texts().isEmpty());
    // Billed with both bounds mistyped: refused as mistyped, not taken for no period.
    setPeriod(f, "201", "1", "16", "3");
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"기간을 다시 확인 해 주세요."});
}

} // namespace
