/*
 * Keeps the bus postings of one contract: a contract picked in the search list fills the panel and
 * View2, and a picked posting fills the entry fields for change. Codes for company, position, area
 * and trade are typed or fetched from look-up windows, whose answers come back through ReceiveMsg.
 * A save hands BusPosting the mode, the entered values and m_picked, the identity of the row as it
 * was picked. View2 is then read again so it shows what the database holds. The contract can also
 * be passed to a bulk posting screen through the shared PublicVar slots.
 */
#include "bus/BS454P.h"
#include "core/entry/TypedAmount.h"
#include "bus/BusEntry.h"

#include "bus/BusContract.h"
#include "bus/BusPrint.h"
#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS454F);

TBS454F::TBS454F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("버스게재등록(BS454F)"));
    auto *root = new QHBoxLayout(this);

    using C = TGridColumn;
    // Fills the inherited search part of the form in one assignment; box and View1 are not
    // available before it.
    static_cast<BusUi::TContractSearch &>(*this) = BusUi::contractSearch(this, {BusUi::hiddenColumn(C::text("TKEY", "TKEY")), C::text("BS_YEAR", S("년"), 40),
                       C::text("BS_MNTH", S("월"), 30), C::text("BS_ILNO", "ILNO", 36), C::text("DESCR", S("계약내용"), 150),
                       C::number("CNT", S("게재"), "#,##0", 40), C::text("CGOK", S("확정"), 35)});
    root->addWidget(box, 2);

    auto *right = new QVBoxLayout;
    panel = BusUi::contractPanel(this, S("계약내용"));
    right->addWidget(panel.box);

    Group1 = new QGroupBox(S("입력"), this);
    auto *g = new QGridLayout(Group1);
    // The last argument is false for the four code fields, whose Enter is connected below to a
    // look-up instead of just moving on.
    auto f = [this](const char *n, int len, int tag, bool moves = true) {
        return BusUi::lineEdit(Group1, QString::fromLatin1(n), len, tag, moves);
    };
    ac_mscd = f("ac_mscd", 5, 1, false);
    ac_msnm = f("ac_msnm", 0, 1);
    ac_nsno = f("ac_nsno", 20, 0);
    ac_ilno = f("ac_ilno", 5, 0);
    ac_bs01 = f("ac_bs01", 20, 1);
    ac_bs02 = f("ac_bs02", 10, 1);
    ac_sbno = f("ac_sbno", 10, 0);
    ac_stdt = BusUi::dateEdit(Group1, "ac_stdt", 0);
    ac_endt = BusUi::dateEdit(Group1, "ac_endt", 0);
    ac_posi = f("ac_posi", 3, 1, false);
    ac_ponm = f("ac_ponm", 0, 1);
    ac_area = f("ac_area", 3, 1, false);
    ac_arnm = f("ac_arnm", 0, 1);
    ac_work = f("ac_work", 3, 1, false);
    ac_wknm = f("ac_wknm", 0, 1);
    ac_adve = f("ac_adve", 50, 1);
    ac_amnt = BusUi::moneyEdit(Group1, "ac_amnt", 1);
    // These are filled by look-up answers or from a picked row. The names must match their codes,
    // and the serial number ac_ilno identifies an existing posting, so none is typed.
    for (QLineEdit *e : {ac_msnm, ac_ilno, ac_bs02, ac_ponm, ac_arnm, ac_wknm})
        e->setReadOnly(true);
    for (QLineEdit *d : {ac_stdt, ac_endt})
        d->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    BusUi::hangulField(ac_adve);
    BusUi::addRow(g, 0, 0, S("운수회사"), BusUi::row(Group1, {ac_mscd, ac_msnm}));
    BusUi::addRow(g, 0, 1, S("노선번호"), BusUi::row(Group1, {ac_nsno, new QLabel(S("SUB"), Group1), ac_sbno}));
    BusUi::addRow(g, 0, 2, S("일련번호"), ac_ilno);
    BusUi::addRow(g, 1, 0, S("버스번호"), BusUi::row(Group1, {ac_bs02, ac_bs01}));
    BusUi::addRow(g, 1, 1, S("게첨기간"), BusUi::row(Group1, {ac_stdt, new QLabel(QStringLiteral("~"), Group1), ac_endt}));
    BusUi::addRow(g, 1, 2, S("위치"), BusUi::row(Group1, {ac_posi, ac_ponm}));
    BusUi::addRow(g, 2, 0, S("지역"), BusUi::row(Group1, {ac_area, ac_arnm}));
    BusUi::addRow(g, 2, 1, S("업종"), BusUi::row(Group1, {ac_work, ac_wknm}));
    BusUi::addRow(g, 2, 2, S("광고비"), ac_amnt);
    BusUi::addRow(g, 3, 0, S("광고물"), ac_adve, 3);
    nsnoBtn = new QPushButton(S("일괄등록"), Group1);
    g->addWidget(nsnoBtn, 3, 5);
    right->addWidget(Group1);

    View2 = new TGridView(this);
    View2->setObjectName("View2");
    TGridColumn ilno = C::text("ILNO", "ILNO", 45);
    ilno.footer = TGridSummary::Count;
    // Codes are hidden beside their visible names but cannot be dropped: View2CellClick,
    // DeleteLines and prepareReport read MSCD, CTNO, AREA, WORK and POSI by field name.
    View2->setColumns({C::tick(), BusUi::hiddenColumn(C::text("TKEY", "TKEY")), BusUi::hiddenColumn(C::text("MSCD", "MSCD")),
                       C::text("MSNM", S("운수회사"), 90), BusUi::hiddenColumn(C::text("CTNO", S("계약번호"))), ilno,
                       C::text("NSNO", S("노선번호"), 60), C::text("SBNO", "SBNO", 36), C::text("BS01", S("버스번호"), 60),
                       C::text("STDT", S("게첨시작"), 80), C::text("ENDT", S("게첨종료"), 80),
                       BusUi::hiddenColumn(C::text("AREA", "AREA")), C::text("ARNM", S("지역"), 60),
                       BusUi::hiddenColumn(C::text("WORK", "WORK")), C::text("WKNM", S("업종"), 60),
                       BusUi::hiddenColumn(C::text("POSI", "POSI")), C::text("PONM", S("위치"), 60),
                       C::text("ADVE", S("광고물"), 120), C::text("BSKU", S("운행구분"), 60),
                       BusUi::moneyColumn("AMNT", "광고비")});
    right->addWidget(View2, 1);
    root->addLayout(right, 5);

    // Restored on creation; this screen never stores its layouts.
    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});

    connect(SearchBtn, &QPushButton::clicked, this, &TBS454F::SearchContracts);
    connect(nsnoBtn, &QPushButton::clicked, this, &TBS454F::nsnoBtnClick);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    BusUi::onRowClick(View2, this, [this](int record) { View2CellClick(record); });
    connect(ac_mscd, &QLineEdit::returnPressed, this, &TBS454F::ac_mscdEnter);
    connect(ac_posi, &QLineEdit::returnPressed, this, &TBS454F::ac_posiEnter);
    connect(ac_area, &QLineEdit::returnPressed, this, &TBS454F::ac_areaEnter);
    connect(ac_work, &QLineEdit::returnPressed, this, &TBS454F::ac_workEnter);
    Keys::enter(ac_amnt, Keys::saveButton(this));
    setMode(S("입력"));
    ac_styy->setFocus();
}

