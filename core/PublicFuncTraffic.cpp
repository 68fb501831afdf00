/*
 * Looks up production codes and names, decides whether a job may still be changed, numbers new job
 * lines and fills the estimate workbook. The list functions return their lines joined by carriage
 * returns, ready for a pick list. The check functions return true to go on; otherwise they show
 * the reason themselves and return false, so a caller needs no message of its own. Excel_Down_TRGJ
 * works through PublicVar(): it reads the caller's open query there and leaves the filled workbook
 * and a success flag in the same place.
 */
#include "core/PublicFuncTraffic.h"

#include "core/Db.h"
#include "core/entry/TypedDate.h"
#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Running.h"
#include "core/excel/TemplateFiller.h"
#include "core/PublicFuncDate.h"
#include "core/Resource.h"
#include "core/Text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <stdexcept>

namespace {


// Returned in place of a name when a code is unknown, so callers of the name lookups must compare
// with this text and not test for empty.
const QString kNoCode = QStringLiteral("코드값 없음");

void refuse(const QString &message) { TfrmRs::Info(message); }

// The job's settlement and billing dates; empty for a job that does not exist.
std::pair<QString, QString> jobDates(const QString &krno)
{
    // A missing job and a job with neither date both come back as two empty strings. Callers that
    // must tell them apart have to ask Get_Job_Exist_check first.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ga_jsdt, ga_cgdt FROM tr110t WHERE ga_krno = :p_ga_krno"), {{":p_ga_krno", krno}});
    if (!Db::next(q))
        return {};
    return {columnText(q, 0), columnText(q, 1)};
}

} // namespace

// Tno 0 lists the codes, 1 "code.name", 2 the codes under a blank first line; any other number
// gives an empty string. All share one sort order and one heading line, so a position in the list
// of 1 finds its code at the same position in the list of 0.
QString TTraffic::Get_TPCD(int Tno)
{
    if (Tno < 0 || Tno > 2)
        return {};
    QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_code, cd_cdnm FROM tr050t ORDER BY cd_sort, cd_code"));
    QStringList lines;
    lines << (Tno == 0 ? QStringLiteral("T") : Tno == 1 ? QStringLiteral("T.전체") : QString());
    while (Db::next(q))
        lines << (Tno == 1 ? columnText(q, 0) + QLatin1Char('.') + columnText(q, 1) : columnText(q, 0));
    return lines.join(QLatin1Char('\r'));
}

// Leaves the result empty for an unknown code, without the replacement text the name lookups below
// return.
QString TTraffic::Get_tpcd_Value(const QString &tpcd)
{
    return Db::scalar(QStringLiteral("SELECT cd_cdnm FROM tr050t WHERE cd_code = :p_cd_code"), {{":p_cd_code", tpcd}}).toString();
}

// An item that exists with an empty name is reported like an unknown code. Get_jbnm and Get_sznm
// differ: they test for the row and hand back an empty name as it is.
QString TTraffic::Get_hmnm(const QString &Get_hmcd)
{
    const QString name = Db::scalar(QStringLiteral("SELECT cd_des2 FROM tr010t WHERE cd_iden = '3' AND cd_code = :p_cd_code"),
                                    {{":p_cd_code", Get_hmcd}})
                             .toString();
    return name.isEmpty() ? kNoCode : name;
}

QString TTraffic::Get_jbnm(const QString &Get_jbcd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_des1 FROM tr010t WHERE cd_iden = '1' AND cd_code = :p_cd_code"),
                           {{":p_cd_code", Get_jbcd}});
    return Db::next(q) ? columnText(q, 0) : kNoCode;
}

QString TTraffic::Get_sznm(const QString &Get_szcd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_des2 FROM tr010t WHERE cd_iden = '2' AND cd_code = :p_cd_code"),
                           {{":p_cd_code", Get_szcd}});
    return Db::next(q) ? columnText(q, 0) : kNoCode;
}

