/*
 * Runs the login dialog: it connects to the database, checks the typed id and password, fills the
 * session values in PublicVar and opens the main window's panels the user may see. The button or
 * Enter leads through PassBtnClick to login, which calls ConnectServer and then Except_Pass_Check;
 * the returned code decides whether the dialog stays open, closes with success or closes to end
 * the program. Success is reported to the loader through LoginGoFlag, which must be set before the
 * dialog closes. Module marks and the wrong-password count are kept in members between these
 * steps.
 */
#include "core/LoginP.h"
#include "core/Cipher.h"
#include "core/ClassRegistry.h"
#include "core/DataModule.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/VersionCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TADLoginF);

// Keeps this unit in every program that links the core, so the main window finds the login by name.
extern "C" void tovanel_link_LoginP() {}

namespace {

// The texts of the dialog.
const char *const kCaption = "로그인(ADLoginF)";
const char *const kNoIp = "접속하실 서버의 IP를 입력해주세요.!";
const char *const kNoId = "id가 없습니다. 기록해 주세요!";
const char *const kNoPass = "PassWord가 없습니다. 기록해 주세요!";
const char *const kUnknownId = "ID가 없습니다. 해당팀에 의뢰해서 ID를 등록 하십시요.!";
const char *const kDoubleId = "같은 ID가 있습니다.관리자에게 문의해 주십시요.!";
const char *const kNoStoredPass = "암호화된 Password가 없습니다.! 관리자에게 \n\rPassWord 생성을 의뢰 해 주세요.!  ";
const char *const kResetPass =
    "초기화된 PassWord를 사용하고 있습니다. PassWord를 변경 하신 후 사용하는 것이 좋습니다!";
const char *const kWrong = "비밀번호가 틀립니다. 3번 틀리면 프로그램을 종료 합니다!";
const char *const kWrong3 = "비밀번호가 3번 틀렸습니다. 프로그램을 종료 합니다!";
const char *const kNoRights = "Tovanel System을 사용 할 권한이 없습니다.\n\r메뉴사용 권한이 한 개 이상 있어야 합니다.";
const char *const kSuspended = "Tovanel System을 사용이 중지 되었습니다.";
const char *const kBootstrapRefused =
    " ID는 사용 할 수 없습니다.\r\r[권한관리에서 등록된 총관리자]의 ID와 Password를 사용 하십시오.";
const char *const kGreetTail = "프로그램을 사용하지 않으면서 오랜시간 실행해 두는것은 좋지 않습니다.!";
const char *const kTitle = "안내메시지";

QString T(const char *s) { return QString::fromUtf8(s); }

// The position is the panel number used throughout: for setPanelVisible, m_moduleMark, managerSlot
// and the two column tables. Those tables cover 0 to 7; Menu_SYS at 8 has no columns and is
// decided separately, so a new panel must keep all lists in step.
const char *const kPanelNames[9] = {"Menu_TRA", "Menu_MED", "Menu_CST", "Menu_COD", "Menu_PER",
                                    "Menu_FIN", "Menu_ONL", "Menu_BUS", "Menu_SYS"};
// AD101T columns by panel: the panel may be shown / the user manages the module.
const char *const kPanelColumn[8] = {"ad_tra", "ad_med", "ad_cst", "ad_cod", "ad_per", "ad_fin", "ad_onl", "ad_bus"};
const char *const kManagerColumn[8] = {"ad_trm", "ad_mem", "ad_csm", "ad_com", "ad_pem", "ad_fim", "ad_onm", "ad_bum"};

// Returns a pointer into the shared session values, so writing through it changes the session at
// once. i must be 0 to 7; it is not checked.
QString *managerSlot(int i)
{
    TPublicVar &pv = PublicVar();
    QString *flags[8] = {&pv.SessionTrm, &pv.SessionMem, &pv.SessionCsm, &pv.SessionCom,
                         &pv.SessionPem, &pv.SessionFim, &pv.SessionOnm, &pv.SessionBum};
    return flags[i];
}

// Division, team, team name and job title of an employee; a missing row leaves a value empty.
void fillEmployeeValues(const QString &sabn)
{
    // Cleared first, so an employee without a row does not inherit the values of an earlier
    // attempt. The outer joins keep the division and team codes even when the team or job title
    // row is missing.
    TPublicVar &pv = PublicVar();
    pv.SessionBncd.clear();
    pv.SessionTmcd.clear();
    pv.SessionTmnm.clear();
    pv.SessionJobTitle.clear();
    QSqlQuery q = Db::exec(QStringLiteral("SELECT p.pe_bncd, p.pe_tmcd, t.pe_tmnm, j.pe_jinm FROM pe101t p "
                                          "LEFT JOIN pe201t t ON t.pe_bncd = p.pe_bncd AND t.pe_tmcd = p.pe_tmcd "
                                          "LEFT JOIN pe302t j ON j.pe_jicw = p.pe_jicw "
                                          "WHERE p.pe_sabn = :p_pe_sabn"),
                           {{":p_pe_sabn", sabn}});
    if (Db::next(q)) {
        pv.SessionBncd = q.value(0).toString().trimmed();
        pv.SessionTmcd = q.value(1).toString().trimmed();
        pv.SessionTmnm = q.value(2).toString().trimmed();
        pv.SessionJobTitle = q.value(3).toString().trimmed();
    }
}

// An account still in the old enciphered form, whose password has just been checked by
// deciphering: store it as a hash. A reset password equal to the current one gets the same
// stored text, so the reset notice keeps its meaning; an older reset password is hashed on
// its own. A failed write is shown and the login goes on (the next login tries again).
void rewriteAsHash(const QString &sabn, const QString &npas, const QString &reps, const QString &pass)
{
    const QString hash = TPublicFUNC::HashPassword(pass);
    // An empty or already hashed reset password is kept as it is. When both columns held the same
    // text, one computed hash goes into both, because Except_Pass_Check compares the two texts to
    // recognise a reset password.
    QString newReps = reps;
    if (reps == npas)
        newReps = hash;
    else if (!reps.isEmpty() && !TPublicFUNC::IsPasswordHash(reps))
        newReps = TPublicFUNC::HashPassword(TCipher::GetDecrypt(reps));
    runWrite([&](TWriteTx &tx) {
        // Only the value that was checked is replaced; a change saved meanwhile stays.
        tx.exec(QStringLiteral("UPDATE bimil SET ga_npas = :p_ga_npas, ga_reps = :p_ga_reps "
                               "WHERE ga_sabn = :p_ga_sabn AND ga_npas = :p_old_npas"),
                {{":p_ga_npas", hash},
                 {":p_ga_reps", newReps.isEmpty() ? QVariant() : QVariant(newReps)},
                 {":p_ga_sabn", sabn},
                 {":p_old_npas", npas}});
    });
}

// The configured logins have no employee row to read, so fixed codes stand in for one. Level "A"
// is the same level a total administrator's account gets.
void setConfiguredValues(TLoginKind kind, const QString &id, const QString &name)
{
    TPublicVar &pv = PublicVar();
    pv.SessionLoginKind = kind;
    pv.SessionLevel = QStringLiteral("A");
    pv.SessionUserId = id;
    pv.SessionUserName = name;
    pv.SessionSabn = QStringLiteral("9999");
    pv.SessionBncd = QStringLiteral("0000");
    pv.SessionTmcd = QStringLiteral("0000");
}

} // namespace

