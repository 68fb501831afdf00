/*
 * Runs the two steps in order under one outcome. A refused grant ends the run with its error text
 * and the index step is not tried; otherwise the outcome is the index step's own.
 */
#include "system/DbInStep.h"

#include "core/Db.h"
#include "system/ConsoleAccount.h"

namespace DbInStep {

bool grantConsole(QString *error) { return ConsoleAccount::grant(error); }

TOutcome makeLoginIdsUnique()
{
    TOutcome out;
    try {
        // Shared identifiers, index flag and error text are filled in place. A TDbError leaves ok
        // false and becomes text here, so callers test ok.
        out.ok = Accounts::makeLoginIdsUnique(&out.shared, &out.indexAdded, &out.error);
    } catch (const TDbError &e) {
        out.error = e.message;
    }
    return out;
}

TOutcome bring()
{
    TOutcome out;
    if (!grantConsole(&out.error))
        return out;
    return makeLoginIdsUnique();
}

QString sharedIdsText(const std::vector<Accounts::TSharedId> &shared)
{
    if (shared.empty())
        return QString();
    QString text = QStringLiteral("여러 계정이 같은 로그인 ID를 쓰고 있어(ID: 사번), 계정마다 ID가 하나뿐이도록 하는 "
                                  "색인(bimil.ga_id)은 이 ID가 정리될 때까지 기다립니다. \"ID,Password 변경\"에서 각자 "
                                  "다른 ID를 준 뒤 tovanel-setup --unique-login-ids 를 다시 실행하세요:");
    for (const Accounts::TSharedId &s : shared)
        text += QStringLiteral("\n  ") + s.id + QStringLiteral(": ") + s.sabns.join(QStringLiteral(", "));
    return text;
}

} // namespace DbInStep
