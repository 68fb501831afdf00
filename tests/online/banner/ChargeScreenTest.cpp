// Banner provisional payments as users work them: a charge entered and marked paid, its
// settlements, the statement that stamps them and locks the settlement screen, and the
// expenditure documents of charges, statement and advance payments.

#include "tests/online/OnlineFixture.h"
#include "tests/online/EntryFills.h"

#include "core/Load.h"
#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/banner/ON265P.h"
#include "online/banner/ON266P.h"
#include "online/banner/ON267P.h"
#include "online/banner/ON280P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace OnlineTest;

namespace {

// The money rows of both payment tables, to show that a refusal wrote nothing.
QString paySnapshot()
{
    return text("SELECT LIST(in_ilno || in_dtno || COALESCE(in_desc, '') || COALESCE(in_desc2, '') || COALESCE(in_jist, '-') || "
                "COALESCE(in_jist2, '-') || CAST(COALESCE(in_wjmt, 0) AS BIGINT) || CAST(COALESCE(in_wjmt2, 0) AS BIGINT), ';') FROM me540t") +
           '|' + text("SELECT LIST(in_ilno || COALESCE(in_desc, '') || COALESCE(in_jist, '-') || CAST(COALESCE(in_wjmt, 0) AS BIGINT), ';') FROM me550t");
}

class ChargeScreenTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', '스마트폰')");
        makeProject(kPrno);
        makeProject("202601002", "B0001");
        Db::exec("UPDATE me510t SET in_desc = '다른 배너' WHERE in_prno = '202601002'");
    }
    template <class F> void choose(F &f, const QString &serial = QStringLiteral("001"))
    {
        f.ac_pryy->setCurrentText("2026");
        f.ac_prmm->setCurrentText("01");
        f.ac_prno->setText(serial);
        ASSERT_TRUE(f.SelectTypedProject()) << TestMessages::texts().join('|').toStdString();
    }
    void fillCharge(TON265F &f, const QString &amount = QStringLiteral("10000"))
    {
        OnlineTest::fillCharge(f, amount);
    }
    void fillSettle(TON266F &f, const QString &amount)
    {
        OnlineTest::fillSettle(f, amount);
    }
    void chooseCharge(TON266F &f, const QString &ilno)
    {
        choose(f);
        const int rec = f.View3->locate({"ILNO"}, {ilno});
        ASSERT_GE(rec, 0);
        f.View3CellClick(rec);
    }
    void charge(const QString &ilno, double wjmt, const QString &jist = {}, const QString &yymm = QStringLiteral("202601"))
    {
        Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jidt, in_sett, in_jist) "
                 "VALUES (:p, :i, '00', :y, 'A', 'B0001', '충전', :w, 0, '2026-01-15', '1', :j)",
                 {{":p", kPrno}, {":i", ilno}, {":y", yymm}, {":w", wjmt}, {":j", jist.isEmpty() ? QVariant() : QVariant(jist)}});
    }
    void settlement(const QString &ilno, const QString &dtno, double wjmt, const QString &jist2 = {})
    {
        Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd2, in_desc2, in_wjmt2, in_wjvt2, in_jidt2, in_indt2, in_sett, in_jist2) "
                 "VALUES (:p, :i, :d, '202601', 'A', 'B0001', '정산', :w, 0, '2026-01-20', '2026-01-20', '1', :j)",
                 {{":p", kPrno}, {":i", ilno}, {":d", dtno}, {":w", wjmt}, {":j", jist2.isEmpty() ? QVariant() : QVariant(jist2)}});
    }
    QStringList serials(const QString &sql)
    {
        QSqlQuery q = Db::exec(sql, {{":p", kPrno}});
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    void allowOnlyPrint(const QString &form)
    {
        Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
        Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_prin, ad_exce) VALUES ('S0001', :f, '1', '', '*', '*')",
                 {{":f", form}});
    }
};