TADLoginF::TADLoginF(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(T(kCaption));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x87, 0xCE, 0xEB)); // sky blue
    setPalette(pal);
    setFixedSize(360, 250);

    auto *title = new QLabel(QStringLiteral("Tovanel"), this);
    QFont tf = title->font();
    tf.setPointSize(18);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: #0b3d68;"));

    ipSetIMG = new QToolButton(this);
    ipSetIMG->setObjectName("ipSetIMG");
    ipSetIMG->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    ipSetIMG->setToolTip(QStringLiteral("IP를 설정 할 수 있습니다"));
    ipSetIMG->setAutoRaise(true);
    CloseIMG = new QToolButton(this);
    CloseIMG->setObjectName("CloseIMG");
    CloseIMG->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    CloseIMG->setToolTip(QStringLiteral("Tovanel를 종료 합니다"));
    CloseIMG->setAutoRaise(true);

    L_ip = new QLabel(QStringLiteral("   I P"), this);
    ac_ip = new QLineEdit(this);
    ac_ip->setObjectName("ac_ip");
    ac_ip->setMaxLength(20);
    CB_MyCom = new QCheckBox(QStringLiteral("내컴퓨터"), this);
    CB_MyCom->setObjectName("CB_MyCom");

    ac_id = new QLineEdit(this);
    ac_id->setObjectName("ac_id");
    // The limit also cuts text set by code, so a remembered id longer than eight characters would
    // be shortened when FormCreate fills the field.
    ac_id->setMaxLength(8);
    ac_id->setPlaceholderText(QStringLiteral("id"));
    ac_id->setToolTip(QStringLiteral("id"));
    ac_pass = new QLineEdit(this);
    ac_pass->setObjectName("ac_pass");
    ac_pass->setMaxLength(8);
    ac_pass->setEchoMode(QLineEdit::Password);
    ac_pass->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // shown as "*"
    ac_pass->setPlaceholderText(QStringLiteral("Password"));
    ac_pass->setToolTip(QStringLiteral("Password"));
    CB_idsave = new QCheckBox(QStringLiteral("Remember me on this computer"), this);
    CB_idsave->setObjectName("CB_idsave");

    PassBtn = new QPushButton(QStringLiteral("Login"), this);
    PassBtn->setObjectName("PassBtn");
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    BTNremote = new QPushButton(QStringLiteral("원격"), this);
    BTNremote->setObjectName("BTNremote");

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(18, 8, 8, 14);
    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(ipSetIMG);
    top->addWidget(CloseIMG);
    lay->addLayout(top);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 4, 10, 0);
    grid->addWidget(L_ip, 0, 0);
    grid->addWidget(ac_ip, 0, 1);
    grid->addWidget(CB_MyCom, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("ID"), this), 1, 0);
    grid->addWidget(ac_id, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Password"), this), 2, 0);
    grid->addWidget(ac_pass, 2, 1, 1, 2);
    grid->addWidget(CB_idsave, 3, 1, 1, 2);
    grid->setColumnMinimumWidth(0, 70);
    grid->setColumnStretch(1, 1);
    lay->addLayout(grid);
    lay->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BTNremote);
    buttons->addStretch(1);
    buttons->addWidget(PassBtn);
    buttons->addWidget(CancelBtn);
    buttons->setContentsMargins(0, 0, 10, 0);
    lay->addLayout(buttons);

    connect(PassBtn, &QPushButton::clicked, this, &TADLoginF::PassBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TADLoginF::CancelBtnClick);
    connect(CloseIMG, &QToolButton::clicked, this, &TADLoginF::CloseIMGClick);
    connect(ipSetIMG, &QToolButton::clicked, this, &TADLoginF::ipSetIMGClick);
    connect(CB_MyCom, &QCheckBox::clicked, this, &TADLoginF::CB_MyComClick);
    connect(BTNremote, &QPushButton::clicked, this, &TADLoginF::BTNremoteClick);
    // The filter gives these fields their Enter handling and, for id and password, the input mode;
    // see eventFilter.
    ac_id->installEventFilter(this);
    ac_ip->installEventFilter(this);
    ac_pass->installEventFilter(this);

    Rights::install();
    // Has to follow the creation of the widgets, since it hides, fills and ticks them.
    FormCreate();
}

