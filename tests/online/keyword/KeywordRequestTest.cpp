// Keyword billing and payment requests: the request lists of a fixture month, the pairing
// of billing with settlement rows, the narrowed re-query by each row's own key and the
// stamps written in one transaction.

#include "tests/online/OnlineFixture.h"

#include "online/keyword/KeywordRequest.h"

#include <QSqlField>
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
    static QVariant cell(const TPairRows &r, size_t row, const char *field)
    {
        return r.records.at(row).at(r.fields.indexOf(QString::fromLatin1(field)));
    }
    static QStringList column(const TPairRows &r, const char *field)
    {
        QStringList out;
        for (size_t i = 0; i < r.records.size(); ++i)
            out << cell(r, i, field).toString();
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
        const TPairRows q = search620(s);
        QStringList got;
        for (size_t i = 0; i < q.records.size(); ++i)
            got << cell(q, i, "TKEY").toString() + "=" + cell(q, i, "CGILNO").toString() + "/" + cell(q, i, "JSILNO").toString();
        EXPECT_EQ(got, QStringList({"202601001=001/001", "202601002=002/002", "202601003=005/", "202602002=001/"}));
    }
    for (const Case &c : cases) {
        TSearch s = january(c.kind);
        s.cg = c.cg;
        s.jg = c.jg;
        s.ok = c.ok;
        s.segm = QString::fromLatin1(c.segm);
        const bool settlement = c.kind == TKind::Settlement;
        const QStringList got = settlement ? column(search620(s), "JSILNO") : column(search610(s), "ILNO");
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
    const TPairRows q = search620(s);
    struct Row {
        QString tkey, cgilno, jsilno;
        double cgmt;
        QVariant nasu;
    };
    QList<Row> rows;
    for (size_t i = 0; i < q.records.size(); ++i)
        rows.push_back({cell(q, i, "TKEY").toString(), cell(q, i, "CGILNO").toString(), cell(q, i, "JSILNO").toString(),
                        cell(q, i, "CGMT").toDouble(), cell(q, i, "NASU")});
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
    const TPairRows p = select620(j, {{"202601", "002"}, {"202601", "001"}});
    QStringList pairs;
    for (size_t i = 0; i < p.records.size(); ++i)
        pairs << cell(p, i, "CGILNO").toString() + "/" + cell(p, i, "JSILNO").toString() + "/" + cell(p, i, "CGTT").toString();
    EXPECT_EQ(pairs, QStringList({"001/002/1100", "002/001/2000", "005//5500"}));
}

// A row of a table from its columns and values.
void insertRow(const char *table, const QList<std::pair<const char *, QVariant>> &values)
{
    QStringList cols, marks;
    TBinds binds;
    for (const auto &[col, value] : values) {
        cols << QString::fromLatin1(col);
        marks << QStringLiteral(":p_") + QString::fromLatin1(col);
        binds.push_back({marks.back(), value});
    }
    Db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(table), cols.join(", "), marks.join(", ")), binds);
}

