/*
 * Two grids work as master and detail: a click on an order class fills its boxes and loads the
 * execution classes under that code into the second grid, where a click fills the other two boxes.
 * Toolbar commands arrive as text codes in ReceiveMsg, which passes saving and deleting on to
 * SaveClasses and DeleteClasses. Both hand the work to OrderClasses and reload a grid only after
 * an ok outcome. The second grid shows the class last passed to LoadExecutions, which can differ
 * from the code now in the box.
 */
#include "production/jobs/TR102P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"
#include "production/jobs/ProductionCodes.h"
#include "production/ListLoad.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR102F);

namespace {

// With withKubn set, a hidden KUBN column carries the order class of each execution row, so
// DeleteClasses can build a full key from the row itself.
TGridView *classGrid(QWidget *parent, const QString &name, const QString &caption, bool withKubn)
{
    auto *v = new TGridView(parent);
    v->setObjectName(name);
    QList<TGridColumn> cols{TGridColumn::tick(), TGridColumn::text(QStringLiteral("CODE"), QStringLiteral("CODE"), 50),
                            TGridColumn::text(QStringLiteral("CDNM"), caption, 220)};
    if (withKubn) {
        TGridColumn k = TGridColumn::text(QStringLiteral("KUBN"), QStringLiteral("KUBN"), 40);
        k.visible = false;
        cols << k;
    }
    v->setColumns(cols);
    return v;
}
} // namespace

TTR102F::TTR102F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("수주실행구분관리(TR102F)"));
    auto *root = new QVBoxLayout(this);
    Group1 = new QGroupBox(S("입력"), this);
    auto *line = new QHBoxLayout(Group1);
    ac_sjcd = ClientUi::edit(Group1, QStringLiteral("ac_sjcd"), 1);
    ac_sjnm = ClientUi::edit(Group1, QStringLiteral("ac_sjnm"), 40);
    ac_shcd = ClientUi::edit(Group1, QStringLiteral("ac_shcd"), 1);
    ac_shnm = ClientUi::edit(Group1, QStringLiteral("ac_shnm"), 40);
    ac_sjcd->setFixedWidth(40);
    ac_shcd->setFixedWidth(40);
    ac_sjcd->setText(QStringLiteral("G"));
    StaffUi::hangulField(ac_sjnm);
    StaffUi::hangulField(ac_shnm);
    auto *sep = new QFrame(Group1);
    sep->setFrameShape(QFrame::VLine);
    line->addWidget(new QLabel(S("수주구분"), Group1));
    line->addWidget(ac_sjcd);
    line->addWidget(ac_sjnm, 1);
    line->addWidget(sep);
    line->addWidget(new QLabel(S("실행구분"), Group1));
    line->addWidget(ac_shcd);
    line->addWidget(ac_shnm, 1);
    root->addWidget(Group1);
    for (QLineEdit *e : {ac_sjcd, ac_sjnm, ac_shcd})
        Keys::enter(e);
    Keys::enter(ac_shnm, Keys::saveButton(this));

    auto *grids = new QHBoxLayout;
    View1 = classGrid(this, QStringLiteral("View1"), S("수주구분"), false);
    View2 = classGrid(this, QStringLiteral("View2"), S("실행구분"), true);
    grids->addWidget(View1);
    grids->addWidget(View2);
    root->addLayout(grids, 1);
    // Clicks in the tick column are left out, so ticking rows for a delete neither overwrites the
    // entry boxes nor reloads View2.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View2->tickColumn())
            View2CellClick(rec);
    });
    LoadOrders();
    ac_sjcd->setFocus();
}

void TTR102F::LoadOrders()
{
    ProdList::load(View1, [] { return OrderClasses::orders(); });
}

void TTR102F::LoadExecutions(const QString &kubn)
{
    // kubn is captured by reference, so the function has to run before LoadExecutions returns.
    ProdList::load(View2, [&kubn] { return OrderClasses::executions(kubn); });
}