TADLoginF::~TADLoginF() = default;

void TADLoginF::FormCreate()
{
    L_ip->hide();
    ac_ip->hide();
    CB_MyCom->hide();
    if (TUserRegistry::keyExists())
        ac_id->setText(TUserRegistry::value(QStringLiteral("ID")));
    // The count covers the life of the dialog: it starts here and wrongPassword raises it.
    m_wrongCount = 0;
    if (TDataMD::embeddedMode()) {
        // The database is a file of this computer: the server address means nothing here.
        ipSetIMG->hide();
    } else if (PublicVar().ServerAddress.trimmed().isEmpty()) {
        L_ip->show();
        ac_ip->show();
        CB_MyCom->show();
    } else {
        // The field stays hidden but is filled all the same, because ConnectServer takes the
        // address from it and refuses an empty one.
        ac_ip->setText(PublicVar().ServerAddress.trimmed());
    }
    // The box starts ticked exactly when an id was remembered, so logging in again keeps it unless
    // the user unticks the box.
    CB_idsave->setChecked(!ac_id->text().isEmpty());
}

void TADLoginF::setVisible(bool visible)
{
    // The dialog has no border of its own frame; the loader makes it a dialog window first.
    if (visible && isWindow() && !(windowFlags() & Qt::FramelessWindowHint))
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The flag has to be set before this call, because changing window flags hides a widget that
    // is already shown. The test for the flag keeps later calls from changing it again.
    TMsgForm::setVisible(visible);
}

void TADLoginF::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    QRect owner;
    if (TfrmMain *m = frmMain(); m && m->isVisible())
        owner = m->frameGeometry();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        owner = s->availableGeometry();
    // Centres on the main window when that is visible, otherwise on the free area of the primary
    // screen. The remembered id is then selected, so typing replaces it.
    if (owner.isValid())
        move(owner.center() - rect().center());
    ac_id->setFocus();
    ac_id->selectAll();
}

