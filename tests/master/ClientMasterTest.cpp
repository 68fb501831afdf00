// The client master as a user works it: entry, save with its checks and questions, the
// advertiser's brand "000", loading, usage checks and cascades on delete, the client
// list print and export, and the import template.

#include "ClientTestFixture.h"

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "master/AE301P.h"
#include "master/AE302P.h"
#include "master/AE303P.h"
#include "master/AE3011P.h"
#include "master/ClientLogic.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <functional>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>

using namespace ClientTest;
using namespace ClientLogic;

namespace {

void send(TMsgForm &f, const QString &code, int num = -1)
{
    TValueList p;
    if (num >= 0)
        p.SetIntegers("NUM", num);
    f.ReceiveMsg(code, p);
}

void copyReports()
{
    const QString dst = TPaths::reportFile("AE3011FR").section('/', 0, -2);
    QDir().mkpath(dst);
    for (const QString n : {"AE3011FR.fr3", "AE302FR.fr3"}) {
        QFile::remove(dst + '/' + n);
        ASSERT_TRUE(QFile::copy(reportsSource() + '/' + n, dst + '/' + n)) << n.toStdString();
    }
}

class ClientMasterTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        PublicVar().SessionLoginDate = "2024-05-02 09:00:00";
    }
    // A new advertiser typed into the entry panel.
    static void typeClient(TAE301F &f, const QString &kind, const QString &code, const QString &name)
    {
        f.ac_kubn->setCurrentText(kind);
        f.ac_keys->setText(code);
        f.ac_sply->setText(name);
        f.ac_name->setText("김대표");
        f.CB1->setChecked(true);
        f.ac_saup->setText(validBizNo());
    }
};

