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
// A text is not asked here: QVariant(QString()) is not Null, QString() is.
bool isNullValue(const QString &) = delete;
