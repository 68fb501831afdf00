/*
 * Lists, checks, saves and deletes the production code tables. ProdCodes serves six tabs:
 * production types have tr050t to themselves, while the other five share tr010t and are kept apart
 * by cd_iden. OrderClasses handles order classes in tr051t and the execution classes under them in
 * tr052t. A save tests its input first and then writes through staffWrite; a delete looks for uses
 * of the codes, asks the user and only then writes. Refusals come back as a TStaffOutcome, with
 * the name of the entry box where one is at fault.
 */
#include "production/jobs/ProductionCodes.h"

#include "core/Db.h"
#include "master/ClientLogic.h"
#include "core/Text.h"

namespace {

// The stored form of the stopped flag, "*" or empty. The lists translate it back through kStatCol,
// so the two must agree on the mark.
QString stat(bool stopped) { return stopped ? QStringLiteral("*") : QString(); }
// The TRIM removes blanks that can appear when the two literals of unequal length are brought to
// one CHAR length; an active code then reads as truly empty.
const QString kStatCol = QStringLiteral("TRIM(CASE WHEN cd_stat = '*' THEN 'No' ELSE '' END) AS STAT");

struct TPageText {
    const char *title;
    const char *kindWord; // message start of a usage refusal
    const char *ask;      // question before a delete
};
// The rows must stay in the order of TProdCodePage, since texts() uses the enum value as index:
// Vendor = 4 picks the fifth row. Each kindWord ends with an open bracket that usageRefusal closes
// after the code.
const TPageText kPages[6] = {
    {"제작구분", "삭제 하고자 하는 제작구분코드 [", "Check된 데이터 "},
    {"항목코드", "삭제 하고자 하는 항목코드 [", "Check된 항목코드데이터 "},
    {"종목코드", "삭제 하고자 하는 종목코드 [", "Check된 종목코드데이터 "},
    {"규격코드", "삭제 하고자 하는 규격코드 [", "Check된 규격코드데이터 "},
    {"업체종류", "삭제 하고자 하는 종류코드 [", "Check된 종류코드데이터 "},
    {"항목계정구분", "삭제 하고자 하는 계정코드 [", "Check된 계정코드데이터 "},
};
const TPageText &texts(TProdCodePage p) { return kPages[int(p)]; }

// Typed search text as the client search compares it: "%" and "_" stand for themselves,
// and text past the longest the comparison takes is cut.
QString typed(const QString &s) { return s.left(200); }

// The field tests of a tab, in order: text, the box it names. Cost items are trimmed first.
TStaffOutcome fieldCheck(TProdCodePage page, const TProdCodeInput &in)
{
    // Blanks alone count as empty for cost items but as text on the other tabs. This agrees with
    // save, which trims the code of cost items and of no other kind.
    auto empty = [page](const QString &s) { return (page == TProdCodePage::Item ? s.trimmed() : s).isEmpty(); };
    struct Test {
        const QString *value;
        const char *text;
        const char *field;
    };
    // Holds pointers into the caller's input, which outlives this local list. Fields that may stay
    // empty are not listed, such as the sort value of a production type or the second name of an
    // item class.
    std::vector<Test> tests;
    switch (page) {
    case TProdCodePage::Type:
        tests = {{&in.code, "제작구분코드가 없습니다.", "code"}, {&in.name1, "제작구분이름이 없습니다.", "name1"}};
        break;
    case TProdCodePage::Item:
        tests = {{&in.code, "항목 코드가 없습니다. ", "code"}, {&in.name1, "계정명이 없습니다. ", "name1"},
                 {&in.name2, "항목명이 없습니다. ", "name2"}};
        break;
    case TProdCodePage::Class:
        tests = {{&in.code, "종목코드가 없습니다. !", "code"}, {&in.name1, "종목명이 없습니다. !", "name1"}};
        break;
    case TProdCodePage::Size:
        tests = {{&in.code, "규격코드가 없습니다. !", "code"}, {&in.name1, "매체구분이 없습니다. !", "name1"},
                 {&in.name2, "규격이 없습니다. !", "name2"}};
        break;
    case TProdCodePage::Vendor:
        tests = {{&in.code, "종류코드가 없습니다. !", "code"}, {&in.name1, "종류명이 없습니다. !", "name1"}};
        break;
    case TProdCodePage::Account:
        tests = {{&in.code, "계정코드가 없습니다. !", "code"}, {&in.name1, "계정명이 없습니다. !", "name1"}};
        break;
    }
    // The first empty field ends the check, so the order of the list decides which message appears
    // and which box is named.
    for (const Test &t : tests)
        if (empty(*t.value))
            return TStaffOutcome::refused(S(t.text), QString::fromLatin1(t.field));
    return TStaffOutcome::done({});
}

} // namespace

