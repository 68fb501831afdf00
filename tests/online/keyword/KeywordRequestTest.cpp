// Keyword billing and payment requests: the request lists of a fixture month, the pairing
// of billing with settlement rows, the narrowed re-query by each row's own key and the
// stamps written in one transaction.

#include "tests/online/OnlineFixture.h"

#include "online/keyword/KeywordRequest.h"

#include <QSqlRecord>

using namespace OnlineTest;
using namespace KeywordRequest;

namespace {

class KeywordRequestTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        makeClient("C0002", "두번째청구처");
        makeKind("3", "1", "정산");
        // Billing ("A") and charge ("B") rows of January, one billing row of February.
        bill("202601", "001", "A", 1000, 100, 0, {}, {}, {}, {});
        bill("202601", "002", "A", 2000, QVariant(), 500, QVariant(), "2", {}, "2");
        bill("202601", "003", "B", 0, 0, 3000, 300, {}, {}, {});
        bill("202601", "004", "B", 0, 0, 4000, 400, {}, "2", "2");
        bill("202601", "005", "A", 5000, 500, 0, 0, {}, {}, {}, "C0002");
        bill("202602", "001", "A", 9999, 999, 0, 0, {}, {}, {});
        settle("202601", "001", "O", {});
        settle("202601", "002", "X", "2");
    }
    static void bill(const QString &yymm, const QString &ilno, const QString &chng, double cgmt, const QVariant &cgvt, double wjmt,
                     const QVariant &wjvt, const QString &cgst, const QString &ccst, const QString &wjst,
                     const QString &cgcd = QStringLiteral("A0001"))
    {
        auto opt = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_kubn, in_clcd, in_cgcd, in_mscd, in_desc, in_aesb, in_cgmt, "
                 "in_cgvt, in_wjmt, in_wjvt, in_cgst, in_ccst, in_wjst, in_bknm) VALUES (:p_y, :p_i, :p_c, '1', 'A0001', :p_cg, "
                 "'B0001', '키워드', 'S0001', :p_m, :p_v, :p_w, :p_wv, :p_s1, :p_s2, :p_s3, '자체은행')",
                 {{":p_y", yymm}, {":p_i", ilno}, {":p_c", chng}, {":p_cg", cgcd}, {":p_m", cgmt}, {":p_v", cgvt}, {":p_w", wjmt},
                  {":p_wv", wjvt}, {":p_s1", opt(cgst)}, {":p_s2", opt(ccst)}, {":p_s3", opt(wjst)}});
    }
    static void settle(const QString &yymm, const QString &ilno, const QString &chng, const QString &cgst)
    {
        Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_kubn, in_clcd, in_cgcd, in_mscd, in_desc, in_aesb, in_wjmt, in_wjvt, "
                 "in_sumt, in_suvt, in_dhmt, in_dhvt, in_chng, in_cgst) VALUES (:p_y, :p_i, '1', 'A0001', 'A0001', 'B0001', '정산', "
                 "'S0001', 200000, 20000, 26000, 2600, 10000, 1000, :p_c, :p_s)",
                 {{":p_y", yymm}, {":p_i", ilno}, {":p_c", chng}, {":p_s", cgst.isEmpty() ? QVariant() : QVariant(cgst)}});
    }
    static TSearch january(TKind kind)
    {
        TSearch s;
        s.kind = kind;
        s.year = "2026";
        s.month = "01";
        return s;
    }
    static QStringList column(QSqlQuery q, const char *field)
    {
        QStringList out;
        while (q.next())
            out << q.value(QString::fromLatin1(field)).toString();
        return out;
    }
    static QString stamps(const char *table, const char *col)
    {
        return text(QStringLiteral("SELECT LIST(in_yymm || in_ilno || '=' || COALESCE(%1, '-'), ',') FROM (SELECT * FROM %2 ORDER BY in_yymm, in_ilno)")
                        .arg(QLatin1String(col), QLatin1String(table)));
    }
};

