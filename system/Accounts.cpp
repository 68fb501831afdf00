#include "system/Accounts.h"

#include "core/Db.h"
#include "core/PublicFuncPassword.h"
#include "core/PublicVar.h"
#include "core/Rights.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Accounts {

namespace {

const QString kNoSabn = QStringLiteral("사번이 없습니다. 왼쪽 그리드에서 성명을 찾아 클릭하세요.!!");
const QString kNoName = QStringLiteral("성명이 없습니다. 왼쪽 그리드에서 성명을 찾아 클릭하세요.!!");

// Compares the typed text with a plain stored one without an early exit.
bool sameText(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    int diff = x.size() ^ y.size();
    for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
        diff |= x.at(i) ^ y.at(i);
    return diff == 0;
}

TOutcome refuse(const QString &message, TField focus = TField::None) { return {false, message, focus}; }

} // namespace

bool keepsAllAccounts()
{
    const TPublicVar &pv = PublicVar();
    return pv.SessionLevel == QLatin1String("A") || pv.SessionSysUser == QLatin1String("OK");
}

bool TAccount::matches(const QString &typed) const
{
    if (!npas.isEmpty())
        return TPublicFUNC_Password::MatchPassword(typed, npas) != TPasswordMatch::Wrong;
    return !pass.isEmpty() && sameText(typed, pass);
}

TAccount read(const QString &sabn)
{
    TAccount a;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ga_id, ga_npas, ga_pass, ga_reps FROM bimil WHERE ga_sabn = :p_ga_sabn"),
                           {{":p_ga_sabn", sabn}});
    if (Db::next(q)) {
        a.exists = true;
        a.id = q.value(0).toString().trimmed();
        a.npas = q.value(1).toString().trimmed();
        a.pass = q.value(2).toString().trimmed();
        a.reps = q.value(3).toString().trimmed();
    }
    return a;
}

TOutcome save(const TSaveInput &typed, bool keepsAll)
{
    // The identifier is kept composed, as the login looks it up.
    TSaveInput in = typed;
    in.id = Rights::loginIdStored(typed.id);
    if (in.sabn.trimmed().isEmpty())
        return refuse(kNoSabn, TField::Sabn);
    if (in.name.trimmed().isEmpty())
        return refuse(kNoName, TField::Sabn);
    if (in.id.trimmed().isEmpty())
        return refuse(QStringLiteral("ID가 없습니다. 입력 하세요.!!"), TField::Id);
    if (in.id.size() < 3 || in.id.size() > 8)
        return refuse(QStringLiteral("ID는 [3자 이상 8자 이내] 이어야 합니다.!!"), TField::Id);
    // White space around it (a tab too) has a message of its own below.
    if (Rights::loginIdInvisible(in.id) && !Rights::loginIdPadded(in.id))
        return refuse(Rights::msgLoginIdInvisible(), TField::Id);
    if (Rights::isConfiguredLoginId(in.id))
        return refuse(Rights::msgConfiguredLoginId(), TField::Id);
    if (in.pass.isEmpty())
        return refuse(QStringLiteral("PASSWORD 가 없습니다. 입력 하세요.!!"), TField::Pass);
    if (in.pass.size() < 4 || in.pass.size() > 8)
        return refuse(QStringLiteral("PASSWORD는 [4자 이상 8자 이내] 이어야 합니다.!!"), TField::Pass);

    const TAccount account = read(in.sabn);
    if (!account.exists && !keepsAll)
        return refuse(QStringLiteral("ID, PassWord가 등록 되지 않았습니다. 담당자에게 등록의뢰를 해 주세요"));
    if (account.hasPassword()) {
        if (in.oldPass.isEmpty())
            return refuse(QStringLiteral("기존 ID, PassWord가 있습니다. OldPass에 변겅하기 전 PassWord를 기록해 주세요."),
                          TField::OldPass);
        if (!account.matches(in.oldPass))
            return refuse(QStringLiteral("[Old Password] 가 다름니다."), TField::OldPass);
        if (account.matches(in.pass))
            return refuse(QStringLiteral(" 신규 PassWord는 기존 PassWord와 달라야 합니다."), TField::Pass);
    }
    // An identifier that carries powers is given by an administrator, never taken by renaming.
    if (!keepsAll && Rights::isPrivilegedAccountId(in.id) &&
        account.id.compare(in.id.trimmed(), Qt::CaseInsensitive) != 0)
        return refuse(Rights::msgPrivilegedAccountId(), TField::Id);
    // Checked for every save, inside its write: two employees with one identifier could not
    // log in at all. A save of the same identifier at the same moment is not seen here; the
    // engine's unique index refuses its insert once the first one commits.
    struct TIdRefused : std::runtime_error {
        explicit TIdRefused(const QString &m) : std::runtime_error(m.toStdString()), message(m) {}
        QString message;
    };
    std::optional<TIdRefused> refused;
    QString error;
    const QString stored = TPublicFUNC_Password::HashPassword(in.pass);
    const bool written = runWriteKeeping<TIdRefused>(
        [&](TWriteTx &tx) {
            if (Rights::loginIdHeldByOther(tx, in.id, in.sabn))
                throw TIdRefused(Rights::msgLoginIdTaken());
            // Refused before anything is written: the login trims what is typed and would never
            // find it.
            if (Rights::loginIdPadded(in.id))
                throw TIdRefused(Rights::msgLoginIdPadded());
            tx.exec(QStringLiteral("DELETE FROM bimil WHERE ga_sabn = :p_ga_sabn"), {{":p_ga_sabn", in.sabn}});
            if (!Rights::execAccountWrite(tx,
                                          QStringLiteral("INSERT INTO bimil (ga_sabn, ga_id, ga_npas, ga_date) VALUES (:p_ga_sabn, "
                                                         ":p_ga_id, :p_ga_npas, :p_ga_date)"),
                                          {{":p_ga_sabn", in.sabn},
                                           {":p_ga_id", in.id},
                                           {":p_ga_npas", stored},
                                           {":p_ga_date", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}}))
                throw TIdRefused(Rights::msgLoginIdTaken());
        },
        &refused, &error);
    if (refused)
        return refuse(refused->message, TField::Id);
    if (!written)
        showWriteFailure(error);
    return {written, QString(), TField::None};
}

