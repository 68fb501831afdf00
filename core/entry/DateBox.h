#pragma once
// The date box of every entry and search screen: a text box the user types a date into, as
// before, with a calendar that Page Down or Down (or a click on its arrow) opens. A day chosen
// writes "yyyy-mm-dd"; an empty box stays empty until a day is chosen, so a screen that allows
// no date keeps allowing it. The text is what the screen reads and checks through TypedDate.
// A screen's code for entering the box (a proposed date, the login date in an empty box)
// hangs on entered(), which the focus coming back from the calendar does not raise: closing
// the calendar with Escape or a click outside leaves the text as it was.

#include <QLineEdit>
#include <QPointer>
#include <optional>

class QAction;
class QCalendarWidget;
class QDate;
class QFrame;

class TDateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TDateBox(QWidget *parent = nullptr);
    // A screen's date box: named, ten characters long, tagged for the screen's clearing, and
    // with `enterMovesOn` Enter moving to the next field.
    static TDateBox *make(QWidget *parent, const QString &name, int tag, bool enterMovesOn = true);

    // The date in the box, read as a calendar date; nothing when empty or no date.
    std::optional<QDate> date() const;
    void setDate(const QDate &d);
    // A box whose peer takes another form ("yyyyMMdd"): a day chosen is written so, and the
    // box's date is read in it too.
    void setShownForm(const QString &format);

    // The width that shows a whole date, or the box's hint where that is longer, with the
    // calendar's arrow beside it. A screen page gives every date box at least this; a box
    // laid out narrower elsewhere shows the date and leaves the calendar to Page Down.
    int fitWidth() const;

    // Opens the calendar under the box, on the box's date (today's when it holds none).
    void showCalendar();
    // The open calendar, for a test to pick a day in; none while closed.
    QCalendarWidget *calendar() const;

signals:
    // The user entered the box (Tab, Enter, a click, the screen's own focus), not the focus
    // coming back from the calendar or another pop-up of the box.
    void entered();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void choose(const QDate &d);
    void showArrow();

    QAction *m_arrow = nullptr;
    QPointer<QFrame> m_popup;
    QCalendarWidget *m_calendar = nullptr;
    bool m_fromCalendar = false;
    QString m_form;
};
