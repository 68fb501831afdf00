/*
 * Keeps the teams of each headquarters and moves employees between teams. Clicks lead downwards: a
 * headquarters row lists its teams, a team row fills the entry panel and lists its members, and a
 * member row fills the name and number for a move. The title of EntryGroup is the mode, and m_row
 * holds the headquarters code, team code and end date of the clicked team for updates, stops and
 * restores. Tag properties group the widgets so that clearTag can reset a group at once.
 */
#include "master/AE314P.h"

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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE314F);

TAE314F::TAE314F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("부서등록(AE314F)"));
    m_row = new TLoadedKey(this);
    auto *root = new QVBoxLayout(this);

    // 1. headquarters
    auto *top = new QHBoxLayout;
    auto *hqLeft = new QVBoxLayout;
    auto *hqFilters = new QHBoxLayout;
    B_endt = new QCheckBox(S("사용중지 본부"), this);
    S_allBncd = new QCheckBox(S("전체본부"), this);
    for (QCheckBox *c : {B_endt, S_allBncd}) {
        // With Tag 2 these filters are unticked by the clearTag(2) of CANCEL.
        c->setProperty("Tag", 2);
        hqFilters->addWidget(c);
    }
    hqFilters->addStretch();
    hqLeft->addLayout(hqFilters);
    View1 = new TGridView(this);
    View1->setColumns({TGridColumn::text(QStringLiteral("BNCD"), S("코드"), 60), TGridColumn::text(QStringLiteral("BNNM"), S("본부명"), 150),
                       TGridColumn::text(QStringLiteral("BNJGNM"), S("본부장"), 80), TGridColumn::text(QStringLiteral("STDT"), S("시작일"), 90),
                       TGridColumn::text(QStringLiteral("SAYONG"), S("사용"), 50), TGridColumn::hidden(QStringLiteral("ENDT"), 60),
                       TGridColumn::hidden(QStringLiteral("BNJG"), 60), TGridColumn::hidden(QStringLiteral("TKEY"), 60)});
    hqLeft->addWidget(View1);
    top->addLayout(hqLeft, 3);
    auto *hqBox = new QGroupBox(this);
    auto *hg = new QGridLayout(hqBox);
    ac_bncd = StaffUi::lineEdit(hqBox, QStringLiteral("ac_bncd"), 4, 0);
    ac_bnnm = StaffUi::lineEdit(hqBox, QStringLiteral("ac_bnnm"), 30, 0);
    ac_bnjg = StaffUi::lineEdit(hqBox, QStringLiteral("ac_bnjg"), 20, 0);
    ac_bnsa = StaffUi::lineEdit(hqBox, QStringLiteral("ac_bnsa"), 6, 0);
    // These fields only show the headquarters clicked in View1; nothing in this form edits it.
    for (QLineEdit *e : {ac_bncd, ac_bnnm, ac_bnjg, ac_bnsa})
        e->setReadOnly(true);
    StaffUi::addRow(hg, 0, 0, S("본부코드"), ac_bncd);
    StaffUi::addRow(hg, 1, 0, S("본 부  명"), ac_bnnm);
    StaffUi::addRow(hg, 2, 0, S("본 부  장"), ac_bnjg);
    hg->addWidget(ac_bnsa, 3, 1);
    BN_image = StaffUi::photoBox(hqBox, QStringLiteral("BN_image"), 90, 110);
    hg->addWidget(BN_image, 0, 2, 4, 1);
    top->addWidget(hqBox, 2);
    root->addLayout(top);

    // 2. teams
    auto *mid = new QHBoxLayout;
    auto *tmLeft = new QVBoxLayout;
    auto *tmFilters = new QHBoxLayout;
    S_endt = new QCheckBox(S("사용중지 팀"), this);
    S_all = new QCheckBox(S("전체팀조회"), this);
    for (QCheckBox *c : {S_endt, S_all}) {
        // clearTag never unticks boxes with Tag 3, so the team filters survive a reset;
        // View1CellClick unticks them itself.
        c->setProperty("Tag", 3);
        tmFilters->addWidget(c);
    }
    tmFilters->addStretch();
    tmLeft->addLayout(tmFilters);
    View2 = new TGridView(this);
    TGridColumn tmcd = TGridColumn::text(QStringLiteral("TMCD"), S("팀코드"), 60);
    tmcd.footer = TGridSummary::Count;
    // The hidden columns are needed by the code: BNCD and ENDT complete the key of a team, and
    // TMJG is the employee number behind the leader's photo.
    View2->setColumns({TGridColumn::tick(), tmcd, TGridColumn::text(QStringLiteral("TMNM"), S("팀명"), 150),
                       TGridColumn::text(QStringLiteral("TMJGNM"), S("팀장"), 80), TGridColumn::text(QStringLiteral("STDT"), S("시작일"), 90),
                       TGridColumn::text(QStringLiteral("SAYONG"), S("사용"), 50), TGridColumn::hidden(QStringLiteral("BNCD"), 60),
                       TGridColumn::hidden(QStringLiteral("ENDT"), 60), TGridColumn::hidden(QStringLiteral("TMJG"), 60), TGridColumn::hidden(QStringLiteral("TKEY"), 60)});
    tmLeft->addWidget(View2, 1);
    mid->addLayout(tmLeft, 3);
    EntryGroup = new QGroupBox(S("입력"), this);
    auto *eg = new QGridLayout(EntryGroup);
    ac_tmcd = StaffUi::lineEdit(EntryGroup, QStringLiteral("ac_tmcd"), 4, 1);
    ac_tmnm = StaffUi::lineEdit(EntryGroup, QStringLiteral("ac_tmnm"), 30, 1);
    ac_stdt = StaffUi::dateEdit(EntryGroup, QStringLiteral("ac_stdt"), 1);
    ac_stdt->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    ac_tmjg = StaffUi::lineEdit(EntryGroup, QStringLiteral("ac_tmjg"), 20, 1, false);
    ac_tmsa = StaffUi::lineEdit(EntryGroup, QStringLiteral("ac_tmsa"), 6, 1);
    for (QWidget *w : {static_cast<QWidget *>(ac_tmnm), static_cast<QWidget *>(ac_tmjg), static_cast<QWidget *>(ac_tmsa)})
        StaffUi::hangulField(w);
    StaffUi::addRow(eg, 0, 0, S("팀 코  드"), ac_tmcd);
    StaffUi::addRow(eg, 1, 0, S("팀      명"), ac_tmnm);
    ac_enLB = new QLabel(S("시작일"), EntryGroup);
    ac_enLB->setObjectName(QStringLiteral("ac_enLB"));
    eg->addWidget(ac_enLB, 2, 0);
    eg->addWidget(ac_stdt, 2, 1);
    StaffUi::addRow(eg, 3, 0, S("팀      장"), ac_tmjg);
    eg->addWidget(ac_tmsa, 4, 1);
    TM_image = StaffUi::photoBox(EntryGroup, QStringLiteral("TM_image"), 90, 110);
    eg->addWidget(TM_image, 0, 2, 5, 1);
    CB_endt = new QCheckBox(S("팀 사용중지"), EntryGroup);
    CB_stdt = new QCheckBox(S("팀 중지 복구"), EntryGroup);
    // Tag 1 ties both boxes to the team fields, so they lose their ticks whenever another team is
    // loaded.
    CB_endt->setProperty("Tag", 1);
    CB_stdt->setProperty("Tag", 1);
    eg->addWidget(CB_endt, 5, 1);
    eg->addWidget(CB_stdt, 6, 1);
    CB_endt->hide();
    CB_stdt->hide();
    mid->addWidget(EntryGroup, 2);
    root->addLayout(mid, 1);

    // 3./4. members and the move
    auto *bottom = new QHBoxLayout;
    auto *mem = new QVBoxLayout;
    mem->addWidget(new QLabel(S("해당팀원"), this));
    View3 = new TGridView(this);
    TGridColumn sabn = TGridColumn::text(QStringLiteral("PE_SABN"), S("사번"), 70);
    sabn.footer = TGridSummary::Count;
    sabn.footerFormat = S("###명");
    View3->setColumns({sabn, TGridColumn::text(QStringLiteral("PE_NAME"), S("성명"), 90),
                       TGridColumn::text(QStringLiteral("PE_BNCD"), S("본부코드"), 70),
                       TGridColumn::text(QStringLiteral("PE_TMCD"), S("부서코드"), 70)});
    mem->addWidget(View3);
    bottom->addLayout(mem, 3);
    auto *mv = new QGroupBox(S("부서변경"), this);
    auto *mg = new QGridLayout(mv);
    C_name = StaffUi::lineEdit(mv, QStringLiteral("C_name"), 20, 0, false);
    C_sabn = StaffUi::lineEdit(mv, QStringLiteral("C_sabn"), 6, 0, false);
    // The number cannot be typed: it comes from the name lookup, from a VSANM1 message or from a
    // click on a member.
    C_sabn->setReadOnly(true);
    C_bncd = StaffUi::lineEdit(mv, QStringLiteral("C_bncd"), 4, 2, false);
    C_bnnm = StaffUi::lineEdit(mv, QStringLiteral("C_bnnm"), 30, 2, false);
    C_tmcd = StaffUi::lineEdit(mv, QStringLiteral("C_tmcd"), 4, 2, false);
    C_tmnm = StaffUi::lineEdit(mv, QStringLiteral("C_tmnm"), 30, 2, false);
    // Both names belong to the code beside them and are filled by the lookup, so they are closed
    // to typing.
    C_bnnm->setReadOnly(true);
    C_tmnm->setReadOnly(true);
    StaffUi::addRow(mg, 0, 0, S("성명"), C_name);
    StaffUi::addRow(mg, 0, 1, S("사번"), C_sabn);
    StaffUi::addRow(mg, 1, 0, S("변경본부"), C_bncd);
    mg->addWidget(C_bnnm, 1, 2, 1, 2);
    StaffUi::addRow(mg, 2, 0, S("부서"), C_tmcd);
    mg->addWidget(C_tmnm, 2, 2, 1, 2);
    ChangeBTN = new QPushButton(S("부서변경"), mv);
    ChangeBTN->setObjectName(QStringLiteral("ChangeBTN"));
    mg->addWidget(ChangeBTN, 3, 3);
    bottom->addWidget(mv, 2);
    root->addLayout(bottom, 1);

    // Shared by both headquarters filters, which exclude each other. The team list is emptied as
    // well, because the headquarters it was listed for may be missing from the new result.
    auto hqFilter = [this](QCheckBox *other) {
        CB_endt->hide();
        CB_stdt->hide();
        other->setChecked(false);
        ListHeadquarters();
        View2->clear();
        m_teamsOpen = false;
    };
    // The helper is captured by copy because it is a local of the constructor and is gone by the
    // time the box is clicked.
    connect(B_endt, &QCheckBox::clicked, this, [this, hqFilter] { hqFilter(S_allBncd); });
    connect(S_allBncd, &QCheckBox::clicked, this, [this, hqFilter] { hqFilter(B_endt); });
    // Shared by both team filters. clearTag(1) also empties m_row, so no key from the former list
    // is left for a save or restore, and the members go because no team is selected any more.
    auto tmFilter = [this](QCheckBox *other) {
        CB_endt->hide();
        CB_stdt->hide();
        other->setChecked(false);
        clearTag(0);
        clearTag(1);
        View3->clear();
        ListTeams(ac_bncd->text().trimmed());
    };
    connect(S_endt, &QCheckBox::clicked, this, [this, tmFilter] { tmFilter(S_all); });
    connect(S_all, &QCheckBox::clicked, this, [this, tmFilter] { tmFilter(S_endt); });
    // This grid has no tick column, so a click in any column selects the headquarters.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    // Column 0 is the tick for deletion and does not load the team.
    connect(View2, &TGridView::cellClicked, this, [this](int record, int col) {
        if (col != 0)
            View2CellClick(record);
    });
    connect(View3, &TGridView::cellClicked, this, [this](int record, int) { View3CellClick(record); });
    Keys::enter(ac_tmjg, [this] { ac_tmjgEnter(); });
    // textEdited comes from typing only, not from setText. A typed name therefore drops the old
    // number, while a name set by the lookup keeps the number set with it.
    connect(ac_tmjg, &QLineEdit::textEdited, ac_tmsa, &QLineEdit::clear);
    connect(CB_endt, &QCheckBox::clicked, this, &TAE314F::CB_endtClick);
    connect(CB_stdt, &QCheckBox::clicked, this, &TAE314F::CB_stdtClick);
    Keys::enter(C_name, [this] { C_nameEnter(); });
    Keys::enter(C_bncd, [this] { C_bncdEnter(); });
    Keys::enter(C_tmcd, [this] { C_tmcdEnter(); });
    // The stop box: Enter goes to the save button; F1 ticks it first.
    Keys::tick(CB_endt, Keys::saveButton(this), Keys::saveButton(this), Keys::TF1::Ticks);
    // Same rule as for the leader: once the name is edited, the number found for the former name
    // must not be used for a move.
    connect(C_name, &QLineEdit::textEdited, C_sabn, &QLineEdit::clear);
    // A team is chosen within a headquarters, so a new headquarters code drops the team code along
    // with the old name.
    connect(C_bncd, &QLineEdit::textEdited, this, [this] {
        C_bnnm->clear();
        C_tmcd->clear();
    });
    connect(C_tmcd, &QLineEdit::textEdited, C_tmnm, &QLineEdit::clear);
    connect(ChangeBTN, &QPushButton::clicked, this, &TAE314F::ChangeBTNClick);

    // The height below depends on the rows loaded here: 7 rows give 210 and are raised to 217, 8
    // rows give 240. It is set once and does not follow later searches.
    ListHeadquarters();
    // 30 pixels per headquarters, at least 217.
    View1->setFixedHeight(qMax(217, 30 * View1->rowCount()));
}