// tr010t holds several code lists told apart by cd_iden, so a code has to be tested together with
// its list.
bool TTraffic::Get_hmcd_stat(const QString &iden, const QString &hmcd)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM tr010t WHERE cd_iden = :p_cd_iden AND cd_code = :p_cd_code"),
                      {{":p_cd_iden", iden}, {":p_cd_code", hmcd}});
}

// The argument plays no part in the result. Without any fee item MIN yields Null, and the function
// returns an empty string.
QString TTraffic::Get_susu_hmcd(const QString &)
{
    // Item codes from "9000" up are the fee items; the lowest one is the fee line's code.
    return Db::scalar(QStringLiteral("SELECT MIN(cd_code) FROM tr010t WHERE cd_iden = '3' AND cd_code >= '9000'")).toString();
}

// With a code it returns that one entry as "code.name", or nothing if it is unknown. Without one
// it returns the whole list, each entry preceded by a carriage return, so the list starts with a
// blank line.
QString TTraffic::Get_sjkb_view(const QString &cd)
{
    if (!cd.isEmpty()) {
        QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_code, cd_cdnm FROM tr051t WHERE cd_code = :p_cd_code"), {{":p_cd_code", cd}});
        return Db::next(q) ? columnText(q, 0) + QLatin1Char('.') + columnText(q, 1) : QString();
    }
    QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_code, cd_cdnm FROM tr051t ORDER BY cd_code"));
    QString list;
    while (Db::next(q)) {
        if (columnText(q, 0).isEmpty())
            continue;
        list += QLatin1Char('\r') + (columnText(q, 0) + QLatin1Char('.') + columnText(q, 1)).trimmed();
    }
    return list;
}

// Each entry brings its own leading carriage return, so the first choice is blank; a cd_kubn
// without entries gives an empty string.
QString TTraffic::Get_slkb(const QString &cd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_code, cd_cdnm FROM tr052t WHERE cd_kubn = :p_cd_kubn ORDER BY cd_code"),
                           {{":p_cd_kubn", cd}});
    QString list;
    while (Db::next(q))
        list += QLatin1Char('\r') + columnText(q, 0) + QLatin1Char('.') + columnText(q, 1);
    return list;
}

// Both values are needed, since the entries of tr052t are grouped by cd_kubn. An unknown pair
// gives an empty string.
QString TTraffic::Get_slkb_view(const QString &kb, const QString &cd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_code, cd_cdnm FROM tr052t WHERE cd_kubn = :p_cd_kubn AND cd_code = :p_cd_code"),
                           {{":p_cd_kubn", kb}, {":p_cd_code", cd}});
    return Db::next(q) ? columnText(q, 0) + QLatin1Char('.') + columnText(q, 1) : QString();
}

bool TTraffic::Get_TPCD_check(const QString &tpcd)
{
    // The empty code is caught before the query so that it gets its own message.
    if (tpcd.isEmpty()) {
        refuse(QStringLiteral("제작구분코드가 없습니다.!"));
        return false;
    }
    if (!Db::exists(QStringLiteral("SELECT 1 FROM tr050t WHERE cd_code = :p_cd_code"), {{":p_cd_code", tpcd}})) {
        refuse(QStringLiteral("사용 할 수 없는 제작구분코드 입니다.!"));
        return false;
    }
    return true;
}

bool TTraffic::Get_JobAll_check(const QString &tpcd, const QString &year, const QString &mnth, const QString &ilno)
{
    // Checked in the order of the job number's parts, and the loop stops at the first empty one,
    // so the user sees a single message.
    const std::pair<const QString *, const char16_t *> parts[] = {
        {&tpcd, u"제작구분이 없습니다.!!"},
        {&year, u"Job No의 연도가 없습니다.!!"},
        {&mnth, u"Job No의 월이 없습니다.!!"},
        {&ilno, u"Job No의 일련번호가 없습니다.!!"},
    };
    for (const auto &[part, message] : parts)
        if (part->isEmpty()) {
            refuse(QString::fromUtf16(message));
            return false;
        }
    return true;
}