void TADLoginF::paintEvent(QPaintEvent *event)
{
    TMsgForm::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(0x2a, 0x6f, 0x9e));
    // A one-pixel outline is drawn one pixel wider and higher than its rectangle. At 360 x 250 the
    // rectangle is therefore 359 x 249, which keeps the right and bottom edges inside the dialog.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool TADLoginF::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == ac_id || watched == ac_pass))
        THelp::SetImeInputMode(static_cast<QWidget *>(watched), imEnglish);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the password field submits; in the id and address fields it moves on to the
        // next field. Returning true consumes the key, so nothing else reacts to the same press.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ac_pass)
                PassBtnClick();
            else
                THelp::focusNext(static_cast<QWidget *>(watched));
            return true;
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

// Closing without a success leaves LoginGoFlag unset, and TLoad::LoginForm then ends the program.
void TADLoginF::CancelBtnClick() { close(); }

void TADLoginF::ipSetIMGClick()
{
    if (TDataMD::embeddedMode())
        return;
    L_ip->show();
    ac_ip->show();
    CB_MyCom->show();
}

void TADLoginF::CB_MyComClick()
{
    // Unticking empties the field, so a previously typed address has to be entered again.
    ac_ip->setText(CB_MyCom->isChecked() ? QStringLiteral("localhost") : QString());
}

void TADLoginF::BTNremoteClick()
{
    const QString remote = QStringLiteral("TAD_Remote");
    // registeredClass throws for an unknown name, so the registration is tested first; without
    // that form the button does nothing.
    if (TClassRegistry::instance().IsRegistered(remote))
        TLoad::GetObj().MDForm(registeredClass(remote), className());
}

// An index outside 0 to 8 gives an empty name, for which ModuleTableExists answers false.
QString TADLoginF::panelName(int index) { return index >= 0 && index < 9 ? QLatin1String(kPanelNames[index]) : QString(); }

bool TADLoginF::ModuleTableExists(const QString &panelName)
{
    // These four panels count as present without a look at the database. Each of the others
    // depends on one table, for example Menu_TRA on TR110T, and an unknown name gives false.
    if (panelName == QLatin1String("Menu_PER") || panelName == QLatin1String("Menu_SYS") ||
        panelName == QLatin1String("Menu_COD") || panelName == QLatin1String("Menu_CST"))
        return true;
    QString table;
    if (panelName == QLatin1String("Menu_BUS"))
        table = QStringLiteral("BS110T");
    else if (panelName == QLatin1String("Menu_TRA"))
        table = QStringLiteral("TR110T");
    else if (panelName == QLatin1String("Menu_MED"))
        table = QStringLiteral("ME110T");
    else if (panelName == QLatin1String("Menu_ONL"))
        table = QStringLiteral("ME510T");
    else if (panelName == QLatin1String("Menu_FIN"))
        table = QStringLiteral("FA110T");
    else
        return false;
    // Firebird's system table lists the columns of each table, so one row is enough to prove that
    // the table exists. The name is compared in upper case, the form in which Firebird stores
    // unquoted names.
    return Db::exists(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :p_relation_name"),
                      {{":p_relation_name", table.toUpper()}});
}

void TADLoginF::showPanelsWhoseModuleExists()
{
    TfrmMain *m = frmMain();
    if (!m)
        return;
    // Sets all nine panels either way, so it also hides those whose table is absent. Menu_SYS is
    // always turned on here, and a caller that wants it closed must hide it afterwards.
    for (int i = 0; i < 9; ++i)
        m->setPanelVisible(i, ModuleTableExists(panelName(i)));
}

QString TADLoginF::OwnCompanyName()
{
    // Reads the same '00000' row that TCompany::Load uses.
    return Db::scalar(QStringLiteral("SELECT ad_clnm FROM pe100t WHERE ad_clcd = :p_ad_clcd"),
                      {{":p_ad_clcd", QStringLiteral("00000")}})
        .toString()
        .trimmed();
}

void TADLoginF::Set_MyMenu()
{
    TfrmMain *m = frmMain();
    if (!m)
        return;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_titl, ad_fmnm, ad_kubn FROM ad105t WHERE ad_sabn = :p_ad_sabn"),
                           {{":p_ad_sabn", PublicVar().SessionSabn}});
    while (Db::next(q)) {
        const QString kubn = q.value(2).toString().trimmed();
        // "Z" becomes tag 99 and "3" becomes 3; other text that is not a number becomes 0. The
        // entry's second text joins the form name and the mark, as in "TSomeF/3".
        const int tag = kubn == QLatin1String("Z") ? 99 : kubn.toInt();
        m->addPersonalMenuEntry(q.value(0).toString().trimmed(), q.value(1).toString().trimmed() + QLatin1Char('/') + kubn,
                                tag);
    }
}

