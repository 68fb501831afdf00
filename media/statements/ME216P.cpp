/*
 * Searches one billing client's transaction statement for a month, lists it in a grid and gives it
 * out as a printed report or as Excel workbooks. A search fills three data sets (statement,
 * finance, digital) and a header describing what was searched; print and export work from these
 * and not from the filter boxes, so a box changed later cannot mislabel the lines. The sets are
 * emptied together when a search starts or fails and when the client changes. Toolbar commands and
 * the picks of the look-up screens arrive through ReceiveMsg. Output therefore needs a successful
 * search first, and each output path checks for that itself.
 */
#include "media/statements/ME216P.h"
#include "media/statements/StatementExcel.h"
#include "media/MediaChoice.h"
#include "core/excel/Workbook.h"

#include "core/ClassRegistry.h"
#include "core/ComBoX.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncApproval.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/Paths.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "core/report/TypedPeriod.h"
#include "core/entry/PeriodBoxes.h"
#include "master/ClientUi.h"
#include "media/MediaUi.h"
#include "master/lookups/SRbrcdP.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRmecdP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME216F);

using namespace ClientUi;
using namespace StatementData;

namespace {
// Passed alike when the grid layout is loaded, saved and offered for reset; the three calls must
// keep using the same value, or a saved layout would not be the one looked for at the next
// opening.
const QString kLayoutVariant = QStringLiteral("20191015");

TReportDataSet reportRows(const TDataSet &d)
{
    TReportDataSet r(d.fields);
    for (const auto &row : d.rows)
        r.addRow(row);
    return r;
}

// Does nothing when the template has no such picture, no file is set or the file does not exist;
// the printout then goes on with the picture as the template left it.
void loadLogo(TReport &rep, const QString &name, const QString &file)
{
    if (TPictureView *p = rep.findPicture(name); p && !file.isEmpty() && QFile::exists(file))
        p->loadFromFile(file);
}

// Both ends are included and short numbers are padded with zeros: (1, 12, 2) gives "01" to "12",
// while (1, 10, 1) gives "1" to "10".
QStringList numbers(int from, int to, int width)
{
    QStringList n;
    for (int i = from; i <= to; ++i)
        n << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return n;
}
} // namespace

TME216F::TME216F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("거래명세서 발행(ME216F)"));
    buildUi();
    // Another billing client typed after a search is another statement: the old client's
    // lines and data sets go at once.
    m_client = new TLoadedKey(this);
    m_client->watch({ac_clcd});
    connect(m_client, &TLoadedKey::dropped, this, [this] { dropSearch(); });
    TPublicFUNC::LoadGridLayouts(this, {View1}, kLayoutVariant);
}

// Empties together everything that print and Excel read, so no data set can outlive the header or
// grid lines it belongs to. It is also safe to call when nothing has been searched yet, as
// SearchBTNClick does at its start. A data set added to the search has to be reset here too.
void TME216F::dropSearch()
{
    m_client->clear();
    m_statement = TDataSet();
    m_finance = TDataSet();
    m_digital = TDataSet();
    m_searched = StatementExcel::THeader();
    View1->clear();
}

// The layout is saved in the destructor body because View1 is a child widget: it still exists here
// and is deleted only afterwards, by the base class.
TME216F::~TME216F() { TPublicFUNC::SaveGridLayouts(this, {View1}, kLayoutVariant); }