bool TTraffic::Get_JOB_check(const QString &TT, const QString &YY, const QString &MM)
{
    // Kind, year and month make 1 + 4 + 2 characters, as in "T", "2024", "05". The month is
    // compared as text, which orders two-digit months correctly: "13" is above "12" and is
    // refused.
    if ((TT + YY + MM).size() != 7 || YY == QLatin1String("0000") || MM == QLatin1String("00") || MM > QLatin1String("12")) {
        refuse(QStringLiteral("JOB NO의 월 부분까지 확인 해주십시요.!"));
        return false;
    }
    return true;
}

bool TTraffic::Get_Job_Exist_check(const QString &krno)
{
    if (Db::exists(QStringLiteral("SELECT 1 FROM tr110t WHERE ga_krno = :p_ga_krno"), {{":p_ga_krno", krno}}))
        return true;
    refuse(QStringLiteral("[") + Get_Job_Hyphen_add(krno) + QStringLiteral("] 처리하고자 하는 Job No가\n\n데이터베이스에 없습니다.!!"));
    return false;
}

// CH_ku selects which date closes the job: "JS" looks at the settlement date, "CG" at the billing
// date. An unknown CH_ku or a job that does not exist passes.
bool TTraffic::Get_JSCG_check(const QString &krno, const QString &CH_ku)
{
    const auto [jsdt, cgdt] = jobDates(krno);
    if (CH_ku == QLatin1String("JS") || CH_ku == QLatin1String("JSCG")) {
        if (!jsdt.isEmpty()) {
            refuse(settledRefusal());
            return false;
        }
        return true;
    }
    if (CH_ku == QLatin1String("CG") && !cgdt.isEmpty()) {
        refuse(QStringLiteral("해당 Job No 는 청구처리 되었습니다. 입력,수정,삭제 할 수 없습니다."));
        return false;
    }
    return true;
}

QString TTraffic::settledRefusal() { return QStringLiteral("해당 Job No 는 정산완료 되었습니다. 입력,수정,삭제 할 수 없습니다."); }

// Refuses a change when the job's month is locked. The setting in trcont decides which date gives
// the month: "1" the settlement date, "2" the billing date; with any other value there is no lock
// to ask for. A job without that date belongs to no month yet and passes.
bool TTraffic::Get_magm(const QString &krno)
{
    const QString basis = Db::scalar(QStringLiteral("SELECT tr_dat1 FROM trcont WHERE tr_kubn = '01'")).toString();
    if (basis != QLatin1String("1") && basis != QLatin1String("2"))
        return true;
    const auto [jsdt, cgdt] = jobDates(krno);
    const QString date = basis == QLatin1String("1") ? jsdt : cgdt;
    if (date.isEmpty())
        return true;
    // The month of the date read ("2024-5-31" is May), never characters cut out of its text.
    const std::optional<QDate> d = TypedDate::read(date);
    // Cutting by position is the fallback for text that cannot be read as a date. It counts on
    // "yyyy-mm" at the start: "2024-05" gives "202405".
    const QString yymm = d ? TypedPeriod::key(TypedDate::monthOf(*d)) : date.mid(0, 4) + date.mid(5, 2);
    if (TPublicFUNC_Date::Get_DB_Lock(QStringLiteral("51"), yymm))
        return true;
    refuse(yymm.left(4) + QLatin1Char('-') + yymm.mid(4) +
           QStringLiteral("월의 ZUZevaz DataBase가 잠금처리 되어 있습니다.!\n\nData 를 변경(처리) 할 수 없습니다.!!"));
    return false;
}

