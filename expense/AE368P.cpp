/*
 * Keeps the register of company cards: a search part and list on the left, the entry of one card
 * on the right. Searches fill View1 through Cards::list, a click on a row loads that card into the
 * entry fields, and command codes arriving in ReceiveMsg save, delete, clear or export. The title
 * of Group3 doubles as the entry mode and decides how a save is done. Lookups of people and teams
 * leave their results in the shared PublicVar(), so each result has to be read before the next
 * lookup. Pop-ups answer through ReceiveMsg, with a final digit in the code naming the target
 * fields.
 */
#include "expense/AE368P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "expense/ExpenseUi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE368F);

namespace {
// A width of 0 leaves the size to the layout. enterMovesOn is passed as false for fields whose own
// Enter handler picks the next focus, and for the two card search fields, which search while being
// typed in. Read-only fields are filled by the program from lookups, pop-ups or a loaded card.
QLineEdit *ae368Field(QWidget *parent, const char *name, int maxLen, int width = 0, bool readOnly = false, bool enterMovesOn = true)
{
    QLineEdit *e = ExpenseUi::lineEdit(parent, QString::fromLatin1(name), maxLen, enterMovesOn);
    if (width)
        e->setFixedWidth(width);
    e->setReadOnly(readOnly);
    return e;
}
} // namespace

