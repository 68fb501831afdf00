/*
 * Builds the request lines of a banner project from me530t, fills the billing and payment
 * documents with them, and sets or clears the request flags on the rows behind them. linesSql()
 * joins a billing half and a purchase half into grid lines, lines() runs it, and documentRows()
 * copies the result under the names of lineFields() for prepareDocument(). Row "00" holds the
 * billing and the higher numbers hold purchases, but a grid line shows the billing row under a
 * purchase number. selectKeys() and targetDtno() translate back from the grid number to the stored
 * one, and must stay in step with linesSql().
 */
#include "online/banner/BannerRequest.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/Report.h"

#include <QFileInfo>
#include <QSqlRecord>

using Banner::TResult;

namespace BannerRequest {

// The field names must match the aliases of the outer SELECT in linesSql(), since documentRows()
// finds the columns by them. The list is built once on the first call and shared by reference
// afterwards.
const QList<TField> &lineFields()
{
    static const QList<TField> f = {
        {"TKEY", "TKEY"},   {"ILNO", "ILNO"},       {"DTNO", "DTNO"},       {"YY", "년"},           {"MM", "월"},
        {"CGDT", "청구일"}, {"TMCD", "TMCD"},       {"BUNM", "부서명"},     {"CLCD", "CLCD"},       {"CGNM", "청구처명"},
        {"BRCD", "BRCD"},   {"BRNM", "브랜드명"},   {"SJNM", "소재명"},     {"JHMM", "집행월"},     {"MSCD", "MSCD"},
        {"MSNM", "매체사명"}, {"ADMT", "광고비"},   {"ADVT", "광부가세"},   {"ADTT", "광고비계"},   {"OJMT", "외주비"},
        {"OJVT", "외부가세"}, {"OJTT", "외주비계"}, {"YOUL", "YOUL"},       {"SUMT", "수수료"},     {"SUVT", "수부가세"},
        {"SUTT", "수수료계"}, {"JIMT", "지급액"},   {"CGST", "청구"},       {"JIST", "지급"},       {"JIDT", "지급일"},
        {"BKNM", "은행명"}, {"BKNO", "은행계좌"},   {"BKLM", "예금주"},     {"CGCD", "CGCD"},
    };
    return f;
}

namespace {

// A key list as bound parameters; an empty list matches nothing.
QString keyList(const QString &prefix, const QStringList &keys, TBinds *binds)
{
    // SQL does not accept an IN with no elements, so a condition that is false for each row takes
    // its place, and nothing is bound.
    if (keys.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList marks;
    // Each key gets a numbered name: prefix "b" with two keys gives :p_b0 and :p_b1. The prefix
    // keeps the billing and purchase lists apart, as both end up in one statement.
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = QStringLiteral(":p_%1%2").arg(prefix).arg(i);
        marks << name;
        binds->push_back({name, keys.at(i)});
    }
    // The concatenation binds tighter than IN, so the joined row key is compared as a whole. Keys
    // must therefore be built as in_ilno followed directly by in_dtno, as selectKeys() does.
    return QStringLiteral("a.in_ilno || a.in_dtno IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Leaves out rows already flagged for the mode at hand. The COALESCE matters: NULL <> '*' is not
// true in SQL, so without it rows whose flag was never set would vanish from the list. Mode None
// filters nothing.
QString flagFilter(const TLineQuery &q)
{
    if (q.includeDone)
        return {};
    if (q.mode == TMode::Billing)
        return QStringLiteral(" AND COALESCE(a.in_cgst, '') <> '*'");
    if (q.mode == TMode::Payment)
        return QStringLiteral(" AND COALESCE(a.in_jist, '') <> '*'");
    return {};
}

} // namespace

// Composes the two halves with UNION ALL and groups them by month, line and row number. The binds
// are appended in the order in which their placeholders appear in the text, so the caller must run
// the statement with the same list that was filled here.
QString linesSql(const TLineQuery &q, TBinds *binds)
{
    // The mode decides which half supplies the description. The other half sends a blank, and the
    // outer MAX then picks the text that is there, so a billing list shows the billing text and a
    // payment list the purchase text.
    const bool payment = q.mode == TMode::Payment;
    binds->push_back({QStringLiteral(":p_in_prno"), q.prno});
    const QString common = QStringLiteral(
        "a.in_prno AS prno, SUBSTRING(a.in_yymm FROM 1 FOR 4) AS yy, SUBSTRING(a.in_yymm FROM 5 FOR 2) AS mm, a.in_ilno AS ilno, ");
    // Both ends come from the same month, so a row of 202603 shows "03~03".
    const QString months = QStringLiteral("SUBSTRING(a.in_yymm FROM 5 FOR 2) || '~' || SUBSTRING(a.in_yymm FROM 5 FOR 2) AS jhmm, ");
    const QString flags = QStringLiteral("TRIM(CASE WHEN a.in_cgst = '*' THEN 'OK' ELSE '' END) AS cgst, "
                                         "TRIM(CASE WHEN a.in_jist = '*' THEN 'OK' ELSE '' END) AS jist, ");
    const QString blank = QStringLiteral("CAST('' AS VARCHAR(200))");
    QString billing = QStringLiteral("SELECT ") + common +
                      QStringLiteral("COALESCE((SELECT MIN(x.in_dtno) FROM me530t x WHERE x.in_prno = a.in_prno AND x.in_ilno = a.in_ilno "
                                     "AND x.in_dtno <> '00'), '01') AS dtno, a.in_cgdt AS cgdt, ") +
                      (payment ? blank : QStringLiteral("CAST(a.in_desc AS VARCHAR(200))")) + QStringLiteral(" AS sjnm, ") + months +
                      QStringLiteral("a.in_mscd AS mscd, CAST(0 AS DOUBLE PRECISION) AS youl, "
                                     "COALESCE(a.in_cgmt, 0) AS admt, COALESCE(a.in_cgvt, 0) AS advt, "
                                     "COALESCE(a.in_cgmt, 0) + COALESCE(a.in_cgvt, 0) AS adtt, "
                                     "CAST(0 AS DOUBLE PRECISION) AS ojmt, CAST(0 AS DOUBLE PRECISION) AS ojvt, CAST(0 AS DOUBLE PRECISION) AS ojtt, "
                                     "CAST(0 AS DOUBLE PRECISION) AS sumt, CAST(0 AS DOUBLE PRECISION) AS suvt, CAST(0 AS DOUBLE PRECISION) AS sutt, "
                                     "CAST(0 AS DOUBLE PRECISION) AS jimt, ") +
                      flags +
                      QStringLiteral("CAST('' AS VARCHAR(10)) AS jidt, CAST('' AS VARCHAR(50)) AS bknm, CAST('' AS VARCHAR(30)) AS bkno, "
                                     "CAST('' AS VARCHAR(50)) AS bklm, a.in_cgcd AS cgcd "
                                     "FROM me530t a WHERE a.in_prno = :p_in_prno AND ");
    // A selected search goes by the ticked keys alone: the flag filter is not applied, so ticked
    // lines appear even when they are already processed.
    billing += q.select ? keyList(QStringLiteral("b"), q.billingKeys, binds) : QStringLiteral("a.in_dtno = '00'") + flagFilter(q);

    // Columns match the billing half by position, not by name, so a column added to one half must
    // be added at the same place in the other. The amount to pay is the purchase total less the
    // commission total: 1,000,000 + 100,000 less 100,000 + 10,000 gives 990,000. Rows with no
    // purchase amount are left out.
    QString purchase = QStringLiteral("SELECT ") + common +
                       QStringLiteral("a.in_dtno, a.in_cgdt, ") +
                       (payment ? QStringLiteral("CAST(a.in_desc AS VARCHAR(200))") : blank) + QStringLiteral(", ") + months +
                       QStringLiteral("a.in_mscd, COALESCE(a.in_suul, 0), 0, 0, 0, "
                                      "COALESCE(a.in_wjmt, 0), COALESCE(a.in_wjvt, 0), COALESCE(a.in_wjmt, 0) + COALESCE(a.in_wjvt, 0), "
                                      "COALESCE(a.in_sumt, 0), COALESCE(a.in_suvt, 0), COALESCE(a.in_sumt, 0) + COALESCE(a.in_suvt, 0), "
                                      "(COALESCE(a.in_wjmt, 0) + COALESCE(a.in_wjvt, 0)) - (COALESCE(a.in_sumt, 0) + COALESCE(a.in_suvt, 0)), ") +
                       flags +
                       QStringLiteral("a.in_jidt, a.in_bknm, a.in_bkno, a.in_bklm, a.in_cgcd "
                                      "FROM me530t a WHERE a.in_prno = :p_in_prno2 AND COALESCE(a.in_wjmt, 0) <> 0 AND ");
    // The same project is bound a second time because the purchase half has a placeholder name of
    // its own.
    binds->push_back({QStringLiteral(":p_in_prno2"), q.prno});
    purchase += q.select ? keyList(QStringLiteral("j"), q.purchaseKeys, binds) : QStringLiteral("a.in_dtno <> '00'") + flagFilter(q);

    // SUM adds the amounts of the billing and purchase rows that share a group, while MAX picks
    // the filled text over a blank. A flag thus reads OK when at least one row of the group
    // carries it. A billing row and a purchase row merge only when their months are equal too,
    // since year and month are part of the grouping.
    return QStringLiteral(
               "SELECT MAX(u.ilno || u.dtno) AS TKEY, u.ilno AS ILNO, u.dtno AS DTNO, u.yy AS YY, u.mm AS MM, MAX(u.cgdt) AS CGDT, "
               "MAX(p.in_aetm) AS TMCD, MAX(t.pe_tmnm) AS BUNM, MAX(p.in_clcd) AS CLCD, MAX(c.ad_clnm) AS CGNM, MAX(p.in_brcd) AS BRCD, "
               "MAX(b.br_brnm) AS BRNM, MAX(u.sjnm) AS SJNM, MAX(u.jhmm) AS JHMM, MAX(u.mscd) AS MSCD, MAX(m.ad_clnm) AS MSNM, "
               "SUM(u.admt) AS ADMT, SUM(u.advt) AS ADVT, SUM(u.adtt) AS ADTT, SUM(u.ojmt) AS OJMT, SUM(u.ojvt) AS OJVT, "
               "SUM(u.ojtt) AS OJTT, MAX(u.youl) AS YOUL, SUM(u.sumt) AS SUMT, SUM(u.suvt) AS SUVT, SUM(u.sutt) AS SUTT, "
               "SUM(u.jimt) AS JIMT, MAX(u.cgst) AS CGST, MAX(u.jist) AS JIST, MAX(u.jidt) AS JIDT, MAX(u.bknm) AS BKNM, "
               "MAX(u.bkno) AS BKNO, MAX(u.bklm) AS BKLM, MAX(u.cgcd) AS CGCD FROM (") +
           billing + QStringLiteral(" UNION ALL ") + purchase +
           QStringLiteral(") u LEFT JOIN me510t p ON p.in_prno = u.prno "
                          "LEFT JOIN pe201t t ON t.pe_bncd = p.in_aebn AND t.pe_tmcd = p.in_aetm "
                          "LEFT JOIN client c ON c.ad_clcd = u.cgcd "
                          "LEFT JOIN brand b ON b.br_clcd = p.in_clcd AND b.br_brcd = p.in_brcd "
                          "LEFT JOIN client m ON m.ad_clcd = u.mscd "
                          "GROUP BY u.yy, u.mm, u.ilno, u.dtno ORDER BY u.yy, u.mm, u.ilno, u.dtno");
}

QSqlQuery lines(const TLineQuery &q)
{
    TBinds binds;
    const QString sql = linesSql(q, &binds);
    return Db::exec(sql, binds);
}

// Reads the query forward from where it stands, so it should be handed over unread: rows already
// fetched by the caller would be missing from the document.
TReportDataSet documentRows(QSqlQuery &q)
{
    QStringList names;
    QList<int> columns;
    const QSqlRecord rec = q.record();
    for (const TField &f : lineFields()) {
        names << f.korean;
        columns << rec.indexOf(f.field);
    }
    TReportDataSet data(names);
    while (Db::next(q)) {
        QVariantList row;
        // A column the query does not have becomes an empty value rather than being skipped, so
        // the values after it stay under their own names.
        for (int c : columns)
            row << (c >= 0 ? q.value(c) : QVariant());
        data.addRow(row);
    }
    return data;
}

void selectKeys(const QList<TLineKey> &ticked, QStringList *billingKeys, QStringList *purchaseKeys)
{
    billingKeys->clear();
    purchaseKeys->clear();
    for (const TLineKey &k : ticked) {
        if (k.cgcd.trimmed().isEmpty())
            *purchaseKeys << k.ilno + k.dtno;
        else
            *billingKeys << k.ilno + (k.dtno == QLatin1String("01") ? QStringLiteral("00") : k.dtno);
    }
}

// Billing flags live on the stored row "00", which the grid shows as "01", so a billing action
// turns 01 into 00. A payment action goes the other way and turns 00 into 01, keeping it off the
// billing row. Other numbers pass unchanged.
QString targetDtno(TAction action, const QString &dtno)
{
    const bool billing = action == TAction::BillingOk || action == TAction::BillingCancel;
    if (billing)
        return dtno == QLatin1String("01") ? QStringLiteral("00") : dtno;
    return dtno == QLatin1String("00") ? QStringLiteral("01") : dtno;
}

// The template has to be loaded before its memos and picture can be filled, and prepare() comes
// last because it builds the pages from what was set. A false return means that loading or
// preparing failed, with the report's own message in *error, which must not be null.
bool prepareDocument(TReport &rep, TMode mode, const QString &prno, const TDocumentInfo &info, TReportDataSet rows,
                     QString *error)
{
    const bool billing = mode == TMode::Billing;
    if (!rep.loadFromFile(TPaths::reportFile(billing ? QStringLiteral("ON263AFR") : QStringLiteral("ON263BFR")))) {
        *error = rep.lastError();
        return false;
    }
    // The project as stored under the printed number, whatever row the project grid is on.
    Banner::TProjectFilter f;
    f.prno = prno;
    QSqlQuery p = Banner::projectList(f, Banner::TProjectListKind::BillingCount);
    // A project that is not found does not stop the document: the lookup below then yields empty
    // text for its fields, and the rest is printed.
    const bool found = Db::next(p);
    auto col = [&](const char *name) { return found ? p.value(QString::fromLatin1(name)).toString() : QString(); };
    const std::pair<const char *, QString> memos[] = {
        {"FR_title", billing ? QStringLiteral("배너 청구 의뢰서") : QStringLiteral("배너 지출 결의서")},
        {"FR_prno", Banner::shownPrno(prno)},
        {"FR_clnm", col("CLNM")},
        {"FR_brnm", col("BRNM")},
        {"FR_desc", col("IN_DESC")},
        {"FR_aenm", col("AENM")},
        {"FR_maketmnm", col("TMNM")},
        {"FR_WJddnm", info.contactName},
        {"FR_WJtmnm", info.contactTeam},
        {"FR_WJphon", info.contactPhone},
        {"FR_WJmail", info.contactMail},
        {"FR_makenm", info.ownPerson},
        {"FR_bigo1", info.remark1},
        {"FR_bigo2", info.remark2},
    };
    for (const auto &[name, text] : memos)
        rep.setMemoText(QString::fromLatin1(name), text);
    const QString logo = PublicVar().LogoFile;
    // The logo is optional. It is replaced only when the template has the picture, a path is
    // configured and the file exists; otherwise the template's picture stays as it is.
    if (TPictureView *pic = rep.findPicture(QStringLiteral("FR_logo")); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("13"), 994, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(QStringLiteral("1C")) ? QStringLiteral("1C") : QStringLiteral("%%"),
                                    26.46, 0);
    // The rows were taken by value and are handed on by move, so they must not be used after this
    // line.
    rep.setDataSet(QStringLiteral("FRDSTR"), std::move(rows));
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

bool mayProcess() { return Banner::maySave(QStringLiteral("ON263F")); }

// The cheap checks come first, then the save right, and the question last, so the user is not
// asked about something that would be refused anyway. Nothing is written before the yes.
TResult process(const QString &prno, TAction action, bool linesOpen, const QList<TLineKey> &ticked, const Banner::TAsk &ask)
{
    if (action == TAction::None)
        return TResult::refused(QStringLiteral("처리하고자 하는것에 Check해 주세요."));
    // Nine characters are six for the month and three for the running number, as in 202603001.
    if (prno.size() != 9)
        return TResult::refused(QStringLiteral("Project No가 부족합니다."));
    if (!linesOpen)
        return TResult::refused(QStringLiteral("먼저 처리할 데이터를 조회 해 주세요."));
    if (ticked.isEmpty())
        return TResult::refused(QStringLiteral("처리 할 Data를 Check 해 주세요"));
    if (!mayProcess())
        return TResult::refused(QStringLiteral("처리 권한이 없습니다. [청구/지급의뢰서] 저장 권한이 있어야 합니다."));
    if (!ask(QStringLiteral("Check된 데이터 %1건을 처리 하시겠습니까 ?").arg(ticked.size())))
        return TResult::declined();
    const bool billing = action == TAction::BillingOk || action == TAction::BillingCancel;
    // The two Ok actions write "*", the mark that flagFilter() and the OK columns of linesSql()
    // look for.
    const QString value = (action == TAction::BillingOk || action == TAction::PaymentOk) ? QStringLiteral("*") : QStringLiteral("");
    // The two statements differ only in the flag column. Project, line and row number together
    // address the row, so the same text serves for each ticked line.
    const QString sql = billing ? QStringLiteral("UPDATE me530t SET in_cgst = :p_flag WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = :p_in_dtno")
                                : QStringLiteral("UPDATE me530t SET in_jist = :p_flag WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = :p_in_dtno");
    QStringList missing;
    int changed = 0;
    QString error;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            try {
                for (const TLineKey &k : ticked) {
                    const QString dtno = targetDtno(action, k.dtno);
                    const int n = tx.execCount(sql, {{":p_flag", value}, {":p_in_prno", prno}, {":p_in_ilno", k.ilno}, {":p_in_dtno", dtno}});
                    // A line without a target row is not an error: it is noted and the loop goes
                    // on, so the other lines are still written. A database error, in contrast,
                    // undoes them all.
                    if (n == 0)
                        missing << k.ilno + QLatin1Char('-') + dtno;
                    changed += n;
                }
            } catch (const TDbError &e) {
                // The text is kept for the dialog, and the rethrow makes runWrite report failure.
                error = e.message;
                throw;
            }
        },
        false);
    if (!ok) {
        TfrmRs::Error(QStringLiteral("실패.\r\n\r\n") + error);
        return TResult::failed();
    }
    // This comes after the commit, so it names lines that were passed over while the others have
    // already been changed. With three ticked and one missing, two are written and the user sees
    // both this message and the success message.
    if (!missing.isEmpty())
        TfrmRs::Info(QStringLiteral("처리할 행이 없는 데이터입니다. [") + missing.join(QStringLiteral(", ")) + QLatin1Char(']'));
    // When no row was touched the user has just been told which rows are missing, so the result is
    // failed without a second dialog.
    if (changed == 0)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

} // namespace BannerRequest
