/*
 * Maintains six kinds of production codes on six tabs, each with its entry boxes above and its own
 * grid below. One index from 0 to 5 ties everything together: the tab, its row in kLayout, its
 * columns, its widgets in the member arrays and its TProdCodePage value. The main window's
 * commands arrive in ReceiveMsg and act on the current tab, while ProdCodes does the reading,
 * saving and deleting. Whether a save adds or changes a row is held in the title of Group1, which
 * setMode writes and mode reads. A click on a row switches to changing, and a successful save
 * switches back to adding.
 */
#include "production/jobs/TR101P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"
#include "production/ListLoad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR101F);

namespace {


// In the order of kLayout and of the cases in viewColumns; a page that moves in one must move in
// all, and in TProdCodePage.
const char *kTabCaptions[6] = {" 제작구분 ", " 항목코드 ", " 종목코드 ", " 규격코드 ", " 업체종류 ", " 항목계정구분 "};

// Per page: code box name and length, caption; the name boxes; the stop box's name.
struct TPageLayout {
    const char *codeName;
    int codeLen;
    const char *codeCaption;
    const char *name1, *caption1;
    const char *name2, *caption2; // nullptr: none
    int len2;
    const char *statName;
    const char *searchName, *searchCaption; // nullptr: none
    const char *note1, *note2;
};
// One row per tab, used by the constructor to build the page. A null name2 or searchName means
// that the box is not created, which is why the methods test name2Edit and searchEdit before using
// them.
const TPageLayout kLayout[6] = {
    {"ac_tpcd", 1, "구분코드", "ac_tpnm", "구분명", "ac_sort", "소팅순서", 2, "ac_stat", nullptr, nullptr, nullptr, nullptr},
    {"ac_hmcd", 4, "항목코드", "ac_acnm", "계정명", "ac_hmnm", "항목명", 24, "ac_stathm", "ac_search", "조회항목명",
     "* 항목코드 중 '2000 ~ 8999' 까지가  수수료부가 코드 입니다. * 수수료 항목코드는 '9000' 이상 입니다",
     "* 코드 4자리 중 앞 2자리로 항목계 그룹을 만듭니다. 2410,2420, 2510,2520 이 입력되었다면 2400,2500 두그룹으로  항목계를 냅니다."},
    {"ac_jmcd", 3, "종목코드", "ac_jmnm", "종목명", "ac_ejmnm", "종목명(영문)", 24, "ac_statjm", "ac_jmsearch", "조회종목명", nullptr, nullptr},
    {"ac_szcd", 3, "규격코드", "ac_mcku", "매체구분", "ac_sznm", "규격", 24, "ac_statsz", "ac_szsearch", "조회규격명", nullptr, nullptr},
    {"ac_prcd", 4, "종류코드", "ac_prnm", "종류명", nullptr, nullptr, 0, "ac_statpr", nullptr, nullptr,
     "제작업체는 'C', 제작개인은 'D'로 시작합니다.", "이 업체종류는 제작 및 매체에서도 사용 할 수 있습니다"},
    {"ac_gjcd", 3, "계정코드", "ac_gjnm", "계정명", nullptr, nullptr, 0, "ac_statgj", nullptr, nullptr,
     "제작에서 사용하는 항목코드를  재무에서 활용 할 수 있는 ", "계정(판매관리비,원가등)값을  등록 합니다. 이후 항목코드에 적용"},
};

// The code column with a row count in the footer, used by the pages 1 to 4.
TGridColumn countedCode()
{
    TGridColumn c = TGridColumn::text(QStringLiteral("CODE"), QStringLiteral("CODE"), 60);
    c.footer = TGridSummary::Count;
    return c;
}

// The field names are those of the rows that ProdCodes::list delivers. ViewCellClick reads the
// same names back into the entry boxes, so a renamed field has to change there as well.
QList<TGridColumn> viewColumns(int page)
{
    const TGridColumn tick = TGridColumn::tick();
    const TGridColumn use = TGridColumn::text(QStringLiteral("STAT"), S("사용"), 40);
    auto t = [](const char *f, const char *c, int w) { return TGridColumn::text(QString::fromLatin1(f), S(c), w); };
    switch (page) {
    case 0: return {tick, TGridColumn::text(QStringLiteral("CODE"), QStringLiteral("CODE"), 50), t("CDNM", "구분명", 160), t("SRT", "소팅순서", 60), use};
    case 1: return {tick, countedCode(), t("DES1", "계정명", 140), t("DES2", "항목명", 160), t("ENS1", "영문계정명", 130),
                    t("ENS2", "영문항목명", 130), t("GJNM", "계정구분", 120), use};
    case 2: return {tick, countedCode(), t("DES1", "종목명", 180), t("DES2", "종목명(영문)", 180), use};
    case 3: return {tick, countedCode(), t("DES1", "매체구분", 160), t("DES2", "규격", 180), use};
    case 4: return {tick, countedCode(), t("DES1", "업체종류", 200), use};
    default: return {tick, TGridColumn::text(QStringLiteral("CODE"), QStringLiteral("CODE"), 60), t("DES1", "계정명", 200), use};
    }
}

} // namespace

