'use strict';
// The calls page: newest first, 50 a page, searchable; new calls and line states arrive as events.
(() => {
  const E = Velmora.element;
  const tbody = document.querySelector('#calls tbody');
  const rows = new Map();  // call id -> its row, kept so a playing message goes on while the list refreshes
  let page = 1;
  let search = '';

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
      cell('Class', call.class), cell('Action', call.action), cell('Duration', duration(call.durationMs)),
      cell('Message', message(call)), E('td', {'data-label': 'Caller', class: 'actions'}, listButton(call), ' ',
        deleteButton(call)));
  }

  function show(data) {
    const seen = new Set();
    let before = null;
    for (const call of data.calls.slice().reverse()) {
      const key = call.id + ':' + call.listed;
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
    page = data.page;
    document.getElementById('empty').hidden = data.calls.length > 0;
    document.getElementById('page-info').textContent = 'Page ' + data.page + ' of ' + data.pages +
      ' (' + data.total + (data.total === 1 ? ' call)' : ' calls)');
    document.getElementById('newer').disabled = data.page <= 1;
    document.getElementById('older').disabled = data.page >= data.pages;
  }

  async function load() {
    show(await Velmora.request('/api/calls?' + new URLSearchParams({page: String(page), search})));
  }

  async function loadLines() {
    const data = await Velmora.request('/api/status');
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
    page = 1;
    Velmora.guarded(load);
  });
  document.getElementById('newer').addEventListener('click', () => {
    page -= 1;
    Velmora.guarded(load);
  });
  document.getElementById('older').addEventListener('click', () => {
    page += 1;
    Velmora.guarded(load);
  });

  Velmora.guarded(async () => {
    await Velmora.start();
    await Promise.all([load(), loadLines()]);
    document.body.dataset.ready = 'yes';
    watch();
  });
})();
