
import sys, json, openpyxl
f = openpyxl.load_workbook(sys.argv[1]); v = openpyxl.load_workbook(sys.argv[1], data_only=True)
ws, wv = f.active, v.active
out = {"cells": {}, "pictures": len([n for n in __import__("zipfile").ZipFile(sys.argv[1]).namelist() if n.startswith("xl/media/")]), "grid": ws.sheet_view.showGridLines,
       "merges": sorted(str(m) for m in ws.merged_cells.ranges), "formulas": 0}
for row in ws.iter_rows():
    for c in row:
        if c.value is None: continue
        val = c.value if isinstance(c.value, (int, float, str)) else str(c.value)
        if c.data_type == "f": out["formulas"] += 1
        out["cells"][c.coordinate] = [val, wv[c.coordinate].value if not hasattr(wv[c.coordinate].value, "text") else str(wv[c.coordinate].value),
                                      c.data_type]
out["fmtE20"] = ws["E20"].number_format
out["rot"] = ws["A16"].alignment.textRotation
out["hair"] = ws["J4"].border.left.style
out["h16"] = ws.sheet_format.defaultRowHeight
out["title"] = str(type(ws["A2"].value).__name__)
print(json.dumps(out, ensure_ascii=False, default=str))
