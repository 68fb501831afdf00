/*
 * Lets the user list banner projects, load one into the entry fields, and save, close or delete
 * projects through BannerProject. Toolbar commands and popup choices both arrive in ReceiveMsg,
 * which passes them to the handlers or copies them into the fields. A grid click puts the entry in
 * update mode and remembers the project number in m_chosen; after a write, both go back to the
 * state for a new project. Lookups leave their results in the shared PublicVar, so they are read
 * right after the call.
 */
#include "online/banner/ON261P.h"

#include "core/Db.h"
#include "core/Help.h"
#include "core/keys/Keys.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerProject.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON261F);

using namespace OnlineUi;

// Builds the entry group, the search group and the grid, then wires the Enter keys. The project
// list object is made after View1 has its columns, and the handlers connected below rely on both.
TON261F::TON261F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("ProjectNo생성(ON261F)"));
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    outer->addLayout(top);

    entry = new TBannerEntryGroup(this);
    auto *g = new QGridLayout(entry);
    ac_prku = edit(entry, "ac_prku", 1, 1);
    ac_prku->setText(QStringLiteral("P"));
    ac_prku->setReadOnly(true);
    ac_prku->setMaximumWidth(24);
    ac_year = combo(entry, "ac_year", {}, 1);
    ac_mnth = combo(entry, "ac_mnth", {}, 1);
    PeriodBoxes::limit(ac_year, ac_mnth);
    fillYear(ac_year);
    fillMonth(ac_mnth);
    ac_ilno = edit(entry, "ac_ilno", 3);
    // The serial is never typed: it comes from a clicked row and is cleared for a new project.
    ac_ilno->setReadOnly(true);
    ac_clcd = edit(entry, "ac_clcd", 5);
    ac_clnm = edit(entry, "ac_clnm");
    ac_brcd = edit(entry, "ac_brcd", 3);
    ac_brnm = edit(entry, "ac_brnm");
    ac_desc = edit(entry, "ac_desc", 200);
    ac_aenm = edit(entry, "ac_aenm");
    ac_aesb = edit(entry, "ac_aesb", 6);
    ac_tmnm = edit(entry, "ac_tmnm");
    ac_tmcd = edit(entry, "ac_tmcd", 4);
    ac_bncd = edit(entry, "ac_bncd", 4);
    ac_innm = edit(entry, "ac_innm");
    ac_insb = edit(entry, "ac_insb", 6);
    ac_indt = dateBox(entry, "ac_indt");
    ac_mgdt = dateBox(entry, "ac_mgdt");
    // These hold looked-up values. The person's number and team can't be typed, so they come from
    // the grid, the name lookup or the popup.
    for (QLineEdit *e : {ac_clnm, ac_brnm, ac_aesb, ac_tmnm, ac_tmcd, ac_bncd, ac_insb})
        e->setReadOnly(true);
    magamBTN = new QPushButton(QStringLiteral("마감처리"), entry);
    magamBTN->setToolTip(QStringLiteral("마감일만 처리 합니다"));
    // The right to close is asked once, when the screen is built.
    magamBTN->setEnabled(BannerProject::mayClose());
    row(g, 0, "Pro-No", {ac_prku, ac_year, ac_mnth, ac_ilno});
    row(g, 1, "광고주명", {ac_clcd, ac_clnm});
    row(g, 2, "브랜드명", {ac_brcd, ac_brnm});
    row(g, 3, "내   용", {ac_desc});
    row(g, 4, "담당자", {ac_aenm, ac_aesb, ac_tmnm, ac_tmcd, ac_bncd});
    row(g, 5, "생성자", {ac_innm, ac_insb});
    row(g, 6, "입력일", {ac_indt});
    row(g, 7, "마감일", {ac_mgdt, magamBTN});
    top->addWidget(entry, 2);

    auto *search = new QGroupBox(QStringLiteral("조회"), this);
    auto *sg = new QGridLayout(search);
    ac_clcd2 = edit(search, "ac_clcd2", 5, 1);
    ac_clnm2 = edit(search, "ac_clnm2", 0, 1);
    ac_brcd2 = edit(search, "ac_brcd2", 3, 1);
    ac_brnm2 = edit(search, "ac_brnm2", 0, 1);
    ac_tmcd2 = edit(search, "ac_tmcd2", 4, 1);
    ac_tmnm2 = edit(search, "ac_tmnm2", 0, 1);
    ac_bncd2 = edit(search, "ac_bncd2", 4, 1);
    // ac_bncd2 stays editable on purpose of the team search, which passes it along with the team
    // code.
    for (QLineEdit *e : {ac_clnm2, ac_brnm2, ac_tmnm2})
        e->setReadOnly(true);
    searchBTN = new QPushButton(QStringLiteral("조회"), search);
    row(sg, 0, "광고주명", {ac_clcd2, ac_clnm2});
    row(sg, 1, "브랜드", {ac_brcd2, ac_brnm2});
    row(sg, 2, "팀코드", {ac_tmcd2, ac_tmnm2, ac_bncd2});
    sg->addWidget(searchBTN, 3, 1);
    top->addWidget(search, 1);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    View1->setColumns(Banner::projectColumns(Banner::TProjectListKind::Sums, true));
    outer->addWidget(View1, 1);
    m_projects = std::make_unique<Banner::TProjectGrid>(View1, Banner::TProjectListKind::Sums);

    connect(searchBTN, &QPushButton::clicked, this, &TON261F::Search_Data);
    connect(magamBTN, &QPushButton::clicked, this, &TON261F::magamBTNClick);
    // A click in the tick column marks a row for deletion and must not load it, or ticking would
    // overwrite what is being entered.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    onEnter(ac_mnth, Keys::thenNext(ac_mnth, [this] { Search_Data(); }).run);
    // Focus moves on just when clientEnter returns true; otherwise it stays for the user to
    // correct or choose.
    onEnter(ac_clcd, [this] {
        if (clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A")))
            THelp::focusNext(ac_clcd);
    });
    onEnter(ac_clcd2, [this] {
        if (clientEnter(this, ac_clcd2, ac_clnm2, 1, QStringLiteral("A")))
            THelp::focusNext(ac_clcd2);
    });
    // The last argument is 0 for the entry fields and 1 for the search fields, the same digit that
    // ends the VBRCD codes in ReceiveMsg.
    onEnter(ac_brcd, [this] { brandEnter(ac_clcd, ac_brcd, ac_brnm, 0); });
    onEnter(ac_brcd2, [this] { brandEnter(ac_clcd2, ac_brcd2, ac_brnm2, 1); });
    onEnter(ac_tmcd2, [this] { teamEnter(); });
    onEnter(ac_aenm, [this] { PersonEnter(); });
    onEnter(ac_innm, [this] { CreatorEnter(); });
    // An unreadable input date keeps the focus here; the closing date below goes on to the save
    // button without such a check.
    onEnter(ac_indt, [this] {
        if (!TPublicFUNC::Get_date(ac_indt->text())) {
            TfrmRs::Info(QStringLiteral("게재일이 부족 합니다. 입력해 주세요.!"));
            return;
        }
        saveButtonFocus(this);
    });
    onEnter(ac_mgdt, [this] { saveButtonFocus(this); });
    // Any typing in the name drops the person found before, so a stale team never stays.
    connect(ac_aenm, &QLineEdit::textEdited, this, [this] {
        // textEdited fires for typing but not for setText, so filling the name from the grid or a
        // popup keeps the codes set along with it.
        for (QLineEdit *e : {ac_aesb, ac_tmcd, ac_tmnm, ac_bncd})
            e->clear();
    });
    ac_indt->setText(OnlineUi::loginDate());
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});
    // The screen opens on the year.
    Keys::firstFocus(this, ac_year);
}

