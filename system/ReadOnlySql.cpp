#include "system/ReadOnlySql.h"

#include "core/Application.h"
#include "core/Db.h"
#include "core/db/FbFetch.h"
#include "system/ConsoleAccount.h"

#include <QDate>
#include <QMultiHash>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QDateTime>
#include <QSqlField>
#include <QTime>
#include <QElapsedTimer>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <ibase.h>
#include <memory>
#include <mutex>
#include <pthread.h>

namespace ReadOnlySql {

namespace {

QString roErrorText(const ISC_STATUS *status) { return FbFetch::engineText(status); }

bool roFailed(const ISC_STATUS *status) { return status[0] == 1 && status[1] != 0; }

// The handles of one run, closed in reverse order whatever happens.
struct TRoHandles {
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    ~TRoHandles()
    {
        ISC_STATUS_ARRAY s;
        if (stmt)
            isc_dsql_free_statement(s, &stmt, DSQL_drop);
        // Nothing was written: the transaction is simply ended.
        if (tr)
            isc_rollback_transaction(s, &tr);
        if (db)
            isc_detach_database(s, &db);
    }
    void check()
    {
        if (roFailed(status))
            throw TDbError(roErrorText(status));
    }
};

void roAddDpb(std::string &dpb, char tag, const QByteArray &value)
{
    dpb += tag;
    dpb += char(std::min<qsizetype>(value.size(), 255));
    dpb.append(value.constData(), size_t(std::min<qsizetype>(value.size(), 255)));
}

// host[/port]:database as the Qt driver builds it; a file alone opens the embedded engine.
QByteArray roTarget(const QSqlDatabase &c)
{
    QString t = c.databaseName();
    if (!c.hostName().isEmpty())
        t = c.hostName() + (c.port() > 0 ? QStringLiteral("/%1").arg(c.port()) : QString()) + QLatin1Char(':') + t;
    return t.toUtf8();
}

struct TRoColumn {
    std::unique_ptr<char[]> data;
    short ind = 0;
};

// A blob is read up to maxBytes; a text cut there ends with the cut mark (bytes are cut as
// they are), so a cell never holds a whole blob of any size.
QVariant roBlob(TRoHandles &h, ISC_QUAD id, short subType, int maxBytes)
{
    isc_blob_handle blob = 0;
    ISC_STATUS_ARRAY s;
    if (isc_open_blob2(s, &h.db, &h.tr, &blob, &id, 0, nullptr)) {
        if (roFailed(s))
            throw TDbError(roErrorText(s));
    }
    QByteArray bytes;
    char seg[8192];
    unsigned short got = 0;
    bool cut = false;
    for (;;) {
        const qsizetype room = qsizetype(maxBytes) - bytes.size();
        if (room <= 0) {
            // One byte more tells a blob of exactly the bound from a longer one.
            char one;
            const ISC_STATUS rc = isc_get_segment(s, &blob, &got, 1, &one);
            cut = (rc == 0 || rc == isc_segment) && got > 0;
            if (!cut && rc != isc_segstr_eof)
                break;
            s[1] = 0;
            break;
        }
        const ISC_STATUS rc = isc_get_segment(s, &blob, &got, (unsigned short)std::min<qsizetype>(room, sizeof seg), seg);
        if (rc != 0 && rc != isc_segment)
            break;
        bytes.append(seg, got);
    }
    ISC_STATUS_ARRAY c;
    isc_close_blob(c, &blob);
    if (s[1] != 0 && s[1] != isc_segstr_eof && s[1] != isc_segment)
        throw TDbError(roErrorText(s));
    if (subType != 1)
        return QVariant(bytes);
    if (!cut)
        return QVariant(QString::fromUtf8(bytes));
    // Not inside a character: the cut falls before the lead byte of the last one begun.
    qsizetype n = bytes.size();
    while (n > 0 && (uchar(bytes.at(n - 1)) & 0xC0) == 0x80)
        --n;
    if (n > 0 && uchar(bytes.at(n - 1)) >= 0xC0)
        --n;
    return QVariant(QString::fromUtf8(bytes.constData(), n) + cutMark());
}

QVariant roScaled(qint64 v, short scale)
{
    if (scale >= 0)
        return QVariant(qlonglong(v));
    double d = double(v);
    for (short i = 0; i < -scale; ++i)
        d /= 10.0;
    return QVariant(d);
}

// The buffers of the client library need not be aligned for the type they hold.
template <class T>
T roRead(const char *d)
{
    T x;
    std::memcpy(&x, d, sizeof x);
    return x;
}

QVariant roValue(TRoHandles &h, const XSQLVAR &v, int maxBlobBytes)
{
    if ((v.sqltype & 1) && *v.sqlind == -1)
        return QVariant();
    const char *d = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_TEXT: {
        // CHAR columns come padded to their byte width (cut here: a pattern built per value
        // made a result of 100,000 rows take seconds).
        qsizetype n = v.sqllen;
        while (n > 0 && d[n - 1] == ' ')
            --n;
        return QString::fromUtf8(d, n);
    }
    case SQL_VARYING: {
        short len;
        std::memcpy(&len, d, sizeof len);
        return QString::fromUtf8(d + 2, len);
    }
    case SQL_SHORT:
        return roScaled(roRead<short>(d), v.sqlscale);
    case SQL_LONG:
        return roScaled(roRead<ISC_LONG>(d), v.sqlscale);
    case SQL_INT64:
        return roScaled(roRead<ISC_INT64>(d), v.sqlscale);
    case SQL_FLOAT:
        return double(roRead<float>(d));
    case SQL_DOUBLE:
        return roRead<double>(d);
    case SQL_TYPE_DATE: {
        struct tm t = {};
        isc_decode_sql_date(reinterpret_cast<const ISC_DATE *>(d), &t);
        return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    }
    case SQL_TYPE_TIME: {
        struct tm t = {};
        isc_decode_sql_time(reinterpret_cast<const ISC_TIME *>(d), &t);
        return QTime(t.tm_hour, t.tm_min, t.tm_sec);
    }
    case SQL_TIMESTAMP: {
        struct tm t = {};
        isc_decode_timestamp(reinterpret_cast<const ISC_TIMESTAMP *>(d), &t);
        return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec));
    }
    case SQL_BOOLEAN:
        return bool(*d);
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, d, sizeof id);
        return roBlob(h, id, v.sqlsubtype, maxBlobBytes);
    }
    default:
        return QVariant();
    }
}

