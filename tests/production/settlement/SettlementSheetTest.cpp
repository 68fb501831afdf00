// The settlement sheet driven as its users do: lines with VAT, withholding and no tax, the
// outsourcing amount after every write, numbering, mirrored payment lines deleted with
// their sources, completion and reopening under the production month lock, the job dates
// with the payment due date, the write rights of the closing buttons, and a grab.

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "production/JobRecord.h"
#include "production/settlement/SettlementSheet.h"
#include "production/settlement/SettlementTax.h"
#include "production/settlement/Tr140P.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace ProdTest;

namespace {

// The stored key is the kind letter, the year and month, then a running number. The job grid shows
// the same job as "G-2023-06-003", so lookups there need the display form.
const QString kSettlementSheetJob = QStringLiteral("G202306003");

// The helpers call the form's own handlers (Enter, cell click) directly after setting widget
// values, because setting a value alone does not run the logic a user's key press would start.
class SettlementSheetTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeCode("3", "1010", U("촬영"), U("촬영비"));
        makeCode("3", "2010", U("편집"), U("편집비"));
        makeClient("A0001", U("한빛상사"));
        // The three vendors lead to different tax results: C0001 is preset to VAT, D0001 has no
        // withholding kind and falls to 3.3, and C0002 is exempt, so saving it with a tax raises a
        // question.
        vendor("C0001", U("일반상사"), "1", U("일반"), "");
        vendor("D0001", U("김개인"), "2", "", "");
        vendor("C0002", U("면세상사"), "1", U("면세"), "");
        makeEmployee("200001", U("홍길동"));
        makeEmployee("200002", U("김수정"));
        makeJob(kSettlementSheetJob);
        // MATCHING on tr_kubn makes this work whether or not the row exists. The blank tr_ret7
        // matters to the due date test, which first expects the term used without a setting and
        // later sets '30'.
        Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_dat1, tr_ret7) VALUES ('01', '1', '') MATCHING (tr_kubn)");
    }

    // The values go in as bound parameters, and an empty argument is passed as an empty string.
    // The last three columns are the inputs of the tax preset: vendor sort, tax segment and
    // withholding kind.
    static void vendor(const QString &code, const QString &name, const QString &chek, const QString &segm, const QString &youl)
    {
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_chek, ad_segm, ad_youl) VALUES (:p_c, :p_n, :p_k, :p_s, :p_y)",
                 {{":p_c", code}, {":p_n", name}, {":p_k", chek}, {":p_s", segm}, {":p_y", youl}});
    }

    // Focus is set before the click handler is called, as a real click would leave it. The ASSERT
    // ends only this helper: in the calling test the code after openJob still runs, so a failed
    // lookup can cause further failures there.
    static void openJob(TTr140F &f, const QString &krno = kSettlementSheetJob)
    {
        // The first seven characters select the kind and month, so "G202306003" lists "G202306".
        f.ListJobs(krno.left(7));
        const int rec = f.View2->locate({"JOBNO"}, {JobRecord::displayForm(krno)});
        ASSERT_GE(rec, 0);
        f.View2->setFocusedRecord(rec);
        f.View2CellClick(rec);
    }

    // One line typed as a user does: item, content, quantity and price (Enter), then the
    // vendor (Enter presets the tax option on the amount).
    static void typeLine(TTr140F &f, const QString &hmcd, double srng, double dnga, const QString &vendor = {})
    {
        f.ac_hmcd->setText(hmcd);
        f.hmcdEnter();
        f.ac_desc->setText(U("내용 ") + hmcd);
        f.ac_srng->setValue(srng);
        f.ac_dnga->setValue(dnga);
        // This works out the amount from quantity and price, and has to come before the vendor's
        // Enter: a tax option ticked while the amount is 0 computes nothing.
        f.dngaEnter();
        // The vendor box is written even when the argument is empty, so no vendor of an earlier
        // line stays behind. Without a vendor no preset runs, and the caller has to tick the tax
        // box itself.
        f.ac_wjcd->setText(vendor);
        if (!vendor.isEmpty())
            f.wjcdEnter();
    }

    // Item code and number are needed together, because numbering starts again at 01 for each
    // item. The result is a record index, not the displayed row; where a model index is needed it
    // goes through positionOf first.
    static int lineOf(TTr140F &f, const QString &hmcd, const QString &hmno)
    {
        return f.View1->locate({"CODE", "ILNO"}, {hmcd, hmno});
    }

    static void tickOnly(TTr140F &f, const QList<QPair<QString, QString>> &keys)
    {
        // Earlier ticks are dropped first, otherwise lines ticked for a previous step would join
        // the next deletion.
        f.View1->tickAll(false);
        for (const auto &[c, n] : keys)
            f.View1->setTicked(lineOf(f, c, n), true);
    }

    // A column name cannot be a bound parameter, so it is put into the text, while the key is
    // bound. COALESCE lets a date that is NULL and one that is an empty string compare alike as
    // "".
    static QVariant job(const QString &col, const QString &krno = kSettlementSheetJob)
    {
        return Db::scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM tr110t WHERE ga_krno = :p_k").arg(col), {{":p_k", krno}});
    }
};