QString TAE314F::mode() const { return EntryGroup->title(); }

void TAE314F::setMode(const QString &m)
{
    EntryGroup->setTitle(m);
    // Only an insert may choose a team code; in the other modes it names the existing team and
    // stays locked.
    ac_tmcd->setReadOnly(m != S("입력"));
}

void TAE314F::clearTag(int tag)
{
    // The isValid test is needed because a missing property converts to 0, so widgets without a
    // Tag would be cleared with group 0. The search also reaches widgets nested inside the group
    // boxes.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->property("Tag").isValid() && e->property("Tag").toInt() == tag)
            e->clear();
    for (QCheckBox *c : findChildren<QCheckBox *>())
        if (c->property("Tag").isValid() && c->property("Tag").toInt() == tag && tag != 3)
            c->setChecked(false);
    // The headquarters photo goes with group 0. The team photo is not part of group 1, so callers
    // that want it gone clear it themselves.
    if (tag == 0)
        BN_image->clear();
    // Emptying the team fields also forgets the clicked team, so the key never outlives the fields
    // it belongs to.
    if (tag == 1)
        m_row->clear();
}

void TAE314F::showPhoto(QLabel *photo, const QString &sabn) { StaffUi::showPhoto(photo, sabn); }

void TAE314F::ListHeadquarters()
{
    // Both filter boxes are read when the search runs, so they must be set before this call.
    TGridView::search({View1}, [this] {
        QSqlQuery q = OrgHq::list(B_endt->isChecked(), S_allBncd->isChecked());
        View1->loadQuery(q);
    });
}

