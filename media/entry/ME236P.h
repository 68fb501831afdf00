#pragma once
// Digital placements (ME170T) on the media entry frame: the media cost with its own VAT,
// the media commission on the media cost, the markup commission on the advertising cost,
// the rep company and the two "미청구" flags.

#include "media/entry/MediaEntryFrame.h"

class TME236F : public TMediaEntryFrame
{
    Q_OBJECT
public:
    explicit TME236F(QWidget *parent = nullptr);
    static TMediaScreen screenConfig();

    QComboBox *ac_kubn = nullptr, *ac_mkul = nullptr;
    QLineEdit *ac_rpcd = nullptr, *ac_rpnm = nullptr, *ac_rpdt = nullptr, *ac_wjmt = nullptr, *ac_wjvt = nullptr,
              *ac_mksu = nullptr;
    QCheckBox *CB_cg = nullptr, *CB_rp = nullptr;
    QLineEdit *ac_mecd2 = nullptr, *ac_menm2 = nullptr;

    QString gridQuerySql(TBinds &binds) const override;
    // Leaving the markup rate: the markup commission.
    void ac_mkulExit();

protected:
    void buildEntry(QGridLayout *g) override;
    void buildFilters(QWidget *box, QHBoxLayout *l) override;
    QList<TGridColumn> gridColumns() const override;
    QList<QWidget *> entryChain() const override;
    void wireEntryKeys() override;
    void loadRecord(int record) override;
    void readFields(MediaRecord::TMediaEntry &e) const override;
    bool receiveAnswer(const QString &code, TValueList &params) override;
    double commissionBase() const override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_markupFilled = false;
};
