/*
 * Keeps permission groups and the screen rights stored for each of them. A click on a group fills
 * the code and name boxes and reads that group's rights into View2; a click on a screen, in the
 * list or among the rights, fills the right-hand boxes and decides which flag boxes are usable.
 * The edit boxes are thus the shared state: saving a group, deleting it and saving a right take
 * their keys from there, while deleting rights works from the ticked rows. Writes pass through
 * runWrite, and the grid concerned is read again once it reports success.
 */
#include "system/AD411P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "system/PermissionGroups.h"
#include "system/ScreenRegistry.h"
#include "system/SystemRights.h"
#include "system/SystemUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD411F);

namespace {

// Shown by both group buttons, so saving and deleting refuse an empty code in the same words.
const QString kAd411NoGroup = QStringLiteral("그룹코드가 없습니다 !!");

} // namespace

// Builds the widgets, then the connections, then restores the layouts, and reads data last. The
// order counts: the reloads fill grids whose columns must exist by then, and filterScreens reads
// Sfmnm. View2 starts empty because its rows belong to a group and none has been clicked.
TAD411F::TAD411F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("그룹별 폼관리(AD411F)"));
    auto *root = new QHBoxLayout(this);

    // 그룹
    auto *groupBox = new QGroupBox(QStringLiteral("그룹"), this);
    auto *groupLay = new QGridLayout(groupBox);
    ac_grcd = SystemUi::lineEdit(groupBox, "ac_grcd", false, 3);
    ac_grnm = SystemUi::lineEdit(groupBox, "ac_grnm", false, 50);
    groupLay->addWidget(new QLabel(QStringLiteral("그룹코드"), groupBox), 0, 0);
    groupLay->addWidget(ac_grcd, 0, 1);
    groupLay->addWidget(new QLabel(QStringLiteral("그룹명"), groupBox), 1, 0);
    groupLay->addWidget(ac_grnm, 1, 1);
    InsGRPBtn = new QPushButton(QStringLiteral("등록"), groupBox);
    DelGRPBtn = new QPushButton(QStringLiteral("삭제"), groupBox);
    cxButton1 = new QPushButton(QStringLiteral("Excel 등록"), groupBox);
    auto *groupButtons = new QHBoxLayout;
    groupButtons->addWidget(InsGRPBtn);
    groupButtons->addWidget(DelGRPBtn);
    groupButtons->addWidget(cxButton1);
    groupLay->addLayout(groupButtons, 2, 0, 1, 2);
    View3 = new TGridView(groupBox);
    View3->setObjectName(QStringLiteral("View3"));
    View3->setColumns({TGridColumn::text(QStringLiteral("CODE"), QStringLiteral("CODE"), 50),
                       TGridColumn::text(QStringLiteral("CDNM"), QStringLiteral("그룹명"), 140),
                       TGridColumn::number(QStringLiteral("CNT"), QStringLiteral("수"), QStringLiteral("#,##0"), 40)});
    groupLay->addWidget(View3, 3, 0, 1, 2);
    groupBox->setMaximumWidth(340);
    root->addWidget(groupBox, 2);
    // The upload offers no processing of group rights; only the maintenance login sees it.
    cxButton1->setVisible(Rights::isMaintenanceLogin());

    // 폼 조회
    auto *formsBox = new QGroupBox(QStringLiteral("폼 조회"), this);
    auto *formsLay = new QVBoxLayout(formsBox);
    auto *bar = new QHBoxLayout;
    Sfmku = SystemUi::moduleCombo(formsBox);
    Sfmnm = SystemUi::lineEdit(formsBox, "Sfmnm", false);
    bar->addWidget(new QLabel(QStringLiteral("메뉴구분"), formsBox));
    bar->addWidget(Sfmku);
    bar->addWidget(new QLabel(QStringLiteral("폼타이틀"), formsBox));
    bar->addWidget(Sfmnm, 1);
    formsLay->addLayout(bar);
    View1 = new TGridView(formsBox);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns(SystemUi::screenColumns());
    formsLay->addWidget(View1, 1);
    root->addWidget(formsBox, 3);

    auto *rightCol = new QVBoxLayout;
    root->addLayout(rightCol, 5);
    // 폼 권한
    auto *rightBox = new QGroupBox(QStringLiteral("폼 권한"), this);
    auto *rightLay = new QGridLayout(rightBox);
    ac_fmnm = SystemUi::lineEdit(rightBox, "ac_fmnm", true);
    ac_fmid = SystemUi::lineEdit(rightBox, "ac_fmid", true);
    ac_kubn = SystemUi::lineEdit(rightBox, "ac_kubn", true);
    ac_skil = SystemUi::lineEdit(rightBox, "ac_skil", true);
    ac_titl = SystemUi::lineEdit(rightBox, "ac_titl", true);
    rightLay->addWidget(new QLabel(QStringLiteral("폼명"), rightBox), 0, 0);
    rightLay->addWidget(ac_fmnm, 0, 1);
    rightLay->addWidget(new QLabel(QStringLiteral("폼 ID"), rightBox), 0, 2);
    rightLay->addWidget(ac_fmid, 0, 3);
    rightLay->addWidget(new QLabel(QStringLiteral("폼구분"), rightBox), 1, 0);
    rightLay->addWidget(ac_kubn, 1, 1);
    rightLay->addWidget(ac_skil, 1, 3);
    rightLay->addWidget(new QLabel(QStringLiteral("타이틀"), rightBox), 2, 0);
    rightLay->addWidget(ac_titl, 2, 1, 1, 3);
    auto box = [rightBox](const char *name, const QString &caption) { return SystemUi::checkBox(rightBox, name, caption); };
    CB_Fall = box("CB_Fall", QStringLiteral("All"));
    CB_Fint = box("CB_Fint", QStringLiteral("입력,수정"));
    CB_Fdel = box("CB_Fdel", QStringLiteral("삭제"));
    CB_Fprt = box("CB_Fprt", QStringLiteral("출력"));
    CB_Fexc = box("CB_Fexc", QStringLiteral("Excel"));
    ExecForm = new QPushButton(QStringLiteral("등록"), rightBox);
    auto *boxes = new QHBoxLayout;
    for (QCheckBox *b : {CB_Fall, CB_Fint, CB_Fdel, CB_Fprt, CB_Fexc})
        boxes->addWidget(b);
    boxes->addStretch(1);
    boxes->addWidget(ExecForm);
    rightLay->addLayout(boxes, 3, 0, 1, 4);
    rightCol->addWidget(rightBox);

    // 권한결과
    auto *resultBox = new QGroupBox(QStringLiteral("권한결과"), this);
    auto *resultLay = new QVBoxLayout(resultBox);
    View2 = new TGridView(resultBox);
    View2->setObjectName(QStringLiteral("View2"));
    QList<TGridColumn> rightCols = {TGridColumn::tick(), TGridColumn::text(QStringLiteral("GRUP"), QStringLiteral("그룹"), 40),
                                    TGridColumn::text(QStringLiteral("FMNM"), QStringLiteral("폼이름"), 70),
                                    TGridColumn::text(QStringLiteral("TITL"), QStringLiteral("타이틀"), 160),
                                    TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("메뉴구분"), 60),
                                    TGridColumn::text(QStringLiteral("FMID"), QStringLiteral("폼ID"), 45),
                                    TGridColumn::text(QStringLiteral("SKNM"), QStringLiteral("폼구분"), 45)};
    // KUBN and SKIL are hidden but needed: ScreenClick reads them by name from this grid just as
    // it does from View1. It also takes the flags POWE, INSE, DELE, PRIN and EXCE from the clicked
    // row.
    rightCols << SystemUi::markColumns()
              << QList<TGridColumn>{TGridColumn::hidden(QStringLiteral("KUBN")), TGridColumn::hidden(QStringLiteral("SKIL"))}
              << SystemUi::rawFlagColumns();
    View2->setColumns(rightCols);
    resultLay->addWidget(View2);
    rightCol->addWidget(resultBox, 1);

    SystemUi::connectAllBox(CB_Fall, {CB_Fint, CB_Fdel, CB_Fprt, CB_Fexc});
    connect(View3, &TGridView::cellClicked, this, [this](int record, int) { GroupClick(record); });
    // Both screen grids share ScreenClick. The screen list passes false because its rows are
    // screens to be granted, not rights with stored flags; View2 passes true so that a stored
    // right can be edited from its present state.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { ScreenClick(View1, record, false); });
    connect(View2, &TGridView::cellClicked, this, [this](int record, int) { ScreenClick(View2, record, true); });
    // QComboBox sends activated when the user picks an item, even the one already shown, and not
    // when code changes the index. Picking the same module again therefore works as a refresh of
    // both lists.
    connect(Sfmku, &QComboBox::activated, this, [this] {
        ReloadScreens();
        ReloadGroups();
    });
    for (QLineEdit *e : {Sfmnm, ac_grcd, ac_grnm})
        connect(e, &QLineEdit::textChanged, this, [this] { filterScreens(); });
    Keys::chain({ac_grcd, ac_grnm});
    connect(InsGRPBtn, &QPushButton::clicked, this, &TAD411F::InsGRPBtnClick);
    connect(DelGRPBtn, &QPushButton::clicked, this, &TAD411F::DelGRPBtnClick);
    connect(ExecForm, &QPushButton::clicked, this, &TAD411F::ExecFormClick);
    connect(cxButton1, &QPushButton::clicked, this, &TAD411F::ExcelUpload);

    // Names the same three grids as the destructor, so what is saved on closing is what comes back
    // here. It has to follow setColumns, since a layout applies to existing columns.
    TPublicFUNC::LoadGridLayouts(this, {View3, View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View3, View1, View2});
    // Before the first click there is no screen and so no kind; ScreenClick repeats this call with
    // the SKIL of the chosen row.
    SystemUi::enableByKind(QString(), {CB_Fall, CB_Fint, CB_Fdel}, {CB_Fprt, CB_Fexc});
    ReloadScreens();
    ReloadGroups();
}

