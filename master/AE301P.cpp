/*
 * Keeps the client records. The search inputs fill View1, a click on a row loads that client into
 * the entry panel, and SAVE and DELETE hand their work to ClientLogic and then read the list
 * again. m_mode tells whether the panel holds a new or a loaded client, and a loaded one has its
 * key locked. m_loading is raised while code fills or clears the panel, so that the name field
 * does not start a search of its own. m_lastTrigger and m_lastText remember the last search for
 * the re-read after a delete. Toolbar commands and the answers of lookup dialogs both arrive in
 * ReceiveMsg.
 */
#include "master/AE301P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/AE3011P.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"
#include "master/lookups/SRclcdP.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE301F);

using namespace ClientLogic;
using namespace ClientUi;

namespace {
// Built from clientKinds(), so the search box and the entry box offer the same kinds in the same
// order; the search box puts its all-clients item in front.
QStringList kindItems()
{
    QStringList items;
    for (const TClientKind &k : clientKinds())
        items << k.item;
    return items;
}
const QStringList kTaxClasses = {"일반", "원천", "간이", "면세", "영세"};
} // namespace

// buildUi must come first: setMode writes to the label, the panel, the key field and the number
// button, and LoadGridLayouts needs both grids to exist.
TAE301F::TAE301F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("거래처관리(AE301F)"));
    buildUi();
    setMode(kModeInsert);
    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
}

// The layouts can still be read here because Qt deletes the child grids only in the base
// destructors, after this body has run.
TAE301F::~TAE301F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

