// The client upload of a 10,000-row sheet (check, then all rows in one transaction, with
// the default brand of every advertiser) against the same inserts done bare: one prepared
// statement per table, one transaction. Each side runs on a fresh copy of a new company
// database, so that neither works over rows the other wrote and deleted. Prints medians;
// the ratio printed last is (check + upload) / bare inserts.
//
//   bench_upload_clients [rows] [runs]

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/Resource.h"
#include "master/upload/ExcelUpload.h"
#include "master/upload/ExcelUploadClients.h"
#include "BenchSupport.h"

#include <QSqlQuery>
#include <cstdio>

namespace {

// One sheet row of 22 cells. Even i gives kind A and odd i kind B, and the code is the kind plus i
// padded to at least four digits: 0 gives A0000, 1 gives B0001. Since i is part of it, no code
// repeats.
QStringList clientRow(int i)
{
    const QString kind = i % 2 ? QStringLiteral("B") : QStringLiteral("A");
    return {QString::number(i + 1), kind + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), kind,
            QStringLiteral("거래처%1").arg(i), "Client", "대표자", "1", "서울시 중구", "04500", "1234567890", "서비스",
            "광고대행", "02-000-0000", "02-000-0001", "www.example.kr", "과세", "은행", "000-00-0000", "예금주", "담당",
            "02-000-0002", "tax@example.kr"};
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 1, Bench::THome::InDirWithConfig);
    Bench::answerEveryBox();
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;

    // The row count is the first argument here, so the run count comes from the second, with 3 as
    // the default, and not from start.
    const int runs = Bench::countArg(argc, argv, 2, 3);

    const QString made = start.path(QStringLiteral("made.fdb"));
    if (!Bench::createDatabase(made))
        return 1;
    const QString db = start.path(QStringLiteral("company.fdb"));
    TConfigFile::setValue("install", "passphrase", "BEN1234");
    TConfigFile::setValue("database", "mode", "embedded");
    // The settings name the working copy and not made.fdb, which stays as created and is the
    // source of each fresh copy.
    TConfigFile::setValue("database", "file", db);
    TConfigFile::setValue("database", "user", "SYSDBA");
    // Disconnecting comes first because the copy replaces the file that the last connection may
    // have had open. The && keeps Connect from running when the copy failed.
    auto connectFresh = [&] {
        TDataMD::Disconnect();
        return !Bench::freshCopy(made, db).isEmpty() && TDataMD::Connect(TDataMD::installTarget(QString()));
    };

    QList<QStringList> sheetRows = {{"순번", "코드", "거래처구분", "거래처명"}};
    for (int i = 0; i < rows; ++i)
        sheetRows << clientRow(i);
    // Built once and outside the timings, so both sides work from the same rows.
    const TUploadSheet sheet = TUploadSheet::fromRows(sheetRows);

    // Bare: the same rows, one prepared insert per table, one transaction.
    auto bareInserts = [&] {
        TWriteTx tx;
        QSqlQuery c(Db::conn()), b(Db::conn());
        c.prepare(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_gucd, ad_ennm, ad_saup, ad_name, ad_post, ad_juso1, "
                                 "ad_phon, ad_faxi, ad_home, ad_upte, ad_jong, ad_chek, ad_segm, ad_bknm, ad_bkno, ad_bklm, "
                                 "ad_sgnm, ad_mail, ad_sgpo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        b.prepare(QStringLiteral("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES (?, '000', '기업PR')"));
        for (int i = 0; i < sheet.count(); ++i) {
            // cell() counts columns from 1, while the list in clientRow() counts from 0: the kind,
            // element 2 there, is v(3) here.
            auto v = [&](int col) { return sheet.cell(i, col); };
            // The order must follow the column list of the INSERT, as the values are bound by
            // position. ad_gucd gets the client's own code for kind A and a null string for kind
            // B; ad_saup gets the digits of the sheet's 1234567890 already grouped 3-2-5.
            const QVariant vals[] = {v(2), v(4), v(3) == u"A" ? v(2) : QString(), v(5), QStringLiteral("123-45-67890"),
                                     v(6), v(9), v(8), v(13), v(14), v(15), v(11), v(12), v(7), v(16), v(17), v(18),
                                     v(19), v(20), v(22), v(21)};
            for (int k = 0; k < int(std::size(vals)); ++k)
                c.bindValue(k, vals[k]);
            if (!c.exec())
                throw TDbError(Db::errorText(c));
            // Only kind A gets the brand 000, which is every second row: 5,000 brand inserts for
            // 10,000 clients.
            if (v(3) == u"A") {
                b.bindValue(0, v(2));
                if (!b.exec())
                    throw TDbError(Db::errorText(b));
            }
        }
        tx.commit();
    };

    std::vector<double> bare, checked, uploaded, both;
    for (int run = 0; run < runs; ++run) {
        if (!connectFresh())
            return 1;
        bare.push_back(Bench::msOf(bareInserts));

        if (!connectFresh())
            return 1;
        TUploadCheck check;
        TUploadResult res;
        const double c = Bench::msOf([&] { check = ExcelUpload::CheckClients(sheet); });
        const double u = Bench::msOf([&] { res = ExcelUpload::UploadClients(sheet); });
        // Counted outside both timings. The fresh copy starts without clients, so the total has to
        // equal the rows of the sheet.
        const int stored = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM client")).toInt();
        if (check.result() != u"OK" || !res.ok || stored != rows) {
            std::fprintf(stderr, "upload failed: %s %s (%d rows)\n", qPrintable(check.result()), qPrintable(res.message), stored);
            return 1;
        }
        checked.push_back(c);
        uploaded.push_back(u);
        // The sum is kept per run because the median of sums need not be the sum of medians:
        // checks of 1, 5, 2 and uploads of 9, 3, 4 give a median sum of 8, not 2 + 4.
        both.push_back(c + u);
    }
    TDataMD::Disconnect();
    const double b = Bench::median(bare), u = Bench::median(uploaded), c = Bench::median(checked), cu = Bench::median(both);
    std::printf("upload_clients rows=%d, median of %d, each on a fresh database\n", rows, runs);
    std::printf("  bare inserts (baseline): %8.0f ms\n", b);
    // This ratio leaves the check out; the one handed to Bench::ratio includes it.
    std::printf("  upload:                  %8.0f ms (ratio %.2f)\n", u, u / b);
    std::printf("  check:                   %8.0f ms\n", c);
    std::printf("  check + upload:          %8.0f ms (ratio %.2f)\n", cu, cu / b);
    Bench::ratio("upload_clients", cu / b);
    return 0;
}
