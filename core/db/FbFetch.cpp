#include "core/db/FbFetch.h"

#include "core/Resource.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <cmath>
#include <cstring>
#include <ibase.h>
#include <optional>
#include <string>
#include <vector>

namespace FbFetch {

namespace {

bool ffFailed(const ISC_STATUS *status) { return status[0] == 1 && status[1] != 0; }

// The engine's failure as the Qt driver would have reported it, so Db::failure gives the
// same message (and notices a lost connection the same way).
TDbError ffFailure(const ISC_STATUS *status)
{
    QStringList parts;
    char buf[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buf, sizeof buf, &p) > 0)
        parts << QString::fromUtf8(buf);
    const QString text = parts.join(QLatin1Char(' '));
    const ISC_LONG code = isc_sqlcode(status);
    return Db::failure(QSqlError(QStringLiteral("Unable to fetch rows"), text, QSqlError::StatementError, QString::number(code)));
}

template <class T>
T ffRead(const char *d)
{
    T x;
    std::memcpy(&x, d, sizeof x); // the library's buffers need not be aligned for the type
    return x;
}

template <class T>
void ffWrite(char *d, T x)
{
    std::memcpy(d, &x, sizeof x);
}

double ffScaled(qint64 v, short scale)
{
    // As Qt's driver scales: the whole number times the power of ten.
    return double(v) * std::pow(10.0, scale);
}

void ffDescribe(std::vector<char> &buf, XSQLDA *&da, short n)
{
    buf.assign(XSQLDA_LENGTH(std::max<short>(n, 1)), 0);
    da = reinterpret_cast<XSQLDA *>(buf.data());
    da->version = SQLDA_VERSION1;
    da->sqln = std::max<short>(n, 1);
}

bool ffText(short type) { return type == SQL_TEXT || type == SQL_VARYING; }

} // namespace

struct TRows::TImpl {
    // Straight from the library.
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    std::vector<char> outDa, inDa;
    XSQLDA *out = nullptr, *in = nullptr;
    std::vector<char> rowBuf;           // every column's buffer, one after another
    std::vector<short> nulls;
    std::vector<std::string> params;    // the bound values' bytes
    std::vector<short> paramNulls;
    std::vector<QString> names;
    bool noRows = false;                // a bound value no row can equal
    // Through Qt's driver (inside a write).
    std::optional<QSqlQuery> q;
    QSqlRecord rec;

    ~TImpl()
    {
        ISC_STATUS_ARRAY s;
        if (stmt)
            isc_dsql_free_statement(s, &stmt, DSQL_drop);
        // Nothing was written: the transaction simply ends.
        if (tr)
            isc_commit_transaction(s, &tr);
    }
    void check()
    {
        if (ffFailed(status))
            throw ffFailure(status);
    }
    const XSQLVAR &var(int c) const { return out->sqlvar[c]; }
    short typeOf(int c) const { return short(var(c).sqltype & ~1); }
    void bind(const QStringList &order, const TBinds &binds);
};

namespace {

// The program's own attachment, where the connection is the Qt driver's for Firebird.
bool attachmentOf(isc_db_handle *db)
{
    const QSqlDatabase c = Db::conn();
    if (!c.isOpen() || !c.driver())
        return false;
    // Qt's driver gives its attachment as the library's handle type (an unsigned number).
    const QVariant h = c.driver()->handle();
    if (c.driverName() != QLatin1String("QIBASE") || !h.isValid() || h.metaType() != QMetaType::fromType<isc_db_handle>())
        return false;
    *db = *static_cast<const isc_db_handle *>(h.constData());
    return *db != 0;
}

} // namespace

