/*
 * Runs a form that narrows from account to item to the item's contents over three grids. A click
 * in View1 fills the account fields and loads View2 through ShowItems; a click in View2 fills the
 * item fields and loads View3 through ShowContents. The entry fields hold the selection, and the
 * reloads after a save or delete take their keys from them, so they must be set before a list is
 * read. Toolbar commands arrive in ReceiveMsg, and reading and writing the data is left to
 * ItemContents.
 */
#include "expense/AE363P.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"
#include "expense/ExpenseUi.h"
#include "expense/ItemContents.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE363F);

TAE363F::TAE363F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("항목입력내용관리(AE363F)"));
    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    ac_search = ExpenseUi::accountSearch(this, left);
    View1 = ExpenseUi::accountGrid(this, false, QStringLiteral("No"));
    left->addWidget(View1, 1);
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns({TGridColumn::text(QStringLiteral("HMCD"), QStringLiteral("항목"), 40),
                       TGridColumn::text(QStringLiteral("ACNM"), QStringLiteral("항목명"), 140),
                       TGridColumn::text(QStringLiteral("STAT"), QStringLiteral("사용"), 40),
                       TGridColumn::number(QStringLiteral("CNT"), QStringLiteral("수"), QStringLiteral("#,##0"), 40)});
    left->addWidget(View2, 1);
    root->addLayout(left, 2);

    auto *right = new QVBoxLayout;
    EntryGroup = new QGroupBox(this);
    auto *g = new QGridLayout(EntryGroup);
    const ExpenseUi::TItemFields fields = ExpenseUi::itemFields(EntryGroup);
    ac_accd = fields.accd;
    ac_acnm = fields.acnm;
    ac_hmcd = fields.hmcd;
    ac_hmnm = fields.hmnm;
    ac_innm = new QComboBox(EntryGroup);
    ac_innm->setObjectName(QStringLiteral("ac_innm"));
    ac_innm->setEditable(true);
    ac_innm->addItems(ItemContents::entries());
    // An editable combo box takes its first entry as its text when entries are added, so the text
    // is emptied to keep that entry from being saved unpicked.
    ac_innm->setEditText(QString());
    g->addWidget(new QLabel(QStringLiteral("계    정"), EntryGroup), 0, 0);
    g->addWidget(ac_accd, 0, 1);
    g->addWidget(ac_acnm, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("항    목"), EntryGroup), 1, 0);
    g->addWidget(ac_hmcd, 1, 1);
    g->addWidget(ac_hmnm, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("입력내용"), EntryGroup), 2, 0);
    g->addWidget(ac_innm, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("수정기능 없음"), EntryGroup), 3, 1, 1, 2);
    right->addWidget(EntryGroup);
    View3 = new TGridView(this);
    View3->setObjectName(QStringLiteral("View3"));
    TGridColumn tkey = TGridColumn::text(QStringLiteral("TKEY"), QStringLiteral("TKEY"), 40);
    tkey.visible = false;
    View3->setColumns({TGridColumn::tick(), tkey, TGridColumn::text(QStringLiteral("ACCD"), QStringLiteral("계정"), 40),
                       TGridColumn::text(QStringLiteral("HMCD"), QStringLiteral("항목"), 40),
                       TGridColumn::text(QStringLiteral("ACNM"), QStringLiteral("항목명"), 120),
                       TGridColumn::text(QStringLiteral("INCD"), QStringLiteral("입력번호"), 60),
                       TGridColumn::text(QStringLiteral("INNM"), QStringLiteral("입력내용"), 100),
                       TGridColumn::text(QStringLiteral("STAT"), QStringLiteral("사용"), 40)});
    right->addWidget(View3, 1);
    root->addLayout(right, 3);
    setMode(QStringLiteral("항목내용"));

    // textEdited reports only typing by the user, so setting the box from code would not reload
    // the accounts.
    connect(ac_search, &QLineEdit::textEdited, this, [this](const QString &t) { ExpenseUi::fillAccounts(View1, t.trimmed()); });
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    connect(View2, &TGridView::cellClicked, this, [this](int record, int) { View2CellClick(record); });
    // A click in the tick column, field S, only marks the row for deletion; the entry fields stay
    // as they are.
    connect(View3, &TGridView::cellClicked, this, [this](int record, int col) {
        if (View3->column(col).field != QLatin1String("S"))
            View3CellClick(record);
    });
    ExpenseUi::fillAccounts(View1);
}

