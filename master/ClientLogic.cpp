/*
 * Holds the database side of clients, their brands and their contact persons: searches, checked
 * saves, deletes, list data and the import template. A save or delete first refuses bad input,
 * puts doubtful cases to the user through the ask callback where it has one, and then writes
 * everything in one transaction. Its TWriteResult tells a refusal, a declined question and a
 * failed write apart, and a default one means success. Tables of optional modules are tested with
 * present() before they are queried. Table and column names are fixed texts set into the SQL,
 * while entered values travel as binds.
 */
#include "master/ClientLogic.h"

#include "core/Db.h"
#include "core/PublicFuncCheck.h"
#include "core/PublicFuncDate.h"
#include "core/PublicFuncLookup.h"
#include "core/PublicVar.h"
#include "core/entry/TypedDate.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"

#include <QDate>
#include <algorithm>
#include <QSqlRecord>

// Each UTF-16 unit from 0x80 up counts as two bytes, so "A가" gives 3.
int ansiByteLength(const QString &text)
{
    int n = 0;
    for (const QChar c : text)
        n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

// Stops before the character that would pass the limit, so a two-byte character is never split.
// "A가나" with 4 bytes counts 1, 3, 5 and returns "A가"; a text that fits comes back whole.
QString cutToAnsiBytes(const QString &text, int bytes)
{
    int n = 0;
    for (int k = 0; k < text.size(); ++k) {
        n += text.at(k).unicode() < 0x80 ? 1 : 2;
        if (n > bytes)
            return text.left(k);
    }
    return text;
}

// Builds a condition that is true when the parameter's text occurs anywhere in the column,
// whatever the case. The column goes into the SQL as it stands, so pass a fixed name; param is the
// placeholder with its colon. The CAST gives the placeholder a type and length of its own.
QString containsUpper(const QString &column, const QString &param)
{
    return QStringLiteral("POSITION(UPPER(CAST(%1 AS VARCHAR(200))) IN UPPER(%2)) > 0").arg(param, column);
}

namespace {

QString str(const QSqlQuery &q, int col)
{
    const QVariant v = q.value(col);
    return v.isNull() ? QString() : v.toString();
}

// Reduces a box text to its kind letter: "a.광고주" gives "A". A blank text gives an empty string,
// which callers have to handle.
QString firstLetter(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : t.left(1).toUpper();
}

void alert(const QString &text)
{
    TfrmRs::DevMsg(text, QStringLiteral("안내메시지"));
}

// A fixed business table and its column, never typed by the user.
using TUse = ClientLogic::TTableUse;

bool present(const char *table) { return Db::tableExists(QString::fromLatin1(table)); }

// focus names the entry box the message is about and stays empty when the refusal concerns no
// single box.
TWriteResult refused(const QString &message, const QString &focus = {})
{
    TWriteResult r;
    r.outcome = TWriteOutcome::Refused;
    r.message = message;
    r.focus = focus;
    return r;
}
// Carries no message, because the user has just answered no to a question.
TWriteResult declined()
{
    TWriteResult r;
    r.outcome = TWriteOutcome::Declined;
    return r;
}
// Carries no message either, so the error has to be shown before this is returned, as
// deleteContacts does.
TWriteResult failed()
{
    TWriteResult r;
    r.outcome = TWriteOutcome::Failed;
    return r;
}


} // namespace

namespace ClientLogic {

// This one list drives rowFromEntry and both the INSERT and the UPDATE in saveClient. A name added
// here is read from the entry's text map under the same key and bound as ":p_" plus the name, so
// it must be a real column of client.
const QStringList &clientColumns()
{
    static const QStringList cols = {
        "ad_clcd", "ad_clnm", "ad_gucd", "ad_ennm", "ad_saup", "ad_name", "ad_post", "ad_juso1", "ad_juso2",
        "ad_phon", "ad_faxi", "ad_home", "ad_upte", "ad_jong", "ad_date", "ad_chek", "ad_segm", "ad_jick",
        "ad_stat", "ad_naku", "ad_youl", "ad_bncd", "ad_tmcd", "ad_sabn", "ad_prod", "ad_bigo", "ad_bknm",
        "ad_bkno", "ad_bklm", "ad_sgnm", "ad_mail", "ad_sgpo", "ad_work"};
    return cols;
}

const QList<TClientKind> &clientKinds()
{
    static const QList<TClientKind> kinds = {
        {"A", "A.광고주", "A:광고주"}, {"B", "B.매체사", "B:매체사"}, {"C", "C.거래처", "C:외주처"},
        {"D", "D.개인", "D:개인"},     {"E", "E.은행", "E:은행"},     {"V", "V.대행사", "V:대행사"}};
    return kinds;
}

// Goes by the first character without trimming or changing case: a code "C0012" gives "C:외주처". An
// unknown letter or an empty code gives an empty string.
QString loadedKindText(const QString &code)
{
    const QString l = code.left(1);
    for (const TClientKind &k : clientKinds())
        if (k.letter == l)
            return k.loaded;
    return {};
}

// Builds one SELECT from the event that started the search. The kind box narrows it by the first
// letter of the client code, and the trigger decides what text is compared with and how the rows
// are sorted.
QSqlQuery searchClients(TClientSearch trigger, const QString &kindBoxText, const QString &text)
{
    QString kind = firstLetter(kindBoxText);
    // An empty box counts as "X", which stands for all kinds and is therefore never used as a code
    // prefix.
    if (kind.isEmpty())
        kind = QStringLiteral("X");
    QString sql = QStringLiteral("SELECT ad_clcd, ad_clnm, ad_saup FROM client WHERE 1 = 1");
    TBinds binds;
    // EntryName searches across all kinds, whatever the kind box says.
    if (kind != QLatin1String("X") && trigger != TClientSearch::EntryName) {
        sql += QStringLiteral(" AND ad_clcd STARTING WITH :p_ad_clcd_kind");
        binds.push_back({":p_ad_clcd_kind", kind});
    }
    bool byName = false;
    switch (trigger) {
    // These two ignore text and list whatever the kind filter lets through.
    case TClientSearch::Kind:
    case TClientSearch::AfterSave:
        break;
    case TClientSearch::Name:
    case TClientSearch::EntryName:
        sql += QStringLiteral(" AND ") + containsUpper(QStringLiteral("ad_clnm"), QStringLiteral(":p_ad_clnm"));
        binds.push_back({":p_ad_clnm", text});
        byName = true;
        break;
    case TClientSearch::Code:
        sql += QStringLiteral(" AND ") + containsUpper(QStringLiteral("ad_clcd"), QStringLiteral(":p_ad_clcd"));
        binds.push_back({":p_ad_clcd", text});
        break;
    // Compares the whole code instead of a part of it. Only the column is raised to upper case, so
    // text has to arrive in upper case to match a code with letters.
    case TClientSearch::CodeEnter:
        sql += QStringLiteral(" AND UPPER(ad_clcd) = CAST(:p_ad_clcd AS VARCHAR(20))");
        binds.push_back({":p_ad_clcd", text});
        break;
    // Searches the stored form, dashes included: "123-45" is found in "123-45-67890", "12345" is
    // not.
    case TClientSearch::Number:
        sql += QStringLiteral(" AND POSITION(CAST(:p_ad_saup AS VARCHAR(30)) IN ad_saup) > 0");
        binds.push_back({":p_ad_saup", text});
        byName = true;
        break;
    }
    // The code as second key keeps clients of the same name in a steady order.
    sql += byName ? QStringLiteral(" ORDER BY ad_clnm, ad_clcd") : QStringLiteral(" ORDER BY ad_clcd");
    return Db::exec(sql, binds);
}

namespace {
// Takes out dashes and spaces only; other characters stay in, so that allDigits can reject them.
QString digitsOf(const QString &fieldText)
{
    QString d = fieldText;
    d.remove(QLatin1Char('-'));
    return d.remove(QLatin1Char(' '));
}
// An empty text passes, which is why the callers test the length as well.
bool allDigits(const QString &s)
{
    for (const QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}
} // namespace

// Ten digits are put into the 3-2-5 form however they were typed: "1234567890" becomes
// "123-45-67890". Anything else is kept as typed apart from outer blanks, so an unfinished number
// is not lost.
QString storedBizNo(const QString &fieldText)
{
    const QString d = digitsOf(fieldText);
    if (d.size() == 10 && allDigits(d))
        return d.left(3) + '-' + d.mid(3, 2) + '-' + d.mid(5);
    return fieldText.trimmed();
}

// Works like storedBizNo with thirteen digits split 6-7: "0000001111111" becomes "000000-1111111".
QString storedJuminNo(const QString &fieldText)
{
    const QString d = digitsOf(fieldText);
    if (d.size() == 13 && allDigits(d))
        return d.left(6) + '-' + d.mid(6);
    return fieldText.trimmed();
}

// Turns an entry into one value per client column: all texts are copied first, then the derived
// columns are overwritten, so that order matters. It checks nothing itself and relies on
// saveClient having refused an unreadable date and a missing number kind.
QMap<QString, QString> rowFromEntry(const TClientEntry &e, bool forInsert, const QString &loginDate)
{
    QMap<QString, QString> row;
    for (const QString &c : clientColumns())
        row[c] = e.text.value(c);
    const QString code = e.code();
    row["ad_clcd"] = code;
    // A client without a group code becomes its own group.
    if (row["ad_gucd"].trimmed().isEmpty())
        row["ad_gucd"] = code;
    // Kind 1 is a business. Any other value is handled as a person, here and for ad_chek below.
    const int nk = e.numberKind();
    // A text of up to four characters, such as the two bare dashes of an empty box, is stored as
    // empty. "123-45" has six and is kept as typed.
    if (nk == 1)
        row["ad_saup"] = e.bizNo.trimmed().size() > 4 ? storedBizNo(e.bizNo) : QString();
    else
        row["ad_saup"] = storedJuminNo(e.juminNo);
    // A box that is no date was refused before; an empty one gives a new client the login
    // date, so that every client has a first deal, and empties it on a change.
    std::optional<QDate> date = TypedDate::read(e.firstDeal);
    // Only the first ten characters are read, so anything that follows the date in the login text
    // does no harm. If they are no date either, ad_date stays empty.
    if (forInsert && !date)
        date = TypedDate::read(loginDate.left(10));
    row["ad_date"] = date ? TypedDate::text(*date) : QString();
    row["ad_chek"] = nk == 1 ? QStringLiteral("1") : QStringLiteral("2");
    row["ad_jick"] = e.jick ? QStringLiteral("1") : QString();
    // This flag is stored as "*", while ad_jick and ad_naku use "1"; queries on these columns have
    // to keep to that.
    row["ad_stat"] = e.stat ? QStringLiteral("*") : QString();
    row["ad_naku"] = e.naku ? QStringLiteral("1") : QString();
    // "1" is 4.4 %, "2" 3.3 %: the codes were given before the rates were ordered.
    row["ad_youl"] = e.youl33 ? QStringLiteral("2")
                     : e.youl44 ? QStringLiteral("1")
                     : e.youl66 ? QStringLiteral("3")
                     : e.youl88 ? QStringLiteral("4")
                                : QString();
    // Keeps the first three characters of a text such as vendorClassItems builds, "code:name". It
    // relies on codes of three characters: a shorter one would take the colon along.
    row["ad_prod"] = e.vendorClass.trimmed().left(3);
    if (row["ad_segm"].isEmpty())
        row["ad_segm"] = QStringLiteral("일반");
    return row;
}

namespace {

bool clientExists(const QString &code)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM client WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", code}});
}

} // namespace

// Runs the checks from cheap to costly: required texts, date, number kind, number, existence of
// the code, and last a number shared with another client. Nothing is written until all have
// passed, so a refusal or a no leaves the database as it was.
TWriteResult saveClient(const TClientEntry &e, const TAsk &ask)
{
    const QString code = e.code();
    if (code.isEmpty())
        return refused(QStringLiteral("거래처 코드가 없습니다. "), QStringLiteral("ac_keys"));
    if (e.text.value("ad_clnm").trimmed().isEmpty())
        return refused(QStringLiteral("거래처명이 없습니다. "), QStringLiteral("ac_sply"));
    if (e.text.value("ad_name").trimmed().isEmpty())
        return refused(QStringLiteral("대표자명이 없습니다. "), QStringLiteral("ac_name"));
    // Has to come before rowFromEntry, which cannot tell an unreadable date from an empty one and
    // would give a new client the login date instead.
    if (!TypedDate::normalized(e.firstDeal))
        return refused(TypedDate::refusal(QStringLiteral("최초거래일")), QStringLiteral("ac_stdt"));
    const int nk = e.numberKind();
    if (nk == 0)
        return refused(QStringLiteral("[사업자], [개인]을 선택 해주세요.!"));
    // A missing or wrong number only warns: some clients have none yet.
    if (nk == 1 && !TPublicFUNC_Check::Get_saupNo(digitsOf(e.bizNo)) &&
        !ask(QStringLiteral("사업자번호가 없거나 잘못 되었습니다. 계속 하시겠습니까?")))
        return declined();
    if (nk == 2 && !TPublicFUNC_Check::Get_juminNo(digitsOf(e.juminNo)) &&
        !ask(QStringLiteral("주민등록 번호가 없거나 잘못 되었습니다. 계속 하시겠습니까?")))
        return declined();

    // Every mode text other than kModeUpdate is treated as an insert.
    const bool insert = e.mode != kModeUpdate;
    if (insert && clientExists(code))
        return refused(QStringLiteral("같은 코드의 거래처가 이미 있습니다."), QStringLiteral("ac_keys"));
    if (!insert && !clientExists(code))
        return refused(QStringLiteral("수정할 거래처 코드가 없습니다."), QStringLiteral("ac_keys"));

    // The number is compared in the form rowFromEntry stores; comparing the typed text would miss
    // a match that differs only in its dashes.
    const QString number = nk == 1 ? storedBizNo(e.bizNo) : storedJuminNo(e.juminNo);
    QString dupSql = QStringLiteral("SELECT ad_saup FROM client WHERE ad_saup = :p_ad_saup");
    TBinds dupBinds{{":p_ad_saup", number}};
    if (!insert) {
        // Without this a changed client would find its own row and ask about its own number.
        dupSql += QStringLiteral(" AND ad_clcd <> :p_ad_clcd");
        dupBinds.push_back({":p_ad_clcd", code});
    }
    QSqlQuery dup = Db::exec(dupSql, dupBinds);
    // Looks only at the first hit and asks only when the number is longer than ten characters. A
    // full business number has 12 with dashes and a resident number 14, so empty or unfinished
    // ones can repeat without a question.
    if (Db::next(dup) && str(dup, 0).trimmed().size() > 10) {
        const QString q = nk == 1 ? QStringLiteral("같은 사업자 번호가 있습니다. 계속 하시겠습니까?")
                                  : QStringLiteral("같은 주민등록 번호가 있습니다. 계속 하시겠습니까?");
        if (!ask(q))
            return declined();
    }

    const QMap<QString, QString> row = rowFromEntry(e, insert, PublicVar().SessionLoginDate);
    const bool advertiser = firstLetter(e.kindBox) == QLatin1String("A");
    const bool ok = runWrite([&](TWriteTx &tx) {
        TBinds b;
        // Binds and column names come from the same list, so the values cannot slip against the
        // names in either statement.
        for (const QString &c : clientColumns())
            b.push_back({":p_" + c, row.value(c)});
        if (insert) {
            QStringList params;
            for (const QString &c : clientColumns())
                params << ":p_" + c;
            tx.exec(QStringLiteral("INSERT INTO client (%1) VALUES (%2)")
                        .arg(clientColumns().join(", "), params.join(", ")),
                    b);
            // A new advertiser starts with the brand "000". Being in the same transaction, client
            // and brand are stored together or not at all.
            if (advertiser)
                tx.exec(QStringLiteral("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES (:p_br_clcd, :p_br_brcd, :p_br_brnm)"),
                        {{":p_br_clcd", code}, {":p_br_brcd", QStringLiteral("000")}, {":p_br_brnm", QStringLiteral("기업PR")}});
        } else {
            QStringList sets;
            // The key is left out of SET, but its bind is still needed: the WHERE clause uses it.
            for (const QString &c : clientColumns())
                if (c != QLatin1String("ad_clcd"))
                    sets << c + " = :p_" + c;
            // Covers a client that disappeared after the clientExists test above: an update that
            // hits no row is reported with the same message.
            tx.execExpect(QStringLiteral("UPDATE client SET %1 WHERE ad_clcd = :p_ad_clcd").arg(sets.join(", ")), b,
                          QStringLiteral("수정할 거래처 코드가 없습니다."));
        }
    });
    if (!ok)
        return failed();
    // The mode text opens the message, so the user sees it; changing its wording changes this
    // sentence too.
    alert(e.mode + QStringLiteral(" 되었습니다"));
    return {};
}

namespace {

// A group stands for one module. If mainTable is missing, all its uses are skipped. ending is the
// part of the message that follows the client code.
struct TUseGroup {
    const char *mainTable;
    const char *ending;
    QList<TUse> uses;
};

// The order matters: clientUsage reports the first use it finds, so earlier entries decide what
// the user reads.
const QList<TUseGroup> &clientUseGroups()
{
    static const QList<TUseGroup> groups = {
        {"TR110T", ")가 사용중 입니다.", {{"tr110t", "ga_clcd", "제작데이터"}, {"tr140t", "gc_clcd", "정산데이터"}}},
        {"ME110T", ")가 사용중 입니다. ",
         {{"me110t", "bm_clcd", "매체전파데이터"},
          {"me120t", "pm_clcd", "매체인쇄데이터"},
          {"me130t", "ca_clcd", "매체CATV데이터"},
          {"me140t", "it_clcd", "매체인터넷데이터"},
          {"me150t", "oy_clcd", "매체옥외데이터에"}}},
        {"ME510T", ")가 사용중 입니다. ",
         {{"me510t", "in_clcd", "온라인배너프로젝트"},
          {"me530t", "in_cgcd", "온라인배너정산"},
          {"me540t", "in_mscd", "온라인배너충전"},
          {"me550t", "in_mscd", "온라인배너선지급"},
          {"me610t", "in_clcd", "온라인키워드충전"},
          {"me611t", "in_clcd", "온라인키워드청구충전"},
          {"me620t", "in_clcd", "온라인키워드정산"}}},
        {"BS110T", ")가 사용 중 입니다. ", {{"bs302t", "bs_mscd", "버스노선"}, {"bs110t", "bs_clcd", "버스계약현황"}}},
    };
    return groups;
}

} // namespace

// Pairs each table with the column that holds a media code and the label for the message.
// mediaCodeUsage joins these columns to me010t, so they must hold values of mc_mecd, not client
// codes.
const QList<TTableUse> &mediaCodeUses()
{
    static const QList<TUse> uses = {
        {"me110t", "bm_mecd", "매체전파데이터"},   {"me120t", "pm_mecd", "매체인쇄데이터"},
        {"me130t", "ca_mecd", "매체CATV데이터"},   {"me140t", "it_mecd", "매체인터넷데이터"},
        {"me150t", "oy_mecd", "매체옥외데이터에"}, {"me160t", "ip_mecd", "매체IPTV데이터"},
        {"me170t", "dt_mecd", "매체디지털데이터"}, {"me180t", "bm_mecd", "매체AOR데이터"},
    };
    return uses;
}

// Returns the finished refusal text for the first table that holds the code, or an empty string
// when none does. Callers therefore test for emptiness, not for true or false.
QString clientUsage(const QString &code)
{
    for (const TUseGroup &g : clientUseGroups()) {
        if (!present(g.mainTable))
            continue;
        for (const TUse &u : g.uses) {
            // A table of a present module may still be missing in an older database.
            if (!present(u.table))
                continue;
            // Both %2 marks are filled with the column name: for tr110t this gives "WHERE ga_clcd
            // = :p_ga_clcd". The bind key below is put together the same way and has to match.
            const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :p_%2")
                                    .arg(QString::fromLatin1(u.table), QString::fromLatin1(u.column));
            if (Db::exists(sql, {{":p_" + QString::fromLatin1(u.column), code}}))
                return QString::fromUtf8(u.label) + QStringLiteral("에 해당광고주(") + code +
                       QString::fromUtf8(g.ending) + QStringLiteral("\r\n삭제 할 수 없습니다.");
        }
    }
    return {};
}

// Looks for records that use a media code belonging to this company, going through me010t to find
// its codes. Without that table there are no codes to look up, so the answer is empty.
QString mediaCodeUsage(const QString &mscd)
{
    if (!present("ME010T"))
        return {};
    for (const TUse &u : mediaCodeUses()) {
        if (!present(u.table))
            continue;
        const QString col = QString::fromLatin1(u.column);
        // One row is enough, since the message names a single code as an example.
        QSqlQuery q = Db::exec(QStringLiteral("SELECT FIRST 1 t.%2 FROM %1 t JOIN me010t m ON m.mc_mecd = t.%2 "
                                              "WHERE m.mc_mscd = :p_mc_mscd")
                                   .arg(QString::fromLatin1(u.table), col),
                               {{":p_mc_mscd", mscd}});
        if (Db::next(q))
            return QString::fromUtf8(u.label) + QStringLiteral("에 해당매체사(") + mscd + QStringLiteral(")의 매체코드(") +
                   str(q, 0) + QStringLiteral(")가 사용중 입니다.\r\n삭제 할 수 없습니다.");
    }
    return {};
}

// Every code is checked before the question is asked, so one client in use refuses the whole
// selection and the user confirms only a delete that passed the checks.
TWriteResult deleteClients(const QStringList &codes, const TAsk &ask)
{
    if (codes.isEmpty())
        return refused(QStringLiteral("삭제할 거래처를 Check 해 주세요"));
    for (const QString &code : codes) {
        QString use = clientUsage(code);
        // Deleting a media company deletes its media codes, so their records count as its use.
        if (use.isEmpty() && code.startsWith(QLatin1Char('B')))
            use = mediaCodeUsage(code);
        if (!use.isEmpty())
            return refused(use);
    }
    if (!ask(QStringLiteral("Check된 거래처 데이터 %1건을 삭제 하시겠습니까 ?").arg(codes.size())))
        return declined();
    // me010t can be deleted from only where it exists; otherwise the statement would fail and take
    // the whole delete with it.
    const bool media = present("ME010T");
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const QString &code : codes) {
            // A client another user deleted meanwhile fails the whole delete.
            tx.execExpect(QStringLiteral("DELETE FROM client WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", code}},
                          Db::msgNoRowToDelete());
            // Uses exec and not execExpect, because an advertiser without brands is no error. The
            // same goes for the media codes below.
            if (code.startsWith(QLatin1Char('A')))
                tx.exec(QStringLiteral("DELETE FROM brand WHERE br_clcd = :p_br_clcd"), {{":p_br_clcd", code}});
            if (code.startsWith(QLatin1Char('B')) && media)
                tx.exec(QStringLiteral("DELETE FROM me010t WHERE mc_mscd = :p_mc_mscd"), {{":p_mc_mscd", code}});
        }
    });
    if (!ok)
        return failed();
    alert(QStringLiteral("삭제 되었습니다."));
    return {};
}

