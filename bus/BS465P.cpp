/*
 * Moves buses of one transport company to another route and deletes the postings of a contract. A
 * click in the company list sets the company and fills both route boxes; the source search then
 * lists buses in View2, and its ticked rows go to BusRoutes together with the target route's text.
 * View3 only displays the target route and feeds nothing back. m_sourceOpen and m_targetOpen tell
 * whether each list holds a completed search, and picking a company resets both.
 */
#include "bus/BS465P.h"

#include "bus/BusRoutes.h"
#include "bus/BusLoad.h"
#include "bus/BusEntry.h"
#include "bus/BusUi.h"
#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS465F);

namespace {
const char *kBs465FormName = "BS465F";

// Both bus lists share these columns. The hidden ones are not idle: BtnExecClick reads BS_MSCD and
// SBNO from them to identify a bus, so dropping one breaks the move. CTNO is added for the source
// list alone, where DeleteContractLines reads it.
QList<TGridColumn> busColumns(bool withContract)
{
    using C = TGridColumn;
    TGridColumn nsno = C::text("NSNO", S("노선번호"), 60);
    TGridColumn bsno = C::text("BSNO", S("버스"), 60);
    bsno.footer = TGridSummary::Count;
    TGridColumn stdt = C::text("TSTDT", S("시작일"), 80);
    stdt.footer = TGridSummary::Count;
    QList<TGridColumn> cols = {C::tick(),
                               BusUi::hiddenColumn(C::text("TKEY", "TKEY")),
                               BusUi::hiddenColumn(C::text("BS_MSCD", "BS_MSCD")),
                               nsno,
                               BusUi::hiddenColumn(C::text("BS02", "BS02")),
                               bsno,
                               BusUi::hiddenColumn(C::text("SBNO", "SBNO")),
                               C::text("TDESC", S("계약내용"), 150),
                               BusUi::hiddenColumn(C::text("TSTAT", "TSTAT")),
                               stdt,
                               C::text("TENDT", S("종료일"), 80)};
    if (withContract)
        cols << C::text("CTNO", S("계약번호"), 85);
    return cols;
}
} // namespace

TBS465F::TBS465F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("버스노선변경(BS465F)"));
    auto *root = new QHBoxLayout(this);
    auto *left = new QGroupBox(S("운수회사 조회"), this);
    auto *lv = new QVBoxLayout(left);
    ac_search = BusUi::lineEdit(left, "ac_search", 30, 1, false);
    BusUi::hangulField(ac_search);
    CB_end = new QCheckBox(S("중지버스 포함"), left);
    lv->addWidget(BusUi::row(left, {new QLabel(S("거래처명"), left), ac_search}));
    lv->addWidget(CB_end);
    View1 = new TGridView(left);
    View1->setObjectName("View1");
    View1->setColumns(BusEntry::companyColumns(50, 110, 45));
    lv->addWidget(View1, 1);
    root->addWidget(left, 1);

    auto *right = new QVBoxLayout;
    ac_mscd = BusUi::lineEdit(this, "ac_mscd", 5, 0);
    ac_msnm = BusUi::lineEdit(this, "ac_msnm", 0, 0);
    // Code and name cannot be typed, so the searches work with a company picked from the list.
    ac_mscd->setReadOnly(true);
    ac_msnm->setReadOnly(true);
    cb_nsno = new QComboBox(this);
    cb_nsnoB = new QComboBox(this);
    for (QComboBox *c : {cb_nsno, cb_nsnoB}) {
        c->setEditable(true);
        c->setMaxVisibleItems(50);
        c->setProperty("Tag", 0);
    }
    cb_nsno->setObjectName("cb_nsno");
    cb_nsnoB->setObjectName("cb_nsnoB");
    ac_stdt = BusUi::dateEdit(this, "ac_stdt", 0);
    ac_endt = BusUi::dateEdit(this, "ac_endt", 0);
    for (QLineEdit *d : {ac_stdt, ac_endt})
        d->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    CB_guje = new QCheckBox(S("게재 한"), this);
    CB_NOguje = new QCheckBox(S("No 게재"), this);
    CB_adok = new QCheckBox(S("광고종료포함"), this);
    CB_guje->setObjectName("CB_guje");
    CB_NOguje->setObjectName("CB_NOguje");
    CB_adok->setObjectName("CB_adok");
    BtnNsno = new QPushButton(S("조회"), this);
    BtnNsno->setObjectName("BtnNsno");
    BtnNsnoB = new QPushButton(S("조회"), this);
    BtnExec = new QPushButton(S("이동"), this);
    // Without the save right the button is not shown; BtnExecClick still asks for the right
    // itself.
    BtnExec->setVisible(BusUi::maySave(QString::fromLatin1(kBs465FormName)));
    right->addWidget(BusUi::row(this, {new QLabel(S("운수회사"), this), ac_mscd, ac_msnm}));
    right->addWidget(BusUi::row(this, {new QLabel(S("현재노선"), this), cb_nsno, new QLabel(S("게첨기간"), this), ac_stdt,
                                       new QLabel(QStringLiteral("~"), this), ac_endt, CB_guje, CB_NOguje, CB_adok, BtnNsno}));
    View2 = new TGridView(this);
    View2->setObjectName("View2");
    View2->setColumns(busColumns(true));
    right->addWidget(View2, 3);
    right->addWidget(BusUi::row(this, {new QLabel(S("이동노선"), this), cb_nsnoB, BtnNsnoB, BtnExec}));
    View3 = new TGridView(this);
    View3->setObjectName("View3");
    View3->setColumns(busColumns(false));
    right->addWidget(View3, 2);
    root->addLayout(right, 3);

    // The saved layouts are applied after the columns exist. The destructor saves the same two
    // grids, so both lists must stay alike.
    TPublicFUNC::LoadGridLayouts(this, {View2, View3});
    TPublicFUNC::AddGridInitMenu(this, {View2, View3});

    connect(ac_search, &QLineEdit::textChanged, this, &TBS465F::SearchCompanies);
    connect(CB_end, &QCheckBox::clicked, this, &TBS465F::SearchCompanies);
    // Ticking either box unticks the other. The untick fires toggled(false), which does nothing
    // here, so the two handlers cannot chase each other. Both may be off, and then neither
    // condition is set in the filter.
    connect(CB_guje, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB_NOguje->setChecked(false);
    });
    connect(CB_NOguje, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB_guje->setChecked(false);
    });
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    connect(BtnNsno, &QPushButton::clicked, this, &TBS465F::SearchSourceBuses);
    connect(BtnNsnoB, &QPushButton::clicked, this, &TBS465F::SearchTargetBuses);
    connect(BtnExec, &QPushButton::clicked, this, &TBS465F::BtnExecClick);
    // Fills the company list once at the start; from then on each change of the search text or
    // click on the stopped-bus box reads it again.
    SearchCompanies();
    // The route lists drop down; a ticked filter box, or F1 ticking it, leads to the period.
    Keys::lists({cb_nsno, cb_nsnoB});
    Keys::enter(cb_nsno, ac_stdt); // the field beside it, not the target route made after it
    for (QCheckBox *b : {CB_guje, CB_NOguje, CB_adok})
        Keys::tick(b, ac_stdt, {}, Keys::TF1::WhenTicked);
    Keys::firstFocus(this, ac_search);
}

