// Months and dates as users type them, through every banner save that writes under a month
// or a date: "3" is March, a month that is none is refused with the screen's message and
// nothing is written, a closed January refuses "1", and dates are stored "yyyy-mm-dd".
// The screens' boxes are limited and their date boxes open a calendar; the status searches
// read both bounds as months.

#include "tests/online/OnlineFixture.h"

#include "core/entry/DateBox.h"
#include "core/report/TypedPeriod.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerAdvance.h"
#include "online/banner/BannerBilling.h"
#include "online/banner/BannerCharge.h"
#include "online/banner/BannerProject.h"
#include "online/banner/BannerRenumber.h"
#include "online/banner/BannerSettlement.h"
#include "online/banner/ON261P.h"
#include "online/banner/ON262P.h"
#include "online/banner/ON264P.h"
#include "online/banner/ON265P.h"
#include "online/banner/ON266P.h"
#include "online/banner/ON267P.h"
#include "online/banner/ON280P.h"
#include "online/banner/ON2916P.h"
#include "online/banner/ON2917P.h"

#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <functional>
#include <memory>

using namespace OnlineTest;
using Banner::TResult;

namespace {

// Runs the banner saves, deletes, renumbering and searches with typed months and dates, mostly
// from tables of cases. A table entry pairs a save with the exact refusal it must give and a query
// that reads back what it wrote. Refusals are proved by taking everyRow before and after the call
// and comparing the two texts. Accepted saves add up in the same database within a test, so the
// read-back queries sort by number, highest first, to find the newest row. The messages are
// compared whole, including their trailing blanks.
const QString kNoApplied = QStringLiteral("적용년 또는 적용월이 부족 합니다. ");
// Only the project save answers with this text; the other saves in the table use the one above.
const QString kNoMonth = QStringLiteral("년 또는 월이 부족 합니다. ");
const QString kLocked = QStringLiteral("온라인 배너 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다");

// Every banner table a save writes.
QString everyRow()
{
    // In SQL a NULL joined to a text makes the whole text NULL, and LIST skips NULLs, so without
    // COALESCE a row with one empty date would drop out of the comparison unseen. The price is
    // that NULL and an empty text look the same here. The bars keep the tables' parts apart.
    return snapshot() + '|' +
           text("SELECT LIST(in_prno || in_ilno || in_dtno || COALESCE(in_yymm, '') || COALESCE(in_jidt, '') || "
                "COALESCE(in_jidt2, '') || COALESCE(in_indt, '') || COALESCE(in_indt2, ''), ';') FROM me540t") +
           '|' + text("SELECT LIST(in_prno || in_ilno || COALESCE(in_yymm, '') || COALESCE(in_jidt, ''), ';') FROM me550t") + '|' +
           text("SELECT LIST(in_prno || in_ilno || in_dtno || COALESCE(in_yymm, ''), ';') FROM me530t");
}

// The months typed that are none, each refused.
struct TBadMonth {
    // Names the case in a failure message; the tests do not compare it.
    const char *why;
    QString year, month;
};
const std::vector<TBadMonth> &badMonths()
{
    // Built once, on the first call, and shared by the tests that loop over it. Year and month are
    // wrong one at a time: "20x4" comes with a good "03", so only the year can cause that refusal.
    // The two blank cases count as wrong for a save but are skipped by the status searches, where
    // an empty box has a meaning of its own.
    static const std::vector<TBadMonth> m = {
        {"month 13", "2026", "13"},   {"month 0", "2026", "0"},        {"letter", "2026", "x"},
        {"empty month", "2026", ""},  {"blank month", "2026", "  "},   {"Korean month", "2026", "삼월"},
        {"year 20x4", "20x4", "03"},  {"Korean year", "이천", "03"},   {"long text", "2026", QString(200, QLatin1Char('3'))},
    };
    return m;
}

// One save of the banner screens, given the typed applied year and month; written: the
// month ("yyyymm") of the row it wrote last.
struct TWriter {
    const char *name;
    // The full message expected for a month that is none. A closed month has its own text, the
    // same for each writer.
    QString refusal;
    std::function<TResult(const QString &year, const QString &month)> save;
    // This is the query that reads the month, not the month itself; it is run after each accepted
    // save.
    QString written;
};

// Gives each test one January project with a billing line and a charge, and builds the table of
// saves that the month tests walk through.
class TypedMonthTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        // The project saves below name client A0001 with brand 001, which is this row.
        Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', '스마트폰')");
        makeProject(kPrno);
        makeLine(kPrno, "001", "00", 100, 0);
        // A charge to settle.
        Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_seqn) "
                 "VALUES (:p, '001', '00', '202601', 'A', 'B0001', '충전', 1000, '01')",
                 {{":p", kPrno}});
    }

    // Static, because the entries need nothing from the fixture object: each save builds its own
    // entry from the year and month it is given, so no state passes from one call to the next
    // except through the database.
    static std::vector<TWriter> writers()
    {
        // Copied into the billing save below, not referenced, because that save runs after this
        // function has returned.
        auto dayOf = [](const QString &y, const QString &m) {
            // The billing date lies in the applied month (its own check); any day for a month that is none.
            const auto read = TypedPeriod::read(y, m);
            // For "2026" and "3" this is the first day of March 2026. Where the month cannot be
            // read, a well-formed date stands in, so that the refusal is about the month and not
            // about the date.
            return read ? TypedPeriod::firstDay(*read) : QStringLiteral("2026-03-01");
        };
        return {
            {"project", kNoMonth,
             [](const QString &y, const QString &m) {
                 // A project has no applied month column to read back; its month is the first six
                 // digits of the number it was given. The seeded project is of January, so a new
                 // March number sorts above it.
                 TProjectEntry e;
                 e.year = y, e.month = m, e.clcd = "A0001", e.brcd = "001", e.aesb = "S0001", e.aetm = "T1", e.aebn = "B1";
                 e.indt = "2026-03-02", e.insb = "S0001";
                 return BannerProject::save(e, nullptr);
             },
             "SELECT FIRST 1 SUBSTRING(in_prno FROM 1 FOR 6) FROM me510t ORDER BY in_prno DESC"},
            {"billing", kNoApplied,
             [dayOf](const QString &y, const QString &m) {
                 // Each save adds a billing line with detail number 00. The seeded line is 001, so
                 // the highest line number belongs to the newest save.
                 TBillingEntry e;
                 e.prno = kPrno, e.year = y, e.month = m, e.kubnText = "A.광고비", e.cgcd = "A0001", e.cgmt = 1000, e.desc = "배너 청구";
                 e.cgdt = dayOf(y, m), e.indt = "2026-03-02", e.sett = "9.";
                 return BannerBilling::save(e, nullptr, nullptr);
             },
             "SELECT FIRST 1 in_yymm FROM me530t WHERE in_dtno = '00' ORDER BY in_ilno DESC"},
            {"purchase settlement", kNoApplied,
             [](const QString &y, const QString &m) {
                 TPurchaseEntry e;
                 e.prno = kPrno, e.ilno = "001", e.dtno = "00", e.year = y, e.month = m, e.kubnText = "A.광고비", e.desc = "매입";
                 e.mscd = "B0001", e.wjmt = 500, e.jidt = "2026-03-05", e.indt = "2026-03-05", e.sett = "9.";
                 return BannerSettlement::save(e, nullptr);
             },
             "SELECT FIRST 1 in_yymm FROM me530t WHERE in_dtno <> '00' ORDER BY in_dtno DESC"},
            {"charge", kNoApplied,
             [](const QString &y, const QString &m) {
                 // Charges and their settlements share me540t: detail number 00 is the charge, and
                 // other numbers are settlements. That is why this query and the next differ only
                 // in that test and in the column they sort by.
                 TChargeEntry e;
                 e.prno = kPrno, e.year = y, e.month = m, e.kubnText = "A.광고비", e.desc = "경품", e.mscd = "B0001", e.wjmt = 1000;
                 e.wjdt = "2026-03-05", e.indt = "2026-03-05", e.sett = "1.현금";
                 return BannerCharge::save(e, nullptr);
             },
             "SELECT FIRST 1 in_yymm FROM me540t WHERE in_dtno = '00' ORDER BY in_ilno DESC"},
            {"charge settlement", kNoApplied,
             [](const QString &y, const QString &m) {
                 // Settles the charge from SetUp, not one added by the entry above, so this writer
                 // does not depend on the order of the table.
                 TSettleEntry e;
                 e.prno = kPrno, e.ilno = "001", e.dtno = "00", e.year = y, e.month = m, e.kubnText = "A.광고비", e.desc = "경품 구매";
                 e.mscd = "B0001", e.wjmt = 300, e.jsdt = "2026-03-05", e.indt = "2026-03-05", e.sett = "2.카드";
                 return BannerCharge::saveSettle(e, nullptr);
             },
             "SELECT FIRST 1 in_yymm FROM me540t WHERE in_dtno <> '00' ORDER BY in_dtno DESC"},
            {"advance", kNoApplied,
             [](const QString &y, const QString &m) {
                 // Advances have no detail number, so the line number alone finds the newest.
                 TAdvanceEntry e;
                 e.prno = kPrno, e.year = y, e.month = m, e.kubnText = "A.광고비", e.desc = "선지급", e.mscd = "B0001", e.wjmt = 700;
                 e.jidt = "2026-03-05", e.indt = "2026-03-05", e.sett = "1.현금";
                 return BannerAdvance::save(e, nullptr);
             },
             "SELECT FIRST 1 in_yymm FROM me550t ORDER BY in_ilno DESC"},
        };
    }
};

