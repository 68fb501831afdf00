// The tax-invoice register: serials per kind and date, the medium letters and names, the
// stamp tables, and the undo of an entry by its stamp value (trust and commission apart,
// AOR on its own table, production billing lines).

#include "core/Db.h"
#include "core/tax/TaxRegister.h"
#include "tests/support/TestSupport.h"

using namespace TaxRegister;

namespace {

// Checks the tax-invoice register against the test database. Entries go in through insertRow, and
// their serials come from nextSerial, which counts the rows already stored. invoiceStamp joins
// date and serial into the value that billing records carry, and undoEntry finds those records by
// that value, clears the stamp and deletes the register entry. The medium picks the table and the
// invoice type picks the column, so the tests plant the same stamp in neighbouring columns and
// tables to show what must stay untouched.
class TaxRegisterTest : public DbTest
{
protected:
    // Each entry is stored with letter A, whatever medium a test later undoes it under: undoEntry
    // goes by the medium passed to it, so an entry written here can be undone as CATV.
    static void entry(const QString &cgkb, const QString &date, const QString &ilno)
    {
        runWrite([&](TWriteTx &tx) {
            TRegisterRow r;
            r.cgkb = cgkb;
            r.date = date;
            r.ilno = ilno;
            r.mekb = QStringLiteral("A");
            insertRow(tx, r);
        });
    }
    // COALESCE makes a released (NULL) stamp read as an empty string, so callers compare with "".
    // Table and column names are spliced into the text because SQL cannot bind identifiers; only
    // the key is bound.
    static QString stampOf(const QString &table, const QString &col, const QString &keyCol, const QString &key)
    {
        return Db::scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM %2 WHERE %3 = :p_key").arg(col, table, keyCol),
                          {{":p_key", key}})
            .toString();
    }
    static int entries() { return Db::scalar("SELECT COUNT(*) FROM metaxt").toInt(); }
};

