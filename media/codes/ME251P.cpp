/*
 * Runs the screen for media codes: a search side with a grid, and an entry side that inserts or
 * updates one code. Changes in the search fields go to OpenList(), a click in the grid goes
 * through LoadRow() into the entry fields, and the frame's buttons arrive as messages in
 * ReceiveMsg(). The mode text decides whether SaveCode() inserts or updates, m_open tells whether
 * the grid holds a search result, and m_quiet keeps the name field from starting searches while
 * code fills it. The last search is remembered so that the list can be read again after a delete.
 * Database errors are caught here in the handlers that call the media code functions directly, and
 * shown as warnings.
 */
#include "media/codes/ME251P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/upload/ExcelUploadCodes.h"
#include "master/lookups/SR301P.h"
#include "master/upload/SRExcelUpP.h"
#include "master/lookups/SRclcdP.h"
#include "media/codes/MediaCodes.h"
#include "media/MediaRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME251F);

using namespace ClientUi;
using namespace MediaCodes;

namespace {
// The leading digit carries meaning: LoadRow() reads it to decide whether the print kinds show.
// The whole text is handed to the search and to the free-code finder.
const QStringList kKinds = {"1.TV", "2.Radio", "3.CATV", "4.신문", "5.잡지", "6.인터넷", "7.옥외", "8.기타", "9.기타"};
// Shown as labels beside the entry fields; nothing in this screen's own code tests a typed code
// against them.
const char *const kConvention[] = {"TV     코드     [1~]로 시작   ", "Radio 코드     [2~]로 시작   ",
                                   "CATV 코드     [3~]로 시작   ",   "신문   코드     [4~]로 시작   ",
                                   "잡지   코드     [5~]로 시작   ", "인터넷코드     [6~]로 시작   ",
                                   "옥외   코드     [7~]로 시작   ", "기타   코드     [8,9~]로 시작   "};
} // namespace

// The order matters: setMode() writes to the group box and the code field that buildUi() creates,
// and the grid layout is loaded once the columns are there.
TME251F::TME251F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("매체코드관리(ME251F)"));
    buildUi();
    setMode(ClientLogic::kModeInsert);
    TPublicFUNC::LoadGridLayouts(this, {View1});
}

// The grid is a child widget and still exists in this destructor body, so its layout can be read
// here.
TME251F::~TME251F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

