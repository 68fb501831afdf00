/*
 * Searches the props register by entry period, shooting period and advertiser, and shows the
 * photos in the grid, enlarged beside it and in a workbook. ProBTNClick refuses unreadable
 * periods, then TR1033::filter builds the condition for Props::List. A click on a row has
 * showPhoto fetch that photo again by its key, while photoWorkbook uses the photo bytes already in
 * the grid. Print and workbook both take their rows from the grid, so they follow the last search
 * and not the boxes.
 */
#include "production/reports/TR1033P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/report/TypedPeriod.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <stdexcept>

TOVANEL_REGISTER_FORM(TTR1033F);

namespace {

// The constructor finds the picture column by this name and photoWorkbook reads the photo through
// it, so it must stay equal to the field in layout().
const QString kTr1033Photo = QStringLiteral("PHOT");
// The photo cells of the workbook: a row this many pixels high, the picture inside it.
constexpr int kTr1033PhotoPx = 60;

ProdReport::TDesc tr1033Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("제작소품조회(TR1033F)");
    d.layoutStamp = QStringLiteral("20161025");
    d.buttons = {4, 5};
    d.layout = TR1033::layout();
    d.firstFocus = QStringLiteral("ac_styy");
    d.excelTitle = QStringLiteral("소품현황");
    d.excelSum = QStringLiteral(" ");
    return d;
}

} // namespace

namespace TR1033 {

// Starts from a blank filter and leaves out a period it can't read without saying so. The caller
// therefore has to refuse a half-typed period beforehand.
bool filter(const QString &styy, const QString &stmm, const QString &enyy, const QString &enmm, const QString &onyy,
            const QString &onmm, const QString &ofyy, const QString &ofmm, const QString &clcd, Props::TFilter *out)
{
    *out = {};
    // Each period counts when both its ends read as months; the bounds come from the numbers.
    if (const auto p = TypedPeriod::read(styy, stmm, enyy, enmm)) {
        // The entry period is compared by month keys, the shooting period by days. March to April
        // 2016 gives "201603" and "201604" here, but the first day of March and the last day of
        // April below.
        out->yymmFrom = TypedPeriod::key(p->from);
        out->yymmTo = TypedPeriod::key(p->to);
    }
    if (const auto p = TypedPeriod::read(onyy, onmm, ofyy, ofmm)) {
        out->ondtFrom = TypedPeriod::firstDay(p->from);
        out->ondtTo = TypedPeriod::lastDay(p->to);
    }
    out->clcd = clcd.trimmed();
    // False means nothing would narrow the search, so the caller must not run it. Testing the
    // lower bounds is enough, as both ends of a period are set together.
    return !out->yymmFrom.isEmpty() || !out->ondtFrom.isEmpty() || !out->clcd.isEmpty();
}

const LevelReport::TLayout &layout()
{
    // showPhoto reads YEAR_, MNTH and ILNO from the grid by these field names; renaming one here
    // breaks the photo lookup.
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        // The register's list under this screen's captions.
        l.columns = {output("PKEY", "TKEY", "", 0),      output("YEAR_", "TYEAR", "년", 45), output("MNTH", "MNTH", "월", 30),
                     output("ILNO", "ILNO", "No", 40),    output("CLCD", "CLCD", "", 0),     output("CLNM", "CLNM", "광고주", 110),
                     output("JOBNO", "JOBNO", "JOBNO", 100), output("JDESC", "TDESC", "잡 건명", 150),
                     output("INDT", "INDT", "등록일", 80), output("ONDT", "ONDT", "촬영일", 80), output("SURA", "SURA", "수량", 50),
                     output("AMNT", "AMNT", "금액", 90, "###,###"), output("PUMK", "PUMK", "품목", 100),
                     output("SAVE_", "SAVE", "보관", 80), output("EXEC_", "TEXEC", "처리", 80), output("KUBN", "KUBN", "구분", 50),
                     output("BIG1", "BIG1", "비고1", 100), output("BIG2", "BIG2", "비고2", 100), output("PHOT", "PHOT", "사진", 64)};
        return l;
    }();
    return l;
}

} // namespace TR1033

