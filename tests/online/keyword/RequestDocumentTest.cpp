// The keyword request screen as the keyword team works it: opened from an entry screen
// with its filters, the kind and flag boxes, "처리" on ticked rows, and the six request
// documents from their templates and from the built-in layouts.

#include "tests/online/OnlineFixture.h"

#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/keyword/KeywordRequestDocs.h"
#include "core/Load.h"
#include "online/keyword/ON269P.h"
#include "online/keyword/ON272P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>

using namespace OnlineTest;
using namespace KeywordRequest;

namespace {

// Seeds January 2026 with three me610t rows and two me620t settlement rows, 001 and 002, all for
// advertiser A0001 and media company B0001. A test hands filters over through PublicVar().RetInfo,
// builds a TON272F, which reads those slots while it is constructed, and searches to fill View1 or
// View2. Processing and printing then work on the rows that search listed, so each test keeps the
// order hand over, open, check boxes, search, act. Number 003 has no settlement row at first,
// which leaves room for a test to add one with another media company.
class RequestDocumentTest : public BannerTest
{
protected:
    void SetUp() override
    {
        // The base setup has to run first: the two UPDATEs below expect their pe100t and client
        // rows to exist, and an UPDATE that matches no row changes nothing without an error.
        BannerTest::SetUp();
        makeClient("B0002", "둘째미디어");
        makeKind("3", "1", "정산");
        Db::exec("UPDATE pe100t SET ad_clnm = '우리광고', ad_saup = '123-45-67890', ad_name = '대표자', ad_addr = '서울시 중구', "
                 "ad_upte = '서비스', ad_jong = '광고대행' WHERE ad_clcd = '00000'");
        Db::exec("UPDATE client SET ad_saup = '222-33-44444', ad_juso1 = '서울시', ad_juso2 = '강남구', ad_name = '김대표' WHERE ad_clcd = 'A0001'");
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('15', '키워드', '담당,팀장,본부장')");
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('16', '키워드', '담당,팀장,국장')");
        // The insert leaves in_cgst out, so an unprocessed row shows as "-" in stampsOf. Billing
        // and media amounts differ, 1000000 against 300000, so a document that summed the wrong
        // one would print a visibly different total.
        for (const char *ilno : {"001", "002", "003"})
            Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_kubn, in_clcd, in_cgcd, in_mscd, in_desc, in_aesb, in_aetm, "
                     "in_aebn, in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_cgdt) VALUES ('202601', :p_i, 'A', '1', 'A0001', 'A0001', "
                     "'B0001', '키워드 광고', 'S0001', 'T1', 'B1', 1000000, 100000, 300000, 30000, '2026-01-31')",
                     {{":p_i", QString::fromLatin1(ilno)}});
        settle("001", "B0001");
        settle("002", "B0001");
    }
    // Callers choose only the number and the media company; month, advertiser and amounts are
    // fixed, so rows made by several calls differ in nothing else.
    static void settle(const QString &ilno, const QString &mscd)
    {
        Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_kubn, in_clcd, in_cgcd, in_mscd, in_desc, in_aesb, in_wjmt, in_wjvt, "
                 "in_sumt, in_suvt, in_dhmt, in_dhvt, in_wjdt, in_chng) VALUES ('202601', :p_i, '1', 'A0001', 'A0001', :p_m, '정산', "
                 "'S0001', 800000, 80000, 104000, 10400, 0, 0, '2026-01-31', 'O')",
                 {{":p_i", ilno}, {":p_m", mscd}});
    }
    // Plays the part of the screen that opens the request screen. The eleven values land in
    // RetInfo[1] to RetInfo[11], one place above their index here: the year in slot 1, the month
    // in slot 2 and the marker, index 8, in slot 9. Slot 0 stays empty.
    static void handOver(const QString &marker)
    {
        TPublicVar &v = PublicVar();
        // The slots are shared state that outlives a single hand-over. Clearing them first keeps
        // an earlier test's values out of the slots the loop below does not write.
        for (QString &s : v.RetInfo)
            s.clear();
        const QString values[] = {"2026", "01", "A0001", "한빛전자", "A0001", "한빛전자", "", "", marker, "", ""};
        for (int i = 0; i < 11; ++i)
            v.RetInfo[i + 1] = values[i];
    }
    // Gives one "number=stamp" entry per me610t row, such as "001=2", with "-" for null. The
    // column name is spliced into the SQL because a bound parameter cannot stand for a column, so
    // callers must pass a literal column name. The inner SELECT sorts by number before LIST joins
    // the rows, which lets tests compare the whole list in order.
    static QStringList stampsOf(const char *col)
    {
        return text(QStringLiteral("SELECT LIST(in_ilno || '=' || COALESCE(%1, '-'), ',') FROM (SELECT * FROM me610t ORDER BY in_ilno)")
                        .arg(QLatin1String(col)))
            .split(',');
    }
};

