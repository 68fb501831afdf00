// Banner purchase settlement as a user works it: purchase rows added to a billing line,
// numbered within it, changed and deleted until their payment request is issued; the
// billing-line grid with advance and provisional payments; the ordered refusals.

#include "tests/online/OnlineFixture.h"
#include "tests/online/EntryFills.h"

#include "core/Load.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerSettlement.h"
#include "online/banner/ON262P.h"
#include "online/banner/ON263P.h"
#include "online/banner/ON264P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace OnlineTest;

namespace {

// A purchase row is entered by choosing a billing line in View3, filling the entry fields and
// sending SAVE; a click on a row in View1 switches the form to changing that row. The tests follow
// this path through the helpers chooseLine, fill and clickRow, then compare messages and me530t
// rows. Row 00 of a line is its billing row and higher numbers are purchase rows. The request form
// writes flags into the same rows, and this form and the billing form must obey them, so the first
// test works with three screens on one line.
class SettlementScreenTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        // Both lines start without purchase rows, so the first row saved on either of them gets
        // number 01.
        makeProject(kPrno);
        makeLine(kPrno, "001", "00", 1000, 0);
        makeLine(kPrno, "002", "00", 300, 0);
    }
    // The project has to be selected before View3 has rows. The row wanted has SRT 1, a billing
    // line; 2 marks an advance and 3 a provisional payment, and those choose no line. A failed
    // ASSERT leaves this helper alone, so the calling test continues.
    void chooseLine(TON264F &f, const QString &ilno = QStringLiteral("001"))
    {
        f.ac_pryy->setCurrentText("2026");
        f.ac_prmm->setCurrentText("01");
        f.ac_prno->setText("001");
        f.SelectTypedProject();
        const int rec = f.View3->locate({"ILNO", "DTNO", "SRT"}, {ilno, "00", "1"});
        ASSERT_GE(rec, 0) << TestMessages::texts().join('|').toStdString() << " rows " << f.View3->rowCount() << " [" << f.View3->value(0, "ILNO").toString().toStdString() << "|" << f.View3->value(0, "DTNO").toString().toStdString() << "|" << f.View3->value(0, "SRT").toString().toStdString() << "]";
        f.View3CellClick(rec);
    }
    void fill(TON264F &f, const QString &amount = QStringLiteral("900"))
    {
        fillPurchase(f, amount);
    }
    void clickRow(TON264F &f, const QString &dtno)
    {
        const int rec = f.View1->locate({"DTNO"}, {dtno});
        ASSERT_GE(rec, 0);
        f.View1CellClick(rec);
    }
    // Leaves out billing row 00. Row numbers are two digits with a leading zero, so sorting them
    // as text puts the highest last.
    QStringList rows(const QString &ilno = QStringLiteral("001"))
    {
        QSqlQuery q = Db::exec("SELECT in_dtno FROM me530t WHERE in_prno = :p AND in_ilno = :i AND in_dtno <> '00' ORDER BY in_dtno",
                               {{":p", kPrno}, {":i", ilno}});
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_F(SettlementScreenTest, OneStoryOfRequestsLockingAndUnlockingBillingAndPurchase)
{
    TON264F f;
    EXPECT_EQ(f.windowTitle(), "배너 매입정산(ON264F)");
    chooseLine(f);
    EXPECT_EQ(f.ac_ilno->text(), "001");
    EXPECT_EQ(f.ac_bmmm->currentText(), "01");
    fill(f);
    // Tax is 10 % of 900, which is 90. The commission is 900 x 13 % = 117 and its tax 11.7, cut to
    // 11.
    EXPECT_EQ(f.ac_wjvt->text(), "90");
    EXPECT_EQ(f.ac_susu->text(), "117"); // 13 % of 900 by the money rule
    EXPECT_EQ(f.ac_suvt->text(), "11");
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    // A purchase row is stored with a billing amount of 0 and no billing party. Its billing flag
    // stays NULL while its payment flag is written as an empty string, so code reading the flags
    // has to accept both as not requested.
    EXPECT_EQ(text("SELECT in_yymm || '|' || in_kubn || '|' || in_cgcd || '|' || CAST(in_cgmt AS INTEGER) || '|' || "
                   "CAST(in_wjmt AS INTEGER) || '|' || CAST(in_sumt AS INTEGER) || '|' || in_sett || '|' || COALESCE(in_cgst, 'null') || '|' || "
                   "in_jist || '|' || in_insb FROM me530t WHERE in_dtno = '01'"),
              "202601|A||0|900|117|1|null||S0001");
    // After a save the form is back in entry mode with no row number. Another SAVE would add a new
    // row and not change the one just written.
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_TRUE(f.ac_dtno2->text().isEmpty());
    EXPECT_EQ(f.View1->focusedValue("DTNO").toString(), "01");

    // The request screen: billing OK on the line, payment OK on its purchase row.
    PublicVar().CodeRet[1] = "2026";
    PublicVar().CodeRet[2] = "01";
    PublicVar().CodeRet[3] = "001";
    {
        TON263F r;
        r.View1->setTicked(r.View1->locate({"ILNO", "DTNO"}, {"001", "01"}), true);
        r.CGOK->setChecked(true);
        r.ExecBtnClick();
        // Processing read the grid again and dropped the tick, so the same line is ticked a second
        // time. The billing action went to row 00; the payment action goes to row 01.
        r.View1->setTicked(r.View1->locate({"ILNO", "DTNO"}, {"001", "01"}), true);
        r.JIOK->setChecked(true);
        r.ExecBtnClick();
    }
    // Each part reads row number, billing flag, payment flag, with '-' for NULL. Each request has
    // locked one row and left the other untouched.
    EXPECT_EQ(text("SELECT LIST(in_dtno || COALESCE(in_cgst, '-') || COALESCE(in_jist, '-'), ',') FROM me530t WHERE in_ilno = '001'"),
              "00*-,01-*");
    TON262F billing;
    billing.ac_pryy->setCurrentText("2026");
    billing.ac_prmm->setCurrentText("01");
    billing.ac_prno->setText("001");
    billing.SelectTypedProject();
    billing.View1CellClick(billing.View1->locate({"ILNO"}, {"001"}));
    TestMessages::clear();
    send(billing, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[청구요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"});

    // This form was filled before the requests were made, so its purchase rows are read again
    // before one is clicked.
    f.Search_Purchase();
    clickRow(f, "01");
    EXPECT_EQ(f.mode(), "수정");
    f.ac_desc->setText("바뀜");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[정산요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"});
    // The line has one purchase row, so index 0 is row 01, the one the refusal names.
    f.View1->setTicked(0, true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[정산요청서]를 발행 했습니다. [01]해당 DTNO를  삭제 할 수 없습니다.!!"});

    // Both cancellations make both screens editable again.
    {
        // A new request form is opened, and the two cancellations again need a tick each because
        // the grid is reloaded in between.
        TON263F r;
        r.View1->setTicked(r.View1->locate({"ILNO", "DTNO"}, {"001", "01"}), true);
        r.CGNO->setChecked(true);
        r.ExecBtnClick();
        r.View1->setTicked(r.View1->locate({"ILNO", "DTNO"}, {"001", "01"}), true);
        r.JINO->setChecked(true);
        r.ExecBtnClick();
    }
    f.Search_Purchase();
    clickRow(f, "01");
    f.ac_desc->setText("바뀜");
    f.ac_wjmt->setText("800");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 되었습니다."});
    // The change is stored in row 01 itself, with the user in in_mosb; the insert recorded its
    // user in in_insb.
    EXPECT_EQ(text("SELECT in_desc || CAST(in_wjmt AS INTEGER) || in_mosb FROM me530t WHERE in_dtno = '01'"), "바뀜800S0001");
    billing.View1CellClick(billing.View1->locate({"ILNO"}, {"001"}));
    billing.ac_bmyy->setCurrentText("2026");
    billing.ac_bmmm->setCurrentText("01");
    TestMessages::clear();
    send(billing, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다.")) << TestMessages::texts().join('|').toStdString();

    f.show();
    f.resize(1300, 900);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON264F.png")));
}

TEST_F(SettlementScreenTest, RowsAreNumberedWithinTheLineAndDerivedAmountsFloor)
{
    TON264F f;
    chooseLine(f);
    // Nine saves bring the number to 09, and the tenth checks the step to two digits.
    for (int i = 1; i <= 9; ++i) {
        fill(f);
        send(f, "SAVE");
    }
    EXPECT_EQ(rows().last(), "09");
    fill(f);
    send(f, "SAVE");
    EXPECT_EQ(rows().last(), "10");
    // Deleting "02" leaves a gap that is not reused.
    f.View1->setTicked(f.View1->locate({"DTNO"}, {"02"}), true);
    send(f, "DELETE");
    EXPECT_FALSE(rows().contains("02"));
    fill(f);
    send(f, "SAVE");
    // The next number is one above the highest, 10 + 1 = 11. Counting the nine remaining rows
    // would give 10 again, which is taken.
    EXPECT_EQ(rows().last(), "11");
    EXPECT_EQ(rows("002"), QStringList());

    struct Case {
        const char *field;
        QString typed;
        QString rate;
        QString vat, commission, commissionVat;
    };
    // Rounding goes down and not towards zero: 10 % of -1234 is -123.4 and becomes -124, and
    // -100.5 becomes -101, while 100.5 becomes 100. An empty rate skips the commission part of the
    // check.
    const Case cases[] = {
        {"ac_wjmt", "900", "13", "90", "117", "11"},
        {"ac_wjmt", "900", "10", "90", "90", "9"},
        {"ac_wjmt", "-1234", "", "-124", "", ""},
        {"ac_dhmt", "1005", "", "100", "", ""},
        {"ac_susu", "-1005", "", "-101", "", ""},
    };
    for (const Case &c : cases) {
        TON264F g;
        auto *field = g.findChild<QLineEdit *>(c.field);
        // The derived fields are emptied first, so the value compared was worked out by this call
        // and is not a default of the form.
        for (QLineEdit *e : {g.ac_wjvt, g.ac_dhvt, g.ac_susu, g.ac_suvt})
            e->clear();
        field->setText(c.typed);
        g.AmountEnter(field);
        // Each amount has its own tax field: ac_dhmt fills ac_dhvt, ac_wjmt fills ac_wjvt and
        // ac_susu fills ac_suvt.
        QLineEdit *vat = field == g.ac_dhmt ? g.ac_dhvt : field == g.ac_wjmt ? g.ac_wjvt : g.ac_suvt;
        EXPECT_EQ(vat->text(), c.vat) << c.field << " " << c.typed.toStdString();
        if (!c.rate.isEmpty()) {
            // The commission is taken from the 900 already entered, and its tax from the
            // commission: at 10 % that is 90 and then 9.
            g.ac_suul->setCurrentText(c.rate);
            g.RateEnter();
            EXPECT_EQ(g.ac_susu->text(), c.commission) << c.rate.toStdString();
            EXPECT_EQ(g.ac_suvt->text(), c.commissionVat) << c.rate.toStdString();
        }
    }
}

TEST_F(SettlementScreenTest, EverySaveAndDeleteRefusalInOrderWritesNothing)
{
    makeProject("202601002", "A0001", "2026-01-31");
    makeLine("202601002", "001", "00", 100, 0);
    // Row 05 is already requested for payment. It serves the case of changing a requested row, and
    // it makes 06 the next free number on this line.
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_wjmt, in_jist) VALUES (:p, '001', '05', '202601', 'A', 10, '*')",
             {{":p", kPrno}});
    lockMonth("202512");
    struct Case {
        const char *why;
        std::function<void(TON264F &)> set;
        QString message;
    };
    // Each change is applied to a form that is otherwise ready to save. The first case also
    // empties the content, yet the message is about the lock, which shows that the locked month is
    // checked before the content.
    const std::vector<Case> cases = {
        {"locked month of the line", [](TON264F &f) { f.ac_bmyy->setCurrentText("2025"); f.ac_bmmm->setCurrentText("12"); f.ac_desc->clear(); },
         "온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"no project", [](TON264F &f) { f.ac_prno->setText("009"); }, "해당 Project 번호가 DataBase에 없습니다."},
        {"no line chosen", [](TON264F &f) { f.View3CellClick(f.View3->locate({"SRT"}, {"2"})); },
         "적용년 또는 적용월이 부족 합니다. "},
        {"closed project", [](TON264F &) { setClosed(kPrno, true); }, "해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."},
        {"no line number", [](TON264F &f) { f.ac_ilno->clear(); }, "청구 일련번호가 없습니다 합계 그리드에서 처리할 데이터를 클릭해 주세요.."},
        {"no line row", [](TON264F &f) { f.ac_dtno->clear(); }, "청구 DataNo가 없습니다 합계 그리드에서 처리할 데이터를 클릭해 주세요.."},
        {"change without row", [](TON264F &f) { f.Group3->setMode("수정"); }, "수정 할 DT No가 부족합니다. 제일 아래쪽 Grid에서 선택 후 처리 하세요"},
        {"change of a missing row", [](TON264F &f) { f.Group3->setMode("수정"); f.ac_dtno2->setText("77"); }, "수정 할 데이터가 없습니다.!!"},
        {"change of a requested row", [](TON264F &f) { f.Group3->setMode("수정"); f.ac_dtno2->setText("05"); },
         "[정산요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"},
        {"unknown kind", [](TON264F &f) { f.ac_kubn2->setCurrentText("Q.없음"); }, "구분코드 Q가 DataBase에 없습니다. "},
        {"no content", [](TON264F &f) { f.ac_desc->clear(); }, "내용이 없습니다. "},
        {"no settlement amount", [](TON264F &f) { f.ac_wjmt->setText("0"); }, "정산금액이 없습니다."},
        {"bad payment date", [](TON264F &f) { f.ac_wjdt->setText("2026-02-30"); }, "지급일자가 정확하지 않습니다"},
        {"bad input date", [](TON264F &f) { f.ac_indt->clear(); }, "입력일자가 정확하지 않습니다"},
        {"commission paid as none", [](TON264F &f) { f.ac_sett->setCurrentText("9."); }, "결제값은 [1.현금 or 2.카드]이어야 합니다."},
        {"commission without method", [](TON264F &f) { f.ac_sett->setCurrentText(""); }, "결제값 [1.현금 or 2.카드]를 선택해 주세요."},
    };
    // This advance gives View3 a row with SRT 2, which the case without a chosen line clicks. It
    // must be in place before the snapshot, or it would count as a change.
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_wjmt, in_wjvt) VALUES (:p, '001', '202601', 'A', 50, 5)", {{":p", kPrno}});
    const QString before = snapshot();
    for (const Case &c : cases) {
        TON264F f;
        chooseLine(f);
        fill(f);
        c.set(f);
        // Messages from choosing the line and filling the fields are dropped, so that the one
        // compared comes from SAVE.
        TestMessages::clear();
        send(f, "SAVE");
        // One case closes the project. It is reopened before the comparison, so the closing is not
        // taken for a write of the form and the next case starts with an open project.
        setClosed(kPrno, false);
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.why;
        EXPECT_EQ(snapshot(), before) << c.why;
    }
    // A rate that is no number fails the write, nothing is written.
    {
        TON264F f;
        chooseLine(f);
        fill(f);
        // The entry checks let this text through and the write itself fails on it, so the message
        // is the one for a failed write and not a refusal.
        f.ac_suul->setCurrentText("1x");
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::all().at(0).text.startsWith("처리실패."));
        EXPECT_EQ(snapshot(), before);
    }
    // A commission of 0 is paid as none.
    TON264F f;
    chooseLine(f);
    fill(f);
    f.ac_susu->setText("0");
    f.ac_sett->setCurrentText("");
    send(f, "SAVE");
    // With no commission an empty payment method is accepted and stored as 9, while the cases
    // above refuse both 9 and an empty method for a commission of 117. Number 06 follows the
    // seeded 05, so the refused saves used up none.
    EXPECT_EQ(text("SELECT in_sett FROM me530t WHERE in_ilno = '001' AND in_dtno = '06'"), "9");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 Data를 Check 해 주세요"});
}

TEST_F(SettlementScreenTest, BillingLineGridShowsPaymentsWithTheirNet)
{
    Db::exec("UPDATE me530t SET in_wjmt = 700 WHERE in_ilno = '001' AND in_dtno = '00'"); // 原정산 planned at billing
    // The purchase rows add up to 600 + 100 = 700 with a commission of 78. Both also carry tax,
    // which must not enter the net.
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_wjmt, in_wjvt, in_sumt) VALUES (:p, '001', '01', '202601', 'A', 600, 60, 78)",
             {{":p", kPrno}});
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_wjmt, in_wjvt, in_sumt) VALUES (:p, '001', '02', '202601', 'A', 100, 10, 0)",
             {{":p", kPrno}});
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_desc, in_wjmt, in_wjvt, in_jist) VALUES (:p, '001', '202601', 'B', '선급', 200, 20, '*')",
             {{":p", kPrno}});
    Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_desc2, in_wjmt2, in_wjvt2) VALUES (:p, '003', '01', '202601', 'A', '가정산', 150, 15)",
             {{":p", kPrno}});
    // A provisional row with an amount of 0 is left out of the grid, which is why four rows are
    // expected below and not five.
    Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_wjmt2) VALUES (:p, '003', '02', '202601', 'A', 0)", {{":p", kPrno}});
    TON264F f;
    f.ac_pryy->setCurrentText("2026");
    f.ac_prmm->setCurrentText("01");
    f.ac_prno->setText("001");
    f.SelectTypedProject();
    EXPECT_EQ(f.View2->focusedValue("CNT").toInt(), 2); // purchase rows only
    ASSERT_EQ(f.View3->rowCount(), 4);                   // two lines, one advance, one provisional settlement
    const int line = f.View3->locate({"SRT", "ILNO"}, {"1", "001"});
    EXPECT_EQ(f.View3->value(line, "JSGB").toString(), "매입정산");
    EXPECT_EQ(f.View3->value(line, "WJMT0").toDouble(), 700);
    EXPECT_EQ(f.View3->value(line, "JSMT").toDouble(), 700);
    // The net is billing less purchases plus commission, 1000 - 700 + 78 = 378, without tax.
    EXPECT_EQ(f.View3->value(line, "NASU").toDouble(), 1000 - 700 + 78);
    EXPECT_EQ(f.View3->value(line, "CGST").toString(), "NO");
    const int bare = f.View3->locate({"SRT", "ILNO"}, {"1", "002"});
    // A line without purchase rows shows nothing in these columns. The value is NULL and not 0, so
    // an unsettled line differs from one settled at zero.
    EXPECT_TRUE(f.View3->value(bare, "JSMT").isNull());
    EXPECT_TRUE(f.View3->value(bare, "NASU").isNull());
    const int advance = f.View3->locate({"SRT"}, {"2"});
    EXPECT_EQ(f.View3->value(advance, "JSGB").toString(), "선 지 급");
    // An advance has no billing against it, so its net is the bare amount as a negative, -200; the
    // tax of 20 is not counted.
    EXPECT_EQ(f.View3->value(advance, "NASU").toDouble(), -200);
    EXPECT_EQ(f.View3->value(advance, "JIST").toString(), "OK");
    EXPECT_EQ(f.View3->value(advance, "KUBN_NM").toString(), "제작비");
    const int charge = f.View3->locate({"SRT"}, {"3"});
    EXPECT_EQ(f.View3->value(charge, "IN_DESC").toString(), "가정산");
    EXPECT_EQ(f.View3->value(charge, "NASU").toDouble(), -150);
    EXPECT_EQ(f.View3->value(charge, "JIST").toString(), "NO");
    // Clicking a payment row chooses no line.
    f.View3CellClick(advance);
    EXPECT_TRUE(f.ac_ilno->text().isEmpty());
    // "청구,정산 모두보기": purchase rows under their billing row, each with the line's sums.
    f.CB_cgjs->setChecked(true);
    ASSERT_EQ(f.View3->rowCount(), 6);
    const int second = f.View3->locate({"SRT", "ILNO", "DTNO"}, {"1", "001", "02"});
    // Row 02 itself holds 100 but shows 700, the sum for its whole line. Its billing amount is 0,
    // so the 1000 of the billing row is not repeated.
    EXPECT_EQ(f.View3->value(second, "JSMT").toDouble(), 700);
    EXPECT_EQ(f.View3->value(second, "CGMT").toDouble(), 0);
    // CANCEL closes the search result, so the export that follows has no data to write and must
    // ask for a search.
    send(f, "CANCEL");
    TestMessages::clear();
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
}