TEST_F(SettlementSheetTest, SettlesLinesWithVatWithholdingAndNoTax)
{
    TTr140F f;
    openJob(f);
    EXPECT_EQ(f.mode(), U("입력"));

    typeLine(f, "1010", 1, 1234567, "C0001"); // a business of the ordinary segment: VAT
    EXPECT_TRUE(f.tax->CB_vat->isChecked());
    // Ten percent of 1,234,567 is 123,456.7, and VAT is cut to whole units, not rounded up.
    EXPECT_EQ(f.tax->ac_vat->value(), 123456);
    send(f, "SAVE");
    typeLine(f, "1010", 1, 1234567, "D0001"); // an individual without a withholding kind: 3.3
    EXPECT_TRUE(f.tax->CB_33->isChecked());
    EXPECT_EQ(f.tax->D_vat->text(), U("원천세"));
    send(f, "SAVE");
    typeLine(f, "2010", 1.5, 1003); // no vendor; 1,504.5 rounds half to even
    EXPECT_EQ(f.ac_amnt->value(), 1504);
    // No vendor means no preset, so the no-tax box is ticked by hand. This is what stores the kind
    // "비" with both taxes 0.
    f.tax->CB_no->setChecked(true);
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("입력 되었습니다")));

    // The order by item and number lets the rows be compared one by one with the table below.
    QSqlQuery q = Db::exec("SELECT gc_hmcd, gc_hmno, gc_vtkb, gc_youl, gc_vamt, gc_givt, gc_amnt, gc_sabn, gc_revn FROM tr140t "
                           "ORDER BY gc_hmcd, gc_hmno");
    struct Row {
        const char *hmcd, *hmno, *vtkb;
        double youl, vamt, givt, amnt;
    };
    // The withholding row is cut to tens twice: 3 % of 1,234,567 is 37,037.01, giving 37,030, and
    // a tenth of that is 3,703, giving 3,700. The stored taxes are positive; the sign is applied
    // only for display.
    const Row rows[] = {{"1010", "01", "부", 0, 123456, 0, 1234567}, {"1010", "02", "원", 3.3, 37030, 3700, 1234567},
                        {"2010", "01", "비", 0, 0, 0, 1504}};
    for (const Row &r : rows) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), r.hmcd);
        EXPECT_EQ(q.value(1).toString(), r.hmno);
        EXPECT_EQ(q.value(2).toString(), U(r.vtkb));
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), r.youl);
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), r.vamt);
        EXPECT_DOUBLE_EQ(q.value(5).toDouble(), r.givt);
        EXPECT_DOUBLE_EQ(q.value(6).toDouble(), r.amnt);
        EXPECT_EQ(q.value(7).toString(), "200001");
        EXPECT_EQ(q.value(8).toString(), "0");
    }
    // A fourth row would mean that one of the saves had written its line twice.
    EXPECT_FALSE(q.next());
    // The line without a vendor counts as a line but not as outsourcing, nor in the footers.
    EXPECT_DOUBLE_EQ(job("ga_wjmt").toDouble(), 2469134);
    const int rec = f.View2->locate({"JOBNO"}, {"G-2023-06-003"});
    EXPECT_EQ(f.View2->value(rec, "CNT").toInt(), 3);
    EXPECT_EQ(f.View2->value(rec, "JUNG").toString(), "*");
    EXPECT_EQ(f.View2->value(rec, "WAN").toString(), " ");
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("AMNT")).toDouble(), 2469134);
    // GIMT sums what is payable: 1,234,567 + 123,456 = 1,358,023 for the VAT line and 1,234,567 -
    // 37,030 - 3,700 = 1,193,837 for the withholding line.
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("GIMT")).toDouble(), 1358023 + 1193837);
    // The withheld tax enters the footer as a negative number, so it reduces the sum of VAT
    // instead of adding to it.
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("VAMT")).toDouble(), 123456 - 37030);
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("JUMT")).toDouble(), -3700);

    // Picking the withholding line restores its box and the stored amounts; saving it as
    // another user keeps the key and stamps that user.
    f.View1CellClick(lineOf(f, "1010", "02"));
    EXPECT_EQ(f.mode(), U("수정"));
    // The item code is part of the line's key, so it is locked while a stored line is being
    // changed.
    EXPECT_FALSE(f.ac_hmcd->isEnabled());
    EXPECT_TRUE(f.tax->CB_33->isChecked());
    EXPECT_EQ(f.tax->ac_vat->value(), 37030);
    EXPECT_EQ(f.tax->ac_givt->value(), 3700);
    EXPECT_EQ(f.tax->total->value(), 1193837);
    // The login changes while the form is open and the line is loaded. The stamp expected below
    // therefore has to come from the user at the moment of saving, not from the form's opening or
    // the stored row.
    loginOrdinary("200002");
    f.tax->ac_vat->setValue(50000);
    // Setting the value is not enough; leaving the field runs the correction. The typed 50,000 is
    // kept, the local tax becomes its tenth, 5,000, and the total 1,234,567 - 55,000 = 1,179,567.
    f.tax->taxExit();
    EXPECT_EQ(f.tax->ac_givt->value(), 5000);
    EXPECT_EQ(f.tax->total->value(), 1234567 - 55000);
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("수정 되었습니다")));
    // Still three rows: the save changed the line under its old key and added none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t"), 3);
    // Only the first six characters, the employee number, are compared. The amounts joined behind
    // it are cut off here, and the local tax is checked on its own below.
    EXPECT_EQ(Db::scalar("SELECT gc_sabn || '/' || gc_vamt || '/' || gc_givt FROM tr140t WHERE gc_hmcd = '1010' AND gc_hmno = '02'")
                  .toString()
                  .left(6),
              "200002");
    EXPECT_DOUBLE_EQ(Db::scalar("SELECT gc_givt FROM tr140t WHERE gc_hmcd = '1010' AND gc_hmno = '02'").toDouble(), 5000);
    EXPECT_EQ(f.mode(), U("입력"));
}