// Splits at fixed positions 1, 4, 2 and 3 long: "T202405001" becomes "T-2024-05-001". Characters
// beyond the tenth are dropped.
QString TTraffic::Get_Job_Hyphen_add(const QString &krno)
{
    return krno.mid(0, 1) + QLatin1Char('-') + krno.mid(1, 4) + QLatin1Char('-') + krno.mid(5, 2) + QLatin1Char('-') +
           krno.mid(7, 3);
}

// Returns the highest line number of the item in the job plus one, with at least two digits: after
// "09" comes "10", and the first line gets "01". Gaps are not filled. The number is only read, not
// reserved, so a line must be stored before the next number is asked for, or both get the same
// one.
QString TTraffic::Set_hmno_Create(const QString &JobNo, const QString &Ttable, const QString &hmcd, const QString &Fkubn)
{
    // Table and column names are spliced into the SQL, so only the line tables with their own
    // prefixes; the expected outsourcing lines TR1101T have no revision.
    struct TLineTable {
        const char *table, *prefix;
        bool revised;
    };
    static const TLineTable lineTables[] = {
        {"TR120T", "GB_", true}, {"TR130T", "GS_", true}, {"TR140T", "GC_", true}, {"TR1101T", "GA_", false}};
    if (Ttable.compare(QLatin1String(kSettlementWithProvisional), Qt::CaseInsensitive) == 0 &&
        Fkubn.compare(QLatin1String("GC_"), Qt::CaseInsensitive) == 0) {
        // The settlement sheet's numbering together with the provisional-payment settlement
        // lines of the item, so that a line kept only there (a cash return) holds its number.
        const QVariant top = Db::scalar(QStringLiteral("SELECT MAX(n) FROM (SELECT CAST(gc_hmno AS INTEGER) AS n FROM tr140t "
                                                       "WHERE gc_krno = :p_krno AND gc_revn = '0' AND gc_hmcd = :p_hmcd UNION ALL "
                                                       "SELECT CAST(ga_hmno AS INTEGER) FROM tr160t WHERE ga_krno = :p_krno "
                                                       "AND ga_hmcd = :p_hmcd AND ga_kubn = '1')"),
                                        {{QStringLiteral(":p_krno"), JobNo}, {QStringLiteral(":p_hmcd"), hmcd}});
        if (top.isNull())
            return QStringLiteral("01");
        return QString::number(top.toLongLong() + 1).rightJustified(2, QLatin1Char('0'));
    }
    const TLineTable *line = nullptr;
    for (const TLineTable &t : lineTables)
        if (Ttable.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0 && Fkubn.compare(QLatin1String(t.prefix), Qt::CaseInsensitive) == 0)
            line = &t;
    // An unknown table, or a known one with another table's prefix, throws std::invalid_argument.
    // Handlers that catch TDbError alone do not see it.
    if (!line)
        throw std::invalid_argument(("no line table " + Ttable + "/" + Fkubn).toStdString());
    const QString p = QString::fromLatin1(line->prefix).toLower();
    // The cast makes MAX compare numbers, as in text "9" would beat "10". Tables with revisions
    // count the lines of revision '0' only; TR1101T has no such column, so the condition must be
    // left out there.
    const QVariant top = Db::scalar(QStringLiteral("SELECT MAX(CAST(%1hmno AS INTEGER)) FROM %2 "
                                                   "WHERE %1krno = :p_%1krno AND %1hmcd = :p_%1hmcd%3")
                                        .arg(p, QString::fromLatin1(line->table),
                                             line->revised ? QStringLiteral(" AND %1revn = '0'").arg(p) : QString()),
                                    {{QStringLiteral(":p_%1krno").arg(p), JobNo}, {QStringLiteral(":p_%1hmcd").arg(p), hmcd}});
    if (top.isNull())
        return QStringLiteral("01");
    return QString::number(top.toLongLong() + 1).rightJustified(2, QLatin1Char('0'));
}

