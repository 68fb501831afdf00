/*
 * Lists a month's broadcast commission items, optionally for one advertiser and one brand, with
 * total rows coloured apart. The grid's columns are fixed when the form is built, so a search only
 * replaces rows. ProcessBTNClick empties the grid before it checks the boxes, and excelDown goes
 * by the grid's record count instead of a separate flag. The brand depends on the advertiser: its
 * look-ups need the advertiser code typed first.
 */
#include "media/broadcast/ME215P.h"

#include "core/report/TypedPeriod.h"
#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/lookups/SRbrcdP.h"
#include "master/lookups/SRclcdP.h"
#include "media/broadcast/BroadcastViews.h"
#include "media/entry/MediaEntryFrame.h"
#include "media/YearMonthBoxes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME215F);

namespace {
// Loading, saving and resetting the grid layout all pass this same tag; change it here so that the
// three stay in step.
const char *const kMe215Layout = "20200210";
}

TME215F::TME215F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("전파수수료 건별조회(ME215F)"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QHBoxLayout;
    period = new TYearMonthBoxes(this, "ac_year", "ac_mnth");
    ac_clcd = ClientUi::edit(this, "ac_clcd", 5);
    ac_clnm = TMediaEntryFrame::nameEdit(this, "ac_clnm");
    ac_brcd = ClientUi::edit(this, "ac_brcd", 3);
    ac_brnm = TMediaEntryFrame::nameEdit(this, "ac_brnm");
    for (QLineEdit *e : {ac_clcd, ac_brcd})
        e->setMaximumWidth(60);
    period->next = ac_clcd;
    ProcessBTN = new QPushButton(QStringLiteral("조회"), this);
    bar->addWidget(new QLabel(QStringLiteral("조회년월"), this));
    bar->addWidget(period->year);
    bar->addWidget(period->month);
    bar->addWidget(new QLabel(QStringLiteral("광고주명"), this));
    bar->addWidget(ac_clcd);
    bar->addWidget(ac_clnm);
    bar->addWidget(new QLabel(QStringLiteral("브랜드명"), this));
    bar->addWidget(ac_brcd);
    bar->addWidget(ac_brnm);
    bar->addWidget(ProcessBTN);
    bar->addStretch();
    outer->addLayout(bar);
    View1 = new TGridView(this);
    View1->setObjectName("View1");
    // Set before LoadGridLayouts runs at the end of the constructor, so the stored layout meets a
    // grid that already has its columns.
    View1->setColumns(CommissionItems::columns());
    outer->addWidget(View1, 1);

    APop = new QMenu(this);
    connect(APop->addAction(QStringLiteral("ExcelDown")), &QAction::triggered, this, &TME215F::excelDown);
    connect(APop->addAction(QStringLiteral("Grid초기화")), &QAction::triggered, this,
            [this] { TPublicFUNC::GridInitReset(this, {View1}, QString::fromLatin1(kMe215Layout)); });
    View1->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is relative to the table's viewport, which therefore does the mapping to the
    // screen.
    connect(View1->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { APop->popup(View1->tableView()->viewport()->mapToGlobal(pos)); });
    connect(ProcessBTN, &QPushButton::clicked, this, &TME215F::ProcessBTNClick);
    Keys::enter(ac_clcd, [this] {
        const QString clcd = ac_clcd->text().trimmed();
        if (clcd.isEmpty())
            TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 0, QStringLiteral("A"));
        else
            ac_clnm->setText(TPublicFUNC::Get_clnm(clcd));
        // With a name present, Enter goes straight to the search button and passes over the brand
        // boxes, since a brand is optional.
        if (!ac_clnm->text().isEmpty())
            ProcessBTN->setFocus();
    });
    Keys::enter(ac_brcd, [this] {
        // Both the brand look-up form and Get_brnm take the advertiser code along with the brand,
        // so without an advertiser the handler stops before either.
        const QString clcd = ac_clcd->text().trimmed();
        if (clcd.isEmpty()) {
            TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
            return;
        }
        if (ac_brcd->text().trimmed().isEmpty())
            TLoad::GetObj().MDForm(formClassOf<TSRbrcdF>(), className(), 0, clcd, QString());
        else
            ac_brnm->setText(TPublicFUNC::Get_brnm(clcd, ac_brcd->text().trimmed()));
        if (!ac_brnm->text().isEmpty())
            ProcessBTN->setFocus();
    });
    TPublicFUNC::LoadGridLayouts(this, {View1}, QString::fromLatin1(kMe215Layout));
}

// Runs while View1 is still alive; the child widgets are deleted later, by the QWidget destructor.
TME215F::~TME215F() { TPublicFUNC::SaveGridLayouts(this, {View1}, QString::fromLatin1(kMe215Layout)); }

void TME215F::showEvent(QShowEvent *event)
{
    // Each time the form is shown the focus returns to the year, where a search begins.
    TMsgForm::showEvent(event);
    period->year->setFocus();
}

void TME215F::ReceiveMsg(const QString &code, TValueList &params)
{
    // All six button flags are off: this form handles neither SAVE nor EXCEL, and its export is
    // reached from the context menu.
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
    else if (!TMediaEntryFrame::answer(code, params,
                                       {{"VCLCD0", ac_clcd, ac_clnm, "CLCD", "CLNM"},
                                        {"VBRCD0", ac_brcd, ac_brnm, "BRCD", "BRNM"}}))
        TMsgForm::ReceiveMsg(code, params);
}

void TME215F::ProcessBTNClick()
{
    // The rows of the last search go first: a refused or failed one leaves nothing to export.
    View1->clear();
    // Read as numbers: a year not of four digits or a month outside 1-12 is none.
    if (!TypedPeriod::readYear(period->year->currentText())) {
        TfrmRs::Info(QStringLiteral("년도가 부족합니다"));
        return;
    }
    if (!TypedPeriod::readMonth(period->month->currentText())) {
        TfrmRs::Info(QStringLiteral("월이 부족합니다"));
        return;
    }
    // Declared outside the try block because the rows are used after it. When the read throws, the
    // function returns with the grid already emptied.
    CommissionItems::TResult r;
    try {
        // Blank advertiser and brand codes are passed on unchecked; only year and month can refuse
        // a search.
        r = CommissionItems::rows({period->yymm(), ac_clcd->text().trimmed(), ac_brcd->text().trimmed()});
    } catch (const TDbError &e) {
        Db::showReadFailure(e);
        return;
    }
    // The rows are moved because r is not used again; the loop below reads back from the grid.
    View1->setRows(std::move(r.rows));
    for (int i = 0; i < View1->rowCount(); ++i) {
        // A total row is known only by its brand text, compared exactly, inner blanks included.
        // "[광 고 주 계]" gets sumColor1 and "[전  체   계]" sumColor2, while an ordinary brand name gets
        // the empty style. Whoever changes these labels where the rows are made must change them
        // here too, or the totals lose their colour.
        const QString brand = View1->value(i, "BRNM").toString();
        View1->setRowStyle(i, brand == QStringLiteral("[광 고 주 계]")   ? QStringLiteral("sumColor1")
                              : brand == QStringLiteral("[전  체   계]") ? QStringLiteral("sumColor2")
                                                                          : QString());
    }
}

void TME215F::excelDown()
{
    // Covers both a form not yet searched and a search that was refused, failed or found nothing,
    // as each leaves the grid without records.
    if (View1->recordCount() == 0) {
        TfrmRs::Info(QStringLiteral("처리할 내용이 없습니다."));
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, QStringLiteral("인정신탁 조회 현황"), QStringLiteral("No"));
}
