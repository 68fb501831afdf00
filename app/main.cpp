#include "core/Application.h"
#include "core/Start.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovanel"));
    QApplication::setOrganizationName(QStringLiteral("Tovanel"));
    // Refused (another instance of this user runs): nothing was created.
    if (!ProgramStart::begin())
        return 1;
    const int rc = QApplication::exec();
    ProgramStart::end();
    return rc;
}
