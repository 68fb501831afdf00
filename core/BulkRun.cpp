/*
 * Takes a bulk change from the question to the notice, calling the caller's body once a row inside
 * one transaction. Both kinds of caught exception end in the same failure message.
 */
#include "core/BulkRun.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "core/Running.h"

#include <QCoreApplication>

namespace BulkRun {

TBulkOutcome run(const TBulkRun &r, const std::function<bool(const QString &)> &ask)
{
    if (!ask(r.question))
        return TBulkOutcome::Declined;
    TFmRuning *running = TFmRuning::open();
    running->setStage(r.stage);
    running->setProgress(0);
    QCoreApplication::processEvents();
    QString error;
    bool ok = false;
    try {
        // Lives inside the try block, so a throwing row destroys it before the message box opens.
        TWriteTx tx;
        int shown = 0;
        for (int i = 0; i < r.rows; ++i) {
            // With 250 rows, row 5 gives 500 / 250 = 2; the last row gives 99.
            const int percent = i * 100 / r.rows;
            if (percent != shown) { // the bar moves a hundred times at most
                shown = percent;
                // Fetched anew, since events handled between rows may have closed the window.
                if (TFmRuning *p = TFmRuning::current())
                    p->setProgress(percent);
            }
            QCoreApplication::processEvents();
            r.body(tx, i);
        }
        tx.commit();
        ok = true;
    } catch (const TDbError &e) {
        error = e.message;
    } catch (const std::exception &e) {
        error = QString::fromStdString(e.what());
    }
    if (TFmRuning *p = TFmRuning::current())
        p->close();
    if (!ok) {
        TfrmRs::Error(r.failurePrefix + error); // rolled back by now
        return TBulkOutcome::Failed;
    }
    TfrmRs::DevMsg(r.doneMessage, QStringLiteral("안내메시지"));
    if (r.relist)
        r.relist();
    return TBulkOutcome::Done;
}

} // namespace BulkRun
