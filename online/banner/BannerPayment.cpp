/*
 * Checks, writes, filters and prints payment rows, with the calling screens supplying most of the
 * SQL. A check answers with a TResult, and the first one that is not done ends the run, so the
 * order of the checks decides which message the user sees. Writes hand a lambda to runWrite; a
 * TDbError thrown inside it fails the whole run, and the success alert follows only when runWrite
 * has returned true. Nothing is kept between calls: serials, binds and messages travel through
 * arguments and results.
 */
#include "online/banner/BannerPayment.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncOnline.h"
#include "core/Resource.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QDate>
#include <QFileInfo>

using Banner::TResult;

namespace BannerPayment {

double lineAmount(double quantity, double unitPrice)
{
    // With 3 and 1500.5 the product 4501.5 becomes 4501. With quantity 0 and price 1500.7 the
    // price alone counts and gives 1500, so a line entered without a quantity still has an amount.
    if (quantity != 0 && unitPrice != 0)
        return TMoney::multiply(unitPrice, quantity, TRound::Floor);
    return TMoney::round(unitPrice, TRound::Floor);
}

TReportDataSet gridRows(const TGridView *view, const QList<TListField> &fields)
{
    // The two lists are paired by position: the column at index i of taken is named by index i of
    // names, so both must grow together.
    QStringList names, taken;
    for (const TListField &f : fields) {
        names << f.korean;
        taken << f.field;
    }
    return TReportDataSet::fromGrid(*view, taken, names);
}

QString msgNoRight() { return QStringLiteral("처리 권한이 없습니다. 해당 화면의 저장 권한이 있어야 합니다."); }

TResult stampPreamble(const TStampAsk &a)
{
    // Skipped when bothMessage is empty, and two ticks would then pass the next test too; such a
    // caller must keep its two boxes exclusive.
    if (a.set && a.clear && !a.bothMessage.isEmpty())
        return TResult::refused(a.bothMessage);
    if (!a.set && !a.clear)
        return TResult::refused(QStringLiteral("처리하고자 하는것에 Check해 주세요."));
    // Nine characters are year, month and a three-character serial, as in "202603001"; an unchosen
    // project gives fewer.
    if (a.prno.size() != 9)
        return TResult::refused(QStringLiteral("Project No가 부족합니다."));
    if (!a.listOpen)
        return TResult::refused(QStringLiteral("먼저 처리할 데이터를 조회 해 주세요."));
    if (!Banner::maySave(a.formName))
        return TResult::refused(msgNoRight());
    return {};
}

// The key goes out only after a successful write, so on failure the caller's string keeps its old
// value. savedKey may be null when the caller does not need it.
TResult afterSave(bool written, const QString &mode, const QString &key, QString *savedKey)
{
    if (!written)
        return TResult::failed();
    TfrmRs::DevMsg(mode + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    if (savedKey)
        *savedKey = key;
    return {};
}

TResult removeTicked(const QString &prno, const QString &entryYymm, const QList<TTickedRow> &ticked,
                     const std::function<TResult(const QString &ilno)> &state, const QString &deleteSql, const Banner::TAsk &ask)
{
    if (ticked.isEmpty())
        return TResult::refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    // Besides the month shown in the entry area, each ticked row's own month must be open:
    // a row of a closed month must not go with the others.
    if (entryYymm.isEmpty())
        return TResult::refused(QStringLiteral("적용년 또는 적용월이 부족 합니다. "), QStringLiteral("ac_bmyy"));
    if (!Banner::monthOpen(entryYymm))
        return TResult::refused(Banner::msgLocked());
    // Every row is asked before anything is deleted, so one locked month refuses the whole
    // selection.
    for (const TTickedRow &t : ticked)
        if (!Banner::monthOpen(t.yymm))
            return TResult::refused(Banner::msgLocked());
    if (!TOnline::Get_prno_stat(prno))
        return TResult::refused(Banner::msgNoProject());
    if (!TOnline::Get_prno_Magm_stat(prno))
        return TResult::refused(Banner::msgClosed());
    // The state of each serial is read before the question, so the user is not asked to confirm a
    // deletion that is already known to be refused. The first refusal is passed on unchanged.
    for (const TTickedRow &t : ticked)
        if (TResult r = state(t.ilno); !r.done())
            return r;
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(ticked.size())))
        return TResult::declined();
    // A count of 0 means the row went or was locked after the state check. The throw then fails
    // the run: with three rows ticked and the second one locked, the first is not left deleted.
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const TTickedRow &t : ticked)
            if (tx.execCount(deleteSql, {{":p_in_prno", prno}, {":p_in_ilno", t.ilno}}) == 0)
                throw TDbError(QStringLiteral("[지급요청서]를 발행 했거나 삭제 할 데이터가 없습니다. [") + t.ilno + QLatin1Char(']'));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

