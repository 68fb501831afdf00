// The keyword settlement upload and the keyword deposits and payments: the upload's
// amounts, its check of every row and its one-transaction apply under the month lock and
// the settlement screen's right; the deposit screen's entry, kind switch, list and delete
// of rows in their own months, its upload form and the deposit upload's month lock.

#include "tests/online/OnlineFixture.h"
#include "tests/online/EntryFills.h"

#include <QTest>

#include "core/Paths.h"
#include "core/excel/SheetReader.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "master/upload/ExcelUpload.h"
#include "master/upload/ExcelUploadBusiness.h"
#include "online/keyword/KeywordUpload.h"
#include "online/keyword/ON2711P.h"
#include "online/keyword/ON273P.h"
#include "tests/core/ExcelTestPython.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

using namespace OnlineTest;

namespace {

// Saves the rows as a one-sheet xlsx in a new temporary folder and returns its path. Each value is
// stored as text, so "0001" keeps its zeros and "12,345" its comma, and the upload has to parse
// them itself. The save is tested with EXPECT_TRUE because the ASSERT macros return without a
// value and do not compile in a function that returns one.
QString writeSheet(const QList<QStringList> &rows, const QString &sheet = QStringLiteral("정산"))
{
    TWorkbook book;
    book.addSheet(sheet);
    TWorksheet *ws = book.sheet(sheet);
    // The lists count from 0 and the sheet from 1, so rows[0] becomes sheet row 1, the headings,
    // and rows[1] is the first record in the check's messages.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            ws->setText(r + 1, c + 1, rows[r][c]);
    // The counter outlives the call, so the sheets of one run get different names: s1.xlsx,
    // s2.xlsx and so on.
    static int n = 0;
    const QString file = QDir(TestSupport::newTempFolder("kwup")).filePath(QStringLiteral("s%1.xlsx").arg(++n));
    EXPECT_TRUE(book.saveAs(file));
    return file;
}

// Seeds the master data that a settlement row is looked up in: media, accounts, product rates and
// a re-agency rate. Within these tests the bare name KeywordUpload means this fixture, so the code
// under test has to be written ::KeywordUpload.
class KeywordUpload : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        // Media 60001 is tied to company B0001, the pair that header() types in.
        Db::exec("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('60001', '검색포털', 'B0001')");
        makeClient("B0002", "재대행사");
        makeClient("B0003", "두번째재대행");
        makeClient("A0002", "다온식품");
        // Accounts of media company B0001: G1 of A0001, G2 of A0002.
        Db::exec("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_jigb, in_chng, in_blku) VALUES ('B0001', 'G1', 'A0001', '1', '1', 'T')");
        Db::exec("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_jigb, in_chng, in_blku) VALUES ('B0001', 'G2', 'A0002', '1', '1', 'T')");
        // Product 0001 carries a 15 % commission and 0002 none, so one sheet can show both a
        // calculated row and a row of zeros.
        Db::exec("INSERT INTO me503t (in_mecd, in_sbcd, in_sbnm, in_youl) VALUES ('60001', '0001', '검색', 15)");
        Db::exec("INSERT INTO me503t (in_mecd, in_sbcd, in_sbnm, in_youl) VALUES ('60001', '0002', '무료', 0)");
        // Re-agency B0002 gets 5 %, but just for advertiser A0001 with product 0001 on media
        // 60001. A G1 row with 0001 therefore finds a re-agency, and a G2 row finds none.
        Db::exec("INSERT INTO me504t (in_mscd, in_ilno, in_clcd, in_mecd, in_sbcd, in_msku, in_youl) VALUES ('B0002', '001', 'A0001', '60001', '0001', '1', 5)");
    }
    void TearDown() override
    {
        // The chooser is static and would stay set for forms built by later tests, still returning
        // this test's file, so it is emptied here.
        TON2711F::setFileChooser({});
        BannerTest::TearDown();
    }
    // Types the header that the rows are checked and applied under. Call it before InspBtnClick: a
    // change of media or media company after the check empties the result again. The month is a
    // parameter so that a test can choose another one; year 2026 is fixed.
    void header(TON2711F &f, const QString &month = QStringLiteral("03"))
    {
        f.ac_mecd->setText("60001");
        f.ac_mscd->setText("B0001");
        f.ac_desc->setText("3월 검색광고");
        f.ac_bmyy->setEditText("2026");
        f.ac_bmmm->setEditText(month);
    }
    // Opens a file without a dialog: the chooser returns the given path at once. The sheet name
    // typed here must equal the default name in writeSheet, or the form looks for a sheet the file
    // does not have.
    void open(TON2711F &f, const QString &file)
    {
        f.ac_fname->setEditText("정산");
        TON2711F::setFileChooser([file](QWidget *) { return file; });
        f.OpenBtnClick();
    }
};

