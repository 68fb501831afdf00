/*
 * Lists the charge rows of one month and prints the ticked ones as an expenditure resolution.
 * LoadGrid reads the month and the two company codes from the boxes, fills View1 and remembers
 * which month it listed. Printing goes from the ticks to row keys, from the keys to the document's
 * rows, and then to a preview headed with the remembered month. Companies and the print command
 * arrive as messages through ReceiveMsg.
 */
#include "online/keyword/ON2702P.h"

#include "core/ClassRegistry.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/keyword/KeywordResolution.h"
#include "online/OnlineUi.h"
#include "online/reports/ReportUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON2702F);

using namespace OnlineUi;

namespace {

// Shared by the layout load and grid menu in the constructor and by the save in the destructor;
// one constant keeps the three from drifting apart.
const QString kOn2702LayoutStamp = QStringLiteral("20160929");

// The columns of the charge screen's list, with the tick column and the ticked count.
QList<TGridColumn> on2702Columns()
{
    auto money = [](const char *field, const char *caption) {
        TGridColumn c = TGridColumn::number(field, caption, QStringLiteral("###,###"), 90);
        c.footer = TGridSummary::Sum;
        return c;
    };
    QList<TGridColumn> cols{TGridColumn::tick(),
                            TGridColumn::text("YYMM", "적용년월", 60),
                            TGridColumn::text("ILNO", "ILNO", 36),
                            TGridColumn::text("KUBN_NM", "구분", 60),
                            TGridColumn::text("CLNM", "광고주명", 100),
                            TGridColumn::text("BRNM", "브랜드명", 90),
                            TGridColumn::text("CGNM", "청구처명", 100),
                            TGridColumn::text("MSNM", "매체사명", 90),
                            TGridColumn::text("GJNM", "계정명", 90),
                            money("WJMT", "충전금액"),
                            TGridColumn::text("MENM", "매체명", 80),
                            TGridColumn::text("IN_DESC", "내용", 160),
                            TGridColumn::text("AENM", "담당", 60),
                            TGridColumn::text("TMNM", "팀명", 80),
                            TGridColumn::text("WJDT", "충전일", 76),
                            TGridColumn::text("BLKU_NM", "발행방법", 70),
                            TGridColumn::text("CCST", "청구", 36),
                            TGridColumn::text("WJST", "지급", 36),
                            TGridColumn::text("BKNM", "은행명", 80),
                            TGridColumn::text("BKNO", "은행계좌", 100),
                            TGridColumn::text("BKLM", "예금주", 80)};
    // Relies on the tick column being the first in the list above. Another column put in front of
    // it would receive the count instead.
    cols.first().footer = TGridSummary::Count;
    // Carries each row's key without showing it. tickedKeys reads this field by name to tell which
    // records to print, so it must stay in the list even though the user never sees it.
    TGridColumn key = TGridColumn::text("TKEY", "TKEY", 60);
    key.visible = false;
    cols << key;
    return cols;
}

} // namespace

TON2702F::TON2702F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("키워드 충전지출결의서(ON2702F)"));
    auto *outer = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("조회"), this);
    group->setObjectName("Group3");
    auto *bar = new QHBoxLayout(group);
    outer->addWidget(group);
    ac_bmyy = combo(group, "ac_bmyy", {});
    ac_bmmm = combo(group, "ac_bmmm", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"});
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    // Leaves the month unselected, so no month is listed until the user gives one; LoadGrid
    // refuses boxes that hold no month.
    ac_bmmm->setCurrentIndex(-1);
    ac_clcd = edit(group, "ac_clcd", 5);
    ac_clnm = edit(group, "ac_clnm");
    ac_mscd = edit(group, "ac_mscd", 5);
    ac_msnm = edit(group, "ac_msnm");
    SearchBtn = new QPushButton(QStringLiteral("조회"), group);
    const std::pair<const char *, QList<QWidget *>> parts[] = {{"조회년월", {ac_bmyy, ac_bmmm}},
                                                                {"광고주명", {ac_clcd, ac_clnm}},
                                                                {"매체사 ", {ac_mscd, ac_msnm, SearchBtn}}};
    for (const auto &[caption, fields] : parts) {
        bar->addWidget(new QLabel(QString::fromUtf8(caption), group));
        for (QWidget *w : fields)
            bar->addWidget(w);
    }
    bar->addStretch(1);

    auto *pay = new QHBoxLayout;
    outer->addLayout(pay);
    CB_jigp = combo(this, "CB_jigp", {"현금", "카드", "계좌이체"});
    CB_jigp->setCurrentText(QStringLiteral("계좌이체"));
    CB_card = combo(this, "CB_card", {"국민카드", "기업카드", "농협카드", "롯데카드", "삼성카드", "신한카드", "외환카드", "하나카드", "현대카드", "BC카드"});
    CB_card->setCurrentText(QStringLiteral("국민카드"));
    pay->addWidget(new QLabel(QStringLiteral("지급방법"), this));
    pay->addWidget(CB_jigp);
    pay->addWidget(new QLabel(QStringLiteral("지급카드"), this));
    pay->addWidget(CB_card);
    // Text typed into either box reaches the document just as a listed choice does, because
    // prepareResolution takes the current text and not an index.
    pay->addWidget(new QLabel(QStringLiteral("※ 카드와 지급방법을 직접 기록해도 됩니다."), this));
    pay->addStretch(1);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    View1->setColumns(on2702Columns());
    outer->addWidget(View1, 1);

    connect(SearchBtn, &QPushButton::clicked, this, [this] { read([this] { LoadGrid(); }); });
    // Enter in the month lists at once and then moves to the client code, whether or not the
    // listing succeeded.
    onEnter(ac_bmmm, [this] {
        LoadGrid();
        ac_clcd->setFocus();
    });
    // Focus moves on only when the look-up succeeds and a name is present; with an empty name it
    // is not moved here. The media company box below follows the same rule.
    onEnter(ac_clcd, [this] {
        if (clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A")) && !ac_clnm->text().isEmpty())
            ac_mscd->setFocus();
    });
    onEnter(ac_mscd, [this] {
        if (clientEnter(this, ac_mscd, ac_msnm, 2, QStringLiteral("B")) && !ac_msnm->text().isEmpty())
            SearchBtn->setFocus();
    });
    // Without the filter on both boxes, eventFilter would not see them gain focus.
    for (QComboBox *c : {ac_bmyy, ac_bmmm})
        c->installEventFilter(this);
    // Runs after setColumns, so the grid already has the columns a stored layout applies to.
    TPublicFUNC::LoadGridLayouts(this, {View1}, kOn2702LayoutStamp);
    TPublicFUNC::AddGridInitMenu(this, {View1}, kOn2702LayoutStamp);
}

// The grid can still be read here: Qt deletes child widgets in the base class destructor, which
// runs after this body.
TON2702F::~TON2702F() { TPublicFUNC::SaveGridLayouts(this, {View1}, kOn2702LayoutStamp); }

// Reports to ReportUi when the year or month box gains focus, with true for the year and false for
// the month. The event is not consumed here but passed on to the base class, so the box still
// handles its own focus. The cast holds because only the two combo boxes pass the comparison.
bool TON2702F::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == ac_bmyy || watched == ac_bmmm)
            ReportUi::periodEntered(static_cast<QComboBox *>(watched), watched == ac_bmyy);
    }
    return TMsgForm::eventFilter(watched, event);
}