void TME216F::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *box = new QGroupBox(QStringLiteral("조회조건"), this);
    auto *g = new QGridLayout(box);
    g->setVerticalSpacing(2);
    ac_year = combo(box, "ac_year", {}, 0, true);
    ac_mnth = combo(box, "ac_mnth", numbers(1, 12, 2), 0, true);
    PeriodBoxes::limit(ac_year, ac_mnth);
    // The month starts out blank although its list is filled. eventFilter types the current month
    // when the box first gets the focus, and a box left blank is settled by the search.
    ac_mnth->setEditText(QString());
    ac_dskb = combo(box, "ac_dskb", {});
    MediaChoice::addTargetItems(ac_dskb);
    ac_mekb = new TCheckComboBox(box);
    ac_mekb->setObjectName("ac_mekb");
    TMedia::Set_mekb_value(ac_mekb);
    // The item is removed by its position, so this must follow Set_mekb_value and depends on the
    // order in which that call fills the list.
    ac_mekb->removeItem(8); // AOR has no transaction statement
    // The first item starts ticked and the later ones disabled, so mekbText() finds a tick even if
    // the user never opens the list.
    ac_mekb->setChecked(0, true);
    for (int i = 1; i < ac_mekb->count(); ++i)
        ac_mekb->setItemEnabled(i, false);
    ac_clcd = edit(box, "ac_clcd", 5);
    ac_clnm = edit(box, "ac_clnm");
    ac_brcd = edit(box, "ac_brcd", 3);
    ac_brnm = edit(box, "ac_brnm");
    ac_mscd = edit(box, "ac_mscd", 5);
    ac_msnm = edit(box, "ac_msnm");
    ac_mecd = edit(box, "ac_mecd", 6);
    ac_menm = edit(box, "ac_menm");
    ac_sjm1 = edit(box, "ac_sjm1");
    ac_sjm2 = edit(box, "ac_sjm2");
    ac_seqn = combo(box, "ac_seqn", numbers(1, 10, 1), 0, true);
    ac_seqn->lineEdit()->setMaxLength(2);
    ac_seqn->setEditText(QString());
    ac_seqn->lineEdit()->setPlaceholderText(QStringLiteral("전파는 시퀀스가 1로 되어 있습니다."));
    ac_seqn->setToolTip(QStringLiteral("전파는 시퀀스가 1로 되어 있습니다."));
    CB_amnt = check(box, "CB_amnt", QStringLiteral("광고비"));
    CB_susu = check(box, "CB_susu", QStringLiteral("수수료"));
    CB_invo = check(box, "CB_invo", QStringLiteral("인보이스제외"));
    CB_prae = check(box, "CB_prae", QStringLiteral("기획팀용 X"));
    CB_PRNoae = check(box, "CB_PRNoae", QStringLiteral("결재란 X"));
    CB_prjm = check(box, "CB_prjm", QStringLiteral("재무팀용 X"));
    CB_PRNojm = check(box, "CB_PRNojm", QStringLiteral("결재란 X"));
    SearchBTN = new QPushButton(QStringLiteral("조회"), box);
    for (QWidget *w : std::initializer_list<QWidget *>{ac_clcd, ac_brcd, ac_mscd, ac_mecd})
        w->setMaximumWidth(70);
    ac_year->setMaximumWidth(80);
    ac_mnth->setMaximumWidth(60);

    row(g, 0, QStringLiteral("해당년월"), {ac_year, ac_mnth, new QLabel(QStringLiteral("대상"), box), ac_dskb});
    row(g, 1, QStringLiteral("매체구분"), {ac_mekb});
    row(g, 2, QStringLiteral("청구처명"), {ac_clcd, ac_clnm});
    row(g, 3, QStringLiteral("브랜드명"), {ac_brcd, ac_brnm});
    row(g, 4, QStringLiteral("매체사"), {ac_mscd, ac_msnm});
    row(g, 5, QStringLiteral("매체명"), {ac_mecd, ac_menm});
    row(g, 6, QStringLiteral("소재명"), {ac_sjm1, new QLabel(QStringLiteral(" or "), box), ac_sjm2});
    row(g, 7, QStringLiteral("S_No"), {ac_seqn, CB_amnt, CB_susu, CB_invo});
    row(g, 8, QStringLiteral("출력조건"), {CB_prae, CB_PRNoae, CB_prjm, CB_PRNojm, SearchBTN});
    auto *top = new QHBoxLayout;
    top->addWidget(box);
    top->addStretch();
    outer->addLayout(top);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    auto text = [](const char *f, const char *c, int w) { return TGridColumn::text(QLatin1String(f), QString::fromUtf8(c), w); };
    // The footer adds up every row not marked otherwise; SearchBTNClick marks the sum lines with
    // setSummarySkip, without which their amounts would be counted again.
    auto amount = [](const char *f, const char *c) {
        TGridColumn col = TGridColumn::number(QLatin1String(f), QString::fromUtf8(c), QStringLiteral("###,###"), 100);
        col.footer = TGridSummary::Sum;
        col.footerFormat = QStringLiteral("###,###");
        return col;
    };
    // SRT is hidden but must stay in the grid: SearchBTNClick reads it to colour the rows and
    // leave sum lines out of the footer, and PrintStatement reads it to recognise a placement
    // line.
    TGridColumn tsrt = text("TSRT", "TSRT", 30), srt = text("SRT", "SRT", 30);
    tsrt.visible = srt.visible = false;
    View1->setColumns({tsrt, srt, text("KUBN", "구분", 60), text("CGNM", "청구처명", 120), text("BRNM", "브랜드명", 120),
                       text("MSNM", "매체사명", 120), text("MENM", "매체명", 120), amount("AMNT", "광고비"),
                       amount("AMVT", "부가세"), amount("HPMT", "합   계"), text("CGDT", "청구일", 80),
                       text("SJNM", "소재명", 140), text("TMNM", "팀   명", 90), text("KITA", "비    고", 200),
                       text("AENM", "", 70)});
    outer->addWidget(View1, 1);
    TPublicFUNC::AddGridInitMenu(this, {View1}, kLayoutVariant);

    // Ticking one of CB_amnt and CB_susu unticks the other, but unticking one leaves both off;
    // SearchBTNClick settles that case by ticking CB_amnt.
    connect(CB_amnt, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            const QSignalBlocker b(CB_susu);
            CB_susu->setChecked(false);
        }
    });
    connect(CB_susu, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            const QSignalBlocker b(CB_amnt);
            CB_amnt->setChecked(false);
        }
    });
    connect(SearchBTN, &QPushButton::clicked, this, &TME216F::SearchBTNClick);
    for (QWidget *w : std::initializer_list<QWidget *>{ac_year, ac_mnth, ac_dskb, ac_clcd, ac_brcd, ac_mscd, ac_mecd,
                                                       ac_sjm1, ac_sjm2, ac_seqn, ac_clnm, ac_brnm, ac_msnm, ac_menm})
        w->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *>{ac_year, ac_mnth, ac_dskb, ac_clcd, ac_brcd, ac_mscd, ac_mecd,
                                                       ac_sjm1, ac_sjm2, ac_seqn, ac_clnm, ac_brnm, ac_msnm, ac_menm})
        Keys::enter(w, [this, w] { enterIn(w); });
    Keys::lists({ac_year, ac_mnth, ac_dskb, ac_seqn});
    Keys::firstFocus(this, ac_year);
}