// The grids are children of this form and are deleted by the QObject base destructor, so they
// still exist while this body runs.
TBS465F::~TBS465F() { TPublicFUNC::SaveGridLayouts(this, {View2, View3}); }

void TBS465F::ReceiveMsg(const QString &code, TValueList &)
{
    BusEntry::TToolbar steps;
    steps.buttons = {0, 0, 0, 1, 0, 1};
    steps.remove = [this] { DeleteContractLines(); };
    steps.excel = [this] {
        BusEntry::exportShown(View2, m_sourceOpen, S("먼저 현재 노선버스 현황을 조회 해 주세요."),
                              S("현재 조회되어 있는 버스,노선 Data를 Excel로 내리시겠습니까?"), S("버스노선 게재현황"));
    };
    BusEntry::receiveToolbar(this, code, steps);
}

void TBS465F::SearchCompanies()
{
    BusEntry::loadCompanies(View1, ac_search, CB_end);
}

// If no company is picked, the screen stays as it is. Otherwise both bus lists are emptied,
// because their rows belong to the company chosen before and could still be ticked for a move.
void TBS465F::View1CellClick(int record)
{
    if (!BusEntry::pickCompany(this, View1, record, ac_mscd, ac_msnm))
        return;
    // One try covers both route boxes: if the first read fails, the second is skipped. The resets
    // below still run after the message.
    try {
        TBusLoad::Get_NSNO_Combo(ac_mscd->text(), cb_nsno);
        TBusLoad::Get_NSNO_Combo(ac_mscd->text(), cb_nsnoB);
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
    // Filling a combo box can leave its first entry selected; the empty text makes the user choose
    // or type a route.
    cb_nsno->setEditText(QString());
    cb_nsnoB->setEditText(QString());
    View2->clear();
    View3->clear();
    m_sourceOpen = m_targetOpen = false;
}

void TBS465F::SearchSourceBuses()
{
    // The buses of the last search go first: a refused or failed one lists none to move.
    View2->clear();
    m_sourceOpen = false;
    const QString mscd = ac_mscd->text().trimmed();
    if (mscd.isEmpty())
        return TfrmRs::Info(S("운수회사 코드가 기록되지 않았습니다.\r\n왼편 Grid에서 운수회사를 클릭 하세요. "));
    // Either end of the period may stay empty and is then passed on empty. With no start and an
    // end of 2024-06-30, only the end is checked.
    const QString from = BusRules::storedDate(ac_stdt->text()), to = BusRules::storedDate(ac_endt->text());
    if (!from.isEmpty() && !TPublicFUNC::Get_date(from)) {
        ac_stdt->setFocus();
        return TfrmRs::Info(S("시작 조회기간이 정확하지 않습니다"));
    }
    if (!to.isEmpty() && !TPublicFUNC::Get_date(to)) {
        ac_endt->setFocus();
        return TfrmRs::Info(S("종료 조회기간이 정확하지 않습니다"));
    }
    BusRoutes::TRouteFilter f;
    f.mscd = mscd;
    f.route = cb_nsno->currentText().trimmed();
    f.from = from;
    f.to = to;
    f.includeStopped = CB_end->isChecked();
    f.posted = CB_guje->isChecked();
    f.unposted = CB_NOguje->isChecked();
    f.includeEnded = CB_adok->isChecked();
    // The flag takes the result of the search, not the number of rows: a search that ran and found
    // nothing still counts as open and only brings the message below.
    m_sourceOpen = TGridView::search({View2}, [&] {
        QSqlQuery q = BusRoutes::routeBuses(f);
        View2->loadQuery(q);
    });
    if (!m_sourceOpen)
        return;
    if (View2->rowCount() == 0)
        TfrmRs::DevMsg(S("조회된 데이터가 없습니다"), S("안내메시지"));
}

// Uses the company, the target route and the stopped-bus box only. The period and the posting
// boxes belong to the source list and are left at their defaults, so they do not narrow this one.
void TBS465F::SearchTargetBuses()
{
    BusRoutes::TRouteFilter f;
    f.mscd = ac_mscd->text().trimmed();
    f.route = cb_nsnoB->currentText().trimmed();
    f.includeStopped = CB_end->isChecked();
    f.targetOnly = true;
    m_targetOpen = false;
    m_targetOpen = TGridView::search({View3}, [&] {
        QSqlQuery q = BusRoutes::routeBuses(f);
        View3->loadQuery(q);
    });
    if (!m_targetOpen)
        return;
    if (View3->rowCount() == 0)
        TfrmRs::DevMsg(S("조회된 데이터가 없습니다"), S("안내메시지"));
}

void TBS465F::BtnExecClick()
{
    // The move rewrites buses and postings: the save right of this screen, asked here too.
    if (!BusUi::maySave(QString::fromLatin1(kBs465FormName)))
        return TfrmRs::Info(S("해당 프로그램에 대한 사용 권한이 없습니다."));
    // A bus is passed on by company, route, sub number and bus number, all taken from its row and
    // not from the fields above the grid, which may have been changed since the search.
    QList<BusRoutes::TRouteBus> ticked;
    for (int rec : View2->tickedRecords())
        ticked.push_back({BusUi::text(View2, rec, "BS_MSCD"), BusUi::text(View2, rec, "NSNO"), BusUi::text(View2, rec, "SBNO"),
                          BusUi::text(View2, rec, "BSNO")});
    TBusOutcome r;
    // A database error is turned into a failed outcome, so success, refusal and error all pass
    // through the one showBusOutcome call, and the lists are read again only after a success.
    try {
        r = BusRoutes::moveRoute(ticked, cb_nsnoB->currentText().trimmed());
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(S("처리실패.\r\r") + e.message);
    }
    showBusOutcome(r);
    if (!r.ok())
        return;
    // Both lists show the buses where they are now.
    SearchSourceBuses();
    // The target list is refreshed only if it was opened before; a move does not fill a list
    // nobody asked for.
    if (m_targetOpen)
        SearchTargetBuses();
}

// The ticked row only names the contract: its CTNO is what is handed over, so the deletion is not
// limited to the bus on that row. Exactly one tick is accepted; none asks for a choice, and two or
// more are refused even when they share a contract.
void TBS465F::DeleteContractLines()
{
    const QList<int> ticked = View2->tickedRecords();
    if (ticked.isEmpty())
        return TfrmRs::Info(S("삭제할 Data를 Check 해 주세요"));
    if (ticked.size() > 1)
        return TfrmRs::Info(S("두 건 이상 처리 하지 않습니다."));
    TBusOutcome r;
    try {
        r = BusRoutes::removeContractPostings(BusUi::text(View2, ticked.first(), "CTNO"));
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(S("삭제실패.\r\r") + e.message);
    }
    showBusOutcome(r);
    // The list is read with the filters as they stand now, which may differ from those of the
    // search that showed the ticked row.
    if (r.ok())
        SearchSourceBuses();
}
