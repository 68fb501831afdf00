#pragma once
// "Database 마감": closes ("마감") and reopens ("해제") one month of one business area.

#include "core/MsgForm.h"

class QComboBox;
class QPushButton;
class TGridView;

class TAD414F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD414F(QWidget *parent = nullptr);

    QComboBox *ac_kubn; // 구분
    QComboBox *ac_year; // 년
    QComboBox *ac_mnth; // 월
    QPushButton *LockBtn;   // 마감
    QPushButton *UnlockBtn; // 해제
    QPushButton *CloseBtn;  // 종료
    TGridView *View1;

    void LockBtnClick();
    void UnlockBtnClick();
    // The grid for the chosen area and year (an empty year: the login date's year).
    void ReloadGrid();
    void View1CellClick(int record);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The lock month "yyyymm" of the year and month boxes; false after noYear or noMonth.
    bool lockMonth(const QString &noYear, const QString &noMonth, QString *yymm);
};
