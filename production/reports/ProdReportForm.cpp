/*
 * Gives the production report screens their common body: a row of search boxes over a grid, with
 * search, print and Excel. A screen adds its boxes through the add functions and ends its setup
 * with finishSetup, which adds the search button and loads the grid layouts. runSearch then calls
 * the screen's ProBTNClick, which reads the boxes and hands its result to showTable, showQuery or
 * showRecords, or stops in refuseSearch. These set m_open, m_failed and m_refused, which
 * PrintReport and ExcelDown test later. Look-up popups and the toolbar answer through ReceiveMsg,
 * which fills the registered box pairs.
 */
#include "production/reports/ProdReportForm.h"

#include "core/Db.h"
#include "core/page/FlowRow.h"
#include "core/Help.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/ReportLogo.h"
#include "core/report/Report.h"
#include "master/StaffUi.h"
#include "production/PrintCommon.h"
#include "production/reports/ProdMeasures.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QSqlQuery>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

const QString kNoRowsPrint = QStringLiteral("출력 할 자료가 존재하지 않습니다.");
const QString kNoExcelRows = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
const QString kFailed = QStringLiteral("처리실패.\r\r");

// A search or printout's database error becomes the system's message; the screen goes on.
void guarded(const std::function<void()> &fn)
{
    // Only TDbError is turned into a message; other exceptions pass on to the caller. Nothing is
    // undone, so fn should read from the database before it changes boxes. A return inside fn ends
    // fn alone, not the function around the guarded call.
    try {
        fn();
    } catch (const TDbError &e) {
        TfrmRs::Error(kFailed + e.message);
    }
}

} // namespace

namespace ProdReport {

TDesc listDesc(const QString &caption, const QString &reportName, const QString &excelTitle, const QString &noSearchMessage)
{
    TDesc d;
    d.caption = caption;
    // 4 is the print button and 5 the Excel button, the same numbers ReceiveMsg passes to
    // allowed().
    d.buttons = {4, 5};
    d.reportName = reportName;
    d.noSearchMessage = noSearchMessage;
    // PrintReport tests the rows before it tests for a search, so over an empty grid the user
    // reads the no-rows text and not noSearchMessage.
    d.printNeedsRows = true;
    d.excelTitle = excelTitle;
    d.excelWhen = TExcelWhen::HasRows;
    d.excelRefusal = kNoExcelRows;
    return d;
}

// The alias and format are plain Latin-1, while name and caption are decoded as UTF-8 because they
// may hold Korean. A null format leaves the default of TOutput in place.
LevelReport::TOutput output(const char *alias, const char *name, const char *caption, int width, const char *format, bool footer)
{
    LevelReport::TOutput o;
    o.alias = QString::fromLatin1(alias);
    o.name = QString::fromUtf8(name);
    o.caption = QString::fromUtf8(caption);
    o.width = width;
    o.footer = footer;
    if (format)
        o.format = QString::fromLatin1(format);
    return o;
}

} // namespace ProdReport

TProdReportForm::TProdReportForm(const ProdReport::TDesc &desc, QWidget *parent) : TMsgForm(parent), m_desc(desc)
{
    setWindowTitle(desc.caption);
    auto *outer = new QVBoxLayout(this);
    m_bar = new TFlowRow;
    outer->addLayout(m_bar);
    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns(LevelReport::gridColumns(desc.layout));
    View1->setTitle(desc.excelTitle);
    outer->addWidget(View1, 1);
    // m_layoutViews are the grids whose layouts are loaded, saved and emptied by clearSearch;
    // m_resetViews are those offered the layout reset menu. View1 starts in both.
    m_layoutViews = m_resetViews = {View1};
}

// The two boxes exclude each other, but both may be off, which the caller has to read as no
// restriction to either side.
void TProdReportForm::addPtBoxes(QCheckBox **pt, QCheckBox **ptNot)
{
    auto *only = new QCheckBox(QStringLiteral("P/T 한정"), this);
    auto *not_ = new QCheckBox(QStringLiteral("P/T 제외"), this);
    only->setObjectName(QStringLiteral("CB_pt"));
    not_->setObjectName(QStringLiteral("CB_ptNot"));
    for (QCheckBox *cb : {only, not_}) {
        cb->installEventFilter(this);
        m_bar->addWidget(cb);
    }
    // Unticking the other box fires its toggled signal with false, which does nothing, so the two
    // handlers cannot call each other in a loop.
    connect(only, &QCheckBox::toggled, this, [not_](bool on) {
        if (on)
            not_->setChecked(false);
    });
    connect(not_, &QCheckBox::toggled, this, [only](bool on) {
        if (on)
            only->setChecked(false);
    });
    *pt = only;
    *ptNot = not_;
}

void TProdReportForm::addCopyBoxes(QCheckBox **cb1, QCheckBox **cb2)
{
    auto *one = new QCheckBox(QStringLiteral("1장"), this);
    auto *two = new QCheckBox(QStringLiteral("2장"), this);
    one->setObjectName(QStringLiteral("CB1"));
    two->setObjectName(QStringLiteral("CB2"));
    // Ticked before the handlers are connected, so the starting state of two copies triggers
    // neither of them.
    two->setChecked(true);
    connect(one, &QCheckBox::toggled, this, [two](bool on) {
        if (on)
            two->setChecked(false);
    });
    connect(two, &QCheckBox::toggled, this, [one](bool on) {
        if (on)
            one->setChecked(false);
    });
    for (QCheckBox *cb : {one, two}) {
        Keys::tick(cb, {}, {});
        m_bar->addWidget(cb);
    }
    m_twoCopies = two;
    *cb1 = one;
    *cb2 = two;
}

// Gives 1 on a screen without copy boxes, and also when the user has unticked both, since only a
// ticked "2장" counts.
int TProdReportForm::copies() const { return m_twoCopies && m_twoCopies->isChecked() ? 2 : 1; }

// Call this before finishSetup: a view added later misses the loading of its stored layout, though
// the destructor would still save it.
void TProdReportForm::addView(TGridView *view, bool resets)
{
    m_layoutViews << view;
    if (resets)
        m_resetViews << view;
}

// Saves only when finishSetup has loaded the layouts, so a form whose setup broke off cannot
// replace the stored ones with defaults. View1 still exists here, because Qt deletes child widgets
// in the base destructor, after this body.
TProdReportForm::~TProdReportForm()
{
    if (m_layoutOwned)
        TPublicFUNC::SaveGridLayouts(this, m_layoutViews, m_desc.layoutStamp);
}

