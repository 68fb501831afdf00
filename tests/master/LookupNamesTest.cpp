// The look-ups answer typing from names held in memory: over a table of typed texts they
// list the same rows in the same order as the query that matches on every row, also after
// the master was written while a pop-up was open, and the list follows typing after a pause.

#include "master/lookups/SRbrcdP.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRmecdP.h"
#include "master/lookups/SRtmcdP.h"
#include "core/grid/Grid.h"
#include "tests/master/LookupSupport.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

namespace {

// Compares what the look-ups list for a typed text with what a plain query returns, so that names
// held in memory cannot drift from the tables. The pop-up's rows and the query's first column are
// both read into string lists, which checks the rows and their order in one comparison. Several
// tests write to the tables while a pop-up is open and then type on, because the change is
// expected at the next key.
QStringList listed(TSRLookupF *p, const QString &field)
{
    QStringList out;
    TGridView *g = p->grid();
    for (int i = 0; i < g->recordCount(); ++i)
        out << g->value(g->recordAt(i), field).toString();
    return out;
}

QStringList column(const QString &sql, const TBinds &binds)
{
    QStringList out;
    QSqlQuery q = Db::exec(sql, binds);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The name is a QVariant so that a missing one can be passed as NULL. An empty stat is stored as
// NULL too, which the queries must treat as an open client.
void addClient(const QString &code, const QVariant &name, const QString &stat = {})
{
    Db::exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_stat) VALUES (:p_ad_clcd, :p_ad_clnm, :p_ad_stat)"),
             {{":p_ad_clcd", code}, {":p_ad_clnm", name}, {":p_ad_stat", stat.isEmpty() ? QVariant() : QVariant(stat)}});
}

// The client look-up's rows as the query over every row lists them.
QStringList clientScan(const QString &kindCondition, const QString &typed)
{
    // Typed wildcards are left as they are, so "%" fits any name and "a%a" finds "Alpha Media";
    // the look-up has to behave likewise. COALESCE keeps clients whose ad_stat is NULL, which a
    // bare <> would drop. A NULL name fits no LIKE, so A9999 stays out.
    return column(QStringLiteral("SELECT ad_clcd FROM client WHERE COALESCE(ad_stat, '') <> '*'") + kindCondition +
                      QStringLiteral(" AND UPPER(ad_clnm) LIKE :p_ad_clnm ORDER BY ad_clnm, ad_clcd"),
                  {{":p_ad_clnm", QStringLiteral("%") + typed.toUpper() + QStringLiteral("%")}});
}

class LookupNamesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Korean, Latin in every case, names alike but for case, equal names under several
        // codes, the wildcard characters as part of names, closed clients and a missing name.
        const QStringList names = {"한빛상사", "한빛방송", "빛나라", "가나다", "Alpha Media", "alpha media", "ALPHA",
                                   "aLpHa기획", "Beta_Co", "Beta Co", "100%광고", "100 광고", "한빛상사", "Émile",
                                   "émile", "gamma", "_under", "50%off"};
        int i = 0;
        for (const QString &n : names)
            for (const char *kind : {"A", "B", "C", "D"}) {
                // The number runs on across names and kinds: the first name gets A0000, B0001,
                // C0002 and D0003, the second starts at A0004. Every seventh is closed, and as 7
                // and 4 share no factor the closed ones fall on all four kinds: A0000, D0007,
                // C0014, B0021.
                const int k = i++;
                addClient(QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(k, 4, 10, QLatin1Char('0')), n,
                          k % 7 == 0 ? QStringLiteral("*") : QString());
            }
        addClient(QStringLiteral("A9999"), QVariant(QMetaType(QMetaType::QString)));
    }
};

TEST_F(LookupNamesTest, ClientListsTheRowsOfTheFullScanInItsOrder)
{
    // Pairs a tick box with the SQL condition meant to select the same clients; the two have to be
    // changed together.
    struct Kind {
        const char *name;
        QString condition;
        std::function<QCheckBox *(TSRclcdF *)> box;
    };
    const std::vector<Kind> kinds = {
        {"all", QString(), [](TSRclcdF *p) { return p->ckAll; }},
        {"advertisers", QStringLiteral(" AND ad_clcd STARTING WITH 'A'"), [](TSRclcdF *p) { return p->ckA; }},
        {"media", QStringLiteral(" AND ad_clcd STARTING WITH 'B'"), [](TSRclcdF *p) { return p->ckB; }},
        {"production", QStringLiteral(" AND (ad_clcd STARTING WITH 'C' OR ad_clcd STARTING WITH 'D')"),
         [](TSRclcdF *p) { return p->ckC; }},
    };
    // One character, Korean, mixed case, the wildcards, blanks, a text found nowhere.
    const QStringList typed = {"한", "a", "빛", "한빛", "aLPHA", "alpha m", "É", "é", "beta_", "_", "%", "100%",
                               "0%o", "a%a", " ", "Co", "없는", "ALPHA MEDIAX"};
    for (const Kind &k : kinds)
        for (const QString &t : typed) {
            // A new pop-up for each pair, since typeText adds to what the box already holds.
            auto p = openLookup<TSRclcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("Q"));
            k.box(p.get())->setChecked(true);
            typeText(p->searchBox(), t);
            EXPECT_EQ(listed(p.get(), "ad_clcd"), clientScan(k.condition, t)) << k.name << " typed '" << t.toStdString() << "'";
        }
}

