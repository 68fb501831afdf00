/*
 * Builds and takes apart project numbers, hands out serials, checks months, dates and projects,
 * and lists projects for the banner screens. The numbering functions read the highest serial
 * through the caller's TWriteTx and leave the increment, the digit limit and the zero padding to
 * serialAfter. A project list starts in TProjectGrid::load, which calls projectList; that
 * normalizes the filter, gets the statement from projectListSql and binds the values. Those two
 * functions decide separately, by the same emptiness tests, which placeholders exist, so a filter
 * field must be added to both.
 */
#include "online/banner/BannerFrame.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncOnline.h"
#include "core/Rights.h"
#include "core/entry/TypedDate.h"
#include "core/grid/Grid.h"
#include "core/report/TypedPeriod.h"

#include <cmath>

namespace Banner {

QString msgLocked() { return QStringLiteral("온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"); }
QString msgClosed() { return QStringLiteral("해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."); }
QString msgNoProject() { return QStringLiteral("해당 Project 번호가 DataBase에 없습니다."); }
QString msgNotListed() { return QStringLiteral("먼저 조회를 해 주세요."); }

QString shownPrno(const QString &prno)
{
    // A text that is not nine characters long comes back unchanged, so an empty number stays
    // empty. "202603007" becomes "P-2026-03-007".
    if (prno.size() != 9)
        return prno;
    return QStringLiteral("P-") + prno.left(4) + QLatin1Char('-') + prno.mid(4, 2) + QLatin1Char('-') + prno.mid(6, 3);
}

TPrnoParts partsOfShown(const QString &shown)
{
    // The offsets step over "P-" and the two dashes: "P-2026-03-007" gives "2026", "03" and "007".
    // A text that ends before an offset gives an empty part there, so prno() then has fewer than
    // nine characters.
    return {shown.mid(2, 4), shown.mid(7, 2), shown.mid(10, 3)};
}

TPrnoParts partsOfPrno(const QString &prno) { return {prno.left(4), prno.mid(4, 2), prno.mid(6, 3)}; }

QString serialAfter(const QVariant &highest, int digits)
{
    // MAX over no rows is null, which counts as 0, so the first serial under a key is 1.
    const qint64 next = (highest.isNull() ? 0 : highest.toLongLong()) + 1;
    // With 3 digits the limit is 999: a highest serial of 998 still gives "999", while 999 makes
    // next 1000 and throws.
    const qint64 limit = qint64(std::pow(10.0, digits)) - 1;
    if (next > limit)
        throw TDbError(QStringLiteral("새 번호를 만들 수 없습니다. %1자리 번호는 %2 까지입니다.")
                           .arg(digits)
                           .arg(QString::number(limit)));
    // Zero padding keeps the key at a fixed width, so 7 with 3 digits is "007" and text order
    // equals number order.
    return QStringLiteral("%1").arg(next, digits, 10, QLatin1Char('0'));
}

QString nextProjectNo(TWriteTx &tx, const QString &yymm)
{
    // The cast makes MAX compare numbers instead of texts. Only projects with the same first six
    // characters count, so each month starts again at 001; yymm must therefore be the
    // six-character stored form.
    const QVariant top = tx.scalar(QStringLiteral("SELECT MAX(CAST(SUBSTRING(in_prno FROM 7 FOR 3) AS INTEGER)) FROM me510t "
                                                  "WHERE SUBSTRING(in_prno FROM 1 FOR 6) = :p_in_yymm"),
                                   {{":p_in_yymm", yymm}});
    return yymm + serialAfter(top, 3);
}

QString nextLineNo(TWriteTx &tx, const QString &prno)
{
    // There is no condition on in_dtno, so a line number stays used as long as any row of it
    // remains, be it the "00" row or a purchase row.
    return serialAfter(tx.scalar(QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me530t WHERE in_prno = :p_in_prno"),
                                 {{":p_in_prno", prno}}),
                       3);
}

QString nextPurchaseRowNo(TWriteTx &tx, const QString &prno, const QString &ilno)
{
    // Row "00" is the line itself and is left out. A line without purchase rows gives null and
    // starts at "01"; two digits end at "99".
    return serialAfter(tx.scalar(QStringLiteral("SELECT MAX(CAST(in_dtno AS INTEGER)) FROM me530t WHERE in_prno = :p_in_prno "
                                                "AND in_ilno = :p_in_ilno AND in_dtno <> '00'"),
                                 {{":p_in_prno", prno}, {":p_in_ilno", ilno}}),
                       2);
}

QString nextChargeNo(TWriteTx &tx, const QString &prno)
{
    // Settlement rows count too, so the serial of a deleted charge that was settled stays used.
    return serialAfter(tx.scalar(QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me540t WHERE in_prno = :p_in_prno"),
                                 {{":p_in_prno", prno}}),
                       3);
}

QString nextSettlementNo(TWriteTx &tx, const QString &prno, const QString &ilno)
{
    // Same scheme as nextPurchaseRowNo, on me540t: "00" is the charge, and its settlements run
    // from "01" to "99".
    return serialAfter(tx.scalar(QStringLiteral("SELECT MAX(CAST(in_dtno AS INTEGER)) FROM me540t WHERE in_prno = :p_in_prno "
                                                "AND in_ilno = :p_in_ilno AND in_dtno <> '00'"),
                                 {{":p_in_prno", prno}, {":p_in_ilno", ilno}}),
                       2);
}

QString nextAdvanceNo(TWriteTx &tx, const QString &prno)
{
    return serialAfter(tx.scalar(QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me550t WHERE in_prno = :p_in_prno"),
                                 {{":p_in_prno", prno}}),
                       3);
}

// The column goes into the statement as text, not as a bound value, so pass a column name of the
// outer query and no typed input. A code without a row in me501t gives a null name.
QString kindNameSql(const QString &column)
{
    // me501t has no key: the first row of a code names it.
    return QStringLiteral("(SELECT FIRST 1 k.in_cdnm FROM me501t k WHERE k.in_kubn = '1' AND k.in_code = %1)").arg(column);
}

// A default-constructed QString is null and would be bound as SQL NULL; a string that is empty but
// not null passes through as it is.
QVariant textValue(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

bool readMonth(QString *year, QString *month)
{
    // Both boxes are read before either is written, so a failed read leaves the typed texts as
    // they were.
    const auto m = TypedPeriod::read(*year, *month);
    if (!m)
        return false;
    // The key is the year and the month run together: "2026" and "3" give "202603", which is split
    // after the fourth character into "2026" and "03".
    const QString key = TypedPeriod::key(*m);
    *year = key.left(4);
    *month = key.mid(4);
    return true;
}

bool readDate(QString *date)
{
    // When the text is no date, *date keeps what was typed and the caller can show it again.
    const std::optional<QString> stored = TypedDate::normalized(*date);
    if (!stored)
        return false;
    *date = *stored;
    return true;
}

QString storedYear(const QString &year)
{
    const std::optional<int> y = TypedPeriod::readYear(year);
    return y ? QString::number(*y) : year;
}

QString storedMonth(const QString &month)
{
    const std::optional<int> m = TypedPeriod::readMonth(month);
    return m ? QStringLiteral("%1").arg(*m, 2, 10, QLatin1Char('0')) : month;
}

// Despite the name of the function called, true means the month may be written:
// settlementDeleteGuard refuses on false.
bool monthOpen(const QString &yymm) { return TPublicFUNC::Get_DB_Lock(kLockKind, yymm); }

bool projectExists(TWriteTx &tx, const QString &prno)
{
    // The length test comes first, so a number of the wrong length is answered without a query.
    // SELECT 1 gives null only when no row matches.
    return prno.size() == 9 &&
           !tx.scalar(QStringLiteral("SELECT 1 FROM me510t WHERE in_prno = :p_in_prno"), {{":p_in_prno", prno}}).isNull();
}

bool projectOpen(TWriteTx &tx, const QString &prno)
{
    // Any text in in_magm means closed. A project that does not exist also reads as empty and so
    // as open, which is why projectExists has to be asked as well.
    return tx.scalar(QStringLiteral("SELECT in_magm FROM me510t WHERE in_prno = :p_in_prno"), {{":p_in_prno", prno}})
        .toString()
        .isEmpty();
}

// Ten percent rounded down: 12,345 gives 1,234.5 and so 1,234.
double vat(double amount) { return TMoney::multiply(amount, 0.1, TRound::Floor); }

// The rate is in percent, not a fraction: 12,345 at 15 gives 1,851.75 and so 1,851.
double commission(double amount, double ratePercent) { return TMoney::percent(amount, ratePercent, TRound::Floor); }

TResult paymentMethodCheck(double amount, QString *sett)
{
    // With no amount the method is overwritten with "9. " whatever was chosen. This is the only
    // case that changes *sett, so the caller must store the value after this call.
    if (amount == 0) {
        *sett = QStringLiteral("9. ");
        return {};
    }
    // Only the first character counts, so "1.현금" and a bare "1" are the same. "9" is tested on its
    // own to give its own message; an empty or unknown choice falls to the refusal after it.
    const QString pay = sett->left(1);
    if (pay == QLatin1String("9"))
        return TResult::refused(QStringLiteral("결제값은 [1.현금 or 2.카드]이어야 합니다."), QStringLiteral("ac_sett"));
    if (pay != QLatin1String("1") && pay != QLatin1String("2"))
        return TResult::refused(QStringLiteral("결제값 [1.현금 or 2.카드]를 선택해 주세요."), QStringLiteral("ac_sett"));
    return {};
}

TResult settlementDeleteGuard(const QString &prno, const QString &yymm, const QStringList &dtnos,
                              const std::function<TResult(const QString &dtno)> &rowState, const TAsk &ask)
{
    if (dtnos.isEmpty())
        return TResult::refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    if (yymm.isEmpty())
        return TResult::refused(QStringLiteral("적용년 또는 적용월이 부족 합니다. "), QStringLiteral("ac_bmyy"));
    if (!monthOpen(yymm))
        return TResult::refused(msgLocked());
    // These two tests do not read through a TWriteTx, unlike projectExists and projectOpen,
    // because the guard runs before the delete writes.
    if (!TOnline::Get_prno_stat(prno))
        return TResult::refused(msgNoProject());
    if (!TOnline::Get_prno_Magm_stat(prno))
        return TResult::refused(msgClosed());
    // The first row refused ends the guard with that row's message, so one bad row stops the whole
    // delete and not just itself.
    for (const QString &dtno : dtnos)
        if (TResult r = rowState(dtno); !r.done())
            return r;
    // The question comes last so that nobody confirms a delete that is then refused. A "no"
    // returns Declined, which carries no message.
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(dtnos.size())))
        return TResult::declined();
    return {};
}

