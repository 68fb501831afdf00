/*
 * Lists keyword billing, charge and settlement rows for a chosen month, stamps ticked rows as
 * processed or cancelled, and previews the request document for the listed rows. A data kind comes
 * first: it picks the grid, the permitted actions and the search. SearchBtnClick freezes the
 * filter boxes into m_search, and the narrowing to ticked rows, the re-listing after a stamp and
 * the printing work from that copy. m_open610 and m_open620 tell which grid holds a finished
 * search; changing the kind or the request type closes both, so a list on screen belongs to
 * m_search.
 */
#include "online/keyword/ON272P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/keyword/KeywordRequestDocs.h"
#include "core/keys/Keys.h"
#include "online/keyword/KeywordRequestDocs.h"
#include "online/OnlineUi.h"
#include "online/PersonFields.h"
#include "online/QueryUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <numeric>

TOVANEL_REGISTER_FORM(TON272F);

using namespace OnlineUi;
using namespace KeywordRequest;

namespace {

// Loading, the grid menu and saving must all be given this same stamp, since it travels with the
// stored column layouts of both grids.
const QString kOn272LayoutStamp = QStringLiteral("20170119");
const QString kNoKind = QStringLiteral("[청구Data], [충전Data], [정산관리Data]중 한개는 Check 되어야 합니다.");
const QString kOn272NotListed = QStringLiteral("관련 데이터를 먼저 조회 해 주세요.");

// Builds a check box under its object name with a Tag property of 0; the tooltip is set only when
// a hint is passed. Captions are narrow literals read as UTF-8, names as Latin-1.
QCheckBox *on272Box(QWidget *parent, const char *name, const char *caption, const char *hint = nullptr)
{
    auto *c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setProperty("Tag", 0);
    if (hint)
        c->setToolTip(QString::fromUtf8(hint));
    return c;
}

// Turns a field list into grid columns: a tick column with a row count, then the listed fields,
// then the hidden ones. A field in amounts becomes a number column in the given format, any other
// a text column whose width follows the length of its name: a text field TYEAR gets 90, MNTH gets
// 50.
QList<TGridColumn> gridColumns(const QList<TColumn> &cols, const QStringList &amounts, const QString &format, const QStringList &hidden)
{
    QList<TGridColumn> out{TGridColumn::tick()};
    out[0].footer = TGridSummary::Count;
    for (const TColumn &c : cols) {
        const QString f = QString::fromLatin1(c.field);
        TGridColumn g = amounts.contains(f) ? TGridColumn::number(f, QString::fromUtf8(c.caption), format, 80)
                                            : TGridColumn::text(f, QString::fromUtf8(c.caption), f.size() > 4 ? 90 : 50);
        // SUUL is shown as a number but gets no total, unlike the other amount fields.
        if (amounts.contains(f) && f != QLatin1String("SUUL"))
            g.footer = TGridSummary::Sum;
        out << g;
    }
    // Hidden fields are real columns made invisible, so code can still read them by name from a
    // record, as the selection does with JSILNO and the printing with MSCD.
    for (const QString &h : hidden) {
        TGridColumn g = TGridColumn::text(h, h, 40);
        g.visible = false;
        out << g;
    }
    return out;
}

// Reads the total shown under a column, found by field name without regard to case. A field that
// has no column gives 0.
double footerSum(const TGridView *v, const QString &field)
{
    for (int c = 0; c < v->columnCount(); ++c)
        if (v->column(c).field.compare(field, Qt::CaseInsensitive) == 0)
            return v->footerValue(c).toDouble();
    return 0;
}

} // namespace

