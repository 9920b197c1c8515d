#!/usr/bin/env python3
"""Writes index.html into a folder of the magazine's articles as text (the NN-name.txt
files that articlec decode writes): a page that lists them by their titles.
    article_index.py FOLDER
"""
import html
import os
import re
import sys

STYLE = "body { font-family: sans-serif; max-width: 40rem; margin: 2rem auto; padding: 0 1rem; }"


def title_of(path, name):
    """The title in the article's heading box, else the words of its file name."""
    with open(path, encoding="utf-8") as text:
        lines = text.read().split("\n")[:4]
    for line in lines:
        boxed = re.match(r"\s*║(.*?)║", line)
        if boxed and boxed.group(1).strip():
            return boxed.group(1).strip()
    return re.sub(r"^\d+-", "", name[:-4]).replace("-", " ").capitalize()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: article_index.py FOLDER")
    folder = sys.argv[1]
    names = sorted(n for n in os.listdir(folder) if re.match(r"^\d\d-.*\.txt$", n))
    items = "\n".join(
        f'  <li><a href="{html.escape(n)}">{html.escape(title_of(os.path.join(folder, n), n))}'
        '</a></li>'
        for n in names
    )
    page = f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>MORVA issue #2: the articles as text</title>
<meta name="description" content="The {len(names)} articles of MORVA issue #2 as plain text.">
<link rel="icon" type="image/png" sizes="32x32" href="../icons/morva2-32.png">
<style>{STYLE}</style>
</head>
<body>
<h1>MORVA issue #2: the articles as text</h1>
<p>The {len(names)} articles of the issue as UTF-8 text files, as the reader shows them.
<a href="../index.html">Back to the magazine</a>.</p>
<ol start="0">
{items}
</ol>
</body>
</html>
"""
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    main()
