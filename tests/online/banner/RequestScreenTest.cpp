// Banner billing and payment requests as a user works them: the request lines of a
// project, the flags that lock billing lines and purchase rows, the selected search, the
// save right behind "처리", and the two request documents.

#include "tests/online/OnlineFixture.h"

#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/banner/BannerBilling.h"
#include "online/banner/ON262P.h"
#include "online/banner/ON263P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace OnlineTest;
using BannerRequest::TAction;

namespace {

class RequestScreenTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', '스마트폰')");
        makeProject(kPrno);
        // The second project gives the project grid another row to stand on, which the document
        // test uses to check that a document keeps to its own project.
        makeProject("202601002", "B0001");
        // Line 001: billing row with its purchase rows 01 and 02; line 002: billing only.
        makeLine(kPrno, "001", "00", 1000, 0);
        // This runs before the purchase rows exist, because it selects by line number alone. Run
        // later, it would also give rows 01 and 02 the billing tax and text, and their own text
        // '구매' would be lost.
        Db::exec("UPDATE me530t SET in_cgvt = 100, in_desc = '메인 배너' WHERE in_ilno = '001'");
        // Row 01 comes to 800 + 80 = 880 with a commission of 104 + 10 = 114, which leaves 766 to
        // pay. Row 02 comes to 220 without commission.
        purchase("001", "01", 800, 80, 104, 10);
        purchase("001", "02", 200, 20, 0, 0);
        makeLine(kPrno, "002", "00", 500, 0);
        // Year, month and number are handed over in these three slots. They must be set before a
        // TON263F is constructed, since the tests expect it to open on this project.
        PublicVar().CodeRet[1] = "2026";
        PublicVar().CodeRet[2] = "01";
        PublicVar().CodeRet[3] = "001";
    }
    void purchase(const QString &ilno, const QString &dtno, double wjmt, double wjvt, double sumt, double suvt)
    {
        Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_desc, in_cgcd, in_mscd, in_cgmt, in_cgvt, "
                 "in_wjmt, in_wjvt, in_sumt, in_suvt, in_suul, in_jidt, in_bknm) VALUES (:p, :i, :d, '202601', 'A', '구매', '', 'B0001', "
                 "0, 0, :w, :wv, :s, :sv, 13, '2026-02-10', '한빛은행')",
                 {{":p", kPrno}, {":i", ilno}, {":d", dtno}, {":w", wjmt}, {":wv", wjvt}, {":s", sumt}, {":sv", suvt}});
    }
    void tickAll(TON263F &f)
    {
        for (int i = 0; i < f.View1->rowCount(); ++i)
            f.View1->setTicked(i, true);
    }
    void tick(TON263F &f, const QString &ilno, const QString &dtno)
    {
        f.View1->setTicked(f.View1->locate({"ILNO", "DTNO"}, {ilno, dtno}), true);
    }
    // The lines must be ticked before this call, and a question is asked before anything is
    // written. After a successful run the grid has been read again, so ticks have to be set anew
    // for the next action.
    void run(TON263F &f, QCheckBox *actionBox)
    {
        actionBox->setChecked(true);
        f.ExecBtnClick();
    }
    // Returns the billing flag, then the payment flag. A flag never set shows as 'null' and a
    // cancelled one as an empty string, so the two states stay distinguishable: '/null' is a
    // cancelled billing request with an untouched payment flag.
    QString flags(const QString &ilno, const QString &dtno)
    {
        return text("SELECT COALESCE(in_cgst, 'null') || '/' || COALESCE(in_jist, 'null') FROM me530t WHERE in_prno = :p AND in_ilno = :i AND in_dtno = :d",
                    {{":p", kPrno}, {":i", ilno}, {":d", dtno}});
    }
    void copyTemplates()
    {
        QDir().mkpath(TPaths::reportFolder());
        const QString src = QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/");
        for (const char *n : {"ON263AFR.fr3", "ON263BFR.fr3"}) {
            // QFile::copy does not overwrite, so a template left by an earlier run has to be
            // removed first or the copy would fail.
            QFile::remove(TPaths::reportFolder() + '/' + n);
            ASSERT_TRUE(QFile::copy(src + n, TPaths::reportFolder() + '/' + n)) << n;
        }
    }
};