// The ticked items' texts in list order, joined by commas without spaces. "선택" stands for no tick,
// and SearchBTNClick compares with exactly this text to refuse the search. PrintStatement relies
// on the bare comma when it takes the digital kind out of the text, so a changed separator has to
// be changed there as well.
QString TME216F::mekbText() const
{
    QStringList ticked;
    for (int i = 0; i < ac_mekb->count(); ++i)
        if (ac_mekb->isChecked(i))
            ticked << ac_mekb->itemText(i);
    return ticked.isEmpty() ? QStringLiteral("선택") : ticked.join(QLatin1Char(','));
}

// Fills blank boxes at the moment they get the focus and leaves a typed value alone. The event
// always goes on to the base class, so the box still takes the focus in the normal way.
bool TME216F::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == ac_year && ac_year->currentText().trimmed().isEmpty()) {
            const QSignalBlocker b(ac_year);
            ac_year->clear();
            ac_year->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
            // The year is typed after the list is filled, because adding items to an emptied combo
            // box selects the first of them and would replace the text.
            ac_year->setEditText(QString::number(QDate::currentDate().year()));
        }
        if (watched == ac_mnth && ac_mnth->currentText().trimmed().isEmpty())
            ac_mnth->setEditText(QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')));
        if (watched == ac_sjm1 && THelp::F_GETBOOL(QStringLiteral("srconfigf"), QStringLiteral("ckkeyboard")))
            THelp::SetImeInputMode(ac_sjm1, imHangul);
    }
    return TMsgForm::eventFilter(watched, event);
}