TEST_F(ClientMasterTest, NewUserCreatesAdvertiserBrandContactAndPrintsTheList)
{
    copyReports();
    // 1. The client master: a new advertiser.
    TAE301F f;
    EXPECT_EQ(f.windowTitle(), "거래처관리(AE301F)");
    EXPECT_EQ(f.mode(), "입력");
    typeClient(f, "A.광고주", "A1001", "한빛상사");
    f.CB_33->setChecked(true);
    f.ac_juso1->setText("서울 중구");
    f.ac_upte->setText("서비스");
    send(f, "SAVE");
    ASSERT_TRUE(TestMessages::contains("입력 되었습니다")) << TestMessages::texts().join('|').toStdString();
    QSqlQuery row = Db::exec("SELECT ad_clnm, ad_saup, ad_gucd, ad_chek, ad_youl, ad_date, ad_segm FROM client WHERE ad_clcd = 'A1001'");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), "한빛상사");
    EXPECT_EQ(row.value(1).toString(), storedBizNo(validBizNo()));
    EXPECT_EQ(row.value(1).toString().size(), 12);
    EXPECT_EQ(row.value(2).toString(), "A1001"); // own code as group
    EXPECT_EQ(row.value(3).toString(), "1");
    EXPECT_EQ(row.value(4).toString(), "2"); // 3.3 %
    EXPECT_EQ(row.value(5).toString(), "2024-05-02");
    EXPECT_EQ(row.value(6).toString(), "일반");
    // The form is ready for the next client.
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_TRUE(f.ac_keys->text().isEmpty());
    EXPECT_EQ(f.ac_kubn->currentText(), "A.광고주");

    // 2. Loading it shows the brand "000" and locks the code.
    f.LoadClient("A1001");
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_FALSE(f.ac_keys->isEnabled());
    EXPECT_EQ(f.ac_gucd->text(), "A1001");
    EXPECT_EQ(f.ac_gunm->text(), "한빛상사");
    EXPECT_TRUE(f.CB_33->isChecked());
    ASSERT_EQ(f.View2->rowCount(), 1);
    EXPECT_EQ(f.View2->value(0, "KUBN").toString(), "브랜드");
    EXPECT_EQ(f.View2->value(0, "CODE").toString(), "000");
    EXPECT_EQ(f.View2->value(0, "CODENM").toString(), "기업PR");
    f.resize(1200, 760);
    f.grab().save(TestSupport::grabFile("AE301F.png"));

    // 3. The brand master: a second brand.
    TAE302F b;
    b.ListAdvertisers();
    const int rec = b.View1->locate({"AD_CLCD"}, {"A1001"});
    ASSERT_GE(rec, 0);
    EXPECT_EQ(b.View1->value(rec, "BR_CNT").toInt(), 1);
    b.ClickAdvertiser(rec);
    b.ac_brcd->setText("001");
    b.ac_brnm->setText("한빛커피");
    send(b, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand WHERE br_clcd = 'A1001'"), 2);
    ASSERT_EQ(b.View2->rowCount(), 2);
    EXPECT_EQ(b.View2->value(1, "BR_NO").toInt(), 2);

    // 4. The contact screen: a contact person.
    TAE303F c;
    c.SearchContactClients(int(ContactLogic::TContactSearch::ByCode), {});
    const int crec = c.View1->locate({"AD_CLCD"}, {"A1001"});
    ASSERT_GE(crec, 0);
    c.ClickClient(crec);
    EXPECT_EQ(c.ac_addr->text().trimmed(), "서울 중구");
    c.ac_jnam->setText("이담당");
    c.ac_jpho->setText("0212345678");
    send(c, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr095t WHERE jg_clcd = 'A1001' AND jg_ilno = '01' AND jg_name = '이담당'"), 1);

    // 5. The client list: printed to PDF and PNG, exported to a workbook.
    TAE3011F l;
    l.ac_kubn->setCurrentText("A.광고주");
    l.QueryClientList();
    ASSERT_EQ(l.View1->recordCount(), 1);
    const QString dir = TestSupport::newTempFolder("ae3011");
    int pages = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        pages = rep.pageCount();
        rep.exportPdf(dir + "/list.pdf");
        rep.exportPng(0, dir + "/list.png");
        const TPreparedPage &pg = rep.preparedPages().front();
        EXPECT_TRUE(pg.texts().contains("거래처 현황"));
        EXPECT_TRUE(pg.texts().contains("광고주"));
        EXPECT_TRUE(pg.texts().contains("조회업체 수 : 1건"));
        EXPECT_TRUE(pg.texts().contains("한빛상사"));
        return true;
    });
    l.PrintClientList();
    TReport::setOutputHook({});
    EXPECT_EQ(pages, 1);
    EXPECT_GT(QFileInfo(dir + "/list.pdf").size(), 1000);
    QImage png(dir + "/list.png");
    ASSERT_FALSE(png.isNull());
    EXPECT_GT(png.width(), png.height()); // landscape

    l.ExcelDown();
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFileInfo::exists(file));
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(json.dumps({'a1': ws['A1'].value, 'head': [c.value for c in ws[2]][:3], 'row': [c.value for c in ws[3]][:3]}))\n",
        {file});
    EXPECT_EQ(o["a1"].toString(), "거래처 현황(광고주)");
    EXPECT_EQ(o["head"].toArray().at(0).toString(), "CODE");
    EXPECT_EQ(o["row"].toArray().at(0).toString(), "A1001");
    EXPECT_EQ(o["row"].toArray().at(1).toString(), "한빛상사");
}

TEST_F(ClientMasterTest, KindBoxDecidesTheDefaultBrandNotTheCodeLetter)
{
    TAE301F f;
    typeClient(f, "C.거래처", "A1002", "외주상사");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM client WHERE ad_clcd = 'A1002'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand WHERE br_clcd = 'A1002'"), 0);
}

TEST_F(ClientMasterTest, WrongBusinessNumberAsksAndYesSaves)
{
    TAE301F f;
    typeClient(f, "A.광고주", "A1003", "오류번호");
    QString wrong = validBizNo();
    wrong[9] = QChar('0' + (wrong[9].digitValue() + 1) % 10);
    f.ac_saup->setText(wrong);
    TestMessages::answerNext({true});
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("사업자번호가 없거나 잘못 되었습니다. 계속 하시겠습니까?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM client WHERE ad_clcd = 'A1003'"), 1);
}

