#pragma once
// Screen classes by name: the main window turns tab names and personal-menu entries
// back into classes through this table.

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QWidget;
class TMsgForm;

class EClassNotFound : public std::runtime_error
{
public:
    explicit EClassNotFound(const QString &name)
        : std::runtime_error(("Class " + name + " not found").toStdString()), className(name) {}
    QString className;
};

using TFormFactory = std::function<TMsgForm *(QWidget *parent)>;

class TClassRegistry
{
public:
    static TClassRegistry &instance();

    // Registering a name twice is harmless: the first factory stays.
    void RegisterClass(const QString &name, TFormFactory factory);
    bool IsRegistered(const QString &name) const;
    // Exact class name; throws EClassNotFound for an unknown name.
    const TFormFactory &FindClass(const QString &name) const;
    TMsgForm *Create(const QString &name, QWidget *parent = nullptr) const;
    QStringList Names() const;

private:
    struct Impl;
    Impl *d();
    const Impl *d() const;
};

namespace tovanel_detail {
struct FormRegistration {
    FormRegistration(const char *name, TFormFactory factory)
    {
        TClassRegistry::instance().RegisterClass(QString::fromLatin1(name), std::move(factory));
    }
};
} // namespace tovanel_detail

// One line per screen unit, at namespace scope in its .cpp.
#define TOVANEL_REGISTER_FORM(Cls)                                                                 \
    static const ::tovanel_detail::FormRegistration tovanelRegistration_##Cls(                    \
        #Cls, [](QWidget *parent) -> TMsgForm * { return new Cls(parent); })