// The marker "Chong" has to select charge data, its grid and its own flag boxes straight from the
// constructor; no search is run here.
TEST_F(RequestDocumentTest, OpenedFromTheChargeScreenTakesItsFiltersAndOnlyTheChargeFlags)
{
    handOver("Chong");
    TON272F f;
    EXPECT_TRUE(f.CB_613->isChecked());
    EXPECT_FALSE(f.CB_610->isChecked());
    EXPECT_EQ(f.cxGrid1->currentWidget(), f.View1);
    EXPECT_EQ(f.ac_bmmm->currentText(), "01");
    EXPECT_EQ(f.ac_cgcd->text(), "A0001");
    for (QCheckBox *b : {f.ccok, f.ccno, f.jiok, f.jino})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (QCheckBox *b : {f.cgok, f.cgno, f.jcok, f.jcno})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The slots are read once: a later hand-over does not change an open screen.
    handOver("Jung");
    EXPECT_TRUE(f.CB_613->isChecked());

    // "청구OK" and then a switch to settlement data leaves no flag checked.
    f.CB_610->click();
    // This box was disabled under charge data, and Qt ignores click() on a disabled button. The
    // click on CB_610 has to come first for the flag to be taken.
    f.cgok->click();
    EXPECT_TRUE(f.cgok->isChecked());
    f.CB_620->click();
    EXPECT_EQ(f.flag(), TFlag::None);
    EXPECT_FALSE(f.cgok->isChecked());
    EXPECT_EQ(f.cxGrid1->currentWidget(), f.View2);
    // The flag box of another kind refuses.
    TestMessages::clear();
    // Enabled by hand so that the click gets through to the screen's own check; on a disabled box
    // click() would do nothing and no message would appear.
    f.ccok->setEnabled(true);
    f.ccok->click();
    EXPECT_FALSE(f.ccok->isChecked());
    EXPECT_EQ(TestMessages::texts(), QStringList{"충전 Data 에 Check후 처리 할 수 있습니다."});
}

// Follows in_cgst through both flags: cgok writes 2, cgno writes 1. A plain search leaves out rows
// stamped 2 but lists those stamped 1 together with the ones never stamped.
TEST_F(RequestDocumentTest, ProcessingStampsTheTickedRowsAndTheSearchDropsThem)
{
    handOver("Cung");
    TON272F f;
    f.SearchBtnClick(); // without a request type "청구의뢰" is checked by itself
    EXPECT_TRUE(f.CB_cg->isChecked());
    ASSERT_EQ(f.View1->rowCount(), 3);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON272F.png")));
    // Rows are found by their number, not by position, so the sort order of the grid does not
    // matter here.
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"001"}), true);
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"003"}), true);
    f.cgok->click();
    TestMessages::clear();
    // The answer is queued before the call because cxButton4Click asks its question and acts on
    // the reply within the same call.
    TestMessages::answerNext({true});
    f.cxButton4Click();
    EXPECT_EQ(TestMessages::texts().value(0), "Check된 데이터 2건을 처리 하시겠습니까 ?");
    // 002 was listed but not ticked, so its stamp stays null while its neighbours change.
    EXPECT_EQ(stampsOf("in_cgst"), QStringList({"001=2", "002=-", "003=2"}));
    ASSERT_EQ(f.View1->rowCount(), 1); // searched again: the stamped rows left the list

    // Rows 001 and 003 now carry stamp 2 and appear only with this box checked; without it they
    // could not be ticked again to take the stamp back.
    f.CB_ok->click();
    f.SearchBtnClick();
    ASSERT_EQ(f.View1->rowCount(), 3);
    for (const char *ilno : {"001", "003"})
        f.View1->setTicked(f.View1->locate({"ILNO"}, {QString::fromLatin1(ilno)}), true);
    f.cgno->click();
    TestMessages::answerNext({true});
    f.cxButton4Click();
    // cgno writes 1 and does not restore null, so 001 and 003 stay distinguishable from the
    // untouched 002.
    EXPECT_EQ(stampsOf("in_cgst"), QStringList({"001=1", "002=-", "003=1"}));
    f.CB_ok->click();
    f.SearchBtnClick();
    EXPECT_EQ(f.View1->rowCount(), 3);
    // Refused for want of a data kind: no row of the list before stays to stamp.
    f.CB_610->setChecked(false);
    TestMessages::clear();
    f.SearchBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"[청구Data], [충전Data], [정산관리Data]중 한개는 Check 되어야 합니다."});
    EXPECT_EQ(f.View1->rowCount(), 0);
}

