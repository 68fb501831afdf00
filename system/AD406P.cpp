/*
 * Maintains login accounts, with the staff list on the left and the account boxes on the right. A
 * click in the list fills the boxes; saving, deleting and resetting take the employee number from
 * them and leave the rules and the storage to Accounts. After a success the list is reloaded at
 * the same employee and the boxes are emptied. The constructor asks Accounts::keepsAllAccounts
 * whether to offer the whole list with the delete, reset and conversion buttons, or only the
 * user's own row.
 */
#include "system/AD406P.h"

#include "core/ClassRegistry.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "system/Accounts.h"
#include "system/StaffList.h"
#include "system/SystemUi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD406F);

namespace {

// An editable box takes at most 8 characters, the upper limit named in the notes beside the boxes.
// A read-only box gets no such limit, because setText would cut a longer value to it.
QLineEdit *box(QWidget *parent, const QString &name, bool readOnly, bool secret = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    if (!readOnly)
        e->setMaxLength(8);
    if (secret)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

TAD406F::TAD406F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("PassWord 관리(AD406F)"));
    auto *root = new QHBoxLayout(this);

    auto *staff = new QGroupBox(QStringLiteral("인사조회"), this);
    auto *sl = new QVBoxLayout(staff);
    Staff = new TStaffList(StaffList::TExtra::Pass, staff);
    sl->addWidget(Staff);
    root->addWidget(staff, 1);

    auto *emp = new QGroupBox(QStringLiteral("직원정보"), this);
    auto *g = new QGridLayout(emp);
    ac_sabn = box(emp, QStringLiteral("ac_sabn"), true);
    ac_name = box(emp, QStringLiteral("ac_name"), true);
    ac_id = box(emp, QStringLiteral("ac_id"), false);
    ac_pass = box(emp, QStringLiteral("ac_pass"), false, true);
    ac_opas = box(emp, QStringLiteral("ac_opas"), false, true);
    int r = 0;
    // Captures r by reference and moves it on by one per call, so the rows added after the lambda
    // continue below with r++.
    auto row = [&](const QString &label, QWidget *w, const QString &note = {}) {
        g->addWidget(new QLabel(label, emp), r, 0);
        g->addWidget(w, r, 1);
        if (!note.isEmpty())
            g->addWidget(new QLabel(note, emp), r, 2);
        ++r;
    };
    row(QStringLiteral("사번"), ac_sabn);
    row(QStringLiteral("성명"), ac_name);
    row(QStringLiteral("User ID"), ac_id, QStringLiteral("영문, 숫자등 3~8자"));
    row(QStringLiteral("PassWord"), ac_pass, QStringLiteral("영문, 숫자등 4~8자"));
    row(QStringLiteral("Old Pass"), ac_opas);
    g->addWidget(new QLabel(QStringLiteral("Password는 암호화되어 저장 됩니다"), emp), r++, 0, 1, 3);