// Lists a client's brands and, where the media module exists, its media codes as one result. The
// CASTs give the text columns of both halves the same type and width, and USE1 reads "NO" for a
// media code whose mc_stat is "*".
QSqlQuery linkedCodes(const QString &code)
{
    QString sql = QStringLiteral("SELECT 1 AS SORTKEY, CAST('브랜드' AS VARCHAR(10)) AS KUBN, br_brcd AS CODE, "
                                 "br_brnm AS CODENM, CAST('' AS VARCHAR(2)) AS USE1 FROM brand WHERE br_clcd = :p_br_clcd");
    TBinds binds{{":p_br_clcd", code}};
    if (present("ME010T")) {
        sql += QStringLiteral(" UNION ALL SELECT 2, CAST('매체' AS VARCHAR(10)), mc_mecd, mc_menm, "
                              "CAST(CASE WHEN mc_stat = '*' THEN 'NO' ELSE '' END AS VARCHAR(2)) "
                              "FROM me010t WHERE mc_mscd = :p_mc_mscd");
        binds.push_back({":p_mc_mscd", code});
    }
    // Sorts by position: SORTKEY puts brands (1) before media codes (2), then the code orders each
    // part.
    sql += QStringLiteral(" ORDER BY 1, 3");
    return Db::exec(sql, binds);
}

