/*
 * Lists, saves and deletes the rows of three code tables: me010t, me020t and repsdb. A write first
 * runs its checks and returns a refusal at the first one that fails; the deletes then put their
 * question, and only after that does a transaction open through runWrite or runWriteAs. The result
 * tells the caller where it ended: a refusal with its text, Declined, Failed, or a default
 * TWriteResult, which counts as done. The list functions hand back a query for the caller to step
 * through.
 */
#include "media/codes/MediaCodes.h"

#include "core/Db.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "master/ClientLogic.h"
#include "media/MediaRecord.h"

namespace MediaCodes {

namespace {

using MediaRecord::refused;

TWriteResult outcome(TWriteOutcome o)
{
    TWriteResult r;
    r.outcome = o;
    return r;
}

// The outer join keeps a media code whose company has no client row; MSCD and MSNM are then NULL.
// WHERE 1 = 1 and the trailing blank let a caller append an AND condition or an ORDER BY directly.
const QString kListSql = QStringLiteral(
    "SELECT a.mc_mecd AS MECD, a.mc_menm AS MENM, b.ad_clcd AS MSCD, b.ad_clnm AS MSNM, a.mc_enme AS ENNM, "
    "a.mc_jrku AS JRKU, a.mc_jrcd AS JRCD, "
    // A CASE over literals comes back blank-padded; the mark is read back as shown and compared.
    "CAST(TRIM(CASE WHEN a.mc_stat = '*' THEN 'No' ELSE '' END) AS VARCHAR(2)) AS USE1 "
    "FROM me010t a LEFT OUTER JOIN client b ON a.mc_mscd = b.ad_clcd WHERE 1 = 1 ");

// The longest typed text a "contains" search compares (the client search's bound).
constexpr int kSearchChars = 200;

} // namespace

QSqlQuery listMediaCodes(const QString &mode, const QString &text)
{
    // Typed text is compared as it stands ("%" and "_" are no wildcards), as the client
    // search compares it; text longer than the column is cut to it.
    if (mode == QLatin1String("CH"))
        return Db::exec(kListSql + QStringLiteral("AND ") + containsUpper(QStringLiteral("a.mc_menm"), QStringLiteral(":p_mc_menm")) +
                            QStringLiteral(" ORDER BY a.mc_menm"),
                        {{":p_mc_menm", text.left(kSearchChars)}});
    if (mode == QLatin1String("CC"))
        return Db::exec(kListSql + QStringLiteral("AND a.mc_mecd STARTING WITH :p_mc_mecd ORDER BY a.mc_mecd"),
                        {{":p_mc_mecd", text.left(6)}});
    // Only the first character counts, so an item's text can be passed whole: one that begins with
    // 3 lists the codes beginning with 3.
    if (mode == QLatin1String("ME"))
        return Db::exec(kListSql + QStringLiteral("AND SUBSTRING(a.mc_mecd FROM 1 FOR 1) = :p_mc_mecd ORDER BY a.mc_mecd"),
                        {{":p_mc_mecd", text.left(1)}});
    if (mode == QLatin1String("CM"))
        return Db::exec(kListSql + QStringLiteral("ORDER BY a.mc_menm"));
    if (mode == QLatin1String("CD"))
        return Db::exec(kListSql + QStringLiteral("ORDER BY a.mc_mecd"));
    // Reached by an unknown mode as well: all rows, in whatever order the database returns them.
    return Db::exec(kListSql);
}

QSqlQuery listMediaCodesByName(const QString &text) { return listMediaCodes(QStringLiteral("CH"), text); }

TWriteResult saveMediaCode(const TMediaCodeEntry &e)
{
    const QString mecd = e.mecd.trimmed();
    // Counted after trimming, so 12345 with blanks around it passes and 1234 followed by a blank
    // is refused.
    if (mecd.size() != 5)
        return refused(QStringLiteral("매체코드이 길이는 5자리 여야 합니다.!"), "ac_mecd");
    if (e.menm.trimmed().isEmpty())
        return refused(QStringLiteral("매체명이 있어야 합니다"), "ac_menm");
    if (e.mscd.trimmed().isEmpty())
        return refused(QStringLiteral("매체사코드가 있어야 합니다"), "ac_mscd");
    const bool update = e.mode == ClientLogic::kModeUpdate;
    const bool exists = TMedia::Get_mecd_Exist(mecd);
    if (update && !exists)
        return refused(QStringLiteral("수정 할  매체코드가 없습니다"));
    if (!update && exists)
        return refused(QStringLiteral("이미 입력된 매체코드가 있습니다"), "ac_mecd");
    // news wins if both flags are set. With neither, the value is an empty string rather than a
    // null one, which QString tells apart.
    const QString jrku = e.news ? QStringLiteral("N") : e.maga ? QStringLiteral("M") : QString(QLatin1String(""));
    // One bind list serves both statements, so they must keep the same parameter names. jgrr gives
    // its first two characters: an item built as in printKindItems, "01 : x", yields 01, and a
    // one-character code as in "1 : x" yields "1 ", trimmed to 1. menm and enme are stored as
    // typed.
    const TBinds binds = {{":p_mecd", mecd},
                          {":p_menm", e.menm},
                          {":p_mscd", e.mscd.trimmed()},
                          {":p_enme", e.enme},
                          {":p_jrku", jrku},
                          {":p_jrcd", e.jgrr.left(2).trimmed()},
                          {":p_stat", e.stat ? QStringLiteral("*") : QString(QLatin1String(""))}};
    const bool ok = runWrite([&](TWriteTx &tx) {
        // The lookup ran before this transaction, so the row may have gone since; execExpect takes
        // the message for an update that finds none.
        if (update)
            tx.execExpect(QStringLiteral("UPDATE me010t SET mc_menm = :p_menm, mc_mscd = :p_mscd, mc_enme = :p_enme, "
                                   "mc_jrku = :p_jrku, mc_jrcd = :p_jrcd, mc_stat = :p_stat WHERE mc_mecd = :p_mecd"),
                    binds, Db::msgNoRowToUpdate());
        else
            tx.exec(QStringLiteral("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd, mc_enme, mc_jrku, mc_jrcd, mc_stat) "
                                   "VALUES (:p_mecd, :p_menm, :p_mscd, :p_enme, :p_jrku, :p_jrcd, :p_stat)"),
                    binds);
    });
    if (!ok)
        return outcome(TWriteOutcome::Failed);
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다"), QStringLiteral("안내메시지"));
    return {};
}

QString mediaCodeUsage(const QString &mecd)
{
    // Every media table that carries a media code: a code in use must not vanish from
    // under its records, whichever medium they belong to.
    for (const ClientLogic::TTableUse &u : ClientLogic::mediaCodeUses()) {
        // A listed table may be absent from this database, and querying it would fail, so it is
        // passed over.
        if (!Db::tableExists(QString::fromLatin1(u.table)))
            continue;
        const QString col = QString::fromLatin1(u.column);
        // Table and column names cannot be bound, so they are put into the text from ClientLogic's
        // list; the code itself is bound.
        if (Db::exists(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = :p_mecd").arg(QString::fromLatin1(u.table), col),
                       {{":p_mecd", mecd}}))
            return QString::fromUtf8(u.label) + QStringLiteral("에 해당매체코드가 사용중 입니다. 삭제 불가");
    }
    return {};
}

// All codes are checked before the question is put, so a single code in use refuses the whole
// selection: with three checked and the second in use, none is deleted and the user is not asked.
TWriteResult deleteMediaCodes(const QStringList &codes, const TAsk &ask)
{
    if (codes.isEmpty())
        return refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    for (const QString &c : codes) {
        const QString use = mediaCodeUsage(c);
        if (!use.isEmpty())
            return refused(use);
    }
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(codes.size())))
        return outcome(TWriteOutcome::Declined);
    // The deletes share one transaction, and each expects to find its row, so a code already
    // deleted elsewhere makes the batch fail instead of being counted as done.
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const QString &c : codes)
            tx.execExpect(QStringLiteral("DELETE FROM me010t WHERE mc_mecd = :p_mecd"), {{":p_mecd", c}}, Db::msgNoRowToDelete());
    });
    if (!ok)
        return outcome(TWriteOutcome::Failed);
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