// Enter in a field of the filter: a code box looks its name up, the others move on.
void TME216F::enterIn(QWidget *w)
{
    try {
        // Only line edits hold a code here; for a combo box the cast gives null and the code stays
        // empty, which does not matter as combo boxes only move on to the next field.
        const QString code = qobject_cast<QLineEdit *>(w) ? static_cast<QLineEdit *>(w)->text().trimmed() : QString();
        // The four code boxes share one pattern: an empty box opens the look-up screen, a typed
        // code fetches its name, and the focus moves on only if the name box is filled. A code
        // without a name therefore keeps the user in the field. Each branch returns, so the move
        // at the end of the method, which could stop at the name box, is not reached.
        if (w == ac_clcd) {
            if (code.isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 0, QStringLiteral("A"));
            else
                ac_clnm->setText(TPublicFUNC::Get_clnm(code));
            if (!ac_clnm->text().isEmpty())
                ac_brcd->setFocus();
            return;
        }
        if (w == ac_brcd) {
            // Brands are looked up within an advertiser, by the pair of client code and brand
            // code, so without a client code there is nothing to search in.
            const QString clcd = ac_clcd->text().trimmed();
            if (clcd.isEmpty()) {
                TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
                return;
            }
            if (code.isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRbrcdF>(), className(), 0, clcd, code);
            else
                ac_brnm->setText(TPublicFUNC::Get_brnm(clcd, code));
            if (!ac_brnm->text().isEmpty())
                ac_mscd->setFocus();
            return;
        }
        if (w == ac_mscd) {
            if (code.isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 1, QStringLiteral("B"));
            else
                ac_msnm->setText(TPublicFUNC::Get_clnm(code));
            if (!ac_msnm->text().isEmpty())
                ac_mecd->setFocus();
            return;
        }
        if (w == ac_mecd) {
            if (code.isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRmecdF>(), className(), 0, QStringLiteral("1"));
            else
                ac_menm->setText(TMedia::Get_menm(code));
            if (!ac_menm->text().isEmpty())
                ac_sjm1->setFocus();
            return;
        }
    } catch (const TDbError &e) {
        // After a database error the focus stays in the field, because the return skips the move
        // to the next one.
        TfrmRs::Warning(e.message);
        return;
    }
    w->nextInFocusChain()->setFocus();
}

TStatementFilter TME216F::readFilter() const
{
    TStatementFilter f;
    f.yymm = TypedPeriod::keyOf(ac_year->currentText(), ac_mnth->currentText());
    f.target = TComBoX::ImgComboxGetValue(ac_dskb);
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    f.mscd = ac_mscd->text().trimmed();
    f.mecd = ac_mecd->text().trimmed();
    f.seqn = ac_seqn->currentText().trimmed();
    f.sjm1 = ac_sjm1->text().trimmed();
    f.sjm2 = ac_sjm2->text().trimmed();
    f.excludeInvoice = CB_invo->isChecked();
    // Exactly one of CB_amnt and CB_susu is ticked when SearchBTNClick calls this, so "not
    // CB_amnt" means CB_susu. With both off it would read as commission, which is why the search
    // ticks CB_amnt beforehand.
    f.commission = !CB_amnt->isChecked();
    f.kinds = MediaChoice::ticked(ac_mekb);
    return f;
}

