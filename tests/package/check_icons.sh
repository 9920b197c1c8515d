#!/usr/bin/env bash
# The committed icons are what their generator draws now, and each PNG is square at
# its size with a transparent surround (its corners) and an opaque middle.
#   check_icons.sh ICON-FOLDER
# Exit 0 passed, 1 failed, 77 skipped (no python3).
set -u
icons=$1
command -v python3 >/dev/null || { echo "python3 is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

python3 "$icons/make_icons.py" "$work" || fail "make_icons.py failed"
for file in "$work"/*; do
    name=$(basename "$file")
    cmp -s "$file" "$icons/$name" || fail "$name is not what make_icons.py draws now: run it and commit"
done

# The PNG header: size, 8 bits a sample, colour type 6 (RGBA).
for size in 16 32 48 64 128 256; do
    file=$icons/morva2-$size.png
    header=$(od -A n -t x1 -j 16 -N 10 "$file" | tr -d ' \n')
    wanted=$(printf '%08x%08x0806' "$size" "$size")
    [ "$header" = "$wanted" ] || fail "morva2-$size.png: header $header, expected ${wanted} (RGBA ${size}x$size)"
done
python3 - "$icons" <<'PY' || fail "the icons' transparency"
import os, struct, sys, zlib

def rgba(path):
    data = open(path, 'rb').read()
    width, height = struct.unpack('>II', data[16:24])
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        if kind == b'IDAT':
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    assert all(raw[y * stride] == 0 for y in range(height)), 'filtered rows'
    return width, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]

for size in (16, 32, 48, 64, 128, 256):
    width, rows = rgba(os.path.join(sys.argv[1], f'morva2-{size}.png'))
    alpha = lambda x, y: rows[y][x * 4 + 3]
    corners = [alpha(0, 0), alpha(size - 1, 0), alpha(0, size - 1), alpha(size - 1, size - 1)]
    if any(corners):
        sys.exit(f'morva2-{size}.png: a corner is not transparent: {corners}')
    if alpha(size // 2, size // 2) != 255:
        sys.exit(f'morva2-{size}.png: the middle is not opaque')
PY
echo "passed"
