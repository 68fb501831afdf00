#include "core/keys/Keys.h"

#include "core/Db.h"
#include "core/Help.h"
#include "core/MsgForm.h"
#include "core/Resource.h"
#include "core/entry/DateBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTimer>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <stdexcept>

namespace Keys {

namespace {

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The line edit whose returnPressed stands for Enter in w, or none when the key itself is taken.
QLineEdit *textOf(QWidget *w) { return qobject_cast<QLineEdit *>(w); }

void move(QWidget *from, const TMove &m)
{
    try {
        if (m.run)
            m.run();
        else if (m.to)
            m.to->setFocus(Qt::TabFocusReason);
        else
            THelp::focusNext(from);
    } catch (const TDbError &e) {
        // A look-up that fails on the way (a lost connection) is the system's message.
        TfrmRs::Warning(e.message);
    } catch (const std::range_error &e) {
        // An amount beyond what the money arithmetic holds: refused, the field kept.
        TfrmRs::Warning(QString::fromUtf8(e.what()));
    }
}

// One control's declaration; a child of the control, and the filter of its keys.
class TStep : public QObject
{
public:
    explicit TStep(QWidget *w) : QObject(w), m_w(w)
    {
        setObjectName(QStringLiteral("tovanelKeys"));
        w->installEventFilter(this);
    }

    static TStep *of(QWidget *w)
    {
        if (auto *s = w->findChild<TStep *>(QStringLiteral("tovanelKeys"), Qt::FindDirectChildrenOnly))
            return s;
        return new TStep(w);
    }

    void setEnter(TMove m)
    {
        m_enter = std::move(m);
        m_hasEnter = true;
        m_tick = false;
        listenToText();
    }
    void setTick(TMove ticked, TMove unticked, TF1 f1)
    {
        m_ticked = std::move(ticked);
        m_enter = std::move(unticked);
        m_f1 = f1;
        m_tick = m_hasEnter = true;
        m_anyKey = false;
    }
    void setList()
    {
        m_list = true;
        // Enter in the open list chooses the item and, where Enter moves on, moves on too.
        if (auto *c = qobject_cast<QComboBox *>(m_w); c && !m_view) {
            m_view = c->view();
            m_view->installEventFilter(this);
        }
    }
    void setF1(TMove m)
    {
        m_f1Move = std::move(m);
        m_hasF1 = true;
    }
    void setAnyKey(TMove next)
    {
        m_enter = std::move(next);
        m_hasEnter = m_anyKey = true;
        m_tick = false;
    }

    bool eventFilter(QObject *watched, QEvent *ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(ev);
        if (watched == m_view) {
            // The list closes with the choice first; the move follows it.
            if (isEnterKey(k->key()) && m_hasEnter && !m_tick)
                QTimer::singleShot(0, this, [this] {
                    if (m_w->hasFocus() || m_w->isAncestorOf(QApplication::focusWidget()))
                        doEnter();
                });
            return false;
        }
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const int key = k->key();
        if (m_list && (key == Qt::Key_PageDown || key == Qt::Key_Down))
            return openList();
        if (m_anyKey && !isEnterKey(key) && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
            if (auto *b = qobject_cast<QAbstractButton *>(m_w))
                b->toggle();
            doEnter();
            return true;
        }
        if (m_hasF1 && key == Qt::Key_F1) {
            move(m_w, m_f1Move);
            return true;
        }
        if (m_tick && key == Qt::Key_F1) {
            pressF1();
            return true;
        }
        // A text field under a mask or validator says nothing while its text is incomplete;
        // Enter moves on all the same.
        if (isEnterKey(key) && m_hasEnter && m_text && !m_text->hasAcceptableInput()) {
            doEnter();
            return true;
        }
        if (isEnterKey(key) && m_hasEnter && !m_text) {
            // A combo's typed entry is taken as its chosen item (and is not added to its list).
            if (auto *c = qobject_cast<QComboBox *>(m_w); c && c->isEditable()) {
                const int i = c->findText(c->currentText());
                if (i >= 0 && i != c->currentIndex())
                    c->setCurrentIndex(i);
            }
            doEnter();
            return true;
        }
        return false;
    }

private:
    // A text field's Enter arrives as its returnPressed, after its own validation.
    void listenToText()
    {
        QLineEdit *e = textOf(m_w);
        if (!e || m_text)
            return;
        m_text = e;
        connect(e, &QLineEdit::returnPressed, this, [this] {
            if (m_hasEnter)
                doEnter();
        });
    }

