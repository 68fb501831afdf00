#pragma once
// What the media benchmarks fill alike: numbered advertisers and media companies, and rows
// of a media table made by the server in one block.

#include "BenchSupport.h"

#include "core/Db.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"
#include "media/reports/MediaReportForm.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace MediaBench {

// What the record screens' benchmarks search: the first kind alone over 2025, by advertiser.
inline MediaReport::TFilter firstKindYear()
{
    MediaReport::TFilter f;
    f.kinds = MediaChoice::kindNames().mid(0, 1);
    while (f.kinds.size() < 9)
        f.kinds << QString();
    f.from = QStringLiteral("202501");
    f.to = QStringLiteral("202512");
    f.target = QStringLiteral("A");
    return f;
}

// Advertisers A0000 ... ("광고주0" ...) and media companies B0000 ... ("매체사0" ...).
inline void addClients(TWriteTx &tx, int advertisers, int companies)
{
    auto add = [&tx](QChar letter, int count, const QString &name) {
        for (int c = 0; c < count; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", QString(letter) + QStringLiteral("%1").arg(c, 4, 10, QLatin1Char('0'))}, {":p_n", name + QString::number(c)}});
    };
    add(u'A', advertisers, QStringLiteral("광고주"));
    add(u'B', companies, QStringLiteral("매체사"));
}

// Division 10 "매체본부" and its team 11 "매체1팀".
inline void addTeam(TWriteTx &tx)
{
    tx.exec(QStringLiteral("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('10', '매체본부')"));
    tx.exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('10', '11', '매체1팀')"));
}

// `count` rows of the table: the columns by suffix, their values as SQL over the counter i.
inline QString fillBlock(const MediaRecord::TMediaTable &t, int count, QStringList cols, QStringList vals)
{
    for (QString &c : cols)
        c = t.col(c);
    for (QString &v : vals)
        v.replace(QRegularExpression(QStringLiteral("\\bi\\b")), QStringLiteral(":i"));
    return QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                          "INSERT INTO %2 (%3) VALUES (%4); i = i + 1; END END")
        .arg(count)
        .arg(t.table, cols.join(", "), vals.join(", "));
}

// The block's own variables are no placeholders: it runs as text, not prepared.
inline bool runFill(const QString &block)
{
    QSqlQuery fill(Db::conn());
    if (fill.exec(block))
        return true;
    std::fprintf(stderr, "fill failed: %s\n", fill.lastError().text().toUtf8().constData());
    return false;
}

// The placements of one table over a year: 200 advertisers, 50 media companies, three
// execution kinds (AOR: the three fee kinds), digital with a markup.
inline QString placementsSql(const MediaRecord::TMediaTable &t, int placements)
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
    return fillBlock(t, placements, cols, vals);
}

// The clients the placements name, then `placements` rows in each of the eight media
// tables; false after the failure's text on stderr.
inline bool fillMedia(int placements)
{
    QString error;
    if (!runWrite([&](TWriteTx &tx) { addClients(tx, 200, 50); }, false, &error)) {
        std::fprintf(stderr, "fill failed: %s\n", error.toUtf8().constData());
        return false;
    }
    for (MediaRecord::TMediaKind k : MediaRecord::allKinds())
        if (!runFill(placementsSql(MediaRecord::mediaTable(k), placements)))
            return false;
    return true;
}

} // namespace MediaBench
