/*
 * Keeps the register of headquarters: a filtered list on the left, an entry panel with the head's
 * photo on the right. The title of EntryGroup is the mode and decides what a save does. Clicking a
 * row fills the panel and stores its code and end date in m_row, which later saves and restores
 * use as the key; an insert uses the typed code instead. ListHeadquarters also sets m_listOpen,
 * without which nothing is printed.
 */
#include "master/AE313P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "master/OrgPrint.h"
#include "master/OrgRegister.h"
#include "master/StaffUi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE313F);

TAE313F::TAE313F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("본부등록(AE313F)"));
    m_row = new TLoadedKey(this);
    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *filters = new QHBoxLayout;
    S_endt = new QCheckBox(S("사용중지 본부"), this);
    S_bncd = new QCheckBox(S("전체 본부"), this);
    filters->addWidget(S_endt);
    filters->addWidget(S_bncd);
    filters->addStretch();
    left->addLayout(filters);
    View1 = new TGridView(this);
    TGridColumn code = TGridColumn::text(QStringLiteral("BNCD"), S("코드"), 60);
    code.footer = TGridSummary::Count;
    // The hidden columns still carry data: ENDT completes the key of a row, BNJG is the employee
    // number behind the photo, and TKEY is passed on to the print rows.
    TGridColumn endt = TGridColumn::text(QStringLiteral("ENDT"), QStringLiteral("ENDT"), 80);
    endt.visible = false;
    TGridColumn bnjg = TGridColumn::text(QStringLiteral("BNJG"), QStringLiteral("BNJG"), 60);
    bnjg.visible = false;
    TGridColumn tkey = TGridColumn::text(QStringLiteral("TKEY"), QStringLiteral("TKEY"), 60);
    tkey.visible = false;
    View1->setColumns({TGridColumn::tick(), code, TGridColumn::text(QStringLiteral("BNNM"), S("본부명"), 160),
                       TGridColumn::text(QStringLiteral("BNJGNM"), S("본부장"), 80),
                       TGridColumn::text(QStringLiteral("STDT"), S("시작일"), 90),
                       TGridColumn::text(QStringLiteral("SAYONG"), S("사용"), 50), endt, bnjg, tkey});
    left->addWidget(View1, 1);
    root->addLayout(left, 3);

    EntryGroup = new QGroupBox(S("입력"), this);
    auto *g = new QGridLayout(EntryGroup);
    ac_bncd = StaffUi::lineEdit(EntryGroup, QStringLiteral("ac_bncd"), 4, 0);
    ac_bnnm = StaffUi::lineEdit(EntryGroup, QStringLiteral("ac_bnnm"), 30, 0);
    ac_stdt = StaffUi::dateEdit(EntryGroup, QStringLiteral("ac_stdt"), 0);
    ac_stdt->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    ac_bnjg = StaffUi::lineEdit(EntryGroup, QStringLiteral("ac_bnjg"), 20, 0, false);
    ac_bnsa = StaffUi::lineEdit(EntryGroup, QStringLiteral("ac_bnsa"), 6, 0);
    StaffUi::hangulField(ac_bnnm);
    StaffUi::hangulField(ac_bnjg);
    StaffUi::hangulField(ac_bnsa);
    StaffUi::addRow(g, 0, 0, S("본부코드"), ac_bncd);
    StaffUi::addRow(g, 1, 0, S("본 부  명"), ac_bnnm);
    ac_enLB = new QLabel(S("시작일"), EntryGroup);
    ac_enLB->setObjectName(QStringLiteral("ac_enLB"));
    g->addWidget(ac_enLB, 2, 0);
    g->addWidget(ac_stdt, 2, 1);
    StaffUi::addRow(g, 3, 0, S("본 부  장"), ac_bnjg);
    g->addWidget(ac_bnsa, 4, 1);
    cxImage1 = StaffUi::photoBox(EntryGroup, QStringLiteral("cxImage1"), 110, 130);
    g->addWidget(cxImage1, 5, 1);
    CB_endt = new QCheckBox(S("사용중지"), EntryGroup);
    CB_stdt = new QCheckBox(S("사용중지 복구"), EntryGroup);
    g->addWidget(CB_endt, 6, 1);
    g->addWidget(CB_stdt, 7, 1);
    g->setRowStretch(8, 1);
    root->addWidget(EntryGroup, 2);
    CB_endt->hide();
    CB_stdt->hide();

    // The two filters exclude each other. They listen to clicked, which setChecked does not emit,
    // so unticking the other box here starts no second search.
    connect(S_endt, &QCheckBox::clicked, this, [this] {
        CB_endt->hide();
        CB_stdt->hide();
        S_bncd->setChecked(false);
        ListHeadquarters();
    });
    connect(S_bncd, &QCheckBox::clicked, this, [this] {
        CB_endt->hide();
        CB_stdt->hide();
        S_endt->setChecked(false);
        ListHeadquarters();
    });
    // A click in the tick column only marks the row for deletion and does not load it into the
    // panel.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (col != 0)
            View1CellClick(record);
    });
    Keys::enter(ac_bnjg, [this] { ac_bnjgEnter(); });
    connect(CB_endt, &QCheckBox::clicked, this, &TAE313F::CB_endtClick);
    connect(CB_stdt, &QCheckBox::clicked, this, &TAE313F::CB_stdtClick);
    // The search reads both filter boxes and fills View1, so it has to wait until these exist and
    // the columns are set.
    ListHeadquarters();
}

