#pragma once
// TME225F, all media records of one kind: the records of one media table over a range of
// months with their names resolved and the amounts side by side, in the one of five views
// that fits the kind; the user groups the view by its columns ("그룹해제" ungroups), and the
// grid goes to Excel as shown. Nothing is printed.

#include "media/reports/MediaReportForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ME225 {

struct TKind {
    int value;           // 1 ... 12, the kind list's value
    QString text;        // "TV/Radio" ...
    int view;            // 1 broadcast, 2 CATV shape, 3 print, 4 internet, 5 outdoor
};
const QList<TKind> &kinds();
// The view of a kind value; a value outside 1-12 shows the broadcast view.
int viewOf(int kind);

// The frame's period and codes (its kinds and "대상" unused), the kind value and the
// material names.
struct TFilter : MediaReport::TFilter {
    int kind = 1;
    QString sjm1, sjm2;  // material names: both, either; the second alone adds nothing
};

// The statement of the kind, every typed value bound.
QString sql(const TFilter &filter, TBinds *binds);
// The records of the kind (no level rows), the amounts as numbers.
LevelReport::TTable rows(const TFilter &filter);
// The grid layout of a view (1 ... 5).
const LevelReport::TLayout &layout(int view);

} // namespace ME225

class TME225F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME225F(QWidget *parent = nullptr);

    QComboBox *ac_mekb = nullptr;   // the kind list (an image combo, not the frame's check list)
    QLineEdit *ac_sjm1 = nullptr, *ac_sjm2 = nullptr;
    QPushButton *cxButton1 = nullptr; // "그룹해제"
    TGridView *View2 = nullptr, *View3 = nullptr, *View4 = nullptr, *View5 = nullptr;

    // The view the chosen kind shows.
    TGridView *shownView() const;
    int kind() const;
    void ReceiveMsg(const QString &code, TValueList &params) override;
    // "그룹해제": the shown view ungrouped.
    void ClearViewGrouping();
    // The Excel choice of the main window's list (1 "ExcelDown").
    void ExportByChoice(int num);

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;
    bool checkFilter(MediaReport::TFilter &filter) override;
    void showRows(const LevelReport::TTable &table) override;

private:
    void kindChanged();
    QList<TGridView *> views() const;
    bool m_kindOpen = false; // the shown view holds the rows of a search of its kind
};
