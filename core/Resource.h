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

// Nothing waits on the user inside an open write: a transaction held open while a box waits
// locks its rows against every other user and lets this user start a second write on the
// same connection. TWriteTx marks the write open; any message box, alert or modal dialog
// asked for meanwhile is a fault of the code that asked. The box is not shown: the asking
// call throws TDialogInWrite (a failed write, rolled back), the fault is logged, and the
// message is shown once the write has ended. A modal dialog opened by other means is logged
// and reported the same way. Tests install a fault handler that fails the test.
namespace WriteGuard {
void enter();
void leave(); // shows the messages held back once the last write has ended
bool open();
// Called with every message asked for inside an open write, before it is held back.
void setFaultHandler(std::function<void(const TShownMessage &)> handler);
// Throws TDialogInWrite when a write is open; called by every message box of TfrmRs.
void check(TMsgKind kind, const QString &title, const QString &text);
} // namespace WriteGuard
