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
    const QString text = engineText(status);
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

// A read-only snapshot transaction, ended when the last read that uses it is.
struct TTx {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    ~TTx()
    {
        // Nothing was written: the transaction simply ends.
        ISC_STATUS_ARRAY s;
        if (tr)
            isc_commit_transaction(s, &tr);
    }
};

// The snapshot of the open TSnapshot scope, taken by the first read inside it; one program
// thread reads the company database.
struct TScope {
    std::shared_ptr<TTx> tx;
};
thread_local TScope *g_scope = nullptr;

} // namespace

struct TRows::TImpl {
    // Straight from the library.
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    std::shared_ptr<TTx> tx;
    isc_tr_handle *tr = nullptr;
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
        tx.reset();
    }
    void check()
    {
        if (ffFailed(status))
            throw ffFailure(status);
    }
    const XSQLVAR &var(int c) const { return out->sqlvar[c]; }
    short typeOf(int c) const { return short(var(c).sqltype & ~1); }
    // false: a parameter of a kind only Qt's driver binds (a blob, an array).
    bool bind(const QStringList &order, const TBinds &binds);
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

namespace {

// A value Qt's driver binds as Null: no value, or a null text, byte array, date or time (an
// empty text is a text).
bool ffNullValue(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(v.constData())->isValid();
    case QMetaType::QDate:
        return !static_cast<const QDate *>(v.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(v.constData())->isValid();
    default:
        return false;
    }
}

// The engine's day 0 (the modified Julian day).
QDate ffBaseDate() { return QDate::fromJulianDay(2400001); }

// A whole number of the parameter's scale, as Qt's driver makes it: a scaled one rounded half
// up from the double, an unscaled one converted as QVariant converts.
template <class T>
T ffScaledParam(const QVariant &value, short scale)
{
    if (scale < 0)
        return static_cast<T>(std::floor(0.5 + value.toDouble() * std::pow(10.0, -scale)));
    return value.value<T>();
}

} // namespace

