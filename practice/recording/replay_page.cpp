#include "practice/recording/replay_page.h"

#include "practice/parameters/number_text.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace practice {

namespace {

const char *const kHead = R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Practice match replay</title>
<style>
body { font-family: sans-serif; margin: 12px; background: #f3f3f3; color: #222; }
h1 { font-size: 20px; margin: 0 0 8px 0; }
#main { display: flex; gap: 16px; align-items: flex-start; }
#view { flex: 3; min-width: 0; }
#side { flex: 1; max-height: 92vh; overflow-y: auto; background: #fff; border: 1px solid #bbb;
        padding: 6px 10px; }
#side h2 { font-size: 16px; margin: 4px 0; }
svg#pitch { width: 100%; height: auto; background: #2e7d32; display: block; }
.line { fill: none; stroke: #fff; stroke-width: 0.15; }
.spot { fill: #fff; }
.player circle { stroke: #000; stroke-width: 0.12; }
.player line { stroke: #000; stroke-width: 0.2; }
.side-l circle { fill: #fdd835; }
.side-r circle { fill: #ef5350; }
.player text { font-size: 1.3px; text-anchor: middle; dominant-baseline: central;
               fill: #000; font-weight: bold; }
#ball circle { fill: #fff; stroke: #000; stroke-width: 0.06; }
#controls { display: flex; gap: 8px; align-items: center; margin: 8px 0 4px 0; }
#slider { flex: 1; }
#status { font-family: monospace; white-space: pre; }
#marks { position: relative; height: 14px; background: #ddd; margin-bottom: 8px; }
#marks span { position: absolute; top: 0; width: 3px; height: 14px; cursor: pointer; }
#timeline { list-style: none; padding: 0; margin: 0; font-size: 13px; }
#timeline li { padding: 2px 4px; cursor: pointer; border-left: 4px solid #999; margin: 2px 0; }
#timeline li.current { background: #ffe082; }
.kind-kick_off_rule { border-color: #8e24aa !important; background-color: #8e24aa; }
.kind-substitution { border-color: #f4511e !important; background-color: #f4511e; }
.kind-coach_type_change { border-color: #1e88e5 !important; background-color: #1e88e5; }
.kind-named_type { border-color: #00897b !important; background-color: #00897b; }
.kind-freeform { border-color: #6d4c41 !important; background-color: #6d4c41; }
.kind-goal { border-color: #000 !important; background-color: #000; }
#timeline li { background-color: transparent; }
#legend span { display: inline-block; padding: 0 6px; margin: 2px; color: #fff; font-size: 12px; }
</style>
</head>
<body>
<h1 id="title">Practice match replay</h1>
<div id="main">
<div id="view">
<svg id="pitch" viewBox="-57.5 -38 115 76" xmlns="http://www.w3.org/2000/svg">
<g id="field-lines"></g>
<g id="objects"></g>
</svg>
<div id="controls">
<button id="play" type="button">Play</button>
<select id="speed"><option value="100">x1</option><option value="25">x4</option>
<option value="10">x10</option></select>
<input id="slider" type="range" min="0" max="0" value="0">
<span id="status"></span>
</div>
<div id="marks"></div>
<div id="legend"></div>
</div>
<div id="side">
<h2>Timeline</h2>
<ul id="timeline"></ul>
</div>
</div>
<script>
const MATCH = )PAGE";

const char *const kScript = R"PAGE(;
</script>
<script>
(function () {
  'use strict';
  const NS = 'http://www.w3.org/2000/svg';
  const M = MATCH;
  const PER_PLAYER = 3;
  const FIRST_PLAYER = 6;
  const count = M.frames.length;
  let current = 0;
  let timer = null;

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
      const side = i < 11 ? 'l' : 'r';
      const unum = i % 11 + 1;
      const player = make('g', {class: 'object player side-' + side, id: side + unum,
                                'data-side': side, 'data-unum': unum}, g);
      make('circle', {r: 1.1}, player);
      make('line', {x1: 1.1, y1: 0, x2: 1.9, y2: 0}, player);
      const label = make('text', {x: 0, y: 0}, player);
      label.textContent = String(unum);
      make('title', {}, player);
      objects.push(player);
    }
    const ball = make('g', {class: 'object', id: 'ball'}, g);
    make('circle', {r: 0.55}, ball);
    objects.push(ball);
  }

  // The players' types at every frame, from the changes the data lists.
  const typesAt = [];
  (function spreadTypes() {
    let types = new Array(22).fill(0);
    let next = 0;
    for (let f = 0; f < count; ++f) {
      while (next < M.types.length && M.types[next][0] <= f) {
        types = M.types[next][1];
        ++next;
      }
      typesAt.push(types);
    }
  })();

  function place(node, x, y, body) {
    node.setAttribute('data-x', x);
    node.setAttribute('data-y', y);
    node.setAttribute('transform', 'translate(' + x + ' ' + y + ')' +
                      (body === undefined ? '' : ' rotate(' + body + ')'));
  }

  function show(frame) {
    if (count === 0) {
      document.getElementById('status').textContent = 'no steps were played';
      return;
    }
    current = Math.max(0, Math.min(count - 1, frame));
    const f = M.frames[current];
    for (let i = 0; i < 22; ++i) {
      const at = FIRST_PLAYER + PER_PLAYER * i;
      const player = objects[i];
      place(player, f[at], f[at + 1], f[at + 2]);
      // The number stays upright whatever the body direction.
      player.querySelector('text').setAttribute('transform', 'rotate(' + (-f[at + 2]) + ')');
      const type = typesAt[current][i];
      player.setAttribute('data-type', type);
      player.querySelector('title').textContent = (i < 11 ? M.teams.l : M.teams.r) + ' ' +
          (i % 11 + 1) + ', type ' + type;
    }
    place(objects[22], f[4], f[5]);
    const svg = document.getElementById('pitch');
    svg.setAttribute('data-frame', current);
    svg.setAttribute('data-cycle', f[0]);
    document.getElementById('slider').value = current;
    document.getElementById('status').textContent =
        'cycle ' + f[0] + '  step ' + (current + 1) + '/' + count + '  ' + M.modes[f[1]] +
        '  ' + M.teams.l + ' ' + f[2] + ' - ' + f[3] + ' ' + M.teams.r;
    markTimeline();
  }

  function markTimeline() {
    let latest = -1;
    M.events.forEach(function (event, index) {
      if (event.frame <= current) {
        latest = index;
      }
    });
    document.querySelectorAll('#timeline li').forEach(function (item, index) {
      const now = index === latest;
      if (now && !item.classList.contains('current')) {
        // Keep the latest event in sight beside the pitch.
        const side = document.getElementById('side');
        side.scrollTop = Math.max(0, item.offsetTop - side.offsetTop - side.clientHeight / 2);
      }
      item.classList.toggle('current', now);
    });
  }

  function kindLabel(kind) {
    return {kick_off_rule: 'kick-off rule', substitution: 'substitution',
            coach_type_change: 'coach type change', named_type: 'opponent type named',
            freeform: 'freeform message', goal: 'goal'}[kind];
  }

  function drawTimeline() {
    const list = document.getElementById('timeline');
    const marks = document.getElementById('marks');
    const kinds = {};
    M.events.forEach(function (event) {
      const item = document.createElement('li');
      item.className = 'kind-' + event.kind;
      item.setAttribute('data-kind', event.kind);
      item.setAttribute('data-frame', event.frame);
      item.textContent = '[' + event.cycle + '] ' + event.text;
      item.addEventListener('click', function () { stop(); show(event.frame); });
      list.appendChild(item);
      const mark = document.createElement('span');
      mark.className = 'kind-' + event.kind;
      mark.title = '[' + event.cycle + '] ' + event.text;
      mark.style.left = (count > 1 ? 100 * event.frame / (count - 1) : 0) + '%';
      mark.addEventListener('click', function () { stop(); show(event.frame); });
      marks.appendChild(mark);
      kinds[event.kind] = true;
    });
    const legend = document.getElementById('legend');
    for (const kind in kinds) {
      const entry = document.createElement('span');
      entry.className = 'kind-' + kind;
      entry.textContent = kindLabel(kind);
      legend.appendChild(entry);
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
    document.getElementById('play').textContent = 'Pause';
    document.body.setAttribute('data-playing', '1');
    timer = setInterval(function () {
      if (current >= count - 1) {
        stop();
      } else {
        show(current + 1);
      }
    }, Number(document.getElementById('speed').value));
  }

  function readAddress() {
    const wishes = location.hash.replace(/^#/, '').split('&');
    let playing = false;
    wishes.forEach(function (wish) {
      const step = /^step=(\d+)$/.exec(wish);
      if (step) {
        show(Number(step[1]));
      } else if (wish === 'play') {
        playing = true;
      }
    });
    if (playing) {
      play();
    }
  }

  document.getElementById('title').textContent =
      'Practice match: ' + M.teams.l + ' (left) against ' + M.teams.r + ' (right)';
  drawField();
  drawObjects();
  drawTimeline();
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
  show(0);
  stop();
  readAddress();
  document.body.setAttribute('data-ready', '1');
})();
</script>
</body>
</html>
)PAGE";

std::string typesList(const std::array<int, World::kPlayerCount> &types) {
  std::string out = "[";
  for (std::size_t i = 0; i < types.size(); ++i) {
    out += (i == 0 ? "" : ",") + std::to_string(types[i]);
  }
  return out + "]";
}

char sideLetter(zanto::Side side) {
  return side == zanto::LEFT ? 'l' : side == zanto::RIGHT ? 'r' : '-';
}

} // namespace

ReplayPage::~ReplayPage() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

bool ReplayPage::open(const std::string &path) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    std::cerr << "practice_server: cannot write the replay page " << path << ": "
              << std::strerror(errno) << std::endl;
    return false;
  }
  path_ = path;
  return true;
}

bool ReplayPage::write(const MatchHistory &history, const TeamNames &names,
                       const PhysicsParams &field) {
  if (file_ == nullptr) {
    return false;
  }
  const std::string page = render(history, names, field);
  const bool written = std::fwrite(page.data(), 1, page.size(), file_) == page.size();
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!written || !closed) {
    std::cerr << "practice_server: the replay page " << path_ << " could not be written"
              << std::endl;
    return false;
  }
  return true;
}

std::string ReplayPage::render(const MatchHistory &history, const TeamNames &names,
                               const PhysicsParams &field) {
  return kHead + data(history, names, field) + kScript;
}

std::string ReplayPage::data(const MatchHistory &history, const TeamNames &names,
                             const PhysicsParams &field) {
  std::string out = "{\"teams\":{\"l\":" + jsonString(names.left) +
                    ",\"r\":" + jsonString(names.right) +
                    "},\"field\":{\"half_length\":" + formatFixed(field.pitch_half_length, 3) +
                    ",\"half_width\":" + formatFixed(field.pitch_half_width, 3) +
                    ",\"goal_width\":" + formatFixed(field.goal_width, 3) + "},\n\"modes\":[";
  // Frames name their play mode by its index in the list of modes.
  std::vector<std::string> modes;
  std::string frames;
  std::string types;
  const std::array<int, World::kPlayerCount> *last_types = nullptr;
  for (std::size_t f = 0; f < history.frames().size(); ++f) {
    const ReplayFrame &frame = history.frames()[f];
    std::size_t mode = 0;
    while (mode < modes.size() && modes[mode] != frame.play_mode) {
      ++mode;
    }
    if (mode == modes.size()) {
      modes.push_back(frame.play_mode);
    }
    frames += f == 0 ? "\n[" : ",\n[";
    frames += std::to_string(frame.cycle) + "," + std::to_string(mode) + "," +
              std::to_string(frame.score_left) + "," + std::to_string(frame.score_right) + "," +
              formatFixed(frame.ball_x, 2) + "," + formatFixed(frame.ball_y, 2);
    for (std::size_t i = 0; i < frame.players.size(); i += 3) {
      frames += "," + formatFixed(frame.players[i], 2) + "," +
                formatFixed(frame.players[i + 1], 2) + "," + formatFixed(frame.players[i + 2], 0);
    }
    frames += "]";
    if (last_types == nullptr || *last_types != frame.types) {
      types +=
          (types.empty() ? "[" : ",[") + std::to_string(f) + "," + typesList(frame.types) + "]";
      last_types = &frame.types;
    }
  }
  for (std::size_t m = 0; m < modes.size(); ++m) {
    out += (m == 0 ? "" : ",") + jsonString(modes[m]);
  }
  out += "],\n\"types\":[" + types + "],\n\"frames\":[" + frames + "],\n\"events\":[";
  bool first = true;
  for (const TimelineEvent &event : history.timeline()) {
    out += first ? "\n" : ",\n";
    first = false;
    out += "{\"frame\":" + std::to_string(event.frame) +
           ",\"cycle\":" + std::to_string(event.cycle) + ",\"kind\":\"" +
           TimelineEvent::kindName(event.kind) + "\",\"side\":\"" + sideLetter(event.side) +
           "\",\"text\":" + jsonString(event.text) + "}";
  }
  return out + "]}";
}

std::string ReplayPage::jsonString(const std::string &text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&' || c >= 0x7f) {
      // Markup characters too, so no text can end the script element.
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

} // namespace practice
