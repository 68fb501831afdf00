/*
 * Runs three database jobs, each behind its own button and a yes/no question, and reports the
 * outcome in message boxes. The backup is the longest: the location boxes and the address field
 * say where the source is, a chain of checks stops at the first problem, and then either the
 * embedded engine or the gbak tool runs while the form is disabled. DbBackup does the database
 * work; this code settles source and target, feeds the progress bar and turns the returned run
 * into a message. The location fields are prefilled from the stored Kubn and Path values.
 */
#include "system/AD409P.h"

#include "core/ClassRegistry.h"
#include "core/DataModule.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "system/DbBackup.h"
#include "system/SystemUi.h"

#include <QCheckBox>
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
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD409F);

namespace {
const QString kAd409Notice = QStringLiteral("안내메시지");
} // namespace

TAD409F::TAD409F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("DataBase BackUp (AD409F)"));
    auto *root = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Back Up 조건"), this);
    auto *g = new QGridLayout(group);
    CB_ip = new QCheckBox(QStringLiteral("고정 IP"), group);
    CB_my = new QCheckBox(QStringLiteral("내 컴퓨터"), group);
    CB_ip->setObjectName(QStringLiteral("CB_ip"));
    CB_my->setObjectName(QStringLiteral("CB_my"));
    ac_ipad = new QLineEdit(group);
    ac_ipad->setObjectName(QStringLiteral("ac_ipad"));
    // Fifteen characters are just enough for a full dotted address such as 255.255.255.255.
    ac_ipad->setMaxLength(15);
    ac_path = new QLineEdit(group);
    ac_path->setObjectName(QStringLiteral("ac_path"));
    FindBtn = new QPushButton(QStringLiteral("...찾기"), group);
    ClearBtn = new QPushButton(QStringLiteral("지우기"), group);
    g->addWidget(new QLabel(QStringLiteral("DB 위치"), group), 0, 0);
    g->addWidget(CB_ip, 0, 1);
    g->addWidget(CB_my, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("I P 주 소"), group), 1, 0);
    g->addWidget(ac_ipad, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Back Path "), group), 2, 0);
    g->addWidget(ac_path, 2, 1, 1, 2);
    g->addWidget(FindBtn, 2, 3);
    g->addWidget(ClearBtn, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("백업 받을 데이터가 위치 할 경로입니다. 반드시 있어야 합니다."), group), 3, 1, 1, 4);
    root->addWidget(group);
    auto *buttons = new QHBoxLayout;
    BackupBtn = new QPushButton(QStringLiteral("Back Up"), this);
    CloseBtn = new QPushButton(QStringLiteral("종 료"), this);
    ProcBtn = new QPushButton(QStringLiteral("프로시져 삭제"), this);
    ViewBtn = new QPushButton(QStringLiteral("View 생성"), this);
    for (QPushButton *b : {BackupBtn, CloseBtn, ProcBtn, ViewBtn})
        buttons->addWidget(b);
    root->addLayout(buttons);
    P_anne = new QLabel(this);
    Progress = new QProgressBar(this);
    Progress->setRange(0, 100);
    root->addWidget(P_anne);
    root->addWidget(Progress);

    // The two boxes exclude each other. Ticking one unticks the other, whose handler then gets on
    // == false and returns at once; without that return it would untick the box just ticked and
    // overwrite the address. Both may be off together.
    connect(CB_ip, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        CB_my->setChecked(false);
        ac_ipad->clear();
    });
    connect(CB_my, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        CB_ip->setChecked(false);
        ac_ipad->setText(QStringLiteral("localhost"));
    });
    connect(FindBtn, &QPushButton::clicked, this, [this] {
        // The chooser opens at the path already typed, or at the home folder if there is none.
        // Cancelling gives an empty string, which keeps the field as it was.
        const QString d = QFileDialog::getExistingDirectory(this, QString(), ac_path->text().isEmpty() ? QDir::homePath() : ac_path->text());
        if (!d.isEmpty())
            ac_path->setText(d);
    });
    connect(ClearBtn, &QPushButton::clicked, ac_path, &QLineEdit::clear);
    connect(BackupBtn, &QPushButton::clicked, this, [this] { SystemUi::guarded([this] { BackupBtnClick(); }); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(ProcBtn, &QPushButton::clicked, this, [this] { SystemUi::guarded([this] { ProcBtnClick(); }); });
    connect(ViewBtn, &QPushButton::clicked, this, [this] { SystemUi::guarded([this] { ViewBtnClick(); }); });

    // Where the login found the database: "C" this computer, "S" a server at Path.
    const QString kubn = TUserRegistry::value(QStringLiteral("Kubn"));
    // Any other value leaves both boxes unticked, and a backup then asks for the location first.
    if (kubn == QLatin1String("C"))
        CB_my->setChecked(true);
    else if (kubn == QLatin1String("S"))
        CB_ip->setChecked(true);
    // Set after the boxes, because ticking one of them clears the address or writes localhost into
    // it.
    ac_ipad->setText(TUserRegistry::value(QStringLiteral("Path")));
}

void TAD409F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
}

