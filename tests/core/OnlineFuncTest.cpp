/*
 * Checks the TOnline lookups for code lists, accounts, products and project closing against a
 * small set of rows written before each database test. Some lookups return their answer, while the
 * payment labels are left in the numbered CodeRet slots of the global PublicVar, where a caller
 * must read them before the next call overwrites them. Many rows are deliberately awkward, with
 * duplicates, empty names and codes without a label, so changing one can alter what several tests
 * prove.
 */
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "tests/core/FuncTestRows.h"
#include "tests/support/TestSupport.h"

using FuncTestRows::put;

namespace {

class OnlineTest : public DbTest
{
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so it has to be called explicitly, and before any
        // row is written.
        DbTest::SetUp();
        // Code 2 goes in before code 1, so the sorted list expected later cannot come from
        // insertion order.
        put("me501t", {{"in_kubn", "4"}, {"in_code", "2"}, {"in_cdnm", "후발행"}});
        put("me501t", {{"in_kubn", "4"}, {"in_code", "1"}, {"in_cdnm", "선 발행"}});
        put("me501t", {{"in_kubn", "1"}, {"in_code", "10"}, {"in_cdnm", "배너"}});
        // The same kind and code are stored twice on purpose; the existence test must refuse a
        // code that is not unique.
        put("me501t", {{"in_kubn", "1"}, {"in_code", "20"}, {"in_cdnm", "중복"}});
        put("me501t", {{"in_kubn", "1"}, {"in_code", "20"}, {"in_cdnm", "중복"}});
        put("me505t", {{"in_kubn", "1"}, {"in_code", "12"}, {"in_cdnm", "서 울"}});
        put("me505t", {{"in_kubn", "2"}, {"in_code", "99"}, {"in_cdnm", "기타"}});
        put("me502t", {{"in_mscd", "M0001"}, {"in_gjcd", "ACC1"}, {"in_clnm", "광고주1"}, {"in_jigb", "3"}, {"in_chng", "2"},
                       {"in_blku", "1"}});
        // The awkward account: no name, a payment method without a label, and issue code 7, which
        // has no row of kind 4 in me501t.
        put("me502t", {{"in_mscd", "M0001"}, {"in_gjcd", "ACC2"}, {"in_clnm", ""}, {"in_jigb", "9"}, {"in_chng", "1"},
                       {"in_blku", "7"}});
        put("me503t", {{"in_mecd", "60001"}, {"in_sbcd", "P1"}, {"in_sbnm", "검색광고"}});
        put("me503t", {{"in_mecd", "60001"}, {"in_sbcd", "P2"}, {"in_sbnm", ""}});
        // An empty in_magm means the project is open, a date that it is closed; in_jsdt plays the
        // same part in me651t.
        put("me510t", {{"in_prno", "202405001"}, {"in_magm", ""}});
        put("me510t", {{"in_prno", "202405002"}, {"in_magm", "2024-05-31"}});
        put("me651t", {{"in_yymm", "202405"}, {"in_ilno", "0001"}, {"in_jsdt", ""}});
        put("me651t", {{"in_yymm", "202405"}, {"in_ilno", "0002"}, {"in_jsdt", "2024-06-01"}});
    }
};

TEST_F(OnlineTest, CodeListsDropBlanksFromNames)
{
    // Entries are joined by a carriage return with none at the end, and "선 발행" loses its inner
    // blank.
    EXPECT_EQ(TOnline::Get_ON_kubn_Result("4"), QStringLiteral("1.선발행\r2.후발행"));
    EXPECT_EQ(TOnline::Get_ON_kubn_Result("9"), QString());
    EXPECT_EQ(TOnline::Get_ON_ygyk_Result("1"), QStringLiteral("12.서울"));
    EXPECT_EQ(TOnline::Get_ON_ygyk_Value("12.서울"), QStringLiteral("12"));
    // The code is the text before the first dot; text without a dot gives an empty code.
    EXPECT_EQ(TOnline::Get_ON_ygyk_Value("1.a.b"), QStringLiteral("1"));
    EXPECT_EQ(TOnline::Get_ON_ygyk_Value("서울"), QString());
}

