/*
 * Runs the master-data look-ups against the database and hands the answers back as return values
 * or through the result slots of PublicVar(). The two name searches build their own SQL but share
 * answerNameSearch, which either fills EmpRet or opens a pop-up through popupOpener. Because the
 * slots are shared, a later look-up overwrites an earlier answer: EmpRet serves the name searches
 * and Get_sabn_aenm, TeamRet serves teams and client contacts, and CodeRet serves clients, bank
 * details and rep companies. A caller must therefore copy what it needs before it starts the next
 * look-up that uses the same array.
 */
#include "core/PublicFuncLookup.h"

#include "core/ClassRegistry.h"
#include "core/entry/TypedDate.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"

namespace {


// Both bounds are inclusive and last must stay below N, since nothing checks it here. The callers
// start at 1 because the answers are numbered from 1, so slot 0 is never touched.
template <size_t N>
void clearSlots(QString (&values)[N], int first, int last)
{
    for (int i = first; i <= last; ++i)
        values[i].clear();
}

// A pop-up that a module registered is opened through the loader; in a program (or a test)
// without that module nothing opens, and the caller still sees SanmCount 2.
void openRegistered(const QString &popupClass, const QString &callerForm, int int1, const QStringList &texts)
{
    if (!TClassRegistry::instance().IsRegistered(popupClass))
        return;
    const TFormClass cls = registeredClass(popupClass);
    // Stands in an empty string for a text the caller did not give, so a list of two texts still
    // fills all three arguments below.
    const auto s = [&](int i) { return i < texts.size() ? texts.at(i) : QString(); };
    // A name search passes one text and takes the short call; Get_Charge passes three and takes
    // the long one. An empty list also takes the short call, with an empty text.
    if (texts.size() <= 1)
        TLoad::GetObj().MDForm(cls, callerForm, int1, s(0));
    else
        TLoad::GetObj().MDForm(cls, callerForm, int1, s(0), s(1), s(2));
}

// Returned by reference so that setNamePopup and resetNamePopup replace the very object the
// searches call. The static is built on first use, which keeps it independent of the
// initialization order of other source files.
TLookupPopup &popupOpener()
{
    static TLookupPopup opener = openRegistered;
    return opener;
}

// Employed staff: no leaving date (null, empty and blank alike; Firebird pads on compare).
const char *const kEmployed = "COALESCE(a.pe_endt, '') = ''";

// Fills the name-search answer from a query whose columns are
// sabn, name, bncd, tmcd, team name; reads at most two rows.
void answerNameSearch(QSqlQuery &q, const QString &popupClass, const QString &name, const QString &form, int opt)
{
    // Slots are cleared before the rows are read, so both the no-match and the several-matches
    // outcome leave EmpRet 1..6 empty until something else fills them.
    TPublicVar &v = PublicVar();
    clearSlots(v.EmpRet, 1, 6);
    QStringList first;
    int rows = 0;
    // The count is tested before the fetch, so a third row is never requested. With 40 matches the
    // loop stops at rows = 2, which is all that is needed to tell one match from several.
    while (rows < 2 && Db::next(q)) {
        // The first row is copied at once because the next fetch moves the query off it, and only
        // then is it known whether that row was the single match.
        if (rows == 0)
            first = {columnText(q, 0), columnText(q, 1), columnText(q, 2), columnText(q, 3), columnText(q, 4)};
        ++rows;
    }
    if (rows >= 2) {
        // Set before the pop-up opens, so code that runs while it is open already reads 2. The
        // typed name goes along as the pop-up's first text.
        v.SanmCount = 2;
        popupOpener()(popupClass, form, opt, {name});
        return;
    }
    // No match also reports 1, with empty slots. A caller that has to tell "one found" from "none
    // found" must look at EmpRet[1] as well as at SanmCount.
    v.SanmCount = 1;
    if (rows == 1) {
        // The order here is number, then name, the reverse of Get_sabn_aenm. Slot 5 stays empty,
        // and slot 6 takes the fifth query column.
        v.EmpRet[1] = first[0];
        v.EmpRet[2] = first[1];
        v.EmpRet[3] = first[2];
        v.EmpRet[4] = first[3];
        v.EmpRet[6] = first[4];
    }
}

} // namespace

