/*
 * Keeps one table from class name to factory for the whole program. Registration objects in the
 * screen units fill it during static initialisation, and Create later looks a name up and calls
 * its factory.
 */
#include "core/ClassRegistry.h"

#include <QHash>

struct TClassRegistry::Impl {
    QHash<QString, TFormFactory> factories;
};

TClassRegistry &TClassRegistry::instance()
{
    static TClassRegistry registry;
    return registry;
}

TClassRegistry::Impl *TClassRegistry::d()
{
    // Made at first use, so it exists whichever unit registers first.
    static Impl impl;
    return &impl;
}

const TClassRegistry::Impl *TClassRegistry::d() const { return const_cast<TClassRegistry *>(this)->d(); }

void TClassRegistry::RegisterClass(const QString &name, TFormFactory factory)
{
    if (!d()->factories.contains(name))
        d()->factories.insert(name, std::move(factory));
}

bool TClassRegistry::IsRegistered(const QString &name) const { return d()->factories.contains(name); }

// The reference points into the table; use it before registering more.
const TFormFactory &TClassRegistry::FindClass(const QString &name) const
{
    auto it = d()->factories.constFind(name);
    if (it == d()->factories.constEnd())
        throw EClassNotFound(name);
    return it.value();
}

TMsgForm *TClassRegistry::Create(const QString &name, QWidget *parent) const { return FindClass(name)(parent); }

QStringList TClassRegistry::Names() const
{
    QStringList n = d()->factories.keys();
    // The hash has no order of its own.
    n.sort();
    return n;
}