QLabel *TProdReportForm::addLabel(const QString &caption)
{
    auto *l = new QLabel(caption, this);
    m_bar->addWidget(l);
    return l;
}

QComboBox *TProdReportForm::addYear(const char *name)
{
    QComboBox *c = ProductionBoxes::comboBox(this, name, 4, 70, this);
    Keys::list(c);
    // eventFilter hands m_years to FillOnFocus, so a year box left out of this list would not be
    // known there as one.
    m_years << c;
    m_bar->addWidget(c);
    return c;
}

QComboBox *TProdReportForm::addMonth(const char *name)
{
    QComboBox *c = ProductionBoxes::comboBox(this, name, 2, 50, this);
    Keys::list(c);
    m_months << c;
    m_bar->addWidget(c);
    return c;
}

// Sets the four period boxes that typedBounds, period and periodSpan read without a null test, so
// one of the two addPeriod functions has to run before any of those.
QLabel *TProdReportForm::addPeriod(const QString &caption)
{
    QLabel *label = addLabel(caption);
    ac_year = addYear("ac_year");
    ac_mnth = addMonth("ac_mnth");
    addLabel(QStringLiteral("~"));
    ac_year2 = addYear("ac_year2");
    ac_mnth2 = addMonth("ac_mnth2");
    return label;
}

void TProdReportForm::addPeriod(const QString &caption, const char *firstYear, const char *firstMonth, const char *lastYear,
                                const char *lastMonth)
{
    addLabel(caption);
    ac_year = addYear(firstYear);
    ac_mnth = addMonth(firstMonth);
    addLabel(QStringLiteral("~"));
    ac_year2 = addYear(lastYear);
    ac_mnth2 = addMonth(lastMonth);
}

TCheckComboBox *TProdReportForm::addTypeCheck(const char *name)
{
    TCheckComboBox *c = addTypeList(name);
    // These screens start from every type: "전체" ticked, the types greyed until it is unticked.
    c->setChecked(0, true);
    // Index 0 is "전체", which addTypeList puts first, so the greying starts at 1. With that item
    // alone ticked, typeText() gives "T".
    for (int i = 1; i < c->count(); ++i)
        c->setItemEnabled(i, false);
    return c;
}

// Looks up the ticked positions in m_typeCodes, which runs parallel to the items of the list. Two
// ticked types give a text such as "A,C"; "선택" means that nothing is ticked or that the screen has
// no type list, and typeDefault relies on that word.
QString TProdReportForm::typeText() const
{
    QStringList ticked;
    for (int i = 0; m_typeList && i < m_typeList->count(); ++i)
        if (m_typeList->isChecked(i))
            ticked << m_typeCodes.value(i);
    return ticked.isEmpty() ? QStringLiteral("선택") : ticked.join(QLatin1Char(','));
}

QString TProdReportForm::typeNames() const
{
    QStringList ticked;
    for (int i = 0; m_typeList && i < m_typeList->count(); ++i)
        if (m_typeList->isChecked(i))
            ticked << m_typeList->itemText(i);
    return ticked.join(QLatin1Char(','));
}

// Rewrites the box itself, so the screen shows the basis really used and the caller gets one of
// exactly two texts. An empty box or a typed "abc" becomes "청구월".
QString TProdReportForm::placingMonth(QComboBox *basis)
{
    if (basis->currentText() != QStringLiteral("정산월"))
        basis->setCurrentText(QStringLiteral("청구월"));
    return basis->currentText();
}

// Makes a search with nothing ticked mean every type. Ticks the user has made are kept, as
// typeText() then differs from "선택".
void TProdReportForm::typeDefault()
{
    if (!m_typeList || typeText() != QStringLiteral("선택"))
        return;
    // The same step as ticking "전체" by hand: the types are unticked and greyed.
    bool allow = true;
    TMedia::CheckComboOnClickCheck(m_typeList, 0, allow);
    m_typeList->setChecked(0, true);
}

// Adds a code box and its read-only name, where Enter on an empty code opens the look-up and Enter
// on a typed one finds the name. partner is the advertiser code for a brand and the division box
// for a team. For a brand the advertiser pair has to be added first, or the loop over m_pairs
// finds nothing to connect.
void TProdReportForm::addCodePair(TPairKind kind, QLineEdit **code, QLineEdit **name, const char *codeName,
                                  const char *nameName, QLineEdit *partner, const char *next)
{
    QLineEdit *c = StaffUi::lineEdit(this, QString::fromLatin1(codeName), 10, 0, false);
    QLineEdit *n = StaffUi::lineEdit(this, QString::fromLatin1(nameName), 0, 0, false);
    c->setFixedWidth(60);
    n->setReadOnly(true);
    m_bar->addWidget(c);
    m_bar->addWidget(n);
    // ReceiveMsg finds the boxes by kind, so the answer of a look-up goes into every registered
    // pair of that kind.
    m_codePairs << TCodePair{kind, c, n, partner};
    *code = c;
    *name = n;
    // The advertiser pair goes on to its brand once its name is filled.
    if (kind == TPairKind::Brand)
        for (const TPair &p : m_pairs)
            if (p.code == partner)
                connect(partner, &QLineEdit::returnPressed, this, [c, name = p.name] {
                    if (!name->text().isEmpty())
                        c->setFocus();
                });
    // Only the name is kept and findChild resolves it when Enter is pressed, so next may name a
    // box added later. A null name, or one that is not found, sends the focus to ProBTN.
    const QString nextName = next ? QString::fromLatin1(next) : QString();
    connect(c, &QLineEdit::returnPressed, this, [this, kind, c, n, partner, nextName] {
        guarded([&] {
            const QString typed = c->text().trimmed();
            bool moveOn = true;
            switch (kind) {
            case TPairKind::Brand:
                if (partner->text().trimmed().isEmpty()) {
                    TfrmRs::DevMsg(QStringLiteral("광고주코드가 있어야 합니다."), QStringLiteral("안내메시지"));
                    c->setFocus();
                    return;
                }
                if (typed.isEmpty())
                    StaffUi::openPopup(QStringLiteral("TSRbrcdF"), className(), 0, partner->text().trimmed());
                else
                    n->setText(TPublicFUNC::Get_brnm(partner->text().trimmed(), typed));
                // Read from the box again and not from typed: when typed was empty, the popup may
                // have filled the box through ReceiveMsg in the meantime.
                moveOn = !c->text().trimmed().isEmpty();
                break;
            case TPairKind::Division:
            case TPairKind::Team:
            case TPairKind::TeamWithDivision:
                moveOn = kind == TPairKind::Division ? StaffUi::enterDivisionCode(this, c, n)
                                                      : StaffUi::enterTeamCode(this, partner, c, n);
                // TeamRet[3] holds the division of the team just looked up, as in addTeamFields.
                // When nothing was typed the division is left alone here, because ReceiveMsg sets
                // it from the popup's BNCD.
                if (kind == TPairKind::TeamWithDivision && !typed.isEmpty())
                    partner->setText(moveOn ? PublicVar().TeamRet[3] : QString());
                // A code not on file leaves nothing of itself behind.
                if (!moveOn) {
                    c->clear();
                    n->clear();
                }
                break;
            }
            if (!moveOn)
                return;
            QWidget *to = nextName.isEmpty() ? nullptr : findChild<QWidget *>(nextName);
            (to ? to : static_cast<QWidget *>(ProBTN))->setFocus();
        });
    });
}