namespace ProdCodes {

QString iden(TProdCodePage page)
{
    // These values are stored in the rows of tr010t and do not follow the tab order: Item is tab 1
    // but kind "3". Moving tabs must leave them alone. Some queries also spell out '2', '3' or '5'
    // directly, so a change here would have to be made there too.
    switch (page) {
    case TProdCodePage::Class: return QStringLiteral("1");
    case TProdCodePage::Size: return QStringLiteral("2");
    case TProdCodePage::Item: return QStringLiteral("3");
    case TProdCodePage::Vendor: return QStringLiteral("4");
    case TProdCodePage::Account: return QStringLiteral("5");
    case TProdCodePage::Type: break;
    }
    return {};
}

QString excelTitle(TProdCodePage page) { return S(texts(page).title); }

QSqlQuery list(TProdCodePage page, const QString &search)
{
    // The search text narrows only cost items, item classes and sizes; the other tabs ignore it
    // and list everything.
    switch (page) {
    case TProdCodePage::Type:
        return Db::exec(QStringLiteral("SELECT cd_code AS CODE, cd_cdnm AS CDNM, cd_sort AS SRT, ") + kStatCol + QStringLiteral(" FROM tr050t"));
    case TProdCodePage::Item: {
        // Joins tr010t to itself: g is the kind '5' row whose code the item holds in cd_accd, and
        // supplies the account class name. The left join keeps items without an account class.
        // STAT is written out here because a bare cd_stat, as in kStatCol, would be ambiguous
        // between a and g.
        QString sql = QStringLiteral("SELECT a.cd_code AS CODE, a.cd_des1 AS DES1, a.cd_des2 AS DES2, a.cd_ens1 AS ENS1, a.cd_ens2 AS ENS2, "
                                     "a.cd_accd AS ACCD, g.cd_des1 AS GJNM, TRIM(CASE WHEN a.cd_stat = '*' THEN 'No' ELSE '' END) AS STAT "
                                     "FROM tr010t a LEFT JOIN tr010t g ON g.cd_iden = '5' AND g.cd_code = a.cd_accd "
                                     "WHERE a.cd_iden = '3' ");
        TBinds b;
        if (!search.isEmpty()) {
            sql += QStringLiteral("AND ") + containsUpper(QStringLiteral("a.cd_des2"), QStringLiteral(":p_cd_des2")) + QLatin1Char(' ');
            b.push_back({":p_cd_des2", typed(search)});
        }
        return Db::exec(sql + QStringLiteral("ORDER BY a.cd_code"), b);
    }
    case TProdCodePage::Class:
    case TProdCodePage::Size: {
        // Item classes are searched by their first name, sizes by the second, which holds the size
        // itself.
        const bool cls = page == TProdCodePage::Class;
        QString sql = QStringLiteral("SELECT cd_code AS CODE, cd_des1 AS DES1, cd_des2 AS DES2, ") + kStatCol +
                      QStringLiteral(" FROM tr010t WHERE cd_iden = :p_cd_iden ");
        TBinds b{{":p_cd_iden", iden(page)}};
        if (!search.isEmpty()) {
            sql += QStringLiteral("AND ") +
                   containsUpper(cls ? QStringLiteral("cd_des1") : QStringLiteral("cd_des2"), QStringLiteral(":p_cd_name")) +
                   QLatin1Char(' ');
            b.push_back({":p_cd_name", typed(search)});
        }
        return Db::exec(sql + QStringLiteral("ORDER BY cd_code"), b);
    }
    case TProdCodePage::Vendor:
    case TProdCodePage::Account:
        return Db::exec(QStringLiteral("SELECT cd_code AS CODE, cd_des1 AS DES1, ") + kStatCol +
                            QStringLiteral(" FROM tr010t WHERE cd_iden = :p_cd_iden ORDER BY cd_code"),
                        {{":p_cd_iden", iden(page)}});
    }
    // Reached only with a value outside the enum. The caller still gets a valid query, with no
    // rows; rdb$database is a Firebird system table.
    return Db::exec(QStringLiteral("SELECT 1 FROM rdb$database WHERE 1 = 0"));
}

QStringList accountItems()
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_code, cd_des1 FROM tr010t WHERE cd_iden = '5'"));
    QStringList items;
    // save cuts the code back out of this text as its first three characters, so the round trip
    // relies on three-character account codes: "101:name" gives "101".
    while (Db::next(q))
        items << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return items;
}

