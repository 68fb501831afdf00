#pragma once
// A bulk run: many rows of many jobs or records changed at once on the user's word. The
// user is asked with the number of rows, the progress window shows the run, the whole run
// is one transaction, and the notice comes only after the commit; a failure anywhere rolls
// every row back and shows "처리실패." with the error text.

#include <QString>
#include <functional>
#include <stdexcept>

class TWriteTx;

namespace BulkRun {

// The user's save right on the screen (its class name, "TTR136F"), by the rule of the
// toolbar's save button; the refusal is shown. Screens without toolbar buttons ask it
// inside their change routines.
bool saveAllowed(const QString &className);

struct TOptions {
    QString question; // empty: none asked
    QString stage;    // the progress window's text
    QString done = QStringLiteral("변경 되었습니다.");
    QString failure = QStringLiteral("처리실패.\r\r"); // shown before the error text
};

// Thrown by a run's body when it finds nothing to change: the run is rolled back and the
// text shown as a plain notice, not as a failure.
class TNothingToDo : public std::runtime_error
{
public:
    explicit TNothingToDo(const QString &text) : std::runtime_error(text.toStdString()), message(text) {}
    QString message;
};

// Reports how far the run is, 0..100, keeping the window responsive.
using TProgress = std::function<void(int percent)>;

// Asks, runs body in one write transaction behind the progress window, commits, then shows
// the notice. False when declined (nothing asked again) or failed (shown).
bool run(const TOptions &options, const std::function<void(TWriteTx &, const TProgress &)> &body);

} // namespace BulkRun
