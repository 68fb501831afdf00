/*
 * Lists, stores and prints the money handed out ahead of a job's costs, kept in tr160t as rows
 * with ga_kubn '2'. Both lists are returned as SQL text for the caller to run with its binds.
 * Writes go through the caller's transaction: Insert derives the number from the rows stored for
 * the job, while Update and Delete find the row by job, number and the fixed item '0000' and line
 * '00'. Delete does not look for settlement lines, so WithSettlementLines has to be asked first.
 * The statement runs its own query and fills the TR160FR template.
 */
#include "production/settlement/ProvisionalPayment.h"

#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "master/StaffCommon.h"
#include "production/LineEditorBase.h"
#include "core/report/ReportLogo.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace Provisional {

namespace {
// Cuts a ten-character job number into groups of 1, 4, 2 and 3: 'A202403015' becomes
// 'A-2024-03-015'. One arg call puts the column into all four places of %1.
const QString kJobNo = QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1) || '-' || SUBSTRING(%1 FROM 2 FOR 4) || '-' || "
                                      "SUBSTRING(%1 FROM 6 FOR 2) || '-' || SUBSTRING(%1 FROM 8 FOR 3)");
// The settled sum of a payment: its lines' amounts before tax.
const QString kSettled = QStringLiteral("(SELECT SUM(COALESCE(s.ga_jsmt, 0)) FROM tr160t s WHERE s.ga_krno = h.ga_krno "
                                        "AND s.ga_revn = h.ga_revn AND s.ga_kubn = '1')");
} // namespace

// Grouping is by ga_krno alone, so joined names and the job's own amounts are wrapped in MAX; they
// repeat on each payment row and SUM would multiply them. CLMT and CNT do add up the payments,
// which holds as long as no join finds two partners for a row. One payment with '*' is enough for
// '정산': marks '*' and '' give '정산', '' alone gives '미정산', and NULL alone gives an empty text.
QString JobsSql(const QString &prefix7, TBinds *binds)
{
    // tr160t is "a" so that the period condition of the job boxes applies to it.
    return QStringLiteral("SELECT ") + kJobNo.arg(QStringLiteral("a.ga_krno")) +
           QStringLiteral(" AS JOBNO, MAX(c.ad_clnm) AS CLNM, MAX(b.br_brnm) AS BRNM, MAX(g.ga_sjnm) AS SJNM, MAX(g.ga_desc) AS DESCR, "
                          "MAX(p.pe_name) AS AENM, MAX(q.pe_name) AS CRNM, MAX(o.cd_cdnm) AS JJNM, MAX(e.cd_cdnm) AS JSNM, "
                          "MAX(j.cd_des1) AS JBNM, MAX(CASE WHEN UPPER(g.ga_szcd) = 'QQQ' THEN g.ga_sznm ELSE z.cd_des2 END) AS SZNM, "
                          "MAX(COALESCE(g.ga_cgmt, 0)) AS CGMT, MAX(COALESCE(g.ga_wjmt, 0)) AS WJMT, MAX(a.ga_cldt) AS CLDT, "
                          "SUM(COALESCE(a.ga_clmt, 0)) AS CLMT, COUNT(*) AS CNT, "
                          "TRIM(CASE WHEN MAX(CASE WHEN a.ga_chek = '*' THEN 1 ELSE 0 END) = 1 THEN '정산' "
                          "WHEN MAX(CASE WHEN a.ga_chek IS NOT NULL AND a.ga_chek <> '*' THEN 1 ELSE 0 END) = 1 THEN '미정산' "
                          "ELSE '' END) AS GUBN "
                          "FROM tr160t a LEFT JOIN tr110t g ON g.ga_krno = a.ga_krno LEFT JOIN client c ON c.ad_clcd = g.ga_clcd "
                          "LEFT JOIN brand b ON b.br_clcd = g.ga_clcd AND b.br_brcd = g.ga_brcd "
                          "LEFT JOIN pe101t p ON p.pe_sabn = g.ga_aesb LEFT JOIN pe101t q ON q.pe_sabn = g.ga_crsb "
                          "LEFT JOIN tr051t o ON o.cd_code = g.ga_jjak LEFT JOIN tr052t e ON e.cd_kubn = g.ga_jjak AND e.cd_code = g.ga_jskb "
                          "LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = g.ga_jbcd "
                          "LEFT JOIN tr010t z ON z.cd_iden = '2' AND z.cd_code = g.ga_szcd "
                          "WHERE a.ga_kubn = '2' AND a.ga_krno <> '' AND ") +
           LineEditor::monthCondition(prefix7, binds) + QStringLiteral(" GROUP BY a.ga_krno ORDER BY a.ga_krno DESC");
}

