#pragma once
// The launcher's window: a progress bar for the file being fetched and one status text,
// shown while one run of the updater checks, installs and starts.

#include "launcher/Updater.h"

#include <QWidget>

class QProgressBar;
class QStatusBar;

class TTovanelStartF : public QWidget
{
    Q_OBJECT
public:
    explicit TTovanelStartF(QWidget *parent = nullptr);

    // One run of the updater with this window's file list, progress and status; a failure
    // reaches the user as a message. Never throws.
    TUpdater::Outcome run();

    QProgressBar *ProgressBar1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
};
