/*
 * Assigns expense items to teams for a year, with one form class serving several screens whose
 * differences come from m_spec. Clicking a team fills the team fields and loads its assignments
 * into the lower list; clicking an item fills the item fields. The toolbar then saves, deletes,
 * prints or exports through ReceiveMsg. The Assignments functions do the reading and writing, and
 * the form reloads its lists when they report success. A separate panel copies the assignments of
 * one year to another.
 */
#include "expense/AssignForm.h"

#include "core/PublicFunc.h"
#include "core/entry/PeriodBoxes.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "expense/ExpensePrint.h"
#include "expense/ExpenseUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
using ExpenseUi::thisYear;

// The offered years arrive as one text separated by carriage returns. The box stays editable, so a
// year outside the list can be typed, and callers must expect an empty or unfinished text.
QComboBox *yearBox(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r')));
    c->setEditText(thisYear());
    PeriodBoxes::limit(c, nullptr);
    return c;
}

// A width of 0 leaves the size to the layout; the narrow code fields pass 50.
QLineEdit *readOnly(QWidget *parent, const QString &name, int width = 0)
{
    QLineEdit *e = ExpenseUi::lineEdit(parent, name, 0, false);
    e->setReadOnly(true);
    if (width)
        e->setFixedWidth(width);
    return e;
}

// One list defines both the columns of the report data and the order in which printRows reads the
// grid. Keeping them in one place makes each value land under its own name; the names must also
// exist as columns of View3.
const QStringList &printFields()
{
    static const QStringList f = {QStringLiteral("TKEY"), QStringLiteral("KB_YEAR"), QStringLiteral("ACCD"), QStringLiteral("ACNM"),
                                  QStringLiteral("HMCD"), QStringLiteral("HMNM"),    QStringLiteral("BNCD"), QStringLiteral("BNNM"),
                                  QStringLiteral("TMCD"), QStringLiteral("TMNM")};
    return f;
}
} // namespace

