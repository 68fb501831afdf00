// The code look-ups: typing filters the list, Enter (or a double click) answers the caller
// with "V" + key + slot and the row's values, Escape and closing answer nothing.

#include "master/lookups/SRALnameP.h"
#include "master/lookups/SRONgjcdP.h"
#include "master/lookups/SRONmesbcdP.h"
#include "master/lookups/SRbncdP.h"
#include "master/lookups/SRbrcdP.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRhmcdP.h"
#include "master/lookups/SRjbcdP.h"
#include "master/lookups/SRmecdP.h"
#include "master/lookups/SRnameP.h"
#include "master/lookups/SRrscdP.h"
#include "master/lookups/SRszcdP.h"
#include "master/lookups/SRtmcdP.h"
#include "core/grid/Grid.h"
#include "tests/master/LookupSupport.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

using Opener = std::function<std::unique_ptr<TSRLookupF>(const QString &caller, int slot, const QString &s1)>;

// Turns a pop-up class into an Opener. The unique_ptr<T> that openLookup returns converts to a
// unique_ptr of the common base TSRLookupF, so pop-ups of different classes fit into one table of
// cases. Just caller, slot and the first text are passed on; the other two texts keep openLookup's
// empty defaults.
template <class T>
Opener opener()
{
    return [](const QString &caller, int slot, const QString &s1) -> std::unique_ptr<TSRLookupF> {
        return openLookup<T>(caller, slot, s1);
    };
}

// One search and its expected answer. The name becomes part of the test's name, so it must be
// unique and made of letters and digits, as GoogleTest requires.
struct LookupCase {
    const char *name;
    Opener open;
    int slot;
    QString str1;
    QString typed;
    int rows;              // rows listed after typing
    QString enterField;    // focused column after Enter in the search box
    // Expected message code, such as VCLCD3 for key CLCD and slot 3. When it is empty, the answer
    // must carry no "Code" value either.
    QString code;
    // The complete answer apart from "Code". It is compared as a whole map, so an extra or missing
    // value fails the case.
    QMap<QString, QString> values;
};

// GoogleTest uses this to print a failing case by its name instead of as raw bytes.
std::ostream &operator<<(std::ostream &os, const LookupCase &c) { return os << c.name; }

