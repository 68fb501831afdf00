/*
 * Folds billing lines into one invoice row per job and billed client, then issues the ticked rows
 * as an upload sheet and as tax register entries. ProBTNClick() turns the boxes into a TFilter,
 * TR1035::rows() reads the lines of detailSql() and adds the data of both parties, and the result
 * fills View1. From there on the grid is the source: ExcelDownBTNClick() checks the ticked rows by
 * field name and passes the grid itself to the sheet and the register. m_searched tells whether
 * the grid holds a search's result; closeRows() empties the grid and clears the flag together.
 */
#include "production/reports/TR1035P.h"

#include "core/ClassRegistry.h"
#include "production/LineEditorBase.h"
#include "core/entry/DateBox.h"
#include "core/entry/TypedDate.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/page/FlowRow.h"
#include "core/report/TypedPeriod.h"
#include "core/tax/TaxRegister.h"
#include "master/StaffUi.h"
#include "production/reports/ProdMeasures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR1035F);

namespace {

const QString kTr1035Notice = QStringLiteral("안내메시지");

// A click's database error becomes the system's message; the screen goes on.
void tr1035Guarded(const std::function<void()> &fn)
{
    // Only TDbError becomes a message, and the rest of fn is skipped then; another exception
    // passes through to the caller.
    try {
        fn();
    } catch (const TDbError &e) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
    }
}

ProdReport::TDesc tr1035Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("전자세금계산서 업로드 양식 Excel Down(TR1035F)");
    d.layoutStamp = QStringLiteral("20170530");
    d.buttons = {}; // no toolbar command here
    d.firstFocus = QStringLiteral("ac_tpcd");
    return d;
}

// "123-45-67890" as the services take it: characters 1-3, 5-6 and 8-12.
QString tr1035Saup(const QString &saup) { return saup.mid(0, 3) + saup.mid(4, 2) + saup.mid(7, 5); }

// The parties' columns of the client and of the own company, in the order of fields().
const char *const kTr1035PartyCols = "ad_saup, ad_clnm, ad_name, ad_juso1, ad_juso2, ad_upte, ad_jong, ad_mail, ad_segm";

// One side of an invoice, the billed client or the own company. saup is held without its dashes
// and segm is filled for clients only. A default-made party has empty texts, so a party that is
// not found gives empty cells and the row stays.
struct TTr1035Party {
    QString saup, clnm, name, addr, upte, jong, mail, segm;
};

// The billed clients of the rows, read in batches of bound codes.
QHash<QString, TTr1035Party> tr1035Clients(const QStringList &codes)
{
    QHash<QString, TTr1035Party> out;
    // Bounds the length of one IN list: 450 codes make three statements with 200, 200 and 50
    // marks.
    constexpr int kBatch = 200;
    for (int from = 0; from < codes.size(); from += kBatch) {
        TBinds binds;
        QStringList marks;
        for (int i = from; i < std::min(int(codes.size()), from + kBatch); ++i) {
            // The marks start again at :p_c0 in each batch, matching the fresh binds list.
            marks << QStringLiteral(":p_c%1").arg(i - from);
            binds.push_back({marks.last(), codes.at(i)});
        }
        QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clcd, %1 FROM client WHERE ad_clcd IN (%2)")
                                   .arg(QLatin1String(kTr1035PartyCols), marks.join(QStringLiteral(", "))),
                               binds);
        while (Db::next(q)) {
            auto t = [&q](int i) { return q.value(i).toString(); };
            // Value 0 is the client code and becomes the key, so the party's columns begin at 1.
            // The party is filled by position: a change to kTr1035PartyCols must be followed here.
            // The two address columns are joined with nothing between them.
            out.insert(t(0), TTr1035Party{tr1035Saup(t(1)), t(2), t(3), t(4) + t(5), t(6), t(7), t(8), t(9)});
        }
    }
    return out;
}

