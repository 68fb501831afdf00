/*
 * Keeps the register of buses by operating company and route. Picking a company in View1 fills
 * ac_clcd, which selects the buses shown in View2, and clicking a bus copies it into the entry
 * fields for change. The title of EntryGroup holds the mode, and m_bus tracks the loaded key so
 * that leaving the change mode also lets go of that bus. Saving, stopping and deleting each turn a
 * database error into an outcome, show it, and reload the list only on success. Printing runs its
 * own query, and bulk entry is passed to a separate upload form.
 */
#include "bus/BS456P.h"

#include "bus/BusRoutes.h"
#include "bus/BusEntry.h"
#include "bus/BusUi.h"
#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "master/upload/ExcelUploadClients.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS456F);

namespace {
// One name for the save-right checks in the constructor, the stop button and the upload button, so
// that they all ask about the same screen.
const char *kBs456FormName = "BS456F";
} // namespace

TBS456F::TBS456F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("버스,노선등록(BS456F)"));
    auto *root = new QHBoxLayout(this);
    auto *left = new QGroupBox(S("운수회사 조회"), this);
    auto *lg = new QVBoxLayout(left);
    // Tag 2 keeps the search text apart from the entry fields, which have tag 0 and are emptied by
    // clearTag(this, 0).
    ac_search = BusUi::lineEdit(left, "ac_search", 0, 2, false);
    BusUi::hangulField(ac_search);
    CB_end = new QCheckBox(S("중지버스 포함"), left);
    lg->addWidget(BusUi::row(left, {new QLabel(S("거래처명"), left), ac_search, CB_end}));
    View1 = new TGridView(left);
    View1->setObjectName("View1");
    View1->setColumns(BusEntry::companyColumns(55, 140, 50));
    lg->addWidget(View1, 1);
    root->addWidget(left, 2);

    auto *right = new QVBoxLayout;
    EntryGroup = new QGroupBox(S("입력"), this);
    auto *g = new QGridLayout(EntryGroup);
    ac_clcd = BusUi::lineEdit(EntryGroup, "ac_clcd", 5, 0, false);
    ac_clnm = BusUi::lineEdit(EntryGroup, "ac_clnm", 0, 0);
    ac_clnm->setReadOnly(true);
    ac_nsno = BusUi::lineEdit(EntryGroup, "ac_nsno", 8, 0);
    ac_sbno = BusUi::lineEdit(EntryGroup, "ac_sbno", 2, 0);
    ac_bs02 = BusUi::lineEdit(EntryGroup, "ac_bs02", 10, 0);
    ac_bs01 = BusUi::lineEdit(EntryGroup, "ac_bs01", 4, 0);
    ac_nsnm = BusUi::lineEdit(EntryGroup, "ac_nsnm", 50, 0);
    for (QLineEdit *e : {ac_clnm, ac_nsnm, ac_bs02, ac_bs01})
        BusUi::hangulField(e);
    ac_bsku = new QComboBox(EntryGroup);
    ac_bsku->setObjectName("ac_bsku");
    ac_bsku->setEditable(true);
    // The combo box is not made through BusUi, so its tag is set by hand to put it in the same
    // group as the other entry fields. Being editable, it also takes kinds that are not in the
    // list, and entry() reads the text as typed.
    ac_bsku->setProperty("Tag", 0);
    ac_bsku->addItems({S("시내버스"), S("마을버스"), S("학원버스"), S("광역버스"), S("시외버스"), S("고속버스")});
    // Only the stop button reads this date. It is not part of entry(), so an ordinary save does
    // not pass it on.
    ac_endt = BusUi::dateEdit(EntryGroup, "ac_endt", 0);
    ac_endt->setToolTip(S("중지처리 시에만 입력됩니다"));
    ac_endt->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    BusUi::addRow(g, 0, 0, S("운수회사"), BusUi::row(EntryGroup, {ac_clcd, ac_clnm}));
    BusUi::addRow(g, 0, 1, S("노선번호"), BusUi::row(EntryGroup, {ac_nsno, new QLabel(S("SUB_no"), EntryGroup), ac_sbno}));
    BusUi::addRow(g, 1, 0, S("버스번호"), BusUi::row(EntryGroup, {ac_bs02, ac_bs01}));
    BusUi::addRow(g, 1, 1, S("노선명"), ac_nsnm);
    BusUi::addRow(g, 2, 0, S("운행구분"), ac_bsku);
    BusUi::addRow(g, 2, 1, S("사용중지"), ac_endt);
    right->addWidget(EntryGroup);
    UpLoadBtn = new QPushButton(S("E_UpLoad"), this);
    UpLoadDown = new QPushButton(S("E_UP 양식"), this);
    StopBtn = new QPushButton(S("중지처리"), this);
    // Both write the register: offered only with the save right on this screen.
    const bool maySave = BusUi::maySave(QString::fromLatin1(kBs456FormName));
    UpLoadBtn->setVisible(maySave);
    StopBtn->setVisible(maySave);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {UpLoadBtn, UpLoadDown, StopBtn})
        buttons->addWidget(b);
    right->addLayout(buttons);
    View2 = new TGridView(this);
    View2->setObjectName("View2");
    TGridColumn tick = TGridColumn::tick();
    tick.footerFormat = QStringLiteral(",###;");
    TGridColumn bs01 = TGridColumn::text("BS01", S("버스번호"), 70);
    bs01.footer = TGridSummary::Count;
    bs01.footerFormat = QStringLiteral("###,###");
    using C = TGridColumn;
    // BS_MSCD is hidden but needed: clicking, deleting and finding a row again all use it to tell
    // which company a bus belongs to.
    View2->setColumns({tick, BusUi::hiddenColumn(C::text("TKEY", "TKEY")), BusUi::hiddenColumn(C::text("BS_MSCD", "BS_MSCD")),
                       C::text("MSNM", S("운수회사"), 110), C::text("NSNO", S("노선"), 60), C::text("SBNO", "SUBNO", 45),
                       C::text("BS02", S("버스지역"), 80), bs01, C::text("NSNM", S("노선이름"), 200),
                       C::text("BSKU", S("버스종류"), 70), C::text("STAT", S("상태"), 40)});
    right->addWidget(View2, 1);
    root->addLayout(right, 5);

    TPublicFUNC::LoadGridLayouts(this, {View2});
    TPublicFUNC::AddGridInitMenu(this, {View2});
    // textChanged fires on each keystroke, so the company list narrows while typing, without
    // waiting for Enter.
    connect(ac_search, &QLineEdit::textChanged, this, &TBS456F::Clcd_Open);
    // The check box affects both lists. The buses are read again only if a list is already open,
    // so ticking it before a company is chosen does not load any.
    connect(CB_end, &QCheckBox::clicked, this, [this] {
        Clcd_Open();
        if (m_busesOpen)
            SQL302_open();
    });
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    BusUi::onRowClick(View2, this, [this](int record) { View2CellClick(record); });
    connect(ac_clcd, &QLineEdit::returnPressed, this, &TBS456F::ac_clcdEnter);
    Keys::enter(ac_bsku, Keys::saveButton(this));
    connect(StopBtn, &QPushButton::clicked, this, &TBS456F::cxButton1Click);
    connect(UpLoadBtn, &QPushButton::clicked, this, &TBS456F::UpLoadBtnClick);
    connect(UpLoadDown, &QPushButton::clicked, this, &TBS456F::UpLoadDownClick);
    // The company, route, sub number and bus number form the watched key. When m_bus reports the
    // key as dropped, the form returns to new entry, so the mode no longer claims that a loaded
    // bus is being changed.
    m_bus = new TLoadedKey(this);
    m_bus->watch({ac_clcd, ac_nsno, ac_sbno, ac_bs01});
    connect(m_bus, &TLoadedKey::dropped, this, [this] { setMode(S("입력")); });
    ac_sbno->setText(QStringLiteral("00"));
    ac_bsku->setCurrentText(S("시내버스"));
    setMode(S("입력"));
    Clcd_Open();
    ac_search->setFocus();
}

