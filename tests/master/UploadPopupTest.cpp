// The Excel upload pop-up driven as the user does: choose the file and sheet, preview,
// "데이터 검사", "서버적용"; then the rows, the messages and the grid.

#include "tests/support/TestSupport.h"

#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicVar.h"
#include "core/Running.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "master/upload/SRExcelUpP.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Writes the rows as text cells from row 1, so the first list becomes the heading line. The named
// sheet is added behind the workbook's default one, which stays empty; tests that set no sheet
// name therefore land on a sheet without data.
QString writePopupBook(const QList<QStringList> &rows, const QString &sheetName)
{
    TWorkbook book;
    TWorksheet *ws = book.activeSheet();
    book.addSheet(sheetName);
    ws = book.sheet(sheetName);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            ws->setText(r + 1, c + 1, rows.at(r).at(c));
    // The counter lives across calls, so a test that writes two books gets two file names.
    static int serial = 0;
    const QString file = QDir(TestSupport::newTempFolder(QStringLiteral("pop"))).filePath(QStringLiteral("p%1.xlsx").arg(++serial));
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function returning
    // void. The path is returned even when saving failed.
    EXPECT_TRUE(book.saveAs(file));
    return file;
}

// Builds one heading line and `rows` media lines with codes M0001, M0002 and so on. `badAt` counts
// data lines from 1 and leaves that line's name empty; the default 0 matches none. mediaSheet(2,
// 2) gives a good M0001 and a nameless M0002, which the check answers with "NO".
QList<QStringList> mediaSheet(int rows, int badAt = 0)
{
    QList<QStringList> r = {{"코드", "매체명", "영문명", "매체사"}};
    for (int i = 1; i <= rows; ++i)
        r << QStringList{QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')), i == badAt ? QString() : QStringLiteral("매체"),
                         "", ""};
    return r;
}

class UploadPopup : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs(QStringLiteral("999001"));
        // Questions are answered yes unless a test queues another answer, so the upload
        // confirmation lets a write go on.
        TestMessages::setDefaultAnswer(true);
    }
    void TearDown() override
    {
        // The chooser is static and outlives the pop-up; left in place, it would hand this test's
        // file to the next test.
        TSRExcelUpF::setFileChooser({});
        // A test that stops halfway may leave the progress window current, so it is closed before
        // the base class tears down.
        if (TFmRuning *r = TFmRuning::current())
            r->close();
        DbTest::TearDown();
    }
    // The constructor takes no arguments: the kind and code travel through the shared TLoad
    // object, so they must be set before the pop-up is built. The caller owns the result.
    std::unique_ptr<TSRExcelUpF> open(const QString &kind, const QString &code = QString())
    {
        TLoad &l = TLoad::GetObj();
        l.STRP1 = kind;
        l.STRP2 = code;
        l.ReturnForm = QStringLiteral("TTEST");
        return std::make_unique<TSRExcelUpF>();
    }
    // "File Open" answering with `file`, the sheet left for the workbook's own list.
    void choose(TSRExcelUpF &f, const QString &file)
    {
        // The lambda holds its own copy of the path, since it stays installed after this function
        // returns.
        TSRExcelUpF::setFileChooser([file](QWidget *) { return file; });
        f.OpenBtnClick();
    }
    int count(const QString &sql) { return Db::scalar(sql).toInt(); }
};

TEST_F(UploadPopup, OpensWithTheKindAndTheMediaCompanyOverThePageArea)
{
    // Set before the pop-up opens, because its geometry is compared straight after construction.
    PublicVar().WorkAreaLeft = 30;
    PublicVar().WorkAreaTop = 40;
    PublicVar().WorkAreaWidth = 900;
    PublicVar().WorkAreaHeight = 600;
    auto f = open("7.제작견적서");
    EXPECT_EQ(f->windowTitle(), "Excel Up Load(SRExcelUpF)");
    EXPECT_EQ(f->CB_exec->currentText(), "7.제작견적서");
    EXPECT_EQ(f->Insp_Resule->text(), "");
    EXPECT_EQ(f->geometry(), QRect(30, 40, 900, 600));
    auto g = open("11.매체사계정코드", "B0001");
    EXPECT_EQ(g->ac_kitacode->text(), "B0001");
    EXPECT_FALSE(g->ac_kitacode->isEnabled());
}

