/*
 * Validates, stores and reads contract rows of bs110t. save() runs check() first, rewrites the key
 * and dates of the caller's contract in their stored form, then inserts or updates inside one
 * busWrite() transaction. The caller's object therefore changes in two steps: year, month and
 * dates before the write, the serial after it has succeeded. search() and loadPanel() read the
 * same table joined with its name tables, and appendListFilter() adds conditions and order to a
 * query that its caller has begun.
 */
#include "bus/BusContract.h"

#include "core/Db.h"
#include "core/report/TypedPeriod.h"
#include "core/entry/TypedDate.h"
#include "core/PublicFunc.h"
#include "core/Text.h"

#include <QSqlQuery>

namespace {


// Shared by the two confirmation tests in check(), the one on the list row and the one on the
// database, so the user reads the same text whichever of them stops the save.
const QString kConfirmed = QStringLiteral("해당 데이터는 확정되었습니다. 처리 할 수 없습니다");

// Serves both the INSERT and the UPDATE of save(), so a placeholder added to either statement
// needs its entry here. The key parts fill columns in the INSERT but stand in the WHERE of the
// UPDATE. bs_ujku has no entry because both statements write it as the literal 'A'.
TBinds contractBinds(const TBusContract &c)
{
    return {{":p_bs_year", c.year},   {":p_bs_mnth", c.mnth},   {":p_bs_ilno", c.ilno}, {":p_bs_clcd", c.clcd},
            {":p_bs_brcd", c.brcd},   {":p_bs_desc", c.desc},   {":p_bs_ujcd", c.ujcd}, {":p_bs_ctno", c.ctno},
            {":p_bs_ctdt", c.ctdt},   {":p_bs_stdt", c.stdt},   {":p_bs_endt", c.endt}, {":p_bs_mnsu", c.mnsu},
            {":p_bs_amnt", c.amnt},   {":p_bs_amvt", c.amvt},   {":p_bs_hisu", c.hisu}, {":p_bs_sabn", c.sabn},
            {":p_bs_bncd", c.bncd},   {":p_bs_tmcd", c.tmcd},   {":p_bs_dhcd", c.dhcd}, {":p_bs_dhmt", c.dhmt}};
}

} // namespace

