#pragma once
// Shared functions: emptying the fields of a screen by area, and turning database values
// into text and numbers. A control's area is its "Tag" property (0 when it has none).

#include <QString>
#include <QVariant>

struct TFormClass;

class TPublicFUNC_Form
{
public:
    // Empties every control of area ClearTag on the first open form of exactly that class;
    // nothing happens when none is open. Text, mask and date fields become empty, number
    // fields 0, check boxes unticked, memos empty, combo boxes lose their text (not items).
    static void FormClear(const QString &className, int ClearTag);
    static void FormClear(const TFormClass &frm, int ClearTag);
    template <class T>
    static void FormClear(int ClearTag)
    {
        FormClear(QString::fromLatin1(T::staticMetaObject.className()), ClearTag);
    }
    // Every text field inside the group box named lay of that form gets its tool tip as text.
    static void Tpanel_Clear(const QString &className, const QString &lay);

    // Null -> ""; else the value as text, trimmed; "0" -> "".
    static QString VtoS(const QVariant &Val);
    // Null or no number -> 0.
    static double VtoF(const QVariant &Val);
    // Null or no whole decimal number -> 0.
    static int VtoI(const QVariant &Val);
    // Trims str, then drops every blank ("1"), hyphen ("2") or slash ("3"); other kinds "".
    static QString Set_Trim(const QString &kubn, const QString &str);
    static QString SearchTest() { return QStringLiteral("TpublicFunc"); }

    // A date field shown empty: FormClear leaves date edits at this state.
    static bool isDateEditEmpty(const class QDateTimeEdit *edit);
};
