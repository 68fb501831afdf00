#pragma once
// Text from the units' own string literals and from query columns. The sources are UTF-8, so
// Korean captions and messages are written as plain literals and turned into QString here;
// field and table names are ASCII and go through Latin-1.
#include <QSqlQuery>
#include <QString>

inline QString S(const char *utf8) { return QString::fromUtf8(utf8); }
inline QString L(const char *latin1) { return QString::fromLatin1(latin1); }

// A column of the current row as text (Null gives an empty text).
inline QString columnText(const QSqlQuery &q, int column) { return q.value(column).toString(); }