QString projectListSql(const TProjectFilter &f, TProjectListKind kind)
{
    // The text contains a placeholder only for a filter field that is filled, so the binds must be
    // made from the same filter values.
    QString sql = QStringLiteral(
        "SELECT 'P-' || SUBSTRING(p.in_prno FROM 1 FOR 4) || '-' || SUBSTRING(p.in_prno FROM 5 FOR 2) || '-' || "
        "SUBSTRING(p.in_prno FROM 7 FOR 3) AS PRO_NO, p.in_prno AS PRNO, p.in_clcd AS CLCD, c.ad_clnm AS CLNM, "
        "p.in_brcd AS BRCD, b.br_brnm AS BRNM, p.in_desc AS IN_DESC, p.in_aesb AS AESB, e.pe_name AS AENM, "
        "p.in_aetm AS AETM, p.in_aebn AS AEBN, t.pe_tmnm AS TMNM, p.in_indt AS INDT, p.in_insb AS INSB, "
        "p.in_magm AS MAGM, ");
    // The net sum is billed minus settled plus susu minus dhmt: 1,000 - 700 + 50 - 20 gives 330. A
    // project without rows in the view has nulls from the left join, and COALESCE turns them into
    // 0.
    if (kind == TProjectListKind::Sums)
        sql += QStringLiteral("COALESCE(s.cgmt, 0) AS CGMT, COALESCE(s.jsmt, 0) AS JSMT, "
                              "COALESCE(s.cgmt, 0) - COALESCE(s.jsmt, 0) + COALESCE(s.susu, 0) - COALESCE(s.dhmt, 0) AS NASU ");
    else if (kind == TProjectListKind::BillingCount)
        sql += QStringLiteral("(SELECT COUNT(*) FROM me530t a WHERE a.in_prno = p.in_prno AND a.in_dtno = '00') AS CNT ");
    else if (kind == TProjectListKind::ChargeCount)
        sql += QStringLiteral("(SELECT COUNT(*) FROM me540t a WHERE a.in_prno = p.in_prno AND a.in_dtno = '00') AS CNT ");
    else if (kind == TProjectListKind::AdvanceCount)
        sql += QStringLiteral("(SELECT COUNT(*) FROM me550t a WHERE a.in_prno = p.in_prno) AS CNT ");
    else if (kind == TProjectListKind::PurchaseCount)
        sql += QStringLiteral("(SELECT COUNT(*) FROM me530t a WHERE a.in_prno = p.in_prno AND a.in_dtno <> '00') AS CNT ");
    else
        sql += QStringLiteral("(SELECT COUNT(*) FROM me530t a WHERE a.in_prno = p.in_prno) AS CNT ");
    // Left joins keep a project in the list when its client, brand, person or team is not found;
    // the name is then null.
    sql += QStringLiteral("FROM me510t p "
                          "LEFT JOIN client c ON c.ad_clcd = p.in_clcd "
                          "LEFT JOIN brand b ON b.br_clcd = p.in_clcd AND b.br_brcd = p.in_brcd "
                          "LEFT JOIN pe101t e ON e.pe_sabn = p.in_aesb "
                          "LEFT JOIN pe201t t ON t.pe_bncd = p.in_aebn AND t.pe_tmcd = p.in_aetm ");
    if (kind == TProjectListKind::Sums) {
        // The listed year (and month) narrow the view's rows before they are summed, so a
        // month's list does not sum every project of the database.
        sql += QStringLiteral("LEFT JOIN (SELECT prno, SUM(cgmt) cgmt, SUM(jsmt) jsmt, SUM(susu) susu, SUM(dhmt) dhmt "
                              "FROM banner_ad2 ");
        // A month without a year cannot be a prefix of the number, so the view is then summed
        // unnarrowed and only the outer WHERE picks the month.
        if (!f.year.isEmpty())
            sql += QStringLiteral("WHERE prno STARTING WITH :p_prefix ");
        sql += QStringLiteral("GROUP BY prno) s ON s.prno = p.in_prno ");
    }
    // This condition drops projects without a number and is always there, so each filter after it
    // can start with AND.
    sql += QStringLiteral("WHERE COALESCE(p.in_prno, '') <> '' ");
    if (!f.year.isEmpty())
        sql += QStringLiteral("AND SUBSTRING(p.in_prno FROM 1 FOR 4) = :p_year ");
    if (!f.month.isEmpty())
        sql += QStringLiteral("AND SUBSTRING(p.in_prno FROM 5 FOR 2) = :p_month ");
    if (!f.clcd.isEmpty())
        sql += QStringLiteral("AND p.in_clcd = :p_in_clcd ");
    if (!f.brcd.isEmpty())
        sql += QStringLiteral("AND p.in_brcd = :p_in_brcd ");
    if (!f.bncd.isEmpty())
        sql += QStringLiteral("AND p.in_aebn = :p_in_aebn ");
    if (!f.tmcd.isEmpty())
        sql += QStringLiteral("AND p.in_aetm = :p_in_aetm ");
    if (!f.prno.isEmpty())
        sql += QStringLiteral("AND p.in_prno = :p_in_prno ");
    return sql + QStringLiteral("ORDER BY p.in_prno DESC");
}

