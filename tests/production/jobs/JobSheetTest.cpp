// The job sheet dialog: notes or lines mode, the expected outsourcing lines entered,
// numbered, changed and deleted with their checks, and the printed sheet in both layouts
// with one copy per keeper box.

#include "core/Load.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/jobs/JobSheet.h"
#include "production/jobs/Tr111P.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

using namespace ProdTest;

namespace {

// Runs the job sheet form TTr111F against the test database and checks its messages, the rows of
// tr1101t and the texts of the printed pages. SetUp seeds codes, clients and two jobs, then
// installs an output hook that turns each finished report into one entry of printed. A test goes
// through open, which hands the job number to the form, then enterLine, which only fills the
// fields, and then LineAction or PrintSheets, which acts on them. Messages and printed entries
// pile up within a test, so the tests clear them before a check that must see only the newest
// step.
struct TPrinted {
    QStringList texts;
    QString title;
};

class JobSheetTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeType("R", U("리포트"));
        makeCode("3", "2100", U("촬영"), U("촬영비"));
        makeCode("3", "2200", U("편집"), U("편집비"));
        makeClient("A0001", U("한빛상사"));
        makeClient("V0001", U("빛나는스튜디오"));
        makeBrand("A0001", "001", U("한빛"));
        makeJob("G202401005");
        makeJob("R202401001");
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_list) VALUES ('07', :p_l)", {{":p_l", U("담당,팀장,본부장")}});
        ASSERT_TRUE(installReport("TR110AFR"));
        ASSERT_TRUE(installReport("TR110BFR"));
        // The hook captures this fixture, so it must not outlive the test; TearDown takes it out
        // again.
        TReport::setOutputHook([this](TReport &rep, TReportOutput) {
            EXPECT_TRUE(TestSupport::reportFits(rep));
            TPrinted p;
            for (const auto &pg : rep.preparedPages())
                p.texts += pg.texts();
            // Stored before the files are written, so printed.size() numbers them from 1: the
            // first copy goes to TR110_1.pdf.
            printed.push_back(p);
            rep.exportPdf(TestSupport::grabFile(QStringLiteral("TR110_%1.pdf").arg(printed.size())), 150);
            // The layout is recognised by its bands: a report with MasterData1 is saved as
            // TR110BFR_1.png, one without it as TR110AFR_1.png.
            rep.exportPng(0, TestSupport::grabFile(QStringLiteral("TR110%1FR_%2.png").arg(rep.findBand("MasterData1") ? "B" : "A").arg(printed.size())), 96);
            return true;
        });
    }
    void TearDown() override
    {
        // An empty hook replaces the one that points into this fixture before the fixture is
        // destroyed.
        TReport::setOutputHook({});
        ProdDbTest::TearDown();
    }
    // The form's constructor takes no job number, so STRP1 has to be set before the form is built
    // and shown. The caller owns the form, and two forms may be open in one test.
    std::unique_ptr<TTr111F> open(const QString &krno)
    {
        TLoad::GetObj().STRP1 = krno;
        auto f = std::make_unique<TTr111F>();
        f->show();
        return f;
    }
    // Leaves the line number ac_hmno alone, because numbering is the form's work. Nothing reaches
    // the table until LineAction runs.
    static void enterLine(TTr111F &f, const QString &hmcd, const QString &wjcd, const QString &amnt)
    {
        f.ac_hmcd->setText(hmcd);
        f.ac_wjcd->setText(wjcd);
        f.ac_amnt->setText(amnt);
        f.ac_name->setText(U("박담당"));
        f.ac_desc->setText(U("야외 촬영"));
    }
    std::vector<TPrinted> printed;
};

