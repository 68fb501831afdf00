// Months and dates as a user types them ("3", "13", "x", a year "20x4", "2026-02-31",
// "2026-3-5", blanks, a long text), through the save of every media entry screen, the media
// writes that take a month, and the searches that select by month: one table of month
// cases and one of date cases, the written tables compared before and after.

#include "tests/media/MediaFixture.h"
#include "tests/media/entry/EntryTyping.h"

#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/entry/DateBox.h"
#include "core/grid/Grid.h"
#include "media/MediaUi.h"
#include "media/YearMonthBoxes.h"
#include "media/broadcast/BroadcastViews.h"
#include "media/broadcast/ME212P.h"
#include "media/broadcast/ME214P.h"
#include "media/broadcast/ME215P.h"
#include "media/broadcast/ME256P.h"
#include "media/codes/ME254P.h"
#include "media/tax/ME229P.h"
#include "media/entry/AorRecord.h"
#include "media/entry/BroadcastRecord.h"
#include "media/entry/DigitalRecord.h"
#include "media/entry/ME230P.h"
#include "media/entry/ME235P.h"
#include "media/entry/ME237P.h"
#include "media/entry/ME240P.h"
#include "media/entry/ME250P.h"
#include "media/entry/PrintRecord.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <memory>

using namespace MediaTest;
using namespace MediaRecord;

namespace {

QString shownMessages() { return TestMessages::texts().join('|'); }

// The year and month boxes as typed; saved: written under 2024-03.
struct TMonthCase {
    QString year, month;
    bool saved;
};
const QList<TMonthCase> &monthCases()
{
    // A long text starts like a month so that only its length could let it through.
    static const QString longText = QStringLiteral("2") + QString(199, QLatin1Char('x'));
    static const QList<TMonthCase> cases = {
        {"2024", "3", true},        {"2024", "03", true},       {"2024", "13", false}, {"2024", "0", false},
        {"2024", "x", false},       {"2024", "", false},        {"2024", "  ", false}, {"2024", "삼월", false},
        {"20x4", "03", false},      {"이천", "03", false},      {"2024", longText, false},
        {longText, "03", false},
    };
    return cases;
}
std::string what(const TMonthCase &c) { return ("[" + c.year.left(8) + "][" + c.month.left(8) + "]").toStdString(); }

// The date cases: stored, what a date box given so is written as; empty: refused.
struct TDateCase {
    QString typed, stored;
};
const QList<TDateCase> &dateCases()
{
    static const QList<TDateCase> cases = {
        {"2026-02-31", ""}, {"2026-13-01", ""},         {"2026-00-10", ""},        {"0000-00-00", ""},
        {"2023-02-29", ""}, {"2026-3-5", "2026-03-05"}, {"2024-02-29", "2024-02-29"},
    };
    return cases;
}

// Every media table's rows, the snapshot a refused write must leave as it was.
QString mediaTables()
{
    QStringList all;
    for (TMediaKind k : allKinds()) {
        const TMediaTable &t = mediaTable(k);
        QSqlQuery q = Db::exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2, %3").arg(t.table, t.col("yymm"), t.col("ilno")));
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << q.value(i).toString();
            all << t.table + ':' + v.join('/');
        }
    }
    return all.join('\n');
}

QString keysOf(const TMediaTable &t)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT %1 || '/' || %2 FROM %3 ORDER BY 1").arg(t.col("yymm"), t.col("ilno"), t.table));
    QStringList keys;
    while (q.next())
        keys << q.value(0).toString();
    return keys.join(',');
}

class TypedMonthsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('10', '매체본부')");
        makeMediaCode("60001", "누리포털", "B0001");
        makeMediaCode("10001", "한빛TV", "B0001");
        makeClient("B0003", "미디어렙");
        Db::exec("INSERT INTO repsdb (re_code, re_mscd) VALUES ('1000', 'B0003')");
        TestMessages::setDefaultAnswer(true);
    }

    // A record of the entry frame's screens typed through the Enter chain (month 2024-05).
    static void typeCommon(TMediaEntryFrame &f)
    {
        typeEntryCommon(f, 7000);
        f.ac_youl->setEditText("13");
    }

    // The four screens of the entry frame, each made anew.
    struct TFrameScreen {
        const char *name;
        TMediaKind kind;
        bool copyLocked; // the IPTV copy consults no lock of its target month
        std::function<std::unique_ptr<TMediaEntryFrame>()> make;
    };
    static QList<TFrameScreen> frameScreens()
    {
        return {{"TME230F", TMediaKind::Catv, true, [] { return std::make_unique<TME230F>(); }},
                {"TME235F", TMediaKind::Iptv, false, [] { return std::make_unique<TME235F>(); }},
                {"TME240F", TMediaKind::Internet, true, [] { return std::make_unique<TME240F>(); }},
                {"TME250F", TMediaKind::Outdoor, true, [] { return std::make_unique<TME250F>(); }}};
    }

    static void typeAor(TME237F &f) { typeAorRecord(f, f.CB_jk, "1000000", "10"); }

    // The entries the broadcast, print and digital screens send, each passing every check.
    static TMediaEntry broadcastEntry()
    {
        TMediaEntry e;
        e.year = "2024";
        e.month = "05";
        e.text = {{"mekb", "1.TV"}, {"clcd", "A0001"}, {"brcd", "001"}, {"cgcd", "A0001"}, {"mscd", "B0001"},
                  {"mecd", "10001"}, {"bncd", "10"}, {"tmcd", "11"}, {"rscd", "1000"}, {"stdd", "2024-05-03"},
                  {"eddd", "2024-05-31"}, {"hosu", "10"}, {"sjnm", "봄 캠페인"}};
        e.amnt = 1500000;
        return e;
    }
    static TMediaEntry printEntry()
    {
        TMediaEntry e = validEntry();
        e.text["ingu"] = "1.신문";
        e.text["tab"] = "1";
        return e;
    }
    static TMediaEntry digitalEntry()
    {
        TMediaEntry e = validEntry();
        e.text["kubn"] = "DA";
        e.text["mkul"] = "0";
        return e;
    }
    struct TLayerSave {
        const char *name;
        TMediaKind kind;
        const TSaveRules *rules;
        std::function<TMediaEntry()> entry;
        QString yearMessage, monthMessage;
    };
    static QList<TLayerSave> layerSaves()
    {
        static const TSaveRules common;
        return {{"broadcast (TME211F)", TMediaKind::Broadcast, &Broadcast::saveRules(), broadcastEntry, "년도가 부족합니다",
                 "월이 부족합니다"},
                {"print (TME220F)", TMediaKind::Print, &Print::saveRules(), printEntry, "년,월이 없습니다. ",
                 "년,월이 없습니다. "},
                {"digital (TME236F)", TMediaKind::Digital, &Digital::saveRules(), digitalEntry,
                 "년 또는 월이 부족 합니다. ", "년 또는 월이 부족 합니다. "},
                {"common", TMediaKind::Catv, &common, validEntry, "년 또는 월이 부족 합니다. ", "년 또는 월이 부족 합니다. "}};
    }
};

} // namespace

