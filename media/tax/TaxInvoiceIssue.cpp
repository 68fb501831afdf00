/*
 * Turns the open media records of a month into invoice rows and issues them as upload workbooks.
 * search() resolves the medium to its TMediumSelection, builds the WHERE text with its binds,
 * folds the result into groups and has invoiceOf() lay each group out in grid order. A TIssueRun
 * takes those invoices and has to be driven as prepare(), writeWorkbooks(), record(): the first
 * sets the serial that the file names and the stamp contain, the last stamps the keys that the
 * search collected. The column order of grid row and sheet comes from buildColumns() alone, so the
 * two cannot drift apart.
 */
#include "media/tax/TaxInvoiceIssue.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/TemplateFiller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <map>

namespace TaxInvoiceIssue {

using TaxRegister::TStampTable;

// The type picks the stamp column in selectionWhere() and goes with the register calls of
// prepare() and record(), so the search and the run must both get it from here.
TaxRegister::TInvoiceType invoiceType(TIssueKind kind)
{
    return kind == TIssueKind::Trust ? TaxRegister::TInvoiceType::Trust : TaxRegister::TInvoiceType::Ordinary;
}

// remove() changes its string in place, hence the copy. "2024-03-05" gives "20240305"; invoiceOf()
// relies on the day being at positions 6 and 7.
QString TIssueFilter::date8() const { return QString(issueDate).remove(QLatin1Char('-')); }

// Text for the register row only: the codes B1 and B2 give 'B1','B2', no brand gives an empty
// string. The query does not use it, selectionWhere() binds each code by itself.
QString TIssueFilter::brandText() const
{
    QStringList quoted;
    for (const QString &b : brands)
        quoted << QLatin1Char('\'') + b + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

namespace {

// The billing client is the media table's (the advertiser of a broadcast row); a commission
// search may group by another client column of the table (commissionClient, a suffix).
TMediumSelection selection(const char *medium, bool mecdTrust, bool mecdCommission, const char *commissionClient = nullptr)
{
    TMediumSelection m;
    m.medium = QString::fromUtf8(medium);
    m.stamps = TaxRegister::stampTableOf(m.medium);
    // The entry table is found by its name. A match has to exist, since the next step dereferences
    // m.media, and the pointer is kept for as long as the selection lives.
    for (MediaRecord::TMediaKind k : MediaRecord::allKinds())
        if (MediaRecord::mediaTable(k).table == m.stamps->table)
            m.media = &MediaRecord::mediaTable(k);
    m.clientCol = m.media->role(QStringLiteral("cgcd"));
    m.mecdTrust = mecdTrust;
    m.mecdCommission = mecdCommission;
    // Records of ME110T are always grouped and are taken to have no sequence number, so
    // selectionWhere() skips the seqn range for them.
    m.alwaysGrouped = m.stamps->table == QLatin1String("ME110T");
    m.hasSeqn = !m.alwaysGrouped;
    // Without a suffix the commission invoices group by the same client column as the trust ones.
    m.commissionClientCol = commissionClient ? m.media->col(QLatin1String(commissionClient)) : m.clientCol;
    return m;
}

// Built once on first use and kept until the program ends. selectionOf() hands out pointers into
// this list and TIssueRun stores one, so it must not be changed afterwards.
const QList<TMediumSelection> &selections()
{
    // The two flags are mecdTrust and mecdCommission: 옥외 ignores the media-code filter in both
    // modes, IPTV and 디지털 ignore it for commission. IPTV also groups its commission invoices by
    // the clcd column.
    static const QList<TMediumSelection> s = {
        selection("전파", true, true),   selection("TV", true, true),     selection("Radio", true, true),
        selection("인쇄", true, true),   selection("잡지", true, true),   selection("신문", true, true),
        selection("CATV", true, true),   selection("인터넷", true, true), selection("옥외", false, false),
        selection("IPTV", true, false, "clcd"), selection("디지털", true, false),
    };
    return s;
}

// The order of the appends is the sheet's order from column A. Commission: 2 + 8 + 8 + 1 + 3 + 4 *
// 8 + 4 = 58 columns; trust adds the 8 of the trustee for 66. Each field name needs a value of the
// same name in invoiceOf().
QList<TSheetColumn> buildColumns(bool trust)
{
    QList<TSheetColumn> c;
    auto text = [&](const char *field, const QString &caption) { c.append({QLatin1String(field), caption, false}); };
    // The mail caption is a parameter because the receiver has two mail columns and the first of
    // them is numbered.
    auto party = [&](const char *p, const QString &who, const QString &mail) {
        const QString f = QLatin1String(p);
        c.append({f + "_SAUP", who + QStringLiteral("등록번호"), false});
        c.append({f + "_JSNO", who + QStringLiteral("종사업장"), false});
        c.append({f + "_CLNM", who + QStringLiteral("상호"), false});
        c.append({f + "_NAME", who + QStringLiteral("대표"), false});
        c.append({f + "_ADDR", who + QStringLiteral("주소"), false});
        c.append({f + "_UPTE", who + QStringLiteral("업태"), false});
        c.append({f + "_JONG", who + QStringLiteral("종목"), false});
        c.append({f + "_MAIL", who + mail, false});
    };
    text("JONG", QStringLiteral("종류"));
    text("BLDT", QStringLiteral("작성일자"));
    party("S", QStringLiteral("공급자"), QStringLiteral("이메일"));
    party("R", QStringLiteral("받는자"), QStringLiteral("이메일1"));
    text("R_MAIL2", QStringLiteral("받는자이메일2"));
    // The trustee's block stands before the amounts and moves every later column by eight: AMNT is
    // column 20 for commission and 28 for trust.
    if (trust)
        party("T", QStringLiteral("수탁자"), QStringLiteral("이메일"));
    c.append({QStringLiteral("AMNT"), QStringLiteral("공급가액"), true});
    c.append({QStringLiteral("AMVT"), QStringLiteral("세액"), true});
    text("BIGO", QStringLiteral("비고"));
    for (int n = 1; n <= 4; ++n) {
        const QString s = QString::number(n);
        c.append({"DAY" + s, QStringLiteral("일자") + s, false});
        c.append({"PMOK" + s, QStringLiteral("품목") + s, false});
        c.append({"GYGK" + s, QStringLiteral("규격") + s, false});
        c.append({"QNTY" + s, QStringLiteral("수량") + s, true});
        c.append({"DANG" + s, QStringLiteral("단가") + s, true});
        c.append({"AMNT" + s, QStringLiteral("공급가액") + s, true});
        c.append({"AMVT" + s, QStringLiteral("세액") + s, true});
        c.append({"PBIG" + s, QStringLiteral("품목비고") + s, false});
    }
    text("CASH", QStringLiteral("현금"));
    text("CHCK", QStringLiteral("수표"));
    text("BILL", QStringLiteral("어음"));
    c.append({QStringLiteral("MISU"), QStringLiteral("외상미수금"), true});
    return c;
}

// One party's sheet fields.
struct TParty {
    // What a party without a database row shows: one blank for number and address, empty text for
    // the rest.
    QString saup = QStringLiteral(" "), clnm, name, addr = QStringLiteral(" "), upte, jong, mail;
};

// Keeps the parties read during one search, so many invoices of the same company cost one query.
// search() creates a new one each time, so a changed client address shows at the next search.
class TPartyCache
{
public:
    // The reference points into the hash and a later insert can move the entries. Copy the values
    // before asking for another client, as putParty() does.
    const TParty &client(const QString &code)
    {
        auto it = m_clients.find(code);
        if (it != m_clients.end())
            return *it;
        TParty p;
        QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_saup, ad_clnm, ad_name, ad_juso1, ad_juso2, ad_upte, ad_jong, "
                                              "ad_mail FROM client WHERE ad_clcd = :p_ad_clcd"),
                               {{":p_ad_clcd", code}});
        if (Db::next(q)) {
            p.saup = businessNumber(q.value(0).toString());
            p.clnm = q.value(1).toString();
            p.name = q.value(2).toString();
            p.addr = q.value(3).toString() + QLatin1Char(' ') + q.value(4).toString();
            p.upte = q.value(5).toString();
            p.jong = q.value(6).toString();
            p.mail = q.value(7).toString();
        }
        // A code without a client row is stored too, with the defaults, so it is not queried again
        // for each invoice.
        return *m_clients.insert(code, p);
    }
    const TParty &own()
    {
        // The flag, not the content, says that the row was read; without it a missing row would be
        // queried again for every invoice.
        if (!m_ownRead) {
            QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_saup, ad_clnm, ad_name, ad_addr, ad_upte, ad_jong, ad_mail "
                                                  "FROM PE100T WHERE ad_clcd = :p_ad_clcd"),
                                   {{":p_ad_clcd", QStringLiteral("00000")}});
            if (Db::next(q)) {
                m_own.saup = businessNumber(q.value(0).toString());
                m_own.clnm = q.value(1).toString();
                m_own.name = q.value(2).toString();
                m_own.addr = q.value(3).toString();
                m_own.upte = q.value(4).toString();
                m_own.jong = q.value(5).toString();
                m_own.mail = q.value(6).toString();
            }
            m_ownRead = true;
        }
        return m_own;
    }

