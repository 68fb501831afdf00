// The rep company's two sheets: a user imports a month of broadcast placements from the
// rep's workbook (opened, previewed, checked, applied) and then corrects the month's
// commissions from the rep's commission sheet. Workbooks are written by openpyxl after the
// rep's layouts; each row check, the end of data, the damaged file, the refusals and the
// correction cases are tables against the engine.

#include "tests/media/MediaFixture.h"

#include "core/Rights.h"
#include "core/Running.h"
#include "core/grid/Grid.h"
#include "media/broadcast/ME210P.h"
#include "media/broadcast/ME213P.h"
#include "media/broadcast/RepSheet.h"
#include "tests/core/ExcelTestPython.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

using namespace MediaTest;

namespace {

// Writes a workbook: rows of cells, each a string, a number, null, or {"date": "yyyy-mm-dd",
// "format": "yy-mm-dd"} for a date cell under that number format.
void writeWorkbook(const QString &file, const QString &sheet, const QJsonArray &rows)
{
    // The script takes the target path and then the path of the JSON description. It adds a second
    // sheet, which is why the screen later lists two sheet names. Null cells are skipped and stay
    // absent from the workbook, while dates become real date cells, so the reader under test meets
    // both a text date and a formatted one.
    const char *script = "import sys, json, datetime, openpyxl\n"
                         "spec = json.load(open(sys.argv[2], encoding='utf-8'))\n"
                         "wb = openpyxl.Workbook(); ws = wb.active; ws.title = spec['sheet']\n"
                         "wb.create_sheet('참고')\n"
                         "for r, row in enumerate(spec['rows'], start=1):\n"
                         "    for c, v in enumerate(row, start=1):\n"
                         "        if v is None: continue\n"
                         "        if isinstance(v, dict):\n"
                         "            cell = ws.cell(row=r, column=c, value=datetime.datetime.strptime(v['date'], '%Y-%m-%d'))\n"
                         "            cell.number_format = v['format']\n"
                         "        else: ws.cell(row=r, column=c, value=v)\n"
                         "wb.save(sys.argv[1])\n";
    // The rows travel through a file instead of the command line. QJsonDocument writes UTF-8 and
    // the script opens the file as UTF-8, so Korean text arrives unchanged.
    const QString spec = TestSupport::newTempFolder("spec") + "/spec.json";
    QFile f(spec);
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(QJsonObject{{"sheet", sheet}, {"rows", rows}}).toJson());
    // Closing flushes the buffered JSON; the script starts next and must find the whole text on
    // disk.
    f.close();
    ExcelTestPython::run(script, {file, spec});
}

QJsonObject dateCell(const QString &date) { return {{"date", date}, {"format", "yy-mm-dd"}}; }

// One placement of the broadcast sheet, by position; a good TV row by default.
QJsonArray placement(const QString &clcd = "A0001", const QJsonValue &start = QJsonValue("24-05-03"))
{
    // Thirty positions are filled with null first, so each later assignment lands on an existing
    // element and the rest read as empty cells. The positions count from 0: position 1 is the
    // worksheet's column B.
    QJsonArray r;
    for (int i = 0; i < 30; ++i)
        r.append(QJsonValue::Null);
    r[1] = clcd;
    r[3] = "001";
    r[5] = "1000";
    r[6] = "1100";
    r[8] = "10001";
    r[10] = "1";
    r[12] = "아침뉴스";
    r[13] = "B0001";
    r[16] = "봄 캠페인";
    r[19] = start;
    r[20] = "24-05-31";
    r[21] = "10";
    // The unit price and the billed amount are numeric cells while the codes are text, so one row
    // takes the reader through both cell types.
    r[22] = 150000;
    r[24] = 1500000;
    r[25] = "SA";
    r[28] = "정규";
    r[29] = "월수금";
    return r;
}
QJsonArray broadcastHeaders()
{
    // Position 24 carries the billed amount's real title and the others are placeholders. The
    // check and the import go by position: the sheets built in memory further down have thirty
    // empty headers and still pass.
    QJsonArray h;
    for (int i = 0; i < 30; ++i)
        h.append(QStringLiteral("H%1").arg(i));
    h[24] = "청구금액";
    return h;
}

std::string columnsOf(const QString &yymm, const QString &ilno, const QString &columns)
{
    // The column list is joined into the statement so that a caller can pass expressions such as
    // COALESCE; the month and serial are bound. The values come back joined by slashes, and an
    // empty one leaves two slashes side by side.
    return rowText("SELECT " + columns + " FROM me110t WHERE bm_yymm = :p_yymm AND bm_ilno = :p_ilno",
                   {{":p_yymm", yymm}, {":p_ilno", ilno}})
        .toStdString();
}

