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
    // Through the shared runner, so a number another user's save took meanwhile reruns the
    // body; a refusal is kept aside to tell it from a failure of the database.
    std::optional<TStaffRefusal> refusal;
    QString err;
    // A record gone meanwhile with the screen's own message is the screen's refusal.
    const bool ok = runWriteRefusing(body, &refusal, &err);
    if (ok)
        return TStaffOutcome::done(doneMessage);
    if (refusal)
        return TStaffOutcome::refused(refusal->message);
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
