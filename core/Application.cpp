#include "core/Application.h"
#include "core/DataModule.h"
#include "core/Db.h"

#include <QSocketNotifier>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};
int g_deadlinePipe[2] = {-1, -1};
std::atomic<bool> g_closing{false};

void onSignal(int sig)
{
    // Only what is safe in a signal handler: one byte into each pipe.
    const char c = char(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
    [[maybe_unused]] const ssize_t m = ::write(g_deadlinePipe[1], &c, 1);
}

// Waits for the first signal, then gives the orderly way out its time; a pipe closed at the
// program's end means no signal came.
void startDeadline()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_deadlinePipe) != 0)
        return;
    std::thread([fd = g_deadlinePipe[0]] {
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(TApplication::kSignalDeadlineMs));
        ::_exit(0);
    }).detach();
}

void installHandlers()
{
    if (g_signalPipe[1] < 0)
        return;
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

void showEscaped(const QString &text)
{
    // A box shown from inside the event dispatch must not let a second error escape.
    try {
        showWriteFailure(text);
    } catch (...) {
    }
}

} // namespace

int &TApplication::beforeCreate(int &argc)
{
    // The web engine of the postcode search shares its drawing contexts with the widgets; Qt
    // takes that only before the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine's renderer refuses to start as root inside its sandbox. Run as root (a
    // one-computer set-up done by the administrator), the program turns the sandbox off for
    // its own renderers only; an ordinary user keeps it.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return argc;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(beforeCreate(argc), argv)
{
    // A report of a year of rows makes and frees blocks of tens of megabytes. With the C
    // library's adaptive threshold, a freed block raises it, and the next blocks of that size
    // come from the heap, where they stay with the program after they are freed: every search
    // after the first would hold more. A fixed threshold hands every block above it back. At
    // 1 MB the smaller blocks (the database engine's pools, a grid's growing lists) stay in the
    // heap for reuse; at the library's 128 KB a grid of 300,000 placements filled half as slow.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}

TApplication::~TApplication()
{
    if (m_signalNotifier) {
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        ::close(g_signalPipe[0]);
        ::close(g_signalPipe[1]);
        g_signalPipe[0] = g_signalPipe[1] = -1;
        // The deadline's thread may still be waiting: it keeps its end of the pipe.
        if (g_deadlinePipe[1] >= 0)
            ::close(g_deadlinePipe[1]);
        g_deadlinePipe[1] = -1;
    }
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const TDbError &e) {
        showEscaped(e.message);
    } catch (const std::exception &e) {
        showEscaped(QString::fromStdString(e.what()));
    }
    return false;
}

void TApplication::enableSignalExit()
{
    if (m_signalNotifier)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    startDeadline();
    m_signalNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(m_signalNotifier, &QSocketNotifier::activated, this, &TApplication::signalArrived);
    installHandlers();
    TDataMD::setAfterConnect(&installHandlers);
}

void TApplication::signalArrived()
{
    char c = 0;
    if (::read(g_signalPipe[0], &c, 1) != 1)
        return;
    shutDownOnSignal(int(c));
}

bool TApplication::closing() { return g_closing.load(); }

void TApplication::shutDownOnSignal(int)
{
    g_closing = true;
    // What is not committed is given up: a half-done save never lands.
    if (Db::isOpen())
        Db::conn().rollback();
    // The loops leave first, so that a question a closing window might ask cannot hold
    // the way out; then the windows close and the connection with them.
    QCoreApplication::exit(0);
    QApplication::closeAllWindows();
    TDataMD::Disconnect();
}
