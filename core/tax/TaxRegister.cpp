/*
 * Numbers tax invoices, records them in METAXT and marks the media records and production lines
 * they cover. A fixed list of media says where each keeps its records, which letter it registers
 * under and which two columns take its stamps; the media statements are built from it. To issue, a
 * caller draws a serial, joins it to the date as the stamp, inserts the register row and stamps
 * the records. undoEntry goes the other way and finds the records by that stamp text. Functions
 * given a TWriteTx leave the commit to their caller.
 */
#include "core/tax/TaxRegister.h"

#include <QList>
#include <QMap>
#include <QPair>

namespace TaxRegister {

namespace {

struct TNamedTable {
    const char *name;
    const char *key; // the upload forms' key, or nullptr
    TStampTable table;
};

// Builds the usual column names: prefix "bm_" gives the trust stamp bm_blhn and the ordinary stamp
// bm_blsu. TV passes "mekb" and "1", which become kindCol bm_mekb and kindValue 1. The stamping
// functions below do not add the kind to their WHERE; stampWhere can take it through its
// condition.
TStampTable media(const char *table, const char *prefix, const char *letter, const char *kindCol = "",
                  const char *kindValue = "")
{
    TStampTable t;
    t.table = QLatin1String(table);
    t.prefix = QLatin1String(prefix);
    t.letter = QLatin1String(letter);
    t.trustCol = t.prefix + QStringLiteral("blhn");
    t.ordinaryCol = t.prefix + QStringLiteral("blsu");
    // Without this test a medium that has no kind would get the bare prefix as its kindCol instead
    // of an empty text.
    if (*kindCol)
        t.kindCol = t.prefix + QLatin1String(kindCol);
    t.kindValue = QLatin1String(kindValue);
    return t;
}

// Digital and AOR records keep their invoice stamps under columns of their own.
TStampTable ownStamps(TStampTable t, const char *trust, const char *ordinary)
{
    t.trustCol = QLatin1String(trust);
    t.ordinaryCol = QLatin1String(ordinary);
    return t;
}

// Letter D stands here twice and a search by letter takes the first hit, so CATV must stay ahead
// of 위성. The list is built once and lives until the program ends, which is why stampTableOf can
// return pointers into it.
const QList<TNamedTable> &tables()
{
    static const QList<TNamedTable> t = {
        {"전파", "JP", media("ME110T", "bm_", "A")},
        {"TV", nullptr, media("ME110T", "bm_", "B", "mekb", "1")},
        {"Radio", nullptr, media("ME110T", "bm_", "C", "mekb", "2")},
        {"CATV", "CA", media("ME130T", "ca_", "D")},
        // Satellite records live in the CATV table and register under its letter.
        {"위성", nullptr, media("ME130T", "ca_", "D", "mekb", "2")},
        {"인쇄", "NM", media("ME120T", "pm_", "E")},
        {"신문", nullptr, media("ME120T", "pm_", "F", "ingu", "1")},
        {"잡지", nullptr, media("ME120T", "pm_", "G", "ingu", "2")},
        {"인터넷", "IT", media("ME140T", "it_", "H")},
        {"옥외", "OY", media("ME150T", "oy_", "I")},
        {"IPTV", "IP", media("ME160T", "ip_", "J")},
        {"디지털", "DT", ownStamps(media("ME170T", "dt_", "K"), "dt_adno", "dt_sdno")},
        {"AOR", nullptr, ownStamps(media("ME180T", "bm_", "L"), "bm_adno", "bm_sdno")},
    };
    return t;
}

// A Null that keeps the text type, where a default QVariant would carry no type at all.
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
QVariant orNull(const QVariant &v) { return v.isValid() ? v : nullText(); }

// Serials are bound one each, a batch per statement, so a long run stays within the
// statement size the server takes.
constexpr int kBatch = 200;

// Appends the placeholders :p_ilno0, :p_ilno1 and so on to binds and returns them joined for an IN
// list. Numbering restarts at 0 on each call, so every statement needs a fresh TBinds. from +
// count must not pass the end of ilnos; the callers cap count with std::min.
QString inList(const QStringList &ilnos, int from, int count, TBinds &binds)
{
    QStringList marks;
    for (int i = 0; i < count; ++i) {
        const QString mark = QStringLiteral(":p_ilno%1").arg(i);
        marks << mark;
        binds.push_back({mark, ilnos.at(from + i)});
    }
    return marks.join(QStringLiteral(", "));
}

} // namespace

QString typeCode(TInvoiceType type) { return type == TInvoiceType::Trust ? QStringLiteral("2") : QStringLiteral("1"); }

const TStampTable *stampTableOf(const QString &medium)
{
    for (const TNamedTable &n : tables())
        if (medium == QString::fromUtf8(n.name) || (n.key && medium == QLatin1String(n.key)))
            return &n.table;
    return nullptr;
}

// Lines without a key are passed over, so ME110T gives JP although TV and Radio live there too.
QString sourceCode(const QString &table)
{
    for (const TNamedTable &n : tables())
        if (n.key && n.table.table == table)
            return QLatin1String(n.key);
    return {};
}

// 위성 has a line of its own in the list and gives D, like CATV. A text the list does not know comes
// back unchanged, so the result does not show that the search failed.
QString mediumLetter(const QString &medium)
{
    const TStampTable *t = stampTableOf(medium);
    return t ? t->letter : medium;
}

// The blank for an unknown letter matters to undoEntry, which takes it as a sign to search every
// stamp column of the type. Another filler text would make undoEntry throw.
QString mediumName(const QString &letter)
{
    if (letter == QLatin1String("9"))
        return QStringLiteral("제작");
    for (const TNamedTable &n : tables())
        if (!letter.isEmpty() && letter == n.table.letter)
            return QString::fromUtf8(n.name);
    return QStringLiteral(" ");
}

// "2016-03-15" and "0042" give "2016-03-15-0042". undoEntry rebuilds this text and compares for
// equality, so another format would no longer find stamps already written.
QString invoiceStamp(const QString &date, const QString &ilno) { return date + QLatin1Char('-') + ilno; }

// The outer brackets hold the OR together where callers join this with AND.
QString openCondition(const QString &col) { return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col); }

