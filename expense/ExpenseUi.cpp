/*
 * Builds input fields, combos and account lists for the entry screens and handles the actions they
 * share. The builders create each widget under the given parent, set its object name and attach
 * key or focus handling as asked. Look-ups pass the calling form's class name and a slot number,
 * while messages to the main window travel in the form's own Params. The employee search leaves
 * its result in PublicVar, which enterProposer copies into the fields straight after the call.
 */
#include "expense/ExpenseUi.h"

#include "core/entry/Entered.h"
#include "core/ClassRegistry.h"
#include "core/entry/DateBox.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "expense/AccountItems.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QDate>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTableView>

namespace {
class HangulFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // Acts on the focus event before the field itself handles it. The cast holds because
        // hangulField, which takes a QWidget, is where the filter gets installed.
        if (ev->type() == QEvent::FocusIn)
            THelp::HangulOnEnter(static_cast<QWidget *>(obj));
        // False passes the event on, so the field still gets its normal focus handling.
        return false;
    }
};
} // namespace

namespace ExpenseUi {

QComboBox *periodCombo(QWidget *parent, const QString &name, bool month)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setProperty("Tag", 0);
    PeriodBoxes::setLength(c, month ? 2 : 4);
    // Months are padded to two digits, so 3 becomes "03", the same form as the "MM" default filled
    // in below.
    if (month)
        for (int m = 1; m <= 12; ++m)
            c->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    else
        c->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
    // Adding items to an empty combo selects the first one, so the text is cleared to start the
    // field blank.
    c->setEditText(QString());
    Entry::onEntered(c, [c, month] {
        // Text already typed or picked stays; a blank field takes the current month or year at the
        // moment of entry, not at construction.
        if (c->currentText().trimmed().isEmpty())
            c->setEditText(QDate::currentDate().toString(month ? QStringLiteral("MM") : QStringLiteral("yyyy")));
    });
    Keys::list(c);
    return c;
}

// A true result does not mean the fields are filled: it is also returned when a look-up was opened
// and the choice is still open. False means the search failed or found nobody, and the fields keep
// their contents.
bool enterProposer(TMsgForm *form, QLineEdit *name, QLineEdit *sabn, int slot, QLineEdit *tmcd, QLineEdit *bncd)
{
    const QString n = name->text().trimmed();
    if (n.isEmpty()) {
        openPopup(QStringLiteral("TSRnameF"), form->className(), slot);
    } else {
        try {
            TPublicFUNC::Get_sanm(n, form->className(), slot);
        } catch (const TDbError &e) {
            Db::showReadFailure(e); // the Enter goes no further; the name stays as typed
            return false;
        }
        const TPublicVar &pv = PublicVar();
        // A count of 2 leaves the fields alone, since the choice is left to the look-up. With
        // other counts an empty EmpRet[2] means no match.
        if (pv.SanmCount != 2) {
            if (pv.EmpRet[2].isEmpty()) {
                TfrmRs::Warning(QStringLiteral("담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"));
                return false;
            }
            // EmpRet holds the number in 1, the name in 2, the division in 3 and the team in 4.
            // The name is replaced too, so the field shows the stored spelling.
            name->setText(pv.EmpRet[2]);
            sabn->setText(pv.EmpRet[1]);
            if (tmcd)
                tmcd->setText(pv.EmpRet[4]);
            if (bncd)
                bncd->setText(pv.EmpRet[3]);
        }
    }
    return true;
}

QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLen, bool enterMovesOn)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // A maxLen of 0 or less sets no limit here.
    if (maxLen > 0)
        PeriodBoxes::setLength(e, maxLen);
    if (enterMovesOn)
        Keys::enter(e);
    return e;
}

QLineEdit *dateEdit(QWidget *parent, const QString &name, bool enterMovesOn)
{
    auto *e = new TDateBox(parent);
    e->setObjectName(name);
    if (enterMovesOn)
        Keys::enter(e);
    return e;
}

// The filter is a child of the field and is deleted with it. Each call installs another filter, so
// call it once per field.
void hangulField(QWidget *field) { field->installEventFilter(new HangulFilter(field)); }

void sendToMain(TMsgForm *from, const QString &code)
{
    // Cleared first so that values left from an earlier message do not travel with this code.
    from->Params.Clear();
    from->Params.setValues(QStringLiteral("Code"), code);
    from->SendMsgTo(QStringLiteral("TfrmMain"));
}

