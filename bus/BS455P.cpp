/*
 * Registers the money collected against a contract's billing lines. A contract picked in View1
 * fills the panel, and the panel's key then drives the queries behind View3 and View2. A click in
 * View3 hands its CGNO to the entry fields for a new collection, while a click in View2 loads an
 * existing collection for change. The title of EntryGroup holds the entry mode, which goes to
 * BusCollection::save together with the key and the fields. Saving and deleting read the lists
 * again, and printing is refused until m_collectionsOpen is set.
 */
#include "bus/BS455P.h"
#include "core/entry/TypedAmount.h"
#include "bus/BusEntry.h"

#include "bus/BusCollection.h"
#include "bus/BusContract.h"
#include "bus/BusPrint.h"
#include "core/ClassRegistry.h"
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
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS455F);

TBS455F::TBS455F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("청구 수금등록(BS455F)"));
    auto *root = new QHBoxLayout(this);

    using C = TGridColumn;
    // Only the TContractSearch part of the form is assigned here. Members such as ac_styy and
    // View1 are filled by this statement, so code that uses them has to come after it.
    static_cast<BusUi::TContractSearch &>(*this) = BusUi::contractSearch(this, {BusUi::hiddenColumn(C::text("TKEY", "TKEY")), C::text("BS_YEAR", S("년"), 40), C::text("BS_MNTH", S("월"), 30),
                       C::text("BS_ILNO", "ILNO", 36), C::text("DESCR", S("계약내용"), 140), C::text("CGOK", S("확정"), 35),
                       C::number("CGCNT", S("수"), "#,##0", 30), BusUi::moneyColumn("CG_AMT", "청구금액", false),
                       BusUi::moneyColumn("SG_AMT", "수금금액", false), BusUi::moneyColumn("DIFF", "차액", false)});
    root->addWidget(box, 3);

    auto *right = new QVBoxLayout;
    panel = BusUi::contractPanel(this, S("계약내용"));
    cg_cgno = BusUi::lineEdit(panel.box, "cg_cgno", 3, 0, false);
    // The number is not typed: a click in View3 fills it and the toolbar's add step empties it.
    // Its tag is 0, so clearTag(this, 1) leaves it standing while the entry fields are emptied.
    cg_cgno->setEnabled(false);
    static_cast<QGridLayout *>(panel.box->layout())->addWidget(new QLabel(QStringLiteral("CGNO"), panel.box), 3, 4);
    static_cast<QGridLayout *>(panel.box->layout())->addWidget(cg_cgno, 3, 5);
    right->addWidget(panel.box);

    View3 = new TGridView(this);
    View3->setObjectName("View3");
    View3->setTitle(S("청구내역"));
    View3->setColumns({BusUi::hiddenColumn(C::text("TKEY", "TKEY")), C::text("BS_YEAR", S("년"), 40), C::text("BS_MNTH", S("월"), 30),
                       C::text("BS_ILNO", "ILNO", 36), C::text("CGNO", "CGNO", 40), C::text("DESCR", S("청구내용"), 180),
                       BusUi::moneyColumn("AMNT", "청구금액"), BusUi::moneyColumn("AMVT", "부가세"), BusUi::moneyColumn("HPMT", "합계"),
                       C::text("CGDT", S("청구일"), 80), C::text("CGST", S("청구상태"), 55), BusUi::moneyColumn("SG_AMT", "수금금액"),
                       BusUi::moneyColumn("DIFF", "차액")});
    right->addWidget(new QLabel(S("청구내역"), this));
    right->addWidget(View3, 1);

    EntryGroup = new QGroupBox(S("입력"), this);
    auto *eg = new QGridLayout(EntryGroup);
    sg_sgno = BusUi::lineEdit(EntryGroup, "sg_sgno", 3, 1);
    sg_sgil = BusUi::lineEdit(EntryGroup, "sg_sgil", 3, 1);
    sg_sgno->setEnabled(false);
    sg_sgil->setEnabled(false);
    sg_name = BusUi::lineEdit(EntryGroup, "sg_name", 20, 1, false);
    sg_sgsa = BusUi::lineEdit(EntryGroup, "sg_sgsa", 6, 1);
    // Read-only because the employee number must belong to the name beside it. It is filled from
    // the VSANM0 answer, the lookup in sg_nameEnter or a clicked collection.
    sg_sgsa->setReadOnly(true);
    sg_desc = BusUi::lineEdit(EntryGroup, "sg_desc", 50, 1);
    BusUi::hangulField(sg_name);
    BusUi::hangulField(sg_desc);
    sg_sgdt = BusUi::dateEdit(EntryGroup, "sg_sgdt", 1);
    sg_sgdt->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    sg_amnt = BusUi::moneyEdit(EntryGroup, "sg_amnt", 1);
    sg_amvt = BusUi::moneyEdit(EntryGroup, "sg_amvt", 1);
    sg_amtt = BusUi::moneyEdit(EntryGroup, "sg_amtt", 1);
    BusUi::addRow(eg, 0, 0, S("수금번호"), BusUi::row(EntryGroup, {sg_sgno, sg_sgil}));
    BusUi::addRow(eg, 0, 1, S("수금자"), BusUi::row(EntryGroup, {sg_name, sg_sgsa}));
    BusUi::addRow(eg, 0, 2, S("수금일"), sg_sgdt);
    BusUi::addRow(eg, 1, 0, S("수금내용"), sg_desc, 5);
    BusUi::addRow(eg, 2, 0, S("수금금액"), sg_amnt);
    BusUi::addRow(eg, 2, 1, S("부가세"), sg_amvt);
    BusUi::addRow(eg, 2, 2, S("합계"), sg_amtt);
    right->addWidget(EntryGroup);

    View2 = new TGridView(this);
    View2->setObjectName("View2");
    TGridColumn tick = C::tick();
    tick.footerFormat = QStringLiteral(",###;");
    View2->setColumns({tick, BusUi::hiddenColumn(C::text("TKEY", "TKEY")), C::text("BS_YEAR", S("년"), 40), C::text("BS_MNTH", S("월"), 30),
                       BusUi::hiddenColumn(C::text("BS_ILNO", "ILNO")), C::text("SGNO", "SGNO", 40), C::text("SGIL", "lino", 40),
                       BusUi::moneyColumn("AMNT", "수금금액"), BusUi::moneyColumn("AMVT", "부가세"), BusUi::moneyColumn("HPMT", "합계"),
                       C::text("SGDT", S("수금일"), 80), C::text("DESCR", S("수금내용"), 160),
                       BusUi::hiddenColumn(C::text("SGSA", "SGSA")), C::text("SGNM", S("수금자"), 60), C::text("INSA", "INSA", 55),
                       C::text("INNM", S("입력자"), 60), C::text("SGST", S("확정"), 35)});
    right->addWidget(View2, 1);
    root->addLayout(right, 5);

    // Runs once the three grids have their columns; the destructor saves the same three, so both
    // lists must stay alike.
    TPublicFUNC::LoadGridLayouts(this, {View1, View2, View3});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2, View3});

    connect(SearchBtn, &QPushButton::clicked, this, &TBS455F::ShowContracts);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    connect(View3, &TGridView::cellClicked, this, [this](int record, int) { View3CellClick(record); });
    BusUi::onRowClick(View2, this, [this](int record) { View2CellClick(record); });
    connect(sg_name, &QLineEdit::returnPressed, this, &TBS455F::sg_nameEnter);
    // textEdited fires for typing but not for setText. Typing over a name therefore drops the
    // number of the person chosen before, while code that sets the name and number together keeps
    // both.
    connect(sg_name, &QLineEdit::textEdited, sg_sgsa, &QLineEdit::clear);
    // A nonzero amount replaces the VAT each time this field is finished; a zero amount leaves the
    // VAT as it stands. Setting the VAT from code does not emit its editingFinished, so the total
    // waits until the VAT field itself is finished.
    connect(sg_amnt, &QLineEdit::editingFinished, this, [this] {
        if (BusUi::money(sg_amnt) != 0)
            BusUi::setMoney(sg_amvt, BusRules::proposedVat(BusUi::money(sg_amnt)));
    });
    // The total is worked out when the VAT field is left: an amount of 50,000 with a VAT of 5,000
    // shows 55,000. It is for display, since SaveCollection passes on the amount and the VAT but
    // not the total.
    connect(sg_amvt, &QLineEdit::editingFinished, this,
            [this] { BusUi::setMoney(sg_amtt, BusUi::money(sg_amnt) + BusUi::money(sg_amvt)); });
    Keys::enter(sg_amtt, Keys::saveButton(this));
    setMode(S("입력"));
    ac_styy->setFocus();
}