TAssignForm::TAssignForm(const TAssignFormSpec &spec, QWidget *parent) : TMsgForm(parent), m_spec(spec)
{
    setWindowTitle(spec.caption);
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;

    auto *teams = new QVBoxLayout;
    auto *tbar = new QHBoxLayout;
    Serch_tmnm = ExpenseUi::lineEdit(this, QStringLiteral("Serch_tmnm"), 30, false);
    ExpenseUi::hangulField(Serch_tmnm);
    tbar->addWidget(new QLabel(QStringLiteral("팀명"), this));
    tbar->addWidget(Serch_tmnm, 1);
    teams->addLayout(tbar);
    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns({TGridColumn::text(QStringLiteral("BNCD"), QStringLiteral("본부"), 45),
                       TGridColumn::text(QStringLiteral("BNNM"), QStringLiteral("본부명"), 100),
                       TGridColumn::text(QStringLiteral("TMCD"), QStringLiteral("팀"), 45),
                       TGridColumn::text(QStringLiteral("TMNM"), QStringLiteral("팀명"), 100),
                       TGridColumn::number(QStringLiteral("CNT"), QStringLiteral("배정수"), QStringLiteral("#,##0"), 50)});
    teams->addWidget(View1, 1);
    top->addLayout(teams, 3);

    auto *items = new QVBoxLayout;
    auto *ibar = new QHBoxLayout;
    Serch_acnm = ExpenseUi::lineEdit(this, QStringLiteral("Serch_acnm"), 30, false);
    Serch_hmnm = ExpenseUi::lineEdit(this, QStringLiteral("Serch_hmnm"), 30, false);
    ExpenseUi::hangulField(Serch_acnm);
    ExpenseUi::hangulField(Serch_hmnm);
    // The account search box is created even where the screen does not offer it, because
    // filterItems reads it in either case. Hidden, it stays empty and so does not filter.
    if (spec.accountSearch) {
        ibar->addWidget(new QLabel(QStringLiteral("계정명"), this));
        ibar->addWidget(Serch_acnm, 1);
    } else {
        Serch_acnm->hide();
    }
    ibar->addWidget(new QLabel(QStringLiteral("항목명"), this));
    ibar->addWidget(Serch_hmnm, 1);
    items->addLayout(ibar);
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns({TGridColumn::text(QStringLiteral("ACCD"), QStringLiteral("계정"), 40),
                       TGridColumn::text(QStringLiteral("ACNM"), QStringLiteral("계정명"), 110),
                       TGridColumn::text(QStringLiteral("HMCD"), QStringLiteral("항목"), 40),
                       TGridColumn::text(QStringLiteral("HMNM"), QStringLiteral("항목명"), 120)});
    items->addWidget(View2, 1);
    top->addLayout(items, 3);

    auto *entry = new QVBoxLayout;
    auto *yr = new QHBoxLayout;
    ac_year = yearBox(this, QStringLiteral("ac_year"));
    yr->addWidget(new QLabel(QStringLiteral("년도"), this));
    yr->addWidget(ac_year);
    yr->addStretch(1);
    entry->addLayout(yr);
    TeamGroup = new QGroupBox(QStringLiteral("배정팀"), this);
    auto *tg = new QGridLayout(TeamGroup);
    ac_bncd = readOnly(TeamGroup, QStringLiteral("ac_bncd"), 50);
    ac_bnnm = readOnly(TeamGroup, QStringLiteral("ac_bnnm"));
    ac_tmcd = readOnly(TeamGroup, QStringLiteral("ac_tmcd"), 50);
    ac_tmnm = readOnly(TeamGroup, QStringLiteral("ac_tmnm"));
    tg->addWidget(new QLabel(QStringLiteral("본부"), TeamGroup), 0, 0);
    tg->addWidget(ac_bncd, 0, 1);
    tg->addWidget(ac_bnnm, 0, 2);
    tg->addWidget(new QLabel(QStringLiteral("팀"), TeamGroup), 1, 0);
    tg->addWidget(ac_tmcd, 1, 1);
    tg->addWidget(ac_tmnm, 1, 2);
    AllBtn = new QPushButton(QStringLiteral("배정전체조회"), TeamGroup);
    ClearBtn = new QPushButton(QStringLiteral("Clear"), TeamGroup);
    auto *tb = new QHBoxLayout;
    tb->addWidget(AllBtn);
    tb->addWidget(ClearBtn);
    tg->addLayout(tb, 2, 0, 1, 3);
    entry->addWidget(TeamGroup);
    ItemGroup = new QGroupBox(QStringLiteral("입력항목"), this);
    auto *ig = new QGridLayout(ItemGroup);
    ac_accd = readOnly(ItemGroup, QStringLiteral("ac_accd"), 50);
    ac_acnm = readOnly(ItemGroup, QStringLiteral("ac_acnm"));
    ac_hmcd = readOnly(ItemGroup, QStringLiteral("ac_hmcd"), 50);
    ac_hmnm = readOnly(ItemGroup, QStringLiteral("ac_hmnm"));
    ig->addWidget(new QLabel(QStringLiteral("계정"), ItemGroup), 0, 0);
    ig->addWidget(ac_accd, 0, 1);
    ig->addWidget(ac_acnm, 0, 2);
    ig->addWidget(new QLabel(QStringLiteral("항목"), ItemGroup), 1, 0);
    ig->addWidget(ac_hmcd, 1, 1);
    ig->addWidget(ac_hmnm, 1, 2);
    entry->addWidget(ItemGroup);
    MoveBtn = new QPushButton(QStringLiteral("계정 Move"), this);
    entry->addWidget(MoveBtn);
    // This hint states the rule for empty team fields: without a division and team code, an
    // operation applies to the whole company. Clearing the team is therefore a choice with an
    // effect and not just a tidy-up.
    auto *hint = new QLabel(QStringLiteral("본부,팀코드가 없으면 회사전체를 처리 합니다."), this);
    hint->setWordWrap(true);
    entry->addWidget(hint);
    entry->addStretch(1);
    top->addLayout(entry, 2);
    root->addLayout(top, 1);

    View3 = new TGridView(this);
    View3->setObjectName(QStringLiteral("View3"));
    // TKEY, BNCD and TMCD are loaded but not shown. DeleteAssigned takes the division and team
    // codes from the row itself, since the list may cover several teams, and printFields names the
    // three columns as well.
    auto hidden = [](TGridColumn c) {
        c.visible = false;
        return c;
    };
    View3->setColumns({TGridColumn::tick(), hidden(TGridColumn::text(QStringLiteral("TKEY"), QStringLiteral("TKEY"), 60)),
                       TGridColumn::text(QStringLiteral("KB_YEAR"), QStringLiteral("년도"), 45),
                       TGridColumn::text(QStringLiteral("ACCD"), QStringLiteral("계정"), 40),
                       TGridColumn::text(QStringLiteral("ACNM"), QStringLiteral("계정명"), 120),
                       TGridColumn::text(QStringLiteral("HMCD"), QStringLiteral("항목"), 40),
                       TGridColumn::text(QStringLiteral("HMNM"), QStringLiteral("항목명"), 140),
                       hidden(TGridColumn::text(QStringLiteral("BNCD"), QStringLiteral("BNCD"), 40)),
                       TGridColumn::text(QStringLiteral("BNNM"), QStringLiteral("본부명"), 110),
                       hidden(TGridColumn::text(QStringLiteral("TMCD"), QStringLiteral("TMCD"), 40)),
                       TGridColumn::text(QStringLiteral("TMNM"), QStringLiteral("팀명"), 110)});
    root->addWidget(View3, 1);

    // The year copy panel, shown near the top left corner over the lists.
    Move_panel = new QFrame(this);
    Move_panel->setObjectName(QStringLiteral("Move_panel"));
    Move_panel->setFrameShape(QFrame::Box);
    Move_panel->setAutoFillBackground(true);
    auto *mp = new QHBoxLayout(Move_panel);
    Move_from = yearBox(Move_panel, QStringLiteral("Move_from"));
    Move_to = yearBox(Move_panel, QStringLiteral("Move_to"));
    // The year box starts with the current year, but here both are emptied. MoveBtnClick fills
    // only blank boxes, so years typed earlier are kept when the panel is opened again.
    Move_from->setEditText(QString());
    Move_to->setEditText(QString());
    MoveRunBtn = new QPushButton(QStringLiteral("처리"), Move_panel);
    MoveClose = new QCheckBox(QStringLiteral("닫기"), Move_panel);
    mp->addWidget(Move_from);
    mp->addWidget(new QLabel(QStringLiteral("년도의 배정된 계정을"), Move_panel));
    mp->addWidget(Move_to);
    mp->addWidget(new QLabel(QStringLiteral("년도로 이관합니다"), Move_panel));
    mp->addWidget(MoveRunBtn);
    mp->addWidget(MoveClose);
    Move_panel->adjustSize();
    Move_panel->move(10, 10);
    Move_panel->hide();

    // The columns must exist before their stored layout is read, so this follows the setColumns
    // calls. The destructor stores the layouts under the same form name.
    for (TGridView *g : {View1, View2, View3})
        TPublicFUNC::GetIniGRid(m_spec.formName, g);
    // The address of the flag is handed over so that a layout reset can be noted in it. The
    // destructor reads it and then does not write the current layout back over the reset.
    ExpenseUi::addGridReset(this, {View1, View2, View3}, {View3}, &m_layoutReset);

    // The trimmed text is copied into the filter, which goes on using it after this handler has
    // returned. An empty text lets every team through.
    connect(Serch_tmnm, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString s = t.trimmed();
        View1->setFilter([s](const TGridView &g, int rec) {
            return s.isEmpty() || g.value(rec, QStringLiteral("TMNM")).toString().contains(s, Qt::CaseInsensitive);
        });
    });
    // The account and item searches exclude each other: typing in one empties the other before
    // filtering. The call to clear does not raise textEdited, so the two handlers do not trigger
    // one another.
    connect(Serch_acnm, &QLineEdit::textEdited, this, [this] {
        Serch_hmnm->clear();
        filterItems();
    });
    connect(Serch_hmnm, &QLineEdit::textEdited, this, [this] {
        Serch_acnm->clear();
        filterItems();
    });
    // Connected after the box received its first text, so building the form does not load the
    // teams twice. The signal also fires while a year is being typed, and each change reloads the
    // team list but not the assigned list.
    connect(ac_year, &QComboBox::currentTextChanged, this, [this] { ShowTeams(); });
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    connect(View2, &TGridView::cellClicked, this, [this](int record, int) { View2CellClick(record); });
    connect(AllBtn, &QPushButton::clicked, this, &TAssignForm::AllBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TAssignForm::ClearBtnClick);
    connect(MoveBtn, &QPushButton::clicked, this, &TAssignForm::MoveBtnClick);
    connect(MoveRunBtn, &QPushButton::clicked, this, &TAssignForm::CopyYear);
    // The check box serves as a close button. It is unticked again at once, so that it appears
    // empty the next time the panel opens.
    connect(MoveClose, &QCheckBox::clicked, this, [this] {
        MoveClose->setChecked(false);
        Move_panel->hide();
    });

    ShowTeams();
    // The item list does not depend on year or team, so it is loaded once here, and later typing
    // only filters it.
    TGridView::search({View2}, [this] {
        QSqlQuery q = Assignments::items();
        View2->loadQuery(q);
    });
    MoveBtn->setEnabled(mayMove());
}

