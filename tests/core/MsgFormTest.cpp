/*
 * Checks how forms pass messages to each other by class name, and how the named-value list that
 * carries them stores and converts its entries. A sender fills its own Params, and SendMsgTo hands
 * that same list to the forms of the addressed class, so a receiver's writes are visible to the
 * next receiver and to the sender afterwards. Two recording forms stand in for real screens. The
 * later tests use the list alone, without any form.
 */
#include "core/MsgForm.h"

#include <gtest/gtest.h>

namespace {

// Records what reaches it; optionally rewrites the code or sends on from inside its handler.
class TRecorderA : public TMsgForm
{
    Q_OBJECT
public:
    using TMsgForm::TMsgForm;
    QStringList got;
    QString rewriteTo;
    // Shared between recorders to show the order across instances; the test owns the vector, and
    // null means no order is kept.
    std::vector<QString> *order = nullptr;
    void ReceiveMsg(const QString &code, TValueList &params) override
    {
        // Recorded before the rewrite below, so a form that changes the code still logs the one it
        // was given.
        got << code;
        if (order)
            order->push_back(objectName());
        if (!rewriteTo.isEmpty())
            params.setValues("Code", rewriteTo);
        // A missing entry reads as 0, so the first receiver writes 1 and the second 2.
        params.SetIntegers("seen", params.GetIntegers("seen") + 1);
    }
};

class TRecorderB : public TMsgForm
{
    Q_OBJECT
public:
    using TMsgForm::TMsgForm;
    QStringList got;
    void ReceiveMsg(const QString &code, TValueList &) override
    {
        // Kept before the list is cleared: when the form sends to itself, Params is the very list
        // being delivered.
        got << code;
        // A nested delivery through this form's own list runs to its end first.
        Params.Clear();
        Params.setValues("Code", "nested");
        // The nested message goes to the other class; addressed to TRecorderB it would enter this
        // handler again without end.
        SendMsgTo("TRecorderA");
    }
};

TEST(MessageProtocol, CodeIsUpperCasedAndAddressIsExactClassName)
{
    TRecorderA a;
    TMsgForm sender;
    sender.Params.setValues("Code", "btnShow");
    sender.SendMsgTo("TRecorderA");
    sender.SendMsgTo("TRECORDERA"); // other capitals reach nobody
    sender.SendMsgTo("TNobody");    // no receiver is no error
    // A single entry also proves that the two sends after the first did not arrive.
    EXPECT_EQ(a.got, QStringList{"BTNSHOW"});
}

TEST(MessageProtocol, EveryInstanceReceivesInCreationOrderAndSeesEarlierWrites)
{
    std::vector<QString> order;
    TRecorderA first, second;
    first.setObjectName("first");
    second.setObjectName("second");
    first.order = second.order = &order;
    // The first form receives SAVE and writes "changed" into the list, so the second receives
    // CHANGED.
    first.rewriteTo = "changed";
    TMsgForm sender;
    sender.Params.setValues("Code", "save");
    sender.SendMsgTo("TRecorderA");
    EXPECT_EQ(order, (std::vector<QString>{"first", "second"}));
    EXPECT_EQ(first.got, QStringList{"SAVE"});
    EXPECT_EQ(second.got, QStringList{"CHANGED"}); // the code is re-read per receiver
    EXPECT_EQ(sender.Params.GetIntegers("seen"), 2); // the sender's own list travelled
}

TEST(MessageProtocol, SenderReceivesOwnMessageAndNestedDeliveryCompletes)
{
    TRecorderA a;
    TRecorderB b;
    b.Params.setValues("Code", "outer");
    b.SendMsgTo("TRecorderB");
    EXPECT_EQ(b.got, QStringList{"OUTER"});
    EXPECT_EQ(a.got, QStringList{"NESTED"});
}

TEST(MessageProtocol, EmptyCodeRemovesEntryAndDeliversEmpty)
{
    TRecorderA a;
    TMsgForm sender;
    sender.Params.setValues("Code", "X");
    sender.Params.setValues("Code", "");
    EXPECT_EQ(sender.Params.Count(), 0);
    sender.SendMsgTo("TRecorderA");
    // One empty entry, not an empty list: the receiver is still called when there is no code.
    EXPECT_EQ(a.got, QStringList{""});
}

TEST(MessageProtocol, RegistryHoldsFormsWhileTheyExist)
{
    TMsgFormList &list = TMsgFormList::GetObject();
    // The registry is shared by the whole process, so the test counts from whatever it already
    // holds; a new form lands at index `before`.
    const int before = list.Count();
    {
        TRecorderA a;
        EXPECT_EQ(list.Count(), before + 1);
        EXPECT_EQ(list.Items(before), &a);
    }
    EXPECT_EQ(list.Count(), before);
    EXPECT_THROW(list.Items(before), std::out_of_range);
}

TEST(MessageProtocol, BasicButtonSendsTheSixFlagsToTheMainWindow)
{
    TMsgForm screen;
    screen.Basic_Button(1, 0, 1, 0, 1, 1);
    EXPECT_EQ(screen.Params.Values("Code"), "BTNSHOW");
    // Same order as the arguments of Basic_Button, so each flag is checked against its own name.
    const char *names[] = {"add", "save", "cancel", "delete", "print", "excel"};
    const int want[] = {1, 0, 1, 0, 1, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(screen.Params.GetIntegers(names[i]), want[i]) << names[i];
}

struct ValueCase {
    const char *text;
    int asInt;
    qint64 asInt64;
    double asDouble;
};

void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.text; }

class ValueListGetters : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ValueListGetters, ConvertOnRead)
{
    TValueList v;
    // Written as "n" and first read as "N", so the rows also pass through the case-blind name
    // lookup.
    v.setValues("n", GetParam().text);
    EXPECT_EQ(v.GetIntegers("N"), GetParam().asInt);
    EXPECT_EQ(v.GetInt64s("n"), GetParam().asInt64);
    EXPECT_DOUBLE_EQ(v.GetDoubles("n"), GetParam().asDouble);
    EXPECT_DOUBLE_EQ(v.GetReals("n"), GetParam().asDouble);
}