void TRows::TImpl::bind(const QStringList &order, const TBinds &binds)
{
    if (in->sqld > in->sqln) {
        ffDescribe(inDa, in, in->sqld);
        isc_dsql_describe_bind(status, &stmt, SQL_DIALECT_V6, in);
        check();
    }
    if (in->sqld != order.size())
        throw TDbError(QStringLiteral("매개변수의 수가 맞지 않습니다."));
    params.assign(size_t(in->sqld), {});
    paramNulls.assign(size_t(in->sqld), 0);
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR &v = in->sqlvar[i];
        QVariant value;
        bool found = false;
        for (const auto &[name, bound] : binds)
            if (name == order.at(i)) {
                value = bound;
                found = true;
                break;
            }
        if (!found)
            throw TDbError(QStringLiteral("매개변수 %1의 값이 없습니다.").arg(order.at(i)));
        std::string &b = params[size_t(i)];
        const short described = short(v.sqltype & ~1);
        v.sqlind = &paramNulls[size_t(i)];
        if (value.isNull()) {
            paramNulls[size_t(i)] = -1;
            v.sqltype = short(described | 1);
            b.assign(size_t(v.sqllen + 2), '\0');
            v.sqldata = b.data();
            continue;
        }
        // The value goes in its own type; the engine converts it to the parameter's.
        switch (value.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
            if (described == SQL_BOOLEAN) {
                b.assign(1, char(value.toLongLong() != 0));
                v.sqltype = SQL_BOOLEAN | 1;
                v.sqllen = 1;
                break;
            }
            b.assign(sizeof(ISC_INT64), '\0');
            ffWrite(b.data(), ISC_INT64(value.toLongLong()));
            v.sqltype = SQL_INT64 | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof(ISC_INT64);
            break;
        case QMetaType::Double: case QMetaType::Float:
            b.assign(sizeof(double), '\0');
            ffWrite(b.data(), value.toDouble());
            v.sqltype = SQL_DOUBLE | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof(double);
            break;
        case QMetaType::Bool:
            b.assign(1, char(value.toBool()));
            v.sqltype = SQL_BOOLEAN | 1;
            v.sqllen = 1;
            break;
        case QMetaType::QDate: {
            const QDate d = value.toDate();
            struct tm t = {};
            t.tm_year = d.year() - 1900;
            t.tm_mon = d.month() - 1;
            t.tm_mday = d.day();
            ISC_DATE x;
            isc_encode_sql_date(&t, &x);
            b.assign(sizeof x, '\0');
            ffWrite(b.data(), x);
            v.sqltype = SQL_TYPE_DATE | 1;
            v.sqllen = sizeof x;
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            struct tm t = {};
            t.tm_year = dt.date().year() - 1900;
            t.tm_mon = dt.date().month() - 1;
            t.tm_mday = dt.date().day();
            t.tm_hour = dt.time().hour();
            t.tm_min = dt.time().minute();
            t.tm_sec = dt.time().second();
            ISC_TIMESTAMP x;
            isc_encode_timestamp(&t, &x);
            x.timestamp_time += ISC_TIME(dt.time().msec() * 10);
            b.assign(sizeof x, '\0');
            ffWrite(b.data(), x);
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = sizeof x;
            break;
        }
        default: {
            if (described == SQL_VARYING) {
                // Text to a VARCHAR parameter goes in the parameter's own type. Text longer
                // than the parameter (a typed code longer than its column) equals no value of
                // it: the read gives no rows, as searches have always shown it (the engine
                // refuses to take such a value).
                const int charset = v.sqlsubtype & 0xff;
                const int perChar = charset == 4 ? 4 : charset == 3 ? 3 : 1; // UTF8, UNICODE_FSS, one byte
                QString str = value.toString();
                if (str.size() > v.sqllen / perChar) {
                    str.truncate(v.sqllen / perChar);
                    noRows = true;
                }
                const QByteArray text = str.toUtf8();
                const short len = short(std::min<qsizetype>(text.size(), v.sqllen));
                b.assign(size_t(v.sqllen) + 2, '\0'); // the library copies the whole field
                ffWrite(b.data(), len);
                std::memcpy(b.data() + 2, text.constData(), size_t(len));
                v.sqltype = SQL_VARYING | 1;
                break;
            }
            const QByteArray text = value.toString().toUtf8();
            b.assign(text.constData(), size_t(text.size()));
            v.sqltype = SQL_TEXT | 1;
            v.sqllen = short(std::min<qsizetype>(text.size(), 32767));
            if (!ffText(described))
                v.sqlsubtype = 0; // the attachment's character set
            break;
        }
        }
        v.sqldata = b.data();
    }
}

