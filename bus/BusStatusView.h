#pragma once
// The frame the read-only bus status views share: stored grid layouts restored on create and
// stored on destroy unless "Grid초기화" reset them, the filter keys (Enter moves on, Page Down
// or the down arrow opens a drop-down), contract dates that start from the login date, the
// no-result notice, and the grid export behind a question.

#include "core/MsgForm.h"

#include <QList>
#include <functional>
#include <QString>

class QLineEdit;
class QSqlQuery;
class QWidget;
class TGridView;
struct TGridColumn;

class TBusStatusView : public TMsgForm
{
    Q_OBJECT
public:
    explicit TBusStatusView(QWidget *parent = nullptr);
    ~TBusStatusView() override;

    static QString noResultText();
    // The posting columns of the status views (footer: the number of postings on "ILNO"),
    // after the contract number "CTNO" and the contract's description "TDESC" when asked.
    static QList<TGridColumn> postingColumns(bool withCtno, bool withDesc);

protected:
    // stored: the views whose layouts are restored now and stored on destroy; reset: the views
    // whose pop-up menu offers "Grid초기화" (it deletes their layouts and closes the screen).
    void useLayouts(const QList<TGridView *> &stored, const QList<TGridView *> &reset);
    // Enter acts as Tab; on a combo box Page Down or the down arrow opens its list.
    void filterKeys(const QList<QWidget *> &fields);
    // A date field "yyyy-mm-dd" that takes the login date when entered empty.
    QLineEdit *dateField(QWidget *parent, const QString &name, int tag);
    // Loads the rows into the grid; with none the notice (noResultText() unless given). A
    // read that fails shows its error, leaves the grid empty and gives false.
    bool showRows(TGridView *view, const std::function<QSqlQuery()> &rows, const QString &notice = {});
    // Exports a loaded grid: without rows loaded `missing`; with a question, asked first
    // (No stops). psum "No" writes no count and sum line.
    void exportGrid(TGridView *view, bool loaded, const QString &missing, const QString &question,
                    const QString &title, const QString &psum = {});

private:
    QList<TGridView *> m_stored;
};