// Counterpart of LoadGridLayouts in the constructor, so the user's column layout carries over to
// the next opening.
TON261F::~TON261F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

// Year and month come from the entry group, while client, brand and team come from the search
// group. The month in the entry fields therefore also decides what is listed after a save.
void TON261F::Search_Data()
{
    Banner::TProjectFilter f;
    f.year = ac_year->currentText().trimmed();
    f.month = ac_mnth->currentText().trimmed();
    f.clcd = ac_clcd2->text().trimmed();
    f.brcd = ac_brcd2->text().trimmed();
    f.bncd = ac_bncd2->text().trimmed();
    f.tmcd = ac_tmcd2->text().trimmed();
    // A year or month typed that is none lists nothing and says so, never every project.
    if (!filterReads(f.year, f.month)) {
        // The old list is closed first, so rows of an earlier month don't stay under a period that
        // was refused.
        m_projects->close();
        refuseMonth({m_projects->view()}, ac_year, ac_mnth);
        return;
    }
    read([&] { m_projects->load(f); });
}

// Fills the entry from the clicked row. The form is cleared before anything is set, since clearing
// later would wipe the values just loaded.
void TON261F::View1CellClick(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    entry->setMode(Banner::kModeUpdate);
    const Banner::TPrnoParts p = m_projects->partsAt(record);
    // Kept apart from the year and month boxes, which the user may change afterwards; Save_Data
    // hands over both the chosen number and the boxes.
    m_chosen = p.prno();
    ac_year->setCurrentText(p.year);
    ac_mnth->setCurrentText(p.month);
    ac_ilno->setText(p.serial);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    ac_clcd->setText(v("CLCD"));
    ac_clnm->setText(v("CLNM"));
    ac_brcd->setText(v("BRCD"));
    ac_brnm->setText(v("BRNM"));
    ac_desc->setText(v("IN_DESC"));
    ac_aenm->setText(v("AENM"));
    ac_aesb->setText(v("AESB"));
    ac_tmcd->setText(v("AETM"));
    ac_tmnm->setText(v("TMNM"));
    ac_bncd->setText(v("AEBN"));
    ac_indt->setText(v("INDT"));
    ac_insb->setText(v("INSB"));
    ac_mgdt->setText(v("MAGM"));
    // The row carries the creator's number, so the name is looked up from it. After this call the
    // name is in EmpRet[1], whereas after Get_sanm that slot holds the number and EmpRet[2] the
    // name.
    read([&] {
        TPublicFUNC::Get_sabn_aenm(ac_insb->text());
        ac_innm->setText(PublicVar().EmpRet[1]);
    });
}

