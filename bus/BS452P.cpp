/*
 * Spreads one contract's billing amount over proposed lines, lets the user adjust them in a grid
 * and stores them together. A contract arrives by typed key or through the shared PublicVar slots;
 * Get_Deci_data reads it, fills the panel and marks its key as loaded in m_key. ProposeLines and
 * REC_save both check the key fields against that loaded key before they act. Between the two the
 * grid itself holds the lines: Cal_Reset recomputes them there and proposedRows reads them back.
 * The calculation and the storing are left to BusBilling.
 */
#include "bus/BS452P.h"
#include "core/entry/TypedAmount.h"

#include "bus/BusBilling.h"
#include "bus/BusUi.h"
#include "core/ClassRegistry.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS452F);

TBS452F::TBS452F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("버스광고 일괄청구(BS452F)"));
    auto *root = new QVBoxLayout(this);
    auto *box = new QGroupBox(S("일괄청구"), this);
    auto *g = new QGridLayout(box);
    ac_year = BusUi::yearCombo(box, "ac_year", 0);
    ac_mnth = BusUi::monthCombo(box, "ac_mnth", 0, false);
    // The last argument keeps Enter from simply moving on, because Keys::enter below gives this
    // field its own action: loading the contract.
    ac_ilno = BusUi::lineEdit(box, "ac_ilno", 4, 0, false);
    ac_stdt = BusUi::dateEdit(box, "ac_stdt", 0);
    ac_endt = BusUi::dateEdit(box, "ac_endt", 0);
    ac_amnt = BusUi::moneyEdit(box, "ac_amnt", 0);
    ac_hisu = BusUi::lineEdit(box, "ac_hisu", 6, 0);
    ac_cgst = BusUi::lineEdit(box, "ac_cgst", 2, 0);
    // Shows the confirmation state set by Get_Deci_data. ProposeLines reads the text back, so it
    // must not be typed.
    ac_cgst->setReadOnly(true);
    ac_desc = BusUi::lineEdit(box, "ac_desc", 50, 0);
    ac_cgday = BusUi::lineEdit(box, "ac_cgday", 2, 0);
    ac_cgday->setToolTip(S("값이 있으면 청구일이 해당 일자가 됩니다"));
    BusUi::hangulField(ac_desc);
    CB_vat = new QCheckBox(S("부가세 직접 수정"), box);
    ProposeBtn = new QPushButton(S("청구현황"), box);
    ClearBtn = new QPushButton(S("지우기"), box);
    BusUi::addRow(g, 0, 0, S("계약년월"), BusUi::row(box, {ac_year, ac_mnth, new QLabel(QStringLiteral("ilno"), box), ac_ilno}));
    BusUi::addRow(g, 0, 1, S("계약기간"), BusUi::row(box, {ac_stdt, new QLabel(QStringLiteral("~"), box), ac_endt}));
    BusUi::addRow(g, 1, 0, S("청구금액"), ac_amnt);
    BusUi::addRow(g, 1, 1, S("청구회수"), BusUi::row(box, {ac_hisu, new QLabel(S("청구확정"), box), ac_cgst}));
    BusUi::addRow(g, 2, 0, S("청구내용"), ac_desc);
    BusUi::addRow(g, 2, 1, S("청구일"), BusUi::row(box, {ac_cgday, CB_vat}));
    g->addWidget(BusUi::row(box, {ProposeBtn, ClearBtn}), 3, 1);
    g->addWidget(new QLabel(S("※ 청구일 or 청구금액이 없는 Row는 저장하지 않습니다."), box), 3, 3);
    root->addWidget(box);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    TGridColumn id = TGridColumn::number("ID", "ID", "0", 30);
    // Hidden but needed: proposedRows reads the ID back from this column to identify each line
    // when saving.
    id.visible = false;
    TGridColumn cgdt = TGridColumn::text("cgdt", S("청구일"), 90);
    auto money = [](const char *field, const char *caption) {
        TGridColumn c = TGridColumn::number(QString::fromLatin1(field), QString::fromUtf8(caption), "###,###", 100);
        c.readOnly = false;
        c.footer = TGridSummary::Sum;
        return c;
    };
    TGridColumn desc = TGridColumn::text("desc", S("청구내용"), 300);
    desc.readOnly = false;
    // The column order is also the cell order of the rows built in ProposeLines; change both
    // together.
    View1->setColumns({id, cgdt, money("amnt", "청구금액"), money("vamt", "부가세"), money("hpmt", "합계금액"), desc});
    root->addWidget(View1, 10);
    root->addStretch(1); // takes the height a short proposal leaves

    connect(ProposeBtn, &QPushButton::clicked, this, &TBS452F::ProposeLines);
    connect(ClearBtn, &QPushButton::clicked, this, &TBS452F::closeLines);
    Keys::enter(ac_year);
    Keys::enter(ac_mnth);
    Keys::enter(ac_ilno, [this] { Get_Deci_data(); });
    // A line is typed with Enter alone: cell by cell, and from the content to the next row's date.
    View1->setEnterMoves(QStringLiteral("desc"), QStringLiteral("cgdt"));
    connect(View1, &TGridView::cellKeyPressed, this, [this](int record, int, int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Enter_Cusor(record);
    });
    // A refused amount returns before the recompute, so the tax and total are not rebuilt from a
    // bad value.
    connect(View1, &TGridView::cellEdited, this, [this](int record, int col, const QVariant &) {
        // A fraction of a won is refused as it is entered.
        if (!TypedAmount::readCells(View1, lineCells()))
            return;
        // The total follows every edit; only the total itself is never typed.
        if (View1->column(col).field != u"hpmt")
            Cal_Reset(record);
    });
    m_key = new TLoadedKey(this);
    m_key->watch({ac_year, ac_mnth, ac_ilno});
    // Another contract typed over the shown one: its panel and proposed lines go with it.
    connect(m_key, &TLoadedKey::dropped, this, &TBS452F::clearPanel);
    // Must come after the grid and m_key exist, since it ends in Get_Deci_data, which clears both.
    takeSharedKey();
    Keys::firstFocus(this, ac_year);
}