void TME251F::buildUi()
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *left = new QVBoxLayout;
    auto *sg = new QGridLayout;
    ac_meku = combo(this, "ac_meku", kKinds, 1);
    // Starting without a choice lets the first entry, "1.TV", count as a change when it is picked.
    // With it preselected, picking it would send no signal and no search would run.
    ac_meku->setCurrentIndex(-1);
    ac_meku->setPlaceholderText(QStringLiteral("선택"));
    ac_sernm = edit(this, "ac_sernm", 40, 0, 1);
    ac_sercd = edit(this, "ac_sercd", 5, 0, 1);
    Scb1 = check(this, "Scb1", QStringLiteral("코드순"), 1);
    Scb2 = check(this, "Scb2", QStringLiteral("매체명순"), 1);
    cxButton1 = new QPushButton(QStringLiteral("부가처리"), this);
    auto *menu = new QMenu(cxButton1);
    connect(menu->addAction(QStringLiteral("빈번호찾기")), &QAction::triggered, this, &TME251F::FindFreeCode);
    cxButton1->setMenu(menu);
    row(sg, 0, QStringLiteral("매체구분"), {ac_meku, cxButton1});
    row(sg, 1, QStringLiteral("매체명"), {ac_sernm});
    row(sg, 2, QStringLiteral("코드"), {ac_sercd, Scb1, Scb2});
    left->addLayout(sg);
    View1 = new TGridView(this);
    View1->setObjectName("View1");
    TGridColumn tick = TGridColumn::tick();
    tick.footerFormat = QStringLiteral(",###");
    TGridColumn code = TGridColumn::text("MECD", "코드", 60);
    code.footer = TGridSummary::Count;
    code.footerFormat = QStringLiteral("###,###");
    // Hidden columns that carry the English name and the print kind with the list, so LoadRow()
    // can fill the entry fields without another query. They have to remain in the column list.
    TGridColumn en = TGridColumn::text("ENNM", "ENNM", 80), jk = TGridColumn::text("JRKU", "JRKU", 30),
                jc = TGridColumn::text("JRCD", "JRCD", 30);
    en.visible = jk.visible = jc.visible = false;
    View1->setColumns({tick, code, TGridColumn::text("MENM", "매체명", 180), TGridColumn::text("MSCD", "매체사", 60),
                       TGridColumn::text("MSNM", "매체사명", 150), en, jk, jc, TGridColumn::text("USE1", "사용", 40)});
    left->addWidget(View1, 1);
    outer->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    Group3 = new QGroupBox(this);
    auto *g = new QGridLayout(Group3);
    ac_mecd = edit(Group3, "ac_mecd", 5);
    ac_stat = check(Group3, "ac_stat", QStringLiteral("사용중지"));
    ac_menm = edit(Group3, "ac_menm", 40);
    ac_enme = edit(Group3, "ac_enme", 40);
    ac_mscd = edit(Group3, "ac_mscd", 5);
    ac_msnm = edit(Group3, "ac_msnm", 40);
    printKindGroup = new QGroupBox(QStringLiteral("매체종류"), Group3);
    auto *pk = new QHBoxLayout(printKindGroup);
    ac_news = check(printKindGroup, "ac_news", QStringLiteral("신문"));
    ac_maga = check(printKindGroup, "ac_maga", QStringLiteral("잡지"));
    ac_jgrr = combo(printKindGroup, "ac_jgrr", {}, 1, true);
    pk->addWidget(ac_news);
    pk->addWidget(ac_maga);
    pk->addWidget(ac_jgrr, 1);
    // Stays hidden until LoadRow() finds a newspaper or magazine kind in the search box.
    printKindGroup->hide();
    int r = 0;
    row(g, r++, QStringLiteral("매체코드"), {ac_mecd, ac_stat});
    row(g, r++, QStringLiteral("매 체  명"), {ac_menm});
    row(g, r++, QStringLiteral(" 매체영문명"), {ac_enme});
    row(g, r++, QStringLiteral(" 매체사코드"), {ac_mscd, ac_msnm});
    g->addWidget(printKindGroup, r++, 0, 1, 2);
    right->addWidget(Group3);
    for (const char *c : kConvention)
        right->addWidget(new QLabel(QString::fromUtf8(c), this));
    right->addStretch();
    outer->addLayout(right, 2);

    // Clearing a search field must not start a search, so empty texts are passed over here and in
    // the two fields below.
    connect(ac_meku, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            OpenList(QStringLiteral("ME"), t);
    });
    connect(ac_sernm, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            OpenList(QStringLiteral("CH"), t);
    });
    connect(ac_sercd, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            OpenList(QStringLiteral("CC"), t);
    });
    // Ticking one order clears the other and lists at once. Unticking does nothing, so both boxes
    // can be off while the list stays as it is.
    connect(Scb1, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        const QSignalBlocker b(Scb2);
        Scb2->setChecked(false);
        OpenList(QStringLiteral("CD"));
    });
    connect(Scb2, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        const QSignalBlocker b(Scb1);
        Scb1->setChecked(false);
        OpenList(QStringLiteral("CM"));
    });
    // Similar names show while a new name is typed, before a second code is made for them.
    connect(ac_menm, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty() && !m_quiet)
            OpenList(QStringLiteral("CH"), t);
    });
    // The two kinds exclude each other but may both be off, as for a medium that is not print.
    // Unticking triggers nothing further, so the two handlers do not call each other in a circle.
    connect(ac_news, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            ac_maga->setChecked(false);
    });
    connect(ac_maga, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            ac_news->setChecked(false);
    });
    // A click in the tick column only marks the row for deletion and leaves the entry fields
    // alone.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (col != View1->tickColumn())
            LoadRow(record);
    });
    ac_jgrr->installEventFilter(this);
    for (QWidget *w : QList<QWidget *>{ac_meku, ac_mecd, ac_menm, ac_enme, ac_msnm, ac_jgrr})
        Keys::enter(w);
    Keys::lists({ac_meku, ac_jgrr});
    // A named media company leads to the print kinds when they show, else to the save button.
    Keys::enter(ac_mscd, [this] {
        // An empty code opens the client look-up; the VCLCD0 message in ReceiveMsg() fills the
        // same two fields. A typed code gets its name directly. Errors are caught inside the
        // handler because Qt does not support exceptions passing through its event loop.
        try {
            const QString code = ac_mscd->text().trimmed();
            if (code.isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 0, QStringLiteral("B"));
            else
                ac_msnm->setText(TPublicFUNC::Get_clnm(code));
        } catch (const TDbError &e) {
            TfrmRs::Warning(e.message);
        }
        // Without a name the focus stays here, so an unknown company code does not lead on to the
        // save.
        if (ac_msnm->text().isEmpty())
            return;
        if (printKindGroup->isVisible())
            ac_news->setFocus();
        else
            Keys::saveButton(this).run();
    });
}

