/*
 * Writes the records of the media tables through one set of functions driven by metadata: a
 * table's description names its columns, and the INSERT, UPDATE, DELETE and copy statements are
 * put together from it. A save, delete or copy first runs its refusals and questions and then
 * handles its rows in a single transaction. Rules handed in by a screen replace single steps;
 * without them the common ones apply. Results come back as an outcome, with a message and a field
 * to focus where a step gives them. A record is identified by its month, yymm, and a serial within
 * that month, ilno.
 */
#include "media/MediaRecord.h"

#include "core/entry/TypedAmount.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncMoney.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/entry/TypedDate.h"

namespace MediaRecord {

// The three makers keep the ways of not writing apart: refused has a message, declined means the
// user said no or has already been told, failed means the transaction did not go through. A
// default TWriteResult counts as done, which is why the checks end with an empty return.
TWriteResult refused(const QString &message, const QString &focus)
{
    TWriteResult r;
    r.outcome = TWriteOutcome::Refused;
    r.message = message;
    r.focus = focus;
    return r;
}
TWriteResult declined()
{
    TWriteResult r;
    r.outcome = TWriteOutcome::Declined;
    return r;
}
TWriteResult failed()
{
    TWriteResult r;
    r.outcome = TWriteOutcome::Failed;
    return r;
}

namespace {

// Suffixes are parted by exactly one space; a double space would yield an empty suffix and so a
// broken column name. A list continued in a second literal needs the space at the seam.
QStringList split(const char *suffixes) { return QString::fromLatin1(suffixes).split(QLatin1Char(' ')); }

QList<TMediaTable> buildTables()
{
    const QStringList stamps = split("blhn blsu");
    // The last list of a row is what is written and copied. Where it is empty, dataColumns() takes
    // the full list without the key. A suffix added there enters INSERT, UPDATE and copy at once,
    // so it needs a value from commonValue() or from the screen's own rule.
    return {
        {TMediaKind::Broadcast, "ME110T", "bm", "전파", "01",
         split("yymm ilno mekb clcd brcd sjnm cgcd dhcd bncd tmcd sabn mecd mscd prog amnt amvt susu suvt exec invo"),
         stamps,
         // The VATs belong to the monthly run and the person to the bulk change: the entry
         // screen neither writes nor copies them.
         split("mekb clcd brcd bncd tmcd dhcd mscd mecd prog stdd eddd cgcd sigb bcdd hosu cost chco amnt yo1 yo2 "
               "yo3 yo4 yo5 yo6 yo7 sjnm jick susu invo dmba rscd")},
        {TMediaKind::Print, "ME120T", "pm", "인쇄", "11",
         split("yymm ilno clcd brcd sjnm cgcd dhcd bncd tmcd sabn mecd mscd stdt cgdt amnt amvt youl susu suvt exec "
               "invo seqn"),
         stamps,
         // The kind, the size, colour, page and kind codes, the unit price and the remark.
         split("ingu mecd mscd clcd brcd sjnm cgcd dhcd bncd tmcd sabn dnsu siz1 siz2 colr page jong jgrr dnga amnt "
               "amvt susu suvt youl stdt cgdt exec seqn invo kita")},
        {TMediaKind::Catv, "ME130T", "ca", "CATV", "02",
         split("yymm ilno mekb clcd brcd sjcd sjnm cgcd dhcd bncd tmcd sabn mecd mscd prog stdt endt cgdt amnt amvt "
               "youl susu suvt exec invo seqn"),
         stamps, {}},
        {TMediaKind::Internet, "ME140T", "it", "인터넷", "31",
         split("yymm ilno clcd brcd sjcd sjnm cgcd dhcd bncd tmcd sabn mecd mscd stdt endt cgdt amnt amvt youl susu "
               "suvt exec invo seqn"),
         stamps, {}},
        {TMediaKind::Outdoor, "ME150T", "oy", "옥외", "21",
         split("yymm ilno clcd brcd sjcd sjnm cgcd dhcd bncd tmcd sabn mecd mscd stdt endt cgdt amnt amvt youl susu "
               "suvt exec invo seqn"),
         stamps,
         // The region, the outdoor medium kind and the medium's free name beside the common ones.
         split("clcd brcd sjcd sjnm cgcd dhcd sido jong stdt endt cgdt bncd tmcd sabn mecd menm mscd amnt amvt susu "
               "suvt youl exec invo seqn")},
        {TMediaKind::Iptv, "ME160T", "ip", "IPTV", "32",
         split("yymm ilno mekb clcd brcd sjcd sjnm cgcd dhcd bncd tmcd sabn mecd mscd prog stdt endt cgdt amnt amvt "
               "youl susu suvt exec invo seqn"),
         stamps, {}},
        {TMediaKind::Digital, "ME170T", "dt", "디지털", "33",
         split("yymm ilno clcd brcd sjnm cgcd bncd tmcd sabn mecd mscd stdt endt cgdt amnt amvt youl susu suvt exec "
               "invo seqn"),
         split("adno sdno sgno"),
         // The media cost, its VAT and the markup commission beside the common amounts.
         split("kubn clcd brcd sjnm cgcd mecd mscd rpcd cgku rpku cgdt rpdt bncd tmcd sabn stdt endt amnt amvt wjmt "
               "wjvt susu suvt youl mksu mkul exec invo seqn")},
        {TMediaKind::Aor, "ME180T", "bm", "AOR", "34",
         split("yymm ilno mekb clcd brcd sjnm bncd tmcd sabn mecd amnt amvt youl susu suvt"), split("adno sdno"), {}},
    };
}

// The roles that do not read prefix_role.
QMap<QString, QString> roleColumnsOf(TMediaKind kind)
{
    switch (kind) {
    case TMediaKind::Broadcast:
        // The advertiser is the billing party of a broadcast row.
        return {{"cgcd", "bm_clcd"}};
    case TMediaKind::Digital:
        // NULL plus a number is NULL in SQL, so each part is defaulted first: 100 with a missing
        // markup gives 100.
        return {{"susu", "(COALESCE(dt_susu, 0) + COALESCE(dt_mksu, 0))"}};
    case TMediaKind::Aor:
        // A row whose bm_kubn is M turns negative, so a commission of 500 is read as -500 and
        // lowers a sum. Roles without a column here become typed constants, so a query can still
        // select them like the others.
        return {{"mscd", "bm_gucd"},
                {"mecd", "CAST('' AS VARCHAR(6))"},
                {"cgcd", "bm_clcd"},
                {"susu", "CASE WHEN bm_kubn = 'M' THEN -bm_susu ELSE bm_susu END"},
                {"suvt", "CASE WHEN bm_kubn = 'M' THEN -bm_suvt ELSE bm_suvt END"},
                {"exec", "CAST(NULL AS VARCHAR(10))"},
                {"invo", "CAST(NULL AS VARCHAR(1))"}};
    default: return {};
    }
}

const QList<TMediaTable> &tables()
{
    // Built on first use and kept for the run, so the references that mediaTable() hands out stay
    // valid.
    static const QList<TMediaTable> t = [] {
        QList<TMediaTable> list = buildTables();
        for (TMediaTable &m : list)
            m.roleColumns = roleColumnsOf(m.kind);
        return list;
    }();
    return t;
}

} // namespace

double rateOf(const QString &text)
{
    // The rate is converted inside the write, as the engine converts a text: no rate, or a
    // text that is no plain number ("1e3", twenty digits), fails the write and rolls it back.
    const std::optional<double> v = TypedAmount::isBlank(text) ? std::nullopt : TypedAmount::read(text, TypedAmount::TKind::Decimal);
    // Thrown rather than answered, so the call belongs inside a write body, where saveRecord()
    // makes it while building its binds.
    if (!v)
        throw TDbError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return *v;
}

QString TMediaTable::role(const QString &name) const
{
    // The answer may be an SQL expression instead of a column, so it suits reading but not the
    // column list of a write, which uses col().
    const auto it = roleColumns.constFind(name);
    return it != roleColumns.cend() ? *it : col(name);
}

QStringList TMediaTable::dataColumns() const
{
    // The key columns are left out because the write statements add them on their own; with them
    // in the list an INSERT would name them twice. An entry list has to leave them out as well.
    if (!entryColumns.isEmpty())
        return entryColumns;
    QStringList c = columns;
    c.removeAll(QStringLiteral("yymm"));
    c.removeAll(QStringLiteral("ilno"));
    return c;
}

QString TMediaTable::billedCompany() const
{
    // Digital rows answer rpcd where it is filled, otherwise mscd; the other tables have just mscd
    // to offer.
    if (kind == TMediaKind::Digital)
        return QStringLiteral("(CASE WHEN %1 IS NULL OR %1 = '' THEN %2 ELSE %1 END)").arg(col("rpcd"), col("mscd"));
    return col(QStringLiteral("mscd"));
}

const TMediaTable &mediaTable(TMediaKind kind)
{
    for (const TMediaTable &t : tables())
        if (t.kind == kind)
            return t;
    // A kind without a table gets the first one, broadcast, so a new kind needs its row in
    // buildTables().
    return tables().first();
}

const QList<TMediaKind> &allKinds()
{
    static const QList<TMediaKind> k = {TMediaKind::Broadcast, TMediaKind::Print,   TMediaKind::Catv,
                                        TMediaKind::Internet,  TMediaKind::Outdoor, TMediaKind::Iptv,
                                        TMediaKind::Digital,   TMediaKind::Aor};
    return k;
}

// Serials are text, so they are cast to compare as numbers. A month whose highest is 0012 gives
// 0013; a month without rows has a NULL maximum and gives 0001. The query runs in the caller's
// transaction and so counts rows that this transaction has already inserted.
QString nextSerial(TWriteTx &tx, const TMediaTable &t, const QString &yymm)
{
    const QVariant max = tx.scalar(QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) + 1 FROM %2 WHERE %3 = :p_yymm")
                                       .arg(t.col("ilno"), t.table, t.col("yymm")),
                                   {{":p_yymm", yymm}});
    const int next = max.isNull() ? 1 : max.toInt();
    // The key has four characters; a fifth would not fit the column nor the readers.
    if (next > 9999)
        throw TDbError(QStringLiteral("%1-%2월의 일련번호가 9999를 넘었습니다. 더 입력 할 수 없습니다.")
                           .arg(yymm.left(4), yymm.mid(4, 2)));
    return QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
}