QString positional(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_') && sql.at(i + 1).unicode() < 128) {
            qsizetype j = i + 1;
            while (j < n && sql.at(j).unicode() < 128 && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
                ++j;
            *names << sql.mid(i, j - i);
            out += QLatin1Char('?');
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

TRows::TRows(const QString &sql, const TBinds &binds) : d(std::make_unique<TImpl>())
{
    Db::reconnectIfLost();
    auto throughQt = [&] {
        d = std::make_unique<TImpl>();
        d->q.emplace(Db::exec(sql, binds));
        d->rec = d->q->record();
        for (int i = 0; i < d->rec.count(); ++i)
            d->names.push_back(d->rec.fieldName(i));
    };
    // Inside a write the rows are those the write's own transaction sees.
    if (WriteGuard::open() || !attachmentOf(&d->db)) {
        throughQt();
        return;
    }
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    isc_start_transaction(d->status, &d->tr, 1, &d->db, short(sizeof tpb), tpb);
    d->check();
    isc_dsql_allocate_statement(d->status, &d->db, &d->stmt);
    d->check();
    QStringList order;
    const QByteArray text = positional(sql, &order).toUtf8();
    ffDescribe(d->outDa, d->out, 40);
    isc_dsql_prepare(d->status, &d->tr, &d->stmt, 0, text.constData(), SQL_DIALECT_V6, d->out);
    d->check();
    if (d->out->sqld > d->out->sqln) {
        ffDescribe(d->outDa, d->out, d->out->sqld);
        isc_dsql_describe(d->status, &d->stmt, SQL_DIALECT_V6, d->out);
        d->check();
    }
    // A column of a kind the reports never read (a blob, an array) comes through Qt's driver:
    // such a statement is no case for the lean read.
    for (int i = 0; i < d->out->sqld; ++i)
        if (const short t = d->typeOf(i); t == SQL_BLOB || t == SQL_ARRAY || t == SQL_QUAD) {
            throughQt();
            return;
        }
    ffDescribe(d->inDa, d->in, short(std::clamp<qsizetype>(order.size(), 1, 32767)));
    isc_dsql_describe_bind(d->status, &d->stmt, SQL_DIALECT_V6, d->in);
    d->check();
    d->bind(order, binds);

    const int n = d->out->sqld;
    std::vector<size_t> offsets(static_cast<size_t>(n));
    size_t total = 0;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR &v = d->out->sqlvar[i];
        offsets[size_t(i)] = total;
        total += (size_t(v.sqllen) + (d->typeOf(i) == SQL_VARYING ? 2 : 0) + 7) / 8 * 8;
    }
    d->rowBuf.assign(std::max<size_t>(total, 8), 0);
    d->nulls.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &v = d->out->sqlvar[i];
        v.sqldata = d->rowBuf.data() + offsets[size_t(i)];
        v.sqlind = &d->nulls[size_t(i)];
        QString name = QString::fromUtf8(v.aliasname, v.aliasname_length);
        if (name.isEmpty())
            name = QString::fromUtf8(v.sqlname, v.sqlname_length);
        d->names.push_back(name);
    }
    isc_dsql_execute(d->status, &d->tr, &d->stmt, SQL_DIALECT_V6, d->in->sqld > 0 ? d->in : nullptr);
    d->check();
}

TRows::~TRows() = default;

bool TRows::direct() const { return !d->q; }

bool TRows::directNow()
{
    isc_db_handle db = 0;
    return !WriteGuard::open() && attachmentOf(&db);
}

int TRows::columns() const { return int(d->names.size()); }

QString TRows::name(int column) const { return d->names[size_t(column)]; }