// The table is built on the first call, so registering the tests does not depend on the order in
// which globals are initialised.
const std::vector<LookupCase> &cases()
{
    // The values are those of the first row listed. "방송" with kind B finds two clients, and 누리방송
    // (B0002) stands before 한빛방송 (B0001) although it is seeded later. "가나" finds one, since A0002
    // is closed. RepCompany finds R01 through the name of its client B0001, not through its own
    // name 랩하나. JUSO joins two address columns with a blank: "서울시 중구" and "1층".
    static const std::vector<LookupCase> all = {
        {"ClientOfMediaKind", opener<TSRclcdF>(), 3, "B", "방송", 2, "ad_clnm", "VCLCD3",
         {{"CLCD", "B0002"}, {"CLNM", "누리방송"}}},
        {"ClientLastSlot", opener<TSRclcdF>(), 7, "", "가나", 1, "ad_clnm", "VCLCD7",
         {{"CLCD", "A0001"}, {"CLNM", "가나전자"}}},
        {"RepCompany", opener<TSRrscdF>(), 0, "", "방송", 1, "re_code", "VRSCD0", {{"RSCD", "R01"}, {"RSNM", "한빛방송"}}},
        {"CostItemFilteredInList", opener<TSRhmcdF>(), 2, "", "촬영", 1, "cd_des1", "VHMCD2",
         {{"HMCD", "301"}, {"HMNM", "촬영비"}}},
        {"BrandOfAdvertiser", opener<TSRbrcdF>(), 1, "A0001", "브랜", 1, "br_brnm", "VBRCD1",
         {{"BRCD", "001"}, {"BRNM", "브랜드하나"}}},
        {"CategoryOfType", opener<TSRjbcdF>(), 0, "G", "인쇄", 1, "cd_des1", "VJBCD0", {{"JBCD", "G01"}, {"JBNM", "인쇄물"}}},
        {"SizeOfType", opener<TSRszcdF>(), 1, "G", "a4", 1, "cd_des2", "VSZCD1", {{"SZCD", "G10"}, {"SZNM", "A4 규격"}}},
        {"TeamWithoutDivision", opener<TSRtmcdF>(), 1, "", "영업", 2, "pe_tmnm", "VTMCD1",
         {{"TMCD", "T21"}, {"TMNM", "영업1팀"}, {"BNCD", "B20"}}},
        {"Division", opener<TSRbncdF>(), 0, "", "경영", 1, "pe_bnnm", "VBNCD0", {{"BNCD", "B10"}, {"BNNM", "경영본부"}}},
        {"MediumBlanksIgnored", opener<TSRmecdF>(), 2, "6", "네 이 버", 1, "mc_menm", "VMECD2",
         {{"MECD", "60001"}, {"MENM", "네이버"}, {"NAME", "이대표"}, {"MSCD", "B0001"}, {"MSNM", "한빛방송"},
          {"SAUP", "110-81-00001"}, {"SEGM", "과세"}, {"JUSO", "서울시 중구 1층"}}},
        {"KeywordAccount", opener<TSRONgjcdF>(), 1, "B0001", "다른", 1, "in_clnm", "VGJCD1",
         {{"GJCD", "G002"}, {"GJNM", "다른계정"}}},
        {"MediaDetailCode", opener<TSRONmesbcdF>(), 0, "60001", "배너", 1, "in_sbnm", "VSBCD0",
         {{"SBCD", "S01"}, {"SBNM", "배너광고"}}},
        {"Employee", opener<TSRnameF>(), 5, "", "김철", 1, "name", "VSANM5",
         {{"SABN", "1001"}, {"SANM", "김철수"}, {"TMCD", "T11"}, {"TMNM", "경영지원팀"}, {"BNCD", "B10"}}},
        // A division and team head is listed under his division, his own team and the
        // other team he heads; the division row carries the division as its team.
        {"EmployeeOrHead", opener<TSRALnameF>(), 2, "", "박민", 3, "name", "VSANM2",
         {{"SABN", "1003"}, {"SANM", "박민수"}, {"TMCD", "B20"}, {"TMNM", "영업본부"}, {"BNCD", "B20"}}},
        // Outside a look-up's slots the answer carries no code that a receiver would handle.
        {"SlotOutOfRangeSendsNoCode", opener<TSRbncdF>(), 2, "", "경영", 1, "pe_bnnm", "",
         {{"BNCD", "B10"}, {"BNNM", "경영본부"}}},
    };
    return all;
}

// Runs every test below once per case, each time on the seeded rows and with a fresh caller.
class LookupPopupTest : public DbTest, public ::testing::WithParamInterface<LookupCase>
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seedLookupData();
    }
    // The pop-up gets this form's class name, not a pointer to it, so the form has to exist while
    // a pop-up answers.
    TLookupCallerA caller;
};

