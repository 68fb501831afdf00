/*
 * Gives employees their menu rights per module and their rights on single screens, and applies or
 * removes screen rights for many employees at once. A click in the staff list sets the employee in
 * m_sabn and loads their rights grid and menu boxes; a click on a screen or on an existing right
 * then fills the screen fields and the right boxes, from which the buttons work. The operator read
 * at opening shapes the window, while the write buttons read the operator afresh. Questions are
 * asked before a write begins, and the writes for one employee's menu, screen or group rights read
 * the receiver again inside the transaction.
 */
#include "system/AD403P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/run/BulkRun.h"
#include "system/PermissionGroups.h"
#include "system/ScreenRegistry.h"
#include "system/StaffList.h"
#include "system/SystemUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD403F);

using namespace SystemRights;

namespace {

// These arrays run in parallel: one index stands for the same module in captions, object names,
// refusals, CB_vis, CB_man and the visible and manages flags of a holder. Reordering one of them
// means reordering all.
const char *const kAd403VisCaption[8] = {"제작", "매체", "경비", "코드", "인사", "회계", "온라인", "버스광고"};
const char *const kAd403VisName[8] = {"CB_tra", "CB_med", "CB_cst", "CB_cod", "CB_per", "CB_fin", "CB_onl", "CB_bus"};
const char *const kAd403ManName[8] = {"CB_trm", "CB_mem", "CB_csm", "CB_Com", "CB_pem", "CB_fim", "CB_onm", "CB_bum"};
// A manager's refusal of a module box, after their name.
const char *const kAd403NotModuleManager[8] = {
    "님은 제작관리자가 아니므로 컨트롤 할 수 없습니다 !!", "님은 매체관리자가 아니므로 컨트롤 할 수 없습니다 !!",
    "님은 경비관리자가 아니므로 컨트롤 할 수 없습니다 !!", "님은 코드관리자가 아니므로 컨트롤 할 수 없습니다 !!",
    "님은 인사관리자가 아니므로 컨트롤 할 수 없습니다 !!", "님은 회계관리자가 아니므로 컨트롤 할 수 없습니다 !!",
    "님은 온라인관리자가 아니므로 컨트롤 할 수 없습니다 !!", "님은 버스광고관리자가 아니므로 컨트롤 할 수 없습니다 !!",
};
// A ticked manager box needs its module box; the online pair is not tested.
const char *const kAd403PairMissing[8] = {
    "제작관리자에 Check하면 제작에도 체크 해야 합니다.",   "매체관리자에 Check하면 매체에도 체크 해야 합니다.",
    "경비관리자에 Check하면 경비에도 체크 해야 합니다.",   "코드관리자에 Check하면 코드에도 체크 해야 합니다.",
    "인사관리자에 Check하면 인사에도 체크 해야 합니다.",   "회계관리자에 Check하면 회계에도 체크 해야 합니다.",
    nullptr,                                               "버스광고관리자에 Check하면 버스광고에도 체크 해야 합니다.",
};

const QString kAd403NoEmployee = QStringLiteral("사원번호가 없습니다. 왼편 인사조회 Grid에서 클릭 해 주세요 !!");
const QString kAd403NoEmployeeMenu = QStringLiteral("사원번호가 없습니다. 왼편 인사Grid에서 클릭 해 주세요 !!");
const QString kAd403NoScreen = QStringLiteral("폼 이름이 없습니다. 왼편 폼조회 Grid에서 클릭 해 주세요 !!");
const QString kAd403NoRowToUpdate = QStringLiteral("권한을 수정할 직원의 자료가 없습니다.");

// A right is stored as "*". A null, a blank or any other text reads as not granted.
bool ad403Star(const QVariant &v) { return v.toString().trimmed() == QLatin1String("*"); }

QLineEdit *ad403ReadOnly(QWidget *parent, const char *name, int width)
{
    QLineEdit *e = SystemUi::lineEdit(parent, name, true);
    e->setMaximumWidth(width);
    return e;
}

} // namespace

