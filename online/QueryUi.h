#pragma once
// What the keyword query screens share: the period boxes, the list of advertisers beside
// them and the Excel export of a listed query; and the lists of the two-list code screens.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QSplitter;
class QVBoxLayout;
class TReportDataSet;
class QWidget;
class TGridView;
class TValueList;
class TWorkbook;
struct TGridColumn;
struct TPersonFields;

namespace LevelReport {
struct TTable;
}

namespace QueryUi {

// The frame of a query screen: a horizontal splitter filling form, its left part the group
// "조회부분" holding the grid of the search fields and then what the screen adds.
struct TFrame {
    QSplitter *split = nullptr;
    QGroupBox *left = nullptr;
    QVBoxLayout *leftColumn = nullptr;
    QGridLayout *searchGrid = nullptr;
};
TFrame frame(QWidget *form);

// The period's four combos (ac_styy, ac_stmm ~ ac_enyy, ac_enmm) in the clearing area tag;
// the months "01".."12" with none chosen.
struct TPeriod {
    QComboBox *startYear = nullptr, *startMonth = nullptr, *endYear = nullptr, *endMonth = nullptr;
};
TPeriod periodCombos(QWidget *parent, int tag);
// Empty boxes of the period take this year and this month.
void fillEmptyPeriod(const TPeriod &p);
// Both bounds read as months ("1" to "2" is January to February): the "yyyymm" keys of the
// first and last month, or nothing when either bound is no month.
std::optional<std::pair<QString, QString>> readPeriod(const TPeriod &p);
// The list's rows into view, its earlier rows gone.
void showRows(TGridView *view, const LevelReport::TTable &table);

// A text column whose footer counts the rows.
TGridColumn countedText(const QString &field, const QString &caption, int width);
// The owners' list of a two-list screen: the code (60 wide, counted), the name (160 wide) and
// the owner's number of rows.
void ownerColumns(TGridView *view, const QString &code, const QString &name, const QString &nameCaption);
// A click in view outside its tick column runs fn with the record.
void onRowClick(TGridView *view, QObject *context, std::function<void(int record)> fn);

// The kinds of group ("1" the deposit and settlement kinds) anew into combo; the text it
// had stays chosen, and an empty one takes the first kind when firstWhenEmpty.
void reloadKinds(QComboBox *combo, const QString &group, bool firstWhenEmpty);

// The employee look-up's answer ("VSANM0") into the person fields, the name first.
void takePerson(const TPersonFields &person, const TValueList &params);

// The kept rows of a search (read once) as a workbook under captions and title; empty when
// the export failed.
std::shared_ptr<TWorkbook> excelWorkbook(const TReportDataSet &rows, const QStringList &captions, const QString &title);
// "EXCEL": "관련 데이터를 먼저 조회 해 주세요." while nothing is listed; after the question, the
// workbook of make is shown under name (a failure becomes the system's message).
void excelDown(bool listed, const std::function<std::shared_ptr<TWorkbook>()> &make, const QString &name);

} // namespace QueryUi
