/*
 * Opens forms and carries the values passed to them. ShowForm keeps one instance per class and
 * moves it between a tab page and a floating window, while the MDForm overloads pack their
 * arguments into Slots, and md copies these into the public fields of the single TLoad before
 * ModalShow runs the form in a local event loop. Because those fields are shared, an opened form
 * has to read them before another call overwrites them. TCompany separately loads one company row
 * for printed headers.
 */
#include "core/Load.h"
#include "core/Db.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/keys/Keys.h"
#include "core/page/ScreenPage.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QTabBar>

TFormClass registeredClass(const QString &name)
{
    // The factory is copied into the returned TFormClass, so the result does not depend on the
    // registry's reference.
    const TFormFactory &f = TClassRegistry::instance().FindClass(name);
    return {name, f};
}

TLoad &TLoad::GetObj()
{
    static TLoad load;
    return load;
}

TMsgForm *TLoad::xGetForm(const QString &className)
{
    TMsgFormList &list = TMsgFormList::GetObject();
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->className() == className)
            return list.Items(i);
    return nullptr;
}

TMsgForm *TLoad::xGetForms(const QString &objectName)
{
    TMsgFormList &list = TMsgFormList::GetObject();
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->objectName() == objectName)
            return list.Items(i);
    return nullptr;
}

bool TLoad::GetTabSet(QTabBar *tabSet, const QString &formName)
{
    // Tabs carry the form's class name as their data, put there by ShowForm; the visible title is
    // not compared.
    for (int i = 0; i < tabSet->count(); ++i)
        if (tabSet->tabData(i).toString() == formName)
            return false;
    return true;
}

int TLoad::tabOf(QTabBar *tabs, const QString &name)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == name)
            return i;
    return -1;
}

// The cut is rounded down before it is subtracted: a 1000 x 800 area loses 300 and 160 and gives
// 700 x 640.
QSize TLoad::floatingSize(int w, int h) { return {w - int(w * 0.3), h - int(h * 0.2)}; }

namespace {

void floatWindow(TMsgForm *f, QWidget *panel)
{
    const QSize sz = TLoad::floatingSize(panel->width(), panel->height());
    f->hide();
    // A null parent with the Window flag makes the screen a top-level window. Reparenting leaves a
    // widget hidden, so show() has to come last, once size and position are set.
    f->setParent(nullptr, Qt::Window);
    f->resize(sz);
    QWidget *main = panel->window();
    const QRect g = main ? main->frameGeometry() : QRect();
    if (g.isValid())
        f->move(g.center() - QPoint(sz.width() / 2, sz.height() / 2));
    f->show();
}

// A floating screen chosen again: its window comes to the front as the active one, so the
// next key is its own, and the focus it last had goes back.
void bringWindowForward(TMsgForm *f)
{
    f->showNormal();
    f->raise();
    f->activateWindow();
    Keys::focusShown(f);
}

} // namespace

TMsgForm *TLoad::ShowForm(QWidget *selfPanel, QTabBar *tabSet, const TFormClass &cls, int inSide)
{
    // A new form is created docked or floating as asked. For an open one the tab index tells its
    // state: t >= 0 means docked, -1 means already floating.
    TMsgForm *f = xGetForm(cls.name);
    if (!f) {
        f = cls.make(nullptr);
        // The form deletes itself when closed, so a caller must not use the returned pointer after
        // that.
        f->setAttribute(Qt::WA_DeleteOnClose);
        if (inSide != 0) {
            floatWindow(f, selfPanel);
            return f;
        }
        ScreenPage::fitCodeBoxes(f);
        QWidget *page = ScreenPage::wrap(selfPanel, f);
        f->setWindowFlags(Qt::Widget);
        page->show();
        f->show();
        ScreenPage::raise(f);
        if (GetTabSet(tabSet, f->className())) {
            const int i = tabSet->addTab(f->windowTitle());
            tabSet->setTabData(i, f->className());
        }
        tabSet->setCurrentIndex(tabSet->count() - 1);
        // On opening: staff type from the screen's first field, not from the toolbar.
        Keys::focusShown(f);
        return f;
    }
    const int t = TLoad::tabOf(tabSet, f->className());
    if (inSide != 0) {
        if (t < 0) {
            bringWindowForward(f);
            return f;
        }
        tabSet->setCurrentIndex(t);
        floatWindow(f, selfPanel);
        {
            // With its signals blocked the tab bar does not announce the new current tab, so the
            // screen behind that tab is raised by hand below.
            const QSignalBlocker block(tabSet);
            tabSet->removeTab(t);
        }
        if (tabSet->count() > 0)
            if (TMsgForm *active = xGetForm(tabSet->tabData(tabSet->currentIndex()).toString())) {
                ScreenPage::raise(active);
                Keys::focusShown(active);
            }
        return f;
    }
    if (t >= 0) {
        tabSet->setCurrentIndex(t);
    } else {
        // An open screen without a tab is floating; it stays so, even though a docked one was
        // asked for.
        bringWindowForward(f);
        return f;
    }
    ScreenPage::raise(f);
    f->show();
    // The keys follow the screen brought forward, never the one it now covers.
    Keys::focusShown(f);
    return f;
}

