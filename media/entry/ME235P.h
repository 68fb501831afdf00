#pragma once
// IPTV placements (ME160T) on the media entry frame: no kind box (every save writes kind
// "1"), a fixed rate list starting at 15, the commission on Enter in the rate, and a
// clicked row read again from the table.

#include "media/entry/MediaEntryFrame.h"

class TME235F : public TMediaEntryFrame
{
    Q_OBJECT
public:
    explicit TME235F(QWidget *parent = nullptr);
    static TMediaScreen screenConfig();
    void ReceiveMsg(const QString &code, TValueList &params) override;

protected:
    QList<TGridColumn> gridColumns() const override;
    void loadRecord(int record) override;
};
