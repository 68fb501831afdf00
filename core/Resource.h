#pragma once
// What all forms share for their look and for short messages to the user: the cell
// styles and colours, the skin rule, the font substitutions, the non-modal alert and the
// modal message boxes. Every message box of the program goes through one seam that tests
// can answer.

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

class QWidget;

enum class TMsgKind { Alert, Info, Warning, Error, Question, OkCancel };

struct TShownMessage {
    TMsgKind kind;
    QString title;
    QString text; // "##" already turned into line breaks
};

// Answer of a message box: true for "확인"/"예"/OK, false for "취소"/"아니오".
using TMsgHandler = std::function<bool(const TShownMessage &)>;

struct TCellStyle {
    QColor color;
    QColor textColor;
    QString fontFamily = QStringLiteral("굴림");
};

class TfrmRs
{
public:
    // Created once at start, after the data module: fonts, skins, styles.
    static void Create();

    // Non-modal desktop alert; returns at once. Caption msg, text subject ("##" = line break).
    static void DevMsg(const QString &subject, const QString &msg);
    // Modal, one button "확인".
    static void TmsMsg(const QString &subject, const QString &title);
    // Modal, "확인" and "취소"; true for "확인".
    static bool TmsMsgOK(const QString &subject, const QString &title);

    // Modal information / warning / error box with one OK button.
    static void Info(const QString &text, const QString &title = QStringLiteral("안내메시지"));
    static void Warning(const QString &text, const QString &title = QStringLiteral("안내메시지"));
    static void Error(const QString &text, const QString &title = QStringLiteral("안내메시지"));
    // Modal yes/no question; true for yes.
    static bool Question(const QString &text, const QString &title = QStringLiteral("안내메시지"));

    // The skin a form gets by its object name: "Blueprint" for "frmMain", else "Foggy".
    static QString dxSkinRcSkinForm(QWidget *form);

    // Named cell styles (Background, MyGridFocus, Active, GridSelect, sumColor1..3, ...).
    static TCellStyle style(const QString &name);

    static QString lineBreaks(const QString &text);

    // Test seam: when set, no box is shown; the handler sees every message and answers.
    static void setMessageHandler(TMsgHandler handler);
    static bool hasMessageHandler();
};
