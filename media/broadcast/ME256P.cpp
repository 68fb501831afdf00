/*
 * Lets a user overwrite the cost VAT, commission and commission VAT of single broadcast rows.
 * DataSearch fills the grid with detail and subtotal rows, View1CellClick copies a clicked detail
 * row into the edit panel, and DataSave writes the panel, searches again and returns to the saved
 * row. The hidden link between these steps is the SRT column, "A" for a detail row and "B" for a
 * subtotal. Year, month and number in the read-only boxes identify the row to be written, so a row
 * has to be clicked before a save has a key.
 */
#include "media/broadcast/ME256P.h"

#include "core/entry/PeriodBoxes.h"
#include "core/entry/TypedAmount.h"
#include "core/report/TypedPeriod.h"
#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/lookups/SRclcdP.h"
#include "media/broadcast/BroadcastViews.h"
#include "media/entry/MediaEntryFrame.h"
#include "media/MediaRecord.h"
#include "media/YearMonthBoxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME256F);

namespace {
// Goes to the grid menu, the layout load and the layout save alike; the three have to agree on it.
const char *const kMe256Layout = "20200206";
}

TME256F::TME256F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("전파 부가세 변경(ME256F)"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);

    auto *search = new QHBoxLayout;
    period = new TYearMonthBoxes(this, "ac_year2", "ac_mnth2");
    period->onMonthEnter = [this] { DataSearch(); };
    ac_clcd = ClientUi::edit(this, "ac_clcd", 5, 0, 1);
    ac_clnm = TMediaEntryFrame::nameEdit(this, "ac_clnm", 1);
    ac_mscd = ClientUi::edit(this, "ac_mscd", 5, 0, 1);
    ac_msnm = TMediaEntryFrame::nameEdit(this, "ac_msnm", 1);
    for (QLineEdit *e : {ac_clcd, ac_mscd})
        e->setMaximumWidth(60);
    searchBtn = new QPushButton(QStringLiteral("조회"), this);
    search->addWidget(new QLabel(QStringLiteral("조회년월"), this));
    search->addWidget(period->year);
    search->addWidget(period->month);
    search->addWidget(new QLabel(QStringLiteral("광고주"), this));
    search->addWidget(ac_clcd);
    search->addWidget(ac_clnm);
    search->addWidget(new QLabel(QStringLiteral("매체사"), this));
    search->addWidget(ac_mscd);
    search->addWidget(ac_msnm);
    search->addWidget(searchBtn);
    search->addStretch();
    outer->addLayout(search);

    auto *panel = new QGroupBox(QStringLiteral("수정"), this);
    auto *edit = new QHBoxLayout(panel);
    // Takes the member pointer by reference and fills it with the new box. The order of the calls
    // is the order on the panel, and a null caption adds no label, which is how year and month
    // share one.
    auto field = [&](QLineEdit *&e, const char *name, const char *caption, bool readOnly) {
        e = ClientUi::edit(panel, QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        // Read-only boxes are 50 wide and editable ones 110; ac_amnt is the exception, read-only
        // but 110 because it shows an amount.
        e->setMaximumWidth(readOnly && QByteArray(name) != "ac_amnt" ? 50 : 110);
        // The prefix picks out ac_amnt, ac_amvt, ac_susu and ac_suvt, the four amounts; year,
        // month and number stay left-aligned.
        if (QByteArray(name).startsWith("ac_a") || QByteArray(name).startsWith("ac_s"))
            e->setAlignment(Qt::AlignRight);
        if (caption)
            edit->addWidget(new QLabel(QString::fromUtf8(caption), panel));
        edit->addWidget(e);
    };
    field(ac_year, "ac_year", "년월", true);
    field(ac_mnth, "ac_mnth", nullptr, true);
    PeriodBoxes::limit(ac_year, ac_mnth);
    field(ac_ilno, "ac_ilno", "번호", true);
    field(ac_amnt, "ac_amnt", "금액", true);
    field(ac_amvt, "ac_amvt", "부가세", false);
    field(ac_susu, "ac_susu", "수수료", false);
    field(ac_suvt, "ac_suvt", "부가세", false);
    // Two boxes carry the same caption "부가세" on the panel, so the names given here tell the cost
    // VAT from the commission VAT.
    TypedAmount::mark(ac_amvt, QStringLiteral("광고부가세"));
    TypedAmount::mark(ac_susu, QStringLiteral("수수료"));
    TypedAmount::mark(ac_suvt, QStringLiteral("수수료부가세"));
    auto *notes = new QLabel(QStringLiteral("※ 수수료 계산을 하면 초기화 됩니다\n※ 수수료 계산을 한 후 변경 합니다"), panel);
    notes->setStyleSheet(QStringLiteral("color: red;"));
    edit->addWidget(notes);
    edit->addStretch();
    outer->addWidget(panel);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    auto text = TMediaEntryFrame::textColumn;
    auto money = TMediaEntryFrame::wonColumn;
    // Several of these fields are used by name elsewhere: SRT decides subtotals and clicks, and
    // TYEAR, TMNTH and ILNO find the saved row again. Renaming one here means changing those
    // places as well.
    View1->setColumns({text("TYEAR", "년", 40, true), text("TMNTH", "월", 30, true), text("ILNO", "ilno", 40, true),
                       text("CLNM", "광고주명", 130, true), text("MSNM", "매체사명", 110, true),
                       text("MENM", "매체명", 110, true), text("MEKU", "매체구분", 55, true),
                       text("DMB", "DMB", 40, true), money("AMNT", "광고비"), money("AMVT", "광고부가세"),
                       money("SUSU", "수수료"), money("SUVT", "수수료부가세"), text("JICK", "직거래", 45, true),
                       text("CGNM", "청구처명", 110, true), text("RSNM", "랩사명", 100, true),
                       text("SRT", "SRT", 20, false), text("CLCD", "CLCD", 50, false), text("MSCD", "MSCD", 50, false),
                       text("MECD", "MECD", 50, false), text("CGCD", "CGCD", 50, false),
                       text("RSCD", "RSCD", 50, false)});
    outer->addWidget(View1, 1);
    TPublicFUNC::AddGridInitMenu(this, {View1}, QString::fromLatin1(kMe256Layout));
    TPublicFUNC::LoadGridLayouts(this, {View1}, QString::fromLatin1(kMe256Layout));

    connect(searchBtn, &QPushButton::clicked, this, &TME256F::DataSearch);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    ac_msnm->installEventFilter(this);
    // Called only after all boxes and the search button exist, because the handlers keep copies of
    // the pointers as they are at this moment.
    declareKeys();
    // textEdited fires for typing but not for setText, so a typed change drops the outdated name
    // while a look-up answer can fill code and name without clearing it.
    connect(ac_clcd, &QLineEdit::textEdited, ac_clnm, &QLineEdit::clear);
    connect(ac_mscd, &QLineEdit::textEdited, ac_msnm, &QLineEdit::clear);
}

