/*
 * Turns the four job-number boxes into a key, lists a month's jobs by SQL composed from column
 * descriptions, and shows one job's lines in a second grid. The LineEditor functions hold no
 * state; TLineEditorBase joins them to the widgets. Enter in the month box leads through ListJobs
 * to the job grid, and a screen's own line query goes through showLines, which marks the job in
 * the boxes as loaded. From then on m_job holds the key and m_leftJob records that the user has
 * typed over it, and jobNo() weighs the two. A screen has to build its boxes and grids before it
 * calls useLayouts, ListJobs or showLines.
 */
#include "production/LineEditorBase.h"
#include "core/entry/TypedAmount.h"

#include "core/Help.h"
#include "core/report/TypedPeriod.h"
#include "core/entry/TypedDate.h"
#include "core/entry/DateBox.h"
#include "core/entry/LoadedKey.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "master/ClientUi.h"
#include "master/StaffCommon.h"
#include "master/StaffUi.h"
#include "production/JobRecord.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

// ---- job list columns ----

TJobListColumn TJobListColumn::text(const QString &field, const QString &caption, const QString &expr, int width)
{
    return {field, caption, expr, Text, {}, width};
}
// The condition goes into the SQL text as it is. One that evaluates to null takes the ELSE branch,
// so it gives the blank and not a null cell.
TJobListColumn TJobListColumn::mark(const QString &field, const QString &caption, const QString &cond, const QString &hint)
{
    // VARCHAR: a CHAR(1) of the UTF8 connection comes back padded to four characters.
    return {field, caption, QStringLiteral("CAST(CASE WHEN %1 THEN '*' ELSE ' ' END AS VARCHAR(1))").arg(cond), Mark, hint, 22};
}
TJobListColumn TJobListColumn::amount(const QString &field, const QString &caption, const QString &expr)
{
    // A null amount becomes 0 in the query itself, so the grid and its footer sum work on numbers.
    // The COALESCE covers the expression as a whole: a subtraction with one null operand would
    // come out as 0.
    return {field, caption, QStringLiteral("COALESCE(%1, 0)").arg(expr), Amount, {}, 90};
}
TJobListColumn TJobListColumn::count(const QString &field, const QString &caption, const QString &expr, const QString &hint)
{
    // The expression is not wrapped against null as in amount(), so it should be one that gives a
    // number itself, as a COUNT(*) subselect does with 0 for no rows.
    return {field, caption, expr, Count, hint, 40};
}

namespace LineEditor {

QString joinJob(const QString &tpcd, const QString &year, const QString &month, const QString &serial)
{
    // The month read as numbers: "3" is March and gives "…202603…"; boxes that hold no month
    // keep their texts, so that no job is found under them.
    const QString yymm = TypedPeriod::keyOf(year, month);
    // Only the first letter of the type counts, so " g" gives "G". The serial is trimmed but not
    // padded: "7" stays "7" and matches no three-digit serial. With an empty serial the result is
    // the seven-character month prefix, such as "G202603", that ListJobs needs.
    return tpcd.trimmed().left(1).toUpper() + (yymm.isEmpty() ? year.trimmed() + month.trimmed() : yymm) + serial.trimmed();
}

QString monthCondition(const QString &prefix7, TBinds *binds)
{
    // A prefix whose month is none lists no job (a shorter one would list a whole year).
    if (prefix7.size() != 7 || !TypedPeriod::readKey(prefix7.mid(1, 6)))
        return QStringLiteral("1 = 0");
    // "T202603" binds "202603" against characters 2-7 of the number. A bind is added only together
    // with the condition that names it; the "1 = 0" answer above adds none.
    if (prefix7.left(1).toUpper() == QLatin1String("T")) {
        binds->push_back({QStringLiteral(":p_ga_yymm"), prefix7.mid(1, 6)});
        return QStringLiteral("SUBSTRING(a.ga_krno FROM 2 FOR 6) = :p_ga_yymm");
    }
    // The seven characters open every job number of the month; a prefix match uses the key.
    binds->push_back({QStringLiteral(":p_ga_krno"), prefix7});
    return QStringLiteral("a.ga_krno STARTING WITH :p_ga_krno");
}

QList<TJobListColumn> standardJobColumns()
{
    // JOBNO is built in SQL in the form JobRecord::displayForm gives, "G201601001" as
    // "G-2016-01-001". locateJob searches for that text and setJobBoxesFromList reads it back by
    // position, so the three have to change together.
    return {TJobListColumn::text(QStringLiteral("JOBNO"), QStringLiteral("JOB NO"),
                                 QStringLiteral("SUBSTRING(a.ga_krno FROM 1 FOR 1) || '-' || SUBSTRING(a.ga_krno FROM 2 FOR 4) || '-' || "
                                                "SUBSTRING(a.ga_krno FROM 6 FOR 2) || '-' || SUBSTRING(a.ga_krno FROM 8 FOR 3)"),
                                 100),
            TJobListColumn::text(QStringLiteral("CLNM"), QStringLiteral("광고주명"), QStringLiteral("c.ad_clnm"), 110),
            TJobListColumn::text(QStringLiteral("BRNM"), QStringLiteral("브랜드"), QStringLiteral("b.br_brnm"), 90),
            TJobListColumn::text(QStringLiteral("SJNM"), QStringLiteral("소재명"), QStringLiteral("a.ga_sjnm"), 110),
            TJobListColumn::text(QStringLiteral("DESCR"), QStringLiteral("건    명"), QStringLiteral("a.ga_desc"), 150),
            TJobListColumn::text(QStringLiteral("AENM"), QStringLiteral("기획담당"), QStringLiteral("p.pe_name"), 70)};
}

QString monthJobsSql(const QString &prefix7, const QList<TJobListColumn> &extra, TBinds *binds, const QString &condition)
{
    // Select list and grid columns both come from standardJobColumns() + extra, here and in
    // jobGridColumns. The field is the SQL alias in one and the grid field in the other, so a
    // column given to only one of them would lack its data or its place.
    QStringList cols;
    for (const TJobListColumn &c : standardJobColumns() + extra)
        cols << c.expr + QStringLiteral(" AS ") + c.field;
    // The outer joins keep a job in the list when its client, planner or brand row is missing. The
    // extra condition stands in parentheses so that an OR inside it cannot reach past the month.
    // Within a type letter, characters 2-10 sort descending: G202603002 comes before G202603001,
    // and that before G202602009.
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM tr110t a LEFT JOIN client c ON c.ad_clcd = a.ga_clcd "
                          "LEFT JOIN pe101t p ON p.pe_sabn = a.ga_aesb "
                          "LEFT JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd WHERE ") +
           monthCondition(prefix7, binds) + (condition.isEmpty() ? QString() : QStringLiteral(" AND (") + condition + u')') +
           QStringLiteral(" ORDER BY SUBSTRING(a.ga_krno FROM 1 FOR 1), SUBSTRING(a.ga_krno FROM 2 FOR 9) DESC");
}