TTR1033F::TTR1033F(QWidget *parent) : TProdReportForm(tr1033Desc(), parent)
{
    // The photo column shows the pictures themselves.
    QList<TGridColumn> columns = LevelReport::gridColumns(TR1033::layout());
    // Only the photo's column is replaced; 64 repeats the width it has in layout().
    for (TGridColumn &c : columns)
        if (c.field == kTr1033Photo)
            c = TGridColumn::picture(kTr1033Photo, QStringLiteral("사진"), 64);
    View1->setColumns(columns);

    addPeriod(QStringLiteral("입력년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("촬영년월"));
    ac_onyy = addYear("ac_onyy");
    ac_onmm = addMonth("ac_onmm");
    addLabel(QStringLiteral("~"));
    ac_ofyy = addYear("ac_ofyy");
    ac_ofmm = addMonth("ac_ofmm");
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd2, &ac_clnm2, "ac_clcd2", "ac_clnm2", 1, QStringLiteral("A"), nullptr);

    // The enlarged photo beside the grid.
    auto *outer = static_cast<QBoxLayout *>(layout());
    // removeWidget only takes the grid out of the layout and does not delete it, so it can go into
    // the new row with the photo box. The grid takes the spare width, as the box has a fixed size.
    outer->removeWidget(View1);
    auto *body = new QHBoxLayout;
    body->addWidget(View1, 1);
    cxImage1 = new QLabel(this);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setFixedSize(240, 240);
    cxImage1->setAlignment(Qt::AlignCenter);
    cxImage1->setFrameShape(QFrame::Box);
    body->addWidget(cxImage1, 0, Qt::AlignTop);
    outer->addLayout(body, 1);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { showPhoto(record); });

    finishSetup();
    ProBTN->setObjectName(QStringLiteral("SeatchBTN"));
    // The photo workbook is the maintenance login's alone.
    ExcelBTN = new QPushButton(QStringLiteral("ExcelD"), this);
    ExcelBTN->setObjectName(QStringLiteral("ExcelBTN"));
    // Placed relative to the search button, so it stays next to it if items are added to the bar
    // earlier.
    bar()->insertWidget(bar()->indexOf(ProBTN) + 1, ExcelBTN);
    ExcelBTN->setVisible(Rights::isMaintenanceLogin());
    connect(ExcelBTN, &QPushButton::clicked, this, [this] { ExcelBTNClick(); });
    // The entry is found by its exact text; if the grid words it differently, the loop changes
    // nothing.
    for (QAction *a : View1->tableView()->actions())
        if (a->text() == QStringLiteral("Grid초기화"))
            a->setText(QStringLiteral("그리드초기화"));
}

void TTR1033F::ProBTNClick()
{
    // The search begins: the last one's rows and photo go, so a refused or failed search
    // shows, prints and exports nothing of it.
    closeResult();
    cxImage1->clear();
    Props::TFilter f;
    // A period typed into is read whole or refused, never left out unseen.
    for (const QList<QComboBox *> &boxes : {QList<QComboBox *>{ac_year, ac_mnth, ac_year2, ac_mnth2},
                                            QList<QComboBox *>{ac_onyy, ac_onmm, ac_ofyy, ac_ofmm}}) {
        // One filled box of the four is enough to require a readable period; four blank boxes mean
        // no limit from that period.
        const bool typed = std::any_of(boxes.begin(), boxes.end(), [](QComboBox *b) { return !b->currentText().trimmed().isEmpty(); });
        if (typed && !TypedPeriod::read(boxes[0]->currentText(), boxes[1]->currentText(), boxes[2]->currentText(),
                                        boxes[3]->currentText()))
            return refuseSearch(TypedPeriod::refusal(), boxes[0], false);
    }
    if (!TR1033::filter(ac_year->currentText(), ac_mnth->currentText(), ac_year2->currentText(), ac_mnth2->currentText(),
                        ac_onyy->currentText(), ac_onmm->currentText(), ac_ofyy->currentText(), ac_ofmm->currentText(),
                        ac_clcd2->text(), &f))
        return refuseSearch(QStringLiteral("조회조건이 없습니다."), nullptr, false);
    QSqlQuery q = Props::List(f);
    showQuery(q);
    // The enlarged photo stays blank until a row of the new result is clicked.
    cxImage1->clear();
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회 조건의 데이터가 없습니다."), QStringLiteral("안내메시지"));
}

void TTR1033F::PrintReport()
{
    if (!isOpen()) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요"));
        return;
    }
    Props::Print(TReportDataSet::fromGrid(*View1), this);
}