TEST_F(KeywordUpload, AmountsAreExactProductsAndEachVatFloorsThem)
{
    // One input row and its expected results. sumt is wjmt * youl / 100 and dhmt is wjmt * dhul /
    // 100, both kept unrounded; suvt and dhvt are a tenth of these, rounded down to a whole
    // number.
    struct Case {
        double wjmt, youl, dhul;
        double sumt, suvt, dhmt, dhvt;
    };
    // Rounding down goes towards minus infinity, which the negative case pins: -12345 at 15 % is
    // -1851.75, a tenth is -185.175, and the VAT is -186. Cutting off the decimals would give -185
    // and break the symmetry expected here.
    const Case cases[] = {
        {12345, 15, 5, 1851.75, 185, 617.25, 61},
        {12345, 0, 5, 0, 0, 0, 0},       // no commission rate: nothing, the re-agency fee neither
        {0, 15, 5, 0, 0, 0, 0},
        {7000, 13, 0, 910, 91, 0, 0},    // 13 % of 7,000 is 910, not 909
        {-12345, 15, 5, -1851.75, -186, -617.25, -62},
    };
    for (const Case &c : cases) {
        // The 1234 is the VAT from the sheet. It comes back unchanged in each case, even with an
        // amount of 0, so it is taken over and not derived from wjmt.
        const auto a = ::KeywordUpload::amounts(c.wjmt, 1234, c.youl, c.dhul);
        SCOPED_TRACE(c.wjmt);
        EXPECT_DOUBLE_EQ(a.wjvt, 1234);
        EXPECT_DOUBLE_EQ(a.sumt, c.sumt);
        EXPECT_DOUBLE_EQ(a.suvt, c.suvt);
        EXPECT_DOUBLE_EQ(a.dhmt, c.dhmt);
        EXPECT_DOUBLE_EQ(a.dhvt, c.dhvt);
    }
}

TEST_F(KeywordUpload, ASheetInAnotherOrderUploadsOnceAndClosesItself)
{
    // The template's columns, shuffled, and one column the upload does not know.
    const QString file = writeSheet({{"세금", "비고", "광고비", "상품코드", "계정코드", "담당자", "부가세"},
                                     {"O", "x", "12,345", "0001", "G1", "S0001", "1234"},
                                     {"X", "", "5000", "0002", "G2", "", "500"}});
    TON2711F f;
    EXPECT_EQ(f.windowTitle(), "키워드 정산 Up Load(ON2711F)");
    EXPECT_FALSE(f.MemoTestBtn->isVisible() || f.MemoTestBtn->isVisibleTo(&f)) << "nobody is named for the diagnostics";
    header(f);
    open(f, file);
    ASSERT_TRUE(f.sheetOpen());
    // The unknown column is shown in the preview too, hence 7 columns; the heading line is not
    // counted as a row, hence 2.
    EXPECT_EQ(f.View1->columnCount(), 7);
    EXPECT_EQ(f.View1->rowCount(), 2);
    f.InspBtnClick();
    // Stops the test here if the check fails, since the apply depends on "OK"; the memo text in
    // the failure says which row was refused.
    ASSERT_EQ(f.Insp_Resule->text(), "OK") << f.Memo1->toPlainText().toStdString();
    f.ProcessBtnClick();
    EXPECT_TRUE(TestMessages::contains("UpLoad 입력성공"));
    // Joins the key columns of each row into one text. COALESCE is needed because a single NULL
    // makes the whole || expression NULL, and LIST leaves NULLs out. The advertiser comes from the
    // account (G1 gives A0001), the numbers follow the sheet's order, and the date is the last day
    // of the header's month: 2026 and 03 give 2026-03-31. The second row names no person, so its
    // division and team stay empty.
    EXPECT_EQ(text("SELECT LIST(in_ilno || ':' || in_gjcd || ':' || in_clcd || ':' || in_cgcd || ':' || COALESCE(in_dhcd, '') || ':' || "
                   "in_chng || ':' || in_kubn || in_brcd || in_blku || in_seqn || ':' || in_wjdt || ':' || COALESCE(in_aebn, '') || "
                   "COALESCE(in_aetm, ''), ' ') FROM (SELECT * FROM me620t ORDER BY in_ilno)"),
              "001:G1:A0001:A0001:B0002:O:B010A01:2026-03-31:B1T1 002:G2:A0002:A0002::X:B010A01:2026-03-31:");
    const QSqlQuery q = Db::exec("SELECT in_wjmt, in_wjvt, in_suul, in_sumt, in_suvt, in_dhul, in_dhmt, in_dhvt FROM me620t ORDER BY in_ilno");
    QSqlQuery r = Db::exec("SELECT in_wjmt, in_wjvt, in_suul, in_sumt, in_suvt, in_dhul, in_dhmt, in_dhvt FROM me620t ORDER BY in_ilno");
    ASSERT_TRUE(r.next());
    // The text "12,345" arrives as 12345. At 15 % it gives 1851.75 with VAT 185, and at the
    // re-agency's 5 % it gives 617.25 with VAT 61.
    const double first[] = {12345, 1234, 15, 1851.75, 185, 5, 617.25, 61};
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(r.value(i).toDouble(), first[i]) << i;
    ASSERT_TRUE(r.next());
    const double second[] = {5000, 500, 0, 0, 0, 0, 0, 0}; // a product without a rate stores zeros
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(r.value(i).toDouble(), second[i]) << i;

    // Applied once: the sheet is closed and its check emptied, so the rows cannot go twice.
    EXPECT_FALSE(f.sheetOpen());
    EXPECT_TRUE(f.Insp_Resule->text().isEmpty());
    // Drops the messages of the first apply, so that the exact comparison below sees just the
    // answer to the second press.
    TestMessages::clear();
    f.ProcessBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 [Excel 미리보기] 버튼을 눌러 주세요"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me620t"), 2);

    // The diagnostics show for the login the installation names, and for no other.
    PublicVar().SessionUserId = "keeper";
    TConfigFile::setValue("install", "diagnosticsloginid", "keeper");
    // The form is built after the login and the setting are in place; f above was built while no
    // login was named and hides the same button.
    TON2711F d;
    // The form is not shown in this test, so isVisible() would be false for a hidden and an
    // unhidden button alike. isVisibleTo() tells whether the button would appear along with its
    // form.
    EXPECT_TRUE(d.MemoTestBtn->isVisibleTo(&d) && d.FileTestBtn->isVisibleTo(&d));
    PublicVar().SessionUserId = "other";
    TON2711F e;
    EXPECT_FALSE(e.MemoTestBtn->isVisibleTo(&e));
    TConfigFile::setValue("install", "diagnosticsloginid", QString());
}

