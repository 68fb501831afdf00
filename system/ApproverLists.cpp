/*
 * Keeps the approver lists of ae015t, from the format check of a typed list to its insert, update
 * or delete. save runs listRefusal first, then looks the code up, and only then opens a write;
 * remove goes straight to its write. The refusals and failures that save and remove meet are shown
 * to the user here, so a caller needs only the bool.
 */
#include "system/ApproverLists.h"

#include "core/Db.h"
#include "core/Resource.h"

#include <optional>

namespace ApproverLists {

namespace {
const QString kNotice = QStringLiteral("안내메시지");
} // namespace

// The checks run in order and the first that fails gives the message, so a list with several
// mistakes shows one at a time. Trimming serves the checks alone: save stores ilno and list as
// they were given.
QString listRefusal(const QString &ilno, const QString &list)
{
    if (ilno.trimmed().isEmpty())
        return QStringLiteral("ilno가 없습니다.");
    const QString titles = list.trimmed();
    if (titles.isEmpty())
        return QStringLiteral("결재 List 직위가 없습니다.");
    // Commas are counted, not titles, so blank places are accepted: "A,,C" has 2 commas and passes
    // for "0H" but is refused for any other code. Five commas pass for every code, "0H" included.
    const int commas = int(titles.count(QLatin1Char(',')));
    if (commas != 5) {
        if (ilno.trimmed() != QLatin1String("0H"))
            return QStringLiteral("결재자 기록시는 콤마(,)가 5개 이어야 합니다.");
        if (commas != 2)
            return QStringLiteral("발주의뢰서는 콤마(,)가 2개 이어야 합니다.");
    }
    if (titles.contains(QLatin1Char('\'')))
        return QStringLiteral("결재자 기록시는 쿼션마크(')는 사용 할 수 없습니다.");
    return {};
}

QSqlQuery rows()
{
    return Db::exec(QStringLiteral("SELECT cd_ilno AS ILNO, cd_name AS NAME, cd_list AS LIST FROM ae015t ORDER BY cd_ilno"));
}

bool exists(const QString &ilno)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM ae015t WHERE cd_ilno = :p_cd_ilno"), {{":p_cd_ilno", ilno}});
}

bool save(bool insert, const QString &ilno, const QString &name, const QString &list)
{
    if (const QString why = listRefusal(ilno, list); !why.isEmpty()) {
        TfrmRs::DevMsg(why, kNotice);
        return false;
    }
    if (insert && exists(ilno)) {
        TfrmRs::DevMsg(QStringLiteral("같은ILNO가  있습니다."), kNotice);
        return false;
    }
    // This look-up is made before the write begins, so the row can still vanish in between; the
    // execExpect of the UPDATE covers that case with the same text.
    if (!insert && !exists(ilno)) {
        TfrmRs::DevMsg(QStringLiteral("수정할 일련번호가 없습니다."), kNotice);
        return false;
    }
    const TBinds b{{":p_cd_ilno", ilno}, {":p_cd_name", name}, {":p_cd_list", list}};
    QString error;
    std::optional<TRowMissing> missing;
    const bool ok = runWriteKeeping<TRowMissing>(
        [&](TWriteTx &tx) {
            if (insert)
                tx.exec(QStringLiteral("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES (:p_cd_ilno, :p_cd_name, :p_cd_list)"), b);
            else
                tx.execExpect(QStringLiteral("UPDATE ae015t SET cd_name = :p_cd_name, cd_list = :p_cd_list WHERE cd_ilno = :p_cd_ilno"), b,
                              QStringLiteral("수정할 일련번호가 없습니다."));
        },
        &missing, &error);
    if (!ok) {
        // A list removed meanwhile is the refusal; any other failure the engine's text.
        TfrmRs::Error(missing ? error : QStringLiteral("처리실패.\r\r") + error);
        return false;
    }
    TfrmRs::DevMsg((insert ? QStringLiteral("입력") : QStringLiteral("수정")) + QStringLiteral(" 되었습니다."), kNotice);
    return true;
}

QString msgNoListToDelete() { return QStringLiteral("삭제할 일련번호가 없습니다."); }

// There is no look-up beforehand: the DELETE itself finds out whether the row is there. On success
// nothing is shown, unlike save.
bool remove(const QString &ilno)
{
    QString error;
    std::optional<TRowMissing> missing;
    const bool ok = runWriteKeeping<TRowMissing>(
        [&](TWriteTx &tx) {
            tx.execExpect(QStringLiteral("DELETE FROM ae015t WHERE cd_ilno = :p_cd_ilno"), {{":p_cd_ilno", ilno}}, msgNoListToDelete());
        },
        &missing, &error);
    if (!ok) {
        TfrmRs::Error(missing ? error : QStringLiteral("삭제실패.\r\r") + error);
        return false;
    }
    return true;
}

} // namespace ApproverLists