// The whole text must convert or the result is 0: "12a" does not give 12, and "3.5" read as an
// integer gives 0, not 3. 9000000000 exceeds a 32-bit int and reads as 0 there, but in full as a
// 64-bit value.
INSTANTIATE_TEST_SUITE_P(Cases, ValueListGetters,
                         ::testing::Values(ValueCase{"12", 12, 12, 12.0}, ValueCase{"12a", 0, 0, 0.0},
                                           ValueCase{"-7", -7, -7, -7.0}, ValueCase{"3.5", 0, 0, 3.5},
                                           ValueCase{"9000000000", 0, 9000000000LL, 9e9},
                                           ValueCase{"", 0, 0, 0.0}, ValueCase{"abc", 0, 0, 0.0}),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(ValueList, NamesIgnoreCaseAndMissingReadsAsZeroOrEmpty)
{
    TValueList v;
    v.setValues("Code", "SAVE");
    EXPECT_EQ(v.Values("CODE"), "SAVE");
    EXPECT_EQ(v.Values("code"), "SAVE");
    v.setValues("code", "ADD");
    // Writing under other capitals replaces the entry instead of adding a second one.
    EXPECT_EQ(v.Count(), 1);
    EXPECT_EQ(v.Values("missing"), "");
    EXPECT_EQ(v.GetIntegers("missing"), 0);
    EXPECT_EQ(v.GetReals("missing"), 0.0);
}

TEST(ValueList, SettersWriteTextAndTotalsSumNamedEntries)
{
    TValueList v;
    v.setValues("Code", "SAVE");
    v.SetIntegers("a", 2);
    v.SetIntegers("b", 3);
    // "SAVE" is no number and adds 0, leaving 2 + 3.
    EXPECT_EQ(v.GetTotalInteger(), 5);
    EXPECT_EQ(v.GetTotalInt64(), 5);
    v.SetDoubles("c", 0.1);
    EXPECT_EQ(v.Values("c"), "0.1");
    v.SetDoubles("d", 1.0 / 3.0);
    // Doubles are stored as text with 15 significant digits, so a value read back can differ
    // slightly from the one set; the total below is therefore compared with a tolerance.
    EXPECT_EQ(v.Values("d"), "0.333333333333333");
    EXPECT_NEAR(v.GetTotalDouble(), 5.1 + 1.0 / 3.0, 1e-12);
}

TEST(ValueList, PointersAppendAndFirstWins)
{
    TValueList v;
    int x = 0, y = 0;
    // Unlike setValues, a second pointer under the same name does not replace the first, and
    // lookup returns the earlier one.
    v.SetPointers("obj", &x);
    v.SetPointers("obj", &y);
    EXPECT_EQ(v.Count(), 2);
    EXPECT_EQ(v.GetPointers("obj"), &x);
    EXPECT_EQ(v.GetPointers("other"), nullptr);
    EXPECT_EQ(v.GetTotalInteger(), 0); // entries without "=" are skipped
}

} // namespace

#include "MsgFormTest.moc"
