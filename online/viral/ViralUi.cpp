/*
 * Sets up widgets that several screens share: it fills combo boxes from look-up reads, attaches
 * entry and Enter behaviour to line edits, and lays out a row of period search boxes. Nothing is
 * stored in the namespace itself; the result lives in the widgets and in the filters and
 * connections attached to them. buildPeriodBar hands back pointers to its boxes, and from() and
 * to() later read those through period, which may also write to them.
 */
#include "online/viral/ViralUi.h"

#include "core/entry/Entered.h"
#include "core/entry/PeriodBoxes.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"

#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Rights.h"
#include "online/OnlineUi.h"
#include "online/viral/ViralRecords.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLineEdit>

namespace ViralUi {

namespace {

// items is one string with entries parted by carriage returns, so "A\rB" gives two rows. The text
// shown in a box is saved first and put back after the refill.
void fill(const QList<QComboBox *> &boxes, const QString &items)
{
    for (QComboBox *c : boxes) {
        const QString keep = c->currentText();
        c->clear();
        // Splitting an empty string would still give one empty entry, and so a blank row in the
        // list.
        if (!items.isEmpty())
            c->addItems(items.split(QLatin1Char('\r')));
        // Adding rows to an empty combo selects the first one; without this reset a box that was
        // blank could come back showing that row.
        c->setCurrentIndex(-1);
        c->setCurrentText(keep);
    }
}

class THangulEntry : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto *w = qobject_cast<QWidget *>(watched))
                THelp::HangulOnEnter(w);
        // False passes the focus event on, so the box still handles it in the usual way.
        return false;
    }
};

} // namespace

void hangulOnEntry(QObject *owner, const QList<QLineEdit *> &boxes)
{
    // One filter serves the whole list and is a child of owner, which deletes it.
    auto *f = new THangulEntry(owner);
    for (QLineEdit *e : boxes)
        e->installEventFilter(f);
}

void fillKinds(const QList<QComboBox *> &boxes)
{
    // The read is evaluated before fill is entered, so if it throws no box has been cleared yet.
    OnlineUi::read([&] { fill(boxes, TOnline::Get_ON_kubn_Result(QStringLiteral("6"))); });
}

void fillAreas(const QList<QComboBox *> &boxes)
{
    OnlineUi::read([&] { fill(boxes, TOnline::Get_ON_ygyk_Result(QStringLiteral("1"))); });
}

QString codeText(const QString &code, const QString &name)
{
    // "12" with an empty name gives "12."; only two blank parts leave the bare dot that is turned
    // into an empty text.
    const QString t = code.trimmed() + QLatin1Char('.') + name.trimmed();
    return t == QLatin1String(".") ? QString() : t;
}

QLineEdit *amountBox(QWidget *parent, const QString &name, const QString &caption)
{
    QLineEdit *e = OnlineUi::amountBox(parent, name, caption);
    e->setMaximumWidth(130);
    return e;
}

void showAmount(QLineEdit *box, double value) { box->setText(Viral::shown(value)); }

void sessionDateOnEntry(QObject *, const QList<QLineEdit *> &boxes)
{
    for (QLineEdit *e : boxes) {
        PeriodBoxes::limitTo(e, 10);
        e->setMaximumWidth(110);
        // The function itself is passed, not a date worked out while the boxes are being wired.
        Entry::proposeWhenEmpty(e, sessionDate);
    }
}

void checkDateOnEnter(const QList<QLineEdit *> &boxes)
{
    for (QLineEdit *e : boxes)
        OnlineUi::onEnter(e, [e] {
            if (!TPublicFUNC::Get_date(e->text().trimmed())) {
                TfrmRs::Info(QStringLiteral("날짜가 부족 합니다. 입력해 주세요.!"));
                e->setFocus();
                e->selectAll();
                return;
            }
            THelp::focusNext(e);
        });
}

QString sessionDate() { return Viral::sessionDate(); }

bool maySave(const QString &formName) { return Banner::maySave(formName); }

bool mayDelete(const QString &formName)
{
    // Only slot 3 is switched on before the call; deleting is allowed if filterButtons leaves it
    // at 1.
    int flags[6] = {0, 0, 0, 1, 0, 0};
    Rights::filterButtons(formName, flags);
    return flags[3] == 1;
}

} // namespace ViralUi

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Resource.h"
#include "core/Load.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/entry/PeriodBoxes.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace ViralUi {

