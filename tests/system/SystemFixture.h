#pragma once
// Factory helpers of the administration tests: staff (with teams), login accounts and
// permission rows with defaults, over a fresh company database.

#include "core/Db.h"
#include "core/PublicFuncPassword.h"
#include "core/PublicVar.h"
#include "tests/master/StaffFixture.h"
#include "tests/support/Count.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <QStringList>
#include <ostream>

// Failures print texts as text, not as bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace SystemFixture {

using StaffFixture::makeEmployee;
using StaffFixture::makeTeam;
using TestSupport::count;

// Test accounts hash cheaply; the stored text carries its cost, so they verify as
// full-cost ones do.
inline QString testHash(const QString &pass) { return TPublicFUNC_Password::HashPassword(pass, 1000); }

// A bimil row: npas is stored as given (a hash made with testHash, an old enciphered text or
// empty), pass is the plain column of old accounts.
inline void makeAccount(const QString &sabn, const QString &id, const QString &npas, const QString &pass = {},
                        const QString &reps = {})
{
    auto orNull = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    Db::exec(QStringLiteral("INSERT INTO bimil (ga_sabn, ga_id, ga_npas, ga_pass, ga_reps, ga_date) "
                            "VALUES (:p_ga_sabn, :p_ga_id, :p_ga_npas, :p_ga_pass, :p_ga_reps, '2026-01-02')"),
             {{":p_ga_sabn", sabn}, {":p_ga_id", id}, {":p_ga_npas", orNull(npas)}, {":p_ga_pass", orNull(pass)},
              {":p_ga_reps", orNull(reps)}});
}

inline QString column(const QString &sql, const QString &key)
{
    return Db::scalar(sql, {{":p_key", key}}).toString();
}
inline QString accountColumn(const QString &sabn, const QString &col)
{
    return column(QStringLiteral("SELECT %1 FROM bimil WHERE ga_sabn = :p_key").arg(col), sabn);
}

// An AD101T row with "*" in the named columns (ad_pow, ad_can, ad_tra, ad_trm ...).
inline void makeMenuRights(const QString &sabn, const QStringList &starred)
{
    Db::exec(QStringLiteral("INSERT INTO ad101t (ad_sabn) VALUES (:p_ad_sabn)"), {{":p_ad_sabn", sabn}});
    for (const QString &c : starred)
        Db::exec(QStringLiteral("UPDATE ad101t SET %1 = '*' WHERE ad_sabn = :p_ad_sabn").arg(c), {{":p_ad_sabn", sabn}});
}

// A screen right of an employee (AD102T) or of a group (AD107T) with "*" in the named flags.
inline void makeScreenRight(const QString &table, const QString &keyColumn, const QString &key, const QString &fmnm,
                            const QString &kubn, const QString &fmid = QStringLiteral("120"),
                            const QStringList &flags = {QStringLiteral("ad_inse")}, const QString &skil = QStringLiteral("1"))
{
    Db::exec(QStringLiteral("INSERT INTO %1 (%2, ad_fmnm, ad_kubn, ad_fmid, ad_skil) VALUES (:p_key, :p_ad_fmnm, :p_ad_kubn, "
                            ":p_ad_fmid, :p_ad_skil)")
                 .arg(table, keyColumn),
             {{":p_key", key}, {":p_ad_fmnm", fmnm}, {":p_ad_kubn", kubn}, {":p_ad_fmid", fmid}, {":p_ad_skil", skil}});
    for (const QString &c : flags)
        Db::exec(QStringLiteral("UPDATE %1 SET %2 = '*' WHERE %3 = :p_key AND ad_fmnm = :p_ad_fmnm AND ad_kubn = :p_ad_kubn")
                     .arg(table, c, keyColumn),
                 {{":p_key", key}, {":p_ad_fmnm", fmnm}, {":p_ad_kubn", kubn}});
}
inline void makeFormRight(const QString &sabn, const QString &fmnm, const QString &kubn, const QString &fmid = QStringLiteral("120"),
                          const QStringList &flags = {QStringLiteral("ad_inse")})
{
    makeScreenRight(QStringLiteral("ad102t"), QStringLiteral("ad_sabn"), sabn, fmnm, kubn, fmid, flags);
}
inline void makeGroupRight(const QString &grup, const QString &fmnm, const QString &kubn, const QString &fmid = QStringLiteral("120"),
                           const QStringList &flags = {QStringLiteral("ad_inse")})
{
    makeScreenRight(QStringLiteral("ad107t"), QStringLiteral("ad_grup"), grup, fmnm, kubn, fmid, flags);
}

inline void makeSystemUser(const QString &sabn)
{
    Db::exec(QStringLiteral("INSERT INTO ad106t (ad_sabn) VALUES (:p_ad_sabn)"), {{":p_ad_sabn", sabn}});
}

// The logged-in user; sysUser sets SessionSysUser "OK".
inline void loginAs(const QString &sabn, const QString &level = {}, bool sysUser = false,
                    const QString &name = QStringLiteral("홍길동"))
{
    TestSupport::loginAs(sabn, level, name);
    PublicVar().SessionSysUser = sysUser ? QStringLiteral("OK") : QStringLiteral("NO");
}

// Every question answered yes unless a test says otherwise.
class SystemDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        // A new company database registers every screen of the menu; these tests build the
        // registry their case needs.
        Db::exec(QStringLiteral("DELETE FROM adform"));
    }
};

} // namespace SystemFixture
