#!/bin/sh
# Synthesises the two interface sounds into OUT_DIR as MP3 (sox, then lame).
#   UI_LPChoice: a soft pop, a short falling sine with a quick decay.
#   UI_RollOver: a short, quiet tick.
# Both stay well under 0.3 s, the encoder's padding included.
set -eu
out=${1:?usage: make_sounds.sh OUT_DIR}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sox -n -r 44100 -c 1 -b 16 "$tmp/UI_LPChoice.wav" \
  synth 0.12 sine 520-180 synth 0.12 sine amod 30 90 fade q 0.004 0.12 0.09 gain -9
sox -n -r 44100 -c 1 -b 16 "$tmp/UI_RollOver.wav" \
  synth 0.035 sine 2600 fade q 0.001 0.035 0.030 gain -20

for s in UI_LPChoice UI_RollOver; do
  lame --quiet -m m -b 96 "$tmp/$s.wav" "$out/$s.mp3"
done
