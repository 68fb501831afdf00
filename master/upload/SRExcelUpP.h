#pragma once
// The Excel upload pop-up: reads the worksheet the user names, shows it in a grid, checks
// it by the rules of the kind the opening screen names, and writes all its rows in one
// transaction. It answers nothing to the screen that opened it.

#include "core/MsgForm.h"
#include "master/upload/ExcelUpload.h"
#include "master/upload/UploadPreview.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TGridView;

class TSRExcelUpF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TSRExcelUpF(QWidget *parent = nullptr);
    ~TSRExcelUpF() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // The file dialog of "File Open"; tests replace it. Answers the chosen file or empty.
    using FileChooser = ExcelUpload::FileChooser;
    static void setFileChooser(FileChooser chooser);

    QComboBox *ac_fname = nullptr;   // the sheet, from the workbook's own list (or typed)
    QPushButton *OpenBtn = nullptr;  // "File Open"
    QLineEdit *ac_path = nullptr;
    QPushButton *viewBtn = nullptr;  // "Excel 미리보기"
    QComboBox *CB_exec = nullptr;    // the kind string
    QPushButton *InspBtn = nullptr;  // "데이터 검사"
    QLineEdit *Insp_Resule = nullptr;
    QPushButton *ProcessBtn = nullptr; // "서버적용"
    QLineEdit *ac_kitacode = nullptr;
    QPushButton *CloseBtn = nullptr; // "종료"
    QLabel *cxLabel1 = nullptr;
    QGroupBox *group = nullptr;
    TGridView *View1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    void OpenBtnClick();
    void viewBtnClick();
    void InspBtnClick();
    void ProcessBtnClick();
    void CloseBtnClick();

    bool sheetOpen() const { return m_open; }
    const TUploadSheet &sheet() const { return m_sheet; }
    // Closes the open sheet: the grid empties; a following preview reads the sheet anew.
    void closeSheet();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool OpenSheet();
    const TUploadKindInfo *currentKind() const;

    bool m_open = false;
    TUploadSheet m_sheet;
    QString m_previewState; // "NO" after a failed preview
    QString m_previewSheet; // the sheet name that was read
};
