/*
 * Shows the program's messages and keeps them off the screen while a database write is open. Each
 * TfrmRs message function hands its text to toSeam, which first asks WriteGuard::check: inside a
 * write the message is logged, queued and turned into an exception. Otherwise an installed handler
 * takes it, or a window is shown. The leave that brings the write count to zero shows the queued
 * messages through the same functions, so enter and leave must pair. Fonts, skin names and cell
 * styles are also set here.
 */
#include "core/Resource.h"
#include "core/Db.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

TMsgHandler g_handler;

// Depth of nested writes, not a flag: the guard lifts only when the outermost write leaves.
int g_openWrites = 0;
std::function<void(const TShownMessage &)> g_faultHandler;
// Messages refused during a write, in the order they were asked for, until the last leave shows
// them.
std::vector<TShownMessage> g_held;

// Only logs and notifies; queuing the message is left to WriteGuard::check, so a dialog reported
// by ModalWatcher is not shown again later.
void reportFault(const TShownMessage &m)
{
    qWarning("a message was asked for inside an open write and held back until it ends: %s",
             qUtf8Printable(m.text));
    if (g_faultHandler)
        g_faultHandler(m);
}

// Releases are listed along with presses, so a widget does not see half a click. Mouse moves,
// paints and timers are not listed and still get through during a write.
bool isUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// While a write is open: the user's input reaches no widget (the progress window's modality
// does this for the window system's events; this holds for every other way an event is
// delivered), and modal dialogs that do not go through TfrmRs (file pickers, look-up pop-ups)
// are reported, as they cannot be refused from here.
class ModalWatcher : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true swallows the event before the widget sees it. The test looks at the
        // top-level window, so the controls inside the progress window keep working.
        if (g_openWrites > 0 && isUserInput(event->type()) && watched->isWidgetType()) {
            const QWidget *top = static_cast<QWidget *>(watched)->window();
            if (!top || top->objectName() != QLatin1String("FmRuning"))
                return true;
        }
        // The event is reported but passed on, so the dialog still opens. A QDialog counts even
        // when it is not modal.
        if (event->type() == QEvent::Show && g_openWrites > 0 && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            // The progress window is the one window a write may show.
            if (w->isWindow() && (w->isModal() || qobject_cast<QDialog *>(w)) &&
                w->objectName() != QLatin1String("FmRuning"))
                reportFault(TShownMessage{TMsgKind::Info, w->windowTitle(),
                                          QStringLiteral("dialog ") + QString::fromLatin1(w->metaObject()->className())});
        }
        return false;
    }
};

// Deliver to the test seam when one is set; tells whether it took the message.
bool toSeam(TMsgKind kind, const QString &title, const QString &text, bool *answer)
{
    // The guard comes before the handler, so a message inside a write throws even when a handler
    // is installed, and a test sees the same refusal as a user.
    WriteGuard::check(kind, title, text);
    if (!g_handler)
        return false;
    const bool a = g_handler(TShownMessage{kind, title, text});
    if (answer)
        *answer = a;
    return true;
}

// A small notice that takes no keyboard focus and closes itself after five seconds. It has no
// parent, and closing deletes it, so the code that creates it need not keep a pointer.
class AlertWindow : public QWidget
{
public:
    AlertWindow(const QString &caption, const QString &text)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName("TdxMsg");
        setStyleSheet("QWidget#TdxMsg{background:#E8F3DA;border:1px solid #5B7F3A;}");
        auto *lay = new QVBoxLayout(this);
        auto *cap = new QLabel(caption, this);
        QFont cf(QStringLiteral("Tahoma"));
        cf.setPixelSize(13);
        cf.setBold(true);
        cap->setFont(cf);
        auto *body = new QLabel(text, this);
        QFont bf(QStringLiteral("Tahoma"));
        bf.setPixelSize(11);
        body->setFont(bf);
        lay->addWidget(cap);
        lay->addWidget(body);
        adjustSize();
        // adjustSize has fitted the window to its text; this only widens it to at least 260
        // pixels.
        resize(qMax(width(), 260), height());
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            const QRect r = s->availableGeometry();
            // Bottom right corner, inside the task bar. With an available area of 1920 by 1040 at
            // the origin, a 260 by 50 notice goes to x = 1919 - 260 - 16 = 1643 and y = 1039 - 50
            // - 16 = 973.
            move(r.right() - width() - 16, r.bottom() - height() - 16);
        }
        QTimer::singleShot(5000, this, &QWidget::close);
    }
};

