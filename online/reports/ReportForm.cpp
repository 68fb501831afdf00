/*
 * Supplies the parts a report screen is put together from: the period, team, person and
 * counterpart boxes, the grid, and the steps for searching, printing and exporting. A derived
 * constructor calls the add methods first and finishSetup() last, because that one uses the boxes,
 * button and grid they made. A search passes through readPeriod(), which drops the old result
 * before the screen's own code fills m_table and sets m_open. Printing and export test m_open, and
 * the answers of look-up forms come back through receiveShared().
 */
#include "online/reports/ReportForm.h"

#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/OnlineUi.h"
#include "online/reports/ReportUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace OnlineUi;

namespace {

const QString kNoSearchPrint = QStringLiteral("먼저 조회를 한신 후 Click해 주세요.!!");
const QString kNoSearchExcel = QStringLiteral("먼저 조회를 해 주세요.");
const QString kBadStart = QStringLiteral("시작년월이 맞지 않습니다.");
const QString kBadEnd = QStringLiteral("종료년월이 맞지 않습니다.");
const QString kNoTeam = QStringLiteral("팀코드가 없습니다.");

} // namespace

TReportForm::TReportForm(TYearEntry yearEntry, QWidget *parent) : TMsgForm(parent), m_yearEntry(yearEntry) {}

// No years are added here: eventFilter() fills a year box when it gets the focus, in the way
// m_yearEntry selects.
void TReportForm::addPeriod(QBoxLayout *bar, const QString &caption, QWidget *labelParent)
{
    ac_styy = combo(this, "ac_styy", {});
    ac_stmm = combo(this, "ac_stmm", {});
    ac_enyy = combo(this, "ac_enyy", {});
    ac_enmm = combo(this, "ac_enmm", {});
    PeriodBoxes::limit(ac_styy, ac_stmm);
    PeriodBoxes::limit(ac_enyy, ac_enmm);
    for (QComboBox *y : {ac_styy, ac_enyy}) {
        y->setMaximumWidth(80);
    }
    for (QComboBox *m : {ac_stmm, ac_enmm}) {
        m->addItems({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"});
        // Adding items to an empty combo box selects the first one, which would preset "01"; -1
        // leaves the month blank.
        m->setCurrentIndex(-1);
        m->setMaximumWidth(60);
    }
    for (QComboBox *c : {ac_styy, ac_stmm, ac_enyy, ac_enmm})
        c->installEventFilter(this);
    bar->addWidget(new QLabel(caption, labelParent));
    bar->addWidget(ac_styy);
    bar->addWidget(ac_stmm);
    bar->addWidget(new QLabel(QStringLiteral("~"), labelParent));
    bar->addWidget(ac_enyy);
    bar->addWidget(ac_enmm);
}

void TReportForm::addTeamPerson(QBoxLayout *bar, bool clearUnknownTeam)
{
    ac_tmcd = edit(this, "ac_tmcd", 4);
    ac_tmnm = edit(this, "ac_tmnm");
    ac_bncd = edit(this, "ac_bncd");
    ac_aenm = edit(this, "ac_aenm");
    ac_aesb = edit(this, "ac_aesb", 6);
    bar->addWidget(new QLabel(QStringLiteral("부서"), this));
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tmcd, ac_tmnm, ac_bncd})
        bar->addWidget(w);
    bar->addWidget(new QLabel(QStringLiteral("담당자"), this));
    bar->addWidget(ac_aenm);
    bar->addWidget(ac_aesb);
    onEnter(ac_tmcd, [this, clearUnknownTeam] { teamLookup(clearUnknownTeam); });
    // CB1 is looked at when Enter is pressed, not now, so a screen may create it after this call
    // or have none.
    onEnter(ac_aenm, [this] {
        if (personLookup(true) && CB1)
            CB1->setFocus();
    });
    // A changed code no longer belongs to the name and division beside it, so both are emptied.
    // setText() fires this too: code that fills all three boxes must set ac_tmcd first.
    connect(ac_tmcd, &QLineEdit::textChanged, this, [this] {
        ac_tmnm->clear();
        ac_bncd->clear();
    });
    connect(ac_aenm, &QLineEdit::textChanged, this, [this] { ac_aesb->clear(); });
    ac_aenm->installEventFilter(this);
}

