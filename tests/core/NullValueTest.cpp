#include "core/db/NullValue.h"

#include <QDate>
#include <QObject>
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