TEST_F(ChargeScreenTest, ChargeSettledStampedOnTheStatementLocksAndUnlocksTheSettlements)
{
    TON265F c;
    EXPECT_EQ(c.windowTitle(), "배너 가지급(충전)(ON265F)");
    choose(c);
    fillCharge(c);
    EXPECT_EQ(c.ac_wjvt->text(), "1,000");
    send(c, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    EXPECT_EQ(text("SELECT in_ilno || '|' || in_dtno || '|' || in_yymm || '|' || in_kubn || '|' || in_mscd || '|' || CAST(in_wjmt AS INTEGER) "
                   "|| '|' || CAST(in_wjvt AS INTEGER) || '|' || in_sett || '|' || in_seqn || '|' || in_insb || '|' || COALESCE(in_jist, 'null') "
                   "|| '|' || in_vtsa || '|' || in_bknm FROM me540t"),
              "001|00|202601|A|B0001|10000|1000|1|01|S0001|null||한빛은행");
    EXPECT_EQ(c.mode(), "입력");
    EXPECT_TRUE(c.ac_ilno->text().isEmpty());
    EXPECT_EQ(c.View1->focusedValue("ILNO").toString(), "001");
    EXPECT_EQ(c.View2->focusedValue("CNT").toInt(), 1);

    // Two settlements of the charge, numbered within it.
    TON266F s;
    chooseCharge(s, "001");
    EXPECT_EQ(s.ac_bmmm->currentText(), "01");
    EXPECT_EQ(s.ac_kubn->currentText(), "A.광고비");
    EXPECT_EQ(s.ac_desc->text(), "이벤트 경품"); // proposed from the charge
    for (const char *amount : {"6000", "3000"}) {
        fillSettle(s, amount);
        TestMessages::clear();
        send(s, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    }
    EXPECT_EQ(serials("SELECT in_dtno || ':' || CAST(in_wjmt2 AS INTEGER) || ':' || CAST(in_wjvt2 AS INTEGER) || ':' || in_sett || ':' || in_insb2 "
                      "FROM me540t WHERE in_prno = :p AND in_dtno <> '00' ORDER BY in_dtno"),
              (QStringList{"01:6000:600:2:S0001", "02:3000:300:2:S0001"}));
    c.ChargeSearch();
    EXPECT_EQ(c.View1->value(0, "JSMT").toDouble(), 9000);

    // "PRINT" hands the project to the statement, which lists it at once.
    send(s, "PRINT");
    auto *st = static_cast<TON280F *>(TLoad::xGetForm("TON280F"));
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->projectNo(), kPrno);
    ASSERT_EQ(st->View1->rowCount(), 3);
    EXPECT_EQ(st->View1->value(0, "DTNO").toString(), "00");
    EXPECT_EQ(st->View1->value(0, "WJMT").toDouble(), 10000);
    EXPECT_TRUE(st->View1->value(0, "HAP2").isNull());
    EXPECT_TRUE(st->View1->value(1, "WJMT").isNull());
    EXPECT_EQ(st->View1->value(1, "HAP2").toDouble(), 6600);
    EXPECT_EQ(st->View1->value(2, "MSNM2").toString(), "누리미디어");
    st->JSOK->setChecked(true);
    TestMessages::clear();
    st->cxButton1Click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 되었습니다."});
    EXPECT_EQ(text("SELECT LIST(in_dtno || in_jist2, ',') FROM me540t"), "00*,01*,02*");
    EXPECT_EQ(st->View1->value(1, "JIST2").toString(), "정산");

    // Stamped: the settlement screen refuses to change or delete them.
    s.SettleSearch();
    s.View1CellClick(s.View1->locate({"DTNO"}, {"01"}));
    EXPECT_EQ(s.mode(), "수정");
    s.ac_wjmt->setText("5000");
    TestMessages::clear();
    send(s, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[정산요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"});
    s.View1->setTicked(s.View1->locate({"DTNO"}, {"02"}), true);
    TestMessages::clear();
    send(s, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[정산요청서]를 발행 했습니다. 삭제 할 수 없습니다.!!"});
    EXPECT_EQ(text("SELECT CAST(in_wjmt2 AS INTEGER) || in_jist2 FROM me540t WHERE in_dtno = '01'"), "6000*");

    // "정산 취소" makes them editable again; a change keeps the row's stamp empty.
    st->JSNO->setChecked(true);
    EXPECT_FALSE(st->JSOK->isChecked());
    st->cxButton1Click();
    EXPECT_EQ(text("SELECT LIST(in_dtno || in_jist2, ',') FROM me540t"), "00,01,02");
    s.SettleSearch();
    s.View1CellClick(s.View1->locate({"DTNO"}, {"01"}));
    s.ac_wjmt->setText("5000");
    TestMessages::clear();
    send(s, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 되었습니다."});
    EXPECT_EQ(text("SELECT CAST(in_wjmt2 AS INTEGER) || COALESCE(in_jist2, 'null') || in_mosb2 FROM me540t WHERE in_dtno = '01'"),
              "5000nullS0001");
    s.SettleSearch();
    s.View1->setTicked(s.View1->locate({"DTNO"}, {"02"}), true);
    send(s, "DELETE");
    EXPECT_EQ(serials("SELECT in_dtno FROM me540t WHERE in_prno = :p ORDER BY in_dtno"), (QStringList{"00", "01"}));

    // "지급OK" stamps every listed charge, ticked or not, and locks them.
    charge("002", 500);
    c.ChargeSearch();
    c.JIOK->setChecked(true);
    TestMessages::clear();
    c.cxButton1Click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 되었습니다."});
    EXPECT_EQ(text("SELECT LIST(in_ilno || in_jist, ',') FROM me540t WHERE in_dtno = '00'"), "001*,002*");
    c.View1CellClick(c.View1->locate({"ILNO"}, {"002"}));
    TestMessages::clear();
    send(c, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[지급요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"});
    c.View1->setTicked(c.View1->locate({"ILNO"}, {"002"}), true);
    TestMessages::clear();
    send(c, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[지급요청서]를 발행 했습니다. 삭제 할 수 없습니다.!!"});
    c.JINO->setChecked(true);
    c.cxButton1Click();
    c.View1->setTicked(c.View1->locate({"ILNO"}, {"002"}), true);
    TestMessages::clear();
    send(c, "DELETE");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"Check된 데이터 1건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));

    for (auto [w, file] : {std::pair<QWidget *, const char *>{&c, "ON265F.png"}, {&s, "ON266F.png"}, {st, "ON280F.png"}}) {
        w->show();
        w->resize(1300, 900);
        EXPECT_TRUE(w->grab().save(TestSupport::grabFile(QString::fromLatin1(file))));
    }
    st->close();
}

TEST_F(ChargeScreenTest, SerialsAndDataNumbersInOneTable)
{
    struct Case {
        const char *why;
        std::function<void()> before;
        std::function<QString()> next;
        QString expected;
    };
    auto nextCharge = [this] {
        TON265F f;
        choose(f);
        fillCharge(f);
        send(f, "SAVE");
        return text("SELECT MAX(in_ilno) FROM me540t WHERE in_dtno = '00' AND in_insb = 'S0001'");
    };
    auto nextSettle = [this] {
        TON266F f;
        chooseCharge(f, "001");
        fillSettle(f, "100");
        send(f, "SAVE");
        return text("SELECT MAX(in_dtno) FROM me540t WHERE in_ilno = '001' AND in_insb2 = 'S0001'");
    };
    auto nextAdvance = [this] {
        TON267F f;
        choose(f);
        f.ac_bmyy->setCurrentText("2026");
        f.ac_bmmm->setCurrentText("01");
        f.ac_kubn->setCurrentText("A.광고비");
        f.ac_desc->setText("선급");
        f.ac_mscd->setText("B0001");
        f.ac_wjmt->setText("100");
        f.ac_sett->setCurrentText("1.현금");
        send(f, "SAVE");
        return text("SELECT MAX(in_ilno) FROM me550t WHERE in_insb = 'S0001'");
    };
    auto advances = [](std::initializer_list<const char *> ilnos) {
        for (const char *i : ilnos)
            Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_wjmt) VALUES (:p, :i, '202601', 'A', 1)", {{":p", kPrno}, {":i", i}});
    };
    const std::vector<Case> cases = {
        {"first charge", [] {}, nextCharge, "001"},
        {"a charge serial counts settlement rows of a deleted charge", [this] { charge("002", 1); settlement("003", "01", 1); }, nextCharge, "004"},
        {"a deleted highest charge without settlements is given again", [this] { charge("001", 1); charge("002", 1); }, nextCharge, "003"},
        {"after 009 comes 010", [this] { charge("009", 1); }, nextCharge, "010"},
        {"first settlement", [this] { charge("001", 1); }, nextSettle, "01"},
        {"second settlement", [this] { charge("001", 1); settlement("001", "01", 1); }, nextSettle, "02"},
        {"settlements of other charges do not count", [this] { charge("001", 1); settlement("002", "07", 1); }, nextSettle, "01"},
        {"first advance", [] {}, nextAdvance, "001"},
        {"a deleted highest advance is given again", [advances] { advances({"001", "002"}); }, nextAdvance, "003"},
        {"a gap below the highest is not reused", [advances] { advances({"001", "003"}); }, nextAdvance, "004"},
    };
    for (const Case &c : cases) {
        Db::exec("DELETE FROM me540t");
        Db::exec("DELETE FROM me550t");
        c.before();
        TestMessages::clear();
        EXPECT_EQ(c.next(), c.expected) << c.why << " " << TestMessages::texts().join('|').toStdString();
    }
}

TEST_F(ChargeScreenTest, AmountsAndVatInOneTableHoldPast32Bits)
{
    struct Case {
        QString quantity, price, amount; // amount typed when price is empty
        QString wantAmount, wantVat;
    };
    const Case cases[] = {
        {"3", "1235", "", "3,705", "370"},   {"0", "5000", "", "5,000", "500"}, {"", "", "-1001", "-1001", "-101"},
        {"", "", "1999", "1999", "199"},     {"", "", "25000000000", "25000000000", "2,500,000,000"},
        {"2", "12500000000", "", "25,000,000,000", "2,500,000,000"},
    };
    for (const Case &c : cases) {
        TON266F s;
        TON265F f;
        TON267F a;
        const std::string why = (c.quantity + " x " + c.price + " / " + c.amount).toStdString();
        if (c.price.isEmpty()) {
            for (QLineEdit *e : {s.ac_wjmt, f.ac_wjmt, a.ac_wjmt})
                e->setText(c.amount);
            s.AmountEnter();
            f.AmountEnter();
            a.AmountEnter();
            EXPECT_EQ(f.ac_wjvt->text(), c.wantVat) << why;
            EXPECT_EQ(a.ac_wjvt->text(), c.wantVat) << why;
        } else {
            s.ac_srng->setText(c.quantity);
            s.ac_dnga->setText(c.price);
            s.PriceExit();
            a.ac_srng->setText(c.quantity);
            a.ac_dnga->setText(c.price);
            a.PriceExit();
            EXPECT_EQ(a.ac_wjmt->text(), c.wantAmount) << why;
        }
        EXPECT_EQ(s.ac_wjmt->text(), c.wantAmount) << why;
        EXPECT_EQ(s.ac_wjvt->text(), c.wantVat) << why;
    }
    // A saved amount past 32 bits is stored whole.
    TON265F f;
    choose(f);
    fillCharge(f, "25000000000");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT CAST(in_wjmt AS BIGINT) || '/' || CAST(in_wjvt AS BIGINT) FROM me540t"), "25000000000/2500000000");
    // Zero amount: no payment method whatever the combo shows.
    fillCharge(f, "0");
    f.ac_wjvt->clear();
    f.ac_sett->setCurrentText("2.카드");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT in_sett FROM me540t WHERE in_ilno = '002'"), "9");
}

TEST_F(ChargeScreenTest, ChargeRefusalsInOrderWriteNothing)
{
    makeProject("202601003", "A0001", "2026-01-31");
    charge("005", 10, "*");
    lockMonth("202512");
    struct Case {
        const char *why;
        std::function<void(TON265F &)> set;
        QString message;
    };
    const std::vector<Case> cases = {
        {"locked month", [](TON265F &f) { f.ac_bmyy->setCurrentText("2025"); f.ac_bmmm->setCurrentText("12"); f.ac_prno->setText("009"); },
         "온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"no project", [](TON265F &f) { f.ac_prno->setText("009"); }, "해당 Project 번호가 DataBase에 없습니다."},
        {"change without serial", [](TON265F &f) { f.Group3->setMode("수정"); }, "수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"},
        {"change on a closed project", [](TON265F &f) { f.Group3->setMode("수정"); f.ac_ilno->setText("005"); setClosed(kPrno, true); },
         "해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."},
        {"change of a missing charge", [](TON265F &f) { f.Group3->setMode("수정"); f.ac_ilno->setText("077"); }, "수정 할 데이터가 없습니다.!!"},
        {"change of a paid charge", [](TON265F &f) { f.Group3->setMode("수정"); f.ac_ilno->setText("005"); },
         "[지급요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"},
        {"unknown kind", [](TON265F &f) { f.ac_kubn->setCurrentText("Q.없음"); }, "구분코드 Q가 DataBase에 없습니다. "},
        {"no month", [](TON265F &f) { f.ac_bmmm->setCurrentText(""); }, "적용년 또는 적용월이 부족 합니다. "},
        {"unknown payee", [](TON265F &f) { f.ac_mscd->setText("Z9999"); }, "지급처 코드가 DataBase에 없습니다"},
        {"no content", [](TON265F &f) { f.ac_desc->clear(); }, "내용이 없습니다. "},
        {"bad entry date", [](TON265F &f) { f.ac_indt->setText("2026-13-01"); }, "입력일자가 정확하지 않습니다"},
        {"bad payment date", [](TON265F &f) { f.ac_wjdt->setText("2026-02-30"); }, "지급일자가 정확하지 않습니다"},
        {"paid as none", [](TON265F &f) { f.ac_sett->setCurrentText("9."); }, "결제값은 [1.현금 or 2.카드]이어야 합니다."},
        {"no method", [](TON265F &f) { f.ac_sett->setCurrentText(""); }, "결제값 [1.현금 or 2.카드]를 선택해 주세요."},
        {"new charge on a closed project", [](TON265F &) { setClosed(kPrno, true); }, "해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."},
    };
    const QString before = paySnapshot();
    for (const Case &c : cases) {
        TON265F f;
        choose(f);
        fillCharge(f);
        c.set(f);
        TestMessages::clear();
        send(f, "SAVE");
        setClosed(kPrno, false);
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.why;
        EXPECT_EQ(paySnapshot(), before) << c.why;
    }
    // A short payment date becomes today's.
    TON265F f;
    choose(f);
    fillCharge(f);
    f.ac_wjdt->setText("12");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT in_jidt FROM me540t WHERE in_ilno = '006'"), QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST_F(ChargeScreenTest, DeleteAndProcessRefusalsAndTheOwnMonthOfEveryTickedRow)
{
    charge("001", 10);
    charge("002", 20, {}, "202512");
    lockMonth("202512");
    TON265F f;
    choose(f);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 Data를 Check 해 주세요"});
    // The entry area shows an open month, but a ticked charge is of the locked one.
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    f.View1->tickAll(true);
    const QString before = paySnapshot();
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"});
    EXPECT_EQ(paySnapshot(), before);
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"002"}), false);
    TestMessages::answerNext({false});
    send(f, "DELETE");
    EXPECT_EQ(paySnapshot(), before);
    TestMessages::clear();
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"001"}), true);
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check된 데이터 1건을 삭제 하시겠습니까 ?"));
    EXPECT_EQ(serials("SELECT in_ilno FROM me540t WHERE in_prno = :p"), QStringList{"002"});

    struct Case {
        const char *why;
        bool ok, cancel;
        QString serial;
        bool listed;
        QString message;
    };
    const Case cases[] = {
        {"both", true, true, "001", true, "[지급OK] 와 [지급취소] 를 같이 처리 할 수 없습니다."},
        {"neither", false, false, "001", true, "처리하고자 하는것에 Check해 주세요."},
        {"short number", true, false, "01", true, "Project No가 부족합니다."},
        // A number typed but not chosen names no project: its list is not shown either.
        {"typed, not chosen", true, false, "001", false, "Project No가 부족합니다."},
    };
    for (const Case &c : cases) {
        TON265F g;
        g.ac_pryy->setCurrentText("2026");
        g.ac_prmm->setCurrentText("01");
        g.ac_prno->setText(c.serial);
        if (c.listed)
            g.SelectTypedProject();
        g.JIOK->setChecked(c.ok);
        g.JINO->blockSignals(true);
        g.JINO->setChecked(c.cancel);
        g.JINO->blockSignals(false);
        TestMessages::clear();
        g.cxButton1Click();
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.why;
    }
    // Without the save right on the screen "처리" changes nothing.
    allowOnlyPrint("ON265F");
    f.ChargeSearch();
    f.JIOK->setChecked(true);
    TestMessages::clear();
    f.cxButton1Click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 권한이 없습니다. 해당 화면의 저장 권한이 있어야 합니다."});
    EXPECT_EQ(text("SELECT COALESCE(in_jist, 'null') FROM me540t"), "null");
}

TEST_F(ChargeScreenTest, SettlementRowWithItsOwnStampIsLockedAndRefusalsComeInOrder)
{
    charge("001", 1000);
    settlement("001", "01", 100, "*"); // a narrowed statement stamped this row only
    settlement("001", "02", 200);
    TON266F s;
    chooseCharge(s, "001");
    s.View1CellClick(s.View1->locate({"DTNO"}, {"01"}));
    TestMessages::clear();
    send(s, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[정산요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"});
    s.View1->setTicked(s.View1->locate({"DTNO"}, {"01"}), true);
    TestMessages::clear();
    send(s, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[정산요청서]를 발행 했습니다. 삭제 할 수 없습니다.!!"});
    EXPECT_EQ(text("SELECT in_jist2 FROM me540t WHERE in_dtno = '01'"), "*");
    // The unstamped row beside it still changes.
    s.View1CellClick(s.View1->locate({"DTNO"}, {"02"}));
    s.ac_desc->setText("바뀜");
    TestMessages::clear();
    send(s, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 되었습니다."});

    makeProject("202601003", "A0001", "2026-01-31");
    lockMonth("202512");
    struct Case {
        const char *why;
        std::function<void(TON266F &)> set;
        QString message;
    };
    const std::vector<Case> cases = {
        {"locked month", [](TON266F &f) { f.ac_bmyy->setCurrentText("2025"); f.ac_bmmm->setCurrentText("12"); f.ac_prno->setText("009"); },
         "온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"no project", [](TON266F &f) { f.ac_prno->setText("009"); }, "해당 Project 번호가 DataBase에 없습니다."},
        {"no month", [](TON266F &f) { f.ac_bmmm->setCurrentText(""); }, "적용년 또는 적용월이 부족 합니다. "},
        {"closed project", [](TON266F &) { setClosed(kPrno, true); }, "해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."},
        {"no charge", [](TON266F &f) { f.ac_ilno->clear(); }, "가지급 일련번호가 없습니다 가지급 그리드에서 처리할 데이터를 클릭해 주세요.."},
        {"no charge row", [](TON266F &f) { f.ac_dtno->clear(); }, "가지급 DataNo가 없습니다 가지급 그리드에서 처리할 데이터를 클릭해 주세요.."},
        {"change without row", [](TON266F &f) { f.Group3->setMode("수정"); }, "수정 할 DT No가 부족합니다. 제일 아래쪽 Grid에서 선택 후 처리 하세요"},
        {"unknown kind", [](TON266F &f) { f.ac_kubn->setCurrentText("Q.없음"); }, "구분코드 Q가 DataBase에 없습니다. "},
        {"no content", [](TON266F &f) { f.ac_desc->clear(); }, "내용이 없습니다. "},
        {"no amount", [](TON266F &f) { f.ac_wjmt->setText("0"); }, "정산금액이 없습니다."},
        {"bad settlement date", [](TON266F &f) { f.ac_jsdt->clear(); }, "정산일자가 정확하지 않습니다"},
        {"bad entry date", [](TON266F &f) { f.ac_indt->setText("x"); }, "입력일자가 정확하지 않습니다"},
        {"paid as none", [](TON266F &f) { f.ac_sett->setCurrentText("9."); }, "결제값은 [1.현금 or 2.카드]이어야 합니다."},
    };
    const QString before = paySnapshot();
    for (const Case &c : cases) {
        TON266F f;
        chooseCharge(f, "001");
        fillSettle(f, "500");
        c.set(f);
        TestMessages::clear();
        send(f, "SAVE");
        setClosed(kPrno, false);
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.why;
        EXPECT_EQ(paySnapshot(), before) << c.why;
    }
    // Settlements may still be added to a charge whose stamp is set.
    Db::exec("UPDATE me540t SET in_jist2 = '*' WHERE in_dtno = '00'");
    TON266F f;
    chooseCharge(f, "001");
    fillSettle(f, "500");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    EXPECT_EQ(f.View3->value(0, "JIST").toString(), "NO");
}

TEST_F(ChargeScreenTest, StatementFiltersAndTheHandedProject)
{
    for (const char *i : {"001", "002", "005", "010"}) {
        charge(i, 100);
        settlement(i, "01", 10);
    }
    Db::exec("UPDATE me540t SET in_jidt2 = '2026-02-01' WHERE in_ilno = '002' AND in_dtno = '01'");
    Db::exec("UPDATE me540t SET in_kubn = 'B', in_yymm = '202602' WHERE in_ilno = '010'");
    struct Case {
        const char *why;
        QString year, month, kind, jsdt, frno, tono;
        QStringList rows;
    };
    const Case cases[] = {
        {"no filters", "", "", "", "", "", "", {"00100", "00101", "00200", "00201", "00500", "00501", "01000", "01001"}},
        {"range as text", "", "", "", "", "001", "005", {"00100", "00101", "00200", "00201", "00500", "00501"}},
        {"range of bare numbers matches none", "", "", "", "", "1", "5", {}},
        {"one bound only is no range", "", "", "", "", "001", "", {"00100", "00101", "00200", "00201", "00500", "00501", "01000", "01001"}},
        {"settlement date leaves charge rows out", "", "", "", "2026-02-01", "", "", {"00201"}},
        {"a short settlement date is no filter", "", "", "", "2026-02-0", "", "", {"00100", "00101", "00200", "00201", "00500", "00501", "01000", "01001"}},
        {"kind and month", "2026", "02", "B.제작비", "", "", "", {"01000", "01001"}},
    };
    TON280F st;
    for (const Case &c : cases) {
        st.ac_pryy->setCurrentText("2026");
        st.ac_prmm->setCurrentText("01");
        st.ac_prno->setText("001");
        st.ac_sryy->setCurrentText(c.year);
        st.ac_srmm->setCurrentText(c.month);
        st.ac_srkb->setCurrentText(c.kind);
        st.ac_jsdt->setText(c.jsdt);
        st.ac_frno->setText(c.frno);
        st.ac_tono->setText(c.tono);
        st.SettleSearch();
        QStringList rows;
        for (int r = 0; r < st.View1->recordCount(); ++r)
            rows << st.View1->value(st.View1->recordAt(r), "TKEY").toString();
        EXPECT_EQ(rows, c.rows) << c.why;
    }
    // A narrowed listing stamps only what it lists.
    st.ac_frno->clear();
    st.ac_srkb->setCurrentText("");
    st.ac_sryy->setCurrentText("");
    st.ac_srmm->setCurrentText("");
    st.ac_jsdt->setText("2026-02-01");
    st.SettleSearch();
    st.JSOK->setChecked(true);
    st.cxButton1Click();
    EXPECT_EQ(text("SELECT LIST(in_ilno || in_dtno, ',') FROM me540t WHERE in_jist2 = '*'"), "00201");

    // "REACTIVE": the handed project, or the login month with no rows.
    struct Hand {
        QString year, month, serial;
        QString wantYear, wantMonth;
        int rows;
    };
    PublicVar().SessionLoginDate = "2026-03-15";
    const Hand hands[] = {{"2026", "01", "001", "2026", "01", 1}, {"x", "01", "001", "2026", "03", 0}, {"", "", "", "2026", "03", 0}};
    for (const Hand &h : hands) {
        TON280F f;
        f.ac_jsdt->setText("2026-02-01");
        PublicVar().CodeRet[1] = h.year;
        PublicVar().CodeRet[2] = h.month;
        PublicVar().CodeRet[3] = h.serial;
        send(f, "REACTIVE");
        EXPECT_EQ(f.ac_pryy->currentText(), h.wantYear);
        EXPECT_EQ(f.ac_prmm->currentText(), h.wantMonth);
        EXPECT_EQ(f.View1->rowCount(), h.rows) << h.year.toStdString();
        EXPECT_TRUE(f.rowsOpen());
    }
    TON280F f;
    TestMessages::clear();
    send(f, "EXCEL");
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주세요.", "먼저 조회를 해 주세요.!!"}));
    // Without the save right on the statement "처리" changes nothing.
    allowOnlyPrint("ON280F");
    st.JSNO->setChecked(true);
    TestMessages::clear();
    st.cxButton1Click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 권한이 없습니다. 해당 화면의 저장 권한이 있어야 합니다."});
    EXPECT_EQ(text("SELECT LIST(in_ilno || in_dtno, ',') FROM me540t WHERE in_jist2 = '*'"), "00201");
}

} // namespace

namespace {

class AdvanceScreenTest : public ChargeScreenTest
{
protected:
    void fill(TON267F &f, const QString &amount = QStringLiteral("1500"))
    {
        fillAdvance(f, amount);
    }
};

TEST_F(AdvanceScreenTest, AdvancePaidFlagSearchAndProcessing)
{
    // Opened fresh, the flag shows "OK": a row saved before anything is picked in the list is paid.
    {
        TON267F f;
        EXPECT_EQ(f.windowTitle(), "배너 선지급관리(ON267F)");
        EXPECT_EQ(f.ac_jist->currentText(), "OK");
        f.ac_pryy->setCurrentText("2026");
        f.ac_prmm->setCurrentText("01");
        f.ac_prno->setText("001");
        f.Search_Data(true); // "조회" on the typed number chooses it
        f.ac_bmyy->setCurrentText("2026");
        f.ac_bmmm->setCurrentText("01");
        f.ac_kubn->setCurrentText("A.광고비");
        f.ac_desc->setText("선급");
        f.ac_mscd->setText("B0001");
        f.ac_wjmt->setText("100");
        send(f, "SAVE");
        EXPECT_EQ(text("SELECT in_ilno || in_jist || in_sett FROM me550t"), "001*1");
    }
    TON267F f;
    choose(f);
    fill(f);
    EXPECT_EQ(f.ac_wjvt->text(), "150");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    EXPECT_EQ(text("SELECT in_ilno || '|' || in_kubn || '|' || CAST(in_sura AS INTEGER) || '|' || CAST(in_dnga AS INTEGER) || '|' || "
                   "CAST(in_wjmt AS INTEGER) || '|' || CAST(in_wjvt AS INTEGER) || '|' || in_jist || '|' || in_sett || '|' || in_bknm || '|' || "
                   "in_seqn || '|' || in_insb FROM me550t WHERE in_ilno = '002'"),
              "002|B|3|500|1500|150||2|한빛은행|01|S0001");
    EXPECT_EQ(f.View2->focusedValue("CNT").toInt(), 2);
    // Amount 0: no payment method and no payee, whatever was entered.
    fill(f, "0");
    f.ac_wjvt->clear();
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT in_sett || '/' || in_mscd FROM me550t WHERE in_ilno = '003'"), "9/");

    // A search without "지급OK포함" hides the paid row; a listing shows it.
    f.Search_Data(true);
    EXPECT_EQ(f.View1->rowCount(), 2);
    f.CB_ok->setChecked(true);
    f.Search_Data(true);
    EXPECT_EQ(f.View1->rowCount(), 3);
    f.CB_ok->setChecked(false);
    f.ac_frno->setText("002");
    f.ac_tono->setText("002");
    f.Search_Data(true);
    EXPECT_EQ(f.View1->rowCount(), 1);
    f.ac_frno->clear();

    // "지급OK" stamps only the ticked rows, after the count question.
    f.Search_Data(false);
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"002"}), true);
    f.JIOK->setChecked(true);
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), (QStringList{"Check된 데이터 1건을 처리 하시겠습니까 ?", "처리 되었습니다."}));
    EXPECT_EQ(text("SELECT LIST(in_ilno || COALESCE(NULLIF(in_jist, ''), '-'), ',') FROM me550t"), "001*,002*,003-");
    f.Search_Data(true);
    EXPECT_EQ(f.View1->rowCount(), 1);

    // A paid row can be neither changed nor deleted until "지급취소".
    f.Search_Data(false);
    f.View1CellClick(f.View1->locate({"ILNO"}, {"002"}));
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_jist->currentText(), "OK");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[지급요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"});
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"002"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"[지급요청서]를 발행 했습니다. 삭제 할 수 없습니다.!!"});
    f.JINO->setChecked(true);
    EXPECT_FALSE(f.JIOK->isChecked());
    f.ExecBtnClick();
    f.View1CellClick(f.View1->locate({"ILNO"}, {"002"}));
    f.ac_desc->setText("바뀐 선금");
    f.ac_sett->setCurrentText("1.현금");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 되었습니다."});
    EXPECT_EQ(text("SELECT in_desc || in_jist || in_mosb FROM me550t WHERE in_ilno = '002'"), "바뀐 선금S0001");

    // A ticked row of a locked month stops a delete shown under an open month.
    Db::exec("UPDATE me550t SET in_yymm = '202512' WHERE in_ilno = '003'");
    lockMonth("202512");
    f.Search_Data(false);
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    f.View1->tickAll(true);
    const QString before = paySnapshot();
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"});
    EXPECT_EQ(paySnapshot(), before);

    f.show();
    f.resize(1300, 900);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON267F.png")));
}

TEST_F(AdvanceScreenTest, AdvanceRefusalsInOrderWriteNothing)
{
    makeProject("202601003", "A0001", "2026-01-31");
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_wjmt, in_jist) VALUES (:p, '005', '202601', 'A', 1, '*')", {{":p", kPrno}});
    lockMonth("202512");
    struct Case {
        const char *why;
        std::function<void(TON267F &)> set;
        QString message;
    };
    const std::vector<Case> cases = {
        {"locked month", [](TON267F &f) { f.ac_bmyy->setCurrentText("2025"); f.ac_bmmm->setCurrentText("12"); f.ac_prno->setText("009"); },
         "온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"no project", [](TON267F &f) { f.ac_prno->setText("009"); }, "해당 Project 번호가 DataBase에 없습니다."},
        {"change without serial", [](TON267F &f) { f.Group3->setMode("수정"); }, "수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"},
        {"change of a missing row", [](TON267F &f) { f.Group3->setMode("수정"); f.ac_ilno->setText("077"); }, "수정 할 데이터가 없습니다.!!"},
        {"change of a paid row", [](TON267F &f) { f.Group3->setMode("수정"); f.ac_ilno->setText("005"); },
         "[지급요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"},
        {"new row on a closed project", [](TON267F &) { setClosed(kPrno, true); }, "해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."},
        {"unknown kind", [](TON267F &f) { f.ac_kubn->setCurrentText("Q.없음"); }, "구분코드 Q가 DataBase에 없습니다. "},
        {"no month", [](TON267F &f) { f.ac_bmyy->setCurrentText(""); }, "적용년 또는 적용월이 부족 합니다. "},
        {"payee not a client", [](TON267F &f) { f.ac_mscd->setText("Z9999"); }, "처래처 코드가 DataBase에 없습니다"},
        {"amount without payee", [](TON267F &f) { f.ac_mscd->clear(); }, "지급금액이 있으면 거래처 코드가 있어야 합니다. "},
        {"no content", [](TON267F &f) { f.ac_desc->clear(); }, "내용이 없습니다. "},
        {"bad payment date", [](TON267F &f) { f.ac_jidt->setText("2026-02-30"); }, "지급일자가 정확하지 않습니다"},
        {"bad entry date", [](TON267F &f) { f.ac_indt->setText("2026-02-30"); }, "입력일자가 정확하지 않습니다"},
        {"paid as none", [](TON267F &f) { f.ac_sett->setCurrentText("9."); }, "결제값은 [1.현금 or 2.카드]이어야 합니다."},
        {"no method", [](TON267F &f) { f.ac_sett->setCurrentText(""); }, "결제값 [1.현금 or 2.카드]를 선택해 주세요."},
    };
    const QString before = paySnapshot();
    for (const Case &c : cases) {
        TON267F f;
        choose(f);
        fill(f);
        c.set(f);
        TestMessages::clear();
        send(f, "SAVE");
        setClosed(kPrno, false);
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.why;
        EXPECT_EQ(paySnapshot(), before) << c.why;
    }
    struct Exec {
        const char *why;
        bool ok;
        QString serial;
        bool listed;
        QString message;
    };
    const Exec execs[] = {
        {"neither", false, "001", true, "처리하고자 하는것에 Check해 주세요."},
        {"short number", true, "01", true, "Project No가 부족합니다."},
        {"no project", true, "009", true, "해당 Project 번호가 DataBase에 없습니다."},
        // A number typed but not searched names no project.
        {"typed, not searched", true, "001", false, "Project No가 부족합니다."},
        {"nothing ticked", true, "001", true, "처리 할 Data를 Check 해 주세요"},
    };
    for (const Exec &e : execs) {
        TON267F f;
        f.ac_pryy->setCurrentText("2026");
        f.ac_prmm->setCurrentText("01");
        f.ac_prno->setText(e.serial);
        if (e.listed)
            f.Search_Data(false);
        f.JIOK->setChecked(e.ok);
        TestMessages::clear();
        f.ExecBtnClick();
        EXPECT_EQ(TestMessages::texts().last(), e.message) << e.why;
    }
    // Without the save right "처리" changes nothing.
    allowOnlyPrint("ON267F");
    TON267F f;
    choose(f);
    f.View1->tickAll(true);
    f.JINO->setChecked(true);
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 권한이 없습니다. 해당 화면의 저장 권한이 있어야 합니다."});
    EXPECT_EQ(paySnapshot(), before);
}

TEST_F(ChargeScreenTest, TheThreeDocumentsRenderWithSumsApprovalsAndThePrintedProject)
{
    QDir().mkpath(TPaths::reportFolder());
    const QString src = QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/");
    for (const char *n : {"ON265FR.fr3", "ON280FR.fr3", "ON267FR.fr3"}) {
        QFile::remove(TPaths::reportFolder() + '/' + n);
        ASSERT_TRUE(QFile::copy(src + n, TPaths::reportFolder() + '/' + n)) << n;
    }
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('13', '배너', '담당,팀장,본부장')");
    for (const char *list : {"1G", "1H", "1I"})
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES (:l, '배너', '담당,팀장,국장')", {{":l", QString::fromLatin1(list)}});
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret3) VALUES ('01', 'Y') MATCHING (tr_kubn)");
    charge("001", 10000);
    charge("002", 2500000000.0);
    Db::exec("UPDATE me540t SET in_wjvt = in_wjmt / 10, in_bknm = '한빛은행'");
    settlement("001", "01", 6000);
    settlement("001", "02", 3000);
    Db::exec("UPDATE me540t SET in_wjvt2 = in_wjmt2 / 10 WHERE in_dtno <> '00'");
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jidt, in_jist, in_bknm) "
             "VALUES (:p, '001', '202601', 'A', 'B0001', '선금', 1500, 150, '2026-01-25', '*', '한빛은행')",
             {{":p", kPrno}});

    TON265F c;
    TestMessages::clear();
    send(c, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요.!!"});
    choose(c);
    TON280F st;
    choose(st);
    TON267F a;
    choose(a);
    struct Doc {
        TBannerPayScreen *screen;
        BannerPayment::TDocument doc;
        TGridView *view;
        QList<BannerPayment::TListField> fields;
        QString person;
        QStringList sums;
    };
    const Doc docs[] = {
        {&c, TON265F::document(), c.View1, BannerCharge::chargeFields(), "FR_aenm", {"2,500,010,000", "250,001,000", "2,750,011,000", "9,000"}},
        {&st, TON280F::document(), st.View1, BannerCharge::statementFields(), "FR_ddnm", {"2,500,010,000", "9,000", "900", "9,900"}},
        {&a, TON267F::document(), a.View1, BannerAdvance::advanceFields(), "FR_aenm", {"1,500", "150", "1,650"}},
    };
    for (const Doc &d : docs) {
        // The project grid's current row is another project: the header still names the printed one.
        d.screen->View2->setFocusedRecord(d.screen->View2->locate({"PRNO"}, {"202601002"}));
        TReport rep;
        QString error;
        ASSERT_TRUE(d.screen->prepareDocument(rep, d.doc, d.view, d.fields, &error)) << error.toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        ASSERT_EQ(rep.pageCount(), 1) << d.doc.file.toStdString();
        const TPreparedPage &page = rep.preparedPages()[0];
        auto shown = [&](const QString &name) {
            const TPreparedObject *o = page.find(name);
            return o ? o->text : QStringLiteral("<none>");
        };
        const std::string file = d.doc.file.toStdString();
        EXPECT_EQ(shown("FR_title"), d.doc.title) << file;
        EXPECT_EQ(shown("FR_prno"), "P-2026-01-001") << file;
        EXPECT_EQ(shown("FR_clnm"), "한빛전자") << file;
        EXPECT_EQ(shown("FR_brnm"), "스마트폰") << file;
        EXPECT_EQ(shown("FR_desc"), "봄 배너") << file;
        EXPECT_EQ(shown(d.person), "김담당") << file;
        EXPECT_EQ(shown("RM_1"), "담당") << file;
        QStringList left;
        for (const TPreparedObject &o : page.objects)
            if (o.name.startsWith("LM_") && o.name != "LM_0")
                left << o.text;
        EXPECT_TRUE(left.contains("국장")) << file << " " << left.join('|').toStdString();
        EXPECT_EQ(shown("PageNo"), "Page: 1/1") << file;
        QStringList sums;
        for (const TPreparedObject &o : page.objects)
            if (o.band == QLatin1String("ReportSummary1") && o.name.startsWith('S') && o.name != "SumLabel" && !o.text.isEmpty())
                sums << o.text;
        EXPECT_EQ(sums, d.sums) << file << " " << page.texts().join('|').toStdString();
        EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile(d.doc.file + ".pdf"))) << file;
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(d.doc.file + ".png"), 110)) << file;
    }
}

} // namespace
