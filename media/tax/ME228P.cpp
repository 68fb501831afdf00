/*
 * Finds the invoices to be issued, shows them in a grid, writes them to Excel files and records
 * them as issued. SearchBTNClick checks the boxes, keeps their values in m_filter and fills the
 * grid of the ticked type, with the records behind each row in m_keys. ExcelBtnClick leads to
 * runIssue, which rebuilds the invoices from the grid and those keys and passes them to TIssueRun:
 * prepare, then writeWorkbooks, then record. Rows and keys match by record number, so closeQueries
 * drops them together. Names picked in the lookup forms come back through ReceiveMsg.
 */
#include "media/tax/ME228P.h"

#include "core/entry/Entered.h"
#include "core/ClassRegistry.h"
#include "core/ComBoX.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/Running.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientLogic.h"
#include "core/entry/PeriodBoxes.h"
#include "core/entry/TypedDate.h"
#include "master/ClientUi.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRmecdP.h"
#include "media/MediaUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME228F);

using namespace ClientUi;
using namespace TaxInvoiceIssue;

namespace {
const QString kNoBrand = QStringLiteral("선택");
const QString kExcelFailed = QStringLiteral("엑셀이 설치되어 있지 않거나 \r\n진행중 문제가 발생되었습니다.\r\n");
// Shown when the workbooks exist but the recording failed: the files are to be thrown away and the
// run repeated.
const QString kRecordFailed = QStringLiteral("처리실패! Excel 파일을 버리시고 다시 처리해 주세요 \r\r");

using MediaUi::loginDate;
using MediaUi::months;
} // namespace

TME228F::TME228F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("국세청용 ExcelDown(ME228F)"));
    // The grids have to exist before their stored layout is loaded, and the stack before showLevel
    // picks its page.
    buildUi();
    TPublicFUNC::LoadGridLayouts(this, {View1});
    showLevel();
}

// The child widgets are deleted later, by the base class destructor, so View1 can still be read
// here.
TME228F::~TME228F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