TAD403F::TAD403F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("권한관리(AD403F)"));
    // Must come before the widgets are built, because the module list of the screen search is made
    // from this operator.
    m_op = TGrantOperator::current();

    auto *root = new QHBoxLayout(this);
    auto *staffBox = new QGroupBox(QStringLiteral("인사조회"), this);
    auto *staffLay = new QVBoxLayout(staffBox);
    staff = new TStaffList(StaffList::TExtra::Rights, staffBox);
    staffLay->addWidget(staff);
    staffBox->setMaximumWidth(380);
    root->addWidget(staffBox, 2);

    auto *right = new QVBoxLayout;
    root->addLayout(right, 5);

    // 직원정보
    auto *empBox = new QGroupBox(QStringLiteral("직원정보"), this);
    auto *empLay = new QHBoxLayout(empBox);
    ac_sabn = ad403ReadOnly(empBox, "ac_sabn", 80);
    ac_name = ad403ReadOnly(empBox, "ac_name", 100);
    ac_tmcd = ad403ReadOnly(empBox, "ac_tmcd", 50);
    ac_tmnm = ad403ReadOnly(empBox, "ac_tmnm", 140);
    ac_jicw = ad403ReadOnly(empBox, "ac_jicw", 80);
    empLay->addWidget(new QLabel(QStringLiteral("사번"), empBox));
    empLay->addWidget(ac_sabn);
    empLay->addWidget(new QLabel(QStringLiteral("성명"), empBox));
    empLay->addWidget(ac_name);
    empLay->addWidget(new QLabel(QStringLiteral("팀  명"), empBox));
    empLay->addWidget(ac_tmcd);
    empLay->addWidget(ac_tmnm);
    empLay->addWidget(new QLabel(QStringLiteral("직위"), empBox));
    empLay->addWidget(ac_jicw);
    empLay->addStretch(1);
    right->addWidget(empBox);

    // 메뉴권한
    auto *menuBox = new QGroupBox(QStringLiteral("메뉴권한"), this);
    auto *menuLay = new QGridLayout(menuBox);
    CB_all = new QCheckBox(QStringLiteral("총관리자"), menuBox);
    CB_all->setObjectName(QStringLiteral("CB_all"));
    menuLay->addWidget(CB_all, 0, 0, 2, 1);
    // Module i takes column 1 + i, the visibility box in row 0 and the manager box under it in row
    // 1. Module 7 ends in column 8, which leaves column 9 for CB_can and 10 for the button, both
    // spanning the two rows.
    for (int i = 0; i < 8; ++i) {
        CB_vis[i] = new QCheckBox(QString::fromUtf8(kAd403VisCaption[i]), menuBox);
        CB_vis[i]->setObjectName(QString::fromLatin1(kAd403VisName[i]));
        CB_man[i] = new QCheckBox(QStringLiteral("관리자"), menuBox);
        CB_man[i]->setObjectName(QString::fromLatin1(kAd403ManName[i]));
        menuLay->addWidget(CB_vis[i], 0, 1 + i);
        menuLay->addWidget(CB_man[i], 1, 1 + i);
    }
    CB_can = new QCheckBox(QStringLiteral("사용불가"), menuBox);
    CB_can->setObjectName(QStringLiteral("CB_can"));
    menuLay->addWidget(CB_can, 0, 9, 2, 1);
    ExecMenu = new QPushButton(QStringLiteral("등록"), menuBox);
    ExecMenu->setObjectName(QStringLiteral("ExecMenu"));
    menuLay->addWidget(ExecMenu, 0, 10, 2, 1);
    right->addWidget(menuBox);

    auto *middle = new QHBoxLayout;
    right->addLayout(middle, 3);

    // 폼 조회
    auto *formsBox = new QGroupBox(QStringLiteral("폼 조회"), this);
    auto *formsLay = new QVBoxLayout(formsBox);
    auto *formsBar = new QHBoxLayout;
    Sfmku = new QComboBox(formsBox);
    Sfmku->setObjectName(QStringLiteral("Sfmku"));
    Sfmku->addItems(grantableModules(m_op));
    // An operator without any module gets an empty list and no selection; ReloadScreens then works
    // with an empty module code.
    Sfmku->setCurrentIndex(Sfmku->count() > 0 ? 0 : -1);
    Sfmnm = new QLineEdit(formsBox);
    Sfmnm->setObjectName(QStringLiteral("Sfmnm"));
    formsBar->addWidget(new QLabel(QStringLiteral("메뉴구분"), formsBox));
    formsBar->addWidget(Sfmku);
    formsBar->addWidget(new QLabel(QStringLiteral("폼타이틀"), formsBox));
    formsBar->addWidget(Sfmnm, 1);
    formsLay->addLayout(formsBar);
    View1 = new TGridView(formsBox);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns(SystemUi::screenColumns());
    formsLay->addWidget(View1, 1);
    middle->addWidget(formsBox, 1);

    // 폼 권한
    auto *rightBox = new QGroupBox(QStringLiteral("폼 권한"), this);
    auto *rightLay = new QGridLayout(rightBox);
    ac_fmnm = ad403ReadOnly(rightBox, "ac_fmnm", 100);
    ac_fmid = ad403ReadOnly(rightBox, "ac_fmid", 60);
    ac_kubn = ad403ReadOnly(rightBox, "ac_kubn", 30);
    ac_skil = ad403ReadOnly(rightBox, "ac_skil", 30);
    ac_titl = ad403ReadOnly(rightBox, "ac_titl", 400);
    rightLay->addWidget(new QLabel(QStringLiteral("폼명"), rightBox), 0, 0);
    rightLay->addWidget(ac_fmnm, 0, 1);
    rightLay->addWidget(new QLabel(QStringLiteral("폼 ID"), rightBox), 0, 2);
    rightLay->addWidget(ac_fmid, 0, 3);
    rightLay->addWidget(new QLabel(QStringLiteral("폼구분"), rightBox), 1, 0);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(ac_kubn);
    kindRow->addWidget(ac_skil);
    kindRow->addStretch(1);
    rightLay->addLayout(kindRow, 1, 1);
    rightLay->addWidget(new QLabel(QStringLiteral("타이틀"), rightBox), 2, 0);
    rightLay->addWidget(ac_titl, 2, 1, 1, 3);
    auto box = [rightBox](const char *name, const QString &caption) { return SystemUi::checkBox(rightBox, name, caption); };
    CB_Fall = box("CB_Fall", QStringLiteral("All"));
    CB_Fint = box("CB_Fint", QStringLiteral("입력,수정"));
    CB_Fmod = box("CB_Fmod", QStringLiteral("수정"));
    // Hidden because the box before it already stands for entry and change together. It is still
    // tied to the All box, but boxRight does not read it.
    CB_Fmod->hide();
    CB_Fdel = box("CB_Fdel", QStringLiteral("삭제"));
    CB_Fprt = box("CB_Fprt", QStringLiteral("출력"));
    CB_Fexc = box("CB_Fexc", QStringLiteral("Excel"));
    CB_Fcan = box("CB_Fcan", QStringLiteral("사용불가"));
    auto *boxes = new QHBoxLayout;
    for (QCheckBox *b : {CB_Fall, CB_Fint, CB_Fmod, CB_Fdel, CB_Fprt, CB_Fexc, CB_Fcan})
        boxes->addWidget(b);
    boxes->addStretch(1);
    rightLay->addLayout(boxes, 3, 0, 1, 4);
    auto button = [rightBox](const char *name, const QString &caption, const QString &hint = {}) {
        auto *b = new QPushButton(caption, rightBox);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        return b;
    };
    ExecForm = button("ExecForm", QStringLiteral("등록"));
    AllExec = button("AllExec", QStringLiteral("모두적용"), QStringLiteral("해당 폼의 권한이 있는 모든직원에 적용"));
    MenuExec = button("MenuExec", QStringLiteral("메뉴적용"),
                      QStringLiteral("해당 폼의 메뉴권한(제작,매체,인사등에 Check된)이 있는 직원 모두에게  적용"));
    DeleteAll = button("DeleteAll", QStringLiteral("모두삭제"), QStringLiteral("해당 폼의 권한을 모두 삭제함"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {ExecForm, AllExec, MenuExec, DeleteAll})
        buttons->addWidget(b);
    rightLay->addLayout(buttons, 4, 0, 1, 4);
    auto *groupRow = new QHBoxLayout;
    auto *groupLabel = new QLabel(QStringLiteral("그룹권한"), rightBox);
    ac_grop = new QComboBox(rightBox);
    ac_grop->setObjectName(QStringLiteral("ac_grop"));
    ac_grop->setEditable(true);
    ac_grop->setMinimumWidth(180);
    // The group list is read when the combo gets the focus, not at opening, so groups added
    // meanwhile appear. See eventFilter and FillGroups.
    ac_grop->installEventFilter(this);
    InsGRPBtn = button("InsGRPBtn", QStringLiteral("그룹등록"));
    groupRow->addWidget(groupLabel);
    groupRow->addWidget(ac_grop, 1);
    groupRow->addWidget(InsGRPBtn);
    rightLay->addLayout(groupRow, 5, 0, 1, 4);
    middle->addWidget(rightBox, 1);
    if (managerMode()) {
        // A module manager applies no groups: a group may reach modules they do not manage.
        groupLabel->hide();
        ac_grop->hide();
        InsGRPBtn->hide();
    }

    // 권한결과
    auto *resultBox = new QGroupBox(QStringLiteral("권한결과"), this);
    auto *resultLay = new QVBoxLayout(resultBox);
    View2 = new TGridView(resultBox);
    View2->setObjectName(QStringLiteral("View2"));
    TGridColumn name = TGridColumn::text(QStringLiteral("NAME"), QStringLiteral("성명"), 70);
    name.footer = TGridSummary::Count;
    QList<TGridColumn> rightCols = {TGridColumn::tick(), name, TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("구분"), 60),
                                    TGridColumn::text(QStringLiteral("FMNM"), QStringLiteral("폼이름"), 70),
                                    TGridColumn::text(QStringLiteral("TITL"), QStringLiteral("타이틀"), 180)};
    // The hidden columns are working data: takeScreen reads KUBN, FMID and SKIL from the clicked
    // row, and DeleteRights takes the employee from SABN. Removing one breaks those methods
    // without any visible change in the grid.
    rightCols << SystemUi::markColumns()
              << QList<TGridColumn>{TGridColumn::hidden(QStringLiteral("SABN")), TGridColumn::hidden(QStringLiteral("KUBN")),
                                    TGridColumn::hidden(QStringLiteral("FMID")), TGridColumn::hidden(QStringLiteral("SKIL"))}
              << SystemUi::rawFlagColumns();
    View2->setColumns(rightCols);
    resultLay->addWidget(View2);
    right->addWidget(resultBox, 3);

    // The fields of the clear groups: 0 the employee and the screen, 2 the rights boxes.
    for (QLineEdit *e : {ac_sabn, ac_name, ac_tmcd, ac_tmnm, ac_jicw, ac_fmnm, ac_fmid, ac_kubn, ac_skil, ac_titl})
        e->setProperty("Tag", 0);
    for (QCheckBox *b : {CB_Fall, CB_Fint, CB_Fmod, CB_Fdel, CB_Fprt, CB_Fexc, CB_Fcan})
        b->setProperty("Tag", 2);
    // The search boxes and the group combo belong to no clear group.
    for (QWidget *w : std::initializer_list<QWidget *>{staff->Sname, staff->S_sabn, staff->S_name, Sfmku, Sfmnm, ac_grop})
        w->setProperty("Tag", 9);

    connect(staff, &TStaffList::employeeClicked, this, &TAD403F::StaffClick);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { ScreenClick(record); });
    connect(View2, &TGridView::cellClicked, this, [this](int record, int) { RightClick(record); });
    // The activated signal comes from a choice by the user only, so setting the index in code does
    // not start a read.
    connect(Sfmku, &QComboBox::activated, this, [this] { ReloadScreens(); });
    // Narrows the rows already loaded, without a new query. The filter outlives this call, so it
    // holds its own copy of the text.
    connect(Sfmnm, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            View1->clearFilter();
        else
            View1->setFilter([text](const TGridView &v, int rec) {
                return v.value(rec, QStringLiteral("TITL")).toString().contains(text, Qt::CaseInsensitive);
            });
    });
    // Enter in either search box lists the whole staff.
    Keys::enter(Sfmnm, Keys::TMove([this] { staff->reload(false); }));
    // The clicked signal is used because setChecked does not send it. StaffClick can fill the
    // boxes and menuBoxClicked can put one back without running these rules again.
    connect(CB_all, &QCheckBox::clicked, this, [this](bool on) { menuBoxClicked(CB_all, TMenuBox::Pow, -1, on); });
    connect(CB_can, &QCheckBox::clicked, this, [this](bool on) { menuBoxClicked(CB_can, TMenuBox::Can, -1, on); });
    for (int i = 0; i < 8; ++i) {
        connect(CB_vis[i], &QCheckBox::clicked, this, [this, i](bool on) { menuBoxClicked(CB_vis[i], TMenuBox::Visible, i, on); });
        connect(CB_man[i], &QCheckBox::clicked, this, [this, i](bool on) { menuBoxClicked(CB_man[i], TMenuBox::Manager, i, on); });
    }
    // "사용불가" is left out of the group: ticking All must not suspend the right it grants.
    SystemUi::connectAllBox(CB_Fall, {CB_Fint, CB_Fmod, CB_Fdel, CB_Fprt, CB_Fexc});
    connect(ExecMenu, &QPushButton::clicked, this, &TAD403F::ExecMenuClick);
    connect(ExecForm, &QPushButton::clicked, this, &TAD403F::ExecFormClick);
    connect(AllExec, &QPushButton::clicked, this, &TAD403F::AllExecClick);
    connect(MenuExec, &QPushButton::clicked, this, &TAD403F::MenuExecClick);
    connect(DeleteAll, &QPushButton::clicked, this, &TAD403F::DeleteAllClick);
    connect(InsGRPBtn, &QPushButton::clicked, this, &TAD403F::InsGRPBtnClick);

    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
    ReloadScreens();
}