TEST_F(TypedMonthTest, EveryBannerSaveReadsTheMonthAndRefusesWhatIsNone)
{
    for (const TWriter &w : writers()) {
        SCOPED_TRACE(w.name);
        for (const TBadMonth &b : badMonths()) {
            // Taken again for each case, so a row written by one wrong month is reported under
            // that month and not under those after it.
            const QString before = everyRow();
            TestMessages::clear();
            const TResult r = w.save(b.year, b.month);
            // A refusal must be the month's own message; another check failing first would show
            // here, even though nothing was written.
            EXPECT_EQ(r.message, w.refusal) << b.why;
            EXPECT_EQ(everyRow(), before) << b.why;
        }
        // The three spellings must end as the same stored month: the one digit is padded and the
        // blanks around it are dropped.
        for (const QString &march : {QStringLiteral("3"), QStringLiteral("03"), QStringLiteral(" 3 ")}) {
            const TResult r = w.save("2026", march);
            // Must stop the test on failure: the query below would otherwise read the row of an
            // earlier spelling, which also says 202603, and pass.
            ASSERT_TRUE(r.done()) << march.toStdString() << ": " << r.message.toStdString();
            EXPECT_EQ(text(w.written), "202603") << march.toStdString();
        }
    }
}

TEST_F(TypedMonthTest, AClosedJanuaryRefusesMonthOneOnEveryBannerSave)
{
    // The rows of SetUp are already in January, so the lock comes after them and meets only the
    // saves under test.
    lockMonth("202601");
    for (const TWriter &w : writers()) {
        // Both spellings must meet the same lock. Joined as typed, "2026" and "1" give "20261",
        // which is not the locked key 202601, so the month has to be read before the lock is
        // looked up.
        for (const QString &january : {QStringLiteral("1"), QStringLiteral("01")}) {
            const QString before = everyRow();
            EXPECT_EQ(w.save("2026", january).message, kLocked) << w.name << " " << january.toStdString();
            EXPECT_EQ(everyRow(), before) << w.name;
        }
    }
}

