/*
 * Keeps the list of employees registered as system users. A click in the staff grid or in the user
 * grid copies number and name into the entry boxes; saving registers the number shown there, while
 * deleting works from the ticked rows of the user grid and ignores the boxes. The toolbar starts
 * both through ReceiveMsg, and each checks its button right first. The user grid is read again
 * after a successful write, whereas the staff grid is loaded once and then filtered in memory.
 */
#include "system/AD413P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "master/StaffUi.h"
#include "system/RightsViews.h"
#include "system/SystemUi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD413F);

namespace {
// Six toolbar flags counted from 0: Register asks for index 1 and Remove for index 3. ReceiveMsg
// passes the same values to BtnShow, so a change belongs in both places.
const std::vector<int> kAd413Buttons = {0, 1, 0, 1, 0, 0};
}

// Both reads stand at the end because they need the columns, the restored layouts and, for the
// staff filter, the Sname box.
TAD413F::TAD413F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("시스템사용자등록(AD413F)"));
    auto *root = new QHBoxLayout(this);

    auto *left = new QGroupBox(QStringLiteral("폼 조회"), this);
    auto *ll = new QVBoxLayout(left);
    auto *bar = new QHBoxLayout;
    Sname = SystemUi::lineEdit(left, "Sname", false, 20);
    StaffUi::hangulField(Sname);
    bar->addWidget(new QLabel(QStringLiteral("성명조회"), left));
    bar->addWidget(Sname, 1);
    ll->addLayout(bar);
    View1 = new TGridView(left);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns({TGridColumn::text(QStringLiteral("SABN"), QStringLiteral("사번"), 60),
                       TGridColumn::text(QStringLiteral("NAME"), QStringLiteral("성명"), 70),
                       TGridColumn::text(QStringLiteral("TMNM"), QStringLiteral("팀명"), 120), TGridColumn::hidden(QStringLiteral("TMCD"))});
    ll->addWidget(View1, 1);
    root->addWidget(left, 1);

    auto *right = new QVBoxLayout;
    auto *entry = new QGroupBox(QStringLiteral("입력"), this);
    auto *eg = new QGridLayout(entry);
    ac_sabn = SystemUi::lineEdit(entry, "ac_sabn", true);
    ac_name = SystemUi::lineEdit(entry, "ac_name", true);
    eg->addWidget(new QLabel(QStringLiteral("사번"), entry), 0, 0);
    eg->addWidget(ac_sabn, 0, 1);
    eg->addWidget(ac_name, 0, 2);
    right->addWidget(entry);
    right->addWidget(new QLabel(QStringLiteral("※ 시스템 관련 프로그램을 사용 할 직원을 등록 합니다"), this));
    right->addWidget(new QLabel(QStringLiteral("※ 해당 폼에 등록 한 후 시스템관련 프로그램관련 폼을 등록 해야  합니다"), this));
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    QList<TGridColumn> cols = {TGridColumn::tick(), TGridColumn::text(QStringLiteral("SABN"), QStringLiteral("사번"), 60),
                               TGridColumn::text(QStringLiteral("NAME"), QStringLiteral("성명"), 80)};
    cols[0].footerFormat = QStringLiteral(",###");
    View2->setColumns(cols);
    right->addWidget(View2, 1);
    root->addLayout(right, 1);

    connect(Sname, &QLineEdit::textChanged, this, [this] { filterStaff(); });
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { RowClick(View1, record); });
    connect(View2, &TGridView::cellClicked, this, [this](int record, int) { RowClick(View2, record); });

    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
    ReloadStaff();
    ReloadUsers();
}

TAD413F::~TAD413F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

// The staff grid filters itself: the names were read once.
void TAD413F::filterStaff() { SystemUi::filterContaining(View1, QStringLiteral("NAME"), Sname->text().trimmed()); }

