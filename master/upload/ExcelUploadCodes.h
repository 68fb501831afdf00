#pragma once
// Excel upload of code tables: the form register (ADFORM), expense accounts (KB010T),
// media codes (ME010T), the three production code lists (tr010t) and the keyword
// accounts of one media company (ME502T). Every kind only inserts.

#include "master/upload/ExcelUpload.h"

namespace ExcelUpload {

// Stop at the first failing row with a message box (n counts data rows from 1).
TUploadCheck CheckFormRegister(const TUploadSheet &sheet, const TUploadContext &ctx = {});
TUploadResult UploadFormRegister(const TUploadSheet &sheet, const TUploadContext &ctx = {}, const TUploadProgress &progress = {});
// ADFORM has a row with this program area and form class name.
bool FormRegistered(const QString &kubn, const QString &fmnm);

TUploadCheck CheckExpenseAccounts(const TUploadSheet &sheet, const TUploadContext &ctx = {});
TUploadResult UploadExpenseAccounts(const TUploadSheet &sheet, const TUploadContext &ctx = {}, const TUploadProgress &progress = {});

TUploadCheck CheckMediaCodes(const TUploadSheet &sheet, const TUploadContext &ctx = {});
TUploadResult UploadMediaCodes(const TUploadSheet &sheet, const TUploadContext &ctx = {}, const TUploadProgress &progress = {});
// The media code screen's upload template ("Excel UpLoad 양식") and its example row.
std::shared_ptr<TWorkbook> WriteMediaCodeTemplate();
bool IsMediaCodeTemplateRow(const QStringList &cells);

// The production code lists: the code column is found by its heading ("CD_CODE" for the
// item codes, "CODE" for job kinds and sizes); the check and the write read that column.
TUploadCheck CheckItemCodes(const TUploadSheet &sheet, const TUploadContext &ctx = {});
TUploadResult UploadItemCodes(const TUploadSheet &sheet, const TUploadContext &ctx = {}, const TUploadProgress &progress = {});
TUploadCheck CheckJobKindCodes(const TUploadSheet &sheet, const TUploadContext &ctx = {});
TUploadResult UploadJobKindCodes(const TUploadSheet &sheet, const TUploadContext &ctx = {}, const TUploadProgress &progress = {});
TUploadCheck CheckSpecCodes(const TUploadSheet &sheet, const TUploadContext &ctx = {});
TUploadResult UploadSpecCodes(const TUploadSheet &sheet, const TUploadContext &ctx = {}, const TUploadProgress &progress = {});

// Every row; findings as lines of the message list (n = the sheet row).
TUploadCheck CheckMediaAccounts(const TUploadSheet &sheet, const TUploadContext &ctx);
TUploadResult UploadMediaAccounts(const TUploadSheet &sheet, const TUploadContext &ctx, const TUploadProgress &progress = {});

} // namespace ExcelUpload
