/*
 * Checks the lookup helpers of TPublicFUNC against a small organisation, a few clients and three
 * corporate cards written to the test database. Most helpers hand back their answer in the 1-based
 * arrays of PublicVar() rather than as a return value, so the tests fill these slots with "stale",
 * call a helper and compare whole slot lists; this shows both what was written and what was
 * cleared or left alone. A search with several matches calls a replaceable pop-up function, which
 * the tests swap for a recording lambda. Clients and cards build on the fixture of the
 * organisation, so their rows come on top of its rows.
 */
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "tests/core/FuncTestRows.h"
#include "tests/support/TestSupport.h"

using FuncTestRows::put;

namespace {

// Organisation: division D1 (head E01) with team T1 (head E02) and team T2 (stopped),
// division D2 (stopped); staff E01..E05, E05 has left.
class LookupTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the rows below are written through the
        // database it prepares.
        DbTest::SetUp();
        TestMessages::install();
        TPublicFUNC::resetNamePopup();
        // D1 carries an empty pe_stat and T1 below has none at all; both count as active, while
        // "*" marks a stopped division or team.
        put("pe200t", {{"pe_bncd", "D1"}, {"pe_bnnm", "영업본부"}, {"pe_bnjg", "E01"}, {"pe_stat", ""}});
        put("pe200t", {{"pe_bncd", "D2"}, {"pe_bnnm", "폐지본부"}, {"pe_bnjg", "E03"}, {"pe_stat", "*"}});
        put("pe201t", {{"pe_bncd", "D1"}, {"pe_tmcd", "T1"}, {"pe_tmnm", "영업1팀"}, {"pe_tmjg", "E02"}});
        put("pe201t", {{"pe_bncd", "D1"}, {"pe_tmcd", "T2"}, {"pe_tmnm", "영업2팀"}, {"pe_tmjg", "E03"}, {"pe_stat", "*"}});
        staff("E01", "김본부", "D1", "");
        staff("E02", "이팀장", "D1", "T1");
        staff("E03", "박사원", "D1", "T1");
        staff("E04", "박대리", "D1", "TX"); // team that does not exist
        staff("E05", "최퇴사", "D1", "T1", "2023-12-31");
        // The leaving date is two blanks rather than empty, to show that blanks do not make
        // someone a leaver.
        put("pe101t", {{"pe_sabn", "E06"}, {"pe_name", "Kim Blank"}, {"pe_bncd", "D1"}, {"pe_tmcd", "T1"}, {"pe_endt", "  "}});
    }
    void TearDown() override
    {
        // The tests install lambdas that hold references to their own local variables. The pop-up
        // function outlives a test, so it is reset here before a later call could reach variables
        // that are gone.
        TPublicFUNC::resetNamePopup();
        DbTest::TearDown();
    }
    static void staff(const char *sabn, const char *name, const char *bncd, const char *tmcd, const char *endt = nullptr)
    {
        FuncTestRows::Row row{{"pe_sabn", sabn}, {"pe_name", name}, {"pe_bncd", bncd}, {"pe_tmcd", tmcd}};
        // Without a date the column is left out of the row altogether, so it keeps whatever the
        // insert gives it by default; this differs from writing an empty text.
        if (endt)
            row.push_back({"pe_endt", endt});
        put("pe101t", row);
    }
    // Marks each slot that the lists below read. After a call, "stale" means the helper did not
    // touch the slot and an empty text means it cleared it, two results that would look the same
    // without this step.
    static void fillStale()
    {
        TPublicVar &v = PublicVar();
        for (int i = 1; i <= 6; ++i)
            v.EmpRet[i] = v.TeamRet[i] = v.CodeRet[i] = QStringLiteral("stale");
        for (int i = 1; i <= 4; ++i)
            v.DivRet[i] = QStringLiteral("stale");
        for (int i = 1; i <= 15; ++i)
            v.RetInfo[i] = QStringLiteral("stale");
    }
    static QStringList emp() { return slotList(PublicVar().EmpRet, 6); }
    static QStringList team() { return slotList(PublicVar().TeamRet, 6); }
    static QStringList div() { return slotList(PublicVar().DivRet, 4); }
    static QStringList code() { return slotList(PublicVar().CodeRet, 6); }
    static QStringList info() { return slotList(PublicVar().RetInfo, 15); }
    // The array is taken by reference so that its size is deduced and it does not decay to a
    // pointer. Slot 0 is skipped, and last must stay below N.
    template <size_t N>
    static QStringList slotList(const QString (&values)[N], int last)
    {
        QStringList l;
        for (int i = 1; i <= last; ++i)
            l << values[i];
        return l;
    }
    static QStringList list(std::initializer_list<const char *> items)
    {
        QStringList l;
        for (const char *i : items)
            l << QString::fromUtf8(i);
        return l;
    }
};