// The grids are child widgets, which Qt deletes in the base destructor after this body has run, so
// they can still be read here.
TAD411F::~TAD411F() { TPublicFUNC::SaveGridLayouts(this, {View3, View1, View2}); }

// Works on the rows already loaded, so typing a caption costs no database read.
void TAD411F::filterScreens() { SystemUi::filterContaining(View1, QStringLiteral("TITL"), Sfmnm->text()); }

// Reads the screens of the chosen module and then applies the caption filter again, so a text
// typed earlier also holds for the new rows.
void TAD411F::ReloadScreens()
{
    SystemUi::guardedRead({View1}, [this] {
        // The group screen lists no system screens, whichever module is chosen.
        QSqlQuery q = ScreenRegistry::grantList(Sfmku->currentText().left(1), false, ScreenRegistry::TNames::Group);
        // Declared after the query and before the load, so that its scope covers both the load and
        // the filter that follows.
        const TGridUpdate held(View1);
        View1->loadQuery(q);
        filterScreens();
    });
}

// With a code in locate, the focus moves to that group after the load, which is how a group just
// saved is shown. The empty default skips that step.
void TAD411F::ReloadGroups(const QString &locate)
{
    SystemUi::guardedRead({View3}, [this, &locate] {
        QSqlQuery q = PermissionGroups::groupRows();
        const TGridUpdate held(View3);
        View3->loadQuery(q);
        if (!locate.isEmpty())
            View3->locateAndFocus({QStringLiteral("CODE")}, {locate});
    });
}

