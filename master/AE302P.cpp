/*
 * Maintains the brands of advertisers. A search fills View1 with advertisers and their brand
 * counts, a click there lists the brands in View2, and a click on a brand loads it into the entry
 * panel. m_mode and the loaded key in m_brand belong together: in update mode a save goes to the
 * loaded key, not to what the fields show. Saving and deleting both end in locateAdvertiser, which
 * reads the two lists again. m_brandsOpen tells printing and export whether a brand list has been
 * read.
 */
#include "master/AE302P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "master/ClientLogic.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE302F);

using namespace ClientUi;
using ClientLogic::kModeInsert;
using ClientLogic::kModeUpdate;

TAE302F::TAE302F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("브랜드관리(AE302F)"));
    // Created before anything else because setMode, called at the end of this constructor, clears
    // it.
    m_brand = new TLoadedKey(this);
    const TPanes panes = splitPanes(this, 0, 2);
    QWidget *left = panes.left;
    QVBoxLayout *lv = panes.lv;
    auto *sr = new QHBoxLayout;
    sr->addWidget(new QLabel(QStringLiteral("광고주명")));
    ac_search = edit(left, "ac_search", 40, 0, 1);
    CB_all = check(left, "CB_all", "전체", 1);
    btnQuery = new QPushButton(QStringLiteral("조회"), left);
    sr->addWidget(ac_search);
    sr->addWidget(CB_all);
    sr->addWidget(btnQuery);
    lv->addLayout(sr);
    View1 = new TGridView(left);
    View1->setObjectName("View1");
    TGridColumn code = TGridColumn::text("AD_CLCD", "CODE", 60);
    code.footer = TGridSummary::Count;
    TGridColumn cnt = TGridColumn::number("BR_CNT", "수", "#,##0", 40);
    cnt.footer = TGridSummary::Sum;
    View1->setColumns({code, TGridColumn::text("AD_CLNM", "회사명", 160), cnt});
    lv->addWidget(View1);

    QWidget *right = panes.right;
    QVBoxLayout *rv = panes.rv;
    View2 = new TGridView(right);
    View2->setObjectName("View2");
    View2->setColumns({TGridColumn::tick(), TGridColumn::number("BR_NO", "No", "0", 36), TGridColumn::text("BR_CLCD", "CLCD", 60),
                       TGridColumn::text("AD_CLNM", "광고주명", 140), TGridColumn::text("BR_BRCD", "BRCD", 50),
                       TGridColumn::text("BR_BRNM", "브랜드명", 160), TGridColumn::text("PE_NAME", "담당자", 70),
                       TGridColumn::text("PE_TMNM", "팀명", 90)});
    rv->addWidget(View2);
    entryPanel = new QGroupBox(right);
    auto *g = new QGridLayout(entryPanel);
    // The last argument puts the advertiser code in group 1, so FormClear of group 0 empties the
    // brand fields but keeps the chosen advertiser.
    ac_clcd = edit(entryPanel, "ac_clcd", 0, 0, 1);
    ac_clcd->setReadOnly(true);
    ac_brcd = edit(entryPanel, "ac_brcd", 3);
    ac_brnm = edit(entryPanel, "ac_brnm", 40);
    ac_bncd = edit(entryPanel, "ac_bncd");
    ac_tmcd = edit(entryPanel, "ac_tmcd");
    ac_tmnm = edit(entryPanel, "ac_tmnm");
    ac_sabn = edit(entryPanel, "ac_sabn");
    ac_aenm = edit(entryPanel, "ac_aenm");
    for (QLineEdit *e : {ac_bncd, ac_tmcd, ac_tmnm, ac_sabn})
        e->setReadOnly(true);
    row(g, 0, "광고주", {ac_clcd});
    row(g, 1, "코드", {ac_brcd});
    row(g, 2, "브랜드명", {ac_brnm});
    row(g, 3, "담당자 ", {ac_bncd, ac_tmcd, ac_tmnm, ac_sabn, ac_aenm});
    rv->addWidget(entryPanel);

    connect(btnQuery, &QPushButton::clicked, this, &TAE302F::ListAdvertisers);
    // A new search text makes the chosen advertiser doubtful, so its code is removed before the
    // list is read again. The tick box has no handler; its state counts at the next search.
    connect(ac_search, &QLineEdit::textChanged, this, [this] {
        ac_clcd->clear();
        ListAdvertisers();
    });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int) { ClickAdvertiser(rec); });
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View2->tickColumn())
            ClickBrand(rec);
    });
    Keys::chain({ac_brcd, ac_brnm, ac_aenm}, [this] { EmployeeEnter(); });
    // Another advertiser clicked, or the code emptied, leaves the loaded brand: "수정" ends.
    m_brand->watch({ac_clcd, ac_brcd});
    connect(m_brand, &TLoadedKey::dropped, this, [this] { setMode(kModeInsert); });
    setMode(kModeInsert);
    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
}