// The grids are child widgets, which QWidget's destructor deletes after this body has run, so they
// can still be read here.
TBS455F::~TBS455F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2, View3}); }

// The group title is the only store of the mode. The texts given to setMode are thus both what the
// user sees and what BusCollection::save receives, so changing a caption changes the value passed.
QString TBS455F::mode() const { return EntryGroup->title(); }
void TBS455F::setMode(const QString &m) { EntryGroup->setTitle(m); }

void TBS455F::ReceiveMsg(const QString &code, TValueList &params)
{
    // The contract search gets the first look at a message; one it accepts must not run on into
    // the toolbar handling.
    if (advertiserAnswer(code, params))
        return;
    if (code == u"VSANM0") {
        sg_name->setText(params.Values("SANM"));
        sg_sgsa->setText(params.Values("SABN"));
        return;
    }
    BusEntry::TToolbar steps;
    steps.buttons = {1, 1, 1, 1, 1, 0};
    steps.add = [this] {
        setMode(S("입력"));
        cg_cgno->clear();
    };
    steps.save = [this] { SaveCollection(); };
    steps.cancel = [this] { BusEntry::cancelContract(this, View3); };
    steps.remove = [this] { DeleteCollections(); };
    steps.print = [this] { PrintCollections(); };
    steps.excel = [this] { ExportCollections(); };
    BusEntry::receiveToolbar(this, code, steps);
}

