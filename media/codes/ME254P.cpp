/*
 * Overwrites one group of fields in many media records at once. The left box holds the search
 * conditions, the right box a tab page of new values for each group, and the grid lists the
 * records to tick. OpenRecords() checks the medium and months and fills the grid; ApplyChange()
 * gathers the ticked keys, lets BulkChange refuse or apply the change, then has the list read
 * again. The list is only valid for the medium and months it was read under, so m_listed and
 * closeList() drop it when these change.
 */
#include "media/codes/ME254P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/lookups/SRbrcdP.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRmecdP.h"
#include "master/lookups/SRnameP.h"
#include "master/lookups/SRtmcdP.h"
#include "media/entry/MediaEntryFrame.h"
#include "media/YearMonthBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME254F);

using BulkChange::TGroup;
using ClientUi::edit;

TME254F::TME254F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("담당자 팀코드 변경(ME254F)"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *top = new QHBoxLayout;

    auto *search = new QGroupBox(QStringLiteral("조회조건"), this);
    auto *sg = new QGridLayout(search);
    // Creates a code box with its name box and stores both in the members passed by reference. The
    // tag is 0 for search fields and 1 for new values.
    auto code = [&](QLineEdit *&c, QLineEdit *&n, const char *cn, const char *nn, int max, QWidget *box, int tag) {
        c = edit(box, QString::fromLatin1(cn), max, 0, tag);
        c->setMaximumWidth(60);
        n = TMediaEntryFrame::nameEdit(box, QString::fromLatin1(nn), tag);
    };
    ac_mekb = new QComboBox(search);
    ac_mekb->setObjectName("ac_mekb");
    // currentMedium() finds the medium again by this text, so the items must keep the exact text
    // of BulkChange::media().
    for (const BulkChange::TMedium &m : BulkChange::media())
        ac_mekb->addItem(m.text);
    startMonth = new TYearMonthBoxes(search, "ac_styy", "ac_stmm");
    endMonth = new TYearMonthBoxes(search, "ac_enyy", "ac_enmm");
    startMonth->next = endMonth->year;
    code(ac_clcd, ac_clnm, "ac_clcd", "ac_clnm", 5, search, 0);
    code(ac_brcd, ac_brnm, "ac_brcd", "ac_brnm", 3, search, 0);
    code(ac_tmcd, ac_tmnm, "ac_tmcd", "ac_tmnm", 10, search, 0);
    ac_bncd = TMediaEntryFrame::nameEdit(search, "ac_bncd");
    ac_dmdg = edit(search, "ac_dmdg", 20);
    ac_sabn = TMediaEntryFrame::nameEdit(search, "ac_sabn");
    ac_sjnm = edit(search, "ac_sjnm", 100);
    code(ac_dhcd, ac_dhnm, "ac_dhcd", "ac_dhnm", 10, search, 0);
    code(ac_cgcd, ac_cgnm, "ac_cgcd", "ac_cgnm", 5, search, 0);
    code(ac_mecd, ac_menm, "ac_mecd", "ac_menm", 6, search, 0);
    // Set only here because ac_clcd did not exist when the month boxes were made.
    endMonth->next = ac_clcd;
    searchBtn = new QPushButton(QStringLiteral("조회"), search);
    int r = 0;
    ClientUi::row(sg, r++, QStringLiteral("매체구분"), {ac_mekb});
    ClientUi::row(sg, r++, QStringLiteral("년월"),
                  {startMonth->year, startMonth->month, new QLabel(QStringLiteral("~"), search), endMonth->year,
                   endMonth->month});
    ClientUi::row(sg, r++, QStringLiteral("광고주"), {ac_clcd, ac_clnm});
    ClientUi::row(sg, r++, QStringLiteral("브랜드"), {ac_brcd, ac_brnm});
    ClientUi::row(sg, r++, QStringLiteral("팀코드"), {ac_tmcd, ac_tmnm, ac_bncd});
    ClientUi::row(sg, r++, QStringLiteral("담당자"), {ac_dmdg, ac_sabn});
    ClientUi::row(sg, r++, QStringLiteral("소재명"), {ac_sjnm});
    ClientUi::row(sg, r++, QStringLiteral("대행처"), {ac_dhcd, ac_dhnm});
    ClientUi::row(sg, r++, QStringLiteral("청구처"), {ac_cgcd, ac_cgnm});
    ClientUi::row(sg, r++, QStringLiteral("매체코드"), {ac_mecd, ac_menm, searchBtn});
    top->addWidget(search);

    auto *change = new QGroupBox(QStringLiteral("변경조건"), this);
    auto *cl = new QVBoxLayout(change);
    CodeTab = new QTabWidget(change);
    // Lays out one change page: the field rows, then the button in the next row, then a stretching
    // row. With two field rows the button sits in row 2 and row 3 takes the spare height. The
    // button must stay a direct child of the page, since ApplyChange() finds the tab through its
    // parent.
    auto page = [&](const QString &caption, QPushButton *&button, const char *buttonName,
                    const QList<QPair<QString, QList<QWidget *>>> &rows, QWidget *p) {
        auto *g = new QGridLayout(p);
        int i = 0;
        for (const auto &[label, fields] : rows)
            ClientUi::row(g, i++, label, fields);
        button = new QPushButton(caption.trimmed(), p);
        button->setObjectName(QString::fromLatin1(buttonName));
        g->addWidget(button, i, 1);
        g->setRowStretch(i + 1, 1);
        CodeTab->addTab(p, caption);
    };
    // The pages start without a parent; addTab() inside page() hands them to CodeTab, which then
    // owns them.
    QWidget *p1 = new QWidget, *p2 = new QWidget, *p3 = new QWidget, *p4 = new QWidget, *p5 = new QWidget;
    bc_name = edit(p1, "bc_name", 20, 0, 1);
    bc_sabn = TMediaEntryFrame::nameEdit(p1, "bc_sabn", 1);
    code(bc_tmcd, bc_tmnm, "bc_tmcd", "bc_tmnm", 10, p1, 1);
    bc_bncd = TMediaEntryFrame::nameEdit(p1, "bc_bncd", 1);
    page(QStringLiteral(" 담당자,팀코드 변경 "), ExecTMCD, "ExecTMCD",
         {{QStringLiteral("담당자명"), {bc_name, bc_sabn}}, {QStringLiteral("변경팀"), {bc_tmcd, bc_tmnm, bc_bncd}}}, p1);
    code(bc_clcd, bc_clnm, "bc_clcd", "bc_clnm", 5, p2, 1);
    code(bc_brcd, bc_brnm, "bc_brcd", "bc_brnm", 3, p2, 1);
    code(bc_cgcd, bc_cgnm, "bc_cgcd", "bc_cgnm", 5, p2, 1);
    page(QStringLiteral(" 광고주,브랜드,청구처 변경 "), ExecCLCD, "ExecCLCD",
         {{QStringLiteral("광고주"), {bc_clcd, bc_clnm}},
          {QStringLiteral("브랜드"), {bc_brcd, bc_brnm}},
          {QStringLiteral("청구처"), {bc_cgcd, bc_cgnm}}},
         p2);
    code(bc_dhcd, bc_dhnm, "bc_dhcd", "bc_dhnm", 10, p3, 1);
    bc_ckdh = ClientUi::check(p3, "bc_ckdh", QStringLiteral("대행처 공란으로"), 1);
    page(QStringLiteral(" 대행처 변경 "), ExecDHCD, "ExecDHCD", {{QStringLiteral("대행처"), {bc_dhcd, bc_dhnm, bc_ckdh}}},
         p3);
    code(bc_mecd, bc_menm, "bc_mecd", "bc_menm", 6, p4, 1);
    // Here the name is a new value of its own: newValues() sends it along with the code, so the
    // box has to accept typing.
    bc_menm->setReadOnly(false);
    bc_menm->setMaxLength(40);
    page(QStringLiteral(" 매체코드 변경 "), ExecMECD, "ExecMECD", {{QStringLiteral("매체코드"), {bc_mecd, bc_menm}}}, p4);
    bc_sjnm = edit(p5, "bc_sjnm", 40, 0, 1);
    bc_cksj = ClientUi::check(p5, "bc_cksj", QStringLiteral("소재명 공란으로"), 1);
    page(QStringLiteral("소재명변경"), ExecSJNM, "ExecSJNM", {{QStringLiteral("소재명"), {bc_sjnm, bc_cksj}}}, p5);
    cl->addWidget(CodeTab);
    top->addWidget(change, 1);
    outer->addLayout(top);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    auto text = TMediaEntryFrame::textColumn;
    auto money = TMediaEntryFrame::wonColumn;
    TGridColumn no = text("ILNO", "No", 45, true);
    no.footer = TGridSummary::Count;
    // YYMM and ILNO together form the record key that ApplyChange() reads back by column name, so
    // neither can be renamed or dropped on its own.
    View1->setColumns({TGridColumn::tick(), text("TKEY", "TKEY", 60, false), text("YYMM", "년월", 55, true), no,
                       text("CLNM", "광고주명", 120, true), text("BRNM", "브랜드명", 100, true),
                       text("TMNM", "부서명", 90, true), text("SANM", "담당자", 60, true),
                       text("SJNM", "소재명", 130, true), money("AMNT", "광고비"), money("AMVT", "부가세"),
                       money("TOTL", "광고비계"), text("DHNM", "대행처명", 100, true),
                       text("CGNM", "청구처명", 100, true), text("MENM", "매체명", 100, true)});
    outer->addWidget(View1, 1);
    APop = new QMenu(this);
    connect(APop->addAction(QStringLiteral("Grid초기화")), &QAction::triggered, this,
            [this] { TPublicFUNC::GridInitReset(this, {View1}); });
    View1->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table is a scroll area, which reports the position in viewport coordinates, so the
    // viewport does the mapping. Mapping from the table itself would shift the menu by the size of
    // the headers.
    connect(View1->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { APop->popup(View1->tableView()->viewport()->mapToGlobal(pos)); });
    TPublicFUNC::LoadGridLayouts(this, {View1});

    connect(searchBtn, &QPushButton::clicked, this, [this] { OpenRecords(QStringLiteral("A")); });
    for (QPushButton *b : {ExecTMCD, ExecCLCD, ExecDHCD, ExecMECD, ExecSJNM})
        connect(b, &QPushButton::clicked, this, [this, b] { ApplyChange(b); });
    // newValues() reads the boxes of all pages, so a change of page empties them. A value typed on
    // one page cannot then go along with the button of another.
    connect(CodeTab, &QTabWidget::currentChanged, this, [this] { clearNewValues(); });
    // Closes the list on a change of medium even when no key is loaded in m_listed.
    connect(ac_mekb, &QComboBox::currentIndexChanged, this, [this] { closeList(); });
    // Months typed after the search: the ticked rows were read under others, so they go.
    m_listed = new TLoadedKey(this);
    m_listed->watch({ac_mekb, startMonth->year, startMonth->month, endMonth->year, endMonth->month});
    connect(m_listed, &TLoadedKey::dropped, this, [this] { closeList(); });
    // Comes last because the handlers copy the widget pointers as they are now; a field created
    // later would be captured as null.
    wireEnterKeys();
}