// A destructor must not let an exception out, as that would end the program; hence the catch
// around the whole loop. The grids are children of the form and still exist at this point.
TAssignForm::~TAssignForm()
{
    if (m_layoutReset)
        return;
    try {
        for (TGridView *g : {View1, View2, View3})
            TPublicFUNC::SetIniGRid(m_spec.formName, g);
    } catch (const std::exception &) {
        // A layout that cannot be stored is not worth a message while closing.
    }
}

QString TAssignForm::year() const { return ac_year->currentText().trimmed(); }

// The assigned count in the list belongs to the year in the box, so this has to run again when the
// year or the number of assignments changes.
void TAssignForm::ShowTeams()
{
    TGridView::search({View1}, [this] {
        QSqlQuery q = Assignments::teams(m_spec.kind, year());
        View1->loadQuery(q);
    });
}

// The argument tells the scope, "all" or the team in the fields, and is not the kind in m_spec,
// which is passed on separately. The flag is lowered first, so a load that fails leaves printing
// locked.
void TAssignForm::ShowAssigned(const QString &kind)
{
    m_assignedOpen = false;
    m_assignedOpen = TGridView::search({View3}, [&] {
        QSqlQuery q = Assignments::assigned(m_spec.kind, year(), ac_bncd->text(), ac_tmcd->text(), kind == QLatin1String("all"));
        View3->loadQuery(q);
    });
}

