/*
 * Provides static helpers that screens call for settings, key handling, check boxes, text limits,
 * conversions and date periods. Reads and writes of settings go through readKey and writeKey,
 * which first make sure the file exists and can therefore throw. The form helpers look up an open
 * form by class name and do nothing when there is none. The period presets share one process-wide
 * mode: InitDAY stores it, and GetStartDate and GetEndDate turn it into dates relative to the
 * current time, so the latest InitDAY call decides for all screens.
 */
#include "core/Help.h"
#include "core/keys/Keys.h"
#include "core/Load.h"
#include "core/MsgForm.h"
#include "core/Paths.h"
#include "core/VersionCheck.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextEdit>
#include <stdexcept>

namespace {

// A missing property also reads as 0; callers that must tell the two apart test isValid first.
int tagProperty(const QObject *o) { return o->property("Tag").toInt(); }

// The group under which a section is stored: an existing one of the same name in any case,
// else the section as given.
QString groupOf(QSettings &s, const QString &section)
{
    // Reusing the stored spelling keeps one section from splitting into two that differ only in
    // case, where the key lookup is case-sensitive.
    for (const QString &g : s.childGroups())
        if (g.compare(section, Qt::CaseInsensitive) == 0)
            return g;
    return section;
}

QVariant readKey(const QString &section, const QString &detail)
{
    THelp::CheckConfigFile();
    QSettings s(TPaths::configFile(), QSettings::IniFormat);
    // An absent key gives an invalid QVariant, which readBool uses to tell "not set" from a stored
    // value.
    return s.value(groupOf(s, section) + QLatin1Char('/') + detail.toLower());
}

void writeKey(const QString &section, const QString &detail, const QString &value)
{
    THelp::CheckConfigFile();
    QSettings s(TPaths::configFile(), QSettings::IniFormat);
    s.setValue(groupOf(s, section) + QLatin1Char('/') + detail.toLower(), value);
    // Forces the write now, so that the status below reflects it; otherwise a failure would
    // surface only in the destructor, where nobody could report it.
    s.sync();
    if (s.status() != QSettings::NoError)
        throw std::runtime_error(("cannot write " + TPaths::configFile()).toStdString());
}

bool readBool(const QString &section, const QString &detail, bool def)
{
    const QVariant v = readKey(section, detail);
    if (!v.isValid())
        return def;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    // "2" is true and "0" is false, while "yes" is no number and falls back to the default.
    return ok ? n != 0 : def;
}

QDate firstOfMonth(int y, int m) { return QDate(y, m, 1); }
// Going one month ahead and one day back needs no table of month lengths: for December 2024 it
// passes 2025-01-01 and lands on 2024-12-31, and leap years come out right too.
QDate lastOfMonth(int y, int m) { return QDate(y, m, 1).addMonths(1).addDays(-1); }
QDateTime dayStart(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
// The last millisecond of the day, so a range that includes its end covers the whole day.
QDateTime dayEnd(const QDate &d) { return QDateTime(d, QTime(23, 59, 59, 999)); }

// Written by InitDAY and read by GetStartDate and GetEndDate. The initial 2 has no case in startOf
// or endOf, so until a preset is chosen both return the current moment.
int g_periodMode = 2;

} // namespace

// ---- settings file

void THelp::CheckConfigFile()
{
    const QString folder = TPaths::systemFolder();
    if (!QDir().mkpath(folder))
        throw std::runtime_error(("cannot create " + folder).toStdString());
    QFile f(TPaths::configFile());
    // Opening with WriteOnly truncates, so this test is what keeps existing settings from being
    // wiped on each access.
    if (!f.exists()) {
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error(("cannot create " + f.fileName() + ": " + f.errorString()).toStdString());
        f.close();
    }
}

bool THelp::F_GETBOOL(const QString &Section, const QString &Detail) { return readBool(Section, Detail, true); }
bool THelp::F_GETBOOL_FALSE(const QString &Section, const QString &Detail) { return readBool(Section, Detail, false); }

int THelp::F_GETINT(const QString &Section, const QString &Detail)
{
    bool ok = false;
    // An absent key turns into an empty string, which fails to parse and so gives 0, just like
    // text that is no number.
    const int n = readKey(Section, Detail).toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void THelp::F_SETBOOL(const QString &Section, const QString &Detail, bool Val)
{
    writeKey(Section, Detail, Val ? QStringLiteral("1") : QStringLiteral("0"));
}

void THelp::F_SETINT(const QString &Section, const QString &Detail, int Val)
{
    writeKey(Section, Detail, QString::number(Val));
}

// ---- keyboard

void THelp::focusNext(QWidget *w)
{
    if (!w)
        return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, which is why the event may live on
    // the stack. The widget handles it like a real Tab press.
    QCoreApplication::sendEvent(w, &tab);
}


void THelp::SetImeInputMode(QWidget *, TimeInputmode) {}
bool THelp::GetImeInputMode(QWidget *) { return false; }

void THelp::HangulOnEnter(QWidget *field)
{
    if (F_GETBOOL(QStringLiteral("srconfigf"), QStringLiteral("ckkeyboard")))
        SetImeInputMode(field, imHangul);
}

// ---- grids and check boxes

void THelp::GridHeadCheck(QAbstractItemModel *View, int ViewColumn, int &tag)
{
    if (!View || View->rowCount() == 0)
        return;
    // Taken before tag flips: with tag 1 this call ticks every row and leaves 0, so the next call
    // clears every row and leaves 1.
    const bool value = tag != 0;
    const bool blocked = View->blockSignals(true); // one update, one repaint
    for (int r = 0; r < View->rowCount(); ++r)
        View->setData(View->index(r, ViewColumn), value);
    // Restores the earlier state instead of plain false, so a caller that had blocked the model
    // keeps it blocked; the signal below is then suppressed too.
    View->blockSignals(blocked);
    // Views heard nothing during the loop; this one signal covers the column from the first row to
    // the last and makes them read it again.
    emit View->dataChanged(View->index(0, ViewColumn), View->index(View->rowCount() - 1, ViewColumn));
    tag = tag != 0 ? 0 : 1;
}

int THelp::GridFooterCheck(const QVariant &value) { return value.toBool() ? 1 : 0; }

void THelp::AutoCheckBox(QObject *obj, QWidget *pn)
{
    auto *box = qobject_cast<QCheckBox *>(obj);
    if (!pn)
        return;
    // The mark shields the box just ticked from the loop below, which unticks only boxes whose Tag
    // is 0. It also holds if unticking another box triggers a handler that calls this method
    // again, since that call resets only its own box.
    if (box && box->isChecked())
        box->setProperty("Tag", 1);
    for (QCheckBox *c : pn->findChildren<QCheckBox *>())
        if (tagProperty(c) == 0 && c->isChecked())
            c->setChecked(false);
    // Back to 0, so that this box can be unticked when another one is picked.
    if (obj)
        obj->setProperty("Tag", 0);
}

void THelp::DateNullCheck(QDateTimeEdit *datectr)
{
    if (!datectr)
        return;
    // A date edit counts as empty when its text is blank or when it sits at its minimum date with
    // a special text set, the state in which Qt shows that text instead of a date.
    const bool empty = datectr->text().trimmed().isEmpty() ||
                       (!datectr->specialValueText().isEmpty() && datectr->date() == datectr->minimumDate());
    if (empty)
        datectr->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

int THelp::byteLength(const QString &s)
{
    int n = 0;
    // Counts per UTF-16 unit, so a Hangul syllable followed by "a" gives 3, and a character
    // outside the basic plane, stored as two units, gives 4.
    for (QChar c : s)
        n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

QString THelp::cutToBytes(const QString &s, int n)
{
    int bytes = 0;
    int i = 0;
    for (; i < s.size(); ++i) {
        const int w = s[i].unicode() < 0x80 ? 1 : 2;
        // Stops before the limit is passed: three Hangul syllables with n = 5 reach 4 bytes after
        // two, and the third would make 6, so two remain. With n at 0 or below the result is
        // empty.
        if (bytes + w > n)
            break;
        bytes += w;
    }
    return s.left(i);
}

void THelp::TextChange(QLineEdit *Sender)
{
    if (!Sender)
        return;
    const int n = Sender->maxLength();
    // 32767 is the default maximum length of a QLineEdit, so such a field is taken as having no
    // limit of its own.
    if (n <= 0 || n >= 32767)
        return;
    const QString t = Sender->text();
    // A unit counts at most 2 bytes, so text of up to half the limit always fits and needs no
    // counting.
    if (t.size() * 2 <= n || byteLength(t) <= n)
        return;
    const QString cut = cutToBytes(t, n);
    // When connected by TextLimit, this setText fires textChanged and enters the method again; the
    // shortened text now fits, so the second pass returns early.
    Sender->setText(cut);
    Sender->setCursorPosition(int(cut.size()));
}

// ---- converters

int THelp::VarToIntDef(const QVariant &V, int ADefault)
{
    // A null value, text that is no whole number and a number beyond the int range all give
    // ADefault.
    if (V.isNull() || !V.isValid())
        return ADefault;
    bool ok = false;
    const int n = V.toString().trimmed().toInt(&ok);
    return ok ? n : ADefault;
}

bool THelp::GetNotNum(QChar keyval)
{
    const ushort c = keyval.unicode();
    // The result is inverted: false for the digits and for codes 8, 13 and 25, true for everything
    // else, including the minus sign and the decimal point.
    return !(c == 8 || c == 13 || c == 25 || (c >= '0' && c <= '9'));
}

QString THelp::EXT_INT(const QString &s)
{
    QString d;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

int THelp::FUNC_StrCase(const QString &Selector, const QString &strList)
{
    // Positions count from 0 and items are not trimmed: "B" in "a,b" gives 1, but in "a, b" it
    // gives -1. An empty list still splits into one empty item, which an empty Selector matches at
    // 0.
    const QStringList items = strList.split(QLatin1Char(','));
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(Selector, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString THelp::ReTrim(const QString &str)
{
    QString r = str;
    // Removes blanks inside the text as well, but only the plain space character; tabs and line
    // breaks stay.
    r.remove(QLatin1Char(' '));
    return r;
}

QString THelp::GetVersionStr(const QString &filename, const QString &Fmt)
{
    const QString v = filename.isEmpty() ? VersionCheck::ownVersion() : VersionCheck::GetFileVersion2(filename);
    if (v.isEmpty())
        return {};
    const QStringList p = v.split(QLatin1Char('.'));
    QString out = Fmt;
    for (int i = 0; i < 4; ++i) {
        const int at = int(out.indexOf(QLatin1String("%d")));
        if (at < 0)
            break;
        out.replace(at, 2, i < p.size() ? p[i] : QStringLiteral("0"));
    }
    return out;
}

QString THelp::GetProgramVersion(const QString &filename) { return GetVersionStr(filename, QStringLiteral("%d.%d.%d.%d")); }

bool THelp::IsValidEmail(const QString &Value)
{
    // Splits at the first @; a second one lands in the domain, where the character test refuses
    // it.
    const int at = int(Value.indexOf(QLatin1Char('@')));
    if (at < 0)
        return false;
    const QString local = Value.left(at);
    const QString domain = Value.mid(at + 1);
    if (local.isEmpty() || domain.size() < 5)
        return false;
    const int dot = int(domain.indexOf(QLatin1Char('.')));
    // 1-based position no later than length - 2
    if (dot < 0 || dot + 1 > domain.size() - 2)
        return false;
    auto allowed = [](const QString &s) {
        for (QChar c : s) {
            const ushort u = c.unicode();
            const bool ok = u == '-' || u == '.' || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
                            (u >= 'a' && u <= 'z');
            if (!ok)
                return false;
        }
        return true;
    };
    return allowed(local) && allowed(domain);
}

QString THelp::TEL_Fromat(const QString &pstr)
{
    // Text that already has a hyphen comes back untouched, so formatting a result again changes
    // nothing.
    if (pstr.trimmed().isEmpty() || pstr.contains(QLatin1Char('-')))
        return pstr;
    const QString d = EXT_INT(pstr);
    if (d.isEmpty())
        return {};
    if (d.size() >= 13)
        return pstr.left(13);
    // Cuts the digits into runs of the given sizes; the sizes in each call add up to the number of
    // digits, so none is lost.
    auto groups = [&d](std::initializer_list<int> sizes) {
        QStringList parts;
        int at = 0;
        for (int s : sizes) {
            parts << d.mid(at, s);
            at += s;
        }
        return parts.join(QLatin1Char('-'));
    };
    const int n = int(d.size());
    // Numbers without a leading 0 have no area code: "15881234" becomes "1588-1234". Lengths not
    // listed return the input as typed, not the bare digits.
    if (!d.startsWith(QLatin1Char('0'))) {
        if (n == 4)
            return groups({3, 1});
        if (n == 8)
            return groups({4, 4});
        return pstr;
    }
    // Has to come before the general switch, because this prefix is two digits long: "0212345678"
    // becomes "02-1234-5678", where the ten-digit case below would give "021-234-5678".
    if (d.startsWith(QLatin1String("02"))) {
        switch (n) {
        case 3: return groups({2, 1});
        case 6: return groups({2, 3, 1});
        case 9: return groups({2, 3, 4});
        case 10: return groups({2, 4, 4});
        default: return pstr;
        }
    }
    static const QStringList threeDigit =
        QStringLiteral("031,032,033,041,042,043,051,052,053,054,055,061,062,064,010,011,016,017,018,019,070,043,044,060")
            .split(QLatin1Char(','));
    switch (n) {
    case 4: return groups({3, 1});
    case 7: return groups({3, 3, 1});
    case 10: return groups({3, 3, 4});
    // Eleven digits are ambiguous, so the prefix decides: "01012345678" becomes "010-1234-5678",
    // while "05051234567", whose 050 is not in the list, becomes "0505-123-4567".
    case 11: return threeDigit.contains(d.left(3)) ? groups({3, 4, 4}) : groups({4, 3, 4});
    case 12: return groups({4, 4, 4});
    default: return pstr;
    }
}

// ---- forms

void THelp::TextLimit(const QString &frm)
{
    TMsgForm *f = TLoad::xGetForm(frm);
    if (!f)
        return;
    for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
        // The marker property keeps a repeated call from connecting the same field twice.
        if (e->maxLength() <= 0 || e->maxLength() >= 32767 || e->property("tovanelTextLimit").toBool())
            continue;
        e->setProperty("tovanelTextLimit", true);
        // The field is also the context object, so the connection ends when the field is destroyed
        // and the captured pointer cannot outlive it.
        QObject::connect(e, &QLineEdit::textChanged, e, [e] { TextChange(e); });
    }
}

void THelp::KeyMove(const QString &frm)
{
    // Every text, combo and date box of the form without a declaration of its own gets the
    // conventions of the key layer: Enter moves on, Page Down / Down opens a list.
    TMsgForm *f = TLoad::xGetForm(frm);
    if (!f)
        return;
    for (QWidget *w : f->findChildren<QWidget *>()) {
        // Line edits that sit directly in a spin, date or combo box are left out; date and combo
        // boxes are registered as a whole instead.
        const bool wanted = (qobject_cast<QLineEdit *>(w) && !qobject_cast<QAbstractSpinBox *>(w->parent()) &&
                             !qobject_cast<QComboBox *>(w->parent())) ||
                            qobject_cast<QComboBox *>(w) || qobject_cast<QDateTimeEdit *>(w);
        if (wanted && !Keys::declared(w))
            Keys::field(w);
    }
}

void THelp::FormClear(const QString &frm, int ClearTag)
{
    TMsgForm *f = TLoad::xGetForm(frm);
    if (!f)
        return;
    for (QWidget *w : f->findChildren<QWidget *>()) {
        // Unlike TPublicFUNC_Form::FormClear, area 0 here means only controls that carry an
        // explicit Tag of 0; untagged ones, such as the inner parts of combo boxes, stay as they
        // are.
        if (!w->property("Tag").isValid() || tagProperty(w) != ClearTag)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // The tool tip doubles as the default text, so a field without one becomes empty.
            e->setText(e->toolTip());
        } else if (auto *c = qobject_cast<QDoubleSpinBox *>(w)) {
            c->setValue(0);
        } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
            b->setChecked(false);
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            m->clear();
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            t->clear();
        } else if (auto *d = qobject_cast<QDateTimeEdit *>(w)) {
            d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            // Date fields are set to the current moment here, not to the blank state that
            // TPublicFUNC_Form::FormClear gives them.
            d->setDateTime(QDateTime::currentDateTime());
        } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
            if (cb->count() == 0) {
                cb->setCurrentIndex(-1);
            } else if (!cb->toolTip().isEmpty()) {
                bool ok = false;
                // The tool tip holds a position counted from 1: "3" selects index 2. Text that is
                // no number selects the first item, and a number outside the list leaves the
                // selection alone.
                int k = cb->toolTip().trimmed().toInt(&ok);
                if (!ok)
                    k = 1;
                if (k >= 1 && k <= cb->count())
                    cb->setCurrentIndex(k - 1);
            } else {
                cb->setCurrentIndex(0);
            }
        }
    }
}

// ---- period presets

QDateTime THelp::startOf(int mode, const QDateTime &now)
{
    const QDate t = now.date();
    const int y = t.year();
    switch (mode) {
    case 1: return dayStart(firstOfMonth(y, t.month()));
    case 3: return dayStart(t.addDays(-1));
    case 4: return now.addDays(-7);
    // addMonths shortens the day where needed and crosses the year: 31 March gives the last day of
    // February and January leads to December of the year before. Only year and month are used
    // afterwards.
    case 5: { const QDate p = t.addMonths(-1); return dayStart(firstOfMonth(p.year(), p.month())); }
    case 6: return dayStart(QDate(y, 1, 1));
    case 7: case 8: return dayStart(QDate(y - 1, 1, 1));
    case 9: { const QDate n = t.addMonths(1); return dayStart(firstOfMonth(n.year(), n.month())); }
    // Quarters of this year: mode 13 gives month (13 - 11) * 3 + 1 = 7, so 1 July; endOf gives
    // month 9 and so 30 September. Modes 41 to 44 do the same for last year.
    case 11: case 12: case 13: case 14: return dayStart(QDate(y, (mode - 11) * 3 + 1, 1));
    case 15: return dayStart(QDate(y, 1, 1));
    case 16: return dayStart(QDate(y, 7, 1));
    case 41: case 42: case 43: case 44: return dayStart(QDate(y - 1, (mode - 41) * 3 + 1, 1));
    case 45: return dayStart(QDate(y - 1, 1, 1));
    case 46: return dayStart(QDate(y - 1, 7, 1));
    default:
        // Single months of this year: mode 21 is January and mode 32 is December, so 25 gives 1
        // May.
        if (mode >= 21 && mode <= 32)
            return dayStart(firstOfMonth(y, mode - 20));
        return now;
    }
}

QDateTime THelp::endOf(int mode, const QDateTime &now)
{
    const QDate t = now.date();
    const int y = t.year();
    switch (mode) {
    case 1: return dayEnd(lastOfMonth(y, t.month()));
    case 3: return dayEnd(t.addDays(-1));
    // Together with startOf this spans exactly seven days back from now, with the time of day kept
    // at both ends.
    case 4: return now;
    case 5: { const QDate p = t.addMonths(-1); return dayEnd(lastOfMonth(p.year(), p.month())); }
    case 6: return dayEnd(QDate(y, 12, 31));
    case 7: case 8: return dayEnd(QDate(y - 1, 12, 31));
    case 9: { const QDate n = t.addMonths(1); return dayEnd(lastOfMonth(n.year(), n.month())); }
    case 11: case 12: case 13: case 14: return dayEnd(lastOfMonth(y, (mode - 11) * 3 + 3));
    case 15: return dayEnd(QDate(y, 6, 30));
    case 16: return dayEnd(QDate(y, 12, 31));
    case 41: case 42: case 43: case 44: return dayEnd(lastOfMonth(y - 1, (mode - 41) * 3 + 3));
    case 45: return dayEnd(QDate(y - 1, 6, 30));
    case 46: return dayEnd(QDate(y - 1, 12, 31));
    default:
        if (mode >= 21 && mode <= 32)
            return dayEnd(lastOfMonth(y, mode - 20));
        return now;
    }
}

QDateTime THelp::GetStartDate() { return startOf(g_periodMode, QDateTime::currentDateTime()); }
QDateTime THelp::GetEndDate() { return endOf(g_periodMode, QDateTime::currentDateTime()); }

QString THelp::DayPopupCheck(int AType, QMenu *DPOP)
{
    if (!DPOP)
        return {};
    const QList<QAction *> top = DPOP->actions();
    // Clears old ticks on the top level and one level below it, so only the entry matched below
    // ends up ticked.
    for (QAction *a : top) {
        a->setChecked(false);
        if (a->menu())
            for (QAction *s : a->menu()->actions())
                s->setChecked(false);
    }
    // The mode of an entry is its Tag property when set, otherwise its data value.
    auto tagOfAction = [](QAction *a) { return a->property("Tag").isValid() ? a->property("Tag").toInt() : a->data().toInt(); };
    auto tickIn = [&](QAction *parent, bool tickParent) -> QString {
        if (!parent || !parent->menu())
            return {};
        for (QAction *s : parent->menu()->actions())
            if (tagOfAction(s) == AType) {
                // An action shows a tick only when it is checkable, so this comes before
                // setChecked.
                s->setCheckable(true);
                s->setChecked(true);
                if (tickParent) {
                    parent->setCheckable(true);
                    parent->setChecked(true);
                }
                return s->text();
            }
        return {};
    };
    // Submenus are found by position: modes 10 to 20 in the second top entry, 21 to 40 in the
    // tenth. Separators count as entries too, so inserting or moving one in the menu breaks the
    // lookup. Other modes are matched against the top level.
    if (AType >= 10 && AType <= 20)
        return top.size() > 1 ? tickIn(top[1], false) : QString();
    if (AType >= 21 && AType <= 40)
        return top.size() > 9 ? tickIn(top[9], true) : QString();
    for (QAction *a : top)
        if (tagOfAction(a) == AType) {
            a->setCheckable(true);
            a->setChecked(true);
            return a->text();
        }
    return {};
}

void THelp::InitDAY(int daymode, QAbstractButton *BtnDay, QDateTimeEdit *SDate, QDateTimeEdit *EDate, QMenu *DayPOP)
{
    if (daymode == 0)
        daymode = 2;
    // The text of the matched entry becomes the button caption; without a menu or a match it is
    // empty, and the button is blanked.
    const QString caption = DayPopupCheck(daymode, DayPOP);
    if (BtnDay)
        BtnDay->setText(caption);
    // Has to be stored before the two dates are set, because GetStartDate and GetEndDate read it.
    g_periodMode = daymode;
    if (SDate)
        SDate->setDateTime(GetStartDate());
    if (EDate)
        EDate->setDateTime(GetEndDate());
}