private:
    QHash<QString, TParty> m_clients;
    TParty m_own;
    bool m_ownRead = false;
};

// The selected records of one invoice row.
struct TGroup {
    QString yymm, ilno, mscd, clcd;
    double amount = 0, vat = 0;
    // One entry per record read. They become TInvoice::keys, and their number is what prepare()
    // and record() compare against.
    QStringList keys;
};

// The names must be those the party block of buildColumns() makes. A name that differs would raise
// no error, its cell would just stay empty. The sub-office number has no source here and is one
// blank.
void putParty(QHash<QString, QVariant> &v, const char *prefix, const TParty &p)
{
    const QString f = QLatin1String(prefix);
    v.insert(f + "_SAUP", p.saup);
    v.insert(f + "_JSNO", QStringLiteral(" "));
    v.insert(f + "_CLNM", p.clnm);
    v.insert(f + "_NAME", p.name);
    v.insert(f + "_ADDR", p.addr);
    v.insert(f + "_UPTE", p.upte);
    v.insert(f + "_JONG", p.jong);
    v.insert(f + "_MAIL", p.mail);
}

// Collects the values by field name first and then picks them in the order of gridColumns(), so a
// moved column needs no change here. A new column needs its value in the map.
TInvoice invoiceOf(const TGroup &g, const TIssueFilter &f, TIssueKind kind, TPartyCache &parties)
{
    const QString blank = QStringLiteral(" ");
    const QString date8 = f.date8();
    QHash<QString, QVariant> v;
    v.insert("JONG", QStringLiteral("01"));
    v.insert("BLDT", date8);
    // For trust the media company supplies, the billing client receives and the own company is the
    // trustee. For commission the own company supplies and the media company receives; the client
    // does not appear on the sheet.
    if (kind == TIssueKind::Trust) {
        putParty(v, "S", parties.client(g.mscd));
        putParty(v, "R", parties.client(g.clcd));
        putParty(v, "T", parties.own());
    } else {
        putParty(v, "S", parties.own());
        putParty(v, "R", parties.client(g.mscd));
    }
    v.insert("R_MAIL2", blank);
    v.insert("AMNT", g.amount);
    v.insert("AMVT", g.vat);
    v.insert("BIGO", blank);
    // The sheet has four item lines and an invoice uses the first, which repeats the totals. The
    // day comes from the issue date: "20240305" gives "05". The other lines get blanks and zeros.
    for (int n = 1; n <= 4; ++n) {
        const QString s = QString::number(n);
        const bool first = n == 1;
        v.insert("DAY" + s, first ? date8.mid(6, 2) : blank);
        v.insert("PMOK" + s, first ? f.pmok : blank);
        v.insert("GYGK" + s, blank);
        v.insert("QNTY" + s, 0.0);
        v.insert("DANG" + s, 0.0);
        v.insert("AMNT" + s, first ? g.amount : 0.0);
        v.insert("AMVT" + s, first ? g.vat : 0.0);
        v.insert("PBIG" + s, first ? f.bigo : blank);
    }
    v.insert("CASH", blank);
    v.insert("CHCK", blank);
    v.insert("BILL", blank);
    v.insert("MISU", 0.0);
    v.insert("YYMM", g.yymm);
    v.insert("ILNO", g.ilno);
    v.insert("MSCD", g.mscd);
    // Only trust grids have this column; for commission the value is not picked up below.
    v.insert("CLCD", g.clcd);
    v.insert("CUNG", QStringLiteral("02"));

    TInvoice inv;
    for (const TGridColumn &c : gridColumns(kind))
        inv.row.append(v.value(c.field));
    inv.keys = g.keys;
    inv.amount = g.amount;
    inv.vat = g.vat;
    return inv;
}

} // namespace

