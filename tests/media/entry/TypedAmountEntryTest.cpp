// Amounts as a user types or pastes them into the media entries: read as the number they
// are, or refused with the field's message before any question or write; "광고비가 [0]
// 입니까 ?" asked of a zero the user typed, never of a text that is no number.

#include "tests/media/MediaFixture.h"
#include "tests/media/entry/EntryTyping.h"
#include "tests/support/TypedAmounts.h"

#include "core/entry/TypedAmount.h"
#include "media/entry/ME235P.h"
#include "media/entry/ME237P.h"
#include "media/entry/ME240P.h"
#include "media/entry/ME250P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace MediaTest;
using namespace MediaRecord;

namespace {

class MediaTypedAmountTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
        makeMediaCode("60001", "누리포털", "B0001");
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('10', '매체본부')");
        TestMessages::setDefaultAnswer(true);
    }
};

// Every row the media entries and the AOR entry write, to show that a refusal wrote nothing.
QString typedMediaRows()
{
    QString all;
    for (const char *sql : {"SELECT LIST(ip_ilno || '/' || CAST(ip_amnt AS VARCHAR(30)) || '/' || CAST(ip_susu AS VARCHAR(30)), ';') FROM me160t",
                            "SELECT LIST(it_ilno || '/' || CAST(it_amnt AS VARCHAR(30)) || '/' || CAST(it_susu AS VARCHAR(30)), ';') FROM me140t",
                            "SELECT LIST(oy_ilno || '/' || CAST(oy_amnt AS VARCHAR(30)) || '/' || CAST(oy_susu AS VARCHAR(30)), ';') FROM me150t",
                            "SELECT LIST(bm_ilno || '/' || CAST(bm_dsmt AS VARCHAR(30)) || '/' || CAST(bm_susu AS VARCHAR(30)), ';') FROM me180t"})
        all += Db::scalar(QString::fromLatin1(sql)).toString() + QLatin1Char('|');
    return all;
}

template <class F> F &typedMediaAs(TMsgForm &f) { return static_cast<F &>(f); }

void typedFillEntry(TMsgForm &f)
{
    auto &e = static_cast<TMediaEntryFrame &>(f);
    typeEntryCommon(e, 7000);
    e.ac_youl->setEditText("13");
    e.ac_youlExit();
}

