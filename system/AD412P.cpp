/*
 * Lets the logged-in employee put together a personal menu. A click in View1 loads a screen for
 * adding, a click in View2 loads an existing entry for changing, and both go through take(), which
 * also switches the mode. The mode has no field of its own: it is the title of EntryGroup, and
 * SaveEntry reads it back to choose between insert and update. Reading starts at the first show,
 * not in the constructor. The toolbar drives saving, deleting and clearing through ReceiveMsg.
 */
#include "system/AD412P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "system/RightsViews.h"
#include "system/SystemUi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD412F);

namespace {
// These words are both the caption of EntryGroup and the mode value that SaveEntry compares, and
// they open its success message. A title set to another text would be treated as an update.
const QString kAd412Insert = QStringLiteral("입력");
const QString kAd412Update = QStringLiteral("수정");
// Six toolbar flags counted from 0: SaveEntry asks for index 1, DeleteEntries for index 3. The
// BtnShow call in ReceiveMsg repeats the values and must match.
const std::vector<int> kAd412Buttons = {1, 1, 0, 1, 0, 0};
} // namespace

TAD412F::TAD412F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("My menu 추가(AD412F)"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    ac_sabn = SystemUi::lineEdit(this, "ac_sabn", true);
    ac_name = SystemUi::lineEdit(this, "ac_name", true);
    ac_tmcd = SystemUi::lineEdit(this, "ac_tmcd", true);
    ac_tmnm = SystemUi::lineEdit(this, "ac_tmnm", true);
    ac_tmcd->setMaximumWidth(60);
    top->addWidget(new QLabel(QStringLiteral("사번"), this));
    top->addWidget(ac_sabn);
    top->addWidget(new QLabel(QStringLiteral("성명"), this));
    top->addWidget(ac_name);
    top->addWidget(new QLabel(QStringLiteral("팀명"), this));
    top->addWidget(ac_tmcd);
    top->addWidget(ac_tmnm);
    top->addStretch(1);
    root->addLayout(top);

    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);
    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns({TGridColumn::text(QStringLiteral("FMNM"), QStringLiteral("폼이름"), 80),
                       TGridColumn::text(QStringLiteral("TITL"), QStringLiteral("타이틀"), 200),
                       TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("구분"), 60), TGridColumn::hidden(QStringLiteral("KUBN"))});
    body->addWidget(View1, 3);

    auto *right = new QVBoxLayout;
    body->addLayout(right, 4);
    EntryGroup = new QGroupBox(kAd412Insert, this);
    auto *eg = new QGridLayout(EntryGroup);
    ac_fmnm = SystemUi::lineEdit(EntryGroup, "ac_fmnm", true);
    ac_kubn = SystemUi::lineEdit(EntryGroup, "ac_kubn", true);
    ac_titl = SystemUi::lineEdit(EntryGroup, "ac_titl", false, 50);
    ac_kubn->setMaximumWidth(40);
    eg->addWidget(new QLabel(QStringLiteral("폼이름"), EntryGroup), 0, 0);
    eg->addWidget(ac_fmnm, 0, 1);
    eg->addWidget(ac_kubn, 0, 2);
    eg->addWidget(new QLabel(QStringLiteral("타이틀"), EntryGroup), 1, 0);
    eg->addWidget(ac_titl, 1, 1, 1, 2);
    eg->addWidget(new QLabel(QStringLiteral("(My menu에 보여질 내용)"), EntryGroup), 1, 3);
    right->addWidget(EntryGroup);
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    // The hidden KUBN is needed: take() copies it into the entry, and ReloadEntries finds a row by
    // FMNM and KUBN together.
    View2->setColumns({TGridColumn::tick(), TGridColumn::text(QStringLiteral("FMNM"), QStringLiteral("폼 이름"), 80),
                       TGridColumn::text(QStringLiteral("TITL"), QStringLiteral("타이틀"), 200),
                       TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("구분"), 60), TGridColumn::hidden(QStringLiteral("TKEY")),
                       TGridColumn::hidden(QStringLiteral("SABN")), TGridColumn::hidden(QStringLiteral("KUBN"))});
    right->addWidget(View2, 1);

    Keys::chain({ac_fmnm, ac_kubn, ac_titl}, Keys::saveButton(this));
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { ScreenClick(record); });
    connect(View2, &TGridView::cellClicked, this, [this](int record, int) { EntryClick(record); });

    // Only the screen list keeps its layout; both offer "Grid초기화".
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
}

TAD412F::~TAD412F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

// Fills the employee boxes from the session and makes the first reads, once in the life of the
// form.
void TAD412F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Without the two tests, each further show would reload the grids and lose the
    // user's place in them.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    const TPublicVar &pv = PublicVar();
    ac_sabn->setText(pv.SessionSabn);
    ac_name->setText(pv.SessionUserName);
    ac_tmcd->setText(pv.SessionTmcd);
    ac_tmnm->setText(pv.SessionTmnm);
    ReloadScreens();
    ReloadEntries();
}

QString TAD412F::mode() const { return EntryGroup->title(); }

void TAD412F::ReloadScreens()
{
    SystemUi::guardedRead({View1}, [this] {
        QSqlQuery q = RightsViews::myMenuCandidates(RightsViews::TViewer::current());
        const TGridUpdate held(View1);
        View1->loadQuery(q);
    });
}

