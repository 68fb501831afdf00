/*
 * Manages substitute entry people, per executive on one tab and per team on the other, each tab
 * with its own grid. personal() reads the current tab, and listing, saving, deleting and exporting
 * branch on it. The fields are filled by a lookup on Enter, a pop-up's answer in ReceiveMsg or a
 * click in a grid; both tabs share the substitute's fields. The lookups leave their results in the
 * global PublicVar(), which has to be read before the next lookup. Saving and deleting go through
 * Substitutes, after which the list is read again and the fields are emptied.
 */
#include "expense/AE366P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "expense/ExpenseUi.h"
#include "expense/Substitutes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE366F);

namespace {
using ExpenseUi::hidden;
} // namespace

TAE366F::TAE366F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("Voucher 대체입력자 관리(AE366F)"));
    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    NewPage = new QTabWidget(this);
    NewPage->setObjectName(QStringLiteral("NewPage"));
    auto *execPage = new QWidget(NewPage);
    auto *eg = new QGridLayout(execPage);
    ac_aenm = ExpenseUi::lineEdit(execPage, QStringLiteral("ac_aenm"), 20, false);
    ac_sabn = ExpenseUi::lineEdit(execPage, QStringLiteral("ac_sabn"), 6);
    ac_bncd2 = ExpenseUi::lineEdit(execPage, QStringLiteral("ac_bncd2"), 6);
    ac_tmcd2 = ExpenseUi::lineEdit(execPage, QStringLiteral("ac_tmcd2"), 6);
    ExpenseUi::hangulField(ac_aenm);
    // The codes are read-only because they are meant to come from a lookup, a pop-up or a grid
    // row; only the name is typed.
    for (QLineEdit *e : {ac_sabn, ac_bncd2, ac_tmcd2})
        e->setReadOnly(true);
    eg->addWidget(new QLabel(QStringLiteral("임  원"), execPage), 0, 0);
    eg->addWidget(ac_aenm, 0, 1);
    eg->addWidget(ac_sabn, 0, 2);
    eg->addWidget(ac_bncd2, 0, 3);
    eg->addWidget(ac_tmcd2, 0, 4);
    auto *deptPage = new QWidget(NewPage);
    auto *dg = new QGridLayout(deptPage);
    ac_tmcd = ExpenseUi::lineEdit(deptPage, QStringLiteral("ac_tmcd"), 6, false);
    ac_tmnm = ExpenseUi::lineEdit(deptPage, QStringLiteral("ac_tmnm"), 30);
    ac_bncd = ExpenseUi::lineEdit(deptPage, QStringLiteral("ac_bncd"), 6);
    ac_tmnm->setReadOnly(true);
    dg->addWidget(new QLabel(QStringLiteral("부  서"), deptPage), 0, 0);
    dg->addWidget(ac_tmcd, 0, 1);
    dg->addWidget(ac_tmnm, 0, 2);
    dg->addWidget(ac_bncd, 0, 3);
    // The tab order matters: index 0 must be the executive page, as personal() tests for it and
    // the tab handler uses the same index for the page of Levels.
    NewPage->addTab(execPage, QStringLiteral(" 임원대체입력자 "));
    NewPage->addTab(deptPage, QStringLiteral(" 부서대체입력자 "));
    left->addWidget(NewPage);

    Group2 = new QGroupBox(QStringLiteral("입력"), this);
    auto *cg = new QGridLayout(Group2);
    ac_Dsanm = ExpenseUi::lineEdit(Group2, QStringLiteral("ac_Dsanm"), 20, false);
    ac_Dsabn = ExpenseUi::lineEdit(Group2, QStringLiteral("ac_Dsabn"), 6);
    ac_Dtmcd = ExpenseUi::lineEdit(Group2, QStringLiteral("ac_Dtmcd"), 6);
    ac_Dbncd = ExpenseUi::lineEdit(Group2, QStringLiteral("ac_Dbncd"), 6);
    ExpenseUi::hangulField(ac_Dsanm);
    for (QLineEdit *e : {ac_Dsabn, ac_Dtmcd, ac_Dbncd})
        e->setReadOnly(true);
    cg->addWidget(new QLabel(QStringLiteral("입력자"), Group2), 0, 0);
    cg->addWidget(ac_Dsanm, 0, 1);
    cg->addWidget(ac_Dsabn, 0, 2);
    cg->addWidget(ac_Dtmcd, 0, 3);
    cg->addWidget(ac_Dbncd, 0, 4);
    left->addWidget(Group2);
    left->addStretch(1);
    root->addLayout(left, 2);

    Levels = new QStackedWidget(this);
    View1 = new TGridView(Levels);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns({TGridColumn::tick(), hidden(TGridColumn::text(QStringLiteral("TKEY"), QStringLiteral("TKEY"))),
                       hidden(TGridColumn::text(QStringLiteral("KB_SABN"), QStringLiteral("KB_SABN"))),
                       TGridColumn::text(QStringLiteral("SANM"), QStringLiteral("임원"), 120),
                       hidden(TGridColumn::text(QStringLiteral("KB_EXSA"), QStringLiteral("KB_EXSA"))),
                       TGridColumn::text(QStringLiteral("EXNM"), QStringLiteral("대체입력자"), 120)});
    View2 = new TGridView(Levels);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns({TGridColumn::tick(), hidden(TGridColumn::text(QStringLiteral("TKEY"), QStringLiteral("TKEY"))),
                       hidden(TGridColumn::text(QStringLiteral("KB_BNCD"), QStringLiteral("KB_BNCD"))),
                       TGridColumn::text(QStringLiteral("BNNM"), QStringLiteral("본부명"), 120),
                       hidden(TGridColumn::text(QStringLiteral("KB_TMCD"), QStringLiteral("KB_TMCD"))),
                       TGridColumn::text(QStringLiteral("TMNM"), QStringLiteral("부서명"), 120),
                       TGridColumn::text(QStringLiteral("KB_EXSA"), QStringLiteral("사번"), 70),
                       TGridColumn::text(QStringLiteral("EXNM"), QStringLiteral("대체입력자"), 120)});
    Levels->addWidget(View1);
    Levels->addWidget(View2);
    root->addWidget(Levels, 3);

    for (TGridView *g : {View1, View2})
        TPublicFUNC::GetIniGRid(className(), g);
    // The reset gets the address of m_layoutReset; once that flag is true the destructor stores no
    // layout, so a reset is not overwritten on closing.
    ExpenseUi::addGridReset(this, {View1, View2}, {View1, View2}, &m_layoutReset);

    // Connected only after both tabs exist: adding the first tab already emits currentChanged,
    // which would reach Levels and the grids before they were built.
    connect(NewPage, &QTabWidget::currentChanged, this, [this](int index) {
        Levels->setCurrentIndex(index);
        ShowList();
    });
    connect(ac_aenm, &QLineEdit::returnPressed, this, &TAE366F::ac_aenmEnter);
    connect(ac_Dsanm, &QLineEdit::returnPressed, this, &TAE366F::ac_DsanmEnter);
    connect(ac_tmcd, &QLineEdit::returnPressed, this, &TAE366F::ac_tmcdEnter);
    // Ticking a row, a click in field S, must not look up employees or overwrite the entry fields.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (View1->column(col).field != QLatin1String("S"))
            View1CellClick(record);
    });
    connect(View2, &TGridView::cellClicked, this, [this](int record, int col) {
        if (View2->column(col).field != QLatin1String("S"))
            View2CellClick(record);
    });
    ShowList();
}