bool TADLoginF::ConnectServer()
{
    TPublicVar &pv = PublicVar();
    // Names the step reached so far and is appended to the failure messages, so a user's report
    // shows whether the server or the database could not be reached.
    QString progress = QStringLiteral("Error Point 01 Start ");
    const bool embedded = TDataMD::embeddedMode();
    if (!embedded) {
        if (ac_ip->text().trimmed().isEmpty()) {
            TfrmRs::Info(T(kNoIp));
            return false;
        }
        pv.ServerAddress = ac_ip->text().trimmed();
        progress = QStringLiteral("Error Point 02 Before TPublicFUNC.PostConnect ");
        // Tries Firebird's usual port before the database is opened, so an unreachable server gets
        // its own message, apart from a database that refuses the connection.
        if (!TPublicFUNC::PostConnect(pv.ServerAddress, QStringLiteral("3050"))) {
            pv.SessionDbState = QStringLiteral("NO");
            TfrmRs::Info(QStringLiteral("[") + pv.ServerAddress + QStringLiteral("] 해당 IP로 서버컴퓨터에 접속할수 없습니다. ") +
                         QStringLiteral("\r\n") + QStringLiteral("Firebird가 중지상태 인지 또는 ") + QStringLiteral("\r\n") +
                         QStringLiteral("서버컴퓨터의 IP를 Check 해 보시고 ") + QStringLiteral("\r\n") +
                         QStringLiteral("문제가 계속될 경우 개발회사로 연락주시기 바랍니다.") + QStringLiteral("\r\n") +
                         progress + QStringLiteral(" "));
            return false;
        }
        progress = QStringLiteral("Error Point 03 After TPublicFUNC.PostConnect ");
    }
    progress = QStringLiteral("Error Point 04 Before DBCorvane.Connected ");
    // An earlier attempt may have left a connection open, possibly to another address, so it is
    // dropped before connecting anew.
    TDataMD::Disconnect();
    QString err;
    if (!TDataMD::Connect(TDataMD::installTarget(pv.ServerAddress), &err)) {
        pv.SessionDbState = QStringLiteral("NO");
        TfrmRs::Info(QStringLiteral("DataBase에 접속할수 없습니다. \r\n서버컴퓨터의 방화벽에서 FireBird를 제외 했는지  \r\n"
                                    "DataBase 미설치 or 서비스가 중지 인지 \r\n접속 Alias가 있는지 \r\n"
                                    "은행 방화벽 사용으로 접속할수 없는지 확인해주세요. \r\n"
                                    "문제가 계속될 경우 개발회사로 연락주시기 바랍니다. \r\n") +
                     progress + QStringLiteral("\r\n") + err);
        return false;
    }
    progress = QStringLiteral("Error Point 05 After DBCorvane.Connected  ");
    pv.SessionDbState = QStringLiteral("OK");
    // Saved only after the connection succeeded, so an address that failed is not stored. The kind
    // is "C" when the box is ticked or "localhost" was typed, otherwise "S".
    if (!embedded) {
        const QString ip = ac_ip->text().trimmed();
        pv.ServerKind = !CB_MyCom->isChecked() && ip != QLatin1String("localhost") ? QStringLiteral("S") : QStringLiteral("C");
        TUserRegistry::setValue(QStringLiteral("Kubn"), pv.ServerKind);
        TUserRegistry::setValue(QStringLiteral("Path"), ip);
    }
    return true;
}

void TADLoginF::wrongPassword(int &code)
{
    // The count holds the earlier failures: the first and second wrong password find 0 and 1 and
    // give Refused, the third finds 2 and gives Stop. It is not reset when another id is typed.
    if (m_wrongCount >= 2) {
        TfrmRs::Info(T(kWrong3));
        code = Stop;
        return;
    }
    TfrmRs::Info(T(kWrong));
    ++m_wrongCount;
    ac_pass->setFocus();
    ac_pass->selectAll();
    code = Refused;
}

void TADLoginF::rememberId()
{
    // FormCreate reads this value the next time. Removing it makes the dialog open with an empty
    // id and the box unticked.
    if (CB_idsave->isChecked())
        TUserRegistry::setValue(QStringLiteral("ID"), ac_id->text());
    else
        TUserRegistry::removeValue(QStringLiteral("ID"));
}