// Every screen of the entry frame, driven as the user does: the month boxes take four and two
// characters, a month that is none is refused with the screen's message before anything is
// read, "3" and "03" save under March, and with January closed month "1" is refused.
TEST_F(TypedMonthsTest, EntryFrameScreensSaveOnlyUnderAMonthTheyRead)
{
    for (const TFrameScreen &s : frameScreens()) {
        const TMediaTable &t = mediaTable(s.kind);
        int saved = 0;
        for (const TMonthCase &c : monthCases()) {
            auto f = s.make();
            f->resize(1366, 768);
            f->show();
            typeCommon(*f);
            f->ac_year->setEditText(c.year);
            f->ac_mnth->setEditText(c.month);
            EXPECT_LE(f->ac_year->currentText().size(), 4) << s.name;
            EXPECT_LE(f->ac_mnth->currentText().size(), 2) << s.name;
            const QString before = mediaTables();
            TestMessages::clear();
            send(*f, "SAVE");
            if (c.saved) {
                ++saved;
                EXPECT_TRUE(TestMessages::contains("입력 되었습니다.")) << s.name << what(c) << shownMessages().toStdString();
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '202403'").arg(t.table, t.col("yymm"))), saved)
                    << s.name << what(c);
            } else {
                EXPECT_TRUE(TestMessages::contains("년 또는 월이 부족 합니다. ")) << s.name << what(c) << shownMessages().toStdString();
                EXPECT_FALSE(TestMessages::contains("string right truncation")) << s.name << what(c);
                EXPECT_EQ(mediaTables(), before) << s.name << what(c);
            }
        }
        EXPECT_EQ(keysOf(t), "202403/0001,202403/0002") << s.name;

        // January closed: "1" is January, and refused.
        lockMonth(t.lockKind, "202401");
        auto f = s.make();
        typeCommon(*f);
        f->ac_mnth->setEditText("1");
        const QString before = mediaTables();
        TestMessages::clear();
        send(*f, "SAVE");
        EXPECT_TRUE(TestMessages::contains("2024-01월의 " + t.medium + " DataBase가 잠금처리 되어 있습니다.!\r\r입력할 수 없습니다.!!"))
            << s.name << shownMessages().toStdString();
        EXPECT_EQ(mediaTables(), before) << s.name;

        // The copy's target month is read the same way; "3" copies into March.
        f->ac_mnth->setEditText("3");
        f->DataSearch();
        ASSERT_EQ(f->View1->recordCount(), 2) << s.name << " the grid finds March by \"3\"";
        for (const TMonthCase &c : monthCases()) {
            if (c.saved)
                continue;
            f->View1->tickAll(true);
            f->B_year->setEditText(c.year);
            f->B_mnth->setEditText(c.month);
            TestMessages::clear();
            f->CopyBTNClick();
            EXPECT_TRUE(TestMessages::contains("복사이동 년월이 정확하지 않습니다")) << s.name << what(c) << shownMessages().toStdString();
            EXPECT_EQ(mediaTables(), before) << s.name << what(c);
        }
        if (s.copyLocked) {
            f->B_year->setEditText("2024");
            f->B_mnth->setEditText("1");
            TestMessages::clear();
            f->CopyBTNClick();
            EXPECT_TRUE(TestMessages::contains("2024-01월의 " + t.medium + " DataBase가 잠금처리 되어 있습니다.!\r\rData를 처리 할 수 없습니다.!!"))
                << s.name << shownMessages().toStdString();
            EXPECT_EQ(mediaTables(), before) << s.name << " copy into closed January";
        }

        // The grid's month search: a month that is none is said so and lists nothing.
        for (const TMonthCase &c : monthCases()) {
            f->ac_year->setEditText(c.year);
            f->ac_mnth->setEditText(c.month);
            TestMessages::clear();
            f->DataSearch();
            if (c.saved) {
                EXPECT_EQ(f->View1->recordCount(), 2) << s.name << what(c);
            } else if (!c.month.trimmed().isEmpty() && !c.year.trimmed().isEmpty()) {
                EXPECT_EQ(f->View1->recordCount(), 0) << s.name << what(c);
                EXPECT_TRUE(TestMessages::contains("조회년월을 확인해 주세요.")) << s.name << what(c) << shownMessages().toStdString();
            }
        }
    }
}