void TAE314F::ListTeams(const QString &bncd)
{
    // Set to false first, so that a search which does not succeed cannot leave the flag of the
    // previous list standing.
    m_teamsOpen = false;
    m_teamsOpen = TGridView::search({View2}, [&] {
        QSqlQuery q = OrgTeam::list(bncd, S_endt->isChecked(), S_all->isChecked());
        View2->loadQuery(q);
    });
}

void TAE314F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 1, 0);
    } else if (code == QLatin1String("ADD")) {
        // Only the code is emptied; name, date and leader stay as they are and would go into the
        // next insert.
        setMode(S("입력"));
        ac_tmcd->clear();
        ac_tmcd->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveTeam();
    } else if (code == QLatin1String("CANCEL")) {
        // CANCEL empties the teams and all fields of groups 0, 1 and 2, but keeps the list of
        // headquarters.
        View2->clear();
        m_teamsOpen = false;
        clearTag(0);
        clearTag(1);
        clearTag(2);
    } else if (code == QLatin1String("DELETE")) {
        DeleteTeams();
    } else if (code == QLatin1String("PRINT")) {
        PrintTeams();
    } else if (code == QLatin1String("VSANM0")) {
        // VSANM0 is for the team leader and VSANM1 for the employee to be moved; each sets name
        // and number together. As setText emits no textEdited, the number is not wiped by the
        // connection on the name.
        ac_tmjg->setText(params.Values(QStringLiteral("SANM")));
        ac_tmsa->setText(params.Values(QStringLiteral("SABN")));
    } else if (code == QLatin1String("VSANM1")) {
        C_name->setText(params.Values(QStringLiteral("SANM")));
        C_sabn->setText(params.Values(QStringLiteral("SABN")));
    } else if (code == QLatin1String("VBNCD0")) {
        C_bncd->setText(params.Values(QStringLiteral("BNCD")));
        C_bnnm->setText(params.Values(QStringLiteral("BNNM")));
    } else if (code == QLatin1String("VTMCD0")) {
        C_tmcd->setText(params.Values(QStringLiteral("TMCD")));
        C_tmnm->setText(params.Values(QStringLiteral("TMNM")));
    }
}

