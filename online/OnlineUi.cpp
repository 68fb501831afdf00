/*
 * Builds the boxes of the online screens, wires their keys and turns failures into messages. Most
 * work that can fail passes through read(), which catches database errors and refused amounts:
 * onEnter() and perform() use it directly, while onLeave() goes through quietly(), which drops
 * refused amounts first. Lists run through the search of TGridView instead. The CodeRet slots of
 * PublicVar() are shared by the bank look-up and the hand-over to the request screen, so their
 * content lasts only until the next user of them.
 */
#include "online/OnlineUi.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicVar.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/keys/Keys.h"
#include "core/entry/DateBox.h"
#include "core/entry/PeriodBoxes.h"
#include "core/grid/Grid.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>

namespace OnlineUi {

// A maxChars of 0 sets neither a length nor a width. Up to ten characters the width follows the
// length, so 3 gives 58 pixels and 10 gives 128; longer fields may grow. row() relies on this
// maximum width to tell narrow fields from wide ones.
QLineEdit *edit(QWidget *parent, const QString &name, int maxChars, int tag)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setProperty("Tag", tag);
    if (maxChars > 0)
        PeriodBoxes::setLength(e, maxChars);
    // Code, serial and date fields are as wide as what they hold.
    if (maxChars > 0 && maxChars <= 10)
        e->setMaximumWidth(10 * maxChars + 28);
    Keys::enter(e);
    return e;
}

QLineEdit *dateBox(QWidget *parent, const QString &name, int tag)
{
    auto *e = new TDateBox(parent);
    e->setObjectName(name);
    e->setProperty("Tag", tag);
    e->setMaximumWidth(10 * 10 + 28);
    Keys::enter(e);
    return e;
}

QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, int tag, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->addItems(items);
    c->setProperty("Tag", tag);
    Keys::enter(c);
    Keys::list(c);
    return c;
}

namespace {

// A look-up that fails on the way (a lost connection) becomes the system's message instead
// of an exception in the event loop.
std::function<void()> guarded(std::function<void()> fn)
{
    return [fn = std::move(fn)] { read(fn); };
}

} // namespace

void onEnter(QLineEdit *field, std::function<void()> fn) { Keys::enter(field, guarded(std::move(fn))); }

void onEnter(QComboBox *field, std::function<void()> fn) { Keys::enter(field, guarded(std::move(fn))); }

void onLeave(QLineEdit *field, std::function<void()> fn)
{
    // The field is also the context object of the connection, so fn is no longer called once the
    // field is destroyed.
    QObject::connect(field, &QLineEdit::editingFinished, field, [fn = std::move(fn)] { quietly(fn); });
}

void quietly(const std::function<void()> &fn)
{
    // The inner catch takes a refused amount before read() could show it, so only a database error
    // still reaches the user. Boxes that fn filled before the refusal keep their new values.
    read([&] {
        try {
            fn();
        } catch (const TypedAmount::TAmountRefused &) {
        }
    });
}

// The caption takes the given column and the fields the next one, so a second pair in the same row
// starts at column + 2.
void row(QGridLayout *grid, int r, const QString &caption, const QList<QWidget *> &fields, int column)
{
    if (!caption.isEmpty())
        grid->addWidget(new QLabel(caption), r, column);
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    bool allNarrow = true;
    for (QWidget *f : fields) {
        h->addWidget(f);
        // A single field without a maximum width is enough to drop the stretch, and that field
        // then takes the spare room.
        allNarrow = allNarrow && f->maximumWidth() < QWIDGETSIZE_MAX;
    }
    // Narrow fields stay at the left edge instead of floating in the middle of the row.
    if (allNarrow)
        h->addStretch(1);
    grid->addLayout(h, r, column + 1);
}

void openPopup(const QString &popupClass, const std::function<void(const TFormClass &)> &open)
{
    if (TClassRegistry::instance().IsRegistered(popupClass))
        open(registeredClass(popupClass));
}

// The focus is looked up by object name, so the name in the result must be the one the box was
// built with. When no such child exists, only the message appears.
void showRefusal(TMsgForm *form, const Banner::TResult &r)
{
    if (r.outcome != Banner::TOutcome::Refused)
        return;
    TfrmRs::Info(r.message);
    if (!r.focus.isEmpty())
        if (auto *w = form->findChild<QWidget *>(r.focus))
            w->setFocus();
}

bool refuseSearch(TMsgForm *form, const QList<TGridView *> &views, const Banner::TResult &r)
{
    QWidget *focus = r.focus.isEmpty() ? nullptr : form->findChild<QWidget *>(r.focus);
    return TGridView::refuse(views, {r.message, false, focus});
}

std::optional<QString> listMonth(const QWidget *year, const QWidget *month)
{
    if (const auto m = PeriodBoxes::read(year, month))
        return TypedPeriod::key(*m);
    const QString y = PeriodBoxes::text(year).trimmed();
    // The blank month gives an optional that holds an empty string, which tests as true. Callers
    // have to tell it apart from nullopt, the answer for boxes that cannot be read.
    if (PeriodBoxes::text(month).trimmed().isEmpty() && (y.isEmpty() || TypedPeriod::readYear(y)))
        return QString();
    return std::nullopt;
}

bool filterReads(const QString &year, const QString &month)
{
    const QString y = year.trimmed(), m = month.trimmed();
    return (y.isEmpty() || TypedPeriod::readYear(y)) && (m.isEmpty() || TypedPeriod::readMonth(m));
}