QString TProdReportForm::periodTitle(const QString &basis) const
{
    // Gives a text such as "(청구월: 2016.01~2016.03)". The two-argument form of arg fills both
    // places in one pass, so a percent sign inside the basis text is not taken for a place.
    return QStringLiteral("(%1: %2)").arg(basis, periodSpan());
}

// After a period has been read this describes that period, even if the boxes have been edited
// since. Without one, after clearSearch or with an empty period, it falls back on the box texts:
// 2016, 01, 2016 and 03 give "2016.01~2016.03".
QString TProdReportForm::periodSpan() const
{
    if (!m_typed)
        return QStringLiteral("%1.%2~%3.%4")
            .arg(ac_year->currentText().trimmed(), ac_mnth->currentText().trimmed(), ac_year2->currentText().trimmed(),
                 ac_mnth2->currentText().trimmed());
    return TypedPeriod::dotted(m_typed->from) + QLatin1Char('~') + TypedPeriod::dotted(m_typed->to);
}

// True means the refusal has already been shown and the caller only has to return. A brand code
// without its advertiser is refused; both empty, or an advertiser alone, pass.
bool TProdReportForm::brandWithoutClient(QLineEdit *clcd, QLineEdit *brcd)
{
    if (!clcd->text().trimmed().isEmpty() || brcd->text().trimmed().isEmpty())
        return false;
    refuseSearch(QStringLiteral("광고주코드없이 브랜드코드만 선택 할 수 없습니다. !!!"), clcd);
    return true;
}

void TProdReportForm::fillEmptyPeriod()
{
    // The screens with the session month take the day the session started, the others today.
    const QString day = m_desc.sessionMonth ? PublicVar().SessionLoginDate : QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Only boxes that are quite empty are filled, and a null pointer is skipped. A text of blanks
    // counts as typed and stays for the period reader to judge.
    for (QComboBox *y : {ac_year, ac_year2})
        if (y && y->currentText().isEmpty())
            y->setEditText(day.left(4));
    // The day must read as yyyy-MM-dd: "2016-03-15" gives the year "2016" from the first four
    // characters and the month "03" from the two at position 5.
    for (QComboBox *m : {ac_mnth, ac_mnth2})
        if (m && m->currentText().isEmpty())
            m->setEditText(day.mid(5, 2));
}

// Returns false only after the refusal has been shown. True does not promise a period: under
// MatchesNothing a single blank box gives empty bounds, which the caller's conditions must let
// select nothing. orderMonth chooses month keys for the job number's month instead of first and
// last days.
bool TProdReportForm::typedBounds(bool orderMonth, QString *from, QString *to, TEmptyPeriod empty, const QString &message)
{
    // Reset before anything can fail, so that periodSpan cannot describe the period of an earlier
    // search after this one is refused or left empty.
    m_typed.reset();
    from->clear();
    to->clear();
    const QStringList texts = {ac_year->currentText(), ac_mnth->currentText(), ac_year2->currentText(), ac_mnth2->currentText()};
    if (empty == TEmptyPeriod::MatchesNothing &&
        std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.trimmed().isEmpty(); }))
        return true; // empty bounds: no whole date, no month of a job number
    const std::optional<TypedPeriod::TPeriod> p = TypedPeriod::read(texts[0], texts[1], texts[2], texts[3]);
    if (!p) {
        // The focus goes to the first year whichever of the four boxes was wrong. An empty message
        // means the general text of TypedPeriod.
        refuseSearch(message.isEmpty() ? TypedPeriod::refusal() : message, ac_year);
        return false;
    }
    m_typed = p;
    *from = orderMonth ? TypedPeriod::key(p->from) : TypedPeriod::firstDay(p->from);
    *to = orderMonth ? TypedPeriod::key(p->to) : TypedPeriod::lastDay(p->to);
    return true;
}

// The common case of typedBounds: date bounds, with blank boxes refused instead of matching
// nothing.
bool TProdReportForm::period(QString *from, QString *to)
{
    return typedBounds(false, from, to, TEmptyPeriod::Refused, QStringLiteral("날짜가 부족 합니다.!"));
}

QComboBox *TProdReportForm::addType(const char *name)
{
    QComboBox *c = ProductionBoxes::comboBox(this, name, 20, 120, this);
    Keys::list(c);
    // Listed so that eventFilter can pass the box to FillOnFocus, together with "T.전체" as the
    // default text.
    m_types << c;
    m_bar->addWidget(c);
    return c;
}

// Fills the list from tr050t after a leading "전체" and keeps each item's code at the same index in
// m_typeCodes. The form tracks one such list: a second call replaces both m_typeList and
// m_typeCodes.
TCheckComboBox *TProdReportForm::addTypeList(const char *name)
{
    auto *c = new TCheckComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(140);
    // Painting is held back until all items are in, so the box is not redrawn for each row of the
    // query.
    c->setUpdatesEnabled(false);
    c->clearItems();
    // Each item's tag is its type letter, so the ticked letters also come back from the tags.
    c->addCheckItem(QStringLiteral("전체"), 'T');
    m_typeCodes = {QStringLiteral("T")};
    QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_code AS CODE, cd_cdnm AS CDNM FROM tr050t"));
    while (Db::next(q)) {
        const QString code = q.value(0).toString().trimmed();
        // A blank code has no first letter for the tag. It is skipped before both appends, which
        // keeps the codes and the items in step.
        if (code.isEmpty())
            continue;
        // The whole code is kept here while the tag holds only its first letter. typeText()
        // without an argument therefore returns full codes, and typeText(box) returns single
        // letters.
        m_typeCodes << code;
        c->addCheckItem(q.value(1).toString(), code.at(0).unicode());
    }
    c->setUpdatesEnabled(true);
    c->setOnClickCheck(&TMedia::CheckComboOnClickCheck);
    c->setOnKeyDown(&TMedia::CheckComboOnKeyDown);
    m_typeList = c;
    m_bar->addWidget(c);
    return c;
}

