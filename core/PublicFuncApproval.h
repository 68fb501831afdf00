#pragma once
// Shared functions: approval boxes on printed documents.

class TPublicFUNC_Approval
{
public:
};