void TAE314F::View1CellClick(int record)
{
    // Clearing comes first, since the new headquarters is written into fields of the panel that is
    // being reset.
    clearTag(0);
    clearTag(1);
    View2->clear();
    m_teamsOpen = false;
    // The filters must be off before ListTeams reads them at the end, so that the plain list of
    // this headquarters appears. Unticking them in code starts no search of its own.
    S_all->setChecked(false);
    S_endt->setChecked(false);
    // No team is selected yet, so the panel goes back to insert and the team code can be typed.
    setMode(S("입력"));
    CB_endt->hide();
    CB_stdt->hide();
    ac_bncd->setText(StaffUi::text(View1, record, QStringLiteral("BNCD")));
    ac_bnnm->setText(StaffUi::text(View1, record, QStringLiteral("BNNM")));
    ac_bnsa->setText(StaffUi::text(View1, record, QStringLiteral("BNJG")));
    ac_bnjg->setText(StaffUi::text(View1, record, QStringLiteral("BNJGNM")));
    // Members and team photo belong to the team shown before and would otherwise stay beside the
    // new headquarters.
    View3->clear();
    TM_image->clear();
    showPhoto(BN_image, ac_bnsa->text());
    ListTeams(ac_bncd->text());
}

void TAE314F::View2CellClick(int record)
{
    // Has to precede the filling, because it empties the team fields and m_row.
    clearTag(1);
    StaffUi::showRowState(stopBoxes(), StaffUi::text(View2, record, QStringLiteral("SAYONG")) == S("중지"),
                          S("중지처리된 팀은 수정 할 수 없습니다"));
    // With a filter on, the list may hold teams of other headquarters than the one shown, so the
    // code is taken from the row; the member search below relies on it.
    if (S_all->isChecked() || S_endt->isChecked())
        ac_bncd->setText(StaffUi::text(View2, record, QStringLiteral("BNCD")));
    ac_tmcd->setText(StaffUi::text(View2, record, QStringLiteral("TMCD")));
    ac_stdt->setText(StaffUi::text(View2, record, QStringLiteral("STDT")));
    ac_tmnm->setText(StaffUi::text(View2, record, QStringLiteral("TMNM")));
    ac_tmjg->setText(StaffUi::text(View2, record, QStringLiteral("TMJGNM")));
    ac_tmsa->setText(StaffUi::text(View2, record, QStringLiteral("TMJG")));
    // The order is fixed: value 0 is the headquarters, 1 the team, 2 the end date. SaveTeam and
    // CB_stdtClick read them by these numbers.
    m_row->load({StaffUi::text(View2, record, QStringLiteral("BNCD")), StaffUi::text(View2, record, QStringLiteral("TMCD")),
                 StaffUi::text(View2, record, QStringLiteral("ENDT"))});
    // Reads both codes from the panel, so it must follow the lines that fill them.
    TGridView::search({View3}, [this] {
        QSqlQuery q = OrgTeam::members(ac_bncd->text().trimmed(), ac_tmcd->text().trimmed());
        View3->loadQuery(q);
    });
    showPhoto(TM_image, ac_tmsa->text().trimmed());
}

