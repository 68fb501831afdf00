// Months and dates as users type them, through every keyword and viral save that writes
// under a month: "3" is March, a month that is none is refused with the screen's message and
// nothing is written, a closed January refuses "1", and dates are stored "yyyy-mm-dd". The
// keyword settlement compares months, not texts; the keyword status search reads its bounds
// as months.

#include "tests/online/OnlineFixture.h"

#include "core/entry/DateBox.h"
#include "core/grid/Grid.h"
#include "online/keyword/KeywordDeposits.h"
#include "online/keyword/KeywordExpense.h"
#include "online/keyword/KeywordRecords.h"
#include "online/keyword/KeywordSettlement.h"
#include "online/keyword/ON269P.h"
#include "online/keyword/ON270P.h"
#include "online/keyword/ON271P.h"
#include "online/keyword/ON273P.h"
#include "online/keyword/ON274P.h"
#include "online/keyword/ON276P.h"
#include "online/viral/ON2921P.h"
#include "online/viral/ON2924P.h"
#include "online/viral/ViralRecords.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>

using namespace OnlineTest;
using Banner::TResult;

namespace {

// Compared as a whole with the message returned, so the blank at the end is part of the expected
// text. The viral project has its own wording.
const QString kNoApplied = QStringLiteral("적용년 또는 적용월이 부족 합니다. ");

// One year and month that cannot be read together as a month; "why" only names the case in failure
// output.
struct TBadMonth {
    const char *why;
    QString year, month;
};
// Covers months out of range, letters, blanks, malformed years and an overlong text of 200 digits.
// In the year cases the month is a good "03", so the year alone has to cause the refusal.
const std::vector<TBadMonth> &badMonths()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<TBadMonth> m = {
        {"month 13", "2026", "13"},  {"month 0", "2026", "0"},      {"letter", "2026", "x"},
        {"empty month", "2026", ""}, {"blank month", "2026", "  "}, {"Korean month", "2026", "삼월"},
        {"year 20x4", "20x4", "03"}, {"Korean year", "이천", "03"}, {"long text", "2026", QString(200, QLatin1Char('3'))},
    };
    return m;
}

// Joins month, number and dates of the five tables the writers save to into one text. Taken before
// and after a refused save, equal texts mean that no row was added or removed and no listed date
// changed. The COALESCE calls matter: joining a null gives null, and LIST skips nulls, so a row
// without a date would vanish from the snapshot.
QString everyRow()
{
    return text("SELECT LIST(in_yymm || in_ilno || COALESCE(in_cgdt, '') || COALESCE(in_wjdt, ''), ';') FROM me610t") + '|' +
           text("SELECT LIST(in_yymm || in_ilno || COALESCE(in_wjdt, ''), ';') FROM me620t") + '|' +
           text("SELECT LIST(in_yymm || in_ilno || COALESCE(in_exdt, ''), ';') FROM me630t") + '|' +
           text("SELECT LIST(in_yymm || in_ilno || in_lino || COALESCE(in_date, '') || COALESCE(in_redt, ''), ';') FROM me638t") + '|' +
           text("SELECT LIST(in_yymm || in_ilno || COALESCE(in_sldt, ''), ';') FROM me651t");
}

// One save, given the typed applied year and month and a date for its date box.
struct TWriter {
    const char *name;
    // Both are exact messages, matched in full by the tests.
    QString monthRefusal, dateRefusal;
    std::function<TResult(const QString &year, const QString &month, const QString &date)> save;
    // Holds a query, not a value; text() runs it after the save. Sorting by month and then number,
    // both descending, brings up the newest row of the latest month.
    QString written; // "month/date" of the row written last
    QString lockKind;
};

