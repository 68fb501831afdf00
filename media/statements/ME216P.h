#pragma once
// "거래명세서 발행": one billing client's month over the seven media tables as a transaction
// statement (placements, a subtotal per medium, the grand total), with the finance and
// digital data sets of the same search for the finance team's copies.

#include "core/MsgForm.h"
#include "media/statements/StatementData.h"
#include "media/statements/StatementData.h"
#include "media/statements/StatementExcel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TGridView;
class TLoadedKey;
class TWorkbook;

#include <memory>
#include <vector>

class TME216F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME216F(QWidget *parent = nullptr);
    ~TME216F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_year = nullptr, *ac_mnth = nullptr, *ac_dskb = nullptr, *ac_seqn = nullptr;
    TCheckComboBox *ac_mekb = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr, *ac_mscd = nullptr,
              *ac_msnm = nullptr, *ac_mecd = nullptr, *ac_menm = nullptr, *ac_sjm1 = nullptr, *ac_sjm2 = nullptr;
    QCheckBox *CB_amnt = nullptr, *CB_susu = nullptr, *CB_invo = nullptr, *CB_prae = nullptr, *CB_PRNoae = nullptr,
              *CB_prjm = nullptr, *CB_PRNojm = nullptr;
    QPushButton *SearchBTN = nullptr;
    TGridView *View1 = nullptr;

    void SearchBTNClick();
    void GridExcelDown();
    // The three statement workbooks, each shown; false when refused or declined.
    bool StatementExcelDown();
    // The printed statement in the preview; false when refused or the report failed.
    bool PrintStatement();
    // "선택" when no kind is ticked, else the ticked kinds joined by ",".
    QString mekbText() const;

    const StatementData::TDataSet &statement() const { return m_statement; }
    const StatementData::TDataSet &finance() const { return m_finance; }
    const StatementData::TDataSet &digital() const { return m_digital; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enterIn(QWidget *w);
    void buildUi();
    void JamuDigitalSearch(const StatementData::TStatementFilter &filter);
    StatementData::TStatementFilter readFilter() const;
    // Every data set of the last search and its lines go.
    void dropSearch();

    StatementData::TDataSet m_statement, m_finance, m_digital;
    // The header values of the search that produced the data sets: the printout and the
    // workbooks carry these, never the boxes as they were edited since.
    StatementExcel::THeader m_searched;
    TLoadedKey *m_client = nullptr;
public:
    // The workbooks the last Excel statement showed (tests read them).
    std::vector<std::shared_ptr<TWorkbook>> m_shown;
};
