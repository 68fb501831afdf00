#pragma once
// The estimate copy: every estimate line of a job to a job without lines, dated as typed.

#include "production/estimate/JobCopy.h"

class TTR133F : public TJobCopyScreen
{
    Q_OBJECT
public:
    explicit TTR133F(QWidget *parent = nullptr);
};