// An empty opener selects the default, so popupOpener() never holds an empty std::function, whose
// call would throw std::bad_function_call.
void TPublicFUNC_Lookup::setNamePopup(TLookupPopup opener) { popupOpener() = opener ? std::move(opener) : openRegistered; }

void TPublicFUNC_Lookup::resetNamePopup() { popupOpener() = openRegistered; }

// Grouping by division, team, number and name gives one row per employee even if a join matches
// more than once; a duplicate row would otherwise count as a second match and open the pop-up. The
// fifth column is the team name, or the division name when no team row joins. Column order must
// stay as answerNameSearch reads it.
void TPublicFUNC_Lookup::Get_sanm(const QString &Get_name, const QString &Get_Form, int opt)
{
    // CONTAINING: a case-insensitive substring test with no wildcard characters, so what the
    // user typed is matched literally.
    QSqlQuery q = Db::exec(
        QStringLiteral("SELECT a.pe_sabn, a.pe_name, a.pe_bncd, a.pe_tmcd, "
                       "CASE WHEN MAX(c.pe_tmcd) IS NULL THEN MAX(b.pe_bnnm) ELSE MAX(c.pe_tmnm) END "
                       "FROM pe101t a "
                       "LEFT JOIN pe200t b ON b.pe_bncd = a.pe_bncd "
                       "LEFT JOIN pe201t c ON c.pe_bncd = a.pe_bncd AND c.pe_tmcd = a.pe_tmcd "
                       "WHERE ") + QLatin1String(kEmployed) +
            QStringLiteral(" AND a.pe_name CONTAINING :p_pe_name "
                           "GROUP BY a.pe_bncd, a.pe_tmcd, a.pe_sabn, a.pe_name "
                           "ORDER BY a.pe_bncd, a.pe_tmcd, a.pe_sabn"),
        {{":p_pe_name", Get_name}});
    answerNameSearch(q, QStringLiteral("TSRnameF"), Get_name, Get_Form, opt);
}

// The outer grouping by division, team and number merges equal roles: the head of team 11 who is
// also listed as staff of team 11 gives one row and is taken directly. Someone who heads division
// 10 and is staff in team 11 gives the rows 10/10 and 10/11, which count as two matches, so the
// pop-up lets the user pick the role.
void TPublicFUNC_Lookup::Get_KBsanm(const QString &Get_name, const QString &Get_Form, int opt)
{
    // Division heads stand for their division (division code as team code, division name as
    // team name); team heads for their team; then the staff in their own division and team.
    QSqlQuery q = Db::exec(
        QStringLiteral(
            "SELECT x.sabn, MAX(x.name), x.bncd, x.tmcd, MAX(x.tmnm) FROM ("
            " SELECT h.pe_sabn AS sabn, h.pe_name AS name, d.pe_bncd AS bncd, d.pe_bncd AS tmcd, d.pe_bnnm AS tmnm"
            " FROM pe200t d JOIN pe101t h ON h.pe_sabn = d.pe_bnjg"
            " WHERE COALESCE(d.pe_stat, '') = '' AND h.pe_name CONTAINING :p_pe_name"
            " UNION ALL"
            " SELECT h.pe_sabn, h.pe_name, t.pe_bncd, t.pe_tmcd, t.pe_tmnm"
            " FROM pe201t t JOIN pe101t h ON h.pe_sabn = t.pe_tmjg"
            " WHERE COALESCE(t.pe_stat, '') = '' AND h.pe_name CONTAINING :p_pe_name"
            " UNION ALL"
            " SELECT a.pe_sabn, a.pe_name, a.pe_bncd, a.pe_tmcd,"
            " CASE WHEN c.pe_tmcd IS NULL THEN b.pe_bnnm ELSE c.pe_tmnm END"
            " FROM pe101t a"
            " LEFT JOIN pe200t b ON b.pe_bncd = a.pe_bncd"
            " LEFT JOIN pe201t c ON c.pe_bncd = a.pe_bncd AND c.pe_tmcd = a.pe_tmcd"
            " WHERE ") +
            QLatin1String(kEmployed) +
            QStringLiteral(" AND a.pe_name CONTAINING :p_pe_name"
                           ") x GROUP BY x.bncd, x.tmcd, x.sabn ORDER BY x.bncd, x.tmcd, x.sabn"),
        {{":p_pe_name", Get_name}});
    answerNameSearch(q, QStringLiteral("TSRALnameF"), Get_name, Get_Form, opt);
}

