// Dates as a user types them into the organisation and personnel registers: one table of
// dates through every save that takes one, a date that is none refused with nothing written,
// a date written "yyyy-mm-dd"; every date box of the master screens opens a calendar.

#include "core/entry/DateBox.h"
#include "master/AE301P.h"
#include "master/AE311P.h"
#include "master/AE313P.h"
#include "master/AE314P.h"
#include "master/OrgRegister.h"
#include "master/StaffMaster.h"
#include "tests/master/StaffFixture.h"

#include <QLineEdit>
#include <functional>

using namespace StaffFixture;

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

// One typed date and what the column must hold after the save, so accepted and refused input run
// through the same loops. A refused date has nothing to read back, which leaves the empty string
// free as its mark.
struct TDateCase {
    QString typed, stored; // stored empty: refused
};
const QList<TDateCase> &dateCases()
{
    // The refused entries have the right shape but name no day: 2023-02-29 fails where 2024-02-29
    // passes, since only 2024 is a leap year. "2026-3-5" is a real day typed short and must come
    // back padded as 2026-03-05.
    static const QList<TDateCase> cases = {
        {"2026-02-31", ""}, {"2026-13-01", ""},         {"2026-00-10", ""},        {"0000-00-00", ""},
        {"2023-02-29", ""}, {"2026-3-5", "2026-03-05"}, {"2024-02-29", "2024-02-29"},
    };
    return cases;
}

// A query without a row gives "none", which no expected date equals, so a save that reports
// success but writes no row still fails the comparison.
QString firstValue(const QString &sql)
{
    QSqlQuery q = Db::exec(sql);
    return q.next() ? q.value(0).toString() : QStringLiteral("none");
}

// Joins the keys, start dates and end dates of three tables into one text that is compared before
// and after a refusal. COALESCE is needed because a null operand makes the whole || result null,
// which would drop the key too; ORDER BY keeps equal contents equal as text.
QString registers()
{
    QStringList all;
    for (const char *sql : {"SELECT pe_bncd || '/' || COALESCE(pe_stdt, '') || '/' || COALESCE(pe_endt, '') FROM pe200t ORDER BY 1",
                            "SELECT pe_bncd || pe_tmcd || '/' || COALESCE(pe_stdt, '') || '/' || COALESCE(pe_endt, '') FROM pe201t ORDER BY 1",
                            "SELECT pe_sabn || '/' || COALESCE(pe_stdt, '') || '/' || COALESCE(pe_endt, '') FROM pe101t ORDER BY 1"}) {
        QSqlQuery q = Db::exec(QString::fromLatin1(sql));
        while (q.next())
            all << q.value(0).toString();
    }
    return all.join(',');
}

// Apart from the start date the record is constant, so the date alone decides between acceptance
// and refusal. The codes 1000 and 1100 match the headquarters and team the test creates first.
TStaffRecord newEmployee(const QString &stdt)
{
    TStaffRecord r;
    r.sabn = QStringLiteral("0100");
    r.name = U("박지성");
    r.bncd = QStringLiteral("1000");
    r.tmcd = QStringLiteral("1100");
    r.jicw = QStringLiteral("11");
    r.jicg = QStringLiteral("01");
    r.jccd = QStringLiteral("00");
    r.stdt = stdt;
    r.jmin = QStringLiteral("900101-1234568");
    return r;
}

} // namespace

