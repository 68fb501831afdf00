/*
 * Lists clients with their number of contacts, opens the one clicked and maintains the contact
 * persons under it. A search fills View1, a click there loads the client boxes and fills View2,
 * and a click in View2 copies that contact into the entry panel. The code in ac_clcd ties the
 * steps together: saving takes the client from there, so a client has to be clicked before a
 * contact can belong to one. m_mode tells the save whether to insert or update. After a completed
 * save or delete both grids are read again, and toolbar commands arrive as text codes in
 * ReceiveMsg.
 */
#include "master/AE303P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientLogic.h"
#include "master/ClientUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE303F);

using namespace ClientUi;
using ClientLogic::kModeInsert;
using ClientLogic::kModeUpdate;
using ContactLogic::TContactSearch;

// The last number given to edit() and check() is the clear group: 0 for the order boxes, 1 for the
// search boxes, 2 for the contact fields. The clears below use 0 and 2, so the search text stays
// as typed.
TAE303F::TAE303F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("거래처담당자관리(AE303F)"));
    const TPanes panes = splitPanes(this, 0, 2);
    QWidget *left = panes.left;
    QVBoxLayout *lv = panes.lv;
    auto *sg = new QGridLayout;
    ac_search = edit(left, "ac_search", 40, 0, 1);
    ac_sercd = edit(left, "ac_sercd", 0, 0, 1);
    ac_ssaup = edit(left, "ac_ssaup", 14, 0, 1);
    CB_code = check(left, "CB_code", "코드순", 0);
    CB_clnm = check(left, "CB_clnm", "회사명순", 0);
    row(sg, 0, "거래처명", {ac_search});
    row(sg, 1, "코드번호", {ac_sercd});
    row(sg, 2, "사업자번호", {ac_ssaup});
    row(sg, 3, "", {CB_code, CB_clnm});
    lv->addLayout(sg);
    View1 = new TGridView(left);
    View1->setObjectName("View1");
    View1->setColumns({TGridColumn::text("AD_CLCD", "코드", 60), TGridColumn::text("AD_CLNM", "거래처명", 160),
                       TGridColumn::text("AD_SAUP", "사업자번호", 100), TGridColumn::number("JG_CNT", "수", "#,##0", 36)});
    lv->addWidget(View1);

    QWidget *right = panes.right;
    QVBoxLayout *rv = panes.rv;
    auto *cg = new QGridLayout;
    ac_clcd = edit(right, "ac_clcd");
    ac_clnm = edit(right, "ac_clnm");
    ac_saup = edit(right, "ac_saup");
    ac_name = edit(right, "ac_name");
    ac_addr = edit(right, "ac_addr");
    ac_upte = edit(right, "ac_upte");
    ac_jmok = edit(right, "ac_jmok");
    // These boxes show registration data of the clicked client; a save here writes the contact,
    // not the client.
    for (QLineEdit *e : {ac_clcd, ac_clnm, ac_saup, ac_name, ac_addr, ac_upte, ac_jmok})
        e->setReadOnly(true);
    row(cg, 0, "코   드", {ac_clcd, new QLabel(QStringLiteral("거래처명")), ac_clnm});
    row(cg, 1, "사업자번호", {ac_saup, new QLabel(QStringLiteral("대표자")), ac_name});
    row(cg, 2, "주   소", {ac_addr});
    row(cg, 3, "업태", {ac_upte, new QLabel(QStringLiteral("종목")), ac_jmok});
    rv->addLayout(cg);
    entryPanel = new QGroupBox(right);
    auto *eg = new QGridLayout(entryPanel);
    ac_ilno = edit(entryPanel, "ac_ilno", 3, 0, 2);
    ac_ilno->setReadOnly(true);
    ac_jbum = edit(entryPanel, "ac_jbum", 50, 0, 2);
    ac_jnam = edit(entryPanel, "ac_jnam", 30, 0, 2);
    ac_jpho = edit(entryPanel, "ac_jpho", 20, 0, 2);
    ac_jhnd = edit(entryPanel, "ac_jhnd", 20, 0, 2);
    ac_jfax = edit(entryPanel, "ac_jfax", 20, 0, 2);
    ac_jmal = edit(entryPanel, "ac_jmal", 40, 0, 2);
    row(eg, 0, "i l n o", {ac_ilno, new QLabel(QStringLiteral("부   서")), ac_jbum});
    row(eg, 1, "담당자", {ac_jnam, new QLabel(QStringLiteral("전화")), ac_jpho});
    row(eg, 2, "핸드폰", {ac_jhnd, new QLabel(QStringLiteral("팩   스")), ac_jfax});
    row(eg, 3, "메일", {ac_jmal});
    eg->addWidget(new QLabel(QStringLiteral("※ 전화번호는 '-' 대신 빈 문자열을 넣어 주세요.  ")), 4, 0, 1, 2);
    rv->addWidget(entryPanel);
    View2 = new TGridView(right);
    View2->setObjectName("View2");
    View2->setColumns({TGridColumn::tick(), TGridColumn::text("JG_CLCD", "코드", 60), TGridColumn::text("JG_ILNO", "ILNO", 40),
                       TGridColumn::text("JG_BUNM", "부서명", 90), TGridColumn::text("JG_NAME", "성명", 70),
                       TGridColumn::text("JG_PHON", "전화", 90), TGridColumn::text("JG_HAND", "핸드폰", 90),
                       TGridColumn::text("JG_FAXX", "팩스", 90), TGridColumn::text("JG_MALE", "메일", 140)});
    rv->addWidget(View2);

    // The two order boxes exclude each other. The other box is unticked with its signals blocked
    // so that one click leads to one search; unticking a box by hand leaves the list as it is.
    connect(CB_code, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        const QSignalBlocker b(CB_clnm);
        CB_clnm->setChecked(false);
        SearchContactClients(int(TContactSearch::ByCode), {});
    });
    connect(CB_clnm, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        const QSignalBlocker b(CB_code);
        CB_code->setChecked(false);
        SearchContactClients(int(TContactSearch::ByName), {});
    });
    // textChanged also fires when code changes the text. An emptied box is skipped here, so
    // clearing it keeps the last result, while Enter searches even with an empty name.
    connect(ac_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            SearchContactClients(int(TContactSearch::Name), t);
    });
    // Enter in the search name searches; in the client and contact fields it moves on.
    Keys::enter(ac_search, [this] { SearchContactClients(int(TContactSearch::NameEnter), ac_search->text()); });
    Keys::fields(right);
    // Searches on one to five characters: typing 00012 searches five times, and a sixth character
    // runs no search and leaves the list standing.
    connect(ac_sercd, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty() && t.size() <= 5)
            SearchContactClients(int(TContactSearch::Code), t);
    });
    // Unlike the name and code boxes, an emptied number box searches too, with empty text.
    connect(ac_ssaup, &QLineEdit::textChanged, this,
            [this](const QString &t) { SearchContactClients(int(TContactSearch::Number), t); });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int) { ClickClient(rec); });
    // A click in the tick column just marks the row for deletion and must not replace what is in
    // the entry panel.
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View2->tickColumn())
            ClickContact(rec);
    });
    // Comes after the widgets are built, because setMode writes to entryPanel.
    setMode(kModeInsert);
}

