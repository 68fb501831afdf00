/*
 * Runs the entry screen for keyword deposits and payments: entry boxes on top, a search bar below
 * them and a grid of stored entries. A click on a row copies it into the boxes and switches the
 * group to update mode; a save gathers the boxes into one record, lists again and goes back to
 * insert mode. The grid shows either the entry month or the search period, and the last accepted
 * choice is kept so that saving and deleting repeat the same list. Storing is left to
 * KeywordDeposits; buttons and picks arrive as codes in ReceiveMsg.
 */
#include "online/keyword/ON273P.h"

#include "core/entry/Entered.h"
#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/upload/ExcelUploadBusiness.h"
#include "online/keyword/KeywordDeposits.h"
#include "online/OnlineUi.h"
#include "online/QueryUi.h"
#include "online/PersonFields.h"
#include "core/entry/PeriodBoxes.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON273F);

using namespace OnlineUi;

namespace {

const QString kOn273UploadKind = QStringLiteral("6.키워드입금지급관리");

// The hidden columns carry codes and bank details that View1CellClick copies into the entry boxes
// by field name, among them CLCD, MSCD, AESB and BKNO. A field renamed or dropped here has to be
// changed there too.
QList<TGridColumn> depositColumns()
{
    auto hidden = [](const char *f, const char *caption) {
        TGridColumn c = TGridColumn::text(f, caption, 60);
        c.visible = false;
        return c;
    };
    auto money = [](const char *f, const char *caption) {
        TGridColumn c = TGridColumn::number(f, caption, "###,###", 90);
        c.footer = TGridSummary::Sum;
        return c;
    };
    TGridColumn ilno = TGridColumn::text("ILNO", "ILNO", 40);
    ilno.footer = TGridSummary::Count;
    return {TGridColumn::tick(),
            TGridColumn::text("YYMM", "적용년월", 64),
            ilno,
            TGridColumn::text("IJKU_NM", "입금지급", 56),
            TGridColumn::text("KUBN_NM", "구분", 80),
            TGridColumn::text("CLNM", "광고주명", 110),
            TGridColumn::text("MSNM", "매체사명", 110),
            TGridColumn::text("IN_DESC", "내용", 180),
            money("INMT", "입금액"),
            money("JIMT", "지급액"),
            TGridColumn::text("EXDT", "처리일자", 80),
            TGridColumn::text("AENM", "담당", 60),
            TGridColumn::text("TMNM", "팀명", 80),
            hidden("IJKU", "IJKU"),
            hidden("KUBN", "KUBN"),
            hidden("CLCD", "CLCD"),
            hidden("MSCD", "MSCD"),
            hidden("GJCD", "GJCD"),
            hidden("GJNM", "계정명"),
            hidden("AESB", "AESB"),
            hidden("AETM", "AETM"),
            hidden("AEBN", "AEBN"),
            hidden("BKNM", "은행명"),
            hidden("BKNO", "은행계좌"),
            hidden("BKLM", "예금주"),
            hidden("INSB", "입력자"),
            hidden("MOSB", "수정자")};
}

} // namespace