bool screenRight(const QString &className, int flag)
{
    // The flags start at 1, so a right is refused just where filterButtons() has set it to 0. The
    // first letter of the class name is dropped, TSRExcelUpF becoming SRExcelUpF. A flag outside 0
    // to 5 passes.
    int flags[6] = {1, 1, 1, 1, 1, 1};
    Rights::filterButtons(className.mid(1), flags);
    if (flag >= 0 && flag < 6 && flags[flag] == 0) {
        TfrmRs::Info(Rights::msgNoProgramRight());
        return false;
    }
    return true;
}

TWriteResult requireClient(const QString &code, const QString &missing, const QString &unknown, const QString &focus)
{
    if (code.isEmpty())
        return refused(missing, focus);
    if (!TPublicFUNC::Get_clcd_stat(code))
        return refused(unknown);
    return {};
}

bool linkedCompanyAgreed(const QString &mecd, const QString &mscd, const TAsk &ask)
{
    // The question comes up when the medium has a linked company that differs from the given one;
    // otherwise the or-chain ends before ask(). A no answers false, which inputCheck() turns into
    // declined.
    const QString linked = TMedia::Get_mecd_mscd(mecd);
    return linked.isEmpty() || linked == mscd ||
           ask(QStringLiteral("입력하고자 하는 매체사코드 [") + mscd +
               QStringLiteral("] 은(는) 데이터베이스 매체코드에 연결되어 있는\r\r[") + linked +
               QStringLiteral("] 과(와) 다릅니다.   계속 하시겠습니까?"));
}

