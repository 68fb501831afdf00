#include "production/settlement/SettlementLink.h"

#include "core/Db.h"
#include "core/PublicFuncTraffic.h"
#include "master/StaffCommon.h"
#include "production/LineEditorBase.h"

#include <QSqlQuery>

namespace SettlementLink {

int CountLines(const QString &krno)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM tr140t WHERE gc_krno = :p_gc_krno"), {{":p_gc_krno", krno}}).toInt();
}

QString NextNo(const QString &krno, const QString &hmcd)
{
    return LineEditor::nextLineNo(krno, QStringLiteral("TR140T"), hmcd, QStringLiteral("GC_"));
}

void InsertLine(TWriteTx &tx, const TSettlementLine &l)
{
    tx.exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_jymd, gc_clcd, gc_desc, gc_srng, gc_dnka, "
                           "gc_amnt, gc_vamt, gc_vtkb, gc_sabn) VALUES (:p_gc_krno, '0', :p_gc_hmcd, :p_gc_hmno, '', :p_gc_clcd, "
                           ":p_gc_desc, :p_gc_srng, :p_gc_dnka, :p_gc_amnt, 0, '', :p_gc_sabn)"),
            {{":p_gc_krno", l.krno},
             {":p_gc_hmcd", l.hmcd},
             {":p_gc_hmno", l.hmno},
             {":p_gc_clcd", l.clcd},
             {":p_gc_desc", l.desc},
             {":p_gc_srng", l.srng},
             {":p_gc_dnka", l.dnka},
             {":p_gc_amnt", l.amnt},
             {":p_gc_sabn", l.sabn}});
}

double RecomputeOutsourcing(TWriteTx &tx, const QString &krno)
{
    // Lines without a vendor are the agency's own and never count as outsourcing.
    const double sum = tx.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(gc_amnt, 0)), 0) FROM tr140t WHERE gc_krno = :p_gc_krno "
                                                "AND gc_revn = '0' AND gc_clcd IS NOT NULL AND gc_clcd <> ''"),
                                 {{":p_gc_krno", krno}})
                           .toDouble();
    if (sum != 0)
        tx.exec(QStringLiteral("UPDATE tr110t SET ga_wjmt = :p_ga_wjmt WHERE ga_krno = :p_ga_krno"), {{":p_ga_wjmt", sum}, {":p_ga_krno", krno}});
    else // nothing left to settle: the settlement and payment dates go with it
        tx.exec(QStringLiteral("UPDATE tr110t SET ga_wjmt = 0, ga_jsdt = '', ga_jbdt = '' WHERE ga_krno = :p_ga_krno"), {{":p_ga_krno", krno}});
    return sum;
}

int SendEstimateLines(TWriteTx &tx, const QString &krno, const QList<QPair<QString, QString>> *ticked, bool append, const QString &sabn)
{
    // A settled job's lines are closed: a send would add lines under its settlement (and an
    // empty vendor sum would wipe its settlement and payment dates). The date is read in
    // this transaction, so a settlement saved since the screen's check still counts.
    const QString jsdt = tx.scalar(QStringLiteral("SELECT COALESCE(ga_jsdt, '') FROM tr110t WHERE ga_krno = :p_ga_krno"),
                                   {{":p_ga_krno", krno}})
                             .toString();
    if (!jsdt.trimmed().isEmpty())
        throw TStaffRefusal(TTraffic::settledRefusal());
    std::vector<TSettlementLine> copies;
    auto take = [&](QSqlQuery &q) {
        while (Db::next(q)) {
            TSettlementLine l;
            l.krno = krno;
            l.hmcd = q.value(0).toString();
            l.hmno = q.value(1).toString();
            l.desc = q.value(2).toString();
            l.srng = q.value(3).toDouble();
            l.dnka = q.value(4).toDouble();
            l.amnt = q.value(5).toDouble();
            l.clcd = q.value(6).toString();
            l.sabn = sabn;
            copies.push_back(l);
        }
    };
    const QString cols = QStringLiteral("SELECT gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, COALESCE(gb_wjcd, '') FROM tr120t ");
    if (ticked) {
        for (const auto &[hmcd, hmno] : *ticked) {
            QSqlQuery q = tx.exec(cols + QStringLiteral("WHERE gb_krno = :p_gb_krno AND gb_revn = '0' AND gb_hmcd = :p_gb_hmcd "
                                                        "AND gb_hmno = :p_gb_hmno"),
                                  {{":p_gb_krno", krno}, {":p_gb_hmcd", hmcd}, {":p_gb_hmno", hmno}});
            take(q);
        }
    } else {
        QSqlQuery q = tx.exec(cols + QStringLiteral("WHERE gb_krno = :p_gb_krno"), {{":p_gb_krno", krno}});
        take(q);
    }
    for (TSettlementLine &l : copies) {
        if (append)
            l.hmno = NextNo(krno, l.hmcd); // read again before each insert: copies of one item count up
        InsertLine(tx, l);
    }
    RecomputeOutsourcing(tx, krno);
    return int(copies.size());
}

} // namespace SettlementLink
