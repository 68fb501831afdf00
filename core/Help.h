#pragma once
#include <functional>
// Small recurring jobs of the screens, as class operations: the settings file
// SYSTEM/config.ini, the keyboard's Hangul mode, check-box columns and exclusive check
// boxes, byte-limited text, converters, period presets, telephone formatting and the
// e-mail check.
//
// The settings file: keys are always written and looked up in lower case; sections are
// passed on unchanged and compare without regard to case. Booleans are stored as "1"/"0";
// on reading any whole number other than 0 is true and a value that is not a whole number
// gives the default. Every operation opens the file anew; nothing is cached.

#include <QDateTime>
#include <QString>
#include <QVariant>

class QAbstractItemModel;
class QAbstractButton;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QMenu;
class QObject;
class QWidget;

enum TimeInputmode { imHangul, imEnglish };

class THelp
{
public:
    // ---- settings file
    static bool F_GETBOOL(const QString &Section, const QString &Detail);       // true when absent
    static bool F_GETBOOL_FALSE(const QString &Section, const QString &Detail); // false when absent
    static int F_GETINT(const QString &Section, const QString &Detail);         // 0 when absent
    static void F_SETBOOL(const QString &Section, const QString &Detail, bool Val);
    static void F_SETINT(const QString &Section, const QString &Detail, int Val);
    // Creates SYSTEM (with missing parents) and an empty config.ini when they do not exist;
    // throws std::runtime_error when they cannot be created.
    static void CheckConfigFile();

    // ---- keyboard
    // The input method's Hangul mode has no counterpart on this platform: a no-op, so the
    // setting "ckkeyboard" keeps working wherever screens call it.
    static void SetImeInputMode(QWidget *AHandle, TimeInputmode Value);
    static bool GetImeInputMode(QWidget *AHandle);
    // What a text field meant for Korean does when entered: Hangul mode while ckkeyboard is on.
    static void HangulOnEnter(QWidget *field);
    // Enter acts as Tab: the focus moves to the next field.
    static void focusNext(QWidget *w);

    // ---- grids and check boxes
    // Check-box column of a list: with rows, sets the column to !tag==0 in every row (true
    // when tag is not 0), then flips tag. No rows: nothing happens.
    static void GridHeadCheck(QAbstractItemModel *View, int ViewColumn, int &tag);
    // Footer summary of a check-box column: a row counts 1 when its value is true.
    static int GridFooterCheck(const QVariant &value);
    // Exclusive check boxes of a panel; the boxes' "Tag" property marks those never touched.
    static void AutoCheckBox(QObject *obj, QWidget *pn);
    // An empty date edit gets today.
    static void DateNullCheck(QDateTimeEdit *datectr);
    // Keeps the text of a line edit within its maximum length counted in bytes of the Korean
    // code page (two per non-ASCII character). A character that would straddle the limit is
    // dropped whole.
    static void TextChange(QLineEdit *Sender);
    static int byteLength(const QString &s);
    static QString cutToBytes(const QString &s, int n);

    // ---- converters
    static bool IntToBool(int v) { return v != 0; }
    static int BoolToInt(bool v) { return v ? 1 : 0; }
    template <class T>
    static T Ifthen(bool cond, const T &a, const T &b) { return cond ? a : b; }
    static QString Ifthen(bool cond, const char *a, const char *b) { return QString::fromUtf8(cond ? a : b); }
    static int VarToIntDef(const QVariant &V, int ADefault);
    static bool GetNotNum(QChar keyval);
    static QString EXT_INT(const QString &s);
    static int FUNC_StrCase(const QString &Selector, const QString &strList);
    static QString ReTrim(const QString &str);
    // Empty filename: the running program. Fmt with four %d.
    static QString GetProgramVersion(const QString &filename = QString());
    static QString GetVersionStr(const QString &filename, const QString &Fmt);
    static bool IsValidEmail(const QString &Value);
    static QString TEL_Fromat(const QString &pstr);

    // ---- forms (the first open form of that class name)
    static void TextLimit(const QString &frm);
    static void KeyMove(const QString &frm);
    // Resets every control whose "Tag" property equals ClearTag.
    static void FormClear(const QString &frm, int ClearTag);

    // ---- period presets
    static void InitDAY(int daymode, QAbstractButton *BtnDay, QDateTimeEdit *SDate, QDateTimeEdit *EDate, QMenu *DayPOP);
    static QString DayPopupCheck(int AType, QMenu *DPOP);
    static QDateTime GetStartDate();
    static QDateTime GetEndDate();
    // The period of a mode for a given moment (what the two operations above use).
    static QDateTime startOf(int mode, const QDateTime &now);
    static QDateTime endOf(int mode, const QDateTime &now);
};