namespace BusContract {

// Stops at the first rule that fails, so the order decides which message the user sees. The second
// argument of refused() names the entry box concerned. Nothing is written here and c is not
// changed.
TBusOutcome check(const TBusContract &c, const TBusContractState &st, const TBusAsk &ask)
{
    using O = TBusOutcome;
    // The contract month numbers the contract: read as numbers before anything else.
    if (!TypedPeriod::readYear(c.year))
        return O::refused(S("년도가 없습니다. 선택 해 주세요."), "ac_year");
    if (!TypedPeriod::readMonth(c.mnth))
        return O::refused(S("월이 없습니다. 선택 해 주세요."), "ac_mnth");
    if (st.focusedRowConfirmed)
        return O::refused(kConfirmed);
    // Asked of the database even when the list row shows no confirmation, because the list may be
    // older than the stored state.
    if (TBusLoad::Get_BSDeci_stat("CTNO", c.year, c.mnth, c.ilno))
        return O::refused(kConfirmed);
    if (st.mode == S("수정")) {
        if (c.ilno.isEmpty())
            return O::refused(S("일련번호가 없습니다. 아래 Grid에서 선택 해 주세요."), "ac_ilno");
        // The count is compared as text: "0" and " 0 " pass silently, while other text, an empty
        // one included, brings up the question. A no ends in declined() instead of refused(),
        // since the user decided it and no rule was broken.
        if (st.actualBillings.trimmed() != u"0" && !ask(S("해당 건에는 청구 한 데이터가 있습니다. 수정 하시겠습니까?")))
            return O::declined();
    }
    if (c.clcd.isEmpty())
        return O::refused(S("광고주코드가  없습니다. 선택 해 주세요."), "ac_clcd");
    // An existence test on top of the empty test above: a code can be typed in full and still
    // belong to no advertiser.
    if (!TPublicFUNC::Get_clcd_stat(c.clcd))
        return O::refused(S("광고주 코드가 DataBase에 없습니다"));
    if (c.brcd.isEmpty())
        return O::refused(S("브랜드코드가  없습니다. 선택 해 주세요."), "ac_brcd");
    if (c.desc.isEmpty())
        return O::refused(S("계약내용이 없습니다. 기록 해 주세요."), "ac_desc");
    if (!TPublicFUNC::Get_date(c.ctdt))
        return O::refused(S("계약일자가 정확하지 않습니다"), "ac_ctdt");
    if (!TPublicFUNC::Get_date(c.stdt))
        return O::refused(S("계약기간 중 시작일이 정확하지 않습니다"), "ac_stdt");
    if (!TPublicFUNC::Get_date(c.endt))
        return O::refused(S("계약기간 중 종료일이 정확하지 않습니다"), "ac_endt");
    // The refusal points at the end date because the month count is filled by pressing Enter
    // there, as the message says.
    if (c.mnsu.isEmpty())
        return O::refused(S("개월 수가 없습니다. 계약기간의 종료월에서 Enter를 눌러주세요."), "ac_endt");
    // Zero counts as not entered, for the amount here and for the VAT below, so a contract with a
    // VAT of 0 is not accepted. A negative figure gets past both tests.
    if (c.amnt == 0)
        return O::refused(S("계약금액 없습니다. 기록 해 주세요."), "ac_amnt");
    if (c.amvt == 0)
        return O::refused(S("부가세 금액 없습니다. 기록 해 주세요."), "ac_amvt");
    if (c.hisu.isEmpty())
        return O::refused(S("청구 횟수가  없습니다. 기록 해 주세요."), "ac_hisu");
    if (c.sabn.isEmpty())
        return O::refused(S("계약담당자가 없습니다. 성명란에서 이름을 기록하고 Enter를 눌러 주세요."), "ac_aenm");
    // Department and division codes come with the person's name lookup, which is why a missing one
    // sends the user back to the name box and not to a code box.
    if (c.tmcd.isEmpty())
        return O::refused(S("계약담당자가 부서코드가 없습니다. 성명란에서 이름을 기록하고 Enter를 눌러 주세요."), "ac_aenm");
    if (c.bncd.isEmpty())
        return O::refused(S("계약담당자가 본부코드가 없습니다. 성명란에서 이름을 기록하고 Enter를 눌러 주세요."), "ac_aenm");
    return O::done();
}

TBusOutcome save(TBusContract &c, const TBusContractState &st, bool rewritePostings, const TBusAsk &ask)
{
    // Runs before the transaction starts, so none is held open while the user answers the
    // question. On a refusal c is still exactly as it was typed.
    const TBusOutcome checked = check(c, st, ask);
    if (!checked.ok())
        return checked;
    // The key as read ("3" is "03"); the dates written as read, so that the periods sort and
    // compare as dates.
    const QString yymm = TypedPeriod::keyOf(c.year, c.mnth);
    // check() has already proved year and month readable, so the key has its six characters:
    // "2024" and "3" give "202403", split again into "2024" and "03".
    c.year = yymm.left(4);
    c.mnth = yymm.mid(4, 2);
    // Where no normal form comes back, the typed text is kept. check() has passed the three dates
    // by then, so the fallback matters only if the two date readers disagree.
    c.ctdt = TypedDate::normalized(c.ctdt).value_or(c.ctdt);
    c.stdt = TypedDate::normalized(c.stdt).value_or(c.stdt);
    c.endt = TypedDate::normalized(c.endt).value_or(c.endt);
    // Any mode other than "수정" inserts. check() compares with the same word, so both must change
    // together.
    const bool insert = st.mode != S("수정");
    // Holds the serial outside the lambda, so that c.ilno is replaced only after busWrite()
    // reports success. A failed insert must not leave the caller with a number that was not
    // stored.
    QString serial = c.ilno;
    const TBusOutcome r = busWrite(
        [&](TWriteTx &tx) {
            // The new serial goes into a copy, which keeps c unchanged if the transaction fails.
            TBusContract row = c;
            if (insert) {
                // Numbering runs per year and month and shares the transaction of the INSERT. The
                // cast makes MAX compare numbers, since as text "9" would rank above "10". The
                // last argument is the message for a month whose 999 numbers are used up.
                row.ilno = BusRules::nextSerial(
                    tx,
                    "SELECT MAX(CAST(bs_ilno AS INTEGER)) FROM bs110t WHERE bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth",
                    {{":p_bs_year", c.year}, {":p_bs_mnth", c.mnth}},
                    S("해당 년월의 계약 일련번호가 999번까지 모두 사용되었습니다. 더 이상 등록 할 수 없습니다."));
                // The columns bs_ctok and bs_adok, which search() shows as confirmed and ended,
                // are missing here and in the UPDATE on purpose of the split: saving entry fields
                // does not set either mark.
                tx.exec("INSERT INTO bs110t (bs_year, bs_mnth, bs_ilno, bs_clcd, bs_brcd, bs_desc, bs_ujku, bs_ujcd, "
                        "bs_ctno, bs_ctdt, bs_stdt, bs_endt, bs_mnsu, bs_amnt, bs_amvt, bs_hisu, bs_sabn, bs_bncd, "
                        "bs_tmcd, bs_dhcd, bs_dhmt) VALUES (:p_bs_year, :p_bs_mnth, :p_bs_ilno, :p_bs_clcd, :p_bs_brcd, "
                        ":p_bs_desc, 'A', :p_bs_ujcd, :p_bs_ctno, :p_bs_ctdt, :p_bs_stdt, :p_bs_endt, :p_bs_mnsu, "
                        ":p_bs_amnt, :p_bs_amvt, :p_bs_hisu, :p_bs_sabn, :p_bs_bncd, :p_bs_tmcd, :p_bs_dhcd, :p_bs_dhmt)",
                        contractBinds(row));
            } else {
                // Year, month and serial appear only in the WHERE, so an update cannot move a
                // contract to another month; different key values address a different contract.
                // The row count is needed because an UPDATE that matches nothing is no SQL error.
                const int n = tx.execCount(
                    "UPDATE bs110t SET bs_clcd = :p_bs_clcd, bs_brcd = :p_bs_brcd, bs_desc = :p_bs_desc, bs_ujku = 'A', "
                    "bs_ujcd = :p_bs_ujcd, bs_ctno = :p_bs_ctno, bs_ctdt = :p_bs_ctdt, bs_stdt = :p_bs_stdt, "
                    "bs_endt = :p_bs_endt, bs_mnsu = :p_bs_mnsu, bs_amnt = :p_bs_amnt, bs_amvt = :p_bs_amvt, "
                    "bs_hisu = :p_bs_hisu, bs_sabn = :p_bs_sabn, bs_bncd = :p_bs_bncd, bs_tmcd = :p_bs_tmcd, "
                    "bs_dhcd = :p_bs_dhcd, bs_dhmt = :p_bs_dhmt "
                    "WHERE bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth AND bs_ilno = :p_bs_ilno",
                    contractBinds(row));
                // Another user may have deleted the contract since it was picked.
                if (n == 0)
                    throw TBusRefusal(S("수정할 계약이 없습니다. 목록을 다시 조회해 주세요."));
                // Postings are found by the key built from year, month and serial, not by c.ctno,
                // although both columns are called bs_ctno. Every posting of the contract gets the
                // contract's dates, even one that had a different period of its own. It runs after
                // the row count test, so a vanished contract leaves its postings alone.
                if (rewritePostings)
                    tx.exec("UPDATE bs210t SET bs_stdt = :p_bs_stdt, bs_endt = :p_bs_endt WHERE bs_ctno = :p_bs_ctno",
                            {{":p_bs_stdt", c.stdt},
                             {":p_bs_endt", c.endt},
                             {":p_bs_ctno", BusRules::contractKey(c.year, c.mnth, c.ilno)}});
            }
            serial = row.ilno;
        },
        st.mode + S(" 되었습니다."));
    if (r.ok())
        c.ilno = serial;
    return r;
}

// Any mode other than "Month" is treated as a range, which uses from and to and ignores year and
// mnth.
QSqlQuery search(const QString &mode, const QString &year, const QString &mnth, const QString &from, const QString &to,
                 const QString &clcd, const QString &brcd)
{
    // Outer joins keep a contract in the list when its advertiser, brand or person has no row. The
    // client table is joined twice, once for bs_clcd and once for bs_dhcd. Billing lines are
    // counted in a subselect, because a join would repeat the contract for each line. COALESCE
    // lets a null amount count as 0 in HPMT: 1000 and null give 1000.
    QString sql = QStringLiteral(
        "SELECT a.bs_year || a.bs_mnth || a.bs_ilno AS TKEY, a.bs_year AS BS_YEAR, a.bs_mnth AS BS_MNTH, "
        "a.bs_ilno AS BS_ILNO, a.bs_clcd AS CLCD, c.ad_clnm AS CLNM, a.bs_brcd AS BRCD, b.br_brnm AS BRNM, "
        "a.bs_desc AS DESCR, a.bs_ujku AS BS_UJKU, a.bs_ujcd AS UJCD, u.bs_name AS UJNM, a.bs_ctno AS CTNO, "
        "a.bs_ctdt AS CTDT, a.bs_stdt AS STDT, a.bs_endt AS ENDT, "
        "CASE WHEN a.bs_ctok = '*' THEN CAST('OK' AS VARCHAR(2)) ELSE ' ' END AS CTOK, a.bs_mnsu AS MNSU, a.bs_amnt AS AMNT, "
        "a.bs_amvt AS AMVT, COALESCE(a.bs_amnt, 0) + COALESCE(a.bs_amvt, 0) AS HPMT, a.bs_hisu AS HISU, "
        "a.bs_sabn AS SABN, p.pe_name AS AENM, a.bs_bncd AS BNCD, a.bs_tmcd AS TMCD, t.pe_tmnm AS TMNM, "
        "a.bs_dhcd AS DHCD, d.ad_clnm AS DHNM, a.bs_dhmt AS DHMT, "
        "(SELECT COUNT(*) FROM bs120t g WHERE g.bs_year = a.bs_year AND g.bs_mnth = a.bs_mnth "
        "AND g.bs_ilno = a.bs_ilno) AS CGCNT, "
        "CASE WHEN a.bs_adok = '*' THEN CAST('종료' AS VARCHAR(2)) ELSE ' ' END AS ADOK "
        "FROM bs110t a "
        "LEFT OUTER JOIN client c ON c.ad_clcd = a.bs_clcd "
        "LEFT OUTER JOIN client d ON d.ad_clcd = a.bs_dhcd "
        "LEFT OUTER JOIN brand b ON b.br_clcd = a.bs_clcd AND b.br_brcd = a.bs_brcd "
        "LEFT OUTER JOIN bs304t u ON u.bs_kubn = 'A' AND u.bs_code = a.bs_ujcd "
        "LEFT OUTER JOIN pe101t p ON p.pe_sabn = a.bs_sabn "
        "LEFT OUTER JOIN pe201t t ON t.pe_bncd = a.bs_bncd AND t.pe_tmcd = a.bs_tmcd "
        "WHERE 1 = 1");
    // The "1 = 1" that ends the text above lets each optional condition start with AND, whichever
    // of them are present. Conditions and binds are added in pairs.
    TBinds b;
    if (!clcd.isEmpty()) {
        sql += QStringLiteral(" AND a.bs_clcd = :p_bs_clcd");
        b.push_back({":p_bs_clcd", clcd});
    }
    if (!brcd.isEmpty()) {
        sql += QStringLiteral(" AND a.bs_brcd = :p_bs_brcd");
        b.push_back({":p_bs_brcd", brcd});
    }
    if (mode == u"Month") {
        // The month read as numbers; boxes that hold none list nothing.
        const QString yymm = TypedPeriod::keyOf(year, mnth);
        sql += QStringLiteral(" AND a.bs_year = :p_bs_year AND a.bs_mnth = :p_bs_mnth ORDER BY a.bs_ilno DESC");
        b.push_back({":p_bs_year", yymm.isEmpty() ? year : yymm.left(4)});
        // Months saved here are two digits, so "--" equals none of them and the list stays empty
        // without a separate branch.
        b.push_back({":p_bs_mnth", yymm.isEmpty() ? QStringLiteral("--") : yymm.mid(4, 2)});
    } else {
        // The bounds are compared as text, which follows the calendar because year and month have
        // fixed widths: "202312" sorts before "202401". Both branches end with ORDER BY, so
        // further conditions have to be added above them.
        sql += QStringLiteral(" AND a.bs_year || a.bs_mnth BETWEEN :p_from AND :p_to "
                              "ORDER BY a.bs_year DESC, a.bs_mnth DESC, a.bs_ilno DESC");
        b.push_back({":p_from", from});
        b.push_back({":p_to", to});
    }
    return Db::exec(sql, b);
}

} // namespace BusContract

