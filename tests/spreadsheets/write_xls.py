#!/usr/bin/env python3
"""Writes an .xls (BIFF8) workbook from a JSON list of sheets.

Usage: write_xls.py SHEETS.json OUT.xls, where SHEETS.json holds
[["Sheet name", [["cell", ...], ...]], ...]. A cell starting with '#' is
written as a number ("#17" is 17), an empty one not at all, any other as text,
the way the tests' .xlsx workbooks are written.
"""
import json
import sys

try:
    import xlwt
except ImportError:
    sys.exit("write_xls.py: the xlwt module is missing (Debian: python3-xlwt)")


def write_cell(sheet, row, column, cell):
    if cell == "":
        return
    if cell.startswith("#"):
        sheet.write(row, column, float(cell[1:]))
    else:
        sheet.write(row, column, cell)


def main(sheets_path, out_path):
    with open(sheets_path, encoding="utf-8") as sheets_file:
        sheets = json.load(sheets_file)
    book = xlwt.Workbook(encoding="utf-8")
    for name, rows in sheets:
        sheet = book.add_sheet(name, cell_overwrite_ok=True)
        for row, cells in enumerate(rows):
            for column, cell in enumerate(cells):
                write_cell(sheet, row, column, cell)
    book.save(out_path)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: write_xls.py SHEETS.json OUT.xls")
    main(sys.argv[1], sys.argv[2])
