/*
 * Lists employees with their head counts for a headquarters and team code, then prints or exports
 * that list. The codes are typed and looked up on Enter, or picked in a popup; picked values come
 * in through ReceiveMsg and fill the same boxes. A search loads the grid, and print and export
 * both work from the grid instead of reading the data again. The grid layout is loaded when the
 * form is built and stored when it is destroyed, unless the user has reset it in between.
 */
#include "master/AE316P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/Db.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "master/OrgPrint.h"
#include "master/StaffReports.h"
#include "master/StaffUi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE316F);

namespace {


// The built-in list, used when the template file is missing.
QList<TOrgPrintColumn> headCountColumns()
{
    // The printed list begins with headquarters and team, where the grid begins with the employee,
    // and it leaves out STR and JICW, which the grid hides as well.
    return {{QStringLiteral("BNCD"), S("본부코드"), 60}, {S("본부명"), S("본부명"), 110}, {QStringLiteral("TMCD"), S("팀코드"), 50},
            {S("팀 명"), S("팀 명"), 110},             {S("사번"), S("사번"), 60},       {S("성명"), S("성명"), 90},
            {S("직위"), S("직위"), 70},                {S("인원"), S("인원"), 50}};
}
} // namespace

TAE316F::TAE316F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("팀별인원조회(AE316F)"));
    auto *root = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    ac_bncd = StaffUi::lineEdit(this, QStringLiteral("ac_bncd"), 4, 0, false);
    ac_bnnm = StaffUi::lineEdit(this, QStringLiteral("ac_bnnm"), 30, 0, false);
    ac_tmcd = StaffUi::lineEdit(this, QStringLiteral("ac_tmcd"), 4, 0, false);
    ac_tmnm = StaffUi::lineEdit(this, QStringLiteral("ac_tmnm"), 30, 0, false);
    ac_bnnm->setReadOnly(true);
    ac_tmnm->setReadOnly(true);
    ac_bncd->setFixedWidth(60);
    ac_tmcd->setFixedWidth(60);
    searchBTN = new QPushButton(S("조회"), this);
    bar->addWidget(new QLabel(S("본부명"), this));
    bar->addWidget(ac_bncd);
    bar->addWidget(ac_bnnm);
    bar->addWidget(new QLabel(S("부서명"), this));
    bar->addWidget(ac_tmcd);
    bar->addWidget(ac_tmnm);
    bar->addWidget(searchBTN);
    bar->addStretch();
    root->addLayout(bar);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    // Hidden, but needed: searchBTNClick reads the kind of each row from this first column to
    // choose its style.
    TGridColumn str = TGridColumn::text(QStringLiteral("STR"), QStringLiteral("STR"), 40);
    str.visible = false;
    TGridColumn jicw = TGridColumn::text(QStringLiteral("JICW"), QStringLiteral("JICW"), 40);
    jicw.visible = false;
    TGridColumn count = TGridColumn::number(S("인원"), S("인원"), QStringLiteral("#,##0"), 60);
    // The order of these ten columns is a contract: searchBTNClick fills them by position and
    // prepareReport reads them by index 0 to 9. Moving one means changing all three places.
    View1->setColumns({str, TGridColumn::text(S("사번"), S("사번"), 70), TGridColumn::text(S("성명"), S("성명"), 100), jicw,
                       TGridColumn::text(S("직위"), S("직위"), 80), TGridColumn::text(QStringLiteral("BNCD"), S("본부코드"), 70),
                       TGridColumn::text(S("본부명"), S("본부명"), 120), TGridColumn::text(QStringLiteral("TMCD"), S("팀코드"), 60),
                       TGridColumn::text(S("팀 명"), S("팀 명"), 120), count});
    root->addWidget(View1, 1);
    // Comes after setColumns, so that the stored layout meets the columns it applies to.
    TPublicFUNC::GetIniGRid(className(), View1);

    GridPop = new QMenu(this);
    GridPop->addAction(S("Grid초기화"), this, &TAE316F::GridReset);
    View1->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(View1->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { GridPop->popup(View1->tableView()->viewport()->mapToGlobal(p)); });
    connect(ac_bncd, &QLineEdit::returnPressed, this, &TAE316F::ac_bncdEnter);
    connect(ac_tmcd, &QLineEdit::returnPressed, this, &TAE316F::ac_tmcdEnter);
    connect(searchBTN, &QPushButton::clicked, this, &TAE316F::searchBTNClick);
    // The focus is set once the event loop runs, because the form isn't shown yet while its
    // constructor is working.
    QTimer::singleShot(0, ac_bncd, [this] { ac_bncd->setFocus(); });
}

// The grid is a child widget and is deleted only after this body, so its layout can still be read
// here. After a reset nothing is stored, or the layout just dropped would come back. An exception
// must not leave a destructor, as that would end the program.
TAE316F::~TAE316F()
{
    if (!m_layoutReset) {
        try {
            TPublicFUNC::SetIniGRid(className(), View1);
        } catch (const std::exception &) {
            // A layout that cannot be stored is not worth a message while closing.
        }
    }
}

void TAE316F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VBNCD0")) {
        ac_bncd->setText(params.Values(QStringLiteral("BNCD")));
        ac_bnnm->setText(params.Values(QStringLiteral("BNNM")));
    } else if (code == QLatin1String("VTMCD0")) {
        ac_tmcd->setText(params.Values(QStringLiteral("TMCD")));
        ac_tmnm->setText(params.Values(QStringLiteral("TMNM")));
    } else if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 0, 1, 1);
    } else if (code == QLatin1String("PRINT")) {
        PrintHeadCount();
    } else if (code == QLatin1String("EXCEL")) {
        ExportExcel();
    }
}

