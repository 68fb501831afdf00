// Subcontract documents: the search per job and vendor with its payment split, the change
// entry and its refusals, the workbooks read back, the printed set, and a new user's way
// from a row with advances to its settlement contract.

#include "core/Load.h"
#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/JobRecord.h"
#include "production/contracts/ContractChange.h"
#include "production/contracts/Subcontract.h"
#include "production/contracts/TR10361P.h"
#include "production/contracts/TR1036P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/ServerRace.h"
#include "core/DataModule.h"
#include "core/PublicFunc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

class SubcontractTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        Db::exec("UPDATE pe100t SET ad_clnm = '토바넬광고', ad_name = '김대표', ad_addr = '서울시 중구' WHERE ad_clcd = '00000'");
        makeType("G", "광고제작");
        makeType("S", "서비스", "02");
        makeEmployee("200001", "홍길동");
        makeClient("A0001", "한빛전자");
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_name, ad_juso1, ad_juso2) VALUES ('C0001', '빛고을필름', '박대표', '광주시', '북구')");
        makeClient("C0002", "누리스튜디오");
        // Job 001: an ordinary line, a direct payment on the earliest date and a provisional
        // payment later: a settlement contract is due.
        job("G201601001", "봄 캠페인", "2016-01-20");
        line("G201601001", "1000", "01", "C0001", 1000000, "", "");
        line("G201601001", "1000", "02", "C0001", 300000, "#", "2016-01-10");
        line("G201601001", "2000", "01", "C0001", 200000, "*", "2016-01-25");
        // Job 002, a service job with one line and a deliverable date the engine cannot read.
        job("S201601002", "서비스 점검", "2016-02-30");
        line("S201601002", "1000", "01", "C0001", 500000, "", "");
        // Job 003: the first advance is exactly a tenth of the cost; no deliverable date.
        job("G201601003", "여름 캠페인", "");
        line("G201601003", "1000", "01", "C0002", 900000, "", "");
        line("G201601003", "1000", "02", "C0002", 100000, "#", "2016-01-12");
        QDir().mkpath(TPaths::reportFolder());
        QFile::remove(TPaths::reportFile("TR1036FR"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/TR1036FR.fr3"), TPaths::reportFile("TR1036FR")));
        m_seal = TestSupport::newTempFolder("seal") + "/seal.png";
        QImage seal(60, 60, QImage::Format_ARGB32);
        seal.fill(Qt::red);
        ASSERT_TRUE(seal.save(m_seal));
        PublicVar().SealFile = m_seal;
    }
    void TearDown() override
    {
        TReport::setOutputHook({});
        ProdDbTest::TearDown();
    }
    static void job(const char *krno, const char *desc, const char *mjdt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.jsdt = "2016-01-31";
        makeJob(s);
        Db::exec("UPDATE tr110t SET ga_desc = :p_d, ga_yydt = '2016-01-05', ga_mjdt = :p_m, ga_jssa = '200001' WHERE ga_krno = :p_k",
                 {{":p_d", QString::fromUtf8(desc)}, {":p_m", QString::fromLatin1(mjdt)}, {":p_k", QString::fromLatin1(krno)}});
    }
    static void line(const char *krno, const char *hmcd, const char *hmno, const char *clcd, double amnt, const char *ckcd, const char *sndt,
                     const char *jsdt = "2016-01-31")
    {
        TSettlementLineSpec l{QString::fromLatin1(krno), QString::fromLatin1(hmcd), QString::fromLatin1(hmno), QString::fromLatin1(clcd), amnt};
        l.jsdt = QString::fromLatin1(jsdt);
        l.ckcd = QString::fromLatin1(ckcd);
        l.sndt = QString::fromLatin1(sndt);
        makeSettlementLine(l);
    }
    static void search(TTR1036F &f)
    {
        f.ac_tpcd->setEditText("T.전체");
        f.ac_year->setEditText("2016");
        f.ac_mnth->setEditText("01");
        f.ac_year2->setEditText("2016");
        f.ac_mnth2->setEditText("01");
        f.ProBTN->click();
    }
    static int record(TTR1036F &f, const char *jobno, const char *wjcd = "C0001")
    {
        for (int r = 0; r < f.View1->rowCount(); ++r)
            if (f.View1->value(r, "JOBNO").toString() == jobno && f.View1->value(r, "WJCD").toString() == wjcd)
                return r;
        return -1;
    }
    static void tickOnly(TTR1036F &f, std::initializer_list<int> records)
    {
        f.View1->tickAll(false);
        for (int r : records)
            f.View1->setTicked(r, true);
    }
    // Runs action on the change entry once its modal loop runs, then closes it.
    static void whenEntryOpen(std::function<void(TTR10361F *)> action)
    {
        QTimer::singleShot(0, [action] {
            auto *p = qobject_cast<TTR10361F *>(TLoad::xGetForm(QStringLiteral("TTR10361F")));
            if (!p) {
                ADD_FAILURE() << "the change entry did not open";
                return;
            }
            action(p);
            p->close();
        });
    }
    static QString lines() { return Db::scalar("SELECT LIST(ct_krno || '/' || ct_wjcd || '/' || ct_ilno || '/' || ct_lino || '/' || CAST(ct_amt2 AS INTEGER), ';') "
                                               "FROM (SELECT * FROM tr1401t ORDER BY 1, 2, 3, 4)").toString(); }
    QString m_seal;
};

TEST_F(SubcontractTest, SearchSplitsThePaymentsPerJobAndVendor)
{
    // A line of another month counts for CNT but is not a line of the row.
    line("G201601001", "3000", "01", "C0001", 70000, "", "", "2016-03-05");
    TTR1036F f;
    search(f);
    ASSERT_EQ(f.View1->rowCount(), 3);
    // Vendor order, then the job number.
    EXPECT_EQ(f.View1->value(0, "JOBNO").toString(), "G-2016-01-001");
    EXPECT_EQ(f.View1->value(1, "JOBNO").toString(), "S-2016-01-002");
    EXPECT_EQ(f.View1->value(2, "WJCD").toString(), "C0002");
    struct TCase {
        const char *jobno, *wjcd;
        double cnt, first, interim, all, balance, wjmt;
        const char *jsgy, *sidt, *gsdt, *wjnm;
    };
    const TCase cases[] = {
        {"G-2016-01-001", "C0001", 4, 300000, 200000, 500000, 1000000, 1500000, "정산계약", "2016-01-21", "2016-01-29", "빛고을필름"},
        // One line and no advance: no settlement contract; an impossible date gives blanks.
        {"S-2016-01-002", "C0001", 1, 0, 0, 0, 500000, 500000, " ", " ", " ", "빛고을필름"},
        // The first advance a tenth of the cost: none either; no date at all gives blanks.
        {"G-2016-01-003", "C0002", 2, 100000, 0, 100000, 900000, 1000000, " ", " ", " ", "누리스튜디오"},
    };
    for (const TCase &c : cases) {
        const int r = record(f, c.jobno, c.wjcd);
        ASSERT_GE(r, 0) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "CNT").toDouble(), c.cnt) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "SUNMT_ONE").toDouble(), c.first) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "JUNGMT").toDouble(), c.interim) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "SUNMT_ALL").toDouble(), c.all) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "JANMT").toDouble(), c.balance) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "WJMT").toDouble(), c.wjmt) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "JSGY").toString(), c.jsgy) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "SIDT").toString(), c.sidt) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "GSDT").toString(), c.gsdt) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "WJNM").toString(), c.wjnm) << c.jobno;
        EXPECT_EQ(f.View1->value(r, "PEGY").toString(), "개별계약") << c.jobno;
        EXPECT_EQ(f.View1->value(r, "JSNM").toString(), "홍길동") << c.jobno;
        EXPECT_EQ(f.View1->value(r, "CLNM").toString(), "한빛전자") << c.jobno;
        EXPECT_EQ(f.View1->value(r, "KUBN").toString(), "") << c.jobno;
    }
    EXPECT_EQ(f.View1->value(record(f, "G-2016-01-001"), "SNDT").toString(), "2016-01-10");
    // The detail of a row: withholding negates the taxes.
    Db::exec("UPDATE tr140t SET gc_vtkb = '원', gc_vamt = 30000, gc_givt = 3000 WHERE gc_krno = 'G201601001' AND gc_hmcd = '2000'");
    f.View1CellClick(record(f, "G-2016-01-001"));
    ASSERT_EQ(f.View3->rowCount(), 4);
    EXPECT_EQ(f.View3->value(0, "KUBN").toString(), "정산");
    EXPECT_EQ(f.View3->value(1, "KUBN").toString(), "직불");
    EXPECT_EQ(f.View3->value(2, "KUBN").toString(), "가지급");
    EXPECT_EQ(f.View3->value(3, "HMCD").toString(), "3000");
    EXPECT_EQ(f.View3->value(3, "SNKU").toString(), "미지급금");
    const int provisional = 2;
    EXPECT_EQ(f.View3->value(provisional, "HMCD").toString(), "2000");
    EXPECT_EQ(f.View3->value(provisional, "JMMT").toDouble(), -3000);
    EXPECT_EQ(f.View3->value(provisional, "SUMT").toDouble(), 200000 - 30000 - 3000);
    // A period that holds no month.
    TestMessages::clear();
    f.ac_mnth2->setEditText("1x");
    f.ProBTN->click();
    EXPECT_TRUE(TestMessages::contains("날짜가 부족 합니다.!"));
}

