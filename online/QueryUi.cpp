/*
 * Builds the shared parts of the query screens and moves data between their widgets and the core.
 * periodCombos makes the boxes that fillEmptyPeriod and readPeriod later work on through the same
 * TPeriod of plain pointers. An Excel export starts in excelDown, which checks and asks first and
 * only then calls make; excelWorkbook can serve there, and it takes its result from the shared
 * PublicVar.
 */
#include "online/QueryUi.h"

#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/LevelReport.h"
#include "core/report/Report.h"
#include "online/OnlineUi.h"
#include "online/PersonFields.h"
#include "core/entry/PeriodBoxes.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace QueryUi {

TFrame frame(QWidget *form)
{
    TFrame f;
    auto *outer = new QHBoxLayout(form);
    f.split = new QSplitter(Qt::Horizontal, form);
    outer->addWidget(f.split);
    f.left = new QGroupBox(QStringLiteral("조회부분"), f.split);
    f.leftColumn = new QVBoxLayout(f.left);
    f.searchGrid = new QGridLayout;
    f.leftColumn->addLayout(f.searchGrid);
    return f;
}

TPeriod periodCombos(QWidget *parent, int tag)
{
    TPeriod p{OnlineUi::combo(parent, "ac_styy", {}, tag), OnlineUi::combo(parent, "ac_stmm", {}, tag),
              OnlineUi::combo(parent, "ac_enyy", {}, tag), OnlineUi::combo(parent, "ac_enmm", {}, tag)};
    for (QComboBox *m : {p.startMonth, p.endMonth}) {
        m->addItems({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"});
        // Filling an empty combo makes its first item current, so without this the months would
        // start at "01" instead of open.
        m->setCurrentIndex(-1);
    }
    PeriodBoxes::limit(p.startYear, p.startMonth);
    PeriodBoxes::limit(p.endYear, p.endMonth);
    return p;
}

std::optional<std::pair<QString, QString>> readPeriod(const TPeriod &p)
{
    const auto from = PeriodBoxes::read(p.startYear, p.startMonth), to = PeriodBoxes::read(p.endYear, p.endMonth);
    if (!from || !to)
        return std::nullopt;
    return std::pair{TypedPeriod::key(*from), TypedPeriod::key(*to)};
}

void fillEmptyPeriod(const TPeriod &p)
{
    // Each box is filled on its own: a typed start year 2023 stays while an empty start month
    // becomes, in March, "03", the two-digit form of the list.
    const QString year = QString::number(QDate::currentDate().year()), month = QDate::currentDate().toString(QStringLiteral("MM"));
    for (QComboBox *y : {p.startYear, p.endYear})
        if (y->currentText().isEmpty())
            y->setCurrentText(year);
    for (QComboBox *m : {p.startMonth, p.endMonth})
        if (m->currentText().isEmpty())
            m->setCurrentText(month);
}

void showRows(TGridView *view, const LevelReport::TTable &table)
{
    std::vector<TGridRow> rows(table.rows.begin(), table.rows.end());
    view->clear();
    view->setRows(std::move(rows));
}

TGridColumn countedText(const QString &field, const QString &caption, int width)
{
    TGridColumn c = TGridColumn::text(field, caption, width);
    c.footer = TGridSummary::Count;
    return c;
}

void ownerColumns(TGridView *view, const QString &code, const QString &name, const QString &nameCaption)
{
    view->setColumns({countedText(code, code, 60), TGridColumn::text(name, nameCaption, 160), TGridColumn::number("CNT", "CNT", "#,##0", 50)});
}

void onRowClick(TGridView *view, QObject *context, std::function<void(int record)> fn)
{
    // context bounds the connection: once that object is destroyed fn is no longer called, so what
    // fn captures from it is not used too late.
    QObject::connect(view, &TGridView::cellClicked, context, [view, fn = std::move(fn)](int rec, int col) {
        if (col != view->tickColumn())
            fn(rec);
    });
}

void reloadKinds(QComboBox *combo, const QString &group, bool firstWhenEmpty)
{
    // Read before clear, which would lose the text.
    const QString keep = combo->currentText();
    combo->clear();
    // Splitting an empty answer would still give one empty item, so it is tested first; "a\rb"
    // gives the two items "a" and "b".
    const QString items = TOnline::Get_ON_kubn_Result(group);
    if (!items.isEmpty())
        combo->addItems(items.split(QLatin1Char('\r')));
    if (!keep.isEmpty())
        combo->setCurrentText(keep);
    else if (firstWhenEmpty && combo->count() > 0)
        combo->setCurrentIndex(0);
}

void takePerson(const TPersonFields &person, const TValueList &params)
{
    // setText does not emit textEdited, so filling the name does not set off the clearing that
    // clearOnEdit ties to typing.
    person.aenm->setText(params.Values("SANM"));
    person.aesb->setText(params.Values("SABN"));
    person.tmcd->setText(params.Values("TMCD"));
    person.tmnm->setText(params.Values("TMNM"));
    person.bncd->setText(params.Values("BNCD"));
}

std::shared_ptr<TWorkbook> excelWorkbook(const TReportDataSet &rows, const QStringList &captions, const QString &title)
{
    TPublicVar &pv = PublicVar();
    // Excel_Down reports through PublicVar, so both the flag and the workbook are tested before
    // the captions are written.
    TPublicFUNC::Excel_Down(rows);
    if (!pv.ExcelDownOK || !pv.ExcelApp)
        return {};
    TPublicFUNC::Excel_Down_Captions(captions, title);
    return pv.ExcelApp;
}

void excelDown(bool listed, const std::function<std::shared_ptr<TWorkbook>()> &make, const QString &name)
{
    if (!listed) {
        TfrmRs::Info(QStringLiteral("관련 데이터를 먼저 조회 해 주세요."));
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("현 Data를 Excel로 내리시겠습니까?")))
        return;
    std::shared_ptr<TWorkbook> book;
    // make runs inside read; a false result or an empty book ends the export before show.
    if (!OnlineUi::read([&] { book = make(); }) || !book)
        return;
    QString error;
    if (!book->show(name, &error))
        TfrmRs::Error(error);
}

} // namespace QueryUi