QStringList printKindItems(const QString &kubn)
{
    QStringList items;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT me_code, me_name FROM me020t WHERE me_kubn = :p_me_kubn ORDER BY me_code"),
                           {{":p_me_kubn", kubn}});
    while (Db::next(q))
        items << q.value(0).toString() + QStringLiteral(" : ") + q.value(1).toString();
    return items;
}

QString printKindName(const QString &kubn, const QString &code)
{
    return Db::scalar(QStringLiteral("SELECT me_name FROM me020t WHERE me_kubn = :p_me_kubn AND me_code = :p_me_code"),
                      {{":p_me_kubn", kubn}, {":p_me_code", code}})
        .toString();
}

// ---------------------------------------------------------------------------------------

const QList<TOtherKind> &otherKinds()
{
    // A function-local static is built at the first call and lives until the program ends, so
    // callers may keep the reference. The captions go into the messages of saveOtherCode and
    // deleteOtherCodes with their blanks.
    static const QList<TOtherKind> k = {
        {"01", " 방송구분 ", 1, "방송구분"}, {"02", " 프로그램 ", 2, "프로타입"}, {"03", " 지  역 ", 3, "지역명"},
        {"04", " 방송시급 ", 4, "시급명"},   {"05", " 방송초수 ", 4, "초  수"},   {"06", " 신문단수 ", 3, "단 수"},
        {"07", " 신문지면 ", 3, "지 면"},    {"08", " 신문종류 ", 3, "종 류"},    {"09", " 잡지지면 ", 3, "지 면"},
        {"10", " 잡지종류 ", 3, "종 류"},    {"11", "매체수수료율", 0, "수수료율"},
    };
    return k;
}