void TME228F::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *panel = new QGroupBox(this);
    auto *g = new QGridLayout(panel);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);

    CB_ustac = check(panel, "CB_ustac", QStringLiteral("위수탁용"));
    CB_susu = check(panel, "CB_susu", QStringLiteral("수수료용"));
    CB_sum = check(panel, "CB_sum", QStringLiteral("한 건으로 처리"));
    CB_gun = check(panel, "CB_gun", QStringLiteral("건 별로 처리"));
    CB_execGn = check(panel, "CB_execGn", QStringLiteral("처리된 건 포함"));
    ac_mekb = combo(panel, "ac_mekb", {});
    // Text and value are the same here, so the value read back in a search is the medium's name.
    // The target box below stores a code such as "A" or "1" behind its text.
    for (const QString &m : mediaNames())
        TComBoX::ImgComboxAdd(ac_mekb, m, m);
    ac_mekb->setCurrentIndex(0);
    ac_dskb = combo(panel, "ac_dskb", {});
    TComBoX::ImgComboxAdd(ac_dskb, QStringLiteral("전체"), QStringLiteral("A"));
    TComBoX::ImgComboxAdd(ac_dskb, QStringLiteral("집행"), QStringLiteral("1"));
    TComBoX::ImgComboxAdd(ac_dskb, QStringLiteral("서비스"), QStringLiteral("2"));
    TComBoX::ImgComboxAdd(ac_dskb, QStringLiteral("인보이스"), QStringLiteral("3"));
    ac_dskb->setCurrentIndex(0);
    ac_year = combo(panel, "ac_year", {}, 0, true);
    ac_mnth = combo(panel, "ac_mnth", months(), 0, true);
    PeriodBoxes::limit(ac_year, ac_mnth);
    // The month starts empty; eventFilter proposes the current one when the box first gets the
    // focus.
    ac_mnth->setEditText(QString());
    ac_year->setMaximumWidth(80);
    ac_mnth->setMaximumWidth(60);
    ac_clcd = edit(panel, "ac_clcd", 5);
    ac_clnm = edit(panel, "ac_clnm");
    ac_brcd = combo(panel, "ac_brcd", {}, 0, true);
    // The box has to be editable to show a summary of the ticked brands instead of one item's
    // text, and read-only so that nobody types over that summary.
    ac_brcd->lineEdit()->setReadOnly(true);
    m_brands = new QStandardItemModel(ac_brcd);
    ac_brcd->setModel(m_brands);
    ac_brcd->setEditText(kNoBrand);
    ac_mscd = edit(panel, "ac_mscd", 5);
    ac_msnm = edit(panel, "ac_msnm");
    ac_mecd = edit(panel, "ac_mecd", 6);
    ac_menm = edit(panel, "ac_menm");
    ac_sjnm = edit(panel, "ac_sjnm");
    ac_ilno1 = edit(panel, "ac_ilno1", 4);
    ac_ilno2 = edit(panel, "ac_ilno2", 6);
    ac_seq1 = edit(panel, "ac_seq1", 6);
    ac_seq2 = edit(panel, "ac_seq2", 6);
    ac_bldt = dateEdit(panel, "ac_bldt");
    ac_pmok = edit(panel, "ac_pmok");
    ac_bigo = edit(panel, "ac_bigo");
    ac_path = edit(panel, "ac_path");
    ac_path->setReadOnly(true);
    PathBtn = new QPushButton(QStringLiteral("...찾기"), panel);
    PathClearBtn = new QPushButton(QStringLiteral("지우기"), panel);
    // The leading digit is the value: ExcelBtnClick and runIssue look at the first character
    // alone, so the wording may change but the 1 and the 2 must stay.
    ac_fileName = combo(panel, "ac_fileName",
                        {QStringLiteral("1.년-월-일-일련번호"), QStringLiteral("2.년-월-일-일련번호-광고주명")});
    ac_fileName->setCurrentIndex(0);
    SearchBTN = new QPushButton(QStringLiteral("조회"), panel);
    ExcelBtn = new QPushButton(QStringLiteral("ExcelDown"), panel);
    // The widths have to be set before the item() calls below, because item() reads maximumWidth
    // to decide whether the fields should stretch.
    for (QLineEdit *e : {ac_clcd, ac_mscd, ac_mecd, ac_ilno1, ac_ilno2, ac_seq1, ac_seq2})
        e->setMaximumWidth(70);
    ac_bldt->setMaximumWidth(90);
    ac_dskb->setMaximumWidth(120);

    auto *types = new QWidget(panel);
    auto *th = new QHBoxLayout(types);
    th->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(CB_ustac), static_cast<QWidget *>(CB_susu),
                       static_cast<QWidget *>(CB_sum), static_cast<QWidget *>(CB_gun),
                       static_cast<QWidget *>(CB_execGn)})
        th->addWidget(w);
    th->addStretch();
    g->addWidget(types, 0, 0, 1, 6);
    int r = 1;
    // Takes the row from r by reference, so a ++r between calls starts the next row. Place col
    // uses two grid columns, the caption in col * 2 and the fields in the next: place 2 is columns
    // 4 and 5.
    auto item = [&](int col, const QString &caption, const QList<QWidget *> &fields) {
        g->addWidget(new QLabel(caption, panel), r, col * 2);
        auto *box = new QWidget(panel);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        bool wide = false;
        for (QWidget *f : fields) {
            h->addWidget(f);
            wide = wide || f->maximumWidth() == QWIDGETSIZE_MAX;
        }
        // Code-sized fields keep their size at the left of their place.
        if (!wide)
            h->addStretch();
        g->addWidget(box, r, col * 2 + 1);
    };
    item(0, QStringLiteral("매체"), {ac_mekb});
    item(1, QStringLiteral("대상"), {ac_dskb});
    item(2, QStringLiteral("년월"), {ac_year, ac_mnth});
    ++r;
    item(0, QStringLiteral("창구처명"), {ac_clcd, ac_clnm});
    item(1, QStringLiteral("브랜드"), {ac_brcd});
    item(2, QStringLiteral("매체사"), {ac_mscd, ac_msnm});
    ++r;
    item(0, QStringLiteral("매체명"), {ac_mecd, ac_menm});
    item(1, QStringLiteral("소재명"), {ac_sjnm});
    // Makes a new label per call, since a widget can sit in one layout place only. Its small
    // maximum width keeps item() from taking it for a stretching field.
    auto tilde = [panel] {
        auto *l = new QLabel(QStringLiteral("~"), panel);
        l->setMaximumWidth(12);
        return l;
    };
    item(2, QStringLiteral("ILNO"), {ac_ilno1, tilde(), ac_ilno2});
    ++r;
    item(0, QStringLiteral("Seq-No"), {ac_seq1, tilde(), ac_seq2});
    item(1, QStringLiteral("작성일자"), {ac_bldt});
    item(2, QStringLiteral("계산서품목"), {ac_pmok});
    ++r;
    item(0, QStringLiteral("비고"), {ac_bigo});
    item(1, QStringLiteral("Excel Save Path"), {ac_path, PathBtn, PathClearBtn});
    item(2, QStringLiteral("파일명"), {ac_fileName, SearchBTN, ExcelBtn});
    outer->addWidget(panel);

    cxGrid1 = new QStackedWidget(this);
    View1 = new TGridView(cxGrid1);
    View1->setObjectName("View1");
    View1->setColumns(gridColumns(TIssueKind::Trust));
    View2 = new TGridView(cxGrid1);
    View2->setObjectName("View2");
    View2->setColumns(gridColumns(TIssueKind::Commission));
    cxGrid1->addWidget(View1);
    cxGrid1->addWidget(View2);
    outer->addWidget(cxGrid1, 1);

    // The grid's pop-up menu; only the trust view keeps a stored layout.
    QAction *reset = TPublicFUNC::AddGridInitMenu(this, {View1});
    auto *buttons = new QAction(QStringLiteral("메인버튼활성화"), this);
    connect(buttons, &QAction::triggered, this, [this] { BtnShow(0, 0, 0, 0, 0, 1); });
    // AddGridInitMenu was given View1 alone, so the second grid gets its menu policy and the
    // shared action by hand.
    View2->tableView()->setContextMenuPolicy(Qt::ActionsContextMenu);
    View2->tableView()->addAction(reset);
    for (TGridView *v : {View1, View2})
        v->tableView()->addAction(buttons);

    // One type and one mode at a time.
    auto exclusive = [this](QCheckBox *a, QCheckBox *b, bool level) {
        // The other box is cleared with its signals held back, so its own handler does not run in
        // between and showLevel sees both boxes settled. Unticking a box leaves both clear, a
        // state SearchBTNClick refuses.
        connect(a, &QCheckBox::toggled, this, [this, b, level](bool on) {
            if (on) {
                const QSignalBlocker block(b);
                b->setChecked(false);
            }
            if (level)
                showLevel();
        });
    };
    exclusive(CB_ustac, CB_susu, true);
    exclusive(CB_susu, CB_ustac, true);
    exclusive(CB_sum, CB_gun, false);
    exclusive(CB_gun, CB_sum, false);
    // The rows on screen were found under the old setting. If they stayed, unticking the box after
    // a search would let ExcelBtnClick issue invoices that are already issued. The clicked signal
    // is used, so the list closes on the user's action.
    connect(CB_execGn, &QCheckBox::clicked, this, [this] { closeQueries(); });
    connect(SearchBTN, &QPushButton::clicked, this, &TME228F::SearchBTNClick);
    connect(ExcelBtn, &QPushButton::clicked, this, &TME228F::ExcelBtnClick);
    connect(PathBtn, &QPushButton::clicked, this, &TME228F::choosePath);
    connect(PathClearBtn, &QPushButton::clicked, ac_path, &QLineEdit::clear);
    // Pressing an item in the open list flips its tick, which makes the combo box a multiple
    // choice. The items of m_brands hold the state; the text is derived from it.
    connect(ac_brcd->view(), &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
        QStandardItem *it = m_brands->itemFromIndex(index);
        if (!it)
            return;
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        updateBrandText();
    });
    // Picking an item makes the combo box put that item's name in its text, so the summary of the
    // ticks is written back over it.
    connect(ac_brcd, &QComboBox::currentIndexChanged, this, [this] { updateBrandText(); });

    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w))
            w->installEventFilter(this);
    ac_path->installEventFilter(this);
    Entry::proposeWhenEmpty(ac_bldt, [] { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); });
    // A ticked type leads to the modes, a mode to the media kinds; the code boxes look their
    // names up and move on once named.
    for (QCheckBox *type : {CB_ustac, CB_susu})
        Keys::tick(type, CB_sum, {}, Keys::TF1::WhenTicked);
    for (QCheckBox *mode : {CB_sum, CB_gun})
        Keys::tick(mode, ac_mekb, ac_mekb, Keys::TF1::WhenTicked);
    // A code box and the widget that follows it. The focus moves on when enterCode reports a name,
    // otherwise it stays.
    const std::pair<QLineEdit *, QWidget *> codes[] = {{ac_clcd, ac_brcd}, {ac_mscd, ac_mecd}, {ac_mecd, SearchBTN}};
    for (const auto &[code, next] : codes)
        Keys::enter(code, [this, code = code, next = next] {
            if (enterCode(code))
                next->setFocus();
        });
    Keys::fields(this);
    CB_ustac->setFocus();
}