TEST_F(ClientMasterTest, EmptyBusinessNumberStoresEmptyAndAsksNoDuplicate)
{
    makeClient("A0009", "빈번호", "");
    TAE301F f;
    typeClient(f, "A.광고주", "A1004", "번호없음");
    f.ac_saup->clear();
    TestMessages::setDefaultAnswer(true);
    send(f, "SAVE");
    EXPECT_FALSE(TestMessages::contains("같은 사업자 번호가"));
    EXPECT_EQ(Db::scalar("SELECT ad_saup FROM client WHERE ad_clcd = 'A1004'").toString(), "");
}

TEST_F(ClientMasterTest, AFirstDealDateThatIsNoDateIsRefusedAndTheStoredOneKept)
{
    Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_name, ad_chek, ad_date) VALUES ('C0002', '인쇄소', '대표', '2', '2020-03-04')");
    for (const char *bad : {"x", "2024-02-30", "2024-13-01", "2024/05/02", "20240502"}) {
        TestMessages::clear();
        TAE301F f;
        f.LoadClient("C0002");
        f.ac_stdt->setText(bad);
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{"[최초거래일] 날짜를 확인해 주세요."}) << bad;
        EXPECT_EQ(Db::scalar("SELECT ad_date FROM client WHERE ad_clcd = 'C0002'").toString(), "2020-03-04") << bad;
        // A new client is refused too, not given the login date.
        TAE301F n;
        typeClient(n, "C.거래처", "C0003", "새거래처");
        n.ac_stdt->setText(bad);
        TestMessages::clear();
        send(n, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{"[최초거래일] 날짜를 확인해 주세요."}) << bad;
        EXPECT_EQ(count("SELECT COUNT(*) FROM client WHERE ad_clcd = 'C0003'"), 0) << bad;
    }
    // An empty box: a change empties the date, a new client gets the login date.
    TestMessages::setDefaultAnswer(true);
    TAE301F f;
    f.LoadClient("C0002");
    f.ac_stdt->clear();
    send(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT COALESCE(ad_date, '') FROM client WHERE ad_clcd = 'C0002'").toString(), "");
    TAE301F n;
    typeClient(n, "C.거래처", "C0003", "새거래처");
    n.ac_stdt->setText("2023-7-9");
    send(n, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT ad_date FROM client WHERE ad_clcd = 'C0003'").toString(), "2023-07-09");
}

TEST_F(ClientMasterTest, WithholdingCodesRoundTrip)
{
    Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_name, ad_chek, ad_youl) VALUES ('C0001', '인쇄소', '대표', '1', '1')");
    TAE301F f;
    f.LoadClient("C0001");
    EXPECT_TRUE(f.CB_44->isChecked()); // "1" is 4.4 %
    EXPECT_FALSE(f.CB_33->isChecked());
    f.CB_88->setChecked(true);
    EXPECT_FALSE(f.CB_44->isChecked());
    send(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT ad_youl FROM client WHERE ad_clcd = 'C0001'").toString(), "4");
}

TEST_F(ClientMasterTest, AddAfterLoadCopiesTheClientUnderANewCode)
{
    makeClient("A0001", "원본상사", "123-45-67890");
    TAE301F f;
    f.LoadClient("A0001");
    send(f, "ADD");
    EXPECT_TRUE(f.ac_keys->isEnabled());
    EXPECT_TRUE(f.ac_keys->text().isEmpty());
    EXPECT_EQ(f.ac_sply->text(), "원본상사");
    f.ac_keys->setText("A0002");
    TestMessages::setDefaultAnswer(true); // the number check and the duplicate number
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("같은 사업자 번호가 있습니다. 계속 하시겠습니까?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM client WHERE ad_saup = '123-45-67890'"), 2);
}

