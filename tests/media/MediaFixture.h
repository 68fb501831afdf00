#pragma once
// Shared set-up of the media tests: factories with defaults for the master rows a media
// record names, for records, month locks and invoice stamps, and the entry the CATV
// screen would send.

#include "core/Db.h"
#include "core/MsgForm.h"
#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/report/LevelReport.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QMap>
#include <QFile>
#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QTest>

namespace MediaTest {

// A command message to a screen, as the main window sends it (with a choice number NUM).
inline void send(TMsgForm &f, const QString &code, int num = -1)
{
    TValueList p;
    if (num >= 0)
        p.SetIntegers("NUM", num);
    f.ReceiveMsg(code, p);
}
// Enter in a field, as the user presses it.
inline void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

// The first row of a query as "a/b/c" (numbers without exponent), "none" without a row.
inline QString rowText(const QString &sql, const TBinds &b = {})
{
    QSqlQuery q = Db::exec(sql, b);
    if (!q.next())
        return QStringLiteral("none");
    QStringList v;
    for (int i = 0; i < q.record().count(); ++i)
        v << (q.value(i).typeId() == QMetaType::Double ? QString::number(q.value(i).toDouble(), 'g', 15)
                                                       : q.value(i).toString());
    return v.join(QLatin1Char('/'));
}

// A report template of the source tree put into the test program's folder.
inline bool installReport(const QString &name)
{
    const QString source = QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/") + name + ".fr3";
    const QString target = TPaths::reportFile(name);
    QDir().mkpath(target.section('/', 0, -2));
    QFile::remove(target);
    return QFile::copy(source, target);
}

inline int count(const QString &sql, const TBinds &b = {}) { return Db::scalar(sql, b).toInt(); }

// A row of a media table from its columns by suffix, every value bound.
inline void insertRow(const QString &table, const QString &prefix, const QMap<QString, QVariant> &cols)
{
    QStringList names, marks;
    TBinds binds;
    for (auto it = cols.begin(); it != cols.end(); ++it) {
        names << prefix + "_" + it.key();
        marks << ":p_" + it.key();
        binds.push_back({":p_" + it.key(), it.value()});
    }
    Db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")), binds);
}

inline void makeClient(const QString &code, const QString &name, const QString &segm = QStringLiteral("일반"))
{
    Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_segm) VALUES (:p_ad_clcd, :p_ad_clnm, :p_ad_segm)",
             {{":p_ad_clcd", code}, {":p_ad_clnm", name}, {":p_ad_segm", segm}});
}
inline void makeBrand(const QString &clcd, const QString &brcd, const QString &brnm)
{
    Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES (:p_br_clcd, :p_br_brcd, :p_br_brnm)",
             {{":p_br_clcd", clcd}, {":p_br_brcd", brcd}, {":p_br_brnm", brnm}});
}
inline void makeMediaCode(const QString &mecd, const QString &menm, const QString &mscd)
{
    Db::exec("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES (:p_mc_mecd, :p_mc_menm, :p_mc_mscd)",
             {{":p_mc_mecd", mecd}, {":p_mc_menm", menm}, {":p_mc_mscd", mscd}});
}
inline void makeStaff(const QString &sabn, const QString &name, const QString &bncd, const QString &tmcd,
                      const QString &tmnm)
{
    Db::exec("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES (:p_sabn, :p_name, :p_bncd, :p_tmcd)",
             {{":p_sabn", sabn}, {":p_name", name}, {":p_bncd", bncd}, {":p_tmcd", tmcd}});
    Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES (:p_bncd, :p_tmcd, :p_tmnm)",
             {{":p_bncd", bncd}, {":p_tmcd", tmcd}, {":p_tmnm", tmnm}});
}
inline void lockMonth(const QString &kind, const QString &yymm)
{
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES (:p_kubn, :p_yymm, 'LOCK')",
             {{":p_kubn", kind}, {":p_yymm", yymm}});
}
// A bare record of any media table, keyed by its metadata.
inline void makeRecord(const MediaRecord::TMediaTable &t, const QString &yymm, const QString &ilno,
                       const QString &mecd = {}, double amnt = 0)
{
    Db::exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (:p_yymm, :p_ilno, :p_mecd, :p_amnt)")
                 .arg(t.table, t.col("yymm"), t.col("ilno"), t.col("mecd"), t.col("amnt")),
             {{":p_yymm", yymm}, {":p_ilno", ilno}, {":p_mecd", mecd}, {":p_amnt", amnt}});
}