TEST_F(SettlementSheetTest, TheTaxPanelFollowsItsRules)
{
    TTr140F f;
    openJob(f);
    EXPECT_FALSE(f.tax->CB_44->isEnabled()); // offered here only by preset or restore
    EXPECT_FALSE(f.tax->CB_66->isEnabled());
    // With amount 0 a tick changes no amount and no caption.
    f.tax->CB_33->setChecked(true);
    // The caption still reads as VAT although a withholding box is ticked, since the switch to
    // "원천세" happens together with the computation.
    EXPECT_EQ(f.tax->D_vat->text(), U("부가세"));
    EXPECT_EQ(f.tax->ac_vat->value(), 0);
    f.ac_amnt->setValue(1234567);
    // The boxes exclude each other, so this tick clears the 3.3 box. Here the amount is set: 8 %
    // of 1,234,567 is 98,765.36, cut to 98,760, and its tenth 9,876 is cut to 9,870.
    f.tax->CB_88->setChecked(true);
    EXPECT_FALSE(f.tax->CB_33->isChecked());
    EXPECT_EQ(f.tax->ac_vat->value(), 98760);
    EXPECT_EQ(f.tax->ac_givt->value(), 9870);
    EXPECT_TRUE(f.tax->ac_givt->isEnabled());
    f.tax->CB_no->setChecked(true); // no tax after a withholding
    EXPECT_EQ(f.tax->ac_vat->value(), 0);
    EXPECT_EQ(f.tax->ac_givt->value(), 0);
    EXPECT_EQ(f.tax->total->value(), 1234567);
    // The local tax can be edited under a withholding and is locked again once no tax is chosen.
    EXPECT_FALSE(f.tax->ac_givt->isEnabled());
    EXPECT_EQ(f.tax->kind(), U("비"));
    // A box already ticked stays and recomputes nothing when the vendor presets it.
    f.tax->CB_vat->setChecked(true);
    // 111 is a value the computation would not give for this amount, so if the preset below
    // recomputed the tax it would show as 123,456.
    f.tax->ac_vat->setValue(111);
    f.tax->taxExit();
    f.ac_wjcd->setText("C0001");
    f.wjcdEnter();
    EXPECT_EQ(f.ac_wjnm->text(), U("일반상사"));
    EXPECT_EQ(f.tax->ac_vat->value(), 111);
    // A tax-exempt vendor with a tax asks first; No saves nothing.
    f.ac_hmcd->setText("1010");
    // The vendor is typed without Enter, so the preset does not run and the VAT box stays ticked.
    // That leaves the conflict between an exempt vendor and a tax for the save to find.
    f.ac_wjcd->setText("C0002");
    // The answer has to be queued before the command, because the question is asked and answered
    // while SAVE is running.
    TestMessages::answerNext({false});
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("[외국업체 or 면세업체]")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t"), 0);
}

