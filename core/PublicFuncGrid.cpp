// Grid layout files under SYSTEM/GRID of the program folder.

#include "core/PublicFuncGrid.h"

#include "core/MsgForm.h"
#include "core/Paths.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTableView>

namespace {

// Property set on a form by GridInitReset and read through GridLayoutWasReset, so that the form's
// later save is skipped.
const char *const kResetFlag = "GridInitTag";

// The object name is part of the layout's file name; a view given another object name no longer
// finds its stored layout.
QString viewName(TGridView *view)
{
    return view->objectName();
}

} // namespace

// Only builds the path and creates nothing. The parts are joined in the same order as in
// GetIniGRidN, SetIniGRidN and InitIniGRidN, and must stay so for all of them to mean one file.
QString TPublicFUNC_Grid::GridIniFile(const QString &Frmname, const QString &viewName, const QString &suffix)
{
    return QDir(TPaths::gridFolder()).filePath(Frmname + viewName + suffix + QStringLiteral(".ini"));
}

QString TPublicFUNC_Grid::prepareFile(const QString &baseName)
{
    const QString folder = TPaths::gridFolder();
    if (!QDir().mkpath(folder))
        throw TGridLayoutError(QStringLiteral("Cannot create folder %1").arg(QDir::toNativeSeparators(folder)));
    const QString file = QDir(folder).filePath(baseName + QStringLiteral(".ini"));
    // A missing file is created empty here, so a folder that cannot be written to is reported with
    // the system's reason before QSettings is opened on the file.
    if (!QFile::exists(file)) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            throw TGridLayoutError(QStringLiteral("Cannot create file %1. %2")
                                       .arg(QDir::toNativeSeparators(file), f.errorString()));
    }
    return file;
}

void TPublicFUNC_Grid::finishWrite(QSettings &settings, const QString &file)
{
    // Written out now, because QSettings would otherwise save in its destructor, where a failure
    // could no longer be thrown to the caller.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw TGridLayoutError(QStringLiteral("Cannot write file %1").arg(QDir::toNativeSeparators(file)));
}

void TPublicFUNC_Grid::removeFile(const QString &baseName)
{
    const QString folder = TPaths::gridFolder();
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(baseName + QStringLiteral(".ini"));
    if (QFile::exists(file))
        QFile::remove(file);
}

// The three calls without a suffix pass an empty one, so they share their files with the N
// variants called with an empty text.
void TPublicFUNC_Grid::GetIniGRid(const QString &Frmname, TGridView *GridView)
{
    GetIniGRidN(Frmname, GridView, QString());
}

void TPublicFUNC_Grid::SetIniGRid(const QString &Frmname, TGridView *GridView)
{
    SetIniGRidN(Frmname, GridView, QString());
}

void TPublicFUNC_Grid::InitIniGRid(const QString &Frmname, TGridView *GridView)
{
    InitIniGRidN(Frmname, GridView, QString());
}

void TPublicFUNC_Grid::GetIniGRidN(const QString &Frmname, TGridView *GridView, const QString &openStr)
{
    // The same text is the file's base name and the key handed to the view, so reading and writing
    // must build it alike. Reading also creates the file when there is none yet.
    const QString storage = Frmname + viewName(GridView) + openStr;
    const QString file = prepareFile(storage);
    QSettings s(file, QSettings::IniFormat);
    GridView->restoreLayout(s, storage);
}

void TPublicFUNC_Grid::SetIniGRidN(const QString &Frmname, TGridView *GridView, const QString &saveStr)
{
    const QString storage = Frmname + viewName(GridView) + saveStr;
    const QString file = prepareFile(storage);
    QSettings s(file, QSettings::IniFormat);
    GridView->storeLayout(s, storage);
    finishWrite(s, file);
}

void TPublicFUNC_Grid::InitIniGRidN(const QString &Frmname, TGridView *GridView, const QString &DateStr)
{
    // Only the file goes; the view on screen keeps its present layout.
    removeFile(Frmname + viewName(GridView) + DateStr);
}

// The name a form's layouts are stored under is the one it had when they were read: a screen
// base reads them in its constructor, where the form still carries the base's class name, and
// the save in its destructor and the reset (at the user's command) must name the same files.
static const char *const kLayoutOwner = "layoutOwner";

static QString layoutOwner(const TMsgForm *form)
{
    const QString owner = form->property(kLayoutOwner).toString();
    // A form whose layouts were not loaded through LoadGridLayouts has no stored owner and falls
    // back to its class name.
    return owner.isEmpty() ? form->className() : owner;
}

void TPublicFUNC_Grid::LoadGridLayouts(TMsgForm *form, const QList<TGridView *> &views, const QString &suffix)
{
    LoadGridLayouts(form->className(), form, views, suffix);
}

