/*
 * Shows the account balance of one advertiser in a grid with ten summary boxes above it. The
 * advertiser comes from a click in the left list or from the code box; both paths meet in
 * runChosenView, which empties the right side and picks the twelve-month or the period query by
 * the two check boxes. Both queries end in show, which keeps the table, fills View2 and copies one
 * total row into the boxes. m_open is set there and dropped by closeRows, so EXCEL can tell
 * whether a search has been shown.
 */
#include "online/keyword/ON275P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/keyword/KeywordBalance.h"
#include "online/OnlineUi.h"
#include "online/QueryUi.h"
#include "online/reports/ReportUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON275F);

using namespace OnlineUi;

namespace {

const QString kNoCode = QStringLiteral("광고주코드가 있어야 합니다.");
const QString kNoView = QStringLiteral("[조회기간무시] or [조회기간적용] 중 한 개는 체크 해야 합니다.");
const QString kShortPeriod = QStringLiteral("조회기간이 부족 합니다. 정확히 기록해 주세요.");
const QString kOn275NotListed = QStringLiteral("먼저 조회를 해 주세요.");

// These notes are used twice: in this order as the printed legend, and by position as tooltips
// through the hint table in the constructor. A note inserted or moved here shifts the positions
// that hint refers to.
const QStringList kLegend{"※ 매출액 : 청구관리의 청구금액+정산출력에서 청구OK처리 된것", "※ 매입액 : 정산관리의 정산금액",
                          "※ 계산서차액 : 매출액 - 매입액",      "※ 수금액 : 청구,정산에서 청구처리 한 금액",
                          "※ 미수금 : 매출합계 - 수금액",        "※ 충전금액 : 충전관리의 충전금액",
                          "※ 충전잔고 : 충전금액 있을때 충전금액 - 매입합계", "※ 당사보관 : 매출합계 - 매입합계 - 충전잔고",
                          "※ 환불금액 : 청구관리의 환불금액",    "※ 대행수수료 : 정산관리의 수수료",
                          "※ 재대행료 : 정산관리의 재대행료",    "※ 내수 : 대행수수료 - 재대행료"};

} // namespace