TAD403F::~TAD403F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

// Tells the operator when rights are not being applied at all. It runs whenever the window is
// shown, and only informs: the screen stays usable.
void TAD403F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    SystemUi::guarded([] {
        if (!Rights::powerApplies())
            TfrmRs::Info(QStringLiteral("System/환경설정에서  [권한적용]에 Check 하셔야 합니다."));
    });
}

bool TAD403F::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_grop && event->type() == QEvent::FocusIn)
        FillGroups();
    // The event is passed on after the list is filled, so the combo still handles its focus
    // normally.
    return TMsgForm::eventFilter(watched, event);
}

void TAD403F::FillGroups()
{
    SystemUi::guarded([this] {
        // The typed text is saved first, since clear() empties the edit field too. It is put back
        // afterwards; only when it was empty does the first entry take its place.
        const QString text = ac_grop->currentText();
        // Read before the combo is cleared, so a read that throws leaves the old list standing.
        const QStringList entries = PermissionGroups::entries();
        ac_grop->clear();
        ac_grop->addItems(entries);
        ac_grop->setEditText(text.isEmpty() && !entries.isEmpty() ? entries.first() : text);
    });
}

void TAD403F::ReloadScreens()
{
    SystemUi::guardedRead({View1}, [this] {
        // A manager who manages nothing has no module to choose and sees every screen in use
        // outside the system module.
        const QString kubn = Sfmku->currentText().left(1);
        QSqlQuery q = ScreenRegistry::grantList(kubn, seesSystemScreens(m_op), ScreenRegistry::TNames::Grant);
        const TGridUpdate held(View1);
        View1->loadQuery(q);
    });
}