// The group title doubles as the state. BusPosting::save receives this text, so the wording is
// more than a caption.
QString TBS454F::mode() const { return Group1->title(); }
void TBS454F::setMode(const QString &m) { Group1->setTitle(m); }

// Collects the codes without their names, which are for display. The amount is taken through
// BusUi::money, so SaveLine checks the field with readAll beforehand.
TBusPosting TBS454F::entry() const
{
    TBusPosting p;
    p.mscd = ac_mscd->text().trimmed();
    p.ilno = ac_ilno->text().trimmed();
    p.nsno = ac_nsno->text().trimmed();
    p.sbno = ac_sbno->text().trimmed();
    p.bs01 = ac_bs01->text().trimmed();
    p.stdt = ac_stdt->text().trimmed();
    p.endt = ac_endt->text().trimmed();
    p.area = ac_area->text().trimmed();
    p.work = ac_work->text().trimmed();
    p.posi = ac_posi->text().trimmed();
    p.adve = ac_adve->text().trimmed();
    p.amnt = BusUi::money(ac_amnt);
    return p;
}

// Three kinds of message are tried in turn: an advertiser answer, a toolbar step, then a look-up
// answer. Each of the first two ends the handling when it recognises the code.
void TBS454F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (advertiserAnswer(code, params))
        return;
    auto v = [&params](const char *n) { return params.Values(QString::fromLatin1(n)); };
    BusEntry::TToolbar steps;
    // The other fields keep their values, so a picked posting can be used as the pattern for a new
    // one.
    steps.add = [this] {
        setMode(S("입력"));
        ac_ilno->clear();
    };
    steps.save = [this] { SaveLine(); };
    steps.cancel = [this] { BusEntry::cancelContract(this, View2, &m_linesOpen); };
    steps.remove = [this] { DeleteLines(); };
    steps.print = [this] { PrintLines(); };
    steps.excel = [this] { ExcelLines(); };
    if (BusEntry::receiveToolbar(this, code, steps))
        return;
    // One answer fills company, route and bus together, so the three agree with each other.
    if (code == u"VNSNO0") {
        ac_mscd->setText(v("MSCD"));
        ac_msnm->setText(v("MSNM"));
        ac_nsno->setText(v("NSNO"));
        ac_bs01->setText(v("BSNO"));
        ac_bs02->setText(v("BS02"));
        ac_sbno->setText(v("SBNO"));
    } else if (code == u"VPOCD0") {
        ac_posi->setText(v("POCD"));
        ac_ponm->setText(v("PONM"));
    } else if (code == u"VARCD0") {
        ac_area->setText(v("ARCD"));
        ac_arnm->setText(v("ARNM"));
    } else if (code == u"VUJCD0") {
        ac_work->setText(v("UJCD"));
        ac_wknm->setText(v("UJNM"));
    }
}