// The checks come before the question, and the question before the form is disabled, so an early
// return leaves no screen state to undo.
void TAD409F::BackupBtnClick()
{
    if (!CB_ip->isChecked() && !CB_my->isChecked()) {
        TfrmRs::DevMsg(QStringLiteral("DataBase 위치를 선택 하셔야 합니다."), kAd409Notice);
        return;
    }
    // This computer's database, opened by the program with the embedded engine, is backed up
    // by that engine; anything else by the separate backup tool, which must be there first.
    const bool inProcess = CB_my->isChecked() && DbBackup::runsInProcess();
    if (!inProcess && DbBackup::gbakFile().isEmpty()) {
        TfrmRs::DevMsg(DbBackup::msgNoGbak(), kAd409Notice);
        return;
    }
    QString error;
    // A failure is reported through error, so path is used only once error is known to be empty.
    const QString path = DbBackup::databasePath(&error);
    if (!error.isEmpty()) {
        TfrmRs::DevMsg(QStringLiteral("DataBase 경로조회 Error :") + error, kAd409Notice);
        return;
    }
    TfrmRs::DevMsg(QStringLiteral("DBPath :") + path, kAd409Notice);
    // Stays empty for this computer, so source() below then gets no server name.
    QString server;
    if (CB_ip->isChecked()) {
        server = ac_ipad->text().trimmed();
        if (server.isEmpty()) {
            TfrmRs::DevMsg(QStringLiteral("고정 IP에 체크 했으면 IP값이 있어야 합니다."), kAd409Notice);
            return;
        }
        if (!DbBackup::validServer(server)) {
            TfrmRs::DevMsg(QStringLiteral("서버 주소가 올바르지 않습니다: ") + server, kAd409Notice);
            return;
        }
        // The source must answer before anything is started.
        const TDbTarget account = TDataMD::installTarget(server);
        {
            // A named connection keeps this test apart from the program's default one. The braces
            // end the life of test before removeDatabase is called, since Qt warns that a
            // connection is still in use while a handle to it remains.
            QSqlDatabase test = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("AD409Ftest"));
            test.setHostName(server);
            test.setDatabaseName(path);
            test.setUserName(account.user.isEmpty() ? QStringLiteral("SYSDBA") : account.user);
            test.setPassword(account.password);
            const bool open = test.open();
            const QString why = test.lastError().text();
            test.close();
            if (!open) {
                // This return leaves from inside the braces, so the handle is emptied by hand
                // before its connection is removed; why already holds the error text.
                test = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("AD409Ftest"));
                TfrmRs::DevMsg(QStringLiteral("백업받을 원격 DB 연결 실패: ") + why + QStringLiteral("\r\n서버: ") + server + QStringLiteral("\r\n경로: ") + path,
                               kAd409Notice);
                return;
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("AD409Ftest"));
    } else if (!QFileInfo::exists(path)) {
        TfrmRs::DevMsg(QStringLiteral("로컬 DB 파일이 존재하지 않습니다: ") + path, kAd409Notice);
        return;
    }
    const QString folder = ac_path->text().trimmed();
    if (folder.isEmpty()) {
        TfrmRs::DevMsg(QStringLiteral("DataBase를 백업받을 위치를 적어 주셔야 합니다."), kAd409Notice);
        return;
    }
    // isDir() is false for a missing path and for a plain file, so both stop here.
    if (!QFileInfo(folder).isDir()) {
        TfrmRs::DevMsg(QStringLiteral("백업 폴더가 존재하지 않습니다: ") + folder, kAd409Notice);
        return;
    }
    const QString source = DbBackup::source(server, path);
    // The file name is fixed, so a second backup into the same folder aims at the same file.
    const QString target = QDir(folder).filePath(DbBackup::kBackupFile);
    // A backup put in place of the database in use would leave the program writing into a
    // file that is gone.
    if (DbBackup::inUse(target)) {
        TfrmRs::DevMsg(DbBackup::msgInUse(target, false), kAd409Notice);
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("Data Base Back Up을 받으시겠습니까?\r\n원본: ") + source + QStringLiteral("\r\n대상: ") + target))
        return;
    P_anne->setText(QStringLiteral("백업 중... 잠시 기다려 주세요."));
    // Disabling the form disables its child widgets too, so its buttons cannot start a second job
    // while this one runs.
    setEnabled(false);
    // An empty line moves the bar but keeps the last text shown on it.
    const DbBackup::TProgress progress = [this](int v, const QString &line) {
        Progress->setValue(v);
        if (!line.isEmpty())
            Progress->setFormat(line);
    };
    const DbBackup::TRun run = inProcess ? DbBackup::backupInProcess(path, target, progress)
                                         : DbBackup::backupWithGbak(source, target, progress);
    setEnabled(true);
    P_anne->clear();
    // The progress lines replaced the bar's format; %p% brings the percentage back.
    Progress->setFormat(QStringLiteral("%p%"));
    Progress->setValue(100);
    // The order separates three endings: a run that could not start, one that failed and has
    // output to show, and a success.
    if (!run.started)
        TfrmRs::DevMsg(QStringLiteral("프로그램을 실행할 수 없습니다"), kAd409Notice);
    else if (!run.ok)
        TfrmRs::Error(QStringLiteral("백업 작업이 실패했습니다.\r\r") + run.output);
    else
        TfrmRs::DevMsg(QStringLiteral("백업 작업이 완료되었습니다."), kAd409Notice);
}

