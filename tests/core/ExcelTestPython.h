#pragma once
// An independent reader and writer of workbooks for the Excel tests: python3 with
// openpyxl, run through QProcess. Scripts get their arguments and print JSON.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace ExcelTestPython {

// A python3 that has openpyxl (the distribution's python comes first: a python of a
// version manager on PATH may lack the distribution's modules).
inline QString interpreter()
{
    static const QString found = [] {
        QStringList candidates{QStringLiteral("/usr/bin/python3")};
        const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (!onPath.isEmpty())
            candidates << onPath;
        for (const QString &c : candidates) {
            QProcess p;
            p.start(c, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
            if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
                return c;
        }
        return QString();
    }();
    return found;
}

// Runs a script; returns its standard output, or fails the test with its errors.
inline QByteArray run(const QString &script, const QStringList &args = {}, int timeoutMs = 120000)
{
    const QString py = interpreter();
    if (py.isEmpty()) {
        ADD_FAILURE() << "python3 with openpyxl (Debian package python3-openpyxl) is needed by this test";
        return {};
    }
    QTemporaryFile file(QStringLiteral("excel_test_XXXXXX.py"));
    file.open();
    file.write(script.toUtf8());
    file.flush();
    QProcess p;
    p.start(py, QStringList{file.fileName()} + args);
    if (!p.waitForFinished(timeoutMs) || p.exitCode() != 0) {
        ADD_FAILURE() << "python failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

inline QJsonObject runJson(const QString &script, const QStringList &args = {})
{
    return QJsonDocument::fromJson(run(script, args)).object();
}

// Every cell of every sheet as openpyxl sees it: {"sheets": [...], "cells": {"Sheet!A1":
// {"type", "value", "format", "font", "size", "bold", "color", "fill", "halign", "valign",
// "border"}}, "widths": {"Sheet!A": w}, "merges": {"Sheet": [...]}}.
inline QJsonObject dump(const QString &xlsx)
{
    static const QString script = QStringLiteral(R"PY(
import sys, json, datetime
import openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": wb.sheetnames, "cells": {}, "widths": {}, "merges": {}, "active": wb.active.title}
def color(c):
    if c is None or c.type != "rgb" or c.rgb in (None, "00000000"): return None
    return str(c.rgb)[-6:].upper()
for ws in wb.worksheets:
    out["merges"][ws.title] = sorted(str(m) for m in ws.merged_cells.ranges)
    for letter, dim in ws.column_dimensions.items():
        if dim.width: out["widths"][ws.title + "!" + letter] = dim.width
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if isinstance(v, (datetime.datetime, datetime.date)):
                v = v.isoformat()
            fill = c.fill.fgColor if c.fill is not None and c.fill.fill_type == "solid" else None
            out["cells"][ws.title + "!" + c.coordinate] = {
                "type": c.data_type, "value": v, "format": c.number_format,
                "font": c.font.name, "size": c.font.sz, "bold": bool(c.font.b),
                "color": color(c.font.color), "fill": color(fill),
                "halign": c.alignment.horizontal, "valign": c.alignment.vertical,
                "border": c.border.left.style}
print(json.dumps(out))
)PY");
    return runJson(script, {xlsx});
}

inline QJsonObject cell(const QJsonObject &dumped, const QString &sheet, const QString &address)
{
    return dumped.value(QStringLiteral("cells")).toObject().value(sheet + u'!' + address).toObject();
}

} // namespace ExcelTestPython