TME254F::~TME254F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

void TME254F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    ac_mekb->setFocus();
}

void TME254F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 0, 0, 0);
        return;
    }
    // The digit at the end of each code is the slot that wireEnterKeys() passes to the look-up.
    // For example, bc_cgcd opens TSRclcdF with slot 4, and VCLCD4 brings the choice back to
    // bc_cgcd and bc_cgnm. A slot changed in one place must be changed in the other.
    if (TMediaEntryFrame::answer(code, params,
                                 {{"VCLCD0", ac_clcd, ac_clnm, "CLCD", "CLNM"}, {"VCLCD1", ac_dhcd, ac_dhnm, "CLCD", "CLNM"},
                                  {"VCLCD2", ac_cgcd, ac_cgnm, "CLCD", "CLNM"}, {"VCLCD3", bc_clcd, bc_clnm, "CLCD", "CLNM"},
                                  {"VCLCD4", bc_cgcd, bc_cgnm, "CLCD", "CLNM"}, {"VCLCD5", bc_dhcd, bc_dhnm, "CLCD", "CLNM"},
                                  {"VBRCD0", ac_brcd, ac_brnm, "BRCD", "BRNM"}, {"VBRCD1", bc_brcd, bc_brnm, "BRCD", "BRNM"},
                                  {"VSANM0", ac_dmdg, ac_sabn, "SANM", "SABN"}, {"VSANM1", bc_name, bc_sabn, "SANM", "SABN"},
                                  {"VMECD0", ac_mecd, ac_menm, "MECD", "MENM"},
                                  {"VMECD1", bc_mecd, bc_menm, "MECD", "MENM"}}))
        return;
    // A team brings three values, one more than the table above can place, so it is handled apart.
    // Slot 0 is the search side, slot 1 the new values.
    if (code == QLatin1String("VTMCD0") || code == QLatin1String("VTMCD1")) {
        const bool search = code.endsWith(QLatin1Char('0'));
        (search ? ac_tmcd : bc_tmcd)->setText(params.Values(QStringLiteral("TMCD")));
        (search ? ac_tmnm : bc_tmnm)->setText(params.Values(QStringLiteral("TMNM")));
        (search ? ac_bncd : bc_bncd)->setText(params.Values(QStringLiteral("BNCD")));
        return;
    }
    TMsgForm::ReceiveMsg(code, params);
}

