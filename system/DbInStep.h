#pragma once
// Brings a company database made by an earlier version in step with this one, on whatever
// database the statements of this thread go to (the company connection, or a restored file
// through TDbElsewhere): the SQL console's account gets its grants by the rule (and loses
// any other privilege), and the engine's unique index on bimil.ga_id is added once no login
// identifier is shared by two accounts. The one routine behind tovanel-setup --in-step (which
// scripts/run.sh calls at every local start), --console-grants, --unique-login-ids and every
// restore.

#include "system/Accounts.h"

#include <QString>
#include <vector>

namespace DbInStep {

struct TOutcome {
    bool ok = false;
    QString error;                         // the engine's text when !ok
    std::vector<Accounts::TSharedId> shared; // identifiers the unique index waits for
    bool indexAdded = false;
};

// Both steps; the grants first (they never wait on the accounts).
TOutcome bring();
bool grantConsole(QString *error);
TOutcome makeLoginIdsUnique();

// The identifiers several accounts hold, with their employee numbers, and that the unique
// index waits until each has its own; empty when none is shared.
QString sharedIdsText(const std::vector<Accounts::TSharedId> &shared);

} // namespace DbInStep