// The memory a value kept takes beyond its QVariant, about: texts are held in UTF-16.
qint64 roBytes(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return 32 + 2 * qint64(v.toString().size());
    case QMetaType::QByteArray:
        return 32 + qint64(v.toByteArray().size());
    default:
        return 0;
    }
}

QMetaType roType(const XSQLVAR &v)
{
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG:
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
    default:
        return QMetaType(QMetaType::QString);
    }
}

// The detailed plan of the prepared statement, or empty when the server gives none (a
// statement built while it runs has none to give) or more than one info call holds.
QString roExplainedPlan(TRoHandles &h, bool *known)
{
    *known = false;
    const char item = char(isc_info_sql_explain_plan);
    constexpr short kSize = 32767;
    std::unique_ptr<char[]> buf(new char[size_t(kSize)]());
    isc_dsql_sql_info(h.status, &h.stmt, 1, &item, kSize, buf.get());
    h.check();
    if (buf[0] != char(isc_info_sql_explain_plan))
        return QString();
    const int len = int(isc_vax_integer(buf.get() + 1, 2));
    if (len <= 0 || len > kSize - 3)
        return QString();
    *known = true;
    return QString::fromUtf8(buf.get() + 3, len);
}

} // namespace

const QString &cutMark()
{
    static const QString m = QStringLiteral(" …(이하 생략)");
    return m;
}

const QString &msgProcedure()
{
    static const QString m = QStringLiteral("Procedure를 사용하는 SQL은 조회 할 수 없습니다.!!");
    return m;
}

const QString &msgBlob()
{
    static const QString m = QStringLiteral("Blob을 만들 수 있는 SQL[LIST, 기본 자료형이 아닌 CAST, Blob을 받는 함수나 연산]은 조회 할 수 없습니다.!!");
    return m;
}

const QString &msgNoAccount()
{
    static const QString m = QStringLiteral("SQL조회용 DB 계정이 설정되어 있지 않습니다.(tovanel-setup --console-account)");
    return m;
}

const QString &msgNotAQuery()
{
    static const QString m = QStringLiteral("조회문(SELECT)만 실행 할 수 있습니다.");
    return m;
}

const QString &msgSequence()
{
    static const QString m = QStringLiteral("Sequence[GEN_ID, NEXT VALUE FOR]를 사용하는 SQL은 조회 할 수 없습니다.!!");
    return m;
}

const QString &msgFunction()
{
    static const QString m = QStringLiteral("Function을 사용하는 SQL은 조회 할 수 없습니다.!!");
    return m;
}

const QString &msgTooLong()
{
    static const QString m = QStringLiteral("SQL문이 너무 깁니다.(64KB 이내)");
    return m;
}

const QString &msgTooDeep()
{
    static const QString m = QStringLiteral("SQL문의 괄호나 연산이 너무 깊게 겹쳐 있습니다.");
    return m;
}

QString msgCut(int n)
{
    return QStringLiteral("조회 결과가 많아 앞의 %L1건만 보여 줍니다.").arg(n);
}

namespace {
const QString &roStillRunning()
{
    static const QString m = QStringLiteral("\r\rDB가 아직 SQL을 실행하고 있어, 끝낼 때까지 SQL조회는 사용 중입니다.");
    return m;
}
} // namespace

QString msgTimedOut(int seconds, bool engineRunning)
{
    return engineRunning ? QStringLiteral("SQL 실행 시간이 %1초를 넘어 중지를 요청했습니다.").arg(seconds) + roStillRunning()
                         : QStringLiteral("SQL 실행 시간이 %1초를 넘어 중지했습니다.").arg(seconds);
}

QString msgCancelled(bool engineRunning)
{
    return engineRunning ? QStringLiteral("SQL 실행 취소를 요청했습니다.") + roStillRunning() : QStringLiteral("SQL 실행을 취소했습니다.");
}

const QString &msgBusy()
{
    static const QString m = QStringLiteral("앞의 SQL을 DB가 아직 실행하고 있습니다. 끝난 뒤에 다시 실행 하세요.");
    return m;
}

const QString &msgLoginTable()
{
    static const QString m = QStringLiteral("[Bimil] 은 PassWord 관련 Table 이므로 조회 할 수 없습니다.!!");
    return m;
}

QString firstWord(const QString &sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && sql.at(i).isSpace())
            ++i;
        if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return QString();
            i = end + 2;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i + 2);
            if (end < 0)
                return QString();
            i = end + 1;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_') || sql.at(j) == QLatin1Char('$')))
        ++j;
    return sql.mid(i, j - i).toUpper();
}

namespace {

// Every dependency the server keeps, by the object depended on; a view also names its tables
// in RDB$VIEW_RELATIONS. Catalogue names only: nothing here is typed.
QMultiHash<QString, std::pair<QString, int>> roDependents()
{
    QMultiHash<QString, std::pair<QString, int>> dependents;
    QSqlQuery q = Db::exec(QStringLiteral(
        "SELECT TRIM(d.RDB$DEPENDED_ON_NAME), TRIM(d.RDB$DEPENDENT_NAME), d.RDB$DEPENDENT_TYPE FROM RDB$DEPENDENCIES d "
        "UNION ALL SELECT TRIM(v.RDB$RELATION_NAME), TRIM(v.RDB$VIEW_NAME), 1 FROM RDB$VIEW_RELATIONS v "
        // A computed column depends under its own field name; its table reads what it reads.
        "UNION ALL SELECT TRIM(f.RDB$FIELD_SOURCE), TRIM(f.RDB$RELATION_NAME), 0 FROM RDB$RELATION_FIELDS f "
        "JOIN RDB$FIELDS g ON g.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE WHERE g.RDB$COMPUTED_BLR IS NOT NULL"));
    while (Db::next(q))
        dependents.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toInt()});
    return dependents;
}

// The objects that depend on any of seeds, directly or through others; hidden is set when one
// of them is a function (15) or package (18, 19), which run inside a statement without a
// trace in its plan.
QSet<QString> roDependentsOf(const QMultiHash<QString, std::pair<QString, int>> &dependents, QStringList todo,
                             bool *hidden = nullptr, QSet<QString> *named = nullptr)
{
    QSet<QString> names;
    while (!todo.isEmpty()) {
        const QString name = todo.takeLast();
        for (auto it = dependents.constFind(name); it != dependents.cend() && it.key() == name; ++it) {
            const auto &[dependent, type] = it.value();
            if (hidden && (type == 15 || type == 18 || type == 19))
                *hidden = true;
            // A trigger (2) is never named in a query: the stamp triggers of the look-up
            // tables use the sequences, and their tables stay readable.
            if (named && type != 2)
                named->insert(dependent);
            if (!names.contains(dependent)) {
                names.insert(dependent);
                todo << dependent;
            }
        }
    }
    return names;
}

