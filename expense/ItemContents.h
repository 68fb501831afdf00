#pragma once
// Entry contents of an expense item (kb011t): which extra details (place, attendees,
// transport) a voucher line of the item must carry. Only the four listed contents can be
// stored, so every stored number is one of "1".."4".

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QSqlQuery;

namespace ItemContents {
// "1.장소", "2.당사참석", "3.타사참석", "4.교통비".
QStringList entries();
// The items of an account: HMCD, ACNM, STAT, CNT (contents).
QSqlQuery items(const QString &accd);
// The contents of an item key: TKEY, ACCD, HMCD, ACNM, INCD, INNM, STAT.
QSqlQuery contents(const QString &key);
bool CheckContent(const QString &oper, const QString &key, const QString &incd);
// Only mode "입력" writes; any other mode does nothing and says nothing (true: go on).
// content: the text of the content field. False when refused or failed.
bool saveContent(const QString &mode, const QString &accd, const QString &hmcd, const QString &content, bool *written = nullptr);
// Ticked (item code, number) pairs of the account.
bool deleteContents(const QString &accd, const QList<QPair<QString, QString>> &rows);
} // namespace ItemContents
