/*
 * Drives one media placement screen, whose optional fields and wording come from a TMediaScreen
 * and from the columns table() reports. DataSearch fills the grid, a click on a row copies it into
 * the entry panel in update mode, and Save gathers the panel into a TMediaEntry, passes it to
 * saveRecord and searches again. The maps m_enter, m_leave and m_entering, keyed by widget, hold a
 * field's work on Enter, on losing focus and on gaining it. Lookup answers and main window
 * commands both arrive through ReceiveMsg. m_mode, m_record, m_open and m_searchFailed are shared
 * by these paths and decide what may be saved, copied or exported.
 */
#include "media/entry/MediaEntryFrame.h"

#include "core/entry/Entered.h"
#include "core/entry/PeriodBoxes.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/pivot/GridPrint.h"
#include "core/keys/Keys.h"
#include "core/page/FlowRow.h"
#include "master/ClientUi.h"
#include "master/lookups/SRbrcdP.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRmecdP.h"
#include "master/lookups/SRnameP.h"
#include "media/MediaUi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace ClientUi;
using namespace MediaRecord;

namespace {

using MediaUi::loginDate;
using MediaUi::months;

} // namespace

// A display field beside a code. It takes no focus by Tab or click, so its text comes from a
// lookup, a fetched name or a loaded record. The tag groups the fields: 0 for the entry panel, 1
// for the filters and 2 for the copy box.
QLineEdit *TMediaEntryFrame::nameEdit(QWidget *parent, const QString &name, int tag)
{
    QLineEdit *e = edit(parent, name, 0, 0, tag);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Hands both new fields back through the reference parameters. The name field's object name is
// derived by replacing "cd" with "nm", so "ac_clcd2" gives "ac_clnm2"; an object name should
// therefore hold "cd" just once.
void TMediaEntryFrame::addFilter(QWidget *box, QHBoxLayout *l, QLineEdit *&code, QLineEdit *&name,
                                 const char *objectName, const char *caption, int maxChars)
{
    code = edit(box, QString::fromLatin1(objectName), maxChars, 0, 1);
    code->setMaximumWidth(60);
    name = nameEdit(box, QString::fromLatin1(objectName).replace(QStringLiteral("cd"), QStringLiteral("nm")), 1);
    l->addWidget(new QLabel(QString::fromUtf8(caption), box));
    l->addWidget(code);
    l->addWidget(name);
}

// Extends a statement that already has its WHERE clause. A blank filter adds neither text nor
// bind, so it does not narrow the search. With prefix "xx" and column "clcd" the fragment is "AND
// a.xx_clcd = :p_clcd " and the typed value travels as a bind. The placeholder is named after the
// column, so a column may be listed once per statement.
void TMediaEntryFrame::appendFilters(QString &sql, TBinds &binds, const QString &prefix,
                                     const QList<QPair<QLineEdit *, const char *>> &filters)
{
    for (const auto &f : filters) {
        const QString v = f.first->text().trimmed();
        if (v.isEmpty())
            continue;
        const QString col = QString::fromLatin1(f.second);
        sql += QStringLiteral("AND a.%1_%2 = :p_%2 ").arg(prefix, col);
        binds.push_back({":p_" + col, v});
    }
}

// Fills the code and name fields of the first entry whose message code matches and stops there.
// False means that no entry matched and no field was touched, so the caller can go on to other
// codes.
bool TMediaEntryFrame::answer(const QString &code, TValueList &params, std::initializer_list<TAnswer> answers)
{
    for (const TAnswer &a : answers)
        if (code == QLatin1String(a.code)) {
            a.codeField->setText(params.Values(QString::fromLatin1(a.codeValue)));
            a.nameField->setText(params.Values(QString::fromLatin1(a.nameValue)));
            return true;
        }
    return false;
}

// The field name is used exactly as given, whereas the text helper inside gridColumns puts a
// column suffix through TMediaTable::field first.
TGridColumn TMediaEntryFrame::textColumn(const char *field, const char *caption, int width, bool visible)
{
    TGridColumn c = TGridColumn::text(QString::fromLatin1(field), QString::fromUtf8(caption), width);
    c.visible = visible;
    return c;
}

// Built on moneyColumn, so the column also carries a footer sum; just the format of the cells
// differs.
TGridColumn TMediaEntryFrame::wonColumn(const char *field, const char *caption)
{
    TGridColumn c = moneyColumn(field, caption);
    c.displayFormat = QStringLiteral(",###");
    return c;
}

// An empty footerFormat keeps the footer format the number column came with.
TGridColumn TMediaEntryFrame::moneyColumn(const char *field, const char *caption, const QString &footerFormat)
{
    TGridColumn c = TGridColumn::number(QString::fromLatin1(field), QString::fromUtf8(caption));
    c.footer = TGridSummary::Sum;
    if (!footerFormat.isEmpty())
        c.footerFormat = footerFormat;
    return c;
}

// For screens that change nothing by overriding. While this constructor runs, virtual calls made
// by build() reach the base versions, so a class that overrides buildEntry, gridColumns or the
// like has to take the TDeferBuild constructor and call build() from its own.
TMediaEntryFrame::TMediaEntryFrame(const TMediaScreen &screen, QWidget *parent) : TMediaEntryFrame(screen, TDeferBuild{}, parent)
{
    build();
}

// Stores the screen description but creates no widgets. Until build() has run the grid and the
// entry fields do not exist, and methods that use them must not be called.
TMediaEntryFrame::TMediaEntryFrame(const TMediaScreen &screen, TDeferBuild, QWidget *parent)
    : TMsgForm(parent), m_screen(screen)
{
    setWindowTitle(screen.caption);
}

// View1 is tested because a deferred screen can be destroyed before build() ran. The grid is still
// alive here, as Qt deletes child widgets later, in the base destructor.
TMediaEntryFrame::~TMediaEntryFrame()
{
    if (View1)
        TPublicFUNC::SaveGridLayouts(this, {View1}, m_screen.layoutVersion);
}

// The order matters: entryChain() lists widgets that buildEntry and buildFilters create,
// wireKeys() walks that chain, and the saved layout is applied to columns that must already be
// set. It makes new widgets on each call, so it is to run once per screen.
void TMediaEntryFrame::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);

    // ---- entry panel: the period and serial, then the medium's own fields
    entryPanel = new QGroupBox(this);
    QWidget *p = entryPanel;
    auto *g = new QGridLayout(entryPanel);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    // The years arrive as one text separated by carriage returns. The same list later fills the
    // copy box.
    const QStringList years = TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    ac_year = combo(p, "ac_year", years, 0, true);
    ac_mnth = combo(p, "ac_mnth", months(), 0, true);
    PeriodBoxes::limit(ac_year, ac_mnth);
    ac_ilno = edit(p, "ac_ilno", 4);
    // The serial is shown and not typed: loading a record fills it, and a new entry leaves it
    // empty.
    ac_ilno->setEnabled(false);
    ac_year->setMaximumWidth(80);
    ac_mnth->setMaximumWidth(60);
    ac_ilno->setMaximumWidth(60);
    // The period boxes and the serial exist before this call because buildEntry places them in its
    // own first row. An override has to lay them out too, or they stay outside the panel's grid.
    buildEntry(g);
    outer->addWidget(entryPanel);

    // ---- search filters
    auto *search = new QGroupBox(QStringLiteral("조회"), this);
    // The filters wrap on to a further line where the tab area is narrower than all of them.
    auto *sl = new TFlowRow(search);
    searchBTN = new QPushButton(QStringLiteral("조회"), search);
    searchBTN->setObjectName("searchBTN");
    cxButton1 = new QPushButton(QStringLiteral("부가처리"), search);
    cxButton1->setObjectName("cxButton1");
    // The two buttons are created earlier but join the row afterwards, so they stand behind the
    // filters.
    buildFilters(search, sl);
    sl->addWidget(searchBTN);
    sl->addWidget(cxButton1);
    sl->addStretch();
    outer->addWidget(search);

    // ---- the grid
    View1 = new TGridView(this);
    View1->setObjectName("View1");
    View1->setColumns(gridColumns());
    View1->setTitle(m_screen.dataTitle);
    outer->addWidget(View1, 1);

    // ---- pop-up menu of the grid and of "부가처리"
    APop = new QMenu(this);
    APop->setObjectName("APop");
    // The reset item further down does not depend on this flag, so the menu has at least that
    // entry even on a screen without export and print.
    if (m_screen.basicPopItems) {
        Pop_4 = APop->addAction(QStringLiteral("기본ExcelDown"));
        connect(Pop_4, &QAction::triggered, this, &TMediaEntryFrame::Pop_4Click);
        if (m_screen.printPopItem) {
            Pop_8 = APop->addAction(QStringLiteral("UserPrint"));
            connect(Pop_8, &QAction::triggered, this, &TMediaEntryFrame::Pop_8Click);
        }
        APop->addSeparator();
    }
    Pop_6 = APop->addAction(QStringLiteral("Grid초기화"));
    if (m_screen.copyInPopup) {
        Pop_copy = APop->addAction(QStringLiteral("복사이동"));
        connect(Pop_copy, &QAction::triggered, this, &TMediaEntryFrame::Pop_copyClick);
    }
    cxButton1->setMenu(APop);
    View1->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as a table view the position in this signal is relative to the
    // viewport. Mapping it through the table view itself would shift the menu by the header sizes.
    connect(View1->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { APop->popup(View1->tableView()->viewport()->mapToGlobal(pos)); });
    connect(Pop_6, &QAction::triggered, this,
            [this] { TPublicFUNC::GridInitReset(this, {View1}, m_screen.layoutVersion); });

    // ---- copy box, over the screen's top-left corner
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setAutoFillBackground(true);
    auto *cl = new QHBoxLayout(Panel1);
    B_year = combo(Panel1, "B_year", years, 2, true);
    B_mnth = combo(Panel1, "B_mnth", months(), 2, true);
    PeriodBoxes::limit(B_year, B_mnth);
    CopyBTN = new QPushButton(QStringLiteral("처리"), Panel1);
    CopyBTN->setObjectName("CopyBTN");
    cxCheckBox1 = check(Panel1, "cxCheckBox1", QStringLiteral("박스닫기"), 2);
    cl->addWidget(new QLabel(QStringLiteral("복사년월"), Panel1));
    cl->addWidget(B_year);
    cl->addWidget(B_mnth);
    cl->addWidget(CopyBTN);
    cl->addWidget(cxCheckBox1);
    Panel1->adjustSize();
    Panel1->hide();
    connect(CopyBTN, &QPushButton::clicked, this, &TMediaEntryFrame::CopyBTNClick);
    // The check box serves as a close button. It is unticked at once so that the next click
    // toggles it on again; the toggled(false) this raises is ignored by the test on "on".
    connect(cxCheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            Panel1->hide();
            cxCheckBox1->setChecked(false);
        }
    });

    connect(searchBTN, &QPushButton::clicked, this, [this] {
        View1->clear();
        m_open = false;
        DataSearch();
    });
    // A click in the tick column marks a row for delete or copy and must not load it, as loading
    // would replace what is being typed in the panel.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (col != View1->tickColumn())
            View1CellClick(record);
    });

    // The chain is taken once and kept, so a field created after this point would have neither tab
    // order nor key handling. The loop starts at 1 because each step links a widget to the one
    // before it.
    m_chain = entryChain();
    for (int i = 1; i < m_chain.size(); ++i)
        setTabOrder(m_chain.at(i - 1), m_chain.at(i));
    wireKeys();
    // Year, month and serial together identify a record. m_record watches these three boxes, and
    // Save asks it whether they still name the record that was loaded.
    m_record = new TLoadedKey(this);
    m_record->watch({ac_year, ac_mnth, ac_ilno});
    setMode(ClientLogic::kModeInsert);
    TPublicFUNC::LoadGridLayouts(this, {View1}, m_screen.layoutVersion);
}