// TKEY joins kind and code into one key per row: kind 01 with code 12 reads 0112. The kinds in
// otherKinds are all two characters long, so the code starts at the third.
QSqlQuery listKind(const QString &kubn)
{
    return Db::exec(QStringLiteral("SELECT me_kubn || me_code AS TKEY, me_kubn AS KUBN, me_code AS CODE, me_name AS NAME "
                                   "FROM me020t WHERE me_kubn = :p_me_kubn ORDER BY me_kubn, me_code"),
                    {{":p_me_kubn", kubn}});
}

TWriteResult saveOtherCode(const QString &mode, const TOtherKind &kind, const QString &code, const QString &name)
{
    if (code.trimmed().isEmpty())
        return refused(kind.caption + QStringLiteral(" 코드값이 없습니다."));
    if (name.trimmed().isEmpty())
        return refused(kind.caption + QStringLiteral(" 값이 없습니다."));
    const bool update = mode == ClientLogic::kModeUpdate;
    int touched = 0;
    const bool ok = runWrite([&](TWriteTx &tx) {
        const TBinds b = {{":p_kubn", kind.kubn}, {":p_code", code.trimmed()}, {":p_name", name}};
        touched = update ? tx.execCount(QStringLiteral("UPDATE me020t SET me_name = :p_name "
                                                       "WHERE me_kubn = :p_kubn AND me_code = :p_code"),
                                        b)
                         : tx.execCount(QStringLiteral("INSERT INTO me020t (me_kubn, me_code, me_name) "
                                                       "VALUES (:p_kubn, :p_code, :p_name)"),
                                        b);
    });
    // This test must come before the one on touched: a failed write can leave touched at 0 and
    // would otherwise be reported as a missing code.
    if (!ok)
        return outcome(TWriteOutcome::Failed);
    // A change that found no row changed nothing; saying "수정되었습니다." would be false.
    if (touched == 0)
        return refused(QStringLiteral("[") + code.trimmed() + QStringLiteral("] 수정 할 코드가 없습니다."));
    TfrmRs::DevMsg(update ? QStringLiteral("수정되었습니다.") : QStringLiteral("입력되었습니다."),
                   QStringLiteral("안내메시지"));
    return {};
}

// The rows name their own kind, and the delete uses that; the kind parameter only supplies the
// caption for the question.
TWriteResult deleteOtherCodes(const TOtherKind &kind, const QList<QPair<QString, QString>> &rows, const TAsk &ask)
{
    if (rows.isEmpty())
        return refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    if (!ask(QStringLiteral("Check된 ") + kind.caption + QStringLiteral(" 데이터 %1건을 삭제 하시겠습니까 ?").arg(rows.size())))
        return outcome(TWriteOutcome::Declined);
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const auto &r : rows)
            tx.execExpect(QStringLiteral("DELETE FROM me020t WHERE me_kubn = :p_kubn AND me_code = :p_code"),
                    {{":p_kubn", r.first}, {":p_code", r.second}}, Db::msgNoRowToDelete());
    });
    if (!ok)
        return outcome(TWriteOutcome::Failed);
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// ---------------------------------------------------------------------------------------
// rep companies