TEST_F(TaxRegisterTest, SerialCountsPerKindAndIssueDate)
{
    EXPECT_EQ(nextSerial("M", "2024-03-31"), "0001");
    entry("M", "2024-03-31", "0001");
    EXPECT_EQ(nextSerial("M", "2024-03-31"), "0002");
    entry("M", "2024-03-31", "0002");
    // A new date starts again at 0001, and so does another kind on the same date.
    EXPECT_EQ(nextSerial("M", "2024-04-01"), "0001");
    EXPECT_EQ(nextSerial("T", "2024-03-31"), "0001");
    // The overload taking the transaction continues the same count. Drawing a serial stores
    // nothing, so 0003 is not used up and the register still holds two rows at the end.
    bool inside = runWrite([](TWriteTx &tx) { EXPECT_EQ(nextSerial(tx, "M", "2024-03-31"), "0003"); });
    EXPECT_TRUE(inside);
    // The key is unique: a second entry under a drawn serial fails and leaves nothing.
    QString error;
    EXPECT_FALSE(runWrite(
        [](TWriteTx &tx) {
            // The letter differs from the stored row's (B against A), yet the insert must still
            // fail: the letter does not make an entry distinct.
            TRegisterRow r;
            r.date = "2024-03-31";
            r.ilno = "0002";
            r.mekb = "B";
            insertRow(tx, r);
        },
        false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(entries(), 2);
}

TEST_F(TaxRegisterTest, LettersNamesAndStampColumnsOfEveryMedium)
{
    // A null key marks a medium asked for by name only. An empty kindCol means the medium takes
    // its whole table; otherwise kindCol and kindValue narrow it, as TV and Radio split ME110T by
    // bm_mekb 1 and 2.
    struct Case {
        const char *name, *key, *table, *letter, *trust, *ordinary, *kindCol, *kindValue;
    };
    const Case cases[] = {
        {"전파", "JP", "ME110T", "A", "bm_blhn", "bm_blsu", "", ""},
        {"TV", nullptr, "ME110T", "B", "bm_blhn", "bm_blsu", "bm_mekb", "1"},
        {"Radio", nullptr, "ME110T", "C", "bm_blhn", "bm_blsu", "bm_mekb", "2"},
        {"CATV", "CA", "ME130T", "D", "ca_blhn", "ca_blsu", "", ""},
        {"인쇄", "NM", "ME120T", "E", "pm_blhn", "pm_blsu", "", ""},
        {"신문", nullptr, "ME120T", "F", "pm_blhn", "pm_blsu", "pm_ingu", "1"},
        {"잡지", nullptr, "ME120T", "G", "pm_blhn", "pm_blsu", "pm_ingu", "2"},
        {"인터넷", "IT", "ME140T", "H", "it_blhn", "it_blsu", "", ""},
        {"옥외", "OY", "ME150T", "I", "oy_blhn", "oy_blsu", "", ""},
        {"IPTV", "IP", "ME160T", "J", "ip_blhn", "ip_blsu", "", ""},
        {"디지털", "DT", "ME170T", "K", "dt_adno", "dt_sdno", "", ""},
        {"AOR", nullptr, "ME180T", "L", "bm_adno", "bm_sdno", "", ""},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        // Name and key must lead to the same table and letter; without a key the name is simply
        // asked twice.
        for (const QString &asked : {name, c.key ? QString::fromLatin1(c.key) : name}) {
            const TStampTable *t = stampTableOf(asked);
            // Must be an ASSERT, since the pointer is dereferenced right below.
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->table, c.table);
            EXPECT_EQ(t->stampCol(TInvoiceType::Trust), c.trust);
            EXPECT_EQ(t->stampCol(TInvoiceType::Ordinary), c.ordinary);
            EXPECT_EQ(t->kindCol, c.kindCol);
            EXPECT_EQ(t->kindValue, c.kindValue);
            EXPECT_EQ(mediumLetter(asked), c.letter);
        }
        EXPECT_EQ(mediumName(c.letter), name);
    }
    EXPECT_EQ(mediumName("9"), "제작");
    // An unknown or empty letter gives one blank, not an empty string. That blank is also a medium
    // undoEntry accepts.
    EXPECT_EQ(mediumName("Z"), " ");
    EXPECT_EQ(mediumName(""), " ");
    // Satellite records are CATV records of kind "2" and register under the CATV letter;
    // the letter still names CATV on the register screen.
    ASSERT_NE(stampTableOf("위성"), nullptr);
    EXPECT_EQ(stampTableOf("위성")->table, "ME130T");
    EXPECT_EQ(stampTableOf("위성")->kindValue, "2");
    EXPECT_EQ(mediumLetter("위성"), "D");
    // A medium without a letter comes back unchanged, so for production mediumLetter does not
    // reverse mediumName("9").
    EXPECT_EQ(mediumLetter("제작"), "제작");
}

TEST_F(TaxRegisterTest, UndoReleasesTheStampOfItsTypeInEveryMonthAndDeletesTheEntry)
{
    const QString s1 = invoiceStamp("2024-03-31", "0001"), s2 = invoiceStamp("2024-03-31", "0002");
    EXPECT_EQ(s1, "2024-03-31-0001");
    entry("M", "2024-03-31", "0001");
    entry("M", "2024-03-31", "0002");
    // Two months, both invoice types, and a record of another entry.
    Db::exec("INSERT INTO me130t (ca_yymm, ca_ilno, ca_blhn, ca_blsu) VALUES ('202403', '0001', :p1, :p2)",
             {{":p1", s1}, {":p2", s2}});
    // Another month and another ca_ilno under the same stamp: this row is released only if the
    // undo matches by stamp value alone.
    Db::exec("INSERT INTO me130t (ca_yymm, ca_ilno, ca_blhn) VALUES ('202402', '0007', :p1)", {{":p1", s1}});
    Db::exec("INSERT INTO me130t (ca_yymm, ca_ilno, ca_blhn) VALUES ('202403', '0002', :p2)", {{":p2", s2}});
    int released = 0;
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { released = undoEntry(tx, "2024-03-31", "0001", "위수탁", "CATV"); }));
    // The rows 0001 and 0007 held s1 in ca_blhn; row 0002 holds s2 and does not count.
    EXPECT_EQ(released, 2);
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM me130t WHERE ca_blhn IS NULL").toInt(), 2);
    EXPECT_EQ(Db::scalar("SELECT ca_blsu FROM me130t WHERE ca_ilno = '0001'").toString(), s2);
    EXPECT_EQ(Db::scalar("SELECT ca_blhn FROM me130t WHERE ca_ilno = '0002'").toString(), s2);
    EXPECT_EQ(entries(), 1);

    // The commission entry leaves the trust stamps alone.
    Db::exec("UPDATE me130t SET ca_blhn = :p WHERE ca_ilno = '0001'", {{":p", s1}});
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { undoEntry(tx, "2024-03-31", "0002", "일반", "CATV"); }));
    EXPECT_EQ(Db::scalar("SELECT ca_blhn FROM me130t WHERE ca_ilno = '0001'").toString(), s1);
    // A released stamp becomes NULL, not an empty string.
    EXPECT_TRUE(Db::scalar("SELECT ca_blsu FROM me130t WHERE ca_ilno = '0001'").isNull());
    EXPECT_EQ(entries(), 0);
}