// The broadcast, print and digital saves and the common checks through their rules: the same
// table with each screen's own message for a year or month that is none.
TEST_F(TypedMonthsTest, EveryMediumsSaveRulesReadTheMonthBeforeTheLock)
{
    for (const TLayerSave &s : layerSaves()) {
        const TMediaTable &t = mediaTable(s.kind);
        Db::exec("DELETE FROM dblock");
        // A month that is no month cannot be locked either: the refusal must be the month's.
        for (const QString &kind : QSet<QString>{t.lockKind, QStringLiteral("11")})
            for (const char *m : {"202413", "20240", "20x403"})
                lockMonth(kind, QString::fromLatin1(m));
        for (const TMonthCase &c : monthCases()) {
            TMediaEntry e = s.entry();
            e.year = c.year;
            e.month = c.month;
            const QString before = mediaTables();
            TestMessages::clear();
            const TWriteResult r = saveRecord(t, *s.rules, e, [](const QString &q) { return TfrmRs::Question(q); });
            if (c.saved) {
                EXPECT_TRUE(r.done()) << s.name << what(c) << r.message.toStdString();
            } else {
                const bool yearWrong = !TypedPeriod::readYear(c.year);
                EXPECT_EQ(r.message, yearWrong ? s.yearMessage : s.monthMessage) << s.name << what(c);
                EXPECT_EQ(mediaTables(), before) << s.name << what(c);
            }
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '202403'").arg(t.table, t.col("yymm"))), 2) << s.name;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 <> '202403'").arg(t.table, t.col("yymm"))), 0) << s.name;

        for (const QString &kind : QSet<QString>{t.lockKind, QStringLiteral("11")})
            lockMonth(kind, "202401");
        TMediaEntry e = s.entry();
        e.month = "1";
        const QString before = mediaTables();
        const TWriteResult r = saveRecord(t, *s.rules, e, [](const QString &) { return true; });
        EXPECT_EQ(r.outcome, TWriteOutcome::Refused) << s.name;
        EXPECT_TRUE(r.message.startsWith("2024-01월")) << s.name << r.message.toStdString();
        EXPECT_EQ(mediaTables(), before) << s.name;
    }
}

// The AOR screen saves under a month it reads, searches a period from "1" to "2" as January to
// February, and refuses a month that is none in either.
TEST_F(TypedMonthsTest, AorSavesAndSearchesOnlyMonthsItReads)
{
    const TMediaTable &t = mediaTable(TMediaKind::Aor);
    int saved = 0;
    for (const TMonthCase &c : monthCases()) {
        TME237F f;
        f.show();
        typeAor(f);
        f.ac_year->setEditText(c.year);
        f.ac_mnth->setEditText(c.month);
        EXPECT_LE(f.ac_year->currentText().size(), 4);
        EXPECT_LE(f.ac_mnth->currentText().size(), 2);
        const QString before = mediaTables();
        TestMessages::clear();
        send(f, "SAVE");
        if (c.saved) {
            EXPECT_TRUE(TestMessages::contains("입력되었습니다.")) << what(c) << shownMessages().toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM me180t WHERE bm_yymm = '202403'"), ++saved) << what(c);
        } else {
            EXPECT_TRUE(TestMessages::contains("년/월 중 한곳이 없습니다. ")) << what(c) << shownMessages().toStdString();
            EXPECT_EQ(mediaTables(), before) << what(c);
        }
    }
    EXPECT_EQ(keysOf(t), "202403/0001,202403/0002");

    lockMonth(t.lockKind, "202401");
    {
        TME237F f;
        typeAor(f);
        f.ac_mnth->setEditText("1");
        const QString before = mediaTables();
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains("2024-01월의 AOR DataBase가 잠금처리 되어 있습니다.!\r\r입력할 수 없습니다.!!"))
            << shownMessages().toStdString();
        EXPECT_EQ(mediaTables(), before);
    }

    // The period search reads its bounds as months: "1" to "2" is January to February, "3" to
    // "3" March; a bound that is none is refused with the screen's message.
    Db::exec("INSERT INTO me180t (bm_yymm, bm_ilno, bm_kubn, bm_clcd) VALUES ('202401', '0001', 'J', 'A0001')");
    Db::exec("INSERT INTO me180t (bm_yymm, bm_ilno, bm_kubn, bm_clcd) VALUES ('202410', '0001', 'J', 'A0001')");
    TME237F f;
    f.show();
    auto period = [&f](const QString &fromMonth, const QString &toMonth) {
        f.sr_styy->setEditText("2024");
        f.sr_stmm->setEditText(fromMonth);
        f.sr_enyy->setEditText("2024");
        f.sr_enmm->setEditText(toMonth);
        f.ac_mekb2->setCurrentText("전체");
        TestMessages::clear();
        f.View1->clear();
        f.DataSearch("SR");
        QStringList months;
        for (int r = 0; r < f.View1->recordCount(); ++r)
            months << f.View1->value(r, "TYEAR").toString() + f.View1->value(r, "TMNTH").toString();
        months.sort();
        return months.join(',');
    };
    EXPECT_EQ(period("1", "2"), "202401");
    EXPECT_EQ(period("3", "03"), "202403,202403");
    EXPECT_EQ(period("01", "12"), "202401,202403,202403,202410");
    for (const TMonthCase &c : monthCases()) {
        if (c.saved || c.year != "2024")
            continue;
        EXPECT_EQ(period(c.month, "12"), "") << what(c);
        EXPECT_TRUE(TestMessages::contains("조회 시작년월이 부족 합니다.")) << what(c) << shownMessages().toStdString();
        EXPECT_EQ(period("01", c.month), "") << what(c);
        EXPECT_TRUE(TestMessages::contains("조회 종료년월이 부족 합니다.")) << what(c) << shownMessages().toStdString();
    }
}