TEST_F(JobSheetTest, LinesAreNumberedPerItemAndChecked)
{
    auto f = open("G202401005");
    EXPECT_TRUE(f->linesLoaded());
    EXPECT_FALSE(f->entryMode()); // only the total row
    EXPECT_FALSE(f->BasicBTN->isHidden());
    // The job has no lines yet, so the form opened in notes mode and entry has to be switched on
    // by hand.
    f->SwitchToEntry();

    struct Refusal {
        const char *hmcd, *wjcd, *fragment;
    };
    // Each case breaks one check and keeps the other code valid: item empty, item unknown, client
    // empty, client unknown. The messages are cleared every round so that an earlier refusal
    // cannot satisfy a later case.
    for (const Refusal &r : {Refusal{"", "V0001", "항목 Code값이 있어야 합니다. "}, Refusal{"2999", "V0001", "[2999] 해당 항목 Code값이 DataBase에 없습니다. "},
                             Refusal{"2100", "", "거래처가 코드가 있어야 합니다."},
                             Refusal{"2100", "V0099", "[V0099] 해당 거래처가 DataBase에 등록되지 않았습니다."}}) {
        TestMessages::clear();
        enterLine(*f, r.hmcd, r.wjcd, "1000");
        f->LineAction(JobSheet::TLineAction::Insert);
        EXPECT_TRUE(TestMessages::contains(U(r.fragment))) << r.fragment;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr1101t"), 0);

    // Identical lines are accepted; the three inserts get numbers 01, 02 and 03 under item 2100.
    // The amount is typed with thousands separators.
    for (int i = 0; i < 3; ++i) {
        enterLine(*f, "2100", "V0001", "1,500,000");
        f->LineAction(JobSheet::TLineAction::Insert);
    }
    enterLine(*f, "2200", "V0001", "300000");
    f->LineAction(JobSheet::TLineAction::Insert);
    EXPECT_TRUE(TestMessages::contains(U("입력 되었습니다.")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr1101t WHERE ga_hmcd = '2100'"), 3);
    EXPECT_EQ(Db::scalar("SELECT MAX(ga_hmno) FROM tr1101t WHERE ga_hmcd = '2100'").toString(), "03");
    // Numbers run per item, so the first line of 2200 is 01 although 2100 has already reached 03.
    EXPECT_EQ(Db::scalar("SELECT ga_hmno FROM tr1101t WHERE ga_hmcd = '2200'").toString(), "01");
    // The 100th line of an item.
    Db::exec("UPDATE tr1101t SET ga_hmno = '99' WHERE ga_hmcd = '2200'");
    enterLine(*f, "2200", "V0001", "1");
    f->LineAction(JobSheet::TLineAction::Insert);
    // Compared as integers, because as text '99' sorts above '100' and MAX would return the old
    // line.
    EXPECT_EQ(Db::scalar("SELECT MAX(CAST(ga_hmno AS INTEGER)) FROM tr1101t WHERE ga_hmcd = '2200'").toInt(), 100);

    // Three lines of 2100, two of 2200 and the total row make 6, which puts the total at index 5.
    ASSERT_EQ(f->View1->rowCount(), 6);
    const int total = 5;
    EXPECT_EQ(f->View1->value(total, "WJNM").toString(), U("[ 합      계 ]"));
    // 3 x 1,500,000 + 300,000 + 1 = 4,800,001.
    EXPECT_EQ(f->View1->value(total, "AMNT").toDouble(), 4800001.0);
    // The field is filled first so that the clearing done by a click on the total row can be seen.
    f->ac_hmcd->setText("x");
    f->View1CellClick(total);
    EXPECT_TRUE(f->ac_hmcd->text().isEmpty());

    f->View1CellClick(0);
    EXPECT_EQ(f->ac_hmno->text(), "01");
    EXPECT_EQ(f->ac_amnt->text(), "1,500,000");
    f->ac_amnt->setText("2,000,000");
    TestMessages::clear();
    f->LineAction(JobSheet::TLineAction::Update);
    // A successful change is silent, unlike an insert, which reports that it was entered.
    EXPECT_TRUE(TestMessages::all().empty());
    EXPECT_EQ(Db::scalar("SELECT ga_amnt FROM tr1101t WHERE ga_hmcd = '2100' AND ga_hmno = '01'").toDouble(), 2000000.0);

    f->LineAction(JobSheet::TLineAction::Delete); // the fields were cleared
    EXPECT_TRUE(TestMessages::contains(U("항목 Code값이 있어야 합니다. Grid에서 선택 해 주세요 ")));
    f->View1CellClick(1);
    TestMessages::clear();
    f->LineAction(JobSheet::TLineAction::Delete);
    EXPECT_TRUE(TestMessages::all().empty()); // no question, no message
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr1101t WHERE ga_hmcd = '2100'"), 2);

    // A line removed by someone else meanwhile: the change is a failure, not a silent no-op.
    f->View1CellClick(0);
    Db::exec("DELETE FROM tr1101t WHERE ga_hmcd = '2100' AND ga_hmno = '01'");
    f->LineAction(JobSheet::TLineAction::Update);
    EXPECT_TRUE(TestMessages::contains(U("수정실패.")));

    // Reopened with lines: entry mode at once.
    auto g = open("G202401005");
    // Three lines are left in the table at this point, so the new form needs no SwitchToEntry
    // call.
    EXPECT_TRUE(g->entryMode());
    EXPECT_TRUE(g->MemoGroup->isHidden());
    g->resize(760, 600);
    ASSERT_TRUE(g->grab().save(TestSupport::grabFile("Tr111F.png")));
}

// Another item code typed over the clicked line: "수정" and "삭제" find no line of that item
// under the clicked line's number, so the same-numbered line of the typed item stays.
TEST_F(JobSheetTest, AnItemTypedOverTheClickedLineReachesNoOtherLine)
{
    auto f = open("G202401005");
    f->SwitchToEntry();
    enterLine(*f, "2100", "V0001", "1000");
    f->LineAction(JobSheet::TLineAction::Insert);
    enterLine(*f, "2200", "V0001", "300");
    f->LineAction(JobSheet::TLineAction::Insert);
    // Puts the whole table into one string such as 2100-01=1000,2200-01=300, so a change to either
    // line shows up. The ordered subquery keeps the text comparable.
    const auto lines = [] {
        return Db::scalar("SELECT LIST(ga_hmcd || '-' || ga_hmno || '=' || CAST(ga_amnt AS INTEGER), ',') "
                          "FROM (SELECT * FROM tr1101t ORDER BY ga_hmcd, ga_hmno)")
            .toString();
    };
    ASSERT_EQ(lines(), "2100-01=1000,2200-01=300");
    // The two actions stop differently: the change reports a failure, while the deletion is
    // refused because the line number is missing.
    const struct {
        JobSheet::TLineAction action;
        const char *said;
    } cases[] = {{JobSheet::TLineAction::Update, "수정실패."},
                 {JobSheet::TLineAction::Delete, "항목 Code 일련번호가 있어야 합니다. Grid에서 선택 해 주세요 "}};
    for (const auto &c : cases) {
        f->View1CellClick(f->View1->locate({"HMCD", "HMNO"}, {"2100", "01"}));
        ASSERT_EQ(f->ac_hmno->text(), "01");
        f->ac_hmcd->setText("2200");
        // 9999 would appear in lines() if the change reached 2200-01.
        f->ac_amnt->setText("9999");
        // Typing another item code empties the number taken from the clicked line, so 2200 and 01
        // never come together as a key.
        EXPECT_TRUE(f->ac_hmno->text().isEmpty());
        TestMessages::clear();
        f->LineAction(c.action);
        EXPECT_TRUE(TestMessages::contains(U(c.said))) << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(lines(), "2100-01=1000,2200-01=300");
    }
}

TEST_F(JobSheetTest, BothBoxesPrintTwoCopiesWithTheirSubtitles)
{
    Db::exec("INSERT INTO tr1101t (ga_krno, ga_hmcd, ga_hmno, ga_wjcd, ga_amnt) VALUES ('G202401005', '2100', '01', 'V0001', 1500000)");
    auto f = open("G202401005");
    f->PrintSheets(false); // no box ticked: the production team's copy
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].texts.contains(U("( 실 행 팀 보 관 용 )")));
    EXPECT_TRUE(printed[0].texts.contains(U("제작(광고제작) 의뢰서")));
    // The job number is stored as G202401005 and printed in its dashed form.
    EXPECT_TRUE(printed[0].texts.contains("G-2024-01-005"));
    EXPECT_TRUE(printed[0].texts.contains(U("빛나는스튜디오")));
    EXPECT_TRUE(printed[0].texts.contains("1,500,000"));
    EXPECT_TRUE(printed[0].texts.contains(U("카피담당")));
    EXPECT_TRUE(printed[0].texts.contains(U("팀장")));

    // Drops the copy from the first run, so the count below covers only the two ticked boxes.
    printed.clear();
    f->CB1->setChecked(true);
    f->CB2->setChecked(true);
    f->ed2->setText(U("(광고주 제출용)"));
    f->PrintSheets(true);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(printed[0].texts.contains(U("( 실 행 팀 보 관 용 )")));
    EXPECT_TRUE(printed[1].texts.contains(U("(광고주 제출용)")));
    // The second copy carries the text of ed2 in place of the first copy's subtitle, not in
    // addition to it.
    EXPECT_FALSE(printed[1].texts.contains(U("( 실 행 팀 보 관 용 )")));
}

TEST_F(JobSheetTest, ReportJobAndNotesLayoutWithoutTheLineTable)
{
    // The table has to be gone before the form opens, since the form then reports its lines as not
    // loaded and hides the button to the entry mode.
    Db::exec("DROP TABLE tr1101t");
    auto f = open("R202401001");
    EXPECT_FALSE(f->linesLoaded());
    EXPECT_TRUE(f->BasicBTN->isHidden());
    EXPECT_FALSE(f->entryMode());
    f->Memo1->setPlainText(U("빠른 진행 부탁드립니다."));
    f->PrintSheets(false);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].texts.contains(U("보고완료")));
    EXPECT_FALSE(printed[0].texts.contains(U("카피담당")));
    EXPECT_FALSE(printed[0].texts.contains(U("빠른 진행 부탁드립니다."))); // a report job prints no notes
    EXPECT_FALSE(printed[0].texts.contains(U("집행예정")));

    auto g = open("G202401005");
    g->Memo1->setPlainText(U("빠른 진행 부탁드립니다."));
    g->PrintSheets(false);
    // The list was not cleared, so entry 0 is the report job's sheet and entry 1 the production
    // job's.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(printed[1].texts.contains(U("빠른 진행 부탁드립니다.")));
    EXPECT_TRUE(printed[1].texts.contains(U("집행예정")));
}

} // namespace