// Takes the group from ac_grcd, not from the focused row of View3, so callers must have the code
// in that box first. The marks are set after the load because they belong to the rows just read.
void TAD411F::ReloadRights()
{
    SystemUi::guardedRead({View2}, [this] {
        QSqlQuery q = SystemRights::groupRightRows(ac_grcd->text().trimmed());
        const TGridUpdate held(View2);
        View2->loadQuery(q);
        SystemUi::markFlags(View2, QStringLiteral(" ○ "));
    });
}

void TAD411F::GroupClick(int record)
{
    // A negative record means the click hit no data row; the boxes and the rights grid then stay
    // as they are.
    if (record < 0)
        return;
    ac_grcd->setText(View3->value(record, QStringLiteral("CODE")).toString().trimmed());
    ac_grnm->setText(View3->value(record, QStringLiteral("CDNM")).toString().trimmed());
    // Must come after the boxes are filled, because ReloadRights reads the group code from
    // ac_grcd.
    ReloadRights();
}

// Copies a row of either grid into the boxes that ExecFormClick saves from. Both grids must
// therefore offer FMNM, KUBN, FMID, SKIL and TITL under these names.
void TAD411F::ScreenClick(const TGridView *view, int record, bool withFlags)
{
    if (record < 0)
        return;
    const QString skil = view->value(record, QStringLiteral("SKIL")).toString().trimmed();
    SystemUi::enableByKind(skil, {CB_Fall, CB_Fint, CB_Fdel}, {CB_Fprt, CB_Fexc});
    ac_fmnm->setText(view->value(record, QStringLiteral("FMNM")).toString().trimmed());
    ac_kubn->setText(view->value(record, QStringLiteral("KUBN")).toString().trimmed());
    ac_fmid->setText(view->value(record, QStringLiteral("FMID")).toString().trimmed());
    ac_skil->setText(skil);
    ac_titl->setText(view->value(record, QStringLiteral("TITL")).toString());
    // Stays true from the first screen click on; nothing in the class sets it back.
    m_haveScreen = true;
    if (withFlags) {
        // A flag counts as granted when the trimmed field is exactly one star: " * " gives true,
        // while an empty field or "Y" gives false.
        auto star = [view, record](const char *f) {
            return view->value(record, QLatin1String(f)).toString().trimmed() == QLatin1String("*");
        };
        // All goes first because connectAllBox ties it to the other four; changing it after them
        // could overwrite the values taken from the row.
        CB_Fall->setChecked(star("POWE"));
        CB_Fint->setChecked(star("INSE"));
        CB_Fdel->setChecked(star("DELE"));
        CB_Fprt->setChecked(star("PRIN"));
        CB_Fexc->setChecked(star("EXCE"));
    }
}

