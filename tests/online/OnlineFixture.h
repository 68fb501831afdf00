#pragma once
// Shared set-up of the banner and online code tests: factories with defaults, the month
// lock, row counts and a snapshot of every table these screens write.

#include "core/Db.h"
#include "core/MsgForm.h"
#include "core/PublicVar.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QString>

#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '{' << l.join(" | ").toStdString() << '}'; }

namespace OnlineTest {

// The project most screen tests work on.
inline const QString kPrno = QStringLiteral("202601001");

inline int count(const QString &sql, const TBinds &b = {}) { return Db::scalar(sql, b).toInt(); }
inline QString text(const QString &sql, const TBinds &b = {}) { return Db::scalar(sql, b).toString(); }

inline void send(TMsgForm &f, const QString &code)
{
    TValueList p;
    f.ReceiveMsg(code, p);
}

inline void makeClient(const QString &code, const QString &name)
{
    Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_bknm, ad_bkno, ad_bklm) VALUES (:p_c, :p_n, '한빛은행', '100-200', '예금주')",
             {{":p_c", code}, {":p_n", name}});
}
inline void makeEmployee(const QString &sabn, const QString &name, const QString &bncd, const QString &tmcd)
{
    Db::exec("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES (:p_s, :p_n, :p_b, :p_t)",
             {{":p_s", sabn}, {":p_n", name}, {":p_b", bncd}, {":p_t", tmcd}});
}
inline void makeTeam(const QString &bncd, const QString &tmcd, const QString &name)
{
    Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES (:p_b, :p_t, :p_n)", {{":p_b", bncd}, {":p_t", tmcd}, {":p_n", name}});
}
inline void makeKind(const QString &kubn, const QString &code, const QString &name)
{
    Db::exec("INSERT INTO me501t (in_kubn, in_code, in_cdnm) VALUES (:p_k, :p_c, :p_n)", {{":p_k", kubn}, {":p_c", code}, {":p_n", name}});
}
// What the keyword entries need: a search kind, an issue method, an account of the media
// company B0001 and its medium 60001.
inline void makeKeywordMasters()
{
    makeKind("2", "1", "검색 광고");
    makeKind("4", "1", "전자발행");
    Db::exec("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm, in_jigb, in_blku) VALUES ('B0001', 'G01', 'A0001', '한빛계정', '1', '1')");
    Db::exec("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('60001', '포털검색', 'B0001')");
}
// What the viral projects need: a kind, an area and the advertiser's brand 001.
inline void makeViralMasters()
{
    makeKind("6", "1", "블로그");
    Db::exec("INSERT INTO me505t (in_kubn, in_code, in_cdnm) VALUES ('1', '01', '서울')");
    Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', '한빛폰')");
}
inline void makeProject(const QString &prno, const QString &clcd = QStringLiteral("A0001"), const QString &magm = {})
{
    Db::exec("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn, in_indt, in_insb, in_magm) "
             "VALUES (:p_p, :p_c, '001', '봄 배너', 'S0001', 'T1', 'B1', '2026-01-05', 'S0001', :p_m)",
             {{":p_p", prno}, {":p_c", clcd}, {":p_m", magm}});
}
// A project closed (or opened again) by another user while a screen shows it.
inline void setClosed(const QString &prno, bool closed)
{
    Db::exec("UPDATE me510t SET in_magm = :p_m WHERE in_prno = :p_p",
             {{":p_p", prno}, {":p_m", closed ? QVariant(QStringLiteral("2026-01-31")) : QVariant()}});
}
// A billing ("00") or purchase row with amounts; flags as given (null when empty).
inline void makeLine(const QString &prno, const QString &ilno, const QString &dtno, double cgmt, double wjmt,
                     const QString &yymm = {}, const QString &cgst = {}, const QString &kubn = QStringLiteral("A"))
{
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_desc, in_cgcd, in_mscd, in_cgmt, in_cgvt, "
             "in_wjmt, in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt, in_cgdt, in_cgst) "
             "VALUES (:p_p, :p_i, :p_d, :p_y, :p_k, '배너', 'A0001', 'B0001', :p_cg, 0, :p_wj, 0, 0, 0, 0, 0, '2026-01-31', :p_st)",
             {{":p_p", prno}, {":p_i", ilno}, {":p_d", dtno}, {":p_y", yymm.isEmpty() ? prno.left(6) : yymm}, {":p_k", kubn},
              {":p_cg", cgmt}, {":p_wj", wjmt}, {":p_st", cgst.isEmpty() ? QVariant() : QVariant(cgst)}});
}
inline void lockMonth(const QString &yymm, const QString &kind = QStringLiteral("41"))
{
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES (:p_k, :p_y, 'LOCK')", {{":p_k", kind}, {":p_y", yymm}});
}

// Rows of every table the banner and code screens write, to show that a refusal wrote nothing.
inline QString snapshot()
{
    return QStringLiteral("%1/%2/%3/%4/%5|%6")
        .arg(count("SELECT COUNT(*) FROM me510t"))
        .arg(count("SELECT COUNT(*) FROM me530t"))
        .arg(count("SELECT COUNT(*) FROM me501t"))
        .arg(count("SELECT COUNT(*) FROM me505t"))
        .arg(count("SELECT COUNT(*) FROM me540t"))
        .arg(text("SELECT LIST(in_prno || COALESCE(in_desc, '') || COALESCE(in_magm, ''), ';') FROM me510t") +
             text("SELECT LIST(in_ilno || in_dtno || COALESCE(in_desc, '') || CAST(COALESCE(in_cgmt, 0) AS VARCHAR(20)), ';') FROM me530t"));
}

inline QString thisMonth() { return QDate::currentDate().toString(QStringLiteral("yyyyMM")); }

// A banner test: fresh database, an advertiser, a media company, a person in charge, the
// banner kinds "A" and "B", logged in as an ordinary user.
class BannerTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs(QStringLiteral("S0001"));
        PublicVar().SessionLoginDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        makeClient("A0001", "한빛전자");
        makeClient("B0001", "누리미디어");
        makeTeam("B1", "T1", "온라인1팀");
        makeEmployee("S0001", "김담당", "B1", "T1");
        makeKind("1", "A", "광고비");
        makeKind("1", "B", "제작비");
    }
};

} // namespace OnlineTest
