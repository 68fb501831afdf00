#pragma once
// Online media company accounts (me502t): the media companies with accounts, the accounts
// of the chosen company with their entry, the Excel export and the upload of an account sheet.

#include "online/TwoListScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TON278F : public TONTwoListF
{
    Q_OBJECT
public:
    explicit TON278F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *sr_msnm = nullptr;
    QPushButton *serchMSCD = nullptr;
    QLineEdit *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_gjcd = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr;
    QComboBox *ac_jigb = nullptr, *ac_chng = nullptr, *ac_blku = nullptr;
    QLineEdit *sr_name = nullptr, *sr_code = nullptr;
    QPushButton *Srch_GJCD = nullptr;

    void CompanySearch();
    void AccountSearch();
    void View1CellClick(int record);
    void View2CellClick(int record);
    void DataSave();
    void DataDelete();
    void ExcelUpload();

private:
    void clearTag(int tag);
    void fillIssueMethods();
    void mediaCompanyEnter();
    void refreshAfterWrite(const QString &gjcd);
};
