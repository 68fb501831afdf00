#pragma once
// The program's application object. Every event of every window passes its notify(), so
// this is the one place where an error that a slot let escape (a failed database read, a
// dropped connection, a refused value) becomes the system's message instead of ending the
// program: "처리실패." with the engine's text, and the event loop goes on.
//
// It also takes SIGINT and SIGTERM for the program (the database client library takes them
// at its first connection and would swallow them): the handler only writes to a pipe, and
// the event loop then rolls back what is open, closes the windows and exits with 0. A thread of
// its own waits for the same signal and ends the process with _exit when it is still there
// kSignalDeadlineMs later (the embedded engine writes its pages carefully: the file is whole
// at any moment).

#include <QApplication>

class QSocketNotifier;

class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Installs the program's SIGINT/SIGTERM handlers, now and again after every database
    // connection. Only the program calls this; tests keep the default signals.
    void enableSignalExit();
    // What a SIGINT or SIGTERM does once it reaches the event loop.
    static void shutDownOnSignal(int signalNumber);
    // A SIGINT or SIGTERM has asked the program to end: work that waits in a loop of its own
    // (a statement on a thread of its own) stops.
    static bool closing();
    // Once a signal arrived the process ends within this time whatever still runs: an engine
    // call that does not return, or a main thread that never comes back to its event loop.
    static constexpr int kSignalDeadlineMs = 5000;

private:
    // What must be set before the application object exists (the web engine's).
    static int &beforeCreate(int &argc);
    void signalArrived();
    QSocketNotifier *m_signalNotifier = nullptr;
};