// A row's counts and first advance run over every line of its job and vendor: one dated before
// the period (whose advance comes first) and one with no date count as well, while the amounts
// stay those of the period's lines.
TEST_F(SubcontractTest, SearchCountsTheLinesOfTheJobOutsideThePeriod)
{
    line("G201601003", "2000", "01", "C0002", 50000, "*", "2015-12-20", "2015-12-20");
    line("G201601003", "2000", "02", "C0002", 30000, "", "");
    Db::exec("UPDATE tr140t SET gc_jsdt = NULL WHERE gc_krno = 'G201601003' AND gc_hmcd = '2000' AND gc_hmno = '02'");
    TTR1036F f;
    search(f);
    ASSERT_EQ(f.View1->rowCount(), 3);
    const int r = record(f, "G-2016-01-003", "C0002");
    ASSERT_GE(r, 0);
    EXPECT_EQ(f.View1->value(r, "CNT").toDouble(), 4);
    EXPECT_EQ(f.View1->value(r, "WJMT").toDouble(), 1000000);
    EXPECT_EQ(f.View1->value(r, "SUNMT_ALL").toDouble(), 100000);
    // The first advance is the one before the period, which is no line of the row.
    EXPECT_EQ(f.View1->value(r, "SUNMT_ONE").toDouble(), 0);
    EXPECT_EQ(f.View1->value(r, "JSGY").toString(), " ");
    EXPECT_EQ(f.View1->value(r, "SNDT").toString(), "2016-01-12");
}

// The names, dates and change mark of every row against one look-up of its own codes: jobs
// of two types read as ranges of their numbers next to jobs that are not searched (a later
// month, one with no job record), a code read through a list, change lines of a few pairs.
TEST_F(SubcontractTest, SearchNamesEveryRowAsALookUpOfItsOwnCodes)
{
    job("G201601007", "범위 안 미검색", "2016-02-01"); // inside the G2016 range, no line of the period
    line("G201601007", "1000", "01", "C0001", 1000, "", "", "2016-03-05");
    job("S201601009", "두번째 서비스", "2016-02-10");
    line("S201601009", "1000", "01", "C0002", 2000, "", "");
    job("G2016_0001", "목록으로 읽는 번호", "2016-02-11");
    line("G2016_0001", "1000", "01", "C0001", 3000, "", "");
    line("G201601099", "1000", "01", "C0001", 4000, "", ""); // a line whose job has no record
    for (const char *pair : {"G201601001/C0001/01", "G201601001/C0001/02", "S201601009/C0002/01", "G2016_0001/C0001/01",
                             "G201601003/C0001/01"}) { // 003's vendor is C0002: no mark
        const QStringList k = QString::fromLatin1(pair).split('/');
        Db::exec("INSERT INTO tr1401t (ct_krno, ct_wjcd, ct_ilno, ct_lino, ct_amt1, ct_amt2) VALUES (:p_k, :p_w, :p_i, '01', 1, 2)",
                 {{":p_k", k[0]}, {":p_w", k[1]}, {":p_i", k[2]}});
    }
    Subcontract::TFilter f;
    f.from = "2016-01-01";
    f.to = "2016-01-31";
    const Subcontract::TRows r = Subcontract::rows(f);
    auto at = [&](size_t row, const char *field) { return r.records[row].at(r.fields.indexOf(QString::fromLatin1(field))); };
    QStringList shown;
    for (size_t i = 0; i < r.records.size(); ++i) {
        const QString krno = JobRecord::fromDisplay(at(i, "JOBNO").toString()), wjcd = at(i, "WJCD").toString();
        shown << krno + "/" + wjcd;
        QSqlQuery j = Db::exec("SELECT j.ga_desc, p.pe_name, j.ga_yydt, j.ga_mjdt, j.ga_jsdt, a.ad_clnm FROM tr110t j "
                               "LEFT JOIN pe101t p ON p.pe_sabn = j.ga_jssa LEFT JOIN client a ON a.ad_clcd = j.ga_clcd WHERE j.ga_krno = :p_k",
                               {{":p_k", krno}});
        const bool known = j.next();
        int c = 0;
        for (const char *field : {"GUNM", "JSNM", "YYDT", "MJDT", "JSDT", "CLNM"}) {
            const QVariant want = known ? j.value(c) : QVariant();
            EXPECT_EQ(at(i, field).isNull(), want.isNull()) << krno.toStdString() << " " << field;
            EXPECT_EQ(at(i, field).toString(), want.toString()) << krno.toStdString() << " " << field;
            ++c;
        }
        EXPECT_EQ(at(i, "WJNM").toString(), Db::scalar("SELECT ad_clnm FROM client WHERE ad_clcd = :p_c", {{":p_c", wjcd}}).toString());
        const bool changed = Db::scalar("SELECT COUNT(*) FROM tr1401t WHERE ct_krno = :p_k AND ct_wjcd = :p_w", {{":p_k", krno}, {":p_w", wjcd}}).toInt() > 0;
        EXPECT_EQ(at(i, "KUBN").toString(), changed ? "OK" : "") << krno.toStdString();
    }
    EXPECT_EQ(shown.join(','), "G201601001/C0001,G201601099/C0001,G2016_0001/C0001,S201601002/C0001,G201601003/C0002,S201601009/C0002");
}