// Fixture for both sheets. It seeds the clients, the medium and the rep that the sample rows name,
// and gives the tests helpers to open a workbook on a screen, insert placements with a given
// commission and read the result back.
class RepSheetTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        seedCatvMasters();
        makeClient("B0003", "미디어렙");
        // Registers B0004 to B0008. The commission sheet has B0001 to B0006 as headers, and its
        // check refuses a header that is no client.
        for (int i = 4; i <= 8; ++i)
            makeClient(QStringLiteral("B000%1").arg(i), QStringLiteral("매체사%1").arg(i));
        makeClient("A0003", "세번째광고주");
        makeMediaCode("10001", "한빛TV", "B0001"); // the medium of the sheets' rows
        // The rep has a name of its own, but it points to client B0003. The screen is expected to
        // show that client's name once the rep code is entered.
        Db::exec("INSERT INTO repsdb (re_code, re_rsnm, re_mscd) VALUES ('1000', '한빛미디어렙', 'B0003')");
        TestMessages::setDefaultAnswer(true);
        m_dir = TestSupport::newTempFolder("rep");
    }
    void TearDown() override
    {
        // The chooser is static and outlives the test. Without this reset the next test's open
        // button would return this test's file.
        TRepSheetFrame::setFileChooser({});
        // A test that stops halfway can leave the progress window open, so it is closed before the
        // base class cleans up.
        if (TFmRuning *r = TFmRuning::current())
            r->close();
        DbTest::TearDown();
    }
    static QString messages() { return TestMessages::texts().join(" | "); }
    void choose(TRepSheetFrame &f, const QString &file, const QString &sheet)
    {
        // Replaces the file dialog by a function that returns the path at once, so the open button
        // runs its normal course without waiting for a user. The sheet name must be in the box
        // before the click; an empty one leaves the choice of sheet to the screen.
        TRepSheetFrame::setFileChooser([file](QWidget *) { return file; });
        f.ac_fname->setEditText(sheet);
        f.OpenBtnClick();
    }
    // A broadcast row of the month for the correction.
    static void commissionRow(const QString &ilno, const QString &clcd, const QString &mscd, const QString &mekb,
                              double susu, const QString &dmba = {}, const QString &jick = {},
                              const QString &invo = {}, const QString &rscd = "1000")
    {
        // The commission VAT is set to 777, a value no correction case would produce, so that a
        // later query can tell whether a correction touched it. The amount is the same in each
        // row, which leaves the commission as the figure that decides which row is adjusted.
        Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_clcd, bm_mscd, bm_mekb, bm_susu, bm_suvt, bm_amnt, "
                 "bm_dmba, bm_jick, bm_invo, bm_rscd) VALUES ('202405', :p_ilno, :p_clcd, :p_mscd, :p_mekb, "
                 ":p_susu, 777, 1000000, :p_dmba, :p_jick, :p_invo, :p_rscd)",
                 {{":p_ilno", ilno}, {":p_clcd", clcd}, {":p_mscd", mscd}, {":p_mekb", mekb}, {":p_susu", susu},
                  {":p_dmba", dmba}, {":p_jick", jick}, {":p_invo", invo}, {":p_rscd", rscd}});
    }
    // Commission and its VAT together, for example "100010/10000", so one comparison shows that
    // the first moved and the second did not.
    static std::string susuOf(const QString &ilno) { return columnsOf("202405", ilno, "bm_susu, bm_suvt"); }
    QString m_dir;
};

// The commission sheet: headers with media companies B0001..B0006 at G..L.
RepSheet::TSheet commissionSheet(const QList<QStringList> &rows)
{
    RepSheet::TSheet s;
    // Twelve headers, positions 0 to 11. The company codes begin at position 6, which is column G,
    // and end at position 11, column L.
    s.headers = QStringList{"No", "구분", "광고주", "광고주명", "항목", "계", "B0001", "B0002", "B0003",
                            "B0004", "B0005", "B0006"};
    s.rows = rows;
    s.columns = int(s.headers.size());
    return s;
}
// An advertiser row and a commission row of the sheet; the figure at G (B0001), zeros else.
QStringList advertiserRow(const QString &kind, const QString &clcd)
{
    // An advertiser row opens a block: the figure rows below it belong to its advertiser and its
    // kind until the next advertiser row. Its own company cells are zeros, not blanks.
    return {"1", kind, clcd, "광고주", "", "", "0", "0", "0", "0", "0", "0"};
}
QStringList figureRow(const QString &item, double b0001)
{
    // The 'f' format with no decimals keeps the figure in plain digits; the default format would
    // turn 1000000 into 1e+06. The advertiser cell is empty, which leaves the row in the block
    // above it.
    return {"", "", "", "", item, "", QString::number(b0001, 'f', 0), "0", "0", "0", "0", "0"};
}

TWriteResult correct(const RepSheet::TSheet &s, const QString &month = "2024-05", const QString &rscd = "1000",
                     bool checked = true)
{
    // The checked flag stands for the screen's state after a passed check, so a test can run the
    // correction with or without it. The question goes through the program's own dialog function,
    // and the fixture's default answer accepts it.
    return TrustCorrection::correct(s, checked, month, rscd, [](const QString &q) { return TfrmRs::Question(q); });
}

} // namespace