// The master rows of a CATV record: advertiser A0001 with brand 001, media company B0001
// linked to the CATV medium 30001, a tax-exempt company B0009, and staff 1001 of team 11.
inline void seedCatvMasters()
{
    makeClient("A0001", "한빛상사");
    makeClient("A0002", "면세재단", "면세");
    makeBrand("A0001", "001", "봄신상");
    makeClient("B0001", "나래케이블");
    makeClient("B0002", "다온위성");
    makeClient("B0009", "면세매체", "면세");
    makeMediaCode("30001", "나래채널", "B0001");
    makeStaff("1001", "홍길동", "10", "11", "매체1팀");
}

// An entry that passes every check.
inline MediaRecord::TMediaEntry validEntry()
{
    MediaRecord::TMediaEntry e;
    e.year = "2024";
    e.month = "05";
    e.text = {{"mekb", "1.CATV"}, {"clcd", "A0001"}, {"brcd", "001"},  {"sjnm", "봄 캠페인"},
              {"cgcd", "A0001"},  {"mecd", "30001"}, {"mscd", "B0001"}, {"bncd", "10"},
              {"tmcd", "11"},     {"sabn", "1001"},  {"stdt", "2024-05-03"}, {"endt", "2024-05-20"},
              {"cgdt", "2024-05-31"}, {"exec", "집행"}, {"seqn", "1"}};
    e.youl = "13";
    e.amnt = 7000;
    e.amvt = 700;
    e.susu = 910;
    e.suvt = 91;
    return e;
}

inline int catvRows() { return count("SELECT COUNT(*) FROM me130t"); }

// The nine places of the media kind list with these items ticked.
inline QStringList tickedKinds(const QStringList &ticked)
{
    QStringList kinds;
    for (const QString &k : MediaChoice::kindNames())
        kinds << (ticked.contains(k) ? k : QString());
    return kinds;
}

// Every cell of a table read another way as the statement gives it: the statement's columns
// (the read may put them in another order, and may add columns that stay Null) and rows in the
// same order, each cell Null alike or of the same type and value.
inline void expectSameCells(const LevelReport::TTable &read, const LevelReport::TTable &statement, const std::string &what)
{
    ASSERT_EQ(read.rowCount(), statement.rowCount()) << what;
    std::vector<int> at;
    for (const QString &f : statement.fields) {
        at.push_back(read.field(f));
        ASSERT_GE(at.back(), 0) << what << " " << f.toStdString();
    }
    for (int r = 0; r < read.rowCount(); ++r) {
        for (int c = 0; c < statement.fields.size(); ++c) {
            const QVariant &a = read.rows[size_t(r)].at(at[size_t(c)]), &b = statement.rows[size_t(r)].at(c);
            EXPECT_TRUE(a.isNull() == b.isNull() && (a.isNull() || (a.typeId() == b.typeId() && a == b)))
                << what << " row " << r << " " << statement.fields.at(c).toStdString() << ": " << a.toString().toStdString()
                << " against " << b.toString().toStdString();
        }
        for (int c = 0; c < read.fields.size(); ++c)
            if (statement.field(read.fields.at(c)) < 0)
                EXPECT_TRUE(read.rows[size_t(r)].at(c).isNull()) << what << " row " << r << " " << read.fields.at(c).toStdString();
    }
}

} // namespace MediaTest