// Reads the issuer from the row '00000' of pe100t. Its address is a single column and no code is
// selected, so the positions start at 0 and differ from those in tr1035Clients(). Without that row
// the party is empty.
TTr1035Party tr1035OwnCompany()
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_saup, ad_clnm, ad_name, ad_addr, ad_upte, ad_jong, ad_mail "
                                          "FROM pe100t WHERE ad_clcd = '00000'"));
    if (!Db::next(q))
        return {};
    auto t = [&q](int i) { return q.value(i).toString(); };
    return TTr1035Party{tr1035Saup(t(0)), t(1), t(2), t(3), t(4), t(5), t(6), {}};
}

// "yyyymmdd" or "yyyy-mm-dd" of a real day as "yyyymmdd"; empty when it is neither.
QString tr1035Day(const QString &typed)
{
    // The shared reader goes first; only what it does not take is tried by hand below.
    if (const std::optional<QDate> d = TypedDate::read(typed))
        return d->toString(QStringLiteral("yyyyMMdd"));
    QString t = typed.trimmed();
    if (t.size() == 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-'))
        t = t.left(4) + t.mid(5, 2) + t.mid(8, 2);
    // Eight characters are not enough, they must name a day of the calendar: "20260305" is
    // returned as it is, while "20260231" ends as an empty text, which the caller refuses.
    return QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid() && t.size() == 8 ? t : QString();
}

} // namespace

