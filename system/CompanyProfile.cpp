/*
 * Reads and writes the own company's texts, logo and seal, which share the table pe100t and differ
 * by their ad_clcd. load gathers them all into one TProfile; each save or delete is a write
 * transaction of its own. The logo also has a name in trcont and a file in the logo folder, so
 * saveLogo and deleteLogo change both tables together and touch the folder only after the write
 * has succeeded. Pictures are read from disk inside the transaction, before the first statement
 * that changes a row.
 */
#include "system/CompanyProfile.h"

#include "core/Db.h"
#include "core/PublicFuncFiles.h"

#include <QFile>
#include <QSqlQuery>
#include <optional>
#include <stdexcept>

namespace CompanyProfile {

namespace {

const TBinds kCompanyKey = {{":p_ad_clcd", QString::fromLatin1(kCompanyCode)}};

// The name comes from the database or the caller, so it is reduced by safeFileName before it is
// joined to the folder; when that leaves nothing, nothing is removed. The result of the removal is
// ignored, since a logo file that is not there is no failure.
void removeLogoFile(const QString &name)
{
    const QString file = TPublicFUNC_Files::safeFileName(name);
    if (!file.isEmpty())
        QFile::remove(TPublicFUNC_Files::logoFolder() + QLatin1Char('/') + file);
}

QString currentLogoName()
{
    return Db::scalar(QStringLiteral("SELECT tr_logo FROM trcont WHERE tr_kubn = '01'")).toString();
}

} // namespace

// Throws instead of returning empty bytes, so that an unreadable file leaves saveLogo and saveSeal
// before they change a row and never replaces a stored picture with nothing. A readable file of
// zero length does not throw.
QByteArray readPicture(const QString &filePath)
{
    QFile f(filePath);
    if (filePath.isEmpty() || !f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("그림 파일을 읽을 수 없습니다: %1").arg(filePath).toStdString());
    return f.readAll();
}

// A row that is missing is no error: its exists flag stays false and its fields stay empty. The
// logo name comes from trcont and is filled even when there is no company row.
TProfile load()
{
    TProfile p;
    p.logoName = currentLogoName();
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clnm, ad_name, ad_ennm, ad_addr, ad_upte, ad_saup, ad_jong, ad_rpnm, "
                                          "ad_sgnm, ad_sgpo, ad_mail, ad_post, ad_logo FROM pe100t WHERE ad_clcd = :p_ad_clcd"),
                           kCompanyKey);
    if (Db::next(q)) {
        p.companyExists = true;
        TCompany &c = p.company;
        // The order of these pointers must be that of the first twelve columns of the SELECT:
        // value(4) is ad_upte and goes to c.upte. A column added in the middle moves the rest, and
        // the logo's index 12 with them.
        QString *fields[] = {&c.clnm, &c.name, &c.ennm, &c.addr, &c.upte, &c.saup,
                             &c.jong, &c.rpnm, &c.sgnm, &c.sgpo, &c.mail, &c.post};
        for (int i = 0; i < 12; ++i)
            *fields[i] = q.value(i).toString();
        p.logo = q.value(12).toByteArray();
    }
    QSqlQuery s = Db::exec(QStringLiteral("SELECT ad_clcd, ad_clnm, ad_ennm, ad_logo FROM pe100t WHERE ad_clcd = :p_ad_clcd"),
                           {{":p_ad_clcd", QString::fromLatin1(kSealCode)}});
    if (Db::next(s)) {
        p.sealExists = true;
        p.sealCode = s.value(0).toString();
        p.sealName = s.value(1).toString();
        p.sealExt = s.value(2).toString();
        p.seal = s.value(3).toByteArray();
    }
    return p;
}

bool companyExists() { return Db::exists(QStringLiteral("SELECT 1 FROM pe100t WHERE ad_clcd = :p_ad_clcd"), kCompanyKey); }

// ad_logo is in neither statement, so saving the texts leaves a stored logo as it is, and a newly
// inserted row has none until saveLogo runs.
bool saveCompany(const TCompany &c)
{
    const TBinds binds = {{":p_ad_clcd", QString::fromLatin1(kCompanyCode)},
                          {":p_ad_clnm", c.clnm}, {":p_ad_name", c.name}, {":p_ad_ennm", c.ennm},
                          {":p_ad_addr", c.addr}, {":p_ad_upte", c.upte}, {":p_ad_saup", c.saup},
                          {":p_ad_jong", c.jong}, {":p_ad_rpnm", c.rpnm}, {":p_ad_sgnm", c.sgnm},
                          {":p_ad_sgpo", c.sgpo}, {":p_ad_mail", c.mail}, {":p_ad_post", c.post}};
    return runWrite([&](TWriteTx &tx) {
        // The number of rows updated decides between update and insert, within one transaction, so
        // no separate look-up is needed. Both statements name the same thirteen parameters and can
        // share binds.
        if (tx.execCount(QStringLiteral("UPDATE pe100t SET ad_clnm = :p_ad_clnm, ad_name = :p_ad_name, ad_ennm = :p_ad_ennm, "
                                        "ad_addr = :p_ad_addr, ad_upte = :p_ad_upte, ad_saup = :p_ad_saup, ad_jong = :p_ad_jong, "
                                        "ad_rpnm = :p_ad_rpnm, ad_sgnm = :p_ad_sgnm, ad_sgpo = :p_ad_sgpo, ad_mail = :p_ad_mail, "
                                        "ad_post = :p_ad_post WHERE ad_clcd = :p_ad_clcd"),
                         binds) > 0)
            return;
        tx.exec(QStringLiteral("INSERT INTO pe100t (ad_clcd, ad_clnm, ad_name, ad_ennm, ad_addr, ad_upte, ad_saup, ad_jong, "
                               "ad_rpnm, ad_sgnm, ad_sgpo, ad_mail, ad_post) VALUES (:p_ad_clcd, :p_ad_clnm, :p_ad_name, "
                               ":p_ad_ennm, :p_ad_addr, :p_ad_upte, :p_ad_saup, :p_ad_jong, :p_ad_rpnm, :p_ad_sgnm, "
                               ":p_ad_sgpo, :p_ad_mail, :p_ad_post)"),
                binds);
    });
}

