#!/bin/sh
# Copies the free fonts that stand in for the font names the screens use into
# resources/fonts, with their licences, and writes resources/fonts/fonts.json
# (font name -> bundled file). Needs the Debian packages fonts-bebas-neue,
# fonts-dseg, fonts-roboto-unhinted and fonts-lato.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dest="$here/../../resources/fonts"
mkdir -p "$dest"

cp /usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf "$dest/"
cp /usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf "$dest/"
cp /usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf "$dest/"
cp /usr/share/fonts/truetype/lato/Lato-Light.ttf "$dest/"

# Each package's copyright file names the authors and carries the licence text.
cp /usr/share/doc/fonts-bebas-neue/copyright "$dest/BebasNeue-COPYRIGHT.txt"
cp /usr/share/doc/fonts-dseg/copyright "$dest/DSEG-COPYRIGHT.txt"
cp /usr/share/doc/fonts-lato/copyright "$dest/Lato-COPYRIGHT.txt"
cp /usr/share/doc/fonts-roboto-unhinted/copyright "$dest/Roboto-COPYRIGHT.txt"
cp /usr/share/common-licenses/Apache-2.0 "$dest/LICENSE-Apache-2.0.txt"
# The SIL Open Font License 1.1 text, as Debian quotes it in the Bebas Neue copyright file.
awk 'prev == "" && /^License: OFL-1.1/{on=1; prev=$0; next} on && /^[^ ]/{exit} on {sub(/^ \.$/, ""); sub(/^ /, ""); print} {prev=$0}' \
    /usr/share/doc/fonts-bebas-neue/copyright > "$dest/LICENSE-OFL-1.1.txt"

cat > "$dest/fonts.json" <<'JSON'
{
  "Poppins-Light": "Lato-Light.ttf",
  "AvenirNextCondensed-DemiBold": "RobotoCondensed-Bold.ttf",
  "BigNoodleTitling": "BebasNeue-Regular.otf",
  "DBLCDTempBlack": "DSEG7Classic-Bold.ttf"
}
JSON
echo "fonts copied to $dest"