// Finds an employee by exact number without the kEmployed condition, so people who have left still
// resolve. The left joins keep the employee when the division or team row is missing; those names
// are then empty.
void TPublicFUNC_Lookup::Get_sabn_aenm(const QString &sabn)
{
    TPublicVar &v = PublicVar();
    clearSlots(v.EmpRet, 1, 6);
    QSqlQuery q = Db::exec(QStringLiteral("SELECT a.pe_name, a.pe_bncd, a.pe_tmcd, b.pe_bnnm, c.pe_tmnm FROM pe101t a "
                                          "LEFT JOIN pe200t b ON b.pe_bncd = a.pe_bncd "
                                          "LEFT JOIN pe201t c ON c.pe_bncd = a.pe_bncd AND c.pe_tmcd = a.pe_tmcd "
                                          "WHERE a.pe_sabn = :p_pe_sabn"),
                           {{":p_pe_sabn", sabn}});
    if (!Db::next(q))
        return;
    // Name first and number second, unlike the name searches, and slot 5 carries the division name
    // that they leave empty. Code that reads EmpRet has to know which look-up filled it.
    v.EmpRet[1] = columnText(q, 0);
    v.EmpRet[2] = sabn;
    v.EmpRet[3] = columnText(q, 1);
    v.EmpRet[4] = columnText(q, 2);
    v.EmpRet[5] = columnText(q, 3);
    v.EmpRet[6] = columnText(q, 4);
}

// Fills TeamRet with team name, team code, division code, division name, head's number and head's
// name. Only teams with a null or blank pe_stat are found, while a team without a head still
// answers, with slots 5 and 6 empty.
void TPublicFUNC_Lookup::Get_tmcd_tmnm(const QString &bncd, const QString &tmcd)
{
    TPublicVar &v = PublicVar();
    clearSlots(v.TeamRet, 1, 6);
    const QString select = QStringLiteral("SELECT t.pe_tmnm, t.pe_bncd, d.pe_bnnm, t.pe_tmjg, h.pe_name FROM pe201t t "
                                          "LEFT JOIN pe200t d ON d.pe_bncd = t.pe_bncd "
                                          "LEFT JOIN pe101t h ON h.pe_sabn = t.pe_tmjg "
                                          "WHERE COALESCE(t.pe_stat, '') = '' AND t.pe_tmcd = :p_pe_tmcd ");
    // A team code may occur in more than one division. Without a division the lowest division code
    // wins: for team 11 in divisions 10 and 20, the row of division 10 is read. With a division
    // given, the pair decides.
    QSqlQuery q = bncd.isEmpty()
                      ? Db::exec(select + QStringLiteral("ORDER BY t.pe_bncd"), {{":p_pe_tmcd", tmcd}})
                      : Db::exec(select + QStringLiteral("AND t.pe_bncd = :p_pe_bncd"),
                                 {{":p_pe_tmcd", tmcd}, {":p_pe_bncd", bncd}});
    if (!Db::next(q))
        return;
    v.TeamRet[1] = columnText(q, 0);
    v.TeamRet[2] = tmcd;
    v.TeamRet[3] = columnText(q, 1);
    v.TeamRet[4] = columnText(q, 2);
    v.TeamRet[5] = columnText(q, 3);
    v.TeamRet[6] = columnText(q, 4);
}

