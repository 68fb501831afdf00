#pragma once
// What the client, brand and contact screens compute and write, without their widgets:
// the searches, the save checks with their questions, the usage checks before a delete,
// the deletes with their cascades, the client list of the print screen and the client
// import template. The screens read their fields into these values and show the results.

#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class TWorkbook;

// A yes/no question put to the user; true for yes.
using TAsk = std::function<bool(const QString &question)>;

// What a save or delete came to. Refused: a check failed (message, focus field);
// Declined: the user answered No; Failed: the write was rolled back (already reported).
enum class TWriteOutcome { Done, Refused, Declined, Failed };

struct TWriteResult {
    TWriteOutcome outcome = TWriteOutcome::Done;
    QString message; // Refused: the refusal to show
    QString focus;   // Refused: the object name of the field that gets the focus
    bool done() const { return outcome == TWriteOutcome::Done; }
};

// Field texts limited in bytes of the Korean code page: a non-ASCII character counts two.
int ansiByteLength(const QString &text);
QString cutToAnsiBytes(const QString &text, int bytes);

// The text typed into a "contains" search compared without regard to case, as SQL.
QString containsUpper(const QString &column, const QString &param);

namespace ClientLogic {

inline const QString kModeInsert = QStringLiteral("입력");
inline const QString kModeUpdate = QStringLiteral("수정");

// The 33 columns of client in their order.
const QStringList &clientColumns();

// The kinds of client: letter, item of the kind boxes, text shown after a load.
struct TClientKind {
    QString letter, item, loaded;
};
const QList<TClientKind> &clientKinds();
// "A:광고주" ... for a code's first letter; empty for other letters.
QString loadedKindText(const QString &code);

// ---- searching (the list of the search panel) ----
enum class TClientSearch {
    Kind,      // the search kind box changed: kind filter, by code
    Name,      // the search name field: name contains, by name
    Code,      // the search code field: code contains, by code
    CodeEnter, // Enter in the search name field: code equals the search code field, by code
    Number,    // the search number field: registration number contains, by name
    EntryName, // the entry name field: any kind, name contains, by name
    AfterSave, // kind filter only, by code
};
// The kind filter is the first letter of kindBoxText ("X" when empty: every kind).
QSqlQuery searchClients(TClientSearch trigger, const QString &kindBoxText, const QString &text);

// ---- the entry panel ----
struct TClientEntry {
    QString mode = kModeInsert;
    QString kindBox;       // text of the entry kind box ("A.광고주")
    bool bizTicked = false;    // "사업자"
    bool personTicked = false; // "개인"
    QString bizNo;         // business number field
    QString juminNo;       // resident number field
    QString firstDeal;     // first-deal date field
    bool jick = false, stat = false, naku = false;
    bool youl33 = false, youl44 = false, youl66 = false, youl88 = false;
    QString vendorClass;   // the vendor class field ("C01:인쇄")
    // Every other column's field text by column name (ad_clcd, ad_clnm, ad_gucd, ...).
    QMap<QString, QString> text;