QSqlQuery monthJobs(const QString &prefix7, const QList<TJobListColumn> &extra, const QString &condition, const TBinds &conditionBinds)
{
    // The month's value is added to a copy of the condition's binds. A condition therefore must
    // not use the names :p_ga_yymm and :p_ga_krno for values of its own.
    TBinds binds = conditionBinds;
    const QString sql = monthJobsSql(prefix7, extra, &binds, condition);
    return Db::exec(sql, binds);
}

QList<TJobListColumn> estimateJobColumns()
{
    // NSMT guards both operands itself: billing 500000 with a null outsourcing amount gives
    // 500000. Left to the outer COALESCE of amount() alone, the difference would be null and show
    // as 0.
    return {TJobListColumn::mark(QStringLiteral("GYEN"), QStringLiteral("견"), QStringLiteral("COALESCE(a.ga_gjm1, 0) > 0")),
            TJobListColumn::mark(QStringLiteral("HWAK"), QStringLiteral("확"), QStringLiteral("COALESCE(a.ga_gjd3, '') <> ''"), QStringLiteral("견적확정여부")),
            TJobListColumn::mark(QStringLiteral("CHNG"), QStringLiteral("청"), QStringLiteral("COALESCE(a.ga_cgdt, '') <> ''"), QStringLiteral("청구여부")),
            TJobListColumn::count(QStringLiteral("CGCNT"), QStringLiteral("횟수"), QStringLiteral("(SELECT COUNT(*) FROM tr121t g WHERE g.cg_krno = a.ga_krno)"),
                                  QStringLiteral("청구 횟수(2016.06 이후)")),
            TJobListColumn::mark(QStringLiteral("WAN"), QStringLiteral("완"), QStringLiteral("COALESCE(a.ga_jsdt, '') <> ''"), QStringLiteral("정산완료여부")),
            TJobListColumn::amount(QStringLiteral("YSMT"), QStringLiteral("예산금액"), QStringLiteral("a.ga_ysmt")),
            TJobListColumn::amount(QStringLiteral("GJM3"), QStringLiteral("견적금액"), QStringLiteral("a.ga_gjm3")),
            TJobListColumn::amount(QStringLiteral("CGMT"), QStringLiteral("청구금액"), QStringLiteral("a.ga_cgmt")),
            TJobListColumn::amount(QStringLiteral("WJMT"), QStringLiteral("외주금액"), QStringLiteral("a.ga_wjmt")),
            TJobListColumn::amount(QStringLiteral("NSMT"), QStringLiteral("내수금액"), QStringLiteral("COALESCE(a.ga_cgmt, 0) - COALESCE(a.ga_wjmt, 0)"))};
}

