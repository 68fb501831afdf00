#pragma once
// Per-bus posting: one contract posted on the ticked buses of a transport company with one
// amount per position, the company's running postings listed and deleted.

#include "bus/BusUi.h"
#include "core/MsgForm.h"

#include <QStringList>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGridView;

// The contract search's fields (ac_styy .. View1) are the screen's own, from BusUi.
class TBS468F : public TMsgForm, public BusUi::TContractSearch
{
    Q_OBJECT
public:
    explicit TBS468F(QWidget *parent = nullptr);
    ~TBS468F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    BusUi::TContractPanel panel; // tag 0
    QLineEdit *SR_msnm = nullptr, *ac_mscd = nullptr, *ac_today = nullptr;
    QComboBox *CB_nsno = nullptr;
    QPushButton *cxButton1 = nullptr; // "조회"
    QGroupBox *Group1 = nullptr;
    QLineEdit *ac_stdt = nullptr, *ac_endt = nullptr, *ac_area = nullptr, *ac_arnm = nullptr, *ac_work = nullptr,
              *ac_wknm = nullptr, *ac_adve = nullptr;
    QLineEdit *D[12] = {};
    QLabel *OverLabel = nullptr;
    TGridView *View3 = nullptr; // transport companies
    TGridView *View4 = nullptr; // buses of the company
    TGridView *View2 = nullptr; // current postings

    QString mode() const;
    void SearchContracts();
    void View1CellClick(int record);
    void View3CellClick(int record);
    void cxButton1Click();
    void SaveBusLines();
    void DeleteLines();

private:
    struct TPair {
        QString posi;
        double amnt;
    };
    QList<TPair> MakePosiList() const;
    bool CheckBusLines();
    void OpenBuses(const QString &route);
    void OpenBusLines(const QString &route);
    void OpenCompanies();
    // The 기준일 read; the login date when empty; nothing when it holds no date.
    std::optional<QString> referenceDate() const;
    QStringList m_codes, m_names;
    QString m_route;
};