// Makes the clicked employee the one all later grants go to, then shows what they hold now. The
// number is set before reloadRights, which queries by m_sabn.
void TAD403F::StaffClick(int record)
{
    if (record < 0)
        return;
    SystemUi::guarded([this, record] {
        m_sabn = staff->sabnAt(record);
        m_name = staff->nameAt(record);
        ac_sabn->setText(m_sabn);
        ac_name->setText(m_name);
        ac_tmcd->setText(staff->grid->value(record, QStringLiteral("TMCD")).toString());
        ac_tmnm->setText(staff->grid->value(record, QStringLiteral("TMNM")).toString());
        reloadRights();
        // The menu boxes show the stored state, so pressing the save button without a change
        // writes the same rights again.
        const THolder h = readHolder(m_sabn);
        CB_all->setChecked(h.pow);
        CB_can->setChecked(h.can);
        for (int i = 0; i < 8; ++i) {
            CB_vis[i]->setChecked(h.visible[i]);
            CB_man[i]->setChecked(h.manages[i]);
        }
        // The screen taken belonged to the employee before.
        m_haveScreen = false;
        for (QLineEdit *e : {ac_fmnm, ac_fmid, ac_kubn, ac_skil, ac_titl})
            e->clear();
        // With no screen chosen the boxes are set up for kind "1", the code the screen registry
        // gives to forms with entry, change and delete.
        clearRightBoxes(QStringLiteral("1"));
    });
}