// The manual VAT change names a month that is none as such (never "수정 할 데이터가
// 없습니다.!!"), and its search refuses it; the commission run reads its boxes the same way.
TEST_F(TypedMonthsTest, ManualVatAndTheCommissionRunReadTheirMonths)
{
    Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_clcd, bm_mscd, bm_amnt, bm_rscd) "
             "VALUES ('202403', '0001', '1', 'A0001', 'B0001', 1000000, '1000')");
    for (const TMonthCase &c : monthCases()) {
        const QString before = mediaTables();
        TestMessages::clear();
        const TWriteResult r = ManualVat::save({c.year, c.month, "0001", "100", "200", "20"});
        if (c.saved) {
            EXPECT_TRUE(r.done()) << what(c) << r.message.toStdString();
            EXPECT_EQ(rowText("SELECT bm_amvt, bm_susu, bm_suvt FROM me110t"), "100/200/20");
            Db::exec("UPDATE me110t SET bm_amvt = NULL, bm_susu = NULL, bm_suvt = NULL");
        } else {
            EXPECT_EQ(r.message, TypedPeriod::readYear(c.year) ? "월이 부족합니다" : "년도가 부족합니다") << what(c);
            EXPECT_EQ(mediaTables(), before) << what(c);
        }

        const TWriteResult run = Broadcast::runCommission(c.year, c.month, [](const QString &) { return true; });
        if (c.saved) {
            EXPECT_TRUE(run.done()) << what(c) << run.message.toStdString();
            EXPECT_EQ(rowText("SELECT bm_susu FROM me110t"), "135000") << what(c);
            Db::exec("UPDATE me110t SET bm_amvt = NULL, bm_susu = NULL, bm_suvt = NULL");
        } else {
            EXPECT_EQ(run.message, "년 또는 월 이  없습니다, 입력 해 주십시오.!") << what(c);
            EXPECT_EQ(mediaTables(), before) << what(c);
        }
    }
    lockMonth("01", "202401");
    Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_clcd, bm_amnt) VALUES ('202401', '0001', '1', 'A0001', 1000)");
    const QString before = mediaTables();
    EXPECT_EQ(ManualVat::save({"2024", "1", "0001", "1", "2", "3"}).message,
              "전파 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다");
    EXPECT_EQ(Broadcast::runCommission("2024", "1", [](const QString &) { return true; }).message,
              "전파 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다");
    EXPECT_EQ(mediaTables(), before);

    // The manual VAT search: "3" lists March; a month that is none is said so.
    TME256F f;
    f.show();
    f.period->year->setEditText("2024");
    f.period->month->setEditText("3");
    f.DataSearch();
    EXPECT_EQ(f.View1->value(0, "ILNO").toString().trimmed(), "0001");
    for (const TMonthCase &c : monthCases()) {
        if (c.saved || c.month.trimmed().isEmpty() || c.year.trimmed().isEmpty())
            continue; // an empty box takes today's month
        f.period->year->setEditText(c.year);
        f.period->month->setEditText(c.month);
        TestMessages::clear();
        f.DataSearch();
        EXPECT_TRUE(TestMessages::contains("조회년월을 확인해 주세요.")) << what(c) << shownMessages().toStdString();
    }
    TYearMonthBoxes boxes(&f, "y", "m");
    boxes.year->setEditText("2024");
    boxes.month->setEditText("13");
    EXPECT_EQ(boxes.yymm(), "") << "no key joined of texts that are no month";
    boxes.month->setEditText("3");
    EXPECT_EQ(boxes.yymm(), "202403");
}