TMsgForm *TLoad::ShowForm(const TFormClass &cls)
{
    // An open form is returned as it is, neither raised nor given focus.
    TMsgForm *f = xGetForm(cls.name);
    if (f)
        return f;
    f = cls.make(nullptr);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    return f;
}

void TLoad::ModalShow(const TFormClass &cls)
{
    TMsgForm *raw = cls.make(nullptr);
    // The form may delete itself while it is shown or while the loop runs. The guarded pointer
    // then turns null, and the deletes below do nothing instead of freeing it twice.
    QPointer<TMsgForm> f = raw;
    raw->setWindowFlags(Qt::Dialog);
    raw->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(raw, &TMsgForm::formClosed, &loop, &QEventLoop::quit);
    QObject::connect(raw, &QObject::destroyed, &loop, &QEventLoop::quit);
    try {
        f->show();
        // A form can close during show(), before the loop runs. A quit() sent then is lost, and
        // exec() would wait for a signal that has already passed.
        if (f && f->isVisible())
            loop.exec();
    } catch (...) {
        delete f.data();
        throw;
    }
    delete f.data();
}

void TLoad::md(const TFormClass &cls, const QString &fm, const Slots &s)
{
    // Only the first ints, strs and floats entries are written; the other fields keep the values
    // of earlier calls. MDForm(c, fm, 5, "x") sets INTP1 to 5 and STRP1 to "x" and leaves INTP2
    // and STRP2 alone.
    int *ints[3] = {&INTP1, &INTP2, &INTP3};
    QString *strs[3] = {&STRP1, &STRP2, &STRP3};
    double *floats[3] = {&FLOATP1, &FLOATP2, &FLOATP3};
    ReturnForm = fm;
    for (int k = 0; k < s.ints; ++k)
        *ints[k] = s.i[k];
    for (int k = 0; k < s.strs; ++k)
        *strs[k] = s.s[k];
    for (int k = 0; k < s.floats; ++k)
        *floats[k] = s.f[k];
    // The values above are stored even when the form is already open. They must precede ModalShow,
    // since a form may read them in its constructor, as TSRHelpF does.
    if (xGetForm(cls.name))
        return;
    ModalShow(cls);
}

// Declares the local s, so it is not wrapped in a block and fits once per function. The three
// counts must match the entries assigned after it, or md copies too few or copies defaults.
#define MD_SLOTS(ni, ns, nf) \
    Slots s;                 \
    s.ints = ni;             \
    s.strs = ns;             \
    s.floats = nf;