// The current day is taken once, when the form is built, and stays the base of the twelve-month
// view until setToday replaces it.
TON275F::TON275F(QWidget *parent) : TMsgForm(parent), m_today(QDate::currentDate())
{
    setWindowTitle(QStringLiteral("키워드 계정현황조회(ON275F)"));
    const auto [split, left, lv, lg] = QueryUi::frame(this);
    lv->insertWidget(0, new QLabel(QStringLiteral("키워드광고 실적이 있는 광고주 限  "), left));
    ac_srnm = edit(left, "ac_srnm", 0, 1);
    allBTN = new QPushButton(QStringLiteral("전체"), left);
    row(lg, 0, "광고주", {ac_srnm, allBTN});
    CB1 = new QCheckBox(QStringLiteral("조회기간무시"), left);
    CB1->setObjectName("CB1");
    CB1->setToolTip(QStringLiteral("현재월부터 일년전까지"));
    CB2 = new QCheckBox(QStringLiteral("조회기간적용"), left);
    CB2->setObjectName("CB2");
    // The check boxes are not made by edit(), which takes the group number as an argument, so
    // their group is set by hand.
    for (QCheckBox *c : {CB1, CB2})
        c->setProperty("Tag", 1);
    row(lg, 1, "", {CB1, CB2});
    const QueryUi::TPeriod period = QueryUi::periodCombos(left, 1);
    ac_styy = period.startYear;
    ac_stmm = period.startMonth;
    ac_enyy = period.endYear;
    ac_enmm = period.endMonth;
    for (QComboBox *c : {ac_styy, ac_stmm, ac_enyy, ac_enmm})
        c->installEventFilter(this);
    row(lg, 2, "기간", {ac_styy, ac_stmm, new QLabel(QStringLiteral("~ "), left), ac_enyy, ac_enmm});
    View1 = new TGridView(left);
    View1->setObjectName("View1");
    View1->setColumns({TGridColumn::text("CLCD", "CLCD", 50), TGridColumn::text("CLNM", "광고주명", 160)});
    lv->addWidget(View1, 1);

    auto *right = new QWidget(split);
    auto *rv = new QVBoxLayout(right);
    auto *top = new QGridLayout;
    rv->addLayout(top);
    ac_clcd = edit(right, "ac_clcd", 5, 0);
    ac_clnm = edit(right, "ac_clnm", 0, 0);
    searchBTN = new QPushButton(QStringLiteral("조회"), right);
    row(top, 0, "광고주명", {ac_clcd, ac_clnm, searchBTN});
    // boxes, names and hint run in parallel: entry i of each describes the same box, and the loop
    // below counts on ten entries in each. The addresses of the members are stored so that the
    // loop can assign the new boxes to them.
    const std::pair<const char *, QLineEdit **> boxes[] = {
        {"매 출 액", &ac_cgmt}, {"매출합계", &ac_cgtt}, {"매 입 액", &ac_wjmt}, {"매입합계", &ac_wjtt}, {"계산서차액", &ac_chmt},
        {"충전금액", &ac_ccmt}, {"충전잔고", &ac_ccgt}, {"당사보관", &ac_bomt}, {"환불금액", &ac_hnmt}, {" 내     수", &ac_nasu}};
    const char *names[] = {"ac_cgmt", "ac_cgtt", "ac_wjmt", "ac_wjtt", "ac_chmt", "ac_ccmt", "ac_ccgt", "ac_bomt", "ac_hnmt", "ac_nasu"};
    // Positions in kLegend, not in boxes. The first two boxes share note 0, and the last one,
    // ac_nasu, takes note 11; notes 3, 4, 9 and 10 have no box and appear only in the legend.
    const int hint[] = {0, 0, 1, 1, 2, 5, 6, 7, 8, 11};
    for (int i = 0; i < 10; ++i) {
        // Group 2 is the one closeRows clears. The advertiser boxes are in group 0, so a new
        // search empties the totals but keeps the advertiser.
        QLineEdit *e = edit(right, names[i], 0, 2);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setToolTip(kLegend.at(hint[i]));
        *boxes[i].second = e;
        row(top, 1 + i / 5, QString::fromUtf8(boxes[i].first), {e}, (i % 5) * 2);
    }
    // Three notes a line, so that the legend fits the tab area at 1366 x 768.
    QStringList lines;
    // The twelve notes make four lines; mid() simply returns fewer when less than three are left.
    for (qsizetype i = 0; i < kLegend.size(); i += 3)
        lines << kLegend.mid(i, 3).join(QStringLiteral("   "));
    auto *legend = new QLabel(lines.join(QLatin1Char('\n')), right);
    rv->addWidget(legend);
    View2 = new TGridView(right);
    View2->setObjectName("View2");
    View2->setColumns(LevelReport::gridColumns(KeywordBalance::layout()));
    rv->addWidget(View2, 1);

    connect(ac_srnm, &QLineEdit::textChanged, this, [this] { read([this] { SearchAdvertisers(true); }); });
    connect(allBTN, &QPushButton::clicked, this, [this] { read([this] { SearchAdvertisers(false); }); });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int) { View1CellClick(rec); });
    connect(searchBTN, &QPushButton::clicked, this, [this] { searchBTNClick(); });
    // The two views exclude each other; the period view fills its empty boxes.
    connect(CB1, &QCheckBox::toggled, this, [this](bool on) {
        // Unchecking the other box fires its own toggled(false), which does nothing, so the two
        // handlers cannot chase each other. Both boxes may end up unchecked; runChosenView refuses
        // that.
        if (on)
            CB2->setChecked(false);
    });
    connect(CB2, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        CB1->setChecked(false);
        QueryUi::fillEmptyPeriod({ac_styy, ac_stmm, ac_enyy, ac_enmm});
    });
    onEnter(ac_clcd, [this] {
        if (clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A")))
            THelp::focusNext(ac_clcd);
    });
    ac_srnm->installEventFilter(this);
}

TON275F::~TON275F() = default;

bool TON275F::eventFilter(QObject *watched, QEvent *event)
{
    auto *c = qobject_cast<QComboBox *>(watched);
    if (event->type() == QEvent::FocusIn) {
        if (watched == ac_srnm)
            THelp::HangulOnEnter(ac_srnm);
        // c is null when the watched widget is not a combo box. The second argument tells a year
        // box from a month box.
        if (c)
            ReportUi::periodEntered(c, c == ac_styy || c == ac_enyy);
    }
    return TMsgForm::eventFilter(watched, event);
}

void TON275F::SearchAdvertisers(bool filtered)
{
    // The advertisers listed before go first: a read that fails leaves none to pick.
    View1->clear();
    const LevelReport::TTable t = KeywordBalance::advertisers(ac_srnm->text(), filtered);
    QueryUi::showRows(View1, t);
}

void TON275F::View1CellClick(int record)
{
    // The boxes are filled before the search because both queries read the code from ac_clcd, not
    // from the clicked record.
    ac_clcd->setText(View1->value(record, "CLCD").toString());
    ac_clnm->setText(View1->value(record, "CLNM").toString());
    runChosenView();
}