// Reloads the list, marks the written project and returns to insert mode. The number is converted
// with shownPrno because the list is searched by the shown form. Serial and m_chosen are dropped
// so the next save makes a new project, while the client, brand and other fields stay filled for
// it.
void TON261F::afterWrite(const QString &prno)
{
    Search_Data();
    m_projects->select(Banner::shownPrno(prno));
    ac_ilno->clear();
    m_chosen.clear();
    entry->setMode(Banner::kModeInsert);
    ac_year->setFocus();
}

// Collects the fields and leaves the checks and the write to BannerProject::save, which returns
// the number in prno. The mode and m_chosen tell a new project from a changed one.
void TON261F::Save_Data()
{
    TProjectEntry e;
    e.mode = entry->mode();
    e.year = ac_year->currentText().trimmed();
    e.month = ac_mnth->currentText().trimmed();
    e.chosenPrno = m_chosen;
    e.serial = ac_ilno->text();
    e.clcd = ac_clcd->text().trimmed();
    e.brcd = ac_brcd->text().trimmed();
    e.desc = ac_desc->text();
    e.aesb = ac_aesb->text();
    e.aetm = ac_tmcd->text();
    e.aebn = ac_bncd->text();
    e.insb = ac_insb->text();
    e.indt = ac_indt->text().trimmed();
    QString prno;
    // On refusal the fields, the mode and m_chosen stay as they are, so the user can correct the
    // entry and save again.
    if (!perform(this, [&] { return BannerProject::save(e, &prno); }))
        return;
    ac_ilno->setText(prno.mid(6));
    afterWrite(prno);
}

