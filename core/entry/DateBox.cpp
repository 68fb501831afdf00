#include "core/entry/DateBox.h"

#include "core/entry/TypedDate.h"
#include "core/keys/Keys.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TDateBox *TDateBox::make(QWidget *parent, const QString &name, int tag, bool enterMovesOn)
{
    auto *e = new TDateBox(parent);
    e->setObjectName(name);
    e->setMaxLength(10);
    e->setProperty("Tag", tag);
    if (enterMovesOn)
        Keys::enter(e);
    return e;
}

TDateBox::TDateBox(QWidget *parent) : QLineEdit(parent)
{
    // The arrow for the mouse; the keyboard opens the calendar with Page Down or Down.
    m_arrow = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_arrow->setToolTip(QStringLiteral("달력"));
    connect(m_arrow, &QAction::triggered, this, &TDateBox::showCalendar);
}

void TDateBox::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    // The arrow takes the room of about three digits: a box laid out narrow for a date shows
    // the whole date and leaves the calendar to Page Down or Down.
    const int date = fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00"));
    const int arrow = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 8;
    m_arrow->setVisible(width() >= date + arrow + 12);
}

std::optional<QDate> TDateBox::date() const { return TypedDate::read(text()); }

void TDateBox::setDate(const QDate &d) { setText(d.isValid() ? TypedDate::text(d) : QString()); }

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
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void TDateBox::choose(const QDate &d)
{
    if (m_popup)
        m_popup->hide();
    const QString t = TypedDate::text(d);
    setText(t);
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