QList<TGridColumn> jobGridColumns(const QList<TJobListColumn> &extra)
{
    QList<TGridColumn> out;
    for (const TJobListColumn &c : standardJobColumns() + extra) {
        // Kinds other than Amount and Count become text columns, marks included, since their value
        // is the character "*" or a blank.
        TGridColumn g = c.kind == TJobListColumn::Amount ? TGridColumn::number(c.field, c.caption, QStringLiteral(",##0"))
                        : c.kind == TJobListColumn::Count ? TGridColumn::number(c.field, c.caption, QStringLiteral("#,##0;;"))
                                                          : TGridColumn::text(c.field, c.caption);
        // A width of 0 leaves the width that the TGridColumn factory chose.
        if (c.width)
            g.width = c.width;
        g.hint = c.hint;
        if (c.kind == TJobListColumn::Mark)
            g.alignment = Qt::AlignCenter;
        if (c.kind == TJobListColumn::Amount) {
            g.footer = TGridSummary::Sum;
            g.footerFormat = QStringLiteral(",##0");
        }
        // The footer under the job number counts the jobs, while the amount columns sum theirs.
        if (c.field == QLatin1String("JOBNO"))
            g.footer = TGridSummary::Count;
        out << g;
    }
    return out;
}

QList<TGridColumn> lineGridColumns()
{
    // NO is not read from the lines but computed by finishLineGrid after the load. CODE and ILNO
    // are needed there, and JOBNO, CODE and ILNO together are the key by which locateLine finds a
    // row.
    TGridColumn no = TGridColumn::number(QStringLiteral("NO"), QStringLiteral("No"), QStringLiteral("0"), 34);
    return {TGridColumn::tick(), no, TGridColumn::text(QStringLiteral("JOBNO"), QStringLiteral("JOB NO"), 100),
            TGridColumn::text(QStringLiteral("CODE"), QStringLiteral("CODE"), 44), TGridColumn::text(QStringLiteral("ILNO"), QStringLiteral("ILNO"), 36),
            TGridColumn::text(QStringLiteral("HMNM"), QStringLiteral("항목명"), 120)};
}

void finishLineGrid(TGridView *grid)
{
    const int code = grid->columnIndex(QStringLiteral("CODE"));
    const int ilno = grid->columnIndex(QStringLiteral("ILNO"));
    const int no = grid->columnIndex(QStringLiteral("NO"));
    // Without the item code or the line number there is no key to rank by, so the rows stay as
    // loaded. A missing NO column only skips the numbering; the fee style is still set.
    if (code < 0 || ilno < 0)
        return;
    std::vector<QString> keys;
    keys.reserve(size_t(grid->rowCount()));
    // The rank of a row depends on the keys of the whole grid, so they are collected before the
    // first number is written.
    for (int r = 0; r < grid->rowCount(); ++r)
        keys.push_back(grid->value(r, code).toString() + grid->value(r, ilno).toString());
    std::vector<QString> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    for (int r = 0; r < grid->rowCount(); ++r) {
        // upper_bound counts the keys up to and including the row's own, compared as text. Keys
        // 100001, 100002 and 900001 get 1, 2 and 3 in whatever order the rows stand; two equal
        // keys share the higher number, so 100001, 100001, 200001 give 2, 2, 3.
        if (no >= 0)
            grid->setValue(r, no, int(std::upper_bound(sorted.begin(), sorted.end(), keys[size_t(r)]) - sorted.begin()));
        // Rows outside the fee band are given the empty style explicitly, so a style from an
        // earlier pass does not stay on them.
        grid->setRowStyle(r, isFeeCode(grid->value(r, code).toString()) ? QStringLiteral("cxFontBlue") : QString());
    }
}

void checkNumberWidth(const QString &number, int width, const QString &what)
{
    // A number exactly as wide as the column passes: with width 5, "00100" is accepted and
    // "100000" throws. The refusal is an exception, so the caller's write stops before the number
    // is used.
    if (number.size() > width)
        throw TStaffRefusal(what + QStringLiteral("의 번호가 [") + number + QStringLiteral("]로 ") + QString::number(width) +
                            QStringLiteral("자리를 넘습니다. 더 입력 할 수 없습니다."));
}

QString nextLineNo(const QString &krno, const QString &table, const QString &hmcd, const QString &prefix)
{
    const QString no = TTraffic::Set_hmno_Create(krno, table, hmcd, prefix);
    // Every production line table keys its line number in five characters.
    checkNumberWidth(no, 5, QStringLiteral("항목코드 [") + hmcd + QStringLiteral("] 라인"));
    return no;
}

