/*
 * Writes rows for the expense tests straight into the tables, past the checks of the program, so
 * that a test can set up any state before it runs the command or screen under test. The helpers
 * bind their values by name and fill in what a test does not care about. ExpenseDbTest prepares
 * the database, the answers and the login, so the helpers are called after its SetUp. None of them
 * creates the rows another one refers to: a test that needs names of divisions or employees makes
 * them itself.
 */
#pragma once
// Factory helpers of the expense tests: account items, team assignments, budgets, voucher
// lines, substitutes, employees and the company options, with defaults.

#include "core/Db.h"
#include "core/MsgForm.h"
#include "core/Paths.h"
#include "core/PublicVar.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace ExpenseFixture {

// The screen tests' helpers (apart, so that a test with a send of its own keeps it).
namespace Screen {
// Hands the form a command with an empty value list. The code is read as Latin-1, so it must be
// plain letters such as SAVE; Korean text would come out garbled.
inline void send(TMsgForm &f, const char *code)
{
    TValueList none;
    f.ReceiveMsg(QString::fromLatin1(code), none);
}

// The program folder of the tests holds no templates: install the project's own.
inline void installTemplate(const QString &name)
{
    // The build passes the path of the database script; the templates are looked up from its
    // folder, in the reports folder beside it.
    const QDir source = QFileInfo(QStringLiteral(TOVANEL_CREATE_DB_SCRIPT)).dir();
    QDir().mkpath(TPaths::reportFolder());
    // QFile::copy does not overwrite and fails when the target exists, so a copy left by an
    // earlier test has to go first.
    QFile::remove(TPaths::reportFile(name));
    // A failed assertion here is recorded but leaves only this helper; the calling test goes on.
    // ASSERT_TRUE also requires that the function returns void.
    ASSERT_TRUE(QFile::copy(source.absoluteFilePath(QStringLiteral("../reports/") + name + QStringLiteral(".fr3")),
                            TPaths::reportFile(name)));
}
} // namespace Screen

// A null or a text that is no number also comes out as 0, so an expected 0 suits real counts only.
inline int count(const QString &sql, const TBinds &binds = {}) { return Db::scalar(sql, binds).toInt(); }

// The code holds the account in its first three characters and the item in the last two; 00 at the
// end makes the account's own row. By default the period is 0 and the status a typed null.
inline void makeItem(const QString &accd, const QString &name = QStringLiteral("항목"), const QVariant &term = QStringLiteral("0"),
                     const QVariant &stat = QVariant(QMetaType(QMetaType::QString)))
{
    Db::exec(QStringLiteral("INSERT INTO kb010t (kb_accd, kb_acnm, kb_term, kb_stat) VALUES (:p_kb_accd, :p_kb_acnm, :p_kb_term, :p_kb_stat)"),
             {{":p_kb_accd", accd}, {":p_kb_acnm", name}, {":p_kb_term", term}, {":p_kb_stat", stat}});
}

// table: "kb020t" (expense) or "kb021t" (progress cost).
inline void assign(const QString &year, const QString &bncd, const QString &tmcd, const QString &accd,
                   const QString &table = QStringLiteral("kb020t"))
{
    // A table name cannot be bound as a value, so it is joined into the statement.
    Db::exec(QStringLiteral("INSERT INTO ") + table +
                 QStringLiteral(" (kb_year, kb_bncd, kb_tmcd, kb_accd) VALUES (:p_kb_year, :p_kb_bncd, :p_kb_tmcd, :p_kb_accd)"),
             {{":p_kb_year", year}, {":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_accd", accd}});
}

// kb110t, or kb120t (additional budget lines) when lino is given.
inline void budget(const QString &year, const QString &mnth, const QString &bncd, const QString &tmcd, const QString &accd,
                   double amnt, const QString &lino = QString())
{
    // An empty line number means the main budget in kb110t; any other value sends the amount to
    // kb120t, with that number as part of the row.
    if (lino.isEmpty())
        Db::exec(QStringLiteral("INSERT INTO kb110t (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd, kb_amnt) "
                                "VALUES (:p_kb_year, :p_kb_mnth, :p_kb_bncd, :p_kb_tmcd, :p_kb_accd, :p_kb_amnt)"),
                 {{":p_kb_year", year}, {":p_kb_mnth", mnth}, {":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_accd", accd},
                  {":p_kb_amnt", amnt}});
    else
        Db::exec(QStringLiteral("INSERT INTO kb120t (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd, kb_lino, kb_amnt) "
                                "VALUES (:p_kb_year, :p_kb_mnth, :p_kb_bncd, :p_kb_tmcd, :p_kb_accd, :p_kb_lino, :p_kb_amnt)"),
                 {{":p_kb_year", year}, {":p_kb_mnth", mnth}, {":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_accd", accd},
                  {":p_kb_lino", lino}, {":p_kb_amnt", amnt}});
}