// Goes the whole way by keyboard: the first Enter moves from the search box into the list, the
// second one answers with the current row.
TEST_P(LookupPopupTest, TypingFiltersAndEnterAnswersTheCaller)
{
    const LookupCase &c = GetParam();
    auto p = c.open(QStringLiteral("TLookupCallerA"), c.slot, c.str1);
    typeText(p->searchBox(), c.typed);
    ASSERT_EQ(p->grid()->recordCount(), c.rows);
    QTest::keyClick(p->searchBox(), Qt::Key_Return);
    QTableView *tv = p->grid()->tableView();
    EXPECT_EQ(tv->currentIndex().column(), p->grid()->columnIndex(c.enterField));
    EXPECT_TRUE(caller.got.empty()) << "Enter in the search box only moves into the list";
    QTest::keyClick(tv, Qt::Key_Return);
    // Asserted, not just expected, because the lines below read got[0].
    ASSERT_EQ(caller.got.size(), 1u);
    EXPECT_EQ(caller.got[0].code, c.code);
    // The table leaves "Code" out to avoid stating it twice; it is added here. VCLCD3 thus expects
    // CLCD, CLNM and Code.
    QMap<QString, QString> expected = c.values;
    if (!c.code.isEmpty())
        expected.insert(QStringLiteral("Code"), c.code);
    EXPECT_EQ(caller.got[0].values, expected);
    // The unique_ptr still owns the closed pop-up, so its state can be read. A pop-up that deleted
    // itself on closing would break this.
    EXPECT_FALSE(p->isVisible()) << "the pop-up closes after answering";
}

// Goes straight from typing to the first row, without Enter in the search box. The size of 1 also
// shows that the single click sent before the double click does not answer by itself.
TEST_P(LookupPopupTest, DoubleClickAnswersLikeEnter)
{
    const LookupCase &c = GetParam();
    auto p = c.open(QStringLiteral("TLookupCallerA"), c.slot, c.str1);
    typeText(p->searchBox(), c.typed);
    QTableView *tv = p->grid()->tableView();
    doubleClickCell(tv, 0, p->grid()->columnIndex(c.enterField));
    ASSERT_EQ(caller.got.size(), 1u);
    EXPECT_EQ(caller.got[0].code, c.code);
}

// Escape goes to the search box and to the list, as either could handle the key. The pop-up must
// still be open afterwards, so the close that follows is a real one.
TEST_P(LookupPopupTest, EscapeAndCloseAnswerNothing)
{
    const LookupCase &c = GetParam();
    auto p = c.open(QStringLiteral("TLookupCallerA"), c.slot, c.str1);
    typeText(p->searchBox(), c.typed);
    QTest::keyClick(p->searchBox(), Qt::Key_Escape);
    QTest::keyClick(p->grid()->tableView(), Qt::Key_Escape);
    EXPECT_TRUE(p->isVisible()) << "Escape is not bound";
    p->close();
    EXPECT_TRUE(caller.got.empty());
}

// The lambda names each test after its case, so a failure ends in /ClientOfMediaKind rather than
// in an index.
INSTANTIATE_TEST_SUITE_P(Lookups, LookupPopupTest, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.name); });

class LookupEdgeTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seedLookupData();
    }
    // Reads one column in display order: recordAt turns a list position into the record that value
    // expects. Comparing the result therefore checks the sorting as well as the rows. An empty
    // list gives an empty result, and a null value reads as "".
    QStringList listed(TSRLookupF *p, const QString &field)
    {
        QStringList out;
        for (int i = 0; i < p->grid()->recordCount(); ++i)
            out << p->grid()->value(p->grid()->recordAt(i), field).toString();
        return out;
    }
    TLookupCallerA caller;
};