// Sends PRINT twice from the same billing screen. The first opens the request screen with the
// billing filters; the second must find that one again.
TEST_F(RequestDocumentTest, BillingScreensPrintOpensTheRequestScreenOnceWithItsFilters)
{
    TON269F billing;
    billing.ac_bmyy->setCurrentText("2026");
    billing.ac_bmmm->setCurrentText("01");
    billing.ac_cgcd->setText("A0001");
    billing.ac_cgnm->setText("한빛전자");
    send(billing, "PRINT");
    // The billing screen creates the form itself, so the test fetches it by name. The cast gives
    // null for a missing form or one of another class, and the assertion after it stops the test
    // before the pointer is used.
    auto *f = qobject_cast<TON272F *>(TLoad::xGetForm("TON272F"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->CB_610->isChecked());
    EXPECT_EQ(f->ac_cgcd->text(), "A0001");
    EXPECT_EQ(f->ac_bmmm->currentText(), "01");
    // An open request screen keeps its own filters.
    f->ac_cgcd->setText("B0001");
    billing.ac_cgcd->setText("A0001");
    send(billing, "PRINT");
    // The same pointer shows that no second screen was made, and the B0001 typed above shows that
    // the second PRINT did not write its A0001 over it.
    EXPECT_EQ(TLoad::xGetForm("TON272F"), f);
    EXPECT_EQ(f->ac_cgcd->text(), "B0001");
    // Excel before a billing list is open.
    f->CB_620->click();
    // A search has run here, but for settlement data, and that does not count as an open billing
    // list for EXCEL.
    f->SearchBtnClick();
    TestMessages::clear();
    send(*f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
    // This screen came from the PRINT command and is no local object of the test, so it has to be
    // deleted explicitly.
    delete f;
}

// One document and the way to reach it: the marker picks the data kind, the three flags set CB_cg,
// CB_jg and CB_sucg, and the remaining fields say what must come out.
struct DocCase {
    const char *marker;
    bool cg, jg, sucg;
    TDoc doc;
    const char *title;
    const char *amount; // the list field whose footer sum is FR_TTamnt
};

// Data kind and request box decide the document together. "Chong" with cg gives ChargeBilling,
// "Chong" with jg gives ChargeApplication, and "Jung" leads to three documents depending on which
// box is set.
const DocCase kDocs[] = {
    {"Cung", true, false, false, TDoc::Billing, "키워드 청구의뢰서", "CGMT"},
    {"Chong", true, false, false, TDoc::ChargeBilling, "키워드충전액 청구의뢰서", "CGMT"},
    {"Chong", false, true, false, TDoc::ChargeApplication, "충전 신청서", "WJMT"},
    {"Jung", true, false, false, TDoc::SettlementBilling, "키워드정산액 청구의뢰서", "JSMT"},
    {"Jung", false, false, true, TDoc::CommissionBilling, "키워드수수료 청구의뢰서", "SUSU"},
    {"Jung", false, true, false, TDoc::SettlementApplication, "키워드정산액 정산신청서", "CGMT"},
};

// Renders six documents in two passes, twelve in all, first with the template file in the report
// folder and then with it removed, and holds both to the same title, month and total.
TEST_F(RequestDocumentTest, EachDocumentRendersFromItsTemplateAndFromTheBuiltInLayoutWithTheFooterSums)
{
    QDir().mkpath(TPaths::reportFolder());
    const QString reports = QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/");
    for (bool fromTemplate : {true, false}) {
        for (const DocCase &c : kDocs) {
            const QString name = spec(c.doc).name;
            // Needed in both passes: QFile::copy refuses to overwrite an existing file, and the
            // second pass reaches the built-in layout only when no template is left.
            QFile::remove(TPaths::reportFile(name));
            if (fromTemplate)
                ASSERT_TRUE(QFile::copy(reports + name + ".fr3", TPaths::reportFile(name))) << name.toStdString();
            handOver(QString::fromLatin1(c.marker));
            // A new screen for each case, because the handed-over slots are read only when the
            // screen opens.
            TON272F f;
            f.CB_cg->setChecked(c.cg);
            f.CB_jg->setChecked(c.jg);
            f.CB_sucg->setChecked(c.sucg);
            f.SearchBtnClick();
            // Relies on the order of TDoc: SettlementBilling and the values after it read View2,
            // the ones before it View1. A new document placed on the wrong side would be checked
            // against the wrong grid.
            TGridView *v = c.doc >= TDoc::SettlementBilling ? f.View2 : f.View1;
            ASSERT_GT(v->rowCount(), 0) << c.title;
            TReport rep;
            QString refusal;
            TestMessages::clear();
            ASSERT_TRUE(f.prepareDocument(rep, &refusal)) << c.title << " " << refusal.toStdString();
            EXPECT_TRUE(TestSupport::reportFits(rep));
            ASSERT_GE(rep.pageCount(), 1);
            const TPreparedPage &pg = rep.preparedPages()[0];
            ASSERT_NE(pg.find("FR_title"), nullptr);
            EXPECT_EQ(pg.find("FR_title")->text, QString::fromUtf8(c.title));
            EXPECT_EQ(pg.find("FR_titleSub")->text, "(2026.01)");
            double sum = 0;
            // The expected total is added up from the listed rows, so it follows the seed data and
            // is independent of the report's own summing.
            for (int r = 0; r < v->rowCount(); ++r)
                sum += v->value(r, c.amount).toDouble();
            EXPECT_EQ(pg.find("FR_TTamnt")->text, TReport::formatFloat("###,###", sum)) << c.title;
            // Document number and pass are part of the name, so documents that share a template
            // name do not overwrite each other's output.
            const QString file = QStringLiteral("%1-%2-%3").arg(name).arg(int(c.doc)).arg(fromTemplate ? "template" : "builtin");
            EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile(file + ".pdf"), 150));
            if (c.doc == TDoc::Billing || c.doc == TDoc::SettlementApplication)
                EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(file + ".png"), 96));
        }
    }
}

