#include "media/broadcast/RepSheet.h"

#include "core/report/TypedPeriod.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/excel/SheetReader.h"
#include "media/MediaRecord.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <cmath>

#include <iterator>
#include <map>
#include <memory>

using MediaRecord::declined;
using MediaRecord::failed;
using MediaRecord::refused;

namespace RepSheet {

bool readSheet(const QString &path, const QString &sheetName, TSheet &out, QString *error)
{
    TSheetData data;
    if (!TSheetReader::read(path, sheetName, data, error))
        return false;
    out = TSheet();
    // Only the positions the two sheets name are read: a stray cell far to the right
    // (column XFD) must not widen every row to the sheet's width.
    const qsizetype n = data.rows.size();
    for (qsizetype r = 0; r < n; ++r) {
        QStringList cells;
        for (const TSheetRows::Cell &c : data.rows.cells(r)) {
            if (c.col > kColumns)
                break;
            while (cells.size() < c.col - 1)
                cells << QString();
            cells << c.text.trimmed();
        }
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out.columns = std::max(out.columns, int(cells.size()));
        if (r == 0)
            out.headers = cells;
        else
            out.rows << cells;
    }
    for (const auto &[row, col] : data.uncachedFormulas)
        if (row >= 2 && col <= kColumns) {
            out.uncachedFormula = TSheetData::uncachedFormulaText(row, col);
            break;
        }
    return true;
}

QString formatName(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = f.read(8);
    if (head.startsWith("PK"))
        return QStringLiteral("xlsx");
    if (head.startsWith(QByteArray::fromHex("D0CF11E0")))
        return QStringLiteral("xls");
    return {};
}

bool numberOf(const QString &text, double *value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // "nan", "inf" and 1e308 read as numbers but are no amounts: summed over the table they
    // overflow every total. Amounts are whole won below 10^15.
    ok = ok && std::isfinite(v) && std::fabs(v) < 1e15;
    if (ok && value)
        *value = v;
    return ok;
}

} // namespace RepSheet

namespace {

// The progress of a run over a sheet's rows, shown (and the events pumped) when its percent
// moved and a tenth of a second passed since it last showed: a pass of the event loop
// with the bar repainted costs more than a row's insert, and the eye takes no more.
class TSteps
{
public:
    explicit TSteps(const RepSheet::TProgress &progress) : m_progress(progress) {}
    void operator()(int row, int rows)
    {
        const int percent = rows ? row * 100 / rows : 0;
        if (percent == m_shown || (m_since.isValid() && m_since.elapsed() < 100))
            return;
        m_shown = percent;
        m_since.start();
        if (m_progress)
            m_progress(percent);
        if (TFmRuning *r = TFmRuning::current())
            r->setProgress(percent);
        QCoreApplication::processEvents();
    }

private:
    const RepSheet::TProgress &m_progress;
    QElapsedTimer m_since;
    int m_shown = -1;
};

void closeRunning()
{
    if (TFmRuning *r = TFmRuning::current())
        r->close();
}

TFmRuning *openRunning(const QString &stage)
{
    TFmRuning *r = TFmRuning::open();
    r->setStage(stage);
    r->setProgress(0);
    QCoreApplication::processEvents();
    return r;
}

} // namespace

