/*
 * Builds the screen frame around one RepSheet::TSheet: sheet name, path, month and rep company
 * fields above a grid. A chosen file leads to preview(); readSheet() turns the name and path into
 * m_sheet and sets m_open, and showSheet() draws the grid from that same m_sheet. closeSheet()
 * clears the two together, so m_open is true only while a successfully read sheet is held.
 * showResult() reports a refused write and moves the focus back to the month when the refusal
 * names it.
 */
#include "media/broadcast/RepSheetFrame.h"

#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/SheetReader.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/lookups/SRrscdP.h"
#include "master/upload/UploadPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Held at file scope, so one chooser set through setFileChooser() serves every frame.
ExcelUpload::TFileChooserSlot s_fileChooser;

} // namespace

void TRepSheetFrame::setFileChooser(FileChooser chooser) { s_fileChooser.set(std::move(chooser)); }

// Delivers the waiting events, user input included, so slots of this form can run before the call
// returns; a caller in the middle of a run must allow for that.
void TRepSheetFrame::pump() { QCoreApplication::processEvents(); }

TRepSheetFrame::TRepSheetFrame(const QString &caption, const QString &groupCaption, const QString &runCaption,
                               QWidget *parent)
    : TMsgForm(parent)
{
    setWindowTitle(caption);
    group = new QGroupBox(groupCaption, this);
    m_fields = new QGridLayout(group);
    QGridLayout *g = m_fields;
    g->addWidget(new QLabel(QStringLiteral(" Sheet명"), group), 0, 0);
    ac_fname = new QComboBox(group);
    ac_fname->setObjectName("ac_fname");
    ac_fname->setEditable(true);
    // Without NoInsert, Enter on a typed sheet name would add it to the list of names.
    ac_fname->setInsertPolicy(QComboBox::NoInsert);
    ac_fname->setMinimumWidth(160);
    g->addWidget(ac_fname, 0, 1);
    OpenBtn = new QPushButton(QStringLiteral("File Open"), group);
    g->addWidget(OpenBtn, 0, 2);
    ac_path = new QLineEdit(group);
    ac_path->setObjectName("ac_path");
    g->addWidget(ac_path, 0, 3, 1, 3);
    viewBtn = new QPushButton(QStringLiteral("Excel 미리보기"), group);
    g->addWidget(viewBtn, 0, 6);
    checkBtn = new QPushButton(QStringLiteral("Excel 검사"), group);
    g->addWidget(checkBtn, 0, 7);
    runBtn = new QPushButton(runCaption, group);
    g->addWidget(runBtn, 0, 8);

    g->addWidget(new QLabel(QStringLiteral("적용년월"), group), 1, 0);
    ac_yymm = new QLineEdit(group);
    ac_yymm->setObjectName("ac_yymm");
    ac_yymm->setInputMask(QStringLiteral("0000-00"));
    ac_yymm->setMaximumWidth(80);
    g->addWidget(ac_yymm, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("랩사"), group), 1, 2);
    auto *rep = new QHBoxLayout;
    ac_rscd = new QLineEdit(group);
    ac_rscd->setObjectName("ac_rscd");
    ac_rscd->setMaxLength(4);
    ac_rscd->setMaximumWidth(60);
    ac_rsnm = new QLineEdit(group);
    ac_rsnm->setObjectName("ac_rsnm");
    ac_rsnm->setReadOnly(true);
    rep->addWidget(ac_rscd);
    rep->addWidget(ac_rsnm);
    g->addLayout(rep, 1, 3);
    g->setColumnStretch(5, 1);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    QTableView *tv = View1->tableView();
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->verticalHeader()->setVisible(true);
    tv->horizontalHeader()->setSectionsClickable(false);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(group);
    v->addWidget(View1, 1);

    connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenBtnClick(); });
    connect(viewBtn, &QPushButton::clicked, this, [this] { preview(); });
    // The combo box and its inner line edit receive separate events, so both are watched; a press
    // on the arrow reaches the first, a click in the text the second.
    for (QObject *o : {static_cast<QObject *>(ac_fname), static_cast<QObject *>(ac_fname->lineEdit()),
                       static_cast<QObject *>(ac_yymm)})
        o->installEventFilter(this);
    Keys::enter(ac_fname, [this] { focusNextChild(); });
    Keys::enter(ac_yymm, [this] { focusNextChild(); });
    Keys::enter(ac_rscd, [this] { rscdEnter(); });
}

