// TME224F, media agency performance: the record and subtotal rows per medium over one
// fixture (agency required or typed, executed placements but for broadcast, digital under
// IPTV's order with its rep company as agency and its commission alone, no AOR), the
// footer over the subtotals, the agency look-up, and the two Excel choices read back.

#include "tests/media/MediaFixture.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "media/MediaChoice.h"
#include "media/reports/ME224P.h"
#include "tests/core/ExcelTestPython.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

ME224::TFilter me224Filter(const QStringList &ticked)
{
    ME224::TFilter f;
    f.media.kinds = tickedKinds(ticked);
    f.media.from = "202405";
    f.media.to = "202405";
    return f;
}

// "구분 SRT 매체구분 대행처명 광고주명 빌링 수수료 매체명" of every row.
QStringList me224Lines(const LevelReport::TTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << QStringLiteral("%1%2 %3 %4 %5 %6 %7 %8")
                   .arg(t.value(r, "GUBUN").toString(), t.value(r, "SRT").toString(), t.value(r, "MEKBNM").toString(),
                        t.value(r, "DHNM").toString().trimmed(), t.value(r, "CLNM").toString().trimmed(),
                        QString::number(t.value(r, "BILLING").toDouble()), QString::number(t.value(r, "SUSU").toDouble()),
                        t.value(r, "MENM").toString().trimmed());
    return out;
}

class ME224Test : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-05-05";
        makeClient("A0001", "한빛상사");
        makeClient("B0001", "나래방송");
        makeClient("D0001", "가온대행");
        makeClient("D0002", "누리대행");
        makeMediaCode("10001", "나래TV", "B0001");
        auto row = [](const char *table, const char *p, const char *ilno, const QMap<QString, QVariant> &more) {
            QMap<QString, QVariant> c{{"yymm", "202405"}, {"ilno", ilno}, {"clcd", "A0001"}, {"mscd", "B0001"}, {"mecd", "10001"}};
            for (auto it = more.begin(); it != more.end(); ++it)
                c.insert(it.key(), it.value());
            insertRow(table, p, c);
        };
        // Broadcast counts whatever its execution kind; amounts are brought to whole won.
        row("me110t", "bm", "0001", {{"mekb", "1"}, {"dhcd", "D0002"}, {"amnt", 1000.5}, {"susu", 100.4}});
        row("me110t", "bm", "0002", {{"mekb", "1"}, {"dhcd", "D0001"}, {"amnt", 2000}, {"susu", QVariant()}});
        row("me110t", "bm", "0003", {{"mekb", "2"}, {"dhcd", "D0001"}, {"amnt", 300}, {"susu", 30}, {"exec", "서비스"}});
        row("me110t", "bm", "0004", {{"mekb", "1"}, {"dhcd", ""}, {"amnt", 9999}});       // no agency
        // Print: executed only, and exactly "집행".
        row("me120t", "pm", "0001", {{"ingu", "1"}, {"dhcd", "D0001"}, {"amnt", 500}, {"susu", 50}, {"exec", "집행"}});
        row("me120t", "pm", "0002", {{"ingu", "1"}, {"dhcd", "D0001"}, {"amnt", 7777}, {"exec", QVariant()}});
        // IPTV and digital share an order; digital's agency is its rep company and its
        // commission leaves the markup out.
        row("me160t", "ip", "0001", {{"dhcd", "D0002"}, {"amnt", 400}, {"susu", 40}, {"exec", "집행"}});
        row("me170t", "dt", "0001", {{"rpcd", "D0001"}, {"dhcd", "D0002"}, {"amnt", 8000}, {"susu", 800}, {"mksu", 200},
                                     {"exec", "집행"}});
        // Outdoor shows its own medium name.
        row("me150t", "oy", "0001", {{"dhcd", "D0001"}, {"menm", "강남대로 전광판"}, {"amnt", 600}, {"susu", 60}, {"exec", "집행"}});
        insertRow("me180t", "bm", {{"yymm", "202405"}, {"ilno", "0001"}, {"clcd", "A0001"}, {"gucd", "D0001"},
                                     {"kubn", "M"}, {"amnt", 5555}});
    }
};