// The one statement the search was first written as: the line's item shares of all advances
// and of the first advance joined per line, then one row per job and vendor. The engine's own
// rules stand in it: texts compare with trailing blanks ignored, a sum over no amount is Null.
QString referenceSearchSql(const Subcontract::TFilter &f, TBinds *binds)
{
    const QString perVendor = "SELECT gc_krno AS krno, gc_clcd AS clcd, COUNT(*) AS cnt, "
                              "MIN(CASE WHEN gc_ckcd IN ('#', '*') THEN gc_sndt END) AS fsndt FROM tr140t GROUP BY gc_krno, gc_clcd";
    const QString where = ServiceContract::filterCondition(f, "g.gc_jsdt", "g.gc_krno", "g.gc_clcd", binds) + " AND g.gc_clcd <> ''";
    return QStringLiteral(
               "SELECT MAX(l.tkey) AS TKEY, l.jobno AS JOBNO, l.wjcd AS WJCD, MAX(l.wjnm) AS WJNM, MAX(l.gunm) AS GUNM, "
               "MAX(l.jsnm) AS JSNM, MAX(l.cnt) AS CNT, MAX(l.fst) AS SUNMT_ONE, "
               "COALESCE(SUM(l.adv), 0) - COALESCE(MAX(l.fst), 0) AS JUNGMT, SUM(l.adv) AS SUNMT_ALL, "
               "SUM(l.amnt) - COALESCE(SUM(l.adv), 0) AS JANMT, SUM(l.amnt) - COALESCE(MAX(l.fst), 0) AS IMGYMT, "
               "SUM(l.amnt) AS WJMT, MIN(l.sndt) AS SNDT, MAX(l.yydt) AS YYDT, MAX(l.mjdt) AS MJDT, "
               "CAST(NULL AS VARCHAR(10)) AS SIDT, CAST(NULL AS VARCHAR(10)) AS GSDT, MAX(l.jsdt) AS JSDT, "
               "CAST('개별계약' AS VARCHAR(10)) AS PEGY, "
               "CASE WHEN MAX(l.fst) IS NULL OR MAX(l.cnt) = 1 OR 10 * MAX(l.fst) = SUM(l.amnt) THEN CAST(' ' AS VARCHAR(10)) "
               "ELSE CAST('정산계약' AS VARCHAR(10)) END AS JSGY, "
               "CASE WHEN MAX(l.chg) > 0 THEN CAST('OK' AS VARCHAR(2)) ELSE CAST('' AS VARCHAR(2)) END AS KUBN, MAX(l.clnm) AS CLNM "
               "FROM (SELECT g.gc_krno || g.gc_clcd || g.gc_hmcd || g.gc_hmno AS tkey, "
               "SUBSTRING(g.gc_krno FROM 1 FOR 1) || '-' || SUBSTRING(g.gc_krno FROM 2 FOR 4) || '-' || "
               "SUBSTRING(g.gc_krno FROM 6 FOR 2) || '-' || SUBSTRING(g.gc_krno FROM 8 FOR 3) AS jobno, "
               "g.gc_clcd AS wjcd, v.ad_clnm AS wjnm, j.ga_desc AS gunm, p.pe_name AS jsnm, n.cnt AS cnt, h.fst AS fst, h.adv AS adv, "
               "g.gc_amnt AS amnt, g.gc_sndt AS sndt, j.ga_yydt AS yydt, j.ga_mjdt AS mjdt, j.ga_jsdt AS jsdt, "
               "COALESCE(c.chg, 0) AS chg, a.ad_clnm AS clnm "
               "FROM tr140t g LEFT JOIN tr110t j ON j.ga_krno = g.gc_krno LEFT JOIN pe101t p ON p.pe_sabn = j.ga_jssa "
               "LEFT JOIN client v ON v.ad_clcd = g.gc_clcd LEFT JOIN client a ON a.ad_clcd = j.ga_clcd "
               "LEFT JOIN (%2) n ON n.krno = g.gc_krno AND n.clcd = g.gc_clcd "
               "LEFT JOIN (SELECT i.gc_krno AS krno, i.gc_clcd AS clcd, i.gc_hmcd AS hmcd, i.gc_hmno AS hmno, "
               "SUM(CASE WHEN i.gc_sndt <> '' THEN i.gc_amnt END) AS adv, "
               "SUM(CASE WHEN i.gc_sndt = f.fsndt AND f.fsndt <> '' THEN i.gc_amnt END) AS fst "
               "FROM tr140t i LEFT JOIN (%2) f ON f.krno = i.gc_krno AND f.clcd = i.gc_clcd "
               "GROUP BY i.gc_krno, i.gc_clcd, i.gc_hmcd, i.gc_hmno) h "
               "ON h.krno = g.gc_krno AND h.clcd = g.gc_clcd AND h.hmcd = g.gc_hmcd AND h.hmno = g.gc_hmno "
               "LEFT JOIN (SELECT ct_krno, ct_wjcd, COUNT(*) AS chg FROM tr1401t GROUP BY ct_krno, ct_wjcd) c "
               "ON c.ct_krno = g.gc_krno AND c.ct_wjcd = g.gc_clcd "
               "WHERE %1) l GROUP BY l.jobno, l.wjcd ORDER BY 3, 2")
        .arg(where, perVendor);
}

