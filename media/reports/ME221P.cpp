#include "media/reports/ME221P.h"

#include "core/ClassRegistry.h"
#include "core/db/FbFetch.h"
#include "core/grid/Grid.h"
#include "media/MediaChoice.h"
#include "media/reports/MediaRecordRead.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSet>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

TOVANEL_REGISTER_FORM(TME221F);

namespace ME221 {

namespace {

// The union's columns the records are made of.
const QStringList kMe221Roles = {"yymm", "ilno", "bncd", "tmcd", "clcd", "brcd", "mscd", "mecd", "sjnm", "amnt", "amvt", "susu", "suvt", "menm"};

} // namespace

QString sql(const MediaReport::TFilter &f, TBinds *binds)
{
    const QString members = MediaReport::unionSql(f, kMe221Roles, binds, ME219::roleOf);
    // Per record: the ad cost 0 when missing, the VATs floored (broadcast's inside the totals
    // as stored, and an AOR fee's commission VAT too), the totals with an empty part as 0 and
    // over the VAT as it enters them; an AOR fee of another kind keeps its commission columns
    // empty.
    return QStringLiteral(
               "SELECT u.MEKB AS STR, %1 AS MEKB, SUBSTRING(u.YYMM FROM 1 FOR 4) AS TYEAR, SUBSTRING(u.YYMM FROM 5 FOR 2) AS TMNTH, "
               "u.BNCD, b.pe_bnnm AS BNNM, u.TMCD, c.pe_tmnm AS TMNM, d.ad_clnm AS CLNM, e.br_brnm AS BRNM, "
               "f.ad_clnm AS MSNM, CASE WHEN u.MEKB = '5' THEN u.MENM ELSE g.mc_menm END AS MENM, "
               "u.CLCD, u.BRCD, u.MSCD, CAST('1' AS VARCHAR(1)) AS STR2, u.MECD, u.SJNM, "
               "COALESCE(u.AMNT, 0) AS AMNT, FLOOR(u.AMVT) AS AMVT, "
               "FLOOR(COALESCE(u.AMNT, 0) + COALESCE(CASE WHEN u.MEKB = '1' THEN u.AMVT ELSE FLOOR(u.AMVT) END, 0)) AS AMTT, "
               "u.SUSU, FLOOR(u.SUVT) AS SUVT, "
               "CASE WHEN u.SUSU IS NULL AND u.SUVT IS NULL THEN NULL "
               "ELSE FLOOR(COALESCE(u.SUSU, 0) + COALESCE(CASE WHEN u.MEKB IN ('1', '8') THEN u.SUVT ELSE FLOOR(u.SUVT) END, 0)) "
               "END AS SUTT "
               "FROM (%2) u%3 ORDER BY u.MEKB, u.BNCD, u.TMCD, u.CLCD, u.BRCD, u.MSCD, u.MECD, u.YYMM, u.ILNO")
        .arg(ME219::kindLabelSql(QStringLiteral("u.MEKB")), members, ME219::nameJoins());
}

namespace {

// The text columns of a record read, kept by number, and its amounts.
enum TMe221Text { tMekb, tYymm, tIlno, tBncd, tTmcd, tClcd, tBrcd, tMscd, tMecd, tSjnm, tMenm, kMe221Texts };
enum TMe221Amount { aAmnt, aAmvt, aSusu, aSuvt, kMe221Amounts };

struct TMe221Read {
    int text[kMe221Texts];
    double amount[kMe221Amounts];
    unsigned nulls; // bit per amount
};

// The statement's order: kind, division, team, advertiser, brand, media company, medium,
// month, record.
constexpr TMe221Text kMe221Order[] = {tMekb, tBncd, tTmcd, tClcd, tBrcd, tMscd, tMecd, tYymm, tIlno};
constexpr int kMe221Keys = int(std::size(kMe221Order));

// The names of one column's codes (a name by one code) or of the pairs of two columns'.
std::vector<QVariant> me221Names(const LevelReport::TName &name, const std::vector<MediaRecordRead::TTexts> &texts, TMe221Text code)
{
    std::vector<std::vector<QVariant>> codes;
    for (int id = 0; id < texts[code].size(); ++id)
        codes.push_back({texts[code].cell(id)});
    return MediaRecordRead::namesOf(name, codes);
}

QHash<qint64, QVariant> me221PairNames(const LevelReport::TName &name, const std::vector<MediaRecordRead::TTexts> &texts,
                                       const std::vector<TMe221Read> &read, TMe221Text first, TMe221Text second)
{
    auto pairOf = [](int a, int b) { return (qint64(a + 1) << 32) | qint64(b + 1); };
    QList<qint64> pairs;
    QSet<qint64> seen;
    for (const TMe221Read &r : read) {
        const qint64 p = pairOf(r.text[first], r.text[second]);
        if (!seen.contains(p)) {
            seen.insert(p);
            pairs << p;
        }
    }
    std::vector<std::vector<QVariant>> codes;
    for (qint64 p : pairs)
        codes.push_back({texts[first].cell(int(p >> 32) - 1), texts[second].cell(int(p & 0xffffffff) - 1)});
    const std::vector<QVariant> names = MediaRecordRead::namesOf(name, codes);
    QHash<qint64, QVariant> out;
    for (qsizetype k = 0; k < pairs.size(); ++k)
        out.insert(pairs.at(k), names[size_t(k)]);
    return out;
}

} // namespace

// The records read bare from the union, ordered, named and computed here: the statement of
// sql() gives the same cells, but its sort, its join and its six names per row cost the
// engine more than the reading itself over a year of placements.
LevelReport::TTable rows(const MediaReport::TFilter &f)
{
    using MediaRecordRead::TTexts;
    const FbFetch::TSnapshot snapshot; // the records and their names of one moment
    TBinds binds;
    const QString members = MediaReport::unionSql(f, kMe221Roles, &binds, ME219::roleOf);
    std::vector<TTexts> texts(kMe221Texts);
    std::vector<TMe221Read> read;
    {
        FbFetch::TRows q(members, binds);
        const char *textAliases[kMe221Texts] = {"MEKB", "YYMM", "ILNO", "BNCD", "TMCD", "CLCD", "BRCD", "MSCD", "MECD", "SJNM", "MENM"};
        const char *amountAliases[kMe221Amounts] = {"AMNT", "AMVT", "SUSU", "SUVT"};
        int textAt[kMe221Texts], amountAt[kMe221Amounts];
        for (int t = 0; t < kMe221Texts; ++t)
            textAt[t] = q.indexOf(QLatin1String(textAliases[t]));
        for (int a = 0; a < kMe221Amounts; ++a)
            amountAt[a] = q.indexOf(QLatin1String(amountAliases[a]));
        while (q.next()) {
            TMe221Read r;
            for (int t = 0; t < kMe221Texts; ++t)
                r.text[t] = texts[size_t(t)].add(q, textAt[t]);
            r.nulls = 0;
            for (int a = 0; a < kMe221Amounts; ++a) {
                const bool null = q.isNull(amountAt[a]);
                r.amount[a] = null ? 0.0 : q.number(amountAt[a]);
                r.nulls |= unsigned(null) << a;
            }
            read.push_back(r);
        }
    }

    // The order of the statement, by each column's places in the database's order.
    std::vector<std::vector<int>> places;
    for (TMe221Text t : kMe221Order)
        places.push_back(texts[t].places());
    struct TKey {
        int place[kMe221Keys];
        unsigned row;
    };
    std::vector<TKey> order(read.size());
    for (size_t r = 0; r < read.size(); ++r) {
        for (int k = 0; k < kMe221Keys; ++k)
            order[r].place[k] = places[size_t(k)][size_t(read[r].text[kMe221Order[k]] + 1)];
        order[r].row = unsigned(r);
    }
    std::sort(order.begin(), order.end(), [](const TKey &a, const TKey &b) {
        return std::lexicographical_compare(std::begin(a.place), std::end(a.place), std::begin(b.place), std::end(b.place));
    });

    // The names: each table read once for the codes of the rows.
    const std::vector<QVariant> bnnm = me221Names({"pe200t", "pe_bnnm", {{"pe_bncd", "BNCD"}}}, texts, tBncd);
    const std::vector<QVariant> clnm = me221Names({"client", "ad_clnm", {{"ad_clcd", "CLCD"}}}, texts, tClcd);
    const std::vector<QVariant> msnm = me221Names({"client", "ad_clnm", {{"ad_clcd", "MSCD"}}}, texts, tMscd);
    const std::vector<QVariant> menm = me221Names({"me010t", "mc_menm", {{"mc_mecd", "MECD"}}}, texts, tMecd);
    const QHash<qint64, QVariant> tmnm =
        me221PairNames({"pe201t", "pe_tmnm", {{"pe_bncd", "BNCD"}, {"pe_tmcd", "TMCD"}}}, texts, read, tBncd, tTmcd);
    const QHash<qint64, QVariant> brnm =
        me221PairNames({"brand", "br_brnm", {{"br_clcd", "CLCD"}, {"br_brcd", "BRCD"}}}, texts, read, tClcd, tBrcd);
    auto nameOf = [](const std::vector<QVariant> &names, int id) { return id < 0 ? QVariant() : names[size_t(id)]; };
    auto pairName = [](const QHash<qint64, QVariant> &names, int a, int b) { return names.value((qint64(a + 1) << 32) | qint64(b + 1)); };

    // What a kind's number gives: its label, and which totals take its VAT whole.
    const TTexts &kinds = texts[tMekb];
    const QStringList kindNames = MediaChoice::kindNames();
    std::vector<QVariant> label(size_t(kinds.size()));
    std::vector<char> broadcast(size_t(kinds.size())), wholeSuvt(size_t(kinds.size())), outdoor(size_t(kinds.size()));
    for (int id = 0; id < kinds.size(); ++id) {
        const QStringView k = MediaRecordRead::padless(kinds.text(id));
        for (int i = 1; i < kindNames.size(); ++i)
            if (k == QString::number(i)) {
                QString l = kindNames.at(i);
                while (l.startsWith(QLatin1Char(' ')))
                    l.remove(0, 1);
                label[size_t(id)] = MediaRecordRead::padless(l).toString();
            }
        broadcast[size_t(id)] = k == u"1";
        wholeSuvt[size_t(id)] = k == u"1" || k == u"8";
        outdoor[size_t(id)] = k == u"5";
    }
    const TTexts &months = texts[tYymm];
    std::vector<QVariant> year, month;
    for (int id = 0; id < months.size(); ++id) {
        year.emplace_back(MediaRecordRead::substring(months.text(id), 0, 4));
        month.emplace_back(MediaRecordRead::substring(months.text(id), 4, 2));
    }
    const QVariant one(QStringLiteral("1"));

    // The columns in the grid's order, its count column among them (the grid counts), so that
    // the grid shows the table's rows as they are.
    LevelReport::TTable t;
    t.fields = LevelReport::gridOrder(layout());
    t.rows.reserve(read.size());
    auto cell = [&texts](const TMe221Read &r, TMe221Text c) -> const QVariant & { return texts[c].cell(r.text[c]); };
    for (const TKey &key : order) {
        const TMe221Read &r = read[key.row];
        const int kind = r.text[tMekb];
        QVariantList row;
        row.reserve(t.fields.size());
        row << cell(r, tMekb) << (kind < 0 ? QVariant() : label[size_t(kind)]);
        row << (r.text[tYymm] < 0 ? QVariant() : year[size_t(r.text[tYymm])])
            << (r.text[tYymm] < 0 ? QVariant() : month[size_t(r.text[tYymm])]);
        row << cell(r, tBncd) << nameOf(bnnm, r.text[tBncd]) << cell(r, tTmcd) << pairName(tmnm, r.text[tBncd], r.text[tTmcd])
            << nameOf(clnm, r.text[tClcd]) << pairName(brnm, r.text[tClcd], r.text[tBrcd]) << nameOf(msnm, r.text[tMscd]);
        // The outdoor record names its own medium.
        row << (kind >= 0 && outdoor[size_t(kind)] ? cell(r, tMenm) : nameOf(menm, r.text[tMecd]));
        row << cell(r, tClcd) << cell(r, tBrcd) << cell(r, tMscd) << one << cell(r, tMecd) << cell(r, tSjnm) << QVariant();
        // The amounts as the statement computes them, in the same double arithmetic.
        auto null = [&r](int a) { return (r.nulls >> a) & 1u; };
        const bool whole = kind >= 0 && broadcast[size_t(kind)], suvtWhole = kind >= 0 && wholeSuvt[size_t(kind)];
        const double amnt = r.amount[aAmnt], amvt = r.amount[aAmvt], susu = r.amount[aSusu], suvt = r.amount[aSuvt];
        row << QVariant(amnt) << (null(aAmvt) ? QVariant() : QVariant(std::floor(amvt)))
            << QVariant(std::floor(amnt + (null(aAmvt) ? 0.0 : whole ? amvt : std::floor(amvt))));
        row << (null(aSusu) ? QVariant() : QVariant(susu)) << (null(aSuvt) ? QVariant() : QVariant(std::floor(suvt)))
            << (null(aSusu) && null(aSuvt) ? QVariant()
                                          : QVariant(std::floor(susu + (null(aSuvt) ? 0.0 : suvtWhole ? suvt : std::floor(suvt)))));
        t.rows.push_back(std::move(row));
    }
    if (!t.rows.empty() && t.rows.front().size() != t.fields.size())
        throw std::logic_error("media records: the record columns are not the grid's");
    ME219::shownWon(t);
    return t;
}

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        l.levelAlias.clear();
        l.detailCode.clear();
        l.columns = {{"STR", "STR", {}, 0},           {"MEKB", "MEKB", "구분", 60},       {"TYEAR", "TYEAR", "년", 40},
                     {"TMNTH", "TMNTH", "월", 30},     {"BNCD", "BNCD", {}, 0},            {"BNNM", "BNNM", "본부명", 80},
                     {"TMCD", "TMCD", {}, 0},          {"TMNM", "TMNM", "팀 명", 80},      {"CLNM", "CLNM", "광고주명", 110},
                     {"BRNM", "BRNM", "브랜드명", 90},  {"MSNM", "MSNM", "매체사명", 100},  {"MENM", "MENM", "매체명", 100},
                     {"CLCD", "CLCD", {}, 0},          {"BRCD", "BRCD", {}, 0},            {"MSCD", "MSCD", {}, 0},
                     {"STR2", "STR2", {}, 0},          {"MECD", "MECD", {}, 0},            {"SJNM", "SJNM", "소재명", 120},
                     {"CNT", "CNT", "건수", 50, true},
                     {"AMNT", "AMNT", "광고비", 100, true, true},   {"AMVT", "AMVT", "광고부가세", 90, true, true},
                     {"AMTT", "AMTT", "광고비계", 100, true, true}, {"SUSU", "SUSU", "수수료", 90, true, true},
                     {"SUVT", "SUVT", "수수료부가세", 90, true, true}, {"SUTT", "SUTT", "수수료계", 90, true, true}};
        return l;
    }();
    return l;
}

} // namespace ME221

TME221F::TME221F(QWidget *parent)
    : TME219Family(ME219::familyDesc(QStringLiteral("광고주 브랜드 매체사 매체 건별(ME221F)"),
                                     QStringLiteral("광고주 브랜드 매체사 매체별 건별"), ME221::layout(), QStringLiteral("ME221FR")),
                   7, QStringLiteral("No"), parent)
{
    View1->tableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    finishSetup();
}

LevelReport::TTable TME221F::rows(const MediaReport::TFilter &f) { return ME221::rows(f); }

void TME221F::showRows(const LevelReport::TTable &table)
{
    TMediaReportForm::showRows(table);
    if (View1->recordCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
}

QString TME221F::excelTitle() const { return QStringLiteral("테스트"); }