// Sends the closing date alone with the project number, made of the year, month and serial boxes;
// other edits in the entry fields are not written by this button.
void TON261F::magamBTNClick()
{
    Banner::TPrnoParts p{ac_year->currentText().trimmed(), ac_mnth->currentText().trimmed(), ac_ilno->text()};
    if (perform(this, [&] { return BannerProject::close(p, ac_mgdt->text().trimmed(), ask); }))
        afterWrite(p.prno());
}

// Works on the ticked rows, not on the project loaded in the entry fields. An empty selection is
// passed on too, so the answer to it comes from BannerProject::remove.
void TON261F::Delete_Data()
{
    QStringList prnos;
    for (int rec : View1->tickedRecords())
        prnos << View1->value(rec, "PRNO").toString();
    // The month of the boxes as read ("1" is January), as the saves read it; boxes left
    // empty (every month listed) leave each ticked project's own month to decide.
    QString yymm;
    // Text in either box is enough to require a readable month; otherwise the deletion stops
    // before any project is touched. With both boxes empty, yymm stays empty.
    if (!PeriodBoxes::text(ac_year).trimmed().isEmpty() || !PeriodBoxes::text(ac_mnth).trimmed().isEmpty()) {
        const std::optional<TypedPeriod::TMonth> m = PeriodBoxes::read(ac_year, ac_mnth);
        if (!m) {
            refuseMonth({}, ac_year, ac_mnth, QStringLiteral("년 또는 월이 부족 합니다. "));
            return;
        }
        yymm = TypedPeriod::key(*m);
    }
    if (perform(this, [&] { return BannerProject::remove(prnos, yymm, ask); }))
        Search_Data();
}

// A brand code is looked up within its client, so the client comes first. An empty code opens the
// popup and returns without moving the focus, since the choice is still to come.
void TON261F::brandEnter(QLineEdit *clcd, QLineEdit *code, QLineEdit *name, int slot)
{
    if (clcd->text().trimmed().isEmpty()) {
        TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
        clcd->setFocus();
        return;
    }
    if (code->text().trimmed().isEmpty()) {
        openPopup(QStringLiteral("TSRbrcdF"), [&](const TFormClass &c) {
            TLoad::GetObj().MDForm(c, className(), slot, clcd->text().trimmed(), code->text().trimmed());
        });
        return;
    }
    name->setText(TPublicFUNC::Get_brnm(clcd->text().trimmed(), code->text().trimmed()));
    THelp::focusNext(code);
}

// Shares the pattern of brandEnter, but the team popup and lookup are given ac_bncd2 as it stands,
// filled or empty.
void TON261F::teamEnter()
{
    if (ac_tmcd2->text().trimmed().isEmpty()) {
        openPopup(QStringLiteral("TSRtmcdF"),
                  [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 1, ac_bncd2->text().trimmed()); });
        return;
    }
    TPublicFUNC::Get_tmcd_tmnm(ac_bncd2->text().trimmed(), ac_tmcd2->text().trimmed());
    const TPublicVar &v = PublicVar();
    // An empty TeamRet[2] means no team was found; the name and ac_bncd2 are then left unchanged.
    if (v.TeamRet[2].isEmpty()) {
        TfrmRs::Info(QStringLiteral("팀코드가 없습니다."));
        return;
    }
    ac_tmnm2->setText(v.TeamRet[1]);
    ac_bncd2->setText(v.TeamRet[3]);
    searchBTN->setFocus();
}

