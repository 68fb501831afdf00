/*
 * Runs the Excel upload pop-up as button steps that build on one another: read a worksheet into
 * memory and preview it, check it, write it. The check and the write get the rows in m_sheet; the
 * grid just shows them, and m_open tells whether they are loaded. Which template, check and write
 * apply follows from the kind text that the opening screen left in the shared TLoad object. The
 * text in the result box links the last two steps: the write goes on when it reads OK, and loading
 * a sheet empties it.
 */
#include "master/upload/SRExcelUpP.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFuncExcel.h"
#include "core/PublicFuncGrid.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/excel/SheetReader.h"
#include "core/grid/Grid.h"
#include "master/upload/UploadPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TSRExcelUpF);

namespace {

const char *const kCaption = "Excel Up Load(SRExcelUpF)";
const char *const kGroupCaption = "Excel Open - Excel File의 Field 수,Type등은 사전에 약속된 형태 이여야 합니다";
const char *const kNote = "※ 미리보기 된 아래  Grid에  빈 Row가 보이면  엑셀 원본에서  빈 란 만큼  삭제 처리 후 실행 하세요";
const char *const kRunning = "Excel 데이터를 처리 하고 있습니다.!!";

ExcelUpload::TFileChooserSlot s_fileChooser;

// Delivers waiting events so that the progress window can repaint during work that blocks this
// thread. It may also run clicks and window closing, which is why ProcessBtnClick() disables the
// form and looks the progress window up anew after pumping.
void pump() { QCoreApplication::processEvents(); }

} // namespace

void TSRExcelUpF::setFileChooser(FileChooser chooser) { s_fileChooser.set(std::move(chooser)); }

TSRExcelUpF::TSRExcelUpF(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    // The opening screen has to fill this shared object before it constructs the pop-up: the kind
    // and the code are copied from it here, once.
    const TLoad &load = TLoad::GetObj();
    setProperty("Hint", load.ReturnForm); // kept; nothing is answered
    setProperty("Tag", load.INTP1);

    // Over the main window's page area; its own size when no page area is known.
    const TPublicVar &pv = PublicVar();
    if (pv.WorkAreaWidth > 0 && pv.WorkAreaHeight > 0)
        setGeometry(pv.WorkAreaLeft, pv.WorkAreaTop, pv.WorkAreaWidth, pv.WorkAreaHeight);
    else
        resize(1008, 730);

    // The widgets get the form or the group as parent, so Qt deletes them with the form and the
    // destructor has nothing to free.
    group = new QGroupBox(QString::fromUtf8(kGroupCaption), this);
    auto *g = new QGridLayout(group);
    g->addWidget(new QLabel(QStringLiteral(" Sheet명"), group), 0, 0);
    ac_fname = new QComboBox(group);
    ac_fname->setEditable(true);
    ac_fname->setInsertPolicy(QComboBox::NoInsert);
    ac_fname->setMinimumWidth(160);
    g->addWidget(ac_fname, 0, 1);
    OpenBtn = new QPushButton(QStringLiteral("File Open"), group);
    g->addWidget(OpenBtn, 0, 2);
    ac_path = new QLineEdit(group);
    g->addWidget(ac_path, 0, 3, 1, 4);
    viewBtn = new QPushButton(QStringLiteral("Excel 미리보기"), group);
    g->addWidget(viewBtn, 0, 7);

    g->addWidget(new QLabel(QStringLiteral("적용프로그램"), group), 1, 0);
    CB_exec = new QComboBox(group);
    // Locked because the kind belongs to the opening screen. currentKind() looks the text up at
    // each step, so a changed text would switch the check and write rules under a sheet already
    // loaded.
    CB_exec->setEnabled(false);
    g->addWidget(CB_exec, 1, 1);
    InspBtn = new QPushButton(QStringLiteral("데이터 검사"), group);
    g->addWidget(InspBtn, 1, 2);
    auto *resultRow = new QHBoxLayout;
    resultRow->addWidget(new QLabel(QStringLiteral("검사결과"), group));
    Insp_Resule = new QLineEdit(group);
    Insp_Resule->setReadOnly(true);
    Insp_Resule->setMaximumWidth(60);
    resultRow->addWidget(Insp_Resule);
    ProcessBtn = new QPushButton(QStringLiteral("서버적용"), group);
    resultRow->addWidget(ProcessBtn);
    ac_kitacode = new QLineEdit(group);
    ac_kitacode->setEnabled(false);
    ac_kitacode->setMaximumWidth(80);
    resultRow->addWidget(ac_kitacode);
    resultRow->addStretch(1);
    g->addLayout(resultRow, 1, 3, 1, 4);
    CloseBtn = new QPushButton(QStringLiteral("종료"), group);
    g->addWidget(CloseBtn, 1, 7);
    cxLabel1 = new QLabel(QString::fromUtf8(kNote), group);
    cxLabel1->setStyleSheet(QStringLiteral("color: grey;"));
    g->addWidget(cxLabel1, 2, 0, 1, 8);
    g->setColumnStretch(3, 1);

    View1 = new TGridView(this);
    QTableView *tv = View1->tableView();
    // Editing is off because the check and the write take m_sheet; a value changed in the grid
    // would not reach them.
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->verticalHeader()->setVisible(true); // the row indicator
    tv->verticalHeader()->setDefaultSectionSize(23);
    tv->horizontalHeader()->setFixedHeight(25);
    tv->horizontalHeader()->setSectionsClickable(false); // no sorting
    tv->horizontalHeader()->setSectionsMovable(false);
    Memo1 = new QPlainTextEdit(this);

    auto *v = new QVBoxLayout(this);
    v->addWidget(group);
    v->addWidget(View1, 3);
    v->addWidget(Memo1, 1);

    View1->setObjectName(QStringLiteral("View1"));
    try {
        TPublicFUNC_Grid::GetIniGRid(QStringLiteral("TSRExcelUpF"), View1);
    } catch (const std::exception &) {
        // A layout file that cannot be read leaves the designed layout; the pop-up still works.
    }

    ac_kitacode->clear();
    CB_exec->addItem(load.STRP1);
    CB_exec->setCurrentIndex(0);
    Insp_Resule->clear();
    ac_kitacode->setText(load.STRP2);

    connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenBtnClick(); });
    connect(viewBtn, &QPushButton::clicked, this, [this] { viewBtnClick(); });
    connect(InspBtn, &QPushButton::clicked, this, [this] { InspBtnClick(); });
    connect(ProcessBtn, &QPushButton::clicked, this, [this] { ProcessBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    // Both objects are watched: in an editable combo box, clicks and keys in the text part go to
    // the inner line edit, those on the arrow to the combo box itself.
    ac_fname->installEventFilter(this);
    if (ac_fname->lineEdit())
        ac_fname->lineEdit()->installEventFilter(this);
}

TSRExcelUpF::~TSRExcelUpF() = default;

void TSRExcelUpF::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"BTNREFRESH") {
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
        return;
    }
    TMsgForm::ReceiveMsg(code, params);
}