bool saveLogo(const QString &logoName, const QString &filePath, QString *error)
{
    // Declared outside the lambda because the old name is needed after the commit, when trcont no
    // longer holds it.
    QString oldName;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            oldName = tx.scalar(QStringLiteral("SELECT tr_logo FROM trcont WHERE tr_kubn = '01'")).toString();
            const QByteArray bytes = readPicture(filePath);
            tx.exec(QStringLiteral("UPDATE trcont SET tr_logo = :p_tr_logo WHERE tr_kubn = '01'"), {{":p_tr_logo", logoName}});
            // The logo needs a company row to live in. With none, the count is 0 and the throw
            // abandons the transaction, so trcont does not keep a logo name without a picture.
            if (tx.execCount(QStringLiteral("UPDATE pe100t SET ad_logo = :p_ad_logo WHERE ad_clcd = :p_ad_clcd"),
                             {{":p_ad_logo", bytes}, {":p_ad_clcd", QString::fromLatin1(kCompanyCode)}}) == 0)
                throw TDbError(QStringLiteral("먼저 회사 등록관리에서 회사관련 사항을 등록 하세요..!"));
        },
        false, error);
    if (ok) {
        // The login writes a logo file only when none of that name exists yet.
        removeLogoFile(logoName);
        // When "b.png" replaces "a.png", both files go. When the name is unchanged, the first call
        // has already removed the file and this one finds nothing.
        removeLogoFile(oldName);
    }
    return ok;
}

// Clears the picture and the name but keeps the company row. The row counts are not checked, so
// deleting a logo that is not there succeeds too.
bool deleteLogo(QString *error)
{
    QString oldName;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            oldName = tx.scalar(QStringLiteral("SELECT tr_logo FROM trcont WHERE tr_kubn = '01'")).toString();
            tx.exec(QStringLiteral("UPDATE pe100t SET ad_logo = NULL WHERE ad_clcd = :p_ad_clcd"), kCompanyKey);
            tx.exec(QStringLiteral("UPDATE trcont SET tr_logo = '' WHERE tr_kubn = '01'"));
        },
        false, error);
    if (ok)
        removeLogoFile(oldName);
    return ok;
}

bool sealExists(const QString &sealCode)
{
    return !sealCode.isEmpty() &&
           Db::exists(QStringLiteral("SELECT 1 FROM pe100t WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", sealCode}});
}

// Chooses between update and insert inside the transaction, by whether sealCode names a row at
// that moment. A code whose row has gone meanwhile is not reused: the seal is inserted under a
// code worked out afresh.
QString saveSeal(const QString &sealCode, const QString &name, const QString &ext, const QString &filePath, QString *error)
{
    QString written;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            const QByteArray bytes = readPicture(filePath);
            const bool existing =
                !sealCode.isEmpty() &&
                tx.scalar(QStringLiteral("SELECT COUNT(*) FROM pe100t WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", sealCode}})
                        .toInt() > 0;
            if (existing) {
                written = sealCode;
                tx.exec(QStringLiteral("UPDATE pe100t SET ad_clnm = :p_ad_clnm, ad_ennm = :p_ad_ennm, ad_logo = :p_ad_logo "
                                       "WHERE ad_clcd = :p_ad_clcd"),
                        {{":p_ad_clnm", name}, {":p_ad_ennm", ext}, {":p_ad_logo", bytes}, {":p_ad_clcd", written}});
                return;
            }
            // The codes are compared as text, which agrees with number order as long as they are
            // five digits with leading zeros. If the highest is "01001", n is 1001 and the new
            // code "01002". If there is none above "01000", MAX gives NULL, the conversion fails
            // and kSealCode is used.
            const QString top = tx.scalar(QStringLiteral("SELECT MAX(ad_clcd) FROM pe100t WHERE ad_clcd > '01000'")).toString();
            bool num = false;
            const int n = top.toInt(&num);
            written = num ? QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0')) : QString::fromLatin1(kSealCode);
            tx.exec(QStringLiteral("INSERT INTO pe100t (ad_clcd, ad_clnm, ad_ennm, ad_logo) VALUES (:p_ad_clcd, :p_ad_clnm, "
                                   ":p_ad_ennm, :p_ad_logo)"),
                    {{":p_ad_clcd", written}, {":p_ad_clnm", name}, {":p_ad_ennm", ext}, {":p_ad_logo", bytes}});
        },
        false, error);
    // written is set before the commit, so it may be returned only when ok says that the row was
    // really stored.
    return ok ? written : QString();
}

// Removes the whole seal row, name and extension included, always the one under kSealCode.
bool deleteSeal(QString *error, bool *gone)
{
    // A seal another user removed meanwhile is not reported deleted.
    std::optional<TRowMissing> missing;
    const bool ok = runWriteKeeping<TRowMissing>(
        [&](TWriteTx &tx) {
            tx.execExpect(QStringLiteral("DELETE FROM pe100t WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", QString::fromLatin1(kSealCode)}},
                          Db::msgNoRowToDelete());
        },
        &missing, error);
    // Written on every outcome when the caller passed a pointer: false after a success and after
    // any other failure, so a caller can tell a vanished seal from a failed write.
    if (gone)
        *gone = missing.has_value();
    return ok;
}

} // namespace CompanyProfile
