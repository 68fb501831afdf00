/*
 * Counts staff by tenure band and position in an upper grid and, on a click on a count, lists the
 * people behind it in a lower grid. Two check boxes that exclude each other choose between current
 * staff and the leavers of a year. A search stores that choice and the year, and the later detail
 * clicks work from the stored values, not from the boxes. Two flags record which grid holds a
 * result; they are reset together with the grids, and both exports refuse to run without them.
 */
#include "master/AE315P.h"

#include "core/entry/PeriodBoxes.h"
#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/Db.h"
#include "core/grid/Grid.h"
#include "master/StaffReports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE315F);

TAE315F::TAE315F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("재직/이직자조회(AE315F)"));
    auto *root = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    CB1 = new QCheckBox(S("재직자 현황"), this);
    CB2 = new QCheckBox(S("이직자 분석"), this);
    ac_year = new QComboBox(this);
    ac_year->setObjectName(QStringLiteral("ac_year"));
    ac_year->setEditable(true);
    PeriodBoxes::limit(ac_year, nullptr);
    // The years arrive as one text separated by carriage returns; empty parts are dropped, so a
    // trailing separator adds no blank entry.
    ac_year->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
    // Adding items to an empty combo box selects the first one, so the text is blanked again: no
    // year applies until the leavers box is ticked.
    ac_year->setCurrentText(QString());
    ac_year->setEnabled(false);
    SearchBTN = new QPushButton(S("조회"), this);
    bar->addWidget(CB1);
    bar->addWidget(CB2);
    bar->addWidget(new QLabel(S("조회년도"), this));
    bar->addWidget(ac_year);
    bar->addWidget(SearchBTN);
    bar->addStretch();
    root->addLayout(bar);
    View1 = new TGridView(this);
    root->addWidget(View1, 1);
    View2 = new TGridView(this);
    View2->setColumns({TGridColumn::text(QStringLiteral("STDT"), S("입사일"), 90), TGridColumn::text(QStringLiteral("BAND"), S("재직년수"), 80),
                       TGridColumn::text(QStringLiteral("PE_SABN"), S("사번"), 70), TGridColumn::text(QStringLiteral("PE_NAME"), S("이름"), 90),
                       TGridColumn::text(QStringLiteral("PE_JICW"), S("직위코드"), 60),
                       TGridColumn::text(QStringLiteral("PE_JINM"), S("직위명"), 100)});
    root->addWidget(View2, 1);
    APop = new QMenu(this);
    APop->addAction(S("세부결과 ExcelDown"), this, &TAE315F::ExportDetail);
    View2->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(View2->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { APop->popup(View2->tableView()->viewport()->mapToGlobal(p)); });

    // The clicked signal comes from the user only, so the setChecked(false) on the other box does
    // not start that box's handler. Unticking returns early, which means both boxes can end up
    // clear; SearchBTNClick handles that case.
    connect(CB1, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        ac_year->setCurrentText(QString());
        ac_year->setEnabled(false);
        CB2->setChecked(false);
        SearchBTN->setFocus();
        closeTables();
    });
    connect(CB2, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        ac_year->setEnabled(true);
        CB1->setChecked(false);
        ac_year->setFocus();
        // A year already in the box is kept; only an empty one is filled with the current year.
        if (ac_year->currentText().isEmpty())
            ac_year->setCurrentText(QString::number(QDate::currentDate().year()));
        closeTables();
    });
    connect(SearchBTN, &QPushButton::clicked, this, &TAE315F::SearchBTNClick);
    connect(View1, &TGridView::cellClicked, this, &TAE315F::View1CellClick);
}

// Contents and flags are cleared together, so an export can't run on a grid emptied here.
void TAE315F::closeTables()
{
    View1->clear();
    View2->clear();
    m_summaryOpen = m_detailOpen = false;
}

void TAE315F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 1);
    else if (code == QLatin1String("EXCEL"))
        ExportSummary();
}

