/*
 * Checks and writes the expected outsourcing lines of a production job and fills the job's printed
 * sheet. CheckLine writes nothing itself and RunLine does not repeat its checks, so a caller runs
 * them in that order with the same action, job and line. Lines reads the stored rows back with
 * their total, and Prepare hands that result to the report when the layout with lines is wanted.
 * Header collects the job's names in one query, and Prepare copies them into the template's text
 * objects. Nothing is kept between calls: the job number is passed in each time.
 */
#include "production/jobs/JobSheet.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Text.h"
#include "core/report/Report.h"
#include "production/PrintCommon.h"

#include <QFileInfo>

namespace {

// Binds the three columns that identify one line. The delete uses this list as it stands while
// insert and update append their values to it, so a bind added here must also be named in the
// DELETE statement.
TBinds outsourcingKeyBinds(const QString &krno, const TOutsourcingLine &l)
{
    return {{":p_ga_krno", krno}, {":p_ga_hmcd", l.hmcd}, {":p_ga_hmno", l.hmno}};
}
} // namespace

namespace JobSheet {

// The total row comes from the second SELECT, where rdb$database supplies exactly one row. Its job
// value sorts after real job numbers, whose first letter is followed by digits, so ORDER BY 1, 2,
// 3 keeps it last. COALESCE makes the sum 0 for a job without lines, which therefore still returns
// the total row. The outer joins keep a line listed when its item or vendor code has no match.
QSqlQuery Lines(const QString &krno)
{
    return Db::exec(
        QStringLiteral("SELECT a.ga_krno AS KRNO, a.ga_hmcd AS HMCD, a.ga_hmno AS HMNO, t.cd_des2 AS HMNM, a.ga_wjcd AS WJCD, "
                       "c.ad_clnm AS WJNM, a.ga_amnt AS AMNT, a.ga_name AS NAME_, a.ga_desc AS DESCR FROM tr1101t a "
                       "LEFT OUTER JOIN tr010t t ON t.cd_iden = '3' AND t.cd_code = a.ga_hmcd "
                       "LEFT OUTER JOIN client c ON c.ad_clcd = a.ga_wjcd WHERE a.ga_krno = :p_ga_krno "
                       "UNION ALL SELECT CAST('zzzzzzzzzz' AS VARCHAR(10)), CAST('' AS VARCHAR(4)), CAST('' AS VARCHAR(3)), "
                       "CAST('' AS VARCHAR(100)), CAST('' AS VARCHAR(5)), CAST(:p_total AS VARCHAR(100)), "
                       "(SELECT COALESCE(SUM(ga_amnt), 0) FROM tr1101t WHERE ga_krno = :p_ga_krno), CAST('' AS VARCHAR(20)), "
                       "CAST('' AS VARCHAR(50)) FROM rdb$database ORDER BY 1, 2, 3"),
        {{":p_ga_krno", krno}, {":p_total", S("[ 합      계 ]")}});
}

TStaffOutcome CheckLine(TLineAction action, const QString &krno, const TOutsourcingLine &line)
{
    // A delete needs just the item code and number that pick the row. Item, vendor and job are not
    // looked up, so a line whose vendor is no longer on file can still be removed.
    if (action == TLineAction::Delete) {
        if (line.hmcd.trimmed().isEmpty())
            return TStaffOutcome::refused(S("항목 Code값이 있어야 합니다. Grid에서 선택 해 주세요 "), QStringLiteral("hmcd"));
        if (line.hmno.trimmed().isEmpty())
            return TStaffOutcome::refused(S("항목 Code 일련번호가 있어야 합니다. Grid에서 선택 해 주세요 "), QStringLiteral("hmno"));
        return TStaffOutcome::done({});
    }
    // Insert and update share the checks from here on. The line number is not asked for, because
    // an insert receives it only in RunLine.
    if (line.hmcd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("항목 Code값이 있어야 합니다. "), QStringLiteral("hmcd"));
    // Looked up after the empty test, so that an empty box gets its own message instead of an
    // unknown code shown as "[]".
    if (!Db::exists(QStringLiteral("SELECT 1 FROM tr010t WHERE cd_iden = '3' AND cd_code = :p_cd_code"), {{":p_cd_code", line.hmcd}}))
        return TStaffOutcome::refused(S("[") + line.hmcd + S("] 해당 항목 Code값이 DataBase에 없습니다. "), QStringLiteral("hmcd"));
    if (line.wjcd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("거래처가 코드가 있어야 합니다."), QStringLiteral("wjcd"));
    if (!Db::exists(QStringLiteral("SELECT 1 FROM client WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", line.wjcd}}))
        return TStaffOutcome::refused(S("[") + line.wjcd + S("] 해당 거래처가 DataBase에 등록되지 않았습니다."), QStringLiteral("wjcd"));
    // The job is checked last, and its refusal names no field because the job number is not part
    // of the line.
    if (!TTraffic::Get_Job_Exist_check(krno))
        return TStaffOutcome::refused(S("[") + krno.mid(0, 1) + QLatin1Char('-') + krno.mid(1, 4) + QLatin1Char('-') + krno.mid(5, 2) +
                                      QLatin1Char('-') + krno.mid(7, 3) + S("]\r\n\r해당 Job No가 DataBase에 등록되지 않았습니다."));
    return TStaffOutcome::done({});
}