// Unlike addTypeCheck this ticks nothing and greys nothing; types() or typeDefault() put in "전체"
// at search time if the user has made no choice.
TCheckComboBox *TProdReportForm::addTypeChecks(const char *name) { return addTypeList(name); }

// An empty result means every type, which is how ProdMeasures::typeCondition reads it. Beyond
// reading, the call may tick "전체" in the box, and it records the caption for the printout, so it
// belongs in the search and not in a mere display.
QStringList TProdReportForm::types()
{
    if (!m_typeList)
        return {};
    if (m_typeList->checkedTags().isEmpty()) {
        bool allow = true;
        TMedia::CheckComboOnClickCheck(m_typeList, 0, allow);
        m_typeList->setChecked(0, true);
    }
    QStringList codes, names;
    for (int i = 0; i < m_typeList->count(); ++i)
        if (m_typeList->isChecked(i)) {
            codes << m_typeCodes.value(i);
            names << m_typeList->itemText(i);
        }
    // Kept from the moment of the search, so the printout names the types that were searched even
    // if the ticks change before printing.
    m_typeCaption = QStringLiteral("제작구분: ") + names.join(QLatin1Char(','));
    // The joined text equals "T" only when "전체" is the sole tick. "T" gives an empty list, while
    // "A,C" gives the two codes.
    return codes.join(QLatin1Char(',')) == QLatin1String("T") ? QStringList() : codes;
}

// The caption of the last types() call; clearSearch empties it.
QString TProdReportForm::typeCaption() const { return m_typeCaption; }

// Works on any type box through its tags, without m_typeList or m_typeCodes. Where the version
// without an argument answers "선택" for no tick, this one ticks "전체" and so changes the box.
QString TProdReportForm::typeText(TCheckComboBox *box)
{
    // The count is tested because a box without items has no index 0 to tick; its result is then
    // an empty text.
    if (box->checkedTags().isEmpty() && box->count() > 0) {
        // As a click on "전체" would: the single types off and greyed.
        bool allow = true;
        TMedia::CheckComboOnClickCheck(box, 0, allow);
        box->setChecked(0, true);
    }
    QStringList letters;
    // The tag is the character value that addTypeList stored, so 67 comes back as "C".
    for (int tag : box->checkedTags())
        letters << QString(QChar(tag));
    return letters.join(QLatin1Char(','));
}

QString TProdReportForm::typeNames(TCheckComboBox *box, const QString &separator)
{
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        if (box->isChecked(i))
            names << box->itemText(i);
    return names.join(separator);
}

// Fills blank boxes with the current year and month, visibly for the user, then reads them. The
// numbers y and m are written only on success; on false the refusal has already been shown.
bool TProdReportForm::yearMonth(QComboBox *year, QComboBox *month, int *y, int *m)
{
    // Taken once for both boxes, so a change of day between them cannot pair the old year with a
    // new month.
    const QDate today = QDate::currentDate();
    if (year->currentText().trimmed().isEmpty())
        year->setEditText(today.toString(QStringLiteral("yyyy")));
    if (month->currentText().trimmed().isEmpty())
        month->setEditText(today.toString(QStringLiteral("MM")));
    // A year of four digits and a month 1 to 12, through the reader of every period box.
    const bool yearRead = TypedPeriod::read(year->currentText(), QStringLiteral("01")).has_value();
    const auto read = TypedPeriod::read(year->currentText(), month->currentText());
    if (!read) {
        // yearRead tried the year with a month that cannot fail, so it tells which box to blame:
        // 2016 with 13 puts the focus on the month, while 16 with 03 puts it on the year.
        refuseSearch(QStringLiteral("조회년월은 숫자로 입력해 주세요."), yearRead ? month : year);
        return false;
    }
    *y = read->year;
    *m = read->month;
    return true;
}

// The box names are fixed and m_brcd keeps one pair, so a form has room for a single brand pair of
// this sort. ReceiveMsg fills it through m_brcd and m_brnm instead of m_pairs.
void TProdReportForm::addBrandPair(QLineEdit **code, QLineEdit **name, QLineEdit *client, QWidget *next, int maxLength,
                                   bool needsClient)
{
    QLineEdit *c = StaffUi::lineEdit(this, QStringLiteral("ac_brcd"), maxLength, 0, false);
    QLineEdit *n = StaffUi::lineEdit(this, QStringLiteral("ac_brnm"), 0, 0, false);
    c->setFixedWidth(50);
    n->setReadOnly(true);
    m_bar->addWidget(c);
    m_bar->addWidget(n);
    m_brcd = *code = c;
    m_brnm = *name = n;
    Keys::enter(c, [this, c, n, client, next, needsClient] {
        guarded([&] {
            const QString clcd = client->text().trimmed();
            // With needsClient off, an empty advertiser code is passed on to the look-up as it is.
            if (needsClient && clcd.isEmpty()) {
                TfrmRs::DevMsg(QStringLiteral("광고주코드가 있어야 합니다."), QStringLiteral("안내메시지"));
                return;
            }
            const QString typed = c->text().trimmed();
            if (typed.isEmpty())
                StaffUi::openPopup(QStringLiteral("TSRbrcdF"), className(), 0, clcd);
            else
                n->setText(TPublicFUNC::Get_brnm(clcd, typed));
            // The code is read again because the popup may have filled it. Here the code decides
            // whether the focus moves on, not the name as in addClientPair.
            if (!c->text().trimmed().isEmpty())
                (next ? next : static_cast<QWidget *>(ProBTN))->setFocus();
        });
    });
}

QComboBox *TProdReportForm::addChoice(const char *name, const QStringList &items, const QString &initial)
{
    auto *c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    // Set before the initial text: a box that is not editable ignores a text missing from its
    // items. The user can therefore type anything, and the code reading the box must expect texts
    // outside the list.
    c->setEditable(true);
    c->addItems(items);
    c->setCurrentText(initial);
    Keys::list(c);
    Keys::enter(c);
    m_bar->addWidget(c);
    return c;
}