// Checks code, length and name in this order and puts the cursor into the first box that fails, so
// the write starts with three passed checks.
void TAD411F::InsGRPBtnClick()
{
    const QString code = ac_grcd->text().trimmed(), name = ac_grnm->text().trimmed();
    if (code.isEmpty()) {
        TfrmRs::Info(kAd411NoGroup);
        ac_grcd->setFocus();
        return;
    }
    // The code is already trimmed, so outer blanks do not count: " 001 " passes, while "01" and
    // "0012" are refused.
    if (code.size() != 3) {
        TfrmRs::Info(QStringLiteral("그룹코드의 길이는 3자리[001,002..] 여야 합니다 !!"));
        ac_grcd->setFocus();
        return;
    }
    if (name.isEmpty()) {
        TfrmRs::Info(QStringLiteral("그룹명이 없습니다 !!"));
        ac_grnm->setFocus();
        return;
    }
    // Filled by saveGroup inside the write and read after runWrite has succeeded; it chooses
    // between the "changed" and the "entered" message.
    bool renamed = false;
    if (!runWrite([&](TWriteTx &tx) { renamed = PermissionGroups::saveGroup(tx, code, name); }))
        return;
    TfrmRs::Info(renamed ? QStringLiteral("그룹명이 수정 되었습니다.") : QStringLiteral("그룹 코드가 입력 되었습니다."));
    ReloadGroups(code);
}

// Deletes a group as long as no screen right refers to it. The first count gives a quick answer
// before a write begins; the second, taken in the transaction, is the one that decides.
void TAD411F::DelGRPBtnClick()
{
    const QString code = ac_grcd->text().trimmed();
    if (code.isEmpty()) {
        TfrmRs::Info(kAd411NoGroup);
        return;
    }
    // The count is read again inside the delete: a right added meanwhile refuses it too.
    auto refusal = [&code](int n) {
        return QStringLiteral("삭제 하고자 하는 그룹코드 [") + code + QStringLiteral("] 에 ") + QString::number(n) +
               QStringLiteral("건의\r\n폼권한이 있습니다. 삭제 할 수 없습니다.");
    };
    int n = 0;
    // If the read fails, n is still 0, which would look like a group without rights. The false
    // result ends the method before that value is used.
    if (!SystemUi::guarded([&] { n = PermissionGroups::rightCount(code); }))
        return;
    if (n > 0) {
        TfrmRs::Info(refusal(n));
        return;
    }
    if (!runWrite([&](TWriteTx &tx) {
            const int again = tx.scalar(QStringLiteral("SELECT COUNT(*) FROM ad107t WHERE ad_grup = :p_ad_grup"),
                                        {{":p_ad_grup", code}})
                                  .toInt();
            // The throw leaves the lambda before deleteGroup is reached. If the first count was 0
            // and another user has since added one right, again is 1 and the message names that
            // new number.
            if (again > 0)
                throw TRowMissing(refusal(again), true);
            PermissionGroups::deleteGroup(tx, code);
        }))
        return;
    ReloadGroups(code);
}

