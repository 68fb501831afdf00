#include "core/Running.h"
#include "core/Resource.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
TFmRuning *g_running = nullptr;
}

TFmRuning *TFmRuning::current() { return g_running; }

void TFmRuning::closeCurrent()
{
    if (TFmRuning *r = current())
        r->close();
    QApplication::processEvents();
}

TFmRuning *TFmRuning::open()
{
    if (!g_running) {
        g_running = new TFmRuning();
        g_running->show();
    }
    QApplication::processEvents();
    return g_running;
}

TFmRuning::TFmRuning() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName("FmRuning");
    setAttribute(Qt::WA_DeleteOnClose);
    // While it shows, a write is usually open: no click or key reaches any other window
    // (a second run, a save on another tab), while painting goes on.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(533, 138);
    setStyleSheet("QWidget#FmRuning{background:#E8F3DA;border:1px solid #5B7F3A;}");
    auto *lay = new QVBoxLayout(this);
    P_anne = new QLabel(QStringLiteral("처리중입니다"), this);
    Animate1 = new QProgressBar(this);
    Animate1->setRange(0, 0); // runs as a busy animation
    Animate1->setTextVisible(false);
    Animate1->setMaximumHeight(8);
    ProgBar1 = new QProgressBar(this);
    ProgBar1->setRange(0, 100);
    cxButton1 = new QPushButton(QStringLiteral("닫기"), this);
    auto *row = new QHBoxLayout;
    row->addWidget(P_anne, 1);
    row->addWidget(cxButton1);
    lay->addLayout(row);
    lay->addWidget(Animate1);
    lay->addWidget(ProgBar1);
    // During a write the window stays: closing it would let clicks reach the other windows.
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        if (!WriteGuard::open())
            close();
    });
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TFmRuning::~TFmRuning()
{
    if (g_running == this)
        g_running = nullptr;
}

void TFmRuning::setStage(const QString &text)
{
    P_anne->setText(text);
    QApplication::processEvents();
}

void TFmRuning::setProgress(int percent)
{
    ProgBar1->setValue(qBound(0, percent, 100));
    QApplication::processEvents();
}

void TFmRuning::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous() && WriteGuard::open()) {
        event->ignore();
        return;
    }
    // The variable is empty as soon as the window is closed, before the deferred free.
    if (g_running == this)
        g_running = nullptr;
    QWidget::closeEvent(event);
}

QString TFmRuning::stage() const { return P_anne->text(); }
int TFmRuning::progress() const { return ProgBar1->value(); }
