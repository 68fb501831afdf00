#pragma once
// What the personnel and organisation screens share: the outcome of a checked write, the
// yes/no question a write may put to the user, and one transaction runner that tells a
// refusal inside the transaction (rolled back, shown as a plain message) from a database
// failure (rolled back, shown with the screen's failure prefix).

#include <QString>
#include <functional>
#include <stdexcept>

class TWriteTx;

// Asked with the question text; true for "예".
using TStaffAsk = std::function<bool(const QString &)>;
// The shared question box (tests answer it through the message seam).
TStaffAsk staffAskBox();

struct TStaffOutcome {
    enum Kind { Done, Refused, Declined, Failed };
    Kind kind = Refused;
    QString message; // Done: the alert; Refused: the reason; Failed: prefix + error text
    QString field;   // the field a refusal names (the screen puts the focus there)

    bool ok() const { return kind == Done; }
    static TStaffOutcome done(const QString &msg) { return {Done, msg, {}}; }
    static TStaffOutcome refused(const QString &msg, const QString &field = {}) { return {Refused, msg, field}; }
    static TStaffOutcome declined() { return {Declined, {}, {}}; }
    static TStaffOutcome failed(const QString &msg) { return {Failed, msg, {}}; }
};

// Thrown inside a write to roll it back and report msg as a refusal.
class TStaffRefusal : public std::runtime_error
{
public:
    explicit TStaffRefusal(const QString &msg) : std::runtime_error(msg.toStdString()), message(msg) {}
    QString message;
};

// Runs body in one write transaction. Committed: done(doneMessage). A TStaffRefusal:
// refused(its text). Any other error: failed(failPrefix + "\r\r" + error text).
TStaffOutcome staffWrite(const std::function<void(TWriteTx &)> &body, const QString &doneMessage,
                         const QString &failPrefix = QStringLiteral("처리실패."));

// Shows an outcome: done as the alert "안내메시지", refused as a warning, failed as an error;
// declined shows nothing.
void showStaffOutcome(const TStaffOutcome &outcome);

// The end date of a headquarters or team in use.
inline QString orgOpenEnd() { return QStringLiteral("9999-12-31"); }
// The shared refusal of an update whose row is gone (another user deleted or stopped it).
inline QString staffNoRowUpdated() { return QStringLiteral("수정할 데이터가 없습니다. 목록을 다시 조회해 주세요."); }