namespace BusContract {

// Looks up one contract by its exact stored key; "3" does not find month "03". Without a row the
// panel comes back with its defaults and found false, so callers test found before using the rest.
TBusContractPanel loadPanel(const QString &year, const QString &mnth, const QString &ilno)
{
    TBusContractPanel p;
    // The values are read by position below, so a column added or moved in this SELECT shifts the
    // indexes from 0 to 16.
    QSqlQuery q = Db::exec(
        "SELECT c.ad_clnm, b.br_brnm, a.bs_desc, u.bs_name, a.bs_ctno, a.bs_ctdt, a.bs_stdt, a.bs_endt, a.bs_mnsu, "
        "a.bs_hisu, a.bs_amnt, a.bs_amvt, a.bs_sabn, e.pe_name, a.bs_tmcd, t.pe_tmnm, a.bs_bncd "
        "FROM bs110t a "
        "LEFT OUTER JOIN client c ON c.ad_clcd = a.bs_clcd "
        "LEFT OUTER JOIN brand b ON b.br_clcd = a.bs_clcd AND b.br_brcd = a.bs_brcd "
        "LEFT OUTER JOIN bs304t u ON u.bs_kubn = 'A' AND u.bs_code = a.bs_ujcd "
        "LEFT OUTER JOIN pe101t e ON e.pe_sabn = a.bs_sabn "
        "LEFT OUTER JOIN pe201t t ON t.pe_bncd = a.bs_bncd AND t.pe_tmcd = a.bs_tmcd "
        "WHERE a.bs_year = :p_bs_year AND a.bs_mnth = :p_bs_mnth AND a.bs_ilno = :p_bs_ilno",
        {{":p_bs_year", year}, {":p_bs_mnth", mnth}, {":p_bs_ilno", ilno}});
    if (!Db::next(q))
        return p;
    // Null columns, such as names whose join found nothing, become empty strings here, and null
    // amounts below become 0.
    auto t = [&](int i) { return q.value(i).toString().trimmed(); };
    p.found = true;
    p.clnm = t(0);
    p.brnm = t(1);
    p.desc = t(2);
    p.ujnm = t(3);
    p.ctno = t(4);
    p.ctdt = t(5);
    p.stdt = t(6);
    p.endt = t(7);
    p.mnsu = t(8);
    p.hisu = t(9);
    p.amnt = q.value(10).toDouble();
    p.amvt = q.value(11).toDouble();
    p.sabn = t(12);
    p.aenm = t(13);
    p.tmcd = t(14);
    p.tmnm = t(15);
    p.bncd = t(16);
    return p;
}

} // namespace BusContract