TAE303F::~TAE303F() = default;

// SaveContact reads m_mode; the panel title is the same text shown to the user, so change the mode
// through here to keep the two equal.
void TAE303F::setMode(const QString &mode)
{
    m_mode = mode;
    entryPanel->setTitle(mode);
}

// The trigger is a TContactSearch value passed as int, which spares the header the enum's
// declaration. It tells searchContactClients which criterion the text belongs to; the two
// orderings are called with empty text.
void TAE303F::SearchContactClients(int trigger, const QString &text)
{
    // Qt stacks override cursors, so each set needs its own restore; a return added in between
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TGridView::search({View1}, [&] {
        QSqlQuery q = ContactLogic::searchContactClients(TContactSearch(trigger), text);
        View1->loadQuery(q);
    });
    QApplication::restoreOverrideCursor();
}

// Clears the old client and contact first, then takes code, number and name from the grid row and
// the rest from the client table by code.
void TAE303F::ClickClient(int record)
{
    {
        // Clearing group 0 touches the order boxes. With their signals blocked no search can start
        // and reload View1 before the clicked record is read below.
        const QSignalBlocker b1(CB_code), b2(CB_clnm);
        TPublicFUNC::FormClear(className(), 0);
    }
    TPublicFUNC::FormClear(className(), 2);
    const QString code = View1->value(record, "AD_CLCD").toString();
    ac_clcd->setText(code);
    ac_saup->setText(View1->value(record, "AD_SAUP").toString());
    ac_clnm->setText(View1->value(record, "AD_CLNM").toString());
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_name, ad_upte, ad_jong, ad_juso1, ad_juso2 FROM client WHERE ad_clcd = :p_ad_clcd"),
                           {{":p_ad_clcd", code}});
    // If the code has no row in client, these four boxes stay empty from the clear above, and the
    // contacts are still listed.
    if (Db::next(q)) {
        ac_name->setText(q.value(0).toString());
        ac_upte->setText(q.value(1).toString());
        ac_jmok->setText(q.value(2).toString());
        // The address is kept in two columns and shown as one: "A" and "B" become "A B".
        ac_addr->setText(q.value(3).toString() + ' ' + q.value(4).toString());
    }
    ListContacts(code);
}

// m_contactsOpen goes down before the search and takes its result afterwards, so it never carries
// over the state of an earlier client. The Excel export depends on it.
void TAE303F::ListContacts(const QString &code)
{
    m_contactsOpen = false;
    m_contactsOpen = TGridView::search({View2}, [&] {
        QSqlQuery q = ContactLogic::listContacts(code);
        View2->loadQuery(q);
    });
}

