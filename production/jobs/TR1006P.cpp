/*
 * Produces the blank props confirmation either as a report preview or as a workbook, whichever box
 * is ticked in a small dialog. ProBTNClick chooses the path: PrintPreview fills a template with
 * the logo, while BuildExcelSheet has buildSheet lay out the cells and then shows the result.
 * buildSheet reports its progress to the current progress window, so that window must be opened
 * before the call. The finished workbook is handed to the shared PublicVar state, which keeps it
 * alive after the dialog's method returns.
 */
#include "production/jobs/TR1006P.h"

#include "core/ClassRegistry.h"
#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/excel/Workbook.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "core/report/ReportLogo.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

TOVANEL_REGISTER_FORM(TTR1006F);

namespace {

const QString kTr1006Failed = QStringLiteral("Excel Down 실패");

// Points to pixels at 96 dpi, as the sheet's pictures are placed.
int tr1006Px(double points) { return int(std::lround(points * 96.0 / 72.0)); }

// The width in pixels that a column of this many characters takes on the sheet.
int tr1006ColumnPx(double chars) { return chars < 1 ? int(chars * 12 + 0.5) : int(chars * 7 + 0.5) + 5; }

} // namespace

namespace TR1006 {

// Lays out the form from top to bottom and places the logo last. The sheet pointer belongs to the
// workbook, so it is good for as long as book is held.
std::shared_ptr<TWorkbook> buildSheet(const QString &logoFile, int logoWidth, int logoHeight, QString *error)
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    TFmRuning *run = TFmRuning::current();
    // Without an open progress window the sheet is still built and the percentages go nowhere.
    auto progress = [run](int percent) {
        if (run)
            run->setProgress(percent);
    };
    ws->setMargins(30, 30, -1, -1);
    progress(20);

    // The common height comes first; rows 10 and 29 are then set lower as spacers. In the other
    // order the loop would overwrite them.
    for (int r = 5; r <= 34; ++r)
        ws->setRowHeight(r, 22);
    ws->setRowHeight(10, 13);
    ws->setRowHeight(29, 10);
    // Widths in characters for columns A to E. The logo's offset is computed from the third one,
    // so a change to C is followed there.
    const double widths[] = {13.75, 5.75, 10, 14.13, 33.25};
    for (int c = 0; c < 5; ++c)
        ws->setColumnWidth(c + 1, widths[c]);
    // The title and the body get their fonts here; alignment, borders and number format are
    // applied to parts of the same ranges in later passes.
    TCellFormat title;
    title.fontName = QStringLiteral("굴림");
    title.fontSize = 14;
    title.bold = true;
    ws->format(QStringLiteral("A2:E3"), title);
    TCellFormat body;
    body.fontName = QStringLiteral("굴림");
    body.fontSize = 10;
    ws->format(QStringLiteral("A5:E32"), body);
    progress(30);

    TCellFormat centre;
    centre.hAlign = THAlign::Center;
    centre.vAlign = TVAlign::Center;
    ws->merge(*TCellRange::parse(QStringLiteral("A2:E3")));
    ws->format(QStringLiteral("A2:E3"), centre);
    ws->setText(2, 1, QStringLiteral("제작 소품 사용 및 반납 확인서"));

    TCellFormat under;
    under.borderBottom = true;
    // Heading rows 5 to 9, with their blanks to be filled in by hand. The text sits in column A
    // and the underline runs from A to D, leaving E free.
    const std::pair<int, const char *> heads[] = {
        {5, " 제작담당 :                             CD : "}, {6, " 광고주명 :"}, {7, " JOB No :"}, {8, " JOB 명 :"},
        {9, " 사용촬영일시 :                 년       월        일"}};
    for (const auto &[row, text] : heads) {
        ws->setText(row, 1, QString::fromUtf8(text));
        ws->format(TCellRange{row, 1, row, 4}, under);
    }
    ws->setText(10, 5, QStringLiteral(" (단위:원/VAT 별도)"));
    TCellFormat right;
    right.hAlign = THAlign::Right;
    ws->format(QStringLiteral("E10"), right);
    progress(40);