TEST_F(TypedMonthTest, TheDeletesReadTheEntryMonthBeforeTheirLock)
{
    // A settlement of the seeded charge, so that the first delete below names a row that exists.
    Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_wjmt2) VALUES (:p, '001', '01', '202601', 'A', 10)",
             {{":p", kPrno}});
    const QString before = everyRow();
    // Answers yes to any question, so a refusal cannot come from the user declining.
    const auto yes = [](const QString &) { return true; };
    // The deletes take a finished month key and not the two typed texts, so keyOf has to turn a
    // month that is none into something the delete refuses.
    EXPECT_EQ(BannerCharge::removeSettle(kPrno, "001", TypedPeriod::keyOf("2026", "13"), {"01"}, yes).message, kNoApplied);
    EXPECT_EQ(BannerSettlement::remove(kPrno, "001", TypedPeriod::keyOf("2026", "x"), {"01"}, yes).message, kNoApplied);
    // The row listed for deletion carries a good month of its own, 202601; the refusal comes from
    // the entry's year, 20x4.
    EXPECT_EQ(BannerCharge::remove(kPrno, TypedPeriod::keyOf("20x4", "01"), {{"001", "00", "202601"}}, yes).message, kNoApplied);
    EXPECT_EQ(everyRow(), before);
}

TEST_F(TypedMonthTest, DatesAreReadAsCalendarDatesAndStoredInTheirForm)
{
    // The date counterpart of TWriter: the month is fixed at a good March 2026 and one date field
    // takes the typed text.
    struct TDateWriter {
        const char *name;
        QString refusal;
        std::function<TResult(const QString &date)> save;
        QString stored; // the date written by the last save
    };
    // Each entry puts the typed date in one field and gives the other required fields good values,
    // so the refusal must name the field under test. Charge, for example, appears twice, once for
    // its payment date and once for its entry date.
    const std::vector<TDateWriter> writers = {
        {"charge payment date", "지급일자가 정확하지 않습니다",
         [](const QString &d) {
             // The payment date goes in as wjdt and is stored in in_jidt.
             TChargeEntry e;
             e.prno = kPrno, e.year = "2026", e.month = "03", e.kubnText = "A.광고비", e.desc = "경품", e.mscd = "B0001", e.wjmt = 1000;
             e.wjdt = d, e.indt = "2026-03-05", e.sett = "1.현금";
             return BannerCharge::save(e, nullptr);
         },
         "SELECT FIRST 1 in_jidt FROM me540t WHERE in_dtno = '00' ORDER BY in_ilno DESC"},
        {"charge entry date", "입력일자가 정확하지 않습니다",
         [](const QString &d) {
             TChargeEntry e;
             e.prno = kPrno, e.year = "2026", e.month = "03", e.kubnText = "A.광고비", e.desc = "경품", e.mscd = "B0001", e.wjmt = 1000;
             e.wjdt = "2026-03-05", e.indt = d, e.sett = "1.현금";
             return BannerCharge::save(e, nullptr);
         },
         "SELECT FIRST 1 in_indt FROM me540t WHERE in_dtno = '00' ORDER BY in_ilno DESC"},
        {"settlement date", "정산일자가 정확하지 않습니다",
         [](const QString &d) {
             // The settlement date is read back from in_jidt2, the second date column of me540t;
             // in_jidt is where a charge keeps its payment date.
             TSettleEntry e;
             e.prno = kPrno, e.ilno = "001", e.dtno = "00", e.year = "2026", e.month = "03", e.kubnText = "A.광고비", e.desc = "구매";
             e.mscd = "B0001", e.wjmt = 300, e.jsdt = d, e.indt = "2026-03-05", e.sett = "2.카드";
             return BannerCharge::saveSettle(e, nullptr);
         },
         "SELECT FIRST 1 in_jidt2 FROM me540t WHERE in_dtno <> '00' ORDER BY in_dtno DESC"},
        {"purchase payment date", "지급일자가 정확하지 않습니다",
         [](const QString &d) {
             TPurchaseEntry e;
             e.prno = kPrno, e.ilno = "001", e.dtno = "00", e.year = "2026", e.month = "03", e.kubnText = "A.광고비", e.desc = "매입";
             e.mscd = "B0001", e.wjmt = 500, e.jidt = d, e.indt = "2026-03-05", e.sett = "9.";
             return BannerSettlement::save(e, nullptr);
         },
         "SELECT FIRST 1 in_jidt FROM me530t WHERE in_dtno <> '00' ORDER BY in_dtno DESC"},
        {"advance payment date", "지급일자가 정확하지 않습니다",
         [](const QString &d) {
             TAdvanceEntry e;
             e.prno = kPrno, e.year = "2026", e.month = "03", e.kubnText = "A.광고비", e.desc = "선지급", e.mscd = "B0001", e.wjmt = 700;
             e.jidt = d, e.indt = "2026-03-05", e.sett = "1.현금";
             return BannerAdvance::save(e, nullptr);
         },
         "SELECT FIRST 1 in_jidt FROM me550t ORDER BY in_ilno DESC"},
        {"billing entry date", "입력일자가 정확하지 않습니다",
         [](const QString &d) {
             TBillingEntry e;
             e.prno = kPrno, e.year = "2026", e.month = "03", e.kubnText = "A.광고비", e.cgcd = "A0001", e.cgmt = 1000, e.desc = "청구";
             // The billing date stays in March, the applied month, so its own check passes and the
             // entry date decides the result.
             e.cgdt = "2026-03-31", e.indt = d, e.sett = "9.";
             return BannerBilling::save(e, nullptr, nullptr);
         },
         "SELECT FIRST 1 in_indt FROM me530t WHERE in_dtno = '00' ORDER BY in_ilno DESC"},
        {"billing payment date", "[지급일] 날짜를 확인해 주세요.",
         [](const QString &d) {
             TBillingEntry e;
             e.prno = kPrno, e.year = "2026", e.month = "03", e.kubnText = "A.광고비", e.cgcd = "A0001", e.cgmt = 1000, e.desc = "청구";
             // The other billing entries leave jidt unset and are still saved, so here a payment
             // date is checked when it is given but is not required.
             e.cgdt = "2026-03-31", e.indt = "2026-03-02", e.jidt = d, e.sett = "9.";
             return BannerBilling::save(e, nullptr, nullptr);
         },
         "SELECT FIRST 1 in_jidt FROM me530t WHERE in_dtno = '00' ORDER BY in_ilno DESC"},
        {"project creation date", "생성일자가 정확하지 않습니다",
         [](const QString &d) {
             TProjectEntry e;
             e.year = "2026", e.month = "03", e.clcd = "A0001", e.brcd = "001", e.aesb = "S0001", e.aetm = "T1", e.aebn = "B1";
             e.indt = d, e.insb = "S0001";
             return BannerProject::save(e, nullptr);
         },
         "SELECT FIRST 1 in_indt FROM me510t ORDER BY in_prno DESC"},
    };
    for (const TDateWriter &w : writers) {
        SCOPED_TRACE(w.name);
        // These have the right shape but are no days: past the month's end, month 13, month 0, all
        // zeros, and 29 February in 2023, which is not a leap year.
        for (const char *bad : {"2026-02-31", "2026-13-01", "2026-00-10", "0000-00-00", "2023-02-29"}) {
            const QString before = everyRow();
            EXPECT_EQ(w.save(QString::fromLatin1(bad)).message, w.refusal) << bad;
            EXPECT_EQ(everyRow(), before) << bad;
        }
        // The single digits must be padded when stored, or dates kept as text would not sort or
        // compare in calendar order: "2026-3-5" sorts after "2026-12-01".
        ASSERT_TRUE(w.save("2026-3-5").done());
        EXPECT_EQ(text(w.stored), "2026-03-05");
        // 2024 is a leap year, so this day exists. It also lies outside the applied month of March
        // 2026, which these fields allow, unlike the billing date.
        ASSERT_TRUE(w.save("2024-02-29").done());
        EXPECT_EQ(text(w.stored), "2024-02-29");
    }
}