// A new line gets the highest number of its item plus one. With 01, 02 and 03 stored, deleting 02
// leaves a gap and the next line is 04; deleting 04 makes 03 the highest, so 04 is given out
// again.
TEST_F(SettlementSheetTest, NumbersPerItemAreReusedOnlyWhenHighest)
{
    TTr140F f;
    openJob(f);
    for (int i = 0; i < 3; ++i) {
        typeLine(f, "1010", 1, 100, "C0001");
        send(f, "SAVE");
    }
    typeLine(f, "2010", 1, 100, "C0001");
    send(f, "SAVE");
    // Item 2010 starts at 01 although 1010 has already reached 03.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_hmcd = '2010' AND gc_hmno = '01'"), 1);
    tickOnly(f, {{"1010", "02"}});
    send(f, "DELETE");
    typeLine(f, "1010", 1, 100, "C0001");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_hmcd = '1010' AND gc_hmno = '04'"), 1);
    tickOnly(f, {{"1010", "04"}});
    send(f, "DELETE");
    typeLine(f, "1010", 1, 100, "C0001");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_hmcd = '1010' AND gc_hmno = '04'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_hmcd = '1010'"), 3);
    // Left are 1010 with 01, 03 and 04, and 2010 with 01: four lines of 100. The job's amount has
    // followed the deletions as well as the saves.
    EXPECT_DOUBLE_EQ(job("ga_wjmt").toDouble(), 400);
}

TEST_F(SettlementSheetTest, DeletingMirroredLinesRemovesTheirSources)
{
    // The rows are written straight to the table because the form's entry does not create mirrored
    // lines. The last argument is the source mark: "#" for an advance payment in tr170t, "*" for a
    // provisional one in tr160t, empty for a line typed here.
    auto line = [](const char *hmcd, const char *hmno, double amnt, const char *ckcd) {
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_ckcd) VALUES "
                 "(:p_k, '0', :p_h, :p_n, 'C0001', :p_a, :p_c)",
                 {{":p_k", kSettlementSheetJob}, {":p_h", hmcd}, {":p_n", hmno}, {":p_a", amnt}, {":p_c", ckcd}});
    };
    line("1010", "01", 1000, "");
    line("1010", "02", 300, "#");
    Db::exec("INSERT INTO tr170t (jb_krno, jb_hmcd, jb_hmno, jb_amnt) VALUES (:p_k, '1010', '02', 300)", {{":p_k", kSettlementSheetJob}});
    // This advance payment has no line in the settlement. It shows that a partial deletion removes
    // only the source matching a ticked line's item and number.
    Db::exec("INSERT INTO tr170t (jb_krno, jb_hmcd, jb_hmno, jb_amnt) VALUES (:p_k, '1010', '03', 50)", {{":p_k", kSettlementSheetJob}});
    line("2010", "01", 500, "*");
    Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn, ga_chek) VALUES (:p_k, '01', '0000', '00', '2', '*')",
             {{":p_k", kSettlementSheetJob}});
    Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn, ga_jsmt) VALUES (:p_k, '01', '2010', '01', '1', 500)",
             {{":p_k", kSettlementSheetJob}});
    // Direct inserts bypass the form, so the job's amount is set by hand to 1000 + 300 + 500. The
    // date is filled so that the test can tell when it is kept and when it is emptied.
    Db::exec("UPDATE tr110t SET ga_wjmt = 1800, ga_jbdt = '2023-06-20' WHERE ga_krno = :p_k", {{":p_k", kSettlementSheetJob}});

    TTr140F f;
    openJob(f);
    // A mirrored line is never loaded for change.
    f.View1CellClick(lineOf(f, "1010", "02"));
    EXPECT_TRUE(TestMessages::contains(U("이 데이타는 선지급에서 넘어온 데이타이므로 [정산관리]에서는 변경 할 수 없습니다.!")));
    EXPECT_TRUE(f.ac_hmcd->text().isEmpty());
    f.View1CellClick(lineOf(f, "2010", "01"));
    EXPECT_TRUE(TestMessages::contains(U("이 데이타는 가지급에서 넘어온 데이타이므로")));
    // The source column is coloured per source and keeps its colour in the selected row.
    const int jigb = f.View1->columnIndex("JIGB");
    // The record index is turned into the displayed position before the model is asked, since the
    // two need not be the same.
    const QModelIndex adv = f.View1->model()->index(f.View1->positionOf(lineOf(f, "1010", "02")), jigb);
    const QModelIndex prov = f.View1->model()->index(f.View1->positionOf(lineOf(f, "2010", "01")), jigb);
    EXPECT_EQ(adv.data(Qt::DisplayRole).toString(), U("선지급"));
    EXPECT_EQ(adv.data(Qt::ForegroundRole).value<QBrush>().color(), TfrmRs::style("cxFontRed").textColor);
    EXPECT_EQ(prov.data(Qt::ForegroundRole).value<QBrush>().color(), TfrmRs::style("cxFontBlue").textColor);
    EXPECT_EQ(adv.data(TGridModel::SelectedBackRole).value<QColor>(), QColor("#E8F3DA"));

    // Some lines: the advance source goes with its mirror, the other advance payment stays.
    tickOnly(f, {{"1010", "01"}, {"1010", "02"}});
    // Messages pile up until cleared, so earlier ones are dropped before the texts of this
    // deletion are checked.
    TestMessages::clear();
    // No answer is queued, and the deletion goes through: an unanswered question counts as Yes in
    // these tests.
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains(U("체크된 모든(정산서+선지급)데이터 2건을 삭제 하시겠습니까 ?")));
    EXPECT_TRUE(TestMessages::contains(U("삭제 되었습니다.")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t WHERE jb_hmno = '02'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t WHERE jb_hmno = '03'"), 1);
    // 1,800 less the two deleted lines of 1,000 and 300. A line is still left, so the job keeps
    // its date and the provisional payment its mark.
    EXPECT_DOUBLE_EQ(job("ga_wjmt").toDouble(), 500);
    EXPECT_EQ(job("ga_jbdt").toString(), "2023-06-20");
    EXPECT_EQ(Db::scalar("SELECT ga_chek FROM tr160t WHERE ga_hmcd = '0000'").toString(), "*");

    // The last line: its provisional source and the payment's mark go, the job's dates are
    // emptied and its advance payments deleted.
    tickOnly(f, {{"2010", "01"}});
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr160t WHERE ga_kubn = '1'"), 0);
    EXPECT_EQ(Db::scalar("SELECT COALESCE(ga_chek, '') FROM tr160t WHERE ga_hmcd = '0000'").toString(), "");
    // Advance payment 03, which survived the first deletion, goes now: once the last line is gone,
    // the job's advance payments are deleted whether or not a line mirrored them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t"), 0);
    EXPECT_DOUBLE_EQ(job("ga_wjmt").toDouble(), 0);
    EXPECT_EQ(job("ga_jbdt").toString(), "");
    EXPECT_EQ(job("ga_jsdt").toString(), "");

    // Nothing ticked.
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains(U("삭제할 정산서 Data를 Check 해 주세요")));
}