// The body may run more than once, so it must set what it captures afresh instead of adding to it.
// A missing row with its own message is shown as a plain warning; other failures get the caller's
// prefix.
bool runWriteAs(const QString &failurePrefix, const std::function<void(TWriteTx &)> &body)
{
    // The shared runner reruns the body when another user's save took its number meanwhile.
    QString error;
    std::optional<TRowMissing> missing;
    if (runWriteKeeping<TRowMissing>(body, &missing, &error))
        return true;
    if (missing && missing->ownMessage) {
        TfrmRs::Warning(missing->message);
        return false;
    }
    // The transaction has rolled back by now.
    TfrmRs::Error(failurePrefix + error);
    return false;
}

bool monthOpen(const QString &lockKind, const QString &yymm) { return TPublicFUNC::Get_DB_Lock(lockKind, yymm); }

QString lockMessage(const TMediaTable &t, const QString &year, const QString &month, const QString &tail)
{
    return year + QLatin1Char('-') + month + QStringLiteral("월의 ") + t.medium +
           QStringLiteral(" DataBase가 잠금처리 되어 있습니다.!\r\r") + tail;
}

// Fractions are rounded down: 1005 gives 100, not 100.5. With the invoice flag set, this and the
// two functions below answer 0.
double vatOf(double amnt, bool invoice) { return invoice ? 0 : TMoney::multiply(amnt, 0.1, TRound::Floor); }
double commissionOf(double amnt, double rate, bool invoice)
{
    return invoice ? 0 : TMoney::percent(amnt, rate, TRound::Floor);
}
double commissionVatOf(double susu, bool invoice) { return invoice ? 0 : TMoney::multiply(susu, 0.1, TRound::Floor); }

