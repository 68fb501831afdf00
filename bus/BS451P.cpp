/*
 * Builds the contract entry form and runs its work: finding contracts, filling the entry boxes
 * from a clicked row, saving, deleting, confirming, ending the advertising, billing and printing.
 * Main window commands and look-up replies arrive as codes in ReceiveMsg, while buttons and Enter
 * keys call the methods directly. The entry boxes are the working state: record() and key() read
 * the contract from them, and BusContract and TBusLoad do the database work. After a change the
 * month in the entry boxes is listed again, so those boxes must still hold their year and month at
 * that moment. m_listOpen tells whether the grid shows a completed search, and the export, the
 * print and the advertising switch depend on it.
 */
#include "bus/BS451P.h"
#include "core/entry/TypedAmount.h"

#include "bus/BusContract.h"
#include "bus/BusLoad.h"
#include "core/entry/Entered.h"
#include "core/report/TypedPeriod.h"
#include "bus/BusContractCommands.h"
#include "bus/BusUi.h"
#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS451F);

namespace {

// Loading, resetting and saving the grid layout all get this same stamp; the three calls have to
// agree on it.
const char *kBs451Stamp = "20181226";

void loginDateWhenEmpty(QLineEdit *e)
{
    // The date is handed over as a function, so it is read from the session when it is asked for,
    // not fixed while the form is built.
    Entry::proposeWhenEmpty(e, [] { return PublicVar().SessionLoginDate; });
}


} // namespace