QString text(const TGridView *grid, int record, const QString &field)
{
    // A negative record number stands for no record and gives an empty text instead of reaching
    // the grid.
    return record < 0 ? QString() : grid->value(record, field).toString().trimmed();
}

void openPopup(const QString &popup, const QString &caller, int slot, const QString &str1)
{
    if (!TClassRegistry::instance().IsRegistered(popup))
        return;
    TLoad::GetObj().MDForm(registeredClass(popup), caller, slot, str1);
}

QList<QString> tickedValues(const TGridView *grid, const QString &field)
{
    QList<QString> out;
    for (int rec : grid->tickedRecords())
        out << text(grid, rec, field);
    return out;
}

QLineEdit *accountSearch(QWidget *form, QBoxLayout *into)
{
    auto *bar = new QHBoxLayout;
    QLineEdit *search = lineEdit(form, QStringLiteral("ac_search"), 30, false);
    hangulField(search);
    bar->addWidget(new QLabel(QStringLiteral("계정명 검색"), form));
    bar->addWidget(search, 1);
    into->addLayout(bar);
    return search;
}

TGridView *accountGrid(QWidget *parent, bool ticks, const QString &numberCaption)
{
    auto *g = new TGridView(parent);
    g->setObjectName(QStringLiteral("View1"));
    QList<TGridColumn> cols;
    if (ticks)
        cols << TGridColumn::tick();
    cols << TGridColumn::number(QStringLiteral("SU"), numberCaption, QStringLiteral("#,##0"), 40)
         << TGridColumn::text(QStringLiteral("ACCD"), QStringLiteral("코드"), 50)
         << TGridColumn::text(QStringLiteral("ACNM"), QStringLiteral("계정명"), 160)
         << TGridColumn::number(QStringLiteral("CNT"), QStringLiteral("항목수"), QStringLiteral("#,##0"), 50);
    g->setColumns(cols);
    return g;
}

void fillAccounts(TGridView *grid, const QString &search)
{
    TGridView::search({grid}, [&] {
        QSqlQuery q = AccountItems::accounts(search);
        grid->loadQuery(q);
    });
}

void addGridReset(TMsgForm *form, const QList<TGridView *> &grids, const QList<TGridView *> &resetGrids, bool *resetFlag)
{
    // One menu, owned by the form, serves all the grids.
    auto *menu = new QMenu(form);
    // resetFlag is kept as a pointer and written when the menu entry is chosen, so it must live as
    // long as the form. Using the form as context drops the connection when the form is destroyed.
    QObject::connect(menu->addAction(QStringLiteral("Grid초기화")), &QAction::triggered, form, [form, resetGrids, resetFlag] {
        if (!TfrmRs::Question(QStringLiteral("Grid의 설정값이 초기화 됩니다.\r\n현재 진행작업중인 화면은 종료됩니다.\r\n"
                                             "계속 진행하시겠습니까?"),
                              QStringLiteral("초기화 안내")))
            return;
        *resetFlag = true;
        // The flag is set before close, so code that runs on closing already sees it and does not
        // store the deleted layouts again.
        for (TGridView *g : resetGrids)
            TPublicFUNC::InitIniGRid(form->className(), g);
        sendToMain(form, QStringLiteral("INITGRID"));
        form->close();
    });
    for (TGridView *g : grids) {
        // Without this policy the view does not emit customContextMenuRequested.
        g->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(g->tableView(), &QWidget::customContextMenuRequested, form, [menu, g](const QPoint &p) {
            // The view reports the point in viewport coordinates; mapping it from the view itself
            // would shift the menu by the size of the headers.
            menu->popup(g->tableView()->viewport()->mapToGlobal(p));
        });
    }
}

TItemFields itemFields(QWidget *group)
{
    // The braces evaluate left to right, so the fields are created, and by default tabbed through,
    // in this order. The first two are display fields and get no Enter handling.
    TItemFields f{lineEdit(group, QStringLiteral("ac_accd"), 3, false), lineEdit(group, QStringLiteral("ac_acnm"), 30, false),
                  lineEdit(group, QStringLiteral("ac_hmcd"), 2), lineEdit(group, QStringLiteral("ac_hmnm"), 30)};
    f.accd->setReadOnly(true);
    f.acnm->setReadOnly(true);
    hangulField(f.hmnm);
    return f;
}

} // namespace ExpenseUi

QString ExpenseUi::thisYear() { return QString::number(QDate::currentDate().year()); }

TGridColumn ExpenseUi::hidden(TGridColumn c)
{
    // c is a copy, so the caller's column keeps its own visibility.
    c.visible = false;
    return c;
}