namespace BusContract {

// The query passed in must already have a WHERE clause, since each condition starts with AND.
// Because the order is appended last, nothing more can be added to the WHERE afterwards.
void appendListFilter(QString &sql, TBinds &b, const QString &from, const QString &to, const QString &clcd,
                      const QString &desc)
{
    // One unreadable end drops the whole period condition instead of leaving a half-open range.
    // The bounds are bound as given, so they must already have the stored "yyyymm" form.
    if (TypedPeriod::readKey(from) && TypedPeriod::readKey(to)) {
        sql += QStringLiteral(" AND a.bs_year || a.bs_mnth BETWEEN :p_from AND :p_to");
        b.push_back({":p_from", from});
        b.push_back({":p_to", to});
    }
    if (!clcd.isEmpty()) {
        sql += QStringLiteral(" AND a.bs_clcd = :p_bs_clcd");
        b.push_back({":p_bs_clcd", clcd});
    }
    if (!desc.isEmpty()) {
        // POSITION takes percent signs and underscores literally, unlike LIKE: "50%" finds just
        // the contents that contain those three characters.
        sql += QStringLiteral(" AND POSITION(:p_bs_desc IN a.bs_desc) > 0");
        b.push_back({":p_bs_desc", desc});
    }
    sql += QStringLiteral(" ORDER BY a.bs_year, a.bs_mnth, a.bs_ilno");
}

} // namespace BusContract
