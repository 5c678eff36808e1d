'use strict';
// The calls page: newest first, 50 a page, searchable; new calls and line states arrive as events.
(() => {
  const E = Velmora.element;
  const tbody = document.querySelector('#calls tbody');
  const rows = new Map();  // a call as JSON -> its row, kept so a playing message goes on while the list refreshes
  let search = '';
  let before = 0;  // the page shows the calls older than this id (0: the newest)
  const newerPages = [];  // the "before" of each page passed on the way to this one
  let oldestShown = 0;

  function duration(ms) {
    const seconds = Math.round(ms / 1000);
    return Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
  }

  function caller(call) {
    return call.number || call.name || 'an unknown caller';
  }

  function listButton(call) {
    if (!call.number || call.class === 'private') return '';
    const allow = call.listed === 'block';
    const label = allow ? 'Allow' : 'Block';
    return E('button', {
      type: 'button',
      'aria-label': label + ' ' + call.number,
      onclick: () => Velmora.guarded(async () => {
        await Velmora.post('/api/calls/' + call.id + (allow ? '/allow' : '/block'));
        Velmora.notice(call.number + (allow ? ' is allowed.' : ' is blocked.'));
        await load();
      }),
    }, label);
  }

  function deleteButton(call) {
    return E('button', {
      type: 'button',
      class: 'danger',
      'aria-label': 'Delete the call of ' + call.time + ' from ' + caller(call),
      onclick: () => Velmora.guarded(async () => {
        const what = call.message ? 'this call and its message' : 'this call';
        if (!confirm('Delete ' + what + ' (' + call.time + ', ' + caller(call) + ')?')) return;
        await Velmora.post('/api/calls/' + call.id + '/delete');
        Velmora.notice('Deleted the call of ' + call.time + '.');
        await load();
      }),
    }, 'Delete');
  }

  function message(call) {
    if (!call.message) return 'none';
    if (!call.complete) return 'recording';  // its length is not known until the call ends
    return E('audio', {
      controls: '',
      preload: 'metadata',
      src: call.messageUrl,
      'aria-label': 'Message from ' + caller(call) + ', ' + duration(call.messageMs),
    });
  }

  function row(call) {
    const cell = (label, ...content) => E('td', {'data-label': label}, ...content);
    return E('tr', {'data-id': String(call.id)},
      cell('Time', call.time), cell('Line', call.line), cell('Number', call.number), cell('Name', call.name),
      cell('Class', call.class), cell('Action', call.action), cell('Duration', call.complete ? duration(call.durationMs) : 'under way'),
      cell('Message', message(call)), E('td', {'data-label': 'Caller', class: 'actions'}, listButton(call), ' ',
        deleteButton(call)));
  }

  function show(data) {
    const seen = new Set();
    let before = null;
    for (const call of data.calls.slice().reverse()) {
      const key = JSON.stringify(call);
      seen.add(key);
      let tr = rows.get(key);
      if (!tr) {
        tr = row(call);
        rows.set(key, tr);
      }
      if (tr !== (before ? before.previousSibling : tbody.lastChild)) tbody.insertBefore(tr, before);
      before = tr;
    }
    for (const [key, tr] of rows) {
      if (!seen.has(key)) {
        tr.remove();
        rows.delete(key);
      }
    }
    oldestShown = data.calls.length ? data.calls[data.calls.length - 1].id : 0;
    document.getElementById('empty').hidden = data.calls.length > 0;
    document.getElementById('page-info').textContent = 'Page ' + (newerPages.length + 1);
    document.getElementById('newer').disabled = newerPages.length === 0;
    document.getElementById('older').disabled = !data.more;
  }

  let loads = 0;
  async function load() {
    // An event's reload may still be on its way when the user pages on: only the latest answer counts.
    const ticket = ++loads;
    const data = await Velmora.request('/api/calls?' + new URLSearchParams({before: String(before), search}));
    if (ticket === loads) show(data);
  }

  let lineLoads = 0;
  async function loadLines() {
    const ticket = ++lineLoads;
    const data = await Velmora.request('/api/status');
    if (ticket !== lineLoads) return;
    const list = document.getElementById('lines');
    list.replaceChildren(...data.lines.map((line) => {
      const state = {ready: 'state-ready', 'in a call': 'state-call'}[line.state] || 'state-waiting';
      return E('li', {}, line.name + ': ', E('span', {class: state}, line.state),
        line.error ? E('span', {class: 'line-error'}, ' (last error: ' + line.error + ')') : '');
    }));
    if (data.lines.length === 0) list.append(E('li', {}, 'No lines.'));
  }

  function watch() {
    const events = new EventSource('/api/events');
    events.addEventListener('calls', () => Velmora.guarded(load));
    events.addEventListener('lines', () => Velmora.guarded(loadLines));
  }

  document.getElementById('search-form').addEventListener('submit', (event) => {
    event.preventDefault();
    search = document.getElementById('search').value.trim();
    before = 0;
    newerPages.length = 0;
    Velmora.guarded(load);
  });
  document.getElementById('newer').addEventListener('click', () => {
    before = newerPages.pop() || 0;
    Velmora.guarded(load);
  });
  document.getElementById('older').addEventListener('click', () => {
    newerPages.push(before);
    before = oldestShown;
    Velmora.guarded(load);
  });

  Velmora.guarded(async () => {
    await Velmora.start();
    await Promise.all([load(), loadLines()]);
    document.body.dataset.ready = 'yes';
    watch();
  });
})();
