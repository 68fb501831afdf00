#pragma once
// The keyword settlement upload: a media company's settlement sheet for one media and one
// applied month, previewed, checked row by row and written into the settlement rows in one
// run. Opened modally by the settlement screen; answers nothing.

#include "core/MsgForm.h"
#include "master/upload/ExcelUpload.h"
#include "master/upload/UploadPreview.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TGridView;
class TLoadedKey;

class TON2711F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON2711F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // The file dialog of "File Open"; tests replace it. Answers the chosen file or empty.
    using FileChooser = ExcelUpload::FileChooser;
    static void setFileChooser(FileChooser chooser);

    QComboBox *ac_fname = nullptr;
    QLineEdit *ac_path = nullptr;
    QPushButton *OpenBtn = nullptr, *viewBtn = nullptr, *CloseBtn = nullptr;
    QLineEdit *ac_mecd = nullptr, *ac_menm = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_desc = nullptr;
    QPushButton *InspBtn = nullptr, *ProcessBtn = nullptr, *MemoTestBtn = nullptr, *FileTestBtn = nullptr;
    QLineEdit *Insp_Resule = nullptr;
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr;
    TGridView *View1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    void OpenBtnClick();
    void viewBtnClick();
    void InspBtnClick();
    void ProcessBtnClick();
    void closeSheet();
    bool sheetOpen() const { return m_open; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool OpenSheet();
    void mediaEnter();
    void companyEnter();
    void MemoTest();
    void FileTest();

    bool m_open = false;
    bool m_failed = false;
    // The media and media company the shown "OK" was checked under.
    TLoadedKey *m_checked = nullptr;
    TUploadSheet m_sheet;
};