// Supplies the codes behind the typed choices and runs one set of month and date rules over every
// save. writers() hides six different entry types behind a single signature, so each test is a
// loop over them and a new save is covered by adding one entry there.
class TypedMonthKeywordTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        // Code and name here match the choices typed in the entries: code "1" with "청구" is entered
        // as "1.청구", code "A" with "선발행" as "A.선발행".
        makeKind("2", "1", "청구");
        makeKind("3", "1", "정산");
        makeKind("4", "A", "선발행");
        makeKind("6", "1", "블로그");
        makeClient("C0001", "바른인쇄");
        Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', '봄')");
    }

    // Each writer fills an otherwise valid entry, so only the year, month and date passed in can
    // be the reason for a refusal. Entry and number are created anew in each call, which makes
    // each successful save add a row.
    static std::vector<TWriter> writers()
    {
        // A generic lambda, because the entry types share these field names but no type is common
        // to them all. The writers capture it by copy, since they are used after this function has
        // returned.
        auto person = [](auto &e) { e.aesb = "S0001", e.aetm = "T1", e.aebn = "B1"; };
        return {
            {"keyword billing", kNoApplied, "청구일자가 정확하지 않습니다",
             [person](const QString &y, const QString &m, const QString &d) {
                 Keyword::TRowEntry e;
                 // The kind decides which date counts: a billing row takes the typed date as cgdt,
                 // a charge row as wjdt.
                 e.chng = Keyword::kBilling, e.year = y, e.month = m, e.kubnText = "1.청구", e.blkuText = "A.선발행";
                 e.clcd = "A0001", e.brcd = "001", e.cgcd = "A0001", e.desc = "키워드 청구", e.cgmt = 1000, e.cgdt = d;
                 person(e);
                 QString ilno;
                 return Keyword::save(e, &ilno);
             },
             "SELECT FIRST 1 in_yymm || '/' || in_cgdt FROM me610t ORDER BY in_yymm DESC, in_ilno DESC", "42"},
            {"keyword charge", kNoApplied, "충전일자가 정확하지 않습니다",
             [person](const QString &y, const QString &m, const QString &d) {
                 Keyword::TRowEntry e;
                 e.chng = Keyword::kCharge, e.year = y, e.month = m, e.kubnText = "1.청구", e.blkuText = "A.선발행";
                 // A charge also names a media company and gjcd and carries its amount in wjmt,
                 // where the billing entry above uses cgmt.
                 e.clcd = "A0001", e.brcd = "001", e.cgcd = "A0001", e.mscd = "B0001", e.gjcd = "G01", e.desc = "충전";
                 e.wjmt = 1000, e.wjdt = d;
                 person(e);
                 QString ilno;
                 return Keyword::save(e, &ilno);
             },
             "SELECT FIRST 1 in_yymm || '/' || in_wjdt FROM me610t ORDER BY in_yymm DESC, in_ilno DESC", "42"},
            {"keyword settlement", kNoApplied, "정산일자가 정확하지 않습니다",
             [person](const QString &y, const QString &m, const QString &d) {
                 ::KeywordSettlement::TEntry e;
                 e.year = y, e.month = m, e.kubnText = "1.정산", e.blkuText = "A.선발행", e.segmText = "O";
                 e.clcd = "A0001", e.brcd = "001", e.cgcd = "A0001", e.mscd = "B0001", e.gjcd = "G01", e.desc = "정산";
                 e.amounts.wjmt = 1000, e.wjdt = d;
                 person(e);
                 QString ilno;
                 // Answers yes to any question, so a question cannot end the save as declined and
                 // hide the result under test.
                 return ::KeywordSettlement::save(e, [](const QString &) { return true; }, &ilno);
             },
             "SELECT FIRST 1 in_yymm || '/' || in_wjdt FROM me620t ORDER BY in_yymm DESC, in_ilno DESC", "42"},
            {"keyword deposit", kNoApplied, "처리일자가 정확하지 않습니다",
             [person](const QString &y, const QString &m, const QString &d) {
                 ::KeywordDeposits::TEntry e;
                 e.year = y, e.month = m, e.ijkuText = "1.입금", e.kubnText = "A.선불", e.clcd = "A0001", e.desc = "입금";
                 e.amount = 1000, e.exdt = d;
                 person(e);
                 QString ilno;
                 return ::KeywordDeposits::save(e, &ilno);
             },
             "SELECT FIRST 1 in_yymm || '/' || in_exdt FROM me630t ORDER BY in_yymm DESC, in_ilno DESC", "42"},
            {"keyword expense", kNoApplied, "요청일자가 정확하지 않습니다",
             [](const QString &y, const QString &m, const QString &d) {
                 ::KeywordExpense::TEntry e;
                 // This entry names the person's fields differently, sabn, tmcd and bncd, so the
                 // shared person lambda cannot fill it.
                 e.year = y, e.month = m, e.cgcd = "A0001", e.sabn = "S0001", e.tmcd = "T1", e.bncd = "B1";
                 // The document date is fixed to a valid day and only the request date varies, so
                 // a date refusal can come from redt alone.
                 e.date = "2026-03-20", e.redt = d, e.jubnText = "1.세금계산서", e.wjcd = "C0001", e.desc = "수수료";
                 // The amounts have to agree: 1000 + 100 = 1100.
                 e.amnt = 1000, e.vamt = 100, e.hamt = 1100, e.vtkb = "1";
                 QString ilno, lino;
                 return ::KeywordExpense::save(e, &ilno, &lino);
             },
             "SELECT FIRST 1 in_yymm || '/' || in_redt FROM me638t ORDER BY in_yymm DESC, in_ilno DESC, in_lino DESC", "42"},
            {"viral project", QStringLiteral("년 또는 월이 부족 합니다. "), "영업일자가 정확하지 않습니다",
             [person](const QString &y, const QString &m, const QString &d) {
                 // The one writer outside the keyword screens, with its own month message, its own
                 // table and lock kind 43 where the others have 42.
                 Viral::TProjectEntry e;
                 e.year = y, e.month = m, e.kubnText = "1.블로그", e.clcd = "A0001", e.brcd = "001", e.desc = "바이럴";
                 e.amnt = 1000, e.sldt = d;
                 person(e);
                 QString ilno;
                 return Viral::saveProject(e, &ilno);
             },
             "SELECT FIRST 1 in_yymm || '/' || in_sldt FROM me651t ORDER BY in_yymm DESC, in_ilno DESC", "43"},
        };
    }
};

