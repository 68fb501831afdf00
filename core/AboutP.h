#pragma once
// The about box: a fixed dialog showing one picture.

#include "core/MsgForm.h"

class QLabel;

class TAboutF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAboutF(QWidget *parent = nullptr);
    QLabel *Image1 = nullptr;
};
