#pragma once
// The order request (발주의뢰서) of one job, the document with which a job goes from
// planning to production: printed from its template with the item texts of the job's type
// and the approval titles, or written to a one-page workbook with empty item rows.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class TReport;
class TWorkbook;

struct TOrderRequestData {
    QString jobno;                   // display form
    QString clnm, brnm, desc, sznm, ordt, oadt;
    QString aenm, atnm, ctnm;        // planner, planning and production team leaders
    QString person;                  // production person
};

namespace OrderRequest {

// Empty values when the job has no row. The production person of a "C" job is its PD,
// or its producer when it has none; of every other type its producer.
TOrderRequestData LoadOrderRequestData(const QString &krno);

// The three approval titles of list '0H': no row gives three empty titles, an empty list
// "담 당", "팀 장", "본부장"; otherwise the first two places of the list and its last entry.
std::array<QString, 3> LoadApprovalTitles();

// The list-price (kind 'A') and outsourcing texts of a production type, in their order.
void LoadItemTexts(const QString &tpcd, QStringList *listPrice, QStringList *outsourcing);

// The printout prepared from TR110CFR; false with *error when the template is missing or
// cannot be laid out. A logo that cannot be loaded is left empty.
bool Prepare(TReport &rep, const QString &krno, QString *error);

// The workbook, one sheet, written cell by cell; the logo is left out when it cannot be
// added.
// stepDone is called as each of its steps is done (the progress window's twentieths).
std::shared_ptr<TWorkbook> Workbook(const TOrderRequestData &d, const QString &logoFile,
                                    const std::function<void()> &stepDone = {});

} // namespace OrderRequest
