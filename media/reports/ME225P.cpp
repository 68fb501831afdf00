#include "media/reports/ME225P.h"

#include "core/ClassRegistry.h"
#include "core/ComBoX.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/grid/GridGrouping.h"
#include "core/keys/Keys.h"
#include "master/StaffUi.h"
#include "media/MediaRecord.h"
#include "media/reports/MediaRecordRead.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

TOVANEL_REGISTER_FORM(TME225F);

namespace ME225 {

namespace {

using MediaRecord::TMediaKind;

const QStringList kMe225Money = {"AMNT", "AMVT", "AMTT", "SUSU", "SUVT", "SUTT", "COST", "DNGA", "YOUL"};

// One grid column: 't' text, 'm' amount with a footer sum, 'n' amount without, 'c' the
// record count, 'r' a rate with two decimals, 'h' hidden.
struct TMe225Col {
    const char *alias;
    const char *caption;
    int width;
    char type;
};

LevelReport::TLayout me225Layout(const QList<TMe225Col> &cols)
{
    LevelReport::TLayout l;
    // Every row is a record: no level column, and every row counts in the footer.
    l.levelAlias.clear();
    l.detailCode.clear();
    for (const TMe225Col &c : cols) {
        LevelReport::TOutput o{QString::fromLatin1(c.alias), QString::fromUtf8(c.caption), {}, c.width};
        o.money = c.type == 'm' || c.type == 'n' || c.type == 'c';
        o.footer = c.type == 'm';
        if (c.type == 'r')
            o.format = QStringLiteral("#,##0.##");
        if (c.type == 'h')
            o.width = 0;
        l.columns << o;
    }
    return l;
}

const QList<TMe225Col> &me225Amounts()
{
    static const QList<TMe225Col> a = {{"CNT", "건수", 50, 'c'},         {"AMNT", "광고비", 100, 'm'},
                                       {"AMVT", "광고비부가세", 90, 'm'}, {"AMTT", "광고비계", 100, 'm'},
                                       {"SUSU", "수수료", 90, 'm'},       {"SUVT", "수수료부가세", 90, 'm'},
                                       {"SUTT", "수수료계", 90, 'm'}};
    return a;
}

QList<TMe225Col> me225Columns(int view)
{
    const QList<TMe225Col> names = {{"BNNM", "본부명", 80, 't'}, {"TMNM", "팀명", 80, 't'},
                                    {"CLNM", "광고주명", 110, 't'}, {"BRNM", "브랜드명", 90, 't'}};
    QList<TMe225Col> cols;
    switch (view) {
    case 1:
        cols = {{"SRT", "SRT", 0, 'h'}, {"MEKBNM", "매체", 50, 't'}, {"TYEAR", "년", 40, 't'}, {"TMNTH", "월", 30, 't'}};
        cols << names << TMe225Col{"MSNM", "매체사명", 100, 't'} << TMe225Col{"MENM", "매체명", 100, 't'}
             << TMe225Col{"SANM", "담당자", 60, 't'} << TMe225Col{"COST", "단가", 80, 'n'};
        cols << me225Amounts();
        cols << QList<TMe225Col>{{"SJNM", "소재명", 120, 't'}, {"PROG", "프로그램", 120, 't'}, {"JICK", "직거래", 40, 't'},
                                 {"SIGB", "시급", 40, 't'},   {"BCDD", "방송상태", 60, 't'},  {"HOSU", "회수", 40, 't'},
                                 {"SECS", "초수", 40, 'n'},   {"INVO", "인보이스", 60, 't'}, {"DMB", "DMB", 40, 't'},
                                 {"ILNO", "DataNo", 80, 't'}, {"YO1", "일", 24, 't'},        {"YO2", "월", 24, 't'},
                                 {"YO3", "화", 24, 't'},      {"YO4", "수", 24, 't'},        {"YO5", "목", 24, 't'},
                                 {"YO6", "금", 24, 't'},      {"YO7", "토", 24, 't'}};
        break;
    case 2:
        cols = {{"TYEAR", "년", 40, 't'}, {"TMNTH", "월", 30, 't'}};
        cols << names << TMe225Col{"MSNM", "매체사", 100, 't'} << TMe225Col{"MENM", "매체명", 100, 't'}
             << TMe225Col{"SANM", "담당자", 60, 't'};
        cols << me225Amounts();
        cols << QList<TMe225Col>{{"CGNM", "청구처명", 100, 't'}, {"DHNM", "대행처명", 100, 't'}, {"SJNM", "소재명", 120, 't'},
                                 {"PROG", "프로그램명", 100, 't'}, {"STDT", "시작일", 80, 't'},  {"ENDT", "종료일", 80, 't'},
                                 {"CGDT", "청구일", 80, 't'},    {"EXEC", "집행구분", 60, 't'}, {"INVO", "인보이스", 60, 't'}};
        break;
    case 3: {
        cols = {{"TYEAR", "년", 40, 't'}, {"TMNTH", "월", 30, 't'}, {"INGU", "구분", 40, 't'}};
        cols << names << TMe225Col{"MSNM", "매체사", 100, 't'} << TMe225Col{"MENM", "매체명", 100, 't'}
             << TMe225Col{"SANM", "담당자", 60, 't'} << TMe225Col{"DNGA", "단가", 80, 'n'};
        QList<TMe225Col> a = me225Amounts();
        a.insert(4, TMe225Col{"YOUL", "수수료율", 60, 'n'});
        cols << a;
        cols << QList<TMe225Col>{{"DNSU", "단수", 70, 't'},   {"COLR", "컬러", 40, 't'},   {"CGNM", "청구처명", 100, 't'},
                                 {"DHNM", "대행처명", 100, 't'}, {"SJNM", "소재명", 120, 't'}, {"ORDT", "의뢰일", 80, 't'},
                                 {"STDT", "게재일", 80, 't'},  {"CGDT", "청구일", 80, 't'}, {"EXEC", "집행구분", 60, 't'},
                                 {"INVO", "인보이스", 60, 't'}};
        break;
    }
    default: {
        cols = {{"TYEAR", "년", 40, 't'}, {"TMNTH", "월", 30, 't'}};
        cols << names << TMe225Col{"MSNM", "매체사명", 100, 't'} << TMe225Col{"MENM", "매체명", 100, 't'}
             << TMe225Col{"SANM", "담당자", 60, 't'};
        QList<TMe225Col> a = me225Amounts();
        a.insert(4, TMe225Col{"YOUL", "수수료율", 60, 'r'});
        cols << a;
        cols << QList<TMe225Col>{{"CGNM", "청구처명", 100, 't'}, {"DHNM", "대행처명", 100, 't'}, {"SJNM", "소재명", 120, 't'},
                                 {"STDT", "시작일", 80, 't'},   {"ENDT", "종료일", 80, 't'},   {"CGDT", "청구일", 80, 't'},
                                 {"EXEC", "집행구분", 60, 't'}, {"INVO", "인보이스", 60, 't'}};
        break;
    }
    }
    return cols;
}

// The table of a kind value.
TMediaKind me225Table(int kind)
{
    switch (kind) {
    case 4: return TMediaKind::Catv;
    case 5: case 6: case 7: return TMediaKind::Print;
    case 8: return TMediaKind::Internet;
    case 9: return TMediaKind::Outdoor;
    case 10: return TMediaKind::Iptv;
    case 11: return TMediaKind::Digital;
    case 12: return TMediaKind::Aor;
    default: return TMediaKind::Broadcast;
    }
}

// A text literal as a varying text, so that the CASE results are not padded.
QString me225Text(const char *text) { return QStringLiteral("CAST('%1' AS VARCHAR(20))").arg(QString::fromUtf8(text)); }

QString me225Flag(const QString &expr, const char *value, const char *shown)
{
    return QStringLiteral("CASE WHEN %1 = '%2' THEN %3 ELSE %4 END").arg(expr, QLatin1String(value), me225Text(shown), me225Text(""));
}

// What a flag column shows of its column's text, as me225Flag's CASE gives it.
std::function<QVariant(const QVariant &)> me225FlagRule(const char *value, const char *shown)
{
    const QString v = QString::fromUtf8(value), on = QString::fromUtf8(shown);
    return [v, on](const QVariant &x) {
        return QVariant(!x.isNull() && MediaRecordRead::padless(x.toString()) == v ? on : QStringLiteral(""));
    };
}

// A column made from one column's text after the read, and the expression of that column.
struct TMe225Derived {
    MediaRecordRead::TReadPlan::TDerived derived;
    QString raw;
};

// The columns of a table's query, by alias. joined: the names from the joins of the
// statement; else no expression for the names (looked up after the read) nor, derived given,
// for the columns made of one column's text (made after the read from that text).
QList<std::pair<QString, QString>> me225Select(TMediaKind kind, bool joined, QList<TMe225Derived> *derived = nullptr)
{
    const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(kind);
    auto x = [&t](const char *suffix) { return QStringLiteral("a.") + t.col(QLatin1String(suffix)); };
    auto z = [&](const char *suffix) { return QStringLiteral("COALESCE(%1, 0)").arg(x(suffix)); };
    auto name = [joined](const char *column) {
        return joined ? QString::fromLatin1(column) : QString();
    };
    // A column of one column's text: its expression, or the rule that makes it after the read.
    auto ruled = [&](const QString &alias, const QString &expr, const char *suffix, std::function<QVariant(const QVariant &)> rule) {
        if (joined || !derived)
            return std::pair<QString, QString>{alias, expr};
        derived->push_back({{alias, QStringLiteral("K_") + QString::fromLatin1(suffix).toUpper(), std::move(rule)}, x(suffix)});
        return std::pair<QString, QString>{alias, QString()};
    };
    auto flag = [&](const char *alias, const char *suffix, const char *value, const char *shown) {
        return ruled(QLatin1String(alias), me225Flag(x(suffix), value, shown), suffix, me225FlagRule(value, shown));
    };
    // TRIM(CASE column WHEN ... END): Null where no value matches.
    auto labelled = [&](const char *alias, const char *suffix, const QList<std::pair<const char *, const char *>> &labels) {
        QString expr = QStringLiteral("TRIM(CASE ") + x(suffix);
        for (const auto &[value, label] : labels)
            expr += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QString::fromUtf8(value), QString::fromUtf8(label));
        expr += QStringLiteral(" END)");
        return ruled(QLatin1String(alias), expr, suffix, [labels](const QVariant &v) {
            if (v.isNull())
                return QVariant();
            const QString s = v.toString();
            for (const auto &[value, label] : labels)
                if (MediaRecordRead::padless(s) == QString::fromUtf8(value))
                    return QVariant(QString::fromUtf8(label).trimmed());
            return QVariant();
        });
    };
    auto part = [&](const char *alias, int from, int count) {
        return ruled(QLatin1String(alias), QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3)").arg(x("yymm")).arg(from + 1).arg(count), "yymm",
                     [from, count](const QVariant &v) {
                         return v.isNull() ? QVariant() : QVariant(MediaRecordRead::substring(v.toString(), from, count));
                     });
    };
    QList<std::pair<QString, QString>> s = {
        part("TYEAR", 0, 4), part("TMNTH", 4, 2),
        {"BNNM", name("b.pe_bnnm")}, {"TMNM", name("c.pe_tmnm")}, {"CLNM", name("d.ad_clnm")}, {"BRNM", name("e.br_brnm")},
        {"MSNM", name("f.ad_clnm")}, {"SANM", name("h.pe_name")}};
    switch (kind) {
    case TMediaKind::Broadcast: {
        s << labelled("SRT", "mekb", {{"1", "1"}, {"2", "2"}}) << labelled("MEKBNM", "mekb", {{"1", "TV"}, {"2", "Radio"}})
          << std::pair<QString, QString>{"MENM", name("g.mc_menm")} << std::pair<QString, QString>{"COST", x("cost")}
          << std::pair<QString, QString>{"AMNT", x("amnt")} << std::pair<QString, QString>{"AMVT", x("amvt")}
          << std::pair<QString, QString>{"AMTT", z("amnt") + " + " + z("amvt")}
          << std::pair<QString, QString>{"SUSU", x("susu")} << std::pair<QString, QString>{"SUVT", x("suvt")}
          << std::pair<QString, QString>{"SUTT", z("susu") + " + " + z("suvt")}
          << std::pair<QString, QString>{"SJNM", x("sjnm")} << std::pair<QString, QString>{"PROG", x("prog")}
          << flag("JICK", "jick", "1", "직")
          << std::pair<QString, QString>{"SIGB", x("sigb")} << std::pair<QString, QString>{"BCDD", x("bcdd")}
          << std::pair<QString, QString>{"HOSU", x("hosu")} << std::pair<QString, QString>{"SECS", x("secs")}
          << flag("INVO", "invo", "I", "인보이스") << flag("DMB", "dmba", "D", "DMB")
          << std::pair<QString, QString>{"ILNO", x("yymm") + " || " + x("ilno")};
        const char *days[] = {"일", "월", "화", "수", "목", "금", "토"};
        const char *dayColumns[] = {"yo1", "yo2", "yo3", "yo4", "yo5", "yo6", "yo7"};
        for (int d = 0; d < 7; ++d) {
            const QString day = QString::fromUtf8(days[d]);
            // A day is marked by any text but blanks.
            s << ruled(QStringLiteral("YO%1").arg(d + 1),
                       QStringLiteral("CASE WHEN COALESCE(a.bm_yo%1, '') <> '' THEN %2 ELSE %3 END")
                           .arg(d + 1)
                           .arg(me225Text(days[d]), me225Text("")),
                       dayColumns[d], [day](const QVariant &v) {
                           return QVariant(!v.isNull() && !MediaRecordRead::padless(v.toString()).isEmpty() ? day : QStringLiteral(""));
                       });
        }
        return s;
    }
    case TMediaKind::Print:
        s << labelled("INGU", "ingu", {{"1", "신문"}, {"2", "잡지"}})
          << std::pair<QString, QString>{"MENM", name("g.mc_menm")} << std::pair<QString, QString>{"DNGA", z("dnga")}
          << std::pair<QString, QString>{"YOUL", z("youl")}
          // The size in columns shows a whole size without its decimals.
          << std::pair<QString, QString>{"DNSU", QStringLiteral("CASE a.pm_ingu WHEN '1' THEN a.pm_dnsu || '단' || "
                                                                "CASE WHEN a.pm_siz1 = CAST(a.pm_siz1 AS BIGINT) THEN CAST(CAST(a.pm_siz1 AS BIGINT) AS VARCHAR(20)) "
                                                                "ELSE CAST(CAST(a.pm_siz1 AS NUMERIC(18, 2)) AS VARCHAR(24)) END "
                                                                "WHEN '2' THEN a.pm_page || 'P' END")}
          << labelled("COLR", "colr", {{"C", "컬러"}, {"B", "흑백"}})
          << std::pair<QString, QString>{"ORDT", x("ordt")} << std::pair<QString, QString>{"STDT", x("stdt")};
        break;
    case TMediaKind::Internet:
    case TMediaKind::Outdoor:
        // An outdoor record of medium '00000' names its own medium (read apart where the
        // names are looked up after the read).
        s << std::pair<QString, QString>{"MENM", kind == TMediaKind::Outdoor && joined
                                                     ? QStringLiteral("CASE WHEN a.oy_mecd = '00000' THEN a.oy_menm ELSE g.mc_menm END")
                                                     : name("g.mc_menm")}
          << std::pair<QString, QString>{"YOUL", z("youl")} << std::pair<QString, QString>{"STDT", x("stdt")}
          << std::pair<QString, QString>{"ENDT", x("endt")};
        break;
    case TMediaKind::Aor:
        s << std::pair<QString, QString>{"MENM", me225Text("")} << std::pair<QString, QString>{"PROG", "CAST(' ' AS VARCHAR(1))"}
          << std::pair<QString, QString>{"STDT", me225Text("")} << std::pair<QString, QString>{"ENDT", me225Text("")};
        break;
    default: // CATV, IPTV, digital
        s << std::pair<QString, QString>{"MENM", name("g.mc_menm")}
          << std::pair<QString, QString>{"PROG", kind == TMediaKind::Digital ? QStringLiteral("CAST(' ' AS VARCHAR(1))") : x("prog")}
          << std::pair<QString, QString>{"STDT", x("stdt")} << std::pair<QString, QString>{"ENDT", x("endt")};
        break;
    }
    // The amounts of every table but broadcast: each part 0 when empty; the totals floored
    // except on internet and AOR.
    const bool floored = kind != TMediaKind::Internet && kind != TMediaKind::Aor;
    auto total = [floored](const QString &a, const QString &b) {
        return floored ? QStringLiteral("FLOOR(%1 + %2)").arg(a, b) : QStringLiteral("%1 + %2").arg(a, b);
    };
    QString susu = z("susu"), suvt = z("suvt"), susuShown = susu, suvtShown = suvt;
    if (kind == TMediaKind::Digital) {
        // Markup and commission, each 0 when empty.
        susu = susuShown = QStringLiteral("(COALESCE(a.dt_mksu, 0) + COALESCE(a.dt_susu, 0))");
    } else if (kind == TMediaKind::Aor) {
        // A media-agency fee ('M') counts against the agency; the total takes each empty part as 0.
        susuShown = QStringLiteral("CASE WHEN a.bm_kubn = 'M' THEN -a.bm_susu ELSE a.bm_susu END");
        suvtShown = QStringLiteral("CASE WHEN a.bm_kubn = 'M' THEN -a.bm_suvt ELSE a.bm_suvt END");
        susu = QStringLiteral("CASE WHEN a.bm_kubn = 'M' THEN -COALESCE(a.bm_susu, 0) ELSE COALESCE(a.bm_susu, 0) END");
        suvt = QStringLiteral("CASE WHEN a.bm_kubn = 'M' THEN -COALESCE(a.bm_suvt, 0) ELSE COALESCE(a.bm_suvt, 0) END");
    }
    s << std::pair<QString, QString>{"AMNT", z("amnt")} << std::pair<QString, QString>{"AMVT", z("amvt")}
      << std::pair<QString, QString>{"AMTT", total(z("amnt"), z("amvt"))} << std::pair<QString, QString>{"SUSU", susuShown}
      << std::pair<QString, QString>{"SUVT", suvtShown} << std::pair<QString, QString>{"SUTT", total(susu, suvt)}
      << std::pair<QString, QString>{"CGNM", name("i.ad_clnm")} << std::pair<QString, QString>{"DHNM", name("j.ad_clnm")}
      << std::pair<QString, QString>{"SJNM", x("sjnm")}
      << std::pair<QString, QString>{"CGDT", x(kind == TMediaKind::Aor ? "sgdt" : "cgdt")}
      << std::pair<QString, QString>{"EXEC", kind == TMediaKind::Aor ? me225Text("") : x("exec")}
      << (kind == TMediaKind::Aor ? std::pair<QString, QString>{"INVO", me225Text("")} : flag("INVO", "invo", "I", "인보이스"));
    return s;
}

} // namespace