int TTraffic::trgjInsertedRows(int cnt)
{
    // The template's 34 lines grow by these blocks, each only when the lines still exceed
    // what the blocks before it made room for: 34, 90, 146, 205, 262.
    static const int limits[] = {34, 90, 146, 205};
    static const int blocks[] = {56, 56, 59, 57};
    // Example: 35 lines need the first block, 56 rows; 150 lines exceed 34, 90 and 146 and get 56
    // + 56 + 59 = 171. Four blocks are the most, 228 rows.
    int rows = 0;
    for (int i = 0; i < 4 && cnt > limits[i]; ++i)
        rows += blocks[i];
    return rows;
}

// The caller must have put its executed SELECT into pv.ExcelQuery. cnt only decides how many rows
// are inserted; the number of lines written comes from the query, so the two have to agree.
void TTraffic::Excel_Down_TRGJ(int cnt)
{
    TPublicVar &pv = PublicVar();
    TFmRuning::open()->setStage(QStringLiteral("Excel을 열고 있습니다.!!"));
    QCoreApplication::processEvents();
    // The override cursor exists in GUI applications only, so a run under a plain QCoreApplication
    // skips it here and again in finish.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Every way out has to pass through here, or the wait cursor and the progress window stay. On
    // failure it also lets go of the workbook, so no half-filled or earlier one is left for the
    // caller to use.
    const auto finish = [&](bool ok) {
        pv.ExcelDownOK = ok;
        if (!ok)
            pv.ExcelTemplate.reset();
        if (gui)
            QGuiApplication::restoreOverrideCursor();
        TFmRuning::closeCurrent();
    };
    QString path = TPaths::excelFolder() + QStringLiteral("/Traffic견적서.xlsx");
    if (!QFileInfo::exists(path))
        path = TPaths::excelFolder() + QStringLiteral("/Traffic견적서.xls");
    auto book = std::make_shared<TTemplateFiller>();
    QString error;
    if (!book->open(path, &error) || !book->selectSheet(QStringLiteral("견적서"), &error)) {
        finish(false);
        TfrmRs::Warning(QStringLiteral("원하는 Sheet를 찾을 수 없습니다.") + QStringLiteral("\r\n") + error);
        return;
    }
    pv.ExcelTemplate = book;
    pv.ExcelVersion = book->format();
    // The caller's query is walked from its first record; walking moves its cursor.
    auto *query = const_cast<QSqlQuery *>(pv.ExcelQuery);
    // Without a usable SELECT this ends silently, and ExcelDownOK is the caller's only sign of it.
    if (!query || !query->isActive() || !query->isSelect()) {
        finish(false);
        return;
    }
    // The rows go in before any line is written. Inserting at row 20 afterwards would push the
    // lines already written from there on downwards.
    if (const int rows = trgjInsertedRows(cnt))
        book->insertRows(20, rows);
    const QSqlRecord rec = query->record();
    // Raised before each record is written, so the first line lands in row 10.
    int r = 9;
    bool has = false;
    try {
        has = Db::first(*query);
    } catch (const TDbError &) {
        // A result read before cannot be walked again: no sheet of headings alone.
        finish(false);
        throw;
    }
    for (; has; has = Db::next(*query)) {
        ++r;
        // Fields 3 to 8 go one column to the left of their position, field 3 into column 2 and
        // field 8 into column 7. The fields before them are not written, and a shorter query
        // simply ends earlier.
        for (int pos = 3; pos <= 8 && pos < rec.count(); ++pos) {
            const QVariant v = query->value(pos);
            if (v.isNull())
                continue;
            // The type comes from the query's column and not from the single value. Number types
            // are written as numbers, and a Null has already been skipped, which leaves the
            // template's cell alone.
            switch (rec.field(pos).metaType().id()) {
            case QMetaType::QString:
                book->setText(r, pos - 1, v.toString());
                break;
            case QMetaType::Double:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::Float:
                book->setNumber(r, pos - 1, v.toDouble());
                break;
            default:
                break; // neither text nor number: left out
            }
        }
    }
    finish(true);
}