// Gives box items of the form "code:name". rowFromEntry later cuts the code off the front, so the
// code has to stay first.
QStringList vendorClassItems(const QString &firstChar)
{
    QStringList items;
    if (!present("TR010T"))
        return items;
    // COALESCE lets rows with a NULL cd_stat through; a plain comparison with an empty text would
    // drop them.
    QString sql = QStringLiteral("SELECT cd_code, cd_des1 FROM tr010t WHERE cd_iden = :p_cd_iden AND COALESCE(cd_stat, '') = ''");
    TBinds binds{{":p_cd_iden", QStringLiteral("4")}};
    if (!firstChar.isEmpty()) {
        sql += QStringLiteral(" AND cd_code STARTING WITH :p_cd_code");
        // Only the first character counts, even if a longer text is passed in.
        binds.push_back({":p_cd_code", firstChar.left(1)});
    }
    QSqlQuery q = Db::exec(sql + QStringLiteral(" ORDER BY cd_code"), binds);
    while (Db::next(q))
        items << str(q, 0) + ':' + str(q, 1);
    return items;
}

// Does not look at cd_stat, so a class that vendorClassItems no longer offers still gets its name
// for clients that carry it.
QString vendorClassName(const QString &code)
{
    if (code.isEmpty() || !present("TR010T"))
        return {};
    return Db::scalar(QStringLiteral("SELECT cd_des1 FROM tr010t WHERE cd_iden = :p_cd_iden AND cd_code = :p_cd_code"),
                      {{":p_cd_iden", QStringLiteral("4")}, {":p_cd_code", code}})
        .toString();
}