TBS456F::~TBS456F() { TPublicFUNC::SaveGridLayouts(this, {View2}); }

QString TBS456F::mode() const { return EntryGroup->title(); }
// Each mode other than change releases the loaded key. Change mode must leave it alone, because
// View2CellClick sets the mode and then loads the key.
void TBS456F::setMode(const QString &m)
{
    EntryGroup->setTitle(m);
    if (m_bus && m != S("수정"))
        m_bus->clear();
}

// The values are matched to TBusRoute by position, so this order has to follow the struct. The bus
// number ac_bs01 comes before the region ac_bs02 here, although the screen shows them the other
// way round.
TBusRoute TBS456F::entry() const
{
    return {ac_clcd->text().trimmed(), ac_nsno->text().trimmed(), ac_sbno->text().trimmed(), ac_bs01->text().trimmed(),
            ac_bs02->text().trimmed(), ac_nsnm->text().trimmed(), ac_bsku->currentText().trimmed()};
}

void TBS456F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"VCLCD0") {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
        return;
    }
    BusEntry::TToolbar steps;
    steps.add = [this] { setMode(S("입력")); };
    steps.save = [this] { Rec_save(); };
    // Resetting m_busesOpen along with the grid makes the export ask for a search first and lets
    // ac_clcdEnter load a list again.
    steps.cancel = [this] {
        View2->clear();
        m_busesOpen = false;
        BusUi::clearTag(this, 0);
    };
    steps.remove = [this] { REC_delete(); };
    steps.print = [this] { REC_Print(); };
    steps.excel = [this] {
        BusEntry::exportShown(View2, m_busesOpen, S("먼저 조회를 해 주세요."), S("현재 입력되어 있는 버스,노선 Data를 Excel로 내리시겠습니까?"),
                              S("버스노선 등록현황"));
    };
    BusEntry::receiveToolbar(this, code, steps);
}