// What the pop-up function was given last. calls tells "not called" from "called with empty
// values", and opt starts at -1, which no test passes.
struct Popup {
    QString popupClass, form, text;
    int opt = -1;
    int calls = 0;
};

// The typed text may stand anywhere in the name: "팀장" finds "이팀장". With a single match the slots
// hold number, name, division, team, an empty fifth slot and the team name, and no pop-up is
// opened.
TEST_F(LookupTest, NameSearchWithOneMatchFillsSlotsWithoutPopup)
{
    Popup seen;
    TPublicFUNC::setNamePopup([&](const QString &, const QString &, int, const QStringList &) { ++seen.calls; });
    fillStale();
    TPublicFUNC::Get_sanm(QStringLiteral("팀장"), QStringLiteral("TTr120F"), 3);
    EXPECT_EQ(PublicVar().SanmCount, 1);
    EXPECT_EQ(emp(), list({"E02", "이팀장", "D1", "T1", "", "영업1팀"}));
    EXPECT_EQ(seen.calls, 0);
}

// E04 points to team TX, which has no row, so the sixth slot falls back to the name of division
// D1. The team code itself is still handed back as stored.
TEST_F(LookupTest, NameSearchTakesDivisionNameWhenTeamIsMissingAndIgnoresCase)
{
    TPublicFUNC::Get_sanm(QStringLiteral("대리"), QStringLiteral("TTr120F"), 0);
    EXPECT_EQ(emp(), list({"E04", "박대리", "D1", "TX", "", "영업본부"}));
    TPublicFUNC::Get_sanm(QStringLiteral("kim b"), QStringLiteral("TTr120F"), 0); // blank leaving date = employed
    EXPECT_EQ(PublicVar().EmpRet[1], QStringLiteral("E06"));
}

TEST_F(LookupTest, NameSearchWithoutMatchClearsSlots)
{
    fillStale();
    TPublicFUNC::Get_sanm(QStringLiteral("최퇴사"), QStringLiteral("TTr120F"), 0); // leavers are never offered
    // The count is 1 although nothing was found. A caller therefore cannot tell a hit from a miss
    // by SanmCount and has to look at the slots.
    EXPECT_EQ(PublicVar().SanmCount, 1);
    EXPECT_EQ(emp(), QStringList(6, QString()));
    // "%" would match everyone if it reached the LIKE pattern unescaped; here it must match
    // nobody.
    TPublicFUNC::Get_sanm(QStringLiteral("%"), QStringLiteral("TTr120F"), 0); // typed text is no pattern
    EXPECT_EQ(PublicVar().EmpRet[1], QString());
}

TEST_F(LookupTest, NameSearchWithSeveralMatchesOpensPopupThroughSeam)
{
    Popup seen;
    // The right-hand side is built in full before it is assigned, so seen.calls + 1 still reads
    // the old count.
    TPublicFUNC::setNamePopup([&](const QString &cls, const QString &form, int opt, const QStringList &texts) {
        seen = {cls, form, texts.value(0), opt, seen.calls + 1};
    });
    fillStale();
    TPublicFUNC::Get_sanm(QStringLiteral("박"), QStringLiteral("TTr120F"), 2);
    // 박사원 and 박대리 both contain the text, hence two matches.
    EXPECT_EQ(PublicVar().SanmCount, 2);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.popupClass, QStringLiteral("TSRnameF"));
    EXPECT_EQ(seen.form, QStringLiteral("TTr120F"));
    EXPECT_EQ(seen.opt, 2);
    EXPECT_EQ(seen.text, QStringLiteral("박"));
    // With several matches the slots are emptied, so a caller whose user picks nothing does not go
    // on with an earlier answer.
    EXPECT_EQ(emp(), QStringList(6, QString()));
}