TAE302F::~TAE302F() { TPublicFUNC::SaveGridLayouts(this, {View1, View2}); }

// Leaving update mode also forgets the loaded key, so a later save cannot pick up an old one.
// Entering update mode leaves the key alone, and the caller has to load it afterwards.
void TAE302F::setMode(const QString &mode)
{
    m_mode = mode;
    entryPanel->setTitle(mode);
    if (mode != kModeUpdate)
        m_brand->clear();
    // A loaded brand keeps its code: retyping it would silently rewrite another brand.
    ac_brcd->setReadOnly(mode == kModeUpdate);
}

void TAE302F::ListAdvertisers()
{
    TGridView::search({View1}, [this] {
        QSqlQuery q = BrandLogic::listAdvertisers(ac_search->text(), CB_all->isChecked());
        View1->loadQuery(q);
    });
}

// A row without a code clears the brand fields but lists nothing. An empty code is what PRINT and
// EXCEL pass to ListBrands when no advertiser is meant.
void TAE302F::ClickAdvertiser(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    const QString code = View1->value(record, "AD_CLCD").toString();
    ac_clcd->setText(code);
    if (!code.isEmpty())
        ListBrands(code);
}

// A filter set for the previous advertiser could hide the new one's brands, so it goes first. The
// open flag is lowered before the search and so stays false if the search is left by an exception.
void TAE302F::ListBrands(const QString &code)
{
    if (View2->isFiltered())
        View2->clearFilter();
    m_brandsOpen = false;
    m_brandsOpen = TGridView::search({View2}, [&] {
        QSqlQuery q = BrandLogic::listBrands(code);
        View2->loadQuery(q);
    });
}

// The order matters. Clearing the fields can drop the old key and thereby return to insert mode,
// so update mode is set after it. m_brand->load() stands last, when both key fields hold the
// values of the clicked row.
void TAE302F::ClickBrand(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    setMode(kModeUpdate);
    // The brand list may hold every advertiser's brands: the row names its own advertiser.
    ac_clcd->setText(View2->value(record, "BR_CLCD").toString());
    ac_brcd->setText(View2->value(record, "BR_BRCD").toString());
    ac_brnm->setText(View2->value(record, "BR_BRNM").toString());
    ac_sabn->setText(View2->value(record, "BR_SABN").toString());
    ac_bncd->setText(View2->value(record, "BR_BNCD").toString());
    ac_tmcd->setText(View2->value(record, "BR_TMCD").toString());
    ac_aenm->setText(View2->value(record, "PE_NAME").toString());
    ac_tmnm->setText(View2->value(record, "PE_TMNM").toString());
    m_brand->load();
}