bool stampFree(const TMediaTable &t, const QString &yymm, const QString &ilno)
{
    return TPublicFUNC::Get_Electronic_Conf(yymm, ilno, t.medium);
}

// ---------------------------------------------------------------------------------------

TWriteResult periodCheck(const TMediaEntry &e)
{
    // A month outside 01-12 or a year not of four digits is no month to write or lock.
    if (!TypedPeriod::read(e.year, e.month))
        return refused(QStringLiteral("년 또는 월이 부족 합니다. "), "ac_year");
    return {};
}

namespace {
// The date columns and what a save says for each when its box holds no date.
const QList<QPair<QString, QString>> &dateColumns()
{
    static const QList<QPair<QString, QString>> cols = {
        {"stdt", "게재일이 부족 합니다. 입력해 주세요.!"},
        {"endt", "게재일이 부족 합니다. 입력해 주세요.!"},
        {"stdd", "시작일이 부족 합니다. 입력해 주세요.!"},
        {"eddd", "게재일이 부족 합니다. 입력해 주세요.!"},
        {"cgdt", "청구일자가 정확하지 않습니다"},
        {"rpdt", "Rep사 정구일이 부족 합니다. 입력해 주세요.!"},
    };
    return cols;
}
} // namespace

QString dateRefusalOf(const QString &suffix)
{
    // An empty answer also means that the suffix is no date column; saveRecord() uses it for that
    // test.
    for (const auto &c : dateColumns())
        if (c.first == suffix)
            return c.second;
    return {};
}

TWriteResult dateCheck(const TMediaTable &t, const TMediaEntry &e)
{
    const QStringList written = t.dataColumns();
    for (const auto &c : dateColumns()) {
        // A date is checked when the table writes it and the screen supplied it, so a screen
        // without that box is not held up by it.
        if (!written.contains(c.first) || !e.text.contains(c.first))
            continue;
        // The broadcast boxes keep the screen's names for start and end.
        const QString focus = c.first == QLatin1String("stdd")   ? QStringLiteral("ac_stdt")
                              : c.first == QLatin1String("eddd") ? QStringLiteral("ac_endt")
                                                                 : QStringLiteral("ac_") + c.first;
        if (!TypedDate::normalized(e.text.value(c.first)))
            return refused(c.second, focus);
    }
    return {};
}