TEST_F(SettlementSheetTest, AnUpdateOfAVanishedLineSaysSo)
{
    TTr140F f;
    openJob(f);
    typeLine(f, "1010", 1, 100, "C0001");
    send(f, "SAVE");
    // Picking the line puts the form into change mode, so the next SAVE is an update by key and
    // not a new entry.
    f.View1CellClick(lineOf(f, "1010", "01"));
    Db::exec("DELETE FROM tr140t"); // another user deleted it meanwhile
    send(f, "SAVE");
    // The update touches no row, and this has to be reported. The line must neither be announced
    // as changed nor be inserted again.
    EXPECT_TRUE(TestMessages::contains(staffNoRowUpdated()));
    EXPECT_FALSE(TestMessages::contains(U("수정 되었습니다")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t"), 0);
}

TEST_F(SettlementSheetTest, NoOutsourcingLeftEmptiesTheJobsDates)
{
    // The date is stored before any line exists, so the first save, which brings in outsourcing,
    // must leave it alone.
    Db::exec("UPDATE tr110t SET ga_jbdt = '2023-06-20' WHERE ga_krno = :p_k", {{":p_k", kSettlementSheetJob}});
    TTr140F f;
    openJob(f);
    typeLine(f, "1010", 1, 100, "C0001");
    send(f, "SAVE");
    EXPECT_EQ(job("ga_jbdt").toString(), "2023-06-20");
    f.View1CellClick(lineOf(f, "1010", "01"));
    f.ac_wjcd->clear(); // the line becomes the agency's own
    send(f, "SAVE");
    // The line itself remains, but without a vendor it no longer counts as outsourcing. It is the
    // amount falling to 0, not the number of lines, that empties the date.
    EXPECT_DOUBLE_EQ(job("ga_wjmt").toDouble(), 0);
    EXPECT_EQ(job("ga_jbdt").toString(), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t"), 1);
}

TEST_F(SettlementSheetTest, CompletionStampsRefusesAndReopensUnderTheMonthLock)
{
    // A job of July lets the test tell the job's month from the month of the completion date: June
    // lies before it and August after it.
    const QString j = QStringLiteral("G202307004");
    makeJob(j);
    Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt) VALUES (:p_k, '0', '1010', '01', 'C0001', 100)",
             {{":p_k", j}});
    // The same line in a second revision: completing and reopening must stamp and clear both rows,
    // not just revision '0'.
    Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt) VALUES (:p_k, '1', '1010', '01', 'C0001', 90)",
             {{":p_k", j}});
    TTr140F f;
    openJob(f, j);

    // An empty date: the lock is asked of no month, then the date is missing.
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("정산 완료(마감)일자가 있어야 합니다.")));

    // A date in an earlier month than the job asks first.
    f.ac_jsdt->setText("2023-06-30");
    TestMessages::clear();
    // The one button works both ways: with no completion date stored it completes the job, with
    // one stored it asks to cancel the completion. The year-month question gets the default Yes
    // here.
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("Job No년월 [2023-07]이 작성년월 [2023-06]보다 작습니다. 계속하시겠습니까 ?")));
    EXPECT_TRUE(TestMessages::contains(U("정산서를 완료(마감)했습니다.")));
    EXPECT_EQ(job("ga_jsdt", j).toString(), "2023-06-30");
    EXPECT_EQ(job("ga_jssa", j).toString(), "200001");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_jsdt = '2023-06-30' AND gc_wsab = '*'"), 2); // every revision
    EXPECT_EQ(f.View1->value(0, "JSNM").toString(), U("홍길동"));

    // Closed: saving and deleting are refused.
    typeLine(f, "2010", 1, 100, "C0001");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("해당 Job No 는 정산완료 되었습니다. 입력,수정,삭제 할 수 없습니다.")));
    // Only the two rows inserted at the start are there, so the refused save wrote nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t"), 2);

    // Reopening is guarded by the month of the stored date.
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '202306', 'LOCK')");
    TestMessages::clear();
    // Only June is locked while the job belongs to July, so this refusal can only come from the
    // month of the stored date, 2023-06-30.
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("2023-06월의 제작 DataBase가 잠금처리 되어 있습니다.!")));
    EXPECT_EQ(job("ga_jsdt", j).toString(), "2023-06-30");
    Db::exec("DELETE FROM dblock");
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("의 정산 완료(마감)를 [취소] 하시겠습니까 ?")));
    EXPECT_TRUE(TestMessages::contains(U("정산완료가 취소 되었습니다.")));
    EXPECT_EQ(job("ga_jsdt", j).toString(), "");
    EXPECT_EQ(job("ga_jssa", j).toString(), "");
    // Both revisions lose the date and the mark, the reverse of what completion wrote.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE COALESCE(gc_jsdt, '') = '' AND COALESCE(gc_wsab, '') = ''"), 2);

    // Completing into an open month is allowed while the job's own month is locked, and a
    // later month asks no year-month question.
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '202307', 'LOCK')");
    // July, the job's month, is locked now and August is open. The check goes by the completion
    // date, so this has to pass.
    f.ac_jsdt->setText("2023-08-01");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_FALSE(TestMessages::contains(U("Job No년월")));
    EXPECT_EQ(job("ga_jsdt", j).toString(), "2023-08-01");
}

