/*
 * Shows, for one reference date, a grid whose columns are known only once the result has been
 * read. The search button checks the date, empties the grid, reads the occupancy behind a progress
 * window and a wait cursor, and then rebuilds columns, rows and total colours in that order.
 * m_open turns true only at the end of a full rebuild, and the export hands it on together with
 * the grid.
 */
#include "bus/BS463P.h"

#include "bus/BusStatus.h"
#include "bus/BusLoad.h"
#include "bus/BusUi.h"
#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/Text.h"
#include "core/grid/Grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS463F);

namespace {

// Both ways out of the search, after a failed read and after a full one, end here. The progress
// window is looked up anew and may be gone already. restoreOverrideCursor takes back one level, so
// this runs once for each setOverrideCursor.
void closeRunning()
{
    if (TFmRuning *r = TFmRuning::current())
        r->close();
    QApplication::restoreOverrideCursor();
}
} // namespace

TBS463F::TBS463F(QWidget *parent) : TBusStatusView(parent)
{
    setWindowTitle(S("버스광고 보유차량관리(BS463F)"));
    auto *root = new QVBoxLayout(this);
    auto *box = new QGroupBox(S("조회조건"), this);
    auto *h = new QHBoxLayout(box);
    ac_date = dateField(box, "ac_date", 0);
    searchBTN = new QPushButton(S("조회"), box);
    h->addWidget(new QLabel(S("기준일자"), box));
    h->addWidget(ac_date);
    h->addWidget(searchBTN);
    h->addWidget(new QLabel(S("※ 기준일자 포함하여 이후의 모든 광고게재 버스를 조회 합니다"), box));
    h->addStretch(1);
    root->addWidget(box);
    View1 = new TGridView(this);
    View1->setObjectName("View1");
    // The rows are positions in code order with their four kinds: no sorting, no moving.
    View1->tableView()->horizontalHeader()->setSectionsClickable(false);
    View1->tableView()->horizontalHeader()->setSectionsMovable(false);
    root->addWidget(View1, 1);
    useLayouts({View1}, {View1});
    connect(searchBTN, &QPushButton::clicked, this, &TBS463F::searchBTNClick);
    // Enter in the date only moves the focus to the button; the search itself starts with the
    // click.
    connect(ac_date, &QLineEdit::returnPressed, searchBTN, [this] { searchBTN->setFocus(); });
}

void TBS463F::showEvent(QShowEvent *event)
{
    TBusStatusView::showEvent(event);
    ac_date->setFocus();
    ac_date->selectAll();
}

void TBS463F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == u"BTNREFRESH") {
        BtnShow(0, 0, 1, 0, 0, 1);
    } else if (code == u"CANCEL") {
        View1->clear();
        m_open = false;
        BusUi::clearTag(this, 0);
    } else if (code == u"EXCEL") {
        exportGrid(View1, m_open, S("먼저 조회를 해 주세요."), {}, S("버스광고 계약 현황"));
    }
}

void TBS463F::searchBTNClick()
{
    // A date typed with one-digit month or day is that date, in its stored form.
    const QString date = BusRules::storedDate(ac_date->text());
    // Anything not ten characters long after conversion counts as a missing date; a ten-character
    // text that is no date is refused by the next check with its own message.
    if (date.size() != 10) {
        TfrmRs::Info(S("기준일자를 기록 해 주세요. 기준일자가 있어야 합니다."));
        return ac_date->setFocus();
    }
    if (!TPublicFUNC::Get_date(date)) {
        TfrmRs::Info(S("기준일자를 확인 해 주세요. 기준일자가 잘못 되었습니다."));
        return ac_date->setFocus();
    }
    // The last search's grid goes first: a failed read leaves nothing to export.
    View1->clear();
    m_open = false;
    TFmRuning *running = TFmRuning::open();
    running->setProgress(0);
    running->setStage(S("조회 하고 있습니다.!!"));
    // The read below blocks this thread, so pending events are handled first to let the progress
    // window paint.
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BusStatus::TBusOccupancy occ;
    try {
        occ = BusStatus::occupancy(date);
    } catch (const TDbError &e) {
        QApplication::beep();
        // The window and the wait cursor go before the message, which would otherwise wait for an
        // answer under a busy cursor.
        closeRunning();
        return Db::showReadFailure(e);
    }
    if (TFmRuning *r = TFmRuning::current())
        r->setProgress(50);

    // The columns are those of this search: one per company of each group.
    using Col = BusStatus::TBusOccupancyColumn;
    // Every path from here must reach endUpdate.
    View1->beginUpdate();
    QList<TGridColumn> cols;
    for (const Col &c : occ.columns) {
        TGridColumn col = TGridColumn::text(c.field, c.caption, 70);
        if (c.kind != Col::Text) {
            // Counts and "n%" rates in one column, right-aligned as the read-only numbers are.
            col.valueType = QStringLiteral("Variant");
            col.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        // cols is still empty only while the first column is built, so three columns get merge
        // true, false, false.
        col.merge = cols.isEmpty(); // the position shows once across its four rows
        cols << col;
    }
    View1->setColumns(cols);
    std::vector<TGridRow> rows;
    for (const QVariantList &r : occ.rows)
        rows.push_back(r);
    View1->setRows(std::move(rows));
    // Grid columns were added in the order of occ.columns, so one index serves both. The rows must
    // be in place already, because the style is set cell by cell up to rowCount.
    for (int c = 0; c < int(occ.columns.size()); ++c) {
        const Col::Kind k = occ.columns[size_t(c)].kind;
        const QString style = k == Col::CitySum || k == Col::IntercitySum ? QStringLiteral("sumColor1")
                              : k == Col::Total                          ? QStringLiteral("sumColor2")
                                                                         : QString();
        if (!style.isEmpty())
            for (int r = 0; r < View1->rowCount(); ++r)
                View1->setCellStyle(r, c, style);
    }
    View1->endUpdate();
    m_open = true;
    closeRunning();
}