TStaffOutcome RunLine(TLineAction action, const QString &krno, TOutsourcingLine *line)
{
    const char *prefix = action == TLineAction::Insert ? "입력실패." : action == TLineAction::Update ? "수정실패." : "삭제실패.";
    // Only an insert has a success text; update and delete pass an empty one.
    const QString done = action == TLineAction::Insert ? S("입력 되었습니다.") : QString();
    return staffWrite(
        [&](TWriteTx &tx) {
            if (action == TLineAction::Insert) {
                // The number must be set before the binds are built, since outsourcingKeyBinds
                // reads it from the line. It is written into the caller's object, which is how the
                // caller learns it.
                line->hmno = TTraffic::Set_hmno_Create(krno, QStringLiteral("TR1101T"), line->hmcd, QStringLiteral("GA_"));
                TBinds b = outsourcingKeyBinds(krno, *line);
                b.insert(b.end(), {{":p_ga_wjcd", line->wjcd}, {":p_ga_amnt", line->amnt}, {":p_ga_desc", line->desc}, {":p_ga_name", line->name}});
                tx.exec(QStringLiteral("INSERT INTO tr1101t (ga_krno, ga_hmcd, ga_hmno, ga_wjcd, ga_amnt, ga_desc, ga_name) VALUES "
                                       "(:p_ga_krno, :p_ga_hmcd, :p_ga_hmno, :p_ga_wjcd, :p_ga_amnt, :p_ga_desc, :p_ga_name)"),
                        b);
                return;
            }
            // An UPDATE or DELETE that matches no row is not a database error, so the count is
            // kept and the throw below turns it into a failure.
            int n = 0;
            if (action == TLineAction::Update) {
                TBinds b = outsourcingKeyBinds(krno, *line);
                b.insert(b.end(), {{":p_ga_wjcd", line->wjcd}, {":p_ga_amnt", line->amnt}, {":p_ga_desc", line->desc}, {":p_ga_name", line->name}});
                n = tx.execCount(QStringLiteral("UPDATE tr1101t SET ga_wjcd = :p_ga_wjcd, ga_amnt = :p_ga_amnt, ga_desc = :p_ga_desc, "
                                                "ga_name = :p_ga_name WHERE ga_krno = :p_ga_krno AND ga_hmcd = :p_ga_hmcd AND ga_hmno = :p_ga_hmno"),
                                 b);
            } else {
                n = tx.execCount(QStringLiteral("DELETE FROM tr1101t WHERE ga_krno = :p_ga_krno AND ga_hmcd = :p_ga_hmcd AND ga_hmno = :p_ga_hmno"),
                                 outsourcingKeyBinds(krno, *line));
            }
            // A line that another user removed meanwhile: nothing was changed.
            if (n != 1)
                throw TDbError(staffNoRowUpdated());
        },
        done, S(prefix));
}

THeader Header(const QString &krno)
{
    THeader h;
    // Outer joins keep the job's row even when a code has no match; that name is then just empty.
    // TR010T holds several code lists, told apart by cd_iden. The size code QQQ stands for a typed
    // size, so its text comes from the job row instead of the list.
    QSqlQuery q = Db::exec(
        QStringLiteral("SELECT a.ga_krno, c.ad_clnm, b.br_brnm, a.ga_desc, j.cd_des1, pa.pe_name, "
                       "CASE WHEN UPPER(COALESCE(a.ga_szcd, '')) = 'QQQ' THEN a.ga_sznm ELSE s.cd_des1 END, a.ga_date, a.ga_time, "
                       "o.cd_cdnm, e.cd_cdnm, a.ga_ordt, a.ga_oadt, ta.pe_tmnm, pc.pe_name, tc.pe_tmnm, pp.pe_name, tp.cd_cdnm "
                       "FROM tr110t a LEFT OUTER JOIN client c ON c.ad_clcd = a.ga_clcd "
                       "LEFT OUTER JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
                       "LEFT OUTER JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = a.ga_jbcd "
                       "LEFT OUTER JOIN tr010t s ON s.cd_iden = '2' AND s.cd_code = a.ga_szcd "
                       "LEFT OUTER JOIN pe101t pa ON pa.pe_sabn = a.ga_aesb LEFT OUTER JOIN pe101t pc ON pc.pe_sabn = a.ga_crsb "
                       "LEFT OUTER JOIN pe101t pp ON pp.pe_sabn = a.ga_pdsb "
                       "LEFT OUTER JOIN pe201t ta ON ta.pe_bncd = a.ga_aebn AND ta.pe_tmcd = a.ga_aetm "
                       "LEFT OUTER JOIN pe201t tc ON tc.pe_bncd = a.ga_crbn AND tc.pe_tmcd = a.ga_crtm "
                       "LEFT OUTER JOIN tr051t o ON o.cd_code = a.ga_jjak "
                       "LEFT OUTER JOIN tr052t e ON e.cd_kubn = a.ga_jjak AND e.cd_code = a.ga_jskb "
                       "LEFT OUTER JOIN tr050t tp ON tp.cd_code = SUBSTRING(a.ga_krno FROM 1 FOR 1) "
                       "WHERE a.ga_krno = :p_ga_krno"),
        {{":p_ga_krno", krno}});
    // Set before the row test, so a job that is not found still returns its hyphenated number,
    // with found false and the other fields empty.
    h.jobno = TTraffic::Get_Job_Hyphen_add(krno);
    if (!Db::next(q))
        return h;
    // Fields are read by position: the indexes below follow the order of the SELECT list, where 0
    // is the job number. A column inserted in the middle shifts every later one.
    auto v = [&](int i) { return q.value(i).toString(); };
    h.found = true;
    h.clnm = v(1);
    h.brnm = v(2);
    h.desc = v(3);
    h.jong = v(4);
    h.aenm = v(5);
    h.sznm = v(6);
    h.ipdt = v(7) + QLatin1Char(' ') + v(8);
    h.sjku = v(9);
    h.slku = v(10);
    h.ordt = v(11);
    h.oadt = v(12);
    h.aetm = v(13);
    h.crnm = v(14);
    h.crtm = v(15);
    h.pdnm = v(16);
    h.tpnm = v(17);
    return h;
}

