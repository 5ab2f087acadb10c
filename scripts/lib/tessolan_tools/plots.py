"""The page's pictures, drawn by gnuplot from the results with the data inline."""

import subprocess

_TERMINAL = 'set terminal pngcairo size {width},480 font "DejaVu Sans,{font}"\nset output "{out}"\n'


def _datablock(name, rows):
    return f"${name} << EOD\n" + "".join(" ".join(str(value) for value in row) + "\n" for row in rows) + "EOD\n"


def _draw(script):
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


def keep_up(out, lines):
    """LINES: (title, [(gravity, live %, modelled %)]) per picture and clock. Lines that share a
    value would hide each other, so each is drawn a little above or below its true height."""
    script = _TERMINAL.format(width=800, font=11, out=out)
    plotted = []
    step = 0.4
    # Live and modelled lines each get their own height, so that no two of them coincide.
    series = 2 * len(lines)
    for colour, (title, points) in enumerate(lines, start=1):
        script += _datablock(f"line{colour}", sorted(points))
        for column, (dash, point, source) in enumerate(((1, 7, "Tessolan.exe live"), (2, 4, "modelled")), start=2):
            index = 2 * (colour - 1) + column - 2
            shift = (index - (series - 1) / 2) * step
            plotted.append(f'$line{colour} using 1:(${column}+{shift:g}) with linespoints lw 2 dt {dash} pt {point} '
                           f'lc {colour} title "{title}, {source}"')
    spread = (series - 1) / 2 * step
    script += """set title "Share of the stand-in's pieces played: Tessolan.exe live under Wine (solid), the timing model (dashed)"
set xlabel "gravity, ms per row (log scale)"
set ylabel "pieces played, % (lines set apart by up to """ + f"{spread:g}" + """ points)"
set logscale x
set xrange [8:600]
set yrange [0:105]
set xtics (10, 20, 30, 50, 100, 200, 500)
set key bottom right
set grid
plot """ + ", ".join(plotted) + "\n"
    _draw(script)


def histogram(out, title, values, bin_width):
    _draw(_TERMINAL.format(width=800, font=11, out=out) + _datablock("lines", [[v] for v in values]) + f"""
set title "{title}"
set xlabel "lines cleared in the game"
set ylabel "games"
set style fill solid 0.6 border -1
set boxwidth {bin_width} * 0.9
set xrange [0:*]
set grid ytics
bin(x) = {bin_width} * floor(x / {bin_width}) + {bin_width} / 2.0
plot $lines using (bin($1)):(1) smooth frequency with boxes lc rgb "#3060a0" notitle
""")


def heat_map(out, panels, columns, rows, column_label):
    """PANELS: (title, [(column index, row index, value)]) side by side."""
    xtics = ", ".join(f'"{value}" {index}' for index, value in enumerate(columns))
    ytics = ", ".join(f'"{value}" {index}' for index, value in enumerate(rows))
    script = _TERMINAL.format(width=560 * len(panels), font=10, out=out)
    for index, (_, points) in enumerate(panels):
        script += _datablock(f"panel{index}", points)
    script += f"""set multiplot layout 1,{len(panels)}
set xlabel "{column_label}"
set ylabel "gravity, ms per row"
set xtics ({xtics})
set ytics ({ytics})
set xrange [-0.5:{len(columns)}-0.5]
set yrange [-0.5:{len(rows)}-0.5]
set cbrange [0:100]
set palette defined (0 "#b2182b", 50 "#f7f7f7", 99 "#92c5de", 100 "#2166ac")
set cblabel "modelled % played"
"""
    for index, (title, _) in enumerate(panels):
        script += (f'set title "{title}"\nplot $panel{index} using 1:2:3 with image notitle, '
                   f'$panel{index} using 1:2:(sprintf("%.0f", $3)) with labels notitle\n')
    _draw(script + "unset multiplot\n")