void TBS455F::ShowContracts() { loadContracts(&BusCollection::contracts); }

// pickContract has to succeed first, because both queries take their key from the panel. It also
// gets the address of m_collectionsOpen, so the flag can change inside that call.
void TBS455F::View1CellClick(int record)
{
    if (!BusUi::pickContract(this, panel, View1, record, {EntryGroup, {View3, View2}, &m_collectionsOpen}))
        return;
    // The billing lines and the collections read together, or neither shows.
    if (!TGridView::search({View3, View2}, [this] { ShowBillingLines(); }))
        m_collectionsOpen = false;
}

// Ends by loading the collections too, so a caller that refreshes the billing lines gets both
// lists for the same contract key.
void TBS455F::ShowBillingLines()
{
    QSqlQuery q = BusCollection::billingLines(panel.key());
    View3->loadQuery(q);
    ShowCollections();
}

// The flag is set last: if the query or the load throws, this call does not mark the collections
// as open.
void TBS455F::ShowCollections()
{
    QSqlQuery q = BusCollection::collections(panel.key());
    View2->loadQuery(q);
    m_collectionsOpen = true;
}

// Starts a collection for the clicked billing line. The entry fields are emptied first because
// sg_sgno is one of them, then CGNO is copied over: a line with CGNO 003 gives sg_sgno 003 and an
// empty sg_sgil. A negative record means no row and changes nothing.
void TBS455F::View3CellClick(int record)
{
    if (record < 0)
        return;
    BusUi::clearTag(this, 1);
    cg_cgno->setText(BusUi::text(View3, record, "CGNO"));
    sg_sgno->setText(cg_cgno->text());
}

// Loads a collection for change. The old entry is emptied before the row is copied in, and SGNO
// with SGIL identify the collection when it is saved. Amounts are taken as values rather than
// display text, so the grid's number format plays no part.
void TBS455F::View2CellClick(int record)
{
    if (record < 0)
        return;
    setMode(S("수정"));
    BusUi::clearTag(this, 1);
    sg_sgno->setText(BusUi::text(View2, record, "SGNO"));
    sg_sgil->setText(BusUi::text(View2, record, "SGIL"));
    sg_desc->setText(BusUi::text(View2, record, "DESCR"));
    sg_sgdt->setText(BusUi::text(View2, record, "SGDT"));
    BusUi::setMoney(sg_amnt, View2->value(record, "AMNT").toDouble());
    BusUi::setMoney(sg_amvt, View2->value(record, "AMVT").toDouble());
    BusUi::setMoney(sg_amtt, View2->value(record, "HPMT").toDouble());
    sg_name->setText(BusUi::text(View2, record, "SGNM"));
    sg_sgsa->setText(BusUi::text(View2, record, "SGSA"));
}