void TAE301F::buildUi()
{
    const TPanes panes = splitPanes(this, 2, 3);
    panes.outer->setContentsMargins(2, 2, 2, 2);

    // ---- search panel
    QWidget *left = panes.left;
    QVBoxLayout *lv = panes.lv;
    auto *sg = new QGridLayout;
    ac_skubn = combo(left, "ac_skubn", QStringList{"X.모든거래처"} + kindItems(), 1);
    // No kind is chosen at the start. The search signals are connected further down, so this
    // assignment does not read a list.
    ac_skubn->setCurrentIndex(-1);
    ac_search = edit(left, "ac_search", 40, 0, 1);
    ac_sercd = edit(left, "ac_sercd", 0, 0, 1);
    ac_ssaup = edit(left, "ac_ssaup", 14, 0, 1);
    row(sg, 0, "구분", {ac_skubn});
    row(sg, 1, "거래처명", {ac_search});
    row(sg, 2, "코드", {ac_sercd});
    row(sg, 3, "사업자번호", {ac_ssaup});
    lv->addLayout(sg);
    View1 = new TGridView(left);
    View1->setObjectName("View1");
    TGridColumn tick = TGridColumn::tick();
    TGridColumn code = TGridColumn::text("AD_CLCD", "CODE", 60);
    code.footer = TGridSummary::Count;
    View1->setColumns({tick, code, TGridColumn::text("AD_CLNM", "회사명", 160),
                       TGridColumn::text("AD_SAUP", "사업/주민번호", 110)});
    lv->addWidget(View1);

    // ---- entry panel
    QWidget *right = panes.right;
    QVBoxLayout *rv = panes.rv;
    entryPanel = new QGroupBox(right);
    m_modeLabel = new QLabel(entryPanel);
    auto *ev = new QVBoxLayout(entryPanel);
    ev->addWidget(m_modeLabel);
    m_modeLabel->hide(); // the panel title carries the mode
    auto *g = new QGridLayout;
    ev->addLayout(g);
    QWidget *p = entryPanel;
    ac_kubn = combo(p, "ac_kubn", kindItems());
    ac_keys = edit(p, "ac_keys", 5);
    // Turns the key to capitals while it is typed. setText does not emit textEdited, so the
    // handler does not call itself, but it moves the cursor to the end. The position is therefore
    // saved and put back: a letter inserted after the first character of "A12" leaves the cursor
    // at 2, not at the end.
    connect(ac_keys, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = ac_keys->cursorPosition();
        ac_keys->setText(t.toUpper());
        ac_keys->setCursorPosition(pos);
    });
    btnNumber = new QPushButton(QStringLiteral("번호찾기"), p);
    btnNumber->setObjectName("btnNumber");
    ac_sply = edit(p, "ac_sply", 0, 40);
    ac_gucd = edit(p, "ac_gucd", 5);
    ac_gunm = edit(p, "ac_gunm");
    ac_gunm->setReadOnly(true);
    ac_ennm = edit(p, "ac_ennm", 40);
    CB1 = check(p, "CB1", "사업자");
    CB2 = check(p, "CB2", "개인");
    ac_saup = edit(p, "ac_saup", 12);
    ac_saup->setPlaceholderText("999-99-99999");
    ac_jumn = edit(p, "ac_jumn", 14);
    ac_jumn->setPlaceholderText("999999-9999999");
    ac_name = edit(p, "ac_name", 0, 30);
    ac_post = edit(p, "ac_post", 5);
    btnZip = new QPushButton(QStringLiteral("찾기"), p);
    btnZip->setObjectName("btnZip");
    ac_juso1 = edit(p, "ac_juso1", 100);
    ac_juso2 = edit(p, "ac_juso2", 100);
    ac_phon = edit(p, "ac_phon", 14);
    ac_faxi = edit(p, "ac_faxi", 14);
    ac_home = edit(p, "ac_home", 40);
    ac_upte = edit(p, "ac_upte", 40);
    ac_jong = edit(p, "ac_jong", 40);
    ac_stdt = dateEdit(p, "ac_stdt");
    ac_stdt->setPlaceholderText("yyyy-mm-dd");
    ac_segm = combo(p, "ac_segm", kTaxClasses);
    ac_jick = check(p, "ac_jick", "직거래");
    ac_stat = check(p, "ac_stat", "거래중지");
    CB3 = check(p, "CB3", "해외/외국인");
    CB_33 = check(p, "CB_33", "원천세(3.3)");
    CB_44 = check(p, "CB_44", "(4.4)");
    CB_66 = check(p, "CB_66", "(6.6)");
    CB_88 = check(p, "CB_88", "(8.8)");
    ac_bncd = edit(p, "ac_bncd", 10);
    ac_tmcd = edit(p, "ac_tmcd", 10);
    ac_tmnm = edit(p, "ac_tmnm");
    ac_sabn = edit(p, "ac_sabn", 10);
    ac_aenm = edit(p, "ac_aenm");
    ac_aenm->setPlaceholderText("대행사담당자");
    // These four cannot be typed in. Their values come from LoadClient, from EmployeeEnter or from
    // a VSANM0 message, so that team and employee codes stay together.
    for (QLineEdit *e : {ac_bncd, ac_tmcd, ac_tmnm, ac_sabn})
        e->setReadOnly(true);
    ac_prod = combo(p, "ac_prod", {}, 0, true);
    // Lets eventFilter see the focus arriving, the moment at which the list of classes is rebuilt.
    ac_prod->installEventFilter(this);
    ac_bigo = edit(p, "ac_bigo");
    ac_bknm = edit(p, "ac_bknm", 30);
    ac_bkno = edit(p, "ac_bkno", 30);
    ac_bklm = edit(p, "ac_bklm", 30);
    ac_sgnm = edit(p, "ac_sgnm", 20);
    ac_sgnm->setToolTip("거래처 세금계산서 담당");
    ac_mail = edit(p, "ac_mail", 80);
    ac_sgpo = edit(p, "ac_sgpo", 14);
    ac_sgpo->setToolTip("거래처 세금계산서 담당");
    ac_work = edit(p, "ac_work", 150);
    ac_work->setToolTip("제 2의 주소를 입력합니다. 참고용입니다");

    int r = 0;
    row(g, r++, "거래처구분", {ac_kubn});
    row(g, r++, "코드", {ac_keys, btnNumber, new QLabel(QStringLiteral("사례(A1012, B0955, C2356)"))});
    row(g, r++, "거래처명", {ac_sply});
    row(g, r++, "그룹코드", {ac_gucd, ac_gunm});
    row(g, r++, "영문명", {ac_ennm});
    row(g, r++, "", {CB1, CB2, CB3});
    row(g, r++, "사업자번호", {ac_saup, new QLabel(QStringLiteral("주민번호")), ac_jumn});
    row(g, r++, "대표자명", {ac_name});
    row(g, r++, "우편번호", {ac_post, btnZip});
    row(g, r++, "회사주소1", {ac_juso1});
    row(g, r++, "회사주소2", {ac_juso2});
    row(g, r++, "전화", {ac_phon, new QLabel(QStringLiteral("팩스")), ac_faxi});
    row(g, r++, "홈페이지", {ac_home});
    row(g, r++, "업태", {ac_upte, new QLabel(QStringLiteral("종목")), ac_jong});
    row(g, r++, "첫거래일", {ac_stdt, new QLabel(QStringLiteral("과세구분")), ac_segm, ac_jick, ac_stat});
    row(g, r++, "", {CB_33, CB_44, CB_66, CB_88});
    row(g, r++, "담당자", {ac_bncd, ac_tmcd, ac_tmnm, ac_sabn, ac_aenm});
    row(g, r++, "업종구분", {ac_prod});
    row(g, r++, "기타", {ac_bigo});
    row(g, r++, "은행명", {ac_bknm, new QLabel(QStringLiteral("계좌번호")), ac_bkno, new QLabel(QStringLiteral("예금주")), ac_bklm});
    row(g, r++, "계산서담당", {ac_sgnm, new QLabel(QStringLiteral("담당전화")), ac_sgpo});
    row(g, r++, "E-mail", {ac_mail});
    row(g, r++, "사업장", {ac_work});
    rv->addWidget(entryPanel);
    View2 = new TGridView(right);
    View2->setObjectName("View2");
    View2->setColumns({TGridColumn::text("KUBN", "구분", 60), TGridColumn::text("CODE", "CODE", 70),
                       TGridColumn::text("CODENM", "코드명", 180), TGridColumn::text("USE1", "사용", 40)});
    View2->setMinimumHeight(120);
    rv->addWidget(View2);

    // ---- behaviour of the fields
    connect(ac_skubn, &QComboBox::currentTextChanged, this, [this] { SearchClients(TClientSearch::Kind); });
    // Searches on every change of the text. An emptied box is ignored, so clearing it leaves the
    // present list standing.
    connect(ac_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            SearchClients(TClientSearch::Name);
    });
    // Only one to five characters start a search, five being the length the key field accepts as
    // well. A longer text leaves the list as it is.
    connect(ac_sercd, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty() && t.size() <= 5)
            SearchClients(TClientSearch::Code);
    });
    connect(ac_ssaup, &QLineEdit::textChanged, this, [this] { SearchClients(TClientSearch::Number); });
    // Typing a name in the entry panel lists matching clients, which shows whether the client
    // exists already. Without the m_loading test, LoadClient would set the name, start a search
    // and replace the very list the user clicked in.
    connect(ac_sply, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty() && !m_loading)
            SearchClients(TClientSearch::EntryName);
    });
    // A click in the tick column only marks a row for DELETE; loading the client as well would
    // overwrite what is being typed in the entry panel.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (col == View1->tickColumn())
            return;
        LoadClient(View1->value(record, "AD_CLCD").toString());
    });
    // CB1 and CB2 behave as a pair of which one or neither is ticked. Ticking one goes through
    // setNumberKind, which unticks the other. Unticking the last one sets NumberKind to 0.
    connect(CB1, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            setNumberKind(1);
        else if (!CB2->isChecked())
            NumberKind = 0;
    });
    connect(CB2, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            setNumberKind(2);
        else if (!CB1->isChecked())
            NumberKind = 0;
    });
    // At most one of the four rates may be ticked, and none is allowed too, which a radio group
    // would not permit. Unticking the others calls this handler again for each box that changes,
    // and those calls end at once because on is false.
    const QList<QCheckBox *> youl = {CB_33, CB_44, CB_66, CB_88};
    for (QCheckBox *b : youl)
        connect(b, &QCheckBox::toggled, this, [b, youl](bool on) {
            if (!on)
                return;
            for (QCheckBox *o : youl)
                if (o != b)
                    o->setChecked(false);
        });
    // The dialogs are opened by their registered class names, and className() names this form to
    // them. ReceiveMsg accepts a postcode with its address as POSTNO0 and a client key as MSGMEMO.
    connect(btnZip, &QPushButton::clicked, this, [this] {
        openRegistered("TSRONZipF", [this](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, QStringLiteral("TOP")); });
    });
    connect(btnNumber, &QPushButton::clicked, this, [this] {
        openRegistered("TSR301F", [this](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), ac_kubn->currentText()); });
    });

    // ---- keys: Enter moves on in the search kind box and the entry fields; the group code,
    // the employee and the search name do their own work; the postcode comes from "찾기".
    Keys::enter(ac_search, [this] { SearchClients(TClientSearch::CodeEnter); });
    Keys::field(ac_skubn);
    Keys::enter(ac_gucd, [this] { GroupCodeEnter(); });
    Keys::enter(ac_aenm, [this] { EmployeeEnter(); });
    Keys::enter(ac_post, [] {});
    for (QCheckBox *b : {CB1, CB2, CB3, ac_jick, ac_stat, CB_33, CB_44, CB_66, CB_88})
        Keys::tick(b, {}, {}, Keys::TF1::Enter);
    Keys::fields(entryPanel);
}

