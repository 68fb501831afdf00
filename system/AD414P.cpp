/*
 * Closes or reopens one month of one business area through the MonthClose functions and lists an
 * area's months for a year in a grid. The three combo boxes hold the selection: the grid reload
 * reads the area and the year, the buttons also read the month, and a click on a grid row writes
 * that row's values back into the boxes. Both buttons go through lockMonth, which turns the typed
 * year and month into one key or stops with a message. After a successful write the grid is read
 * again.
 */
#include "system/AD414P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFuncDate.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/TypedPeriod.h"
#include "core/entry/PeriodBoxes.h"
#include "system/MonthClose.h"
#include "system/SystemUi.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD414F);

namespace {
// Takes the first four characters, so the session's login date has to begin with a four-digit
// year. This year fills the box at start and stands in for an empty box in ReloadGrid, while
// eventFilter uses the clock's year instead.
QString loginYear() { return PublicVar().SessionLoginDate.left(4); }
} // namespace

TAD414F::TAD414F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("Database 마감(AD414F)"));
    auto *root = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("처리조건"), this);
    auto *bar = new QHBoxLayout(group);

    ac_kubn = new QComboBox(group);
    ac_kubn->setObjectName(QStringLiteral("ac_kubn"));
    ac_kubn->addItems(MonthClose::kindEntries());
    // Filling an empty combo box selects its first entry. Index -1 takes that back, so the user
    // has to pick the area himself.
    ac_kubn->setCurrentIndex(-1);
    ac_kubn->setMaxVisibleItems(30);
    ac_kubn->setMinimumWidth(150);
    ac_year = new QComboBox(group);
    ac_year->setObjectName(QStringLiteral("ac_year"));
    ac_year->setEditable(true);
    PeriodBoxes::limit(ac_year, nullptr);
    ac_year->setEditText(loginYear());
    ac_year->installEventFilter(this);
    // The line edit inside an editable combo box is an object of its own, so a filter on the combo
    // box alone would miss the events sent to it.
    ac_year->lineEdit()->installEventFilter(this);
    ac_mnth = new QComboBox(group);
    ac_mnth->setObjectName(QStringLiteral("ac_mnth"));
    ac_mnth->setEditable(true);
    PeriodBoxes::limit(nullptr, ac_mnth);
    for (int m = 1; m <= 12; ++m)
        ac_mnth->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // The first item added to the empty box became its text ("01"), so the text is emptied again
    // and no month is preset.
    ac_mnth->setEditText(QString());
    LockBtn = new QPushButton(QStringLiteral("마감"), group);
    UnlockBtn = new QPushButton(QStringLiteral("해제"), group);
    CloseBtn = new QPushButton(QStringLiteral("종료"), group);
    bar->addWidget(new QLabel(QStringLiteral("구분"), group));
    bar->addWidget(ac_kubn);
    bar->addWidget(new QLabel(QStringLiteral("년"), group));
    bar->addWidget(ac_year);
    bar->addWidget(new QLabel(QStringLiteral("월"), group));
    bar->addWidget(ac_mnth);
    bar->addWidget(LockBtn);
    bar->addWidget(UnlockBtn);
    bar->addWidget(CloseBtn);
    bar->addWidget(SystemUi::helpButton(group, this, QStringLiteral("AD414F")));
    root->addWidget(group);

    View1 = new TGridView(this);
    auto centred = [](TGridColumn c) {
        c.alignment = Qt::AlignCenter;
        return c;
    };
    // The order of these six columns has to match the order in which ReloadGrid builds its rows.
    View1->setColumns({TGridColumn::hidden(QStringLiteral("KEY")),
                       centred(TGridColumn::text(QStringLiteral("KUBN"), QStringLiteral("구분"), 40)),
                       TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("구분명"), 200),
                       centred(TGridColumn::text(QStringLiteral("YEAR"), QStringLiteral("년"), 60)),
                       centred(TGridColumn::text(QStringLiteral("MNTH"), QStringLiteral("월"), 35)),
                       centred(TGridColumn::text(QStringLiteral("LOCK"), QStringLiteral("상태"), 60))});
    root->addWidget(View1, 1);
    resize(600, 420);

    connect(LockBtn, &QPushButton::clicked, this, &TAD414F::LockBtnClick);
    connect(UnlockBtn, &QPushButton::clicked, this, &TAD414F::UnlockBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    // Closing either drop-down with a choice reloads the grid.
    connect(ac_kubn, &QComboBox::activated, this, &TAD414F::ReloadGrid);
    // The activated signal comes only from a user's choice, so View1CellClick can set the boxes
    // without reloading the grid. The month box is not connected because the grid is read by area
    // and year alone.
    connect(ac_year, &QComboBox::activated, this, &TAD414F::ReloadGrid);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
}