void TReportForm::addKeyBox(QBoxLayout *bar, const QString &codeName, const QString &nameName, const QString &caption,
                            std::function<void()> enter)
{
    keyCode = edit(this, codeName, 5);
    keyName = edit(this, nameName);
    bar->addWidget(new QLabel(caption, this));
    bar->addWidget(keyCode);
    bar->addWidget(keyName);
    onEnter(keyCode, std::move(enter));
}

QPushButton *TReportForm::addSearchButton(QWidget *parent)
{
    searchBTN = new QPushButton(QStringLiteral("조회"), parent);
    searchBTN->setObjectName("searchBTN");
    return searchBTN;
}

void TReportForm::addGrid(QBoxLayout *outer, const LevelReport::TLayout &layout, const QString &title)
{
    View1 = new TGridView(this);
    View1->setObjectName("View1");
    View1->setColumns(LevelReport::gridColumns(layout));
    View1->setTitle(title);
    outer->addWidget(View1, 1);
}

void TReportForm::finishSetup(const QString &layoutStamp)
{
    connect(searchBTN, &QPushButton::clicked, this, [this] { read([this] { searchBTNClick(); }); });
    m_layoutStamp = layoutStamp;
    // Runs from the event loop, after the constructors have returned, so className() is asked of
    // the complete object. The name is kept in m_layoutOwner for saveLayout(), which a derived
    // destructor calls.
    QTimer::singleShot(0, this, [this] {
        m_layoutOwner = className();
        TPublicFUNC::LoadGridLayouts(m_layoutOwner, this, {View1}, m_layoutStamp);
    });
    TPublicFUNC::AddGridInitMenu(this, {View1}, layoutStamp);
    ac_styy->setFocus();
}

void TReportForm::saveLayout()
{
    // The owner stays empty until the deferred load has run. A form closed before that saves
    // nothing and so cannot overwrite the stored layout with the default one.
    if (!m_layoutOwner.isEmpty())
        TPublicFUNC::SaveGridLayouts(m_layoutOwner, this, {View1}, m_layoutStamp);
}

