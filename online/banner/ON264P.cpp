/*
 * Enters the purchase settlements that hang on a project's billing lines. A chosen project fills
 * View3 with its billing lines; a purchase line clicked there puts its key in the locked boxes and
 * fills View1 with its purchase rows; a row clicked in View1 is copied to Group3 for change. The
 * mode of Group3 goes along with a save and tells new rows from changed ones. Fields are cleared
 * by Tag number, 2 for the chosen billing line and 0 for the entry fields, so one group can be
 * emptied while the other stays. BannerSettlement does the reading and storing.
 */
#include "online/banner/ON264P.h"

#include "core/entry/Entered.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerSettlement.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON264F);

using namespace OnlineUi;

namespace {

TGridColumn on264Amount(const char *field, const char *caption)
{
    TGridColumn c = TGridColumn::number(field, caption, "###,###", 80);
    c.footer = TGridSummary::Sum;
    return c;
}

// View3CellClick depends on these fields by name: JSGB decides whether a row can be opened, ILNO
// and DTNO identify it, YYMM is cut by position, and the hidden KUBN is joined with KUBN_NM.
QList<TGridColumn> on264LineColumns()
{
    return {TGridColumn::text("JSGB", "정산", 60),     TGridColumn::text("ILNO", "ILNO", 40),
            TGridColumn::text("DTNO", "DTNO", 36),     TGridColumn::text("YYMM", "년월", 60),
            TGridColumn::text("KUBN_NM", "정산구분", 70), TGridColumn::text("CGNM", "청구처명", 90),
            TGridColumn::text("IN_DESC", "내용", 150), TGridColumn::text("MSNM", "거래처명", 90),
            on264Amount("CGMT", "청구금액"),                on264Amount("CGVT", "청부가세"),
            on264Amount("WJMT0", "原정산"),                 on264Amount("JSMT", "정산금액"),
            on264Amount("JSVT", "정부가세"),                on264Amount("SUMT", "수수료액"),
            on264Amount("NASU", "내수"),                    TGridColumn::text("JIDT", "지급일", 80),
            TGridColumn::text("CGDT", "청구일", 80),   TGridColumn::text("CGST", "청구", 36),
            TGridColumn::text("JIST", "지급", 36),     TGridColumn::hidden("SRT"),
            TGridColumn::hidden("TKEY"),                            TGridColumn::hidden("KUBN"),
            TGridColumn::hidden("CGCD"),                            TGridColumn::hidden("DHCD"),
            TGridColumn::hidden("MSCD")};
}

// Hidden columns feed the form: View1CellClick reads the kind, payee and agency codes, the rates
// and the bank details from them, so removing one would leave its field blank on a change. The
// tick column marks rows for Delete_Data.
QList<TGridColumn> purchaseColumns()
{
    return {TGridColumn::tick(),                       TGridColumn::text("ILNO", "ILNO", 40),
            TGridColumn::text("DTNO", "DTNO", 36),     TGridColumn::text("YYMM", "적용년월", 60),
            TGridColumn::text("KUBN_NM", "정산구분", 70), TGridColumn::text("CGNM", "청구처명", 90),
            TGridColumn::text("IN_DESC", "내용", 150), TGridColumn::text("MSNM", "거래처명", 90),
            TGridColumn::text("JIST", "지급", 36),     TGridColumn::text("SETT", "결제", 40),
            on264Amount("WJMT", "정산금액"),                on264Amount("WJVT", "정부가세"),
            on264Amount("WJTT", "정산합계"),                on264Amount("SUMT", "수수료액"),
            on264Amount("SUVT", "수부가세"),                on264Amount("DHMT", "대행금액"),
            on264Amount("DHVT", "대행부가세"),              TGridColumn::text("JIDT", "지급일", 80),
            TGridColumn::text("INDT", "입력일", 80),   TGridColumn::hidden("TKEY"),
            TGridColumn::hidden("KUBN"),                            TGridColumn::hidden("MSCD"),
            TGridColumn::hidden("DHCD"),                            TGridColumn::hidden("DHNM"),
            TGridColumn::hidden("DHUL"),                            TGridColumn::hidden("SUUL"),
            TGridColumn::hidden("BKNM"),                            TGridColumn::hidden("BKNO"),
            TGridColumn::hidden("BKLM")};
}

// Null gives an empty text rather than 0. The 'g' format drops trailing zeros, so 10.00 becomes
// "10", as in the rate list, and 12.5 stays "12.5".
QString on264RateText(const QVariant &v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 12); }

} // namespace

