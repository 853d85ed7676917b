#!/usr/bin/env bash
# Renders the emblem, the Windows icon, the desktop icons and the logo from their
# vector sources in web/art.
# The rendered files are committed, so the build itself needs no image tools;
# run this only after changing a drawing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --images  # rsvg-convert, cwebp, pngquant, pngcrush

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The emblem: a square PNG with an alpha channel, used as icon, in sheet footers and in DOCX
# files. The studio page carries it four times, so it is kept small: its colours are reduced to
# 128 (dithered; no difference shows at the sizes it is drawn) and it is written back as RGBA.
rsvg-convert --width 192 --height 192 --format png web/art/emblem.svg -o "$tmp/emblem.png"
pngquant --speed 1 --strip 128 "$tmp/emblem.png" -o "$tmp/emblem-128.png"
pngcrush -q -brute -c 6 "$tmp/emblem-128.png" web/emblem.png 2>/dev/null

# The desktop icons: the emblem at the hicolor theme's sizes, installed by the Linux
# package. They are committed like the rest, since drawing the letters needs the
# culmus fonts and the package build should need no image tools.
for size in 16 24 32 48 64 128 256; do
  dir=packaging/icons/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" --format png web/art/emblem.svg -o "$dir/velorin.png"
done

# The executable's icon: six of those sizes, each kept as a PNG inside the ICO.
icons=()
for size in 256 64 48 32 24 16; do
  icons+=("packaging/icons/hicolor/${size}x${size}/apps/velorin.png")
done
python3 scripts/pack-ico.py web/art/velorin.ico "${icons[@]}"

# The logo: a lossless WebP with alpha after near-lossless preprocessing. Lossy coding blurred
# the thin gold lines on navy (it halves the colour resolution) and came out larger; this is
# closer to the drawing at every size it is shown, at about 24 KB.
rsvg-convert --width 800 --height 762 --format png web/art/logo.svg -o "$tmp/logo.png"
cwebp -quiet -near_lossless 0 -z 9 "$tmp/logo.png" -o web/logo.webp

file web/emblem.png web/art/velorin.ico web/logo.webp packaging/icons/hicolor/*/apps/velorin.png