// The lookup leaves its result in the shared DivRet, so it is read straight after the call: entry
// 1 is the name, entry 2 the code, with the typed code kept if that is empty. An empty name means
// the code is unknown, and the focus then stays here instead of moving on to the team.
void TAE316F::ac_bncdEnter()
{
    const QString code = ac_bncd->text().trimmed();
    if (!code.isEmpty()) {
        TPublicFUNC::Get_bncd_bnnm(code);
        ac_bncd->setText(PublicVar().DivRet[2].isEmpty() ? code : PublicVar().DivRet[2]);
        ac_bnnm->setText(PublicVar().DivRet[1]);
        if (ac_bnnm->text().isEmpty()) {
            TfrmRs::Warning(S("본부코드가 없습니다."));
            ac_bncd->setFocus();
            return;
        }
    } else {
        StaffUi::openPopup(QStringLiteral("TSRbncdF"), className(), 0);
    }
    ac_tmcd->setFocus();
}

// The team is looked up within the headquarters code now in its box. Only the name is taken from
// the result; the typed team code stays as it is.
void TAE316F::ac_tmcdEnter()
{
    const QString code = ac_tmcd->text().trimmed();
    if (!code.isEmpty()) {
        TPublicFUNC::Get_tmcd_tmnm(ac_bncd->text().trimmed(), code);
        ac_tmnm->setText(PublicVar().TeamRet[1]);
        if (ac_tmnm->text().isEmpty()) {
            TfrmRs::Warning(S("팀코드가 없습니다."));
            ac_tmcd->setFocus();
            return;
        }
    } else {
        StaffUi::openPopup(QStringLiteral("TSRtmcdF"), className(), 0, ac_bncd->text().trimmed());
    }
    searchBTN->setFocus();
}

void TAE316F::searchBTNClick()
{
    View1->clear();
    QList<THeadCountRow> rows;
    try {
        // Only the two codes go into the search, not the names, so a code typed without pressing
        // Enter is searched as it stands.
        rows = StaffHeadCount::rows(ac_bncd->text().trimmed(), ac_tmcd->text().trimmed());
    } catch (const TDbError &e) {
        Db::showReadFailure(e);
        return;
    }
    std::vector<TGridRow> grid;
    for (const THeadCountRow &r : rows)
        grid.push_back({r.str, r.sabn, r.name, r.jicw, r.jinm, r.bncd, r.bnnm, r.tmcd, r.tmnm, double(r.count)});
    View1->setRows(std::move(grid));
    for (int i = 0; i < View1->rowCount(); ++i) {
        const QString kind = View1->value(i, 0).toString();
        if (kind == QLatin1String("abd"))
            View1->setRowStyle(i, QStringLiteral("sumColor1"));
        else if (kind == QLatin1String("abe"))
            View1->setRowStyle(i, QStringLiteral("sumColor2"));
        else if (kind == QLatin1String("zzz"))
            View1->setRowStyle(i, QStringLiteral("sumColor3"));
    }
    // Set even when no row was found: an empty result counts as a search done, and print and
    // export accept it.
    m_open = true;
}

bool TAE316F::prepareReport(TReport &rep) const
{
    // The rows as listed, in the grid's order.
    QList<THeadCountRow> rows;
    for (int pos = 0; pos < View1->recordCount(); ++pos) {
        // Position on screen and record number differ once the grid is sorted: if record 5 is
        // shown first, position 0 gives 5. Going through recordAt keeps the printed order equal to
        // the one on screen.
        const int rec = View1->recordAt(pos);
        auto v = [&](int col) { return View1->value(rec, col).toString(); };
        rows << THeadCountRow{v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), View1->value(rec, 9).toInt()};
    }
    return OrgPrint::prepare(rep, QStringLiteral("AE316FR"), S("팀별 인원 현황"), StaffHeadCount::dataSet(rows), headCountColumns());
}

void TAE316F::PrintHeadCount()
{
    if (!m_open) {
        TfrmRs::Warning(S("먼저 조회를 해 주세요."));
        return;
    }
    View1->beginUpdate();
    TReport rep;
    if (prepareReport(rep))
        rep.showPreview(this);
    else
        TfrmRs::Error(rep.lastError());
    // Closes the beginUpdate above on both outcomes, before the focus returns to the first listed
    // record, if there is one.
    View1->endUpdate();
    if (View1->recordCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
}

void TAE316F::ExportExcel()
{
    if (!m_open) {
        TfrmRs::Warning(S("먼저 조회를 해 주세요."));
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, S("팀별인원 조회"), QStringLiteral("No"));
}

void TAE316F::GridReset()
{
    if (!TfrmRs::Question(S("Grid의 설정값이 초기화 됩니다.\r\n현재 진행작업중인 화면은 종료됩니다.\r\n계속 진행하시겠습니까?"),
                          S("초기화 안내")))
        return;
    TPublicFUNC::InitIniGRid(className(), View1);
    // Must be set before close(), since the destructor checks it to decide whether to store the
    // layout. The message to the main window also goes out first, while this form certainly still
    // exists as its sender.
    m_layoutReset = true;
    StaffUi::sendToMain(this, QStringLiteral("INITGRID"));
    close();
}