void TME254F::wireEnterKeys()
{
    // The code box is read again after the look-up: if it is still empty the focus stays. With a
    // code in it the focus goes on, whatever name came back.
    auto client = [this](QLineEdit *c, QLineEdit *n, int slot, const char *kind, QWidget *next) {
        return [=] {
            if (c->text().trimmed().isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), slot, QString::fromLatin1(kind));
            else
                n->setText(TPublicFUNC::Get_clnm(c->text().trimmed()));
            if (!c->text().trimmed().isEmpty())
                next->setFocus();
        };
    };
    // A brand code is looked up under its advertiser, so without an advertiser code there is
    // nothing to search and the handler stops with a notice.
    auto brand = [this](QLineEdit *cl, QLineEdit *c, QLineEdit *n, int slot, QWidget *next) {
        return [=] {
            if (cl->text().trimmed().isEmpty()) {
                TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
                return;
            }
            if (c->text().trimmed().isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRbrcdF>(), className(), slot, cl->text().trimmed(), QString());
            else
                n->setText(TPublicFUNC::Get_brnm(cl->text().trimmed(), c->text().trimmed()));
            if (!c->text().trimmed().isEmpty())
                next->setFocus();
        };
    };
    auto team = [this](QLineEdit *c, QLineEdit *n, QLineEdit *div, int slot, QWidget *next) {
        return [=] {
            if (c->text().trimmed().isEmpty()) {
                // Unlike the client and brand handlers, this one goes on to the next field whether
                // or not a team was chosen.
                TLoad::GetObj().MDForm(formClassOf<TSRtmcdF>(), className(), slot, div->text().trimmed());
                next->setFocus();
                return;
            }
            // The answer comes back through PublicVar(), not as a return value, so it must be read
            // before another team look-up. TeamRet holds the name in 1, the code in 2 and the
            // division box's value in 3; an empty name counts as not found and keeps the focus.
            TPublicFUNC::Get_tmcd_tmnm(div->text().trimmed(), c->text().trimmed());
            const TPublicVar &v = PublicVar();
            if (v.TeamRet[1].isEmpty()) {
                TfrmRs::Info(QStringLiteral("팀코드가 없습니다."));
                return;
            }
            n->setText(v.TeamRet[1]);
            c->setText(v.TeamRet[2]);
            div->setText(v.TeamRet[3]);
            next->setFocus();
        };
    };
    auto person = [this](QLineEdit *name, QLineEdit *sabn, int slot, QWidget *next) {
        return [=] {
            if (name->text().trimmed().isEmpty()) {
                TLoad::GetObj().MDForm(formClassOf<TSRnameF>(), className(), slot, QString());
                next->setFocus();
                return;
            }
            TPublicFUNC::Get_sanm(name->text().trimmed(), className(), slot);
            const TPublicVar &v = PublicVar();
            // The fields are written here only for exactly one match. For any other count nothing
            // is copied and the focus goes on; a choice sent as VSANM0 or VSANM1 is placed by
            // ReceiveMsg().
            if (v.SanmCount == 1) {
                if (v.EmpRet[2].isEmpty()) {
                    TfrmRs::Info(QStringLiteral("담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"));
                    return;
                }
                sabn->setText(v.EmpRet[1]);
                name->setText(v.EmpRet[2]);
            }
            next->setFocus();
        };
    };
    auto medium = [this](QLineEdit *c, QLineEdit *n, int slot, QWidget *next) {
        return [=] {
            if (c->text().trimmed().isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRmecdF>(), className(), slot, QStringLiteral("1"));
            else
                n->setText(TMedia::Get_menm(c->text().trimmed()));
            // Tests the name, not the code: a code for which Get_menm() returns no name keeps the
            // focus in the box.
            if (!n->text().trimmed().isEmpty())
                next->setFocus();
        };
    };
    // Each entry names the field, its handler and where Enter leads. Search side and change side
    // share the handlers but need different slots within one look-up, or an answer would land in
    // the wrong pair. The change side ends on the button of its own page.
    m_enter = {{ac_clcd, client(ac_clcd, ac_clnm, 0, "A", ac_brcd)},
               {ac_brcd, brand(ac_clcd, ac_brcd, ac_brnm, 0, ac_tmcd)},
               {ac_tmcd, team(ac_tmcd, ac_tmnm, ac_bncd, 0, ac_dmdg)},
               {ac_dmdg, person(ac_dmdg, ac_sabn, 0, ac_sjnm)},
               {ac_dhcd, client(ac_dhcd, ac_dhnm, 1, "D", ac_cgcd)},
               {ac_cgcd, client(ac_cgcd, ac_cgnm, 2, "A", ac_mecd)},
               {ac_mecd, medium(ac_mecd, ac_menm, 0, searchBtn)},
               {bc_name, person(bc_name, bc_sabn, 1, bc_tmcd)},
               {bc_tmcd, team(bc_tmcd, bc_tmnm, bc_bncd, 1, ExecTMCD)},
               {bc_clcd, client(bc_clcd, bc_clnm, 3, "A", bc_brcd)},
               {bc_brcd, brand(bc_clcd, bc_brcd, bc_brnm, 1, bc_cgcd)},
               {bc_cgcd, client(bc_cgcd, bc_cgnm, 4, "A", ExecCLCD)},
               {bc_dhcd, client(bc_dhcd, bc_dhnm, 5, "B", ExecDHCD)},
               {bc_mecd, medium(bc_mecd, bc_menm, 1, ExecMECD)},
               {ac_sjnm, [this] { ac_dhcd->setFocus(); }}};
    for (auto it = m_enter.cbegin(); it != m_enter.cend(); ++it) {
        // The filter is needed for the focus event in eventFilter(). The casts hold because the
        // keys of m_enter are all line edits, and the hash order does not matter here.
        it.key()->installEventFilter(this);
        Keys::enter(static_cast<QWidget *>(it.key()), it.value());
    }
}