// Columns the medium's table lacks get no widget, and their pointers stay null. The other methods
// test those pointers, so a new optional field needs the same test in entryChain, loadValues and
// readFields.
void TMediaEntryFrame::buildEntry(QGridLayout *g)
{
    const TMediaTable &t = table();
    QWidget *p = entryPanel;
    // Both conditions must hold: a table with a kind column still gets no box when the screen
    // lists no kinds.
    if (t.has("mekb") && !m_screen.kindItems.isEmpty()) {
        ac_mekb = combo(p, "ac_mekb", m_screen.kindItems);
        ac_mekb->setCurrentIndex(0);
    }
    ac_clcd = edit(p, "ac_clcd", 5);
    ac_clnm = nameEdit(p, "ac_clnm");
    ac_brcd = edit(p, "ac_brcd", 3);
    ac_brnm = nameEdit(p, "ac_brnm");
    ac_sjnm = edit(p, "ac_sjnm", 40);
    ac_cgcd = edit(p, "ac_cgcd", 5);
    ac_cgnm = nameEdit(p, "ac_cgnm");
    ac_mecd = edit(p, "ac_mecd", 6);
    ac_menm = nameEdit(p, "ac_menm");
    ac_mscd = edit(p, "ac_mscd", 5);
    ac_msnm = nameEdit(p, "ac_msnm");
    ac_tax = check(p, "ac_tax", QStringLiteral("비과세"));
    ac_tax->setEnabled(false); // shown only, never saved
    if (t.has("prog"))
        ac_prog = edit(p, "ac_prog", 50);
    if (t.has("dhcd")) {
        ac_dhcd = edit(p, "ac_dhcd", 5);
        ac_dhnm = nameEdit(p, "ac_dhnm");
    }
    // The person is typed by name here, but readFields takes the code shown in ac_aesb. The branch
    // and team fields beside it are filled along with that code and cannot be typed.
    ac_aenm = edit(p, "ac_aenm");
    ac_aesb = nameEdit(p, "ac_aesb");
    ac_tmnm = nameEdit(p, "ac_tmnm");
    ac_tmcd = nameEdit(p, "ac_tmcd");
    ac_bncd = nameEdit(p, "ac_bncd");
    // Codes keep their few characters' width; the names beside them take the rest.
    for (QLineEdit *e : {ac_clcd, ac_brcd, ac_cgcd, ac_mecd, ac_mscd, ac_dhcd, ac_aesb, ac_tmcd, ac_bncd})
        if (e)
            e->setMaximumWidth(60);
    ac_stdt = dateEdit(p, "ac_stdt");
    if (t.has("endt"))
        ac_endt = dateEdit(p, "ac_endt");
    ac_cgdt = dateEdit(p, "ac_cgdt");
    for (QLineEdit *e : {ac_stdt, ac_endt, ac_cgdt})
        if (e)
            e->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    ac_exec = combo(p, "ac_exec", {QStringLiteral("집행"), QStringLiteral("서비스")});
    ac_exec->setCurrentIndex(0);
    ac_invo = check(p, "ac_invo", QStringLiteral("Invoice"));
    ac_seqn = combo(p, "ac_seqn", {"1", "2", "3", "4", "5"});
    ac_seqn->setCurrentIndex(0);
    auto label = [p](const char *text) { return new QLabel(QString::fromUtf8(text), p); };
    // Screens rename captions through a map keyed by the default text. The key is the literal with
    // its inner and leading blanks, so tidying "소 재  명" or "    대행처" here would silently disable a
    // screen's own caption.
    auto caption = [this](const QString &text) { return m_screen.labels.value(text, text); };
    // A refusal names the field without the blanks that space its caption ("광 고 비").
    ac_amnt = amountEdit(p, "ac_amnt", caption(QStringLiteral("광고비")).remove(QLatin1Char(' ')));
    ac_amvt = amountEdit(p, "ac_amvt", QStringLiteral("부가세"));
    ac_youl = combo(p, "ac_youl", m_screen.rateItems, 0, true);
    limitRate(ac_youl);
    // Index -1 leaves the rate blank instead of showing the first item. A blank rate counts as
    // none given, so ac_youlExit then leaves the commission alone.
    ac_youl->setCurrentIndex(-1);
    if (!m_screen.initialRate.isEmpty())
        ac_youl->setEditText(m_screen.initialRate);
    ac_susu = amountEdit(p, "ac_susu", QStringLiteral("수수료"));
    ac_suvt = amountEdit(p, "ac_suvt", QStringLiteral("수수료부가세"));
    // Two columns of rows: the parties on the left, dates and amounts on the right.
    auto *left = new QGridLayout;
    auto *right = new QGridLayout;
    int r = 0;
    QList<QWidget *> first = {ac_year, ac_mnth, ac_ilno};
    if (ac_mekb)
        first << label("구분") << ac_mekb;
    row(left, r++, QStringLiteral("해당년월"), first);
    row(left, r++, caption(QStringLiteral("광고주명")), {ac_clcd, ac_clnm});
    row(left, r++, caption(QStringLiteral("브랜드명")), {ac_brcd, ac_brnm});
    row(left, r++, caption(QStringLiteral("소 재  명")), {ac_sjnm});
    row(left, r++, caption(QStringLiteral("청구처")), {ac_cgcd, ac_cgnm});
    row(left, r++, caption(QStringLiteral("매체명")), {ac_mecd, ac_menm});
    row(left, r++, caption(QStringLiteral("매체사")), {ac_mscd, ac_msnm, ac_tax});
    // Row numbering restarts because the right half is a grid of its own. Using r++ per added row
    // keeps the rows closed up when the programme or agency is absent.
    r = 0;
    if (ac_prog)
        row(right, r++, caption(QStringLiteral(" 프로그램")), {ac_prog});
    if (ac_dhcd)
        row(right, r++, caption(QStringLiteral("    대행처")), {ac_dhcd, ac_dhnm});
    row(right, r++, caption(QStringLiteral("담당자")), {ac_aenm, ac_aesb, ac_tmnm, ac_tmcd, ac_bncd});
    QList<QWidget *> dates = {ac_stdt};
    if (ac_endt)
        dates << label("~") << ac_endt;
    dates << label("청구일") << ac_cgdt;
    row(right, r++, caption(QStringLiteral("방송~")), dates);
    row(right, r++, caption(QStringLiteral("집행")), {ac_exec, ac_invo, label("S_No"), ac_seqn});
    row(right, r++, caption(QStringLiteral("광고비")), {ac_amnt, label("부가세"), ac_amvt});
    row(right, r++, caption(QStringLiteral("수수료율")), {ac_youl, label("수수료"), ac_susu, label("부가세"), ac_suvt});
    g->addLayout(left, 0, 0);
    g->addLayout(right, 0, 1);
}