int TRows::indexOf(const QString &alias) const
{
    for (size_t i = 0; i < d->names.size(); ++i)
        if (d->names[i].compare(alias, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QMetaType TRows::type(int column) const
{
    if (d->q)
        return d->rec.field(column).metaType();
    const XSQLVAR &v = d->var(column);
    switch (d->typeOf(column)) {
    case SQL_SHORT:
    case SQL_LONG:
        return v.sqlscale < 0 ? QMetaType(QMetaType::Double) : QMetaType(QMetaType::Int);
    case SQL_INT64:
        return v.sqlscale < 0 ? QMetaType(QMetaType::Double) : QMetaType(QMetaType::LongLong);
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType(QMetaType::Double);
    case SQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case SQL_TYPE_TIME:
        return QMetaType(QMetaType::QTime);
    case SQL_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case SQL_BOOLEAN:
        return QMetaType(QMetaType::Bool);
    case SQL_BLOB:
        return v.sqlsubtype == 1 ? QMetaType(QMetaType::QString) : QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

bool TRows::next()
{
    if (d->q) {
        if (d->q->next())
            return true;
        if (d->q->lastError().isValid())
            throw Db::failure(d->q->lastError());
        return false;
    }
    if (!d->stmt || d->noRows)
        return false;
    const ISC_STATUS rc = isc_dsql_fetch(d->status, &d->stmt, SQL_DIALECT_V6, d->out);
    if (rc == 100)
        return false;
    d->check();
    return true;
}

bool TRows::isNull(int column) const
{
    if (d->q)
        return d->q->isNull(column);
    return (d->var(column).sqltype & 1) && d->nulls[size_t(column)] == -1;
}

QString TRows::text(int column) const
{
    if (d->q)
        return d->q->value(column).toString();
    if (isNull(column))
        return value(column).toString(); // what Qt's Null of the column's type reads as
    const XSQLVAR &v = d->var(column);
    switch (d->typeOf(column)) {
    case SQL_VARYING:
        return QString::fromUtf8(v.sqldata + 2, ffRead<short>(v.sqldata));
    case SQL_TEXT:
        return QString::fromUtf8(v.sqldata, v.sqllen);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (v.sqlscale >= 0) {
            const qint64 x = d->typeOf(column) == SQL_SHORT ? ffRead<short>(v.sqldata)
                             : d->typeOf(column) == SQL_LONG ? ffRead<ISC_LONG>(v.sqldata)
                                                             : ffRead<ISC_INT64>(v.sqldata);
            return QString::number(x);
        }
        return QVariant(number(column)).toString();
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QVariant(number(column)).toString();
    default:
        return value(column).toString();
    }
}

bool TRows::bytes(int column, const char **data, int *size) const
{
    if (d->q || isNull(column))
        return false;
    const XSQLVAR &v = d->var(column);
    switch (d->typeOf(column)) {
    case SQL_VARYING:
        *data = v.sqldata + 2;
        *size = ffRead<short>(v.sqldata);
        return true;
    case SQL_TEXT:
        *data = v.sqldata;
        *size = v.sqllen;
        return true;
    default:
        return false;
    }
}

double TRows::number(int column) const
{
    if (d->q)
        return d->q->value(column).toDouble();
    if (isNull(column))
        return value(column).toDouble();
    const XSQLVAR &v = d->var(column);
    switch (d->typeOf(column)) {
    case SQL_DOUBLE:
        return ffRead<double>(v.sqldata);
    case SQL_FLOAT:
        return double(ffRead<float>(v.sqldata));
    case SQL_SHORT:
        return v.sqlscale < 0 ? ffScaled(ffRead<short>(v.sqldata), v.sqlscale) : double(ffRead<short>(v.sqldata));
    case SQL_LONG:
        return v.sqlscale < 0 ? ffScaled(ffRead<ISC_LONG>(v.sqldata), v.sqlscale) : double(ffRead<ISC_LONG>(v.sqldata));
    case SQL_INT64:
        return v.sqlscale < 0 ? ffScaled(ffRead<ISC_INT64>(v.sqldata), v.sqlscale) : double(ffRead<ISC_INT64>(v.sqldata));
    default:
        return value(column).toDouble();
    }
}

QVariant TRows::value(int column) const
{
    if (d->q)
        return d->q->value(column);
    if (isNull(column))
        return QVariant(type(column));
    const XSQLVAR &v = d->var(column);
    const char *p = v.sqldata;
    switch (d->typeOf(column)) {
    case SQL_VARYING:
    case SQL_TEXT:
        return text(column);
    case SQL_SHORT:
        return v.sqlscale < 0 ? QVariant(number(column)) : QVariant(int(ffRead<short>(p)));
    case SQL_LONG:
        return v.sqlscale < 0 ? QVariant(number(column)) : QVariant(int(ffRead<ISC_LONG>(p)));
    case SQL_INT64:
        return v.sqlscale < 0 ? QVariant(number(column)) : QVariant(qlonglong(ffRead<ISC_INT64>(p)));
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return number(column);
    case SQL_TYPE_DATE: {
        struct tm t = {};
        const ISC_DATE x = ffRead<ISC_DATE>(p);
        isc_decode_sql_date(&x, &t);
        return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    }
    case SQL_TYPE_TIME: {
        struct tm t = {};
        const ISC_TIME x = ffRead<ISC_TIME>(p);
        isc_decode_sql_time(&x, &t);
        return QTime(t.tm_hour, t.tm_min, t.tm_sec, int(x % 10000 / 10));
    }
    case SQL_TIMESTAMP: {
        struct tm t = {};
        const ISC_TIMESTAMP x = ffRead<ISC_TIMESTAMP>(p);
        isc_decode_timestamp(&x, &t);
        return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                         QTime(t.tm_hour, t.tm_min, t.tm_sec, int(x.timestamp_time % 10000 / 10)));
    }
    case SQL_BOOLEAN:
        return bool(*p);
    default:
        return {}; // a blob or an array: such a statement is read through Qt's driver
    }
}

} // namespace FbFetch
