// Typed search text of the production code lists and the job search: "%" and "_" are
// characters like any other, and a filter longer than its column matches nothing instead of
// failing.

#include "production/JobRecord.h"
#include "production/jobs/ProductionCodes.h"
#include "tests/production/ProductionFixture.h"

#include <QSqlQuery>

using namespace ProdTest;

namespace {

QStringList codesOf(QSqlQuery q)
{
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    out.sort();
    return out;
}

class CodeSearchTest : public ProdDbTest
{
};

TEST_F(CodeSearchTest, WildcardCharactersAreLiteralAndLongFiltersMatchNothing)
{
    for (const char *row : {"('3', '2010', '촬영', '촬영%')", "('3', '2020', '촬영', '촬영_')", "('3', '2030', '촬영', '촬영x')"})
        Db::exec(QStringLiteral("INSERT INTO tr010t (cd_iden, cd_code, cd_des1, cd_des2) VALUES ") + QString::fromUtf8(row));
    struct Case {
        QString text;
        QStringList codes;
    };
    const Case cases[] = {{"%", {"2010"}}, {"_", {"2020"}}, {"촬영", {"2010", "2020", "2030"}}, {QString(300, u'촬'), {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(10).toStdString());
        EXPECT_EQ(codesOf(ProdCodes::list(TProdCodePage::Item, c.text)), c.codes);
    }

    makeClient("A0001");
    makeJob("G202401001");
    struct JobCase {
        TJobFilter filter;
        int rows;
    };
    const JobCase jobs[] = {
        {{"G", "202401", "", ""}, 1},
        {{"G", "202401", "A0001000000", ""}, 0}, // an advertiser code past its column
        {{"G", "202401", "", "001002"}, 0},      // a brand code past its column
        {{"T", "2024011", "", ""}, 0},           // a month past its six characters
    };
    for (const JobCase &j : jobs) {
        QSqlQuery q;
        ASSERT_NO_THROW(q = JobRecord::SearchJobs(j.filter));
        int n = 0;
        while (q.next())
            ++n;
        EXPECT_EQ(n, j.rows) << j.filter.clcd.toStdString() << "/" << j.filter.brcd.toStdString() << "/" << j.filter.yymm.toStdString();
    }
}

} // namespace
