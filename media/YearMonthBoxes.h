#pragma once
// The year and month drop-downs of the broadcast views: entering an empty year puts the
// current year in (the list offers Get_First_year(5)), an empty month the current month;
// Page Down or Arrow Down opens the list; Enter moves on (after the month: `onMonthEnter`).

#include <QObject>
#include <functional>

class QComboBox;
class QWidget;

class TYearMonthBoxes : public QObject
{
    Q_OBJECT
public:
    // Creates both boxes under parent (named yearName and monthName).
    TYearMonthBoxes(QWidget *parent, const QString &yearName, const QString &monthName);

    QComboBox *year = nullptr;
    QComboBox *month = nullptr;
    std::function<void()> onMonthEnter; // empty: the focus moves to next
    QWidget *next = nullptr;
    // The month the boxes hold, "yyyymm" ("3" is "03"); empty when they hold none.
    QString yymm() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