void TPublicFUNC_Grid::SaveGridLayouts(TMsgForm *form, const QList<TGridView *> &views, const QString &suffix)
{
    SaveGridLayouts(layoutOwner(form), form, views, suffix);
}

void TPublicFUNC_Grid::LoadGridLayouts(const QString &owner, TMsgForm *form, const QList<TGridView *> &views, const QString &suffix)
{
    // Remembered before the first file is read, so the save and the reset use this owner even when
    // loading fails.
    form->setProperty(kLayoutOwner, owner);
    // One try around the whole loop: the first failure shows one message and the remaining views
    // are not restored.
    try {
        for (TGridView *v : views)
            GetIniGRidN(owner, v, suffix);
    } catch (const TGridLayoutError &e) {
        TfrmRs::Error(QString::fromUtf8(e.what()));
    }
}

void TPublicFUNC_Grid::SaveGridLayouts(const QString &owner, TMsgForm *form, const QList<TGridView *> &views, const QString &suffix)
{
    // After a reset the closing form would otherwise write its present layout back into the files
    // just deleted.
    if (GridLayoutWasReset(form))
        return;
    try {
        for (TGridView *v : views)
            SetIniGRidN(owner, v, suffix);
    } catch (const TGridLayoutError &e) {
        TfrmRs::Error(QString::fromUtf8(e.what()));
    }
}

bool TPublicFUNC_Grid::GridInitReset(TMsgForm *form, const QList<TGridView *> &views, const QString &suffix)
{
    if (!TfrmRs::Question(QStringLiteral("Grid의 설정값이 초기화 됩니다.\r\n현재 진행작업중인 화면은 종료됩니다.\r\n"
                                         "계속 진행하시겠습니까?"),
                          QStringLiteral("초기화 안내")))
        return false;
    // Nothing has changed up to here, so answering no leaves layouts and form as they were.
    for (TGridView *v : views)
        InitIniGRidN(layoutOwner(form), v, suffix);
    form->Params.Clear();
    form->Params.setValues(QStringLiteral("Code"), QStringLiteral("INITGRID"));
    form->SendMsgTo(QStringLiteral("TfrmMain"));
    // Must be set before close(), since closing can lead to the form's destruction and with it to
    // SaveGridLayouts.
    form->setProperty(kResetFlag, 1);
    form->close();
    return true;
}

bool TPublicFUNC_Grid::GridLayoutWasReset(const QWidget *form)
{
    // A form without the property gives an invalid value, which toInt turns into 0, so it counts
    // as not reset.
    return form->property(kResetFlag).toInt() != 0;
}

QAction *TPublicFUNC_Grid::AddGridInitMenu(TMsgForm *form, const QList<TGridView *> &views, const QString &suffix)
{
    // One action, owned by the form, serves all the views. The connection ends with the form, but
    // the list holds plain pointers, so the views must live as long as the action can be
    // triggered.
    auto *action = new QAction(QStringLiteral("Grid초기화"), form);
    QObject::connect(action, &QAction::triggered, form, [form, views, suffix] { GridInitReset(form, views, suffix); });
    for (TGridView *v : views) {
        // With this policy the table's context menu consists of the actions added to it.
        v->tableView()->setContextMenuPolicy(Qt::ActionsContextMenu);
        v->tableView()->addAction(action);
    }
    return action;
}

void TPublicFUNC_Grid::sortDescendingKeepingGroups(TGridView *View, const QList<int> &columns)
{
    if (!View)
        return;
    QList<QPair<int, Qt::SortOrder>> keys;
    // The given columns come first, in the order given and descending.
    for (int c : columns)
        keys.append({c, Qt::DescendingOrder});
    const QList<int> grouped = View->groupColumns();
    // Of the present sort only grouping columns are kept, with their own direction. With columns
    // {3}, grouping by 1 and a sort of 1 ascending and 5 descending, the result is 3 descending, 1
    // ascending; column 5 is dropped. A grouping column that was itself given is not listed twice.
    for (const auto &k : View->sortColumns())
        if (grouped.contains(k.first) && !columns.contains(k.first))
            keys.append(k);
    View->setSortColumns(keys);
}

void TPublicFUNC_Grid::GridSortClear(TGridView *View, int ViewColumn) { sortDescendingKeepingGroups(View, {ViewColumn}); }

void TPublicFUNC_Grid::GridSortMultiClear(TGridView *View, int ViewColumn1, int ViewColumn2)
{
    // ViewColumn1 is listed ahead of ViewColumn2, so swapping the arguments changes the order of
    // the sort keys.
    sortDescendingKeepingGroups(View, {ViewColumn1, ViewColumn2});
}