namespace {

// Expects both codes trimmed already, since blanks would count as content. A default result means
// no objection, which the callers test with done().
TWriteResult repCheck(const QString &code, const QString &mscd)
{
    if (code.isEmpty() || mscd.isEmpty())
        return refused(QStringLiteral("[Rep사코드], [매체사코드] 중 한곳의 입력내용이 없습니다. !"), "ac_rscd");
    return {};
}
TWriteResult clientCheck(const QString &mscd)
{
    if (!TPublicFUNC::Get_clcd_stat(mscd))
        return refused(QStringLiteral("[%1] 기록한 매체사코드를 매체사DataBase에서 찾을 수 없습니다. !").arg(mscd),
                       "ac_mscd");
    return {};
}
bool repExists(const QString &code)
{
    return Db::exists("SELECT 1 FROM repsdb WHERE re_code = :p_code", {{":p_code", code}});
}

} // namespace

// A rep whose client row is missing still appears, with a NULL name. The blank before ORDER BY
// keeps it apart from the join condition.
QSqlQuery listReps(bool ordered)
{
    return Db::exec(QStringLiteral("SELECT a.re_code AS RE_CODE, a.re_mscd AS RE_MSCD, b.ad_clnm AS AD_CLNM "
                                   "FROM repsdb a LEFT OUTER JOIN client b ON b.ad_clcd = a.re_mscd") +
                    (ordered ? QStringLiteral(" ORDER BY a.re_code") : QString()));
}

TWriteResult insertRep(const QString &codeText, const QString &mscdText)
{
    const QString code = codeText.trimmed(), mscd = mscdText.trimmed();
    if (TWriteResult r = repCheck(code, mscd); !r.done())
        return r;
    if (repExists(code))
        return refused(QStringLiteral("[%1] 기록한 Rep사코드가 이미 있습니다. !").arg(code), "ac_rscd");
    if (TWriteResult r = clientCheck(mscd); !r.done())
        return r;
    if (!MediaRecord::runWriteAs(QStringLiteral("입력실패.\r\r"), [&](TWriteTx &tx) {
            tx.exec("INSERT INTO repsdb (re_code, re_mscd) VALUES (:p_code, :p_mscd)",
                    {{":p_code", code}, {":p_mscd", mscd}});
        }))
        return outcome(TWriteOutcome::Failed);
    return {};
}

// Only the client code can change; the rep code is the key that finds the row. Here the client is
// checked before the rep, the reverse of insertRep.
TWriteResult updateRep(const QString &codeText, const QString &mscdText)
{
    const QString code = codeText.trimmed(), mscd = mscdText.trimmed();
    if (TWriteResult r = repCheck(code, mscd); !r.done())
        return r;
    if (TWriteResult r = clientCheck(mscd); !r.done())
        return r;
    if (!repExists(code))
        return refused(QStringLiteral("[%1] 수정 할  Rep사코드가 없습니다. !").arg(code), "ac_rscd");
    if (!MediaRecord::runWriteAs(QStringLiteral("수정실패.\r\r"), [&](TWriteTx &tx) {
            tx.execExpect("UPDATE repsdb SET re_mscd = :p_mscd WHERE re_code = :p_code",
                    {{":p_mscd", mscd}, {":p_code", code}}, Db::msgNoRowToUpdate());
        }))
        return outcome(TWriteOutcome::Failed);
    return {};
}

// bm_yymm is compared as text, which for six-digit year-months is also the order of time: 201112
// sorts before 201201 and does not block. The use check precedes the question, so the user is not
// asked about a deletion that would be refused.
TWriteResult deleteRep(const QString &codeText, const TAsk &ask)
{
    const QString code = codeText.trimmed();
    // Older broadcast months were closed under other reps; only the current era blocks.
    if (Db::exists("SELECT 1 FROM me110t WHERE bm_rscd = :p_code AND bm_yymm >= '201201'", {{":p_code", code}}))
        return refused(QStringLiteral("Rep사 코드가 전파디비에서 사용되었습니다.삭제불가!!"));
    if (!ask(QStringLiteral("[%1] 이 Rep사 코드를 삭제 하시겠습니까?").arg(code)))
        return outcome(TWriteOutcome::Declined);
    if (!MediaRecord::runWriteAs(QStringLiteral("삭제실패.\r\r"), [&](TWriteTx &tx) {
            tx.execExpect("DELETE FROM repsdb WHERE re_code = :p_code", {{":p_code", code}}, Db::msgNoRowToDelete());
        }))
        return outcome(TWriteOutcome::Failed);
    return {};
}

} // namespace MediaCodes
