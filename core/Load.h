#pragma once
// The one place where forms are opened: as a tab page of the main window, floating, or
// modally with up to three whole numbers, texts and reals for the opened form.

#include "core/ClassRegistry.h"

#include <QSize>
#include <QString>

class QTabBar;
class QWidget;
class TMsgForm;

// A form class as the loader needs it: its exact class name and a factory.
struct TFormClass {
    QString name;
    TFormFactory make;
};

template <class T>
TFormClass formClassOf()
{
    return {QString::fromLatin1(T::staticMetaObject.className()), [](QWidget *p) -> TMsgForm * { return new T(p); }};
}

// A registered screen class by name; throws EClassNotFound.
TFormClass registeredClass(const QString &name);

class TLoad
{
public:
    static TLoad &GetObj();

    int INTP1 = 0, INTP2 = 0, INTP3 = 0;
    QString STRP1, STRP2, STRP3;
    double FLOATP1 = 0, FLOATP2 = 0, FLOATP3 = 0;
    QString ReturnForm;
    int LoginGoFlag = 0;

    // The first open form of exactly that class; nullptr when none.
    static TMsgForm *xGetForm(const QString &className);
    static TMsgForm *xGetForms(const QString &objectName);
    static bool IsShowForm(const QString &className) { return xGetForm(className) != nullptr; }
    // True when no tab of tabSet is named formName.
    static bool GetTabSet(QTabBar *tabSet, const QString &formName);
    // The tab of tabs whose data is name (a form's class name), or -1.
    static int tabOf(QTabBar *tabs, const QString &name);

    // In the main window: inSide 0 shows the screen in a tab of tabSet over selfPanel,
    // any other value floats it as a window of its own.
    TMsgForm *ShowForm(QWidget *selfPanel, QTabBar *tabSet, const TFormClass &cls, int inSide);
    TMsgForm *ShowForm(const TFormClass &cls);

    // Opens cls modally after storing the call's values; fm is the caller's class name.
    void MDForm(const TFormClass &cls, const QString &fm);
    void MDForm(const TFormClass &cls, const QString &fm, int int1);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, int int2);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, int int2, int int3);
    void MDForm(const TFormClass &cls, const QString &fm, const QString &str1);
    void MDForm(const TFormClass &cls, const QString &fm, const QString &str1, const QString &str2);
    void MDForm(const TFormClass &cls, const QString &fm, const QString &str1, const QString &str2, const QString &str3);
    void MDForm(const TFormClass &cls, const QString &fm, double f1);
    void MDForm(const TFormClass &cls, const QString &fm, double f1, double f2);
    void MDForm(const TFormClass &cls, const QString &fm, double f1, double f2, double f3);
    void MDForm(const TFormClass &cls, const QString &fm, double f1, const QString &str1);
    void MDForm(const TFormClass &cls, const QString &fm, double f1, double f2, const QString &str1, const QString &str2);
    void MDForm(const TFormClass &cls, const QString &fm, double f1, double f2, double f3, const QString &str1,
                const QString &str2, const QString &str3);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, const QString &str1);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, const QString &str1, const QString &str2);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, const QString &str1, const QString &str2,
                const QString &str3);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, int int2, const QString &str1);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, int int2, const QString &str1, const QString &str2);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, int int2, const QString &str1, const QString &str2,
                const QString &str3);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, int int2, int int3, const QString &str1);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, int int2, int int3, const QString &str1,
                const QString &str2);
    void MDForm(const TFormClass &cls, const QString &fm, int int1, int int2, int int3, const QString &str1,
                const QString &str2, const QString &str3);

    // Runs the login dialog; the program ends unless LoginGoFlag became 1.
    void LoginForm(const TFormClass &cls);
    // Creates the form, shows it modally and frees it when its loop ends, also after an error.
    void ModalShow(const TFormClass &cls);

    // Size of a floated screen for a page area of w x h.
    static QSize floatingSize(int w, int h);

private:
    struct Slots {
        int ints = 0, strs = 0, floats = 0;
        int i[3] = {0, 0, 0};
        QString s[3];
        double f[3] = {0, 0, 0};
    };
    void md(const TFormClass &cls, const QString &fm, const Slots &slots);
    TLoad() = default;
};

// The own company's header for printed documents.
struct TCompany {
    QString Rcode, Rsaup, Rclnm, Rname, Raddr, Rupte, Rjong, Rsegm;
    QString RSql;
    void Clear();
    // Clear, run RSql and copy the row into the fields; false when there is no row.
    bool Load();
};
