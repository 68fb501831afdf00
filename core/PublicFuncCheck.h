#pragma once
// Shared functions: number checks and amounts in words.

class TPublicFUNC_Check
{
public:
};