TEST_F(OnlineTest, ExistenceTests)
{
    EXPECT_TRUE(TOnline::Get_KubnCode_stat("1", "10"));
    EXPECT_FALSE(TOnline::Get_KubnCode_stat("1", "20")); // held twice
    EXPECT_FALSE(TOnline::Get_KubnCode_stat("4", "10"));
    // Firebird ignores trailing blanks when it compares text, so the query alone could accept "10
    // ".
    EXPECT_FALSE(TOnline::Get_KubnCode_stat("1", "10 ")); // the code read back must be the one typed
    EXPECT_TRUE(TOnline::Get_ON_ygyk_Exist("12"));
    EXPECT_FALSE(TOnline::Get_ON_ygyk_Exist("99")); // kind 2, not an area
    EXPECT_TRUE(TOnline::Get_ON_gjcd_Exist("M0001", "ACC1"));
    EXPECT_FALSE(TOnline::Get_ON_gjcd_Exist("M0002", "ACC1"));
    EXPECT_TRUE(TOnline::Get_ON_sbcd_Exist("60001", "P1"));
    EXPECT_FALSE(TOnline::Get_ON_sbcd_Exist("60001", "P2")); // empty name
    EXPECT_FALSE(TOnline::Get_ON_sbcd_Exist("60001", "P9"));
    EXPECT_EQ(TOnline::Get_ON_mesbnm("60001", "P1"), QStringLiteral("검색광고"));
    EXPECT_EQ(TOnline::Get_ON_mesbnm("60001", "P9"), QString());
}

TEST_F(OnlineTest, AccountName)
{
    EXPECT_EQ(TOnline::Get_ON_gjnm("M0001", "ACC1"), QStringLiteral("광고주1"));
    EXPECT_EQ(TOnline::Get_ON_gjnm("M0001", "ACC2"), QStringLiteral("계정명 없음"));
    // An unknown account gives the same text as one without a name, so this result cannot be used
    // to test whether an account exists.
    EXPECT_EQ(TOnline::Get_ON_gjnm("M0001", "ACC9"), QStringLiteral("계정명 없음"));
}

TEST_F(OnlineTest, PaymentLabels)
{
    // A marker in the slot after the three results, to show that the calls leave it alone.
    PublicVar().CodeRet[4] = QStringLiteral("keep");
    TOnline::Get_KLGU_BLKU_Result("M0001", "ACC1");
    EXPECT_EQ(PublicVar().CodeRet[1], QStringLiteral("3.후불(당사)"));
    EXPECT_EQ(PublicVar().CodeRet[2], QStringLiteral("2.비충전"));
    EXPECT_EQ(PublicVar().CodeRet[3], QStringLiteral("1.선 발행")); // the name as stored
    TOnline::Get_KLGU_BLKU_Result("M0001", "ACC2"); // unknown method, issue code without a name
    EXPECT_EQ(PublicVar().CodeRet[1], QString());
    EXPECT_EQ(PublicVar().CodeRet[2], QStringLiteral("1.충전"));
    EXPECT_EQ(PublicVar().CodeRet[3], QString());
    // Fills the slots again first, so that finding them empty after the unknown ACC9 proves they
    // were cleared.
    TOnline::Get_KLGU_BLKU_Result("M0001", "ACC1");
    TOnline::Get_KLGU_BLKU_Result("M0001", "ACC9");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(PublicVar().CodeRet[i], QString()) << i;
    EXPECT_EQ(PublicVar().CodeRet[4], QStringLiteral("keep"));
}

TEST_F(OnlineTest, ProjectsAndTheirClosing)
{
    EXPECT_TRUE(TOnline::Get_prno_stat("202405001"));
    EXPECT_FALSE(TOnline::Get_prno_stat("202405009"));
    // One digit short and, below, one digit too many: neither a prefix nor an extension of
    // 202405001 counts as that project.
    EXPECT_FALSE(TOnline::Get_prno_stat("20240500"));
    EXPECT_FALSE(TOnline::Get_prno_stat("2024050010"));
    EXPECT_TRUE(TOnline::Get_prno_Magm_stat("202405001"));  // open
    EXPECT_FALSE(TOnline::Get_prno_Magm_stat("202405002")); // closed
    EXPECT_TRUE(TOnline::Get_prno_Magm_stat("202405009"));  // unknown: open

    EXPECT_TRUE(TOnline::Get_B_prno_stat("202405", "0001"));
    EXPECT_FALSE(TOnline::Get_B_prno_stat("202405", "0009"));
    // The sense is reversed from Get_prno_Magm_stat: here true means closed, there true means
    // open. In both, an unknown project gives the answer of an open one.
    EXPECT_FALSE(TOnline::Get_B_prno_Magm_stat("202405", "0001")); // open
    EXPECT_TRUE(TOnline::Get_B_prno_Magm_stat("202405", "0002"));  // closed
    EXPECT_FALSE(TOnline::Get_B_prno_Magm_stat("202405", "0009")); // unknown: does not block
}

TEST(OnlineSlots, SetRetInfoEmptiesAllFifteen)
{
    // Slots count from 1 to 15, and all are filled first so that leftover emptiness cannot pass
    // the test.
    for (int i = 1; i <= 15; ++i)
        PublicVar().RetInfo[i] = QStringLiteral("x");
    TOnline::SET_RET_info();
    for (int i = 1; i <= 15; ++i)
        EXPECT_TRUE(PublicVar().RetInfo[i].isEmpty()) << i;
}

} // namespace
