#!/usr/bin/env bash
# Draws the tool bar's button faces (normal, hover, pressed) with ImageMagick.
# Run from this folder: ./.make-toolbar-images.sh
set -euo pipefail
FONT=$(fc-list :lang=zh:style=Bold file | head -n1 | cut -d: -f1)
[ -n "$FONT" ] || FONT=$(fc-list :lang=zh file | head -n1 | cut -d: -f1)

face() { # file width height top bottom border textcolour caption
    local file=$1 w=$2 h=$3 top=$4 bot=$5 border=$6 ink=$7 caption=$8
    convert -size "${w}x${h}" gradient:"$top-$bot" \
        \( -size "${w}x${h}" xc:none -fill white -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 4,4" \) \
        -compose DstIn -composite -compose Over \
        -fill none -stroke "$border" -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 4,4" \
        -stroke none -fill "$ink" -font "$FONT" -pointsize 12 -gravity center -annotate +0+0 "$caption" \
        "PNG32:$file"
}

faces3() { # base width height caption
    face "${1}_1.png" "$2" "$3" '#4a5566' '#262d38' '#7a8799' '#e8edf4' "$4"
    face "${1}_2.png" "$2" "$3" '#5d6d84' '#2f3a4a' '#a9bdd6' '#ffffff' "$4"
    face "${1}_3.png" "$2" "$3" '#d48a1e' '#8a4f08' '#ffc46b' '#ffffff' "$4"
}

faces3 tb_devicesetup 79 30 '设备设置'
faces3 tb_programs 79 30 '程式管理'
faces3 tb_systemsetup 79 30 '系统设置'
faces3 tb_about 79 30 '关于'
faces3 tb_help 79 30 '帮助'
# The lock button keeps its caption; its face is plain.
faces3 tb_lock 98 23 ''