// The checks run in a fixed order (media kinds, month, target, client) and the first that fails
// ends the search with its message. Only then are the rows read, the header noted and the grid
// filled; the finance and digital sets follow last, and only for a statement that holds
// placements.
void TME216F::SearchBTNClick()
{
    // The statement of the last search goes first: a refused or failed one prints nothing.
    dropSearch();
    if (mekbText() == QStringLiteral("선택")) {
        TfrmRs::Info(QStringLiteral("매체구분을 선택 Check 해 주세요"));
        return;
    }
    // Empty boxes search the login month; a month they do not hold is refused, never joined.
    const QString yymm = MediaUi::searchMonth(ac_year, ac_mnth);
    if (yymm.isEmpty()) {
        TfrmRs::Info(TypedPeriod::refusal());
        ac_year->setFocus();
        return;
    }
    if (TComBoX::ImgComboxGetValue(ac_dskb).isEmpty()) {
        TfrmRs::Info(QStringLiteral("대상이 없습니다. "));
        ac_dskb->setFocus();
        return;
    }
    if (ac_clcd->text().trimmed().isEmpty()) {
        TfrmRs::Info(QStringLiteral("청구처 코드가 없습니다. "));
        ac_clcd->setFocus();
        return;
    }
    if (!CB_amnt->isChecked() && !CB_susu->isChecked())
        CB_amnt->setChecked(true);
    const TStatementFilter f = readFilter();
    try {
        m_statement = statementRows(f);
    } catch (const TDbError &e) {
        dropSearch();
        Db::showReadFailure(e);
        return;
    }
    // The header is noted from the boxes right after the read, and later output uses this copy. A
    // month "202403" is split into "2024" and "03".
    m_searched.year = yymm.left(4);
    m_searched.month = yymm.mid(4);
    m_searched.mekbText = mekbText();
    m_searched.clientName = ac_clnm->text();
    m_searched.seqn = ac_seqn->currentText().trimmed();
    m_searched.targetText = ac_dskb->currentText();
    m_searched.commission = f.commission;
    // Reached only after the statement was read, so the client counts as loaded only while its
    // rows are on hand; the dropped signal connected in the constructor clears them again.
    m_client->load();
    // The column is AMNT for both the advertising cost and the commission; only its caption tells
    // them apart. columnRef changes the column in place, so columnsChanged() has to follow for the
    // grid to take it up.
    View1->columnRef(View1->columnIndex("AMNT")).caption = CB_amnt->isChecked() ? QStringLiteral("광고비")
                                                                                 : QStringLiteral("수수료");
    View1->columnsChanged();
    // The grid gets a copy of the rows, because m_statement must stay whole for the printout and
    // the workbooks.
    std::vector<TGridRow> rows(m_statement.rows.begin(), m_statement.rows.end());
    View1->setRows(std::move(rows));
    // The footer sums the placement lines alone; subtotal and total lines keep their colours.
    for (int r = 0; r < View1->rowCount(); ++r) {
        const QString srt = View1->value(r, "SRT").toString();
        // SRT is compared as text, where digits sort before letters: "8" stays in the footer sum,
        // while "9" and "Z" are both left out. A new kind of sum line needs a mark of "9" or
        // higher to be skipped here.
        View1->setSummarySkip(r, srt >= QLatin1String("9"));
        View1->setRowStyle(r, srt == QLatin1String("9")   ? QStringLiteral("sumColor2")
                              : srt == QLatin1String("Z") ? QStringLiteral("sumColor3")
                                                          : QStringLiteral("cxWhite"));
    }
    // Without placements the finance and digital sets are not read; they stay empty from the
    // dropSearch() at the start.
    if (m_statement.holdsPlacements())
        JamuDigitalSearch(f);
    else
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// Takes the filter SearchBTNClick has already used instead of reading the boxes again, so all
// three data sets answer the same question.
void TME216F::JamuDigitalSearch(const TStatementFilter &filter)
{
    try {
        m_digital = digitalRows(filter);
        m_finance = financeRows(filter);
    } catch (const TDbError &e) {
        // A search that failed halfway prints nothing: not its own first set alone, and
        // nothing of an earlier search.
        dropSearch();
        Db::showReadFailure(e);
    }
}

// Exports the grid as it stands, with a title made from the kinds that were searched and not from
// those ticked now.
void TME216F::GridExcelDown()
{
    TPublicFUNC::Excel_GridDown(View1, m_searched.mekbText + QStringLiteral(" 거래명세서 현황"), QStringLiteral(" "));
}

// Builds the planning workbook always, and the finance and digital ones only when their sets hold
// placements. Returns false when there is nothing to export, when the user declines or when a read
// or a workbook fails.
bool TME216F::StatementExcelDown()
{
    if (!m_statement.holdsPlacements()) {
        TfrmRs::Info(QStringLiteral("DownLoad 할 데이터가 없습니다."));
        return false;
    }
    if (!TfrmRs::Question(QStringLiteral("현 Data를 거래명세서 양식의 Excel로 Down Load 하시겠습니까?")))
        return false;
    // A copy takes the seal, the logo, the time and the company details, so m_searched keeps
    // describing the search alone.
    StatementExcel::THeader h = m_searched;
    h.sealFile = PublicVar().SealFile;
    h.logoFile = PublicVar().LogoFile;
    h.printedAt = QDateTime::currentDateTime();
    QString error;
    try {
        StatementExcel::readOwnCompany(h);
        // The rows come from the last search, so the grid's focus (the print's invoice
        // date) stays where the user left it.
        const QString invoice = StatementExcel::invoiceDate(m_statement);
        // Each workbook behind the progress window: its lines and twenty steps of its own.
        using TBuild = std::function<std::shared_ptr<TWorkbook>(const StatementExcel::TLineDone &)>;
        const auto built = [](int lines, const TBuild &build) {
            // With 30 lines the total is 50: the opening step of 10 shows 20 percent, the lines
            // bring it to 80, and the closing step adds whatever is left to reach 100. The extra
            // 20 also keep the divisor above zero for an empty set, and the cap holds the bar at
            // 100 if a builder reports more lines than expected.
            const int total = lines + 20;
            int done = 0;
            TFmRuning::open();
            const auto step = [&](int by) {
                done += by;
                if (TFmRuning *r = TFmRuning::current())
                    r->setProgress(std::min(100, done * 100 / total));
            };
            step(10); // the sheet, its header and its boxes
            std::shared_ptr<TWorkbook> book;
            try {
                book = build([&] { step(1); });
            } catch (...) {
                TFmRuning::closeCurrent();
                throw;
            }
            step(total - done); // the sums, the grid and the logo
            TFmRuning::closeCurrent();
            return book;
        };
        std::vector<std::shared_ptr<TWorkbook>> books{built(m_statement.size(), [&](const StatementExcel::TLineDone &d) {
            return StatementExcel::planningWorkbook(m_statement, h, d);
        })};
        if (m_finance.holdsPlacements())
            books.push_back(built(m_finance.size(), [&](const StatementExcel::TLineDone &d) {
                return StatementExcel::financeWorkbook(m_finance, h, invoice, d);
            }));
        if (m_digital.holdsPlacements())
            books.push_back(built(m_digital.size(), [&](const StatementExcel::TLineDone &d) {
                return StatementExcel::digitalWorkbook(m_digital, h, invoice, d);
            }));
        // The form keeps shared ownership of the workbooks after this method returns, when the
        // local list is gone; the next export replaces them. All books are built before the first
        // is shown, so a database error while building shows none of them.
        m_shown = books;
        for (const auto &b : books)
            if (!b->show(QStringLiteral("거래명세서"), &error)) {
                TfrmRs::Error(QStringLiteral("Excel Down 실패\r\n") + error);
                return false;
            }
    } catch (const TDbError &e) {
        TfrmRs::Error(QStringLiteral("Excel Down 실패\r\n") + e.message);
        return false;
    }
    return true;
}

// Answers the toolbar and takes the picks of the look-up screens, each filling a code box together
// with its name box. For "MANY_EXCEL", NUM 1 exports the grid and NUM 2 the statement workbooks;
// another number does nothing.
void TME216F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(0, 0, 0, 0, 1, 1);
    } else if (code == QLatin1String("PRINT")) {
        PrintStatement();
    } else if (code == QLatin1String("MANY_EXCEL")) {
        if (!m_statement.holdsPlacements()) {
            TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요.!!"));
            return;
        }
        if (params.GetIntegers("NUM") == 1)
            GridExcelDown();
        else if (params.GetIntegers("NUM") == 2)
            StatementExcelDown();
    } else if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VCLCD1")) {
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VBRCD0")) {
        ac_brcd->setText(params.Values("BRCD"));
        ac_brnm->setText(params.Values("BRNM"));
    } else if (code == QLatin1String("VMECD0")) {
        ac_mecd->setText(params.Values("MECD"));
        ac_menm->setText(params.Values("MENM"));
    }
}