// Reads both lists again and returns to the given advertiser. The filter is removed only if the
// row is in the data but cannot be focused, that is, when the filter hides it. An advertiser
// missing from the list altogether leaves the filter in place.
void TAE302F::locateAdvertiser(const QString &clcd)
{
    ListAdvertisers();
    if (View1->isFiltered() && View1->locate({"AD_CLCD"}, {clcd}) >= 0 && !View1->locateAndFocus({"AD_CLCD"}, {clcd}))
        View1->clearFilter();
    View1->locateAndFocus({"AD_CLCD"}, {clcd});
    ListBrands(clcd);
}

void TAE302F::SaveBrand()
{
    BrandLogic::TBrandEntry e;
    e.mode = m_mode;
    const bool update = m_mode == kModeUpdate;
    // Values 0 and 1 are the advertiser and brand codes, in the order in which the constructor
    // handed the fields to watch(). A new brand has no loaded key and takes both from the fields.
    e.clcd = update ? m_brand->value(0) : ac_clcd->text();
    e.brcd = update ? m_brand->value(1) : ac_brcd->text();
    e.brnm = ac_brnm->text();
    e.bncd = ac_bncd->text();
    e.tmcd = ac_tmcd->text();
    e.sabn = ac_sabn->text();
    const TWriteResult r = BrandLogic::saveBrand(e);
    if (r.outcome == TWriteOutcome::Refused) {
        TfrmRs::Info(r.message);
        if (auto *w = findChild<QWidget *>(r.focus); w && !r.focus.isEmpty())
            w->setFocus();
    }
    if (!r.done())
        return;
    locateAdvertiser(e.clcd);
    // The code is trimmed for the comparison, so a brand typed as "01 " is looked for as "01".
    View2->locateAndFocus({"BR_CLCD", "BR_BRCD"}, {e.clcd, e.brcd.trimmed()});
    // After a change the brand fields are emptied. After a new brand only its code and name go:
    // the employee and team stay, so the next brand of the same advertiser needs just two fields.
    if (m_mode == kModeUpdate) {
        TPublicFUNC::FormClear(className(), 0);
    } else {
        ac_brcd->clear();
        ac_brnm->clear();
        ac_brcd->setFocus();
    }
    setMode(kModeInsert);
}

void TAE302F::DeleteTickedBrands()
{
    QList<QPair<QString, QString>> rows;
    QString rowsClcd, rowsName;
    bool oneAdvertiser = true;
    // Collects the key of each ticked row and notes whether they share one advertiser, taking the
    // first row as the measure. Ticks in A1012, A1012 and C2356 turn oneAdvertiser false at the
    // third row.
    for (int rec : View2->tickedRecords()) {
        const QString c = View2->value(rec, "BR_CLCD").toString();
        rows << qMakePair(c, View2->value(rec, "BR_BRCD").toString());
        if (rows.size() == 1) {
            rowsClcd = c;
            rowsName = View2->value(rec, "AD_CLNM").toString();
        } else if (c != rowsClcd) {
            oneAdvertiser = false;
        }
    }
    const QString clcd = ac_clcd->text();
    const int cur = View1->focusedRecord();
    QString askClcd = clcd;
    QString name = cur >= 0 ? View1->value(cur, "AD_CLNM").toString() : QString();
    // The question names the advertiser whose brands go, when they are all of one.
    if (!clcd.trimmed().isEmpty() && !rows.isEmpty() && oneAdvertiser) {
        // If B0955 is in the entry panel but all ticked brands belong to A1012, the question
        // speaks of A1012. With mixed rows it keeps the panel's code and the name of the focused
        // advertiser.
        askClcd = rowsClcd;
        name = rowsName;
    }
    const TWriteResult r =
        BrandLogic::deleteBrandRows(askClcd, name, rows, [](const QString &q) { return TfrmRs::Question(q); });
    if (r.outcome == TWriteOutcome::Refused)
        TfrmRs::Info(r.message);
    if (!r.done())
        return;
    // Goes back to the advertiser of the entry panel, not to the one named in the question, so the
    // user's selection is kept.
    locateAdvertiser(clcd);
    TPublicFUNC::FormClear(className(), 0);
    ac_brcd->setFocus();
}