TEST_F(MediaTypedAmountTest, EveryAmountFieldReadsTheNumberTypedOrRefusesItAndWritesNothing)
{
    const auto entry = [](auto field) { return [field](TMsgForm &f) { return static_cast<TMediaEntryFrame &>(f).*field; }; };
    const auto save = [](TMsgForm &f) { send(f, "SAVE"); };
    const TypedAmounts::TBoxRow rows[] = {
        {"TME240F 광고비", [] { return std::make_unique<TME240F>(); }, typedFillEntry, entry(&TMediaEntryFrame::ac_amnt),
         save, "SELECT it_amnt FROM me140t", "광고비"},
        {"TME240F 부가세", [] { return std::make_unique<TME240F>(); }, typedFillEntry, entry(&TMediaEntryFrame::ac_amvt),
         save, "SELECT it_amvt FROM me140t", "부가세"},
        {"TME240F 수수료", [] { return std::make_unique<TME240F>(); }, typedFillEntry, entry(&TMediaEntryFrame::ac_susu),
         save, "SELECT it_susu FROM me140t", "수수료"},
        {"TME235F 광고비", [] { return std::make_unique<TME235F>(); }, typedFillEntry, entry(&TMediaEntryFrame::ac_amnt),
         save, "SELECT ip_amnt FROM me160t", "광고비"},
        {"TME235F 수수료부가세", [] { return std::make_unique<TME235F>(); }, typedFillEntry, entry(&TMediaEntryFrame::ac_suvt),
         save, "SELECT ip_suvt FROM me160t", "수수료부가세"},
        {"TME250F 광고비", [] { return std::make_unique<TME250F>(); }, typedFillEntry, entry(&TMediaEntryFrame::ac_amnt),
         save, "SELECT oy_amnt FROM me150t", "광고비"},
        {"TME237F 대상금액", [] { return std::make_unique<TME237F>(); },
         [](TMsgForm &f) { typeAorRecord(typedMediaAs<TME237F>(f), typedMediaAs<TME237F>(f).CB_jk, "1000001", "3.5"); },
         [](TMsgForm &f) { return typedMediaAs<TME237F>(f).ac_dsmt; }, save, "SELECT bm_dsmt FROM me180t", "대상금액"},
        {"TME237F 수수료", [] { return std::make_unique<TME237F>(); },
         [](TMsgForm &f) { typeAorRecord(typedMediaAs<TME237F>(f), typedMediaAs<TME237F>(f).CB_jk, "1000001", "3.5"); },
         [](TMsgForm &f) { return typedMediaAs<TME237F>(f).ac_susu; }, save, "SELECT bm_susu FROM me180t", "수수료"},
    };
    // What the user typed or pasted, and what is stored: nothing means refused.
    const TypedAmounts::TTyped typed[] = {
        {"1O0", {}}, // a letter O: never "광고비가 [0] 입니까 ?"
        {"abc", {}},
        {"6OO000", {}},
        {"1,2O0", {}},
        {"12.7", {}}, // no whole won
        {"1e3", {}},
        {"123456789012345678901", {}},
        {"１２３", 123},
        {" 1,200 ", 1200},
    };
    TypedAmounts::expectReadOrRefused(rows, typed, typedMediaRows, [] {
        for (const char *table : {"me150t", "me160t", "me140t", "me180t"})
            Db::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    });
}

// The internet entry asks before saving an ad cost of 0 only when the user typed a zero.
TEST_F(MediaTypedAmountTest, AZeroAdCostIsAskedOfAZeroTypedOnly)
{
    for (const char *typed : {"0", "", "1O0"}) {
        TME240F f;
        f.show();
        typedFillEntry(f);
        f.ac_amnt->setText(QString::fromLatin1(typed));
        TestMessages::clear();
        TestMessages::answerNext({false});
        send(f, "SAVE");
        const bool asked = TestMessages::contains("광고비가 [0] 입니까 ?");
        EXPECT_EQ(asked, QByteArray(typed) != "1O0") << typed << " " << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM me140t"), 0) << typed;
    }
}

// Enter in the ad cost and in the rate computes nothing from a text that is no number.
TEST_F(MediaTypedAmountTest, EnterAndTheRateComputeNothingFromATextThatIsNoNumber)
{
    TME240F f;
    f.show();
    typedFillEntry(f);
    f.ac_amvt->setText("7");
    f.ac_amnt->setText("12.7");
    f.ac_amnt->setFocus();
    TestMessages::clear();
    enter(f.ac_amnt);
    EXPECT_EQ(TestMessages::texts(), QStringList{TypedAmount::refusal("광고비")});
    EXPECT_EQ(f.ac_amvt->text(), "7");
    EXPECT_EQ(f.focusWidget(), f.ac_amnt);
    // A rate of "1e3" is no rate: the commission stays as it was, and the save fails as a
    // rate that is no number does, rolled back.
    f.ac_amnt->setText("7,000");
    f.ac_susu->setText("5");
    f.ac_youl->setEditText("1e3");
    f.ac_youlExit();
    EXPECT_EQ(f.ac_susu->text(), "5");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me140t"), 0);
    // A letter never enters the ad cost or the rate.
    f.ac_amnt->clear();
    QTest::keyClicks(f.ac_amnt, "1O0");
    EXPECT_EQ(f.ac_amnt->text(), "10");
    f.ac_youl->setEditText("");
    QTest::keyClicks(f.ac_youl->lineEdit(), "1x3");
    EXPECT_EQ(f.ac_youl->currentText(), "13");
}

} // namespace