TEST_F(SettlementSheetTest, AJobWithoutLinesAsksBeforeItIsCompleted)
{
    TTr140F f;
    openJob(f);
    f.ac_jsdt->setText("2023-06-30");
    // The single No applies to the next question only. The second click finds no queued answer,
    // gets Yes, and completes with the date still in the box.
    TestMessages::answerNext({false});
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("[정산완료] 처리할 정산 데이터가 없습니다")));
    EXPECT_EQ(job("ga_jsdt").toString(), "");
    f.ExecBtnClick();
    EXPECT_EQ(job("ga_jsdt").toString(), "2023-06-30");
}

TEST_F(SettlementSheetTest, JobDatesProposedSavedAndDue)
{
    Db::exec("UPDATE tr110t SET ga_oadt = '2023-06-10' WHERE ga_krno = :p_k", {{":p_k", kSettlementSheetJob}});
    TTr140F f;
    openJob(f);
    // The proposal is three days before the stored ga_oadt of 2023-06-10. It is only shown, in
    // red, and reaches the job when the dates are saved.
    EXPECT_EQ(f.ga_mjdt->text(), "2023-06-07");
    EXPECT_TRUE(f.receiptProposed());
    EXPECT_TRUE(f.ga_mjdt->styleSheet().contains("red"));
    const int rec = f.View2->locate({"JOBNO"}, {"G-2023-06-003"});
    EXPECT_EQ(f.View2->value(rec, "DUEDT").toString(), ""); // no receipt date stored yet: no query error either

    // Month 13 is no date, so the save is refused; an empty box, tried next, is accepted and
    // stored as empty.
    f.ga_yydt->setText("2023-13-45");
    f.mjdtBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("용역계약일이 부족 합니다.")));
    f.ga_yydt->clear();
    f.mjdtBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("저장 되었습니다.!")));
    EXPECT_FALSE(f.receiptProposed());
    EXPECT_EQ(job("ga_mjdt").toString(), "2023-06-07");
    EXPECT_EQ(job("ga_yydt").toString(), "");
    // The record is looked up again because an index taken before the save need not hold
    // afterwards.
    const int after = f.View2->locate({"JOBNO"}, {"G-2023-06-003"});
    // With tr_ret7 blank the due date lies 59 days after the receipt date: 2023-06-07 plus 30 days
    // is 07-07, and 29 more give 08-05.
    EXPECT_EQ(f.View2->value(after, "DUEDT").toString(), "2023-08-05");

    Db::exec("UPDATE trcont SET tr_ret7 = '30'");
    Db::exec("UPDATE tr110t SET ga_mjdt = '2023-01-31' WHERE ga_krno = :p_k", {{":p_k", kSettlementSheetJob}});
    f.ListJobs("G202306");
    // Thirty days from 2023-01-31, counted in days and not as a month: February 28 is day 28, so
    // March 2 is day 30.
    EXPECT_EQ(f.View2->value(f.View2->locate({"JOBNO"}, {"G-2023-06-003"}), "DUEDT").toString(), "2023-03-02");
    // A stored text that is no date gives no due date rather than a failed list.
    Db::exec("UPDATE tr110t SET ga_mjdt = '2023-02-30' WHERE ga_krno = :p_k", {{":p_k", kSettlementSheetJob}});
    TestMessages::clear();
    f.ListJobs("G202306");
    // The job has to stay in the list with an empty due date. A date error inside the query would
    // lose the whole list and raise a message.
    EXPECT_EQ(f.View2->rowCount(), 1);
    EXPECT_EQ(f.View2->value(0, "DUEDT").toString(), "");
    EXPECT_TRUE(TestMessages::all().empty());
}

