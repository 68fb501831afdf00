// TovanelStart: checks the update server for a newer version, installs it, and starts
// Tovanel; it lives for that one run.

#include "core/Application.h"
#include "core/Resource.h"
#include "launcher/TovanelstartP.h"

#include <QTimer>

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TovanelStart"));
    QApplication::setOrganizationName(QStringLiteral("Tovanel"));
    TfrmRs::Create();
    TTovanelStartF form;
    form.show();
    int rc = 0;
    QTimer::singleShot(0, &form, [&] {
        rc = form.run() == TUpdater::Outcome::Failed ? 1 : 0;
        form.close();
        QApplication::quit();
    });
    return QApplication::exec() == 0 ? rc : 1;
}