TEST_F(LookupNamesTest, WritesWhileAPopupIsOpenShowAtTheNextKey)
{
    auto p = openLookup<TSRclcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("A"));
    typeText(p->searchBox(), QStringLiteral("한"));
    const QStringList before = listed(p.get(), "ad_clcd");
    ASSERT_FALSE(before.isEmpty());

    // Added, renamed and closed through the write transaction, as the client master does.
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A8000', '한빛새회사')"));
        // The new name holds neither typed letter, so the client that was first in the list has to
        // drop out.
        tx.exec(QStringLiteral("UPDATE client SET ad_clnm = '다른이름' WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", before.at(0)}});
    }));
    // Added to the "한" already in the box, this makes the search text "한빛", which the query below
    // uses.
    typeText(p->searchBox(), QStringLiteral("빛"));
    QStringList now = listed(p.get(), "ad_clcd");
    EXPECT_TRUE(now.contains(QStringLiteral("A8000")));
    EXPECT_FALSE(now.contains(before.at(0)));
    EXPECT_EQ(now, clientScan(QStringLiteral(" AND ad_clcd STARTING WITH 'A'"), QStringLiteral("한빛")));

    // A statement outside a write transaction (another program) moves the stamp as well.
    Db::exec(QStringLiteral("UPDATE client SET ad_stat = '*' WHERE ad_clcd = 'A8000'"));
    // Emptying the box and typing the same word again gives fresh key presses without changing the
    // text searched for.
    p->searchBox()->clear();
    typeText(p->searchBox(), QStringLiteral("한빛"));
    EXPECT_FALSE(listed(p.get(), "ad_clcd").contains(QStringLiteral("A8000")));

    // A pop-up opened later sees the same.
    auto q = openLookup<TSRclcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("A"));
    typeText(q->searchBox(), QStringLiteral("한빛"));
    EXPECT_EQ(listed(q.get(), "ad_clcd"), listed(p.get(), "ad_clcd"));
}

TEST_F(LookupNamesTest, OtherLookupsFollowTheirOwnTables)
{
    Db::exec(QStringLiteral("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0000', '001', 'Cola Zero')"));
    Db::exec(QStringLiteral("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0000', '002', 'cola')"));
    auto b = openLookup<TSRbrcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("A0000"));
    typeText(b->searchBox(), QStringLiteral("COL"));
    // Case is folded for matching but not for sorting: the capital C of "Cola Zero" comes before
    // the small c of "cola".
    EXPECT_EQ(listed(b.get(), "br_brcd"), QStringList({"001", "002"})) << "in the order of the names as stored";
    Db::exec(QStringLiteral("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0000', '003', 'Cola Light')"));
    typeText(b->searchBox(), QStringLiteral("a"));
    // The box now reads "COLa" and still finds all three; "Cola Light" sorts before "Cola Zero",
    // so 003 leads.
    EXPECT_EQ(listed(b.get(), "br_brcd"), QStringList({"003", "001", "002"}));

    Db::exec(QStringLiteral("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B10', '경영본부')"));
    Db::exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('B10', 'T11', 'Sales팀')"));
    auto t = openLookup<TSRtmcdF>(QStringLiteral("TLookupCallerA"), 0);
    typeText(t->searchBox(), QStringLiteral("SAL"));
    EXPECT_TRUE(listed(t.get(), "pe_tmcd").isEmpty()) << "team names are matched as typed";
    Db::exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('B10', 'T12', 'SALES팀')"));
    // Makes the text "SALE", which fits "SALES팀" but not "Sales팀", so T12 alone is listed.
    typeText(t->searchBox(), QStringLiteral("E"));
    EXPECT_EQ(listed(t.get(), "pe_tmcd"), QStringList({"T12"}));

    Db::exec(QStringLiteral("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('10001', 'K B S', 'B0001')"));
    auto m = openLookup<TSRmecdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("1"));
    // Blanks are ignored on both sides: "kb s" finds "K B S", and with the "2" added below it
    // finds "KBS2".
    typeText(m->searchBox(), QStringLiteral("kb s"));
    EXPECT_EQ(listed(m.get(), "mc_mecd"), QStringList({"10001"}));
    Db::exec(QStringLiteral("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('10002', 'KBS2', 'B0001')"));
    typeText(m->searchBox(), QStringLiteral("2"));
    EXPECT_EQ(listed(m.get(), "mc_mecd"), QStringList({"10002"}));
}

TEST_F(LookupNamesTest, TheListFollowsTypingAfterAPause)
{
    auto p = openLookup<TSRclcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("A"));
    // Taken with findChild and not through p->grid(), which the other tests read right after
    // typing and find already searched. Here the waiting search must be left to its timer.
    TGridView *g = p->findChild<TGridView *>();
    ASSERT_NE(g, nullptr);
    typeText(p->searchBox(), QStringLiteral("한빛"));
    EXPECT_EQ(g->recordCount(), 0) << "no search between two keys";
    QElapsedTimer waited;
    waited.start();
    // The macro keeps the event loop running while it waits, without which the timer of the pause
    // could not fire.
    QTRY_VERIFY_WITH_TIMEOUT(g->recordCount() > 0, 2000);
    // The pause began with the last key, shortly before the clock was started, so the full pause
    // cannot be demanded; half of it still tells a delayed search from an immediate one.
    EXPECT_GE(waited.elapsed(), kLookupTypingPause / 2);
    EXPECT_EQ(listed(p.get(), "ad_clcd"), clientScan(QStringLiteral(" AND ad_clcd STARTING WITH 'A'"), QStringLiteral("한빛")));
}

} // namespace