// The comparison is exact, so the text must be one of mediaNames(). The pointer stays valid until
// the program ends.
const TMediumSelection *selectionOf(const QString &medium)
{
    for (const TMediumSelection &s : selections())
        if (s.medium == medium)
            return &s;
    return nullptr;
}

// Taken from the selections, so every name offered can be resolved by selectionOf().
const QStringList &mediaNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const TMediumSelection &s : selections())
            n << s.medium;
        return n;
    }();
    return names;
}

// Both layouts are built at the first call, whichever kind is asked for, and the references stay
// valid.
const QList<TSheetColumn> &sheetColumns(TIssueKind kind)
{
    static const QList<TSheetColumn> trust = buildColumns(true), commission = buildColumns(false);
    return kind == TIssueKind::Trust ? trust : commission;
}

// The sheet columns must come first: writeWorkbooks() uses one index both for the place in the row
// and for the sheet column, and stops before the hidden ones.
QList<TGridColumn> gridColumns(TIssueKind kind)
{
    QList<TGridColumn> cols;
    for (const TSheetColumn &s : sheetColumns(kind)) {
        TGridColumn c = s.amount ? TGridColumn::number(s.field, s.caption, QStringLiteral(",###"), 90)
                                 : TGridColumn::text(s.field, s.caption, 90);
        // The footers compare the whole field name, so the item columns AMNT1 to AMVT4 get no sum.
        // BLDT carries the number of invoices.
        if (s.field == QLatin1String("BLDT")) {
            c.footer = TGridSummary::Count;
            c.footerFormat = QStringLiteral(",###");
        } else if (s.field == QLatin1String("AMNT") || s.field == QLatin1String("AMVT")) {
            c.footer = TGridSummary::Sum;
            c.footerFormat = QStringLiteral(",###");
        }
        cols.append(c);
    }
    QStringList hidden = {QStringLiteral("YYMM"), QStringLiteral("ILNO"), QStringLiteral("MSCD")};
    if (kind == TIssueKind::Trust)
        hidden << QStringLiteral("CLCD");
    for (const QString &h : hidden) {
        TGridColumn c = TGridColumn::text(h, h, 60);
        c.visible = false;
        cols.append(c);
    }
    TGridColumn cung = TGridColumn::text(QStringLiteral("CUNG"), QStringLiteral("영수청구"), 60);
    cung.visible = false;
    cols.append(cung);
    return cols;
}