TEST_F(LookupTest, DefaultSeamOnlyReportsSeveralMatches)
{
    // No pop-up function is set here, so the one left by resetNamePopup runs. The count must still
    // be right and no message may appear.
    TPublicFUNC::Get_sanm(QStringLiteral("박"), QStringLiteral("TTr120F"), 2);
    EXPECT_EQ(PublicVar().SanmCount, 2);
    EXPECT_TRUE(TestMessages::all().empty());
}

// Candidates come from the staff and from the head entries of teams and divisions, and identical
// ones count once. A division head appears with the division code in the team slot, which sets
// that entry apart from the same person's staff entry.
TEST_F(LookupTest, HeadSearchOffersDivisionHeadInTheRoleOfTheDivision)
{
    Popup seen;
    TPublicFUNC::setNamePopup([&](const QString &cls, const QString &, int, const QStringList &) { seen = {cls, {}, {}, 0, seen.calls + 1}; });
    // E01 is division head of D1 and staff of D1 with no team: two candidates.
    TPublicFUNC::Get_KBsanm(QStringLiteral("김본부"), QStringLiteral("TAE370F"), 1);
    EXPECT_EQ(PublicVar().SanmCount, 2);
    EXPECT_EQ(seen.popupClass, QStringLiteral("TSRALnameF"));

    // E02 heads T1 and is staff of T1: one candidate.
    TPublicFUNC::Get_KBsanm(QStringLiteral("이팀장"), QStringLiteral("TAE370F"), 1);
    // Both sources give D1 and T1 for E02, so the two entries fall together and the slots are
    // filled at once.
    EXPECT_EQ(PublicVar().SanmCount, 1);
    EXPECT_EQ(emp(), list({"E02", "이팀장", "D1", "T1", "", "영업1팀"}));

    // Only the division-head role is left once the head has left the staff.
    Db::exec(QStringLiteral("UPDATE pe101t SET pe_endt = '2024-01-01' WHERE pe_sabn = 'E01'"));
    TPublicFUNC::Get_KBsanm(QStringLiteral("김본부"), QStringLiteral("TAE370F"), 1);
    EXPECT_EQ(PublicVar().SanmCount, 1);
    // Slots 3 and 4 both hold D1 and the name is that of the division: the head entry stays valid
    // although the staff entry is gone.
    EXPECT_EQ(emp(), list({"E01", "김본부", "D1", "D1", "", "영업본부"}));
}

// The order differs from Get_sanm: name first, then number, division code, team code, division
// name and team name. Code that swaps one helper for the other has to swap slots 1 and 2 as well.
TEST_F(LookupTest, EmployeeAttributesPutNameFirst)
{
    fillStale();
    TPublicFUNC::Get_sabn_aenm(QStringLiteral("E05")); // leavers included
    EXPECT_EQ(emp(), list({"최퇴사", "E05", "D1", "T1", "영업본부", "영업1팀"}));
    fillStale();
    TPublicFUNC::Get_sabn_aenm(QStringLiteral("E99"));
    EXPECT_EQ(emp(), QStringList(6, QString()));
}

// Slots hold team name, team code, division code, division name, and the number and name of the
// head. An empty division code leaves the division out of the search, and the division slots are
// then filled from the team's row.
TEST_F(LookupTest, TeamAttributes)
{
    fillStale();
    TPublicFUNC::Get_tmcd_tmnm(QStringLiteral("D1"), QStringLiteral("T1"));
    EXPECT_EQ(team(), list({"영업1팀", "T1", "D1", "영업본부", "E02", "이팀장"}));
    fillStale();
    TPublicFUNC::Get_tmcd_tmnm(QString(), QStringLiteral("T1")); // by team code alone
    EXPECT_EQ(team(), list({"영업1팀", "T1", "D1", "영업본부", "E02", "이팀장"}));
    fillStale();
    TPublicFUNC::Get_tmcd_tmnm(QStringLiteral("D1"), QStringLiteral("T2")); // stopped team
    EXPECT_EQ(team(), QStringList(6, QString()));
}

// Slots hold division name, code, and the number and name of the head. A stopped division and an
// empty code both clear all four, so an earlier answer cannot be taken for the new one.
TEST_F(LookupTest, DivisionAttributes)
{
    fillStale();
    TPublicFUNC::Get_bncd_bnnm(QStringLiteral("D1"));
    EXPECT_EQ(div(), list({"영업본부", "D1", "E01", "김본부"}));
    fillStale();
    TPublicFUNC::Get_bncd_bnnm(QStringLiteral("D2")); // stopped
    EXPECT_EQ(div(), QStringList(4, QString()));
    fillStale();
    TPublicFUNC::Get_bncd_bnnm(QString());
    EXPECT_EQ(div(), QStringList(4, QString()));
}

