#pragma once
// The frame of the quick searches: the jobs of a period are read once when the user starts
// typing, then every keystroke only filters the loaded rows in the grid by one column, the
// typed text as a LIKE pattern ("%" and "_" act as wildcards) that never reaches the SQL.
// "취소" empties the text and closes the rows; the next keystroke reads them again.

#include "production/reports/ProdReportForm.h"

class QComboBox;
class QLineEdit;

namespace QuickSearch {

struct TFilter {
    QString basis;        // "의뢰월", "청구월" or "정산월"; any other text: no period
    QString from, to;     // "yyyymm" with "의뢰월", else "yyyy-mm-01" and "yyyy-mm-31"
};
// The period condition over the jobs "j" and its parameters; empty for an unknown basis.
QString periodCondition(const TFilter &filter, TBinds *binds);
// The job's columns both searches begin with (job number, advertiser, brand, title), over
// the jobs "j", the advertisers "a" and the brands "b".
QString jobSelect();
QString jobJoins();
QList<LevelReport::TOutput> jobColumns();
LevelReport::TOutput column(const char *alias, const char *caption, int width, bool money = false);

} // namespace QuickSearch

class TQuickSearchForm : public TProdReportForm
{
    Q_OBJECT
public:
    QComboBox *ac_kubn = nullptr;
    QLineEdit *searchBox() const { return m_search; }
    // How often the rows were read from the database.
    int loads() const { return m_loads; }

    // "취소": the text emptied without a search, the rows closed, the focus in "구분".
    void ProBTNClick() override;

protected:
    // sql gives the statement over the condition ("" or "AND ..." after its own WHERE).
    TQuickSearchForm(const ProdReport::TDesc &desc, const char *searchName, const QString &searchCaption, const QString &column,
                     std::function<QString(const QString &condition)> sql, QWidget *parent = nullptr);

private:
    void search(const QString &text);
    bool load();

    QLineEdit *m_search = nullptr;
    QString m_column;
    std::function<QString(const QString &)> m_sql;
    int m_loads = 0;
};