bool roDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool roWordChar(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

TLoginTableReaders loginTableReaders()
{
    TLoginTableReaders r;
    r.names = roDependentsOf(roDependents(), {QStringLiteral("BIMIL")}, &r.hiddenFromPlans);
    r.names.insert(QStringLiteral("BIMIL"));
    return r;
}

TCallables callables()
{
    TCallables c;
    QStringList seeds;
    // Sequences (14), functions (15) and packages (18, 19) that something depends on.
    for (QSqlQuery q = Db::exec(QStringLiteral("SELECT DISTINCT TRIM(RDB$DEPENDED_ON_NAME) FROM RDB$DEPENDENCIES "
                                               "WHERE RDB$DEPENDED_ON_TYPE IN (14, 15, 18, 19)"));
         Db::next(q);)
        seeds << q.value(0).toString();
    for (QSqlQuery q = Db::exec(QStringLiteral("SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS WHERE RDB$PACKAGE_NAME IS NULL"));
         Db::next(q);)
        c.functions.insert(q.value(0).toString().toUpper());
    for (QSqlQuery q = Db::exec(QStringLiteral("SELECT TRIM(RDB$PACKAGE_NAME) FROM RDB$PACKAGES")); Db::next(q);)
        c.packages.insert(q.value(0).toString().toUpper());
    for (QSqlQuery q = Db::exec(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE RDB$PACKAGE_NAME IS NULL"));
         Db::next(q);)
        c.procedures.insert(q.value(0).toString().toUpper());
    QSet<QString> named;
    if (!seeds.isEmpty())
        roDependentsOf(roDependents(), seeds, nullptr, &named);
    for (const QString &name : std::as_const(named))
        c.relations.insert(name.toUpper());
    for (QSqlQuery q = Db::exec(QStringLiteral("SELECT DISTINCT TRIM(f.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS f "
                                               "JOIN RDB$FIELDS g ON g.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE WHERE g.RDB$FIELD_TYPE = 261"));
         Db::next(q);)
        c.blobColumns.insert(q.value(0).toString().toUpper());
    return c;
}

std::vector<TToken> tokens(const QString &sql, bool *closed)
{
    std::vector<TToken> out;
    bool ended = true;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // The end of a string or quoted name opened at i by quote, with doubled quotes inside.
    auto quotedEnd = [&](qsizetype from, QChar quote) -> qsizetype {
        for (qsizetype j = from; j < n; ++j) {
            if (sql.at(j) != quote)
                continue;
            if (j + 1 < n && sql.at(j + 1) == quote) {
                ++j;
                continue;
            }
            return j;
        }
        return -1;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype e = sql.indexOf(QLatin1Char('\n'), i + 2);
            i = e < 0 ? n : e + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype e = sql.indexOf(QLatin1String("*/"), i + 2);
            if (e < 0) {
                ended = false;
                break;
            }
            i = e + 2;
        } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && i + 2 < n && sql.at(i + 1) == QLatin1Char('\'')) {
            // q'<x>...<x>' with x's partner for brackets: quotes inside need no doubling.
            const QChar open = sql.at(i + 2);
            const QChar shut = open == QLatin1Char('(')   ? QLatin1Char(')')
                               : open == QLatin1Char('[') ? QLatin1Char(']')
                               : open == QLatin1Char('{') ? QLatin1Char('}')
                               : open == QLatin1Char('<') ? QLatin1Char('>')
                                                          : open;
            qsizetype e = i + 3;
            while (e + 1 < n && !(sql.at(e) == shut && sql.at(e + 1) == QLatin1Char('\'')))
                ++e;
            if (e + 1 >= n) {
                ended = false;
                break;
            }
            i = e + 2;
        } else if (c == QLatin1Char('\'')) {
            const qsizetype e = quotedEnd(i + 1, c);
            if (e < 0) {
                ended = false;
                break;
            }
            i = e + 1;
        } else if (c == QLatin1Char('"')) {
            const qsizetype e = quotedEnd(i + 1, c);
            if (e < 0) {
                ended = false;
                break;
            }
            out.push_back({TToken::Quoted, sql.mid(i + 1, e - i - 1).replace(QLatin1String("\"\""), QLatin1String("\""))});
            i = e + 1;
        } else if (roDigit(c) || (c == QLatin1Char('.') && i + 1 < n && roDigit(sql.at(i + 1)))) {
            // A number ends where the server's does: digits, a point, digits, an exponent, or
            // 0x and hex digits. A name glued to it ("1GEN_ID") is a token of its own.
            qsizetype e = i;
            if (c == QLatin1Char('0') && i + 2 < n && (sql.at(i + 1) == QLatin1Char('x') || sql.at(i + 1) == QLatin1Char('X')) &&
                isxdigit(sql.at(i + 2).toLatin1())) {
                e = i + 2;
                while (e < n && sql.at(e).toLatin1() && isxdigit(sql.at(e).toLatin1()))
                    ++e;
            } else {
                while (e < n && roDigit(sql.at(e)))
                    ++e;
                if (e < n && sql.at(e) == QLatin1Char('.')) {
                    ++e;
                    while (e < n && roDigit(sql.at(e)))
                        ++e;
                }
                if (e < n && (sql.at(e) == QLatin1Char('e') || sql.at(e) == QLatin1Char('E'))) {
                    qsizetype x = e + 1;
                    if (x < n && (sql.at(x) == QLatin1Char('+') || sql.at(x) == QLatin1Char('-')))
                        ++x;
                    if (x < n && roDigit(sql.at(x))) {
                        while (x < n && roDigit(sql.at(x)))
                            ++x;
                        e = x;
                    }
                }
            }
            out.push_back({TToken::Number, sql.mid(i, e - i)});
            i = e;
        } else if (roWordChar(c)) {
            qsizetype e = i + 1;
            while (e < n && roWordChar(sql.at(e)))
                ++e;
            out.push_back({TToken::Word, sql.mid(i, e - i).toUpper()});
            i = e;
        } else {
            static const QStringList pairs = {QStringLiteral("||"), QStringLiteral("<="), QStringLiteral(">="),
                                              QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("^="),
                                              QStringLiteral("~="), QStringLiteral("!<"), QStringLiteral("^<"),
                                              QStringLiteral("~<"), QStringLiteral("!>"), QStringLiteral("^>"),
                                              QStringLiteral("~>")};
            const QString two = sql.mid(i, 2);
            const bool pair = pairs.contains(two);
            out.push_back({TToken::Symbol, pair ? two : QString(c)});
            i += pair ? 2 : 1;
        }
    }
    if (closed)
        *closed = ended;
    return out;
}

