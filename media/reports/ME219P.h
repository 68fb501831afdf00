#pragma once
// TME219F, sums per advertiser, brand, media company and medium: one row per medium kind,
// month, division, team, advertiser, brand, media company and medium with its summed ad cost
// and commission, optionally in thousands of won; the user groups the grid and each group
// row shows its count and sums. Its family member TME221F lists the same per record.

#include "media/reports/MediaReportForm.h"

class QCheckBox;

namespace ME219 {

// The union's roles of the family: the AOR commission by kind ('J' and 'K' as stored, 'M'
// negated, nothing for another kind), the outdoor record's own medium name as MENM.
QString roleOf(const MediaRecord::TMediaTable &table, const QString &role);
// The kind label of a member's index ("전파" ... "AOR") as SQL over the expression.
QString kindLabelSql(const QString &indexExpr);
// The joins of the names on the outer rows "u" (BNCD, TMCD, CLCD, BRCD, MSCD, MECD).
QString nameJoins();

// The ad cost and commission of the rows in the whole won their floored totals are made of:
// a row's totals, a group row, the footer and the export add up what the rows show.
void shownWon(LevelReport::TTable &rows);

// thousands: "천원단위", every amount divided by 1,000 (the fraction kept).
QString sql(const MediaReport::TFilter &filter, bool thousands, TBinds *binds);
LevelReport::TTable rows(const MediaReport::TFilter &filter, bool thousands);
const LevelReport::TLayout &layout();

// The printed list of the family: every row (PLV "1") and, after each medium kind, its
// subtotal "소계" (PLV "2"), then "합계" (PLV "3"); YYMM is year and month side by side.
LevelReport::TTable printRows(const LevelReport::TTable &rows);
LevelReport::TListDesign printDesign(const QString &name);
// The grid's Excel choices of the family: 1 the grid as shown (its groups included), 2 the
// rows with the title and total flag given; an empty grid is refused with the message.
// The descriptor of a family screen: division and team codes, "대상", its print messages.
MediaReport::TDesc familyDesc(const QString &caption, const QString &title, const LevelReport::TLayout &layout,
                              const QString &reportName);
// The family's grid: the count column counts, and the user groups it.
void prepareGrid(TGridView *view);
void excelChoice(TGridView *view, int num, int shownFormat, const QString &title, const QString &total);

} // namespace ME219

// What the family's screens share on the frame: the grid grouped by the user, "대상"
// closing the query, the printout with its subtotals, and the main window's Excel choices
// ("EXCEL" itself does nothing).
class TME219Family : public TMediaReportForm
{
    Q_OBJECT
public:
    void ReceiveMsg(const QString &code, TValueList &params) override;

protected:
    // shownFormat and total: the arguments of the grid and the rows export.
    TME219Family(const MediaReport::TDesc &desc, int shownFormat, const QString &total, QWidget *parent);
    LevelReport::TTable printTable() const override;
    // The title of the rows export at the moment of the choice.
    virtual QString excelTitle() const = 0;

private:
    int m_shownFormat;
    QString m_total;
};

class TME219F : public TME219Family
{
    Q_OBJECT
public:
    explicit TME219F(QWidget *parent = nullptr);

    QCheckBox *CB_cun = nullptr; // "천원단위"

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;
    QString excelTitle() const override;
};