// The dashes go before the trim, so "123-45-67890 " gives "1234567890", and a text of dashes and
// spaces only ends as the single blank.
QString businessNumber(const QString &stored)
{
    const QString digits = QString(stored).remove(QLatin1Char('-')).trimmed();
    return digits.isEmpty() ? QStringLiteral(" ") : digits;
}

// The client filter uses clientCol for both kinds; commissionClientCol matters only for the
// grouping in search().
QString selectionWhere(const TIssueFilter &f, const TMediumSelection &m, TIssueKind kind, TBinds &binds,
                       bool includeIssued)
{
    return selectionWhere(f, m, invoiceType(kind), m.clientCol, kind == TIssueKind::Trust ? m.mecdTrust : m.mecdCommission,
                          binds, includeIssued);
}

// Column names go into the text, values go through binds, and each placeholder is bound in the
// branch that adds it. An empty filter adds no condition. The names are fixed, so binds should not
// hold them already when this is called.
QString selectionWhere(const TIssueFilter &f, const TMediumSelection &m, TaxRegister::TInvoiceType type,
                       const QString &clientCol, bool withMecd, TBinds &binds, bool includeIssued)
{
    const TStampTable &t = *m.stamps;
    QString w = QStringLiteral("%1 = :p_yymm").arg(t.col("yymm"));
    binds.push_back({":p_yymm", f.yymm});
    if (!includeIssued)
        w += QStringLiteral(" AND ") + TaxRegister::openCondition(t.stampCol(type));
    if (!t.kindCol.isEmpty()) {
        w += QStringLiteral(" AND %1 = :p_kind").arg(t.kindCol);
        binds.push_back({":p_kind", t.kindValue});
    }
    // A record without an execution mark counts as executed. "A", like any other value, adds no
    // condition.
    if (f.target == QLatin1String("1")) {
        w += QStringLiteral(" AND (%1 IS NULL OR %1 = '' OR %1 = :p_exec)").arg(t.col("exec"));
        binds.push_back({":p_exec", QStringLiteral("집행")});
    } else if (f.target == QLatin1String("2")) {
        w += QStringLiteral(" AND %1 = :p_exec").arg(t.col("exec"));
        binds.push_back({":p_exec", QStringLiteral("서비스")});
    } else if (f.target == QLatin1String("3")) {
        w += QStringLiteral(" AND %1 = :p_invo").arg(t.col("invo"));
        binds.push_back({":p_invo", QStringLiteral("I")});
    }
    if (!f.clcd.isEmpty()) {
        w += QStringLiteral(" AND %1 = :p_clcd").arg(clientCol);
        binds.push_back({":p_clcd", f.clcd});
    }
    if (!f.brands.isEmpty()) {
        QStringList marks;
        // marks.size() grows with each pass, which keeps the names distinct: two brands give IN
        // (:p_brcd0, :p_brcd1).
        for (const QString &b : f.brands) {
            const QString mark = QStringLiteral(":p_brcd%1").arg(marks.size());
            marks << mark;
            binds.push_back({mark, b});
        }
        w += QStringLiteral(" AND %1 IN (%2)").arg(t.col("brcd"), marks.join(QStringLiteral(", ")));
    }
    if (!f.mscd.isEmpty()) {
        w += QStringLiteral(" AND %1 = :p_mscd").arg(m.mscdExpr());
        binds.push_back({":p_mscd", f.mscd});
    }
    if (withMecd && !f.mecd.isEmpty()) {
        w += QStringLiteral(" AND %1 = :p_mecd").arg(t.col("mecd"));
        binds.push_back({":p_mecd", f.mecd});
    }
    if (!f.sjnm.isEmpty()) {
        w += QStringLiteral(" AND %1 = :p_sjnm").arg(t.col("sjnm"));
        binds.push_back({":p_sjnm", f.sjnm});
    }
    // A range counts only when both ends are given, a single end is ignored. BETWEEN includes both
    // ends.
    if (!f.ilno1.isEmpty() && !f.ilno2.isEmpty()) {
        w += QStringLiteral(" AND %1 BETWEEN :p_ilno1 AND :p_ilno2").arg(t.col("ilno"));
        binds.push_back({":p_ilno1", f.ilno1});
        binds.push_back({":p_ilno2", f.ilno2});
    }
    if (m.hasSeqn && !f.seq1.isEmpty() && !f.seq2.isEmpty()) {
        w += QStringLiteral(" AND %1 BETWEEN :p_seq1 AND :p_seq2").arg(t.col("seqn"));
        binds.push_back({":p_seq1", f.seq1});
        binds.push_back({":p_seq2", f.seq2});
    }
    return w;
}

