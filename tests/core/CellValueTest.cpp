#include "core/db/CellValue.h"

#include <QDate>
#include <QObject>
#include <cmath>
#include <gtest/gtest.h>

// The quick Null test agrees with QVariant::isNull on every kind of value the readers hold:
// an invalid value, a typed Null as the driver gives it, empty and filled texts and numbers,
// a null and a real pointer.
TEST(NullValue, AgreesWithQVariantOnEveryKindOfValue)
{
    QObject object;
    const std::vector<std::pair<const char *, QVariant>> cases = {
        {"invalid", QVariant()},
        {"typed null text", QVariant(QMetaType::fromType<QString>())},
        {"typed null double", QVariant(QMetaType::fromType<double>())},
        {"typed null qlonglong", QVariant(QMetaType::fromType<qlonglong>())},
        {"null QString", QVariant(QString())},
        {"empty QString", QVariant(QStringLiteral(""))},
        {"text", QVariant(QStringLiteral("광고주"))},
        {"zero", QVariant(0.0)},
        {"negative zero", QVariant(-0.0)},
        {"whole", QVariant(qlonglong(101))},
        {"null date", QVariant(QDate())},
        {"date", QVariant(QDate(2026, 12, 28))},
        {"null pointer", QVariant::fromValue(static_cast<QObject *>(nullptr))},
        {"pointer", QVariant::fromValue(&object)},
        {"null byte array", QVariant(QByteArray())},
    };
    for (const auto &[name, v] : cases)
        EXPECT_EQ(isNullValue(v), v.isNull()) << name;
}

// A number or a value put into a cell leaves it as the assignment would: the same type, the
// same Null and the same value, from every kind of cell the readers hold (a number, a typed
// Null, a text, nothing yet), and a text shared with the cell stays the cell's own copy.
TEST(CellValue, SettersLeaveTheCellAsAnAssignmentWould)
{
    const QString shared = QStringLiteral("광고비");
    const std::vector<std::pair<const char *, QVariant>> cells = {
        {"number", QVariant(12.5)},
        {"typed null double", QVariant(QMetaType::fromType<double>())},
        {"typed null text", QVariant(QMetaType::fromType<QString>())},
        {"text", QVariant(shared)},
        {"null QString", QVariant(QString())},
        {"whole", QVariant(qlonglong(3))},
        {"invalid", QVariant()},
    };
    auto same = [](const QVariant &a, const QVariant &b) {
        return a.metaType() == b.metaType() && a.isNull() == b.isNull() && a == b;
    };
    for (const auto &[name, before] : cells) {
        for (const double x : {0.0, -0.0, 7.25}) {
            QVariant cell = before;
            setNumberValue(cell, x);
            EXPECT_TRUE(same(cell, QVariant(x))) << name << " " << x;
            EXPECT_EQ(std::signbit(cell.toDouble()), std::signbit(x)) << name;
        }
        for (const auto &[valueName, value] : cells) {
            QVariant cell = before;
            setValue(cell, value);
            EXPECT_TRUE(same(cell, value) || (!value.isValid() && !cell.isValid())) << name << " <- " << valueName;
        }
        QVariant cell = before;
        setValue(cell, QVariant(shared));
        EXPECT_EQ(static_cast<const QString *>(cell.constData())->constData(), shared.constData()) << name;
    }
}