TResult requestState(const QString &stateSql, const QString &prno, const QString &ilno, const QString &action)
{
    // The two refusals differ: no row at all, or a row whose stamp is set. A NULL stamp and an
    // empty one both read as an empty string, so either counts as not issued.
    QSqlQuery q = Db::exec(stateSql, {{":p_in_prno", prno}, {":p_in_ilno", ilno}});
    if (!Db::next(q))
        return TResult::refused(action + QStringLiteral(" 할 데이터가 없습니다.!!"));
    if (!q.value(0).toString().isEmpty())
        return TResult::refused(QStringLiteral("[지급요청서]를 발행 했습니다. ") + action + QStringLiteral(" 할 수 없습니다.!!"));
    return {};
}

TResult kindCheck(const QString &kubnText)
{
    // "A.광고비" is looked up as "A"; the name after the point plays no part.
    const QString kubn = kubnText.left(1);
    if (!TOnline::Get_KubnCode_stat(QStringLiteral("1"), kubn))
        return TResult::refused(QStringLiteral("구분코드 ") + kubn + QStringLiteral("가 DataBase에 없습니다. "), QStringLiteral("ac_kubn"));
    return {};
}

// The typed text is tested before the empty case is filled, and readDate works on the caller's
// string, so the caller goes on with the text left there. Today comes from this computer's clock,
// not from the database.
TResult dateOrToday(QString *date, const QString &message, const QString &focus)
{
    if (!Banner::readDate(date))
        return TResult::refused(message, focus);
    if (date->isEmpty())
        *date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    return {};
}

TResult writeRow(const TRowWrite &w, QString *savedKey)
{
    // Captured by reference, so the serial drawn inside the lambda reaches afterSave below. On a
    // change it stays the serial that was passed in.
    QString ilno = w.ilno;
    const bool ok = runWrite([&](TWriteTx &tx) {
        // Asked inside the transaction because the project may have been closed since the screen
        // made its own checks.
        if (!Banner::projectOpen(tx, w.prno))
            throw TDbError(Banner::msgClosed());
        // Drawing the number and inserting the row share one transaction. Any mode other than the
        // insert mode falls through to the update, so w.mode must be one of the two.
        if (w.mode == Banner::kModeInsert) {
            ilno = w.nextNo(tx);
            tx.exec(w.insertSql, w.binds(ilno));
            return;
        }
        // The stamp is asked again inside the write: a request issued meanwhile still locks the row.
        if (tx.execCount(w.updateSql, w.binds(ilno)) == 0)
            throw TDbError(QStringLiteral("[지급요청서]를 발행 했거나 수정 할 데이터가 없습니다."));
    });
    return afterSave(ok, w.mode, ilno, savedKey);
}