TStaffOutcome save(TProdCodePage page, const QString &mode, const TProdCodeInput &in)
{
    TStaffOutcome checked = fieldCheck(page, in);
    if (!checked.ok())
        return checked;
    // Any mode other than the insert word is handled as an update.
    const bool insert = mode == S("입력");
    const QString code = page == TProdCodePage::Item ? in.code.trimmed() : in.code;
    // Applies to updates as well as inserts, because "T" stands for all types in the job lookup.
    if (page == TProdCodePage::Type && code == QLatin1String("T"))
        return TStaffOutcome::refused(S("제작구분코드 [T] 는 [전체조회] 값으로 사용 중 입니다. 다른 코드를 사용 하세요."), QStringLiteral("code"));
    QString accd;
    if (page == TProdCodePage::Item) {
        // Keeps the fee items, codes from "9000" up, to a single one by refusing an insert while
        // one exists; MIN gives NULL, and so an empty text, when there is none. The comparison is
        // by characters and not by value: "95" counts as above "9000", while "10000" does not.
        if (insert && code >= QLatin1String("9000")) {
            const QString fee = Db::scalar(QStringLiteral("SELECT MIN(cd_code) FROM tr010t WHERE cd_iden = '3' AND cd_code >= '9000'")).toString();
            if (!fee.isEmpty())
                return TStaffOutcome::refused(S("[9000] 이상의 수수료 항목코드[") + fee + S("] 가 이미 있습니다. 입력 할 수 없습니다. !"),
                                              QStringLiteral("code"));
        }
        // The account class is optional for a cost item. When given, its first three characters
        // must convert to a number: "101:name" passes, while "12:name" is cut to "12:" and
        // refused. The number itself is not used; the text is stored.
        if (!in.accd.isEmpty()) {
            bool ok = false;
            in.accd.left(3).toInt(&ok);
            if (!ok)
                return TStaffOutcome::refused(S("계정구분코드[앞 세자리]는 숫자여야 합니다.!"), QStringLiteral("accd"));
            accd = in.accd.left(3);
        }
    }

    QString sql;
    // Values are bound by name, so the same list serves the insert and the update although they
    // mention the columns in a different order.
    TBinds b{{":p_cd_code", code}, {":p_cd_stat", stat(in.stopped)}};
    if (page == TProdCodePage::Type) {
        sql = insert ? QStringLiteral("INSERT INTO tr050t (cd_code, cd_cdnm, cd_sort, cd_stat) VALUES (:p_cd_code, :p_cd_cdnm, :p_cd_sort, :p_cd_stat)")
                     : QStringLiteral("UPDATE tr050t SET cd_cdnm = :p_cd_cdnm, cd_sort = :p_cd_sort, cd_stat = :p_cd_stat WHERE cd_code = :p_cd_code");
        // For production types the second name box carries the sort value.
        b.push_back({":p_cd_cdnm", in.name1});
        b.push_back({":p_cd_sort", in.name2});
    } else {
        // Each kind writes its own columns; the others keep what they hold.
        QStringList cols{QStringLiteral("cd_des1")};
        b.push_back({":p_cd_des1", in.name1});
        if (page == TProdCodePage::Item || page == TProdCodePage::Class || page == TProdCodePage::Size) {
            cols << QStringLiteral("cd_des2");
            b.push_back({":p_cd_des2", in.name2});
        }
        if (page == TProdCodePage::Item) {
            cols << QStringLiteral("cd_ens1") << QStringLiteral("cd_ens2") << QStringLiteral("cd_accd");
            b.push_back({":p_cd_ens1", in.ens1});
            b.push_back({":p_cd_ens2", in.ens2});
            b.push_back({":p_cd_accd", accd});
        }
        cols << QStringLiteral("cd_stat");
        b.push_back({":p_cd_iden", iden(page)});
        if (insert) {
            QStringList vals;
            for (const QString &c : cols)
                vals << QStringLiteral(":p_") + c;
            sql = QStringLiteral("INSERT INTO tr010t (cd_iden, cd_code, %1) VALUES (:p_cd_iden, :p_cd_code, %2)")
                      .arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
        } else {
            QStringList sets;
            for (const QString &c : cols)
                sets << c + QStringLiteral(" = :p_") + c;
            sql = QStringLiteral("UPDATE tr010t SET %1 WHERE cd_iden = :p_cd_iden AND cd_code = :p_cd_code").arg(sets.join(QStringLiteral(", ")));
        }
    }
    // The mode word doubles as the verb of the message, so "입력" gives "입력 되었습니다."; account classes
    // have it without the blank.
    const QString done = page == TProdCodePage::Account ? mode + S("되었습니다.") : mode + S(" 되었습니다.");
    return staffWrite(
        [&](TWriteTx &tx) {
            // An update that finds no row of that code changed nothing: say so.
            if (tx.execCount(sql, b) == 0)
                throw TStaffRefusal(staffNoRowUpdated());
        },
        done);
}

