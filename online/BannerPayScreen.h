#pragma once
// The screens of provisional payments, their settlements and statement, and advance
// payments share, besides the project choosing: the entry defaults (an empty year takes
// this year, the kind combo its list and first item, an empty date the login date), the
// pairs of "OK"/"취소" choices that untick each other, the ticked rows of a list, their
// grid columns and the printing of their expenditure documents.

#include "online/BannerCharge.h"
#include "online/BannerPayment.h"
#include "online/BannerProjectScreen.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TReport;
struct TGridColumn;

class TBannerPayScreen : public TBannerProjectScreen
{
    Q_OBJECT
public:
    // The ticked rows of a list with their serial, data number and applied month ("yyyy-mm").
    static QList<TTickedRow> tickedRows(const TGridView *view);
    // Loads the template, fills it from the shown rows of view and prepares it.
    bool prepareDocument(TReport &rep, const BannerPayment::TDocument &doc, const TGridView *view,
                         const QList<BannerPayment::TListField> &fields, QString *error);

protected:
    TBannerPayScreen(Banner::TProjectListKind kind, QWidget *parent);
    void watchYears(const QList<QComboBox *> &years);
    void watchKinds(const QList<QComboBox *> &kinds);
    void watchDates(const QList<QLineEdit *> &dates);
    // Ticking one of the two unticks the other.
    static void exclusive(QCheckBox *a, QCheckBox *b);
    // Captions and fields side by side in one line, left-aligned; an empty caption adds none.
    static void line(QBoxLayout *layout, const QList<std::pair<const char *, QWidget *>> &fields);
    static QCheckBox *box(QWidget *parent, const char *name, const char *caption, int tag = 0);
    // The document in the preview; the grid's row returns to the first afterwards.
    void printDocument(const BannerPayment::TDocument &doc, TGridView *view, const QList<BannerPayment::TListField> &fields);
    // The kind of a grid row as the kind combo shows it: "A.광고비".
    static QString kindText(const TGridView *view, int record);
    // "현금" / "카드" / other as the payment combo shows it.
    static QString settText(const QString &shown);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QObject *> m_years, m_kinds, m_dates;
};

namespace BannerPayColumns {
TGridColumn hidden(const char *field);
TGridColumn amount(const char *field, const char *caption);
TGridColumn text(const char *field, const char *caption, int width = 70);
} // namespace BannerPayColumns