TEST_F(KeywordUpload, ClicksDuringTheApplyOnThisAndAnotherTabDoNothing)
{
    QList<QStringList> rows{{"세금", "비고", "광고비", "상품코드", "계정코드", "담당자", "부가세"}};
    // Three hundred rows make the apply last long enough for clicks to arrive while it is still
    // writing.
    for (int i = 0; i < 300; ++i)
        rows.append({"X", "", "5000", "0002", "G2", "", "500"});
    const QString file = writeSheet(rows);
    TON2711F f, other;
    header(f);
    open(f, file);
    ASSERT_TRUE(f.sheetOpen());
    f.InspBtnClick();
    ASSERT_EQ(f.Insp_Resule->text(), "OK") << f.Memo1->toPlainText().toStdString();
    // Both forms are really shown, and the first is waited for until it is exposed, so that the
    // clicks have live buttons to land on. The second form has no sheet open.
    for (TON2711F *w : {&f, &other}) {
        w->resize(900, 500);
        w->show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    TestMessages::clear();
    int rounds = 0;
    {
        // The inner braces end the clicking as soon as the apply returns. The number of rounds has
        // to be read before that, while the object still exists.
        TestSupport::TClicksDuringWrite clicks({f.ProcessBtn, other.ProcessBtn});
        f.ProcessBtnClick();
        rounds = clicks.rounds();
    }
    // Without this the test would also pass if no click had happened at all.
    EXPECT_GT(rounds, 0);
    // The run's own messages only, and every row once, as without the clicks.
    EXPECT_TRUE(TestMessages::contains("UpLoad 입력성공"));
    // This message is what a click that got through would cause: on the other tab because it has
    // no sheet, or on this one once its sheet is closed.
    EXPECT_FALSE(TestMessages::contains("먼저 [Excel 미리보기]"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me620t"), 300);
    // Three hundred different numbers show that no second run wrote rows under numbers already
    // given out.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT in_ilno) FROM me620t"), 300);
}

TEST_F(KeywordUpload, TheCheckReportsEveryBadRowAndNothingIsWritten)
{
    // A second re-agency for G1's advertiser and product 0001 makes two matches.
    Db::exec("INSERT INTO me504t (in_mscd, in_ilno, in_clcd, in_mecd, in_sbcd, in_msku, in_youl) VALUES ('B0003', '001', 'A0001', '60001', '0001', '1', 3)");
    // Four records: an empty amount, an unknown account, a row with two faults at once, and a good
    // one. The good one must not appear among the findings.
    const QString file = writeSheet({{"계정코드", "광고비", "부가세", "담당자", "상품코드", "세금"},
                                     {"G2", "", "0", "S0001", "0002", "O"},
                                     {"NOPE", "100", "10", "S0001", "0002", "O"},
                                     {"G1", "100", "십", "S0001", "0001", "O"},
                                     {"G2", "100", "10", "S0001", "0002", "O"}});
    TON2711F f;
    header(f);
    open(f, file);
    f.InspBtnClick();
    // A failed check leaves the result empty instead of writing a word for failure, and the apply
    // asks for "OK".
    EXPECT_TRUE(f.Insp_Resule->text().isEmpty());
    EXPECT_TRUE(f.Memo1->isVisibleTo(&f));
    // Splitting by line makes the grouping testable: the findings of one record stand together and
    // an empty line follows each faulty record. Record 3 has two findings before its empty line,
    // and the amount in record 1 is reported with empty brackets because the cell is empty.
    EXPECT_EQ(f.Memo1->toPlainText().split('\n'),
              QStringList({"1번째 Record의 광고비()를 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다.", "",
                           "해당매체사(B0001)에 2번째줄 계정코드(NOPE)가 DataBase에 없습니다.", "",
                           "해당매체사(B0001)에 3번째줄 계정코드(G1)와 매치된 값이 두 건 이상입니다.",
                           "3번째 Record의 부가세(십)를 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다.", ""}));
    EXPECT_TRUE(TestMessages::contains("데이터에 문제가 발견 되었습니다."));
    TestMessages::clear();
    f.ProcessBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"Excel 검사 후 [OK] 값이 있었야 합니다."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me620t"), 0);
}

// Each case passes the check first and then spoils one thing, so the refusal must come from the
// apply itself and not from the earlier check.
TEST_F(KeywordUpload, RefusalsAndFailuresOfTheApplyLeaveNoRow)
{
    const QString good = writeSheet({{"계정코드", "광고비", "부가세", "담당자", "상품코드", "세금"},
                                     {"G1", "100", "10", "S0001", "0001", "O"},
                                     {"G2", "200", "20", "S0001", "0002", "O"}});
    // prepare runs between the check and the apply; message is the one and only text the apply may
    // show afterwards.
    struct Case {
        const char *name;
        std::function<void(TON2711F &)> prepare;
        QString message;
    };
    // Changing the media or the company also empties the check result, yet these cases expect the
    // header's own message. The apply therefore has to test the header before it asks for the
    // "OK"; swapping the two would change the messages.
    const QList<Case> cases = {
        {"no media", [](TON2711F &f) { f.ac_mecd->clear(); }, "매체코드가  없습니다. "},
        {"no media company", [](TON2711F &f) { f.ac_mscd->clear(); }, "매체사코드가  없습니다. "},
        {"unknown media", [](TON2711F &f) { f.ac_mecd->setText("69999"); }, "매체코드가 DataBase에 없습니다."},
        {"unknown company", [](TON2711F &f) { f.ac_mscd->setText("B0999"); }, "매체사가 DataBase에 없습니다."},
        {"no description", [](TON2711F &f) { f.ac_desc->clear(); }, "내용이 있었야 합니다."},
        {"month outside the year", [](TON2711F &f) { f.ac_bmmm->setEditText("13"); }, "적용 년월이 올바르지 않습니다."},
        {"month that is no number", [](TON2711F &f) { f.ac_bmmm->setEditText("x"); }, "적용 년월이 올바르지 않습니다."},
        {"locked month", [](TON2711F &) { lockMonth("202603", "42"); }, "온라인 키워드 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"locked month typed with one digit",
         [](TON2711F &f) {
             // The lock is stored under 202603 while the form says "3". The month must be padded
             // to two digits before the lock is looked up, or 20263 would match nothing and the
             // locked month would be written.
             lockMonth("202603", "42");
             f.ac_bmmm->setEditText("3");
         },
         "온라인 키워드 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"no right on the settlement screen",
         [](TON2711F &) {
             // The right is looked up under ON271F, the settlement screen, and not under the
             // upload form's own name ON2711F. The row leaves ad_inse empty while the other two
             // marks are '*', and that is enough to refuse the apply.
             Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
             Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_prin, ad_exce) VALUES ('S0001', 'ON271F', '1', '', '*', '*')");
         },
         "서버적용 권한이 없습니다. 입력/저장 권한이 있어야 합니다."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The form is new in each round but the database is not: a lock or a right left by one
        // case would refuse the next one for the wrong reason.
        Db::exec("DELETE FROM dblock");
        Db::exec("DELETE FROM ad102t");
        TON2711F f;
        header(f);
        open(f, good);
        f.InspBtnClick();
        // Proves that the sheet and header were good before prepare spoils them.
        ASSERT_EQ(f.Insp_Resule->text(), "OK");
        c.prepare(f);
        TestMessages::clear();
        f.ProcessBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message});
        EXPECT_EQ(count("SELECT COUNT(*) FROM me620t"), 0);
        EXPECT_TRUE(f.sheetOpen()) << "a refusal keeps the sheet";
    }
    Db::exec("DELETE FROM ad102t");
    // Turns the switch from the last case back, so that the bad cells below are judged on their
    // content and not refused for a missing right.
    Db::exec("UPDATE trcont SET tr_ret4 = 'N'");

    // A value its column cannot take (a person's number too long, a tax mark other than O or
    // X) is named by the check with its row, before the engine ever sees it; nothing is
    // written.
    struct BadCell {
        // The second record of a sheet whose first record is good, and the text the check must
        // contain for it.
        QStringList row;
        QString finding;
    };
    // "1e308" and "nan" are the subtle ones: Qt's text-to-double conversion accepts both, so
    // testing just whether the conversion worked would let them through. The check also has to
    // reject what is not finite or is far too large for an amount.
    const BadCell bads[] = {
        {{"G2", "200", "20", "S0001-LONG-NUMBER", "0002", "O"}, "2번째 Record의 담당자(S0001-LONG-NUMBER)가 너무 깁니다. 10자까지 입니다."},
        {{"G2", "200", "20", "S0001", "0002", "OX"}, "2번째 Record의 세금(OX)을 확인해 주세요. [O or X] 여야 합니다."},
        {{"G2", "200", "20", "S0001", "0002", "가나다"}, "2번째 Record의 세금(가나다)을 확인해 주세요. [O or X] 여야 합니다."},
        {{"G2", "1e308", "20", "S0001", "0002", "O"}, "2번째 Record의 광고비(1e308)를 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다."},
        {{"G2", "nan", "20", "S0001", "0002", "O"}, "2번째 Record의 광고비(nan)를 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다."},
    };
    for (const BadCell &b : bads) {
        const QString bad = writeSheet({{"계정코드", "광고비", "부가세", "담당자", "상품코드", "세금"},
                                        {"G1", "100", "10", "S0001", "0001", "O"}, b.row});
        TON2711F f;
        header(f);
        open(f, bad);
        f.InspBtnClick();
        EXPECT_NE(f.Insp_Resule->text(), "OK") << b.finding.toStdString();
        EXPECT_TRUE(f.Memo1->toPlainText().contains(b.finding)) << f.Memo1->toPlainText().toStdString();
        TestMessages::clear();
        f.ProcessBtnClick();
        EXPECT_EQ(count("SELECT COUNT(*) FROM me620t"), 0);
    }

    // A damaged workbook is a message, never a crash.
    const QString broken = QDir(TestSupport::newTempFolder("kwbad")).filePath("broken.xlsx");
    // The file begins like the zip archive that an xlsx is, followed by plain text, so it
    // resembles a workbook at the start and fails when its content is read.
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("PK\x03\x04 this is no workbook");
    out.close();
    TON2711F g;
    g.ac_fname->setEditText("정산");
    TestMessages::clear();
    open(g, broken);
    EXPECT_FALSE(g.sheetOpen());
    // An ASSERT, because last() on an empty list is undefined and would bring down the test
    // program instead of failing this test.
    ASSERT_FALSE(TestMessages::texts().isEmpty());
    // Just the beginning is compared; what follows the prefix is not pinned here.
    EXPECT_TRUE(TestMessages::texts().last().startsWith("Excel 미리보기 실패 .")) << TestMessages::texts().join('|').toStdString();
}

// ---- deposits and payments ----

class KeywordDeposits : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        // Deleting asks a question first; with this default answer it counts as confirmed, and the
        // DELETE test can go through without a dialog.
        TestMessages::setDefaultAnswer(true);
    }
    // The year is not a parameter: the entries land in 2024, which is why the tests below query
    // and lock months of 2024.
    void fill(TON273F &f, const QString &kind, double amount, const QString &month = QStringLiteral("05"))
    {
        fillDeposit(f, kind, amount, month);
    }
    double deposits(const QString &clcd, const QString &yy, const QString &mm)
    {
        return Db::scalar("SELECT SUM(inmt) FROM keyword_gjmt2 WHERE clcd = :c AND yy = :y AND mm = :m", {{":c", clcd}, {":y", yy}, {":m", mm}})
            .toDouble();
    }
};