TBS451F::TBS451F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("버스광고 계약내용등록(BS451F)"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    root->addLayout(top);

    EntryGroup = new QGroupBox(S("입력"), this);
    auto *eg = new QGridLayout(EntryGroup);
    // Fields made with moves = false are those whose Enter is connected to a handler of their own
    // further down; that handler looks the code up and moves the focus itself.
    auto f = [this](const char *name, int len, bool moves = true) {
        return BusUi::lineEdit(EntryGroup, QString::fromLatin1(name), len, 0, moves);
    };
    auto ro = [&](const char *name) {
        QLineEdit *e = f(name, 0);
        e->setReadOnly(true);
        return e;
    };
    ac_year = BusUi::yearCombo(EntryGroup, "ac_year", 0);
    ac_mnth = BusUi::monthCombo(EntryGroup, "ac_mnth", 0, false);
    ac_ilno = f("ac_ilno", 4);
    ac_ilno->setEnabled(false);
    ac_clcd = f("ac_clcd", 5, false);
    ac_clnm = ro("ac_clnm");
    ac_brcd = f("ac_brcd", 3, false);
    ac_brnm = ro("ac_brnm");
    ac_ctno = f("ac_ctno", 30);
    ac_aenm = f("ac_aenm", 20, false);
    ac_sabn = f("ac_sabn", 6);
    ac_tmnm = ro("ac_tmnm");
    ac_tmcd = f("ac_tmcd", 4);
    ac_bncd = f("ac_bncd", 4);
    // The person's number and codes come from the look-up or a clicked row, never from typing, so
    // they cannot drift apart from the name.
    for (QLineEdit *e : {ac_sabn, ac_tmcd, ac_bncd})
        e->setReadOnly(true);
    ac_dhcd = f("ac_dhcd", 5, false);
    ac_dhnm = ro("ac_dhnm");
    ac_ujcd = f("ac_ujcd", 3, false);
    ac_ujnm = ro("ac_ujnm");
    ac_amnt = BusUi::moneyEdit(EntryGroup, "ac_amnt", 0);
    ac_amvt = BusUi::moneyEdit(EntryGroup, "ac_amvt", 0);
    ac_hpmt = BusUi::moneyEdit(EntryGroup, "ac_hpmt", 0);
    ac_ctdt = BusUi::dateEdit(EntryGroup, "ac_ctdt", 0);
    ac_stdt = BusUi::dateEdit(EntryGroup, "ac_stdt", 0);
    ac_endt = BusUi::dateEdit(EntryGroup, "ac_endt", 0);
    for (QLineEdit *d : {ac_ctdt, ac_stdt, ac_endt}) {
        d->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
        loginDateWhenEmpty(d);
    }
    ac_desc = f("ac_desc", 100);
    ac_hisu = f("ac_hisu", 6);
    ac_mnsu = f("ac_mnsu", 4);
    ac_ctok = ro("ac_ctok");
    // Shows the confirmation state of the picked contract; CtokBtnClick reads it to decide which
    // way to switch.
    ac_ctok->setEnabled(false);
    ac_dhmt = BusUi::moneyEdit(EntryGroup, "ac_dhmt", 0);
    ac_dhmt->setToolTip(S("대행처에 주는 금액"));
    ac_cung = ro("ac_cung");
    ac_cung->setEnabled(false);
    BusUi::hangulField(ac_ctno);
    BusUi::hangulField(ac_desc);
    CB_ctpr = new QCheckBox(S("계약기간수정"), EntryGroup);
    CB_ctpr->setObjectName("CB_ctpr");
    CB_ctpr->setToolTip(S("수정시 게첨내용의 계약기간도 같이 수정합니다"));
    // Stays off until a row is picked, since a new contract has no earlier period to carry over.
    CB_ctpr->setEnabled(false);

    auto *tilde = new QLabel(QStringLiteral("~"), EntryGroup);
    BusUi::addRow(eg, 0, 0, S("해당년월"), BusUi::row(EntryGroup, {ac_year, ac_mnth, ac_ilno, ac_ctok}));
    BusUi::addRow(eg, 0, 1, S("계약일"), ac_ctdt);
    BusUi::addRow(eg, 1, 0, S("광고주명"), BusUi::row(EntryGroup, {ac_clcd, ac_clnm}));
    BusUi::addRow(eg, 1, 1, S("계약기간"), BusUi::row(EntryGroup, {ac_stdt, tilde, ac_endt}));
    BusUi::addRow(eg, 2, 0, S("브랜드명"), BusUi::row(EntryGroup, {ac_brcd, ac_brnm}));
    BusUi::addRow(eg, 2, 1, S("월수"), BusUi::row(EntryGroup, {ac_mnsu, new QLabel(S("청구회수"), EntryGroup), ac_hisu}));
    BusUi::addRow(eg, 3, 0, S("계약내용"), ac_desc);
    BusUi::addRow(eg, 3, 1, S("실제청구회수"), BusUi::row(EntryGroup, {ac_cung, CB_ctpr}));
    BusUi::addRow(eg, 4, 0, S("업종"), BusUi::row(EntryGroup, {ac_ujcd, ac_ujnm}));
    BusUi::addRow(eg, 4, 1, S("계약금액"), ac_amnt);
    BusUi::addRow(eg, 5, 0, S("계약번호"), ac_ctno);
    BusUi::addRow(eg, 5, 1, S("부가세"), ac_amvt);
    BusUi::addRow(eg, 6, 0, S("담당자"), BusUi::row(EntryGroup, {ac_aenm, ac_sabn, ac_tmnm, ac_tmcd, ac_bncd}));
    BusUi::addRow(eg, 6, 1, S("합계"), ac_hpmt);
    BusUi::addRow(eg, 7, 0, S("재대행처"), BusUi::row(EntryGroup, {ac_dhcd, ac_dhnm}));
    BusUi::addRow(eg, 7, 1, S("수수료"), ac_dhmt);
    top->addWidget(EntryGroup, 3);

    auto *search = new QGroupBox(S("조회"), this);
    auto *sg = new QGridLayout(search);
    // The search fields carry tag 1 and the entry fields tag 0, so one group can be cleared
    // without touching the other.
    ac_clcd2 = BusUi::lineEdit(search, "ac_clcd2", 5, 1, false);
    ac_clnm2 = BusUi::lineEdit(search, "ac_clnm2", 0, 1);
    ac_brcd2 = BusUi::lineEdit(search, "ac_brcd2", 3, 1, false);
    ac_brnm2 = BusUi::lineEdit(search, "ac_brnm2", 0, 1);
    ac_clnm2->setReadOnly(true);
    ac_brnm2->setReadOnly(true);
    ac_styy = BusUi::yearCombo(search, "ac_styy", 1);
    ac_stmm = BusUi::monthCombo(search, "ac_stmm", 1, false);
    ac_enyy = BusUi::yearCombo(search, "ac_enyy", 1);
    ac_enmm = BusUi::monthCombo(search, "ac_enmm", 1, false);
    SearchBtn = new QPushButton(S("조회"), search);
    BusUi::addRow(sg, 0, 0, S("광고주명"), BusUi::row(search, {ac_clcd2, ac_clnm2}));
    BusUi::addRow(sg, 1, 0, S("브랜드"), BusUi::row(search, {ac_brcd2, ac_brnm2}));
    BusUi::addRow(sg, 2, 0, S("조회년월"),
                  BusUi::row(search, {ac_styy, ac_stmm, new QLabel(QStringLiteral("~"), search), ac_enyy, ac_enmm}));
    sg->addWidget(SearchBtn, 3, 1);
    CtokBtn = new QPushButton(S("확정"), search);
    CtokBtn->setObjectName("CtokBtn");
    CtokBtn->setToolTip(S("확정처리하면 수정,삭제가 안됩니다"));
    AdokBtn = new QPushButton(S("광고종료"), search);
    AdokBtn->setObjectName("AdokBtn");
    AdokBtn->setToolTip(S("종료처리하면 광고게재 부분에서 보이지 않습니다"));
    BillBtn = new QPushButton(S("청구등록"), search);
    BillBtn->setObjectName("BillBtn");
    BillBtn->setToolTip(S("일괄청구부분으로 넘어갑니다"));
    sg->addWidget(BusUi::row(search, {CtokBtn, AdokBtn, BillBtn}), 4, 1);
    sg->setRowStretch(5, 1);
    top->addWidget(search, 2);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    using C = TGridColumn;
    TGridColumn tick = C::tick();
    // The field names tie the grid to the rest of the form: View1CellClick, the row look-ups and
    // the deletion read values by them. The hidden columns hold codes and amounts that the entry
    // boxes need though the user does not see them, so removing one breaks the filling of its box.
    View1->setColumns({tick,
                       BusUi::hiddenColumn(C::text("TKEY", "Tkey")),
                       C::text("BS_YEAR", S("년"), 45),
                       C::text("BS_MNTH", S("월"), 30),
                       C::text("BS_ILNO", "ILNO", 40),
                       BusUi::hiddenColumn(C::text("CLCD", "CLCD")),
                       C::text("CLNM", S("광고주명"), 120),
                       BusUi::hiddenColumn(C::text("BRCD", "BRCD")),
                       C::text("BRNM", S("브랜드명"), 100),
                       C::text("DESCR", S("계약내용"), 160),
                       BusUi::hiddenColumn(C::text("BS_UJKU", "BS_UJKU")),
                       BusUi::hiddenColumn(C::text("UJCD", "UJCD")),
                       C::text("UJNM", S("업종명"), 80),
                       BusUi::hiddenColumn(C::text("CTNO", S("계약번호"))),
                       C::text("CTDT", S("계약일"), 80),
                       C::text("STDT", S("계약시작"), 80),
                       C::text("ENDT", S("계약종료"), 80),
                       C::text("CTOK", S("확정"), 35),
                       C::text("MNSU", S("월수"), 35),
                       BusUi::moneyColumn("AMNT", "계약금액"),
                       BusUi::moneyColumn("AMVT", "부가세"),
                       BusUi::moneyColumn("HPMT", "합계금액"),
                       BusUi::hiddenColumn(C::text("HISU", S("예정회수"))),
                       BusUi::hiddenColumn(C::text("SABN", "SABN")),
                       C::text("AENM", S("담당자"), 60),
                       BusUi::hiddenColumn(C::text("BNCD", "BNCD")),
                       BusUi::hiddenColumn(C::text("TMCD", "TMCD")),
                       C::text("TMNM", S("팀명"), 90),
                       BusUi::hiddenColumn(C::text("DHCD", "DHCD")),
                       BusUi::hiddenColumn(C::text("DHNM", S("재대행처"))),
                       BusUi::hiddenColumn(BusUi::moneyColumn("DHMT", "대행금액", false)),
                       C::number("CGCNT", S("청구회수"), "#,##0", 55),
                       C::text("ADOK", S("광고상태"), 55)});
    root->addWidget(View1, 1);
    // Comes after setColumns, because a stored layout can only be put on columns that exist.
    TPublicFUNC::LoadGridLayouts(this, {View1}, QString::fromLatin1(kBs451Stamp));
    TPublicFUNC::AddGridInitMenu(this, {View1}, QString::fromLatin1(kBs451Stamp));

    BusUi::onRowClick(View1, this, [this](int record) { View1CellClick(record); });
    connect(SearchBtn, &QPushButton::clicked, this, &TBS451F::SearchBtnClick);
    connect(CtokBtn, &QPushButton::clicked, this, &TBS451F::CtokBtnClick);
    connect(AdokBtn, &QPushButton::clicked, this, &TBS451F::AdokBtnClick);
    connect(BillBtn, &QPushButton::clicked, this, &TBS451F::BillBtnClick);
    // Enter in a month lists the contracts of the entry month and moves on.
    for (QComboBox *m : {ac_mnth, ac_stmm, ac_enmm})
        Keys::enter(m, Keys::thenNext(m, [this] { SearchContracts(QStringLiteral("Month")); }));
    connect(ac_clcd, &QLineEdit::returnPressed, this, &TBS451F::ac_clcdEnter);
    connect(ac_brcd, &QLineEdit::returnPressed, this, &TBS451F::ac_brcdEnter);
    connect(ac_ujcd, &QLineEdit::returnPressed, this, &TBS451F::ac_ujcdEnter);
    connect(ac_aenm, &QLineEdit::returnPressed, this, &TBS451F::ac_aenmEnter);
    connect(ac_dhcd, &QLineEdit::returnPressed, this, &TBS451F::ac_dhcdEnter);
    connect(ac_clcd2, &QLineEdit::returnPressed, this, &TBS451F::ac_clcd2Enter);
    connect(ac_brcd2, &QLineEdit::returnPressed, this, &TBS451F::ac_brcd2Enter);
    // editingFinished is not emitted by setText, so filling the amounts from a clicked row does
    // not recalculate the stored VAT and total.
    connect(ac_amnt, &QLineEdit::editingFinished, this, &TBS451F::ac_amntExit);
    connect(ac_amvt, &QLineEdit::editingFinished, this, &TBS451F::ac_amvtExit);
    // After the content the contract's dates, months, billings and amounts, then the business
    // type, the paper number and the person (whose look-ups lead on to the re-agency and the fee).
    Keys::chain({ac_desc, ac_ctdt, ac_stdt, ac_endt, ac_mnsu, ac_hisu, ac_amnt, ac_amvt, ac_hpmt}, ac_ujcd);
    Keys::enter(ac_ctno, ac_aenm);
    Keys::enter(ac_dhmt, Keys::saveButton(this));
    Entry::onEntered(ac_mnsu, [this] { ac_mnsuEnter(); });
    Entry::onEntered(ac_hisu, [this] { ac_hisuEnter(); });
    // A name typed anew must be resolved again.
    connect(ac_aenm, &QLineEdit::textEdited, this, [this] {
        // textEdited fires for the user's typing but not for setText. A look-up reply or a clicked
        // row can therefore fill the name without wiping the number and codes that go with it.
        for (QLineEdit *e : {ac_sabn, ac_tmnm, ac_tmcd, ac_bncd})
            e->clear();
    });
    setMode(S("입력"));
    // The screen opens on the contract year.
    Keys::firstFocus(this, ac_year);
}

