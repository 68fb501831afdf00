#pragma once
// The one way the production entry screens read a list into a grid.

#include <QSqlQuery>
#include <functional>

class TGridView;

namespace ProdList {

// Reads the rows read() gives into view. The grid (and its footer) empties as the read
// begins, so a read that fails, at its statement or part-way through its rows (an engine
// error met in a row, a dropped connection), leaves neither the rows of the list before nor
// some of the new one; the failure shows "처리실패." with its text and false comes back, for
// the screen to let go of what it keeps with the list.
bool load(TGridView *view, const std::function<QSqlQuery()> &read);

} // namespace ProdList
