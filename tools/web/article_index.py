#!/usr/bin/env python3
"""Writes the articles as pages for reading on any screen, into a folder of the
magazine's articles as text (the NN-name.txt files that articlec decode writes):
index.html lists them as the table of contents does, under its section headings
and with its titles, and NN-name.html shows each one's text, linking back to the
magazine at that article. contents.json gives the magazine's page the same, by
article number: title, section, readable name, its page, and where it stands in
the menu (column 0 or 1, and how many titles above it in that column).
    article_index.py FOLDER MENU_PAGE
MENU_PAGE: the table of contents' source (assets/menu_page/menu_page.txt).
"""
import html
import json
import os
import re
import sys

COLUMNS = (0, 38)  # where the two columns of the table of contents start
COLUMN_WIDTH = 38
SECTION_ROWS = 27

STYLE = """
:root { color-scheme: light dark; --ink: #1a1a1a; --paper: #fdfdf8; --link: #0645ad; }
@media (prefers-color-scheme: dark) { :root { --ink: #ddd; --paper: #111; --link: #7cc4ff; } }
body { margin: 0 auto; max-width: 46rem; padding: 1rem; color: var(--ink); background: var(--paper);
       font-family: "DejaVu Sans", "Liberation Sans", sans-serif; font-size: 1.05rem;
       line-height: 1.5; }
a { color: var(--link); }
nav { margin: 0.5rem 0 1rem; }
h2 { font-size: 1.1rem; margin: 1.4rem 0 0.3rem; }
ul { margin: 0; padding-left: 1.2rem; }
li { margin: 0.25rem 0; }
pre { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; line-height: 1.35;
      font-size: max(13px, min(16px, calc((100vw - 2rem) / 44))); white-space: pre-wrap;
      overflow-wrap: anywhere; }
""".strip()


def menu_sections(menu_page):
    """[(heading, [(number, title), ...]), ...] in the table of contents' order: the
    left column's sections from the top, then the right's. An article's number is its
    place in reading order (row by row, left before right), as the menu counts them."""
    with open(menu_page, encoding="utf-8") as f:
        rows = f.read().split("\n")[:SECTION_ROWS]
    places = []  # (row, column index, title)
    for r, row in enumerate(rows):
        for c, start in enumerate(COLUMNS):
            cell = row[start:start + COLUMN_WIDTH]
            if cell.startswith("  ") and cell.strip() and not re.search("[╔╗╚╝║═]", cell):
                places.append((r, c, cell.strip()))
    numbers = {(r, c): n for n, (r, c, _) in enumerate(sorted(places))}
    sections = []
    for c, start in enumerate(COLUMNS):
        for r, row in enumerate(rows):
            cell = row[start:start + COLUMN_WIDTH]
            boxed = re.match(r"║ (.*?) ║", cell)
            if boxed:
                heading = boxed.group(1).replace(" ", "").capitalize()
                sections.append((heading, []))
            elif (r, c) in numbers:
                sections[-1][1].append((numbers[(r, c)], cell.strip(), c))
    return sections


def slug(name):
    """The article's readable name from its file name: 02-editorial.txt gives editorial."""
    return re.sub(r"^\d+-", "", name[:-4])


def page(title, body, description):
    return f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{html.escape(title)}</title>
<meta name="description" content="{html.escape(description)}">
<link rel="icon" type="image/png" sizes="32x32" href="../icons/morva2-32.png">
<style>
{STYLE}
</style>
</head>
<body>
{body}
</body>
</html>
"""


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: article_index.py FOLDER MENU_PAGE")
    folder, menu_page = sys.argv[1], sys.argv[2]
    texts = {int(n[:2]): n for n in os.listdir(folder) if re.match(r"^\d\d-.*\.txt$", n)}
    sections = menu_sections(menu_page)
    listed = sorted(n for _, entries in sections for n, _, _ in entries)
    if listed != sorted(texts):
        sys.exit(f"article_index.py: the table of contents names articles {listed}, "
                 f"the folder holds {sorted(texts)}")
    parts = []
    contents = {}
    above = [0, 0]  # titles met so far in each column
    for heading, entries in sections:
        items = []
        for number, title, column in entries:
            name = texts[number]
            page_name = name[:-4] + ".html"
            contents[number] = {"title": title, "section": heading, "name": slug(name),
                                "page": page_name, "column": column, "above": above[column]}
            above[column] += 1
            items.append(f'  <li><a href="{html.escape(page_name)}">{html.escape(title)}</a></li>')
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            link = f"../index.html#article={html.escape(slug(name))}"
            body = (f"<nav><a href=\"index.html\">All the articles</a> · "
                    f"<a href=\"{link}\">Read it in the magazine</a> · "
                    f"<a href=\"{html.escape(name)}\">As a text file</a></nav>\n"
                    f"<main>\n<h1>{html.escape(title)}</h1>\n"
                    f"<p>{html.escape(heading)}, MORVA issue #2</p>\n"
                    f"<pre>{html.escape(text)}</pre>\n</main>")
            with open(os.path.join(folder, page_name), "w", encoding="utf-8") as out:
                out.write(page(f"{title}: MORVA issue #2", body,
                               f"{title}, an article of MORVA issue #2 ({heading})."))
        parts.append(f"<h2>{html.escape(heading)}</h2>\n<ul>\n" + "\n".join(items) + "\n</ul>")
    body = (f"<main>\n<h1>MORVA issue #2: the articles</h1>\n"
            f"<p>The {len(texts)} articles of the issue as the table of contents lists them, "
            f"each to read here or in the magazine. "
            f"<a href=\"../index.html\">Back to the magazine</a>.</p>\n"
            + "\n".join(parts) + "\n</main>")
    with open(os.path.join(folder, "contents.json"), "w", encoding="utf-8") as out:
        json.dump([contents[n] for n in sorted(contents)], out, ensure_ascii=False, indent=0)
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as out:
        out.write(page("MORVA issue #2: the articles", body,
                       f"The {len(texts)} articles of MORVA issue #2 as text."))


if __name__ == "__main__":
    main()