// Reads the rights of the current employee again and, when a screen name is given, puts the cursor
// on that right.
void TAD403F::reloadRights(const QString &fmnm)
{
    const bool read = TGridView::search({View2}, [this] {
        QSqlQuery q = screenRightRows(m_sabn);
        const TGridUpdate held(View2);
        View2->loadQuery(q);
        // Needs the rows in place, so it follows the load; it stays under the same holder so that
        // the grid changes in one step.
        SystemUi::markFlags(View2, QStringLiteral("○"));
    });
    if (!read)
        return;
    if (!fmnm.isEmpty()) {
        const QStringList fields = {QStringLiteral("SABN"), QStringLiteral("FMNM")};
        const QVariantList values = {m_sabn, fmnm};
        // The first call can fail although the row was loaded, because a filter hides it. If
        // locate finds the row, the filter is dropped and the cursor set again; if the row is not
        // there, the filter stays as the user set it.
        if (!View2->locateAndFocus(fields, values) && View2->locate(fields, values) >= 0) {
            View2->clearFilter();
            View2->locateAndFocus(fields, values);
        }
    }
}

void TAD403F::clearRightBoxes(const QString &skil)
{
    // The kind decides which boxes can be used: the entry and delete boxes go as one set, print
    // and Excel as the other.
    m_skil = skil;
    // "사용불가" stays open for every kind.
    SystemUi::enableByKind(skil, {CB_Fall, CB_Fint, CB_Fmod, CB_Fdel}, {CB_Fprt, CB_Fexc});
    CB_Fcan->setChecked(false);
    CB_Fcan->setEnabled(true);
}

// Fills the screen fields from either grid, which must therefore share the names SKIL, FMNM, KUBN,
// FMID and TITL. Flags are taken only from the rights grid; a screen from the search list starts
// without granted flags.
void TAD403F::takeScreen(const TGridView *view, int record, bool withFlags)
{
    const QString skil = view->value(record, QStringLiteral("SKIL")).toString().trimmed();
    // Has to run before the flags are set below, as it unticks CB_Fcan and sets up the boxes for
    // the new kind.
    clearRightBoxes(skil);
    ac_fmnm->setText(view->value(record, QStringLiteral("FMNM")).toString().trimmed());
    ac_kubn->setText(view->value(record, QStringLiteral("KUBN")).toString().trimmed());
    ac_fmid->setText(view->value(record, QStringLiteral("FMID")).toString().trimmed());
    ac_skil->setText(skil);
    ac_titl->setText(view->value(record, QStringLiteral("TITL")).toString());
    m_haveScreen = true;
    if (withFlags) {
        CB_Fall->setChecked(ad403Star(view->value(record, QStringLiteral("POWE"))));
        CB_Fint->setChecked(ad403Star(view->value(record, QStringLiteral("INSE"))));
        CB_Fdel->setChecked(ad403Star(view->value(record, QStringLiteral("DELE"))));
        CB_Fprt->setChecked(ad403Star(view->value(record, QStringLiteral("PRIN"))));
        CB_Fexc->setChecked(ad403Star(view->value(record, QStringLiteral("EXCE"))));
        CB_Fcan->setChecked(ad403Star(view->value(record, QStringLiteral("CANC"))));
    }
}

void TAD403F::ScreenClick(int record)
{
    if (record < 0)
        return;
    // The employee comes first: StaffClick drops the chosen screen, so one picked earlier would be
    // lost anyway.
    if (m_sabn.isEmpty()) {
        TfrmRs::Info(QStringLiteral("먼저 인사정보 Grid에서 처리할 직원을 선택 해 주세요."));
        return;
    }
    takeScreen(View1, record, false);
}

// No employee check is needed here: the rows exist only for an employee already chosen, and
// cancelling empties this grid together with the number.
void TAD403F::RightClick(int record)
{
    if (record < 0)
        return;
    takeScreen(View2, record, true);
}

// Keeps the menu boxes consistent at each click. The module is -1 for the two boxes that belong to
// no module, so it may be used as an index only for the visibility and manager kinds.
void TAD403F::menuBoxClicked(QCheckBox *box, TMenuBox kind, int module, bool checked)
{
    if (managerMode()) {
        // A manager works only the visibility boxes of the modules they manage; every other
        // box keeps its state, and the focus leaves the boxes for the save button.
        if (!mayTickMenuBox(m_op, kind, module)) {
            // The box has already changed when clicked arrives, so the opposite of the new state
            // restores the old one.
            box->setChecked(!checked);
            QString text;
            switch (kind) {
            case TMenuBox::Pow:
                text = QStringLiteral("님은 총관리자를 컨트롤 할 수 없습니다 !!");
                break;
            case TMenuBox::Can:
                text = QStringLiteral("님은 사용불가를 컨트롤 할 수 없습니다 !!");
                break;
            case TMenuBox::Manager:
                text = QStringLiteral("님은 역역별 관리자를 컨트롤 할 수 없습니다 !!");
                break;
            case TMenuBox::Visible:
                text = QString::fromUtf8(kAd403NotModuleManager[module]);
                break;
            }
            TfrmRs::Info(m_op.name + text);
            ExecMenu->setFocus();
            return;
        }
        // A permitted click by a manager moves the focus as well, then goes on to the rules below
        // that hold for everybody.
        ExecMenu->setFocus();
    }
    // Clearing a box cannot cause a conflict; the rules below concern ticks only.
    if (!checked)
        return;
    // The chief manager flag excludes the module flags. Ticking it clears all sixteen module
    // boxes, while ticking a module box under it is undone with a message. "사용불가" may stand beside
    // either.
    if (kind == TMenuBox::Pow) {
        for (int i = 0; i < 8; ++i) {
            CB_vis[i]->setChecked(false);
            CB_man[i]->setChecked(false);
        }
    } else if (kind != TMenuBox::Can && CB_all->isChecked()) {
        box->setChecked(false);
        TfrmRs::Info(QStringLiteral("총관리자와 같이 체크 할 수 없습니다."));
    }
}

