#pragma once
// The fields the budget screens share: the year that fills itself when entered, division and
// team codes resolved on Enter (or picked in their look-ups), and the account and item lists
// of the team's assignments, refilled when they are about to open.

#include <QString>
#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;
class TMsgForm;
class TValueList;

namespace BudgetUi {

struct TTeamFields {
    QComboBox *ac_year = nullptr;
    QLineEdit *ac_bncd = nullptr, *ac_bnnm = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr;
    QString year() const;
    QString bncd() const;
    QString tmcd() const;
};

// Year, "본부" and "부서" in rows row.. of grid, all of tag 0. Enter on a division code names it
// ("본부코드가 없습니다." when unknown) or opens TSRbncdF (slot 0), then moves to the team; Enter
// on a team code names it, taking its division too ("팀코드가 없습니다."), or opens TSRtmcdF
// (slot 0, the division as filter).
TTeamFields teamFields(TMsgForm *form, QGridLayout *grid, int row);
void enterDivision(TMsgForm *form, const TTeamFields &f, QWidget *next);
// True when the team was named (or the look-up was opened).
bool enterTeam(TMsgForm *form, const TTeamFields &f);

// An editable combo whose list opens on Page Down and whose "code name" entries are refilled
// from the team's assignments of the year when it is about to open.
QComboBox *listCombo(QWidget *parent, const QString &name, std::function<bool()> beforeOpen, int visibleRows);
// Refills the account list (item false) or the item list of the account in accd (true);
// false with the screen's message when the year or the team is missing.
bool fillList(TMsgForm *form, const TTeamFields &f, QComboBox *accd, QComboBox *hmcd, bool item);

// The answers of the division and team look-ups ("VBNCD0", "VTMCD0"); true when handled.
bool lookupAnswer(const TTeamFields &f, const QString &code, const TValueList &params);

} // namespace BudgetUi
