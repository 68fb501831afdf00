// A year of banner money, 200,000 rows of ME530T's 37 columns: the lean read of the client
// library, every column converted to its cell (a text, a number), against Qt's driver
// reading every value of the same statement, in the same run. Printed beside them: the
// library's fetch of the same rows converting nothing, and of one column alone, the floor
// the engine's own work per row and per column sets.
//
//   bench_fetch_path [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/db/FbFetch.h"

#include <cstdio>

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    if (!start.openDatabase())
        return 1;
    Bench::fillBannerYear();
    const QString sql = QStringLiteral("SELECT * FROM me530t");
    int qtRows = 0, leanRows = 0, columns = 0;
    double sum = 0;
    qsizetype chars = 0;
    const auto [qt, lean] = Bench::timePair(
        start.runs, [&] { qtRows = Bench::readAll(Db::exec(sql)); },
        [&] {
            FbFetch::TRows rows(sql);
            columns = rows.columns();
            std::vector<bool> number(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c)
                number[size_t(c)] = rows.type(c).id() == QMetaType::Double;
            leanRows = 0;
            while (rows.next()) {
                for (int c = 0; c < columns; ++c) {
                    if (rows.isNull(c))
                        continue;
                    if (number[size_t(c)])
                        sum += rows.number(c);
                    else
                        chars += rows.text(c).size();
                }
                ++leanRows;
            }
        },
        1);
    const auto stepOnly = [](const QString &statement) {
        return Bench::msOf([&] {
            FbFetch::TRows rows(statement);
            while (rows.next())
                ;
        });
    };
    std::printf("the library's fetch converting nothing: %.1f ms; of one column: %.1f ms\n", stepOnly(sql),
                stepOnly(QStringLiteral("SELECT in_prno FROM me530t")));
    std::printf("rows %d (Qt) %d (lean) x %d columns; Qt's driver median %.1f ms, lean read median %.1f ms (%d runs)\n", qtRows,
                leanRows, columns, qt, lean, start.runs);
    if (qtRows != leanRows || leanRows < 200000 || sum <= 0 || chars <= 0)
        return 1;
    Bench::ratio("fetch_path", Bench::slower(lean, qt));
    return 0;
}
