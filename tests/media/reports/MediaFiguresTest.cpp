// Hand-worked figures of the media reports, one small fixture per case: the media company's
// commission without the advertiser's markup, a subtotal per table and sub-kind, the VAT as
// it enters its total, and amounts stored with cents whose rows, group rows, footer and
// workbook add up the whole won the rows show.

#include "tests/media/MediaFixture.h"
#include "core/PublicFuncMedia.h"

#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "media/MediaChoice.h"
#include "media/reports/ME219P.h"
#include "media/reports/ME221P.h"
#include "media/reports/ME222P.h"
#include "media/reports/ME223P.h"
#include "tests/core/ExcelTestPython.h"

#include <QComboBox>
#include <QJsonObject>
#include <cmath>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

// A filter for February 2024 over all kinds. The list keeps one entry per kind name, in the order
// of kindNames(): the name itself for 전체 and an empty string for the others, so the positions
// still match the names.
MediaReport::TFilter allKinds()
{
    MediaReport::TFilter f;
    for (const QString &k : MediaChoice::kindNames())
        f.kinds << (k == QStringLiteral("전체") ? k : QString());
    f.from = "202402";
    f.to = "202402";
    f.target = "A";
    return f;
}

// Inserts one placement, filling in the keys the case doesn't give. The columns are taken by
// value, so the additions stay local to this call.
void placement(const char *table, const char *prefix, const char *ilno, QMap<QString, QVariant> cols)
{
    const QMap<QString, QVariant> base{{"yymm", "202402"}, {"ilno", ilno}, {"clcd", "A0001"}, {"mscd", "B0001"},
                                       {"mecd", "10001"},  {"bncd", "10"},  {"tmcd", "11"}};
    // Values from the caller win: the second print record of the cents fixture keeps its own clcd
    // and mecd and takes only the month, mscd, bncd and tmcd from here. A me180t row gets no
    // default mscd; the case that uses that table passes gucd instead.
    for (auto it = base.begin(); it != base.end(); ++it)
        if (!cols.contains(it.key()) && !(QLatin1String(table) == QLatin1String("me180t") && it.key() == "mscd"))
            cols.insert(it.key(), it.value());
    insertRow(table, prefix, cols);
}

// Print, CATV and another print record (of another advertiser and medium) with cents in
// every amount column.
void centsFixture()
{
    // Every fraction in this fixture is a half or more, so dropping it and rounding it give
    // different won: 100.5 becomes 100 in one report and 101 in another. The expected rows can
    // therefore tell the two apart.
    placement("me120t", "pm", "0001", {{"ingu", "1"}, {"exec", "집행"}, {"amnt", 100.5}, {"amvt", 10.5}, {"susu", 20.5}, {"suvt", 2.5}});
    placement("me120t", "pm", "0002", {{"ingu", "1"}, {"exec", "집행"}, {"clcd", "A0002"}, {"mecd", "10002"}, {"amnt", 200.7}, {"amvt", 20.7},
                                       {"susu", 40.7}, {"suvt", 4.7}});
    // The CATV record belongs to the same advertiser as the first print record, yet the reports
    // must keep the two in separate rows.
    placement("me130t", "ca", "0001", {{"exec", "집행"}, {"amnt", 300.9}, {"amvt", 30.9}, {"susu", 60.9}, {"suvt", 6.9}});
}

// Turns the chosen columns into one string per row, so that a whole table compares in one step and
// a mismatch prints readably. A null becomes "-", which tells a missing name from an empty one.
// Doubles are written with 15 significant digits, so a leftover fraction such as 100.5 shows up
// instead of being rounded away.
QStringList lines(const LevelReport::TTable &t, const QStringList &cols)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList cells;
        for (const QString &c : cols) {
            const QVariant v = t.value(r, c);
            cells << (v.isNull() ? QStringLiteral("-")
                                 : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString());
        }
        out << cells.join('|');
    }
    return out;
}

class MediaFiguresTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base class prepares the database, so it has to run before the clients and media
        // codes are inserted.
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-02-05";
        // The exports are read back from the file itself, so no desktop program needs to open
        // them.
        TExcelFiles::setDesktopOpenEnabled(false);
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        // B0001 is the media company that placement() uses by default and that both media codes
        // below belong to.
        makeClient("B0001", "나래방송");
        makeMediaCode("10001", "나래TV", "B0001");
        makeMediaCode("10002", "나래신문", "B0001");
    }
};