namespace TR1035 {

// The order here is a contract with two other places: rows() pushes its values by position in this
// order, and columns() repeats it behind the tick column. A new field has to go into the same
// place in all three, or the values after it land under the wrong names.
QStringList fields()
{
    return {QStringLiteral("View1TKEY"), QStringLiteral("V_kubn"),   QStringLiteral("V_sjong"),  QStringLiteral("V_date"),
            QStringLiteral("V_amexec"),  QStringLiteral("V_adsaup"), QStringLiteral("V_adclnm"), QStringLiteral("V_adname"),
            QStringLiteral("V_adaddr"),  QStringLiteral("V_adupte"), QStringLiteral("V_adjong"), QStringLiteral("V_admail"),
            QStringLiteral("V_adsegm"),  QStringLiteral("V_jobno"),  QStringLiteral("V_cgcd"),   QStringLiteral("V_cgmt"),
            QStringLiteral("V_cgvt"),    QStringLiteral("V_bigo"),   QStringLiteral("V_day1"),   QStringLiteral("V_fmk1"),
            QStringLiteral("V_cgmt1"),   QStringLiteral("V_cgvt1"),  QStringLiteral("V_cung"),   QStringLiteral("V_mysaup"),
            QStringLiteral("V_myclnm"),  QStringLiteral("V_myname"), QStringLiteral("V_myaddr"), QStringLiteral("V_myupte"),
            QStringLiteral("V_myjong"),  QStringLiteral("V_mymail"), QStringLiteral("V_mscd"),   QStringLiteral("V_clcd"),
            QStringLiteral("V_brcd"),    QStringLiteral("V_keys")};
}

// Describes the grid, with the tick first and then the order of fields(). The hidden columns hold
// codes and line keys that a row must carry although the user does not see them.
QList<TGridColumn> columns()
{
    auto text = [](const char *field, const char *caption, int width) {
        return TGridColumn::text(QString::fromLatin1(field), QString::fromUtf8(caption), width);
    };
    auto money = [](const char *field, const char *caption) {
        TGridColumn c = TGridColumn::number(QString::fromLatin1(field), QString::fromUtf8(caption), QStringLiteral("###,###"), 100);
        c.footer = TGridSummary::Sum;
        c.footerFormat = QStringLiteral("###,###");
        return c;
    };
    TGridColumn tick = TGridColumn::tick(QStringLiteral("View1Check"));
    tick.caption = QStringLiteral("S");
    tick.footerFormat = QStringLiteral("###;");
    TGridColumn date = text("V_date", "작성일자", 70);
    // The date column's footer counts the rows, while the money columns show their sums.
    date.footer = TGridSummary::Count;
    date.footerFormat = QStringLiteral("###건;");
    return {tick,
            TGridColumn::hidden(QStringLiteral("View1TKEY")),
            text("V_kubn", "구분", 35),
            text("V_sjong", "종류", 35),
            date,
            text("V_amexec", "처리", 35),
            text("V_adsaup", "청구처등록번호", 90),
            text("V_adclnm", "청구처명", 120),
            text("V_adname", "청구처대표자", 80),
            text("V_adaddr", "청구처주소", 160),
            text("V_adupte", "청구처업태", 80),
            text("V_adjong", "청구처업종", 80),
            text("V_admail", "청구처담당메일", 120),
            text("V_adsegm", "청구처세금", 60),
            text("V_jobno", "Job No", 100),
            TGridColumn::hidden(QStringLiteral("V_cgcd")),
            money("V_cgmt", "공급가액"),
            money("V_cgvt", "세액"),
            text("V_bigo", "비고", 40),
            text("V_day1", "일자 1", 40),
            text("V_fmk1", "품목1", 140),
            money("V_cgmt1", "공급가액 1"),
            money("V_cgvt1", "세금 1"),
            text("V_cung", "청구", 35),
            text("V_mysaup", "당사등록번호", 90),
            text("V_myclnm", "당사명", 100),
            text("V_myname", "당사대표", 70),
            text("V_myaddr", "당사주소", 160),
            text("V_myupte", "당사업태", 80),
            text("V_myjong", "당사업종", 80),
            text("V_mymail", "당사담당메일", 120),
            TGridColumn::hidden(QStringLiteral("V_mscd")),
            TGridColumn::hidden(QStringLiteral("V_clcd")),
            TGridColumn::hidden(QStringLiteral("V_brcd")),
            TGridColumn::hidden(QStringLiteral("V_keys"))};
}

// Writes the statement and its binds in step: a condition enters the text together with its value,
// and an empty filter field adds neither. The caller must run the text with the same binds. With
// no condition left the WHERE is omitted altogether.
QString detailSql(const TFilter &f, TBinds *binds)
{
    // A list used before would otherwise bring values whose marks this text lacks.
    binds->clear();
    QStringList where;
    auto equal = [&](const QString &expr, const char *mark, const QString &value) {
        if (value.isEmpty())
            return;
        where << expr + QStringLiteral(" = ") + QLatin1String(mark);
        binds->push_back({QLatin1String(mark), value});
    };
    const QString type = f.type.trimmed();
    // "T" stands for all types and must not be compared, as it would look for job numbers
    // beginning with T.
    if (type != QStringLiteral("T"))
        equal(QStringLiteral("SUBSTRING(l.cg_krno FROM 1 FOR 1)"), ":p_type", type);
    // The job number is taken apart by position: "G202603012" is type G, year 2026, month 03 and
    // serial 012. The parts compare as text, so a month has to arrive as "03"; a plain "3" would
    // match nothing.
    equal(QStringLiteral("SUBSTRING(l.cg_krno FROM 2 FOR 4)"), ":p_year", f.year.trimmed());
    equal(QStringLiteral("SUBSTRING(l.cg_krno FROM 6 FOR 2)"), ":p_mnth", f.month.trimmed());
    equal(QStringLiteral("SUBSTRING(l.cg_krno FROM 8 FOR 3)"), ":p_ilno", f.ilno.trimmed());
    equal(QStringLiteral("l.cg_cgcd"), ":p_cgcd", f.cgcd.trimmed());
    // The brand is the job's: a billing line carries none of its own (nothing fills cg_brcd).
    equal(QStringLiteral("j.ga_brcd"), ":p_brcd", f.brcd.trimmed());
    // One billing date alone filters nothing.
    if (!f.from.trimmed().isEmpty() && !f.to.trimmed().isEmpty()) {
        where << QStringLiteral("l.cg_cgdt BETWEEN :p_from AND :p_to");
        binds->push_back({":p_from", f.from.trimmed()});
        binds->push_back({":p_to", f.to.trimmed()});
    }
    // Decides which lines are read at all, and so what a row adds up. With issued lines included,
    // a job that has both kinds is summed over both and rows() marks it as issued.
    if (!f.withIssued)
        where << TaxRegister::openCondition(QStringLiteral("l.cg_blhn"));
    // rows() reads the values by number, so the order of the select list is fixed. It also relies
    // on the sort by job and client to keep a group's lines together. The left join keeps a line
    // whose job is not in tr110t, with CLCD and BRCD null, unless a brand is asked for.
    return QStringLiteral("SELECT l.cg_krno AS KRNO, l.cg_revn AS REVN, l.cg_ilno AS ILNO, l.cg_cgcd AS CGCD, "
                          "l.cg_cgdt AS CGDT, l.cg_desc AS DESCR, l.cg_cgmt AS CGMT, l.cg_cgvt AS CGVT, l.cg_blhn AS BLHN, "
                          "j.ga_clcd AS CLCD, j.ga_brcd AS BRCD FROM tr121t l LEFT JOIN tr110t j ON j.ga_krno = l.cg_krno") +
           (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
           QStringLiteral(" ORDER BY l.cg_krno, l.cg_cgcd, l.cg_revn, l.cg_ilno");
}

// Reads the lines once and collects groups and client codes on the way, then fetches the parties
// and writes one table row per group. The party data are looked up after the loop, so a client
// billed on many jobs is read once.
LevelReport::TTable rows(const TFilter &f)
{
    TBinds binds;
    QSqlQuery q = Db::exec(detailSql(f, &binds), binds);

    // One row per job and billed client, summed in one pass over the ordered lines.
    struct TGroup {
        // latest and desc each hold the greatest text among the group's lines, so they can come
        // from different lines.
        QString krno, cgcd, clcd, brcd, latest, desc;
        QStringList keys;
        double cgmt = 0, cgvt = 0;
        // One line with a number in cg_blhn is enough to set this for the whole group.
        bool issued = false;
    };
    std::vector<TGroup> groups;
    QStringList codes;
    while (Db::next(q)) {
        const QString krno = q.value(0).toString(), cgcd = q.value(3).toString();
        // Comparing with the last group alone is enough because the lines come sorted by job and
        // client. Two lines of job G202603012 for client 00123 and one for client 00456 make two
        // groups.
        if (groups.empty() || groups.back().krno != krno || groups.back().cgcd != cgcd) {
            TGroup g;
            g.krno = krno;
            g.cgcd = cgcd;
            g.clcd = q.value(9).toString();
            g.brcd = q.value(10).toString();
            groups.push_back(g);
            // An empty code has nothing to look up, and a code seen before is not asked for twice.
            if (!cgcd.isEmpty() && !codes.contains(cgcd))
                codes << cgcd;
        }
        // Taken anew for each line, since push_back above may move the groups and leave an older
        // reference dangling.
        TGroup &g = groups.back();
        // The keys go comma-joined into the hidden V_keys, so the row still tells which billing
        // lines its sums are made of.
        g.keys << TaxRegister::billingLineKey(krno, q.value(1).toString(), q.value(2).toString());
        const QString date = q.value(4).toString(), desc = q.value(5).toString();
        // Text order is date order for "yyyy-mm-dd": "2026-03-05" is greater than "2026-02-28".
        if (date > g.latest)
            g.latest = date;
        if (desc > g.desc)
            g.desc = desc;
        // The stored amounts added as they are; a missing one counts nothing.
        g.cgmt += q.value(6).toDouble();
        g.cgvt += q.value(7).toDouble();
        g.issued = g.issued || !q.value(8).toString().trimmed().isEmpty();
    }

    const QHash<QString, TTr1035Party> clients = tr1035Clients(codes);
    const TTr1035Party my = tr1035OwnCompany();
    LevelReport::TTable t;
    t.fields = fields();
    t.rows.reserve(groups.size());
    // A latest date of "2026-03-05" gives V_date "20260305" and, from characters 9 and 10, V_day1
    // "05". The dashes are removed from a copy, as the group is const. The sums fill both the
    // invoice amounts and those of its single item.
    for (const TGroup &g : groups) {
        // A code that was empty or not found yields the empty party.
        const TTr1035Party ad = clients.value(g.cgcd);
        const QString key = g.krno + g.cgcd;
        // The first ten characters of the key are the job number, so "G202603012" followed by a
        // client code shows as "G-2026-03-012".
        const QString jobNo = key.mid(0, 1) + QLatin1Char('-') + key.mid(1, 4) + QLatin1Char('-') + key.mid(5, 2) +
                              QLatin1Char('-') + key.mid(7, 3);
        // The item day is the day of the latest billing date, so that it belongs to a line
        // of the invoice's own date.
        t.rows.push_back({key, QStringLiteral("TR"), QStringLiteral("01"), QString(g.latest).remove(QLatin1Char('-')),
                          g.issued ? QStringLiteral("OK") : QString(), ad.saup, ad.clnm, ad.name, ad.addr, ad.upte, ad.jong,
                          ad.mail, ad.segm, jobNo, g.cgcd, g.cgmt, g.cgvt, QStringLiteral(" "), g.latest.mid(8, 2), g.desc,
                          g.cgmt, g.cgvt, QStringLiteral("02"), my.saup, my.clnm, my.name, my.addr, my.upte, my.jong,
                          my.mail, QString(), g.clcd, g.brcd, g.keys.join(QLatin1Char(','))});
    }
    return t;
}

} // namespace TR1035

// Builds the filter boxes on the bar and the issue fields on a line of their own. The signals that
// close the result are connected last, so setting the starting values does not trigger them.
TTR1035F::TTR1035F(QWidget *parent) : TProdReportForm(tr1035Desc(), parent)
{
    View1->setColumns(TR1035::columns());

    addLabel(QStringLiteral("Job No"));
    ac_tpcd = new QComboBox(this);
    ac_tpcd->setObjectName(QStringLiteral("ac_tpcd"));
    ac_tpcd->setEditable(true);
    ac_tpcd->setFixedWidth(50);
    // The types come as one text with an entry per line; splitting at runs of CR and LF takes
    // either line ending and leaves no empty entries.
    ac_tpcd->addItems(TTraffic::Get_TPCD(0).split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts));
    ac_tpcd->setCurrentText(QStringLiteral("T"));
    Keys::list(ac_tpcd);
    Keys::enter(ac_tpcd);
    // Lets eventFilter() notice when the focus enters the box.
    ac_tpcd->installEventFilter(this);
    bar()->addWidget(ac_tpcd);
    ac_year = addYear("ac_year");
    ac_mnth = addMonth("ac_mnth");
    ac_ilno = StaffUi::lineEdit(this, QStringLiteral("ac_ilno"), 3, 0);
    ac_ilno->setFixedWidth(40);
    bar()->addWidget(ac_ilno);
    addLabel(QStringLiteral("청구처"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    // Made here but put on the bar further down: addBrandPair() needs ac_stdt to exist already,
    // while the dates are to stand behind the brand.
    ac_stdt = LineEditor::dateBox(this, QStringLiteral("ac_stdt"), 0);
    ac_endt = LineEditor::dateBox(this, QStringLiteral("ac_endt"), 0);
    for (QLineEdit *e : {ac_stdt, ac_endt})
        Keys::enter(e);
    addLabel(QStringLiteral("브랜드"));
    addBrandPair(&ac_brcd, &ac_brnm, ac_clcd, ac_stdt);
    // The client pair was made with no follower because the brand box did not exist yet; it is
    // linked now.
    setPairNext(ac_clcd, ac_brcd);
    addLabel(QStringLiteral("청구일"));
    bar()->addWidget(ac_stdt);
    bar()->addWidget(new QLabel(QStringLiteral("~"), this));
    bar()->addWidget(ac_endt);
    for (QLineEdit *e : {ac_stdt, ac_endt}) {
        e->setFixedWidth(80);
        e->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    }
    CB_execGn = new QCheckBox(QStringLiteral("처리된건 포함"), this);
    CB_execGn->setObjectName(QStringLiteral("CB_execGn"));
    Keys::tick(CB_execGn, {}, {});
    bar()->addWidget(CB_execGn);
    finishSetup();
    // A second name for the inherited search button, no button of its own.
    SeatchBTN = ProBTN;
    // This screen's reset item has its own caption.
    for (QAction *a : View1->tableView()->actions())
        if (a->text() == QStringLiteral("Grid초기화"))
            a->setText(QStringLiteral("그리드초기화"));

    // The issue fields on a second line, wrapping where the tab area is narrower than they are.
    auto *issue = new TFlowRow;
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout()))
        outer->insertLayout(1, issue);
    auto field = [this, issue](const char *name, const char *caption, const char *hint, int width, bool date = false) {
        issue->addWidget(new QLabel(QString::fromUtf8(caption), this));
        QLineEdit *e = date ? StaffUi::dateEdit(this, QString::fromLatin1(name), 0) : StaffUi::lineEdit(this, QString::fromLatin1(name), 0, 0);
        e->setToolTip(QString::fromUtf8(hint));
        e->setFixedWidth(width);
        issue->addWidget(e);
        return e;
    };
    // The last argument makes this a date box, which the cast below relies on.
    ac_bldt = field("ac_bldt", "작성일", "작성일이 있으면 이 날짜를 적용 합니다. 없으면 청구일을 적용 합니다", 80, true);
    // The sheets take the invoice date as eight digits; a day chosen in the calendar is
    // written so too.
    static_cast<TDateBox *>(ac_bldt)->setShownForm(QStringLiteral("yyyyMMdd"));
    ac_bldt->setPlaceholderText(QStringLiteral("yyyymmdd"));
    ac_pmok = field("ac_pmok", "품목", "품목이 있으면 이것을 적용 합니다", 160);
    ac_bigo = field("ac_bigo", "비고", "비고가 있으면 이것을 적용 합니다", 160);
    issue->addWidget(new QLabel(QStringLiteral("업로드업체"), this));
    CB_upclcd = new QComboBox(this);
    CB_upclcd->setObjectName(QStringLiteral("CB_upclcd"));
    CB_upclcd->addItems({QStringLiteral("01.국세청홈텍스"), QStringLiteral("02.스마트빌")});
    // Since any text can be typed, ExcelDownBTNClick() goes by the first two characters and
    // accepts "01" and "02".
    CB_upclcd->setEditable(true);
    CB_upclcd->setEditText(QStringLiteral("01.국세청홈택스"));
    Keys::list(CB_upclcd);
    Keys::enter(CB_upclcd);
    issue->addWidget(CB_upclcd);
    ac_path = StaffUi::lineEdit(this, QStringLiteral("ac_path"), 0, 0);
    // The path can be set only through OpenBtnClick(), which first has the service confirmed.
    ac_path->setReadOnly(true);
    ac_path->setMinimumWidth(240);
    issue->addWidget(ac_path);
    OpenBtn = new QPushButton(QStringLiteral("File Open"), this);
    OpenBtn->setObjectName(QStringLiteral("OpenBtn"));
    OpenBtn->setToolTip(QStringLiteral("전자세금계산서 업로드용 엑셀파일 원본을 선택 합니다"));
    ExcelDownBTN = new QPushButton(QStringLiteral("Excel Down"), this);
    ExcelDownBTN->setObjectName(QStringLiteral("ExcelDownBTN"));
    issue->addWidget(OpenBtn);
    issue->addWidget(ExcelDownBTN);
    issue->addWidget(new QLabel(QStringLiteral("※ 청구 처리한 데이터를 조회 해 옵니다"), this));
    issue->addStretch(1);
    connect(OpenBtn, &QPushButton::clicked, this, [this] { tr1035Guarded([this] { OpenBtnClick(); }); });
    connect(ExcelDownBTN, &QPushButton::clicked, this, [this] { tr1035Guarded([this] { ExcelDownBTNClick(); }); });