namespace {
// The cast makes MAX compare serials as numbers. Over no rows MAX is Null, which serialAfter
// counts as 0.
const QString kSerialSql = QStringLiteral("SELECT MAX(CAST(tx_ilno AS INTEGER)) FROM METAXT "
                                          "WHERE tx_cgkb = :p_tx_cgkb AND tx_date = :p_tx_date");
// Null gives 0001 and 41 gives 0042. After 9999 it throws, since a fifth digit would break the
// form of the stamp.
QString serialAfter(const QVariant &last)
{
    const int serial = (last.isNull() ? 0 : last.toInt()) + 1;
    if (serial > 9999)
        throw TDbError(QStringLiteral("이 작성일자의 계산서 일련번호가 9999를 넘었습니다."));
    return QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}
} // namespace

QString nextSerial(const QString &cgkb, const QString &date)
{
    return serialAfter(Db::scalar(kSerialSql, {{":p_tx_cgkb", cgkb}, {":p_tx_date", date}}));
}

// Reads through the caller's transaction, so rows inserted there already count. Each draw must be
// followed by its insertRow before the next one, or the same serial comes back.
QString nextSerial(TWriteTx &tx, const QString &cgkb, const QString &date)
{
    return serialAfter(tx.scalar(kSerialSql, {{":p_tx_cgkb", cgkb}, {":p_tx_date", date}}));
}