void TProdReportForm::addClientPair(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName, int slot,
                                    const QString &kind, QWidget *next)
{
    QLineEdit *c = StaffUi::lineEdit(this, QString::fromLatin1(codeName), 5, 0, false);
    QLineEdit *n = StaffUi::lineEdit(this, QString::fromLatin1(nameName), 0, 0, false);
    c->setFixedWidth(60);
    n->setReadOnly(true);
    m_bar->addWidget(c);
    m_bar->addWidget(n);
    // The handler keeps the index and not a pointer, because m_pairs may move its elements when
    // another pair is added. It reads next at key time, so a later setPairNext still takes effect.
    const int pair = int(m_pairs.size());
    m_pairs << TPair{c, n, slot, next};
    *code = c;
    *name = n;
    Keys::enter(c, [this, c, n, slot, kind, pair] {
        guarded([&] {
            const QString typed = c->text().trimmed();
            if (typed.isEmpty()) {
                // Emptied before the popup opens, so that closing it without a choice leaves no
                // name of an earlier client and the focus stays where it is.
                n->clear();
                StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), slot, kind);
            } else {
                n->setText(TPublicFUNC::Get_clnm(typed));
            }
            QWidget *next = m_pairs[pair].next;
            if (!n->text().isEmpty())
                (next ? next : static_cast<QWidget *>(ProBTN))->setFocus();
        });
    });
}

// Accepts either box of a pair. This matters for addPersonPair, which stores the number box as the
// code and the typed name box as the name, so a caller may pass the box the user types in.
void TProdReportForm::setPairNext(QLineEdit *code, QWidget *next)
{
    for (TPair &p : m_pairs)
        if (p.code == code || p.name == code)
            p.next = next;
}

// Only makes and places the two boxes. The caller adds the Enter step and registers the pair,
// without which no look-up answer reaches them.
void TProdReportForm::addPairFields(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName, int codeWidth)
{
    QLineEdit *c = StaffUi::lineEdit(this, QString::fromLatin1(codeName), 0, 0, false);
    QLineEdit *n = StaffUi::lineEdit(this, QString::fromLatin1(nameName), 0, 0, false);
    c->setFixedWidth(codeWidth);
    m_bar->addWidget(c);
    m_bar->addWidget(n);
    *code = c;
    *name = n;
}

// Tries the pair's own next box, then the fallback, and without either goes on from the name box
// in the usual focus order.
void TProdReportForm::moveAfter(int pair, QWidget *fallback)
{
    QWidget *to = m_pairs.at(pair).next ? m_pairs.at(pair).next : fallback;
    if (to)
        to->setFocus();
    else
        THelp::focusNext(m_pairs.at(pair).name);
}

void TProdReportForm::addClientBrand(QLineEdit **clcd, QLineEdit **clnm, QLineEdit **brcd, QLineEdit **brnm)
{
    addLabel(QStringLiteral("광고주"));
    addClientPair(clcd, clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("브랜드"));
    addBrandPair(brcd, brnm, *clcd, nullptr);
    // Set afterwards because each box needs the other: the brand pair takes the client box when it
    // is made, and the client moves on to a brand box that did not exist yet.
    setPairNext(*clcd, *brcd);
}

void TProdReportForm::addItemClassPair(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName,
                                       QComboBox *type, int slot)
{
    addPairFields(code, name, codeName, nameName, 50);
    QLineEdit *c = *code, *n = *name;
    n->setReadOnly(true);
    const int pair = int(m_pairs.size());
    // ReceiveMsg compares the message with the slot appended, here "VJBCD0" for slot 0, so two
    // item class pairs on one form need different slots.
    m_pairs << TPair{c, n, slot, nullptr, QStringLiteral("VJBCD"), QStringLiteral("JBCD"), QStringLiteral("JBNM")};
    Keys::enter(c, [this, c, n, type, slot, pair] {
        guarded([&] {
            // Without a type box the look-up lists the classes of every type ("T").
            const QString letter = type ? type->currentText().trimmed().left(1) : QStringLiteral("T");
            // A text such as "T.전체" gives the letter "T". A blank type box stops the step even
            // when a code has been typed, since the test comes before the code is read.
            if (letter.isEmpty()) {
                TfrmRs::Warning(QStringLiteral("JOB No의 구분값이 있어야 합니다."));
                return;
            }
            const QString typed = c->text().trimmed();
            if (typed.isEmpty()) {
                n->clear();
                StaffUi::openPopup(QStringLiteral("TSRjbcdF"), className(), slot, letter);
            } else {
                n->setText(TTraffic::Get_jbnm(typed));
            }
            if (!c->text().trimmed().isEmpty())
                moveAfter(pair, nullptr);
        });
    });
}

// Starts with the single item "9.전체"; eventFilter reads the real list when the box gets the focus,
// for which the event filter must be installed here.
QComboBox *TProdReportForm::addOrderKind(const char *name)
{
    m_orderKind = addChoice(name, {QStringLiteral("9.전체")}, QStringLiteral("9.전체"));
    m_orderKind->installEventFilter(this);
    return m_orderKind;
}

// mid(2) drops the kind's digit and the dot, so "9.전체" prints as "전체" and an empty kind prints as
// nothing. The type names are those ticked now, not those of the last search.
QString TProdReportForm::typeAndOrderCaption(const QString &upkb) const
{
    return QStringLiteral("제작구분: ") + typeNames() + QStringLiteral("            수주구분: ") + upkb.mid(2);
}

void TProdReportForm::addItemClassOfTicked(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName)
{
    addPairFields(code, name, codeName, nameName, 60);
    QLineEdit *c = *code, *n = *name;
    n->setReadOnly(true);
    const int pair = int(m_pairs.size());
    m_pairs << TPair{c, n, 0, nullptr, QStringLiteral("VJBCD"), QStringLiteral("JBCD"), QStringLiteral("JBNM")};
    Keys::enter(c, [this, c, n, pair] {
        guarded([&] {
            // The item classes belong to one production type: the box must tick exactly one.
            const QString type = typeText();
            // The length of the text stands for the number of ticks: "선택" for none has two
            // characters and "A,C" has three, so both are refused. A one-letter code passes, and
            // so does "T".
            if (type.size() != 1) {
                TfrmRs::DevMsg(QStringLiteral("JOB No의 구분값이 한개 있어야 합니다."), QStringLiteral("안내메시지"));
                return;
            }
            const QString typed = c->text().trimmed();
            if (typed.isEmpty())
                StaffUi::openPopup(QStringLiteral("TSRjbcdF"), className(), 0, type);
            else
                n->setText(TTraffic::Get_jbnm(typed));
            if (!c->text().trimmed().isEmpty())
                moveAfter(pair, nullptr);
        });
    });
}

