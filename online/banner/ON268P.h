#pragma once
// Banner project status: the projects of a month, and one project's billing, purchase
// payments, provisional settlements, advance payments and commission, each ending with its
// total row, with the totals, the net and its rate; printed as "Project 현황조회" or exported.

#include "core/MsgForm.h"
#include "online/banner/BannerFrame.h"
#include "core/report/Report.h"
#include "online/banner/BannerProjectStatus.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TWorkbook;

class TON268F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON268F(QWidget *parent = nullptr);
    ~TON268F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_year = nullptr, *ac_mnth = nullptr, *ac_pryy = nullptr, *ac_prmm = nullptr;
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr, *ac_prku = nullptr, *ac_prno = nullptr;
    QLineEdit *ac_clnm = nullptr, *ac_brnm = nullptr, *ac_desc = nullptr, *ac_aenm = nullptr, *ac_aetm = nullptr, *ac_crdt = nullptr,
              *ac_mgdt = nullptr;
    QLineEdit *t_cgmt = nullptr, *t_wjmt = nullptr, *t_sumt = nullptr, *t_dhmt = nullptr, *t_nasu = nullptr, *t_youl = nullptr;
    QPushButton *SearchBtn = nullptr, *SearcBtn2 = nullptr;
    TGridView *View0 = nullptr, *View1 = nullptr, *View2 = nullptr, *View3 = nullptr, *View4 = nullptr, *View5 = nullptr;

    const BannerProjectStatus::TTotals &totals() const { return m_totals; }
    bool printOpen() const { return m_printOpen; }

    void SearchBtnClick();
    void SearcBtn2Click();
    void View0CellClick(int record);
    // The workbook of "EXCEL" with its Korean captions and title, before it is shown.
    std::shared_ptr<TWorkbook> excelWorkbook();

private:
    void showProject(const QString &prno);
    void clearProject();
    void Print_Data();
    void Excel_Data();
    double lastTotal(TGridView *view, const char *sortField, const char *key, const char *amount) const;

    std::unique_ptr<Banner::TProjectGrid> m_list;
    TReportDataSet m_print; // the printout's and the export's rows, read once with the project
    bool m_printOpen = false;
    BannerProjectStatus::TTotals m_totals;
};
