#include "core/run/BulkRun.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/Running.h"

#include <QApplication>
#include <QElapsedTimer>

namespace BulkRun {

bool saveAllowed(const QString &className)
{
    int flags[6] = {1, 1, 1, 1, 1, 1};
    Rights::filterButtons(className.mid(1), flags);
    if (flags[1] == 0) {
        TfrmRs::Info(Rights::msgNoProgramRight());
        return false;
    }
    return true;
}

bool run(const TOptions &options, const std::function<void(TWriteTx &, const TProgress &)> &body)
{
    if (!options.question.isEmpty() && !TfrmRs::Question(options.question))
        return false;
    TFmRuning *win = TFmRuning::open();
    win->setStage(options.stage);
    // Called for every row; the bar is set and the events run at most ten times a second: a
    // pass of the event loop repaints the window, which costs more than a row's write (a
    // pass for every percent made a quick run of thousands of rows a fifth slower), and the
    // eye takes no more.
    int shown = -1;
    QElapsedTimer since;
    const TProgress progress = [&shown, &since](int percent) {
        if (since.isValid() && since.elapsed() < 100)
            return;
        if (percent != shown)
            if (TFmRuning *w = TFmRuning::current())
                w->setProgress(percent);
        shown = percent;
        QApplication::processEvents();
        since.start();
    };
    QString error, nothing, gone;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            try {
                body(tx, progress);
            } catch (const TNothingToDo &n) {
                nothing = n.message;
                throw;
            } catch (const TRowMissing &m) {
                if (m.ownMessage)
                    gone = m.message;
                throw;
            }
        },
        false, &error);
    if (TFmRuning *w = TFmRuning::current())
        w->close();
    if (!nothing.isEmpty()) {
        TfrmRs::Info(nothing);
        return false;
    }
    if (!gone.isEmpty()) {
        TfrmRs::Warning(gone);
        return false;
    }
    if (!ok) {
        TfrmRs::Error(options.failure + error);
        return false;
    }
    if (!options.done.isEmpty())
        TfrmRs::DevMsg(options.done, QStringLiteral("안내메시지"));
    return true;
}

} // namespace BulkRun
