/*
 * Gives banner payment screens their common behaviour on top of TBannerProjectScreen: entry fields
 * that fill themselves, pairs of exclusive boxes, ticked grid rows as keys, and printing. The
 * watch methods put a widget into one of three lists and install this object as its event filter;
 * eventFilter() then tells by the list how to fill the widget when it gets the focus.
 * printDocument() builds the report through prepareDocument() and shows the preview only when that
 * succeeded.
 */
#include "online/BannerPayScreen.h"

#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/OnlineUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace BannerPayColumns {

// The field name doubles as the caption, which nobody sees. The value can still be read from the
// view by its field.
TGridColumn hidden(const char *field)
{
    TGridColumn c = TGridColumn::text(field, field, 40);
    c.visible = false;
    return c;
}

TGridColumn amount(const char *field, const char *caption)
{
    TGridColumn c = TGridColumn::number(field, caption, "###,###", 84);
    c.footer = TGridSummary::Sum;
    return c;
}

TGridColumn text(const char *field, const char *caption, int width) { return TGridColumn::text(field, caption, width); }

} // namespace BannerPayColumns

TBannerPayScreen::TBannerPayScreen(Banner::TProjectListKind kind, QWidget *parent) : TBannerProjectScreen(kind, parent) {}

QList<TTickedRow> TBannerPayScreen::tickedRows(const TGridView *view)
{
    QList<TTickedRow> rows;
    for (int rec : view->tickedRecords()) {
        const QString yymm = view->value(rec, "YYMM").toString();
        // The month is shown with a separator at position 4, which is skipped: "2024-03" gives
        // "202403".
        rows.push_back({view->value(rec, "ILNO").toString(), view->value(rec, "DTNO").toString(), yymm.left(4) + yymm.mid(5, 2)});
    }
    return rows;
}

// Both steps are needed: the filter brings the events here, the list tells eventFilter() that the
// box wants years.
void TBannerPayScreen::watchYears(const QList<QComboBox *> &years)
{
    for (QComboBox *c : years) {
        m_years << c;
        c->installEventFilter(this);
        c->setMaximumWidth(80);
    }
}

void TBannerPayScreen::watchKinds(const QList<QComboBox *> &kinds)
{
    for (QComboBox *c : kinds) {
        m_kinds << c;
        c->installEventFilter(this);
        c->setMaximumWidth(150);
    }
}

void TBannerPayScreen::watchDates(const QList<QLineEdit *> &dates)
{
    for (QLineEdit *e : dates) {
        m_dates << e;
        e->installEventFilter(this);
    }
}

// Fills a watched field at the moment it gets the focus. The event always goes on to the base
// class, so the normal focus handling still happens.
bool TBannerPayScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (m_years.contains(watched)) {
            auto *c = static_cast<QComboBox *>(watched);
            // A year already chosen stays. The list is loaded once, at the first visit with an
            // empty text.
            if (c->currentText().isEmpty()) {
                if (c->count() == 0)
                    c->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r')));
                c->setCurrentText(QString::number(QDate::currentDate().year()));
            }
        } else if (m_kinds.contains(watched)) {
            auto *c = static_cast<QComboBox *>(watched);
            OnlineUi::read([&] {
                // The kinds are read again at every focus, and clear() drops the choice, so the
                // text is saved before and set again after. Without an earlier choice the first
                // entry is taken.
                const QString keep = c->currentText();
                c->clear();
                const QString items = TOnline::Get_ON_kubn_Result(QStringLiteral("1"));
                if (!items.isEmpty())
                    c->addItems(items.split(QLatin1Char('\r')));
                if (!keep.isEmpty())
                    c->setCurrentText(keep);
                else if (c->count() > 0)
                    c->setCurrentIndex(0);
            });
        } else if (m_dates.contains(watched)) {
            auto *e = static_cast<QLineEdit *>(watched);
            // A typed date stays. The login date goes before today's date when there is one.
            if (e->text().isEmpty())
                e->setText(PublicVar().SessionLoginDate.isEmpty() ? OnlineUi::today() : PublicVar().SessionLoginDate);
        }
    }
    return TBannerProjectScreen::eventFilter(watched, event);
}

// At most one of the two is on, and both may be off. Switching one off fires toggled(false), which
// the other handler ignores, so the two do not call each other in a loop.
void TBannerPayScreen::exclusive(QCheckBox *a, QCheckBox *b)
{
    QObject::connect(a, &QCheckBox::toggled, b, [b](bool on) {
        if (on)
            b->setChecked(false);
    });
    QObject::connect(b, &QCheckBox::toggled, a, [a](bool on) {
        if (on)
            a->setChecked(false);
    });
}

void TBannerPayScreen::line(QBoxLayout *layout, const QList<std::pair<const char *, QWidget *>> &fields)
{
    for (const auto &[caption, w] : fields) {
        // An empty caption adds the widget without a label, directly behind the one before.
        if (*caption)
            layout->addWidget(new QLabel(QString::fromUtf8(caption)));
        layout->addWidget(w);
    }
    layout->addStretch(1);
}

QCheckBox *TBannerPayScreen::box(QWidget *parent, const char *name, const char *caption, int tag)
{
    auto *c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setProperty("Tag", tag);
    return c;
}

// Code and name in one text: code 2 with name X gives "2.X".
QString TBannerPayScreen::kindText(const TGridView *view, int record)
{
    return view->value(record, "KUBN").toString() + QLatin1Char('.') + view->value(record, "KUBN_NM").toString();
}

// Maps the shown text back to its numbered form, after trimming. Anything but the two known words,
// empty text included, gives "9.".
QString TBannerPayScreen::settText(const QString &shown)
{
    const QString s = shown.trimmed();
    return s == u"현금" ? QStringLiteral("1.현금") : s == u"카드" ? QStringLiteral("2.카드") : QStringLiteral("9.");
}

bool TBannerPayScreen::prepareDocument(TReport &rep, const BannerPayment::TDocument &doc, const TGridView *view,
                                       const QList<BannerPayment::TListField> &fields, QString *error)
{
    return BannerPayment::prepare(rep, doc, projectNo(), BannerPayment::gridRows(view, fields), error);
}

// The grid is held still while its rows are read, and the focus then returns to the first row,
// even if the report failed. ok stays false unless prepareDocument() succeeded; a failure without
// error text ends silently here.
void TBannerPayScreen::printDocument(const BannerPayment::TDocument &doc, TGridView *view,
                                     const QList<BannerPayment::TListField> &fields)
{
    TReport rep;
    QString error;
    bool ok = false;
    view->beginUpdate();
    OnlineUi::read([&] { ok = prepareDocument(rep, doc, view, fields, &error); });
    view->endUpdate();
    if (view->recordCount() > 0)
        view->setFocusedRecord(view->recordAt(0));
    if (!ok) {
        if (!error.isEmpty())
            TfrmRs::Info(QStringLiteral("출력 양식을 읽을 수 없습니다.\r\n") + error);
        return;
    }
    rep.showPreview(this);
}
