#pragma once
// What the report readers ask of and put into every cell of every row they read, as QVariant
// would answer and do it but without its calls into the library: whether a value is Null,
// its number, and a cell given a number or another value.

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

// The cell given a number: in place where it holds a number already (a copy assigned would
// clear it and make it again).
inline void setNumberValue(QVariant &cell, double x)
{
    QVariant::Private &d = cell.data_ptr();
    if (!d.is_shared && d.type() == QMetaType::fromType<double>()) {
        d.set<double>(x);
        d.is_null = false;
        return;
    }
    cell = QVariant(x);
}

// The cell given a value, left as it is where it holds that very value already (a text
// shared with it, a Null of its type): rows that repeat a code or a literal cost no copy.
inline void setValue(QVariant &cell, const QVariant &v)
{
    const QVariant::Private &d = cell.data_ptr(), &e = v.data_ptr();
    if (d.packedType == e.packedType && d.is_null == e.is_null && !d.is_shared && !e.is_shared) {
        if (d.is_null)
            return;
        if (d.type() == QMetaType::fromType<QString>()) {
            const QString &a = *static_cast<const QString *>(cell.constData()), &b = *static_cast<const QString *>(v.constData());
            if (a.constData() == b.constData() && a.size() == b.size())
                return;
        }
    }
    cell = v;
}

// A text is not asked here: QVariant(QString()) is not Null, QString() is.
bool isNullValue(const QString &) = delete;
