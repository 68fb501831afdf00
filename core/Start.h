#pragma once
// Tovanel's start: the single-instance lock, then the program-wide objects in their order.

#include <QString>

namespace ProgramStart {
// The lock lives in the user's own runtime folder ($XDG_RUNTIME_DIR), else in the user's
// data folder; a lock whose process is gone is cleared.
QString lockFolder();
QString lockPath();
// Takes the single-instance lock; when another instance holds it, shows the refusal under
// "중복 실행" (on the error output when there is no screen) and returns false, having
// created nothing.
bool acquireLock();
void releaseLock();
// Embedded engines of one installation share one lock folder (FIREBIRD_LOCK), so a
// user who is not in the firebird group can still open the local database.
void prepareEngineEnvironment();
// The whole start: lock, data module, resource module, main window. False when refused.
bool begin();
// On the way out: the connection is closed and the lock released.
void end();
} // namespace ProgramStart