void TBS455F::SaveCollection()
{
    // Amounts that cannot be read stop the save before anything is written.
    if (!TypedAmount::readAll({{sg_amnt, S("수금금액")}, {sg_amvt, S("부가세")}}))
        return;
    // The key is copied before the lists are reloaded, because it is needed afterwards to find the
    // same contract and rows again.
    const TBusKey k = panel.key();
    TBusCollection c{sg_sgno->text().trimmed(), sg_sgil->text().trimmed(), sg_sgsa->text().trimmed(),
                     sg_desc->text().trimmed(), sg_sgdt->text().trimmed(), BusUi::money(sg_amnt), BusUi::money(sg_amvt)};
    if (!BusEntry::saved(this, [&] { return BusCollection::save(k, mode(), c, PublicVar().SessionSabn); }))
        return;
    // The line number is read back from c after the save, and the relocation in View2 uses it as
    // well, so c must outlive the call.
    sg_sgil->setText(c.sgil);
    // The collection is already saved at this point. A database error here concerns only the
    // reload, so it is reported and the entry is still reset below.
    try {
        // The contract list goes first because its collected and difference columns depend on the
        // saved money. Each relocate follows the load of its own grid, since a row can only be
        // found once it is there.
        ShowContracts();
        BusEntry::relocate(View1, {"BS_YEAR", "BS_MNTH", "BS_ILNO"}, {k.year, k.mnth, k.ilno});
        ShowBillingLines();
        BusEntry::relocate(View3, {"BS_YEAR", "BS_MNTH", "BS_ILNO", "CGNO"}, {k.year, k.mnth, k.ilno, cg_cgno->text()});
        BusEntry::relocate(View2, {"BS_YEAR", "BS_MNTH", "BS_ILNO", "SGNO", "SGIL"}, {k.year, k.mnth, k.ilno, c.sgno, c.sgil});
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
    sg_sgil->clear();
    sg_name->setFocus();
    setMode(S("입력"));
}

// Works on the ticked rows, not on the entry fields. Each one carries a flag telling whether its
// SGST is OK, which leaves the decision about confirmed collections to BusCollection::remove. A
// refused delete returns before the reload, so the lists and the entry stay as they were.
void TBS455F::DeleteCollections()
{
    QList<TBusTickedCollection> ticked;
    for (int rec : View2->tickedRecords())
        ticked.push_back({BusUi::text(View2, rec, "SGNO"), BusUi::text(View2, rec, "SGIL"),
                          BusUi::text(View2, rec, "SGST") == u"OK"});
    try {
        const TBusOutcome r = BusCollection::remove(panel.key(), ticked);
        BusUi::showOutcome(this, r);
        if (!r.ok())
            return;
        ShowBillingLines();
    } catch (const TDbError &e) {
        return TfrmRs::Error(e.message);
    }
    for (TGridView *v : {View3, View2})
        if (v->isFiltered())
            v->clearFilter();
    sg_sgil->clear();
    setMode(S("입력"));
}

bool TBS455F::prepareReport(TReport &rep, QString *error)
{
    // The values of each print row have to follow the order of printFields. The data set is moved
    // into the sheet at the end and must not be used after that.
    TReportDataSet data(BusCollection::printFields());
    for (const QVariantList &r : BusCollection::printRows(panel.key()))
        data.addRow(r);
    return BusPrint::prepareContractSheet(rep, "BS455FR", S("계약별 수금현황"), panel.key(), panel.values(), std::move(data),
                                          error);
}

void TBS455F::PrintCollections()
{
    if (!m_collectionsOpen)
        return TfrmRs::Info(S("먼저 수금내용을 조회를 한신 후 Click해 주세요.!!"));
    BusUi::preview(this, [this](TReport &rep, QString *error) { return prepareReport(rep, error); });
}

void TBS455F::ExportCollections()
{
    BusEntry::exportAsked(View2, S("현재 입력되어 있는 수금 Data를 Excel로 내리시겠습니까?"), S("수금등록 현황"));
}

// An empty name opens the search popup. Otherwise Get_sanm leaves its result in PublicVar, and it
// is taken only when exactly one person matched, no number is set yet and the number found is not
// empty. With two people of the same name, sg_sgsa therefore stays empty. The focus moves on
// whenever a name is present, matched or not.
void TBS455F::sg_nameEnter()
{
    const QString name = sg_name->text().trimmed();
    if (name.isEmpty()) {
        BusUi::openPopup("TSRnameF", className(), 0);
    } else {
        TPublicFUNC::Get_sanm(name, className(), 0);
        const TPublicVar &pv = PublicVar();
        if (pv.SanmCount == 1 && sg_sgsa->text().isEmpty() && !pv.EmpRet[1].isEmpty()) {
            sg_name->setText(pv.EmpRet[2]);
            sg_sgsa->setText(pv.EmpRet[1]);
        }
    }
    if (!sg_name->text().isEmpty())
        sg_desc->setFocus();
}