TEST_F(KeywordDeposits, DepositsRaiseTheBalanceViewAndPaymentsShareTheMonthsNumbers)
{
    TON273F f;
    EXPECT_EQ(f.windowTitle(), "키워드 입금지급관리(ON273F)");
    EXPECT_EQ(f.D_amnt->text(), "입금금액");
    EXPECT_FALSE(f.ac_mscd->isEnabled());
    fill(f, "1.입금", 1000000);
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다."));
    EXPECT_DOUBLE_EQ(deposits("A0001", "2024", "05"), 1000000);
    fill(f, "2.지급", 300000);
    EXPECT_EQ(f.D_amnt->text(), "지급금액");
    send(f, "SAVE");
    // Reads as number, kind, advertiser, payee, account, then deposit/payment.
    // "0011A0001-[null]1000000/0" is number 001, kind 1, advertiser A0001, no payee, account NULL.
    // The payment gets 002 because both kinds draw on one sequence per month. Its account is an
    // empty string and not NULL, which the COALESCE makes visible.
    EXPECT_EQ(text("SELECT LIST(in_ilno || in_ijku || COALESCE(in_clcd, '-') || COALESCE(in_mscd, '-') || '[' || COALESCE(in_gjcd, 'null') || ']' "
                   "|| CAST(in_inmt AS INTEGER) || '/' || CAST(in_jimt AS INTEGER), ' ') FROM (SELECT * FROM me630t ORDER BY in_ilno)"),
              "0011A0001-[null]1000000/0 0022-B0001[]0/300000");
    EXPECT_DOUBLE_EQ(deposits("A0001", "2024", "05"), 1000000) << "a payment stays out of the balances";
    ASSERT_EQ(f.View1->rowCount(), 2);
    // After saving, the list is reloaded and stands on the new row, while the form stays in entry
    // mode, so the next SAVE adds a row instead of changing this one.
    EXPECT_EQ(f.View1->focusedValue("ILNO").toString(), "002");
    EXPECT_EQ(f.mode(), "입력");
}