bool rightAllows(const QString &formName, int flag)
{
    // The flags start as allowed and filterButtons changes them in place. The flag argument
    // indexes this array unchecked, so it must lie between 0 and 5.
    int flags[6] = {1, 1, 1, 1, 1, 1};
    Rights::filterButtons(formName, flags);
    if (flags[flag])
        return true;
    TfrmRs::Warning(Rights::msgNoProgramRight());
    return false;
}

QString dateText(const QLineEdit *e)
{
    // A date is given in its stored form ("2026-3-5" is "2026-03-05"), so that every check,
    // lock month and write works on the date read; a text that is no date stays as typed
    // for the check to refuse.
    const QString t = e->text();
    if (TypedDate::isBlank(t))
        return QString();
    return TypedDate::normalized(t).value_or(t.trimmed());
}

QLineEdit *dateBox(QWidget *parent, const QString &name, int tag)
{
    auto *e = new TDateBox(parent);
    e->setObjectName(name);
    e->setProperty("Tag", tag);
    return e;
}

QDoubleSpinBox *numberBox(QWidget *parent, const char *name, int decimals, int tag, bool readOnly)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    // The decimals come before the range because QDoubleSpinBox rounds its limits to the decimals
    // in force. The range has to be set, since Qt's default ends at 99.99; it is symmetric, so
    // negative amounts can be entered.
    s->setDecimals(decimals);
    s->setRange(-TMoney::maxWon, TMoney::maxWon);
    s->setGroupSeparatorShown(true);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    s->setReadOnly(readOnly);
    s->setMinimumWidth(100);
    ClientUi::setTag(s, tag);
    return s;
}

bool amountsRead(const TAmountBoxes &boxes)
{
    QList<TypedAmount::TAmountBox> read;
    // Null entries are skipped, so a screen may pass boxes it has not built. The kind follows from
    // the decimals given to numberBox: changing them from 0 to 2 also changes how the typed text
    // is read, from whole won to a decimal.
    for (const auto &[box, name] : boxes)
        if (box && !box->isReadOnly())
            read.push_back({box, name, box->decimals() == 0 ? TypedAmount::TKind::Won : TypedAmount::TKind::Decimal});
    return TypedAmount::readAll(read);
}

} // namespace LineEditor

// ---- the frame ----

namespace {
void fillCombo(QComboBox *c, const QStringList &items)
{
    // Clearing and refilling an editable combo replaces its text, so the typed text is saved and
    // put back. An empty text is put back too, and fillJobBox relies on that to see that its
    // default is wanted. The blocker keeps the combo from announcing these passing changes.
    const QString keep = c->currentText();
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(items);
    c->setEditText(keep);
}
} // namespace

QStringList LineEditor::crList(const QString &list)
{
    QStringList items = list.split(QLatin1Char('\r'));
    // A closing separator leaves an empty last item: "A\rB\r" splits into "A", "B" and "", and the
    // last is dropped here.
    items.removeAll(QString());
    return items;
}

void LineEditor::fillJobBox(QComboBox *box, TJobBox which, bool allTypes)
{
    const QDate today = QDate::currentDate();
    switch (which) {
    case TJobBox::Type:
        // The list with 0 starts with "T" (all types); without it, the production types alone.
        fillCombo(box, allTypes ? crList(TTraffic::Get_TPCD(0)) : crList(TTraffic::Get_TPCD(2)));
        // The default fills only an empty box, so entering a box again never overwrites what was
        // typed. The year and month boxes follow the same rule.
        if (box->currentText().isEmpty())
            box->setEditText(QStringLiteral("G"));
        break;
    case TJobBox::Year:
        fillCombo(box, crList(TPublicFUNC::Get_First_year(5)));
        if (box->currentText().isEmpty())
            box->setEditText(QString::number(today.year()));
        break;
    case TJobBox::Month: {
        QStringList months;
        // The months are padded to two digits, "01" to "12", the form in which they stand in the
        // job number.
        for (int m = 1; m <= 12; ++m)
            months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        fillCombo(box, months);
        if (box->currentText().isEmpty())
            box->setEditText(today.toString(QStringLiteral("MM")));
        break;
    }
    }
}

TLineEditorBase::TLineEditorBase(QWidget *parent) : TMsgForm(parent), m_job(new TLoadedKey(this))
{
    // The loaded key is left: the old lines go, an edit in progress falls back to a new entry, and
    // m_leftJob makes jobNo() empty. Without that last step a save could write to a job that is
    // only half typed.
    connect(m_job, &TLoadedKey::dropped, this, [this] {
        closeLines();
        if (!insertMode())
            setMode(QStringLiteral("입력"));
        m_leftJob = true;
    });
}