TEST_F(SettlementSheetTest, TheJobListShowsRatesAndTheAmountInquiryOpensByName)
{
    struct Case {
        const char *krno;
        double cgmt, wjmt, rate;
    };
    // The rate is (cgmt - wjmt) / cgmt in percent, so 1,000 and 300 give 70. The other cases have
    // no usable divisor: a negative cgmt gives 0, a cgmt of 0 with costs gives -100, and two zeros
    // give 0.
    const Case cases[] = {{"G202306011", 1000, 300, 70}, {"G202306012", -5, 0, 0}, {"G202306013", 0, 100, -100}, {"G202306014", 0, 0, 0}};
    for (const Case &c : cases) {
        makeJob(c.krno);
        Db::exec("UPDATE tr110t SET ga_cgmt = :p_c, ga_wjmt = :p_w WHERE ga_krno = :p_k", {{":p_c", c.cgmt}, {":p_w", c.wjmt}, {":p_k", c.krno}});
    }
    makeJob("C202306001"); // another kind of the month, listed only under "T"
    TTr140F f;
    f.ListJobs("G202306");
    // The four cases and the fixture's own job. "T" in place of the kind letter lists the month
    // across kinds and adds the C job, making six.
    EXPECT_EQ(f.View2->rowCount(), 5);
    for (const Case &c : cases) {
        const int rec = f.View2->locate({"JOBNO"}, {JobRecord::displayForm(c.krno)});
        EXPECT_DOUBLE_EQ(f.View2->value(rec, "NSYL").toDouble(), c.rate) << c.krno;
    }
    f.ListJobs("T202306");
    EXPECT_EQ(f.View2->rowCount(), 6);

    const int rec = f.View2->locate({"JOBNO"}, {"G-2023-06-011"});
    f.View2DblClick(rec, f.View2->columnIndex("WJMT"));
    EXPECT_TRUE(TestMessages::all().empty()); // not an amount the inquiry opens for
    if (!TClassRegistry::instance().IsRegistered("TTR1101F")) { // until the inquiry lands: the registry's message
        f.View2DblClick(rec, f.View2->columnIndex("CGMT"));
        EXPECT_TRUE(TestMessages::contains("TTR1101F"));
    }
}

TEST_F(SettlementSheetTest, ClosingButtonsAskTheSaveRight)
{
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y'");
    // Together with the switch above, this row leaves user 200001 without the right to save in
    // this form, as both refusals below show.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil) VALUES ('200001', 'Tr140F', '0', '140', '1')");
    TTr140F f;
    openJob(f);
    // Both dates are filled in validly, so a refusal cannot be put down to an empty date.
    f.ac_jsdt->setText("2023-06-30");
    f.ga_mjdt->setText("2023-06-30");
    f.ExecBtnClick();
    f.mjdtBTNClick();
    // One message for each button; a mere check that the text occurs would pass even if only one
    // of them asked for the right.
    EXPECT_EQ(TestMessages::texts().count(Rights::msgNoProgramRight()), 2);
    EXPECT_EQ(job("ga_jsdt").toString(), "");
    EXPECT_EQ(job("ga_mjdt").toString(), "");
}