// Both tables are closed before any check, so every early return below leaves them empty and the
// exports refused.
void TAE315F::SearchBTNClick()
{
    closeTables();
    if (!CB1->isChecked() && !CB2->isChecked())
        return;
    m_leavers = CB2->isChecked();
    if (m_leavers && ac_year->currentText().trimmed().isEmpty())
        ac_year->setCurrentText(QString::number(QDate::currentDate().year()));
    // The year read as a number: a text that is no year is refused, never searched as typed.
    const std::optional<int> year = TypedPeriod::readYear(ac_year->currentText());
    if (m_leavers && !year) {
        TfrmRs::Info(TypedPeriod::refusal());
        ac_year->setFocus();
        return;
    }
    // The year is dereferenced only for leavers, where the check above has made sure it has a
    // value. For current staff the stored year stays empty.
    m_year = m_leavers ? QString::number(*year) : QString();

    TTenureSummary s;
    try {
        s = StaffTenure::summary(m_leavers, m_year);
    } catch (const TDbError &e) {
        Db::showReadFailure(e);
        return;
    }
    // Each way out after this call must pass endUpdate, as the refusal branch does before its
    // message.
    View1->beginUpdate();
    View1->setColumns({});
    if (!s.refusal.isEmpty()) {
        View1->endUpdate();
        TfrmRs::Warning(s.refusal);
        return;
    }
    // One column per field of the result: the band number (hidden), the label, one count
    // per position (captioned with its name), the total and the share.
    QList<TGridColumn> cols;
    TGridColumn str = TGridColumn::text(QStringLiteral("STR"), QStringLiteral("STR"), 60);
    str.visible = false;
    cols << str << TGridColumn::text(S("재직년수"), S("재직년수"), 80);
    // The field name is "A" plus the position code, and View1CellClick takes the code back out of
    // it: code 10 gives field A10, and mid(1, 2) returns 10.
    for (const TTenurePosition &p : s.positions)
        cols << TGridColumn::number(QStringLiteral("A") + p.code, p.name, QStringLiteral("#,##0.00"), 60);
    cols << TGridColumn::number(S("계"), S("계"), QStringLiteral("#,##0.00"), 60)
         << TGridColumn::number(S("비율"), S("비율"), QStringLiteral("#,##0.00"), 60);
    for (TGridColumn &c : cols)
        if (c.valueType != QLatin1String("String"))
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    View1->setColumns(cols);
    std::vector<TGridRow> rows;
    // Cells are matched to columns by order alone, so the counts must come in the order of the
    // positions, one for each.
    for (const TTenureRow &r : s.rows) {
        TGridRow row{r.str, r.label};
        for (int n : r.counts)
            row << double(n);
        row << double(r.sum) << r.share;
        rows.push_back(row);
    }
    View1->setRows(std::move(rows));
    View1->setRowStyle(View1->rowCount() - 1, QStringLiteral("sumColor1"));
    View1->endUpdate();
    m_summaryOpen = true;
}

// The lower grid is emptied first, so a click on a label, a share or a zero doesn't leave the
// people of an earlier click on view.
void TAE315F::View1CellClick(int record, int col)
{
    View2->clear();
    m_detailOpen = false;
    if (col < 0 || col >= View1->columnCount())
        return;
    const QString field = View1->column(col).field;
    const double value = View1->value(record, col).toDouble();
    if (field == S("재직년수") || field == S("비율") || field == QLatin1String("STR") || value == 0)
        return;
    // In the total column the caption itself is passed as the position, in place of a code.
    const QString position = field == S("계") ? S("계") : field.mid(1, 2);
    // The band comes from the hidden STR column, which is why the summary carries it.
    const QString band = View1->value(record, QStringLiteral("STR")).toString();
    // The flag takes the answer of the search call, and ExportDetail depends on it.
    m_detailOpen = TGridView::search({View2}, [&] {
        std::vector<TGridRow> rows;
        for (const TTenurePerson &p : StaffTenure::detail(m_leavers, m_year, band, position))
            rows.push_back({p.stdt, p.band, p.sabn, p.name, p.jicw, p.jinm});
        View2->setRows(std::move(rows));
    });
}

void TAE315F::ExportSummary()
{
    if (!m_summaryOpen) {
        TfrmRs::Warning(S("재직.이직자 조회를 하신 후 처리 해 주세요."));
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, CB1->isChecked() ? S("재직자 현황") : S("이직자 분석"), QStringLiteral("No"));
}

void TAE315F::ExportDetail()
{
    if (!m_detailOpen) {
        TfrmRs::Warning(S("세부현황 결과를 조회를 하신 후 처리 해 주세요."));
        return;
    }
    TPublicFUNC::Excel_GridDown(View2, S("세부현황 결과"), QString());
}