QString usageRefusal(TProdCodePage page, const QString &code)
{
    const QString start = S(texts(page).kindWord) + code;
    // Joins the opening with its bracket, the code, the place that closes the bracket, and a
    // second line saying that the delete is not possible.
    auto refuse = [&](const char *place) { return start + S(place) + QStringLiteral("\r\n") + S("삭제 할 수 없습니다."); };
    const TBinds b{{":p_code", code}};
    switch (page) {
    case TProdCodePage::Type:
        // A job number begins with its production type, so a prefix match finds the jobs of a
        // type. The test for an empty code is needed because every text starts with the empty one,
        // and the first job would count as a use.
        if (!code.isEmpty() && Db::exists(QStringLiteral("SELECT 1 FROM tr110t WHERE ga_krno STARTING WITH :p_code"), b))
            return refuse("]는 Job No Table에서 사용 되었습니다.");
        break;
    case TProdCodePage::Item:
        // A fee item is refused without looking for uses, by the same character comparison that
        // save applies.
        if (code >= QLatin1String("9000"))
            return refuse("]는 수수료 항목 입니다.");
        if (Db::exists(QStringLiteral("SELECT 1 FROM tr140t WHERE gc_hmcd = :p_code"), b))
            return refuse("]는 정산서 Table에서 사용 되었습니다.");
        break;
    case TProdCodePage::Class:
        if (Db::exists(QStringLiteral("SELECT 1 FROM tr110t WHERE ga_jbcd = :p_code"), b))
            return refuse("]는 Job No Table에서 사용 되었습니다.");
        break;
    case TProdCodePage::Size:
        if (Db::exists(QStringLiteral("SELECT 1 FROM tr110t WHERE ga_szcd = :p_code"), b))
            return refuse("]는 Job No Table에서 사용 되었습니다.");
        break;
    case TProdCodePage::Vendor:
        if (Db::exists(QStringLiteral("SELECT 1 FROM client WHERE ad_prod = :p_code"), b))
            return refuse("]는 거래처 Table에서 사용 되었습니다.");
        break;
    case TProdCodePage::Account:
        // Account classes are used within tr010t itself, by the cost items that hold the code in
        // cd_accd.
        if (Db::exists(QStringLiteral("SELECT 1 FROM tr010t WHERE cd_accd = :p_code"), b))
            return refuse("]는 항목 Table에서 사용 되었습니다.");
        break;
    }
    return {};
}

