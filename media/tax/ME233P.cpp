/*
 * Lists the invoice candidates of one month's media records and hands the ticked ones to the
 * register and the provider's workbook. A search copies the filter boxes into m_search, from which
 * candidates builds the query and fillRows completes the loaded grid rows. The export takes its
 * rows from the grid and its invoice type from m_search, so both must stem from the same search;
 * m_open tells whether they do, and closeGrid drops the rows when a choice they depend on changes.
 * After an export the same m_search is run again, which is why it is kept as a member.
 */
#include "media/tax/ME233P.h"

#include "core/entry/Entered.h"
#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncTax.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/entry/TypedDate.h"
#include "core/page/FlowRow.h"
#include "master/ClientUi.h"
#include "media/MediaUi.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRmecdP.h"
#include "media/entry/MediaEntryFrame.h"
#include "media/MediaRecord.h"
#include "media/YearMonthBoxes.h"
#include "media/tax/TaxInvoiceIssue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

TOVANEL_REGISTER_FORM(TME233F);

namespace InvoiceUpload {

namespace {

// What the upload form adds to a medium's selection (TaxInvoiceIssue): the date of its
// invoices, the item text, and the column that names the medium within its table ("" none).
// Table, stamps, kind filter, sequence and media-code rules are the selection's, the source
// code its rows carry the register's.
struct TUploadMedium {
    const char *table, *dateSuffix, *item, *kindSuffix;
};

// Joins the shared selection of a medium with what this form adds to it. The pointer own leads
// into the static table of mediumOf, so copying a TMedium copies no texts.
struct TMedium {
    const TaxInvoiceIssue::TMediumSelection *sel = nullptr;
    const TUploadMedium *own = nullptr;