// The event is passed on to the base class in any case, so the box still takes the focus normally
// after its list is rebuilt.
bool TAE301F::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_prod && event->type() == QEvent::FocusIn)
        RefreshVendorClasses();
    return TMsgForm::eventFilter(watched, event);
}

// The classes depend on the first letter of the key, so for "B0955" the list is asked for with
// "B". The key may have changed since the last visit, hence the rebuild on each entry. The text
// shown before is kept, and signals are blocked so that clearing and refilling is not seen as a
// change by the user.
void TAE301F::RefreshVendorClasses()
{
    const QString keep = ac_prod->currentText();
    const QSignalBlocker block(ac_prod);
    ac_prod->clear();
    ac_prod->addItems(vendorClassItems(ac_keys->text().trimmed().left(1)));
    // With no earlier text the first class is offered, or nothing if the list is empty. Otherwise
    // the earlier text is put back, and since the box is editable it survives even when the new
    // list lacks it.
    if (keep.isEmpty())
        ac_prod->setCurrentIndex(ac_prod->count() > 0 ? 0 : -1);
    else
        ac_prod->setCurrentText(keep);
}

// The mode text is more than a title: readEntry copies m_mode into the entry, and so saveClient
// learns from it whether a client is new or loaded.
void TAE301F::setMode(const QString &mode)
{
    m_mode = mode;
    m_modeLabel->setText(mode);
    entryPanel->setTitle(mode);
    // The key of a loaded client is fixed: changing it would write another client's row.
    const bool open = mode == kModeInsert;
    ac_keys->setEnabled(open);
    btnNumber->setEnabled(open);
}