TAE368F::TAE368F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("법인가드관리(AE368F)"));
    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;

    auto *search = new QGroupBox(QStringLiteral("조회부분"), this);
    auto *sg = new QGridLayout(search);
    ac_search = ae368Field(search, "ac_search", 50, 0, false, false);
    ac_sercd = ae368Field(search, "ac_sercd", 30, 0, false, false);
    sr_tmcd = ae368Field(search, "sr_tmcd", 6, 60, false, false);
    sr_tmnm = ae368Field(search, "sr_tmnm", 30, 0, true);
    sr_bncd = ae368Field(search, "sr_bncd", 6, 60, true);
    sr_name = ae368Field(search, "sr_name", 20, 0, false, false);
    sr_sabn = ae368Field(search, "sr_sabn", 10, 70, true);
    for (QLineEdit *e : {ac_search, sr_name})
        ExpenseUi::hangulField(e);
    sg->addWidget(new QLabel(QStringLiteral("카드이름"), search), 0, 0);
    sg->addWidget(ac_search, 0, 1, 1, 2);
    sg->addWidget(new QLabel(QStringLiteral("카드번호"), search), 0, 3);
    sg->addWidget(ac_sercd, 0, 4, 1, 2);
    sg->addWidget(new QLabel(QStringLiteral("사용팀"), search), 1, 0);
    sg->addWidget(sr_tmcd, 1, 1);
    sg->addWidget(sr_tmnm, 1, 2);
    sg->addWidget(sr_bncd, 1, 3);
    sg->addWidget(new QLabel(QStringLiteral("사용자"), search), 1, 4);
    sg->addWidget(sr_name, 1, 5);
    sg->addWidget(sr_sabn, 1, 6);
    CB1 = new QCheckBox(QStringLiteral("카드번호 순"), search);
    CB2 = new QCheckBox(QStringLiteral("카드명 순"), search);
    CB3 = new QCheckBox(QStringLiteral("지급년월 순"), search);
    auto *orders = new QHBoxLayout;
    for (QCheckBox *b : {CB1, CB2, CB3})
        orders->addWidget(b);
    orders->addStretch(1);
    sg->addLayout(orders, 2, 0, 1, 7);
    left->addWidget(search);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    auto hidden = [](TGridColumn c) {
        c.visible = false;
        return c;
    };
    // CA_YYMM and CA_ILNO together form the card key. View1CellClick and DeleteCards read them
    // from the grid and SaveCard finds the saved row by them, so both columns must stay even if
    // the visible set changes.
    View1->setColumns({TGridColumn::tick(), hidden(TGridColumn::text(QStringLiteral("TKEY"), QStringLiteral("TKEY"))),
                       TGridColumn::text(QStringLiteral("CA_YYMM"), QStringLiteral("년월"), 55),
                       TGridColumn::text(QStringLiteral("CA_ILNO"), QStringLiteral("No"), 40),
                       TGridColumn::text(QStringLiteral("CA_CDNO"), QStringLiteral("카드번호"), 140),
                       TGridColumn::text(QStringLiteral("CA_CDNM"), QStringLiteral("카드이름"), 120),
                       TGridColumn::text(QStringLiteral("ORNM"), QStringLiteral("실사용자"), 70),
                       hidden(TGridColumn::text(QStringLiteral("CA_JIDT"), QStringLiteral("지급일자"), 80)),
                       TGridColumn::text(QStringLiteral("CA_STDT"), QStringLiteral("한도일자"), 80),
                       TGridColumn::text(QStringLiteral("CA_BNDT"), QStringLiteral("반납일자"), 80),
                       TGridColumn::text(QStringLiteral("CA_GOTM"), QStringLiteral("공유"), 45),
                       TGridColumn::text(QStringLiteral("CA_ALLL"), QStringLiteral("All"), 30)});
    left->addWidget(View1, 1);
    root->addLayout(left, 3);

    Group3 = new QGroupBox(this);
    auto *g = new QGridLayout(Group3);
    // Year-month and number are read-only: they are filled from a loaded or saved card and not by
    // hand.
    ac_yymm = ae368Field(Group3, "ac_yymm", 6, 70, true);
    ac_ilno = ae368Field(Group3, "ac_ilno", 4, 50, true);
    ac_clcd = ae368Field(Group3, "ac_clcd", 5, 70, false, false);
    ac_clnm = ae368Field(Group3, "ac_clnm", 50, 0, true);
    ac_cdno = ae368Field(Group3, "ac_cdno", 30);
    ac_cdnm = ae368Field(Group3, "ac_cdnm", 50);
    ac_crnm = ae368Field(Group3, "ac_crnm", 20, 0, false, false);
    ac_crsb = ae368Field(Group3, "ac_crsb", 10, 70, true);
    ac_crbu = ae368Field(Group3, "ac_crbu", 6, 50, true);
    ac_crtm = ae368Field(Group3, "ac_crtm", 30, 0, true);
    ac_crbn = ae368Field(Group3, "ac_crbn", 6, 50, true);
    ac_ornm = ae368Field(Group3, "ac_ornm", 20, 0, false, false);
    ac_orsb = ae368Field(Group3, "ac_orsb", 10, 70, true);
    ac_orbu = ae368Field(Group3, "ac_orbu", 6, 50, true);
    ac_ortm = ae368Field(Group3, "ac_ortm", 30, 0, true);
    ac_orbn = ae368Field(Group3, "ac_orbn", 6, 50, true);
    ac_tmcd = ae368Field(Group3, "ac_tmcd", 6, 50, false, false);
    ac_tmnm = ae368Field(Group3, "ac_tmnm", 30, 0, true);
    ac_bncd = ae368Field(Group3, "ac_bncd", 6, 50);
    ac_alll = new QCheckBox(QStringLiteral("모든유저가 사용함"), Group3);
    ac_alll->setObjectName(QStringLiteral("ac_alll"));
    ac_neyg = ae368Field(Group3, "ac_neyg", 200);
    ac_jidt = ExpenseUi::dateEdit(Group3, QStringLiteral("ac_jidt"));
    ac_stdt = ExpenseUi::dateEdit(Group3, QStringLiteral("ac_stdt"));
    ac_bndt = ExpenseUi::dateEdit(Group3, QStringLiteral("ac_bndt"));
    for (QLineEdit *d : {ac_jidt, ac_stdt, ac_bndt})
        d->setFixedWidth(90);
    for (QLineEdit *d : {ac_jidt, ac_stdt, ac_bndt})
        d->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    for (QLineEdit *e : {ac_cdnm, ac_crnm, ac_ornm, ac_neyg})
        ExpenseUi::hangulField(e);
    // Running grid row, shared with the lambda by reference, so the rows placed by hand further
    // down continue the same count.
    int r = 0;
    auto row = [&](const QString &label, std::initializer_list<QWidget *> ws) {
        g->addWidget(new QLabel(label, Group3), r, 0);
        int c = 1;
        for (QWidget *w : ws) {
            // A lone field takes the row; the last of several takes what is left.
            const bool last = c == int(ws.size());
            // Fields start in column 1 and the row ends at column 5. A lone field spans 6 - 1 = 5
            // columns, the third of three spans 6 - 3 = 3, and the fifth of five spans 1. A row
            // therefore holds at most five fields.
            g->addWidget(w, r, c, 1, last ? 6 - c : 1);
            ++c;
        }
        ++r;
    };
    row(QStringLiteral("지급년월"), {ac_yymm, ac_ilno});
    row(QStringLiteral("카 드 사"), {ac_clcd, ac_clnm});
    row(QStringLiteral("카드번호"), {ac_cdno});
    row(QStringLiteral("카드이름"), {ac_cdnm});
    row(QStringLiteral("수 령 인"), {ac_crnm, ac_crsb, ac_crbu, ac_crtm, ac_crbn});
    row(QStringLiteral("실사용자"), {ac_ornm, ac_orsb, ac_orbu, ac_ortm, ac_orbn});
    row(QStringLiteral("공 유 팀"), {ac_tmcd, ac_tmnm, ac_bncd});
    // The check box carries its own text, so it is placed without a label, and r is advanced here
    // by hand.
    g->addWidget(ac_alll, r++, 1, 1, 3);
    row(QStringLiteral("내     용"), {ac_neyg});
    row(QStringLiteral("지 급 일"), {ac_jidt});
    row(QStringLiteral("사용기한"), {ac_stdt});
    row(QStringLiteral("반 납 일"), {ac_bndt});
    auto *note = new QLabel(QStringLiteral("※수정시 지급년월,일련번호,카드번호,지급일자는 수정되지 않습니다."), Group3);
    note->setWordWrap(true);
    g->addWidget(note, r++, 0, 1, 6);
    // By now r is the first unused row; giving it the stretch makes it take the spare height and
    // keeps the fields together at the top.
    g->setRowStretch(r, 1);
    root->addWidget(Group3, 2);
    // The mode has to be set before the first save, because SaveCard compares it and hands it to
    // Cards::save.
    setMode(QStringLiteral("입력"));

    // The stored layout is applied after setColumns, since it needs the columns to exist.
    // m_layoutReset is shared by address with the reset action and is read again in the
    // destructor.
    TPublicFUNC::GetIniGRid(className(), View1);
    ExpenseUi::addGridReset(this, {View1}, {View1}, &m_layoutReset);

    // textEdited fires for typing and not for setText, so clearing the fields or filling them from
    // a pop-up starts no search. Emptying the field keeps the present list.
    connect(ac_search, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (!t.trimmed().isEmpty())
            SearchCards(QStringLiteral("NM"));
    });
    connect(ac_sercd, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (!t.trimmed().isEmpty())
            SearchCards(QStringLiteral("NO"));
    });
    // Typing here lists with a blank kind, which does not pass on the typed text. The team code or
    // person takes effect on Enter, in sr_tmcdEnter and sr_nameEnter.
    for (QLineEdit *e : {sr_tmcd, sr_name})
        connect(e, &QLineEdit::textEdited, this, [this] { SearchCards(QString()); });
    connect(CB1, &QCheckBox::clicked, this, [this] { orderBox(CB1, QStringLiteral("N")); });
    connect(CB2, &QCheckBox::clicked, this, [this] { orderBox(CB2, QStringLiteral("M")); });
    connect(CB3, &QCheckBox::clicked, this, [this] { orderBox(CB3, QStringLiteral("I")); });
    connect(sr_tmcd, &QLineEdit::returnPressed, this, &TAE368F::sr_tmcdEnter);
    connect(sr_name, &QLineEdit::returnPressed, this, &TAE368F::sr_nameEnter);
    connect(ac_clcd, &QLineEdit::returnPressed, this, &TAE368F::ac_clcdEnter);
    connect(ac_crnm, &QLineEdit::returnPressed, this, [this] { personEnter(1); });
    connect(ac_ornm, &QLineEdit::returnPressed, this, [this] { personEnter(2); });
    connect(ac_tmcd, &QLineEdit::returnPressed, this, &TAE368F::ac_tmcdEnter);
    // A card for every user ends the entry: Enter while ticked, or F1 ticking it.
    Keys::tick(ac_alll, Keys::saveButton(this), {}, Keys::TF1::WhenTicked);
    // The tick column has the field S. Clicks there mark rows for deletion and must not replace
    // the card in the entry fields.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (View1->column(col).field != QLatin1String("S"))
            View1CellClick(record);
    });
    // The form opens with the same list that ticking CB1 gives, though the box itself stays
    // unticked.
    SearchCards(QStringLiteral("N"));
}

