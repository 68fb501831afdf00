/*
 * Manages the billing lines of a chosen banner project: pick a project, list its lines, then add,
 * change or delete lines through BannerBilling. The project search comes from the base class;
 * choosing a project clears the entry and loads its lines, and clicking a line loads it in update
 * mode. m_linesOpen records whether the line grid holds a listed project, which the Excel export
 * depends on. After a save both lists are read again and the entry returns to insert mode. Popup
 * choices come back through ReceiveMsg by slot number.
 */
#include "online/banner/ON262P.h"

#include "core/entry/Entered.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/keys/Keys.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerBilling.h"
#include "online/OnlineUi.h"
#include "online/QueryUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON262F);

using namespace OnlineUi;

namespace {

// Describes the line grid. The hidden columns matter as well: View1CellClick reads codes, rates,
// dates and bank details from them by field name, so removing one empties its entry field.
QList<TGridColumn> on262LineColumns()
{
    QList<TGridColumn> cols{TGridColumn::tick(),
                            TGridColumn::text("ILNO", "ILNO", 40),
                            TGridColumn::text("YYMM", "적용년월", 60),
                            TGridColumn::text("KUBN_NM", "정산구분", 70),
                            TGridColumn::text("CGNM", "청구처명", 100),
                            TGridColumn::text("IN_DESC", "내용", 160),
                            TGridColumn::text("MSNM", "거래처명", 100),
                            TGridColumn::text("CGST", "청구", 36),
                            TGridColumn::text("JIST", "지급", 36)};
    // The six amounts share one number format and each has a sum in the footer.
    for (auto [field, caption] : {std::pair{"CGMT", "청구금액"}, {"CGVT", "청부가세"}, {"WJMT", "정산금액"},
                                  {"WJVT", "정부가세"}, {"SUMT", "수수료액"}, {"SUVT", "수부가세"}}) {
        TGridColumn c = TGridColumn::number(field, caption, "###,###", 80);
        c.footer = TGridSummary::Sum;
        cols << c;
    }
    const std::pair<const char *, const char *> hidden[] = {
        {"DTNO", "DTNO"}, {"KUBN", "KUBN"}, {"CGCD", "CGCD"}, {"DHCD", "DHCD"}, {"DHNM", "대행처명"}, {"DHUL", "대행율"},
        {"JUBN", "증빙"}, {"MSCD", "MSCD"}, {"VTSA", "VTSA"}, {"SGKU", "SGKU"}, {"SGUL", "SGUL"}, {"JIDT", "지급일"},
        {"INDT", "입력일"}, {"CGDT", "청구일"}, {"SEQN", "SEQN"}, {"SUUL", "SUUL"}, {"SETT", "결제"}, {"BKNM", "은행명"},
        {"BKNO", "은행계좌"}, {"BKLM", "예금주"}};
    for (const auto &[field, caption] : hidden) {
        TGridColumn c = TGridColumn::text(field, caption, 60);
        c.visible = false;
        cols << c;
    }
    return cols;
}

QString on262RateText(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 12);
}

} // namespace