// Every field and cell of the one-statement pairing against the month read in two halves:
// names and types of the fields, then each cell's type, nullness and value (texts exactly,
// trailing blanks included). Where the halves hold texts the engine takes as equal (they
// differ in trailing blanks only) the statement keeps the one its sort happens to put
// first: such cells must be equal but for those blanks and are named in *ties.
QString differences(const TSearch &s, QStringList *ties = nullptr)
{
    TBinds b;
    QSqlQuery old = Db::exec(sql620(s, &b), b);
    const TPairRows now = search620(s);
    const QSqlRecord rec = old.record();
    if (rec.count() != now.fields.count())
        return QStringLiteral("fields %1 / %2").arg(rec.count()).arg(now.fields.count());
    for (int f = 0; f < rec.count(); ++f)
        if (rec.fieldName(f) != now.fields.fieldName(f) || rec.field(f).metaType() != now.fields.field(f).metaType())
            return QStringLiteral("field %1: %2 %3 / %4 %5")
                .arg(f)
                .arg(rec.fieldName(f), QString::fromLatin1(rec.field(f).metaType().name()), now.fields.fieldName(f),
                     QString::fromLatin1(now.fields.field(f).metaType().name()));
    size_t row = 0;
    for (; old.next(); ++row) {
        if (row >= now.records.size())
            return QStringLiteral("row %1 missing").arg(row);
        for (int f = 0; f < rec.count(); ++f) {
            const QVariant a = old.value(f), c = now.records[row].at(f);
            auto cut = [](QString t) {
                while (t.endsWith(QLatin1Char(' ')))
                    t.chop(1);
                return t;
            };
            if (ties && a.metaType().id() == QMetaType::QString && !a.isNull() && !c.isNull() && a.toString() != c.toString() &&
                cut(a.toString()) == cut(c.toString())) {
                *ties << rec.fieldName(f);
                continue;
            }
            const bool same = a.metaType() == c.metaType() && a.isNull() == c.isNull() &&
                              (a.isNull() || (a.metaType().id() == QMetaType::QString ? a.toString() == c.toString() : a == c));
            if (!same)
                return QStringLiteral("row %1 %2: [%3] %4 / [%5] %6")
                    .arg(row)
                    .arg(rec.fieldName(f), a.toString(), QString::fromLatin1(a.metaType().name()), c.toString(),
                         QString::fromLatin1(c.metaType().name()));
        }
    }
    if (row != now.records.size())
        return QStringLiteral("rows %1 / %2").arg(row).arg(now.records.size());
    return {};
}