// The grid is a child widget and is deleted later, by the base class destructor, so its layout can
// still be read here.
TBS451F::~TBS451F() { TPublicFUNC::SaveGridLayouts(this, {View1}, QString::fromLatin1(kBs451Stamp)); }

// The title of the entry box is the mode itself; no separate variable exists. The caption is thus
// part of the logic: setMode compares it and SaveContract passes it on to the save.
QString TBS451F::mode() const { return EntryGroup->title(); }

void TBS451F::setMode(const QString &m)
{
    EntryGroup->setTitle(m);
    // A picked contract keeps its year and month: the save changes that contract only.
    const bool update = m == S("수정");
    ac_year->setEnabled(!update);
    ac_mnth->setEnabled(!update);
}

// Look-up replies start with V and end in a digit equal to the number given to enterClient or
// enterBrand: 0 for the entry fields, 1 for the search fields, 3 for the re-agency. A code without
// a branch here is ignored.
void TBS451F::ReceiveMsg(const QString &code, TValueList &params)
{
    auto v = [&params](const char *n) { return params.Values(QString::fromLatin1(n)); };
    if (code == u"BTNREFRESH") {
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == u"ADD") {
        // Has to come before the focus call below: after a picked contract the year box is
        // disabled, and a disabled widget does not take the focus.
        setMode(S("입력"));
        // Without its serial number the entry no longer points at the contract picked before; the
        // other boxes keep their text as a start for the new one.
        ac_ilno->clear();
        ac_year->setFocus();
    } else if (code == u"SAVE") {
        SaveContract();
    } else if (code == u"DELETE") {
        DeleteContracts();
    } else if (code == u"PRINT") {
        PrintContract();
    } else if (code == u"EXCEL") {
        if (m_listOpen)
            TPublicFUNC::Excel_GridDown(View1, S("버스광고 계약 현황"), QString());
        else
            TfrmRs::Info(S("먼저 조회를 해 주세요."));
    } else if (code == u"CANCEL") {
        BusUi::clearTag(this, 0);
        BusUi::clearTag(this, 1);
        CB_ctpr->setChecked(false);
        // The emptied grid and the flag go together; with the flag left on, the export and the
        // print would still take the list as open.
        View1->clear();
        m_listOpen = false;
    } else if (code == u"VCLCD0") {
        ac_clcd->setText(v("CLCD"));
        ac_clnm->setText(v("CLNM"));
    } else if (code == u"VCLCD1") {
        ac_clcd2->setText(v("CLCD"));
        ac_clnm2->setText(v("CLNM"));
    } else if (code == u"VCLCD3") {
        ac_dhcd->setText(v("CLCD"));
        ac_dhnm->setText(v("CLNM"));
    } else if (code == u"VBRCD0") {
        ac_brcd->setText(v("BRCD"));
        ac_brnm->setText(v("BRNM"));
    } else if (code == u"VBRCD1") {
        ac_brcd2->setText(v("BRCD"));
        ac_brnm2->setText(v("BRNM"));
    } else if (code == u"VUJCD0") {
        ac_ujcd->setText(v("UJCD"));
        ac_ujnm->setText(v("UJNM"));
    } else if (code == u"VSANM0") {
        // Name, number, team and codes are replaced together, so no part of the previous person
        // remains.
        ac_aenm->setText(v("SANM"));
        ac_sabn->setText(v("SABN"));
        ac_tmcd->setText(v("TMCD"));
        ac_tmnm->setText(v("TMNM"));
        ac_bncd->setText(v("BNCD"));
    }
}