QVariant dateValue(const QVariant &typed)
{
    // Values that are null or not text pass unchanged, so a rule may supply its own typed value
    // for a date column.
    if (typed.isNull() || typed.typeId() != QMetaType::QString)
        return typed;
    // dateCheck has refused a text that is no date; an empty box stays empty.
    return TypedDate::normalized(typed.toString()).value_or(QString(QLatin1String("")));
}

// Stops at the first objection, so the order decides which message the user sees. Refusals carry a
// message, while a no to a question ends as declined. With freeMedium the medium's name is
// required and the comparison with the linked company is skipped.
TWriteResult inputCheck(const TMediaTable &t, const TMediaEntry &e, const TAsk &ask, bool freeMedium)
{
    TWriteResult ok;
    if (TWriteResult r = periodCheck(e); !r.done())
        return r;
    if (e.mode == ClientLogic::kModeUpdate && e.ilno.trimmed().isEmpty())
        return refused(QStringLiteral("수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"));
    if (TWriteResult r = requireClient(e.value("clcd"), QStringLiteral("광고주 코드가 없습니다. "),
                                       QStringLiteral("광고주 코드가 DataBase에 없습니다"), "ac_clcd");
        !r.done())
        return r;
    if (e.value("brcd").isEmpty())
        return refused(QStringLiteral("브랜드코드가 없습니다. "), "ac_brcd");
    const QString cgcd = e.value("cgcd");
    if (TWriteResult r = requireClient(cgcd, QStringLiteral("청구처 코드가 없습니다. "),
                                       QStringLiteral("청구처 코드가 DataBase에 없습니다"), "ac_cgcd");
        !r.done())
        return r;
    if (freeMedium && e.value("menm").isEmpty())
        return refused(QStringLiteral("매체명이 없습니다. "), "ac_menm");
    const QString mscd = e.value("mscd");
    if (TWriteResult r = requireClient(mscd, QStringLiteral("매체사 코드가 없습니다. "),
                                       QStringLiteral("매체사 코드가 DataBase에 없습니다"), "ac_mscd");
        !r.done())
        return r;
    if (!freeMedium && !linkedCompanyAgreed(e.value("mecd"), mscd, ask))
        return declined();
    const QString dhcd = e.value("dhcd");
    if (t.has("dhcd") && !dhcd.isEmpty() && !TPublicFUNC::Get_clcd_stat(dhcd))
        return refused(QStringLiteral("대행처 코드가 DataBase에 없습니다"));
    if (e.value("tmcd").isEmpty())
        return refused(QStringLiteral("팀코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."), "ac_aenm");
    if (e.value("bncd").isEmpty())
        return refused(QStringLiteral("본부코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."), "ac_bncd");
    if (t.has("cgdt") && !TPublicFUNC::Get_date(e.value("cgdt")))
        return refused(QStringLiteral("청구일자가 정확하지 않습니다"), "ac_cgdt");
    const QString exec = e.value("exec");
    if (exec != QStringLiteral("집행") && exec != QStringLiteral("서비스"))
        return refused(QStringLiteral("집행구분이 없습니다.반드시 [집행 or 서비스]여야 합니다.!!"), "ac_exec");
    if (e.amnt == 0 && !ask(QStringLiteral("광고비가 [0] 입니까 ?")))
        return declined();
    // The VAT on the amount is judged by the billing party, that on the commission by the media
    // company. A VAT of 0 passes without a look at the tax status.
    if (e.amvt != 0 && TMedia::Get_vamt(QStringLiteral("A"), cgcd))
        return refused(QStringLiteral("해당청구처의 세금구분이 [면세] 이므로 광고비의부가세가 [ 0 ] 이어야 합니다."));
    if (e.suvt != 0 && TMedia::Get_vamt(QStringLiteral("B"), mscd))
        return refused(QStringLiteral("해당매체사의 세금구분이 [면세] 이므로 수수료의부가세가 [ 0 ] 이어야 합니다."));
    return ok;
}