    ExecBtn = new QPushButton(QStringLiteral("처리"), emp);
    DelBtn = new QPushButton(QStringLiteral("삭제"), emp);
    ResetBtn = new QPushButton(QStringLiteral("개인 pass 초기화"), emp);
    ConvBtn = new QPushButton(QStringLiteral("기존 pass 암호화"), emp);
    CloseBtn = new QPushButton(QStringLiteral("종료"), emp);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SystemUi::helpButton(emp, this, QStringLiteral("AD406F")));
    for (QPushButton *b : {ExecBtn, DelBtn, ResetBtn, ConvBtn, CloseBtn})
        buttons->addWidget(b);
    g->addLayout(buttons, r++, 0, 1, 3);

    ResetPanel = new QWidget(emp);
    auto *pl = new QHBoxLayout(ResetPanel);
    pl->setContentsMargins(0, 0, 0, 0);
    // Made without the secret flag, so the new password can be read here, unlike the text in
    // ac_pass and ac_opas.
    ResetPass = box(ResetPanel, QStringLiteral("ResetPass"), true);
    ResetCloseBtn = new QPushButton(QStringLiteral("닫기"), ResetPanel);
    pl->addWidget(new QLabel(QStringLiteral("초기화 된 Password "), ResetPanel));
    pl->addWidget(ResetPass);
    pl->addWidget(ResetCloseBtn);
    ResetPanel->hide();
    g->addWidget(ResetPanel, r++, 0, 1, 3);
    // After the last r++ the variable names the empty row below the panel. Its stretch takes up
    // the spare height and keeps the rows above together.
    g->setRowStretch(r, 1);
    root->addWidget(emp);
    resize(760, 420);

    connect(Staff, &TStaffList::employeeClicked, this, &TAD406F::StaffClick);
    connect(ExecBtn, &QPushButton::clicked, this, &TAD406F::ExecBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TAD406F::DelBtnClick);
    connect(ResetBtn, &QPushButton::clicked, this, &TAD406F::ResetBtnClick);
    connect(ConvBtn, &QPushButton::clicked, this, &TAD406F::ConvBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    // Closing also wipes the password, so it does not stay behind in the hidden box.
    connect(ResetCloseBtn, &QPushButton::clicked, this, [this] {
        ResetPass->clear();
        ResetPanel->hide();
    });
    // QWidget has two setFocus overloads; qOverload<>() picks the one without arguments, since
    // returnPressed supplies none.
    connect(ac_id, &QLineEdit::returnPressed, ac_pass, qOverload<>(&QWidget::setFocus));

    const bool keepsAll = Accounts::keepsAllAccounts();
    // The restriction is set before the first reload at the end of the constructor, so the first
    // load already runs with it.
    if (!keepsAll)
        Staff->setOnlySabn(PublicVar().SessionSabn);
    DelBtn->setVisible(keepsAll);
    ResetBtn->setVisible(keepsAll);
    // Stays false when the user does not keep all accounts or when the check fails, and the
    // conversion button is then hidden.
    bool offered = false;
    if (keepsAll)
        SystemUi::guarded([&] { offered = Accounts::conversionOffered(); });
    ConvBtn->setVisible(offered);
    Staff->reload(true);
}

// Leaves ResetPass alone, so a freshly reset password stays readable after the boxes are emptied.
void TAD406F::clearBoxes()
{
    for (QLineEdit *e : {ac_sabn, ac_name, ac_id, ac_pass, ac_opas})
        e->clear();
}

// Clearing comes after the reload, so the boxes end up empty even if locating the row fills them.
void TAD406F::reloadAt(const QString &sabn)
{
    Staff->reloadAndLocate(sabn);
    clearBoxes();
}

// The boxes are emptied first. A record without a number therefore leaves them empty, and a failed
// account read shows the number and name without the previous employee's identifier.
void TAD406F::StaffClick(int record)
{
    clearBoxes();
    const QString sabn = Staff->sabnAt(record);
    if (sabn.isEmpty())
        return;
    ac_sabn->setText(sabn);
    ac_name->setText(Staff->nameAt(record));
    // Only the identifier: a stored password never reaches a box.
    SystemUi::guarded([&] { ac_id->setText(Accounts::read(sabn).id); });
}

void TAD406F::ExecBtnClick()
{
    // Number and name are trimmed, while the identifier and both passwords are handed over exactly
    // as typed.
    Accounts::TSaveInput in{ac_sabn->text().trimmed(), ac_name->text().trimmed(), ac_id->text(), ac_pass->text(),
                            ac_opas->text()};
    Accounts::TOutcome out;
    if (!SystemUi::guarded([&] { out = Accounts::save(in, Accounts::keepsAllAccounts()); }))
        return;
    // A message ends the handler before out.ok is looked at. The boxes keep their text, and the
    // focus goes to the field named by the outcome so the user can correct it.
    if (!out.message.isEmpty()) {
        TfrmRs::Info(out.message);
        switch (out.focus) {
        case Accounts::TField::Id:
            ac_id->setFocus();
            break;
        case Accounts::TField::Pass:
            ac_pass->setFocus();
            break;
        case Accounts::TField::OldPass:
            ac_opas->setFocus();
            break;
        default:
            break;
        }
        return;
    }
    // Covers an outcome that is neither successful nor explained: nothing is reported and the
    // boxes stay as they are.
    if (!out.ok)
        return;
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
    reloadAt(in.sabn);
}