// Applies the name filter again after the load, so the grid agrees with whatever Sname holds at
// that moment.
void TAD413F::ReloadStaff()
{
    SystemUi::guardedRead({View1}, [this] {
        QSqlQuery q = RightsViews::employedStaff();
        const TGridUpdate held(View1);
        View1->loadQuery(q);
        filterStaff();
    });
}

// After a registration the caller passes the new number and the row is searched for; the filter is
// cleared for this, as it could hide that row. An empty locate ends after the load.
void TAD413F::ReloadUsers(const QString &locate)
{
    SystemUi::guardedRead({View2}, [&] {
        QSqlQuery q = RightsViews::systemUsers();
        const TGridUpdate held(View2);
        View2->loadQuery(q);
        if (locate.isEmpty())
            return;
        SystemUi::locateClearingFilter(View2, {QStringLiteral("SABN")}, {locate});
    });
}

// Serves both grids, so each needs the columns SABN and NAME. A negative record is no data row and
// leaves the boxes alone.
void TAD413F::RowClick(const TGridView *view, int record)
{
    if (record < 0)
        return;
    ac_sabn->setText(view->value(record, QStringLiteral("SABN")).toString().trimmed());
    ac_name->setText(view->value(record, QStringLiteral("NAME")).toString().trimmed());
}

bool TAD413F::toolbarAllows(int flagIndex) const
{
    return SystemUi::buttonAllowedOrTell(QStringLiteral("AD413F"), kAd413Buttons, flagIndex);
}

// Registers the employee in ac_sabn. The box is filled by RowClick, so an empty number means that
// no row has been chosen yet. The name is for display and is not passed to the write.
void TAD413F::Register()
{
    if (!toolbarAllows(1))
        return;
    const QString sabn = ac_sabn->text().trimmed();
    if (sabn.isEmpty()) {
        TfrmRs::Info(QStringLiteral("사번이 없습니다."));
        return;
    }
    if (!runWrite([&](TWriteTx &tx) { RightsViews::registerSystemUser(tx, sabn); }))
        return;
    TfrmRs::Info(QStringLiteral("입력 되었습니다"));
    ReloadUsers(sabn);
}

// Removes the ticked users after a question that states how many there are; with three ticks it
// names 3. Declining changes nothing and keeps the ticks.
void TAD413F::Remove()
{
    if (!toolbarAllows(3))
        return;
    const QList<int> ticked = View2->tickedRecords();
    if (ticked.isEmpty()) {
        TfrmRs::Info(QStringLiteral("삭제할 직원 이름에 Check 해 주세요"));
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("선택된 시스템 권한자 데이터 ") + QString::number(ticked.size()) +
                          QStringLiteral("건을 삭제 하시겠습니까 ?")))
        return;
    // Ticks are row positions, valid for the rows now loaded. They are turned into employee
    // numbers before the write, so the deletion does not depend on the order of the grid.
    QStringList sabns;
    for (int rec : ticked)
        sabns << View2->value(rec, QStringLiteral("SABN")).toString().trimmed();
    if (!runWrite([&](TWriteTx &tx) { RightsViews::removeSystemUsers(tx, sabns); }))
        return;
    TfrmRs::Info(QStringLiteral("삭제 되었습니다."));
    // Read before ReloadUsers replaces the rows. If the list has become shorter than this
    // position, the range test below leaves the focus alone: position 6 is dropped when 6 rows
    // remain, position 5 is kept.
    const int focused = View2->focusedRecord();
    ReloadUsers();
    if (focused >= 0 && focused < View2->rowCount())
        View2->setFocusedRecord(focused);
}

// Handles the three codes this form uses and ignores others. The rights are tested in Register and
// Remove, so a direct call to either is checked as well.
void TAD413F::ReceiveMsg(const QString &code, TValueList &params)
{
    Q_UNUSED(params)
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 1, 0, 1, 0, 0);
    else if (code == QLatin1String("SAVE"))
        Register();
    else if (code == QLatin1String("DELETE"))
        Remove();
}
