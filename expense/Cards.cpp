/*
 * Keeps the card register: lists and reads issues, issues or changes a card, and deletes returned
 * ones. save runs CheckCard before it opens a write, and binds turns the card into parameters for
 * both the insert and the update. Dates pass through storedDate both when they are checked and
 * when they are written, so the two steps agree on what counts as empty. An unreturned row blocks
 * a new issue of its number, through userInUse, and blocks its own deletion, in remove.
 */
#include "expense/Cards.h"

#include "core/Db.h"
#include "core/entry/TypedDate.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "expense/ExpenseWrite.h"

#include <QSqlQuery>

namespace {
// Null and blank return dates both count as not returned. The fragment names the alias c, so a
// query using it must give facardt that alias.
const char *const kInUse = "COALESCE(TRIM(c.ca_bndt), '') = ''";

// Empty when the number has no employee row, so a message built with it then simply lacks the
// name.
QString userName(const QString &sabn)
{
    const QVariant v = Db::scalar(QStringLiteral("SELECT FIRST 1 pe_name FROM pe101t WHERE pe_sabn = :p_pe_sabn"), {{":p_pe_sabn", sabn}});
    return v.isNull() ? QString() : v.toString().trimmed();
}

bool refuseCard(const QString &msg)
{
    TfrmRs::Warning(msg);
    return false;
}

// The checks run in order and the first failure shows its message and ends them. Empty fields come
// first, then the date formats, and the checks that look the card number up come last.
bool CheckCard(const QString &mode, const TCard &c)
{
    if (c.cdno.isEmpty())
        return refuseCard(QStringLiteral("카드번호가 없습니다."));
    if (c.resb.isEmpty())
        return refuseCard(QStringLiteral("수령인 사번이 없습니다.수령인을 선택 해 주세요"));
    if (c.slsb.isEmpty())
        return refuseCard(QStringLiteral("실사용자 사번이 없습니다.실사용자를 선택 해 주세요"));
    if (c.stdt.isEmpty())
        return refuseCard(QStringLiteral("사용기한이 없습니다.사용기한을 기록 해 주세요"));
    if (c.wjcd.isEmpty())
        return refuseCard(QStringLiteral("카드사가 없습니다.카드사를 선택 해 주세요"));
    // The limit and return dates are compared with voucher dates: what is typed must be a date.
    for (const auto &[date, caption] : {std::pair{c.jidt, "지급일"}, std::pair{c.stdt, "사용기한"}, std::pair{c.bndt, "반납일"}})
        if (!Cards::storedDate(date).isEmpty() && !TypedDate::read(date))
            return refuseCard(TypedDate::refusal(QString::fromUtf8(caption)));
    // Checked for a new issue only: a card being edited is normally unreturned itself and would be
    // found as its own conflict.
    if (mode == QStringLiteral("입력")) {
        bool found = false;
        const QString user = Cards::userInUse(c.cdno, &found);
        if (found)
            return refuseCard(QStringLiteral("입력 하고자 하는 카드는 현재 ") + user + QStringLiteral("님이 사용중 입니다.\r\r") +
                          QStringLiteral("반납 받은 후 반납처리하여 지급 해야 합니다 "));
    }
    if (!TPublicFUNC::Get_CardNo_stat(c.cdno))
        return refuseCard(QStringLiteral("맞지 않는 카드번호 입니다.."));
    return true;
}

TBinds binds(const TCard &c)
{
    // The sharing team is stored only with both its codes.
    const bool shared = !c.gobn.isEmpty() && !c.gotm.isEmpty();
    // The placeholder names match those in the statements of save, so a new column has to be added
    // here, in both statements and in read.
    return {{":p_ca_yymm", c.yymm},
            {":p_ca_ilno", c.ilno},
            {":p_ca_cdno", c.cdno},
            {":p_ca_cdnm", c.cdnm},
            {":p_ca_resb", c.resb},
            {":p_ca_slsb", c.slsb},
            {":p_ca_slbn", c.slbn},
            {":p_ca_sltm", c.sltm},
            {":p_ca_neyg", c.neyg},
            {":p_ca_wjcd", c.wjcd},
            {":p_ca_jidt", Cards::storedDate(c.jidt)},
            {":p_ca_stdt", Cards::storedDate(c.stdt)},
            {":p_ca_bndt", Cards::storedDate(c.bndt)},
            {":p_ca_gobn", shared ? c.gobn : QString(QLatin1String(""))},
            {":p_ca_gotm", shared ? c.gotm : QString(QLatin1String(""))},
            {":p_ca_alll", c.alll == QLatin1String("*") ? QStringLiteral("*") : QString(QLatin1String(""))}};
}
} // namespace