bool TAD414F::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == ac_year || watched == ac_year->lineEdit())) {
        // Entering the year box: the clock's year when empty, and the list of years around it.
        if (ac_year->currentText().trimmed().isEmpty())
            ac_year->setEditText(QString::number(QDate::currentDate().year()));
        // The list is filled once, at the first focus. Adding items to the empty box would replace
        // the typed year with the first item, so the text is kept and put back.
        if (ac_year->count() == 0) {
            const QString text = ac_year->currentText();
            ac_year->addItems(TPublicFUNC_Date::Get_First_year(5).split(QLatin1Char('\r')));
            ac_year->setEditText(text);
        }
    }
    // The event is passed on, so the box still gets its normal focus handling.
    return TMsgForm::eventFilter(watched, event);
}

void TAD414F::ReloadGrid()
{
    SystemUi::guardedRead({View1}, [this] {
        const QString kubn = MonthClose::entryCode(ac_kubn->currentText());
        QString year = ac_year->currentText().trimmed();
        if (year.isEmpty())
            year = loginYear();
        std::vector<TGridRow> rows;
        for (const MonthClose::TRow &r : MonthClose::rows(kubn, year))
            rows.push_back({r.key, r.kubn, r.kunm, r.year, r.month, r.lock});
        // The rows are collected completely before the grid gets them, so an exception during the
        // read never reaches setRows.
        View1->setRows(std::move(rows));
    });
}

void TAD414F::View1CellClick(int record)
{
    if (record < 0)
        return;
    const QString kubn = View1->value(record, QStringLiteral("KUBN")).toString();
    // Rebuilds the entry text as code, colon and name, which has to equal a combo box entry
    // exactly. If none matches, the area box keeps its choice.
    const int idx = ac_kubn->findText(kubn + QLatin1Char(':') + View1->value(record, QStringLiteral("KUNM")).toString());
    if (idx >= 0)
        ac_kubn->setCurrentIndex(idx);
    ac_year->setEditText(View1->value(record, QStringLiteral("YEAR")).toString());
    ac_mnth->setEditText(View1->value(record, QStringLiteral("MNTH")).toString());
}

bool TAD414F::lockMonth(const QString &noYear, const QString &noMonth, QString *yymm)
{
    // The boxes read as numbers: "3" is March ("201603"); a year that is not four digits or a
    // month outside 01 to 12 is no month to close or reopen, and nothing is written.
    const QString year = ac_year->currentText().trimmed();
    // The year is tested with a month that is sure to be valid, so a failure here can only come
    // from the year and the message and focus go to the right box.
    if (!TypedPeriod::read(year, QStringLiteral("01"))) {
        TfrmRs::Info(noYear);
        ac_year->setFocus();
        return false;
    }
    const auto month = TypedPeriod::read(year, ac_mnth->currentText());
    if (!month) {
        TfrmRs::Info(noMonth);
        ac_mnth->setFocus();
        return false;
    }
    *yymm = TypedPeriod::key(*month);
    // For "2016" and "3" the key is "201603", and its part from position 4, "03", goes back into
    // the box. The user then sees the month that will be written.
    ac_mnth->setEditText(yymm->mid(4));
    return true;
}

void TAD414F::LockBtnClick()
{
    const QString entry = ac_kubn->currentText();
    const QString kubn = MonthClose::entryCode(entry);
    // Without an area there is nothing to close, so this is checked before the year and the month
    // are read.
    if (kubn.isEmpty()) {
        TfrmRs::Info(QStringLiteral("구분값이 없습니다. 선택해 주세요.!!"));
        ac_kubn->setFocus();
        return;
    }
    QString yymm;
    if (!lockMonth(QStringLiteral("연도가 없습니다. 기록해 주세요.!!"), QStringLiteral("월이 없습니다. 기록해 주세요.!!"), &yymm))
        return;
    if (MonthClose::closeMonth(kubn, MonthClose::entryName(entry), yymm))
        ReloadGrid();
}

void TAD414F::UnlockBtnClick()
{
    QString yymm;
    if (!lockMonth(QStringLiteral("연도가 없습니다. 입력해 주세요.!!"), QStringLiteral("월이 없습니다. 입력해 주세요.!!"), &yymm))
        return;
    // Only a real reopening changes the list. NotClosed tells the user that the month was not
    // locked, and Failed leaves the grid as it is with no further message from this form.
    switch (MonthClose::reopenMonth(MonthClose::entryCode(ac_kubn->currentText()), yymm)) {
    case MonthClose::TReopen::Reopened:
        ReloadGrid();
        break;
    case MonthClose::TReopen::NotClosed:
        TfrmRs::Info(MonthClose::msgNotLocked());
        break;
    case MonthClose::TReopen::Failed:
        break;
    }
}
