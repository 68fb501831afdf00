#pragma once
// One team's expense account items of a year (kb020t) given to the ticked teams, whose
// items of that year are replaced.

#include "core/MsgForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;

class TAE3641F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE3641F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_year = nullptr;
    QLineEdit *ac_bncd = nullptr, *ac_bnnm = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr;
    QPushButton *SearchBtn = nullptr, *CopyBtn = nullptr;
    TGridView *View1 = nullptr; // teams with items
    TGridView *View3 = nullptr; // target teams
    TGridView *View2 = nullptr; // the source team's items

    QString year() const;
    void ShowTeams();
    void ShowTargetTeams();
    void SourceClick();
    void CopyToTeams();

private:
    bool m_assignedOpen = false;
    // The year and team whose items the middle list shows: the copy takes them, never a year typed since.
    TLoadedKey *m_source = nullptr;
};
