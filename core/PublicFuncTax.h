#pragma once
// Shared functions: tax-invoice records and invoice numbers.

class TPublicFUNC_Tax
{
public:
};
