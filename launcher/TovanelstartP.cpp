/*
 * Runs the updater once behind a small window and hands its outcome to the caller. The updater
 * reports through three callbacks that open the file list, move the bar and set the status text. A
 * standard exception ends like a reported failure, with one message to the user.
 */
#include "launcher/TovanelstartP.h"
#include "core/Resource.h"
#include "launcher/SelcompP.h"

#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <limits>

TTovanelStartF::TTovanelStartF(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TovanelStartF"));
    setWindowTitle(QStringLiteral("Tovanel UpDate"));
    auto *layout = new QVBoxLayout(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    layout->addStretch();
    layout->addWidget(ProgressBar1);
    layout->addStretch();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);
    setFixedSize(420, 110);
}

TUpdater::Outcome TTovanelStartF::run()
{
    // The callbacks hold this window's pointer, so it must outlive the run.
    TUpdater::Ui ui;
    ui.chooseFiles = [this](const QStringList &files) { return Tselcomp::choose(files, this); };
    ui.fileProgress = [this](const QString &, qint64 size, qint64 position) {
        // The bar counts bytes while they fit its int range, else kilobytes.
        const qint64 unit = size > std::numeric_limits<int>::max() ? 1024 : 1;
        // At least 1, because a range of 0 to 0 turns the bar into a busy indicator. A 3 GiB file
        // is counted in units of 1024, giving a maximum of 3145728.
        ProgressBar1->setMaximum(int(std::max<qint64>(1, size / unit)));
        ProgressBar1->setValue(int(std::clamp<qint64>(position, 0, std::max<qint64>(size, 1)) / unit));
    };
    ui.status = [this](const QString &text) { StatusBar1->showMessage(text); };
    TUpdater updater(ui);
    // Starts as Failed so that an exception, which skips the assignment below, still leads to the
    // error message.
    TUpdater::Outcome outcome = TUpdater::Outcome::Failed;
    QString error;
    try {
        outcome = updater.run();
        error = updater.errorText();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        TUpdater::log(QStringLiteral("실패: ") + error);
    }
    if (outcome == TUpdater::Outcome::Failed)
        TfrmRs::Error(QStringLiteral("업데이트에 실패했습니다.\r\n") + error, QStringLiteral("Tovanel UpDate"));
    return outcome;
}