void TPublicFUNC_Lookup::Get_bncd_bnnm(const QString &bncd)
{
    TPublicVar &v = PublicVar();
    clearSlots(v.DivRet, 1, 4);
    // Tested after the clearing, so an empty code empties DivRet just as an unknown one does, but
    // without a query.
    if (bncd.isEmpty())
        return;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT d.pe_bnnm, d.pe_bnjg, h.pe_name FROM pe200t d "
                                          "LEFT JOIN pe101t h ON h.pe_sabn = d.pe_bnjg "
                                          "WHERE COALESCE(d.pe_stat, '') = '' AND d.pe_bncd = :p_pe_bncd"),
                           {{":p_pe_bncd", bncd}});
    if (!Db::next(q))
        return;
    v.DivRet[1] = columnText(q, 0);
    v.DivRet[2] = bncd;
    v.DivRet[3] = columnText(q, 1);
    v.DivRet[4] = columnText(q, 2);
}

// On failure the returned text is a message, not an empty string, so callers cannot test the
// result with isEmpty(). COALESCE is needed because a null ad_stat compared with '*' yields
// unknown and would drop the client.
QString TPublicFUNC_Lookup::Get_clnm(const QString &Get_clcd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clnm FROM client WHERE ad_clcd = :p_ad_clcd AND COALESCE(ad_stat, '') <> '*'"),
                           {{":p_ad_clcd", Get_clcd}});
    return Db::next(q) ? columnText(q, 0) : QStringLiteral("해당코드값이 없습니다");
}

// Does not look at ad_stat, so a client marked '*' is found here although Get_clnm reports it as
// missing. The name comes back both as the return value and in CodeRet[2]; an unknown code returns
// an empty string.
QString TPublicFUNC_Lookup::Get_clcd_clnm(const QString &clcd)
{
    TPublicVar &v = PublicVar();
    clearSlots(v.CodeRet, 1, 4);
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clnm, ad_saup FROM client WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", clcd}});
    if (!Db::next(q))
        return {};
    v.CodeRet[1] = clcd;
    v.CodeRet[2] = columnText(q, 0);
    v.CodeRet[3] = columnText(q, 1);
    return v.CodeRet[2];
}

bool TPublicFUNC_Lookup::Get_clcd_stat(const QString &clcd)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM client WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", clcd}});
}

void TPublicFUNC_Lookup::Get_clcd_info(const QString &clcd)
{
    TPublicVar &v = PublicVar();
    clearSlots(v.RetInfo, 1, 15);
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_name, ad_clnm, ad_saup, ad_juso1, ad_juso2, ad_upte, ad_jong, ad_bknm, "
                                          "ad_bkno, ad_bklm, ad_sgnm, ad_mail, ad_sgpo FROM client WHERE ad_clcd = :p_ad_clcd"),
                           {{":p_ad_clcd", clcd}});
    if (!Db::next(q))
        return;
    v.RetInfo[1] = clcd;
    v.RetInfo[2] = columnText(q, 0);
    v.RetInfo[3] = columnText(q, 1);
    v.RetInfo[4] = columnText(q, 2);
    // The two address columns share one slot, which moves every later column one place down. The
    // separating space is added even when a part is empty.
    v.RetInfo[5] = columnText(q, 3) + QLatin1Char(' ') + columnText(q, 4);
    // Slot i takes column i - 1: slot 6 reads column 5 (ad_upte) and slot 13 reads column 12
    // (ad_sgpo). A column added to the SELECT list must go at the end, or these positions shift.
    // Slots 14 and 15 are cleared but get no value here.
    for (int i = 6; i <= 13; ++i)
        v.RetInfo[i] = columnText(q, i - 1);
}

// The bank name, account column and ad_bklm are answered in CodeRet 1..3. The returned string is
// empty whether or not the client exists, so callers read the slots.
QString TPublicFUNC_Lookup::Get_Bank_infor(const QString &clcd)
{
    TPublicVar &v = PublicVar();
    clearSlots(v.CodeRet, 1, 4);
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_bknm, ad_bkno, ad_bklm FROM client WHERE ad_clcd = :p_ad_clcd"),
                           {{":p_ad_clcd", clcd}});
    if (Db::next(q)) {
        v.CodeRet[1] = columnText(q, 0);
        v.CodeRet[2] = columnText(q, 1);
        v.CodeRet[3] = columnText(q, 2);
    }
    return {};
}

