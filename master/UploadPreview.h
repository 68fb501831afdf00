#pragma once
// The preview of an upload sheet: one grid column per sheet column, captioned by its heading
// (or F1, F2 ... where a heading is empty), ten characters wide, every cell as text. The
// Excel upload pop-up and the screens with an upload of their own show their sheets so.

class QString;
class TGridView;
struct TUploadSheet;

namespace ExcelUpload {
void showSheet(TGridView *view, const TUploadSheet &sheet);
} // namespace ExcelUpload
