#include "production/jobs/JobNumberChange.h"

#include "core/Db.h"
#include "core/report/TypedPeriod.h"
#include "core/PublicFuncTraffic.h"
#include "core/Text.h"

#include <QRegularExpression>

namespace JobNumberChange {

const std::vector<TMovedColumn> &movedColumns()
{
    // The job row TR110T and its history TR180T are written apart (stamps). Billing lines,
    // expected outsourcing and props are moved too: left under the old number they would
    // name a job that no longer exists. Contract changes and expense vouchers belong to
    // modules a database may not hold.
    static const std::vector<TMovedColumn> columns = {
        {"TR120T", "GB_KRNO", false},  {"TR121T", "CG_KRNO", false}, {"TR130T", "GS_KRNO", false},
        {"TR131T", "GS_KRNO", false},  {"TR140T", "GC_KRNO", false}, {"TR160T", "GA_KRNO", false},
        {"TR170T", "JB_KRNO", false},  {"TR190T", "GC_KRNO", false}, {"TR1101T", "GA_KRNO", false},
        {"TR1102T", "GA_KRNO", false}, {"TR1401T", "CT_KRNO", true}, {"KB210T", "KB_KRNO", true},
        {"KB130T", "KB_KRNO", true},
    };
    return columns;
}

QString newNumberRefusal(const QString &newKrno)
{
    const QString shown = TTraffic::Get_Job_Hyphen_add(newKrno);
    const QString bad = S("[") + shown + S("] 변경 할 Job No가 올바르지 않습니다.\r\r(구분-년(4)-월(01~12)-번호(001~999))");
    static const QRegularExpression form(QStringLiteral("^[A-Z]\\d{4}(0[1-9]|1[0-2])\\d{3}$"));
    if (!form.match(newKrno).hasMatch() || newKrno.right(3) == QLatin1String("000"))
        return bad;
    const QString tpcd = newKrno.left(1);
    if (tpcd == QLatin1String("T") ||
        !Db::exists(QStringLiteral("SELECT 1 FROM tr050t WHERE cd_code = :p_cd_code"), {{QStringLiteral(":p_cd_code"), tpcd}}))
        return bad;
    return {};
}

QString changeRefusal(const QString &oldKrno, const QString &newKrno)
{
    // A number longer than the column cannot be a job (and would not bind).
    auto isJob = [](const QString &krno) {
        return krno.size() <= 10 && Db::exists(QStringLiteral("SELECT 1 FROM tr110t WHERE ga_krno = :p_ga_krno"), {{QStringLiteral(":p_ga_krno"), krno}});
    };
    if (isJob(newKrno))
        return S("[") + TTraffic::Get_Job_Hyphen_add(newKrno) + S("] 처리하고자 하는 Job No가 데이터베이스에 있습니다. 처리불가!!");
    if (!isJob(oldKrno))
        return S("[") + TTraffic::Get_Job_Hyphen_add(oldKrno) + S("] 변경할 Job No가 데이터베이스에 없습니다. 처리불가!!");
    return newNumberRefusal(newKrno);
}

QString questionText(const QString &oldKrno, const QString &newKrno)
{
    return S("선택한 Job No 데이터 [") + TTraffic::Get_Job_Hyphen_add(oldKrno) + S("] 번을 [") +
           TTraffic::Get_Job_Hyphen_add(newKrno) + S("] 번 으로 변경 하시겠습니까 ?");
}

bool Change(const QString &oldKrno, const QString &newKrno, const QString &sabn, const QString &now, QString *error)
{
    const QString today = now.left(10);
    // Optional tables are looked up before the transaction: the catalogue is read apart.
    std::vector<const TMovedColumn *> moved;
    for (const TMovedColumn &c : movedColumns())
        if (!c.optional || Db::tableExists(QString::fromLatin1(c.table)))
            moved.push_back(&c);
    const TBinds numbers{{QStringLiteral(":p_old"), oldKrno}, {QStringLiteral(":p_new"), newKrno}};
    return runWrite(
        [&](TWriteTx &tx) {
            QSqlQuery stamp = tx.exec(QStringLiteral("SELECT ga_date, ga_time FROM tr110t WHERE ga_krno = :p_old"), {numbers[0]});
            if (!Db::next(stamp))
                throw TDbError(S("[") + TTraffic::Get_Job_Hyphen_add(oldKrno) + S("] 변경할 Job No가 데이터베이스에 없습니다."));
            const QString oldStamp = stamp.value(0).toString() + QLatin1Char(' ') + stamp.value(1).toString();
            const int jobs = tx.execCount(QStringLiteral("UPDATE tr110t SET ga_krno = :p_new, ga_date = :p_ga_date, ga_time = :p_ga_time "
                                                         "WHERE ga_krno = :p_old"),
                                          {numbers[0], numbers[1], {QStringLiteral(":p_ga_date"), today},
                                           {QStringLiteral(":p_ga_time"), now.mid(11, 8)}});
            if (jobs != 1)
                throw TDbError(S("[") + TTraffic::Get_Job_Hyphen_add(oldKrno) + S("] 변경된 Job No가 없습니다."));
            // The old number's history row of its current stamp is closed and points at the
            // new number; a history that does not match the stamp is left as it is.
            tx.exec(QStringLiteral("UPDATE tr180t SET ga_dedt = :p_ga_dedt, ga_desb = :p_ga_desb, ga_mddt = :p_ga_mddt, "
                                   "ga_mdsb = :p_ga_mdsb, ga_neno = :p_new WHERE ga_krno = :p_old AND ga_stdt = :p_ga_stdt"),
                    {numbers[0], numbers[1], {QStringLiteral(":p_ga_dedt"), today}, {QStringLiteral(":p_ga_desb"), sabn},
                     {QStringLiteral(":p_ga_mddt"), today}, {QStringLiteral(":p_ga_mdsb"), sabn}, {QStringLiteral(":p_ga_stdt"), oldStamp}});
            tx.exec(QStringLiteral("INSERT INTO tr180t (ga_krno, ga_stdt, ga_stsb) VALUES (:p_new, :p_ga_stdt, :p_ga_stsb)"),
                    {numbers[1], {QStringLiteral(":p_ga_stdt"), now}, {QStringLiteral(":p_ga_stsb"), sabn}});
            // Table and column names come only from the fixed list above.
            for (const TMovedColumn *c : moved)
                tx.exec(QStringLiteral("UPDATE %1 SET %2 = :p_new WHERE %2 = :p_old").arg(QLatin1String(c->table), QLatin1String(c->column)),
                        numbers);
        },
        false, error);
}

QSqlQuery History(const QString &kind, const QString &year, const QString &month)
{
    auto dashed = [](const char *c) {
        return QStringLiteral("CASE WHEN COALESCE(%1, '') = '' THEN '' ELSE SUBSTRING(%1 FROM 1 FOR 1) || '-' || SUBSTRING(%1 FROM 2 FOR 4) "
                              "|| '-' || SUBSTRING(%1 FROM 6 FOR 2) || '-' || SUBSTRING(%1 FROM 8 FOR 3) END")
            .arg(QLatin1String(c));
    };
    QString sql = QStringLiteral("SELECT ") + dashed("h.ga_krno") +
                  QStringLiteral(" AS JOBNO, h.ga_stdt AS STDT, s.pe_name AS STNM, h.ga_mddt AS MDDT, m.pe_name AS MDNM, ") +
                  dashed("h.ga_neno") +
                  QStringLiteral(" AS NENO, h.ga_dedt AS DEDT, d.pe_name AS DENM FROM tr180t h "
                                 "LEFT OUTER JOIN pe101t s ON s.pe_sabn = h.ga_stsb LEFT OUTER JOIN pe101t m ON m.pe_sabn = h.ga_mdsb "
                                 "LEFT OUTER JOIN pe101t d ON d.pe_sabn = h.ga_desb WHERE 1 = 1");
    TBinds b;
    if (!year.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND SUBSTRING(h.ga_krno FROM 2 FOR 4) = :p_year");
        b.push_back({QStringLiteral(":p_year"), year.trimmed().left(4)});
    }
    if (!month.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND SUBSTRING(h.ga_krno FROM 6 FOR 2) = :p_month");
        // "3" is March ("03" in the number); a month that is none finds no job.
        const std::optional<int> m = TypedPeriod::readMonth(month);
        b.push_back({QStringLiteral(":p_month"), m ? QStringLiteral("%1").arg(*m, 2, 10, QLatin1Char('0')) : month.trimmed().left(2)});
    }
    const QString k = kind.trimmed().left(1);
    if (!k.isEmpty() && k != QLatin1String("T")) {
        sql += QStringLiteral(" AND SUBSTRING(h.ga_krno FROM 1 FOR 1) = :p_kind");
        b.push_back({QStringLiteral(":p_kind"), k});
    }
    sql += QStringLiteral(" ORDER BY h.ga_krno DESC");
    return Db::exec(sql, b);
}

} // namespace JobNumberChange
