# Draws what ambirex_measure_rooms left in the current folder into the folder named by the variable "target".

ids = system("cut -d' ' -f1 index")
count = words(ids)
t60(i) = real(word(system("cut -d' ' -f2 index"), i))
name(i) = system(sprintf("sed -n %dp index | cut -d'\"' -f2", i))
table(i, kind) = word(ids, i) . "." . kind

set terminal pngcairo size 1200, 620 font "Inter,9" noenhanced background "#ffffff"
set linetype 1 linecolor "#1f4e79" linewidth 1.5
set linetype 2 linecolor "#d9822b" linewidth 1.5
set linetype 3 linecolor "#6f9400" linewidth 1.5
set border 3 linecolor "#777777"
set tics nomirror
set grid linecolor "#cccccc"
set key top right samplen 1.5

set output target . "/factory-direct-sound.png"
set multiplot layout (count + 3) / 4, 4 title "The direct sound of a click on the left" font ",11"
set xlabel "ms"
set xrange [2:4]
set xtics 0.5
set yrange [-0.15:0.25]
do for [i = 1:count] {
    set title name(i)
    plot table(i, "direct") using 1:2 with lines title "left ear", "" using 1:3 with lines title "right ear"
}
unset multiplot

set output target . "/factory-spectrum.png"
set multiplot layout (count + 3) / 4, 4 title "Third-octave levels in dB, with a corridor of 10 dB from 63 Hz to 8 kHz" font ",11"
set xlabel "Hz"
set logscale x
set xrange [31:16000]
set xtics ("63" 63, "250" 250, "1k" 1000, "4k" 4000, "16k" 16000)
set yrange [-20:0]
set object 1 rectangle from 63, -12 to 8000, -2 behind fillcolor "#eef3df" fillstyle solid noborder
do for [i = 1:count] {
    set title name(i)
    plot table(i, "spectrum") using 1:2 with lines notitle
}
unset multiplot

set output target . "/factory-decay.png"
set multiplot layout (count + 3) / 4, 4 title "Decay in dB" font ",11"
unset object 1
unset logscale x
set xlabel "s"
set yrange [-60:0]
do for [i = 1:count] {
    set title name(i)
    set xrange [0:1.1 * t60(i)]
    step = t60(i) > 0.6 ? 0.25 : 0.1
    set xtics autofreq step
    plot table(i, "decay") using 1:2 with lines title "all", "" using 1:3 with lines title "500 Hz", \
         "" using 1:4 with lines title "8 kHz", \
         -60 * x / t60(i) linecolor "#555555" linewidth 1 dashtype 2 title sprintf("T60 %.2f s", t60(i))
}
unset multiplot
