#pragma once
// Shared functions: grid layout files and grid helpers.

class TPublicFUNC_Grid
{
public:
};