// The code fields are what gridQuerySql compares, and the names are there for reading. Tag 1 keeps
// them apart from the entry fields, so clearing the panel with tag 0 is a separate step from
// clearing the filters.
void TMediaEntryFrame::buildFilters(QWidget *s, QHBoxLayout *sl)
{
    ac_clcd2 = edit(s, "ac_clcd2", 5, 0, 1);
    ac_clnm2 = nameEdit(s, "ac_clnm2", 1);
    ac_brcd2 = edit(s, "ac_brcd2", 3, 0, 1);
    ac_brnm2 = nameEdit(s, "ac_brnm2", 1);
    ac_mscd2 = edit(s, "ac_mscd2", 5, 0, 1);
    ac_msnm2 = nameEdit(s, "ac_msnm2", 1);
    for (QLineEdit *e : {ac_clcd2, ac_brcd2, ac_mscd2})
        e->setMaximumWidth(60);
    sl->addWidget(new QLabel(QStringLiteral("광고주명"), s));
    sl->addWidget(ac_clcd2);
    sl->addWidget(ac_clnm2);
    sl->addWidget(new QLabel(QStringLiteral("브랜드"), s));
    sl->addWidget(ac_brcd2);
    sl->addWidget(ac_brnm2);
    sl->addWidget(new QLabel(QStringLiteral("매체사"), s));
    sl->addWidget(ac_mscd2);
    sl->addWidget(ac_msnm2);
}

// Two naming schemes meet here. Columns of the medium's own table go through t.field(), while
// upper-case fields such as CLNM or KUBN are aliases made by recordSelectSql and must be spelled
// the same in both places. The condition on each optional column has to match the one in the
// SELECT as well.
QList<TGridColumn> TMediaEntryFrame::gridColumns() const
{
    const TMediaTable &t = table();
    auto text = [&t](const char *suffix, const char *caption, int width, bool visible = true) {
        TGridColumn c = TGridColumn::text(t.field(QString::fromLatin1(suffix)), QString::fromUtf8(caption), width);
        c.visible = visible;
        return c;
    };
    auto money = [&t](const char *suffix, const char *caption, bool sum, bool visible = true) {
        TGridColumn c = TGridColumn::number(t.field(QString::fromLatin1(suffix)), QString::fromUtf8(caption));
        c.visible = visible;
        if (sum)
            c.footer = TGridSummary::Sum;
        return c;
    };
    auto alias = [](const char *field, const char *caption, int width, bool visible = true) {
        TGridColumn c = TGridColumn::text(QString::fromLatin1(field), QString::fromUtf8(caption), width);
        c.visible = visible;
        return c;
    };
    QList<TGridColumn> cols = {TGridColumn::tick(), text("yymm", "년월", 60, false), alias("YY", "년", 40),
                               alias("MM", "월", 30)};
    // The footer of the serial column counts rows, which gives the number of records found.
    TGridColumn ilno = text("ilno", "ILNO", 45);
    ilno.footer = TGridSummary::Count;
    cols << ilno;
    if (t.has("mekb"))
        cols << alias("KUBN", "구분", 60);
    cols << alias("CLNM", "광고주명", 110) << alias("BRNM", "브랜드명", 100) << text("sjnm", "소재명", 120)
         << alias("MENM", "매체명", 100) << alias("MSNM", "매체사명", 100) << text("cgdt", "청구일", 80)
         << money("amnt", "광고비", true) << money("amvt", "광고비부가세", false, false);
    // The rate keeps up to two decimals, so 4.5 stays 4.5, and has no footer because adding up
    // rates would mean nothing.
    TGridColumn youl = TGridColumn::number(t.field("youl"), QStringLiteral("수수료율"), QStringLiteral("#,##0.##"));
    youl.visible = false;
    cols << youl << money("susu", "수수료", true) << money("suvt", "수수료부가세", false, false)
         << alias("TMNM", "팀명", 80, false) << alias("NAME", "담당자", 70, false) << alias("CGNM", "청구처", 100, false);
    if (t.has("dhcd"))
        cols << alias("DHNM", "대행처", 100, false);
    if (t.has("prog"))
        cols << text("prog", "프로그램명", 100, false);
    cols << text("stdt", "시작일", 80);
    if (t.has("endt"))
        cols << text("endt", "종료일", 80);
    return cols;
}

// One list gives both the Tab order and the path of Enter. Optional fields are added after a null
// test, since build() and wireKeys() use the entries without testing them. The filters follow the
// last amount, and the search button closes the list.
QList<QWidget *> TMediaEntryFrame::entryChain() const
{
    QList<QWidget *> chain = {ac_year, ac_mnth};
    if (ac_mekb)
        chain << ac_mekb;
    chain << ac_clcd << ac_brcd << ac_sjnm << ac_cgcd << ac_mecd << ac_mscd;
    if (ac_prog)
        chain << ac_prog;
    if (ac_dhcd)
        chain << ac_dhcd;
    chain << ac_aenm << ac_stdt;
    if (ac_endt)
        chain << ac_endt;
    chain << ac_cgdt << ac_exec << ac_invo << ac_seqn << ac_amnt << ac_amvt << ac_youl << ac_susu << ac_suvt
          << ac_clcd2 << ac_brcd2 << ac_mscd2 << searchBTN;
    return chain;
}

