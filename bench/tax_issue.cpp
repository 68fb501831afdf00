// The tax-invoice issue over 50,000 CATV records: the searched month holds 9,999 of them
// (all a four-digit serial allows; the rest lie in the months before) for 500 media
// company and client pairs, so one grouped trust search gives 500 invoices, and the run
// writes 50 workbooks, stamps the 9,999 records and registers the run. Measured against
// the same selects, updates and cells run bare (the record query and the party reads; the
// open-record check, the serial, the stamp updates in the same batches, the zero-cost
// records' stamp and the register insert in one transaction; the same
// cells written into the same template and saved ten invoices a file). The templates are
// the shipped ones made .xlsx once beforehand, so LibreOffice's conversion of every saved
// workbook, the same on both sides, does not hide the difference. Prints medians and the
// ratios, the whole run's last.
//
//   bench_tax_issue [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/TemplateFiller.h"
#include "media/tax/TaxInvoiceIssue.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <functional>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace TaxInvoiceIssue;

namespace {

constexpr int kRecords = 50000;
constexpr int kMonth = 9999;
constexpr int kMedia = 20, kClients = 25; // 500 pairs

QString code(char kind, int n) { return QStringLiteral("%1%2").arg(kind).arg(n, 4, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;
    Bench::answerEveryBox();

    // The templates as .xlsx under their own names.
    const QString templates = start.path(QStringLiteral("ExcelFile"));
    QDir().mkpath(templates);
    QString err;
    for (const char *n : {"전자세금계산서위수탁", "전자세금계산서일반"}) {
        const QString name = QString::fromUtf8(n);
        QString out;
        if (!TTemplateFiller::convertWithLibreOffice(QStringLiteral(TOVANEL_SOURCE_DIR "/ExcelFile/") + name + ".xls",
                                                     QStringLiteral("xlsx"), templates, out, &err)) {
            std::fprintf(stderr, "template: %s\n", qPrintable(err));
            return 1;
        }
        QFile::rename(out, templates + "/" + name + ".xls");
    }

    runWrite([&](TWriteTx &tx) {
        tx.exec("DELETE FROM pe100t WHERE ad_clcd = '00000'");
        tx.exec("INSERT INTO pe100t (ad_clcd, ad_clnm, ad_saup, ad_name, ad_addr, ad_upte, ad_jong, ad_mail) VALUES "
                "('00000', '우리애드', '111-22-33333', '김대표', '서울 중구 1', '서비스', '광고대행', 'tax@our.kr')");
        for (int i = 0; i < kClients + kMedia; ++i)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_saup, ad_name, ad_juso1, ad_juso2, ad_upte, "
                                   "ad_jong, ad_mail) VALUES (:p_c, :p_n, '123-45-67890', '대표', '서울', '1층', '서비스', "
                                   "'광고', 'a@b.kr')"),
                    {{":p_c", i < kClients ? code('A', i) : code('B', i - kClients)}, {":p_n", QStringLiteral("거래처%1").arg(i)}});
        for (int i = 0; i < kRecords; ++i) {
            const QString yymm = i < kMonth ? QStringLiteral("202405")
                                            : QDate(2024, 5, 1).addMonths(-(i / kMonth)).toString(QStringLiteral("yyyyMM"));
            tx.exec(QStringLiteral("INSERT INTO me130t (ca_yymm, ca_ilno, ca_mekb, ca_clcd, ca_brcd, ca_cgcd, ca_mscd, "
                                   "ca_mecd, ca_amnt, ca_amvt, ca_susu, ca_suvt, ca_exec) VALUES (:p_yymm, :p_ilno, '1', "
                                   ":p_clcd, '001', :p_clcd, :p_mscd, '30001', :p_amnt, :p_amvt, 0, 0, '집행')"),
                    {{":p_yymm", yymm},
                     {":p_ilno", QStringLiteral("%1").arg(i % kMonth + 1, 4, 10, QLatin1Char('0'))},
                     {":p_clcd", code('A', (i / kMedia) % kClients)},
                     {":p_mscd", code('B', i % kMedia)},
                     {":p_amnt", double(1000 + i)},
                     {":p_amvt", double(100 + i / 10)}});
        }
    });

