#include "master/StaffCommon.h"

#include "core/Db.h"
#include "core/Resource.h"

TStaffAsk staffAskBox()
{
    return [](const QString &text) { return TfrmRs::Question(text); };
}

TStaffOutcome staffWrite(const std::function<void(TWriteTx &)> &body, const QString &doneMessage,
                         const QString &failPrefix)
{
    QString err;
    try {
        TWriteTx tx;
        body(tx);
        tx.commit();
        return TStaffOutcome::done(doneMessage);
    } catch (const TStaffRefusal &r) {
        return TStaffOutcome::refused(r.message);
    } catch (const TDbError &e) {
        err = e.message;
    } catch (const std::exception &e) {
        err = QString::fromStdString(e.what());
    }
    return TStaffOutcome::failed(failPrefix + QStringLiteral("\r\r") + err);
}

void showStaffOutcome(const TStaffOutcome &outcome)
{
    switch (outcome.kind) {
    case TStaffOutcome::Done:
        if (!outcome.message.isEmpty())
            TfrmRs::DevMsg(outcome.message, QStringLiteral("안내메시지"));
        break;
    case TStaffOutcome::Refused:
        TfrmRs::Warning(outcome.message);
        break;
    case TStaffOutcome::Failed:
        TfrmRs::Error(outcome.message);
        break;
    case TStaffOutcome::Declined:
        break;
    }
}