QSqlQuery projectList(const TProjectFilter &filter, TProjectListKind kind)
{
    // A copy is normalized because the caller's filter is const. It has to happen before the
    // statement is built, since the statement and the binds both look at these values.
    TProjectFilter f = filter;
    f.year = storedYear(f.year.trimmed());
    f.month = storedMonth(f.month.trimmed());
    TBinds binds;
    // The pointers refer to the local copy f, and the names must match the placeholders in
    // projectListSql.
    const std::pair<const char *, const QString *> filled[] = {{":p_year", &f.year},       {":p_month", &f.month},
                                                               {":p_in_clcd", &f.clcd},   {":p_in_brcd", &f.brcd},
                                                               {":p_in_aebn", &f.bncd},   {":p_in_aetm", &f.tmcd},
                                                               {":p_in_prno", &f.prno}};
    // The prefix is bound under the same condition that puts it into the statement: year "2026"
    // with month "03" gives "202603", the year alone "2026".
    if (kind == TProjectListKind::Sums && !f.year.isEmpty())
        binds.push_back({QStringLiteral(":p_prefix"), f.month.isEmpty() ? f.year : f.year + f.month});
    for (const auto &[name, value] : filled)
        if (!value->isEmpty())
            binds.push_back({QString::fromLatin1(name), *value});
    return Db::exec(projectListSql(f, kind), binds);
}

