/*
 * Runs the commission calculation for one month and shows that month's figures per advertiser. The
 * year and month boxes feed both buttons: ExecBtn needs the save right, hands the typed text to
 * Broadcast::runCommission and, when that is done, goes on to the same search that SearchBtn
 * starts. m_open holds whether the last search succeeded, and the Excel download depends on it.
 * The grid's layout is loaded at the end of construction and saved on destruction.
 */
#include "media/broadcast/ME212P.h"

#include "core/entry/PeriodBoxes.h"
#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "media/entry/BroadcastRecord.h"
#include "media/MediaRecord.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME212F);

using namespace ClientUi;

TME212F::TME212F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("전파수수료계산(ME212F)"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QHBoxLayout;
    QStringList months;
    // Two digits with a leading zero, so 3 is listed as 03, the same form eventFilter writes.
    for (int i = 1; i <= 12; ++i)
        months << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    ac_year = combo(this, "ac_year", TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts), 0, true);
    // No entry is chosen at the start; the empty text is what lets eventFilter or the search
    // button put a default in.
    ac_year->setCurrentIndex(-1);
    ac_mnth = combo(this, "ac_mnth", months, 0, true);
    PeriodBoxes::limit(ac_year, ac_mnth);
    ac_mnth->setCurrentIndex(-1);
    ac_year->setMaximumWidth(80);
    ac_mnth->setMaximumWidth(60);
    ExecBtn = new QPushButton(QStringLiteral("수수료계산"), this);
    ExecBtn->setObjectName("ExecBtn");
    SearchBtn = new QPushButton(QStringLiteral("기존가료보기"), this);
    SearchBtn->setObjectName("SearchBtn");
    bar->addWidget(new QLabel(QStringLiteral("해당년월"), this));
    bar->addWidget(ac_year);
    bar->addWidget(ac_mnth);
    bar->addWidget(ExecBtn);
    bar->addWidget(SearchBtn);
    bar->addWidget(new QLabel(QStringLiteral("2020년 부터  TV: 13.5, Radio: 13.6% 적용 "), this));
    bar->addStretch();
    outer->addLayout(bar);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    // Amount columns carry a sum in the footer, while the code column carries the number of rows.
    auto money = [](const char *field, const char *caption) {
        TGridColumn c = TGridColumn::number(QString::fromLatin1(field), QString::fromUtf8(caption),
                                            QStringLiteral(",###"));
        c.footer = TGridSummary::Sum;
        return c;
    };
    TGridColumn clcd = TGridColumn::text("CLCD", "CLCD", 60);
    clcd.footer = TGridSummary::Count;
    View1->setColumns({clcd, TGridColumn::text("CLNM", "광고주", 140), money("AMNT", "광고비"),
                       money("AMVT", "광고비부가세"), money("TV", "TV"), money("RADIO", "Radio"),
                       money("TVSUSU", "TV수수료"), money("RDSUSU", "Radio수수료"), money("SUSU", "수수료계"),
                       money("SUVT", "수수료부가세"), money("CNT", "CNT")});
    View1->setTitle(QStringLiteral("전파 수수료 현황"));
    outer->addWidget(View1, 1);

    APop = new QMenu(this);
    Pop_init = APop->addAction(QStringLiteral("Grid초기화"));
    Pop_excel = APop->addAction(QStringLiteral("ExcelDown"));
    View1->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table reports the position in its viewport's coordinates, so the viewport must map it to
    // the screen or the menu opens beside the pointer.
    connect(View1->tableView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { APop->popup(View1->tableView()->viewport()->mapToGlobal(pos)); });
    connect(Pop_init, &QAction::triggered, this, [this] { TPublicFUNC::GridInitReset(this, {View1}); });
    connect(Pop_excel, &QAction::triggered, this, &TME212F::Pop_excelClick);
    connect(ExecBtn, &QPushButton::clicked, this, &TME212F::ExecBtnClick);
    connect(SearchBtn, &QPushButton::clicked, this, [this] {
        // Empty boxes take the login date here, whereas focus puts in today's date. The cuts
        // expect one separator after a four-digit year: 2024-03-15 gives 2024 and 03.
        const QString login = PublicVar().SessionLoginDate;
        if (ac_year->currentText().trimmed().isEmpty())
            ac_year->setEditText(login.left(4));
        if (ac_mnth->currentText().trimmed().isEmpty())
            ac_mnth->setEditText(login.mid(5, 2));
        ResultSearch();
    });
    // Both the box and its line edit are watched, because in an editable box the line edit can
    // receive the focus event itself.
    for (QComboBox *c : {ac_year, ac_mnth}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    Keys::lists({ac_year, ac_mnth});
    Keys::chain({ac_year, ac_mnth}, ExecBtn);
    // Comes after setColumns, so the stored layout meets columns that exist.
    TPublicFUNC::LoadGridLayouts(this, {View1});
}

// The view is still alive here: Qt deletes child widgets in the base destructor, which runs after
// this body.
TME212F::~TME212F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

// Fills an empty year or month as the focus arrives. The event is not consumed but passed on to
// the base, so normal focus handling still takes place.
bool TME212F::eventFilter(QObject *watched, QEvent *event)
{
    auto *c = qobject_cast<QComboBox *>(watched);
    // When the line edit is the watched object the cast fails, and its parent is the box.
    if (!c && watched->parent())
        c = qobject_cast<QComboBox *>(watched->parent());
    if (c && (c == ac_year || c == ac_mnth)) {
        if (event->type() == QEvent::FocusIn && c->currentText().isEmpty()) {
            const QDate today = QDate::currentDate();
            c->setEditText(c == ac_year ? QString::number(today.year())
                                        : QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

// The outcome decides what follows. A refusal shows its message and moves the focus to the year if
// the result names that box; a finished run searches, so the grid shows the new figures; a read
// error stops here and leaves the grid as it was.
void TME212F::ExecBtnClick()
{
    // The run rewrites a month of broadcast rows: the save right on this screen.
    if (!MediaRecord::screenRight(className(), 1))
        return;
    const QString year = ac_year->currentText().trimmed(), month = ac_mnth->currentText().trimmed();
    TWriteResult r;
    try {
        r = Broadcast::runCommission(year, month, [](const QString &q) { return TfrmRs::Question(q); });
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message); // a read of the refusals failed; nothing was written
        return;
    }
    if (r.outcome == TWriteOutcome::Refused) {
        TfrmRs::Info(r.message);
        if (r.focus == QLatin1String("ac_year"))
            ac_year->setFocus();
    }
    if (r.done())
        ResultSearch();
}

void TME212F::ResultSearch()
{
    // The rows of the last search go first, as the read begins.
    m_open = false;
    // A period that cannot be read gives an empty key. The view then gets the refusal and no query
    // runs.
    const QString yymm = TypedPeriod::keyOf(ac_year->currentText(), ac_mnth->currentText());
    if (yymm.isEmpty()) {
        TGridView::refuse({View1}, {TypedPeriod::refusal()});
        return;
    }
    // m_open was cleared at the start and takes the search's own result, so neither a refused
    // period nor a failed read leaves the Excel download open.
    m_open = TGridView::search({View1}, [&] {
        QSqlQuery q = Broadcast::resultRows(yymm);
        View1->loadQuery(q);
        View1->requireExactSums();
    });
}

void TME212F::Pop_excelClick()
{
    if (m_open)
        TPublicFUNC::Excel_GridDown(View1, QStringLiteral("전파 수수료 현황"), QString());
    else
        TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
}

// Codes other than BTNREFRESH are ignored, and the parameter list is not read.
void TME212F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
}