TON264F::TON264F(QWidget *parent) : TBannerProjectScreen(Banner::TProjectListKind::PurchaseCount, parent)
{
    setWindowTitle(QStringLiteral("배너 매입정산(ON264F)"));
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);

    CB_cgjs = new QCheckBox(QStringLiteral("청구,정산 모두보기"));
    CB_cgjs->setObjectName("CB_cgjs");
    CB_cgjs->setProperty("Tag", 1);
    buildProjectSearch(split, QStringLiteral("정산내역 Count"), {CB_cgjs}, 4);
    ac_prku->setEnabled(false);

    View3 = new TGridView(split);
    View3->setObjectName("View3");
    View3->setColumns(on264LineColumns());

    auto *middle = new QWidget(split);
    auto *mv = new QVBoxLayout(middle);
    mv->setContentsMargins(0, 0, 0, 0);
    auto *chosen = new QHBoxLayout;
    ac_bmyy = combo(middle, "ac_bmyy", {}, 2);
    ac_bmmm = combo(middle, "ac_bmmm", {}, 2);
    ac_kubn = combo(middle, "ac_kubn", {}, 2);
    ac_ilno = edit(middle, "ac_ilno", 3, 2);
    ac_dtno = edit(middle, "ac_dtno", 2, 2);
    // These boxes show the billing line picked in View3. They are locked because searching, saving
    // and deleting purchase rows read their parent line from here, and a typed change would point
    // to another line.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_bmyy, ac_bmmm, ac_kubn, ac_ilno, ac_dtno})
        w->setEnabled(false);
    ac_bmyy->setMaximumWidth(80);
    ac_bmmm->setMaximumWidth(56);
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    ac_kubn->setMaximumWidth(160);
    for (auto [caption, w] : {std::pair<const char *, QWidget *>{"적용년월", ac_bmyy}, {"", ac_bmmm}, {"충전구분", ac_kubn},
                              {"일련번호", ac_ilno}, {"DataNo", ac_dtno}}) {
        if (*caption)
            chosen->addWidget(new QLabel(QString::fromUtf8(caption)));
        chosen->addWidget(w);
    }
    chosen->addStretch(1);
    mv->addLayout(chosen);
    Group3 = new TBannerEntryGroup(middle);
    auto *g = new QGridLayout(Group3);
    // Number of the purchase row itself, apart from ac_dtno, which belongs to the billing line. It
    // is blank for a new row and filled from View1 for a change.
    ac_dtno2 = edit(Group3, "ac_dtno2", 3);
    ac_dtno2->setEnabled(false);
    ac_kubn2 = combo(Group3, "ac_kubn2", {});
    ac_kubn2->setMaximumWidth(160);
    ac_desc = edit(Group3, "ac_desc", 100);
    ac_mscd = edit(Group3, "ac_mscd", 5);
    ac_msnm = edit(Group3, "ac_msnm");
    ac_bknm = edit(Group3, "ac_bknm", 50);
    ac_bknm->setToolTip(QStringLiteral("정산처를 선택하면 은행명,예금주,계좌번호를 불러 옵니다"));
    ac_bklm = edit(Group3, "ac_bklm", 50);
    ac_bkno = edit(Group3, "ac_bkno", 30);
    ac_dhcd = edit(Group3, "ac_dhcd", 5);
    ac_dhnm = edit(Group3, "ac_dhnm");
    ac_dhul = edit(Group3, "ac_dhul", 6);
    ac_dhmt = edit(Group3, "ac_dhmt");
    ac_dhvt = edit(Group3, "ac_dhvt");
    ac_wjmt = edit(Group3, "ac_wjmt");
    ac_wjvt = edit(Group3, "ac_wjvt");
    QStringList rates;
    // Offers the whole rates from 9 to 20. The selection is removed afterwards so that no rate
    // stands before the user gives one; RateEnter skips its calculation while the box is blank.
    for (int r = 9; r <= 20; ++r)
        rates << QString::number(r);
    ac_suul = combo(Group3, "ac_suul", rates);
    ac_suul->setCurrentIndex(-1);
    ac_suul->setMaximumWidth(70);
    ac_susu = edit(Group3, "ac_susu");
    ac_susu->setToolTip(QStringLiteral("정산금액에 대한 수수료 입니다"));
    ac_suvt = edit(Group3, "ac_suvt");
    ac_wjdt = dateBox(Group3, "ac_wjdt");
    ac_indt = dateBox(Group3, "ac_indt");
    ac_sett = combo(Group3, "ac_sett", {"1.현금", "2.카드", "9."});
    ac_sett->setToolTip(QStringLiteral("수수료금액이 없으며 현금불가"));
    ac_sett->setMaximumWidth(110);
    for (QLineEdit *e : {ac_msnm, ac_dhnm})
        e->setReadOnly(true);
    for (auto [e, caption] : {std::pair<QLineEdit *, const char *>{ac_dhmt, "대행금액"}, {ac_dhvt, "대행부가세"},
                              {ac_wjmt, "정산금액"}, {ac_wjvt, "정부가세"}, {ac_susu, "수수료"}, {ac_suvt, "수부가세"}}) {
        amountField(e, QString::fromUtf8(caption));
        e->setMaximumWidth(130);
    }
    amountField(ac_dhul, QStringLiteral("대행율"), TypedAmount::TKind::Decimal);
    row(g, 0, "DT No", {ac_dtno2}, 0);
    row(g, 0, "정산구분", {ac_kubn2}, 2);
    row(g, 0, "내   용", {ac_desc}, 4);
    row(g, 1, "정산처", {ac_mscd, ac_msnm}, 0);
    row(g, 1, "은행명", {ac_bknm, ac_bklm}, 2);
    row(g, 1, "계좌번호", {ac_bkno}, 4);
    row(g, 2, "대행처명", {ac_dhcd, ac_dhnm, ac_dhul}, 0);
    row(g, 2, "재대행료", {ac_dhmt}, 2);
    row(g, 2, "부가세", {ac_dhvt}, 4);
    row(g, 3, "정산금액", {ac_wjmt}, 0);
    row(g, 3, "부가세", {ac_wjvt}, 2);
    row(g, 3, "수수료율", {ac_suul}, 4);
    row(g, 4, "수수료", {ac_susu}, 0);
    row(g, 4, "부가세", {ac_suvt}, 2);
    row(g, 4, "결제", {ac_sett}, 4);
    row(g, 5, "지급일자", {ac_wjdt}, 0);
    row(g, 5, "입력일", {ac_indt}, 2);
    mv->addWidget(Group3);
    for (const char *note : {"※정산금액이 있으면 정산관리에서 原정산,정산금액 두곳에 보여 줍니다.", "※原정산은 청구시 정산금액까지 입력 한 경우 보여 집니다.",
                             "※조회시 합계금액은 매입정산부분만 입니다."})
        mv->addWidget(new QLabel(QString::fromUtf8(note), middle));

    View1 = new TGridView(split);
    View1->setObjectName("View1");
    View1->setColumns(purchaseColumns());

    connect(View3, &TGridView::cellClicked, this, [this](int rec, int) { View3CellClick(rec); });
    // A click in the tick column marks a row for deletion and must not load it, which would
    // overwrite the entry fields and switch the group to update.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    connect(CB_cgjs, &QCheckBox::toggled, this, [this] {
        if (m_linesOpen)
            Search_Line();
    });
    // Both lists and both field groups are emptied before the search, so that lines and entries of
    // the former project do not stay beside the new project list.
    auto listProjects = [this] {
        closeLists();
        TPublicFUNC::FormClear(className(), 2);
        TPublicFUNC::FormClear(className(), 0);
        Search_Project();
    };
    onEnter(ac_pryy, listProjects);
    onEnter(ac_prmm, listProjects);
    onEnter(ac_clcd, [this] {
        clientEnter(this, ac_clcd, ac_clnm, 2, QStringLiteral("A"));
        ac_pryy->setFocus();
    });
    onEnter(ac_mscd, [this] {
        clientEnter(this, ac_mscd, ac_msnm, 0, QString());
        payeeBank();
    });
    // An empty agency code is asked about first. Yes means there is no agency, and the cursor
    // skips the agency fields to the settlement amount; no goes on to the lookup. The rate gets
    // the focus once a code is present.
    onEnter(ac_dhcd, [this] {
        if (ac_dhcd->text().trimmed().isEmpty() && TfrmRs::Question(QStringLiteral("매체대행이 아닙니까 ?"))) {
            ac_wjmt->setFocus();
            return;
        }
        clientEnter(this, ac_dhcd, ac_dhnm, 1, QStringLiteral("B"));
        if (!ac_dhcd->text().trimmed().isEmpty())
            ac_dhul->setFocus();
    });
    for (QLineEdit *e : {ac_dhmt, ac_wjmt, ac_susu})
        onEnter(e, [this, e] { AmountEnter(e); });
    onEnter(ac_suul, [this] { RateEnter(); });
    onEnter(ac_sett, [this] { saveButtonFocus(this); });
    for (QWidget *w : std::initializer_list<QWidget *>{ac_pryy, ac_kubn2})
        w->installEventFilter(this);
    for (QLineEdit *e : {ac_indt, ac_wjdt})
        Entry::proposeWhenEmpty(e, OnlineUi::loginDate);
    TPublicFUNC::LoadGridLayouts(this, {View1, View2, View3});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2, View3});
    ac_clcd->setFocus();
}