// Reads the columns for the client list, one kind or, with "X", all of them. The two address parts
// are joined through COALESCE because one NULL part would make the whole address NULL.
QSqlQuery clientList(const QString &letter)
{
    const bool classes = present("TR010T");
    // The list's fields are named in Korean (clientListFields); the driver reads names as
    // Latin-1, so the query keeps plain names in the same order.
    QString sql = QStringLiteral(
        "SELECT a.ad_clcd, a.ad_clnm, a.ad_gucd, a.ad_ennm, a.ad_saup, a.ad_name, a.ad_post, "
        "COALESCE(a.ad_juso1, '') || ' ' || COALESCE(a.ad_juso2, '') AS ad_addr, a.ad_phon, a.ad_faxi, a.ad_home, "
        "a.ad_upte, a.ad_jong, a.ad_date, a.ad_chek, a.ad_segm, a.ad_jick, a.ad_stat, a.ad_naku, a.ad_youl, "
        "a.ad_bncd, a.ad_tmcd, a.ad_sabn, a.ad_prod, %1 AS ad_prnm, a.ad_bknm, a.ad_bkno, a.ad_bigo FROM client a %2");
    // Without tr010t the class name becomes a typed NULL and the join falls away, so the later
    // columns keep their positions. The LEFT JOIN keeps clients that have no class.
    sql = sql.arg(classes ? QStringLiteral("t.cd_des1") : QStringLiteral("CAST(NULL AS VARCHAR(100))"),
                  classes ? QStringLiteral("LEFT JOIN tr010t t ON t.cd_iden = '4' AND t.cd_code = a.ad_prod") : QString());
    TBinds binds;
    const QString l = firstLetter(letter);
    if (l != QLatin1String("X")) {
        sql += QStringLiteral(" WHERE a.ad_clcd STARTING WITH :p_ad_clcd");
        binds.push_back({":p_ad_clcd", l});
    }
    return Db::exec(sql, binds);
}

