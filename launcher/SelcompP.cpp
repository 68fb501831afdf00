/*
 * Asks the user to confirm an update as a whole: the dialog lists the files for reading only, and
 * its sole result is accepted or rejected. The ticks are never read back.
 */
#include "launcher/SelcompP.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Tselcomp::Tselcomp(const QStringList &files, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("selcomp"));
    setWindowTitle(QStringLiteral("Tovanel Update"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("자동 업데이트 목록"), this));
    checklist = new QListWidget(this);
    checklist->setObjectName(QStringLiteral("checklist"));
    // Giving the list as parent already adds the item, so no addItem call follows.
    for (const QString &f : files) {
        auto *item = new QListWidgetItem(f, checklist);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
    }
    // Every file of a version belongs to it: none can be left out.
    checklist->setEnabled(false);
    layout->addWidget(checklist);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = new QPushButton(QStringLiteral("업데이트 실행"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    BtnClose = new QPushButton(QStringLiteral("종료"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    buttons->addWidget(Button1);
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 300);
    // Centres on the area left free by the taskbar. With 1920 x 1040 at the origin the centres are
    // (959, 519) and (179, 149), so the dialog moves to (780, 370).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool Tselcomp::choose(const QStringList &files, QWidget *parent)
{
    // Closing the window or pressing Esc also rejects, so both count as false.
    Tselcomp dialog(files, parent);
    return dialog.exec() == QDialog::Accepted;
}
