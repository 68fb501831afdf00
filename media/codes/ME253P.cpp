/*
 * Edits short code lists that share one grid, with a tab page of code and name for each kind in
 * otherKinds(). The tab picks the kind, OpenKind() reads its rows, a grid click loads one for
 * change, and the messages ADD, SAVE and DELETE drive the writes through MediaCodes. m_mode
 * decides whether a save inserts or updates, and it has to stay in step with m_row, which watches
 * the code boxes. The tab index is the common key to otherKinds(), m_code and m_name.
 */
#include "media/codes/ME253P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "media/codes/MediaCodes.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME253F);

using namespace ClientUi;
using namespace MediaCodes;

TME253F::TME253F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("기타코드관리(ME253F)"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    Group1 = new QGroupBox(this);
    auto *gl = new QVBoxLayout(Group1);
    SelectPanel = new QTabWidget(Group1);
    SelectPanel->setObjectName("SelectPanel");
    for (const TOtherKind &k : otherKinds()) {
        auto *page = new QWidget(SelectPanel);
        auto *g = new QGridLayout(page);
        // The kind's own code builds the object names: kind "01" gives ac_01cd and ac_01nm.
        QLineEdit *cd = edit(page, "ac_" + k.kubn + "cd", k.codeMax);
        QLineEdit *nm = edit(page, "ac_" + k.kubn + "nm", k.codeMax == 0 ? 0 : 40);
        row(g, 0, QStringLiteral("코드"), {cd});
        row(g, 1, k.nameCaption, {nm});
        g->setRowStretch(2, 1);
        // The rate page has no key handling of its own.
        // The code leads to the name, the name to the main window's save button.
        if (k.codeMax != 0) {
            Keys::enter(cd, nm);
            Keys::enter(nm, Keys::saveButton(this));
        }
        // Appended in the order of otherKinds(), so tab 0 is entry 0 in the kinds and in both
        // lists. A page added outside this loop would shift them apart.
        m_code << cd;
        m_name << nm;
        SelectPanel->addTab(page, k.caption);
    }
    gl->addWidget(SelectPanel);
    outer->addWidget(Group1);
    View1 = new TGridView(this);
    View1->setObjectName("View1");
    TGridColumn tick = TGridColumn::tick();
    tick.footerFormat = QStringLiteral(",###");
    TGridColumn key = TGridColumn::text("TKEY", "TKEY", 60), kubn = TGridColumn::text("KUBN", "구분", 40);
    // KUBN is hidden but must stay a column: the click check, the delete and the search for the
    // saved row read it.
    key.visible = kubn.visible = false;
    View1->setColumns({tick, key, kubn, TGridColumn::text("CODE", "코드", 60), TGridColumn::text("NAME", "이름", 200)});
    outer->addWidget(View1, 1);
    m_row = new TLoadedKey(this);
    QList<QWidget *> codes;
    for (QLineEdit *e : std::as_const(m_code))
        codes << e;
    m_row->watch(codes);
    connect(m_row, &TLoadedKey::dropped, this, [this] { setMode(ClientLogic::kModeInsert); });
    connect(SelectPanel, &QTabWidget::currentChanged, this, [this] { setMode(ClientLogic::kModeInsert); });
    setMode(ClientLogic::kModeInsert);
    TPublicFUNC::LoadGridLayouts(this, {View1});

    // Connected after the pages are added, so building the tabs reads no list. It runs after the
    // connection above, so the mode is back to insert before the fields are cleared.
    connect(SelectPanel, &QTabWidget::currentChanged, this, [this](int tab) {
        TPublicFUNC::FormClear(className(), 0);
        OpenKind(otherKinds().at(tab).kubn);
    });
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (col != View1->tickColumn())
            View1CellClick(record);
    });
    // The first page is already current, so this emits no change signal, and the first list has to
    // be opened by hand.
    SelectPanel->setCurrentIndex(0);
    OpenKind(otherKinds().first().kubn);
    m_code.first()->setFocus();
}

