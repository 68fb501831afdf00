// The estimate upload of 20,000 lines of one job (several item codes, one transaction, the
// fee line and the job's totals) against the same lines inserted bare with their numbers
// computed in memory: one prepared insert, one transaction. The goal is under 30 seconds.
// Prints medians; the ratio printed last is upload / bare inserts.
//
//   bench_estimate_upload_lines [rows] [runs]

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "master/upload/ExcelUpload.h"
#include "master/upload/ExcelUploadBusiness.h"
#include "BenchSupport.h"

#include <QHash>
#include <QSqlQuery>
#include <cstdio>

// Creates one template database, makes a sheet of rows in memory, and times two ways of storing
// that sheet. Before each measurement connectFresh drops the connection, copies the template over
// the working file, reconnects and adds the job, so neither side meets lines left by the other.
// That preparation stays outside the clock. The bare inserts run first in each round and the
// upload second, and the upload's result is checked before the next round starts.
int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 1, Bench::THome::InDirWithConfig);
    Bench::answerEveryBox();
    const int rows = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int runs = Bench::countArg(argc, argv, 2, 1);

    const QString made = start.path(QStringLiteral("made.fdb"));
    if (!Bench::createDatabase(made))
        return 1;
    const QString db = start.path(QStringLiteral("company.fdb"));
    TConfigFile::setValue("install", "passphrase", "BEN1234");
    TConfigFile::setValue("database", "mode", "embedded");
    TConfigFile::setValue("database", "file", db);
    TConfigFile::setValue("database", "user", "SYSDBA");
    // The connection is closed before the file under it is replaced. The job row is inserted here
    // because each copy of the template starts without it; the sheet spells the same job with
    // hyphens, G-2017-01-001.
    auto connectFresh = [&] {
        TDataMD::Disconnect();
        if (Bench::freshCopy(made, db).isEmpty() || !TDataMD::Connect(TDataMD::installTarget(QString())))
            return false;
        Db::exec(QStringLiteral("INSERT INTO tr110t (ga_krno) VALUES ('G201701001')"));
        return true;
    };

    static const char *codes[] = {"2000", "2100", "3000", "4000", "8999"};
    QList<QStringList> sheetRows = {{"잡넘버", "항목코드", "내용", "수량", "단가", "금액", "견적일", "견적담당", "Fe", "수수료율"}};
    // The codes take turns, so 20,000 rows give each of the five 4,000 lines. Quantity 1 times
    // price 1000 matches the amount 1000.
    for (int i = 0; i < rows; ++i)
        sheetRows << QStringList{"G-2017-01-001", codes[i % 5], QStringLiteral("항목 %1").arg(i), "1", "1000", "1000",
                                 "2017-01-05", "123456", "", "0"};
    const TUploadSheet sheet = TUploadSheet::fromRows(sheetRows);

    auto bare = [&] {
        TWriteTx tx;
        QSqlQuery q(Db::conn());
        q.prepare(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, "
                                 "gb_date, gb_sabn, gb_suym, gb_suyl) VALUES (?, '0', ?, ?, ?, ?, ?, ?, ?, ?, 'N', 0)"));
        // Last line number given out for each code. A missing entry starts at 0, so rows 0 and 5,
        // both of code 2000, get 01 and 02; numbers past 99 simply grow longer, as the padding
        // never cuts.
        QHash<QString, int> last;
        for (int i = 0; i < sheet.count(); ++i) {
            const QString hmcd = sheet.cell(i, 2);
            // Nine values in the order of the nine question marks. Sheet columns count from 1, so
            // 2 is the code and 7 the date.
            const QVariant vals[] = {QStringLiteral("G201701001"), hmcd, QString::number(++last[hmcd]).rightJustified(2, u'0'),
                                     sheet.cell(i, 3), 1.0, 1000.0, 1000.0, sheet.cell(i, 7), sheet.cell(i, 8)};
            for (int k = 0; k < int(std::size(vals)); ++k)
                q.bindValue(k, vals[k]);
            if (!q.exec())
                throw TDbError(Db::errorText(q));
        }
        // The commit is part of the measured time. A failed insert throws before reaching it.
        tx.commit();
    };

    std::vector<double> bareMs, uploadMs;
    for (int run = 0; run < runs; ++run) {
        if (!connectFresh())
            return 1;
        bareMs.push_back(Bench::msOf(bare));
        if (!connectFresh())
            return 1;
        TUploadResult res;
        uploadMs.push_back(Bench::msOf([&] { res = ExcelUpload::UploadEstimateLines(sheet); }));
        const int stored = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM tr120t")).toInt();
        // A partial upload would look fast, so the stored count must match too; otherwise the
        // program ends before any ratio is printed.
        if (!res.ok || stored != rows) {
            std::fprintf(stderr, "upload failed: %s (%d rows)\n", qPrintable(res.message), stored);
            return 1;
        }
    }
    TDataMD::Disconnect();
    const double b = Bench::median(bareMs), u = Bench::median(uploadMs);
    std::printf("estimate_upload_lines rows=%d, median of %d, each on a fresh database\n", rows, runs);
    std::printf("  bare inserts (baseline): %8.0f ms\n", b);
    std::printf("  upload:                  %8.0f ms (goal under 30000 ms)\n", u);
    // Above 1 the upload is the slower side.
    Bench::ratio("estimate_upload_lines", u / b);
    return 0;
}