bool TME254F::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts when one of the two person boxes or the material search box gains focus. The event is
    // passed on, so normal focus handling still takes place.
    if (event->type() == QEvent::FocusIn && (watched == ac_dmdg || watched == bc_name || watched == ac_sjnm))
        THelp::HangulOnEnter(static_cast<QWidget *>(watched));
    return TMsgForm::eventFilter(watched, event);
}

const BulkChange::TMedium *TME254F::currentMedium() const { return BulkChange::medium(ac_mekb->currentText()); }

// Trims the search boxes into conditions. The person goes in by ac_sabn, which the Enter handler
// or the look-up fills; the text of ac_dmdg itself is not part of the search.
BulkChange::TConditions TME254F::searchConditions() const
{
    auto t = [](const QLineEdit *e) { return e->text().trimmed(); };
    BulkChange::TConditions c;
    c.clcd = t(ac_clcd);
    c.brcd = t(ac_brcd);
    c.bncd = t(ac_bncd);
    c.tmcd = t(ac_tmcd);
    c.sabn = t(ac_sabn);
    c.sjnm = t(ac_sjnm);
    c.cgcd = t(ac_cgcd);
    c.dhcd = t(ac_dhcd);
    c.mecd = t(ac_mecd);
    return c;
}

// Takes the boxes of all pages; the group passed beside it tells BulkChange which change is meant.
// The two check boxes travel as separate flags, so a wish for blank can be told from a box left
// empty.
BulkChange::TNewValues TME254F::newValues() const
{
    auto t = [](const QLineEdit *e) { return e->text().trimmed(); };
    BulkChange::TNewValues v;
    v.sabn = t(bc_sabn);
    v.bncd = t(bc_bncd);
    v.tmcd = t(bc_tmcd);
    v.clcd = t(bc_clcd);
    v.brcd = t(bc_brcd);
    v.cgcd = t(bc_cgcd);
    v.dhcd = t(bc_dhcd);
    v.mecd = t(bc_mecd);
    v.menm = t(bc_menm);
    v.sjnm = t(bc_sjnm);
    v.blankAgency = bc_ckdh->isChecked();
    v.blankMaterial = bc_cksj->isChecked();
    return v;
}