TLineEditorBase::~TLineEditorBase()
{
    // Stored under the class name the screen had while it lived (the base's own name is
    // all that is left while it is destroyed).
    const QString name = property("LineEditorClass").toString();
    // Nothing is stored for a screen that never called useLayouts. After a layout reset the old
    // widths must not be written back over it.
    if (!m_layouts || name.isEmpty() || TPublicFUNC::GridLayoutWasReset(this))
        return;
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    // The grids are still alive here, because Qt deletes child widgets after this body has run.
    try {
        for (TGridView *v : {View2, View1})
            if (v)
                TPublicFUNC::SetIniGRidN(name, v, m_stamp);
    } catch (const std::exception &) {
        // A layout that cannot be stored is not worth a message while the screen closes.
    }
}

QString TLineEditorBase::jobNo() const
{
    // A job typed over the shown one is no job to write to until it is entered or picked.
    if (m_leftJob)
        return {};
    // A loaded job is named by the key kept when its lines were shown, not by what the boxes hold
    // now. The indexes 0 to 3 follow the order of the watch() call in buildJobBoxes.
    if (m_job->isLoaded())
        return LineEditor::joinJob(m_job->value(0), m_job->value(1), m_job->value(2), m_job->value(3));
    return LineEditor::joinJob(ac_tpcd->currentText(), ac_year->currentText(), ac_mnth->currentText(), ac_ilno->text());
}

bool TLineEditorBase::jobLoaded() const { return m_job->isLoaded(); }
QString TLineEditorBase::jobDisplay() const { return JobRecord::displayForm(jobNo()); }

void TLineEditorBase::setJobBoxes(const QString &krno)
{
    const QSignalBlocker b1(ac_tpcd), b2(ac_year), b3(ac_mnth);
    // The fixed positions split "G201601001" into "G", "2016", "01" and "001".
    ac_tpcd->setEditText(krno.mid(0, 1));
    ac_year->setEditText(krno.mid(1, 4));
    ac_mnth->setEditText(krno.mid(5, 2));
    ac_ilno->setText(krno.mid(7, 3));
    // The type, year and month were set silently: another job's lines go now, and the
    // job set here is the current one.
    m_job->check();
    // This must come after check(): if the key is dropped there, the handler in the constructor
    // sets m_leftJob, and jobNo() would stay empty for the job just set.
    m_leftJob = false;
}

// The panel's caption is itself the mode; no other field stores it. A screen without the panel has
// an empty mode, so insertMode() is false there and setMode does nothing.
QString TLineEditorBase::mode() const { return Group4 ? Group4->title() : QString(); }
bool TLineEditorBase::insertMode() const { return mode() == QStringLiteral("입력"); }
void TLineEditorBase::setMode(const QString &caption)
{
    if (Group4)
        Group4->setTitle(caption);
}

void TLineEditorBase::closeLines()
{
    if (View1)
        View1->clear();
    m_linesOpen = false;
    // Forgetting the key makes jobNo() fall back to the boxes. m_leftJob is left as it is, so
    // closing the lines alone does not make a half-typed job current.
    m_job->clear();
}
void TLineEditorBase::closeJobs()
{
    if (View2)
        View2->clear();
    // m_listedPrefix is not cleared, so it still names the last month that was listed
    // successfully.
    m_jobsOpen = false;
}

QWidget *TLineEditorBase::buildJobBoxes()
{
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto combo = [this](const char *name, int len, int width) {
        QComboBox *c = ClientUi::combo(this, QString::fromLatin1(name), {}, 1, true);
        PeriodBoxes::setLength(c, len);
        c->setFixedWidth(width);
        // The lists are not filled here but in eventFilter, when the box gets the focus, so a new
        // screen starts with empty boxes.
        c->installEventFilter(this);
        return c;
    };
    ac_tpcd = combo("ac_tpcd", 1, 50);
    ac_tpcd->setToolTip(QStringLiteral("T는 전체조회"));
    // textEdited fires for the user's typing only, so the setEditText inside does not call this
    // handler again.
    connect(ac_tpcd->lineEdit(), &QLineEdit::textEdited, ac_tpcd, [this](const QString &t) {
        if (t != t.toUpper())
            ac_tpcd->setEditText(t.toUpper());
    });
    ac_year = combo("ac_year", 4, 70);
    ac_mnth = combo("ac_mnth", 2, 50);
    ac_ilno = ClientUi::edit(this, QStringLiteral("ac_ilno"), 3, 0, 1);
    ac_ilno->setFixedWidth(50);
    // The order given here is the order of m_job->value(0) to value(3) in jobNo().
    m_job->watch({ac_tpcd, ac_year, ac_mnth, ac_ilno});
    h->addWidget(new QLabel(QStringLiteral(" Job No"), w));
    for (QWidget *b : std::initializer_list<QWidget *>{ac_tpcd, ac_year, ac_mnth, ac_ilno})
        h->addWidget(b);
    Keys::lists({ac_tpcd, ac_year, ac_mnth});
    Keys::enter(ac_tpcd);
    Keys::enter(ac_year);
    // Enter in the month or serial takes the typed job as the current one.
    Keys::enter(ac_mnth, [this] {
        m_leftJob = false;
        // The month's jobs are listed for a month read ("3" is March); boxes that hold none
        // list nothing and say so.
        if (!TypedPeriod::read(ac_year->currentText(), ac_mnth->currentText())) {
            // Both grids are emptied, so no jobs or lines of another month stand beside a month
            // that cannot be read.
            closeJobs();
            closeLines();
            TfrmRs::Info(TypedPeriod::refusal());
            return;
        }
        onMonthEnter();
    });
    Keys::enter(ac_ilno, [this] {
        // Cleared before the screen's handler runs; otherwise jobNo() would be empty inside
        // onSerialEnter.
        m_leftJob = false;
        onSerialEnter();
    });
    return w;
}