void TLoad::MDForm(const TFormClass &c, const QString &fm) { md(c, fm, Slots{}); }
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a)
{
    MD_SLOTS(1, 0, 0) s.i[0] = a;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, int b)
{
    MD_SLOTS(2, 0, 0) s.i[0] = a;
    s.i[1] = b;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, int b, int d)
{
    MD_SLOTS(3, 0, 0) s.i[0] = a;
    s.i[1] = b;
    s.i[2] = d;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, const QString &x)
{
    MD_SLOTS(0, 1, 0) s.s[0] = x;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, const QString &x, const QString &y)
{
    MD_SLOTS(0, 2, 0) s.s[0] = x;
    s.s[1] = y;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, const QString &x, const QString &y, const QString &z)
{
    MD_SLOTS(0, 3, 0) s.s[0] = x;
    s.s[1] = y;
    s.s[2] = z;
    md(c, fm, s);
}
// The argument's type picks the overload: 5 goes to INTP1, 5.0 to FLOATP1.
void TLoad::MDForm(const TFormClass &c, const QString &fm, double f1)
{
    MD_SLOTS(0, 0, 1) s.f[0] = f1;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, double f1, double f2)
{
    MD_SLOTS(0, 0, 2) s.f[0] = f1;
    s.f[1] = f2;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, double f1, double f2, double f3)
{
    MD_SLOTS(0, 0, 3) s.f[0] = f1;
    s.f[1] = f2;
    s.f[2] = f3;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, double f1, const QString &x)
{
    MD_SLOTS(0, 1, 1) s.f[0] = f1;
    s.s[0] = x;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, double f1, double f2, const QString &x, const QString &y)
{
    MD_SLOTS(0, 2, 2) s.f[0] = f1;
    s.f[1] = f2;
    s.s[0] = x;
    s.s[1] = y;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, double f1, double f2, double f3, const QString &x,
                   const QString &y, const QString &z)
{
    MD_SLOTS(0, 3, 3) s.f[0] = f1;
    s.f[1] = f2;
    s.f[2] = f3;
    s.s[0] = x;
    s.s[1] = y;
    s.s[2] = z;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, const QString &x)
{
    MD_SLOTS(1, 1, 0) s.i[0] = a;
    s.s[0] = x;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, const QString &x, const QString &y)
{
    MD_SLOTS(1, 2, 0) s.i[0] = a;
    s.s[0] = x;
    s.s[1] = y;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, const QString &x, const QString &y, const QString &z)
{
    MD_SLOTS(1, 3, 0) s.i[0] = a;
    s.s[0] = x;
    s.s[1] = y;
    s.s[2] = z;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, int b, const QString &x)
{
    MD_SLOTS(2, 1, 0) s.i[0] = a;
    s.i[1] = b;
    s.s[0] = x;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, int b, const QString &x, const QString &y)
{
    MD_SLOTS(2, 2, 0) s.i[0] = a;
    s.i[1] = b;
    s.s[0] = x;
    s.s[1] = y;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, int b, const QString &x, const QString &y,
                   const QString &z)
{
    MD_SLOTS(2, 3, 0) s.i[0] = a;
    s.i[1] = b;
    s.s[0] = x;
    s.s[1] = y;
    s.s[2] = z;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, int b, int d, const QString &x)
{
    MD_SLOTS(3, 1, 0) s.i[0] = a;
    s.i[1] = b;
    s.i[2] = d;
    s.s[0] = x;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, int b, int d, const QString &x, const QString &y)
{
    MD_SLOTS(3, 2, 0) s.i[0] = a;
    s.i[1] = b;
    s.i[2] = d;
    s.s[0] = x;
    s.s[1] = y;
    md(c, fm, s);
}
void TLoad::MDForm(const TFormClass &c, const QString &fm, int a, int b, int d, const QString &x, const QString &y,
                   const QString &z)
{
    MD_SLOTS(3, 3, 0) s.i[0] = a;
    s.i[1] = b;
    s.i[2] = d;
    s.s[0] = x;
    s.s[1] = y;
    s.s[2] = z;
    md(c, fm, s);
}

#undef MD_SLOTS

void TLoad::LoginForm(const TFormClass &cls)
{
    if (xGetForm(cls.name))
        return;
    ReturnForm = cls.name;
    ModalShow(cls);
    // The login dialog sets LoginGoFlag to 1 before it closes; a cancelled or stopped login leaves
    // it alone and ends the program here.
    if (LoginGoFlag != 1)
        QCoreApplication::exit(0);
}

void TCompany::Clear()
{
    Rcode.clear();
    Rsaup.clear();
    Rclnm.clear();
    Rname.clear();
    Raddr.clear();
    Rupte.clear();
    Rjong.clear();
    Rsegm.clear();
    // The column order is fixed by the indexes in Load(): ad_saup is seventh and fills Rsaup from
    // index 6, and the constant text is the eighth column.
    RSql = QStringLiteral("SELECT ad_clcd, ad_clnm, ad_name, ad_addr, ad_upte, ad_jong, ad_saup, "
                          "CAST('일반' AS VARCHAR(10)) AS ad_segm FROM pe100t WHERE ad_clcd = '00000'");
}

bool TCompany::Load()
{
    // Clear() also restores RSql, so a query assigned before Load() is replaced. Without a row the
    // fields stay empty.
    Clear();
    QSqlQuery q = Db::exec(RSql);
    if (!Db::next(q))
        return false;
    Rcode = q.value(0).toString();
    Rclnm = q.value(1).toString();
    Rname = q.value(2).toString();
    Raddr = q.value(3).toString();
    Rupte = q.value(4).toString();
    Rjong = q.value(5).toString();
    Rsaup = q.value(6).toString();
    Rsegm = q.value(7).toString();
    return true;
}