// Unset amnt and amvt are stored as 0, while unset amn1 and amv1 become Nulls of type double. date
// and ilno must be the ones the stamp was made of, because undoEntry looks for the entry by them.
void insertRow(TWriteTx &tx, const TRegisterRow &r)
{
    tx.exec(QStringLiteral("INSERT INTO METAXT (tx_cgkb, tx_date, tx_ilno, tx_txgb, tx_mekb, tx_kubn, tx_clcd, "
                           "tx_brcd, tx_cgcd, tx_mscd, tx_mecd, tx_amnt, tx_amvt, tx_amn1, tx_amv1, tx_fmk1, "
                           "tx_ymm1, tx_ydd1) VALUES (:p_tx_cgkb, :p_tx_date, :p_tx_ilno, :p_tx_txgb, :p_tx_mekb, "
                           ":p_tx_kubn, :p_tx_clcd, :p_tx_brcd, :p_tx_cgcd, :p_tx_mscd, :p_tx_mecd, :p_tx_amnt, "
                           ":p_tx_amvt, :p_tx_amn1, :p_tx_amv1, :p_tx_fmk1, :p_tx_ymm1, :p_tx_ydd1)"),
            {{":p_tx_cgkb", r.cgkb},
             {":p_tx_date", r.date},
             {":p_tx_ilno", r.ilno},
             {":p_tx_txgb", typeCode(r.type)},
             {":p_tx_mekb", r.mekb},
             {":p_tx_kubn", orNull(r.kubn)},
             {":p_tx_clcd", orNull(r.clcd)},
             {":p_tx_brcd", orNull(r.brcd)},
             {":p_tx_cgcd", orNull(r.cgcd)},
             {":p_tx_mscd", orNull(r.mscd)},
             {":p_tx_mecd", orNull(r.mecd)},
             {":p_tx_amnt", r.amnt},
             {":p_tx_amvt", r.amvt},
             {":p_tx_amn1", r.amn1.isValid() ? r.amn1 : QVariant(QMetaType::fromType<double>())},
             {":p_tx_amv1", r.amv1.isValid() ? r.amv1 : QVariant(QMetaType::fromType<double>())},
             {":p_tx_fmk1", orNull(r.fmk1)},
             {":p_tx_ymm1", orNull(r.ymm1)},
             {":p_tx_ydd1", orNull(r.ydd1)}});
}

// 450 serials run as statements of 200, 200 and 50, and their counts are added up. A serial that
// is absent, in another month or already stamped lowers the sum without an error, so a caller that
// needs all of them must compare. An empty list runs nothing and returns 0.
int stampRecords(TWriteTx &tx, const TStampTable &t, TInvoiceType type, const QString &stamp, const QString &yymm,
                 const QStringList &ilnos)
{
    const QString col = t.stampCol(type);
    int stamped = 0;
    for (int from = 0; from < ilnos.size(); from += kBatch) {
        TBinds binds{{":p_stamp", stamp}, {":p_yymm", yymm}};
        const QString list = inList(ilnos, from, std::min(kBatch, int(ilnos.size()) - from), binds);
        stamped += tx.execCount(QStringLiteral("UPDATE %1 SET %2 = :p_stamp WHERE %3 = :p_yymm AND %4 IN (%5) AND %6")
                                    .arg(t.table, col, t.col("yymm"), t.col("ilno"), list, openCondition(col)),
                                binds);
    }
    return stamped;
}

int openRecords(const TStampTable &t, TInvoiceType type, const QString &yymm, const QStringList &ilnos)
{
    const QString col = t.stampCol(type);
    int open = 0;
    for (int from = 0; from < ilnos.size(); from += kBatch) {
        TBinds binds{{":p_yymm", yymm}};
        const QString list = inList(ilnos, from, std::min(kBatch, int(ilnos.size()) - from), binds);
        open += Db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :p_yymm AND %3 IN (%4) AND %5")
                               .arg(t.table, t.col("yymm"), t.col("ilno"), list, openCondition(col)),
                           binds)
                    .toInt();
    }
    return open;
}

// The brackets around condition keep an OR inside it from reaching stamped records: in "open AND a
// OR b", b alone would be enough. The names in binds must not include :p_stamp.
int stampWhere(TWriteTx &tx, const TStampTable &t, TInvoiceType type, const QString &stamp,
               const QString &condition, const TBinds &binds)
{
    const QString col = t.stampCol(type);
    TBinds all{{":p_stamp", stamp}};
    all.insert(all.end(), binds.begin(), binds.end());
    return tx.execCount(QStringLiteral("UPDATE %1 SET %2 = :p_stamp WHERE %3 AND (%4)")
                            .arg(t.table, col, openCondition(col), condition),
                        all);
}

QString billingLineKey(const QString &krno, const QString &revn, const QString &ilno)
{
    return krno + QLatin1Char('.') + revn + QLatin1Char('.') + ilno;
}

// Empty pieces between commas are skipped, so an empty text gives true and no lines.
// "A1.0.0001,A1.0.0001" yields one line; "A1.0" returns false, and lines then still holds what was
// read before the bad key.
bool billingLines(const QString &keys, QList<TBillingLine> *lines)
{
    lines->clear();
    for (const QString &k : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = k.trimmed().split(QLatin1Char('.'));
        if (parts.size() != 3 || parts.at(0).isEmpty() || parts.at(1).isEmpty() || parts.at(2).isEmpty())
            return false;
        const TBillingLine line{parts.at(0), parts.at(1), parts.at(2)};
        if (!lines->contains(line))
            lines->append(line);
    }
    return true;
}