// The date boxes of the entry frame are checked when saved with the button, whatever Enter
// did: a date that is none is refused with the box's message and nothing written; a date is
// written "yyyy-mm-dd". Each is a calendar date box.
TEST_F(TypedMonthsTest, EntryFrameDatesAreReadWhenSavedAndWrittenInFull)
{
    for (const TFrameScreen &s : frameScreens()) {
        const TMediaTable &t = mediaTable(s.kind);
        auto f = s.make();
        f->show();
        QList<QPair<QLineEdit *, QString>> boxes = {{f->ac_stdt, "stdt"}, {f->ac_cgdt, "cgdt"}};
        if (f->ac_endt)
            boxes.append({f->ac_endt, "endt"});
        for (const auto &[box, suffix] : boxes) {
            EXPECT_TRUE(qobject_cast<TDateBox *>(box)) << s.name << ' ' << suffix.toStdString();
            for (const TDateCase &c : dateCases()) {
                Db::exec(QStringLiteral("DELETE FROM %1").arg(t.table));
                send(*f, "ADD");
                typeCommon(*f);
                if (f->ac_endt)
                    f->ac_endt->setText("2024-05-20");
                f->ac_cgdt->setText("2024-05-31");
                box->setText(c.typed); // retyped after Enter, then the save button
                TestMessages::clear();
                send(*f, "SAVE");
                const std::string why = std::string(s.name) + ' ' + suffix.toStdString() + ' ' + c.typed.toStdString();
                if (c.stored.isEmpty()) {
                    EXPECT_TRUE(TestMessages::contains(suffix == "cgdt" ? "청구일자가 정확하지 않습니다"
                                                                        : "게재일이 부족 합니다. 입력해 주세요.!"))
                        << why << shownMessages().toStdString();
                    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.table)), 0) << why;
                } else {
                    EXPECT_TRUE(TestMessages::contains("입력 되었습니다.")) << why << shownMessages().toStdString();
                    EXPECT_EQ(rowText(QStringLiteral("SELECT %1 FROM %2").arg(t.col(suffix), t.table)), c.stored) << why;
                }
            }
        }
        if (s.kind == TMediaKind::Catv) {
            f->resize(1366, 768);
            f->grab().save(TestSupport::grabFile("ME230F-dates.png"));
            auto *d = static_cast<TDateBox *>(f->ac_stdt);
            d->setText("2026-3-5");
            d->showCalendar();
            ASSERT_TRUE(d->calendar());
            EXPECT_EQ(d->calendar()->selectedDate(), QDate(2026, 3, 5)) << "the calendar opens on the date read";
            d->calendar()->window()->grab().save(TestSupport::grabFile("ME230F-calendar.png"));
            d->calendar()->window()->close();
        }
        // An empty start date stays allowed.
        Db::exec(QStringLiteral("DELETE FROM %1").arg(t.table));
        send(*f, "ADD");
        typeCommon(*f);
        f->ac_stdt->clear();
        f->ac_cgdt->setText("2024-05-31");
        TestMessages::clear();
        send(*f, "SAVE");
        EXPECT_TRUE(TestMessages::contains("입력 되었습니다.")) << s.name << shownMessages().toStdString();
    }
}

