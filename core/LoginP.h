#pragma once
// The login dialog: connects the one database connection, checks the identifier and
// password, fills the logged-in user's values, decides the navigation panels, fills the
// personal menu, tells the main window "LOGINSTART" and starts the version check.

#include "core/MsgForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TVersionCheck;

class TADLoginF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TADLoginF(QWidget *parent = nullptr);
    ~TADLoginF() override;

    QLabel *L_ip;
    QLineEdit *ac_ip;
    QCheckBox *CB_MyCom;
    QLineEdit *ac_id;
    QLineEdit *ac_pass;
    QCheckBox *CB_idsave;
    QPushButton *PassBtn;
    QPushButton *CancelBtn;
    QPushButton *BTNremote;
    QToolButton *ipSetIMG;
    QToolButton *CloseIMG;

    // Result codes of the credential check.
    enum { BootstrapAdmin = 1, Maintenance = 2, Accepted = 3, Stop = 4, TotalAdmin = 5, Refused = 9 };

    void PassBtnClick();
    void CancelBtnClick();
    void CloseIMGClick() { CancelBtnClick(); }
    void ipSetIMGClick();
    void CB_MyComClick();
    void BTNremoteClick();

    // The credential check; reads ac_id / ac_pass where the typed text counts.
    int Except_Pass_Check(const QString &userId, const QString &Pass);
    bool ConnectServer();
    // Navigation panel names "Menu_TRA" .. "Menu_SYS" by index 0..8.
    static QString panelName(int index);
    static bool ModuleTableExists(const QString &panelName);
    void Set_MyMenu();
    // Starts the asynchronous version check and returns at once; the returned check (owned
    // by the application) signals when its answer is in the status bar.
    static TVersionCheck *RemoteVersionCheck();
    static QString OwnCompanyName();

    int wrongPasswordCount() const { return m_wrongCount; }
    bool moduleMark(int panel) const { return panel >= 0 && panel < 8 && m_moduleMark[panel]; }
    bool managesAnyModule() const { return m_managesModule; }
    // The code of the last login-button press (0 before any).
    int lastCode() const { return m_lastCode; }
    bool succeeded() const { return m_succeeded; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

public:
    void setVisible(bool visible) override;

private:
    void FormCreate();
    void login();
    void showPanelsWhoseModuleExists();
    void wrongPassword(int &code);
    void rememberId();
    bool m_moduleMark[8] = {};
    bool m_managesModule = false;
    int m_wrongCount = 0;
    int m_lastCode = 0;
    bool m_succeeded = false;
    bool m_menuFilled = false;
};