// The three tests differ in what they let through: Get_sabn_stat accepts leavers, Get_tmcd_stat
// refuses stopped units, and Get_TmBn_Jang ignores the status.
TEST_F(LookupTest, ExistenceAndRoleTests)
{
    EXPECT_TRUE(TPublicFUNC::Get_sabn_stat(QStringLiteral("E05")));
    EXPECT_FALSE(TPublicFUNC::Get_sabn_stat(QStringLiteral("E99")));

    struct Case { const char *bncd, *tmcd; bool found; };
    // An empty team code asks for the division, an empty division code asks for the team alone,
    // and two empty codes are never found. D9 with T1 shows that both codes must fit when both are
    // given.
    for (const Case &c : {Case{"D1", "", true}, Case{"D2", "", false}, Case{"D1", "T1", true}, Case{"D1", "T2", false},
                          Case{"", "T1", true}, Case{"", "T9", false}, Case{"", "", false}, Case{"D9", "T1", false}})
        EXPECT_EQ(TPublicFUNC::Get_tmcd_stat(QString::fromLatin1(c.bncd), QString::fromLatin1(c.tmcd)), c.found)
            << c.bncd << "/" << c.tmcd;

    EXPECT_TRUE(TPublicFUNC::Get_TmBn_Jang("D1", "T1", "E02", "Tm"));
    EXPECT_TRUE(TPublicFUNC::Get_TmBn_Jang("D1", "T2", "E03", "Tm")); // status not tested
    EXPECT_FALSE(TPublicFUNC::Get_TmBn_Jang("D1", "T1", "E03", "Tm"));
    EXPECT_TRUE(TPublicFUNC::Get_TmBn_Jang("D1", "", "E01", "Bn"));
    // E02 heads the team, but "Bn" compares with the head of the division, who is E01.
    EXPECT_FALSE(TPublicFUNC::Get_TmBn_Jang("D1", "T1", "E02", "Bn"));
    // The role word is case-sensitive; "tm" fits neither role and gives false even for the real
    // head.
    EXPECT_FALSE(TPublicFUNC::Get_TmBn_Jang("D1", "T1", "E02", "tm"));
}

// Each name comes from a table of its own, and an unknown code gives an empty text rather than a
// message.
TEST_F(LookupTest, PersonnelCodeNames)
{
    put("pe301t", {{"pe_jccd", "01"}, {"pe_jcnm", "영업"}});
    put("pe302t", {{"pe_jicw", "02"}, {"pe_jinm", "과장"}});
    put("pe303t", {{"pe_jicg", "03"}, {"pe_jigm", "3급"}});
    EXPECT_EQ(TPublicFUNC::Get_jccd("01"), QStringLiteral("영업"));
    EXPECT_EQ(TPublicFUNC::Get_jicw("02"), QStringLiteral("과장"));
    EXPECT_EQ(TPublicFUNC::Get_jicg("03"), QStringLiteral("3급"));
    EXPECT_EQ(TPublicFUNC::Get_jccd("99"), QString());
    EXPECT_EQ(TPublicFUNC::Get_jicw("99"), QString());
    EXPECT_EQ(TPublicFUNC::Get_jicg("99"), QString());
}

// ---- clients

class ClientLookupTest : public LookupTest
{
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // C0001 has each field set so that the order of the slots can be checked. The others each
        // lack something: C0002 is closed and has its business number without dashes, C0003 has
        // ad_naku set, and C0004 has neither a tax class nor a number.
        put("client", {{"ad_clcd", "C0001"}, {"ad_clnm", "한빛광고"}, {"ad_saup", "123-45-67891"}, {"ad_name", "홍대표"},
                       {"ad_juso1", "서울시"}, {"ad_juso2", "중구 1"}, {"ad_upte", "서비스"}, {"ad_jong", "광고"},
                       {"ad_bknm", "국민"}, {"ad_bkno", "111-222"}, {"ad_bklm", "한빛"}, {"ad_sgnm", "담당"},
                       {"ad_mail", "a@b.kr"}, {"ad_sgpo", "02-1"}, {"ad_segm", "일반"}});
        put("client", {{"ad_clcd", "C0002"}, {"ad_clnm", "닫힌회사"}, {"ad_stat", "*"}, {"ad_saup", "1234567891"},
                       {"ad_segm", "면세"}});
        put("client", {{"ad_clcd", "C0003"}, {"ad_clnm", "해외"}, {"ad_naku", "1"}, {"ad_segm", "영세"}});
        put("client", {{"ad_clcd", "C0004"}, {"ad_clnm", "빈구분"}});
    }
};

