"""docs/performance.md and its plots, rendered from the results of scripts/measure (saved as
JSON beside the page) and the page's template, so that the page can be written again without
measuring again."""

import string

from . import guard, model, plots, strength
from .pictures import PICTURES

TEMPLATE = "performance.md.in"
PLOTS = "performance"


def _share(part, whole):
    return 100 * part / whole if whole > 0 else 0


def keep_up_table(rows):
    lines = []
    for r in rows:
        live, modelled = r, r["model"]
        lines.append(
            f"| {r['picture']} | {r['clock']} | {r['gravity']} "
            + "".join(f"| {c['pieces']} ({c['games']}) | {_share(c['played'], c['pieces']):.1f}% "
                      f"| {_share(c['late'], c['pieces']):.1f}% | {_share(c['missed'], c['pieces']):.1f}% "
                      f"| {c['problems']} " for c in (live, modelled)) + "|")
    return "\n".join(lines)


def keep_up_findings(rows):
    """Per picture and clock: down to which gravity every piece was played, live and modelled,
    and the shares played at the fastest gravity of the sweep."""
    findings = []
    groups = {}
    for r in rows:
        groups.setdefault((r["picture"], r["clock"]), []).append(r)
    for (picture, clock), group in sorted(groups.items()):
        group.sort(key=lambda r: -r["gravity"])

        def every_piece(counts_of):
            reached = None
            for r in group:
                counts = counts_of(r)
                if counts["played"] != counts["pieces"]:
                    break
                reached = r["gravity"]
            if reached is None:
                return f"not every piece was played even at {group[0]['gravity']} ms, the slowest gravity"
            return f"every piece was played at each gravity down to {reached} ms"

        fastest = group[-1]
        findings.append(
            f"- {picture} picture, {clock} gravity clock: live, {every_piece(lambda r: r)}; modelled, "
            f"{every_piece(lambda r: r['model'])}. At {fastest['gravity']} ms per row "
            f"{_share(fastest['played'], fastest['pieces']):.1f}% were played live, "
            f"{_share(fastest['model']['played'], fastest['model']['pieces']):.1f}% modelled.")
    return "\n".join(findings)


def largest_difference(rows):
    largest = None
    for r in rows:
        live = _share(r["played"], r["pieces"])
        modelled = _share(r["model"]["played"], r["model"]["pieces"])
        if largest is None or abs(live - modelled) > largest[0]:
            largest = (abs(live - modelled), f"{abs(live - modelled):.1f} points ({r['picture']} picture, "
                       f"{r['clock']} clock, {r['gravity']} ms: {live:.1f}% live, {modelled:.1f}% modelled)")
    return largest[1] if largest else "none"


def _identical(row):
    return (row["live_pieces"], row["live_lines"]) == (row["simulated_pieces"], row["simulated_lines"]) \
        and row["same_field"]


def live_table(rows):
    return "\n".join(f"| {r['seed']} | {r['live_pieces']} | {r['live_lines']} | {r['simulated_pieces']} "
                     f"| {r['simulated_lines']} | {'yes' if r['same_field'] else 'no'} | {r['played']} "
                     f"| {'yes' if _identical(r) else '**no**'} |" for r in rows)


def live_finding(rows):
    differ = [r for r in rows if not _identical(r)]
    if not differ:
        return (f"All {len(rows)} live games match their simulation: the same pieces, the same lines and the same "
                "field under the last piece.")
    lines = [f"**{len(differ)} of {len(rows)} live games differ from their simulation** (marked above); the raw logs "
             "are in build/measure-run/live-*.log."]
    for r in differ:
        unplayed = r["live_pieces"] - r["played"]
        if unplayed > 0:
            why = (f"{unplayed} of its pieces {'was' if unplayed == 1 else 'were'} not played (no keys in time, or keys that left the piece "
                   "elsewhere), so from the first of them on it is another game than the simulation's")
        else:
            why = ("every piece was played, so the live rules or picture differ from the simulation's: a fault to "
                   "look into")
        lines.append(f"- Seed {r['seed']}: {r['live_pieces']} pieces and {r['live_lines']} lines live against "
                     f"{r['simulated_pieces']} and {r['simulated_lines']} simulated; {why}.")
    return "\n".join(lines)


