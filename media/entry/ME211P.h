#pragma once
// Broadcast placements (ME110T) on the media entry frame: count x unit cost, the weekdays,
// the rep company, the DMB and direct-deal flags; the commission only for direct deals.

#include "media/entry/MediaEntryFrame.h"

class TME211F : public TMediaEntryFrame
{
    Q_OBJECT
public:
    explicit TME211F(QWidget *parent = nullptr);
    static TMediaScreen screenConfig();

    // entry fields of the broadcast panel (the frame's ac_bncd and ac_tmcd are typed codes here)
    QLineEdit *ac_bnnm = nullptr, *ac_rscd = nullptr, *ac_rsnm = nullptr, *ac_sigb = nullptr, *ac_bcdd = nullptr,
              *ac_hosu = nullptr, *ac_cost = nullptr;
    QCheckBox *ac_yo[7] = {}; // 일 월 화 수 목 금 토
    QCheckBox *ac_yoall = nullptr, *ac_dmba = nullptr, *CB1 = nullptr;
    // search filters
    QLineEdit *ac_bncd2 = nullptr, *ac_bnnm2 = nullptr, *ac_tmcd2 = nullptr, *ac_tmnm2 = nullptr,
              *ac_mecd2 = nullptr, *ac_menm2 = nullptr, *ac_dhcd2 = nullptr, *ac_dhnm2 = nullptr;
    QComboBox *ac_kubn = nullptr;
    QCheckBox *ac_jick2 = nullptr; // "직거래제외"

    QString gridQuerySql(TBinds &binds) const override;
    // Enter in the unit cost: the cost as count x unit cost.
    void ac_costEnter();

protected:
    void buildEntry(QGridLayout *g) override;
    void buildFilters(QWidget *box, QHBoxLayout *l) override;
    QList<TGridColumn> gridColumns() const override;
    QList<QWidget *> entryChain() const override;
    void wireEntryKeys() override;
    void loadRecord(int record) override;
    void readFields(MediaRecord::TMediaEntry &e) const override;
    bool receiveAnswer(const QString &code, TValueList &params) override;
    void beforeSave() override;

private:
    // The cost as computed, unrounded; the field shows it rounded to the won.
    double m_cost = 0;
    double costValue() const;
};