QList<TGridColumn> projectColumns(TProjectListKind kind, bool tick)
{
    QList<TGridColumn> cols;
    if (tick)
        cols << TGridColumn::tick();
    cols << TGridColumn::text("PRO_NO", "Pro-No", 100) << TGridColumn::text("CLNM", "광고주명", 120)
         << TGridColumn::text("BRNM", "브랜드명", 100) << TGridColumn::text("IN_DESC", "내용", 180)
         << TGridColumn::text("AENM", "담당", 60) << TGridColumn::text("TMNM", "팀명", 80);
    if (kind == TProjectListKind::Sums) {
        for (auto [field, caption] : {std::pair{"CGMT", "청구금액"}, {"JSMT", "정산금액"}, {"NASU", "내수"}}) {
            TGridColumn c = TGridColumn::number(field, caption, ",###", 90);
            c.footer = TGridSummary::Sum;
            cols << c;
        }
        cols << TGridColumn::text("INDT", "입력일", 80) << TGridColumn::text("MAGM", "마감일", 80);
    } else {
        cols << TGridColumn::text("INDT", "입력일", 80) << TGridColumn::text("MAGM", "마감일자", 80);
        TGridColumn cnt = TGridColumn::number("CNT", "CNT", "#,##0", 40);
        // What the count counts differs by screen; the header's tip says which.
        if (kind == TProjectListKind::BillingCount)
            cnt.hint = QStringLiteral("청구 Count");
        else if (kind == TProjectListKind::AllCount)
            cnt.hint = QStringLiteral("청구와 지급을 합한 Count");
        else if (kind == TProjectListKind::PurchaseCount)
            cnt.hint = QStringLiteral("정산내역 Count");
        cols << cnt;
    }
    // The codes behind the shown names stay in the grid as invisible columns, so they can be read
    // by field name without another query.
    for (const char *hidden : {"CLCD", "BRCD", "AESB", "AETM", "AEBN", "INSB", "PRNO"}) {
        TGridColumn c = TGridColumn::text(hidden, hidden, 60);
        c.visible = false;
        cols << c;
    }
    return cols;
}