TShape shape(const std::vector<TToken> &list)
{
    static const QSet<QString> operators = {
        QStringLiteral("+"),  QStringLiteral("-"),  QStringLiteral("*"),  QStringLiteral("/"),  QStringLiteral("||"),
        QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="),
        QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("^="), QStringLiteral("~="), QStringLiteral("!<"),
        QStringLiteral("^<"), QStringLiteral("~<"), QStringLiteral("!>"), QStringLiteral("^>"), QStringLiteral("~>")};
    static const QSet<QString> words = {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
                                        QStringLiteral("CASE")};
    TShape out;
    // The nesting reached inside each open parenthesis: a group's operators deepen the
    // tree below it, but not that of the groups beside it.
    std::vector<int> open;
    int depth = 0;
    for (const TToken &t : list) {
        if (t.kind == TToken::Symbol && t.text == QLatin1String("(")) {
            open.push_back(depth);
            ++depth;
            out.parentheses = std::max(out.parentheses, int(open.size()));
        } else if (t.kind == TToken::Symbol && t.text == QLatin1String(")")) {
            if (!open.empty()) {
                depth = open.back();
                open.pop_back();
            }
        } else if ((t.kind == TToken::Symbol && operators.contains(t.text)) || (t.kind == TToken::Word && words.contains(t.text))) {
            ++depth;
        }
        out.nesting = std::max(out.nesting, depth);
    }
    return out;
}

QString textRefusal(const QString &sql)
{
    if (sql.size() > kMaxTextBytes || sql.toUtf8().size() > kMaxTextBytes)
        return msgTooLong();
    bool closed = true;
    const TShape s = shape(tokens(sql, &closed));
    if (!closed)
        return msgNotAQuery();
    if (s.parentheses > kMaxParentheses || s.nesting > kMaxNesting)
        return msgTooDeep();
    return QString();
}

QString callRefusal(const QString &sql, const TCallables &c)
{
    bool closed = true;
    const std::vector<TToken> list = tokens(sql, &closed);
    if (!closed)
        return msgNotAQuery();
    for (size_t i = 0; i < list.size(); ++i) {
        const TToken &t = list[i];
        if (t.kind != TToken::Word && t.kind != TToken::Quoted)
            continue;
        // Quoted names are compared as unquoted ones too: a near miss is refused, not run.
        const QString name = t.text.toUpper();
        const TToken *next = i + 1 < list.size() ? &list[i + 1] : nullptr;
        const bool symbolNext = next && next->kind == TToken::Symbol;
        if (name == QLatin1String("GEN_ID") ||
            (t.kind == TToken::Word && name == QLatin1String("NEXT") && next && next->kind == TToken::Word &&
             next->text == QLatin1String("VALUE")))
            return msgSequence();
        if (symbolNext && next->text == QLatin1String("(") && c.functions.contains(name))
            return msgFunction();
        if (symbolNext && next->text == QLatin1String(".") && c.packages.contains(name))
            return msgFunction();
        if (c.relations.contains(name))
            return msgFunction();
        if (c.procedures.contains(name))
            return msgProcedure();
    }
    return QString();
}

QString readerRefusal(const QString &sql, const TLoginTableReaders &readers)
{
    bool closed = true;
    for (const TToken &t : tokens(sql, &closed))
        // A quoted name is the server's as written: "bimil" is a table of its own.
        if ((t.kind == TToken::Word || t.kind == TToken::Quoted) && readers.names.contains(t.text))
            return msgLoginTable();
    return closed ? QString() : msgNotAQuery();
}

