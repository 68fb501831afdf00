#include "media/reports/ME222P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncApproval.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/report/TypedPeriod.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <cmath>
#include <optional>

TOVANEL_REGISTER_FORM(TME222F);

namespace {

const QString kME222Title = QStringLiteral("매체별광고료 및 지불현황");

// How a medium's rows turn their sums into the columns shown; subtotals and totals add up
// the rows as shown.
enum class TME222Kind {
    Own,    // 전파: floored detail rows
    Direct, // 기타전파: detail rows to the nearest won
    Plain,  // every other medium but AOR: each column floored
    Aor,    // AOR: the commission of a media-agency fee counted against the agency
};

struct TME222Medium {
    const char *srt;
    const char *label;
    MediaRecord::TMediaKind kind;
    TME222Kind rule;
    const char *where;  // the member's own condition on top of the period
    const char *total;  // the medium total's name
};

const TME222Medium kME222Media[] = {
    {"1", "전파", MediaRecord::TMediaKind::Broadcast, TME222Kind::Own, "(bm_jick IS NULL OR bm_jick = '')", "[공사분전파소계]"},
    {"2", "기타전파", MediaRecord::TMediaKind::Broadcast, TME222Kind::Direct, "bm_jick = '1'", "[기타전파소계]"},
    {"4", "인쇄", MediaRecord::TMediaKind::Print, TME222Kind::Plain, nullptr, "[인쇄소계]"},
    {"3", "CATV", MediaRecord::TMediaKind::Catv, TME222Kind::Plain, nullptr, "[CATV소계]"},
    {"5", "인터넷", MediaRecord::TMediaKind::Internet, TME222Kind::Plain, nullptr, "[인터넷소계]"},
    {"6", "옥외", MediaRecord::TMediaKind::Outdoor, TME222Kind::Plain, nullptr, "[옥외소계]"},
    {"7", "IPTV", MediaRecord::TMediaKind::Iptv, TME222Kind::Plain, nullptr, "[IPTV소계]"},
    {"8", "디지털", MediaRecord::TMediaKind::Digital, TME222Kind::Plain, nullptr, "[디지털소계]"},
    {"9", "AOR", MediaRecord::TMediaKind::Aor, TME222Kind::Aor, nullptr, "[AOR소계]"},
};

const TME222Medium &me222Medium(const QString &srt)
{
    for (const TME222Medium &m : kME222Media)
        if (srt == QLatin1String(m.srt))
            return m;
    return kME222Media[0];
}

// The sums of a group in cents, exact.
struct TME222Sums {
    std::int64_t amnt = 0, amvt = 0, susu = 0, suvt = 0;
    TME222Sums &operator+=(const TME222Sums &o)
    {
        amnt += o.amnt;
        amvt += o.amvt;
        susu += o.susu;
        suvt += o.suvt;
        return *this;
    }
};

std::int64_t me222Floor(std::int64_t cents) { return cents >= 0 ? cents / 100 * 100 : -((-cents + 99) / 100 * 100); }
// To the nearest won, halves away from zero, as the database's cast to a whole number does.
std::int64_t me222Nearest(std::int64_t cents) { return cents >= 0 ? (cents + 50) / 100 * 100 : -((-cents + 50) / 100 * 100); }
// The broadcast net rule: without ad cost the agency pays the commission with its VAT.
std::int64_t me222Net(const TME222Sums &s) { return s.amnt == 0 ? s.susu + s.suvt : s.amnt - s.susu + s.amvt - s.suvt; }

// The seven amounts of a row before the cut to whole won, and the commission and ad cost
// the rate is taken from.
struct TME222Values {
    std::int64_t amnt, amvt, amsum, susu, suvt, susum, net;
};

TME222Values me222Values(TME222Kind rule, const TME222Sums &s)
{
    switch (rule) {
    case TME222Kind::Own:
        return {me222Floor(s.amnt), me222Floor(s.amvt), s.amnt + s.amvt, me222Floor(s.susu), me222Floor(s.suvt),
                s.susu + s.suvt, me222Net(s)};
    case TME222Kind::Direct:
        return {me222Nearest(s.amnt), me222Nearest(s.amvt), s.amnt + s.amvt, me222Nearest(s.susu), me222Nearest(s.suvt),
                s.susu + s.suvt, me222Net(s)};
    case TME222Kind::Plain:
        return {me222Floor(s.amnt), me222Floor(s.amvt), me222Floor(s.amnt + s.amvt), me222Floor(s.susu), me222Floor(s.suvt),
                me222Floor(s.susu + s.suvt), me222Floor(s.amnt + s.amvt - (s.susu + s.suvt))};
    case TME222Kind::Aor:
        break;
    }
    // The agency fee's commission is already signed by its kind; the net amount is its
    // opposite, so a media-agency fee raises what is paid on.
    return {me222Floor(s.amnt), me222Floor(s.amvt), me222Floor(s.amnt + s.amvt), s.susu, s.suvt, s.susu + s.suvt,
            -(s.susu + s.suvt)};
}

// The commission rate in per cent at two places, cut: empty for a negative commission or a
// positive one over a negative ad cost.
QVariant me222Rate(std::int64_t susu, std::int64_t amnt)
{
    if (susu == 0 || (susu > 0 && amnt == 0))
        return 0.0;
    if (susu < 0 || amnt < 0)
        return QVariant();
    return TMoney::quotient(susu * 100, amnt);
}

QString me222Member(const TME222Medium &m, TBinds *binds)
{
    const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(m.kind);
    const bool digital = m.kind == MediaRecord::TMediaKind::Digital;
    const bool aor = m.kind == MediaRecord::TMediaKind::Aor;
    // A digital placement booked through a rep company is owed to the rep company.
    const QString mscd = digital ? QStringLiteral("COALESCE(NULLIF(dt_rpcd, ''), dt_mscd)") : t.role(QStringLiteral("mscd"));
    // What the media company gives up is its own commission: a digital row's markup is the
    // advertiser's and stays out of this screen's commission and net amount.
    auto money = [&](const char *role) {
        const QString r = QLatin1String(role);
        return QStringLiteral("CAST(COALESCE(%1, 0) AS NUMERIC(18, 2))").arg(digital && r == QLatin1String("susu") ? t.col(r) : t.role(r));
    };
    QString sql = QStringLiteral("SELECT CAST('%1' AS VARCHAR(1)) AS SRT, CAST(%2 AS VARCHAR(10)) AS MSCD, "
                                 "CAST(%3 AS VARCHAR(6)) AS MECD, %4 AS AMNT, %5 AS AMVT, %6 AS SUSU, %7 AS SUVT FROM %8 "
                                 "WHERE %9 >= :p_from AND %9 <= :p_to")
                      .arg(QLatin1String(m.srt), mscd, aor ? QStringLiteral("' '") : t.role(QStringLiteral("mecd")), money("amnt"),
                           money("amvt"), money("susu"), money("suvt"), t.table, t.role(QStringLiteral("yymm")));
    if (m.where)
        sql += QStringLiteral(" AND ") + QLatin1String(m.where);
    Q_UNUSED(binds);
    return sql;
}

QString me222Name(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

namespace ME222 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        auto money = [](const char *alias, const char *name, const char *caption) {
            return LevelReport::TOutput{QLatin1String(alias), QString::fromUtf8(name), QString::fromUtf8(caption), 100, true, true, {}, {}};
        };
        l.columns = {
            {QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0, false, false, {}, {}},
            {QStringLiteral("SRT2"), QStringLiteral("SRT2"), {}, 0, false, false, {}, {}},
            {QStringLiteral("SRNM"), QStringLiteral("SRNM"), QStringLiteral("구분"), 70, false, false, {}, {}},
            {QStringLiteral("MSCD"), QStringLiteral("MSCD"), {}, 0, false, false, {}, {}},
            {QStringLiteral("MECD"), QStringLiteral("MECD"), {}, 0, false, false, {}, {}},
            {QStringLiteral("MSNM"), QStringLiteral("매체사명"), QStringLiteral("매체사명"), 200, false, false, {}, {}},
            {QStringLiteral("SAUP"), QStringLiteral("SAUP"), QStringLiteral("사업자번호"), 85, false, false, {}, {}},
            {QStringLiteral("MENM"), QStringLiteral("매체명"), QStringLiteral("매체명"), 200, false, false, {}, {}},
            money("AMNT", "광고비", "광고비"),
            money("AMVT", "광부가세", "광고비부가세"),
            money("AMSUM", "광고비계", "광고비계"),
            {QStringLiteral("YOUL"), QStringLiteral("요율"), QStringLiteral("요율"), 50, false, false, {}, QStringLiteral(",###.##")},
            money("SUSU", "수수료", "수수료"),
            money("SUVT", "수부가세", "수수료부가세"),
            money("SUSUM", "수수료계", "수수료계"),
            money("NETAMT", "실지급액", "실지급액"),
        };
        // The footer of the printout adds up the detail lines only; these carry their
        // amounts there and 0 on the subtotal and total lines.
        for (const char *a : {"FAMNT", "FAMVT", "FAMSUM", "FSUSU", "FSUVT", "FSUSUM", "FNET"})
            l.columns.push_back({QLatin1String(a), QLatin1String(a), {}, 0, false, false, {}, {}});
        l.levelAlias = QStringLiteral("SRT2");
        l.colourCodes = {QString(), QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

LevelReport::TTable rows(const MediaReport::TFilter &f)
{
    TBinds binds{{":p_from", f.from}, {":p_to", f.to}};
    QStringList members;
    for (const TME222Medium &m : kME222Media)
        if (MediaChoice::takesPart(f.kinds, MediaRecord::mediaTable(m.kind).kindIndex()))
            members << me222Member(m, &binds);
    LevelReport::TTable out;
    for (const LevelReport::TOutput &o : layout().columns)
        out.fields << o.alias;
    if (members.isEmpty())
        return out;
    // One read: the sums per medium, company and medium code, in the order of the levels.
    const QString sql = QStringLiteral("SELECT u.SRT, u.MSCD, u.MECD, MAX(c.ad_clnm) AS CLNM, MAX(c.ad_saup) AS SAUP, "
                                       "MAX(m.mc_menm) AS MENM, SUM(u.AMNT) AS AMNT, SUM(u.AMVT) AS AMVT, SUM(u.SUSU) AS SUSU, "
                                       "SUM(u.SUVT) AS SUVT FROM (%1) u LEFT JOIN client c ON c.ad_clcd = u.MSCD "
                                       "LEFT JOIN me010t m ON m.mc_mecd = u.MECD GROUP BY u.SRT, u.MSCD, u.MECD "
                                       "ORDER BY u.SRT, u.MSCD, u.MECD")
                            .arg(members.join(QStringLiteral(" UNION ALL ")));
    const LevelReport::TTable read =
        LevelReport::run(sql, binds, {QStringLiteral("AMNT"), QStringLiteral("AMVT"), QStringLiteral("SUSU"), QStringLiteral("SUVT")});

    // The whole won a row shows, in the order of its seven amount columns.
    using TShown = std::array<std::int64_t, 7>;
    auto wonOf = [](std::int64_t cents) { return me222Floor(cents) / 100; };
    // A placement row shows its sums cut to whole won by its medium's rule; a subtotal or total
    // shows the sum of the rows above it as they are shown, so that it adds up on the page.
    // Returns what the row shows, nothing when it is left out.
    auto push = [&](const TME222Medium &m, int level, const QString &mscd, const QString &mecd, const QString &msnm,
                    const QString &saup, const QString &menm, const TME222Sums &s, const TShown &below) -> std::optional<TShown> {
        TShown shown = below;
        std::int64_t rateSusu = 0, rateAmnt = 0;
        if (level == 1) {
            const TME222Values v = me222Values(m.rule, s);
            // A row without ad cost and VAT is left out, whatever its commission.
            if (v.amsum == 0)
                return std::nullopt;
            shown = {wonOf(v.amnt), wonOf(v.amvt), wonOf(v.amsum), wonOf(v.susu), wonOf(v.suvt), wonOf(v.susum), wonOf(v.net)};
            rateSusu = v.susu;
            rateAmnt = v.amnt;
        } else {
            if (shown[2] == 0)
                return std::nullopt;
            rateSusu = shown[3] * 100;
            rateAmnt = shown[0] * 100;
        }
        QVariantList row{QLatin1String(m.srt), QString::number(level), QString::fromUtf8(m.label), mscd, mecd, msnm, saup, menm,
                         double(shown[0]), double(shown[1]), double(shown[2]), me222Rate(rateSusu, rateAmnt), double(shown[3]),
                         double(shown[4]), double(shown[5]), double(shown[6])};
        for (std::int64_t a : shown)
            row << (level == 1 ? double(a) : 0.0);
        out.rows.push_back(row);
        return shown;
    };
    auto add = [](TShown &to, const std::optional<TShown> &row) {
        if (row)
            for (std::size_t i = 0; i < to.size(); ++i)
                to[i] += (*row)[i];
    };

    int r = 0;
    while (r < read.rowCount()) {
        const QString srt = read.value(r, "SRT").toString();
        const TME222Medium &m = me222Medium(srt);
        TShown total{};
        while (r < read.rowCount() && read.value(r, "SRT").toString() == srt) {
            const QString mscd = me222Name(read.value(r, "MSCD"));
            TShown company{};
            QString name, saup;
            while (r < read.rowCount() && read.value(r, "SRT").toString() == srt && me222Name(read.value(r, "MSCD")) == mscd) {
                TME222Sums s{TMoney::toCents(read.value(r, "AMNT").toDouble()), TMoney::toCents(read.value(r, "AMVT").toDouble()),
                             TMoney::toCents(read.value(r, "SUSU").toDouble()), TMoney::toCents(read.value(r, "SUVT").toDouble())};
                name = me222Name(read.value(r, "CLNM"));
                saup = me222Name(read.value(r, "SAUP"));
                const bool aor = m.rule == TME222Kind::Aor;
                add(company, push(m, 1, mscd, aor ? QStringLiteral(" ") : me222Name(read.value(r, "MECD")), name, QString(),
                                  aor ? QStringLiteral(" ") : me222Name(read.value(r, "MENM")), s, {}));
                ++r;
            }
            add(total, push(m, 2, mscd, QStringLiteral(" "),
                            name + (m.rule == TME222Kind::Aor ? QStringLiteral("[합계]") : QStringLiteral(" [합계]")), saup, QString(),
                            {}, company));
        }
        push(m, 3, QStringLiteral("zzzzz"), QStringLiteral(" "), QString::fromUtf8(m.total), QString(), QString(), {}, total);
    }
    return out;
}

void design(TReport &rep)
{
    rep.clear();
    rep.name = QStringLiteral("ME222FR");
    TReportPage *page = rep.addPage(QStringLiteral("Page1"));
    page->orientation = QPageLayout::Landscape;
    page->marginLeft = 10;
    page->marginRight = 10;
    page->marginTop = 10;
    page->marginBottom = 10;
    const double width = page->printableWidth();
    using MediaReport::printMemo;

    // Approval boxes on both sides of the title: the right set signed up to the chief
    // executive, the left one up to the president.
    TReportBand *title = page->addBand(TBandType::Title, 128, QStringLiteral("ReportTitle1"));
    const double boxes = 26.46 + 5 * TPublicFUNC_Approval::BoxWidth;
    TPublicFUNC_Approval::AddApprovalBlock(title, QStringLiteral("L"), boxes);
    const double rightBox = width - TPublicFUNC_Approval::BoxWidth;
    TPublicFUNC_Approval::AddApprovalBlock(title, QStringLiteral("R"), rightBox);
    // Nothing moves the right set when printing, so its 결재 strip goes before its first box.
    const double strip = rightBox - 5 * TPublicFUNC_Approval::BoxWidth - 26.46;
    title->find(QStringLiteral("RS_0"))->left = strip;
    title->find(QStringLiteral("RM_0"))->left = strip + 5.46;
    const char *titles[] = {"담당", "대리", "본부장", "상무", "부사장", "대표이사"};
    for (int i = 1; i <= 6; ++i) {
        rep.setMemoText(QStringLiteral("RM_%1").arg(i), QString::fromUtf8(titles[i - 1]));
        rep.setMemoText(QStringLiteral("LM_%1").arg(i), i == 6 ? QStringLiteral("사장") : QString::fromUtf8(titles[i - 1]));
    }
    const double mid = boxes + TPublicFUNC_Approval::BoxWidth;
    const double midWidth = strip - mid;
    printMemo(title, QStringLiteral("FR_title"), mid, 4, midWidth, 30, QString(), Qt::AlignHCenter, 16, true);
    printMemo(title, QStringLiteral("FR_titleSub"), mid, 36, midWidth, 18, QString(), Qt::AlignHCenter);
    title->addPicture(QStringLiteral("Flogo"), mid + midWidth / 2 - 50, 56, 100, 20);
    printMemo(title, QStringLiteral("FR_date"), 0, 84, 300, 18, QStringLiteral("출력일: [Date] [Time]"));
    printMemo(title, QStringLiteral("FR_unit"), width - 150, 84, 150, 18, QStringLiteral("(단위:원)"), Qt::AlignRight);

    // Columns: 구분, 매체사명, 매체명, the ad cost three, the commission three, the net amount;
    // each amount holds 99,999,999,999 at its size, the two names wrap.
    const double widths[] = {55, 140, 120, 92, 92, 92, 92, 92, 92, 0};
    double used = 0;
    for (double w : widths)
        used += w;
    const double netWidth = width - used;
    QList<double> lefts;
    double x = 0;
    for (int i = 0; i < 10; ++i) {
        lefts << x;
        x += i == 9 ? netWidth : widths[i];
    }
    auto colWidth = [&](int i) { return i == 9 ? netWidth : widths[i]; };
    const QColor head(0xFF, 0xFF, 0xE1);
    TReportBand *header = page->addBand(TBandType::PageHeader, 36, QStringLiteral("PageHeader1"));
    auto cap = [&](const QString &name, double l, double t, double w, double h, const QString &text) {
        TMemoView *m = printMemo(header, name, l, t, w, h, text, Qt::AlignHCenter, 9, true);
        m->frame.setAll(true);
        m->fill = head;
    };
    cap(QStringLiteral("H_srnm"), lefts[0], 0, colWidth(0), 36, QStringLiteral("구  분"));
    cap(QStringLiteral("H_msnm"), lefts[1], 0, colWidth(1), 36, QStringLiteral("매체사명"));
    cap(QStringLiteral("H_menm"), lefts[2], 0, colWidth(2), 36, QStringLiteral("메체명"));
    cap(QStringLiteral("H_am"), lefts[3], 0, colWidth(3) + colWidth(4) + colWidth(5), 18, QStringLiteral("광   고   료"));
    cap(QStringLiteral("H_su"), lefts[6], 0, colWidth(6) + colWidth(7) + colWidth(8), 18, QStringLiteral("수   수   료"));
    const char *lower[] = {"광고비", "부가세", "합   계", "수수료", "부가세", "합   계"};
    for (int i = 0; i < 6; ++i)
        cap(QStringLiteral("H_%1").arg(i), lefts[3 + i], 18, colWidth(3 + i), 18, QString::fromUtf8(lower[i]));
    cap(QStringLiteral("H_net"), lefts[9], 0, colWidth(9), 36, QStringLiteral("실 지급액"));

    TReportBand *data = page->addBand(TBandType::MasterData, 18, QStringLiteral("MasterData1"));
    data->dataSet = QStringLiteral("FRDSTR");
    TBandRule shade;
    shade.expression = QStringLiteral("FRDSTR.\"SRT2\"");
    shade.values = QStringList{QStringLiteral("1")};
    shade.negate = true;
    shade.fill = QColor(0xFF, 0xFF, 0xE1); // the tooltip colour
    data->rules.push_back(shade);
    const char *fields[] = {"SRNM", "매체사명", "매체명", "광고비", "광부가세", "광고비계", "수수료", "수부가세", "수수료계", "실지급액"};
    for (int i = 0; i < 10; ++i) {
        TMemoView *m = printMemo(data, QStringLiteral("D_%1").arg(i), lefts[i], 0, colWidth(i), 18,
                            QStringLiteral("[FRDSTR.\"%1\"]").arg(QString::fromUtf8(fields[i])), i == 0 ? Qt::AlignHCenter : Qt::AlignLeft, 8);
        m->frame.setAll(true);
        if (i == 1 || i == 2) {
            m->wordWrap = true;
            m->stretch = true;
        }
        if (i >= 3) {
            m->hAlign = Qt::AlignRight;
            m->displayFormat = QStringLiteral("###,### ");
        }
    }
    TReportBand *sum = page->addBand(TBandType::Summary, 20, QStringLiteral("ReportSummary1"));
    TMemoView *label = printMemo(sum, QStringLiteral("S_label"), 0, 0, lefts[3], 20, QStringLiteral("합 계"), Qt::AlignHCenter, 9, true);
    label->frame.setAll(true);
    const char *sums[] = {"FAMNT", "FAMVT", "FAMSUM", "FSUSU", "FSUVT", "FSUSUM", "FNET"};
    for (int i = 0; i < 7; ++i) {
        TMemoView *m = printMemo(sum, QStringLiteral("S_%1").arg(i), lefts[3 + i], 0, colWidth(3 + i), 20,
                            QStringLiteral("[SUM(FRDSTR.\"%1\")]").arg(QLatin1String(sums[i])), Qt::AlignRight, 8, true);
        m->frame.setAll(true);
        m->displayFormat = QStringLiteral("###,### ");
    }
    TReportBand *foot = page->addBand(TBandType::PageFooter, 22, QStringLiteral("PageFooter1"));
    printMemo(foot, QStringLiteral("FR_page"), width - 200, 2, 200, 18, QStringLiteral("Page: [Page#] / [TotalPages#]"), Qt::AlignRight, 8);
}

} // namespace ME222

namespace {

MediaReport::TDesc me222Desc()
{
    MediaReport::TDesc d;
    d.mainButtonsItem = true;
    d.caption = QStringLiteral("매체별광고료 및 지불현황(ME222F)");
    d.title = kME222Title;
    d.layoutStamp = QStringLiteral("20250408");
    d.target = false;
    d.layout = ME222::layout();
    d.reportName = QStringLiteral("ME222FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주세요.");
    d.emptyPrintMessage = QStringLiteral("출력할 내용이 없습니다.");
    d.design = &ME222::design;
    d.logoPicture = QStringLiteral("Flogo");
    return d;
}

} // namespace

TME222F::TME222F(QWidget *parent) : TMediaReportForm(me222Desc(), parent)
{
    // The screen asks for media and months only.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_clcd, ac_clnm, ac_brcd, ac_brnm, ac_mscd, ac_msnm, ac_mecd, ac_menm})
        w->hide();
    for (QLabel *l : findChildren<QLabel *>())
        if (QStringList{"광고주명", "브랜드명", "매체사", "매체명"}.contains(l->text()))
            l->hide();
        else if (l->text() == QStringLiteral("구분"))
            l->setText(QStringLiteral("매체구분"));
    // Another choice of media closes the result shown.
    connect(ac_mekb->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                if (roles.isEmpty() || roles.contains(Qt::CheckStateRole))
                    closeQuery();
            });
    finishSetup();
}

bool TME222F::readFilter(MediaReport::TFilter *f)
{
    f->kinds = MediaChoice::ticked(ac_mekb);
    if (MediaChoice::lowestKind(f->kinds) == 100) {
        TfrmRs::Info(QStringLiteral("매체구분을 선택 Check 해 주세요"));
        return false;
    }
    // An empty year takes the login month, even where a month is chosen.
    const QString login = PublicVar().SessionLoginDate;
    for (auto [year, month] : {std::pair{ac_year, ac_mnth}, std::pair{ac_year2, ac_mnth2}})
        if (year->currentText().trimmed().isEmpty()) {
            year->setEditText(login.left(4));
            month->setEditText(login.mid(5, 2));
        }
    const auto from = TypedPeriod::read(ac_year->currentText(), ac_mnth->currentText());
    if (!from) {
        TfrmRs::Info(QStringLiteral("시작년월이 잘못 되었습니다."));
        ac_year->setFocus();
        return false;
    }
    const auto to = TypedPeriod::read(ac_year2->currentText(), ac_mnth2->currentText());
    if (!to) {
        TfrmRs::Info(QStringLiteral("종료년월이 잘못 되었습니다."));
        ac_year2->setFocus();
        return false;
    }
    f->from = TypedPeriod::key(*from);
    f->to = TypedPeriod::key(*to);
    return true;
}

void TME222F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("매체별 광고료 및 지불현황"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), QStringLiteral("(조회월: %1)").arg(searchedSpan()));
    TPublicFUNC::Set_FRFm_ApprovalL(rep, QStringLiteral("%%"), 26.46, 0);
}