// Makes one kind of number the valid one: 1 for the business number, 2 for the personal number.
// The field of the other kind is disabled and emptied, so a record cannot carry both. With kind 2,
// ac_saup loses its text and ac_jumn gets the focus. Any other value enables both fields and
// clears neither.
void TAE301F::setNumberKind(int kind)
{
    NumberKind = kind;
    // The toggled handlers of both boxes call this method, so their signals are held back while
    // the ticks are set.
    const QSignalBlocker b1(CB1), b2(CB2);
    CB1->setChecked(kind == 1);
    CB2->setChecked(kind == 2);
    ac_saup->setEnabled(kind != 2);
    ac_jumn->setEnabled(kind != 1);
    if (kind == 1) {
        ac_jumn->clear();
        ac_saup->setFocus();
    } else if (kind == 2) {
        ac_saup->clear();
        ac_jumn->setFocus();
    }
}

// Picks the text that belongs to the trigger and passes it on with the kind box to
// ClientLogic::searchClients. Kind and AfterSave use no text and send an empty one. Trigger and
// text are stored at the end so that DeleteTickedClients can repeat the search.
void TAE301F::SearchClients(TClientSearch trigger)
{
    QString text;
    switch (trigger) {
    case TClientSearch::Name:
        text = ac_search->text();
        break;
    case TClientSearch::Code:
    case TClientSearch::CodeEnter:
        text = ac_sercd->text();
        break;
    case TClientSearch::Number:
        text = ac_ssaup->text();
        break;
    case TClientSearch::EntryName:
        text = ac_sply->text();
        break;
    default:
        break;
    }
    // Lowered before the search, so the flag does not keep an old true if the search is left by an
    // exception.
    m_listOpen = false;
    m_listOpen = TGridView::search({View1}, [&] {
        QSqlQuery q = searchClients(trigger, ac_skubn->currentText(), text);
        View1->loadQuery(q);
    });
    m_lastTrigger = trigger;
    m_lastText = text;
}

