#!/usr/bin/env bash
# Draws the pictures of the page container, channel bar, tool bar, about box and message
# dialogs with ImageMagick. Every picture of these folders is made here; run the script again
# after changing it and commit the PNG files:
#     resources/.imagegen/make-images.sh
# (This folder starts with a dot: it stays out of the resource bundle, which holds the files
# listed in resources/w9resources.qrc; a new picture is listed there too.)
set -euo pipefail
cd "$(dirname "$0")/.."

FONT=Noto-Sans-CJK-SC
FONTB=Noto-Sans-CJK-SC-Bold
N4=n4/N4
mkdir -p "$N4" forms/images images device buttons/images/but

# Strip dates and other metadata so the files only change when the drawing changes.
png() { convert "$@" -strip -define png:exclude-chunks=date,time "${@: -1}"; }
out() { convert - -strip -define png:exclude-chunks=date,time "$1"; }

# A face of a picture button: rounded panel with a gradient and a caption.
#   face <file> <w> <h> <top colour> <bottom colour> <border colour> <text colour> <caption> <point size>
face() {
    local file=$1 w=$2 h=$3 top=$4 bot=$5 border=$6 ink=$7 text=$8 size=$9
    convert -size "${w}x${h}" xc:none \
        \( -size "${w}x${h}" gradient:"$top-$bot" \) \
        \( -size "${w}x${h}" xc:none -fill white -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 5,5" \) \
        -delete 0 -compose DstIn -composite \
        -fill none -stroke "$border" -strokewidth 1 -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 5,5" \
        -stroke none -fill "$ink" -font "$FONTB" -pointsize "$size" -gravity center -annotate +0+0 "$text" \
        png:- | out "$file"
}

# Three states of a button: normal, hover, pressed/checked.
faces3() {
    local base=$1 w=$2 h=$3 text=$4 size=$5
    face "${base}_1.png" "$w" "$h" '#4a5566' '#262d38' '#7a8799' '#e8edf4' "$text" "$size"
    face "${base}_2.png" "$w" "$h" '#5d6d84' '#2f3a4a' '#a9bdd6' '#ffffff' "$text" "$size"
    face "${base}_3.png" "$w" "$h" '#d48a1e' '#8a4f08' '#ffc46b' '#ffffff' "$text" "$size"
}

# Channel bar page buttons (54 x 69).
faces3 "$N4/ch_music" 54 69 '音乐' 14
faces3 "$N4/mike" 54 69 '话筒' 14
faces3 "$N4/ch_eff" 54 69 '效果' 14
faces3 "$N4/ch_main" 54 69 '主输出' 12
faces3 "$N4/ch_center" 54 69 '中置' 14
faces3 "$N4/ch_sub" 54 69 '低音' 14
faces3 "$N4/Button_SURR" 54 69 '环绕' 14
faces3 "$N4/delay_compress" 54 69 $'延时\n压限' 12
faces3 "$N4/Button_record" 54 69 '录音' 14

# Connect button (76 x 29): it shows the action it offers.
for i in 1 2 3; do
    case $i in
    1) top='#2f6b35' bot='#173a1b' border='#5fae68' ;;
    2) top='#3c8744' bot='#1d4a22' border='#8fd897' ;;
    3) top='#d48a1e' bot='#8a4f08' border='#ffc46b' ;;
    esac
    face "$N4/btn_online_$i.png" 76 29 "$top" "$bot" "$border" '#ffffff' '联机' 13
    case $i in
    1) top='#7a2b2b' bot='#431414' border='#c06a6a' ;;
    2) top='#983838' bot='#561a1a' border='#e09a9a' ;;
    3) top='#d48a1e' bot='#8a4f08' border='#ffc46b' ;;
    esac
    face "$N4/btn_offline_$i.png" 76 29 "$top" "$bot" "$border" '#ffffff' '脱机' 13
done

# Offline button pictures (45 x 42): a plug, apart (offline) or joined (online).
plug() {
    local file=$1 colour=$2 gap=$3
    convert -size 45x42 xc:none -stroke "$colour" -strokewidth 3 -fill none \
        -draw "line 2,21 $((14 - gap)),21" -draw "line $((31 + gap)),21 43,21" \
        -stroke none -fill "$colour" \
        -draw "roundrectangle $((8 - gap)),13 $((20 - gap)),29 3,3" \
        -draw "rectangle $((20 - gap)),16 $((24 - gap)),18" -draw "rectangle $((20 - gap)),24 $((24 - gap)),26" \
        -draw "roundrectangle $((25 + gap)),13 $((37 + gap)),29 3,3" \
        png:- | out "$file"
}
plug "$N4/konline1.png" '#9aa3ad' 4
plug "$N4/konline2.png" '#5fd46c' 0