// Qt calls this on each showing, but the rate list and the first focus are handled once. The flag
// is set before the query, so a failed read is reported once and not repeated whenever the screen
// reappears. The error is caught here because an exception must not leave a Qt event handler.
void TMediaEntryFrame::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    if (m_ratesFilled)
        return;
    m_ratesFilled = true;
    // The agency's own rate list replaces the design items when it has any.
    try {
        if (ac_youl && !m_screen.rateKind.isEmpty())
            TMedia::Get_ME_susuYoul(m_screen.rateKind, ac_youl);
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
    ac_year->setFocus();
}

// The mode text doubles as the panel title. Going to any mode but update drops the loaded key;
// going to update does not, so View1CellClick clears the old key itself and loads the new one when
// the boxes are filled.
void TMediaEntryFrame::setMode(const QString &mode)
{
    m_mode = mode;
    entryPanel->setTitle(mode);
    if (m_record && mode != ClientLogic::kModeUpdate)
        m_record->clear();
    // A loaded record stays in its month: a change of year or month would write another row.
    const bool open = mode != ClientLogic::kModeUpdate;
    ac_year->setEnabled(open);
    ac_mnth->setEnabled(open);
}

// ---------------------------------------------------------------------------------------
// keys

void TMediaEntryFrame::wireKeys()
{
    // Enter in the month box searches that month at once and then carries on to the entry fields.
    m_enter[ac_mnth] = [this] {
        DataSearch();
        focusNext(ac_mnth);
    };
    // The commission is worked out either on Enter or on losing focus, not by both. In the second
    // case Enter still leads there, because moving to the next field makes the rate box lose
    // focus.
    if (ac_youl && m_screen.rateOnEnter)
        m_enter[ac_youl] = [this] {
            ac_youlExit();
            focusNext(ac_youl);
        };
    else if (ac_youl)
        m_leave[ac_youl] = [this] { ac_youlExit(); };
    // Runs after the handlers above so that an override can replace them: assigning to the same
    // widget in m_enter overwrites the earlier entry.
    wireEntryKeys();
    for (QWidget *w : m_chain) {
        w->installEventFilter(this);
        Entry::onEntered(w, [this, w] { enterField(w); });
        // The line edit inside an editable combo is a widget of its own with its own events. It is
        // watched too, and eventFilter traces it back to the combo.
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
            c->lineEdit()->installEventFilter(this);
        // Enter runs the field's own work, else moves along the chain; what the screen puts
        // into m_enter is read when the key comes.
        // An amount that holds no amount says so and keeps the focus, filling nothing.
        Keys::TMove move([this, w] {
            if (auto it = m_enter.find(w); it != m_enter.end())
                TypedAmount::gather(it.value());
            else
                focusNext(w);
        });
        // Tick boxes go straight to focusNext. A handler put into m_enter for a tick box would not
        // be called.
        if (auto *box = qobject_cast<QCheckBox *>(w))
            Keys::anyKeyTicks(box, [this, box] { focusNext(box); });
        else
            Keys::enter(w, std::move(move));
        // The rate typed and confirmed with Enter keeps its list shut.
        if (qobject_cast<QComboBox *>(w) && !(w == ac_youl && m_screen.rateOnEnter))
            Keys::list(w);
    }
}

// The code fields share a pattern: blank opens the lookup, a typed code fetches its name, and
// focus advances once the field it tests is filled. The number given to lookup returns in the
// answer's code, so slot 2 of the client lookup comes back as "VCLCD2" and receiveAnswer routes it
// to the media company.
void TMediaEntryFrame::wireEntryKeys()
{
    auto code = [](QLineEdit *e) { return e->text().trimmed(); };
    m_enter[ac_clcd] = [this, code] {
        if (code(ac_clcd).isEmpty())
            lookup<TSRclcdF>(0, QStringLiteral("A"));
        else
            ac_clnm->setText(TPublicFUNC::Get_clnm(code(ac_clcd)));
        // The advertiser is billed unless the user names another party.
        ac_cgcd->setText(ac_clcd->text());
        ac_cgnm->setText(ac_clnm->text());
        if (!ac_clnm->text().isEmpty())
            ac_brcd->setFocus();
    };
    // Brand codes are counted within an advertiser, so both the name and the list need the
    // advertiser's code. Without one the handler says so and keeps the focus.
    m_enter[ac_brcd] = [this, code] {
        if (code(ac_clcd).isEmpty()) {
            TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
            return;
        }
        if (code(ac_brcd).isEmpty())
            lookup<TSRbrcdF>(0, code(ac_clcd), QString());
        else
            ac_brnm->setText(TPublicFUNC::Get_brnm(code(ac_clcd), code(ac_brcd)));
        if (!ac_brnm->text().isEmpty())
            ac_sjnm->setFocus();
    };
    m_enter[ac_cgcd] = [this, code] {
        if (code(ac_cgcd).isEmpty())
            lookup<TSRclcdF>(m_screen.billingSlot, QStringLiteral("A"));
        else
            ac_cgnm->setText(TPublicFUNC::Get_clnm(code(ac_cgcd)));
        if (!ac_cgnm->text().isEmpty())
            ac_mecd->setFocus();
    };
    // The medium determines its media company, so that code is filled in as well. Its name and tax
    // mark are not fetched until Enter in ac_mscd. Focus moves on whether or not a name was found.
    m_enter[ac_mecd] = [this, code] {
        if (code(ac_mecd).isEmpty())
            lookup<TSRmecdF>(0, m_screen.mediaLookupKind);
        else
            ac_menm->setText(TMedia::Get_menm(code(ac_mecd)));
        if (!code(ac_mecd).isEmpty())
            ac_mscd->setText(TMedia::Get_mecd_mscd(code(ac_mecd)));
        focusNext(ac_mecd);
    };
    // The tax mark is looked up again for the current company; with no code it is cleared without
    // a query.
    m_enter[ac_mscd] = [this, code] {
        if (code(ac_mscd).isEmpty())
            lookup<TSRclcdF>(2, QStringLiteral("B"));
        else
            ac_msnm->setText(TPublicFUNC::Get_clnm(code(ac_mscd)));
        ac_tax->setChecked(!code(ac_mscd).isEmpty() && TPublicFUNC::Get_Segm_chk(code(ac_mscd)));
        if (!ac_msnm->text().isEmpty())
            focusNext(ac_mscd);
    };
    if (ac_dhcd)
        m_enter[ac_dhcd] = [this, code] {
            if (code(ac_dhcd).isEmpty())
                lookup<TSRclcdF>(3, QStringLiteral("B"));
            else
                ac_dhnm->setText(TPublicFUNC::Get_clnm(code(ac_dhcd)));
            if (!ac_dhnm->text().isEmpty()) {
                ac_aenm->setFocus();
                // An agency deal takes the agency rate; the commission follows when the rate is left.
                if (m_screen.agencySetsRate)
                    ac_youl->setEditText(QStringLiteral("4.5"));
            }
        };
    m_enter[ac_aenm] = [this] {
        const QString name = ac_aenm->text().trimmed();
        if (name.isEmpty()) {
            lookup<TSRnameF>(0, QString());
        } else {
            // Get_sanm leaves its result in the shared PublicVar(), so the values are copied right
            // after the call, before another lookup can replace them. The person's fields are
            // filled while ac_aesb is empty; a code already there is kept.
            TPublicFUNC::Get_sanm(name, className(), 0);
            const TPublicVar &v = PublicVar();
            if ((v.SanmCount != 2 || m_screen.personFromAnyMatch) && ac_aesb->text().isEmpty()) {
                ac_aesb->setText(v.EmpRet[1]);
                ac_aenm->setText(v.EmpRet[2]);
                ac_bncd->setText(v.EmpRet[3]);
                ac_tmcd->setText(v.EmpRet[4]);
                ac_tmnm->setText(v.EmpRet[6]);
            }
        }
        if (!ac_aenm->text().isEmpty())
            ac_stdt->setFocus();
    };
    // Builds the Enter handler of one date field. A date that is refused is selected and keeps the
    // focus, so typing replaces it. The returned function copies the field pointers and the flag,
    // since it is called long after this helper's variables are gone.
    auto dateEnter = [this](QLineEdit *field, QWidget *next, bool setBilling) {
        return [this, field, next, setBilling] {
            if (!TPublicFUNC::Get_date(field->text().trimmed())) {
                TfrmRs::Info(QStringLiteral("게재일이 부족 합니다. 입력해 주세요.!"));
                field->setFocus();
                field->selectAll();
                return;
            }
            if (setBilling) {
                const QString last = TPublicFUNC::Get_Last_Date(field->text().trimmed());
                ac_cgdt->setText(last);
                if (ac_endt && m_screen.startSetsEnd)
                    ac_endt->setText(last);
            }
            next->setFocus();
        };
    };
    m_enter[ac_stdt] = dateEnter(ac_stdt, ac_endt ? static_cast<QWidget *>(ac_endt) : ac_cgdt, true);
    // The end and billing dates pass false: they are checked but change no other field. Setting
    // the start date again does overwrite the billing date, and the end date too where
    // startSetsEnd is on.
    if (ac_endt)
        m_enter[ac_endt] = dateEnter(ac_endt, ac_cgdt, false);
    m_enter[ac_cgdt] = dateEnter(ac_cgdt, ac_exec, false);
    // The amount is read before anything is written, so a refused text leaves the other fields as
    // they were. Writing it back also tidies its look: 1234567 becomes 1,234,567. An invoice deal
    // carries no commission, so both commission fields go to zero.
    m_enter[ac_amnt] = [this] {
        const bool inv = ac_invo->isChecked();
        setAmount(ac_amnt, amountOf(ac_amnt));
        setAmount(ac_amvt, vatOf(amountOf(ac_amnt), inv));
        if (inv) {
            setAmount(ac_susu, 0);
            setAmount(ac_suvt, 0);
        }
        focusNext(ac_amnt);
    };
    // This lets the user overrule the computed commission. Its VAT is then derived from the figure
    // now in the field, not from the rate.
    m_enter[ac_susu] = [this] {
        setAmount(ac_susu, amountOf(ac_susu));
        setAmount(ac_suvt, commissionVatOf(amountOf(ac_susu), ac_invo->isChecked()));
        focusNext(ac_susu);
    };
    // Enter in the last amount asks the main window to focus its save button instead of running on
    // into the search filters that follow in the chain. Params is shared between messages, so it
    // is emptied first.
    m_enter[ac_suvt] = [this] {
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNSAVEFOCUS"));
        SendMsgTo(QStringLiteral("TfrmMain"));
    };
    m_enter[ac_clcd2] = [this, code] {
        if (code(ac_clcd2).isEmpty())
            lookup<TSRclcdF>(m_screen.filterClientSlot, QStringLiteral("A"));
        else
            ac_clnm2->setText(TPublicFUNC::Get_clnm(code(ac_clcd2)));
        if (!code(ac_clcd2).isEmpty())
            focusNext(ac_clcd2);
    };
    // Like the entry panel, the brand filter needs an advertiser, here the one in the filter row
    // and not the one being entered.
    m_enter[ac_brcd2] = [this, code] {
        if (code(ac_clcd2).isEmpty()) {
            TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
            return;
        }
        if (code(ac_brcd2).isEmpty())
            lookup<TSRbrcdF>(1, code(ac_clcd2), QString());
        else
            ac_brnm2->setText(TPublicFUNC::Get_brnm(code(ac_clcd2), code(ac_brcd2)));
        if (!code(ac_brcd2).isEmpty())
            focusNext(ac_brcd2);
    };
    // The filter compares the records' media company, so it is picked among media companies.
    m_enter[ac_mscd2] = [this, code] {
        if (code(ac_mscd2).isEmpty())
            lookup<TSRclcdF>(5, QStringLiteral("B"));
        else
            ac_msnm2->setText(TPublicFUNC::Get_clnm(code(ac_mscd2)));
        if (!ac_msnm2->text().isEmpty())
            searchBTN->setFocus();
    };
}

