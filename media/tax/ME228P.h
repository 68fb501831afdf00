#pragma once
// "국세청용 ExcelDown": the media records of one month and one medium still open for an
// invoice type become the rows of the tax service's bulk-upload sheet; ExcelDown issues
// them (workbooks of ten invoices, stamps, register row).

#include "core/MsgForm.h"
#include "media/tax/TaxInvoiceIssue.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class TGridView;

class TME228F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME228F(QWidget *parent = nullptr);
    ~TME228F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QCheckBox *CB_ustac = nullptr, *CB_susu = nullptr, *CB_sum = nullptr, *CB_gun = nullptr, *CB_execGn = nullptr;
    QComboBox *ac_mekb = nullptr, *ac_dskb = nullptr, *ac_year = nullptr, *ac_mnth = nullptr, *ac_brcd = nullptr,
              *ac_fileName = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_mecd = nullptr,
              *ac_menm = nullptr, *ac_sjnm = nullptr, *ac_ilno1 = nullptr, *ac_ilno2 = nullptr, *ac_seq1 = nullptr,
              *ac_seq2 = nullptr, *ac_bldt = nullptr, *ac_pmok = nullptr, *ac_bigo = nullptr, *ac_path = nullptr;
    QPushButton *SearchBTN = nullptr, *ExcelBtn = nullptr, *PathBtn = nullptr, *PathClearBtn = nullptr;
    QStackedWidget *cxGrid1 = nullptr;
    TGridView *View1 = nullptr; // trust invoices
    TGridView *View2 = nullptr; // commission invoices

    void SearchBTNClick();
    void ExcelBtnClick();
    // The brand combo of the billing client, filled anew.
    void FillBrands();
    void SetBrandChecked(const QString &brcd, bool checked);
    QStringList ChosenBrands() const;
    const TaxInvoiceIssue::TIssueFilter &capturedFilter() const { return m_filter; }
    TGridView *activeView() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void showLevel();
    void closeQueries();
    // The search's own check refused its boxes: both lists, their keys and the captured
    // filter go, then message, and the focus to focus when given.
    void refuseSearch(const QString &message, QWidget *focus = nullptr);
    void UstacExcelDown();
    void SusuExcelDown();
    void runIssue(TaxInvoiceIssue::TIssueKind kind);
    void choosePath();
    void updateBrandText();
    bool enterCode(QLineEdit *code);

    QStandardItemModel *m_brands = nullptr;
    TaxInvoiceIssue::TIssueFilter m_filter;
    bool m_captured = false;
    // The client name of the search, for the file names of its invoices.
    QString m_searchedClient;
    std::vector<QStringList> m_keys; // the records behind each grid record of the last search
};
