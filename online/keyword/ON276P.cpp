/*
 * Shows the keyword status of a period: advertisers on the left, one grid for each section of
 * KeywordStatus on the right and nine totals below them. A click on an advertiser searches by that
 * code alone, while the sr_code button applies the other conditions too. Both empty the grids,
 * read the period into m_from and m_to, then load the grids and the export data with the same
 * mode. The period has to be read first, since filter takes it from those two members and not from
 * the combo boxes.
 */
#include "online/keyword/ON276P.h"

#include <QSqlQuery>

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncOnline.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/OnlineUi.h"
#include "online/QueryUi.h"
#include "online/reports/ReportUi.h"
#include "core/report/TypedPeriod.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON276F);

using namespace OnlineUi;
using KeywordStatus::TSection;

namespace {

const QString kOn276Title = QStringLiteral("키워드 현황조회");

} // namespace

TON276F::TON276F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("키워드 현황조회(ON276F)"));
    const auto [split, left, lv, lg] = QueryUi::frame(this);
    const QueryUi::TPeriod period = QueryUi::periodCombos(left, 1);
    ac_styy = period.startYear;
    ac_stmm = period.startMonth;
    ac_enyy = period.endYear;
    ac_enmm = period.endMonth;
    row(lg, 0, "년월", {ac_styy, ac_stmm, new QLabel(QStringLiteral("~"), left), ac_enyy, ac_enmm});
    sr_clnm = edit(left, "sr_clnm", 0, 1);
    cxButton1 = new QPushButton(QStringLiteral("조회"), left);
    row(lg, 1, "광고주", {sr_clnm, cxButton1});
    View01 = new TGridView(left);
    View01->setObjectName("View01");
    View01->setColumns({TGridColumn::text("CLCD", "CLCD", 50), TGridColumn::text("CLNM", "광고주명", 150)});
    lv->addWidget(View01, 1);

    auto *right = new QWidget(split);
    auto *rv = new QVBoxLayout(right);
    auto *fg = new QGridLayout;
    rv->addLayout(fg);
    ac_clcd = edit(right, "ac_clcd", 5, 0);
    ac_clnm = edit(right, "ac_clnm", 0, 0);
    ac_mecd = edit(right, "ac_mecd", 6, 0);
    ac_menm = edit(right, "ac_menm", 0, 0);
    ac_gjcd = edit(right, "ac_gjcd", 20, 0);
    ac_gjnm = edit(right, "ac_gjnm", 0, 0);
    ac_brcd = edit(right, "ac_brcd", 5, 0);
    ac_mscd = edit(right, "ac_mscd", 5, 0);
    ac_msnm = edit(right, "ac_msnm", 0, 0);
    // Both division boxes start without items; eventFilter loads them when they get the focus.
    ac_kubn = combo(right, "ac_kubn", {}, 0, false);
    ac_kubn2 = combo(right, "ac_kubn2", {}, 0, false);
    sr_code = new QPushButton(QStringLiteral("조회"), right);
    row(fg, 0, "광고주", {ac_clcd, ac_clnm}, 0);
    row(fg, 0, "매체명", {ac_mecd, ac_menm}, 2);
    row(fg, 0, "계정명", {ac_gjcd, ac_gjnm}, 4);
    row(fg, 1, "브랜드", {ac_brcd}, 0);
    row(fg, 1, "정산처", {ac_mscd, ac_msnm}, 2);
    row(fg, 1, "청구구분", {ac_kubn}, 4);
    row(fg, 1, "정산구분", {ac_kubn2, sr_code}, 6);

    auto *grids = new QSplitter(Qt::Vertical, right);
    rv->addWidget(grids, 1);
    // The height is shared out from the screen, with 60 as the floor: 1080 gives (1080 - 350) / 7
    // = 104, while 768 gives 59 and is raised to 60. Without a screen, 1000 is assumed, which
    // gives 92.
    const int height = qMax(60, ((screen() ? screen()->geometry().height() : 1000) - 350) / 7);
    // Position i ties a section to views[i] and m_tables[i], and closeGrids and LoadGrids rely on
    // that. The object names count from one, so views[0] is "View1".
    for (int i = 0; i < KeywordStatus::sections().size(); ++i) {
        const TSection s = KeywordStatus::sections().at(i);
        auto *box = new QGroupBox(KeywordStatus::caption(s), grids);
        auto *bv = new QVBoxLayout(box);
        auto *v = new TGridView(box);
        v->setObjectName(QStringLiteral("View%1").arg(i + 1));
        v->setColumns(LevelReport::gridColumns(KeywordStatus::layout(s)));
        bv->addWidget(v);
        box->resize(box->width(), height);
        views << v;
        m_tables << LevelReport::TTable{};
    }

    auto *strip = new QGridLayout;
    rv->addLayout(strip);
    // Each line reads as a subtraction, the third box being the result by its caption. The names
    // table below must keep the same order, as both are read with the same r and c.
    const std::pair<const char *, QLineEdit **> boxes[3][3] = {
        {{"A 청구금액", &tt_cgmt}, {"(-)충전금액", &tt_jgmt}, {"(=)내수", &tt_nasu}},
        {{"B 충전금액", &tt_ccgt}, {"정산잔액", &tt_jsmt}, {"(=)계정전액", &tt_jnmt}},
        {{"C 대행수수료", &tt_susu}, {"(-)재대행수수료", &tt_dhmt}, {"(=)순이익", &tt_snsu}}};
    const char *names[3][3] = {{"tt_cgmt", "tt_jgmt", "tt_nasu"}, {"tt_ccgt", "tt_jsmt", "tt_jnmt"}, {"tt_susu", "tt_dhmt", "tt_snsu"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Group 2 again marks the results: closeGrids clears it and leaves the conditions of
            // group 0 alone.
            QLineEdit *e = edit(right, names[r][c], 0, 2);
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            *boxes[r][c].second = e;
            row(strip, r, QString::fromUtf8(boxes[r][c].first), {e}, c * 2);
        }

    // The button lists advertisers without a name part, whatever sr_clnm holds; typing in sr_clnm
    // lists them by its text, with a read at each change.
    connect(cxButton1, &QPushButton::clicked, this, [this] { read([this] { cxButton1Click(); }); });
    connect(sr_clnm, &QLineEdit::textChanged, this, [this] { read([this] { listByName(); }); });
    connect(View01, &TGridView::cellClicked, this, [this](int rec, int) { View01CellClick(rec); });
    connect(sr_code, &QPushButton::clicked, this, [this] { sr_codeClick(); });
    // The focus moves on only when the entry succeeded and a name was filled in; otherwise it is
    // not moved from here.
    onEnter(ac_clcd, [this] {
        if (clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A")) && !ac_clnm->text().isEmpty())
            ac_brcd->setFocus();
    });
    onEnter(ac_mscd, [this] {
        if (clientEnter(this, ac_mscd, ac_msnm, 1, QString()) && !ac_msnm->text().isEmpty())
            ac_gjcd->setFocus();
    });
    // The medium leads to ac_mscd before the account, because accountEnter below is handed ac_mscd
    // as well as the account boxes. mediumEnter also receives ac_mscd.
    onEnter(ac_mecd, [this] {
        if (ReportUi::mediumEnter(this, ac_mecd, ac_menm, ac_mscd))
            ac_mscd->setFocus();
    });
    onEnter(ac_gjcd, [this] {
        if (ReportUi::accountEnter(this, ac_mscd, ac_gjcd, ac_gjnm) && !ac_gjnm->text().isEmpty())
            ac_kubn->setFocus();
    });
    for (QComboBox *c : {ac_styy, ac_stmm, ac_enyy, ac_enmm, ac_kubn, ac_kubn2})
        c->installEventFilter(this);
}

TON276F::~TON276F() = default;

bool TON276F::eventFilter(QObject *watched, QEvent *event)
{
    auto *c = qobject_cast<QComboBox *>(watched);
    if (c && event->type() == QEvent::FocusIn) {
        if (c == ac_styy || c == ac_enyy || c == ac_stmm || c == ac_enmm) {
            ReportUi::periodEntered(c, c == ac_styy || c == ac_enyy);
        } else {
            // The items are loaded anew at each focus, so the choice is remembered by its text:
            // its position may differ in the new list.
            const QString keep = c->currentText();
            read([&] {
                c->clear();
                // The list arrives as one string parted by carriage returns; SkipEmptyParts keeps
                // a trailing one from adding a blank item.
                c->addItems(TOnline::Get_ON_kubn_Result(c == ac_kubn ? QStringLiteral("2") : QStringLiteral("3"))
                                .split(QLatin1Char('\r'), Qt::SkipEmptyParts));
            });
            const int i = c->findText(keep);
            // A text no longer in the list falls back to the first item, and an empty list to no
            // choice at all.
            c->setCurrentIndex(i >= 0 ? i : (c->count() ? 0 : -1));
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

void TON276F::fillPeriod() { QueryUi::fillEmptyPeriod({ac_styy, ac_stmm, ac_enyy, ac_enmm}); }

// Sets m_from and m_to together, and only when both bounds can be read; a refusal leaves them as
// they were. The callers stop on false, before a query is built from them. The grids in shown are
// handed to refuseSearch with the message, which names ac_styy as the box concerned.
bool TON276F::periodRead(const QList<TGridView *> &shown)
{
    // Both bounds are read as months; a bound that is none is refused, never compared as text.
    const auto p = QueryUi::readPeriod({ac_styy, ac_stmm, ac_enyy, ac_enmm});
    if (!p)
        return refuseSearch(this, shown, Banner::TResult::refused(TypedPeriod::refusal(), QStringLiteral("ac_styy")));
    m_from = p->first;
    m_to = p->second;
    return true;
}

void TON276F::listAdvertisers(const QString &namePart)
{
    // Empty period boxes are filled before they are read, so listing works without a typed period.
    // The two searches on the right do not fill them and go by what the boxes hold.
    fillPeriod();
    View01->clear();
    if (!periodRead({View01}))
        return;
    const LevelReport::TTable t = KeywordStatus::advertisers(m_from, m_to, namePart);
    QueryUi::showRows(View01, t);
}

void TON276F::cxButton1Click() { listAdvertisers({}); }
void TON276F::listByName() { listAdvertisers(sr_clnm->text()); }

void TON276F::View01CellClick(int record)
{
    // The code goes into its box first, because filter reads ac_clcd and knows nothing of the
    // clicked record.
    ac_clcd->setText(View01->value(record, "CLCD").toString());
    ac_clnm->setText(View01->value(record, "CLNM").toString());
    // A refused search is a search: the advertiser's grids of before go first.
    closeGrids();
    if (!periodRead(views))
        return;
    // Both loads share one read, the grids first: an exception from LoadGrids skips the export
    // load, and m_exportOpen stays false.
    read([this] {
        LoadGrids(QStringLiteral("clcd"));
        LoadExcelQuery(QStringLiteral("clcd"));
    });
}

void TON276F::sr_codeClick()
{
    closeGrids();
    if (!periodRead(views))
        return;
    read([this] {
        // The empty mode makes filter take the remaining condition boxes as well as the
        // advertiser.
        LoadGrids({});
        LoadExcelQuery({});
    });
}

// Turns the boxes into the condition that the grids, the charge sum and the export share. In
// "clcd" mode the other conditions keep their defaults, even when something is typed in their
// boxes.
KeywordStatus::TFilter TON276F::filter(const QString &mode) const
{
    KeywordStatus::TFilter f;
    f.from = m_from;
    f.to = m_to;
    f.clcd = ac_clcd->text().trimmed();
    f.clcdMode = mode == QLatin1String("clcd");
    if (!f.clcdMode) {
        f.brcd = ac_brcd->text().trimmed();
        f.mecd = ac_mecd->text().trimmed();
        f.mscd = ac_mscd->text().trimmed();
        f.gjcd = ac_gjcd->text().trimmed();
        // Only the first character of the chosen item is used as the code; a box without a choice
        // gives an empty string.
        f.kubn = ac_kubn->currentText().left(1);
        f.kubn2 = ac_kubn2->currentText().left(1);
    }
    return f;
}

// Drops the results in their four forms together: total boxes, grids with their tables, sums and
// export data. m_tables must be as long as views, which the constructor ensures by adding to both
// in one loop.
void TON276F::closeGrids()
{
    TPublicFUNC::FormClear(className(), 2);
    m_exportOpen = false;
    m_export = {};
    m_totals = {};
    for (int i = 0; i < views.size(); ++i) {
        views[i]->clear();
        m_tables[i] = {};
    }
}

void TON276F::LoadGrids(const QString &mode)
{
    // A search that fails on its way shows and exports nothing of the one before.
    closeGrids();
    const KeywordStatus::TFilter f = filter(mode);
    // The charge sum comes from its own query, made when the loop reaches the Charges section, and
    // is handed to totals beside the tables.
    double charges = 0;
    for (int i = 0; i < KeywordStatus::sections().size(); ++i) {
        const TSection s = KeywordStatus::sections().at(i);
        m_tables[i] = KeywordStatus::rows(s, f);
        LevelReport::showInGrid(views[i], m_tables[i], KeywordStatus::layout(s));
        if (s == TSection::Charges)
            charges = KeywordStatus::chargeSum(f);
    }
    // The totals are worked out from the whole set of tables, so this has to wait until the loop
    // has filled them.
    m_totals = KeywordStatus::totals(m_tables, charges);
    const std::pair<QLineEdit *, double> shown[] = {{tt_cgmt, m_totals.cgmt}, {tt_jgmt, m_totals.jgmt}, {tt_nasu, m_totals.nasu},
                                                    {tt_ccgt, m_totals.ccgt}, {tt_jsmt, m_totals.jsmt}, {tt_jnmt, m_totals.jnmt},
                                                    {tt_susu, m_totals.susu}, {tt_dhmt, m_totals.dhmt}, {tt_snsu, m_totals.snsu}};
    for (const auto &[box, value] : shown)
        box->setText(TReport::formatFloat(QStringLiteral(",###"), value));
}

void TON276F::LoadExcelQuery(const QString &mode)
{
    TBinds b;
    // excelSql fills b along with the text, so it must run before exec. The filter is built again
    // from the boxes, which nothing in LoadGrids changes.
    const QString sql = KeywordStatus::excelSql(filter(mode), &b);
    QSqlQuery q = Db::exec(sql, b);
    m_export = TReportDataSet::fromQuery(q);
    // Set last, so that an exception from the query leaves the export closed.
    m_exportOpen = true;
}

// The workbook is made from m_export, which has its own query, and not from the rows in the grids.
std::shared_ptr<TWorkbook> TON276F::excelWorkbook()
{
    return QueryUi::excelWorkbook(m_export, KeywordStatus::excelCaptions(), kOn276Title);
}

void TON276F::Excel_Data()
{
    // The workbook is passed as a function, so it is not built before excelDown calls for it.
    QueryUi::excelDown(m_exportOpen, [this] { return excelWorkbook(); }, QStringLiteral("ON276F"));
}

void TON276F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(params.Values(QStringLiteral("CLCD")));
        ac_clnm->setText(params.Values(QStringLiteral("CLNM")));
    } else if (code == QLatin1String("VCLCD1")) {
        // Both client messages carry CLCD and CLNM; only the last digit of the code tells the
        // advertiser, 0, from the settlement party, 1.
        ac_mscd->setText(params.Values(QStringLiteral("CLCD")));
        ac_msnm->setText(params.Values(QStringLiteral("CLNM")));
    } else if (code == QLatin1String("VMECD0")) {
        ac_mecd->setText(params.Values(QStringLiteral("MECD")));
        ac_menm->setText(params.Values(QStringLiteral("MENM")));
    } else if (code == QLatin1String("VGJCD0")) {
        ac_gjcd->setText(params.Values(QStringLiteral("GJCD")));
        ac_gjnm->setText(params.Values(QStringLiteral("GJNM")));
    } else if (code == QLatin1String("BTNREFRESH")) {
        ReportUi::offerButtons(this, {2, 5});
    } else if (code == QLatin1String("CANCEL")) {
        TPublicFUNC::FormClear(className(), 0);
    } else if (code == QLatin1String("EXCEL")) {
        Excel_Data();
    }
}