// Skips disabled and hidden fields, such as the period boxes during an update. Before the screen
// is shown its children count as not visible, so visibility is then ignored. A widget outside the
// chain has index -1, which makes k start at 0 and fails the k >= 1 test; focus stays put instead
// of jumping to the first field. It also stays put after the last one.
void TMediaEntryFrame::focusNext(QWidget *from)
{
    const int i = m_chain.indexOf(from);
    for (int k = i + 1; k >= 1 && k < m_chain.size(); ++k) {
        QWidget *w = m_chain.at(k);
        if (w->isEnabled() && (w->isVisible() || !isVisible())) {
            w->setFocus();
            return;
        }
    }
}

// The name is an object name, such as the one a refused save returns. An empty or unknown name
// leaves the focus where it is.
void TMediaEntryFrame::focusField(const QString &name)
{
    if (name.isEmpty())
        return;
    if (auto *w = findChild<QWidget *>(name))
        w->setFocus();
}

// An entry in m_entering replaces the default filling below instead of adding to it.
void TMediaEntryFrame::enterField(QWidget *w)
{
    if (auto it = m_entering.find(w); it != m_entering.end()) {
        it.value()();
        return;
    }
    // Empty period fields start from today or the login date.
    auto *c = qobject_cast<QComboBox *>(w);
    // For a line edit c is null, which is harmless because it is read after w has been recognised
    // as a period box. The month is padded to two digits, so March is entered as "03".
    if ((w == ac_year || w == B_year) && c->currentText().isEmpty())
        c->setEditText(QString::number(QDate::currentDate().year()));
    else if ((w == ac_mnth || w == B_mnth) && c->currentText().isEmpty())
        c->setEditText(QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')));
    else if ((w == ac_stdt || (ac_endt && w == ac_endt && table().has("endt"))) &&
             static_cast<QLineEdit *>(w)->text().isEmpty())
        static_cast<QLineEdit *>(w)->setText(loginDate());
}

void TMediaEntryFrame::enteredField(QWidget *w)
{
    // Leaving a field fills others from its amounts; an amount that holds none leaves them
    // as they are without a word (the save reads every field again and says so).
    if (auto it = m_leave.find(w); it != m_leave.end()) {
        try {
            it.value()();
        } catch (const TypedAmount::TAmountRefused &) {
        }
    }
}

// On an invoice deal VAT, commission and commission VAT become zero whatever the rate says.
// Otherwise a blank rate leaves the commission untouched, while a typed one recalculates it. The
// last argument is false because the invoice case has already returned.
void TMediaEntryFrame::ac_youlExit()
{
    if (!ac_youl)
        return;
    if (ac_invo->isChecked()) {
        setAmount(ac_amvt, 0);
        setAmount(ac_susu, 0);
        setAmount(ac_suvt, 0);
        return;
    }
    if (const std::optional<double> rate = typedRate(ac_youl))
        setAmount(ac_susu, commissionOf(commissionBase(), *rate, false));
}

// The figure the rate is applied to. It throws TAmountRefused when the field holds no amount, so
// it is called where that is caught.
double TMediaEntryFrame::commissionBase() const { return amountOf(ac_amnt); }

// Watches the chain's widgets for loss of focus and passes each event on to the base class, so it
// swallows nothing itself.
bool TMediaEntryFrame::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *w = qobject_cast<QWidget *>(watched);
    // A combo's line edit speaks for its combo.
    if (w && !m_chain.contains(w) && qobject_cast<QComboBox *>(w->parentWidget()))
        w = w->parentWidget();
    if (!w || !m_chain.contains(w))
        return TMsgForm::eventFilter(watched, event);
    // Comparing watched with w counts the combo's own FocusOut and not that of its inner line
    // edit, so leaving a combo once does not run its handler twice.
    if (event->type() == QEvent::FocusOut && watched == w)
        enteredField(w);
    return TMsgForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// amounts

QLineEdit *TMediaEntryFrame::amountEdit(QWidget *parent, const char *name, const QString &caption, TypedAmount::TKind kind)
{
    QLineEdit *e = edit(parent, QString::fromLatin1(name));
    e->setAlignment(Qt::AlignRight);
    // The mark ties caption and kind to the field itself. That is how amountOf, which is given
    // nothing but the field, can refuse a text and name the field in the message.
    TypedAmount::mark(e, caption, kind);
    return e;
}

// Throws TAmountRefused when the text is no amount. Callers run inside TypedAmount::gather, which
// reports it, or catch it themselves.
double TMediaEntryFrame::amountOf(const QLineEdit *edit) { return TypedAmount::value(edit); }

// A null box or one without a line edit is skipped, as there is no typing to restrict.
void TMediaEntryFrame::limitRate(QComboBox *rate)
{
    if (rate && rate->lineEdit())
        TypedAmount::limit(rate->lineEdit(), TypedAmount::TKind::Decimal);
}

// Blank and zero differ: blank returns no value and leaves the commission as it is, while 0 is a
// rate like any other.
std::optional<double> TMediaEntryFrame::typedRate(const QComboBox *rate)
{
    if (TypedAmount::isBlank(rate->currentText()))
        return std::nullopt;
    return TypedAmount::read(rate->currentText(), TypedAmount::TKind::Decimal);
}

// Shows whole numbers with thousands separators, so 1234567 reads 1,234,567 and zero reads 0.
// Setting the text runs none of the Enter handlers, so dependent amounts have to be set by the
// caller.
void TMediaEntryFrame::setAmount(QLineEdit *edit, double value)
{
    edit->setText(TGridFormat::formatNumber(value, QStringLiteral("#,##0")));
}

// ---------------------------------------------------------------------------------------
// search and load

QString TMediaEntryFrame::searchYymm() const { return TypedPeriod::keyOf(ac_year->currentText(), ac_mnth->currentText()); }

// Adds the month, the filled filters and the order to the common SELECT. The fragments are simply
// joined, so each must end in a blank. Higher serials come first.
QString TMediaEntryFrame::gridQuerySql(TBinds &binds) const
{
    const TMediaTable &t = table();
    QString sql = recordSelectSql(binds) + QStringLiteral("WHERE a.%1 = :p_yymm ").arg(t.col("yymm"));
    binds.push_back({":p_yymm", searchYymm()});
    appendFilters(sql, binds, t.prefix, {{ac_clcd2, "clcd"}, {ac_brcd2, "brcd"}, {ac_mscd2, "mscd"}});
    sql += QStringLiteral("ORDER BY a.%1 DESC").arg(t.col("ilno"));
    return sql;
}

// Produces the SELECT and its joins without a WHERE clause, which the caller appends. The joins
// are outer ones so that a record whose code has no master row is still listed, with an empty
// name. The client table is joined under several aliases because advertiser, media company,
// billing party and agency are looked up in it alike.
QString TMediaEntryFrame::recordSelectSql(TBinds &binds) const
{
    const TMediaTable &t = table();
    auto c = [&t](const char *suffix) { return QStringLiteral("a.") + t.col(QString::fromLatin1(suffix)); };
    QString kind;
    if (t.has("mekb")) {
        // The labels of the screen's kind box ("1.CATV" shows as "CATV").
        QStringList whens;
        // An item such as "1.CATV" is split by position: left(1) gives the code "1" and mid(2) the
        // label "CATV". The code must therefore be one character followed by one separator. The
        // casts in the clause give the bare parameters a type and length.
        for (int i = 0; i < m_screen.kindItems.size(); ++i) {
            const QString item = m_screen.kindItems.at(i);
            binds.push_back({QStringLiteral(":p_kc%1").arg(i), item.left(1)});
            binds.push_back({QStringLiteral(":p_kl%1").arg(i), item.mid(2)});
            whens << QStringLiteral("WHEN %1 = CAST(:p_kc%2 AS VARCHAR(1)) THEN CAST(:p_kl%2 AS VARCHAR(40))")
                         .arg(c("mekb"))
                         .arg(i);
        }
        // With no kinds listed a CASE without branches would be invalid SQL, so a blank constant
        // supplies KUBN, which gridColumns expects whenever the table has a kind. A kind outside
        // the list yields null.
        kind = whens.isEmpty() ? QStringLiteral(", CAST('' AS VARCHAR(40)) AS KUBN")
                               : QStringLiteral(", CASE %1 END AS KUBN").arg(whens.join(' '));
    }
    // The period is stored as six digits: "202403" is split into "2024" for YY and "03" for MM.
    QString sql = QStringLiteral("SELECT a.*, SUBSTRING(%1 FROM 1 FOR 4) AS YY, SUBSTRING(%1 FROM 5 FOR 2) AS MM%2, "
                                 "cl.ad_clnm AS CLNM, br.br_brnm AS BRNM, me.mc_menm AS MENM, ms.ad_clnm AS MSNM, "
                                 "cg.ad_clnm AS CGNM, ")
                      .arg(c("yymm"), kind);
    sql += t.has("dhcd") ? QStringLiteral("dh.ad_clnm AS DHNM, ") : QString();
    sql += QStringLiteral("tm.pe_tmnm AS TMNM, pe.pe_name AS NAME FROM %1 a "
                          "LEFT OUTER JOIN client cl ON cl.ad_clcd = %2 "
                          "LEFT OUTER JOIN brand br ON br.br_clcd = %2 AND br.br_brcd = %3 "
                          "LEFT OUTER JOIN me010t me ON me.mc_mecd = %4 "
                          "LEFT OUTER JOIN client ms ON ms.ad_clcd = %5 "
                          "LEFT OUTER JOIN client cg ON cg.ad_clcd = %6 ")
               .arg(t.table, c("clcd"), c("brcd"), c("mecd"), c("mscd"), c("cgcd"));
    // This join and the DHNM column above depend on the same test; changing one without the other
    // would break the statement.
    if (t.has("dhcd"))
        sql += QStringLiteral("LEFT OUTER JOIN client dh ON dh.ad_clcd = %1 ").arg(c("dhcd"));
    sql += QStringLiteral("LEFT OUTER JOIN pe201t tm ON tm.pe_bncd = %1 AND tm.pe_tmcd = %2 "
                          "LEFT OUTER JOIN pe101t pe ON pe.pe_sabn = %3 ")
               .arg(c("bncd"), c("tmcd"), c("sabn"));
    return sql;
}

// Blank period boxes are filled from the login date by position, so "2024-03-15" gives "2024" and
// "03". They are filled visibly, which tells the user which month the rows belong to.
void TMediaEntryFrame::DataSearch()
{
    const QString login = loginDate();
    if (ac_year->currentText().trimmed().isEmpty())
        ac_year->setEditText(login.left(4));
    if (ac_mnth->currentText().trimmed().isEmpty())
        ac_mnth->setEditText(login.mid(5, 2));
    // The rows of the last search go first: a refused or failed search leaves nothing to
    // export or print.
    View1->clear();
    m_open = false;
    // Assumes failure until the search has succeeded, so the early return below leaves the right
    // state. After a good search m_open is true and m_searchFailed false; after a bad one it is
    // the other way round.
    m_searchFailed = true;
    // A month the boxes do not hold is said so, never searched as typed.
    if (searchYymm().isEmpty()) {
        TfrmRs::Info(TypedPeriod::refusal());
        ac_year->setFocus();
        return;
    }
    TBinds binds;
    const QString sql = gridQuerySql(binds);
    m_open = TGridView::search({View1}, [&] {
        QSqlQuery q = Db::exec(sql, binds);
        View1->loadQuery(q);
        View1->requireExactSums();
    });
    m_searchFailed = !m_open;
}

// The order is deliberate. The panel is emptied and the old key dropped first, then update mode
// locks the period, and load() comes last because the year, month and serial it watches have to be
// filled by loadRecord before that.
void TMediaEntryFrame::View1CellClick(int record)
{
    TPublicFUNC::FormClear(className(), 0);
    m_record->clear();
    setMode(ClientLogic::kModeUpdate);
    loadRecord(record);
    m_record->load();
}

void TMediaEntryFrame::loadRecord(int record)
{
    loadValues([this, record](const QString &field) { return View1->value(record, field); });
}

// Takes its values from a function instead of the grid, so the same filling works for a record
// from another source. In the body v reads a field by its full name, for joined aliases such as
// CLNM, and f turns a column suffix into the table's field name first.
void TMediaEntryFrame::loadValues(const std::function<QVariant(const QString &field)> &value)
{
    const TMediaTable &t = table();
    auto v = [&](const QString &field) { return value(field).toString(); };
    auto f = [&](const char *suffix) { return v(t.field(QString::fromLatin1(suffix))); };
    ac_year->setEditText(v("YY").trimmed());
    ac_mnth->setEditText(v("MM").trimmed());
    ac_ilno->setText(f("ilno"));
    if (ac_mekb) {
        // Any kind but the first shows as the second, as the box offers only these.
        const QString k = f("mekb");
        int idx = 0;
        for (int i = 0; i < m_screen.kindItems.size(); ++i)
            if (m_screen.kindItems.at(i).left(1) == k)
                idx = i;
        // An index of 0 can mean a match with the first kind or no match, so the first code is
        // compared again. With items coded 1 and 2, kind 1 gives index 0, kind 2 gives 1, and kind
        // 3 matches nothing and ends at 1.
        if (idx == 0 && k != m_screen.kindItems.value(0).left(1) && m_screen.kindItems.size() > 1)
            idx = 1;
        ac_mekb->setCurrentIndex(idx);
    }
    ac_clcd->setText(f("clcd"));
    ac_clnm->setText(v("CLNM"));
    ac_brcd->setText(f("brcd"));
    ac_brnm->setText(v("BRNM"));
    ac_sjnm->setText(f("sjnm"));
    ac_cgcd->setText(f("cgcd"));
    ac_cgnm->setText(v("CGNM"));
    if (ac_dhcd) {
        ac_dhcd->setText(f("dhcd"));
        ac_dhnm->setText(v("DHNM"));
    }
    ac_aesb->setText(f("sabn"));
    ac_aenm->setText(v("NAME"));
    ac_bncd->setText(f("bncd"));
    ac_tmcd->setText(f("tmcd"));
    ac_tmnm->setText(v("TMNM"));
    ac_mecd->setText(f("mecd"));
    ac_menm->setText(v("MENM"));
    ac_mscd->setText(f("mscd"));
    ac_msnm->setText(v("MSNM"));
    if (ac_prog)
        ac_prog->setText(f("prog"));
    // A failed tax query is reported and loading goes on. Without the catch the dates and amounts
    // below would stay empty in a record that is already in update mode.
    try {
        ac_tax->setChecked(!f("mscd").isEmpty() && TPublicFUNC::Get_Segm_chk(f("mscd")));
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
    ac_stdt->setText(f("stdt"));
    if (ac_endt)
        ac_endt->setText(f("endt"));
    ac_cgdt->setText(f("cgdt"));
    // The stored amounts are shown as saved and not recalculated, so figures the user once
    // overruled by hand survive loading.
    setAmount(ac_amnt, TPublicFUNC::VtoF(value(t.field("amnt"))));
    setAmount(ac_amvt, TPublicFUNC::VtoF(value(t.field("amvt"))));
    setAmount(ac_susu, TPublicFUNC::VtoF(value(t.field("susu"))));
    setAmount(ac_suvt, TPublicFUNC::VtoF(value(t.field("suvt"))));
    ac_youl->setEditText(QString::number(TPublicFUNC::VtoF(value(t.field("youl")))));
    ac_exec->setCurrentText(f("exec"));
    ac_invo->setChecked(f("invo") == QLatin1String("I"));
    ac_seqn->setCurrentText(f("seqn"));
}

// ---------------------------------------------------------------------------------------
// writes

TMediaEntry TMediaEntryFrame::readEntry() const
{
    // Collects the screen into one value before anything is checked or written. It can throw
    // TAmountRefused through readFields, which is why Save calls it inside gather.
    TMediaEntry e;
    e.mode = m_mode;
    e.year = ac_year->currentText();
    e.month = ac_mnth->currentText();
    e.ilno = ac_ilno->text();
    // The period boxes are locked during an update, so the month they show is also the month the
    // record was loaded from.
    if (m_mode == ClientLogic::kModeUpdate)
        e.loadedYymm = e.yymm();
    readFields(e);
    return e;
}

// Adds the medium's fields to an entry whose mode, period and serial are already set. The keys are
// column suffixes; a field this screen did not create leaves no key. Names beside the codes are
// not passed on, and the kind goes over as the full item text, not as its first character.
void TMediaEntryFrame::readFields(TMediaEntry &e) const
{
    const QList<QPair<const char *, QLineEdit *>> fields = {
        {"clcd", ac_clcd}, {"brcd", ac_brcd}, {"sjnm", ac_sjnm}, {"cgcd", ac_cgcd}, {"dhcd", ac_dhcd},
        {"bncd", ac_bncd}, {"tmcd", ac_tmcd}, {"sabn", ac_aesb}, {"mecd", ac_mecd}, {"mscd", ac_mscd},
        {"prog", ac_prog}, {"stdt", ac_stdt}, {"endt", ac_endt}, {"cgdt", ac_cgdt}};
    for (const auto &f : fields)
        if (f.second)
            e.text[QString::fromLatin1(f.first)] = f.second->text();
    if (ac_mekb)
        e.text["mekb"] = ac_mekb->currentText();
    e.text["exec"] = ac_exec->currentText();
    e.text["seqn"] = ac_seqn->currentText();
    e.youl = ac_youl->currentText();
    e.amnt = amountOf(ac_amnt);
    e.amvt = amountOf(ac_amvt);
    e.susu = amountOf(ac_susu);
    e.suvt = amountOf(ac_suvt);
    e.invoice = ac_invo->isChecked();
}

void TMediaEntryFrame::Save()
{
    // An update is refused when the period and serial boxes no longer name the loaded record,
    // since it would then write to a different row.
    if (m_mode == ClientLogic::kModeUpdate && !m_record->boxesName()) {
        TfrmRs::Info(QStringLiteral("수정 할 Data가 DataBase에 없습니다. 다시 조회 후 처리 하세요"));
        return;
    }
    // Runs before the fields are read, so anything it changes on the screen is part of the entry
    // that gets saved.
    beforeSave();
    // Every amount is read before any check, question or write.
    TMediaEntry e;
    if (!TypedAmount::gather([&] { e = readEntry(); }))
        return;
    QString saved;
    TWriteResult r;
    try {
        r = saveRecord(table(), m_screen.rules, e, [](const QString &q) { return TfrmRs::Question(q); }, &saved);
    } catch (const TDbError &err) {
        TfrmRs::Warning(err.message); // a read of the checks failed; nothing was written
        return;
    }
    // A refusal is explained and the focus goes to the field at fault. An outcome that is neither
    // refused nor done ends without a message, and the panel keeps its contents.
    if (r.outcome == TWriteOutcome::Refused) {
        TfrmRs::Info(r.message);
        focusField(r.focus);
    }
    if (!r.done())
        return;
    // The row saved is found under the month read ("3" shows as "03").
    const QString yymm = e.yymm(), year = yymm.left(4), month = yymm.mid(4);
    DataSearch();
    const QStringList keys = {"YY", "MM", table().field("ilno")};
    // A filter on the grid may hide the row just saved. It is removed when the row cannot be
    // found, so a filter that still shows the row is kept.
    if (!View1->locateAndFocus(keys, {year, month, saved}) && View1->isFiltered()) {
        View1->clearFilter();
        View1->locateAndFocus(keys, {year, month, saved});
    }
    // The serial is emptied and the other fields stay, so a similar record can be entered next.
    // Insert mode is set before the focus moves because the year box is disabled during an update.
    ac_ilno->clear();
    setMode(ClientLogic::kModeInsert);
    ac_year->setFocus();
}

void TMediaEntryFrame::DataDelete()
{
    // Acts on the ticked rows, not on the record in the panel. Each is identified by month and
    // serial as the grid holds them.
    QList<TRecordKey> rows;
    for (int rec : View1->tickedRecords())
        rows << TRecordKey{View1->value(rec, table().field("yymm")).toString(),
                           View1->value(rec, table().field("ilno")).toString()};
    TWriteResult r;
    try {
        r = deleteRecords(table(), m_screen.rules, rows, [](const QString &q) { return TfrmRs::Question(q); });
    } catch (const TDbError &err) {
        TfrmRs::Warning(err.message);
        return;
    }
    if (r.outcome == TWriteOutcome::Refused)
        TfrmRs::Info(r.message);
    if (!r.done())
        return;
    // The search comes before clearing because it reads the year and month boxes of the panel;
    // with these blank it would fall back to the login month.
    DataSearch();
    TPublicFUNC::FormClear(className(), 0);
}

void TMediaEntryFrame::Pop_copyClick()
{
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("데이터를 먼저 조회 해 주세요"));
        return;
    }
    // The box works on ticked rows, so opening it with none ticked would leave nothing to copy.
    if (View1->tickCount() == 0) {
        TfrmRs::Info(QStringLiteral("복사이동 할 Data를 Check 해 주세요"));
        return;
    }
    // No layout manages this box, so it is sized and placed by hand, then raised so that the entry
    // panel does not cover it.
    Panel1->adjustSize();
    Panel1->move(1, 1);
    Panel1->raise();
    Panel1->show();
}