// Blocks until the box is closed. With two buttons, Escape or the close box counts as the reject
// button and gives 0, so a dismissed question is a no.
int showBox(QMessageBox::Icon icon, const QString &title, const QString &text, bool twoButtons,
            const QString &yes, const QString &no)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *y = box.addButton(yes, QMessageBox::AcceptRole);
    if (twoButtons)
        box.addButton(no, QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == y ? 1 : 0;
}

} // namespace

// Needs the application object to exist for the event filter and default font; without it only the
// font substitutions are registered.
void TfrmRs::Create()
{
    // The templates and grids keep the system's Windows font names.
    QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
    QFont::insertSubstitution(QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"));
    QFont::insertSubstitution(QStringLiteral("돋움"), QStringLiteral("NanumGothic"));
    QFont::insertSubstitution(QStringLiteral("바탕"), QStringLiteral("NanumMyeongjo"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("NanumGothic"));
    if (qApp) {
        static ModalWatcher *watcher = nullptr;
        // A second call must not install a second filter, or each stray dialog would be reported
        // twice.
        if (!watcher) {
            watcher = new ModalWatcher(qApp);
            qApp->installEventFilter(watcher);
        }
        QFont f(QStringLiteral("굴림"));
        f.setPixelSize(12);
        QApplication::setFont(f);
    }
}

// Pairs are replaced from the left: "a##b" becomes two lines, and "###" becomes a break followed
// by one "#". Running it again on its own result changes nothing.
QString TfrmRs::lineBreaks(const QString &text)
{
    QString t = text;
    return t.replace(QRegularExpression(QStringLiteral("##")), QStringLiteral("\r\n"));
}

// The first argument is the body and the second the caption.
void TfrmRs::DevMsg(const QString &subject, const QString &msg)
{
    const QString text = lineBreaks(subject);
    // An alert inside a write would announce what the commit may still undo.
    if (toSeam(TMsgKind::Alert, msg, text, nullptr))
        return;
    (new AlertWindow(msg, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))))->show();
}

void TfrmRs::TmsMsg(const QString &subject, const QString &title)
{
    const QString text = lineBreaks(subject);
    // The handler gets the text with "\r\n"; only the box gets "<br>", which makes Qt treat the
    // text as rich text.
    if (!toSeam(TMsgKind::Info, title, text, nullptr))
        showBox(QMessageBox::NoIcon, title, QString(text).replace("\r\n", "<br>"), false, "확인", {});
}

bool TfrmRs::TmsMsgOK(const QString &subject, const QString &title)
{
    const QString text = lineBreaks(subject);
    bool a = false;
    // The handler's answer stands in for the button pressed. Inside a write this call throws, so
    // the caller gets no answer at all.
    if (toSeam(TMsgKind::OkCancel, title, text, &a))
        return a;
    return showBox(QMessageBox::NoIcon, title, QString(text).replace("\r\n", "<br>"), true, "확인", "취소") == 1;
}

void TfrmRs::Info(const QString &text, const QString &title)
{
    if (!toSeam(TMsgKind::Info, title, text, nullptr))
        showBox(QMessageBox::Information, title, text, false, "확인", {});
}

void TfrmRs::Warning(const QString &text, const QString &title)
{
    if (!toSeam(TMsgKind::Warning, title, text, nullptr))
        showBox(QMessageBox::Warning, title, text, false, "확인", {});
}

void TfrmRs::Error(const QString &text, const QString &title)
{
    if (!toSeam(TMsgKind::Error, title, text, nullptr))
        showBox(QMessageBox::Critical, title, text, false, "확인", {});
}