bool TLineEditorBase::receiveToolbar(const QString &code, const TToolbar &steps)
{
    // The four steps are called without a test, and an empty std::function throws when called, so
    // a screen has to supply each of them. A false result leaves the code for the screen to
    // handle.
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(1, 1, 1, 1, 1, 1);
    else if (code == QLatin1String("ADD"))
        steps.add();
    else if (code == QLatin1String("SAVE"))
        steps.save();
    else if (code == QLatin1String("CANCEL"))
        steps.cancel();
    else if (code == QLatin1String("DELETE"))
        steps.remove();
    else
        return false;
    return true;
}

void TLineEditorBase::onMonthEnter()
{
    ListJobs();
    closeLines();
    THelp::focusNext(ac_mnth);
}

bool TLineEditorBase::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::FocusIn && (obj == ac_tpcd || obj == ac_year || obj == ac_mnth)) {
        try {
            // Filling a list may read the database. The error is caught here because an exception
            // must not pass through Qt's event delivery. The event then goes on to the base class,
            // so the box takes the focus even when its list failed.
            fillBoxLists(obj);
        } catch (const TDbError &e) {
            TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        }
    }
    return TMsgForm::eventFilter(obj, ev);
}

void TLineEditorBase::fillBoxLists(QObject *box)
{
    if (box == ac_tpcd)
        LineEditor::fillJobBox(ac_tpcd, LineEditor::TJobBox::Type, true);
    else if (box == ac_year)
        LineEditor::fillJobBox(ac_year, LineEditor::TJobBox::Year, false);
    else if (box == ac_mnth)
        LineEditor::fillJobBox(ac_mnth, LineEditor::TJobBox::Month, false);
}

TGridView *TLineEditorBase::buildJobList(const QList<TJobListColumn> &extra)
{
    // Kept because ListJobs builds its SELECT from the same extra columns as the grid set up here.
    m_jobExtra = extra;
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns(LineEditor::jobGridColumns(extra));
    return View2;
}

TGridView *TLineEditorBase::buildLineGrid(const QList<TGridColumn> &extra)
{
    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    QList<TGridColumn> cols = LineEditor::lineGridColumns() + extra;
    // The sum footer is found by the field name AMNT, so a screen that names its amount column
    // otherwise gets no total.
    for (TGridColumn &c : cols)
        if (c.field == QLatin1String("AMNT")) {
            c.footer = TGridSummary::Sum;
            c.footerFormat = QStringLiteral(",##0");
        }
    View1->setColumns(cols);
    return View1;
}

QGroupBox *TLineEditorBase::buildEntryPanel()
{
    // The first caption is also the first mode: a new panel starts as a new entry.
    Group4 = new QGroupBox(QStringLiteral("입력"), this);
    Group4->setObjectName(QStringLiteral("Group4"));
    return Group4;
}

void TLineEditorBase::buildFeeFields(bool clearRateOnYesOff)
{
    CB4 = ClientUi::check(this, QStringLiteral("CB4"), QStringLiteral("Yes"), 1);
    CB5 = ClientUi::check(this, QStringLiteral("CB5"), QStringLiteral("No"), 1);
    ac_youl = LineEditor::numberBox(this, "ac_youl", 2, 1);
    // This replaces the won range that numberBox set, so the rate is held between -1000 and 1000.
    ac_youl->setRange(-1000, 1000);
    ac_youl->setMinimumWidth(60);
    // The blocker unticks the other box without running its handler. Both boxes may be off
    // together, as neither handler ticks the other. Ticking "No" sets the rate to 0, so a screen
    // that fills these fields from data should set the rate after the boxes.
    connect(CB4, &QCheckBox::toggled, this, [this, clearRateOnYesOff](bool on) {
        if (on) {
            const QSignalBlocker b(CB5);
            CB5->setChecked(false);
        } else if (clearRateOnYesOff) {
            ac_youl->setValue(0);
        }
    });
    connect(CB5, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        const QSignalBlocker b(CB4);
        CB4->setChecked(false);
        ac_youl->setValue(0);
    });
    // clicked comes from the user only, toggled also from code; the focus therefore does not jump
    // to the rate while a screen fills the panel.
    connect(CB4, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            ac_youl->setFocus();
    });
}