// Every row, its place and every cell of the search against that statement, on lines that
// test its rules: Null amounts (a row with none at all), codes with trailing blanks on the
// line, its item, its vendor and its change line, a vendor code of blanks, lines whose job,
// vendor, officer or client has no record, several lines per item and per change pair, lines
// before, after and without a date, a pay date of blanks, and searches by type and vendor;
// inside a write as well.
TEST_F(SubcontractTest, SearchGivesTheCellsOfTheOneStatementItReplaced)
{
    makeEmployee("200002", "김철수");
    Db::exec("UPDATE tr110t SET ga_clcd = 'A0009' WHERE ga_krno = 'G201601003'"); // a client with no record
    Db::exec("UPDATE tr110t SET ga_jssa = '299999' WHERE ga_krno = 'S201601002'"); // an officer with no record
    job("G201601004", "트레일링", "2016-01-15");
    job("G20160105", "짧은 번호", "2016-01-16");
    job("S201601006", "금액 없음", "2016-01-17");
    struct TLine {
        const char *krno, *revn, *hmcd, *hmno, *clcd;
        QVariant amnt, ckcd, sndt, jsdt;
    };
    const QVariant none;
    const QVariant direct("#"), provisional("*");
    const TLine lines[] = {
        // One item over two revisions, the later one before the period with the earlier pay date.
        {"G201601004", "0", "1000", "01", "C0001", 400000.0, direct, "2016-01-08", "2016-01-31"},
        {"G201601004", "1", "1000", "01", "C0001", 50000.0, provisional, "2016-01-03", "2015-11-30"},
        {"G201601004", "0", "1000", "02", "C0001", none, none, "2016-01-03", "2016-01-20"},
        {"G201601004", "0", "1000 ", "03", "C0001", 70000.0, none, "", "2016-01-21"}, // the item code with a blank, an empty pay date
        {"G201601004", "1", "1000", "03", "C0001", 30000.0, direct, "2016-01-03", "2016-02-10"},
        {"G201601004", "0", "3000", "01", "C0002 ", 90000.0, direct, "2016-01-11", "2016-01-11"}, // a vendor code with a blank
        {"G201601004", "0", "3000", "02", "C0002 ", 10000.0, none, "2016-01-11", none},
        {"G201601004", "0", "3500", "01", "C0003", 11000.0, provisional, "2016-01-02", "2016-01-02"}, // one vendor written two ways
        {"G201601004", "0", "3500", "02", "C0003 ", 12000.0, none, "2016-01-02", "2016-01-03"},
        {"G201601004", "0", "4000", "01", "C0009", 5000.0, none, none, "2016-01-05"}, // a vendor with no record
        {"G201601004", "0", "5000", "01", "  ", 8000.0, direct, "2015-01-01", "2016-01-05"}, // a vendor of blanks: no row
        {"G201601004", "0", "5000", "02", "", 8000.0, none, none, "2016-01-05"},
        {"G201601004", "0", "5000", "03", nullptr, 8000.0, none, none, "2016-01-05"},
        // A job number of nine characters with a blank after it on its lines.
        {"G20160105 ", "0", "1000", "01", "C0001", 60000.0, direct, "2016-01-04", "2016-01-12"},
        {"G20160105 ", "0", "1000", "02", "C0001", 40000.0, none, " ", "2016-01-13"}, // a pay date of blanks
        // No amount anywhere on the row; an advance with no amount.
        {"S201601006", "0", "1000", "01", "C0002", none, direct, "2016-01-09", "2016-01-09"},
        {"S201601006", "0", "1000", "02", "C0002", none, none, none, "2016-01-10"},
        // A job with no record, one line after the period.
        {"G201601098", "0", "1000", "01", "C0002", 7000.0, provisional, "2016-01-30", "2016-01-30"},
        {"G201601098", "0", "1000", "02", "C0002", 3000.0, none, "2016-01-30", "2016-03-01"},
        // A job number beyond plain letters, with a line before the period.
        {"G2016가001", "0", "1000", "01", "C0001", 2500.0, provisional, "2015-12-01", "2016-01-07"},
        {"G2016가001", "0", "1000", "02", "C0001", 500.0, provisional, "2015-11-01", "2015-11-01"},
        // A later month only: no row.
        {"G201601097", "0", "1000", "01", "C0001", 1000.0, none, none, "2016-02-01"},
    };
    for (const TLine &l : lines)
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_ckcd, gc_sndt, gc_jsdt) "
                 "VALUES (:p_k, :p_r, :p_h, :p_n, :p_c, :p_a, :p_ck, :p_s, :p_j)",
                 {{":p_k", l.krno}, {":p_r", l.revn}, {":p_h", l.hmcd}, {":p_n", l.hmno}, {":p_c", l.clcd ? QVariant(l.clcd) : QVariant()},
                  {":p_a", l.amnt}, {":p_ck", l.ckcd}, {":p_s", l.sndt}, {":p_j", l.jsdt}});
    // Change lines: two for one pair, one whose vendor code has no blank where the lines' has.
    for (const char *pair : {"G201601004/C0001/01", "G201601004/C0001/02", "G201601004/C0002/01", "G20160105/C0001/01"}) {
        const QStringList k = QString::fromLatin1(pair).split('/');
        Db::exec("INSERT INTO tr1401t (ct_krno, ct_wjcd, ct_ilno, ct_lino, ct_amt1, ct_amt2) VALUES (:p_k, :p_w, :p_i, '01', 1, 2)",
                 {{":p_k", k[0]}, {":p_w", k[1]}, {":p_i", k[2]}});
    }
    struct TSearch {
        const char *type, *wjcd;
    } searches[] = {{"T", ""}, {"G", ""}, {"S", ""}, {"T", "C0002"}, {"G", "C0003 "}, {"G", "C0001"}};
    for (const TSearch &s : searches) {
        Subcontract::TFilter f;
        f.from = "2016-01-01";
        f.to = "2016-01-31";
        f.type = s.type;
        f.wjcd = s.wjcd;
        const std::string at = std::string(s.type) + "/" + s.wjcd;
        TBinds binds;
        QSqlQuery q = Db::exec(referenceSearchSql(f, &binds), binds);
        std::vector<QList<QVariant>> want;
        while (q.next()) {
            QList<QVariant> r;
            for (int c = 0; c < q.record().count(); ++c)
                r << q.value(c);
            want.push_back(r);
        }
        // Inside a write the lines are read as the write's transaction sees them, another way.
        const Subcontract::TRows got = Subcontract::rows(f);
        Subcontract::TRows inWrite;
        QString error;
        ASSERT_TRUE(runWrite([&](TWriteTx &) { inWrite = Subcontract::rows(f); }, false, &error)) << error.toStdString();
        EXPECT_EQ(inWrite.records, got.records) << at;
        ASSERT_EQ(got.fields.count(), q.record().count()) << at;
        for (int c = 0; c < got.fields.count(); ++c)
            ASSERT_EQ(got.fields.fieldName(c), q.record().fieldName(c));
        // A row as one text, so a difference shows its whole row: Null, a number or a text.
        // The job number and vendor of a row of lines that write them in two ways may be either.
        auto text = [](const QList<QVariant> &r) {
            QStringList cells;
            for (const QVariant &v : r) {
                const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
                QString t = v.toString();
                if (cells.size() == 1 || cells.size() == 2)
                    while (t.endsWith(' '))
                        t.chop(1);
                cells << (v.isNull() ? QStringLiteral("<null>") : number ? QString::number(v.toDouble(), 'g', 17) : '"' + t + '"');
            }
            return cells.join(QLatin1Char(' ')).toStdString();
        };
        std::vector<std::string> wantRows, gotRows;
        for (QList<QVariant> &r : want) {
            r[q.record().indexOf("SIDT")] = Subcontract::laterDate(r[q.record().indexOf("MJDT")], 1);
            r[q.record().indexOf("GSDT")] = Subcontract::laterDate(r[q.record().indexOf("MJDT")], 9);
            wantRows.push_back(text(r));
        }
        for (const QList<QVariant> &r : got.records)
            gotRows.push_back(text(r));
        EXPECT_EQ(gotRows, wantRows) << at;
        // Elsewhere the codes are the lines' own, blanks and all.
        QStringList codes;
        for (const QList<QVariant> &r : got.records)
            codes << r[1].toString() + "/" + r[2].toString();
        if (f.wjcd.isEmpty() && f.type != "S") {
            EXPECT_TRUE(codes.contains("G-2016-01-004/C0002 ")) << at;
            EXPECT_TRUE(codes.contains("G-2016-01-05 /C0001")) << at;
        }
    }
}

// The pop-up opened from a row searches what the search that made the row searched, not the
// filter boxes retyped since.
// A search that loses its connection shows nothing of the one before: no rows under boxes
// that name another period (none for the change entry to take), no lines, nothing to print
// or export.
TEST_F(SubcontractTest, FailedSearchLeavesNothingOfTheLastOne)
{
    TTR1036F f;
    search(f);
    ASSERT_GT(f.View1->rowCount(), 0);
    f.View1->tickAll(true);
    emit f.View1->cellClicked(0, 2);
    ASSERT_GT(f.View3->rowCount(), 0);
    ASSERT_TRUE(f.isOpen());

    f.ac_mnth->setEditText("03");
    f.ac_mnth2->setEditText("03");
    TestSupport::disconnect();
    TestMessages::clear();
    f.ProBTN->click();
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().front().startsWith("처리실패.")) << TestMessages::texts().front().toStdString();
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_EQ(f.View3->rowCount(), 0);
    EXPECT_FALSE(f.isOpen());

    TestMessages::clear();
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요.!!"});
    TestMessages::clear();
    int shown = 0;
    TReport::setOutputHook([&](TReport &, TReportOutput) { return ++shown, true; });
    send(f, "MANY_PRINT", 2);
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 0);
    // A change asked for a row of the old search opens nothing (and reads no row that is gone).
    TestMessages::clear();
    f.OpenChangeEntry(0);
    EXPECT_TRUE(TestMessages::texts().isEmpty());
}

