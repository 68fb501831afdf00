/*
 * Shows and changes one stored value, the automatic backup folder, which is read and written
 * through DbBackup. The constructor fills the edit field, and the browse button only replaces its
 * text; nothing is stored until the save button passes that text on.
 */
#include "system/AD419P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "system/DbBackup.h"
#include "system/SystemUi.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD419F);

TAD419F::TAD419F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("자동백업경로설정(AD419F)"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("자동백업되는 백업파일을 저장 할 경로 설정 부분"), this));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Data BackUP 경로"), this));
    ac_path = new QLineEdit(this);
    ac_path->setObjectName(QStringLiteral("ac_path"));
    ac_path->setToolTip(QStringLiteral("서버컴퓨터에서의 경로"));
    row->addWidget(ac_path, 1);
    auto *find = new QPushButton(QStringLiteral("찾기"), this);
    row->addWidget(find);
    root->addLayout(row);
    root->addWidget(new QLabel(QStringLiteral("이 경로는 자동백업되는 컴퓨터에서만 입력,수정 해야 합니다"), this));
    auto *buttons = new QHBoxLayout;
    SaveBtn = new QPushButton(QStringLiteral("저장"), this);
    CloseBtn = new QPushButton(QStringLiteral("종료"), this);
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);
    root->addLayout(buttons);
    connect(find, &QPushButton::clicked, this, [this] {
        // The dialog browses the computer the program runs on, while the path is meant for the
        // server, so a picked folder fits only when both are the same machine.
        const QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("자동백업 파일  저장 경로 선택"), QDir::homePath());
        // A cancelled dialog returns an empty string, and the path already typed is kept.
        if (!d.isEmpty())
            ac_path->setText(d);
    });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SystemUi::guarded([this] { SaveBtnClick(); }); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    SystemUi::guarded([this] { ac_path->setText(DbBackup::backupFolder()); });
}

void TAD419F::SaveBtnClick()
{
    QString error;
    // The text is only trimmed here; storeBackupFolder decides whether it is accepted, and its
    // error text is added to the failure message.
    if (!DbBackup::storeBackupFolder(ac_path->text().trimmed(), &error)) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + error);
        return;
    }
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다"), QStringLiteral("안내메시지"));
}