// Two modes are in use: "Month" lists the month in the entry boxes, "Between" the period in the
// search boxes. SearchBtnClick checks the period before it calls with "Between"; the month is
// checked here.
void TBS451F::SearchContracts(const QString &searchMode)
{
    // The contracts of the last search go first: a refused or failed one lists none.
    View1->clear();
    m_listOpen = false;
    // The entry month is read from its boxes ("3" is March); boxes that hold none list
    // nothing and say so.
    if (searchMode == u"Month" && !TypedPeriod::read(ac_year->currentText(), ac_mnth->currentText())) {
        // The focus goes to the box at fault: with 2025 and 13 the year can be read, so the month
        // gets it; with an unreadable year the year does.
        TfrmRs::Info(TypedPeriod::refusal());
        (TypedPeriod::readYear(ac_year->currentText().trimmed()) ? ac_mnth : ac_year)->setFocus();
        return;
    }
    // The flag takes the result of the search, so a failed one leaves the list closed.
    m_listOpen = TGridView::search({View1}, [&] {
        // The values of both modes are passed each time; searchMode tells the query which of them
        // count.
        QSqlQuery q = BusContract::search(searchMode, ac_year->currentText().trimmed(), ac_mnth->currentText().trimmed(),
                                          BusRules::monthBound(ac_styy->currentText(), ac_stmm->currentText()),
                                          BusRules::monthBound(ac_enyy->currentText(), ac_enmm->currentText()),
                                          ac_clcd2->text().trimmed(), ac_brcd2->text().trimmed());
        View1->loadQuery(q);
    });
}

