#pragma once
// CATV and satellite placements (ME130T) on the media entry frame.

#include "media/entry/MediaEntryFrame.h"

class TME230F : public TMediaEntryFrame
{
    Q_OBJECT
public:
    explicit TME230F(QWidget *parent = nullptr);
    static TMediaScreen screenConfig();
};