TRepSheetFrame::~TRepSheetFrame() = default;

void TRepSheetFrame::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 0, 0, 0);
        return;
    }
    // The rep company code and name arrive here as a message and fill both fields without another
    // lookup.
    if (code == QLatin1String("VRSCD0")) {
        ac_rscd->setText(params.Values(QStringLiteral("RSCD")));
        ac_rsnm->setText(params.Values(QStringLiteral("RSNM")));
        return;
    }
    TMsgForm::ReceiveMsg(code, params);
}

void TRepSheetFrame::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    ac_fname->setFocus();
}

bool TRepSheetFrame::eventFilter(QObject *watched, QEvent *event)
{
    const bool isName = watched == ac_fname || watched == ac_fname->lineEdit();
    if (isName && event->type() == QEvent::MouseButtonPress)
        closeSheet(); // a following preview reads the sheet anew
    if (isName && event->type() == QEvent::FocusIn)
        THelp::HangulOnEnter(ac_fname);
    // With the mask "0000-00" an untouched field has the text "-", so only then is the current
    // month filled in; a partly typed "2024-" stays as it is.
    if (watched == ac_yymm && event->type() == QEvent::FocusIn && ac_yymm->text() == QLatin1String("-"))
        ac_yymm->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    return TMsgForm::eventFilter(watched, event);
}

// An empty code opens the selection form; a typed one is looked up by Get_rsnm(), whose result is
// read from the shared CodeRet, code at 1 and name at 2, and so must be taken right after the
// call.
void TRepSheetFrame::rscdEnter()
{
    const QString code = ac_rscd->text().trimmed();
    if (code.isEmpty()) {
        TLoad::GetObj().MDForm(formClassOf<TSRrscdF>(), className(), 0);
    } else {
        TPublicFUNC::Get_rsnm(code);
        const TPublicVar &v = PublicVar();
        ac_rscd->setText(v.CodeRet[1]);
        ac_rsnm->setText(v.CodeRet[2]);
    }
    runBtn->setFocus();
}

void TRepSheetFrame::closeSheet()
{
    m_open = false;
    m_sheet = RepSheet::TSheet();
}

// The old sheet is dropped before the dialog opens, so cancelling it leaves no sheet held.
void TRepSheetFrame::OpenBtnClick()
{
    resetState();
    closeSheet();
    QString file;
    if (ExcelUpload::openFile(this, s_fileChooser.get(), ac_fname, ac_path, &file) && !file.isEmpty())
        preview();
}

bool TRepSheetFrame::readSheet(const QString &failurePrefix)
{
    QString name, path;
    if (!ExcelUpload::sheetToRead(ac_fname, ac_path, name, path))
        return false;
    QString error;
    // Read into a local first, so m_sheet never holds a half-read sheet. A failed read also drops
    // the earlier sheet, while a false from sheetToRead() above leaves it in place.
    RepSheet::TSheet s;
    if (!RepSheet::readSheet(path, name, s, &error)) {
        closeSheet();
        TfrmRs::Info(failurePrefix + error);
        return false;
    }
    m_sheet = std::move(s);
    m_open = true;
    return true;
}

void TRepSheetFrame::showSheet(const std::function<int(int pos, int columns)> &width, bool centreHeaders)
{
    ExcelUpload::showGrid(
        View1, m_sheet.headers, m_sheet.columns, m_sheet.count(),
        [this](int row, int pos) { return m_sheet.rows.at(row).value(pos); }, width);
    if (centreHeaders)
        View1->tableView()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    if (m_sheet.count())
        View1->setFocusedRecord(0);
}

// displayText() keeps the mask's blanks, so an empty month comes out as "    -  " where text()
// would give "-"; the receiver must expect those spaces.
QString TRepSheetFrame::monthField() const { return ac_yymm->displayText(); }

void TRepSheetFrame::showResult(const TWriteResult &r)
{
    // Any outcome other than Refused passes without a message here.
    if (r.outcome != TWriteOutcome::Refused)
        return;
    TfrmRs::Info(r.message);
    if (r.focus == QLatin1String("ac_yymm"))
        ac_yymm->setFocus();
}