TStaffOutcome remove(TProdCodePage page, const QStringList &codes, const TStaffAsk &ask)
{
    if (codes.isEmpty())
        return TStaffOutcome::refused(S("삭제할 Data를 Check 해 주세요"));
    // All codes are tested before the question is asked and before anything is deleted, so one
    // code in use refuses the whole selection.
    for (const QString &c : codes) {
        const QString r = usageRefusal(page, c);
        if (!r.isEmpty())
            return TStaffOutcome::refused(r);
    }
    if (!ask(S(texts(page).ask) + QString::number(codes.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            for (const QString &c : codes) {
                // In tr010t the code alone does not identify a row, because the five kinds share
                // the table. Without cd_iden the delete could also remove another kind's row with
                // the same code.
                if (page == TProdCodePage::Type)
                    tx.execExpect(QStringLiteral("DELETE FROM tr050t WHERE cd_code = :p_cd_code"), {{":p_cd_code", c}}, Db::msgNoRowToDelete());
                else
                    tx.execExpect(QStringLiteral("DELETE FROM tr010t WHERE cd_iden = :p_cd_iden AND cd_code = :p_cd_code"),
                            {{":p_cd_iden", iden(page)}, {":p_cd_code", c}}, Db::msgNoRowToDelete());
            }
        },
        S("삭제 되었습니다."));
}

} // namespace ProdCodes

