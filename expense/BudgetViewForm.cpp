/*
 * Runs a budget screen whose fields, columns, titles and exports are set by a TBudgetViewSpec. The
 * constructor builds the widgets from it, showRows fills the grid through a read function passed
 * in, and ReceiveMsg answers the look-ups and the button messages. A successful read keeps its
 * rows, year and names and sets m_open; printing works from these and not from the boxes, which
 * may have been edited since. closeQuery drops the rows and m_open together, both on cancel and
 * before each new read.
 */
#include "expense/BudgetViewForm.h"

#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "expense/ExpensePrint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TBudgetViewForm::TBudgetViewForm(const TBudgetViewSpec &spec, QWidget *parent) : TMsgForm(parent), m_spec(spec)
{
    setWindowTitle(spec.caption);
    auto *root = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    root->addLayout(grid);
    // This has to follow addLayout: teamFields asks the grid for its parent widget, which exists
    // only once the grid sits in the form's layout.
    team = BudgetUi::teamFields(this, grid, 0);
    // The team boxes are hidden, not left out, so team.tmcd() and the other readers still have
    // valid pointers. The label has no pointer of its own and is found by its cell.
    if (!spec.withTeam) {
        team.ac_tmcd->hide();
        team.ac_tmnm->hide();
        if (QLayoutItem *label = grid->itemAtPosition(2, 0); label && label->widget())
            label->widget()->hide();
    }
    // The callbacks read the members when a list opens, not now, so it does no harm that ac_hmcd
    // is not yet created here.
    ac_accd = BudgetUi::listCombo(this, QStringLiteral("ac_accd"),
                                  [this] { return BudgetUi::fillList(this, team, ac_accd, ac_hmcd, false); }, 30);
    ac_hmcd = BudgetUi::listCombo(this, QStringLiteral("ac_hmcd"),
                                  [this] { return BudgetUi::fillList(this, team, ac_accd, ac_hmcd, true); }, 20);
    ExecBtn = new QPushButton(S("조회"), this);
    if (spec.withAccounts) {
        grid->addWidget(new QLabel(S("계정"), this), 0, 3);
        grid->addWidget(ac_accd, 0, 4);
        grid->addWidget(new QLabel(S("항목"), this), 1, 3);
        grid->addWidget(ac_hmcd, 1, 4);
    } else {
        // Both combos exist on every screen but are in no layout here; left visible they would be
        // drawn over the form's top left corner.
        ac_accd->hide();
        ac_hmcd->hide();
    }
    grid->addWidget(ExecBtn, 2, 4);
    grid->addWidget(new QLabel(S("(단위:천원)"), this), 2, 5);
    grid->setColumnStretch(6, 1);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    // The order is the leading columns, M1 to M12, the year's sum, then the trailing columns.
    // Field numbers start at 1 and captions at 0, so M1 takes caption 0; a missing caption gives
    // an empty heading.
    QList<TGridColumn> cols = spec.leading;
    for (int m = 1; m <= 12; ++m)
        cols << TGridColumn::number(QStringLiteral("M%1").arg(m), spec.monthCaptions.value(m - 1), QStringLiteral("###,###"), 60);
    cols << TGridColumn::number("TSUM", S("합계"), QStringLiteral("###,###"), 75) << spec.trailing;
    View1->setColumns(cols);
    View1->tableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    View1->tableView()->verticalHeader()->setDefaultSectionSize(23);
    View1->tableView()->horizontalHeader()->setFixedHeight(25);
    root->addWidget(View1, 1);
    try {
        TPublicFUNC::GetIniGRid(spec.formName, View1);
    } catch (const std::exception &) {
        // An unreadable layout file leaves the designed layout.
    }
    TPublicFUNC::AddGridInitMenu(this, {View1});

    connect(team.ac_bncd, &QLineEdit::returnPressed, this,
            [this] { BudgetUi::enterDivision(this, team, m_spec.withTeam ? static_cast<QWidget *>(team.ac_tmcd) : ExecBtn); });
    connect(team.ac_tmcd, &QLineEdit::returnPressed, this, [this] {
        if (BudgetUi::enterTeam(this, team))
            (m_spec.withAccounts ? static_cast<QWidget *>(ac_accd) : ExecBtn)->setFocus();
    });
    Keys::enter(ac_hmcd, ExecBtn);
    team.ac_year->setFocus();
}