// Builds the boxes and both grids, connects them, and only then applies what the opening screen
// handed over. That order matters: KindClick at the end touches both grids, the request boxes and
// the action boxes, so all of them must exist by then.
TON272F::TON272F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("키워드 청구/지급의뢰서(ON272F)"));
    auto *outer = new QVBoxLayout(this);

    auto *kinds = new QHBoxLayout;
    CB_610 = on272Box(this, "CB_610", "청구 Data");
    CB_613 = on272Box(this, "CB_613", "충전 Data");
    CB_620 = on272Box(this, "CB_620", "정산 Data");
    for (QCheckBox *c : {CB_610, CB_613, CB_620})
        kinds->addWidget(c);
    kinds->addStretch();
    outer->addLayout(kinds);

    auto *filters = new QGroupBox(QStringLiteral("조회"), this);
    auto *g = new QGridLayout(filters);
    ac_bmyy = combo(filters, "ac_bmyy", {});
    ac_bmmm = combo(filters, "ac_bmmm", {});
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    fillYear(ac_bmyy);
    fillMonth(ac_bmmm);
    ac_cgcd = edit(filters, "ac_cgcd", 5);
    ac_cgnm = edit(filters, "ac_cgnm");
    ac_clcd = edit(filters, "ac_clcd", 5);
    ac_clnm = edit(filters, "ac_clnm");
    ac_brcd = edit(filters, "ac_brcd", 3);
    ac_brnm = edit(filters, "ac_brnm");
    ac_mscd = edit(filters, "ac_mscd", 5);
    ac_msnm = edit(filters, "ac_msnm");
    ac_mecd = edit(filters, "ac_mecd", 6);
    ac_menm = edit(filters, "ac_menm");
    ac_kubn = combo(filters, "ac_kubn", {});
    // Only the first character of the choice reaches the search: "O 발행" is searched as "O", and
    // the blank entry as an empty text. A new entry therefore needs a distinct first character;
    // the same goes for ac_blku and ac_kubn.
    ac_segm = combo(filters, "ac_segm", {QStringLiteral("9 모두"), QStringLiteral("O 발행"), QStringLiteral("X 미발행"), QString()});
    ac_segm->setCurrentText(QString());
    ac_blku = combo(filters, "ac_blku", {QStringLiteral("A.청구"), QStringLiteral("B.엉수"), QString()});
    ac_blku->setCurrentText(QString());
    ac_aenm = edit(filters, "ac_aenm");
    ac_aesb = edit(filters, "ac_aesb");
    ac_tmnm = edit(filters, "ac_tmnm");
    ac_tmcd = edit(filters, "ac_tmcd");
    ac_bncd = edit(filters, "ac_bncd");
    // These boxes are filled by lookups and by ReceiveMsg. ac_aenm stays editable because the
    // person lookup starts from the name typed there.
    for (QLineEdit *e : {ac_cgnm, ac_clnm, ac_brnm, ac_msnm, ac_menm, ac_aesb, ac_tmnm, ac_tmcd, ac_bncd})
        e->setReadOnly(true);
    row(g, 0, "해당년월", {ac_bmyy, ac_bmmm}, 0);
    row(g, 0, "청구처명", {ac_cgcd, ac_cgnm}, 2);
    row(g, 0, "광고주", {ac_clcd, ac_clnm}, 4);
    row(g, 1, "브랜드", {ac_brcd, ac_brnm}, 0);
    row(g, 1, "매체사", {ac_mscd, ac_msnm}, 2);
    row(g, 1, "매체명", {ac_mecd, ac_menm}, 4);
    row(g, 2, "구   분", {ac_kubn}, 0);
    row(g, 2, "계산서", {ac_segm}, 2);
    row(g, 2, "발행구분", {ac_blku}, 4);
    row(g, 3, "담당자", {ac_aenm, ac_aesb, ac_tmnm, ac_tmcd, ac_bncd}, 0);
    outer->addWidget(filters);

    auto *types = new QHBoxLayout;
    CB_cg = on272Box(this, "CB_cg", "청구의뢰");
    CB_jg = on272Box(this, "CB_jg", "충전/정산의뢰");
    CB_sucg = on272Box(this, "CB_sucg", "수수료청구의뢰", "수수료청구양식으로 출력 합니다");
    CB_ok = on272Box(this, "CB_ok", "처리데이터포함");
    SearchBtn = new QPushButton(QStringLiteral("조회"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{CB_cg, CB_jg, CB_sucg, CB_ok, SearchBtn})
        types->addWidget(w);
    types->addStretch();
    outer->addLayout(types);

    auto *contact = new QHBoxLayout;
    ClientSearch = new QPushButton(QStringLiteral("거래처조회"), this);
    ac_crnm = edit(this, "ac_crnm");
    ac_crtm = edit(this, "ac_crtm");
    ac_crpo = edit(this, "ac_crpo");
    ac_crhn = edit(this, "ac_crhn");
    ac_crma = edit(this, "ac_crma");
    contact->addWidget(ClientSearch);
    const std::pair<const char *, QLineEdit *> contactFields[] = {
        {"거래처 담당자", ac_crnm}, {"부서", ac_crtm}, {"전화", ac_crpo}, {"핸드폰", ac_crhn}, {"메일", ac_crma}};
    for (const auto &[cap, e] : contactFields) {
        contact->addWidget(new QLabel(QString::fromUtf8(cap), this));
        contact->addWidget(e);
    }
    outer->addLayout(contact);

    auto *process = new QHBoxLayout;
    SelectBtn = new QPushButton(QStringLiteral("선택조회"), this);
    cgok = on272Box(this, "cgok", "청구OK");
    cgno = on272Box(this, "cgno", "청구취소");
    ccok = on272Box(this, "ccok", "충전청구OK");
    ccno = on272Box(this, "ccno", "충전청구취소");
    jiok = on272Box(this, "jiok", "충전(지급)OK");
    jino = on272Box(this, "jino", "충전(지급)취소");
    jcok = on272Box(this, "jcok", "정산청구OK", "청구처리한 상태로 한다");
    jcno = on272Box(this, "jcno", "정산청구취소", "청구 취소 상태로 한다");
    cxButton4 = new QPushButton(QStringLiteral("처리"), this);
    process->addWidget(SelectBtn);
    for (QCheckBox *f : {cgok, cgno, ccok, ccno, jiok, jino, jcok, jcno})
        process->addWidget(f);
    process->addWidget(cxButton4);
    process->addStretch();
    outer->addLayout(process);

    cxGrid1 = new QStackedWidget(this);
    View1 = new TGridView(cxGrid1);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns(gridColumns(columns610(), {"CGMT", "CGVT", "CGTT", "WJMT", "WJVT", "WJTT"}, QStringLiteral("###,###"),
                                  {"TKEY", "CLCD", "BRCD", "CGCD", "MSCD", "GJCD", "MECD", "AESB", "AETM", "AEBN"}));
    // The payment mark says nothing about a billing row.
    View1->columnRef(View1->columnIndex(QStringLiteral("JIGP"))).hint = QStringLiteral("청구는 해당사항 없음");
    // The hint was written through a reference into the column list, so the view has to be told
    // that its columns changed.
    View1->columnsChanged();
    View2 = new TGridView(cxGrid1);
    View2->setObjectName(QStringLiteral("View2"));
    // JSILNO stays hidden but must remain in this list: it is the second half of the key by which
    // settlement rows are selected and stamped.
    View2->setColumns(gridColumns(columns620(),
                                  {"CGMT", "CGVT", "CGTT", "JSMT", "JSVT", "JSTT", "SUSU", "SUVT", "SUTT", "JIMT", "SUUL", "DHMT", "DHVT", "NASU"},
                                  QStringLiteral("###,###;"),
                                  {"TKEY", "ROW_NO", "CGILNO", "JSILNO", "KUBN", "KUNM", "CLCD", "BRCD", "CGCD", "MECD", "SBCD", "MSCD",
                                   "GJCD", "AESB", "AETM", "AEBN", "DHCD", "DHUL", "CGDT", "WJDT", "INDT", "BLKU", "CUNG", "BKNM", "BKNO",
                                   "BKLM", "CHMT"}));
    cxGrid1->addWidget(View1);
    cxGrid1->addWidget(View2);
    outer->addWidget(cxGrid1, 1);

    // The clicked signal fires for the user's click and not for setChecked, so clearing the
    // sibling boxes in the handlers below does not set off their handlers in turn.
    for (QCheckBox *k : {CB_610, CB_613, CB_620})
        connect(k, &QCheckBox::clicked, this, [this, k] { KindClick(k); });
    for (QCheckBox *t : {CB_cg, CB_jg})
        connect(t, &QCheckBox::clicked, this, [this, t](bool on) {
            // Ticking one request type clears the other two, commission billing included.
            // Unticking leaves the others alone, but either way the lists close, because they were
            // searched for the former request type.
            if (on)
                for (QCheckBox *o : {CB_cg, CB_jg, CB_sucg})
                    if (o != t)
                        o->setChecked(false);
            closeQueries();
        });
    // Commission billing exists for settlement data alone. Under another kind the tick is taken
    // back, with a notice only when the click was setting it, and the lists stay open.
    connect(CB_sucg, &QCheckBox::clicked, this, [this](bool on) {
        if (kind() != TKind::Settlement) {
            CB_sucg->setChecked(false);
            if (on)
                TfrmRs::Info(QStringLiteral("정산 데이터에 체크 했을 경우만 사용 합니다."));
            return;
        }
        if (on) {
            CB_cg->setChecked(false);
            CB_jg->setChecked(false);
        }
        closeQueries();
    });
    for (QCheckBox *f : {cgok, cgno, ccok, ccno, jiok, jino, jcok, jcno})
        connect(f, &QCheckBox::clicked, this, [this, f] { flagClicked(f); });
    connect(SearchBtn, &QPushButton::clicked, this, &TON272F::SearchBtnClick);
    connect(SelectBtn, &QPushButton::clicked, this, &TON272F::SelectBtnClick);
    connect(cxButton4, &QPushButton::clicked, this, &TON272F::cxButton4Click);
    connect(ClientSearch, &QPushButton::clicked, this, &TON272F::ClientSearchClick);
    // A code changed by hand no longer matches the name beside it, so the name is cleared.
    // textEdited is not sent for setText, so a code filled in by a lookup or by ReceiveMsg keeps
    // its name.
    connect(ac_cgcd, &QLineEdit::textEdited, ac_cgnm, &QLineEdit::clear);
    connect(ac_clcd, &QLineEdit::textEdited, ac_clnm, &QLineEdit::clear);
    connect(ac_brcd, &QLineEdit::textEdited, ac_brnm, &QLineEdit::clear);
    // Enter walks through the filters: a lookup moves the focus on only when it has left a name in
    // the box, so an unknown code keeps the cursor where it is. The numbers 0, 1 and 2 given to
    // clientEnter for billing party, advertiser and media company follow the order of the boxes in
    // ReceiveMsg.
    onEnter(ac_cgcd, [this] { CGcdEnter(); });
    onEnter(ac_clcd, [this] {
        if (clientEnter(this, ac_clcd, ac_clnm, 1, QStringLiteral("A")) && !ac_clnm->text().isEmpty())
            ac_brcd->setFocus();
    });
    onEnter(ac_brcd, [this] { BrandEnter(); });
    onEnter(ac_mscd, [this] {
        if (clientEnter(this, ac_mscd, ac_msnm, 2, QString()) && !ac_msnm->text().isEmpty())
            ac_mecd->setFocus();
    });
    onEnter(ac_mecd, [this] { MediumEnter(); });
    onEnter(ac_aenm, [this] { PersonEnter(); });
    // Watched for FocusIn: the entries of ac_kubn depend on the data kind and are fetched on
    // entering the box, and ac_aenm may switch the input mode.
    ac_kubn->installEventFilter(this);
    ac_aenm->installEventFilter(this);
    // No action can be ticked until KindClick enables those of the chosen kind.
    for (QCheckBox *f : {cgok, cgno, ccok, ccno, jiok, jino, jcok, jcno})
        f->setEnabled(false);
    CB_sucg->setEnabled(false);

    // The stored layouts apply to existing columns, so this has to come after setColumns on both
    // grids.
    TPublicFUNC::LoadGridLayouts(this, {View1, View2}, kOn272LayoutStamp);
    TPublicFUNC::AddGridInitMenu(this, {View1, View2}, kOn272LayoutStamp);

    // Opened by an entry screen: its filters, read once.
    const TPublicVar &v = PublicVar();
    // An empty year or month handed over leaves the value the box got from fillYear or fillMonth.
    // The code and name boxes are set even from empty entries.
    if (!v.RetInfo[1].isEmpty())
        ac_bmyy->setCurrentText(v.RetInfo[1]);
    if (!v.RetInfo[2].isEmpty())
        ac_bmmm->setCurrentText(v.RetInfo[2]);
    ac_cgcd->setText(v.RetInfo[3]);
    ac_cgnm->setText(v.RetInfo[4]);
    ac_clcd->setText(v.RetInfo[5]);
    ac_clnm->setText(v.RetInfo[6]);
    ac_brcd->setText(v.RetInfo[7]);
    ac_brnm->setText(v.RetInfo[8]);
    ac_mscd->setText(v.RetInfo[10]);
    ac_msnm->setText(v.RetInfo[11]);
    // Entry 9 names the data kind to open with; any other text leaves all three kinds unticked.
    QCheckBox *handed = v.RetInfo[9] == QLatin1String("Cung")    ? CB_610
                        : v.RetInfo[9] == QLatin1String("Chong") ? CB_613
                        : v.RetInfo[9] == QLatin1String("Jung")  ? CB_620
                                                                 : nullptr;
    // setChecked sends no clicked signal, so the kind's own work has to be called here by hand.
    if (handed) {
        handed->setChecked(true);
        KindClick(handed);
    }
    // A data kind leads to the year: Enter on a ticked kind, or F1 ticking it (a click, so the
    // kind's own work runs); an unticked kind's Enter moves on.
    for (QCheckBox *k : {CB_610, CB_613, CB_620})
        Keys::tick(k, ac_bmyy, {}, Keys::TF1::WhenTicked);
    Keys::firstFocus(this, CB_610);
}