// Fills the template from the rows in View2 without a new query. On false, error holds the reason;
// the pointer is written without a test and must not be null.
bool TAE302F::prepareReport(TReport &rep, QString *error) const
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("AE302FR")))) {
        *error = rep.lastError();
        return false;
    }
    rep.setMemoText("FR_title", QStringLiteral("브랜드 현황"));
    rep.setMemoText("FR_brandSU", QStringLiteral("조회브랜드 수 : %1건").arg(View2->recordCount()));
    // The logo is optional: without a picture in the template, a file name or an existing file,
    // the report is printed without it.
    const QString logo = PublicVar().LogoFile;
    if (TPictureView *pic = rep.findPicture("FR_logo"); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    const QStringList fields = {"BR_NO", "BR_CLCD", "AD_CLNM", "BR_BRCD", "BR_BRNM", "PE_NAME", "PE_TMNM"};
    TReportDataSet data(fields);
    // recordAt turns a position in the list into a record number, so the report follows the order
    // of the grid. The values are added in the order of fields, which also names the columns of
    // the data set.
    for (int pos = 0; pos < View2->recordCount(); ++pos) {
        const int rec = View2->recordAt(pos);
        QVariantList row;
        for (const QString &f : fields)
            row << View2->value(rec, f);
        data.addRow(row);
    }
    rep.setDataSet("FRDSTR", std::move(data));
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

void TAE302F::PrintBrands()
{
    if (!m_brandsOpen)
        return;
    // Drawing of the grid is held back while its rows are read. endUpdate comes before the result
    // is tested, so a failure does not leave the grid frozen.
    View2->beginUpdate();
    TReport rep;
    QString error;
    const bool ok = prepareReport(rep, &error);
    View2->endUpdate();
    if (!ok) {
        TfrmRs::Info(QStringLiteral("출력 양식을 읽을 수 없습니다.\r\n") + error);
        return;
    }
    rep.showPreview(this);
    // After the preview the list returns to its first row; an empty list has no position 0 to ask
    // for.
    if (View2->recordCount() > 0)
        View2->setFocusedRecord(View2->recordAt(0));
}

// Works on the same five fields that a VSANM0 message fills in ReceiveMsg.
void TAE302F::EmployeeEnter() { StaffUi::employeeEnter(this, {ac_aenm, ac_sabn, ac_bncd, ac_tmcd, ac_tmnm, true}); }

void TAE302F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        // Only the brand code is emptied; advertiser, name and employee stay as a starting point
        // for the new brand.
        setMode(kModeInsert);
        ac_brcd->clear();
        ac_brcd->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveBrand();
    } else if (code == QLatin1String("CANCEL")) {
        View2->clear();
        // Lowered with the emptied grid, so the next PRINT or EXCEL reads a list first instead of
        // putting out an empty one.
        m_brandsOpen = false;
        TPublicFUNC::FormClear(className(), 0);
        View1->clear();
    } else if (code == QLatin1String("DELETE")) {
        DeleteTickedBrands();
    } else if (code == QLatin1String("PRINT")) {
        // If no brand list is open, one is read without an advertiser code. An open list is
        // printed as it stands, for example with the brands of the clicked advertiser only.
        if (!m_brandsOpen)
            ListBrands(QString());
        PrintBrands();
    } else if (code == QLatin1String("EXCEL")) {
        if (!m_brandsOpen)
            ListBrands(QString());
        TPublicFUNC::Excel_Down_Save(View2, QStringLiteral("브랜드 현황"));
    } else if (code == QLatin1String("VSANM0")) {
        ac_aenm->setText(params.Values("SANM"));
        ac_sabn->setText(params.Values("SABN"));
        ac_tmcd->setText(params.Values("TMCD"));
        ac_tmnm->setText(params.Values("TMNM"));
        ac_bncd->setText(params.Values("BNCD"));
    }
}
