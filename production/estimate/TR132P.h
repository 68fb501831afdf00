#pragma once
// The budget copy: every execution budget line of a job to a job without budget lines.

#include "production/estimate/JobCopy.h"

class TTR132F : public TJobCopyScreen
{
    Q_OBJECT
public:
    explicit TTR132F(QWidget *parent = nullptr);
};
