"""Where the answer shows: the terminal table, the JSON file and the HTML report with plots."""

import base64
import html
import io
import json
import math


def _pct(value):
    return "  -  " if math.isnan(value) else f"{100 * value:.1f}%"


def _signed(value, digits=2):
    return "-" if value is None or math.isnan(value) else f"{value:+.{digits}f}"


def _interval(estimate, half, digits=2):
    if math.isnan(estimate):
        return "-"
    if math.isnan(half):
        return f"{estimate:+.{digits}f}"
    return f"{estimate:+.{digits}f} ± {half:.{digits}f}"


def table(report, header=None):
    """The terminal table: per variant W/D/L with intervals and the mean goal difference, then
    each comparison with its sentence."""
    level = f"{report['level'] * 100:g}%"
    lines = []
    if header:
        lines.append(header)
    grid = [["variant", "games", "wins", "draws", "losses", "goal difference", "points"]]
    for name, v in report["variants"].items():
        row = [name, str(v["games"])]
        for key, total in (("win", "wins"), ("draw", "draws"), ("loss", "losses")):
            count = v[total]
            low, high = v[key + "_interval"]
            row.append(f"{count} {_pct(count / v['games'])} [{_pct(low)}, {_pct(high)}]"
                       if v["games"] else "0")
        row.append(_interval(v["goal_difference"], v["goal_difference_half"]))
        row.append(f"{v['points']:.2f}" if v["games"] else "-")
        grid.append(row)
    widths = [max(len(row[i]) for row in grid) for i in range(len(grid[0]))]
    for row in grid:
        cells = [row[0].ljust(widths[0]), row[1].rjust(widths[1])]
        cells += [cell.ljust(width) for cell, width in zip(row[2:], widths[2:])]
        lines.append("  ".join(cells).rstrip())
    lines.append(f"(counts with {level} Wilson intervals; goal difference per game, ours minus "
                 f"the opponent's, ± half its {level} interval)")
    for c in report["comparisons"]:
        chosen = c.get("sequential") or c
        note = ""
        if "sequential" in c:
            s = c["sequential"]
            note = (f" at look {s['look'] + 1} of {s['looks']} (repeated {level} interval)"
                    if s["look"] >= 0 else " (no look yet)")
        lines.append(f"{c['variant']} vs {c['baseline']} over {chosen['blocks']} seeds, "
                     f"{chosen['games']} games{note}: goal difference "
                     f"{_interval(chosen['goal_difference']['estimate'], chosen['goal_difference']['half'])}"
                     f", points {_interval(chosen['points']['estimate'], chosen['points']['half'])}"
                     " per game")
        lines.append("  " + c["sentence"])
    return "\n".join(lines)


def _clean(value):
    if isinstance(value, float) and not math.isfinite(value):
        return None
    if isinstance(value, dict):
        return {str(k): _clean(v) for k, v in value.items()}
    if isinstance(value, list):
        return [_clean(v) for v in value]
    return value


def write_json(path, report, extra):
    with open(path, "w") as file:
        json.dump(_clean(dict(extra, **report)), file, indent=2, sort_keys=True)
        file.write("\n")


def _png(figure):
    buffer = io.BytesIO()
    figure.savefig(buffer, format="png", dpi=90, bbox_inches="tight")
    return base64.b64encode(buffer.getvalue()).decode()


def plots(report):
    """The running estimate of each comparison with its interval against games played, and the
    goal-difference distribution of each variant, as PNG images in base64."""
    import matplotlib
    matplotlib.use("Agg")
    from matplotlib import pyplot

    images = []
    for c in report["comparisons"]:
        run = c["running"]
        figure, axes = pyplot.subplots(figsize=(7, 3.6))
        games = [4 * b for b in run["blocks"]]
        low = [e - h for e, h in zip(run["estimate"], run["half"])]
        high = [e + h for e, h in zip(run["estimate"], run["half"])]
        if games:
            axes.fill_between(games, low, high, alpha=0.25, label=f"{report['level'] * 100:g}% "
                                                                  "interval at each count")
            axes.plot(games, run["estimate"], label="estimate")
        if "sequential" in c:
            for blocks in c["sequential"]["look_points"]:
                axes.axvline(4 * blocks, color="grey", linewidth=0.6, linestyle=":")
        axes.axhline(0, color="black", linewidth=0.8)
        axes.set_xlabel("games played (both variants)")
        axes.set_ylabel(f"{c['variant']} − {c['baseline']}, goals per game")
        axes.set_title(f"{c['variant']} against {c['baseline']}: running estimate")
        if games:
            axes.legend(loc="best", fontsize="small")
        images.append((f"running-{c['variant']}", f"Running estimate of {c['variant']} − "
                       f"{c['baseline']} in goal difference", _png(figure)))
        pyplot.close(figure)
    figure, axes = pyplot.subplots(figsize=(7, 3.6))
    variants = list(report["variants"].items())
    width = 0.8 / max(1, len(variants))
    for index, (name, v) in enumerate(variants):
        values = sorted(int(k) for k in v["distribution"])
        counts = [v["distribution"][k] for k in values]
        total = max(1, v["games"])
        axes.bar([x + (index - (len(variants) - 1) / 2) * width for x in values],
                 [n / total for n in counts], width=width, label=name)
    axes.set_xlabel("goal difference in a game (ours − opponent)")
    axes.set_ylabel("share of games")
    axes.set_title("Goal-difference distribution per variant")
    if any(v["games"] for _, v in variants):
        axes.legend(loc="best", fontsize="small")
    images.append(("distribution", "Goal-difference distribution per variant", _png(figure)))
    pyplot.close(figure)
    return images


def write_html(path, report, extra, text_table):
    images = plots(report)
    sentences = "".join(f"<p class=\"sentence\" data-variant=\"{html.escape(c['variant'])}\">"
                        f"{html.escape(c['sentence'])}</p>" for c in report["comparisons"])
    figures = "".join(f"<figure id=\"{id_}\"><img alt=\"{html.escape(alt)}\" "
                      f"src=\"data:image/png;base64,{data}\"><figcaption>{html.escape(alt)}"
                      "</figcaption></figure>" for id_, alt, data in images)
    failed = extra.get("failed_games", [])
    failures = "".join(f"<li>{html.escape(f['name'])} try {f['attempt']}: "
                       f"{html.escape(f['reason'])} <code>{html.escape(f['log_dir'])}</code></li>"
                       for f in failed)
    page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>zanto_ab: {html.escape(extra['plan'])}</title>
<style>
body {{ font-family: sans-serif; margin: 2em; max-width: 70em; }}
pre {{ background: #f4f4f4; padding: 1em; overflow-x: auto; }}
.sentence {{ font-size: 1.3em; font-weight: bold; }}
img {{ max-width: 100%; }}
</style></head>
<body data-images-loaded="0">
<h1>zanto_ab: {html.escape(extra['plan'])}</h1>
<p>Plan hash {html.escape(extra['plan_hash'])}; {extra['games_ok']} games counted,
{extra['games_failed']} failed (never counted); {html.escape(extra['state'])}.</p>
{sentences}
<h2>Table</h2>
<pre id="table">{html.escape(text_table)}</pre>
<h2>Plots</h2>
{figures}
<h2>Failed games</h2>
<ul id="failed">{failures or "<li>none</li>"}</ul>
<script>
window.addEventListener("load", function () {{
  var shown = Array.prototype.filter.call(document.images, function (image) {{
    return image.complete && image.naturalWidth > 0;
  }});
  document.body.setAttribute("data-images-loaded", String(shown.length));
}});
</script>
</body></html>
"""
    with open(path, "w") as file:
        file.write(page)
