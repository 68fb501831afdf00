/*
 * Reads and writes the advertisement postings in bs210t, where company, contract and serial
 * together identify a row. The list functions build one SELECT each and hand back the open query.
 * A save runs check() first and then writes inside busWrite(): an update goes straight to the
 * picked row, while an insert goes through TBusPostingWriter, which numbers the row, finds the bus
 * kind and reuses one prepared statement. Deletes share one helper that tests the contract's flag
 * before the question and again inside the write. A contract key is year, month and serial joined
 * without separators, and dates compare as text, so both depend on their fixed stored form.
 */
#include "bus/BusPosting.h"

#include <QHash>
#include "core/entry/TypedDate.h"
#include <QSet>

#include "bus/BusContract.h"
#include "bus/BusSql.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Text.h"

#include <QSqlQuery>

namespace BusPosting {

namespace {
// flag: the fixed column "확정" shows ("bs_cgok" or "bs_ctok"), never the caller's text.
QSqlQuery contractList(const char *flag, const QString &from, const QString &to, const QString &clcd, const QString &desc)
{
    // The flag goes in through arg() because a column name cannot be a bound parameter; filter
    // values belong in b. The count is a subquery on the joined key, so a contract without
    // postings is still listed, with CNT 0. "WHERE 1 = 1" lets further conditions be appended with
    // a leading AND.
    QString sql = QStringLiteral(
        "SELECT a.bs_year || a.bs_mnth || a.bs_ilno AS TKEY, a.bs_year AS BS_YEAR, a.bs_mnth AS BS_MNTH, "
        "a.bs_ilno AS BS_ILNO, a.bs_desc AS DESCR, (SELECT COUNT(*) FROM bs210t p WHERE p.bs_ctno = a.bs_year || "
        "a.bs_mnth || a.bs_ilno) AS CNT, CASE WHEN a.%1 = '*' THEN CAST('OK' AS VARCHAR(2)) ELSE "
        "CAST(' ' AS VARCHAR(2)) END AS CGOK FROM bs110t a WHERE 1 = 1").arg(QLatin1String(flag));
    TBinds b;
    BusContract::appendListFilter(sql, b, from, to, clcd, desc);
    return Db::exec(sql, b);
}
} // namespace

QSqlQuery contracts(const QString &from, const QString &to, const QString &clcd, const QString &desc)
{
    return contractList("bs_cgok", from, to, clcd, desc);
}

QSqlQuery contractsConfirmed(const QString &from, const QString &to, const QString &clcd, const QString &)
{
    return contractList("bs_ctok", from, to, clcd, QString());
}

QSqlQuery companies(const QString &name)
{
    QString sql = BusSql::companiesSql("CLNM", QStringLiteral("(b.bs_endt IS NULL OR b.bs_endt = '')"), QStringLiteral("c.ad_kubn = 'B'"));
    TBinds b;
    // CONTAINING is Firebird's substring test without regard to case, so any part of a name is
    // enough.
    BusSql::andIf(sql, b, name.trimmed(), "c.ad_clnm CONTAINING :p_ad_clnm", ":p_ad_clnm");
    return Db::exec(sql + QStringLiteral(" ORDER BY c.ad_clcd"), b);
}

QSqlQuery buses(const QString &mscd, const QString &route)
{
    // MAXGC takes the largest text, and as the start date stands first it decides:
    // "2026-03-05~2026-04-04 X" beats "2026-02-01~2026-12-31 Y" although the second runs longer.
    // The COALESCE calls matter because joining a NULL makes the whole text NULL, and MAX would
    // then pass over that posting.
    QString sql = BusSql::companyBusesSql(
        QString::fromLatin1(BusSql::kBusKey) +
        QStringLiteral(" AS TKEY, b.bs_mscd AS MSCD, c.ad_clnm AS MSNM, b.bs_nsno AS NSNO, "
                       "b.bs_sbno AS SBNO, b.bs_bs01 AS BSNO, b.bs_bsku AS BSKU, (SELECT MAX(COALESCE(p.bs_stdt, '') || '~' || COALESCE(p.bs_endt, '') || ' ' || COALESCE(p.bs_adve, '')) "
                       "FROM bs210t p WHERE p.bs_mscd = b.bs_mscd AND p.bs_nsno = b.bs_nsno AND p.bs_bs01 = b.bs_bs01) AS MAXGC"));
    TBinds b{{":p_bs_mscd", mscd}};
    BusSql::andIf(sql, b, route, "b.bs_nsno = :p_bs_nsno", ":p_bs_nsno");
    return Db::exec(sql + QStringLiteral(" ORDER BY b.bs_nsno, b.bs_sbno, b.bs_bs01"), b);
}

QSqlQuery currentPostings(const TBusCurrentFilter &f)
{
    // The outer joins keep a posting in the list when its company, area, trade, position or
    // contract has no matching row; only the name is then NULL. The bs_kubn = 'A' tests stand in
    // the ON clauses for the same reason: in the WHERE clause they would drop those postings.
    QString sql = QStringLiteral(
        "SELECT p.bs_mscd || p.bs_ctno || p.bs_ilno AS TKEY, p.bs_mscd AS MSCD, c.ad_clnm AS MSNM, p.bs_ilno AS ILNO, "
        "p.bs_nsno AS NSNO, p.bs_sbno AS SBNO, p.bs_bs01 AS BSNO, p.bs_stdt AS TSTDT, p.bs_endt AS TENDT, p.bs_area AS AREA, "
        "r.bs_name AS EREA, p.bs_work AS WORK, u.bs_name AS JOJG, p.bs_posi AS POCD, o.bs_name AS POSI, p.bs_adve AS ADVE, "
        "p.bs_bsku AS BSKU, p.bs_amnt AS AMNT, p.bs_ctno AS CTNO, t.bs_desc AS TDESC FROM bs210t p "
        "LEFT OUTER JOIN client c ON c.ad_clcd = p.bs_mscd "
        "LEFT OUTER JOIN bs307t r ON r.bs_kubn = 'A' AND r.bs_code = p.bs_area "
        "LEFT OUTER JOIN bs304t u ON u.bs_kubn = 'A' AND u.bs_code = p.bs_work "
        "LEFT OUTER JOIN bs305t o ON o.bs_kubn = 'A' AND o.bs_code = p.bs_posi "
        "LEFT OUTER JOIN bs110t t ON t.bs_year || t.bs_mnth || t.bs_ilno = p.bs_ctno WHERE p.bs_mscd = :p_bs_mscd");
    TBinds b{{":p_bs_mscd", f.mscd}};
    BusSql::andIf(sql, b, f.route, "p.bs_nsno = :p_bs_nsno", ":p_bs_nsno");
    // A given contract replaces the date condition altogether, so rows just saved show up even if
    // their period is already over.
    if (!f.ctno.isEmpty()) {
        // The serial is stored as text and is compared as a number, because as text "10000" would
        // sort before "9999" and fall out of a range that crosses it.
        sql += QStringLiteral(" AND p.bs_ctno = :p_bs_ctno AND CAST(p.bs_ilno AS INTEGER) BETWEEN :p_first AND :p_last");
        b.push_back({":p_bs_ctno", f.ctno});
        b.push_back({":p_first", f.first});
        b.push_back({":p_last", f.last});
    } else {
        // A text comparison, right only for dates in the stored "2026-03-05" form. A posting
        // ending on the date itself is included; one whose end is NULL is not.
        sql += QStringLiteral(" AND p.bs_endt >= :p_bs_endt");
        b.push_back({":p_bs_endt", f.date});
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY p.bs_nsno, p.bs_bs01, p.bs_ctno, p.bs_ilno"), b);
}

QSqlQuery lines(const QString &ctno)
{
    // printFields() names these nineteen columns by position, so a column added, removed or moved
    // here needs the same change there.
    return Db::exec("SELECT p.bs_mscd || p.bs_ctno || p.bs_ilno AS TKEY, p.bs_mscd AS MSCD, c.ad_clnm AS MSNM, "
                    "p.bs_ctno AS CTNO, p.bs_ilno AS ILNO, p.bs_nsno AS NSNO, p.bs_sbno AS SBNO, p.bs_bs01 AS BS01, "
                    "p.bs_stdt AS STDT, p.bs_endt AS ENDT, p.bs_area AS AREA, r.bs_name AS ARNM, p.bs_work AS WORK, "
                    "u.bs_name AS WKNM, p.bs_posi AS POSI, o.bs_name AS PONM, p.bs_adve AS ADVE, p.bs_bsku AS BSKU, "
                    "p.bs_amnt AS AMNT FROM bs210t p "
                    "LEFT OUTER JOIN client c ON c.ad_clcd = p.bs_mscd "
                    "LEFT OUTER JOIN bs307t r ON r.bs_kubn = 'A' AND r.bs_code = p.bs_area "
                    "LEFT OUTER JOIN bs304t u ON u.bs_kubn = 'A' AND u.bs_code = p.bs_work "
                    "LEFT OUTER JOIN bs305t o ON o.bs_kubn = 'A' AND o.bs_code = p.bs_posi "
                    "WHERE p.bs_ctno = :p_bs_ctno ORDER BY p.bs_mscd, p.bs_ilno",
                    {{":p_bs_ctno", ctno}});
}

// Goes from the cheap tests on the typed fields to the position test and stops at the first
// refusal, which carries the name of the input concerned. It writes nothing; save() calls it
// before opening its write.
TBusOutcome check(const TBusKey &key, const QString &mode, const TBusPosting &p, const TBusPicked &picked)
{
    using O = TBusOutcome;
    if (TBusOutcome k = contractKeyCheck(key); !k.ok())
        return k;
    // A new posting takes the same checks as a changed one: a bus, a period and a position.
    if (p.mscd.isEmpty())
        return O::refused(S("운수회사가 없습니다. 기록 해 주세요."), "ac_mscd");
    if (p.nsno.isEmpty())
        return O::refused(S("노선번호가 없습니다. 기록 해 주세요."), "ac_nsno");
    if (p.bs01.isEmpty())
        return O::refused(S("버스번호가 없습니다. 기록 해 주세요."), "ac_bs01");
    if (!TPublicFUNC::Get_date(p.stdt))
        return O::refused(S("게첨 시작일자가 정확하지 않습니다"), "ac_stdt");
    if (!TPublicFUNC::Get_date(p.endt))
        return O::refused(S("게첨 종료일자가 정확하지 않습니다"), "ac_endt");
    if (p.posi.isEmpty())
        return O::refused(S("광고위치코드가 없습니다 기록해주세요"), "ac_posi");
    const bool update = mode == S("수정");
    // Serials are counted per company, and the UPDATE in save() finds its row by p.mscd with the
    // picked serial. With another company that pair would name no row, or a different company's
    // posting.
    if (update && p.mscd != picked.mscd)
        return O::refused(S("수정할 게재내역과 운수회사가 다릅니다. 다른 회사의 버스는 새로 입력 해 주세요."), "ac_mscd");
    if (update && p.posi == picked.posi)
        return O::done();
    // A false result means the position is taken. An update hands over its own contract and
    // serial; a new posting has no row yet and hands over empty texts.
    if (!TBusLoad::Get_BSposi_stat(p.mscd, p.nsno, p.bs01, p.sbno, p.posi, p.stdt, p.endt,
                                   update ? key.text() : QString(), update ? picked.ilno : QString()))
        return O::refused(S("해당버스의 광고위치 [") + p.posi + QLatin1Char(':') + TBusLoad::Get_BSponm(p.posi) +
                              S("] 는(은) 현재 사용중 입니다."),
                          "ac_posi");
    return O::done();
}

TBusOutcome save(const TBusKey &key, const QString &mode, TBusPosting &p, const TBusPicked &picked)
{
    if (TBusOutcome c = check(key, mode, p, picked); !c.ok())
        return c;
    // Written as read ("2026-3-5" is stored "2026-03-05"), so that overlaps compare as dates.
    p.stdt = TypedDate::normalized(p.stdt).value_or(p.stdt);
    p.endt = TypedDate::normalized(p.endt).value_or(p.endt);
    // Every mode other than "수정" inserts, the same reading of mode as in check().
    const bool insert = mode != S("수정");
    const QString ctno = key.text();
    // Filled inside the write for an insert and copied to p only afterwards, so it is captured by
    // reference.
    QString ilno = insert ? QString() : picked.ilno;
    const TBusOutcome r = busWrite(
        [&](TWriteTx &tx) {
            if (insert) {
                // The writer puts the serial into the posting it is given. Working on a copy keeps
                // p.ilno from showing a serial whose insert failed.
                TBusPosting n = p;
                insertNew(tx, ctno, n);
                ilno = n.ilno;
                return;
            }
            const TBinds b{{":p_bs_mscd", p.mscd}, {":p_bs_ctno", ctno},   {":p_bs_ilno", ilno},   {":p_bs_nsno", p.nsno},
                           {":p_bs_sbno", p.sbno}, {":p_bs_bs01", p.bs01}, {":p_bs_stdt", p.stdt}, {":p_bs_endt", p.endt},
                           {":p_bs_area", p.area}, {":p_bs_work", p.work}, {":p_bs_posi", p.posi}, {":p_bs_adve", p.adve},
                           {":p_bs_amnt", p.amnt}};
            // Company, contract and serial only select the row and are never changed. A count of 0
            // means that the picked posting is gone, for instance deleted by another user since
            // the list was read; the throw turns that into a refusal instead of a false success
            // message.
            if (tx.execCount("UPDATE bs210t SET bs_nsno = :p_bs_nsno, bs_sbno = :p_bs_sbno, bs_bs01 = :p_bs_bs01, "
                                    "bs_stdt = :p_bs_stdt, bs_endt = :p_bs_endt, bs_area = :p_bs_area, bs_work = :p_bs_work, "
                                    "bs_posi = :p_bs_posi, bs_adve = :p_bs_adve, bs_amnt = :p_bs_amnt "
                                    "WHERE bs_mscd = :p_bs_mscd AND bs_ctno = :p_bs_ctno AND bs_ilno = :p_bs_ilno",
                                    b) == 0) {
                throw TBusRefusal(S("수정할 게재내역이 없습니다. 목록을 다시 조회해 주세요."));
            }
        },
        insert ? S("입력 되었습니다") : S("수정 되었습니다"));
    // The caller sees a new serial only once the write has succeeded.
    if (r.ok())
        p.ilno = ilno;
    return r;
}

// The writer lives for this one row, so the highest serial and the bus kinds are read again on
// each call. A loop over many postings should keep one TBusPostingWriter instead.
void insertNew(TWriteTx &tx, const QString &ctno, TBusPosting &p) { TBusPostingWriter(tx, ctno).insert(p); }

QList<TBusPosition> positions()
{
    QList<TBusPosition> out;
    // The third character must be '0' and the second and third together must not be "00": "A10"
    // and "A20" are kept, "A11" fails the first test and the heading "A00" the second.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT bs_code, bs_name FROM bs305t WHERE bs_kubn = 'A' AND SUBSTRING(bs_code FROM 3 FOR 1) = '0' "
                                          "AND SUBSTRING(bs_code FROM 2 FOR 2) <> '00' ORDER BY bs_code"));
    while (Db::next(q))
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return out;
}