TAE368F::~TAE368F()
{
    // After a layout reset nothing is stored, as saving the grid's present layout would undo the
    // reset.
    if (m_layoutReset)
        return;
    try {
        TPublicFUNC::SetIniGRid(className(), View1);
    } catch (const std::exception &) {
        // A layout that cannot be stored is not worth a message while closing.
    }
}

// The mode has no variable of its own: the visible group title is the state. SaveCard compares it
// with the literal for entry, so rewording a title also means changing every comparison and
// setMode call.
QString TAE368F::mode() const { return Group3->title(); }
void TAE368F::setMode(const QString &m) { Group3->setTitle(m); }

void TAE368F::SearchCards(const QString &kind)
{
    QString text;
    if (kind == QLatin1String("NM"))
        text = ac_search->text().trimmed();
    else if (kind == QLatin1String("NO"))
        text = ac_sercd->text().trimmed();
    else if (kind == QLatin1String("TM"))
        text = sr_tmcd->text().trimmed();
    else if (kind == QLatin1String("SB"))
        text = sr_sabn->text().trimmed();
    // Reset first, so that a search which fails or throws cannot leave the flag of an earlier one
    // standing. The EXCEL command relies on it.
    m_open = false;
    m_open = TGridView::search({View1}, [&] {
        QSqlQuery q = Cards::list(kind, text, sr_bncd->text().trimmed());
        View1->loadQuery(q);
    });
}