QString TAE313F::mode() const { return EntryGroup->title(); }

void TAE313F::setMode(const QString &m)
{
    EntryGroup->setTitle(m);
    // The code is the key of the row being changed, stopped or looked at.
    ac_bncd->setReadOnly(m != S("입력"));
}

void TAE313F::clearEntry()
{
    // CB_stdtClick returns at once while this flag is up, so emptying the panel cannot start a
    // restore.
    m_filling = true;
    for (QLineEdit *e : {ac_bncd, ac_bnnm, ac_stdt, ac_bnjg, ac_bnsa})
        e->clear();
    CB_endt->setChecked(false);
    CB_stdt->setChecked(false);
    cxImage1->clear();
    // The stored key goes together with the fields; otherwise a later save could still reach the
    // row clicked before.
    m_row->clear();
    m_filling = false;
}

// Reads the employee number from ac_bnsa, so callers fill that field first.
void TAE313F::showPhoto() { StaffUi::showPhoto(cxImage1, ac_bnsa->text()); }

void TAE313F::ListHeadquarters()
{
    // Lowered before the search, so the flag is true only after a search that reported success,
    // not left over from an earlier one.
    m_listOpen = false;
    m_listOpen = TGridView::search({View1}, [this] {
        QSqlQuery q = OrgHq::list(S_endt->isChecked(), S_bncd->isChecked());
        View1->loadQuery(q);
    });
}

void TAE313F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 1, 0);
    } else if (code == QLatin1String("ADD")) {
        // ADD empties just the code and the date; name and head stay in the panel and go into the
        // next insert unless they are changed.
        setMode(S("입력"));
        ac_bncd->clear();
        ac_stdt->clear();
        ac_bncd->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveHeadquarters();
    } else if (code == QLatin1String("CANCEL")) {
        // The emptied grid no longer counts as an open list, so PRINT asks for a new search after
        // CANCEL.
        View1->clear();
        m_listOpen = false;
        clearEntry();
        CB_endt->hide();
        CB_stdt->hide();
    } else if (code == QLatin1String("DELETE")) {
        DeleteHeadquarters();
    } else if (code == QLatin1String("PRINT")) {
        PrintHeadquarters();
    } else if (code == QLatin1String("VSANM0")) {
        // The message brings name and employee number together, which keeps the two fields about
        // the same person.
        ac_bnjg->setText(params.Values(QStringLiteral("SANM")));
        ac_bnsa->setText(params.Values(QStringLiteral("SABN")));
    }
}

void TAE313F::View1CellClick(int record)
{
    // Must come before the filling below, since it empties both the fields and m_row.
    clearEntry();
    StaffUi::showRowState(stopBoxes(), StaffUi::text(View1, record, QStringLiteral("SAYONG")) == S("중지"),
                          S("중지처리된 본부는 수정 할 수 없습니다"));
    ac_bncd->setText(StaffUi::text(View1, record, QStringLiteral("BNCD")));
    ac_stdt->setText(StaffUi::text(View1, record, QStringLiteral("STDT")));
    ac_bnnm->setText(StaffUi::text(View1, record, QStringLiteral("BNNM")));
    ac_bnsa->setText(StaffUi::text(View1, record, QStringLiteral("BNJG")));
    ac_bnjg->setText(StaffUi::text(View1, record, QStringLiteral("BNJGNM")));
    // The end date belongs to the key because the code alone does not single out a row:
    // SaveHeadquarters and DeleteHeadquarters also address rows by both values.
    m_row->load({StaffUi::text(View1, record, QStringLiteral("BNCD")), StaffUi::text(View1, record, QStringLiteral("ENDT"))});
    showPhoto();
}

void TAE313F::ac_bnjgEnter()
{
    // Runs before showPhoto, which reads the number this lookup may have changed.
    StaffUi::employeeEnter(this, {ac_bnjg, ac_bnsa});
    showPhoto();
    StaffUi::sendToMain(this);
}

StaffUi::TStopBoxes TAE313F::stopBoxes()
{
    // The callback lets the shared stop box helpers change the mode through setMode, so the lock
    // on the code field follows along.
    return {CB_endt, CB_stdt, ac_enLB, [this](const QString &m) { setMode(m); }};
}