// The broadcast and digital dates of their own boxes, the AOR invoice date and the internet
// date panel: the same table of dates.
TEST_F(TypedMonthsTest, OtherMediaDatesAreReadAndWrittenInFull)
{
    struct TBox {
        const char *name;
        TMediaKind kind;
        const TSaveRules *rules;
        std::function<TMediaEntry()> entry;
        QString suffix, message;
    };
    const QList<TBox> boxes = {
        {"broadcast start", TMediaKind::Broadcast, &Broadcast::saveRules(), broadcastEntry, "stdd", "시작일이 부족 합니다. 입력해 주세요.!"},
        {"broadcast end", TMediaKind::Broadcast, &Broadcast::saveRules(), broadcastEntry, "eddd", "게재일이 부족 합니다. 입력해 주세요.!"},
        {"print billing", TMediaKind::Print, &Print::saveRules(), printEntry, "cgdt", "청구일자가 정확하지 않습니다"},
        {"print placement", TMediaKind::Print, &Print::saveRules(), printEntry, "stdt", "게재일이 부족 합니다. 입력해 주세요.!"},
        {"digital rep billing", TMediaKind::Digital, &Digital::saveRules(), [] {
             TMediaEntry e = digitalEntry();
             e.text["rpdt"] = "2024-05-31";
             return e;
         }, "rpdt", "Rep사 정구일이 부족 합니다. 입력해 주세요.!"},
    };
    for (const TBox &b : boxes) {
        const TMediaTable &t = mediaTable(b.kind);
        for (const TDateCase &c : dateCases()) {
            Db::exec(QStringLiteral("DELETE FROM %1").arg(t.table));
            TMediaEntry e = b.entry();
            e.text[b.suffix] = c.typed;
            const TWriteResult r = saveRecord(t, *b.rules, e, [](const QString &) { return true; });
            const std::string why = std::string(b.name) + ' ' + c.typed.toStdString();
            if (c.stored.isEmpty()) {
                EXPECT_EQ(r.message, b.message) << why;
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.table)), 0) << why;
            } else {
                EXPECT_TRUE(r.done()) << why << r.message.toStdString() << shownMessages().toStdString();
                EXPECT_EQ(rowText(QStringLiteral("SELECT %1 FROM %2").arg(t.col(b.suffix), t.table)), c.stored) << why;
            }
        }
    }

    for (const TDateCase &c : dateCases()) {
        Db::exec("DELETE FROM me180t");
        TME237F f;
        typeAor(f);
        EXPECT_TRUE(qobject_cast<TDateBox *>(f.ac_sgdt));
        f.ac_sgdt->setText(c.typed);
        TestMessages::clear();
        send(f, "SAVE");
        if (c.stored.isEmpty()) {
            EXPECT_TRUE(TestMessages::contains("계산서 일자가 정확하지 않습니다")) << c.typed.toStdString() << shownMessages().toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM me180t"), 0) << c.typed.toStdString();
        } else {
            EXPECT_EQ(rowText("SELECT bm_sgdt FROM me180t"), c.stored) << c.typed.toStdString() << shownMessages().toStdString();
        }
    }

    // The internet screen's payment date panel on ticked rows.
    makeRecord(mediaTable(TMediaKind::Internet), "202405", "0001", "60001", 1000);
    TME240F f;
    f.show();
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("05");
    f.DataSearch();
    ASSERT_EQ(f.View1->recordCount(), 1);
    EXPECT_TRUE(qobject_cast<TDateBox *>(f.ac_ipdt));
    for (const TDateCase &c : dateCases()) {
        Db::exec("UPDATE me140t SET it_ipdt = NULL");
        f.View1->tickAll(true);
        f.ac_kubn->setEditText("입금");
        f.ac_ipdt->setText(c.typed);
        TestMessages::clear();
        f.dateBTNClick();
        if (c.stored.isEmpty()) {
            EXPECT_TRUE(TestMessages::contains("수금일자가 정확하지 않습니다")) << c.typed.toStdString() << shownMessages().toStdString();
            EXPECT_EQ(rowText("SELECT COALESCE(it_ipdt, 'null') FROM me140t"), "null") << c.typed.toStdString();
        } else {
            EXPECT_EQ(rowText("SELECT it_ipdt FROM me140t"), c.stored) << c.typed.toStdString() << shownMessages().toStdString();
        }
    }
}

