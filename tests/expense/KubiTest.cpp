// Voucher serials and line numbers read inside the writing transaction.

#include "tests/expense/ExpenseFixture.h"

#include "expense/Kubi.h"

using namespace ExpenseFixture;

namespace {

// Gives these tests the expense database set-up under a name of their own; the parametrised
// fixture below builds on it too.
class KubiTest : public ExpenseDbTest
{
};

struct SerialCase {
    const char *name;
    std::vector<Line> lines; // stored before
    QString expectSerial;    // next serial of 202505 / 100001
    QString expectLine;      // next line of voucher "001"
};

// GoogleTest finds this by argument type, so it must stay in the namespace of SerialCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const SerialCase &c, std::ostream *os) { *os << c.name; }

// Builds a voucher line whose defaults match the month and proposer that NextNumbers asks for, so
// a case spells out only what differs.
Line at(const QString &ilno, const QString &lino = QStringLiteral("001"), const QString &kubn = QStringLiteral("K"),
        const QString &sabn = QStringLiteral("100001"), const QString &yymm = QStringLiteral("202505"))
{
    Line l;
    l.ilno = ilno;
    l.lino = lino;
    l.kubn = kubn;
    l.sabn = sabn;
    l.yymm = yymm;
    return l;
}

class KubiSerials : public KubiTest, public ::testing::WithParamInterface<SerialCase>
{
};

TEST_P(KubiSerials, NextNumbers)
{
    // The lines are stored before the writing transaction opens, so it starts from them as
    // existing data.
    for (const Line &l : GetParam().lines)
        voucher(l);
    TWriteTx tx;
    EXPECT_EQ(TKubi::Get_KBilno_Creat(tx, QStringLiteral("202505"), QStringLiteral("100001")), GetParam().expectSerial);
    EXPECT_EQ(TKubi::Get_KBlino_Creat(tx, QStringLiteral("202505"), QStringLiteral("100001"), QStringLiteral("001")),
              GetParam().expectLine);
}

// The next number is the highest one plus one: 001 and 003 give 004, not the free 002. The highest
// goes by number, since as text \"999\" sorts above \"1000\" and would give 1000 a second time.
// Three digits are a minimum width, so 999 leads to 1000. Line numbers count within voucher 001
// alone, hence 001 where only 999 and 1000 are stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, KubiSerials,
    ::testing::Values(SerialCase{"FirstVoucherAndLine", {}, "001", "001"},
                      SerialCase{"OtherMonthAndProposerDoNotCount", {at("005", "001", "K", "100002"), at("007", "001", "K", "100001", "202504")}, "001", "001"},
                      SerialCase{"GapsAreNotReused", {at("001"), at("003")}, "004", "002"},
                      SerialCase{"AfterNineHundredNinetyNine", {at("999"), at("001", "999")}, "1000", "1000"},
                      SerialCase{"ThousandCountsAsTheHighest", {at("999"), at("1000")}, "1001", "001"},
                      SerialCase{"ProgressCostAfterTwoExpenseVouchers", {at("001"), at("002")}, "003", "002"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KubiTest, ASaveSeesItsOwnNewLinesAndTheSerialFitsTheKey)
{
    TWriteTx tx;
    // The second round must see the row the first one inserted in the same, still open
    // transaction. Otherwise both would get 001 instead of 001 and 002.
    for (int i = 0; i < 2; ++i) {
        const QString ilno = TKubi::Get_KBilno_Creat(tx, QStringLiteral("202505"), QStringLiteral("100001"));
        const QString lino = TKubi::Get_KBlino_Creat(tx, QStringLiteral("202505"), QStringLiteral("100001"), ilno);
        tx.exec(QStringLiteral("INSERT INTO kb210t (kb_yymm, kb_sabn, kb_ilno, kb_lino) VALUES ('202505', '100001', :p_kb_ilno, :p_kb_lino)"),
                {{":p_kb_ilno", ilno}, {":p_kb_lino", lino}});
    }
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT LIST(kb_ilno, ',') FROM (SELECT kb_ilno FROM kb210t ORDER BY kb_ilno)")).toString(),
              QStringLiteral("001,002"));
    // "1000" is stored whole in the key columns.
    tx.exec(QStringLiteral("INSERT INTO kb210t (kb_yymm, kb_sabn, kb_ilno, kb_lino) VALUES ('202505', '100001', '1000', '1000')"));
    EXPECT_EQ(TKubi::Get_KBilno_Creat(tx, QStringLiteral("202505"), QStringLiteral("100001")), QStringLiteral("1001"));
}

TEST_F(KubiTest, TheNextSerialsOfManyMonthsAreReadAtOnceEachMonthItsOwn)
{
    // Each row tests one rule: 202504 has its own highest serial, 202505 goes past 999, 202506
    // belongs to another proposer, and 202508 holds a serial that is not a number.
    for (const Line &l : {at("003", "001", "K", "100001", "202504"), at("999"), at("1000", "002"), at("007", "001", "K", "100002", "202506"),
                          at("A01", "001", "K", "100001", "202508")})
        voucher(l);
    TWriteTx tx;
    // A month given with a trailing blank is the engine's same month; a month of another
    // proposer's vouchers only, or of none, starts at 1.
    const QStringList months = {"202504", "202505 ", "202506", "202507"};
    const QHash<QString, int> next = TKubi::nextSerials(tx, months, QStringLiteral("100001"));
    // The result is keyed by the month exactly as it was passed, trailing blank included, so a
    // caller can look up its own string.
    EXPECT_EQ(next, (QHash<QString, int>{{"202504", 4}, {"202505 ", 1001}, {"202506", 1}, {"202507", 1}}));
    // Both ways of asking must agree: the plain number padded to three digits, 4 as 004 and 1001
    // unchanged, equals the single-month serial.
    for (const QString &m : months)
        EXPECT_EQ(TKubi::Get_KBilno_Creat(tx, m, QStringLiteral("100001")), QStringLiteral("%1").arg(next.value(m), 3, 10, QLatin1Char('0')))
            << m.toStdString();
    EXPECT_TRUE(TKubi::nextSerials(tx, {}, QStringLiteral("100001")).isEmpty());
    // A serial that is no number fails the read when its month is asked, and only then.
    EXPECT_THROW(TKubi::nextSerials(tx, {"202504", "202508"}, QStringLiteral("100001")), TDbError);
}

} // namespace
