// Every date box of the production screens is the system's date box: typed as before, and
// its calendar opens from Page Down.

#include "core/ClassRegistry.h"
#include "core/entry/DateBox.h"
#include "tests/support/TestSupport.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

class ProductionDateBoxesTest : public DbTest
{
};

TEST_F(ProductionDateBoxesTest, EveryDateBoxOpensItsCalendar)
{
    TestSupport::loginAs("100001", "A");
    const struct {
        const char *form;
        std::vector<const char *> boxes;
    } screens[] = {
        {"TTr110F", {"ac_ordt", "ac_yydt", "ac_oadt"}},
        {"TTr112F", {"ac_ondt"}},
        {"TTr120F", {"ac_mddt"}}, // the billing date is shown read-only
        {"TTR121F", {"ac_printdt"}},
        {"TTR124F", {"ac_cgdt"}},
        {"TTR130F", {"ac_mddt"}},
        {"TTR133F", {"ac_mddt"}},
        {"TTr140F", {"ac_jsdt", "ga_mjdt", "ga_yydt", "ac_jbdt"}},
        {"TTR141F", {"ac_prdt"}},
        {"TTr160F", {"ac_cldt"}},
        {"TTR161F", {"ac_jsdt"}}, // the payment date is shown read-only
        {"TTR170F", {"ac_cldt", "ac_gidt", "ac_sgdt"}},
        {"TTR190F", {"ac_date"}},
        {"TTR1035F", {"ac_stdt", "ac_endt"}},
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
