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
    // Called for every row; the window is repainted and events run only when the bar moves
    // or a few milliseconds have passed, which keeps it live at a fraction of the cost.
    int shown = -1;
    QElapsedTimer since;
    since.start();
    const TProgress progress = [&shown, &since](int percent) {
        if (percent == shown && since.elapsed() < 15)
            return;
        if (percent != shown)
            if (TFmRuning *w = TFmRuning::current())
                w->setProgress(percent);
        shown = percent;
        QApplication::processEvents();
        since.restart();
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