def render(results, template):
    """The page's Markdown from RESULTS (as saved in the JSON) and the template's text."""
    run, settings, wine, keep_up = results["run"], results["settings"], results["wine"], results["keep_up"]
    stats = {mode: strength.statistics(games) for mode, games in results["strength"].items()}
    seeds = settings["strength_seeds"]
    values = {
        **run["machine"], **wine, **results["player"],
        "started_at": run["started_at"], "minutes": run["minutes"], "commit": run["commit"],
        "dirty": " with uncommitted changes" if run["dirty"] else "",
        "load_start": run["load_start"], "load_end": run["load_end"], "toolchains": "; ".join(run["toolchains"]),
        "trial_note": ("\n**A trial run (`scripts/measure --quick`) with every sweep cut down: not figures to "
                       "publish.**\n") if run["quick"] else "",
        "look_ratio": f"{float(wine['capture_pixel_us']) / float(wine['capture_us']):.0f}",
        "keep_up_pieces": settings["keep_up_pieces"], "keep_up_max_games": settings["keep_up_max_games"],
        "start_delay_s": settings["keep_up_start_delay"] // 1000,
        "model_pieces": settings["model_rounds"] * settings["keep_up_pieces"],
        "model_games": settings["model_rounds"] * settings["keep_up_max_games"],
        "floor_options": " ".join(PICTURES["floor"]),
        "keep_up_table": keep_up_table(keep_up), "keep_up_findings": keep_up_findings(keep_up),
        "live_problems": sum(r["problems"] for r in keep_up),
        "model_problems": sum(r["model"]["problems"] for r in keep_up),
        "largest_difference": largest_difference(keep_up),
        "model_section": model.render_section(
            results["model"],
            f"that latency is the race's own default, not the {wine['key_us']} µs measured under Wine above, for a "
            "game that handles a key that quickly; how fast a game handles keys on Windows was not measured.",
            PLOTS + "/").rstrip("\n"),
        "guard_section": guard.render_section(results["guard"]).rstrip("\n"),
        "live_seeds": settings["live_seeds"], "live_gravity": settings["live_gravity"],
        "live_pieces": settings["live_pieces"],
        "live_table": live_table(results["live"]), "live_finding": live_finding(results["live"]),
        "strength_seeds": seeds, "piece_cap": strength.PIECE_CAP,
        "strength_table": "\n".join(
            f"| {label} | " + " | ".join(str(stats[mode][name]) for name in
                                          ("mean", "median", "sd", "min", "p10", "p90", "max", "capped", "pieces"))
            + " |" for mode, label in (("uniform", "uniform"), ("bag", "7-bag"))),
        "uniform_error": strength.standard_error(stats["uniform"]["sd"], seeds),
        "bag_error": strength.standard_error(stats["bag"]["sd"], seeds),
        "uniform_error20": strength.standard_error(stats["uniform"]["sd"], 20),
        "bag_error20": strength.standard_error(stats["bag"]["sd"], 20),
    }
    return string.Template(template).substitute(values)


def draw_plots(results, folder):
    folder.mkdir(parents=True, exist_ok=True)
    lines = {}
    for r in results["keep_up"]:
        lines.setdefault(f"{r['picture']}-{r['clock']}", []).append(
            (r["gravity"], _share(r["played"], r["pieces"]), _share(r["model"]["played"], r["model"]["pieces"])))
    plots.keep_up(folder / "keep-up.png", sorted(lines.items()))
    seeds = results["settings"]["strength_seeds"]
    for mode, bin_width in (("uniform", 100), ("bag", 500)):
        plots.histogram(folder / f"strength-{mode}.png",
                        f"Lines per game, {seeds} simulated games, {mode} pieces (bins of {bin_width} lines)",
                        [game[1] for game in results["strength"][mode]], bin_width)
    model.plot_heat_maps(results["model"], folder)