// Headings are matched to clientList's columns by position alone. Both have 28 entries, and a
// change to one needs the same change at the same place in the other.
const QStringList &clientListFields()
{
    static const QStringList fields = {"CODE",     "거래처명", "그룹코드", "거래처영문명", "사업자번호", "대표자이름", "우편번호",
                                       "주소",     "전화",     "팩스",     "홈페이지",     "업태",       "업종",       "거래시작일",
                                       "법인개인", "세금구분", "직거래",   "계속거래업체", "외국구분",   "원천징수률", "본부코드",
                                       "팀코드",   "담당자",   "업체코드", "업체구분",     "은행명",     "계좌번호",   "비고"};
    return fields;
}

// Turns the query into plain text rows as wide as clientListFields. NULL becomes an empty string,
// so a reader need not tell the two apart.
QList<QVariantList> clientListRows(const QString &letter)
{
    QSqlQuery q = clientList(letter);
    QList<QVariantList> rows;
    const int n = int(clientListFields().size());
    while (Db::next(q)) {
        QVariantList row;
        for (int i = 0; i < n; ++i)
            row << (q.value(i).isNull() ? QVariant(QString()) : QVariant(q.value(i).toString()));
        rows << row;
    }
    return rows;
}

// Accepts a whole code as well as a letter, since only the first character counts. It also knows
// "X" for all kinds, which clientKinds does not list; an unknown letter gives an empty string.
QString kindWord(const QString &letter)
{
    static const QMap<QString, QString> words = {{"A", "광고주"}, {"B", "매체사"}, {"C", "거래처(외주처)"}, {"D", "개인"},
                                                 {"E", "은행"},   {"V", "대행사"}, {"X", "전체"}};
    return words.value(letter.left(1));
}

// Each entry gives heading, width and whether the column is formatted as text. The position in the
// list is the column in the sheet, and the fixed rows in importTemplateWorkbook depend on it.
const QList<TTemplateColumn> &importTemplateColumns()
{
    static const QList<TTemplateColumn> cols = {
        {"순번", 4, false},      {"코드", 8, true},       {"거래처구분", 10, false}, {"거래처명", 30, false},
        {"영문명", 30, false},   {"대표자명", 15, false}, {"사업자구분", 15, true},  {"주소", 50, false},
        {"우편번호", 10, true},  {"사업자번호", 15, true}, {"업태", 10, false},      {"종목", 10, false},
        {"대표전화", 10, true},  {"팩스번호", 10, true},  {"홈페이지", 13, false},   {"과세구분", 20, false},
        {"은행명", 15, true},    {"계좌번호", 20, true},  {"예금주", 15, false},     {"계산서담당", 15, false},
        {"담장전화", 15, false}, {"담당메일", 25, false},
    };
    return cols;
}

// Builds the empty upload sheet: headings in row 1, an example in row 2 and the permitted kinds
// below. Sheet rows and columns count from 1, the lists from 0, hence the + 1 in the loops.
std::shared_ptr<TWorkbook> importTemplateWorkbook()
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    const QList<TTemplateColumn> &cols = importTemplateColumns();
    for (int c = 0; c < cols.size(); ++c) {
        const int col = c + 1;
        // "@" is the spreadsheet's text format. Without it a postcode such as 04524 would turn
        // into the number 4524.
        if (cols[c].text) {
            TCellFormat text;
            text.numberFormat = QStringLiteral("@");
            ws->formatColumns(col, col, text);
        }
        ws->setColumnWidth(col, cols[c].width);
        ws->setText(1, col, cols[c].heading);
    }
    TCellFormat head;
    head.fillColor = QColor(255, 255, 0);
    head.fontSize = 10;
    head.hAlign = THAlign::Center;
    head.bold = true;
    head.border = true;
    ws->format(TCellRange{1, 1, 1, int(cols.size())}, head);

    // Row 2: an example client; the quoted hints are what the upload's users know them by.
    const QStringList example = {"1",           "A0001",        "A,B,C,D,E,V 중 한개", "주식회사 한빛상사",
                                 "Hanbit Co., Ltd.", "김한빛",  "1,2 중 한 개값",      "서울특별시 중구 세종대로 100",
                                 "04524",       "000-00-00000", "서비스",              "광고대행",
                                 "02-000-0000", "02-000-0001",  "www.example.co.kr",   "면세 또는 과세",
                                 "한빛은행",    "000-000000-00-000", "주식회사 한빛상사", "이계산",
                                 "02-000-0002", "tax@example.co.kr"};
    // The 22 example values line up one to one with the headings. A new template column needs a
    // value at the same place here.
    for (int c = 0; c < example.size(); ++c)
        ws->setText(2, c + 1, example[c]);
    const QStringList kinds = {"A:광고주", "B:매체사", "C:거래처", "D:개인", "E:은행", "V:대행사"};
    // Fills rows 3 to 8 of column 3, the one headed 거래처구분. The hint after the loop sits in column
    // 7, 사업자구분; both numbers must follow if columns move.
    for (int k = 0; k < kinds.size(); ++k)
        ws->setText(3 + k, 3, kinds[k]);
    ws->setText(3, 7, QStringLiteral("1 :사업자,2: 개인"));
    return book;
}

} // namespace ClientLogic