    QString col(const char *suffix) const { return sel->col(QLatin1String(suffix)); }
    // An empty result means the table has no kind column; candidates tests for that before it
    // selects or groups by the kind.
    QString kindCol() const { return *own->kindSuffix ? col(own->kindSuffix) : QString(); }
    QString kubn() const { return TaxRegister::sourceCode(sel->stamps->table); }
};

// Resolves a selector text in two steps: the shared selection first, then the row of the local
// table with the same table name. A miss in either step gives nullopt, so a medium added to the
// shared selection also needs a row here before this form accepts it.
std::optional<TMedium> mediumOf(const QString &selector)
{
    static const TUploadMedium own[] = {
        {"ME110T", "eddd", "전파광고비", "mekb"},  {"ME120T", "cgdt", "인쇄광고비", "ingu"},
        {"ME130T", "cgdt", "CATV 광고비", "mekb"}, {"ME140T", "cgdt", "인터넷 광고비", ""},
        {"ME150T", "cgdt", "옥외 광고비", ""},     {"ME160T", "cgdt", "IPTV 광고비", ""},
        {"ME170T", "cgdt", "디지털 광고비", ""},
    };
    const TaxInvoiceIssue::TMediumSelection *sel = TaxInvoiceIssue::selectionOf(selector);
    if (!sel)
        return std::nullopt;
    // The match goes by table and not by selector, so selectors that share a table also share its
    // date column, item text and kind column.
    for (const TUploadMedium &u : own)
        if (sel->stamps->table == QLatin1String(u.table))
            return TMedium{sel, &u};
    return std::nullopt;
}

// The medium name of a record's kind within its table.
QString kindName(const TMedium &m, const QString &kind)
{
    const QString k = m.kubn();
    if (k == QLatin1String("JP"))
        return kind == QLatin1String("1") ? QStringLiteral("TV") : kind == QLatin1String("2") ? QStringLiteral("Radio") : QString();
    if (k == QLatin1String("NM"))
        return kind == QLatin1String("1") ? QStringLiteral("신문") : kind == QLatin1String("2") ? QStringLiteral("잡지") : QString();
    // Every kind other than "2", an empty one included, counts as CATV here, whereas the two
    // branches above give an empty name for a kind they do not know.
    if (k == QLatin1String("CA"))
        return kind == QLatin1String("2") ? QStringLiteral("위성") : QStringLiteral("CATV");
    // For these source codes the name follows from the code alone and the kind is not looked at.
    static const QList<QPair<const char *, const char *>> names = {
        {"IT", "인터넷"}, {"OY", "옥외"}, {"IP", "IPTV"}, {"DT", "디지털"}};
    for (const auto &[code, name] : names)
        if (k == QLatin1String(code))
            return QString::fromUtf8(name);
    return QString();
}

} // namespace

QString sourceCode(const QString &medium)
{
    const std::optional<TMedium> m = mediumOf(medium);
    return m ? m->kubn() : QString();
}

// Turns the text of brandListValue back into bare codes: "'A01', 'A02'" gives A01 and A02. Empty
// parts and an empty pair of quotes are dropped, and a code without quotes is taken as it is. The
// split is at each comma, so a code must not contain one.
QStringList brandCodes(const QString &listValue)
{
    QStringList out;
    for (QString code : listValue.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        code = code.trimmed();
        // A single quote character both starts and ends with a quote; the length test keeps it
        // from being taken for a quoted code.
        if (code.size() >= 2 && code.startsWith(QLatin1Char('\'')) && code.endsWith(QLatin1Char('\'')))
            code = code.mid(1, code.size() - 2);
        if (!code.isEmpty())
            out << code;
    }
    return out;
}

// Works in two layers. The inner query c groups the records and sums their amounts; the outer one
// joins names and addresses to the finished groups, so these columns need not appear in GROUP BY.
// An unknown selector throws TDbError here, while fillRows just returns for one.
QSqlQuery candidates(const TSearch &s)
{
    const std::optional<TMedium> m = mediumOf(s.medium);
    if (!m)
        throw TDbError(QStringLiteral("매체구분이 올바르지 않습니다: '%1'").arg(s.medium));
    auto c = [&m](const char *suffix) { return m->col(suffix); };
    const QString date = c(m->own->dateSuffix);
    // The same expression text goes into the select list and into GROUP BY; SQL accepts the
    // ungrouped-looking column only while the two agree.
    const QString mscd = m->sel->mscdExpr();
    const bool broadcast = m->kubn() == QLatin1String("JP");
    // Broadcast VATs are one tenth of each record's amount truncated toward zero, then
    // summed; the division by ten keeps whole amounts exact where a product by 0.1 would not.
    auto vat = [&](const char *amount, const char *stored) {
        // An amount of 12345 gives 1234 and one of -12345 gives -1234; null and zero fall to the
        // ELSE. Since each record is cut before the sum, two records of 19 give 1 + 1 = 2, where a
        // tenth of their total 38 would give 3.
        if (broadcast)
            return QStringLiteral("SUM(CASE WHEN %1 > 0 THEN FLOOR(%1 / 10) WHEN %1 < 0 THEN CEILING(%1 / 10) ELSE 0 END)")
                .arg(c(amount));
        // The other media sum the VAT stored with the record, null counting as zero, and ignore
        // the amount argument.
        return QStringLiteral("SUM(COALESCE(%1, 0))").arg(c(stored));
    };
    // 'OK' sorts above the empty string, so MAX marks a whole group as soon as one of its records
    // carries a stamp.
    auto flag = [](const QString &col) {
        // As VARCHAR: a CHAR literal comes back padded to its byte width.
        return QStringLiteral("CAST(MAX(CASE WHEN COALESCE(%1, '') <> '' THEN 'OK' ELSE '' END) AS VARCHAR(2))").arg(col);
    };
    const QString kindCol = m->kindCol();
    // Without a kind column a typed empty constant takes its place, so the result has a KIND
    // column for every medium and fillRows can read it without a special case.
    const QString kind = !kindCol.isEmpty() ? kindCol : QStringLiteral("CAST('' AS VARCHAR(1))");
    // The grouping decides what one candidate row is. A kind column keeps different kinds on
    // separate rows; billing party and media company always separate rows.
    QStringList groupBy;
    if (!kindCol.isEmpty())
        groupBy << kindCol;
    groupBy << c("cgcd") << mscd;
    // Adding the two parts of the record key splits the groups down to that key. A selection
    // marked alwaysGrouped ignores the per-record choice.
    if (s.perRecord && !m->sel->alwaysGrouped)
        groupBy << c("yymm") << c("ilno");

    const TaxRegister::TStampTable &t = *m->sel->stamps;
    // RKEY is the highest record key of the group and RKEYS lists them all, separated by commas;
    // in a per-record group every entry is that one key. A latest date of "2026-03-05" gives TDATE
    // "20260305", and characters 9 and 10 give DAY1 "05", so the column is read as yyyy-mm-dd. The
    // many-argument arg fills all markers in one pass, so inserted SQL is not searched for markers
    // again.
    QString inner = QStringLiteral(
                        "SELECT MAX(%1 || %2) AS RKEY, LIST(%1 || %2, ',') AS RKEYS, MAX(%3) AS KIND, "
                        "REPLACE(MAX(%4), '-', '') AS TDATE, %5 AS AMEXEC, %6 AS SUEXEC, %7 AS CGCD, %8 AS MSCD, "
                        "MAX(%9) AS CLCD, MAX(%10) AS BRCD, SUM(COALESCE(%11, 0)) AS CGMT, %12 AS CGVT, "
                        "SUM(COALESCE(%13, 0)) AS SUMT, %14 AS SUVT, MAX(SUBSTRING(%4 FROM 9 FOR 2)) AS DAY1 FROM %15")
                        .arg(c("yymm"), c("ilno"), kind, date, flag(t.trustCol), flag(t.ordinaryCol), c("cgcd"), mscd,
                             c("clcd"), c("brcd"), c("amnt"), vat("amnt", "amvt"), c("susu"), vat("susu", "suvt"), t.table);
    // The records are chosen as the issue screen chooses them, the billing party being the
    // records' own billing column and the media-code filter applying as in a trust search.
    TBinds b;
    // selectionWhere also receives b, the same binds that go to Db::exec at the end, so the text
    // and b must stay together. The added condition drops records with nothing to invoice: a trust
    // search needs a nonzero amount, an ordinary one a nonzero commission, and null counts as
    // zero.
    const QString where =
        TaxInvoiceIssue::selectionWhere(s, *m->sel, s.trust ? TaxRegister::TInvoiceType::Trust : TaxRegister::TInvoiceType::Ordinary,
                                        c("cgcd"), m->sel->mecdTrust, b, s.includeIssued) +
        QStringLiteral(" AND COALESCE(%1, 0) <> 0").arg(s.trust ? c("amnt") : c("susu"));
    // The condition is appended after arg has run, so a percent sign in it cannot be mistaken for
    // a marker.
    inner += QStringLiteral(" WHERE ") + where + QStringLiteral(" GROUP BY ") +
             groupBy.join(QStringLiteral(", "));

    // Cuts the separators out of a registration number by position: "123-45-67890" becomes
    // "1234567890". The stored value must therefore have its separators at positions 4 and 7.
    auto saup = [](const char *a) {
        return QStringLiteral("SUBSTRING(%1.ad_saup FROM 1 FOR 3) || SUBSTRING(%1.ad_saup FROM 5 FOR 2) || "
                              "SUBSTRING(%1.ad_saup FROM 8 FOR 5)")
            .arg(QLatin1String(a));
    };
    // Builds the party columns for the join alias a, with v as the middle part of each result
    // name, such as V_MSCLNM. The address parts are coalesced because in SQL one null part would
    // make the whole concatenation null.
    auto party = [&saup](const char *a, const char *v) {
        return QStringLiteral("%1 AS V_%2SAUP, %3.ad_clnm AS V_%2CLNM, %3.ad_name AS V_%2NAME, "
                              "COALESCE(%3.ad_juso1, '') || COALESCE(%3.ad_juso2, '') AS V_%2ADDR, "
                              "%3.ad_upte AS V_%2UPTE, %3.ad_jong AS V_%2JONG, %3.ad_mail AS V_%2MAIL, "
                              "%3.ad_segm AS V_%2SEGM")
            .arg(saup(a), QLatin1String(v), QLatin1String(a));
    };
    // The left joins keep a candidate whose party has no client row; its names are then null. The
    // single pe100t row '00000' puts the own company's data on every row. The four amounts are
    // selected twice, once as invoice totals and once, with the suffix 1, as those of the first
    // item line.
    const QString sql =
        QStringLiteral("WITH c AS (") + inner +
        QStringLiteral(") SELECT c.RKEY, c.RKEYS AS V_KEYS, c.KIND, c.TDATE AS V_DATE, c.AMEXEC AS V_AMEXEC, "
                       "c.SUEXEC AS V_SUEXEC, ") +
        party("ms", "MS") + QStringLiteral(", ") + party("ad", "AD") + QStringLiteral(", ") + saup("my") +
        QStringLiteral(" AS V_MYSAUP, my.ad_clnm AS V_MYCLNM, my.ad_name AS V_MYNAME, my.ad_addr AS V_MYADDR, "
                       "my.ad_upte AS V_MYUPTE, my.ad_jong AS V_MYJONG, my.ad_mail AS V_MYMAIL, c.CGCD AS V_CGCD, "
                       "c.MSCD AS V_MSCD, c.CLCD AS V_CLCD, c.BRCD AS V_BRCD, c.CGMT AS V_CGMT, c.CGVT AS V_CGVT, "
                       "c.SUMT AS V_SUMT, c.SUVT AS V_SUVT, c.DAY1 AS V_DAY1, c.CGMT AS V_CGMT1, c.CGVT AS V_CGVT1, "
                       "c.SUMT AS V_SUMT1, c.SUVT AS V_SUVT1 FROM c "
                       "LEFT OUTER JOIN client ms ON ms.ad_clcd = c.MSCD "
                       "LEFT OUTER JOIN client ad ON ad.ad_clcd = c.CGCD "
                       "LEFT OUTER JOIN pe100t my ON my.ad_clcd = '00000'");
    return Db::exec(sql, b);
}

// Must run after loadQuery, since it reads RKEY, KIND and V_keys back from the grid, and with the
// search that loaded the rows, since the source code and the invoice type come from s and not from
// the row.
void fillRows(TGridView &view, const TSearch &s)
{
    const std::optional<TMedium> m = mediumOf(s.medium);
    if (!m)
        return;
    const QString kubn = m->kubn();
    for (int r = 0; r < view.rowCount(); ++r) {
        // The source code in front keeps records of different media tables apart when their own
        // keys are equal.
        view.setValue(r, "TKEY", kubn + view.value(r, "RKEY").toString());
        view.setValue(r, "V_kubn", kubn);
        view.setValue(r, "V_mekb", kindName(*m, view.value(r, "KIND").toString()));
        // These type codes differ from the ones ExcelBtnClick passes on for the same choice, "02"
        // and "01"; the two sets are not interchangeable.
        view.setValue(r, "V_sjong", s.trust ? QStringLiteral("06") : QStringLiteral("01"));
        view.setValue(r, "V_fmk1", QString::fromUtf8(m->own->item));
        view.setValue(r, "V_bigo", QStringLiteral(" "));
        view.setValue(r, "V_cung", QStringLiteral("02"));
        // The record keys come as a text blob; the issue reads them as text.
        const QVariant keys = view.value(r, "V_keys");
        if (keys.typeId() == QMetaType::QByteArray)
            view.setValue(r, "V_keys", QString::fromUtf8(keys.toByteArray()));
    }
}

} // namespace InvoiceUpload