# Connection lamp (111 x 36): a lamp and the state word.
lamp() {
    local file=$1 inner=$2 outer=$3 text=$4
    convert -size 111x36 xc:none \
        -fill "$outer" -draw "circle 18,18 18,5" -fill "$inner" -draw "circle 16,16 16,9" \
        -fill '#d8dee6' -font "$FONT" -pointsize 13 -gravity west -annotate +38+0 "$text" \
        png:- | out "$file"
}
lamp "$N4/led01.png" '#8c8c8c' '#3a3a3a' '离线'
lamp "$N4/led02.png" '#9dff9d' '#1f8f2a' '在线'

# Lock cover tile: translucent grey with diagonal hatching.
convert -size 16x16 xc:'rgba(60,60,60,0.55)' -stroke 'rgba(20,20,20,0.6)' -strokewidth 2 \
    -draw 'line 0,16 16,0' -draw 'line -8,8 8,-8' -draw 'line 8,24 24,8' png:- | out "$N4/tt.png"

# About box background (350 x 209).
convert -size 350x209 gradient:'#1d2a3a-#05080d' \
    -fill 'rgba(212,138,30,0.85)' -draw 'rectangle 0,92 350,95' \
    -fill 'rgba(255,255,255,0.06)' -draw 'circle 300,40 300,160' \
    png:- | out "$N4/about_bg.png"

# Message dialog icons (100 x 100, transparent outside the shape).
convert -size 100x100 xc:none -fill '#2f6fd6' -draw 'roundrectangle 8,8 91,91 16,16' \
    -fill white -draw 'circle 50,28 50,21' -draw 'roundrectangle 43,40 57,78 4,4' \
    png:- | out forms/images/msgInfo.png
convert -size 100x100 xc:none -fill '#2e9e45' -draw 'circle 50,50 50,8' \
    -fill none -stroke white -strokewidth 10 -draw 'polyline 28,52 44,68 73,34' \
    png:- | out forms/images/msgOK.png
convert -size 100x100 xc:none -fill '#f2c21b' -stroke '#b08a00' -strokewidth 3 \
    -draw 'polygon 50,8 94,88 6,88' -stroke none -fill black \
    -draw 'roundrectangle 45,32 55,66 3,3' -draw 'circle 50,76 50,70' \
    png:- | out forms/images/msgAlert.png
convert -size 100x100 xc:none -fill '#d3312b' -draw 'circle 50,50 50,8' \
    -stroke white -strokewidth 10 -draw 'line 33,33 67,67' -draw 'line 67,33 33,67' \
    png:- | out forms/images/msgError.png

# Tab image of the style sheet (a tab face, stretched with border-image).
face images/tab.png 80 24 '#4a5566' '#2f3845' '#7a8799' '#e8edf4' '' 10
face images/tab_selected.png 80 24 '#d48a1e' '#9a5a0c' '#ffc46b' '#ffffff' '' 10

# Front view of the processor (the device picture of the bundle).
convert -size 240x48 gradient:'#3a3f46-#15181c' -fill '#0d0f12' -draw 'rectangle 8,10 120,38' \
    -fill '#59e36a' -font "$FONTB" -pointsize 14 -annotate +16+30 'W9 DSP' \
    -fill '#9aa3ad' -draw 'circle 160,24 160,12' -draw 'circle 204,24 204,12' \
    png:- | out device/w9_front.png

# Decorative panel picture of the page container (never shown, kept for its style sheet).
convert -size 95x95 gradient:'#2a313b-#14181e' png:- | out buttons/images/but/backbmp1_95.png

# Slider grooves and handles of the parameter pages.
convert -size 200x12 xc:none -fill '#0b0e12' -stroke '#55606e' -draw 'roundrectangle 0,3 199,8 3,3' png:- | out "$N4/hor_groove12.png"
convert -size 600x12 xc:none -fill '#0b0e12' -stroke '#55606e' -draw 'roundrectangle 0,3 599,8 3,3' png:- | out "$N4/hor_groove_long.png"
convert -size 12x20 gradient:'#f1f4f8-#8a96a6' -fill none -stroke '#39424e' -draw 'rectangle 0,0 11,19' \
    -draw 'line 6,4 6,15' png:- | out "$N4/hor_handle.png"