// Fills the period boxes on focus-in and prepares the person box for name entry. The event is then
// passed on to the base class, so the box still handles its own focus.
bool TReportForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == ac_styy || watched == ac_enyy) {
            auto *c = static_cast<QComboBox *>(watched);
            switch (m_yearEntry) {
            case TYearEntry::Refill:
                ReportUi::periodEntered(c, true);
                break;
            case TYearEntry::RefillUnselected: {
                // Read before clear() wipes it, then put back once the years are reloaded: "2023"
                // is set again, while an empty box gets the current year.
                const QString text = c->currentText();
                c->clear();
                c->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
                c->setCurrentIndex(-1);
                c->setCurrentText(text.isEmpty() ? QString::number(QDate::currentDate().year()) : text);
                break;
            }
            // A box that already shows a year is left alone, and the list is loaded only if it has
            // no entries yet, so returning to the box adds no duplicates.
            case TYearEntry::FillWhenEmpty:
                if (c->currentText().isEmpty()) {
                    if (c->count() == 0)
                        c->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
                    c->setCurrentText(QString::number(QDate::currentDate().year()));
                }
                break;
            }
        } else if (watched == ac_stmm || watched == ac_enmm) {
            ReportUi::periodEntered(static_cast<QComboBox *>(watched), false);
        } else if (watched == ac_aenm) {
            THelp::HangulOnEnter(ac_aenm);
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

// Reads the period boxes into start and end, as month keys or, with dates set, as the first day of
// the first month and the last day of the last. Both stay empty when the period is refused. They
// are also empty when true is returned for an optional period left incomplete, so the caller must
// take empty bounds as no period.
bool TReportForm::readPeriod(bool dates, QString *start, QString *end, bool focus, bool required)
{
    start->clear();
    end->clear();
    // A search begins here, refused or not: what was shown goes first, so nothing shown,
    // printed or exported belongs to boxes that now say something else.
    m_open = false;
    m_table = {};
    m_period.reset();
    View1->clear();
    const auto from = TypedPeriod::read(ac_styy->currentText(), ac_stmm->currentText());
    const auto to = TypedPeriod::read(ac_enyy->currentText(), ac_enmm->currentText());
    // Without a required period a bound left incomplete (a box empty) means no period; a box
    // that holds a text which is no year or no month ("13", "20x4") is refused, never dropped
    // into a search of every row.
    auto typedWrong = [](const QComboBox *y, const QComboBox *m) {
        const QString year = y->currentText().trimmed(), month = m->currentText().trimmed();
        return (!year.isEmpty() && !TypedPeriod::readYear(year)) || (!month.isEmpty() && !TypedPeriod::readMonth(month));
    };
    // With an optional period, 2024 with an empty month is just incomplete, while 2024 with "13"
    // is wrong and refused. If both ends are wrong, the start is the one reported.
    const bool badStart = !from && typedWrong(ac_styy, ac_stmm), badEnd = !to && typedWrong(ac_enyy, ac_enmm);
    if (!required && (badStart || badEnd))
        return TGridView::refuse({View1}, {badStart ? kBadStart : kBadEnd, false, focus ? (badStart ? ac_styy : ac_enyy) : nullptr});
    if ((!from || !to) && required)
        return TGridView::refuse({View1}, {from ? kBadEnd : kBadStart, false, focus ? (from ? ac_enyy : ac_styy) : nullptr});
    // Reached only with an optional period. One complete end is not enough: 2024 and 01 with an
    // empty end gives no period at all, not an open-ended one.
    if (!from || !to)
        return true;
    // Kept for periodSubtitle(), so a printout names the period that was searched even if the
    // boxes have changed since.
    m_period = TypedPeriod::TPeriod{*from, *to};
    *start = dates ? TypedPeriod::firstDay(*from) : TypedPeriod::key(*from);
    *end = dates ? TypedPeriod::lastDay(*to) : TypedPeriod::key(*to);
    return true;
}

// An empty code opens the team look-up, whose choice arrives as "VTMCD1" in receiveShared(). A
// typed code is resolved here, and the focus moves on to the person once the code box is filled.
void TReportForm::teamLookup(bool clearUnknown)
{
    const QString code = ac_tmcd->text().trimmed();
    if (code.isEmpty()) {
        openPopup(QStringLiteral("TSRtmcdF"),
                  [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 1, ac_bncd->text().trimmed()); });
    } else {
        TPublicFUNC::Get_tmcd_tmnm(ac_bncd->text().trimmed(), code);
        const TPublicVar &v = PublicVar();
        const QString tmcd = v.TeamRet[2], tmnm = v.TeamRet[1], bncd = v.TeamRet[3];
        // The flag also changes what counts as unknown. A result with a division but no team name
        // is accepted when clearUnknown is set and refused when it is not.
        if (clearUnknown ? tmnm.isEmpty() && bncd.isEmpty() : tmnm.isEmpty()) {
            if (clearUnknown)
                ac_tmcd->clear();
            TfrmRs::Warning(kNoTeam);
            ac_tmcd->setFocus();
            return;
        }
        // The code goes in first, because its textChanged handler empties the name and division
        // boxes set after it.
        ac_tmcd->setText(tmcd);
        ac_tmnm->setText(tmnm);
        ac_bncd->setText(bncd);
    }
    if (!ac_tmcd->text().isEmpty())
        ac_aenm->setFocus();
}

