#pragma once
// The program's application object. Every event of every window passes its notify(), so
// this is the one place where an error that a slot let escape (a failed database read, a
// dropped connection, a refused value) becomes the system's message instead of ending the
// program: "처리실패." with the engine's text, and the event loop goes on.
//
// It also takes SIGINT and SIGTERM for the program (the database client library takes them
// at its first connection and would swallow them): the handler only writes to a pipe, and
// the event loop then rolls back what is open, closes the windows and exits with 0.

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

private:
    // What must be set before the application object exists (the web engine's).
    static int &beforeCreate(int &argc);
    void signalArrived();
    QSocketNotifier *m_signalNotifier = nullptr;
};
