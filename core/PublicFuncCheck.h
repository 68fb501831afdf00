#pragma once
// Shared functions: number checks and amounts in words. No database.

#include <QString>

class TPublicFUNC_Check
{
public:
    // Business registration number: ten digits, the tenth the national check digit of the
    // first nine. Dashes are not removed (the screens pass the bare digits).
    static bool Get_saupNo(const QString &saupNo);
    // Resident registration number: thirteen digits, the last the check digit of the first twelve.
    static bool Get_juminNo(const QString &juminNo);
    // Payment-card number: Luhn over its digits (13..19 of them). A failing number is put
    // to the user (yes = keep it); the issuer range "941085" is taken as it is.
    static bool Get_CardNo_stat(const QString &cardno);
    // The Luhn test alone, over the digits of `digits` (no other characters).
    static bool luhnPasses(const QString &digits);
    // An amount of won in words ("일백만일원 整"), in Chinese numerals when HanJa.
    // Throws std::invalid_argument for anything but a whole amount below 10^15.
    static QString NumHangul(double Num, bool HanJa);
};
