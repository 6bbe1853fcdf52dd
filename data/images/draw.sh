#!/usr/bin/env bash
# Draws the pictures of the images/ folder (our own simplified artwork) with ImageMagick.
# Run by hand after a change; the build only copies the committed results beside the programs.
set -euo pipefail
cd "$(dirname "$0")"
font=Liberation-Sans-Bold
S=115  # label pictures are drawn on a 115 x 115 square, as the label row shows them

diamond="polygon 57,3 111,57 57,111 3,57"
inner="polygon 57,9 105,57 57,105 9,57"
top="polygon 57,3 111,57 3,57"         # upper half of the diamond
bottom="polygon 3,57 111,57 57,111"    # lower half

# label <file> <upper colour> <lower colour> <text in the lower corner> <text colour> [extra draw ...]
label() {
  local file=$1 up=$2 low=$3 text=$4 ink=$5; shift 5
  convert -size ${S}x${S} xc:white -fill "$up" -stroke none -draw "$top" -fill "$low" -draw "$bottom" \
    -fill none -stroke black -strokewidth 2 -draw "$diamond" -strokewidth 1 -stroke "$ink" -draw "$inner" \
    -stroke none "$@" -fill "$ink" -font $font -pointsize 15 -gravity south -annotate +0+12 "$text" "$file"
}
flame=(-fill black -draw "polygon 57,20 68,38 64,50 70,46 66,60 48,60 44,46 50,50 48,36")
bomb=(-fill black -draw "circle 57,42 57,30" -stroke black -strokewidth 2 -draw "line 64,32 74,22")
skull=(-fill black -draw "ellipse 57,38 11,10 0,360" -draw "rectangle 51,46 63,54"
       -fill white -draw "circle 53,37 53,33" -draw "circle 61,37 61,33")
cylinder=(-fill black -draw "roundrectangle 52,20 62,56 4,4" -draw "rectangle 55,16 59,21")
circleflame=(-fill none -stroke black -strokewidth 3 -draw "circle 57,50 57,42" -stroke none "${flame[@]}")
trefoil=(-fill black -draw "circle 57,40 57,36" -draw "path 'M 57,40 L 45,24 A 20,20 0 0,1 69,24 Z'"
         -draw "path 'M 57,40 L 43,48 A 20,20 0 0,1 47,60 Z'" -draw "path 'M 57,40 L 71,48 A 20,20 0 0,0 67,60 Z'")
corrosive=(-fill black -draw "polygon 40,24 50,24 50,40 40,40" -draw "polygon 64,24 74,24 74,40 64,40"
           -draw "rectangle 36,48 78,52")
biohazard=(-fill none -stroke black -strokewidth 3 -draw "circle 57,30 57,24" -draw "circle 49,42 49,36"
           -draw "circle 65,42 65,36")
stripes=()
for x in 20 32 44 56 68 80 92; do stripes+=(-draw "polygon $x,20 $((x + 5)),20 $((x + 5)),94 $x,94"); done
# Stripes stop at the edge of the diamond: white corners over them, then the outline again.
stripes+=(-fill white -draw "polygon 0,0 57,0 0,57" -draw "polygon 57,0 115,0 115,57" -draw "polygon 115,57 115,115 57,115"
          -draw "polygon 0,57 57,115 0,115" -fill none -stroke black -strokewidth 2 -draw "$diamond" -stroke none)

label z1.gif orange orange "1" black "${bomb[@]}"
label z14.gif orange orange "1" black -fill black -font $font -pointsize 30 -gravity center -annotate +0-10 "1.4"
label z15.gif orange orange "1" black -fill black -font $font -pointsize 30 -gravity center -annotate +0-10 "1.5"
label z16.gif orange orange "1" black -fill black -font $font -pointsize 30 -gravity center -annotate +0-10 "1.6"
label z21.gif red red "2" black "${flame[@]}"
label z22.gif '#00a651' '#00a651' "2" black "${cylinder[@]}"
label z23.gif white white "2" black "${skull[@]}"
label z3.gif red red "3" black "${flame[@]}"
label z41.gif white white "4" black -fill red "${stripes[@]}" "${flame[@]}"
label z42.gif white red "4" black "${flame[@]}"
label z43.gif '#0072bc' '#0072bc' "4" black "${flame[@]}"
label z51.gif yellow yellow "5.1" black "${circleflame[@]}"
label z52.gif yellow yellow "5.2" black "${circleflame[@]}"
label z52_new.gif red yellow "5.2" black "${flame[@]}"
label z61.gif white white "6.1" black "${skull[@]}"
label z62.gif white white "6" black "${biohazard[@]}"
label z7a.gif white white "7" black "${trefoil[@]}" -fill red -draw "rectangle 52,62 62,80"
label z7b.gif yellow white "7" black "${trefoil[@]}" -fill red -draw "rectangle 48,62 56,80 rectangle 58,62 66,80"
label z7c.gif yellow white "7" black "${trefoil[@]}" -fill red -draw "rectangle 44,62 52,80 rectangle 53,62 61,80 rectangle 62,62 70,80"
label z7e.gif white white "7" black -fill black -font $font -pointsize 15 -gravity center -annotate +0-12 "FISSILE"
label z7x.gif yellow white "7" black "${trefoil[@]}"
label z8.gif white black "8" white "${corrosive[@]}"
label z9.gif white white "9" black -fill black -draw "polygon 20,44 57,8 94,44 88,44 57,14 26,44" \
  -draw "rectangle 40,24 45,44 rectangle 50,18 55,44 rectangle 60,18 65,44 rectangle 70,24 75,44"