TEST_F(SubcontractTest, ChangeEntryTakesTheSearchedMonthsAndTypeNotTheRetypedBoxes)
{
    TTR1036F f;
    f.ac_tpcd->setEditText("G");
    f.ac_year->setEditText("2015");
    f.ac_mnth->setEditText("12");
    f.ac_year2->setEditText("2016");
    f.ac_mnth2->setEditText("1");
    f.ProBTN->click();
    f.ac_tpcd->setEditText("S");
    f.ac_year->setEditText("2017");
    f.ac_mnth->setEditText("05");
    f.ac_year2->setEditText("2017");
    f.ac_mnth2->setEditText("06");
    const int row = record(f, "G-2016-01-001");
    ASSERT_GE(row, 0);
    QStringList carried;
    whenEntryOpen([&carried](TTR10361F *p) {
        for (QComboBox *c : {p->S_tpcd, p->S_year, p->S_mnth, p->S_year2, p->S_mnth2})
            carried << c->currentText();
    });
    f.OpenChangeEntry(row);
    QCoreApplication::processEvents();
    EXPECT_EQ(carried, QStringList({"G", "2015", "12", "2016", "01"}));
}

TEST_F(SubcontractTest, NewUserEntersTheChangeAndGetsTheSettlementContract)
{
    TTR1036F f;
    search(f);
    const int row = record(f, "G-2016-01-001");
    ASSERT_EQ(f.View1->value(row, "JSGY").toString(), "정산계약");
    TestMessages::clear();
    whenEntryOpen([](TTR10361F *p) {
        EXPECT_EQ(p->ac_tpcd->currentText(), "G");
        EXPECT_EQ(p->ac_srno->text(), "001");
        EXPECT_EQ(p->ac_ilno->text(), "01");
        EXPECT_EQ(p->ac_wjmt->value(), 1500000);
        EXPECT_EQ(p->S_tpcd->currentText(), "T");
        p->ac_amB1->setValue(1500000);
        p->ac_amA1->setValue(1450000);
        p->ac_sauu->setText("촬영 1회차 취소");
        TestMessages::answerNext({true}); // the after-amount differs from the cost
        p->InsertBTN->click();
        EXPECT_EQ(p->ac_lino->text(), "01");
        EXPECT_EQ(p->View2->rowCount(), 1);
        EXPECT_EQ(p->View1->rowCount(), 1);
        p->resize(1200, 560);
        EXPECT_TRUE(p->grab().save(TestSupport::grabFile("TR10361F.png")));
    });
    f.OpenChangeEntry(row);
    EXPECT_TRUE(TestMessages::contains("입력 처리 되었습니다"));
    EXPECT_EQ(lines(), "G201601001/C0001/01/01/1450000");
    // A row without the mark opens the entry only with CB_cont.
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (TMsgForm *p = TLoad::xGetForm(QStringLiteral("TTR10361F"))) {
            opened = true;
            p->close();
        }
    });
    f.OpenChangeEntry(record(f, "S-2016-01-002"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    // The next search shows it; the print has the settlement contract, the workbook three sheets.
    search(f);
    ASSERT_EQ(f.View1->value(record(f, "G-2016-01-001"), "KUBN").toString(), "OK");
    f.View1CellClick(record(f, "G-2016-01-001"));
    f.resize(1500, 600);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1036F.png")));
    tickOnly(f, {record(f, "G-2016-01-001")});
    QStringList pages;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        for (const TPreparedPage &p : rep.preparedPages())
            pages << p.designPage;
        for (int i = 0; i < rep.pageCount(); ++i)
            EXPECT_TRUE(rep.exportPng(i, TestSupport::grabFile(QStringLiteral("TR1036FR-%1.png").arg(i + 1)), 80));
        const TPreparedPage &last = rep.preparedPages().back();
        EXPECT_EQ(last.find("p_sauu4")->text, "촬영 1회차 취소");
        EXPECT_EQ(last.find("p_amnt41")->text, "1,450,000");
        EXPECT_EQ(last.find("p_gymt4")->text, "일백오십만원 整(\\1,500,000) 부가세별도");
        EXPECT_EQ(rep.preparedPages().front().find("p_gemt")->text, "300,000");
        EXPECT_EQ(rep.preparedPages().front().find("P_gstdt")->text, "2016년 01월 05일 ~ 검수합격일");
        return true;
    });
    TestMessages::answerNext({true});
    send(f, "MANY_PRINT", 2);
    EXPECT_EQ(pages, (QStringList{"Page1", "Page3", "Page4"}));
    const QString folder = TestSupport::newTempFolder("books");
    f.ac_save->setText(folder);
    TestMessages::answerNext({true});
    send(f, "EXCEL");
    const QString book = folder + "/빛고을필름_봄 캠페인.xlsx";
    ASSERT_TRUE(QFile::exists(book)) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(TExcelFiles::lastOpenedFile(), QFileInfo(folder).absoluteFilePath());
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                                   "s = wb['하도급정산계약서']\n"
                                                   "print(json.dumps({'names': wb.sheetnames, 'H14': s['H14'].value, 'F16': s['F16'].value}))\n",
                                                   {book});
    EXPECT_EQ(o["names"].toArray(), (QJsonArray{"하도급정산계약서", "목적물수령증명서", "하도급개별계약서"}));
    EXPECT_EQ(o["H14"].toString(), "1,450,000");
    EXPECT_EQ(o["F16"].toString(), "촬영 1회차 취소");
}

TEST_F(SubcontractTest, ChangeEntryRefusalsWriteNothing)
{
    Db::exec("INSERT INTO tr1401t (ct_krno, ct_wjcd, ct_ilno, ct_lino, ct_amt1, ct_amt2, ct_jsdt) "
             "VALUES ('G201601001', 'C0001', '01', '01', 100, 200, '2016-01-31')");
    const QString before = lines();
    struct TCase {
        const char *name;
        const char *button;
        double after, wjmt;
        std::vector<bool> answers;
        const char *shown; // "" when nothing is shown
        bool loadedEmpty;  // the grid was loaded before the line came in
    };
    const TCase cases[] = {
        {"existing line", "입력", 200, 200, {}, "해당Job No, 거래처 코드로 이미 입력되어 있습니다", false},
        // Another user's line since the grid was loaded: the database decides.
        {"existing line not in the grid", "입력", 200, 200, {}, "해당Job No, 거래처 코드로 이미 입력되어 있습니다", true},
        {"after-amount 0 on entering", "입력", 0, 0, {}, "정산후 금액이 있어야 합니다.", true},
        {"after-amount 0 on updating", "수정", 0, 0, {}, "정산후 금액이 있어야 합니다.", false},
        {"no to the amount question", "수정", 300, 200, {false}, "", false},
        {"no to the delete question", "삭제", 200, 200, {false}, "", false},
    };
    for (const TCase &c : cases) {
        ChangeEntryParams &p = changeEntryParams();
        p = ChangeEntryParams{};
        p.jobno = "G-2016-01-001";
        p.wjcd = "C0001";
        p.wjmt = c.wjmt;
        TTR10361F e;
        e.show();
        if (c.loadedEmpty)
            e.View2->clear();
        e.ac_amA1->setValue(c.after);
        TestMessages::clear();
        TestMessages::answerNext(c.answers);
        QPushButton *b = c.button == QString("입력") ? e.InsertBTN : c.button == QString("수정") ? e.UpdateBTN : e.DeleltleBTN;
        b->click();
        QStringList shown = TestMessages::texts();
        shown.removeIf([](const QString &t) { return t.contains("계속 하시겠습니까") || t.contains("삭제 하시겠습니까"); });
        EXPECT_EQ(shown, *c.shown ? QStringList{QString::fromUtf8(c.shown)} : QStringList{}) << c.name;
        EXPECT_EQ(lines(), before) << c.name;
    }
}

