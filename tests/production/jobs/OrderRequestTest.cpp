// The order request of a job: the production person by type, the approval titles of list
// '0H', the item texts in the printout, and the one-page workbook read back independently.

#include "core/PublicVar.h"
#include "core/Running.h"
#include "core/excel/Workbook.h"
#include "core/report/Report.h"
#include "production/jobs/OrderRequest.h"
#include "production/jobs/Tr110P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QComboBox>
#include <QLineEdit>
#include <tuple>

using namespace ProdTest;

namespace {

// Checks the order request of a job in its three forms: the loaded data, the printed report and
// the Excel workbook. SetUp creates three jobs that differ in type, production person and size, so
// that each rule for choosing a value has a case. The output hook keeps the texts of the latest
// report and whether its PDF was written; the print test reads both after printing from the
// register. The workbook is saved and read back through Python, and a last test follows the
// progress display during the export.
class OrderRequestTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        for (const char *t : {"C", "G"})
            makeType(t, U("광고제작"));
        makeClient("A0001", U("한빛상사"));
        makeBrand("A0001", "001", U("한빛"));
        makeCode("2", "G10", U("TV"), U("30초"));
        makeEmployee("100001", U("김기획"));
        makeEmployee("100002", U("이제작"));
        makeEmployee("100003", U("박피디"));
        makeEmployee("100004", U("최팀장"));
        makeEmployee("100005", U("정팀장"));
        for (const char *k : {"C202401001", "C202401002", "G202401003"}) {
            makeJob(k);
            // The title starts with an equals sign on purpose: the workbook test uses it to prove
            // that a title is not taken for a formula.
            Db::exec("UPDATE tr110t SET ga_aesb = '100001', ga_crsb = '100002', ga_atsb = '100004', ga_ctsb = '100005', "
                     "ga_szcd = 'G10', ga_ordt = '2024-01-10', ga_oadt = '2024-02-01', ga_desc = :p_d WHERE ga_krno = :p_k",
                     {{":p_k", k}, {":p_d", U("=봄 캠페인")}});
        }
        // C202401002 is left without this person, and G202401003 has one that its type must
        // ignore; both are needed for the test of the production person.
        Db::exec("UPDATE tr110t SET ga_pdsb = '100003' WHERE ga_krno IN ('C202401001', 'G202401003')");
        // With 'qqq' as size code the size text comes from ga_sznm, while G10 takes its name from
        // the code table.
        Db::exec("UPDATE tr110t SET ga_szcd = 'qqq', ga_sznm = :p_s WHERE ga_krno = 'G202401003'", {{":p_s", U("손으로 쓴 규격")}});
        ASSERT_TRUE(installReport("TR110CFR"));
        // Unlike a collecting hook, this one replaces texts on every output, so a test sees only
        // the last report.
        TReport::setOutputHook([this](TReport &rep, TReportOutput) {
            EXPECT_TRUE(TestSupport::reportFits(rep));
            texts.clear();
            for (const auto &p : rep.preparedPages())
                texts += p.texts();
            rep.exportPng(0, TestSupport::grabFile("TR110CFR.png"), 96);
            const QString pdf = TestSupport::grabFile("TR110CFR.pdf");
            // A successful export is not enough; the file must also have content.
            pdfWritten = rep.exportPdf(pdf, 150) && QFileInfo(pdf).size() > 0;
            return true;
        });
    }
    void TearDown() override
    {
        // The hook writes into this fixture's members and therefore has to go before the fixture
        // does.
        TReport::setOutputHook({});
        ProdDbTest::TearDown();
    }
    QStringList texts;
    bool pdfWritten = false;
};

TEST_F(OrderRequestTest, ProductionPersonFollowsTheType)
{
    struct Case {
        const char *krno, *person, *size;
    };
    // A type C job names 박피디 from ga_pdsb and falls back to 이제작 from ga_crsb when that is empty.
    // The type G job names 이제작 although its ga_pdsb is filled.
    for (const Case &c : {Case{"C202401001", "박피디", "30초"}, Case{"C202401002", "이제작", "30초"}, Case{"G202401003", "이제작", "손으로 쓴 규격"}}) {
        const TOrderRequestData d = OrderRequest::LoadOrderRequestData(c.krno);
        EXPECT_EQ(d.person, U(c.person)) << c.krno;
        EXPECT_EQ(d.sznm, U(c.size)) << c.krno;
        EXPECT_EQ(d.atnm, U("최팀장"));
        EXPECT_EQ(d.ctnm, U("정팀장"));
    }
    // An unknown job gives empty data, which a caller can recognise by the empty jobno.
    EXPECT_TRUE(OrderRequest::LoadOrderRequestData("G209901001").jobno.isEmpty());
}

