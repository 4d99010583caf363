#!/bin/sh
# The clip-art pictures of the catalogue, drawn at build time into $1: one folder per collection, one per
# sub-collection below it; the words of each name are what a search finds it by. Also the bullets and graphic
# buttons of the picture libraries (BIBLIPUCE.ZRL, BIBLIBOUTON.ZRL, BIBLIICONE.ZRL) in $2.
set -eu
out=$1
data=$2
rm -rf "$out"
mkdir -p "$out"

# name, folder, colour, drawing (ImageMagick primitives on a 64 x 64 picture)
while IFS='|' read -r folder name colour drawing; do
    [ -n "$folder" ] || continue
    mkdir -p "$out/$folder"
    convert -size 64x64 xc:white -fill "$colour" -stroke black -strokewidth 2 -draw "$drawing" \
        "PNG24:$out/$folder/$name.png"
done <<'LIST'
Animaux/Domestiques|chat|orange|circle 32,34 32,12 polygon 14,20 20,4 26,16 polygon 38,16 44,4 50,20
Animaux/Domestiques|chien|sienna|ellipse 32,36 22,18 0,360 ellipse 12,22 6,12 0,360 ellipse 52,22 6,12 0,360
Animaux/Domestiques|lapin|lightgray|circle 32,40 32,22 ellipse 24,14 5,14 0,360 ellipse 40,14 5,14 0,360
Animaux/Sauvages|lion|goldenrod|circle 32,32 32,4 circle 32,32 32,18
Animaux/Sauvages|ours|saddlebrown|circle 32,36 32,14 circle 14,14 14,6 circle 50,14 50,6
Animaux/Sauvages|renard|orangered|polygon 6,10 32,58 58,10 polygon 6,10 18,2 22,16 polygon 58,10 46,2 42,16
Animaux/Marins|poisson|dodgerblue|ellipse 28,32 20,12 0,360 polygon 46,32 60,20 60,44
Animaux/Marins|baleine|steelblue|ellipse 30,38 26,16 0,360 polygon 54,34 62,22 62,46
Animaux/Marins|crabe|red|ellipse 32,38 18,12 0,360 circle 12,18 12,10 circle 52,18 52,10
Meteo|soleil|gold|circle 32,32 32,14 line 32,2 32,10 line 32,54 32,62 line 2,32 10,32 line 54,32 62,32
Meteo|nuage|lightsteelblue|circle 22,36 22,24 circle 38,30 38,16 circle 48,40 48,30 rectangle 14,36 52,48
Meteo|pluie|skyblue|circle 26,22 26,12 circle 40,22 40,12 line 18,40 14,56 line 32,40 28,56 line 46,40 42,56
Meteo|neige|white|line 32,4 32,60 line 8,18 56,46 line 8,46 56,18 circle 32,32 32,26
Meteo|orage|slategray|circle 26,20 26,10 circle 40,20 40,10 polygon 34,28 22,46 32,46 26,62 44,40 34,40
Meteo|arc_en_ciel|violet|arc 4,16 60,76 180,360 arc 14,26 50,66 180,360
Bureau|dossier|khaki|rectangle 6,18 58,54 rectangle 6,12 26,18
Bureau|document|white|polygon 14,4 42,4 52,14 52,60 14,60 line 20,24 44,24 line 20,34 44,34 line 20,44 44,44
Bureau|crayon|yellow|polygon 10,54 46,8 56,16 18,60 polygon 10,54 18,60 6,62
Bureau|ciseaux|silver|circle 18,46 18,38 circle 46,46 46,38 line 22,40 48,6 line 42,40 16,6
Bureau|agenda|firebrick|rectangle 10,8 54,58 rectangle 14,14 50,22 line 14,32 50,32 line 14,42 50,42
Bureau|imprimante|gainsboro|rectangle 6,24 58,50 rectangle 16,6 48,24 rectangle 16,44 48,60
Bureau|disquette|royalblue|rectangle 6,6 58,58 rectangle 18,6 46,24 rectangle 14,36 50,58
Formes/Simples|carre_rouge|red|rectangle 10,10 54,54
Formes/Simples|carre_bleu|blue|rectangle 10,10 54,54
Formes/Simples|cercle_vert|green|circle 32,32 32,8
Formes/Simples|triangle_jaune|yellow|polygon 32,6 58,56 6,56
Formes/Simples|etoile_violette|purple|polygon 32,4 39,24 60,24 43,37 50,58 32,45 14,58 21,37 4,24 25,24
Formes/Fleches|fleche_droite|limegreen|polygon 6,24 36,24 36,10 58,32 36,54 36,40 6,40
Formes/Fleches|fleche_gauche|limegreen|polygon 58,24 28,24 28,10 6,32 28,54 28,40 58,40
Formes/Fleches|fleche_haut|limegreen|polygon 24,58 24,28 10,28 32,6 54,28 40,28 40,58
Formes/Fleches|fleche_bas|limegreen|polygon 24,6 24,36 10,36 32,58 54,36 40,36 40,6
Transports|voiture|crimson|rectangle 6,30 58,46 polygon 16,30 22,18 42,18 48,30 circle 18,48 18,42 circle 46,48 46,42
Transports|bus|gold|rectangle 4,14 60,48 rectangle 8,18 20,28 rectangle 24,18 36,28 rectangle 40,18 52,28 circle 16,50 16,44
Transports|velo|teal|circle 16,42 16,30 circle 48,42 48,30 line 16,42 32,24 line 32,24 48,42 line 32,24 28,14
Transports|avion|lightgray|polygon 4,32 60,28 60,36 polygon 30,32 20,6 28,6 40,32 polygon 30,32 20,58 28,58 40,32
Transports|bateau|navy|polygon 6,40 58,40 48,54 16,54 line 32,40 32,6 polygon 32,8 52,34 32,34
Transports|train|darkgreen|rectangle 6,20 58,50 rectangle 10,24 24,34 rectangle 28,24 42,34 circle 18,52 18,46 circle 46,52 46,46
LIST

