// The bus register: buses entered and uploaded, the key checks, stopping a bus with its
// postings, deletes refused by postings, the state column, rights of the writing buttons,
// the printed register, the Excel export read back and the upload template handed over.

#include "BusFixture.h"

#include "bus/BS456P.h"
#include "bus/BusRoutes.h"
#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "master/upload/ExcelUploadClients.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

using namespace BusTest;

namespace {

// Drives the register form as a user would: it fills the edit boxes, clicks grid rows and buttons,
// sends SAVE, DELETE, PRINT or EXCEL, and then checks the messages, the grids and the bs302t and
// bs210t rows. View1 lists the companies with their bus counts, and clicking one fills View2 with
// its buses; clicking a bus there loads it for change. Answers to questions have to be queued
// before the command that asks them. Postings are inserted straight into the table, so that stops
// and deletes have something to act on.
class BusRegisterTest : public BusDbTest
{
protected:
    // The base set-up has to run first because the two companies are written through the database.
    // Desktop opening is switched off so that exports start no other program;
    // TExcelFiles::lastOpenedFile still reports the path they would have opened.
    void SetUp() override
    {
        BusDbTest::SetUp();
        makeClient("B0001", "서울운수");
        makeClient("B0002", "경기교통");
        TExcelFiles::setDesktopOpenEnabled(false);
    }
    // Leaves the sub-number and the bus kind alone, so a call saves whatever those two boxes
    // already hold. Tests rely on this both to provoke the missing sub-number and to enter a
    // second bus of the same route.
    void enterBus(TBS456F &f, const QString &nsno, const QString &bs02, const QString &bs01)
    {
        f.ac_nsno->setText(nsno);
        f.ac_bs02->setText(bs02);
        f.ac_bs01->setText(bs01);
        f.ac_nsnm->setText("시청-분당노선");
        send(f, "SAVE");
    }
    // Company, contract, route, sub-number and position are fixed, so a posting belongs to a bus
    // of B0001 on route 110-00 and differs only by bus number, sequence and end. The end is a
    // QVariant so that a null one can be stored.
    void post(const QString &bs01, const QString &ilno, const QVariant &endt)
    {
        Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_posi, bs_stdt, bs_endt) "
                 "VALUES ('B0001', '201501001', :p_i, '110', '00', :p_b, '110', '2015-01-01', :p_e)",
                 {{":p_i", ilno}, {":p_b", bs01}, {":p_e", endt}});
    }
};

TEST_F(BusRegisterTest, NewUserEntersBusesByHandAndByUploadAndTheKeyChecksHold)
{
    TestSupport::loginAs("100001", "", "김담당");
    TBS456F f;
    EXPECT_EQ(f.windowTitle(), "버스,노선등록(BS456F)");
    // makeClient stores the first letter of the code as ad_kubn, so B0001 and B0002 are listed
    // here while the advertiser A0001 from the masters is not.
    ASSERT_EQ(f.View1->rowCount(), 2);
    f.View1CellClick(f.View1->locate({"CODE"}, {"B0001"}));
    // A company click clears the defaults: the sub-number must be typed.
    enterBus(f, "110", "서울7거", "1456");
    EXPECT_TRUE(TestMessages::contains("SUB N0가 없습니다."));
    f.ac_sbno->setText("00");
    f.ac_bsku->setCurrentText("시내버스");
    enterBus(f, "110", "서울7거", "1456");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다"));
    enterBus(f, "110", "서울7거", "1457"); // the next bus of the route: its number only
    // The second bus was saved without setting the kind again, so counting both under it proves
    // that the value carried over from the first save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs302t WHERE bs_mscd = 'B0001' AND bs_nsno = '110' AND bs_bsku = '시내버스' "
                    "AND bs_stat = '' AND bs_endd = ''"),
              2);
    TestMessages::clear();
    enterBus(f, "110", "서울7거", "1456");
    EXPECT_TRUE(TestMessages::contains("이미 등록된 노선,버스코드가 있습니다.!"));
    // A key typed over the loaded bus ends its change: the save is an insert of what the
    // boxes show, so another bus is never overwritten with this one's fields.
    const QString bus1457 = text("SELECT bs_bs02 || bs_nsnm || bs_bsku FROM bs302t WHERE bs_bs01 = '1457'");
    // Clicking a row loads the bus and switches the form from entry to change mode; the following
    // lines show how easily that mode is lost.
    f.View2CellClick(f.View2->locate({"BS01"}, {"1456"}));
    ASSERT_EQ(f.mode(), "수정");
    f.ac_nsno->setText("111");
    EXPECT_EQ(f.mode(), "입력");
    f.ac_nsno->setText("110");
    EXPECT_EQ(f.mode(), "입력"); // typing the key back does not reload it
    f.ac_bs01->setText("1457");
    f.ac_nsnm->setText("덮어쓴 노선명");
    TestMessages::clear();
    // The form is in entry mode with the key of the existing bus 1457, so the save meets the
    // duplicate check. Had it stayed in change mode, 1457 could have received the plate and route
    // name typed for 1456.
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("이미 등록된 노선,버스코드가 있습니다.!"));
    EXPECT_EQ(text("SELECT bs_bs02 || bs_nsnm || bs_bsku FROM bs302t WHERE bs_bs01 = '1457'"), bus1457);
    // Loading 1456 afresh and touching only the route name, which is not part of the key, keeps
    // the change mode, so this save updates the row.
    f.View2CellClick(f.View2->locate({"BS01"}, {"1456"}));
    f.ac_nsnm->setText("새 노선명");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT bs_nsnm FROM bs302t WHERE bs_bs01 = '1456'"), "새 노선명");

    // The upload of the template's layout inserts or refreshes buses.
    const QStringList heads = {"No", "운수회사", "노선번호", "SUBNO", "노선명", "버스지역", "버스번호", "구분"};
    // Both data rows share company, route and sub-number and differ in the bus number, so they
    // must arrive as two buses.
    const TUploadSheet sheet = TUploadSheet::fromRows({heads,
                                                       {"1", "B0002", "9", "01", "광역 9번", "경기70사", "2001", "광역버스"},
                                                       {"2", "B0002", "9", "01", "광역 9번", "경기70사", "2002", "광역버스"}},
                                                      ExcelUpload::IsBusRouteTemplateRow);
    // The sheet is checked before it is uploaded, and the ASSERT keeps a rejected sheet from being
    // written.
    ASSERT_EQ(ExcelUpload::CheckBusRoutes(sheet).result(), "OK");
    ASSERT_TRUE(ExcelUpload::UploadBusRoutes(sheet).ok);
    // The upload bypasses the form, so the company list has to be read again before its count can
    // include the new buses.
    f.Clcd_Open();
    EXPECT_EQ(f.View1->value(f.View1->locate({"CODE"}, {"B0002"}), "CNT").toInt(), 2);
    f.resize(1300, 700);
    f.grab().save(TestSupport::grabFile("BS456F.png"));
}

