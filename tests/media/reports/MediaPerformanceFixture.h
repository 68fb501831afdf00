#pragma once
// One small set of placements of every kind for the media performance listings: broadcast TV,
// radio, a DMB row and a row of another sub-kind; print with and without an execution kind
// and an invoice row; CATV of two sub-kinds; a service internet row; an outdoor row with its
// own medium name; IPTV; digital with and without markup, one through a rep company; AOR fees
// of the kinds 'J', 'M', 'K' and another; one CATV row of the next month. Two divisions,
// three teams; advertiser A0001 is served by two teams, A0003 only by an AOR fee.

#include "tests/media/MediaFixture.h"

#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "media/MediaChoice.h"
#include "media/reports/MediaReportForm.h"

#include <QComboBox>
#include <QMap>
#include <QVariant>

namespace MediaPerformance {

using namespace MediaTest;

inline void mpInsert(const QString &table, const QString &p, const QMap<QString, QVariant> &cols) { insertRow(table, p, cols); }

inline MediaReport::TFilter mpFilter(const QStringList &ticked = {"전체"}, const QString &from = "202402",
                                     const QString &to = "202402")
{
    MediaReport::TFilter f;
    for (const QString &k : MediaChoice::kindNames())
        f.kinds << (ticked.contains(k) ? k : QString());
    f.from = from;
    f.to = to;
    f.target = "A";
    return f;
}

inline void mpPeriod(QComboBox *y1, QComboBox *m1, QComboBox *y2, QComboBox *m2, const QString &from = "202402",
                     const QString &to = "202402")
{
    y1->setEditText(from.left(4));
    m1->setEditText(from.mid(4));
    y2->setEditText(to.left(4));
    m2->setEditText(to.mid(4));
}

class MediaPerformanceTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-02-05";
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeClient("A0003", "다솜제약");
        makeBrand("A0001", "001", "봄신상");
        makeBrand("A0001", "002", "여름");
        makeClient("B0001", "나래방송");
        makeClient("B0002", "다온미디어");
        makeClient("R0001", "라온렙");
        makeMediaCode("10001", "나래TV", "B0001");
        makeMediaCode("20001", "다온일보", "B0002");
        makeStaff("1001", "홍길동", "10", "11", "매체1팀");
        makeStaff("1002", "김매체", "10", "12", "매체2팀");
        makeStaff("1003", "이디지", "20", "21", "디지털팀");
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('10', '매체본부')");
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('20', '디지털본부')");