TTR101F::TTR101F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("실행계정코드관리(TR101F)"));
    auto *root = new QVBoxLayout(this);
    Group1 = new QGroupBox(S("입력"), this);
    auto *gl = new QVBoxLayout(Group1);
    CodeTab = new QTabWidget(Group1);
    CodeTab->setObjectName(QStringLiteral("CodeTab"));
    gl->addWidget(CodeTab);
    root->addWidget(Group1);
    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack, 1);

    for (int i = 0; i < 6; ++i) {
        const TPageLayout &L = kLayout[i];
        auto *pageW = new QWidget(CodeTab);
        auto *g = new QGridLayout(pageW);
        codeEdit[i] = ClientUi::edit(pageW, QString::fromLatin1(L.codeName), L.codeLen);
        codeEdit[i]->setFixedWidth(70);
        name1Edit[i] = ClientUi::edit(pageW, QString::fromLatin1(L.name1), i == 0 || i == 1 ? 24 : 24);
        StaffUi::hangulField(name1Edit[i]);
        // Counts the pairs of caption and box in the first row; a pair takes two grid columns, so
        // the next free grid column is col * 2.
        int col = 0;
        StaffUi::addRow(g, 0, col++, S(L.codeCaption), codeEdit[i]);
        StaffUi::addRow(g, 0, col++, S(L.caption1), name1Edit[i]);
        if (L.name2) {
            name2Edit[i] = ClientUi::edit(pageW, QString::fromLatin1(L.name2), L.len2);
            // The second box of the first page holds the sort order, not a Korean name.
            if (i != 0)
                StaffUi::hangulField(name2Edit[i]);
            StaffUi::addRow(g, 0, col++, S(L.caption2), name2Edit[i]);
        }
        int row = 1;
        if (i == 1) {
            ac_eacnm = ClientUi::edit(pageW, QStringLiteral("ac_eacnm"), 24);
            ac_ehmnm = ClientUi::edit(pageW, QStringLiteral("ac_ehmnm"), 24);
            // Starts without items; the event filter supplies them when the box gets the focus.
            ac_accd_cb = ClientUi::combo(pageW, QStringLiteral("ac_accd_cb"), {}, 0, true);
            ac_accd_cb->setMinimumWidth(160);
            StaffUi::addRow(g, 1, 0, S("계정명(영문)"), ac_eacnm);
            StaffUi::addRow(g, 1, 1, S("항목명(영문)"), ac_ehmnm);
            StaffUi::addRow(g, 1, 2, S("계정구분"), ac_accd_cb);
            // The drop-down is refilled on entry, so classes added meanwhile are offered.
            ac_accd_cb->installEventFilter(this);
            Keys::enter(ac_accd_cb);
            Keys::list(ac_accd_cb);
            row = 2;
        }
        statBox[i] = ClientUi::check(pageW, QString::fromLatin1(L.statName), S("사용중지"));
        // The stop box follows the last pair: on page 1 it is in the second row at column 6, on
        // page 4, which has no second name, in the first row at column 4.
        g->addWidget(statBox[i], row - 1, col * 2);
        // A tick, but not its removal, is passed to the main window. The signal also comes when
        // code ticks the box, so code that merely shows a stored value must block it, as
        // ViewCellClick does.
        connect(statBox[i], &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                StaffUi::sendToMain(this);
        });
        // A stop box ends the entry: Enter goes to the save button; F1 toggles it, and a tick
        // goes there too (the box's own work above).
        Keys::tick(statBox[i], Keys::saveButton(this), Keys::saveButton(this), Keys::TF1::Stay);
        // A page without a second name gives a null entry. The two English name boxes are members
        // made on page 1, so on later passes the parent test keeps them from being set up again.
        for (QLineEdit *e : {codeEdit[i], name1Edit[i], name2Edit[i], ac_eacnm, ac_ehmnm})
            if (e && e->parentWidget() == pageW)
                Keys::enter(e);
        if (L.searchName) {
            searchEdit[i] = ClientUi::edit(pageW, QString::fromLatin1(L.searchName), 24);
            StaffUi::hangulField(searchEdit[i]);
            StaffUi::addRow(g, row, 0, S(L.searchCaption), searchEdit[i]);
            // The list is read again at every change of the search text, with i captured by value
            // for this page.
            connect(searchEdit[i], &QLineEdit::textChanged, this, [this, i] { LoadView(i); });
            auto *up = new QPushButton(pageW);
            // Hidden at first; the login test after the loop decides whether it is shown.
            up->setVisible(false);
            g->addWidget(up, row, 2);
            if (i == 1) {
                UPLOAD_hmcd = up;
                up->setText(S("항목코드업로드"));
                up->setObjectName(QStringLiteral("UPLOAD_hmcd"));
                connect(up, &QPushButton::clicked, this, [this] { openUpload(S("8.제작항목코드")); });
            } else if (i == 2) {
                UPLOAD_jmcd = up;
                up->setText(S("종목업로드"));
                up->setObjectName(QStringLiteral("UPLOAD_jmcd"));
                connect(up, &QPushButton::clicked, this, [this] { openUpload(S("9.제작종목코드")); });
            } else {
                UPLOAD_szcd = up;
                up->setText(S("규격코드업로드"));
                up->setObjectName(QStringLiteral("UPLOAD_szcd"));
                connect(up, &QPushButton::clicked, this, [this] { openUpload(S("10.제작규격코드")); });
            }
            ++row;
        }
        // The notes follow in the next free rows, below the search row where there is one.
        for (const char *note : {L.note1, L.note2}) {
            if (!note)
                continue;
            auto *l = new QLabel(S(note), pageW);
            l->setStyleSheet(QStringLiteral("color: gray"));
            g->addWidget(l, row++, 0, 1, 8);
        }
        g->setColumnStretch(8, 1);
        CodeTab->addTab(pageW, S(kTabCaptions[i]));

        View[i] = new TGridView(m_stack);
        View[i]->setObjectName(QStringLiteral("View%1").arg(i + 1));
        View[i]->setColumns(viewColumns(i));
        connect(View[i], &TGridView::cellClicked, this, [this, i](int record, int c) {
            // A click in the tick column marks a row for deletion and must not load it into the
            // entry boxes.
            if (c != View[i]->tickColumn())
                ViewCellClick(i, record);
        });
        m_stack->addWidget(View[i]);
    }
    // Connected after the tabs are added: QTabWidget already reports a current tab when the first
    // one goes in, and the views would not all exist yet. The first list is therefore loaded
    // explicitly at the end of the constructor.
    connect(CodeTab, &QTabWidget::currentChanged, this, [this](int i) {
        m_stack->setCurrentIndex(i);
        if (searchEdit[i]) {
            // Clearing would otherwise fire textChanged and load the list once more, just before
            // the load below.
            const QSignalBlocker b(searchEdit[i]);
            searchEdit[i]->clear();
        }
        LoadView(i);
    });
    // The uploads are maintenance tools: only the installation's maintenance login sees them.
    const bool dev = Rights::isMaintenanceLogin();
    for (QPushButton *b : {UPLOAD_hmcd, UPLOAD_jmcd, UPLOAD_szcd})
        b->setVisible(dev);
    LoadView(0);
    Keys::firstFocus(this, codeEdit[0]);
}