TEST_F(OrderRequestTest, ApprovalTitlesOfTheList)
{
    using T = std::array<QString, 3>;
    // A missing row gives three empty titles, whereas a row with a blank list gives the three
    // default titles.
    EXPECT_EQ(OrderRequest::LoadApprovalTitles(), T{}); // no row
    struct Case {
        const char *list;
        T titles;
    };
    // The last title always goes to the last place: "A,B" becomes A, empty, B, and a single "A"
    // stands third. An empty entry between two commas keeps its place, so "A,,C" has an empty
    // middle.
    const Case cases[] = {
        {"A,B,C", {"A", "B", "C"}}, {"A,,C", {"A", "", "C"}}, {"A,B", {"A", "", "B"}}, {"  ", {U("담 당"), U("팀 장"), U("본부장")}},
        {"A", {"", "", "A"}},
    };
    // The row is inserted once because the loop only updates it; without it each UPDATE would
    // change nothing.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_list) VALUES ('0H', '')");
    for (const Case &c : cases) {
        Db::exec("UPDATE ae015t SET cd_list = :p_l WHERE cd_ilno = '0H'", {{":p_l", QString::fromLatin1(c.list)}});
        EXPECT_EQ(OrderRequest::LoadApprovalTitles(), c.titles) << c.list;
    }
}

TEST_F(OrderRequestTest, PrintoutFillsItemTextsTitlesAndNames)
{
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_list) VALUES ('0H', :p_l)", {{":p_l", U("실무,부장")}});
    // The third row belongs to type G and must not show up in a type C request, which is why
    // FR_wjoo01 is expected to be empty below.
    for (auto [t, k, n, d] : {std::tuple{"C", "A", "01", "기획료"}, {"C", "A", "02", "제작관리비"}, {"G", "B", "01", "촬영"}})
        Db::exec("INSERT INTO tr1103t (ga_tpcd, ga_hmku, ga_ilno, ga_desc) VALUES (:p_t, :p_k, :p_n, :p_d)",
                 {{":p_t", t}, {":p_k", k}, {":p_n", n}, {":p_d", U(d)}});
    TReport rep;
    QString error;
    ASSERT_TRUE(OrderRequest::Prepare(rep, "C202401001", &error)) << error.toStdString();
    EXPECT_EQ(rep.findMemo("FR_jung01")->text, U("기획료"));
    EXPECT_EQ(rep.findMemo("FR_jung02")->text, U("제작관리비"));
    // Item numbers without a text leave their memos empty. FR_manager is empty because the
    // two-entry list 실무,부장 fills only the outer titles.
    for (const char *empty : {"FR_jung03", "FR_jung05", "FR_wjoo01", "FR_wjoo15", "FR_manager"})
        EXPECT_TRUE(rep.findMemo(empty)->text.isEmpty()) << empty;
    EXPECT_EQ(rep.findMemo("FR_person")->text, U("실무"));
    EXPECT_EQ(rep.findMemo("FR_director")->text, U("부장"));
    EXPECT_EQ(rep.findMemo("FR_jdn1")->text, U("박피디"));
    EXPECT_EQ(rep.findMemo("FR_jdn2")->text, U("박피디"));
    EXPECT_EQ(rep.findMemo("FR_ajn2")->text, U("최팀장"));

    // From the register, as the user asks for it.
    TTr110F f;
    f.ac_tpcd->setEditText("C");
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("01");
    // The search needs type, year and month in the boxes first; the job is then located in the
    // grid by its dashed number.
    f.SearchJobs("C");
    const int rec = f.View1->locate({"JOBNO"}, {"C-2024-01-001"});
    ASSERT_GE(rec, 0);
    f.View1CellClick(rec);
    send(f, "MANY_PRINT", 2);
    EXPECT_TRUE(texts.contains(U("발주 의뢰서")));
    EXPECT_TRUE(texts.contains("C-2024-01-001"));
    EXPECT_TRUE(texts.contains(U("한빛상사")));
    EXPECT_TRUE(pdfWritten);
}