void TAE314F::View3CellClick(int record)
{
    // Sets name and number of one person together, so a move can be prepared without the name
    // lookup.
    C_name->setText(StaffUi::text(View3, record, QStringLiteral("PE_NAME")));
    C_sabn->setText(StaffUi::text(View3, record, QStringLiteral("PE_SABN")));
}

void TAE314F::ac_tmjgEnter()
{
    // The lookup may replace the number, so the photo is refreshed after it.
    StaffUi::employeeEnter(this, {ac_tmjg, ac_tmsa});
    showPhoto(TM_image, ac_tmsa->text().trimmed());
    StaffUi::sendToMain(this);
}

StaffUi::TStopBoxes TAE314F::stopBoxes()
{
    // The shared helpers get this form's widgets and a way to set its mode, so the lock on the
    // team code stays in step with the mode.
    return {CB_endt, CB_stdt, ac_enLB, [this](const QString &m) { setMode(m); }};
}

void TAE314F::CB_endtClick()
{
    // Ticking only prepares the stop; it takes effect with the next save, as the hint tells the
    // user.
    StaffUi::stopBoxClicked(stopBoxes(), S("Check후 중지일(시작일)에 중지일 기록 후  저장버튼을 눌러 주세요"));
    // The restore box is hidden so that stopping and restoring are not offered together.
    CB_stdt->hide();
}

