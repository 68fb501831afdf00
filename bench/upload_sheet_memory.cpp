// Peak memory of the upload paths over the column-XFD amplifier: a small workbook with
// headings in A1..J1 and XFD1 and, in each of 20,000 rows (and 2,000), a job number and an
// item code in A and B and one cell at column XFD,
// read through the broadcast import's sheet (RepSheet::readSheet), the estimate upload's
// sheet and write (TUploadSheet::fromSheet, UploadEstimateLines) and the keyword settlement
// upload's sheet (TUploadSheet::fromSheet without a template filter). Memory must follow the
// filled cells, not the area they span. Prints the peak resident size after each path; the
// ratio printed last is the highest peak over the goal of 200 MB.
//
//   bench_upload_sheet_memory [rows]

#include "core/excel/SheetReader.h"
#include "master/upload/ExcelUpload.h"
#include "master/upload/ExcelUploadBusiness.h"
#include "media/broadcast/RepSheet.h"
#include "BenchSupport.h"

#include <QProcess>
#include <sys/resource.h>
#include <cstdio>

namespace {

const char *kAmplifier = R"PY(
import sys, zipfile
path, rows = sys.argv[1], int(sys.argv[2])
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
z = zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9)
z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
z.writestr("xl/workbook.xml", '<?xml version="1.0"?><workbook %s xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>' % ns)
heads = ["잡넘버", "항목코드", "내용", "수량", "단가", "금액", "견적일", "견적담당", "Fe", "수수료율"]
with z.open("xl/worksheets/sheet1.xml", "w") as f:
    f.write(('<?xml version="1.0"?><worksheet %s><sheetData><row r="1">' % ns).encode())
    for i, h in enumerate(heads):
        f.write(('<c r="%s1" t="inlineStr"><is><t>%s</t></is></c>' % ("ABCDEFGHIJ"[i], h)).encode())
    f.write(b'<c r="XFD1" t="inlineStr"><is><t>far</t></is></c></row>')
    for r in range(2, rows + 2):
        f.write(('<row r="%d"><c r="A%d" t="inlineStr"><is><t>G-2017-01-001</t></is></c><c r="B%d"><v>2000</v></c>'
                 '<c r="XFD%d"><v>%d</v></c></row>' % (r, r, r, r, r)).encode())
    f.write(b'</sheetData></worksheet>')
z.close()
)PY";

double peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 1, Bench::THome::InDir);
    Bench::answerEveryBox();
    const int rows = argc > 1 ? std::atoi(argv[1]) : 20000;
    double highest = 0;
    std::printf("upload_sheet_memory: the column-XFD amplifier, peak resident size after each path\n");
    std::printf("  at start:                     %7.1f MB\n", peakMb());
    for (int n : {rows / 10, rows}) {
        const QString file = start.path(QStringLiteral("amplifier%1.xlsx").arg(n));
        QProcess py;
        py.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kAmplifier), file, QString::number(n)});
        if (!py.waitForFinished(120000) || py.exitCode() != 0) {
            std::fprintf(stderr, "writing the workbook failed: %s\n", py.readAllStandardError().constData());
            return 1;
        }
        QString error;
        RepSheet::TSheet rep;
        if (!RepSheet::readSheet(file, QStringLiteral("Sheet1"), rep, &error)) {
            std::fprintf(stderr, "broadcast sheet: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("  %6d rows, broadcast sheet:  %7.1f MB (%d columns)\n", n, peakMb(), rep.columns);
        rep = RepSheet::TSheet();

        TSheetData data;
        if (!TSheetReader::read(file, QString(), data, &error)) {
            std::fprintf(stderr, "upload sheet: %s\n", qPrintable(error));
            return 1;
        }
        {
            const TUploadKindInfo &k = ExcelUpload::kind(TUploadKind::EstimateLines);
            const TUploadSheet sheet = TUploadSheet::fromSheet(data, k.templateRow, k.headingCell);
            const TUploadResult res = ExcelUpload::UploadEstimateLines(sheet);
            std::printf("  %6d rows, estimate upload:  %7.1f MB (%d rows: %s)\n", n, peakMb(), sheet.count(),
                        qPrintable(res.message));
        }
        {
            const TUploadSheet sheet = TUploadSheet::fromSheet(data);
            std::printf("  %6d rows, keyword upload:   %7.1f MB (%d rows)\n", n, peakMb(), sheet.count());
        }
        highest = std::max(highest, peakMb());
    }
    Bench::ratio("upload_sheet_memory", highest / 200.0);
    return 0;
}
