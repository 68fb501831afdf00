#pragma once
// Bulk change of media records: a medium's records over a range of months, ticked, then one
// group of fields (person and team, advertiser, agency, medium, material) overwritten in
// all ticked records at once.

#include "core/MsgForm.h"
#include "media/codes/BulkChange.h"

#include <QHash>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TGridView;
class TLoadedKey;
class TYearMonthBoxes;

class TME254F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME254F(QWidget *parent = nullptr);
    ~TME254F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_mekb = nullptr;
    TYearMonthBoxes *startMonth = nullptr, *endMonth = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr, *ac_tmcd = nullptr,
              *ac_tmnm = nullptr, *ac_bncd = nullptr, *ac_dmdg = nullptr, *ac_sabn = nullptr, *ac_sjnm = nullptr,
              *ac_dhcd = nullptr, *ac_dhnm = nullptr, *ac_cgcd = nullptr, *ac_cgnm = nullptr, *ac_mecd = nullptr,
              *ac_menm = nullptr;
    QPushButton *searchBtn = nullptr;
    QTabWidget *CodeTab = nullptr;
    QLineEdit *bc_name = nullptr, *bc_sabn = nullptr, *bc_tmcd = nullptr, *bc_tmnm = nullptr, *bc_bncd = nullptr,
              *bc_clcd = nullptr, *bc_clnm = nullptr, *bc_brcd = nullptr, *bc_brnm = nullptr, *bc_cgcd = nullptr,
              *bc_cgnm = nullptr, *bc_dhcd = nullptr, *bc_dhnm = nullptr, *bc_mecd = nullptr, *bc_menm = nullptr,
              *bc_sjnm = nullptr;
    QCheckBox *bc_ckdh = nullptr, *bc_cksj = nullptr;
    QPushButton *ExecTMCD = nullptr, *ExecCLCD = nullptr, *ExecDHCD = nullptr, *ExecMECD = nullptr,
                *ExecSJNM = nullptr;
    TGridView *View1 = nullptr;
    QMenu *APop = nullptr;

    // "A": the search fields; "B": after a change, the changed records.
    void OpenRecords(const QString &mode);
    void ApplyChange(QPushButton *button);
    bool listOpen() const { return m_open; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    const BulkChange::TMedium *currentMedium() const;
    BulkChange::TConditions searchConditions() const;
    BulkChange::TNewValues newValues() const;
    void closeList();
    void clearNewValues();
    void wireEnterKeys();

    bool m_open = false;
    // The medium and months the list was read under: the month locks of the change are theirs.
    TLoadedKey *m_listed = nullptr;
    BulkChange::TGroup m_lastGroup = BulkChange::TGroup::Team;
    QHash<QObject *, std::function<void()>> m_enter;
};