TEST_F(KeywordRequestTest, SearchCasesOfTheFixtureMonth)
{
    struct Case {
        TKind kind;
        bool cg, jg, ok;
        const char *segm;
        const char *rows; // ILNO (billing, charge) or JSILNO per grid row (settlement)
    };
    const Case cases[] = {
        {TKind::Billing, true, false, false, "", "001,005"},
        {TKind::Billing, true, false, true, "", "001,002,005"},
        {TKind::Billing, false, true, false, "", "002"}, // a charged amount, whatever its payment stamp
        {TKind::Billing, false, true, true, "", "002"},
        {TKind::Charge, true, false, false, "", "002,003"},
        {TKind::Charge, true, false, true, "", "002,003,004"},
        {TKind::Charge, false, true, false, "", "003"},
        {TKind::Charge, false, true, true, "", "002,003,004"},
        {TKind::Settlement, true, false, false, "", "001"},
        {TKind::Settlement, true, false, true, "", "001,002"},
        {TKind::Settlement, true, false, true, "X", "002"},
        {TKind::Settlement, true, false, true, "O", "001"},
        {TKind::Settlement, true, false, true, "9", "001,002"},
        // Paired with the three billing rows of the month by position.
        {TKind::Settlement, false, true, false, "", "001,002,"},
        // The removed row 001 still counts: the first billing row stands alone.
        {TKind::Settlement, false, true, false, "X", ",002,"},
        {TKind::Settlement, false, true, false, "O", "001,,"},
    };
    // A year alone: rows numbered over the months by their serials as well.
    {
        TSearch s = january(TKind::Settlement);
        s.month.clear();
        s.jg = true;
        QSqlQuery q = search620(s);
        QStringList got;
        while (q.next())
            got << q.value("TKEY").toString() + "=" + q.value("CGILNO").toString() + "/" + q.value("JSILNO").toString();
        EXPECT_EQ(got, QStringList({"202601001=001/001", "202601002=002/002", "202601003=005/", "202602002=001/"}));
    }
    for (const Case &c : cases) {
        TSearch s = january(c.kind);
        s.cg = c.cg;
        s.jg = c.jg;
        s.ok = c.ok;
        s.segm = QString::fromLatin1(c.segm);
        const bool settlement = c.kind == TKind::Settlement;
        const QStringList got = column(settlement ? search620(s) : search610(s), settlement ? "JSILNO" : "ILNO");
        EXPECT_EQ(got.join(','), QString::fromLatin1(c.rows))
            << "kind " << int(c.kind) << " cg " << c.cg << " jg " << c.jg << " ok " << c.ok << " segm " << c.segm;
    }
}

TEST_F(KeywordRequestTest, ListColumnsTakeMissingAmountsAsZeroAndFollowTheKind)
{
    TSearch s = january(TKind::Charge);
    s.cg = true;
    QSqlQuery q = search610(s);
    ASSERT_TRUE(q.next()); // 002: the charged amount is billed, its missing VAT as 0
    EXPECT_EQ(q.value("CGMT").toDouble(), 500);
    EXPECT_EQ(q.value("CGVT").toDouble(), 0);
    EXPECT_EQ(q.value("CGTT").toDouble(), 500);
    EXPECT_EQ(q.value("JIGP").toString(), "완료");
    EXPECT_EQ(q.value("BKNM").toString(), "한빛은행"); // the media company's bank
    EXPECT_EQ(q.value("CGNM").toString(), "한빛전자");

    TSearch b = january(TKind::Billing);
    b.cg = true;
    b.ok = true;
    b.cgcd = "C0002";
    QSqlQuery one = search610(b);
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.value("ILNO").toString(), "005");
    EXPECT_FALSE(one.next());
}

TEST_F(KeywordRequestTest, PairingGivesThreeRowsAndTheNetOnlyWherebothHalvesMeet)
{
    TSearch s = january(TKind::Settlement);
    s.jg = true;
    QSqlQuery q = search620(s);
    struct Row {
        QString tkey, cgilno, jsilno;
        double cgmt;
        QVariant nasu;
    };
    QList<Row> rows;
    while (q.next())
        rows.push_back({q.value("TKEY").toString(), q.value("CGILNO").toString(), q.value("JSILNO").toString(), q.value("CGMT").toDouble(),
                        q.value("NASU")});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].tkey, "202601001");
    EXPECT_EQ(rows[0].cgilno, "001");
    EXPECT_EQ(rows[0].jsilno, "001");
    // (1000 - 200000) + (26000 - 10000)
    EXPECT_EQ(rows[0].nasu.toDouble(), -183000);
    EXPECT_EQ(rows[2].cgilno, "005");
    EXPECT_TRUE(rows[2].jsilno.isEmpty());
    EXPECT_TRUE(rows[2].nasu.isNull());

    // Processing "정산청구OK" on the third row changes nothing.
    const QString before = stamps("me620t", "in_cgst");
    QString error;
    EXPECT_EQ(stamp(TFlag::JcOk, {{rows[2].tkey.left(6), rows[2].jsilno}}, &error), 0);
    EXPECT_EQ(stamps("me620t", "in_cgst"), before);
}

