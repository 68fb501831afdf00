#pragma once
// Shared functions: dates, periods and the month-closing check.

class TPublicFUNC_Date
{
public:
};