// Adds team, team name and division as one group. With ownTeamRule, a user bound to a team gets it
// filled in and locked; teamConditions applies the same rule again when the SQL is built.
void TProdReportForm::addTeamFields(QLineEdit **tmcd, QLineEdit **tmnm, QLineEdit **bncd, bool clearOnEdit, bool ownTeamRule)
{
    m_ownTeamRule = ownTeamRule;
    addPairFields(tmcd, tmnm, "ac_tmcd", "ac_tmnm", 50);
    QLineEdit *b = StaffUi::lineEdit(this, QStringLiteral("ac_bncd"), 0, 0, false);
    b->setFixedWidth(50);
    m_bar->addWidget(b);
    *bncd = b;
    QLineEdit *c = *tmcd, *n = *tmnm;
    m_tmcd = c;
    m_tmnm = n;
    m_bncd = b;
    // A name and division belong to the code they were found for, so editing the code empties them
    // until the next look-up.
    if (clearOnEdit)
        connect(c, &QLineEdit::textChanged, this, [n, b] {
            n->clear();
            b->clear();
        });
    Keys::enter(c, [this, c, n, b] {
        guarded([&] {
            const QString typed = c->text().trimmed();
            if (typed.isEmpty()) {
                StaffUi::openPopup(QStringLiteral("TSRtmcdF"), className(), 0, b->text().trimmed());
                return;
            }
            TPublicFUNC::Get_tmcd_tmnm(b->text().trimmed(), typed);
            const TPublicVar &v = PublicVar();
            const QString team = v.TeamRet[2], name = v.TeamRet[1], division = v.TeamRet[3];
            // The code goes in first: with clearOnEdit its change empties the other two boxes,
            // which are then filled. A team that was not found leaves TeamRet[2] empty and so
            // clears the typed code as well.
            c->setText(team);
            n->setText(name);
            b->setText(division);
            if (c->text().isEmpty()) {
                TfrmRs::Info(QStringLiteral("팀코드가 없습니다."));
                return;
            }
            ProBTN->setFocus();
        });
    });
    const bool own = ownTeamRule && Rights::ownTeamFixed();
    const TPublicVar &pv = PublicVar();
    c->setText(own ? pv.SessionTmcd : QString());
    n->setText(own ? pv.SessionTmnm : QString());
    b->setText(own ? pv.SessionBncd : QString());
    // The boxes are locked only for a user fixed to a team, and opened explicitly otherwise.
    for (QLineEdit *e : {c, n, b})
        e->setEnabled(!own);
}

// An empty list means no restriction by team. For typed boxes both the division and the team are
// needed; one alone restricts nothing.
QList<LevelReport::TCondition> TProdReportForm::teamConditions() const
{
    QString bncd, tmcd;
    if (m_ownTeamRule && Rights::ownTeamFixed()) {
        // The user's own team, never what the disabled fields may have been made to show.
        bncd = PublicVar().SessionBncd.trimmed();
        tmcd = PublicVar().SessionTmcd.trimmed();
        // A user fixed to a team whose session lacks either code gets a condition that is false
        // for every job. An empty list here would show the jobs of all teams.
        if (bncd.isEmpty() || tmcd.isEmpty())
            return {LevelReport::TCondition{QStringLiteral("1 = 0"), {}}};
    } else if (m_tmcd && m_bncd) {
        bncd = m_bncd->text().trimmed();
        tmcd = m_tmcd->text().trimmed();
        if (bncd.isEmpty() || tmcd.isEmpty())
            return {};
    } else {
        return {};
    }
    // A job counts when the team stands in any one of its three division and team pairs. Both
    // codes must match within the same pair, because a team code is looked up together with its
    // division. %1 is the place for the condition's number, which keeps parameter names apart.
    return {LevelReport::TCondition{QStringLiteral("((ga_aebn = :p_bn%1 AND ga_aetm = :p_tm%1) OR (ga_crbn = :p_bn%1 AND ga_crtm = :p_tm%1) "
                                                   "OR (ga_pdbn = :p_bn%1 AND ga_pdtm = :p_tm%1))"),
                                    {{":p_bn", bncd}, {":p_tm", tmcd}}}};
}

void TProdReportForm::addPersonPair(QLineEdit **name, QLineEdit **sabn, const char *nameName, const char *sabnName, int slot,
                                    QWidget *next)
{
    addPairFields(name, sabn, nameName, sabnName, 80);
    QLineEdit *n = *name, *s = *sabn;
    s->setReadOnly(true);
    const int pair = int(m_pairs.size());
    // The number box is stored as the code and the typed name box as the name, the reverse of
    // their order on screen, because ReceiveMsg writes SABN into the first and SANM into the
    // second.
    m_pairs << TPair{s, n, slot, next, QStringLiteral("VSANM"), QStringLiteral("SABN"), QStringLiteral("SANM")};
    Keys::enter(n, [this, n, s, slot, pair] {
        guarded([&] {
            const QString typed = n->text().trimmed();
            if (typed.isEmpty()) {
                s->clear();
                StaffUi::openPopup(QStringLiteral("TSRnameF"), className(), slot);
            } else {
                TPublicFUNC::Get_sanm(typed, className(), slot);
                const TPublicVar &v = PublicVar();
                // A count of 1 covers two cases: an empty EmpRet[1] means that nobody was found,
                // otherwise it is the number of the one person. With any other count nothing is
                // filled in here.
                if (v.SanmCount == 1 && v.EmpRet[1].isEmpty()) {
                    TfrmRs::Info(QStringLiteral("담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"));
                    return;
                }
                if (v.SanmCount == 1) {
                    n->setText(v.EmpRet[2]);
                    s->setText(v.EmpRet[1]);
                }
            }
            // The focus moves only when a person number is present, since the name by itself does
            // not identify anyone. Without a next box it goes to ProBTN.
            if (!s->text().isEmpty())
                moveAfter(pair, ProBTN);
        });
    });
}

