#pragma once
// What the online-advertising screens share: the code lists of the online code tables,
// existence tests of keyword accounts, products, areas and online codes, the payment data
// of a keyword account, and the tests that guard banner and viral projects.
//
// Code lists are one text of "code.name" items separated by "\r" (blanks removed from the
// name); a screen takes the code of a chosen item back with Get_ON_ygyk_Value.

#include <QString>

class TOnline
{
public:
    static QString Get_ON_kubn_Result(const QString &kubn);
    static QString Get_ON_ygyk_Result(const QString &kubn);
    static QString Get_ON_ygyk_Value(const QString &ygyk);
    static bool Get_KubnCode_stat(const QString &kubn, const QString &code);
    static bool Get_ON_ygyk_Exist(const QString &ygyk);
    static bool Get_ON_gjcd_Exist(const QString &mscd, const QString &gjcd);
    static QString Get_ON_gjnm(const QString &mscd, const QString &gjcd);
    // CodeRet1..3: payment method, charge method and issue method labels of the account.
    static void Get_KLGU_BLKU_Result(const QString &mscd, const QString &gjcd);
    static QString Get_ON_mesbnm(const QString &mecd, const QString &sbcd);
    static bool Get_ON_sbcd_Exist(const QString &mecd, const QString &sbcd);
    // Banner project: number of nine characters that exists; open while in_magm is empty.
    static bool Get_prno_stat(const QString &prno);
    static bool Get_prno_Magm_stat(const QString &prno);
    // Viral project: exists; closed (note: true means closed) once in_jsdt is set.
    static bool Get_B_prno_stat(const QString &yymm, const QString &ilno);
    static bool Get_B_prno_Magm_stat(const QString &yymm, const QString &ilno);
    static void SET_RET_info();
};