// Tells whether the name box holds a text afterwards, not whether a person was found: an unmatched
// name still gives true, with the number left empty. needsNumber only stops a single match without
// an employee number from being filled in.
bool TReportForm::personLookup(bool needsNumber)
{
    const QString name = ac_aenm->text().trimmed();
    if (name.isEmpty()) {
        openPopup(QStringLiteral("TSRnameF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, QString()); });
    } else {
        TPublicFUNC::Get_sanm(name, className(), 0);
        const TPublicVar &v = PublicVar();
        // One match fills the person; several are answered by the look-up ("VSANM0"); none
        // leaves the employee number empty, so no person filter applies.
        if (v.SanmCount == 1 && (!needsNumber || !v.EmpRet[1].isEmpty()) && ac_aesb->text().isEmpty()) {
            const QString sabn = v.EmpRet[1];
            // The name is set before the number, since changing ac_aenm clears ac_aesb.
            ac_aenm->setText(v.EmpRet[2]);
            ac_aesb->setText(sabn);
        }
    }
    return !ac_aenm->text().isEmpty();
}

// Shows the wait cursor for the life of the object, so it is restored on an early return or an
// exception too. Override cursors stack, so waits may be nested.
TReportForm::TWait::TWait() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
TReportForm::TWait::~TWait() { QGuiApplication::restoreOverrideCursor(); }

QString TReportForm::periodSubtitle() const
{
    if (!m_period)
        return {};
    // Each key is cut into year and month: "202403" gives "2024" and "03".
    const QString from = TypedPeriod::key(m_period->from), to = TypedPeriod::key(m_period->to);
    return LevelReport::periodSubtitle(from.left(4), from.mid(4), to.left(4), to.mid(4));
}

// Adds what the printouts share, the logo and the rows, and then prepares the report. The data set
// is built from m_table, so the paper carries the rows of the last search; it must be set before
// prepare().
bool TReportForm::finishReport(TReport &rep, const LevelReport::TLayout &layout)
{
    const QString logo = PublicVar().LogoFile;
    if (TPictureView *pic = rep.findPicture(QStringLiteral("FR_logo")); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    rep.setDataSet(QStringLiteral("FRDSTR"), LevelReport::dataSet(m_table, layout));
    return rep.prepare();
}

// A screen that prints has to override this; with this version PrintReport() ends in its error
// message.
bool TReportForm::prepareReport(TReport &) { return false; }

void TReportForm::PrintReport()
{
    // m_open tells that a search was completed, not that it found rows, so an empty result can
    // still be printed.
    if (!m_open) {
        TfrmRs::Info(kNoSearchPrint);
        return;
    }
    View1->beginUpdate();
    TReport rep;
    const bool ok = prepareReport(rep);
    View1->endUpdate();
    if (View1->recordCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
    if (!ok) {
        TfrmRs::Error(rep.lastError());
        return;
    }
    rep.showPreview(this);
}

bool TReportForm::excelReady()
{
    if (!m_open)
        TfrmRs::Info(kNoSearchExcel);
    return m_open;
}

void TReportForm::offerButtons(const QList<int> &buttons) { ReportUi::offerButtons(this, buttons); }

// Handles the look-up answers and "CANCEL", and returns true when the code was used. An answer for
// boxes this screen does not have gives false, so the caller can go on to receiveList().
bool TReportForm::receiveShared(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VTMCD1") && ac_tmcd) {
        ac_tmcd->setText(params.Values(QStringLiteral("TMCD")));
        ac_tmnm->setText(params.Values(QStringLiteral("TMNM")));
        ac_bncd->setText(params.Values(QStringLiteral("BNCD")));
    } else if (code == QLatin1String("VSANM0") && ac_aenm) {
        ac_aenm->setText(params.Values(QStringLiteral("SANM")));
        ac_aesb->setText(params.Values(QStringLiteral("SABN")));
    } else if (code == QLatin1String("VCLCD0") && keyCode) {
        keyCode->setText(params.Values(QStringLiteral("CLCD")));
        keyName->setText(params.Values(QStringLiteral("CLNM")));
    } else if (code == QLatin1String("CANCEL")) {
        TPublicFUNC::FormClear(className(), 0);
        // The rows go together with the boxes, and with m_open false both printing and export ask
        // for a new search.
        View1->clear();
        m_table = {};
        m_open = false;
    } else {
        return false;
    }
    return true;
}

// Handles the toolbar codes and returns false for one it does not know. "EXCEL" without a search
// still counts as handled: excelReady() has shown its message by then.
bool TReportForm::receiveList(const QString &code, const QString &excelTitle)
{
    if (code == QLatin1String("BTNREFRESH")) {
        offerButtons({2, 4, 5});
    } else if (code == QLatin1String("PRINT")) {
        read([this] { PrintReport(); });
    } else if (code == QLatin1String("EXCEL")) {
        if (excelReady())
            TPublicFUNC::Excel_GridDown(View1, excelTitle, QStringLiteral("No"));
    } else {
        return false;
    }
    return true;
}
