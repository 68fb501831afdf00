/*
 * Answers what the session's user may open, see and press, and checks identifiers before they are
 * written to an account. Three sources feed the answers: the Session fields of PublicVar, the
 * option and permission tables read through Db, and the install section of the configuration. No
 * result is kept between calls, so each question is settled on what is stored at that moment. The
 * toolbar filter registers itself during static initialisation and later runs for a form's six
 * flags. The identifier checks are separate steps, which a caller combines around its own write
 * transaction.
 */
#include "core/Rights.h"
#include "core/Db.h"
#include "core/MsgForm.h"
#include "core/Paths.h"
#include "core/PublicFuncPassword.h"
#include "core/PublicVar.h"

#include <QSqlQuery>
#include <QTreeWidgetItem>

namespace {

// Mark of a set flag in the permission tables. In most columns it grants something, but in ad_canc
// it takes the form away.
const QString kStar = QStringLiteral("*");

QString optionColumn(const char *column)
{
    // Fixed column names only; the row key is bound.
    const QVariant v = Db::scalar(QStringLiteral("SELECT %1 FROM trcont WHERE tr_kubn = :p_tr_kubn")
                                      .arg(QLatin1String(column)),
                                  {{":p_tr_kubn", QStringLiteral("01")}});
    // Trimming lets a value padded with blanks, such as "Y ", still compare equal to "Y".
    return v.toString().trimmed();
}

// The identifier is trimmed but the stored password is taken as it stands. The key name travels
// along so that matches() can write a new hash back to the same setting.
TConfiguredLogin configured(const char *idKey, const char *passKey)
{
    TConfiguredLogin c;
    c.id = TConfigFile::value("install", QLatin1String(idKey)).toString().trimmed();
    c.storedPassword = TConfigFile::value("install", QLatin1String(passKey)).toString();
    c.passKey = QLatin1String(passKey);
    return c;
}

// Manager flag values of the module tags 0..7, as the login stores them.
const QString &managerFlag(int tag)
{
    // Returned by reference, so the empty value for tags outside 0..7 has to outlive the call.
    static const QString none;
    TPublicVar &pv = PublicVar();
    switch (tag) {
    case 0: return pv.SessionTrm;
    case 1: return pv.SessionMem;
    case 2: return pv.SessionCsm;
    case 3: return pv.SessionCom;
    case 4: return pv.SessionPem;
    case 5: return pv.SessionFim;
    case 6: return pv.SessionOnm;
    case 7: return pv.SessionBum;
    default: return none;
    }
}


// The toolbar filter is in place from the start of the program.
[[maybe_unused]] const bool g_installed = (Rights::install(), true);

} // namespace

// The identifier must match exactly, case included, unlike the looser comparison in
// isConfiguredLoginId. A login configured with an identifier but no password is refused before any
// password check.
bool TConfiguredLogin::matches(const QString &userId, const QString &pass) const
{
    if (!exists() || userId != id || storedPassword.isEmpty())
        return false;
    switch (TPublicFUNC_Password::MatchPassword(pass, storedPassword)) {
    case TPasswordMatch::Hash:
        return true;
    case TPasswordMatch::Enciphered:
        // The new hash goes to the configuration only; this const object keeps the old text in
        // storedPassword. An object filled without a passKey still matches but has nowhere to
        // write.
        if (!passKey.isEmpty())
            TConfigFile::setValue("install", passKey, TPublicFUNC_Password::HashPassword(pass));
        return true;
    case TPasswordMatch::Wrong:
        break;
    }
    return false;
}

// Compares by number, so " 417 " finds 417. A failed conversion leaves n at 0, which is why ok is
// tested before the lookup.
bool TFormRights::hasMenuCode(const QString &code) const
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok && menuCodes.contains(n);
}

