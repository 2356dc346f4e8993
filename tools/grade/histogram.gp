# The histogram of the deal difficulty table: how many deals have each
# chance of being cleared by random play, on a scale of powers of ten, bars
# coloured by grade. Run from the top of the source:
#   gnuplot tools/grade/histogram.gp
set terminal pngcairo size 900,500 font "Sans,11"
set output "docs/difficulty.png"
set key top left
set title "Kolvash deals 1..10000: chance that random play clears the deal"
set xlabel "chance of a clear by random play (log scale; four bars to a factor of 10)"
set ylabel "deals"
set style fill solid 0.85 border -1
set grid ytics
set xtics ("10^{-24}" -24, "10^{-20}" -20, "10^{-16}" -16, "10^{-12}" -12, "10^{-8}" -8, \
           "10^{-4}" -4, "1" 0)
set boxwidth 0.25
# Deals per quarter of a power of ten and grade: "centre grade count".
bins = "< awk -F'\\t' 'NR > 1 { b = int((log($2) / log(10)) * 4 + 1000) - 1000; \
        n[b \" \" $3]++ } END { for (k in n) { split(k, f, \" \"); \
        print (f[1] + 0.5) / 4, f[2], n[k] } }' docs/difficulty.tsv"
plot for [g = 1:5] bins using ($2 == g ? $1 : 1/0):3 with boxes title sprintf("grade %d", g)