// With neither type ticked the trust grid shows. activeView uses the same rule, so the visible
// grid is the one that gets searched and exported.
void TME228F::showLevel()
{
    cxGrid1->setCurrentWidget(CB_susu->isChecked() ? View2 : View1);
}

TGridView *TME228F::activeView() const { return CB_susu->isChecked() ? View2 : View1; }

// Rows and keys go together, because m_keys is indexed by the grid's record number and stale keys
// would be matched to new rows. The captured filter stays, and a run after this has no invoices to
// work on.
void TME228F::closeQueries()
{
    View1->clear();
    View2->clear();
    m_keys.clear();
}

void TME228F::refuseSearch(const QString &message, QWidget *focus)
{
    // A refused search is a search: no invoice of the one before stays to issue or export.
    closeQueries();
    // Without a captured filter runIssue collects no invoices, even though m_filter still holds
    // the values of an earlier search.
    m_captured = false;
    TGridView::refuse({View1, View2}, {message, false, focus});
}

void TME228F::choosePath()
{
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Excel Save Path"), ac_path->text());
    // A cancelled dialog returns an empty string, and the folder chosen before is kept.
    if (!dir.isEmpty())
        ac_path->setText(QDir::toNativeSeparators(dir));
}

// Looks up the name for a code box and returns true when its name box holds text, which the key
// handler takes as leave to move on. An empty code opens the lookup form instead. A database error
// is shown and keeps the focus where it is.
bool TME228F::enterCode(QLineEdit *code)
{
    QLineEdit *name = code == ac_clcd ? ac_clnm : code == ac_mscd ? ac_msnm : ac_menm;
    const QString text = code->text().trimmed();
    try {
        if (code == ac_mecd) {
            if (text.isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRmecdF>(), className(), 0, QStringLiteral("1"));
            else
                ac_menm->setText(TMedia::Get_menm(text));
        } else if (text.isEmpty()) {
            // The same form serves clients and media companies. The number 0 or 1 passed here
            // pairs with the codes VCLCD0 and VCLCD1 in ReceiveMsg, which decide the boxes that
            // receive the choice.
            TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), code == ac_clcd ? 0 : 1,
                                   code == ac_clcd ? QStringLiteral("A") : QStringLiteral("B"));
        } else {
            name->setText(TPublicFUNC::Get_clnm(text));
        }
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
        return false;
    }
    return !name->text().isEmpty();
}