void TON275F::closeRows()
{
    // The totals above the rows belong to them: they go with the rows.
    TPublicFUNC::FormClear(className(), 2);
    View2->clear();
    m_table = {};
    m_open = false;
}

void TON275F::refuseRows(const QString &message, QWidget *focus)
{
    closeRows();
    TGridView::refuse({View2}, {message, false, focus});
}

void TON275F::searchBTNClick()
{
    // A search begins here, refused or not: the rows shown before go first.
    if (ac_clcd->text().trimmed().isEmpty())
        return refuseRows(kNoCode, ac_clcd);
    runChosenView();
}

void TON275F::runChosenView()
{
    // Closing first means that a refusal or a failed read leaves an empty grid and m_open false,
    // not the rows of another advertiser.
    closeRows();
    if (CB1->isChecked())
        read([this] { SearchTwelveMonths(); });
    else if (CB2->isChecked())
        SearchPeriod();
    else
        refuseRows(kNoView);
}

void TON275F::SearchTwelveMonths() { show(KeywordBalance::twelveMonthRows(ac_clcd->text().trimmed(), m_today)); }

void TON275F::SearchPeriod()
{
    // Both bounds must be months as read ("3" is March); a month that is none is refused
    // as a short period, before anything is read.
    if ((ac_styy->currentText() + ac_enyy->currentText()).size() != 8 || !PeriodBoxes::read(ac_styy, ac_stmm) ||
        !PeriodBoxes::read(ac_enyy, ac_enmm))
        return refuseRows(kShortPeriod);
    // An empty code ends quietly here: searchBTNClick has already refused one with a message, so
    // only a clicked record without a code gets this far.
    const QString clcd = ac_clcd->text().trimmed();
    if (clcd.isEmpty())
        return;
    const KeywordBalance::TMonth start{ac_styy->currentText(), ac_stmm->currentText()};
    const KeywordBalance::TMonth end{ac_enyy->currentText(), ac_enmm->currentText()};
    // If periodRows throws, show is not reached and the right side stays as closeRows left it.
    try {
        read([&] { show(KeywordBalance::periodRows(clcd, start, end)); });
    } catch (const std::exception &e) {
        // A month the calendar does not know: nothing is queried.
        TfrmRs::Error(QString::fromUtf8(e.what()));
    }
}

void TON275F::show(LevelReport::TTable table)
{
    m_table = std::move(table);
    LevelReport::showInGrid(View2, m_table, KeywordBalance::layout());
    m_open = true;
    for (int r = 0; r < m_table.rowCount(); ++r) {
        // Both marks must match, so total rows with another SRT are passed over. The first match
        // ends the loop; without one the boxes stay empty from closeRows.
        if (m_table.value(r, "SRT").toString() != QLatin1String("1") || m_table.value(r, "MM").toString() != QStringLiteral("계"))
            continue;
        // The aliases do not follow the box names: ac_chmt shows SGCT, while CHMT belongs to
        // ac_ccmt.
        const std::pair<QLineEdit *, const char *> boxes[] = {{ac_cgmt, "BLMT"}, {ac_cgtt, "BLTT"}, {ac_wjmt, "WJMT"}, {ac_wjtt, "WJTT"},
                                                              {ac_chmt, "SGCT"}, {ac_ccmt, "CHMT"}, {ac_ccgt, "CHJT"}, {ac_bomt, "DNMT"},
                                                              {ac_hnmt, "HWMT"}, {ac_nasu, "NASU"}};
        for (const auto &[box, alias] : boxes)
            box->setText(TReport::formatFloat(QStringLiteral(",###"), m_table.value(r, QString::fromLatin1(alias)).toDouble()));
        break;
    }
}

void TON275F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(params.Values(QStringLiteral("CLCD")));
        ac_clnm->setText(params.Values(QStringLiteral("CLNM")));
    } else if (code == QLatin1String("BTNREFRESH")) {
        ReportUi::offerButtons(this, {2, 5});
    } else if (code == QLatin1String("CANCEL")) {
        // Group 0 holds the advertiser boxes and closeRows takes group 2. Neither call names group
        // 1, where the search name, the period and the check boxes are.
        TPublicFUNC::FormClear(className(), 0);
        closeRows();
    } else if (code == QLatin1String("EXCEL")) {
        // A search that found no rows still counts as shown, because show sets m_open whatever the
        // row count.
        if (!m_open)
            TfrmRs::Info(kOn275NotListed);
        else
            TPublicFUNC::Excel_GridDown(View2, QStringLiteral("키워드 계정현황"), QStringLiteral(" "));
    }
}