// Builds the project search, the entry group and the line grid in one splitter, then connects the
// keys. The kinds and grid layouts are loaded at the end, when the widgets they fill exist.
TON262F::TON262F(QWidget *parent) : TBannerProjectScreen(Banner::TProjectListKind::BillingCount, parent)
{
    setWindowTitle(QStringLiteral("배너 매출청구관리(ON262F)"));
    auto *outer = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);

    buildProjectSearch(split, QStringLiteral("청구 Count"));

    // ---- entry group
    auto *middle = new QWidget(split);
    auto *mv = new QVBoxLayout(middle);
    mv->setContentsMargins(0, 0, 0, 0);
    entry = new TBannerEntryGroup(middle);
    auto *g = new QGridLayout(entry);
    ac_ilno = edit(entry, "ac_ilno", 3);
    ac_ilno->setReadOnly(true);
    ac_bmyy = combo(entry, "ac_bmyy", {});
    ac_bmmm = combo(entry, "ac_bmmm", {});
    fillYear(ac_bmyy);
    fillMonth(ac_bmmm);
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    entryStart = ac_bmyy;
    ac_kubn = combo(entry, "ac_kubn", {});
    ac_cgcd = edit(entry, "ac_cgcd", 5);
    ac_cgnm = edit(entry, "ac_cgnm");
    ac_dhcd = edit(entry, "ac_dhcd", 5);
    ac_dhnm = edit(entry, "ac_dhnm");
    ac_dhul = edit(entry, "ac_dhul", 6);
    ac_desc = edit(entry, "ac_desc", 200);
    ac_mscd = edit(entry, "ac_mscd", 5);
    ac_msnm = edit(entry, "ac_msnm");
    ac_bknm = edit(entry, "ac_bknm", 50);
    ac_bknm->setToolTip(QStringLiteral("거래처를 선택하면 은행명,예금주,계좌번호를 불러 옵니다"));
    ac_bklm = edit(entry, "ac_bklm", 50);
    ac_bkno = edit(entry, "ac_bkno", 30);
    ac_cgmt = edit(entry, "ac_cgmt");
    ac_cgvt = edit(entry, "ac_cgvt");
    ac_cgdt = dateBox(entry, "ac_cgdt");
    ac_wjmt = edit(entry, "ac_wjmt");
    ac_wjvt = edit(entry, "ac_wjvt");
    ac_wjdt = dateBox(entry, "ac_wjdt");
    QStringList rates;
    for (int r = 9; r <= 20; ++r)
        rates << QString::number(r);
    ac_suul = combo(entry, "ac_suul", rates);
    // Starts without a rate, so RateEnter computes nothing until one is chosen.
    ac_suul->setCurrentIndex(-1);
    ac_susu = edit(entry, "ac_susu");
    ac_susu->setToolTip(QStringLiteral("정산금액에 대한 수수료 입니다"));
    ac_suvt = edit(entry, "ac_suvt");
    ac_indt = dateBox(entry, "ac_indt");
    ac_sett = combo(entry, "ac_sett", {"1.현금", "2.카드", "9."});
    ac_sett->setToolTip(QStringLiteral("정산금액이 0 이면 9가 저장됨"));
    // The names follow from the codes beside them through the client lookup, so they can't be
    // typed.
    for (QLineEdit *e : {ac_cgnm, ac_dhnm, ac_msnm})
        e->setReadOnly(true);
    ac_suul->setMaximumWidth(70);
    ac_sett->setMaximumWidth(110);
    ac_kubn->setMaximumWidth(160);
    // The amounts start at 0 and are put back to 0 after a save. The agency rate below is set up
    // separately as a decimal and starts empty.
    for (auto [e, caption] : {std::pair<QLineEdit *, const char *>{ac_cgmt, "청구금액"}, {ac_cgvt, "청부가세"},
                              {ac_wjmt, "정산금액"}, {ac_wjvt, "정부가세"}, {ac_susu, "수수료"}, {ac_suvt, "수부가세"}}) {
        amountField(e, QString::fromUtf8(caption));
        e->setMaximumWidth(130);
        setAmount(e, 0);
    }
    amountField(ac_dhul, QStringLiteral("대행율"), TypedAmount::TKind::Decimal);
    row(g, 0, "일련번호", {ac_ilno}, 0);
    row(g, 0, "년월", {ac_bmyy, ac_bmmm}, 2);
    row(g, 0, "정산구분", {ac_kubn}, 4);
    row(g, 1, "청구처명", {ac_cgcd, ac_cgnm}, 0);
    row(g, 1, "대행처명", {ac_dhcd, ac_dhnm, ac_dhul}, 2);
    row(g, 1, "내   용", {ac_desc}, 4);
    row(g, 2, "거래처", {ac_mscd, ac_msnm}, 0);
    row(g, 2, "은행명", {ac_bknm, ac_bklm}, 2);
    row(g, 2, "계좌번호", {ac_bkno}, 4);
    row(g, 3, "청구금액", {ac_cgmt}, 0);
    row(g, 3, "부가세", {ac_cgvt}, 2);
    row(g, 3, "청구일", {ac_cgdt}, 4);
    row(g, 4, "정산금액", {ac_wjmt}, 0);
    row(g, 4, "부가세", {ac_wjvt}, 2);
    row(g, 4, "지급일", {ac_wjdt}, 4);
    row(g, 5, "수수료율", {ac_suul}, 0);
    row(g, 5, "수수료", {ac_susu}, 2);
    row(g, 5, "부가세", {ac_suvt}, 4);
    row(g, 6, " 입 력 일", {ac_indt}, 0);
    row(g, 6, "결제", {ac_sett}, 2);
    mv->addWidget(entry);
    mv->addWidget(new QLabel(QStringLiteral("※정산금액이 있으면 정산관리에서 原정산,정산금액 두곳에 보여 줍니다."), middle));
    mv->addWidget(new QLabel(QStringLiteral("※정산금액 수정시 연결된 정산관리의 금액은 변경되지 않습니다.User가 직접 변경하세요"), middle));

    View1 = new TGridView(split);
    View1->setObjectName("View1");
    View1->setColumns(on262LineColumns());
    split->setStretchFactor(2, 1);

    // Ticking a line for deletion must not load it into the entry fields.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    // The project list of the typed period, then on to the next field.
    for (QComboBox *c : {ac_pryy, ac_prmm})
        onEnter(c, Keys::thenNext(c, [this] { Search_Project(); }).run);
    // The slot numbers 3, 0, 1 and 2 used in these handlers are indexes into the arrays in
    // ReceiveMsg, which puts a popup's choice into the matching fields.
    onEnter(ac_clcd, [this] { clientEnter(ac_clcd, ac_clnm, 3, QStringLiteral("A")); });
    onEnter(ac_cgcd, [this] { clientEnter(ac_cgcd, ac_cgnm, 0, QStringLiteral("A")); });
    onEnter(ac_dhcd, [this] {
        // The question comes up just for an empty code. Yes means there is no agency and skips to
        // the description; no goes on to the client lookup.
        if (ac_dhcd->text().trimmed().isEmpty() && TfrmRs::Question(QStringLiteral("매체대행이 아닙니까 ?"))) {
            ac_desc->setFocus();
            return;
        }
        clientEnter(ac_dhcd, ac_dhnm, 1, QStringLiteral("B"));
    });
    // vendorBank comes after the lookup because it moves the focus to the bank name, which has to
    // be the last move.
    onEnter(ac_mscd, [this] {
        clientEnter(ac_mscd, ac_msnm, 2, QString());
        vendorBank();
    });
    // The field is captured by value, since the loop variable is gone when the key is pressed.
    for (QLineEdit *e : {ac_cgmt, ac_wjmt, ac_susu})
        onEnter(e, [this, e] { AmountEnter(e); });
    onEnter(ac_suul, [this] { RateEnter(); });
    onEnter(ac_sett, [this] { saveButtonFocus(this); });
    // Watched for focus: eventFilter proposes the year in the two year boxes and refreshes the
    // kinds.
    for (QWidget *w : {static_cast<QWidget *>(ac_kubn), static_cast<QWidget *>(ac_bmyy), static_cast<QWidget *>(ac_pryy)})
        w->installEventFilter(this);
    // The billing date lies in the applied month: its last day is proposed on entry.
    Entry::onEntered(ac_cgdt, [this] {
        // Worked out anew on each entry, replacing what the box held: an applied month of February
        // 2024 gives the 29th. Without a readable month the box is emptied.
        const auto m = PeriodBoxes::read(ac_bmyy, ac_bmmm);
        ac_cgdt->setText(m ? TPublicFUNC::Get_Last_Date(TypedPeriod::firstDay(*m)) : QString());
        ac_cgdt->selectAll();
    });
    // The function itself is passed, not its result, and it is used for a date box that is empty.
    for (QLineEdit *e : {ac_wjdt, ac_indt})
        Entry::proposeWhenEmpty(e, OnlineUi::loginDate);
    loadKinds();
    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
    // The screen opens on the advertiser filter.
    Keys::firstFocus(this, ac_clcd);
}

