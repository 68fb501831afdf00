#include "online/keyword/KeywordUpload.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "master/upload/ExcelUpload.h"
#include "online/keyword/KeywordRecords.h"

#include <QHash>
#include <cmath>

using Banner::TResult;

namespace KeywordUpload {

TResult checkHeader(const THeader &h)
{
    if (h.mecd.trimmed().isEmpty())
        return TResult::refused(QStringLiteral("매체코드가  없습니다. "), QStringLiteral("ac_mecd"));
    if (h.mscd.trimmed().isEmpty())
        return TResult::refused(QStringLiteral("매체사코드가  없습니다. "), QStringLiteral("ac_mscd"));
    if (!TMedia::Get_mecd_Exist(h.mecd.trimmed()))
        return TResult::refused(QStringLiteral("매체코드가 DataBase에 없습니다."), QStringLiteral("ac_mecd"));
    if (!TPublicFUNC::Get_clcd_stat(h.mscd.trimmed()))
        return TResult::refused(QStringLiteral("매체사가 DataBase에 없습니다."), QStringLiteral("ac_mscd"));
    return {};
}

struct TMatcher::Impl {
    // Every account of the media company with its advertiser, re-agency and rates, as the
    // row look-up joins them.
    TUploadStatement statement{QStringLiteral(
        "SELECT a.in_gjcd AS GJCD, a.in_clcd AS CLCD, b.in_mscd AS JDCD, b.in_youl AS DHUL, c.in_youl AS YOUL FROM me502t a "
        "LEFT JOIN me504t b ON (a.in_clcd = b.in_clcd AND b.in_mecd = :p_b_mecd AND b.in_sbcd = :p_b_sbcd) "
        "LEFT JOIN me503t c ON (c.in_mecd = :p_c_mecd AND c.in_sbcd = :p_c_sbcd) "
        "WHERE a.in_mscd = :p_in_mscd AND a.in_gjcd IS NOT NULL")};
    // media, company, product -> account -> its match
    QHash<QString, QHash<QString, TMatch>> read;
};

namespace {
// The engine compares texts with trailing blanks ignored: so does the in-memory match.
QString padless(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}
} // namespace

TMatcher::TMatcher() : d(std::make_unique<Impl>()) {}
TMatcher::~TMatcher() = default;

TMatch TMatcher::match(const QString &mecd, const QString &mscd, const QString &gjcd, const QString &sbcd)
{
    const QString key = mecd + QLatin1Char('\x1f') + mscd + QLatin1Char('\x1f') + sbcd;
    auto set = d->read.find(key);
    if (set == d->read.end()) {
        set = d->read.insert(key, {});
        QSqlQuery &q = d->statement.exec({mecd, sbcd, mecd, sbcd, mscd});
        while (Db::next(q)) {
            TMatch &m = (*set)[padless(q.value(0).toString())];
            if (m.count++ == 0) {
                // Rates are whole percent; the first matching row gives them.
                m.clcd = q.value(1).toString().trimmed();
                m.jdcd = q.value(2).toString().trimmed();
                m.dhul = std::trunc(q.value(3).toDouble());
                m.youl = std::trunc(q.value(4).toDouble());
            }
        }
        q.finish();
    }
    return set->value(padless(gjcd));
}

TAmounts amounts(double wjmt, double wjvt, double youl, double dhul)
{
    TAmounts a;
    a.wjmt = wjmt;
    a.wjvt = wjvt;
    a.suul = youl;
    a.dhul = dhul;
    if (wjmt != 0 && youl != 0) {
        a.sumt = TMoney::percent(wjmt, youl);
        a.suvt = TMoney::multiply(a.sumt, 0.1, TRound::Floor);
    }
    if (a.sumt != 0 && dhul != 0) {
        a.dhmt = TMoney::percent(wjmt, dhul);
        a.dhvt = TMoney::multiply(a.dhmt, 0.1, TRound::Floor);
    }
    return a;
}

double amountCell(const QString &cell, bool *ok)
{
    QString t = cell.trimmed();
    t.remove(QLatin1Char(','));
    bool good = false;
    const double v = t.isEmpty() ? 0 : t.toDouble(&good);
    *ok = good && std::isfinite(v) && std::fabs(v) < ExcelUpload::kMaxNumber;
    return *ok ? v : 0;
}

TColumns TColumns::of(const TUploadSheet &sheet)
{
    TColumns c;
    c.gjcd = sheet.headerColumn(QStringLiteral("계정코드"));
    c.aesb = sheet.headerColumn(QStringLiteral("담당자"));
    c.sbcd = sheet.headerColumn(QStringLiteral("상품코드"));
    c.chng = sheet.headerColumn(QStringLiteral("세금"));
    c.wjmt = sheet.headerColumn(QStringLiteral("광고비"));
    c.wjvt = sheet.headerColumn(QStringLiteral("부가세"));
    return c;
}

namespace {

QString cellAt(const TUploadSheet &sheet, int index, int col)
{
    return col > 0 ? sheet.cell(index, col).trimmed() : QStringLiteral("");
}

// The first cell of a row its column cannot take, as "N번째 Record의 ..." with the row's
// number n; empty when the row's texts fit. Found before any look-up or write, so the engine
// never sees a value longer than its column.
QString fieldFinding(const TUploadSheet &sheet, const TColumns &col, int i, const QString &n)
{
    struct Limit {
        int col;
        const char *caption;
        int chars;
    };
    const Limit limits[] = {{col.gjcd, "계정코드", 20}, {col.aesb, "담당자", 10}, {col.sbcd, "상품코드", 5}};
    for (const Limit &l : limits) {
        const QString v = cellAt(sheet, i, l.col);
        if (v.size() > l.chars)
            return n + QStringLiteral("번째 Record의 ") + QString::fromUtf8(l.caption) + QLatin1Char('(') + v +
                   QStringLiteral(")가 너무 깁니다. %1자까지 입니다.").arg(l.chars);
    }
    // The tax invoice mark is "O" (issued) or "X" (not issued).
    const QString chng = cellAt(sheet, i, col.chng);
    if (!chng.isEmpty() && chng != QLatin1String("O") && chng != QLatin1String("X"))
        return n + QStringLiteral("번째 Record의 세금(") + chng + QStringLiteral(")을 확인해 주세요. [O or X] 여야 합니다.");
    return {};
}

// Why the look-up of row n (counted from 1) cannot give the row its advertiser, re-agency
// and commission; empty when it found exactly one match with an advertiser.
QString matchFault(const TMatch &m, const QString &mscd, const QString &n, const QString &gjcd)
{
    const QString prefix = QStringLiteral("해당매체사(") + mscd + QStringLiteral(")에 ") + n + QStringLiteral("번째줄 계정코드(") + gjcd;
    // The account is the look-up's left side: no row means no such account.
    if (m.count == 0)
        return prefix + QStringLiteral(")가 DataBase에 없습니다.");
    if (m.count > 1)
        return prefix + QStringLiteral(")와 매치된 값이 두 건 이상입니다.");
    if (m.clcd.isEmpty())
        return prefix + QStringLiteral(")와 매치된 광고주 값이 없습니다.");
    return {};
}

} // namespace

QStringList check(const THeader &h, const TUploadSheet &sheet, const TProgress &progress)
{
    const TColumns col = TColumns::of(sheet);
    const QString mecd = h.mecd.trimmed(), mscd = h.mscd.trimmed();
    TMatcher matcher;
    QStringList memo;
    for (int i = 0; i < sheet.count(); ++i) {
        if (progress)
            progress(i + 1, sheet.count());
        const QString n = QString::number(i + 1);
        const QString gjcd = cellAt(sheet, i, col.gjcd);
        QStringList found;
        if (const QString bad = fieldFinding(sheet, col, i, n); !bad.isEmpty()) {
            memo << bad << QString();
            continue;
        }
        const TMatch m = matcher.match(mecd, mscd, gjcd, cellAt(sheet, i, col.sbcd));
        if (const QString fault = matchFault(m, mscd, n, gjcd); !fault.isEmpty())
            found << fault;
        bool ok = false;
        const QString wjmt = cellAt(sheet, i, col.wjmt), wjvt = cellAt(sheet, i, col.wjvt);
        amountCell(wjmt, &ok);
        if (!ok)
            found << n + QStringLiteral("번째 Record의 광고비(") + wjmt + QStringLiteral(")를 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다.");
        amountCell(wjvt, &ok);
        if (!ok)
            found << n + QStringLiteral("번째 Record의 부가세(") + wjvt + QStringLiteral(")를 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다.");
        if (!found.isEmpty())
            memo << found << QString();
    }
    return memo;
}

TResult apply(const THeader &h, const TUploadSheet &sheet, bool checkedOk, const TProgress &progress, int *written)
{
    // The apply writes settlement rows: it needs the settlement screen's add and save right.
    if (!Keyword::mayWrite(QStringLiteral("ON271F")))
        return TResult::refused(QStringLiteral("서버적용 권한이 없습니다. 입력/저장 권한이 있어야 합니다."));
    if (const TResult r = checkHeader(h); !r.done())
        return r;
    if (sheet.count() == 0)
        return TResult::refused(QStringLiteral("처리할 할 Excel 데이터가 없습니다."));
    if (!checkedOk)
        return TResult::refused(QStringLiteral("Excel 검사 후 [OK] 값이 있었야 합니다."));
    if (h.desc.trimmed().isEmpty())
        return TResult::refused(QStringLiteral("내용이 있었야 합니다."), QStringLiteral("ac_desc"));
    const QString yymm = h.yymm();
    if (!TypedPeriod::readKey(yymm))
        return TResult::refused(QStringLiteral("적용 년월이 올바르지 않습니다."), QStringLiteral("ac_bmyy"));
    // A closed keyword month takes no rows, whichever screen writes them.
    if (!Keyword::monthOpen(yymm))
        return TResult::refused(Keyword::msgLocked());
    const QString wjdt = TPublicFUNC::Get_Last_Date(TypedPeriod::firstDay(*TypedPeriod::readKey(yymm)));
    const QString indt = PublicVar().SessionLoginDate.left(10);
    const QString insb = PublicVar().SessionSabn;
    const QString mecd = h.mecd.trimmed(), mscd = h.mscd.trimmed(), desc = h.desc;
    const TColumns col = TColumns::of(sheet);

    std::unique_ptr<TMatcher> matcher;
    std::unique_ptr<TUploadStatement> insert;
    QHash<QString, std::pair<QString, QString>> people; // employee number -> division, team
    int serial = 0;
    const TUploadResult res = ExcelUpload::runRows(
        sheet, QStringLiteral("실패.\r\r"), progress ? [&](int i, int n) { progress(i + 1, n); } : TUploadProgress(),
        [&](TWriteTx &tx, int i) {
            if (i == 0) {
                // The month's highest serial, read once inside the run (again when the run
                // starts over after another save took a serial); each row takes the next.
                serial = tx.scalar(QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me620t WHERE in_yymm = :p_in_yymm"),
                                   {{":p_in_yymm", yymm}})
                             .toInt();
                matcher = std::make_unique<TMatcher>();
                insert = std::make_unique<TUploadStatement>(QStringLiteral(
                    "INSERT INTO me620t (in_yymm, in_ilno, in_kubn, in_clcd, in_cgcd, in_brcd, in_mecd, in_sbcd, in_mscd, in_gjcd, "
                    "in_desc, in_dhcd, in_dhul, in_aebn, in_aetm, in_aesb, in_wjmt, in_wjvt, in_suul, in_sumt, in_suvt, in_dhmt, "
                    "in_dhvt, in_cgdt, in_wjdt, in_indt, in_wjst, in_jigb, in_chng, in_blku, in_seqn, in_bknm, in_bkno, in_bklm, "
                    "in_insb) VALUES (:p_in_yymm, :p_in_ilno, 'B', :p_in_clcd, :p_in_cgcd, '010', :p_in_mecd, :p_in_sbcd, "
                    ":p_in_mscd, :p_in_gjcd, :p_in_desc, :p_in_dhcd, :p_in_dhul, :p_in_aebn, :p_in_aetm, :p_in_aesb, :p_in_wjmt, "
                    ":p_in_wjvt, :p_in_suul, :p_in_sumt, :p_in_suvt, :p_in_dhmt, :p_in_dhvt, '', :p_in_wjdt, :p_in_indt, '', '', "
                    ":p_in_chng, 'A', '01', '', '', '', :p_in_insb)"));
            }
            if (const QString bad = fieldFinding(sheet, col, i, QString::number(i + 1)); !bad.isEmpty())
                throw TUploadRefusal(bad);
            const QString gjcd = cellAt(sheet, i, col.gjcd), aesb = cellAt(sheet, i, col.aesb);
            const QString sbcd = cellAt(sheet, i, col.sbcd), chng = cellAt(sheet, i, col.chng);
            bool ok = false, vok = false;
            const double wjmt = amountCell(cellAt(sheet, i, col.wjmt), &ok);
            const double wjvt = amountCell(cellAt(sheet, i, col.wjvt), &vok);
            if (!ok || !vok)
                throw TUploadRefusal(QStringLiteral("광고비,부가세는 숫자여야 합니다."));
            if (!people.contains(aesb)) {
                TPublicFUNC::Get_sabn_aenm(aesb);
                people.insert(aesb, {PublicVar().EmpRet[3], PublicVar().EmpRet[4]});
            }
            const auto &[bncd, tmcd] = people.value(aesb);
            const TMatch m = matcher->match(mecd, mscd, gjcd, sbcd);
            // Checked again here, inside the transaction: a row whose look-up finds nothing
            // (the header or the codes changed since the check) would be written without its
            // advertiser, re-agency and commission.
            if (const QString fault = matchFault(m, mscd, QString::number(i + 1), gjcd); !fault.isEmpty())
                throw TUploadRefusal(fault);
            const TAmounts a = amounts(wjmt, wjvt, m.youl, m.dhul);
            const QString ilno = Banner::serialAfter(serial, 3);
            serial += 1;
            insert->exec({yymm, ilno, ExcelUpload::text(m.clcd), ExcelUpload::text(m.clcd), mecd, sbcd, mscd, gjcd, ExcelUpload::text(desc),
                          ExcelUpload::text(m.jdcd), a.dhul, ExcelUpload::text(bncd), ExcelUpload::text(tmcd), aesb, a.wjmt, a.wjvt, a.suul,
                          a.sumt, a.suvt, a.dhmt, a.dhvt, wjdt, indt, chng, ExcelUpload::text(insb)});
        });
    if (!res.ok) {
        TfrmRs::Error(res.message);
        return TResult::failed();
    }
    *written = res.written;
    return {};
}

} // namespace KeywordUpload
