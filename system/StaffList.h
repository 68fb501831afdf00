#pragma once
// The staff search of the administration screens (group "인사조회"): the name box "성명",
// the exclusive order boxes "사번순" and "성명순" and the grid of employed staff (pe101t with
// an empty pe_endt) with their team name from PE201T. The password screen adds the column
// "Pass", the permission screens "메뉴" and "권한".
//
// Typing in the name box reloads the grid with the names that contain the text; Enter in it
// and a click on an order box reload it without that filter. A screen that lists only the
// logged-in employee sets onlySabn.

#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSqlQuery;
class TGridView;

namespace StaffList {

enum class TExtra {
    None,
    Pass,   // "Pass": "OK" when bimil.ga_npas is not empty
    Rights, // "메뉴": "OK" with an AD101T row; "권한": the number of AD102T rows
};

struct TQuery {
    QString nameContains; // empty: everybody
    bool bySabn = false;  // order by employee number, else by name
    QString onlySabn;     // not empty: that employee alone
    TExtra extra = TExtra::None;
};

// Columns (ASCII aliases): SABN, NAME, TMNM, TMCD (hidden), then PASS or MENU and CNT.
QSqlQuery rows(const TQuery &query);

} // namespace StaffList

class TStaffList : public QWidget
{
    Q_OBJECT
public:
    explicit TStaffList(StaffList::TExtra extra, QWidget *parent = nullptr);

    QLineEdit *Sname;
    QCheckBox *S_sabn; // 사번순
    QCheckBox *S_name; // 성명순
    TGridView *grid;

    // Lists only this employee (ordinary users of the password screen).
    void setOnlySabn(const QString &sabn) { m_onlySabn = sabn; }
    // Reloads with the name filter (the box's text) or without it.
    void reload(bool withNameFilter);
    // Reloads without the filter and focuses the employee's row (clearing a grid filter
    // that hides it). False when the employee is not listed.
    bool reloadAndLocate(const QString &sabn);

    QString sabnAt(int record) const;
    QString nameAt(int record) const;

signals:
    // A row was clicked (or focused by a click): its record.
    void employeeClicked(int record);

private:
    StaffList::TExtra m_extra;
    QString m_onlySabn;
};