// Switches to update and loads the row into the panel. JG_ILNO is the contact's number within the
// client, so together with ac_clcd it names the row a save will update.
void TAE303F::ClickContact(int record)
{
    setMode(kModeUpdate);
    TPublicFUNC::FormClear(className(), 2);
    ac_ilno->setText(View2->value(record, "JG_ILNO").toString());
    ac_jbum->setText(View2->value(record, "JG_BUNM").toString());
    ac_jnam->setText(View2->value(record, "JG_NAME").toString());
    ac_jpho->setText(View2->value(record, "JG_PHON").toString());
    ac_jhnd->setText(View2->value(record, "JG_HAND").toString());
    ac_jfax->setText(View2->value(record, "JG_FAXX").toString());
    ac_jmal->setText(View2->value(record, "JG_MALE").toString());
}

// Copies the panel into an entry and leaves the checks and the write to saveContact, which also
// hands back the contact's number through ilno.
void TAE303F::SaveContact()
{
    ContactLogic::TContactEntry e;
    e.mode = m_mode;
    e.clcd = ac_clcd->text();
    e.ilno = ac_ilno->text();
    e.bunm = ac_jbum->text();
    e.name = ac_jnam->text();
    e.phon = ac_jpho->text();
    e.hand = ac_jhnd->text();
    e.faxx = ac_jfax->text();
    e.male = ac_jmal->text();
    QString ilno;
    const TWriteResult r = ContactLogic::saveContact(e, &ilno);
    if (r.outcome == TWriteOutcome::Refused) {
        TfrmRs::Info(r.message);
        // r.focus is the object name of the field to correct. The check for an empty name matters
        // because findChild could then return an unrelated child.
        if (auto *w = findChild<QWidget *>(r.focus); w && !r.focus.isEmpty())
            w->setFocus();
    }
    // On a save that is not done the mode and the typed values stay, so the user can correct them
    // and save again.
    if (!r.done())
        return;
    setMode(kModeInsert);
    // Reading the clients again refreshes the JG_CNT column. The reload loses the position, so the
    // client is located again by its code.
    SearchContactClients(int(TContactSearch::ByCode), {});
    View1->locateAndFocus({"AD_CLCD"}, {e.clcd});
    ListContacts(e.clcd);
    // A contact number is unique just within its client, hence the search on both columns.
    View2->locateAndFocus({"JG_CLCD", "JG_ILNO"}, {e.clcd, ilno});
    // The panel is back in insert mode, so the number of the saved contact must not go along with
    // the next save.
    ac_ilno->clear();
}

// Collects client code and contact number of the ticked rows. deleteContacts gets the question
// dialog as a callback, so it decides when to ask.
void TAE303F::DeleteTickedContacts()
{
    QList<QPair<QString, QString>> rows;
    for (int rec : View2->tickedRecords())
        rows.append({View2->value(rec, "JG_CLCD").toString(), View2->value(rec, "JG_ILNO").toString()});
    const TWriteResult r = ContactLogic::deleteContacts(rows, [](const QString &q) { return TfrmRs::Question(q); });
    if (r.outcome == TWriteOutcome::Refused)
        TfrmRs::Info(r.message);
    if (!r.done())
        return;
    TPublicFUNC::FormClear(className(), 2);
    // Still filled after the clear above, since ac_clcd belongs to group 0 and not to group 2.
    const QString code = ac_clcd->text();
    SearchContactClients(int(TContactSearch::ByCode), {});
    View1->locateAndFocus({"AD_CLCD"}, {code});
    ListContacts(code);
    setMode(kModeInsert);
}

// Dispatches the toolbar codes; a code not listed here is ignored.
void TAE303F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 0, 1);
    } else if (code == QLatin1String("ADD")) {
        // ADD empties the client boxes as well, so a client has to be clicked again before the new
        // contact has one.
        setMode(kModeInsert);
        const QSignalBlocker b1(CB_code), b2(CB_clnm);
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 2);
    } else if (code == QLatin1String("SAVE")) {
        SaveContact();
    } else if (code == QLatin1String("CANCEL")) {
        View1->clear();
        View2->clear();
        // View2 is empty now, so the flag must go down with it or EXCEL would export an empty
        // grid.
        m_contactsOpen = false;
        const QSignalBlocker b1(CB_code), b2(CB_clnm);
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 2);
    } else if (code == QLatin1String("DELETE")) {
        DeleteTickedContacts();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_contactsOpen)
            TPublicFUNC::Excel_GridDown(View2, QStringLiteral("거래처 담당자 현황 현황"), QString());
        else
            TfrmRs::Info(QStringLiteral("먼저 담당자 데이터를 조회를 해 주세요."));
    }
}