// Column layouts are stored when the form is destroyed, under the stamp they were loaded with.
TON272F::~TON272F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}, kOn272LayoutStamp); }

// Derives the kind from the boxes at the moment of the call; None when no box is ticked. KindClick
// unticks the others, so the order of the tests decides nothing in ordinary use. For rows already
// listed, m_search.kind is the one that counts.
TKind TON272F::kind() const
{
    return CB_610->isChecked() ? TKind::Billing : CB_613->isChecked() ? TKind::Charge : CB_620->isChecked() ? TKind::Settlement : TKind::None;
}

// Gives the one ticked action, or None. The isEnabled test keeps a leftover tick of another kind
// from being taken for an action, as KindClick disables the boxes that are not the kind's own.
TFlag TON272F::flag() const
{
    const std::pair<QCheckBox *, TFlag> flags[] = {{cgok, TFlag::CgOk}, {cgno, TFlag::CgNo}, {ccok, TFlag::CcOk}, {ccno, TFlag::CcNo},
                                                   {jiok, TFlag::JiOk}, {jino, TFlag::JiNo}, {jcok, TFlag::JcOk}, {jcno, TFlag::JcNo}};
    for (const auto &[b, f] : flags)
        if (b->isChecked() && b->isEnabled())
            return f;
    return TFlag::None;
}