// Makes the three boxes exclusive while still allowing none. setChecked does not emit clicked, so
// unticking the others does not come back here. Unticking a box leaves the list as it is.
void TAE368F::orderBox(QCheckBox *box, const QString &kind)
{
    for (QCheckBox *b : {CB1, CB2, CB3})
        if (b != box)
            b->setChecked(false);
    if (box->isChecked())
        SearchCards(kind);
}

void TAE368F::clearEntry()
{
    // Sweeps every line edit inside Group3, including the read-only key and the dates, so a field
    // added to the group is cleared without further work. The mode is not touched; callers set it
    // themselves.
    for (QLineEdit *e : Group3->findChildren<QLineEdit *>())
        e->clear();
    ac_alll->setChecked(false);
}

void TAE368F::clearSearch()
{
    // Unlike clearEntry this names its fields one by one, so a new search field must be added
    // here.
    for (QLineEdit *e : {ac_search, ac_sercd, sr_tmcd, sr_tmnm, sr_bncd, sr_name, sr_sabn})
        e->clear();
    for (QCheckBox *b : {CB1, CB2, CB3})
        b->setChecked(false);
}

// slot must be 1 for the ac_cr fields or 2 for the ac_or fields, because slot - 1 indexes the
// table unchecked. Both rows follow the order of v: for slot 2 and i = 2, f[1][2] is ac_orbu and
// receives the team code.
void TAE368F::fillPerson(int slot, const QString &name, const QString &sabn, const QString &tmcd, const QString &tmnm,
                         const QString &bncd)
{
    QLineEdit *const f[2][5] = {{ac_crnm, ac_crsb, ac_crbu, ac_crtm, ac_crbn}, {ac_ornm, ac_orsb, ac_orbu, ac_ortm, ac_orbn}};
    const QString v[5] = {name, sabn, tmcd, tmnm, bncd};
    for (int i = 0; i < 5; ++i)
        f[slot - 1][i]->setText(v[i]);
}