namespace {
// Trust bills the full amount, commission the fee. search() takes the records where this column is
// not zero and record() those where it is, so both must use this function to split the selection
// without gap or overlap.
QString amountCol(const TMediumSelection &m, TIssueKind kind)
{
    return m.col(kind == TIssueKind::Trust ? QStringLiteral("amnt") : QStringLiteral("susu"));
}
QString vatCol(const TMediumSelection &m, TIssueKind kind)
{
    return m.col(kind == TIssueKind::Trust ? QStringLiteral("amvt") : QStringLiteral("suvt"));
}
} // namespace

std::vector<TInvoice> search(const TIssueFilter &f, TIssueKind kind, bool grouped)
{
    const TMediumSelection *m = selectionOf(f.medium);
    // Raised as TDbError, so the caller handles a missing medium the same way as a failed query.
    if (!m)
        throw TDbError(QStringLiteral("매체구분을 선택 Check 해 주세요"));
    TBinds binds;
    const QString where = selectionWhere(f, *m, kind, binds, f.includeIssued);
    const QString client = kind == TIssueKind::Trust ? m->clientCol : m->commissionClientCol;
    const QString amount = amountCol(*m, kind);
    // The sort positions are company, client, serial, so the invoices come out by company and then
    // client. The texts are put in by one arg() call, which does not replace markers again inside
    // inserted text. A null amount counts as zero, a negative one is kept.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT %1, %2, %3, %4, COALESCE(%5, 0), COALESCE(%6, 0) FROM %7 "
                                          "WHERE %8 AND COALESCE(%5, 0) <> 0 ORDER BY 3, 4, 2")
                               .arg(m->col("yymm"), m->col("ilno"), m->mscdExpr(), client, amount, vatCol(*m, kind),
                                    m->stamps->table, where),
                           binds);
    std::vector<TGroup> groups;
    // Holds positions in groups, not pointers, because push_back() can move the elements. For the
    // same reason g below is valid for one pass only.
    std::map<std::pair<QString, QString>, size_t> byParty;
    const bool group = grouped || m->alwaysGrouped;
    while (Db::next(q)) {
        const QString yymm = q.value(0).toString(), ilno = q.value(1).toString();
        const QString mscd = q.value(2).toString(), clcd = q.value(3).toString();
        const double amnt = q.value(4).toDouble(), amvt = q.value(5).toDouble();
        TGroup *g = nullptr;
        if (group) {
            // groups.size() is the position the new group is about to get. A pair seen before
            // keeps its old position: records of 100 and 250 for one company and client give one
            // row of 350 with two keys.
            auto [it, added] = byParty.try_emplace({mscd, clcd}, groups.size());
            if (added)
                groups.push_back(TGroup{yymm, ilno, mscd, clcd, 0, 0, {}});
            g = &groups[it->second];
        } else {
            groups.push_back(TGroup{yymm, ilno, mscd, clcd, 0, 0, {}});
            g = &groups.back();
        }
        // Plain sums of the stored amounts; the row shows the highest month and serial.
        g->amount += amnt;
        g->vat += amvt;
        // The comparison is on text, which gives the highest value as long as the stored values
        // have equal length.
        g->yymm = std::max(g->yymm, yymm);
        g->ilno = std::max(g->ilno, ilno);
        // Every serial is kept, though the row shows only the highest: each record has to be
        // stamped. The zero test is made per record, so a group of 100 and -100 still becomes a
        // row, with amount 0.
        g->keys << ilno;
    }
    TPartyCache parties;
    std::vector<TInvoice> out;
    out.reserve(groups.size());
    for (const TGroup &g : groups)
        out.push_back(invoiceOf(g, f, kind, parties));
    return out;
}

