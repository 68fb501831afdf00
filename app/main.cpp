#include "core/Start.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovanel"));
    QApplication::setOrganizationName(QStringLiteral("Tovanel"));
    if (!ProgramStart::begin())
        return 0;
    const int rc = QApplication::exec();
    ProgramStart::end();
    return rc;
}