TEST_F(StaffDbTest, EveryRegisterDateIsReadAndWrittenInFull)
{
    TestMessages::setDefaultAnswer(true);
    makeHq(QStringLiteral("1000"));
    makeTeam(QStringLiteral("1000"), QStringLiteral("1100"));
    // Describes one save as data: the call, its refusal text, the query that reads the date back
    // and the clean-up before the next date.
    struct TSave {
        const char *name;
        std::function<TStaffOutcome(const QString &date)> save;
        QString refusal, stored; // stored: the column the date is written to, read back
        std::function<void()> reset;
    };
    const QList<TSave> saves = {
        {"headquarters", [](const QString &d) { return OrgHq::save(U("입력"), {QStringLiteral("2000"), d, U("신규본부"), QStringLiteral("1")}, {}); },
         U("시작일이 정확하지 않습니다. ^_^ "), "SELECT pe_stdt FROM pe200t WHERE pe_bncd = '2000'",
         [] { Db::exec("DELETE FROM pe200t WHERE pe_bncd = '2000'"); }},
        {"team", [](const QString &d) {
             return OrgTeam::save(U("입력"), {QStringLiteral("1000"), QStringLiteral("1200"), d, U("신규팀"), QStringLiteral("1")}, {});
         },
         U("시작일이 정확하지 않습니다. ^_^ "), "SELECT pe_stdt FROM pe201t WHERE pe_tmcd = '1200'",
         [] { Db::exec("DELETE FROM pe201t WHERE pe_tmcd = '1200'"); }},
        {"employee", [](const QString &d) { return StaffMaster::save(U("입력"), newEmployee(d)); },
         U("입사일이 정확하지 않습니다. ^_^ "), "SELECT pe_stdt FROM pe101t WHERE pe_sabn = '0100'",
         [] {
             Db::exec("DELETE FROM pe101t WHERE pe_sabn = '0100'");
             Db::exec("DELETE FROM bimil WHERE ga_sabn = '0100'");
         }},
    };
    for (const TSave &s : saves) {
        for (const TDateCase &c : dateCases()) {
            // The reset must come before the snapshot. Two dates in the table are accepted, so
            // without it the second would meet the row written by the first and would no longer be
            // a new entry.
            s.reset();
            const QString before = registers();
            const TStaffOutcome r = s.save(c.typed);
            const std::string why = std::string(s.name) + ' ' + c.typed.toStdString();
            if (c.stored.isEmpty()) {
                EXPECT_EQ(r.message, s.refusal) << why;
                EXPECT_EQ(registers(), before) << why;
            } else {
                EXPECT_TRUE(r.ok()) << why << ' ' << r.message.toStdString();
                EXPECT_EQ(firstValue(s.stored), c.stored) << why;
            }
        }
    }

    // The leaving date of a retirement.
    for (const TDateCase &c : dateCases()) {
        // Employee 0100 is still there from the last accepted date of the loop above, because no
        // reset follows it. Its start date is therefore 2024-02-29, and the last retirement date
        // falls on that same day and must be accepted. Clearing pe_endt lets each pass start from
        // an employee who has not left.
        Db::exec("UPDATE pe101t SET pe_endt = NULL WHERE pe_sabn = '0100'");
        const QString before = registers();
        const TStaffOutcome r = StaffMaster::retire(QStringLiteral("0100"), U("박지성"), c.typed);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(r.message, U("퇴사일이 정확하지 않습니다. ^_^ ")) << c.typed.toStdString();
            EXPECT_EQ(registers(), before) << c.typed.toStdString();
        } else {
            EXPECT_TRUE(r.ok()) << c.typed.toStdString() << ' ' << r.message.toStdString();
            EXPECT_EQ(firstValue("SELECT pe_endt FROM pe101t WHERE pe_sabn = '0100'"), c.stored) << c.typed.toStdString();
        }
    }
}

TEST_F(StaffDbTest, EveryMasterDateBoxOpensACalendar)
{
    TAE301F client;
    TAE311F staff;
    TAE313F hq;
    TAE314F team;
    for (QLineEdit *box : {client.ac_stdt, staff.ac_stdt, staff.ac_endt, staff.ac_bday, hq.ac_stdt, team.ac_stdt}) {
        auto *d = qobject_cast<TDateBox *>(box);
        // The forms hand the boxes over as QLineEdit, and the cast gives null for a plain one, so
        // the test stops here before the pointer is used.
        ASSERT_TRUE(d) << box->objectName().toStdString();
        // Ten characters at most, counted after the blanks around a pasted text.
        const QString kept = d->text();
        d->clear();
        // The pasted text has 13 characters. Without the leading blank its first ten are
        // 2026-03-01; counting the blank as well would cut the last digit of the day.
        d->insert(QStringLiteral(" 2026-03-0123"));
        EXPECT_EQ(d->text(), "2026-03-01") << box->objectName().toStdString();
        d->setText(kept);
        if (!d->isEnabled())
            continue; // the leaving date opens only for a loaded employee
        d->showCalendar();
        EXPECT_TRUE(d->calendar()) << box->objectName().toStdString();
    }
}