// ---------------------------------------------------------------------------------------

TIssueRun::TIssueRun(const TIssueFilter &filter, TIssueKind kind, std::vector<TInvoice> invoices, TRunOptions options)
    : m_filter(filter), m_kind(kind), m_invoices(std::move(invoices)), m_options(std::move(options)),
      m_sel(selectionOf(filter.medium))
{
    // An unknown medium leaves m_sel null. prepare() refuses such a run, while record()
    // dereferences the pointer, so it may only follow a successful prepare().
    if (m_options.templateFolder.isEmpty())
        m_options.templateFolder = TPaths::excelFolder();
}

// Contains the serial, so it is meaningful only after prepare(). record() uses it for both of its
// stamp calls, which gives all records of the run the same stamp.
QString TIssueRun::stamp() const { return TaxRegister::invoiceStamp(m_filter.issueDate, m_serial); }

// The template must match sheetColumns() of the same kind, since cells are addressed by column
// number.
QString TIssueRun::templatePath() const
{
    return QDir(m_options.templateFolder)
        .filePath(m_kind == TIssueKind::Trust ? QStringLiteral("전자세금계산서위수탁.xls")
                                              : QStringLiteral("전자세금계산서일반.xls"));
}

// Added up from the invoices at each call, 0 when there are none; record() writes it as the run's
// total.
double TIssueRun::amount() const
{
    double s = 0;
    for (const TInvoice &i : m_invoices)
        s += i.amount;
    return s;
}