// Empties both grids and marks neither as searched. m_search is left as it was, so code that uses
// it for listed rows has to test the open flags first.
void TON272F::closeQueries()
{
    View1->clear();
    View2->clear();
    m_open610 = m_open620 = false;
}

// Switches the form to the kind just ticked: one kind at a time, its grid in front, its action
// boxes enabled. Unticking a kind returns at once and leaves list, filters and actions as they
// are, with kind() then giving None.
void TON272F::KindClick(QCheckBox *k)
{
    if (!k->isChecked())
        return;
    for (QCheckBox *o : {CB_610, CB_613, CB_620})
        if (o != k)
            o->setChecked(false);
    closeQueries();
    for (QCheckBox *t : {CB_cg, CB_jg, CB_sucg})
        t->setChecked(false);
    // The entries differ per kind, so an old choice would filter the new kind by a letter from
    // another list. The box fills again when it gets the focus.
    ac_kubn->clear();
    ac_kubn->setCurrentText(QString());
    const TKind kd = kind();
    cxGrid1->setCurrentWidget(kd == TKind::Settlement ? View2 : View1);
    CB_sucg->setEnabled(kd == TKind::Settlement);
    // A box has just been ticked, so the last branch can only mean settlement. For charge, for
    // example, ccok, ccno, jiok and jino become usable, while the other four are unticked and
    // disabled.
    const QList<QCheckBox *> own = kd == TKind::Billing ? QList<QCheckBox *>{cgok, cgno}
                                   : kd == TKind::Charge ? QList<QCheckBox *>{ccok, ccno, jiok, jino}
                                                         : QList<QCheckBox *>{jcok, jcno};
    for (QCheckBox *f : {cgok, cgno, ccok, ccno, jiok, jino, jcok, jcno}) {
        f->setEnabled(own.contains(f));
        if (!own.contains(f))
            f->setChecked(false);
    }
}