bool deleteAccount(const QString &sabn, QString *refusal)
{
    if (sabn.trimmed().isEmpty()) {
        *refusal = kNoSabn;
        return false;
    }
    bool found = true;
    const bool ok = runWrite([&](TWriteTx &tx) {
        found = tx.execCount(QStringLiteral("DELETE FROM bimil WHERE ga_sabn = :p_ga_sabn"), {{":p_ga_sabn", sabn}}) > 0;
    });
    if (ok && !found)
        *refusal = QStringLiteral("Password를 삭제할 사원번호가 없습니다.!!");
    return ok && found;
}

QString drawResetPassword()
{
    const QLatin1String set(kResetCharacters);
    QString out;
    for (int i = 0; i < kResetLength; ++i)
        out += QChar(set.at(QRandomGenerator::system()->bounded(int(set.size()))));
    return out;
}

const QString &msgResetNoAccount()
{
    static const QString m = QStringLiteral("ID, PassWord가 등록 되지 않은 직원입니다. 먼저 ID, PassWord를 등록해 주세요.!!");
    return m;
}

QString resetPassword(const QString &sabn, QString *refusal)
{
    if (!read(sabn).exists) {
        *refusal = msgResetNoAccount();
        return QString();
    }
    const QString pass = drawResetPassword();
    const QString stored = TPublicFUNC_Password::HashPassword(pass);
    bool found = true;
    const bool ok = runWrite([&](TWriteTx &tx) {
        found = tx.execCount(QStringLiteral("UPDATE bimil SET ga_npas = :p_ga_npas, ga_reps = :p_ga_npas WHERE ga_sabn = :p_ga_sabn"),
                             {{":p_ga_npas", stored}, {":p_ga_sabn", sabn}}) > 0;
    });
    if (!ok)
        return QString();
    if (!found) {
        // Deleted by someone else since the check: nothing is stored, so nothing is shown.
        *refusal = msgResetNoAccount();
        return QString();
    }
    return pass;
}