TEST_F(KeywordDeposits, AChangedRowKeepsItsMonthAndLosesTheOtherKindsColumns)
{
    TON273F f;
    fill(f, "1.입금", 1000000);
    send(f, "SAVE");
    // Clicking the row loads it into the entry fields and switches the form to change mode; the
    // SAVE calls below update this row because of that.
    f.View1CellClick(f.View1->locate({"ILNO"}, {"001"}));
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_ijku->currentText(), "1.입금");
    EXPECT_EQ(f.ac_clcd->text(), "A0001");
    EXPECT_EQ(f.ac_aesb->text(), "S0001");

    // The month of the loaded row is part of its key: changing it is refused.
    f.ac_bmmm->setEditText("06");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 할 때는 적용년월을 바꿀 수 없습니다."});
    // Puts the month back, so that the next SAVE is judged on the changed kind alone.
    f.ac_bmmm->setEditText("05");

    f.ac_ijku->setCurrentText("2.지급");
    // The switch is run explicitly after the new kind is set. The payee and bank are filled in
    // afterwards, since a deposit has the payee field disabled.
    f.ApplyEntryKind();
    f.ac_mscd->setText("B0001");
    f.ac_bknm->setText("한빛은행");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 되었습니다."});
    // The amount moves from in_inmt to in_jimt (0/1000000) and the advertiser becomes NULL.
    // Anything left in the deposit's columns would keep counting in the balance, which the next
    // line expects to be 0.
    EXPECT_EQ(text("SELECT in_ijku || COALESCE(in_clcd, 'null') || in_mscd || in_bknm || CAST(in_inmt AS INTEGER) || '/' || "
                   "CAST(in_jimt AS INTEGER) || in_mosb FROM me630t"),
              "2nullB0001한빛은행0/1000000S0001");
    EXPECT_DOUBLE_EQ(deposits("A0001", "2024", "05"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me630t"), 1);
}

TEST_F(KeywordDeposits, EntryRefusalsComeInOrderAndWriteNothing)
{
    struct Case {
        const char *name;
        std::function<void(TON273F &)> change;
        QString message;
    };
    // Each case starts from a complete, valid deposit and spoils one field, so exactly one message
    // is due. 2024-02-30 has the right form but is no real day, so a test of the pattern alone
    // would not catch it. The last case is in change mode with number 009, which no row has.
    const QList<Case> cases = {
        {"locked month", [](TON273F &) { lockMonth("202405", "42"); }, "온라인 키워드 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
        {"no movement kind", [](TON273F &f) { f.ac_ijku->setEditText(""); }, "입금지급이 없습니다. "},
        {"no kind", [](TON273F &f) { f.ac_kubn->setEditText(""); }, "구분이 없습니다. "},
        {"no advertiser", [](TON273F &f) { f.ac_clcd->clear(); }, "광고주코드가  없습니다. "},
        {"no content", [](TON273F &f) { f.ac_desc->clear(); }, "내용이 없습니다. "},
        {"no amount", [](TON273F &f) { f.ac_amnt->setText("0"); }, "입금금액 이 없습니다."},
        {"bad date", [](TON273F &f) { f.ac_exdt->setText("2024-02-30"); }, "처리일자가 정확하지 않습니다"},
        {"no person", [](TON273F &f) { f.ac_aesb->clear(); }, "사원번호가 없습니다. 당당자 성명을 기록한 후 Enter를 눌러 주세요"},
        {"no team", [](TON273F &f) { f.ac_tmcd->clear(); }, "부서코드가 없습니다. 당당자 성명을 기록한 후 Enter를 눌러 주세요"},
        {"no division", [](TON273F &f) { f.ac_bncd->clear(); }, "본부코드가 없습니다. 당당자 성명을 기록한 후 Enter를 눌러 주세요"},
        {"nothing to change", [](TON273F &f) { f.Group3->setMode("수정"); f.ac_ilno->setText("009"); }, "수정 할 데이터가 없습니다.!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A lock from the first case would otherwise refuse all the later ones before their own
        // fault is reached.
        Db::exec("DELETE FROM dblock");
        TON273F f;
        fill(f, "1.입금", 5000);
        c.change(f);
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message});
        EXPECT_EQ(count("SELECT COUNT(*) FROM me630t"), 0);
    }
    // A payment without its payee, and a negative amount that is accepted.
    TON273F f;
    // One form serves both halves: the refusal keeps the entry, so filling in the payee is enough
    // for the second SAVE to succeed. The sign is stored as typed, giving -5000 in in_jimt.
    fill(f, "2.지급", -5000);
    f.ac_mscd->clear();
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입급지급이 [지급]이면 지급처 코드가 있어야 합니다. "});
    f.ac_mscd->setText("B0001");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT CAST(in_jimt AS INTEGER) FROM me630t"), "-5000");
}

TEST_F(KeywordDeposits, TickedRowsAreDeletedInTheirOwnMonths)
{
    TON273F f;
    // Numbers start again in each month: March gets 001, April gets 001 and 002.
    for (const char *m : {"03", "04", "04"}) {
        fill(f, "1.입금", 1000, m);
        send(f, "SAVE");
    }
    // Nothing is ticked yet, so this must remove nothing; the search below still finds all three
    // rows.
    send(f, "DELETE");
    f.ac_styy->setEditText("2024");
    f.ac_stym->setEditText("03");
    f.ac_enyy->setEditText("2024");
    f.ac_enym->clear();
    // clear() empties the combo box's item list, and the empty text makes sure that no month is
    // left for the search to use.
    f.ac_enym->setEditText("");
    TestMessages::clear();
    f.SearchEntries("S");
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회 년월을 확인 해 주세요."});
    f.ac_enym->setEditText("04");
    f.SearchEntries("S");
    ASSERT_EQ(f.View1->rowCount(), 3);
    // The entry shows a third month; the rows of March and April go each in its own month.
    f.ac_bmmm->setEditText("07");
    // The number alone is ambiguous, since March and April each have a 001, so the month is part
    // of the lookup. The list shows it as 2024-03, while the table stores 202403.
    f.View1->setTicked(f.View1->locate({"YYMM", "ILNO"}, {"2024-03", "001"}), true);
    f.View1->setTicked(f.View1->locate({"YYMM", "ILNO"}, {"2024-04", "002"}), true);
    // Locks April alone. The ticked March row is in an open month, but the delete is all or
    // nothing, so all three rows must remain.
    lockMonth("202404", "42");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"온라인 키워드 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me630t"), 3);
    Db::exec("DELETE FROM dblock");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check된 데이터 2건을 삭제 하시겠습니까 ?"));
    // March 001 and April 002 are gone, and April 001 stays. Had the delete used the entry's month
    // 07, or the number without its month, a different set would be left.
    EXPECT_EQ(text("SELECT LIST(in_yymm || in_ilno) FROM me630t"), "202404001");
    EXPECT_EQ(f.View1->rowCount(), 1);
}