double TIssueRun::vat() const
{
    double s = 0;
    for (const TInvoice &i : m_invoices)
        s += i.vat;
    return s;
}

// With S for the serial, a trust run of 2024-03-05 gives A20240305-S-10.xls, commission starts
// with B. Option 2 puts the cleaned client name before the number; a blank name leaves two dashes
// in a row. The extension is the template's once writeWorkbooks() has opened it.
QString TIssueRun::fileName(int n) const
{
    QString name = (m_kind == TIssueKind::Trust ? QStringLiteral("A") : QStringLiteral("B")) + m_filter.date8() +
                   QLatin1Char('-') + m_serial + QLatin1Char('-');
    if (m_options.fileNameOption == 2) {
        // The client's name is typed text: it may only name a file of the chosen folder.
        const QString client = m_options.clientName.trimmed();
        name += (client.isEmpty() ? QString() : TExcelFiles::cleanBaseName(client)) + QLatin1Char('-');
    }
    return name + QString::number(n) + QLatin1Char('.') + m_ext;
}

namespace {
// The length of this list is the number of records the run must find open, one entry per record
// and not per invoice.
QStringList allKeys(const std::vector<TInvoice> &invoices)
{
    QStringList keys;
    for (const TInvoice &i : invoices)
        keys += i.keys;
    return keys;
}
// Shared by the check before writing and the one inside the transaction.
const QString kStampedSince = QStringLiteral("조회 후에 계산서가 발행되었거나 삭제된 자료가 있습니다.\r\n"
                                             "다시 조회한 후 처리해 주세요.");
} // namespace

// Compares counts: fewer open records than keys means that one was stamped or deleted since the
// search. The serial is read last, after the refusals.
bool TIssueRun::prepare(QString *message)
{
    if (m_invoices.empty() || !m_sel) {
        *message = QStringLiteral("DownLoad 할 데이터가 없습니다.");
        return false;
    }
    const QStringList keys = allKeys(m_invoices);
    if (TaxRegister::openRecords(*m_sel->stamps, invoiceType(m_kind), m_filter.yymm, keys) != keys.size()) {
        *message = kStampedSince;
        return false;
    }
    m_serial = TaxRegister::nextSerial(QStringLiteral("M"), m_filter.issueDate);
    return true;
}

