/*
 * Maintains three code tables through one set of methods: every tab has a code edit, a name edit
 * and a grid, all found under the same index. The title of EntryGroup is the mode. A click on a
 * row switches to "수정" and stores tab and code in m_code; SaveCode then renames that row, or
 * inserts the typed code in "입력", and reloads the list.
 */
#include "master/AE312P.h"

#include "core/ClassRegistry.h"
#include "core/Text.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/StaffUi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE312F);

namespace {
// The position here is the tab index, the grid index and the number stored in m_code; the captions
// in the constructor must keep the same order.
const TStaffCodeKind kKinds[3] = {TStaffCodeKind::Position, TStaffCodeKind::Grade, TStaffCodeKind::Function};
} // namespace

TAE312F::TAE312F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("인사코드관리(AE312F)"));
    m_code = new TLoadedKey(this);
    auto *root = new QVBoxLayout(this);
    EntryGroup = new QGroupBox(S("입력"), this);
    auto *eg = new QVBoxLayout(EntryGroup);
    CodeTab = new QTabWidget(EntryGroup);
    CodeTab->setObjectName(QStringLiteral("CodeTab"));
    eg->addWidget(CodeTab);
    root->addWidget(EntryGroup);
    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack, 1);

    const char *tabs[3] = {" 직위  ", " 직급 ", " 직능 "};
    for (int i = 0; i < 3; ++i) {
        const TStaffCodeTable &t = staffCodeTable(kKinds[i]);
        auto *page = new QWidget(CodeTab);
        auto *g = new QGridLayout(page);
        codeEdit[i] = StaffUi::lineEdit(page, QStringLiteral("code%1").arg(i), 2, 1);
        nameEdit[i] = StaffUi::lineEdit(page, QStringLiteral("name%1").arg(i), 30, 1, false);
        codeEdit[i]->setFixedWidth(60);
        StaffUi::hangulField(nameEdit[i]);
        Keys::enter(nameEdit[i], Keys::saveButton(this));
        StaffUi::addRow(g, 0, 0, t.codeWord + S("코드"), codeEdit[i]);
        StaffUi::addRow(g, 0, 1, t.nameCaption, nameEdit[i]);
        CodeTab->addTab(page, S(tabs[i]));

        View[i] = new TGridView(m_stack);
        TGridColumn tick = TGridColumn::tick();
        tick.tag = 0; // the first header click unticks
        TGridColumn code = TGridColumn::text(QStringLiteral("CODE"), S("코드"), 60);
        code.footer = TGridSummary::Count;
        View[i]->setColumns({tick, code, TGridColumn::text(QStringLiteral("NAME"), t.nameCaption, 200)});
        // Column 0 holds the tick for deletion, so ticking a row leaves the entry fields and the
        // mode alone.
        connect(View[i], &TGridView::cellClicked, this, [this](int record, int col) {
            if (col != 0)
                ViewCellClick(record);
        });
        // Grids go into the stack in tab order, which lets the tab index select the page directly.
        m_stack->addWidget(View[i]);
        LoadList(i);
    }
    // Both connections come after the loop: adding the first tab already emits currentChanged, and
    // setMode would then run over code edits that are still null.
    connect(CodeTab, &QTabWidget::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);
    // A change of tab leaves the code clicked on the other tab: what is typed next is new.
    connect(CodeTab, &QTabWidget::currentChanged, this, [this] { setMode(S("입력")); });
    codeEdit[0]->setFocus();
}

// A tab widget without a current tab reports -1; the bound turns that into 0, so the result can
// index the arrays.
int TAE312F::activeIndex() const { return qBound(0, CodeTab->currentIndex(), 2); }
TStaffCodeKind TAE312F::activeKind() const { return kKinds[activeIndex()]; }
QString TAE312F::mode() const { return EntryGroup->title(); }

void TAE312F::setMode(const QString &m)
{
    EntryGroup->setTitle(m);
    // "수정" leaves m_code as it is, and the caller loads it.
    if (m != S("수정"))
        m_code->clear();
    // The code is the row's key: it stays as clicked while a name is changed.
    for (QLineEdit *e : codeEdit)
        e->setReadOnly(m == S("수정"));
}

void TAE312F::LoadList(int index)
{
    TGridView::search({View[index]}, [&] {
        QSqlQuery q = StaffCodes::list(kKinds[index]);
        View[index]->loadQuery(q);
    });
}

void TAE312F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 0, 1, 0, 0);
    } else if (code == QLatin1String("ADD")) {
        setMode(S("입력"));
        const int i = activeIndex();
        codeEdit[i]->clear();
        nameEdit[i]->clear();
        codeEdit[i]->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveCode();
    } else if (code == QLatin1String("DELETE")) {
        DeleteCodes();
    }
}

void TAE312F::ViewCellClick(int record)
{
    const int i = activeIndex();
    setMode(S("수정"));
    codeEdit[i]->setText(StaffUi::text(View[i], record, QStringLiteral("CODE")));
    nameEdit[i]->setText(StaffUi::text(View[i], record, QStringLiteral("NAME")));
    // A click on code 05 in the second tab stores "1" and "05"; SaveCode compares the first part
    // with the active tab.
    m_code->load({QString::number(i), codeEdit[i]->text()});
}

void TAE312F::SaveCode()
{
    const int i = activeIndex();
    const bool update = mode() == S("수정") && m_code->value(0) == QString::number(i);
    // With "1" and "05" stored and the second tab active, the code is 05 whatever the edit holds.
    const QString code = update ? m_code->value(1) : codeEdit[i]->text().trimmed();
    const TStaffOutcome r = StaffCodes::save(kKinds[i], mode(), code, nameEdit[i]->text().trimmed());
    showStaffOutcome(r);
    // A refused save keeps the typed text and the mode, and puts the cursor in the field at fault.
    if (!r.ok()) {
        if (r.field == QLatin1String("code"))
            codeEdit[i]->setFocus();
        else if (r.field == QLatin1String("name"))
            nameEdit[i]->setFocus();
        return;
    }
    // Reload first, since a newly inserted code can be focused only once it is in the grid.
    LoadList(i);
    View[i]->locateAndFocus({QStringLiteral("CODE")}, {code});
    codeEdit[i]->clear();
    nameEdit[i]->clear();
    setMode(S("입력"));
    codeEdit[i]->setFocus();
}

void TAE312F::DeleteCodes()
{
    const int i = activeIndex();
    QStringList codes;
    // Ticked rows count, not the focused one; without ticks the list goes to remove empty.
    for (int rec : View[i]->tickedRecords())
        codes << StaffUi::text(View[i], rec, QStringLiteral("CODE"));
    const TStaffOutcome r = StaffCodes::remove(kKinds[i], codes);
    showStaffOutcome(r);
    if (!r.ok())
        return;
    LoadList(i);
    codeEdit[i]->clear();
    nameEdit[i]->clear();
    codeEdit[i]->setFocus();
}