// The statement, invoice issue and invoice upload searches take the month their boxes hold,
// "3" as March; boxes that hold none fall back to the login month, written back into them.
TEST_F(TypedMonthsTest, StatementAndInvoiceSearchesReadTheirMonthOrShowTheLoginMonth)
{
    QWidget w;
    TYearMonthBoxes boxes(&w, "ac_year", "ac_mnth");
    struct Case {
        QString year, month, searched;
    } cases[] = {{"2024", "3", "202403"}, {"2023", "03", "202303"}, {"2024", "13", "202405"}, {"17", "03", "202405"},
                 {"20x4", "3", "202405"}, {"", "", "202405"}, {"2024", "삼월", "202405"}};
    for (const Case &c : cases) {
        boxes.year->setEditText(c.year);
        boxes.month->setEditText(c.month);
        EXPECT_EQ(MediaUi::searchMonth(boxes.year, boxes.month), c.searched) << c.year.toStdString() << c.month.toStdString();
        if (c.searched == "202405" && c.month != "05")
            EXPECT_EQ(boxes.year->currentText() + boxes.month->currentText(), "202405") << "the month searched is shown";
    }
}

// The status screens that select by month read the boxes the same way: "3" is March, a month
// that is none is refused with the screen's message, and each box takes four and two characters.
TEST_F(TypedMonthsTest, StatusScreensSelectOnlyByMonthsTheyRead)
{
    Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_clcd, bm_mscd, bm_amnt, bm_rscd) "
             "VALUES ('202403', '0001', '1', 'A0001', 'B0001', 1000000, '1000')");
    TME214F trust;
    trust.ac_rscd->setText("1000");
    TME215F items;
    TME212F run;
    TME229F register_;
    register_.ac_mekb->setChecked(0, true);
    TME254F bulk;
    bulk.ac_mekb->setCurrentIndex(1);
    struct TScreen {
        const char *name;
        QComboBox *year, *month;
        std::function<void()> search;
        QString yearMessage, monthMessage;
        bool blankIsLoginMonth; // the screen fills empty boxes with the login month
    };
    const QList<TScreen> screens = {
        {"TME214F", trust.period->year, trust.period->month, [&] { trust.ProcessBTNClick(); }, "년도가 없습니다", "월이 없습니다", false},
        {"TME215F", items.period->year, items.period->month, [&] { items.ProcessBTNClick(); }, "년도가 부족합니다", "월이 부족합니다", false},
        {"TME212F", run.ac_year, run.ac_mnth, [&] { run.ResultSearch(); }, "조회년월을 확인해 주세요.", "조회년월을 확인해 주세요.", false},
        {"TME229F", register_.period->year, register_.period->month, [&] { register_.SearchBTNClick(); },
         "조회년월을 확인해 주세요.", "조회년월을 확인해 주세요.", true},
        {"TME254F", bulk.startMonth->year, bulk.startMonth->month, [&] {
             bulk.endMonth->year->setEditText("2024");
             bulk.endMonth->month->setEditText("12");
             bulk.OpenRecords(QString());
         },
         "시작 년월이 잘못 되었습니다.", "시작 년월이 잘못 되었습니다.", false},
    };
    for (const TScreen &s : screens) {
        for (const TMonthCase &c : monthCases()) {
            if (s.blankIsLoginMonth && (c.year.trimmed().isEmpty() || c.month.trimmed().isEmpty()))
                continue;
            s.year->setEditText(c.year);
            s.month->setEditText(c.month);
            EXPECT_LE(s.year->currentText().size(), 4) << s.name;
            EXPECT_LE(s.month->currentText().size(), 2) << s.name;
            const QString message = TypedPeriod::readYear(c.year) ? s.monthMessage : s.yearMessage;
            TestMessages::clear();
            s.search();
            EXPECT_EQ(TestMessages::contains(message), !c.saved) << s.name << what(c) << shownMessages().toStdString();
        }
    }
    // Each found March by "3".
    trust.period->year->setEditText("2024");
    trust.period->month->setEditText("3");
    trust.ProcessBTNClick();
    items.period->year->setEditText("2024");
    items.period->month->setEditText("3");
    items.ProcessBTNClick();
    run.ac_year->setEditText("2024");
    run.ac_mnth->setEditText("3");
    run.ResultSearch();
    EXPECT_EQ(run.View1->value(0, "CLCD").toString(), "A0001");
}