TEST_F(RepSheetTest, UserImportsTheRepsMonthThenCorrectsItsCommissions)
{
    // The month already holds a row up to serial 0041: the import appends from 0042.
    makeRecord(MediaRecord::mediaTable(MediaRecord::TMediaKind::Broadcast), "202405", "0041");
    // The header is worksheet row 1, so the first placement is row 2. Messages count rows this
    // way.
    QJsonArray rows{broadcastHeaders()};
    QJsonArray first = placement("A0001", dateCell("2024-05-03")); // a date cell shown "yy-mm-dd"
    first[4] = QJsonValue::Null;                                   // billed to the advertiser
    first[9] = "DMB";
    first[12] = "아침뉴스와 저녁뉴스 사이의 특별 편성 방송"; // 23 characters
    first[16] = "봄 캠페인 이십오자 소재명 길이를 넘겨 보자"; // 25 characters
    // Three characters for a two-character count: the import is expected to store "12", the first
    // two, and not to refuse the row.
    first[21] = "120";
    rows.append(first);
    QJsonArray second = placement("A0003");
    // The second row is billed to another advertiser than its own. The stored row must keep A0003
    // as the advertiser and A0001 as the billed one, whereas the first row's empty cell falls back
    // to its own advertiser.
    second[4] = "A0001";
    second[10] = "2";
    second[24] = 500000;
    // Saturday and Sunday fill the two ends of the seven weekday columns: Sunday is bm_yo1 and
    // Saturday bm_yo7. The first row's Monday, Wednesday and Friday land in bm_yo2, bm_yo4 and
    // bm_yo6.
    second[29] = "토일";
    rows.append(second);
    const QString file = m_dir + "/rep.xlsx";
    writeWorkbook(file, "5월", rows);

    TME210F f;
    f.resize(1300, 600);
    f.show();
    EXPECT_EQ(f.windowTitle(), "전파 Excel 입력(ME210F)");
    choose(f, file, "");
    ASSERT_TRUE(f.sheetOpen()) << messages().toStdString();
    EXPECT_EQ(f.ac_fname->currentText(), "5월") << "the workbook's own first sheet";
    // The second name is the extra sheet that writeWorkbook adds to each workbook.
    EXPECT_EQ(f.ac_fname->count(), 2);
    EXPECT_EQ(f.ac_version->text(), "xlsx");
    // 1,500,000 from the first row and 500,000 from the second: the total of the billed amounts,
    // shown as soon as the sheet is open.
    EXPECT_EQ(f.ac_amnt->text(), "2,000,000");
    EXPECT_EQ(f.View1->recordCount(), 2);
    EXPECT_FALSE(f.runBtn->isEnabled()) << "only a clean check enables the apply";
    f.checkBtn->click();
    EXPECT_TRUE(f.runBtn->isEnabled()) << messages().toStdString();
    // The focus event is sent by hand, so the field's reaction does not depend on whether the test
    // window really gets the focus.
    QFocusEvent entering(QEvent::FocusIn);
    QApplication::sendEvent(f.ac_yymm, &entering);
    EXPECT_EQ(f.ac_yymm->text(), QDate::currentDate().toString("yyyy-MM")) << "the mask fills the current month";
    // Replaces the current month by the one that holds serial 0041. With the current month the
    // append to existing rows would not be tested.
    f.ac_yymm->setText("2024-05");
    f.ac_rscd->setText("1000");
    // The Return key makes the screen look up the rep code and show the name; setting the text
    // alone is no key press.
    QTest::keyClick(f.ac_rscd, Qt::Key_Return);
    EXPECT_EQ(f.ac_rsnm->text(), "미디어렙");
    f.grab().save(TestSupport::grabFile("ME210F.png"));
    TestMessages::clear();
    f.runBtn->click();
    EXPECT_TRUE(TestMessages::contains("2024-05월에 해당데이터를 적용 하시겠습니까 ?")) << messages().toStdString();
    // The count of 1 is the seeded row 0041. This second question appears because the month
    // already holds data, and the import goes on after a yes.
    EXPECT_TRUE(TestMessages::contains("2024-05월에1 건의 테이터가 있습니다.계속  하시겠습니까 ?"));
    EXPECT_TRUE(TestMessages::contains("서버로 보내기가 완료 되었습니다.!")) << messages().toStdString();
    EXPECT_FALSE(f.sheetOpen());
    EXPECT_EQ(f.View1->columnCount(), 0) << "the grid's columns are removed";

    EXPECT_EQ(columnsOf("202405", "0042",
                        "bm_mekb, bm_clcd, bm_brcd, bm_cgcd, bm_bncd, bm_tmcd, bm_mecd, bm_mscd, bm_dmba, bm_prog, "
                        "bm_sjnm, bm_hosu, bm_stdd, bm_eddd, bm_cost, bm_chco, bm_amnt, bm_sigb, bm_bcdd, bm_rscd"),
              "1/A0001/001/A0001/1000/1100/10001/B0001/D/아침뉴스와 저녁뉴스 사이의 /봄 캠페인 이십오자 소재명 "
              "길이를 넘/12/2024-05-03/2024-05-31/150000/1500000/1500000/SA/정규/1000")
        << "programme cut to 15 characters, creative to 20, count to 2";
    EXPECT_EQ(columnsOf("202405", "0042", "bm_yo1, bm_yo2, bm_yo3, bm_yo4, bm_yo5, bm_yo6, bm_yo7"), "/*//*//*/");
    // COALESCE turns null into a visible mark. A stored 0 or an empty text would show as itself,
    // so the comparison proves that the import left these three columns null.
    EXPECT_EQ(columnsOf("202405", "0042", "COALESCE(bm_susu, -1), COALESCE(bm_jick, 'null'), COALESCE(bm_amvt, -1)"),
              "-1/null/-1") << "the run computes commission and VAT later";
    EXPECT_EQ(columnsOf("202405", "0043", "bm_mekb, bm_clcd, bm_cgcd, bm_dmba, bm_stdd, bm_amnt, bm_yo1, bm_yo7"),
              "2/A0003/A0001//2024-05-03/500000/*/*")
        << "a text date of the same form gives the same date";

    // The correction: the rep's figures for A0001 (DMB block) and A0003 (terrestrial).
    Db::exec("UPDATE me110t SET bm_susu = 100000, bm_suvt = 10000 WHERE bm_ilno = '0042'");
    // Starting values for the correction. The sheet will say 100010 and 49990, so one commission
    // has to rise by 10 and the other to fall by 10.
    Db::exec("UPDATE me110t SET bm_susu = 50000, bm_suvt = 5000 WHERE bm_ilno = '0043'");
    QJsonArray sheet;
    sheet.append(QJsonArray{"No", "구분", "광고주", "광고주명", "항목", "계", "B0001", "B0002", "B0003", "B0004",
                            "B0005", "B0006"});
    sheet.append(QJsonArray{1, "지상파DMB", "A0001", "한빛상사", QJsonValue::Null, QJsonValue::Null, 0, 0, 0, 0, 0, 0});
    sheet.append(QJsonArray{QJsonValue::Null, QJsonValue::Null, QJsonValue::Null, QJsonValue::Null, "TV수수료",
                            QJsonValue::Null, 100010, 0, 0, 0, 0, 0});
    sheet.append(QJsonArray{2, "지상파", "A0003", "세번째광고주", QJsonValue::Null, QJsonValue::Null, 0, 0, 0, 0, 0, 0});
    // The radio item goes with the second placement, whose media kind is 2; the television item
    // above goes with kind 1. The wrong item would leave the row unchanged.
    sheet.append(QJsonArray{QJsonValue::Null, QJsonValue::Null, QJsonValue::Null, QJsonValue::Null, "RD수수료",
                            QJsonValue::Null, 49990, 0, 0, 0, 0, 0});
    const QString trust = m_dir + "/trust.xlsx";
    writeWorkbook(trust, "인정신탁", sheet);

    TME213F g;
    g.resize(1300, 500);
    g.show();
    EXPECT_EQ(g.windowTitle(), "전파 인정신탁 수정(ME213F)");
    choose(g, trust, "인정신탁");
    ASSERT_TRUE(g.sheetOpen()) << messages().toStdString();
    // The sheet has five rows; the header row is not counted as a record.
    EXPECT_EQ(g.View1->recordCount(), 4);
    TestMessages::clear();
    // Run is pressed before the check on purpose: this screen answers with a message that the
    // check must come first.
    g.runBtn->click();
    EXPECT_TRUE(TestMessages::contains("먼저 Excel검사를 실행 하세요.!"));
    g.checkBtn->click();
    EXPECT_EQ(g.ac_Result->text(), "Success") << messages().toStdString();
    g.ac_yymm->setText("2024-05");
    g.ac_rscd->setText("1000");
    QTest::keyClick(g.ac_rscd, Qt::Key_Return);
    g.grab().save(TestSupport::grabFile("ME213F.png"));
    TestMessages::clear();
    g.runBtn->click();
    EXPECT_TRUE(TestMessages::contains("2024년 05월 의 수수료를 수정 하시겠습니까 ?")) << messages().toStdString();
    EXPECT_TRUE(TestMessages::contains("인정신탁 수정을 완료 하였습니다.!")) << messages().toStdString();
    // 100010 - 100000 = 10 is added to the commission. The VAT of 10000 stays as it was, although
    // it no longer is a tenth of the commission.
    EXPECT_EQ(susuOf("0042"), "100010/10000");
    EXPECT_EQ(susuOf("0043"), "49990/5000");
}