void TMediaEntryFrame::CopyBTNClick()
{
    // The box writes records, so it needs the save right on this screen, whoever opened it.
    if (!screenRight(className(), 1))
        return;
    // The rows come from the ticks at the moment the button is pressed, since ticks can still
    // change while the box is open.
    QList<TRecordKey> rows;
    for (int rec : View1->tickedRecords())
        rows << TRecordKey{View1->value(rec, table().field("yymm")).toString(),
                           View1->value(rec, table().field("ilno")).toString()};
    TWriteResult r;
    try {
        r = copyRecords(table(), rows, B_year->currentText().trimmed(), B_mnth->currentText().trimmed(),
                        m_screen.copyChecksTargetLock, [](const QString &q) { return TfrmRs::Question(q); });
    } catch (const TDbError &err) {
        TfrmRs::Warning(err.message);
        return;
    }
    if (r.outcome == TWriteOutcome::Refused)
        TfrmRs::Info(r.message);
    if (!r.done())
        return;
    // The box closes after a completed copy; a refused one leaves it open so the target month can
    // be corrected. The search that follows lists the month in the entry panel, not the target
    // month.
    Panel1->hide();
    DataSearch();
    if (View1->isFiltered())
        View1->clearFilter();
}

// Needs a successful search, without the exception that the EXCEL command makes for screens that
// may export an empty list.
void TMediaEntryFrame::Pop_4Click()
{
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 %1 데이터를 조회 해 주세요.").arg(table().medium));
        return;
    }
    if (TfrmRs::Question(QStringLiteral("조회된 %1 데이터를 Excel로 내리시겠습니까?").arg(table().medium),
                         QStringLiteral("안내")))
        TPublicFUNC::Excel_Down_Save(View1, m_screen.dataTitle);
}

