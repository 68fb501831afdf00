#pragma once
// The transaction statement as Excel workbooks: the planning layout from the statement
// lines, the finance layout from the finance data set and the digital layout from the
// digital data set, each a new workbook with the statement's merges, fills, number formats
// and hairline grids, the seal and the logo.

#include "media/statements/StatementData.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class TWorkbook;

namespace StatementExcel {

struct THeader {
    QString year, month;
    QString mekbText;   // the media-kind list as the screen shows it
    QString clientName; // the client name box
    QString seqn;       // the sequence typed
    QString targetText; // "전체", "집행" or "서비스"
    bool commission = false;
    QString saup, clnm, name, addr, upte, jong; // the own company
    QString sealFile, logoFile;                 // used when the file exists
    QDateTime printedAt;
};

// The own company's row "00000" into the header.
void readOwnCompany(THeader &h);

// The first non-empty billing date and team name of the statement lines.
QString invoiceDate(const StatementData::TDataSet &statement);
QString firstTeam(const StatementData::TDataSet &statement);

// Called before each line of the data set is written (the progress window's steps).
using TLineDone = std::function<void()>;

std::shared_ptr<TWorkbook> planningWorkbook(const StatementData::TDataSet &statement, const THeader &h,
                                            const TLineDone &lineDone = {});
std::shared_ptr<TWorkbook> financeWorkbook(const StatementData::TDataSet &finance, const THeader &h,
                                           const QString &invoiceDate, const TLineDone &lineDone = {});
std::shared_ptr<TWorkbook> digitalWorkbook(const StatementData::TDataSet &digital, const THeader &h,
                                           const QString &invoiceDate, const TLineDone &lineDone = {});

// "yyyy-mm-dd 오전 hh:mm:ss" / "오후": the print time as the finance copies show it.
QString printedText(const QDateTime &at);

} // namespace StatementExcel