void TSRExcelUpF::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    ac_fname->setFocus();
}

bool TSRExcelUpF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_fname || watched == ac_fname->lineEdit()) {
        // The press still reaches the box after the sheet is closed, so the list opens as usual.
        // Enter, by contrast, is consumed below once it has moved the focus.
        if (event->type() == QEvent::MouseButtonPress)
            closeSheet(); // a following preview reads the sheet anew
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

const TUploadKindInfo *TSRExcelUpF::currentKind() const { return ExcelUpload::kind(CB_exec->currentText()); }

void TSRExcelUpF::closeSheet()
{
    // Flag, rows and grid are reset together; viewBtnClick() goes by the flag alone, so a flag
    // left true would keep stale rows on screen.
    m_open = false;
    m_sheet = TUploadSheet();
    View1->clear();
}

void TSRExcelUpF::OpenBtnClick()
{
    // The old sheet goes before the dialog opens, so it is gone even when the dialog is cancelled.
    // If a sheet name still stands in the box, openFile() answers true then, and the preview is
    // read again from the path already there.
    closeSheet();
    if (ExcelUpload::openFile(this, s_fileChooser.get(), ac_fname, ac_path))
        viewBtnClick();
}

// Fills m_sheet but leaves m_open to viewBtnClick(), so a failure on the way keeps the form closed
// for checking.
bool TSRExcelUpF::OpenSheet()
{
    QString name, path;
    if (!ExcelUpload::sheetToRead(ac_fname, ac_path, name, path)) {
        m_previewState = QStringLiteral("NO");
        return false;
    }
    if (!TPublicFUNC_Excel::Set_OLEDBEngin_Down())
        return false;
    if (TFmRuning *run = TFmRuning::current())
        run->close();
    pump();
    m_previewState.clear();
    m_previewSheet = name;
    // An OK belongs to the rows it was given for; without this line a newly read sheet could be
    // written unchecked.
    Insp_Resule->clear();

    TSheetData data;
    QString error;
    if (!TSheetReader::read(path, name, data, &error)) {
        m_previewState = QStringLiteral("NO");
        TfrmRs::Info(QStringLiteral("Excel 미리보기 실패 .\r\r") + error);
        return false;
    }
    // The kind's template row and heading cell steer how the raw cells are parsed; an unknown kind
    // falls back to the defaults of fromSheet().
    const TUploadKindInfo *k = currentKind();
    m_sheet = k ? TUploadSheet::fromSheet(data, k->templateRow, k->headingCell) : TUploadSheet::fromSheet(data);
    return true;
}

void TSRExcelUpF::viewBtnClick()
{
    if (m_open)
        return;
    if (!OpenSheet())
        return;
    ExcelUpload::showSheet(View1, m_sheet);
    m_open = true;
}

void TSRExcelUpF::InspBtnClick()
{
    if (!ExcelUpload::readyToCheck(m_open, m_sheet.count()))
        return;
    const TUploadKindInfo *k = currentKind();
    if (!k || !k->check) {
        ProcessBtn->setFocus();
        return;
    }
    Memo1->clear();
    // Override cursors stack in Qt, so this one needs exactly one restore on either way out. The
    // catch branch restores before its message box, or the box would show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TUploadCheck res;
    try {
        res = k->check(m_sheet, TUploadContext::current(ac_kitacode->text().trimmed()));
    } catch (const std::exception &e) {
        // A value the database cannot even compare (longer than its column) ends the check.
        QApplication::restoreOverrideCursor();
        const QString error = dynamic_cast<const TDbError *>(&e) ? static_cast<const TDbError &>(e).message
                                                                  : QString::fromStdString(e.what());
        Memo1->appendPlainText(QStringLiteral("Error : ") + error);
        Insp_Resule->setText(QStringLiteral("NO"));
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + error);
        return;
    }
    QApplication::restoreOverrideCursor();
    for (const QString &line : res.memo)
        Memo1->appendPlainText(line);
    // ProcessBtnClick() compares this text with OK; the failed check above sets NO and so blocks
    // the write.
    Insp_Resule->setText(res.result());
    if (!res.message.isEmpty())
        TfrmRs::Info(res.message);
    // The first row becomes current again.
    if (m_sheet.count())
        View1->setFocusedRecord(0);
}