// Prints the grid as it stands, under the same title as the menu's Excel export.
void TMediaEntryFrame::Pop_8Click()
{
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 %1 데이터를 조회 해 주세요.").arg(table().medium));
        return;
    }
    TGridPrintOptions o;
    o.title = m_screen.dataTitle;
    TGridPrint::preview(View1, o, this);
}

// Toolbar commands and lookup answers share this entry point. A code that is not a command is
// tried as a lookup answer, and one that fits neither is ignored here.
void TMediaEntryFrame::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 0, 1);
    } else if (code == QLatin1String("ADD")) {
        // The mode changes first because the year box is disabled during an update and a disabled
        // widget cannot take the focus. The panel's other contents stay as a starting point for
        // the new record.
        setMode(ClientLogic::kModeInsert);
        ac_ilno->clear();
        ac_year->setFocus();
        ac_year->lineEdit()->selectAll();
    } else if (code == QLatin1String("SAVE")) {
        Save();
    } else if (code == QLatin1String("CANCEL")) {
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 1);
        View1->clear();
        m_open = false;
        // Resetting this lets a screen that may export without a search do so again, as the empty
        // list no longer stems from a failed one.
        m_searchFailed = false;
        // No record is loaded any more, so nothing holds the period fixed.
        ac_year->setEnabled(true);
        ac_mnth->setEnabled(true);
    } else if (code == QLatin1String("DELETE")) {
        DataDelete();
    } else if (code == QLatin1String("EXCEL")) {
        // A screen that exports without a search (its empty list) still has nothing to write
        // after a refused or failed one, until the next search or CANCEL.
        if (m_open || (!m_screen.excelNeedsOpen && !m_searchFailed))
            TPublicFUNC::Excel_GridDown(View1, m_screen.excelTitle, QString());
        else
            TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
    } else {
        receiveAnswer(code, params);
    }
}