void TTR102F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 0, 0);
    } else if (code == QLatin1String("ADD")) {
        Group1->setTitle(S("입력"));
        ac_sjcd->clear();
        ac_shnm->clear();
    } else if (code == QLatin1String("SAVE")) {
        SaveClasses();
    } else if (code == QLatin1String("CANCEL")) {
        for (QLineEdit *e : {ac_sjcd, ac_sjnm, ac_shcd, ac_shnm})
            e->clear();
        // The listed execution classes belong to the order class whose code was just cleared, so
        // they go with it.
        View2->clear();
    } else if (code == QLatin1String("DELETE")) {
        DeleteClasses();
    }
}

void TTR102F::View1CellClick(int record)
{
    ac_sjcd->setText(StaffUi::text(View1, record, QStringLiteral("CODE")));
    ac_sjnm->setText(StaffUi::text(View1, record, QStringLiteral("CDNM")));
    // The execution boxes still hold a class of the previously chosen order class; left filled,
    // the next save would send it under the new one.
    ac_shcd->clear();
    ac_shnm->clear();
    LoadExecutions(ac_sjcd->text());
}

void TTR102F::View2CellClick(int record)
{
    ac_shcd->setText(StaffUi::text(View2, record, QStringLiteral("CODE")));
    ac_shnm->setText(StaffUi::text(View2, record, QStringLiteral("CDNM")));
}

void TTR102F::SaveClasses()
{
    const QString sjcd = ac_sjcd->text(), shcd = ac_shcd->text();
    const TStaffOutcome r = OrderClasses::save(sjcd, ac_sjnm->text(), shcd, ac_shnm->text());
    showStaffOutcome(r);
    // On failure the boxes keep their text for correction. Any field other than the two names, an
    // execution code included, sends the focus to the order code.
    if (!r.ok()) {
        if (r.field == QLatin1String("sjnm"))
            ac_sjnm->setFocus();
        else if (r.field == QLatin1String("shnm"))
            ac_shnm->setFocus();
        else
            ac_sjcd->setFocus();
        return;
    }
    // The reload comes first because a new class is not in the grid before it, and the filter is
    // cleared so that it cannot hide the saved row from the lookup.
    LoadOrders();
    View1->clearFilter();
    View1->locateAndFocus({QStringLiteral("CODE")}, {sjcd});
    LoadExecutions(sjcd);
    View2->clearFilter();
    // An empty execution code means there is no row to look for in View2.
    if (!shcd.isEmpty())
        View2->locateAndFocus({QStringLiteral("CODE")}, {shcd});
    for (QLineEdit *e : {ac_sjcd, ac_sjnm, ac_shcd, ac_shnm})
        e->clear();
    ac_sjcd->setFocus();
    Group1->setTitle(S("입력"));
}

void TTR102F::DeleteClasses()
{
    // Execution ticks go first: with ticks in both grids, this call handles the execution classes
    // and returns, and the order classes wait for another delete.
    if (View2->tickCount() > 0) {
        QList<OrderClasses::TExecKey> keys;
        for (int rec : View2->tickedRecords())
            keys << OrderClasses::TExecKey{StaffUi::text(View2, rec, QStringLiteral("KUBN")), StaffUi::text(View2, rec, QStringLiteral("CODE")),
                                           StaffUi::text(View2, rec, QStringLiteral("CDNM"))};
        // The class to show again comes from the first ticked row, since the entry box may have
        // been changed after the grid was loaded.
        const QString shown = keys.first().kubn;
        const TStaffOutcome r = OrderClasses::removeExecutions(ac_sjcd->text(), keys, staffAskBox());
        StaffUi::showOutcome(this, r);
        if (r.ok())
            LoadExecutions(shown);
        return;
    }
    if (View1->tickCount() > 0) {
        QList<OrderClasses::TOrderKey> keys;
        for (int rec : View1->tickedRecords())
            keys << OrderClasses::TOrderKey{StaffUi::text(View1, rec, QStringLiteral("CODE")), StaffUi::text(View1, rec, QStringLiteral("CDNM"))};
        const TStaffOutcome r = OrderClasses::removeOrders(keys, staffAskBox());
        showStaffOutcome(r);
        if (r.ok())
            LoadOrders();
    }
}