// Empties the grid, the open flag and the watched key together, so listOpen() cannot report a list
// that is gone.
void TME254F::closeList()
{
    View1->clear();
    m_open = false;
    if (m_listed)
        m_listed->clear();
}

void TME254F::clearNewValues()
{
    for (QLineEdit *e : {bc_name, bc_sabn, bc_tmcd, bc_tmnm, bc_bncd, bc_clcd, bc_clnm, bc_brcd, bc_brnm, bc_cgcd,
                         bc_cgnm, bc_dhcd, bc_dhnm, bc_mecd, bc_menm, bc_sjnm})
        e->clear();
    bc_ckdh->setChecked(false);
    bc_cksj->setChecked(false);
}

void TME254F::OpenRecords(const QString &mode)
{
    const BulkChange::TMedium *m = currentMedium();
    // The records of the last search go first: a refused or failed one leaves none to change.
    closeList();
    if (!m) {
        TfrmRs::Info(QStringLiteral("매체구분을 선택 해 주세요"));
        return;
    }
    BulkChange::TConditions c = searchConditions();
    // After a change the old conditions may no longer fit the changed records. If advertiser 10001
    // was searched and the ticked rows became 20002, a search for 10001 would miss them, so
    // afterChange() adapts the conditions using the last group and the new values still in the
    // boxes.
    if (mode == QLatin1String("B"))
        c = BulkChange::afterChange(m_lastGroup, *m, c, newValues());
    // The bounds are months read as numbers; a month the boxes do not hold is refused.
    if (startMonth->yymm().isEmpty()) {
        TfrmRs::Info(QStringLiteral("시작 년월이 잘못 되었습니다."));
        return;
    }
    if (endMonth->yymm().isEmpty()) {
        TfrmRs::Info(QStringLiteral("종료 년월이 잘못 되었습니다."));
        return;
    }
    m_open = TGridView::search({View1}, [&] {
        QSqlQuery q = BulkChange::records(*m, startMonth->yymm(), endMonth->yymm(), c);
        View1->loadQuery(q);
    });
    // The key is loaded only for a list that was really read; from then on an edit of the medium
    // or a month closes it.
    if (m_open)
        m_listed->load();
}