// Shows one client in the entry panel. The panel is cleared first, so a field without a value does
// not keep that of the client shown before. m_loading covers the whole filling and has to be
// lowered on each way out. The linked codes are read last.
void TAE301F::LoadClient(const QString &code)
{
    setMode(kModeUpdate);
    m_loading = true;
    TPublicFUNC::FormClear(className(), 0);
    ac_keys->setText(code);
    {
        const QSignalBlocker b(ac_kubn);
        ac_kubn->setCurrentIndex(-1);
        // The box offers the kinds by their letter; a code of another letter leaves it empty.
        int k = -1;
        // The comparison is by first letter only, and the last matching item wins. An empty letter
        // must skip the loop, because startsWith is true for an empty string and would select the
        // last kind.
        const QString letter = loadedKindText(code).left(1);
        for (int i = 0; !letter.isEmpty() && i < ac_kubn->count(); ++i)
            if (ac_kubn->itemText(i).startsWith(letter))
                k = i;
        ac_kubn->setCurrentIndex(k);
    }
    const QList<QCheckBox *> youl = {CB_33, CB_44, CB_66, CB_88};
    for (QCheckBox *b : youl)
        b->setChecked(false);
    // The column names come from the program's own list and are joined into the statement; the
    // client code is bound as a parameter.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT %1 FROM client WHERE ad_clcd = :p_ad_clcd").arg(clientColumns().join(", ")),
                           {{":p_ad_clcd", code}});
    // Without a row nothing more is filled in. m_loading is lowered here too, since otherwise the
    // name field would no longer search.
    if (!Db::next(q)) {
        m_loading = false;
        return;
    }
    auto v = [&q](const char *col) { return q.value(QString::fromLatin1(col)).toString(); };
    ac_sply->setText(v("ad_clnm"));
    ac_ennm->setText(v("ad_ennm"));
    // One column, ad_saup, holds either number, and ad_chek tells which: "1" puts it in the
    // business field, "2" in the personal field.
    const QString chek = v("ad_chek");
    if (chek == QLatin1String("1")) {
        setNumberKind(1);
        ac_saup->setText(v("ad_saup"));
    } else if (chek == QLatin1String("2")) {
        setNumberKind(2);
        ac_jumn->setText(v("ad_saup"));
    } else {
        // Neither kind recorded: show the number where it can be corrected.
        NumberKind = 0;
        ac_saup->setEnabled(true);
        ac_jumn->setEnabled(true);
        ac_saup->setText(v("ad_saup"));
    }
    ac_name->setText(v("ad_name"));
    ac_post->setText(v("ad_post"));
    ac_juso1->setText(v("ad_juso1"));
    ac_juso2->setText(v("ad_juso2"));
    ac_home->setText(v("ad_home"));
    ac_phon->setText(v("ad_phon"));
    ac_faxi->setText(v("ad_faxi"));
    ac_upte->setText(v("ad_upte"));
    ac_jong->setText(v("ad_jong"));
    ac_stdt->setText(v("ad_date"));
    ac_segm->setCurrentText(v("ad_segm"));
    ac_jick->setChecked(v("ad_jick") == QLatin1String("1"));

    ac_sabn->setText(v("ad_sabn"));
    // The lookups leave their answers in the shared PublicVar arrays, so each result is read right
    // after its call, before another lookup can replace it.
    TPublicFUNC::Get_sabn_aenm(v("ad_sabn"));
    ac_aenm->setText(PublicVar().EmpRet[1]);
    ac_bncd->setText(v("ad_bncd"));
    ac_tmcd->setText(v("ad_tmcd"));
    TPublicFUNC::Get_tmcd_tmnm(v("ad_bncd"), v("ad_tmcd"));
    ac_tmnm->setText(PublicVar().TeamRet[1]);

    // The stored rate codes do not follow the order of the boxes: "1" is 4.4, "2" is 3.3, "3" is
    // 6.6 and "4" is 8.8. An unknown or empty code leaves the four unticked, as they were set
    // above.
    const QString youlCode = v("ad_youl");
    CB_44->setChecked(youlCode == QLatin1String("1"));
    CB_33->setChecked(youlCode == QLatin1String("2"));
    CB_66->setChecked(youlCode == QLatin1String("3"));
    CB_88->setChecked(youlCode == QLatin1String("4"));
    CB3->setChecked(v("ad_naku") == QLatin1String("1"));
    ac_bigo->setText(v("ad_bigo"));
    ac_bknm->setText(v("ad_bknm"));
    ac_bkno->setText(v("ad_bkno"));
    ac_bklm->setText(v("ad_bklm"));
    // This flag is stored as "*", unlike ad_jick and ad_naku, which use "1".
    ac_stat->setChecked(v("ad_stat") == QLatin1String("*"));
    ac_sgnm->setText(v("ad_sgnm"));
    ac_mail->setText(v("ad_mail"));
    ac_sgpo->setText(v("ad_sgpo"));

    // Shown as the code, a colon and the class name; a stored code 12 appears as "12:" followed by
    // its name. An empty code gives an empty text rather than a lone colon.
    const QString prod = v("ad_prod");
    ac_prod->setEditText(prod.isEmpty() ? QString() : prod + ':' + vendorClassName(prod));

    TPublicFUNC::Get_clcd_clnm(v("ad_gucd"));
    ac_gucd->setText(PublicVar().CodeRet[1]);
    ac_gunm->setText(PublicVar().CodeRet[2]);
    ac_work->setText(v("ad_work"));
    m_loading = false;
    // setNumberKind may have moved the focus into a number field; it goes back to the list so the
    // user can carry on there.
    View1->setFocus();
    ShowLinkedCodes(code);
}