const QList<TKind> &kinds()
{
    static const QList<TKind> k = {{1, "TV/Radio", 1}, {2, "TV", 1},    {3, "Radio", 1},   {4, "CATV", 2},
                                   {5, "신문/잡지", 3}, {6, "신문", 3},   {7, "잡지", 3},     {8, "인터넷", 4},
                                   {9, "옥외", 5},      {10, "IPTV", 2}, {11, "디지털", 2},  {12, "AOR", 2}};
    return k;
}

int viewOf(int kind)
{
    for (const TKind &k : kinds())
        if (k.value == kind)
            return k.view;
    return 1;
}

namespace {

// The codes a kind's names key on: division, team, advertiser, brand, media company (AOR:
// its counterparty), medium (none on AOR), person in charge and, but on broadcast, the
// billing party (AOR: its advertiser) and the agency (digital: the rep company; AOR: the
// counterparty).
struct TMe225Codes {
    QString bncd, tmcd, clcd, brcd, company, mecd, sabn, billed, agency;
    bool medium, parties;
};

TMe225Codes me225Codes(TMediaKind kind)
{
    const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(kind);
    auto x = [&t](const char *suffix) { return QStringLiteral("a.") + t.col(QLatin1String(suffix)); };
    const bool aor = kind == TMediaKind::Aor;
    return {x("bncd"), x("tmcd"), x("clcd"), x("brcd"), aor ? x("gucd") : x("mscd"), aor ? QString() : x("mecd"), x("sabn"),
            aor ? x("clcd") : x("cgcd"), aor ? x("gucd") : kind == TMediaKind::Digital ? x("rpcd") : x("dhcd"), !aor,
            kind != TMediaKind::Broadcast};
}

// The statement of the kind. joined: the names joined and the rows sorted by the engine;
// else without the names and, after the shown columns, the codes they key on, the outdoor
// record's own medium name and whether it stands, the sort keys and the texts the derived
// columns are made of; no order.
QString me225Statement(const TFilter &f, TBinds *binds, bool joined, QList<TMe225Derived> *derived = nullptr, int *shown = nullptr)
{
    const TMediaKind kind = me225Table(f.kind);
    const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(kind);
    const bool aor = kind == TMediaKind::Aor;
    auto x = [&t](const char *suffix) { return QStringLiteral("a.") + t.col(QLatin1String(suffix)); };
    QStringList cols;
    QList<TMe225Derived> made;
    for (const auto &[alias, expr] : me225Select(kind, joined, &made))
        if (!expr.isEmpty())
            cols << expr + QStringLiteral(" AS ") + alias;
    if (derived)
        *derived = made;
    if (shown)
        *shown = int(cols.size());
    const TMe225Codes k = me225Codes(kind);
    const QString company = k.company;
    QString s;
    if (joined) {
        s = QStringLiteral("SELECT %1 FROM %2 a").arg(cols.join(QStringLiteral(", ")), t.table);
        s += QStringLiteral(" LEFT JOIN pe200t b ON b.pe_bncd = %1").arg(k.bncd);
        s += QStringLiteral(" LEFT JOIN pe201t c ON c.pe_bncd = %1 AND c.pe_tmcd = %2").arg(k.bncd, k.tmcd);
        s += QStringLiteral(" LEFT JOIN client d ON d.ad_clcd = %1").arg(k.clcd);
        s += QStringLiteral(" LEFT JOIN brand e ON e.br_clcd = %1 AND e.br_brcd = %2").arg(k.clcd, k.brcd);
        s += QStringLiteral(" LEFT JOIN client f ON f.ad_clcd = %1").arg(company);
        if (k.medium)
            s += QStringLiteral(" LEFT JOIN me010t g ON g.mc_mecd = %1").arg(k.mecd);
        s += QStringLiteral(" LEFT JOIN pe101t h ON h.pe_sabn = %1").arg(k.sabn);
        if (k.parties) {
            s += QStringLiteral(" LEFT JOIN client i ON i.ad_clcd = %1").arg(k.billed);
            s += QStringLiteral(" LEFT JOIN client j ON j.ad_clcd = %1").arg(k.agency);
        }
    } else {
        const bool outdoor = kind == TMediaKind::Outdoor;
        const QString none = QStringLiteral("CAST(NULL AS VARCHAR(10))");
        const QList<std::pair<QString, QString>> helpers = {
            {k.bncd, "K_BNCD"},
            {k.tmcd, "K_TMCD"},
            {k.clcd, "K_CLCD"},
            {k.brcd, "K_BRCD"},
            {company, "K_MSCD"},
            {k.medium ? k.mecd : none, "K_MECD"},
            {k.sabn, "K_SABN"},
            {k.parties ? k.billed : none, "K_CGCD"},
            {k.parties ? k.agency : none, "K_DHCD"},
            {outdoor ? QStringLiteral("a.oy_menm") : QStringLiteral("CAST(NULL AS VARCHAR(100))"), "K_OWNM"},
            {outdoor ? QStringLiteral("CASE WHEN a.oy_mecd = '00000' THEN 1 ELSE 0 END") : QStringLiteral("0"), "K_OWN"},
            {x("yymm"), "K_YYMM"},
            {x("ilno"), "K_ILNO"}};
        for (const auto &[expr, alias] : helpers)
            cols << expr + QStringLiteral(" AS ") + alias;
        // Each column the derived ones are made of read once (the month is a sort key already).
        QSet<QString> read = {QStringLiteral("K_YYMM")};
        for (const TMe225Derived &d : made)
            if (!read.contains(d.derived.from)) {
                read.insert(d.derived.from);
                cols << d.raw + QStringLiteral(" AS ") + d.derived.from;
            }
        s = QStringLiteral("SELECT %1 FROM %2 a").arg(cols.join(QStringLiteral(", ")), t.table);
    }
    s += QStringLiteral(" WHERE %1 >= :p_from AND %1 <= :p_to").arg(x("yymm"));
    binds->push_back({":p_from", f.from});
    binds->push_back({":p_to", f.to});
    switch (f.kind) {
    case 2: s += QStringLiteral(" AND a.bm_mekb = '1'"); break;
    case 3: s += QStringLiteral(" AND a.bm_mekb = '2'"); break;
    case 6: s += QStringLiteral(" AND a.pm_ingu = '1'"); break;
    case 7: s += QStringLiteral(" AND a.pm_ingu = '2'"); break;
    default: break;
    }
    auto code = [&](const QString &value, const QString &column, const char *mark) {
        if (value.isEmpty())
            return;
        s += QStringLiteral(" AND %1 = %2").arg(column, QLatin1String(mark));
        binds->push_back({QLatin1String(mark), value});
    };
    code(f.clcd, x("clcd"), ":p_clcd");
    code(f.brcd, x("brcd"), ":p_brcd");
    code(f.mscd, company, ":p_mscd");
    if (!aor)
        code(f.mecd, x("mecd"), ":p_mecd");
    code(f.bncd, x("bncd"), ":p_bncd");
    code(f.tmcd, x("tmcd"), ":p_tmcd");
    if (!f.sjm1.isEmpty() && !f.sjm2.isEmpty()) {
        s += QStringLiteral(" AND (%1 = :p_sjm1 OR %1 = :p_sjm2)").arg(x("sjnm"));
        binds->push_back({":p_sjm1", f.sjm1});
        binds->push_back({":p_sjm2", f.sjm2});
    } else if (!f.sjm1.isEmpty()) {
        s += QStringLiteral(" AND %1 = :p_sjm1").arg(x("sjnm"));
        binds->push_back({":p_sjm1", f.sjm1});
    }
    // Broadcast by month and record; the others by month (the record keeps equal months
    // in one order from search to search).
    if (joined)
        s += QStringLiteral(" ORDER BY %1, %2").arg(x("yymm"), x("ilno"));
    return s;
}

// The names the read without joins leaves Null, each looked up once per code.
QList<LevelReport::TNamedColumn> me225Names(TMediaKind kind)
{
    const TMe225Codes k = me225Codes(kind);
    QList<LevelReport::TNamedColumn> n = {
        {"BNNM", {"pe200t", "pe_bnnm", {{"pe_bncd", "K_BNCD"}}}},
        {"TMNM", {"pe201t", "pe_tmnm", {{"pe_bncd", "K_BNCD"}, {"pe_tmcd", "K_TMCD"}}}},
        {"CLNM", {"client", "ad_clnm", {{"ad_clcd", "K_CLCD"}}}},
        {"BRNM", {"brand", "br_brnm", {{"br_clcd", "K_CLCD"}, {"br_brcd", "K_BRCD"}}}},
        {"MSNM", {"client", "ad_clnm", {{"ad_clcd", "K_MSCD"}}}},
        {"SANM", {"pe101t", "pe_name", {{"pe_sabn", "K_SABN"}}}},
    };
    if (k.medium)
        n << LevelReport::TNamedColumn{"MENM", {"me010t", "mc_menm", {{"mc_mecd", "K_MECD"}}}};
    if (k.parties)
        n << LevelReport::TNamedColumn{"CGNM", {"client", "ad_clnm", {{"ad_clcd", "K_CGCD"}}}}
          << LevelReport::TNamedColumn{"DHNM", {"client", "ad_clnm", {{"ad_clcd", "K_DHCD"}}}};
    return n;
}

} // namespace