// In update mode the code is locked, because it says which record is meant; a changed code would
// no longer point at the loaded one.
void TME251F::setMode(const QString &mode)
{
    m_mode = mode;
    Group3->setTitle(mode);
    ac_mecd->setEnabled(mode != ClientLogic::kModeUpdate);
}

// Fills the kind list when the box gets the focus, so it follows the newspaper or magazine tick of
// that moment. The event is passed on afterwards, so the box still reacts to the focus.
bool TME251F::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_jgrr && event->type() == QEvent::FocusIn)
        fillKindItems();
    return TMsgForm::eventFilter(watched, event);
}

// With neither kind ticked, newspaper is ticked first, and SaveCode() will pass that tick on.
// Newspapers read their kinds under "08", magazines under "10".
void TME251F::fillKindItems()
{
    if (!ac_news->isChecked() && !ac_maga->isChecked())
        ac_news->setChecked(true);
    // Clearing and refilling the box also replaces its edit text, so the text is kept here and put
    // back at the end. If reading fails, the list is empty but the text survives.
    const QString keep = ac_jgrr->currentText();
    const QSignalBlocker b(ac_jgrr);
    ac_jgrr->clear();
    try {
        ac_jgrr->addItems(printKindItems(ac_news->isChecked() ? QStringLiteral("08") : QStringLiteral("10")));
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
    ac_jgrr->setEditText(keep.isEmpty() ? ac_jgrr->itemText(0) : keep);
}

// The mode tells listMediaCodes() which search to run, and the text is its search value. The grid
// is filled inside TGridView::search, whose answer becomes m_open.
void TME251F::OpenList(const QString &mode, const QString &text)
{
    // Reset first, so that a search that leaves by an exception does not count as open.
    m_open = false;
    m_open = TGridView::search({View1}, [&] {
        QSqlQuery q = listMediaCodes(mode, text);
        View1->loadQuery(q);
    });
    // "ST" is the list shown after a save and is not remembered. A delete after it therefore goes
    // back to the user's own last search; before any search that is "CD", the code order.
    if (m_open && mode != QLatin1String("ST")) {
        m_lastMode = mode;
        m_lastText = text;
    }
}

void TME251F::LoadRow(int record)
{
    setMode(ClientLogic::kModeUpdate);
    // Setting the name below would otherwise start a name search and refill the grid, and the
    // values still to be read by this record number would come from another list.
    m_quiet = true;
    TPublicFUNC::FormClear(className(), 0);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    ac_mecd->setText(v("MECD"));
    ac_menm->setText(v("MENM"));
    ac_mscd->setText(v("MSCD"));
    ac_msnm->setText(v("MSNM"));
    ac_enme->setText(v("ENNM"));
    // A value other than "N" or "M" leaves both kinds off, and ShowKindName() then clears the kind
    // box.
    ac_news->setChecked(v("JRKU") == QLatin1String("N"));
    ac_maga->setChecked(v("JRKU") == QLatin1String("M"));
    ac_jgrr->setEditText(v("JRCD"));
    // Must follow the two ticks and the bare code, since it reads all three.
    ShowKindName();
    ac_stat->setChecked(v("USE1") == QLatin1String("No"));
    // The kind is taken from the search box, not from the row: "4.신문" gives "4" and shows the
    // print kinds, while an empty box hides them.
    const QString k = ac_meku->currentText().left(1);
    printKindGroup->setVisible(k == QLatin1String("4") || k == QLatin1String("5"));
    m_quiet = false;
}

// Expects the bare code in the box and appends its name, so a code "01" becomes "01 : " and the
// name. A second call on that text would append the name again.
void TME251F::ShowKindName()
{
    const QString code = ac_jgrr->currentText().left(2).trimmed();
    if (!ac_news->isChecked() && !ac_maga->isChecked()) {
        ac_jgrr->setEditText(QString());
        return;
    }
    if (code.isEmpty())
        return;
    try {
        const QString name = printKindName(ac_news->isChecked() ? QStringLiteral("08") : QStringLiteral("10"), code);
        ac_jgrr->setEditText(ac_jgrr->currentText() + QStringLiteral(" : ") + name);
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
}

// Hands the fields over as they stand, the kind box with its appended name included. After a save
// the form goes back to insert mode and clears just the code, so the other fields remain for a
// next, similar entry.
void TME251F::SaveCode()
{
    TMediaCodeEntry e;
    e.mode = m_mode;
    e.mecd = ac_mecd->text();
    e.menm = ac_menm->text();
    e.enme = ac_enme->text();
    e.mscd = ac_mscd->text();
    e.jgrr = ac_jgrr->currentText();
    e.news = ac_news->isChecked();
    e.maga = ac_maga->isChecked();
    e.stat = ac_stat->isChecked();
    m_quiet = true;
    TWriteResult r;
    try {
        r = saveMediaCode(e);
    } catch (const TDbError &err) {
        TfrmRs::Warning(err.message);
        m_quiet = false;
        return;
    }
    m_quiet = false;
    if (r.outcome == TWriteOutcome::Refused) {
        TfrmRs::Info(r.message);
        // The refusal names a field by its object name, so the names given in buildUi() must match
        // those that saveMediaCode() answers with.
        if (auto *w = findChild<QWidget *>(r.focus))
            w->setFocus();
    }
    if (!r.done())
        return;
    // Insert mode comes before the focus call at the end: after an update the code field is still
    // disabled, and a disabled field cannot take the focus.
    setMode(ClientLogic::kModeInsert);
    OpenList(QStringLiteral("ST"));
    // The code is trimmed for the look-up in the grid, since the entry holds it as typed.
    View1->locateAndFocus({"MECD"}, {e.mecd.trimmed()});
    ac_mecd->clear();
    ac_mecd->setFocus();
}

// Collects the ticked codes and passes the question as a function, so deleteMediaCodes() decides
// when to ask. An outcome that is neither refused nor done ends without a message and leaves the
// list and its ticks as they are.
void TME251F::DeleteTicked()
{
    QStringList codes;
    for (int rec : View1->tickedRecords())
        codes << View1->value(rec, "MECD").toString();
    TWriteResult r;
    try {
        r = deleteMediaCodes(codes, [](const QString &q) { return TfrmRs::Question(q); });
    } catch (const TDbError &err) {
        TfrmRs::Warning(err.message);
        return;
    }
    if (r.outcome == TWriteOutcome::Refused)
        TfrmRs::Info(r.message);
    if (r.done())
        OpenList(m_lastMode, m_lastText);
}

void TME251F::WriteUploadTemplate()
{
    ExcelUpload::showTemplate(ExcelUpload::WriteMediaCodeTemplate(), QStringLiteral("매체코드 UpLoad 양식"));
}

void TME251F::OpenUpload()
{
    // The upload writes media codes: it needs the save right on this screen.
    if (!MediaRecord::screenRight(className(), 1))
        return;
    TLoad::GetObj().MDForm(formClassOf<TSRExcelUpF>(), className(), QStringLiteral("5.매체코드"));
}

void TME251F::FindFreeCode()
{
    TLoad::GetObj().MDForm(formClassOf<TSR301F>(), className(), ac_meku->currentText());
}

// Buttons of the frame and answers of look-up windows arrive here by name; an unknown name is
// ignored.
void TME251F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 0, 1);
    } else if (code == QLatin1String("ADD")) {
        // Only the code is cleared, so a loaded record can serve as the pattern for a new one.
        setMode(ClientLogic::kModeInsert);
        ac_mecd->clear();
    } else if (code == QLatin1String("SAVE")) {
        SaveCode();
    } else if (code == QLatin1String("CANCEL")) {
        // Emptying the grid also closes the list, so the Excel export asks for a new search
        // instead of writing an empty sheet. Both field groups are cleared, entry (0) and search
        // (1).
        View1->clear();
        m_open = false;
        m_quiet = true;
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 1);
        m_quiet = false;
    } else if (code == QLatin1String("DELETE")) {
        DeleteTicked();
    } else if (code == QLatin1String("MANY_EXCEL")) {
        // NUM selects the Excel action: 1 exports the list, 2 shows the upload template, 3 opens
        // the upload. Only the export needs an open list.
        switch (params.GetIntegers("NUM")) {
        case 1:
            if (m_open)
                TPublicFUNC::Excel_GridDown(View1, QStringLiteral("매체조회현황"), QString());
            else
                TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요"));
            break;
        case 2:
            WriteUploadTemplate();
            break;
        case 3:
            OpenUpload();
            break;
        default:
            break;
        }
    } else if (code == QLatin1String("VCLCD0")) {
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("MSGMEMO")) {
        ac_mecd->setText(params.Values("GETMEMO"));
    }
}