void TBS454F::SearchContracts() { loadContracts(&BusPosting::contracts); }

// A refused pick leaves at once, before the lines are touched. Otherwise the panel already holds
// the new key when OpenLines reads it.
void TBS454F::View1CellClick(int record)
{
    if (!BusUi::pickContract(this, panel, View1, record, {Group1, {View2}, &m_linesOpen}))
        return;
    TGridView::search({View2}, [this] { OpenLines(); });
}

// Uses the panel's key as one text, the same form that SaveLine compares with CTNO. Errors are
// left to the caller, and the flag is set once the load has succeeded.
void TBS454F::OpenLines()
{
    QSqlQuery q = BusPosting::lines(panel.key().text());
    View2->loadQuery(q);
    m_linesOpen = true;
}

// Shows the row in the fields and switches to change mode. Codes and names are both taken from the
// row, so no look-up is needed.
void TBS454F::View2CellClick(int record)
{
    if (record < 0)
        return;
    setMode(S("수정"));
    ac_adve->clear();
    BusUi::setMoney(ac_amnt, 0);
    auto t = [&](const char *field) { return BusUi::text(View2, record, QString::fromLatin1(field)); };
    ac_mscd->setText(t("MSCD"));
    ac_msnm->setText(t("MSNM"));
    ac_nsno->setText(t("NSNO"));
    ac_sbno->setText(t("SBNO"));
    ac_ilno->setText(t("ILNO"));
    ac_bs01->setText(t("BS01"));
    ac_stdt->setText(t("STDT"));
    ac_endt->setText(t("ENDT"));
    ac_area->setText(t("AREA"));
    ac_arnm->setText(t("ARNM"));
    ac_work->setText(t("WORK"));
    ac_wknm->setText(t("WKNM"));
    ac_posi->setText(t("POSI"));
    ac_ponm->setText(t("PONM"));
    ac_adve->setText(t("ADVE"));
    BusUi::setMoney(ac_amnt, View2->value(record, "AMNT").toDouble());
    // Remembers company, serial and position as stored. The user may then overwrite company or
    // position, and the save still receives the values that identify the original row.
    m_picked = {t("MSCD"), t("ILNO"), t("POSI")};
}