TEST_F(BusRegisterTest, StopEndsOnlyPostingsRunningPastItAndTheStateShowsSetStopDates)
{
    for (const char *b : {"1456", "1457", "1458"})
        Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02, bs_bsku) VALUES ('B0001', '110', '00', :p_b, "
                 "'서울7거', '시내버스')",
                 {{":p_b", QString::fromLatin1(b)}});
    Db::exec("UPDATE bs302t SET bs_endt = '' WHERE bs_bs01 = '1458'"); // empty text: in service
    post("1456", "0001", QStringLiteral("2015-03-31")); // ended before the stop
    post("1456", "0002", QStringLiteral("2015-12-31")); // runs past it
    post("1456", "0003", QVariant());                   // open
    TBS456F f;
    f.View1CellClick(f.View1->locate({"CODE"}, {"B0001"}));
    ASSERT_EQ(f.View2->rowCount(), 3);
    // The stop works on the bus loaded by this click; the date typed next is the stop date.
    f.View2CellClick(f.View2->locate({"BS01"}, {"1456"}));
    f.ac_endt->setText("2015-06-30");
    // The question appears while click() is still running, so the answer has to be waiting
    // beforehand.
    TestMessages::answerNext({true});
    f.StopBtn->click();
    EXPECT_TRUE(TestMessages::contains("[B0001-110-00-1456] \r\n해당 버스를 중지 처리 하시겠습니까?"));
    EXPECT_EQ(text("SELECT bs_endt FROM bs302t WHERE bs_bs01 = '1456'"), "2015-06-30");
    // Ordered by sequence, the first posting keeps its own earlier end of 2015-03-31, while the
    // one ending in December and the open one are both cut to the stop date.
    EXPECT_EQ(text("SELECT LIST(bs_endt, ',') FROM (SELECT bs_endt FROM bs210t ORDER BY bs_ilno)"),
              "2015-03-31,2015-06-30,2015-06-30");
    // Stopped: gone from the list and the count unless asked for; "NO" only for a set date.
    EXPECT_EQ(f.View2->rowCount(), 2);
    EXPECT_EQ(f.View1->value(f.View1->locate({"CODE"}, {"B0001"}), "CNT").toInt(), 3); // the count is refreshed on demand
    f.Clcd_Open();
    EXPECT_EQ(f.View1->value(f.View1->locate({"CODE"}, {"B0001"}), "CNT").toInt(), 2);
    // Ticking the box lists the buses again with the stopped one included, so the row count goes
    // from 2 back to 3.
    f.CB_end->click();
    ASSERT_EQ(f.View2->rowCount(), 3);
    EXPECT_EQ(BusTest::text("SELECT COUNT(*) FROM bs302t"), "3");
    EXPECT_EQ(f.View2->value(f.View2->locate({"BS01"}, {"1456"}), "STAT").toString(), "NO");
    EXPECT_EQ(f.View2->value(f.View2->locate({"BS01"}, {"1458"}), "STAT").toString().trimmed(), "");
    TestMessages::clear();
    // June has 30 days, so this date has the right form but does not exist and must be refused.
    f.ac_endt->setText("2015-06-31");
    f.StopBtn->click();
    EXPECT_TRUE(TestMessages::contains("사용중지 일자가 정확하지 않습니다"));
}