namespace {

bool roIsName(const TToken &t) { return t.kind == TToken::Word || t.kind == TToken::Quoted; }
bool roIs(const TToken &t, const char *symbol) { return t.kind == TToken::Symbol && t.text == QLatin1String(symbol); }
bool roIsWord(const TToken &t, const char *word) { return t.kind == TToken::Word && t.text == QLatin1String(word); }

// The words after which a name is a value the statement uses, never an alias it gives.
const QSet<QString> &roValueWords()
{
    static const QSet<QString> w = {
        QStringLiteral("SELECT"),  QStringLiteral("DISTINCT"), QStringLiteral("ALL"),     QStringLiteral("WHERE"),
        QStringLiteral("AND"),     QStringLiteral("OR"),       QStringLiteral("NOT"),     QStringLiteral("ON"),
        QStringLiteral("HAVING"),  QStringLiteral("BY"),       QStringLiteral("WHEN"),    QStringLiteral("THEN"),
        QStringLiteral("ELSE"),    QStringLiteral("CASE"),     QStringLiteral("BETWEEN"), QStringLiteral("LIKE"),
        QStringLiteral("IN"),      QStringLiteral("IS"),       QStringLiteral("SIMILAR"), QStringLiteral("CONTAINING"),
        QStringLiteral("STARTING"), QStringLiteral("WITH"),    QStringLiteral("ESCAPE"),  QStringLiteral("ANY"),
        QStringLiteral("SOME"),    QStringLiteral("EXISTS"),   QStringLiteral("SINGULAR"), QStringLiteral("FROM"),
        QStringLiteral("JOIN"),    QStringLiteral("FIRST"),    QStringLiteral("SKIP"),    QStringLiteral("ROWS"),
        QStringLiteral("TO"),      QStringLiteral("UNION"),    QStringLiteral("AS"),      QStringLiteral("FOR"),
        QStringLiteral("USING"),   QStringLiteral("RECURSIVE"), QStringLiteral("LEADING"), QStringLiteral("TRAILING"),
        QStringLiteral("BOTH"),    QStringLiteral("PLACING"),  QStringLiteral("DAY"),     QStringLiteral("MONTH"),
        QStringLiteral("YEAR"),    QStringLiteral("HOUR"),     QStringLiteral("MINUTE"),  QStringLiteral("SECOND"),
        QStringLiteral("WEEKDAY"), QStringLiteral("YEARDAY"),  QStringLiteral("MILLISECOND"), QStringLiteral("WEEK")};
    return w;
}

// The words that end an alias: the next clause of a statement.
const QSet<QString> &roClauseWords()
{
    static const QSet<QString> w = {QStringLiteral("FROM"),  QStringLiteral("WHERE"), QStringLiteral("JOIN"),
                                    QStringLiteral("ON"),    QStringLiteral("GROUP"), QStringLiteral("ORDER"),
                                    QStringLiteral("HAVING"), QStringLiteral("UNION"), QStringLiteral("LEFT"),
                                    QStringLiteral("RIGHT"), QStringLiteral("INNER"), QStringLiteral("FULL"),
                                    QStringLiteral("CROSS"), QStringLiteral("NATURAL"), QStringLiteral("PLAN"),
                                    QStringLiteral("ROWS"),  QStringLiteral("FOR"),   QStringLiteral("OUTER"),
                                    QStringLiteral("WINDOW")};
    return w;
}

// The built-in types a cast may name, and the words that may follow them: no blob, no
// domain (a domain of the engine's or of the company's may be a blob of any size).
const QSet<QString> &roCastTypes()
{
    static const QSet<QString> w = {QStringLiteral("SMALLINT"), QStringLiteral("INTEGER"), QStringLiteral("INT"),
                                    QStringLiteral("BIGINT"),   QStringLiteral("FLOAT"),   QStringLiteral("DOUBLE"),
                                    QStringLiteral("REAL"),     QStringLiteral("DATE"),    QStringLiteral("TIME"),
                                    QStringLiteral("TIMESTAMP"), QStringLiteral("CHAR"),   QStringLiteral("CHARACTER"),
                                    QStringLiteral("VARCHAR"),  QStringLiteral("NCHAR"),   QStringLiteral("NATIONAL"),
                                    QStringLiteral("DECIMAL"),  QStringLiteral("NUMERIC"), QStringLiteral("BOOLEAN")};
    return w;
}

// Where each token stands: its parenthesis partner, the innermost open parenthesis around it
// and the clause it belongs to at its own level.
enum class TRoClause { None, List, From, Other };
struct TRoShape {
    std::vector<int> partner, enclosing;
    std::vector<TRoClause> clause;
};

TRoShape roShapeOf(const std::vector<TToken> &l)
{
    TRoShape s;
    const int n = int(l.size());
    s.partner.assign(size_t(n), -1);
    s.enclosing.assign(size_t(n), -1);
    s.clause.assign(size_t(n), TRoClause::None);
    std::vector<int> open;
    std::vector<TRoClause> state{TRoClause::None};
    for (int i = 0; i < n; ++i) {
        const TToken &t = l[size_t(i)];
        s.enclosing[size_t(i)] = open.empty() ? -1 : open.back();
        s.clause[size_t(i)] = state.back();
        if (roIs(t, "(")) {
            open.push_back(i);
            state.push_back(TRoClause::None);
        } else if (roIs(t, ")")) {
            if (!open.empty()) {
                s.partner[size_t(open.back())] = i;
                s.partner[size_t(i)] = open.back();
                s.enclosing[size_t(i)] = open.size() > 1 ? open[open.size() - 2] : -1;
                open.pop_back();
                state.pop_back();
            }
        } else if (t.kind == TToken::Word) {
            if (t.text == QLatin1String("SELECT"))
                state.back() = TRoClause::List;
            else if (t.text == QLatin1String("FROM") || t.text == QLatin1String("JOIN"))
                state.back() = state.back() == TRoClause::List || t.text == QLatin1String("JOIN") ? TRoClause::From : TRoClause::Other;
            else if (roClauseWords().contains(t.text) || t.text == QLatin1String("UNION"))
                state.back() = t.text == QLatin1String("UNION") ? TRoClause::None : TRoClause::Other;
        }
    }
    return s;
}

// The blob rule lists what it lets through. A statement makes no blob when every cast names a
// built-in type that is not one, LIST is not called, and every value read from a blob column
// (or from a name that may carry one: an alias of such a value, a column list of a derived
// table or WITH) is shown as it stands: a whole item of a select list, or tested for null.
// Anything else, a function or operator taking it, is refused: the engine builds a new blob
// in the company file for it, and no cancel stops that.
class TRoBlobRule
{
public:
    TRoBlobRule(const std::vector<TToken> &l, const QSet<QString> &blobColumns) : l(l), s(roShapeOf(l)), blobs(blobColumns) {}

    bool allowed()
    {
        if (!castsAndListsAllowed())
            return false;
        const bool reads = readsBlob();
        markColumnLists(reads);
        if (!reads)
            return true;
        // An alias of a blob value carries it on, also to uses written before it.
        for (bool grew = true; grew;) {
            grew = false;
            for (int i = 0; i < n(); ++i)
                if (isUse(i) && stands(itemStart(i), i))
                    grew |= carryAlias(i);
            for (int o = 0; o < n(); ++o)
                if (isSubquery(o) && yieldsBlob(o) && stands(o, s.partner[size_t(o)]))
                    grew |= carryAlias(s.partner[size_t(o)]);
        }
        for (int i = 0; i < n(); ++i)
            if (isUse(i) && !nullTest(i) && !valueShown(itemStart(i), i))
                return false;
        return true;
    }

private:
    int n() const { return int(l.size()); }
    const TToken *at(int i) const { return i >= 0 && i < n() ? &l[size_t(i)] : nullptr; }
    bool sym(int i, const char *x) const { return at(i) && roIs(*at(i), x); }
    bool word(int i, const char *x) const { return at(i) && roIsWord(*at(i), x); }
    bool name(int i) const { return at(i) && roIsName(*at(i)); }
    QString upper(int i) const { return at(i)->text.toUpper(); }

    bool castsAndListsAllowed() const
    {
        for (int i = 0; i < n(); ++i) {
            const TToken &t = l[size_t(i)];
            if (!roIsName(t))
                continue;
            const QString u = t.text.toUpper();
            if ((u == QLatin1String("LIST") && sym(i + 1, "(")) || (t.kind == TToken::Word && u == QLatin1String("BLOB")))
                return false;
            if (t.kind == TToken::Word && u == QLatin1String("CAST") && !castAllowed(i))
                return false;
        }
        return true;
    }

    // CAST ( value AS type ): the type is a built-in one, its length, precision, character
    // set and collation as written; anything else (a domain, quoted or not, TYPE OF) is not.
    bool castAllowed(int i) const
    {
        if (!sym(i + 1, "("))
            return false;
        const int close = s.partner[size_t(i + 1)];
        if (close < 0)
            return false;
        int as = -1;
        for (int j = i + 2; j < close; ++j)
            if (s.enclosing[size_t(j)] == i + 1 && word(j, "AS"))
                as = j;
        if (as < 0 || !(at(as + 1) && at(as + 1)->kind == TToken::Word && roCastTypes().contains(upper(as + 1))))
            return false;
        static const QSet<QString> follow = {QStringLiteral("PRECISION"), QStringLiteral("VARYING"), QStringLiteral("CHARACTER"),
                                             QStringLiteral("CHAR"), QStringLiteral("SET"), QStringLiteral("COLLATE")};
        for (int j = as + 2; j < close; ++j) {
            const TToken &t = l[size_t(j)];
            if (t.kind == TToken::Number || roIs(t, "(") || roIs(t, ")") || roIs(t, ","))
                continue;
            if (t.kind == TToken::Word && (follow.contains(t.text) || word(j - 1, "SET") || word(j - 1, "COLLATE")))
                continue;
            return false;
        }
        return true;
    }