// Get_clnm treats a closed client like an unknown one and returns a sentence, not an empty text,
// so its result must not be tested for emptiness. Get_clcd_stat and Get_clcd_clnm still find the
// closed client.
TEST_F(ClientLookupTest, ClosedClientHasNoNameButExists)
{
    EXPECT_EQ(TPublicFUNC::Get_clnm("C0001"), QStringLiteral("한빛광고"));
    EXPECT_EQ(TPublicFUNC::Get_clnm("C0002"), QStringLiteral("해당코드값이 없습니다"));
    EXPECT_EQ(TPublicFUNC::Get_clnm("C9999"), QStringLiteral("해당코드값이 없습니다"));
    EXPECT_TRUE(TPublicFUNC::Get_clcd_stat("C0002"));
    EXPECT_FALSE(TPublicFUNC::Get_clcd_stat("C9999"));
    fillStale();
    EXPECT_EQ(TPublicFUNC::Get_clcd_clnm("C0002"), QStringLiteral("닫힌회사"));
    // Slots 1 to 4 are written, found or not, while 5 and 6 keep what an earlier helper left
    // there.
    EXPECT_EQ(code(), list({"C0002", "닫힌회사", "1234567891", "", "stale", "stale"}));
    fillStale();
    EXPECT_EQ(TPublicFUNC::Get_clcd_clnm("C9999"), QString());
    EXPECT_EQ(code(), list({"", "", "", "", "stale", "stale"}));
}

TEST_F(ClientLookupTest, ClientInformationSlots)
{
    fillStale();
    TPublicFUNC::Get_clcd_info("C0001");
    // Slot 5 joins both address fields with a blank: "서울시" and "중구 1" become "서울시 중구 1". Slots 14
    // and 15 have no value but are cleared, unlike the spare slots of Get_clcd_clnm.
    EXPECT_EQ(info(), list({"C0001", "홍대표", "한빛광고", "123-45-67891", "서울시 중구 1", "서비스", "광고", "국민", "111-222",
                            "한빛", "담당", "a@b.kr", "02-1", "", ""}));
    fillStale();
    TPublicFUNC::Get_clcd_info("C9999");
    EXPECT_EQ(info(), QStringList(15, QString()));
}

TEST_F(ClientLookupTest, BankInformation)
{
    fillStale();
    // The return value is empty even when the client is found; the answer is in the slots alone.
    EXPECT_EQ(TPublicFUNC::Get_Bank_infor("C0001"), QString());
    EXPECT_EQ(code(), list({"국민", "111-222", "한빛", "", "stale", "stale"}));
    fillStale();
    TPublicFUNC::Get_Bank_infor("C9999");
    EXPECT_EQ(code(), list({"", "", "", "", "stale", "stale"}));
}

// For an unknown client the two answers go opposite ways: the tax class test says true, the
// foreign test false. C0002 counts as foreign although its ad_naku is not set, and C0004 shows
// that an absent tax class gives false for both.
TEST_F(ClientLookupTest, TaxClassAndForeignTests)
{
    struct Case { const char *clcd; bool segm, foreign; };
    for (const Case &c : {Case{"C0001", false, false}, Case{"C0002", true, true}, Case{"C0003", true, true},
                          Case{"C0004", false, false}, Case{"C9999", true, false}}) {
        EXPECT_EQ(TPublicFUNC::Get_Segm_chk(c.clcd), c.segm) << c.clcd;
        EXPECT_EQ(TPublicFUNC::Get_Foreign_Co(c.clcd), c.foreign) << c.clcd;
    }
}

// The dashed number has 12 characters. The ten digits are stored with C0002, yet they do not count
// as registered.
TEST_F(ClientLookupTest, RegisteredBusinessNumberCountsWithDashesOnly)
{
    EXPECT_TRUE(TPublicFUNC::Get_DB_saupNo("123-45-67891"));
    EXPECT_FALSE(TPublicFUNC::Get_DB_saupNo("1234567891")); // stored without dashes: ten characters
    EXPECT_FALSE(TPublicFUNC::Get_DB_saupNo("999-99-99999"));
}