TEST_F(BusRegisterTest, BusWithAnyPostingIsNotDeletedNorAreTheOthersTicked)
{
    for (const char *b : {"1456", "1457"})
        Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02) VALUES ('B0001', '110', '00', :p_b, 'x')",
                 {{":p_b", QString::fromLatin1(b)}});
    post("1457", "0001", QStringLiteral("2001-01-31")); // long ended still counts
    TBS456F f;
    f.View1CellClick(f.View1->locate({"CODE"}, {"B0001"}));
    // Both buses are ticked although only 1457 has a posting. One bus in use refuses the whole
    // delete, which is why both rows are still there afterwards.
    f.View2->tickAll(true);
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("광고게제등록 테이블에서 현재의 코드를 사용 하였습니다. \r\n[1457] 이 코드를 해제 한 후 처리 하세요.!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs302t"), 2);
    // With the used bus unticked, the same command removes 1456 alone once the question is
    // answered yes.
    f.View2->setTicked(f.View2->locate({"BS01"}, {"1457"}), false);
    TestMessages::answerNext({true});
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs302t"), 1);
}

TEST_F(BusRegisterTest, StopAndUploadNeedTheSaveRight)
{
    Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02) VALUES ('B0001', '110', '00', '1456', 'x')");
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    // The rights row is stored for this user and this form, so the login below has to use the same
    // staff number to pick it up.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe, ad_inse) "
             "VALUES ('200002', 'BS456F', '7', '456', '1', '', '')");
    TestSupport::loginAs("200002", "", "이조회");
    TBS456F f;
    EXPECT_TRUE(f.StopBtn->isHidden());
    EXPECT_TRUE(f.UpLoadBtn->isHidden());
    f.View1CellClick(f.View1->locate({"CODE"}, {"B0001"}));
    f.View2CellClick(0);
    f.ac_endt->setText("2015-06-30");
    // A waiting yes means the stop could go through if the right were not checked, so the
    // unchanged end date at the bottom really tests that check.
    TestMessages::answerNext({true});
    // Hidden buttons cannot be clicked by the user, so the handlers are called directly to show
    // that they check the right themselves. Each gives the refusal once, hence the count of 2.
    f.cxButton1Click();
    f.UpLoadBtnClick();
    EXPECT_EQ(TestMessages::texts().count("해당 프로그램에 대한 사용 권한이 없습니다."), 2);
    EXPECT_TRUE(text("SELECT COALESCE(bs_endt, '') FROM bs302t").isEmpty());
}

TEST_F(BusRegisterTest, RegisterPrintsExportsAndHandsTheTemplateOver)
{
    // The report loads its layout from the program folder, so the template has to be copied there
    // before PRINT.
    installTemplate("BS456FR");
    Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02, bs_nsnm, bs_bsku) VALUES ('B0001', '110', '00', "
             "'1456', '서울7거', '시청-분당', '시내버스')");
    Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02, bs_nsnm, bs_bsku, bs_endt) VALUES ('B0002', "
             "'9', '01', '2001', '경기70사', '광역 9번', '광역버스', '2015-01-01')");
    TBS456F f;
    QStringList texts;
    const QString pdf = TestSupport::grabFile("BS456FR.pdf");
    // The hook takes the place of the real output: it checks the layout, gathers the texts of the
    // prepared pages and saves a PDF and a picture. It refers to local variables, so it is removed
    // right after the print.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        for (const TPreparedPage &p : rep.preparedPages())
            texts += p.texts();
        rep.exportPdf(pdf);
        rep.exportPng(0, TestSupport::grabFile("BS456FR.png"));
        return true;
    });
    send(f, "PRINT"); // no company: every bus, stopped ones too
    TReport::setOutputHook({});
    for (const char *t : {"운수회사별 노선,버스 현황", "서울운수", "경기교통", "1456", "2001", "광역 9번"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join("|").toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // Unlike the print, the export needs a company chosen first; without one it only shows a
    // message.
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::contains("먼저 조회를 해 주세요."));
    f.View1CellClick(f.View1->locate({"CODE"}, {"B0001"}));
    TestMessages::answerNext({true});
    send(f, "EXCEL");
    const QString xlsx = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFileInfo::exists(xlsx)) << xlsx.toStdString();
    // The workbook is read back by openpyxl, independently of the code that wrote it. Cells of row
    // 3 are turned into text so that a bus number compares equal whether it was stored as a number
    // or as text.
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(json.dumps({'a1': ws['A1'].value, 'row': [str(c.value) for c in ws[3]]}))\n",
        {xlsx});
    EXPECT_EQ(o["a1"].toString(), "버스노선 등록현황");
    const QJsonArray row = o["row"].toArray();
    EXPECT_TRUE(row.contains(QJsonValue("1456")));
    EXPECT_TRUE(row.contains(QJsonValue("서울7거")));

    f.UpLoadDownClick();
    const QString tpl = TExcelFiles::lastOpenedFile();
    // The path must have changed, otherwise the check would only find the earlier export again.
    EXPECT_NE(tpl, xlsx);
    EXPECT_TRUE(QFileInfo::exists(tpl));
}

} // namespace