    int numberKind() const { return bizTicked ? 1 : personTicked ? 2 : 0; }
    QString code() const { return text.value(QStringLiteral("ad_clcd")).trimmed(); }
};

// The registration number as stored: the digits with the dashes of the field's mask
// (three, two and five digits; six and seven); text that is not a full number as typed.
QString storedBizNo(const QString &fieldText);
QString storedJuminNo(const QString &fieldText);

// The row that InsertClient / UpdateClient write (every column, ad_clcd included).
QMap<QString, QString> rowFromEntry(const TClientEntry &entry, bool forInsert, const QString &loginDate);

// SaveClient: the checks in their order, the questions through ask, then the write in one
// transaction (the advertiser's brand "000" with the insert). On success the alert is shown.
TWriteResult saveClient(const TClientEntry &entry, const TAsk &ask);

// ---- deleting ----
// A fixed business table and its column, never typed by the user, with the label its
// usage refusal starts with.
struct TTableUse {
    const char *table;
    const char *column;
    const char *label;
};
// The media records that carry a media code, one per media table, in the order they are
// asked: both the media company's delete and the media code's delete go through it.
const QList<TTableUse> &mediaCodeUses();
// The first use of the client in the business tables of the present modules, as the
// refusal to show; empty when the client is free.
QString clientUsage(const QString &code);
// For a media company: the first media record (of the present media tables) that uses
// one of its media codes, as the refusal; empty when none does.
QString mediaCodeUsage(const QString &mscd);
// DeleteTickedClients over the ticked codes in grid order.
TWriteResult deleteClients(const QStringList &codes, const TAsk &ask);

// ---- what the panel shows beside a client ----
// Brands first ("브랜드"), then the media codes of a media company ("매체").
QSqlQuery linkedCodes(const QString &code);
// Items "code:description" of the open vendor classes, for codes beginning with
// firstChar (every class when empty), in code order.
QStringList vendorClassItems(const QString &firstChar);
QString vendorClassName(const QString &code);

// ---- the client list print ----
// Every client with every field of the list; for any letter but "X" only that kind.
// Its columns are in the order of clientListFields, under plain names.
QSqlQuery clientList(const QString &letter);
// The list's field names as the grid and the print template know them ("CODE", "거래처명" ...).
const QStringList &clientListFields();
// The rows of clientList, one value per field of clientListFields.
QList<QVariantList> clientListRows(const QString &letter);
// The printed word of a kind letter ("X" 전체); empty for other letters.
QString kindWord(const QString &letter);

// ---- the import template ----
struct TTemplateColumn {
    QString heading;
    double width;
    bool text; // number format "@"
};
const QList<TTemplateColumn> &importTemplateColumns();
// The empty import template with its headings, example row and hints.
std::shared_ptr<TWorkbook> importTemplateWorkbook();

} // namespace ClientLogic

namespace BrandLogic {

// Advertisers (every kind with all) whose name contains nameText, with their brand count.
QSqlQuery listAdvertisers(const QString &nameText, bool all);
// Brands of the advertiser (of all when empty) with names and the running number "NO".
QSqlQuery listBrands(const QString &clcd);

struct TBrandEntry {
    QString mode = ClientLogic::kModeInsert;
    QString clcd, brcd, brnm, bncd, tmcd, sabn;
};
TWriteResult saveBrand(const TBrandEntry &entry);
// The first use of the brand, as the refusal to show; empty when it is free.
QString brandUsage(const QString &clcd, const QString &brcd);
// advertiserName: the name in the advertiser list's current row, for the question.
TWriteResult deleteBrands(const QString &clcd, const QString &advertiserName, const QStringList &brcds,
                          const TAsk &ask);
// The same over ticked rows named by their own (advertiser, brand) keys: a list of every
// advertiser's brands deletes each row of its own advertiser, never the chosen one's
// brand of the same code. clcd is the advertiser chosen on the screen (none: refused).
TWriteResult deleteBrandRows(const QString &clcd, const QString &advertiserName,
                             const QList<QPair<QString, QString>> &rows, const TAsk &ask);

} // namespace BrandLogic

namespace ContactLogic {

enum class TContactSearch { ByCode, ByName, Name, NameEnter, Code, Number };
// Clients but individuals with their number of contacts.
QSqlQuery searchContactClients(TContactSearch trigger, const QString &text);
// Contacts of a client, newest serial first.
QSqlQuery listContacts(const QString &clcd);

struct TContactEntry {
    QString mode = ClientLogic::kModeInsert;
    QString clcd, ilno, bunm, name, phon, hand, faxx, male;
};
// False when the number holds a dash.
bool CheckNoDash(const QString &text);
// The next serial of the client: highest + 1, at least two digits.
QString nextSerial(const QString &clcd);
// On success *savedIlno is the serial written.
TWriteResult saveContact(const TContactEntry &entry, QString *savedIlno = nullptr);
// Rows are (client code, serial) pairs.
TWriteResult deleteContacts(const QList<QPair<QString, QString>> &rows, const TAsk &ask);

} // namespace ContactLogic