bool TRows::TImpl::bind(const QStringList &order, const TBinds &binds)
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
    // Each value goes in the parameter's own type, converted as Qt's driver converts it, so a
    // statement binds alike on both paths.
    for (int i = 0; i < in->sqld; ++i) {
        XSQLVAR &v = in->sqlvar[i];
        const QVariant *found = nullptr;
        for (const auto &[name, bound] : binds)
            if (name == order.at(i)) {
                found = &bound;
                break;
            }
        if (!found)
            throw TDbError(QStringLiteral("매개변수 %1의 값이 없습니다.").arg(order.at(i)));
        const QVariant &value = *found;
        const short type = short(v.sqltype & ~1);
        if (type == SQL_BLOB || type == SQL_ARRAY || type == SQL_QUAD)
            return false;
        std::string &b = params[size_t(i)];
        b.assign(size_t(v.sqllen) + (type == SQL_VARYING ? 2 : 0) + 8, '\0');
        v.sqldata = b.data();
        v.sqlind = &paramNulls[size_t(i)];
        // Qt's driver gives a Null to a parameter that takes one; one that takes none gets
        // the conversion of the Null (zero, an empty text).
        if ((v.sqltype & 1) && ffNullValue(value)) {
            paramNulls[size_t(i)] = -1;
            continue;
        }
        char *p = v.sqldata;
        switch (type) {
        case SQL_INT64:
            ffWrite(p, ffScaledParam<qint64>(value, v.sqlscale));
            break;
        case SQL_LONG:
            if (v.sqllen == 4)
                ffWrite(p, ffScaledParam<qint32>(value, v.sqlscale));
            else
                ffWrite(p, ffScaledParam<qint64>(value, 0));
            break;
        case SQL_SHORT:
            ffWrite(p, ffScaledParam<qint16>(value, v.sqlscale));
            break;
        case SQL_FLOAT:
            ffWrite(p, value.toFloat());
            break;
        case SQL_DOUBLE:
            ffWrite(p, value.toDouble());
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = value.toDateTime();
            ISC_TIMESTAMP x;
            x.timestamp_time = ISC_TIME(dt.time().msecsSinceStartOfDay() * 10);
            x.timestamp_date = ISC_DATE(ffBaseDate().daysTo(dt.date()));
            ffWrite(p, x);
            break;
        }
        case SQL_TYPE_TIME:
            ffWrite(p, ISC_TIME(value.toTime().msecsSinceStartOfDay() * 10));
            break;
        case SQL_TYPE_DATE:
            ffWrite(p, ISC_DATE(ffBaseDate().daysTo(value.toDate())));
            break;
        case SQL_VARYING:
        case SQL_TEXT: {
            // The text's bytes, cut at the parameter's length in bytes; a CHAR one padded
            // with blanks.
            QString str = value.toString();
            if (type == SQL_VARYING) {
                // Text longer than the parameter (a typed code longer than its column) equals
                // no value of it: the read gives no rows, as searches have always shown it
                // (the engine refuses to take such a value; reading rows through Qt's driver
                // that refusal ends them).
                const int charset = v.sqlsubtype & 0xff;
                const int perChar = charset == 4 ? 4 : charset == 3 ? 3 : 1; // UTF8, UNICODE_FSS, one byte
                if (str.size() > v.sqllen / perChar) {
                    str.truncate(v.sqllen / perChar);
                    noRows = true;
                }
            }
            const QByteArray text = str.toUtf8();
            if (type == SQL_VARYING) {
                const short len = short(std::min<qsizetype>(text.size(), v.sqllen));
                ffWrite(p, len);
                std::memcpy(p + 2, text.constData(), size_t(len));
            } else {
                const qsizetype len = std::min<qsizetype>(text.size(), v.sqllen);
                std::memcpy(p, text.constData(), size_t(len));
                std::memset(p + len, ' ', size_t(v.sqllen - len));
            }
            break;
        }
        case SQL_BOOLEAN:
            *p = char(value.toBool());
            break;
        default:
            return false;
        }
    }
    return true;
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
    // A snapshot, as a statement through Qt's driver reads: every row of one moment. Inside a
    // TSnapshot scope every read shares the scope's one snapshot.
    if (g_scope && g_scope->tx && g_scope->tx->db == d->db) {
        d->tx = g_scope->tx;
    } else {
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
        auto tx = std::make_shared<TTx>();
        tx->db = d->db;
        isc_start_transaction(d->status, &tx->tr, 1, &tx->db, short(sizeof tpb), tpb);
        d->check();
        d->tx = tx;
        if (g_scope)
            g_scope->tx = tx;
    }
    d->tr = &d->tx->tr;
    isc_dsql_allocate_statement(d->status, &d->db, &d->stmt);
    d->check();
    QStringList order;
    const QByteArray text = positional(sql, &order).toUtf8();
    ffDescribe(d->outDa, d->out, 40);
    isc_dsql_prepare(d->status, d->tr, &d->stmt, 0, text.constData(), SQL_DIALECT_V6, d->out);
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
    if (!d->bind(order, binds)) {
        throughQt();
        return;
    }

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
    isc_dsql_execute(d->status, d->tr, &d->stmt, SQL_DIALECT_V6, d->in->sqld > 0 ? d->in : nullptr);
    d->check();
}

TRows::~TRows() = default;

bool TRows::direct() const { return !d->q; }

bool TRows::directNow()
{
    isc_db_handle db = 0;
    return !WriteGuard::open() && attachmentOf(&db);
}

TSnapshot::TSnapshot()
{
    if (!g_scope) {
        m_scope = new TScope;
        g_scope = static_cast<TScope *>(m_scope);
    }
}

TSnapshot::~TSnapshot()
{
    if (m_scope) {
        delete static_cast<TScope *>(m_scope);
        g_scope = nullptr;
    }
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

QString engineText(const intptr_t *status)
{
    QStringList parts;
    char buf[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buf, sizeof buf, &p) > 0)
        parts << QString::fromUtf8(buf);
    return parts.join(QLatin1Char(' '));
}

} // namespace FbFetch
