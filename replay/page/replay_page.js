(function () {
  'use strict';
  const NS = 'http://www.w3.org/2000/svg';
  const M = MATCH;
  // A live page's steps grow as the match is played.
  let count = M.count;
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
  function decode(text, n) {
    const out = new Int32Array(n);
    let value = 0;
    let at = 0;
    for (let i = 0; i < n; ++i) {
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
  function decodeAll(columns, n) {
    const out = {};
    for (const key in columns) {
      out[key] = decode(columns[key], n);
    }
    return out;
  }

  const S = decodeAll(M.steps, count);
  const P = M.players.map(function (columns) { return decodeAll(columns, count); });
  let E = M.estimates ?
      M.estimates.players.map(function (columns) { return decodeAll(columns, count); }) : null;
  let stoppedAt = new Int32Array(count);
  for (let s = 1; s < count; ++s) {
    stoppedAt[s] = S.cycle[s] === S.cycle[s - 1] ? stoppedAt[s - 1] + 1 : 0;
  }
  // In step order; at one step, in the order of their cycles (a type change
  // is dated to the step before the one that first shows it).
  let events = M.events.slice().sort(function (a, b) {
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
                   named_type: 'opponent type named', freeform: 'freeform message',
                   team_message: 'team message', coach_command: 'coach command',
                   server_answer: 'server answer', tell: 'coach told'};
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
    showSaid();
    drawFormations();
    markCharts();
  }

  // What was said in the last second of play, under the pitch.
  const SAID_KINDS = {team_message: 1, freeform: 1, coach_command: 1, server_answer: 1, tell: 1,
                      message: 1};
  const SAID_CYCLES = 10;
  function showSaid() {
    const list = document.getElementById('said');
    while (list.firstChild) {
      list.removeChild(list.firstChild);
    }
    const now = S.cycle[current];
    const shown = [];
    for (let e = latestShown; e >= 0 && shown.length < 12; --e) {
      const event = events[e];
      if (now - event.cycle >= SAID_CYCLES) {
        break;
      }
      if (SAID_KINDS[event.kind] && !hiddenKinds[event.kind]) {
        shown.push(event);
      }
    }
    shown.reverse().forEach(function (event) {
      const item = document.createElement('li');
      item.className = 'kind-' + event.kind;
      item.setAttribute('data-kind', event.kind);
      item.textContent = '[' + event.cycle + '] ' + event.text;
      list.appendChild(item);
    });
  }

  // The formations in effect at the current step: the coach's view solid,
  // the one played dashed, each line of players joined from end to end.
  const FORMS = M.formations || {coach: [], truth: []};
  let formationsShown = '';
  function formationAt(list, side) {
    let found = null;
    for (let f = 0; f < list.length && list[f].step <= current; ++f) {
      if (list[f].side === side) {
        found = list[f];
      }
    }
    return found;
  }
  function drawFormations() {
    const chosen = [];
    const names = [];
    for (const side of ['l', 'r']) {
      for (const which of ['coach', 'truth']) {
        const found = formationAt(FORMS[which], side);
        if (found) {
          chosen.push({which: which, side: side, snapshot: found});
          names.push(NAMES[side] + ' ' + found.name + (which === 'coach' ? " (coach's view)" :
                                                                         ' (played)'));
        }
      }
    }
    const key = chosen.map(function (c) { return c.which + c.side + c.snapshot.step; }).join();
    if (key === formationsShown) {
      return;
    }
    formationsShown = key;
    document.getElementById('formation-names').textContent = names.join('  |  ');
    const g = document.getElementById('formations');
    while (g.firstChild) {
      g.removeChild(g.firstChild);
    }
    chosen.forEach(function (c) {
      const extra = c.which === 'truth' ? ' truth' : '';
      const lines = {};
      c.snapshot.homes.forEach(function (home) {
        make('circle', {class: 'home side-' + c.side + extra, cx: home[3], cy: home[4], r: 0.9,
                        'data-unum': home[0], 'data-formation': c.snapshot.name}, g);
        if (home[1] > 0) {
          (lines[home[1]] = lines[home[1]] || []).push(home);
        }
      });
      for (const line in lines) {
        const homes = lines[line].sort(function (a, b) { return a[2] - b[2]; });
        if (homes.length > 1) {
          make('polyline', {class: 'form-line side-' + c.side + extra,
                            points: homes.map(function (h) { return h[3] + ',' + h[4]; }).join(' ')},
               g);
        }
      }
    });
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
    events.forEach(addEvent);
  }

  const kinds = [];
  function addEvent(event) {
    const list = document.getElementById('timeline');
    const marks = document.getElementById('marks');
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
    item.hidden = mark.hidden = !!hiddenKinds[event.kind];
    if (kinds.indexOf(event.kind) < 0) {
      kinds.push(event.kind);
      addKind(event.kind);
    }
  }

  function addKind(kind) {
    const legend = document.getElementById('legend');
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
  }

  function placeMarks() {
    document.querySelectorAll('#marks span').forEach(function (mark, e) {
      mark.style.left = (count > 1 ? 100 * events[e].step / (count - 1) : 0) + '%';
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

  // A live page: what the match gained, as the server sends it.
  function grown(old, extra) {
    let target = old;
    if (old.length < count + extra.length) {
      target = new Int32Array(Math.max(count + extra.length, 2 * old.length, 256));
      target.set(old.subarray(0, count));
    }
    target.set(extra, count);
    return target;
  }
  function appendColumns(into, columns, n) {
    const decoded = decodeAll(columns, n);
    for (const key in decoded) {
      into[key] = grown(into[key] || new Int32Array(0), decoded[key]);
    }
  }
  let redrawn = 0;
  function append(chunk) {
    const n = chunk.count;
    const following = current >= count - 1;
    if (n > 0) {
      appendColumns(S, chunk.steps, n);
      chunk.players.forEach(function (columns, i) { appendColumns(P[i], columns, n); });
      stoppedAt = grown(stoppedAt, new Int32Array(n));
      for (let s = Math.max(count, 1); s < count + n; ++s) {
        stoppedAt[s] = S.cycle[s] === S.cycle[s - 1] ? stoppedAt[s - 1] + 1 : 0;
      }
      count += n;
    }
    M.modes = chunk.modes;
    M.has_stamina = chunk.has_stamina;
    NAMES.l = chunk.teams.l;
    NAMES.r = chunk.teams.r;
    chunk.events.forEach(function (event) {
      events.push(event);
      addEvent(event);
    });
    FORMS.coach = FORMS.coach.concat(chunk.formations.coach);
    FORMS.truth = FORMS.truth.concat(chunk.formations.truth);
    formationsShown = '';
    // The coach's estimates come whole, over the steps played when they were laid.
    let redraw = false;
    if (chunk.estimates) {
      M.estimates = chunk.estimates;
      E = chunk.estimates.players.map(function (columns) {
        return decodeAll(columns, chunk.estimates.count);
      });
      showEstimateShare();
      redraw = true;
    }
    if (chunk.logos) {
      M.logos = chunk.logos;
      drawLogo('l');
      drawLogo('r');
    }
    slider.max = Math.max(0, count - 1);
    // The marks and the charts cover the whole match: redrawn once a second.
    const now = Date.now();
    if (redraw || now - redrawn > 1000) {
      redrawn = now;
      placeMarks();
      QUANTITIES.forEach(function (q) { tops[q] = topOf(q); });
      drawCharts();
    }
    show(following || timer !== null ? count - 1 : current);
    document.body.setAttribute('data-count', count);
    if (count > 0) {
      document.body.setAttribute('data-last-cycle', S.cycle[count - 1]);
    }
  }
  function followLive() {
    document.body.setAttribute('data-live', '1');
    const source = new EventSource(M.live);
    source.onmessage = function (message) { append(JSON.parse(message.data)); };
  }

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
    showEstimateShare();
  }

  function showEstimateShare() {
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
  if (M.live) {
    followLive();
  }
  document.body.setAttribute('data-ready', '1');
})();