namespace Cards {

QString storedDate(const QString &date)
{
    // A date is written as read ("2025-5-3" is "2025-05-03"), so that it compares as text.
    const QString t = date.trimmed();
    // A text of separators alone, such as "    -  -  ", trims to 4 characters and counts as no
    // date. A longer text that is no date comes back trimmed but otherwise unchanged, and
    // CheckCard refuses it.
    return t.size() <= 5 ? QString(QLatin1String("")) : TypedDate::normalized(t).value_or(t);
}

QSqlQuery list(const QString &kind, const QString &text, const QString &bncd)
{
    // The left join keeps cards whose real user has no employee row; ORNM is null for them. The
    // fixed WHERE lets each branch below add its condition with AND. TKEY joins month and serial:
    // "202505" and "0007" give "2025050007".
    QString sql = QStringLiteral("SELECT c.ca_yymm || c.ca_ilno AS tkey, c.ca_yymm AS ca_yymm, c.ca_ilno AS ca_ilno, "
                                 "c.ca_cdno AS ca_cdno, c.ca_cdnm AS ca_cdnm, p.pe_name AS ornm, c.ca_jidt AS ca_jidt, "
                                 "c.ca_stdt AS ca_stdt, c.ca_bndt AS ca_bndt, c.ca_gotm AS ca_gotm, c.ca_alll AS ca_alll "
                                 "FROM facardt c LEFT JOIN pe101t p ON p.pe_sabn = c.ca_slsb "
                                 "WHERE COALESCE(TRIM(c.ca_yymm), '') <> ''");
    TBinds b;
    if (kind == QLatin1String("NM")) {
        // CONTAINING matches the text anywhere in the name, without regard to case.
        sql += QStringLiteral(" AND c.ca_cdnm CONTAINING :p_ca_cdnm ORDER BY c.ca_cdnm");
        b.push_back({":p_ca_cdnm", text});
    } else if (kind == QLatin1String("NO")) {
        sql += QStringLiteral(" AND c.ca_cdno CONTAINING :p_ca_cdno ORDER BY c.ca_cdno");
        b.push_back({":p_ca_cdno", text});
    } else if (kind == QLatin1String("TM")) {
        // A team is looked up together with its division, so both codes have to be passed.
        sql += QStringLiteral(" AND c.ca_slbn = :p_ca_slbn AND c.ca_sltm = :p_ca_sltm");
        b.push_back({":p_ca_slbn", bncd});
        b.push_back({":p_ca_sltm", text});
    } else if (kind == QLatin1String("SB")) {
        sql += QStringLiteral(" AND c.ca_slsb = :p_ca_slsb ORDER BY c.ca_cdno");
        b.push_back({":p_ca_slsb", text});
    } else if (kind == QLatin1String("N")) {
        sql += QStringLiteral(" ORDER BY c.ca_cdno");
    } else if (kind == QLatin1String("M")) {
        sql += QStringLiteral(" ORDER BY c.ca_cdnm");
    } else if (kind == QLatin1String("I")) {
        // The newest month comes first, but the serials inside a month run upwards.
        sql += QStringLiteral(" ORDER BY c.ca_yymm DESC, c.ca_ilno");
    }
    return Db::exec(sql, b);
}

bool read(const TCardKey &key, TCard &c)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ca_yymm, ca_ilno, ca_cdno, ca_cdnm, ca_resb, ca_slsb, ca_slbn, ca_sltm, ca_neyg, "
                                          "ca_wjcd, ca_jidt, ca_stdt, ca_bndt, ca_gobn, ca_gotm, ca_alll FROM facardt "
                                          "WHERE ca_yymm = :p_ca_yymm AND ca_ilno = :p_ca_ilno"),
                           {{":p_ca_yymm", key.yymm}, {":p_ca_ilno", key.ilno}});
    // The caller's card is left untouched when the row is missing.
    if (!Db::next(q))
        return false;
    // The pointers stand in the order of the SELECT columns. A column added or moved there must be
    // added or moved here as well, and the loop bound of 16 must follow.
    QString *fields[] = {&c.yymm, &c.ilno, &c.cdno, &c.cdnm, &c.resb, &c.slsb, &c.slbn, &c.sltm,
                         &c.neyg, &c.wjcd, &c.jidt, &c.stdt, &c.bndt, &c.gobn, &c.gotm, &c.alll};
    for (int i = 0; i < 16; ++i)
        *fields[i] = q.value(i).toString().trimmed();
    return true;
}

// The flag is separate from the name because a card can be in use by someone whose name is not
// found. found is written without a check, so it must point to a bool.
QString userInUse(const QString &cdno, bool *found)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT FIRST 1 c.ca_slsb FROM facardt c WHERE c.ca_cdno = :p_ca_cdno AND ") +
                               QLatin1String(kInUse),
                           {{":p_ca_cdno", cdno}});
    *found = Db::next(q);
    return *found ? userName(q.value(0).toString().trimmed()) : QString();
}

