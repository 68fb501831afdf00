#pragma once
// The screen of an online code table: a kind selector, the code and its description in an
// entry group whose caption is the mode, and the list with its tick column. TON277F and
// TON2771F are this screen with their own options.

#include "core/MsgForm.h"
#include "online/accounts/OnlineCodes.h"

class QComboBox;
class QLineEdit;
class TBannerEntryGroup;
class TGridView;

class TONCodeTableF : public TMsgForm
{
    Q_OBJECT
public:
    TONCodeTableF(const TCodeTableOptions &options, QWidget *parent);
    ~TONCodeTableF() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const;
    const TCodeTableOptions &options() const { return m_options; }

    QComboBox *ac_kubn = nullptr;
    QLineEdit *ac_code = nullptr, *ac_cdnm = nullptr;
    TBannerEntryGroup *entry = nullptr;
    TGridView *View1 = nullptr;
    bool listOpen() const { return m_open; }

    void CodeSearch();
    void CodeSave();
    void CodeDelete();
    void View1CellClick(int record);

private:
    const TCodeTableOptions &m_options;
    bool m_open = false;
};