// The field names are the aliases of JobsSql, so an alias changed there has to change here too.
QList<TGridColumn> JobGridColumns()
{
    auto money = [](const char *field, const QString &caption) {
        TGridColumn c = TGridColumn::number(QString::fromLatin1(field), caption, QStringLiteral(",##0"));
        c.footer = TGridSummary::Sum;
        c.footerFormat = QStringLiteral(",###");
        return c;
    };
    auto text = [](const char *field, const QString &caption, int width) { return TGridColumn::text(QString::fromLatin1(field), caption, width); };
    return {text("JOBNO", QStringLiteral("JOB NO"), 100), text("CLNM", QStringLiteral("광고주"), 110), text("BRNM", QStringLiteral("브랜드"), 90),
            text("SJNM", QStringLiteral("소재명"), 110), text("DESCR", QStringLiteral("건명"), 150), text("AENM", QStringLiteral("기획담당"), 70),
            text("CRNM", QStringLiteral("제작담당"), 70), text("JJNM", QStringLiteral("수주구분"), 70), text("JSNM", QStringLiteral("실행구분"), 70),
            text("JBNM", QStringLiteral("종  별"), 70), text("SZNM", QStringLiteral("규격명"), 70), money("CGMT", QStringLiteral("청구금액")),
            money("WJMT", QStringLiteral("정산금액")), text("CLDT", QStringLiteral("가지급일"), 80), money("CLMT", QStringLiteral("가지급액")),
            TGridColumn::number(QStringLiteral("CNT"), QStringLiteral("Count"), QStringLiteral("#,##0"), 44), text("GUBN", QStringLiteral("구분"), 50)};
}

// kSettled refers to the payment as h, so the outer tr160t row must keep that alias. For a payment
// without lines SUM yields NULL, and JSMT stays NULL here, whereas StatementRows turns it into 0.
QString PaymentsSql()
{
    return QStringLiteral("SELECT ") + kJobNo.arg(QStringLiteral("h.ga_krno")) +
           QStringLiteral(" AS JOBNO, h.ga_revn AS REVN, h.ga_gnnm AS GNNM, h.ga_clcd AS CODE, p.pe_name AS GANM, h.ga_cldt AS CLDT, "
                          "COALESCE(h.ga_clmt, 0) AS CLMT, ") +
           kSettled +
           QStringLiteral(" AS JSMT FROM tr160t h LEFT JOIN pe101t p ON p.pe_sabn = h.ga_clcd "
                          "WHERE h.ga_krno = :p_ga_krno AND h.ga_kubn = '2' ORDER BY h.ga_krno, h.ga_revn");
}

// Settlement lines repeat their payment's number, hence DISTINCT. Without a filter on ga_kubn, a
// number still held by lines whose payment row is gone is not given out again. Gaps are not
// filled: '01' and '04' lead to '05', and a job without rows starts at '01'.
QString NextNumber(TWriteTx &tx, const QString &krno)
{
    // The numbers are read as they are and compared as integers in code, so that no stored
    // text is ever cast in SQL.
    QSqlQuery q = tx.exec(QStringLiteral("SELECT DISTINCT ga_revn FROM tr160t WHERE ga_krno = :p_ga_krno"), {{":p_ga_krno", krno}});
    // Text that is not a number becomes 0 in toInt and so cannot raise the maximum.
    int high = 0;
    while (Db::next(q))
        high = std::max(high, q.value(0).toString().trimmed().toInt());
    // Two digits keep the text order of ga_revn equal to the numeric one. After '99' the result is
    // '100', too wide for the check below.
    const QString no = QStringLiteral("%1").arg(high + 1, 2, 10, QLatin1Char('0'));
    LineEditor::checkNumberWidth(no, 2, QStringLiteral("가지급"));
    return no;
}

// Overwrites p.revn, so the caller's object holds the new number afterwards. ga_chek is not
// written here; it becomes '*' when ProvisionalSettle::InsertLine enters a line under this number.
void Insert(TWriteTx &tx, TProvisionalPayment &p)
{
    p.revn = NextNumber(tx, p.krno);
    tx.exec(QStringLiteral("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_gnnm, ga_kubn, ga_clcd, ga_cldt, ga_clmt, ga_sabn) "
                           "VALUES (:p_ga_krno, :p_ga_revn, '0000', '00', :p_ga_gnnm, '2', :p_ga_clcd, :p_ga_cldt, :p_ga_clmt, :p_ga_sabn)"),
            {{":p_ga_krno", p.krno},
             {":p_ga_revn", p.revn},
             {":p_ga_gnnm", p.gnnm},
             {":p_ga_clcd", p.clcd},
             {":p_ga_cldt", p.cldt},
             {":p_ga_clmt", p.clmt},
             {":p_ga_sabn", p.sabn}});
}