TBudgetViewForm::~TBudgetViewForm()
{
    // After a reset the grid's present layout must not be written back on closing.
    if (TPublicFUNC::GridLayoutWasReset(this))
        return;
    // An exception that leaves a destructor ends the program, so a failed save is caught here.
    try {
        TPublicFUNC::SetIniGRid(m_spec.formName, View1);
    } catch (const std::exception &) {
        // A layout that cannot be stored is not worth a message while closing.
    }
}

// Works on its own copy of the column, so the caller's column stays visible.
TGridColumn TBudgetViewForm::hidden(TGridColumn c)
{
    c.visible = false;
    return c;
}

void TBudgetViewForm::ReceiveMsg(const QString &code, TValueList &params)
{
    if (BudgetUi::lookupAnswer(team, code, params))
        return;
    const auto &b = m_spec.buttons;
    if (code == u"BTNREFRESH") {
        BtnShow(b[0], b[1], b[2], b[3], b[4], b[5]);
    } else if (code == u"CANCEL" && m_spec.cancel) {
        TPublicFUNC::FormClear(m_spec.formName, 0);
        closeQuery();
    } else if (code == u"PRINT") {
        // m_open tells that a read succeeded, not that it found rows, so an empty result can still
        // be printed.
        if (m_open)
            printRows();
        else
            TfrmRs::Warning(m_spec.printRefusal);
    } else if (code == u"EXCEL") {
        // With excelNames the grid must hold rows, and the title starts with the names of the last
        // query. Otherwise a finished query is enough, even one with no rows.
        if (m_spec.excelNames ? View1->rowCount() > 0 : m_open)
            TPublicFUNC::Excel_GridDown(View1,
                                        m_spec.excelNames ? m_searchedNames + m_spec.excelTitle
                                                          : m_spec.excelTitle,
                                        m_spec.excelFooter);
        else
            TfrmRs::Warning(S("먼저 조회를 해 주세요."));
    }
}

void TBudgetViewForm::closeQuery()
{
    View1->clear();
    m_rows.clear();
    m_open = false;
}

bool TBudgetViewForm::showRows(const std::function<std::vector<TBudgetCostRow>()> &read)
{
    // The old result goes first, so a failed read leaves an empty, closed screen and not the
    // former rows under new criteria.
    closeQuery();
    try {
        m_rows = read();
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
        return false;
    }
    // Grid row and m_rows index are the same number from here on, which the styling below relies
    // on.
    BudgetCost::loadGrid(View1, m_rows);
    const int yesn = View1->columnIndex(QStringLiteral("YESN"));
    for (int rec = 0; rec < int(m_rows.size()); ++rec) {
        if (m_spec.rowStyle) {
            const QString style = m_spec.rowStyle(m_rows[size_t(rec)]);
            View1->setRowStyle(rec, style);
            // This sets the skip mark of every row anew, so rowStyle has to name a style for each
            // subtotal row. Items of 100 and 200 with an unstyled subtotal of 300 would give a
            // footer of 600.
            View1->setSummarySkip(rec, !style.isEmpty());
        }
        // The additional budget's label stays blue, on a light green while its row is selected.
        if (m_spec.blueAdditional && yesn >= 0 && m_rows[size_t(rec)].YESN == S("추가예산"))
            View1->setCellStyle(rec, yesn, QStringLiteral("cxFontBlue"), QColor(0xE8, 0xF3, 0xDA));
    }
    // Kept from the moment of the query, so that print and Excel titles match the rows shown.
    m_searchedYear = team.year();
    m_searchedNames = team.year() + u' ' + team.ac_bnnm->text() + u' ' + team.ac_tmnm->text();
    m_open = true;
    return true;
}

bool TBudgetViewForm::prepareReport(TReport &rep) const
{
    // The template comes first, since the approval box and the values are put into the loaded
    // report. False means that it could not be loaded or prepared.
    if (!rep.loadFromFile(TPaths::reportFile(m_spec.templateName)))
        return false;
    if (m_spec.approval)
        TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("31"), 994.39, 0);
    return ExpensePrint::prepareLoaded(rep,
                                       {{QStringLiteral("F_prtDate"), S("(출력일:") + PublicVar().SessionLoginDate + S(" 단위:천원)")},
                                        {QStringLiteral("F_Title"), m_spec.printTitle},
                                        {QStringLiteral("F_subTitle"), S("(") + m_searchedYear + S("년도)")}},
                                       m_spec.dataSetName, BudgetCost::dataSet(m_rows));
}

void TBudgetViewForm::printRows()
{
    TReport rep;
    // The report is filled while the arguments are evaluated, before show runs; show is called on
    // failure too and is told the outcome.
    ExpensePrint::show(rep, prepareReport(rep), this);
}