// Creates the controls, places them in the rows, describes the grid and only then connects the
// signals, so setting the defaults here triggers none of this form's handlers.
TME233F::TME233F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("전자계산서양식 Excel Down(ME233F)"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    // Three rows of filters and export settings; each wraps rather than widening the screen
    // past the tab area, and every box keeps its natural width.
    TFlowRow *rows[3] = {new TFlowRow, new TFlowRow, new TFlowRow};
    period = new TYearMonthBoxes(this, "ac_year", "ac_mnth");
    ac_clcd = ClientUi::edit(this, "ac_clcd", 5);
    ac_clnm = TMediaEntryFrame::nameEdit(this, "ac_clnm");
    ac_mscd = ClientUi::edit(this, "ac_mscd", 5);
    ac_msnm = TMediaEntryFrame::nameEdit(this, "ac_msnm");
    ac_mecd = ClientUi::edit(this, "ac_mecd", 6);
    ac_menm = TMediaEntryFrame::nameEdit(this, "ac_menm");
    // A max of 0 leaves the length limit of QLineEdit as it is.
    auto edit = [this](const char *name, int max) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (max > 0)
            e->setMaxLength(max);
        return e;
    };
    ac_sjnm = edit("ac_sjnm", 0);
    ac_ilno1 = edit("ac_ilno1", 4);
    ac_ilno2 = edit("ac_ilno2", 6);
    ac_seq1 = edit("ac_seq1", 6);
    ac_seq2 = edit("ac_seq2", 6);
    ac_brcd = new TCheckComboBox(this);
    ac_brcd->setObjectName("ac_brcd");
    ac_brcd->setMinimumWidth(110);
    ac_dskb = new QComboBox(this);
    ac_dskb->setObjectName("ac_dskb");
    // The item data is what the search passes on as its target; the text is for display only.
    for (const auto &[text, value] : QList<QPair<QString, QString>>{{QStringLiteral("전체"), "A"},
                                                                   {QStringLiteral("집행"), "1"},
                                                                   {QStringLiteral("서비스"), "2"},
                                                                   {QStringLiteral("인보이스"), "3"}})
        ac_dskb->addItem(text, value);
    // Index 1 carries the value "1", the same default that TSearch sets for its target.
    ac_dskb->setCurrentIndex(1);
    ac_mekb = new QComboBox(this);
    ac_mekb->setObjectName("ac_mekb");
    // These texts are themselves the selectors: SearchBTNClick passes the current one to mediumOf,
    // so a text changed here must also be known to the shared selection.
    ac_mekb->addItems({QStringLiteral("전파"), "TV", "Radio", QStringLiteral("인쇄"), QStringLiteral("잡지"),
                       QStringLiteral("신문"), "CATV", QStringLiteral("인터넷"), QStringLiteral("옥외"), "IPTV",
                       QStringLiteral("디지털")});
    auto box = [this](const char *name, const QString &text) {
        auto *b = new QCheckBox(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    CB_ustac = box("CB_ustac", QStringLiteral("위수탁"));
    CB_susu = box("CB_susu", QStringLiteral("수수료(일반)"));
    CB_sum = box("CB_sum", QStringLiteral("매체사 sum 조회"));
    CB_gun = box("CB_gun", QStringLiteral("건 별로 조회"));
    CB_execGn = box("CB_execGn", QStringLiteral("처리된 건 포함"));
    CB_adcost = box("CB_adcost", QStringLiteral("광고비청구"));
    CB_sucost = box("CB_sucost", QStringLiteral("수수료청구"));
    ac_bldt = ClientUi::dateEdit(this, "ac_bldt");
    ac_pmok = edit("ac_pmok", 0);
    ac_bigo = edit("ac_bigo", 0);
    ac_path = edit("ac_path", 0);
    ac_path->setReadOnly(true);
    CB_upclcd = new QComboBox(this);
    CB_upclcd->setObjectName("CB_upclcd");
    // ExcelBtnClick takes the first two characters as the provider code, so each entry has to
    // begin with its code.
    CB_upclcd->addItems({QStringLiteral("01.국세청홈텍스"), QStringLiteral("02.스마트빌")});
    SearchBTN = new QPushButton(QStringLiteral("조회"), this);
    OpenBTN = new QPushButton(QStringLiteral("File Open"), this);
    ExcelBtn = new QPushButton(QStringLiteral("ExcelDown"), this);
    for (QLineEdit *e : {ac_clcd, ac_mscd, ac_mecd, ac_ilno1, ac_ilno2, ac_seq1, ac_seq2})
        e->setMaximumWidth(60);

    // Puts the label, if there is one, directly in front of its control; the order of the calls
    // below is the order on screen.
    auto put = [&](int row, QWidget *w, const QString &label = {}) {
        if (!label.isEmpty())
            rows[row]->addWidget(new QLabel(label, this));
        rows[row]->addWidget(w);
    };
    put(0, CB_ustac);
    put(0, CB_susu);
    put(0, period->year, QStringLiteral("년월"));
    put(0, period->month);
    put(0, ac_clcd, QStringLiteral("청구처명"));
    put(0, ac_clnm);
    put(0, ac_brcd, QStringLiteral("브랜드"));
    put(0, ac_mscd, QStringLiteral("매체사"));
    put(0, ac_msnm);
    put(0, ac_mecd, QStringLiteral("매체명"));
    put(0, ac_menm);
    put(0, SearchBTN);
    put(1, CB_sum);
    put(1, CB_gun);
    put(1, ac_dskb, QStringLiteral("대상"));
    put(1, ac_mekb);
    put(1, ac_sjnm, QStringLiteral("소재명"));
    put(1, ac_ilno1, QStringLiteral("ILNO"));
    put(1, ac_ilno2);
    put(1, ac_seq1, QStringLiteral("Seq-No"));
    put(1, ac_seq2);
    put(1, CB_execGn);
    put(2, CB_adcost);
    put(2, CB_sucost);
    put(2, ac_bldt, QStringLiteral("작성일자"));
    put(2, ac_pmok, QStringLiteral("계산서품목"));
    put(2, ac_bigo, QStringLiteral("비고"));
    put(2, CB_upclcd, QStringLiteral("업로드업체"));
    put(2, ac_path);
    put(2, OpenBTN);
    put(2, ExcelBtn);
    for (TFlowRow *r : rows) {
        r->addStretch();
        outer->addLayout(r);
    }

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    auto text = TMediaEntryFrame::textColumn;
    auto money = [](const char *f, const char *c) { return TMediaEntryFrame::moneyColumn(f, c); };
    TGridColumn mekb = text("V_mekb", "매체구분", 60, true);
    mekb.footer = TGridSummary::Count;
    mekb.footerFormat = QStringLiteral("###건");
    TGridColumn tick = TGridColumn::tick(QStringLiteral("View1Check"));
    tick.caption = QStringLiteral("S");
    // The columns declared with false stay off the screen but are needed: fillRows reads RKEY,
    // KIND and V_keys and writes TKEY and V_kubn by these names, so a rename has to be made in
    // both places.
    QList<TGridColumn> cols = {tick, text("TKEY", "TKEY", 40, false),
                               text("V_kubn", "V_kubn", 30, false), mekb, text("V_sjong", "종류", 40, true),
                               text("V_date", "작성일", 70, true), text("V_amexec", "광고비처리", 60, true),
                               text("V_suexec", "수수료처리", 60, true), text("V_mssaup", "매체사등록번호", 90, true)};
    // Each row of captions runs parallel to one of the field arrays below, so both must be changed
    // together. The media company has seven captions because its registration number column was
    // already added above. The nullptr entries only fill the eighth place, which the loops up to 7
    // do not reach.
    const char *const partyCaps[][8] = {
        {"매체사명", "매체사대표", "매체사주소", "매체사업태", "매체사업종", "매체사메일", "매체사세금", nullptr},
        {"광고주등록번호", "광고주명", "광고주대표", "광고주주소", "광고주업태", "광고주업종", "광고주메일", "광고주세금"},
        {"당사등록번호", "당사이름", "당사대표", "당사주소", "당사업태", "당사업종", "당사메일", nullptr}};
    const char *const msFields[] = {"V_msclnm", "V_msname", "V_msaddr", "V_msupte", "V_msjong", "V_msmail", "V_mssegm"};
    const char *const adFields[] = {"V_adsaup", "V_adclnm", "V_adname", "V_adaddr", "V_adupte", "V_adjong", "V_admail", "V_adsegm"};
    const char *const myFields[] = {"V_mysaup", "V_myclnm", "V_myname", "V_myaddr", "V_myupte", "V_myjong", "V_mymail"};
    for (int i = 0; i < 7; ++i)
        cols << text(msFields[i], partyCaps[0][i], 90, true);
    for (int i = 0; i < 8; ++i)
        cols << text(adFields[i], partyCaps[1][i], 90, true);
    for (int i = 0; i < 7; ++i)
        cols << text(myFields[i], partyCaps[2][i], 90, true);
    for (const char *hidden : {"V_cgcd", "V_mscd", "V_clcd", "V_brcd"})
        cols << text(hidden, hidden, 40, false);
    cols << money("V_cgmt", "청구금액") << money("V_cgvt", "청구부가세") << money("V_sumt", "수수료")
         << money("V_suvt", "수수료부가세") << text("V_bigo", "비고", 40, true) << text("V_day1", "일자1", 40, true)
         << text("V_fmk1", "품목1", 100, true) << money("V_cgmt1", "청구금액1") << money("V_cgvt1", "정구부가세1")
         << money("V_sumt1", "수수료1") << money("V_suvt1", "수수료부가세1") << text("V_cung", "청구", 40, true)
         << text("V_keys", "V_keys", 40, false) << text("RKEY", "RKEY", 40, false) << text("KIND", "KIND", 40, false);
    View1->setColumns(cols);
    outer->addWidget(View1, 1);

    TPublicFUNC::AddGridInitMenu(this, {View1}, QStringLiteral("20170530"));
    // Comes after setColumns because a layout applies to existing columns. The key has to equal
    // the one the destructor saves under.
    TPublicFUNC::LoadGridLayouts(this, {View1}, QStringLiteral("20170530"));

    connect(SearchBTN, &QPushButton::clicked, this, &TME233F::SearchBTNClick);
    connect(OpenBTN, &QPushButton::clicked, this, &TME233F::OpenBTNClick);
    connect(ExcelBtn, &QPushButton::clicked, this, &TME233F::ExcelBtnClick);
    // Exactly one of each pair; the ticked one decides, unticking changes nothing else.
    auto pair = [this](QCheckBox *a, QCheckBox *b, std::function<void(bool)> also = {}) {
        // Unticking the partner raises its own toggled signal with false, which returns at once,
        // so the two handlers do not call each other in a circle. The function also receives true
        // for the first box of the pair and false for the second.
        connect(a, &QCheckBox::toggled, this, [this, b, also](bool on) {
            if (!on)
                return;
            b->setChecked(false);
            if (also)
                also(true);
            closeGrid();
        });
        connect(b, &QCheckBox::toggled, this, [this, a, also](bool on) {
            if (!on)
                return;
            a->setChecked(false);
            if (also)
                also(false);
            closeGrid();
        });
    };
    // A trust invoice has no choice between advertising cost and commission, so both boxes are
    // cleared and locked. An ordinary one unlocks them unticked, and ExcelBtnClick then insists on
    // one. The workbook path is cleared too and has to be chosen again.
    pair(CB_ustac, CB_susu, [this](bool trust) {
        CB_adcost->setChecked(false);
        CB_sucost->setChecked(false);
        CB_adcost->setEnabled(!trust);
        CB_sucost->setEnabled(!trust);
        ac_path->clear();
    });
    pair(CB_sum, CB_gun);
    // Ticking either box empties the grid as well, so the billing choice has to be made before the
    // search; made later, it costs the listed rows and their ticks.
    pair(CB_adcost, CB_sucost);
    connect(CB_execGn, &QCheckBox::toggled, this, [this] { closeGrid(); });
    connect(period->year, &QComboBox::currentTextChanged, this, [this] { closeGrid(); });
    connect(ac_mekb, &QComboBox::currentTextChanged, this, [this] { closeGrid(); });
    // textChanged also fires when a lookup answer fills the box, so a client chosen in the lookup
    // form closes the grid just as a typed one does.
    connect(ac_clcd, &QLineEdit::textChanged, this, [this] { closeGrid(); });
    // textEdited fires for typing only. ExcelBtnClick writes the date back into this box while it
    // still needs the ticked rows; with textChanged that write would empty the grid in the middle
    // of the issue.
    connect(ac_bldt, &QLineEdit::textEdited, this, [this] { closeGrid(); });
    // A workbook path belongs to the provider it was chosen for, so another provider needs a new
    // one.
    connect(CB_upclcd, &QComboBox::currentIndexChanged, this, [this] { ac_path->clear(); });
    ac_brcd->installEventFilter(this);
    Entry::proposeWhenEmpty(ac_bldt, [] { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); });
    // Enter on a ticked box goes on to what it asks next (the medium after the type and
    // grouping, the issue after the billing choice), on an unticked one to the next control;
    // F1 toggles, and ticking by F1 goes on as well.
    for (QCheckBox *b : {CB_ustac, CB_susu, CB_sum, CB_gun})
        Keys::tick(b, ac_mekb, [this] { focusNextChild(); }, Keys::TF1::WhenTicked);
    for (QCheckBox *b : {CB_adcost, CB_sucost})
        Keys::tick(b, ExcelBtn, [this] { focusNextChild(); }, Keys::TF1::WhenTicked);
    // The code boxes look their names up; a named one leads on.
    Keys::enter(ac_mecd, [this] {
        // An empty code opens the lookup form, whose choice arrives through ReceiveMsg; a typed
        // code gets its name at once.
        const QString typed = ac_mecd->text().trimmed();
        if (typed.isEmpty())
            TLoad::GetObj().MDForm(formClassOf<TSRmecdF>(), className(), 0, QStringLiteral("1"));
        else
            ac_menm->setText(TMedia::Get_menm(typed));
        SearchBTN->setFocus();
    });
    for (QLineEdit *c : {ac_clcd, ac_mscd})
        Keys::enter(c, [this, c] {
            // One handler serves both boxes. The numbers 0 and 1 tell them apart for the lookup
            // and correspond to VCLCD0 and VCLCD1 in ReceiveMsg.
            const bool client = c == ac_clcd;
            QLineEdit *n = client ? ac_clnm : ac_msnm;
            const QString typed = c->text().trimmed();
            if (typed.isEmpty())
                TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), client ? 0 : 1,
                                       client ? QStringLiteral("A") : QStringLiteral("B"));
            else
                n->setText(TPublicFUNC::Get_clnm(typed));
            // The focus moves on only when the name box has text, so a code for which no name came
            // back keeps the cursor in place.
            if (!n->text().isEmpty())
                (client ? static_cast<QWidget *>(ac_brcd) : ac_mecd)->setFocus();
        });
}