TAE366F::~TAE366F()
{
    if (m_layoutReset)
        return;
    // An exception leaving a destructor would end the program, so a failed store is caught here.
    // The grids can still be used, as child widgets are deleted later, by the base class.
    try {
        for (TGridView *g : {View1, View2})
            TPublicFUNC::SetIniGRid(className(), g);
    } catch (const std::exception &) {
        // A layout that cannot be stored is not worth a message while closing.
    }
}

bool TAE366F::personal() const { return NewPage->currentIndex() == 0; }

void TAE366F::ShowList()
{
    // Only the visible list is read; the other is read when its tab is opened.
    TGridView *list = personal() ? View1 : View2;
    TGridView::search({list}, [&] {
        QSqlQuery q = personal() ? Substitutes::execList() : Substitutes::deptList();
        list->loadQuery(q);
    });
}

void TAE366F::fillEmployee(int slot, const QString &name, const QString &sabn, const QString &bncd, const QString &tmcd)
{
    // Slot 0 is the executive's row and slot 1 the substitute's; no other value fits the table.
    // Both rows keep the order name, number, BNCD, TMCD, although the substitute's boxes show TMCD
    // before BNCD.
    QLineEdit *const fields[2][4] = {{ac_aenm, ac_sabn, ac_bncd2, ac_tmcd2}, {ac_Dsanm, ac_Dsabn, ac_Dbncd, ac_Dtmcd}};
    const QString values[4] = {name, sabn, bncd, tmcd};
    for (int i = 0; i < 4; ++i)
        fields[slot][i]->setText(values[i]);
}

