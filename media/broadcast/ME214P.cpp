/*
 * Shows the trust results of one month and rep, narrowed by an optional advertiser, in a grid
 * whose columns arrive with the result. Enter in a code box either opens a look-up form, whose
 * answer comes back through ReceiveMsg, or reads the name directly. ProcessBTNClick checks the
 * boxes, reads the result and fills the grid. The flag m_open ties search and export together: it
 * is true only after a search that was read to its end, and both ways into the export ask it
 * first.
 */
#include "media/broadcast/ME214P.h"

#include "core/report/TypedPeriod.h"
#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRrscdP.h"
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

TOVANEL_REGISTER_FORM(TME214F);

TME214F::TME214F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("인정신탁결과조회(ME214F)"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QHBoxLayout;
    period = new TYearMonthBoxes(this, "ac_year", "ac_mnth");
    ac_rscd = ClientUi::edit(this, "ac_rscd", 4);
    ac_rsnm = TMediaEntryFrame::nameEdit(this, "ac_rsnm");
    ac_clcd = ClientUi::edit(this, "ac_clcd", 5);
    ac_clnm = TMediaEntryFrame::nameEdit(this, "ac_clnm");
    for (QLineEdit *e : {ac_rscd, ac_clcd})
        e->setMaximumWidth(60);
    period->next = ac_rscd;
    ProcessBTN = new QPushButton(QStringLiteral("조회"), this);
    bar->addWidget(new QLabel(QStringLiteral("조회년월"), this));
    bar->addWidget(period->year);
    bar->addWidget(period->month);
    bar->addWidget(new QLabel(QStringLiteral("Rab사"), this));
    bar->addWidget(ac_rscd);
    bar->addWidget(ac_rsnm);
    bar->addWidget(new QLabel(QStringLiteral("광고주명"), this));
    bar->addWidget(ac_clcd);
    bar->addWidget(ac_clnm);
    bar->addWidget(ProcessBTN);
    bar->addStretch();
    outer->addLayout(bar);
    View1 = new TGridView(this);
    View1->setObjectName("View1");
    outer->addWidget(View1, 1);

    APop = new QMenu(this);
    QAction *excelItem = APop->addAction(QStringLiteral("ExcelDown"));
    connect(excelItem, &QAction::triggered, this,
            [this] { excel(QStringLiteral("인정신탁 조회 현황"), QStringLiteral("먼저 조회를 해 주세요.")); });
    QAction *init = APop->addAction(QStringLiteral("Grid초기화"));
    connect(init, &QAction::triggered, this, [this] { TPublicFUNC::GridInitReset(this, {View1}); });
    View1->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A table view reports this position in the coordinates of its viewport, not of the whole
    // widget, so it is the viewport that maps it to the screen.
    connect(View1->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { APop->popup(View1->tableView()->viewport()->mapToGlobal(pos)); });
    connect(ProcessBTN, &QPushButton::clicked, this, &TME214F::ProcessBTNClick);
    // An empty code opens the rep look-up with this form's class name and slot 0; the choice is
    // taken up under "VRSCD0" in ReceiveMsg.
    Keys::enter(ac_rscd, [this] {
        if (ac_rscd->text().trimmed().isEmpty()) {
            TLoad::GetObj().MDForm(formClassOf<TSRrscdF>(), className(), 0);
        } else {
            // Get_rsnm hands its answer over in the shared CodeRet, so the two entries are copied
            // out straight after the call. The code box is rewritten too, from entry 1.
            TPublicFUNC::Get_rsnm(ac_rscd->text().trimmed());
            ac_rscd->setText(PublicVar().CodeRet[1]);
            ac_rsnm->setText(PublicVar().CodeRet[2]);
        }
        if (!ac_rsnm->text().isEmpty())
            ac_clcd->setFocus();
    });
    Keys::enter(ac_clcd, [this] {
        if (ac_clcd->text().trimmed().isEmpty())
            TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 0, QStringLiteral("A"));
        else
            ac_clnm->setText(TPublicFUNC::Get_clnm(ac_clcd->text().trimmed()));
        // The search button gets the focus only when a name stands in the box; otherwise the user
        // stays at the code.
        if (!ac_clnm->text().isEmpty())
            ProcessBTN->setFocus();
    });
    TPublicFUNC::LoadGridLayouts(this, {View1});
}

// The layout is saved in the destructor's own body because the child widgets still exist here;
// QWidget deletes them only afterwards.
TME214F::~TME214F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

void TME214F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    period->year->setFocus();
}

void TME214F::ReceiveMsg(const QString &code, TValueList &params)
{
    // Only the sixth button flag is switched on; the one toolbar command handled below is EXCEL.
    // Codes that neither branch nor look-up answer takes go on to the base class.
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 1);
    else if (code == QLatin1String("EXCEL"))
        excel(QStringLiteral("인정신탁결과조회"), QStringLiteral("먼저 조회를 해 주세요"));
    else if (!TMediaEntryFrame::answer(code, params,
                                       {{"VRSCD0", ac_rscd, ac_rsnm, "RSCD", "RSNM"},
                                        {"VCLCD0", ac_clcd, ac_clnm, "CLCD", "CLNM"}}))
        TMsgForm::ReceiveMsg(code, params);
}

void TME214F::ProcessBTNClick()
{
    // The rows of the last search go first: a refused or failed one leaves nothing to export.
    View1->clear();
    // Lowered before the first check, so every early return below leaves the export closed.
    // m_result is not reset, so result() belongs to the grid only while searched() is true.
    m_open = false;
    // Read as numbers: a year not of four digits or a month outside 1-12 is none.
    if (!TypedPeriod::readYear(period->year->currentText())) {
        TfrmRs::Info(QStringLiteral("년도가 없습니다"));
        return;
    }
    if (!TypedPeriod::readMonth(period->month->currentText())) {
        TfrmRs::Info(QStringLiteral("월이 없습니다"));
        return;
    }
    if (ac_rscd->text().trimmed().isEmpty()) {
        TfrmRs::Info(QStringLiteral("Rep사가 기록되지 않았습니다"));
        return;
    }
    try {
        // The advertiser code is passed on even when blank; year, month and rep are the required
        // ones.
        m_result = TrustResult::rows({period->yymm(), ac_rscd->text().trimmed(), ac_clcd->text().trimmed()});
    } catch (const TDbError &e) {
        Db::showReadFailure(e); // the grid keeps its previous columns, without rows
        return;
    }
    // Columns go in before the rows because they can differ from one search to the next.
    View1->setColumns(m_result.columns);
    View1->setRows(m_result.rows);
    // Set for a result without rows as well: what counts is that the search was read.
    m_open = true;
}

void TME214F::excel(const QString &title, const QString &notSearched)
{
    // The context menu and the EXCEL message both end here, each with its own title and wording,
    // so this one test guards both.
    if (!m_open) {
        TfrmRs::Info(notSearched);
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, title, QStringLiteral("No"));
}