// Group A taken into the right half, then the user moves toward group B: by typing the
// serial or the vendor code over A, by the vendor look-up's answer, or by taking B from the
// list. "수정" and "삭제" act on the group whose lines are shown, never on boxes typed over
// it; "입력" enters the job and vendor the boxes show. A group gone meanwhile, or a job
// without change lines, is said so and nothing is reported deleted.
TEST_F(SubcontractTest, ChangeEntryActsOnTheGroupTakenNotOnTheBoxes)
{
    enum class TMove { None, TypeSerial, TypeVendor, LookedUpVendor, TakeB, RemovedMeanwhile, OpenWithoutLines };
    const char *const a = "G201601001/C0001/01/01/1450000", *b = "G201601002/C0001/01/01/500000";
    const QString noDelete = "삭제 할 데이터가 없습니다. 다시 조회 후 처리 하세요", noUpdate = "수정 할 데이터가 없습니다. 다시 조회 후 처리 하세요";
    struct TCase {
        const char *name;
        TMove move;
        const char *button;
        QString lines, shown;
    };
    const TCase cases[] = {
        {"serial typed over A, 삭제", TMove::TypeSerial, "삭제", QString(a) + ";" + b, noDelete},
        {"serial typed over A, 수정", TMove::TypeSerial, "수정", QString(a) + ";" + b, noUpdate},
        {"serial typed over A, 입력", TMove::TypeSerial, "입력", QString(a) + ";" + b, "해당Job No, 거래처 코드로 이미 입력되어 있습니다"},
        {"vendor typed over A, 삭제", TMove::TypeVendor, "삭제", QString(a) + ";" + b, noDelete},
        {"vendor typed over A, 입력", TMove::TypeVendor, "입력", QString(a) + ";G201601001/C0009/01/01/700000;" + b, "입력 처리 되었습니다"},
        {"vendor looked up over A, 수정", TMove::LookedUpVendor, "수정", QString(a) + ";" + b, noUpdate},
        {"A itself, 수정", TMove::None, "수정", "G201601001/C0001/01/01/700000;" + QString(b), "수정 처리 되었습니다"},
        {"B taken, 수정", TMove::TakeB, "수정", QString(a) + ";G201601002/C0001/01/01/700000", "수정 처리 되었습니다"},
        {"B taken, 삭제", TMove::TakeB, "삭제", a, "삭제 처리 되었습니다"},
        {"A removed meanwhile, 삭제", TMove::RemovedMeanwhile, "삭제", b, noDelete},
        {"A removed meanwhile, 수정", TMove::RemovedMeanwhile, "수정", b, noUpdate},
        {"opened on a job without change lines, 삭제", TMove::OpenWithoutLines, "삭제", QString(a) + ";" + b, noDelete},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        Db::exec("DELETE FROM tr1401t");
        Db::exec("INSERT INTO tr1401t (ct_krno, ct_wjcd, ct_ilno, ct_lino, ct_amt1, ct_amt2, ct_sauu, ct_jsdt) "
                 "VALUES ('G201601001', 'C0001', '01', '01', 1500000, 1450000, '촬영 취소', '2016-01-31')");
        Db::exec("INSERT INTO tr1401t (ct_krno, ct_wjcd, ct_ilno, ct_lino, ct_amt1, ct_amt2, ct_sauu, ct_jsdt) "
                 "VALUES ('G201601002', 'C0001', '01', '01', 600000, 500000, '편집 축소', '2016-01-31')");
        ChangeEntryParams &p = changeEntryParams();
        p = ChangeEntryParams{};
        p.jobno = c.move == TMove::OpenWithoutLines ? "G-2016-01-003" : "G-2016-01-001";
        p.wjcd = c.move == TMove::OpenWithoutLines ? "C0002" : "C0001";
        p.tpcd = "T";
        p.year1 = p.year2 = "2016";
        p.mnth1 = p.mnth2 = "01";
        TTR10361F e;
        e.show();
        auto group = [&](const char *krno) {
            for (int r = 0; r < e.View1->rowCount(); ++r)
                if (e.View1->value(r, "KRNO").toString() == krno)
                    return r;
            return -1;
        };
        ASSERT_EQ(e.View1->rowCount(), 2);
        if (c.move != TMove::OpenWithoutLines)
            e.TakeGroup(group("G201601001"));
        switch (c.move) {
        case TMove::TypeSerial:
            e.ac_srno->setFocus();
            e.ac_srno->selectAll();
            QTest::keyClicks(e.ac_srno, "002");
            break;
        case TMove::TypeVendor:
            e.ac_wjcd->setFocus();
            e.ac_wjcd->selectAll();
            QTest::keyClicks(e.ac_wjcd, "C0009");
            break;
        case TMove::LookedUpVendor: {
            TValueList v;
            v.setValues("CLCD", "C0002");
            v.setValues("CLNM", "누리스튜디오");
            e.ReceiveMsg("VCLCD0", v);
            break;
        }
        case TMove::TakeB:
            e.TakeGroup(group("G201601002"));
            break;
        case TMove::RemovedMeanwhile:
            TestSupport::asOtherUser("DELETE FROM tr1401t WHERE ct_krno = 'G201601001'");
            break;
        case TMove::None:
        case TMove::OpenWithoutLines:
            break;
        }
        if (c.move != TMove::None && c.move != TMove::TakeB && c.move != TMove::RemovedMeanwhile)
            EXPECT_EQ(e.View2->rowCount(), 0); // the lines shown belonged to the group left
        e.ac_amA1->setValue(700000);
        TestMessages::clear();
        TestMessages::setDefaultAnswer(true);
        QPushButton *button = c.button == QString("입력") ? e.InsertBTN : c.button == QString("수정") ? e.UpdateBTN : e.DeleltleBTN;
        button->click();
        QStringList shown = TestMessages::texts();
        shown.removeIf([](const QString &t) { return t.contains("계속 하시겠습니까") || t.contains("삭제 하시겠습니까"); });
        EXPECT_EQ(shown, QStringList{c.shown});
        EXPECT_EQ(lines(), c.lines);
    }
}

TEST_F(SubcontractTest, EntryButtonsAskTheToolbarRights)
{
    // Rights apply; this user may save on the change entry but not delete: entering goes
    // through, updating (which deletes first) and deleting are refused before any write.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_skil, ad_inse, ad_dele) VALUES (:p_s, 'TR10361F', '1', '1', '*', '')",
             {{":p_s", PublicVar().SessionSabn}});
    ChangeEntryParams &p = changeEntryParams();
    p = ChangeEntryParams{};
    p.jobno = "G-2016-01-001";
    p.wjcd = "C0001";
    p.wjmt = 500;
    TTR10361F e;
    e.show();
    e.ac_amA1->setValue(500);
    for (QPushButton *b : {e.UpdateBTN, e.DeleltleBTN}) {
        TestMessages::clear();
        b->click();
        EXPECT_EQ(TestMessages::texts(), QStringList{"해당 프로그램에 대한 사용 권한이 없습니다."}) << b->text().toStdString();
    }
    EXPECT_EQ(lines(), "");
    e.InsertBTN->click();
    EXPECT_EQ(lines(), "G201601001/C0001/01/01/500");
}