convert -size 24x12 gradient:'#f1f4f8-#8a96a6' -fill none -stroke '#39424e' -draw 'rectangle 0,0 23,11' \
    -draw 'line 4,6 19,6' png:- | out "$N4/gain_handle.png"
convert -size 24x12 gradient:'#ffd089-#c07a10' -fill none -stroke '#5a3a08' -draw 'rectangle 0,0 23,11' \
    -draw 'line 4,6 19,6' png:- | out "$N4/gain_handle03.png"

# Highlights of the channel bar's group boxes (pair side, single page).
convert -size 54x34 xc:'rgba(212,138,30,0.35)' -fill none -stroke '#ffc46b' -draw 'rectangle 0,0 53,33' png:- | out "$N4/groupBox.png"
convert -size 54x69 xc:'rgba(212,138,30,0.35)' -fill none -stroke '#ffc46b' -draw 'rectangle 0,0 53,68' png:- | out "$N4/groupBox2.png"

# Separator line of the delay and compressor page (938 x 7).
convert -size 938x7 xc:none -fill '#d48a1e' -draw 'rectangle 0,3 937,3' -fill '#6b4510' -draw 'rectangle 0,4 937,4' \
    png:- | out "$N4/xian.png"

# Sing/dance mode button states and the equaliser reset key.
face "$N4/sub_pop.png" 40 24 '#4a5566' '#262d38' '#7a8799' '#e8edf4' '' 10
face "$N4/sub_down.png" 40 24 '#d48a1e' '#8a4f08' '#ffc46b' '#ffffff' '' 10
face "$N4/bypasskey01b.png" 70 28 '#4a5566' '#262d38' '#7a8799' '#e8edf4' '均衡复位' 10
# Whole-equaliser bypass key of the channel editor: in use, bypassed.
face "$N4/eq_bypass_1.png" 70 28 '#4a5566' '#262d38' '#7a8799' '#e8edf4' '均衡直通' 10
face "$N4/eq_bypass_2.png" 70 28 '#c0392b' '#7a1d14' '#f08a7e' '#ffffff' '均衡直通' 10

# Lock pictures: the cover of the lock tab and the lock / unlock keys.
convert -size 16x16 xc:'rgba(20,24,30,0.75)' png:- | out "$N4/tt0.png"
mkdir -p forms/N4
lock() {
    local file=$1 colour=$2 open=$3
    convert -size 48x48 xc:none -fill none -stroke "$colour" -strokewidth 5 \
        -draw "arc 12,$((4 - open)) 36,$((28 - open)) 180,360" \
        -draw "line 12,$((16 - open)) 12,22" -draw "line 36,16 36,22" \
        -stroke none -fill "$colour" -draw 'roundrectangle 6,22 42,44 4,4' \
        -fill '#1b2129' -draw 'circle 24,31 24,28' -draw 'rectangle 23,31 25,38' \
        png:- | out "$file"
}
lock forms/N4/LOCK.png '#e0b040' 0
lock forms/N4/ULOCK.png '#8fd897' 6

# Music pitch keys: flats b12..b1, natural, sharps #1..#12 (three states each) and their panel.
mkdir -p buttons/images/pitch
key() {
    local base=$1 caption=$2
    face "buttons/images/pitch/${base}-a.png" 26 30 '#4a5566' '#262d38' '#7a8799' '#e8edf4' "$caption" 10
    face "buttons/images/pitch/${base}-2.png" 26 30 '#5d6d84' '#2f3a4a' '#a9bdd6' '#ffffff' "$caption" 10
    face "buttons/images/pitch/${base}.png" 26 30 '#d48a1e' '#8a4f08' '#ffc46b' '#ffffff' "$caption" 10
}
for n in 1 2 3 4 5 6 7 8 9 10 11 12; do
    key "b$n" "b$n"
    key "j$n" "#$n"
done
face buttons/images/pitch/j-1.png 26 30 '#4a5566' '#262d38' '#7a8799' '#e8edf4' '0' 10
face buttons/images/pitch/j-2.png 26 30 '#5d6d84' '#2f3a4a' '#a9bdd6' '#ffffff' '0' 10
face buttons/images/pitch/j.png 26 30 '#d48a1e' '#8a4f08' '#ffc46b' '#ffffff' '0' 10
convert -size 400x40 gradient:'#232a33-#12161b' png:- | out buttons/images/pitch/musicpitch.png

echo "images written"
