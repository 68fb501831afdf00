#pragma once
// The two small online code tables without their screens: kind codes (me501t) of banner,
// keyword and viral rows, and area codes (me505t) of viral rows. One screen pattern serves
// both; what differs is held in TCodeTableOptions.

#include "online/banner/BannerFrame.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

struct TCodeTableOptions {
    QString caption;
    QString table;               // me501t or me505t
    QStringList selectorItems;
    QString initialText;
    int codeLength = 1;
    QStringList saveKinds;
    QString saveKindMessage;
    bool descriptionWithoutDot = false;
    bool trimCode = false;
    QStringList deleteKinds;
    QString deleteKindMessage;
    bool useCheck = false;       // the kind codes are checked against the rows that hold them
    QString excelTitle;
};

namespace OnlineCodes {

const TCodeTableOptions &kindCodes(); // me501t
const TCodeTableOptions &areaCodes(); // me505t

// Fields TKEY, KUBN, KUBN_NM (the kind's list name), CODE, CDNM; kind "0" lists every kind.
QSqlQuery list(const TCodeTableOptions &o, const QString &kind);

struct TCodeEntry {
    QString mode = Banner::kModeInsert;
    QString selectorText;
    QString code, description;
};
// Checks and writes; on Done *savedKind and *savedCode are the key written.
Banner::TResult save(const TCodeTableOptions &o, const TCodeEntry &e, QString *savedKind, QString *savedCode);

struct TCodeKey {
    QString kind, code;
};
// Where a kind code is still used, as the refusal to show; empty when it is free.
QString useOf(const QString &kind, const QString &code);
Banner::TResult remove(const TCodeTableOptions &o, const QList<TCodeKey> &rows, const Banner::TAsk &ask);

} // namespace OnlineCodes
