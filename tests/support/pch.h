#pragma once
// The precompiled header of the test code: the core's (Qt and standard headers), the test
// frameworks, and the project headers most test files reach through the test support.
#include "core/pch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ClassRegistry.h"
#include "core/MsgForm.h"
#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "tests/support/TestSupport.h"