namespace OrderClasses {

QSqlQuery orders() { return Db::exec(QStringLiteral("SELECT cd_code AS CODE, cd_cdnm AS CDNM FROM tr051t")); }

QSqlQuery executions(const QString &kubn)
{
    return Db::exec(QStringLiteral("SELECT cd_kubn AS KUBN, cd_code AS CODE, cd_cdnm AS CDNM FROM tr052t WHERE cd_kubn = :p_cd_kubn"),
                    {{":p_cd_kubn", kubn}});
}

TStaffOutcome save(const QString &sjcd, const QString &sjnm, const QString &shcd, const QString &shnm)
{
    // The order class needs both code and name. An execution name without its code is not refused;
    // the execution part is then skipped.
    if (sjcd.isEmpty())
        return TStaffOutcome::refused(S("수주구분코드가 없습니다."), QStringLiteral("sjcd"));
    if (sjnm.isEmpty())
        return TStaffOutcome::refused(S("수주구분명이 없습니다."), QStringLiteral("sjnm"));
    if (!shcd.isEmpty() && shnm.isEmpty())
        return TStaffOutcome::refused(S("실행구분명이 없습니다."), QStringLiteral("shnm"));
    return staffWrite(
        [&](TWriteTx &tx) {
            // Each table by an existence test: a known code is renamed, a new one inserted.
            if (!shcd.isEmpty()) {
                const TBinds b{{":p_cd_kubn", sjcd}, {":p_cd_code", shcd}, {":p_cd_cdnm", shnm}};
                // The update doubles as the existence test: a row count of 0 means the pair is new
                // and has to be inserted. The key is the order class plus the execution code, so
                // two order classes can use the same execution code.
                if (tx.execCount(QStringLiteral("UPDATE tr052t SET cd_cdnm = :p_cd_cdnm WHERE cd_kubn = :p_cd_kubn AND cd_code = :p_cd_code"), b) == 0)
                    tx.exec(QStringLiteral("INSERT INTO tr052t (cd_kubn, cd_code, cd_cdnm) VALUES (:p_cd_kubn, :p_cd_code, :p_cd_cdnm)"), b);
            }
            const TBinds b{{":p_cd_code", sjcd}, {":p_cd_cdnm", sjnm}};
            // The order class goes through the same update-then-insert with the same transaction
            // object, so saving an execution class also renames or creates the order class above
            // it.
            if (tx.execCount(QStringLiteral("UPDATE tr051t SET cd_cdnm = :p_cd_cdnm WHERE cd_code = :p_cd_code"), b) == 0)
                tx.exec(QStringLiteral("INSERT INTO tr051t (cd_code, cd_cdnm) VALUES (:p_cd_code, :p_cd_cdnm)"), b);
        },
        S("처리되었습니다."));
}

TStaffOutcome removeExecutions(const QString &sjcd, const QList<TExecKey> &ticked, const TStaffAsk &ask)
{
    // Only checks that an order class is entered; the value takes no part in the tests or deletes
    // below, which use the class held in each key.
    if (sjcd.isEmpty())
        return TStaffOutcome::refused(S("수주구분코드가 있어야 합니다."), QStringLiteral("sjcd"));
    // Each ticked row is tested and deleted under the order class it belongs to, whatever
    // the entry line shows now.
    for (const TExecKey &k : ticked)
        if (Db::exists(QStringLiteral("SELECT 1 FROM tr110t WHERE ga_jjak = :p_ga_jjak AND ga_jskb = :p_ga_jskb"),
                       {{":p_ga_jjak", k.kubn}, {":p_ga_jskb", k.code}}))
            return TStaffOutcome::refused(S("삭제 하고자 하는 실행구분코드 [") + k.code + QLatin1Char(' ') + k.name +
                                          S("] 는(은) Job No Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다."));
    // The question comes after the usage tests, so the user is not asked about a delete that would
    // be refused anyway.
    if (!ask(S("Check된 실행구분 데이터 ") + QString::number(ticked.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            // Both parts of the key are needed, since the execution code by itself could match
            // rows under other order classes.
            for (const TExecKey &k : ticked)
                tx.execExpect(QStringLiteral("DELETE FROM tr052t WHERE cd_kubn = :p_cd_kubn AND cd_code = :p_cd_code"),
                        {{":p_cd_kubn", k.kubn}, {":p_cd_code", k.code}}, Db::msgNoRowToDelete());
        },
        S("삭제 되었습니다."));
}

TStaffOutcome removeOrders(const QList<TOrderKey> &ticked, const TStaffAsk &ask)
{
    // As with the other deletes, the whole selection is tested first, and the first order class
    // still in use stops it.
    for (const TOrderKey &k : ticked) {
        const QString start = S("삭제 하고자 하는 수주구분코드 [") + k.code + QLatin1Char(' ') + k.name;
        if (Db::exists(QStringLiteral("SELECT 1 FROM tr110t WHERE ga_jjak = :p_ga_jjak"), {{":p_ga_jjak", k.code}}))
            return TStaffOutcome::refused(start + S("] 는 Job No Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다."));
        // An order class that still has execution classes is refused, because deleting it would
        // leave tr052t rows pointing to a code no longer in tr051t. The user removes the execution
        // classes first and then the order class.
        if (Db::exists(QStringLiteral("SELECT 1 FROM tr052t WHERE cd_kubn = :p_cd_kubn"), {{":p_cd_kubn", k.code}}))
            return TStaffOutcome::refused(start + S("] 에 실행구분 데이터가 있습니다.\r\n삭제 할 수 없습니다."));
    }
    if (!ask(S("Check된 수주구분 데이터 ") + QString::number(ticked.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            for (const TOrderKey &k : ticked)
                tx.execExpect(QStringLiteral("DELETE FROM tr051t WHERE cd_code = :p_cd_code"), {{":p_cd_code", k.code}}, Db::msgNoRowToDelete());
        },
        S("삭제 되었습니다."));
}

} // namespace OrderClasses
