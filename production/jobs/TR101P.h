#pragma once
// Production codes: production types and the five kinds of production codes, one tab each
// over one grid area, with save, usage-tested delete, per-tab export and, for the
// maintenance login, the Excel uploads of cost items, item classes and sizes.

#include "core/MsgForm.h"
#include "production/jobs/ProductionCodes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class TGridView;

class TTR101F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR101F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QGroupBox *Group1 = nullptr; // caption = mode
    QTabWidget *CodeTab = nullptr;
    // Entry boxes per page: code, first name, second name (where the page has one), stop box.
    QLineEdit *codeEdit[6] = {};
    QLineEdit *name1Edit[6] = {};
    QLineEdit *name2Edit[6] = {};
    QCheckBox *statBox[6] = {};
    QLineEdit *ac_eacnm = nullptr, *ac_ehmnm = nullptr;
    QComboBox *ac_accd_cb = nullptr;
    QLineEdit *searchEdit[6] = {}; // pages 1 to 3
    QPushButton *UPLOAD_hmcd = nullptr, *UPLOAD_jmcd = nullptr, *UPLOAD_szcd = nullptr;
    TGridView *View[6] = {};

    QString mode() const;
    TProdCodePage page() const;
    void LoadView(int index);
    void ViewCellClick(int index, int record);
    void SaveCode();
    void DeleteCodes();
    void ExportView();
    void openUpload(const QString &kind);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void setMode(const QString &m);
    void clearEntry(int index, bool all);
    QStackedWidget *m_stack = nullptr;
};
