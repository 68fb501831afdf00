#pragma once
// What the online report screens share beyond the level-report frame: the period combos'
// defaults on entry, the toolbar they offer, and the medium and account boxes of the keyword
// filters with their look-ups.

#include <QList>

class QComboBox;
class QLineEdit;
class TMsgForm;

namespace ReportUi {

// A year combo entered: its list becomes next year, this year and the four before, and an
// empty one takes this year. A month combo entered empty takes this month.
void periodEntered(QComboBox *combo, bool year);
// The toolbar of a read-only screen: the flags given (2 cancel, 4 print, 5 Excel) through the
// user's rights.
void offerButtons(TMsgForm *form, const QList<int> &buttons);
// Enter in a medium box: its name (or the media look-up "6" when empty), then its media
// company into the media-company box. True when the medium has a name.
bool mediumEnter(TMsgForm *form, QLineEdit *mecd, QLineEdit *menm, QLineEdit *mscd);
// Enter in an account box: needs the media company ("매체사코드가 있어야 합니다."); its name
// (or the account look-up when empty). False when refused.
bool accountEnter(TMsgForm *form, QLineEdit *mscd, QLineEdit *gjcd, QLineEdit *gjnm);

} // namespace ReportUi