    // A changed filter or issue field closes the result: the grid is empty until the next search.
    for (QComboBox *c : {ac_tpcd, ac_year, ac_mnth})
        connect(c, &QComboBox::currentTextChanged, this, [this] { closeRows(); });
    // ac_path is among them, so choosing a workbook empties the grid. The user's order is
    // therefore service, workbook and invoice date first, then the search, the ticks and the
    // download.
    for (QLineEdit *e : {ac_clcd, ac_stdt, ac_endt, ac_bldt, ac_pmok, ac_path})
        connect(e, &QLineEdit::textChanged, this, [this] { closeRows(); });
    connect(CB_execGn, &QCheckBox::toggled, this, [this] { closeRows(); });
    // A workbook chosen for one service must not be filled for another, so the path goes too.
    // closeRows() is still called directly, because clearing a path that is already empty sends no
    // textChanged.
    connect(CB_upclcd, &QComboBox::currentTextChanged, this, [this] {
        ac_path->clear();
        closeRows();
    });
}

// Offers "G" when the focus enters an emptied type box. The event is still passed on, so the base
// form's own handling is kept. A box emptied and left that way counts as "T" in the search.
bool TTR1035F::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ac_tpcd && event->type() == QEvent::FocusIn && ac_tpcd->currentText().isEmpty())
        ac_tpcd->setEditText(QStringLiteral("G"));
    return TProdReportForm::eventFilter(watched, event);
}

