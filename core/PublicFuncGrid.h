#pragma once
// Shared functions: grid layout files and grid helpers.
//
// Each grid view (and pivot grid) of a screen keeps its arrangement in
// SYSTEM/GRID/<class name><view name><suffix>.ini of the program folder. Screens follow
// one protocol: restore on create, store on destroy unless the user reset the layout
// through "Grid초기화", which deletes the files and closes the screen.

#include <QList>
#include <QSettings>
#include <QString>
#include <stdexcept>

class QAction;
class QWidget;
class TGridView;
class TMsgForm;

// A layout file that cannot be created or written (a read-only folder).
class TGridLayoutError : public std::runtime_error
{
public:
    explicit TGridLayoutError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

class TPublicFUNC_Grid
{
public:
    // The layout file of a view: <grid folder>/<Frmname><viewName><suffix>.ini.
    static QString GridIniFile(const QString &Frmname, const QString &viewName, const QString &suffix = {});

    // Restores the view from its file, creating the file empty when missing.
    static void GetIniGRid(const QString &Frmname, TGridView *GridView);
    // Stores the view into its file (created when missing), over the entries there.
    static void SetIniGRid(const QString &Frmname, TGridView *GridView);
    // Deletes the view's file when it exists.
    static void InitIniGRid(const QString &Frmname, TGridView *GridView);
    // The same with a suffix appended to the file and storage names.
    static void GetIniGRidN(const QString &Frmname, TGridView *GridView, const QString &openStr);
    static void SetIniGRidN(const QString &Frmname, TGridView *GridView, const QString &saveStr);
    static void InitIniGRidN(const QString &Frmname, TGridView *GridView, const QString &DateStr);

    // Pivot grids: any view with objectName() and storeLayout/restoreLayout(QSettings &,
    // const QString &storage); the storage name is the pivot's own name.
    template <class Pivot>
    static void GetIniPivotGRid(const QString &Frmname, Pivot *GridView)
    {
        const QString file = prepareFile(Frmname + GridView->objectName());
        QSettings s(file, QSettings::IniFormat);
        GridView->restoreLayout(s, GridView->objectName());
    }
    template <class Pivot>
    static void SetIniPivotGRid(const QString &Frmname, Pivot *GridView)
    {
        const QString file = prepareFile(Frmname + GridView->objectName());
        QSettings s(file, QSettings::IniFormat);
        GridView->storeLayout(s, GridView->objectName());
        finishWrite(s, file);
    }
    template <class Pivot>
    static void InitIniPivotGRid(const QString &Frmname, Pivot *GridView)
    {
        removeFile(Frmname + GridView->objectName());
    }

    // ---- the screen protocol ----
    // Step 1, on create: GetIniGRid(N) for each view. A file error is shown to the user
    // (the platform's message) and the view keeps its designed layout.
    static void LoadGridLayouts(TMsgForm *form, const QList<TGridView *> &views, const QString &suffix = {});
    // Step 2, on destroy or close: SetIniGRid(N) for each view unless the layout was reset.
    // A file error is shown, never thrown, so that closing a screen always succeeds.
    static void SaveGridLayouts(TMsgForm *form, const QList<TGridView *> &views, const QString &suffix = {});
    // The same under a name of the caller's choosing (a screen base that is read and saved
    // while the form's own class name is not yet or no longer its screen's).
    static void LoadGridLayouts(const QString &owner, TMsgForm *form, const QList<TGridView *> &views, const QString &suffix = {});
    static void SaveGridLayouts(const QString &owner, TMsgForm *form, const QList<TGridView *> &views, const QString &suffix = {});
    // Step 3, "Grid초기화": asks; on Yes deletes the files, sends "INITGRID" to TfrmMain,
    // marks the form as reset and closes it. Returns true on Yes.
    static bool GridInitReset(TMsgForm *form, const QList<TGridView *> &views, const QString &suffix = {});
    // The reset flag (the "Tag" of the form's "Grid초기화" item): 1 after a reset.
    static bool GridLayoutWasReset(const QWidget *form);
    // Puts "Grid초기화" into the pop-up menu of each view, running GridInitReset.
    static QAction *AddGridInitMenu(TMsgForm *form, const QList<TGridView *> &views, const QString &suffix = {});

    // Resets a view's sorting to one descending column: drops every sort key except those of
    // grouped columns, then sorts by ViewColumn descending as the first key.
    static void GridSortClear(TGridView *View, int ViewColumn);
    // The same with ViewColumn1 descending as first and ViewColumn2 descending as second key.
    static void GridSortMultiClear(TGridView *View, int ViewColumn1, int ViewColumn2);

private:
    static void sortDescendingKeepingGroups(TGridView *View, const QList<int> &columns);
    // Creates the folder and an empty file when missing; returns the file's path.
    static QString prepareFile(const QString &baseName);
    static void finishWrite(QSettings &settings, const QString &file);
    static void removeFile(const QString &baseName);
};