TEST_F(MediaFiguresTest, HandWorkedCasesPerReport)
{
    // ME221 is checked with this list too, as it gives its amounts under the same column names.
    const QStringList me219{"CLCD", "AMNT", "AMVT", "AMTT", "SUSU", "SUVT", "SUTT"};
    const QStringList me222{"SRT", "SRT2", "AMNT", "AMVT", "AMSUM", "SUSU", "SUVT", "SUSUM", "NETAMT"};
    // One case: the fixture fills the emptied tables, rows builds the report, and cols picks the
    // columns that are compared with want. The functions run only inside the loop, so building the
    // array touches no table.
    struct TCase {
        const char *what;
        std::function<void()> fixture;
        std::function<LevelReport::TTable()> rows;
        QStringList cols, want;
    };
    // The reports drop cents at different points, which the cents cases pin down. ME219 drops the
    // VAT's fraction before adding: 300.9 + 30 = 330.9, shown as 330. ME222 adds first: 300.9 +
    // 30.9 = 331.8, shown as 331, although its two parts show 300 and 30. ME223 rounds to the
    // nearest won, so 300.9 becomes 301.
    const TCase cases[] = {
        {"ME222: the digital markup is the advertiser's, not the media company's commission",
         [] {
             // The net amount is 660000 - 110000 = 550000. The 20000 of mksu must not change any
             // column; taken off the commission it would leave 80000. With a single record, the
             // row and both levels of totals above it are equal.
             placement("me170t", "dt", "0001", {{"exec", "집행"}, {"amnt", 600000}, {"amvt", 60000}, {"susu", 100000},
                                                {"mksu", 20000}, {"suvt", 10000}});
         },
         [] { return ME222::rows(allKinds()); }, me222,
         {"8|1|600000|60000|660000|100000|10000|110000|550000", "8|2|600000|60000|660000|100000|10000|110000|550000",
          "8|3|600000|60000|660000|100000|10000|110000|550000"}},
        {"ME223: broadcast and print of unknown sub-kinds, each its own subtotal",
         [] {
             // Neither mekb 3 nor ingu 9 gets a group or a name, so both show "-". They must still
             // not fall into one group, which would give a single subtotal of 1000 instead of 300
             // and 700.
             placement("me110t", "bm", "0001", {{"mekb", "3"}, {"amnt", 300}, {"susu", 30}});
             placement("me120t", "pm", "0001", {{"ingu", "9"}, {"exec", "집행"}, {"amnt", 700}, {"susu", 70}});
             placement("me120t", "pm", "0002", {{"ingu", "1"}, {"exec", "집행"}, {"amnt", 50}, {"susu", 5}});
         },
         [] { return TME223F::rows(allKinds(), false); }, {"GUBN", "SRT", "MEKBNM", "BILLING", "SUSU"},
         {"-|1|-|300|30", "-|2|-|300|30", "-|1|-|700|70", "-|2|-|700|70", "4|1|신문|50|5", "4|2|신문|50|5"}},
        {"ME219: an AOR fee's commission VAT enters its total unfloored",
         [] {
             // The commission total is 100.5 + 10.5 = 111. With the VAT floored first it would be
             // 110.5, shown as 110.
             placement("me180t", "bm", "0001", {{"kubn", "J"}, {"mekb", "A"}, {"gucd", "B0001"}, {"amnt", 1000}, {"amvt", 100},
                                                {"susu", 100.5}, {"suvt", 10.5}});
         },
         [] { return ME219::rows(allKinds(), false); }, me219, {"A0001|1000|100|1100|100|10|111"}},
        {"ME221: a print record's totals over its floored VAT",
         [] {
             // Here the VAT is floored before it is added: 100.5 + 10 = 110.5, shown as 110, where
             // the exact sum of 111.2 would show 111. The commission goes the same way: 20.5 + 2 =
             // 22.5, shown as 22.
             placement("me120t", "pm", "0001", {{"ingu", "1"}, {"exec", "집행"}, {"amnt", 100.5}, {"amvt", 10.7},
                                                {"susu", 20.5}, {"suvt", 2.7}});
         },
         [] { return ME221::rows(allKinds()); }, me219, {"A0001|100|10|110|20|2|22"}},
        {"ME219: cents in every amount column, each row in the whole won its totals are made of", centsFixture,
         [] { return ME219::rows(allKinds(), false); }, me219,
         {"A0001|100|10|110|20|2|22", "A0002|200|20|220|40|4|44", "A0001|300|30|330|60|6|66"}},
        {"ME221: the same records one by one", centsFixture, [] { return ME221::rows(allKinds()); }, me219,
         {"A0001|100|10|110|20|2|22", "A0002|200|20|220|40|4|44", "A0001|300|30|330|60|6|66"}},
        // The print company's subtotal adds 100 and 200 shown, never the 301 of the exact sum.
        {"ME222: cents in every amount column, each subtotal and total the sum of its rows as shown", centsFixture,
         [] { return ME222::rows(allKinds()); }, me222,
         {"3|1|300|30|331|60|6|67|264", "3|2|300|30|331|60|6|67|264", "3|3|300|30|331|60|6|67|264",
          "4|1|100|10|111|20|2|23|88", "4|1|200|20|221|40|4|45|176", "4|2|300|30|332|60|6|68|264",
          "4|3|300|30|332|60|6|68|264"}},
        // 101 and 201 to the nearest won make a subtotal of 302, not the 301 of the exact sum.
        {"ME223: cents in every amount column, each subtotal the sum of its rows as shown", centsFixture,
         [] { return TME223F::rows(allKinds(), false); }, {"GUBN", "SRT", "BILLING", "SUSU"},
         {"3|1|301|61", "3|2|301|61", "4|1|101|21", "4|1|201|41", "4|2|302|62"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so each starts by emptying the placement tables; otherwise
        // its rows would mix with those of the case before. The clients and media codes from SetUp
        // stay.
        for (const char *t : {"me110t", "me120t", "me130t", "me140t", "me150t", "me160t", "me170t", "me180t"})
            Db::exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        c.fixture();
        // A mismatch doesn't end the loop, so the remaining cases still run, and the trace names
        // the one that failed.
        EXPECT_EQ(lines(c.rows(), c.cols), c.want);
    }
}

// The screen over cents: the footer adds the whole won the rows show, and the rows export
// carries the grid's figures and their total.
TEST_F(MediaFiguresTest, CentsAddUpOnTheScreenAndInItsWorkbook)
{
    centsFixture();
    TME219F f;
    f.ac_mekb->clickItem(0);
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("02");
    f.ac_year2->setEditText("2024");
    f.ac_mnth2->setEditText("02");
    f.ProBTNClick();
    TGridView *v = f.View1;
    // The footers and the fixed sheet rows below assume exactly these three records.
    ASSERT_EQ(v->rowCount(), 3);
    const QStringList amounts{"AMNT", "AMVT", "AMTT", "SUSU", "SUVT", "SUTT"};
    // Each footer adds the shown won: 100 + 200 + 300 = 600 for AMNT, where the stored amounts
    // make 602.1. In the same way AMTT is 110 + 220 + 330 = 660.
    const QStringList footers{"600", "60", "660", "120", "12", "132"};
    for (int c = 0; c < amounts.size(); ++c)
        EXPECT_EQ(v->footerText(v->columnIndex(amounts.at(c))).trimmed(), footers.at(c)) << amounts.at(c).toStdString();

    // Messages from the search are cleared so that the check below sees only those of the export.
    TestMessages::clear();
    send(f, "MANY_EXCEL", 2);
    ASSERT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join('|').toStdString();
    const QJsonObject cells = ExcelTestPython::dump(TExcelFiles::lastOpenedFile()).value("cells").toObject();
    // Captions in row 2, the rows from row 3, then the total row: each amount as the grid
    // holds it, the total as its footer.
    const QStringList captions{"광고비", "광고비부가세", "광고비계", "수수료", "수수료부가세", "수수료계"};
    int found = 0;
    // Columns are found by their caption, so the test doesn't depend on their order in the
    // workbook. Columns with other captions or none are passed over.
    for (char col = 'A'; col <= 'Z'; ++col) {
        const auto cell = [&](int row) { return cells.value(QStringLiteral("Sheet1!%1%2").arg(QChar(col)).arg(row)).toObject(); };
        const int a = captions.indexOf(cell(2).value("value").toString());
        if (a < 0)
            continue;
        ++found;
        SCOPED_TRACE(captions.at(a).toStdString());
        double sum = 0;
        // Grid rows 0 to 2 are sheet rows 3 to 5, which puts the total in row 6.
        for (int r = 0; r < 3; ++r) {
            EXPECT_DOUBLE_EQ(cell(r + 3).value("value").toDouble(), v->value(r, amounts.at(a)).toDouble()) << r;
            sum += cell(r + 3).value("value").toDouble();
        }
        // The total row adds those cells, which make the footer.
        EXPECT_EQ(cell(6).value("value").toString(), "=SUM(" + QString(QChar(col)) + "3:" + QString(QChar(col)) + "5)");
        // The total cell is read as its formula text, not as a result, so the sum is worked out
        // here from the cells the formula covers.
        EXPECT_DOUBLE_EQ(sum, footers.at(a).toDouble());
    }
    // A caption that is missing from the sheet would skip its checks without failing, so the
    // columns found are counted.
    EXPECT_EQ(found, amounts.size());
}

// The screens with subtotal rows over cents: on the grid and in its export every subtotal and
// total is the sum of the whole won shown in the rows beneath it, and the footer adds the rows.
TEST_F(MediaFiguresTest, CentsSubtotalsAddUpTheirRowsOnTheScreenAndInItsWorkbook)
{
    centsFixture();
    // What differs between the two screens: level names the field that holds a row's level, 1 for
    // a detail row and higher for subtotals and totals, and fields and captions match by position.
    struct {
        const char *name;
        std::function<TMediaReportForm *()> make;
        const char *level;
        QStringList fields, captions;
    } screens[] = {
        {"ME222", [] { return new TME222F; }, "SRT2", {"AMNT", "AMVT", "AMSUM", "SUSU", "SUVT", "SUSUM", "NETAMT"},
         {"광고비", "광고비부가세", "광고비계", "수수료", "수수료부가세", "수수료계", "실지급액"}},
        {"ME223", [] { return new TME223F; }, "SRT", {"BILLING", "SUSU"}, {"빌링", "수수료"}},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.name);
        // The factory returns a bare new form, so the pointer takes ownership and deletes it at
        // the end of each round.
        std::unique_ptr<TMediaReportForm> f(s.make());
        f->ac_mekb->clickItem(0);
        f->ac_year->setEditText("2024");
        f->ac_mnth->setEditText("02");
        f->ac_year2->setEditText("2024");
        f->ac_mnth2->setEditText("02");
        TestMessages::clear();
        f->ProBTN->click();
        TGridView *v = f->View1;
        // Three placements with subtotals must give more than three rows; fewer would leave the
        // adding-up below with little to check. The search's messages are printed as a hint to the
        // cause.
        ASSERT_GT(v->rowCount(), 3) << TestMessages::texts().join('|').toStdString();

        TestMessages::clear();
        send(*f, "EXCEL");
        ASSERT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join('|').toStdString();
        const QJsonObject cells = ExcelTestPython::dump(TExcelFiles::lastOpenedFile()).value("cells").toObject();
        // A cell may hold a number or formatted text, so the thousands separators are removed
        // first: "1,234" reads as 1234. Text that is not a number reads as 0.
        auto number = [](const QJsonValue &c) {
            const QJsonValue value = c.toObject().value("value");
            return value.isString() ? value.toString().remove(',').trimmed().toDouble() : value.toDouble();
        };
        int found = 0;
        // Columns are counted by number and turned into letters, so the search can go past Z.
        for (int col = 1; col <= 40; ++col) {
            const auto cell = [&](int row) { return cells.value(QStringLiteral("Sheet1!%1%2").arg(TPublicFUNC::ExcelChr(col)).arg(row)); };
            const int a = s.captions.indexOf(cell(2).toObject().value("value").toString());
            if (a < 0)
                continue;
            ++found;
            const QString field = s.fields.at(a);
            SCOPED_TRACE(field.toStdString());
            // Per level the sum of the rows shown since the row of the level above.
            double below[4] = {0, 0, 0, 0}, detail = 0;
            // In AMSUM of ME222 the CATV row 331 is followed by its subtotal and total of 331.
            // Then 111 and 221 collect under level 1, the subtotal must be their 332, and that in
            // turn becomes the sum the level 3 row must equal. The array has room for levels up to
            // 3.
            for (int r = 0; r < v->rowCount(); ++r) {
                const int level = v->value(r, QLatin1String(s.level)).toInt();
                const double shown = v->value(r, field).toDouble();
                // A fraction left in the grid would make the shown figures differ from the ones
                // added up, so each value must already be whole.
                EXPECT_EQ(shown, std::floor(shown)) << r;
                EXPECT_DOUBLE_EQ(number(cell(r + 3)), shown) << r;
                if (level > 1) {
                    EXPECT_DOUBLE_EQ(shown, below[level - 1]) << r;
                    // The sum starts again at 0 once its subtotal has been checked, so the next
                    // group doesn't include the rows of this one.
                    below[level - 1] = 0;
                } else {
                    detail += shown;
                }
                // A subtotal is itself added to its own level, where the next higher row picks it
                // up.
                below[level] += shown;
            }
            // The footer must take detail rows only: 331 + 111 + 221 = 663 for AMSUM. Adding the
            // subtotal and total rows as well would count each placement three times.
            EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex(field)).toDouble(), detail);
        }
        // As in the test before, this keeps a missing caption from passing unnoticed.
        EXPECT_EQ(found, s.fields.size());
    }
}

} // namespace
