#pragma once
// Shared functions: look-ups by code and the employee searches.

class TPublicFUNC_Lookup
{
public:
};