TEST_F(SettlementScreenTest, ClosedProjectAndLockedMonthRefuseDeletesAndPrintHandsOver)
{
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_wjmt) VALUES (:p, '001', '01', '202601', 'A', 100)", {{":p", kPrno}});
    TON264F f;
    chooseLine(f);
    // The tick stays through both refusals, so the second DELETE aims at the same row without
    // ticking it again.
    f.View1->setTicked(f.View1->locate({"DTNO"}, {"01"}), true);
    lockMonth("202601");
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"});
    Db::exec("DELETE FROM dblock");
    // The project is closed after the form has loaded it, so the refusal depends on the state
    // stored at the time of the DELETE. The lock is removed first because it would be reported
    // instead.
    Db::exec("UPDATE me510t SET in_magm = '2026-01-31'");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."});
    EXPECT_EQ(rows(), QStringList{"01"});
    send(f, "PRINT");
    // PRINT prints nothing itself but opens the request form, which is looked up here by its class
    // name. The lookup returns the base type, so the cast relies on that name being right.
    TMsgForm *request = TLoad::xGetForm("TON263F");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(static_cast<TON263F *>(request)->projectNo(), kPrno);
    // The request form was opened by PRINT and is not a local object of this test, so it is closed
    // explicitly.
    request->close();
}

} // namespace