void TAD409F::ProcBtnClick()
{
    if (!TfrmRs::Question(QStringLiteral("DataBase의 모든 Procedure를 삭제 하시겠습니까 ?")))
        return;
    QString error;
    if (!DbBackup::dropProcedures(&error)) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + error);
        return;
    }
    TfrmRs::DevMsg(QStringLiteral("Procedure를 삭제 하였습니다."), kAd409Notice);
    // The button stays off for as long as this form lives: the setEnabled(true) on the whole form
    // after a backup does not enable a child that was disabled by itself.
    ProcBtn->setEnabled(false);
    BackupBtn->setEnabled(true);
}

void TAD409F::ViewBtnClick()
{
    if (!TfrmRs::Question(QStringLiteral("DataBase에 View를 생성 하시겠습니까 ?")))
        return;
    QStringList created;
    QString error;
    if (!DbBackup::createViews(&created, &error)) {
        TfrmRs::Error(QStringLiteral("생성실패.\r\r") + error);
        return;
    }
    // Success without a created view ends quietly; otherwise each name gets its own message before
    // the closing one.
    if (created.isEmpty())
        return;
    // The notices come after the commit: nothing waits on the user inside the write.
    for (const QString &v : created)
        TfrmRs::DevMsg(v + QStringLiteral(" 생성."), kAd409Notice);
    TfrmRs::DevMsg(QStringLiteral("View가 생성 되었습니다."), kAd409Notice);
}