TEST_F(RequestScreenTest, OpensOnTheHandedProjectWithMergedLines)
{
    TON263F f;
    EXPECT_EQ(f.windowTitle(), "배너 청구/지급의뢰서(ON263F)");
    EXPECT_EQ(f.View2->focusedValue("PRO_NO").toString(), "P-2026-01-001");
    // Four table rows, 001-00, 001-01, 001-02 and 002-00, become three grid lines, because 001-00
    // and 001-01 are merged.
    EXPECT_EQ(f.View2->focusedValue("CNT").toInt(), 4); // all rows, billing and purchase
    ASSERT_TRUE(f.linesOpen());
    ASSERT_EQ(f.View1->rowCount(), 3);
    // The billing row and the line's first purchase row are one line.
    const int merged = f.View1->locate({"ILNO", "DTNO"}, {"001", "01"});
    ASSERT_GE(merged, 0);
    auto v = [&](int rec, const char *field) { return f.View1->value(rec, field).toDouble(); };
    EXPECT_EQ(v(merged, "ADMT"), 1000);
    // Totals include tax: billing 1000 + 100 = 1100, purchase 800 + 80 = 880 and commission 104 +
    // 10 = 114.
    EXPECT_EQ(v(merged, "ADTT"), 1100);
    EXPECT_EQ(v(merged, "OJTT"), 880);
    EXPECT_EQ(v(merged, "SUTT"), 114);
    EXPECT_EQ(v(merged, "JIMT"), 880 - 114);
    EXPECT_EQ(v(merged, "YOUL"), 13);
    EXPECT_EQ(f.View1->value(merged, "SJNM").toString(), "메인 배너");
    EXPECT_EQ(f.View1->value(merged, "JHMM").toString(), "01~01");
    EXPECT_EQ(f.View1->value(merged, "BRNM").toString(), "스마트폰");
    EXPECT_EQ(f.View1->value(merged, "BUNM").toString(), "온라인1팀");
    EXPECT_EQ(f.View1->value(merged, "MSNM").toString(), "누리미디어");
    EXPECT_GE(f.View1->locate({"ILNO", "DTNO"}, {"001", "02"}), 0);
    EXPECT_GE(f.View1->locate({"ILNO", "DTNO"}, {"002", "01"}), 0); // a line without purchase rows
    f.CB_jg->setChecked(true);
    EXPECT_FALSE(f.linesOpen()); // a mode change asks for a new search
    f.SearchBtnClick();
    // In payment mode the second purchase row is listed with its own text, not that of the billing
    // row.
    EXPECT_EQ(f.View1->value(f.View1->locate({"ILNO", "DTNO"}, {"001", "02"}), "SJNM").toString(), "구매");
    f.show();
    f.resize(1300, 800);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON263F.png")));
}

