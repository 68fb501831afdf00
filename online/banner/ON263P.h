#pragma once
// Banner billing and payment requests: the request lines of a project, the flags that
// mark rows as requested (and lock them on the billing and settlement screens), and the
// two request documents.

#include "online/banner/BannerProjectScreen.h"
#include "online/banner/BannerRequest.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TReport;

class TON263F : public TBannerProjectScreen
{
    Q_OBJECT
public:
    explicit TON263F(QWidget *parent = nullptr);
    ~TON263F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QPushButton *SearchBtn2 = nullptr, *SearchBtn = nullptr, *SelectBtn = nullptr, *ExecBtn = nullptr,
                *SelectCharge = nullptr;
    QCheckBox *CB_cg = nullptr, *CB_jg = nullptr, *CB_ok = nullptr;
    QCheckBox *CGOK = nullptr, *CGNO = nullptr, *JIOK = nullptr, *JINO = nullptr;
    QLineEdit *ac_crtm = nullptr, *ac_crnm = nullptr, *ac_crpo = nullptr, *ac_crhn = nullptr, *ac_crma = nullptr,
              *ac_name = nullptr, *ac_big1 = nullptr, *ac_big2 = nullptr;
    TGridView *View1 = nullptr;
    bool linesOpen() const { return m_linesOpen; }

    void Select_Project(int record) override;
    void projectDropped() override;
    void Search_Line();
    void SearchBtnClick();
    void SelectBtnClick();
    void ExecBtnClick();
    void SelectChargeClick();
    void Print_Data();
    // The document of the listed lines, prepared (tests render it); false with the reason.
    bool prepareDocument(TReport &rep, QString *error);
    BannerRequest::TMode mode() const;
    BannerRequest::TAction action() const;

private:
    void closeLines();
    void exclusive(QCheckBox *ticked, const QList<QCheckBox *> &group);

    bool m_linesOpen = false;
    bool m_select = false;
    QStringList m_billingKeys, m_purchaseKeys;
};
