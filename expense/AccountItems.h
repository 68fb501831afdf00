#pragma once
// Expense accounts and items (kb010t): one row per account (item code "00") and per item,
// under the five-character key account code + item code. The checks, saves and deletes of
// the account and item screens; each check shows its own message and ends the command
// before anything is written, a delete checks every ticked row first, and every write runs
// in one transaction. Success is announced only after the write committed.

#include <QString>
#include <QStringList>

class QSqlQuery;

namespace AccountItems {

// Labels of the budget period units "0".."4"; anything else (empty included) reads "월단위".
QString termLabel(const QString &term);
// The drop-down entries "0.월단위" .. "4.구분안함".
QStringList termEntries();

// Accounts ordered by code: SU (running number), ACCD, ACNM, CNT (items; Null when none).
// A search text keeps the accounts whose name contains it.
QSqlQuery accounts(const QString &search = QString());
// The items of an account ordered by code: SU, HMCD, ACNM, STAT, TERM, YSPERIOD.
QSqlQuery items(const QString &accd);

// kind "accd" (three-character account code) or "hmcd" (five-character key); oper "입력",
// "수정" or "삭제".
bool CheckCode(const QString &kind, const QString &code, const QString &oper);

// Mode "입력" inserts the account row, "수정" renames it. True when written.
bool saveAccount(const QString &mode, const QString &accd, const QString &acnm);
// The ticked account codes in list order; asks before deleting. True when deleted.
bool deleteAccounts(const QStringList &codes);

// term: the text of the period field ("1.분기단위"); stopped: "항목사용안함" ticked.
bool saveItem(const QString &mode, const QString &accd, const QString &hmcd, const QString &hmnm, bool stopped,
              const QString &term);
bool deleteItems(const QString &accd, const QStringList &hmcds);

// The whole table for the export: 계정코드 (the key led by an apostrophe), 계정명, 사용여부,
// 예산적용 (led by an apostrophe), 회계매치계정, 전표처리여부; ASCII aliases.
QSqlQuery exportQuery();
// The headings the upload kind "2.경비계정" reads, in the export's column order.
QStringList exportHeadings();

} // namespace AccountItems
