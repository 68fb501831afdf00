#pragma once
// The own company of PE100T: row "00000" the company (its logo in ad_logo, the logo's file
// name in TRCONT.tr_logo of row "01"), row "01001" the corporate seal (name in ad_clnm, the
// extension with its dot in ad_ennm, the picture in ad_logo). Pictures are stored as the
// chosen file's bytes, unchanged. The core's TPublicFUNC::Set_LogoMark writes them out as
// files under LOGO/ for the report templates.

#include <QByteArray>
#include <QString>

namespace CompanyProfile {

inline const char *kCompanyCode = "00000";
inline const char *kSealCode = "01001";

struct TCompany {
    QString clnm, name, ennm, addr, upte, saup, jong, rpnm, sgnm, sgpo, mail, post;
};

struct TProfile {
    bool companyExists = false;
    TCompany company;
    QByteArray logo;
    QString logoName; // TRCONT.tr_logo
    bool sealExists = false;
    QString sealCode, sealName, sealExt;
    QByteArray seal;
};
TProfile load();
bool companyExists();

// Inserts or updates the company row; true when committed (a failure is shown as "처리실패.").
bool saveCompany(const TCompany &company);

// The logo: its file name into TRCONT.tr_logo and the file's bytes into the company row, in
// one transaction. The logo file of that name (and of the name it replaces) is removed from
// LOGO/ after the commit, so the next login writes the new bytes. *error gets the text of a
// failure.
bool saveLogo(const QString &logoName, const QString &filePath, QString *error);
bool deleteLogo(QString *error);

// The seal: a seal row shown (sealCode not empty and present) is updated, else a new one is
// inserted under the next code above "01000". Returns the code written, empty on failure.
QString saveSeal(const QString &sealCode, const QString &name, const QString &ext, const QString &filePath, QString *error);
// A seal gone meanwhile fails the delete with the missing-record message in *error and *gone set.
bool deleteSeal(QString *error, bool *gone = nullptr);
bool sealExists(const QString &sealCode);

// The file's bytes, unchanged; throws with a Korean text when it cannot be read.
QByteArray readPicture(const QString &filePath);

} // namespace CompanyProfile
