#pragma once
// Shared business functions of the whole program, as class methods without state.
// Each area keeps its functions in a unit of its own; TPublicFUNC gathers them, so callers
// write TPublicFUNC::Name whatever area a function lives in.

#include "core/FormUtil.h"
#include "core/PublicFuncApproval.h"
#include "core/PublicFuncCheck.h"
#include "core/PublicFuncDate.h"
#include "core/PublicFuncExcel.h"
#include "core/PublicFuncFiles.h"
#include "core/PublicFuncGrid.h"
#include "core/PublicFuncLookup.h"
#include "core/PublicFuncNet.h"
#include "core/PublicFuncPassword.h"
#include "core/PublicFuncTax.h"
#include "core/pivot/PivotExport.h"

class TPublicFUNC : public TPublicFUNC_Net,
                    public TPublicFUNC_Password,
                    public TPublicFUNC_Excel,
                    public TPublicFUNC_Lookup,
                    public TPublicFUNC_Check,
                    public TPublicFUNC_Date,
                    public TPublicFUNC_Grid,
                    public TPublicFUNC_Form,
                    public TPublicFUNC_Approval,
                    public TPublicFUNC_Tax,
                    public TPublicFUNC_Files,
                    public TPublicFUNC_Pivot
{
};