    // A '*' that reads every column: a select item of its own or after a qualifier.
    bool star(int i) const
    {
        if (!sym(i, "*"))
            return false;
        return sym(i - 1, ".") || word(i - 1, "SELECT") || word(i - 1, "DISTINCT") || word(i - 1, "ALL") ||
               (sym(i - 1, ",") && s.clause[size_t(i - 1)] == TRoClause::List) ||
               (at(i - 1) && at(i - 1)->kind == TToken::Number && (word(i - 2, "FIRST") || word(i - 2, "SKIP")));
    }

    bool readsBlob() const
    {
        for (int i = 0; i < n(); ++i)
            if ((name(i) && blobs.contains(upper(i))) || star(i))
                return true;
        return false;
    }

    // The names of a derived table's or a WITH's column list: definitions, not uses; when
    // the statement reads a blob, any of them may carry it.
    void markColumnLists(bool reads)
    {
        for (int o = 0; o < n(); ++o) {
            if (!sym(o, "("))
                continue;
            const int c = s.partner[size_t(o)];
            if (c < 0 || c == o + 1)
                continue;
            bool onlyNames = true;
            for (int j = o + 1; j < c && onlyNames; ++j)
                onlyNames = name(j) || sym(j, ",");
            if (!onlyNames)
                continue;
            const bool withList = word(c + 1, "AS") && sym(c + 2, "(");
            const bool derivedList = name(o - 1) && (sym(o - 2, ")") || (word(o - 2, "AS") && sym(o - 3, ")")));
            if (!withList && !derivedList)
                continue;
            for (int j = o + 1; j < c; ++j)
                if (name(j)) {
                    definitions.insert(j);
                    if (reads)
                        blobs.insert(upper(j));
                }
        }
    }

    // A name given to what stands before it.
    bool aliasAt(int i) const
    {
        if (!name(i))
            return false;
        const bool after = word(i - 1, "AS") || sym(i - 1, ")") || (at(i - 1) && at(i - 1)->kind == TToken::Quoted) ||
                           (at(i - 1) && at(i - 1)->kind == TToken::Word && !roValueWords().contains(at(i - 1)->text));
        const bool ends = !at(i + 1) || sym(i + 1, ",") || sym(i + 1, ")") || sym(i + 1, "(") ||
                          (at(i + 1)->kind == TToken::Word && roClauseWords().contains(at(i + 1)->text));
        return after && (word(i - 1, "AS") || ends);
    }

    // A value read from a name that may carry a blob (not a qualifier, a call, an alias or a
    // column list's definition).
    bool isUse(int i) const
    {
        return name(i) && blobs.contains(upper(i)) && !sym(i + 1, ".") && !sym(i + 1, "(") && !definitions.contains(i) &&
               !aliasAt(i);
    }

    int itemStart(int i) const
    {
        int b = i;
        while (sym(b - 1, ".") && name(b - 2))
            b -= 2;
        return b;
    }

    // The token just past the alias of the item ending at e (e + 1 without one); -1 when
    // what follows is no alias.
    int pastAlias(int e) const
    {
        if (word(e + 1, "AS"))
            return name(e + 2) ? e + 3 : -1;
        if (name(e + 1) && !word(e + 1, "FROM") && aliasAt(e + 1))
            return e + 2;
        return e + 1;
    }

    // The tokens b..e are a whole item of a select list.
    bool stands(int b, int e) const
    {
        const bool opens = word(b - 1, "SELECT") || word(b - 1, "DISTINCT") || word(b - 1, "ALL") ||
                           (sym(b - 1, ",") && s.clause[size_t(b - 1)] == TRoClause::List) ||
                           (at(b - 1) && at(b - 1)->kind == TToken::Number && (word(b - 2, "FIRST") || word(b - 2, "SKIP")));
        const int after = pastAlias(e);
        return opens && after >= 0 && (word(after, "FROM") || (sym(after, ",") && s.clause[size_t(after)] == TRoClause::List));
    }

    // The alias given to the item ending at e becomes a name that carries a blob.
    bool carryAlias(int e)
    {
        const int after = pastAlias(e);
        if (after < 0 || after == e + 1 || blobs.contains(upper(after - 1)))
            return false;
        blobs.insert(upper(after - 1));
        return true;
    }

    bool nullTest(int i) const { return word(i + 1, "IS") && (word(i + 2, "NULL") || (word(i + 2, "NOT") && word(i + 3, "NULL"))); }

    bool isSubquery(int o) const { return sym(o, "(") && s.partner[size_t(o)] > o && word(o + 1, "SELECT"); }

    // The subquery opened at o has a blob among the items of its own select list.
    bool yieldsBlob(int o) const
    {
        for (int i = o + 1; i < s.partner[size_t(o)]; ++i)
            if (isUse(i) && s.enclosing[size_t(itemStart(i))] == o && stands(itemStart(i), i))
                return true;
        return false;
    }

    // The value b..e is shown as it stands: an item of the outermost select list, or of a
    // derived table's or WITH's (whose columns are checked where they are used), or of a
    // subquery that itself stands as such an item.
    bool valueShown(int b, int e) const
    {
        if (!stands(b, e))
            return false;
        const int o = s.enclosing[size_t(b)];
        if (o < 0)
            return true;
        if (!isSubquery(o))
            return false;
        if (word(o - 1, "FROM") || word(o - 1, "JOIN") || word(o - 1, "AS") ||
            (sym(o - 1, ",") && s.clause[size_t(o - 1)] == TRoClause::From))
            return true;
        return valueShown(o, s.partner[size_t(o)]);
    }

    const std::vector<TToken> &l;
    const TRoShape s;
    QSet<QString> blobs;
    QSet<int> definitions;
};

} // namespace

QString blobRefusal(const QString &sql, const TCallables &c)
{
    bool closed = true;
    const std::vector<TToken> list = tokens(sql, &closed);
    if (!closed)
        return msgNotAQuery();
    return TRoBlobRule(list, c.blobColumns).allowed() ? QString() : msgBlob();
}