TResult stampRows(const QString &updateSql, bool set, const QString &prno, const QList<TTickedRow> &rows)
{
    // The statement's own text decides the key: one that names :p_in_dtno gets the data number
    // bound and quoted in its error, any other is keyed by the serial alone.
    const bool byDtno = updateSql.contains(QLatin1String(":p_in_dtno"));
    const bool written = runWrite([&](TWriteTx &tx) {
        for (const TTickedRow &t : rows) {
            // Clearing binds an empty text rather than a null QString, which Qt would bind as SQL
            // NULL.
            TBinds b = {{":p_flag", set ? QStringLiteral("*") : QStringLiteral("")}, {":p_in_prno", prno}, {":p_in_ilno", t.ilno}};
            if (byDtno)
                b.push_back({":p_in_dtno", t.dtno});
            tx.execExpect(updateSql, b, QStringLiteral("처리 할 데이터가 없습니다. [") + (byDtno ? t.dtno : t.ilno) + QLatin1Char(']'));
        }
    });
    if (!written)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// These rows carry neither data number nor applied month. They suit stampRows with a statement
// keyed by serial, but not removeTicked, which asks the month of each row.
QList<TTickedRow> serialRows(const QStringList &ilnos)
{
    QList<TTickedRow> rows;
    for (const QString &ilno : ilnos)
        rows.append({ilno, {}, {}});
    return rows;
}

// Each condition starts with " AND ", so the result must follow an existing WHERE condition.
// Filter values are bound, while alias and dateCol go into the SQL as text and must therefore come
// from code, not from a field.
QString listFilter(const TListFilter &f, const QString &alias, const QString &dateCol, TBinds *binds)
{
    // A date filter that is a date is compared in its stored form ("2026-3-5" finds 2026-03-05);
    // any other text is compared as typed and finds nothing.
    auto storedDate = [](QString d) {
        Banner::readDate(&d);
        return d;
    };
    const QString a = alias + QLatin1Char('.');
    // The month is stored as "yyyymm": of "202603", four characters from position 1 give "2026"
    // and two from position 5 give "03".
    const QList<QPair<QString, QString>> equal = {
        {QStringLiteral("SUBSTRING(%1in_yymm FROM 1 FOR 4)").arg(a), Banner::storedYear(f.year)},
        {QStringLiteral("SUBSTRING(%1in_yymm FROM 5 FOR 2)").arg(a), Banner::storedMonth(f.month)},
        {a + QStringLiteral("in_kubn"), f.kubn},
        {a + dateCol, storedDate(f.date)},
    };
    // Matched to the list above by index, so a new condition needs its mark at the same place in
    // this array.
    static const char *const marks[] = {":p_year", ":p_month", ":p_in_kubn", ":p_date"};
    QString sql;
    for (int i = 0; i < equal.size(); ++i) {
        if (equal.at(i).second.isEmpty())
            continue;
        sql += QStringLiteral(" AND %1 = %2").arg(equal.at(i).first, QLatin1String(marks[i]));
        binds->push_back({QLatin1String(marks[i]), equal.at(i).second});
    }
    // A range with only one end filled in is ignored, not treated as open-ended.
    if (!f.frno.isEmpty() && !f.tono.isEmpty()) {
        sql += QStringLiteral(" AND %1in_ilno BETWEEN :p_frno AND :p_tono").arg(a);
        binds->push_back({":p_frno", f.frno});
        binds->push_back({":p_tono", f.tono});
    }
    return sql;
}

// The order matters: the memos and the logo picture exist only once the template is loaded, and
// the data set must be in place before rep.prepare() lays out the pages. error is written without
// a test, so it must not be null.
bool prepare(TReport &rep, const TDocument &doc, const QString &prno, TReportDataSet rows, QString *error)
{
    if (!rep.loadFromFile(TPaths::reportFile(doc.file))) {
        *error = rep.lastError();
        return false;
    }
    // The header names the printed project as stored, whatever row the project grid is on.
    Banner::TProjectFilter f;
    f.prno = prno;
    QSqlQuery p = Banner::projectList(f, Banner::TProjectListKind::ChargeCount);
    // A number that is not nine characters long never counts as found, and the project memos are
    // then printed empty instead of showing some other project.
    const bool found = prno.size() == 9 && Db::next(p);
    auto col = [&](const char *name) { return found ? p.value(QString::fromLatin1(name)).toString() : QString(); };
    rep.setMemoText(QStringLiteral("FR_title"), doc.title);
    rep.setMemoText(QStringLiteral("FR_titlesub"), QString());
    // "202603001" is printed as "P-2026-03-001".
    rep.setMemoText(QStringLiteral("FR_prno"), QStringLiteral("P-") + prno.left(4) + QLatin1Char('-') + prno.mid(4, 2) +
                                                   QLatin1Char('-') + prno.mid(6));
    rep.setMemoText(QStringLiteral("FR_clnm"), col("CLNM"));
    rep.setMemoText(QStringLiteral("FR_brnm"), col("BRNM"));
    rep.setMemoText(QStringLiteral("FR_desc"), col("IN_DESC"));
    rep.setMemoText(doc.personMemo, col("AENM"));
    // The logo is optional: without a picture object, a configured path or an existing file the
    // document is printed without it.
    const QString logo = PublicVar().LogoFile;
    if (TPictureView *pic = rep.findPicture(QStringLiteral("FR_logo")); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("13"), 994, 0);
    // When Get_sub_gulje does not confirm the document's own list, "%%" is passed in its place.
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(doc.leftList) ? doc.leftList : QStringLiteral("%%"), 26.46, 0);
    rep.setDataSet(QStringLiteral("FRDSTR"), std::move(rows));
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

} // namespace BannerPayment