// Prints the last search through one template whose pages are the planning, finance and digital
// copies. Pages that are unticked or have no rows are hidden, and the others get their header
// texts, logo and approval box. Returns true once the preview has been opened, whether or not the
// user prints from it.
bool TME216F::PrintStatement()
{
    if (!m_statement.holdsPlacements()) {
        TfrmRs::Info(QStringLiteral("출력 할 데이터가 없습니다."));
        return false;
    }
    // With both copies switched off every page would be hidden, so this is refused before the
    // template is loaded.
    if (CB_prae->isChecked() && CB_prjm->isChecked()) {
        TfrmRs::Info(QStringLiteral("출력하지 않음에 모두 체크 했습니다."));
        return false;
    }
    // The finance copies carry the billing date of the line the user focused; a subtotal
    // or total line has none.
    QString invoice;
    if (const int r = View1->focusedRecord(); r >= 0 && View1->value(r, "SRT").toString() < QLatin1String("9"))
        invoice = View1->value(r, "CGDT").toString().trimmed();
    try {
        TReport rep;
        if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("ME216FR")))) {
            TfrmRs::Warning(rep.lastError());
            return false;
        }
        TCompany c;
        c.RSql = QStringLiteral("SELECT ad_clcd, ad_saup, ad_clnm, ad_name, ad_addr, ad_upte, ad_jong FROM PE100T "
                                "WHERE ad_clcd = '00000'");
        // The select must be set before Load(). The company row '00000' is read at each printing,
        // so the memos show its present details.
        c.Load();
        rep.setMemoText(QStringLiteral("F_saup"), c.Rsaup);
        rep.setMemoText(QStringLiteral("F_clnm2"), c.Rclnm);
        rep.setMemoText(QStringLiteral("F_name"), c.Rname);
        rep.setMemoText(QStringLiteral("F_addr"), c.Raddr);
        rep.setMemoText(QStringLiteral("F_upte"), c.Rupte);
        rep.setMemoText(QStringLiteral("F_jong"), c.Rjong);

        // The header is the search's, so it always names the lines printed under it.
        const StatementExcel::THeader &h = m_searched;
        // The bracket is left open here and closed by each page's subtitle: year 2024 and month 03
        // give "(2024.03 ", which becomes "(2024.03 디지털)" on the digital page.
        const QString ym = QStringLiteral("(") + h.year + QLatin1Char('.') + h.month + QLatin1Char(' ');
        const QString kinds = h.mekbText, logo = PublicVar().LogoFile;
        const QString seqn = QStringLiteral("SEQ-NO: ") + h.seqn;
        const QString desc = QStringLiteral("대상: ") + h.targetText;
        // A page missing from the template is passed over without a message.
        auto hide = [&rep](const char *page) {
            if (TReportPage *p = rep.findPage(QString::fromLatin1(page)))
                p->visible = false;
        };
        if (CB_prae->isChecked()) {
            hide("Page1");
        } else {
            TPublicFUNC::Set_FRFm_ApprovalR(rep, CB_PRNoae->isChecked() ? QStringLiteral("%%") : QStringLiteral("41"),
                                            665.39, 0);
            rep.setMemoText(QStringLiteral("F_subTitle"), ym + kinds + QLatin1Char(')'));
            rep.setMemoText(QStringLiteral("Memo16"),
                            h.commission ? QStringLiteral("수  수  료") : QStringLiteral("광  고  비"));
            loadLogo(rep, QStringLiteral("Flogo"), logo);
        }
        const bool finance = m_finance.holdsPlacements(), digital = m_digital.holdsPlacements();
        const QString list = CB_PRNojm->isChecked() ? QStringLiteral("%%") : QStringLiteral("42");
        // The finance and digital pages each go when CB_prjm is ticked or their own set has no
        // placements; the blocks below test the reverse, so the texts are filled only for pages
        // that show.
        if (CB_prjm->isChecked() || !finance)
            hide("Page2");
        if (CB_prjm->isChecked() || !digital)
            hide("Page3");
        if (!CB_prjm->isChecked() && digital) {
            TPublicFUNC::Set_FRFm_ApprovalR(rep, list, 994, 3);
            rep.setMemoText(QStringLiteral("F_subTitleDGT"), ym + QStringLiteral("디지털)"));
            rep.setMemoText(QStringLiteral("FM_clnmDGT"), h.clientName);
            rep.setMemoText(QStringLiteral("FM_seqnDGT"), seqn);
            rep.setMemoText(QStringLiteral("FM_descDGT"), desc);
            rep.setMemoText(QStringLiteral("DT_CGDT"), invoice);
            loadLogo(rep, QStringLiteral("Flogo3"), logo);
        }
        if (!CB_prjm->isChecked() && finance) {
            TPublicFUNC::Set_FRFm_ApprovalR(rep, list, 994, 2);
            QString jm = kinds;
            // The form with the comma is removed first: "IPTV,디지털" becomes "IPTV", where removing
            // the bare word first would leave "IPTV,". The second removal covers a search for the
            // digital kind alone.
            jm.remove(QStringLiteral(",디지털")).remove(QStringLiteral("디지털"));
            rep.setMemoText(QStringLiteral("F_subTitleJM"), ym + jm + QLatin1Char(')'));
            rep.setMemoText(QStringLiteral("FM_clnm"), h.clientName);
            rep.setMemoText(QStringLiteral("FM_seqn"), seqn);
            rep.setMemoText(QStringLiteral("FM_desc"), desc);
            rep.setMemoText(QStringLiteral("JM_CGDT"), invoice);
            loadLogo(rep, QStringLiteral("Flogo2"), logo);
        }
        // A hidden page's data set is still named by its bands, so every set is handed over.
        rep.setDataSet(QStringLiteral("FData"), reportRows(m_statement));
        rep.setDataSet(QStringLiteral("FDataJaum"), reportRows(m_finance));
        rep.setDataSet(QStringLiteral("FDataDGT"), reportRows(m_digital));
        // prepare() comes after all memos, page switches and data sets are in place, since it
        // builds the pages from them; a failure is reported with the report's own message and no
        // preview opens.
        if (!rep.prepare()) {
            TfrmRs::Warning(rep.lastError());
            return false;
        }
        rep.showPreview(this);
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
        return false;
    }
    return true;
}
