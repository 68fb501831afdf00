#include "core/page/ScreenPage.h"

#include "core/MsgForm.h"
#include "core/entry/DateBox.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace ScreenPage {

namespace {

const char *const kPageName = "tovanelScreenPage";

// The screen's page: the screen fills it and keeps at least its minimum size, scrolling when
// the tab area is smaller.
class TPage : public QScrollArea
{
public:
    TPage(QWidget *panel, TMsgForm *form) : QScrollArea(panel)
    {
        setObjectName(QString::fromLatin1(kPageName));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(form);
        viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Closed (deleted) or floated (given another parent): the page has nothing to show.
        if (watched == viewport() && event->type() == QEvent::ChildRemoved &&
            (!widget() || static_cast<QChildEvent *>(event)->child() == widget())) {
            // A floated screen keeps the size it is given, not the page's.
            if (widget())
                widget()->removeEventFilter(this);
            deleteLater();
        }
        return QScrollArea::eventFilter(watched, event);
    }
};

} // namespace

QWidget *wrap(QWidget *panel, TMsgForm *form)
{
    auto *page = new TPage(panel, form);
    page->setGeometry(panel->rect());
    return page;
}

QWidget *pageOf(const TMsgForm *form)
{
    QWidget *viewport = form->parentWidget();
    auto *page = viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
    return page && page->objectName() == QLatin1String(kPageName) && page->widget() == form ? page : nullptr;
}

void raise(TMsgForm *form)
{
    if (QWidget *page = pageOf(form)) {
        page->show();
        page->raise();
    }
    form->raise();
}

int codeWidth(const QLineEdit *box)
{
    const QFontMetrics fm(box->font());
    int content = 0;
    if (box->maxLength() >= 1 && box->maxLength() <= kCodeLength) {
        // A code's first character may be a capital letter (client "A0001"), the rest digits.
        const int n = box->maxLength();
        content = fm.horizontalAdvance(QLatin1Char('W')) + fm.horizontalAdvance(QString(n - 1, QLatin1Char('0')));
    }
    if (!box->inputMask().isEmpty())
        content = std::max(content, fm.horizontalAdvance(QString(box->displayText().size(), QLatin1Char('0'))));
    if (!box->placeholderText().isEmpty() && box->maxLength() <= kCodeLength)
        content = std::max(content, fm.horizontalAdvance(box->placeholderText()));
    // A date box takes its date whole beside its calendar arrow.
    if (auto *date = qobject_cast<const TDateBox *>(box))
        return date->fitWidth();
    if (content == 0)
        return 0;
    // The frame and margins of the box, as the box itself counts them around one character.
    const int frame = box->minimumSizeHint().width() - fm.maxWidth();
    return content + std::max(frame, 0) + 2;
}

int nameWidth(const QLineEdit *box)
{
    // Named as the system names its name boxes: ac_clnm, ac_msnm2, S_wjnm, ac_name.
    static const QRegularExpression name(QStringLiteral("(nm\\d*|name)$"), QRegularExpression::CaseInsensitiveOption);
    if (!name.match(box->objectName()).hasMatch() || codeWidth(box) > 0 || !box->inputMask().isEmpty() ||
        box->echoMode() != QLineEdit::Normal || (box->maxLength() > 0 && box->maxLength() < kNameLength))
        return 0;
    const QFontMetrics fm(box->font());
    const int frame = box->minimumSizeHint().width() - fm.maxWidth();
    return fm.horizontalAdvance(QString(kNameLength, QLatin1Char('0'))) + std::max(frame, 0) + 2;
}

int comboWidth(const QComboBox *box)
{
    const QFontMetrics fm = box->fontMetrics();
    int content = fm.horizontalAdvance(box->currentText());
    for (int i = 0; i < box->count(); ++i)
        content = std::max(content, fm.horizontalAdvance(box->itemText(i)));
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(content, fm.height()), box).width();
}

namespace {

void atLeast(QWidget *w, int width)
{
    if (width > w->maximumWidth())
        w->setMaximumWidth(width);
    if (width > w->minimumWidth())
        w->setMinimumWidth(width);
}

} // namespace

void fitCodeBoxes(QWidget *root)
{
    // What a screen changed after building its layout (a list's row height, a footer shown)
    // counts in the room it is given.
    for (QWidget *w : root->findChildren<QWidget *>())
        w->updateGeometry();
    for (QLineEdit *e : root->findChildren<QLineEdit *>()) {
        // The line edit inside a combo or a spin box is its box's own.
        if (qobject_cast<QComboBox *>(e->parent()) || qobject_cast<QAbstractSpinBox *>(e->parent()))
            continue;
        atLeast(e, std::max({codeWidth(e), nameWidth(e), kNarrowestBox}));
    }
    for (QComboBox *c : root->findChildren<QComboBox *>()) {
        atLeast(c, comboWidth(c));
        // Year lists fill as their box is entered, other lists on a search.
        QObject::connect(c->model(), &QAbstractItemModel::rowsInserted, c, [c] { atLeast(c, comboWidth(c)); });
        QObject::connect(c, &QComboBox::currentTextChanged, c, [c] { atLeast(c, comboWidth(c)); });
    }
}

} // namespace ScreenPage