int stampBillingLines(TWriteTx &tx, const QString &stamp, const QList<TBillingLine> &lines)
{
    // One statement per job revision, its serials bound in batches.
    QMap<QPair<QString, QString>, QStringList> byRevision;
    // Grouping keeps serials with their own job: A1.0.0001 and B1.0.0002 in one common statement
    // could also stamp A1.0.0002.
    for (const TBillingLine &l : lines)
        byRevision[{l.krno, l.revn}] << l.ilno;
    int stamped = 0;
    for (auto it = byRevision.cbegin(); it != byRevision.cend(); ++it) {
        const QStringList &ilnos = it.value();
        for (int from = 0; from < ilnos.size(); from += kBatch) {
            TBinds binds{{":p_stamp", stamp}, {":p_krno", it.key().first}, {":p_revn", it.key().second}};
            const QString list = inList(ilnos, from, std::min(kBatch, int(ilnos.size()) - from), binds);
            stamped += tx.execCount(QStringLiteral("UPDATE TR121T SET cg_blhn = :p_stamp WHERE cg_krno = :p_krno "
                                                   "AND cg_revn = :p_revn AND cg_ilno IN (%1) AND %2")
                                        .arg(list, openCondition(QStringLiteral("cg_blhn"))),
                                    binds);
        }
    }
    return stamped;
}

int undoEntry(TWriteTx &tx, const QString &date, const QString &ilno, const QString &typeName,
              const QString &mediumName)
{
    const QString stamp = invoiceStamp(date, ilno);
    const TBinds key{{":p_tx_date", date}, {":p_tx_ilno", ilno}};
    int released = 0;
    QString cgkb;
    // Media and production count their serials separately, so both can have a 2016-03-15-0001.
    // Each branch touches its own tables and sets the kind that keeps the delete below off the
    // other's entry.
    if (mediumName == QStringLiteral("제작")) {
        released = tx.execCount(QStringLiteral("UPDATE TR121T SET cg_blhn = NULL WHERE cg_blhn = :p_stamp"),
                                {{":p_stamp", stamp}});
        cgkb = QStringLiteral("T");
    } else {
        if (typeName != QStringLiteral("위수탁") && typeName != QStringLiteral("일반"))
            throw TDbError(QStringLiteral("계산서 구분이 올바르지 않습니다: '%1'").arg(typeName));
        const TInvoiceType type = typeName == QStringLiteral("위수탁") ? TInvoiceType::Trust : TInvoiceType::Ordinary;
        // By stamp value alone: every record the entry covered, in any month. An entry whose
        // letter names no table (shown as a blank) is released wherever its stamp stands: a
        // media stamp names one register entry, so no other entry's records are touched, and
        // the entry never goes while records still carry its stamp. Any other name is refused.
        QList<QPair<QString, QString>> targets; // table, stamp column
        if (const TStampTable *t = stampTableOf(mediumName)) {
            targets.append({t->table, t->stampCol(type)});
        } else if (!mediumName.trimmed().isEmpty()) {
            throw TDbError(QStringLiteral("매체 구분이 올바르지 않습니다: '%1'").arg(mediumName));
        } else {
            for (const TNamedTable &n : tables()) {
                // Lines sharing a table and column are taken once: the thirteen lines give eight
                // targets.
                const QPair<QString, QString> target{n.table.table, n.table.stampCol(type)};
                if (!targets.contains(target))
                    targets.append(target);
            }
        }
        for (const auto &[table, col] : targets)
            released += tx.execCount(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = :p_stamp").arg(table, col),
                                     {{":p_stamp", stamp}});
        cgkb = QStringLiteral("M");
    }
    TBinds del = key;
    del.push_back({":p_tx_cgkb", cgkb});
    // Runs after the release and also when nothing was released; a result of 0 is no failure.
    tx.exec(QStringLiteral("DELETE FROM METAXT WHERE tx_cgkb = :p_tx_cgkb AND tx_date = :p_tx_date "
                           "AND tx_ilno = :p_tx_ilno"),
            del);
    return released;
}

} // namespace TaxRegister
