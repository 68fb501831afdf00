#pragma once
// What the media pivot totals share: the frame's filters over a pivot grid with one column
// per medium, totals before the columns they total, the grand-total captions, totals also
// for single values, no filter area, "화면 모두펼침", the note under the grid, the Excel
// export of the fully opened pivot and the pivot's own layout file.

#include "media/reports/MediaReportForm.h"

#include "core/pivot/PivotView.h"

class QCheckBox;
class QPushButton;

namespace MediaPivot {

// The fields of a pivot over rows of MEDIA, the row fields of rowFields (alias, caption),
// AMNT and SUSU; locked: the user can neither move, size nor sort the row fields.
QList<TPivotField> fields(const QList<std::pair<QString, QString>> &rowFields, bool locked);
// The pivot's options as the screens set them.
void configure(TPivotModel &model);
// The union of the media taken, one row per record: SRT, SRT2, MEDIA (the medium's label,
// which sorts in the media's order), YY, MM, MSCD, MECD, MENM (outdoor's own), CLCD, BRCD,
// AMNT, SUSU as stored (the digital markup with the commission, a media-agency fee's
// commission against the agency); the period and the typed codes bound. byCompany: the
// media company and medium filter; else the advertiser and brand.
QString unionSql(const MediaReport::TFilter &filter, bool byCompany, TBinds *binds);

} // namespace MediaPivot

class TMediaPivotForm : public TMediaReportForm
{
    Q_OBJECT
public:
    ~TMediaPivotForm() override;

    TPivotView *PivotView1 = nullptr; // named "View1", as the layout file knows it
    QCheckBox *ckExpand = nullptr;
    QPushButton *cxButton1 = nullptr;

    // Every field opens (ticked) or closes all its groups, in one update.
    void CollaspExpand();
    void ExcelDown() override;

protected:
    TMediaPivotForm(const MediaReport::TDesc &desc, const QList<TPivotField> &fields, const QString &note,
                    QWidget *parent = nullptr);
    // The screen's code boxes are the ones shown; call last in the screen's constructor.
    void finishPivot(const QList<QWidget *> &shownCodes);
    bool readFilter(MediaReport::TFilter *f) override;
    void showRows(const LevelReport::TTable &table) override;

private:
    bool m_layoutOwned = false;
    QString m_owner; // the screen's class name, which the destructor no longer knows

};