// Gives the first matching row; the module key must match exactly. The pointer refers into rows,
// so it is valid only while this object lives and its rows are not changed.
const TFormRightRow *TFormRights::find(const QString &formName, const QString &kubn) const
{
    for (const TFormRightRow &r : rows)
        if (r.kubn == kubn && r.fmnm.compare(formName.trimmed(), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

namespace Rights {

const char *const kManagerValue[8] = {"trm", "mem", "csm", "com", "pem", "fim", "onm", "bum"};

TConfiguredLogin bootstrapAdmin() { return configured("bootstrapadminid", "bootstrapadminpassword"); }
TConfiguredLogin maintenanceLogin() { return configured("maintenanceuserid", "maintenanceuserpassword"); }

bool isBootstrapAdmin() { return PublicVar().SessionLoginKind == TLoginKind::Bootstrap; }
bool isMaintenanceLogin() { return PublicVar().SessionLoginKind == TLoginKind::Maintenance; }

bool isConfiguredLoginId(const QString &accountId)
{
    // Compared without regard to case or surrounding blanks: an account that differs from a
    // configured login only so would still read as that login to the people who see it.
    const QString id = accountId.trimmed();
    if (id.isEmpty())
        return false;
    for (const TConfiguredLogin &c : {bootstrapAdmin(), maintenanceLogin()})
        if (c.exists() && c.id.compare(id, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QString &msgConfiguredLoginId()
{
    static const QString m = QStringLiteral("설치 시 지정된 관리용 ID와 같은 ID는 사용할 수 없습니다.");
    return m;
}

bool isPrivilegedAccountId(const QString &accountId)
{
    const QString id = accountId.trimmed();
    if (id.isEmpty())
        return false;
    // One name comes from the company option row and the other from the configuration, so the
    // answer needs a database read.
    const QString named[] = {optionColumn("tr_tlid"),
                             TConfigFile::value("install", "diagnosticsloginid").toString().trimmed()};
    for (const QString &n : named)
        if (!n.isEmpty() && n.compare(id, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QString &msgPrivilegedAccountId()
{
    static const QString m = QStringLiteral("관리자가 지정한 ID는 관리자만 부여할 수 있습니다.");
    return m;
}

bool powerApplies() { return optionColumn("tr_ret4") == QLatin1String("Y"); }
bool ownTeamOption() { return optionColumn("tr_ret6") == QLatin1String("Y"); }

bool ownTeamFixed()
{
    const TPublicVar &pv = PublicVar();
    return pv.SessionOwnTeam == QLatin1String("Y") && pv.SessionLevel != QLatin1String("A") &&
           !isMaintenanceLogin() && pv.SessionTrm != QLatin1String("trm");
}

bool totalAdminExists()
{
    return Db::exists(QStringLiteral("SELECT 1 FROM ad101t WHERE ad_pow = :p_ad_pow"), {{":p_ad_pow", kStar}});
}

void filterButtons(const QString &formName, int flags[6])
{
    const TPublicVar &pv = PublicVar();
    // These tests come first because powerApplies() itself queries the database. Every early
    // return in this function leaves the flags as the form set them.
    if (pv.SessionLevel == QLatin1String("A") || formName.trimmed().isEmpty() || !Db::isOpen())
        return;
    if (!powerApplies())
        return;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_skil, ad_powe, ad_inse, ad_dele, ad_prin, ad_exce FROM ad102t "
                                          "WHERE ad_sabn = :p_ad_sabn AND UPPER(ad_fmnm) = UPPER(:p_ad_fmnm)"),
                           {{":p_ad_sabn", pv.SessionSabn.trimmed()}, {":p_ad_fmnm", formName.trimmed()}});
    bool found = false;
    QString skil, powe, inse, dele, prin, exce;
    while (Db::next(q)) { // the last row read counts
        found = true;
        skil = q.value(0).toString().trimmed();
        powe = q.value(1).toString().trimmed();
        inse = q.value(2).toString().trimmed();
        dele = q.value(3).toString().trimmed();
        prin = q.value(4).toString().trimmed();
        exce = q.value(5).toString().trimmed();
    }
    // A user without a row for the form is not restricted here: the toolbar stays as it was. So it
    // does for ad_powe "*" and for a row of kind "3".
    if (!found || powe == kStar || skil == QLatin1String("3"))
        return;
    // Can only take a button away: a flag of 1 becomes 0 when the right is missing, and other
    // values stay. With flags 1,1,1,1,1,1 and only ad_inse marked, the result is 1,1,1,0,0,0.
    auto keep = [](int &flag, const QString &right) {
        if (flag == 1 && right != kStar)
            flag = 0;
    };
    keep(flags[0], inse);
    keep(flags[1], inse);
    keep(flags[3], dele);
    keep(flags[4], prin);
    keep(flags[5], exce);
}

// The permission rows hold form names without the leading "T", so one is cut off: a class
// "TfrmMain" is looked up as "frmMain".
void btnShowFilter(const TMsgForm &form, int flags[6])
{
    QString name = form.className();
    if (name.startsWith(QLatin1Char('T')))
        name.remove(0, 1);
    filterButtons(name, flags);
}

void install() { TMsgForm::setBtnFilter(&btnShowFilter); }

// Asks only whether a row exists; ad_canc is not consulted, so a cancelled form still counts as
// held.
bool HasFormRight(const QString &sabn, const QString &menuCode)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM ad102t WHERE ad_sabn = :p_ad_sabn AND ad_fmid = :p_ad_fmid "
                                     "AND ad_fmid <> ''"),
                      {{":p_ad_sabn", sabn.trimmed()}, {":p_ad_fmid", menuCode.trimmed()}});
}

TFormRights allowedForms(const QString &sabn)
{
    TFormRights r;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_fmnm, ad_kubn, ad_fmid, ad_canc FROM ad102t WHERE ad_sabn = :p_ad_sabn"),
                           {{":p_ad_sabn", sabn.trimmed()}});
    while (Db::next(q)) {
        TFormRightRow row;
        row.fmnm = q.value(0).toString().trimmed();
        row.kubn = q.value(1).toString().trimmed();
        row.fmid = q.value(2).toString().trimmed();
        row.canc = q.value(3).toString().trimmed() == kStar;
        bool ok = false;
        const int code = row.fmid.toInt(&ok);
        // An empty or non-numeric code stays out of menuCodes, yet its row is kept for lookups by
        // form name. Cancelled rows enter both, so callers that care must test canc.
        if (ok)
            r.menuCodes.insert(code);
        r.rows.push_back(row);
    }
    return r;
}

bool managesModule(int tag)
{
    // The range test must come first, as it guards the index into kManagerValue. Tags such as 99
    // and 100 therefore give false.
    return tag >= 0 && tag < 8 && managerFlag(tag) == QLatin1String(kManagerValue[tag]);
}

bool managesPanel(int panelIndex) { return managesModule(panelIndex); }

// The checks run from cheapest to dearest, and only the last one reads the database. There a
// missing row refuses, and so does a row whose ad_canc is "*".
bool CanOpenMyMenuForm(const QString &sabn, const QString &formName, int tag)
{
    if (tag == 100)
        return true;
    if (PublicVar().SessionLevel == QLatin1String("A"))
        return true;
    if (managesModule(tag))
        return true;
    // Module keys are stored as text: tag 3 looks for "3", while tag 99 looks for "Z".
    const QString kubn = tag == 99 ? QStringLiteral("Z") : QString::number(tag);
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_canc FROM ad102t WHERE ad_sabn = :p_ad_sabn AND ad_kubn = :p_ad_kubn "
                                          "AND UPPER(ad_fmnm) = UPPER(:p_ad_fmnm)"),
                           {{":p_ad_sabn", sabn.trimmed()}, {":p_ad_kubn", kubn}, {":p_ad_fmnm", formName.trimmed()}});
    if (!Db::next(q))
        return false;
    return q.value(0).toString().trimmed() != kStar;
}

void Get_TreePower(const QString & /*sabn: the logged-in user's number counts*/, const QString &treeName,
                   QTreeWidgetItem *node, int codeRole)
{
    if (!node)
        return;
    const int nodeCode = node->data(0, codeRole).toInt();
    if (nodeCode == 9999)
        return;
    const TPublicVar &pv = PublicVar();
    const bool applies = powerApplies();
    // With full set, no child is filtered: this holds for both configured logins and for the
    // system tree, without reading the user's row.
    bool full = isBootstrapAdmin() || isMaintenanceLogin() ||
                treeName == QLatin1String("TreeSYS");
    if (!full) {
        static const char *const trees[8] = {"TreeTRA", "TreeMED", "TreeCST", "TreeCOD",
                                             "TreePER", "TreeFIN", "TreeONL", "TreeBUS"};
        static const char *const columns[8] = {"ad_trm", "ad_mem", "ad_csm", "ad_com",
                                               "ad_pem", "ad_fim", "ad_onm", "ad_bum"};
        // Stands in for a tree name outside the list, so the query still has two columns and
        // value(1) reads as empty. Then only ad_pow can set full.
        QString managerColumn = QStringLiteral("CAST('' AS VARCHAR(1))");
        for (int i = 0; i < 8; ++i)
            if (treeName == QLatin1String(trees[i]))
                managerColumn = QLatin1String(columns[i]);
        QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_pow, %1 FROM ad101t WHERE ad_sabn = :p_ad_sabn").arg(managerColumn),
                               {{":p_ad_sabn", pv.SessionSabn.trimmed()}});
        if (Db::next(q))
            full = q.value(0).toString().trimmed() == kStar || q.value(1).toString().trimmed() == kStar;
    }
    // When the company option is off, filter is false and the loop below enables every child.
    const bool filter = !full && applies;
    TFormRights rights;
    if (filter) {
        rights = allowedForms(pv.SessionSabn);
    }
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *child = node->child(i);
        bool enabled = true;
        if (filter) {
            // The child's number is turned back into text because fmid is text. A child without a
            // code becomes "0".
            const QString code = QString::number(child->data(0, codeRole).toInt());
            enabled = false;
            for (const TFormRightRow &r : rights.rows)
                if (r.fmid == code && !r.canc) {
                    enabled = true;
                    break;
                }
        }
        // Set in both directions, so a child disabled by an earlier call is enabled again when the
        // rights now allow it.
        child->setDisabled(!enabled);
    }
    // The 9999 mark makes the next call return at once. A group that has no children yet keeps 999
    // and can still be handled after it is filled.
    if (node->childCount() > 0 && nodeCode == 999)
        node->setData(0, codeRole, 9999);
}