// A brand with an empty name and a brand that does not exist both give "브랜드없음". Only Get_brcd_stat
// tells them apart: B02 of C0001 exists, B01 of C0002 does not. The client code is part of the
// key.
TEST_F(ClientLookupTest, Brands)
{
    put("brand", {{"br_clcd", "C0001"}, {"br_brcd", "B01"}, {"br_brnm", "빛소주"}});
    put("brand", {{"br_clcd", "C0001"}, {"br_brcd", "B02"}, {"br_brnm", ""}});
    EXPECT_EQ(TPublicFUNC::Get_brnm("C0001", "B01"), QStringLiteral("빛소주"));
    EXPECT_EQ(TPublicFUNC::Get_brnm("C0001", "B02"), QStringLiteral("브랜드없음"));
    EXPECT_EQ(TPublicFUNC::Get_brnm("C0002", "B01"), QStringLiteral("브랜드없음"));
    EXPECT_TRUE(TPublicFUNC::Get_brcd_stat("C0001", "B02"));
    EXPECT_FALSE(TPublicFUNC::Get_brcd_stat("C0002", "B01"));
}

TEST_F(ClientLookupTest, RepCompanies)
{
    put("repsdb", {{"re_code", "1000"}, {"re_mscd", "C0001"}});
    put("repsdb", {{"re_code", "2000"}, {"re_mscd", "C0004"}});
    // The name is taken away so that code 2000 exists but leads to an empty company name. Get_rsnm
    // then clears its slots as for an unknown code, while Get_rscd_stat still finds it.
    Db::exec(QStringLiteral("UPDATE client SET ad_clnm = '' WHERE ad_clcd = 'C0004'"));
    fillStale();
    // The return value is empty on a hit too; code and name are in slots 1 and 2, and slots 3 to 6
    // are not touched.
    EXPECT_EQ(TPublicFUNC::Get_rsnm("1000"), QString());
    EXPECT_EQ(code(), list({"1000", "한빛광고", "stale", "stale", "stale", "stale"}));
    fillStale();
    TPublicFUNC::Get_rsnm("2000"); // empty name counts as not found
    EXPECT_EQ(code(), list({"", "", "stale", "stale", "stale", "stale"}));
    fillStale();
    TPublicFUNC::Get_rsnm("9999");
    EXPECT_EQ(code(), list({"", "", "stale", "stale", "stale", "stale"}));
    EXPECT_TRUE(TPublicFUNC::Get_rscd_stat("2000"));
    EXPECT_FALSE(TPublicFUNC::Get_rscd_stat("9999"));
}

TEST_F(ClientLookupTest, ContactDataClearsEarlierAnswer)
{
    put("tr095t", {{"jg_clcd", "C0001"}, {"jg_ilno", "001"}, {"jg_name", "김담당"}, {"jg_bunm", "마케팅"}, {"jg_phon", "02-2"},
                   {"jg_hand", "010-1"}, {"jg_faxx", "02-3"}, {"jg_male", "k@c.kr"}});
    fillStale();
    // The department passed here differs from the stored "마케팅" and the contact is still found, so
    // the third argument takes no part in the search.
    EXPECT_TRUE(TPublicFUNC::Get_Charge_Data("C0001", "김담당", "무시"));
    EXPECT_EQ(team(), list({"마케팅", "김담당", "02-2", "010-1", "02-3", "k@c.kr"}));
    // No fillStale() comes before this call: the slots still hold the first contact, and the
    // failed search has to clear them.
    EXPECT_FALSE(TPublicFUNC::Get_Charge_Data("C0001", "없는사람", ""));
    EXPECT_EQ(team(), QStringList(6, QString()));
}

// The caller's name given to the pop-up is "TPublicFUNC" instead of a screen, with option 0.
// Client, name and department arrive in the order of the arguments.
TEST_F(ClientLookupTest, ContactPopupGoesThroughSeamWithHelperAsCaller)
{
    Popup seen;
    QStringList texts;
    TPublicFUNC::setNamePopup([&](const QString &cls, const QString &form, int opt, const QStringList &t) {
        seen = {cls, form, {}, opt, seen.calls + 1};
        texts = t;
    });
    TPublicFUNC::Get_Charge("C0001", "김", "부서");
    EXPECT_EQ(seen.popupClass, QStringLiteral("TSRchargeF"));
    EXPECT_EQ(seen.form, QStringLiteral("TPublicFUNC"));
    EXPECT_EQ(seen.opt, 0);
    EXPECT_EQ(texts, list({"C0001", "김", "부서"}));
}