void TAE301F::ShowLinkedCodes(const QString &code)
{
    TGridView::search({View2}, [&] {
        QSqlQuery q = linkedCodes(code);
        View2->loadQuery(q);
    });
}

// Copies the panel as it stands, without trimming or checking, into a plain entry for saveClient.
// The group name, team name and employee name are left out because they only illustrate the codes
// beside them.
TClientEntry TAE301F::readEntry() const
{
    TClientEntry e;
    e.mode = m_mode;
    e.kindBox = ac_kubn->currentText();
    e.bizTicked = CB1->isChecked();
    e.personTicked = CB2->isChecked();
    e.bizNo = ac_saup->text();
    e.juminNo = ac_jumn->text();
    e.firstDeal = ac_stdt->text();
    e.jick = ac_jick->isChecked();
    e.stat = ac_stat->isChecked();
    e.naku = CB3->isChecked();
    e.youl33 = CB_33->isChecked();
    e.youl44 = CB_44->isChecked();
    e.youl66 = CB_66->isChecked();
    e.youl88 = CB_88->isChecked();
    e.vendorClass = ac_prod->currentText();
    // Pairs each table column with its field. A new text column needs an entry here as well as a
    // line in LoadClient, or it will be shown but not handed over for saving.
    const QList<QPair<const char *, QLineEdit *>> fields = {
        {"ad_clcd", ac_keys}, {"ad_clnm", ac_sply}, {"ad_gucd", ac_gucd}, {"ad_ennm", ac_ennm},   {"ad_name", ac_name},
        {"ad_post", ac_post}, {"ad_juso1", ac_juso1}, {"ad_juso2", ac_juso2}, {"ad_phon", ac_phon}, {"ad_faxi", ac_faxi},
        {"ad_home", ac_home}, {"ad_upte", ac_upte}, {"ad_jong", ac_jong}, {"ad_bncd", ac_bncd},   {"ad_tmcd", ac_tmcd},
        {"ad_sabn", ac_sabn}, {"ad_bigo", ac_bigo}, {"ad_bknm", ac_bknm}, {"ad_bkno", ac_bkno},   {"ad_bklm", ac_bklm},
        {"ad_sgnm", ac_sgnm}, {"ad_mail", ac_mail}, {"ad_sgpo", ac_sgpo}, {"ad_work", ac_work}};
    for (const auto &f : fields)
        e.text[QString::fromLatin1(f.first)] = f.second->text();
    e.text["ad_segm"] = ac_segm->currentText();
    return e;
}