TEST_F(ME224Test, RecordsAndSubtotalsPerMediumThroughAgencies)
{
    const QStringList all = me224Lines(ME224::rows(me224Filter({"전체"})));
    EXPECT_EQ(all, (QStringList{
                       "11 TV 가온대행 한빛상사 2000 0 나래TV",
                       "11 TV 누리대행 한빛상사 1001 100 나래TV",
                       "12 TV  [소    계] 3001 100 ",
                       "21 Radio 가온대행 한빛상사 300 30 나래TV",
                       "22 Radio  [소    계] 300 30 ",
                       "41 신문 가온대행 한빛상사 500 50 나래TV",
                       "42 신문  [소    계] 500 50 ",
                       "71 옥외 가온대행 한빛상사 600 60 강남대로 전광판",
                       "72 옥외  [소    계] 600 60 ",
                       "81 디지털 가온대행 한빛상사 8000 800 나래TV",
                       "81 IPTV 누리대행 한빛상사 400 40 나래TV",
                       "82 IPTV  [소    계] 400 40 ",
                       "82 디지털  [소    계] 8000 800 ",
                   }))
        << all.join('\n').toStdString();

    struct {
        QStringList kinds;
        const char *dhcd;
        int rows;
    } cases[] = {
        {{"전파"}, "", 5},        // records and one subtotal per TV and radio
        {{"전파"}, "D0002", 2},   // only that agency's records, and their subtotal
        {{"AOR"}, "", 0},         // AOR adds no member: no statement at all
        {{"CATV"}, "", 0},        // a medium without records has no subtotal either
        {{"인쇄", "AOR"}, "", 2}, // AOR rows never appear
    };
    for (const auto &c : cases) {
        ME224::TFilter f = me224Filter(c.kinds);
        f.dhcd = c.dhcd;
        EXPECT_EQ(ME224::rows(f).rowCount(), c.rows) << c.kinds.join(',').toStdString() << " " << c.dhcd;
    }
    TBinds b;
    EXPECT_TRUE(ME224::statement(me224Filter({"AOR"}), &b).isEmpty());
}

TEST_F(ME224Test, FooterLookupAndTheTwoExcelChoices)
{
    TME224F f;
    f.ac_mekb->clickItem(1); // 전파
    for (QComboBox *c : {f.ac_year, f.ac_year2})
        c->setEditText("2024");
    for (QComboBox *c : {f.ac_mnth, f.ac_mnth2})
        c->setEditText("05");
    // The agency's look-up answers in its own slot.
    TValueList p;
    p.setValues("CLCD", "D0001");
    p.setValues("CLNM", "가온대행");
    f.ReceiveMsg("VCLCD2", p);
    EXPECT_EQ(f.ac_dhcd->text(), "D0001");
    EXPECT_EQ(f.ac_dhnm->text(), "가온대행");
    TestMessages::clear();
    send(f, "MANY_EXCEL", 1);
    EXPECT_EQ(TestMessages::texts(), QStringList{"Excel 로 Down Load 할 자료가 존재하지 않습니다."});
    f.ProBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 4);
    // The footer adds the subtotal rows only.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("BILLING")).toDouble(), 2300);
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("SUSU")).toDouble(), 30);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME224F-screen.png")));

    // The grid state: the shown columns with their captions, the rows as shown.
    TestMessages::clear();
    send(f, "MANY_EXCEL", 1);
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    const QString gridFile = TestSupport::grabFile("ME224F-grid.xlsx");
    QString error;
    ASSERT_TRUE(TPublicFUNC::GridExportWorkbook(f.View1)->saveAs(gridFile, &error)) << error.toStdString();
    const QJsonObject g = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(json.dumps({'head': [c.value for c in ws[1]], 'rows': [[c.value for c in r] for r in ws.iter_rows(min_row=2)]}))\n",
        {gridFile});
    const QJsonArray head = g["head"].toArray();
    EXPECT_TRUE(head.contains("빌링") && head.contains("대행처명")) << QJsonDocument(head).toJson().toStdString();
    EXPECT_EQ(g["rows"].toArray().size(), 4);

    // The query state: every column of the statement, the rows as shown.
    TestMessages::clear();
    send(f, "MANY_EXCEL", 2);
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    const QString queryFile = PublicVar().ExcelApp ? PublicVar().ExcelApp->shownFile() : QString();
    ASSERT_FALSE(queryFile.isEmpty());
    const QJsonObject q = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(json.dumps({'head': [ws.cell(3, c).value for c in (1, 2, 7, 10)],\n"
        " 'rows': [[ws.cell(r, 7).value, ws.cell(r, 10).value] for r in range(4, ws.max_row + 1)]}))\n",
        {queryFile});
    EXPECT_EQ(q["head"].toArray(), QJsonArray({"GUBUN", "SRT", "CLNM", "BILLING"}));
    EXPECT_EQ(q["rows"].toArray(), QJsonArray({QJsonArray{"한빛상사", 2000}, QJsonArray{"    [소    계]", 2000},
                                               QJsonArray{"한빛상사", 300}, QJsonArray{"    [소    계]", 300}}));
    // Without the Excel right neither choice does anything.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_dele, ad_prin, ad_exce) "
             "VALUES ('200009', 'ME224F', '2', '', '', '', '')");
    TestSupport::loginAs("200009", "", "이조회");
    PublicVar().ExcelApp.reset();
    send(f, "MANY_EXCEL", 2);
    EXPECT_FALSE(PublicVar().ExcelApp);
}