bool TTR101F::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == ac_accd_cb && ev->type() == QEvent::FocusIn) {
        // clear() also drops the text shown, so it is kept and put back; a class set by a row
        // click survives the refill. The event then goes on to the base class, and the box gets
        // its focus as usual.
        const QString keep = ac_accd_cb->currentText();
        ac_accd_cb->clear();
        ac_accd_cb->addItems(ProdCodes::accountItems());
        ac_accd_cb->setCurrentText(keep);
    }
    return TMsgForm::eventFilter(obj, ev);
}

// The group box title is the mode itself, not a label for it: SaveCode passes this text on to
// ProdCodes::save.
QString TTR101F::mode() const { return Group1->title(); }
// The index is kept within 0 to 5, so the -1 that Qt gives for no current tab becomes the first
// page.
TProdCodePage TTR101F::page() const { return TProdCodePage(qBound(0, CodeTab->currentIndex(), 5)); }

void TTR101F::setMode(const QString &m)
{
    Group1->setTitle(m);
    // The code is the row's key: while a row is edited it stays as clicked.
    for (QLineEdit *e : codeEdit)
        e->setReadOnly(m == S("수정"));
}

void TTR101F::LoadView(int index)
{
    // Pages without a search box ask with an empty text.
    ProdList::load(View[index], [&] { return ProdCodes::list(TProdCodePage(index), searchEdit[index] ? searchEdit[index]->text() : QString()); });
}