namespace {
// The ticked postings deleted unless the contract shown carries the flag of kind (as
// TBusLoad names them): asked before the question, and again inside the delete, so a
// contract confirmed since it was shown keeps its postings.
TBusOutcome removeUnlessFlagged(const char *kind, const TBusKey &key, const QList<TBusTickedPosting> &ticked, const TBusAsk &ask)
{
    const QString confirmed = S("해당 데이터는 확정되었습니다. 처리 할 수 없습니다");
    const QString flag = QString::fromLatin1(kind);
    // An empty serial means that no contract is on show; both flag tests are then skipped and the
    // ticked rows alone decide.
    const bool shown = !key.ilno.isEmpty();
    if (shown && TBusLoad::Get_BSDeci_stat(flag, key.year, key.mnth, key.ilno))
        return TBusOutcome::refused(confirmed);
    if (ticked.isEmpty())
        return TBusOutcome::refused(S("삭제할 Data를 Check 해 주세요"));
    if (!ask(S("Check한 항목 데이터 ") + QString::number(ticked.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TBusOutcome::declined();
    return busWrite(
        [&](TWriteTx &tx) {
            // This reading goes through tx, unlike the one above, which may be out of date by the
            // time the user has answered the question.
            if (shown && TBusLoad::Get_BSDeci_stat(tx, flag, key.year, key.mnth, key.ilno))
                throw TBusRefusal(confirmed);
            // Each row is deleted by its own contract number, not by key, since the ticked
            // postings need not belong to the contract shown.
            for (const TBusTickedPosting &t : ticked)
                tx.execExpect("DELETE FROM bs210t WHERE bs_mscd = :p_bs_mscd AND bs_ctno = :p_bs_ctno AND bs_ilno = :p_bs_ilno",
                        {{":p_bs_mscd", t.mscd}, {":p_bs_ctno", t.ctno}, {":p_bs_ilno", t.ilno}}, Db::msgNoRowToDelete());
        },
        {}, S("삭제실패."));
}
} // namespace

TBusOutcome remove(const TBusKey &key, const QList<TBusTickedPosting> &ticked, const TBusAsk &ask)
{
    // A full contract key is required here, so the flag test in the helper is not skipped for want
    // of a serial.
    if (TBusOutcome k = contractKeyCheck(key); !k.ok())
        return k;
    return removeUnlessFlagged("CGNO", key, ticked, ask);
}

TBusOutcome removeTicked(const TBusKey &key, const QList<TBusTickedPosting> &ticked, const TBusAsk &ask)
{
    return removeUnlessFlagged("CTNO", key, ticked, ask);
}

QStringList printFields()
{
    return {"TKEY", "MSCD",    S("운수회사"), S("계약번호"), "ILNO", S("노선"),  "SBNO", S("버스번호"), S("게첨시작"), S("게첨종료"),
            "AREA", S("지역"), "WORK",        S("업종"),     "POSI", S("위치"), S("광고물"), S("운행구분"), S("광고비")};
}

} // namespace BusPosting

// What the writer remembers between rows. Kept out of the header, so that users of the class need
// not include the Qt containers and query types.
struct TBusPostingWriter::TState {
    QHash<QString, int> last;   // company -> highest serial so far
    QHash<QString, QString> kinds; // company|route|bus -> bs_bsku
    QSet<QString> companies;       // companies whose kinds are read
    // Prepared on the first insert() and run again for each later row; prepared tells whether that
    // has happened.
    QSqlQuery insert{Db::conn()};
    bool prepared = false;
};

// Reads nothing yet: each lookup waits for the first posting that needs it. The writer keeps a
// reference to tx, so tx must outlive it.
TBusPostingWriter::TBusPostingWriter(TWriteTx &tx, const QString &ctno) : m_tx(tx), m_ctno(ctno), m_state(new TState) {}

TBusPostingWriter::~TBusPostingWriter() { delete m_state; }

// Normalizes the dates, gives the next serial, finds the bus kind and runs the insert, in that
// order. The results of the lookups stay in m_state, so a later posting of the same company costs
// only the insert itself. A database failure leaves as an exception and must end the caller's
// write.
void TBusPostingWriter::insert(TBusPosting &p)
{
    // Every posting is written with its dates as read ("2015-3-5" is "2015-03-05"), so that
    // the overlap test and the date searches compare them as dates.
    p.stdt = TypedDate::normalized(p.stdt).value_or(p.stdt);
    p.endt = TypedDate::normalized(p.endt).value_or(p.endt);
    auto last = m_state->last.find(p.mscd);
    if (last == m_state->last.end()) {
        // The cast makes MAX numeric; as text "9999" would beat "10000" and the next serial would
        // be one already in use.
        const QVariant max = m_tx.scalar("SELECT MAX(CAST(bs_ilno AS INTEGER)) FROM bs210t WHERE bs_mscd = :p_bs_mscd "
                                         "AND bs_ctno = :p_bs_ctno",
                                         {{":p_bs_mscd", p.mscd}, {":p_bs_ctno", m_ctno}});
        // MAX over no rows is NULL and toInt() makes it 0, so a company's first posting gets
        // "0001". With 41 as the highest, the stored number is raised to 42, the row gets "0042"
        // and the next posting "0043" without another query.
        last = m_state->last.insert(p.mscd, max.toInt());
    }
    // Four digits; a serial above 9999 keeps its five.
    p.ilno = QStringLiteral("%1").arg(++*last, 4, 10, QLatin1Char('0'));
    // The kinds of all the company's buses are read once, on its first posting: a bulk
    // save posts thousands of buses of one company.
    if (!m_state->companies.contains(p.mscd)) {
        // Marked even if the register has no bus of this company, so an empty result is not
        // queried again.
        m_state->companies.insert(p.mscd);
        QSqlQuery k = m_tx.exec("SELECT bs_nsno, bs_bs01, bs_bsku FROM bs302t WHERE bs_mscd = :p_bs_mscd", {{":p_bs_mscd", p.mscd}});
        while (Db::next(k)) {
            // The separators keep route "1" with bus "23" apart from route "12" with bus "3".
            // Route and bus are trimmed here and in the lookup below, so padding cannot make them
            // miss each other. The sub-number is left out; the first row read for a route and bus
            // supplies the kind.
            const QString key = p.mscd + u'|' + k.value(0).toString().trimmed() + u'|' + k.value(1).toString().trimmed();
            if (!m_state->kinds.contains(key))
                m_state->kinds.insert(key, k.value(2).toString().trimmed());
        }
    }
    QString kind = m_state->kinds.value(p.mscd + u'|' + p.nsno.trimmed() + u'|' + p.bs01.trimmed());
    // Covers both a bus missing from the register and one registered with a blank kind.
    if (kind.isEmpty())
        kind = QStringLiteral("시내버스");
    QSqlQuery &q = m_state->insert;
    if (!m_state->prepared) {
        // The flag is set only after prepare() has succeeded, so a failed statement is never taken
        // for a ready one.
        if (!q.prepare("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_stdt, bs_endt, bs_area, "
                       "bs_work, bs_posi, bs_adve, bs_bsku, bs_amnt) VALUES (:p_bs_mscd, :p_bs_ctno, :p_bs_ilno, :p_bs_nsno, "
                       ":p_bs_sbno, :p_bs_bs01, :p_bs_stdt, :p_bs_endt, :p_bs_area, :p_bs_work, :p_bs_posi, :p_bs_adve, "
                       ":p_bs_bsku, :p_bs_amnt)"))
            throw Db::failure(q.lastError());
        m_state->prepared = true;
    }
    const TBinds b{{":p_bs_mscd", p.mscd}, {":p_bs_ctno", m_ctno},   {":p_bs_ilno", p.ilno}, {":p_bs_nsno", p.nsno},
                   {":p_bs_sbno", p.sbno}, {":p_bs_bs01", p.bs01}, {":p_bs_stdt", p.stdt}, {":p_bs_endt", p.endt},
                   {":p_bs_area", p.area}, {":p_bs_work", p.work}, {":p_bs_posi", p.posi}, {":p_bs_adve", p.adve},
                   {":p_bs_bsku", kind},  {":p_bs_amnt", p.amnt}};
    // All fourteen placeholders are bound anew for each row, so no value of the previous posting
    // can carry over.
    for (const auto &[name, value] : b)
        q.bindValue(name, value);
    // This query is run directly and not through m_tx, so its result has to be tested here;
    // QSqlQuery reports a failure only by its return value.
    if (!q.exec())
        throw Db::failure(q.lastError());
}