bool TfrmRs::Question(const QString &text, const QString &title)
{
    bool a = false;
    if (toSeam(TMsgKind::Question, title, text, &a))
        return a;
    return showBox(QMessageBox::Question, title, text, true, "예", "아니오") == 1;
}

// Only records the skin name as a property on the form and returns it; a null form gives "Foggy".
QString TfrmRs::dxSkinRcSkinForm(QWidget *form)
{
    const QString skin = form && form->objectName() == QLatin1String("frmMain") ? QStringLiteral("Blueprint")
                                                                                : QStringLiteral("Foggy");
    if (form)
        form->setProperty("skin", skin);
    return skin;
}

// The table is built once, on the first call. A name it does not hold gets black on white, not an
// error.
TCellStyle TfrmRs::style(const QString &name)
{
    static const QHash<QString, TCellStyle> styles = {
        {"Background", {QColor("#E8F3DA"), Qt::black}},
        {"cxWhite", {Qt::white, Qt::black}},
        {"MyContent", {Qt::white, Qt::black}},
        {"MyGridFocus", {QColor("#E2F0D0"), Qt::black}},
        {"Active", {QColor("#FFFFEE"), Qt::black}},
        {"sumColor1", {QColor("#FFFFEE"), Qt::black}},
        {"GridSelect", {QColor("#F9FCCB"), Qt::black}},
        {"sumColor2", {QColor("#F9FCCB"), Qt::black}},
        {"sumColor3", {QColor("#F7F99B"), Qt::black}},
        {"MyIndicate", {QColor("#1AB5FF"), Qt::white}},
        {"cxFontBlue", {Qt::white, QColor("#5555FF")}},
        {"cxFontRed", {Qt::white, Qt::black}},
        {"SoSum", {Qt::white, Qt::blue, QStringLiteral("굴림체")}},
        {"MyFilter", {QColor("#FFFFFD"), QColor("#346B6B")}},
    };
    return styles.value(name, TCellStyle{Qt::white, Qt::black});
}

// An empty handler switches back to real windows.
void TfrmRs::setMessageHandler(TMsgHandler handler) { g_handler = std::move(handler); }
bool TfrmRs::hasMessageHandler() { return bool(g_handler); }

namespace WriteGuard {

void enter() { ++g_openWrites; }

// After two enters, the first leave brings the count to 1 and shows nothing; the second brings it
// to 0 and shows what was held. An extra leave cannot push the count below zero.
void leave()
{
    if (g_openWrites > 0)
        --g_openWrites;
    if (g_openWrites > 0 || g_held.empty())
        return;
    std::vector<TShownMessage> held;
    // The queue is emptied before anything is shown, because a box runs an event loop in which
    // another write may open and queue messages of its own, changing the list being walked.
    held.swap(g_held);
    for (const TShownMessage &m : held) {
        // The count is already zero, so these calls pass the check and reach the handler or the
        // screen. Text comes first and title second, the reverse of the stored order.
        if (m.kind == TMsgKind::Alert)
            TfrmRs::DevMsg(m.text, m.title);
        else if (m.kind == TMsgKind::Error)
            TfrmRs::Error(m.text, m.title);
        else if (m.kind == TMsgKind::Warning)
            TfrmRs::Warning(m.text, m.title);
        else
            TfrmRs::Info(m.text, m.title); // a question held back has no answer left to give
    }
}

bool open() { return g_openWrites > 0; }

void setFaultHandler(std::function<void(const TShownMessage &)> handler) { g_faultHandler = std::move(handler); }

// Does nothing outside a write. Inside one, the message is queued before the throw, so it is shown
// later even if a caller catches the exception, and whether the write was committed or undone.
void check(TMsgKind kind, const QString &title, const QString &text)
{
    if (g_openWrites == 0)
        return;
    const TShownMessage m{kind, title, text};
    reportFault(m);
    g_held.push_back(m);
    throw TDialogInWrite(text);
}

} // namespace WriteGuard