// The date stays valid throughout, so the month alone decides. Each refusal must return the
// writer's own message and leave the tables untouched.
TEST_F(TypedMonthKeywordTest, EverySaveReadsTheMonthAndRefusesWhatIsNone)
{
    for (const TWriter &w : writers()) {
        SCOPED_TRACE(w.name);
        for (const TBadMonth &b : badMonths()) {
            // Taken again for each bad month, so a stray write is reported against the case that
            // caused it.
            const QString before = everyRow();
            EXPECT_EQ(w.save(b.year, b.month, "2026-03-05").message, w.monthRefusal) << b.why;
            EXPECT_EQ(everyRow(), before) << b.why;
        }
        // Both spellings must end up under 202603; a month stored as typed would put "3" under
        // another key.
        for (const QString &march : {QStringLiteral("3"), QStringLiteral("03")}) {
            const TResult r = w.save("2026", march, "2026-03-05");
            ASSERT_TRUE(r.done()) << march.toStdString() << ": " << r.message.toStdString();
            EXPECT_EQ(text(w.written), "202603/2026-03-05");
        }
    }
}

// The lock is set on 202601 while the user types "1", so the month has to be brought to two digits
// before the lock is looked up.
TEST_F(TypedMonthKeywordTest, AClosedJanuaryRefusesMonthOneOnEverySave)
{
    // Both kinds are locked because the viral writer falls under 43 and the keyword writers under
    // 42.
    lockMonth("202601", "42");
    lockMonth("202601", "43");
    for (const TWriter &w : writers()) {
        const QString before = everyRow();
        EXPECT_TRUE(w.save("2026", "1", "2026-01-05").message.contains(QStringLiteral("잠금처리"))) << w.name;
        EXPECT_EQ(everyRow(), before) << w.name;
    }
}

// Each writer first refuses days that are not on the calendar, then stores a short date in full
// form and accepts a real leap day.
TEST_F(TypedMonthKeywordTest, DatesAreReadAsCalendarDatesAndStoredInTheirForm)
{
    for (const TWriter &w : writers()) {
        SCOPED_TRACE(w.name);
        // 2023-02-29 looks well formed but 2023 is no leap year; its counterpart 2024-02-29 is
        // accepted below. A check of the pattern alone would let these dates through.
        for (const char *bad : {"2026-02-31", "2026-13-01", "2026-00-10", "0000-00-00", "2023-02-29"}) {
            const QString before = everyRow();
            EXPECT_EQ(w.save("2026", "03", QString::fromLatin1(bad)).message, w.dateRefusal) << bad;
            EXPECT_EQ(everyRow(), before) << bad;
        }
        ASSERT_TRUE(w.save("2026", "03", "2026-3-5").done());
        EXPECT_EQ(text(w.written), "202603/2026-03-05");
        // Another month's date is the settlement's question, answered yes here.
        ASSERT_TRUE(w.save("2024", "02", "2024-02-29").done());
        // The row for 202402 sorts behind the 202603 rows already saved, so the query is narrowed
        // to that month first. replace() changes its string in place, hence the copy of the const
        // text. It also depends on each query containing exactly "ORDER BY in_yymm DESC".
        EXPECT_EQ(text(QString(w.written).replace("ORDER BY in_yymm DESC", "WHERE in_yymm = '202402' ORDER BY in_yymm DESC")),
                  "202402/2024-02-29");
    }
}

