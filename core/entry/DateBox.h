#pragma once
// The date box of every entry and search screen: a text box the user types a date into, as
// before, with a calendar that Page Down or Down (or a click on its arrow) opens. A day chosen
// writes "yyyy-mm-dd"; an empty box stays empty until a day is chosen, so a screen that allows
// no date keeps allowing it. The text is what the screen reads and checks through TypedDate.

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

    // Opens the calendar under the box, on the box's date (today's when it holds none).
    void showCalendar();
    // The open calendar, for a test to pick a day in; none while closed.
    QCalendarWidget *calendar() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void choose(const QDate &d);

    QAction *m_arrow = nullptr;
    QPointer<QFrame> m_popup;
    QCalendarWidget *m_calendar = nullptr;
};
