/*
 * Each maker writes one row into its own table through Db::exec with bound values, so a test sets
 * up just the data it needs without going through a screen. None of them looks for the rows it
 * refers to: an employee can name a team or position that was never inserted, and the codes have
 * to be matched by the caller. Fixtures derive from StaffDbTest and call its SetUp before they
 * insert their first row.
 */
#pragma once
// Factory helpers of the personnel and organisation tests: headquarters, teams,
// employees and positions with defaults, and a row count.

#include "core/Db.h"
#include "tests/support/Count.h"
#include "tests/support/TestSupport.h"

#include <QString>

namespace StaffFixture {

using TestSupport::count;

inline void makeHq(const QString &bncd, const QString &name = QStringLiteral("영업본부"), const QString &bnjg = {},
                   const QString &endt = QStringLiteral("9999-12-31"), const QString &stat = {})
{
    Db::exec(QStringLiteral("INSERT INTO pe200t (pe_bncd, pe_endt, pe_stdt, pe_bnnm, pe_bnjg, pe_stat) "
                            "VALUES (:p_pe_bncd, :p_pe_endt, '2020-01-01', :p_pe_bnnm, :p_pe_bnjg, :p_pe_stat)"),
             {{":p_pe_bncd", bncd}, {":p_pe_endt", endt}, {":p_pe_bnnm", name}, {":p_pe_bnjg", bnjg}, {":p_pe_stat", stat}});
}

// A team is known by bncd and tmcd together: the head count tests put a team 1100 under both 1000
// and A100.
inline void makeTeam(const QString &bncd, const QString &tmcd, const QString &name = QStringLiteral("영업1팀"),
                     const QString &tmjg = {})
{
    Db::exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_endt, pe_stdt, pe_tmnm, pe_tmjg) "
                            "VALUES (:p_pe_bncd, :p_pe_tmcd, '9999-12-31', '2020-02-01', :p_pe_tmnm, :p_pe_tmjg)"),
             {{":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd}, {":p_pe_tmnm", name}, {":p_pe_tmjg", tmjg}});
}

// Without endt the employee counts as employed in the staff views. The default jicw 11 gets a
// column there only after makePosition has added that code.
inline void makeEmployee(const QString &sabn, const QString &name, const QString &bncd = QStringLiteral("1000"),
                         const QString &tmcd = QStringLiteral("1100"), const QString &jicw = QStringLiteral("11"),
                         const QString &stdt = QStringLiteral("2020-03-02"), const QString &endt = {})
{
    Db::exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd, pe_jicw, pe_stdt, pe_endt) "
                            "VALUES (:p_pe_sabn, :p_pe_name, :p_pe_bncd, :p_pe_tmcd, :p_pe_jicw, :p_pe_stdt, :p_pe_endt)"),
             {{":p_pe_sabn", sabn}, {":p_pe_name", name}, {":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd},
              {":p_pe_jicw", jicw}, {":p_pe_stdt", stdt}, {":p_pe_endt", endt}});
}

inline void makePosition(const QString &code, const QString &name)
{
    Db::exec(QStringLiteral("INSERT INTO pe302t (pe_jicw, pe_jinm) VALUES (:p_pe_jicw, :p_pe_jinm)"),
             {{":p_pe_jicw", code}, {":p_pe_jinm", name}});
}

inline QString lookPath(const QString &file) { return TestSupport::grabFile(file); }

// Answers every question with yes unless a test says otherwise.
class StaffDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
    }
};

} // namespace StaffFixture