// Saves the layouts of both grids, the same two that the constructor loads.
TON262F::~TON262F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

void TON262F::loadKinds()
{
    read([&] { QueryUi::reloadKinds(ac_kubn, QStringLiteral("1"), false); });
}

// Reacts to focus entering a watched box and then hands the event to the base class, so normal
// focus handling still takes place.
bool TON262F::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The cast holds because both watched objects compared here are combo boxes. A year
        // already present is kept; an empty one becomes the current year.
        if ((watched == ac_bmyy || watched == ac_pryy) && static_cast<QComboBox *>(watched)->currentText().isEmpty()) {
            static_cast<QComboBox *>(watched)->setCurrentText(QString::number(QDate::currentDate().year()));
        } else if (watched == ac_kubn) {
            // The kinds are read again on each visit, so the box shows the current list. The first
            // kind is chosen when the box is empty and the list is not.
            loadKinds();
            if (ac_kubn->currentText().isEmpty() && ac_kubn->count() > 0)
                ac_kubn->setCurrentIndex(0);
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

// Takes over the project first, because Search_Line asks for its number. The entry is cleared and
// set to insert, so a line of the previous project can't be saved as a change under the new one.
void TON262F::Select_Project(int record)
{
    takeProject(record);
    TPublicFUNC::FormClear(className(), 0);
    entry->setMode(Banner::kModeInsert);
    Search_Line();
}

// Empties the lines and marks them as not listed, so no rows stay on screen without their project
// and the export is refused.
void TON262F::projectDropped()
{
    View1->clear();
    m_linesOpen = false;
    endUpdate(entry, {0});
}

// Lists the lines of the chosen project, or falls back to projectDropped when there is none. list
// is given m_linesOpen to record the outcome.
void TON262F::Search_Line()
{
    if (!projectChosen())
        return projectDropped();
    list(View1, [&] { return BannerBilling::lines(projectNo()); }, &m_linesOpen);
}

// Loads a line for changing. The form is cleared first, as clearing it later would remove the
// loaded values.
void TON262F::View1CellClick(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    entry->setMode(Banner::kModeUpdate);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    const QString yymm = v("YYMM").toString();
    // The month comes as 2024-03: the first four characters are the year, and two characters from
    // position 5 are the month 03, past the hyphen.
    ac_bmyy->setCurrentText(yymm.left(4));
    ac_bmmm->setCurrentText(yymm.mid(5, 2));
    // Rebuilds the "code.name" text of the kind box, with the spaces taken out of the name.
    ac_kubn->setCurrentText(v("KUBN").toString() + QLatin1Char('.') + v("KUBN_NM").toString().remove(QLatin1Char(' ')));
    ac_ilno->setText(v("ILNO").toString());
    ac_cgcd->setText(v("CGCD").toString());
    ac_cgnm->setText(v("CGNM").toString());
    ac_dhcd->setText(v("DHCD").toString());
    ac_dhnm->setText(v("DHNM").toString());
    ac_dhul->setText(on262RateText(v("DHUL")));
    ac_desc->setText(v("IN_DESC").toString());
    ac_mscd->setText(v("MSCD").toString());
    ac_msnm->setText(v("MSNM").toString());
    setAmount(ac_cgmt, v("CGMT").toDouble());
    setAmount(ac_cgvt, v("CGVT").toDouble());
    setAmount(ac_wjmt, v("WJMT").toDouble());
    setAmount(ac_wjvt, v("WJVT").toDouble());
    setAmount(ac_susu, v("SUMT").toDouble());
    setAmount(ac_suvt, v("SUVT").toDouble());
    ac_wjdt->setText(v("JIDT").toString());
    ac_indt->setText(v("INDT").toString());
    ac_cgdt->setText(v("CGDT").toString());
    ac_suul->setCurrentText(on262RateText(v("SUUL")));
    const QString sett = v("SETT").toString();
    ac_sett->setCurrentText(sett == u"현금" ? QStringLiteral("1.현금")
                            : sett == u"카드" ? QStringLiteral("2.카드")
                                                           : QStringLiteral("9.  "));
    ac_bknm->setText(v("BKNM").toString());
    ac_bkno->setText(v("BKNO").toString());
    ac_bklm->setText(v("BKLM").toString());
}

// Proposes the tax for the amount just entered: billing, settlement and commission each have their
// own tax field, with commission as the remaining case. A zero amount leaves the tax field as it
// is.
void TON262F::AmountEnter(QLineEdit *field)
{
    const double a = amount(field);
    if (a != 0) {
        QLineEdit *vatField = field == ac_cgmt ? ac_cgvt : field == ac_wjmt ? ac_wjvt : ac_suvt;
        setAmount(vatField, Banner::vat(a));
    }
    THelp::focusNext(field);
}

// Works out the commission from the settlement amount and the rate, then the tax from that
// commission, so the order matters. With no settlement or no rate, amounts typed by hand are kept.
void TON262F::RateEnter()
{
    const double settle = amount(ac_wjmt);
    const QString rate = ac_suul->currentText().trimmed();
    if (settle != 0 && !rate.isEmpty()) {
        const double susu = Banner::commission(settle, rate.toDouble());
        setAmount(ac_susu, susu);
        setAmount(ac_suvt, Banner::vat(susu));
    }
    THelp::focusNext(ac_suul);
}

void TON262F::clientEnter(QLineEdit *code, QLineEdit *name, int slot, const QString &kind)
{
    // The qualified name is needed: this method hides the function of the same name, and an
    // unqualified call would look among the class's own members.
    if (OnlineUi::clientEnter(this, code, name, slot, kind))
        THelp::focusNext(code);
}

// Fetches the bank details for the vendor code. An empty code leaves the bank fields and the focus
// alone. Used both after Enter in the code and after a popup choice.
void TON262F::vendorBank()
{
    if (ac_mscd->text().trimmed().isEmpty())
        return;
    fillBank(ac_mscd->text().trimmed(), ac_bknm, ac_bkno, ac_bklm);
    ac_bknm->setFocus();
}

// Gathers the entry, saves it, then brings both lists up to date around the saved line. The number
// of the line comes back in ilno, which for a new line is not known beforehand.
void TON262F::Save_Data()
{
    TBillingEntry e;
    e.mode = entry->mode();
    e.prno = projectNo();
    e.ilno = ac_ilno->text().trimmed();
    e.year = ac_bmyy->currentText().trimmed();
    e.month = ac_bmmm->currentText().trimmed();
    e.kubnText = ac_kubn->currentText();
    e.cgcd = ac_cgcd->text().trimmed();
    e.dhcd = ac_dhcd->text().trimmed();
    e.desc = ac_desc->text();
    e.mscd = ac_mscd->text().trimmed();
    e.bknm = ac_bknm->text();
    e.bkno = ac_bkno->text();
    e.bklm = ac_bklm->text();
    // The amounts are converted inside read, and a false result ends the save here, before
    // anything is written.
    if (!read([&] {
            e.dhul = amount(ac_dhul);
            e.cgmt = amount(ac_cgmt);
            e.cgvt = amount(ac_cgvt);
            e.wjmt = amount(ac_wjmt);
            e.wjvt = amount(ac_wjvt);
            e.susu = amount(ac_susu);
            e.suvt = amount(ac_suvt);
        }))
        return;
    e.cgdt = ac_cgdt->text().trimmed();
    e.jidt = ac_wjdt->text().trimmed();
    e.indt = ac_indt->text().trimmed();
    e.suul = ac_suul->currentText().trimmed();
    e.sett = ac_sett->currentText();
    QString ilno;
    // A refused save returns with the fields and the mode untouched, ready for correction.
    if (!perform(this, [&] { return BannerBilling::save(e, &ilno, nullptr); }))
        return;
    const QString prno = e.prno;
    // The project list is reloaded first and the project marked again, then its lines are listed,
    // and the saved line is focused last, once the grid holds it.
    Search_Project();
    projects().select(Banner::shownPrno(prno));
    Search_Line();
    View1->locateAndFocus({"ILNO"}, {ilno});
    // Serial and amounts are reset while client, vendor and bank fields stay for the next line.
    // Insert mode must follow, or the next save would still count as a change.
    ac_ilno->clear();
    for (QLineEdit *a : {ac_cgmt, ac_cgvt, ac_wjmt, ac_wjvt, ac_susu, ac_suvt})
        setAmount(a, 0);
    ac_bmyy->setFocus();
    entry->setMode(Banner::kModeInsert);
}

// Takes the serials of the ticked lines; the line loaded in the entry fields plays no part. The
// lines are read again when the removal succeeded.
void TON262F::Delete_Data()
{
    QStringList ilnos;
    for (int rec : View1->tickedRecords())
        ilnos << View1->value(rec, "ILNO").toString();
    if (perform(this, [&] { return BannerBilling::remove(projectNo(), ilnos, ask); }))
        Search_Line();
}

void TON262F::PrintRequest()
{
    // The request screen opens on the project whose lines are shown, not on a number typed since.
    const Banner::TPrnoParts p = chosenProject();
    showRequestScreen(p.year, p.month, p.serial);
}

// Receives the toolbar commands and the clients chosen in popups; a code it does not know is
// ignored.
void TON262F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        // Prepares a new line without clearing the other fields, so their contents can be reused.
        ac_ilno->clear();
        ac_ilno->setReadOnly(true);
        entry->setMode(Banner::kModeInsert);
        ac_bmyy->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        Save_Data();
    } else if (code == QLatin1String("CANCEL")) {
        // Goes back to an empty screen: both lists, the typed project number with its period, and
        // the entry fields. The flag is reset along with the grid so that an export is refused.
        projects().close();
        View1->clear();
        m_linesOpen = false;
        ac_pryy->setCurrentText(QString());
        ac_prmm->setCurrentText(QString());
        ac_prno->clear();
        TPublicFUNC::FormClear(className(), 0);
        ac_prmm->setFocus();
    } else if (code == QLatin1String("DELETE")) {
        Delete_Data();
    } else if (code == QLatin1String("PRINT")) {
        PrintRequest();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_linesOpen)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("배너 매출/청구 조회현황"), QString());
        else
            TfrmRs::Info(Banner::msgNotListed());
    } else if (code.startsWith(QLatin1String("VCLCD")) && code.size() == 6) {
        // The order is fixed by the slots passed to clientEnter: 0 billing client, 1 agency, 2
        // vendor, 3 the client of the project search. Both arrays must keep the same order.
        QLineEdit *codes[] = {ac_cgcd, ac_dhcd, ac_mscd, ac_clcd};
        QLineEdit *names[] = {ac_cgnm, ac_dhnm, ac_msnm, ac_clnm};
        const int slot = code.at(5).digitValue();
        // digitValue gives -1 for a character that is no digit, so this check covers both a bad
        // code and a slot beyond the arrays.
        if (slot < 0 || slot > 3)
            return;
        codes[slot]->setText(params.Values("CLCD"));
        names[slot]->setText(params.Values("CLNM"));
        // A vendor chosen in the popup needs its bank details too, just as one confirmed with
        // Enter.
        if (slot == 2)
            vendorBank();
    }
}
