// The bus code tables and their look-ups: entry and refusals, codes in use kept, the region
// headings drawn apart, and look-ups that never offer a group heading and answer slots 0 and 1.

#include "BusFixture.h"
#include "LookupCaller.h"

#include "bus/BS457P.h"
#include "bus/BS458P.h"
#include "bus/BS459P.h"
#include "bus/SRBSarcdP.h"
#include "bus/SRBSnsnoP.h"
#include "bus/SRBSpocdP.h"
#include "bus/SRBSujcdP.h"
#include "core/Load.h"
#include "core/grid/Grid.h"

#include <QLineEdit>
#include <QPushButton>

using namespace BusTest;

namespace {

// Exercises the three code tables, their entry screens and the look-up windows that read them.
// Entry is tested through the position screen, deletion through BusCodes::remove with the table
// picked by kind. The look-ups take their request from the shared TLoad object: ReturnForm names
// the receiving form, INTP1 the slot and STRP1 a preset value, so these must be set before the
// window is built. A chosen row goes back to TLookupCaller as a message code ending in the slot
// number, with the fields as named values.
class CodeTablesTest : public BusDbTest
{
};


TEST_F(CodeTablesTest, NewUserEntersPositionsAndTheEntryRefusalsHold)
{
    TestSupport::loginAs("100001", "", "김담당");
    TBS457F f;
    EXPECT_EQ(f.windowTitle(), "버스광고 위치등록(BS457F)");
    // ADD comes before each entry so that the next save is again an insert and not a change of the
    // code just stored.
    for (const auto &[code, name] : {std::pair{"100", "측면"}, {"110", "좌측면"}, {"120", "우측면"}}) {
        send(f, "ADD");
        f.ac_code->setText(code);
        f.ac_name->setText(name);
        send(f, "SAVE");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs305t WHERE bs_kubn = 'A'"), 3);
    EXPECT_EQ(f.View2->rowCount(), 3);
    // An existing code in "입력", an unknown one in "수정", empty fields: refused.
    f.ac_code->setText("110");
    f.ac_name->setText("x");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("이미 등록된 코드가 있습니다.!"));
    // The click puts the form in change mode for 120. Typing 130 over it asks for a change of a
    // code that does not exist, and the save must not turn into an insert.
    f.View2CellClick(f.View2->locate({"CODE"}, {"120"}));
    f.ac_code->setText("130");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정할 코드가 없습니다.!"));
    // Another existing code typed over the clicked one is refused alike: it keeps its name.
    const QString names = text("SELECT LIST(bs_code || '=' || bs_name, ',') FROM (SELECT * FROM bs305t ORDER BY bs_code)");
    f.View2CellClick(f.View2->locate({"CODE"}, {"120"}));
    f.ac_code->setText("110");
    f.ac_name->setText("덮어쓴 이름");
    TestMessages::clear();
    send(f, "SAVE");
    // Comparing the full list, after clearing it, proves that this refusal was the only message
    // shown.
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정할 코드가 없습니다.!"});
    EXPECT_EQ(text("SELECT LIST(bs_code || '=' || bs_name, ',') FROM (SELECT * FROM bs305t ORDER BY bs_code)"), names);
    // CANCEL empties the boxes, so the following save stops at the missing code.
    send(f, "CANCEL");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("코드가 없습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs305t"), 3);
    f.View2CellClick(f.View2->locate({"CODE"}, {"120"}));
    f.ac_name->setText("우측 후면");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT bs_name FROM bs305t WHERE bs_code = '120'"), "우측 후면");
    // The search finds names whatever the case.
    Db::exec("INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '210', 'Rear Window')");
    // Setting the text is enough to run the search; no button is pressed. It also finds the row
    // inserted behind the form's back, so the list is read again.
    f.ac_search->setText("rEAR");
    ASSERT_EQ(f.View2->rowCount(), 1);
    EXPECT_EQ(f.View2->value(0, "CODE").toString(), "210");
    f.resize(700, 500);
    f.grab().save(TestSupport::grabFile("BS457F.png"));
}

