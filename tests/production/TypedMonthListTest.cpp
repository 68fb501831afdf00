// The job lists of a typed month, read as months through one table: "3" lists March; a month
// that is none ("13", "0", "x", "삼월", year "20x4", "이천") is refused with a message and the
// list emptied, never listed as no job (or "no data") without a word.

#include "ProductionFixture.h"

#include "core/grid/Grid.h"
#include "core/report/TypedPeriod.h"
#include "production/jobs/TR134P.h"
#include "production/jobs/TR135P.h"
#include "production/settlement/Tr140P.h"
#include "production/settlement/Tr142P.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

using namespace ProdTest;

namespace {

// Hides the form's own type behind plain functions, so that one loop can drive four unrelated
// screens.
struct TList {
    const char *name;
    std::function<void(const QString &year, const QString &month)> type;
    std::function<void()> search;
    std::function<int()> listed;
    std::shared_ptr<QWidget> form;
};

// The lambdas share ownership of the form, so it lives as long as the entry. The view is fetched
// at each call, after the search has run.
template <class F, class Search, class View>
TList list(const char *name, Search search, View view)
{
    auto f = std::make_shared<F>();
    return {name,
            [f](const QString &y, const QString &m) {
                f->ac_tpcd->setEditText("G");
                f->ac_year->setEditText(y);
                f->ac_mnth->setEditText(m);
            },
            [f, search] { search(*f); }, [f, view] { return view(*f)->rowCount(); }, f};
}

// The fixture's ga_date is 2016-01-05, so only the job number and the tr180t row place this job in
// March 2026. Type G has to be typed as well as the month.
class TypedMonthListTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G");
        makeClient("A0001");
        makeJob(QStringLiteral("G202603001"));
        Db::exec("INSERT INTO tr180t (ga_krno, ga_stdt, ga_stsb) VALUES ('G202603001', '2026-03-05 10:00:00', '200001')");
    }
};

TEST_F(TypedMonthListTest, EveryJobListOfAMonthReadsItAndRefusesWhatIsNone)
{
    // The searches are started in different ways: Enter in the month box, the button's handler, or
    // the list method itself.
    const std::vector<TList> lists = {
        list<TTr140F>("settlement job list", [](auto &f) { QTest::keyClick(f.ac_mnth, Qt::Key_Return); },
                      [](auto &f) { return f.View2; }),
        list<TTr142F>("team settlement job list", [](auto &f) { f.OpenTeamJobList(); }, [](auto &f) { return f.View2; }),
        list<TTR134F>("job number change list", [](auto &f) { QTest::keyClick(f.ac_mnth->lineEdit(), Qt::Key_Return); },
                      [](auto &f) { return f.View1; }),
        list<TTR135F>("job number change history", [](auto &f) { f.ExecBTNClick(); }, [](auto &f) { return f.View1; }),
    };
    // The first four have a bad month beside a good year, the last two a bad year beside a good
    // month.
    const std::pair<QString, QString> bad[] = {{"2026", "13"}, {"2026", "0"},  {"2026", "x"},
                                               {"2026", "삼월"}, {"20x4", "03"}, {"이천", "03"}};
    for (const TList &l : lists) {
        for (const auto &[year, month] : bad) {
            // A good search comes before every bad one. Without the one row it lists, the empty
            // list expected below could be left over from the previous refusal and prove nothing.
            l.type("2026", "3");
            // Drops the refusal of the previous round, so the good search is seen to give no
            // message.
            TestMessages::clear();
            l.search();
            EXPECT_TRUE(TestMessages::all().empty()) << l.name << ": " << TestMessages::texts().join('|').toStdString();
            ASSERT_EQ(l.listed(), 1) << l.name;
            l.type(year, month);
            l.search();
            // Compares the whole message list, so a second message after the refusal, such as a
            // "no data" alert, fails too.
            EXPECT_EQ(TestMessages::texts(), QStringList{TypedPeriod::refusal()})
                << l.name << " " << year.toStdString() << "/" << month.toStdString();
            EXPECT_EQ(l.listed(), 0) << l.name << " " << year.toStdString() << "/" << month.toStdString();
        }
    }
}

} // namespace