// Tells whether the number is stored in its dashed form, not merely whether it exists:
// "123-45-67890" has 12 characters and gives true, while "1234567890" has 10 and gives false. A
// number that is not found leaves an empty text and also gives false.
bool TPublicFUNC_Lookup::Get_DB_saupNo(const QString &saupNo)
{
    const QVariant saup = Db::scalar(QStringLiteral("SELECT FIRST 1 ad_saup FROM client WHERE ad_saup = :p_ad_saup ORDER BY ad_clcd"),
                                     {{":p_ad_saup", saupNo}});
    // A ten-digit number stored with its two dashes has twelve characters.
    return saup.toString().trimmed().size() > 11;
}

// An unknown client answers true, whereas a known one with an empty segment or "일반" answers false.
// Callers that must tell an unknown client apart need Get_clcd_stat first.
bool TPublicFUNC_Lookup::Get_Segm_chk(const QString &clcd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_segm FROM client WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", clcd}});
    if (!Db::next(q))
        return true;
    const QString segm = columnText(q, 0);
    return !(segm.isEmpty() || segm == QStringLiteral("일반"));
}

// Either mark is enough: ad_naku equal to "1" or the segment "면세". In contrast to Get_Segm_chk, an
// unknown client answers false.
bool TPublicFUNC_Lookup::Get_Foreign_Co(const QString &clcd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_naku, ad_segm FROM client WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", clcd}});
    if (!Db::next(q))
        return false;
    return columnText(q, 0) == QLatin1String("1") || columnText(q, 1) == QStringLiteral("면세");
}

QString TPublicFUNC_Lookup::Get_brnm(const QString &Get_clcd, const QString &Get_brcd)
{
    const QString name = Db::scalar(QStringLiteral("SELECT br_brnm FROM brand WHERE br_clcd = :p_br_clcd AND br_brcd = :p_br_brcd"),
                                    {{":p_br_clcd", Get_clcd}, {":p_br_brcd", Get_brcd}})
                             .toString();
    // A brand that exists with an empty name gives the same text as a missing one; Get_brcd_stat
    // tells the two apart.
    return name.isEmpty() ? QStringLiteral("브랜드없음") : name;
}

bool TPublicFUNC_Lookup::Get_brcd_stat(const QString &clcd, const QString &brcd)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM brand WHERE br_clcd = :p_br_clcd AND br_brcd = :p_br_brcd"),
                      {{":p_br_clcd", clcd}, {":p_br_brcd", brcd}});
}

// Clears and fills only CodeRet 1 and 2; slots 3 and 4 keep what an earlier client look-up left
// there. The name is that of the client named by re_mscd, and the inner join makes a rep company
// without such a client count as not found. The answer is in the slots, as the return value is
// empty in both cases.
QString TPublicFUNC_Lookup::Get_rsnm(const QString &rscd)
{
    TPublicVar &v = PublicVar();
    v.CodeRet[1].clear();
    v.CodeRet[2].clear();
    const QString name = Db::scalar(QStringLiteral("SELECT c.ad_clnm FROM repsdb r JOIN client c ON c.ad_clcd = r.re_mscd "
                                                   "WHERE r.re_code = :p_re_code"),
                                    {{":p_re_code", rscd}})
                             .toString();
    if (!name.isEmpty()) {
        v.CodeRet[1] = rscd;
        v.CodeRet[2] = name;
    }
    return {};
}

bool TPublicFUNC_Lookup::Get_rscd_stat(const QString &rscd)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM repsdb WHERE re_code = :p_re_code"), {{":p_re_code", rscd}});
}