int TADLoginF::Except_Pass_Check(const QString &userId, const QString &Pass)
{
    // Checks run in a fixed order: configured logins, the account row, its password, then its
    // rights. Session values are filled along the way, so the level and login kind are reset first
    // to drop what an earlier attempt left.
    TPublicVar &pv = PublicVar();
    pv.SessionLevel.clear();
    // Only the configured login's own password check below makes this session one of them;
    // an account of the same identifier further down stays an account.
    pv.SessionLoginKind = TLoginKind::Account;
    pv.SessionOwnTeam = Rights::ownTeamOption() ? QStringLiteral("Y") : QString();

    // Compared before any account is read, so this login works while no accounts exist. login()
    // still refuses it once a total administrator is registered.
    if (Rights::bootstrapAdmin().matches(userId, Pass)) {
        setConfiguredValues(TLoginKind::Bootstrap, Rights::bootstrapAdmin().id, Rights::bootstrapAdmin().id);
        return BootstrapAdmin;
    }
    if (Rights::maintenanceLogin().matches(userId, Pass)) {
        setConfiguredValues(TLoginKind::Maintenance, Rights::maintenanceLogin().id, QStringLiteral("개발자"));
        if (TfrmMain *m = frmMain())
            m->setPanelVisible(0, true);
        return Maintenance;
    }

    // The outer join lets an account without an employee row through; its user name is then empty.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT b.ga_sabn, b.ga_npas, b.ga_reps, p.pe_name FROM bimil b "
                                          "LEFT JOIN pe101t p ON p.pe_sabn = b.ga_sabn WHERE b.ga_id = :p_ga_id"),
                           {{":p_ga_id", Rights::loginIdStored(userId)}});
    int rows = 0;
    QString sabn, npas, reps, name;
    while (Db::next(q)) {
        // Only none, one or several matter, so reading stops at the second row. The values copied
        // from the first are not used in that case.
        if (++rows > 1)
            break;
        sabn = q.value(0).toString().trimmed();
        npas = q.value(1).toString().trimmed();
        reps = q.value(2).toString().trimmed();
        name = q.value(3).toString().trimmed();
    }
    // The bootstrap administrator's identifier with another password is a wrong password,
    // not an unknown identifier (an account of that name, if one was made before such names
    // were refused, is checked as the account it is).
    if (rows == 0 && Rights::bootstrapAdmin().exists() && userId == Rights::bootstrapAdmin().id) {
        int code = Refused;
        wrongPassword(code);
        return code;
    }
    if (rows != 1) {
        TfrmRs::Info(T(rows == 0 ? kUnknownId : kDoubleId));
        ac_id->setFocus();
        return Refused;
    }
    // Another try cannot help without a stored password, so the result is Stop, which closes the
    // dialog, and not Refused.
    if (npas.isEmpty()) {
        TfrmRs::Info(T(kNoStoredPass));
        return Stop;
    }
    // A reset writes one stored text into both columns, so equal texts mean the reset
    // password is still the current one (told before the typed password is looked at).
    if (npas == reps)
        TfrmRs::Info(T(kResetPass));
    const TPasswordMatch match = TPublicFUNC::MatchPassword(ac_pass->text(), npas);
    if (match == TPasswordMatch::Wrong) {
        int code = Refused;
        wrongPassword(code);
        return code;
    }
    // The stored text is replaced only now that the typed password has proved right, so each old
    // account is converted at its own login.
    if (match == TPasswordMatch::Enciphered)
        rewriteAsHash(sabn, npas, reps, ac_pass->text());

    // The account's identity enters the session only after the password check, so a wrong password
    // does not reach these lines.
    pv.SessionUserId = ac_id->text();
    pv.SessionSabn = sabn;
    pv.SessionUserName = name;
    fillEmployeeValues(sabn);

    const bool applies = Rights::powerApplies();
    pv.SessionPowerApply = applies ? QStringLiteral("Yes") : QStringLiteral("No");
    TfrmMain *m = frmMain();
    // When rights are not applied, the existence of a module's table alone opens its panel, and
    // the marks stay unset. Only the system panel still depends on ad_pow.
    if (!applies) {
        showPanelsWhoseModuleExists();
        // showPanelsWhoseModuleExists has just turned this panel on, so it is closed again until
        // ad_pow proves to be "*".
        if (m)
            m->setPanelVisible(8, false);
        const QVariant pow = Db::scalar(QStringLiteral("SELECT ad_pow FROM ad101t WHERE ad_sabn = :p_ad_sabn"),
                                        {{":p_ad_sabn", sabn}});
        if (pow.toString().trimmed() == QLatin1String("*")) {
            pv.SessionLevel = QStringLiteral("A");
            if (m)
                m->setPanelVisible(8, true);
        }
        return Accepted;
    }

    pv.SessionSysUser = Db::exists(QStringLiteral("SELECT 1 FROM ad106t WHERE ad_sabn = :p_ad_sabn"), {{":p_ad_sabn", sabn}})
                            ? QStringLiteral("OK")
                            : QStringLiteral("NO");
    // The order fixes the indexes used below: ad_pow is 0, ad_can is 1, and panel i has its
    // columns at 2 + 2i and 3 + 2i. For panel 2 that is ad_cst at 6 and ad_csm at 7. Only names
    // from the constant tables go into the query text; the employee number is bound.
    QStringList columns = {QStringLiteral("ad_pow"), QStringLiteral("ad_can")};
    for (int i = 0; i < 8; ++i)
        columns << QLatin1String(kPanelColumn[i]) << QLatin1String(kManagerColumn[i]);
    QSqlQuery r = Db::exec(QStringLiteral("SELECT %1 FROM ad101t WHERE ad_sabn = :p_ad_sabn").arg(columns.join(", ")),
                           {{":p_ad_sabn", sabn}});
    if (!Db::next(r)) {
        TfrmRs::Info(T(kNoRights));
        return Refused;
    }
    auto star = [&r](int col) { return r.value(col).toString().trimmed() == QLatin1String("*"); };
    // Tested before ad_pow, so a suspended total administrator is turned away too.
    if (star(1)) {
        TfrmRs::Info(T(kSuspended));
        return Refused;
    }
    if (star(0)) {
        pv.SessionLevel = QStringLiteral("A");
        // Returns before the module columns are read: login() opens each panel whose module exists
        // for this code, so no marks are needed.
        return TotalAdmin;
    }
    // The two stars are independent: the first lets the panel be shown, the second makes the user
    // a manager without showing it. Panels are not touched yet; login() turns the marks into
    // visible panels.
    for (int i = 0; i < 8; ++i) {
        if (star(2 + 2 * i))
            m_moduleMark[i] = true;
        if (star(3 + 2 * i)) {
            *managerSlot(i) = QLatin1String(Rights::kManagerValue[i]);
            m_managesModule = true;
        }
    }
    rememberId();
    TfrmRs::DevMsg(QStringLiteral("안녕 하세요?  ") + pv.SessionUserName + QStringLiteral(" ") + pv.SessionJobTitle +
                       QStringLiteral("님") + QStringLiteral("\r\r") + T(kGreetTail),
                   T(kTitle));
    return Accepted;
}