void TBS451F::SearchBtnClick()
{
    // Both bounds read as months: "3" is March, "13" is refused.
    const QString from = BusRules::monthBound(ac_styy->currentText(), ac_stmm->currentText());
    const QString to = BusRules::monthBound(ac_enyy->currentText(), ac_enmm->currentText());
    // A refused period empties the list, so no earlier search stands for it.
    const auto refuse = [this](const QString &message) {
        // The flag is lowered here because a refused period never reaches SearchContracts, which
        // would otherwise do it.
        m_listOpen = false;
        TGridView::refuse({View1}, {message});
    };
    // A missing bound and an unreadable one get different messages, so the empty test has to come
    // before readKey.
    if (from.isEmpty())
        return refuse(S("조회 시작 년월이 없습니다."));
    if (to.isEmpty())
        return refuse(S("조회 종료 년월이 없습니다."));
    if (!TypedPeriod::readKey(from))
        return refuse(S("조회 시작 년월이 맞지 않습니다."));
    if (!TypedPeriod::readKey(to))
        return refuse(S("조회 종료 년월이 맞지 않습니다."));
    SearchContracts(QStringLiteral("Between"));
}

// Turns a list row into the contract being changed. The boxes filled here are what record(), key()
// and the print read later, so a new field of the contract needs its line here as well as in
// record().
void TBS451F::View1CellClick(int record)
{
    // A negative record means that no row was hit; the entry then stays as it is.
    if (record < 0)
        return;
    BusUi::clearTag(this, 0);
    CB_ctpr->setChecked(false);
    // Locks year and month against the user; setCurrentText below still works on the disabled
    // boxes.
    setMode(S("수정"));
    CB_ctpr->setEnabled(true);
    auto t = [&](const char *field) { return BusUi::text(View1, record, QString::fromLatin1(field)); };
    auto d = [&](const char *field) { return View1->value(record, QString::fromLatin1(field)).toDouble(); };
    ac_year->setCurrentText(t("BS_YEAR"));
    ac_mnth->setCurrentText(t("BS_MNTH"));
    ac_ilno->setText(t("BS_ILNO"));
    ac_clcd->setText(t("CLCD"));
    ac_clnm->setText(t("CLNM"));
    ac_brcd->setText(t("BRCD"));
    ac_brnm->setText(t("BRNM"));
    ac_desc->setText(t("DESCR"));
    ac_ujcd->setText(t("UJCD"));
    ac_ujnm->setText(t("UJNM"));
    ac_ctno->setText(t("CTNO"));
    ac_ctdt->setText(t("CTDT"));
    ac_stdt->setText(t("STDT"));
    ac_endt->setText(t("ENDT"));
    ac_mnsu->setText(t("MNSU"));
    ac_hisu->setText(t("HISU"));
    // Amount, VAT and total are shown as the row has them, not worked out again, so a VAT that was
    // once adjusted by hand survives.
    BusUi::setMoney(ac_amnt, d("AMNT"));
    BusUi::setMoney(ac_amvt, d("AMVT"));
    BusUi::setMoney(ac_hpmt, d("HPMT"));
    ac_aenm->setText(t("AENM"));
    ac_sabn->setText(t("SABN"));
    ac_tmcd->setText(t("TMCD"));
    ac_tmnm->setText(t("TMNM"));
    ac_bncd->setText(t("BNCD"));
    // Going through an integer turns an empty count into "0", which BillBtnClick treats as no
    // billings yet.
    ac_cung->setText(QString::number(View1->value(record, "CGCNT").toInt()));
    ac_ctok->setText(t("CTOK"));
    ac_dhcd->setText(t("DHCD"));
    ac_dhnm->setText(t("DHNM"));
    BusUi::setMoney(ac_dhmt, d("DHMT"));
}