// Letters A, B and C stand for billing, charge and settlement. Shows a notice and returns false
// when that kind's box is not ticked; a letter outside the three passes.
bool TON272F::CheckKindTicked(const QString &letter)
{
    const std::tuple<QString, QCheckBox *, QString> kinds[] = {
        {QStringLiteral("A"), CB_610, QStringLiteral("청구 Data 에 Check후 처리 할 수 있습니다.")},
        {QStringLiteral("B"), CB_613, QStringLiteral("충전 Data 에 Check후 처리 할 수 있습니다.")},
        {QStringLiteral("C"), CB_620, QStringLiteral("정산 Data 에 Check후 처리 할 수 있습니다.")}};
    for (const auto &[l, b, msg] : kinds)
        if (l == letter && !b->isChecked()) {
            TfrmRs::Info(msg);
            return false;
        }
    return true;
}

// Keeps one action at most within a kind. Ticking jiok, for example, clears ccok, ccno and jino,
// so charging and its payment are stamped in separate runs. Without the matching data kind the
// tick is taken back.
void TON272F::flagClicked(QCheckBox *f)
{
    const QMap<QCheckBox *, QString> letter = {{cgok, "A"}, {cgno, "A"}, {ccok, "B"}, {ccno, "B"},
                                               {jiok, "B"}, {jino, "B"}, {jcok, "C"}, {jcno, "C"}};
    if (!CheckKindTicked(letter.value(f))) {
        f->setChecked(false);
        return;
    }
    if (!f->isChecked())
        return;
    const QList<QList<QCheckBox *>> groups = {{cgok, cgno}, {ccok, ccno, jiok, jino}, {jcok, jcno}};
    for (const auto &grp : groups)
        if (grp.contains(f))
            for (QCheckBox *o : grp)
                if (o != f)
                    o->setChecked(false);
}

// Copies every filter into m_search in one go. Later steps read this copy, so editing a box after
// the search changes neither the selection, nor the re-listing, nor the document.
void TON272F::takeSearchValues()
{
    TSearch s;
    s.kind = kind();
    s.cg = CB_cg->isChecked();
    s.jg = CB_jg->isChecked();
    s.sucg = CB_sucg->isChecked();
    s.ok = CB_ok->isChecked();
    // Each box read as a number ("3" is "03"); a text that is none matches no row.
    s.year = Banner::storedYear(ac_bmyy->currentText().trimmed());
    s.month = Banner::storedMonth(ac_bmmm->currentText().trimmed());
    s.clcd = ac_clcd->text().trimmed();
    s.brcd = ac_brcd->text().trimmed();
    s.cgcd = ac_cgcd->text().trimmed();
    s.mscd = ac_mscd->text().trimmed();
    s.mecd = ac_mecd->text().trimmed();
    s.aesb = ac_aesb->text().trimmed();
    // Only the leading character counts: "A.청구" in ac_blku becomes "A", an empty box an empty
    // text.
    s.kubn = ac_kubn->currentText().trimmed().left(1);
    s.blku = ac_blku->currentText().trimmed().left(1);
    s.segm = ac_segm->currentText().trimmed().left(1);
    m_search = s;
    // The names belong to the searched codes and go into the document, so they are kept with them
    // instead of being read from the boxes at printing.
    m_searchedClnm = ac_clnm->text();
    m_searchedBrnm = ac_brnm->text();
}