bool Prepare(TReport &rep, const QString &krno, bool withLines, const QString &notes, const QString &subtitle, QString *error)
{
    const THeader h = Header(krno);
    // The template is loaded before anything is filled in, because the data set and the texts
    // belong to objects in it.
    if (!rep.loadFromFile(TPaths::reportFile(withLines ? QStringLiteral("TR110BFR") : QStringLiteral("TR110AFR")))) {
        if (error)
            *error = rep.lastError();
        return false;
    }
    if (withLines) {
        QSqlQuery q = Lines(krno);
        rep.setDataSet(QStringLiteral("FRDSTR"), q);
    }
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("07"), 665.39, 0);
    // The left approval block uses key 0G when Get_sub_gulje accepts it and %% otherwise; the
    // right block has a fixed key.
    if (TPublicFUNC::Get_sub_gulje(QStringLiteral("0G")))
        TPublicFUNC::Set_FRFm_ApprovalL(rep, QStringLiteral("0G"), 26.46, 0);
    else
        TPublicFUNC::Set_FRFm_ApprovalL(rep, QStringLiteral("%%"), 26.46, 0);
    // Object names in the template paired with their texts. The job number is cut by position
    // 1-4-2-3, so A202403001 prints as A-2024-03-001. For a job that is not found the header texts
    // are empty and print as blanks.
    const std::pair<const char *, QString> memos[] = {
        {"FR_title", S("제작(") + TTraffic::Get_tpcd_Value(krno.left(1)) + S(") 의뢰서")},
        {"FR_Mpd", S("카피담당")},
        {"FR_jobno", krno.mid(0, 1) + QLatin1Char('-') + krno.mid(1, 4) + QLatin1Char('-') + krno.mid(5, 2) + QLatin1Char('-') + krno.mid(7, 3)},
        {"FR_ipdt", h.found ? h.ipdt : QString()},
        {"FR_clnm", h.clnm}, {"FR_brnm", h.brnm}, {"FR_desc", h.desc}, {"FR_slku", h.slku}, {"FR_sjku", h.sjku},
        {"FR_jong", h.jong}, {"FR_sznm", h.sznm}, {"FR_ordt", h.ordt}, {"FR_oadt", h.oadt}, {"FR_aetm", h.aetm},
        {"FR_crtm", h.crtm}, {"FR_aenm", h.aenm}, {"FR_crnm", h.crnm}, {"FR_pdnm", h.pdnm}, {"FR_memo", notes},
        {"FR_titleSub", subtitle},
    };
    for (const auto &[name, text] : memos)
        rep.setMemoText(QString::fromLatin1(name), text);
    // A report job has its report date where others have their schedule, and no PD.
    if (krno.left(1) == QLatin1String("R")) {
        // Must follow the loop, because it overwrites the FR_Mpd and FR_memo texts set there. In
        // the layout without lines, the typed notes of such a job are therefore not printed.
        rep.setMemoText(QStringLiteral("FR_Mjydt"), S("보고완료"));
        rep.setMemoText(QStringLiteral("FR_Mpd"), QString());
        if (!withLines)
            rep.setMemoText(QStringLiteral("FR_memo"), QString());
    }
    ProductionPrint::LoadLogo(rep);
    return ProductionPrint::Prepare(rep, error);
}

} // namespace JobSheet