// Collects the codes and typed values, trimmed, but not the looked-up names. The total is left out
// too: it is the sum of amount and VAT and is not handed to the save.
TBusContract TBS451F::record() const
{
    TBusContract c;
    c.year = ac_year->currentText().trimmed();
    c.mnth = ac_mnth->currentText().trimmed();
    c.ilno = ac_ilno->text().trimmed();
    c.clcd = ac_clcd->text().trimmed();
    c.brcd = ac_brcd->text().trimmed();
    c.desc = ac_desc->text().trimmed();
    c.ujcd = ac_ujcd->text().trimmed();
    c.ctno = ac_ctno->text().trimmed();
    c.ctdt = ac_ctdt->text().trimmed();
    c.stdt = ac_stdt->text().trimmed();
    c.endt = ac_endt->text().trimmed();
    c.mnsu = ac_mnsu->text().trimmed();
    c.hisu = ac_hisu->text().trimmed();
    c.amnt = BusUi::money(ac_amnt);
    c.amvt = BusUi::money(ac_amvt);
    c.dhmt = BusUi::money(ac_dhmt);
    c.sabn = ac_sabn->text().trimmed();
    c.bncd = ac_bncd->text().trimmed();
    c.tmcd = ac_tmcd->text().trimmed();
    c.dhcd = ac_dhcd->text().trimmed();
    return c;
}

// Saves the entry as a new or a changed contract, depending on the mode. On success the month is
// listed again with the contract focused and the form returns to entry mode; a refusal or failure
// leaves the boxes as they are, so the user can correct them.
void TBS451F::SaveContract()
{
    // Runs before record(), which turns the same three boxes into numbers; an amount that cannot
    // be read stops the save here.
    if (!TypedAmount::readAll({{ac_amnt, S("계약금액")}, {ac_amvt, S("부가세")}, {ac_dhmt, S("수수료")}}))
        return;
    TBusContract c = record();
    TBusContractState st;
    st.mode = mode();
    const int focused = View1->focusedRecord();
    // With no focused row the first test ends the expression, so the grid is not asked for record
    // -1 and the row counts as not confirmed.
    st.focusedRowConfirmed = focused >= 0 && BusUi::text(View1, focused, "CTOK") == u"OK";
    st.actualBillings = ac_cung->text();
    TBusOutcome r;
    try {
        r = BusContract::save(c, st, CB_ctpr->isChecked());
    } catch (const TDbError &e) {
        // A database error becomes an ordinary failed outcome, so refusals and errors take the
        // same way out below.
        r = TBusOutcome::failed(S("처리실패.\r\r") + e.message);
    }
    BusUi::showOutcome(this, r);
    if (!r.ok())
        return;
    // c.ilno is read back after the save, and the same number is used to find the row in the new
    // list.
    ac_ilno->setText(c.ilno);
    SearchContracts(QStringLiteral("Month"));
    // A filter left on the grid could hide the saved row, and locateAndFocus would then have
    // nothing to go to.
    if (View1->isFiltered())
        View1->clearFilter();
    View1->locateAndFocus({"BS_YEAR", "BS_MNTH", "BS_ILNO"}, {c.year, c.mnth, c.ilno});
    ac_ilno->clear();
    // Switches year and month on again, which the focus call at the end relies on.
    setMode(S("입력"));
    CB_ctpr->setChecked(false);
    CB_ctpr->setEnabled(false);
    ac_year->setFocus();
}

// A resolved client also becomes the proposed contract content, replacing what stood there. The
// brand comes next because its look-up needs the client code.
void TBS451F::ac_clcdEnter()
{
    if (BusUi::enterClient(this, ac_clcd, ac_clnm, 0, "A")) {
        ac_brcd->setFocus();
        ac_desc->setText(ac_clnm->text());
    }
}

void TBS451F::ac_brcdEnter()
{
    if (BusUi::enterBrand(this, ac_clcd, ac_brcd, ac_brnm, 0))
        ac_desc->setFocus();
}

void TBS451F::ac_ujcdEnter()
{
    if (BusUi::enterBusinessType(this, ac_ujcd, ac_ujnm))
        ac_ctno->setFocus();
}

// The look-up takes the five boxes by position: name, number, team name, team code and ac_bncd.
// Swapping two would put values in the wrong boxes.
void TBS451F::ac_aenmEnter()
{
    if (BusUi::enterPerson(this, {ac_aenm, ac_sabn, ac_tmnm, ac_tmcd, ac_bncd}))
        ac_dhcd->setFocus();
}