void TME254F::ApplyChange(QPushButton *button)
{
    // The buttons show for every user: the change asks the save right itself.
    if (!MediaRecord::screenRight(className(), 1))
        return;
    // The last branch stands for ExecSJNM without testing it, so a sixth button would be taken for
    // a material change until it gets its own case.
    const TGroup g = button == ExecTMCD   ? TGroup::Team
                     : button == ExecCLCD ? TGroup::Client
                     : button == ExecDHCD ? TGroup::Agency
                     : button == ExecMECD ? TGroup::Medium
                                          : TGroup::Material;
    const BulkChange::TMedium *m = currentMedium();
    const BulkChange::TNewValues v = newValues();
    // The keys are copied out of the grid as text, because the callback below ends in
    // OpenRecords(), which clears the rows.
    QList<MediaRecord::TRecordKey> rows;
    for (int r : View1->tickedRecords())
        rows.append({View1->value(r, "YYMM").toString(), View1->value(r, "ILNO").toString()});
    QString refusal;
    try {
        // The medium goes in as a pointer because none may be selected. The *m further down is
        // reached only when refusal() returned an empty text.
        refusal = BulkChange::refusal(g, m, startMonth->yymm(), endMonth->yymm(), v, int(rows.size()));
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
        return;
    }
    if (!refusal.isEmpty()) {
        TfrmRs::Info(refusal);
        return;
    }
    // The button's parent is its page, and the page's index gives the tab text, including any
    // spaces around the caption.
    const QString caption = CodeTab->tabText(CodeTab->indexOf(button->parentWidget()));
    // Must be set before apply(): the callback runs OpenRecords() in mode B, which reads
    // m_lastGroup and calls newValues() again, so the new value boxes must also keep their
    // contents until then.
    m_lastGroup = g;
    BulkChange::apply(g, caption, *m, v, rows, [this] { OpenRecords(QStringLiteral("B")); });
}
