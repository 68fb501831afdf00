#pragma once
// Whether a value is Null, decided as QVariant::isNull() decides it but without its call into
// the library: the report readers ask it of every cell of every row they read.

#include <QMetaType>
#include <QVariant>

inline bool isNullValue(const QVariant &v)
{
    const QVariant::Private &d = v.data_ptr();
    if (d.is_null || !d.packedType)
        return true;
    // A pointer held is Null where it points nowhere.
    return (d.type().flags() & QMetaType::IsPointer) && *static_cast<void *const *>(v.constData()) == nullptr;
}
// A value's number as QVariant::toDouble() gives it, read in place for the amounts the driver
// gives (a double) and the whole won made of them (a qlonglong).
inline double numberValue(const QVariant &v)
{
    const QMetaType t = v.data_ptr().type();
    if (t == QMetaType::fromType<double>())
        return *static_cast<const double *>(v.constData());
    if (t == QMetaType::fromType<qlonglong>())
        return double(*static_cast<const qlonglong *>(v.constData()));
    return v.toDouble();
}

// A text is not asked here: QVariant(QString()) is not Null, QString() is.
bool isNullValue(const QString &) = delete;