// Loads the billing or charge list into View1. The open flag is set even when no row came back: it
// means that a search was done, not that there are rows.
void TON272F::show610(QSqlQuery &q)
{
    View1->clear();
    View1->loadQuery(q);
    m_open610 = true;
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

void TON272F::show620(const TPairRows &rows)
{
    View2->clear();
    // loadRecords takes the record numbers to show; listing them all means 0 to n-1, so three
    // records give 0, 1, 2. An empty result gives an empty list.
    std::vector<int> all(rows.records.size());
    std::iota(all.begin(), all.end(), 0);
    View2->loadRecords(rows.fields, rows.records, all);
    m_open620 = true;
    if (View2->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// Serves billing and charge alike, with m_search.kind telling search610 which is wanted. It reads
// no box, so cxButton4Click can call it again to repeat the same search after a stamp.
void TON272F::SearchBillingRows()
{
    read([&] {
        QSqlQuery q = search610(m_search);
        show610(q);
    });
}

void TON272F::SearchSettlementRows()
{
    read([&] {
        show620(search620(m_search));
    });
}

// Checks the kind, supplies a default request type, checks year and month, and only then takes the
// filters. A refused search thus leaves m_search at its former values, but with both lists closed
// nothing can be selected, stamped or printed from them.
void TON272F::SearchBtnClick()
{
    // A search begins here, refused or not: the lists shown before go first.
    closeQueries();
    if (kind() == TKind::None) {
        TGridView::refuse({View1, View2}, {kNoKind});
        return;
    }
    // With no request type chosen, billing request is assumed; the tick is set on the box so that
    // takeSearchValues picks it up.
    if (!CB_cg->isChecked() && !CB_jg->isChecked() && !CB_sucg->isChecked())
        CB_cg->setChecked(true);
    // A year or month typed that is none lists nothing and says so, never "no result".
    if (!filterReads(PeriodBoxes::text(ac_bmyy), PeriodBoxes::text(ac_bmmm))) {
        refuseMonth({View1, View2}, ac_bmyy, ac_bmmm);
        return;
    }
    takeSearchValues();
    if (m_search.kind == TKind::Settlement)
        SearchSettlementRows();
    else
        SearchBillingRows();
}

// Narrows the list to its ticked rows by reading them again by key, together with the filters of
// m_search. The open flag, not the kind box, decides which grid is meant. Without an open list the
// button does nothing.
void TON272F::SelectBtnClick()
{
    const bool settlement = m_open620;
    if (!m_open610 && !m_open620)
        return;
    TGridView *v = settlement ? View2 : View1;
    QList<TRowKey> keys;
    for (int rec : v->tickedRecords()) {
        // A row's key is year and month joined, plus its number: 2017 and 03 give 201703.
        // Settlement rows with an empty JSILNO have no number to be found by and are left out.
        const QString year = v->value(rec, "TYEAR").toString(), month = v->value(rec, "MNTH").toString();
        const QString ilno = v->value(rec, settlement ? "JSILNO" : "ILNO").toString();
        if (!settlement || !ilno.isEmpty())
            keys.push_back({year + month, ilno});
    }
    // Tests the ticks and not the keys, so the request to tick something does not appear when
    // ticked settlement rows merely had no JSILNO.
    if (v->tickedRecords().isEmpty()) {
        TfrmRs::Info(settlement ? QStringLiteral("선택 할 정산 Data를 Check 해 주세요") : QStringLiteral("선택 할 청구/충전 Data를 Check 해 주세요"));
        return;
    }
    // The ticked keys are taken: the list goes first, so a failed read leaves none of it.
    closeQueries();
    read([&] {
        if (settlement) {
            show620(select620(m_search, keys));
        } else {
            QSqlQuery q = select610(m_search, keys);
            show610(q);
        }
    });
}

// Stamps the ticked rows with the chosen action after a confirmation that names their number. The
// tests run from kind to open list to action to ticks, so the user is told of the first thing
// lacking and nothing is written before all four hold.
void TON272F::cxButton4Click()
{
    const TKind kd = kind();
    if (kd == TKind::None) {
        TfrmRs::Info(kNoKind);
        return;
    }
    const bool settlement = kd == TKind::Settlement;
    if (settlement ? !m_open620 : !m_open610) {
        TfrmRs::Info(kOn272NotListed);
        return;
    }
    const TFlag f = flag();
    if (f == TFlag::None) {
        TfrmRs::Info(QStringLiteral("처리하고자 하는 청구,충전,정산 부분에 Check해 주세요."));
        return;
    }
    TGridView *v = settlement ? View2 : View1;
    const QList<int> ticked = v->tickedRecords();
    if (ticked.isEmpty()) {
        TfrmRs::Info(QStringLiteral("처리 할 Data를 Check 해 주세요"));
        return;
    }
    if (!ask(QStringLiteral("Check된 데이터 %1건을 처리 하시겠습니까 ?").arg(ticked.size())))
        return;
    QList<TRowKey> keys;
    for (int rec : ticked)
        keys.push_back({v->value(rec, "TYEAR").toString() + v->value(rec, "MNTH").toString(),
                        v->value(rec, settlement ? "JSILNO" : "ILNO").toString()});
    // A negative result means failure, with the reason in error. The list is read again in either
    // case, so the grid shows what is now stored, and the ticks have to be set anew for a further
    // action.
    QString error;
    if (stamp(f, keys, &error) < 0)
        TfrmRs::Error(QStringLiteral("실패.\r\r") + error);
    if (m_search.kind == TKind::Settlement)
        SearchSettlementRows();
    else
        SearchBillingRows();
}

// The contact comes back through the shared TeamRet entries, which have to be read right after the
// call. The boxes can still be edited by hand before printing.
void TON272F::ClientSearchClick()
{
    TPublicFUNC::Get_Charge(QString(), QString(), QString());
    const TPublicVar &v = PublicVar();
    ac_crtm->setText(v.TeamRet[1]);
    ac_crnm->setText(v.TeamRet[2]);
    ac_crpo->setText(v.TeamRet[3]);
    ac_crhn->setText(v.TeamRet[4]);
    ac_crma->setText(v.TeamRet[6]);
    ac_crnm->setFocus();
}

// Checks that the list can be printed and fills rep from it. When a condition is not met it
// returns false with the reason in refusal; when building the document fails it shows the error
// itself and leaves refusal empty, so the caller does not report twice.
bool TON272F::prepareDocument(TReport &rep, QString *refusal)
{
    // The document is that of the search which listed its rows: its kind, requests, month,
    // advertiser, brand and billing party, whatever the boxes show now.
    const TKind kd = (m_open610 || m_open620) ? m_search.kind : kind();
    if (kd == TKind::None) {
        *refusal = QStringLiteral("청구Data,충전Data,정산Data 중 한개는 Check 되어야 합니다.");
        return false;
    }
    if (!m_search.cg && !m_search.jg && !m_search.sucg) {
        *refusal = QStringLiteral("[청구의뢰 or 충전/정산의뢰 or 수수료청구의뢰] 중에 한개는 Check하셔야 합니다.\n\rCheck 후 다시 [조회] 버튼을 눌러 주세요.");
        return false;
    }
    // The list searched with the box ticked holds stamped rows even after the box is cleared.
    if (CB_ok->isChecked() || m_search.ok) {
        *refusal = QStringLiteral("[처리 Data포함]에 Check 하고 출력 할 수 없습니다.");
        return false;
    }
    const bool settlement = kd == TKind::Settlement;
    if (settlement ? !m_open620 : !m_open610) {
        *refusal = kOn272NotListed;
        return false;
    }
    // A contact name that was typed has to be registered. The test is skipped when the name is
    // blank or the search had no advertiser.
    if (!m_search.clcd.isEmpty() && !ac_crnm->text().trimmed().isEmpty() &&
        !TPublicFUNC::Get_Charge_Data(m_search.cgcd, ac_crnm->text().trimmed(), QString())) {
        *refusal = QStringLiteral("[") + m_searchedClnm + QStringLiteral("] 해당거래처에 [") + ac_crnm->text() +
                   QStringLiteral("] 담당자의 이름이 등록되어 있지 않습니다.");
        return false;
    }
    TGridView *v = settlement ? View2 : View1;
    TDocInput in;
    // Kind and request type of the search together decide which document is made, and that in turn
    // decides below who its recipient is.
    in.doc = documentOf(kd, m_search.cg, m_search.jg, m_search.sucg);
    in.year = m_search.year;
    in.month = m_search.month;
    in.clnm = m_searchedClnm;
    in.brnm = m_searchedBrnm;
    in.crnm = ac_crnm->text();
    in.crtm = ac_crtm->text();
    in.crma = ac_crma->text();
    in.crpo = ac_crpo->text();
    // The grid's rows in view order under the list's fields.
    QStringList fields;
    // Column S is left out of the data set; the remaining columns give the field order that each
    // row's values must follow.
    for (int c = 0; c < v->columnCount(); ++c)
        if (v->column(c).field != QLatin1String("S"))
            fields << v->column(c).field;
    TReportDataSet rows(fields);
    QSet<QString> mediaCompanies;
    for (int pos = 0; pos < v->recordCount(); ++pos) {
        // recordAt turns a position in the view into a record number, so rows sorted in the grid
        // are printed in that sorted order.
        const int rec = v->recordAt(pos);
        QVariantList values;
        for (const QString &f : fields)
            values << v->value(rec, f);
        rows.addRow(values);
        // Collects the different media company codes, trimmed, with blanks ignored: rows with A, A
        // and an empty code count as one company.
        if (const QString ms = v->value(rec, "MSCD").toString().trimmed(); !ms.isEmpty())
            mediaCompanies << ms;
    }
    // Totals are taken from the grid's footers, so the document shows the same sums as the list on
    // screen.
    for (const QString &f : fields)
        in.sums[f] = footerSum(v, f);
    if (in.doc == TDoc::CommissionBilling) {
        // Addressed to one media company: a list of several has no single recipient.
        if (mediaCompanies.size() > 1) {
            *refusal = QStringLiteral("[수수료청구의뢰]는 한 매체사의 Data만 출력 할 수 있습니다.\r\n매체사를 지정하여 다시 조회 해 주세요.");
            return false;
        }
        in.recipient = mediaCompanies.isEmpty() ? QString() : *mediaCompanies.begin();
    } else if (in.doc != TDoc::ChargeApplication && in.doc != TDoc::SettlementApplication) {
        in.recipient = m_search.cgcd;
        if (in.recipient.isEmpty())
            TfrmRs::DevMsg(QStringLiteral("조회조건에 청구처가 있어야 공급받는자를 표시 합니다."), QStringLiteral("안내메시지"));
    }
    QString error;
    // Starts as false, so a read that breaks off before the assignment counts as not prepared.
    bool ok = false;
    v->beginUpdate();
    // The collected rows are moved into the document here and must not be used afterwards.
    read([&] { ok = KeywordRequest::prepareDocument(rep, in, std::move(rows), &error); });
    v->endUpdate();
    if (v->recordCount() > 0)
        v->setFocusedRecord(v->recordAt(0));
    if (!ok && !error.isEmpty())
        TfrmRs::Error(error);
    return ok;
}

// Shows the preview only for a prepared document. An empty refusal means that prepareDocument has
// already reported the error.
void TON272F::PrintDocument()
{
    TReport rep;
    QString refusal;
    if (!prepareDocument(rep, &refusal)) {
        if (!refusal.isEmpty())
            TfrmRs::Info(refusal);
        return;
    }
    rep.showPreview(this);
}

// The billing party is taken over as the advertiser too, as a default that can be overwritten
// next. An advertiser entered earlier is replaced.
void TON272F::CGcdEnter()
{
    if (!clientEnter(this, ac_cgcd, ac_cgnm, 0, QStringLiteral("A")))
        return;
    ac_clcd->setText(ac_cgcd->text());
    ac_clnm->setText(ac_cgnm->text());
    if (!ac_cgnm->text().isEmpty())
        ac_clcd->setFocus();
}

// A brand code has meaning only under its advertiser, so that code is required first. An empty box
// opens the brand popup, whose choice ReceiveMsg takes as VBRCD0; a typed code is looked up
// directly. The focus moves on once there is a name.
void TON272F::BrandEnter()
{
    const QString clcd = ac_clcd->text().trimmed();
    if (clcd.isEmpty()) {
        TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
        return;
    }
    const QString brcd = ac_brcd->text().trimmed();
    read([&] {
        if (brcd.isEmpty())
            openPopup(QStringLiteral("TSRbrcdF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, clcd, ac_brcd->text()); });
        else
            ac_brnm->setText(TPublicFUNC::Get_brnm(clcd, brcd));
    });
    if (!ac_brnm->text().isEmpty())
        ac_mscd->setFocus();
}

// Works like BrandEnter but needs no other code first. A medium chosen in the popup arrives as
// VMECD0.
void TON272F::MediumEnter()
{
    const QString mecd = ac_mecd->text().trimmed();
    read([&] {
        if (mecd.isEmpty())
            openPopup(QStringLiteral("TSRmecdF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, QStringLiteral("6")); });
        else
            ac_menm->setText(TMedia::Get_menm(mecd));
    });
    if (!ac_menm->text().isEmpty())
        ac_kubn->setFocus();
}

void TON272F::PersonEnter()
{
    bool found = false;
    // The members go by position: name, aesb, team code, team name, bncd. The code comes before
    // the team name here, the reverse of their order on screen, and ReceiveMsg has to use the same
    // order.
    read([&] { found = TPersonFields{ac_aenm, ac_aesb, ac_tmcd, ac_tmnm, ac_bncd}.enter(this); });
    if (found)
        CB_cg->setFocus();
}

// Prepares two boxes as they receive the focus, then passes the event to the base class, so normal
// focus handling still takes place.
bool TON272F::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == ac_kubn) {
            const TKind kd = kind();
            if (kd == TKind::None) {
                TfrmRs::Info(kNoKind);
            } else {
                // Clearing the list also wipes the current choice, so the text is saved first and
                // put back after loading. When it was empty, the first entry is chosen.
                const QString keep = ac_kubn->currentText();
                read([&] {
                    ac_kubn->clear();
                    const QString items = TOnline::Get_ON_kubn_Result(kd == TKind::Charge ? QStringLiteral("1")
                                                                      : kd == TKind::Billing ? QStringLiteral("2")
                                                                                             : QStringLiteral("3"));
                    // The entries come as one text separated by carriage returns; the test keeps
                    // an empty answer from becoming one blank entry.
                    if (!items.isEmpty())
                        ac_kubn->addItems(items.split(QLatin1Char('\r')));
                    ac_kubn->setCurrentText(keep);
                    if (keep.isEmpty() && ac_kubn->count() > 0)
                        ac_kubn->setCurrentIndex(0);
                });
            }
        } else if (watched == ac_aenm && THelp::F_GETBOOL(QStringLiteral("srconfigf"), QStringLiteral("ckkeyboard"))) {
            THelp::SetImeInputMode(ac_aenm, imHangul);
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

// Takes the main window's commands and the values chosen in lookup popups. An unknown code is
// ignored without a message.
void TON272F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 1, 0, 1, 1);
    } else if (code == QLatin1String("CANCEL")) {
        // The lists go before the boxes are cleared, so no rows remain beside filters that no
        // longer describe them.
        closeQueries();
        TPublicFUNC::FormClear(className(), 0);
        CB_610->setFocus();
    } else if (code == QLatin1String("PRINT")) {
        PrintDocument();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_open610)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("배너 매출/청구 조회현황"), QString());
        else
            TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
    } else if (code.startsWith(QLatin1String("VCLCD")) && code.size() == 6) {
        const std::pair<QLineEdit *, QLineEdit *> boxes[] = {{ac_cgcd, ac_cgnm}, {ac_clcd, ac_clnm}, {ac_mscd, ac_msnm}};
        // The last character picks the pair of boxes: VCLCD2 fills the media company. digitValue
        // gives -1 for a character that is no digit, which the range test turns away along with 3
        // to 9.
        const int slot = code.at(5).digitValue();
        if (slot < 0 || slot > 2)
            return;
        boxes[slot].first->setText(params.Values("CLCD"));
        boxes[slot].second->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VBRCD0")) {
        ac_brcd->setText(params.Values("BRCD"));
        ac_brnm->setText(params.Values("BRNM"));
    } else if (code == QLatin1String("VMECD0")) {
        ac_mecd->setText(params.Values("MECD"));
        ac_menm->setText(params.Values("MENM"));
    } else if (code == QLatin1String("VSANM0")) {
        QueryUi::takePerson({ac_aenm, ac_aesb, ac_tmcd, ac_tmnm, ac_bncd}, params);
    }
}