TEST_F(RepSheetTest, ClicksDuringTheImportOnThisAndAnotherTabDoNothing)
{
    QJsonArray rows{broadcastHeaders()};
    // Two hundred rows with the same codes. The number of rows stored at the end shows whether the
    // import ran once.
    for (int i = 0; i < 200; ++i)
        rows.append(placement("A0001"));
    const QString file = m_dir + "/many.xlsx";
    writeWorkbook(file, "5월", rows);
    TME210F f, other;
    for (TME210F *w : {&f, &other}) {
        w->resize(1300, 600);
        w->show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    choose(f, file, "");
    ASSERT_TRUE(f.sheetOpen()) << messages().toStdString();
    f.checkBtn->click();
    ASSERT_TRUE(f.runBtn->isEnabled()) << messages().toStdString();
    f.ac_yymm->setText("2024-05");
    f.ac_rscd->setText("1000");
    QTest::keyClick(f.ac_rscd, Qt::Key_Return);
    TestMessages::clear();
    int rounds = 0;
    {
        // While the import writes, the helper clicks run and check on both tabs. The round count
        // is read inside the block because the helper ends with it.
        TestSupport::TClicksDuringWrite clicks({f.runBtn, f.checkBtn, other.runBtn, other.checkBtn});
        f.runBtn->click();
        rounds = clicks.rounds();
    }
    // Without at least one round no click fell into the write, and the checks below would pass
    // without proving anything.
    EXPECT_GT(rounds, 0);
    // One question means that one run started. A click that got through would have asked again, on
    // either tab.
    EXPECT_EQ(TestMessages::texts().filter("적용 하시겠습니까").size(), 1) << messages().toStdString();
    EXPECT_TRUE(TestMessages::contains("서버로 보내기가 완료 되었습니다.!")) << messages().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me110t WHERE bm_yymm = '202405'"), 200);
}

TEST_F(RepSheetTest, EachRowCheckNamesItsRowAndTheEndOfDataStopsTheImport)
{
    QJsonArray rows{broadcastHeaders(), placement(), placement("A0003")};
    const QString file = m_dir + "/good.xlsx";
    writeWorkbook(file, "Sheet1", rows);
    RepSheet::TSheet good;
    QString error;
    // The sheet is called "Sheet1" and is asked for as "sheet1": the name is matched without
    // regard to case.
    ASSERT_TRUE(RepSheet::readSheet(file, "sheet1", good, &error)) << error.toStdString();
    ASSERT_TRUE(BroadcastImport::check(good).passed);

    // Each case overwrites one cell of the second data row, rows[1], which is worksheet row 3;
    // hence the number 3 in the messages. The position counts from 0, and -1 stands for the
    // end-of-data case, which clears two cells instead.
    struct Case {
        int pos;
        QString value, message;
    } cases[] = {
        {1, "A001", "3번째 Record의 광고주코드(A001)를 확인해 주세요. 5자리여야 합니다"},
        {3, "01", "3번째 Record의 브랜드코드(01)를 확인해 주세요. 3자리여야 합니다"},
        {5, "100", "3번째 Record의 본부코드(100)를 확인해 주세요. 4자리 여야 합니다"},
        {6, "11000", "3번째 Record의 팀코드(11000)를 확인해 주세요. 4자리 여야 합니다"},
        {7, "D01", "3번째 Record의 대행사코드(D01)를 확인해 주세요. 빈란이거나 5자리 여야 합니다"},
        {8, "1001", "3번째 Record의 매체코드(1001)를 확인해 주세요. 5자리 여야 합니다"},
        {10, "3", "3번째 Record의 매체구분(3)을 확인해 주세요. [1 or 2] 여야 합니다"},
        {13, "B01", "3번째 Record의 매체사코드(B01)를 확인해 주세요. 5자리 여야 합니다"},
        {19, "2024-05-03", "3번째 Record의 시작일자(2024-05-03)를 확인해 주세요. yy-mm-dd 형태여야 합니다"},
        {20, "", "3번째 Record의 종료일자()를 확인해 주세요. yy-mm-dd 형태여야 합니다"},
        {22, "십만", "3번째 Record의 단가(십만)를 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다."},
        {24, "", "3번째 Record의 청구금액()을 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다."},
        {25, "SSA", "3번째 Record의 시급(SSA)을 확인해 주세요."},
        // Numbers that are no amounts, and codes of the right length that nobody registered.
        {24, "nan", "3번째 Record의 청구금액(nan)을 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다."},
        {24, "inf", "3번째 Record의 청구금액(inf)을 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다."},
        {24, "1e308", "3번째 Record의 청구금액(1e308)을 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다."},
        {22, "-1e308", "3번째 Record의 단가(-1e308)를 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다."},
        {1, "Z9999", "3번째 Record의 광고주코드(Z9999)가 DataBase에 없습니다."},
        {1, "광고주코드", "3번째 Record의 광고주코드(광고주코드)가 DataBase에 없습니다."},
        {13, "B9999", "3번째 Record의 매체사코드(B9999)가 DataBase에 없습니다."},
        {8, "99999", "3번째 Record의 매체코드(99999)가 DataBase에 없습니다."},
        // The end of data ranks first: no advertiser and no brand ends the sheet at that row.
        {-1, "", "광고주코드 또는 브랜드코드 또는 소재명이 없어서3번째 이하 Record는 중지 합니다."},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh copy of the good sheet, so one broken cell cannot hide
        // another and each message belongs to its own case.
        RepSheet::TSheet s = good;
        if (c.pos >= 0) {
            s.rows[1][c.pos] = c.value;
        } else {
            s.rows[1][1].clear();
            s.rows[1][3].clear();
        }
        const BroadcastImport::TCheck res = BroadcastImport::check(s);
        EXPECT_EQ(res.message, c.message) << c.pos;
        // The end of data gives a message and still passes, because the rows above it can be
        // imported. The other cases give a message and fail.
        EXPECT_EQ(res.passed, c.pos < 0) << c.pos;
    }
    {
        // An empty agency and medium pass; an advertiser with an empty creative is data.
        RepSheet::TSheet s = good;
        s.rows[1][7].clear();
        s.rows[1][8].clear();
        s.rows[1][16].clear();
        EXPECT_TRUE(BroadcastImport::check(s).passed);
        // 2 is the number of data rows, so the end lies after the last one and neither row is cut
        // off.
        EXPECT_EQ(BroadcastImport::endOfData(s), 2);
    }

    {
        // A sheet whose first data row ends the data has nothing to import: the check and the
        // apply say so, and nothing is written.
        RepSheet::TSheet s = good;
        // rows[0] is worksheet row 2, the first below the header. The second row is still good,
        // but it lies below the end and does not count.
        s.rows[0][1].clear();
        s.rows[0][3].clear();
        const QString none = "적용할 Data가 없습니다. 2번째 Record부터 광고주코드, 브랜드코드, 소재명이 있어야 합니다.";
        EXPECT_FALSE(BroadcastImport::check(s).passed);
        EXPECT_EQ(BroadcastImport::check(s).message, none);
        TestMessages::clear();
        // The question is answered with yes, so the missing import comes from the empty sheet and
        // not from a declined question.
        const TWriteResult r = BroadcastImport::apply(s, "2024-05", "1000", [](const QString &) { return true; });
        EXPECT_EQ(r.message, none);
        EXPECT_FALSE(TestMessages::contains("서버로 보내기가 완료 되었습니다.!"));
        // The apply checks each row again: an unknown code the screen never checked is refused.
        RepSheet::TSheet unchecked = good;
        unchecked.rows[1][1] = "Z9999";
        const TWriteResult u = BroadcastImport::apply(unchecked, "2024-05", "1000", [](const QString &) { return true; });
        EXPECT_FALSE(u.done());
        EXPECT_TRUE(TestMessages::contains("서버로 보내기 실패.!!\r\r3번째 Record의 광고주코드(Z9999)가 DataBase에 없습니다."))
            << messages().toStdString();
        // The first row was good and the second was not. No row at all may remain, or a repeated
        // import would store the first one twice.
        EXPECT_EQ(count("SELECT COUNT(*) FROM me110t"), 0);
    }

    // A failing check leaves the apply disabled on the screen and nothing written.
    TME210F f;
    QJsonArray bad = rows;
    // toArray returns a copy, so the changed row has to be put back into the outer array. Index 2
    // is the second placement, as the header takes index 0.
    QJsonArray row = bad[2].toArray();
    row[10] = "3";
    bad[2] = row;
    const QString badFile = m_dir + "/bad.xlsx";
    writeWorkbook(badFile, "Sheet1", bad);
    choose(f, badFile, "Sheet1");
    f.checkBtn->click();
    EXPECT_FALSE(f.runBtn->isEnabled());
    EXPECT_TRUE(TestMessages::contains("3번째 Record의 매체구분(3)을")) << messages().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me110t"), 0);

    // The end-of-data example: the third data row has neither advertiser nor brand.
    QJsonArray third = placement("");
    // With no advertiser and no brand the row ends the data, even though its other cells are
    // filled.
    third[3] = QJsonValue::Null;
    QJsonArray ended = rows;
    ended.append(third);
    ended.append(placement("A0003")); // below the end: neither checked nor imported
    const QString endFile = m_dir + "/end.xlsx";
    writeWorkbook(endFile, "Sheet1", ended);
    TME210F g;
    choose(g, endFile, "Sheet1");
    TestMessages::clear();
    g.checkBtn->click();
    EXPECT_TRUE(TestMessages::contains("광고주코드 또는 브랜드코드 또는 소재명이 없어서4번째 이하 Record는 중지 합니다."))
        << messages().toStdString();
    // The message about the end of data is a notice and not a refusal, so run must be enabled.
    ASSERT_TRUE(g.runBtn->isEnabled());
    g.ac_yymm->setText("2024-06");
    g.ac_rscd->setText("1000");
    g.runBtn->click();
    // Four placements stand in the workbook: two are stored, the third ends the data and the
    // fourth lies below it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me110t WHERE bm_yymm = '202406'"), 2) << messages().toStdString();
    EXPECT_EQ(rowText("SELECT MIN(bm_ilno), MAX(bm_ilno) FROM me110t"), "0001/0002") << "an empty month from 0001";
}

// The import reads every code of the sheet at once, in batches of bound codes: a code first
// named deep in the sheet, past the first batch, or named again after it, is refused at the
// row that first names it, by the check and by the apply alike, as one look-up each did.
TEST_F(RepSheetTest, CodesReadAtOnceRefuseTheRowThatFirstNamesThem)
{
    // 260 registered advertisers, more than one batch holds; a short client code and a
    // five-place medium the trailing-blank cases name.
    runWrite([](TWriteTx &tx) {
        // Codes A0100 to A0359; the number is padded with zeros to four digits to give the five
        // characters the check asks for.
        for (int a = 100; a < 360; ++a)
            tx.exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:c, '광고주')",
                    {{":c", QStringLiteral("A%1").arg(a, 4, 10, QLatin1Char('0'))}});
        // A four-character code. Typed with a trailing blank, "A011 " has the five characters the
        // length check wants and so reaches the look-up in the database.
        tx.exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A011', '짧은코드')");
        tx.exec("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('1000', '짧은매체', 'B0001')");
    });
    // Builds the sheet in memory, without a workbook. Numbers become plain digits and null becomes
    // an empty text, which is how an empty cell looks to the check.
    auto sheetOf = [](int rows) {
        RepSheet::TSheet s;
        s.headers = QStringList(30);
        const QJsonArray good = placement();
        for (int i = 0; i < rows; ++i) {
            QStringList r;
            for (const QJsonValue &v : good)
                r << (v.isDouble() ? QString::number(v.toDouble(), 'f', 0) : v.toString());
            // The remainder makes the codes start again after 260 rows. With 520 rows, row 0 and
            // row 260 both name A0100 and each code occurs twice.
            r[1] = QStringLiteral("A%1").arg(100 + i % 260, 4, 10, QLatin1Char('0'));
            s.rows << r;
        }
        s.columns = 30;
        return s;
    };
    // The row counts data rows from 0, while the message counts worksheet rows: index 250 is
    // reported as row 252, one more for the header and one because worksheets count from 1.
    struct Case {
        const char *what;
        int row, pos;
        QString value, message; // message empty: the sheet passes and every row is written
    } cases[] = {
        {"every code registered, each named twice or more", -1, 0, {}, {}},
        {"unknown advertiser past the first batch", 250, 1, "Z0250",
         "252번째 Record의 광고주코드(Z0250)가 DataBase에 없습니다."},
        {"unknown media company deep in the sheet", 300, 13, "B9999",
         "302번째 Record의 매체사코드(B9999)가 DataBase에 없습니다."},
        {"unknown medium deep in the sheet", 420, 8, "99999", "422번째 Record의 매체코드(99999)가 DataBase에 없습니다."},
        // The database compares client codes without their trailing blanks; a medium must
        // read back as it was typed.
        {"client code with a trailing blank", 5, 1, "A011 ", {}},
        {"medium with a trailing blank", 5, 8, "1000 ", "7번째 Record의 매체코드(1000 )가 DataBase에 없습니다."},
    };
    for (const Case &c : cases) {
        RepSheet::TSheet s = sheetOf(520);
        if (c.row >= 0) {
            s.rows[c.row][c.pos] = c.value;
            // The same bad code is planted 50 and 51 rows further down. A look-up that reported a
            // later use would name a different row and fail the comparison. The deepest case, 420,
            // reaches row 471 and stays inside the 520 rows.
            s.rows[c.row + 50][c.pos] = c.value; // named again further down
            s.rows[c.row + 51][c.pos] = c.value;
        }
        const BroadcastImport::TCheck checked = BroadcastImport::check(s);
        EXPECT_EQ(checked.passed, c.message.isEmpty()) << c.what;
        EXPECT_EQ(checked.message, c.message) << c.what;
        TestMessages::clear();
        // Apply runs even when the check has just failed, so the test shows that it finds the same
        // row by itself and does not lean on the screen.
        const TWriteResult r = BroadcastImport::apply(s, "2024-06", "1000", [](const QString &) { return true; });
        EXPECT_EQ(r.done(), c.message.isEmpty()) << c.what;
        if (c.message.isEmpty()) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM me110t WHERE bm_yymm = '202406' AND bm_rscd = '1000'"), 520) << c.what;
            EXPECT_EQ(rowText("SELECT MIN(bm_ilno), MAX(bm_ilno) FROM me110t"), "0001/0520") << c.what;
        } else {
            // Apply puts its own failure heading before the text, and the rest must equal the
            // check's message to the letter.
            EXPECT_TRUE(TestMessages::contains("서버로 보내기 실패.!!\r\r" + c.message)) << c.what << messages().toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM me110t"), 0) << c.what;
        }
        // The next case expects serials from 0001 and counts the whole table, so no row may be
        // left over.
        Db::exec("DELETE FROM me110t");
    }
}