// The contact is found by client code and exact name; the third argument takes no part. The return
// value says whether TeamRet was filled, and the six selected columns land in slots 1..6 in order,
// replacing any team answer held there.
bool TPublicFUNC_Lookup::Get_Charge_Data(const QString &cgcd, const QString &cgnm, const QString &)
{
    TPublicVar &v = PublicVar();
    clearSlots(v.TeamRet, 1, 6);
    QSqlQuery q = Db::exec(QStringLiteral("SELECT jg_bunm, jg_name, jg_phon, jg_hand, jg_faxx, jg_male FROM tr095t "
                                          "WHERE jg_clcd = :p_jg_clcd AND jg_name = :p_jg_name"),
                           {{":p_jg_clcd", cgcd}, {":p_jg_name", cgnm}});
    if (!Db::next(q))
        return false;
    for (int i = 1; i <= 6; ++i)
        v.TeamRet[i] = columnText(q, i - 1);
    return true;
}

// Like the two methods below, a one-column read; a null value becomes an empty string through
// QVariant::toString().
QString TPublicFUNC_Lookup::Get_jccd(const QString &Code)
{
    return Db::scalar(QStringLiteral("SELECT pe_jcnm FROM pe301t WHERE pe_jccd = :p_pe_jccd"), {{":p_pe_jccd", Code}}).toString();
}

QString TPublicFUNC_Lookup::Get_jicw(const QString &Code)
{
    return Db::scalar(QStringLiteral("SELECT pe_jinm FROM pe302t WHERE pe_jicw = :p_pe_jicw"), {{":p_pe_jicw", Code}}).toString();
}

QString TPublicFUNC_Lookup::Get_jicg(const QString &Code)
{
    return Db::scalar(QStringLiteral("SELECT pe_jigm FROM pe303t WHERE pe_jicg = :p_pe_jicg"), {{":p_pe_jicg", Code}}).toString();
}

bool TPublicFUNC_Lookup::Get_sabn_stat(const QString &sabn)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM pe101t WHERE pe_sabn = :p_pe_sabn"), {{":p_pe_sabn", sabn}});
}

