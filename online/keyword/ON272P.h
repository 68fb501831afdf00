#pragma once
// Keyword billing and payment requests: the month's billing, charge or settlement rows
// still to request, narrowed to the ticked ones, the request documents, and the stamps
// that record that a request was issued.

#include "core/MsgForm.h"
#include "online/keyword/KeywordRequest.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TGridView;
class TReport;

class TON272F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON272F(QWidget *parent = nullptr);
    ~TON272F() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;

    QCheckBox *CB_610 = nullptr, *CB_613 = nullptr, *CB_620 = nullptr;
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *ac_kubn = nullptr, *ac_segm = nullptr, *ac_blku = nullptr;
    QLineEdit *ac_cgcd = nullptr, *ac_cgnm = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr,
              *ac_brnm = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_mecd = nullptr, *ac_menm = nullptr,
              *ac_aenm = nullptr, *ac_aesb = nullptr, *ac_tmnm = nullptr, *ac_tmcd = nullptr, *ac_bncd = nullptr;
    QCheckBox *CB_cg = nullptr, *CB_jg = nullptr, *CB_sucg = nullptr, *CB_ok = nullptr;
    QPushButton *SearchBtn = nullptr, *ClientSearch = nullptr, *SelectBtn = nullptr, *cxButton4 = nullptr;
    QLineEdit *ac_crnm = nullptr, *ac_crtm = nullptr, *ac_crpo = nullptr, *ac_crhn = nullptr, *ac_crma = nullptr;
    QCheckBox *cgok = nullptr, *cgno = nullptr, *ccok = nullptr, *ccno = nullptr, *jiok = nullptr, *jino = nullptr,
              *jcok = nullptr, *jcno = nullptr;
    QStackedWidget *cxGrid1 = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr;

    KeywordRequest::TKind kind() const;
    KeywordRequest::TFlag flag() const;
    bool open610() const { return m_open610; }
    bool open620() const { return m_open620; }
    const KeywordRequest::TSearch &searchValues() const { return m_search; }

    void KindClick(QCheckBox *box);
    bool CheckKindTicked(const QString &kind);
    void SearchBtnClick();
    void SelectBtnClick();
    void cxButton4Click();
    void ClientSearchClick();
    void PrintDocument();
    // The document of the open list, prepared (tests render it); false when refused or failed.
    bool prepareDocument(TReport &rep, QString *refusal);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeQueries();
    void SearchBillingRows();
    void SearchSettlementRows();
    void show610(QSqlQuery &q);
    void show620(const KeywordRequest::TPairRows &rows);
    void takeSearchValues();
    void flagClicked(QCheckBox *box);
    void CGcdEnter();
    void BrandEnter();
    void MediumEnter();
    void PersonEnter();

    KeywordRequest::TSearch m_search;
    // The advertiser's and brand's names the search ran under, for the document's header.
    QString m_searchedClnm, m_searchedBrnm;
    bool m_open610 = false, m_open620 = false;
};