void TSRExcelUpF::ProcessBtnClick()
{
    if (Insp_Resule->text() != u"OK") {
        TfrmRs::Info(QStringLiteral("검사결과가 [OK] 이어야 다음 진행을 할 수 있습니다."));
        return;
    }
    const TUploadKindInfo *k = currentKind();
    if (!TfrmRs::Question(QStringLiteral("현재 미리보기 된  ") + QString::number(m_sheet.count()) + QStringLiteral("건을 ") +
                          CB_exec->currentText() + QStringLiteral(" 관련으로 업로드 하시겠습니까 ?")))
        return;
    if (!k || !k->write)
        return;

    TFmRuning *run = TFmRuning::open();
    run->setStage(QString::fromUtf8(kRunning));
    run->setProgress(0);
    pump();
    setEnabled(false); // nothing is pressed again while the rows are written
    const bool fromOne = k->progressFromOne;
    // With fromOne the current row counts as finished: index 0 of 4 gives 25 and index 3 gives
    // 100, otherwise 0 and 75. Integer division drops the fraction, and a count of 0 gives 0
    // instead of a division by zero.
    auto progress = [fromOne](int index, int count) {
        if (TFmRuning *r = TFmRuning::current())
            r->setProgress(count ? ((fromOne ? index + 1 : index) * 100) / count : 0);
        pump();
    };
    const TUploadResult res = k->write(m_sheet, TUploadContext::current(ac_kitacode->text().trimmed()), progress);
    if (TFmRuning *r = TFmRuning::current())
        r->close();
    setEnabled(true);
    pump();

    if (!res.ok) {
        // Every row of the run was undone; the check result and the sheet stay.
        for (const QString &line : res.memo)
            Memo1->appendPlainText(line);
        TfrmRs::Error(res.message);
        return;
    }
    // Emptied after a successful write, so the same rows need a new check before they can be sent
    // again.
    Insp_Resule->clear();
    if (k->keepsSheet) {
        TfrmRs::Info(QStringLiteral(" 성공!! "));
        return;
    }
    TfrmRs::DevMsg(QStringLiteral("Up Load 되었습니다"), QStringLiteral("안내메시지"));
    closeSheet();
}

void TSRExcelUpF::CloseBtnClick() { close(); }
