#include "core/entry/DateBox.h"

#include "core/entry/PeriodBoxes.h"
#include "core/entry/TypedDate.h"
#include "core/keys/Keys.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

TDateBox *TDateBox::make(QWidget *parent, const QString &name, int tag, bool enterMovesOn)
{
    auto *e = new TDateBox(parent);
    e->setObjectName(name);
    e->setProperty("Tag", tag);
    if (enterMovesOn)
        Keys::enter(e);
    return e;
}

TDateBox::TDateBox(QWidget *parent) : QLineEdit(parent)
{
    // Ten characters, counted after the blanks around what is typed or pasted: a line edit's
    // own maximum length would cut " 2026-03-01" to " 2026-03-0" before the blanks go.
    PeriodBoxes::limitTo(this, 10);
    // The arrow for the mouse; the keyboard opens the calendar with Page Down or Down.
    m_arrow = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_arrow->setToolTip(QStringLiteral("달력"));
    connect(m_arrow, &QAction::triggered, this, &TDateBox::showCalendar);
}

void TDateBox::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    showArrow();
}

void TDateBox::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange || e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange)
        showArrow();
}

int TDateBox::fitWidth() const
{
    const QFontMetrics fm = fontMetrics();
    const int text = std::max(fm.horizontalAdvance(QStringLiteral("0000-00-00")), fm.horizontalAdvance(placeholderText()));
    // As the line edit lays itself out: its inner margin of 2 on each side and the cursor, the
    // text margins, the arrow's icon with its room (icon + 6) and its margin (a quarter of the
    // icon), all inside the style's frame.
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const QMargins m = textMargins();
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QSize inner(text + 2 * 2 + 1 + m.left() + m.right() + icon + 6 + icon / 4, fm.height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &opt, inner, this).width();
}

void TDateBox::showArrow()
{
    // A box that shows a date it does not take opens no calendar, so it offers none. A box
    // laid out too narrow for both shows the whole date and leaves the calendar to Page Down
    // or Down.
    m_arrow->setVisible(!isReadOnly() && isEnabled() && width() >= fitWidth());
}

void TDateBox::focusInEvent(QFocusEvent *e)
{
    // Before the line edit's own handling, so that a date proposed on entry is the text a
    // Tab into the box selects.
    const bool back = e->reason() == Qt::PopupFocusReason || (m_fromCalendar && e->reason() == Qt::ActiveWindowFocusReason);
    if (!back) {
        m_fromCalendar = false;
        emit entered();
    }
    QLineEdit::focusInEvent(e);
}

void TDateBox::focusOutEvent(QFocusEvent *e)
{
    // The user left the box for another field: the next focus is an entry again.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        m_fromCalendar = false;
    QLineEdit::focusOutEvent(e);
}

std::optional<QDate> TDateBox::date() const
{
    if (const std::optional<QDate> d = TypedDate::read(text()))
        return d;
    if (!m_form.isEmpty())
        if (const QDate d = QDate::fromString(text().trimmed(), m_form); d.isValid())
            return d;
    return std::nullopt;
}

void TDateBox::setDate(const QDate &d) { setText(!d.isValid() ? QString() : m_form.isEmpty() ? TypedDate::text(d) : d.toString(m_form)); }

void TDateBox::setShownForm(const QString &format) { m_form = format; }

QCalendarWidget *TDateBox::calendar() const { return m_popup && m_popup->isVisible() ? m_calendar : nullptr; }

void TDateBox::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto *lay = new QVBoxLayout(m_popup);
        lay->setContentsMargins(1, 1, 1, 1);
        m_calendar = new QCalendarWidget(m_popup);
        // The staff's own calendar: Korean month and day names, weeks from Sunday.
        m_calendar->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
        m_calendar->setFirstDayOfWeek(Qt::Sunday);
        m_calendar->setGridVisible(true);
        lay->addWidget(m_calendar);
        // A click on a day or Enter on it chooses; Escape closes the popup and keeps the text.
        connect(m_calendar, &QCalendarWidget::clicked, this, &TDateBox::choose);
        connect(m_calendar, &QCalendarWidget::activated, this, &TDateBox::choose);
        m_popup->installEventFilter(this);
    }
    const std::optional<QDate> d = date();
    m_calendar->setSelectedDate(d ? *d : QDate::currentDate());
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *s = screen()) {
        const QRect r = s->availableGeometry();
        if (at.y() + m_popup->height() > r.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        at.setX(qBound(r.left(), at.x(), std::max(r.left(), r.right() - m_popup->width())));
    }
    m_popup->move(at);
    // Until the user leaves the box, the focus its window gives back when activated again
    // comes from the calendar too.
    m_fromCalendar = true;
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

bool TDateBox::eventFilter(QObject *watched, QEvent *e)
{
    // However the calendar closed (a day, Escape, a click outside), the focus comes back to
    // the box, as from a pop-up, unless the user has put it somewhere else meanwhile. Some
    // window systems leave the closed pop-up the active window; the box's window takes
    // the keys again.
    if (watched == m_popup && e->type() == QEvent::Hide)
        QMetaObject::invokeMethod(
            this,
            [this] {
                QWidget *f = QApplication::focusWidget();
                if ((!f || f == this || (m_popup && m_popup->isAncestorOf(f))) && isVisible() && isEnabled()) {
                    activateWindow();
                    setFocus(Qt::PopupFocusReason);
                }
            },
            Qt::QueuedConnection);
    return QLineEdit::eventFilter(watched, e);
}

void TDateBox::choose(const QDate &d)
{
    if (m_popup)
        m_popup->hide();
    setDate(d);
    const QString t = text();
    // As if typed: the screen's watchers of edits (a key that changed) see it.
    emit textEdited(t);
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void TDateBox::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Down) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        showCalendar();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