// An item text takes precedence, and the account text counts only when the item text is empty.
// With both empty, every row passes. Both tests ignore case and match anywhere in the name.
void TAssignForm::filterItems()
{
    const QString hm = Serch_hmnm->text().trimmed();
    const QString ac = Serch_acnm->text().trimmed();
    View2->setFilter([hm, ac](const TGridView &g, int rec) {
        if (!hm.isEmpty())
            return g.value(rec, QStringLiteral("HMNM")).toString().contains(hm, Qt::CaseInsensitive);
        return ac.isEmpty() || g.value(rec, QStringLiteral("ACNM")).toString().contains(ac, Qt::CaseInsensitive);
    });
}

void TAssignForm::clearItem()
{
    for (QLineEdit *e : {ac_accd, ac_acnm, ac_hmcd, ac_hmnm})
        e->clear();
}

void TAssignForm::clearTeam()
{
    for (QLineEdit *e : {ac_bncd, ac_bnnm, ac_tmcd, ac_tmnm})
        e->clear();
}

// The toolbar commands arrive here as text, and codes not listed are ignored. The parameter list
// has no name because no command reads it.
void TAssignForm::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 0, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        ac_hmcd->clear();
        TeamGroup->setTitle(QStringLiteral("입력"));
    } else if (code == QLatin1String("SAVE")) {
        SaveAssigned();
    } else if (code == QLatin1String("DELETE")) {
        DeleteAssigned();
    } else if (code == QLatin1String("PRINT")) {
        PrintAssigned();
    } else if (code == QLatin1String("EXCEL")) {
        ExportAssigned();
    }
}