// Empties the code and first name, and the second name only with all, which the callers set for
// page 3. The other boxes of the page keep what they hold.
void TTR101F::clearEntry(int i, bool all)
{
    codeEdit[i]->clear();
    name1Edit[i]->clear();
    if (all && name2Edit[i])
        name2Edit[i]->clear();
}

void TTR101F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 0, 1, 0, 1);
    } else if (code == QLatin1String("ADD")) {
        // Back to adding first, which releases the code box that a row click had locked.
        setMode(S("입력"));
        const int i = int(page());
        codeEdit[i]->clear();
        // The first page also loses its name; on the other pages the names stay for the next code.
        if (i == 0)
            name1Edit[0]->clear();
        codeEdit[i]->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveCode();
    } else if (code == QLatin1String("DELETE")) {
        DeleteCodes();
    } else if (code == QLatin1String("EXCEL")) {
        ExportView();
    }
}

// Loads the clicked row into the page's boxes and locks its code, so that the next save changes
// this row.
void TTR101F::ViewCellClick(int i, int record)
{
    setMode(S("수정"));
    codeEdit[i]->setText(StaffUi::text(View[i], record, QStringLiteral("CODE")));
    name1Edit[i]->clear();
    if (name2Edit[i])
        name2Edit[i]->clear();
    // The STAT column says whether the code is in use, so "No" ticks the stop box. Signals are
    // blocked because a tick would otherwise be sent to the main window as if the user had made
    // it.
    statBox[i]->blockSignals(true);
    statBox[i]->setChecked(StaffUi::text(View[i], record, QStringLiteral("STAT")) == QLatin1String("No"));
    statBox[i]->blockSignals(false);
    // The first page names its fields differently from the other five. Where there is no second
    // box, f2 is not read.
    const char *f1 = i == 0 ? "CDNM" : "DES1";
    const char *f2 = i == 0 ? "SRT" : "DES2";
    name1Edit[i]->setText(StaffUi::text(View[i], record, QString::fromLatin1(f1)));
    if (name2Edit[i])
        name2Edit[i]->setText(StaffUi::text(View[i], record, QString::fromLatin1(f2)));
    if (i == 1) {
        ac_eacnm->setText(StaffUi::text(View[i], record, QStringLiteral("ENS1")));
        ac_ehmnm->setText(StaffUi::text(View[i], record, QStringLiteral("ENS2")));
        const QString accd = StaffUi::text(View[i], record, QStringLiteral("ACCD"));
        // Rebuilt as code, colon and name. A row without an account class gets an empty text and
        // not a lone colon.
        ac_accd_cb->setCurrentText(accd.isEmpty() ? QString() : accd + QLatin1Char(':') + StaffUi::text(View[i], record, QStringLiteral("GJNM")));
    }
}