TEST_F(UploadPopup, FileOpenOffersTheWorkbooksSheetsAndPreviewsTheChosenOne)
{
    auto f = open("5.매체코드");
    TSRExcelUpF::setFileChooser({});
    // An empty path is what a cancelled file dialog returns.
    TSRExcelUpF::setFileChooser([](QWidget *) { return QString(); });
    f->OpenBtnClick();
    EXPECT_TRUE(TestMessages::contains("Sheet명을 입력해 주세요.!"));

    const QString file = writePopupBook(mediaSheet(3), "매체");
    choose(*f, file);
    EXPECT_EQ(f->ac_path->text(), file);
    EXPECT_EQ(f->ac_fname->count(), 2); // "Sheet1" and "매체"
    EXPECT_EQ(f->ac_fname->currentText(), "Sheet1"); // nothing typed: the first sheet
    EXPECT_TRUE(f->sheetOpen());
    // "Sheet1" is the empty default sheet; the three media rows are on the second one.
    EXPECT_EQ(f->View1->rowCount(), 0);

    // The open sheet is closed first, because a preview on an open sheet keeps the rows already
    // loaded, as the second click below shows.
    f->closeSheet();
    f->ac_fname->setCurrentText("매체");
    f->viewBtnClick();
    ASSERT_TRUE(f->sheetOpen());
    // Four lines were written, but the heading supplies the column captions and is not counted as
    // a row. Columns count from 0, so column 1 is the second heading.
    EXPECT_EQ(f->View1->rowCount(), 3);
    EXPECT_EQ(f->View1->column(1).caption, "매체명");
    f->viewBtnClick(); // open already: the same rows once
    EXPECT_EQ(f->View1->rowCount(), 3);
}

TEST_F(UploadPopup, ASheetTheFileDoesNotHaveFailsThePreview)
{
    auto f = open("5.매체코드");
    f->ac_path->setText(writePopupBook(mediaSheet(2), "매체"));
    f->ac_fname->setCurrentText("없는시트");
    f->viewBtnClick();
    EXPECT_FALSE(f->sheetOpen());
    EXPECT_TRUE(TestMessages::contains("Excel 미리보기 실패 .\r\r")) << TestMessages::texts().join('|').toStdString();
    f->ac_path->clear();
    f->viewBtnClick();
    EXPECT_TRUE(TestMessages::contains("경로가 지정되지 않았습니다."));
}

TEST_F(UploadPopup, CheckAndWriteAreRefusedInTheirOrder)
{
    auto f = open("5.매체코드");
    f->InspBtnClick();
    EXPECT_TRUE(TestMessages::contains("Excel 미리보기를 해 주세요"));
    f->ProcessBtnClick();
    EXPECT_TRUE(TestMessages::contains("검사결과가 [OK] 이어야 다음 진행을 할 수 있습니다."));
    f->ac_path->setText(writePopupBook(mediaSheet(2, 2), "매체"));
    f->ac_fname->setCurrentText("매체");
    f->viewBtnClick();
    f->InspBtnClick();
    EXPECT_EQ(f->Insp_Resule->text(), "NO");
    // The same refusal was already recorded by the first write attempt; without clearing, the next
    // expectation would pass on the old message.
    TestMessages::clear();
    f->ProcessBtnClick();
    EXPECT_TRUE(TestMessages::contains("검사결과가 [OK] 이어야 다음 진행을 할 수 있습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me010t"), 0);
}

TEST_F(UploadPopup, MediaCodesUploadAfterTheQuestionAndTheSheetCloses)
{
    auto f = open("5.매체코드");
    // Typed before the file is chosen, so that opening takes this sheet instead of falling back to
    // the first one.
    f->ac_fname->setCurrentText("매체");
    choose(*f, writePopupBook(mediaSheet(120), "매체"));
    f->InspBtnClick();
    ASSERT_EQ(f->Insp_Resule->text(), "OK");

    TestMessages::clear();
    // Only the next question gets a no; the second press below falls back to the default yes and
    // writes.
    TestMessages::answerNext({false});
    f->ProcessBtnClick();
    EXPECT_TRUE(TestMessages::contains("현재 미리보기 된  120건을 5.매체코드 관련으로 업로드 하시겠습니까 ?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me010t"), 0);

    f->show();
    f->grab().save(QDir(TestSupport::newTempFolder("png")).filePath("SRExcelUpF.png"));
    TestMessages::clear();
    f->ProcessBtnClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me010t"), 120);
    EXPECT_TRUE(TestMessages::contains("Up Load 되었습니다"));
    // A successful media upload also empties the check result, so a further press is refused and
    // the same rows cannot be written twice in a row.
    EXPECT_EQ(f->Insp_Resule->text(), "");
    EXPECT_FALSE(f->sheetOpen());
    EXPECT_EQ(f->View1->rowCount(), 0);
    EXPECT_EQ(TFmRuning::current(), nullptr);
    f->ProcessBtnClick();
    EXPECT_TRUE(TestMessages::contains("검사결과가 [OK] 이어야 다음 진행을 할 수 있습니다."));
}