TME256F::~TME256F() { TPublicFUNC::SaveGridLayouts(this, {View1}, QString::fromLatin1(kMe256Layout)); }

void TME256F::ReceiveMsg(const QString &code, TValueList &params)
{
    // The second button flag is the only one on, and SAVE is the one toolbar command handled
    // below.
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 1, 0, 0, 0, 0);
    } else if (code == QLatin1String("SAVE")) {
        DataSave();
    } else if (!TMediaEntryFrame::answer(code, params,
                                         {{"VCLCD0", ac_clcd, ac_clnm, "CLCD", "CLNM"},
                                          {"VCLCD1", ac_mscd, ac_msnm, "CLCD", "CLNM"}})) {
        TMsgForm::ReceiveMsg(code, params);
    }
}

bool TME256F::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key press, so it never reaches the name box. Other events go to
    // the base class.
    if (event->type() == QEvent::KeyPress && watched == ac_msnm) {
        searchBtn->setFocus(); // any key in the name moves on
        return true;
    }
    return TMsgForm::eventFilter(watched, event);
}

void TME256F::declareKeys()
{
    // Builds the Enter handler for one code box. The inner lambda copies its parameters, since it
    // runs long after this call has returned. Both boxes use the same look-up form, told apart by
    // slot and kind: advertiser 0 and "A", media company 1 and "B", answered as VCLCD0 and VCLCD1.
    auto codeEnter = [this](QLineEdit *code, QLineEdit *name, int slot, const char *kind, QWidget *next) {
        return [this, code, name, slot, kind, next] {
            if (code->text().trimmed().isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), slot, QString::fromLatin1(kind));
            else
                name->setText(TPublicFUNC::Get_clnm(code->text().trimmed()));
            // The focus moves on whether or not a name was found.
            next->setFocus();
        };
    };
    Keys::enter(ac_clcd, codeEnter(ac_clcd, ac_clnm, 0, "A", ac_mscd));
    Keys::enter(ac_mscd, codeEnter(ac_mscd, ac_msnm, 1, "B", searchBtn));
    Keys::enter(ac_suvt, Keys::saveButton(this));
}