// Gives the value to bind for a column suffix; the amounts, the rate and the invoice flag come
// from their own members, the rest from the entry's texts. A rate that cannot be read throws here.
// A value function in the rules replaces this one for the whole record, so it has to cover the
// common suffixes too.
QVariant commonValue(const QString &suffix, const TMediaEntry &e)
{
    if (suffix == QLatin1String("amnt"))
        return e.amnt;
    if (suffix == QLatin1String("amvt"))
        return e.amvt;
    if (suffix == QLatin1String("susu"))
        return e.susu;
    if (suffix == QLatin1String("suvt"))
        return e.suvt;
    if (suffix == QLatin1String("youl"))
        return rateOf(e.youl);
    if (suffix == QLatin1String("sjcd"))
        return QString(QLatin1String("")); // the material code is not entered on these screens
    if (suffix == QLatin1String("invo"))
        return e.invoice ? QStringLiteral("I") : QString(QLatin1String(""));
    // Just the first character is stored: a choice such as 1.CATV becomes 1.
    if (suffix == QLatin1String("mekb"))
        return e.value("mekb").left(1);
    if (suffix == QLatin1String("exec")) {
        const QString x = e.value("exec");
        return x.isEmpty() ? QStringLiteral("집행") : x;
    }
    const QString v = e.value(suffix);
    // Qt binds a null QString as SQL NULL; this way a missing value is written as text instead.
    return v.isNull() ? QString(QLatin1String("")) : v;
}


TWriteResult saveRecord(const TMediaTable &t, const TMediaEntry &e, const TAsk &ask, QString *savedIlno)
{
    return saveRecord(t, TSaveRules(), e, ask, savedIlno);
}