// The four fields are copied before the year is touched: filling an empty year changes the box
// text, which reloads this very list, and the record number might then point elsewhere.
// ShowAssigned comes last but one because it reads both the team fields and the year.
void TAssignForm::View1CellClick(int record)
{
    ac_bncd->setText(ExpenseUi::text(View1, record, QStringLiteral("BNCD")));
    ac_bnnm->setText(ExpenseUi::text(View1, record, QStringLiteral("BNNM")));
    ac_tmcd->setText(ExpenseUi::text(View1, record, QStringLiteral("TMCD")));
    ac_tmnm->setText(ExpenseUi::text(View1, record, QStringLiteral("TMNM")));
    if (year().isEmpty())
        ac_year->setEditText(thisYear());
    ShowAssigned(QStringLiteral("tmcd"));
    clearItem();
}

void TAssignForm::View2CellClick(int record)
{
    // The group title is more than a caption: SaveAssigned passes it to Assignments::save as the
    // mode, so choosing an item here sets up an insert.
    ItemGroup->setTitle(QStringLiteral("입력"));
    ac_accd->setText(ExpenseUi::text(View2, record, QStringLiteral("ACCD")));
    ac_acnm->setText(ExpenseUi::text(View2, record, QStringLiteral("ACNM")));
    ac_hmcd->setText(ExpenseUi::text(View2, record, QStringLiteral("HMCD")));
    ac_hmnm->setText(ExpenseUi::text(View2, record, QStringLiteral("HMNM")));
}

void TAssignForm::AllBtnClick()
{
    if (year().isEmpty())
        ac_year->setEditText(thisYear());
    // The team fields are emptied only after the load. They then match the list, which no longer
    // belongs to one team, and a later save or year copy starts without a team.
    ShowAssigned(QStringLiteral("all"));
    clearTeam();
}

// Only the fields are emptied; the assigned list keeps its rows until the next load.
void TAssignForm::ClearBtnClick() { clearTeam(); }

// The two codes are read before anything is reloaded or cleared, as they are needed again to find
// the saved row. A refused save returns early and leaves the fields as typed. Afterwards the item
// fields are emptied but the team stays, so several items can be assigned to it in turn.
void TAssignForm::SaveAssigned()
{
    const QString accd = ac_accd->text().trimmed(), hmcd = ac_hmcd->text().trimmed();
    if (!Assignments::save(m_spec.kind, ItemGroup->title(), year(), ac_bncd->text(), ac_tmcd->text(), accd, hmcd))
        return;
    ShowAssigned(QStringLiteral("tmcd"));
    // Year, account and item identify the new row within the reloaded list, which is why the
    // reload has to come first and clearItem afterwards.
    View3->locateAndFocus({QStringLiteral("KB_YEAR"), QStringLiteral("ACCD"), QStringLiteral("HMCD")}, {year(), accd, hmcd});
    clearItem();
    ItemGroup->setTitle(QStringLiteral("입력"));
}

void TAssignForm::DeleteAssigned()
{
    // The keys come from the ticked rows and not from the entry fields, so rows of different teams
    // can go together. The last part joins account and item: "100" and "01" become "10001". With
    // nothing ticked the list is empty, and Assignments::remove receives it as such.
    QList<TAssignKey> rows;
    for (int rec : View3->tickedRecords())
        rows << TAssignKey{ExpenseUi::text(View3, rec, QStringLiteral("KB_YEAR")), View3->value(rec, QStringLiteral("BNCD")).toString(),
                           View3->value(rec, QStringLiteral("TMCD")).toString(),
                           ExpenseUi::text(View3, rec, QStringLiteral("ACCD")) + ExpenseUi::text(View3, rec, QStringLiteral("HMCD"))};
    if (!Assignments::remove(m_spec.kind, rows))
        return;
    // Deleting changes the assigned counts in the team list, but reloading that list is left to
    // the screen's settings. The assigned list is reloaded in either case.
    if (m_spec.refillTeamsAfterDelete)
        ShowTeams();
    ShowAssigned(QStringLiteral("tmcd"));
    clearItem();
    ItemGroup->setTitle(QStringLiteral("입력"));
}

