#include "tests/support/DateBoxes.h"

#include "core/ClassRegistry.h"
#include "core/MsgForm.h"
#include "core/entry/DateBox.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace DateBoxes {

void expectCalendars(const std::vector<TScreen> &screens)
{
    for (const TScreen &s : screens) {
        std::unique_ptr<TMsgForm> f(TClassRegistry::instance().Create(QString::fromLatin1(s.form)));
        ASSERT_TRUE(f) << s.form;
        for (const char *name : s.boxes) {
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

} // namespace DateBoxes