// Collects the current page's boxes and leaves the checking to ProdCodes::save. The boxes stay as
// typed unless the save succeeds.
void TTR101F::SaveCode()
{
    const int i = int(page());
    TProdCodeInput in;
    in.code = codeEdit[i]->text();
    in.name1 = name1Edit[i]->text();
    if (name2Edit[i])
        in.name2 = name2Edit[i]->text();
    if (i == 1) {
        in.ens1 = ac_eacnm->text();
        in.ens2 = ac_ehmnm->text();
        in.accd = ac_accd_cb->currentText();
    }
    in.stopped = statBox[i]->isChecked();
    const TStaffOutcome r = ProdCodes::save(page(), mode(), in);
    showStaffOutcome(r);
    if (!r.ok()) {
        // The outcome names the box at fault, and the focus goes there. A refusal naming none of
        // these goes to the code box; other failures leave the focus where it is.
        if (r.field == QLatin1String("name1"))
            name1Edit[i]->setFocus();
        else if (r.field == QLatin1String("name2") && name2Edit[i])
            name2Edit[i]->setFocus();
        else if (r.field == QLatin1String("accd"))
            ac_accd_cb->setFocus();
        else if (r.kind == TStaffOutcome::Refused)
            codeEdit[i]->setFocus();
        return;
    }
    LoadView(i);
    // The grid's filter is lifted first, since it could hide the saved row that is to be found
    // next. On page 1 the row is looked up by the trimmed code.
    View[i]->clearFilter();
    View[i]->locateAndFocus({QStringLiteral("CODE")}, {i == 1 ? in.code.trimmed() : in.code});
    // Releases the code box, so the next code can be typed straight away.
    setMode(S("입력"));
    clearEntry(i, i == 3);
    codeEdit[i]->setFocus();
}

void TTR101F::DeleteCodes()
{
    const int i = int(page());
    QStringList codes;
    // The codes are read from the grid before the reload below replaces its rows. staffAskBox is
    // handed over so that ProdCodes::remove can put its question to the user.
    for (int rec : View[i]->tickedRecords())
        codes << StaffUi::text(View[i], rec, QStringLiteral("CODE"));
    const TStaffOutcome r = ProdCodes::remove(page(), codes, staffAskBox());
    showStaffOutcome(r);
    // If nothing was deleted, the list, its ticks and the entry boxes stay as they were.
    if (!r.ok())
        return;
    LoadView(i);
    clearEntry(i, i == 3);
    codeEdit[i]->setFocus();
}

void TTR101F::ExportView()
{
    const int i = int(page());
    // An empty list ends with a message, and no export is started.
    if (View[i]->recordCount() == 0) {
        TfrmRs::Info(S("Excel 로 Down Load 할 자료가 존재하지 않습니다."));
        return;
    }
    TPublicFUNC::Excel_GridDown(View[i], ProdCodes::excelTitle(page()), QStringLiteral("No"));
}

void TTR101F::openUpload(const QString &kind)
{
    try {
        // The pop-up is found by its registered name, so this screen needs no header of it; kind
        // tells it which code list is to be loaded.
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRExcelUpF")), className(), kind);
    } catch (const EClassNotFound &) {
        // The upload pop-up is part of every full program; a build without it offers nothing.
    }
}
