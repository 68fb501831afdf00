// The loaded key of an entry screen against its key boxes: when it counts as left, how often
// it says so, and what the commands read from it.

#include "core/entry/LoadedKey.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The boxes are children of form and are deleted with it; key is declared after form, so it is
// destroyed first, while the boxes it watches still exist.
struct Boxes {
    QWidget form;
    QComboBox *year = new QComboBox(&form);
    QLineEdit *serial = new QLineEdit(&form);
    TLoadedKey key;
    int drops = 0;
    Boxes()
    {
        year->setEditable(true);
        year->setEditText("2026");
        serial->setText("001");
        // The order given here numbers the values: 0 is the year and 1 the serial, so joined()
        // gives 2026 followed by 001.
        key.watch({year, serial});
        QObject::connect(&key, &TLoadedKey::dropped, [this] { ++drops; });
        key.load();
    }
};

TEST(LoadedKey, LeftOnceByAnyChangeThatNoLongerNamesIt)
{
    struct Case {
        const char *why;
        std::function<void(Boxes &)> change;
        bool left;
        int drops;
    };
    const Case cases[] = {
        {"nothing", [](Boxes &) {}, false, 0},
        {"the same text set again", [](Boxes &b) { b.serial->setText("001"); }, false, 0},
        {"spaces around the same text", [](Boxes &b) { b.serial->setText(" 001 "); }, false, 0},
        {"a serial typed", [](Boxes &b) { b.serial->setText("002"); }, true, 1},
        {"typed away and back: left at the first keystroke", [](Boxes &b) {
             b.serial->setText("00");
             // The key was already dropped at 00; going back to 001 neither loads it again nor
             // signals a second time.
             b.serial->setText("001");
         }, true, 1},
        {"a year set by code", [](Boxes &b) { b.year->setEditText("2025"); }, true, 1},
        {"set with signals blocked, then checked", [](Boxes &b) {
             {
                 // The blocker ends with the inner block, so check() runs with signals restored
                 // and still finds 2025 against the loaded 2026.
                 const QSignalBlocker block(b.year);
                 b.year->setEditText("2025");
             }
             b.key.check();
         }, true, 1},
        {"cleared by the screen", [](Boxes &b) { b.key.clear(); b.serial->setText("009"); }, true, 0},
    };
    for (const Case &c : cases) {
        Boxes b;
        c.change(b);
        EXPECT_EQ(!b.key.isLoaded(), c.left) << c.why;
        EXPECT_EQ(b.drops, c.drops) << c.why;
        if (c.left) {
            EXPECT_TRUE(b.key.joined().isEmpty()) << c.why;
            EXPECT_FALSE(b.key.boxesName()) << c.why;
        }
    }
}

TEST(LoadedKey, CommandsReadTheLoadedValuesNotTheBoxes)
{
    Boxes b;
    EXPECT_EQ(b.key.joined(), "2026001");
    EXPECT_EQ(b.key.value(1), "001");
    EXPECT_TRUE(b.key.boxesName());
    // A key given by the screen is compared with its leading boxes only.
    b.key.load({"2026"});
    EXPECT_TRUE(b.key.boxesName());
    // One value was loaded, so position 1 lies past the end and reads as empty text.
    EXPECT_EQ(b.key.value(1), QString());
    b.year->setEditText("2027");
    EXPECT_FALSE(b.key.isLoaded());
    // Loading over a loaded key is not a drop: the one signal comes from the year becoming 2027.
    EXPECT_EQ(b.drops, 1);
}

} // namespace
