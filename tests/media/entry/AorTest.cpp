// AOR fee records: a user enters two records, changes one, searches a period, deletes a
// selection that holds a voucher row (nothing goes), and opens the print-layout workbook,
// read back by openpyxl; the fee cases in one table.

#include "tests/media/MediaFixture.h"
#include "tests/media/entry/EntryTyping.h"

#include "core/PublicVar.h"
#include "core/excel/Workbook.h"
#include "core/report/Report.h"
#include "core/grid/Grid.h"
#include "media/entry/AorRecord.h"
#include "media/entry/ME237P.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace MediaTest;

namespace {

// Logs in one user and seeds the master rows before each test, so the tests can state record
// numbers (0001, 0002 and so on) and looked-up names as fixed expected values.
class AorTest : public DbTest
{
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, so it has to be called by hand, and before the
        // first database write below.
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        // The expected values of the tests are for 2024-05, the month of this date.
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('10', '매체본부')");
        // Questions are answered Yes unless a test says otherwise, so a save that asks for
        // confirmation goes through.
        TestMessages::setDefaultAnswer(true);
    }
    static void typeRecord(TME237F &f, QCheckBox *kind, const char *base, const char *rate)
    {
        typeAorRecord(f, kind, base, rate);
    }
    // openpyxl's view of a saved workbook, one "key=value" a line.
    static QStringList readBack(const QString &file)
    {
        // Values are printed with repr, so the expected texts tell types apart: a text cell reads
        // 'AOR' with its quotes, a number reads 5000000 without them, and an empty cell reads
        // None. The top margin is kept in inches, so times 72 it comes out in points.
        const QString script = QStringLiteral(
            "import sys, openpyxl\n"
            "wb = openpyxl.load_workbook(sys.argv[1])\n"
            "ws = wb.active\n"
            "print('merged=' + ','.join(sorted(str(r) for r in ws.merged_cells.ranges)))\n"
            "for a in ['A1','A3','Y4','Z4','A7','A8','M7','A9','A10','C9','C10','F9','F10','M9','S9','T9','W9','Z9',"
            "'AC9','AG9','AG10','A11','M11','P11','T11','W11','Z11']:\n"
            "    print(a + '=' + repr(ws[a].value))\n"
            "print('grid=' + str(ws.sheet_view.showGridLines))\n"
            "print('h3=' + str(ws.row_dimensions[3].height))\n"
            "print('vertical=' + str(ws['Y4'].alignment.textRotation))\n"
            "print('hair=' + str(ws['A9'].border.left.style))\n"
            "print('fill=' + str(ws['A7'].fill.fgColor.rgb))\n"
            "print('margin=' + str(round(ws.page_margins.top * 72)))\n");
        QProcess py;
        py.start(ExcelTestPython::interpreter(), {"-c", script, file});
        py.waitForFinished(30000);
        // ADD_FAILURE records the failure and lets the function go on, because a fatal assertion
        // cannot be used in a function that returns a value. The script's error text becomes the
        // failure message.
        if (py.exitCode() != 0)
            ADD_FAILURE() << py.readAllStandardError().toStdString();
        return QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
};

} // namespace

