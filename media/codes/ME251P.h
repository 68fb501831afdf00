#pragma once
// The media master ME010T: search by kind, name or code prefix, entry with the print kind
// of newspapers and magazines, delete of codes no media record uses, the free-code finder,
// and the Excel export, upload template and upload.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TGridView;

class TME251F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME251F(QWidget *parent = nullptr);
    ~TME251F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return m_mode; }
    bool listOpen() const { return m_open; }

    // search (Tag 1)
    QComboBox *ac_meku = nullptr;
    QLineEdit *ac_sernm = nullptr, *ac_sercd = nullptr;
    QCheckBox *Scb1 = nullptr, *Scb2 = nullptr;
    // entry (Tag 0)
    QGroupBox *Group3 = nullptr;
    QLineEdit *ac_mecd = nullptr, *ac_menm = nullptr, *ac_enme = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr;
    QCheckBox *ac_stat = nullptr, *ac_news = nullptr, *ac_maga = nullptr;
    QComboBox *ac_jgrr = nullptr;
    QWidget *printKindGroup = nullptr;
    QPushButton *cxButton1 = nullptr; // 부가처리
    TGridView *View1 = nullptr;

    void OpenList(const QString &mode, const QString &text = QString());
    void LoadRow(int record);
    void ShowKindName();
    void SaveCode();
    void DeleteTicked();
    void WriteUploadTemplate();
    void OpenUpload();
    void FindFreeCode();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void setMode(const QString &mode);
    void fillKindItems();

    QString m_mode;
    bool m_open = false;
    bool m_quiet = false; // loading a row or saving: the name search stays off
    QString m_lastMode = QStringLiteral("CD"), m_lastText;
};