TEST_F(TaxRegisterTest, UndoOfAorAndProductionEntries)
{
    const QString s = invoiceStamp("2024-05-31", "0001");
    entry("M", "2024-05-31", "0001");
    entry("T", "2024-05-31", "0001");
    // Both columns hold the same stamp, so only the invoice type can decide which one is cleared.
    Db::exec("INSERT INTO me180t (bm_yymm, bm_ilno, bm_adno, bm_sdno) VALUES ('202405', '0001', :p, :p2)",
             {{":p", s}, {":p2", s}});
    Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_blsu) VALUES ('202405', '0001', :p)", {{":p", s}});
    // Two billing lines with different cg_ilno share one stamp, so undoing the production entry
    // releases 2. Production is undone with an empty invoice type.
    for (const char *ilno : {"0001", "0002"})
        Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_blhn) VALUES ('T202405001', '0', :p_i, :p)",
                 {{":p_i", QString::fromLatin1(ilno)}, {":p", s}});
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { EXPECT_EQ(undoEntry(tx, "2024-05-31", "0001", "일반", "AOR"), 1); }));
    EXPECT_EQ(stampOf("me180t", "bm_sdno", "bm_ilno", "0001"), "");
    EXPECT_EQ(stampOf("me180t", "bm_adno", "bm_ilno", "0001"), s);
    EXPECT_EQ(stampOf("me110t", "bm_blsu", "bm_ilno", "0001"), s); // broadcast is another table
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { EXPECT_EQ(undoEntry(tx, "2024-05-31", "0001", "", "제작"), 2); }));
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM tr121t WHERE cg_blhn IS NOT NULL").toInt(), 0);
    EXPECT_EQ(entries(), 0);

    // An entry whose letter names no table shows a blank medium: it is released wherever its
    // stamp of that type stands, and only then deleted.
    const QString s2 = invoiceStamp("2024-05-31", "0002");
    entry("M", "2024-05-31", "0002");
    // entry() always writes A, so the unknown letter has to be set afterwards.
    Db::exec("UPDATE metaxt SET tx_mekb = 'Z' WHERE tx_ilno = '0002'");
    Db::exec("INSERT INTO me130t (ca_yymm, ca_ilno, ca_blhn, ca_blsu) VALUES ('202405', '0009', :p, :p)", {{":p", s2}});
    Db::exec("INSERT INTO me170t (dt_yymm, dt_ilno, dt_adno) VALUES ('202405', '0009', :p)", {{":p", s2}});
    EXPECT_EQ(mediumName("Z"), " ");
    // The 2 is one ca_blhn in me130t plus one dt_adno in me170t.
    ASSERT_TRUE(runWrite([&](TWriteTx &tx) { EXPECT_EQ(undoEntry(tx, "2024-05-31", "0002", "위수탁", " "), 2); }));
    EXPECT_EQ(stampOf("me130t", "ca_blhn", "ca_ilno", "0009"), "");
    EXPECT_EQ(stampOf("me130t", "ca_blsu", "ca_ilno", "0009"), s2) << "the other type's stamp stays";
    EXPECT_EQ(stampOf("me170t", "dt_adno", "dt_ilno", "0009"), "");
    EXPECT_EQ(entries(), 0);

    // An unknown medium or type undoes nothing.
    TestMessages::clear();
    // A blank medium searches the tables, but an unrecognised name is refused, and runWrite
    // returns false, so a refusal differs from an undo that released nothing.
    EXPECT_FALSE(runWrite([&](TWriteTx &tx) { undoEntry(tx, "2024-05-31", "0001", "위수탁", "기타매체"); }));
    EXPECT_FALSE(runWrite([&](TWriteTx &tx) { undoEntry(tx, "2024-05-31", "0001", "기타", "TV"); }));
}

} // namespace