TEST_F(ClientMasterTest, SearchesByKindCodeAndCancelListsAll)
{
    makeClient("A0101", "가나");
    makeClient("B0101", "다라");
    makeClient("C0A01", "마바");
    TAE301F f;
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.ac_skubn->setCurrentText("A.광고주");
    EXPECT_EQ(f.View1->rowCount(), 1);
    f.ac_skubn->setCurrentText("X.모든거래처");
    f.ac_sercd->setText("a0");
    EXPECT_EQ(f.View1->rowCount(), 2); // A0101 and C0A01
    f.ac_sercd->setText("a0101x");     // six characters: no new search
    EXPECT_EQ(f.View1->rowCount(), 2);
    f.ac_skubn->setCurrentText("A.광고주");
    send(f, "CANCEL");
    EXPECT_EQ(f.View1->rowCount(), 3);
}

TEST_F(ClientMasterTest, DeletingMediaCompanyDeletesItsMediaCodesAndAdvertiserItsBrands)
{
    makeClient("B0001", "방송사");
    makeMediaCode("10001", "B0001");
    makeMediaCode("10002", "B0001");
    makeMediaCode("10003", "B0002");
    makeClient("A0001", "광고주");
    makeBrand("A0001", "000", "기업PR");
    TAE301F f;
    f.ac_skubn->setCurrentText("X.모든거래처");
    f.View1->tickAll(true);
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check된 거래처 데이터 2건을 삭제 하시겠습니까 ?"));
    EXPECT_TRUE(TestMessages::contains("삭제 되었습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM client"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me010t"), 1);
    EXPECT_EQ(f.View1->rowCount(), 0);
}

TEST_F(ClientMasterTest, UsedClientIsNeverDeletedNorAnyOtherTickedOne)
{
    makeClient("A0001", "자유");
    makeClient("A0002", "사용중");
    makeBrand("A0002", "000", "기업PR");
    Db::exec("INSERT INTO tr110t (ga_krno, ga_clcd) VALUES ('J0001', 'A0002')");
    TAE301F f;
    f.ac_skubn->setCurrentText("A.광고주");
    f.View1->tickAll(true);
    const QString before = snapshot();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("제작데이터에 해당광고주(A0002)가 사용중 입니다.\r\n삭제 할 수 없습니다."))
        << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ClientMasterTest, AbsentModulesAreNotAsked)
{
    makeClient("A0001", "버스없음");
    Db::exec("DROP TABLE bs110t");
    Db::exec("DROP TABLE bs302t");
    EXPECT_TRUE(clientUsage("A0001").isEmpty());
    const TWriteResult r = deleteClients({"A0001"}, [](const QString &) { return true; });
    EXPECT_TRUE(r.done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM client"), 0);
}

TEST_F(ClientMasterTest, LoadedCodeIsLockedAndNotRetypedIntoAnotherRow)
{
    makeClient("A0001", "첫째");
    makeClient("A0002", "둘째");
    TAE301F f;
    f.LoadClient("A0001");
    EXPECT_FALSE(f.ac_keys->isEnabled());
    EXPECT_FALSE(f.btnNumber->isEnabled());
    f.ac_sply->setText("첫째수정");
    send(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT ad_clnm FROM client WHERE ad_clcd = 'A0001'").toString(), "첫째수정");
    EXPECT_EQ(Db::scalar("SELECT ad_clnm FROM client WHERE ad_clcd = 'A0002'").toString(), "둘째");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다"));
}

TEST_F(ClientMasterTest, PrintedKindWordFollowsTheListedQuery)
{
    copyReports();
    makeClient("B0001", "방송사");
    TAE3011F l;
    l.btnPrint->click();
    EXPECT_TRUE(TestMessages::contains("먼저 조회를 해주세요 "));
    l.ac_kubn->setCurrentText("B.매체사");
    l.QueryClientList();
    l.ac_kubn->setCurrentText("A.광고주");
    TReport rep;
    QString error;
    ASSERT_TRUE(l.prepareReport(rep, &error)) << error.toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    EXPECT_EQ(rep.findMemo("FR_clntKUBN")->text, "매체사");
    EXPECT_EQ(rep.findMemo("FR_clntSU")->text, "조회업체 수 : 1건");
}

TEST_F(ClientMasterTest, ClientListQueryAndExcelRefusals)
{
    TAE3011F l;
    l.ac_kubn->setCurrentIndex(-1);
    l.QueryClientList();
    EXPECT_TRUE(TestMessages::contains("거래처구분을 선택 해 주세요."));
    l.ac_kubn->setCurrentText("E.은행");
    l.QueryClientList();
    l.ExcelDown();
    EXPECT_TRUE(TestMessages::contains("먼저 거래처 데이터를 조회 해 주세요."));
}

TEST_F(ClientMasterTest, ImportTemplateKeepsCodesAsTextAndWritesNothing)
{
    TAE301F f;
    const QString before = snapshot();
    send(f, "MANY_EXCEL", 2);
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(snapshot(), before);
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(json.dumps({'head': [c.value for c in ws[1]], 'b2': ws['B2'].value, 'fmtB': ws['B5'].number_format,\n"
        " 'fmtJ': ws['J2'].number_format, 'fmtD': ws['D2'].number_format, 'kinds': [ws.cell(r, 3).value for r in range(3, 9)],\n"
        " 'g3': ws['G3'].value, 'fill': ws['A1'].fill.fgColor.rgb, 'bold': ws['V1'].font.b, 'wB': ws.column_dimensions['B'].width}))\n",
        {file});
    const QJsonArray head = o["head"].toArray();
    ASSERT_EQ(head.size(), 22);
    EXPECT_EQ(head.at(0).toString(), "순번");
    EXPECT_EQ(head.at(20).toString(), "담장전화");
    EXPECT_EQ(head.at(21).toString(), "담당메일");
    EXPECT_EQ(o["b2"].toString(), "A0001");
    EXPECT_EQ(o["fmtB"].toString(), "@");
    EXPECT_EQ(o["fmtJ"].toString(), "@");
    EXPECT_NE(o["fmtD"].toString(), "@");
    EXPECT_EQ(o["kinds"].toArray().at(0).toString(), "A:광고주");
    EXPECT_EQ(o["kinds"].toArray().at(5).toString(), "V:대행사");
    EXPECT_EQ(o["g3"].toString(), "1 :사업자,2: 개인");
    EXPECT_TRUE(o["fill"].toString().endsWith("FFFF00"));
    EXPECT_TRUE(o["bold"].toBool());
    EXPECT_NEAR(o["wB"].toDouble(), 8.0, 1.0);
}

// Ticked rows another user deleted since the list was read: the delete is refused as a
// whole, the rows still there stay, and "삭제 되었습니다." is never shown.
TEST_F(ClientMasterTest, DeletesOfVanishedRowsAreRefusedWithNothingChanged)
{
    makeClient("C0001", "외주1");
    makeClient("C0002", "외주2");
    Db::exec("INSERT INTO tr095t (jg_clcd, jg_ilno, jg_name) VALUES ('C0001', '01', '갑')");
    const QString before = TestSupport::snapshot({"client", "tr095t"});
    const auto yes = [](const QString &) { return true; };
    struct Case {
        const char *name;
        std::function<TWriteResult()> run;
    };
    const Case cases[] = {
        {"client", [&] { return deleteClients({"C0001", "C0009"}, yes); }},
        {"contact", [&] { return ContactLogic::deleteContacts({{"C0001", "01"}, {"C0001", "02"}}, yes); }},
    };
    for (const Case &c : cases) {
        TestMessages::clear();
        const TWriteResult r = c.run();
        EXPECT_FALSE(r.done()) << c.name;
        EXPECT_TRUE(TestMessages::contains(Db::msgNoRowToDelete())) << c.name;
        EXPECT_FALSE(TestMessages::contains("삭제 되었습니다.")) << c.name;
        EXPECT_EQ(TestSupport::snapshot({"client", "tr095t"}), before) << c.name;
    }
}

} // namespace