QString sql(const TFilter &f, TBinds *binds) { return me225Statement(f, binds, true); }

// The records read without joins nor order: over a year of records the engine's joins and
// sort cost more than the reading itself, so the names are looked up once per code and the
// records ordered as they are read, giving the cells of sql().
LevelReport::TTable rows(const TFilter &f)
{
    TBinds binds;
    QList<TMe225Derived> derived;
    MediaRecordRead::TReadPlan plan;
    const QString s = me225Statement(f, &binds, false, &derived, &plan.shown);
    const TMediaKind kind = me225Table(f.kind);
    for (const TMe225Derived &d : derived)
        plan.derived << d.derived;
    plan.money = kMe225Money;
    plan.names = me225Names(kind);
    // Month and record are the table's key: no two records tie.
    plan.order = QStringList{"K_YYMM", "K_ILNO"};
    plan.choices = {{"MENM", "K_OWNM", "K_OWN"}};
    // In the grid's order, so that the grid shows the table's rows as they are.
    plan.leading = LevelReport::gridOrder(layout(viewOf(f.kind)));
    return MediaRecordRead::read(s, binds, plan);
}

const LevelReport::TLayout &layout(int view)
{
    static const QList<LevelReport::TLayout> l = {me225Layout(me225Columns(1)), me225Layout(me225Columns(2)),
                                                  me225Layout(me225Columns(3)), me225Layout(me225Columns(4)),
                                                  me225Layout(me225Columns(5))};
    return l.at(view >= 1 && view <= 5 ? view - 1 : 0);
}

} // namespace ME225

