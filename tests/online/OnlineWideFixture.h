#pragma once
// The online-wide fixture: banner, keyword and viral rows of two teams over two months,
// and the factories that post them, for the reports that read all three businesses.

#include "tests/online/OnlineFixture.h"

#include <QList>
#include <QVariant>
#include <utility>

namespace OnlineTest {

// One row of a table: column -> value (a null QVariant stays NULL).
inline void insert(const QString &table, const QList<std::pair<QString, QVariant>> &values)
{
    QStringList cols, marks;
    TBinds binds;
    for (const auto &[c, v] : values) {
        cols << c;
        marks << ":p_" + c;
        binds.push_back({":p_" + c, v});
    }
    Db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(", "), marks.join(", ")), binds);
}

inline void bannerLine(const char *prno, const char *ilno, const char *dtno, const char *yymm, const char *cgcd, const char *mscd,
                const char *dhcd, QVariant cgmt, QVariant wjmt, double sumt, double dhmt, const char *cgdt, bool done)
{
    const bool billing = QLatin1String(dtno) == QLatin1String("00");
    const QVariant none;
    insert("me530t", {{"in_prno", prno}, {"in_ilno", ilno}, {"in_dtno", dtno}, {"in_yymm", yymm}, {"in_kubn", "A"},
                      {"in_desc", "배너"}, {"in_cgcd", cgcd}, {"in_mscd", mscd}, {"in_dhcd", *dhcd ? QVariant(dhcd) : none},
                      {"in_cgmt", cgmt}, {"in_cgvt", 0.0}, {"in_wjmt", wjmt}, {"in_wjvt", 0.0}, {"in_sumt", sumt},
                      {"in_suvt", 0.0}, {"in_dhmt", dhmt}, {"in_dhvt", 0.0}, {"in_cgdt", *cgdt ? QVariant(cgdt) : none},
                      {"in_cgst", billing && done ? QVariant("*") : none}, {"in_jist", !billing && done ? QVariant("*") : none}});
}

struct TOwner {
    const char *sabn, *tmcd, *bncd;
};
const TOwner kKim{"S0001", "T1", "B1"}, kPark{"S0002", "T2", "B2"};

inline void keyword(const char *table, const char *yymm, const char *ilno, const char *clcd, const char *cgcd, const char *mscd,
             const char *dhcd, const TOwner &o, double cgmt, double cgvt, double wjmt, double wjvt, double sumt, double dhmt,
             const char *cgst)
{
    QList<std::pair<QString, QVariant>> v{{"in_yymm", yymm}, {"in_ilno", ilno}, {"in_clcd", clcd}, {"in_cgcd", cgcd},
                                          {"in_brcd", "001"}, {"in_mscd", mscd}, {"in_kubn", "K"}, {"in_desc", "키워드"},
                                          {"in_aesb", o.sabn}, {"in_aetm", o.tmcd}, {"in_aebn", o.bncd}, {"in_wjmt", wjmt},
                                          {"in_wjvt", wjvt}, {"in_cgst", *cgst ? QVariant(cgst) : QVariant()}};
    if (QLatin1String(table) == QLatin1String("me610t"))
        v << std::pair<QString, QVariant>{"in_cgmt", cgmt} << std::pair<QString, QVariant>{"in_cgvt", cgvt};
    else
        v << std::pair<QString, QVariant>{"in_sumt", sumt} << std::pair<QString, QVariant>{"in_suvt", 0.0}
          << std::pair<QString, QVariant>{"in_dhmt", dhmt} << std::pair<QString, QVariant>{"in_dhvt", 0.0}
          << std::pair<QString, QVariant>{"in_dhcd", dhcd};
    insert(table, v);
}

