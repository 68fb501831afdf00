/*
 * Shows the expense accounts in a grid and lets the user enter, change and delete them. A click on
 * a row copies it into the entry boxes and switches the mode to 수정; toolbar codes arrive in
 * ReceiveMsg and are passed on to AccountItems. The mode is kept as the title of EntryGroup, and
 * m_row sends the form back to 입력 when the loaded row is dropped.
 */
#include "expense/AE361P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "expense/AccountItems.h"
#include "expense/ExpenseUi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE361F);

TAE361F::TAE361F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("경비계정관리(AE361F)"));
    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    ac_search = ExpenseUi::accountSearch(this, left);
    View1 = ExpenseUi::accountGrid(this, true, QStringLiteral("수"));
    left->addWidget(View1, 1);
    root->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    EntryGroup = new QGroupBox(this);
    auto *g = new QGridLayout(EntryGroup);
    ac_accd = ExpenseUi::lineEdit(EntryGroup, QStringLiteral("ac_accd"), 3);
    ac_acnm = ExpenseUi::lineEdit(EntryGroup, QStringLiteral("ac_acnm"), 30, false);
    ExpenseUi::hangulField(ac_acnm);
    g->addWidget(new QLabel(QStringLiteral("계정코드"), EntryGroup), 0, 0);
    g->addWidget(ac_accd, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("계 정 명"), EntryGroup), 1, 0);
    g->addWidget(ac_acnm, 1, 1);
    g->setRowStretch(2, 1);
    right->addWidget(EntryGroup, 1);
    UploadBtn = new QPushButton(QStringLiteral("Excel UpLoad"), this);
    right->addWidget(UploadBtn);
    root->addLayout(right, 2);
    m_row = new TLoadedKey(this);
    m_row->watch({ac_accd});
    connect(m_row, &TLoadedKey::dropped, this, [this] { setMode(QStringLiteral("입력")); });
    setMode(QStringLiteral("입력"));

    // textEdited fires for typing and not for setText, so filling the box from code starts no
    // search.
    connect(ac_search, &QLineEdit::textEdited, this, [this](const QString &t) { ShowAccounts(t.trimmed()); });
    // A click in the tick column S must not overwrite the entry boxes while rows are being marked
    // for a delete.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (View1->column(col).field != QLatin1String("S"))
            View1CellClick(record);
    });
    Keys::enter(ac_acnm, Keys::saveButton(this));
    connect(UploadBtn, &QPushButton::clicked, this, &TAE361F::UploadBtnClick);
    ShowAccounts();
}

QString TAE361F::mode() const { return EntryGroup->title(); }
// The title is the state itself: SaveAccount hands it to AccountItems, so rewording it for display
// would change what is saved. Any mode but 수정 also forgets the loaded row.
void TAE361F::setMode(const QString &m)
{
    EntryGroup->setTitle(m);
    if (m_row && m != QStringLiteral("수정"))
        m_row->clear();
}

void TAE361F::ShowAccounts(const QString &search) { ExpenseUi::fillAccounts(View1, search); }

void TAE361F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        // The last two flags are 0 here and 1 in TAE362F, which also answers PRINT and EXCEL.
        BtnShow(1, 1, 1, 1, 0, 0);
    } else if (code == QLatin1String("ADD")) {
        setMode(QStringLiteral("입력"));
        ac_accd->clear();
        ac_accd->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveAccount();
    } else if (code == QLatin1String("CANCEL")) {
        View1->clear();
        ac_accd->clear();
        ac_acnm->clear();
    } else if (code == QLatin1String("DELETE")) {
        DeleteAccounts();
    }
}

void TAE361F::View1CellClick(int record)
{
    // The old row is forgotten before the watched ac_accd gets its new text; load comes last, when
    // the boxes and the mode already belong to the new row.
    m_row->clear();
    ac_accd->setText(ExpenseUi::text(View1, record, QStringLiteral("ACCD")));
    ac_acnm->setText(ExpenseUi::text(View1, record, QStringLiteral("ACNM")));
    setMode(QStringLiteral("수정"));
    m_row->load();
}

void TAE361F::SaveAccount()
{
    // The same trimmed code is saved and then looked up in the reloaded grid. If the save returns
    // false, boxes and mode stay as they are.
    const QString code = ac_accd->text().trimmed();
    if (!AccountItems::saveAccount(mode(), code, ac_acnm->text().trimmed()))
        return;
    ShowAccounts();
    View1->locateAndFocus({QStringLiteral("ACCD")}, {code});
    setMode(QStringLiteral("입력"));
}

void TAE361F::DeleteAccounts()
{
    if (!AccountItems::deleteAccounts(ExpenseUi::tickedValues(View1, QStringLiteral("ACCD"))))
        return;
    ShowAccounts();
    View1->locateAndFocus({QStringLiteral("ACCD")}, {ac_accd->text().trimmed()});
}

// Does nothing when TSRExcelUpF is not registered.
void TAE361F::UploadBtnClick()
{
    // The upload pop-up belongs to the master data; it writes kb010t in its own transaction.
    if (TClassRegistry::instance().IsRegistered(QStringLiteral("TSRExcelUpF")))
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRExcelUpF")), className(), QStringLiteral("2.경비계정"));
}