void TAE313F::CB_endtClick()
{
    // Ticking stops nothing in the database yet; the hint asks for a date, and the change is made
    // by the next save.
    StaffUi::stopBoxClicked(stopBoxes(), S("Check후 종료일(시작일)에 중지일 기록 후  저장버튼을 눌러 주세요"));
}

void TAE313F::CB_stdtClick()
{
    // Unlike the stop box, a tick here acts at once, without the save button; removing the tick
    // does nothing.
    if (m_filling || !CB_stdt->isChecked())
        return;
    // Code and end date come from the clicked row, the name from the panel as it stands now.
    const TStaffOutcome r = OrgHq::restore(m_row->value(0), ac_bnnm->text().trimmed(), m_row->value(1));
    showStaffOutcome(r);
}

void TAE313F::SaveHeadquarters()
{
    // An update or a stop changes the headquarters clicked; only an insert takes the typed code.
    const QString bncd = mode() == S("입력") ? ac_bncd->text().trimmed() : m_row->value(0);
    // All values are trimmed, so " 0020 " typed for an insert is saved as "0020".
    THeadquarters hq{bncd, ac_stdt->text().trimmed(), ac_bnnm->text().trimmed(), ac_bnsa->text().trimmed()};
    const TStaffOutcome r = OrgHq::save(mode(), hq);
    StaffUi::showOutcome(this, r);
    if (!r.ok())
        return;
    // The order matters: the reload brings in the saved row, clearing the filter makes sure it is
    // not hidden, and only then can it be located by its code and the open end date.
    ListHeadquarters();
    if (View1->isFiltered())
        View1->clearFilter();
    View1->locateAndFocus({QStringLiteral("BNCD"), QStringLiteral("ENDT")}, {hq.bncd, orgOpenEnd()});
    CB_endt->setChecked(false);
    // Unticking the box in code emits no clicked signal, so the label has to be set back by hand.
    ac_enLB->setText(S("시작일"));
    setMode(S("입력"));
}

void TAE313F::DeleteHeadquarters()
{
    QList<QPair<QString, QString>> rows;
    // Each ticked row gives a pair of code and end date. With no ticks the empty list is still
    // passed on, and remove supplies the outcome shown.
    for (int rec : View1->tickedRecords())
        rows << qMakePair(StaffUi::text(View1, rec, QStringLiteral("BNCD")), StaffUi::text(View1, rec, QStringLiteral("ENDT")));
    const TStaffOutcome r = OrgHq::remove(rows);
    showStaffOutcome(r);
    if (r.ok())
        ListHeadquarters();
}

TReportDataSet TAE313F::printRows() const
{
    // addRow below matches values to these names by position, so both lists must change together;
    // the third name, "본부장", receives the grid column BNJGNM.
    TReportDataSet ds({QStringLiteral("BNCD"), QStringLiteral("BNNM"), S("본부장"), QStringLiteral("STDT"), QStringLiteral("ENDT"),
                       QStringLiteral("BNJG"), QStringLiteral("TKEY")});
    // Goes by grid position and maps each one to its record, so the rows come out in the order of
    // the grid's positions, not of the record numbers.
    for (int pos = 0; pos < View1->recordCount(); ++pos) {
        const int rec = View1->recordAt(pos);
        ds.addRow({View1->value(rec, QStringLiteral("BNCD")), View1->value(rec, QStringLiteral("BNNM")),
                   View1->value(rec, QStringLiteral("BNJGNM")), View1->value(rec, QStringLiteral("STDT")),
                   View1->value(rec, QStringLiteral("ENDT")), View1->value(rec, QStringLiteral("BNJG")),
                   View1->value(rec, QStringLiteral("TKEY"))});
    }
    return ds;
}

namespace {
QList<TOrgPrintColumn> ae313Columns()
{
    // The first value of each entry names a field of printRows. The last column has no field and
    // stays free for remarks. The widths add up to 710.
    return {{QStringLiteral("BNCD"), S("본부코드"), 90},  {QStringLiteral("BNNM"), S("본부명"), 200},
            {QStringLiteral("BNJG"), S("본부장사번"), 90}, {S("본부장"), S("본부장"), 100},
            {QStringLiteral("STDT"), S("시작일"), 90},    {QString(), S("비고"), 140}};
}
} // namespace

void TAE313F::PrintHeadquarters()
{
    // Stops printing when the last search failed or CANCEL emptied the list.
    if (!m_listOpen) {
        TfrmRs::Warning(S("먼저 조회를 해 주세요.!"));
        return;
    }
    // Grid updates are held for the time of the preview; each beginUpdate needs its endUpdate.
    View1->beginUpdate();
    OrgPrint::preview(QStringLiteral("AE313FR"), S("본부코드"), printRows(), ae313Columns(), this);
    View1->endUpdate();
    // The check keeps recordAt(0) from being asked of an empty grid.
    if (View1->recordCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
}