// An empty name opens the popup, a filled one is looked up. Either way the focus goes to the
// creator field.
void TON261F::PersonEnter()
{
    const QString name = ac_aenm->text().trimmed();
    if (name.isEmpty()) {
        openPopup(QStringLiteral("TSRnameF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, name); });
    } else {
        TPublicFUNC::Get_sanm(name, className(), 0);
        const TPublicVar &v = PublicVar();
        // The result is taken over when no person number is set yet. A name loaded from the grid
        // keeps its number on Enter, while a retyped name has had it cleared by the textEdited
        // handler. A count of 2 fills nothing here.
        if (v.SanmCount != 2 && ac_aesb->text().isEmpty()) {
            ac_aesb->setText(v.EmpRet[1]);
            ac_aenm->setText(v.EmpRet[2]);
            ac_bncd->setText(v.EmpRet[3]);
            ac_tmcd->setText(v.EmpRet[4]);
            ac_tmnm->setText(v.EmpRet[6]);
        }
    }
    ac_innm->setFocus();
}

void TON261F::CreatorEnter()
{
    TPublicFUNC::Get_sanm(ac_aenm->text().trimmed(), className(), 0);
    const TPublicVar &v = PublicVar();
    if (v.SanmCount == 1) {
        ac_innm->setText(v.EmpRet[2]);
        ac_insb->setText(v.EmpRet[1]);
    } else if (v.SanmCount == 0 || v.EmpRet[1].isEmpty()) {
        // A count of 0 ends with the message and the focus stays. A count of 2 passes without a
        // message and goes on to the date.
        if (v.SanmCount != 2) {
            TfrmRs::Info(QStringLiteral("담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"));
            return;
        }
    }
    // An empty or unreadable date is replaced by the login date before the field gets the focus,
    // while a valid one is kept.
    if (!TPublicFUNC::Get_date(ac_indt->text()))
        ac_indt->setText(OnlineUi::loginDate());
    ac_indt->setFocus();
}

// Single entry for toolbar commands and popup results. In the result codes the last digit names
// the target: 0 the entry fields, 1 the search fields.
void TON261F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 0, 1);
    } else if (code == QLatin1String("ADD")) {
        // Just the identity of the project is reset; the other fields keep their contents as a
        // start for the new one.
        entry->setMode(Banner::kModeInsert);
        ac_ilno->clear();
        m_chosen.clear();
        ac_year->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        Save_Data();
    } else if (code == QLatin1String("CANCEL")) {
        // Closes the list and leaves the entry fields and the mode alone.
        m_projects->close();
    } else if (code == QLatin1String("DELETE")) {
        Delete_Data();
    } else if (code == QLatin1String("EXCEL")) {
        // Exporting needs a loaded list; after CANCEL or a refused month the user gets the message
        // instead.
        if (m_projects->isOpen())
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("배너 프로젝트 생성 현황"), QString());
        else
            TfrmRs::Info(Banner::msgNotListed());
    } else if (code == QLatin1String("VCLCD0") || code == QLatin1String("VCLCD1")) {
        const bool e = code.endsWith(QLatin1Char('0'));
        (e ? ac_clcd : ac_clcd2)->setText(params.Values("CLCD"));
        (e ? ac_clnm : ac_clnm2)->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VBRCD0") || code == QLatin1String("VBRCD1")) {
        const bool e = code.endsWith(QLatin1Char('0'));
        (e ? ac_brcd : ac_brcd2)->setText(params.Values("BRCD"));
        (e ? ac_brnm : ac_brnm2)->setText(params.Values("BRNM"));
    } else if (code == QLatin1String("VSANM0")) {
        // Sets the name together with number and team, so the five fields describe one person.
        ac_aenm->setText(params.Values("SANM"));
        ac_aesb->setText(params.Values("SABN"));
        ac_tmcd->setText(params.Values("TMCD"));
        ac_tmnm->setText(params.Values("TMNM"));
        ac_bncd->setText(params.Values("BNCD"));
    } else if (code == QLatin1String("VTMCD1")) {
        ac_tmcd2->setText(params.Values("TMCD"));
        ac_tmnm2->setText(params.Values("TMNM"));
        ac_bncd2->setText(params.Values("BNCD"));
    }
}
