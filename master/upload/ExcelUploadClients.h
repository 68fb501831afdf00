#pragma once
// Excel upload of master records: new clients (kind "3.거래처", into client and the
// default brand of every advertiser) and buses of the bus register (kind "4.버스노선",
// into BS302T, inserted or refreshed).

#include "master/upload/ExcelUpload.h"

namespace ExcelUpload {

// Every row, every rule; findings as lines of the message list (n = the sheet row).
TUploadCheck CheckClients(const TUploadSheet &sheet, const TUploadContext &ctx = {});
TUploadResult UploadClients(const TUploadSheet &sheet, const TUploadContext &ctx = {}, const TUploadProgress &progress = {});
// The example row and the hint rows of the client import template: not clients.
bool IsClientTemplateRow(const QStringList &cells);
// The registration number as stored: dashes put in when it has none (column 7 "2": the
// resident number form 6-7, otherwise the business number form 3-2-5).
QString FormatRegistrationNo(const QString &number, const QString &businessKind);

// Stops at the first failing row with a message box (n counts data rows from 1).
TUploadCheck CheckBusRoutes(const TUploadSheet &sheet, const TUploadContext &ctx = {});
TUploadResult UploadBusRoutes(const TUploadSheet &sheet, const TUploadContext &ctx = {}, const TUploadProgress &progress = {});
// The bus screen's upload template ("E_UP 양식"), and its example row.
std::shared_ptr<TWorkbook> WriteBusRouteTemplate();
bool IsBusRouteTemplateRow(const QStringList &cells);

} // namespace ExcelUpload