    const char *captions[] = {"품목", "수량", "금액", "구분", "사후처리"};
    TCellFormat header = centre;
    // A copy of the centred format with a border added, so that centre itself stays without one
    // for its later uses.
    header.border = true;
    for (int c = 0; c < 5; ++c)
        ws->setText(11, c + 1, QString::fromUtf8(captions[c]));
    ws->format(QStringLiteral("A11:E11"), header);
    // Eleven item rows, 12 to 22, with the choices to tick printed in columns D and E; row 23
    // below them is the total.
    for (int r = 12; r <= 22; ++r) {
        ws->setText(r, 4, QStringLiteral("□구입   □ 대여"));
        ws->setText(r, 5, QStringLiteral("□ 제작관리반납  □ 광고주반납  □ 기타"));
    }
    // Groups thousands, so a typed 1234567 shows as 1,234,567. The total cell C23 gets the format
    // too, but no formula: the sum is entered by the user.
    TCellFormat amount;
    amount.numberFormat = QStringLiteral("###,###");
    ws->format(QStringLiteral("C12:C23"), amount);
    ws->format(QStringLiteral("D12:E23"), centre);
    // Every cell of the table, the header row included, ends with hairlines round it.
    TCellFormat hair;
    hair.border = true;
    hair.hairline = true;
    ws->format(QStringLiteral("A11:E23"), hair);
    ws->merge(*TCellRange::parse(QStringLiteral("A23:B23")));
    ws->format(QStringLiteral("A23:B23"), centre);
    ws->setText(23, 1, QStringLiteral("합계"));
    progress(50);

    // The clauses are split by hand into one row per line, since these rows are neither merged nor
    // wrapped here. A longer wording needs its own line break.
    ws->setText(24, 1, QStringLiteral("1) 상기 품목은(                  )의 제작에 필요한 촬영 소품으로서 방송, 인쇄 및 홍보물에"));
    ws->setText(25, 1, QStringLiteral("    노출될 때 소품의 소유자 또는 제작자가 권리에 관한 분쟁을 제기하면 이에 대한"));
    ws->setText(26, 1, QStringLiteral("    민·형사상의 모든 책임을 질 것을 확인 합니다."));
    ws->setText(27, 1, QStringLiteral("2) 상기목록에서 누락된 소품 발생시 이와 관련한 분쟁이 제기 될 시에도 모든 책임을 질 것을 확인 합니다."));
    ws->merge(*TCellRange::parse(QStringLiteral("A28:E28")));
    ws->format(QStringLiteral("A28:E28"), centre);
    ws->setText(28, 1, QStringLiteral("년    월      일"));
    progress(60);

    // The signature lines stand in the right part of the sheet, in column D, each underlined
    // across D and E.
    const std::pair<int, const char *> signs[] = {
        {30, "책임자 : 소속                    성명                        (인)"}, {31, "연락처 :"}, {32, "아트디렉터/코디네이터"}};
    for (const auto &[row, text] : signs) {
        ws->setText(row, 4, QString::fromUtf8(text));
        ws->format(TCellRange{row, 4, row, 5}, under);
    }
    progress(80);

