/*
 * Looks up bus postings by contract or by transport company. A tick box sets the mode, the left
 * search fills the matching list, a click there puts its key into the right pane, and cxButton1
 * reads the result into one of three stacked grids. The mode is not stored but derived from the
 * two boxes. m_loaded holds the result grids whose last read succeeded; each read takes its grid
 * out first and puts it back only on success, and the export asks it.
 */
#include "bus/BS466P.h"

#include "bus/BusLoad.h"
#include "core/report/TypedPeriod.h"
#include "bus/BusStatus.h"
#include "bus/BusUi.h"
#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TBS466F);

namespace {

// The tag sorts the boxes for clearTag: the two mode boxes get 2, while setMode clears 0 and 1, so
// a mode just chosen is not wiped by its own reset. A null hint leaves the box without a tooltip.
QCheckBox *box(QWidget *parent, const char *name, const char *caption, const char *hint, int tag)
{
    auto *b = new QCheckBox(S(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("Tag", tag);
    if (hint)
        b->setToolTip(S(hint));
    return b;
}

TGridView *grid(QWidget *parent, const char *name, const QList<TGridColumn> &columns)
{
    auto *g = new TGridView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumns(columns);
    return g;
}

// Works on its own copy and returns it, so a column can be wrapped right inside an initializer
// list.
TGridColumn counted(TGridColumn c)
{
    c.footer = TGridSummary::Count;
    return c;
}
} // namespace

TBS466F::TBS466F(QWidget *parent) : TBusStatusView(parent)
{
    setWindowTitle(S("버스광고 게재현황(BS466F)"));
    using C = TGridColumn;
    using BusUi::hiddenColumn;
    auto *root = new QHBoxLayout(this);

    auto *left = new QGroupBox(S("계약내용/운수회사 조회"), this);
    auto *lg = new QGridLayout(left);
    CB_gyka = box(left, "CB_gyka", "계약별", nullptr, 2);
    CB_mscd = box(left, "CB_mscd", "운수회사별", nullptr, 2);
    ac_styy = BusUi::yearCombo(left, "ac_styy", 1);
    ac_stmm = BusUi::monthCombo(left, "ac_stmm", 1, true);
    ac_enyy = BusUi::yearCombo(left, "ac_enyy", 1);
    ac_enmm = BusUi::monthCombo(left, "ac_enmm", 1, true);
    sr_clcd = BusUi::lineEdit(left, "sr_clcd", 5, 1, false);
    sr_clnm = BusUi::lineEdit(left, "sr_clnm", 0, 1);
    BusUi::hangulField(sr_clnm);
    SearchBtn = new QPushButton(S("조회"), left);
    L_clnm = new QLabel(S("광고주명"), left);
    lg->addWidget(BusUi::row(left, {CB_gyka, CB_mscd}), 0, 0, 1, 2);
    BusUi::addRow(lg, 1, 0, S("계약년월"),
                  BusUi::row(left, {ac_styy, ac_stmm, new QLabel(QStringLiteral("~"), left), ac_enyy, ac_enmm}));
    lg->addWidget(L_clnm, 2, 0);
    lg->addWidget(BusUi::row(left, {sr_clcd, sr_clnm, SearchBtn}), 2, 1);
    View1 = grid(left, "View1",
                 {hiddenColumn(C::text("TKEY", "TKEY")), C::text("BS_YEAR", S("년"), 40), C::text("BS_MNTH", S("월"), 30),
                  hiddenColumn(C::text("BS_ILNO", "ILNO")), C::text("DESCR", S("계약내용"), 160),
                  C::number("BSCNT", S("게재"), "###,###", 40)});
    View2 = grid(left, "View2",
                 {C::text("CODE", "CODE", 50), C::text("CONM", S("회사명"), 140), C::number("CNT", "CNT", "#,##0", 40)});
    m_list = new QStackedWidget(left);
    m_list->addWidget(View1);
    m_list->addWidget(View2);
    lg->addWidget(m_list, 3, 0, 1, 2);
    lg->setRowStretch(3, 1);
    root->addWidget(left, 2);

    auto *right = new QGroupBox(S("게재현황"), this);
    auto *rg = new QGridLayout(right);
    // Builds the fields that show the picked contract or company. They are read-only because the
    // list clicks fill them and cxButton1Click takes its key from them; a width of 0 sets no
    // limit.
    auto ro = [right](const char *name, int width) {
        QLineEdit *e = BusUi::lineEdit(right, QString::fromLatin1(name), 0, 0, false);
        e->setReadOnly(true);
        if (width)
            e->setMaximumWidth(width);
        return e;
    };
    ac_year = ro("ac_year", 50);
    ac_mnth = ro("ac_mnth", 36);
    ac_ilno = ro("ac_ilno", 40);
    ac_mscd = ro("ac_mscd", 60);
    ac_msnm = ro("ac_msnm", 0);
    CB_nosn = new QComboBox(right);
    CB_nosn->setObjectName("CB_nosn");
    CB_nosn->setEditable(true);
    CB_nosn->setMaxVisibleItems(50);
    CB_nosn->setProperty("Tag", 0);
    ac_endt = dateField(right, "ac_endt", 0);
    CB_guje = box(right, "CB_guje", "게재 한", "운수회사별에서 게재종료일이 있는것", 0);
    CB_adok = box(right, "CB_adok", "광고종료포함", "체크 시 광고종료 처리한 것을 포함 합니다.", 0);
    CB_empty = box(right, "CB_empty", "금일기준 빈노선", "빈 노선을 조회 합니다. 게재한,광고종료포함,게재현황등은 무시됩니다", 0);
    CB_over = box(right, "CB_over", "게재현황", "체크 시 해당날자와  같거나 큰 게재현황을 조회 합니다", 0);
    ac_empty = dateField(right, "ac_empty", 0);
    ac_ovdt = dateField(right, "ac_ovdt", 0);
    CB_posi = new QComboBox(right);
    CB_posi->setObjectName("CB_posi");
    // If the positions cannot be read, the error is shown and the form still opens, with an empty
    // position box.
    try {
        CB_posi->addItems(BusStatus::positionItems());
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
    // Adding items to an empty combo box selects the first one. Without this reset
    // SearchEmptyBuses would take that entry for a choice the user made.
    CB_posi->setCurrentIndex(-1);
    cxButton1 = new QPushButton(S("조회"), right);
    rg->addWidget(new QLabel(S("년"), right), 0, 0);
    rg->addWidget(BusUi::row(right, {ac_year, new QLabel(S("월"), right), ac_mnth, new QLabel(QStringLiteral("ilno"), right),
                                     ac_ilno, new QLabel(S("매체사명"), right), ac_mscd, ac_msnm}),
                  0, 1, 1, 5);
    BusUi::addRow(rg, 1, 0, S("노선번호"), CB_nosn);
    BusUi::addRow(rg, 1, 1, S("종료일"), ac_endt);
    rg->addWidget(BusUi::row(right, {CB_guje, CB_adok}), 1, 4, 1, 2);
    rg->addWidget(BusUi::row(right, {CB_empty, ac_empty, CB_over, ac_ovdt, new QLabel(S("위치"), right), CB_posi, cxButton1}),
                  2, 0, 1, 6);
    View3 = grid(right, "View3", postingColumns(true, true));
    View4 = grid(right, "View4",
                 {C::text("CTNO", S("계약번호"), 76), C::text("TDESC", S("계약내용"), 150),
                  hiddenColumn(C::text("BS_MSCD", "BS_MSCD")), C::text("MSNM", S("운수회사"), 100),
                  C::text("NSNO", S("노선번호"), 60), C::text("SBNO", S("서브번호"), 50),
                  hiddenColumn(C::text("BS02", S("버스지역"))), counted(C::text("BSNO", S("버스"), 60)),
                  C::text("TSTDT", S("게첨시작"), 76), C::text("TENDT", S("게첨종료"), 76), C::text("EREA", S("지역"), 70),
                  C::text("JOJG", S("업종"), 70), C::text("POSI", S("광고위치"), 80), C::text("ADVE", S("게첨광고물"), 120),
                  C::text("BSKU", S("운행구분"), 70)});
    View5 = grid(right, "View5",
                 {hiddenColumn(C::text("BS_MSCD", "BS_MSCD")), C::text("BS_NSNO", S("노선번호"), 60),
                  C::text("BS_SBNO", S("서브번호"), 50), counted(C::text("BS_BS01", S("버스번호"), 70)),
                  C::text("BS_BS02", S("지역번호"), 80), C::text("BS_NSNM", S("노선"), 160),
                  C::text("BS_BSKU", S("버스구분"), 70)});
    m_result = new QStackedWidget(right);
    // The first widget added becomes the current one, so View3 is in front until a mode is chosen.
    for (TGridView *v : {View3, View4, View5})
        m_result->addWidget(v);
    rg->addWidget(m_result, 3, 0, 1, 6);
    rg->setRowStretch(3, 1);
    root->addWidget(right, 5);

    // These two start disabled because no box that uses them is ticked yet; CB_over enables both,
    // CB_empty the position alone.
    ac_ovdt->setEnabled(false);
    CB_posi->setEnabled(false);
    useLayouts({View1, View2, View3, View4, View5}, {View3});
    filterKeys({ac_styy, ac_stmm, ac_enyy, ac_enmm, CB_nosn, ac_endt, ac_empty, ac_ovdt, CB_posi});

    // The boxes are connected by clicked, not toggled, because the handlers set one another's
    // boxes with setChecked. That emits toggled but never clicked, so a change made by code starts
    // no further handler.
    connect(CB_gyka, &QCheckBox::clicked, this, &TBS466F::CB_gykaClick);
    connect(CB_mscd, &QCheckBox::clicked, this, &TBS466F::CB_mscdClick);
    connect(CB_empty, &QCheckBox::clicked, this, &TBS466F::CB_emptyClick);
    connect(CB_over, &QCheckBox::clicked, this, &TBS466F::CB_overClick);
    connect(SearchBtn, &QPushButton::clicked, this, &TBS466F::SearchBtnClick);
    connect(cxButton1, &QPushButton::clicked, this, &TBS466F::cxButton1Click);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    connect(View2, &TGridView::cellClicked, this, [this](int record, int) { View2CellClick(record); });
    // The focus moves on to the search button only when enterClient reports success; otherwise it
    // is not moved from here.
    connect(sr_clcd, &QLineEdit::returnPressed, this, [this] {
        if (BusUi::enterClient(this, sr_clcd, sr_clnm, 0, "A"))
            SearchBtn->setFocus();
    });
    CB_gyka->setFocus();
}

void TBS466F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == u"VCLCD0") {
        sr_clcd->setText(params.Values("CLCD"));
        sr_clnm->setText(params.Values("CLNM"));
    } else if (code == u"BTNREFRESH") {
        BtnShow(0, 0, 0, 0, 0, 1);
    } else if (code == u"EXCEL") {
        ExportExcel();
    }
}

// With neither box ticked the mode is None, in which SearchBtnClick and ExportExcel do nothing.
TBS466F::Mode TBS466F::mode() const
{
    return CB_gyka->isChecked() ? Mode::Contract : CB_mscd->isChecked() ? Mode::Company : Mode::None;
}

// The casts here and in resultView hold because both stacks are given TGridView pages only; adding
// another kind of widget would break them.
TGridView *TBS466F::listView() const { return static_cast<TGridView *>(m_list->currentWidget()); }
TGridView *TBS466F::resultView() const { return static_cast<TGridView *>(m_result->currentWidget()); }
bool TBS466F::isLoaded(const TGridView *view) const { return m_loaded.contains(view); }

// Rows and loaded mark are dropped together, so an emptied grid is not taken for a finished read
// by the export.
void TBS466F::closeResults()
{
    for (TGridView *v : {View3, View4, View5}) {
        v->clear();
        m_loaded.removeAll(v);
    }
}

void TBS466F::showResult(TGridView *view) { m_result->setCurrentWidget(view); }

// Sets both mode boxes from one value, which is what keeps them exclusive: choosing Company
// unticks Contract, and the reverse. The rest brings search fields, lists and result pane in line
// with that choice.
void TBS466F::setMode(Mode m)
{
    CB_gyka->setChecked(m == Mode::Contract);
    CB_mscd->setChecked(m == Mode::Company);
    View1->clear();
    View2->clear();
    m_loaded.removeAll(View1);
    m_loaded.removeAll(View2);
    View3->clear();
    m_loaded.removeAll(View3);
    L_clnm->setText(m == Mode::Contract ? S("광고주명") : S("매체사명"));
    BusUi::clearTag(this, 0);
    BusUi::clearTag(this, 1);
    // The boxes of the result pane are cleared with it; the dates and the position they
    // enable go back to their unticked state.
    for (QCheckBox *b : {CB_guje, CB_adok, CB_empty, CB_over})
        b->setChecked(false);
    ac_ovdt->setEnabled(false);
    CB_posi->setEnabled(false);
    CB_posi->setCurrentIndex(-1);
    // Contract mode uses the month range and has no route or posted filter; company mode is the
    // exact reverse. What the current search does not read is disabled.
    const bool contract = m == Mode::Contract;
    for (QWidget *w : {static_cast<QWidget *>(ac_styy), static_cast<QWidget *>(ac_stmm),
                       static_cast<QWidget *>(ac_enyy), static_cast<QWidget *>(ac_enmm)})
        w->setEnabled(contract);
    CB_nosn->setEnabled(!contract);
    CB_guje->setEnabled(!contract);
    // The left list and the right grid switch as a pair: View1 with View3, View2 with View4.
    m_list->setCurrentWidget(contract ? View1 : View2);
    showResult(contract ? View3 : View4);
}

// Unticking the box by hand changes nothing on the screen here; it only makes mode() return None.
void TBS466F::CB_gykaClick()
{
    if (CB_gyka->isChecked())
        setMode(Mode::Contract);
}

void TBS466F::CB_mscdClick()
{
    if (CB_mscd->isChecked())
        setMode(Mode::Company);
}

void TBS466F::CB_emptyClick()
{
    if (CB_empty->isChecked()) {
        if (mode() != Mode::Company)
            TfrmRs::Info(S("[운수회사별]에서만 조회 됩니다."));
        // The free-bus search reads none of these boxes. Unticking them by code does not run
        // CB_overClick, so the position box is enabled separately below.
        for (QCheckBox *b : {CB_guje, CB_adok, CB_over})
            b->setChecked(false);
        CB_posi->setEnabled(true);
        // The login date is only a proposal; the search takes whatever the field holds when it
        // starts.
        ac_empty->setText(PublicVar().SessionLoginDate);
        closeResults();
        showResult(View5);
    } else {
        ac_empty->clear();
        CB_posi->setEnabled(false);
        // Brings back the grid of the current mode. Without a mode there is none to return to, and
        // the pane stays as it is.
        if (mode() != Mode::None)
            showResult(mode() == Mode::Contract ? View3 : View4);
    }
}

// Ticking opens the date and position for input. Unticking empties them as well as disabling them,
// so no leftover value sits in a field that can no longer be edited.
void TBS466F::CB_overClick()
{
    if (CB_over->isChecked()) {
        ac_ovdt->setEnabled(true);
        CB_posi->setEnabled(true);
        CB_empty->setChecked(false);
    } else {
        ac_ovdt->clear();
        CB_posi->setCurrentIndex(-1);
        ac_ovdt->setEnabled(false);
        CB_posi->setEnabled(false);
    }
}

void TBS466F::SearchBtnClick()
{
    if (mode() == Mode::Contract) {
        // The contracts of the last search go first: a refused or failed one lists none.
        const QString from = BusRules::monthBound(ac_styy->currentText(), ac_stmm->currentText());
        const QString to = BusRules::monthBound(ac_enyy->currentText(), ac_enmm->currentText());
        TGridView::search({View1}, [&] {
            // Checked inside the search callback, before any query is built: one unreadable bound
            // is enough to refuse the whole search.
            if (!BusRules::boundReadable(from) || !BusRules::boundReadable(to))
                throw TSearchRefusal{TypedPeriod::refusal()};
            QSqlQuery q = BusStatus::contracts(from, to, sr_clcd->text().trimmed());
            View1->loadQuery(q);
        });
    } else if (mode() == Mode::Company) {
        // Only the code field narrows the companies; the month fields are disabled in this mode
        // and are not read.
        TGridView::search({View2}, [&] {
            QSqlQuery q = BusStatus::companies(sr_clcd->text().trimmed());
            View2->loadQuery(q);
        });
    }
}

// A negative record is no row and is ignored. The pane is cleared before the new key is written,
// since clearing afterwards could wipe it, and the old results go so they do not stand beside
// another contract.
void TBS466F::View1CellClick(int record)
{
    if (record < 0)
        return;
    BusUi::clearTag(this, 0);
    ac_year->setText(BusUi::text(View1, record, "BS_YEAR"));
    ac_mnth->setText(BusUi::text(View1, record, "BS_MNTH"));
    // BS_ILNO is a hidden column of View1, kept there as the third part of the contract key.
    ac_ilno->setText(BusUi::text(View1, record, "BS_ILNO"));
    closeResults();
}

void TBS466F::View2CellClick(int record)
{
    if (record < 0)
        return;
    BusUi::clearTag(this, 0);
    ac_mscd->setText(BusUi::text(View2, record, "CODE"));
    ac_msnm->setText(BusUi::text(View2, record, "CONM"));
    closeResults();
    // The route box is refilled for the picked company and left without a selection, so no route
    // narrows the search until one is chosen. If the read fails, the company stays picked and the
    // error is shown.
    try {
        TBusLoad::Get_NSNO_Combo(ac_mscd->text(), CB_nosn);
        CB_nosn->setCurrentIndex(-1);
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
}

namespace {
// The position of an item "code name": its first three characters, none for "999".
QString positionOf(const QComboBox *posi)
{
    // "012 Rear" gives "012", while text starting with "999" gives an empty string. An empty box
    // gives an empty string too, so the result alone cannot tell "999" from no choice.
    const QString code = posi->currentText().left(3);
    return code == u"999" ? QString() : code;
}
} // namespace

void TBS466F::cxButton1Click()
{
    // The free-bus box is asked before the mode, so while it is ticked the other searches are not
    // reached.
    if (CB_empty->isChecked())
        return SearchEmptyBuses();
    if (mode() == Mode::Contract) {
        // The key comes from the three read-only fields and not from the list's current row, so it
        // stays valid when the list is searched again.
        const QString ctno = BusRules::contractKey(ac_year->text().trimmed(), ac_mnth->text().trimmed(), ac_ilno->text().trimmed());
        // Grid and mark are dropped before the read. If it brings no success the export finds no
        // loaded grid, and the later append cannot enter View3 twice.
        View3->clear();
        m_loaded.removeAll(View3);
        if (showRows(View3,
                     [&] { return BusStatus::contractPostings(ctno, BusRules::storedDate(ac_endt->text()), CB_adok->isChecked()); },
                     S("게재내용 조회결과가 없습니다.")))
            m_loaded.append(View3);
    } else if (mode() == Mode::Company) {
        TBusCompanyFilter f;
        f.mscd = ac_mscd->text().trimmed();
        f.nsno = CB_nosn->currentText().trimmed();
        f.endt = BusRules::storedDate(ac_endt->text());
        f.posted = CB_guje->isChecked();
        f.withEnded = CB_adok->isChecked();
        f.overview = CB_over->isChecked();
        // Date and position count only while the overview box is ticked; otherwise both keep their
        // defaults in the filter.
        if (f.overview) {
            f.ovdt = BusRules::storedDate(ac_ovdt->text());
            f.posi = positionOf(CB_posi);
        }
        View4->clear();
        m_loaded.removeAll(View4);
        if (showRows(View4, [&] { return BusStatus::companyBuses(f); }, S("조회된 데이터가 없습니다")))
            m_loaded.append(View4);
    }
}

void TBS466F::SearchEmptyBuses()
{
    // Tests the text of the box and not positionOf, which is empty for "999" as well: that entry
    // is a valid choice here, an empty box is not.
    if (CB_posi->currentText().isEmpty())
        return TfrmRs::Info(S("조회 할 위치코드를 선택해 주세요"));
    View5->clear();
    m_loaded.removeAll(View5);
    if (showRows(View5,
                 [&] { return BusStatus::freeBuses(ac_mscd->text().trimmed(), positionOf(CB_posi), ac_empty->text().trimmed()); },
                 S("조회된 데이터가 없습니다")))
        m_loaded.append(View5);
}

// The grid follows from the mode and the free-bus box, not from the page in front. Contract mode
// is tested first and leads to View3; in company mode the ticked box selects View5 and the
// unticked one View4. isLoaded goes along so that exportGrid can tell a finished read from an
// empty grid.
void TBS466F::ExportExcel()
{
    const QString no = QStringLiteral("No");
    if (mode() == Mode::Contract)
        exportGrid(View3, isLoaded(View3), S("먼저 계약번호별 게제 현황을 조회 해 주세요."),
                   S("현재 조회 되어 있는 계약번호별 게재 Data를 Excel로 내리시겠습니까?"), S("계약번호별 게재 조회현황"), no);
    else if (mode() == Mode::Company && CB_empty->isChecked())
        exportGrid(View5, isLoaded(View5), S("먼저 빈 노선 현황을 조회 해 주세요."),
                   S("현재 조회 되어 있는 운수회사별 빈 노선 Data를 Excel로 내리시겠습니까?"), S("운수회사별 빈 노선 조회현황"), no);
    else if (mode() == Mode::Company)
        exportGrid(View4, isLoaded(View4), S("먼저 운수회사별 게제 현황을 조회 해 주세요."),
                   S("현재 조회 되어 있는 운수회사별 게재 Data를 Excel로 내리시겠습니까?"), S("운수회사별 게재 조회현황"), no);
}