TEST_F(KeywordRequestTest, MonthPairedInMemoryGivesTheStatementsRowsCellForCell)
{
    makeClient("A01", "광고주가");
    makeClient("Ａ01", "전각광고주");
    // Billing rows of March in serial order 001, 002, 004, 01, 1, 9 (003 bills nothing,
    // 005 has no amount): codes that tie but for trailing blanks, a tab that sorts below the
    // blank a shorter code is read with, characters beyond the basic plane, nulls.
    struct Bill {
        const char *ilno;
        QVariant clcd, cgcd, cgmt, cgvt;
    };
    const Bill bills[] = {
        {"001", "A01 ", "A0001", 1000.5, QVariant()}, {"002", "A01", "B0001", 2000.0, 200.0},
        {"003", "A01", "A0001", 0.0, 1.0},            {"004", "A01\t", "A0001", -1500.5, 10.0},
        {"005", "A01", "A0001", QVariant(), 1.0},     {"01", "Ａ01", "B0001", 3000.0, QVariant()},
        {"1", "𝐀01", QVariant(), 0.25, 0.0},          {"9", QVariant(), "A0001 ", 100.0, 0.0},
    };
    for (const Bill &x : bills)
        insertRow("me610t", {{"in_yymm", "202603"}, {"in_ilno", x.ilno}, {"in_chng", "A"}, {"in_kubn", "1"}, {"in_clcd", x.clcd},
                             {"in_cgcd", x.cgcd}, {"in_desc", "청구"}, {"in_cgmt", x.cgmt}, {"in_cgvt", x.cgvt}});
    // Settlement rows 001..007 and 01: two kinds, invoice flags with blanks, empty and null,
    // stamps the search leaves out, null amounts and rates.
    struct Settle {
        const char *ilno, *kubn;
        QVariant clcd, cgcd, dhul, wjmt, sumt, dhmt, chng, cgst, wjst;
    };
    const Settle settles[] = {
        {"001", "1", "A01", "A0001", QVariant(), QVariant(), 26000.0, 10000.0, "O", QVariant(), QVariant()},
        {"002", "2", "A01 ", "A0001", -5.0, 500.5, 0.0, 0.0, "X ", QVariant(), QVariant()},
        {"003", "1", "A01", "C0002", 7.0, QVariant(), QVariant(), 0.0, QVariant(), "2", QVariant()},
        {"004", "1", "𝐀01", "A0001", 1.5, 100.0, 10.0, 1.0, "", QVariant(), "2"},
        {"005", "2", "Ａ01", "B0001", 0.0, 1000.0, 0.0, 0.0, "X", QVariant(), QVariant()},
        {"006", "1", QVariant(), QVariant(), 3.5, 10.0, 1.0, 0.0, "O ", QVariant(), QVariant()},
        {"007", "1", "A01", "A0001", 0.0, 10.0, 1.0, 0.0, "Y", "1", "1"},
        {"01", "2", "A01", "B0001", 2.0, 10.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
    };
    for (const Settle &x : settles)
        insertRow("me620t", {{"in_yymm", "202603"}, {"in_ilno", x.ilno}, {"in_kubn", x.kubn}, {"in_clcd", x.clcd}, {"in_cgcd", x.cgcd},
                             {"in_mscd", "B0001"}, {"in_desc", "정산"}, {"in_dhul", x.dhul}, {"in_wjmt", x.wjmt}, {"in_wjvt", 1.0},
                             {"in_sumt", x.sumt}, {"in_suvt", 0.0}, {"in_dhmt", x.dhmt}, {"in_dhvt", 0.0}, {"in_chng", x.chng},
                             {"in_cgst", x.cgst}, {"in_wjst", x.wjst}});
    int searches = 0;
    for (const bool jg : {true, false})
        for (const bool cg : {true, false})
            for (const bool ok : {true, false})
                for (const char *segm : {"", "X", "O", "9"})
                    for (const char *kubn : {"", "2"}) // the kind leaves the settlement half shorter
                        for (const char *cgcd : {"", "B0001"}) {
                            TSearch s;
                            s.kind = TKind::Settlement;
                            s.year = "2026";
                            s.month = "03";
                            s.jg = jg, s.cg = cg, s.ok = ok;
                            s.segm = QString::fromLatin1(segm);
                            s.kubn = QString::fromLatin1(kubn);
                            s.cgcd = QString::fromLatin1(cgcd);
                            QStringList ties;
                            const QString d = differences(s, &ties);
                            ties.removeDuplicates();
                            EXPECT_TRUE(ties.isEmpty() || ties == QStringList{"CLCD"}) << ties.join(',').toStdString();
                            EXPECT_TRUE(d.isEmpty()) << d.toStdString() << " jg " << jg << " cg " << cg << " ok " << ok << " segm "
                                                     << segm << " kubn " << kubn << " cgcd " << cgcd;
                            ++searches;
                        }
    EXPECT_EQ(searches, 128);
    // The merge itself, as a user reads it: codes by their greatest in code point order (the
    // first two tie, and the billing half's stays), the net rounded.
    TSearch s;
    s.kind = TKind::Settlement;
    s.year = "2026";
    s.month = "03";
    s.jg = s.ok = true;
    const TPairRows r = search620(s);
    ASSERT_EQ(r.records.size(), 8u);
    EXPECT_EQ(column(r, "CLCD").join('|'), QString::fromUtf8("A01 |A01|A01|𝐀01|𝐀01||A01|A01"));
    QStringList nets;
    for (size_t i = 0; i < r.records.size(); ++i)
        nets << (cell(r, i, "NASU").isNull() ? QStringLiteral("-") : cell(r, i, "NASU").toString());
    EXPECT_EQ(nets.join('|'), "17001|1500|-1501|2909|-1000|91|-|-"); // halves away from zero
    EXPECT_EQ(column(r, "DHUL").join('|'), "0|0|7|1.5|0|3.5|0|2");

    // A full month of serials: the thousandth number keeps three digits of its key, as the
    // statement's padding cuts it.
    runWrite([](TWriteTx &tx) {
        for (int i = 0; i < 1000; ++i)
            tx.exec("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_clcd, in_cgcd, in_cgmt) VALUES ('202604', :p_i, 'A', 'A0001', "
                    "'A0001', 1)",
                    {{":p_i", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))}});
        tx.exec("INSERT INTO me620t (in_yymm, in_ilno, in_kubn, in_clcd, in_wjmt) VALUES ('202604', '500', '1', 'A0001', 5)");
    });
    s.month = "04";
    EXPECT_TRUE(differences(s).isEmpty()) << differences(s).toStdString();
    const TPairRows full = search620(s);
    ASSERT_EQ(full.records.size(), 1000u);
    EXPECT_EQ(cell(full, 999, "TKEY").toString(), "202604100");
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
