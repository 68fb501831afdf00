#include "production/ListLoad.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"

namespace ProdList {

bool load(TGridView *view, const std::function<QSqlQuery()> &read)
{
    view->clear();
    try {
        QSqlQuery q = read();
        view->loadQuery(q);
        return true;
    } catch (const TDbError &e) {
        // The rows read before the failure are not the list.
        view->clear();
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        return false;
    }
}

} // namespace ProdList
