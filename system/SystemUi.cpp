/*
 * Helpers that dialogs share: they build widgets and grid columns, run reads whose failures become
 * message boxes, decide whether a toolbar action may go ahead, and work on filtered or ticked grid
 * rows. They keep no state between calls; the caller passes in the widgets and grids. guardedRead
 * builds on guarded, and buttonAllowedOrTell on buttonAllowed. The rights grids hang on one table
 * of flag names: rawFlagColumns makes the hidden source columns, markColumns the visible M_ ones,
 * and markFlags fills the second from the first, so it has to run after the rows are loaded.
 */
#include "system/SystemUi.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>

namespace SystemUi {

QPushButton *helpButton(QWidget *parent, TMsgForm *form, const QString &formName)
{
    auto *b = new QPushButton(QStringLiteral("?"), parent);
    b->setFixedWidth(24);
    b->setToolTip(QStringLiteral("도움말"));
    // The button belongs to parent, not to form, so the form may go first; the QPointer then turns
    // null and a click does nothing.
    QPointer<TMsgForm> f = form;
    QObject::connect(b, &QPushButton::clicked, b, [f, formName] {
        if (f && TClassRegistry::instance().IsRegistered(QStringLiteral("TSRHelpF")))
            guarded([&] { TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRHelpF")), f->className(), 0, formName); });
    });
    return b;
}

bool guarded(const std::function<void()> &body)
{
    // Handlers are tried in order, so a TDbError gets the database message. An exception of
    // neither type passes on to the caller.
    try {
        body();
        return true;
    } catch (const TDbError &e) {
        Db::showReadFailure(e);
    } catch (const std::exception &e) {
        TfrmRs::Error(QString::fromUtf8(e.what()));
    }
    return false;
}

bool guardedRead(const QList<TGridView *> &views, const std::function<void()> &body)
{
    // Stays false when search throws, because the assignment is then never reached; a false result
    // and an exception both lead to the clearing below.
    bool read = false;
    guarded([&] { read = TGridView::search(views, body); });
    if (!read)
        for (TGridView *v : views)
            v->clear();
    return read;
}

void connectAllBox(QCheckBox *all, const QList<QCheckBox *> &singles)
{
    // clicked comes from the user, not from setChecked, so unticking here does not set off the
    // handlers of the single boxes.
    QObject::connect(all, &QCheckBox::clicked, all, [singles](bool on) {
        if (on)
            for (QCheckBox *b : singles)
                b->setChecked(false);
    });
    for (QCheckBox *b : singles)
        QObject::connect(b, &QCheckBox::clicked, b, [all, b](bool on) {
            // The box has already changed when clicked arrives, so refusing means unticking it
            // again; All stays ticked.
            if (on && all->isChecked()) {
                b->setChecked(false);
                TfrmRs::Info(QStringLiteral("All과 같이 체크 할 수 없습니다."));
            }
        });
}

void enableByKind(const QString &skil, const QList<QCheckBox *> &entryOnly, const QList<QCheckBox *> &printExcel)
{
    // The comparison is exact: an empty or blank-padded value is neither kind and disables both
    // lists.
    const bool entry = skil == QLatin1String("1");
    const bool inquiry = skil == QLatin1String("2");
    for (QCheckBox *b : entryOnly) {
        b->setChecked(false);
        b->setEnabled(entry);
    }
    for (QCheckBox *b : printExcel) {
        b->setChecked(false);
        b->setEnabled(entry || inquiry);
    }
}

bool buttonAllowed(const QString &formName, const std::vector<int> &offered, int index)
{
    // A short list is padded with 0 and entries past the sixth are ignored: {1, 1} enters the
    // rights filter as 1,1,0,0,0,0.
    int flags[6] = {0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 6 && i < offered.size(); ++i)
        flags[i] = offered[i];
    Rights::filterButtons(formName, flags);
    // The range test stands first so that a bad index never reaches the array.
    return index >= 0 && index < 6 && flags[index] == 1;
}

bool buttonAllowedOrTell(const QString &formName, const std::vector<int> &offered, int index)
{
    if (buttonAllowed(formName, offered, index))
        return true;
    TfrmRs::Info(Rights::msgNoProgramRight());
    return false;
}

QComboBox *moduleCombo(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("Sfmku"));
    c->addItems({QStringLiteral("0.제작"), QStringLiteral("1.매체"), QStringLiteral("2.경비"), QStringLiteral("3.코드"),
                 QStringLiteral("4.인사"), QStringLiteral("5.회계"), QStringLiteral("6.온라인"), QStringLiteral("7.버스광고"),
                 QStringLiteral("Z.시스템")});
    // Adding items to an empty combo selects the first one; -1 takes that back.
    c->setCurrentIndex(-1);
    return c;
}

void filterContaining(TGridView *view, const QString &field, const QString &text)
{
    if (text.isEmpty()) {
        view->clearFilter();
        return;
    }
    // field and text are captured by copy, since the filter is called after this function has
    // returned.
    view->setFilter([field, text](const TGridView &v, int rec) { return v.value(rec, field).toString().contains(text, Qt::CaseInsensitive); });
}

bool locateClearingFilter(TGridView *view, const QStringList &fields, const QVariantList &values)
{
    if (view->locateAndFocus(fields, values))
        return true;
    // A row that does not exist leaves the user's filter in place; only a row that is there but
    // cannot be focused costs it.
    if (view->locate(fields, values) < 0)
        return false;
    view->clearFilter();
    return view->locateAndFocus(fields, values);
}

std::vector<std::pair<QString, QString>> tickedScreensToDelete(TGridView *view, const QString &noneTicked, const QString &question)
{
    std::vector<std::pair<QString, QString>> keys;
    const QList<int> ticked = view->tickedRecords();
    if (ticked.isEmpty()) {
        TfrmRs::Info(noneTicked);
        return keys;
    }
    if (!TfrmRs::Question(question + QString::number(ticked.size()) + QStringLiteral("건을 삭제 하시겠습니까 ?")))
        return keys;
    for (int rec : ticked)
        keys.push_back({view->value(rec, QStringLiteral("KUBN")).toString().trimmed(),
                        view->value(rec, QStringLiteral("FMNM")).toString().trimmed()});
    return keys;
}

void exportGrid(TGridView *view, const QString &title)
{
    if (view->recordCount() == 0)
        TfrmRs::Info(QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다."));
    else
        TPublicFUNC::Excel_GridDown(view, title, QStringLiteral("No"));
}

QList<TGridColumn> screenColumns()
{
    // Hidden columns carry values for code that reads by field name, as tickedScreensToDelete does
    // with KUBN.
    return {TGridColumn::hidden(QStringLiteral("KUBN")), TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("구분"), 60),
            TGridColumn::text(QStringLiteral("FMNM"), QStringLiteral("폼이름"), 70),
            TGridColumn::text(QStringLiteral("TITL"), QStringLiteral("폼타이틀"), 160),
            TGridColumn::hidden(QStringLiteral("SKIL")), TGridColumn::hidden(QStringLiteral("FMID")),
            TGridColumn::hidden(QStringLiteral("MANA"))};
}

namespace {
// The two arrays run in parallel: index 2 pairs DELE with its caption. A change to one needs the
// same change in the other and in the count in markColumns.
const char *const kRightFlags[7] = {"POWE", "INSE", "DELE", "PRIN", "EXCE", "APPR", "CANC"};
const char *const kRightCaptions[7] = {"ALL", "입력,수정", "삭제", "출력", "엑셀", "승인", "사용불가"};
} // namespace

QList<TGridColumn> markColumns()
{
    QList<TGridColumn> out;
    for (int i = 0; i < 7; ++i) {
        TGridColumn c = TGridColumn::text(QStringLiteral("M_") + QLatin1String(kRightFlags[i]), QString::fromUtf8(kRightCaptions[i]), 60);
        c.alignment = Qt::AlignCenter;
        out << c;
    }
    return out;
}

QList<TGridColumn> rawFlagColumns()
{
    QList<TGridColumn> out;
    for (const char *f : kRightFlags)
        out << TGridColumn::hidden(QLatin1String(f));
    // MODE is not among the flags, so markFlags makes no mark for it.
    out << TGridColumn::hidden(QStringLiteral("MODE"));
    return out;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QCheckBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, bool readOnly, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    // 0, the default, sets no length here.
    if (maxLength > 0)
        PeriodBoxes::setLength(e, maxLength);
    return e;
}

void markFlags(TGridView *view, const QString &mark)
{
    // Only a trimmed "*" counts as set: DELE "* " puts mark into M_DELE, while a blank or null one
    // empties it, so a second call also removes outdated marks.
    for (int rec = 0; rec < view->rowCount(); ++rec)
        for (const char *f : kRightFlags)
            view->setValue(rec, QStringLiteral("M_") + QLatin1String(f),
                           view->value(rec, QLatin1String(f)).toString().trimmed() == QLatin1String("*") ? mark : QString());
}

} // namespace SystemUi