void TME256F::clearEdit()
{
    // The key boxes are emptied together with the amounts, so no year, month and number of an
    // earlier row stay behind for a later save.
    for (QLineEdit *e : {ac_year, ac_mnth, ac_ilno, ac_amnt, ac_amvt, ac_susu, ac_suvt})
        e->clear();
}

void TME256F::DataSearch()
{
    // A blank year or month is filled from today's date, the month with two digits: in March the
    // box gets "03". Text that is present but unreadable is left alone and refused below.
    const QDate today = QDate::currentDate();
    if (period->year->currentText().trimmed().isEmpty())
        period->year->setEditText(QString::number(today.year()));
    if (period->month->currentText().trimmed().isEmpty())
        period->month->setEditText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
    // The rows of the last search go first, refused or read.
    const QString yymm = period->yymm();
    if (yymm.isEmpty()) {
        TGridView::refuse({View1}, {TypedPeriod::refusal(), false, period->year});
        return;
    }
    const bool read = TGridView::search({View1}, [&] {
        QSqlQuery q = ManualVat::rows(yymm, ac_clcd->text().trimmed(), ac_mscd->text().trimmed());
        View1->loadQuery(q);
    });
    // After a failed read there are no new rows to mark.
    if (!read)
        return;
    for (int r = 0; r < View1->rowCount(); ++r) {
        const bool subtotal = View1->value(r, "SRT").toString() == QLatin1String("B");
        // Details of 100 and 200 with their subtotal of 300 would otherwise add up to 600 instead
        // of 300.
        View1->setSummarySkip(r, subtotal); // each amount counts once, through its detail row
        View1->setRowStyle(r, subtotal ? QStringLiteral("sumColor2") : QString());
    }
}

void TME256F::View1CellClick(int record)
{
    // Cleared before the test, so a click on a subtotal, or a negative record, leaves an empty
    // panel and not the row clicked before.
    clearEdit();
    if (record < 0 || View1->value(record, "SRT").toString() != QLatin1String("A"))
        return;
    ac_year->setText(View1->value(record, "TYEAR").toString());
    ac_mnth->setText(View1->value(record, "TMNTH").toString());
    ac_ilno->setText(View1->value(record, "ILNO").toString());
    // Only the first element spells out std::pair; it fixes the type the other braces convert to.
    // A value that does not convert to a number is passed to setAmount as 0.
    for (const auto &[edit, field] : {std::pair{ac_amnt, "AMNT"}, {ac_amvt, "AMVT"}, {ac_susu, "SUSU"}, {ac_suvt, "SUVT"}})
        TMediaEntryFrame::setAmount(edit, View1->value(record, QString::fromLatin1(field)).toDouble());
}

void TME256F::DataSave()
{
    // The save button may show for a user without the right: the routine asks it itself.
    if (!MediaRecord::screenRight(className(), 1))
        return;
    // The three amounts are read before anything is asked or written.
    if (!TypedAmount::gather([this] {
            // The values returned are dropped: this pass only finds out whether each amount can be
            // read. The entry below takes the boxes' text.
            for (QLineEdit *box : {ac_amvt, ac_susu, ac_suvt})
                TypedAmount::value(box);
        }))
        return;
    // ac_amnt is not part of the entry; it is on the panel for reference only. The copy also keeps
    // the key for finding the row again after the reload.
    const ManualVat::TEntry e{ac_year->text(), ac_mnth->text(), ac_ilno->text(),
                              ac_amvt->text(), ac_susu->text(), ac_suvt->text()};
    TWriteResult r;
    try {
        r = ManualVat::save(e);
    } catch (const TDbError &err) {
        // This and the other early returns leave the panel as typed, so the user can correct it
        // and save again.
        TfrmRs::Warning(err.message);
        return;
    }
    // Only a refusal brings a message to show; any other outcome that is not done ends quietly at
    // the next test.
    if (r.outcome == TWriteOutcome::Refused)
        TfrmRs::Info(r.message);
    if (!r.done())
        return;
    // The filter goes first because it could hide the saved row from the locate below.
    View1->clearFilter();
    // Reads with the search boxes as they stand now, not with the saved row's month.
    DataSearch();
    // The row is found by its key since the reload replaced all rows and the clicked position may
    // no longer fit.
    View1->locateAndFocus({"TYEAR", "TMNTH", "ILNO"}, {e.year.trimmed(), e.month.trimmed(), e.ilno.trimmed()});
    clearEdit();
}