TON273F::TON273F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("키워드 입금지급관리(ON273F)"));
    auto *outer = new QVBoxLayout(this);
    Group3 = new TBannerEntryGroup(this);
    auto *g = new QGridLayout(Group3);
    ac_ijku = combo(Group3, "ac_ijku", {"1.입금", "2.지급"});
    ac_ijku->setMaximumWidth(100);
    ac_kubn = combo(Group3, "ac_kubn", {});
    ac_kubn->setMaximumWidth(180);
    // The list of kinds is still empty at this point and is filled when the box gets the focus, so
    // the default is written as text instead of being picked by index.
    ac_kubn->setEditText(QStringLiteral("A.선불계정"));
    ac_bmyy = combo(Group3, "ac_bmyy", {});
    ac_bmyy->setMaximumWidth(80);
    ac_bmmm = combo(Group3, "ac_bmmm", {});
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    fillMonth(ac_bmmm);
    ac_bmmm->setCurrentIndex(-1);
    ac_ilno = edit(Group3, "ac_ilno", 3);
    // The number is not typed: a click on a row fills it, and SaveEntry sends it along to name the
    // entry being changed.
    ac_ilno->setEnabled(false);
    ac_clcd = edit(Group3, "ac_clcd", 5);
    ac_clnm = edit(Group3, "ac_clnm", 40);
    ac_mscd = edit(Group3, "ac_mscd", 5);
    ac_msnm = edit(Group3, "ac_msnm", 40);
    ac_bknm = edit(Group3, "ac_bknm", 50);
    ac_bkno = edit(Group3, "ac_bkno", 50);
    ac_bklm = edit(Group3, "ac_bklm", 50);
    ac_desc = edit(Group3, "ac_desc", 200);
    ac_exdt = dateBox(Group3, "ac_exdt");
    ac_amnt = amountBox(Group3, "ac_amnt", KeywordDeposits::amountCaption(QString()));
    ac_amnt->setMaximumWidth(140);
    ac_aenm = edit(Group3, "ac_aenm", 20);
    ac_aesb = edit(Group3, "ac_aesb", 6);
    ac_tmnm = edit(Group3, "ac_tmnm", 30);
    ac_tmcd = edit(Group3, "ac_tmcd", 4);
    ac_bncd = edit(Group3, "ac_bncd", 4);
    // The person's codes come from the person search or from a loaded row, so they are shown but
    // cannot be typed over.
    for (QLineEdit *e : {ac_aesb, ac_tmnm, ac_tmcd, ac_bncd})
        e->setReadOnly(true);
    D_amnt = new QLabel(QStringLiteral("입금금액"), Group3);
    D_amnt->setObjectName(QStringLiteral("D_amnt"));
    ac_ijku->setCurrentIndex(0);
    row(g, 0, "입금지급", {ac_ijku}, 0);
    row(g, 0, "구분", {ac_kubn}, 2);
    row(g, 0, "적용년월", {ac_bmyy, ac_bmmm}, 4);
    row(g, 0, "일련번호", {ac_ilno}, 6);
    row(g, 1, "광고주명", {ac_clcd, ac_clnm}, 0);
    row(g, 1, "지급처명", {ac_mscd, ac_msnm}, 2);
    row(g, 2, "은 행  명", {ac_bknm}, 0);
    row(g, 2, "계좌번호", {ac_bkno}, 2);
    row(g, 2, "예 금  주", {ac_bklm}, 4);
    row(g, 3, "내     용", {ac_desc}, 0);
    row(g, 3, "처 리  일", {ac_exdt}, 2);
    // The amount's caption is a label of its own because ApplyEntryKind changes its text with the
    // kind; the row for the amount box is therefore added with an empty caption.
    g->addWidget(D_amnt, 3, 4);
    row(g, 3, QString(), {ac_amnt}, 4);
    row(g, 4, "담당자", {ac_aenm, ac_aesb, ac_tmnm, ac_tmcd, ac_bncd}, 0);
    g->addWidget(new QLabel(QStringLiteral("※ 입력된 내용은 실적에 반영되지 않습니다"), Group3), 4, 2, 1, 4);
    outer->addWidget(Group3);

    auto *bar = new QHBoxLayout;
    ac_styy = combo(this, "ac_styy", {}, 1);
    ac_stym = combo(this, "ac_stym", {}, 1);
    ac_enyy = combo(this, "ac_enyy", {}, 1);
    ac_enym = combo(this, "ac_enym", {}, 1);
    PeriodBoxes::limit(ac_styy, ac_stym);
    PeriodBoxes::limit(ac_enyy, ac_enym);
    for (QComboBox *m : {ac_stym, ac_enym}) {
        fillMonth(m);
        m->setCurrentIndex(-1);
    }
    for (QComboBox *y : {ac_styy, ac_enyy})
        y->setMaximumWidth(80);
    ac_clcd2 = edit(this, "ac_clcd2", 5, 1);
    ac_clnm2 = edit(this, "ac_clnm2", 40, 1);
    ac_mscd2 = edit(this, "ac_mscd2", 5, 1);
    ac_msnm2 = edit(this, "ac_msnm2", 40, 1);
    SearchBtn = new QPushButton(QStringLiteral("조회"), this);
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    bar->addWidget(new QLabel(QStringLiteral("조회년월"), this));
    for (QWidget *w : {static_cast<QWidget *>(ac_styy), static_cast<QWidget *>(ac_stym)})
        bar->addWidget(w);
    bar->addWidget(new QLabel(QStringLiteral("~"), this));
    for (QWidget *w : {static_cast<QWidget *>(ac_enyy), static_cast<QWidget *>(ac_enym)})
        bar->addWidget(w);
    bar->addWidget(new QLabel(QStringLiteral("광고주"), this));
    bar->addWidget(ac_clcd2);
    bar->addWidget(ac_clnm2);
    bar->addWidget(new QLabel(QStringLiteral("지급처"), this));
    bar->addWidget(ac_mscd2);
    bar->addWidget(ac_msnm2);
    bar->addWidget(SearchBtn);
    bar->addStretch(1);
    outer->addLayout(bar);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns(depositColumns());
    outer->addWidget(View1, 1);
    Group3->setMode(Banner::kModeInsert);
    // Selecting index 0 above does not apply the kind by itself, so it is done here: the screen
    // starts as a deposit with the payee and bank boxes disabled. D_amnt and ac_amnt must exist by
    // now, as both are written to.
    ApplyEntryKind();

    connect(SearchBtn, &QPushButton::clicked, this, [this] { SearchEntries(QStringLiteral("S")); });
    // A click in the tick column marks a row for deletion and must not overwrite what is being
    // typed in the entry boxes.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    // Qt emits activated for a choice made by the user, not for one set in code, which is why
    // View1CellClick calls ApplyEntryKind itself.
    connect(ac_ijku, &QComboBox::activated, this, [this] { ApplyEntryKind(); });
    // A kind confirmed with Enter applies as one picked from the list, then on.
    onEnter(ac_ijku, [this] {
        ApplyEntryKind();
        THelp::focusNext(ac_ijku);
    });
    // The number given to clientEnter matches the VCLCD0 to VCLCD3 codes in ReceiveMsg, which
    // write a picked party to the same boxes: 0 the advertiser, 1 the payee, 2 and 3 the two of
    // the search bar. Both sides have to change together.
    onEnter(ac_clcd, [this] {
        if (clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A")) && !ac_clnm->text().isEmpty())
            THelp::focusNext(ac_clcd);
    });
    onEnter(ac_mscd, [this] { payeeEnter(); });
    onEnter(ac_clcd2, [this] {
        if (clientEnter(this, ac_clcd2, ac_clnm2, 2, QStringLiteral("A")) && !ac_clnm2->text().isEmpty())
            THelp::focusNext(ac_clcd2);
    });
    onEnter(ac_mscd2, [this] {
        clientEnter(this, ac_mscd2, ac_msnm2, 3, QStringLiteral("B"));
        if (!ac_msnm2->text().isEmpty())
            SearchBtn->setFocus();
    });
    onEnter(ac_aenm, [this] { PersonEnter(); });
    onEnter(ac_bklm, [this] { saveButtonFocus(this); });
    // The box is captured by value because the loop variable no longer exists when Enter is
    // pressed.
    for (QComboBox *m : {ac_bmmm, ac_stym, ac_enym})
        onEnter(m, [this, m] {
            SearchEntries(QStringLiteral("A"));
            THelp::focusNext(m);
        });
    person().clearOnEdit();
    for (QObject *w : {static_cast<QObject *>(ac_ijku), static_cast<QObject *>(ac_kubn), static_cast<QObject *>(ac_bmyy),
                       static_cast<QObject *>(ac_styy), static_cast<QObject *>(ac_enyy)})
        w->installEventFilter(this);
    // Entering an empty date box proposes the login date. Ten characters hold a date such as
    // 2024-05-31 and cut off anything after it; a date already there is kept and only selected.
    Entry::onEntered(ac_exdt, [this] {
        if (ac_exdt->text().isEmpty())
            ac_exdt->setText(OnlineUi::loginDate().left(10));
        ac_exdt->selectAll();
    });
    THelp::HangulOnEnter(ac_desc);
    THelp::HangulOnEnter(ac_aenm);
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});
    ac_bmyy->setFocus();
}

