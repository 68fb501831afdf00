#pragma once
// The three tables the keyword screens book against, without their screens: the accounts
// that media companies keep for advertisers (me502t), the products of online media with
// their commission rates (me503t), and the re-agencies with their rates per advertiser,
// medium and product (me504t). Each has its lists, its checked save and a delete that
// refuses rows still in use.

#include "online/banner/BannerFrame.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

class TWriteTx;

namespace MediaAccounts {

// MSCD, MSNM, CNT: media companies with accounts; the filter is part of the company name.
QSqlQuery companies(const QString &nameFilter);
// MSCD, GJCD, CLCD, CLNM (the advertiser's name), JIGB, JIGB_NM, CHNG, CHNG_NM, BLKU, BLKU_NM.
QSqlQuery accounts(const QString &mscd, const QString &nameFilter, const QString &codeFilter);

struct TAccountEntry {
    QString mode = Banner::kModeInsert;
    QString mscd, gjcd, clcd, clnm;
    QString jigb, chng, blku; // the combo texts: code + "." + name
};
// Checks and writes; on Done *savedCode is the account code as stored.
Banner::TResult save(const TAccountEntry &e, QString *savedCode);

struct TAccountKey {
    QString mscd, gjcd;
};
// The keyword table that still uses the account, as the refusal to show; empty when free.
QString useOf(const TAccountKey &key);
Banner::TResult remove(const QList<TAccountKey> &rows, const Banner::TAsk &ask);

} // namespace MediaAccounts

namespace MediaProducts {

// MECD, MENM, CNT: media with products; the filter is part of the media name.
QSqlQuery media(const QString &nameFilter);
// TKEY, MECD, SBCD, SBNM, YOUL, MDDT, BIGO; the newest code first.
QSqlQuery products(const QString &mecd);

// The rate as the field keeps it once left: whole percent, towards minus infinity.
double flooredRate(double rate);
// The next detail code of the medium, four digits, read through the save.
QString nextCode(TWriteTx &tx, const QString &mecd);

struct TProductEntry {
    QString mode = Banner::kModeInsert;
    QString mecd, sbcd, sbnm;
    double youl = 0;
    QString mddt, bigo;
};
Banner::TResult save(const TProductEntry &e, QString *savedCode);

struct TProductKey {
    QString mecd, sbcd;
};
QString useOf(const TProductKey &key);
Banner::TResult remove(const QList<TProductKey> &rows, const Banner::TAsk &ask);

} // namespace MediaProducts

namespace ReAgencies {

// MSCD, MSNM, CNT: re-agencies; the filter is part of the client name.
QSqlQuery agencies(const QString &nameFilter);
// TKEY, MSCD, MSNM, ILNO, CLCD, CLNM, MECD, MENM, SBCD, SBNM, MSKU, MSKM, YOUL, MDDT, BIGO.
// With an advertiser name: every re-agency's rows whose advertiser name holds it; otherwise
// the rows of mscd (none when it is empty).
QSqlQuery details(const QString &mscd, const QString &advertiserName);

struct TReAgencyEntry {
    QString mode = Banner::kModeInsert;
    QString mscd, ilno, clcd, mecd, sbcd;
    QString msku; // the combo text: "1.재대행" or "2.DS/개인"
    double youl = 0;
    QString mddt, bigo;
};
// On Done *savedSerial is the row's serial.
Banner::TResult save(const TReAgencyEntry &e, QString *savedSerial);

struct TReAgencyKey {
    QString mscd, ilno;
};
Banner::TResult remove(const QList<TReAgencyKey> &rows, const Banner::TAsk &ask);

} // namespace ReAgencies