// Given a screen name, it moves to that entry after the load; with the defaults it just reloads.
// The search clears the filter because a filtered grid could hide the row just saved.
void TAD412F::ReloadEntries(const QString &fmnm, const QString &kubn)
{
    SystemUi::guardedRead({View2}, [&] {
        QSqlQuery q = RightsViews::myMenuEntries(PublicVar().SessionSabn);
        const TGridUpdate held(View2);
        View2->loadQuery(q);
        if (fmnm.isEmpty())
            return;
        SystemUi::locateClearingFilter(View2, {QStringLiteral("FMNM"), QStringLiteral("KUBN")}, {fmnm, kubn});
    });
}

// Loads a row for editing and sets the mode in the same step, so the title matches the grid the
// row came from. The caption is selected so that typing replaces it.
void TAD412F::take(const TGridView *view, int record, const QString &mode)
{
    if (record < 0)
        return;
    EntryGroup->setTitle(mode);
    ac_fmnm->setText(view->value(record, QStringLiteral("FMNM")).toString().trimmed());
    ac_kubn->setText(view->value(record, QStringLiteral("KUBN")).toString().trimmed());
    ac_titl->setText(view->value(record, QStringLiteral("TITL")).toString().trimmed());
    ac_titl->setFocus();
    ac_titl->selectAll();
}

void TAD412F::ScreenClick(int record) { take(View1, record, kAd412Insert); }
void TAD412F::EntryClick(int record) { take(View2, record, kAd412Update); }

void TAD412F::clearEntry(const QString &mode)
{
    EntryGroup->setTitle(mode);
    ac_fmnm->clear();
    ac_kubn->clear();
    ac_titl->clear();
}

bool TAD412F::toolbarAllows(int flagIndex) const
{
    return SystemUi::buttonAllowedOrTell(QStringLiteral("AD412F"), kAd412Buttons, flagIndex);
}

// Saves the entry in the boxes, inserting or updating according to the mode. Name and caption are
// required; a missing name gets no focus because its box is filled by a click, not by typing.
void TAD412F::SaveEntry()
{
    if (!toolbarAllows(1))
        return;
    const QString fmnm = ac_fmnm->text().trimmed(), kubn = ac_kubn->text().trimmed(), titl = ac_titl->text().trimmed();
    if (fmnm.isEmpty()) {
        TfrmRs::Info(QStringLiteral("폼 이름이 없습니다.!!"));
        return;
    }
    if (titl.isEmpty()) {
        TfrmRs::Info(QStringLiteral("타이틀이 없습니다.!!"));
        ac_titl->setFocus();
        return;
    }
    // The entries are always the logged-in employee's, whatever the boxes show.
    const QString sabn = PublicVar().SessionSabn;
    const QString m = mode();
    bool have = false;
    // The lookup is made for an insert alone, since an update expects its row to exist; in update
    // mode the && stops early and have stays false. A failed lookup returns here, so it is not
    // mistaken for "not in the menu yet".
    if (m == kAd412Insert && !SystemUi::guarded([&] { have = RightsViews::myMenuHas(sabn, kubn, fmnm); }))
        return;
    if (have) {
        TfrmRs::Info(RightsViews::msgAlreadyInMenu());
        return;
    }
    if (!runWrite([&](TWriteTx &tx) {
            if (m == kAd412Insert)
                RightsViews::insertMyMenu(tx, sabn, kubn, fmnm, titl);
            else
                RightsViews::updateMyMenu(tx, sabn, kubn, fmnm, titl);
        }))
        return;
    TfrmRs::Info(m + QStringLiteral(" 되었습니다"));
    ReloadEntries(fmnm, kubn);
    // Comes after the reload and returns the form to insert mode with empty boxes. A second press
    // of save then stops at the missing name and does not write the same entry again.
    clearEntry(kAd412Insert);
}

void TAD412F::DeleteEntries()
{
    if (!toolbarAllows(3))
        return;
    const auto screens = SystemUi::tickedScreensToDelete(View2, QStringLiteral("삭제할 Form 이름을 Check 해 주세요"),
                                                         QStringLiteral("선택된 Form 데이터 "));
    if (screens.empty())
        return;
    const QString sabn = PublicVar().SessionSabn;
    if (!runWrite([&](TWriteTx &tx) { RightsViews::deleteMyMenu(tx, sabn, screens); }))
        return;
    TfrmRs::Info(QStringLiteral("삭제 되었습니다."));
    // The position is taken before the reload replaces the rows and is used again if it still
    // exists. With 5 rows and row 4 focused, one deletion leaves 4 rows; 4 < 4 is false and the
    // focus is not set. Row 2 would be focused again.
    const int focused = View2->focusedRecord();
    ReloadEntries();
    if (focused >= 0 && focused < View2->rowCount())
        View2->setFocusedRecord(focused);
}

void TAD412F::ReceiveMsg(const QString &code, TValueList &params)
{
    Q_UNUSED(params)
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 0, 1, 0, 0);
    } else if (code == QLatin1String("ADD")) {
        clearEntry(kAd412Insert);
    } else if (code == QLatin1String("SAVE")) {
        SaveEntry();
    } else if (code == QLatin1String("DELETE")) {
        DeleteEntries();
    } else if (code == QLatin1String("CANCEL")) {
        // This empties the employee boxes too. Saving and deleting do not depend on them, since
        // both take the employee number from the session.
        for (QLineEdit *e : {ac_sabn, ac_name, ac_tmcd, ac_tmnm, ac_fmnm, ac_kubn, ac_titl})
            e->clear();
    }
}