// The layout is saved while the grid still exists: Qt deletes the child widgets after this body
// has run.
TON273F::~TON273F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

QString TON273F::mode() const { return Group3->mode(); }

// Bundles the five boxes of the person in charge for the shared person code. The order counts: the
// team's code stands before its name, unlike on the screen.
TPersonFields TON273F::person() const { return {ac_aenm, ac_aesb, ac_tmcd, ac_tmnm, ac_bncd}; }

bool TON273F::eventFilter(QObject *watched, QEvent *event)
{
    // Covers a kind that was typed and left with Tab or the mouse, which neither the activated
    // signal nor the Enter handler reports.
    if (watched == ac_ijku && event->type() == QEvent::FocusOut)
        ApplyEntryKind();
    if (event->type() == QEvent::FocusIn) {
        if (watched == ac_kubn) {
            read([&] { QueryUi::reloadKinds(ac_kubn, QStringLiteral("1"), true); });
        } else if (auto *year = qobject_cast<QComboBox *>(watched); year && (year == ac_bmyy || year == ac_styy || year == ac_enyy)) {
            // Only an empty year box is given the current year, so a year that was chosen or
            // loaded survives a return to the box.
            if (year->currentText().isEmpty()) {
                // The count test keeps the list from being appended a second time when the box was
                // emptied and entered again.
                if (year->count() == 0)
                    year->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r')));
                year->setCurrentText(QString::number(QDate::currentDate().year()));
            }
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

// Reads the kind from the first character, so "2.지급" gives 2, a payment, and opens the payee and
// bank boxes; 1 disables them without emptying them. Any other text, such as one half typed,
// leaves the boxes and the caption as they were.
void TON273F::ApplyEntryKind()
{
    const QString ijku = ac_ijku->currentText().left(1);
    if (ijku != QLatin1String("1") && ijku != QLatin1String("2"))
        return;
    const bool payment = ijku == QLatin1String("2");
    for (QWidget *w : {ac_mscd, ac_msnm, ac_bknm, ac_bkno, ac_bklm})
        w->setEnabled(payment);
    D_amnt->setText(KeywordDeposits::amountCaption(ijku));
    // Takes the caption just written to the label, so that the field and its label go by the same
    // name.
    amountField(ac_amnt, D_amnt->text());
}

// Looks up the payee and the bank account, then picks the next box: with a name found the bank
// boxes are skipped and the focus goes to the person, without one it goes to the bank's name for
// typing.
void TON273F::payeeEnter()
{
    clientEnter(this, ac_mscd, ac_msnm, 1, QStringLiteral("B"));
    // The payee's bank replaces what was typed.
    fillBank(ac_mscd->text().trimmed(), ac_bknm, ac_bkno, ac_bklm);
    if (!ac_msnm->text().isEmpty())
        ac_aenm->setFocus();
    else
        ac_bknm->setFocus();
}

void TON273F::PersonEnter()
{
    if (person().enter(this))
        THelp::focusNext(ac_aenm);
}

// Mode S filters by the period, any other mode by the entry month; both are put into the filter
// and f.period tells which counts. A refused search clears the open flag and returns before
// anything is listed.
void TON273F::SearchEntries(const QString &mode)
{
    KeywordDeposits::TFilter f;
    f.period = mode == QLatin1String("S");
    // An entry month left blank lists every month; one typed that is none is refused.
    const std::optional<QString> entryMonth = listMonth(ac_bmyy, ac_bmmm);
    f.yymm = entryMonth.value_or(QString());
    f.from = TypedPeriod::keyOf(PeriodBoxes::text(ac_styy), PeriodBoxes::text(ac_stym));
    f.to = TypedPeriod::keyOf(PeriodBoxes::text(ac_enyy), PeriodBoxes::text(ac_enym));
    f.clcd = ac_clcd2->text();
    f.mscd = ac_mscd2->text();
    // A bad entry month stops the search only when it is the month being listed. For the period it
    // is passed over, with f.yymm left empty.
    if (!f.period && !entryMonth) {
        m_open = false;
        refuseMonth({View1}, ac_bmyy, ac_bmmm, QStringLiteral("조회 년월을 확인 해 주세요."));
        return;
    }
    if (const Banner::TResult r = KeywordDeposits::checkFilter(f); !r.done()) {
        m_open = false;
        refuseSearch(this, {View1}, r);
        return;
    }
    // Stored after the checks, so a refused search does not change which list SaveEntry and
    // DeleteTickedEntries bring back.
    m_lastMode = mode;
    list(View1, [&] { return KeywordDeposits::list(f); }, &m_open);
}

void TON273F::View1CellClick(int record)
{
    if (record < 0)
        return;
    // Empties the entry boxes before the row is copied in. For a deposit the payee and bank boxes
    // are not filled below, so without this they would keep those of the entry loaded before.
    TPublicFUNC::FormClear(className(), 0);
    Group3->setMode(Banner::kModeUpdate);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    const QString yymm = v("YYMM");
    // The grid's month has a separator at position 4, so 2024-05 becomes 202405. It is kept apart
    // from the month boxes so that a save can still name the stored entry after the user has
    // changed them.
    m_loadedYymm = yymm.left(4) + yymm.mid(5, 2);
    ac_bmyy->setCurrentText(yymm.left(4));
    ac_bmmm->setCurrentText(yymm.mid(5, 2));
    ac_ilno->setText(v("ILNO"));
    // Rebuilds the text in the form of the list's items, for example 2 and 지급 to "2.지급", because
    // ApplyEntryKind and the save work from that text.
    ac_ijku->setCurrentText(v("IJKU") + QLatin1Char('.') + v("IJKU_NM"));
    ApplyEntryKind();
    ac_kubn->setCurrentText(v("KUBN").isEmpty() ? QString() : v("KUBN") + QLatin1Char('.') + v("KUBN_NM"));
    ac_clcd->setText(v("CLCD"));
    ac_clnm->setText(v("CLNM"));
    const bool payment = v("IJKU") == QLatin1String("2");
    if (payment) {
        ac_mscd->setText(v("MSCD"));
        ac_msnm->setText(v("MSNM"));
        ac_bknm->setText(v("BKNM"));
        ac_bkno->setText(v("BKNO"));
        ac_bklm->setText(v("BKLM"));
    }
    ac_exdt->setText(v("EXDT"));
    ac_desc->setText(v("IN_DESC"));
    // The name first: changing it empties the person's codes.
    ac_aenm->setText(v("AENM"));
    ac_bncd->setText(v("AEBN"));
    ac_tmcd->setText(v("AETM"));
    ac_tmnm->setText(v("TMNM"));
    ac_aesb->setText(v("AESB"));
    // One box serves both amount columns, so the kind decides which is read: JIMT for a payment,
    // INMT for a deposit.
    setAmount(ac_amnt, View1->value(record, payment ? "JIMT" : "INMT").toDouble());
}

// Gathers the boxes into one entry, saves it and shows it in the renewed list. When reading the
// amount or saving fails, it returns early with the boxes and the mode untouched, so the user can
// correct the entry and save again.
void TON273F::SaveEntry()
{
    KeywordDeposits::TEntry e;
    e.mode = Group3->mode();
    e.ilno = ac_ilno->text().trimmed();
    e.loadedYymm = e.mode == Banner::kModeUpdate ? m_loadedYymm : QString();
    e.year = ac_bmyy->currentText().trimmed();
    e.month = ac_bmmm->currentText().trimmed();
    e.ijkuText = ac_ijku->currentText();
    e.kubnText = ac_kubn->currentText();
    e.clcd = ac_clcd->text().trimmed();
    e.mscd = ac_mscd->text().trimmed();
    e.bknm = ac_bknm->text();
    e.bkno = ac_bkno->text();
    e.bklm = ac_bklm->text();
    e.desc = ac_desc->text();
    e.exdt = ac_exdt->text().trimmed();
    e.aesb = ac_aesb->text().trimmed();
    e.aetm = ac_tmcd->text().trimmed();
    e.aebn = ac_bncd->text().trimmed();
    if (!read([&] { e.amount = amount(ac_amnt); }))
        return;
    QString ilno;
    if (!perform(this, [&] { return KeywordDeposits::save(e, &ilno); }))
        return;
    // A filter on the grid could hide the entry just saved, and it could then not be located
    // below.
    if (View1->isFiltered())
        View1->clearFilter();
    SearchEntries(m_lastMode);
    // The key is put together the way the grid shows it, 2024 and 05 as 2024-05, with the number
    // that save handed back.
    View1->locateAndFocus({"YYMM", "ILNO"}, {e.year + QLatin1Char('-') + e.month, ilno});
    ac_ilno->clear();
    ac_amnt->clear();
    ac_bmyy->setFocus();
    // Number, mode and loaded month are reset together; one left behind would tie the next save to
    // the entry just written. The party, bank and person boxes keep their contents.
    Group3->setMode(Banner::kModeInsert);
    m_loadedYymm.clear();
}

// Works from the ticked rows, not from the entry boxes. The keys use the month without its
// separator, and the list is handed over even when nothing is ticked, leaving the answer to
// KeywordDeposits::remove.
void TON273F::DeleteTickedEntries()
{
    QList<Keyword::TKey> keys;
    for (int rec : View1->tickedRecords()) {
        const QString yymm = View1->value(rec, "YYMM").toString();
        keys.push_back({yymm.left(4) + yymm.mid(5, 2), View1->value(rec, "ILNO").toString()});
    }
    if (!perform(this, [&] { return KeywordDeposits::remove(keys, ask); }))
        return;
    SearchEntries(m_lastMode);
    // The entry in the boxes may be one of those just deleted, so it must not stay in update mode.
    Group3->setMode(Banner::kModeInsert);
    m_loadedYymm.clear();
}

void TON273F::DownloadUploadForm()
{
    std::shared_ptr<TWorkbook> book;
    if (!read([&] { book = ExcelUpload::WriteKeywordDepositTemplate(); }) || !book) {
        TfrmRs::Info(QStringLiteral("Excel 양식 실패"));
        return;
    }
    ExcelUpload::showTemplate(book, QStringLiteral("키워드 입금지급 UpLoad 양식"));
}

void TON273F::OpenUpload()
{
    // The upload form is looked up by its class name at run time; a name that was not registered
    // throws and ends in the message below.
    try {
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRExcelUpF")), className(), kOn273UploadKind);
    } catch (const EClassNotFound &) {
        TfrmRs::Info(QStringLiteral("RegisterClasses 해당폼 클래스가 메인폼에서 등록되지 않았습니다."));
    }
}

// Codes that match no branch are ignored.
void TON273F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        TMbtn::vSet(4, 0);
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    } else if (code == QLatin1String("ADD")) {
        // Drops only what ties the boxes to a stored entry. The other boxes stay filled, so a
        // loaded entry can serve as the pattern for a new one.
        ac_ilno->clear();
        ac_ilno->setEnabled(false);
        Group3->setMode(Banner::kModeInsert);
        m_loadedYymm.clear();
        ac_bmyy->setFocus();
        if (ac_bmyy->lineEdit())
            ac_bmyy->lineEdit()->selectAll();
    } else if (code == QLatin1String("SAVE")) {
        SaveEntry();
    } else if (code == QLatin1String("CANCEL")) {
        View1->clear();
        // With the list marked closed, the Excel export asks for a search instead of writing an
        // empty grid.
        m_open = false;
        TPublicFUNC::FormClear(className(), 0);
        ac_bmyy->setFocus();
    } else if (code == QLatin1String("DELETE")) {
        DeleteTickedEntries();
    } else if (code == QLatin1String("MANY_EXCEL")) {
        switch (params.GetIntegers(QStringLiteral("NUM"))) {
        case 1:
            if (m_open)
                TPublicFUNC::Excel_GridDown(View1, QStringLiteral("키워드 입금/지급현황"), QString());
            else
                TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
            break;
        case 2: DownloadUploadForm(); break;
        case 3: OpenUpload(); break;
        default: break;
        }
    } else if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD1")) {
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD2")) {
        ac_clcd2->setText(params.Values("CLCD"));
        ac_clnm2->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD3")) {
        ac_mscd2->setText(params.Values("CLCD"));
        ac_msnm2->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VSANM0")) {
        QueryUi::takePerson(person(), params);
    }
}