// A voucher line with usable defaults, so a test sets only what matters to it. A default line is
// item 10101 of person 100001 in May 2025, kind K, with amount 0 and krno left null.
struct Line {
    QString yymm = QStringLiteral("202505"), sabn = QStringLiteral("100001"), ilno = QStringLiteral("001"),
            lino = QStringLiteral("001"), bncd = QStringLiteral("1000"), tmcd = QStringLiteral("1100"),
            accd = QStringLiteral("10101"), kubn = QStringLiteral("K"), krno;
    double amnt = 0;
};

// Inserts the line as it stands. The person, team and item it names are not created here.
inline void voucher(const Line &l)
{
    Db::exec(QStringLiteral("INSERT INTO kb210t (kb_yymm, kb_sabn, kb_ilno, kb_lino, kb_bncd, kb_tmcd, kb_kubn, kb_accd, kb_amnt, kb_krno) "
                            "VALUES (:p_kb_yymm, :p_kb_sabn, :p_kb_ilno, :p_kb_lino, :p_kb_bncd, :p_kb_tmcd, :p_kb_kubn, :p_kb_accd, "
                            ":p_kb_amnt, :p_kb_krno)"),
             {{":p_kb_yymm", l.yymm}, {":p_kb_sabn", l.sabn}, {":p_kb_ilno", l.ilno}, {":p_kb_lino", l.lino}, {":p_kb_bncd", l.bncd},
              {":p_kb_tmcd", l.tmcd}, {":p_kb_kubn", l.kubn}, {":p_kb_accd", l.accd}, {":p_kb_amnt", l.amnt}, {":p_kb_krno", l.krno}});
}

// The substitute exsa is tied to one person here; departmentSubstitute ties one to a division and
// team instead, in a table of its own.
inline void personalSubstitute(const QString &sabn, const QString &exsa)
{
    Db::exec(QStringLiteral("INSERT INTO kb301t (kb_sabn, kb_exsa) VALUES (:p_kb_sabn, :p_kb_exsa)"),
             {{":p_kb_sabn", sabn}, {":p_kb_exsa", exsa}});
}

inline void departmentSubstitute(const QString &bncd, const QString &tmcd, const QString &exsa)
{
    Db::exec(QStringLiteral("INSERT INTO kb303t (kb_bncd, kb_tmcd, kb_exsa) VALUES (:p_kb_bncd, :p_kb_tmcd, :p_kb_exsa)"),
             {{":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_exsa", exsa}});
}

// The start date is fixed well before the months the tests work with, so the person counts as
// employed in them.
inline void makeEmployee(const QString &sabn, const QString &bncd, const QString &tmcd, const QString &name = QStringLiteral("직원"))
{
    Db::exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd, pe_stdt) "
                            "VALUES (:p_pe_sabn, :p_pe_name, :p_pe_bncd, :p_pe_tmcd, '2020-01-01')"),
             {{":p_pe_sabn", sabn}, {":p_pe_name", name}, {":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd}});
}

// The end date 9999-12-31 leaves the division open-ended, so it is valid on any date a test uses
// from 2020 on.
inline void makeHq(const QString &bncd, const QString &name)
{
    Db::exec(QStringLiteral("INSERT INTO pe200t (pe_bncd, pe_endt, pe_stdt, pe_bnnm) VALUES (:p_pe_bncd, '9999-12-31', '2020-01-01', :p_pe_bnnm)"),
             {{":p_pe_bncd", bncd}, {":p_pe_bnnm", name}});
}

// A team is stored under its division, so both codes are given; the division's own row comes from
// makeHq.
inline void makeTeam(const QString &bncd, const QString &tmcd, const QString &name)
{
    Db::exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_endt, pe_stdt, pe_tmnm) "
                            "VALUES (:p_pe_bncd, :p_pe_tmcd, '9999-12-31', '2020-01-01', :p_pe_tmnm)"),
             {{":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd}, {":p_pe_tmnm", name}});
}

// The company options row with the expense tools user and the expense manager.
inline void options(const QString &toolsUser, const QString &manager = QString())
{
    // Removes the existing row first, so there is a single row 01 afterwards and a second call
    // replaces the options of the first.
    Db::exec(QStringLiteral("DELETE FROM trcont WHERE tr_kubn = '01'"));
    Db::exec(QStringLiteral("INSERT INTO trcont (tr_kubn, tr_dat1, tr_tlid, tr_exsb) VALUES ('01', '1', :p_tr_tlid, :p_tr_exsb)"),
             {{":p_tr_tlid", toolsUser}, {":p_tr_exsb", manager}});
}

// Answers every question with yes unless a test says otherwise.
class ExpenseDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base class goes first; the answer and the login are set on top of what it prepares.
        DbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        // Logs in without the second argument. Tests that need the wider view log in again with A
        // before they open their screen.
        TestSupport::loginAs(QStringLiteral("100001"));
    }
};

} // namespace ExpenseFixture
