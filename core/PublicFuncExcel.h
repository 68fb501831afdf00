#pragma once
// Shared functions: Excel export of grids and data sets, the tax-invoice upload sheet, reader check.

class TPublicFUNC_Excel
{
public:
};