TEST_F(SubcontractTest, UpdateRenumbersAndNumbersGrowPastTwoDigits)
{
    // Lines 01 and 09 of change 09: an update leaves one line "01"; the next change is "10".
    for (const char *lino : {"01", "09"})
        Db::exec("INSERT INTO tr1401t (ct_krno, ct_wjcd, ct_ilno, ct_lino, ct_amt2) VALUES ('G201601001', 'C0001', '09', :p_l, 1)",
                 {{":p_l", QString::fromLatin1(lino)}});
    using namespace ContractChange;
    TEntry e{{"G201601001", "C0001", "09"}, 10, 20, "사유", "2016-01-31"};
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { EXPECT_EQ(write(tx, TAction::Update, e).lino, "01"); }));
    EXPECT_EQ(lines(), "G201601001/C0001/09/01/20");
    e.key.ilno.clear();
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { EXPECT_EQ(write(tx, TAction::Insert, e).ilno, "10"); }));
    Db::exec("UPDATE tr1401t SET ct_ilno = '99' WHERE ct_ilno = '10'");
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { EXPECT_EQ(write(tx, TAction::Insert, e).ilno, "100"); }));
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { write(tx, TAction::Delete, TEntry{{"G201601001", "C0001", "99"}}); }));
    EXPECT_EQ(lines(), "G201601001/C0001/09/01/20;G201601001/C0001/100/01/20");
}

struct TBookCase {
    const char *name;
    QString letter, representative;
};

TEST_F(SubcontractTest, WorkbookSheetsReadBackWithTheirLayout)
{
    Subcontract::TDocValues v;
    v.jobno = "S-2016-01-002";
    v.title = "점검";
    v.vendor = {"빛고을필름", "광주시 북구", "박대표"};
    v.contractDate = "2016년 01월 05일";
    v.wjmt = 500000;
    v.balance = 500000;
    const TBookCase cases[] = {{"service job", "S", "김대표"}, {"other job", "G", "김대표"}, {"longer name", "G", "김대표이사장님"}};
    QStringList files;
    for (const TBookCase &c : cases) {
        v.letter = c.letter;
        v.own = {"토바넬광고", "서울시 중구", c.representative};
        bool sealMissing = true;
        auto book = Subcontract::workbook(v, {}, m_seal, &sealMissing);
        EXPECT_FALSE(sealMissing);
        files << TestSupport::grabFile(QStringLiteral("TR1036F-%1.xlsx").arg(files.size()));
        ASSERT_TRUE(book->saveAs(files.back()));
    }
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl, zipfile, re\n"
        "out = []\n"
        "for f in sys.argv[1:]:\n"
        "    wb = openpyxl.load_workbook(f)\n"
        "    s = wb['하도급개별계약서']\n"
        "    close = [r for r in range(1, 60) if str(s.cell(r, 2).value or '').startswith('◇지체상금')]\n"
        "    z = zipfile.ZipFile(f)\n"
        "    rels = z.read('xl/worksheets/_rels/sheet%d.xml.rels' % (wb.sheetnames.index(s.title) + 1)).decode()\n"
        "    d = z.read('xl/drawings/' + re.search(r'drawings/(drawing[0-9]+[.]xml)', rels).group(1)).decode()\n"
        "    m = re.search(r'<xdr:from><xdr:col>([0-9]+)</xdr:col><xdr:colOff>([0-9]+)</xdr:colOff><xdr:row>([0-9]+)</xdr:row>', d)\n"
        "    img = type('A', (), {'col': int(m.group(1)), 'colOff': int(m.group(2)), 'row': int(m.group(3))})\n"
        "    b = s['D14'].border\n"
        "    out.append({'names': wb.sheetnames, 'close': close[0], 'merged': [str(m) for m in s.merged_cells.ranges],\n"
        "                'edges': [b.left.style, b.right.style, b.top.style, b.bottom.style], 'E11': s['E11'].value,\n"
        "                'D14': s['D14'].value, 'D16': s['D16'].value, 'grid': s.sheet_view.showGridLines,\n"
        "                'font': s['B30'].font.name, 'size': s['B30'].font.size, 'A1size': s['A1'].font.size,\n"
        "                'col': img.col, 'colOff': img.colOff, 'row': img.row,\n"
        "                'r4': wb['목적물수령증명서']['B4'].value, 'rD4': wb['목적물수령증명서']['D4'].value,\n"
        "                'rsize': wb['목적물수령증명서']['D4'].font.size})\n"
        "print(json.dumps({'books': out}))\n",
        files);
    const QJsonArray books = o["books"].toArray();
    ASSERT_EQ(books.size(), 3);
    const QJsonObject s = books[0].toObject(), g = books[1].toObject(), longer = books[2].toObject();
    EXPECT_EQ(s["names"].toArray(), (QJsonArray{"목적물수령증명서", "하도급개별계약서"}));
    EXPECT_EQ(s["close"].toInt(), 30);
    EXPECT_EQ(g["close"].toInt(), 31);
    for (const char *m : {"A1:H2", "A3:H3", "B13:C13", "D14:F14", "D16:F16"})
        EXPECT_TRUE(g["merged"].toArray().contains(QJsonValue(m))) << m;
    EXPECT_EQ(g["edges"].toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
    EXPECT_EQ(g["E11"].toString(), ": 일금:오십만원 整(\\500,000) 부가세별도");
    EXPECT_TRUE(g["D14"].isNull()); // no advance: the amount cell stays empty
    EXPECT_EQ(g["D16"].toString(), "500,000");
    EXPECT_FALSE(g["grid"].toBool());
    EXPECT_EQ(g["font"].toString(), "바탕체");
    EXPECT_EQ(g["size"].toDouble(), 10);
    EXPECT_EQ(g["A1size"].toDouble(), 18);
    EXPECT_EQ(g["r4"].toString(), "◇ 수급사업어자");
    EXPECT_EQ(g["rD4"].toString(), ": 빛고을필름");
    EXPECT_EQ(g["rsize"].toDouble(), 11);
    // The seal beside the representative (column E, 0-based 4), anchored above its row, and
    // further right with a longer name.
    EXPECT_GE(g["col"].toInt(), 4);
    EXPECT_LT(g["row"].toInt(), 31 + 11 - 1);
    const auto at = [](const QJsonObject &b) { return std::make_pair(b["col"].toInt(), b["colOff"].toDouble()); };
    EXPECT_GT(at(longer), at(g));
    // Without a seal file: the contract warns and goes on, the certificate fails the row.
    bool sealMissing = false;
    EXPECT_THROW(Subcontract::workbook(v, {}, QString(), &sealMissing), TDbError);
    EXPECT_TRUE(sealMissing);
}

TEST_F(SubcontractTest, ExcelRunChecksNamesFolderAndExistingFiles)
{
    TTR1036F f;
    TestMessages::clear();
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요.!!"});
    search(f);
    const QString folder = TestSupport::newTempFolder("books");
    struct TFolder {
        QString text, message;
    };
    const TFolder folders[] = {{"", "엑셀 저장 폴더를 선택 해 주세요.!"},
                               {"C:\\", "[C:\\] 드라이브에는 저장 할 수 없습니다."},
                               {"/", "[/] 드라이브에는 저장 할 수 없습니다."},
                               {folder + "/none", "엑셀 저장경로가 없습니다."},
                               {folder, "Excel로 Down 받을 Data를 Check 해 주세요"}};
    f.View1->tickAll(false);
    for (const TFolder &c : folders) {
        f.ac_save->setText(c.text);
        TestMessages::clear();
        send(f, "EXCEL");
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.text.toStdString();
    }
    // A bad character in the last ticked row's vendor stops the run before anything is built.
    Db::exec("UPDATE client SET ad_clnm = '누리|스튜디오' WHERE ad_clcd = 'C0002'");
    f.View1->tickAll(true);
    TestMessages::clear();
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"체크 한 데이터 외주처명에 [ / \\ : * ? \" < > | ] 이 9개문자가 들어 있으면 안됩니다."});
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    const std::pair<QString, QString> refused[] = {
        {"봄\t캠페인", "체크 한 데이터 건명에 제어문자가 들어 있으면 안됩니다."},
        {QString(130, QChar(u'가')), "체크 한 데이터 외주처명과 건명이 너무 길어 파일 이름이 될 수 없습니다."},
        {"a:b", "체크 한 데이터 건명에 [ / \\ : * ? \" < > | ] 이 9개문자가 들어 있으면 안됩니다."}};
    for (const auto &[title, message] : refused)
        EXPECT_EQ(Subcontract::nameRefusal(title, "빛고을"), message) << title.toStdString();
    // Two rows of one vendor and title: the later one carries its job number; a file already
    // in the folder is replaced only after a Yes.
    Db::exec("UPDATE client SET ad_clnm = '누리스튜디오' WHERE ad_clcd = 'C0002'");
    Db::exec("UPDATE tr110t SET ga_desc = '봄 캠페인' WHERE ga_krno = 'S201601002'");
    search(f);
    tickOnly(f, {record(f, "G-2016-01-001"), record(f, "S-2016-01-002")});
    {
        QFile old(folder + "/빛고을필름_봄 캠페인.xlsx");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    TestMessages::clear();
    TestMessages::answerNext({true, false}); // Down: yes; replace the old file: no
    send(f, "EXCEL");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"빛고을필름_봄 캠페인.xlsx", "빛고을필름_봄 캠페인_S-2016-01-002.xlsx"}));
    QFile kept(folder + "/빛고을필름_봄 캠페인.xlsx");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
}

