#pragma once
// The placements the media report benchmarks fill their tables with: a year of months, 200
// advertisers, 50 media companies, every execution kind and agency-fee kind, made by the
// server in one block per table.

#include "core/Db.h"
#include "media/MediaRecord.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace Bench {

inline QString mediaFillSql(const MediaRecord::TMediaTable &t, int placements)
{
    const bool aor = t.kind == MediaRecord::TMediaKind::Aor;
    const bool digital = t.kind == MediaRecord::TMediaKind::Digital;
    QStringList cols{"yymm", "ilno", "clcd", "brcd", aor ? "gucd" : "mscd", "mecd", "amnt", "amvt", "susu", "suvt"};
    QStringList vals{"'2025' || LPAD(CAST(MOD(i, 12) + 1 AS VARCHAR(2)), 2, '0')", "LPAD(CAST(i / 12 AS VARCHAR(4)), 4, '0')",
                     "'A' || LPAD(CAST(MOD(i, 200) AS VARCHAR(4)), 4, '0')", "'001'",
                     "'B' || LPAD(CAST(MOD(i, 50) AS VARCHAR(4)), 4, '0')", "'10001'", "1000 + MOD(i, 977) * 1000",
                     "100 + MOD(i, 977) * 100", "MOD(i, 613) * 10", "MOD(i, 613)"};
    if (aor) {
        cols << "kubn";
        vals << "CASE MOD(i, 3) WHEN 0 THEN 'J' WHEN 1 THEN 'M' ELSE 'K' END";
    } else {
        cols << "exec";
        vals << "CASE MOD(i, 3) WHEN 0 THEN '집행' WHEN 1 THEN '서비스' ELSE NULL END";
    }
    if (digital) {
        cols << "mksu";
        vals << "MOD(i, 7) * 5";
    }
    for (QString &c : cols)
        c = t.col(c);
    for (QString &v : vals)
        v.replace(QRegularExpression(QStringLiteral("\\bi\\b")), QStringLiteral(":i"));
    return QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                          "INSERT INTO %2 (%3) VALUES (%4); i = i + 1; END END")
        .arg(placements)
        .arg(t.table, cols.join(", "), vals.join(", "));
}

// The 200 advertisers and 50 media companies the placements name, then placements rows in
// each of the eight media tables; false after the failure's text on stderr.
inline bool fillMedia(int placements)
{
    QString error;
    const bool filled = runWrite([&](TWriteTx &tx) {
        for (int c = 0; c < 200; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", QStringLiteral("A%1").arg(c, 4, 10, QLatin1Char('0'))}, {":p_n", QStringLiteral("광고주%1").arg(c)}});
        for (int c = 0; c < 50; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", QStringLiteral("B%1").arg(c, 4, 10, QLatin1Char('0'))}, {":p_n", QStringLiteral("매체사%1").arg(c)}});
    }, false, &error);
    if (!filled) {
        std::fprintf(stderr, "fill failed: %s\n", error.toUtf8().constData());
        return false;
    }
    // The block's own variables are no placeholders: run as text, not prepared.
    for (MediaRecord::TMediaKind k : MediaRecord::allKinds()) {
        QSqlQuery fill(Db::conn());
        if (!fill.exec(mediaFillSql(MediaRecord::mediaTable(k), placements))) {
            std::fprintf(stderr, "fill failed: %s\n", fill.lastError().text().toUtf8().constData());
            return false;
        }
    }
    return true;
}

} // namespace Bench
