#pragma once
// The program-wide values of a running Tovanel: who is logged in and what that user may
// do, a few values fixed at start, and the result slots through which shared look-up and
// export functions hand several values back to their caller. One set per program.

#include <QString>
#include <memory>

class QSqlQuery;
class TTemplateFiller;
class TWorkbook;

struct TaxInfoRecord {
    QString str1, str2, str3, str4;
    double dou1 = 0, dou2 = 0, dou3 = 0, dou4 = 0;
    int int1 = 0, int2 = 0, int3 = 0, int4 = 0;
};

// How the session was opened: an account of the login table, or one of the installation's
// configured logins, recognised only by its own password check. Privileges of the configured
// logins follow this, never the identifier text (an account may carry any identifier).
enum class TLoginKind { Account, Bootstrap, Maintenance };

struct TPublicVar {
    // Logged-in user
    TLoginKind SessionLoginKind = TLoginKind::Account;
    QString SessionUserId;
    QString SessionSabn;
    QString SessionUserName;
    QString SessionLevel;
    QString SessionBncd;
    QString SessionTmcd;
    QString SessionTmnm;
    QString SessionJobTitle;
    QString SessionPowerApply;
    QString SessionOwnTeam;
    QString SessionTrm, SessionMem, SessionCsm, SessionCom, SessionPem, SessionOnm, SessionBum, SessionFim;
    QString SessionSysUser;
    QString SessionDbState;
    QString ServerKind;
    QString ServerAddress;
    QString SessionLoginDate;
    QString SessionRepName;

    // Files and placement
    QString LogoFile;
    QString SealFile;
    int LogoWidth = 0, LogoHeight = 0;
    int SealWidth = 0, SealHeight = 0;
    int LogoLeft = 0, LogoTop = 0, SealLeft = 0, SealTop = 0;
    int WorkAreaTop = 0, WorkAreaLeft = 0, WorkAreaWidth = 0, WorkAreaHeight = 0;

    // Result slots (index 1..n; element 0 unused so the numbers read as the system names them)
    QString EmpRet[7];
    int SanmCount = 0;
    QString TeamRet[7];
    QString DivRet[5];
    QString CodeRet[7];
    QString RetInfo[16];
    TaxInfoRecord TaxInfoValue;
    QString PeriodFrom, PeriodTo;

    // Excel export state
    std::shared_ptr<TWorkbook> ExcelApp;
    // A template workbook filled for the caller (the estimate export), left for it to show or save.
    std::shared_ptr<TTemplateFiller> ExcelTemplate;
    const QSqlQuery *ExcelQuery = nullptr;
    bool ExcelDownOK = false;
    int ExcelRow = 0;
    QString ExcelLastHeadCell, ExcelLastCol;
    QString ExcelVersion;

    // Back to the start state (tests; a program run logs in once).
    void reset();
};

TPublicVar &PublicVar();