# Shunting labels of the rail regime: a square of its own, no diamond.
for n in 13 15; do
  convert -size ${S}x${S} xc:white -fill orange -stroke black -strokewidth 3 -draw "rectangle 8,8 106,106" \
    -stroke none -fill black -font $font -pointsize 44 -gravity center -annotate +0+0 "$n" "z$n+.gif"
done
# The mark for substances hazardous to the environment: a dead tree and a dead fish.
convert -size ${S}x${S} xc:white -fill white -stroke black -strokewidth 3 -draw "$diamond" -stroke black -strokewidth 3 \
  -draw "line 40,30 40,60 line 40,38 30,30 line 40,42 50,34" -fill black -stroke none \
  -draw "ellipse 66,70 16,7 0,360 polygon 80,70 92,62 92,78" -fill white -draw "circle 58,68 58,66" z77.gif

# Limited-quantity marks: road and sea (3.4.7), air (3.4.8).
lq() {  # <file> [draw ...]
  local file=$1; shift
  convert -size 100x100 xc:white -fill white -stroke black -strokewidth 3 -draw "polygon 50,4 96,50 50,96 4,50" \
    -stroke none -fill black -draw "polygon 50,4 80,34 20,34" -draw "polygon 20,66 80,66 50,96" "$@" "$file"
}
lq 3.4.7.gif
lq 3.4.8.gif -fill black -font $font -pointsize 30 -gravity center -annotate +0+0 "Y"

# Vehicles and wagons marked for limited quantities.
vehicle() {  # <file> <body draw> <mark x>
  convert -size 240x110 xc:white -fill '#d0d0d0' -stroke black -strokewidth 2 -draw "$2" \
    -fill black -draw "circle 50,92 50,80 circle 180,92 180,80" \
    -fill white -stroke black -draw "polygon $3,30 $(( $3 + 18 )),48 $3,66 $(( $3 - 18 )),48" \
    -fill black -stroke none -draw "polygon $3,30 $(( $3 + 18 )),48 $(( $3 - 18 )),48" \
    -quality 90 "$1"
}
vehicle kus_2011.jpg "rectangle 10,20 180,82 rectangle 180,40 230,82" 95
vehicle kuskont_2011.jpg "rectangle 10,30 180,82 rectangle 20,20 170,78 rectangle 180,40 230,82" 95
vehicle vag_kusovka_lq.jpg "rectangle 10,22 230,82" 120
vehicle vag_kuskont_lq.jpg "rectangle 10,40 230,82 rectangle 30,18 210,74" 120

# Equipment of 8.1.5: a simple icon and its name each.
icon() {  # <file> <caption> <draw ...>
  local file=$1 caption=$2; shift 2
  convert -size 90x90 xc:white -fill '#2a6ebb' -stroke black -strokewidth 2 "$@" -stroke none -fill black \
    -font $font -pointsize 10 -gravity south -annotate +0+2 "$caption" -quality 90 "$file"
}
icon p99105.gif "wheel chock" -draw "polygon 15,70 75,70 75,30"
icon v99104.gif "warning signs" -fill white -stroke red -strokewidth 5 -draw "polygon 45,12 78,70 12,70"
icon ocni_sprcha.jpg "eye rinse" -draw "roundrectangle 32,22 58,72 6,6 rectangle 40,12 50,22"
icon v99103.jpg "warning vest" -fill yellow -draw "polygon 25,15 40,15 45,25 50,15 65,15 72,70 18,70"
icon o99014.jpg "lamp" -draw "rectangle 35,30 55,70 polygon 30,15 60,15 55,30 35,30"
icon o99021.jpg "gloves" -draw "roundrectangle 28,30 62,72 10,10 rectangle 30,14 36,34 rectangle 40,10 46,34 rectangle 50,12 56,34"
icon o99030.jpg "eye protection" -fill white -draw "ellipse 30,40 14,10 0,360 ellipse 60,40 14,10 0,360 line 44,40 46,40"
icon o99018.jpg "escape mask" -draw "ellipse 45,38 24,26 0,360" -fill white -draw "ellipse 45,44 10,8 0,360"
icon p99015.jpg "shovel" -draw "rectangle 43,10 47,48 polygon 32,48 58,48 54,72 36,72"
icon p99017.jpg "drain seal" -fill '#404040' -draw "ellipse 45,45 30,14 0,360"
icon p99016.jpg "container" -draw "rectangle 22,28 68,72 rectangle 20,22 70,28"