const QString &msgNoProgramRight()
{
    static const QString m = QStringLiteral("해당 프로그램에 대한 사용 권한이 없습니다.");
    return m;
}

// The employee's own row is left out of the count, so saving an unchanged identifier is not
// refused. Reading through tx keeps the check in the same transaction as the write that follows.
bool loginIdHeldByOther(TWriteTx &tx, const QString &id, const QString &sabn)
{
    return tx.scalar(QStringLiteral("SELECT COUNT(*) FROM bimil WHERE ga_id = :p_ga_id AND ga_sabn <> :p_ga_sabn"),
                     {{":p_ga_id", id}, {":p_ga_sabn", sabn}})
               .toInt() > 0;
}

const QString &msgLoginIdTaken()
{
    static const QString m = QStringLiteral("같은 ID 가 있습니다. 다시작성해 주세요.!!");
    return m;
}

bool execAccountWrite(TWriteTx &tx, const QString &sql, const TBinds &binds)
{
    try {
        tx.exec(sql, binds);
        return true;
    } catch (const TDbError &e) {
        // The index name is tested too: a duplicate on some other unique key must not be reported
        // as a taken identifier. Everything else is rethrown unchanged.
        if (e.uniqueViolation() && e.message.contains(QLatin1String(kLoginIdIndex), Qt::CaseInsensitive))
            return false;
        throw;
    }
}

