/*
 * Rebuilds the database from a backup file into a chosen folder. The two paths are read once, then
 * come the checks for empty fields, the tool, a database in use and an existing file, in that
 * order, and the restore starts if none of them stops it. It runs in this process or through gbak;
 * both routes take the same file, target and progress callback and return the same kind of run, so
 * the reporting after them is shared.
 */
#include "system/AD410P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "system/DbBackup.h"
#include "system/SystemUi.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD410F);

namespace {
const QString kAd410Notice = QStringLiteral("안내메시지");
} // namespace

TAD410F::TAD410F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("DataBase Restore (AD410F)"));
    auto *root = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Back Up 조건"), this);
    auto *g = new QGridLayout(group);
    ac_path = new QLineEdit(group);
    ac_path->setObjectName(QStringLiteral("ac_path"));
    ac_file = new QLineEdit(group);
    ac_file->setObjectName(QStringLiteral("ac_file"));
    auto *findPath = new QPushButton(QStringLiteral("...찾기"), group);
    auto *clearPath = new QPushButton(QStringLiteral("지우기"), group);
    auto *findFile = new QPushButton(QStringLiteral("...찾기"), group);
    auto *clearFile = new QPushButton(QStringLiteral("지우기"), group);
    g->addWidget(new QLabel(QStringLiteral("D B  Path "), group), 0, 0);
    g->addWidget(ac_path, 0, 1);
    g->addWidget(findPath, 0, 2);
    g->addWidget(clearPath, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("복원된 DataBase가 위치 할 경로를 선택 합니다."), group), 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("BackUp File"), group), 2, 0);
    g->addWidget(ac_file, 2, 1);
    g->addWidget(findFile, 2, 2);
    g->addWidget(clearFile, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Back Up한 파일을 찾습니다."), group), 3, 1, 1, 3);
    root->addWidget(group);
    auto *buttons = new QHBoxLayout;
    RestoreBtn = new QPushButton(QStringLiteral("ReStore"), this);
    CloseBtn = new QPushButton(QStringLiteral("종 료"), this);
    buttons->addWidget(RestoreBtn);
    buttons->addWidget(CloseBtn);
    root->addLayout(buttons);
    P_anne = new QLabel(this);
    Progress = new QProgressBar(this);
    Progress->setRange(0, 100);
    root->addWidget(P_anne);
    root->addWidget(Progress);
    // Both choosers open at the home folder. Cancelling one returns an empty string, which leaves
    // its field as it was.
    connect(findPath, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QString(), QDir::homePath());
        if (!d.isEmpty())
            ac_path->setText(d);
    });
    connect(findFile, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QDir::homePath());
        if (!f.isEmpty())
            ac_file->setText(f);
    });
    connect(clearPath, &QPushButton::clicked, ac_path, &QLineEdit::clear);
    connect(clearFile, &QPushButton::clicked, ac_file, &QLineEdit::clear);
    connect(RestoreBtn, &QPushButton::clicked, this, [this] { SystemUi::guarded([this] { RestoreBtnClick(); }); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
}

void TAD410F::ReceiveMsg(const QString &code, TValueList &)
{
    // The screen works with its own buttons, so the refresh passes 0 for all six button flags.
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
}

void TAD410F::RestoreBtnClick()
{
    // Trimmed here, so a field holding nothing but spaces counts as empty below.
    const QString file = ac_file->text().trimmed(), folder = ac_path->text().trimmed();
    if (file.isEmpty()) {
        TfrmRs::DevMsg(QStringLiteral("백업 받아 놓은 File을 선택 해야 합니다."), kAd410Notice);
        return;
    }
    if (folder.isEmpty()) {
        TfrmRs::DevMsg(QStringLiteral("DataBase를 복원시킬 위치를 적어 주셔야 합니다."), kAd410Notice);
        return;
    }
    // The separate tool of a server set-up must be there before anything starts.
    const bool inProcess = DbBackup::runsInProcess();
    if (!inProcess && DbBackup::gbakFile().isEmpty()) {
        TfrmRs::DevMsg(DbBackup::msgNoGbak(), kAd410Notice);
        return;
    }
    // The user picks just the folder; the file name is fixed. For the folder D:/data the target is
    // D:/data/ followed by kDatabaseFile.
    const QString target = QDir(folder).filePath(DbBackup::kDatabaseFile);
    // The database in use (by any name or link, or held open by an engine) is never
    // replaced; another file there only after the user agrees.
    if (DbBackup::inUse(target)) {
        TfrmRs::DevMsg(DbBackup::msgInUse(target, true), kAd410Notice);
        return;
    }
    // The question is asked only when the file exists, and a no returns before the form is
    // disabled or the restore is started.
    if (QFileInfo::exists(target) &&
        !TfrmRs::Question(QStringLiteral("[") + target + QStringLiteral("] 파일이 이미 있습니다. 바꾸시겠습니까?")))
        return;
    P_anne->setText(QStringLiteral("복구 작업을 하고 있습니다. 기다려주세요..."));
    // The form stays off until the run returns, so neither the paths nor the restore button can be
    // used meanwhile.
    setEnabled(false);
    // The program's own embedded engine restores in this process; a server set-up uses the tool.
    const DbBackup::TProgress progress = [this](int v, const QString &line) {
        // The bar's range is 0 to 100, so v has to be a percentage. A line with text replaces the
        // bar's label.
        Progress->setValue(v);
        if (!line.isEmpty())
            Progress->setFormat(line);
    };
    const DbBackup::TRun run = inProcess ? DbBackup::restoreInProcess(file, target, progress)
                                         : DbBackup::restoreWithGbak(file, target, progress);
    setEnabled(true);
    P_anne->clear();
    // Without this the last progress line would stay on the bar in place of the percentage.
    Progress->setFormat(QStringLiteral("%p%"));
    Progress->setValue(100);
    // A run that did not start is told apart first, then a failed one with its output. A success
    // may still carry a note, which is added to the completion message; with an empty note the
    // plain message is shown.
    if (!run.started)
        TfrmRs::DevMsg(QStringLiteral("프로그램을 실행할 수 없습니다"), kAd410Notice);
    else if (!run.ok)
        TfrmRs::Error(QStringLiteral("복구 작업이 실패했습니다.\r\r") + run.output);
    else if (run.note.isEmpty())
        TfrmRs::DevMsg(QStringLiteral("복구가 완료 되었습니다."), kAd410Notice);
    else
        TfrmRs::DevMsg(QStringLiteral("복구가 완료 되었습니다.\r\r") + run.note, kAd410Notice);
}