# Symbols of the 67/548 classification: orange squares with the danger letter.
for s in c e f fi n o t ti x xn xi; do
  letter=$(echo "$s" | tr 'a-z' 'A-Z' | sed 's/I$/+/;s/^X+$/Xi/;s/^XN$/Xn/')
  [ "$s" = xi ] && letter=Xi
  convert -size 100x100 xc:'#f7931e' -stroke black -strokewidth 4 -fill none -draw "rectangle 2,2 97,97" \
    -stroke none -fill black -font $font -pointsize 46 -gravity center -annotate +0+0 "$letter" "${s}2009.gif"
done
# The same symbols as drawn before 2009 (zx.gif stands for Xn and Xi): the letter in a white box on the square.
for s in e o f t c x n; do
  letter=$(echo "$s" | tr 'a-z' 'A-Z')
  convert -size 100x100 xc:'#f7931e' -stroke black -strokewidth 2 -fill none -draw "rectangle 1,1 98,98" \
    -fill white -draw "rectangle 25,25 74,74" -stroke none -fill black -font $font -pointsize 40 -gravity center \
    -annotate +0+0 "$letter" "z$s.gif"
done
# Pictograms of the CLP regulation: a red-bordered diamond with the pictogram number.
for n in 01 02 03 04 05 06 07 08 09; do
  convert -size 100x100 xc:white -fill white -stroke red -strokewidth 7 -draw "polygon 50,5 95,50 50,95 5,50" \
    -stroke none -fill black -font $font -pointsize 16 -gravity center -annotate +0+0 "GHS$n" "GHS$n.gif"
done

# Safe-distance picture: the isolation circle and the protective zone downwind; one per language. The
# program writes the distances on it from x 295 on, so it is wide enough for their longest text.
for suffix in "" _en _de _sk _pl; do
  convert -size 560x260 xc:white -fill '#ffd0d0' -stroke red -strokewidth 2 -draw "circle 80,120 80,60" \
    -fill '#fff0b0' -stroke '#c08000' -draw "polygon 80,60 400,30 400,210 80,180" \
    -stroke black -strokewidth 3 -draw "line 150,120 380,120" -draw "polygon 380,112 398,120 380,128" \
    -stroke none -fill black -draw "circle 80,120 80,114" "bv3$suffix.gif"
done

# Button glyphs: tunnel entrance and the emergency response guide.
convert -size 24x24 xc:white -fill '#404040' -draw "rectangle 2,10 21,22" -fill white -draw "ellipse 12,22 7,9 180,360" tunnel.bmp
convert -size 24x24 xc:'#f7931e' -fill black -font $font -pointsize 9 -gravity center -annotate +0+0 "ERG" erg3.bmp

# Navigation glyphs of the top panel: back and forward in the visit history, previous and next entry.
arrow="polygon 3,12 12,3 12,8 21,8 21,16 12,16 12,21"
convert -size 24x24 xc:none -fill '#2e7d32' -stroke '#1b4d1e' -draw "$arrow" zpet.gif
convert -size 24x24 xc:none -fill '#2e7d32' -stroke '#1b4d1e' -draw "$arrow" -flop vpred.gif
convert -size 24x24 xc:none -fill '#1f4e99' -stroke '#0d2a5c' -draw "polygon 4,17 12,6 20,17" -draw "rectangle 4,19 20,20" predchozi.gif
convert -size 24x24 xc:none -fill '#1f4e99' -stroke '#0d2a5c' -draw "polygon 4,7 12,18 20,7" -draw "rectangle 4,3 20,4" dalsi.gif
# The UN packaging symbol beside a packaging code's marking example: "u" over "n" in a circle.
convert -size 64x64 xc:white -fill none -stroke black -strokewidth 3 -draw "circle 32,32 32,3" -stroke none \
  -fill black -font $font -pointsize 26 -gravity center -annotate +0-10 "u" -annotate +0+12 "n" un.gif

# The driver's training certificate as the check list's item 17 shows it: the older card and the
# 2011 one, front and back side by side.
for pair in "cl17image1.png:#f4f4f4" "cl17image1_2011.png:#ffffff"; do
  file=${pair%%:*}; back=${pair#*:}
  convert -size 520x170 xc:white -fill "$back" -stroke black -strokewidth 2 \
    -draw "roundrectangle 5,5 255,165 10,10" -draw "roundrectangle 265,5 515,165 10,10" \
    -stroke none -fill '#1f4e99' -draw "rectangle 15,15 75,85" -fill black -font $font -pointsize 18 \
    -annotate +90+40 "ADR" -pointsize 11 -annotate +90+65 "1. ......" -annotate +90+85 "2. ......" \
    -annotate +90+105 "3. ......" -annotate +280+40 "9. ......" -annotate +280+60 "10. ......" "$file"
done