// Job and number are the key and cannot be changed here. ga_chek is left alone, so an edit does
// not touch the settled mark.
void Update(TWriteTx &tx, const TProvisionalPayment &p)
{
    const int n = tx.execCount(QStringLiteral("UPDATE tr160t SET ga_gnnm = :p_ga_gnnm, ga_kubn = '2', ga_clcd = :p_ga_clcd, "
                                              "ga_cldt = :p_ga_cldt, ga_clmt = :p_ga_clmt, ga_sabn = :p_ga_sabn WHERE ga_krno = :p_ga_krno "
                                              "AND ga_revn = :p_ga_revn AND ga_hmcd = '0000' AND ga_hmno = '00'"),
                               {{":p_ga_krno", p.krno},
                                {":p_ga_revn", p.revn},
                                {":p_ga_gnnm", p.gnnm},
                                {":p_ga_clcd", p.clcd},
                                {":p_ga_cldt", p.cldt},
                                {":p_ga_clmt", p.clmt},
                                {":p_ga_sabn", p.sabn}});
    // No match means the payment row no longer exists; without the refusal the edit would be lost
    // silently.
    if (n == 0)
        throw TStaffRefusal(staffNoRowUpdated());
}

QStringList WithSettlementLines(const QString &krno, const QStringList &revns)
{
    QStringList out;
    for (const QString &r : revns)
        if (Db::exists(QStringLiteral("SELECT 1 FROM tr160t WHERE ga_krno = :p_ga_krno AND ga_revn = :p_ga_revn AND ga_kubn = '1'"),
                       {{":p_ga_krno", krno}, {":p_ga_revn", r}}))
            out << r;
    return out;
}

// Removes the payment rows alone: settlement lines stored under their own item and line stay, and
// so do their tr140t rows. A number without a row is passed over without an error.
void Delete(TWriteTx &tx, const QString &krno, const QStringList &revns)
{
    for (const QString &r : revns)
        tx.exec(QStringLiteral("DELETE FROM tr160t WHERE ga_krno = :p_ga_krno AND ga_revn = :p_ga_revn AND ga_hmcd = '0000' AND ga_hmno = '00'"),
                {{":p_ga_krno", krno}, {":p_ga_revn", r}});
}

// Here p is the person in charge of the job (ga_aesb) and e the receiver of the money (ga_clcd),
// whereas in PaymentsSql p is the receiver. An empty cldt takes in the payments of all dates.
TReportDataSet StatementRows(const QString &krno, const QString &cldt)
{
    TBinds binds = {{":p_ga_krno", krno}};
    QString sql = QStringLiteral("SELECT ") + kJobNo.arg(QStringLiteral("h.ga_krno")) +
                  QStringLiteral(" AS JOBNO, h.ga_revn AS REVN, c.ad_clnm AS CLNM, b.br_brnm AS BRNM, g.ga_desc AS DESCR, "
                                 "p.pe_name AS AENM, h.ga_cldt AS CLDT, CAST(COALESCE(h.ga_clmt, 0) AS BIGINT) AS CLMT, h.ga_gnnm AS GNNM, "
                                 "e.pe_name AS GANM, CAST(COALESCE(") +
                  kSettled +
                  QStringLiteral(", 0) AS BIGINT) AS JSMT FROM tr160t h LEFT JOIN tr110t g ON g.ga_krno = h.ga_krno "
                                 "LEFT JOIN client c ON c.ad_clcd = g.ga_clcd LEFT JOIN brand b ON b.br_clcd = g.ga_clcd AND b.br_brcd = g.ga_brcd "
                                 "LEFT JOIN pe101t p ON p.pe_sabn = g.ga_aesb LEFT JOIN pe101t e ON e.pe_sabn = h.ga_clcd "
                                 "WHERE h.ga_krno = :p_ga_krno AND h.ga_kubn = '2'");
    if (!cldt.isEmpty()) {
        sql += QStringLiteral(" AND h.ga_cldt = :p_ga_cldt");
        binds.push_back({QStringLiteral(":p_ga_cldt"), cldt});
    }
    sql += QStringLiteral(" ORDER BY h.ga_revn");
    QSqlQuery q = Db::exec(sql, binds);
    // The new names replace the query's by position, eleven for eleven, so a column moved in the
    // SELECT must move in this list too.
    TReportDataSet d = TReportDataSet::fromQuery(q);
    // The statement names its fields as the document does.
    d.fields = {QStringLiteral("JOBNO"), QStringLiteral("No"),     QStringLiteral("광고주"), QStringLiteral("브랜드"),
                QStringLiteral("건명"),  QStringLiteral("담당자"), QStringLiteral("가지급일"), QStringLiteral("CLMT"),
                QStringLiteral("내용"),  QStringLiteral("지급처"), QStringLiteral("정산금액")};
    return d;
}

// Returns false before the database is read if the template cannot be loaded. Data, memo texts,
// approval boxes and logo have to be set before prepare, which builds the pages from them.
bool PrepareStatement(TReport &rep, const QString &krno, const QString &cldt)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR160FR"))))
        return false;
    rep.setDataSet(QStringLiteral("FRDSTR"), StatementRows(krno, cldt));
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("가지급금 지급명세서"));
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("05"), 994, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(QStringLiteral("0E")) ? QStringLiteral("0E") : QStringLiteral("%%"), 26.46,
                                    0);
    rep.setMemoText(QStringLiteral("FR_gajidt"), cldt.isEmpty() ? QStringLiteral(" ") : QStringLiteral("가지급일: ") + cldt);
    ReportLogo::fill(rep);
    return rep.prepare();
}

} // namespace Provisional