TEST_F(SettlementSheetTest, ManyActionsNeedAJobAndItsLines)
{
    TTr140F f;
    send(f, "MANY_EXCEL", 2);
    EXPECT_TRUE(TestMessages::contains(U("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요.")));
    // This fills in the job number without loading the job, so the next command gets past the
    // check for a job and stops at the one for a query.
    f.setJobBoxes(kSettlementSheetJob);
    send(f, "MANY_PRINT", 1);
    EXPECT_TRUE(TestMessages::contains(U("먼저 조회를 해 주세요.!!")));
    // Now the job is loaded but has no lines, which is the third and last reason to refuse.
    openJob(f);
    send(f, "MANY_EXCEL", 2);
    EXPECT_TRUE(TestMessages::contains(U("Excel로 Down Load 할 데이터가 없습니다.!!")));
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::all().empty());
}

TEST_F(SettlementSheetTest, Grab)
{
    Db::exec("UPDATE tr110t SET ga_gjm3 = 3000000, ga_cgmt = 3000000, ga_oadt = '2023-06-10' WHERE ga_krno = :p_k", {{":p_k", kSettlementSheetJob}});
    // A mirrored line is inserted directly so that the picture also shows the coloured source
    // column, next to the typed lines with VAT and withholding.
    Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_vamt, gc_vtkb, gc_ckcd, gc_desc) VALUES "
             "(:p_k, '0', '2010', '01', 'C0001', 200000, 20000, :p_v, '#', :p_d)",
             {{":p_k", kSettlementSheetJob}, {":p_v", U("부")}, {":p_d", U("선지급 편집")}});
    TTr140F f;
    // A fixed size keeps the layout of the picture the same from run to run.
    f.resize(1400, 860);
    openJob(f);
    typeLine(f, "1010", 1, 1234567, "C0001");
    send(f, "SAVE");
    typeLine(f, "1010", 1, 1234567, "D0001");
    send(f, "SAVE");
    f.View1CellClick(lineOf(f, "1010", "02"));
    f.show();
    // Nothing is compared with an earlier picture: the test fails only if the image cannot be
    // written.
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("Tr140F.png")));
}

} // namespace

// The completion date as users type it: the month locked is that of the date read, so a
// one-digit month cannot pass a closed month; dates that are none are refused; the date
// is written in its stored form.
TEST_F(SettlementSheetTest, CompletionDatesAreReadAsDates)
{
    const QString j = QStringLiteral("G202304004");
    makeJob(j);
    // With a line present, the question about a job without settlement data does not come up and
    // cannot disturb the message checks below.
    Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt) VALUES (:p_k, '0', '1010', '01', 'C0001', 100)",
             {{":p_k", j}});
    TTr140F f;
    openJob(f, j);
    // The value is read from the database at each call, so it shows what was stored and not what
    // the box holds.
    auto completed = [&] { return job("ga_jsdt", j).toString(); };

    // Each text looks like a date but names no day: months 13 and 00, all zeros, February 31, and
    // February 29 in 2023, which is not a leap year.
    for (const char *date : {"2023-02-31", "2023-13-01", "2023-00-10", "0000-00-00", "2023-02-29"}) {
        f.ac_jsdt->setText(QString::fromLatin1(date));
        TestMessages::clear();
        f.ExecBtnClick();
        // Comparing the whole list shows that no other message appeared, neither one about the
        // lock nor the year-month question.
        EXPECT_EQ(TestMessages::texts(), QStringList{U("정산 완료(마감)일자가 있어야 합니다.")}) << date;
        EXPECT_EQ(completed(), "") << date;
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE COALESCE(gc_jsdt, '') <> ''"), 0) << date;
    }

    // With April closed, "2023-4-10" is April's.
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '202304', 'LOCK')");
    // Cut as text, "2023-4-10" would not yield the month "202304" that the lock row holds. The
    // month has to come from the parsed date.
    f.ac_jsdt->setText("2023-4-10");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("2023-04월의 제작 DataBase가 잠금처리 되어 있습니다.!\r\r처리 할 수 없습니다.!!")});
    EXPECT_EQ(completed(), "");
    Db::exec("DELETE FROM dblock");

    // Open, it is written "2023-04-10" and no year-month question is asked of April.
    TestMessages::clear();
    // The box still holds "2023-4-10", so this click shows the one-digit month being written in
    // its padded form, to the job and to its line.
    f.ExecBtnClick();
    EXPECT_FALSE(TestMessages::contains(U("Job No년월")));
    EXPECT_EQ(completed(), "2023-04-10");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_jsdt = '2023-04-10'"), 1);
}