// Returns the trimmed number, or an empty string when no employee is chosen, the account cannot be
// read or there is no account. The account is looked up afresh at each call, so the list may be
// out of date without harm to the answer. Callers just stop on an empty result, as the two
// messages are shown here.
QString TAD406F::chosenAccount(const QString &noEmployee, const QString &noAccount)
{
    const QString sabn = ac_sabn->text().trimmed();
    if (sabn.isEmpty()) {
        TfrmRs::Info(noEmployee);
        return QString();
    }
    bool exists = false;
    if (!SystemUi::guarded([&] { exists = Accounts::read(sabn).exists; }))
        return QString();
    if (!exists) {
        TfrmRs::Info(noAccount);
        return QString();
    }
    return sabn;
}

void TAD406F::DelBtnClick()
{
    const QString sabn = chosenAccount(QStringLiteral("사번이 없습니다. 왼쪽 그리드에서 성명을 찾아 클릭하세요.!!"),
                                       QStringLiteral("Password를 삭제할 사원번호가 없습니다.!!"));
    if (sabn.isEmpty())
        return;
    if (!TfrmRs::Question(QStringLiteral("[") + sabn + QLatin1Char(' ') + ac_name->text().trimmed() +
                          QStringLiteral("] 직원의 Password를 삭제 하시겠습니까 ?")))
        return;
    QString refusal;
    if (!Accounts::deleteAccount(sabn, &refusal)) {
        // A deletion can fail without a reason text; an empty message box is avoided in that case.
        if (!refusal.isEmpty())
            TfrmRs::Info(refusal);
        return;
    }
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    reloadAt(sabn);
}

void TAD406F::ResetBtnClick()
{
    const QString sabn =
        chosenAccount(QStringLiteral("초기화 할 직원을 왼편 Grid에서 클릭 해 주세요."), Accounts::msgResetNoAccount());
    if (sabn.isEmpty())
        return;
    if (!TfrmRs::Question(QStringLiteral("[") + ac_name->text().trimmed() + QStringLiteral("] 님의 PassWord 를 초기화 하시겠습니까 ?")))
        return;
    QString refusal, pass;
    if (!SystemUi::guarded([&] { pass = Accounts::resetPassword(sabn, &refusal); }))
        return;
    // An empty password means that no reset took place; the reason is shown if there is one.
    if (pass.isEmpty()) {
        if (!refusal.isEmpty())
            TfrmRs::Info(refusal);
        return;
    }
    // The password is put on screen before the message and the reload, and it stays there until
    // the panel is closed or another reset replaces it.
    ResetPass->setText(pass);
    ResetPanel->show();
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
    Staff->reloadAndLocate(sabn);
    clearBoxes();
}

void TAD406F::ConvBtnClick()
{
    if (!TfrmRs::Question(QStringLiteral("기존 PassWord를 암호화 해서 New 필드로 저장 하시겠습니까 ?")))
        return;
    bool ok = false;
    // The conversion counts as done only if the call ran through and also returned true; otherwise
    // the button stays for another try.
    if (!SystemUi::guarded([&] { ok = Accounts::convertPlainPasswords(); }) || !ok)
        return;
    // Hidden after a success so that this window does not offer the conversion again; a new window
    // asks conversionOffered anew.
    ConvBtn->hide();
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
    Staff->reload(false);
}