namespace {

// The lengths of a contract's key columns (bs_year, bs_mnth, bs_ilno): a longer value names
// no contract, and the engine would refuse it rather than find none.
constexpr int kYearLength = 4, kMonthLength = 2, kSerialLength = 3;

// Checks lengths, not content: "2024", "05", "012" passes, "2024", "05", "0123" does not, and
// empty parts pass and simply find no contract.
bool fitsKey(const QString &year, const QString &month, const QString &serial)
{
    return year.size() <= kYearLength && month.size() <= kMonthLength && serial.size() <= kSerialLength;
}

} // namespace

void TBS452F::takeSharedKey()
{
    // The slots hold what the screen opened last left there, perhaps another module's key:
    // a value too long for the contract's key is left out.
    const TPublicVar &pv = PublicVar();
    // Trims before measuring: " 012 " against length 3 gives "012", while "0123" gives an empty
    // string rather than a cut-off key that could name another contract.
    auto fit = [](const QString &slot, int length) {
        const QString v = slot.trimmed();
        return v.size() <= length ? v : QString();
    };
    ac_year->setCurrentText(fit(pv.CodeRet[1], kYearLength));
    ac_mnth->setCurrentText(fit(pv.CodeRet[2], kMonthLength));
    ac_ilno->setText(fit(pv.CodeRet[3], kSerialLength));
    Get_Deci_data();
}

// Both CANCEL and REACTIVE discard proposed lines without asking; REACTIVE then loads whatever
// contract the shared slots name.
void TBS452F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == u"BTNREFRESH") {
        BtnShow(0, 1, 1, 0, 0, 0);
    } else if (code == u"SAVE") {
        REC_save();
    } else if (code == u"CANCEL") {
        closeLines();
        BusUi::clearTag(this, 0);
        ac_year->setFocus();
    } else if (code == u"REACTIVE") {
        // The billing screens put a new contract into the shared slots before they send this.
        takeSharedKey();
    }
}

// Also lifts the height cap that ProposeLines sets, or an empty grid would stay as low as the last
// proposal.
void TBS452F::closeLines()
{
    View1->clear();
    View1->setMaximumHeight(QWIDGETSIZE_MAX);
}

// Leaves the key fields alone, because it also runs while the user is typing another key into
// them.
void TBS452F::clearPanel()
{
    for (QLineEdit *e : {ac_stdt, ac_endt, ac_hisu, ac_desc, ac_cgst})
        e->clear();
    BusUi::setMoney(ac_amnt, 0);
    closeLines();
}

