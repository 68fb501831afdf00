#include "core/Application.h"
#include "core/Start.h"
#include "system/ProgramEnd.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovanel"));
    QApplication::setOrganizationName(QStringLiteral("Tovanel"));
    // Refused (another instance of this user runs): nothing was created.
    if (!ProgramStart::begin())
        return 1;
    const int rc = QApplication::exec();
    // However the loop ended, a statement still inside the engine does not hold the process;
    // the lock goes with it, the connection with the process.
    ProgramEnd::leave(rc, [] { ProgramStart::releaseLock(); });
    ProgramStart::end();
    return rc;
}