// Stores the ticked flags for one pair of group and screen. saveRight reports whether the right
// existed, which picks the message, and the rights grid is then read again.
void TAD411F::ExecFormClick()
{
    const QString grup = ac_grcd->text().trimmed();
    if (grup.isEmpty()) {
        TfrmRs::Info(QStringLiteral("그룹코드가 없습니다. 그룹명 Grid에서 차리하고자 하는 구릅을 클릭해 주세요 !!"));
        return;
    }
    // The flag catches a save before the first click on a screen; the name test also catches a
    // clicked row whose FMNM is blank.
    if (!m_haveScreen || ac_fmnm->text().trimmed().isEmpty()) {
        TfrmRs::Info(QStringLiteral("폼 이름이 없습니다. 왼편 폼조회 Grid에서 클릭 해 주세요 !!"));
        return;
    }
    SystemRights::TScreenRight r;
    r.fmnm = ac_fmnm->text().trimmed();
    r.kubn = ac_kubn->text().trimmed();
    r.fmid = ac_fmid->text().trimmed();
    r.skil = ac_skil->text().trimmed();
    // A box the kind disables carries nothing, whatever set it.
    r.powe = CB_Fall->isEnabled() && CB_Fall->isChecked();
    r.inse = CB_Fint->isEnabled() && CB_Fint->isChecked();
    r.dele = CB_Fdel->isEnabled() && CB_Fdel->isChecked();
    r.prin = CB_Fprt->isEnabled() && CB_Fprt->isChecked();
    r.exce = CB_Fexc->isEnabled() && CB_Fexc->isChecked();
    bool existed = false;
    if (!runWrite([&](TWriteTx &tx) { existed = PermissionGroups::saveRight(tx, grup, r); }))
        return;
    TfrmRs::Info(existed ? QStringLiteral("폼 권한이 수정 되었습니다.") : QStringLiteral("폼권한이 입력 되었습니다."));
    ReloadRights();
}

// flagIndex counts from 0 through the six toolbar flags, in the order BtnShow gets them in
// ReceiveMsg: 3 is delete and 5 is Excel. The two lists have to be changed together.
bool TAD411F::toolbarAllows(int flagIndex) const
{
    return SystemUi::buttonAllowed(QStringLiteral("AD411F"), {0, 0, 0, 1, 0, 1}, flagIndex);
}

void TAD411F::DeleteRights()
{
    if (!toolbarAllows(3)) {
        TfrmRs::Info(Rights::msgNoProgramRight());
        return;
    }
    const QList<int> ticked = View2->tickedRecords();
    // An empty result ends the method, whether nothing was ticked or the deletion was not
    // confirmed. The call to ticked.first() further down depends on this, as first() needs a list
    // with at least one element.
    const auto screens = SystemUi::tickedScreensToDelete(View2, QStringLiteral("삭제할 Form 이름에 Check 해 주세요"),
                                                         QStringLiteral("선택된 Form권한 데이터 "));
    if (screens.empty())
        return;
    // The rows name their group: the grid was loaded for it.
    const QString grup = View2->value(ticked.first(), QStringLiteral("GRUP")).toString().trimmed();
    if (!runWrite([&](TWriteTx &tx) { PermissionGroups::deleteRights(tx, grup, screens); }))
        return;
    TfrmRs::Info(QStringLiteral("삭제 되었습니다."));
    ReloadRights();
}

// The button is hidden from other logins, but the method is public, so it tests the login itself.
void TAD411F::ExcelUpload()
{
    if (!Rights::isMaintenanceLogin())
        return;
    SystemUi::guarded([this] {
        // The upload form is found by its registered name, so its header is not needed here.
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRExcelUpF")), className(), QStringLiteral("9.그룹권한"));
    });
}

// Handles three toolbar codes and ignores others. DELETE leaves the test of the right to
// DeleteRights, while EXCEL is tested on the spot because exportGrid is called directly.
void TAD411F::ReceiveMsg(const QString &code, TValueList &params)
{
    Q_UNUSED(params)
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 1, 0, 1);
    } else if (code == QLatin1String("DELETE")) {
        DeleteRights();
    } else if (code == QLatin1String("EXCEL")) {
        if (toolbarAllows(5))
            SystemUi::exportGrid(View2, QStringLiteral("그룹 권한 현황"));
    }
}
