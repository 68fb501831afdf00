#pragma once
// Tovanel's start: the single-instance lock, then the program-wide objects in their order.

#include <QString>

namespace ProgramStart {
QString lockPath();
// Takes the single-instance lock; when another instance holds it, shows the refusal under
// "중복 실행" and returns false, having created nothing.
bool acquireLock();
void releaseLock();
// Embedded engines of one installation share one lock folder (FIREBIRD_LOCK), so a
// user who is not in the firebird group can still open the local database.
void prepareEngineEnvironment();
// The whole start: lock, data module, resource module, main window. False when refused.
bool begin();
// On the way out: the lock is released.
void end();
} // namespace ProgramStart
