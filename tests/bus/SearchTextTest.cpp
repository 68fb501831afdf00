// Typed search text of the bus code lists and the transport companies: "%" and "_" are
// characters like any other, and text longer than the column matches nothing instead of
// failing.

#include "BusFixture.h"

#include "bus/BusCodes.h"
#include "bus/BusRoutes.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace BusTest;

namespace {

QStringList column(QSqlQuery q, int col)
{
    QStringList out;
    while (q.next())
        out << q.value(col).toString().trimmed();
    return out;
}

class BusSearchText : public BusDbTest
{
};

TEST_F(BusSearchText, WildcardCharactersAreLiteralAndLongTextMatchesNothing)
{
    for (const char *row : {"('A', '110', '창문%')", "('A', '120', '창문_')", "('A', '130', '창문x')"})
        Db::exec(QStringLiteral("INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ") + QString::fromUtf8(row));
    for (const char *row : {"('B0101', '한빛%운수')", "('B0102', '한빛_운수')", "('B0103', '한빛x운수')"})
        Db::exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ") + QString::fromUtf8(row));
    struct Case {
        QString text;
        QStringList codes, companies;
    };
    const Case cases[] = {
        {"%", {"110"}, {"B0101"}},
        {"_", {"120"}, {"B0102"}},
        {"창문", {"110", "120", "130"}, {}},
        {"X", {"130"}, {"B0103"}}, // without regard to case, as before
        {QString(300, u'창'), {}, {}},
    };
    const TBusCodeTable &positions = busCodeTable(TBusCodeKind::Positions);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(10).toStdString());
        QStringList codes = column(BusCodes::list(positions, c.text, false), 0);
        codes.sort();
        EXPECT_EQ(codes, c.codes);
        // Only the companies of this test: the fixture's own keep names of their own.
        const QStringList companies = column(BusRoutes::companies(c.text, true), 0).filter(QRegularExpression("^B01"));
        EXPECT_EQ(companies, c.companies);
    }
}

} // namespace