TEST_F(LookupEdgeTest, ClientCaptionKindBoxesAndMasking)
{
    // The blanks around B must not matter: the kind box and the caption follow the trimmed letter.
    auto b = openLookup<TSRclcdF>(QStringLiteral("TLookupCallerA"), 3, QStringLiteral(" B "));
    EXPECT_EQ(b->windowTitle(), QStringLiteral("거래처(매체사)조회(SrclcdF)"));
    EXPECT_TRUE(b->ckB->isChecked());
    EXPECT_FALSE(b->ckAll->isChecked() || b->ckA->isChecked() || b->ckC->isChecked());
    EXPECT_EQ(b->grid()->recordCount(), 0) << "no query at creation";

    // D has its own word in the caption but selects no kind box of its own, so 전체 is ticked.
    auto d = openLookup<TSRclcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("D"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("거래처(개인)조회(SrclcdF)"));
    EXPECT_TRUE(d->ckAll->isChecked());
    d->ckView->setChecked(true); // every open client of every kind, closed ones never
    // The order is by name, from 가나전자 to 홍길동, not by code. A0002 is missing because its state is
    // "*".
    EXPECT_EQ(listed(d.get(), "ad_clcd"), QStringList({"A0001", "B0002", "C0001", "B0001", "D0001"}));
    // A 14-character personal number is masked; a business number is shown as stored.
    EXPECT_EQ(d->grid()->value(d->grid()->locate({"ad_clcd"}, {"D0001"}), "ad_saup").toString(), "**0101-1******");
    // This number has 12 characters and stays whole. Of 800101-1234567, with 14, the first two and
    // the last six are starred.
    EXPECT_EQ(d->grid()->value(d->grid()->locate({"ad_clcd"}, {"A0001"}), "ad_saup").toString(), "123-45-67890");

    // An unknown letter leaves three blanks in the caption where the kind would stand.
    auto x = openLookup<TSRclcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("Q"));
    EXPECT_EQ(x->windowTitle(), QStringLiteral("거래처(   )조회(SrclcdF)"));
    // Leaves no kind ticked, the state from which typing has to recover.
    x->ckAll->setChecked(false);
    typeText(x->searchBox(), QStringLiteral("가"));
    EXPECT_TRUE(x->ckAll->isChecked()) << "typing with no kind ticked ticks 전체";
    EXPECT_EQ(listed(x.get(), "ad_clcd"), QStringList({"A0001"}));
    x->searchBox()->clear();
    EXPECT_EQ(x->grid()->recordCount(), 1) << "clearing the text keeps the list";
    x->ckA->setChecked(true);
    EXPECT_FALSE(x->ckAll->isChecked()) << "the kind boxes exclude each other";
}

TEST_F(LookupEdgeTest, ClientSearchTextIsAPatternNotSql)
{
    auto p = openLookup<TSRclcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("A"));
    // The quote and the OR are looked for as part of a name, so nothing is listed. Taken as SQL,
    // they would make the condition true for other clients.
    typeText(p->searchBox(), QStringLiteral("' OR 1=1 --"));
    EXPECT_EQ(p->grid()->recordCount(), 0);
    // typeText adds to what is in the box, so the old text has to go first.
    p->searchBox()->clear();
    // The _ stands for 나 in 가나전자.
    typeText(p->searchBox(), QStringLiteral("가_전"));
    EXPECT_EQ(listed(p.get(), "ad_clcd"), QStringList({"A0001"})) << "typed _ stays a one-character wildcard";
}

TEST_F(LookupEdgeTest, EnterInAnEmptyListClosesWithoutAnswer)
{
    auto p = openLookup<TSRclcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("A"));
    // No seeded client has this name, so the list is empty and Enter has no row to answer with.
    typeText(p->searchBox(), QStringLiteral("없는이름"));
    QTest::keyClick(p->grid()->tableView(), Qt::Key_Return);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(caller.got.empty());
}

TEST_F(LookupEdgeTest, RepWithoutClientDropsOutOnceSearched)
{
    auto p = openLookup<TSRrscdF>(QStringLiteral("TLookupCallerA"), 0);
    // On opening, both rows are listed, although R02 names client B9999, which is not seeded.
    EXPECT_EQ(listed(p.get(), "re_code"), QStringList({"R01", "R02"}));
    // Clearing an already empty QLineEdit signals no change, so a letter is typed first.
    typeText(p->searchBox(), QStringLiteral("x"));
    p->searchBox()->clear(); // an empty text searches too
    EXPECT_EQ(listed(p.get(), "re_code"), QStringList({"R01"}));
}

