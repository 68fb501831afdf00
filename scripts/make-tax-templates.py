#!/usr/bin/python3
"""Writes the two bulk-upload templates of the tax service that the issue screen fills
(ExcelFile/전자세금계산서위수탁.xls and 전자세금계산서일반.xls): heading rows 1-5, the column
captions in row 6, invoices from row 7. Amount columns carry "#,##0", the others are text.
Needs python3-openpyxl and LibreOffice (for the legacy .xls format the tax service takes).

    scripts/make-tax-templates.py [output folder]   (default: ExcelFile/ of the source tree)
"""
import os
import subprocess
import sys
import tempfile

import openpyxl
from openpyxl.styles import Alignment, Font, PatternFill

PARTY = ["등록번호", "종사업장", "상호", "대표", "주소", "업태", "종목"]
AMOUNTS = {"공급가액", "세액", "수량", "단가", "외상미수금"}


def columns(trust):
    cols = ["종류", "작성일자"]
    cols += ["공급자" + c for c in PARTY] + ["공급자이메일"]
    cols += ["받는자" + c for c in PARTY] + ["받는자이메일1", "받는자이메일2"]
    if trust:
        cols += ["수탁자" + c for c in PARTY] + ["수탁자이메일"]
    cols += ["공급가액", "세액", "비고"]
    for n in range(1, 5):
        cols += [f"{c}{n}" for c in ["일자", "품목", "규격", "수량", "단가", "공급가액", "세액", "품목비고"]]
    cols += ["현금", "수표", "어음", "외상미수금"]
    return cols


def is_amount(caption):
    return caption.rstrip("1234") in AMOUNTS


def build(path, trust):
    cols = columns(trust)
    assert len(cols) == (66 if trust else 58)
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "엑셀업로드양식"
    kind = "위수탁" if trust else "일반"
    ws["A1"] = f"전자세금계산서 일괄발행 양식 ({kind})"
    ws["A1"].font = Font(bold=True, size=14)
    ws["A2"] = "7행부터 한 행에 한 건씩 입력합니다. 한 파일에 최대 100건까지 올릴 수 있습니다."
    ws["A3"] = "등록번호는 '-' 없이 10자리, 작성일자는 yyyymmdd, 일자는 두 자리로 입력합니다."
    ws["A4"] = "종류: 01 일반, 02 영세율 / 영수청구: 01 영수, 02 청구"
    head = PatternFill("solid", fgColor="DDEBF7")
    for i, caption in enumerate(cols, start=1):
        c = ws.cell(row=6, column=i, value=caption)
        c.font = Font(bold=True)
        c.fill = head
        c.alignment = Alignment(horizontal="center")
        letter = c.column_letter
        ws.column_dimensions[letter].width = 14 if is_amount(caption) else 12
        fmt = "#,##0" if is_amount(caption) else "@"
        for r in range(7, 107):
            ws.cell(row=r, column=i).number_format = fmt
    wb.save(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "ExcelFile")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, trust in (("전자세금계산서위수탁", True), ("전자세금계산서일반", False)):
            xlsx = os.path.join(work, name + ".xlsx")
            build(xlsx, trust)
            subprocess.run(["soffice", f"-env:UserInstallation=file://{work}/profile", "--headless",
                            "--convert-to", "xls", "--outdir", out, xlsx], check=True,
                           stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
