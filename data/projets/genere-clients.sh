#!/bin/bash
# Writes the self-training project "Clients": a customer-management application of many elements (windows, reports,
# queries and code sets), large enough that its compile takes a few seconds and shows the progress window.
# Each element is an element container (file type 720900) of one revision with two sections: the element's name
# (zero-terminated) and its description.
# Usage: genere-clients.sh <project folder>
set -eu
export LC_ALL=C
out=$1
mkdir -p "$out"

# Little-endian values as printf escapes.
u32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }

# Everything in front of the sections' sizes is the same for every element: the file header (magic, header size 20,
# file type, 0, 8, product code 0x51, value 0, language 0x040C), the revision counter 1, then the record: link 0,
# header length 2 x 5 + 53, version 0x00040000, section count at 57, reserved 0, lowest reader 0x0002FFF0, the five
# values 8, 0, 0, 4, 8, the build stamp, two sections.
PREFIX="QVL\\x00$(u32 20)$(u32 720900)\\x00\\x00\\x08\\x51\\x00\\x00\\x0c\\x04$(u32 1)"
PREFIX+="$(u32 0)$(u32 0)$(u32 63)$(u32 0x00040000)$(u32 57)$(u32 0)$(u32 0)$(u32 0)$(u32 0x0002FFF0)"
PREFIX+="\\x08\\x00\\x00\\x00\\x00\\x00\\x04\\x00\\x08\\x00""01-41207q#\\x00$(u32 2)"

element() {
    local file=$1 name=$2 description=$3
    # Names and descriptions are plain ASCII, so their lengths in bytes are their lengths in characters.
    printf "${PREFIX}\\x00$(u32 $((${#name} + 1)))\\x00$(u32 ${#description})%s\\x00%s" "$name" "$description" \
        >"$out/$file"
}

# The kinds of element: prefix, extension, what the description calls it; and the subjects they are about.
KINDS=("FEN:ZRW:Fenêtre" "ETAT:ZRE:Etat" "REQ:ZRQ:Requête" "COL:ZRC:Collection de procédures")
SUBJECTS=(CLIENT COMMANDE FACTURE PRODUIT FOURNISSEUR STOCK LIVRAISON REGLEMENT AVOIR DEVIS CONTACT AGENCE
          REPRESENTANT TARIF REMISE RELANCE CATEGORIE FAMILLE DEPOT INVENTAIRE)
COUNT=1000  # Elements of each kind.

project="ZRP 1\r\nNom=Clients\r\n"
for kind in "${KINDS[@]}"; do
    IFS=: read -r prefix extension label <<<"$kind"
    # The descriptions are Windows-1252, the code page of the element's readers.
    label=$(printf '%s' "$label" | iconv -f UTF-8 -t WINDOWS-1252)
    for ((i = 1; i <= COUNT; i++)); do
        subject=${SUBJECTS[$((i % ${#SUBJECTS[@]}))]}
        name=$(printf '%s_%s_%04d' "$prefix" "$subject" "$i")
        element "$name.$extension" "$name" "$label $((i)) : $subject"
        project+="Element=$name.$extension\r\n"
    done
done
printf "$project" >"$out/Clients.zrp"