// Routes an answer by the slot its lookup was opened with. Two client slots come from the screen
// description and the branches are tried in order, so a slot number equal to an earlier branch
// would fill the wrong pair. A billing slot of 3 works on a screen without an agency field,
// because the agency branch then does not apply.
bool TMediaEntryFrame::receiveAnswer(const QString &code, TValueList &params)
{
    auto pair = [&params](QLineEdit *c, QLineEdit *n, const char *cv, const char *nv) {
        c->setText(params.Values(QString::fromLatin1(cv)));
        n->setText(params.Values(QString::fromLatin1(nv)));
    };
    if (code == QLatin1String("VCLCD0")) {
        pair(ac_clcd, ac_clnm, "CLCD", "CLNM");
    } else if (code == QStringLiteral("VCLCD%1").arg(m_screen.filterClientSlot)) {
        pair(ac_clcd2, ac_clnm2, "CLCD", "CLNM");
    } else if (code == QLatin1String("VCLCD2")) {
        pair(ac_mscd, ac_msnm, "CLCD", "CLNM");
    } else if (code == QLatin1String("VCLCD3") && ac_dhcd) {
        pair(ac_dhcd, ac_dhnm, "CLCD", "CLNM");
    } else if (code == QStringLiteral("VCLCD%1").arg(m_screen.billingSlot)) {
        pair(ac_cgcd, ac_cgnm, "CLCD", "CLNM");
    } else if (code == QLatin1String("VCLCD5")) {
        pair(ac_mscd2, ac_msnm2, "CLCD", "CLNM");
    } else if (code == QLatin1String("VBRCD0")) {
        pair(ac_brcd, ac_brnm, "BRCD", "BRNM");
    } else if (code == QLatin1String("VBRCD1")) {
        pair(ac_brcd2, ac_brnm2, "BRCD", "BRNM");
    } else if (code == QLatin1String("VSANM0")) {
        // A person brings five values at once. They are set together so that the name shown, the
        // person's code and the team stay in step.
        ac_aenm->setText(params.Values("SANM"));
        ac_aesb->setText(params.Values("SABN"));
        ac_tmcd->setText(params.Values("TMCD"));
        ac_tmnm->setText(params.Values("TMNM"));
        ac_bncd->setText(params.Values("BNCD"));
    } else if (code == QLatin1String("VMECD0")) {
        pair(ac_mecd, ac_menm, "MECD", "MENM");
    } else {
        // Tells a caller that the code belongs to none of these fields, so it can try its own.
        return false;
    }
    return true;
}