// Takes a copy of the fields and boxes as they stand. The handlers work on this copy, so the
// question asked and the right written speak of the same values.
TScreenRight TAD403F::boxRight() const
{
    TScreenRight r;
    r.fmnm = ac_fmnm->text().trimmed();
    r.kubn = ac_kubn->text().trimmed();
    r.fmid = ac_fmid->text().trimmed();
    r.skil = ac_skil->text().trimmed();
    r.powe = CB_Fall->isChecked();
    r.inse = CB_Fint->isChecked();
    r.dele = CB_Fdel->isChecked();
    r.prin = CB_Fprt->isChecked();
    r.exce = CB_Fexc->isChecked();
    r.canc = CB_Fcan->isChecked();
    return r;
}

bool TAD403F::needEmployee(const QString &message)
{
    // Tests the stored number and not the field, since the writes use the stored one.
    if (!m_sabn.isEmpty())
        return true;
    TfrmRs::Info(message);
    return false;
}

bool TAD403F::needScreen()
{
    // Both conditions count: the flag falls when the employee changes, and the name must not be
    // blank because it is part of the key written.
    if (m_haveScreen && !ac_fmnm->text().trimmed().isEmpty())
        return true;
    TfrmRs::Info(kAd403NoScreen);
    return false;
}

// Saves the menu boxes of the employee. It reads the stored rights, works out what this operator
// may change, checks the pairs, asks if rights exist already, and then writes.
void TAD403F::ExecMenuClick()
{
    if (!needEmployee(kAd403NoEmployeeMenu))
        return;
    TMenuRights boxes;
    boxes.pow = CB_all->isChecked();
    boxes.can = CB_can->isChecked();
    for (int i = 0; i < 8; ++i) {
        boxes.visible[i] = CB_vis[i]->isChecked();
        boxes.manages[i] = CB_man[i]->isChecked();
    }
    // Copied so that the check, the write and the final search all use the number held when the
    // button was pressed.
    const QString sabn = m_sabn;
    THolder stored;
    TGrantOperator op;
    if (!SystemUi::guarded([&] {
            stored = readHolder(sabn);
            op = TGrantOperator::current();
        }))
        return;
    // The pairs are checked on what will be saved: a manager's save keeps the flags they may
    // not change as stored.
    const TMenuRights saving = menuRightsToSave(op, stored, boxes);
    // Stops at the first manager flag without its module flag: manages[0] set and visible[0] clear
    // gives the 제작 message. Index 6 has no text and is passed over, so the null entry is never
    // turned into a string.
    for (int i = 0; i < 8; ++i)
        if (kAd403PairMissing[i] && saving.manages[i] && !saving.visible[i]) {
            TfrmRs::Info(QString::fromUtf8(kAd403PairMissing[i]));
            return;
        }
    // Asked before runWrite, so no transaction stays open while the dialog waits for an answer.
    const bool existed = stored.exists;
    if (existed && !TfrmRs::Question(QStringLiteral("[") + m_name + QStringLiteral("] 님의 메뉴권한이 있습니다. 계속 하시겠습니까? ")))
        return;
    bool updated = false;
    const bool ok = runWrite([&](TWriteTx &tx) {
        // This inner value hides the outer one on purpose of scope: the row is read again in the
        // transaction and the merge repeated on it. Flags the operator may not change are thus
        // kept as they are now, not as they were before the question.
        const THolder stored = readHolder(tx, sabn);
        updated = stored.exists;
        writeMenuRights(tx, sabn, menuRightsToSave(op, stored, boxes));
    });
    if (!ok)
        return;
    // The wording follows what the write found. If a row appeared after the first read, the
    // message says changed although no question was asked.
    TfrmRs::Info(updated ? QStringLiteral("메뉴권한이 수정 되었습니다.") : QStringLiteral("메뉴권한이 등록 되었습니다."));
    staff->reloadAndLocate(sabn);
}