void TLineEditorBase::buildItemFields()
{
    ac_hmcd = ClientUi::edit(this, QStringLiteral("ac_hmcd"), 4, 0, 0);
    ac_hmcd->setPlaceholderText(QStringLiteral("코드"));
    ac_hmcd->setFixedWidth(60);
    // Five characters is the width nextLineNo checks the number against.
    ac_hmno = ClientUi::edit(this, QStringLiteral("ac_hmno"), 5, 0, 0);
    ac_hmno->setEnabled(false);
    ac_hmno->setFixedWidth(40);
    ac_hmnm = ClientUi::edit(this, QStringLiteral("ac_hmnm"), 0, 0, 0);
    ac_hmnm->setReadOnly(true);
}

void TLineEditorBase::buildAmountFields(int descBytes, int srngDecimals, int dngaDecimals)
{
    ac_desc = ClientUi::edit(this, QStringLiteral("ac_desc"), 0, descBytes, 0);
    ac_desc->setPlaceholderText(QStringLiteral("견적내용"));
    StaffUi::hangulField(ac_desc);
    // The decimals also decide how amountsRead reads these boxes. ac_amnt has none and is read as
    // whole won; quantity and price follow the decimals the screen passes.
    ac_srng = LineEditor::numberBox(this, "ac_srng", srngDecimals, 0);
    ac_srng->setMinimumWidth(60);
    ac_dnga = LineEditor::numberBox(this, "ac_dnga", dngaDecimals, 0);
    ac_amnt = LineEditor::numberBox(this, "ac_amnt", 0, 0);
    FE1 = ClientUi::check(this, QStringLiteral("FE1"), QStringLiteral("No Fee"), 0);
    Keys::enter(ac_desc);
}

QHBoxLayout *TLineEditorBase::buildTotals(const QString &amountCaption, int amountDecimals, int otherDecimals)
{
    auto *totals = new QHBoxLayout;
    // Being read-only, the totals are passed over by amountsRead even when a screen includes them
    // in its list.
    ac_gjmu = LineEditor::numberBox(this, "ac_gjmu", amountDecimals, 1, true);
    ac_susu = LineEditor::numberBox(this, "ac_susu", otherDecimals, 1, true);
    ac_susu->setToolTip(QStringLiteral("수수료 대상 항목은 2000~8999까지 입니다"));
    ac_hap = LineEditor::numberBox(this, "ac_hap", otherDecimals, 1, true);
    ac_gjmt = LineEditor::numberBox(this, "ac_gjmt", otherDecimals, 1, true);
    const std::pair<QString, QWidget *> tot[] = {
        {amountCaption, ac_gjmu}, {QStringLiteral("수수료"), ac_susu}, {QStringLiteral("합계금액"), ac_hap}, {QStringLiteral("확인금액"), ac_gjmt}};
    for (const auto &[cap, w] : tot) {
        totals->addWidget(new QLabel(cap, this));
        totals->addWidget(w);
    }
    totals->addStretch();
    return totals;
}

QPushButton *TLineEditorBase::buildCloseButton()
{
    CloseBtn = new QPushButton(QStringLiteral("종료"), this);
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        // Only a form inside a parent has a tab to give up. Params is cleared first so that values
        // of an earlier message do not travel with this one, and the message goes out before the
        // form closes.
        if (parentWidget()) {
            Params.Clear();
            Params.setValues(QStringLiteral("Code"), QStringLiteral("TABCLEAR"));
            SendMsgTo(QStringLiteral("TfrmMain"));
        }
        close();
    });
    return CloseBtn;
}

void TLineEditorBase::useLayouts(const QString &stamp, const QList<QAction *> &popupActions)
{
    m_stamp = stamp;
    m_layouts = true;
    // className() gives the derived name only while the derived object exists, so it is stored now
    // for the destructor, which uses it as the key of the layouts.
    setProperty("LineEditorClass", className());
    QList<TGridView *> views;
    // A grid not built yet is null and is skipped, here as in the loading below, so the build
    // functions have to run before this one.
    for (TGridView *v : {View2, View1})
        if (v) {
            views << v;
            for (QAction *a : popupActions)
                v->tableView()->addAction(a);
            // The separator sets the screen's own actions apart from the reset item that
            // AddGridInitMenu appends. Without own actions there is nothing to separate.
            if (!popupActions.isEmpty()) {
                auto *sep = new QAction(v);
                sep->setSeparator(true);
                v->tableView()->addAction(sep);
            }
        }
    TPublicFUNC::LoadGridLayouts(this, views, stamp);
    TPublicFUNC::AddGridInitMenu(this, views, stamp);
}