void TBS456F::Clcd_Open()
{
    BusEntry::loadCompanies(View1, ac_search, CB_end);
}

// Reads the buses of the company code now in ac_clcd, so callers must fill that field first. A
// failed load does not set the flag, but it does not reset a flag set earlier either.
void TBS456F::SQL302_open()
{
    if (BusEntry::loadList(View2, [this] { return BusRoutes::buses(ac_clcd->text().trimmed(), CB_end->isChecked()); }))
        m_busesOpen = true;
}

void TBS456F::View1CellClick(int record)
{
    if (BusEntry::pickCompany(this, View1, record, ac_clcd, ac_clnm))
        SQL302_open();
}

void TBS456F::View2CellClick(int record)
{
    if (record < 0)
        return;
    // The order matters. The old key is released before the watched fields are overwritten,
    // otherwise filling them would look like an edit of the bus loaded before. The new key is
    // loaded only after all fields and the mode are in place.
    m_bus->clear();
    BusUi::clearTag(this, 0);
    ac_clcd->setText(BusUi::text(View2, record, "BS_MSCD"));
    ac_clnm->setText(BusUi::text(View2, record, "MSNM"));
    ac_nsno->setText(BusUi::text(View2, record, "NSNO"));
    ac_sbno->setText(BusUi::text(View2, record, "SBNO"));
    ac_nsnm->setText(BusUi::text(View2, record, "NSNM"));
    ac_bs02->setText(BusUi::text(View2, record, "BS02"));
    ac_bs01->setText(BusUi::text(View2, record, "BS01"));
    ac_bsku->setCurrentText(BusUi::text(View2, record, "BSKU"));
    setMode(S("수정"));
    m_bus->load();
}

// An empty code opens the company popup, whose answer arrives as VCLCD0; a typed code is looked up
// directly. The bus list is loaded only when none is open, so entering another code here leaves an
// open list as it is.
void TBS456F::ac_clcdEnter()
{
    const QString code = ac_clcd->text().trimmed();
    if (code.isEmpty())
        BusUi::openPopup("TSRclcdF", className(), 0, "B");
    else
        ac_clnm->setText(TPublicFUNC::Get_clnm(code));
    if (!ac_clnm->text().isEmpty())
        ac_nsno->setFocus();
    if (!m_busesOpen)
        SQL302_open();
}

// Shared end of a save and a stop. The entry is copied before ac_bs01 is emptied, because the copy
// is needed to find the row again. Any filter is removed first, as it could hide that row. Only
// the bus number is cleared here: after bus 1234 on route 100, the next bus of that route needs
// just its own number.
void TBS456F::afterWrite()
{
    const TBusRoute b = entry();
    SQL302_open();
    if (View2->isFiltered())
        View2->clearFilter();
    View2->locateAndFocus({"BS_MSCD", "NSNO", "BS01"}, {b.mscd, b.nsno, b.bs01});
    ac_bs01->clear();
    ac_bs01->setFocus();
    setMode(S("입력"));
}