void TAE314F::CB_stdtClick()
{
    // Ticking restores at once, without a save; unticking has no effect.
    if (!CB_stdt->isChecked())
        return;
    // All three key values come from the clicked row, while the name is read from the panel and
    // may have been edited.
    const TStaffOutcome r = OrgTeam::restore(m_row->value(0), m_row->value(1), ac_tmnm->text().trimmed(), m_row->value(2));
    showStaffOutcome(r);
}

void TAE314F::SaveTeam()
{
    // An update or a stop changes the team clicked; only an insert takes the typed codes.
    const bool insert = mode() == S("입력");
    const TTeam team{insert ? ac_bncd->text().trimmed() : m_row->value(0), insert ? ac_tmcd->text().trimmed() : m_row->value(1),
                     ac_stdt->text().trimmed(), ac_tmnm->text().trimmed(), ac_tmsa->text().trimmed()};
    const TStaffOutcome r = OrgTeam::save(mode(), team);
    StaffUi::showOutcome(this, r);
    // After a refusal the fields, the mode and the list stay as they are, so the entry can be
    // corrected and saved again.
    if (!r.ok())
        return;
    // The saved team must be loaded, and no filter may hide it, before it can be located. The open
    // end date in the key picks the current row among rows with the same team code.
    ListTeams(ac_bncd->text().trimmed());
    if (View2->isFiltered())
        View2->clearFilter();
    View2->locateAndFocus({QStringLiteral("TMCD"), QStringLiteral("ENDT")}, {team.tmcd, orgOpenEnd()});
    // Unticking in code does not run CB_endtClick, so the label and the mode are reset separately.
    CB_endt->setChecked(false);
    ac_enLB->setText(S("시작일"));
    setMode(S("입력"));
    // Leaves the cursor in an empty code field, ready for the next team; the other fields keep
    // their values.
    ac_tmcd->clear();
    ac_tmcd->setFocus();
}