QString refusal(const QString &sql, const TPrepared &p, const TLoginTableReaders &readers)
{
    const QString word = firstWord(sql);
    if (!p.plainSelect || (word != QLatin1String("SELECT") && word != QLatin1String("WITH")))
        return msgNotAQuery();
    if (readers.hiddenFromPlans)
        return msgLoginTable();
    if (!p.planKnown)
        return msgNotAQuery();
    if (!p.procedures.isEmpty())
        return msgProcedure();
    for (const QStringList *names : {&p.tables, &p.columnRelations})
        for (const QString &name : *names)
            if (readers.names.contains(name))
                return msgLoginTable();
    return QString();
}

namespace {

// What the calling thread and the statement's thread share.
struct TRoShared {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    isc_db_handle db = 0;           // while attached: what a cancel is sent to
    std::atomic<int> stop{0};       // 0 running, 1 the user cancelled, 2 the time bound passed
    std::exception_ptr error;
    TResult out;
};

// The stop asked for ends the statement between rows as well as inside the server.
class TRoStopped : public std::exception
{
};

// fb_cancel_raise stops the running call at the engine's next check; fb_cancel_abort also
// shuts the attachment (through a server it closes the connection, so a call waiting on it
// returns at once).
void roCancel(TRoShared &shared, unsigned short how = fb_cancel_raise)
{
    std::lock_guard<std::mutex> g(shared.lock);
    if (!shared.db)
        return;
    ISC_STATUS_ARRAY s;
    isc_db_handle db = shared.db;
    fb_cancel_operation(s, &db, how);
}

std::atomic<int> g_roLeft{0};
// The program is closing: every run stops as if cancelled.
std::atomic<bool> g_roStopAll{false};

// Starts body on a detached thread with a stack of the given size: a run given up on ends on
// its own, holding what it uses.
bool roStartDetached(std::function<void()> body, size_t stack)
{
    auto *f = new std::function<void()>(std::move(body));
    pthread_attr_t a;
    pthread_attr_init(&a);
    pthread_attr_setstacksize(&a, stack);
    pthread_attr_setdetachstate(&a, PTHREAD_CREATE_DETACHED);
    pthread_t t;
    const int rc = pthread_create(
        &t, &a,
        [](void *p) -> void * {
            std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()> *>(p));
            (*run)();
            return nullptr;
        },
        f);
    pthread_attr_destroy(&a);
    if (rc != 0)
        delete f;
    return rc == 0;
}

struct TRoJob {
    QString sql;
    QByteArray target;
    std::string dpb;
    TLoginTableReaders readers;
    TCallables callables;
    TLimits limits;
};

void roRun(TRoShared &shared, TRoHandles &h, const TRoJob &job)
{
    auto stopped = [&] {
        if (shared.stop.load())
            throw TRoStopped();
    };
    isc_attach_database(h.status, 0, job.target.constData(), &h.db, short(job.dpb.size()), job.dpb.data());
    h.check();
    {
        std::lock_guard<std::mutex> g(shared.lock);
        shared.db = h.db;
    }
    stopped();
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    isc_start_transaction(h.status, &h.tr, 1, &h.db, short(sizeof tpb), tpb);
    h.check();
    isc_dsql_allocate_statement(h.status, &h.db, &h.stmt);
    h.check();

    std::unique_ptr<char[]> daBuf(new char[XSQLDA_LENGTH(1)]());
    auto *da = reinterpret_cast<XSQLDA *>(daBuf.get());
    da->version = SQLDA_VERSION1;
    da->sqln = 1;
    const QByteArray text = job.sql.toUtf8();
    isc_dsql_prepare(h.status, &h.tr, &h.stmt, 0, text.constData(), SQL_DIALECT_V6, da);
    h.check();
    stopped();
    char item = isc_info_sql_stmt_type;
    char info[16] = {};
    isc_dsql_sql_info(h.status, &h.stmt, 1, &item, sizeof info, info);
    h.check();
    const short infoLen = short(isc_vax_integer(info + 1, 2));
    const int type = int(isc_vax_integer(info + 3, infoLen));
    TPrepared prepared;
    prepared.plainSelect = info[0] == isc_info_sql_stmt_type && type == isc_info_sql_stmt_select;
    if (!prepared.plainSelect && job.limits.ourChecks)
        throw TRefused(msgNotAQuery());
    if (da->sqld > da->sqln) {
        const short n = da->sqld;
        daBuf.reset(new char[XSQLDA_LENGTH(n)]());
        da = reinterpret_cast<XSQLDA *>(daBuf.get());
        da->version = SQLDA_VERSION1;
        da->sqln = n;
        isc_dsql_describe(h.status, &h.stmt, SQL_DIALECT_V6, da);
        h.check();
    }
    const QString plan = roExplainedPlan(h, &prepared.planKnown);
    // One plan line per table or procedure read ("    -> Table "NAME" as "ALIAS" Full Scan"),
    // read at the start of each line and only up to its first quote, so that no alias text
    // can reach over another line.
    static const QRegularExpression object(QStringLiteral("^[ ]*-> (Table|Procedure) \"([^\"\\n]*)\""),
                                           QRegularExpression::MultilineOption);
    for (auto m = object.globalMatch(plan); m.hasNext();) {
        const QRegularExpressionMatch one = m.next();
        (one.captured(1) == QLatin1String("Table") ? prepared.tables : prepared.procedures) << one.captured(2);
    }
    for (int i = 0; i < da->sqld; ++i)
        prepared.columnRelations << QString::fromUtf8(da->sqlvar[i].relname, da->sqlvar[i].relname_length);
    if (job.limits.ourChecks) {
        if (const QString refused = refusal(job.sql, prepared, job.readers); !refused.isEmpty())
            throw TRefused(refused);
        // A blob result column the statement makes rather than reads from a relation.
        for (int i = 0; i < da->sqld; ++i)
            if ((da->sqlvar[i].sqltype & ~1) == SQL_BLOB && da->sqlvar[i].relname_length == 0)
                throw TRefused(msgBlob());
    }
    TResult &out = shared.out;
    std::vector<TRoColumn> cols(size_t(da->sqld));
    for (int i = 0; i < da->sqld; ++i) {
        XSQLVAR &v = da->sqlvar[i];
        const int extra = (v.sqltype & ~1) == SQL_VARYING ? 2 : 0;
        cols[size_t(i)].data.reset(new char[size_t(v.sqllen + extra + 8)]());
        v.sqldata = cols[size_t(i)].data.get();
        v.sqlind = &cols[size_t(i)].ind;
        QString name = QString::fromUtf8(v.aliasname, v.aliasname_length);
        if (name.isEmpty())
            name = QString::fromUtf8(v.sqlname, v.sqlname_length);
        out.fields.append(QSqlField(name, roType(v)));
    }
    if (!prepared.plainSelect) {
        // Only with our checks off: a block's one row of output, for the engine to refuse.
        isc_dsql_execute2(h.status, &h.tr, &h.stmt, SQL_DIALECT_V6, nullptr, da->sqld > 0 ? da : nullptr);
        h.check();
        QList<QVariant> row;
        for (int i = 0; i < da->sqld; ++i)
            row << roValue(h, da->sqlvar[i], job.limits.maxBlobBytes);
        out.rows.push_back(std::move(row));
        return;
    }
    isc_dsql_execute(h.status, &h.tr, &h.stmt, SQL_DIALECT_V6, nullptr);
    h.check();
    const int maxRows = job.limits.maxRows;
    qint64 bytes = 0;
    for (;;) {
        stopped();
        const ISC_STATUS rc = isc_dsql_fetch(h.status, &h.stmt, SQL_DIALECT_V6, da);
        if (rc == 100)
            break;
        h.check();
        // The row past the bound only tells that there was more.
        if (maxRows >= 0 && int(out.rows.size()) >= maxRows) {
            out.cut = true;
            break;
        }
        QList<QVariant> row;
        row.reserve(da->sqld);
        qint64 rowBytes = 64 + 16 * qint64(da->sqld);
        for (int i = 0; i < da->sqld; ++i) {
            row << roValue(h, da->sqlvar[i], job.limits.maxBlobBytes);
            rowBytes += roBytes(row.constLast());
        }
        if (job.limits.maxBytes >= 0 && bytes + rowBytes > job.limits.maxBytes) {
            out.cut = true;
            break;
        }
        bytes += rowBytes;
        out.rows.push_back(std::move(row));
    }
}

} // namespace

