#pragma once
// The frame of the two rep-company sheet screens: sheet name from the workbook's own list,
// the file path behind "File Open", the preview grid built from the sheet's columns, the
// target month and the rep company with its look-up. The broadcast import and the trust
// correction add their check and their run.

#include "core/MsgForm.h"
#include "master/upload/UploadPreview.h"
#include "media/broadcast/RepSheet.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TGridView;

class TRepSheetFrame : public TMsgForm
{
    Q_OBJECT
public:
    ~TRepSheetFrame() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // The file dialog of "File Open"; tests replace it. Answers the chosen file or empty.
    using FileChooser = ExcelUpload::FileChooser;
    static void setFileChooser(FileChooser chooser);

    QGroupBox *group = nullptr;
    QComboBox *ac_fname = nullptr;
    QPushButton *OpenBtn = nullptr;  // "File Open"
    QLineEdit *ac_path = nullptr;
    QPushButton *viewBtn = nullptr;  // "Excel 미리보기"
    QPushButton *checkBtn = nullptr; // "Excel 검사"
    QPushButton *runBtn = nullptr;   // "서버적용" / "수수료수정"
    QLineEdit *ac_yymm = nullptr;    // "0000-00"
    QLineEdit *ac_rscd = nullptr, *ac_rsnm = nullptr;
    TGridView *View1 = nullptr;

    bool sheetOpen() const { return m_open; }
    const RepSheet::TSheet &sheet() const { return m_sheet; }
    void OpenBtnClick();
    // Closes the open sheet; the grid stays as shown.
    void closeSheet();

protected:
    TRepSheetFrame(const QString &caption, const QString &groupCaption, const QString &runCaption,
                   QWidget *parent = nullptr);
    // The row of the frame's grid layout where a screen adds its own fields.
    QGridLayout *fields() const { return m_fields; }

    // The sheet read anew from name and path; false after the message (failurePrefix +
    // the reader's text for a file or sheet that cannot be read).
    bool readSheet(const QString &failurePrefix);
    // The grid's columns from the sheet's columns, then its rows.
    void showSheet(const std::function<int(int pos, int columns)> &width, bool centreHeaders);
    // What "File Open" and the preview reset before reading (the check result, the run button).
    virtual void resetState() = 0;
    virtual void preview() = 0;
    // The month and rep code as a run takes them.
    QString monthField() const;
    // A refusal or the outcome of a run shown; the field it names gets the focus.
    void showResult(const TWriteResult &r);
    // Progress of a run, drawn between rows.
    static void pump();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Enter in the rep code: a typed code gets its name, an empty one opens the rep look-up.
    void rscdEnter();

    RepSheet::TSheet m_sheet;
    bool m_open = false;

private:
    QGridLayout *m_fields = nullptr;
};