TEST_F(TypedMonthTest, BillingDateOfAOneDigitMonthIsOfThatMonth)
{
    TBillingEntry e;
    e.prno = kPrno, e.year = "2026", e.month = "3", e.kubnText = "A.광고비", e.cgcd = "A0001", e.cgmt = 1000, e.desc = "청구";
    // Month and date are both typed with one digit. Compared as text, "2026-3-31" does not begin
    // with "2026-03", so the check that the date lies in the applied month must work on the values
    // read.
    e.cgdt = "2026-3-31", e.indt = "2026-03-02", e.sett = "9.";
    ASSERT_TRUE(BannerBilling::save(e, nullptr, nullptr).done());
    EXPECT_EQ(text("SELECT in_yymm || '/' || in_cgdt FROM me530t WHERE in_ilno = '002'"), "202603/2026-03-31");
}

TEST_F(TypedMonthTest, TheRenumberingTakesTheTargetMonthAsRead)
{
    // The project to move gets one row in each of the four tables, so the counts at the end can
    // show that none was left behind.
    makeProject("202601002");
    makeLine("202601002", "001", "00", 100, 0);
    Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm) VALUES ('202601002', '001', '00', '202601')");
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm) VALUES ('202601002', '001', '202601')");
    const auto yes = [](const QString &) { return true; };
    // The number is given twice: prno is the key of the rows, and shown is the same number with
    // dashes.
    BannerRenumber::TMove m;
    m.prno = "202601002";
    m.shown = "2026-01-002";
    m.year = "2026";
    // The year is good here, so the message must ask for the month; further down the case is
    // turned round, with a good month and a bad year.
    for (const char *bad : {"13", "0", "x", "삼월", ""}) {
        m.month = QString::fromUtf8(bad);
        const QString before = everyRow();
        EXPECT_EQ(BannerRenumber::move(m, yes, nullptr).message, "변경 할 월을 기록 해 주세요") << bad;
        EXPECT_EQ(everyRow(), before);
    }
    m.month = "3";
    m.year = "20x4";
    // Year and month have separate messages here, unlike the saves, which use one text for both.
    EXPECT_EQ(BannerRenumber::move(m, yes, nullptr).message, "변경 할 년도를 기록 해 주세요");
    m.year = "2026";
    QString moved;
    ASSERT_TRUE(BannerRenumber::move(m, yes, &moved).done());
    // March has no project yet, so the moved one becomes 001 there; it does not keep its old 002.
    EXPECT_EQ(moved, "202603001");
    for (const char *table : {"me510t", "me530t", "me540t", "me550t"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE in_prno = '202603001'").arg(table)), 1) << table;
    // The billing line has to follow its project: the applied month becomes 202603 and the billing
    // date the last day of March, since a billing date must lie in its applied month.
    EXPECT_EQ(text("SELECT in_yymm || '/' || in_cgdt FROM me530t WHERE in_prno = '202603001'"), "202603/2026-03-31");
}

TEST_F(TypedMonthTest, ATypedProjectNumberTakesItsMonthAsRead)
{
    // Gives March a project with the same last digits, 001, as the January one, so only the month
    // decides which of the two is found.
    makeProject("202603001");
    struct Case {
        const char *month;
        QString chosen; // empty: no project found
    };
    const Case cases[] = {{"1", kPrno}, {"01", kPrno}, {"3", "202603001"}, {"13", {}}, {"x", {}}};
    for (const Case &c : cases) {
        // A new form for each case, so a project chosen by one case cannot be taken for the result
        // of the next.
        TON262F f;
        f.ac_pryy->setCurrentText("2026");
        f.ac_prmm->setCurrentText(QString::fromUtf8(c.month));
        f.ac_prno->setText("001");
        TestMessages::clear();
        // The return value and the chosen number must agree: true with the number, or false with
        // an empty one for "13" and "x".
        EXPECT_EQ(f.SelectTypedProject(), !c.chosen.isEmpty()) << c.month;
        EXPECT_EQ(f.projectNo(), c.chosen) << c.month;
    }
}

TEST_F(TypedMonthTest, YearAndMonthBoxesAreLimitedAndDateBoxesOpenACalendar)
{
    // Finds the boxes by object name, so one check serves forms of different types. An ASSERT
    // inside a lambda leaves only the lambda, so the forms after a failing one are still checked.
    auto check = [](QWidget &f, const char *form, std::initializer_list<std::pair<const char *, int>> boxes,
                    std::initializer_list<const char *> dates) {
        for (const auto &[name, size] : boxes) {
            auto *c = f.findChild<QComboBox *>(QString::fromLatin1(name));
            // A combo box has a line edit only when it is editable, so this also proves that the
            // box can be typed in.
            ASSERT_TRUE(c && c->lineEdit()) << form << " " << name;
            // Longer text typed or pasted is cut to the size, after its blanks go.
            c->lineEdit()->clear();
            // insert acts like typing or pasting at the cursor. The leading blank must not use up
            // a place: a box of four ends as "1234", not " 123", and a box of two as "12".
            c->lineEdit()->insert(QStringLiteral(" 123456789"));
            EXPECT_EQ(c->currentText(), QStringLiteral("123456789").left(size)) << form << " " << name;
        }
        // The search is by type as well as name, so a plain line edit with the right name does not
        // count.
        for (const char *name : dates)
            EXPECT_TRUE(f.findChild<TDateBox *>(QString::fromLatin1(name))) << form << " " << name;
    };
    { TON261F f; check(f, "TON261F", {{"ac_year", 4}, {"ac_mnth", 2}}, {"ac_indt", "ac_mgdt"}); }
    { TON262F f; check(f, "TON262F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}, {"ac_pryy", 4}, {"ac_prmm", 2}}, {"ac_cgdt", "ac_wjdt", "ac_indt"}); }
    { TON264F f; check(f, "TON264F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}}, {"ac_wjdt", "ac_indt"}); }
    { TON265F f; check(f, "TON265F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}}, {"ac_wjdt", "ac_indt"}); }
    { TON266F f; check(f, "TON266F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}}, {"ac_jsdt", "ac_indt"}); }
    { TON267F f; check(f, "TON267F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}, {"ac_sryy", 4}, {"ac_srmm", 2}}, {"ac_indt", "ac_jidt", "ac_srdt"}); }
    { TON280F f; check(f, "TON280F", {{"ac_sryy", 4}, {"ac_srmm", 2}}, {"ac_jsdt"}); }
    { TON2916F f; check(f, "TON2916F", {{"ac_pryy", 4}, {"ac_prmm", 2}, {"ac_enyy", 4}, {"ac_enmm", 2}}, {}); }
    { TON2917F f; check(f, "TON2917F", {{"ac_pryy", 4}, {"ac_prmm", 2}, {"ac_enyy", 4}, {"ac_enmm", 2}, {"ac_moyy", 4}, {"ac_momm", 2}}, {}); }
}

TEST_F(TypedMonthTest, TheStatusSearchesReadBothBoundsAsMonths)
{
    makeProject("202602001");
    // October is the trap for bounds joined as typed: between the texts "20261" and "20262" lies
    // "202610001", while "202601001" sorts before both.
    makeProject("202610001");
    // Hides the form's type behind functions, so one loop can run the same steps on both screens.
    struct TStatus {
        const char *form;
        std::function<std::unique_ptr<TMsgForm>()> open;
        std::function<void(TMsgForm &, const QString &, const QString &, const QString &, const QString &)> set;
        std::function<void(TMsgForm &)> search;
        std::function<QStringList(TMsgForm &)> listed;
    };
    // Returns the boxes in the order from-year, from-month, to-year, to-month, which the set
    // functions below rely on.
    auto boxes = [](TMsgForm &f, const char *y1, const char *m1, const char *y2, const char *m2) {
        return std::array<QComboBox *, 4>{f.findChild<QComboBox *>(y1), f.findChild<QComboBox *>(m1), f.findChild<QComboBox *>(y2),
                                          f.findChild<QComboBox *>(m2)};
    };
    auto listedOf = [](TGridView *v, const char *field) {
        QStringList l;
        for (int r = 0; r < v->recordCount(); ++r)
            l << v->value(r, field).toString();
        // Sorted, so the comparison is about which projects are listed and not about the order the
        // screen shows them in.
        l.sort();
        return l;
    };
    // Some of these functions refer to the two helpers above by reference, which holds because the
    // table is used only within this test. The casts are valid because each form is made by the
    // open function of its own entry.
    const std::vector<TStatus> screens = {
        {"TON2916F", [] { return std::make_unique<TON2916F>(); },
         [&](TMsgForm &f, const QString &a, const QString &b, const QString &c, const QString &d) {
             auto x = boxes(f, "ac_pryy", "ac_prmm", "ac_enyy", "ac_enmm");
             x[0]->setCurrentText(a), x[1]->setCurrentText(b), x[2]->setCurrentText(c), x[3]->setCurrentText(d);
         },
         [](TMsgForm &f) { static_cast<TON2916F &>(f).SearchBtnClick(); },
         [&](TMsgForm &f) { return listedOf(static_cast<TON2916F &>(f).View2, "TKEY"); }},
        {"TON2917F", [] { return std::make_unique<TON2917F>(); },
         [&](TMsgForm &f, const QString &a, const QString &b, const QString &c, const QString &d) {
             auto x = boxes(f, "ac_pryy", "ac_prmm", "ac_enyy", "ac_enmm");
             x[0]->setCurrentText(a), x[1]->setCurrentText(b), x[2]->setCurrentText(c), x[3]->setCurrentText(d);
         },
         [](TMsgForm &f) { static_cast<TON2917F &>(f).SearchBtnClick(); },
         [&](TMsgForm &f) { return listedOf(static_cast<TON2917F &>(f).View2, "TKEY"); }},
    };
    for (const TStatus &s : screens) {
        SCOPED_TRACE(s.form);
        auto f = s.open();
        // This search must succeed first: it leaves two projects in the grid, so the empty list
        // expected after the first refusal shows that a refused search clears old rows.
        s.set(*f, "2026", "1", "2026", "2");
        TestMessages::clear();
        s.search(*f);
        EXPECT_TRUE(TestMessages::texts().isEmpty());
        EXPECT_EQ(s.listed(*f), (QStringList{"202601001", "202602001"}));
        for (const TBadMonth &b : badMonths()) {
            if (b.month.trimmed().isEmpty())
                continue; // an empty box takes this month, as the screen always has
            // The wrong month is tried as the lower bound with a good upper one, then the other
            // way round, so a check on one bound alone would fail.
            s.set(*f, b.year, b.month, "2026", "02");
            TestMessages::clear();
            s.search(*f);
            EXPECT_EQ(TestMessages::texts(), QStringList{"조회년월을 확인해 주세요."}) << b.why;
            EXPECT_TRUE(s.listed(*f).isEmpty()) << b.why;
            s.set(*f, "2026", "01", b.year, b.month);
            TestMessages::clear();
            s.search(*f);
            EXPECT_EQ(TestMessages::texts(), QStringList{"조회년월을 확인해 주세요."}) << b.why;
        }
    }
}

} // namespace