// The loaded key is dropped first and set again as the last step, so an overlong key, a missing
// row or a database error leaves an empty panel with no contract loaded, and later proposals and
// saves have nothing to act on.
void TBS452F::Get_Deci_data()
{
    m_key->clear();
    clearPanel();
    // Runs before the three texts are read, so the query uses what this leaves in the combos.
    BusUi::storedMonth(ac_year, ac_mnth);
    const QString year = ac_year->currentText().trimmed(), month = ac_mnth->currentText().trimmed(), serial = ac_ilno->text().trimmed();
    if (!fitsKey(year, month, serial))
        return;
    try {
        QSqlQuery q = Db::exec("SELECT bs_stdt, bs_endt, bs_amnt, bs_hisu, bs_desc, bs_cgok FROM bs110t "
                               "WHERE bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth AND bs_ilno = :p_bs_ilno",
                               {{":p_bs_year", year}, {":p_bs_mnth", month}, {":p_bs_ilno", serial}});
        if (!Db::next(q))
            return;
        ac_stdt->setText(q.value(0).toString().trimmed());
        ac_endt->setText(q.value(1).toString().trimmed());
        BusUi::setMoney(ac_amnt, q.value(2).toDouble());
        ac_hisu->setText(q.value(3).toString().trimmed());
        ac_desc->setText(q.value(4).toString().trimmed());
        // A stored "*" means confirmed. Other values show as a blank, which ProposeLines trims and
        // treats as not confirmed.
        ac_cgst->setText(q.value(5).toString() == u"*" ? QStringLiteral("OK") : QStringLiteral(" "));
        m_key->load();
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
}

// Takes amount, count, text and day from the fields, so changes typed over the loaded values shape
// the proposal; bs110t is not written here.
void TBS452F::ProposeLines()
{
    if (!TypedAmount::readAll({{ac_amnt, S("청구금액")}}))
        return;
    TBusBulkInput in;
    if (!BusUi::loadedContract(*m_key, {ac_year->currentText().trimmed(), ac_mnth->currentText().trimmed(), ac_ilno->text().trimmed()},
                               ac_ilno, &in.key))
        return;
    in.cgstShown = ac_cgst->text().trimmed() == u"OK";
    in.stdt = ac_stdt->text().trimmed();
    in.hisu = ac_hisu->text().trimmed();
    in.desc = ac_desc->text();
    in.cgday = ac_cgday->text();
    in.amnt = BusUi::money(ac_amnt);
    std::vector<TBusProposedLine> rows;
    TBusOutcome r;
    // A database error is turned into a failed outcome, so it takes the same way out as a refusal
    // from propose.
    try {
        r = BusBilling::propose(in, rows);
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(e.message);
    }
    // Cleared before the outcome is examined: after a failed proposal no lines of an earlier one
    // remain to be saved.
    closeLines();
    if (!r.ok())
        return BusUi::showOutcome(this, r);
    std::vector<TGridRow> grid;
    for (const TBusProposedLine &l : rows)
        grid.push_back({l.id, l.cgdt, l.amnt, l.vamt, l.hpmt, l.desc});
    View1->setRows(std::move(grid));
    // Caps the grid near its content so the stretch below takes the rest: 12 lines give 12 * 23 +
    // 60 = 336 pixels.
    View1->setMaximumHeight(int(rows.size()) * 23 + 60);
}

// One list for both the check after an edit and the check before saving, so the two cover the same
// cells.
QList<TypedAmount::TAmountCell> TBS452F::lineCells()
{
    return {{QStringLiteral("amnt"), S("청구금액")}, {QStringLiteral("vamt"), S("부가세")}, {QStringLiteral("hpmt"), S("합계금액")}};
}

// Reads by field name, so hidden columns are included. A cell that holds no number counts as 0,
// and an empty grid gives an empty list.
std::vector<TBusProposedLine> TBS452F::proposedRows() const
{
    std::vector<TBusProposedLine> rows;
    for (int rec = 0; rec < View1->rowCount(); ++rec) {
        TBusProposedLine l;
        l.id = View1->value(rec, "ID").toInt();
        l.cgdt = View1->value(rec, "cgdt").toString();
        l.amnt = View1->value(rec, "amnt").toDouble();
        l.vamt = View1->value(rec, "vamt").toDouble();
        l.hpmt = View1->value(rec, "hpmt").toDouble();
        l.desc = View1->value(rec, "desc").toString();
        rows.push_back(l);
    }
    return rows;
}

void TBS452F::Enter_Cusor(int record)
{
    // The row left and the row now current both hold their recomputed totals.
    Cal_Reset(record);
    if (View1->focusedRecord() != record)
        Cal_Reset(View1->focusedRecord());
}

// Works from the amount and tax alone. The old total is not read, so a typed total is replaced at
// the next recompute of its row; the check box is passed on to tell recompute whether the tax is
// edited by hand.
void TBS452F::Cal_Reset(int record)
{
    // Enter_Cusor passes the focused record unchecked and relies on this test.
    if (record < 0 || record >= View1->rowCount())
        return;
    TBusProposedLine l;
    l.amnt = View1->value(record, "amnt").toDouble();
    l.vamt = View1->value(record, "vamt").toDouble();
    BusBilling::recompute(l, CB_vat->isChecked());
    View1->setValue(record, "vamt", l.vamt);
    View1->setValue(record, "hpmt", l.hpmt);
}

// On any failure the grid and key fields stay as they are, so the user can correct the lines and
// save again. Success empties both.
void TBS452F::REC_save()
{
    // The lines were proposed for the loaded contract, never for a serial typed since.
    TBusKey key;
    if (!BusUi::loadedContract(*m_key, {ac_year->currentText().trimmed(), ac_mnth->currentText().trimmed(), ac_ilno->text().trimmed()},
                               ac_ilno, &key))
        return;
    if (!TypedAmount::readCells(View1, lineCells()))
        return;
    TBusOutcome r;
    try {
        r = BusBilling::saveProposed(key, proposedRows());
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(S("처리실패.\r\r") + e.message);
    }
    BusUi::showOutcome(this, r);
    if (!r.ok())
        return;
    // With the grid emptied, a second SAVE has no lines left to store again.
    closeLines();
    ac_year->setCurrentText(QString());
    ac_mnth->setCurrentText(QString());
    ac_ilno->clear();
}