TEST_F(KeywordRequestTest, SelectionTakesEachRowByItsOwnKeyAndCountsMissingAmountsAsZero)
{
    TSearch s = january(TKind::Billing);
    s.cg = true;
    // Rows of two months: each by its own year-month, whatever month is typed now.
    QSqlQuery q = select610(s, {{"202601", "002"}, {"202602", "001"}});
    QStringList keys;
    double wjtt = -1;
    while (q.next()) {
        keys << q.value("TKEY").toString();
        if (q.value("ILNO").toString() == "002" && q.value("TYEAR").toString() == "2026" && q.value("MNTH").toString() == "01") {
            wjtt = q.value("WJTT").toDouble();
            EXPECT_EQ(q.value("CGTT").toDouble(), 2000);            // missing VAT as 0
            EXPECT_EQ(q.value("BKNM").toString(), "자체은행");       // the row's own bank data
            EXPECT_EQ(q.value("CUNG").toString(), "청구");
        }
    }
    EXPECT_EQ(keys, QStringList({"202601002", "202602001"}));
    EXPECT_EQ(wjtt, 500);
    EXPECT_FALSE(select610(s, {}).next());

    // Settlement: the ticked row numbered from the highest serial; the billing half as searched.
    TSearch j = january(TKind::Settlement);
    j.jg = true;
    QSqlQuery p = select620(j, {{"202601", "002"}, {"202601", "001"}});
    QStringList pairs;
    while (p.next())
        pairs << p.value("CGILNO").toString() + "/" + p.value("JSILNO").toString() + "/" + p.value("CGTT").toString();
    EXPECT_EQ(pairs, QStringList({"001/002/1100", "002/001/2000", "005//5500"}));
}

TEST_F(KeywordRequestTest, StampsOkThenCancelOnExactlyTheTickedRowsAndAFailedRunChangesNone)
{
    QString error;
    EXPECT_EQ(stamp(TFlag::CgOk, {{"202601", "001"}, {"202601", "005"}}, &error), 2);
    EXPECT_EQ(stamps("me610t", "in_cgst"), "202601001=2,202601002=2,202601003=-,202601004=-,202601005=2,202602001=-");
    EXPECT_EQ(stamp(TFlag::CgNo, {{"202601", "001"}, {"202601", "005"}}, &error), 2);
    EXPECT_EQ(stamps("me610t", "in_cgst"), "202601001=1,202601002=2,202601003=-,202601004=-,202601005=1,202602001=-");
    // Each flag writes its own column.
    EXPECT_EQ(stamp(TFlag::JiOk, {{"202601", "003"}}, &error), 1);
    EXPECT_EQ(text("SELECT in_wjst || '/' || COALESCE(in_ccst, '-') FROM me610t WHERE in_yymm = '202601' AND in_ilno = '003'"), "2/-");
    EXPECT_EQ(stamp(TFlag::CcNo, {{"202601", "003"}}, &error), 1);
    EXPECT_EQ(text("SELECT in_ccst FROM me610t WHERE in_yymm = '202601' AND in_ilno = '003'"), "1");
    EXPECT_EQ(stamp(TFlag::JcOk, {{"202601", "001"}}, &error), 1);
    EXPECT_EQ(stamps("me620t", "in_cgst"), "202601001=2,202601002=2");

    // A failure on the second row rolls back the first.
    Db::exec("CREATE EXCEPTION e_no_stamp 'no stamp'");
    Db::exec("CREATE TRIGGER t_no_stamp FOR me610t BEFORE UPDATE AS BEGIN IF (NEW.in_ilno = '005') THEN EXCEPTION e_no_stamp; END");
    const QString before = stamps("me610t", "in_cgst");
    EXPECT_EQ(stamp(TFlag::CgOk, {{"202601", "001"}, {"202601", "005"}}, &error), -1);
    EXPECT_TRUE(error.contains("no stamp")) << error.toStdString();
    EXPECT_EQ(stamps("me610t", "in_cgst"), before);
}

} // namespace
