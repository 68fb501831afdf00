// Every date box of the expense screens is the system's date box: typed as before, and
// its calendar opens from Page Down.

#include "core/ClassRegistry.h"
#include "core/entry/DateBox.h"
#include "tests/support/TestSupport.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

class ExpenseDateBoxesTest : public DbTest
{
};

TEST_F(ExpenseDateBoxesTest, EveryDateBoxOpensItsCalendar)
{
    TestSupport::loginAs("100001", "A");
    const struct {
        const char *form;
        std::vector<const char *> boxes;
    } screens[] = {
        {"TAE370F", {"ac_bldt", "ac_sgdt", "ac_stdt", "M_bldt"}},
        {"TAE368F", {"ac_jidt", "ac_stdt", "ac_bndt"}},
    };
    for (const auto &s : screens) {
        std::unique_ptr<TMsgForm> f(TClassRegistry::instance().Create(QString::fromLatin1(s.form)));
        ASSERT_TRUE(f) << s.form;
        for (const char *name : s.boxes) {
            // Every box of the name the user types into (a read-only copy shown elsewhere may
            // share the name) is a date box.
            TDateBox *box = nullptr;
            for (QLineEdit *e : f->findChildren<QLineEdit *>(QString::fromLatin1(name))) {
                if (e->isReadOnly())
                    continue;
                EXPECT_TRUE(qobject_cast<TDateBox *>(e)) << s.form << " " << name;
                box = qobject_cast<TDateBox *>(e);
            }
            ASSERT_TRUE(box) << s.form << " " << name;
            if (!box->isEnabled())
                continue;
            box->showCalendar();
            ASSERT_TRUE(box->calendar()) << s.form << " " << name;
            emit box->calendar()->clicked(QDate(2024, 2, 29));
            EXPECT_EQ(box->date(), QDate(2024, 2, 29)) << s.form << " " << name;
        }
    }
}

} // namespace