void TADLoginF::PassBtnClick()
{
    // A database error while checking is shown and leaves the dialog open for another try;
    // it must not unwind through the button's signal.
    try {
        login();
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    } catch (const std::exception &e) {
        TfrmRs::Error(QString::fromUtf8(e.what()));
    }
}

void TADLoginF::login()
{
    // Connecting comes first because the account check and the panel tests below read the
    // database.
    if (!ConnectServer())
        return;
    TfrmMain *m = frmMain();
    // Closes the panels an earlier attempt may have opened. It must run before Except_Pass_Check,
    // which already opens some panels itself.
    if (m)
        m->hideAllPanels();
    if (ac_id->text().trimmed().isEmpty()) {
        TfrmRs::Info(T(kNoId));
        ac_id->setFocus();
        return;
    }
    if (ac_pass->text().trimmed().isEmpty()) {
        TfrmRs::Info(T(kNoPass));
        ac_pass->setFocus();
        return;
    }
    const QString userId = ac_id->text().trimmed();
    int code = Except_Pass_Check(userId, ac_pass->text().trimmed());
    m_lastCode = code;
    // Whatever the result: the printouts find the company's logo and seal files. A seal file
    // that cannot be written ends this attempt with the error shown; the dialog stays open.
    TPublicFUNC::Set_LogoMark();

    // Comes before the switch, so it runs for refused attempts as well.
    if (m) {
        m->setStatusText(1, ac_ip->text());
        if (!Rights::isMaintenanceLogin())
            m->removeTreeEntry(QStringLiteral("TreeSYS"), 417);
    }

    switch (code) {
    case BootstrapAdmin:
        if (Rights::totalAdminExists()) {
            TfrmRs::Info(QStringLiteral("[") + Rights::bootstrapAdmin().id + QStringLiteral("]") + T(kBootstrapRefused));
            // Except_Pass_Check has already given this session level "A" and the bootstrap kind;
            // both are taken back, because the dialog stays open and no login took place.
            PublicVar().SessionLevel.clear();
            PublicVar().SessionLoginKind = TLoginKind::Account;
            return;
        }
        showPanelsWhoseModuleExists();
        break;
    case Maintenance:
    case TotalAdmin:
        showPanelsWhoseModuleExists();
        break;
    case Accepted:
        if (m) {
            // The order matters: the marked panels and the system panel are opened first, and the
            // last loop then closes each one whose table is absent, whatever the user's rights.
            for (int i = 0; i < 8; ++i)
                if (m_moduleMark[i])
                    m->setPanelVisible(i, true);
            // The system panel needs both a managed module and a row marked "Z" for this employee.
            if (m_managesModule &&
                Db::exists(QStringLiteral("SELECT 1 FROM ad102t WHERE ad_sabn = :p_ad_sabn AND ad_kubn = :p_ad_kubn"),
                           {{":p_ad_sabn", PublicVar().SessionSabn}, {":p_ad_kubn", QStringLiteral("Z")}}))
                m->setPanelVisible(8, true);
            for (int i = 0; i < 9; ++i)
                if (!ModuleTableExists(panelName(i)))
                    m->setPanelVisible(i, false);
        }
        break;
    // Goes on to the close() below, unlike a refusal, but skips the success part.
    case Stop:
        break;
    default:
        return; // refused: the dialog stays open for another attempt
    }

    if (m)
        m->activateFirstVisiblePanel();
    if (code != Stop) {
        // The personal menu belongs to the account that logged in, and is filled once.
        if (!m_menuFilled) {
            // Set before the menu is filled: if Set_MyMenu fails halfway and the user tries again,
            // entries already added are not added twice.
            m_menuFilled = true;
            Set_MyMenu();
        }
        m_succeeded = true;
        // TLoad::LoginForm reads this flag as soon as the dialog's loop has ended, so it must be 1
        // before close().
        TLoad::GetObj().LoginGoFlag = 1;
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), QStringLiteral("LOGINSTART"));
        SendMsgTo(QStringLiteral("TfrmMain"));
    }
    // Under TLoad::ModalShow this only asks the loop to end. The loop returns after this handler
    // has finished, so the dialog still exists for the calls below.
    close();
    if (code == Stop)
        return;
    RemoteVersionCheck();
    const TPublicVar &pv = PublicVar();
    if (Rights::isMaintenanceLogin() && TPublicFUNC::IsValidIPv4(pv.ServerAddress))
        TfrmRs::Info(QStringLiteral("데이터베이스가 서버 [") + pv.ServerAddress + QStringLiteral("] 에 있는") +
                     QStringLiteral("\r\r[") + OwnCompanyName() + QStringLiteral("] 의것입니다. "));
}