// The steps build on each other: the period must be sound before its lock is asked, and the lock,
// the invoice stamp, the input and the dates come before the transaction opens. The first step
// that is not done ends the save with nothing written.
TWriteResult saveRecord(const TMediaTable &t, const TSaveRules &rules, const TMediaEntry &e, const TAsk &ask,
                        QString *savedIlno)
{
    const bool update = e.mode == ClientLogic::kModeUpdate;
    // The boxes are read before the lock is asked or anything is read: a month that is none
    // is refused with the screen's own message, never passed on as a key.
    if (TWriteResult r = rules.period ? rules.period(e) : periodCheck(e); !r.done())
        return r;
    // A loaded record stays in its own month: the panel's month is locked while it is loaded.
    const QString yymm = update && !e.loadedYymm.isEmpty() ? e.loadedYymm : e.yymm();
    if (yymm.isEmpty())
        return refused(QStringLiteral("년 또는 월이 부족 합니다. "), "ac_year");
    // An empty lock kind means that no lock is asked and the month counts as open. A rule can
    // choose the kind from the entry.
    const QString lockKind = rules.saveLockKind ? rules.saveLockKind(e) : t.lockKind;
    if (!lockKind.isEmpty() && !monthOpen(lockKind, yymm))
        return refused(rules.saveLockText
                           ? rules.saveLockText(e, yymm.left(4), yymm.mid(4))
                           : lockMessage(t, yymm.left(4), yymm.mid(4), e.mode + QStringLiteral("할 수 없습니다.!!")));
    // An invoiced record is the invoice's evidence; the stamp test has said which invoice.
    if (update && rules.refuseStampedChange && !e.ilno.trimmed().isEmpty() && !stampFree(t, yymm, e.ilno.trimmed()))
        return declined();
    TWriteResult check = rules.check ? rules.check(t, e, ask) : inputCheck(t, e, ask);
    if (!check.done())
        return check;
    // A date given is a calendar date, written "yyyy-mm-dd" so that it sorts and compares.
    if (TWriteResult r = dateCheck(t, e); !r.done())
        return r;
    auto valueOf = [&rules](const QString &suffix, const TMediaEntry &entry) {
        const QVariant v = rules.value ? rules.value(suffix, entry) : commonValue(suffix, entry);
        return dateRefusalOf(suffix).isEmpty() ? v : dateValue(v);
    };

    const QStringList cols = t.dataColumns();
    QString ilno = e.ilno.trimmed();
    int touched = 0;
    // The values are built inside the body, so a rate that cannot be read rolls the write back
    // like a database error. binds starts empty on each run, while ilno and touched are
    // overwritten, so a repeated run leaves the results of the last one.
    const bool ok = runWrite([&](TWriteTx &tx) {
        TBinds binds;
        for (const QString &c : cols)
            binds.push_back({":p_" + c, valueOf(c, e)});
        if (!update) {
            // The serial is fetched in the transaction that uses it; an ilno standing in the entry
            // is ignored for a new record.
            ilno = nextSerial(tx, t, yymm);
            QStringList names = {t.col("yymm"), t.col("ilno")}, params = {":p_yymm", ":p_ilno"};
            for (const QString &c : cols) {
                names << t.col(c);
                params << ":p_" + c;
            }
            binds.push_back({":p_yymm", yymm});
            binds.push_back({":p_ilno", ilno});
            touched = tx.execCount(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(t.table, names.join(", "), params.join(", ")),
                                   binds);
        } else {
            QStringList sets;
            for (const QString &c : cols)
                sets << t.col(c) + " = :p_" + c;
            // The key stands in the WHERE part and not in the SET part, so a change keeps the
            // record's month and serial.
            binds.push_back({":p_key_yymm", yymm});
            binds.push_back({":p_key_ilno", ilno});
            touched = tx.execCount(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :p_key_yymm AND %4 = :p_key_ilno")
                                       .arg(t.table, sets.join(", "), t.col("yymm"), t.col("ilno")),
                                   binds);
        }
    });
    if (!ok)
        return failed();
    // No row matched the key, for example because the record was deleted after it was loaded.
    if (touched == 0)
        return refused(QStringLiteral("수정 할 Data가 DataBase에 없습니다. 다시 조회 후 처리 하세요"));
    if (savedIlno)
        *savedIlno = ilno;
    TfrmRs::DevMsg(e.mode + rules.doneSuffix, QStringLiteral("안내메시지"));
    return {};
}

TWriteResult deleteRecords(const TMediaTable &t, const QList<TRecordKey> &rows, const TAsk &ask)
{
    return deleteRecords(t, TSaveRules(), rows, ask);
}

// The locks are tested for the whole list, then the invoice stamps, and then the question is put;
// one objection stops the delete for the other rows too.
TWriteResult deleteRecords(const TMediaTable &t, const TSaveRules &rules, const QList<TRecordKey> &rows,
                           const TAsk &ask)
{
    if (rows.isEmpty())
        return refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    // Each record is guarded by its own month, whatever the panel shows.
    for (const TRecordKey &r : rows) {
        const QString lockKind = rules.rowLockKind ? rules.rowLockKind(r) : t.lockKind;
        if (!lockKind.isEmpty() && !monthOpen(lockKind, r.first))
            return refused(rules.deleteLockText
                               ? rules.deleteLockText(r)
                               : lockMessage(t, r.first.left(4), r.first.mid(4), QStringLiteral("Data를 삭제할 수 없습니다.!!")));
    }
    // An invoiced record is the tax invoice's evidence: it must not disappear under it.
    const auto invoiced = [](const TRecordKey &r) {
        return QStringLiteral("[%1-%2 %3] 계산서가 발행된 Data는 삭제 할 수 없습니다.").arg(r.first.left(4), r.first.mid(4), r.second);
    };
    for (const TRecordKey &r : rows)
        if (!stampFree(t, r.first, r.second))
            return refused(invoiced(r));
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(rows.size())))
        return declined();
    // One transaction covers the list, so a row that fails brings back the rows deleted before it.
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const TRecordKey &r : rows) {
            // Asked again through the delete's transaction: an invoice issued since the question.
            if (!stampFree(t, r.first, r.second))
                throw TRowMissing(invoiced(r), true);
            tx.execExpect(QStringLiteral("DELETE FROM %1 WHERE %2 = :p_yymm AND %3 = :p_ilno").arg(t.table, t.col("yymm"), t.col("ilno")),
                          {{":p_yymm", r.first}, {":p_ilno", r.second}}, Db::msgNoRowToDelete());
        }
    });
    if (!ok)
        return failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// The source rows stay; what is made are new records in the target month with serials of their