bool TME228F::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn) {
        // The brands depend on the client code, so they are read when the box is entered and not
        // when the code changes.
        if (watched == ac_brcd)
            FillBrands();
        if (watched == ac_year && ac_year->currentText().trimmed().isEmpty()) {
            // addItems on an emptied box selects its first entry, so the current year is written
            // afterwards. The signals are held back while the list is rebuilt.
            const QSignalBlocker b(ac_year);
            ac_year->clear();
            ac_year->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
            ac_year->setEditText(QString::number(QDate::currentDate().year()));
        }
        if (watched == ac_mnth && ac_mnth->currentText().trimmed().isEmpty())
            ac_mnth->setEditText(QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')));
    }
    // A click on the empty path box opens the folder dialog and ends there; once a path is set,
    // clicks pass through as usual.
    if (watched == ac_path && event->type() == QEvent::MouseButtonPress && ac_path->text().isEmpty()) {
        choosePath();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return TMsgForm::eventFilter(watched, event);
    // The path is chosen, never typed away.
    if (w == ac_path && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        return true;
    return TMsgForm::eventFilter(watched, event);
}

// Rebuilds the brand list for the typed client with no brand ticked, so earlier ticks are gone.
// Without a client code the old list and its ticks stay, which is the case SearchBTNClick refuses.
void TME228F::FillBrands()
{
    const QString clcd = ac_clcd->text().trimmed();
    if (clcd.isEmpty())
        return;
    try {
        QSqlQuery q = BrandLogic::listBrands(clcd);
        // Held back so that emptying and filling the model does not rewrite the text row by row;
        // it is written once at the end, after this block has ended.
        const QSignalBlocker b(ac_brcd);
        m_brands->clear();
        while (Db::next(q)) {
            auto *it = new QStandardItem(q.value(QStringLiteral("br_brnm")).toString());
            // The name is what the user sees; the code travels in the user role and is what
            // ChosenBrands collects.
            it->setData(q.value(QStringLiteral("br_brcd")).toString(), Qt::UserRole);
            it->setCheckable(true);
            it->setCheckState(Qt::Unchecked);
            m_brands->appendRow(it);
        }
        // Makes the popup as long as the list so that no brand needs scrolling, with 1 as the
        // floor for a client without brands.
        ac_brcd->setMaxVisibleItems(std::max(1, m_brands->rowCount()));
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
    updateBrandText();
}

// Works on the list as it is loaded, so FillBrands has to come first; a code that is not in the
// list changes nothing.
void TME228F::SetBrandChecked(const QString &brcd, bool checked)
{
    for (int i = 0; i < m_brands->rowCount(); ++i)
        if (m_brands->item(i)->data(Qt::UserRole).toString() == brcd)
            m_brands->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    updateBrandText();
}

QStringList TME228F::ChosenBrands() const
{
    QStringList codes;
    for (int i = 0; i < m_brands->rowCount(); ++i)
        if (m_brands->item(i)->checkState() == Qt::Checked)
            codes << m_brands->item(i)->data(Qt::UserRole).toString();
    return codes;
}

void TME228F::updateBrandText()
{
    // The filter is a throwaway that is used for its brandText, so the box words the brands the
    // same way as the filter does.
    TIssueFilter f;
    f.brands = ChosenBrands();
    ac_brcd->setEditText(f.brands.isEmpty() ? kNoBrand : f.brandText());
}

// The checks run in a fixed order and the first one to fail ends the search through refuseSearch,
// which also empties the grids. Nothing is kept in m_filter until the last check has passed.
void TME228F::SearchBTNClick()
{
    if (!CB_ustac->isChecked() && !CB_susu->isChecked())
        return refuseSearch(QStringLiteral("[위수탁용], [수수료용] 중 한개는 Check를 하셔야 합니다."));
    if (!CB_sum->isChecked() && !CB_gun->isChecked())
        return refuseSearch(QStringLiteral("[한 건으로 처리], [건 별로 처리] 중 한개는 Check를 하셔야 합니다."));
    if (CB_sum->isChecked() && (ac_clcd->text().trimmed().isEmpty() || ac_mscd->text().trimmed().isEmpty())) {
        // Unticking the box makes the user choose a mode again; the next search stops at the mode
        // check until that is done.
        CB_sum->setChecked(false);
        return refuseSearch(QStringLiteral("[한 건으로 처리]에 Check 했으면  청구처코드와 매체사 코드가 있어야 합니다."));
    }
    // The entry "선택" is its own value in this box, so it has to be caught next to the empty one.
    const QString medium = TComBoX::ImgComboxGetValue(ac_mekb);
    if (medium.isEmpty() || medium == QStringLiteral("선택"))
        return refuseSearch(QStringLiteral("매체구분을 선택 Check 해 주세요"));
    const QString target = TComBoX::ImgComboxGetValue(ac_dskb);
    if (target.isEmpty())
        return refuseSearch(QStringLiteral("대상이 없습니다. "), ac_dskb);
    const QString yymm = MediaUi::searchMonth(ac_year, ac_mnth);
    if (yymm.isEmpty())
        return refuseSearch(TypedPeriod::refusal(), ac_year);
    // A brand restricts the search within a client. Ticks can outlive the client code, because
    // FillBrands leaves the list alone when that box is empty.
    const QStringList brands = ChosenBrands();
    if (ac_clcd->text().trimmed().isEmpty() && !brands.isEmpty())
        return refuseSearch(QStringLiteral("브랜드코드가 있으면 청구처 코드도 있어야 합니다"));
    // The issue date read as a date and kept as "yyyy-mm-dd" ("2026-3-5" is the 5th of March).
    const std::optional<QDate> issued = TypedDate::read(ac_bldt->text());
    if (!issued)
        return refuseSearch(QStringLiteral("작성일자가 올바르지 않습니다."));
    const QString date = TypedDate::text(*issued);

    // Every check passed: this search's values become the filter the issue run works with.
    TIssueFilter f;
    f.medium = medium;
    f.target = target;
    f.yymm = yymm;
    f.clcd = ac_clcd->text().trimmed();
    f.brands = brands;
    f.mscd = ac_mscd->text().trimmed();
    f.mecd = ac_mecd->text().trimmed();
    f.sjnm = ac_sjnm->text().trimmed();
    f.ilno1 = ac_ilno1->text().trimmed();
    f.ilno2 = ac_ilno2->text().trimmed();
    f.seq1 = ac_seq1->text().trimmed();
    f.seq2 = ac_seq2->text().trimmed();
    f.issueDate = date;
    f.pmok = ac_pmok->text();
    f.bigo = ac_bigo->text();
    f.includeIssued = CB_execGn->isChecked();
    // runIssue works from this copy and not from the boxes, so text changed after the search does
    // not alter what is issued. The client name is kept for the same reason.
    m_filter = f;
    m_captured = true;
    m_searchedClient = ac_clnm->text();
    // Emptied before the query runs, so a failed read leaves empty grids and not the rows of the
    // previous search under the new filter.
    closeQueries();

    const TIssueKind kind = CB_ustac->isChecked() ? TIssueKind::Trust : TIssueKind::Commission;
    std::vector<TInvoice> found;
    try {
        found = search(f, kind, CB_sum->isChecked());
    } catch (const TDbError &e) {
        Db::showReadFailure(e);
        return;
    }
    std::vector<TGridRow> rows;
    rows.reserve(found.size());
    // Row and keys are appended in the same order, so record number n of the grid belongs to
    // m_keys[n].
    for (TInvoice &inv : found) {
        rows.push_back(std::move(inv.row));
        m_keys.push_back(std::move(inv.keys));
    }
    TGridView *view = activeView();
    view->setRows(std::move(rows));
    if (view->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

void TME228F::ExcelBtnClick()
{
    // With the box ticked the list may hold invoices that are already issued, so it can be looked
    // at but not issued again.
    if (CB_execGn->isChecked()) {
        TfrmRs::Info(QStringLiteral("[처리된 건 포함]에 Check가 되어 있습니다. 진행 불가!!"));
        return;
    }
    const QString path = ac_path->text().trimmed();
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        TfrmRs::Info(QStringLiteral("Excel Save Path를 찾을 수 없습니다.!"));
        return;
    }
    const QString option = ac_fileName->currentText();
    if (!option.startsWith(QLatin1Char('1')) && !option.startsWith(QLatin1Char('2'))) {
        TfrmRs::Info(QStringLiteral("파일명이 선택되지 않았습니다.!"));
        return;
    }
    if (CB_ustac->isChecked())
        UstacExcelDown();
    else if (CB_susu->isChecked())
        SusuExcelDown();
}

void TME228F::UstacExcelDown() { runIssue(TIssueKind::Trust); }
void TME228F::SusuExcelDown() { runIssue(TIssueKind::Commission); }

void TME228F::runIssue(TIssueKind kind)
{
    // The toolbar stays hidden on this screen, so the run asks the save right itself.
    int flags[6] = {1, 1, 1, 1, 1, 1};
    // The flags start at 1 and are cleared where the right is missing; index 1 is the save button.
    // mid(1) drops the first letter, so TME228F is asked for as ME228F.
    Rights::filterButtons(className().mid(1), flags);
    if (flags[1] == 0) {
        TfrmRs::Info(Rights::msgNoProgramRight());
        return;
    }
    TGridView *view = kind == TIssueKind::Trust ? View1 : View2;
    // The invoices in grid order, each with the records the search found behind it.
    std::vector<TInvoice> invoices;
    if (m_captured)
        for (int pos = 0; pos < view->recordCount(); ++pos) {
            // Position and record number part as soon as the grid order differs from the search
            // order: if record 4 is shown first, position 0 gives 4, and its keys are m_keys[4].
            const int rec = view->recordAt(pos);
            TInvoice inv;
            for (int c = 0; c < view->columnCount(); ++c)
                inv.row.append(view->value(rec, c));
            inv.keys = rec < int(m_keys.size()) ? m_keys[size_t(rec)] : QStringList();
            inv.amount = view->value(rec, QStringLiteral("AMNT")).toDouble();
            inv.vat = view->value(rec, QStringLiteral("AMVT")).toDouble();
            invoices.push_back(std::move(inv));
        }
    TRunOptions options;
    // Folder and file name option are read now, unlike the filter, so they can still be chosen
    // after the search.
    options.folder = ac_path->text().trimmed();
    options.fileNameOption = ac_fileName->currentText().startsWith(QLatin1Char('2')) ? 2 : 1;
    options.clientName = m_searchedClient;
    TIssueRun run(m_filter, kind, std::move(invoices), options);

    QString message;
    try {
        // A refusal or a database error here ends the run before the progress window opens and the
        // grid is locked, so there is nothing to release yet.
        if (!run.prepare(&message)) {
            TfrmRs::Info(message);
            return;
        }
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
        return;
    }
    TFmRuning::open()->setStage(QStringLiteral("Excel을 열고 있습니다.!!"));
    // From here on each way out has to call release, which unlocks the grid and closes the
    // progress window.
    view->beginUpdate();
    auto release = [&] {
        view->endUpdate();
        if (TFmRuning *r = TFmRuning::current())
            r->close();
    };
    if (TFmRuning *r = TFmRuning::current())
        r->setStage(QStringLiteral("Excel로 Down 하고 있습니다.!!"));
    // The window is looked up anew at each step, since there may be none. processEvents lets it
    // repaint while this function keeps the event loop waiting.
    const bool written = run.writeWorkbooks(&message, [](int percent) {
        if (TFmRuning *r = TFmRuning::current())
            r->setProgress(percent);
        QApplication::processEvents();
    });
    // Leaving before record means that a run whose files failed marks nothing as issued.
    if (!written) {
        release();
        TfrmRs::Info(kExcelFailed + message);
        return;
    }
    // Recording comes last, after the workbooks are written. If it fails, the rows stay in the
    // grid and the run can be repeated.
    const bool recorded = run.record(&message);
    if (recorded) {
        // Issued: the rows leave the grid, so nothing is issued twice.
        closeQueries();
    }
    // The folder opens after a failed recording too, where the user finds the files that the
    // message below asks to throw away.
    TExcelFiles::openWithDesktop(QFileInfo(ac_path->text().trimmed()).absoluteFilePath());
    release();
    // Shown after release, so the progress window is gone before the message box comes up.
    if (!recorded)
        TfrmRs::Error(kRecordFailed + message);
}

// Handles toolbar commands and the answers of the lookup forms. An answer carries code and name
// together, so both boxes are filled without another query; a code not listed here is ignored.
void TME228F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 0, 0, 0);
    } else if (code == QLatin1String("EXCEL")) {
        TPublicFUNC::Excel_GridDown(activeView(), windowTitle(), QString());
    } else if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD1")) {
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VMECD0")) {
        ac_mecd->setText(params.Values("MECD"));
        ac_menm->setText(params.Values("MENM"));
    }
}