namespace {

MediaReport::TDesc me225Desc()
{
    MediaReport::TDesc d;
    d.mainButtonsItem = true;
    d.caption = QStringLiteral("매체별 전체조회(ME225F)");
    d.title = QStringLiteral("매체별 전체조회");
    d.excelOnly = true;
    d.target = false;
    d.divisionTeam = true;
    d.kindList = false;
    d.brandNeedsAdvertiser = false;
    d.layout = ME225::layout(1);
    d.firstFocus = QStringLiteral("ac_mekb");
    return d;
}

// The counting column of a view counts its records, in the footer and in every group row;
// the view is grouped by the user.
void me225Prepare(TGridView *view)
{
    const int cnt = view->columnIndex(QStringLiteral("CNT"));
    if (cnt >= 0) {
        TGridColumn &c = view->columnRef(cnt);
        c.footer = TGridSummary::Count;
        c.footerFormat = QStringLiteral("#,##0");
        view->columnsChanged();
    }
    view->tableView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TGridGrouping::enable(view);
}

} // namespace

TME225F::TME225F(QWidget *parent) : TMediaReportForm(me225Desc(), parent)
{
    ac_mekb = new QComboBox(this);
    ac_mekb->setObjectName(QStringLiteral("ac_mekb"));
    ac_mekb->setMinimumWidth(110);
    for (const ME225::TKind &k : ME225::kinds())
        TComBoX::ImgComboxAdd(ac_mekb, k.text, QString::number(k.value));
    ac_mekb->setCurrentIndex(0);
    addFilterRow(0, QStringLiteral("매체구분"), {ac_mekb});

    ac_sjm1 = StaffUi::lineEdit(this, QStringLiteral("ac_sjm1"), 100, 160, false);
    ac_sjm2 = StaffUi::lineEdit(this, QStringLiteral("ac_sjm2"), 100, 160, false);
    cxButton1 = new QPushButton(QStringLiteral("그룹해제"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    addFilterRow(filterRows(), QStringLiteral("소재명"), {ac_sjm1, new QLabel(QStringLiteral(" or "), this), ac_sjm2, cxButton1});
    THelp::HangulOnEnter(ac_sjm1);

    View1->setTitle(QStringLiteral("TV/Radio조회현황"));
    View2 = new TGridView(this);
    View3 = new TGridView(this);
    View4 = new TGridView(this);
    View5 = new TGridView(this);
    int n = 2;
    for (TGridView *v : {View2, View3, View4, View5}) {
        v->setObjectName(QStringLiteral("View%1").arg(n));
        v->setColumns(LevelReport::gridColumns(ME225::layout(n)));
        addView(v);
        ++n;
    }
    for (TGridView *v : views())
        me225Prepare(v);

    // The kind list, the period and the codes in the screen's own order: a shown medium name
    // moves on to the division, the team to the material names.
    Keys::list(ac_mekb);
    Keys::enter(ac_mekb, ac_year);
    Keys::enter(ac_sjm1, ac_sjm2);
    Keys::enter(ac_sjm2, ProBTN);
    Keys::enter(ac_mecd, [this] {
        guarded([this] {
            codeEnter(ac_mecd);
            if (!ac_menm->text().isEmpty())
                ac_bncd->setFocus();
        });
    });
    Keys::enter(ac_tmcd, [this] {
        guarded([this] {
            codeEnter(ac_tmcd);
            if (ac_clcd->hasFocus())
                ac_sjm1->setFocus();
        });
    });
    connect(cxButton1, &QPushButton::clicked, this, [this] { ClearViewGrouping(); });
    connect(ac_mekb, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
    kindChanged();
    finishSetup();
}

QList<TGridView *> TME225F::views() const { return {View1, View2, View3, View4, View5}; }

int TME225F::kind() const { return TComBoX::ImgComboxGetValue(ac_mekb).toInt(); }

TGridView *TME225F::shownView() const { return views().at(ME225::viewOf(kind()) - 1); }

void TME225F::kindChanged()
{
    // The kind's view alone is shown, and every view empties: a result belongs to its kind.
    TGridView *shown = shownView();
    for (TGridView *v : views()) {
        v->clear();
        v->setVisible(v == shown);
    }
    m_kindOpen = false;
}

bool TME225F::checkFilter(MediaReport::TFilter &)
{
    if (ac_mekb->currentIndex() < 0) {
        TfrmRs::Info(QStringLiteral("구분이 없습니다. "));
        ac_mekb->setFocus();
        return false;
    }
    return true;
}

LevelReport::TTable TME225F::rows(const MediaReport::TFilter &f)
{
    ME225::TFilter m;
    static_cast<MediaReport::TFilter &>(m) = f;
    m.kind = kind();
    m.sjm1 = ac_sjm1->text().trimmed();
    m.sjm2 = ac_sjm2->text().trimmed();
    return ME225::rows(m);
}

void TME225F::showRows(const LevelReport::TTable &table)
{
    TGridView *view = shownView();
    LevelReport::showInGrid(view, table, ME225::layout(ME225::viewOf(kind())));
    m_kindOpen = true;
    if (view->recordCount() > 0)
        view->setFocusedRecord(view->recordAt(0));
}

void TME225F::ClearViewGrouping() { TGridGrouping::clear(shownView()); }

void TME225F::ExportByChoice(int num)
{
    if (ac_mekb->currentIndex() < 0) {
        TfrmRs::Info(QStringLiteral("구분이 없습니다. "));
        ac_mekb->setFocus();
        return;
    }
    TGridView *view = shownView();
    if (!m_kindOpen || view->rowCount() == 0) {
        TfrmRs::Info(QStringLiteral("처리할 내용이 없습니다."));
        return;
    }
    if (num == 1)
        TPublicFUNC::Excel_GridDown(view, ac_mekb->currentText() + QStringLiteral("조회현황"), QString());
}

void TME225F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("MANY_EXCEL")) {
        if (allowed(5))
            ExportByChoice(params.GetIntegers(QStringLiteral("NUM")));
        return;
    }
    // This screen prints nothing, and its Excel goes through the choice list.
    if (code == QLatin1String("PRINT") || code == QLatin1String("EXCEL") || code == QLatin1String("MANY_PRINT"))
        return;
    TMediaReportForm::ReceiveMsg(code, params);
}