// A refused save leaves the fields and mode untouched for correction. After a successful one just
// the serial is cleared, so the remaining values can be reused for the next bus.
void TBS454F::SaveLine()
{
    if (!TypedAmount::readAll({{ac_amnt, S("광고비")}}))
        return;
    const TBusKey k = panel.key();
    // Passed to the save by reference capture and read again for relocating, so a serial that save
    // puts there is the one searched for.
    TBusPosting p = entry();
    if (!BusEntry::saved(this, [&] { return BusPosting::save(k, mode(), p, m_picked); }))
        return;
    // The posting is already stored here, so an error concerns the re-reading of the list and not
    // the save.
    try {
        OpenLines();
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    // The serial is searched together with company and contract, the same three values that
    // DeleteLines uses to name a posting.
    BusEntry::relocate(View2, {"MSCD", "CTNO", "ILNO"}, {p.mscd, k.text(), p.ilno});
    ac_ilno->clear();
    ac_mscd->setFocus();
    setMode(S("입력"));
}

void TBS454F::DeleteLines()
{
    QList<TBusTickedPosting> ticked;
    // The list is gathered before anything is removed, because OpenLines replaces the rows and
    // their ticks.
    for (int rec : View2->tickedRecords())
        ticked.push_back({BusUi::text(View2, rec, "MSCD"), BusUi::text(View2, rec, "CTNO"), BusUi::text(View2, rec, "ILNO")});
    // The contract shown in the panel decides, as the database holds it; the list's focus
    // may have moved on without loading another.
    try {
        const TBusOutcome r = BusPosting::remove(panel.key(), ticked);
        BusUi::showOutcome(this, r);
        if (!r.ok())
            return;
        OpenLines();
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    // Shows the whole remaining list, which a filter could otherwise make look empty.
    if (View2->isFiltered())
        View2->clearFilter();
    setMode(S("입력"));
}

bool TBS454F::prepareReport(TReport &rep, QString *error)
{
    // The order must follow BusPosting::printFields(), since values are matched to print fields by
    // position; hidden columns are included.
    const QStringList sources = {"TKEY", "MSCD", "MSNM", "CTNO", "ILNO", "NSNO", "SBNO", "BS01", "STDT", "ENDT",
                                 "AREA", "ARNM", "WORK", "WKNM", "POSI", "PONM", "ADVE", "BSKU", "AMNT"};
    TReportDataSet data(BusPosting::printFields());
    BusEntry::addShownRows(data, View2, sources);
    return BusPrint::prepareContractSheet(rep, "BS454FR", S("계약별 게첨현황"), panel.key(), panel.values(), std::move(data), error);
}

void TBS454F::PrintLines()
{
    if (!m_linesOpen)
        return TfrmRs::Info(S("먼저 조회를 한신 후 Click해 주세요.!!"));
    // Keeps the user from changing the rows while the preview uses them. Enabling again is handed
    // to preview as its closing step, so it is not repeated here.
    View2->setEnabled(false);
    if (!BusUi::preview(this, [this](TReport &rep, QString *error) { return prepareReport(rep, error); },
                        [this] { View2->setEnabled(true); }))
        return;
    // Returns to the first record as shown, going through recordAt because sorting or a filter can
    // put another record on top.
    if (View2->recordCount() > 0)
        View2->setFocusedRecord(View2->recordAt(0));
}

void TBS454F::ExcelLines()
{
    BusEntry::exportAsked(View2, S("현재 조회되어 있는 게재Data를 Excel로 내리시겠습니까?"), S("게재등록 현황"));
}

// Opens the bulk posting screen for the contract in the panel. Without a serial there is no
// contract to hand over and nothing is changed.
void TBS454F::nsnoBtnClick()
{
    const TBusKey k = panel.key();
    if (k.ilno.isEmpty())
        return TfrmRs::Info(S("계약 일련번호가 없습니다. 아래 Grid에서 선택 후 Click 하세요."));
    TPublicVar &pv = PublicVar();
    // Slots 1 to 3 carry the contract in the order year, month, serial, which TBS452F also reads;
    // 4 and 5 add the company. They are filled before the form is shown because a form may read
    // them while it is being built.
    pv.CodeRet[1] = k.year;
    pv.CodeRet[2] = k.mnth;
    pv.CodeRet[3] = k.ilno;
    pv.CodeRet[4] = ac_mscd->text().trimmed();
    pv.CodeRet[5] = ac_msnm->text().trimmed();
    TFormClass cls;
    try {
        cls = registeredClass(QStringLiteral("TBS460F"));
    } catch (const EClassNotFound &) {
        return; // the bulk posting screen is not part of this program yet
    }
    TfrmMain *main = TfrmMain::instance();
    // With a main window the form opens in its panel and tab; without one it is shown on its own.
    if (main)
        TLoad::GetObj().ShowForm(main->MainPanel, main->MainTab, cls, 0);
    else
        TLoad::GetObj().ShowForm(cls);
    if (main && main->MainTab->count() > 0) {
        // Emptied first so that values of an earlier message do not travel with this one.
        Params.Clear();
        // Asks the form now active to put up its own toolbar buttons, as TBS452F does on this
        // code.
        Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNREFRESH"));
        SendMsgTo(main->activeClassName());
    } else {
        // No tab can be addressed, so the six button states held by TMbtn are applied from here.
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    }
}

void TBS454F::ac_mscdEnter()
{
    // The bus look-up opens every time, preset with the typed company.
    BusUi::openPopup("TSRBSnsnoF", className(), 0, ac_mscd->text().trimmed());
    // Moves on to the start date when a company name is present; otherwise the focus is not moved
    // from here.
    if (!ac_msnm->text().isEmpty())
        ac_stdt->setFocus();
}

// An empty code opens the look-up, whose answer ReceiveMsg takes as VPOCD0; a typed code has its
// name read directly. The focus moves on in both cases.
void TBS454F::ac_posiEnter()
{
    const QString code = ac_posi->text().trimmed();
    if (code.isEmpty())
        BusUi::openPopup("TSRBSpocdF", className(), 0);
    else
        ac_ponm->setText(TBusLoad::Get_BSponm(code));
    ac_area->setFocus();
}

// Works like the position field, with the answer arriving as VARCD0, and passes the focus to the
// advertisement text.
void TBS454F::ac_areaEnter()
{
    const QString code = ac_area->text().trimmed();
    if (code.isEmpty())
        BusUi::openPopup("TSRBSarcdF", className(), 0);
    else
        ac_arnm->setText(TBusLoad::Get_BSarnm(code));
    ac_adve->setFocus();
}

// The trade answer arrives as VUJCD0. The focus then goes to the amount, where Enter leads to the
// save button.
void TBS454F::ac_workEnter()
{
    const QString code = ac_work->text().trimmed();
    if (code.isEmpty())
        BusUi::openPopup("TSRBSujcdF", className(), 0);
    else
        ac_wknm->setText(TBusLoad::Get_BSujnm(code));
    ac_amnt->setFocus();
}