TEST_F(OrderRequestTest, WorkbookReadBackCellByCell)
{
    // The logo is drawn here, so the test depends on no image file from outside.
    QImage logo(80, 37, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const QString logoFile = TestSupport::newTempFolder() + "/logo.png";
    ASSERT_TRUE(logo.save(logoFile));
    auto book = OrderRequest::Workbook(OrderRequest::LoadOrderRequestData("C202401001"), logoFile);
    const QString file = TestSupport::newTempFolder() + "/order.xlsx";
    QString error;
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    // openpyxl reads the saved file, so a mistake in the writer cannot hide behind a matching
    // mistake in its own reader. The script prints one JSON object, and pictures are counted as
    // entries under xl/media/ in the zip archive.
    const QByteArray raw = ExcelTestPython::run(
        "import sys, json, openpyxl, zipfile\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "c = lambda a: ws[a].value\n"
        "print(json.dumps({'merges': sorted(str(m) for m in ws.merged_cells.ranges),\n"
        " 'A1': c('A1'), 'C3': c('C3'), 'C4': c('C4'), 'C5': c('C5'), 'H5': c('H5'), 'H6': c('H6'), 'H38': c('H38'),\n"
        " 'K42': c('K42'), 'F38': c('F38'), 'A37': c('A37'),\n"
        " 'fill': ws['A3'].fill.fgColor.rgb, 'fill36': ws['L36'].fill.fgColor.rgb, 'fill9': ws['A9'].fill.fgColor.rgb,\n"
        " 'border': ws['L48'].border.left.style, 'under': ws['A1'].font.u, 'size': ws['A1'].font.sz,\n"
        " 'rot': ws['A37'].alignment.textRotation, 'grid': ws.sheet_view.showGridLines,\n"
        " 'widthC': ws.column_dimensions['C'].width, 'h7': ws.row_dimensions[7].height,\n"
        " 'top': ws.page_margins.top, 'images': len([n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith('xl/media/')]), 'typeC5': ws['C5'].data_type}))\n",
        {file});
    const QJsonObject o = QJsonDocument::fromJson(raw).object();
    // A failed script leaves no JSON object to parse; stopping here shows its raw output instead
    // of a row of misleading cell failures.
    ASSERT_FALSE(o.isEmpty()) << raw.toStdString();
    QStringList merges;
    for (const auto &m : o["merges"].toArray())
        merges << m.toString();
    for (const char *m : {"A1:L2", "C3:E3", "H4:L4", "A9:B13", "A14:B33", "D20:E20", "I33:K33", "A37:A41", "A42:A48", "F38:F41",
                          "G46:G47", "H39:H40", "L46:L47", "C34:L35"})
        EXPECT_TRUE(merges.contains(QString::fromLatin1(m))) << m;
    EXPECT_EQ(o["A1"].toString(), U("발주 의뢰서"));
    EXPECT_EQ(o["C3"].toString(), "C-2024-01-001");
    EXPECT_EQ(o["C4"].toString(), U("한빛상사"));
    EXPECT_EQ(o["C5"].toString(), U("=봄 캠페인")); // a title is text, never a formula
    // The value alone proves nothing, since openpyxl returns a formula as the same text with its
    // equals sign; the type tells them apart, "s" for a string and "f" for a formula.
    EXPECT_EQ(o["typeC5"].toString(), "s");
    EXPECT_EQ(o["H5"].toString(), "2024-01-10");
    EXPECT_EQ(o["H6"].toString(), "2024-02-01");
    EXPECT_EQ(o["H38"].toString(), U("박피디"));
    EXPECT_EQ(o["K42"].toString(), U("최팀장"));
    EXPECT_EQ(o["F38"].toString(), U("제작\n\n부서"));
    EXPECT_EQ(o["A37"].toString(), U("가 지 급"));
    EXPECT_EQ(o["fill"].toString(), "FFF9FCCB");
    EXPECT_EQ(o["fill36"].toString(), "FFF9FCCB");
    EXPECT_NE(o["fill9"].toString(), "FFF9FCCB");
    EXPECT_EQ(o["border"].toString(), "hair");
    EXPECT_EQ(o["under"].toString(), "single");
    EXPECT_EQ(o["size"].toDouble(), 22);
    // 255 is the file format's special value for letters stacked upright one below another, not an
    // angle.
    EXPECT_EQ(o["rot"].toInt(), 255);
    EXPECT_FALSE(o["grid"].toBool());
    EXPECT_NEAR(o["widthC"].toDouble(), 10.25, 0.8);
    EXPECT_EQ(o["h7"].toDouble(), 5);
    // Page margins are stored in inches, so 35 points become 35 / 72, about 0.486.
    EXPECT_NEAR(o["top"].toDouble(), 35.0 / 72, 0.01);
    EXPECT_EQ(o["images"].toInt(), 1);
}

} // namespace

namespace {

// The order request's workbook moves the bar on by twentieths to its end.
TEST_F(OrderRequestTest, WorkbookProgressMovesInTwentieths)
{
    // Questions raised during the export are answered with yes, so it runs through without a user.
    TestMessages::setDefaultAnswer(true);
    // The recorder has to exist before the export starts, or it would miss the showing.
    TestSupport::TProgressSeen seen;
    TTr110F::orderRequestExcel(nullptr, "C202401001");
    ASSERT_EQ(seen.showings().size(), 1);
    const auto &s = seen.showings().front();
    EXPECT_EQ(s.stage, "Excel Down !!");
    ASSERT_GE(s.positions.size(), 10) << "more than a start and an end";
    int before = 0;
    // Every position must be a multiple of 5, one twentieth of 100, and larger than the one
    // before. Starting from 0 also rules out a first position of 0, and a repeated position fails.
    for (int p : s.positions) {
        EXPECT_EQ(p % 5, 0) << p;
        EXPECT_GT(p, before);
        before = p;
    }
    EXPECT_EQ(s.positions.last(), 100);
    // No progress window may remain current once the export has returned.
    EXPECT_EQ(TFmRuning::current(), nullptr);
}

} // namespace
