#pragma once
// The owner of online records: banner projects, keyword billing, charge and settlement rows
// and viral projects carry the person in charge, division and team that the reports by
// person and team group by. This unit lists them over a period and moves ticked ones to a
// new owner, all in one transaction.

#include <QSqlQuery>
#include <QString>
#include <QList>
#include <functional>

namespace OnlineOwner {

struct TFilter {
    QString from, to;            // yyyyMM
    bool banner = false, keyword = false, viral = false;
    QString clcd, brcd, sabn, bncd, tmcd; // empty: not applied
};

// The rows of the ticked businesses with TKEY, SRT, SRNM, SRT2, SRNM2, PRNO, PRONO, CLCD,
// CLNM, BRCD, BRNM, NEYG, SABN, SANM, TMCD, TMNM, BNCD, BNNM, CGMT, JSMT, NASU, ordered by
// SRT, SRT2, PRONO. Throws TDbError.
QSqlQuery list(const TFilter &f);

struct TRecord {
    QString srt, srt2, prno; // kind, subkind and key of a listed row
};

struct TOwner {
    QString aesb; // empty: every record keeps its person
    QString aebn, aetm;
};

// Rewrites the owner of every record in one transaction; false with the error text when
// any update fails (then no record is changed). progress(i) runs before record i.
bool change(const QList<TRecord> &records, const TOwner &owner, QString *error = nullptr,
            const std::function<void(int)> &progress = {});

} // namespace OnlineOwner