// A question may come up only when the applied month and the month of the date really differ,
// however either is spelled.
TEST_F(TypedMonthKeywordTest, TheSettlementComparesMonthsNotTexts)
{
    struct Case {
        QString month, date;
        bool asked;
    };
    // "3" with 2026-03-10 and "03" with 2026-3-10 are the same month in different spellings and
    // raise no question. "3" with April and "12" with March differ and do.
    const Case cases[] = {{"3", "2026-03-10", false}, {"03", "2026-3-10", false}, {"3", "2026-04-01", true}, {"12", "2026-03-10", true}};
    for (const Case &c : cases) {
        ::KeywordSettlement::TEntry e;
        e.year = "2026", e.month = c.month, e.kubnText = "1.정산", e.blkuText = "A.선발행", e.segmText = "O";
        e.clcd = "A0001", e.brcd = "001", e.cgcd = "A0001", e.mscd = "B0001", e.gjcd = "G01", e.desc = "정산";
        e.aesb = "S0001", e.aetm = "T1", e.aebn = "B1", e.amounts.wjmt = 1000, e.wjdt = c.date;
        QStringList questions;
        // The callback notes the question and answers no. If asked, the check therefore ends as
        // Declined; if not, the callback never runs and the check passes.
        const TResult r = ::KeywordSettlement::check(e, [&](const QString &q) {
            questions << q;
            return false;
        });
        EXPECT_EQ(!questions.isEmpty(), c.asked) << c.month.toStdString() << " " << c.date.toStdString();
        if (c.asked)
            EXPECT_EQ(r.outcome, Banner::TOutcome::Declined);
        else
            EXPECT_TRUE(r.done()) << r.message.toStdString();
    }
    ::KeywordSettlement::TEntry e;
    e.year = "2026", e.month = "3", e.kubnText = "1.정산", e.blkuText = "A.선발행", e.segmText = "O";
    e.clcd = "A0001", e.brcd = "001", e.cgcd = "A0001", e.mscd = "B0001", e.gjcd = "G01", e.desc = "정산";
    e.aesb = "S0001", e.aetm = "T1", e.aebn = "B1", e.amounts.wjmt = 1000, e.wjdt = "2026-4-1";
    QString asked;
    ::KeywordSettlement::check(e, [&](const QString &q) {
        asked = q;
        return false;
    });
    // Both months are shown with two digits although "3" and "2026-4-1" were typed, so the text
    // displays the values that were compared.
    EXPECT_EQ(asked, "적용년월 [2026-03] 과 정산일 [2026-04] 의 년월이\n같지 않습니다. 계속 하시겠습니까?");
}

// A copy target goes through the same month reading as a save, but with its own refusal message.
TEST_F(TypedMonthKeywordTest, CopyTargetsAreReadAsMonths)
{
    Keyword::TRowEntry e;
    e.year = "2026", e.month = "01", e.kubnText = "1.청구", e.blkuText = "A.선발행", e.clcd = "A0001", e.brcd = "001";
    e.cgcd = "A0001", e.desc = "키워드 청구", e.cgmt = 1000, e.cgdt = "2026-01-05", e.aesb = "S0001", e.aetm = "T1", e.aebn = "B1";
    QString ilno;
    ASSERT_TRUE(Keyword::save(e, &ilno).done());
    for (const TBadMonth &b : badMonths())
        EXPECT_EQ(Keyword::copyTargetCheck(b.year, b.month).message, "복사이동 년월이 정확하지 않습니다") << b.why;
    // March is open and typed without a zero, so the check passes. The next one types February the
    // same way, after its lock is set.
    EXPECT_TRUE(Keyword::copyTargetCheck("2026", "3").done());
    lockMonth("202602", "42");
    EXPECT_TRUE(Keyword::copyTargetCheck("2026", "2").message.contains(QStringLiteral("잠금처리")));
}

