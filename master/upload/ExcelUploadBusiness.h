#pragma once
// Excel upload of business records: the estimate of one production job (kind
// "7.제작견적서": lines into TR120T, the fee line, the job's estimate totals in TR110T) and
// keyword-advertising deposits and payments (kind "6.키워드입금지급관리", into me630t,
// numbered per year and month).

#include "master/upload/ExcelUpload.h"

namespace ExcelUpload {

// Every row, every rule; findings as lines of the message list (n = the sheet row).
TUploadCheck CheckEstimateLines(const TUploadSheet &sheet, const TUploadContext &ctx = {});
TUploadResult UploadEstimateLines(const TUploadSheet &sheet, const TUploadContext &ctx = {}, const TUploadProgress &progress = {});
// The fee of a job: rate % of the base on the exact decimal product, rounded down to whole
// thousands of won; with cut false ("수수료절사 안함") kept to the cent. The estimate editor
// computes its fee line with the same rule.
double EstimateFee(double rate, double base, bool cut = true);
// The estimate editor's upload template ("Excel UpLoad 양식 Down") and its example row.
std::shared_ptr<TWorkbook> WriteEstimateTemplate();
bool IsEstimateTemplateRow(const QStringList &cells);

// Stops at the first failing row with a message box (n counts data rows from 1).
TUploadCheck CheckKeywordDeposits(const TUploadSheet &sheet, const TUploadContext &ctx = {});
TUploadResult UploadKeywordDeposits(const TUploadSheet &sheet, const TUploadContext &ctx = {}, const TUploadProgress &progress = {});
// Year and month of a deposit row as stored ("yyyymm"); empty when they make no month.
QString DepositYearMonth(const QString &year, const QString &month);
// The keyword deposit screen's upload template and its example and note rows.
std::shared_ptr<TWorkbook> WriteKeywordDepositTemplate();
bool IsKeywordDepositTemplateRow(const QStringList &cells);

} // namespace ExcelUpload