// Forgets the listed month first and sets it again only after the list was filled. Both early
// returns therefore leave it empty, and a failed load cannot keep the heading of an earlier month.
void TON2702F::LoadGrid()
{
    // The month listed is read from its boxes ("3" is March); boxes that hold no month list
    // nothing and say so.
    m_listedYear.clear();
    m_listedMonth.clear();
    if (!PeriodBoxes::read(ac_bmyy, ac_bmmm)) {
        refuseMonth({View1}, ac_bmyy, ac_bmmm);
        return;
    }
    if (!list(View1, [&] {
            return Keyword::list(Keyword::kCharge, TypedPeriod::keyOf(PeriodBoxes::text(ac_bmyy), PeriodBoxes::text(ac_bmmm)),
                                 ac_clcd->text().trimmed(), ac_mscd->text().trimmed());
        }))
        return;
    // Kept apart from the boxes because those can change after the listing. If 03 is listed and
    // the box is then set to 04 without a new search, the ticked rows are still those of 03, and
    // the document says so.
    m_listedYear = ac_bmyy->currentText();
    m_listedMonth = ac_bmmm->currentText();
}

QList<Keyword::TKey> TON2702F::tickedKeys() const
{
    QList<Keyword::TKey> keys;
    for (int r : View1->tickedRecords())
        keys << Keyword::TKey::of(View1->value(r, "TKEY").toString());
    return keys;
}

bool TON2702F::prepareResolution(TReport &rep)
{
    const QList<Keyword::TKey> keys = tickedKeys();
    const LevelReport::TTable rows = KeywordResolution::rows(keys);
    // The braces give year, month, card and way of payment in that order. All four are texts, so a
    // swapped pair would still compile and print in the wrong place.
    return KeywordResolution::prepare(rep, {m_listedYear, m_listedMonth, CB_card->currentText(), CB_jigp->currentText()},
                                      rows);
}

void TON2702F::PrintResolution()
{
    // Stops before any document is built when nothing is ticked, so the preparation below has at
    // least one key to work with.
    if (View1->tickCount() == 0) {
        TfrmRs::Info(QStringLiteral("출력 할 Data를 Check 해 주세요"));
        return;
    }
    TReport rep;
    // Two results are kept apart: read() returning false ends the method without a further message
    // from here, while ok tells whether the document was prepared. Only in the second case is the
    // report's own error shown.
    bool ok = false;
    if (!read([&] { ok = prepareResolution(rep); }))
        return;
    if (!ok) {
        TfrmRs::Error(rep.lastError());
        return;
    }
    rep.showPreview(this);
}

// Takes the chosen client or media company into its code and name boxes, offers the screen's
// buttons, or starts printing. A chosen company only fills the boxes; the list stays as it is
// until the next search. Codes not named here are ignored.
void TON2702F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(params.Values(QStringLiteral("CLCD")));
        ac_clnm->setText(params.Values(QStringLiteral("CLNM")));
    } else if (code == QLatin1String("VCLCD2")) {
        ac_mscd->setText(params.Values(QStringLiteral("CLCD")));
        ac_msnm->setText(params.Values(QStringLiteral("CLNM")));
    } else if (code == QLatin1String("BTNREFRESH")) {
        ReportUi::offerButtons(this, {4});
    } else if (code == QLatin1String("PRINT")) {
        PrintResolution();
    }
}