// The statement's export writes the rows the search read, however often it is asked and
// whatever the records became since: the grid's rows, not a statement run again.
TEST_F(ME224Test, TheStatementExportIsTheSearchShownEachTime)
{
    TME224F f;
    f.ac_mekb->clickItem(1); // 전파
    for (QComboBox *c : {f.ac_year, f.ac_year2})
        c->setEditText("2024");
    for (QComboBox *c : {f.ac_mnth, f.ac_mnth2})
        c->setEditText("05");
    f.ProBTN->click();
    const int shown = f.View1->rowCount();
    ASSERT_GT(shown, 0);
    Db::exec("DELETE FROM me110t");
    for (int i = 0; i < 2; ++i) {
        PublicVar().ExcelApp.reset();
        TestMessages::clear();
        send(f, "MANY_EXCEL", 2);
        EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
        const QString file = PublicVar().ExcelApp ? PublicVar().ExcelApp->shownFile() : QString();
        ASSERT_FALSE(file.isEmpty()) << i;
        const QJsonObject q = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                       "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                       "print(json.dumps({'rows': ws.max_row - 3}))\n",
                                                       {file});
        EXPECT_EQ(q["rows"].toInt(), shown) << i;
    }
}

// The main window's Excel button on this screen offers the two exports; each choice reaches
// the screen with its number.
TEST_F(ME224Test, MainWindowOffersTheGridAndTheQueryExport)
{
    TfrmMain main;
    main.show();
    TLoad::GetObj().ShowForm(main.MainPanel, main.MainTab, formClassOf<TME224F>(), 0);
    main.refreshButtons();
    ASSERT_EQ(main.activeClassName(), "TME224F");
    EXPECT_TRUE(main.BtnExcel->isEnabled());
    EXPECT_FALSE(main.BtnPrint->isEnabled());
    main.BtnExcel->click();
    const QList<QAction *> actions = main.POP_MENU->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "ExcelDown[Grid 상태]");
    EXPECT_EQ(actions[1]->text(), "ExcelDown[Query 상태]");
    TestMessages::clear();
    actions[1]->trigger();
    main.POP_MENU->hide();
    // Before a search the screen has nothing to export.
    EXPECT_EQ(TestMessages::texts(), QStringList{"Excel 로 Down Load 할 자료가 존재하지 않습니다."});
}

} // namespace