// Handles two kinds of code: pop-up answers, which start with V and carry values in params, and
// commands, which act on the whole form. The last digit of an answer matches the number given to
// openPopup: VTMCD0 belongs to ac_tmcdEnter and VTMCD1 to sr_tmcdEnter. Other codes fall through
// without effect.
void TAE368F::ReceiveMsg(const QString &code, TValueList &params)
{
    auto v = [&](const char *n) { return params.Values(QString::fromLatin1(n)); };
    if (code == QLatin1String("VTMCD0")) {
        ac_tmcd->setText(v("TMCD"));
        ac_tmnm->setText(v("TMNM"));
        ac_bncd->setText(v("BNCD"));
    } else if (code == QLatin1String("VTMCD1")) {
        sr_tmcd->setText(v("TMCD"));
        sr_tmnm->setText(v("TMNM"));
        sr_bncd->setText(v("BNCD"));
    } else if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(v("CLCD"));
        ac_clnm->setText(v("CLNM"));
    } else if (code == QLatin1String("VSANM0")) {
        sr_name->setText(v("SANM"));
        sr_sabn->setText(v("SABN"));
    } else if (code == QLatin1String("VSANM1") || code == QLatin1String("VSANM2")) {
        // Just 1 and 2 can reach this branch, which keeps the slot within what fillPerson accepts.
        fillPerson(code.endsWith(QLatin1Char('1')) ? 1 : 2, v("SANM"), v("SABN"), v("TMCD"), v("TMNM"), v("BNCD"));
    } else if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 0, 1);
    } else if (code == QLatin1String("ADD")) {
        setMode(QStringLiteral("입력"));
        ac_cdno->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveCard();
    } else if (code == QLatin1String("CANCEL")) {
        View1->clear();
        // The grid has just been emptied, so an export must again ask for a search first.
        m_open = false;
        clearEntry();
        clearSearch();
    } else if (code == QLatin1String("DELETE")) {
        DeleteCards();
    } else if (code == QLatin1String("EXCEL")) {
        if (!m_open)
            TfrmRs::Warning(QStringLiteral("먼저 조회를 해 주세요."));
        else
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("법인카드 등록 현황"), QString());
    }
}

// An empty field opens the team pop-up; otherwise the code is looked up together with the value in
// sr_bncd, and the result is taken from TeamRet: name in 1, code in 2, bncd in 3. An unknown code
// returns before the search, which leaves the present list in place.
void TAE368F::sr_tmcdEnter()
{
    const QString code = sr_tmcd->text().trimmed();
    if (code.isEmpty()) {
        ExpenseUi::openPopup(QStringLiteral("TSRtmcdF"), className(), 1, sr_bncd->text().trimmed());
    } else {
        TPublicFUNC::Get_tmcd_tmnm(sr_bncd->text().trimmed(), code);
        const TPublicVar &pv = PublicVar();
        if (pv.TeamRet[1].isEmpty()) {
            TfrmRs::Warning(QStringLiteral("팀코드가 없습니다."));
            return;
        }
        sr_tmnm->setText(pv.TeamRet[1]);
        sr_tmcd->setText(pv.TeamRet[2]);
        sr_bncd->setText(pv.TeamRet[3]);
    }
    SearchCards(QStringLiteral("TM"));
}

void TAE368F::sr_nameEnter()
{
    const QString name = sr_name->text().trimmed();
    if (name.isEmpty()) {
        ExpenseUi::openPopup(QStringLiteral("TSRnameF"), className(), 0);
    } else {
        TPublicFUNC::Get_sanm(name, className(), 0);
        const TPublicVar &pv = PublicVar();
        if (pv.SanmCount != 2 && sr_sabn->text().isEmpty()) {
            // If the lookup gives no name, the typed text stays in the field.
            sr_name->setText(pv.EmpRet[2].isEmpty() ? name : pv.EmpRet[2]);
            sr_sabn->setText(pv.EmpRet[1]);
        }
    }
    // Kind SB searches by employee number and not by name, so the list is left alone until a
    // number is known.
    if (!sr_sabn->text().trimmed().isEmpty())
        SearchCards(QStringLiteral("SB"));
}