// The grid can still be read here: Qt deletes child widgets in the base class destructor, which
// runs after this body.
TME233F::~TME233F() { TPublicFUNC::SaveGridLayouts(this, {View1}, QStringLiteral("20170530")); }

void TME233F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    CB_ustac->setFocus();
}

// Rows and m_open go together, so searched() and the export see no search once the rows are gone.
// m_search keeps its old value, which does no harm while m_open is false.
void TME233F::closeGrid()
{
    View1->clear();
    m_open = false;
}

// Handles the refresh message itself by switching off all toolbar buttons, lets the lookup answers
// fill their pairs of code and name boxes, and passes whatever is left to the base form.
void TME233F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
    else if (!TMediaEntryFrame::answer(code, params,
                                       {{"VCLCD0", ac_clcd, ac_clnm, "CLCD", "CLNM"},
                                        {"VCLCD1", ac_mscd, ac_msnm, "CLCD", "CLNM"},
                                        {"VMECD0", ac_mecd, ac_menm, "MECD", "MENM"}}))
        TMsgForm::ReceiveMsg(code, params);
}

// Loads the brands when the brand box gets the focus, so the client code is read once it is
// complete and not at each keystroke. The event itself goes on to the base class.
bool TME233F::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == ac_brcd && !ac_clcd->text().trimmed().isEmpty())
            refillBrands();
    }
    return TMsgForm::eventFilter(watched, event);
}

