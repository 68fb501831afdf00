/*
 * Runs body and the commit inside one try, so a failure of either ends in a message and false.
 */
#include "expense/ExpenseWrite.h"

#include "core/Db.h"
#include "core/Resource.h"

bool expenseWrite(const std::function<void(TWriteTx &)> &body, const QString &failPrefix)
{
    QString err;
    try {
        TWriteTx tx;
        body(tx);
        tx.commit();
        return true;
    } catch (const TRowMissing &m) {
        // A message marked as its own is shown as a warning without failPrefix; others join the
        // common error text.
        if (m.ownMessage) {
            TfrmRs::Warning(m.message);
            return false;
        }
        err = m.message;
    } catch (const TDbError &e) {
        err = e.message;
    } catch (const std::exception &e) {
        err = QString::fromStdString(e.what());
    }
    TfrmRs::Error(failPrefix + QStringLiteral("\r\r") + err);
    return false;
}