// A database error becomes a failed outcome, so success and failure are shown in the same way and
// afterWrite runs only after a successful save. On failure the typed values stay for another try.
void TBS456F::Rec_save()
{
    TBusOutcome r;
    try {
        r = BusRoutes::save(mode(), entry());
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(S("처리실패.\r\r") + e.message);
    }
    BusUi::showOutcome(this, r);
    if (r.ok())
        afterWrite();
}

void TBS456F::cxButton1Click()
{
    // Asked again here: the rights may have changed since the screen opened.
    if (!BusUi::maySave(QString::fromLatin1(kBs456FormName)))
        return TfrmRs::Info(S("해당 프로그램에 대한 사용 권한이 없습니다."));
    TBusOutcome r;
    try {
        // The bus to stop comes from the entry fields, not from the ticked rows, and the date is
        // handed over as typed apart from trimming.
        r = BusRoutes::stop(entry(), ac_endt->text().trimmed());
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(S("처리실패.\r\r") + e.message);
    }
    BusUi::showOutcome(this, r);
    if (r.ok())
        afterWrite();
}

// Deletes the ticked rows, whatever the entry fields hold. Only the four key values are filled;
// region, route name and kind stay empty. After a failure the function returns before the reload,
// so the ticks remain.
void TBS456F::REC_delete()
{
    QList<TBusRoute> ticked;
    for (int rec : View2->tickedRecords())
        ticked.push_back({BusUi::text(View2, rec, "BS_MSCD"), BusUi::text(View2, rec, "NSNO"), BusUi::text(View2, rec, "SBNO"),
                          BusUi::text(View2, rec, "BS01"), {}, {}, {}});
    TBusOutcome r;
    try {
        r = BusRoutes::remove(ticked);
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(S("삭제실패.\r\r") + e.message);
    }
    BusUi::showOutcome(this, r);
    if (!r.ok())
        return;
    SQL302_open();
    if (View2->isFiltered())
        View2->clearFilter();
    setMode(S("입력"));
}

// The layout has to be loaded before its title, logo and data can be set, and prepare comes last.
// Both failures copy the report's own error text to the caller.
bool TBS456F::prepareReport(TReport &rep, QString *error)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("BS456FR")))) {
        *error = rep.lastError();
        return false;
    }
    rep.setMemoText("FR_title", S("운수회사별 노선,버스 현황"));
    const QString logo = PublicVar().LogoFile;
    // The logo is optional: without a picture object in the layout, a configured path or an
    // existing file, the sheet is printed without it.
    if (TPictureView *pic = rep.findPicture("FR_logo"); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    QSqlQuery q = BusRoutes::printRows(ac_clcd->text().trimmed());
    TReportDataSet data(BusRoutes::printFields());
    while (Db::next(q)) {
        QVariantList row;
        // Seven columns are copied by position, so the query, printFields and this limit have to
        // change together.
        for (int i = 0; i < 7; ++i)
            row << q.value(i);
        data.addRow(row);
    }
    rep.setDataSet("FRDSTR", std::move(data));
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

// The sheet comes from a fresh query for the company in ac_clcd, so filters and ticks in View2
// have no effect on it.
void TBS456F::REC_Print()
{
    BusUi::preview(this, [this](TReport &rep, QString *error) { return prepareReport(rep, error); });
}

void TBS456F::UpLoadBtnClick()
{
    if (!BusUi::maySave(QString::fromLatin1(kBs456FormName)))
        return TfrmRs::Info(S("해당 프로그램에 대한 사용 권한이 없습니다."));
    try {
        // The upload form is found by its registered name. If that class is not registered, the
        // exception is swallowed and the click does nothing.
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRExcelUpF")), className(), S("4.버스노선"));
    } catch (const EClassNotFound &) {
    }
}

// Needs no save right, unlike the upload itself, because it only produces the blank sheet to fill
// in.
void TBS456F::UpLoadDownClick() { ExcelUpload::showTemplate(ExcelUpload::WriteBusRouteTemplate(), S("버스노선 양식")); }