// One long run on one form. The steps depend on each other: the numbers, counts and totals checked
// late come from the records typed early, so a changed amount or an added record has to be
// followed through to the printout and workbook checks.
TEST_F(AorTest, UserEntersChangesSearchesDeletesAndOpensTheWorkbook)
{
    TME237F f;
    f.resize(1400, 760);
    f.show();
    EXPECT_EQ(f.windowTitle(), "AOR 입력(ME237F)");
    typeRecord(f, f.CB_jk, "1000001", "3.5");
    // 1001 is the user logged in by SetUp.
    EXPECT_EQ(f.ac_aesb->text(), "1001");
    EXPECT_EQ(f.ac_susu->text(), "35,000") << "3.5 % of 1,000,001";
    EXPECT_EQ(f.ac_suvt->text(), "3,500");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력되었습니다.")) << TestMessages::texts().join('|').toStdString();
    // The screen shows 35,000 but the table holds the plain number 35000. The closing slash is the
    // empty bm_notx of a record with VAT.
    EXPECT_EQ(rowText("SELECT bm_kubn, bm_mekb, bm_gucd, bm_dsmt, bm_youl, bm_susu, bm_suvt, bm_notx FROM me180t "
                      "WHERE bm_yymm = '202405' AND bm_ilno = '0001'"),
              "J/A/B0001/1000001/3.5/35000/3500/");
    // 10 % of 250 is a fee of 25 and a VAT of 2. The no-VAT refusal further down needs a record
    // whose VAT is not 0.
    typeRecord(f, f.CB_me, "250", "10");
    EXPECT_FALSE(f.CB_jk->isChecked()) << "one kind at a time";
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me180t"), 2);

    // "부가세처리안함" with a VAT refuses until the VAT is 0.
    ASSERT_GE(f.View1->locate({"ILNO"}, {"0002"}), 0) << f.View1->recordCount();
    f.View1CellClick(f.View1->locate({"ILNO"}, {"0002"}));
    EXPECT_EQ(f.entryPanel->title(), "수정");
    EXPECT_EQ(f.View1->value(f.View1->locate({"ILNO"}, {"0002"}), "KUBN").toString(), "매체대행");
    EXPECT_TRUE(f.CB_me->isChecked());
    // Setting the box leaves the VAT as it was, so the save meets a checked box with a VAT of 2.
    // The click handler, called after the refusal, is what sets the VAT to 0.
    f.CB_novat->setChecked(true);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("[부가세처리안함]에 체크하면 \r\n부가세는 0 이어야 합니다"));
    f.CB_novatClick();
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("[2024-05-0002] 해당 데이터를 수정 하시겠습니까 ?"));
    EXPECT_EQ(rowText("SELECT bm_suvt, bm_notx FROM me180t WHERE bm_ilno = '0002'"), "0/N");

    // A change of a record another user deleted says so.
    f.View1CellClick(f.View1->locate({"ILNO"}, {"0002"}));
    // The row goes behind the form's back, after it was loaded, so the form still believes it is
    // changing an existing record.
    Db::exec("DELETE FROM me180t WHERE bm_ilno = '0002'");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 할 일련번호의 Data가 없습니다.!!"));
    send(f, "ADD");
    // With 0002 deleted, this record takes that number again and the next one becomes 0003. The
    // voucher step and the workbook checks count on that.
    typeRecord(f, f.CB_ki, "350", "10");
    send(f, "SAVE");
    typeRecord(f, f.CB_jk, "1000", "10");
    send(f, "SAVE");

    // The period search: empty periods are refused; then the month.
    f.DataSearch("SR");
    EXPECT_TRUE(TestMessages::contains("조회 시작년월이 부족 합니다."));
    f.S_selectChange(0); // "현재월~ 현재월" of today
    f.sr_styy->setEditText("2024");
    // The four period fields are typed over the preset, so the search result does not depend on
    // the day the test runs.
    f.sr_stmm->setEditText("01");
    f.sr_enyy->setEditText("2024");
    f.sr_enmm->setEditText("12");
    f.DataSearch("SR");
    ASSERT_EQ(f.View1->recordCount(), 3) << TestMessages::texts().join('|').toStdString();
    // A period refused lists nothing of the one before.
    f.sr_enmm->setEditText("13");
    TestMessages::clear();
    f.DataSearch("SR");
    EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8("조회 종료년월이 부족 합니다.")});
    // The three rows of the search before must be gone, or the user would take them for the result
    // of the refused period.
    EXPECT_EQ(f.View1->recordCount(), 0);
    f.sr_enmm->setEditText("12");
    f.DataSearch("SR");
    ASSERT_EQ(f.View1->recordCount(), 3);

    // One voucher row in the selection: nothing is deleted and the row is named.
    Db::exec("UPDATE me180t SET bm_adno = '2024-05-31-0007' WHERE bm_ilno = '0003'");
    // The voucher number was written after the search, so the loaded list does not hold it. The
    // refusal therefore has to come from the stored row.
    f.View1->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check(선택)된 [2024-05-0003] 해당번호의 데이터는\r\n전표처리 된 건 입니다."))
        << TestMessages::texts().join('|').toStdString();
    // All three rows stay, the two without a voucher included: the delete is all or nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me180t"), 3);
    f.grab().save(TestSupport::grabFile("ME237F.png"));

    // The list printout: the grid's rows, the approval titles of list "42", to PDF.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_list) VALUES ('42', '담당,팀장,국장')");
    ASSERT_TRUE(installReport("ME237FR"));
    const QString pdfDir = TestSupport::newTempFolder("me237");
    QStringList printed;
    // The hook captures local variables by reference, so it has to be taken off again right after
    // the print. If it never ran, printed would stay empty and the text checks below would fail.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        rep.exportPdf(pdfDir + "/aor.pdf");
        rep.exportPng(0, TestSupport::grabFile("ME237FR.png"));
        printed = rep.preparedPages().front().texts();
        return true;
    });
    TestMessages::clear();
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    // 15,000,000 is the total of three records of 5,000,000 each.
    for (const char *text : {"AOR", "(2024.05)", "제작대행", "기타청구", "나래케이블", "담당", "국장", "15,000,000"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text << ": " << printed.join('|').toStdString();
    EXPECT_GT(QFileInfo(pdfDir + "/aor.pdf").size(), 1000);

    // The print-layout workbook of one record: rows 9-10, totals at 11, empty zero sums.
    Aor::TAorFilter one;
    one.year = "2024";
    one.month = "05";
    // Kind J matches records 0001 and 0003 and leaves out 0002, which is of another kind, hence
    // the two lines expected.
    one.kubn = "J";
    QSqlQuery q = Aor::search(one);
    std::vector<Aor::TAorLine> lines = Aor::linesOf(q);
    ASSERT_EQ(lines.size(), 2u);
    // Only the first line is kept, record 0003 with a base of 1,000 at 10 %, so the totals land in
    // row 11 right below its two rows.
    lines.resize(1);
    // The fourth sum is given as 0 although the record has a VAT, to show that a zero total leaves
    // its cell empty. The five sums go to M11, P11, T11, W11 and Z11 in this order.
    const double sums[5] = {lines[0].amnt, lines[0].dsmt, lines[0].susu, 0, lines[0].susu};
    // The logo path does not exist on purpose: the workbook must still be built and saved without
    // the picture.
    auto book = Aor::printLayout(lines, sums, "2024", "05", "/nonexistent/logo.png",
                                 QDateTime(QDate(2024, 5, 31), QTime(15, 4, 5)));
    QTemporaryDir dir;
    const QString file = dir.filePath("aor.xlsx");
    QString error;
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    const QStringList seen = readBack(file);
    // The key is matched together with its equals sign, so A1 does not find the line of A10. A key
    // that was not printed gives a text that equals none of the expected values.
    auto value = [&seen](const QString &key) {
        for (const QString &l : seen)
            if (l.startsWith(key + '='))
                return l.mid(key.size() + 1);
        return QStringLiteral("<missing>");
    };
    EXPECT_EQ(value("A1"), "'AOR'");
    EXPECT_EQ(value("A3"), "'(2024-05)'");
    EXPECT_EQ(value("Y4"), "'결 재'");
    EXPECT_EQ(value("Z4"), "'매체담당'");
    EXPECT_EQ(value("A7"), "'년 월'");
    EXPECT_EQ(value("A8"), "'ilno'");
    // A record takes two rows, with year and month in the upper one and its number in the lower
    // one.
    EXPECT_EQ(value("A9"), "'2024 05'");
    EXPECT_EQ(value("A10"), "'0003'") << "the latest record first";
    EXPECT_EQ(value("C9"), "'제작대행'");
    EXPECT_EQ(value("C10"), "'TV'");
    EXPECT_EQ(value("F10"), "'나래케이블'");
    EXPECT_EQ(value("M9"), "5000000");
    EXPECT_EQ(value("S9"), "10");
    // 10 % of the base of 1,000.
    EXPECT_EQ(value("T9"), "100");
    EXPECT_EQ(value("AG10"), "'홍길동'");
    EXPECT_EQ(value("A11"), "'합 계'");
    EXPECT_EQ(value("M11"), "5000000");
    EXPECT_EQ(value("W11"), "None") << "a zero sum leaves its cell empty";
    for (const char *range : {"A1:AI2", "Y4:Y6", "A9:B9", "M9:O10", "AG10:AI10", "A11:L11", "AC11:AI11"})
        EXPECT_TRUE(value("merged").split(',').contains(QString::fromLatin1(range))) << range;
    EXPECT_EQ(value("grid"), "False");
    EXPECT_EQ(value("h3"), "13.5");
    EXPECT_EQ(value("vertical"), "255") << "stacked text";
    EXPECT_EQ(value("hair"), "hair");
    EXPECT_EQ(value("fill"), "FFFFFFD9");
    EXPECT_EQ(value("margin"), "35");
    // The time is printed on a 12-hour clock after the Korean word for afternoon, so 15:04:05
    // becomes 03:04:05.
    EXPECT_EQ(Aor::printedAt(QDateTime(QDate(2024, 5, 31), QTime(15, 4, 5))), "2024-05-31 오후 03:04:05");
}

// The fee drops its fraction: 3.5 % of 1,000,001 is 35,000.035 and gives 35,000. The VAT is a
// tenth of the fee, and an exact half goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4.
// Rounding halves up would fail the fee of 25, cutting them off would fail the fee of 35.
TEST_F(AorTest, FeeFloorsTheExactProductAndItsVatHalvesToEven)
{
    struct Case {
        const char *what;
        double got, expected;
    };
    const Case cases[] = {
        {"3.5 % of 1,000,001", Aor::feeOf(1000001, 3.5), 35000},
        {"its VAT", Aor::feeVatOf(35000), 3500},
        {"fee 25: VAT 2", Aor::feeVatOf(25), 2},
        {"fee 35: VAT 4", Aor::feeVatOf(35), 4},
        {"13 % of 7,000", Aor::feeOf(7000, 13), 910},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}