TEST_F(CodeTablesTest, CodesInUseAreNotDeleted)
{
    Db::exec("INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '110', '좌측면')");
    Db::exec("INSERT INTO bs304t (bs_kubn, bs_code, bs_name) VALUES ('A', '010', '식품')");
    Db::exec("INSERT INTO bs307t (bs_kubn, bs_code, bs_name) VALUES ('A', '001', '서울')");
    Db::exec("INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '120', '우측면')");
    insertContract("2015", "01", "001");
    Db::exec("UPDATE bs110t SET bs_ujcd = '010'");
    // One posting uses both the position 110 and the region 001, and so blocks a delete in two of
    // the tables.
    Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_posi, bs_area, bs_endt) VALUES "
             "('B0001', '201501001', '0001', '110', '001', '2010-01-01')"); // long ended: still in use
    const struct {
        TBusCodeKind kind;
        const char *table, *code, *message;
    } cases[] = {{TBusCodeKind::Positions, "bs305t", "110", "게첨현황 테이블에서 현재의 코드를 사용 하였습니다. 삭제 할 수 없습니다.!"},
                 {TBusCodeKind::BusinessTypes, "bs304t", "010", "계약등록 테이블에서 현재의 코드를 사용 하였습니다. 삭제 할 수 없습니다.!"},
                 {TBusCodeKind::Regions, "bs307t", "001", "게첨현황 테이블에서 현재의 코드를 사용 하였습니다. 삭제 할 수 없습니다.!"}};
    for (const auto &c : cases) {
        const TBusCodeTable &t = busCodeTable(c.kind);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table));
        // The unused code 120 stands ahead of the used one. In the position table it exists and
        // could be deleted, so the unchanged count shows that one code in use holds back the whole
        // request.
        const TBusOutcome r = BusCodes::remove(t, {QStringLiteral("120"), QString::fromLatin1(c.code)},
                                               [](const QString &) { return true; });
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)), before) << c.table;
    }
    // Asked for alone, 120 goes, which leaves the used 110 as the only position.
    EXPECT_TRUE(BusCodes::remove(busCodeTable(TBusCodeKind::Positions), {"120"}, [](const QString &) { return true; }).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs305t"), 1);
}

TEST_F(CodeTablesTest, RegionHeadingsStandApartAndLookupsNeverOfferThem)
{
    // Codes ending in 00 are headings for regions and positions, with letters as well as digits in
    // front. The business type 100 has the same ending but is an ordinary code, which the look-up
    // below must offer.
    for (const char *sql : {"INSERT INTO bs307t (bs_kubn, bs_code, bs_name) VALUES ('A', '100', '서울권')",
                            "INSERT INTO bs307t (bs_kubn, bs_code, bs_name) VALUES ('A', '110', '서울 강남')",
                            "INSERT INTO bs307t (bs_kubn, bs_code, bs_name) VALUES ('A', 'A00', '서울 외곽')",
                            "INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '100', '측면')",
                            "INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '110', '측면 좌')",
                            "INSERT INTO bs304t (bs_kubn, bs_code, bs_name) VALUES ('A', '100', '식품')"})
        Db::exec(sql);
    TBS459F regions;
    EXPECT_EQ(regions.View2->rowCount(), 3);
    regions.grab().save(TestSupport::grabFile("BS459F.png"));

    TLookupCaller caller;
    auto &ld = TLoad::GetObj();
    // The answer is delivered by the class name of the form, so it is taken from the caller's meta
    // object.
    ld.ReturnForm = QString::fromLatin1(caller.metaObject()->className());
    ld.INTP1 = 1;
    ld.STRP1.clear();
    TSRBSarcdF ar;
    EXPECT_EQ(ar.windowTitle(), "지역코드조회(SRBSarcdF)");
    // All three region names contain the search text, so only the heading rule can bring the
    // result down to one row.
    ar.searchBox()->setText("서울");
    ASSERT_EQ(ar.grid()->rowCount(), 1); // "100" and "A00" never offered
    EXPECT_EQ(ar.grid()->value(0, "CODE").toString(), "110");
    ar.grid()->setFocusedRecord(0);
    ar.answer();
    EXPECT_EQ(caller.code, "VARCD1");
    EXPECT_EQ(caller.got.Values("ARCD"), "110");
    EXPECT_EQ(caller.got.Values("ARNM"), "서울 강남");

    // Slot 0 applies to the windows built from here on; the business type answer therefore ends in
    // 0, where the region answer ended in 1.
    ld.INTP1 = 0;
    TSRBSpocdF po;
    EXPECT_EQ(po.grid()->rowCount(), 1);
    TSRBSujcdF uj; // business types offer every code
    EXPECT_EQ(uj.grid()->rowCount(), 1);
    uj.grid()->setFocusedRecord(0);
    uj.answer();
    EXPECT_EQ(caller.code, "VUJCD0");

    // The code of the previous answer is cleared first, otherwise the final check could not tell a
    // new answer from the old one.
    caller.code.clear();
    ld.INTP1 = 2; // no answer for other slots
    TSRBSujcdF uj2;
    uj2.grid()->setFocusedRecord(0);
    uj2.answer();
    EXPECT_TRUE(caller.code.isEmpty());
}