TEST_F(UploadPopup, AWriteThatFailsOnItsFiftiethRowKeepsNothingAndNamesTheRow)
{
    // Row 51 of the sheet repeats the code of row 50: the check looks only at the
    // database, so it passes; the database refuses the second row of that code.
    QList<QStringList> rows = mediaSheet(120);
    rows[50][0] = rows[49][0];
    auto f = open("5.매체코드");
    f->ac_fname->setCurrentText("매체");
    choose(*f, writePopupBook(rows, "매체"));
    f->InspBtnClick();
    ASSERT_EQ(f->Insp_Resule->text(), "OK");
    TestMessages::clear();
    f->ProcessBtnClick();
    // The 49 rows ahead of the duplicate must not remain either: the upload is all or nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me010t"), 0);
    // The number counts the heading line, so the 50th data row is reported as 51.
    EXPECT_TRUE(TestMessages::contains("처리실패.\r\r51번째 Record : ")) << TestMessages::texts().join('|').toStdString();
    EXPECT_FALSE(TestMessages::contains("Up Load 되었습니다"));
    EXPECT_TRUE(f->Memo1->toPlainText().contains("51번째 Record"));
    // Unlike after a success, the result and the preview stay as they were.
    EXPECT_EQ(f->Insp_Resule->text(), "OK");
    EXPECT_EQ(f->View1->rowCount(), 120);
}

TEST_F(UploadPopup, ACodeLongerThanItsColumnEndsTheCheckWithNo)
{
    QList<QStringList> rows = mediaSheet(3);
    // Nine characters where the generated codes have five. The name stays filled, so the code's
    // length is the only thing wrong with this line.
    rows[2][0] = "M00501234";
    auto f = open("5.매체코드");
    f->ac_fname->setCurrentText("매체");
    choose(*f, writePopupBook(rows, "매체"));
    f->InspBtnClick();
    EXPECT_EQ(f->Insp_Resule->text(), "NO");
    EXPECT_TRUE(TestMessages::contains("처리실패.\r\r"));
    EXPECT_TRUE(f->Memo1->toPlainText().startsWith("Error : "));
}

TEST_F(UploadPopup, ClientsSucceedWithTheirOwnMessageAndTheSheetStaysOpen)
{
    const QStringList heads = {"순번", "코드", "거래처구분", "거래처명", "영문명", "대표자명", "사업자구분"};
    auto f = open("3.거래처");
    f->ac_fname->setCurrentText("거래처");
    choose(*f, writePopupBook({heads, {"1", "A0001", "A", "좋은광고", "", "김대표", "1"}, {"2", "A001", "A", "", "", "김", "1"}},
                         "거래처"));
    f->InspBtnClick();
    EXPECT_EQ(f->Insp_Resule->text(), "NO");
    EXPECT_EQ(f->Memo1->toPlainText(), "3번째 거래처 코드[A001]가 불명확 합니다. 5자리여야 합니다.\n"
                                       "3번째 거래처 명이 불명확 합니다. 거래쳐명이 있어야 합니다.");

    f->closeSheet();
    f->ac_fname->setCurrentText("거래처");
    choose(*f, writePopupBook({heads, {"1", "A0001", "A", "좋은광고", "", "김대표", "1"}}, "거래처"));
    f->InspBtnClick();
    ASSERT_EQ(f->Insp_Resule->text(), "OK");
    TestMessages::clear();
    f->ProcessBtnClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM client"), 1);
    EXPECT_TRUE(TestMessages::contains(" 성공!! "));
    // Here success leaves the sheet and its row in place, unlike media codes, but the result is
    // still emptied, so another write needs a new check.
    EXPECT_TRUE(f->sheetOpen());
    EXPECT_EQ(f->View1->rowCount(), 1);
    EXPECT_EQ(f->Insp_Resule->text(), "");
}

TEST_F(UploadPopup, GroupRightsHaveNoCheckAndNothingCanBeWritten)
{
    auto f = open("9.그룹권한");
    f->ac_fname->setCurrentText("권한");
    choose(*f, writePopupBook({{"AD_GRUP", "AD_FMNM"}, {"G1", "TTR101F"}}, "권한"));
    f->InspBtnClick();
    // The result stays blank, neither "OK" nor "NO", and since writing demands "OK", this kind is
    // refused even with a filled sheet.
    EXPECT_EQ(f->Insp_Resule->text(), "");
    TestMessages::clear();
    f->ProcessBtnClick();
    EXPECT_TRUE(TestMessages::contains("검사결과가 [OK] 이어야 다음 진행을 할 수 있습니다."));
}

} // namespace