TEST_F(RequestScreenTest, RowMappingOfTheFlagActions)
{
    struct Case {
        const char *why;
        TAction action;
        QString ilno, dtno;
        QString targetIlno, targetDtno, flags; // the target row's flags afterwards
    };
    // The cases share one database and build on each other. The billing cancel clears the flag set
    // by the first case, and the last case still shows '*' for billing because the third case set
    // it on row 001-02.
    const std::vector<Case> cases = {
        {"billing OK on a merged line flags the billing row", TAction::BillingOk, "001", "01", "001", "00", "*/null"},
        {"payment OK on a merged line flags purchase row 01", TAction::PaymentOk, "001", "01", "001", "01", "null/*"},
        {"billing OK on a second purchase row flags that row", TAction::BillingOk, "001", "02", "001", "02", "*/null"},
        {"billing cancel clears to empty", TAction::BillingCancel, "001", "01", "001", "00", "/null"},
        {"payment cancel clears to empty", TAction::PaymentCancel, "001", "02", "001", "02", "*/"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BannerRequest::targetDtno(c.action, c.dtno), c.targetDtno) << c.why;
        TestMessages::clear();
        const Banner::TResult r = BannerRequest::process(kPrno, c.action, true, {{c.ilno, c.dtno, "A0001"}}, [](const QString &) { return true; });
        EXPECT_TRUE(r.done()) << c.why;
        EXPECT_TRUE(TestMessages::contains("처리 되었습니다.")) << c.why;
        EXPECT_EQ(flags(c.targetIlno, c.targetDtno), c.flags) << c.why;
    }
    // Row 00 is the billing row and takes no payment request, so a payment action on it is turned
    // to the first purchase row.
    EXPECT_EQ(BannerRequest::targetDtno(TAction::PaymentOk, "00"), "01");

    // A line without purchase rows: payment OK addresses no row; it is named, nothing is done.
    const QString before = snapshot();
    TestMessages::clear();
    const Banner::TResult none = BannerRequest::process(kPrno, TAction::PaymentOk, true, {{"002", "01", "A0001"}}, [](const QString &) { return true; });
    EXPECT_FALSE(none.done());
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리할 행이 없는 데이터입니다. [002-01]"});
    EXPECT_EQ(snapshot(), before);

    // The selected search: a merged row with a billing party comes back as its billing row
    // alone; a purchase row without one by its own key.
    QStringList billing, purchase;
    // A key is the line number followed by the row number. With a billing party, 001 and 01 become
    // 00100, while 002 and 03 stay 00203; without one, 001 and 02 go to the purchase list as
    // 00102.
    BannerRequest::selectKeys({{"001", "01", "A0001"}, {"001", "02", ""}, {"002", "03", "A0001"}}, &billing, &purchase);
    EXPECT_EQ(billing, QStringList({"00100", "00203"}));
    EXPECT_EQ(purchase, QStringList({"00102"}));
    TON263F f;
    tick(f, "001", "01");
    f.SelectBtnClick();
    ASSERT_EQ(f.View1->rowCount(), 1);
    EXPECT_EQ(f.View1->value(0, "ADMT").toDouble(), 1000);
    // The amount of purchase row 01 is gone, since the ticked line was searched by its billing key
    // alone.
    EXPECT_EQ(f.View1->value(0, "OJMT").toDouble(), 0);
    TestMessages::clear();
    // A normal search lists the lines again without ticks, so the selected search that follows has
    // nothing to work on.
    f.SearchBtnClick();
    f.SelectBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"선택 할 Data를 Check 해 주세요"});
}

TEST_F(RequestScreenTest, FlagsLockTheBillingLineUntilCancelledAndModesHideDoneRows)
{
    TON263F f;
    f.CB_cg->setChecked(true);
    f.SearchBtnClick();
    tick(f, "001", "01");
    TestMessages::answerNext({true});
    run(f, f.CGOK);
    EXPECT_EQ(TestMessages::texts().first(), "Check된 데이터 1건을 처리 하시겠습니까 ?");
    EXPECT_EQ(flags("001", "00"), "*/null");
    // In billing request mode the requested billing row is gone (its unrequested purchase
    // row stays); with "처리데이터포함" it is back, marked "OK".
    const int left = f.View1->locate({"ILNO", "DTNO"}, {"001", "01"});
    // The line stays listed because purchase row 001-01 is not flagged. Its billing amount of 0
    // and empty mark show that the billing half has been left out.
    ASSERT_GE(left, 0);
    EXPECT_EQ(f.View1->value(left, "ADMT").toDouble(), 0);
    EXPECT_EQ(f.View1->value(left, "CGST").toString(), "");
    f.CB_ok->setChecked(true);
    f.SearchBtnClick();
    const int back = f.View1->locate({"ILNO", "DTNO"}, {"001", "01"});
    EXPECT_EQ(f.View1->value(back, "CGST").toString(), "OK");
    EXPECT_EQ(f.View1->value(back, "ADMT").toDouble(), 1000);

    // The billing screen refuses to change the requested line.
    TBillingEntry e;
    e.mode = "수정";
    e.prno = kPrno;
    e.ilno = "001";
    TestMessages::clear();
    // The refusal comes from the flag stored on row 001-00, so it also holds for a save that does
    // not go through the request form.
    EXPECT_EQ(BannerBilling::save(e, nullptr, nullptr).message, "[청구요청서]를 발행 했습니다. 수정 할 수 없습니다.!!");

    tick(f, "001", "01");
    run(f, f.CGNO);
    // Cancelling writes an empty string and not NULL. requestStat must take that as not requested,
    // or the line would stay locked after the cancellation.
    EXPECT_EQ(flags("001", "00"), "/null");
    EXPECT_TRUE(BannerBilling::requestStat(kPrno, "001", "수정").done());
    EXPECT_FALSE(f.CGOK->isChecked()); // the actions exclude each other
}