// Searches with short, two-digit and unreadable bounds on one screen, so each search also has to
// replace the list left by the one before.
TEST_F(TypedMonthKeywordTest, TheStatusQueryReadsBothBoundsAsMonths)
{
    // As plain texts, 202610 sorts between "20261" and "20262" while 202601 sorts below both,
    // which is why the bounds need two-digit months. The date is cut from the same value, 202610
    // giving 2026-10-05.
    for (const char *yymm : {"202601", "202602", "202610"})
        Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_kubn, in_clcd, in_brcd, in_cgcd, in_desc, in_cgmt, in_cgvt, in_cgdt, in_chng) "
                 "VALUES (:p_y, '001', '1', 'A0001', '001', 'A0001', '청구', 1000, 100, :p_d, 'A')",
                 {{":p_y", yymm}, {":p_d", QString::fromLatin1(yymm).left(4) + '-' + QString::fromLatin1(yymm).mid(4) + "-05"}});
    TON276F f;
    // Sets start year, start month, end year and end month, in that order.
    auto set = [&](const QString &a, const QString &b, const QString &c, const QString &d) {
        f.ac_styy->setCurrentText(a), f.ac_stmm->setCurrentText(b), f.ac_enyy->setCurrentText(c), f.ac_enmm->setCurrentText(d);
    };
    set("2026", "1", "2026", "2");
    TestMessages::clear();
    f.cxButton1Click();
    EXPECT_TRUE(TestMessages::texts().isEmpty());
    EXPECT_GT(f.View01->recordCount(), 0);
    set("2026", "11", "2026", "12");
    // The list was filled by the search before, so a count of zero shows that it was emptied as
    // well.
    f.cxButton1Click();
    EXPECT_EQ(f.View01->recordCount(), 0); // October lies outside November-December
    for (const TBadMonth &b : badMonths()) {
        if (b.month.trimmed().isEmpty())
            continue; // an empty box takes this month, as the screen always has
        set(b.year, b.month, "2026", "02");
        // Cleared for each case, because the comparison below expects exactly one message.
        TestMessages::clear();
        f.cxButton1Click();
        EXPECT_EQ(TestMessages::texts(), QStringList{"조회년월을 확인해 주세요."}) << b.why;
        EXPECT_EQ(f.View01->recordCount(), 0) << b.why;
    }
}

// Boxes are looked up by object name, so a renamed box or one of another type fails here with the
// name of its form.
TEST_F(TypedMonthKeywordTest, YearAndMonthBoxesAreLimitedAndDateBoxesOpenACalendar)
{
    // Takes any QWidget so that unrelated screens can share it. An ASSERT inside returns from the
    // lambda only, so a failure on one screen does not stop the checks of the next.
    auto check = [](QWidget &f, const char *form, std::initializer_list<std::pair<const char *, int>> boxes,
                    std::initializer_list<const char *> dates) {
        for (const auto &[name, size] : boxes) {
            // findChild gives null for an unknown name or type, and lineEdit() is null for a combo
            // box that is not editable; both are tested before use.
            auto *c = f.findChild<QComboBox *>(QString::fromLatin1(name));
            ASSERT_TRUE(c && c->lineEdit()) << form << " " << name;
            // Longer text typed or pasted is cut to the size, after its blanks go.
            c->lineEdit()->clear();
            // Inserting passes through the box's own limits as typing does. The leading blank
            // tests the order: dropped before the cut, it leaves "1234" for size 4 and "12" for
            // size 2; cut first, only "123" and "1" would remain.
            c->lineEdit()->insert(QStringLiteral(" 123456789"));
            EXPECT_EQ(c->currentText(), QStringLiteral("123456789").left(size)) << form << " " << name;
        }
        // The lookup asks for TDateBox itself, so a plain edit field with the right name is not
        // enough.
        for (const char *name : dates)
            EXPECT_TRUE(f.findChild<TDateBox *>(QString::fromLatin1(name))) << form << " " << name;
    };
    { TON269F f; check(f, "TON269F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}, {"B_year", 4}, {"B_mnth", 2}}, {"ac_cgdt", "ac_hndt"}); }
    { TON270F f; check(f, "TON270F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}}, {"ac_wjdt"}); }
    { TON271F f; check(f, "TON271F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}}, {"ac_wjdt"}); }
    { TON273F f; check(f, "TON273F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}, {"ac_styy", 4}, {"ac_stym", 2}, {"ac_enyy", 4}, {"ac_enym", 2}}, {"ac_exdt"}); }
    { TON274F f; check(f, "TON274F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}}, {"ac_date", "ac_redt"}); }
    { TON276F f; check(f, "TON276F", {{"ac_styy", 4}, {"ac_stmm", 2}, {"ac_enyy", 4}, {"ac_enmm", 2}}, {}); }
    { TON2921F f; check(f, "TON2921F", {{"ac_bmyy", 4}, {"ac_bmmm", 2}, {"B_year", 4}, {"B_mnth", 2}}, {"ac_sldt", "ac_jsdt", "ac_stdt", "ac_dsdt"}); }
    { TON2924F f; check(f, "TON2924F", {{"ac_fryy", 4}, {"ac_frmm", 2}, {"ac_toyy", 4}, {"ac_tomm", 2}}, {"ac_cgdt", "ac_ipdt"}); }
}

} // namespace