void refuseMonth(const QList<TGridView *> &views, QWidget *year, QWidget *month, const QString &message)
{
    // When both boxes are wrong the year gets the focus. A screen without a year box passes null
    // and the month gets it.
    QWidget *atFault = year && !TypedPeriod::readYear(PeriodBoxes::text(year).trimmed()) ? year : month;
    TGridView::refuse(views, {message.isEmpty() ? TypedPeriod::refusal() : message, false, atFault});
}

bool perform(TMsgForm *form, const std::function<Banner::TResult()> &action)
{
    // If the action throws, read() has already shown the message and r was never assigned, so the
    // function returns before looking at it.
    Banner::TResult r;
    if (!read([&] { r = action(); }))
        return false;
    showRefusal(form, r);
    return r.done();
}

// Only these two kinds of exception are turned into messages; any other passes on to the caller.
bool read(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const TDbError &e) {
        // A read fails as a write does: "처리실패." with the engine's text.
        showWriteFailure(e.message);
        return false;
    } catch (const TypedAmount::TAmountRefused &e) {
        TypedAmount::show(e);
        return false;
    }
}

bool list(TGridView *view, const std::function<QSqlQuery()> &query, bool *open)
{
    // The flag goes down before the search starts and up only after it succeeds, so code that runs
    // in between sees the list as closed. The query is made inside the callback, so that its
    // failure falls within the search too.
    if (open)
        *open = false;
    const bool read = TGridView::search({view}, [&] {
        QSqlQuery q = query();
        view->loadQuery(q);
    });
    if (open)
        *open = read;
    return read;
}

bool ask(const QString &question) { return TfrmRs::Question(question); }

void fillYear(QComboBox *year)
{
    PeriodBoxes::limit(year, nullptr);
    year->setMaximumWidth(80);
    year->clear();
    // The years arrive as one text separated by carriage returns.
    year->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r')));
    year->setCurrentText(QString::number(QDate::currentDate().year()));
}

void fillMonth(QComboBox *month)
{
    PeriodBoxes::limit(nullptr, month);
    month->setMaximumWidth(56);
    month->clear();
    // The items are padded to two digits, and so is the current month below: March is "03" in
    // both, so the text set matches an item.
    for (int m = 1; m <= 12; ++m)
        month->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    month->setCurrentText(QStringLiteral("%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')));
}

bool clientEnter(TMsgForm *form, QLineEdit *code, QLineEdit *name, int slot, const QString &kind)
{
    // An empty code only opens the pop-up, so false means that no name is there yet. The form's
    // class name and the slot go along with the call. The code is trimmed for the look-up, but the
    // box keeps what was typed.
    if (code->text().trimmed().isEmpty()) {
        openPopup(QStringLiteral("TSRclcdF"),
                  [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, form->className(), slot, kind); });
        return false;
    }
    name->setText(TPublicFUNC::Get_clnm(code->text().trimmed()));
    return true;
}

void fillBank(const QString &clcd, QLineEdit *bknm, QLineEdit *bkno, QLineEdit *bklm)
{
    // The look-up leaves its answer in CodeRet 1 to 3, so the slots have to be copied before
    // anything else writes to them.
    TPublicFUNC::Get_Bank_infor(clcd);
    const TPublicVar &v = PublicVar();
    bknm->setText(v.CodeRet[1]);
    bkno->setText(v.CodeRet[2]);
    bklm->setText(v.CodeRet[3]);
}

void showRequestScreen(const QString &year, const QString &month, const QString &serial)
{
    TPublicVar &v = PublicVar();
    // The slots must be filled before the screen is shown, since a newly opened one takes its
    // project from them.
    v.CodeRet[1] = year;
    v.CodeRet[2] = month;
    v.CodeRet[3] = serial;
    showScreen(QStringLiteral("TON263F"));
}

void showScreen(const QString &formClass)
{
    try {
        TfrmMain::showHandedOver(registeredClass(formClass));
    } catch (const EClassNotFound &) {
        TfrmRs::Info(QStringLiteral("RegisterClasses 해당폼 클래스가 메인폼에서 등록되지 않았습니다."));
    }
}

void saveButtonFocus(TMsgForm *form)
{
    // Params belongs to the form and may still hold values of an earlier message, so it is emptied
    // before the code is set.
    form->Params.Clear();
    form->Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNSAVEFOCUS"));
    form->SendMsgTo(QStringLiteral("TfrmMain"));
}

QLineEdit *amountBox(QWidget *parent, const QString &name, const QString &caption, TypedAmount::TKind kind, int tag)
{
    // No character limit is given, so the box has no maximum width and fills its row.
    QLineEdit *e = edit(parent, name, 0, tag);
    amountField(e, caption, kind);
    return e;
}

void amountField(QLineEdit *field, const QString &caption, TypedAmount::TKind kind)
{
    field->setAlignment(Qt::AlignRight);
    TypedAmount::mark(field, caption, kind);
}

double amount(const QLineEdit *field) { return TypedAmount::value(field); }

// The English locale fixes the comma as group separator whatever the system uses, and decimals are
// rounded away: 1234567.6 shows as "1,234,568".
void setAmount(QLineEdit *field, double value) { field->setText(QLocale(QLocale::English).toString(value, 'f', 0)); }

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

QString loginDate()
{
    const QString login = PublicVar().SessionLoginDate;
    return login.isEmpty() ? today() : login;
}

} // namespace OnlineUi