namespace BroadcastImport {

using RepSheet::TSheet;

// Positions of the broadcast sheet.
enum : int {
    kClcd = 1, kBrcd = 3, kCgcd = 4, kBncd = 5, kTmcd = 6, kDhcd = 7, kMecd = 8, kDmba = 9, kMekb = 10,
    kProg = 12, kMscd = 13, kSjnm = 16, kStdd = 19, kEddd = 20, kHosu = 21, kCost = 22, kAmnt = 24, kSigb = 25,
    kBcdd = 28, kSheetDays = 29
};

int endOfData(const TSheet &s)
{
    for (int r = 0; r < s.count(); ++r)
        if (s.cell(r, kClcd).isEmpty() && (s.cell(r, kBrcd).isEmpty() || s.cell(r, kSjnm).isEmpty()))
            return r;
    return s.count();
}

double billedTotal(const TSheet &s)
{
    const int col = int(s.headers.indexOf(QStringLiteral("청구금액")));
    if (col < 0)
        return 0;
    double total = 0, v = 0;
    for (int r = 0; r < s.count(); ++r)
        if (RepSheet::numberOf(s.cell(r, col), &v))
            total += v;
    return total;
}

// The look-ups of the row checks: every code the rows up to the end of data name is read
// once, in sets of bound codes, before the rows are checked.
class TCodeCache
{
public:
    TCodeCache(const TSheet &s, int end)
    {
        QStringList clients, media;
        QSet<QString> seenClients, seenMedia;
        auto add = [](QStringList &list, QSet<QString> &seen, const QString &code) {
            if (code.size() == 5 && !seen.contains(code)) { // only codes of the right length are looked up
                seen.insert(code);
                list << code;
            }
        };
        for (int r = 0; r < end; ++r) {
            add(clients, seenClients, s.cell(r, kClcd));
            add(clients, seenClients, s.cell(r, kMscd));
            add(media, seenMedia, s.cell(r, kMecd));
        }
        // The database compares codes with their trailing blanks ignored: so does the client
        // set. The medium must read back as typed, as one look-up of it does.
        for (const QString &c : stored(QStringLiteral("SELECT ad_clcd FROM client WHERE ad_clcd IN (%1)"), clients))
            m_clients.insert(withoutTrailingBlanks(c));
        for (const QString &c : stored(QStringLiteral("SELECT mc_mecd FROM me010t WHERE mc_mecd IN (%1)"), media))
            m_media.insert(c);
    }
    bool client(const QString &code) const { return m_clients.contains(withoutTrailingBlanks(code)); }
    bool medium(const QString &code) const { return m_media.contains(code); }

private:
    static QString withoutTrailingBlanks(QString code)
    {
        while (code.endsWith(QLatin1Char(' ')))
            code.chop(1);
        return code;
    }
    // The codes the table holds of `codes`, a statement per batch of bound codes so that a
    // sheet of many codes stays within the statement size the server takes.
    static QStringList stored(const QString &selectIn, const QStringList &codes)
    {
        constexpr int kBatch = 200;
        QStringList out;
        for (qsizetype from = 0; from < codes.size(); from += kBatch) {
            TBinds binds;
            QStringList marks;
            for (qsizetype i = from; i < std::min(codes.size(), from + kBatch); ++i) {
                marks << QStringLiteral(":p_code%1").arg(i - from);
                binds.push_back({marks.last(), codes.at(i)});
            }
            QSqlQuery q = Db::exec(selectIn.arg(marks.join(QStringLiteral(", "))), binds);
            while (Db::next(q))
                out << q.value(0).toString();
        }
        return out;
    }
    QSet<QString> m_clients, m_media;
};

// The first finding of one row, or empty.
QString rowFinding(const TSheet &s, int r, const TCodeCache &codes)
{
    const QStringList row = s.rows.value(r); // one copy of the row, not one per cell
    auto c = [&row](int pos) { return row.value(pos); };
    auto record = [&](const char *field, const QString &value, const char *tail) {
        return QString::number(r + 2) + QStringLiteral("번째 Record의 ") + QString::fromUtf8(field) + QLatin1Char('(') +
               value + QString::fromUtf8(tail);
    };
    if (c(kClcd).size() != 5)
        return record("광고주코드", c(kClcd), ")를 확인해 주세요. 5자리여야 합니다");
    if (c(kBrcd).size() != 3)
        return record("브랜드코드", c(kBrcd), ")를 확인해 주세요. 3자리여야 합니다");
    if (c(kBncd).size() != 4)
        return record("본부코드", c(kBncd), ")를 확인해 주세요. 4자리 여야 합니다");
    if (c(kTmcd).size() != 4)
        return record("팀코드", c(kTmcd), ")를 확인해 주세요. 4자리 여야 합니다");
    if (!c(kDhcd).isEmpty() && c(kDhcd).size() != 5)
        return record("대행사코드", c(kDhcd), ")를 확인해 주세요. 빈란이거나 5자리 여야 합니다");
    if (!c(kMecd).isEmpty() && c(kMecd).size() != 5)
        return record("매체코드", c(kMecd), ")를 확인해 주세요. 5자리 여야 합니다");
    if (c(kMekb) != QLatin1String("1") && c(kMekb) != QLatin1String("2"))
        return record("매체구분", c(kMekb), ")을 확인해 주세요. [1 or 2] 여야 합니다");
    if (c(kMscd).size() != 5)
        return record("매체사코드", c(kMscd), ")를 확인해 주세요. 5자리 여야 합니다");
    if (c(kStdd).size() != 8)
        return record("시작일자", c(kStdd), ")를 확인해 주세요. yy-mm-dd 형태여야 합니다");
    if (c(kEddd).size() != 8)
        return record("종료일자", c(kEddd), ")를 확인해 주세요. yy-mm-dd 형태여야 합니다");
    if (!RepSheet::numberOf(c(kCost), nullptr))
        return record("단가", c(kCost), ")를 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다.");
    if (!RepSheet::numberOf(c(kAmnt), nullptr))
        return record("청구금액", c(kAmnt), ")을 확인해 주세요.반드시 숫자(0값도 가능)가 있어야 합니다.");
    if (c(kSigb).size() > 2)
        return record("시급", c(kSigb), ")을 확인해 주세요.");
    // Codes of the right length must also be registered: a row of an unknown advertiser,
    // media company or medium would be written under nobody.
    if (!codes.client(c(kClcd)))
        return record("광고주코드", c(kClcd), ")가 DataBase에 없습니다.");
    if (!codes.client(c(kMscd)))
        return record("매체사코드", c(kMscd), ")가 DataBase에 없습니다.");
    if (!c(kMecd).isEmpty() && !codes.medium(c(kMecd)))
        return record("매체코드", c(kMecd), ")가 DataBase에 없습니다.");
    return {};
}

// A sheet without data rows, or with a formula whose value was never computed, is no
// sheet to import; empty when it may be checked row by row.
QString sheetRefusal(const TSheet &s, int end)
{
    if (!s.uncachedFormula.isEmpty())
        return s.uncachedFormula;
    if (end == 0)
        return QStringLiteral("적용할 Data가 없습니다. 2번째 Record부터 광고주코드, 브랜드코드, 소재명이 있어야 합니다.");
    return {};
}

TCheck check(const TSheet &s, const RepSheet::TProgress &progress)
{
    const int end = endOfData(s);
    TCheck res;
    if (const QString none = sheetRefusal(s, end); !none.isEmpty()) {
        res.message = none;
        return res;
    }
    openRunning(QStringLiteral("Excel Data를 점검 하고 있습니다.!!"));
    const TCodeCache codes(s, end);
    TSteps step(progress);
    for (int r = 0; r < end; ++r) {
        step(r, s.count());
        const QString finding = rowFinding(s, r, codes);
        if (!finding.isEmpty()) {
            closeRunning();
            res.message = finding;
            return res;
        }
    }
    closeRunning();
    res.passed = true;
    if (end < s.count())
        res.message = QStringLiteral("광고주코드 또는 브랜드코드 또는 소재명이 없어서") + QString::number(end + 2) +
                      QStringLiteral("번째 이하 Record는 중지 합니다.");
    return res;
}

QString dateOf(const QString &yymmdd)
{
    if (yymmdd.size() != 8)
        return {};
    const QDate d = QDate::fromString(QStringLiteral("20") + yymmdd, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

namespace {

// The columns of the insert, in order; each takes the placeholder ":p_" and its name.
constexpr const char *kInsertColumns[] = {
    "bm_yymm", "bm_ilno", "bm_mekb", "bm_clcd", "bm_brcd", "bm_bncd", "bm_tmcd", "bm_dhcd", "bm_mscd", "bm_mecd",
    "bm_prog", "bm_stdd", "bm_eddd", "bm_cgcd", "bm_sigb", "bm_bcdd", "bm_hosu", "bm_cost", "bm_chco", "bm_amnt",
    "bm_yo1",  "bm_yo2",  "bm_yo3",  "bm_yo4",  "bm_yo5",  "bm_yo6",  "bm_yo7",  "bm_sjnm", "bm_dmba", "bm_rscd"};
// Their positions in that list.
enum : int {
    bYymm, bIlno, bMekb, bClcd, bBrcd, bBncd, bTmcd, bDhcd, bMscd, bMecd, bProg, bStdd, bEddd, bCgcd, bSigb, bBcdd,
    bHosu, bCost, bChco, bAmnt, bYo1, bSjnm = bYo1 + 7, bDmba, bRscd
};
static_assert(std::size(kInsertColumns) == bRscd + 1);

// The values of the sheet's rows, bound to the prepared insert. A month's rows name the
// same few dates over and over: each text is converted once a run.
class TRowBinder
{
public:
    // Prepares the insert on q.
    explicit TRowBinder(QSqlQuery &q) : m_q(q)
    {
        QStringList columns;
        for (const char *c : kInsertColumns) {
            columns << QString::fromLatin1(c);
            m_names << QStringLiteral(":p_") + columns.last();
        }
        if (!q.prepare(QStringLiteral("INSERT INTO me110t (%1) VALUES (%2)")
                           .arg(columns.join(QStringLiteral(", ")), m_names.join(QStringLiteral(", ")))))
            throw Db::failure(q.lastError());
    }
    // The value of the column at `pos` of the insert. By the placeholder's name made once:
    // a name made again, or a position (which Qt turns into a name), for each of thirty
    // values of ten thousand rows costs more than the binding itself.
    void set(int pos, const QVariant &value) { m_q.bindValue(m_names.at(pos), value); }
    void bind(const TSheet &s, int r);

private:
    QString date(const QString &yymmdd)
    {
        auto it = m_dates.find(yymmdd);
        if (it == m_dates.end())
            it = m_dates.insert(yymmdd, dateOf(yymmdd));
        return *it;
    }
    QSqlQuery &m_q;
    QStringList m_names;
    QHash<QString, QString> m_dates;
};

void TRowBinder::bind(const TSheet &s, int r)
{
    const QStringList row = s.rows.value(r); // one copy of the row, not one per cell
    auto c = [&row](int pos) { return row.value(pos); };
    auto refusal = [&](int pos, const char *field, const char *tail) {
        return TDbError(QString::number(r + 2) + QStringLiteral("번째 Record의 ") + QString::fromUtf8(field) +
                        QLatin1Char('(') + c(pos) + QString::fromUtf8(tail));
    };
    auto date = [&](int pos, const char *field) {
        const QString d = this->date(c(pos));
        if (d.isEmpty())
            throw refusal(pos, field, ")는 날짜가 아닙니다.");
        return d;
    };
    auto number = [&](int pos, const char *field) {
        double v = 0;
        if (!RepSheet::numberOf(c(pos), &v))
            throw refusal(pos, field, ")는 숫자가 아닙니다.");
        return v;
    };
    const double amnt = number(kAmnt, "청구금액");
    set(bMekb, c(kMekb));
    set(bClcd, c(kClcd));
    set(bBrcd, c(kBrcd));
    set(bBncd, c(kBncd));
    set(bTmcd, c(kTmcd));
    set(bDhcd, c(kDhcd));
    set(bMscd, c(kMscd));
    set(bMecd, c(kMecd));
    set(bProg, c(kProg).left(15));
    set(bStdd, date(kStdd, "시작일자"));
    set(bEddd, date(kEddd, "종료일자"));
    set(bCgcd, c(kCgcd).isEmpty() ? c(kClcd) : c(kCgcd));
    set(bSigb, c(kSigb));
    set(bBcdd, c(kBcdd).left(10));
    set(bHosu, c(kHosu).left(2));
    set(bCost, number(kCost, "단가"));
    set(bChco, amnt);
    set(bAmnt, amnt);
    static const QString days = QStringLiteral("일월화수목금토");
    static const QString marked = QStringLiteral("*"), unmarked = QString(QLatin1String(""));
    const QString named = c(kSheetDays);
    for (int d = 0; d < 7; ++d)
        set(bYo1 + d, named.contains(days.at(d)) ? marked : unmarked);
    set(bSjnm, c(kSjnm).left(20));
    set(bDmba, c(kDmba).isEmpty() ? unmarked : QStringLiteral("D"));
}

} // namespace

TWriteResult apply(const TSheet &s, const QString &monthField, const QString &rscd, const TAsk &ask,
                   const RepSheet::TProgress &progress)
{
    // The masked box "yyyy-mm" read as numbers: "2026-3" is March, "2026-13" no month.
    const QString yearText = monthField.left(4), monthText = monthField.mid(5);
    if (yearText.isEmpty() || monthText.isEmpty())
        return refused(QStringLiteral("적용년월이 부족합니다.!"), "ac_yymm");
    if (!TypedPeriod::readYear(yearText) || !yearText.trimmed().startsWith(QLatin1String("20")))
        return refused(QStringLiteral("적용년도가 부족합니다.!"), "ac_yymm");
    if (!TypedPeriod::readMonth(monthText))
        return refused(QStringLiteral("적용월이 부족합니다.!"), "ac_yymm");
    const QString yymm = TypedPeriod::keyOf(yearText, monthText), year = yymm.left(4), month = yymm.mid(4);
    const auto &t = MediaRecord::mediaTable(MediaRecord::TMediaKind::Broadcast);
    if (!MediaRecord::monthOpen(t.lockKind, yymm))
        return refused(year + QLatin1Char('-') + month +
                       QStringLiteral("월 전파 DataBase가 잠금처리 되었습니다. 처리할 수 없습니다"));
    if (!TPublicFUNC::Get_rscd_stat(rscd.trimmed()))
        return refused(QStringLiteral("Rep사 코드가 DataBase에 없습니다"));
    const int end = endOfData(s);
    if (const QString none = sheetRefusal(s, end); !none.isEmpty())
        return refused(none);
    if (!ask(monthField + QStringLiteral("월에 해당데이터를 적용 하시겠습니까 ?")))
        return declined();
    const int existing = Db::scalar("SELECT COUNT(bm_ilno) FROM me110t WHERE bm_yymm = :p_bm_yymm",
                                    {{":p_bm_yymm", yymm}})
                             .toInt();
    if (existing > 0 && !ask(monthField + QStringLiteral("월에") + QString::number(existing) +
                             QStringLiteral(" 건의 테이터가 있습니다.계속  하시겠습니까 ?")))
        return declined();

    openRunning(QStringLiteral("Excel Data를 서버로 보내고 있습니다.!!"));
    const bool ok = MediaRecord::runWriteAs(QStringLiteral("서버로 보내기 실패.!!\r\r"), [&](TWriteTx &tx) {
        const TCodeCache codes(s, end); // read in the write's own transaction
        int serial = MediaRecord::nextSerial(tx, t, yymm).toInt();
        TSteps step(progress);
        QSqlQuery q(Db::conn());
        TRowBinder binder(q);
        // The month and the rep company are the run's: bound once, kept over every row.
        binder.set(bYymm, yymm);
        binder.set(bRscd, rscd.trimmed());
        for (int r = 0; r < end; ++r, ++serial) {
            step(r, s.count());
            if (serial > 9999)
                throw TDbError(QStringLiteral("해당월의 일련번호가 9999를 넘습니다."));
            // The row checks once more: the sheet may not have been checked as it stands.
            if (const QString finding = rowFinding(s, r, codes); !finding.isEmpty())
                throw TDbError(finding);
            binder.set(bIlno, QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0')));
            binder.bind(s, r);
            if (!q.exec())
                throw Db::failure(q.lastError());
        }
    });
    closeRunning();
    if (!ok)
        return failed();
    TfrmRs::DevMsg(QStringLiteral("서버로 보내기가 완료 되었습니다.!"), QStringLiteral("안내메시지"));
    return {};
}

} // namespace BroadcastImport

namespace TrustCorrection {

using RepSheet::TSheet;

enum : int { kKind = 1, kClcd = 2, kItem = 4, kFirstCompany = 6 };

TCheck check(const TSheet &s)
{
    TCheck res;
    for (int p = kFirstCompany; p <= 11; ++p) {
        const QString code = s.header(p);
        if (code.size() != 5) {
            res.message = QStringLiteral("첫 번째 Row [ ") + QString::number(p + 1) +
                          QStringLiteral(" ]번째 Column에 매체사코드가 없습니다.");
            return res;
        }
        if (!TPublicFUNC::Get_clcd_stat(code)) {
            res.message = QLatin1Char('[') + code + QStringLiteral("] 해당 매체사코드가 DataBase에 없습니다.");
            return res;
        }
    }
    for (int r = 0; r < s.count(); ++r) {
        const QString code = s.cell(r, kClcd);
        if (!code.isEmpty() && !TPublicFUNC::Get_clcd_stat(code)) {
            res.message = QLatin1Char('[') + code + QStringLiteral("] 해당 광고주코드가 DataBase에 없습니다.");
            return res;
        }
    }
    res.passed = true;
    return res;
}

int lastCompanyPosition(const TSheet &s)
{
    constexpr int kScan = 21; // positions 0..20
    for (int p = 0; p < kScan; ++p)
        if (p >= s.columns || s.header(p).isEmpty())
            return p - 1;
    return kFirstCompany - 1; // every examined header filled: no media-company column
}

QSet<QString> advertisersWithRecords(const QString &yymm, const QString &rscd)
{
    QSet<QString> out;
    QSqlQuery q = Db::exec("SELECT DISTINCT bm_clcd FROM me110t WHERE bm_yymm = :p_bm_yymm AND bm_rscd = :p_bm_rscd",
                           {{":p_bm_yymm", yymm}, {":p_bm_rscd", rscd}});
    while (Db::next(q))
        out.insert(q.value(0).toString());
    return out;
}

bool AdvertiserHasRecords(const QString &yymm, const QString &rscd, const QString &clcd)
{
    return advertisersWithRecords(yymm, rscd).contains(clcd);
}

namespace {

// The rows one figure compares with, as SQL after WHERE; the block kind adds its DMB test.
QString figureWhere(const QString &blockKind)
{
    QString w = QStringLiteral("bm_yymm = :p_bm_yymm AND bm_rscd = :p_bm_rscd AND bm_clcd = :p_bm_clcd "
                               "AND bm_mscd = :p_bm_mscd AND bm_mekb = :p_bm_mekb AND COALESCE(bm_jick, '') = ''");
    if (blockKind == u"지상파")
        w += QStringLiteral(" AND COALESCE(bm_dmba, '') <> 'D'");
    else if (blockKind == u"지상파DMB")
        w += QStringLiteral(" AND COALESCE(bm_dmba, '') = 'D'");
    return w;
}
int dmbVariant(const QString &blockKind)
{
    return blockKind == u"지상파" ? 1 : blockKind == u"지상파DMB" ? 2 : 0;
}

// The compare and the adjust of the figures of one run, each statement prepared once per
// DMB variant and run in the caller's transaction on the one connection.
class TFigureSql
{
public:
    // CommissionMatches: true when the rows' sum equals the amount or no row counts; else
    // *difference is what the adjust adds.
    bool CommissionMatches(const TFigure &f, double amount, double *difference)
    {
        QSqlQuery &q = prepared(m_sum, f.blockKind,
                                QStringLiteral("SELECT COUNT(*), SUM(COALESCE(bm_susu, 0)) FROM me110t WHERE "));
        bind(q, f);
        if (!q.exec() || !Db::next(q))
            throw Db::failure(q.lastError());
        const int rows = q.value(0).toInt();
        const double sum = q.value(1).toDouble();
        q.finish();
        *difference = amount - sum;
        return rows == 0 || sum == amount;
    }
    // CommissionAdjust: the difference added to the row with the largest commission.
    void CommissionAdjust(const TFigure &f, double difference)
    {
        QSqlQuery &pick = prepared(m_pick, f.blockKind, QStringLiteral("SELECT FIRST 1 bm_ilno FROM me110t WHERE "),
                                   QStringLiteral(" ORDER BY COALESCE(bm_susu, 0) DESC, bm_ilno"));
        bind(pick, f);
        if (!pick.exec())
            throw Db::failure(pick.lastError());
        if (!Db::next(pick))
            return;
        const QString ilno = pick.value(0).toString();
        pick.finish();
        if (!m_update) {
            m_update = std::make_unique<QSqlQuery>(Db::conn());
            if (!m_update->prepare(QStringLiteral("UPDATE me110t SET bm_susu = COALESCE(bm_susu, 0) + :p_diff "
                                                  "WHERE bm_yymm = :p_bm_yymm AND bm_ilno = :p_bm_ilno")))
                throw Db::failure(m_update->lastError());
        }
        m_update->bindValue(":p_diff", difference);
        m_update->bindValue(":p_bm_yymm", f.yymm);
        m_update->bindValue(":p_bm_ilno", ilno);
        if (!m_update->exec())
            throw Db::failure(m_update->lastError());
    }

private:
    using TByVariant = std::map<int, std::unique_ptr<QSqlQuery>>;
    static QSqlQuery &prepared(TByVariant &cache, const QString &blockKind, const QString &head,
                               const QString &tail = {})
    {
        std::unique_ptr<QSqlQuery> &q = cache[dmbVariant(blockKind)];
        if (!q) {
            q = std::make_unique<QSqlQuery>(Db::conn());
            q->setForwardOnly(true);
            if (!q->prepare(head + figureWhere(blockKind) + tail))
                throw Db::failure(q->lastError());
        }
        return *q;
    }
    static void bind(QSqlQuery &q, const TFigure &f)
    {
        q.bindValue(":p_bm_yymm", f.yymm);
        q.bindValue(":p_bm_rscd", f.rscd);
        q.bindValue(":p_bm_clcd", f.clcd);
        q.bindValue(":p_bm_mscd", f.mscd);
        q.bindValue(":p_bm_mekb", f.mekb);
    }
    TByVariant m_sum, m_pick;
    std::unique_ptr<QSqlQuery> m_update;
};

} // namespace

TWriteResult correct(const TSheet &s, bool checked, const QString &monthField, const QString &rscdText,
                     const TAsk &ask, const RepSheet::TProgress &progress)
{
    if (!checked)
        return refused(QStringLiteral("먼저 Excel검사를 실행 하세요.!"));
    // The box holds the seven characters "yyyy-mm"; the month is read as a number, so "2024-13"
    // and "2024-00" are no month.
    const QString yearText = monthField.left(4), monthText = monthField.mid(5);
    if (monthField.size() != 7 || !TypedPeriod::readYear(yearText))
        return refused(QStringLiteral("적용년월이 부족합니다.!"), "ac_yymm");
    if (!TypedPeriod::readMonth(monthText))
        return refused(QStringLiteral("적용월이 부족합니다.!"), "ac_yymm");
    const QString yymm = TypedPeriod::keyOf(yearText, monthText);
    const QString rscd = rscdText.trimmed();
    if (rscd.isEmpty())
        return refused(QStringLiteral("Rep사가 기록되지 않았습니다"));
    if (!MediaRecord::monthOpen(MediaRecord::mediaTable(MediaRecord::TMediaKind::Broadcast).lockKind, yymm))
        return refused(QStringLiteral("전파 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"));
    if (Db::exists("SELECT 1 FROM me110t WHERE bm_yymm = :p_bm_yymm AND bm_rscd = :p_bm_rscd "
                   "AND COALESCE(bm_blhn, '') <> ''",
                   {{":p_bm_yymm", yymm}, {":p_bm_rscd", rscd}}))
        return refused(QStringLiteral("해당월의 데이터중 위수탁계산서가 발행된 것이 있습니다.처리 할 수 없습니다"));
    const QSet<QString> withRecords = advertisersWithRecords(yymm, rscd); // one read for the whole sheet
    for (int r = 0; r < s.count(); ++r) {
        const QString code = s.cell(r, kClcd);
        if (code.size() == 5 && !withRecords.contains(code))
            return refused(QStringLiteral("Excel에 있는 광고주코드 ") + code +
                           QStringLiteral("의 광고비가 실적에 한건도 없습니다."));
    }
    if (!ask(yymm.left(4) + QStringLiteral("년 ") + yymm.mid(4) + QStringLiteral("월 의 수수료를 수정 하시겠습니까 ?")))
        return declined();

    openRunning(QStringLiteral("수수료를 수정 하고 있습니다.!!"));
    const int last = lastCompanyPosition(s);
    for (int p = kFirstCompany; p <= last; ++p)
        if (!TPublicFUNC::Get_clcd_stat(s.header(p))) {
            closeRunning();
            return refused(s.header(p) + QStringLiteral(" 해당 매체사코드가 DataBase에 없습니다."));
        }

    const bool ok = MediaRecord::runWriteAs(QStringLiteral("인정신탁 수정실패.!!\r\r"), [&](TWriteTx &) {
        TFigureSql sql;
        TFigure f;
        TSteps step(progress);
        f.yymm = yymm;
        f.rscd = rscd;
        for (int r = 0; r < s.count(); ++r) {
            step(r, s.count());
            const QString n = QString::number(r + 2);
            const QString code = s.cell(r, kClcd);
            if (!code.isEmpty() && !code.startsWith(QLatin1Char('A')))
                throw TDbError(QStringLiteral("Excel File의 세번째 컬럼(C열)은 광고주코드여야 합니다."));
            if (!RepSheet::numberOf(s.cell(r, kFirstCompany), nullptr))
                throw TDbError(n + QStringLiteral("번째 Row의 G열(") + s.cell(r, kFirstCompany) +
                               QStringLiteral(")이 숫자가 아닙니다."));
            if (code.size() == 5) {
                f.clcd = code;
                f.blockKind = s.cell(r, kKind);
                continue;
            }
            const QString item = s.cell(r, kItem);
            if (item == u"TV수수료")
                f.mekb = QStringLiteral("1");
            else if (item == u"RD수수료")
                f.mekb = QStringLiteral("2");
            else
                continue;
            for (int p = kFirstCompany; p <= last; ++p) {
                double amount = 0;
                if (!RepSheet::numberOf(s.cell(r, p), &amount))
                    throw TDbError(n + QStringLiteral("번째 Row의 ") + QString::number(p + 1) +
                                   QStringLiteral("번째 Column(") + s.cell(r, p) + QStringLiteral(")이 숫자가 아닙니다."));
                if (f.clcd.isEmpty())
                    continue; // above the first advertiser: no rows of anyone
                f.mscd = s.header(p);
                double difference = 0;
                if (!sql.CommissionMatches(f, amount, &difference))
                    sql.CommissionAdjust(f, difference);
            }
        }
    });
    closeRunning();
    if (!ok)
        return failed();
    TfrmRs::DevMsg(QStringLiteral("인정신탁 수정을 완료 하였습니다.!"), QStringLiteral("안내메시지"));
    return {};
}

} // namespace TrustCorrection