TEST_F(ClientLookupTest, Stubs)
{
    EXPECT_EQ(TPublicFUNC::Get_Card_NoNm("1", "2", "3", "4"), QString());
    EXPECT_EQ(TPublicFUNC::Get_sabn_jicg("E01"), QString());
    EXPECT_EQ(TPublicFUNC::Get_tmst("E01"), QString());
}

// ---- corporate cards

struct CardUseCase {
    const char *name;
    const char *cdno, *bncd, *tmcd, *indt;
    bool usable;
    // A null pointer demands that no message appears at all, which is stricter than leaving the
    // message unchecked.
    const char *message; // nullptr: none
};

void PrintTo(const CardUseCase &c, std::ostream *os) { *os << c.name; }

// LookupTest is a plain fixture, so the parameter comes in through WithParamInterface instead of
// TestWithParam, which would bring in a second Test base.
class CardUseTest : public LookupTest, public ::testing::WithParamInterface<CardUseCase>
{
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // Card 1111 belongs to D1/T1 and is shared with D2/T5, 2222 was returned on 2024-06-10,
        // and 3333 is open to every team through "*". All three have the same limit date.
        card("0001", "1111", "2024-12-31", "", "D1", "T1", "D2", "T5", "");
        card("0002", "2222", "2024-12-31", "2024-06-10", "D1", "T1", "", "", "");
        card("0003", "3333", "2024-12-31", "", "D1", "T1", "", "", "*");
        // Messages shown during set-up must not count, since the test compares the whole list.
        TestMessages::clear();
    }
    static void card(const char *ilno, const char *cdno, const char *stdt, const char *bndt, const char *slbn, const char *sltm,
                     const char *gobn, const char *gotm, const char *alll)
    {
        put("facardt", {{"ca_yymm", "202401"}, {"ca_ilno", ilno}, {"ca_cdno", cdno}, {"ca_stdt", stdt}, {"ca_bndt", bndt},
                        {"ca_slbn", slbn}, {"ca_sltm", sltm}, {"ca_gobn", gobn}, {"ca_gotm", gotm}, {"ca_alll", alll}});
    }
};

TEST_P(CardUseTest, Usable)
{
    const CardUseCase &c = GetParam();
    EXPECT_EQ(TPublicFUNC::Get_Card_stat(c.cdno, c.bncd, c.tmcd, c.indt), c.usable);
    // The whole list is compared, so a refusal has to give exactly one message and a usable card
    // none.
    const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList();
    EXPECT_EQ(TestMessages::texts(), expected);
}

// Both dates include their own day: with the limit 2024-12-31 that day passes and 2025-01-01
// fails, and a card returned on 2024-06-10 is usable that day but not on the 11th. An unknown card
// gives the same message as one past its limit, so the text does not tell the two apart.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardUseTest,
    ::testing::Values(CardUseCase{"OwnTeam", "1111", "D1", "T1", "2024-05-01", true, nullptr},
                      CardUseCase{"SharingTeam", "1111", "D2", "T5", "2024-05-01", true, nullptr},
                      CardUseCase{"LastDayOfLimit", "1111", "D1", "T1", "2024-12-31", true, nullptr},
                      CardUseCase{"PastLimit", "1111", "D1", "T1", "2025-01-01", false, "카드의 사용 한도일자가 지났습니다."},
                      CardUseCase{"UnknownCard", "9999", "D1", "T1", "2024-05-01", false, "카드의 사용 한도일자가 지났습니다."},
                      CardUseCase{"ReturnedBefore", "2222", "D1", "T1", "2024-06-11", false, "반납처리된 카드는 사용 할 수 없습니다."},
                      CardUseCase{"ReturnedThatDay", "2222", "D1", "T1", "2024-06-10", true, nullptr},
                      CardUseCase{"OtherTeam", "1111", "D1", "T2", "2024-05-01", false, "해당팀에선 사용 할 수 없는 카드입니다."},
                      CardUseCase{"EveryTeam", "3333", "D9", "T9", "2024-05-01", true, nullptr}),
    [](const ::testing::TestParamInfo<CardUseCase> &info) { return std::string(info.param.name); });

} // namespace
