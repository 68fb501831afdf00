#pragma once
// The grid of a worksheet: the largest row and column numbers a workbook may hold.

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxCols = 16384;