        auto row = [](const char *table, const char *p, const char *ilno, QMap<QString, QVariant> c) {
            c.insert("ilno", ilno);
            if (!c.contains("yymm"))
                c.insert("yymm", "202402");
            mpInsert(table, p, c);
        };
        // Broadcast: TV, a service radio row, DMB and another sub-kind.
        row("me110t", "bm", "0001", {{"mekb", "1"}, {"clcd", "A0001"}, {"brcd", "001"}, {"mscd", "B0001"}, {"mecd", "10001"},
                                     {"sjnm", "봄편"}, {"amnt", 1000.4}, {"amvt", 1234.6}, {"susu", 100}, {"bncd", "10"}, {"tmcd", "11"}});
        row("me110t", "bm", "0002", {{"mekb", "2"}, {"clcd", "A0001"}, {"brcd", "001"}, {"mscd", "B0001"}, {"mecd", "10001"},
                                     {"amnt", 2000.4}, {"amvt", 200}, {"susu", 200}, {"exec", "서비스"}, {"bncd", "10"}, {"tmcd", "11"}});
        row("me110t", "bm", "0003", {{"mekb", "1"}, {"dmba", "D"}, {"clcd", "A0002"}, {"mscd", "B0001"}, {"mecd", "10001"},
                                     {"amnt", 5000}, {"amvt", 500}, {"susu", 500}, {"bncd", "10"}, {"tmcd", "12"}});
        row("me110t", "bm", "0004", {{"mekb", "3"}, {"clcd", "A0002"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 300},
                                     {"susu", 30}, {"bncd", "10"}, {"tmcd", "12"}});
        // Print: an executed newspaper row billed to another party, a magazine row without an
        // execution kind, an invoice row.
        row("me120t", "pm", "0001", {{"ingu", "1"}, {"clcd", "A0001"}, {"brcd", "002"}, {"cgcd", "A0002"}, {"mscd", "B0002"},
                                     {"mecd", "20001"}, {"amnt", 4000}, {"amvt", 400.9}, {"susu", 400}, {"exec", "집행"},
                                     {"bncd", "10"}, {"tmcd", "11"}});
        row("me120t", "pm", "0002", {{"ingu", "2"}, {"clcd", "A0001"}, {"cgcd", "A0001"}, {"mscd", "B0002"}, {"mecd", "20001"},
                                     {"amnt", 600}, {"susu", 60}, {"bncd", "10"}, {"tmcd", "11"}});
        row("me120t", "pm", "0003", {{"ingu", "1"}, {"clcd", "A0002"}, {"cgcd", "A0002"}, {"mscd", "B0002"}, {"mecd", "20001"},
                                     {"amnt", 700}, {"susu", 70}, {"exec", "집행"}, {"invo", "I"}, {"bncd", "10"}, {"tmcd", "12"}});
        // CATV of the counted sub-kind (in A0001's second team) and of another.
        row("me130t", "ca", "0001", {{"mekb", "1"}, {"clcd", "A0001"}, {"cgcd", "A0001"}, {"mscd", "B0001"}, {"mecd", "10001"},
                                     {"amnt", 3000}, {"amvt", 1234.6}, {"susu", 300}, {"exec", "집행"}, {"bncd", "10"}, {"tmcd", "12"}});
        row("me130t", "ca", "0002", {{"mekb", "2"}, {"clcd", "A0002"}, {"cgcd", "A0002"}, {"mscd", "B0001"}, {"mecd", "10001"},
                                     {"amnt", 800}, {"susu", 80}, {"exec", "집행"}, {"bncd", "10"}, {"tmcd", "12"}});
        row("me130t", "ca", "0001", {{"yymm", "202403"}, {"mekb", "1"}, {"clcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 9},
                                     {"exec", "집행"}, {"bncd", "10"}, {"tmcd", "11"}});
        // A service internet row; an outdoor row with its own medium name; IPTV.
        row("me140t", "it", "0001", {{"clcd", "A0002"}, {"cgcd", "A0002"}, {"mscd", "B0002"}, {"mecd", "20001"}, {"amnt", 900},
                                     {"susu", 90}, {"exec", "서비스"}, {"bncd", "10"}, {"tmcd", "12"}});
        row("me150t", "oy", "0001", {{"clcd", "A0001"}, {"cgcd", "A0001"}, {"mscd", "B0002"}, {"mecd", "00000"},
                                     {"menm", "강남역 전광판"}, {"amnt", 1500}, {"susu", 150}, {"exec", "집행"}, {"bncd", "10"}, {"tmcd", "11"}});
        row("me160t", "ip", "0001", {{"mekb", "1"}, {"clcd", "A0001"}, {"cgcd", "A0001"}, {"mscd", "B0001"}, {"mecd", "10001"},
                                     {"amnt", 1100}, {"susu", 110}, {"exec", "집행"}, {"bncd", "10"}, {"tmcd", "11"}});
        // Digital without markup (through a rep company) and with it.
        row("me170t", "dt", "0001", {{"clcd", "A0002"}, {"cgcd", "A0002"}, {"mscd", "B0002"}, {"rpcd", "R0001"}, {"mecd", "20001"},
                                     {"amnt", 50000}, {"susu", 10000}, {"exec", "집행"}, {"bncd", "20"}, {"tmcd", "21"}});
        row("me170t", "dt", "0002", {{"clcd", "A0002"}, {"brcd", "005"}, {"cgcd", "A0001"}, {"mscd", "B0001"}, {"mecd", "20001"}, {"amnt", 60000},
                                     {"susu", 10000}, {"mksu", 2000}, {"exec", "집행"}, {"bncd", "20"}, {"tmcd", "21"}});
        // AOR fees: production agency, media agency (the only business of A0003), other
        // billing and a kind of none of them.
        row("me180t", "bm", "0001", {{"kubn", "J"}, {"mekb", "A"}, {"clcd", "A0001"}, {"gucd", "B0001"}, {"amnt", 7000},
                                     {"amvt", 700.7}, {"susu", 50000}, {"bncd", "10"}, {"tmcd", "11"}});
        row("me180t", "bm", "0002", {{"kubn", "M"}, {"mekb", "A"}, {"clcd", "A0003"}, {"gucd", "B0001"}, {"amnt", 20000},
                                     {"susu", 100000}, {"bncd", "20"}, {"tmcd", "21"}});
        row("me180t", "bm", "0003", {{"kubn", "K"}, {"mekb", "G"}, {"clcd", "A0002"}, {"gucd", "B0002"}, {"amnt", 3000},
                                     {"susu", 30}, {"bncd", "10"}, {"tmcd", "12"}});
        row("me180t", "bm", "0004", {{"kubn", "X"}, {"mekb", "Z"}, {"clcd", "A0002"}, {"brcd", "009"}, {"gucd", "B0001"}, {"amnt", 400},
                                     {"susu", 40}, {"bncd", "10"}, {"tmcd", "12"}});
    }

public:
    static QString num(const QVariant &v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'g', 15); }
};

} // namespace MediaPerformance