// Which table is asked depends on the codes given: "10" with no team tests the division, team "11"
// alone tests for that team in any division, and both together test the pair. Two empty codes are
// false without a query. Units whose pe_stat is filled do not count.
bool TPublicFUNC_Lookup::Get_tmcd_stat(const QString &bncd, const QString &tmcd)
{
    if (bncd.isEmpty() && tmcd.isEmpty())
        return false;
    if (tmcd.isEmpty())
        return Db::exists(QStringLiteral("SELECT 1 FROM pe200t WHERE COALESCE(pe_stat, '') = '' AND pe_bncd = :p_pe_bncd"),
                          {{":p_pe_bncd", bncd}});
    if (bncd.isEmpty())
        return Db::exists(QStringLiteral("SELECT 1 FROM pe201t WHERE COALESCE(pe_stat, '') = '' AND pe_tmcd = :p_pe_tmcd"),
                          {{":p_pe_tmcd", tmcd}});
    return Db::exists(QStringLiteral("SELECT 1 FROM pe201t WHERE COALESCE(pe_stat, '') = '' "
                                     "AND pe_bncd = :p_pe_bncd AND pe_tmcd = :p_pe_tmcd"),
                      {{":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd}});
}

// The kind is compared case-sensitively: "Tm" tests the head of a team, "Bn" the head of a
// division, where tmcd is ignored. Any other value gives false without a read. Unlike
// Get_tmcd_stat, pe_stat is not looked at.
bool TPublicFUNC_Lookup::Get_TmBn_Jang(const QString &bncd, const QString &tmcd, const QString &sabn, const QString &kubn)
{
    if (kubn == QLatin1String("Tm"))
        return Db::exists(QStringLiteral("SELECT 1 FROM pe201t WHERE pe_bncd = :p_pe_bncd AND pe_tmcd = :p_pe_tmcd "
                                         "AND pe_tmjg = :p_pe_tmjg"),
                          {{":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd}, {":p_pe_tmjg", sabn}});
    if (kubn == QLatin1String("Bn"))
        return Db::exists(QStringLiteral("SELECT 1 FROM pe200t WHERE pe_bncd = :p_pe_bncd AND pe_bnjg = :p_pe_bnjg"),
                          {{":p_pe_bncd", bncd}, {":p_pe_bnjg", sabn}});
    return false;
}

void TPublicFUNC_Lookup::Get_Charge(const QString &cgcd, const QString &cgnm, const QString &dmnm)
{
    // The caller is this helper, no form: the chosen contact comes back in TeamRet1..6.
    popupOpener()(QStringLiteral("TSRchargeF"), QStringLiteral("TPublicFUNC"), 0, {cgcd, cgnm, dmnm});
}

// Goes straight to the loader with the class the caller supplies, so an opener set through
// setNamePopup has no effect here.
void TPublicFUNC_Lookup::Get_Client_Code(const TFormClass &frm, const QString &Get_Form, int opt)
{
    TLoad::GetObj().MDForm(frm, Get_Form, opt);
}

void TPublicFUNC_Lookup::Get_zipcode(const TFormClass &frm, const QString &Get_Form, const QString &, int opt)
{
    TLoad::GetObj().MDForm(frm, Get_Form, opt);
}

// Runs its tests in a fixed order: limit date, return date, then unit. The first that fails shows
// its message and gives false, so the user sees one reason at a time. Success shows nothing.
bool TPublicFUNC_Lookup::Get_Card_stat(const QString &cdno, const QString &bncd, const QString &tmcd, const QString &indt)
{
    // A number issued again has several rows: the issue not yet returned judges, else the
    // latest issue.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ca_stdt, ca_bndt, ca_slbn, ca_sltm, ca_gobn, ca_gotm, ca_alll FROM facardt "
                                          "WHERE ca_cdno = :p_ca_cdno ORDER BY CASE WHEN COALESCE(TRIM(ca_bndt), '') = '' "
                                          "THEN 0 ELSE 1 END, ca_yymm DESC, ca_ilno DESC"),
                           {{":p_ca_cdno", cdno}});
    const bool found = Db::next(q);
    // Yields empty text when no row was read, so the tests below can run without touching a query
    // that has no current record.
    const auto col = [&](int i) { return found ? columnText(q, i) : QString(); };
    // Dates compare as "yyyy-mm-dd" text, both sides in that form: a voucher date typed
    // "2025-5-3" would sort after "2025-12-31". An unknown card has no limit date and fails here.
    const auto stored = [](const QString &d) { return TypedDate::normalized(d).value_or(d.trimmed()); };
    const QString stdt = stored(col(0)), bndt = stored(col(1)), day = stored(indt);
    // The comparison is strict, so the card is still valid on its limit date: with a limit of
    // "2025-12-31", a voucher of that day passes and one of "2026-01-01" fails.
    if (stdt < day) {
        TfrmRs::Info(QStringLiteral("카드의 사용 한도일자가 지났습니다."));
        return false;
    }
    // Only a text longer than 8 characters counts as a return date, so an empty column does not
    // block the card. A voucher dated on the return day itself is still accepted.
    if (bndt.size() > 8 && bndt < day) {
        TfrmRs::Info(QStringLiteral("반납처리된 카드는 사용 할 수 없습니다."));
        return false;
    }
    // Division and team are compared as one joined text against two units on the card, columns 2
    // and 3 or columns 4 and 5; matching either is enough.
    const QString unit = bncd + tmcd;
    if (unit == col(2) + col(3) || unit == col(4) + col(5))
        return true;
    // A "*" in ca_alll opens the card to every team. It is tested after the dates, so it does not
    // lift the limit or return checks.
    if (col(6) == QLatin1String("*"))
        return true;
    TfrmRs::Info(QStringLiteral("해당팀에선 사용 할 수 없는 카드입니다."));
    return false;
}

QString TPublicFUNC_Lookup::Get_Card_NoNm(const QString &, const QString &, const QString &, const QString &) { return {}; }

QString TPublicFUNC_Lookup::Get_sabn_jicg(const QString &) { return {}; }

QString TPublicFUNC_Lookup::Get_tmst(const QString &) { return {}; }