    bool openList()
    {
        if (auto *c = qobject_cast<QComboBox *>(m_w)) {
            c->showPopup();
            return true;
        }
        if (auto *b = qobject_cast<TDateBox *>(m_w)) {
            b->showCalendar();
            return true;
        }
        if (auto *d = qobject_cast<QDateTimeEdit *>(m_w); d && d->calendarPopup()) {
            // The date box opens its calendar only from a press on its arrow.
            QStyleOptionComboBox opt;
            opt.initFrom(d);
            opt.editable = true;
            opt.subControls = QStyle::SC_All;
            const QPointF at = d->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, d).center();
            QMouseEvent press(QEvent::MouseButtonPress, at, d->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(d, &press);
            return true;
        }
        return false;
    }

    bool ticked() const
    {
        auto *b = qobject_cast<QAbstractButton *>(m_w);
        return b && b->isChecked();
    }

    void doEnter()
    {
        const QPointer<QWidget> from = m_w;
        move(from, m_tick && ticked() ? m_ticked : m_enter);
    }

    void pressF1()
    {
        auto *b = qobject_cast<QAbstractButton *>(m_w);
        if (!b || !b->isEnabled())
            return;
        // As a click: what the screen does on a click of the box runs too.
        if (m_f1 != TF1::Ticks || !b->isChecked())
            b->click();
        if (m_f1 == TF1::Ticks && b->isChecked()) {
            doEnter();
            return;
        }
        if (m_f1 == TF1::Enter || (m_f1 == TF1::WhenTicked && b->isChecked()))
            doEnter();
    }

    QWidget *m_w;
    QPointer<QAbstractItemView> m_view;
    QLineEdit *m_text = nullptr;
    TMove m_enter, m_ticked, m_f1Move;
    TF1 m_f1 = TF1::Stay;
    bool m_hasEnter = false, m_tick = false, m_list = false, m_anyKey = false, m_hasF1 = false;
};

class TFirstFocus : public QObject
{
public:
    TFirstFocus(QWidget *form, QWidget *w) : QObject(form), m_w(w)
    {
        setObjectName(QStringLiteral("tovanelFirstFocus"));
        form->installEventFilter(this);
    }
    void set(QWidget *w) { m_w = w; }
    QWidget *target() const { return m_w; }
    bool eventFilter(QObject *, QEvent *ev) override
    {
        if (ev->type() == QEvent::Show && m_w && m_w->isEnabled())
            m_w->setFocus(Qt::OtherFocusReason);
        return false;
    }

private:
    QPointer<QWidget> m_w;
};

// Remembers, for a screen, the control of it that last had the focus.
class TLastFocus : public QObject
{
public:
    explicit TLastFocus(QWidget *form) : QObject(form)
    {
        setObjectName(QStringLiteral("tovanelLastFocus"));
        // One watcher for the whole program: each focus change is written to the screen it is in.
        static bool watching = false;
        if (!watching) {
            watching = true;
            QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
                for (QWidget *p = now ? now->parentWidget() : nullptr; p; p = p->parentWidget())
                    if (auto *t = p->findChild<TLastFocus *>(QStringLiteral("tovanelLastFocus"),
                                                             Qt::FindDirectChildrenOnly)) {
                        t->m_w = now;
                        return;
                    }
            });
        }
    }
    static TLastFocus *of(QWidget *form)
    {
        if (auto *t = form->findChild<TLastFocus *>(QStringLiteral("tovanelLastFocus"), Qt::FindDirectChildrenOnly))
            return t;
        return new TLastFocus(form);
    }
    QPointer<QWidget> m_w;
};

bool listBox(QWidget *w)
{
    if (qobject_cast<QComboBox *>(w) || qobject_cast<TDateBox *>(w))
        return true;
    auto *d = qobject_cast<QDateTimeEdit *>(w);
    return d && d->calendarPopup();
}

} // namespace

TMove thenNext(QWidget *from, std::function<void()> work)
{
    QPointer<QWidget> f = from;
    return TMove([f, work = std::move(work)] {
        work();
        // A combo counts as focused when its own line edit or list has the focus.
        QWidget *now = QApplication::focusWidget();
        if (f && (now == f || (now && f->isAncestorOf(now))))
            THelp::focusNext(f);
    });
}

TMove saveButton(TMsgForm *form)
{
    QPointer<TMsgForm> f = form;
    return TMove([f] {
        if (!f)
            return;
        f->Params.Clear();
        f->Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNSAVEFOCUS"));
        f->SendMsgTo(QStringLiteral("TfrmMain"));
    });
}

void enter(QWidget *from, TMove move)
{
    if (from)
        TStep::of(from)->setEnter(std::move(move));
}

