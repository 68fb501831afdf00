#pragma once
// The screens of provisional payments, their settlements and statement, and advance
// payments share, besides the project choosing: the entry defaults (an empty year takes
// this year, the kind combo its list and first item, an empty date the login date), the
// pairs of "OK"/"취소" choices that untick each other, the ticked rows of a list, their
// grid columns and the printing of their expenditure documents.

#include "online/banner/BannerCharge.h"
#include "online/banner/BannerPayment.h"
#include "online/banner/BannerProjectScreen.h"
#include "online/OnlineUi.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class TReport;
class TBannerEntryGroup;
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
    QList<QObject *> m_years, m_kinds;
};

// The provisional and advance payment screens: one list of a project's payments under an
// entry group whose first fields (serial, applied month, kind, description, payee with its
// bank) and amounts are the same, the same Enter keys, the choosing of a row, the reload
// after a write and the common toolbar messages. Each screen adds its own fields and work.
class TBannerPaymentEntryScreen : public TBannerPayScreen
{
    Q_OBJECT
public:
    TBannerEntryGroup *Group3 = nullptr;
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *ac_kubn = nullptr, *ac_sett = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_desc = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_bknm = nullptr,
              *ac_bklm = nullptr, *ac_bkno = nullptr, *ac_wjmt = nullptr, *ac_wjvt = nullptr;
    QCheckBox *ac_vtsa = nullptr;
    TGridView *View1 = nullptr;

    QString mode() const;
    bool listOpen() const { return m_listOpen; }

    // The entry fields are emptied, the project taken and its payments listed.
    void Select_Project(int record) override;
    // The old project's payments and entry go; mode "입력".
    void projectDropped() override;
    virtual void View1CellClick(int record) = 0;
    // Enter in the amount: a non-zero amount proposes its VAT, then the focus moves on.
    void AmountEnter();
    // The toolbar's "BTNREFRESH", "ADD", "SAVE", "DELETE", "PRINT", "EXCEL" and the
    // advertiser look-up's "VCLCD1"; the screen answers the rest.
    void ReceiveMsg(const QString &code, TValueList &params) override;

protected:
    TBannerPaymentEntryScreen(Banner::TProjectListKind kind, QWidget *parent);
    // The entry group under parent with its first fields, in the order Enter walks them.
    QGridLayout *buildEntryHead(QWidget *parent);
    // An amount box of the entry group (OnlineUi::amountBox).
    QLineEdit *amountField(const char *name, const QString &caption, TypedAmount::TKind kind = TypedAmount::TKind::Won);
    QComboBox *settCombo();
    void buildList(QWidget *parent, const QList<TGridColumn> &columns);
    // The row click, Enter in the project fields, the payee, the amount and the payment
    // method, and the stored grid layouts. Called at the end of the screen's constructor.
    void wireEntry();
    // The shared fields from a list row, after the tag-0 fields are emptied; mode "수정".
    void showRow(int record);
    // Lists the chosen project's payments (and marks the list open).
    virtual void listPayments() = 0;
    virtual void saveEntry() = 0;
    virtual void deleteEntry() = 0;
    virtual void printList() = 0;
    virtual QString excelTitle() const = 0;
    void setListOpen(bool open) { m_listOpen = open; }
    // After a save or delete: the projects again on the chosen one, then its payments.
    void reloadAfterWrite(const QString &ilno);
    // "yyyymm" of the entry's applied month.
    QString entryMonth() const;
    // The shared fields of a save.
    template <typename Entry> void fillEntry(Entry &e) const;
    // "ADD": mode "입력", the serial emptied.
    void addMode();
    // "CANCEL": both lists closed, the project fields and the given tags emptied.
    void cancelEntry(const QList<int> &tags);
    // False (and the message) while nothing is listed.
    bool listedForPrint();

private:
    bool m_listOpen = false;
};

namespace BannerPayColumns {
TGridColumn hidden(const char *field);
TGridColumn amount(const char *field, const char *caption);
TGridColumn text(const char *field, const char *caption, int width = 70);
} // namespace BannerPayColumns

template <typename Entry> void TBannerPaymentEntryScreen::fillEntry(Entry &e) const
{
    e.mode = mode();
    e.prno = projectNo();
    e.ilno = ac_ilno->text().trimmed();
    e.year = ac_bmyy->currentText().trimmed();
    e.month = ac_bmmm->currentText().trimmed();
    e.kubnText = ac_kubn->currentText();
    e.desc = ac_desc->text();
    e.mscd = ac_mscd->text().trimmed();
    e.bknm = ac_bknm->text();
    e.bkno = ac_bkno->text();
    e.bklm = ac_bklm->text();
    e.wjmt = OnlineUi::amount(ac_wjmt);
    e.wjvt = OnlineUi::amount(ac_wjvt);
    e.sett = ac_sett->currentText();
}
