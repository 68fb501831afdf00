#pragma once
// Viral projects: numbered per month, entered and changed in the upper group, deleted
// while they carry nothing, closed and reopened by their close date (managers only), and
// copied with their lines into a later month. The lower group "세부설정" enters the payment
// lines (one per keyword) of the selected project.

#include "core/MsgForm.h"
#include "online/banner/BannerFrame.h"
#include "online/viral/ViralRecords.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TGridView;

class TON2921F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON2921F(QWidget *parent = nullptr);
    ~TON2921F() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return Group1->mode(); }

    // entry group
    TBannerEntryGroup *Group1 = nullptr;
    QLineEdit *ac_prku = nullptr, *ac_ilno = nullptr;
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *ac_kubn = nullptr, *ac_ygyk = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr, *ac_desc = nullptr;
    QLineEdit *ac_aenm = nullptr, *ac_aesb = nullptr, *ac_tmnm = nullptr, *ac_tmcd = nullptr, *ac_bncd = nullptr;
    QLineEdit *ac_slnm = nullptr, *ac_slsb = nullptr, *ac_sltn = nullptr, *ac_sltm = nullptr, *ac_slbn = nullptr;
    QLineEdit *ac_amnt = nullptr, *ac_vamt = nullptr, *ac_amtt = nullptr, *ac_sldt = nullptr, *ac_bigo = nullptr,
              *ac_jsdt = nullptr;
    QToolButton *cxButton1 = nullptr;
    QAction *Pop_close = nullptr, *Pop_copy = nullptr, *Pop_init = nullptr;
    // filter row
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr;
    QComboBox *ac_kubn2 = nullptr, *ac_ygyk2 = nullptr;
    QPushButton *SearchBtn = nullptr;
    TGridView *View1 = nullptr;
    // "세부설정"
    QGroupBox *Group2 = nullptr;
    QLineEdit *ac_word = nullptr, *ac_lamt = nullptr, *ac_lavt = nullptr, *ac_latt = nullptr, *ac_stdt = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr, *ac_dhmt = nullptr, *ac_dhvt = nullptr, *ac_dhtt = nullptr,
              *ac_susu = nullptr, *ac_dsdt = nullptr, *ac_ldesc = nullptr, *ac_lino = nullptr, *ac_jist = nullptr;
    QComboBox *ac_dyyk = nullptr;
    QPushButton *InsBtn = nullptr, *UpdBtn = nullptr, *DelBtn = nullptr;
    TGridView *View2 = nullptr;
    // copy box
    QFrame *Panel1 = nullptr;
    QComboBox *B_year = nullptr, *B_mnth = nullptr;
    QPushButton *CopyBTN = nullptr;
    QCheckBox *cxCheckBox1 = nullptr;

    bool projectsOpen() const { return m_projectsOpen; }
    Viral::TKey project() const; // the loaded project, else the entry group's year, month and serial

    void SearchProjects();
    void View1CellClick(int record);
    void SaveProject();
    void DeleteProjects();
    void CloseProject();
    void OpenCopyBox();
    void CopyBTNClick();
    void LoadLines();
    void View2CellClick(int record);
    void ProcessLine(const QString &action);
    void ClientEnter();
    void BrandEnter();
    void PersonEnter(int slot);
    void AgencyEnter();
    void AmountEnter();
    void AgencyAmountEnter();

private:
    void clearLineFields();
    void reloadAndSelect(const QString &yymm, const QString &ilno);
    QList<Viral::TKey> tickedProjects() const;

    bool m_projectsOpen = false;
    bool m_linesOpen = false;
    QString m_loadedYymm;
};