// Grid and flag are reset together; with the flag false ExcelDownBTNClick() counts no ticks and
// stops.
void TTR1035F::closeRows()
{
    closeResult();
    m_searched = false;
}

void TTR1035F::ProBTNClick()
{
    // The job number's year and month compare as numbers ("3" is March); a box that holds
    // none is refused before any read. An empty box filters nothing.
    const QString year = ac_year->currentText().trimmed(), month = ac_mnth->currentText().trimmed();
    // An empty box gets 0 merely to pass the check below; that 0 is never used, since the filter
    // tests the text again. Only a text that cannot be read leaves the optional empty.
    const std::optional<int> y = year.isEmpty() ? std::optional<int>(0) : TypedPeriod::readYear(year);
    const std::optional<int> m = month.isEmpty() ? std::optional<int>(0) : TypedPeriod::readMonth(month);
    // If both boxes are wrong the focus goes to the year; it goes to the month only when the year
    // could be read.
    if (!y || !m) {
        closeRows();
        TfrmRs::Info(TypedPeriod::refusal());
        (y ? ac_mnth : ac_year)->setFocus();
        return;
    }
    TR1035::TFilter f;
    f.type = ac_tpcd->currentText().trimmed();
    if (f.type.isEmpty())
        f.type = QStringLiteral("T");
    f.year = year.isEmpty() ? QString() : QString::number(*y);
    // Padded to two digits because it is compared with two characters of the job number: 3 becomes
    // "03".
    f.month = month.isEmpty() ? QString() : QStringLiteral("%1").arg(*m, 2, 10, QLatin1Char('0'));
    f.ilno = ac_ilno->text();
    f.cgcd = ac_clcd->text();
    f.brcd = ac_brcd->text();
    // The billing dates compare as stored text: read as dates ("2026-3-5" is "2026-03-05"); a
    // date typed that is none is refused, never left out unseen.
    for (QLineEdit *e : {ac_stdt, ac_endt})
        if (!TypedDate::normalized(e->text())) {
            // Emptied before the refusal, so that no earlier result stays beside a filter that was
            // not searched.
            closeRows();
            TfrmRs::Info(TypedDate::refusal(QStringLiteral("청구일")));
            e->setFocus();
            return;
        }
    // Both optionals hold a value here, as the loop above has returned otherwise.
    f.from = *TypedDate::normalized(ac_stdt->text());
    f.to = *TypedDate::normalized(ac_endt->text());
    f.withIssued = CB_execGn->isChecked();
    // Read before closeRows(), so a database error thrown here leaves the grid as it was.
    const LevelReport::TTable t = TR1035::rows(f);
    closeRows();
    std::vector<TGridRow> rows;
    rows.reserve(t.rows.size());
    for (const QVariantList &r : t.rows) {
        // The leading false is the unticked View1Check; the values of fields() follow it, which
        // gives the order of columns().
        TGridRow row{false};
        row << r;
        rows.push_back(row);
    }
    View1->setRows(std::move(rows));
    // Has to come after closeRows(), which clears it.
    m_searched = true;
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral(" 조회 할 데이터가 없습니다."), kTr1035Notice);
}