TEST_F(CodeTablesTest, RouteLookupOffersEveryBusOfTheCompanyStoppedOnesToo)
{
    makeClient("B0001", "서울운수");
    makeClient("B0002", "경기교통");
    for (const char *bus : {"1111", "2222", "3333"})
        Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02) VALUES ('B0001', '100', '00', :p_b, '서울7거')",
                 {{":p_b", QString::fromLatin1(bus)}});
    // One bus of B0001 is stopped, so the 3 rows expected below include it.
    Db::exec("UPDATE bs302t SET bs_endt = '2015-01-01' WHERE bs_bs01 = '3333'");
    Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01) VALUES ('B0002', '9', '01', '4444')");
    TLookupCaller caller;
    auto &ld = TLoad::GetObj();
    ld.ReturnForm = QString::fromLatin1(caller.metaObject()->className());
    ld.INTP1 = 0;
    // The preset company limits the first list to its own buses; AllBtn then adds the one bus of
    // B0002, giving 4.
    ld.STRP1 = "B0001";
    TSRBSnsnoF f;
    EXPECT_EQ(f.grid()->rowCount(), 3);
    f.AllBtn->click();
    EXPECT_EQ(f.grid()->rowCount(), 4);
    // With the company box empty, the search runs over all companies and matches on the company
    // name: the bus of B0002 was stored without a plate, so only 경기교통 can match.
    f.ac_mscd->clear();
    f.searchBox()->setText("경기");
    ASSERT_EQ(f.grid()->rowCount(), 1);
    f.grid()->setFocusedRecord(0);
    f.answer();
    EXPECT_EQ(caller.code, "VNSNO0");
    EXPECT_EQ(caller.got.Values("MSCD"), "B0002");
    EXPECT_EQ(caller.got.Values("MSNM"), "경기교통");
    EXPECT_EQ(caller.got.Values("NSNO"), "9");
    EXPECT_EQ(caller.got.Values("SBNO"), "01");
    EXPECT_EQ(caller.got.Values("BSNO"), "4444");
}

TEST_F(CodeTablesTest, PositionTestCountsOverlapsOnlyAndNeverThePostingItself)
{
    // Bus, route, contract and position stay the same for all postings, so the results below
    // depend on the dates alone.
    auto post = [](const char *ilno, const char *st, const QVariant &en) {
        Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_posi, bs_stdt, bs_endt) "
                 "VALUES ('B0001', '201501001', :p_i, '100', '00', '1111', '110', :p_s, :p_e)",
                 {{":p_i", QString::fromLatin1(ilno)}, {":p_s", QString::fromLatin1(st)}, {":p_e", en}});
    };
    post("0001", "2015-03-01", QStringLiteral("2015-03-31"));
    post("0002", "2015-06-01", QVariant(QVariant::fromValue(QString())).toString()); // empty end: no end
    post("0003", "2015-08-01", QVariant());                                        // null end
    // Both ends count as occupied days. Against the posting of 1 to 31 March, a start on 31 March
    // clashes and one on 1 April does not; likewise an end on 1 March clashes. The last case
    // overlaps both postings without an end and is still free.
    const struct {
        const char *st, *en;
        bool free;
    } cases[] = {{"2015-03-31", "2015-04-30", false}, // ends exactly on the new start
                 {"2015-04-01", "2015-04-30", true},  // ended the day before
                 {"2015-01-01", "2015-02-28", true},  // ends before the other starts
                 {"2015-01-01", "2015-03-01", false}, // ends on its first day
                 {"2015-02-01", "2015-12-31", false}, // spans it
                 {"2015-06-01", "2015-09-30", true}}; // postings without an end do not count
    for (const auto &c : cases)
        EXPECT_EQ(TBusLoad::Get_BSposi_stat("B0001", "100", "1111", "00", "110", c.st, c.en), c.free) << c.st << " " << c.en;
    // The same dates are free at another position of the bus, and at the same position of another
    // bus, so both belong to the comparison.
    EXPECT_TRUE(TBusLoad::Get_BSposi_stat("B0001", "100", "1111", "00", "120", "2015-03-01", "2015-03-31"));
    EXPECT_TRUE(TBusLoad::Get_BSposi_stat("B0001", "100", "2222", "00", "110", "2015-03-01", "2015-03-31"));
    // The posting being changed does not occupy its own position.
    EXPECT_TRUE(TBusLoad::Get_BSposi_stat("B0001", "100", "1111", "00", "110", "2015-03-01", "2015-03-31", "201501001", "0001"));
}

} // namespace