namespace BrandLogic {

// Counts brands in a subquery instead of a join, so a client without brands is still listed, with
// 0. all drops the limit to codes starting with "A", and an empty name drops the name filter.
QSqlQuery listAdvertisers(const QString &nameText, bool all)
{
    // The condition 1 = 1 lets each filter below be added with AND, whichever of them apply.
    QString sql = QStringLiteral("SELECT a.ad_clcd, a.ad_clnm, (SELECT COUNT(*) FROM brand b WHERE b.br_clcd = a.ad_clcd) AS BR_CNT "
                                 "FROM client a WHERE 1 = 1");
    TBinds binds;
    if (!all) {
        sql += QStringLiteral(" AND a.ad_clcd STARTING WITH :p_ad_clcd");
        binds.push_back({":p_ad_clcd", QStringLiteral("A")});
    }
    if (!nameText.isEmpty()) {
        sql += QStringLiteral(" AND ") + containsUpper(QStringLiteral("a.ad_clnm"), QStringLiteral(":p_ad_clnm"));
        binds.push_back({":p_ad_clnm", nameText});
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY a.ad_clnm, a.ad_clcd"), binds);
}

// BR_NO is worked out by counting the client's brand codes up to and including this one: 000, 001
// and 005 get 1, 2 and 3. An empty clcd lists the brands of all clients, and the numbering starts
// again for each. The LEFT JOINs keep brands whose person or team is not found.
QSqlQuery listBrands(const QString &clcd)
{
    QString sql = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM brand x WHERE x.br_clcd = b.br_clcd AND x.br_brcd <= b.br_brcd) AS BR_NO, "
        "b.br_clcd, c.ad_clnm, b.br_brcd, b.br_brnm, p.pe_name, t.pe_tmnm, b.br_bncd, b.br_tmcd, b.br_sabn "
        "FROM brand b LEFT JOIN client c ON c.ad_clcd = b.br_clcd "
        "LEFT JOIN pe101t p ON p.pe_sabn = b.br_sabn "
        "LEFT JOIN pe201t t ON t.pe_bncd = b.br_bncd AND t.pe_tmcd = b.br_tmcd");
    TBinds binds;
    if (!clcd.isEmpty()) {
        sql += QStringLiteral(" WHERE b.br_clcd = :p_br_clcd");
        binds.push_back({":p_br_clcd", clcd});
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY b.br_clcd, b.br_brcd"), binds);
}

namespace {
bool brandExists(const QString &clcd, const QString &brcd)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM brand WHERE br_clcd = :p_br_clcd AND br_brcd = :p_br_brcd"),
                      {{":p_br_clcd", clcd}, {":p_br_brcd", brcd}});
}
const QString kNoAdvertiser = QStringLiteral("처리할 광고주를 왼편 Grid에서 클릭 후 작업 해 주세요. ");
} // namespace

// Checks the entry, then inserts or updates by mode. A brand is identified by client code and
// brand code together, and a change touches only the other columns.
TWriteResult saveBrand(const TBrandEntry &e)
{
    const QString brcd = e.brcd.trimmed();
    if (e.clcd.trimmed().isEmpty())
        return refused(kNoAdvertiser);
    if (brcd.isEmpty())
        return refused(QStringLiteral("브랜드코드가 없습니다. "), QStringLiteral("ac_brcd"));
    if (e.brnm.trimmed().isEmpty())
        return refused(QStringLiteral("브랜드명이 없습니다. "), QStringLiteral("ac_brnm"));
    const bool insert = e.mode != ClientLogic::kModeUpdate;
    if (insert) {
        // The length is checked only for new brands, so an existing code of another length can
        // still be changed.
        if (brcd.size() != 3)
            return refused(QStringLiteral("브랜드 코드는 [000,001,111..]등 3자리 값이어야 합니다."), QStringLiteral("ac_brcd"));
        if (brandExists(e.clcd, brcd))
            return refused(QStringLiteral("같은 코드의 브랜드가 이미 있습니다."), QStringLiteral("ac_brcd"));
    } else if (!brandExists(e.clcd, brcd)) {
        return refused(QStringLiteral("수정 할 브랜드 코드가 없습니다."), QStringLiteral("ac_brcd"));
    }
    // One bind list serves both statements, as each of them uses all six names.
    const TBinds b{{":p_br_clcd", e.clcd}, {":p_br_brcd", brcd},    {":p_br_brnm", e.brnm},
                   {":p_br_bncd", e.bncd}, {":p_br_tmcd", e.tmcd}, {":p_br_sabn", e.sabn}};
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (insert) {
            tx.exec(QStringLiteral("INSERT INTO brand (br_clcd, br_brcd, br_brnm, br_bncd, br_tmcd, br_sabn) "
                                   "VALUES (:p_br_clcd, :p_br_brcd, :p_br_brnm, :p_br_bncd, :p_br_tmcd, :p_br_sabn)"),
                    b);
        } else {
            tx.execExpect(QStringLiteral("UPDATE brand SET br_brnm = :p_br_brnm, br_bncd = :p_br_bncd, "
                                         "br_tmcd = :p_br_tmcd, br_sabn = :p_br_sabn "
                                         "WHERE br_clcd = :p_br_clcd AND br_brcd = :p_br_brcd"),
                          b, QStringLiteral("수정 할 브랜드 코드가 없습니다."));
        }
    });
    if (!ok)
        return failed();
    alert(e.mode + QStringLiteral(" 되었습니다"));
    return {};
}

