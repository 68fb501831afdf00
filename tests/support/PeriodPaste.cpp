/*
 * Opens the matching forms one after another and pastes into their period boxes through the
 * clipboard. PeriodBoxes decides from the name whether a box holds a year or a month, and nameOf
 * supplies the combo's name for a combo's inner edit. Look-ups are owned by a local pointer, while
 * screens belong to the main window and are closed and deleted by hand.
 */
#include "tests/support/PeriodPaste.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/entry/PeriodBoxes.h"
#include "tests/support/ScreenFit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace PeriodPaste {

namespace {

// The name a box goes by: a combo's line edit by its combo's.
QString nameOf(const QLineEdit *e)
{
    // The check on lineEdit() makes sure that e is the combo's own edit and not some other child
    // of it.
    if (const auto *c = qobject_cast<const QComboBox *>(e->parentWidget()); c && c->lineEdit() == e)
        return c->objectName();
    return e->objectName();
}

// Pastes text over the box's whole text, as Ctrl+V over a selection does.
QString pasted(QLineEdit *e, const QString &text)
{
    QApplication::clipboard()->setText(text);
    // Selecting all lets the paste replace the old text, which would otherwise use up part of the
    // length limit.
    e->selectAll();
    e->paste();
    return e->text();
}

} // namespace

void expectPastedWhole(const QRegularExpression &names)
{
    TfrmMain main;
    ScreenFit::prepare(main);
    int tried = 0;
    for (const QString &name : TClassRegistry::instance().Names()) {
        if (!names.match(name).hasMatch())
            continue;
        delete TLoad::xGetForm(name);
        // A look-up opens as its own window; a screen as a tab.
        const bool lookup = name.startsWith(QLatin1String("TSR"));
        // own stays null for a screen, so form is only borrowed in both cases. A look-up is
        // destroyed when its round ends.
        std::unique_ptr<TMsgForm> own(lookup ? TClassRegistry::instance().Create(name) : nullptr);
        TMsgForm *form = lookup ? own.get() : main.openScreen(name);
        if (!form) {
            // The failure is recorded and the loop goes on to the next name.
            ADD_FAILURE() << name.toStdString() << " does not open";
            continue;
        }
        QApplication::processEvents();
        for (QLineEdit *e : form->findChildren<QLineEdit *>()) {
            const QString box = nameOf(e);
            const bool year = PeriodBoxes::isYearName(box), month = PeriodBoxes::isMonthName(box);
            if (e->isReadOnly() || (!year && !month))
                continue;
            ++tried;
            const std::string where = name.toStdString() + " " + box.toStdString();
            // A box limited to four characters would cut the pasted year to 202 behind its blank,
            // and one limited to two would cut the month to 0.
            if (year)
                EXPECT_EQ(pasted(e, QStringLiteral(" 2026")).toStdString(), "2026") << where;
            else
                EXPECT_EQ(pasted(e, QStringLiteral(" 03")).toStdString(), "03") << where;
        }
        if (!lookup) {
            const int t = TLoad::tabOf(main.MainTab, name);
            if (t >= 0)
                main.closeTab(t);
        }
        QApplication::processEvents();
        if (!lookup)
            delete TLoad::xGetForm(name);
    }
    // A pattern that reaches no period box fails here instead of passing untested.
    EXPECT_GT(tried, 0) << names.pattern().toStdString();
}

} // namespace PeriodPaste
