#pragma once
// The program's way out once its event loop has ended (the main window closed, the last
// window closed, quit, or SIGINT/SIGTERM through core/Application.h). A console statement
// the engine did not stop runs on a thread of its own inside the engine, and the client
// library's exit handlers wait for every such call: the program would stay until the
// statement ended, which may be never. The embedded engine writes its pages carefully, so
// the company file is whole at any moment; the process then ends at once.

#include <functional>

namespace ProgramEnd {

// How long the engine calls still running get to end before the process ends without them.
inline constexpr int kGraceMs = 1500;

// After the event loop: stops every console statement; when some engine call still runs
// graceMs later, runs beforeExit (what must not be left behind, the single-instance lock)
// and ends the process with _exit(rc). Returns when nothing runs in the engine.
void leave(int rc, const std::function<void()> &beforeExit = {}, int graceMs = kGraceMs);

} // namespace ProgramEnd