void TTR1033F::showPhoto(int record)
{
    cxImage1->clear();
    if (record < 0 || record >= View1->rowCount())
        return;
    // The photo's key is year and month joined, such as "2016" and "10" to "201610", followed by
    // the item number. The picture is delivered into cxImage1 itself, which is why it is read back
    // from the label below.
    TPublicFUNC::Get_image_value(QStringLiteral("jsopum"),
                                 View1->value(record, QStringLiteral("YEAR_")).toString() + View1->value(record, QStringLiteral("MNTH")).toString(),
                                 View1->value(record, QStringLiteral("ILNO")).toString(), QString(), cxImage1);
    // Enlarged to the box, its proportions kept.
    const QPixmap photo = cxImage1->pixmap();
    // contentsRect leaves out the frame. A photo of 800 by 400 fills the width and half the
    // height, and a small one is scaled up. With no photo the box stays empty.
    if (!photo.isNull())
        cxImage1->setPixmap(photo.scaled(cxImage1->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Builds the sheet as the grid looks now: visible columns in their displayed order and records in
// their displayed order. The caller owns the workbook. A picture that can't be inserted ends the
// whole export with an exception, which ExcelBTNClick catches.
std::unique_ptr<TWorkbook> TTR1033F::photoWorkbook()
{
    auto book = std::make_unique<TWorkbook>();
    TWorksheet *ws = book->activeSheet();
    QList<int> shown;
    for (int c : View1->columnOrder())
        if (View1->column(c).visible)
            shown << c;
    for (int i = 0; i < shown.size(); ++i)
        ws->setText(1, i + 1, View1->column(shown[i]).caption);
    // Without a visible column the range would run from column 1 to column 0, so formatting and
    // fitting are both skipped.
    if (!shown.isEmpty()) {
        TCellFormat silver;
        silver.fillColor = QColor(0xC0, 0xC0, 0xC0);
        ws->format(TCellRange{1, 1, 1, int(shown.size())}, silver);
    }
    QList<int> rows;
    // recordAt turns a display position into a record number, so sorting in the grid carries over
    // to the sheet.
    for (int p = 0; p < View1->recordCount(); ++p)
        rows << View1->recordAt(p);
    for (int r = 0; r < rows.size(); ++r) {
        // Sheet rows count from 1 and row 1 holds the captions, so the first record goes to row 2.
        const int sheetRow = r + 2;
        for (int i = 0; i < shown.size(); ++i) {
            const TGridColumn &col = View1->column(shown[i]);
            if (col.field != kTr1033Photo) {
                // Cells receive the text as the grid displays it, amounts included, with carriage
                // returns taken out.
                ws->setText(sheetRow, i + 1, View1->displayText(rows[r], shown[i]).remove(QLatin1Char('\r')));
                continue;
            }
            // The photo as the grid holds it (read with the row); a row without one stays empty.
            const QByteArray photo = View1->value(rows[r], kTr1033Photo).toByteArray();
            // Decoded only to test the bytes and learn the size; the original bytes are what goes
            // into the sheet.
            const QImage img = QImage::fromData(photo);
            if (img.isNull())
                continue;
            // Fits the picture into a square of 60 pixels: 300 by 200 becomes 60 by 40, and 100 by
            // 200 becomes 30 by 60.
            const QSize size = img.size().scaled(kTr1033PhotoPx, kTr1033PhotoPx, Qt::KeepAspectRatio);
            // Row heights are in points, 0.75 to a pixel at 96 dpi: 60 pixels make 45 points, and
            // 2 more leave a margin, 47 in all.
            ws->setRowHeight(sheetRow, kTr1033PhotoPx * 0.75 + 2);
            if (!ws->insertPicture(sheetRow, i + 1, photo, size.width(), size.height(), nullptr, 1, 1))
                throw std::runtime_error("picture");
        }
    }
    // Done last, when the texts that decide the widths are in place.
    if (!shown.isEmpty())
        ws->autoFitColumns(1, int(shown.size()));
    return book;
}

void TTR1033F::ExcelBTNClick()
{
    // Both ways out restore the cursor exactly once, and the failing one does so before the
    // warning opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        std::unique_ptr<TWorkbook> book = photoWorkbook();
        QString error;
        // A false result is turned into an exception, so a failed build and a failed opening end
        // in the same handler.
        if (!book->show(QStringLiteral("소품현황"), &error))
            throw std::runtime_error(error.toStdString());
        QApplication::restoreOverrideCursor();
    } catch (const std::exception &) {
        QApplication::restoreOverrideCursor();
        TfrmRs::Warning(QStringLiteral("Excel Down 실패"));
    }
}
