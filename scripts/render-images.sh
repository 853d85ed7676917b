#!/usr/bin/env bash
# Renders the emblem, the Windows icon and the logo from their vector sources in web/art.
# The rendered files are committed, so the build itself needs no image tools;
# run this only after changing a drawing.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
command -v cwebp >/dev/null || need+=(webp)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${need[@]}"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The emblem: a square PNG with alpha, used as icon, in sheet footers and in DOCX files.
rsvg-convert --width 192 --height 192 --format png web/art/emblem.svg -o web/emblem.png

# The executable's icon: the emblem at six sizes, each kept as a PNG inside the ICO.
icons=()
for size in 256 64 48 32 24 16; do
  rsvg-convert --width "$size" --height "$size" --format png web/art/emblem.svg -o "$tmp/icon-$size.png"
  icons+=("$tmp/icon-$size.png")
done
python3 scripts/pack-ico.py web/art/velorin.ico "${icons[@]}"

# The logo: a WebP with alpha in the extended (VP8X) layout: high-quality colour with a
# lossless alpha plane; sharp_yuv keeps the thin gold lines on navy from smearing.
rsvg-convert --width 800 --height 762 --format png web/art/logo.svg -o "$tmp/logo.png"
cwebp -quiet -q 95 -m 6 -sharp_yuv -alpha_q 100 -alpha_filter best "$tmp/logo.png" -o web/logo.webp

file web/emblem.png web/art/velorin.ico web/logo.webp
