#pragma once
// Shared functions: look-ups of master data by code (clients, brands, contacts, rep
// companies, corporate cards, employees, divisions, teams, personnel codes) and the
// employee searches by name.
//
// A look-up that answers through the result slots of PublicVar() clears the slots it owns
// first, so "not found" always leaves them empty, never stale. Every look-up is one read
// with the typed codes as bound parameters; database errors are not caught here.

#include <QString>
#include <QStringList>
#include <functional>

struct TFormClass;

// Opens a look-up pop-up modally for a caller: pop-up class name, caller class name, the
// slot number (int1) and up to three texts (str1..str3).
using TLookupPopup = std::function<void(const QString &popupClass, const QString &callerForm, int int1,
                                        const QStringList &texts)>;

class TPublicFUNC_Lookup
{
public:
    // ---- employee searches by name: SanmCount 1 = take EmpRet1..6 (number, name, division,
    // team, -, team name); 2 = several matched, the pop-up answers the caller by message.
    static void Get_sanm(const QString &Get_name, const QString &Get_Form, int opt);
    // The same over division heads, team heads and employed staff.
    static void Get_KBsanm(const QString &Get_name, const QString &Get_Form, int opt);

    // The seam through which these searches (and Get_Charge) open their pop-ups. The
    // default opens the pop-up class when a module has registered it, else does nothing.
    static void setNamePopup(TLookupPopup opener);
    static void resetNamePopup();

    // ---- employee, team and division attributes
    static void Get_sabn_aenm(const QString &sabn);
    static void Get_tmcd_tmnm(const QString &bncd, const QString &tmcd);
    static void Get_bncd_bnnm(const QString &bncd);

    // ---- clients and brands
    static QString Get_clnm(const QString &Get_clcd);
    static QString Get_clcd_clnm(const QString &clcd);
    static bool Get_clcd_stat(const QString &clcd);
    static void Get_clcd_info(const QString &clcd);
    static QString Get_Bank_infor(const QString &clcd);
    static bool Get_DB_saupNo(const QString &saupNo);
    static bool Get_Segm_chk(const QString &clcd);
    static bool Get_Foreign_Co(const QString &clcd);
    static QString Get_brnm(const QString &Get_clcd, const QString &Get_brcd);
    static bool Get_brcd_stat(const QString &clcd, const QString &brcd);

    // ---- rep companies and client contacts
    static QString Get_rsnm(const QString &rscd);
    static bool Get_rscd_stat(const QString &rscd);
    static bool Get_Charge_Data(const QString &cgcd, const QString &cgnm, const QString &dmnm);

    // ---- personnel code names
    static QString Get_jccd(const QString &Code);
    static QString Get_jicw(const QString &Code);
    static QString Get_jicg(const QString &Code);

    // ---- existence and role tests
    static bool Get_sabn_stat(const QString &sabn);
    static bool Get_tmcd_stat(const QString &bncd, const QString &tmcd);
    static bool Get_TmBn_Jang(const QString &bncd, const QString &tmcd, const QString &sabn, const QString &kubn);

    // ---- pop-up openers (no read of their own)
    static void Get_Charge(const QString &cgcd, const QString &cgnm, const QString &dmnm);
    static void Get_Client_Code(const TFormClass &frm, const QString &Get_Form, int opt);
    static void Get_zipcode(const TFormClass &frm, const QString &Get_Form, const QString &Get_Dong, int opt);

    // ---- corporate cards
    static bool Get_Card_stat(const QString &cdno, const QString &bncd, const QString &tmcd, const QString &indt);

    // Kept in the interface; they answer nothing.
    static QString Get_Card_NoNm(const QString &ku, const QString &cdno, const QString &bncd, const QString &tmcd);
    static QString Get_sabn_jicg(const QString &sabn);
    static QString Get_tmst(const QString &aesb);
};
