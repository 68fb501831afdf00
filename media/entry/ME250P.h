#pragma once
// Outdoor placements (ME150T) on the media entry frame: a region and an outdoor medium kind,
// the medium as a free name (its code is always "00000"), the commission on Enter in the
// rate, and a record whose invoices are issued left unchanged.

#include "media/entry/MediaEntryFrame.h"

class TME250F : public TMediaEntryFrame
{
    Q_OBJECT
public:
    explicit TME250F(QWidget *parent = nullptr);
    static TMediaScreen screenConfig();
    static const QStringList &mediumKinds();

    QComboBox *ac_sido = nullptr, *ac_jong = nullptr;

protected:
    void buildEntry(QGridLayout *g) override;
    QList<TGridColumn> gridColumns() const override;
    QList<QWidget *> entryChain() const override;
    void wireEntryKeys() override;
    void loadRecord(int record) override;
    void readFields(MediaRecord::TMediaEntry &e) const override;
};