// Has to be the last step of the screen's constructor: the button lands after the boxes added so
// far, the layouts are loaded for the views known by now, and firstFocus is looked up among
// existing children.
void TProdReportForm::finishSetup()
{
    m_bar->addWidget(ProBTN = new QPushButton(QStringLiteral("조회"), this));
    ProBTN->setObjectName(QStringLiteral("ProBTN"));
    m_bar->addStretch(1);
    connect(ProBTN, &QPushButton::clicked, this, &TProdReportForm::runSearch);
    // Called from the screen's own constructor, so the layout files carry its class name.
    TPublicFUNC::LoadGridLayouts(this, m_layoutViews, m_desc.layoutStamp);
    TPublicFUNC::AddGridInitMenu(this, m_resetViews, m_desc.layoutStamp);
    // From here on the destructor saves the layouts.
    m_layoutOwned = true;
    if (QWidget *w = findChild<QWidget *>(m_desc.firstFocus)) {
        Keys::firstFocus(this, w);
        w->setFocus();
    }
}

// Takes the table over and keeps it in m_table, because PrintReport prints from that copy while
// Excel writes from the grid. Clearing m_failed and m_refused lets ExcelDown work again.
void TProdReportForm::showTable(LevelReport::TTable table)
{
    m_table = std::move(table);
    LevelReport::showInGrid(View1, m_table, m_desc.layout);
    m_open = true;
    m_failed = false;
    m_refused = false;
    if (!m_desc.noRowsNotice)
        return;
    const int level = m_table.field(m_desc.layout.levelAlias);
    // Read in place: the table's cells stay as the grid shows them.
    bool any = false;
    // Only detail rows count as a result, so a table holding nothing but total rows still brings
    // the notice. Without a level column, where level is negative, any row counts.
    for (int r = 0; r < m_table.rowCount() && !any; ++r)
        any = level < 0 || m_table.value(r, level).toString() == m_desc.layout.detailCode;
    if (!any)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// Closes View1 and its table only. The other views, the period and the type caption stay;
// clearSearch takes those too.
void TProdReportForm::closeResult()
{
    m_table = {};
    View1->clear();
    m_open = false;
}

void TProdReportForm::clearSearch()
{
    closeResult();
    for (TGridView *v : m_layoutViews)
        if (v != View1)
            v->clear();
    m_typed.reset();
    m_typeCaption.clear();
}

// The search button leads here and not straight to ProBTNClick, so that the screens need no error
// handling of their own and each search starts with both stop flags down.
void TProdReportForm::runSearch()
{
    // A search whose read fails leaves nothing of the last one to show, print or export (a
    // refused search keeps what the screen's rule keeps); not even the empty sheet a screen
    // exports before any search, since the boxes now name a search that has no result.
    // An amount the figures cannot hold fails the search the same way.
    m_failed = false;
    m_refused = false;
    try {
        ProBTNClick();
    } catch (const TDbError &e) {
        failSearch(e.message);
    } catch (const std::exception &e) {
        failSearch(QString::fromUtf8(e.what()));
    }
}

void TProdReportForm::refuseSearch(const QString &message, QWidget *focus, bool alert)
{
    // ExcelDown tests this flag, so even rows kept from an earlier search are not exported until a
    // new search succeeds.
    m_refused = true;
    QList<TGridView *> views;
    // With the flag set, all results are emptied and the views are passed on to the refusal.
    // Without it the list stays empty and the rows of the last search remain on screen.
    if (m_refusalClosesView1) {
        clearSearch();
        views = m_layoutViews;
        // View1 is put in front when a screen has taken it out of m_layoutViews, so that it always
        // shares in the refusal.
        if (!views.contains(View1))
            views.prepend(View1);
    }
    TGridView::refuse(views, {message, alert, focus});
}

void TProdReportForm::failSearch(const QString &text)
{
    // The views are emptied before the message appears, so the error is not shown over rows of an
    // older search.
    if (m_refusalClosesView1)
        clearSearch();
    m_failed = true;
    TfrmRs::Error(kFailed + text);
}

// Loads the grid straight from the query and leaves m_table empty, so whatever is built from
// m_table, as PrintReport does, has no rows after this. m_open is set only once the load has
// succeeded.
void TProdReportForm::showQuery(QSqlQuery &query)
{
    // Emptied first: a fetch that fails part-way leaves no rows of the search before.
    closeResult();
    View1->loadQuery(query);
    m_open = true;
    m_failed = false;
    m_refused = false;
}

void TProdReportForm::showRecords(const QSqlRecord &fields, const std::vector<QList<QVariant>> &records)
{
    // loadRecords takes the row numbers to show; listing 0 up to size - 1 shows every record in
    // its given order, such as 0, 1, 2 for three records.
    std::vector<int> all(records.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    View1->loadRecords(fields, records, all);
    m_open = true;
    m_failed = false;
    m_refused = false;
}

// Fills the lists of the boxes at the moment they get the focus. The event itself is not consumed
// but passed on to the base class.
bool TProdReportForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        ProductionBoxes::TJobBoxes boxes{{}, m_years, m_months, m_types};
        boxes.namedTypeDefault = QStringLiteral("T.전체");
        boxes.sessionMonth = m_desc.sessionMonth;
        ProductionBoxes::FillOnFocus(watched, boxes);
        if (watched == m_orderKind)
            guarded([this] {
                // The text is saved because the rebuild below empties the box; an empty one
                // becomes "9.전체", meaning every kind.
                const QString current = m_orderKind->currentText().isEmpty() ? QStringLiteral("9.전체") : m_orderKind->currentText();
                // The items come as one text parted by carriage returns. This read stands before
                // the box is touched, so a database error leaves the old list in place.
                QStringList items = TTraffic::Get_sjkb_view({}).split(QLatin1Char('\r'));
                // The list needs a leading empty item, which selects the jobs without an order
                // kind; it is added only if the text does not already begin with one.
                if (items.isEmpty() || !items.first().isEmpty())
                    items.prepend({});
                items << QStringLiteral("9.전체");
                // Signals are held back so that the rebuild does not look like a choice by the
                // user; the earlier blocking state is put back afterwards.
                const bool blocked = m_orderKind->blockSignals(true);
                m_orderKind->clear();
                m_orderKind->addItems(items);
                m_orderKind->setCurrentText(current);
                m_orderKind->blockSignals(blocked);
            });
    }
    return TMsgForm::eventFilter(watched, event);
}