namespace {

std::optional<QString> period(QComboBox *year, QComboBox *month)
{
    // The boxes read as a month ("3" is "03"); a blank month takes this month, a month typed
    // that is none ("13", year "20x4") is refused.
    const std::optional<QString> v = OnlineUi::listMonth(year, month);
    // A refused month and a readable one both go back unchanged; only the empty answer falls
    // through to the current date.
    if (!v || !v->isEmpty())
        return v;
    // The date is taken once, so the boxes and the returned key cannot disagree around midnight.
    // The year box is overwritten along with the month.
    const QDate now = QDate::currentDate();
    year->setCurrentText(now.toString(QStringLiteral("yyyy")));
    month->setCurrentText(now.toString(QStringLiteral("MM")));
    return now.toString(QStringLiteral("yyyyMM"));
}

} // namespace

bool personEnter(TMsgForm *form, int slot, QLineEdit *name, QLineEdit *sabn, QLineEdit *tmcd, QLineEdit *tmnm, QLineEdit *bncd)
{
    const QString typed = name->text().trimmed();
    if (typed.isEmpty()) {
        OnlineUi::openPopup(QStringLiteral("TSRnameF"),
                            [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, form->className(), slot, QString()); });
    } else {
        TPublicFUNC::Get_sanm(typed, form->className(), slot);
        const TPublicVar &v = PublicVar();
        // Several matches: the employee look-up has answered already.
        if (v.SanmCount != 2 && sabn->text().isEmpty()) {
            // With no name in the answer the typed one stays. The surrounding test also keeps a
            // number already in sabn from being replaced.
            name->setText(v.EmpRet[2].isEmpty() ? typed : v.EmpRet[2]);
            sabn->setText(v.EmpRet[1]);
            tmcd->setText(v.EmpRet[4]);
            tmnm->setText(v.EmpRet[6]);
            bncd->setText(v.EmpRet[3]);
        }
    }
    return !sabn->text().isEmpty();
}

// Only ticking acts, so both boxes may be off, and the untick sent to the other box does not
// bounce back.
void exclusive(QCheckBox *a, QCheckBox *b)
{
    QObject::connect(a, &QCheckBox::toggled, b, [b](bool on) {
        if (on)
            b->setChecked(false);
    });
    QObject::connect(b, &QCheckBox::toggled, a, [a](bool on) {
        if (on)
            a->setChecked(false);
    });
}

std::optional<QString> TPeriodBar::from() const { return period(fryy, frmm); }
std::optional<QString> TPeriodBar::to() const { return period(toyy, tomm); }

TPeriodBar buildPeriodBar(QWidget *parent, QBoxLayout *into)
{
    TPeriodBar b;
    b.fryy = OnlineUi::combo(parent, "ac_fryy", {}, 2);
    b.frmm = OnlineUi::combo(parent, "ac_frmm", {}, 2);
    b.toyy = OnlineUi::combo(parent, "ac_toyy", {}, 2);
    b.tomm = OnlineUi::combo(parent, "ac_tomm", {}, 2);
    for (QComboBox *y : {b.fryy, b.toyy})
        OnlineUi::fillYear(y);
    for (QComboBox *m : {b.frmm, b.tomm})
        OnlineUi::fillMonth(m);
    b.clcd = OnlineUi::edit(parent, "ac_clcd", 5, 2);
    b.clnm = OnlineUi::edit(parent, "ac_clnm", 0, 2);
    b.clnm->setReadOnly(true);
    b.kubn = OnlineUi::combo(parent, "ac_kubn", {}, 2);
    fillKinds({b.kubn});
    // The button is created here but not added to the layout or connected; that is left to the
    // caller.
    b.search = new QPushButton(QStringLiteral("조회"), parent);
    into->addWidget(new QLabel(QStringLiteral("조회년월")));
    for (QWidget *w : std::initializer_list<QWidget *>{b.fryy, b.frmm, new QLabel(QStringLiteral("~")), b.toyy, b.tomm,
                                                      new QLabel(QStringLiteral("광고주명")), b.clcd, b.clnm,
                                                      new QLabel(QStringLiteral("구분")), b.kubn})
        into->addWidget(w);
    return b;
}

} // namespace ViralUi
