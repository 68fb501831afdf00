/*
 * Gives the bus status windows their common parts: posting columns, filter fields, a search with a
 * notice for an empty result, and the grid export. useLayouts loads the stored grid layouts and
 * remembers the grids, and the destructor saves them again. showRows tells its caller whether the
 * read succeeded, and exportGrid goes ahead only when told that rows are loaded.
 */
#include "bus/BusStatusView.h"

#include "core/Db.h"
#include "core/entry/DateBox.h"
#include "core/entry/Entered.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>


TBusStatusView::TBusStatusView(QWidget *parent) : TMsgForm(parent) {}

// The grids must still exist here; child widgets do, because QWidget deletes its children only
// after this body has run.
TBusStatusView::~TBusStatusView() { TPublicFUNC::SaveGridLayouts(this, m_stored); }

QString TBusStatusView::noResultText() { return QStringLiteral("조회결과가 없습니다."); }

QList<TGridColumn> TBusStatusView::postingColumns(bool withCtno, bool withDesc)
{
    using C = TGridColumn;
    QList<C> cols;
    if (withCtno)
        cols << C::text("CTNO", QStringLiteral("계약번호"), 76);
    // Hidden, but kept as a column so that each row carries the company code beside the name
    // shown.
    C mscd = C::text("MSCD", "MSCD");
    mscd.visible = false;
    cols << mscd;
    if (withDesc)
        cols << C::text("TDESC", QStringLiteral("계약내용"), 150);
    C ilno = C::text("ILNO", "ILNO", 45);
    ilno.footer = TGridSummary::Count;
    // The field names are the aliases of the posting SELECT in BusStatus.cpp, so renaming one
    // there means renaming it here.
    cols << C::text("MSNM", QStringLiteral("운수회사"), 100) << C::text("NSNO", QStringLiteral("노선"), 60) << ilno
         << C::text("BS01", QStringLiteral("버스"), 60) << C::text("STDT", QStringLiteral("게첨시작"), 76)
         << C::text("ENDT", QStringLiteral("게첨종료"), 76) << C::text("AREA", QStringLiteral("지역"), 70)
         << C::text("WORK", QStringLiteral("업종"), 70) << C::text("POSI", QStringLiteral("광고위치"), 80)
         << C::text("ADVE", QStringLiteral("게첨광고물"), 120) << C::text("BSKU", QStringLiteral("운행구분"), 70)
         << C::text("CTKEY", QStringLiteral("계약번호"), 90);
    return cols;
}

void TBusStatusView::useLayouts(const QList<TGridView *> &stored, const QList<TGridView *> &reset)
{
    m_stored = stored;
    TPublicFUNC::LoadGridLayouts(this, stored);
    TPublicFUNC::AddGridInitMenu(this, reset);
}

void TBusStatusView::filterKeys(const QList<QWidget *> &fields)
{
    for (QWidget *w : fields) {
        Keys::enter(w);
        if (qobject_cast<QComboBox *>(w))
            Keys::list(w);
    }
}

QLineEdit *TBusStatusView::dateField(QWidget *parent, const QString &name, int tag)
{
    TDateBox *e = TDateBox::make(parent, name, tag, false);
    e->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    // The login date is read when the proposal calls the function, not copied when the field is
    // built.
    Entry::proposeWhenEmpty(e, [] { return PublicVar().SessionLoginDate; });
    return e;
}

bool TBusStatusView::showRows(TGridView *view, const std::function<QSqlQuery()> &rows, const QString &notice)
{
    const bool read = TGridView::search({view}, [&] {
        QSqlQuery q = rows();
        view->loadQuery(q);
    });
    // A failed read returns before the notice, so an empty result is reported only for a query
    // that ran. An empty result still returns true.
    if (!read)
        return false;
    if (view->rowCount() == 0)
        TfrmRs::DevMsg(notice.isEmpty() ? noResultText() : notice, QStringLiteral("안내메시지"));
    return true;
}

void TBusStatusView::exportGrid(TGridView *view, bool loaded, const QString &missing, const QString &question,
                                const QString &title, const QString &psum)
{
    if (!loaded) {
        TfrmRs::Info(missing);
        return;
    }
    // An empty question skips the confirmation and the export starts at once.
    if (!question.isEmpty() && !TfrmRs::Question(question))
        return;
    TPublicFUNC::Excel_GridDown(view, title, psum);
}
