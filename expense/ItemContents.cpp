/*
 * Lists, adds and deletes the input contents (kb011t) kept under account items (kb010t). An item's
 * key is the account code followed by the item code, so account "123" and item "05" give "12305".
 * Saving and deleting both test their rows with CheckContent before writing through expenseWrite,
 * which reports failures.
 */
#include "expense/ItemContents.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "expense/Cost.h"
#include "expense/ExpenseWrite.h"

#include <QSqlQuery>

namespace ItemContents {

// saveContent splits these texts by position, so each needs a one-digit number, a dot and then the
// name.
QStringList entries()
{
    return {QStringLiteral("1.장소"), QStringLiteral("2.당사참석"), QStringLiteral("3.타사참석"), QStringLiteral("4.교통비")};
}

// Item code "00" is left out of the list. The count comes from a subquery, so an item without
// contents is still listed, with 0.
QSqlQuery items(const QString &accd)
{
    return Db::exec(QStringLiteral("SELECT SUBSTRING(a.kb_accd FROM 4 FOR 2) AS hmcd, a.kb_acnm AS acnm, a.kb_stat AS stat, "
                                   "(SELECT COUNT(*) FROM kb011t c WHERE c.kb_accd = a.kb_accd) AS cnt FROM kb010t a "
                                   "WHERE SUBSTRING(a.kb_accd FROM 1 FOR 3) = :p_kb_accd "
                                   "AND SUBSTRING(a.kb_accd FROM 4 FOR 2) <> '00' ORDER BY a.kb_accd"),
                    {{":p_kb_accd", accd}});
}

// key is the full five-character code, not the account alone. The left join keeps a content row
// whose item is gone from kb010t, with an empty name.
QSqlQuery contents(const QString &key)
{
    return Db::exec(QStringLiteral("SELECT a.kb_accd || a.kb_incd AS tkey, SUBSTRING(a.kb_accd FROM 1 FOR 3) AS accd, "
                                   "SUBSTRING(a.kb_accd FROM 4 FOR 2) AS hmcd, b.kb_acnm AS acnm, a.kb_incd AS incd, "
                                   "a.kb_innm AS innm, a.kb_stat AS stat FROM kb011t a "
                                   "LEFT JOIN kb010t b ON b.kb_accd = a.kb_accd WHERE a.kb_accd = :p_kb_accd "
                                   "ORDER BY a.kb_incd"),
                    {{":p_kb_accd", key}});
}

bool CheckContent(const QString &oper, const QString &key, const QString &incd)
{
    // The content number is tested in the join condition, not in WHERE, so an existing item
    // without that content still returns a row with a null kb_incd. No row at all therefore means
    // the item itself is absent.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT a.kb_accd, b.kb_incd FROM kb010t a LEFT JOIN kb011t b "
                                          "ON b.kb_accd = a.kb_accd AND b.kb_incd = :p_kb_incd WHERE a.kb_accd = :p_kb_accd"),
                           {{":p_kb_accd", key}, {":p_kb_incd", incd}});
    if (!Db::next(q)) {
        TfrmRs::Warning(incd + QStringLiteral("처리 할 계정코드가 DataBase에 없습니다."));
        return false;
    }
    const bool exists = !q.value(1).isNull();
    if (oper == QStringLiteral("입력") && exists) {
        TfrmRs::Warning(QStringLiteral("이미 입력된 입력내용이 있습니다."));
        return false;
    }
    if (oper == QStringLiteral("삭제") && !exists) {
        TfrmRs::Warning(QStringLiteral("삭제 할 입력내용이 없습니다."));
        return false;
    }
    return true;
}

// True does not prove that a row was added: modes other than "입력" return true once the item code
// passes its length test. A caller that needs to know reads written, which is set after a
// committed insert.
bool saveContent(const QString &mode, const QString &accd, const QString &hmcd, const QString &content, bool *written)
{
    if (written)
        *written = false;
    if (!Tcost::Code_Length(QStringLiteral("hmcd"), hmcd))
        return false;
    if (mode != QStringLiteral("입력"))
        return true;
    // The voucher entry acts on the numbers "1".."4" only: typed text is no content.
    if (!entries().contains(content)) {
        TfrmRs::Warning(QStringLiteral("입력내용은 목록의 [1.장소, 2.당사참석, 3.타사참석, 4.교통비] 중에서 선택 해 주세요."));
        return false;
    }
    const QString key = accd + hmcd;
    // For "3.타사참석" the number stored is "3" and the name, from the third character on, "타사참석".
    const QString incd = content.left(1);
    if (!CheckContent(QStringLiteral("입력"), key, incd))
        return false;
    const bool ok = expenseWrite(
        [&](TWriteTx &tx) {
            tx.exec(QStringLiteral("INSERT INTO kb011t (kb_accd, kb_incd, kb_innm) VALUES (:p_kb_accd, :p_kb_incd, :p_kb_innm)"),
                    {{":p_kb_accd", key}, {":p_kb_incd", incd}, {":p_kb_innm", content.mid(2)}});
        },
        QStringLiteral("처리실패."));
    if (ok) {
        TfrmRs::DevMsg(QStringLiteral("입력 되었습니다"), QStringLiteral("안내메시지"));
        if (written)
            *written = true;
    }
    return ok;
}

bool deleteContents(const QString &accd, const QList<QPair<QString, QString>> &rows)
{
    if (rows.isEmpty()) {
        TfrmRs::Warning(QStringLiteral("삭제할 Data를 Check 해 주세요"));
        return false;
    }
    // All rows are tested before the question is asked, and the first one that fails ends the
    // whole deletion with nothing removed.
    for (const auto &r : rows)
        if (!CheckContent(QStringLiteral("삭제"), accd + r.first, r.second))
            return false;
    if (!TfrmRs::Question(QStringLiteral("Check한 항목 데이터 ") + QString::number(rows.size()) +
                          QStringLiteral("건을 삭제 하시겠습니까 ?")))
        return false;
    return expenseWrite(
        [&](TWriteTx &tx) {
            // The deletes share one transaction, so an error at a later row also brings back the
            // rows deleted before it.
            for (const auto &r : rows)
                tx.execExpect(QStringLiteral("DELETE FROM kb011t WHERE kb_accd = :p_kb_accd AND kb_incd = :p_kb_incd"),
                        {{":p_kb_accd", accd + r.first}, {":p_kb_incd", r.second}}, Db::msgNoRowToDelete());
        },
        QStringLiteral("삭제실패."));
}

} // namespace ItemContents