// The box shows brand names while the search needs codes, so m_brandCodes holds the codes in the
// order of the items. Both are cleared and filled together; after a database error the part
// already read still matches.
void TME233F::refillBrands()
{
    ac_brcd->clearItems();
    m_brandCodes.clear();
    try {
        QSqlQuery q = Db::exec(QStringLiteral("SELECT br_brcd, br_brnm FROM brand WHERE br_clcd = :p_br_clcd ORDER BY br_brcd"),
                               {{":p_br_clcd", ac_clcd->text().trimmed()}});
        while (Db::next(q)) {
            m_brandCodes << q.value(0).toString();
            // The code was appended just before, so size minus one is its position: 0 for the
            // first brand, 1 for the second.
            ac_brcd->addCheckItem(q.value(1).toString(), int(m_brandCodes.size()) - 1);
        }
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
}

// With A01, A02 and A03 loaded and the first and third ticked the result is 'A01','A03'; with
// nothing ticked it is empty, which the search takes as no brand condition. The loop stops at the
// shorter of the two lists, so at() stays within range.
QString TME233F::brandListValue() const
{
    QStringList out;
    for (int i = 0; i < ac_brcd->count() && i < m_brandCodes.size(); ++i)
        if (ac_brcd->isChecked(i))
            out << QLatin1Char('\'') + m_brandCodes.at(i) + QLatin1Char('\'');
    return out.join(QLatin1Char(','));
}

void TME233F::SearchBTNClick()
{
    // The rows of the last search go first: a refused or failed one leaves nothing to tick.
    closeGrid();
    if (!CB_ustac->isChecked() && !CB_susu->isChecked()) {
        TfrmRs::Info(QStringLiteral("[위수탁용], [수수료용] 중 한개는 Check를 하셔야 합니다."));
        return;
    }
    if (!CB_sum->isChecked() && !CB_gun->isChecked()) {
        TfrmRs::Info(QStringLiteral("[매체사 sum 조회], [건 별로 처리] 중 한개는 Check를 하셔야 합니다."));
        return;
    }
    if (ac_mekb->currentText() == QStringLiteral("선택") || ac_mekb->currentIndex() < 0) {
        TfrmRs::Info(QStringLiteral("매체구분을 선택 Check 해 주세요"));
        return;
    }
    if (ac_dskb->currentData().toString().isEmpty()) {
        TfrmRs::Info(QStringLiteral("대상이 없습니다. "));
        ac_dskb->setFocus();
        return;
    }
    // An empty month means the period boxes could not be read as one; the search stops here
    // instead of running without a month.
    const QString yymm = MediaUi::searchMonth(period->year, period->month);
    if (yymm.isEmpty()) {
        TfrmRs::Info(TypedPeriod::refusal());
        period->year->setFocus();
        return;
    }
    const QString brands = brandListValue();
    // Brand codes are loaded per client, so without the client code they do not say whose brands
    // are meant.
    if (ac_clcd->text().trimmed().isEmpty() && !brands.isEmpty()) {
        TfrmRs::Info(QStringLiteral("브랜드코드가 있으면 광고주 코드도 있어야 합니다"));
        return;
    }
    // The conditions are gathered in a local copy and reach m_search only after every check has
    // passed, so a refused search leaves the previous conditions in place.
    InvoiceUpload::TSearch s;
    s.trust = CB_ustac->isChecked();
    s.medium = ac_mekb->currentText();
    s.target = ac_dskb->currentData().toString();
    s.yymm = yymm;
    s.clcd = ac_clcd->text().trimmed();
    s.brands = InvoiceUpload::brandCodes(brands);
    s.sjnm = ac_sjnm->text();
    s.mscd = ac_mscd->text().trimmed();
    s.mecd = ac_mecd->text().trimmed();
    s.ilno1 = ac_ilno1->text().trimmed();
    s.ilno2 = ac_ilno2->text().trimmed();
    s.seq1 = ac_seq1->text().trimmed();
    s.seq2 = ac_seq2->text().trimmed();
    // One box is enough to read: the check above ensures that one of the pair is ticked, and
    // ticking one unticks the other.
    s.perRecord = CB_gun->isChecked();
    s.includeIssued = CB_execGn->isChecked();
    m_search = s;
    closeGrid();
    runSearch();
    // A search that failed leaves m_open false and so does not also claim that nothing was found.
    if (m_open && View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// Reads m_search alone and none of the filter boxes, which lets ExcelBtnClick repeat the last
// search unchanged. loadQuery must precede fillRows, and the update bracket covers both, so the
// rows are not shown half filled.
void TME233F::runSearch()
{
    m_open = false;
    View1->beginUpdate();
    m_open = TGridView::search({View1}, [this] {
        QSqlQuery q = InvoiceUpload::candidates(m_search);
        View1->loadQuery(q);
        InvoiceUpload::fillRows(*View1, m_search);
    });
    View1->endUpdate();
}

// Only records a path; no file is opened here. The provider is confirmed first because changing it
// later clears the path. A cancelled dialog keeps the path chosen before.
void TME233F::OpenBTNClick()
{
    if (!TfrmRs::Question(QStringLiteral("[") + CB_upclcd->currentText() + QStringLiteral("] 가 맞습니까?")))
        return;
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QStringLiteral("Excel (*.xlsx);;All files (*)"));
    if (!file.isEmpty())
        ac_path->setText(file);
}

// Runs through the refusals first, then issues the ticked rows, writes the workbook and repeats
// the search. Nothing is issued until every check, the billing choice included, has passed.
void TME233F::ExcelBtnClick()
{
    // The toolbar stays hidden here, so the issue asks the save right itself.
    if (!MediaRecord::screenRight(className(), 1))
        return;
    // Rows already issued may be on the list in this mode, so issuing from it is refused. Toggling
    // the box closes the grid, so its state agrees with the search that listed the rows.
    if (CB_execGn->isChecked()) {
        TfrmRs::Info(QStringLiteral("[처리된 건 포함]에 Check가 되어 있습니다. 진행 불가!!"));
        return;
    }
    // The date read ("2026-3-5" is the 5th of March), written "yyyymmdd" for the peer's sheet.
    const std::optional<QString> typed = TypedDate::normalized(ac_bldt->text());
    if (!typed) {
        TfrmRs::Info(QStringLiteral("작성일자가 올바르지 않습니다."));
        return;
    }
    // "2026-03-05" becomes "20260305". The text can also be empty, which the write-back below
    // allows for.
    const QString date = QString(*typed).remove(QLatin1Char('-'));
    // Without an open search the tick count is not asked for and counts as zero.
    const int ticked = m_open ? View1->tickCount() : 0;
    if (ticked == 0) {
        TfrmRs::Info(QStringLiteral("Down Load 할 Data를 Check 해 주세요"));
        return;
    }
    if (ac_path->text().isEmpty()) {
        TfrmRs::Info(QStringLiteral("국세청 or 기타 전자계산서 업체 엑셀파일 경로가 지정되지 않았습니다."));
        return;
    }
    // 100 rows still pass; 101 are refused.
    if (ticked > 100) {
        TfrmRs::Info(QStringLiteral("Down Load 할 데이터가 100건이 넘으면 안됩니다."));
        return;
    }
    const QString provider = CB_upclcd->currentText().left(2);
    // Puts the date back in its dashed form, "20260305" as "2026-03-05". An empty date is left
    // out, as it would come out as "--".
    if (provider == QLatin1String("02") && !date.isEmpty())
        ac_bldt->setText(date.left(4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.mid(6, 2));
    // The rows on screen are those of the last search: its type decides, not a box
    // changed since (a change closes the grid anyway).
    const QString jong = m_search.trust ? QStringLiteral("02") : QStringLiteral("01");
    // Stays empty for a trust invoice; an ordinary one needs "AD" or "SU", and the pairing of the
    // two boxes rules out both at once.
    QString cgku;
    if (!m_search.trust) {
        if (CB_adcost->isChecked())
            cgku = QStringLiteral("AD");
        else if (CB_sucost->isChecked())
            cgku = QStringLiteral("SU");
        else {
            TfrmRs::Info(QStringLiteral("수수료(일반)에 체크 했으면 \r광고비청구 or 수수료청구에 체크 되어야 합니다 "));
            return;
        }
    }
    // A false result ends the export before the workbook is written and leaves the rows and their
    // ticks in the grid.
    if (!TPublicFUNC::Set_Electronic_tax(*View1, provider, ac_path->text(), date, ac_pmok->text(), ac_bigo->text(),
                                         jong, cgku))
        return;
    // Takes the same grid and the same arguments as the issue above, so that the workbook agrees
    // with what was issued. The ticked rows must still be there, hence the new search comes only
    // afterwards.
    TPublicFUNC::Excel_Down_Ebill(*View1, provider, ac_path->text(), date, ac_pmok->text(), ac_bigo->text(), jong,
                                  cgku);
    // The issued rows are stamped now: the list shows what is still open.
    runSearch();
}