TEST_F(RepSheetTest, ApplyRefusalsAndFailuresWriteNothing)
{
    // "24-13-01" has the right form and length but names month 13. It passes the check and breaks
    // later, when the import converts it to a date.
    QJsonArray rows{broadcastHeaders(), placement(), placement("A0003", QJsonValue("24-13-01"))};
    const QString file = m_dir + "/rep.xlsx";
    writeWorkbook(file, "Sheet1", rows);
    RepSheet::TSheet s;
    ASSERT_TRUE(RepSheet::readSheet(file, "Sheet1", s, nullptr));
    ASSERT_TRUE(BroadcastImport::check(s).passed) << "the check tests the date's length only";
    // Locks a month that one case asks for. The other cases use other months and so meet their own
    // refusal.
    lockMonth("01", "202407");
    // Conditions on the month, the lock and the rep code. Each case breaks one of them and keeps
    // the others valid, apart from the month texts that cannot be read at all.
    struct Case {
        QString month, rscd, message;
    } cases[] = {
        {"    -  ", "1000", "적용년도가 부족합니다.!"},
        {"1924-05", "1000", "적용년도가 부족합니다.!"},
        {"2024-13", "1000", "적용월이 부족합니다.!"},
        {"2024-00", "1000", "적용월이 부족합니다.!"},
        {"2024-07", "1000", "2024-07월 전파 DataBase가 잠금처리 되었습니다. 처리할 수 없습니다"},
        {"2024-05", "9999", "Rep사 코드가 DataBase에 없습니다"},
    };
    for (const Case &c : cases) {
        const TWriteResult r = BroadcastImport::apply(s, c.month, c.rscd, [](const QString &) { return true; });
        // Refused means that a condition was not met; Failed, expected further down, means that
        // the run broke while handling a row.
        EXPECT_EQ(r.outcome, TWriteOutcome::Refused) << c.month.toStdString();
        EXPECT_EQ(r.message, c.message);
    }
    // The second row's start date does not convert: the first row's insert is rolled back.
    TestMessages::clear();
    const TWriteResult r = BroadcastImport::apply(s, "2024-05", "1000", [](const QString &) { return true; });
    // The month and the rep are valid here, so the run starts and stores the first row before it
    // reaches the bad date.
    EXPECT_EQ(r.outcome, TWriteOutcome::Failed);
    EXPECT_TRUE(TestMessages::contains("서버로 보내기 실패.!!\r\r3번째 Record의 시작일자(24-13-01)는 날짜가 아닙니다."))
        << messages().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me110t"), 0);
    // The two-digit year is read as 20yy and the day must exist: 2024 is a leap year and has 29
    // February, 2023 is not and gives an empty text.
    EXPECT_EQ(BroadcastImport::dateOf("24-02-29"), "2024-02-29");
    EXPECT_EQ(BroadcastImport::dateOf("23-02-29"), "");

    // A damaged file and an unknown sheet: the preview says so in Korean and opens nothing.
    const QString damaged = m_dir + "/damaged.xlsx";
    QFile d(damaged);
    d.open(QIODevice::WriteOnly);
    // The first four bytes are the signature of a zip file, which an xlsx file is. The name and
    // the start look right, so the failure has to come from reading the content.
    d.write("PK\x03\x04 not really a workbook");
    d.close();
    // One path is broken and the other is a good workbook with a sheet name it does not have. Both
    // must end in the same kind of message with nothing open.
    for (const auto &[path, sheet] : {std::pair<QString, QString>{damaged, "Sheet1"}, {file, "없는시트"}}) {
        TME210F f;
        TestMessages::clear();
        choose(f, path, sheet);
        EXPECT_FALSE(f.sheetOpen());
        // Stops the test if no message was shown, because last() on the next line needs a list
        // that is not empty.
        ASSERT_FALSE(TestMessages::texts().isEmpty());
        EXPECT_TRUE(TestMessages::texts().last().startsWith("Excel 미리보기 실패 .\r\r")) << messages().toStdString();
        EXPECT_TRUE(TestMessages::texts().last().contains(QRegularExpression("[가-힣]{2}")));
        // After the failed open the screen must behave as if no file had been chosen: the check
        // asks for one.
        f.checkBtn->click();
        EXPECT_TRUE(TestMessages::contains("먼저 Excel File을 Open 해 주세요.!"));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM me110t"), 0);
}

TEST_F(RepSheetTest, CorrectionCasesCompareEachFigureAndAdjustTheLargestCommission)
{
    struct Case {
        const char *name;
        QList<QStringList> sheet;
        // rows: ilno, clcd, mscd, mekb, susu, dmba, jick, invo
        QList<QStringList> rows;
        // The expected values follow one rule: figure minus the sum of the matching rows, added to
        // the row with the largest commission. 135010 - (100000 + 35000) = 10 gives 100010. A
        // figure of 0 gives -135000, and 100000 - 135000 = -35000, so a commission may become
        // negative.
        QStringList expected; // susu per row after the correction
    } cases[] = {
        {"135,010 against 100,000 + 35,000",
         {advertiserRow("지상파", "A0001"), figureRow("TV수수료", 135010)},
         {{"0001", "A0001", "B0001", "1", "100000"}, {"0002", "A0001", "B0001", "1", "35000"}},
         {"100010", "35000"}},
        {"0 against the same rows",
         {advertiserRow("지상파", "A0001"), figureRow("TV수수료", 0)},
         {{"0001", "A0001", "B0001", "1", "100000"}, {"0002", "A0001", "B0001", "1", "35000"}},
         {"-35000", "35000"}},
        {"a figure equal to the sum",
         {advertiserRow("지상파", "A0001"), figureRow("TV수수료", 135000)},
         {{"0001", "A0001", "B0001", "1", "100000"}, {"0002", "A0001", "B0001", "1", "35000"}},
         {"100000", "35000"}},
        {"radio figure leaves TV rows",
         {advertiserRow("지상파", "A0001"), figureRow("RD수수료", 20010)},
         {{"0001", "A0001", "B0001", "1", "100000"}, {"0002", "A0001", "B0001", "2", "20000"}},
         {"100000", "20010"}},
        {"direct deals are neither summed nor adjusted; invoice rows are",
         {advertiserRow("지상파", "A0001"), figureRow("TV수수료", 100010)},
         {{"0001", "A0001", "B0001", "1", "500000", "", "*"}, {"0002", "A0001", "B0001", "1", "100000", "", "", "I"}},
         {"500000", "100010"}},
        {"a DMB block adjusts DMB rows only",
         {advertiserRow("지상파DMB", "A0001"), figureRow("TV수수료", 100010)},
         {{"0001", "A0001", "B0001", "1", "200000"}, {"0002", "A0001", "B0001", "1", "100000", "D"}},
         {"200000", "100010"}},
        {"a terrestrial block adjusts other rows only",
         {advertiserRow("지상파", "A0001"), figureRow("TV수수료", 200010)},
         {{"0001", "A0001", "B0001", "1", "200000"}, {"0002", "A0001", "B0001", "1", "300000", "D"}},
         {"200010", "300000"}},
        {"another kind of block compares every row",
         {advertiserRow("종편", "A0001"), figureRow("TV수수료", 500010)},
         {{"0001", "A0001", "B0001", "1", "200000"}, {"0002", "A0001", "B0001", "1", "300000", "D"}},
         {"200000", "300010"}},
        {"figures above the first advertiser change nothing",
         {figureRow("TV수수료", 1), advertiserRow("지상파", "A0001")},
         {{"0001", "A0001", "B0001", "1", "100000"}},
         {"100000"}},
        {"another rep's rows are not the sheet's",
         {advertiserRow("지상파", "A0001"), figureRow("TV수수료", 100010)},
         {{"0001", "A0001", "B0001", "1", "100000"}, {"0002", "A0001", "B0001", "1", "900000", "", "", "", "2000"}},
         {"100010", "900000"}},
    };
    for (const Case &c : cases) {
        Db::exec("DELETE FROM me110t");
        // Short rows leave out the trailing fields. value() then gives an empty text, and for the
        // rep code the default 1000, so just the case about another rep has to name one.
        for (const QStringList &r : c.rows)
            commissionRow(r[0], r[1], r[2], r[3], r[4].toDouble(), r.value(5), r.value(6), r.value(7),
                          r.value(8, "1000"));
        TestMessages::clear();
        const TWriteResult res = correct(commissionSheet(c.sheet));
        EXPECT_TRUE(res.done()) << c.name << ": " << messages().toStdString();
        // The commissions are collected in the order of the case's rows, so each one lines up with
        // its expected value.
        QStringList got;
        for (const QStringList &r : c.rows)
            got << rowText("SELECT bm_susu FROM me110t WHERE bm_ilno = :p_ilno", {{":p_ilno", r[0]}});
        EXPECT_EQ(got, c.expected) << c.name;
        // Each row was inserted with 777 as its VAT; any other value means that the correction
        // recalculated it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM me110t WHERE bm_suvt <> 777"), 0) << c.name << ": bm_suvt is kept";
    }
}

TEST_F(RepSheetTest, CorrectionRefusalsChecksAndAFailureMidRunChangeNothing)
{
    commissionRow("0001", "A0001", "B0001", "1", 100000);
    // This row belongs to an advertiser that the sheet does not mention. It is stamped further
    // down to show that the refusal looks at the rep's whole month.
    commissionRow("0002", "A0003", "B0002", "2", 50000);
    const RepSheet::TSheet good = commissionSheet({advertiserRow("지상파", "A0001"), figureRow("TV수수료", 100010)});
    // Adds a block for another advertiser without figures. The code alone is enough for the run to
    // ask whether that advertiser has placements, and for the check to ask whether it is
    // registered.
    auto withCode = [&](const QString &clcd) {
        RepSheet::TSheet s = good;
        s.rows << advertiserRow("지상파", clcd);
        return s;
    };
    // The correction needs both digits of the month: "2024-5" is refused. A blank rep code counts
    // as none.
    struct Case {
        RepSheet::TSheet sheet;
        bool checked;
        QString month, rscd, message;
    } cases[] = {
        {good, false, "2024-05", "1000", "먼저 Excel검사를 실행 하세요.!"},
        {good, true, "2024-5", "1000", "적용년월이 부족합니다.!"},
        {good, true, "-", "1000", "적용년월이 부족합니다.!"},
        {good, true, "2024-13", "1000", "적용월이 부족합니다.!"},
        {good, true, "2024-05", " ", "Rep사가 기록되지 않았습니다"},
        {withCode("A0002"), true, "2024-05", "1000", "Excel에 있는 광고주코드 A0002의 광고비가 실적에 한건도 없습니다."},
    };
    for (const Case &c : cases) {
        const TWriteResult r = correct(c.sheet, c.month, c.rscd, c.checked);
        EXPECT_EQ(r.outcome, TWriteOutcome::Refused) << c.message.toStdString();
        EXPECT_EQ(r.message, c.message);
    }
    // A media-company header that is no client, found by the scan of the run.
    {
        // The new header sits at position 12, one past column L. Each row gets a cell for it, so
        // the refusal comes from the unknown code and not from a short row.
        RepSheet::TSheet s = good;
        s.headers << "B0077";
        s.columns = int(s.headers.size());
        for (QStringList &r : s.rows)
            r << "0";
        const TWriteResult r = correct(s);
        EXPECT_EQ(r.message, "B0077 해당 매체사코드가 DataBase에 없습니다.");
        EXPECT_EQ(TrustCorrection::lastCompanyPosition(s), 12);
        s.headers = QStringList(21, "B0001");
        s.columns = 21;
        EXPECT_LT(TrustCorrection::lastCompanyPosition(s), 6) << "all 21 headers filled: no company column";
    }
    // The month's lock and a stamped row of the rep.
    lockMonth("01", "202405");
    EXPECT_EQ(correct(good).message, "전파 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다");
    // Removes the lock; otherwise the next call would still meet the lock's refusal and the stamp
    // would not be tested.
    Db::exec("DELETE FROM dblock");
    // The stamped row is not one the sheet would change, yet a single issued invoice among the
    // rep's rows blocks the correction of the whole month.
    Db::exec("UPDATE me110t SET bm_blhn = '20240531-0001' WHERE bm_ilno = '0002'");
    EXPECT_EQ(correct(good).message, "해당월의 데이터중 위수탁계산서가 발행된 것이 있습니다.처리 할 수 없습니다");
    Db::exec("UPDATE me110t SET bm_blhn = NULL");

    // The check: the headers G..L and column C must be registered clients.
    RepSheet::TSheet s = good;
    // Position 9 is reported as column 10, since the message counts from 1. This code is too
    // short; the next one, B0099, has the right length and fails at the look-up instead.
    s.headers[9] = "B009";
    EXPECT_EQ(TrustCorrection::check(s).message, "첫 번째 Row [ 10 ]번째 Column에 매체사코드가 없습니다.");
    s.headers[9] = "B0099";
    EXPECT_EQ(TrustCorrection::check(s).message, "[B0099] 해당 매체사코드가 DataBase에 없습니다.");
    EXPECT_EQ(TrustCorrection::check(withCode("A0099")).message, "[A0099] 해당 광고주코드가 DataBase에 없습니다.");
    EXPECT_TRUE(TrustCorrection::check(good).passed);

    // A failure after the first figure was adjusted rolls the whole run back.
    struct Fail {
        QStringList row;
        QString text;
    } fails[] = {
        {{"", "", "", "", "RD수수료", "", "0", "영", "0", "0", "0", "0"}, "4번째 Row의 8번째 Column(영)이 숫자가 아닙니다."},
        {{"", "", "B001", "", "TV수수료", "", "0", "0", "0", "0", "0", "0"},
         "Excel File의 세번째 컬럼(C열)은 광고주코드여야 합니다."},
        {{"", "", "", "", "비고", "", "", "0", "0", "0", "0", "0"}, "4번째 Row의 G열()이 숫자가 아닙니다."},
    };
    for (const Fail &f : fails) {
        // A fresh copy of the good sheet, so each run meets one faulty row, and meets it after the
        // valid figure.
        RepSheet::TSheet bad = good;
        bad.rows << f.row;
        TestMessages::clear();
        EXPECT_EQ(correct(bad).outcome, TWriteOutcome::Failed) << f.text.toStdString();
        EXPECT_TRUE(TestMessages::contains("인정신탁 수정실패.!!\r\r" + f.text)) << messages().toStdString();
        // The old commission is back and the VAT is untouched: the adjustment made before the
        // failure did not stay.
        EXPECT_EQ(susuOf("0001"), "100000/777");
    }

    // The screen asks the save right itself: an ordinary user without it is refused.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    // The user is entered for this program, but the save field is left empty, so opening the
    // screen and saving from it are separate questions.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe, ad_inse) "
             "VALUES ('1002', 'ME213F', '1', '213', '1', '', '')");
    TestSupport::loginAs("1002");
    // No sheet is opened and no check is run. The message about the missing right must appear all
    // the same, so it does not depend on a workbook.
    TME213F g;
    TestMessages::clear();
    g.runBtn->click();
    EXPECT_TRUE(TestMessages::contains(Rights::msgNoProgramRight())) << messages().toStdString();
}
