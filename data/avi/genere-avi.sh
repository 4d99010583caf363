#!/bin/bash
# Writes the small animation of the progress window: an uncompressed AVI (8 bits per pixel, 28 by 24, 8 frames at
# 10 frames a second) where a blue dot runs round a ring of grey dots. The animation control plays uncompressed
# clips; the first pixel's colour is the one it leaves transparent.
# Usage: genere-avi.sh <output file>
set -eu
out=$1
W=28
H=24
N=8
FRAME=$((W * H))

# Little-endian 32- and 16-bit values, and four-character codes.
u32() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $((($1 >> 8) & 255)))\\$(printf %03o $((($1 >> 16) & 255)))\\$(printf %03o $((($1 >> 24) & 255)))"; }
u16() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $((($1 >> 8) & 255)))"; }
cc() { printf '%s' "$1"; }

# The ring: 8 dot centres round (14, 12), radius 8.
DX=(8 6 0 -6 -8 -6 0 6)
DY=(0 6 8 6 0 -6 -8 -6)

# Colour index of pixel (x, y) in frame f: 0 background, 1 grey dot, 2 light blue (the dot before), 3 blue.
pixel() {
    local f=$1 x=$2 y=$3 k
    for k in 0 1 2 3 4 5 6 7; do
        local cx=$((14 + DX[k])) cy=$((12 + DY[k]))
        if [ $((x - cx)) -ge -1 ] && [ $((x - cx)) -le 1 ] && [ $((y - cy)) -ge -1 ] && [ $((y - cy)) -le 1 ]; then
            if [ $k -eq $f ]; then echo 3; elif [ $k -eq $(((f + 7) % 8)) ]; then echo 2; else echo 1; fi
            return
        fi
    done
    echo 0
}

frames=$(mktemp)
trap 'rm -f "$frames"' EXIT
for f in $(seq 0 $((N - 1))); do
    {
        cc 00db
        u32 $FRAME
        for y in $(seq 0 $((H - 1))); do
            row=""
            for x in $(seq 0 $((W - 1))); do
                row="$row\\00$(pixel $f $x $y)"
            done
            printf "$row"
        done
    } >>"$frames"
done

STRF=$((40 + 4 * 4))
STRL=$((4 + 8 + 56 + 8 + STRF))
HDRL=$((4 + 8 + 56 + 8 + STRL))
MOVI=$((4 + N * (8 + FRAME)))
IDX=$((N * 16))
RIFF=$((4 + 8 + HDRL + 8 + MOVI + 8 + IDX))
{
    cc RIFF; u32 $RIFF; cc 'AVI '
    cc LIST; u32 $HDRL; cc hdrl
    cc avih; u32 56
    u32 100000; u32 $((FRAME * 10)); u32 0; u32 16; u32 $N; u32 0; u32 1; u32 $FRAME; u32 $W; u32 $H
    u32 0; u32 0; u32 0; u32 0
    cc LIST; u32 $STRL; cc strl
    cc strh; u32 56
    cc vids; cc 'DIB '; u32 0; u16 0; u16 0; u32 0; u32 1; u32 10; u32 0; u32 $N; u32 $FRAME; u32 4294967295; u32 0
    u16 0; u16 0; u16 $W; u16 $H
    cc strf; u32 $STRF
    u32 40; u32 $W; u32 $H; u16 1; u16 8; u32 0; u32 $FRAME; u32 0; u32 0; u32 4; u32 0
    # Palette (blue, green, red, 0): the dialog face, grey, light blue, blue.
    u32 $((0xC8D0D4)); u32 $((0x909090)); u32 $((0xF0C090)); u32 $((0xA02000))
    cc LIST; u32 $MOVI; cc movi
    cat "$frames"
    cc idx1; u32 $IDX
    for f in $(seq 0 $((N - 1))); do
        cc 00db; u32 16; u32 $((4 + f * (8 + FRAME))); u32 $FRAME
    done
} >"$out"