inline void viral(const char *yymm, const char *clcd, const TOwner &o)
{
    insert("me651t", {{"in_yymm", yymm}, {"in_ilno", "001"}, {"in_kubn", "V"}, {"in_clcd", clcd}, {"in_brcd", "001"},
                      {"in_cgcd", clcd}, {"in_desc", "바이럴"}, {"in_aesb", o.sabn}, {"in_aetm", o.tmcd}, {"in_aebn", o.bncd}});
}
inline void viralBilling(const char *yymm, const char *lino, double cgmt, double cgvt, bool deposited)
{
    insert("me653t", {{"in_yymm", yymm}, {"in_ilno", "001"}, {"in_lino", lino}, {"in_desc", "청구"}, {"in_cgmt", cgmt},
                      {"in_cgvt", cgvt}, {"in_ipst", deposited ? QVariant("*") : QVariant()}});
}
inline void viralPayment(const char *yymm, const char *lino, double dhmt, double dhvt, bool paid)
{
    insert("me652t", {{"in_yymm", yymm}, {"in_ilno", "001"}, {"in_lino", lino}, {"in_desc", "지급"}, {"in_wjcd", "B0002"},
                      {"in_dhmt", dhmt}, {"in_dhvt", dhvt}, {"in_jist", paid ? QVariant("*") : QVariant()}});
}

// Two teams (김담당 of B1/T1, 박새담 of B2/T2), January and February 2026.
// Hand counts, switch off: billing 14,500 (banner 3,400 by billing date, 3,000 by month;
// keyword 4,200, viral 6,900),
// settlement 5,300 (banner 600, keyword 2,000, viral 2,700), fees 260, re-agency 50 (the
// viral agency's payments are settlement only),
// charges 500.
inline void onlineFixture()
{
    Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B1', '온라인본부')");
    Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B2', '디지털본부')");
    makeTeam("B2", "T2", "디지털2팀");
    makeEmployee("S0002", "박새담", "B2", "T2");
    makeClient("A0002", "가람식품");
    makeClient("B0002", "다온재대행");
    makeClient("B0003", "하늘미디어");
    makeKind("2", "K", "검색광고");
    makeKind("6", "V", "블로그");
    Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', '한빛TV')");
    // Banner: project 1 of 김담당 (A0001), project 2 of 박새담 (A0002).
    Db::exec("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn) "
             "VALUES ('202601001', 'A0001', '001', '봄', 'S0001', 'T1', 'B1')");
    Db::exec("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn) "
             "VALUES ('202602001', 'A0002', '001', '여름', 'S0002', 'T2', 'B2')");
    bannerLine("202601001", "001", "00", "202601", "A0001", "B0001", "", 1000.0, 0.0, 0, 0, "2026-01-20", true);
    bannerLine("202601001", "001", "01", "202601", "A0001", "B0001", "B0002", 0.0, 600.0, 50, 20, "", true);
    // Billed in February, booked in March: by billing date it is February's.
    bannerLine("202601001", "002", "00", "202603", "A0002", "B0001", "", 400.0, 0.0, 0, 0, "2026-02-10", false);
    bannerLine("202602001", "001", "00", "202602", "A0002", "B0001", "", 2000.0, 0.0, 0, 0, "2026-02-15", true);
    // A purchase without its amount: no detail row, its fee still counts.
    bannerLine("202602001", "001", "01", "202602", "A0002", "B0001", "", 0.0, QVariant(), 30, 0, "", false);
    // Keyword: a billed billing row with a charge, a billed and an unbilled settlement.
    keyword("me610t", "202601", "001", "A0001", "A0001", "B0001", "", kKim, 3000, 300, 500, 50, 0, 0, "2");
    keyword("me620t", "202601", "002", "A0001", "A0001", "B0003", "", kKim, 0, 0, 1200, 0, 100, 0, "2");
    keyword("me620t", "202602", "001", "A0002", "A0002", "B0001", "B0002", kPark, 0, 0, 800, 0, 80, 30, "");
    // Viral: January's project of 김담당 with a deposited and an open billing line, a paid and
    // an unpaid payment line; February's of 박새담 with one deposited billing line.
    viral("202601", "A0001", kKim);
    viralBilling("202601", "001", 5000, 500, true);
    viralBilling("202601", "002", 1000, 100, false);
    viralPayment("202601", "001", 2000, 200, true);
    viralPayment("202601", "002", 700, 70, false);
    viral("202602", "A0002", kPark);
    viralBilling("202602", "001", 900, 90, true);
}

} // namespace OnlineTest
