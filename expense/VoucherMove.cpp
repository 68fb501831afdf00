#include "expense/VoucherMove.h"

#include "core/Db.h"
#include "core/entry/TypedDate.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "expense/Cost.h"
#include "expense/Kubi.h"

namespace {

QString question(const TVoucherToMove &v, const QString &target)
{
    return S("[") + v.yymm.left(4) + S("년 ") + v.yymm.mid(4, 2) + S("월]의  조회된 [") + v.aenm + S("]님의 [") + v.itemName +
           S("] 경비 내용을 ") + QStringLiteral("\r\n\r\n") + target + S(" 변경 하시겠습니까?");
}

// The budget of the target; replaced is what of the voucher the target's used amount holds
// already.
bool withinBudget(const TVoucherToMove &v, const QString &yymm, const QString &bncd, const QString &tmcd, double replaced)
{
    if (v.job)
        return Tcost::Get_ma_Connect(S("진행비"), yymm.left(4), yymm.mid(4, 2), bncd, tmcd, v.accd, v.krno, v.amount, replaced);
    Tcost::Get_Accd_Term_stat(v.accd, yymm.mid(4, 2));
    if (Tcost::AccountTerm == u"4")
        return true;
    return Tcost::Get_ma_Connect(S("경비"), yymm.left(4), yymm.mid(4, 2), bncd, tmcd, v.accd, QString(), v.amount, replaced);
}

bool write(const std::function<void(TWriteTx &)> &body)
{
    QString error;
    if (runWrite(body, false, &error))
        return true;
    TfrmRs::Error(S("변경실패.\r\r") + error);
    return false;
}

const char *kMoveWhere = " WHERE kb_yymm = :p_old_yymm AND kb_sabn = :p_kb_sabn AND kb_ilno = :p_old_ilno";
} // namespace

namespace VoucherMove {

bool mayMove() { return Tcost::isPrivileged() || PublicVar().SessionCsm.trimmed() == u"csm"; }

bool moveMonth(const TVoucherToMove &v, TVoucherLine l, const QString &newYear, const QString &newMonth, const QString &newBldt,
               QString *newIlno, const QDate &today)
{
    const QString target = newYear.trimmed() + newMonth.trimmed();
    if (target == v.yymm) {
        TfrmRs::Warning(S("같은 년월로 변경 할 수 없습니다."));
        return false;
    }
    // The proposal date goes onto every line as it is read, so a text that is no date never
    // reaches the column.
    const std::optional<QDate> bldt = TypedDate::read(newBldt);
    if (!bldt) {
        TfrmRs::Warning(TypedDate::refusal(S("발의일")));
        return false;
    }
    // A closed month keeps its vouchers: leaving it changes its totals as much as entering one.
    if (!VoucherLine::MonthOpen(v.yymm))
        return false;
    // The line check and the lock of the month the voucher goes to.
    l.year = newYear.trimmed();
    l.mnth = newMonth.trimmed();
    l.pickedYymm = target;
    if (!VoucherLine::CheckPeriod(l, today))
        return false;
    if (!TfrmRs::Question(question(v, S("[") + newYear + S("년 ") + newMonth + S("월]로"))))
        return false;
    // A job's budget spans every month, and an item's budget period may hold both months:
    // there the voucher is counted already and must not count twice.
    bool counted = v.job;
    if (!v.job && v.yymm.left(4) == target.left(4)) {
        Tcost::Get_Accd_Term_stat(v.accd, v.yymm.mid(4, 2));
        const QString from = Tcost::TermFrom, to = Tcost::TermTo;
        counted = target.mid(4, 2) >= from && target.mid(4, 2) <= to;
    }
    if (!withinBudget(v, target, v.bncd, v.tmcd, counted ? v.amount : 0))
        return false;
    QString ilno;
    const bool ok = write([&](TWriteTx &tx) {
        ilno = TKubi::Get_KBilno_Creat(tx, target, v.sabn);
        tx.execExpect(QStringLiteral("UPDATE kb210t SET kb_yymm = :p_kb_yymm, kb_ilno = :p_kb_ilno, kb_bldt = :p_kb_bldt") + QLatin1String(kMoveWhere),
                {{":p_kb_yymm", target}, {":p_kb_ilno", ilno}, {":p_kb_bldt", TypedDate::text(*bldt)}, {":p_old_yymm", v.yymm},
                 {":p_kb_sabn", v.sabn}, {":p_old_ilno", v.ilno}}, S("변경 할 전표가 없습니다. 다시 조회 후 처리 하세요"));
    });
    if (ok && newIlno)
        *newIlno = ilno;
    return ok;
}

bool moveDepartment(const TVoucherToMove &v, TVoucherLine l, const QString &newBncd, const QString &newTmcd, const QString &newTmnm,
                    QString *newIlno, const QDate &today)
{
    if ((newTmcd.trimmed() + newBncd.trimmed()).size() != 8) {
        TfrmRs::Warning(S("변경 할 부서를 정확히 선택 해 주세요."));
        return false;
    }
    if (newTmcd.trimmed() == v.tmcd && newBncd.trimmed() == v.bncd) {
        TfrmRs::Warning(S("같은 본부,팀으로  변경 할 수 없습니다."));
        return false;
    }
    if (!VoucherLine::CheckPeriod(l, today))
        return false;
    if (v.yymm.size() != 6) {
        TfrmRs::Warning(S("년월이 없습니다. 합계그리드에서 선택 해 주세요."));
        return false;
    }
    if ((v.bncd + v.tmcd).size() != 8) {
        TfrmRs::Warning(S("발의 본부/팀 코드가 부족합니다. 합계그리드에서 선택 해 주세요."));
        return false;
    }
    if (v.accd.size() != 5) {
        TfrmRs::Warning(S("계정과 항목코드가 부족합니다. 합계그리드에서 선택 해 주세요."));
        return false;
    }
    if (!withinBudget(v, v.yymm, newBncd.trimmed(), newTmcd.trimmed(), 0))
        return false;
    if (!TfrmRs::Question(question(v, S("[") + newTmnm + S("]으로"))))
        return false;
    // A progress-cost voucher moves like an expense voucher: its job budget was tested above.
    QString ilno;
    const bool ok = write([&](TWriteTx &tx) {
        ilno = TKubi::Get_KBilno_Creat(tx, v.yymm, v.sabn);
        tx.execExpect(QStringLiteral("UPDATE kb210t SET kb_bncd = :p_kb_bncd, kb_tmcd = :p_kb_tmcd, kb_ilno = :p_kb_ilno") + QLatin1String(kMoveWhere),
                {{":p_kb_bncd", newBncd.trimmed()}, {":p_kb_tmcd", newTmcd.trimmed()}, {":p_kb_ilno", ilno}, {":p_old_yymm", v.yymm},
                 {":p_kb_sabn", v.sabn}, {":p_old_ilno", v.ilno}}, S("변경 할 전표가 없습니다. 다시 조회 후 처리 하세요"));
    });
    if (ok && newIlno)
        *newIlno = ilno;
    return ok;
}

} // namespace VoucherMove