bool save(const QString &mode, TCard &card, const QDate &today)
{
    const bool insert = mode == QStringLiteral("입력");
    // An unknown mode is refused without a message, before any check runs.
    if (!insert && mode != QStringLiteral("수정"))
        return false;
    if (!CheckCard(mode, card))
        return false;
    // The write works on a copy, so a failed insert does not leave the caller's card with a key
    // that was never stored.
    TCard c = card;
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (insert) {
            c.yymm = today.toString(QStringLiteral("yyyyMM"));
            // The serial is compared as a number and read in the same transaction that inserts the
            // row.
            const QVariant top = tx.scalar(QStringLiteral("SELECT MAX(CAST(ca_ilno AS INTEGER)) FROM facardt WHERE ca_yymm = :p_ca_yymm"),
                                           {{":p_ca_yymm", c.yymm}});
            // Serials start again each month: the first card gets "0001", and after "0007" comes
            // "0008".
            c.ilno = QStringLiteral("%1").arg(top.isNull() ? 1 : top.toInt() + 1, 4, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO facardt (ca_yymm, ca_ilno, ca_cdno, ca_cdnm, ca_resb, ca_slsb, ca_slbn, ca_sltm, "
                                   "ca_neyg, ca_wjcd, ca_jidt, ca_stdt, ca_bndt, ca_gobn, ca_gotm, ca_alll) VALUES (:p_ca_yymm, "
                                   ":p_ca_ilno, :p_ca_cdno, :p_ca_cdnm, :p_ca_resb, :p_ca_slsb, :p_ca_slbn, :p_ca_sltm, :p_ca_neyg, "
                                   ":p_ca_wjcd, :p_ca_jidt, :p_ca_stdt, :p_ca_bndt, :p_ca_gobn, :p_ca_gotm, :p_ca_alll)"),
                    binds(c));
        } else {
            // The key, the card number and the issue date stay as they were entered.
            TBinds b = binds(c);
            // The update has no placeholders for these two values, so they are taken out of the
            // shared list.
            b.erase(std::remove_if(b.begin(), b.end(),
                                   [](const auto &p) { return p.first == QLatin1String(":p_ca_cdno") || p.first == QLatin1String(":p_ca_jidt"); }),
                    b.end());
            // A count of 0 means the row of this key no longer exists. The throw keeps that from
            // being announced as a change.
            if (tx.execCount(QStringLiteral("UPDATE facardt SET ca_cdnm = :p_ca_cdnm, ca_resb = :p_ca_resb, ca_slsb = :p_ca_slsb, "
                                            "ca_slbn = :p_ca_slbn, ca_sltm = :p_ca_sltm, ca_neyg = :p_ca_neyg, ca_wjcd = :p_ca_wjcd, "
                                            "ca_stdt = :p_ca_stdt, ca_bndt = :p_ca_bndt, ca_gobn = :p_ca_gobn, ca_gotm = :p_ca_gotm, "
                                            "ca_alll = :p_ca_alll WHERE ca_yymm = :p_ca_yymm AND ca_ilno = :p_ca_ilno"),
                             b) == 0)
                throw TDbError(QStringLiteral("수정할 데이터가 없습니다."));
        }
    });
    if (!ok)
        return false;
    // The key is handed back only after the write succeeded; for a change it is the same key as
    // before.
    card.yymm = c.yymm;
    card.ilno = c.ilno;
    TfrmRs::DevMsg(insert ? QStringLiteral("입력 되었습니다") : QStringLiteral("수정 되었습니다"), QStringLiteral("안내메시지"));
    return true;
}

bool remove(const QList<TCardKey> &keys)
{
    if (keys.isEmpty()) {
        TfrmRs::Warning(QStringLiteral("삭제할 Data를 Check 해 주세요"));
        return false;
    }
    // All keys are checked before the question is asked, so one card in use refuses the whole
    // selection and nothing is deleted.
    for (const TCardKey &k : keys) {
        TCard c;
        // read trims the return date, so a blank one counts as in use here too. A key without a
        // row passes this loop and is left to the delete below.
        if (read(k, c) && c.bndt.isEmpty())
            return refuseCard(QStringLiteral("지정한 카드번호 [") + c.cdno + QStringLiteral("]은  현재 ") + userName(c.slsb) +
                          QStringLiteral("님이 사용중 입니다.\r\r반납 받은 후 반납처리하여 삭제 해야 합니다 "));
    }
    if (!TfrmRs::Question(QStringLiteral("Check된 데이터 ") + QString::number(keys.size()) + QStringLiteral("건을 삭제 하시겠습니까 ?")))
        return false;
    return expenseWrite(
        [&](TWriteTx &tx) {
            // The deletes share one write, and each one carries the message for a row that has
            // gone in the meantime.
            for (const TCardKey &k : keys)
                tx.execExpect(QStringLiteral("DELETE FROM facardt WHERE ca_yymm = :p_ca_yymm AND ca_ilno = :p_ca_ilno"),
                        {{":p_ca_yymm", k.yymm}, {":p_ca_ilno", k.ilno}}, Db::msgNoRowToDelete());
        },
        QStringLiteral("삭제실패."));
}

} // namespace Cards