// Uses the same client look-up as the advertiser, but with "B" for "A" and reply number 3, so the
// answer lands in the re-agency boxes.
void TBS451F::ac_dhcdEnter()
{
    if (BusUi::enterClient(this, ac_dhcd, ac_dhnm, 3, "B"))
        ac_dhmt->setFocus();
}

// Unlike the entry handlers this one moves on whatever the look-up returned, so the client does
// not hold up the search.
void TBS451F::ac_clcd2Enter()
{
    BusUi::enterClient(this, ac_clcd2, ac_clnm2, 1, "A");
    THelp::focusNext(ac_clcd2);
}

void TBS451F::ac_brcd2Enter()
{
    if (BusUi::enterBrand(this, ac_clcd2, ac_brcd2, ac_brnm2, 1))
        THelp::focusNext(ac_brcd2);
}

// Replaces the VAT with the proposed one. The total is not touched here; it follows when the VAT
// box is finished.
void TBS451F::ac_amntExit() { BusUi::setMoney(ac_amvt, BusRules::proposedVat(BusUi::money(ac_amnt))); }

// An amount of 1,000,000 with a VAT of 100,000 shows 1,100,000; a VAT changed by hand is added as
// typed.
void TBS451F::ac_amvtExit() { BusUi::setMoney(ac_hpmt, BusUi::money(ac_amnt) + BusUi::money(ac_amvt)); }

// Works the months out from the start and end dates, overwriting the box. The Enter chain passes
// both dates first, so they are filled by then.
void TBS451F::ac_mnsuEnter() { ac_mnsu->setText(BusRules::monthCount(ac_stdt->text().trimmed(), ac_endt->text().trimmed())); }

// Proposes one billing for each month: 12 months give 12 billings.
void TBS451F::ac_hisuEnter() { ac_hisu->setText(ac_mnsu->text()); }

TBusKey TBS451F::key() const
{
    return {ac_year->currentText().trimmed(), ac_mnth->currentText().trimmed(), ac_ilno->text().trimmed()};
}

// Stops at the first missing part and names that one. key() trims, so a box holding only blanks
// counts as empty.
bool TBS451F::keyGiven()
{
    const TBusKey k = key();
    if (k.year.isEmpty()) {
        TfrmRs::Info(S("년도가 없습니다. 선택 해 주세요."));
        ac_year->setFocus();
        return false;
    }
    if (k.mnth.isEmpty()) {
        TfrmRs::Info(S("월이 없습니다. 선택 해 주세요."));
        ac_mnth->setFocus();
        return false;
    }
    if (k.ilno.isEmpty()) {
        TfrmRs::Info(S("일련번호가 없습니다. 왼편 Grid에서 선택 해 주세요."));
        ac_ilno->setFocus();
        return false;
    }
    return true;
}

// The order matters: the search reads year and month from the entry boxes, which the last line
// clears. The callers took k beforehand, so the row can still be found.
void TBS451F::refreshAfterFlag(const TBusKey &k)
{
    SearchContracts(QStringLiteral("Month"));
    View1->locateAndFocus({"BS_YEAR", "BS_MNTH", "BS_ILNO"}, {k.year, k.mnth, k.ilno});
    ac_ilno->clear();
    BusUi::clearTag(this, 0);
}

// Works on the ticked rows, not on the contract shown in the entry. Each goes with its billing
// count, so that the removal can take existing billings into account.
void TBS451F::DeleteContracts()
{
    QList<TBusTickedContract> ticked;
    for (int rec : View1->tickedRecords())
        ticked << TBusTickedContract{{BusUi::text(View1, rec, "BS_YEAR"), BusUi::text(View1, rec, "BS_MNTH"), BusUi::text(View1, rec, "BS_ILNO")},
                                     View1->value(rec, "CGCNT").toInt()};
    TBusOutcome r;
    try {
        r = BusContract::remove(ticked);
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(S("처리실패.\r\r") + e.message);
    }
    BusUi::showOutcome(this, r);
    // After a refusal the list is not loaded again, so the ticks stay for another try.
    if (!r.ok())
        return;
    // Must run before clearTag, as the month to list comes from the entry boxes.
    SearchContracts(QStringLiteral("Month"));
    BusUi::clearTag(this, 0);
}

