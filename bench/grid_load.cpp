// Filling the grid from a query of 100,000 rows of 10 columns, against the bare fetch of the
// same query in the same run (execute, step, read every value and keep it in a plain vector
// of rows: a grid has to hold what it shows, and holding 100,000 rows of new heap costs a
// tenth more than reading values that are thrown away, which is printed as well). Then
// sorting the grid, against sorting a plain std::vector of the same rows. Prints medians; the
// ratio printed last is grid fill / bare fetch holding the rows.

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/grid/Grid.h"
#include "BenchSupport.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 100000;

struct PlainRow {
    std::array<QString, 4> text;
    std::array<double, 5> num;
    bool tick;
};

QString codeOf(int i)
{
    // Not in load order, so that sorting has work to do.
    const int k = int((quint64(i) * 7919u) % kRows);
    return QStringLiteral("A%1").arg(k, 6, 10, QLatin1Char('0'));
}

double amountOf(int i, int c) { return double((quint64(i) * 104729u + quint64(c) * 31u) % 1000003u); }

using Bench::median;
using Bench::msOf;

const char *const kSelect = "SELECT code, name, brcd, memo, amt0, amt1, amt2, amt3, amt4 FROM bench_rows ORDER BY id";

} // namespace

int main(int argc, char **argv)
{
    // Always five runs (the loops below); a count on the command line is not read.
    const Bench::TStart start(argc, argv, 5);

    const QStringList names = {"가람상사", "나래방송", "다온기획", "라온제작", "마루광고"};

    if (!start.openDatabase())
        return 1;
    Db::exec(QStringLiteral("CREATE TABLE bench_rows (id INTEGER NOT NULL PRIMARY KEY, code VARCHAR(10), name VARCHAR(40), "
                            "brcd VARCHAR(10), memo VARCHAR(20), amt0 DOUBLE PRECISION, amt1 DOUBLE PRECISION, "
                            "amt2 DOUBLE PRECISION, amt3 DOUBLE PRECISION, amt4 DOUBLE PRECISION)"));
    Bench::insertRows(QStringLiteral("INSERT INTO bench_rows VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), kRows, [&](QSqlQuery &ins, int i) {
        const QVariant vals[] = {i, codeOf(i), names.at(i % 5), QStringLiteral("B%1").arg(i % 97), QStringLiteral("메모"),
                                 amountOf(i, 0), amountOf(i, 1), amountOf(i, 2), amountOf(i, 3), amountOf(i, 4)};
        for (int k = 0; k < 10; ++k)
            ins.bindValue(k, vals[k]);
    });

    std::vector<double> bareFetch, bareRead, gridFill;
    std::vector<double> plainLoad, plainSortNum, gridSortNum, plainSortText, gridSortText;
    for (int run = 0; run < 5; ++run) {
        std::vector<PlainRow> plain;
        plainLoad.push_back(msOf([&] {
            plain.reserve(kRows);
            for (int i = 0; i < kRows; ++i) {
                PlainRow r;
                r.text = {codeOf(i), names.at(i % 5), QStringLiteral("B%1").arg(i % 97), QStringLiteral("메모")};
                for (int c = 0; c < 5; ++c)
                    r.num[size_t(c)] = amountOf(i, c);
                r.tick = false;
                plain.push_back(std::move(r));
            }
        }));
        plainSortNum.push_back(msOf([&] {
            std::stable_sort(plain.begin(), plain.end(),
                             [](const PlainRow &a, const PlainRow &b) { return a.num[0] > b.num[0]; });
        }));
        plainSortText.push_back(msOf([&] {
            std::stable_sort(plain.begin(), plain.end(),
                             [](const PlainRow &a, const PlainRow &b) { return a.text[0] < b.text[0]; });
        }));

        TGridView grid;
        QList<TGridColumn> cols = {TGridColumn::tick(), TGridColumn::text("code", "CODE"),
                                   TGridColumn::text("name", "회사명"), TGridColumn::text("brcd", "브랜드"),
                                   TGridColumn::text("memo", "메모")};
        for (int c = 0; c < 5; ++c) {
            TGridColumn n = TGridColumn::number(QStringLiteral("amt%1").arg(c), QStringLiteral("금액%1").arg(c));
            n.footer = TGridSummary::Sum;
            cols.append(n);
        }
        grid.setColumns(cols);
        grid.resize(900, 600);
        grid.show();
        bareRead.push_back(msOf([&] {
            QSqlQuery q = Db::exec(QLatin1String(kSelect));
            const int nf = q.record().count();
            int n = 0;
            while (Db::next(q)) {
                for (int f = 0; f < nf; ++f)
                    q.value(f);
                ++n;
            }
            if (n != kRows)
                std::fprintf(stderr, "bare fetch read %d rows\n", n);
        }));
        {
            std::vector<QList<QVariant>> held;
            bareFetch.push_back(msOf([&] {
                QSqlQuery q = Db::exec(QLatin1String(kSelect));
                const int nf = q.record().count();
                held.reserve(4096);
                while (Db::next(q)) {
                    QList<QVariant> r;
                    r.reserve(nf);
                    for (int f = 0; f < nf; ++f)
                        r.append(q.value(f));
                    held.push_back(std::move(r));
                }
            }));
            if (int(held.size()) != kRows)
                std::fprintf(stderr, "bare fetch held %d rows\n", int(held.size()));
        }
        gridFill.push_back(msOf([&] {
            QSqlQuery q = Db::exec(QLatin1String(kSelect));
            grid.loadQuery(q);
            grid.footerValue(5); // the footer is part of showing the rows
            QApplication::processEvents();
        }));
        if (grid.rowCount() != kRows)
            std::fprintf(stderr, "grid holds %d rows\n", grid.rowCount());
        gridSortNum.push_back(msOf([&] {
            grid.sortBy(5, Qt::DescendingOrder);
            QApplication::processEvents();
        }));
        gridSortText.push_back(msOf([&] {
            grid.sortBy(1, Qt::AscendingOrder);
            QApplication::processEvents();
        }));
    }
    auto line = [](const char *what, const std::vector<double> &g, const std::vector<double> &p) {
        const double gm = median(g), pm = median(p);
        std::printf("%-28s %9.1f ms   baseline %9.1f ms   ratio %5.2f\n", what, gm, pm, gm / pm);
    };
    std::printf("%d rows x 10 columns, median of 5 runs\n", kRows);
    line("fill from the query", gridFill, bareFetch);
    line("  (against a fetch held nowhere)", gridFill, bareRead);
    line("sort by amount (desc)", gridSortNum, plainSortNum);
    line("sort by code (text)", gridSortText, plainSortText);
    TDataMD::Disconnect();
    Bench::ratio("grid_load", median(gridFill) / median(bareFetch));
    return 0;
}
