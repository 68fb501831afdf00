#pragma once
// Puts a report template of the source tree into the tests' program folder, as the build
// lays it out for the program.

#include "core/Paths.h"

#include <QFile>
#include <QString>

namespace ProdTest {
inline bool installReport(const QString &name)
{
    const QString dst = TPaths::reportFile(name);
    QFile::remove(dst);
    return QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/") + name + QStringLiteral(".fr3"), dst);
}
} // namespace ProdTest