// own. The lock of the source month is not asked, since its rows are just read.
TWriteResult copyRecords(const TMediaTable &t, const QList<TRecordKey> &rows, const QString &year,
                         const QString &month, bool checkTargetLock, const TAsk &ask)
{
    if (rows.isEmpty())
        return refused(QStringLiteral("복사이동 할 Data를 Check 해 주세요"));
    // The target month read as numbers ("3" is "03"), never the texts joined.
    const QString target = TypedPeriod::keyOf(year, month);
    if (target.isEmpty())
        return refused(QStringLiteral("복사이동 년월이 정확하지 않습니다"));
    if (checkTargetLock && !monthOpen(t.lockKind, target))
        return refused(lockMessage(t, target.left(4), target.mid(4), QStringLiteral("Data를 처리 할 수 없습니다.!!")));
    // arg() fills the lowest numbered placeholder left, so the count takes %1 and the second call
    // puts year and month into %2 and %3.
    if (!ask(QStringLiteral("Check된 데이터 %1건을\r\n[%2-%3]월로 복사이동 하시겠습니까 ?")
                 .arg(rows.size())
                 .arg(target.left(4), target.mid(4))))
        return declined();

    // The stamps and the material code stay behind: a copy is a new, uninvoiced record.
    QStringList cols = t.dataColumns();
    cols.removeAll(QStringLiteral("sjcd"));
    QStringList names = {t.col("yymm"), t.col("ilno")}, params = {":p_yymm", ":p_ilno"}, source;
    // source has no key columns, unlike names and params, so column i of the SELECT is cols.at(i);
    // the copy loop below relies on that order.
    for (const QString &c : cols) {
        names << t.col(c);
        params << ":p_" + c;
        source << t.col(c);
    }
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :p_src_yymm AND %4 = :p_src_ilno")
                               .arg(source.join(", "), t.table, t.col("yymm"), t.col("ilno"));
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, names.join(", "), params.join(", "));
    const bool ok = runWriteAs(QStringLiteral("복사이동 처리 실패.!!\r\r"), [&](TWriteTx &tx) {
        for (const TRecordKey &r : rows) {
            // Asked again for each row: with 0012 as the highest of the target month, three rows
            // get 0013, 0014 and 0015, because the query sees the inserts before it.
            const QString ilno = nextSerial(tx, t, target);
            QSqlQuery src = tx.exec(select, {{":p_src_yymm", r.first}, {":p_src_ilno", r.second}});
            // A source row that has gone meanwhile ends the run, and the copies already made are
            // rolled back.
            if (!Db::next(src))
                throw TDbError(QStringLiteral("[%1 %2] 복사할 Data가 없습니다.").arg(r.first, r.second));
            TBinds binds = {{":p_yymm", target}, {":p_ilno", ilno}};
            for (int i = 0; i < cols.size(); ++i)
                binds.push_back({":p_" + cols.at(i), src.value(i)});
            tx.exec(insert, binds);
        }
    });
    if (!ok)
        return failed();
    TfrmRs::DevMsg(QStringLiteral("복사이동 처리 되었습니다.!"), QStringLiteral("안내메시지"));
    return {};
}

} // namespace MediaRecord