void TAE366F::ReceiveMsg(const QString &code, TValueList &params)
{
    auto v = [&](const char *n) { return params.Values(QString::fromLatin1(n)); };
    if (code == QLatin1String("VSANM0") || code == QLatin1String("VSANM1")) {
        // The last digit of the code is the slot the search was opened with: VSANM1 fills the
        // substitute's fields, VSANM0 the executive's.
        fillEmployee(code.endsWith(QLatin1Char('1')) ? 1 : 0, v("SANM"), v("SABN"), v("BNCD"), v("TMCD"));
    } else if (code == QLatin1String("VTMCD0")) {
        ac_tmcd->setText(v("TMCD"));
        ac_tmnm->setText(v("TMNM"));
        ac_bncd->setText(v("BNCD"));
    } else if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 0, 1, 0, 1);
    } else if (code == QLatin1String("ADD")) {
        Group2->setTitle(QStringLiteral("입력"));
    } else if (code == QLatin1String("SAVE")) {
        SaveSubstitute();
    } else if (code == QLatin1String("DELETE")) {
        DeleteSubstitute();
    } else if (code == QLatin1String("EXCEL")) {
        ExportList();
    }
}

// Returns false only after the not-found warning. True can also mean that a pop-up was opened and
// no employee is filled in yet, so the callers check the number field too.
bool TAE366F::searchName(QLineEdit *name, int slot)
{
    const QString part = name->text().trimmed();
    if (part.isEmpty()) {
        ExpenseUi::openPopup(QStringLiteral("TSRnameF"), className(), slot);
        return true;
    }
    TPublicFUNC::Get_sanm(part, className(), slot);
    if (PublicVar().SanmCount == 2)
        return true; // the pop-up answered by message
    const TPublicVar &pv = PublicVar();
    // EmpRet is read by index: 1 is the number, 2 the name, 3 BNCD and 4 TMCD. An empty number
    // means that nobody was found.
    if (pv.EmpRet[1].isEmpty()) {
        TfrmRs::Warning(QStringLiteral("담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"));
        return false;
    }
    fillEmployee(slot, pv.EmpRet[2], pv.EmpRet[1], pv.EmpRet[3], pv.EmpRet[4]);
    return true;
}

void TAE366F::ac_aenmEnter()
{
    if (searchName(ac_aenm, 0) && !ac_sabn->text().isEmpty())
        ac_Dsanm->setFocus();
}

void TAE366F::ac_DsanmEnter()
{
    if (searchName(ac_Dsanm, 1) && !ac_Dsabn->text().isEmpty())
        ExpenseUi::sendToMain(this);
}

void TAE366F::ac_tmcdEnter()
{
    const QString code = ac_tmcd->text().trimmed();
    if (!code.isEmpty()) {
        // TeamRet gives the name at 1, the team code at 2 and BNCD at 3. The name box is set
        // before the check, so an unknown code also removes the former name.
        TPublicFUNC::Get_tmcd_tmnm(ac_bncd->text().trimmed(), code);
        const TPublicVar &pv = PublicVar();
        ac_tmnm->setText(pv.TeamRet[1]);
        if (pv.TeamRet[1].isEmpty()) {
            TfrmRs::Warning(QStringLiteral("팀코드가 없습니다."));
            return;
        }
        ac_tmcd->setText(pv.TeamRet[2]);
        ac_bncd->setText(pv.TeamRet[3]);
    } else {
        // With no code typed, the team is picked in a pop-up, which gets the current BNCD,
        // possibly empty; its answer arrives as VTMCD0.
        ExpenseUi::openPopup(QStringLiteral("TSRtmcdF"), className(), 0, ac_bncd->text().trimmed());
    }
    ac_Dsabn->setFocus();
}

void TAE366F::View1CellClick(int record)
{
    const QString sabn = ExpenseUi::text(View1, record, QStringLiteral("KB_SABN"));
    const QString exsa = ExpenseUi::text(View1, record, QStringLiteral("KB_EXSA"));
    // Both lookups write to the same EmpRet, so the executive's BNCD and TMCD must be taken over
    // before the substitute is looked up; otherwise both rows would show one person's codes.
    TPublicFUNC::Get_sabn_aenm(sabn);
    fillEmployee(0, ExpenseUi::text(View1, record, QStringLiteral("SANM")), sabn, PublicVar().EmpRet[3], PublicVar().EmpRet[4]);
    TPublicFUNC::Get_sabn_aenm(exsa);
    fillEmployee(1, ExpenseUi::text(View1, record, QStringLiteral("EXNM")), exsa, PublicVar().EmpRet[3], PublicVar().EmpRet[4]);
}