TEST_F(RequestScreenTest, ProcessingRefusalsAndTheSaveRight)
{
    TON263F f;
    // set brings the form from the common starting point of the loop into the state that has to be
    // refused.
    struct Case {
        const char *why;
        std::function<void()> set;
        QString message;
    };
    // The project number '01' is too short by one digit. Ticking CB_ok changes the search
    // conditions, which closes the listed lines and so leads to the message about searching first.
    // In the last case the lines are open again but none is ticked.
    const std::vector<Case> cases = {
        {"no action", [] {}, "처리하고자 하는것에 Check해 주세요."},
        {"no project", [&] { f.CGOK->setChecked(true); f.ac_prno->setText("01"); }, "Project No가 부족합니다."},
        {"lines not listed", [&] { f.CGOK->setChecked(true); f.CB_ok->setChecked(true); }, "먼저 처리할 데이터를 조회 해 주세요."},
        {"nothing ticked", [&] { f.CGOK->setChecked(true); f.SearchBtnClick(); }, "처리 할 Data를 Check 해 주세요"},
    };
    const QString before = snapshot();
    for (const Case &c : cases) {
        // The starting point is restored for each case, because one of them shortens the project
        // number and the others leave an action box ticked.
        f.ac_prno->setText("001");
        f.SearchBtnClick();
        for (QCheckBox *b : {f.CGOK, f.CGNO, f.JIOK, f.JINO})
            b->setChecked(false);
        c.set();
        TestMessages::clear();
        f.ExecBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.why;
    }
    // Rights apply and this user may not save on the request screen.
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_prin, ad_exce) VALUES ('S0001', 'ON263F', '1', '', '*', '*')");
    f.SearchBtnClick();
    tickAll(f);
    f.CGOK->setChecked(true);
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리 권한이 없습니다. [청구/지급의뢰서] 저장 권한이 있어야 합니다."});
    EXPECT_EQ(snapshot(), before);
    Db::exec("UPDATE ad102t SET ad_inse = '*'");
    f.ExecBtnClick();
    EXPECT_EQ(flags("002", "00"), "*/null");
}

TEST_F(RequestScreenTest, FailedProcessingIsRolledBackWhole)
{
    Db::exec("CREATE EXCEPTION e_kept 'row kept'");
    Db::exec("CREATE TRIGGER me530t_keep FOR me530t BEFORE UPDATE AS BEGIN IF (NEW.in_ilno = '002') THEN EXCEPTION e_kept; END");
    TON263F f;
    tickAll(f);
    TestMessages::clear();
    run(f, f.CGOK);
    ASSERT_EQ(TestMessages::all().size(), 2u);
    // The first message is the question and the second the failure. The lines stay open
    // afterwards, with no new search needed.
    EXPECT_TRUE(TestMessages::all()[1].text.startsWith("실패.\r\n\r\n"));
    EXPECT_EQ(flags("001", "00"), "null/null");
    EXPECT_TRUE(f.linesOpen());
}