int runsLeft() { return g_roLeft.load(); }

void stopAll() { g_roStopAll = true; }

TResult query(const QString &sql, const TLimits &limits, TCancel *cancel, const std::function<void()> &pump)
{
    // A statement the engine has not ended yet holds the console: its stop was only asked for.
    if (g_roLeft.load() > 0)
        throw TRefused(msgBusy());
    if (const QString refused = textRefusal(sql); !refused.isEmpty())
        throw TRefused(refused);
    // What needs the company connection is read here, on its own thread.
    const QSqlDatabase c = Db::conn();
    auto job = std::make_shared<TRoJob>();
    job->sql = sql;
    job->limits = limits;
    job->dpb.assign(1, char(isc_dpb_version1));
    // The console's own account, whose grants the engine applies embedded as on a server.
    roAddDpb(job->dpb, isc_dpb_user_name, ConsoleAccount::user().toUtf8());
    if (!c.hostName().isEmpty()) {
        const QString password = ConsoleAccount::password();
        if (password.isEmpty())
            throw TRefused(msgNoAccount());
        roAddDpb(job->dpb, isc_dpb_password, password.toUtf8());
    }
    roAddDpb(job->dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    job->target = roTarget(c);
    job->readers = loginTableReaders();
    job->callables = callables();
    // The words first, before anything reaches the engine: the account's grants refuse these
    // as the server prepares them, with the server's text; ours says what the console does
    // not run, and a blob never begins to be built.
    if (limits.ourChecks) {
        for (const QString &refused : {callRefusal(sql, job->callables), readerRefusal(sql, job->readers),
                                       blobRefusal(sql, job->callables)})
            if (!refused.isEmpty())
                throw TRefused(refused);
    }

    auto shared = std::make_shared<TRoShared>();
    ++g_roLeft;
    // The engine prepares by recursion; room beyond the default keeps a deep text inside the
    // bounds far from the stack's end.
    const bool started = roStartDetached(
        [shared, job] {
            try {
                TRoHandles h;
                try {
                    roRun(*shared, h, *job);
                } catch (...) {
                    shared->error = std::current_exception();
                }
                std::lock_guard<std::mutex> g(shared->lock);
                shared->db = 0;
                // h detaches after this: no cancel reaches a handle being closed.
            } catch (...) {
                if (!shared->error)
                    shared->error = std::current_exception();
            }
            --g_roLeft;
            std::lock_guard<std::mutex> g(shared->lock);
            shared->done = true;
            shared->ended.notify_all();
        },
        64u * 1024 * 1024);
    if (!started) {
        --g_roLeft;
        throw TDbError(QStringLiteral("SQL을 실행할 스레드를 만들 수 없습니다."));
    }
    QElapsedTimer clock;
    clock.start();
    qint64 lastCancel = -1, stopAt = -1;
    bool givenUp = false;
    for (;;) {
        {
            std::unique_lock<std::mutex> g(shared->lock);
            if (shared->ended.wait_for(g, std::chrono::milliseconds(20), [&] { return shared->done; }))
                break;
        }
        if (pump)
            pump();
        if (!shared->stop.load()) {
            if ((cancel && cancel->requested.load()) || g_roStopAll.load() || TApplication::closing())
                shared->stop = 1;
            else if (limits.timeoutMs > 0 && clock.elapsed() >= limits.timeoutMs)
                shared->stop = 2;
            if (shared->stop.load())
                stopAt = clock.elapsed();
        }
        if (!shared->stop.load())
            continue;
        // An engine busy in a step that sees no cancel (a blob function's) keeps its thread;
        // the window and the user do not wait for it.
        if (clock.elapsed() - stopAt >= std::max(0, limits.graceMs)) {
            roCancel(*shared, fb_cancel_abort);
            givenUp = true;
            break;
        }
        // Sent again now and then: a cancel that came between two calls finds the next one.
        if (lastCancel < 0 || clock.elapsed() - lastCancel >= 250) {
            lastCancel = clock.elapsed();
            roCancel(*shared);
        }
    }
    // Given up on, the run may still have ended meanwhile.
    bool running = false;
    if (givenUp) {
        std::lock_guard<std::mutex> g(shared->lock);
        running = !shared->done;
    }
    if (shared->stop.load() == 2)
        throw TTimedOut(msgTimedOut((limits.timeoutMs + 999) / 1000, running), running);
    if (shared->stop.load() == 1)
        throw TCancelled(msgCancelled(running), running);
    if (shared->error)
        std::rethrow_exception(shared->error);
    return std::move(shared->out);
}

} // namespace ReadOnlySql
