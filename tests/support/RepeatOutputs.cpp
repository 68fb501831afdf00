#include "RepeatOutputs.h"

#include "core/MsgForm.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/SheetReader.h"
#include "core/report/Report.h"

#include <QFile>

namespace TestSupport {

TOutput excelOutput(const std::function<void()> &excel)
{
    // The workbook of the output before goes, so one written again under the same name is
    // told from none written.
    if (const QString before = TExcelFiles::lastOpenedFile(); !before.isEmpty())
        QFile::remove(before);
    excel();
    TOutput out;
    const QString file = TExcelFiles::lastOpenedFile();
    if (file.isEmpty() || !QFile::exists(file))
        return out;
    out.written = true;
    TSheetData sheet;
    QString error;
    if (!TSheetReader::read(file, {}, sheet, &error)) {
        out.rows << QStringLiteral("<unreadable: ") + error + QLatin1Char('>');
        return out;
    }
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        // Trailing empty cells differ with nothing the user sees.
        QStringList cells = sheet.rows.at(r);
        while (!cells.isEmpty() && cells.back().trimmed().isEmpty())
            cells.removeLast();
        out.rows << cells.join(QLatin1Char('|'));
    }
    while (!out.rows.isEmpty() && out.rows.back().isEmpty())
        out.rows.removeLast();
    return out;
}

TOutput printOutput(const std::function<void()> &print)
{
    TOutput out;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        out.written = true;
        for (const TPreparedPage &p : rep.preparedPages())
            out.rows += p.texts();
        return true;
    });
    print();
    TReport::setOutputHook({});
    return out;
}

std::function<void()> command(TMsgForm &f, const QString &code)
{
    return [&f, code] {
        TValueList none;
        f.ReceiveMsg(code, none);
    };
}

namespace {

// Whether a repeated output has the rows of the first, which must have some.
bool sameAsFirst(const char *kind, const TOutput &first, const TOutput &again, QString &why)
{
    if (!first.written || first.rows.isEmpty()) {
        why += QStringLiteral("the first %1 wrote nothing; ").arg(QLatin1String(kind));
        return false;
    }
    if (again.rows == first.rows)
        return true;
    why += QStringLiteral("%1 again wrote %2 rows, the first %3; ").arg(QLatin1String(kind)).arg(again.rows.size()).arg(first.rows.size());
    for (qsizetype i = 0; i < std::max(first.rows.size(), again.rows.size()); ++i)
        if (first.rows.value(i) != again.rows.value(i)) {
            why += QStringLiteral("first difference at %1: [%2] then [%3]; ").arg(i).arg(first.rows.value(i), again.rows.value(i));
            break;
        }
    return false;
}

} // namespace

::testing::AssertionResult outputsRepeat(const std::function<void()> &excel, const std::function<void()> &print,
                                         const std::function<void()> &between)
{
    // EXCEL, then PRINT after it (a print that reads what the export read out is seen), then
    // what changes behind the screen, then both again and PRINT twice.
    TOutput excel1, print1;
    if (excel)
        excel1 = excelOutput(excel);
    if (print)
        print1 = printOutput(print);
    if (between)
        between();
    QString why;
    bool ok = true;
    if (excel)
        ok = sameAsFirst("EXCEL", excel1, excelOutput(excel), why) && ok;
    if (print) {
        ok = sameAsFirst("PRINT", print1, printOutput(print), why) && ok;
        ok = sameAsFirst("PRINT", print1, printOutput(print), why) && ok;
    }
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why.toStdString();
}

::testing::AssertionResult outputsRepeat(TMsgForm &f, TOutputs which, const std::function<void()> &between)
{
    return outputsRepeat(which & kExcelOnly ? command(f, QStringLiteral("EXCEL")) : std::function<void()>(),
                         which & kPrintOnly ? command(f, QStringLiteral("PRINT")) : std::function<void()>(), between);
}

} // namespace TestSupport
