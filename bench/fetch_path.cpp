// A year of banner money, 200,000 rows of ME530T's 37 columns: the lean read of the client
// library, every column converted to its cell (a text, a number), against Qt's driver
// reading every value of the same statement, in the same run. Printed beside them: the
// library's fetch of the same rows converting nothing, and of one column alone, the floor
// the engine's own work per row and per column sets.
//
// Beside them, the same read through the library's object interface (IAttachment,
// IStatement, IResultSet of firebird/Interface.h) converting every column alike. Firebird 3
// gives that interface no way onto an attachment opened through the legacy handle Qt's
// driver holds (that arrives with Firebird 4), so it reads over an attachment of its own:
// a floor to compare with, not a path the program can take on its own attachment.
//
//   bench_fetch_path [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/db/FbFetch.h"

#include <QSqlDatabase>
#include <cstdio>
#include <cstring>
#include <firebird/Interface.h>

namespace {

// The statement read through the object interface over an attachment of its own: every
// column of every row converted to its cell as the lean read converts it. -1 on failure.
double objectInterfaceRead(const QString &file, const QString &sql, int *rows)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr;
    IResultSet *rs = nullptr;
    IMessageMetadata *meta = nullptr;
    double ms = -1;
    try {
        IXpbBuilder *dpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        IProvider *prov = master->getDispatcher();
        const QByteArray path = file.toUtf8();
        att = prov->attachDatabase(&status, path.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        dpb->dispose();
        prov->release();
        static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
        ms = Bench::msOf([&] {
            tra = att->startTransaction(&status, sizeof tpb, tpb);
            const QByteArray text = sql.toUtf8();
            IStatement *stmt = att->prepare(&status, tra, 0, text.constData(), SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
            meta = stmt->getOutputMetadata(&status);
            const unsigned n = meta->getCount(&status);
            std::vector<unsigned> type(n), offset(n), nullOffset(n), length(n);
            for (unsigned i = 0; i < n; ++i) {
                type[i] = meta->getType(&status, i) & ~1u;
                offset[i] = meta->getOffset(&status, i);
                nullOffset[i] = meta->getNullOffset(&status, i);
                length[i] = meta->getLength(&status, i);
            }
            std::vector<unsigned char> buf(meta->getMessageLength(&status));
            rs = stmt->openCursor(&status, tra, nullptr, nullptr, meta, 0);
            double sum = 0;
            qsizetype chars = 0;
            *rows = 0;
            while (rs->fetchNext(&status, buf.data()) == IStatus::RESULT_OK) {
                for (unsigned i = 0; i < n; ++i) {
                    if (*reinterpret_cast<const short *>(buf.data() + nullOffset[i]))
                        continue;
                    const unsigned char *d = buf.data() + offset[i];
                    if (type[i] == SQL_DOUBLE) {
                        double x;
                        std::memcpy(&x, d, sizeof x);
                        sum += x;
                    } else if (type[i] == SQL_VARYING) {
                        short len;
                        std::memcpy(&len, d, sizeof len);
                        chars += QString::fromUtf8(reinterpret_cast<const char *>(d) + 2, len).size();
                    } else if (type[i] == SQL_TEXT) {
                        chars += QString::fromUtf8(reinterpret_cast<const char *>(d), int(length[i])).size();
                    }
                }
                ++*rows;
            }
            rs->close(&status);
            rs = nullptr;
            meta->release();
            meta = nullptr;
            stmt->free(&status);
            tra->commit(&status);
            tra = nullptr;
            if (sum < 0 || chars < 0)
                std::printf(" ");
        });
        att->detach(&status);
        att = nullptr;
    } catch (const FbException &e) {
        char text[512];
        master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        std::fprintf(stderr, "object interface: %s\n", text);
        ms = -1;
        if (rs)
            rs->release();
        if (meta)
            meta->release();
        if (tra)
            tra->release();
        if (att)
            att->release();
    }
    return ms;
}

} // namespace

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
    std::vector<double> object;
    int objectRows = 0;
    for (int run = 0; run < start.runs; ++run)
        object.push_back(objectInterfaceRead(Db::conn().databaseName(), sql, &objectRows));
    const double oi = Bench::median(object);
    std::printf("the object interface over an attachment of its own, every column converted: %.1f ms (%d rows), %.2fx Qt's driver\n",
                oi, objectRows, qt > 0 ? oi / qt : 0.0);
    std::printf("rows %d (Qt) %d (lean) x %d columns; Qt's driver median %.1f ms, lean read median %.1f ms (%d runs)\n", qtRows,
                leanRows, columns, qt, lean, start.runs);
    if (qtRows != leanRows || leanRows < 200000 || sum <= 0 || chars <= 0)
        return 1;
    Bench::ratio("fetch_path", Bench::slower(lean, qt));
    return 0;
}
