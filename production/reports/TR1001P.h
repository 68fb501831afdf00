#pragma once
// TTR1001F, the job browser: the jobs of a month in a tree of advertisers, their brands and
// their jobs (loaded when an advertiser opens), and beside it the job picked or typed with
// its register data, its amounts and rate, and its estimate, outsourcing, provisional and
// advance lines in four grids. The screen only reads.

#include "production/reports/ProdReportForm.h"

#include <QStringList>
#include <utility>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TLoadedKey;
struct TGridColumn;

namespace TR1001 {

// How a job belongs to the month: its billing date ("청구월") or the month in its number ("JobNo월").
struct TMonth {
    bool billing = true;
    QString year, month;
};

struct TNode {
    QString code, name;
};
// The advertisers ("A..." codes) with a job of the month, only clcd when given, by code.
QList<TNode> advertisers(const TMonth &month, const QString &clcd);
// The brands of each of those advertisers, by advertiser, then brand code.
QList<std::pair<QString, TNode>> brands(const TMonth &month, const QString &clcd);
// The jobs of an advertiser in the month: brand code, job number and title, by job number.
struct TJobNode {
    QString brcd, krno, desc;
};
QList<TJobNode> jobs(const TMonth &month, const QString &clcd);

// What the job side shows of one job; found is false when the number has no job.
struct TJobSide {
    bool found = false;
    QString clnm, brnm, desc, jbnm, sznm, aenm, aetm, crnm, crtm, pdnm, pdtm, cgdt, jsdt;
    double cgmt = 0, wjmt = 0;
    // Billing less outsourcing, and its share of the billing in percent (0 when nothing
    // positive was billed); neither is rounded.
    double nasu() const { return cgmt - wjmt; }
    double youl() const { return cgmt > 0 ? nasu() / cgmt * 100 : 0; }
};
TJobSide loadJob(const QString &krno);

// The four panes: estimate, outsourcing (lines with a vendor), provisional and advance lines.
enum class TPane { Estimate, Outsourcing, Provisional, Advance };
QList<TGridColumn> paneColumns(TPane pane);
QString paneSql(TPane pane);
QString paneTitle(TPane pane);

} // namespace TR1001

class TTR1001F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1001F(QWidget *parent = nullptr);

    // The search side (the month is the frame's ac_year and ac_mnth; ac_year2 and ac_mnth2
    // are the job number's year and month).
    QCheckBox *CB1 = nullptr, *CB2 = nullptr;
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr;
    QPushButton *cxButton1 = nullptr;
    QTreeWidget *TreeView2 = nullptr;
    // The job side.
    QComboBox *ac_tpcd2 = nullptr;
    QLineEdit *ac_srno2 = nullptr;
    QPushButton *sr_code = nullptr;
    QLineEdit *ac_clnm = nullptr, *ac_brnm = nullptr, *ac_desc = nullptr, *ac_jbnm = nullptr, *ac_sznm = nullptr;
    QLineEdit *ac_aenm = nullptr, *ac_aetm = nullptr, *ac_crnm = nullptr, *ac_crtm = nullptr, *ac_pdnm = nullptr,
              *ac_pdtm = nullptr;
    QLineEdit *ac_cgdt = nullptr, *ac_jsdt = nullptr;
    QDoubleSpinBox *t_cgmt = nullptr, *t_wjmt = nullptr, *t_nasu = nullptr, *t_youl = nullptr;
    TGridView *View2 = nullptr, *View3 = nullptr, *View4 = nullptr; // View1: the estimate pane

    // "조회": the tree of the month.
    void ProBTNClick() override;
    void LoadAdvertiserTree();
    // An advertiser node opens: its brands' jobs by the month and box as they stand now.
    void TreeView2Expanding(QTreeWidgetItem *item);
    // A job node picked.
    void TreeView2Click(QTreeWidgetItem *item);
    // "조회" of the job side: the typed number, refused unless it has ten characters.
    void sr_codeClick();
    void LoadJob(const QString &krno);
    // The job whose side and lines are shown; empty when none is.
    QString loadedJob() const;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    void ExcelDown() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TR1001::TMonth month() const;
    void clearJobSide();
    QList<TGridView *> panes() const { return {View1, View2, View3, View4}; }
    TLoadedKey *m_job = nullptr;
};