// Checks one direction only: each band and object name of the built-in layout must be in the
// template, while extra objects in the template are allowed.
TEST_F(RequestDocumentTest, EveryTemplateHoldsTheNamedObjectsOfItsBuiltInLayout)
{
    const QString reports = QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/");
    for (const DocCase &c : kDocs) {
        TReport built, file;
        buildLayout(built, c.doc);
        // Loaded from the source tree and not from the report folder, so files that other tests
        // copy or remove there have no effect.
        ASSERT_TRUE(file.loadFromFile(reports + spec(c.doc).name + ".fr3")) << file.lastError().toStdString();
        for (const auto &page : built.pages())
            for (const auto &band : page->bands) {
                EXPECT_NE(file.findBand(band->name), nullptr) << band->name.toStdString();
                for (const auto &o : band->objects)
                    EXPECT_NE(file.findObject(o->name), nullptr) << spec(c.doc).name.toStdString() << " " << o->name.toStdString();
            }
    }
}

// Walks through the refusals in turn, removing the cause of one before provoking the next; the
// screen stays the same throughout.
TEST_F(RequestDocumentTest, PrintingRefusesStampedListsUnknownContactsAndSeveralMediaCompanies)
{
    handOver("Jung");
    TON272F f;
    TReport rep;
    QString refusal;
    // Nothing has been searched and no request box is checked, so the missing request type is what
    // gets reported.
    EXPECT_FALSE(f.prepareDocument(rep, &refusal));
    EXPECT_TRUE(refusal.startsWith("[청구의뢰 or 충전/정산의뢰 or 수수료청구의뢰] 중에 한개는 Check하셔야 합니다."));
    f.CB_sucg->click();
    f.CB_ok->click();
    f.SearchBtnClick();
    EXPECT_FALSE(f.prepareDocument(rep, &refusal));
    EXPECT_EQ(refusal, "[처리 Data포함]에 Check 하고 출력 할 수 없습니다.");
    f.CB_ok->click();
    EXPECT_FALSE(f.prepareDocument(rep, &refusal)); // the search values are taken at "조회"
    EXPECT_EQ(refusal, "[처리 Data포함]에 Check 하고 출력 할 수 없습니다.");
    // Only this new search takes over the unchecked box and lifts the refusal.
    f.SearchBtnClick();

    // A contact not among the billing party's contacts.
    f.ac_crnm->setText("없는사람");
    // No search runs between typing the name and this call, so the contact is read when the
    // document is prepared, unlike the "처리" box above.
    EXPECT_FALSE(f.prepareDocument(rep, &refusal));
    EXPECT_EQ(refusal, "[한빛전자] 해당거래처에 [없는사람] 담당자의 이름이 등록되어 있지 않습니다.");
    Db::exec("INSERT INTO tr095t (jg_clcd, jg_ilno, jg_name, jg_bunm) VALUES ('A0001', '001', '이담당', '마케팅팀')");
    f.ac_crnm->setText("이담당");
    ASSERT_TRUE(f.prepareDocument(rep, &refusal)) << refusal.toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    // Addressed to the media company of the rows.
    EXPECT_EQ(rep.dataSet("FRD_to")->rows.at(0).value(1).toString(), "누리미디어");

    // Rows of two media companies have no single addressee.
    settle("003", "B0002");
    // The added settlement counts only once it is listed. The list then holds B0001 for 001 and
    // 002 and B0002 for 003.
    f.SearchBtnClick();
    EXPECT_FALSE(f.prepareDocument(rep, &refusal));
    EXPECT_TRUE(refusal.startsWith("[수수료청구의뢰]는 한 매체사의 Data만 출력 할 수 있습니다.")) << refusal.toStdString();
}

} // namespace