// Returns a refusal text for the first table that uses the brand, or an empty string. Client and
// brand code are both compared, because clients share brand codes: saveClient gives each new
// advertiser a "000".
QString brandUsage(const QString &clcd, const QString &brcd)
{
    struct TBrandUse {
        const char *table, *clcd, *brcd, *label;
    };
    static const TBrandUse uses[] = {
        {"tr110t", "ga_clcd", "ga_brcd", "제작데이터"},       {"me110t", "bm_clcd", "bm_brcd", "매체전파데이터"},
        {"me120t", "pm_clcd", "pm_brcd", "매체인쇄데이터"},   {"me140t", "it_clcd", "it_brcd", "매체인터넷데이터"},
        {"me150t", "oy_clcd", "oy_brcd", "매체옥외데이터에"}, {"metaxt", "tx_clcd", "tx_brcd", "세금계산서데이터"},
    };
    for (const TBrandUse &u : uses) {
        // A module that is not installed has no records that could use the brand.
        if (!present(u.table))
            continue;
        const QString c = QString::fromLatin1(u.clcd), r = QString::fromLatin1(u.brcd);
        // The bracket is left open for the OR added below. Without it the OR would also accept
        // rows of other clients.
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :p_%2 AND (%3 = :p_%3").arg(QString::fromLatin1(u.table), c, r);
        TBinds binds{{":p_" + c, clcd}, {":p_" + r, brcd}};
        // An issue run keeps its brand filter as a list of quoted codes ('001','002').
        if (r == QLatin1String("tx_brcd")) {
            sql += QStringLiteral(" OR POSITION(:p_quoted IN tx_brcd) > 0");
            // The quotes are part of the searched text, so 001 is found as '001' and not inside a
            // longer code such as '0012'.
            binds.push_back({":p_quoted", QLatin1Char('\'') + brcd + QLatin1Char('\'')});
        }
        sql += QLatin1Char(')');
        if (Db::exists(sql, binds))
            return QString::fromUtf8(u.label) + QStringLiteral("에 해당브랜드가 사용중 입니다. 삭제 불가");
    }
    return {};
}

// Pairs each code with the one client and leaves all checks to deleteBrandRows.
TWriteResult deleteBrands(const QString &clcd, const QString &advertiserName, const QStringList &brcds, const TAsk &ask)
{
    QList<QPair<QString, QString>> rows;
    for (const QString &brcd : brcds)
        rows << qMakePair(clcd, brcd);
    return deleteBrandRows(clcd, advertiserName, rows, ask);
}

// Each row carries its own client code, so the rows may belong to different clients; clcd and
// advertiserName serve only for the first check and the question. Unlike deleteClients, it asks
// first and looks for uses afterwards, so a confirmed delete can still be refused.
TWriteResult deleteBrandRows(const QString &clcd, const QString &advertiserName,
                             const QList<QPair<QString, QString>> &rows, const TAsk &ask)
{
    if (clcd.trimmed().isEmpty())
        return refused(kNoAdvertiser);
    if (rows.isEmpty())
        return refused(QStringLiteral("삭제할 브랜드를 Check 해 주세요"));
    if (!ask(clcd + ' ' + advertiserName + QStringLiteral("\r\nCheck 된 해당 브랜드  %1건을 삭제 하시겠습니까 ?").arg(rows.size())))
        return declined();
    // All rows are checked before the first is deleted, so a brand in use stops the delete before
    // anything is written.
    for (const auto &r : rows) {
        const QString use = brandUsage(r.first, r.second);
        if (!use.isEmpty())
            return refused(use);
    }
    const bool ok = runWrite([&](TWriteTx &tx) {
        // A brand another user deleted since the list was read fails the whole delete.
        for (const auto &r : rows)
            tx.execExpect(QStringLiteral("DELETE FROM brand WHERE br_clcd = :p_br_clcd AND br_brcd = :p_br_brcd"),
                          {{":p_br_clcd", r.first}, {":p_br_brcd", r.second}}, Db::msgNoRowToDelete());
    });
    if (!ok)
        return failed();
    alert(QStringLiteral("삭제 되었습니다."));
    return {};
}

} // namespace BrandLogic

