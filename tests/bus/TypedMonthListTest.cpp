// Contract lists that select by typed months read them as months: "3" lists March; a month
// that is none ("13", "0", "x", "삼월", year "20x4", "이천") is refused with a message and the
// list emptied, never listed as no month (or every month) without a word.

#include "BusFixture.h"

#include "bus/BS451P.h"
#include "bus/BS462P.h"
#include "core/grid/Grid.h"
#include "core/report/TypedPeriod.h"

#include <QComboBox>
#include <functional>

using namespace BusTest;

namespace {

class TypedMonthListTest : public BusDbTest
{
protected:
    void SetUp() override
    {
        BusDbTest::SetUp();
        insertContract("2015", "03", "001");
        insertContract("2015", "05", "001");
    }
};

struct TBad {
    QString year, month;
};
const TBad kBad[] = {{"2015", "13"}, {"2015", "0"}, {"2015", "x"}, {"2015", "삼월"}, {"20x4", "03"}, {"이천", "03"}};

// Lists March, then each month that is none, through type and search; listed counts the rows.
void checkList(const char *name, const std::function<void(const QString &, const QString &)> &type,
               const std::function<void()> &search, const std::function<int()> &listed)
{
    for (const TBad &b : kBad) {
        type("2015", "3");
        TestMessages::clear();
        search();
        EXPECT_TRUE(TestMessages::all().empty()) << name;
        ASSERT_EQ(listed(), 1) << name;
        type(b.year, b.month);
        search();
        EXPECT_EQ(TestMessages::texts(), QStringList{TypedPeriod::refusal()}) << name << " " << b.year.toStdString() << "/"
                                                                              << b.month.toStdString();
        EXPECT_EQ(listed(), 0) << name << " " << b.year.toStdString() << "/" << b.month.toStdString();
    }
}

TEST_F(TypedMonthListTest, ContractListsReadTheirMonthsAndRefuseWhatIsNone)
{
    TBS451F entry;
    checkList(
        "TBS451F entry month",
        [&](const QString &y, const QString &m) {
            entry.ac_year->setCurrentText(y);
            entry.ac_mnth->setCurrentText(m);
        },
        [&] { entry.SearchContracts(QStringLiteral("Month")); }, [&] { return entry.View1->rowCount(); });

    // The postings screen's period: both bounds the same month, the from bound typed.
    TBS462F postings;
    checkList(
        "TBS462F period",
        [&](const QString &y, const QString &m) {
            postings.search.ac_styy->setCurrentText(y);
            postings.search.ac_stmm->setCurrentText(m);
            postings.search.ac_enyy->setCurrentText("2015");
            postings.search.ac_enmm->setCurrentText("03");
        },
        [&] { postings.SearchContracts(); }, [&] { return postings.View1->rowCount(); });
}

TEST_F(TypedMonthListTest, ARefusedContractPeriodEmptiesTheList)
{
    TBS451F f;
    const auto period = [&](const QString &sm, const QString &em) {
        f.ac_styy->setCurrentText("2015");
        f.ac_stmm->setCurrentText(sm);
        f.ac_enyy->setCurrentText("2015");
        f.ac_enmm->setCurrentText(em);
        f.SearchBtnClick();
    };
    period("3", "5");
    ASSERT_EQ(f.View1->rowCount(), 2);
    TestMessages::clear();
    period("13", "5");
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회 시작 년월이 맞지 않습니다."});
    EXPECT_EQ(f.View1->rowCount(), 0);
}

} // namespace