// Only the two ends are tested; a blank inside passes. The empty test must precede front() and
// back(), which need at least one character.
bool loginIdPadded(const QString &accountId)
{
    // QChar::isSpace is Unicode's white space: separators of every kind and the control
    // characters tab, line feed, vertical tab, form feed, carriage return and next line.
    return !accountId.isEmpty() && (accountId.front().isSpace() || accountId.back().isSpace());
}

const QString &msgLoginIdPadded()
{
    static const QString m = QStringLiteral("ID 앞뒤에 공백(빈칸, 탭 등)이 있습니다. 공백 없이 입력 하세요.!!");
    return m;
}

bool loginIdInvisible(const QString &accountId)
{
    // Walks whole code points, not UTF-16 units, so a valid character stored as a surrogate pair
    // is judged by its own category.
    for (const char32_t c : accountId.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
            return true;
        default:
            break;
        }
        // Letters by their category that show nothing: the Hangul fillers, and the combining
        // grapheme joiner.
        if (c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0 || c == 0x034F)
            return true;
    }
    return false;
}

const QString &msgLoginIdInvisible()
{
    static const QString m = QStringLiteral("ID에 보이지 않는 문자(제어 문자, 폭 없는 공백, 소프트 하이픈 등)가 있습니다. 보이는 문자로만 입력 하세요.!!");
    return m;
}

// For example, the three code points U+1112 U+1161 U+11AB become the single syllable U+D55C.
// Lookups must use the same form as the stored value, or equal-looking names would differ.
QString loginIdStored(const QString &accountId) { return accountId.normalized(QString::NormalizationForm_C); }

} // namespace Rights