void TTR1035F::OpenBtnClick()
{
    // The workbook must be the one of the chosen service, so that is confirmed before the file
    // dialog opens.
    if (!TfrmRs::Question(QStringLiteral("[") + CB_upclcd->currentText() + QStringLiteral("] 가 맞습니까?")))
        return;
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Excel (*.xlsx *.xls);;All files (*)"));
    // A cancelled dialog returns an empty name and leaves the earlier path and the grid alone.
    if (!file.isEmpty())
        ac_path->setText(file);
}

// Issues the ticked rows. The checks come first and each returns before anything is written, so a
// refused press can be repeated after correcting the cause.
void TTR1035F::ExcelDownBTNClick()
{
    // The toolbar stays off here, so the issue, which writes the register, asks the save right itself.
    int flags[6] = {1, 1, 1, 1, 1, 1};
    // The class name without its leading "T" names the program whose rights are asked. All flags
    // start as 1 and the call takes away what the user may not do; flags[1] is the save right.
    Rights::filterButtons(className().mid(1), flags);
    if (flags[1] == 0) {
        TfrmRs::Info(Rights::msgNoProgramRight());
        return;
    }
    // Without a current search result the ticks count as none, whatever the grid reports.
    const int ticked = m_searched ? View1->tickCount() : 0;
    if (ticked == 0) {
        TfrmRs::Info(QStringLiteral("Down Load 할 Data를 Check 해 주세요"));
        return;
    }
    if (ac_path->text().isEmpty()) {
        TfrmRs::Info(QStringLiteral("국세청 원본 엑셀파일 경로가 지정되지 않았습니다."));
        return;
    }
    // Exactly 100 rows still pass; 101 are refused.
    if (ticked > 100) {
        TfrmRs::Info(QStringLiteral("Down Load 할 데이터가 100건이 넘으면 안됩니다."));
        return;
    }
    // A row that holds an invoiced line would invoice it twice: refused before anything is written.
    for (int record : View1->tickedRecords())
        if (View1->value(record, QStringLiteral("V_amexec")).toString() == QStringLiteral("OK")) {
            // One such row stops the whole press, and the message names the first one by its job
            // number. The other ticked rows are not issued in part.
            TfrmRs::Info(QStringLiteral("[%1] 이미 계산서를 발행한 청구 자료가 있습니다. 진행 할 수 없습니다.")
                             .arg(View1->value(record, QStringLiteral("V_jobno")).toString()));
            return;
        }
    const QString service = CB_upclcd->currentText().left(2);
    // A typed service of no known sheet would record invoices that no sheet lists.
    if (service != QStringLiteral("01") && service != QStringLiteral("02")) {
        TfrmRs::Info(QStringLiteral("업로드업체를 선택 해 주세요."));
        CB_upclcd->setFocus();
        return;
    }
    // Stays empty when no invoice date is typed; as the box's hint says, the billing date applies
    // then.
    QString date;
    if (!ac_bldt->text().trimmed().isEmpty()) {
        date = tr1035Day(ac_bldt->text());
        if (date.isEmpty()) {
            TfrmRs::Info(QStringLiteral("작성일이 올바르지 않습니다."));
            ac_bldt->setFocus();
            return;
        }
    }
    // Only service "02" gets the dashed form: "20260305" becomes "2026-03-05" for its sheet. The
    // register below is given the eight digits for either service.
    const QString sheetDate = service == QStringLiteral("02") && !date.isEmpty()
                                  ? date.left(4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.mid(6, 2)
                                  : date;
    // Shared by the two calls below, so that sheet and register get the same codes.
    const QString jong = QStringLiteral("01"), cgku = QStringLiteral("AD");
    // All or nothing: the sheet is written first and kept closed, then the register rows and
    // stamps are committed, and only then is the sheet opened; a failure leaves neither.
    QString sheet;
    // Fills sheet, which the steps below need to drop or open the result. When it fails the
    // register has not been touched.
    if (!TPublicFUNC::Excel_Down_Ebill(*View1, service, ac_path->text(), sheetDate, ac_pmok->text(), ac_bigo->text(), jong,
                                       cgku, &sheet))
        return;
    if (!TPublicFUNC::Set_Electronic_tax(*View1, service, ac_path->text(), date, ac_pmok->text(), ac_bigo->text(), jong,
                                         cgku)) {
        // The sheet already exists at this point and would otherwise list invoices that the
        // register does not hold.
        TPublicFUNC::Drop_Ebill(sheet);
        return;
    }
    // The issued rows hold invoiced lines now: pressing again names them before writing.
    for (int record : View1->tickedRecords())
        View1->setValue(record, QStringLiteral("V_amexec"), QStringLiteral("OK"));
    TPublicFUNC::Show_Ebill(sheet);
}