# The themes: a label, then the pictures (file names without extension) it gathers; the shapes have none.
cat > "$out/themes.txt" <<'THEMES'
Nature|chat chien lapin lion ours renard poisson baleine crabe soleil nuage pluie neige orage arc_en_ciel
Travail|dossier document crayon ciseaux agenda imprimante disquette
Voyages|voiture bus velo avion bateau train
THEMES

# The bullets (20 x 20) and the graphic buttons (five states side by side, 5 x 48 by 24) of the picture libraries.
mkdir -p "$data/Puces/Rondes" "$data/Puces/Carrees" "$data/Boutons/Valider/BTN5ETAT" "$data/Boutons/Fermer/BTN5ETAT"
for colour in red blue green orange; do
    convert -size 20x20 xc:white -fill "$colour" -draw "circle 10,10 10,3" "PNG24:$data/Puces/Rondes/$colour.png"
    convert -size 20x20 xc:white -fill "$colour" -draw "rectangle 4,4 15,15" "PNG24:$data/Puces/Carrees/$colour.png"
done
for button in Valider:forestgreen Fermer:firebrick; do
    name=${button%%:*}
    colour=${button#*:}
    convert -size 48x24 xc:"$colour" xc:lightgray xc:"$colour" xc:gray xc:white +append \
        "PNG24:$data/Boutons/$name/BTN5ETAT/$name.png"
done
printf 'ZRLFILE 1\r\n' > "$data/BIBLIPUCE.ZRL"
for file in Rondes/blue Rondes/green Rondes/orange Rondes/red Carrees/blue Carrees/green Carrees/orange Carrees/red; do
    printf 'Puces\\%s.png\r\n' "$(echo "$file" | tr / '\\')" >> "$data/BIBLIPUCE.ZRL"
done
printf 'ZRLFILE 1\r\nBoutons\\Valider\\BTN5ETAT\\Valider.png\r\nBoutons\\Fermer\\BTN5ETAT\\Fermer.png\r\n' \
    > "$data/BIBLIBOUTON.ZRL"
printf 'ZRLFILE 1\r\n' > "$data/BIBLIICONE.ZRL"