    // The logo stands 10 points left of D33's corner and 2 points below it; a picture sits at
    // or below its anchor's corner, so it hangs from C33, offset by C's width less 10 points.
    QString pictureError;
    // The file is tested first, so insertPicture runs only for an existing one, and an empty
    // pictureError then means that the file is missing. A width or height of 0 or less is passed
    // as 0. The horizontal offset is C's 75 pixels less 13, so 62, and the vertical one is 3.
    if (logoFile.isEmpty() || !QFileInfo(logoFile).isFile() ||
        !ws->insertPicture(33, 3, logoFile, logoWidth > 0 ? tr1006Px(logoWidth) : 0, logoHeight > 0 ? tr1006Px(logoHeight) : 0,
                           &pictureError, tr1006ColumnPx(widths[2]) - tr1006Px(10), tr1006Px(2))) {
        if (error)
            *error = pictureError.isEmpty() ? QStringLiteral("로고 파일이 없습니다: %1").arg(logoFile) : pictureError;
        // Without the logo the form is not delivered: the half-built workbook is released with
        // book, and the caller gets null.
        return nullptr;
    }
    progress(100);
    return book;
}

} // namespace TR1006

TTR1006F::TTR1006F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("제작소품반납확인서"));
    CB_print = new QCheckBox(QStringLiteral("Print"), this);
    CB_print->setObjectName(QStringLiteral("CB_print"));
    CB_excel = new QCheckBox(QStringLiteral("Excel"), this);
    CB_excel->setObjectName(QStringLiteral("CB_excel"));
    ProBTN = new QPushButton(QStringLiteral("처리"), this);
    ProBTN->setObjectName(QStringLiteral("ProBTN"));
    cxButton1 = new QPushButton(QStringLiteral("종료"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    // One output or the other; unticking one leaves the other as it is.
    connect(CB_print, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB_excel->setChecked(false);
    });
    connect(CB_excel, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB_print->setChecked(false);
    });
    connect(ProBTN, &QPushButton::clicked, this, [this] { ProBTNClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { close(); });

    auto *outer = new QVBoxLayout(this);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CB_print);
    boxes->addWidget(CB_excel);
    boxes->addStretch(1);
    outer->addLayout(boxes);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ProBTN);
    buttons->addWidget(cxButton1);
    outer->addLayout(buttons);
    for (QCheckBox *cb : {CB_print, CB_excel})
        Keys::tick(cb, {}, {});
    Keys::endsOn(CB_excel, ProBTN);
    Keys::firstFocus(this, CB_print);
    resize(320, 110);
}

void TTR1006F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    // Runs at every show, after the base class. Half the dialog's size is taken from the middle of
    // the usable screen: for 320 by 110 on a 1920 by 1040 area, (959, 519) less (159, 54) puts the
    // corner at (800, 465).
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TTR1006F::ProBTNClick()
{
    if (CB_print->isChecked())
        PrintPreview();
    else if (CB_excel->isChecked())
        BuildExcelSheet();
    else
        TfrmRs::DevMsg(QStringLiteral("Print, Excel 중 한 곳을 체크 해야 합니다."), QStringLiteral("안내메시지"));
}

void TTR1006F::PrintPreview()
{
    TReport rep;
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR1006FR")))) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + rep.lastError());
        return;
    }
    // The logo must be in the report before prepare lays out the pages.
    ReportLogo::fill(rep, QStringLiteral("Flogo"));
    if (!rep.prepare()) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + rep.lastError());
        return;
    }
    rep.showPreview(this);
}

// Everything between opening and closing the progress window is inside the try block, so the
// window is also closed after a standard exception. A book that was built but could not be shown
// is dropped, so a book still held below means success.
void TTR1006F::BuildExcelSheet()
{
    TPublicVar &pv = PublicVar();
    TFmRuning::open();
    QString error;
    std::shared_ptr<TWorkbook> book;
    try {
        book = TR1006::buildSheet(pv.LogoFile, pv.LogoWidth, pv.LogoHeight, &error);
        if (book && !book->show(QStringLiteral("제작소품반납확인서"), &error))
            book.reset();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        book.reset();
    }
    TFmRuning::closeCurrent();
    // The shared state becomes an owner of the workbook, in place of one from an earlier run.
    // After a failure it holds null, in step with ExcelDownOK.
    pv.ExcelApp = book;
    pv.ExcelDownOK = book != nullptr;
    if (!book)
        TfrmRs::Warning(kTr1006Failed);
}