TEST_F(SubcontractTest, CopyBoxesPrintEachPageTwicePreviewOnce)
{
    TTR1036F f;
    TestMessages::clear();
    send(f, "MANY_PRINT", 1);
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 하셔야 합니다.!!"});
    search(f);
    f.View1->tickAll(false);
    TestMessages::clear();
    send(f, "MANY_PRINT", 1);
    EXPECT_EQ(TestMessages::texts(), QStringList{"출력 할 Data를 Check 해 주세요"});
    tickOnly(f, {record(f, "S-2016-01-002")});
    QStringList out;
    TReport::setOutputHook([&](TReport &rep, TReportOutput o) {
        QStringList pages;
        for (const TPreparedPage &p : rep.preparedPages())
            pages << p.designPage;
        out << (o == TReportOutput::Print ? "print " : "preview ") + pages.join(",");
        const TPreparedPage &first = rep.preparedPages().front();
        EXPECT_EQ(first.find("p_gemt")->text, " ");
        EXPECT_EQ(first.find("p_sisa")->text, "");
        return true;
    });
    EXPECT_TRUE(f.CB_prt1->isChecked());
    f.CB_prt2->setChecked(true);
    EXPECT_FALSE(f.CB_prt1->isChecked());
    TestMessages::setDefaultAnswer(true);
    send(f, "MANY_PRINT", 1);
    send(f, "MANY_PRINT", 2);
    f.CB_prt2->setChecked(false);
    send(f, "MANY_PRINT", 1); // neither box: nothing printed
    f.CB_prt1->setChecked(true);
    send(f, "MANY_PRINT", 1);
    EXPECT_EQ(out, (QStringList{"print Page1,Page1,Page3,Page3", "preview Page1,Page3", "print Page1,Page3"}));
    // A failed run names the sets already printed.
    tickOnly(f, {record(f, "G-2016-01-001"), record(f, "S-2016-01-002")});
    // The first set's output spoils the template, so the second set cannot be made.
    TReport::setOutputHook([&](TReport &, TReportOutput) {
        QFile broken(TPaths::reportFile("TR1036FR"));
        EXPECT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("<report");
        return true;
    });
    TestMessages::clear();
    send(f, "MANY_PRINT", 1);
    EXPECT_TRUE(TestMessages::contains("처리실패.")) << TestMessages::texts().join("|").toStdString();
    EXPECT_TRUE(TestMessages::contains("출력된 건: G-2016-01-001 빛고을필름")) << TestMessages::texts().join("|").toStdString();
}

// Two users entering one job, vendor and change number over the server: the second save
// waits on the first user's line, collides on the key, and its rerun finds that line and is
// refused; one line stays.
TEST(SubcontractServerTest, TwoUsersEnteringOneJobAndVendorGiveOneLine)
{
    if (!TPublicFUNC::PostConnect("127.0.0.1", "3050") || ServerRace::serverPassword().isEmpty())
        GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 or no TOVANEL_TEST_FB_PASSWORD";
    TestMessages::clear();
    PublicVar().reset();
    const QString file = TestSupport::freshDatabaseFile();
    ServerRace::openUpForServer(file);
    TDbTarget t;
    t.host = QStringLiteral("127.0.0.1");
    t.database = file;
    t.user = QStringLiteral("SYSDBA");
    t.password = ServerRace::serverPassword();
    QString err;
    ASSERT_TRUE(TDataMD::Connect(t, &err)) << err.toStdString();
    loginOrdinary();
    ServerRace::OtherUser other(file,
                                "INSERT INTO tr1401t (ct_krno, ct_wjcd, ct_ilno, ct_lino, ct_amt1, ct_amt2, ct_sauu, ct_jsdt) "
                                "VALUES ('G201601001', 'C0001', '01', '01', 1, 2, '다른 사용자', '2016-01-31')",
                                {});
    ChangeEntryParams &p = changeEntryParams();
    p = ChangeEntryParams{};
    p.jobno = "G-2016-01-001";
    p.wjcd = "C0001";
    p.wjmt = 1000;
    TTR10361F e;
    e.show();
    e.ac_amA1->setValue(1000);
    other.start();
    while (!other.inserted)
        QThread::msleep(5);
    ASSERT_TRUE(other.error.isEmpty()) << other.error.toStdString();
    e.InsertBTN->click();
    other.wait();
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당Job No, 거래처 코드로 이미 입력되어 있습니다"});
    EXPECT_EQ(Db::scalar("SELECT LIST(ct_lino || ct_sauu) FROM tr1401t").toString(), "01다른 사용자");
    TestSupport::disconnect();
}

} // namespace

// The change search reads its months: a bound typed that is no month is refused, never left
// out, and the list stays empty.
TEST_F(SubcontractTest, ChangeSearchRefusesMonthsThatAreNone)
{
    TTR10361F p;
    for (const auto &[y, m] : {std::pair{"2016", "13"}, std::pair{"2016", "0"}, std::pair{"20x6", "01"}, std::pair{"2016", "x"}}) {
        p.S_year->setEditText(QString::fromUtf8(y));
        p.S_mnth->setEditText(QString::fromUtf8(m));
        p.S_year2->setEditText("2016");
        p.S_mnth2->setEditText("1");
        TestMessages::clear();
        p.SearchChanges();
        EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8("조회년월을 확인해 주세요.")}) << y << "/" << m;
        EXPECT_EQ(p.View1->rowCount(), 0);
    }
    p.S_year->setEditText("2016");
    p.S_mnth->setEditText("1");
    TestMessages::clear();
    p.SearchChanges();
    EXPECT_FALSE(TestMessages::contains(QString::fromUtf8("조회년월을 확인해 주세요.")));
}

// A date is printed from the date read: a stored text that is no date prints nothing, never
// "2026년 13월 01일"; a one-digit month stored before is still its date.
TEST(SubcontractDates, PrintedFromTheDateRead)
{
    const struct {
        const char *stored, *printed;
    } cases[] = {{"2026-03-05", "2026년 03월 05일"}, {"2026-3-5", "2026년 03월 05일"}, {"2024-02-29", "2024년 02월 29일"},
                 {"2026-13-01", ""},                 {"2026-02-31", ""},                 {"0000-00-00", ""},
                 {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(Subcontract::dateToHangul(QString::fromLatin1(c.stored)), QString::fromUtf8(c.printed)) << c.stored;
}