void TAE366F::View2CellClick(int record)
{
    ac_bncd->setText(ExpenseUi::text(View2, record, QStringLiteral("KB_BNCD")));
    ac_tmcd->setText(ExpenseUi::text(View2, record, QStringLiteral("KB_TMCD")));
    ac_tmnm->setText(ExpenseUi::text(View2, record, QStringLiteral("TMNM")));
    const QString exsa = ExpenseUi::text(View2, record, QStringLiteral("KB_EXSA"));
    TPublicFUNC::Get_sabn_aenm(exsa);
    fillEmployee(1, ExpenseUi::text(View2, record, QStringLiteral("EXNM")), exsa, PublicVar().EmpRet[3], PublicVar().EmpRet[4]);
}

void TAE366F::clearFields()
{
    // Empties the fields of both tabs, not only the visible one, so nothing of a finished entry is
    // left behind when the tab is changed.
    for (QLineEdit *e : {ac_aenm, ac_sabn, ac_bncd2, ac_tmcd2, ac_tmcd, ac_tmnm, ac_bncd, ac_Dsanm, ac_Dsabn, ac_Dtmcd, ac_Dbncd})
        e->clear();
    Group2->setTitle(QStringLiteral("입력"));
}

void TAE366F::focusField(const QString &name)
{
    if (auto *w = findChild<QWidget *>(name))
        w->setFocus();
}

void TAE366F::SaveSubstitute()
{
    QString focus;
    if (personal()) {
        const TExecPair p{ac_sabn->text().trimmed(), ac_Dsabn->text().trimmed()};
        if (!Substitutes::saveExec(ac_aenm->text().trimmed(), p, ac_Dsanm->text().trimmed(), &focus)) {
            focusField(focus);
            return;
        }
        ShowList();
        // A filter still set could hide the new row, so it is lifted before the row is looked up
        // by its two key columns.
        View1->clearFilter();
        View1->locateAndFocus({QStringLiteral("KB_SABN"), QStringLiteral("KB_EXSA")}, {p.sabn, p.exsa});
    } else {
        // A team row is known by three parts, BNCD, TMCD and the substitute's number, and all
        // three are used to find it again after the reload.
        const TDeptPair p{ac_bncd->text().trimmed(), ac_tmcd->text().trimmed(), ac_Dsabn->text().trimmed()};
        if (!Substitutes::saveDept(p, ac_Dsanm->text().trimmed(), &focus)) {
            focusField(focus);
            return;
        }
        ShowList();
        View2->clearFilter();
        View2->locateAndFocus({QStringLiteral("KB_BNCD"), QStringLiteral("KB_TMCD"), QStringLiteral("KB_EXSA")},
                              {p.bncd, p.tmcd, p.exsa});
    }
    clearFields();
}

void TAE366F::DeleteSubstitute()
{
    bool ok = false;
    if (personal()) {
        QList<TExecPair> rows;
        // Rows go by their ticks, not by the entry fields, and an empty list is passed on too:
        // removeExec decides, and a false result leaves list and fields as they are.
        for (int rec : View1->tickedRecords())
            rows << TExecPair{ExpenseUi::text(View1, rec, QStringLiteral("KB_SABN")), ExpenseUi::text(View1, rec, QStringLiteral("KB_EXSA"))};
        ok = Substitutes::removeExec(rows);
    } else {
        QList<TDeptPair> rows;
        for (int rec : View2->tickedRecords())
            rows << TDeptPair{ExpenseUi::text(View2, rec, QStringLiteral("KB_BNCD")), ExpenseUi::text(View2, rec, QStringLiteral("KB_TMCD")),
                              ExpenseUi::text(View2, rec, QStringLiteral("KB_EXSA"))};
        ok = Substitutes::removeDept(rows);
    }
    if (!ok)
        return;
    ShowList();
    clearFields();
}

void TAE366F::ExportList()
{
    TGridView *g = personal() ? View1 : View2;
    // Title and grid both follow the current tab; an empty grid ends with a warning and makes no
    // export.
    if (g->recordCount() == 0) {
        TfrmRs::Warning(QStringLiteral("Excel 로 Down Load 할 자료가 없습니다."));
        return;
    }
    TPublicFUNC::Excel_GridDown(g, personal() ? QStringLiteral("임원 대체 입력자 현황") : QStringLiteral("부서 대체 입력자 현황"),
                                QStringLiteral("No"));
}