TON264F::~TON264F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2, View3}); }

// Acts when the focus enters a watched box: an empty year gets the current year, and the kinds are
// loaded afresh. The event then goes to the base filter, whose answer decides whether it travels
// on.
bool TON264F::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == ac_pryy && ac_pryy->currentText().isEmpty()) {
            ac_pryy->setCurrentText(QString::number(QDate::currentDate().year()));
        } else if (watched == ac_kubn2) {
            loadKinds();
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

// clear() would lose the kind on the form, so its text is kept and put back after the reload.
// Otherwise just entering the box could change the kind of a row loaded by View1CellClick. With no
// text kept, the first item is proposed.
void TON264F::loadKinds()
{
    read([&] {
        const QString keep = ac_kubn2->currentText();
        ac_kubn2->clear();
        const QString items = TOnline::Get_ON_kubn_Result(QStringLiteral("1"));
        // Splitting an empty string gives a list with one empty item, so an empty answer is not
        // split.
        if (!items.isEmpty())
            ac_kubn2->addItems(items.split(QLatin1Char('\r')));
        if (!keep.isEmpty())
            ac_kubn2->setCurrentText(keep);
        else if (ac_kubn2->count() > 0)
            ac_kubn2->setCurrentIndex(0);
    });
}

// m_linesOpen speaks for View3. View1 has no flag of its own, since its rows depend on a line
// picked there.
void TON264F::closeLists()
{
    View3->clear();
    View1->clear();
    m_linesOpen = false;
}

// ac_prku is set after the clearing, so that P is what remains. Lines are listed once
// Get_prno_stat confirms the project, and View1 is emptied because no billing line of this project
// has been picked yet.
void TON264F::Select_Project(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    TPublicFUNC::FormClear(className(), 2);
    ac_prku->setText(QStringLiteral("P"));
    takeProject(record);
    read([&] {
        if (!TOnline::Get_prno_stat(projectNo())) {
            TfrmRs::Info(QStringLiteral("Project No가 해당 DataBase에 없습니다"));
            return;
        }
        Search_Line();
        View1->clear();
    });
}

// Group 2 is cleared outright, while the entry fields of group 0 are left to endUpdate.
void TON264F::projectDropped()
{
    closeLists();
    // The billing line picked in the old project's list goes in any mode.
    TPublicFUNC::FormClear(className(), 2);
    endUpdate(Group3, {0});
}

void TON264F::typedProjectMissing() { TfrmRs::Info(QStringLiteral("Project No가 해당 DataBase에 없습니다")); }

void TON264F::Search_Line()
{
    list(View3, [&] { return BannerSettlement::billingLines(projectNo(), CB_cgjs->isChecked()); }, &m_linesOpen);
}

// Lists the rows under one billing line, found by project and serial number, so ac_ilno must be
// filled before the call.
void TON264F::Search_Purchase()
{
    list(View1, [&] { return BannerSettlement::purchaseRows(projectNo(), ac_ilno->text()); });
}

// Both field groups and View1 are emptied before the kind of row is tested. A click on an advance
// or provisional row therefore leaves no key of the line picked before.
void TON264F::View3CellClick(int record)
{
    TPublicFUNC::FormClear(className(), 2);
    TPublicFUNC::FormClear(className(), 0);
    View1->clear();
    // Advance and provisional rows are shown for the net only; purchase rows hang on billing lines.
    if (View3->value(record, "JSGB").toString() != QStringLiteral("매입정산"))
        return;
    // YYMM is cut by position around one separator: 2024-03 gives 2024 and 03. The kind is shown
    // as code, dot and name, the same form View1CellClick gives ac_kubn2.
    const QString yymm = View3->value(record, "YYMM").toString();
    ac_ilno->setText(View3->value(record, "ILNO").toString());
    ac_dtno->setText(View3->value(record, "DTNO").toString());
    ac_bmyy->setCurrentText(yymm.left(4));
    ac_bmmm->setCurrentText(yymm.mid(5, 2));
    ac_kubn->setCurrentText(View3->value(record, "KUBN").toString() + QLatin1Char('.') + View3->value(record, "KUBN_NM").toString());
    // Insert is the starting mode for a freshly picked line; clicking one of its purchase rows
    // switches to update.
    Group3->setMode(Banner::kModeInsert);
    Search_Purchase();
}

// Clears and fills the entry fields but leaves group 2 alone, because Save_Data still sends the
// number and period of the billing line. Some names differ between grid and form: SUMT goes to
// ac_susu and JIDT to ac_wjdt.
void TON264F::View1CellClick(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    Group3->setMode(Banner::kModeUpdate);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    ac_dtno2->setText(v("DTNO").toString());
    ac_kubn2->setCurrentText(v("KUBN").toString() + QLatin1Char('.') + v("KUBN_NM").toString());
    ac_desc->setText(v("IN_DESC").toString());
    ac_mscd->setText(v("MSCD").toString());
    ac_msnm->setText(v("MSNM").toString());
    ac_dhcd->setText(v("DHCD").toString());
    ac_dhnm->setText(v("DHNM").toString());
    ac_dhul->setText(on264RateText(v("DHUL")));
    setAmount(ac_dhmt, v("DHMT").toDouble());
    setAmount(ac_dhvt, v("DHVT").toDouble());
    setAmount(ac_wjmt, v("WJMT").toDouble());
    setAmount(ac_wjvt, v("WJVT").toDouble());
    ac_suul->setCurrentText(on264RateText(v("SUUL")));
    setAmount(ac_susu, v("SUMT").toDouble());
    setAmount(ac_suvt, v("SUVT").toDouble());
    ac_wjdt->setText(v("JIDT").toString());
    ac_indt->setText(v("INDT").toString());
    ac_bknm->setText(v("BKNM").toString());
    ac_bkno->setText(v("BKNO").toString());
    ac_bklm->setText(v("BKLM").toString());
    const QString sett = v("SETT").toString();
    ac_sett->setCurrentText(sett == u"현금" ? QStringLiteral("1.현금") : sett == u"카드" ? QStringLiteral("2.카드") : QStringLiteral("9.  "));
}

// Proposes the VAT for the amount just entered, writing over what the VAT box held. This happens
// on Enter in the amount, so a VAT corrected afterwards stays until Enter is pressed there again.
// A zero amount leaves the VAT box as it is.
void TON264F::AmountEnter(QLineEdit *field)
{
    const double a = amount(field);
    if (a != 0) {
        QLineEdit *vatField = field == ac_dhmt ? ac_dhvt : field == ac_wjmt ? ac_wjvt : ac_suvt;
        setAmount(vatField, Banner::vat(a));
    }
    THelp::focusNext(field);
}

// Works out the commission from settlement amount and rate, then the VAT from that commission.
// With a zero settlement or a blank rate it just moves on. A rate such as "10%" does not convert
// to a number: the message appears, nothing is written and the cursor stays.
void TON264F::RateEnter()
{
    const double settle = amount(ac_wjmt);
    const QString rate = ac_suul->currentText().trimmed();
    bool numeric = false;
    const double r = rate.toDouble(&numeric);
    if (settle != 0 && !rate.isEmpty()) {
        if (!numeric) {
            TfrmRs::Info(QStringLiteral("'") + rate + QStringLiteral("' is not a valid floating point value"));
            return;
        }
        const double susu = Banner::commission(settle, r);
        setAmount(ac_susu, susu);
        setAmount(ac_suvt, Banner::vat(susu));
    }
    THelp::focusNext(ac_suul);
}

// Runs after Enter in the payee code and after a lookup answers with VCLCD0, so both ways of
// choosing a payee fill the bank fields.
void TON264F::payeeBank()
{
    fillBank(ac_mscd->text().trimmed(), ac_bknm, ac_bkno, ac_bklm);
    ac_bknm->setFocus();
}

// Gathers the form into one entry, saves it, then rebuilds both lists around the saved row. ilno
// and dtno name the billing line, dtno2 the purchase row. If the save is refused, the method
// returns before touching the form, and the input stays.
void TON264F::Save_Data()
{
    TPurchaseEntry e;
    e.mode = Group3->mode();
    e.prno = projectNo();
    e.ilno = ac_ilno->text().trimmed();
    e.dtno = ac_dtno->text().trimmed();
    e.dtno2 = ac_dtno2->text().trimmed();
    e.year = ac_bmyy->currentText().trimmed();
    e.month = ac_bmmm->currentText().trimmed();
    e.kubnText = ac_kubn2->currentText();
    e.desc = ac_desc->text();
    e.mscd = ac_mscd->text().trimmed();
    e.bknm = ac_bknm->text();
    e.bkno = ac_bkno->text();
    e.bklm = ac_bklm->text();
    e.dhcd = ac_dhcd->text().trimmed();
    // The amounts are converted inside read, so a failure there ends the save before anything is
    // sent.
    if (!read([&] {
            e.dhul = amount(ac_dhul);
            e.dhmt = amount(ac_dhmt);
            e.dhvt = amount(ac_dhvt);
            e.wjmt = amount(ac_wjmt);
            e.wjvt = amount(ac_wjvt);
            e.susu = amount(ac_susu);
            e.suvt = amount(ac_suvt);
        }))
        return;
    e.suul = ac_suul->currentText().trimmed();
    e.jidt = ac_wjdt->text().trimmed();
    e.indt = ac_indt->text().trimmed();
    e.sett = ac_sett->currentText();
    QString dtno;
    if (!perform(this, [&] { return BannerSettlement::save(e, &dtno); }))
        return;
    // A filter could hide the row just saved, and the search for it below would then miss it.
    if (View1->isFiltered())
        View1->clearFilter();
    Search_Line();
    // The billing line is looked up with DTNO "00", while the purchase row is found by the number
    // that save wrote to dtno, since a new row's number is not on the form.
    View3->locateAndFocus({"ILNO", "DTNO"}, {e.ilno, QStringLiteral("00")});
    Search_Purchase();
    View1->locateAndFocus({"ILNO", "DTNO"}, {e.ilno, dtno});
    // Just the row number and the settlement amounts are cleared; payee, bank and kind stay for a
    // following row. Insert mode keeps the next save from changing the row just stored.
    ac_dtno2->clear();
    setAmount(ac_wjmt, 0);
    setAmount(ac_wjvt, 0);
    Group3->setMode(Banner::kModeInsert);
    ac_kubn2->setFocus();
}

// Collects the DTNO of the ticked rows and removes them under the billing line in the locked
// boxes. With no ticks the list goes to remove empty. Both grids are reloaded because the billing
// lines show settlement amounts too.
void TON264F::Delete_Data()
{
    QStringList dtnos;
    for (int rec : View1->tickedRecords())
        dtnos << View1->value(rec, "DTNO").toString();
    const QString yymm = TypedPeriod::keyOf(PeriodBoxes::text(ac_bmyy), PeriodBoxes::text(ac_bmmm));
    if (!perform(this, [&] { return BannerSettlement::remove(projectNo(), ac_ilno->text().trimmed(), yymm, dtnos, ask); }))
        return;
    Search_Line();
    Search_Purchase();
}

void TON264F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        // The other fields keep their content, so a loaded row can serve as the pattern for a new
        // one; the blank number parts it from the old row.
        Group3->setMode(Banner::kModeInsert);
        ac_dtno2->clear();
        ac_kubn2->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        Save_Data();
    } else if (code == QLatin1String("CANCEL")) {
        // P is written after the loop, because clearing the field groups first would otherwise
        // wipe it again.
        for (int tag : {0, 1, 2})
            TPublicFUNC::FormClear(className(), tag);
        ac_prku->setText(QStringLiteral("P"));
        closeLists();
        projects().close();
        ac_pryy->setFocus();
    } else if (code == QLatin1String("DELETE")) {
        Delete_Data();
    } else if (code == QLatin1String("PRINT")) {
        showRequestScreen(ac_pryy->currentText().trimmed(), ac_prmm->currentText().trimmed(), ac_prno->text().trimmed());
    } else if (code == QLatin1String("EXCEL")) {
        if (m_linesOpen)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("배너 매출/청구 조회현황"), QString());
        else
            TfrmRs::Info(Banner::msgNotListed());
    } else if (code == QLatin1String("VCLCD0")) {
        // The last digit of the message is the slot given to clientEnter: 0 for the payee, 1 for
        // the agency, 2 for the client of the project search. Changing a slot there means changing
        // its branch here.
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
        payeeBank();
    } else if (code == QLatin1String("VCLCD1")) {
        ac_dhcd->setText(params.Values("CLCD"));
        ac_dhnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD2")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    }
}
