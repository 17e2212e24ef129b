/*
 * Holds the replay page as two raw-string halves. The caller writes the match's JSON between
 * BEFORE_DATA and AFTER_DATA, so it becomes the script constant MATCH. BEFORE_DATA has the styles
 * and the empty elements the script fills. AFTER_DATA has the script that decodes the columns and
 * draws the pitch, the timeline, the logos and the stamina charts. The script reads MATCH's title,
 * teams, count, scale, field, modes, steps, players, estimates, events, logos, has_stamina and
 * stamina_max, so the data written between the halves must hold these members.
 */
#include "replay/replay_page_template.h"

namespace replay {

// The half ends in "const MATCH = " with no semicolon; AFTER_DATA supplies it. Timeline kinds get
// their colours from the kind- classes here: a kind without a class keeps the list's grey border
// and a transparent mark. The pitch's viewBox spans -57.5 to 57.5 by -38 to 38, a margin around
// the default half sizes of 52.5 by 34. Each speed option's value is milliseconds:steps, read by
// play(): "20:10" shows 10 steps every 20 ms, fifty times the 10 steps a second of "100:1".
const char *const ReplayPageTemplate::BEFORE_DATA = R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Match replay</title>
<style>
body { font-family: sans-serif; margin: 12px; background: #f3f3f3; color: #222; }
header { display: flex; align-items: center; gap: 12px; margin-bottom: 8px; }
h1 { font-size: 20px; margin: 0; }
h2 { font-size: 16px; margin: 4px 0; }
canvas.logo { height: 32px; image-rendering: pixelated; background: #ddd; }
canvas.logo[data-tiles="0"] { display: none; }
#main { display: flex; gap: 16px; align-items: flex-start; }
#view { flex: 3; min-width: 0; }
#side { flex: 1; max-height: 92vh; overflow-y: auto; background: #fff; border: 1px solid #bbb;
        padding: 6px 10px; }
svg#pitch { width: 100%; height: auto; background: #2e7d32; display: block; }
.line { fill: none; stroke: #fff; stroke-width: 0.15; }
.spot { fill: #fff; }
.player { cursor: pointer; }
.player circle { stroke: #000; stroke-width: 0.12; }
.player line { stroke: #000; stroke-width: 0.2; }
.side-l circle { fill: #fdd835; }
.side-r circle { fill: #ef5350; }
.player.selected circle { stroke: #fff; stroke-width: 0.35; }
.player text { font-size: 1.3px; text-anchor: middle; dominant-baseline: central;
               fill: #000; font-weight: bold; pointer-events: none; }
#ball circle { fill: #fff; stroke: #000; stroke-width: 0.06; }
#controls { display: flex; gap: 8px; align-items: center; margin: 8px 0 4px 0; }
#slider { flex: 1; }
#status { font-family: monospace; white-space: pre; }
#marks { position: relative; height: 14px; background: #ddd; margin-bottom: 4px; }
#marks span { position: absolute; top: 0; width: 3px; height: 14px; cursor: pointer; }
#legend span { display: inline-block; padding: 0 6px; margin: 2px; color: #fff; font-size: 12px;
               cursor: pointer; user-select: none; }
#legend span.off { opacity: 0.35; }
#timeline { list-style: none; padding: 0; margin: 0; font-size: 13px; }
#timeline li { padding: 2px 4px; cursor: pointer; border-left: 4px solid #999; margin: 2px 0;
               overflow-wrap: anywhere; }
#timeline li.current { background: #ffe082; }
.kind-play_mode { border-color: #757575 !important; background-color: #757575; }
.kind-goal { border-color: #000 !important; background-color: #000; }
.kind-type_change, .kind-substitution { border-color: #f4511e !important;
                                        background-color: #f4511e; }
.kind-message, .kind-freeform { border-color: #6d4c41 !important; background-color: #6d4c41; }
.kind-logo { border-color: #00838f !important; background-color: #00838f; }
.kind-kick_off_rule { border-color: #8e24aa !important; background-color: #8e24aa; }
.kind-coach_type_change { border-color: #1e88e5 !important; background-color: #1e88e5; }
.kind-named_type { border-color: #00897b !important; background-color: #00897b; }
#timeline li { background-color: transparent; }
#stamina { background: #fff; border: 1px solid #bbb; padding: 6px 10px; margin-top: 8px; }
#stamina-controls { display: flex; gap: 8px; align-items: center; flex-wrap: wrap; }
#stamina-controls button.active { font-weight: bold; }
.swatch { display: inline-block; width: 18px; height: 3px; vertical-align: middle; }
.swatch.truth { background: #1565c0; }
.swatch.estimate { background: #e65100; }
#estimate-share { font-weight: bold; margin: 4px 0; }
#charts { display: grid; gap: 4px; }
#charts.team { grid-template-columns: repeat(auto-fill, minmax(260px, 1fr)); }
svg.chart { width: 100%; height: auto; background: #fafafa; border: 1px solid #ddd; }
svg.chart .frame { fill: none; stroke: #bbb; stroke-width: 1; }
svg.chart .curve { fill: none; stroke: #1565c0; stroke-width: 1.2; }
svg.chart .estimate { fill: none; stroke: #e65100; stroke-width: 1.2; stroke-dasharray: 4 2; }
svg.chart .now { stroke: #c62828; stroke-width: 1; }
svg.chart text { font-size: 11px; fill: #333; }
</style>
</head>
<body>
<header>
<canvas id="logo-l" class="logo" width="8" height="8" data-tiles="0"></canvas>
<h1 id="title">Match replay</h1>
<canvas id="logo-r" class="logo" width="8" height="8" data-tiles="0"></canvas>
</header>
<div id="main">
<div id="view">
<svg id="pitch" viewBox="-57.5 -38 115 76" xmlns="http://www.w3.org/2000/svg">
<g id="field-lines"></g>
<g id="objects"></g>
</svg>
<div id="controls">
<button id="play" type="button">Play</button>
<select id="speed"><option value="100:1">x1</option><option value="25:1">x4</option>
<option value="10:1">x10</option><option value="20:10">x50</option></select>
<input id="slider" type="range" min="0" max="0" value="0">
<span id="status"></span>
</div>
<div id="marks"></div>
<div id="legend"></div>
<section id="stamina">
<h2>Stamina, effort, recovery and capacity</h2>
<div id="stamina-controls">
<select id="player-choice"></select>
<button id="view-player" type="button">This player</button>
<button id="view-team-l" type="button">Left team</button>
<button id="view-team-r" type="button">Right team</button>
<span><span class="swatch truth"></span> game log</span>
<span id="estimate-key" hidden><span class="swatch estimate"></span> coach's estimate</span>
</div>
<p id="estimate-share" hidden></p>
<div id="charts"></div>
</section>
</div>
<div id="side">
<h2>Timeline</h2>
<ul id="timeline"></ul>
</div>
</div>
<script>
const MATCH = )PAGE";

// decode reads each number five bits a character, lowest first, while the digit is 32 or more. It
// unfolds odd n to -(n+1)/2 and even n to n/2, and it keeps a running sum: 'C' is digit 2 and adds
// 1, while 'B' is digit 1 and subtracts 1. stoppedAt counts how many steps before have the same
// cycle, shown as "cycle.k". markTimeline binary-searches the events, sorted by step and then
// cycle, for the last one at or before the current step. pathOf keeps the lowest and highest shown
// value for each pixel column.
const char *const ReplayPageTemplate::AFTER_DATA = R"PAGE(;
</script>
<script>
(function () {
  'use strict';
  const NS = 'http://www.w3.org/2000/svg';
  const M = MATCH;
  const count = M.count;
  const SC = M.scale;
  const NAMES = {l: M.teams.l, r: M.teams.r};

  // Each column: differences from step to step, zig-zag folded, five bits a
  // character, lowest first; a character from the upper half of the
  // alphabet means that more of the same number follow.
  const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  const DIGIT = new Int8Array(128).fill(-1);
  for (let i = 0; i < 64; ++i) {
    DIGIT[ALPHABET.charCodeAt(i)] = i;
  }
  function decode(text) {
    const out = new Int32Array(count);
    let value = 0;
    let at = 0;
    for (let i = 0; i < count; ++i) {
      let folded = 0;
      let weight = 1;
      let digit;
      do {
        digit = DIGIT[text.charCodeAt(at++)];
        if (digit === undefined || digit < 0) {
          throw new Error('a column of the data is damaged');
        }
        folded += (digit & 31) * weight;
        weight *= 32;
      } while (digit >= 32);
      value += folded % 2 === 1 ? -(folded + 1) / 2 : folded / 2;
      out[i] = value;
    }
    return out;
  }
  function decodeAll(columns) {
    const out = {};
    for (const key in columns) {
      out[key] = decode(columns[key]);
    }
    return out;
  }

  const S = decodeAll(M.steps);
  const P = M.players.map(decodeAll);
  const E = M.estimates ? M.estimates.players.map(decodeAll) : null;
  const stoppedAt = new Int32Array(count);
  for (let s = 1; s < count; ++s) {
    stoppedAt[s] = S.cycle[s] === S.cycle[s - 1] ? stoppedAt[s - 1] + 1 : 0;
  }
  // In step order; at one step, in the order of their cycles (a type change
  // is dated to the step before the one that first shows it).
  const events = M.events.slice().sort(function (a, b) {
    return a.step - b.step || a.cycle - b.cycle;
  });

  let current = 0;
  let timer = null;
  let selected = 0;
  let chartView = {kind: 'player'};
  const markers = [];

  function make(name, attributes, parent) {
    const node = document.createElementNS(NS, name);
    for (const key in attributes) {
      node.setAttribute(key, attributes[key]);
    }
    if (parent) {
      parent.appendChild(node);
    }
    return node;
  }
  function sideOf(i) { return i < 11 ? 'l' : 'r'; }
  function unumOf(i) { return i % 11 + 1; }
  function playerName(i) { return NAMES[sideOf(i)] + ' ' + unumOf(i); }
  function kindLabel(kind) {
    const known = {play_mode: 'play mode', goal: 'goal', type_change: 'type change',
                   message: 'message', logo: 'logo', kick_off_rule: 'kick-off rule',
                   substitution: 'substitution', coach_type_change: 'coach type change',
                   named_type: 'opponent type named', freeform: 'freeform message'};
    return known[kind] || kind.replace(/_/g, ' ');
  }

  function drawField() {
    const g = document.getElementById('field-lines');
    const L = M.field.half_length;
    const W = M.field.half_width;
    const G = M.field.goal_width / 2;
    make('rect', {class: 'line', x: -L, y: -W, width: 2 * L, height: 2 * W}, g);
    make('line', {class: 'line', x1: 0, y1: -W, x2: 0, y2: W}, g);
    make('circle', {class: 'line', cx: 0, cy: 0, r: 9.15}, g);
    make('circle', {class: 'spot', cx: 0, cy: 0, r: 0.3}, g);
    for (const s of [-1, 1]) {
      make('rect', {class: 'line', x: s < 0 ? -L : L - 16.5, y: -20.16, width: 16.5,
                    height: 40.32}, g);
      make('rect', {class: 'line', x: s < 0 ? -L : L - 5.5, y: -9.16, width: 5.5,
                    height: 18.32}, g);
      make('rect', {class: 'line', x: s < 0 ? -L - 2 : L, y: -G, width: 2, height: 2 * G}, g);
      make('circle', {class: 'spot', cx: s * (L - 11), cy: 0, r: 0.3}, g);
    }
  }

  const objects = [];
  function drawObjects() {
    const g = document.getElementById('objects');
    for (let i = 0; i < 22; ++i) {
      const player = make('g', {class: 'object player side-' + sideOf(i),
                                id: sideOf(i) + unumOf(i), 'data-side': sideOf(i),
                                'data-unum': unumOf(i)}, g);
      make('circle', {r: 1.1}, player);
      make('line', {x1: 1.1, y1: 0, x2: 1.9, y2: 0}, player);
      const label = make('text', {x: 0, y: 0}, player);
      label.textContent = String(unumOf(i));
      make('title', {}, player);
      player.addEventListener('click', function () { select(i); });
      objects.push(player);
    }
    const ball = make('g', {class: 'object', id: 'ball'}, g);
    make('circle', {r: 0.55}, ball);
    objects.push(ball);
  }

  function place(node, x, y, body) {
    node.setAttribute('data-x', x);
    node.setAttribute('data-y', y);
    node.setAttribute('transform', 'translate(' + x + ' ' + y + ')' +
                      (body === undefined ? '' : ' rotate(' + body + ')'));
  }

  function show(step) {
    if (count === 0) {
      document.getElementById('status').textContent = 'no steps were played';
      return;
    }
    current = Math.max(0, Math.min(count - 1, step));
    for (let i = 0; i < 22; ++i) {
      const p = P[i];
      const player = objects[i];
      const body = p.body[current] / SC.body;
      place(player, p.x[current] / SC.x, p.y[current] / SC.y, body);
      // The number stays upright whatever the body direction.
      player.querySelector('text').setAttribute('transform', 'rotate(' + (-body) + ')');
      player.setAttribute('visibility', p.on[current] ? 'visible' : 'hidden');
      player.setAttribute('data-type', p.type[current]);
      let tip = playerName(i) + ', type ' + p.type[current];
      if (M.has_stamina) {
        tip += ', stamina ' + (p.stamina[current] / SC.stamina).toFixed(0);
      }
      player.querySelector('title').textContent = tip;
    }
    place(objects[22], S.ball_x[current] / SC.ball, S.ball_y[current] / SC.ball);
    const svg = document.getElementById('pitch');
    svg.setAttribute('data-frame', current);
    svg.setAttribute('data-cycle', S.cycle[current]);
    document.getElementById('slider').value = current;
    const cycle = S.cycle[current] + (stoppedAt[current] > 0 ? '.' + stoppedAt[current] : '');
    document.getElementById('status').textContent =
        'cycle ' + cycle + '  step ' + current + '/' + (count - 1) + '  ' +
        M.modes[S.mode[current]] + '  ' + NAMES.l + ' ' + S.score_l[current] + ' - ' +
        S.score_r[current] + ' ' + NAMES.r;
    markTimeline();
    markCharts();
  }

  let latestShown = -2;
  function markTimeline() {
    // The last event at or before the current step.
    let low = 0;
    let high = events.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (events[middle].step <= current) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    const latest = low - 1;
    if (latest === latestShown) {
      return;
    }
    const items = document.getElementById('timeline').children;
    if (latestShown >= 0 && items[latestShown]) {
      items[latestShown].classList.remove('current');
    }
    latestShown = latest;
    if (latest >= 0) {
      const item = items[latest];
      item.classList.add('current');
      // Keep the latest event in sight beside the pitch.
      const side = document.getElementById('side');
      side.scrollTop = Math.max(0, item.offsetTop - side.offsetTop - side.clientHeight / 2);
    }
  }

  const hiddenKinds = {};
  function drawTimeline() {
    const list = document.getElementById('timeline');
    const marks = document.getElementById('marks');
    const kinds = [];
    events.forEach(function (event) {
      const item = document.createElement('li');
      item.className = 'kind-' + event.kind;
      item.setAttribute('data-kind', event.kind);
      item.setAttribute('data-frame', event.step);
      item.setAttribute('data-cycle', event.cycle);
      item.setAttribute('data-side', event.side);
      item.textContent = '[' + event.cycle + '] ' + event.text;
      item.addEventListener('click', function () { stop(); show(event.step); });
      list.appendChild(item);
      const mark = document.createElement('span');
      mark.className = 'kind-' + event.kind;
      mark.setAttribute('data-kind', event.kind);
      mark.title = '[' + event.cycle + '] ' + event.text;
      mark.style.left = (count > 1 ? 100 * event.step / (count - 1) : 0) + '%';
      mark.addEventListener('click', function () { stop(); show(event.step); });
      marks.appendChild(mark);
      if (kinds.indexOf(event.kind) < 0) {
        kinds.push(event.kind);
      }
    });
    const legend = document.getElementById('legend');
    kinds.forEach(function (kind) {
      const entry = document.createElement('span');
      entry.className = 'kind-' + kind;
      entry.textContent = kindLabel(kind);
      entry.title = 'show or hide these events';
      entry.addEventListener('click', function () {
        hiddenKinds[kind] = !hiddenKinds[kind];
        entry.classList.toggle('off', hiddenKinds[kind]);
        document.querySelectorAll('#timeline li, #marks span').forEach(function (node) {
          if (node.getAttribute('data-kind') === kind) {
            node.hidden = hiddenKinds[kind];
          }
        });
      });
      legend.appendChild(entry);
    });
  }

  function drawLogo(side) {
    const logo = M.logos[side];
    const canvas = document.getElementById('logo-' + side);
    if (!logo) {
      return;
    }
    canvas.width = logo.width;
    canvas.height = logo.height;
    const context = canvas.getContext('2d');
    let pixels = 0;
    logo.tiles.forEach(function (tile) {
      const colors = {};
      tile.colors.forEach(function (pair) {
        // A colour the browser does not know leaves the pixel empty, like "None".
        context.fillStyle = '#010203';
        context.fillStyle = pair[1];
        const known = context.fillStyle !== '#010203' || pair[1].toLowerCase() === '#010203';
        colors[pair[0]] = known && pair[1].toLowerCase() !== 'none' ? context.fillStyle : null;
      });
      tile.rows.forEach(function (row, y) {
        for (let x = 0; x < row.length; ++x) {
          const color = colors[row[x]];
          if (color) {
            context.fillStyle = color;
            context.fillRect(8 * tile.x + x, 8 * tile.y + y, 1, 1);
            ++pixels;
          }
        }
      });
    });
    canvas.setAttribute('data-tiles', logo.tiles.length);
    canvas.setAttribute('data-pixels', pixels);
    canvas.title = NAMES[side] + "'s logo";
  }

  // The stamina panel: one player's four quantities, or the stamina of a
  // whole team as small multiples, each with the current step marked.
  const QUANTITIES = ['stamina', 'effort', 'recovery', 'capacity'];
  function topOf(quantity) {
    if (quantity === 'effort' || quantity === 'recovery') {
      return SC[quantity];
    }
    let top = quantity === 'stamina' ? M.stamina_max * SC.stamina : 1;
    const sources = E ? P.concat(E) : P;
    sources.forEach(function (columns) {
      for (let s = 0; s < count; ++s) {
        top = Math.max(top, columns[quantity][s]);
      }
    });
    return top;
  }
  const tops = {};
  QUANTITIES.forEach(function (q) { tops[q] = topOf(q); });

  // At most two points (the lowest and highest value) per column of pixels.
  function pathOf(values, shown, top, width, height) {
    const buckets = Math.min(count, width);
    let d = '';
    let points = 0;
    let open = false;
    for (let b = 0; b < buckets; ++b) {
      const from = Math.floor(b * count / buckets);
      const to = Math.max(from + 1, Math.floor((b + 1) * count / buckets));
      let low = Infinity;
      let high = -Infinity;
      for (let s = from; s < to; ++s) {
        if (shown[s]) {
          low = Math.min(low, values[s]);
          high = Math.max(high, values[s]);
        }
      }
      if (low === Infinity) {
        open = false;
        continue;
      }
      const x = ((b + 0.5) * width / buckets).toFixed(1);
      const y = function (v) { return (height - height * Math.max(0, v) / top).toFixed(1); };
      d += (open ? 'L' : 'M') + x + ' ' + y(high);
      points += 1;
      if (low !== high) {
        d += 'L' + x + ' ' + y(low);
        points += 1;
      }
      open = true;
    }
    return {d: d, points: points};
  }

  function chart(parent, i, quantity, width, height, title) {
    const svg = make('svg', {class: 'chart', viewBox: '0 0 ' + width + ' ' + (height + 16),
                             'data-player': sideOf(i) + unumOf(i), 'data-quantity': quantity},
                     parent);
    const plot = make('g', {transform: 'translate(0 14)'}, svg);
    make('rect', {class: 'frame', x: 0, y: 0, width: width, height: height}, plot);
    const truth = pathOf(P[i][quantity], P[i].on, tops[quantity], width, height);
    make('path', {class: 'curve', d: truth.d, 'data-points': truth.points}, plot);
    if (E) {
      const estimate = pathOf(E[i][quantity], E[i].known, tops[quantity], width, height);
      make('path', {class: 'estimate', d: estimate.d, 'data-points': estimate.points}, plot);
    }
    const now = make('line', {class: 'now', x1: 0, x2: 0, y1: 0, y2: height}, plot);
    const label = make('text', {x: 2, y: 11}, svg);
    markers.push({line: now, label: label, width: width, player: i, quantity: quantity,
                  title: title});
  }

  function markCharts() {
    markers.forEach(function (m) {
      const x = ((current + 0.5) * m.width / count).toFixed(1);
      m.line.setAttribute('x1', x);
      m.line.setAttribute('x2', x);
      const scale = SC[m.quantity];
      const digits = scale > 1 ? 3 : 0;
      let text = m.title + ': ' + (P[m.player][m.quantity][current] / scale).toFixed(digits);
      if (E && E[m.player].known[current]) {
        text += ' (coach ' + (E[m.player][m.quantity][current] / scale).toFixed(digits) + ')';
      }
      m.label.textContent = text;
    });
  }

  function drawCharts() {
    const charts = document.getElementById('charts');
    while (charts.firstChild) {
      charts.removeChild(charts.firstChild);
    }
    markers.length = 0;
    document.getElementById('view-player').classList.toggle('active', chartView.kind === 'player');
    for (const side of ['l', 'r']) {
      document.getElementById('view-team-' + side).classList.toggle(
          'active', chartView.kind === 'team' && chartView.side === side);
    }
    if (!M.has_stamina) {
      const note = document.createElement('p');
      note.textContent = 'This log holds no stamina values.';
      charts.appendChild(note);
      return;
    }
    if (chartView.kind === 'team') {
      charts.className = 'team';
      const first = chartView.side === 'l' ? 0 : 11;
      for (let i = first; i < first + 11; ++i) {
        chart(charts, i, 'stamina', 300, 60, playerName(i) + ' stamina');
      }
    } else {
      charts.className = 'one-player';
      QUANTITIES.forEach(function (quantity) {
        chart(charts, selected, quantity, 800, 70, playerName(selected) + ' ' + quantity);
      });
    }
    markCharts();
  }

  function select(i) {
    selected = i;
    chartView = {kind: 'player'};
    document.getElementById('player-choice').value = String(i);
    objects.forEach(function (node, index) { node.classList.toggle('selected', index === i); });
    drawCharts();
  }

  function showTeam(side) {
    chartView = {kind: 'team', side: side};
    drawCharts();
  }

  function setUpStaminaPanel() {
    const choice = document.getElementById('player-choice');
    for (let i = 0; i < 22; ++i) {
      const option = document.createElement('option');
      option.value = String(i);
      option.textContent = playerName(i);
      choice.appendChild(option);
    }
    choice.addEventListener('change', function () { select(Number(choice.value)); });
    document.getElementById('view-player').addEventListener('click', function () {
      select(selected);
    });
    for (const side of ['l', 'r']) {
      const button = document.getElementById('view-team-' + side);
      button.textContent = NAMES[side] + ', all';
      button.addEventListener('click', function () { showTeam(side); });
    }
    if (M.estimates) {
      document.getElementById('estimate-key').hidden = false;
      const share = document.getElementById('estimate-share');
      share.hidden = false;
      share.setAttribute('data-share', M.estimates.share);
      share.setAttribute('data-compared', M.estimates.compared);
      share.textContent = "Coach's estimates: " + M.estimates.summary;
    }
  }

  function stop() {
    if (timer !== null) {
      clearInterval(timer);
      timer = null;
    }
    document.getElementById('play').textContent = 'Play';
    document.body.setAttribute('data-playing', '0');
  }

  function play() {
    stop();
    if (current >= count - 1) {
      show(0);
    }
    const speed = document.getElementById('speed').value.split(':');
    const steps = Number(speed[1]);
    document.getElementById('play').textContent = 'Pause';
    document.body.setAttribute('data-playing', '1');
    timer = setInterval(function () {
      if (current >= count - 1) {
        stop();
      } else {
        show(current + steps);
      }
    }, Number(speed[0]));
  }

  function readAddress() {
    const wishes = location.hash.replace(/^#/, '').split('&');
    let playing = false;
    wishes.forEach(function (wish) {
      const step = /^step=(\d+)$/.exec(wish);
      const player = /^player=([lr])(\d+)$/.exec(wish);
      const team = /^team=([lr])$/.exec(wish);
      if (step) {
        show(Number(step[1]));
      } else if (player && Number(player[2]) >= 1 && Number(player[2]) <= 11) {
        select((player[1] === 'l' ? 0 : 11) + Number(player[2]) - 1);
      } else if (team) {
        showTeam(team[1]);
      } else if (wish === 'play') {
        playing = true;
      }
    });
    if (playing) {
      play();
    }
  }

  document.getElementById('title').textContent =
      M.title + ': ' + NAMES.l + ' (left) against ' + NAMES.r + ' (right)';
  document.title = M.title + ': ' + NAMES.l + ' - ' + NAMES.r;
  drawField();
  drawObjects();
  drawTimeline();
  drawLogo('l');
  drawLogo('r');
  setUpStaminaPanel();
  const slider = document.getElementById('slider');
  slider.max = Math.max(0, count - 1);
  slider.addEventListener('input', function () { stop(); show(Number(slider.value)); });
  document.getElementById('play').addEventListener('click', function () {
    if (timer === null) { play(); } else { stop(); }
  });
  document.getElementById('speed').addEventListener('change', function () {
    if (timer !== null) { play(); }
  });
  window.addEventListener('hashchange', readAddress);
  select(0);
  show(0);
  stop();
  readAddress();
  document.body.setAttribute('data-ready', '1');
})();
</script>
</body>
</html>
)PAGE";

} // namespace replay
