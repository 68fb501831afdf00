#pragma once
// The brand master: advertisers with their number of brands, the brands of the one
// clicked, and the entry panel of one brand.

#include "core/MsgForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;
class TReport;

class TAE302F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE302F(QWidget *parent = nullptr);
    ~TAE302F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return m_mode; }

    QLineEdit *ac_search = nullptr;
    QCheckBox *CB_all = nullptr;
    QPushButton *btnQuery = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr;
    QGroupBox *entryPanel = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr, *ac_bncd = nullptr, *ac_tmcd = nullptr,
              *ac_tmnm = nullptr, *ac_sabn = nullptr, *ac_aenm = nullptr;

    void ListAdvertisers();
    void ClickAdvertiser(int record);
    void ListBrands(const QString &code);
    void ClickBrand(int record);
    void SaveBrand();
    void DeleteTickedBrands();
    void PrintBrands();
    bool prepareReport(TReport &rep, QString *error) const;
    void EmployeeEnter();

private:
    void setMode(const QString &mode);
    void locateAdvertiser(const QString &clcd);

    QString m_mode;
    bool m_brandsOpen = false;
    // The advertiser and code of the brand clicked: an update writes that row, whatever
    // the advertiser box showed before the click.
    TLoadedKey *m_brand = nullptr;
};