// One button does both directions: a contract shown as "OK" is sent "NO", any other is sent "OK".
// Answering no to the question changes nothing in the database, but the list is still refreshed
// and the entry cleared.
void TBS451F::CtokBtnClick()
{
    // Confirming changes what may be deleted and changed: the save right of this screen.
    if (!BusUi::maySave(QStringLiteral("BS451F")))
        return TfrmRs::Info(S("해당 프로그램에 대한 사용 권한이 없습니다."));
    if (!keyGiven())
        return;
    const TBusKey k = key();
    const bool confirmed = ac_ctok->text().trimmed() == u"OK";
    const QString shown = S("현재 선택된 [") + k.shown() + S("]번");
    if (TfrmRs::Question(confirmed ? shown + S("의 확정을 취소 하시겠습니까?") : shown + S("을 확정 하시겠습니까?"))) {
        try {
            if (!TBusLoad::Set_BSDeci_stat(QStringLiteral("CTNO"), confirmed ? QStringLiteral("NO") : QStringLiteral("OK"), k.year, k.mnth,
                                           k.ilno))
                return; // the setter has shown the failure
        } catch (const TDbError &e) {
            // Returning here skips the refresh, so the contract stays in the entry after an error.
            return TfrmRs::Error(e.message);
        }
        TfrmRs::Info(confirmed ? S("취소 하였습니다.") : S("확정 하였습니다."));
    }
    refreshAfterFlag(k);
}

void TBS451F::AdokBtnClick()
{
    if (!BusUi::maySave(QStringLiteral("BS451F")))
        return TfrmRs::Info(S("해당 프로그램에 대한 사용 권한이 없습니다."));
    if (!keyGiven())
        return;
    // The advertising state is read from the list's row of the shown contract: a row the focus
    // moved to since would turn the wrong way.
    const TBusKey k = key();
    // Without an open list the row counts as not found, and the user is asked to search first.
    const int shownRow = m_listOpen ? View1->locate({"BS_YEAR", "BS_MNTH", "BS_ILNO"}, {k.year, k.mnth, k.ilno}) : -1;
    if (shownRow < 0)
        return TfrmRs::Info(S("먼저 조회를 해 주세요."));
    const bool ended = BusUi::text(View1, shownRow, "ADOK") == S("종료");
    const QString shown = S("현재 선택된 [") + k.shown() + S("]번의 ");
    if (TfrmRs::Question(ended ? shown + S("광고종료를 취소 하시겠습니까?") : shown + S("광고를 종료처리 하시겠습니까?"))) {
        // Sends the opposite of the state read from the row: an ended advertisement is resumed, a
        // running one ended.
        const TBusOutcome r = BusContract::SetAdEnded(k, !ended);
        if (r.ok()) {
            TfrmRs::Info(r.message);
        } else {
            BusUi::showOutcome(this, r);
            return;
        }
    }
    refreshAfterFlag(k);
}

// Checks the serial number alone, since a clicked row fills it together with year and month. A
// contract whose billing is confirmed is turned away before the question about existing billings
// comes up.
void TBS451F::BillBtnClick()
{
    const TBusKey k = key();
    if (k.ilno.isEmpty())
        return TfrmRs::Info(S("계약 일련번호가 없습니다. 아래 Grid에서 선택 후 Click 하세요."));
    try {
        if (TBusLoad::Get_BSDeci_stat(QStringLiteral("CGNO"), k.year, k.mnth, k.ilno))
            return TfrmRs::Info(S("해당 데이터는 청구확정되었습니다. 처리 할 수 없습니다"));
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    const QString count = ac_cung->text().trimmed();
    // "0" or an empty count goes straight on; a count of "3" asks first, because further billings
    // would be added to those three.
    if (count != u"0" && !count.isEmpty() &&
        !TfrmRs::Question(S("해당계약번호에는 청구건이 ") + count + S("건이 있습니다. ") + QStringLiteral("\n\r") + S("계속 하시겠습니까?")))
        return;
    BusUi::openBulkBilling(this, k);
}

// The panel is taken from the entry boxes, not read from the database, so changes not yet saved
// are handed to the print as well.
bool TBS451F::prepareReport(TReport &rep, QString *error) const
{
    TBusContractPanel p;
    p.found = true;
    p.clnm = ac_clnm->text();
    p.brnm = ac_brnm->text();
    p.desc = ac_desc->text();
    p.ujnm = ac_ujnm->text();
    p.ctno = ac_ctno->text();
    p.ctdt = ac_ctdt->text();
    p.stdt = ac_stdt->text();
    p.endt = ac_endt->text();
    p.mnsu = ac_mnsu->text();
    p.hisu = ac_hisu->text();
    p.amnt = BusUi::money(ac_amnt);
    p.amvt = BusUi::money(ac_amvt);
    p.aenm = ac_aenm->text();
    p.tmnm = ac_tmnm->text();
    return BusContract::preparePrint(rep, key(), p, error);
}

// Needs both an open list and a picked contract: the number alone may be left from a row whose
// list has since been emptied.
void TBS451F::PrintContract()
{
    if (!m_listOpen)
        return TfrmRs::Info(S("먼저 조회를 해 주세요."));
    if (ac_ilno->text().trimmed().isEmpty())
        return TfrmRs::Info(S("출력 할 데이터를 아래 Grid에서 선택 후 처리 하세요."));
    // The report is filled through a callback, so prepareReport hands its error text to the
    // preview instead of showing it.
    BusUi::preview(this, [this](TReport &rep, QString *error) { return prepareReport(rep, error); });
}