// The grid is a child widget, deleted later by the QWidget destructor, so it still exists here.
TME253F::~TME253F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

QLineEdit *TME253F::codeField(int tab) const { return m_code.value(tab); }
QLineEdit *TME253F::nameField(int tab) const { return m_name.value(tab); }

void TME253F::setMode(const QString &mode)
{
    m_mode = mode;
    Group1->setTitle(mode);
    // A loaded key belongs to update mode alone; leaving that mode forgets it.
    if (m_row && mode != ClientLogic::kModeUpdate)
        m_row->clear();
}

void TME253F::OpenKind(const QString &kubn)
{
    TGridView::search({View1}, [&] {
        QSqlQuery q = listKind(kubn);
        View1->loadQuery(q);
    });
}

void TME253F::ClearTabFields()
{
    const int tab = SelectPanel->currentIndex();
    codeField(tab)->clear();
    nameField(tab)->clear();
}

void TME253F::View1CellClick(int record)
{
    // Insert mode first drops the key of the row loaded before. If the row is of another kind than
    // the tab, the method stops here with the fields untouched.
    setMode(ClientLogic::kModeInsert);
    const int tab = SelectPanel->currentIndex();
    if (View1->value(record, "KUBN").toString() != otherKinds().at(tab).kubn) {
        TfrmRs::Info(QStringLiteral("조회된 내용과 선택된 Page Tab이 일치 하지 않습니다."));
        return;
    }
    codeField(tab)->setText(View1->value(record, "CODE").toString());
    nameField(tab)->setText(View1->value(record, "NAME").toString());
    // The order matters: load() comes after the boxes are filled, so the key is taken with the new
    // row's code in place.
    setMode(ClientLogic::kModeUpdate);
    m_row->load();
}

void TME253F::SaveEntry()
{
    const int tab = SelectPanel->currentIndex();
    const TOtherKind &kind = otherKinds().at(tab);
    const QString code = codeField(tab)->text().trimmed();
    TWriteResult r;
    try {
        r = saveOtherCode(m_mode, kind, code, nameField(tab)->text());
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
        return;
    }
    if (r.outcome == TWriteOutcome::Refused)
        TfrmRs::Info(r.message);
    if (!r.done())
        return;
    OpenKind(kind.kubn);
    // An active filter can hide the row just saved: with a filter on code 10, a new code 25 is not
    // found. Only then is the filter cleared and the search repeated.
    if (!View1->locateAndFocus({"KUBN", "CODE"}, {kind.kubn, code}) && View1->isFiltered()) {
        View1->clearFilter();
        View1->locateAndFocus({"KUBN", "CODE"}, {kind.kubn, code});
    }
    codeField(tab)->setFocus();
    codeField(tab)->selectAll();
}

void TME253F::DeleteTicked()
{
    const TOtherKind &kind = otherKinds().at(SelectPanel->currentIndex());
    // Each row carries its own KUBN from the grid, next to the kind of the current tab, and the
    // pairs are copied before OpenKind() replaces the records.
    QList<QPair<QString, QString>> rows;
    for (int rec : View1->tickedRecords())
        rows << qMakePair(View1->value(rec, "KUBN").toString(), View1->value(rec, "CODE").toString());
    TWriteResult r;
    try {
        r = deleteOtherCodes(kind, rows, [](const QString &q) { return TfrmRs::Question(q); });
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
        return;
    }
    if (r.outcome == TWriteOutcome::Refused)
        TfrmRs::Info(r.message);
    if (r.done())
        OpenKind(kind.kubn);
}

void TME253F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 0, 1, 0, 0);
    } else if (code == QLatin1String("ADD")) {
        // The mode changes before the code box is emptied, so the loaded key is already gone when
        // its text changes.
        setMode(ClientLogic::kModeInsert);
        ClearTabFields();
        codeField(SelectPanel->currentIndex())->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveEntry();
    } else if (code == QLatin1String("DELETE")) {
        DeleteTicked();
    }
}
