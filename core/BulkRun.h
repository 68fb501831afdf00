#pragma once
// The frame of the bulk changes over ticked rows: the question naming the count, the shared
// progress window with a bar over the rows, one write transaction for the whole run, and
// after the commit the notice and the re-list. A failure in any row rolls the whole run
// back and shows the failure prefix with the error; nothing of the run stays written.

#include <QString>
#include <functional>

class TWriteTx;

enum class TBulkOutcome { Done, Declined, Failed };

struct TBulkRun {
    int rows = 0;           // the rows the body is called for, 0 .. rows - 1
    QString question;       // asked first; No ends the run before anything is written
    QString stage;          // the progress window's caption
    QString failurePrefix;  // "변경실패.\r\r": shown before the error text
    QString doneMessage;    // "변경 되었습니다.": the notice after the commit (title "안내메시지")
    std::function<void(TWriteTx &tx, int row)> body; // one row's writes; throws to fail the run
    std::function<void()> relist;                    // after the notice; empty: none
};

namespace BulkRun {

// ask answers the question (true for Yes).
TBulkOutcome run(const TBulkRun &r, const std::function<bool(const QString &)> &ask);

} // namespace BulkRun