void chain(const QList<QWidget *> &widgets, TMove last)
{
    for (qsizetype i = 0; i + 1 < widgets.size(); ++i)
        enter(widgets[i], widgets[i + 1]);
    if (!widgets.isEmpty())
        enter(widgets.last(), std::move(last));
}

void list(QWidget *box)
{
    if (box)
        TStep::of(box)->setList();
}

void lists(const QList<QWidget *> &boxes)
{
    for (QWidget *b : boxes)
        list(b);
}

void tick(QAbstractButton *box, TMove ticked, TMove unticked, TF1 f1)
{
    if (box)
        TStep::of(box)->setTick(std::move(ticked), std::move(unticked), f1);
}

void f1(QWidget *w, TMove move)
{
    if (w)
        TStep::of(w)->setF1(std::move(move));
}

void anyKeyTicks(QAbstractButton *box, TMove next)
{
    if (box)
        TStep::of(box)->setAnyKey(std::move(next));
}

void endsOn(QWidget *from, QAbstractButton *button)
{
    enter(from, static_cast<QWidget *>(button));
    QPointer<QAbstractButton> b = button;
    enter(button, [b] {
        if (b)
            b->click();
    });
}

void firstFocus(QWidget *form, QWidget *w)
{
    if (auto *f = form->findChild<TFirstFocus *>(QStringLiteral("tovanelFirstFocus"), Qt::FindDirectChildrenOnly))
        f->set(w);
    else
        new TFirstFocus(form, w);
}

void focusFirst(QWidget *form)
{
    const auto usable = [form](QWidget *w) {
        return w && w->isEnabled() && w->isVisibleTo(form) && (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget *to = nullptr;
    if (auto *f = form->findChild<TFirstFocus *>(QStringLiteral("tovanelFirstFocus"), Qt::FindDirectChildrenOnly))
        to = f->target();
    if (!usable(to)) {
        to = nullptr;
        QWidget *now = QApplication::focusWidget();
        if (now && form->isAncestorOf(now) && usable(now))
            return;
        // The first field in the tab order; the first control of any kind when there is none.
        QWidget *any = nullptr;
        for (QWidget *w = form->nextInFocusChain(); w && w != form && !to; w = w->nextInFocusChain()) {
            if (!form->isAncestorOf(w) || !usable(w))
                continue;
            if (qobject_cast<QLineEdit *>(w) && (qobject_cast<QComboBox *>(w->parent()) || qobject_cast<QAbstractSpinBox *>(w->parent())))
                continue;
            const auto *e = qobject_cast<QLineEdit *>(w);
            const auto *b = qobject_cast<QAbstractButton *>(w);
            if ((e && !e->isReadOnly()) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                (b && b->isCheckable() && !b->inherits("QPushButton")))
                to = w;
            else if (!any)
                any = w;
        }
        if (!to)
            to = any;
    }
    if (to)
        to->setFocus(Qt::OtherFocusReason);
}

void focusShown(QWidget *form)
{
    TLastFocus *last = TLastFocus::of(form);
    QWidget *w = last->m_w;
    if (w && form->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(form) && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
    else
        focusFirst(form);
    // A screen with nothing to type in still takes the keys from the one it covers. A window
    // not yet active (a floating screen brought forward) keeps its focus for when it is.
    QWidget *now = form->isActiveWindow() ? QApplication::focusWidget() : nullptr;
    if (!now)
        now = form->window()->focusWidget();
    if (!now || !form->isAncestorOf(now))
        form->setFocus(Qt::OtherFocusReason);
}

bool declared(const QWidget *w)
{
    return w && w->findChild<TStep *>(QStringLiteral("tovanelKeys"), Qt::FindDirectChildrenOnly);
}

void field(QWidget *w)
{
    if (!w)
        return;
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (b->isCheckable())
            tick(b, {}, {}, TF1::Stay);
        return;
    }
    enter(w);
    if (listBox(w))
        list(w);
}

void fields(QWidget *root)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // The line edit inside a combo or a spin box is its box's own.
        if (qobject_cast<QLineEdit *>(w) && (qobject_cast<QComboBox *>(w->parent()) || qobject_cast<QAbstractSpinBox *>(w->parent())))
            continue;
        const bool wanted = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                            (qobject_cast<QAbstractButton *>(w) && static_cast<QAbstractButton *>(w)->isCheckable() &&
                             !qobject_cast<QAbstractButton *>(w)->inherits("QPushButton"));
        if (wanted && !declared(w))
            field(w);
    }
}

} // namespace Keys
