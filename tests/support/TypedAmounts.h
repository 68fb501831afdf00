#pragma once
// The typed-amount tables of the entry screens: each row is one amount box of one screen,
// filled as a user fills the rest of the record; each text is set in the box without Enter
// (as a paste leaves it) and the screen saved. A refusal must say the box's message, leave
// every written table as it was and put the focus in the box; a text that is a number must
// be stored as that number.

#include "core/Db.h"
#include "core/MsgForm.h"
#include "core/entry/TypedAmount.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace TypedAmounts {

// What the user typed or pasted, and what is stored: nothing means refused.
struct TTyped {
    const char *typed;
    std::optional<double> stored;
};

struct TBoxRow {
    const char *what;
    std::function<std::unique_ptr<TMsgForm>()> make;
    std::function<void(TMsgForm &)> fill;
    std::function<QLineEdit *(TMsgForm &)> box;
    std::function<void(TMsgForm &)> save; // the screen's save as the user gives it
    const char *stored;                   // the stored amount of the one row the save writes
    const char *caption;                  // the name the refusal gives the box
};

// Runs every text through every row. snapshot() shows every table a save writes; reset()
// takes the written rows away again before the next text.
inline void expectReadOrRefused(std::span<const TBoxRow> rows, std::span<const TTyped> typed,
                                const std::function<QString()> &snapshot, const std::function<void()> &reset)
{
    for (const TBoxRow &row : rows)
        for (const TTyped &t : typed) {
            const std::string why = std::string(row.what) + " typed \"" + t.typed + "\"";
            std::unique_ptr<TMsgForm> f = row.make();
            f->show();
            row.fill(*f);
            QLineEdit *box = row.box(*f);
            box->setText(QString::fromUtf8(t.typed)); // pasted or set, never confirmed with Enter
            const QString before = snapshot();
            TestMessages::clear();
            row.save(*f);
            if (!t.stored) {
                EXPECT_EQ(TestMessages::texts(), QStringList{TypedAmount::refusal(QString::fromUtf8(row.caption))}) << why;
                EXPECT_EQ(snapshot(), before) << why;
                EXPECT_EQ(f->focusWidget(), box) << why;
            } else {
                const QVariant stored = Db::scalar(QString::fromLatin1(row.stored));
                EXPECT_FALSE(stored.isNull()) << why << " " << TestMessages::texts().join(" | ").toStdString();
                EXPECT_EQ(stored.toDouble(), *t.stored) << why;
            }
            reset();
        }
}

} // namespace TypedAmounts
