#pragma once
// Keyword deposits and payments: deposits received from advertisers and payments made to
// media companies, entered, changed, listed by month or period and deleted; the upload form
// and the upload through the shared Excel upload pop-up.

#include "core/MsgForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TBannerEntryGroup;
class TGridView;
struct TPersonFields;

class TON273F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON273F(QWidget *parent = nullptr);
    ~TON273F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const;
    bool listOpen() const { return m_open; }

    TBannerEntryGroup *Group3 = nullptr;
    QComboBox *ac_ijku = nullptr, *ac_kubn = nullptr, *ac_bmyy = nullptr, *ac_bmmm = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr,
              *ac_bknm = nullptr, *ac_bkno = nullptr, *ac_bklm = nullptr, *ac_desc = nullptr, *ac_exdt = nullptr,
              *ac_amnt = nullptr, *ac_aenm = nullptr, *ac_aesb = nullptr, *ac_tmnm = nullptr, *ac_tmcd = nullptr,
              *ac_bncd = nullptr;
    QLabel *D_amnt = nullptr;
    QComboBox *ac_styy = nullptr, *ac_stym = nullptr, *ac_enyy = nullptr, *ac_enym = nullptr;
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr, *ac_mscd2 = nullptr, *ac_msnm2 = nullptr;
    QPushButton *SearchBtn = nullptr;
    TGridView *View1 = nullptr;

    // "A": the entry month; "S" (the button): the period.
    void SearchEntries(const QString &mode);
    void ApplyEntryKind();
    void View1CellClick(int record);
    void SaveEntry();
    void DeleteTickedEntries();
    void DownloadUploadForm();
    void OpenUpload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PersonEnter();
    void payeeEnter();
    TPersonFields person() const;
    QString m_lastMode = QStringLiteral("A");
    QString m_loadedYymm;
    bool m_open = false;
};
