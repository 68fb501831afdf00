// Loading 100,000 rows of 10 columns into the grid and sorting them, against the same
// work on a plain std::vector of structs. Prints medians and the grid/plain ratios.

#include "core/grid/Grid.h"

#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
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

double msOf(const std::function<void()> &f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QStringList names = {"가람상사", "나래방송", "다온기획", "라온제작", "마루광고"};
    std::vector<double> plainLoad, gridLoad, plainSortNum, gridSortNum, plainSortText, gridSortText;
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
        QList<TGridColumn> cols = {TGridColumn::tick(), TGridColumn::text("CODE", "CODE"),
                                   TGridColumn::text("NAME", "회사명"), TGridColumn::text("BRCD", "브랜드"),
                                   TGridColumn::text("MEMO", "메모")};
        for (int c = 0; c < 5; ++c) {
            TGridColumn n = TGridColumn::number(QStringLiteral("AMT%1").arg(c), QStringLiteral("금액%1").arg(c));
            n.footer = TGridSummary::Sum;
            cols.append(n);
        }
        grid.setColumns(cols);
        grid.resize(900, 600);
        grid.show();
        gridLoad.push_back(msOf([&] {
            std::vector<TGridRow> rows;
            rows.reserve(kRows);
            for (int i = 0; i < kRows; ++i) {
                TGridRow r;
                r.reserve(10);
                r << false << codeOf(i) << names.at(i % 5) << QStringLiteral("B%1").arg(i % 97)
                  << QStringLiteral("메모");
                for (int c = 0; c < 5; ++c)
                    r << amountOf(i, c);
                rows.push_back(std::move(r));
            }
            grid.setRows(std::move(rows));
            grid.footerValue(5); // the footer is part of showing the rows
            QApplication::processEvents();
        }));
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
        std::printf("%-28s grid %9.1f ms   plain %9.1f ms   ratio %5.2f\n", what, gm, pm, gm / pm);
    };
    std::printf("%d rows x 10 columns, median of 5 runs\n", kRows);
    line("load", gridLoad, plainLoad);
    line("sort by amount (desc)", gridSortNum, plainSortNum);
    line("sort by code (text)", gridSortText, plainSortText);
    return 0;
}