// Fills the one opened template again for every ten invoices, stages each result under its path
// and saves them all at the end. Needs the serial from prepare() for the names.
bool TIssueRun::writeWorkbooks(QString *error, const std::function<void(int)> &progress)
{
    m_files.clear();
    const QDir folder(m_options.folder);
    // The resolved form of the folder, with links and ".." removed; the parent of each workbook
    // path is compared with it below.
    const QString inside = QFileInfo(folder.absolutePath()).canonicalFilePath();
    // Common exit for errors: removes the listed files and empties the list, so files() is empty
    // after a failure.
    auto fail = [&](const QString &why) {
        for (const QString &f : std::as_const(m_files))
            QFile::remove(f);
        m_files.clear();
        *error = why;
        return false;
    };
    TTemplateFiller filler;
    QString why;
    if (!filler.open(templatePath(), &why))
        return fail(why);
    // Must be set before the first fileName() call below, which appends it.
    m_ext = filler.format();
    const QList<TSheetColumn> &cols = sheetColumns(m_kind);
    const int total = int(m_invoices.size());
    // 23 invoices give three workbooks, for the invoices 1 to 10, 11 to 20 and 21 to 23, whose
    // names end in 10, 20 and 23.
    for (int start = 0; start < total; start += 10) {
        // The filler is reused, zero amounts are not written and the last workbook may have fewer
        // rows. Cells of the workbook before would show through if its changes were not dropped
        // first.
        filler.discardChanges();
        if (!filler.selectSheet(filler.firstSheet(), &why))
            return fail(why);
        const int end = std::min(start + 10, total);
        for (int n = start; n < end; ++n) {
            const TInvoice &inv = m_invoices[size_t(n)];
            // Invoices start in sheet row 7: with start 10, n = 12 goes to row 9. A full workbook
            // ends at row 16.
            const int row = 7 + (n - start);
            for (int c = 0; c < cols.size(); ++c) {
                const QVariant &v = inv.row.value(c);
                if (cols[c].amount) {
                    if (const double d = v.toDouble(); d != 0)
                        filler.setNumber(row, c + 1, d);
                } else {
                    filler.setText(row, c + 1, v.toString());
                }
            }
            // Counts filled rows, so 100 is reached before the files are saved. Integer division:
            // of 23 invoices the first reports 4.
            if (progress)
                progress((n + 1) * 100 / total);
        }
        const QString path = folder.absoluteFilePath(fileName(end));
        // The name contains typed text, so the path must still lie directly in the chosen folder.
        if (QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() != inside)
            return fail(QStringLiteral("저장 경로가 올바르지 않습니다: %1").arg(path));
        if (!filler.stage(path, &why))
            return fail(why);
        m_files << path;
    }
    // All workbooks of the run are written together: with an .xls template they go through
    // LibreOffice in one run. None appears unless all can.
    if (!filler.saveStaged(&why)) {
        // When the save fails none of the workbooks has been written. The list is emptied first so
        // that fail() deletes nothing, and a file that already had one of these names stays.
        m_files.clear();
        return fail(why);
    }
    return true;
}

// Everything inside the lambda shares one transaction. The exception for a wrong count ends it, so
// neither stamps nor register row remain. The count is checked again because records can change
// while the workbooks are written. The files themselves are not touched here.
bool TIssueRun::record(QString *error)
{
    const TaxRegister::TInvoiceType type = invoiceType(m_kind);
    const TStampTable &t = *m_sel->stamps;
    const QStringList keys = allKeys(m_invoices);
    return runWrite(
        [&](TWriteTx &tx) {
            if (TaxRegister::stampRecords(tx, t, type, stamp(), m_filter.yymm, keys) != keys.size())
                throw TDbError(kStampedSince);
            // The filter's records without an amount go with the run, so they are not left
            // open for ever.
            TBinds binds;
            // The counterpart of the condition in search(), which takes amounts other than zero.
            // The month and all filters are the same, so only records the user's selection covered
            // are stamped.
            const QString where = selectionWhere(m_filter, *m_sel, m_kind, binds, true) +
                                  QStringLiteral(" AND COALESCE(%1, 0) = 0").arg(amountCol(*m_sel, m_kind));
            TaxRegister::stampWhere(tx, t, type, stamp(), where, binds);

            TaxRegister::TRegisterRow reg;
            // The register row keeps the filter as it was searched, not what was found: client,
            // company and media code are empty when they were not filtered by. Only the two
            // amounts come from the invoices.
            reg.date = m_filter.issueDate;
            reg.ilno = m_serial;
            reg.type = type;
            reg.mekb = t.letter;
            reg.clcd = m_filter.clcd;
            reg.brcd = m_filter.brandText();
            reg.mscd = m_filter.mscd;
            reg.mecd = m_filter.mecd;
            reg.amnt = amount();
            reg.amvt = vat();
            if (m_kind == TIssueKind::Trust)
                reg.fmk1 = m_filter.pmok;
            TaxRegister::insertRow(tx, reg);
        },
        false, error);
}

} // namespace TaxInvoiceIssue