TEST_F(RequestScreenTest, BothDocumentsRenderWithSumsPagesAndTheApprovalBlocks)
{
    copyTemplates();
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('13', '배너', '담당,팀장,본부장')");
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('1C', '배너', '담당,팀장,국장')");
    TON263F f;
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"청구의뢰 or 지급의뢰중에 한개는 Check하셔야 합니다.\r\nCheck 후 다시 [조회] 버튼을 눌러 주세요."});
    f.CB_cg->setChecked(true);
    TestMessages::clear();
    // A mode is ticked now, so the first refusal no longer applies and the one about missing data
    // takes its place.
    send(f, "PRINT"); // ticking the mode closed the lines
    EXPECT_EQ(TestMessages::texts(), QStringList{"관련 데이터를 먼저 조회 해 주세요."});

    struct Doc {
        QCheckBox *mode;
        bool leftBlock;
        const char *file;
        QString title;
    };
    // The billing request comes first because the extra approval is switched on for the second
    // document and stays on in the database; in the other order both would show the left block.
    const Doc docs[] = {{f.CB_cg, false, "ON263AFR", "배너 청구 의뢰서"}, {f.CB_jg, true, "ON263BFR", "배너 지출 결의서"}};
    for (const Doc &d : docs) {
        if (d.leftBlock)
            Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret3) VALUES ('01', 'Y') MATCHING (tr_kubn)");
        d.mode->setChecked(true);
        f.SearchBtnClick();
        f.ac_crnm->setText("이거래");
        f.ac_name->setText("김담당");
        f.ac_big1->setText("2월 10일 지급");
        // The grid's current project is another one: the document still names its own.
        f.View2->setFocusedRecord(f.View2->locate({"PRNO"}, {"202601002"}));
        TReport rep;
        QString error;
        ASSERT_TRUE(f.prepareDocument(rep, &error)) << error.toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        ASSERT_EQ(rep.pageCount(), 1);
        const TPreparedPage &page = rep.preparedPages()[0];
        auto shown = [&](const char *name) {
            const TPreparedObject *o = page.find(QString::fromLatin1(name));
            return o ? o->text : QStringLiteral("<none>");
        };
        EXPECT_EQ(shown("FR_title"), d.title);
        EXPECT_EQ(shown("FR_prno"), "P-2026-01-001");
        EXPECT_EQ(shown("FR_clnm"), "한빛전자");
        EXPECT_EQ(shown("FR_brnm"), "스마트폰");
        EXPECT_EQ(shown("FR_aenm"), "김담당");
        EXPECT_EQ(shown("FR_WJddnm"), "이거래");
        EXPECT_EQ(shown("PageNo"), "Page: 1/1");
        EXPECT_EQ(shown("RM_1"), "담당");
        // The left block shows only when the extra approval is on and its list is long enough.
        EXPECT_EQ(page.find("LM_1") != nullptr && page.find("LM_1")->rect.left() > 0, d.leftBlock) << d.file;
        const QStringList texts = page.texts();
        if (d.mode == f.CB_cg) {
            // Billing is summed without tax, 1000 + 500 = 1,500, whereas the purchase sum below
            // includes it, 880 + 220 = 1,100.
            EXPECT_TRUE(texts.contains("1,500")) << texts.join('|').toStdString(); // billing sum of both lines
            EXPECT_TRUE(texts.contains("766"));                                  // 880 - 114 on the merged line
        } else {
            EXPECT_TRUE(texts.contains("1,100")) << texts.join('|').toStdString(); // purchase totals 880 + 220
            EXPECT_TRUE(texts.contains("한빛은행"));
        }
        EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile(QString::fromLatin1(d.file) + ".pdf")));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(QString::fromLatin1(d.file) + ".png"), 110));
    }
}

} // namespace
