/*
 * Deletes contracts, switches the ended mark bs_adok and prepares the contract printout. A
 * deletion applies the same refusal rules before the question and again inside the transaction,
 * and both writes go through busWrite(). The printout takes its head from a panel that the caller
 * has loaded, while printRows() reads the billing lines from the database.
 */
#include "bus/BusContractCommands.h"

#include "bus/BusContract.h"
#include "bus/BusPrint.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Text.h"
#include "core/report/Report.h"

#include <QSqlQuery>

namespace {

// The three names must match the placeholders in kContractKeyWhere, since the two are used
// together. SetAdEnded() adds its own bind to this list.
TBinds contractKeyBinds(const TBusKey &k)
{
    return {{QStringLiteral(":p_bs_year"), k.year}, {QStringLiteral(":p_bs_mnth"), k.mnth}, {QStringLiteral(":p_bs_ilno"), k.ilno}};
}
// Starts with a space because it is glued directly to a statement. It fits both bs110t and bs120t,
// which share the names of the three key columns.
const char *kContractKeyWhere = " WHERE bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth AND bs_ilno = :p_bs_ilno";
} // namespace

namespace BusContract {

// Postings hold the whole contract key as one text in bs_ctno, hence key.text() in place of the
// three parts. One matching row settles the answer, so the query stops at the first.
bool IsContractUnposted(const TBusKey &key)
{
    return !Db::exists(QStringLiteral("SELECT FIRST 1 1 FROM bs210t WHERE bs_ctno = :p_bs_ctno"),
                       {{QStringLiteral(":p_bs_ctno"), key.text()}});
}

// Why a ticked contract may not be deleted, empty when it may. Asked before the question and
// again inside the delete, so a confirmation, billing or posting saved in between stops it.
static QString deleteRefusal(const TBusTickedContract &t)
{
    // Several contracts can be ticked, so each reason starts with the serial of the one that
    // stopped the deletion, such as "[012]".
    const QString serial = QLatin1Char('[') + t.key.ilno + QLatin1Char(']');
    // The order of the tests decides the reason shown: a contract that is both billed and
    // confirmed is reported as billed.
    if (t.billings != 0)
        return serial + S(" 해당 번호에는 청구된 내용이 있습니다. 삭제 불가");
    if (TBusLoad::Get_BSDeci_stat(QStringLiteral("CTNO"), t.key.year, t.key.mnth, t.key.ilno))
        return serial + S(" 해당 번호는 확정(계약)된 데이터 입니다. 삭제 불가");
    if (TBusLoad::Get_BSDeci_stat(QStringLiteral("CGNO"), t.key.year, t.key.mnth, t.key.ilno))
        return serial + S(" 해당 번호는 청구확정된 데이터 입니다. 삭제 불가");
    if (!IsContractUnposted(t.key))
        return serial + S(" 해당 번호는 게첨된 내용이 있습니다. 삭제 불가");
    return {};
}

TBusOutcome remove(const QList<TBusTickedContract> &ticked, const TBusAsk &ask)
{
    if (ticked.isEmpty())
        return TBusOutcome::refused(S("삭제할 Data를 Check 해 주세요"));
    // Tested before the question, so the user is not asked to agree to a deletion that is already
    // known to be refused. An empty reason means the contract may go.
    for (const TBusTickedContract &t : ticked)
        if (const QString why = deleteRefusal(t); !why.isEmpty())
            return TBusOutcome::refused(why);
    if (!ask(S("Check된 데이터 ") + QString::number(ticked.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TBusOutcome::declined();
    return busWrite(
        [&](TWriteTx &tx) {
            for (const TBusTickedContract &t : ticked) {
                // Read through the delete's own transaction.
                if (const QString why = deleteRefusal(t); !why.isEmpty())
                    throw TBusRefusal(why);
                // The message covers a key that no longer matches a row, for instance when another
                // user has deleted the contract first. As the loop shares one transaction, a
                // failure at the third contract also takes back the first two.
                tx.execExpect(QStringLiteral("DELETE FROM bs110t") + QLatin1String(kContractKeyWhere), contractKeyBinds(t.key),
                              Db::msgNoRowToDelete());
            }
        },
        S("삭제 되었습니다."));
}

TBusOutcome SetAdEnded(const TBusKey &key, bool ended)
{
    TBinds b = contractKeyBinds(key);
    // search() shows a contract as ended only for "*", so taking the mark back means writing
    // something else.
    b.push_back({QStringLiteral(":p_bs_adok"), ended ? QStringLiteral("*") : QString(QLatin1String(""))});
    return busWrite(
        [&](TWriteTx &tx) {
            tx.execExpect(QStringLiteral("UPDATE bs110t SET bs_adok = :p_bs_adok") + QLatin1String(kContractKeyWhere), b,
                          Db::msgNoRowToUpdate());
        },
        ended ? S("광고종료 처리를 하였습니다.") : S("광고종료를 취소 하였습니다."), QStringLiteral("실패."));
}

TReportDataSet printRows(const TBusKey &key)
{
    // addRow() below passes its values by position, so their order must follow these field names.
    TReportDataSet ds({QStringLiteral("SRT"), QStringLiteral("CGNO"), S("청구내용"), S("청구금액"), S("부가세"), S("합계"), S("청구일"),
                       S("청구상태")});
    QSqlQuery q = Db::exec(QStringLiteral("SELECT bs_cgno, bs_desc, bs_amnt, bs_amvt, bs_cgdt, bs_cgst FROM bs120t") +
                               QLatin1String(kContractKeyWhere) + QStringLiteral(" ORDER BY bs_cgno"),
                           contractKeyBinds(key));
    // The total row adds up the same figures that are printed: lines of 1000 + 100 and 2000 + 200
    // give 3000, 300 and 3300.
    double amnt = 0, amvt = 0;
    while (Db::next(q)) {
        const double a = q.value(2).toDouble(), v = q.value(3).toDouble();
        amnt += a;
        amvt += v;
        const QVariant st = q.value(5);
        // A null state prints as an empty text, "*" as OK and any other value as a single space.
        ds.addRow({QStringLiteral("1"), q.value(0).toString(), q.value(1).toString(), a, v, a + v, q.value(4).toString(),
                   st.isNull() ? QVariant(QString()) : QVariant(st.toString() == u"*" ? QStringLiteral("OK") : QStringLiteral(" "))});
    }
    ds.addRow({QStringLiteral("2"), QStringLiteral(" "), S("[합    계]"), amnt, amvt, amnt + amvt, QStringLiteral(" "), QStringLiteral(" ")});
    return ds;
}

// The template is loaded first because the memos filled afterwards belong to it, and prepare()
// comes last, once texts and rows are in place. *error is written only on failure and must point
// to a string.
bool preparePrint(TReport &rep, const TBusKey &key, const TBusContractPanel &p, QString *error)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("BS451FR")))) {
        *error = rep.lastError();
        return false;
    }
    const QString amountFormat = QStringLiteral("###,###");
    rep.setMemoText("FR_title", S("계 약 현 황"));
    rep.setMemoText("FR_titlesub", QString());
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("51"), 665.39, 0);
    rep.setMemoText("FR_ctym", key.year + QLatin1Char('.') + key.mnth);
    rep.setMemoText("FR_ilno", key.ilno);
    rep.setMemoText("FR_clnm", p.clnm);
    rep.setMemoText("FR_brnm", p.brnm);
    rep.setMemoText("FR_desc", p.desc);
    rep.setMemoText("FR_ujnm", p.ujnm);
    rep.setMemoText("FR_ctno", p.ctno);
    rep.setMemoText("FR_stdt", p.stdt + QLatin1Char('~') + p.endt);
    rep.setMemoText("FR_mnsu", p.mnsu);
    rep.setMemoText("FR_ctdt", p.ctdt);
    rep.setMemoText("FR_cgmt", TReport::formatFloat(amountFormat, p.amnt));
    rep.setMemoText("FR_vamt", TReport::formatFloat(amountFormat, p.amvt));
    rep.setMemoText("FR_hpmt", TReport::formatFloat(amountFormat, p.hpmt()));
    rep.setMemoText("FR_hisu", p.hisu);
    rep.setMemoText("FR_aenm", p.tmnm + QLatin1Char(' ') + p.aenm);
    BusPrint::loadLogo(rep);
    // The lines are read now, while the head shows the panel as the caller loaded it, so the two
    // can differ if data was saved in between.
    rep.setDataSet(QStringLiteral("FRDSTR"), printRows(key));
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

} // namespace BusContract