// The mode has no field of its own: it is the title of EntryGroup, and SaveContent passes that
// text on, so changing the title changes what the save is told.
QString TAE363F::mode() const { return EntryGroup->title(); }
void TAE363F::setMode(const QString &m) { EntryGroup->setTitle(m); }

void TAE363F::ShowItems()
{
    TGridView::search({View2}, [this] {
        QSqlQuery q = ItemContents::items(ac_accd->text().trimmed());
        View2->loadQuery(q);
    });
}

// The key is the account code and the item code joined without a separator: account 5110 and item
// 01 give 511001.
void TAE363F::ShowContents(const QString &key)
{
    TGridView::search({View3}, [&] {
        QSqlQuery q = ItemContents::contents(key);
        View3->loadQuery(q);
    });
}

void TAE363F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 0, 0);
    } else if (code == QLatin1String("ADD")) {
        setMode(QStringLiteral("입력"));
        ac_hmcd->clear();
        ac_hmcd->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveContent();
    } else if (code == QLatin1String("CANCEL")) {
        View2->clear();
        for (QLineEdit *e : {ac_accd, ac_acnm, ac_hmcd, ac_hmnm})
            e->clear();
        ac_innm->setEditText(QString());
    } else if (code == QLatin1String("DELETE")) {
        DeleteContents();
    }
}

void TAE363F::View1CellClick(int record)
{
    // The account code goes in first because ShowItems reads it from the field. View3 and the item
    // fields are emptied afterwards since they belong to the account left behind.
    ac_accd->setText(ExpenseUi::text(View1, record, QStringLiteral("ACCD")));
    ac_acnm->setText(ExpenseUi::text(View1, record, QStringLiteral("ACNM")));
    ShowItems();
    View3->clear();
    ac_hmcd->clear();
    ac_hmnm->clear();
    ac_innm->setEditText(QString());
}

void TAE363F::View2CellClick(int record)
{
    setMode(QStringLiteral("입력"));
    ac_hmcd->setText(ExpenseUi::text(View2, record, QStringLiteral("HMCD")));
    ac_hmnm->setText(ExpenseUi::text(View2, record, QStringLiteral("ACNM")));
    ac_innm->setEditText(QString());
    ShowContents(ac_accd->text().trimmed() + ac_hmcd->text().trimmed());
}

void TAE363F::View3CellClick(int record)
{
    ac_hmcd->setText(ExpenseUi::text(View3, record, QStringLiteral("HMCD")));
    ac_hmnm->setText(ExpenseUi::text(View3, record, QStringLiteral("ACNM")));
    // Number and text are joined by a dot, so INCD 3 with INNM 택시 shows as 3.택시, and a save would
    // pass on that whole text.
    ac_innm->setEditText(ExpenseUi::text(View3, record, QStringLiteral("INCD")) + QLatin1Char('.') +
                         ExpenseUi::text(View3, record, QStringLiteral("INNM")));
}

void TAE363F::SaveContent()
{
    // The item code is kept in a local so that the save and the reload of View3 use the same one.
    // A refused save returns before any field is emptied, leaving the input to be corrected.
    const QString hmcd = ac_hmcd->text().trimmed();
    if (!ItemContents::saveContent(mode(), ac_accd->text().trimmed(), hmcd, ac_innm->currentText().trimmed()))
        return;
    ShowItems();
    ShowContents(ac_accd->text().trimmed() + hmcd);
    ac_innm->setEditText(QString());
    ac_hmcd->setFocus();
    setMode(QStringLiteral("입력"));
}

void TAE363F::DeleteContents()
{
    QList<QPair<QString, QString>> rows;
    // Each pair takes its item code from the ticked row, not from the entry field. With nothing
    // ticked the empty list still goes to deleteContents, whose result decides whether the lists
    // are read again.
    for (int rec : View3->tickedRecords())
        rows << qMakePair(ExpenseUi::text(View3, rec, QStringLiteral("HMCD")), ExpenseUi::text(View3, rec, QStringLiteral("INCD")));
    if (!ItemContents::deleteContents(ac_accd->text().trimmed(), rows))
        return;
    ShowItems();
    ShowContents(ac_accd->text().trimmed() + ac_hmcd->text().trimmed());
    ac_innm->setEditText(QString());
}
