/*
 * Reads, saves and deletes the codes of three tables through one set of SQL statements, with the
 * table name filled in from a TBusCodeTable. busCodeTable picks the descriptor, and list, save and
 * remove take it as their first argument. Save and remove check their input with plain reads
 * first, then write inside busWrite, and report refusals as a TBusOutcome.
 */
#include "bus/BusCodes.h"

#include "core/Db.h"
#include "core/Text.h"

#include <QSqlQuery>

// The descriptors are function statics, built on the first call and alive until the program ends,
// so callers may keep the reference. Regions leaves the switch by break, which gives the function
// a return on every path.
const TBusCodeTable &busCodeTable(TBusCodeKind kind)
{
    static const TBusCodeTable positions{
        "bs305t", S("버스광고 위치등록(BS457F)"), S("매체명"), 30,
        "SELECT COUNT(*) FROM bs210t WHERE bs_posi = :p_code",
        S("게첨현황 테이블에서 현재의 코드를 사용 하였습니다. 삭제 할 수 없습니다.!"), false};
    static const TBusCodeTable types{
        "bs304t", S("버스광고 업종등록(BS458F)"), S("업종명"), 0,
        "SELECT COUNT(*) FROM bs110t WHERE bs_ujku = 'A' AND bs_ujcd = :p_code",
        S("계약등록 테이블에서 현재의 코드를 사용 하였습니다. 삭제 할 수 없습니다.!"), false};
    static const TBusCodeTable regions{
        "bs307t", S("버스광고 지역등록(BS459F)"), S("지역명"), 0,
        "SELECT COUNT(*) FROM bs210t WHERE bs_area = :p_code",
        S("게첨현황 테이블에서 현재의 코드를 사용 하였습니다. 삭제 할 수 없습니다.!"), true};
    switch (kind) {
    case TBusCodeKind::Positions:
        return positions;
    case TBusCodeKind::BusinessTypes:
        return types;
    case TBusCodeKind::Regions:
        break;
    }
    return regions;
}

namespace BusCodes {

// The table name comes from the fixed descriptors above, never from typed text.
QSqlQuery list(const TBusCodeTable &t, const QString &text, bool all)
{
    const QString base = QStringLiteral("SELECT bs_code AS CODE, bs_name AS NAME, SUBSTRING(bs_code FROM 2 FOR 2) AS KUBN "
                                        "FROM %1")
                             .arg(t.table);
    // The typed text is not used here. In the search below, an empty text becomes "%%", which
    // matches any name that is not null.
    if (all)
        return Db::exec(base + QStringLiteral(" ORDER BY bs_code"));
    return Db::exec(base + QStringLiteral(" WHERE UPPER(bs_name) LIKE UPPER(:p_bs_name) ORDER BY bs_name"),
                    {{":p_bs_name", QLatin1Char('%') + text + QLatin1Char('%')}});
}

TBusOutcome save(const TBusCodeTable &t, const QString &mode, const QString &code, const QString &name)
{
    if (code.isEmpty())
        return TBusOutcome::refused(S("코드가 없습니다."), "ac_code");
    if (name.isEmpty())
        return TBusOutcome::refused(S("코드명이 없습니다."), "ac_name");
    // Any mode other than "수정" counts as a new entry.
    const bool insert = mode != S("수정");
    const TBinds b{{":p_bs_code", code}, {":p_bs_name", name}};
    // Takes just b[0], the code, since this query has no :p_bs_name.
    const bool exists =
        Db::exists(QStringLiteral("SELECT 1 FROM %1 WHERE bs_kubn = 'A' AND bs_code = :p_bs_code").arg(t.table), {b[0]});
    if (insert && exists)
        return TBusOutcome::refused(S("이미 등록된 코드가 있습니다.!"), "ac_code");
    if (!insert && !exists)
        return TBusOutcome::refused(S("수정할 코드가 없습니다.!"), "ac_code");
    // The existence check ran before this transaction, so the row may be gone by now. An UPDATE
    // that hits 0 rows therefore throws the same refusal instead of reporting success.
    return busWrite(
        [&](TWriteTx &tx) {
            if (insert)
                tx.exec(QStringLiteral("INSERT INTO %1 (bs_kubn, bs_code, bs_name) VALUES ('A', :p_bs_code, :p_bs_name)")
                            .arg(t.table),
                        b);
            else if (tx.execCount(QStringLiteral("UPDATE %1 SET bs_name = :p_bs_name WHERE bs_kubn = 'A' AND bs_code = :p_bs_code")
                                      .arg(t.table),
                                  b) == 0)
                throw TBusRefusal(S("수정할 코드가 없습니다.!"));
        },
        insert ? S("입력 되었습니다") : S("수정 되었습니다"));
}

TBusOutcome remove(const TBusCodeTable &t, const QStringList &codes, const TBusAsk &ask)
{
    if (codes.isEmpty())
        return TBusOutcome::refused(S("삭제할 Data를 Check 해 주세요"));
    // All codes are checked before the question is asked: with "110" free and "120" in use,
    // nothing is deleted and the user is not asked.
    for (const QString &c : codes)
        if (Db::scalar(t.usedSql, {{":p_code", c}}).toInt() > 0)
            return TBusOutcome::refused(t.usedMessage);
    if (!ask(S("Check한 데이터 ") + QString::number(codes.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TBusOutcome::declined();
    // The deletes share one transaction, so the ticked codes are meant to go together or not at
    // all.
    return busWrite(
        [&](TWriteTx &tx) {
            for (const QString &c : codes)
                tx.execExpect(QStringLiteral("DELETE FROM %1 WHERE bs_kubn = 'A' AND bs_code = :p_bs_code").arg(t.table),
                        {{":p_bs_code", c}}, Db::msgNoRowToDelete());
        },
        {}, S("삭제실패."));
}

} // namespace BusCodes