TEST_F(LookupEdgeTest, CategoryTypeLetters)
{
    auto all = openLookup<TSRjbcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("T"));
    // Type T lists the G category as well; without a type, the next pop-up stays empty.
    EXPECT_EQ(listed(all.get(), "cd_code"), QStringList({"G01", "T01"}));
    auto none = openLookup<TSRjbcdF>(QStringLiteral("TLookupCallerA"), 0, QString());
    EXPECT_EQ(none->grid()->recordCount(), 0);
    auto items = openLookup<TSRhmcdF>(QStringLiteral("TLookupCallerA"), 0);
    EXPECT_EQ(listed(items.get(), "cd_code"), QStringList({"301", "302"})) << "stopped items are left out";
}

TEST_F(LookupEdgeTest, TeamsAndDivisionsWithStoppedOnes)
{
    auto t = openLookup<TSRtmcdF>(QStringLiteral("TLookupCallerA"), 0);
    EXPECT_EQ(listed(t.get(), "pe_tmcd"), QStringList({"T11", "T21", "T22"}));
    // Ticking alone reads nothing again. The typed text does, and then brings the stopped T23 as a
    // third 영업 team, marked 중지.
    t->ckStopped->setChecked(true);
    EXPECT_EQ(t->grid()->recordCount(), 3) << "the box takes effect at the next change";
    typeText(t->searchBox(), QStringLiteral("영업"));
    EXPECT_EQ(listed(t.get(), "sayong"), QStringList({"", "", "중지"}));
    auto d = openLookup<TSRtmcdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("B10"));
    EXPECT_EQ(listed(d.get(), "pe_tmcd"), QStringList({"T11"}));

    auto b = openLookup<TSRbncdF>(QStringLiteral("TLookupCallerA"), 0);
    // The names come from the employee numbers stored as heads, 1001 and 1003. B30 is stopped and
    // left out.
    EXPECT_EQ(listed(b.get(), "bnjg_name"), QStringList({"김철수", "박민수"}));
}

TEST_F(LookupEdgeTest, MediaKindFromTheCall)
{
    auto tv = openLookup<TSRmecdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("1"));
    EXPECT_TRUE(tv->ckTv->isChecked());
    tv->ckView->setChecked(true);
    EXPECT_EQ(listed(tv.get(), "mc_mecd"), QStringList({"10001", "20001"})) << "TV/Radio is 1 and 2";
    auto two = openLookup<TSRmecdF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("2"));
    EXPECT_TRUE(two->ckAll->isChecked()) << "only 1 selects TV/Radio";
    // Finds "KBS 1TV": case is ignored and the blank is dropped before comparing.
    typeText(two->searchBox(), QStringLiteral("kbs1"));
    EXPECT_EQ(listed(two.get(), "mc_mecd"), QStringList({"10001"})) << "blanks ignored on the stored side too";
}

TEST_F(LookupEdgeTest, EmployeesPassedNameListsAtOnceLeaversOnlyOnRequest)
{
    // The passed name is trimmed and searched at once, while the search box stays empty.
    auto p = openLookup<TSRnameF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral(" 김 "));
    EXPECT_EQ(listed(p.get(), "sabn"), QStringList({"1001"}));
    EXPECT_TRUE(p->searchBox()->text().isEmpty());
    // 1004 has an end date, so he is listed once this box is ticked and the text changes.
    p->ckLeft->setChecked(true);
    typeText(p->searchBox(), QStringLiteral("김"));
    EXPECT_EQ(listed(p.get(), "sabn"), QStringList({"1001", "1004"}));
    p->ckLeft->setChecked(false);
    p->searchBox()->clear();
    // 1001, 1002 and 1003 have no end date.
    EXPECT_EQ(p->grid()->recordCount(), 3) << "an empty text lists everybody employed";
}

TEST_F(LookupEdgeTest, HeadsOfStoppedUnitsOnlyAsStaff)
{
    // 이영희 heads team T11 (her own) and the stopped division B30.
    auto p = openLookup<TSRALnameF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("이영"));
    // One row: heading her own team does not list her a second time, and the stopped B30 adds no
    // row with the division as team.
    EXPECT_EQ(listed(p.get(), "tmcd"), QStringList({"T11"}));
}

} // namespace