bool TProdReportForm::allowed(int flag) const
{
    // A print or Excel message counts only where its button is offered to this user.
    if (!m_desc.buttons.contains(flag))
        return false;
    // All six buttons start as allowed and filterButtons decides by the screen's class name
    // without its first letter, as in "ProdReportForm" for "TProdReportForm". flag is an index
    // into this array and must lie between 0 and 5.
    int flags[6] = {1, 1, 1, 1, 1, 1};
    Rights::filterButtons(className().mid(1), flags);
    return flags[flag] != 0;
}

namespace {

// A look-up's code into its box whole, however long the box was made.
void setWhole(QLineEdit *box, const QString &code)
{
    // QLineEdit cuts a text to its maximum length, so the limit is raised first: a box of 5 given
    // a code of 7 characters grows to 7. It is never lowered.
    box->setMaxLength(std::max(box->maxLength(), int(code.size())));
    box->setText(code);
}

} // namespace

// Handles toolbar messages by name and treats the rest as look-up answers. An answer that matches
// no registered pair changes nothing.
void TProdReportForm::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        // The button states are shared through TMbtn, so they are cleared before this screen sets
        // its own.
        TMbtn::vClear();
        for (int b : m_desc.buttons)
            TMbtn::vSet(b, 1);
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    } else if (code == QLatin1String("PRINT")) {
        if (allowed(4))
            guarded([this] { PrintReport(); });
    } else if (code == QLatin1String("EXCEL")) {
        if (allowed(5))
            guarded([this] { ExcelDown(); });
    } else {
        // A look-up answers while it is open; the pair's own Enter step moves the focus.
        if (code == QLatin1String("VBRCD0") || code == QLatin1String("VBNCD0") || code == QLatin1String("VTMCD0")) {
            const TPairKind kind = code == QLatin1String("VBRCD0")   ? TPairKind::Brand
                                   : code == QLatin1String("VBNCD0") ? TPairKind::Division
                                                                     : TPairKind::Team;
            // The value names are cut out of the message: "VBRCD0" gives the key "BRCD", and its
            // first two letters with "NM" give "BRNM" for the name.
            const QString key = code.mid(1, 4);
            for (const TCodePair &p : m_codePairs)
                if (p.kind == kind || (kind == TPairKind::Team && p.kind == TPairKind::TeamWithDivision)) {
                    setWhole(p.code, params.Values(key));
                    p.name->setText(params.Values(key.left(2) + QStringLiteral("NM")));
                    if (p.kind == TPairKind::TeamWithDivision)
                        p.partner->setText(params.Values(QStringLiteral("BNCD")));
                }
        }
        // Serves the pair made by addBrandPair, which is not in m_codePairs; the loop above covers
        // those made by addCodePair.
        if (code == QLatin1String("VBRCD0") && m_brcd) {
            setWhole(m_brcd, params.Values(QStringLiteral("BRCD")));
            m_brnm->setText(params.Values(QStringLiteral("BRNM")));
        }
        if (code == QLatin1String("VTMCD0") && m_tmcd) {
            // The code first: with clearOnEdit its change empties the other two.
            setWhole(m_tmcd, params.Values(QStringLiteral("TMCD")));
            m_tmnm->setText(params.Values(QStringLiteral("TMNM")));
            m_bncd->setText(params.Values(QStringLiteral("BNCD")));
        }
        for (const TPair &p : m_pairs)
            if (code == p.message + QString::number(p.slot)) {
                setWhole(p.code, params.Values(p.codeKey));
                p.name->setText(params.Values(p.nameKey));
            }
    }
}

// Adds nothing by itself. PrintReport calls it after setting the type caption, so fields set here
// come last.
void TProdReportForm::fillReport(TReport &) {}

QString TProdReportForm::noExcelRows() const
{
    return m_desc.excelRefusal.isEmpty() ? kNoExcelRows : m_desc.excelRefusal;
}

// An empty report name ends the call silently, as the screen has no printout. The row test comes
// before the search test, so its message wins when both apply.
void TProdReportForm::PrintReport()
{
    if (m_desc.reportName.isEmpty())
        return;
    if (m_desc.printNeedsRows && View1->rowCount() == 0) {
        TfrmRs::DevMsg(kNoRowsPrint, QStringLiteral("안내메시지"));
        return;
    }
    if (!m_open) {
        if (m_desc.noSearchWarning)
            TfrmRs::Warning(m_desc.noSearchMessage);
        else
            TfrmRs::DevMsg(m_desc.noSearchMessage, QStringLiteral("안내메시지"));
        return;
    }
    // The report is fed from m_table, not from what the grid displays; View1 is passed along for
    // the preview.
    previewTable(m_desc.reportName, m_desc.dataSetName, m_table, m_desc.layout, View1, [this](TReport &rep) {
        if (m_typeList)
            rep.setMemoText(QStringLiteral("FR_kubn"), m_typeCaption);
        fillReport(rep);
    });
}

// Takes report, data set, table and layout as arguments, so a screen can also preview a table
// other than m_table. The logo and the detach setting still come from m_desc.
void TProdReportForm::previewTable(const QString &reportName, const QString &dataSetName, const LevelReport::TTable &table,
                                   const LevelReport::TLayout &layout, TGridView *view, const std::function<void(TReport &)> &fill)
{
    LevelReport::TPrint print;
    print.templateName = reportName;
    print.logoPicture = m_desc.logoPicture;
    print.dataSet = dataSetName;
    print.detach = m_desc.printDetaches;
    // The templates ship with the program; without one the preview is empty.
    print.fill = fill;
    LevelReport::preview(view, table, layout, print, this);
}

void TProdReportForm::ExcelDown()
{
    // After a failed or refused search there is nothing to write, not even the empty sheet
    // a screen exports before any search.
    if (m_failed || m_refused) {
        TfrmRs::DevMsg(noExcelRows(), QStringLiteral("안내메시지"));
        return;
    }
    // Always allows an empty sheet before any search, Searched allows a finished search even with
    // no rows, and HasRows looks only at the rows now in View1.
    const bool ready = m_desc.excelWhen == ProdReport::TExcelWhen::Always ||
                       (m_desc.excelWhen == ProdReport::TExcelWhen::Searched && m_open) ||
                       (m_desc.excelWhen == ProdReport::TExcelWhen::HasRows && View1->rowCount() > 0);
    if (!ready) {
        TfrmRs::DevMsg(m_desc.excelRefusal, QStringLiteral("안내메시지"));
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, excelTitle(), m_desc.excelSum);
}