// The name is the object name given to the widget in buildUi. An empty name is stopped first,
// because findChild with a null string accepts any child and would move the focus to an arbitrary
// one.
void TAE301F::focusField(const QString &name)
{
    if (name.isEmpty())
        return;
    if (auto *w = findChild<QWidget *>(name))
        w->setFocus();
}

// Saves the panel, lists again, finds the saved client and makes the panel ready for a new one.
// The entry is read once at the start, so its code is still at hand after the panel is cleared. A
// refusal shows its message and moves to the field it names; any outcome short of done leaves the
// typed data in place.
void TAE301F::SaveClient()
{
    const TClientEntry e = readEntry();
    const TWriteResult r = saveClient(e, [](const QString &q) { return TfrmRs::Question(q); });
    if (r.outcome == TWriteOutcome::Refused) {
        TfrmRs::Info(r.message);
        focusField(r.focus);
    }
    if (!r.done())
        return;
    const QString code = e.code();
    SearchClients(TClientSearch::AfterSave);
    // A filter on the list can hide the saved row. It is removed only when the row is not found
    // while a filter is active, so in other cases the user keeps it.
    if (!View1->locateAndFocus({"AD_CLCD"}, {code}, true) && View1->isFiltered()) {
        View1->clearFilter();
        View1->locateAndFocus({"AD_CLCD"}, {code}, true);
    }
    // The kind is remembered across the clearing, so several clients of the same kind can be
    // entered one after another.
    const QString kind = ac_kubn->currentText();
    m_loading = true;
    TPublicFUNC::FormClear(className(), 0);
    m_loading = false;
    ac_kubn->setCurrentText(kind);
    ac_segm->setCurrentText(QStringLiteral("일반"));
    NumberKind = 0;
    ac_saup->setEnabled(true);
    ac_jumn->setEnabled(true);
    setMode(kModeInsert);
    ac_kubn->setEnabled(true);
    ac_kubn->setFocus();
}

// Works on the ticked rows, not on the client in the entry panel. The codes are collected before
// the call because the list is read again afterwards.
void TAE301F::DeleteTickedClients()
{
    QStringList codes;
    for (int rec : View1->tickedRecords())
        codes << View1->value(rec, "AD_CLCD").toString();
    const TWriteResult r = deleteClients(codes, [](const QString &q) { return TfrmRs::Question(q); });
    if (r.outcome == TWriteOutcome::Refused)
        TfrmRs::Info(r.message);
    if (!r.done())
        return;
    // Repeats the last search from the stored trigger and text, since the search fields may have
    // changed since then. The kind box is read as it stands now.
    m_listOpen = TGridView::search({View1}, [this] {
        QSqlQuery q = searchClients(m_lastTrigger, ac_skubn->currentText(), m_lastText);
        View1->loadQuery(q);
    });
}