void TAE314F::DeleteTeams()
{
    QList<OrgTeam::TKey> rows;
    // Only ticked rows are deleted, each named by headquarters, team and end date, because the
    // list can mix headquarters and hold stopped teams. No ticks means an empty list for remove.
    for (int rec : View2->tickedRecords())
        rows << OrgTeam::TKey{StaffUi::text(View2, rec, QStringLiteral("BNCD")), StaffUi::text(View2, rec, QStringLiteral("TMCD")),
                              StaffUi::text(View2, rec, QStringLiteral("ENDT"))};
    const TStaffOutcome r = OrgTeam::remove(rows);
    showStaffOutcome(r);
    if (!r.ok())
        return;
    ListTeams(ac_bncd->text().trimmed());
    // The team in the panel may be one of those just deleted, so its fields and its key are
    // dropped and the mode returns to insert.
    clearTag(1);
    TM_image->clear();
    setMode(S("입력"));
}

TReportDataSet TAE314F::printRows()
{
    // The rows come from a query of their own that gets neither the selected headquarters nor the
    // filters, so the printout does not depend on what View2 shows.
    QSqlQuery q = OrgTeam::printRows();
    return TReportDataSet::fromQuery(q);
}

void TAE314F::PrintTeams()
{
    // Built on the first call and kept for later ones. The names must match the fields of the
    // query in printRows; the last column has none and is left for remarks. The widths add up to
    // 660.
    static const QList<TOrgPrintColumn> columns = {
        {QStringLiteral("PE_BNCD"), S("본부코드"), 70}, {QStringLiteral("PE_BNNM"), S("본부명"), 140},
        {QStringLiteral("PE_TMCD"), S("팀코드"), 60},   {QStringLiteral("PE_TMNM"), S("팀명"), 140},
        {QStringLiteral("PE_TMJG"), S("팀장사번"), 70}, {QStringLiteral("PE_NAME"), S("팀장"), 80},
        {QString(), S("비고"), 100}};
    // The headquarters grid is held still during the preview and afterwards put back on its first
    // row, if it has one.
    View1->beginUpdate();
    OrgPrint::preview(QStringLiteral("AE314FR"), S("부서코드"), printRows(), columns, this);
    View1->endUpdate();
    if (View1->recordCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
}

void TAE314F::C_nameEnter()
{
    // The 1 separates this lookup from the one for the team leader, which passes no such number;
    // the move fields are likewise filled by VSANM1.
    StaffUi::employeeEnter(this, {C_name, C_sabn}, 1);
    // The cursor moves on only when a number has been found; otherwise it stays for another try at
    // the name.
    if (!C_sabn->text().isEmpty())
        C_bncd->setFocus();
}

void TAE314F::C_bncdEnter()
{
    // The focus advances only if the lookup reports success, so an unknown code keeps the cursor
    // where it is.
    if (StaffUi::enterDivisionCode(this, C_bncd, C_bnnm))
        C_tmcd->setFocus();
}

void TAE314F::C_tmcdEnter()
{
    // The headquarters code is passed along because the team is looked up within it, so it should
    // be entered first.
    if (StaffUi::enterTeamCode(this, C_bncd, C_tmcd, C_tmnm))
        ChangeBTN->setFocus();
}

void TAE314F::ChangeBTNClick()
{
    // Nothing is checked here: codes, names and number are passed on trimmed, even when empty, and
    // moveEmployee decides the outcome that is shown.
    const TStaffOutcome r = OrgTeam::moveEmployee(C_sabn->text().trimmed(), C_name->text().trimmed(), C_bncd->text().trimmed(),
                                                  C_bnnm->text().trimmed(), C_tmcd->text().trimmed(), C_tmnm->text().trimmed());
    StaffUi::showOutcome(this, r);
}
