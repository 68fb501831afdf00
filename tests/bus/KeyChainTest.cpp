// The bus screens' keys as pressed: the entry frame's period lists and fields that move on,
// and the status views' filter boxes.

#include "BusFixture.h"

#include "bus/BS451P.h"
#include "bus/BS462P.h"
#include "tests/support/KeyCases.h"

using namespace BusTest;
using KeyCases::TExpect;

namespace {

class BusKeysTest : public BusDbTest
{
};

TEST_F(BusKeysTest, EntryFrameListsDropDownAndFieldsMoveOn)
{
    TBS451F f;
    KeyCases::run(&f, {
                          {"ac_year", Qt::Key_PageDown, TExpect::List},
                          {"ac_mnth", Qt::Key_Down, TExpect::List},
                          {"ac_ctno", Qt::Key_Return, TExpect::Focus, "ac_aenm"},
                      });
}

TEST_F(BusKeysTest, StatusViewFiltersMoveOnAndDropDown)
{
    TBS462F f;
    KeyCases::run(&f, {
                          {"ac_styy", Qt::Key_Return, TExpect::Focus, "ac_stmm"},
                          {"ac_styy", Qt::Key_PageDown, TExpect::List},
                          {"ac_enmm", Qt::Key_Down, TExpect::List},
                      });
}

} // namespace