// Grants the chosen screen to the chosen employee, or changes the right they have. A refusal is
// shown before the question, so nobody confirms something that will then be turned down.
void TAD403F::ExecFormClick()
{
    if (!needEmployee(kAd403NoEmployee) || !needScreen())
        return;
    const QString sabn = m_sabn, name = m_name;
    const TScreenRight right = boxRight();
    QString refusal;
    bool holds = false;
    TGrantOperator op;
    if (!SystemUi::guarded([&] {
            op = TGrantOperator::current();
            refusal = screenGrantRefusal(op, readHolder(sabn), name, right.kubn, right.fmnm);
            // Looked up only when the grant is not refused, as the answer serves the question
            // alone.
            holds = refusal.isEmpty() && holdsScreen(sabn, right.kubn, right.fmnm);
        }))
        return;
    if (!refusal.isEmpty()) {
        TfrmRs::Info(refusal);
        return;
    }
    if (holds && !TfrmRs::Question(QStringLiteral("[") + name + QStringLiteral("] 님의") + right.fmnm +
                                   QStringLiteral(" 폼에 대한 권한이 있습니다. 계속 하시겠습니까? ")))
        return;
    bool existed = false;
    const bool ok = runWrite([&](TWriteTx &tx) {
        // The receiver is read again inside the write: a suspension or a new manager flag
        // given meanwhile refuses the right as it would have before the question.
        const QString again = screenGrantRefusal(op, readHolder(tx, sabn), name, right.kubn, right.fmnm);
        // Throwing leaves the write before writeScreenRight is reached and carries the refusal
        // text with it; a plain return would end the transaction as if it had succeeded.
        if (!again.isEmpty())
            throw TRowMissing(again, true);
        // Decides the final message by what the write found, which may differ from the earlier
        // lookup in holds.
        existed = writeScreenRight(tx, sabn, right);
    });
    if (!ok)
        return;
    TfrmRs::Info(existed ? QStringLiteral("폼 권한이 수정 되었습니다.") : QStringLiteral("폼권한이 입력 되었습니다."));
    SystemUi::guarded([&] {
        reloadRights(right.fmnm);
        staff->reloadAndLocate(sabn);
    });
}

bool TAD403F::toolbarAllows(int flagIndex) const
{
    // The toolbar offers delete and Excel to level "A" alone; a message that did not come from
    // an enabled button changes nothing.
    const int a = mayDeleteScreenRights(m_op) ? 1 : 0;
    // These flags must match those ReceiveMsg passes to BtnShow: index 3 is delete and 5 is Excel,
    // both open or both closed.
    return SystemUi::buttonAllowed(QStringLiteral("AD403F"), {0, 0, 0, a, 0, a}, flagIndex);
}

void TAD403F::DeleteRights()
{
    if (!toolbarAllows(3)) {
        TfrmRs::Info(Rights::msgNoProgramRight());
        return;
    }
    // Taken before the helper runs, so the employee is read from the rows ticked at the moment of
    // the command.
    const QList<int> ticked = View2->tickedRecords();
    const auto screens = SystemUi::tickedScreensToDelete(View2, QStringLiteral("삭제할 Form 이름에 Check 해 주세요"),
                                                         QStringLiteral("선택된 Form권한 데이터 "));
    if (screens.empty())
        return;
    // The rights grid lists one employee: the one it was loaded for.
    const QString sabn = View2->value(ticked.first(), QStringLiteral("SABN")).toString().trimmed();
    bool cleaned = false;
    if (!runWrite([&](TWriteTx &tx) { cleaned = deleteScreenRights(tx, sabn, screens); }))
        return;
    // The delete reports whether the employee's menu row went as well; the operator is told of
    // that before the usual message.
    if (cleaned)
        TfrmRs::Info(msgMenuRowDeleted());
    TfrmRs::Info(QStringLiteral("삭제 되었습니다."));
    SystemUi::guarded([&] {
        reloadRights();
        staff->reloadAndLocate(sabn);
    });
}

// Gives the box settings to every employee who already holds the screen. The selected employee is
// required but not passed on: only the screen and the boxes reach applyToHolders.
void TAD403F::AllExecClick()
{
    if (!needEmployee(kAd403NoEmployee) || !needScreen())
        return;
    const TScreenRight right = boxRight();
    QString refusal;
    // Only the module matters for a bulk grant, and the operator is read afresh because m_op dates
    // from the opening of the window.
    if (!SystemUi::guarded([&] { refusal = bulkGrantRefusal(TGrantOperator::current(), right.kubn); }))
        return;
    if (!refusal.isEmpty()) {
        TfrmRs::Info(refusal);
        return;
    }
    // The question travels with the options instead of being asked here, so the refusal above has
    // to be settled first.
    BulkRun::TOptions o;
    o.question = right.fmnm + QStringLiteral(" 폼에 대한 사용조건을 권한을 가지고 있는 모든 직원들에게 적용 하시겠습니까? ");
    o.stage = QStringLiteral("폼 권한 적용");
    o.done = QStringLiteral("폼 권한이 수정 되었습니다.");
    BulkRun::run(o, [&](TWriteTx &tx, const BulkRun::TProgress &) { applyToHolders(tx, right); });
}

// Unlike AllExecClick, this picks receivers by their menu right for the screen's module, so
// employees who do not yet hold the screen can gain it.
void TAD403F::MenuExecClick()
{
    if (!needEmployee(kAd403NoEmployee) || !needScreen())
        return;
    const TScreenRight right = boxRight();
    // Tested before any read, since it depends on the chosen screen alone and not on the operator.
    if (moduleIndex(right.kubn) == kSystemModule) {
        TfrmRs::Info(msgNoMenuApplyForSystem());
        return;
    }
    QString refusal;
    if (!SystemUi::guarded([&] { refusal = bulkGrantRefusal(TGrantOperator::current(), right.kubn); }))
        return;
    if (!refusal.isEmpty()) {
        TfrmRs::Info(refusal);
        return;
    }
    BulkRun::TOptions o;
    o.question = right.fmnm + QStringLiteral(" 폼이 속한 메뉴(제작,매체,경비..등)에 대한 \r\r"
                                             "사용 조건 권한을 가지고 있는 모든 직원들에게 적용 하시겠습니까? ");
    o.stage = QStringLiteral("폼 권한 적용");
    o.done = QStringLiteral("폼 권한이 추가 되었습니다.");
    BulkRun::run(o, [&](TWriteTx &tx, const BulkRun::TProgress &) { applyToModuleUsers(tx, right); });
}