bool TAssignForm::mayMove() const
{
    // The copy writes a whole year: the save right of this screen is required.
    int flags[6] = {0, 1, 0, 0, 0, 0};
    // Rights are looked up under the form name without its first letter, so a form named TAE397F
    // would be asked for as AE397F. Slot 1 is the only one set beforehand, and the answer is
    // whether it is still 1.
    const QString name = m_spec.formName.mid(1);
    Rights::filterButtons(name, flags);
    return flags[1] == 1;
}

// The button was enabled or disabled when the form was built, so the right is asked again. Blank
// years become the current year; if both were blank they start out equal, and the user has to
// change one. The panel is resized and raised because it lies over the lists.
void TAssignForm::MoveBtnClick()
{
    if (!mayMove()) {
        TfrmRs::Warning(Rights::msgNoProgramRight());
        return;
    }
    if (Move_from->currentText().trimmed().isEmpty())
        Move_from->setEditText(thisYear());
    if (Move_to->currentText().trimmed().isEmpty())
        Move_to->setEditText(thisYear());
    Move_panel->adjustSize();
    Move_panel->raise();
    Move_panel->show();
}

void TAssignForm::CopyYear()
{
    // Asked again here: the panel may have been opened before the rights changed.
    if (!mayMove()) {
        TfrmRs::Warning(Rights::msgNoProgramRight());
        return;
    }
    const QString from = Move_from->currentText().trimmed(), to = Move_to->currentText().trimmed();
    // An empty year only moves the focus here. The call below is still made with it, and its
    // result decides what happens next.
    if (from.isEmpty())
        Move_from->setFocus();
    else if (to.isEmpty())
        Move_to->setFocus();
    // The team fields limit the copy, and their names are passed along with the codes. The panel
    // closes only on success, so after a refusal the years remain for correction.
    if (Assignments::copyYear(m_spec.kind, from, to, ac_bncd->text(), ac_tmcd->text(), ac_bnnm->text(), ac_tmnm->text()))
        Move_panel->hide();
}

// Positions are turned into record numbers through recordAt, so the report follows the order and
// the rows that the grid presents and not the order of loading. The values are taken by field
// name, which makes the result independent of the column layout.
TReportDataSet TAssignForm::printRows() const
{
    TReportDataSet ds(printFields());
    for (int pos = 0; pos < View3->recordCount(); ++pos) {
        const int rec = View3->recordAt(pos);
        QVariantList row;
        for (const QString &f : printFields())
            row << View3->value(rec, f);
        ds.addRow(row);
    }
    return ds;
}

// Joins the settings of the screen, the report, title and data set name, with the rows of the
// grid. On false the reason is left in the report object, where PrintAssigned fetches it.
bool TAssignForm::prepareReport(TReport &rep) const
{
    return ExpensePrint::prepare(rep, m_spec.report, {{QStringLiteral("F_Title"), m_spec.reportTitle}}, m_spec.dataSet, printRows());
}

void TAssignForm::PrintAssigned()
{
    // Two cases are told apart: no successful load yet, and a load that left nothing to print. The
    // row count alone could not separate them.
    if (!m_assignedOpen) {
        TfrmRs::Warning(QStringLiteral("먼저 조회를 해 주세요."));
        return;
    }
    if (View3->recordCount() == 0) {
        TfrmRs::Warning(QStringLiteral("출력할 내용이 없습니다."));
        return;
    }
    TReport rep;
    if (prepareReport(rep))
        rep.showPreview(this);
    else
        TfrmRs::Error(rep.lastError());
}

void TAssignForm::ExportAssigned()
{
    // The row count is enough here, since a list that was not loaded yet is empty as well and gets
    // the same message.
    if (View3->recordCount() == 0) {
        TfrmRs::Warning(QStringLiteral("Excel 로 Down Load 할 자료가 없습니다."));
        return;
    }
    TPublicFUNC::Excel_GridDown(View3, m_spec.excelTitle, QStringLiteral("No"));
}