// The pop-up answers with VCLCD0, which fills both code and name. A typed code just gets its name
// looked up, and the focus moves on whatever the lookup returned.
void TAE368F::ac_clcdEnter()
{
    const QString code = ac_clcd->text().trimmed();
    if (code.isEmpty())
        ExpenseUi::openPopup(QStringLiteral("TSRclcdF"), className(), 0);
    else
        ac_clnm->setText(TPublicFUNC::Get_clnm(code));
    ac_cdno->setFocus();
}

// Serves both person rows. slot travels with the pop-up and the lookup, so that an answer as
// VSANM1 or VSANM2 finds the right row. When SanmCount is 2, EmpRet is not used and the row is
// left to such an answer.
void TAE368F::personEnter(int slot)
{
    QLineEdit *name = slot == 1 ? ac_crnm : ac_ornm;
    const QString part = name->text().trimmed();
    if (part.isEmpty()) {
        ExpenseUi::openPopup(QStringLiteral("TSRnameF"), className(), slot);
    } else {
        TPublicFUNC::Get_sanm(part, className(), slot);
        const TPublicVar &pv = PublicVar();
        if (pv.SanmCount != 2)
            fillPerson(slot, pv.EmpRet[2], pv.EmpRet[1], pv.EmpRet[4], pv.EmpRet[6], pv.EmpRet[3]);
    }
    (slot == 1 ? ac_ornm : ac_jidt)->setFocus();
}

// Works like sr_tmcdEnter but for the shared team of the card, and starts no search. An unknown
// code returns before the focus moves, so the cursor stays in the field to be corrected.
void TAE368F::ac_tmcdEnter()
{
    const QString code = ac_tmcd->text().trimmed();
    if (code.isEmpty()) {
        ExpenseUi::openPopup(QStringLiteral("TSRtmcdF"), className(), 0, ac_bncd->text().trimmed());
    } else {
        TPublicFUNC::Get_tmcd_tmnm(ac_bncd->text().trimmed(), code);
        const TPublicVar &pv = PublicVar();
        if (pv.TeamRet[1].isEmpty()) {
            TfrmRs::Warning(QStringLiteral("팀코드가 없습니다."));
            return;
        }
        ac_tmnm->setText(pv.TeamRet[1]);
        ac_bncd->setText(pv.TeamRet[3]);
    }
    ac_alll->setFocus();
}

void TAE368F::View1CellClick(int record)
{
    setMode(QStringLiteral("수정"));
    // Emptied before the read, so a card that cannot be read leaves blank fields and not the data
    // of the previous one.
    clearEntry();
    TCard c;
    if (!Cards::read({ExpenseUi::text(View1, record, QStringLiteral("CA_YYMM")), ExpenseUi::text(View1, record, QStringLiteral("CA_ILNO"))}, c))
        return;
    ac_yymm->setText(c.yymm);
    ac_ilno->setText(c.ilno);
    ac_cdno->setText(c.cdno);
    ac_cdnm->setText(c.cdnm);
    TPublicFUNC::Get_sabn_aenm(c.resb);
    const TPublicVar &pv = PublicVar();
    // Must run before the next lookup, which overwrites EmpRet. After Get_sabn_aenm the name is in
    // EmpRet[1], whereas after Get_sanm it is in EmpRet[2].
    fillPerson(1, pv.EmpRet[1], c.resb, pv.EmpRet[4], pv.EmpRet[6], pv.EmpRet[3]);
    TPublicFUNC::Get_sabn_aenm(c.slsb);
    // Team code and bncd come from the card here and not from the employee lookup. entry reads
    // these two fields back, so taking the looked-up values would change the card on its next
    // save.
    fillPerson(2, pv.EmpRet[1], c.slsb, c.sltm, pv.EmpRet[6], c.slbn);
    ac_neyg->setText(c.neyg);
    ac_clcd->setText(c.wjcd);
    ac_clnm->setText(TPublicFUNC::Get_clcd_clnm(c.wjcd));
    ac_jidt->setText(c.jidt);
    ac_stdt->setText(c.stdt);
    ac_bndt->setText(c.bndt);
    ac_bncd->setText(c.gobn);
    ac_tmcd->setText(c.gotm);
    // Without a bncd no team is looked up, and the team name stays blank from clearEntry.
    if (!c.gobn.isEmpty()) {
        TPublicFUNC::Get_tmcd_tmnm(c.gobn, c.gotm);
        ac_tmnm->setText(pv.TeamRet[1]);
    }
    ac_alll->setChecked(c.alll == QLatin1String("*"));
}

