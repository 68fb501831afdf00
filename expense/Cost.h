#pragma once
// The expense module's shared functions: budget control of voucher amounts, the rights of
// entrants and searchers, and the account and item lists a team may charge in a year.
// Reads only; every refusal shows its message in a modal box and returns false. Database
// errors are not caught here: inside a save they roll the caller's write back.
//
// Kinds are the words "경비" (expense, kb210t.kb_kubn 'K') and "진행비" (progress cost, 'J').

#include <QString>
#include <QStringList>

class QComboBox;
class TWriteTx;

class Tcost
{
public:
    // ---- the company options of the expense module (TRCONT row "01"), read each time;
    // empty means nobody.
    static QString ToolsUserId();
    static QString ExpenseManagerSabn();
    // The logged-in user is of level "A" or the ToolsUserId user: every rights test passes.
    static bool isPrivileged();
    // The logged-in user's employee number is the ExpenseManagerSabn option.
    static bool isExpenseManager();

    // ---- account items
    static bool accd_Code_Stat(const QString &Code, const QString &stat);
    static bool Code_Length(const QString &kubn, const QString &Code);

    // Budget term of the item and the budget months of month mnth. Every call sets all
    // three: an unknown item has no months ("00"-"00": budget and used amount 0), a term
    // outside '0'..'4' counts as '0'.
    static void Get_Accd_Term_stat(const QString &accd, const QString &mnth);
    static QString AccountTerm;
    static QString TermFrom;
    static QString TermTo;

    // ---- budget control
    static double Get_yesn_Search(const QString &kubn, const QString &year, const QString &mnth, const QString &bncd,
                                  const QString &tmcd, const QString &accd, const QString &krno);
    static double Get_kubi_Search(const QString &kubn, const QString &year, const QString &mnth, const QString &bncd,
                                  const QString &tmcd, const QString &accd, const QString &krno);
    // amnt: the new amount; modmt: the stored amount it replaces (0 for a new line).
    // Reads committed data: two users saving against one budget at once can both pass, so a
    // save checks the balance again inside its write (lockBudget, overBudgetText).
    static bool Get_ma_Connect(const QString &kubn, const QString &year, const QString &mnth, const QString &bncd,
                               const QString &tmcd, const QString &accd, const QString &krno, double amnt, double modmt);
    // The refusal of an amount the budget does not hold ("확정예산[...]..."), or empty when
    // it holds it. Shows nothing, so it runs inside a write; sets BudgetTotal and UsedTotal.
    static QString overBudgetText(const QString &kubn, const QString &year, const QString &mnth, const QString &bncd,
                                  const QString &tmcd, const QString &accd, const QString &krno, double amnt, double modmt);
    // Inside a write, before overBudgetText: locks the rows the budget is kept under (the
    // team's assignment of an expense item; a job's progress-cost budget rows), so two saves
    // against one budget take turns. The later one fails with an update conflict and
    // runWrite runs it again under a new snapshot, in which the earlier line is counted.
    static void lockBudget(TWriteTx &tx, const QString &kubn, const QString &year, const QString &bncd, const QString &tmcd,
                           const QString &accd, const QString &krno);
    static double Get_ModAmnt_Search(const QString &yymm, const QString &sabn, const QString &ilno, const QString &lino);
    // The two amounts of the last Get_ma_Connect.
    static double BudgetTotal;
    static double UsedTotal;

    // ---- drop-down lists: entries "code name". year "KB010T" lists the account master.
    static QStringList kungbiEntries(const QString &year, const QString &stat, const QString &bncd, const QString &tmcd,
                                     const QString &Taccd);
    static QStringList jinhbiEntries(const QString &year, const QString &stat, const QString &bncd, const QString &tmcd,
                                     const QString &Taccd);
    static void Get_kungbi_accd(const QString &year, const QString &stat, const QString &bncd, const QString &tmcd,
                                const QString &Taccd, const QString &Form, QComboBox *ComBoBox);
    static void Get_Jinhbi_accd(const QString &year, const QString &stat, const QString &bncd, const QString &tmcd,
                                const QString &Taccd, const QString &Form, QComboBox *ComBoBox);

    // ---- rights
    static bool Get_InsModDel_stat(const QString &Mysabn, const QString &Yousabn, const QString &IUDstat,
                                   const QString &bncd, const QString &tmcd);
    static bool Get_user_srch2(const QString &sabn, const QString &exsa, const QString &bncd, const QString &tmcd,
                               const QString &sanm);
    static bool Get_user_srch3(const QString &bncd, const QString &tmcd);
    static bool Get_user_srch4(const QString &Tbncd, const QString &Ttmcd, const QString &Tsabn, const QString &bncd,
                               const QString &tmcd);
    static bool Get_Junpyo_stat(const QString &kubn, const QString &yymm, const QString &sabn, const QString &ilno,
                                const QString &lino);
};