TEST_F(KeywordDeposits, TheUploadFormAndTheUploadsMonthLock)
{
    // The form as a spreadsheet program reads it: headings, their fill, the text columns.
    auto book = ExcelUpload::WriteKeywordDepositTemplate();
    ASSERT_TRUE(book);
    const QString file = QDir(TestSupport::newTempFolder("kwform")).filePath("form.xlsx");
    ASSERT_TRUE(book->saveAs(file));
    // openpyxl reads the file as an independent program, so a form that the project's own reader
    // might tolerate but others would not is noticed. range(1,15) covers the 14 headings.
    const QStringList lines = QString::fromUtf8(ExcelTestPython::run(
                                                    "import openpyxl,sys\n"
                                                    "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                                    "print('|'.join(str(ws.cell(1,c).value) for c in range(1,15)))\n"
                                                    "print(ws['A1'].fill.fgColor.rgb, ws['A1'].font.b, ws['A1'].font.sz, "
                                                    "ws['A2'].number_format, ws.column_dimensions['E'].width)\n",
                                                    {file}))
                                    .trimmed()
                                    .split('\n');
    // Guards the lines[1] below, which would be out of range if the script printed less.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "년|월|입금지급|구분|내용|광고주코드|지급처코드|담당자|담당사번|입금액|처리일|은행명|계좌번호|예금주");
    // A solid yellow fill, bold type in size 10, and the number format "@", which means text:
    // codes and months typed below the headings keep their leading zeros. The column width is
    // printed last and left out by startsWith.
    EXPECT_TRUE(lines[1].startsWith("FFFFFF00 True 10.0 @")) << lines[1].toStdString();

    // The deposit upload refuses a row of a locked keyword month, before anything is written.
    lockMonth("202405", "42");
    // The April row comes first and is in an open month; the May row is locked. If rows were
    // written as they are read, April would already be stored when May is refused. The bank
    // columns are missing from this sheet, and the final upload still accepts it.
    const TUploadSheet sheet = TUploadSheet::fromRows(
        {{"년", "월", "입금지급", "구분", "내용", "광고주코드", "지급처코드", "담당자", "담당사번", "입금액", "처리일"},
         {"2024", "04", "1", "A", "4월", "A0001", "", "김담당", "S0001", "1000", "2024-04-01"},
         {"2024", "05", "1", "A", "5월", "A0001", "", "김담당", "S0001", "1000", "2024-05-01"}});
    const TUploadCheck c = ExcelUpload::CheckKeywordDeposits(sheet);
    EXPECT_FALSE(c.passed);
    EXPECT_EQ(c.message, "2번째 년월[202405]은 온라인 키워드 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다");
    // Called although the check has failed: the upload must find the lock by itself and not rely
    // on its caller having checked.
    const TUploadResult r = ExcelUpload::UploadKeywordDeposits(sheet, TUploadContext::current());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me630t"), 0);

    // Without the deposit screen's add and save right nothing is written, even an open month.
    Db::exec("DELETE FROM dblock");
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
    // The same kind of row as in the settlement test, but for ON273F: an empty ad_inse refuses the
    // upload.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_prin, ad_exce) VALUES ('S0001', 'ON273F', '1', '', '*', '*')");
    const TUploadResult denied = ExcelUpload::UploadKeywordDeposits(sheet, TUploadContext::current());
    EXPECT_FALSE(denied.ok);
    EXPECT_EQ(denied.message, "서버적용 권한이 없습니다. 입력/저장 권한이 있어야 합니다.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me630t"), 0);
    // The switch in trcont stays on 'Y'. With no row for this screen the same sheet now goes
    // through, so it was the row with the empty mark that caused the refusal.
    Db::exec("DELETE FROM ad102t");
    EXPECT_TRUE(ExcelUpload::UploadKeywordDeposits(sheet, TUploadContext::current()).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me630t"), 2);
}

} // namespace

