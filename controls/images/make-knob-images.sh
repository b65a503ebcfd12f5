#!/bin/sh
# Draws the volume knob's face and pointer (ImageMagick). The pointer image points
# toward the knob's minimum (lower left); the knob turns it clockwise with the value.
set -e
out=${1:-$(dirname "$0")/../../resources/buttons/images/but}
mkdir -p "$out"
convert -size 72x72 xc:none \
    -fill 'radial-gradient:#8a8a8a-#2b2b2b' -draw 'circle 36,36 36,4' \
    -fill none -stroke '#161616' -strokewidth 2 -draw 'circle 36,36 36,5' \
    -stroke '#b0b0b0' -strokewidth 1 -draw 'arc 8,8 64,64 200,290' \
    "PNG32:$out/rot_backup.png"
convert -size 72x72 xc:none \
    -stroke '#f2f2f2' -strokewidth 4 -draw 'line 27,45 16,56' \
    -stroke none -fill '#ff8c1a' -draw 'circle 14,58 14,55' \
    "PNG32:$out/rot_slider.png"