bool conversionOffered()
{
    return !Db::exists(QStringLiteral("SELECT 1 FROM bimil")) ||
           Db::exists(QStringLiteral("SELECT 1 FROM bimil WHERE ga_npas IS NULL OR ga_npas = ''"));
}

bool convertPlainPasswords(int *converted)
{
    // Hashing is slow on purpose; it runs before the transaction opens.
    struct TPlain {
        QString sabn, pass, stored;
    };
    std::vector<TPlain> plain;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ga_sabn, ga_pass FROM bimil WHERE (ga_npas IS NULL OR ga_npas = '') "
                                          "AND ga_pass IS NOT NULL AND ga_pass <> ''"));
    while (Db::next(q))
        plain.push_back({q.value(0).toString(), q.value(1).toString(), QString()});
    for (TPlain &p : plain)
        p.stored = TPublicFUNC_Password::HashPassword(p.pass.trimmed());
    int n = 0;
    const bool ok = runWrite([&](TWriteTx &tx) {
        n = 0;
        for (const TPlain &p : plain)
            // Only the value that was read is converted; a password saved meanwhile stays.
            n += tx.execCount(QStringLiteral("UPDATE bimil SET ga_npas = :p_ga_npas, ga_pass = NULL WHERE ga_sabn = :p_ga_sabn "
                                             "AND ga_pass = :p_ga_pass AND (ga_npas IS NULL OR ga_npas = '')"),
                              {{":p_ga_npas", p.stored}, {":p_ga_sabn", p.sabn}, {":p_ga_pass", p.pass}});
        // No plain password stays stored beside a stored one either.
        tx.exec(QStringLiteral("UPDATE bimil SET ga_pass = NULL WHERE ga_pass IS NOT NULL AND ga_npas <> ''"));
    });
    if (converted)
        *converted = n;
    return ok;
}

std::vector<TSharedId> sharedLoginIds()
{
    // The engine's equality pads with blanks, so the identifier without its trailing blanks
    // is what rows of one identifier have in common.
    std::vector<TSharedId> shared;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT TRIM(TRAILING FROM b.ga_id) AS gid, b.ga_sabn FROM bimil b WHERE b.ga_id <> '' "
                                          "AND EXISTS (SELECT 1 FROM bimil o WHERE o.ga_id = b.ga_id AND o.ga_sabn <> b.ga_sabn) "
                                          "ORDER BY 1, 2"));
    while (Db::next(q)) {
        const QString id = q.value(0).toString();
        if (shared.empty() || shared.back().id != id)
            shared.push_back({id, {}});
        shared.back().sabns << q.value(1).toString();
    }
    return shared;
}

bool loginIdsUnique()
{
    return Db::exists(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :p_name AND RDB$UNIQUE_FLAG = 1"),
                      {{":p_name", QLatin1String(Rights::kLoginIdIndex)}});
}

bool makeLoginIdsUnique(std::vector<TSharedId> *shared, bool *added, QString *error)
{
    *added = false;
    shared->clear();
    if (loginIdsUnique())
        return true;
    *shared = sharedLoginIds();
    if (!shared->empty())
        return true;
    // Many NULLs fit a unique index, many empty texts do not; no login can match either.
    if (!runWrite([](TWriteTx &tx) { tx.exec(QStringLiteral("UPDATE bimil SET ga_id = NULL WHERE ga_id = ''")); }, false,
                  error))
        return false;
    const bool ok = runWrite(
        [](TWriteTx &tx) {
            tx.exec(QStringLiteral("CREATE UNIQUE INDEX ") + QLatin1String(Rights::kLoginIdIndex) +
                    QStringLiteral(" ON bimil (ga_id)"));
            // The plain index of older databases answers nothing the unique one does not.
            if (tx.scalar(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'BIMIL_GA_ID'")).isValid())
                tx.exec(QStringLiteral("DROP INDEX bimil_ga_id"));
        },
        false, error);
    if (!ok) {
        // An identifier saved twice since the check: say which.
        *shared = sharedLoginIds();
        return !shared->empty();
    }
    *added = true;
    return true;
}

} // namespace Accounts