    TIssueFilter f;
    f.medium = QStringLiteral("CATV");
    f.target = QStringLiteral("A");
    f.yymm = QStringLiteral("202405");
    f.issueDate = QStringLiteral("2024-05-31");
    f.pmok = QStringLiteral("5월 광고료");
    const TMediumSelection &m = *selectionOf(f.medium);
    const QList<TSheetColumn> &cols = sheetColumns(TIssueKind::Trust);
    // Each side of each run starts from its own copy of the filled database, so neither
    // pays for collecting the record versions the other's writes left behind.
    TDataMD::Disconnect();
    int copies = 0;
    auto fresh = [&] {
        TDataMD::Disconnect();
        TDbTarget c;
        c.user = QStringLiteral("SYSDBA");
        c.database = start.dir.path() + QStringLiteral("/run%1.fdb").arg(copies++);
        QFile::copy(start.path(QStringLiteral("bench.fdb")), c.database);
        if (!TDataMD::Connect(c, &err))
            std::fprintf(stderr, "connect: %s\n", qPrintable(err));
    };

    std::vector<double> bareSearch, search_, bareRun, run_;
    int invoices = 0, files = 0;
    for (int r = 0; r < runs; ++r) {
        fresh();
        // ---- bare: the same selects ----
        QElapsedTimer timer;
        timer.start();
        TBinds binds;
        const QString where = selectionWhere(f, m, TIssueKind::Trust, binds, false);
        QSqlQuery q = Db::exec(QStringLiteral("SELECT ca_yymm, ca_ilno, ca_mscd, ca_cgcd, COALESCE(ca_amnt, 0), "
                                              "COALESCE(ca_amvt, 0) FROM ME130T WHERE %1 AND COALESCE(ca_amnt, 0) <> 0 "
                                              "ORDER BY 3, 4, 2")
                                   .arg(where),
                               binds);
        QStringList keys;
        QSet<QString> parties;
        while (Db::next(q)) {
            keys << q.value(1).toString();
            parties << q.value(2).toString() << q.value(3).toString();
        }
        for (const QString &p : parties) {
            QSqlQuery c = Db::exec("SELECT ad_saup, ad_clnm, ad_name, ad_juso1, ad_juso2, ad_upte, ad_jong, ad_mail "
                                   "FROM client WHERE ad_clcd = :p_ad_clcd",
                                   {{":p_ad_clcd", p}});
            Db::next(c);
        }
        Db::exec("SELECT ad_saup, ad_clnm, ad_name, ad_addr, ad_upte, ad_jong, ad_mail FROM PE100T WHERE ad_clcd = '00000'")
            .next();
        bareSearch.push_back(double(timer.nsecsElapsed()) / 1e6);

        // The invoice rows whose cells the bare side writes.
        std::vector<TInvoice> rows = search(f, TIssueKind::Trust, true);
        invoices = int(rows.size());

        // ---- bare: the same cells and the same updates ----
        const QString bareDir = start.dir.path() + QStringLiteral("/bare%1").arg(r);
        QDir().mkpath(bareDir);
        timer.restart();
        {
            TTemplateFiller filler;
            filler.open(templates + QStringLiteral("/전자세금계산서위수탁.xls"));
            for (int start = 0; start < invoices; start += 10) {
                filler.discardChanges();
                filler.selectSheet(filler.firstSheet());
                const int end = std::min(start + 10, invoices);
                for (int n = start; n < end; ++n)
                    for (int c = 0; c < cols.size(); ++c) {
                        const QVariant &v = rows[size_t(n)].row.at(c);
                        if (cols[c].amount) {
                            if (v.toDouble() != 0)
                                filler.setNumber(7 + n - start, c + 1, v.toDouble());
                        } else {
                            filler.setText(7 + n - start, c + 1, v.toString());
                        }
                    }
                filler.saveAs(bareDir + QStringLiteral("/A20240531-0001-%1.xls").arg(end));
            }
            // The run's statements: the check that every record is still open, the serial,
            // then in one transaction the stamps in batches and the filter's zero-cost records.
            auto batches = [&](const QString &head, const QString &tail, TBinds first,
                               const std::function<void(const QString &, const TBinds &)> &exec) {
                for (int from = 0; from < keys.size(); from += 200) {
                    QStringList marks;
                    TBinds b = first;
                    for (int i = from; i < std::min(from + 200, int(keys.size())); ++i) {
                        marks << QStringLiteral(":p_ilno%1").arg(i - from);
                        b.push_back({marks.last(), keys.at(i)});
                    }
                    exec(head + marks.join(", ") + tail, b);
                }
            };
            const QString open = QStringLiteral(") AND (ca_blhn IS NULL OR ca_blhn = '')");
            batches("SELECT COUNT(*) FROM ME130T WHERE ca_yymm = :p_yymm AND ca_ilno IN (", open,
                    {{":p_yymm", f.yymm}}, [](const QString &sql, const TBinds &b) { Db::scalar(sql, b); });
            Db::scalar("SELECT MAX(CAST(tx_ilno AS INTEGER)) FROM METAXT WHERE tx_cgkb = 'M' AND tx_date = '2024-05-31'");
            TWriteTx tx;
            batches("UPDATE ME130T SET ca_blhn = :p_stamp WHERE ca_yymm = :p_yymm AND ca_ilno IN (", open,
                    {{":p_stamp", QStringLiteral("2024-05-31-0001")}, {":p_yymm", f.yymm}},
                    [&](const QString &sql, const TBinds &b) { tx.execCount(sql, b); });
            TBinds zb{{":p_stamp", QStringLiteral("2024-05-31-0001")}};
            const QString zw = selectionWhere(f, m, TIssueKind::Trust, zb, true);
            tx.execCount(QStringLiteral("UPDATE ME130T SET ca_blhn = :p_stamp WHERE (ca_blhn IS NULL OR ca_blhn = '') "
                                        "AND (%1 AND COALESCE(ca_amnt, 0) = 0)")
                             .arg(zw),
                         zb);
            tx.exec("INSERT INTO METAXT (tx_cgkb, tx_date, tx_ilno, tx_txgb, tx_mekb, tx_amnt, tx_amvt) VALUES "
                    "('M', '2024-05-31', '0001', '2', 'D', 1, 1)");
            tx.commit();
        }
        bareRun.push_back(double(timer.nsecsElapsed()) / 1e6);

        // ---- ours: the search and the run ----
        fresh();
        timer.restart();
        rows = search(f, TIssueKind::Trust, true);
        search_.push_back(double(timer.nsecsElapsed()) / 1e6);

        // ---- ours: the run ----
        const QString ourDir = start.dir.path() + QStringLiteral("/ours%1").arg(r);
        QDir().mkpath(ourDir);
        TRunOptions o;
        o.folder = ourDir;
        o.templateFolder = templates;
        timer.restart();
        TIssueRun run(f, TIssueKind::Trust, std::move(rows), o);
        QString message;
        const bool ok = run.prepare(&message) && run.writeWorkbooks(&message) && run.record(&message);
        run_.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!ok)
            std::fprintf(stderr, "run failed: %s\n", qPrintable(message));
        files = int(run.files().size());
        const int stamped = Db::scalar("SELECT COUNT(*) FROM me130t WHERE ca_blhn IS NOT NULL").toInt();
        if (stamped != kMonth || QDir(bareDir).entryList(QDir::Files).size() != files)
            std::fprintf(stderr, "stamped %d, files %d / %d\n", stamped, files, int(QDir(bareDir).entryList(QDir::Files).size()));
    }
    const double bs = Bench::median(bareSearch), s = Bench::median(search_), br = Bench::median(bareRun), ru = Bench::median(run_);
    std::printf("records: %d, in the month: %d, invoices: %d, workbooks: %d\n", kRecords, kMonth, invoices, files);
    std::printf("search: bare %8.2f ms, ours %8.2f ms\n", bs, s);
    std::printf("run:    bare %8.2f ms, ours %8.2f ms\n", br, ru);
    Bench::ratio("search_vs_bare", Bench::slower(s, bs));
    Bench::ratio("run_vs_bare", Bench::slower(ru, br));
    Bench::ratio("issue_vs_bare", Bench::slower(s + ru, bs + br));
    TDataMD::Disconnect();
    return 0;
}