void TLineEditorBase::ListJobs(const QString &prefix7)
{
    // The empty serial makes this the month prefix. Boxes that hold no month give a condition that
    // is never true, so the list comes out empty without an error.
    const QString p = prefix7.isEmpty() ? LineEditor::joinJob(ac_tpcd->currentText(), ac_year->currentText(), ac_mnth->currentText(), {})
                                        : prefix7;
    // The month's list empties as the read begins: a failed read lists nothing, old or part-read.
    closeJobs();
    try {
        TBinds binds;
        const QString condition = jobCondition(&binds);
        QSqlQuery q = LineEditor::monthJobs(p, m_jobExtra, condition, binds);
        View2->loadQuery(q);
        // The prefix and the open flag are set only after the load has succeeded. A month without
        // jobs counts as open too. onJobsListed runs inside the try, so a database error in a
        // screen's own columns also empties the list.
        m_listedPrefix = p;
        m_jobsOpen = true;
        onJobsListed();
    } catch (const TDbError &e) {
        closeJobs();
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
    }
}

void TLineEditorBase::relistAndLocate(const QString &krno)
{
    // The first seven characters of the number choose the month, not the boxes: "G201601001" lists
    // "G201601". A list of every type thus narrows to the type of this job.
    ListJobs(krno.left(7));
    locateJob(krno);
}

void TLineEditorBase::locateJob(const QString &krno)
{
    // The filter is cleared only when it really hides rows, that is when fewer records show than
    // are loaded; otherwise the user keeps it.
    if (View2->isFiltered() && View2->recordCount() < View2->rowCount())
        View2->clearFilter();
    View2->locateAndFocus({QStringLiteral("JOBNO")}, {JobRecord::displayForm(krno)});
}

bool TLineEditorBase::jobMonthValid()
{
    try {
        // A failed read counts as not valid, so a caller that goes by the result stops just as it
        // does for a refused month.
        return TTraffic::Get_JOB_check(ac_tpcd->currentText().left(1), ac_year->currentText(), ac_mnth->currentText());
    } catch (const TDbError &e) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        return false;
    }
}

void TLineEditorBase::setJobBoxesFromList(int record)
{
    // Going through setJobBoxes drops the lines of another job and makes the picked one current,
    // which setting the boxes one by one would not do.
    setJobBoxes(JobRecord::fromDisplay(View2->value(record, QStringLiteral("JOBNO")).toString()));
}

void TLineEditorBase::showLines(QSqlQuery &q)
{
    // Emptied first: a fetch that fails part-way leaves no lines of the job before, and the
    // grid paints again however the read ends.
    View1->clear();
    m_linesOpen = false;
    View1->beginUpdate();
    // The destructor ends the update on every way out, the rethrow below included. Without it a
    // failed load would leave the grid not painting.
    struct TEndUpdate {
        TGridView *view;
        ~TEndUpdate() { view->endUpdate(); }
    } endUpdate{View1};
    try {
        View1->loadQuery(q);
    } catch (const TDbError &) {
        View1->clear();
        // The error goes on to the screen, which ran the query and has to report it. The steps
        // below are skipped, so m_linesOpen stays false.
        throw;
    }
    LineEditor::finishLineGrid(View1);
    m_linesOpen = true;
    // load() takes the present texts of the four boxes as the key, so they must already name the
    // job whose lines the query reads. It stands after the load so that a failed read never marks
    // a new job as loaded.
    m_job->load();
    m_leftJob = false;
}

void TLineEditorBase::locateLine(const QString &krno, const QString &hmcd, const QString &hmno)
{
    if (View1->isFiltered() && View1->recordCount() < View1->rowCount())
        View1->clearFilter();
    // The three values are matched together, since an item code can occur on several lines of a
    // job. The job number is compared in its display form, as the grid shows it.
    View1->locateAndFocus({QStringLiteral("JOBNO"), QStringLiteral("CODE"), QStringLiteral("ILNO")},
                          {JobRecord::displayForm(krno), hmcd, hmno});
}

// mid(1) drops the leading "T" of the class name, as rightAllows expects. The class name is read
// at the time of the call, so the right asked for is that of the derived screen.
bool TLineEditorBase::mayWrite() const { return LineEditor::rightAllows(className().mid(1), 1); }
bool TLineEditorBase::mayDelete() const { return LineEditor::rightAllows(className().mid(1), 3); }