namespace {

TEST_F(KeywordUpload, TheCheckResultDiesWithAChangeOfTheHeaderItWasCheckedUnder)
{
    // Gives the cases a second valid media, so that the apply complains about the missing check
    // and not about an unknown code.
    Db::exec("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('60002', '다른포털', 'B0002')");
    const QString good = writeSheet({{"계정코드", "광고비", "부가세", "담당자", "상품코드", "세금"},
                                     {"G1", "100", "10", "S0001", "0001", "O"}});
    struct Case {
        const char *why;
        std::function<void(TON2711F &)> change;
    };
    // The last case ends with the same company it began with. The result must still be gone, so
    // the form has to react to each edit; comparing the header at apply time with the checked one
    // would not be enough.
    const QList<Case> cases = {
        {"another media company", [](TON2711F &f) { f.ac_mscd->setText("B0002"); }},
        {"another media", [](TON2711F &f) { f.ac_mecd->setText("60002"); }},
        {"the same company typed again", [](TON2711F &f) {
             f.ac_mscd->setText("B000");
             f.ac_mscd->setText("B0001");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        TON2711F f;
        header(f);
        open(f, good);
        f.InspBtnClick();
        ASSERT_EQ(f.Insp_Resule->text(), "OK");
        c.change(f);
        EXPECT_TRUE(f.Insp_Resule->text().isEmpty());
        TestMessages::clear();
        f.ProcessBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{"Excel 검사 후 [OK] 값이 있었야 합니다."});
        EXPECT_EQ(count("SELECT COUNT(*) FROM me620t"), 0);
    }
    // A result typed by hand is no check either.
    TON2711F f;
    header(f);
    open(f, good);
    // The text alone looks like a passed check, yet the apply refuses it. The form must remember
    // for itself that a check passed and not read that back from the field.
    f.Insp_Resule->setText("OK");
    TestMessages::clear();
    f.ProcessBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"Excel 검사 후 [OK] 값이 있었야 합니다."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me620t"), 0);
}

TEST_F(KeywordUpload, TheApplyRefusesARowWhoseLookUpFindsNothingAndWritesNoRow)
{
    const QString file = writeSheet({{"계정코드", "광고비", "부가세", "담당자", "상품코드", "세금"},
                                     {"G1", "100", "10", "S0001", "0001", "O"},
                                     {"NOPE", "200", "20", "S0001", "0001", "O"}});
    // Reads the file without the form, so that the rows can be handed to the apply with no check
    // having run on them.
    TSheetData data;
    QString error;
    ASSERT_TRUE(TSheetReader::read(file, "정산", data, &error)) << error.toStdString();
    const TUploadSheet sheet = TUploadSheet::fromSheet(data);
    // In order: media, media company, description, year and month.
    const ::KeywordUpload::THeader h{"60001", "B0001", "3월 검색광고", "2026", "03"};
    int written = 0;
    TestMessages::clear();
    // As if the check had said "OK": the apply looks every row up again inside its run.
    const Banner::TResult r = ::KeywordUpload::apply(h, sheet, true, {}, &written);
    EXPECT_FALSE(r.done());
    // The two counts in the message refer to the same line: the NOPE row is sheet row 3 with the
    // headings counted, and record 2 without them.
    EXPECT_EQ(TestMessages::texts(),
              QStringList{"실패.\r\r3번째 Record : 해당매체사(B0001)에 2번째줄 계정코드(NOPE)가 DataBase에 없습니다."});
    // The G1 row before it is good on its own, so an empty table shows that one failed lookup
    // undoes the whole run. The written count must agree and be 0, not 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me620t"), 0);
    EXPECT_EQ(written, 0);
}

} // namespace
