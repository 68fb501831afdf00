#pragma once
// The small borderless progress window of long exports and bulk writes. It is
// application-modal: while it shows, input reaches no other window, painting goes on. At
// most one exists; closing it frees it, so a caller asks TFmRuning::current() before each use.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class TFmRuning : public QWidget
{
    Q_OBJECT
public:
    // The open window, or nullptr.
    static TFmRuning *current();
    // The open window, created and shown (application-modal, animation running) when none is open.
    static TFmRuning *open();
    // Closes the open window, if any, and lets the closing be painted.
    static void closeCurrent();

    void setStage(const QString &text); // P_anne
    void setProgress(int percent);      // ProgBar1, 0..100
    QString stage() const;
    int progress() const;

    QProgressBar *ProgBar1;
    QProgressBar *Animate1;
    QLabel *P_anne;
    QPushButton *cxButton1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TFmRuning();
    ~TFmRuning() override;
};