// Builds the import template and shows it as a workbook. The shared ExcelApp holds the book while
// it is shown and is released again if showing it fails.
void TAE301F::WriteImportTemplate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    bool ok = false;
    try {
        auto book = importTemplateWorkbook();
        PublicVar().ExcelApp = book;
        ok = book->show(QStringLiteral("거래처 UpLoad 양식"), &error);
    } catch (const std::exception &) {
        ok = false;
    }
    // Placed after the try block, so the wait cursor is taken back also when a std::exception was
    // caught.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        PublicVar().ExcelApp.reset();
        TfrmRs::Info(QStringLiteral("Excel 양식 실패"));
    }
}

// With an empty code Enter opens the client lookup; with a code it only fetches the name that
// belongs to it.
void TAE301F::GroupCodeEnter()
{
    const QString code = ac_gucd->text().trimmed();
    if (code.isEmpty())
        TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 0, QStringLiteral("A"));
    else
        ac_gunm->setText(TPublicFUNC::Get_clnm(code));
    // The field is read again instead of using the earlier copy, because a VCLCD0 message may have
    // filled it meanwhile. While it is empty the focus stays here.
    if (!ac_gucd->text().trimmed().isEmpty())
        ac_ennm->setFocus();
}

void TAE301F::EmployeeEnter()
{
    StaffUi::employeeEnter(this, {ac_aenm, ac_sabn, ac_bncd, ac_tmcd, ac_tmnm, true});
    if (!ac_sabn->text().isEmpty())
        ac_bigo->setFocus();
}

void TAE301F::openClientList() { TLoad::GetObj().MDForm(formClassOf<TAE3011F>(), className()); }

// Entry point for toolbar commands and for values sent back by dialogs, told apart by the code
// text. Codes not listed are ignored.
void TAE301F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        // Only the key is emptied. The other fields stay, so a loaded client can serve as the
        // pattern for a new one.
        setMode(kModeInsert);
        ac_keys->clear();
    } else if (code == QLatin1String("SAVE")) {
        SaveClient();
    } else if (code == QLatin1String("CANCEL")) {
        View1->clear();
        m_listOpen = false;
        m_loading = true;
        TPublicFUNC::FormClear(className(), 0);
        m_loading = false;
        View2->clear();
        TPublicFUNC::FormClear(className(), 1);
    } else if (code == QLatin1String("DELETE")) {
        DeleteTickedClients();
    } else if (code == QLatin1String("PRINT")) {
        openClientList();
    } else if (code == QLatin1String("MANY_EXCEL")) {
        // Menu number 1 opens the print list, 2 writes the template and 3 opens the upload form;
        // other numbers do nothing.
        switch (params.GetIntegers("NUM")) {
        case 1:
            openClientList();
            break;
        case 2:
            WriteImportTemplate();
            break;
        case 3:
            ClientUi::openRegistered("TSRExcelUpF", [this](const TFormClass &c) {
                TLoad::GetObj().MDForm(c, className(), QStringLiteral("3.거래처"));
            });
            break;
        default:
            break;
        }
    } else if (code == QLatin1String("VCLCD0")) {
        ac_gucd->setText(params.Values("CLCD"));
        ac_gunm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("POSTNO0")) {
        ac_post->setText(params.Values("POST"));
        ac_juso1->setText(params.Values("ADDR"));
    } else if (code == QLatin1String("VSANM0")) {
        ac_aenm->setText(params.Values("SANM"));
        ac_sabn->setText(params.Values("SABN"));
        ac_tmcd->setText(params.Values("TMCD"));
        ac_tmnm->setText(params.Values("TMNM"));
        ac_bncd->setText(params.Values("BNCD"));
    } else if (code == QLatin1String("MSGMEMO")) {
        // setText does not emit textEdited, so the key is taken exactly as sent, without the
        // change to capitals.
        ac_keys->setText(params.Values("GETMEMO"));
    }
}
