// The card look-up over the corporate card register: which cards a scope lists, the
// searches and the answer codes of the two slots.

#include "master/lookups/SRcardP.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "tests/master/LookupSupport.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QTableView>

namespace {

class CardLookupTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs(QStringLiteral("100001"));
        // Owner team 1000/1100; shared with 2000/2100; another team's; one for every team;
        // a returned card; one number issued twice.
        card("0001", "1111", "영업카드", "1000", "1100", "", "", "", "");
        card("0002", "2222", "공유카드", "3000", "3100", "2000", "2100", "", "");
        card("0003", "3333", "다른팀카드", "3000", "3100", "", "", "", "");
        card("0004", "4444", "전사카드", "3000", "3100", "", "", "*", "");
        card("0005", "5555", "반납카드", "2000", "2100", "", "", "", "2024-02-01");
        card("0006", "6666", "재발급카드", "2000", "2100", "", "", "", "2024-01-31");
        card("0007", "6666", "재발급카드", "2000", "2100", "", "", "", "");
    }
    static void card(const char *ilno, const char *cdno, const char *cdnm, const char *slbn, const char *sltm, const char *gobn,
                     const char *gotm, const char *alll, const char *bndt)
    {
        Db::exec(QStringLiteral("INSERT INTO facardt (ca_yymm, ca_ilno, ca_cdno, ca_cdnm, ca_slbn, ca_sltm, ca_gobn, ca_gotm, "
                                "ca_alll, ca_bndt, ca_wjcd) VALUES ('202401', :p_ca_ilno, :p_ca_cdno, :p_ca_cdnm, :p_ca_slbn, "
                                ":p_ca_sltm, :p_ca_gobn, :p_ca_gotm, :p_ca_alll, :p_ca_bndt, 'C0001')"),
                 {{":p_ca_ilno", QString::fromUtf8(ilno)}, {":p_ca_cdno", QString::fromUtf8(cdno)}, {":p_ca_cdnm", QString::fromUtf8(cdnm)},
                  {":p_ca_slbn", QString::fromUtf8(slbn)}, {":p_ca_sltm", QString::fromUtf8(sltm)}, {":p_ca_gobn", QString::fromUtf8(gobn)},
                  {":p_ca_gotm", QString::fromUtf8(gotm)}, {":p_ca_alll", QString::fromUtf8(alll)}, {":p_ca_bndt", QString::fromUtf8(bndt)}});
    }
    static QStringList numbers(TSRcardF *p)
    {
        QStringList r;
        for (int i = 0; i < p->grid()->recordCount(); ++i)
            r << p->grid()->value(p->grid()->recordAt(i), QStringLiteral("ca_cdno")).toString();
        return r;
    }
};

TEST_F(CardLookupTest, ScopeOfTheVoucherTeam)
{
    struct Case {
        const char *name;
        QString scope, bncd, tmcd;
        QStringList listed; // ordered by card name
    };
    const Case cases[] = {
        {"OwnerTeam", "1", "1000", "1100", {"1111", "4444"}},
        {"SharingTeam", "1", "2000", "2100", {"2222", "5555", "6666", "6666", "4444"}},
        {"AnotherTeamSeesOnlyCardsForEveryone", "1", "9000", "9100", {"4444"}},
        {"TeamCodeWithoutItsDivision", "1", "", "1100", {"4444"}},
        {"EveryRowWithScopeNine", "9", "9000", "9100", {"2222", "3333", "5555", "1111", "6666", "6666", "4444"}},
    };
    for (const Case &c : cases) {
        PublicVar().EmpRet[1] = c.bncd;
        PublicVar().EmpRet[2] = c.tmcd;
        auto p = openLookup<TSRcardF>(QStringLiteral("TLookupCallerA"), 0, c.scope);
        EXPECT_EQ(numbers(p.get()), c.listed) << c.name;
    }
}

TEST_F(CardLookupTest, SearchesAndAnswers)
{
    PublicVar().EmpRet[1] = QStringLiteral("2000");
    PublicVar().EmpRet[2] = QStringLiteral("2100");
    TLookupCallerB caller;
    auto p = openLookup<TSRcardF>(QStringLiteral("TLookupCallerB"), 1, QStringLiteral("1"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("카드조회(SRcardF)"));
    typeText(p->searchBox(), QStringLiteral("재발급"));
    EXPECT_EQ(numbers(p.get()), (QStringList{"6666", "6666"}));
    p->searchBox()->clear(); // emptying a box leaves the list
    EXPECT_EQ(numbers(p.get()).size(), 2);
    typeText(p->ac_no_srch, QStringLiteral("22"));
    EXPECT_EQ(numbers(p.get()), (QStringList{"2222"}));
    p->answer();
    ASSERT_EQ(caller.got.size(), 1u);
    EXPECT_EQ(caller.got[0].code, QStringLiteral("VCDNO2"));
    EXPECT_EQ(caller.got[0].values.value("CDNO"), QStringLiteral("2222"));
    EXPECT_EQ(caller.got[0].values.value("CDNM"), QStringLiteral("공유카드"));
    EXPECT_EQ(caller.got[0].values.value("CLCD"), QStringLiteral("C0001"));

    TLookupCallerA a;
    auto q = openLookup<TSRcardF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("9"));
    q->answer();
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0].code, QStringLiteral("VCDNO0"));

    // No row: the pop-up closes without an answer.
    PublicVar().EmpRet[1] = QStringLiteral("9000");
    typeText(q->searchBox(), QString());
    auto e = openLookup<TSRcardF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("1"));
    typeText(e->searchBox(), QStringLiteral("없는카드"));
    EXPECT_EQ(e->grid()->recordCount(), 0);
    e->answer();
    EXPECT_EQ(a.got.size(), 1u);
}

} // namespace
