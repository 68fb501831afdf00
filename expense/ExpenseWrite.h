#pragma once
// One write transaction of the expense code screens whose failure text is not the
// general "처리실패." (deletes say "삭제실패.", the year copy "Move 실패."): rolled back on
// any error and reported as prefix + two carriage returns + the error text.

#include <QString>
#include <functional>

class TWriteTx;

bool expenseWrite(const std::function<void(TWriteTx &)> &body, const QString &failPrefix);