bool maySave(const QString &formName)
{
    // Only the second slot is requested, the save button. It is still 1 after the call when the
    // user's rights leave that button on.
    int flags[6] = {0, 1, 0, 0, 0, 0};
    Rights::filterButtons(formName, flags);
    return flags[1] == 1;
}

void TProjectGrid::load(const TProjectFilter &filter)
{
    // The list before goes first: a read that fails, at its statement or at any row, leaves none of it.
    close();
    // m_open is set after both the query and the loading, so an exception from either leaves the
    // grid closed and empty, as close() put it.
    QSqlQuery q = projectList(filter, m_kind);
    m_view->loadQuery(q);
    m_open = true;
}

void TProjectGrid::close()
{
    m_view->clear();
    m_open = false;
}

bool TProjectGrid::select(const QString &shown)
{
    if (m_view->locateAndFocus({"PRO_NO"}, {shown}))
        return true;
    // The plain locate also finds a record that the filter hides. The filter is cleared only when
    // the number is really there, so a mistyped number leaves the user's filter alone.
    if (m_view->isFiltered() && m_view->locate({"PRO_NO"}, {shown}) >= 0) {
        m_view->clearFilter();
        return m_view->locateAndFocus({"PRO_NO"}, {shown});
    }
    return false;
}

TPrnoParts TProjectGrid::partsAt(int record) const
{
    return partsOfShown(m_view->value(record, "PRO_NO").toString());
}

} // namespace Banner

// Starting in insert mode gives the group a valid caption, which mode() and inserting() read back,
// before a screen sets one.
TBannerEntryGroup::TBannerEntryGroup(QWidget *parent) : QGroupBox(parent) { setMode(Banner::kModeInsert); }