namespace ContactLogic {

// Lists clients with the number of their contact persons, 0 included. ByCode and ByName only set
// the order and ignore text; the other triggers add a condition.
QSqlQuery searchContactClients(TContactSearch trigger, const QString &text)
{
    QString sql = QStringLiteral("SELECT a.ad_clcd, a.ad_clnm, a.ad_saup, "
                                 "(SELECT COUNT(*) FROM tr095t j WHERE j.jg_clcd = a.ad_clcd) AS JG_CNT "
                                 "FROM client a WHERE NOT (a.ad_clcd STARTING WITH :p_ad_clcd_kind)");
    // Individuals have no contact persons of their own.
    TBinds binds{{":p_ad_clcd_kind", QStringLiteral("D")}};
    QString order = QStringLiteral(" ORDER BY a.ad_clnm, a.ad_clcd");
    switch (trigger) {
    case TContactSearch::ByCode:
        order = QStringLiteral(" ORDER BY a.ad_clcd");
        break;
    case TContactSearch::ByName:
        break;
    case TContactSearch::Name:
        sql += QStringLiteral(" AND ") + containsUpper(QStringLiteral("a.ad_clnm"), QStringLiteral(":p_ad_clnm"));
        binds.push_back({":p_ad_clnm", text});
        break;
    // Only the column is raised to upper case here, unlike Name above, so text has to come in
    // upper case already.
    case TContactSearch::NameEnter:
        sql += QStringLiteral(" AND POSITION(CAST(:p_ad_clnm AS VARCHAR(200)) IN UPPER(a.ad_clnm)) > 0");
        binds.push_back({":p_ad_clnm", text});
        break;
    case TContactSearch::Code:
        sql += QStringLiteral(" AND ") + containsUpper(QStringLiteral("a.ad_clcd"), QStringLiteral(":p_ad_clcd"));
        binds.push_back({":p_ad_clcd", text});
        break;
    case TContactSearch::Number:
        sql += QStringLiteral(" AND POSITION(CAST(:p_ad_saup AS VARCHAR(30)) IN a.ad_saup) > 0");
        binds.push_back({":p_ad_saup", text});
        // Sorts by the number searched for; the code decides between clients with the same one.
        order = QStringLiteral(" ORDER BY a.ad_saup, a.ad_clcd");
        break;
    }
    return Db::exec(sql + order, binds);
}

QSqlQuery listContacts(const QString &clcd)
{
    // Serials are digits of at least two places: the longer one is the newer.
    return Db::exec(QStringLiteral("SELECT jg_clcd, jg_ilno, jg_bunm, jg_name, jg_phon, jg_hand, jg_faxx, jg_male "
                                   "FROM tr095t WHERE jg_clcd = :p_jg_clcd ORDER BY CHAR_LENGTH(jg_ilno) DESC, jg_ilno DESC"),
                    {{":p_jg_clcd", clcd}});
}

// An empty number passes, so the phone fields of a contact may be left blank.
bool CheckNoDash(const QString &text) { return !text.contains(QLatin1Char('-')); }

namespace {
// Takes the highest serial plus one, padded to two places: none gives "01", 01, 02 and 07 give
// "08", 99 gives "100". Gaps are not filled. A serial that is no number counts as 0.
QString serialAfter(QSqlQuery &q)
{
    int high = 0;
    while (Db::next(q))
        high = std::max(high, q.value(0).toString().trimmed().toInt());
    return QStringLiteral("%1").arg(high + 1, 2, 10, QLatin1Char('0'));
}
const QString kSerialFull = QStringLiteral("거래처 담당자는 999명까지 등록할 수 있습니다.");
} // namespace

// Reserves nothing: saveContact works out the serial again when it inserts, so the stored one may
// differ from the one given here.
QString nextSerial(const QString &clcd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT jg_ilno FROM tr095t WHERE jg_clcd = :p_jg_clcd"), {{":p_jg_clcd", clcd}});
    return serialAfter(q);
}

// Inserts or updates one contact person. For a new one e.ilno is ignored and the serial is found
// while writing; for a change it picks the row together with the client code.
TWriteResult saveContact(const TContactEntry &e, QString *savedIlno)
{
    if (e.clcd.trimmed().isEmpty())
        return refused(QStringLiteral("거래처 코드가 없습니다 기록해 주세요. "));
    if (!TPublicFUNC_Lookup::Get_clcd_stat(e.clcd))
        return refused(QStringLiteral("거래처 코드가 DataBase에 없습니다"));
    const QString dash = QStringLiteral("전화,핸드폰,팩스등 해당번호에 \"-\"  값은 입력 될 수 없습니다.");
    if (!CheckNoDash(e.phon))
        return refused(dash, QStringLiteral("ac_jpho"));
    if (!CheckNoDash(e.hand))
        return refused(dash, QStringLiteral("ac_jhnd"));
    if (!CheckNoDash(e.faxx))
        return refused(dash, QStringLiteral("ac_jfax"));
    const bool insert = e.mode != ClientLogic::kModeUpdate;
    QString ilno = e.ilno;
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (insert) {
            // Read through the writing transaction, so two saves in a row number on.
            QSqlQuery q = tx.exec(QStringLiteral("SELECT jg_ilno FROM tr095t WHERE jg_clcd = :p_jg_clcd"), {{":p_jg_clcd", e.clcd}});
            ilno = serialAfter(q);
            // After 999 the next serial is "1000", four characters long. Throwing here leaves the
            // function before the INSERT. The limit follows the highest serial, not the number of
            // contacts left.
            if (ilno.size() > 3)
                throw TDbError(kSerialFull);
            tx.exec(QStringLiteral("INSERT INTO tr095t (jg_clcd, jg_ilno, jg_bunm, jg_name, jg_phon, jg_hand, jg_faxx, jg_male) "
                                   "VALUES (:p_jg_clcd, :p_jg_ilno, :p_jg_bunm, :p_jg_name, :p_jg_phon, :p_jg_hand, :p_jg_faxx, :p_jg_male)"),
                    {{":p_jg_clcd", e.clcd}, {":p_jg_ilno", ilno},  {":p_jg_bunm", e.bunm}, {":p_jg_name", e.name},
                     {":p_jg_phon", e.phon}, {":p_jg_hand", e.hand}, {":p_jg_faxx", e.faxx}, {":p_jg_male", e.male}});
        } else {
            tx.execExpect(QStringLiteral("UPDATE tr095t SET jg_bunm = :p_jg_bunm, jg_name = :p_jg_name, jg_phon = :p_jg_phon, "
                                         "jg_hand = :p_jg_hand, jg_faxx = :p_jg_faxx, jg_male = :p_jg_male "
                                         "WHERE jg_clcd = :p_jg_clcd AND jg_ilno = :p_jg_ilno"),
                          {{":p_jg_clcd", e.clcd}, {":p_jg_ilno", ilno},  {":p_jg_bunm", e.bunm}, {":p_jg_name", e.name},
                           {":p_jg_phon", e.phon}, {":p_jg_hand", e.hand}, {":p_jg_faxx", e.faxx}, {":p_jg_male", e.male}},
                          QStringLiteral("수정할 거래처 담당자 데이터가 없습니다."));
        }
    });
    if (!ok)
        return failed();
    // The caller may pass null if it does not need the serial. It is set only after a successful
    // write and stays untouched otherwise.
    if (savedIlno)
        *savedIlno = ilno;
    alert(e.mode + QStringLiteral(" 되었습니다"));
    return {};
}

// Deletes contacts by client code and serial without looking for uses. It handles the transaction
// itself instead of calling runWrite, which lets it show a missing row as a warning and other
// errors under its own delete-failed text.
TWriteResult deleteContacts(const QList<QPair<QString, QString>> &rows, const TAsk &ask)
{
    if (rows.isEmpty())
        return refused(QStringLiteral("삭제할 거래처 담당자 데이터를 Check 해 주세요"));
    if (!ask(QStringLiteral("Check된 거래처담당자 데이터 %1건을 삭제 하시겠습니까 ?").arg(rows.size())))
        return declined();
    try {
        TWriteTx tx;
        // A contact another user deleted meanwhile fails the whole delete.
        for (const auto &r : rows)
            tx.execExpect(QStringLiteral("DELETE FROM tr095t WHERE jg_clcd = :p_jg_clcd AND jg_ilno = :p_jg_ilno"),
                          {{":p_jg_clcd", r.first}, {":p_jg_ilno", r.second}}, Db::msgNoRowToDelete());
        // Reached only when every row was deleted; an exception in the loop skips it.
        tx.commit();
    } catch (const TRowMissing &m) {
        TfrmRs::Warning(m.message);
        return failed();
    } catch (const std::exception &ex) {
        // A TDbError brings its own message. For other exceptions the cast gives null and the text
        // comes from what(), read as UTF-8.
        const auto *db = dynamic_cast<const TDbError *>(&ex);
        TfrmRs::Error(QStringLiteral("삭제실패.\r\n\r\n") + (db ? db->message : QString::fromUtf8(ex.what())));
        return failed();
    }
    alert(QStringLiteral("삭제 되었습니다."));
    return {};
}

} // namespace ContactLogic