TVersionCheck *TADLoginF::RemoteVersionCheck()
{
    const QString own = VersionCheck::GetFileVersion2(QCoreApplication::applicationFilePath());
    // The answer may come after the main window is gone, so the callback holds a guarded pointer
    // and checks it before each use of the status bar.
    QPointer<TfrmMain> m = frmMain();
    if (m) {
        m->setStatusText(0, QStringLiteral("Version : ") + own);
        m->setStatusText(2, QString());
        m->setStatusText(4, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
    // Owned by the application object and not by the dialog, which is freed soon after login while
    // the check may still be running.
    auto *check = new TVersionCheck(QCoreApplication::instance());
    const QString url = VersionCheck::versionFileUrl();
    // Connected before start(), so no result can be missed. Four outcomes: no address clears the
    // field, an empty answer reports the server as unreachable, a newer version is announced, and
    // an equal or older one clears the field. Only the second and third start the blinking.
    QObject::connect(check, &TVersionCheck::finished, check, [m, own, url](const QString &latest) {
        if (!m)
            return;
        if (url.isEmpty()) {
            // No update server is configured: there is nothing to announce.
            m->setStatusText(3, QString());
        } else if (latest.trimmed().isEmpty()) {
            m->setStatusText(3, QStringLiteral("업데이트 서버 [") + QUrl(url).adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString() +
                                    QStringLiteral("] 에서 버전을 확인할 수 없습니다."));
            m->startVersionBlink();
        } else if (VersionCheck::compareVersions(latest, own) > 0) {
            m->setStatusText(3, QStringLiteral("New Version( ") + latest.trimmed() + QStringLiteral(" )이 있습니다.업그레이드 하세요"));
            m->startVersionBlink();
        } else {
            m->setStatusText(3, QString());
        }
    });
    check->start(url, VersionCheck::timeoutMs());
    return check;
}