// Mirror of View1CellClick: each value is read from the field that was filled with it there.
// People are stored by number, so their names are left out, as are the team fields of the first
// person, which are for display. A ticked ac_alll is stored as an asterisk, an unticked one as an
// empty string.
TCard TAE368F::entry() const
{
    TCard c;
    c.yymm = ac_yymm->text().trimmed();
    c.ilno = ac_ilno->text().trimmed();
    c.cdno = ac_cdno->text().trimmed();
    c.cdnm = ac_cdnm->text().trimmed();
    c.resb = ac_crsb->text().trimmed();
    c.slsb = ac_orsb->text().trimmed();
    c.slbn = ac_orbn->text().trimmed();
    c.sltm = ac_orbu->text().trimmed();
    c.neyg = ac_neyg->text().trimmed();
    c.wjcd = ac_clcd->text().trimmed();
    c.jidt = ac_jidt->text().trimmed();
    c.stdt = ac_stdt->text().trimmed();
    c.bndt = ac_bndt->text().trimmed();
    c.gobn = ac_bncd->text().trimmed();
    c.gotm = ac_tmcd->text().trimmed();
    c.alll = ac_alll->isChecked() ? QStringLiteral("*") : QString();
    return c;
}

void TAE368F::SaveCard()
{
    const bool insert = mode() == QLatin1String("입력");
    TCard c = entry();
    // A refused save leaves the fields and the mode as they were, so the entry can be corrected
    // and saved again.
    if (!Cards::save(mode(), c))
        return;
    // The key is taken back from c, since a new card has none in these read-only fields until the
    // save is done.
    ac_yymm->setText(c.yymm);
    ac_ilno->setText(c.ilno);
    // The order matters: the list is loaded anew so that it can hold the saved card, the filter is
    // removed so that it cannot hide the row, and then the row is located by its key.
    SearchCards(QString());
    View1->clearFilter();
    View1->locateAndFocus({QStringLiteral("CA_YYMM"), QStringLiteral("CA_ILNO")}, {c.yymm, c.ilno});
    if (insert) {
        // A further card can be entered with the same data.
        ac_yymm->clear();
        ac_ilno->clear();
    } else {
        // After a change the whole entry is emptied, so the return to entry mode starts without
        // the old card's data.
        clearEntry();
    }
    setMode(QStringLiteral("입력"));
    ac_cdno->setFocus();
}

// Deletes the ticked rows, not the card shown in the entry fields. With nothing ticked an empty
// key list goes to Cards::remove, and a false result leaves list, entry and mode unchanged.
void TAE368F::DeleteCards()
{
    QList<TCardKey> keys;
    for (int rec : View1->tickedRecords())
        keys << TCardKey{ExpenseUi::text(View1, rec, QStringLiteral("CA_YYMM")), ExpenseUi::text(View1, rec, QStringLiteral("CA_ILNO"))};
    if (!Cards::remove(keys))
        return;
    // The card on the right may be among those deleted, so its fields are emptied and the form
    // returns to entry mode.
    clearEntry();
    SearchCards(QString());
    View1->clearFilter();
    setMode(QStringLiteral("입력"));
    ac_cdno->setFocus();
}