// Takes one screen away from everyone. It needs no employee, and the right boxes play no part:
// module and class name alone identify what is deleted.
void TAD403F::DeleteAllClick()
{
    if (!needScreen())
        return;
    const QString kubn = ac_kubn->text().trimmed(), fmnm = ac_fmnm->text().trimmed();
    QString refusal;
    if (!SystemUi::guarded([&] { refusal = bulkGrantRefusal(TGrantOperator::current(), kubn); }))
        return;
    if (!refusal.isEmpty()) {
        TfrmRs::Info(refusal);
        return;
    }
    BulkRun::TOptions o;
    o.question = fmnm + QStringLiteral(" 해당 프로그램의 사용 권한이 있는 모든직원에게서 \r\r해당 프로그램을 삭제 하시겠습니까? ");
    o.stage = QStringLiteral("폼 권한 삭제");
    o.done = QStringLiteral("삭제 되었습니다.");
    BulkRun::run(o, [&](TWriteTx &tx, const BulkRun::TProgress &) { deleteFromEveryone(tx, kubn, fmnm); });
}

// Applies a rights group to the employee. Both the group, which may hold screens beyond the
// operator's reach, and the receiver have to pass before anything is written.
void TAD403F::InsGRPBtnClick()
{
    // The button is hidden for managers already; this keeps the rule in force if the method is
    // called another way.
    if (managerMode())
        return;
    if (!needEmployee(kAd403NoEmployee))
        return;
    const QString text = ac_grop->currentText().trimmed();
    if (text.isEmpty()) {
        TfrmRs::Info(QStringLiteral("그룹권한 코드가 없습니다. 선택해 주세요 !!"));
        ac_grop->setFocus();
        return;
    }
    // The group code is the first three characters of the entry, so a typed code of three
    // characters works as well as a line chosen from the list.
    const QString grup = text.left(3);
    const QString sabn = m_sabn;
    int rights = 0;
    if (!SystemUi::guarded([&] { rights = PermissionGroups::rightCount(grup); }))
        return;
    // Leaves before the question, so the user is not asked to confirm a group that would grant
    // nothing.
    if (rights == 0) {
        TfrmRs::Info(QStringLiteral("그룹코드 [") + grup + QStringLiteral("]에 등록된 권한이 없습니다"));
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("그룹별 권한은 기존 권한과 겹치면 구룹별권한으로 수정 합니다. 계속 하시겠습니까? ")))
        return;
    QString refusal;
    TGrantOperator op;
    if (!SystemUi::guarded([&] {
            op = TGrantOperator::current();
            refusal = groupGrantRefusal(op, grup);
            // The receiver is tested only if the group passed, so the operator sees one reason at
            // a time.
            if (refusal.isEmpty())
                refusal = groupReceiverRefusal(readHolder(sabn));
        }))
        return;
    if (!refusal.isEmpty()) {
        TfrmRs::Info(refusal);
        return;
    }
    const bool ok = runWrite([&](TWriteTx &tx) {
        // Read again inside the write: the group may have gained screens since.
        QString again = groupGrantRefusal(tx, op, grup);
        if (again.isEmpty())
            again = groupReceiverRefusal(readHolder(tx, sabn));
        // As with a single screen, the exception ends the write before applyGroup and brings the
        // reason along.
        if (!again.isEmpty())
            throw TRowMissing(again, true);
        applyGroup(tx, grup, sabn);
    });
    if (!ok)
        return;
    SystemUi::guarded([&] {
        // Reloaded without a screen name, because a group can bring many rights and none of them
        // is the one to stand on.
        reloadRights();
        staff->reloadAndLocate(sabn);
    });
}

void TAD403F::ReceiveMsg(const QString &code, TValueList &params)
{
    Q_UNUSED(params)
    if (code == QLatin1String("BTNREFRESH")) {
        const int a = mayDeleteScreenRights(m_op) ? 1 : 0;
        // Offers delete and Excel only. Granting runs through the buttons of the window, so the
        // add and save places stay off.
        BtnShow(0, 0, 0, a, 0, a);
    } else if (code == QLatin1String("DELETE")) {
        DeleteRights();
    } else if (code == QLatin1String("CANCEL")) {
        // Cancelling drops the employee as well as the fields. With m_sabn and m_haveScreen reset,
        // the grant buttons refuse until both are chosen again, and the search boxes keep their
        // text because they carry another tag.
        View2->clear();
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 2);
        m_sabn.clear();
        m_name.clear();
        m_haveScreen = false;
    } else if (code == QLatin1String("EXCEL")) {
        if (toolbarAllows(5))
            SystemUi::exportGrid(View2, ac_name->text() + QStringLiteral(" 권한 현황"));
    }
}
